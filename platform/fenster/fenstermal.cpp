// Window manager: the paint protocol. Update regions, WM_PAINT candidates,
// BeginPaint/EndPaint, window DCs, scrolling, the non-client frame, backing
// surfaces and saving windows as PNG. See fenster.h. Helpers: prefix `mal`.
// May call: fensterint.h, gdi.h and gdiint.h (DCs over the surfaces),
// systemwerte.h, malspur.h (held paints), backend.h, pruefnaht.h (the
// test seam it defines part of).
//
// Rules:
//  1. Invalidation only grows a window's update region (client coordinates)
//     and marks erase/frame work; WM_PAINT is made later by the message
//     loop when nothing else waits (nachricht.cpp).
//  2. Every top-level window has one cairo image surface (RGB24) as large as
//     the window; children draw into it at their offset, clipped to the part
//     of them that is visible (ancestors' client areas, siblings above them
//     with WS_CLIPSIBLINGS, their own children with WS_CLIPCHILDREN).
//  3. A window without WS_CLIPCHILDREN paints over its children, so
//     invalidating it invalidates the children it covers too.
//  4. BeginPaint: frame first (WM_NCPAINT), then the update region is taken
//     and validated, then WM_ERASEBKGND when erasing was asked for; the DC
//     is clipped to the visible part of the taken region.
//  5. After painting (EndPaint, ReleaseDC, frame painting) the window's
//     surface is handed to the backend to show.
//  6. Without a screen (headless) the paints of a top-level window no one
//     has read are held and made again at the first read (malspur.h says
//     on what that rests and how to turn it off).

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "platform/fenster/backend.h"
#include "platform/fenster/fensterint.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiint.h"
#include "platform/fenster/malspur.h"
#include "platform/gdi/systemwerte.h"

