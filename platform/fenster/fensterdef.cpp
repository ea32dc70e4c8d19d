// Window manager: DefWindowProc, the default handling of messages that the
// window procedures pass on. Prefix `def` for its helpers. Calls the other
// files of the window manager only through fensterint.h and the public
// calls.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/fenster/backend.h"
#include "platform/fenster/ctl_scroll.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fensterint.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/systemwerte.h"

namespace {

// Hit test of a screen point against the non-client parts of a window.
LRESULT defTreffer(const plFenster* w, POINT pt)
{
    // GetWindowRect gives screen coordinates, so a point outside the whole window is rejected
    // before anything is made relative.
    RECT wr;
    GetWindowRect(w->h, &wr);
    if (pt.x < wr.left || pt.y < wr.top || pt.x >= wr.right || pt.y >= wr.bottom) return HTNOWHERE;
    // From here on, x and y are relative to the window's top-left corner, and b and h are its
    // width and height.
    plRaender rd = plFensterRaender(w);
    int x = pt.x - wr.left, y = pt.y - wr.top;
    int b = wr.right - wr.left, h = wr.bottom - wr.top;
    RECT c = plFensterClient(w);
    // The client area starts at the left and top insets and is c.right by c.bottom in size. For
    // example, with links 4, oben 24 and a 100x50 client, it takes x from 4 to 103 and y from 24
    // to 73.
    if (x >= rd.links && y >= rd.oben && x < rd.links + c.right && y < rd.oben + c.bottom) return HTCLIENT;
    // The frame band is tested before the caption, so the outermost rahmen pixels on every side
    // count as frame even where the caption lies.
    if (rd.rahmen && (x < rd.rahmen || y < rd.rahmen || x >= b - rd.rahmen || y >= h - rd.rahmen)) {
        // Without WS_THICKFRAME the frame cannot size the window, so every part of it is a plain
        // border.
        if (!(w->stil & WS_THICKFRAME)) return HTBORDER;
        // The corner zones reach as far along each edge as the caption is high. With ecke 20 and b
        // 300, a point on the top edge at x 290 has r set and gives HTTOPRIGHT.
        int ecke = GetSystemMetrics(SM_CYCAPTION);
        bool l = x < ecke, r = x >= b - ecke, o = y < ecke, u = y >= h - ecke;
        // Top and bottom edges are decided first, then the left edge, and the right edge is the
        // remaining case.
        if (y < rd.rahmen) return l ? HTTOPLEFT : r ? HTTOPRIGHT : HTTOP;
        if (y >= h - rd.rahmen) return l ? HTBOTTOMLEFT : r ? HTBOTTOMRIGHT : HTBOTTOM;
        if (x < rd.rahmen) return o ? HTTOPLEFT : u ? HTBOTTOMLEFT : HTLEFT;
        return o ? HTTOPRIGHT : u ? HTBOTTOMRIGHT : HTRIGHT;
    }
    // The caption strip lies directly below the top frame band.
    if (rd.beschriftung && y < rd.rahmen + rd.beschriftung) {
        // The close box takes the right end of the caption, kh plus 4 pixels wide inside the
        // frame. With beschriftung 20, rahmen 4 and b 300, kh is 15 and x from 277 on gives
        // HTCLOSE.
        int kh = rd.beschriftung - 5;
        if (x >= b - rd.rahmen - 4 - kh) return HTCLOSE;
        return HTCAPTION;
    }
    // The menu bar strip starts at the outer top inset and is rd.menue high.
    if (rd.menue && y >= rd.aussenOben && y < rd.aussenOben + rd.menue) return HTMENU;
    // cx and cy are the right and bottom edges of the client area in window coordinates; the
    // scroll bars lie beyond them.
    int cx = rd.links + c.right, cy = rd.oben + c.bottom;
    // The vertical bar sits right of the client area and level with it, the horizontal bar sits
    // below it, and the corner where both meet is the size box.
    if ((w->stil & WS_VSCROLL) && x >= cx && y < cy) return HTVSCROLL;
    if ((w->stil & WS_HSCROLL) && y >= cy && x < cx) return HTHSCROLL;
    if ((w->stil & WS_VSCROLL) && (w->stil & WS_HSCROLL) && x >= cx && y >= cy) return HTSIZE;
    // Whatever else remains in the non-client area, such as a client edge, counts as border.
    return HTBORDER;
}

// Opposite edges and opposite corners share one sizing cursor; every other hit code, including the
// caption, gets the arrow.
LPCSTR defCursorFuer(int treffer)
{
    switch (treffer) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
    }
}

