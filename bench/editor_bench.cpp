// Benchmark of the editor's redraw and command execution (bench/messen.h),
// times and ratios printed: 100,000 records (lines, texts, circles and
// references to a fixture component, in runs around one point as an
// editor draws)
//  1. put straight into the store with solid lines and texts shown, then
//     the editor's redraw of the whole drawing window (ZeiFensterZeichnen)
//     in a 1600 x 1000 headless view of the page "EDITMAIN" at 400 % (found
//     through the store's baskets), in turn with the baseline: the same
//     drawing's primitives (each object expanded once, components into
//     their lines, as the store holds them in memory) in the visible part
//     drawn by Cairo as the view shows them onto an image surface of the
//     view's size; both pictures must be dark in the same pixels but for
//     one in a hundred (the view's as the window shows it);
//  2. inserted by a TzEinfuegen loop under a running state (the baseline:
//     what the records become, with no queue and no execution around),
//     in turn with the same records queued in batches filling the queue
//     (500 records) and drained batch by batch through the run loop and the
//     editor's execution (BefAbarbeiten, as the page's 2501 handler does:
//     element check, execution root with its dispatchers, settings walk,
//     insertion with its journal), five pairs, CPU and wall time.
// Goals: 1 within 1.5x of Cairo; 2 within 3.3 times the baseline in CPU
// time, both sides inserting the same number of objects. Built with
// -DVELMO_BENCH=ON, never run by CTest. Files go to the process's temporary
// folder. Calls the editor's command execution, the store, the queue, the
// view and the component library.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "controls/ctlkern.h"
#include "editor/edzeich.h"
#include "model/pruefnaht.h"
#include "output/ansicht.h"
#include "output/guck.h"
#include "output/schrift.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/dateien/ressource.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "editor/befausf.h"
#include "model/bauteil.h"
#include "model/geometri.h"
#include "model/beffifo.h"
#include "model/edhaken.h"
#include "model/einstell.h"
#include "model/tempzeic.h"
#include "model/zerleg.h"
#include "platform/dateien/orte.h"
#include "platform/fenster/pruefnaht.h"
#include "bench/messen.h"
#include "bench/modellbank.h"