namespace {

// Every DC the layer hands out is recorded here, which lets EndPaint, ReleaseDC and WindowFromDC
// find its window again.
struct MalDc {
    HDC hdc;
    HWND fenster;     // 0: the screen
    // Set by BeginPaint right after malDcMachen has added the entry.
    bool malen;       // made by BeginPaint
    // Read by plFensterHintergrund so that a held paint learns its background was filled.
    bool gehalten = false;  // draws nowhere for the top level's last held paint
};

// Searched linearly by handle; entries leave it through malDcEntfernen, plFensterDcsFrei or
// plFensterMalEnde.
std::vector<MalDc> malDcs;
// A screen-sized surface for DCs on the desktop, made by the first GetDC(0) and freed in
// plFensterMalEnde.
cairo_surface_t* malBildschirm = nullptr;
cairo_surface_t* malLeer = nullptr;  // malLeerFlaeche
// Null means the default drawing of the menu strip and of the non-client extras.
plMenueLeisteMalenFn malMenueHook = nullptr;
plNcExtrasMalenFn malNcHook = nullptr;

// A new surface of the top-level window's size in the window colour; with
// `alt`, its content is kept at the top left.
cairo_surface_t* malFlaecheNeu(const plFenster* w, cairo_surface_t* alt)
{
    // Each side is at least 1 pixel, so a window with an empty or inverted rect still gets a
    // surface.
    int b = std::max<int>(1, w->rect.right - w->rect.left);
    int h = std::max<int>(1, w->rect.bottom - w->rect.top);
    cairo_surface_t* neu = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b, h);
    cairo_t* cr = cairo_create(neu);
    // The surface starts filled with COLOR_WINDOW.
    COLORREF f = GetSysColor(COLOR_WINDOW);
    cairo_set_source_rgb(cr, GetRValue(f) / 255.0, GetGValue(f) / 255.0, GetBValue(f) / 255.0);
    cairo_paint(cr);
    // The old content is copied to the top left. Growing 200x100 to 300x100 leaves columns 200 to
    // 299 in window colour, and shrinking crops the content.
    if (alt) {
        cairo_set_source_surface(cr, alt, 0, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return neu;
}

// The surface of a top-level window, made when it is first needed: a
// window created, placed and sized before it is shown paints no surface for
// the sizes on the way.
}  // namespace

cairo_surface_t* plFensterFlaecheSichern(plFenster* o)
{
    if (!o->flaeche) {
        o->flaeche = malFlaecheNeu(o, nullptr);
        // A fresh surface counts as not drawn on until a DC with a visible region reaches it.
        o->flaecheBemalt = false;
    }
    return o->flaeche;
}

namespace {

// The target of DCs that cannot draw: one white pixel, made once.
cairo_surface_t* malLeerFlaeche()
{
    // Made on first use and freed in plFensterMalEnde.
    if (!malLeer) {
        malLeer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cairo_t* cr = cairo_create(malLeer);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return malLeer;
}

cairo_surface_t* malFlaecheVon(const plFenster* w)
{
    HWND oben = plFensterOben(w->h);
    // The top-level window's held paints are made first, so the returned surface holds its current
    // pixels; the surface itself is made here if it is missing.
    plMsNachholenFuer(oben);
    plFenster* o = plFensterVon(oben);
    return o ? plFensterFlaecheSichern(o) : nullptr;
}

// What a window without a surface drew went nowhere (see malDcMachen):
// there is nothing to show until its first drawing.
void malPraesentieren(HWND h)
{
    HWND oben = plFensterOben(h);
    plFenster* o = plFensterVon(oben);
    // There is nothing to show before the top-level window has a surface; otherwise the whole
    // surface is handed over.
    if (!o || !o->flaeche) return;
    RECT r{0, 0, o->rect.right - o->rect.left, o->rect.bottom - o->rect.top};
    plBePraesentieren(oben, o->flaeche, &r);
}

RECT malRechteckInOben(const plFenster* w, bool ganz)
{
    // The result is in top-level surface coordinates. A 100x50 client whose origin is (8,30) gives
    // {8,30,108,80}.
    POINT o = ganz ? plFensterInOben(w) : plFensterClientInOben(w);
    RECT r = ganz ? RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top} : plFensterClient(w);
    return plRechteckVerschoben(r, o.x, o.y);
}

void malGeschwisterAbziehen(const plFenster* w, plRegion& reg)
{
    // Sibling clipping applies only to child windows with WS_CLIPSIBLINGS.
    if (!w->eltern || !(w->stil & WS_CLIPSIBLINGS)) return;
    plFenster* p = plFensterVon(w->eltern);
    if (!p) return;
    // The sibling list is topmost first, so the siblings before w are the ones above it; the loop
    // stops at w itself.
    for (HWND k : p->kinder) {
        if (k == w->h) break;
        plFenster* s = plFensterVon(k);
        // Visible siblings are subtracted with their whole window rectangle, frame included.
        if (s && (s->stil & WS_VISIBLE)) reg.abziehen(malRechteckInOben(s, true));
    }
}

// The classes whose windows draw user interface (lower case).
std::vector<std::string>& malOberflaechenKlassen()
{
    // Names are stored in lower case and compared that way; plKlasseOberflaeche adds more names at
    // run time.
    static std::vector<std::string> k{"button",           "static",        "edit",         "listbox",
                                      "combolbox",        "combobox",      "scrollbar",    "msctls_statusbar32",
                                      "toolbarwindow32",  "tooltips_class32", "#32770",    "plmenuepopup",
                                      "velmo.ordnerwahl"};
    return k;
}

std::string malKlein(const char* t)
{
    std::string s = t ? t : "";
    // Bytes are lowered one by one through unsigned char, so byte values above 127 are valid input
    // to tolower.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A DC on the window (`ganz`: with its frame), clipped to its visible part
// and `nur`. `art` is the paint of the protocol it is made for (see
// plMalSpur; -1: none), with the update region taken and the erase asked.
HDC malDcMachen(plFenster* w, bool ganz, const plRegion* nur, bool kinderAus, int art, const plRegion* genommen = nullptr,
                bool loeschen = false)
{
    plFenster* obenFenster = plFensterVon(plFensterOben(w->h));
    // A window whose top-level window is gone gets no DC.
    if (!obenFenster) return 0;
    // A held paint made again gets the DC it had.
    if (const plMalSpur* e = plMsJetztNehmen(w->h, art)) {
        plRegion reg = e->reg;
        reg.verschieben(-e->ursprung.x, -e->ursprung.y);
        HDC hdc = gdiDcFensterErzeugenRegion(plFensterFlaecheSichern(obenFenster), e->ursprung, reg.rechtecke);
        if (hdc) {
            gdiDcOberflaecheSetzen(hdc, plFensterOberflaeche(w->h, ganz));
            malDcs.push_back(MalDc{hdc, w->h, false});
        }
        return hdc;
    }
    // The region is in top-level surface coordinates: the visible part of the window, narrowed to
    // nur when that is given.
    plRegion reg = plFensterSichtbarRegion(w, ganz, kinderAus);
    if (nur) reg.schneiden(*nur);
    POINT o = ganz ? plFensterInOben(w) : plFensterClientInOben(w);
    bool gehalten = false;
    // Only paints of the protocol with something visible are offered to the hold mechanism.
    if (art >= 0 && !reg.leer()) {
        const HWND h = w->h;
        switch (plMsHalten(obenFenster, h, art, loeschen, o, reg, genommen)) {
        case PlMsHalten::Gehalten:
            gehalten = true;
            break;
        case PlMsHalten::Gemacht:  // its held paints were made at once
            // Making the held paints sent messages, so both windows are looked up again; either
            // may be gone.
            if (!(w = plFensterVon(h)) || !(obenFenster = plFensterVon(plFensterOben(h)))) return 0;
            break;
        case PlMsHalten::Nicht:
            break;
        }
    }
    // A DC from outside the protocol may read the window: its pixels first.
    if (art < 0 && !reg.leer() && !obenFenster->malSpur.empty()) {
        HWND h = w->h;
        plMsNachholenAlle(obenFenster);
        if (!(w = plFensterVon(h)) || !(obenFenster = plFensterVon(plFensterOben(h)))) return 0;
        // The paints that were made again may have moved or changed windows, so the region and
        // origin are computed afresh.
        reg = plFensterSichtbarRegion(w, ganz, kinderAus);
        if (nur) reg.schneiden(*nur);
        o = ganz ? plFensterInOben(w) : plFensterClientInOben(w);
    }
    // A DC that reaches nothing (its window is hidden) only measures: before
    // the top-level has a surface it gets the stand-in, so that controls
    // measuring their fonts in a window not shown yet make no surface.
    cairo_surface_t* fl = nullptr;
    // The real surface is made only when the DC can reach something or the surface already exists.
    if (reg.leer() && !obenFenster->flaeche) {
        fl = malLeerFlaeche();
    } else {
        fl = plFensterFlaecheSichern(obenFenster);
        // Only a DC with a visible region marks the surface as drawn, so plFensterFlaecheAnpassen
        // may still drop a surface that no one drew on.
        if (!reg.leer()) obenFenster->flaecheBemalt = true;
    }
    // gdiDcFensterErzeugenRegion takes the clip rectangles relative to the DC origin o.
    reg.verschieben(-o.x, -o.y);
    HDC hdc = gdiDcFensterErzeugenRegion(fl, o, reg.rechtecke);
    if (hdc) {
        // The flag from plFensterOberflaeche is passed on to the DC: true for whole-window DCs and
        // for windows of the listed classes.
        gdiDcOberflaecheSetzen(hdc, plFensterOberflaeche(w->h, ganz));
        malDcs.push_back(MalDc{hdc, w->h, false, gehalten});
    }
    return hdc;
}

HBRUSH malPinsel(int farbe)
{
    return GetSysColorBrush(farbe);
}

void malLinie(HDC hdc, int x1, int y1, int x2, int y2, int farbe)
{
    // Both end points are included, and the order does not matter. A line from (2,5) to (6,5)
    // fills {2,5,7,6}, which is 5 pixels.
    RECT r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    FillRect(hdc, &r, malPinsel(farbe));
}

// A 3D edge around `r` (outer colours a/b for top-left/bottom-right).
void malKante(HDC hdc, const RECT& r, int obenLinks, int untenRechts)
{
    // The top and left lines stop 2 pixels short of the far corners, while the right and bottom
    // lines run the full length. In r {0,0,10,10} the top covers x 0..8, and pixel (9,0) takes the
    // bottom-right colour.
    malLinie(hdc, r.left, r.top, r.right - 2, r.top, obenLinks);
    malLinie(hdc, r.left, r.top, r.left, r.bottom - 2, obenLinks);
    malLinie(hdc, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, untenRechts);
    malLinie(hdc, r.right - 1, r.top, r.right - 1, r.bottom - 1, untenRechts);
}

void malRahmen(HDC hdc, const plFenster* w, const plRaender& rd)
{
    RECT g{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    // A frame width of 1 is a single line in the window-frame colour.
    if (rd.rahmen == 1) {
        FrameRect(hdc, &g, malPinsel(COLOR_WINDOWFRAME));
        return;
    }
    // A frame width of 0 draws nothing.
    if (rd.rahmen < 2) return;
    // The band is filled ring by ring in button face, then two 3D edges, outer and inner, are
    // drawn over it. Width 4 fills the rings at insets 0 to 3.
    for (int i = 0; i < rd.rahmen; ++i) {
        RECT r{g.left + i, g.top + i, g.right - i, g.bottom - i};
        FrameRect(hdc, &r, malPinsel(COLOR_BTNFACE));
    }
    malKante(hdc, g, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    RECT i1{g.left + 1, g.top + 1, g.right - 1, g.bottom - 1};
    malKante(hdc, i1, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

void malBeschriftung(HDC hdc, const plFenster* w, const plRaender& rd)
{
    int b = w->rect.right - w->rect.left;
    // The caption sits inside the frame; its last row is left for the separating line drawn below
    // it.
    RECT c{rd.rahmen, rd.rahmen, b - rd.rahmen, rd.rahmen + rd.beschriftung - 1};
    FillRect(hdc, &c, malPinsel(w->ncAktiv ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    malLinie(hdc, c.left, c.bottom, c.right - 1, c.bottom, COLOR_BTNFACE);
    // Close box at the right end.
    int kh = rd.beschriftung - 5;
    RECT k{c.right - 2 - (kh + 2), c.top + 2, c.right - 2, c.top + 2 + kh};
    if (!(w->exStil & WS_EX_TOOLWINDOW) || true) {
        FillRect(hdc, &k, malPinsel(COLOR_BTNFACE));
        malKante(hdc, k, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
        // The cross is drawn with a 1-pixel pen in the button text colour; the old pen is selected
        // back before the new one is deleted.
        HPEN stift = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ alt = SelectObject(hdc, stift);
        int m = 4;
        MoveToEx(hdc, k.left + m, k.top + m - 1, nullptr);
        LineTo(hdc, k.right - m, k.bottom - m - 1 + 1);
        MoveToEx(hdc, k.right - m - 1, k.top + m - 1, nullptr);
        LineTo(hdc, k.left + m - 1, k.bottom - m);
        SelectObject(hdc, alt);
        DeleteObject(stift);
    }
    // The title runs from 4 pixels into the caption up to 2 pixels before the close box.
    RECT t{c.left + 4, c.top, k.left - 2, c.bottom};
    // Background mode, text colour and font are changed for the title and then restored in reverse
    // order.
    int altModus = SetBkMode(hdc, TRANSPARENT);
    COLORREF altFarbe = SetTextColor(hdc, GetSysColor(w->ncAktiv ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    HGDIOBJ altSchrift = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    // DT_NOPREFIX shows & literally, and DT_END_ELLIPSIS shortens a title that does not fit.
    DrawText(hdc, w->text.c_str(), -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(hdc, altSchrift);
    SetTextColor(hdc, altFarbe);
    SetBkMode(hdc, altModus);
}

// The scroll bar areas are filled in scroll bar colour at the same places defTreffer tests, and
// the corner where both bars meet is filled in button face.
void malStandardNcExtras(HWND hwnd, HDC hdc)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w) return;
    plRaender rd = plFensterRaender(w);
    RECT c = plFensterClient(w);
    int x0 = rd.links, y0 = rd.oben;
    if (w->stil & WS_VSCROLL) {
        RECT r{x0 + c.right, y0, x0 + c.right + GetSystemMetrics(SM_CXVSCROLL), y0 + c.bottom};
        FillRect(hdc, &r, malPinsel(COLOR_SCROLLBAR));
    }
    if (w->stil & WS_HSCROLL) {
        RECT r{x0, y0 + c.bottom, x0 + c.right, y0 + c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(hdc, &r, malPinsel(COLOR_SCROLLBAR));
    }
    if ((w->stil & WS_VSCROLL) && (w->stil & WS_HSCROLL)) {
        RECT r{x0 + c.right, y0 + c.bottom, x0 + c.right + GetSystemMetrics(SM_CXVSCROLL),
               y0 + c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(hdc, &r, malPinsel(COLOR_BTNFACE));
    }
}

// The handle is found, its window and BeginPaint mark are reported, and the DC is freed. An
// unknown handle returns false and frees nothing.
bool malDcEntfernen(HDC hdc, HWND* fenster, bool* malen)
{
    for (auto it = malDcs.begin(); it != malDcs.end(); ++it)
        if (it->hdc == hdc) {
            if (fenster) *fenster = it->fenster;
            if (malen) *malen = it->malen;
            malDcs.erase(it);
            gdiDcFreigeben(hdc);
            return true;
        }
    return false;
}

void malAlleOben(const std::function<void(plFenster*)>& f)
{
    // The list is copied because f may send messages that change the desktop's children.
    std::vector<HWND> oben = plFensterOderDesktop(plWm().desktop)->kinder;
    for (HWND h : oben)
        if (plFenster* w = plFensterVon(h)) f(w);
}

// The search is depth first, a window before its children and topmost first; it returns the first
// window with any pending paint work.
HWND malSuchen(plFenster* w)
{
    // A window with redraw off is treated as hidden, its children too.
    if (!(w->stil & WS_VISIBLE) || w->zeigeZustand == SW_SHOWMINIMIZED || !w->neuZeichnen) return 0;
    if (!w->update.leer() || w->internMalen || w->ncMalen || w->loeschen) return w->h;
    for (HWND k : w->kinder)
        if (plFenster* kw = plFensterVon(k))
            if (HWND t = malSuchen(kw)) return t;
    return 0;
}

void malJetzt(HWND h, bool kinder)
{
    plFenster* w = plFensterVon(h);
    if (!w || !plFensterSichtbar(w)) return;
    // WM_PAINT is sent at once, not queued.
    if (w->ncMalen || !w->update.leer() || w->internMalen || w->loeschen) SendMessage(h, WM_PAINT, 0, 0);
    // The window may be gone after WM_PAINT; its child list is copied because painting may change
    // it.
    if (!kinder || !(w = plFensterVon(h))) return;
    std::vector<HWND> k = w->kinder;
    for (HWND c : k) malJetzt(c, true);
}

void malValidieren(plFenster* w, const plRegion* reg, UINT flags, bool kinder)
{
    // reg is in w's client coordinates; a null reg validates everything.
    if (reg)
        w->update.abziehen(*reg);
    else
        w->update.leeren();
    // Erasing stays pending only while part of the update region remains and RDW_NOERASE is
    // absent.
    if (w->update.leer() || (flags & RDW_NOERASE)) w->loeschen = false;
    if (flags & RDW_NOFRAME) w->ncMalen = false;
    if (flags & RDW_NOINTERNALPAINT) w->internMalen = false;
    if (!kinder) return;
    for (HWND k : w->kinder) {
        plFenster* kw = plFensterVon(k);
        if (!kw) continue;
        if (!reg) {
            malValidieren(kw, nullptr, flags, true);
            continue;
        }
        plRegion r = *reg;
        // The region moves into the child's client coordinates by the difference of the two client
        // origins. Parent (10,40) and child (30,60) shift it by -20,-20.
        POINT d = plFensterClientInOben(kw), p = plFensterClientInOben(w);
        r.verschieben(p.x - d.x, p.y - d.y);
        malValidieren(kw, &r, flags, true);
    }
}

}  // namespace

// ---- Hooks -------------------------------------------------------------------------------------

void plFensterMenueHooks(plMenueLeisteHoeheFn hoehe, plMenueLeisteMalenFn malen)
{
    // The height hook goes to the geometry code; only the drawing hook is kept here.
    plFensterMenueHoeheHookSetzen(hoehe);
    malMenueHook = malen;
}

void plFensterNcExtrasHook(plNcExtrasMalenFn malen)
{
    malNcHook = malen;
}

// ---- Surfaces ------------------------------------------------------------------------------------

void plFensterFlaecheAnpassen(plFenster* w)
{
    // Without a surface, the held paints are cropped to the new size. Shrinking to 100x80 cuts a
    // held region {0,0,200,100} to {0,0,100,80}.
    if (!w->flaeche) {
        // Held paints keep what a surface of the new size would have kept.
        const RECT r{0, 0, std::max<int>(1, w->rect.right - w->rect.left), std::max<int>(1, w->rect.bottom - w->rect.top)};
        for (plMalSpur& e : w->malSpur) e.reg.schneiden(r);
        return;  // made at the size of its first use
    }
    int b = std::max<int>(1, w->rect.right - w->rect.left);
    int h = std::max<int>(1, w->rect.bottom - w->rect.top);
    // An unchanged size keeps the surface as it is.
    if (cairo_image_surface_get_width(w->flaeche) == b && cairo_image_surface_get_height(w->flaeche) == h) return;
    // A surface nothing was drawn on is plain window colour: let it go and
    // make the new size when it is needed, the same white surface.
    if (!w->flaecheBemalt) {
        plFensterFlaecheFrei(w);
        return;
    }
    // A drawn surface is replaced by one of the new size that keeps the old pixels at the top
    // left.
    cairo_surface_t* neu = malFlaecheNeu(w, w->flaeche);
    cairo_surface_destroy(w->flaeche);
    w->flaeche = neu;
}

void plFensterFlaecheFrei(plFenster* w)
{
    if (w->flaeche) cairo_surface_destroy(w->flaeche);
    w->flaeche = nullptr;
}

void plFensterDcsFrei(HWND h)
{
    // The loop runs backwards so that erasing an entry does not skip the one after it; every DC of
    // h is freed.
    for (size_t i = malDcs.size(); i-- > 0;)
        if (malDcs[i].fenster == h) {
            gdiDcFreigeben(malDcs[i].hdc);
            malDcs.erase(malDcs.begin() + static_cast<long>(i));
        }
}

void plFensterMalEnde()
{
    // At the end, all DCs, both private surfaces and both hooks are let go, so a later start
    // begins empty.
    for (auto& d : malDcs) gdiDcFreigeben(d.hdc);
    malDcs.clear();
    if (malBildschirm) cairo_surface_destroy(malBildschirm);
    malBildschirm = nullptr;
    if (malLeer) cairo_surface_destroy(malLeer);
    malLeer = nullptr;
    malMenueHook = nullptr;
    malNcHook = nullptr;
}

plRegion plFensterSichtbarRegion(const plFenster* w, bool ganz, bool kinderAus)
{
    plRegion reg;
    // A window that is hidden, or under a hidden ancestor or with redraw off, has an empty region.
    if (!w || !plFensterSichtbar(w)) return reg;
    reg.hinzu(malRechteckInOben(w, ganz));
    malGeschwisterAbziehen(w, reg);
    const plFenster* a = w;
    // Going up the chain, the region is cut to each ancestor's client area and loses that
    // ancestor's covering siblings.
    while (a->eltern) {
        const plFenster* p = plFensterVon(a->eltern);
        if (!p) break;
        reg.schneiden(malRechteckInOben(p, false));
        malGeschwisterAbziehen(p, reg);
        a = p;
    }
    // After the loop a is the top-level window, and the region is cropped to its surface size.
    reg.schneiden(RECT{0, 0, a->rect.right - a->rect.left, a->rect.bottom - a->rect.top});
    // With kinderAus, the visible children are cut out with their whole rectangles.
    if (kinderAus)
        for (HWND k : w->kinder) {
            const plFenster* kw = plFensterVon(k);
            if (kw && (kw->stil & WS_VISIBLE)) reg.abziehen(malRechteckInOben(kw, true));
        }
    return reg;
}

// ---- Invalidation -----------------------------------------------------------------------------

void plFensterUngueltig(plFenster* w, const RECT* rcClient, bool erase, int kinder)
{
    if (!w) return;
    RECT c = plFensterClient(w);
    // The rectangle is cut to the client area; when nothing is left, the children are not touched
    // either.
    RECT r = rcClient ? plRechteckSchnitt(*rcClient, c) : c;
    if (plRechteckLeer(r)) return;
    w->update.hinzu(r);
    if (erase) w->loeschen = true;
    // kinder -1 stops here; 0 stops only when the window clips its children.
    if (kinder < 0 || (kinder == 0 && (w->stil & WS_CLIPCHILDREN))) return;
    for (HWND k : w->kinder) {
        plFenster* kw = plFensterVon(k);
        if (!kw || !(kw->stil & WS_VISIBLE)) continue;
        // Both r and the child's rect are in w's client coordinates (rect invariant 2), so they
        // intersect directly.
        RECT s = plRechteckSchnitt(r, kw->rect);
        if (plRechteckLeer(s)) continue;
        plRaender rd = plFensterRaender(kw);
        // The result is in the child's client coordinates. With rect.left 20, links 2 and s.left
        // 25, it starts at 3.
        RECT kc = plRechteckVerschoben(s, -kw->rect.left - rd.links, -kw->rect.top - rd.oben);
        RECT kcl = plFensterClient(kw);
        // When s reaches beyond the child's client area, part of the child's frame is hit as well.
        if (s.left < kw->rect.left + rd.links || s.top < kw->rect.top + rd.oben ||
            s.right > kw->rect.left + rd.links + kcl.right || s.bottom > kw->rect.top + rd.oben + kcl.bottom)
            plFensterNcUngueltig(kw);
        // Descendants of a covered child are passed 1, so they are invalidated whatever their own
        // clipping style.
        plFensterUngueltig(kw, &kc, erase, 1);
    }
}

void plFensterNcUngueltig(plFenster* w)
{
    if (!w) return;
    plRaender r = plFensterRaender(w);
    // A window without any insets has no frame to paint.
    if (r.links || r.oben || r.rechts || r.unten) w->ncMalen = true;
}

HWND plFensterMalKandidat()
{
    // The candidate is searched from the topmost top-level window down.
    for (HWND h : plFensterOderDesktop(plWm().desktop)->kinder)
        if (plFenster* w = plFensterVon(h))
            if (HWND t = malSuchen(w)) return t;
    return 0;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase)
{
    plWmZustand& wm = plWm();
    // A null handle or the desktop invalidates every top-level window, frame and all descendants.
    if (!hwnd || hwnd == wm.desktop) {
        malAlleOben([erase](plFenster* w) {
            plFensterNcUngueltig(w);
            plFensterUngueltig(w, nullptr, erase, 1);
        });
        return TRUE;
    }
    plFenster* w = plFensterVon(hwnd);
    if (!w) return FALSE;
    // Passing 0 lets the window's WS_CLIPCHILDREN decide whether its children are invalidated.
    plFensterUngueltig(w, rc, erase, 0);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    if (!rgn) return InvalidateRect(hwnd, nullptr, erase);
    std::vector<RECT> rs;
    // A region whose rectangles cannot be read fails.
    if (!gdiRgnRechtecke(rgn, rs)) return FALSE;
    plFenster* w = plFensterVon(hwnd);
    if (!w) return FALSE;
    // Each rectangle is invalidated on its own, with the same child rule as InvalidateRect.
    for (const RECT& r : rs) plFensterUngueltig(w, &r, erase, 0);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w) return FALSE;
    // Validating everything also drops a pending internal paint; validating a rectangle leaves
    // that flag as it is.
    if (!rc) {
        malValidieren(w, nullptr, 0, false);
        w->internMalen = false;
        return TRUE;
    }
    plRegion r;
    r.hinzu(*rc);
    malValidieren(w, &r, 0, false);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn)
{
    if (!rgn) return ValidateRect(hwnd, nullptr);
    std::vector<RECT> rs;
    plFenster* w = plFensterVon(hwnd);
    if (!w || !gdiRgnRechtecke(rgn, rs)) return FALSE;
    plRegion r;
    for (const RECT& x : rs) r.hinzu(x);
    malValidieren(w, &r, 0, false);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rc, BOOL erase)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w) return FALSE;
    // The bounding box of the update region is reported.
    if (rc) *rc = w->update.umriss();
    if (erase && w->loeschen && !w->update.leer()) {
        // The erase flag is cleared before the message is sent, so a nested call does not erase
        // again; the update region itself stays.
        w->loeschen = false;
        // Kind 1 is the background erased outside BeginPaint, clipped to the current update
        // region.
        HDC hdc = malDcMachen(w, false, nullptr, (w->stil & WS_CLIPCHILDREN) != 0, 1, &w->update);
        if (hdc) {
            SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(hdc), 0);
            ReleaseDC(hwnd, hdc);
        }
    }
    // WM_ERASEBKGND may destroy the window, so it is looked up again.
    w = plFensterVon(hwnd);
    return (w && !w->update.leer()) ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w || !rgn) return RGN_ERROR;
    RECT dummy;
    // GetUpdateRect is called only for its erase side effect.
    GetUpdateRect(hwnd, &dummy, erase);
    if (!(w = plFensterVon(hwnd))) return RGN_ERROR;
    HRGN t = gdiRgnAusRechtecken(w->update.rechtecke);
    if (!t) return RGN_ERROR;
    // The region type from CombineRgn is the result.
    int art = CombineRgn(rgn, t, 0, RGN_COPY);
    DeleteObject(t);
    return art;
}

BOOL UpdateWindow(HWND hwnd)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w) return FALSE;
    // Painting happens only for a visible window with redraw on and pending work; WM_PAINT is sent
    // synchronously.
    if (plFensterSichtbar(w) && w->neuZeichnen && (w->ncMalen || !w->update.leer() || w->internMalen || w->loeschen))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags)
{
    plWmZustand& wm = plWm();
    if (!hwnd || hwnd == wm.desktop) {
        if (flags & RDW_INVALIDATE) InvalidateRect(0, nullptr, (flags & RDW_ERASE) != 0);
        // With RDW_UPDATENOW, every top-level window is painted at once together with its
        // descendants.
        if (flags & RDW_UPDATENOW) malAlleOben([](plFenster* w) { malJetzt(w->h, true); });
        return TRUE;
    }
    plFenster* w = plFensterVon(hwnd);
    if (!w) return FALSE;
    // RDW_ALLCHILDREN gives 1, RDW_NOCHILDREN gives -1, and otherwise the clip style decides.
    int kinder = (flags & RDW_ALLCHILDREN) ? 1 : (flags & RDW_NOCHILDREN) ? -1 : 0;
    std::vector<RECT> bereich;
    if (rgn) {
        // A region takes precedence over the rectangle.
        if (!gdiRgnRechtecke(rgn, bereich)) return FALSE;
    } else if (rc) {
        bereich.push_back(*rc);
    }
    if (flags & RDW_INVALIDATE) {
        // Neither a region nor a rectangle means the whole client area.
        if (bereich.empty() && !rgn)
            plFensterUngueltig(w, nullptr, (flags & RDW_ERASE) != 0, kinder);
        for (const RECT& r : bereich) plFensterUngueltig(w, &r, (flags & RDW_ERASE) != 0, kinder);
        if (flags & RDW_FRAME) plFensterNcUngueltig(w);
        if (flags & RDW_INTERNALPAINT) w->internMalen = true;
    }
    if (flags & RDW_VALIDATE) {
        if (bereich.empty() && !rgn) {
            // Validation reaches the children only with RDW_ALLCHILDREN.
            malValidieren(w, nullptr, flags, kinder > 0);
        } else {
            plRegion r;
            for (const RECT& x : bereich) r.hinzu(x);
            malValidieren(w, &r, flags, kinder > 0);
        }
    }
    if (flags & RDW_UPDATENOW) {
        // The window and then its descendants are painted at once.
        malJetzt(hwnd, kinder > 0 || (kinder == 0 && !(w->stil & WS_CLIPCHILDREN)) || true);
    } else if (flags & RDW_ERASENOW) {
        // With RDW_ERASENOW, only the frame and the background are done now; the client painting
        // waits for WM_PAINT.
        if (w->ncMalen) {
            w->ncMalen = false;
            SendMessage(hwnd, WM_NCPAINT, 1, 0);
        }
        RECT dummy;
        GetUpdateRect(hwnd, &dummy, TRUE);
    }
    return TRUE;
}

// ---- Painting -------------------------------------------------------------------------------------

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w || !ps) return 0;
    // The structure is zeroed, so a failed call leaves hdc and rcPaint empty.
    std::memset(ps, 0, sizeof *ps);
    // The caret is hidden for painting; it returns on the failure path below or in EndPaint.
    plCaretVorMalen(hwnd);
    if (w->ncMalen) {
        // The flag is cleared before WM_NCPAINT, and the window is fetched again afterwards.
        w->ncMalen = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = plFensterVon(hwnd))) return 0;
    }
    plRegion reg = w->update;
    bool loeschen = w->loeschen;
    // The update region is taken before the DC exists, so invalidations made while painting
    // collect for the next WM_PAINT.
    w->update.leeren();
    w->loeschen = false;
    w->internMalen = false;
    w->imMalen = true;
    // rcPaint is the bounding box in client coordinates.
    ps->rcPaint = reg.umriss();
    const plRegion genommen = reg;
    POINT o = plFensterClientInOben(w);
    // malDcMachen expects nur in top-level surface coordinates.
    reg.verschieben(o.x, o.y);
    HDC hdc = malDcMachen(w, false, &reg, (w->stil & WS_CLIPCHILDREN) != 0, 0, &genommen, loeschen);
    if (!hdc) {
        // Without a DC, the painting state and the caret are undone at once.
        w->imMalen = false;
        plCaretNachMalen(hwnd);
        return 0;
    }
    // malDcMachen appends the DC on success, so the last entry belongs to this call.
    malDcs.back().malen = true;
    ps->hdc = hdc;
    ps->fErase = loeschen ? TRUE : FALSE;
    // fErase stays TRUE only when WM_ERASEBKGND returned 0, so the painter knows the background
    // still needs erasing.
    if (loeschen) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps) return FALSE;
    // The DC is freed even when the window is already gone.
    malDcEntfernen(ps->hdc, nullptr, nullptr);
    plFenster* w = plFensterVon(hwnd);
    if (!w) return TRUE;
    w->imMalen = false;
    // The painted surface is handed to the backend.
    malPraesentieren(hwnd);
    plCaretNachMalen(hwnd);
    return TRUE;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    plWmZustand& wm = plWm();
    if (!hwnd || hwnd == wm.desktop) {
        // The screen DC draws on a private off-screen surface of fixed size; its entry has window
        // 0, so releasing it shows nothing.
        if (!malBildschirm) malBildschirm = cairo_image_surface_create(CAIRO_FORMAT_RGB24, PL_BILDSCHIRM_BREITE, PL_BILDSCHIRM_HOEHE);
        HDC hdc = gdiDcFensterErzeugen(malBildschirm, POINT{0, 0}, nullptr);
        if (hdc) malDcs.push_back(MalDc{hdc, 0, false});
        return hdc;
    }
    plFenster* w = plFensterVon(hwnd);
    if (!w) return 0;
    // Children are clipped when either the flag or the window style asks for it.
    bool kinderAus = (flags & DCX_CLIPCHILDREN) || (w->stil & WS_CLIPCHILDREN);
    plRegion nur;
    bool mitNur = false;
    // The clip region counts only with DCX_INTERSECTRGN. Its rectangles move from client or window
    // coordinates to the surface; an unreadable region is ignored.
    if (clip && (flags & DCX_INTERSECTRGN)) {
        std::vector<RECT> rs;
        if (gdiRgnRechtecke(clip, rs)) {
            POINT o = (flags & DCX_WINDOW) ? plFensterInOben(w) : plFensterClientInOben(w);
            for (RECT r : rs) nur.hinzu(plRechteckVerschoben(r, o.x, o.y));
            mitNur = true;
        }
    }
    // Kind -1 marks a DC outside the paint protocol, which makes the top level's held paints
    // first.
    return malDcMachen(w, (flags & DCX_WINDOW) != 0, mitNur ? &nur : nullptr, kinderAus, -1);
}

