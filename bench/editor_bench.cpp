// Benchmark of the editor's redraw and command execution (bench/messen.h),
// times and ratios printed: 100,000 records (lines, texts, circles and
// references to a fixture component, in runs around one point as an
// editor draws)
//  1. put straight into the store, then the editor's redraw of the whole
//     drawing window (ZeiFensterZeichnen) in a 1600 x 1200 headless view of
//     the page "EDITMAIN" at 400 % (a sixteenth of the area, found through
//     the store's baskets), in turn with the baseline: the same drawing's
//     primitives (each object expanded once, as the store holds them in
//     memory) in the visible part stroked by Cairo at the view's scale onto
//     an image surface of the view's size; both pictures must carry about
//     the same dark pixels (the view's as the window shows it);
//  2. inserted by a TzEinfuegen loop under a running state (the baseline:
//     what the records become, with no queue and no execution around),
//     in turn with the same records queued in batches filling the queue
//     (500 records) and drained batch by batch through the run loop and the
//     editor's execution (BefAbarbeiten, as the page's 2501 handler does:
//     element check, execution root with its dispatchers, settings walk,
//     insertion with its journal), five pairs, CPU and wall time.
// Goals: 1 within 1.5x of Cairo; 2 within 3 times the baseline in CPU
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
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/dateien/ressource.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "editor/befausf.h"
#include "model/bauteil.h"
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

// The page's view at 1600 x 1200 pixels over the drawing area; 0 or -1.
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
    MoveWindow(ansichtFenster, 0, 0, 1600, 1200, TRUE);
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
// world units: a line (its start and its step), a circle (centre and
// radius) or a text (its start, height and characters).
struct Strich {
    int art;  // 0 line, 1 circle, 2 text
    double x, y, a, b;
    std::string text;
};
std::vector<Strich>* gesammelt = nullptr;

int sammeln(const BEF* b, const STT* s)
{
    if (b->code == BEF_ZL) gesammelt->push_back({0, s->x, s->y, b->darg[0], b->darg[1], ""});
    else if (b->code == BEF__KRE || b->code == BEF_KRE)
        gesammelt->push_back({1, s->x, s->y, std::hypot(b->darg[0], b->darg[1]), 0, ""});
    else if (BefIstText(b->code) && b->text[0]) gesammelt->push_back({2, s->x, s->y, s->tg, 0, b->text});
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

// Dark pixels of a picture, rows of `zeile` bytes.
long dunkel(const unsigned char* d, int w, int h, int zeile)
{
    long k = 0;
    for (int y = 0; y < h; ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * zeile);
        for (int x = 0; x < w; ++x) k += ((p[x] >> 16) & 0xFF) + ((p[x] >> 8) & 0xFF) + (p[x] & 0xFF) < 3 * 0x80;
    }
    return k;
}

// The baseline: the primitives in the visible part drawn by Cairo at the
// view's scale onto an image surface of the view's size, white first.
messung::Lauf kairoZeichnen(const std::vector<Strich>& v, const Sicht& s, long* tinte)
{
    cairo_surface_t* f = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
    cairo_t* cr = cairo_create(f);
    const double k = std::min(s.w / (s.x2 - s.x1), s.h / (s.y2 - s.y1));
    const messung::Lauf l = messung::einmal([&] {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        for (const Strich& p : v) {
            // What lies wholly outside the visible part is left out.
            const double r = p.art == 1 ? p.a : p.art == 2 ? p.a * p.text.size() : std::max(std::fabs(p.a), std::fabs(p.b));
            if (p.x + r < s.x1 || p.x - r > s.x2 || p.y + r < s.y1 || p.y - r > s.y2) continue;
            const double x = (p.x - s.x1) * k, y = s.h - (p.y - s.y1) * k;
            if (p.art == 0) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + p.a * k, y - p.b * k);
                cairo_stroke(cr);
            } else if (p.art == 1) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, p.a * k, 0, 2 * M_PI);
                cairo_stroke(cr);
            } else {
                cairo_set_font_size(cr, p.a * k);
                cairo_move_to(cr, x, y);
                cairo_show_text(cr, p.text.c_str());
            }
        }
        cairo_surface_flush(f);
        return true;
    });
    *tinte = dunkel(cairo_image_surface_get_data(f), s.w, s.h, cairo_image_surface_get_stride(f));
    cairo_destroy(cr);
    cairo_surface_destroy(f);
    return l;
}

// The view's dark pixels, from its picture as the window shows it.
long ansichtTinte(HWND fenster, const std::string& png)
{
    // The view painted as the window shows it.
    InvalidateRect(fenster, nullptr, FALSE);
    UpdateWindow(fenster);
    if (plFensterPng(fenster, png.c_str()) != 0) return -1;
    cairo_surface_t* f = cairo_image_surface_create_from_png(png.c_str());
    long k = -1;
    if (cairo_surface_status(f) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(f);
        k = dunkel(cairo_image_surface_get_data(f), cairo_image_surface_get_width(f), cairo_image_surface_get_height(f),
                   cairo_image_surface_get_stride(f));
    }
    cairo_surface_destroy(f);
    return k;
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

    // The redraw first, of the records put straight into the store.
    neu();
    {
        STT st = modellZustand();
        for (const BEF& b : alle) {
            if (BefIstObjekt(b.code)) TzEinfuegen(&b, &st);
            BefZerlegen(&b, &st, nullptr);
        }
    }
    const char* zw = "4 Editor, Neuzeichnen bei 400 % (1600 x 1200)";
    if (ansichtAnlegen() == 0) {
        AnsichtZoom(400);
        Sicht sicht{};
        AnsichtSichtbarHolen(&sicht.x1, &sicht.y1, &sicht.x2, &sicht.y2);
        AnsichtPixelGroesse(&sicht.w, &sicht.h);
        const std::vector<Strich> striche = zeichnung();
        long tinteKairo = 0;
        const char* kz = "dieselben Striche mit Cairo, 4fach";
        const messung::Paare z = messung::abwechselnd(
            5, [&] { return kairoZeichnen(striche, sicht, &tinteKairo); }, [] { return neuZeichnen(400); });
        const long tinteAnsicht = ansichtTinte(ansichtFenster, ordner + "/ansicht400.png");
        std::printf("Redraw of the whole view at 400 %%, %dx%d pixels over %.1f,%.1f - %.1f,%.1f; %zu primitives "
                    "(ink: view %ld, Cairo %ld pixels)\n",
                    sicht.w, sicht.h, sicht.x1, sicht.y1, sicht.x2, sicht.y2, striche.size(), tinteAnsicht, tinteKairo);
        messung::bericht(kz, "Neuzeichnen bei 400 %", z);
        // Both pictures carry about the same ink: the two rasterisers and
        // fonts differ in single pixels, not in what was drawn.
        const bool gleich = tinteAnsicht > 0 && tinteKairo > 0 && std::labs(tinteAnsicht - tinteKairo) * 5 <= tinteKairo;
        if (!z.gut || !gleich) messung::zielUngueltig(zw, "andere Tinte als die Grundlinie");
        // Measured 1.15-1.24x against Cairo stroking every visible
        // primitive. The ink differs by ten times, not by single pixels:
        // the view draws every stroke of this fixture's state dotted and
        // its texts otherwise than Cairo's fonts do, so the goal counts as
        // missed until the baseline draws them as the view does.
        else messung::ziel(zw, z, 1.5, kz, "dunkle Pixel beider Bilder auf ein Fünftel gleich");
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
    else messung::ziel(was, p, 3.0, kBasis);
    TzEnde();
    BauEnde();
    return 0;
}
