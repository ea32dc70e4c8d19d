// The LISTBOX control: items, selection, keyboard, mouse and the message
// switch. Layout and painting are in ctl_liste_malen.cpp, LB_DIR and
// DlgDirList in ctl_liste_dir.cpp. See ctl_liste.h for the rules. May call:
// fenster.h, nachricht.h, eingabe.h, gdi.h, systemwerte.h, zeichen.h,
// klasseint.h, ctl_scroll.h.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/ctl/ctl_liste_int.h"
#include "platform/fenster/ctl_scroll.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/zeichen.h"
#include "platform/fenster/klasseint.h"

// The combo box's handling of its dropped list (ctl_combo.cpp): true when
// it took the message.
bool cbListeNachricht(LbZustand& z, UINT msg, WPARAM wp, LPARAM lp, LRESULT* ergebnis);

namespace {

// Case-insensitive ordering used for LBS_SORT and exact search: bytes are compared after
// plZeichenGross, and when one string is a prefix of the other the shorter sorts first, so "ab"
// against "ABC" gives -1 and "Ab" against "aB" gives 0.
int lbVergleichText(const std::string& a, const std::string& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = plZeichenGross(static_cast<unsigned char>(a[i]));
        unsigned char y = plZeichenGross(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Prefix test for LB_FINDSTRING, LB_SELECTSTRING and type-ahead, with the same case folding as
// lbVergleichText; an empty prefix matches every item.
bool lbBeginntMit(const std::string& t, const char* p)
{
    size_t n = std::strlen(p);
    if (t.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (plZeichenGross(static_cast<unsigned char>(t[i])) != plZeichenGross(static_cast<unsigned char>(p[i])))
            return false;
    return true;
}

// Asks the owner to order stored item i against a value that has no index yet, hence itemID2 of
// -1. Without a parent window it returns 0, which the binary search in lbEinfuegen treats like
// "not less", so the new item goes after; only the sign of the owner's answer matters there.
int lbVergleichDaten(LbZustand& z, int i, ULONG_PTR daten)
{
    HWND ziel = lbZiel(z);
    if (!ziel) return 0;
    COMPAREITEMSTRUCT ci{};
    ci.CtlType = lbArt(z);
    ci.CtlID = lbId(z);
    ci.hwndItem = lbItemFenster(z);
    ci.itemID1 = static_cast<UINT>(i);
    ci.itemData1 = z.e[static_cast<size_t>(i)].daten;
    ci.itemID2 = static_cast<UINT>(-1);
    ci.itemData2 = daten;
    return static_cast<int>(SendMessage(ziel, WM_COMPAREITEM, ci.CtlID, reinterpret_cast<LPARAM>(&ci)));
}

// Sends WM_DELETEITEM for item i before it is removed: owner-drawn boxes report every item, text
// boxes only items with non-zero item data. Inside a combo box the report goes to the combo box's
// parent with its ID.
void lbLoeschMelden(LbZustand& z, int i)
{
    const LbEintrag& e = z.e[static_cast<size_t>(i)];
    if (!lbEigenMalen(z) && e.daten == 0) return;
    HWND ziel = lbZiel(z);
    if (!ziel) return;
    DELETEITEMSTRUCT di{lbArt(z), lbId(z), static_cast<UINT>(i), lbItemFenster(z), e.daten};
    SendMessage(ziel, WM_DELETEITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

// Inserts at `index`, or with `sortiert` at the place found by binary search; an out-of-range
// index such as -1 appends. Returns the final index, LB_ERRSPACE when full, or LB_ERR when the
// owner destroyed the box during the insert.
LRESULT lbEinfuegen(LbZustand& z, int index, LPARAM lp, bool sortiert)
{
    int n = lbAnzahl(z);
    if (n >= PL_LISTE_EINTRAEGESUP) return LB_ERRSPACE;
    if (index < 0 || index > n) index = n;
    LbEintrag neu;
    if (lbMitText(z)) {
        const char* t = reinterpret_cast<const char*>(lp);
        // A null text pointer is stored as an empty string.
        neu.text = t ? t : "";
    } else {
        neu.daten = static_cast<ULONG_PTR>(lp);
    }
    HWND h = z.h;
    if (sortiert) {
        // Upper-bound search: equal items move lo past them, so a duplicate lands after its
        // equals. Example: "a","b","b","c" plus "b": mitte 2 gives 0, lo=3; mitte 3 gives 1, hi=3;
        // index 3.
        int lo = 0, hi = n;
        while (lo < hi) {
            int mitte = (lo + hi) / 2;
            int v = lbMitText(z) ? lbVergleichText(z.e[static_cast<size_t>(mitte)].text, neu.text)
                                 : lbVergleichDaten(z, mitte, neu.daten);
            // WM_COMPAREITEM runs owner code that may destroy the window; when the slot no longer
            // points at z, z is gone and must not be touched.
            if (lbVon(h) != &z) return LB_ERR;
            if (v <= 0)
                lo = mitte + 1;
            else
                hi = mitte;
        }
        index = lo;
    }
    z.e.insert(z.e.begin() + index, std::move(neu));
    // Stored indices at or after the insert point shift by one so they keep naming the same items;
    // a caret of -1 is not shifted but becomes 0, so a non-empty box has a caret after any insert.
    if (z.wahl >= index) ++z.wahl;
    if (z.caret >= index && z.caret >= 0) ++z.caret;
    if (z.caret < 0) z.caret = 0;
    if (z.anker >= index) ++z.anker;
    // Variable-height owner draw measures each new item at its final index; the owner may again
    // destroy the box.
    if (lbEigenMalen(z) && (lbStil(z) & LBS_OWNERDRAWVARIABLE)) {
        lbMessen(z, index);
        if (lbVon(h) != &z) return LB_ERR;
    }
    lbScrollLeisten(z);
    lbNeuMalen(z);
    return index;
}

// Returns the new count, or LB_ERR for a bad index or when the owner's WM_DELETEITEM handler
// destroyed the box or shrank the list below i.
LRESULT lbEntfernen(LbZustand& z, int i)
{
    if (i < 0 || i >= lbAnzahl(z)) return LB_ERR;
    HWND h = z.h;
    lbLoeschMelden(z, i);
    if (lbVon(h) != &z || i >= lbAnzahl(z)) return LB_ERR;
    z.e.erase(z.e.begin() + i);
    int n = lbAnzahl(z);
    if (z.wahl == i)
        z.wahl = -1;
    else if (z.wahl > i)
        --z.wahl;
    // A caret after i shifts down; a caret left past the end moves to the new last item. Example:
    // 3 items, caret 2, remove 2: n=2, caret 1. Removing the only item leaves caret -1.
    if (z.caret > i || z.caret >= n) --z.caret;
    if (n > 0 && z.caret < 0) z.caret = 0;
    if (z.anker == i)
        z.anker = -1;
    else if (z.anker > i)
        --z.anker;
    // oben is clamped to 0..n-1 (0 when empty) and applied again so the view settles after the
    // scroll bars change.
    z.oben = std::clamp(z.oben, 0, std::max(0, n - 1));
    lbScrollLeisten(z);
    lbObenSetzen(z, z.oben);
    lbNeuMalen(z);
    return n;
}

// Reports every item first, re-reading the count each pass, then drops them all and resets
// selection, caret, anchor and top to "none"; if the owner destroys the box during a report the
// rest is skipped.
void lbLeeren(LbZustand& z)
{
    HWND h = z.h;
    for (int i = 0; i < lbAnzahl(z); ++i) {
        lbLoeschMelden(z, i);
        if (lbVon(h) != &z) return;
    }
    z.e.clear();
    z.wahl = -1;
    z.caret = -1;
    z.anker = -1;
    z.oben = 0;
    lbScrollLeisten(z);
    lbNeuMalen(z);
}

// Multiple selection: sets item i; redraws it when it changed.
bool lbMarkSetzen(LbZustand& z, int i, bool an)
{
    // i must be a valid index. Returns true only on a change, so callers can OR several calls into
    // one LBN_SELCHANGE.
    LbEintrag& e = z.e[static_cast<size_t>(i)];
    if (e.sel == an) return false;
    e.sel = an;
    lbItemMalen(z, i, ODA_SELECT);
    return true;
}

// Extended selection: exactly anker..bis selected (plus what was selected
// before when `dazu`).
bool lbBereich(LbZustand& z, int anker, int bis, bool dazu)
{
    // The ends may come in any order: (5,2) marks 2..5. Every item is visited; with `dazu` items
    // outside keep their mark, otherwise they are cleared.
    int a = std::min(anker, bis), b = std::max(anker, bis);
    bool anders = false;
    for (int i = 0; i < lbAnzahl(z); ++i) {
        bool drin = i >= a && i <= b;
        if (drin)
            anders |= lbMarkSetzen(z, i, true);
        else if (!dazu)
            anders |= lbMarkSetzen(z, i, false);
    }
    return anders;
}

// Checks each item once, starting after `start` and wrapping: n=5, start=3 visits 4,0,1,2,3; start
// -1 or out of range begins at 0. Without strings the pointer value itself is compared with the
// item data, whatever `genau` says.
int lbSuchen(const LbZustand& z, int start, const char* text, bool genau)
{
    int n = lbAnzahl(z);
    if (n == 0) return LB_ERR;
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const LbEintrag& e = z.e[static_cast<size_t>(i)];
        if (!lbMitText(z)) {
            if (e.daten == reinterpret_cast<ULONG_PTR>(text)) return i;
            continue;
        }
        // With strings a null search text fails at once.
        if (!text) return LB_ERR;
        if (genau ? lbVergleichText(e.text, text) == 0 : lbBeginntMit(e.text, text)) return i;
    }
    return LB_ERR;
}

// The user moved to item `ziel` (keys, type-ahead): selection by mode.
void lbGehen(LbZustand& z, int ziel, bool shift, bool strg)
{
    int n = lbAnzahl(z);
    if (n == 0) return;
    // Targets past either end (caret -1 minus one, End on an empty move) are clamped to 0..n-1.
    ziel = std::clamp(ziel, 0, n - 1);
    DWORD stil = lbStil(z);
    HWND h = z.h;
    // LBS_NOSEL only moves the caret; single selection selects the target; extended selection
    // handles Shift/Ctrl; LBS_MULTIPLESEL only moves the caret, Space toggles.
    if (stil & LBS_NOSEL) {
        lbCaretSetzen(z, ziel);
        lbZeigen(z, ziel);
        return;
    }
    if (!lbMehrfach(z)) {
        bool anders = ziel != z.wahl;
        lbWahlSetzen(z, ziel);
        lbZeigen(z, ziel);
        if (anders) lbMelden(z, LBN_SELCHANGE);
        return;
    }
    if (stil & LBS_EXTENDEDSEL) {
        lbCaretSetzen(z, ziel);
        bool anders = false;
        // Shift marks anchor..target, keeping other marks when Ctrl is also down; Ctrl alone only
        // moves the caret; a plain move re-anchors and marks only the target.
        if (shift) {
            if (z.anker < 0) z.anker = ziel;
            anders = lbBereich(z, z.anker, ziel, strg);
        } else if (!strg) {
            z.anker = ziel;
            anders = lbBereich(z, ziel, ziel, false);
        }
        // Marking redraws owner-drawn items, which may destroy the box.
        if (lbVon(h) != &z) return;
        lbZeigen(z, ziel);
        if (anders) lbMelden(z, LBN_SELCHANGE);
        return;
    }
    lbCaretSetzen(z, ziel);
    lbZeigen(z, ziel);
}

// With LBS_WANTKEYBOARDINPUT the parent gets WM_VKEYTOITEM with key and caret (0 when none): -2
// means it handled the key, 0..n-1 moves there, anything else falls through to the default
// handling.
void lbTaste(LbZustand& z, WPARAM vk)
{
    HWND h = z.h;
    int ziel = z.caret;
    if (lbStil(z) & LBS_WANTKEYBOARDINPUT) {
        HWND eltern = GetParent(h);
        LRESULT r = eltern ? SendMessage(eltern, WM_VKEYTOITEM, MAKEWPARAM(vk, std::max(0, z.caret)), static_cast<LPARAM>(h))
                           : -1;
        if (lbVon(h) != &z || r == -2) return;
        if (r >= 0 && r < lbAnzahl(z)) {
            lbGehen(z, static_cast<int>(r), false, false);
            return;
        }
    }
    // GetKeyState is negative while the key is down.
    bool shift = GetKeyState(VK_SHIFT) < 0, strg = GetKeyState(VK_CONTROL) < 0;
    // A page is the visible count minus one, at least one, so one item stays in view: 10 visible
    // items step 9.
    int seite = std::max(1, lbSichtbar(z) - 1);
    // In multi-column boxes Left/Right move a whole column, lbZeilenProSpalte items.
    int zeilen = (lbStil(z) & LBS_MULTICOLUMN) ? lbZeilenProSpalte(z) : 1;
    switch (vk) {
    case VK_UP: ziel = ziel - 1; break;
    case VK_DOWN: ziel = ziel + 1; break;
    case VK_LEFT: ziel = ziel - zeilen; break;
    case VK_RIGHT: ziel = ziel + zeilen; break;
    case VK_PRIOR: ziel = ziel - seite; break;
    case VK_NEXT: ziel = ziel + seite; break;
    case VK_HOME: ziel = 0; break;
    case VK_END: ziel = lbAnzahl(z) - 1; break;
    // Space toggles the caret item in multiple selection; in extended selection Ctrl+Space toggles
    // and re-anchors, plain Space acts like moving onto the caret item. Single selection ignores
    // it.
    case VK_SPACE: {
        if (z.caret < 0 || (lbStil(z) & LBS_NOSEL)) return;
        DWORD stil = lbStil(z);
        bool anders = false;
        if (stil & LBS_MULTIPLESEL) {
            anders = lbMarkSetzen(z, z.caret, !z.e[static_cast<size_t>(z.caret)].sel);
        } else if (stil & LBS_EXTENDEDSEL) {
            if (strg) {
                anders = lbMarkSetzen(z, z.caret, !z.e[static_cast<size_t>(z.caret)].sel);
                z.anker = z.caret;
            } else {
                lbGehen(z, z.caret, shift, false);
                return;
            }
        }
        if (anders) lbMelden(z, LBN_SELCHANGE);
        return;
    }
    default: return;
    }
    lbGehen(z, ziel, shift, strg);
}

// Owner-drawn boxes without strings and with LBS_WANTKEYBOARDINPUT ask the parent through
// WM_CHARTOITEM, same return values as WM_VKEYTOITEM. Otherwise type-ahead finds the next item
// after the caret starting with the character, so pressing the same letter again cycles through
// items with that initial.
void lbZeichen(LbZustand& z, unsigned char c)
{
    HWND h = z.h;
    if ((lbStil(z) & LBS_WANTKEYBOARDINPUT) && !lbMitText(z)) {
        HWND eltern = GetParent(h);
        LRESULT r = eltern ? SendMessage(eltern, WM_CHARTOITEM, MAKEWPARAM(c, std::max(0, z.caret)), static_cast<LPARAM>(h))
                           : -1;
        if (lbVon(h) != &z || r == -2) return;
        if (r >= 0 && r < lbAnzahl(z)) lbGehen(z, static_cast<int>(r), false, false);
        return;
    }
    // Control characters below 0x20 and boxes without strings get no type-ahead.
    if (!lbMitText(z) || c < 0x20) return;
    char p[2] = {static_cast<char>(c), 0};
    int i = lbSuchen(z, z.caret, p, false);
    if (i >= 0) lbGehen(z, i, false, false);
}

// A press focuses the box and selects by mode (see ctl_liste.h rule 3), then captures the mouse
// for dragging except in multiple selection; moves while dragging follow the pointer; release ends
// the drag.
void lbMaus(LbZustand& z, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = z.h;
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    DWORD stil = lbStil(z);
    bool shift = (wp & MK_SHIFT) != 0, strg = (wp & MK_CONTROL) != 0;
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        // SetFocus sends focus messages whose handlers may destroy the box.
        if (GetFocus() != h) SetFocus(h);
        if (lbVon(h) != &z) return;
        bool aus = false;
        int i = lbItemBei(z, p, &aus);
        // Presses that lbItemBei flags as outside the items are ignored.
        if (i < 0 || aus) return;
        if (stil & LBS_NOSEL) {
            lbCaretSetzen(z, i);
        } else if (!lbMehrfach(z)) {
            bool anders = i != z.wahl;
            lbWahlSetzen(z, i);
            if (anders) lbMelden(z, LBN_SELCHANGE);
        } else if (stil & LBS_EXTENDEDSEL) {
            lbCaretSetzen(z, i);
            bool anders;
            if (shift) {
                if (z.anker < 0) z.anker = i;
                anders = lbBereich(z, z.anker, i, strg);
            } else if (strg) {
                anders = lbMarkSetzen(z, i, !z.e[static_cast<size_t>(i)].sel);
                z.anker = i;
            } else {
                z.anker = i;
                anders = lbBereich(z, i, i, false);
            }
            if (lbVon(h) != &z) return;
            if (anders) lbMelden(z, LBN_SELCHANGE);
            // Remembered so drag ranges keep earlier marks like Shift+Ctrl.
            z.ziehenStrg = strg;
        } else {
            lbCaretSetzen(z, i);
            if (lbMarkSetzen(z, i, !z.e[static_cast<size_t>(i)].sel)) lbMelden(z, LBN_SELCHANGE);
        }
        if (lbVon(h) != &z) return;
        // A double click first acts as a click, then reports LBN_DBLCLK without starting a drag.
        if (msg == WM_LBUTTONDBLCLK) {
            lbMelden(z, LBN_DBLCLK);
            return;
        }
        if (!(stil & LBS_MULTIPLESEL)) {
            z.ziehen = true;
            SetCapture(h);
        }
        return;
    }
    if (msg == WM_MOUSEMOVE && z.ziehen) {
        bool aus = false;
        int i = lbItemBei(z, p, &aus);
        // Unlike a press, a hit flagged outside is still followed; only a negative index is
        // ignored, and lbZeigen scrolls it into view.
        if (i < 0) return;
        lbZeigen(z, i);
        if (!lbMehrfach(z)) {
            if (i != z.wahl) {
                lbWahlSetzen(z, i);
                lbMelden(z, LBN_SELCHANGE);
            }
        } else if (i != z.caret) {
            lbCaretSetzen(z, i);
            // Extends from the anchor (or the item itself when none) each time the pointer reaches
            // a new item.
            if (lbBereich(z, z.anker < 0 ? i : z.anker, i, z.ziehenStrg)) lbMelden(z, LBN_SELCHANGE);
        }
        return;
    }
    if (msg == WM_LBUTTONUP && z.ziehen) {
        z.ziehen = false;
        // WM_CAPTURECHANGED also clears ziehen, so capture is released only if still held.
        if (GetCapture() == h) ReleaseCapture();
    }
}

// Only the bar matching the layout acts: horizontal for multi-column, vertical otherwise.
// Multi-column steps are whole columns: 8 rows per column and 32 visible items give a line of 8
// and a page of 24.
void lbScrollNachricht(LbZustand& z, UINT msg, WPARAM wp)
{
    bool spalten = (lbStil(z) & LBS_MULTICOLUMN) != 0;
    if (spalten != (msg == WM_HSCROLL)) return;
    int schritt = spalten ? lbZeilenProSpalte(z) : 1;
    int seite = spalten ? std::max(schritt, lbSichtbar(z) - schritt) : std::max(1, lbSichtbar(z) - 1);
    switch (LOWORD(wp)) {
    case SB_LINEUP: lbObenSetzen(z, z.oben - schritt); break;
    case SB_LINEDOWN: lbObenSetzen(z, z.oben + schritt); break;
    case SB_PAGEUP: lbObenSetzen(z, z.oben - seite); break;
    case SB_PAGEDOWN: lbObenSetzen(z, z.oben + seite); break;
    case SB_TOP: lbObenSetzen(z, 0); break;
    // The item count is passed as is; lbObenSetzen is relied on to limit it.
    case SB_BOTTOM: lbObenSetzen(z, lbAnzahl(z)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(z.h, spalten ? SB_HORZ : SB_VERT, &si);
        // Thumb positions count columns or items; times schritt gives an item index: position 3
        // with 8 rows is item 24.
        lbObenSetzen(z, si.nTrackPos * schritt);
        break;
    }
    default: break;
    }
}

// Without strings copies the item data bytes and returns their size; with strings copies the text
// with its terminator and returns the length without it. buf must hold LB_GETTEXTLEN plus one
// bytes.
LRESULT lbText(const LbZustand& z, int i, char* buf)
{
    if (i < 0 || i >= lbAnzahl(z) || !buf) return LB_ERR;
    const LbEintrag& e = z.e[static_cast<size_t>(i)];
    if (!lbMitText(z)) {
        std::memcpy(buf, &e.daten, sizeof e.daten);
        return sizeof e.daten;
    }
    std::memcpy(buf, e.text.c_str(), e.text.size() + 1);
    return static_cast<LRESULT>(e.text.size());
}

LRESULT lbNachricht(LbZustand& z, UINT msg, WPARAM wp, LPARAM lp);

// Applies the whole-items height again (after the item height changed).
void lbGanzeHoehe(LbZustand& z)
{
    // Re-applying the current size sends WM_WINDOWPOSCHANGING, which rounds the height down to
    // whole items.
    if (lbStil(z) & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) return;
    RECT w;
    GetWindowRect(z.h, &w);
    SetWindowPos(z.h, 0, 0, 0, w.right - w.left, w.bottom - w.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// State is allocated at WM_NCCREATE into window slot 0 and freed at WM_NCDESTROY; the slot is
// cleared first so later messages find null and go to DefWindowProc. A combo box's list lets
// cbListeNachricht go first, then re-reads the state, which that call may have destroyed.
LRESULT CALLBACK lbProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* z = new LbZustand();
        z->h = h;
        SetWindowLongPtr(h, 0, reinterpret_cast<LONG_PTR>(z));
        return DefWindowProc(h, msg, wp, lp);
    }
    LbZustand* z = lbVon(h);
    if (!z) return DefWindowProc(h, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtr(h, 0, 0);
        delete z;
        return DefWindowProc(h, msg, wp, lp);
    }
    if (z->combo) {
        LRESULT r = 0;
        if (cbListeNachricht(*z, msg, wp, lp, &r)) return r;
        if (!(z = lbVon(h))) return 0;
    }
    return lbNachricht(*z, msg, wp, lp);
}

LRESULT lbNachricht(LbZustand& z, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = z.h;
    int n = lbAnzahl(z);
    // Index argument of most LB_ messages; a WPARAM of -1 arrives as -1.
    int i = static_cast<int>(wp);
    switch (msg) {
    case WM_CREATE: {
        const CREATESTRUCT* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
        char kl[16] = {};
        GetClassName(h, kl, sizeof kl);
        // A "ComboLBox" receives its combo box handle in lpCreateParams; z.combo then routes
        // notifications and owner-draw messages to the combo box.
        if (cs && strcasecmp(kl, "ComboLBox") == 0) z.combo = static_cast<HWND>(reinterpret_cast<uintptr_t>(cs->lpCreateParams));
        if (lbStil(z) & LBS_NOREDRAW) z.malen = false;
        z.leisteV = (lbStil(z) & WS_VSCROLL) != 0;
        z.leisteH = (lbStil(z) & WS_HSCROLL) != 0;
        lbSchriftMessen(z);
        // Fixed-height owner draw measures once, with item 0, at creation.
        if (lbEigenMalen(z) && !(lbStil(z) & LBS_OWNERDRAWVARIABLE)) lbMessen(z, 0);
        if (lbVon(h) != &z) return 0;
        lbScrollLeisten(z);
        lbGanzeHoehe(z);
        return 0;
    }
    // Items are reported with WM_DELETEITEM while the parent still exists.
    case WM_DESTROY: lbLeeren(z); return 0;
    case WM_WINDOWPOSCHANGING: {
        // Without LBS_NOINTEGRALHEIGHT the box shows whole items only.
        WINDOWPOS* p = reinterpret_cast<WINDOWPOS*>(lp);
        DWORD stil = lbStil(z);
        if (!p || (p->flags & SWP_NOSIZE) || (stil & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE))) return 0;
        RECT w, c;
        GetWindowRect(h, &w);
        GetClientRect(h, &c);
        // rand is the border: window height minus client height. Example: rand 10, item 16,
        // requested 110: innen 100, 100/16=6, so cy becomes 106. Requests of one item or less stay
        // unchanged.
        int rand = (w.bottom - w.top) - c.bottom;
        int innen = p->cy - rand;
        if (innen > z.itemHoehe) p->cy = rand + innen / z.itemHoehe * z.itemHoehe;
        return 0;
    }
    case WM_CANCELMODE:
        z.ziehen = false;
        return DefWindowProc(h, msg, wp, lp);
    case WM_SIZE:
        lbScrollLeisten(z);
        lbObenSetzen(z, z.oben);
        lbNeuMalen(z);
        return 0;
    case WM_SETFONT:
        z.font = static_cast<HFONT>(wp);
        lbSchriftMessen(z);
        lbGanzeHoehe(z);
        lbScrollLeisten(z);
        if (LOWORD(lp)) lbNeuMalen(z);
        return 0;
    case WM_GETFONT: return static_cast<LRESULT>(z.font);
    // The background is reported as erased; no separate erase is done.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: lbMalen(z); return 0;
    case WM_ENABLE: lbNeuMalen(z); return 0;
    case WM_SETREDRAW:
        // DefWindowProc also sees the flag; turning drawing back on brings the scroll bars up to
        // date.
        z.malen = wp != 0;
        DefWindowProc(h, msg, wp, lp);
        if (z.malen) lbScrollLeisten(z);
        return 0;
    // Arrows and characters reach the box instead of dialog navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        // Only the caret item's focus rectangle is redrawn; without a caret the whole box. Focus
        // notifications go out whatever the style.
        z.fokus = true;
        if (z.caret >= 0) lbItemMalen(z, z.caret, ODA_FOCUS);
        else lbNeuMalen(z);
        lbMelden(z, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        z.fokus = false;
        z.ziehen = false;
        if (z.caret >= 0) lbItemMalen(z, z.caret, ODA_FOCUS);
        else lbNeuMalen(z);
        lbMelden(z, LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN: lbTaste(z, wp); return 0;
    case WM_CHAR: lbZeichen(z, static_cast<unsigned char>(wp)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: lbMaus(z, msg, wp, lp); return 0;
    case WM_CAPTURECHANGED: z.ziehen = false; return 0;
    case WM_MOUSEWHEEL: {
        // One notch (WHEEL_DELTA) scrolls 3 items or one column; a delta of 240 moves oben up by
        // 6. Partial notches truncate to zero.
        int stufen = static_cast<short>(HIWORD(wp)) / WHEEL_DELTA;
        int schritt = (lbStil(z) & LBS_MULTICOLUMN) ? lbZeilenProSpalte(z) : 3;
        lbObenSetzen(z, z.oben - stufen * schritt);
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A non-zero lp comes from a separate scroll-bar control; only the box's own bars are
        // handled.
        if (lp == 0) lbScrollNachricht(z, msg, wp);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (plScrollNcKlick(h, msg, wp, lp)) return 0;
        return DefWindowProc(h, msg, wp, lp);

    // LB_ADDSTRING sorts under LBS_SORT; LB_INSERTSTRING never sorts, and -1 passes on to append
    // while indices past the count fail.
    case LB_ADDSTRING: return lbEinfuegen(z, n, lp, (lbStil(z) & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        if (i > n) return LB_ERR;
        return lbEinfuegen(z, i, lp, false);
    case LB_DELETESTRING: return lbEntfernen(z, i);
    case LB_RESETCONTENT: lbLeeren(z); return 0;
    case LB_GETCOUNT: return n;
    case LB_GETTEXT: return lbText(z, i, reinterpret_cast<char*>(lp));
    case LB_GETTEXTLEN:
        if (i < 0 || i >= n) return LB_ERR;
        // Without strings this is the size of the item data, matching what lbText copies.
        return lbMitText(z) ? static_cast<LRESULT>(z.e[static_cast<size_t>(i)].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
        if (i < 0 || i >= n) return LB_ERR;
        return static_cast<LRESULT>(z.e[static_cast<size_t>(i)].daten);
    case LB_SETITEMDATA:
        if (i < 0 || i >= n) return LB_ERR;
        z.e[static_cast<size_t>(i)].daten = static_cast<ULONG_PTR>(lp);
        return TRUE;
    case LB_SETCURSEL:
        // Only for single selection; an out-of-range index such as -1 clears the selection and
        // returns LB_ERR. No notification is sent.
        if (lbMehrfach(z)) return LB_ERR;
        if (i < 0 || i >= n) {
            lbWahlSetzen(z, -1);
            return LB_ERR;
        }
        lbWahlSetzen(z, i);
        lbZeigen(z, i);
        return i;
    case LB_GETCURSEL:
        // Multiple selection answers with the caret index.
        if (lbMehrfach(z)) return z.caret;
        return z.wahl >= 0 ? z.wahl : LB_ERR;
    case LB_SETSEL: {
        if (!lbMehrfach(z)) return LB_ERR;
        int idx = static_cast<int>(lp);
        // lp -1 sets or clears every item; for one item, selecting also moves caret and anchor
        // there and scrolls to it.
        if (idx == -1) {
            for (int k = 0; k < n; ++k) lbMarkSetzen(z, k, wp != 0);
            return 0;
        }
        if (idx < 0 || idx >= n) return LB_ERR;
        lbMarkSetzen(z, idx, wp != 0);
        if (wp) {
            lbCaretSetzen(z, idx);
            z.anker = idx;
            lbZeigen(z, idx);
        }
        return 0;
    }
    case LB_GETSEL:
        if (i < 0 || i >= n) return LB_ERR;
        return lbIstGewaehlt(z, i) ? 1 : 0;
    case LB_GETSELCOUNT: {
        if (!lbMehrfach(z)) return LB_ERR;
        return std::count_if(z.e.begin(), z.e.end(), [](const LbEintrag& e) { return e.sel; });
    }
    case LB_GETSELITEMS: {
        if (!lbMehrfach(z)) return LB_ERR;
        int* aus = reinterpret_cast<int*>(lp);
        int k = 0;
        // wp is the array's capacity; indices go in ascending order until it is full; a null array
        // yields 0.
        for (int j = 0; j < n && k < i && aus; ++j)
            if (z.e[static_cast<size_t>(j)].sel) aus[k++] = j;
        return k;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        if (!lbMehrfach(z)) return LB_ERR;
        int a, b;
        bool an;
        // LB_SELITEMRANGE packs first and last into the words of lp, wp selects or clears. EX
        // clears when first > last: wp 7, lp 3 clears 3..7. Both clip to 0..n-1.
        if (msg == LB_SELITEMRANGE) {
            a = LOWORD(lp);
            b = HIWORD(lp);
            an = wp != 0;
        } else {
            a = static_cast<int>(wp);
            b = static_cast<int>(lp);
            an = a <= b;
            if (!an) std::swap(a, b);
        }
        for (int k = std::max(0, a); k <= std::min(b, n - 1); ++k) lbMarkSetzen(z, k, an);
        return 0;
    }
    case LB_SELECTSTRING: {
        // Prefix search after i; multiple selection adds a mark without clearing others. No
        // notification.
        int k = lbSuchen(z, i, reinterpret_cast<const char*>(lp), false);
        if (k < 0) return LB_ERR;
        if (lbMehrfach(z)) {
            lbMarkSetzen(z, k, true);
            lbCaretSetzen(z, k);
        } else {
            lbWahlSetzen(z, k);
        }
        lbZeigen(z, k);
        return k;
    }
    case LB_FINDSTRING: return lbSuchen(z, i, reinterpret_cast<const char*>(lp), false);
    case LB_FINDSTRINGEXACT: return lbSuchen(z, i, reinterpret_cast<const char*>(lp), true);
    case LB_GETTOPINDEX: return z.oben;
    case LB_SETTOPINDEX:
        // The top must be an existing item, except that an empty box accepts any i of 0 or more.
        if (i < 0 || (i >= n && n > 0)) return LB_ERR;
        lbObenSetzen(z, i);
        return 0;
    case LB_GETITEMRECT: {
        RECT* r = reinterpret_cast<RECT*>(lp);
        if (!r || !lbRechteck(z, i, r)) return LB_ERR;
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        // The high word is 1 for points outside the items (always for an empty box); the low word
        // is the item, clamped to 0.
        if (n == 0) return MAKELRESULT(0, 1);
        bool aus = false;
        int k = lbItemBei(z, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &aus);
        return MAKELRESULT(static_cast<WORD>(std::max(0, k)), aus ? 1 : 0);
    }
    case LB_SETITEMHEIGHT: {
        // Heights 1..255 from the low word; single-column variable-height boxes set item i, others
        // the box-wide height.
        int hoehe = LOWORD(lp);
        if (hoehe <= 0 || hoehe > 255) return LB_ERR;
        if ((lbStil(z) & LBS_OWNERDRAWVARIABLE) && !(lbStil(z) & LBS_MULTICOLUMN)) {
            if (i < 0 || i >= n) return LB_ERR;
            z.e[static_cast<size_t>(i)].hoehe = hoehe;
        } else {
            z.itemHoehe = hoehe;
        }
        lbScrollLeisten(z);
        lbNeuMalen(z);
        return 0;
    }
    case LB_GETITEMHEIGHT:
        // An empty box accepts any index.
        if (n > 0 && (i < 0 || i >= n)) return LB_ERR;
        return lbHoeheVon(z, i);
    case LB_SETCOLUMNWIDTH:
        z.spaltenBreite = std::max(1, i);
        lbScrollLeisten(z);
        lbNeuMalen(z);
        return 0;
    // Stored and returned only; the scroll bars are not touched here.
    case LB_SETHORIZONTALEXTENT: z.horizontal = std::max(0, i); return 0;
    case LB_GETHORIZONTALEXTENT: return z.horizontal;
    case LB_SETCARETINDEX:
        if (i < 0 || i >= n) return LB_ERR;
        lbCaretSetzen(z, i);
        lbZeigen(z, i);
        return 0;
    case LB_GETCARETINDEX: return z.caret;
    case LB_SETANCHORINDEX:
        if (i < 0 || i >= n) return LB_ERR;
        z.anker = i;
        return 0;
    case LB_GETANCHORINDEX: return z.anker;
    case LB_DIR: return lbVerzeichnis(h, static_cast<UINT>(wp), reinterpret_cast<const char*>(lp));
    // Tab stops are accepted without effect, LB_INITSTORAGE returns the count, LB_SETCOUNT always
    // fails, locale messages return 0.
    case LB_SETTABSTOPS: return TRUE;
    case LB_INITSTORAGE: return n;
    case LB_SETCOUNT: return LB_ERR;
    case LB_SETLOCALE:
    case LB_GETLOCALE: return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

}  // namespace

// ---- Shared helpers ----------------------------------------------------------------------------

LbZustand* lbVon(HWND h)
{
    // Null before WM_NCCREATE and after WM_NCDESTROY; callers compare it with their z after any
    // call that may run owner code.
    return reinterpret_cast<LbZustand*>(GetWindowLongPtr(h, 0));
}

DWORD lbStil(const LbZustand& z)
{
    // Read live, so style changes through SetWindowLong apply at once.
    return static_cast<DWORD>(GetWindowLong(z.h, GWL_STYLE));
}

int lbAnzahl(const LbZustand& z)
{
    return static_cast<int>(z.e.size());
}

bool lbMehrfach(const LbZustand& z)
{
    return (lbStil(z) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool lbEigenMalen(const LbZustand& z)
{
    return (lbStil(z) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool lbMitText(const LbZustand& z)
{
    // Items carry text unless the box is owner-drawn without LBS_HASSTRINGS.
    return !lbEigenMalen(z) || (lbStil(z) & LBS_HASSTRINGS);
}

bool lbIstGewaehlt(const LbZustand& z, int i)
{
    if (i < 0 || i >= lbAnzahl(z)) return false;
    // Single selection uses wahl, multiple selection the per-item marks.
    return lbMehrfach(z) ? z.e[static_cast<size_t>(i)].sel : i == z.wahl;
}

// Inside a combo box, owner messages take the combo box's parent, ID and handle.
HWND lbZiel(const LbZustand& z)
{
    return GetParent(z.combo ? z.combo : z.h);
}

UINT lbArt(const LbZustand& z)
{
    return z.combo ? ODT_COMBOBOX : ODT_LISTBOX;
}

UINT lbId(const LbZustand& z)
{
    return static_cast<UINT>(GetDlgCtrlID(z.combo ? z.combo : z.h));
}

HWND lbItemFenster(const LbZustand& z)
{
    return z.combo ? z.combo : z.h;
}

// Changes the single selection and moves the caret with it (clearing with -1 leaves the caret),
// repainting the old selection, a separate old caret item and the new one. Callers send
// LBN_SELCHANGE themselves.
void lbWahlSetzen(LbZustand& z, int i)
{
    int alt = z.wahl;
    if (i == alt) return;
    z.wahl = i;
    int altCaret = z.caret;
    if (i >= 0) z.caret = i;
    if (alt >= 0) lbItemMalen(z, alt, ODA_SELECT);
    if (altCaret >= 0 && altCaret != alt && altCaret != z.caret) lbItemMalen(z, altCaret, ODA_FOCUS);
    if (i >= 0) lbItemMalen(z, i, ODA_SELECT);
}

void lbCaretSetzen(LbZustand& z, int i)
{
    int alt = z.caret;
    if (i == alt) return;
    z.caret = i;
    // Unfocused, the caret moves without redrawing focus rectangles.
    if (!z.fokus) return;
    if (alt >= 0) lbItemMalen(z, alt, ODA_FOCUS);
    if (i >= 0) lbItemMalen(z, i, ODA_FOCUS);
}

void lbMelden(LbZustand& z, int code)
{
    // Standalone boxes need LBS_NOTIFY except for focus and LB_ERRSPACE codes; inside a combo box
    // everything goes to the combo box, with the list's own control ID.
    HWND ziel = z.combo ? z.combo : GetParent(z.h);
    if (!ziel) return;
    bool immer = code == LBN_SETFOCUS || code == LBN_KILLFOCUS || code == LBN_ERRSPACE;
    if (!z.combo && !immer && !(lbStil(z) & LBS_NOTIFY)) return;
    SendMessage(ziel, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(z.h), code), static_cast<LPARAM>(z.h));
}

void plListeAnmelden()
{
    plScrollAnmelden();
    // Both classes share lbProc and one extra pointer for the state; CS_DBLCLKS lets
    // WM_LBUTTONDBLCLK arrive.
    plKlasseSichern("LISTBOX", lbProc, CS_DBLCLKS | CS_GLOBALCLASS, sizeof(LONG_PTR));
    plKlasseSichern("ComboLBox", lbProc, CS_DBLCLKS | CS_GLOBALCLASS | CS_SAVEBITS, sizeof(LONG_PTR));
}