// A TRUE result means the cursor was settled and stops the parents asking further up.
LRESULT defSetCursor(HWND h, WPARAM wp, LPARAM lp)
{
    plFenster* w = plFensterVon(h);
    if (!w) return FALSE;
    // The parent may decide first.
    if (w->eltern && SendMessage(w->eltern, WM_SETCURSOR, wp, lp)) return TRUE;
    // The parent's procedure may have destroyed this window, so it is looked up again by handle.
    if (!(w = plFensterVon(h))) return FALSE;
    // The hit code sits in the low word of lp; the short cast keeps negative codes such as HTERROR
    // negative.
    int treffer = static_cast<short>(LOWORD(lp));
    // In the client area only a class cursor is set; without one, FALSE leaves the current cursor
    // in place.
    if (treffer == HTCLIENT) {
        if (w->klasse && w->klasse->cursor) {
            SetCursor(w->klasse->cursor);
            return TRUE;
        }
        return FALSE;
    }
    if (treffer == HTERROR) return FALSE;
    // Non-client parts get the system cursor for the hit, yet FALSE is returned.
    SetCursor(plCursorSystem(defCursorFuer(treffer)));
    return FALSE;
}

LRESULT defText(plFenster* w, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SETTEXT: {
        const char* t = reinterpret_cast<const char*>(lp);
        // A null text pointer stores an empty title.
        w->text = t ? t : "";
        // Only top-level windows hand the title to the backend and mark their frame for
        // repainting, since only they draw a caption; children just keep the text.
        if (!w->eltern) {
            plBeFensterTitel(w->h, w->text.c_str());
            plFensterNcUngueltig(w);
        }
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lp);
        // wp is the buffer size including the terminator; a null buffer or a size of 0 writes
        // nothing.
        if (!buf || wp == 0) return 0;
        // At most wp - 1 bytes are copied, so the terminator always fits. Text "Hallo" with wp 4
        // gives "Hal", and the call returns 3.
        size_t n = std::min(w->text.size(), static_cast<size_t>(wp - 1));
        std::memcpy(buf, w->text.data(), n);
        buf[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    // The length is in bytes and excludes the terminator.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    default: return 0;
    }
}

