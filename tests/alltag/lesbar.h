// Is a printed sheet legible? Reads a PDF the way a reader's tools do
// (poppler's pdftotext word boxes, pdftoppm's pixels) and finds what a
// person would stumble over:
//  - two words of different text lines whose boxes overlap by more than
//    a fifth of the smaller box, after trimming 15 % of each box's height
//    top and bottom (font boxes are taller than the ink; stacked lines of
//    one label touch without overprinting), and the same word drawn twice
//    on one spot (the layout pass merges those; the raw pass keeps both);
//  - words reaching or leaving the page's edge;
//  - words straddling a side of the drawing frame (rectangles of long
//    straight lines, each side at least 40 % of the page, found in a
//    72 dpi rendering);
//  - a page of a sheet on which no frame is found, or which could not be
//    rendered to look for one: a sheet carries its frame, and a check that
//    finds none would pass every text it cannot see.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cctype>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace lesbar {

struct Wort {
    std::string text;
    double x0, y0, x1, y1;
    int zeile;
    bool gedreht = false;
    double flaeche() const { return std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0); }
};

struct Seite {
    double breite = 0, hoehe = 0;
    std::vector<Wort> woerter;
};

struct Befund {
    int seiten = 0, woerter = 0, ueberlappt = 0, ausserhalb = 0, rahmen = 0, ohneRahmen = 0;
    std::string bericht;  // one line per finding
    void dazu(const Befund& b)
    {
        seiten += b.seiten;
        woerter += b.woerter;
        ueberlappt += b.ueberlappt;
        ausserhalb += b.ausserhalb;
        rahmen += b.rahmen;
        ohneRahmen += b.ohneRahmen;
        bericht += b.bericht;
    }
    std::string summe() const
    {
        return std::to_string(seiten) + " pages, " + std::to_string(woerter) + " words, " +
               std::to_string(ueberlappt) + " overlapping pairs, " + std::to_string(ausserhalb) +
               " off the page, " + std::to_string(rahmen) + " crossing a frame, " + std::to_string(ohneRahmen) +
               " pages without a frame";
    }
};

inline std::string ausgabe(const std::string& befehl)
{
    std::string t;
    if (FILE* f = popen(befehl.c_str(), "r")) {
        char puffer[8192];
        for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) t.append(puffer, n);
        pclose(f);
    }
    return t;
}

inline std::string attribut(const std::string& tag, const char* name)
{
    const std::string k = std::string(" ") + name + "=\"";
    const size_t a = tag.find(k);
    if (a == std::string::npos) return "";
    const size_t e = tag.find('"', a + k.size());
    return tag.substr(a + k.size(), e - a - k.size());
}

inline std::string entitaeten(std::string t)
{
    static const std::pair<const char*, const char*> e[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [von, nach] : e)
        for (size_t p; (p = t.find(von)) != std::string::npos;) t.replace(p, std::strlen(von), nach);
    return t;
}

