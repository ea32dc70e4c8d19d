// The EDIT control: state, line layout, painting and the message switch.
// Keyboard, mouse, clipboard and undo are in ctl_edit_tasten.cpp. See
// ctl_edit.h for the rules. May call: fenster.h, nachricht.h, eingabe.h,
// gdi.h, systemwerte.h, zeichen.h, klasseint.h, ctl_scroll.h; dialog.h,
// ctl_liste.h and ctl_combo.h only to offer the classes.
#include <algorithm>
#include <cstring>

#include "platform/ctl/ctl_combo.h"
#include "platform/ctl/ctl_edit_int.h"
#include "platform/ctl/ctl_liste.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/ctl_scroll.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/zeichen.h"
#include "platform/fenster/klasseint.h"

namespace {

// Length of the line break at `i` (CR LF 2, LF 1), 0 when none.
int edUmbruchBei(const std::string& t, size_t i)
{
    // A CR that is not followed by LF, including one at the very end, is no break here, so
    // wrapping and line ends treat it as ordinary text.
    if (i >= t.size()) return 0;
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') return 2;
    if (t[i] == '\n') return 1;
    return 0;
}

// Measures the current font through the callback. The line height is kept at least 1 because
// edSichtbareZeilen and edPosBei divide by it. The width table is filled for codes 0 to 255 by
// GetCharWidth32; if that call fails, every code gets the font's average width, which is also at
// least 1.
void edSchriftMessen(EdZustand& z)
{
    plSchriftMessen(z.h, z.font, [&z](HDC hdc, const TEXTMETRIC& tm) {
        z.zeilenHoehe = std::max<int>(1, tm.tmHeight);
        if (!GetCharWidth32(hdc, 0, 255, z.breiten))
            for (int& b : z.breiten) b = std::max<int>(1, tm.tmAveCharWidth);
    });
}

// Takes its string by value and returns the converted copy, byte by byte. ES_UPPERCASE is checked
// first, so it wins when both case styles are set.
std::string edFall(const EdZustand& z, std::string s)
{
    DWORD stil = edStil(z);
    if (stil & ES_UPPERCASE)
        for (char& c : s) c = static_cast<char>(plZeichenGross(static_cast<unsigned char>(c)));
    else if (stil & ES_LOWERCASE)
        for (char& c : s) c = static_cast<char>(plZeichenKlein(static_cast<unsigned char>(c)));
    return s;
}

// Soft wrapping applies only to a multi-line field that has neither ES_AUTOHSCROLL nor WS_HSCROLL.
// The same test decides whether edCaretZeigen scrolls sideways.
bool edUmbrechenAn(const EdZustand& z)
{
    DWORD stil = edStil(z);
    return edMehrzeilig(z) && !(stil & ES_AUTOHSCROLL) && !(stil & WS_HSCROLL);
}

// Read-only or disabled fields ask the parent with WM_CTLCOLORSTATIC, others with WM_CTLCOLOREDIT.
// A nonzero brush from the parent is used as is, together with the colours it set in the DC. A
// zero brush, or no parent, gives the system colours.
HBRUSH edFarben(EdZustand& z, HDC hdc)
{
    HWND eltern = GetParent(z.h);
    bool grau = (edStil(z) & ES_READONLY) || !IsWindowEnabled(z.h);
    UINT msg = grau ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HBRUSH br = 0;
    if (eltern) br = static_cast<HBRUSH>(SendMessage(eltern, msg, static_cast<WPARAM>(hdc), static_cast<LPARAM>(z.h)));
    if (!br) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(grau ? COLOR_BTNFACE : COLOR_WINDOW));
        br = GetSysColorBrush(grau ? COLOR_BTNFACE : COLOR_WINDOW);
    }
    // This runs after the parent's answer, so a disabled field always draws gray text, whatever
    // colour the parent chose.
    if (!IsWindowEnabled(z.h)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    return br;
}

// Draws text[von, bis) of one line at x, with the selection highlighted.
void edZeileMalen(EdZustand& z, HDC hdc, int von, int bis, int x, int y)
{
    // The selection is drawn only when it is not empty and the field has the focus or the style
    // ES_NOHIDESEL.
    int sa = edSelAnf(z), se = edSelEnde(z);
    bool zeigeSel = sa != se && (z.fokus || (edStil(z) & ES_NOHIDESEL));
    // Masking applies only to single-line fields: each byte is drawn as the mask character.
    bool pw = (edStil(z) & ES_PASSWORD) && !edMehrzeilig(z);
    auto stueck = [&](int a, int b, bool markiert) {
        if (a >= b) return;
        // Each piece starts at the width of the text from the line start to `a`, so the three
        // pieces join without gaps.
        int px = x + edBreite(z, von, a);
        std::string s = pw ? std::string(static_cast<size_t>(b - a), z.passwort) : z.text.substr(a, b - a);
        // Tabs are shown as blanks; the width tables give them the blank's width.
        for (char& c : s)
            if (c == '\t') c = ' ';
        COLORREF altT = 0, altH = 0;
        // The DC is in TRANSPARENT mode (set by edMalen), so TextOut paints no background; a
        // marked piece fills its own rectangle first and restores the old colours afterwards.
        if (markiert) {
            altT = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            altH = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
            RECT r{px, y, px + edBreite(z, a, b), y + z.zeilenHoehe};
            FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        TextOut(hdc, px, y, s.data(), static_cast<int>(s.size()));
        if (markiert) {
            SetTextColor(hdc, altT);
            SetBkColor(hdc, altH);
        }
    };
    if (!zeigeSel || se <= von || sa >= bis) {
        stueck(von, bis, false);
        return;
    }
    int a = std::max(sa, von), b = std::min(se, bis);
    stueck(von, a, false);
    stueck(a, b, true);
    stueck(b, bis, false);
}

void edMalen(EdZustand& z)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(z.h, &ps);
    if (!hdc) return;
    RECT c;
    GetClientRect(z.h, &c);
    // Falls back to SYSTEM_FONT when no WM_SETFONT has set a font.
    HGDIOBJ altFont = SelectObject(hdc, z.font ? z.font : GetStockObject(SYSTEM_FONT));
    HBRUSH br = edFarben(z, hdc);
    // The whole client area is filled here because WM_ERASEBKGND returns 1 without erasing.
    FillRect(hdc, &c, br);
    int altModus = SetBkMode(hdc, TRANSPARENT);
    RECT f = edFormat(z);
    // Clipping to the format rectangle keeps text that is scrolled sideways, or below the last
    // full line, out of the margins.
    IntersectClipRect(hdc, f.left, f.top, f.right, f.bottom);
    int n = static_cast<int>(z.zeilen.size());
    // One extra line is drawn so that a partly visible last line still shows.
    int sichtbar = edSichtbareZeilen(z) + 1;
    for (int i = z.ersteZeile; i < n && i < z.ersteZeile + sichtbar; ++i) {
        POINT p = edPunktVon(z, z.zeilen[static_cast<size_t>(i)]);
        edZeileMalen(z, hdc, z.zeilen[static_cast<size_t>(i)], edZeilenEnde(z, i), p.x, p.y);
    }
    SetBkMode(hdc, altModus);
    SelectObject(hdc, altFont);
    EndPaint(z.h, &ps);
}

