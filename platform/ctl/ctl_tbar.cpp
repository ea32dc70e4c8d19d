// The tool bar control of the layer. Prefix `plTbar` (file helpers `tb`).
// State per window in a table, dropped at WM_NCDESTROY; the bitmaps added
// stay the caller's (the control only draws from them).
#include "platform/ctl/ctl_tbar.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/ctl/ctl_status.h"
#include "platform/ctl/ctl_tooltip.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/stil3d.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/klasseint.h"

namespace {

// Describes one bitmap strip added by TB_ADDBITMAP. Its images take the global indices erstes to
// erstes+anzahl-1, so a button's iBitmap is looked up across all strips. For example, a first
// strip of 3 images gets 0..2 and a following strip of 5 gets 3..7.
struct TbStreifen {
    HBITMAP bitmap;
    int erstes;  // index of its first image
    int anzahl;
};

// Holds the state of one toolbar window, created in WM_CREATE and erased at WM_NCDESTROY. bilder
// counts all images added so far and is the first index the next strip receives. knopfB/knopfH are
// the size of a button cell and bildB/bildH the size of an image centred inside it. strings only
// counts TB_ADDSTRING calls. tipp is the tooltip window created for TBSTYLE_TOOLTIPS, or 0.
struct TbZustand {
    std::vector<TBBUTTON> knoepfe;
    std::vector<TbStreifen> streifen;
    int bilder = 0;
    int knopfB = 24, knopfH = 22;
    int bildB = 16, bildH = 15;
    int strings = 0;
    // -1 when no button is held; set on left button down and cleared on button up or when capture
    // is lost.
    int gedrueckt = -1;  // index of the button held down
    HWND tipp = 0;
};

// Keyed by toolbar window. tbVon returns nullptr for a window without an entry, that is, before
// WM_CREATE or after WM_NCDESTROY, and every handler checks for that.
std::map<HWND, TbZustand> tbTabelle;

TbZustand* tbVon(HWND h)
{
    auto it = tbTabelle.find(h);
    return it == tbTabelle.end() ? nullptr : &it->second;
}

// Adds up the widths of all visible entries before index: a separator adds PL_TBAR_LUECKE, a
// button knopfB, a hidden entry nothing. With the defaults, button, separator, button puts the
// third at x 24+8 = 32, spanning 32..56 and 2..24 vertically. A hidden entry gets a zero-width
// rectangle, which PtInRect never hits. index must be inside knoepfe.
RECT tbRechteck(const TbZustand& z, int index)
{
    int x = 0;
    for (int i = 0; i < index; ++i) {
        const TBBUTTON& b = z.knoepfe[static_cast<size_t>(i)];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        x += (b.fsStyle & TBSTYLE_SEP) ? PL_TBAR_LUECKE : z.knopfB;
    }
    const TBBUTTON& b = z.knoepfe[static_cast<size_t>(index)];
    int w = (b.fsState & TBSTATE_HIDDEN) ? 0 : (b.fsStyle & TBSTYLE_SEP) ? PL_TBAR_LUECKE : z.knopfB;
    return RECT{x, PL_TBAR_RAND, x + w, PL_TBAR_RAND + z.knopfH};
}

// Returns the first button with that command id, or -1. Separators are skipped, so their idCommand
// never matches.
int tbIndex(const TbZustand& z, int id)
{
    for (size_t i = 0; i < z.knoepfe.size(); ++i)
        if (!(z.knoepfe[i].fsStyle & TBSTYLE_SEP) && z.knoepfe[i].idCommand == id) return static_cast<int>(i);
    return -1;
}

// Hit test in client coordinates, returning the first matching button's index or -1; separators
// never count as hit.
int tbTreffer(const TbZustand& z, POINT p)
{
    for (size_t i = 0; i < z.knoepfe.size(); ++i) {
        RECT r = tbRechteck(z, static_cast<int>(i));
        if (!(z.knoepfe[i].fsStyle & TBSTYLE_SEP) && PtInRect(&r, p)) return static_cast<int>(i);
    }
    return -1;
}

// The tooltip tools follow the buttons: one rectangle tool per button.
void tbTippsNeu(HWND h, TbZustand& z)
{
    // Does nothing without a tooltip window. Each button's tool is deleted and then added again,
    // so a button that moved gets its new rectangle and the add is not refused as a duplicate of
    // the old tool.
    if (!z.tipp) return;
    for (size_t i = 0; i < z.knoepfe.size(); ++i) {
        const TBBUTTON& b = z.knoepfe[i];
        if (b.fsStyle & TBSTYLE_SEP) continue;
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = h;
        ti.uId = static_cast<UINT_PTR>(b.idCommand);
        SendMessage(z.tipp, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
        // TTF_SUBCLASS lets the tooltip see the toolbar's mouse messages itself.
        // LPSTR_TEXTCALLBACK makes it ask for the text with TTN_GETDISPINFO, which the WM_NOTIFY
        // case below passes to the parent.
        ti.uFlags = TTF_SUBCLASS;
        ti.rect = tbRechteck(z, static_cast<int>(i));
        ti.lpszText = LPSTR_TEXTCALLBACK;
        SendMessage(z.tipp, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

// The height is the button height plus a margin above and below: 22 + 2*2 = 26 with the defaults.
// Unless CCS_NOPARENTALIGN is set, the bar moves to the parent's top-left at full client width;
// otherwise its position and size stay as they are. Either way the tooltip rectangles are rebuilt
// and the bar is repainted.
void tbPlatzieren(HWND h, TbZustand& z)
{
    HWND p = GetParent(h);
    int hoehe = z.knopfH + 2 * PL_TBAR_RAND;
    if (p && !(GetWindowLong(h, GWL_STYLE) & CCS_NOPARENTALIGN)) {
        RECT k{};
        GetClientRect(p, &k);
        MoveWindow(h, 0, 0, k.right, hoehe, TRUE);
    } else {
        SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    tbTippsNeu(h, z);
    InvalidateRect(h, nullptr, TRUE);
}

// Finds the strip holding image bild and copies that image, centred in r. The source x is the
// image's offset within its strip times bildB; image 4 in a strip starting at 3 is read from x =
// 16. Disabled buttons use MERGEPAINT instead of SRCCOPY. An index that lies in no strip draws
// nothing. The strip bitmap is selected into a memory DC and unselected again before the DC is
// deleted.
void tbBild(HDC dc, const TbZustand& z, int bild, const RECT& r, bool frei)
{
    for (const TbStreifen& s : z.streifen) {
        if (bild < s.erstes || bild >= s.erstes + s.anzahl) continue;
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ alt = SelectObject(mem, s.bitmap);
        int x = r.left + (r.right - r.left - z.bildB) / 2, y = r.top + (r.bottom - r.top - z.bildH) / 2;
        BitBlt(dc, x, y, z.bildB, z.bildH, mem, (bild - s.erstes) * z.bildB, 0, frei ? SRCCOPY : MERGEPAINT);
        SelectObject(mem, alt);
        DeleteDC(mem);
        return;
    }
}

// Fills the whole client area with the button face colour; the background is painted here because
// WM_ERASEBKGND returns 1. Each visible non-separator button then gets a sunken edge when checked
// or pressed, followed by its image.
void tbMalen(HWND h, TbZustand& z)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT k{};
    GetClientRect(h, &k);
    plStilFlaeche(dc, &k, COLOR_BTNFACE);
    for (size_t i = 0; i < z.knoepfe.size(); ++i) {
        const TBBUTTON& b = z.knoepfe[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        RECT r = tbRechteck(z, static_cast<int>(i));
        if (b.fsStyle & TBSTYLE_SEP) continue;
        bool unten = (b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
        if (unten) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        tbBild(dc, z, b.iBitmap, r, (b.fsState & TBSTATE_ENABLED) != 0);
    }
    EndPaint(h, &ps);
}

LRESULT CALLBACK tbProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // The state is looked up once on entry, so WM_CREATE makes the entry itself and any message
    // before it sees nullptr.
    TbZustand* z = tbVon(h);
    switch (msg) {
    case WM_CREATE: {
        // operator[] creates the entry with the default sizes.
        TbZustand& neu = tbTabelle[h];
        if (GetWindowLong(h, GWL_STYLE) & TBSTYLE_TOOLTIPS) {
            plTippKlasseRegistrieren();
            // The toolbar is passed as parent, so the tooltip's notifications arrive in the
            // WM_NOTIFY case below.
            neu.tipp = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, h,
                                      0, 0, nullptr);
        }
        return 0;
    }
    case WM_NCDESTROY:
        // The tooltip window may already be gone, hence the IsWindow check before destroying it.
        if (z && z->tipp && IsWindow(z->tipp)) DestroyWindow(z->tipp);
        tbTabelle.erase(h);
        return DefWindowProc(h, msg, wp, lp);
    case WM_PAINT:
        if (z) tbMalen(h, *z);
        else ValidateRect(h, nullptr);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NOTIFY: {
        // The tooltip asks for texts: the parent answers, as for the bar.
        const NMHDR* n = reinterpret_cast<const NMHDR*>(lp);
        // Forwards wp and lp unchanged, so the parent sees hwndFrom as the tooltip and idFrom as
        // the button's command id.
        if (z && n && n->hwndFrom == z->tipp) return SendMessage(GetParent(h), WM_NOTIFY, wp, lp);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        if (!z) return 0;
        int i = tbTreffer(*z, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        // Misses and disabled buttons are ignored. Capture makes the button-up arrive even if the
        // mouse is released outside the bar.
        if (i < 0 || !(z->knoepfe[static_cast<size_t>(i)].fsState & TBSTATE_ENABLED)) return 0;
        z->gedrueckt = i;
        z->knoepfe[static_cast<size_t>(i)].fsState |= TBSTATE_PRESSED;
        SetCapture(h);
        InvalidateRect(h, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONUP: {
        // A button-up without a press on a button is ignored.
        if (!z || z->gedrueckt < 0) return 0;
        size_t i = static_cast<size_t>(z->gedrueckt);
        // gedrueckt is cleared before ReleaseCapture, so the WM_CAPTURECHANGED handler finds
        // nothing left to undo.
        z->gedrueckt = -1;
        z->knoepfe[i].fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
        if (GetCapture() == h) ReleaseCapture();
        InvalidateRect(h, nullptr, FALSE);
        RECT r = tbRechteck(*z, static_cast<int>(i));
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // A command is only sent if the mouse is released over the same button. A TBSTYLE_CHECK
        // button toggles TBSTATE_CHECKED first. The WM_COMMAND is posted with BN_CLICKED and the
        // toolbar handle.
        if (PtInRect(&r, p)) {
            int id = z->knoepfe[i].idCommand;
            if (z->knoepfe[i].fsStyle & TBSTYLE_CHECK) z->knoepfe[i].fsState ^= TBSTATE_CHECKED;
            PostMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), static_cast<LPARAM>(h));
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Capture lost during a press: the button pops up again and no command is sent.
        if (z && z->gedrueckt >= 0) {
            z->knoepfe[static_cast<size_t>(z->gedrueckt)].fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
            z->gedrueckt = -1;
            InvalidateRect(h, nullptr, FALSE);
        }
        return 0;
    // Accepted and ignored; TBBUTTON has one fixed layout.
    case TB_BUTTONSTRUCTSIZE:
        return 0;
    case TB_SETBUTTONSIZE:
        if (!z) return FALSE;
        // The width and height come from the low and high words of lp and are clamped to at least
        // 1. The bitmap width is clamped the same way, so TB_ADDBITMAP never divides by zero.
        z->knopfB = std::max(1, static_cast<int>(LOWORD(lp)));
        z->knopfH = std::max(1, static_cast<int>(HIWORD(lp)));
        return TRUE;
    case TB_SETBITMAPSIZE:
        if (!z) return FALSE;
        z->bildB = std::max(1, static_cast<int>(LOWORD(lp)));
        z->bildH = std::max(1, static_cast<int>(HIWORD(lp)));
        return TRUE;
    case TB_ADDBITMAP: {
        const auto* ab = reinterpret_cast<const TBADDBITMAP*>(lp);
        // Only hInst 0 is accepted; nID is then taken as the bitmap handle itself. It is neither
        // copied nor deleted.
        if (!z || !ab || ab->hInst != 0) return -1;
        HBITMAP b = static_cast<HBITMAP>(ab->nID);
        BITMAP bm{};
        if (!GetObject(b, sizeof bm, &bm)) return -1;
        // The image count is wp when positive, otherwise the bitmap width / bildB, at least 1: a
        // 64-pixel strip with bildB 16 holds 4. The return value is the strip's first image index,
        // 0 for the first strip and 4 for the next in that example.
        int n = static_cast<int>(wp) > 0 ? static_cast<int>(wp) : std::max(1, bm.bmWidth / z->bildB);
        z->streifen.push_back(TbStreifen{b, z->bilder, n});
        z->bilder += n;
        return z->bilder - n;
    }
    case TB_ADDSTRING:
        // No text is stored; each call just returns the next number 0, 1, 2, ...
        return z ? z->strings++ : -1;
    case TB_ADDBUTTONS: {
        const auto* b = reinterpret_cast<const TBBUTTON*>(lp);
        // wp is the number of TBBUTTONs at lp. They are copied and appended, and the total is kept
        // at or below PL_TBAR_KNOPFSUP.
        if (!z || !b || z->knoepfe.size() + wp > PL_TBAR_KNOPFSUP) return FALSE;
        z->knoepfe.insert(z->knoepfe.end(), b, b + wp);
        tbTippsNeu(h, *z);
        InvalidateRect(h, nullptr, FALSE);
        return TRUE;
    }
    case TB_DELETEBUTTON:
        // wp is a button index here, not a command id as in TB_ENABLEBUTTON.
        if (!z || wp >= z->knoepfe.size()) return FALSE;
        z->knoepfe.erase(z->knoepfe.begin() + static_cast<long>(wp));
        tbTippsNeu(h, *z);
        InvalidateRect(h, nullptr, FALSE);
        return TRUE;
    case TB_BUTTONCOUNT:
        return z ? static_cast<LRESULT>(z->knoepfe.size()) : 0;
    case TB_GETBUTTON:
        // The copy is selected by index; lp must point to a TBBUTTON.
        if (!z || wp >= z->knoepfe.size() || !lp) return FALSE;
        *reinterpret_cast<TBBUTTON*>(lp) = z->knoepfe[wp];
        return TRUE;
    case TB_COMMANDTOINDEX:
        return z ? tbIndex(*z, static_cast<int>(wp)) : -1;
    case TB_GETITEMRECT:
        if (!z || wp >= z->knoepfe.size() || !lp) return FALSE;
        *reinterpret_cast<RECT*>(lp) = tbRechteck(*z, static_cast<int>(wp));
        return TRUE;
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON: {
        // The button is found by command id. A nonzero LOWORD(lp) sets the state bit and zero
        // clears it.
        int i = z ? tbIndex(*z, static_cast<int>(wp)) : -1;
        if (i < 0) return FALSE;
        BYTE bit = msg == TB_ENABLEBUTTON ? TBSTATE_ENABLED : TBSTATE_CHECKED;
        BYTE& s = z->knoepfe[static_cast<size_t>(i)].fsState;
        s = LOWORD(lp) ? static_cast<BYTE>(s | bit) : static_cast<BYTE>(s & ~bit);
        InvalidateRect(h, nullptr, FALSE);
        return TRUE;
    }
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED: {
        int i = z ? tbIndex(*z, static_cast<int>(wp)) : -1;
        if (i < 0) return 0;
        BYTE bit = msg == TB_ISBUTTONENABLED ? TBSTATE_ENABLED : TBSTATE_CHECKED;
        return (z->knoepfe[static_cast<size_t>(i)].fsState & bit) ? TRUE : FALSE;
    }
    case TB_AUTOSIZE:
        // Lays the bar out again with tbPlatzieren.
        if (z) tbPlatzieren(h, *z);
        return 0;
    case TB_GETTOOLTIPS:
        return z ? static_cast<LRESULT>(z->tipp) : 0;
    default:
        return DefWindowProc(h, msg, wp, lp);
    }
}

}  // namespace

void plTbarKlasseRegistrieren() { plKlasseSichern(TOOLBARCLASSNAME, tbProc, 0, 0); }