void plKlasseOberflaeche(const char* name)
{
    std::string k = malKlein(name);
    auto& v = malOberflaechenKlassen();
    // Each name is stored once in lower case; an empty name is ignored.
    if (!k.empty() && std::find(v.begin(), v.end(), k) == v.end()) v.push_back(k);
}


bool plFensterOberflaeche(HWND hwnd, bool ganz)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w) return false;
    // A DC on the whole window always counts as interface.
    if (ganz) return true;
    if (!w->klasse) return false;
    const auto& v = malOberflaechenKlassen();
    // The class name is compared in lower case, which makes the test case-insensitive.
    return std::find(v.begin(), v.end(), malKlein(w->klasse->name.c_str())) != v.end();
}

HDC GetDC(HWND hwnd)
{
    return GetDCEx(hwnd, 0, 0);
}

HDC GetWindowDC(HWND hwnd)
{
    return GetDCEx(hwnd, 0, DCX_WINDOW);
}

// The window argument is unused; the window recorded with the DC decides what is shown.
int ReleaseDC(HWND, HDC hdc)
{
    HWND f = 0;
    bool malen = false;
    // An unknown DC returns 0, and a screen DC shows nothing.
    if (!malDcEntfernen(hdc, &f, &malen)) return 0;
    if (f) malPraesentieren(f);
    return 1;
}