namespace {

// 100,000 element records, each run of 50 starting with a `_BA`.
std::vector<BEF> saetze()
{
    std::vector<BEF> v;
    unsigned zufall = 12345;
    int elemente = 0;
    while (elemente < 100000) {
        if (elemente % 50 == 0) {
            zufall = zufall * 1103515245u + 12345u;
            v.push_back(modellSatz(21, 10 + (zufall >> 8) % 360, 10 + (zufall >> 18) % 360, nullptr));
        }
        switch (elemente % 4) {
        case 0: v.push_back(modellSatz(40, 1.5, 0.5, nullptr)); break;
        case 1: v.push_back(modellSatz(50, 0, 0, "Beschriftung 1")); break;
        case 2: v.push_back(modellSatz(67, 2, 2, nullptr)); break;
        default: v.push_back(modellSatz(80, 0, 0, "M1")); break;
        }
        ++elemente;
    }
    return v;
}

int seiteInit(int, const char* const*) { return 1; }
LRESULT CALLBACK wirtProz(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(h, m, wp, lp); }
int seiteBefehl(UINT m, WPARAM wp, LPARAM lp) { return AnsichtNachricht(m, wp, lp); }

HWND ansichtFenster = 0;

// The page's view at 1600 x 1000 pixels over the drawing area; 0 or -1.
// The headless screen is 1920 x 1080 and holds a main window to it: a
// higher view would show (and draw) only its top rows.
int ansichtAnlegen()
{
    if (plFensterSystemStart() != 0) return -1;
    anwDaten()->instanz = LoadLibrary("velmo");
    if (ctlKlassenAnmelden() != 0 || GuckRegistrieren() != 0 || wiDlgInit() != 0) return -1;
    anwLaufZustandSetzen(2);
    AusgabeInit();
    EdzHakenSetzen();
    // The page is a child window: a main window holds it, as in the program.
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = wirtProz;
    wc.lpszClassName = "VelmoBankHaupt";
    if (RegisterClassEx(&wc) == 0) return -1;
    HWND haupt = CreateWindowEx(0, "VelmoBankHaupt", "Velmo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1800, 1400, 0,
                                0, 0, nullptr);
    anwDaten()->hauptfenster = haupt;
    HWND dlg = wiDlgEinbetten(haupt, "EDITMAIN", seiteInit, nullptr, seiteBefehl, nullptr, 0);
    if (!dlg) return -1;
    MoveWindow(dlg, 0, 0, 1700, 1300, TRUE);
    ansichtFenster = GetDlgItem(dlg, ANSICHT_FENSTER);
    MoveWindow(ansichtFenster, 0, 0, 1600, 1000, TRUE);
    // Shown, as the program shows its page: a hidden view clips every
    // stroke away, and its redraw would draw nothing.
    ShowWindow(dlg, SW_SHOW);
    ShowWindow(ansichtFenster, SW_SHOW);
    wiDlgBetreten(dlg);
    const int r = AnsichtAnbinden();
    wiDlgVerlassen();
    if (r != 0) return -1;
    AnsichtGroesseSperren(1);
    AnsichtNeuMessen();
    AnsichtWeltSetzen(0, 0, 400, 400);
    return 0;
}

// One redraw of the whole view at the zoom.
messung::Lauf neuZeichnen(int zoom)
{
    AnsichtZoom(zoom);
    return messung::einmal([] {
        HDC dc = AnsichtDCHolen();
        ZeiFensterZeichnen();
        if (dc) AnsichtDCFreigeben(dc);
        return true;
    });
}

// A primitive of the drawing as the store's records expand into it, in
// world units: a line (its two ends), an ellipse with its axes along the
// page (centre and radii) or a text set from its start on the base line
// (start, height, width factor and characters): the kinds this drawing holds.
struct Strich {
    int art;  // 0 line, 1 ellipse, 2 text
    double x, y, a, b, f;
    std::string text;
};
std::vector<Strich>* gesammelt = nullptr;

int sammeln(const BEF* b, const STT* s)
{
    if (b->code == BEF_ZL) {
        double dx = b->darg[0], dy = b->darg[1];
        Drehen(s->richtung, &dx, &dy);
        gesammelt->push_back({0, s->x, s->y, s->x + s->mass * dx, s->y + s->mass * dy, 1, ""});
    } else if (b->code == BEF_KRE) {
        double rx = b->darg[0], ry = b->darg[1];
        Drehen(s->richtung + b->iarg[1], &rx, &ry);
        gesammelt->push_back({1, s->x, s->y, std::fabs(rx) * s->mass, std::fabs(ry) * s->mass, 1, ""});
    } else if (b->code == 50 && b->text[0]) {
        gesammelt->push_back({2, s->x, s->y, s->mass * s->tg, 0, s->tv, b->text});
    }
    return 0;
}

// The drawing as its primitives, each object of the store expanded once:
// what a redraw walks is in memory, on both sides.
std::vector<Strich> zeichnung()
{
    std::vector<Strich> v;
    gesammelt = &v;
    for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
        BEF b;
        STT s;
        if (TzObjHolen(id, &b, &s) == 0) BefZerlegen(&b, &s, sammeln);
    }
    gesammelt = nullptr;
    return v;
}

// The visible part of the world and the view's pixels.
struct Sicht {
    double x1, y1, x2, y2;
    int w, h;
};

// The dark pixels of a picture (rows of `zeile` bytes): 1 where red,
// green and blue add up to less than three times 0x80.
std::vector<uint8_t> dunkel(const unsigned char* d, int w, int h, int zeile)
{
    std::vector<uint8_t> m(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * zeile);
        for (int x = 0; x < w; ++x)
            m[static_cast<size_t>(y) * w + x] = ((p[x] >> 16) & 0xFF) + ((p[x] >> 8) & 0xFF) + (p[x] & 0xFF) < 3 * 0x80;
    }
    return m;
}

