// Scroll bars: the shared bar core (values, geometry, drawing, the modal
// tracking loop) and the SCROLLBAR control class. Prefix `scr` for helpers.
// See ctl_scroll.h for the rules. May call: fenster.h, nachricht.h,
// eingabe.h, gdi.h, systemwerte.h, stil3d.h.
#include <algorithm>
#include <cstdint>

#include "platform/fenster/ctl_scroll_int.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/stil3d.h"
#include "platform/gdi/systemwerte.h"

namespace {

// Identifier of the repeat timer set on the capture window; the loop recognises its WM_TIMER by
// this value.
constexpr UINT_PTR SCR_TIMER = 0xFFFF5C01u;
// Shortest thumb in pixels, capped by the bar's thickness in plScrollGeometrie.
constexpr int SCR_DAUMEN_MIN = 8;

// ---- Drawing helpers ----------------------------------------------------------------------
// The look comes from the style module: arrows are DFC_SCROLL frame
// controls, the thumb a raised edge.

void scrPfeil(HDC hdc, const RECT& r, int richtung, bool gedrueckt, bool aus)
{
    // Indexed by direction: 0 up, 1 down, 2 left, 3 right, as plScrollMalen passes them.
    static const UINT arten[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
    RECT rr = r;
    DrawFrameControl(hdc, &rr, DFC_SCROLL,
                     arten[richtung] | (gedrueckt ? DFCS_PUSHED | DFCS_FLAT : 0) | (aus ? DFCS_INACTIVE : 0));
}

// The shaft in the classic checker of highlight and button face (the scroll
// bar colour alone when that differs from the face).
void scrSchaft(HDC hdc, const RECT& r)
{
    if (GetSysColor(COLOR_SCROLLBAR) != GetSysColor(COLOR_BTNFACE)) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
        return;
    }
    static const WORD karo[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP bm = CreateBitmap(8, 8, 1, 1, karo);
    HBRUSH br = bm ? CreatePatternBrush(bm) : 0;
    // When the bitmap or brush cannot be made, the plain scroll bar colour is used.
    if (!br) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
    } else {
        // The monochrome pattern takes its two colours from the text and background colours, which
        // are set for the fill and put back after it.
        COLORREF t = SetTextColor(hdc, GetSysColor(COLOR_BTNFACE));
        COLORREF b = SetBkColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        FillRect(hdc, &r, br);
        SetTextColor(hdc, t);
        SetBkColor(hdc, b);
        DeleteObject(br);
    }
    // The bitmap is freed only after the brush made from it.
    if (bm) DeleteObject(bm);
}

void scrDaumen(HDC hdc, const RECT& r)
{
    RECT rr = r;
    DrawEdge(hdc, &rr, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// A rectangle of the bar from `anf` to `ende` along its axis.
RECT scrStueck(const RECT& rc, bool vertikal, int anf, int ende)
{
    if (vertikal) return RECT{rc.left, rc.top + anf, rc.right, rc.top + ende};
    return RECT{rc.left + anf, rc.top, rc.left + ende, rc.bottom};
}

int scrPosAusDaumen(const plScrollGeo& g, const plScrollWerte& w, int daumenAnf)
{
    // Maps a thumb start back to a position, rounded to nearest: shaft travel 100, range 50, thumb
    // 33 pixels past the arrow gives (33*50+50)/100 = 17.
    int schaft = g.gesamt - 2 * g.pfeil;
    int weg = schaft - g.daumenLaenge;
    int posMax = plScrollPosMax(w);
    // No travel or no range leaves the position at the minimum, which also avoids dividing by
    // zero.
    if (weg <= 0 || posMax <= w.min) return w.min;
    int64_t t = std::clamp(daumenAnf - g.pfeil, 0, weg);
    int64_t spanne = static_cast<int64_t>(posMax) - w.min;
    return static_cast<int>(w.min + (t * spanne + weg / 2) / weg);
}

// ---- The control class -------------------------------------------------------------------

plScrollWerte* scrWerte(HWND h)
{
    // Slot 0 of the extra window bytes holds the values made at WM_CREATE; it reads null before
    // that and after WM_NCDESTROY.
    return reinterpret_cast<plScrollWerte*>(GetWindowLongPtr(h, 0));
}

bool scrVertikal(HWND h)
{
    return (GetWindowLong(h, GWL_STYLE) & SBS_VERT) != 0;
}

void scrSenden(HWND h, int code, int pos)
{
    HWND eltern = GetParent(h);
    // An owned bar without a parent reports to its owner; with neither, nothing is sent.
    if (!eltern) eltern = GetWindow(h, GW_OWNER);
    if (!eltern) return;
    // Only the thumb codes carry a position, cut to the 16 bits of the high word; the control's
    // own handle goes in lParam.
    WORD p = (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) ? static_cast<WORD>(pos) : 0;
    SendMessage(eltern, scrVertikal(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, p), static_cast<LPARAM>(h));
}

void scrNeuMalen(HWND h)
{
    InvalidateRect(h, nullptr, FALSE);
    // Invalidates without erasing and paints at once, so the bar shows the new state before the
    // caller goes on.
    UpdateWindow(h);
}

int scrTasteCode(WPARAM vk, bool vertikal)
{
    switch (vk) {
    // -1 for an arrow across the bar's axis and for any other key, which the caller then ignores.
    case VK_UP: return vertikal ? SB_LINEUP : -1;
    case VK_DOWN: return vertikal ? SB_LINEDOWN : -1;
    case VK_LEFT: return vertikal ? -1 : SB_LINELEFT;
    case VK_RIGHT: return vertikal ? -1 : SB_LINERIGHT;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

LRESULT scrSetzenUndMalen(HWND h, plScrollWerte* w, const SCROLLINFO* si, BOOL redraw)
{
    int pos = plScrollSetzen(*w, si);
    // With SIF_DISABLENOSCROLL, a range or page change that makes scrolling needless disables both
    // arrows, and infoGesperrt records that.
    if (si && (si->fMask & SIF_DISABLENOSCROLL) && (si->fMask & (SIF_RANGE | SIF_PAGE))) {
        bool noetig = plScrollNoetig(*w);
        if (!noetig) {
            w->pfeileAus = ESB_DISABLE_BOTH;
            w->infoGesperrt = true;
        } else if (w->infoGesperrt || w->pfeileAus == ESB_DISABLE_BOTH) {
            w->pfeileAus = 0;
            w->infoGesperrt = false;
        }
    }
    if (redraw) scrNeuMalen(h);
    return pos;
}

LRESULT CALLBACK scrProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    plScrollWerte* w = scrWerte(h);
    // Until WM_CREATE stores the values, every message but WM_NCCREATE and WM_CREATE goes straight
    // to DefWindowProc.
    if (!w && msg != WM_NCCREATE && msg != WM_CREATE) return DefWindowProc(h, msg, wp, lp);
    switch (msg) {
    case WM_CREATE: {
        auto* neu = new plScrollWerte();
        neu->max = 0;  // a scroll bar control starts with an empty range
        SetWindowLongPtr(h, 0, reinterpret_cast<LONG_PTR>(neu));
        return 0;
    }
    case WM_NCDESTROY:
        // The slot is cleared before the delete, so any later message finds null and never touches
        // freed values.
        SetWindowLongPtr(h, 0, 0);
        delete w;
        return DefWindowProc(h, msg, wp, lp);
    // Reports the background as erased; WM_PAINT covers the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        if (hdc) {
            RECT rc;
            GetClientRect(h, &rc);
            DWORD stil = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
            if (stil & SBS_SIZEGRIP)
                DrawFrameControl(hdc, &rc, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
            else if (stil & SBS_SIZEBOX)
                FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
            else
                plScrollMalen(hdc, rc, (stil & SBS_VERT) != 0, *w, IsWindowEnabled(h) != FALSE);
            EndPaint(h, &ps);
        }
        return 0;
    }
    case WM_ENABLE: scrNeuMalen(h); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Size boxes and grips take no part in scrolling, so clicks on them do nothing.
        if (GetWindowLong(h, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP)) return 0;
        if ((GetWindowLong(h, GWL_STYLE) & WS_TABSTOP) && GetFocus() != h) SetFocus(h);
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // Tracking works in screen coordinates, as the pt of queued messages does.
        ClientToScreen(h, &p);
        plScrollVerfolgung v;
        v.capture = h;
        v.vertikal = scrVertikal(h);
        // Each callback asks the live window, so a resize during the drag is followed and a
        // destroyed window ends the loop.
        v.bildschirm = [h]() {
            RECT r{0, 0, 0, 0};
            GetClientRect(h, &r);
            POINT o{0, 0};
            ClientToScreen(h, &o);
            return RECT{o.x, o.y, o.x + r.right, o.y + r.bottom};
        };
        v.werte = [h]() { return IsWindow(h) ? scrWerte(h) : nullptr; };
        v.frei = [h]() { return IsWindowEnabled(h) != FALSE; };
        v.senden = [h](int code, int pos) { scrSenden(h, code, pos); };
        v.neuMalen = [h]() { scrNeuMalen(h); };
        plScrollVerfolgen(v, p);
        return 0;
    }
    case WM_KEYDOWN: {
        int code = scrTasteCode(wp, scrVertikal(h));
        // Keys do nothing while both arrows are disabled or the window is disabled.
        if (code < 0 || w->pfeileAus == ESB_DISABLE_BOTH || !IsWindowEnabled(h)) return 0;
        scrSenden(h, code, 0);
        return 0;
    }
    case WM_KEYUP:
        // The key up sends SB_ENDSCROLL for any scroll key unless both arrows are disabled,
        // without checking whether the window is enabled.
        if (scrTasteCode(wp, scrVertikal(h)) >= 0 && w->pfeileAus != ESB_DISABLE_BOTH) scrSenden(h, SB_ENDSCROLL, 0);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, FALSE); return 0;
    case SBM_SETPOS: {
        int alt = w->pos;
        // lParam is the redraw flag; the old position is returned even when the new one was
        // clamped.
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wp), 0};
        scrSetzenUndMalen(h, w, &si, static_cast<BOOL>(lp));
        return alt;
    }
    case SBM_GETPOS: return w->pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int alt = w->pos;
        // wParam is the minimum and lParam the maximum; a maximum below the minimum is raised to
        // it in plScrollSetzen.
        SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, 0, 0};
        scrSetzenUndMalen(h, w, &si, msg == SBM_SETRANGEREDRAW);
        return alt;
    }
    case SBM_GETRANGE:
        // Either output pointer may be null and is then skipped.
        if (wp) *reinterpret_cast<int*>(wp) = w->min;
        if (lp) *reinterpret_cast<int*>(lp) = w->max;
        return 0;
    case SBM_ENABLE_ARROWS: {
        // Only the two disable bits are kept; an unchanged value returns FALSE without a repaint.
        UINT neu = static_cast<UINT>(wp) & ESB_DISABLE_BOTH;
        if (neu == w->pfeileAus) return FALSE;
        w->pfeileAus = neu;
        // Marks the arrow state as set by hand rather than by SIF_DISABLENOSCROLL.
        w->infoGesperrt = false;
        scrNeuMalen(h);
        return TRUE;
    }
    case SBM_SETSCROLLINFO:
        return scrSetzenUndMalen(h, w, reinterpret_cast<const SCROLLINFO*>(lp), static_cast<BOOL>(wp));
    case SBM_GETSCROLLINFO:
        plScrollHolen(*w, reinterpret_cast<SCROLLINFO*>(lp));
        return TRUE;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

}  // namespace