HWND WindowFromDC(HDC hdc)
{
    // An unknown DC and the screen DC both give 0.
    for (auto& d : malDcs)
        if (d.hdc == hdc) return d.fenster;
    return 0;
}

// ---- Scrolling ----------------------------------------------------------------------------------------

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect,
                   UINT flags)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w) return RGN_ERROR;
    RECT c = plFensterClient(w);
    // s is the scrolled part and k the clip, both cut to the client area; ziel is where the moved
    // pixels land.
    RECT s = scroll ? plRechteckSchnitt(*scroll, c) : c;
    RECT k = clip ? plRechteckSchnitt(*clip, c) : c;
    RECT ziel = plRechteckSchnitt(plRechteckVerschoben(s, dx, dy), k);
    plCaretVorMalen(hwnd);
    cairo_surface_t* fl = malFlaecheVon(w);
    plRegion frei;
    // frei starts as all of s within k; the parts refilled with valid pixels are taken out below.
    frei.hinzu(plRechteckSchnitt(s, k));
    // Pixels move only when there is a surface, the window is visible and the target is not empty.
    if (fl && plFensterSichtbar(w) && !plRechteckLeer(ziel)) {
        // The surface now holds drawing, so a resize keeps its content.
        if (plFenster* obenFenster = plFensterVon(plFensterOben(w->h))) obenFenster->flaecheBemalt = true;
        plRegion sicht = plFensterSichtbarRegion(w, false, false);
        POINT o = plFensterClientInOben(w);
        RECT zielOben = plRechteckVerschoben(ziel, o.x, o.y);
        // The source is a copy of the whole surface, so overlapping source and target read
        // unchanged pixels.
        cairo_surface_flush(fl);
        cairo_surface_t* kopie = cairo_surface_create_similar_image(fl, CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(fl),
                                                                    cairo_image_surface_get_height(fl));
        cairo_t* cr = cairo_create(kopie);
        cairo_set_source_surface(cr, fl, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cr = cairo_create(fl);
        // Only the visible parts of the target are clipped in, so nothing else on the surface
        // changes.
        for (const RECT& r : sicht.rechtecke) {
            RECT t = plRechteckSchnitt(r, zielOben);
            if (!plRechteckLeer(t)) cairo_rectangle(cr, t.left, t.top, t.right - t.left, t.bottom - t.top);
        }
        cairo_clip(cr);
        // The copy is offset by dx,dy, and SOURCE replaces the pixels instead of blending them.
        cairo_set_source_surface(cr, kopie, dx, dy);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(kopie);
        cairo_surface_mark_dirty(fl);
        // What was copied from a visible source is fine; the rest is new.
        plRegion quelleSichtbar = sicht;
        // The visible source moved by dx,dy, in client coordinates: target pixels that came from
        // there are valid. Scrolling a fully visible 100-row client by dy -10 leaves rows 90 to 99
        // in frei.
        quelleSichtbar.verschieben(-o.x + dx, -o.y + dy);
        plRegion gut;
        gut.hinzu(ziel);
        gut.schneiden(quelleSichtbar);
        frei.abziehen(gut);
    }
    // The pending update region moves with the pixels.
    plRegion verschoben;
    // Pending update inside s moves with the pixels and is cut to k; pending update outside s
    // stays where it is.
    for (const RECT& r : w->update.rechtecke) {
        RECT in = plRechteckSchnitt(r, s);
        if (!plRechteckLeer(in)) verschoben.hinzu(plRechteckSchnitt(plRechteckVerschoben(in, dx, dy), k));
    }
    w->update.abziehen(s);
    w->update.hinzu(verschoben);
    // Children move with SW_SCROLLCHILDREN or when the whole client scrolls; with a scroll
    // rectangle, only those meeting s move.
    if ((flags & SW_SCROLLCHILDREN) || !scroll) {
        for (HWND kh : std::vector<HWND>(w->kinder)) {
            plFenster* kw = plFensterVon(kh);
            if (!kw) continue;
            RECT kr = kw->rect;
            if (!scroll || !plRechteckLeer(plRechteckSchnitt(kr, s)))
                SetWindowPos(kh, 0, kr.left + dx, kr.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
        // Moving the children sends messages, so the window is looked up again.
        if (!(w = plFensterVon(hwnd))) return RGN_ERROR;
    }
    if (updateRect) *updateRect = frei.umriss();
    if (update) {
        HRGN t = gdiRgnAusRechtecken(frei.rechtecke);
        if (t) {
            CombineRgn(update, t, 0, RGN_COPY);
            DeleteObject(t);
        }
    }
    if (flags & SW_INVALIDATE)
        for (const RECT& r : frei.rechtecke) plFensterUngueltig(w, &r, (flags & SW_ERASE) != 0, 1);
    malPraesentieren(hwnd);
    plCaretNachMalen(hwnd);
    // One rectangle is a simple region, and more than one is complex.
    return frei.leer() ? NULLREGION : (frei.rechtecke.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    // Without a scroll rectangle the whole client area scrolls, and the children move with it.
    UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, 0, nullptr, flags) != RGN_ERROR;
}

// ---- Default painting ---------------------------------------------------------------------------------

LRESULT plFensterNcMalen(HWND h)
{
    plFenster* w = plFensterVon(h);
    if (!w || !plFensterSichtbar(w)) return 0;
    plRaender rd = plFensterRaender(w);
    // A window without insets has no frame to paint.
    if (!(rd.links || rd.oben || rd.rechts || rd.unten)) return 0;
    plRegion reg = plFensterSichtbarRegion(w, true, false);
    RECT client = malRechteckInOben(w, false);
    // Only the frame is drawn: the visible window minus the client area.
    reg.abziehen(client);
    // Kind 2 is the frame paint in the paint protocol.
    HDC hdc = malDcMachen(w, true, &reg, false, 2);
    if (!hdc) return 0;
    malRahmen(hdc, w, rd);
    if (rd.beschriftung) malBeschriftung(hdc, w, rd);
    if (rd.menue) {
        int b = w->rect.right - w->rect.left;
        // The menu strip lies between the outer frame widths, starting at the outer top inset.
        RECT m{rd.aussenLinks, rd.aussenOben, b - rd.aussenRechts, rd.aussenOben + rd.menue};
        if (malMenueHook)
            malMenueHook(h, w->menue, hdc, &m);
        else
            FillRect(hdc, &m, malPinsel(COLOR_MENU));
    }
    if (rd.kante) {
        RECT c = plFensterClient(w);
        int x0 = rd.aussenLinks, y0 = rd.aussenOben + rd.menue;
        int sb = (w->stil & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
        int sh = (w->stil & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        // The client edge encloses the client area and the scroll bars. A 100-wide client with
        // kante 2 and a 16-pixel bar gives a width of 120.
        RECT e{x0, y0, x0 + c.right + 2 * rd.kante + sb, y0 + c.bottom + 2 * rd.kante + sh};
        // WS_EX_CLIENTEDGE gets two sunken edges; other styles get one.
        if (w->exStil & WS_EX_CLIENTEDGE) {
            malKante(hdc, e, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
            RECT i{e.left + 1, e.top + 1, e.right - 1, e.bottom - 1};
            malKante(hdc, i, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
        } else {
            malKante(hdc, e, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        }
    }
    if (malNcHook)
        malNcHook(h, hdc);
    else
        malStandardNcExtras(h, hdc);
    // Releasing the DC also shows the surface.
    ReleaseDC(h, hdc);
    return 0;
}

LRESULT plFensterHintergrund(HWND h, HDC hdc)
{
    plFenster* w = plFensterVon(h);
    // A class without a brush returns 0, which tells the caller the background was not erased.
    if (!w || !w->klasse || !w->klasse->hintergrund) return 0;
    HBRUSH br = w->klasse->hintergrund;
    // A class brush of "colour index + 1" means that system colour.
    if (br <= static_cast<HBRUSH>(PL_SYSFARBEN)) br = GetSysColorBrush(static_cast<int>(br) - 1);
    RECT c = plFensterClient(w);
    FillRect(hdc, &c, br);
    // When the DC belongs to a held paint, that paint is told its background was filled.
    for (const MalDc& d : malDcs)
        if (d.hdc == hdc && d.gehalten) plMsHintergrundGefuellt(h);
    // 1 means the background was erased.
    return 1;
}

// ---- Saving ----------------------------------------------------------------------------------------------

int plFensterPng(HWND hwnd, const char* pfad)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w || !pfad) return -1;
    cairo_surface_t* fl = malFlaecheVon(w);
    // Making the held paints may destroy the window, so it is looked up again.
    if (!fl || !(w = plFensterVon(hwnd))) return -1;
    cairo_surface_flush(fl);
    // A child saves its client area cut from the top-level surface; a top-level window saves the
    // whole window.
    RECT r = w->eltern ? malRechteckInOben(w, false) : RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    r = plRechteckSchnitt(r, RECT{0, 0, cairo_image_surface_get_width(fl), cairo_image_surface_get_height(fl)});
    if (plRechteckLeer(r)) return -1;
    cairo_surface_t* teil = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.right - r.left, r.bottom - r.top);
    cairo_t* cr = cairo_create(teil);
    cairo_set_source_surface(cr, fl, -r.left, -r.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The image is first written to pfad.tmp and then renamed, so pfad ends up either unchanged or
    // complete; on failure the temporary file is removed.
    std::string tmp = std::string(pfad) + ".tmp";
    cairo_status_t st = cairo_surface_write_to_png(teil, tmp.c_str());
    cairo_surface_destroy(teil);
    if (st != CAIRO_STATUS_SUCCESS || std::rename(tmp.c_str(), pfad) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "velmo: Fensterbild %s nicht geschrieben\n", pfad);
        return -1;
    }
    return 0;
}

COLORREF plFensterPixel(HWND hwnd, int x, int y)
{
    plFenster* w = plFensterVon(hwnd);
    if (!w) return CLR_INVALID;
    cairo_surface_t* fl = malFlaecheVon(w);
    if (!(w = plFensterVon(hwnd))) return CLR_INVALID;
    RECT c = plFensterClient(w);
    // x and y are client coordinates; anything outside the client area gives CLR_INVALID.
    if (!fl || x < 0 || y < 0 || x >= c.right || y >= c.bottom) return CLR_INVALID;
    POINT o = plFensterClientInOben(w);
    int px = o.x + x, py = o.y + y;
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(fl) || py >= cairo_image_surface_get_height(fl))
        return CLR_INVALID;
    // Pending drawing is flushed before the raw data is read.
    cairo_surface_flush(fl);
    const unsigned char* d = cairo_image_surface_get_data(fl);
    uint32_t v;
    // An RGB24 pixel is a native-endian 32-bit value with red in bits 16 to 23, so 0x00FF8000
    // becomes RGB(255,128,0).
    std::memcpy(&v, d + py * cairo_image_surface_get_stride(fl) + px * 4, 4);
    return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}