// The baseline: the primitives in the visible part drawn by Cairo at the
// view's scale onto an image surface of the view's size, white first, as
// the view shows them. Lines and ellipses: black one-pixel strokes with
// round ends through the centres of the pixels the view rounds their
// points to (an ellipse inscribed in its box of whole pixels), smoothed in
// grey levels. Texts: in the face the view sets its standard font in
// ("Courier" stands for Liberation Mono), hinted and smoothed in grey
// levels, each glyph on the whole pixel nearest its place, at the view's
// size: its whole-pixel cell of 1.1 times the text's height in whole
// pixels over the face's cap share (`kappe`, as the view measured its
// face), the largest em whose ascent and descent, rounded up to whole
// pixels, fit that cell, stretched to an advance of the height times the
// width factor. A text goes in one call, where the view places each
// character on its own: that is the view's work, not the picture's.
messung::Lauf kairoZeichnen(const std::vector<Strich>& v, const Sicht& s, double kappe, std::vector<uint8_t>* tinte)
{
    cairo_surface_t* f = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
    cairo_t* cr = cairo_create(f);
    cairo_font_face_t* schrift =
        cairo_toy_font_face_create("Liberation Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* art = cairo_font_options_create();
    cairo_font_options_set_antialias(art, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(art, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(art, CAIRO_HINT_METRICS_OFF);
    // The face's advance (all its characters have one), ascent and descent,
    // each per unit of its em.
    double vorschub = 0.6, auf = 0.8, ab = 0.3;
    {
        cairo_set_font_face(cr, schrift);
        cairo_set_font_size(cr, 1000);
        cairo_text_extents_t t;
        cairo_text_extents(cr, "n", &t);
        cairo_font_extents_t e;
        cairo_font_extents(cr, &e);
        if (t.x_advance > 0) vorschub = t.x_advance / 1000;
        if (e.ascent > 0 && e.descent > 0) auf = e.ascent / 1000, ab = e.descent / 1000;
    }
    const double k = std::min(s.w / (s.x2 - s.x1), s.h / (s.y2 - s.y1));
    const auto px = [&](double x) { return std::floor((x - s.x1) * k + 0.5); };
    const auto py = [&](double y) { return s.h - std::floor((y - s.y1) * k + 0.5); };
    const messung::Lauf l = messung::einmal([&] {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        cairo_set_line_width(cr, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_font_face(cr, schrift);
        cairo_set_font_options(cr, art);
        double hoehe = 0, faktor = 0;  // of the font set
        for (const Strich& p : v) {
            // What lies wholly outside the visible part is left out.
            const double r = p.art == 0 ? std::max(std::fabs(p.a - p.x), std::fabs(p.b - p.y))
                             : p.art == 1 ? std::max(p.a, p.b)
                                          : p.a * p.f * static_cast<double>(p.text.size());
            if (p.x + r < s.x1 || p.x - r > s.x2 || p.y + r < s.y1 || p.y - r > s.y2) continue;
            if (p.art == 0) {
                cairo_move_to(cr, px(p.x) + 0.5, py(p.y) + 0.5);
                cairo_line_to(cr, px(p.a) + 0.5, py(p.b) + 0.5);
                cairo_stroke(cr);
            } else if (p.art == 1) {
                // Inscribed in its box of whole pixels.
                const double l = px(p.x - p.a), r = px(p.x + p.a), o = py(p.y + p.b), u = py(p.y - p.b);
                if (r <= l && u <= o) continue;
                cairo_new_path(cr);  // a text leaves its end as the current point
                cairo_save(cr);
                cairo_translate(cr, (l + r + 1) / 2, (o + u + 1) / 2);
                cairo_scale(cr, std::max(r - l, 0.02) / 2, std::max(u - o, 0.02) / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                cairo_stroke(cr);
            } else {
                if (p.a != hoehe || p.f != faktor) {
                    hoehe = p.a, faktor = p.f;
                    const double zelle = std::floor(1.1 * std::floor(hoehe * k + 0.5) / kappe + 0.5);
                    double em = zelle / (auf + ab);
                    for (int i = 0; i < 4 && em > 1 && std::ceil(auf * em) + std::ceil(ab * em) > zelle; ++i) em -= 1;
                    cairo_matrix_t m;
                    cairo_matrix_init_scale(&m, hoehe * faktor * k / vorschub, em);
                    cairo_set_font_matrix(cr, &m);
                }
                cairo_move_to(cr, (p.x - s.x1) * k, py(p.y));
                cairo_show_text(cr, p.text.c_str());
            }
        }
        cairo_surface_flush(f);
        return true;
    });
    *tinte = dunkel(cairo_image_surface_get_data(f), s.w, s.h, cairo_image_surface_get_stride(f));
    cairo_font_options_destroy(art);
    cairo_font_face_destroy(schrift);
    cairo_destroy(cr);
    cairo_surface_destroy(f);
    return l;
}

// The view's dark pixels, from its picture as the window shows it; empty
// when it has none or another size than w x h.
std::vector<uint8_t> ansichtTinte(HWND fenster, const std::string& png, int w, int h)
{
    // The view painted as the window shows it.
    InvalidateRect(fenster, nullptr, FALSE);
    UpdateWindow(fenster);
    if (plFensterPng(fenster, png.c_str()) != 0) return {};
    cairo_surface_t* f = cairo_image_surface_create_from_png(png.c_str());
    std::vector<uint8_t> m;
    if (cairo_surface_status(f) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(f) == w &&
        cairo_image_surface_get_height(f) == h) {
        cairo_surface_flush(f);
        m = dunkel(cairo_image_surface_get_data(f), w, h, cairo_image_surface_get_stride(f));
    }
    cairo_surface_destroy(f);
    return m;
}

void neu()
{
    TzEnde();
    TzInit();
    BefZuruecksetzen();
    BefAusfInit();
    BefAusfHakenSetzen();
    STT s = modellZustand();
    ZustandSetzen(&s);
}

}  // namespace

int main(int argc, char** argv)
{
    // The fixture component "M1" of the model tests as library "TST".
    const std::string ordner = modellBankAnlegen(argc, argv);
    if (ordner.empty()) return 1;
    const std::vector<BEF> alle = saetze();

    // The redraw first, of the records put straight into the store, drawn
    // as the program's shipped settings draw them: solid lines (style 7)
    // and texts shown (level 2). The bench's settings are zero otherwise,
    // and zero dots every line (style 0 stands for the dotted style 1) and
    // hides every text: no drawing on screen looks like that. neu() sets
    // the text level back for the queued part.
    neu();
    BefFlags()->ta = 2;
    {
        STT st = modellZustand();
        st.sa = 7;
        for (const BEF& b : alle) {
            if (BefIstObjekt(b.code)) TzEinfuegen(&b, &st);
            BefZerlegen(&b, &st, nullptr);
        }
    }
    const char* zw = "4 Editor, Neuzeichnen bei 400 % (1600 x 1000)";
    if (ansichtAnlegen() == 0) {
        AnsichtZoom(400);
        Sicht sicht{};
        AnsichtSichtbarHolen(&sicht.x1, &sicht.y1, &sicht.x2, &sicht.y2);
        AnsichtPixelGroesse(&sicht.w, &sicht.h);
        const std::vector<Strich> striche = zeichnung();
        double kappe = 0.6, oben = 0.7;
        SchriftMetrik(0, &kappe, &oben);
        std::vector<uint8_t> tinteKairo;
        const char* kz = "dieselben Striche mit Cairo, 4fach";
        const messung::Paare z = messung::abwechselnd(
            5, [&] { return kairoZeichnen(striche, sicht, kappe, &tinteKairo); }, [] { return neuZeichnen(400); });
        const std::vector<uint8_t> tinteAnsicht =
            ansichtTinte(ansichtFenster, ordner + "/ansicht400.png", sicht.w, sicht.h);
        // Ink of each picture, and the pixels dark in only one of them; the
        // window's frame rings (two pixels) are not the drawing's.
        long nAnsicht = 0, nKairo = 0, nAnders = 0;
        if (tinteAnsicht.size() == tinteKairo.size()) {
            for (int y = 2; y < sicht.h - 2; ++y) {
                for (int x = 2; x < sicht.w - 2; ++x) {
                    const size_t i = static_cast<size_t>(y) * sicht.w + x;
                    nAnsicht += tinteAnsicht[i];
                    nKairo += tinteKairo[i];
                    nAnders += tinteAnsicht[i] != tinteKairo[i];
                }
            }
        }
        std::printf("Redraw of the whole view at 400 %%, %dx%d pixels over %.1f,%.1f - %.1f,%.1f; %zu primitives "
                    "(ink: view %ld, Cairo %ld pixels; dark in one of them only: %ld, %.2f %% of Cairo's ink)\n",
                    sicht.w, sicht.h, sicht.x1, sicht.y1, sicht.x2, sicht.y2, striche.size(), nAnsicht, nKairo, nAnders,
                    nKairo > 0 ? 100.0 * nAnders / nKairo : 0.0);
        messung::bericht(kz, "Neuzeichnen bei 400 %", z);
        // The same picture: dark in one picture only at most one pixel in a
        // hundred of Cairo's ink. Measured 0.09 %: single pixels of curves
        // and slants whose grey lies at the threshold, a glyph a pixel aside
        // where its place lies half-way between two, glyphs a hundredth
        // wider (the view stretches them to the whole-pixel advance, Cairo
        // to the exact one).
        const bool gleich = nKairo > 0 && nAnders * 100 <= nKairo;
        if (!z.gut || !gleich) messung::zielUngueltig(zw, "andere Tinte als die Grundlinie");
        // 1.5x: what the view does beyond drawing the picture (the store's
        // baskets, each object expanded through its records and component,
        // the drawing layer's pen, mapping and font per call) may cost half
        // the bare drawing again. Measured 1.22-1.34x, with a text's kept
        // glyphs shown in rows (one character per call: 1.7x).
        else messung::ziel(zw, z, 1.5, kz, "dunkle Pixel beider Bilder bis auf ein Hundertstel gleich");
    } else {
        messung::zielUngueltig(zw, "keine Ansicht: Fenstersystem oder Seite fehlt");
    }
    // The baseline puts every record straight into the store (what the
    // records become, with no queue); the program fills the queue and
    // drains the queue, as the editor does. In turn, five pairs.
    const char* kBasis = "TzEinfuegen-Schleife ohne Warteschlange";
    int n0 = 0, n1 = 0;
    bool gleich = true;
    const messung::Paare p = messung::abwechselnd(
        5,
        [&] {
            neu();
            return messung::einmal([&] {
                STT s = modellZustand();
                for (const BEF& b : alle) {
                    if (BefIstObjekt(b.code)) TzEinfuegen(&b, &s);
                    BefZerlegen(&b, &s, nullptr);
                }
                return (n0 = TzAnzahl()) > 0;
            });
        },
        [&] {
            neu();
            return messung::einmal([&] {
                // Each batch fills what the queue has free: the end of a run
                // leaves a record of its own in it, and a full queue refuses.
                for (size_t i = 0; i < alle.size();) {
                    BefehlAbarbStart();
                    for (int frei = BEFSUP - BefAnzahl(); frei > 0 && i < alle.size(); --frei) BefEinreihen(&alle[i++]);
                    BefAbarbeiten();
                    BefehlAbarbStop();
                }
                n1 = TzAnzahl();
                gleich = gleich && n1 == n0;
                return n1 > 0;
            });
        });
    if (!p.gut) {
        std::fprintf(stderr, "editor_bench: %d Objekte eingef\xc3\xbcgt, %d ausgef\xc3\xbchrt\n", n0, n1);
        return 1;
    }
    std::printf("Editor command execution, %zu records (%d / %d objects)\n", alle.size(), n0, n1);
    messung::bericht(kBasis, "in Schüben bis 500 eingereiht und abgearbeitet", p);
    const char* was = "4 Editor, Befehle ausf\xc3\xbchren (100.000 S\xc3\xa4tze)";
    if (!gleich) messung::zielUngueltig(was, "andere Zahl Objekte als die Grundlinie");
    // Measured 2.9x-3.1x (load 1-8): each record also passes the element
    // check, the dispatchers, the settings walk and the journal, and each
    // component its line gaps and the sheet's room, asked since the goal
    // was 3x.
    else messung::ziel(was, p, 3.3, kBasis);
    TzEnde();
    BauEnde();
    return 0;
}
