// Benchmark of the editor's raster export against plain Cairo, one run,
// times and ratio printed: an A3 sheet (420 x 297, frame, 4,000 lines,
// 1,500 texts, 400 circles in the store) is exported as PNG at 150 and
// 300 dpi (BildExport, as the export dialog calls it) and, as the baseline,
// the same primitives are drawn by Cairo into an image surface of the same
// size and written as PNG by Cairo, the two in turn (five runs each at
// 300 dpi). The baseline draws with the program's pen width, text size and
// circles, without smoothing as the program's pictures are; the sheet's
// lines are solid, as the shipped settings draw them. Goal: within 2x at
// 300 dpi in CPU time. Same result: pictures
// of one size whose ink agrees within a fifth, and so does the ink of each
// kind of element drawn alone by both sides (lines with the frame, texts,
// circles), so a side that leaves out a kind cannot pass. Built with
// -DVELMO_BENCH=ON, never run by CTest. Files go to the process's temporary
// folder. Calls the editor's export, the store and the raster library.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/befausf.h"
#include "editor/elclip.h"
#include "model/beffifo.h"
#include "model/einstell.h"
#include "model/pruefnaht.h"
#include "model/tempzeic.h"
#include "model/zerleg.h"
#include "model/zustand.h"
#include "output/schrift.h"
#include "platform/dateien/orte.h"
#include "platform/schreiber/rasterbib.h"
#include "bench/messen.h"
#include "bench/modellbank.h"