// ---- Values ---------------------------------------------------------------------------------

int plScrollPosMax(const plScrollWerte& w)
{
    // The highest position keeps the last page in view: max 99 with page 10 gives 90; page 0 gives
    // 99; never below min.
    int64_t m = static_cast<int64_t>(w.max) - std::max<int64_t>(static_cast<int64_t>(w.page) - 1, 0);
    return static_cast<int>(std::max<int64_t>(m, w.min));
}

bool plScrollNoetig(const plScrollWerte& w)
{
    // Scrolling is needed only while the page is smaller than the range: min 0, max 9, page 10
    // gives 10 > 9, not needed.
    if (w.max <= w.min) return false;
    return static_cast<int64_t>(w.page) <= static_cast<int64_t>(w.max) - w.min;
}

int plScrollSetzen(plScrollWerte& w, const SCROLLINFO* si)
{
    if (!si) return w.pos;
    if (si->fMask & SIF_RANGE) {
        w.min = si->nMin;
        // A maximum below the minimum is raised to it, so the range never has negative size.
        w.max = std::max(si->nMin, si->nMax);
    }
    if (si->fMask & SIF_PAGE) w.page = si->nPage;
    int64_t spanne = static_cast<int64_t>(w.max) - w.min + 1;
    // The page is clipped to the range: min 0, max 9, page 20 becomes 10, so posMax is 0 and the
    // position clamps to 0.
    if (static_cast<int64_t>(w.page) > spanne) w.page = static_cast<UINT>(spanne);
    if (si->fMask & SIF_POS) w.pos = si->nPos;
    // Every call clamps the position again, so a new range or page alone can move it.
    w.pos = std::clamp(w.pos, w.min, plScrollPosMax(w));
    return w.pos;
}

