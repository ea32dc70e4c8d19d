// The LISTBOX control: layout (rows, columns, variable heights), scroll bars,
// painting and the owner-draw messages. See ctl_liste.h. May call:
// fenster.h, nachricht.h, eingabe.h, gdi.h, systemwerte.h, stil3d.h,
// klasseint.h, ctl_scroll.h.
#include <algorithm>

#include "platform/ctl/ctl_liste_int.h"
#include "platform/fenster/ctl_scroll.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/stil3d.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/klasseint.h"

namespace {

// Zero-initialised so that a failed GetClientRect yields an empty rectangle instead of garbage,
// which every layout function below then divides and compares against.
RECT lbClient(const LbZustand& z)
{
    RECT c{0, 0, 0, 0};
    GetClientRect(z.h, &c);
    return c;
}

bool lbSpalten(const LbZustand& z)
{
    return (lbStil(z) & LBS_MULTICOLUMN) != 0;
}

bool lbVariabel(const LbZustand& z)
{
    // Variable heights apply only to a single-column box; a multicolumn box with
    // LBS_OWNERDRAWVARIABLE lays out every item at itemHoehe.
    return (lbStil(z) & LBS_OWNERDRAWVARIABLE) != 0 && !lbSpalten(z);
}

int lbSpaltenBreite(const LbZustand& z)
{
    // Without LB_SETCOLUMNWIDTH a column is eight item heights wide: itemHoehe 16 gives 16 * 16 /
    // 2 = 128 pixels.
    return z.spaltenBreite > 0 ? z.spaltenBreite : 16 * z.itemHoehe / 2;
}

UINT lbZustandBits(const LbZustand& z, int i)
{
    UINT s = 0;
    if (i >= 0 && lbIstGewaehlt(z, i)) s |= ODS_SELECTED;
    // The list of a combo counts as focused while it is shown as a visible non-child (dropped)
    // window, even though the keyboard focus stays in the combo.
    bool fokus = z.fokus || (z.combo && IsWindowVisible(z.h) && !(GetWindowLong(z.h, GWL_STYLE) & WS_CHILD));
    if (fokus && i == z.caret) s |= ODS_FOCUS;
    if (!IsWindowEnabled(z.h)) s |= ODS_DISABLED;
    return s;
}

HBRUSH lbFarben(LbZustand& z, HDC hdc)
{
    // A combo's list asks the combo's parent, naming the combo as the control, so the owner sees
    // one control for both.
    HWND ziel = z.combo ? GetParent(z.combo) : GetParent(z.h);
    HBRUSH br = 0;
    if (ziel)
        br = static_cast<HBRUSH>(SendMessage(ziel, WM_CTLCOLORLISTBOX, static_cast<WPARAM>(hdc),
                                             static_cast<LPARAM>(z.combo ? z.combo : z.h)));
    // No brush from the owner means default window colours; the DC colours are then set here, not
    // by the owner.
    if (!br) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        br = GetSysColorBrush(COLOR_WINDOW);
    }
    return br;
}