int edAusrichtungVersatz(const EdZustand& z, int zeile)
{
    DWORD stil = edStil(z);
    if (!(stil & (ES_CENTER | ES_RIGHT))) return 0;
    RECT f = edFormat(z);
    int frei = (f.right - f.left) - edBreite(z, z.zeilen[static_cast<size_t>(zeile)], edZeilenEnde(z, zeile));
    if (frei <= 0) return 0;
    return (stil & ES_CENTER) ? frei / 2 : frei;
}

// Scrolls by a relative amount. The first line is clamped to 0..n-1, so even the last line can sit
// at the top. The pixel offset is clamped only at 0. When nothing moves, it returns before any
// scroll-bar update or repaint.
void edScrollen(EdZustand& z, int zeilen, int pixel)
{
    int n = static_cast<int>(z.zeilen.size());
    int neu = std::clamp(z.ersteZeile + zeilen, 0, std::max(0, n - 1));
    int x = std::max(0, z.xVersatz + pixel);
    if (neu == z.ersteZeile && x == z.xVersatz) return;
    z.ersteZeile = neu;
    z.xVersatz = x;
    edScrollLeisten(z);
    edNeuMalen(z);
    edCaretSetzen(z);
}

void edScrollNachricht(EdZustand& z, UINT msg, WPARAM wp)
{
    int code = LOWORD(wp);
    if (msg == WM_VSCROLL) {
        // A page is the number of visible lines, at least 1. SB_TOP and SB_BOTTOM move by the line
        // count and rely on the clamp in edScrollen.
        int seite = std::max(1, edSichtbareZeilen(z));
        int n = static_cast<int>(z.zeilen.size());
        switch (code) {
        case SB_LINEUP: edScrollen(z, -1, 0); break;
        case SB_LINEDOWN: edScrollen(z, 1, 0); break;
        case SB_PAGEUP: edScrollen(z, -seite, 0); break;
        case SB_PAGEDOWN: edScrollen(z, seite, 0); break;
        case SB_TOP: edScrollen(z, -n, 0); break;
        case SB_BOTTOM: edScrollen(z, n, 0); break;
        // The tracked thumb position is absolute, so it is turned into a distance from the current
        // first line.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(z.h, SB_VERT, &si);
            edScrollen(z, si.nTrackPos - z.ersteZeile, 0);
            break;
        }
        // Codes without a case return without sending EN_VSCROLL.
        default: return;
        }
        edMelden(z, EN_VSCROLL);
        return;
    }
    // One horizontal step is the width of 'x' (at least 1), and a page is the format width. Codes
    // without a case, SB_RIGHT among them, return without sending EN_HSCROLL.
    int schritt = std::max(1, z.breiten[static_cast<unsigned char>('x')]);
    RECT f = edFormat(z);
    int seite = std::max(schritt, f.right - f.left);
    switch (code) {
    case SB_LINELEFT: edScrollen(z, 0, -schritt); break;
    case SB_LINERIGHT: edScrollen(z, 0, schritt); break;
    case SB_PAGELEFT: edScrollen(z, 0, -seite); break;
    case SB_PAGERIGHT: edScrollen(z, 0, seite); break;
    case SB_LEFT: edScrollen(z, 0, -z.xVersatz); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(z.h, SB_HORZ, &si);
        edScrollen(z, 0, si.nTrackPos - z.xVersatz);
        break;
    }
    default: return;
    }
    edMelden(z, EN_HSCROLL);
}

// Replaces the whole text and resets the selection, scrolling, the modified flag and undo. It
// notifies EN_UPDATE and then EN_CHANGE.
void edTextSetzen(EdZustand& z, const char* t)
{
    z.text = edFall(z, t ? t : "");
    z.anker = z.caret = 0;
    z.ersteZeile = 0;
    z.xVersatz = 0;
    z.geaendert = false;
    z.kannUndo = false;
    z.tippen = false;
    edUmbrechen(z);
    edScrollLeisten(z);
    // The handle is saved because the receiver of EN_UPDATE may destroy the field, which deletes
    // `z` in edProc. When edVon(h) no longer returns `z`, nothing of `z` may be touched.
    HWND h = z.h;
    edMelden(z, EN_UPDATE);
    if (edVon(h) != &z) return;
    edNeuMalen(z);
    edCaretSetzen(z);
    edMelden(z, EN_CHANGE);
}