void plScrollHolen(const plScrollWerte& w, SCROLLINFO* si)
{
    if (!si) return;
    if (si->fMask & SIF_RANGE) {
        si->nMin = w.min;
        si->nMax = w.max;
    }
    if (si->fMask & SIF_PAGE) si->nPage = w.page;
    if (si->fMask & SIF_POS) si->nPos = w.pos;
    // During a thumb drag the track position is reported; otherwise the plain position.
    if (si->fMask & SIF_TRACKPOS) si->nTrackPos = w.verfolgt ? w.trackPos : w.pos;
}

// ---- Geometry and drawing --------------------------------------------------------------

plScrollGeo plScrollGeometrie(const RECT& rc, bool vertikal, const plScrollWerte& w, bool frei)
{
    plScrollGeo g{};
    g.gesamt = vertikal ? rc.bottom - rc.top : rc.right - rc.left;
    g.quer = vertikal ? rc.right - rc.left : rc.bottom - rc.top;
    // Arrows are as long as the bar is thick but at most half its length: a vertical bar 16 wide
    // and 20 high gets 10-pixel arrows and no shaft.
    g.pfeil = std::max(0, std::min(g.quer, g.gesamt / 2));
    int schaft = g.gesamt - 2 * g.pfeil;
    g.daumenAnf = g.pfeil;
    g.daumenLaenge = 0;
    // Disabled, fully disabled arrows, needless scrolling or no shaft: no thumb at all, so hit
    // tests find only arrows.
    if (!frei || w.pfeileAus == ESB_DISABLE_BOTH || !plScrollNoetig(w) || schaft <= 0) return g;
    int64_t spanne = static_cast<int64_t>(w.max) - w.min + 1;
    // Page 0 takes the system thumb size; else the shaft share of the page: shaft 168, page 10,
    // range 100 gives 16.
    int laenge = w.page ? static_cast<int>(schaft * static_cast<int64_t>(w.page) / spanne)
                        : GetSystemMetrics(vertikal ? SM_CYVTHUMB : SM_CXHTHUMB);
    laenge = std::max(laenge, std::min(SCR_DAUMEN_MIN, g.quer));
    // A thumb that does not fit in the shaft is not drawn.
    if (laenge > schaft) return g;
    g.daumenLaenge = laenge;
    int posMax = plScrollPosMax(w);
    int p = w.verfolgt ? w.trackPos : w.pos;
    // With posMax equal to min the thumb stays at the shaft's start; else position 45 of 0..90,
    // travel 152, puts it at 16 + 45*152/90 = 92.
    if (posMax > w.min) {
        int64_t weg = schaft - laenge;
        g.daumenAnf = g.pfeil + static_cast<int>((static_cast<int64_t>(std::clamp(p, w.min, posMax)) - w.min) * weg /
                                                 (static_cast<int64_t>(posMax) - w.min));
    }
    return g;
}