// The pages of pdftotext's -bbox-layout (or -raw -bbox) output: every
// <line> a line of its own; in the raw pass every word is its own line.
inline std::vector<Seite> seitenLesen(const std::string& xml, bool roh)
{
    std::vector<Seite> seiten;
    int zeile = 0;
    size_t p = 0;
    while ((p = xml.find('<', p)) != std::string::npos) {
        const size_t e = xml.find('>', p);
        if (e == std::string::npos) break;
        const std::string tag = xml.substr(p, e - p + 1);
        if (tag.rfind("<page ", 0) == 0) {
            seiten.push_back({std::atof(attribut(tag, "width").c_str()), std::atof(attribut(tag, "height").c_str()), {}});
        } else if (tag.rfind("<line", 0) == 0) {
            ++zeile;
        } else if (tag.rfind("<word ", 0) == 0 && !seiten.empty()) {
            const size_t ende = xml.find("</word>", e);
            Wort w{entitaeten(xml.substr(e + 1, ende - e - 1)),
                   std::atof(attribut(tag, "xMin").c_str()),
                   std::atof(attribut(tag, "yMin").c_str()),
                   std::atof(attribut(tag, "xMax").c_str()),
                   std::atof(attribut(tag, "yMax").c_str()),
                   roh ? ++zeile : zeile};
            seiten.back().woerter.push_back(w);
            p = ende;
            continue;
        }
        p = e;
    }
    // A line of stacked words, or one tall word, is turned text.
    for (Seite& s : seiten) {
        for (size_t i = 0; i < s.woerter.size();) {
            size_t j = i;
            while (j < s.woerter.size() && s.woerter[j].zeile == s.woerter[i].zeile) ++j;
            double cx0 = 1e9, cx1 = -1e9, cy0 = 1e9, cy1 = -1e9;
            for (size_t k = i; k < j; ++k) {
                const Wort& w = s.woerter[k];
                cx0 = std::min(cx0, (w.x0 + w.x1) / 2);
                cx1 = std::max(cx1, (w.x0 + w.x1) / 2);
                cy0 = std::min(cy0, (w.y0 + w.y1) / 2);
                cy1 = std::max(cy1, (w.y0 + w.y1) / 2);
            }
            const Wort& a = s.woerter[i];
            const bool gedreht = j - i >= 2 ? cy1 - cy0 > cx1 - cx0
                                            : a.text.size() >= 3 && a.y1 - a.y0 > 1.5 * (a.x1 - a.x0);
            for (size_t k = i; k < j; ++k) s.woerter[k].gedreht = gedreht;
            i = j;
        }
    }
    return seiten;
}

struct Paar {
    const Wort *a, *b;
    double anteil;
};

inline std::vector<Paar> ueberlappungen(const std::vector<Wort>& woerter, double schwelle, double rand)
{
    std::vector<Wort> t = woerter;
    for (Wort& w : t) {
        const double d = w.gedreht ? 0 : rand * (w.y1 - w.y0), e = w.gedreht ? rand * (w.x1 - w.x0) : 0;
        w.x0 += e, w.x1 -= e, w.y0 += d, w.y1 -= d;
    }
    std::vector<size_t> ord(t.size());
    for (size_t i = 0; i < ord.size(); ++i) ord[i] = i;
    std::sort(ord.begin(), ord.end(), [&](size_t i, size_t j) { return t[i].x0 < t[j].x0; });
    std::vector<Paar> paare;
    for (size_t i = 0; i < ord.size(); ++i) {
        const Wort& a = t[ord[i]];
        for (size_t j = i + 1; j < ord.size(); ++j) {
            const Wort& b = t[ord[j]];
            if (b.x0 >= a.x1) break;
            if (a.zeile == b.zeile) continue;
            const double ix = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double iy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            const double klein = std::min(a.flaeche(), b.flaeche());
            if (ix <= 0 || iy <= 0 || klein <= 0) continue;
            if (ix * iy / klein > schwelle) paare.push_back({&woerter[ord[i]], &woerter[ord[j]], ix * iy / klein});
        }
    }
    return paare;
}

// Frames: rectangles (x0, y0, x1, y1 in pt) of long straight dark lines.
struct Rechteck {
    double x0, y0, x1, y1;
};

