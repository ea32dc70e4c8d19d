// Benchmark of the PDF export against plain Cairo: 100 schematic sheets of
// 500 lines, 100 texts and 30 circles each (mixed pens and line types) go
// through the export from PdfExportStart to PdfExportEnde, and the same
// lines, texts and circles with the same widths, dashes and fonts straight
// onto a Cairo PDF surface, the two in turn, five runs each. Prints the
// minimum and median of CPU and wall time and the ratio in CPU time (the
// export should stay within 2x) and checks the exported file with
// `qpdf --check`. The baseline draws with the program's pens, its line
// types' patterns and its text size. Same result: as many pages and the
// same characters, and a sheet of only lines, one of only texts and one of
// only circles put through both sides give pages of the same ink, so a
// side that leaves out a kind, or draws it thinner or smaller, cannot pass.
// Built with -DVELMO_BENCH=ON, not run by CTest. Files go to the process's
// temporary folder and are removed.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "model/einstell.h"
#include "model/zeichnun.h"
#include "output/pdfexport.h"
#include "output/schrift.h"
#include "bench/messen.h"

namespace fs = std::filesystem;

namespace {

constexpr int BLAETTER = 100, LINIEN = 500, TEXTE = 100, KREISE = 30;


struct Zufall {
    uint32_t z = 4711;
    int naechste(int n)
    {
        z = z * 1664525u + 1013904223u;
        return static_cast<int>((z >> 8) % static_cast<uint32_t>(n));
    }
};

struct Linie {
    int x, y, dx, dy, stift, art;
};
struct Text {
    int x, y;
    std::string t;
};
struct Kreis {
    int x, y, r, stift;
};
struct Blatt {
    std::vector<Linie> linien;
    std::vector<Text> texte;
    std::vector<Kreis> kreise;
};

// Pen widths (hundredths of a millimetre) and colours of pens 1..4.
constexpr int breiten[4] = {25, 35, 50, 70};
constexpr double farben[4][3] = {{0, 0, 0}, {0.8, 0, 0}, {0, 0, 0.8}, {0, 0.5, 0}};

Blatt blattMachen(Zufall& z)
{
    Blatt b;
    for (int i = 0; i < LINIEN; ++i)
        b.linien.push_back({10 + z.naechste(270), 10 + z.naechste(190), z.naechste(40) - 20, z.naechste(40) - 20,
                            1 + z.naechste(4), 1 + z.naechste(7)});
    for (int i = 0; i < TEXTE; ++i)
        b.texte.push_back({10 + z.naechste(250), 10 + z.naechste(190), "-K" + std::to_string(z.naechste(1000)) + " Klemme"});
    for (int i = 0; i < KREISE; ++i) b.kreise.push_back({20 + z.naechste(250), 20 + z.naechste(170), 2 + z.naechste(8), 1 + z.naechste(4)});
    return b;
}

// The sheet in the drawing's text form (positions by moves from the last).
std::string alsText(const Blatt& b)
{
    std::string s = "VER 10\nSL 0,5000\nTG 3,5000\n";
    char t[160];
    int x = 0, y = 0;
    auto gehe = [&](int nx, int ny) {
        std::snprintf(t, sizeof t, "BW %d,0000 %d,0000\n", nx - x, ny - y);
        s += t;
        x = nx;
        y = ny;
    };
    for (const Linie& l : b.linien) {
        gehe(l.x, l.y);
        std::snprintf(t, sizeof t, "ST %d\nSA %d\nZL %d,0000 %d,0000\n", l.stift, l.art, l.dx, l.dy);
        s += t;
        x += l.dx;
        y += l.dy;
    }
    s += "ST 1\nSA 7\n";
    for (const Text& e : b.texte) {
        gehe(e.x, e.y);
        s += "TFA \"" + e.t + "\"\n";
    }
    for (const Kreis& k : b.kreise) {
        gehe(k.x, k.y);
        std::snprintf(t, sizeof t, "ST %d\nKRE 0 %d,0000 %d,0000\n", k.stift, k.r, k.r);
        s += t;
    }
    return s + "ZA3\n";
}

// The program's line types as its pattern table has them (output/strich):
// strokes 'S' and gaps 'A' in percent of one period, points 'P' as long as
// the pen is wide; one period is a tenth of the term, as in the export.
constexpr struct {
    char art;
    int laenge;
} kMuster[6][6] = {
    {{'P', 0}, {'A', 33}, {'P', 0}, {'A', 33}, {'P', 0}, {'A', 34}},
    {{'S', 50}, {'A', 50}},
    {{'S', 70}, {'A', 30}},
    {{'S', 80}, {'A', 10}, {'P', 0}, {'A', 10}},
    {{'S', 70}, {'A', 10}, {'S', 10}, {'A', 10}},
    {{'S', 50}, {'A', 10}, {'S', 10}, {'A', 10}, {'S', 10}, {'A', 10}},
};
constexpr double kStrichLaenge = 0.5;  // the sheets' SL
constexpr double kTextHoehe = 3.5;     // the sheets' TG

// The text as the export sizes it: the face's ascender 1.1 text heights
// over the font's cap share of its cell (the program's metrics of font 0,
// the sheets' font), in the face that stands in for it here, unstretched.
struct TextMass {
    double groesse = kTextHoehe;  // font size in mm
};

TextMass textMass()
{
    TextMass m;
    double kappe = 0, oben = 0;
    SchriftMetrik(0, &kappe, &oben);
    const double zelle = kappe > 0.1 && oben > 0.1 ? 1.1 * oben / kappe : 1.0;
    PangoFontMap* karte = pango_cairo_font_map_get_default();
    PangoContext* k = pango_font_map_create_context(karte);
    PangoFontDescription* fd = pango_font_description_from_string("Liberation Mono");
    pango_font_description_set_absolute_size(fd, 1000.0 * PANGO_SCALE);
    PangoFontMetrics* fm = pango_context_get_metrics(k, fd, nullptr);
    const double aufstieg = pango_font_metrics_get_ascent(fm) / double(PANGO_SCALE) / 1000.0;
    pango_font_metrics_unref(fm);
    pango_font_description_free(fd);
    g_object_unref(k);
    if (aufstieg > 0.1) m.groesse = kTextHoehe * zelle / aufstieg;
    return m;
}

// The same sheets straight onto a Cairo PDF surface (A4 landscape).
// Nothing cheaper writes these pages: every stroke, dash, colour and text
// goes once through Cairo's PDF surface, as the export's must.
bool cairoLauf(const std::vector<Blatt>& blaetter, const std::string& datei, const TextMass& tm)
{
    const double pt = 841.9 / 297;
    cairo_surface_t* f = cairo_pdf_surface_create(datei.c_str(), 841.9, 595.3);
    cairo_t* cr = cairo_create(f);
    PangoLayout* lay = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("Liberation Mono");
    pango_font_description_set_absolute_size(fd, tm.groesse * pt * PANGO_SCALE);
    pango_layout_set_font_description(lay, fd);
    for (const Blatt& b : blaetter) {
        for (const Linie& l : b.linien) {
            const int s = l.stift - 1;
            cairo_set_source_rgb(cr, farben[s][0], farben[s][1], farben[s][2]);
            cairo_set_line_width(cr, breiten[s] / 100.0 * pt);
            if (l.art == 7) cairo_set_dash(cr, nullptr, 0, 0);
            else {
                double d[6];
                int n = 0;
                for (const auto& seg : kMuster[l.art - 1])
                    if (seg.art != 0)
                        d[n++] = seg.art == 'P' ? breiten[s] / 100.0 * pt : seg.laenge * kStrichLaenge * pt / 100.0;
                cairo_set_dash(cr, d, n, 0);
            }
            cairo_move_to(cr, l.x * pt, 595.3 - l.y * pt);
            cairo_line_to(cr, (l.x + l.dx) * pt, 595.3 - (l.y + l.dy) * pt);
            cairo_stroke(cr);
        }
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const Text& e : b.texte) {
            cairo_save(cr);
            cairo_translate(cr, e.x * pt, 595.3 - e.y * pt - tm.groesse * pt);
            cairo_move_to(cr, 0, 0);
            pango_layout_set_text(lay, e.t.c_str(), -1);
            pango_cairo_show_layout(cr, lay);
            cairo_restore(cr);
        }
        for (const Kreis& k : b.kreise) {
            const int s = k.stift - 1;
            cairo_set_source_rgb(cr, farben[s][0], farben[s][1], farben[s][2]);
            cairo_set_line_width(cr, breiten[s] / 100.0 * pt);
            cairo_new_sub_path(cr);
            cairo_arc(cr, k.x * pt, 595.3 - k.y * pt, k.r * pt, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
        cairo_show_page(cr);
    }
    pango_font_description_free(fd);
    g_object_unref(lay);
    cairo_destroy(cr);
    cairo_surface_finish(f);
    const bool gut = cairo_surface_status(f) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(f);
    return gut;
}

bool exportLauf(const std::vector<std::string>& zeichnungen, const std::string& datei)
{
    if (PdfExportStart(datei.c_str()) != 1) {
        std::fprintf(stderr, "PdfExportStart failed\n");
        std::exit(1);
    }
    for (const std::string& z : zeichnungen) PdfSeite(z.c_str());
    if (PdfExportEnde() != 0) {
        std::fprintf(stderr, "PdfExportEnde failed\n");
        return false;
    }
    return true;
}

const char* const kBasis = "dieselben Seiten direkt mit Cairo als PDF";

// The characters of a PDF's text (pdftotext) with their counts, and its
// pages (pdfinfo).
std::vector<std::string> pdfWoerter(const std::string& pdf, int* seiten)
{
    std::vector<std::string> w;
    *seiten = -1;
    if (std::FILE* f = ::popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r")) {
        char z[512];
        while (std::fgets(z, sizeof z, f))
            if (std::strncmp(z, "Pages:", 6) == 0) *seiten = std::atoi(z + 6);
        ::pclose(f);
    }
    if (std::FILE* f = ::popen(("pdftotext '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        std::string t;
        char b[65536];
        for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) t.append(b, n);
        ::pclose(f);
        // The characters drawn, whatever the extractor makes of the gaps
        // between runs (it joins close runs into one word on one side and
        // not on the other): a count of each.
        std::vector<long> zahl(256, 0);
        for (char c : t)
            if (!std::isspace(static_cast<unsigned char>(c))) ++zahl[static_cast<unsigned char>(c)];
        for (int c = 0; c < 256; ++c)
            if (zahl[c]) w.push_back(std::string(1, static_cast<char>(c)) + " " + std::to_string(zahl[c]));
    }
    return w;
}

// The pixels of the first page of a PDF that are not near white, rendered
// at 72 dpi in grey (-1 when it cannot be rendered).
long pdfTinte(const fs::path& pdf)
{
    const fs::path bild = pdf.string() + ".pgm";
    const std::string befehl = "pdftoppm -r 72 -gray -singlefile -f 1 -l 1 '" + pdf.string() + "' '" + pdf.string() +
                               "' 2>/dev/null";
    if (std::system(befehl.c_str()) != 0) return -1;
    std::ifstream f(bild, std::ios::binary);
    std::string art;
    int w = 0, h = 0, max = 0;
    if (!(f >> art >> w >> h >> max) || art != "P5" || w <= 0 || h <= 0) return -1;
    f.get();
    std::string px(static_cast<size_t>(w) * h, '\0');
    if (!f.read(px.data(), static_cast<std::streamsize>(px.size()))) return -1;
    fs::remove(bild);
    long n = 0;
    for (char c : px) n += static_cast<unsigned char>(c) < 200;
    return n;
}

// A sheet of one kind alone (lines, texts or circles) through both sides
// (untimed): the first pages' ink within a fifth and above none.
bool artGleich(const char* name, const Blatt& b, const fs::path& wurzel)
{
    const fs::path txt = wurzel / "art.txt", zei = wurzel / "Art.001";
    std::ofstream(txt) << alsText(b);
    const fs::path e = wurzel / "art-export.pdf", c = wurzel / "art-cairo.pdf";
    const bool gelaufen = ZeiAusText(zei.c_str(), txt.c_str()) >= 0 && exportLauf({zei.string()}, e.string()) &&
                          cairoLauf({b}, c.string(), textMass());
    const long t1 = gelaufen ? pdfTinte(e) : -1, t2 = gelaufen ? pdfTinte(c) : -1;
    const bool ok = t1 > 0 && t2 > 0 && std::labs(t1 - t2) * 5 <= t2;
    std::printf("%s allein: Tinte %ld und %ld Pixel%s\n", name, t1, t2, ok ? "" : " (ungleich)");
    // VELMO_PDFBENCH_KOPIE=<folder> keeps both files to look at.
    if (const char* k = std::getenv("VELMO_PDFBENCH_KOPIE")) {
        std::error_code fe;
        for (const fs::path& q : {e, c})
            fs::copy_file(q, fs::path(k) / (name + q.filename().string()), fs::copy_options::overwrite_existing, fe);
    }
    return ok;
}

}  // namespace

int main()
{
    const fs::path wurzel = fs::temp_directory_path() / ("velmo-pdf-bench-" + std::to_string(::getpid()));
    fs::create_directories(wurzel);
    VerSetzen(1, wurzel.c_str());
    std::string satz = "Name Bench\nPaA3BlOri 1\nPaA3Font\nPaA3JusR 0\nPaA3JusX 0\nPaA3JusY 0\nPaA3JusS 100\n"
                       "Pa34DPI 150\nPa34VrwMrk 1\nPa34VrwUnt 1\nPa34VrwFrb 1\nZvMS 10\nZvTG 35\nZvSL 5\n";
    for (int i = 0; i < 4; ++i)
        satz += "PaA3StDef" + std::to_string(i) + " " + std::to_string(breiten[i]) + " " +
                std::to_string(static_cast<int>(farben[i][0] * 255)) + " " + std::to_string(static_cast<int>(farben[i][1] * 255)) +
                " " + std::to_string(static_cast<int>(farben[i][2] * 255)) + "\n";
    for (int n = 0; n < 20; ++n) satz += "LayAnz" + std::to_string(n) + " 1\n";
    std::ofstream(wurzel / "Bench.vgb") << satz;
    VgbFehlMeldung(0);
    VgbSetSetzen("Bench", (wurzel / "Bench.vgb").c_str());
    GrundEinstLesen(nullptr);

    Zufall z;
    std::vector<Blatt> blaetter;
    std::vector<std::string> zeichnungen;
    for (int i = 0; i < BLAETTER; ++i) {
        blaetter.push_back(blattMachen(z));
        char name[32];
        std::snprintf(name, sizeof name, "Schema.%03d", i + 1);
        const fs::path txt = wurzel / "blatt.txt";
        std::ofstream(txt) << alsText(blaetter.back());
        const std::string d = (wurzel / name).string();
        if (ZeiAusText(d.c_str(), txt.c_str()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", d.c_str());
            return 1;
        }
        zeichnungen.push_back(d);
    }
    const TextMass tm = textMass();
    const messung::Paare p = messung::abwechselnd(
        5, [&] { return messung::einmal([&] { return cairoLauf(blaetter, (wurzel / "cairo.pdf").string(), tm); }); },
        [&] { return messung::einmal([&] { return exportLauf(zeichnungen, (wurzel / "export.pdf").string()); }); });
    if (!p.gut) {  // a failed export is no measurement: no ratio
        fs::remove_all(wurzel);
        return 1;
    }
    std::printf("%d sheets of %d lines, %d texts, %d circles\n", BLAETTER, LINIEN, TEXTE, KREISE);
    messung::bericht(kBasis, "PdfExportStart .. PdfExportEnde", p);
    // Same result: as many pages and the same characters in both files.
    int s1 = 0, s2 = 0;
    const std::vector<std::string> w1 = pdfWoerter((wurzel / "export.pdf").string(), &s1);
    const std::vector<std::string> w2 = pdfWoerter((wurzel / "cairo.pdf").string(), &s2);
    std::printf("Seiten %d und %d, %zu und %zu verschiedene Zeichen\n", s1, s2, w1.size(), w2.size());
    // Each side's characters: the same kinds, in totals within a
    // hundredth (the extractor splits a run at a gap on one side that the
    // other keeps, and drops a blank or a hyphen with it).
    const auto summe = [](const std::vector<std::string>& w) {
        long n = 0;
        for (const std::string& z : w) n += std::atol(z.c_str() + 2);
        return n;
    };
    const auto arten = [](const std::vector<std::string>& w) {
        std::string a;
        for (const std::string& z : w) a += z[0];
        return a;
    };
    const long n1 = summe(w1), n2 = summe(w2);
    std::printf("Zeichen %ld und %ld (%s / %s)\n", n1, n2, arten(w1).c_str(), arten(w2).c_str());
    Blatt linien, texte, kreise;
    linien.linien = blaetter[0].linien;
    texte.texte = blaetter[0].texte;
    kreise.kreise = blaetter[0].kreise;
    const bool linienGleich = artGleich("Linien", linien, wurzel), texteGleich = artGleich("Texte", texte, wurzel),
               kreiseGleich = artGleich("Kreise", kreise, wurzel);
    const bool zeichnung = linienGleich && texteGleich && kreiseGleich;
    if (s1 != BLAETTER || s1 != s2 || w1.empty() || arten(w1) != arten(w2) || std::labs(n1 - n2) * 100 > n2 || !zeichnung)
        messung::zielUngueltig("7 PDF-Export (100 Blätter)", "andere Seiten, Texte oder Striche als die Grundlinie");
    else
        messung::ziel("7 PDF-Export (100 Blätter)", p, 2.0, kBasis,
                      "gleiche Seitenzahl, dieselben Zeichen, ihre Zahl auf ein Hundertstel (pdftotext); "
                      "Linien, Texte und Kreise allein mit gleicher Tinte");
    const std::string pruefen = "qpdf --check '" + (wurzel / "export.pdf").string() + "' >/dev/null 2>&1";
    const int qpdf = std::system(pruefen.c_str());
    std::printf("qpdf --check of the export: %s\n", qpdf == 0 ? "passed" : "FAILED");
    fs::remove_all(wurzel);
    return qpdf == 0 ? 0 : 1;
}