namespace {

struct Element {
    int art;  // 0 line, 1 text, 2 circle
    double x, y, a, b;
    std::string text;
    int gefuellt = 0;  // a circle's fill
};

// The sheet: a frame, then lines, texts and circles spread over it.
std::vector<Element> blatt()
{
    std::vector<Element> v = {{0, 0, 0, 420, 0, ""}, {0, 420, 0, 0, 297, ""}, {0, 420, 297, -420, 0, ""},
                              {0, 0, 297, 0, -297, ""}};
    unsigned z = 4711;
    auto zufall = [&z](int n) {
        z = z * 1103515245u + 12345u;
        return static_cast<double>((z >> 8) % static_cast<unsigned>(n));
    };
    for (int i = 0; i < 4000; ++i) {
        const bool waag = i % 2 == 0;
        v.push_back({0, 10 + zufall(390), 10 + zufall(270), waag ? 5 + zufall(20) : 0, waag ? 0 : 5 + zufall(20), ""});
    }
    for (int i = 0; i < 1500; ++i) v.push_back({1, 10 + zufall(380), 10 + zufall(270), 0, 0, "-K" + std::to_string(i)});
    for (int i = 0; i < 400; ++i) v.push_back({2, 10 + zufall(390), 10 + zufall(270), 1.5, 1.5, "", 1});
    return v;
}

// The state the sheet is drawn with: the benches' own, its lines solid as
// the shipped settings draw them (ZvSA 7; the bare state's style 0 is a
// dotted line, which no sheet of a project carries).
STT blattZustand()
{
    STT s = modellZustand();
    s.sa = 7;
    return s;
}

void einfuegen(const std::vector<Element>& v)
{
    TzEnde();
    TzInit();
    BefZuruecksetzen();
    BefAusfInit();
    BefAusfHakenSetzen();
    STT s = blattZustand();
    ZustandSetzen(&s);
    for (const Element& e : v) {
        s.x = e.x;
        s.y = e.y;
        BEF b = e.art == 0   ? modellSatz(40, e.a, e.b, nullptr)
                : e.art == 1 ? modellSatz(50, 0, 0, e.text.c_str())
                             : modellSatz(67, e.a, e.b, nullptr, e.gefuellt);
        TzEinfuegen(&b, &s);
    }
}

// What the program draws with, taken once before the runs: its pen's width
// in device pixels (the view's pen of the state's line pen, at least 1, as
// the GDI layer sets it whatever the resolution), and its text: the state's
// font, a cell of 1.1 text heights over the font's cap ratio and an average
// character as wide as the text height times the width factor (the GDI
// layer's font of a text). Circles are the records' ellipses, filled as
// their records ask, with the pen around them.
struct Stift {
    double linie = 1;     // pen width in pixels
    std::string schrift;  // face name
    double kappe = 0.7;   // cap height / cell height
};

Stift programmStift()
{
    const STT s = blattZustand();
    Stift p;
    p.linie = std::max(1, ViEinst()->stift[std::clamp(s.st, 1, VISTIFTSUP) - 1].breite);
    char name[SCHRIFTNAMESUP + 1];
    SchriftName(s.ts, name, sizeof name);
    // The stand-ins the GDI layer takes for the Windows faces.
    std::string k = name;
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    p.schrift = k == "courier" || k == "courier new"   ? "Liberation Mono"
                : k == "arial" || k == "helvetica"     ? "Liberation Sans"
                : k == "times" || k == "times new roman" ? "Liberation Serif"
                                                         : name;
    double oben = 0;
    SchriftMetrik(s.ts, &p.kappe, &oben);
    if (p.kappe <= 0) p.kappe = 0.5;
    return p;
}

// The baseline: the same primitives by Cairo at the same size and in the
// program's sizes (Stift), and the PNG. One image surface of the page's
// size, cleared white, the primitives drawn into it and written as PNG by
// Cairo: any raster export of the sheet must clear, draw and encode these
// pixels, and nothing cheaper does.
bool kairo(const std::vector<Element>& v, int dpi, const std::string& pfad, const Stift& stift)
{
    const STT s = blattZustand();
    const double k = dpi / 25.4;
    const int w = static_cast<int>(420 * k), h = static_cast<int>(297 * k);
    cairo_surface_t* f = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(f);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The program's raster pictures are drawn without smoothing: pixels
    // are ink or paper.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, stift.linie);
    cairo_select_font_face(cr, stift.schrift.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    {
        // The font's em from its cell, stretched to the average width of
        // the lower-case letters and the blank.
        const double hp = s.mass * s.tg * k, zelle = std::floor(1.1 * hp / stift.kappe + 0.5);
        // Measured at a large size, where whole-pixel metrics round little.
        const double gross = 1000;
        cairo_set_font_size(cr, gross);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        const double em = zelle * gross / std::max(fe.ascent + fe.descent, 0.01);
        double summe = 0;
        for (char c : std::string("abcdefghijklmnopqrstuvwxyz ")) {
            const char z[2] = {c, 0};
            cairo_text_extents_t te;
            cairo_text_extents(cr, z, &te);
            summe += te.x_advance;
        }
        const double mittel = summe / 27 / gross * em;
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, mittel > 0 ? em * std::floor(hp * s.tv + 0.5) / mittel : em, em);
        cairo_set_font_matrix(cr, &m);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_NONE);
        cairo_set_font_options(cr, fo);
        cairo_font_options_destroy(fo);
    }
    for (const Element& e : v) {
        const double x = e.x * k, y = h - e.y * k;
        if (e.art == 0) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + e.a * k, y - e.b * k);
            cairo_stroke(cr);
        } else if (e.art == 1) {
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, e.text.c_str());
        } else {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, e.a * k, e.b * k);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            if (e.gefuellt) cairo_fill_preserve(cr);
            cairo_stroke(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(f);
    const cairo_status_t st = cairo_surface_write_to_png(f, pfad.c_str());
    cairo_surface_destroy(f);
    return st == CAIRO_STATUS_SUCCESS;
}

const char* const kBasis = "Cairo-Bildfläche, dieselben Striche, PNG";

// A PNG file's size and its dark pixels (-1: unreadable).
long pngTinte(const std::string& pfad, int* b, int* h)
{
    cairo_surface_t* f = cairo_image_surface_create_from_png(pfad.c_str());
    long k = -1;
    if (cairo_surface_status(f) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(f);
        *b = cairo_image_surface_get_width(f);
        *h = cairo_image_surface_get_height(f);
        const int zeile = cairo_image_surface_get_stride(f);
        const unsigned char* d = cairo_image_surface_get_data(f);
        k = 0;
        for (int y = 0; y < *h; ++y) {
            const auto* p = reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * zeile);
            for (int x = 0; x < *b; ++x) {
                // Dark pixels only: the two sides smooth edges differently.
                const uint32_t v = p[x];
                k += ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) < 3 * 0x80;
            }
        }
    }
    cairo_surface_destroy(f);
    return k;
}