// A typed character the program's files cannot hold: refused, said, and
// the focus back where it was.
void defZeichenFremd(HWND hwnd, char32_t z)
{
    // A field takes the focus back with all its text selected: the caret
    // goes back where it stood, or the next key would replace the text.
    char klasse[16] = "";
    // A class name longer than the 15 characters the buffer holds is cut, so only names that fit
    // can match "Edit".
    const bool feld = GetClassName(hwnd, klasse, sizeof klasse) && strcasecmp(klasse, "Edit") == 0;
    DWORD von = 0, bis = 0;
    // The selection is read before the message box, which takes the focus and would change it.
    if (feld) SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&von), reinterpret_cast<LPARAM>(&bis));
    MessageBeep(MB_ICONEXCLAMATION);
    char text[300];
    // The buffer of 300 bytes bounds the message; snprintf cuts anything longer. %04X prints at
    // least four hex digits, so code point 0x1F600 shows as 1F600.
    std::snprintf(text, sizeof text,
                  "Das Zeichen U+%04X kann hier nicht eingegeben werden: Velmo speichert Texte im Zeichensatz "
                  "Windows-1252, der es nicht enth\xE4lt. Es wurde nicht \xFC" "bernommen.",
                  static_cast<unsigned>(z));
    // The box is owned by the top-level window of the window that received the character.
    MessageBox(plFensterOben(hwnd), text, "Zeichen nicht m\xF6glich", MB_OK | MB_ICONEXCLAMATION);
    // The window may have been destroyed, hidden or disabled while the modal box ran, so the focus
    // goes back only when all three checks pass.
    if (IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        SetFocus(hwnd);
        // The saved range is restored as it was; a caret at 7 with nothing selected comes back as
        // 7..7.
        if (feld) SendMessage(hwnd, EM_SETSEL, von, bis);
    }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages for an unknown handle, or for the desktop, return 0.
    plFenster* w = plFensterVon(hwnd);
    if (!w) return 0;
    // This message number is only known at run time, so it cannot be a case label and is tested
    // before the switch.
    if (msg == plZeichenFremdNachricht()) {
        defZeichenFremd(hwnd, static_cast<char32_t>(wp));
        return 0;
    }
    switch (msg) {
    case WM_NCCREATE: return TRUE;
    // The client area is derived from the style through plFensterRaender, not from this message.
    case WM_NCCALCSIZE: return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return defText(w, msg, wp, lp);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint takes and empties the update region; without this the window would stay a
        // WM_PAINT candidate and be painted again and again.
        if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT: return plFensterNcMalen(hwnd);
    case WM_ERASEBKGND: return plFensterHintergrund(hwnd, static_cast<HDC>(wp));
    case WM_NCACTIVATE:
        // The active flag is stored for every window, but only a top-level window with a caption
        // repaints, because the caption colour depends on it.
        w->ncAktiv = wp != 0;
        if (!w->eltern && plFensterRaender(w).beschriftung) {
            plFensterNcUngueltig(w);
            if (plFensterSichtbar(w)) {
                // The frame is drawn at once, and the pending flag that plFensterNcUngueltig just
                // set is cleared so it is not drawn a second time.
                w->ncMalen = false;
                plFensterNcMalen(hwnd);
            }
        }
        return TRUE;
    case WM_ACTIVATE:
        // A minimized window does not take the focus on activation.
        if (LOWORD(wp) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        // A top-level window with WS_EX_NOACTIVATE keeps all of its windows from being activated
        // by the mouse.
        if (plFenster* oben = plFensterVon(plFensterOben(hwnd)); oben && (oben->exStil & WS_EX_NOACTIVATE))
            return MA_NOACTIVATE;
        if (w->eltern) {
            // The parent decides first, and any nonzero answer from it wins.
            LRESULT r = SendMessage(w->eltern, WM_MOUSEACTIVATE, wp, lp);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: return defSetCursor(hwnd, wp, lp);
    // GET_X_LPARAM and GET_Y_LPARAM are signed, so negative screen coordinates survive.
    case WM_NCHITTEST: return defTreffer(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_MOUSEWHEEL:
        // The wheel bubbles up the parent chain; a top-level window ends it with 0.
        if (w->eltern) return SendMessage(w->eltern, msg, wp, lp);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const WINDOWPOS* p = reinterpret_cast<const WINDOWPOS*>(lp);
        if (!p) return 0;
        // WM_SIZE is made from the show state; a minimized window reports a 0x0 client area.
        if (!(p->flags & SWP_NOSIZE)) {
            RECT c = plFensterClient(w);
            WPARAM art = w->zeigeZustand == SW_SHOWMAXIMIZED   ? SIZE_MAXIMIZED
                         : w->zeigeZustand == SW_SHOWMINIMIZED ? SIZE_MINIMIZED
                                                               : SIZE_RESTORED;
            if (art == SIZE_MINIMIZED) c = RECT{0, 0, 0, 0};
            SendMessage(hwnd, WM_SIZE, art, MAKELPARAM(c.right, c.bottom));
            // WM_SIZE may destroy the window, so it is fetched again before WM_MOVE.
            if (!(w = plFensterVon(hwnd))) return 0;
        }
        if (!(p->flags & SWP_NOMOVE)) {
            POINT o{0, 0};
            plRaender rd = plFensterRaender(w);
            // WM_MOVE carries the client origin: for a child it is in the parent's client
            // coordinates, the window origin plus insets (rect.left 10 with links 2 gives x 12);
            // for a top-level window it is in screen coordinates.
            if (w->eltern)
                o = POINT{w->rect.left + rd.links, w->rect.top + rd.oben};
            else
                o = plFensterClientBildschirm(w);
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
        }
        return 0;
    }
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGING:
    case WM_SHOWWINDOW:
        return 0;
    case WM_SETREDRAW:
        // Only the flag changes; while it is off, malSuchen treats the window and its children as
        // hidden.
        w->neuZeichnen = wp != 0;
        return 0;
    case WM_CANCELMODE:
        // The capture is released only when this window holds it.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_SYSCOMMAND:
        // A hook that returns true has consumed the command entirely.
        if (plFensterSysBefehlHook && plFensterSysBefehlHook(hwnd, wp, lp)) return 0;
        // The low four bits of a system command are masked off before the command is compared.
        switch (wp & 0xFFF0) {
        case SC_CLOSE:
            // A class with CS_NOCLOSE ignores SC_CLOSE.
            if (!w->klasse || !(w->klasse->stil & CS_NOCLOSE)) SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_HSCROLL:
        case SC_VSCROLL: plScrollNcKlick(hwnd, msg, wp, lp); return 0;
        default: return 0;
        }
    case WM_NCLBUTTONDOWN:
        // A press on a window scroll bar becomes the system command, so that a
        // window procedure may still take it over.
        if (wp == HTVSCROLL) SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL, lp);
        if (wp == HTHSCROLL) SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL, lp);
        // The close is posted rather than sent, so it runs from the queue after this mouse message
        // has returned.
        if (wp == HTCLOSE) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lp);
        if (wp == HTMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, lp);
        return 0;
    case WM_RBUTTONUP: {
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(hwnd, &p);
        // The screen coordinates are packed as 16-bit words, so a negative position keeps its sign
        // for GET_X_LPARAM.
        SendMessage(hwnd, WM_CONTEXTMENU, hwnd, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        return 0;
    }
    case WM_CONTEXTMENU:
        // Unhandled context menus bubble up to the parent.
        if (w->eltern) SendMessage(w->eltern, msg, wp, lp);
        return 0;
    case WM_SYSKEYUP:
        // The release opens the keyboard menu only when no other key was pressed since Alt or F10
        // went down; clearing the flag makes one release open it once.
        if ((wp == VK_MENU || wp == VK_F10) && plWm().menueTasteAllein) {
            plWm().menueTasteAllein = false;
            SendMessage(plFensterOben(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt plus a character other than space asks the top-level window for the keyboard menu,
        // with the character in lParam.
        if ((HIWORD(lp) & KF_ALTDOWN) && wp != VK_SPACE)
            SendMessage(plFensterOben(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wp));
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wp == HTVSCROLL) SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL, lp);
        if (wp == HTHSCROLL) SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL, lp);
        // A double click on the caption toggles between maximized and restored, but only with a
        // maximize box.
        if (wp == HTCAPTION && (w->stil & WS_MAXIMIZEBOX))
            PostMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lp);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, not the child that has the focus.
        if (wp == VK_F4 && (HIWORD(lp) & KF_ALTDOWN)) PostMessage(plFensterOben(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    // Any wp other than ICON_BIG selects the small icon.
    case WM_GETICON: return wp == ICON_BIG ? w->iconGross : w->iconKlein;
    case WM_SETICON: {
        // The previous handle is returned, and the new one is stored as given.
        HICON alt = wp == ICON_BIG ? w->iconGross : w->iconKlein;
        (wp == ICON_BIG ? w->iconGross : w->iconKlein) = static_cast<HICON>(lp);
        return alt;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HDC hdc = static_cast<HDC>(wp);
        // Edit and list box controls get the window colours; every other control gets the
        // button-face colours.
        bool fenster = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
        SetTextColor(hdc, GetSysColor(fenster ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
        SetBkColor(hdc, GetSysColor(fenster ? COLOR_WINDOW : COLOR_BTNFACE));
        // A system colour brush is returned, so the caller must not delete it.
        return static_cast<LRESULT>(GetSysColorBrush(fenster ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_QUERYENDSESSION: return TRUE;
    default: return 0;
    }
}