int plScrollTeilBei(const plScrollGeo& g, int entlang)
{
    // Order matters: arrows first, then the thumb; with no thumb the whole shaft is nothing.
    if (entlang < 0 || entlang >= g.gesamt) return PL_SCROLL_NICHTS;
    if (entlang < g.pfeil) return PL_SCROLL_PFEIL_AUF;
    if (entlang >= g.gesamt - g.pfeil) return PL_SCROLL_PFEIL_AB;
    if (!g.daumenLaenge) return PL_SCROLL_NICHTS;
    if (entlang < g.daumenAnf) return PL_SCROLL_SEITE_AUF;
    if (entlang < g.daumenAnf + g.daumenLaenge) return PL_SCROLL_DAUMEN;
    return PL_SCROLL_SEITE_AB;
}

void plScrollMalen(HDC hdc, const RECT& rc, bool vertikal, const plScrollWerte& w, bool frei)
{
    plScrollGeo g = plScrollGeometrie(rc, vertikal, w, frei);
    if (g.gesamt <= 0 || g.quer <= 0) return;
    // An arrow looks disabled when the bar is, when its own disable bit is set, or when scrolling
    // is not needed.
    bool aufAus = !frei || (w.pfeileAus & ESB_DISABLE_LTUP) || !plScrollNoetig(w);
    bool abAus = !frei || (w.pfeileAus & ESB_DISABLE_RTDN) || !plScrollNoetig(w);
    scrPfeil(hdc, scrStueck(rc, vertikal, 0, g.pfeil), vertikal ? 0 : 2, w.gedrueckt == PL_SCROLL_PFEIL_AUF, aufAus);
    scrPfeil(hdc, scrStueck(rc, vertikal, g.gesamt - g.pfeil, g.gesamt), vertikal ? 1 : 3,
             w.gedrueckt == PL_SCROLL_PFEIL_AB, abAus);
    RECT schaft = scrStueck(rc, vertikal, g.pfeil, g.gesamt - g.pfeil);
    scrSchaft(hdc, schaft);
    if (!g.daumenLaenge) return;
    int dEnde = g.daumenAnf + g.daumenLaenge;
    // The pressed page area is darkened from the arrow to the thumb, or from the thumb to the
    // other arrow.
    if (w.gedrueckt == PL_SCROLL_SEITE_AUF) {
        RECT r = scrStueck(rc, vertikal, g.pfeil, g.daumenAnf);
        FillRect(hdc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
    } else if (w.gedrueckt == PL_SCROLL_SEITE_AB) {
        RECT r = scrStueck(rc, vertikal, dEnde, g.gesamt - g.pfeil);
        FillRect(hdc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    scrDaumen(hdc, scrStueck(rc, vertikal, g.daumenAnf, dEnde));
}

// ---- Tracking --------------------------------------------------------------------------------

// The modal tracking loop with its set-up and tear-down, which share the
// loop's state (part, capture, timer).
void plScrollVerfolgen(const plScrollVerfolgung& v, POINT start)
{
    plScrollWerte* w = v.werte();
    if (!w || !v.frei()) return;
    auto entlangVon = [&v](POINT p) {
        RECT r = v.bildschirm();
        return v.vertikal ? p.y - r.top : p.x - r.left;
    };
    auto geo = [&v](const plScrollWerte& ww) {
        RECT r = v.bildschirm();
        // Geometry is computed from a rectangle at the origin so that the axis offsets from
        // entlangVon fit; frei is true since the disabled case left before.
        return plScrollGeometrie(RECT{0, 0, r.right - r.left, r.bottom - r.top}, v.vertikal, ww, true);
    };
    plScrollGeo g = geo(*w);
    int teil = plScrollTeilBei(g, entlangVon(start));
    if (teil == PL_SCROLL_NICHTS) return;
    if (teil == PL_SCROLL_PFEIL_AUF && (w->pfeileAus & ESB_DISABLE_LTUP)) return;
    if (teil == PL_SCROLL_PFEIL_AB && (w->pfeileAus & ESB_DISABLE_RTDN)) return;
    // The two arrow checks let a click on the shaft or thumb pass with one arrow disabled; with
    // both disabled nothing tracks.
    if (w->pfeileAus == ESB_DISABLE_BOTH) return;

    auto code = [](int t) {
        switch (t) {
        case PL_SCROLL_PFEIL_AUF: return SB_LINEUP;
        case PL_SCROLL_SEITE_AUF: return SB_PAGEUP;
        case PL_SCROLL_SEITE_AB: return SB_PAGEDOWN;
        // The default case serves the lower arrow; the thumb never calls this mapping.
        default: return SB_LINEDOWN;
        }
    };
    // Capture is taken before the first send; the loop ends as soon as another window holds it.
    SetCapture(v.capture);
    int versatz = 0;
    if (teil == PL_SCROLL_DAUMEN) {
        w->verfolgt = true;
        w->trackPos = w->pos;
        // Keeps the grab offset: a click 10 pixels into the thumb makes the thumb start follow the
        // mouse minus 10.
        versatz = entlangVon(start) - g.daumenAnf;
        v.neuMalen();
    } else {
        w->gedrueckt = teil;
        v.neuMalen();
        v.senden(code(teil), 0);
        // The first repeat waits the longer delay; each WM_TIMER below re-arms with the repeat
        // interval.
        SetTimer(v.capture, SCR_TIMER, PL_SCROLL_VERZOEGERUNG, nullptr);
    }
    POINT maus = start;
    for (;;) {
        // Values are fetched anew each turn, since a dispatched message may destroy the control.
        if (!(w = v.werte()) || GetCapture() != v.capture) break;
        MSG m;
        if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            if (!WaitMessage()) break;
            continue;
        }
        if (m.message == WM_QUIT) {
            // WM_QUIT is posted again so the outer message loop still sees it after the drag ends.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.message == WM_LBUTTONUP) break;
        if (m.message == WM_MOUSEMOVE) {
            maus = m.pt;
            if (teil == PL_SCROLL_DAUMEN) {
                plScrollGeo gg = geo(*w);
                int neu = scrPosAusDaumen(gg, *w, entlangVon(maus) - versatz);
                if (neu != w->trackPos) {
                    w->trackPos = neu;
                    v.neuMalen();
                    v.senden(SB_THUMBTRACK, neu);
                }
            } else {
                int unter = plScrollTeilBei(geo(*w), entlangVon(maus));
                // A pressed part shows pressed only while the pointer is over it; leaving it
                // releases the look and coming back presses it again.
                int zeigen = unter == teil ? teil : 0;
                if (zeigen != w->gedrueckt) {
                    w->gedrueckt = zeigen;
                    v.neuMalen();
                }
            }
            continue;
        }
        if (m.message == WM_TIMER && m.hwnd == v.capture && m.wParam == SCR_TIMER) {
            // A release that never arrives as a message (the button went up
            // elsewhere) must not repeat for ever.
            if (GetAsyncKeyState(VK_LBUTTON) >= 0) break;
            // Repeats only while the last known pointer position is still over the pressed part;
            // moving away pauses the repeat without ending it.
            if (teil != PL_SCROLL_DAUMEN && plScrollTeilBei(geo(*w), entlangVon(maus)) == teil) v.senden(code(teil), 0);
            // The timer is re-armed only while the control still exists.
            if (v.werte()) SetTimer(v.capture, SCR_TIMER, PL_SCROLL_WIEDERHOLUNG, nullptr);
            continue;
        }
        if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
            (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST))
            continue;  // input belongs to the drag while it lasts
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    // Tear-down order: timer, capture, then the messages, each send followed by a fresh check
    // since the parent may destroy the control.
    if (IsWindow(v.capture)) KillTimer(v.capture, SCR_TIMER);
    if (GetCapture() == v.capture) ReleaseCapture();
    if (!(w = v.werte())) return;
    if (teil == PL_SCROLL_DAUMEN) {
        v.senden(SB_THUMBPOSITION, w->trackPos);
        if (!(w = v.werte())) return;
        // verfolgt is cleared only after SB_THUMBPOSITION, so the parent handling it still reads
        // the track position through SIF_TRACKPOS.
        w->verfolgt = false;
    }
    w->gedrueckt = 0;
    v.senden(SB_ENDSCROLL, 0);
    if (v.werte()) v.neuMalen();
}

// ---- Registration --------------------------------------------------------------------------

void plScrollAnmelden()
{
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    // A class already registered makes this call do nothing, including the two set-up calls below.
    if (GetClassInfoEx(0, "SCROLLBAR", &wc)) return;
    plScrollFensterLeeren();
    plScrollNcHookSetzen();
    wc = WNDCLASSEX{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS lets double clicks arrive as WM_LBUTTONDBLCLK, which scrProc treats like a button
    // down.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = scrProc;
    // One pointer-sized slot for the values pointer read by scrWerte.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = plCursorSystem(IDC_ARROW);
    wc.lpszClassName = "SCROLLBAR";
    RegisterClassEx(&wc);
}