void lbEintragMalen(LbZustand& z, HDC hdc, int i, UINT aktion, HBRUSH hintergrund)
{
    RECT r;
    if (i >= 0 && !lbRechteck(z, i, &r)) return;
    // For i < 0 (the focus mark of an empty box) the rectangle of slot 0 is used; lbRechteck gives
    // it even when the box is empty.
    if (i < 0 && !lbRechteck(z, 0, &r)) {
        RECT c = lbClient(z);
        r = RECT{0, 0, c.right, z.itemHoehe};
    }
    if (lbEigenMalen(z)) {
        HWND ziel = lbZiel(z);
        if (!ziel) return;
        DRAWITEMSTRUCT di{};
        di.CtlType = lbArt(z);
        di.CtlID = lbId(z);
        // For i = -1 the cast gives the all-ones UINT, which the owner sees as "no item".
        di.itemID = static_cast<UINT>(i);
        di.itemAction = aktion;
        di.itemState = lbZustandBits(z, i);
        di.hwndItem = lbItemFenster(z);
        di.hDC = hdc;
        di.rcItem = r;
        di.itemData = i >= 0 ? z.e[static_cast<size_t>(i)].daten : 0;
        // The owner draws the whole item, including selection and focus, so nothing below runs.
        SendMessage(ziel, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        return;
    }
    bool gewaehlt = i >= 0 && lbIstGewaehlt(z, i);
    FillRect(hdc, &r, gewaehlt ? GetSysColorBrush(COLOR_HIGHLIGHT) : hintergrund);
    if (i >= 0) {
        COLORREF altT = GetTextColor(hdc);
        if (gewaehlt) SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        // Set after the highlight colour, so a disabled box shows grey text even on a selected
        // item.
        if (!IsWindowEnabled(z.h)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        const std::string& t = z.e[static_cast<size_t>(i)].text;
        RECT tr{r.left + 2, r.top, r.right, r.bottom};
        UINT fmt = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        if (lbStil(z) & LBS_USETABSTOPS) fmt |= DT_EXPANDTABS;
        DrawText(hdc, t.c_str(), static_cast<int>(t.size()), &tr, fmt);
        // Restores the colour chosen by WM_CTLCOLORLISTBOX so the next item drawn into the same DC
        // starts from it.
        SetTextColor(hdc, altT);
    }
    bool fokus = z.fokus || (z.combo && !(GetWindowLong(z.h, GWL_STYLE) & WS_CHILD));
    if (fokus && i == z.caret) DrawFocusRect(hdc, &r);
}

void lbDcVorbereiten(LbZustand& z, HDC hdc, HBRUSH* br)
{
    SelectObject(hdc, z.font ? z.font : GetStockObject(SYSTEM_FONT));
    *br = lbFarben(z, hdc);
    // Transparent so DrawText leaves the highlight or background fill already painted under the
    // text.
    SetBkMode(hdc, TRANSPARENT);
}

}  // namespace

// ---- Layout ------------------------------------------------------------------------------------

int lbHoeheVon(const LbZustand& z, int i)
{
    // At least 1 so loops that add heights always advance; an index out of range falls back to the
    // common height.
    if (lbVariabel(z) && i >= 0 && i < lbAnzahl(z)) return std::max(1, z.e[static_cast<size_t>(i)].hoehe);
    return std::max(1, z.itemHoehe);
}

int lbZeilenProSpalte(const LbZustand& z)
{
    RECT c = lbClient(z);
    // Whole rows that fit in the client height, at least one: a client 100 high with itemHoehe 16
    // gives 6 rows.
    return std::max(1, static_cast<int>(c.bottom / std::max(1, z.itemHoehe)));
}

int lbSichtbar(const LbZustand& z)
{
    RECT c = lbClient(z);
    // Multicolumn: rows times whole columns, at least one column; 6 rows, client 300 wide, columns
    // 128 wide gives 6 * 2 = 12.
    if (lbSpalten(z)) return lbZeilenProSpalte(z) * std::max(1, static_cast<int>(c.right / lbSpaltenBreite(z)));
    if (!lbVariabel(z)) return std::max(1, static_cast<int>(c.bottom / std::max(1, z.itemHoehe)));
    // Variable heights: counts items from oben whose bottom edge still fits, so a partly shown
    // last item is not counted.
    int n = 0, y = 0;
    for (int i = z.oben; i < lbAnzahl(z); ++i) {
        y += lbHoeheVon(z, i);
        if (y > c.bottom) break;
        ++n;
    }
    return std::max(1, n);
}

bool lbRechteck(const LbZustand& z, int i, RECT* r)
{
    int n = lbAnzahl(z);
    // Index 0 is accepted on an empty box so the focus rectangle of an empty focused box has a
    // place.
    if (i < 0 || (i >= n && !(i == 0 && n == 0))) return false;
    RECT c = lbClient(z);
    if (lbSpalten(z)) {
        int zeilen = lbZeilenProSpalte(z), d = i - z.oben;
        // Column relative to oben with floor division, so items before oben land in negative
        // columns: rows 6, d = -1 gives column -1, row 5.
        int spalte = d >= 0 ? d / zeilen : -((-d + zeilen - 1) / zeilen);
        int zeile = d - spalte * zeilen;
        int b = lbSpaltenBreite(z);
        *r = RECT{spalte * b, zeile * z.itemHoehe, spalte * b + b, (zeile + 1) * z.itemHoehe};
        return true;
    }
    // Items below oben are placed by summing heights downward, items above by subtracting upward,
    // giving negative y.
    int y = 0;
    if (i >= z.oben)
        for (int k = z.oben; k < i; ++k) y += lbHoeheVon(z, k);
    else
        for (int k = i; k < z.oben; ++k) y -= lbHoeheVon(z, k);
    *r = RECT{0, y, std::max<LONG>(c.right, z.horizontal), y + lbHoeheVon(z, i)};
    return true;
}

int lbItemBei(const LbZustand& z, POINT p, bool* ausserhalb)
{
    RECT c = lbClient(z);
    // Only the point's position relative to the client decides this; the index is still clamped to
    // an item below.
    bool aus = p.x < 0 || p.y < 0 || p.x >= c.right || p.y >= c.bottom;
    int n = lbAnzahl(z);
    int i;
    if (lbSpalten(z)) {
        int zeilen = lbZeilenProSpalte(z), b = lbSpaltenBreite(z);
        int spalte = std::max<int>(0, p.x) / b;
        // The row is clamped into the column so a point below the last full row still hits the
        // bottom item of that column.
        int zeile = std::clamp<int>(p.y / std::max(1, z.itemHoehe), 0, zeilen - 1);
        i = z.oben + spalte * zeilen + zeile;
    } else {
        i = z.oben;
        int y = 0;
        if (p.y < 0) {
            // A point above the client maps to the item before oben, one step up, which lets a
            // drag above the box scroll it.
            i = std::max(0, z.oben - 1);
        } else {
            while (i < n - 1 && y + lbHoeheVon(z, i) <= p.y) y += lbHoeheVon(z, i++);
        }
    }
    // Only reached past the end in a multicolumn box or on an empty box; in the empty case i
    // becomes -1 and the point counts as outside.
    if (i >= n) {
        i = n - 1;
        aus = true;
    }
    if (ausserhalb) *ausserhalb = aus;
    return i;
}

void lbSchriftMessen(LbZustand& z)
{
    plSchriftMessen(z.h, z.font, [&z](HDC, const TEXTMETRIC& tm) {
        // An owner-drawn box keeps the height its owner gave through WM_MEASUREITEM, so the font
        // does not override it.
        if (!lbEigenMalen(z)) z.itemHoehe = std::max<int>(1, tm.tmHeight);
    });
}

void lbMessen(LbZustand& z, int i)
{
    HWND ziel = lbZiel(z);
    if (!ziel) return;
    RECT c = lbClient(z);
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = lbArt(z);
    mi.CtlID = lbId(z);
    mi.itemID = static_cast<UINT>(i);
    // The owner is offered the client width and the current height as defaults it may change.
    mi.itemWidth = static_cast<UINT>(c.right);
    mi.itemHeight = static_cast<UINT>(z.itemHoehe);
    if (i >= 0 && i < lbAnzahl(z)) {
        const LbEintrag& e = z.e[static_cast<size_t>(i)];
        // String boxes pass a pointer to the item's text, others the item data.
        mi.itemData = lbMitText(z) ? reinterpret_cast<ULONG_PTR>(e.text.c_str()) : e.daten;
    }
    // The owner may destroy the box inside WM_MEASUREITEM; the handle is kept so the state can be
    // looked up again afterwards.
    HWND h = z.h;
    SendMessage(ziel, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    if (lbVon(h) != &z) return;
    // Heights are kept within 1..255 whatever the owner writes back.
    int hoehe = std::clamp<int>(static_cast<int>(mi.itemHeight), 1, 255);
    // Index -1 or a fixed-height box sets the common height; only a variable box stores per-item
    // heights.
    if (i >= 0 && i < lbAnzahl(z) && lbVariabel(z))
        z.e[static_cast<size_t>(i)].hoehe = hoehe;
    else
        z.itemHoehe = hoehe;
}

// ---- Scrolling ------------------------------------------------------------------------------------

void lbScrollLeisten(LbZustand& z)
{
    DWORD stil = lbStil(z);
    // With LBS_DISABLENOSCROLL the bar stays visible but disabled when everything fits.
    UINT maske = SIF_RANGE | SIF_PAGE | SIF_POS | ((stil & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    int n = lbAnzahl(z);
    if (lbSpalten(z)) {
        // A multicolumn box scrolls by columns: 20 items, 6 rows gives 4 columns, range 0..3, page
        // 12 / 6 = 2, position oben / 6.
        if (!z.leisteH) return;
        int zeilen = lbZeilenProSpalte(z);
        int spalten = (n + zeilen - 1) / zeilen;
        SCROLLINFO si{sizeof si, maske, 0, std::max(0, spalten - 1), static_cast<UINT>(lbSichtbar(z) / zeilen),
                      z.oben / zeilen, 0};
        // The bar is redrawn only while drawing is enabled.
        SetScrollInfo(z.h, SB_HORZ, &si, z.malen);
        return;
    }
    if (z.leisteV) {
        // One box scrolls by items: range 0..count-1, page the number of fully visible items.
        SCROLLINFO si{sizeof si, maske, 0, std::max(0, n - 1), static_cast<UINT>(lbSichtbar(z)), z.oben, 0};
        SetScrollInfo(z.h, SB_VERT, &si, z.malen);
    }
}

void lbObenSetzen(LbZustand& z, int oben)
{
    int n = lbAnzahl(z);
    int max;
    if (lbSpalten(z)) {
        int zeilen = lbZeilenProSpalte(z);
        int spalten = (n + zeilen - 1) / zeilen;
        int sichtSpalten = std::max(1, lbSichtbar(z) / zeilen);
        // Largest oben keeps the last columns filling the view, and oben is rounded down to a
        // column start: 4 columns, 2 visible, 6 rows gives max 12.
        max = std::max(0, spalten - sichtSpalten) * zeilen;
        oben = (std::max(0, oben) / zeilen) * zeilen;
    } else if (lbVariabel(z)) {
        // The last items that fill the box from the bottom.
        RECT c = lbClient(z);
        // Walks back from the end while the items still fit; heights 10 each in a client 35 high
        // with 10 items stops at i = 7.
        int y = 0, i = n;
        while (i > 0 && y + lbHoeheVon(z, i - 1) <= c.bottom) y += lbHoeheVon(z, --i);
        max = std::min(i, std::max(0, n - 1));
    } else {
        // A fixed-height box may scroll until the last item is the bottom visible row.
        max = std::max(0, n - lbSichtbar(z));
    }
    oben = std::clamp(oben, 0, max);
    // An unchanged top causes no scroll bar update and no repaint.
    if (oben == z.oben) return;
    z.oben = oben;
    lbScrollLeisten(z);
    lbNeuMalen(z);
}

void lbZeigen(LbZustand& z, int i)
{
    if (i < 0 || i >= lbAnzahl(z)) return;
    if (i < z.oben) {
        lbObenSetzen(z, i);
        return;
    }
    if (lbSpalten(z)) {
        int sicht = lbSichtbar(z), zeilen = lbZeilenProSpalte(z);
        // Puts i's column in the rightmost visible column: rows 6, 12 visible, i 20 gives 18 - 6 =
        // 12.
        if (i >= z.oben + sicht) lbObenSetzen(z, (i / zeilen) * zeilen - (sicht - zeilen));
        return;
    }
    RECT c = lbClient(z);
    int oben = z.oben, y = 0;
    // Sums heights from oben through i, then drops items off the top until i's bottom fits; an
    // item taller than the client ends up as the top.
    for (int k = oben; k <= i; ++k) y += lbHoeheVon(z, k);
    while (y > c.bottom && oben < i) y -= lbHoeheVon(z, oben++);
    lbObenSetzen(z, oben);
}

// ---- Painting -----------------------------------------------------------------------------------

void lbNeuMalen(LbZustand& z)
{
    // TRUE makes WM_PAINT start from an erased background.
    if (z.malen) InvalidateRect(z.h, nullptr, TRUE);
}

void lbItemMalen(LbZustand& z, int i, UINT aktion)
{
    // With drawing off or the box hidden the change shows at the next full paint.
    if (!z.malen || !IsWindowVisible(z.h)) return;
    RECT r, c = lbClient(z);
    // Items scrolled out of the client are not drawn.
    if (i >= 0 && (!lbRechteck(z, i, &r) || r.bottom <= 0 || r.top >= c.bottom || r.right <= 0 || r.left >= c.right))
        return;
    HDC hdc = GetDC(z.h);
    if (!hdc) return;
    IntersectClipRect(hdc, 0, 0, c.right, c.bottom);
    HBRUSH br;
    lbDcVorbereiten(z, hdc, &br);
    lbEintragMalen(z, hdc, i, aktion, br);
    ReleaseDC(z.h, hdc);
}

void lbMalen(LbZustand& z)
{
    PAINTSTRUCT ps;
    // The whole client is filled first, then each item from oben is drawn over it.
    HDC hdc = BeginPaint(z.h, &ps);
    if (!hdc) return;
    RECT c = lbClient(z);
    HBRUSH br;
    lbDcVorbereiten(z, hdc, &br);
    FillRect(hdc, &c, br);
    int n = lbAnzahl(z);
    HWND h = z.h;
    for (int i = z.oben; i < n; ++i) {
        RECT r;
        lbRechteck(z, i, &r);
        // One column stops at the first item below the bottom; multicolumn skips it and stops only
        // once a column starts past the right edge.
        if (r.top >= c.bottom || r.left >= c.right) {
            if (!lbSpalten(z)) break;
            if (r.left >= c.right) break;
            continue;
        }
        lbEintragMalen(z, hdc, i, ODA_DRAWENTIRE, br);
        if (lbVon(h) != &z) return;  // an owner destroyed the box while drawing
        // The owner may add or remove items while handling WM_DRAWITEM, so the count is read
        // again.
        n = lbAnzahl(z);
    }
    // An empty focused box still shows the focus rectangle in slot 0.
    if (n == 0 && z.fokus) lbEintragMalen(z, hdc, -1, ODA_FOCUS, br);
    EndPaint(z.h, &ps);
}