// The frames of one page; `fehler` says why the page could not be looked
// at (pdftoppm did not run or wrote no picture), empty when it was.
inline std::vector<Rechteck> rahmenFinden(const std::string& pdf, int seite, double pw, double ph,
                                          std::string& fehler)
{
    fehler.clear();
    const auto tmp = std::filesystem::temp_directory_path() /
                     ("lesbar-" + std::to_string(::getpid()) + "-" + std::to_string(seite));
    const std::string s = std::to_string(seite);
    const int status = std::system(("pdftoppm -r 72 -gray -aa no -aaVector no -singlefile -f " + s + " -l " + s +
                                    " '" + pdf + "' '" + tmp.string() + "' 2>/dev/null")
                                       .c_str());
    if (status != 0) fehler = "pdftoppm ended with status " + std::to_string(status);
    const std::string datei = tmp.string() + ".pgm";
    std::string roh;
    if (FILE* f = std::fopen(datei.c_str(), "rb")) {
        char puffer[65536];
        for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) roh.append(puffer, n);
        std::fclose(f);
    }
    std::filesystem::remove(datei);
    if (!fehler.empty()) return {};
    // "P5", width, height and the largest value, each after white space,
    // then one white space character before the pixels.
    if (roh.rfind("P5", 0) != 0) {
        fehler = "pdftoppm wrote no picture";
        return {};
    }
    size_t pos = 2;
    int zahlen[3] = {0, 0, 0};
    for (int& z : zahlen) {
        while (pos < roh.size() && std::isspace(static_cast<unsigned char>(roh[pos]))) ++pos;
        while (pos < roh.size() && std::isdigit(static_cast<unsigned char>(roh[pos]))) z = z * 10 + (roh[pos++] - '0');
    }
    const int w = zahlen[0], h = zahlen[1];
    const size_t start = pos + 1;
    if (w <= 0 || h <= 0 || roh.size() < start + static_cast<size_t>(w) * h) {
        fehler = "pdftoppm wrote a picture cut short";
        return {};
    }
    const auto dunkel = [&](int x, int y) {
        return static_cast<unsigned char>(roh[start + static_cast<size_t>(y) * w + x]) < 128;
    };
    struct Strich {
        int lage, a, b;
    };
    // Runs at least `min` long; of neighbouring runs (a thick line) the middle.
    const auto striche = [](auto&& an, int n, int laenge, int min) {
        std::vector<Strich> alle;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < laenge;) {
                if (!an(i, k)) {
                    ++k;
                    continue;
                }
                int e = k;
                while (e < laenge && an(i, e)) ++e;
                if (e - k >= min) alle.push_back({i, k, e});
                k = e;
            }
        std::sort(alle.begin(), alle.end(),
                  [](const Strich& x, const Strich& y) { return std::tie(x.lage, x.a, x.b) < std::tie(y.lage, y.a, y.b); });
        std::vector<std::vector<Strich>> gruppen;
        for (const Strich& st : alle) {
            if (!gruppen.empty()) {
                const Strich& l = gruppen.back().back();
                if (st.lage - l.lage <= 1 && std::abs(st.a - l.a) <= 2 && std::abs(st.b - l.b) <= 2) {
                    gruppen.back().push_back(st);
                    continue;
                }
            }
            gruppen.push_back({st});
        }
        std::vector<Strich> mitte;
        for (const auto& g : gruppen) mitte.push_back(g[g.size() / 2]);
        return mitte;
    };
    const auto hs = striche([&](int y, int x) { return dunkel(x, y); }, h, w, static_cast<int>(0.4 * w));
    const auto vs = striche([&](int x, int y) { return dunkel(x, y); }, w, h, static_cast<int>(0.4 * h));
    const int tol = 3;
    std::vector<Rechteck> r;
    for (size_t i = 0; i < hs.size(); ++i)
        for (size_t j = i + 1; j < hs.size(); ++j) {
            const Strich &o = hs[i], &u = hs[j];
            if (u.lage - o.lage < 0.2 * h || std::abs(o.a - u.a) > tol || std::abs(o.b - u.b) > tol) continue;
            bool links = false, rechts = false;
            for (const Strich& v : vs) {
                if (v.a > o.lage + tol || v.b < u.lage - tol) continue;
                links = links || std::abs(v.lage - o.a) <= tol;
                rechts = rechts || std::abs(v.lage - (o.b - 1)) <= tol;
            }
            if (links && rechts) r.push_back({o.a * pw / w, o.lage * ph / h, o.b * pw / w, u.lage * ph / h});
        }
    return r;
}