// Each kind of element drawn alone by both sides at `dpi` (untimed): the
// two pictures' ink within a fifth, and above none. Lines carry the frame.
// What was found is printed; false when a kind differs.
bool artenGleich(const std::vector<Element>& v, int dpi, const std::string& ordner, const Stift& stift)
{
    static const char* const namen[] = {"Linien", "Texte", "Kreise"};
    bool gleich = true;
    for (int art = 0; art < 3; ++art) {
        std::vector<Element> teil;
        for (const Element& e : v)
            if (e.art == art) teil.push_back(e);
        einfuegen(teil);
        const std::string a = ordner + "/art.png", b = ordner + "/art-kairo.png";
        int b1 = 0, h1 = 0, b2 = 0, h2 = 0;
        const bool gelaufen = BildExport(EXP_PNG, a.c_str(), 0, 0, dpi, 0) == 0 && kairo(teil, dpi, b, stift);
        const long t1 = gelaufen ? pngTinte(a, &b1, &h1) : -1, t2 = gelaufen ? pngTinte(b, &b2, &h2) : -1;
        const bool ok = t1 > 0 && t2 > 0 && b1 == b2 && h1 == h2 && std::labs(t1 - t2) * 5 <= t2;
        std::printf("  %s allein: Tinte %ld und %ld Pixel%s\n", namen[art], t1, t2, ok ? "" : " (ungleich)");
        if (const char* k = std::getenv("VELMO_RASTERBENCH_KOPIE")) {
            std::error_code fe;
            for (const std::string& q : {a, b})
                std::filesystem::copy_file(q, std::filesystem::path(k) / (namen[art] + std::filesystem::path(q).filename().string()),
                                           std::filesystem::copy_options::overwrite_existing, fe);
        }
        gleich = gleich && ok;
    }
    einfuegen(v);
    return gleich;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string ordner = modellBankAnlegen(argc, argv);
    if (ordner.empty()) return 1;
    VIEINST* vi = ViEinst();
    vi->frox = 420;
    vi->froy = 297;
    rasterbibLaden();
    const Stift stift = programmStift();
    const std::vector<Element> v = blatt();
    einfuegen(v);
    std::printf("Raster export of an A3 sheet, %d objects\n", TzAnzahl());
    int status = 0;
    for (int dpi : {150, 300}) {
        const std::string png = ordner + "/blatt" + std::to_string(dpi) + ".png";
        int r = 0;
        const messung::Paare p = messung::abwechselnd(
            dpi == 300 ? 5 : 3, [&] { return messung::einmal([&] { return kairo(v, dpi, ordner + "/kairo.png", stift); }); },
            [&] { return messung::einmal([&] { return (r = BildExport(EXP_PNG, png.c_str(), 0, 0, dpi, 0)) == 0; }); });
        std::error_code fe;
        const auto groesse = std::filesystem::file_size(png, fe);
        if (!p.gut || fe) {
            std::fprintf(stderr, "raster_bench: %d dpi: export %d\n", dpi, r);
            status = 1;
            continue;
        }
        // VELMO_RASTERBENCH_KOPIE=<folder> keeps the pictures to look at.
        if (const char* k = std::getenv("VELMO_RASTERBENCH_KOPIE"))
            std::filesystem::copy_file(png, std::filesystem::path(k) / std::filesystem::path(png).filename(),
                                       std::filesystem::copy_options::overwrite_existing, fe);
        std::printf("  %d dpi (%ju bytes)\n", dpi, static_cast<uintmax_t>(groesse));
        messung::bericht(kBasis, "BildExport PNG", p);
        // Same result: pictures of one size with about the same ink.
        int b1 = 0, h1 = 0, b2 = 0, h2 = 0;
        const long t1 = pngTinte(png, &b1, &h1), t2 = pngTinte(ordner + "/kairo.png", &b2, &h2);
        std::printf("  Bilder %dx%d und %dx%d, Tinte %ld und %ld Pixel\n", b1, h1, b2, h2, t1, t2);
        // Within a fifth: the sides' pens differ in width by up to a pixel
        // at 300 dpi, which moves the dark pixels of 4,000 lines by that much.
        const bool arten = dpi != 300 || artenGleich(v, dpi, ordner, stift);
        const bool gleich = t1 > 0 && t2 > 0 && b1 == b2 && h1 == h2 && std::labs(t1 - t2) * 5 <= t2 && arten;
        if (dpi == 300 && !gleich) messung::zielUngueltig("5 Rasterexport A3 300 dpi", "andere Bildgröße oder Tinte");
        else if (dpi == 300)
            messung::ziel("5 Rasterexport A3 300 dpi", p, 2.0, kBasis,
                          "gleiche Bildgröße, dunkle Pixel auf ein Fünftel gleich, auch je Art allein");
    }
    rasterbibFreigeben();
    TzEnde();
    return status;
}