// Characters of line `zeile` not selected, for EM_LINELENGTH(-1).
int edUnmarkiertInZeilen(const EdZustand& z)
{
    // Adds the characters before the selection on its first line to those after it on its last
    // line. Example: lines start at 0 and 10, the text is 20 long and the selection is 4..13; the
    // result is (4 - 0) + (20 - 13) = 11.
    int sa = edSelAnf(z), se = edSelEnde(z);
    int za = edZeileVon(z, sa), ze = edZeileVon(z, se);
    return (sa - z.zeilen[static_cast<size_t>(za)]) + (edZeilenEnde(z, ze) - se);
}

// Single-line fields ask for characters, arrows and EM_SETSEL only. Multi-line fields also ask for
// all keys, except these: Return only under ES_WANTRETURN, and Tab and Esc never, so the dialog
// keeps them. `lp` may be null.
LRESULT edGetDlgCode(const EdZustand& z, LPARAM lp)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!edMehrzeilig(z)) return code;
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    if (m && m->message == WM_KEYDOWN) {
        if (m->wParam == VK_RETURN) return (edStil(z) & ES_WANTRETURN) ? code | DLGC_WANTMESSAGE : code;
        if (m->wParam == VK_TAB || m->wParam == VK_ESCAPE) return code;
    }
    return code | DLGC_WANTALLKEYS;
}

LRESULT edNachricht(EdZustand& z, UINT msg, WPARAM wp, LPARAM lp);

// The state is allocated at WM_NCCREATE and kept in the window's extra bytes at offset 0. It is
// freed at WM_NCDESTROY. Messages that arrive while no state is stored go to DefWindowProc.
LRESULT CALLBACK edProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* z = new EdZustand();
        z->h = h;
        SetWindowLongPtr(h, 0, reinterpret_cast<LONG_PTR>(z));
        return DefWindowProc(h, msg, wp, lp);
    }
    EdZustand* z = edVon(h);
    if (!z) return DefWindowProc(h, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // The slot is cleared before the delete, so edVon returns null for any later message.
        SetWindowLongPtr(h, 0, 0);
        delete z;
        return DefWindowProc(h, msg, wp, lp);
    }
    return edNachricht(*z, msg, wp, lp);
}