inline bool kreuzt(const Wort& a, const std::vector<Rechteck>& rs)
{
    const double wd = a.x1 - a.x0, ht = a.y1 - a.y0;
    for (const Rechteck& r : rs) {
        for (double x : {r.x0, r.x1})
            if (r.y0 <= (a.y0 + a.y1) / 2 && (a.y0 + a.y1) / 2 <= r.y1 &&
                std::min(x - a.x0, a.x1 - x) >= std::max(1.0, 0.1 * wd))
                return true;
        for (double y : {r.y0, r.y1})
            if (r.x0 <= (a.x0 + a.x1) / 2 && (a.x0 + a.x1) / 2 <= r.x1 &&
                std::min(y - a.y0, a.y1 - y) >= std::max(1.0, 0.25 * ht))
                return true;
    }
    return false;
}

inline std::string mm(const Wort& w)
{
    const double f = 25.4 / 72;
    char t[96];
    std::snprintf(t, sizeof t, "(%.1f,%.1f)-(%.1f,%.1f)", w.x0 * f, w.y0 * f, w.x1 * f, w.y1 * f);
    return t;
}

// Every page of the PDF checked; what was found, with one line per finding.
// Every page is a sheet that carries a frame but those of `ohneRahmen`
// (page numbers from 1: label sheets).
inline Befund pruefen(const std::filesystem::path& pdf, const std::set<int>& ohneRahmen = {})
{
    Befund b;
    const std::string p = pdf.string();
    const auto seiten = seitenLesen(ausgabe("pdftotext -bbox-layout -enc UTF-8 '" + p + "' - 2>/dev/null"), false);
    const auto roh = seitenLesen(ausgabe("pdftotext -raw -bbox -enc UTF-8 '" + p + "' - 2>/dev/null"), true);
    const std::string name = pdf.filename().string();
    for (size_t n = 0; n < seiten.size(); ++n) {
        const Seite& s = seiten[n];
        const std::string ort = name + " page " + std::to_string(n + 1) + ": ";
        ++b.seiten;
        b.woerter += static_cast<int>(s.woerter.size());
        for (const Paar& q : ueberlappungen(s.woerter, 0.2, 0.15)) {
            ++b.ueberlappt;
            b.bericht += ort + "OVERLAP '" + q.a->text + "' " + mm(*q.a) + " <-> '" + q.b->text + "' " + mm(*q.b) + "\n";
        }
        if (n < roh.size())
            for (const Paar& q : ueberlappungen(roh[n].woerter, 0.2, 0)) {
                const double tol = 0.2 * std::min(q.a->y1 - q.a->y0, q.a->x1 - q.a->x0);
                if (q.a->text != q.b->text || std::fabs(q.a->x0 - q.b->x0) > tol || std::fabs(q.a->y0 - q.b->y0) > tol)
                    continue;
                ++b.ueberlappt;
                b.bericht += ort + "TWICE '" + q.a->text + "' " + mm(*q.a) + "\n";
            }
        const double rand = 0.3;
        for (const Wort& w : s.woerter)
            if (w.x0 < rand || w.y0 < rand || w.x1 > s.breite - rand || w.y1 > s.hoehe - rand) {
                ++b.ausserhalb;
                b.bericht += ort + "OFF PAGE '" + w.text + "' " + mm(w) + "\n";
            }
        std::string fehler;
        const auto rahmen = rahmenFinden(p, static_cast<int>(n + 1), s.breite, s.hoehe, fehler);
        if (!fehler.empty() || (rahmen.empty() && ohneRahmen.count(static_cast<int>(n + 1)) == 0)) {
            ++b.ohneRahmen;
            b.bericht += ort + "NO FRAME (" + (fehler.empty() ? "none found" : fehler) + ")\n";
        }
        for (const Wort& w : s.woerter)
            if (kreuzt(w, rahmen)) {
                ++b.rahmen;
                b.bericht += ort + "FRAME '" + w.text + "' " + mm(w) + "\n";
            }
    }
    return b;
}

}  // namespace lesbar