LRESULT edNachricht(EdZustand& z, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = z.h;
    switch (msg) {
    case WM_CREATE: {
        const CREATESTRUCT* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
        // Multi-line fields start with PL_EDIT_GRENZE_STANDARD as their text limit.
        if (edMehrzeilig(z)) z.grenze = PL_EDIT_GRENZE_STANDARD;
        edSchriftMessen(z);
        // The window name becomes the first text, case-converted. No EN_ notification is sent
        // here, unlike through edTextSetzen.
        z.text = edFall(z, cs && cs->lpszName ? cs->lpszName : "");
        edUmbrechen(z);
        edScrollLeisten(z);
        return 0;
    }
    case WM_SIZE:
        edUmbrechen(z);
        // A rewrap can shorten the line list. The list always has at least one entry, so the clamp
        // never goes below 0.
        z.ersteZeile = std::min(z.ersteZeile, static_cast<int>(z.zeilen.size()) - 1);
        edScrollLeisten(z);
        edNeuMalen(z);
        return 0;
    case WM_SETFONT:
        z.font = static_cast<HFONT>(wp);
        edSchriftMessen(z);
        edUmbrechen(z);
        edScrollLeisten(z);
        if (z.fokus) {
            // The caret's height follows the line height, so it is rebuilt when the font changes
            // while the field has the focus.
            CreateCaret(h, 0, 1, z.zeilenHoehe);
            edCaretSetzen(z);
            ShowCaret(h);
        }
        // The low word of `lp` is the redraw flag.
        if (LOWORD(lp)) edNeuMalen(z);
        return 0;
    case WM_GETFONT: return static_cast<LRESULT>(z.font);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: edMalen(z); return 0;
    case WM_ENABLE: edNeuMalen(z); return 0;
    case WM_SETTEXT: edTextSetzen(z, reinterpret_cast<const char*>(lp)); return TRUE;
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lp);
        // `wp` is the buffer size including the terminator. Example: wp 5 and the text "abcdefg"
        // copy "abcd" plus a 0 and return 4.
        if (!buf || wp == 0) return 0;
        size_t n = std::min(z.text.size(), static_cast<size_t>(wp - 1));
        std::memcpy(buf, z.text.data(), n);
        buf[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(z.text.size());
    case WM_GETDLGCODE: return edGetDlgCode(z, lp);
    case WM_SETFOCUS:
        z.fokus = true;
        // The caret is 1 pixel wide and one line high. It exists only while the field has the
        // focus and is destroyed again at WM_KILLFOCUS.
        CreateCaret(h, 0, 1, z.zeilenHoehe);
        edCaretSetzen(z);
        ShowCaret(h);
        edNeuMalen(z);
        edMelden(z, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        z.fokus = false;
        // Losing the focus also ends any drag selection.
        z.ziehen = false;
        DestroyCaret();
        edNeuMalen(z);
        edMelden(z, EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN: edTaste(z, wp); return 0;
    case WM_CHAR: edZeichen(z, static_cast<unsigned char>(wp)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: edMaus(z, msg, wp, lp); return 0;
    case WM_MOUSEWHEEL:
        if (!edMehrzeilig(z)) return 0;
        // Each notch scrolls three lines, and a positive delta scrolls up. Example: a delta of 120
        // gives -3 * 120 / 120 = -3 lines. Single-line fields ignore the wheel.
        edScrollen(z, -3 * static_cast<short>(HIWORD(wp)) / WHEEL_DELTA, 0);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // Only the window's own scroll bars send lp 0; messages that carry a scroll-bar control
        // handle are ignored.
        if (lp == 0) edScrollNachricht(z, msg, wp);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // Clicks on the non-client scroll bars are handled by plScrollNcKlick; other non-client
        // clicks get the default handling.
        if (plScrollNcKlick(h, msg, wp, lp)) return 0;
        return DefWindowProc(h, msg, wp, lp);
    case WM_CUT:
        // A password field refuses WM_CUT entirely. Otherwise the selection is copied and then
        // deleted as a user edit, which read-only fields refuse.
        if (edStil(z) & ES_PASSWORD) return 0;
        edKopieren(z);
        edErsetzen(z, "", true, false, false);
        return 0;
    case WM_COPY: edKopieren(z); return 0;
    case WM_PASTE: edEinfuegen(z); return 0;
    case WM_CLEAR: edErsetzen(z, "", true, false, false); return 0;
    case WM_UNDO:
    // Returns the undo flag as it stands after edUndo has run.
    case EM_UNDO: edUndo(z); return z.kannUndo ? TRUE : FALSE;
    case EM_CANUNDO: return z.kannUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        z.kannUndo = false;
        z.tippen = false;
        return 0;
    case EM_GETSEL: {
        // The pointers receive the full positions. The packed return value caps each one at
        // 0xFFFF.
        DWORD a = static_cast<DWORD>(edSelAnf(z)), e = static_cast<DWORD>(edSelEnde(z));
        if (wp) *reinterpret_cast<DWORD*>(wp) = a;
        if (lp) *reinterpret_cast<DWORD*>(lp) = e;
        return MAKELRESULT(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(e, 0xFFFF));
    }
    case EM_SETSEL: {
        int a = static_cast<int>(wp), e = static_cast<int>(lp);
        int n = static_cast<int>(z.text.size());
        // A start of -1 collapses the selection onto the caret. Any other negative value means the
        // end of the text, and values past the end are clamped. Only single-line fields scroll the
        // caret into view here.
        if (a == -1) {
            edSelSetzen(z, z.caret, z.caret, false);
            return 0;
        }
        if (a < 0) a = n;
        if (e < 0) e = n;
        edSelSetzen(z, std::min(a, n), std::min(e, n), !edMehrzeilig(z));
        return 0;
    }
    case EM_REPLACESEL: {
        const char* t = reinterpret_cast<const char*>(lp);
        edErsetzen(z, t ? t : "", false, true, false);
        // A zero `wp` makes the replacement impossible to undo. Unlike user edits, EM_REPLACESEL
        // is subject to the limit, width and line checks (begrenzt).
        if (!wp) z.kannUndo = false;
        return 0;
    }
    case EM_LIMITTEXT:  // = EM_SETLIMITTEXT
        // Zero means the largest limit. Any other value is capped at PL_EDIT_GRENZE_MAX.
        z.grenze = wp == 0 ? PL_EDIT_GRENZE_MAX : static_cast<int>(std::min<WPARAM>(wp, PL_EDIT_GRENZE_MAX));
        return 0;
    case EM_GETLIMITTEXT: return z.grenze;
    case EM_SETREADONLY: {
        DWORD stil = edStil(z);
        SetWindowLong(h, GWL_STYLE, static_cast<LONG>(wp ? (stil | ES_READONLY) : (stil & ~static_cast<DWORD>(ES_READONLY))));
        edNeuMalen(z);
        return TRUE;
    }
    case EM_SCROLLCARET: edCaretZeigen(z); return TRUE;
    case EM_GETMODIFY: return z.geaendert ? TRUE : FALSE;
    case EM_SETMODIFY: z.geaendert = wp != 0; return 0;
    case EM_GETLINECOUNT: return edMehrzeilig(z) ? static_cast<LRESULT>(z.zeilen.size()) : 1;
    case EM_LINEINDEX: {
        if (!edMehrzeilig(z)) return 0;
        // A negative `wp` means the caret's line. A line past the last one gives -1.
        int zeile = static_cast<int>(wp) < 0 ? edZeileVon(z, z.caret) : static_cast<int>(wp);
        if (zeile >= static_cast<int>(z.zeilen.size())) return -1;
        return z.zeilen[static_cast<size_t>(zeile)];
    }
    case EM_LINELENGTH: {
        // Single-line fields return the whole length, whatever `wp` is. Multi-line lengths exclude
        // the line break, because edZeilenEnde stops before it.
        if (!edMehrzeilig(z)) return static_cast<LRESULT>(z.text.size());
        int pos = static_cast<int>(wp);
        if (pos < 0) return edUnmarkiertInZeilen(z);
        if (pos > static_cast<int>(z.text.size())) return 0;
        int zeile = edZeileVon(z, pos);
        return edZeilenEnde(z, zeile) - z.zeilen[static_cast<size_t>(zeile)];
    }
    case EM_LINEFROMCHAR: {
        if (!edMehrzeilig(z)) return 0;
        int pos = static_cast<int>(wp) < 0 ? edSelAnf(z) : std::min(static_cast<int>(wp), static_cast<int>(z.text.size()));
        return edZeileVon(z, pos);
    }
    case EM_GETLINE: {
        char* buf = reinterpret_cast<char*>(lp);
        if (!buf) return 0;
        WORD max;
        // On input, the first WORD of the buffer holds its capacity; memcpy reads it without
        // assuming alignment. The copy has no terminator. Single-line fields ignore `wp` and copy
        // the whole text.
        std::memcpy(&max, buf, sizeof max);
        int von = 0, bis = static_cast<int>(z.text.size());
        if (edMehrzeilig(z)) {
            int zeile = static_cast<int>(wp);
            if (zeile < 0 || zeile >= static_cast<int>(z.zeilen.size())) return 0;
            von = z.zeilen[static_cast<size_t>(zeile)];
            bis = edZeilenEnde(z, zeile);
        }
        int n = std::min(bis - von, static_cast<int>(max));
        if (n > 0) std::memcpy(buf, z.text.data() + von, static_cast<size_t>(n));
        return n;
    }
    case EM_GETFIRSTVISIBLELINE: {
        if (edMehrzeilig(z)) return z.ersteZeile;
        // Single-line fields report the first character that is not fully scrolled off. Example:
        // characters 8 wide and an offset of 20 skip two characters (16 + 8 > 20), so the result
        // is 2.
        int x = 0, i = 0, n = static_cast<int>(z.text.size());
        while (i < n && x + z.breiten[static_cast<unsigned char>(z.text[static_cast<size_t>(i)])] <= z.xVersatz)
            x += z.breiten[static_cast<unsigned char>(z.text[static_cast<size_t>(i++)])];
        return i;
    }
    case EM_LINESCROLL:
        if (!edMehrzeilig(z)) return FALSE;
        // `wp` counts characters, each the width of 'x', and `lp` counts lines.
        edScrollen(z, static_cast<int>(lp), static_cast<int>(wp) * std::max(1, z.breiten[static_cast<unsigned char>('x')]));
        return TRUE;
    case EM_SCROLL: {
        if (!edMehrzeilig(z)) return FALSE;
        int vorher = z.ersteZeile;
        edScrollNachricht(z, WM_VSCROLL, wp);
        // The low word holds the lines moved, which may be negative, cast to WORD; the high word
        // holds TRUE.
        return MAKELRESULT(static_cast<WORD>(z.ersteZeile - vorher), TRUE);
    }
    case EM_SETPASSWORDCHAR: {
        if (edMehrzeilig(z)) return 0;
        DWORD stil = edStil(z);
        // Clearing with 0 removes ES_PASSWORD but keeps the last mask character for a later style
        // change.
        if (wp) z.passwort = static_cast<char>(wp);
        SetWindowLong(h, GWL_STYLE, static_cast<LONG>(wp ? (stil | ES_PASSWORD) : (stil & ~static_cast<DWORD>(ES_PASSWORD))));
        edNeuMalen(z);
        return 0;
    }
    case EM_GETPASSWORDCHAR: return (edStil(z) & ES_PASSWORD) ? static_cast<unsigned char>(z.passwort) : 0;
    case EM_SETMARGINS:
        // EC_USEFONTINFO is taken as a margin of 1 pixel.
        if (wp & EC_LEFTMARGIN) z.randLinks = LOWORD(lp) == EC_USEFONTINFO ? 1 : LOWORD(lp);
        if (wp & EC_RIGHTMARGIN) z.randRechts = HIWORD(lp) == EC_USEFONTINFO ? 1 : HIWORD(lp);
        edUmbrechen(z);
        edNeuMalen(z);
        return 0;
    case EM_GETMARGINS: return MAKELRESULT(z.randLinks, z.randRechts);
    case EM_GETRECT:
        if (lp) *reinterpret_cast<RECT*>(lp) = edFormat(z);
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP: {
        const RECT* r = reinterpret_cast<const RECT*>(lp);
        // A null rectangle returns to the default layout: the client area minus the margins,
        // centred for single-line fields.
        z.eigenesFormat = r != nullptr;
        if (r) z.format = *r;
        edUmbrechen(z);
        edScrollLeisten(z);
        // EM_SETRECTNP rewraps and moves the caret, but does not repaint.
        if (msg == EM_SETRECT) edNeuMalen(z);
        edCaretSetzen(z);
        return 0;
    }
    case EM_POSFROMCHAR: {
        int pos = static_cast<int>(wp);
        if (pos < 0 || pos > static_cast<int>(z.text.size())) return -1;
        POINT p = edPunktVon(z, pos);
        // The coordinates are packed as WORDs, so positions left of or above the view wrap around.
        return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    case EM_CHARFROMPOS: {
        int pos = edPosBei(z, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        // `lp` carries signed x and y; the result packs the position (low word) and its line (high
        // word).
        return MAKELRESULT(static_cast<WORD>(pos), static_cast<WORD>(edZeileVon(z, pos)));
    }
    // Tab stops are accepted without effect; tabs are always drawn one blank wide.
    case EM_SETTABSTOPS: return TRUE;
    case EM_FMTLINES: return wp ? TRUE : FALSE;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

}  // namespace

// ---- State ------------------------------------------------------------------------------------

EdZustand* edVon(HWND h)
{
    // Returns null before WM_NCCREATE and after WM_NCDESTROY; the callers' destruction checks rely
    // on this.
    return reinterpret_cast<EdZustand*>(GetWindowLongPtr(h, 0));
}

DWORD edStil(const EdZustand& z)
{
    // The style is read on each call, so a SetWindowLong change takes effect at once.
    return static_cast<DWORD>(GetWindowLong(z.h, GWL_STYLE));
}

bool edMehrzeilig(const EdZustand& z)
{
    return (edStil(z) & ES_MULTILINE) != 0;
}

// `anker` is the fixed end and `caret` the moving end, in either order; the selection runs from
// the smaller to the larger.
int edSelAnf(const EdZustand& z)
{
    return std::min(z.anker, z.caret);
}

int edSelEnde(const EdZustand& z)
{
    return std::max(z.anker, z.caret);
}

// Sends WM_COMMAND with the control id and the code. SendMessage runs the receiver before
// returning, and the receiver can destroy the field; this is why callers check edVon afterwards.
void edMelden(EdZustand& z, int code)
{
    HWND eltern = GetParent(z.h);
    if (!eltern) return;
    SendMessage(eltern, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(z.h), code), static_cast<LPARAM>(z.h));
}

// ---- Layout -------------------------------------------------------------------------------------

RECT edFormat(const EdZustand& z)
{
    if (z.eigenesFormat) return z.format;
    RECT c;
    GetClientRect(z.h, &c);
    RECT f{c.left + z.randLinks, c.top, c.right - z.randRechts, c.bottom};
    if (!edMehrzeilig(z)) {
        int oben = std::max(0, (c.bottom - z.zeilenHoehe) / 2);
        f.top = oben;
        f.bottom = std::min<LONG>(c.bottom, oben + z.zeilenHoehe);
        // A client area too low for even an empty band, such as one of height 0, takes the full
        // client height.
        if (f.bottom <= f.top) f.bottom = c.bottom;
    }
    // Margins wider than the client give an empty rectangle, never a negative width.
    if (f.right < f.left) f.right = f.left;
    return f;
}

// Sums the per-byte widths, with a tab counted as a blank. Masked fields use the mask character's
// width times the count. An empty or reversed range gives 0.
int edBreite(const EdZustand& z, int von, int bis)
{
    bool pw = (edStil(z) & ES_PASSWORD) && !edMehrzeilig(z);
    if (pw) return std::max(0, bis - von) * z.breiten[static_cast<unsigned char>(z.passwort)];
    int b = 0;
    for (int i = von; i < bis; ++i) {
        unsigned char c = static_cast<unsigned char>(z.text[static_cast<size_t>(i)]);
        b += z.breiten[c == '\t' ? ' ' : c];
    }
    return b;
}

// `zeilen` holds the start offset of every line: 0 first, and only that for single-line fields. A
// hard break ends a line, and the next line starts after its CR LF or LF. A text that ends with a
// break gets an empty last line that starts at the text's size.
void edUmbrechen(EdZustand& z)
{
    z.zeilen.assign(1, 0);
    if (!edMehrzeilig(z)) return;
    bool umbrechen = edUmbrechenAn(z);
    RECT f = edFormat(z);
    int breite = std::max<int>(1, f.right - f.left);
    const std::string& t = z.text;
    size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        size_t anf = i;
        int x = 0;
        size_t letzteLuecke = std::string::npos;
        for (;;) {
            // Reaching the end without a break leaves the current line's start, pushed earlier, as
            // the last entry.
            if (i >= n) return;
            int ub = edUmbruchBei(t, i);
            if (ub) {
                i += static_cast<size_t>(ub);
                break;
            }
            int cb = z.breiten[static_cast<unsigned char>(t[i] == '\t' ? ' ' : t[i])];
            // A line always keeps at least one character (i > anf), so a very narrow field still
            // makes progress. Example: width 50, characters 10 wide, text "ab cdefg": 'e' would
            // reach 60, and the last blank is at 2, so the lines start at 0 and 3.
            if (umbrechen && i > anf && x + cb > breite) {
                if (t[i] == ' ') {
                    // Blanks at the wrap stay on the line they end.
                    while (i < n && t[i] == ' ') ++i;
                } else if (letzteLuecke != std::string::npos) {
                    // Without a blank on the line, the word is split before the character that
                    // overflowed.
                    i = letzteLuecke + 1;
                }
                break;
            }
            if (t[i] == ' ') letzteLuecke = i;
            x += cb;
            ++i;
        }
        z.zeilen.push_back(static_cast<int>(i));
    }
}

int edZeileVon(const EdZustand& z, int pos)
{
    auto it = std::upper_bound(z.zeilen.begin(), z.zeilen.end(), pos);
    return std::max(0, static_cast<int>(it - z.zeilen.begin()) - 1);
}

// Returns the end of the line without its CR LF or LF. A soft-wrapped line ends at the next start,
// including the blanks kept at the wrap. The last line ends at the text's end.
int edZeilenEnde(const EdZustand& z, int zeile)
{
    size_t n = z.zeilen.size();
    if (zeile + 1 >= static_cast<int>(n)) return static_cast<int>(z.text.size());
    int naechste = z.zeilen[static_cast<size_t>(zeile) + 1];
    const std::string& t = z.text;
    if (naechste >= 2 && t[static_cast<size_t>(naechste) - 2] == '\r' && t[static_cast<size_t>(naechste) - 1] == '\n')
        return naechste - 2;
    if (naechste >= 1 && t[static_cast<size_t>(naechste) - 1] == '\n') return naechste - 1;
    return naechste;
}

int edSichtbareZeilen(const EdZustand& z)
{
    if (!edMehrzeilig(z)) return 1;
    RECT f = edFormat(z);
    // At least 1, so page scrolling always moves and the caret fits.
    return std::max(1, static_cast<int>((f.bottom - f.top) / z.zeilenHoehe));
}

POINT edPunktVon(const EdZustand& z, int pos)
{
    RECT f = edFormat(z);
    int zeile = edZeileVon(z, pos);
    int anf = z.zeilen[static_cast<size_t>(zeile)];
    int x = f.left - z.xVersatz + edAusrichtungVersatz(z, zeile) + edBreite(z, anf, pos);
    // For lines outside the view, `y` lies above or below the format rectangle.
    int y = f.top + (zeile - z.ersteZeile) * z.zeilenHoehe;
    return POINT{x, y};
}

int edPosBei(const EdZustand& z, int x, int y)
{
    RECT f = edFormat(z);
    int zeile = z.ersteZeile;
    if (edMehrzeilig(z)) {
        int d = y - f.top;
        // A point above the rectangle rounds up to whole lines upward. Example: d = -1 gives line
        // -1 relative to the view, where plain division would give 0. The result is then clamped
        // to existing lines. Single-line fields ignore `y`.
        zeile += d < 0 ? -((-d + z.zeilenHoehe - 1) / z.zeilenHoehe) : d / z.zeilenHoehe;
        zeile = std::clamp(zeile, 0, static_cast<int>(z.zeilen.size()) - 1);
    }
    int anf = z.zeilen[static_cast<size_t>(zeile)], ende = edZeilenEnde(z, zeile);
    int px = f.left - z.xVersatz + edAusrichtungVersatz(z, zeile);
    for (int i = anf; i < ende; ++i) {
        int cb = edBreite(z, i, i + 1);
        // A point left of a character's midpoint gives the position before it. Example: a
        // character at 10 that is 8 wide gives 10 for x 13, but 11 for x 14.
        if (x < px + cb / 2) return i;
        px += cb;
    }
    return ende;
}

// ---- Changes ---------------------------------------------------------------------------------------

namespace {

// A multi-line field without vertical scrolling takes only as much of `s`
// (replacing sa..se) as leaves every line visible: the longest prefix, by
// halving.
size_t edPasstZeilen(EdZustand& z, const std::string& s, int sa, int se)
{
    // Changes `z.text` and `zeilen` while testing and restores both before returning. The search
    // assumes that when a prefix does not fit, no longer prefix fits either.
    std::string alt = z.text;
    int sichtbar = edSichtbareZeilen(z);
    auto passt = [&](size_t k) {
        z.text = alt;
        z.text.replace(static_cast<size_t>(sa), static_cast<size_t>(se - sa), s.substr(0, k));
        edUmbrechen(z);
        return static_cast<int>(z.zeilen.size()) <= sichtbar;
    };
    size_t lo = 0, hi = s.size();
    if (!passt(hi)) {
        while (lo < hi) {
            // Rounding up keeps the loop moving when hi = lo + 1.
            size_t mitte = (lo + hi + 1) / 2;
            if (passt(mitte))
                lo = mitte;
            else
                hi = mitte - 1;
        }
        // A prefix ending in a CR is shortened by one, so the insertion does not end with a CR cut
        // off from its LF.
        if (lo > 0 && s[lo - 1] == '\r') --lo;
    } else {
        lo = s.size();
    }
    z.text = std::move(alt);
    edUmbrechen(z);
    return lo;
}

}  // namespace

// Replaces the selection with `s` and returns whether the text changed. `nutzer` makes read-only
// fields refuse. `begrenzt` applies the limit, the width check and the line check. `tippen` marks
// typing, whose runs share one undo snapshot.
bool edErsetzen(EdZustand& z, std::string s, bool nutzer, bool begrenzt, bool tippen)
{
    DWORD stil = edStil(z);
    if (nutzer && (stil & ES_READONLY)) return false;
    if (!edMehrzeilig(z)) {
        // Single-line fields keep only the text before the first CR or LF.
        size_t ub = s.find_first_of("\r\n");
        if (ub != std::string::npos) s.resize(ub);
    }
    s = edFall(z, s);
    int sa = edSelAnf(z), se = edSelEnde(z);
    bool voll = false;
    if (begrenzt) {
        // Example: limit 10, text 8 long, a selection of 2: rest 6, room 4, so an `s` of 6 is cut
        // to 4 and EN_MAXTEXT follows.
        int rest = static_cast<int>(z.text.size()) - (se - sa);
        int platz = std::max(0, z.grenze - rest);
        if (static_cast<int>(s.size()) > platz) {
            s.resize(static_cast<size_t>(platz));
            // Never split a line break.
            if (!s.empty() && s.back() == '\r') s.pop_back();
            voll = true;
        }
        // A single-line field without ES_AUTOHSCROLL takes only the characters that fit in the
        // format width. The unselected text's width is counted as already used.
        if (!edMehrzeilig(z) && !(stil & ES_AUTOHSCROLL)) {
            RECT f = edFormat(z);
            int frei = (f.right - f.left) - (edBreite(z, 0, static_cast<int>(z.text.size())) - edBreite(z, sa, se));
            int b = 0;
            size_t k = 0;
            while (k < s.size() && b + z.breiten[static_cast<unsigned char>(s[k])] <= frei)
                b += z.breiten[static_cast<unsigned char>(s[k++])];
            if (k < s.size()) {
                s.resize(k);
                voll = true;
            }
        }
        // A multi-line field with neither ES_AUTOVSCROLL nor WS_VSCROLL takes only as much as
        // leaves every line visible.
        if (edMehrzeilig(z) && !(stil & (ES_AUTOVSCROLL | WS_VSCROLL)) && !s.empty()) {
            size_t k = edPasstZeilen(z, s, sa, se);
            if (k < s.size()) {
                s.resize(k);
                voll = true;
            }
        }
    }
    HWND h = z.h;
    if (voll) {
        edMelden(z, EN_MAXTEXT);
        if (edVon(h) != &z) return false;  // the receiver destroyed the field
    }
    // An empty insertion with no selection changes nothing and takes no undo snapshot. EN_MAXTEXT
    // may still have been sent.
    if (s.empty() && sa == se) return false;
    // Undo keeps the text before a run of typing at the caret.
    if (!(tippen && z.tippen && z.kannUndo)) {
        z.undoText = z.text;
        z.undoAnker = z.anker;
        z.undoCaret = z.caret;
    }
    z.kannUndo = true;
    z.tippen = tippen;
    z.text.replace(static_cast<size_t>(sa), static_cast<size_t>(se - sa), s);
    // The selection collapses to just after the inserted text.
    z.anker = z.caret = sa + static_cast<int>(s.size());
    z.geaendert = true;
    z.wunschX = -1;
    edUmbrechen(z);
    edCaretZeigen(z);
    edScrollLeisten(z);
    edMelden(z, EN_UPDATE);
    // If the EN_UPDATE receiver destroyed the field, the text did change, so the result is true,
    // but `z` is left untouched.
    if (edVon(h) != &z) return true;
    edNeuMalen(z);
    edMelden(z, EN_CHANGE);
    return true;
}

void edSelSetzen(EdZustand& z, int anker, int caret, bool zeigen)
{
    int n = static_cast<int>(z.text.size());
    // Both ends are clamped to the text. A repaint happens only when an end moved, but the caret
    // position is always updated.
    anker = std::clamp(anker, 0, n);
    caret = std::clamp(caret, 0, n);
    bool anders = anker != z.anker || caret != z.caret;
    z.anker = anker;
    z.caret = caret;
    if (zeigen) edCaretZeigen(z);
    if (anders) edNeuMalen(z);
    edCaretSetzen(z);
}

// Vertically, the first line moves only as far as needed to show the caret's line. Sideways, which
// applies only when not wrapping, it jumps a third of the width past the caret. Example: width 90,
// offset 0, caret at x 100 gives 100 - 90 + 1 + 30 = 41. Caret at x 20 with offset 50 gives max(0,
// 20 - 30) = 0.
void edCaretZeigen(EdZustand& z)
{
    RECT f = edFormat(z);
    int breite = f.right - f.left;
    bool anders = false;
    if (edMehrzeilig(z)) {
        int zeile = edZeileVon(z, z.caret);
        int sichtbar = edSichtbareZeilen(z);
        int erste = z.ersteZeile;
        if (zeile < erste) erste = zeile;
        if (zeile >= erste + sichtbar) erste = zeile - sichtbar + 1;
        if (erste != z.ersteZeile) {
            z.ersteZeile = erste;
            anders = true;
        }
    }
    if (!edUmbrechenAn(z)) {
        int zeile = edZeileVon(z, z.caret);
        int x = edAusrichtungVersatz(z, zeile) + edBreite(z, z.zeilen[static_cast<size_t>(zeile)], z.caret);
        int v = z.xVersatz;
        if (x < v) v = std::max(0, x - breite / 3);
        if (x > v + breite - 1) v = x - breite + 1 + breite / 3;
        v = std::max(0, v);
        if (v != z.xVersatz) {
            z.xVersatz = v;
            anders = true;
        }
    }
    if (anders) {
        edScrollLeisten(z);
        edNeuMalen(z);
    }
    edCaretSetzen(z);
}

void edCaretSetzen(EdZustand& z)
{
    // Only a focused field has a caret to move.
    if (!z.fokus) return;
    POINT p = edPunktVon(z, z.caret);
    SetCaretPos(p.x, p.y);
}

void edNeuMalen(EdZustand& z)
{
    // FALSE skips erasing; edMalen fills the background itself.
    InvalidateRect(z.h, nullptr, FALSE);
}

void edScrollLeisten(EdZustand& z)
{
    DWORD stil = edStil(z);
    // Single-line fields get no scroll-bar updates.
    if (!edMehrzeilig(z)) return;
    if (stil & WS_VSCROLL) {
        // The vertical range counts lines with a page of visible lines. SIF_DISABLENOSCROLL leaves
        // the bar shown but disabled when there is nothing to scroll.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                      static_cast<int>(z.zeilen.size()) - 1, static_cast<UINT>(edSichtbareZeilen(z)), z.ersteZeile, 0};
        SetScrollInfo(z.h, SB_VERT, &si, TRUE);
    }
    if (stil & WS_HSCROLL) {
        int breitest = 0;
        for (size_t i = 0; i < z.zeilen.size(); ++i)
            breitest = std::max(breitest, edBreite(z, z.zeilen[i], edZeilenEnde(z, static_cast<int>(i))));
        RECT f = edFormat(z);
        // The horizontal range is the widest line in pixels, with the format width as the page.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, breitest,
                      static_cast<UINT>(std::max<LONG>(1, f.right - f.left)), z.xVersatz, 0};
        SetScrollInfo(z.h, SB_HORZ, &si, TRUE);
    }
}

// ---- Registration ------------------------------------------------------------------------------------

namespace {

// The dialog layer registers offered classes before it builds a dialog.
// The edit module is linked wherever dialogs are (the dialog layer calls
// plEditAnmelden), so it offers the list and combo box classes too: that
// links them into every program with dialogs.
struct EdAngebot {
    // Constructed once as the static edAngebot. It hands plDialogKlasseAnbieten the two
    // registration functions instead of calling them.
    EdAngebot()
    {
        plDialogKlasseAnbieten("LISTBOX", plListeAnmelden);
        plDialogKlasseAnbieten("COMBOBOX", plComboAnmelden);
    }
} edAngebot;

}  // namespace

void plEditAnmelden()
{
    plScrollAnmelden();
    // CS_DBLCLKS makes WM_LBUTTONDBLCLK arrive for edMaus. One LONG_PTR of extra bytes holds the
    // state pointer read by edVon.
    plKlasseSichern("EDIT", edProc, CS_DBLCLKS | CS_GLOBALCLASS, sizeof(LONG_PTR), IDC_IBEAM);
}
