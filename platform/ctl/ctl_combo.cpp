// The COMBOBOX control: the selection field, the edit field, the dropped
// list and the CB_ messages. See ctl_combo.h for the rules and the order of
// notifications. May call: fenster.h, nachricht.h, eingabe.h, gdi.h,
// systemwerte.h, stil3d.h, klasseint.h, ctl_edit.h, ctl_liste.h and
// ctl_liste_int.h (the dropped list).
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ctl/ctl_combo.h"
#include "platform/ctl/ctl_edit.h"
#include "platform/ctl/ctl_liste_int.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/stil3d.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/klasseint.h"

namespace {

// Rows an opened list shows at least (as many as it has, up to this).
constexpr int CB_MINSICHTBAR = 30;

// Per-box state on the heap. Its pointer lives in extra slot 0 from WM_NCCREATE until WM_NCDESTROY
// deletes it. edit stays null for a drop-down list; liste is a child for CBS_SIMPLE and a popup
// otherwise.
struct CbZustand {
    HWND h = 0;
    HWND edit = 0;
    HWND liste = 0;
    // The edit's own procedure, kept when cbAnlegen subclasses it and called by cbEditProc for
    // everything not taken.
    WNDPROC editProc = nullptr;
    bool offen = false;
    int feldHoehe = 20;      // whole window height of a drop-down kind
    int itemHoehe = 14;      // selection field item height
    int listeHoehe = 100;    // height asked for at creation (list included)
    int listeBreite = 0;     // CB_SETDROPPEDWIDTH
    // Compared with the list's current selection to decide whether CBN_SELCHANGE is still due, or
    // which selection to restore on cancel.
    int gemeldet = -1;       // selection last reported by CBN_SELCHANGE
    HFONT font = 0;
    bool fokus = false;
    bool erweitert = false;  // CB_SETEXTENDEDUI
    // Set around the box's own SetWindowPos, so WM_WINDOWPOSCHANGING lets that height through.
    bool groesseIntern = false;
    bool feldIntern = false;  // the combo box writes its own edit field
};

CbZustand* cbVon(HWND h)
{
    return reinterpret_cast<CbZustand*>(GetWindowLongPtr(h, 0));
}

DWORD cbStil(const CbZustand& z)
{
    return static_cast<DWORD>(GetWindowLong(z.h, GWL_STYLE));
}

int cbArt(const CbZustand& z)
{
    // The low two style bits select the kind: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST.
    return static_cast<int>(cbStil(z) & 3);
}

bool cbEinfach(const CbZustand& z)
{
    return cbArt(z) == CBS_SIMPLE;
}

bool cbNurListe(const CbZustand& z)
{
    return cbArt(z) == CBS_DROPDOWNLIST;
}

bool cbEigenMalen(const CbZustand& z)
{
    return (cbStil(z) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

LRESULT cbL(const CbZustand& z, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    // Without a list, every forwarded CB_ message answers CB_ERR.
    return z.liste ? SendMessage(z.liste, msg, wp, lp) : CB_ERR;
}

int cbWahl(const CbZustand& z)
{
    LbZustand* l = z.liste ? lbVon(z.liste) : nullptr;
    // Reads the selection straight from the list's state rather than through LB_GETCURSEL; -1 with
    // no list or no selection.
    return l ? l->wahl : -1;
}

bool cbLebt(HWND h, const CbZustand* z)
{
    // Any message sent to the parent may destroy the box; WM_NCDESTROY then clears slot 0, so the
    // pointer no longer matches and callers stop before touching z again.
    return cbVon(h) == z;
}

void cbMelden(CbZustand& z, int code)
{
    HWND eltern = GetParent(z.h);
    if (!eltern) return;
    SendMessage(eltern, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(z.h), code), static_cast<LPARAM>(z.h));
}

std::string cbItemText(const CbZustand& z, int i)
{
    LRESULT n = cbL(z, LB_GETTEXTLEN, static_cast<WPARAM>(i));
    // A negative length (bad index or no list) gives an empty string, and so does a list that
    // keeps no text.
    if (n < 0) return "";
    LbZustand* l = lbVon(z.liste);
    if (l && !lbMitText(*l)) return "";
    // One extra byte for LB_GETTEXT's terminator, trimmed off afterwards.
    std::string t(static_cast<size_t>(n) + 1, '\0');
    cbL(z, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
    t.resize(static_cast<size_t>(n));
    return t;
}

// The selection field: inside the border, left of the button.
RECT cbFeld(const CbZustand& z)
{
    RECT c;
    GetClientRect(z.h, &c);
    // A simple box's field is the full-width top band. The other kinds stay inside a 2-pixel
    // border, left of a scroll-bar-wide button, clamped to 2. Example: client width 120,
    // SM_CXVSCROLL 17, feldHoehe 20 gives {2, 2, 101, 18}.
    if (cbEinfach(z)) return RECT{0, 0, c.right, z.feldHoehe};
    int knopf = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{2, 2, std::max<LONG>(2, c.right - 2 - knopf), std::max<LONG>(2, z.feldHoehe - 2)};
}

RECT cbKnopf(const CbZustand& z)
{
    RECT c;
    GetClientRect(z.h, &c);
    int knopf = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{std::max<LONG>(2, c.right - 2 - knopf), 2, c.right - 2, std::max<LONG>(2, z.feldHoehe - 2)};
}

// Shows the selected item in the edit field or the selection field.
void cbFeldAuffrischen(CbZustand& z)
{
    if (z.edit) {
        int i = cbWahl(z);
        std::string t = i >= 0 ? cbItemText(z, i) : "";
        HWND h = z.h;
        // feldIntern keeps the EN_UPDATE and EN_CHANGE of this WM_SETTEXT from turning into
        // CBN_EDIT notifications. If the box dies during the send, z is left alone.
        z.feldIntern = true;
        SendMessage(z.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
        if (!cbLebt(h, &z)) return;
        z.feldIntern = false;
        // With the focus, the whole new text is selected.
        if (z.fokus) SendMessage(z.edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(z.h, nullptr, FALSE);
}

void cbLayout(CbZustand& z)
{
    RECT c;
    GetClientRect(z.h, &c);
    if (z.edit) {
        RECT f = cbFeld(z);
        // A simple box's edit spans the top band; a drop-down's edit sits one pixel inside the
        // selection field.
        if (cbEinfach(z))
            MoveWindow(z.edit, 0, 0, c.right, z.feldHoehe, TRUE);
        else
            MoveWindow(z.edit, f.left + 1, f.top + 1, std::max<LONG>(0, f.right - f.left - 2),
                       std::max<LONG>(0, f.bottom - f.top - 2), TRUE);
    }
    // A simple box's list fills everything below the field, never less than zero high.
    if (cbEinfach(z) && z.liste) MoveWindow(z.liste, 0, z.feldHoehe, c.right, std::max<LONG>(0, c.bottom - z.feldHoehe), TRUE);
}

void cbHoeheSetzen(CbZustand& z)
{
    // Field height is the item height plus 6, for example 19 for a 13-pixel font. Drop kinds are
    // resized to exactly that, with groesseIntern letting the height pass WM_WINDOWPOSCHANGING.
    z.feldHoehe = z.itemHoehe + 6;
    if (!cbEinfach(z)) {
        RECT w;
        GetWindowRect(z.h, &w);
        z.groesseIntern = true;
        SetWindowPos(z.h, 0, 0, 0, w.right - w.left, z.feldHoehe, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        z.groesseIntern = false;
    }
    cbLayout(z);
}

void cbSchriftMessen(CbZustand& z)
{
    // The font's tmHeight becomes the item height, at least 1.
    plSchriftMessen(z.h, z.font, [&z](HDC, const TEXTMETRIC& tm) { z.itemHoehe = std::max<int>(1, tm.tmHeight); });
}

void cbFeldMessen(CbZustand& z)
{
    HWND eltern = GetParent(z.h);
    // Only owner-drawn boxes ask the parent; itemID -1 names the selection field.
    if (!cbEigenMalen(z) || !eltern) return;
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = ODT_COMBOBOX;
    mi.CtlID = static_cast<UINT>(GetDlgCtrlID(z.h));
    mi.itemID = static_cast<UINT>(-1);
    RECT c;
    GetClientRect(z.h, &c);
    mi.itemWidth = static_cast<UINT>(c.right);
    mi.itemHeight = static_cast<UINT>(z.itemHoehe);
    SendMessage(eltern, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    // The parent's answer is clamped to 1..255, so a returned 0 becomes 1.
    z.itemHoehe = std::clamp<int>(static_cast<int>(mi.itemHeight), 1, 255);
}

// ---- Opening and closing ------------------------------------------------------------------------

void cbOeffnen(CbZustand& z)
{
    if (z.offen || cbEinfach(z) || !z.liste) return;
    HWND h = z.h;
    // The selection at opening is snapshotted so a cancelled close can restore it.
    z.gemeldet = cbWahl(z);
    cbMelden(z, CBN_DROPDOWN);
    // The parent's CBN_DROPDOWN handler may destroy the box or already open it, so both are
    // checked again.
    if (!cbLebt(h, &z) || z.offen) return;
    RECT w;
    GetWindowRect(h, &w);
    // The list is at least as wide as the box; CB_SETDROPPEDWIDTH can only widen it.
    int breite = std::max<int>(w.right - w.left, z.listeBreite);
    LbZustand* l = lbVon(z.liste);
    int item = l ? lbHoeheVon(*l, 0) : z.itemHoehe;
    // A list shows at least as many rows as it has, up to CB_MINSICHTBAR,
    // however low the height the template gave the box (a box 12 units
    // high would otherwise open on one row and a scroll bar).
    int zeilen = 0;
    for (int i = 0, n = l ? std::min(lbAnzahl(*l), CB_MINSICHTBAR) : 0; i < n; ++i) zeilen += lbHoeheVon(*l, i);
    // Example: five rows of 14 give zeilen 70; with listeHoehe 100 and feldHoehe 20 the height is
    // max(16, 72, 80) = 80.
    int hoehe = std::max({item + 2, zeilen + 2, z.listeHoehe - z.feldHoehe});
    int y = w.bottom;
    int schirmH = GetSystemMetrics(SM_CYSCREEN);
    // The list flips above the box only when it runs off the bottom of the screen and fits above;
    // otherwise it stays below.
    if (y + hoehe > schirmH && w.top - hoehe >= 0) y = w.top - hoehe;
    // offen is set before the list is shown so messages during SetWindowPos see the open state.
    z.offen = true;
    SetWindowPos(z.liste, HWND_TOPMOST, w.left, y, breite, hoehe, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (!cbLebt(h, &z)) return;
    // The list state is fetched again after SetWindowPos; comboMaus is reset and the selected row
    // is scrolled into view.
    if (l && (l = lbVon(z.liste))) {
        l->comboMaus = 0;
        if (l->wahl >= 0) lbZeigen(*l, l->wahl);
    }
    // List capture routes clicks anywhere to cbListeNachricht, which closes the list on a click
    // outside.
    SetCapture(z.liste);
    InvalidateRect(h, nullptr, FALSE);
}

// art: 1 with a choice, 0 without (cancelled), 2 by CB_SHOWDROPDOWN(FALSE).
void cbSchliessen(CbZustand& z, int art)
{
    if (!z.offen) return;
    HWND h = z.h;
    // Cleared first, so a close reached again from a notification or from WM_CAPTURECHANGED
    // returns at once.
    z.offen = false;
    if (GetCapture() == z.liste) ReleaseCapture();
    ShowWindow(z.liste, SW_HIDE);
    InvalidateRect(h, nullptr, FALSE);
    int wahl = cbWahl(z);
    if (art == 1) {
        // With a choice: CBN_SELENDOK, CBN_CLOSEUP, then CBN_SELCHANGE only if the selection
        // differs from the last report. The selection is reread because handlers may change it.
        cbMelden(z, CBN_SELENDOK);
        if (!cbLebt(h, &z)) return;
        cbMelden(z, CBN_CLOSEUP);
        if (!cbLebt(h, &z)) return;
        wahl = cbWahl(z);
        if (wahl != z.gemeldet) {
            z.gemeldet = wahl;
            cbFeldAuffrischen(z);
            cbMelden(z, CBN_SELCHANGE);
        }
        return;
    }
    // Cancel and CB_SHOWDROPDOWN(FALSE) restore the reported selection, so browsing in the open
    // list never sticks; only a cancel adds CBN_SELENDCANCEL before CBN_CLOSEUP.
    if (wahl != z.gemeldet) {
        if (LbZustand* l = lbVon(z.liste)) lbWahlSetzen(*l, z.gemeldet);
        InvalidateRect(h, nullptr, FALSE);
    }
    if (art == 0) {
        cbMelden(z, CBN_SELENDCANCEL);
        if (!cbLebt(h, &z)) return;
    }
    cbMelden(z, CBN_CLOSEUP);
}

// A key moving the selection, list open or closed.
void cbGehen(CbZustand& z, int ziel)
{
    LbZustand* l = z.liste ? lbVon(z.liste) : nullptr;
    if (!l) return;
    int n = lbAnzahl(*l);
    if (n == 0) return;
    // Example: five items and ziel 7 gives 4. A target equal to both the selection and the last
    // report does nothing; otherwise the change is reported at once, list open or closed.
    ziel = std::clamp(ziel, 0, n - 1);
    if (ziel == l->wahl && ziel == z.gemeldet) return;
    lbWahlSetzen(*l, ziel);
    lbZeigen(*l, ziel);
    z.gemeldet = ziel;
    cbFeldAuffrischen(z);
    cbMelden(z, CBN_SELCHANGE);
}

// Keys of the combo box and of its edit field. True when taken.
bool cbTaste(CbZustand& z, UINT msg, WPARAM vk)
{
    // Alt counts when it comes as WM_SYSKEYDOWN or when the Alt key is held.
    bool alt = msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    if (cbEinfach(z)) {
        // A simple box takes only the arrow and page keys; F4 and Alt+arrows do not apply to it.
        if (vk != VK_UP && vk != VK_DOWN && vk != VK_PRIOR && vk != VK_NEXT) return false;
    } else if (vk == VK_F4 || (alt && (vk == VK_UP || vk == VK_DOWN))) {
        if (z.offen)
            cbSchliessen(z, 1);
        else
            cbOeffnen(z);
        return true;
    }
    // Other system keys are left to default handling.
    if (msg == WM_SYSKEYDOWN) return false;
    if (z.offen && vk == VK_RETURN) {
        cbSchliessen(z, 1);
        return true;
    }
    if (z.offen && vk == VK_ESCAPE) {
        cbSchliessen(z, 0);
        return true;
    }
    // With the extended UI, Down on a closed box opens it instead of moving the selection.
    if (!z.offen && z.erweitert && vk == VK_DOWN) {
        cbOeffnen(z);
        return true;
    }
    LbZustand* l = z.liste ? lbVon(z.liste) : nullptr;
    if (!l) return false;
    int w = l->wahl;
    // A page is the visible rows minus one, at least 1; eight visible rows page by 7.
    int seite = std::max(1, lbSichtbar(*l) - 1);
    switch (vk) {
    // Up with no selection goes to the first item; Down from -1 also lands on 0.
    case VK_UP: cbGehen(z, w < 0 ? 0 : w - 1); return true;
    case VK_DOWN: cbGehen(z, w + 1); return true;
    case VK_PRIOR: cbGehen(z, w - seite); return true;
    case VK_NEXT: cbGehen(z, w + seite); return true;
    case VK_HOME:
        // With an edit field, Home, End, Left and Right stay with the edit for caret movement.
        if (z.edit) return false;
        cbGehen(z, 0);
        return true;
    case VK_END:
        if (z.edit) return false;
        cbGehen(z, lbAnzahl(*l) - 1);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        if (z.edit) return false;
        cbGehen(z, w + (vk == VK_LEFT ? -1 : 1));
        return true;
    default: return false;
    }
}

LRESULT cbDlgCode(const CbZustand& z, LRESULT code, LPARAM lp)
{
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    // While open, Enter and Escape are claimed from the dialog manager so they reach the box and
    // close the list rather than pressing the dialog's buttons.
    if (z.offen && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
    return code;
}

LRESULT CALLBACK cbEditProc(HWND e, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = GetParent(e);
    CbZustand* z = h ? cbVon(h) : nullptr;
    // The edit's parent is the box; messages of any other edit go to DefWindowProc.
    if (!z || z->edit != e) return DefWindowProc(e, msg, wp, lp);
    WNDPROC orig = z->editProc;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (cbTaste(*z, msg, wp)) return 0;
        break;
    case WM_CHAR:
        // While the list is open, the Enter and Escape characters never reach the edit.
        if (z->offen && (wp == '\r' || wp == 27)) return 0;
        break;
    // The edit's own dialog code, plus DLGC_WANTMESSAGE for Enter and Escape while open.
    case WM_GETDLGCODE: return cbDlgCode(*z, CallWindowProc(orig, e, msg, wp, lp), lp);
    default: break;
    }
    return CallWindowProc(orig, e, msg, wp, lp);
}

// ---- Painting --------------------------------------------------------------------------------------

void cbFeldMalen(CbZustand& z, HDC hdc)
{
    RECT f = cbFeld(z);
    int i = cbWahl(z);
    // The field is highlighted only with the focus and a closed list.
    bool markiert = z.fokus && !z.offen;
    HWND eltern = GetParent(z.h);
    if (cbEigenMalen(z)) {
        if (!eltern) return;
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_COMBOBOX;
        di.CtlID = static_cast<UINT>(GetDlgCtrlID(z.h));
        di.itemID = static_cast<UINT>(i);
        di.itemAction = ODA_DRAWENTIRE;
        // ODS_COMBOBOXEDIT marks the selection field; itemID is -1 cast to unsigned when nothing
        // is selected, and itemData is then 0.
        di.itemState = ODS_COMBOBOXEDIT | (markiert ? (ODS_SELECTED | ODS_FOCUS) : 0) |
                       (IsWindowEnabled(z.h) ? 0 : ODS_DISABLED);
        di.hwndItem = z.h;
        di.hDC = hdc;
        di.rcItem = f;
        di.itemData = i >= 0 ? static_cast<ULONG_PTR>(cbL(z, LB_GETITEMDATA, static_cast<WPARAM>(i))) : 0;
        SendMessage(eltern, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        return;
    }
    if (markiert) {
        FillRect(hdc, &f, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    // The grey of a disabled box overrides the highlight text color.
    if (!IsWindowEnabled(z.h)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    if (i >= 0) {
        std::string t = cbItemText(z, i);
        RECT tr{f.left + 2, f.top, f.right, f.bottom};
        DrawText(hdc, t.c_str(), static_cast<int>(t.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (markiert) plStilFokus(hdc, &f, 0);
}

void cbMalen(CbZustand& z)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(z.h, &ps);
    if (!hdc) return;
    RECT c;
    GetClientRect(z.h, &c);
    if (cbEinfach(z)) {
        // A simple box paints only its background; the edit and the list paint themselves.
        FillRect(hdc, &c, GetSysColorBrush(COLOR_BTNFACE));
        EndPaint(z.h, &ps);
        return;
    }
    HGDIOBJ altFont = SelectObject(hdc, z.font ? z.font : GetStockObject(SYSTEM_FONT));
    HWND eltern = GetParent(z.h);
    // Drop-down lists ask for the list color, drop-downs with an edit for the edit color.
    UINT farbNachricht = cbNurListe(z) ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT;
    HBRUSH br = eltern ? static_cast<HBRUSH>(SendMessage(eltern, farbNachricht, static_cast<WPARAM>(hdc),
                                                         static_cast<LPARAM>(z.h)))
                       : 0;
    if (!br) br = GetSysColorBrush(COLOR_WINDOW);
    // A disabled box uses the button face whatever the parent returned.
    if (!IsWindowEnabled(z.h)) br = GetSysColorBrush(COLOR_BTNFACE);
    RECT aussen{0, 0, c.right, z.feldHoehe};
    plStilFeld(hdc, &aussen, br, nullptr);
    RECT k = cbKnopf(z);
    // An open list draws the button pushed and flat.
    UINT zustand = DFCS_SCROLLCOMBOBOX | (z.offen ? DFCS_PUSHED | DFCS_FLAT : 0) | (IsWindowEnabled(z.h) ? 0 : DFCS_INACTIVE);
    DrawFrameControl(hdc, &k, DFC_SCROLL, zustand);
    SetBkMode(hdc, TRANSPARENT);
    // Only the drop-down list paints the field's text; elsewhere the edit covers it.
    if (cbNurListe(z)) cbFeldMalen(z, hdc);
    SelectObject(hdc, altFont);
    EndPaint(z.h, &ps);
}

// ---- Messages ----------------------------------------------------------------------------------------

void cbAnlegen(CbZustand& z, const CREATESTRUCT* cs)
{
    HWND h = z.h;
    DWORD stil = cbStil(z);
    // The creation height, list included, is kept as listeHoehe; cbHoeheSetzen then shrinks the
    // window to the field.
    z.listeHoehe = cs ? cs->cy : 100;
    cbSchriftMessen(z);
    cbFeldMessen(z);
    // WM_MEASUREITEM went to the parent, which may have destroyed the box.
    if (!cbLebt(h, &z)) return;
    HINSTANCE inst = cs ? cs->hInstance : 0;
    if (!cbNurListe(z)) {
        DWORD es = WS_CHILD | WS_VISIBLE | ((stil & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                   ((stil & CBS_UPPERCASE) ? ES_UPPERCASE : 0) | ((stil & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
        if (cbEinfach(z)) es |= WS_BORDER;
        z.edit = CreateWindowEx(0, "EDIT", "", es, 0, 0, 10, 10, h, static_cast<HMENU>(PL_COMBO_EDIT_ID), inst, nullptr);
        // The edit is subclassed; the previous procedure is kept for CallWindowProc.
        if (z.edit) z.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(z.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(cbEditProc)));
    }
    // The list's style follows the box's bits. LBS_NOTIFY makes LBN_ codes arrive in cbKind;
    // LBS_NOINTEGRALHEIGHT keeps the height cbOeffnen computes.
    DWORD ls = WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | ((stil & CBS_SORT) ? LBS_SORT : 0) |
               ((stil & CBS_HASSTRINGS) ? LBS_HASSTRINGS : 0) | ((stil & CBS_OWNERDRAWFIXED) ? LBS_OWNERDRAWFIXED : 0) |
               ((stil & CBS_OWNERDRAWVARIABLE) ? LBS_OWNERDRAWVARIABLE : 0) |
               ((stil & CBS_DISABLENOSCROLL) ? LBS_DISABLENOSCROLL : 0);
    // The box's handle goes to the list as its creation parameter.
    LPVOID param = reinterpret_cast<LPVOID>(static_cast<uintptr_t>(h));
    // A simple box's list is a visible child below the field; the other kinds get a hidden topmost
    // tool popup owned by the box.
    if (cbEinfach(z))
        z.liste = CreateWindowEx(WS_EX_CLIENTEDGE, "ComboLBox", "", ls | WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, h,
                                 static_cast<HMENU>(PL_COMBO_LISTE_ID), inst, param);
    else
        z.liste = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", ls | WS_POPUP | WS_BORDER, 0, 0, 10,
                                 10, h, 0, inst, param);
    if (!cbLebt(h, &z)) return;
    cbHoeheSetzen(z);
}

// While the list is open, what is typed into the edit field highlights the
// first item that begins with it (nothing is chosen until the list closes).
void cbListeFolgen(CbZustand& z)
{
    LbZustand* l = z.liste ? lbVon(z.liste) : nullptr;
    if (!l) return;
    int n = GetWindowTextLength(z.edit);
    std::string t(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(z.edit, t.data(), n + 1);
    t.resize(static_cast<size_t>(n));
    // Empty text searches nothing; from -1, LB_FINDSTRING searches the whole list for an item
    // starting with the text.
    LRESULT i = t.empty() ? LB_ERR : cbL(z, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
    if (i < 0) return;
    // This only highlights; gemeldet stays, so the close decides whether a choice was made.
    lbWahlSetzen(*l, static_cast<int>(i));
    lbZeigen(*l, static_cast<int>(i));
}

LRESULT cbKind(CbZustand& z, WPARAM wp, LPARAM lp)
{
    HWND von = static_cast<HWND>(lp);
    int code = HIWORD(wp);
    HWND h = z.h;
    if (von && von == z.edit) {
        switch (code) {
        case EN_SETFOCUS:
            if (!z.fokus) {
                z.fokus = true;
                cbMelden(z, CBN_SETFOCUS);
            }
            return 0;
        case EN_KILLFOCUS: {
            // Focus moving to the box itself or its list is no loss for the box.
            HWND neu = GetFocus();
            if (neu == h || neu == z.liste) return 0;
            cbSchliessen(z, 0);
            if (!cbLebt(h, &z)) return 0;
            if (z.fokus) {
                z.fokus = false;
                cbMelden(z, CBN_KILLFOCUS);
            }
            return 0;
        }
        // The combo box's own update of the field (a choice) is no edit.
        case EN_UPDATE:
            if (!z.feldIntern) cbMelden(z, CBN_EDITUPDATE);
            return 0;
        case EN_CHANGE:
            if (z.feldIntern) return 0;
            cbMelden(z, CBN_EDITCHANGE);
            // Following runs only if the box survived CBN_EDITCHANGE and the list is open.
            if (cbLebt(h, &z) && z.offen) cbListeFolgen(z);
            return 0;
        default: return 0;
        }
    }
    if (von && von == z.liste) {
        switch (code) {
        case LBN_SELCHANGE:
            // Only a simple box reports list selection at once; drop kinds report through
            // cbSchliessen.
            if (cbEinfach(z)) {
                cbMelden(z, CBN_SELENDOK);
                if (!cbLebt(h, &z)) return 0;
                z.gemeldet = cbWahl(z);
                cbFeldAuffrischen(z);
                cbMelden(z, CBN_SELCHANGE);
            }
            return 0;
        case LBN_DBLCLK: cbMelden(z, CBN_DBLCLK); return 0;
        case LBN_SETFOCUS:
            if (cbEinfach(z) && !z.fokus) {
                z.fokus = true;
                cbMelden(z, CBN_SETFOCUS);
            }
            return 0;
        case LBN_KILLFOCUS:
            // A simple box loses the focus only when it leaves the list for somewhere other than
            // its edit or the box.
            if (cbEinfach(z) && z.fokus && GetFocus() != z.edit && GetFocus() != h) {
                z.fokus = false;
                cbMelden(z, CBN_KILLFOCUS);
            }
            return 0;
        default: return 0;
        }
    }
    return 0;
}

LRESULT cbSetzen(CbZustand& z, int i)
{
    LbZustand* l = z.liste ? lbVon(z.liste) : nullptr;
    if (!l) return CB_ERR;
    // An index out of range, -1 included, clears the selection and returns CB_ERR.
    bool gueltig = i >= 0 && i < lbAnzahl(*l);
    lbWahlSetzen(*l, gueltig ? i : -1);
    if (gueltig) lbZeigen(*l, i);
    // gemeldet follows silently, so a programmatic change never causes a later CBN_SELCHANGE.
    z.gemeldet = l->wahl;
    cbFeldAuffrischen(z);
    return gueltig ? i : CB_ERR;
}

LRESULT cbNachricht(CbZustand& z, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = z.h;
    switch (msg) {
    case WM_CREATE: cbAnlegen(z, reinterpret_cast<const CREATESTRUCT*>(lp)); return 0;
    case WM_DESTROY:
        if (z.offen) {
            z.offen = false;
            if (GetCapture() == z.liste) ReleaseCapture();
        }
        // The popup list is destroyed here; a simple box's child list goes with the box.
        if (z.liste && !cbEinfach(z)) DestroyWindow(z.liste);
        z.liste = 0;
        return 0;
    case WM_WINDOWPOSCHANGING: {
        WINDOWPOS* p = reinterpret_cast<WINDOWPOS*>(lp);
        // Outside resizes of drop kinds keep the window at field height. A larger height becomes
        // the list height: a dialog asking for 150 with feldHoehe 20 gives listeHoehe 150 and cy
        // 20.
        if (p && !(p->flags & SWP_NOSIZE) && !cbEinfach(z) && !z.groesseIntern && p->cy != z.feldHoehe) {
            if (p->cy > z.feldHoehe) z.listeHoehe = p->cy;
            p->cy = z.feldHoehe;
        }
        return 0;
    }
    case WM_SIZE: cbLayout(z); InvalidateRect(h, nullptr, FALSE); return 0;
    // WM_CANCELMODE closes an open list as a cancel.
    case WM_CANCELMODE: cbSchliessen(z, 0); return 0;
    case WM_SETFONT:
        z.font = static_cast<HFONT>(wp);
        if (z.edit) SendMessage(z.edit, WM_SETFONT, wp, lp);
        if (z.liste) SendMessage(z.liste, WM_SETFONT, wp, lp);
        // Owner-drawn boxes keep the item height the parent measured.
        if (!cbEigenMalen(z)) {
            cbSchriftMessen(z);
            cbHoeheSetzen(z);
        }
        // LOWORD(lParam) is the redraw flag of WM_SETFONT.
        if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return static_cast<LRESULT>(z.font);
    // Background erasing is skipped; cbMalen paints the whole field.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: cbMalen(z); return 0;
    case WM_ENABLE:
        if (z.edit) EnableWindow(z.edit, wp != 0);
        if (z.liste) EnableWindow(z.liste, wp != 0);
        InvalidateRect(h, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        const char* t = reinterpret_cast<const char*>(lp);
        if (z.edit) {
            SendMessage(z.edit, WM_SETTEXT, 0, lp);
            return TRUE;
        }
        LRESULT i = cbL(z, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lp);
        // Without an edit the exact text is selected; empty text or no match clears the selection,
        // and no match returns CB_ERR.
        cbSetzen(z, t && *t ? static_cast<int>(i) : -1);
        return i >= 0 ? TRUE : CB_ERR;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (z.edit) return SendMessage(z.edit, msg, wp, lp);
        int i = cbWahl(z);
        std::string t = i >= 0 ? cbItemText(z, i) : "";
        if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(t.size());
        char* buf = reinterpret_cast<char*>(lp);
        if (!buf || wp == 0) return 0;
        // At most wp - 1 characters plus a terminator are copied: wp 4 and "Hallo" give "Hal" and
        // return 3.
        size_t n = std::min(t.size(), static_cast<size_t>(wp - 1));
        std::memcpy(buf, t.data(), n);
        buf[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETDLGCODE: return cbDlgCode(z, DLGC_WANTARROWS | DLGC_WANTCHARS, lp);
    case WM_SETFOCUS:
        if (z.edit) {
            // The focus is passed to the edit; the box's fokus flag is set when EN_SETFOCUS
            // arrives in cbKind.
            SetFocus(z.edit);
            if (cbLebt(h, &z)) SendMessage(z.edit, EM_SETSEL, 0, -1);
            return 0;
        }
        if (!z.fokus) {
            z.fokus = true;
            InvalidateRect(h, nullptr, FALSE);
            cbMelden(z, CBN_SETFOCUS);
        }
        return 0;
    case WM_KILLFOCUS: {
        HWND neu = static_cast<HWND>(wp);
        // Focus moving into the box's own edit or list is not a loss.
        if (neu && (neu == z.edit || neu == z.liste)) return 0;
        cbSchliessen(z, 0);
        if (!cbLebt(h, &z)) return 0;
        if (z.fokus) {
            z.fokus = false;
            InvalidateRect(h, nullptr, FALSE);
            cbMelden(z, CBN_KILLFOCUS);
        }
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (cbTaste(z, msg, wp)) return 0;
        // Untaken plain keys are swallowed; untaken system keys go to DefWindowProc.
        return msg == WM_SYSKEYDOWN ? DefWindowProc(h, msg, wp, lp) : 0;
    case WM_CHAR: {
        if (z.edit) return SendMessage(z.edit, msg, wp, lp);
        // Control characters are ignored. LB_FINDSTRING starts after the current selection, so
        // typing the same letter again moves on to the next item beginning with it.
        if (wp < 0x20) return 0;
        char p[2] = {static_cast<char>(wp), 0};
        LRESULT i = cbL(z, LB_FINDSTRING, static_cast<WPARAM>(cbWahl(z)), reinterpret_cast<LPARAM>(p));
        if (i >= 0) cbGehen(z, static_cast<int>(i));
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (cbEinfach(z)) return 0;
        // The click takes the focus first; focus handlers may destroy the box.
        if (GetFocus() != h && GetFocus() != z.edit) SetFocus(h);
        if (!cbLebt(h, &z)) return 0;
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        RECT k = cbKnopf(z);
        // On a drop-down only the button toggles the list; on a drop-down list a click anywhere
        // does.
        bool aufKnopf = p.x >= k.left && p.x < k.right && p.y >= 0 && p.y < z.feldHoehe;
        if (aufKnopf || cbNurListe(z)) {
            if (z.offen)
                cbSchliessen(z, 1);
            else
                cbOeffnen(z);
        }
        return 0;
    }
    case WM_COMMAND: return cbKind(z, wp, lp);
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: {
        HWND eltern = GetParent(h);
        // Owner-draw messages, the list's included, go on to the box's parent.
        return eltern ? SendMessage(eltern, msg, wp, lp) : 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
        HWND eltern = GetParent(h);
        return eltern ? SendMessage(eltern, msg, wp, lp) : DefWindowProc(h, msg, wp, lp);
    }

    case CB_ADDSTRING: return cbL(z, LB_ADDSTRING, wp, lp);
    case CB_INSERTSTRING: return cbL(z, LB_INSERTSTRING, wp, lp);
    case CB_DELETESTRING: {
        LRESULT r = cbL(z, LB_DELETESTRING, wp, lp);
        // Deleting may shift the selection; gemeldet follows without a notification.
        z.gemeldet = cbWahl(z);
        return r;
    }
    case CB_RESETCONTENT:
        cbL(z, LB_RESETCONTENT);
        if (!cbLebt(h, &z)) return 0;
        // After a reset nothing counts as reported, and the edit is cleared without CBN_EDIT
        // notifications.
        z.gemeldet = -1;
        if (z.edit) {
            z.feldIntern = true;
            SendMessage(z.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            if (!cbLebt(h, &z)) return CB_OKAY;
            z.feldIntern = false;
        }
        InvalidateRect(h, nullptr, FALSE);
        return CB_OKAY;
    case CB_GETCOUNT: return cbL(z, LB_GETCOUNT);
    case CB_GETLBTEXT: return cbL(z, LB_GETTEXT, wp, lp);
    case CB_GETLBTEXTLEN: return cbL(z, LB_GETTEXTLEN, wp, lp);
    case CB_FINDSTRING: return cbL(z, LB_FINDSTRING, wp, lp);
    case CB_FINDSTRINGEXACT: return cbL(z, LB_FINDSTRINGEXACT, wp, lp);
    case CB_GETITEMDATA: return cbL(z, LB_GETITEMDATA, wp, lp);
    case CB_SETITEMDATA: return cbL(z, LB_SETITEMDATA, wp, lp);
    case CB_GETTOPINDEX: return cbL(z, LB_GETTOPINDEX);
    // Success answers 0, failure CB_ERR.
    case CB_SETTOPINDEX: return cbL(z, LB_SETTOPINDEX, wp) == LB_ERR ? CB_ERR : 0;
    case CB_GETHORIZONTALEXTENT: return cbL(z, LB_GETHORIZONTALEXTENT);
    case CB_SETHORIZONTALEXTENT: cbL(z, LB_SETHORIZONTALEXTENT, wp); return 0;
    case CB_INITSTORAGE: return cbL(z, LB_INITSTORAGE, wp, lp);
    case CB_DIR: return cbL(z, LB_DIR, wp, lp);
    case CB_SETLOCALE:
    // Locale messages are accepted and answer 0.
    case CB_GETLOCALE: return 0;
    case CB_SETCURSEL: return cbSetzen(z, static_cast<int>(wp));
    case CB_GETCURSEL: {
        int i = cbWahl(z);
        return i >= 0 ? i : CB_ERR;
    }
    case CB_SELECTSTRING: {
        LRESULT i = cbL(z, LB_FINDSTRING, wp, lp);
        if (i < 0) return CB_ERR;
        return cbSetzen(z, static_cast<int>(i));
    }
    case CB_SHOWDROPDOWN:
        if (wp)
            cbOeffnen(z);
        else
            cbSchliessen(z, 2);
        // Answers TRUE whether or not the list actually opened or closed.
        return TRUE;
    case CB_GETDROPPEDSTATE: return z.offen ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        RECT* r = reinterpret_cast<RECT*>(lp);
        if (!r) return CB_ERR;
        RECT w;
        GetWindowRect(h, &w);
        *r = RECT{w.left, w.top, std::max<LONG>(w.right, w.left + z.listeBreite), w.top + z.listeHoehe};
        return CB_OKAY;
    }
    case CB_SETDROPPEDWIDTH: z.listeBreite = static_cast<int>(wp); return z.listeBreite;
    case CB_GETDROPPEDWIDTH: {
        RECT w;
        GetWindowRect(h, &w);
        // The dropped width is never less than the window's own width.
        return std::max<LONG>(w.right - w.left, z.listeBreite);
    }
    case CB_SETITEMHEIGHT: {
        int hoehe = static_cast<int>(lp);
        // Heights must lie in 1..255; wp -1 sets the selection field, other values a list item.
        if (hoehe <= 0 || hoehe > 255) return CB_ERR;
        if (static_cast<int>(wp) == -1) {
            z.itemHoehe = hoehe;
            cbHoeheSetzen(z);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        return cbL(z, LB_SETITEMHEIGHT, wp, hoehe) == LB_ERR ? CB_ERR : 0;
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wp) == -1) return z.itemHoehe;
        return cbL(z, LB_GETITEMHEIGHT, wp);
    case CB_SETEXTENDEDUI: z.erweitert = wp != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return z.erweitert ? TRUE : FALSE;
    case CB_LIMITTEXT:
        if (!z.edit) return FALSE;
        SendMessage(z.edit, EM_LIMITTEXT, wp, 0);
        return TRUE;
    case CB_GETEDITSEL:
        if (!z.edit) return CB_ERR;
        return SendMessage(z.edit, EM_GETSEL, wp, lp);
    case CB_SETEDITSEL:
        if (!z.edit) return CB_ERR;
        // The words are sign-extended so -1 keeps its EM_SETSEL meaning.
        SendMessage(z.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lp))), static_cast<short>(HIWORD(lp)));
        return TRUE;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

LRESULT CALLBACK cbProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* z = new CbZustand();
        z->h = h;
        SetWindowLongPtr(h, 0, reinterpret_cast<LONG_PTR>(z));
        // WS_VSCROLL / WS_HSCROLL of a combo box belong to its list, not to
        // the box's own frame.
        DWORD stil = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
        // The scroll bits are removed from the box's style before default creation handles it.
        if (stil & (WS_VSCROLL | WS_HSCROLL))
            SetWindowLong(h, GWL_STYLE, static_cast<LONG>(stil & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProc(h, msg, wp, lp);
    }
    CbZustand* z = cbVon(h);
    // Messages without a state, before WM_NCCREATE or after WM_NCDESTROY, go to DefWindowProc.
    if (!z) return DefWindowProc(h, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // The slot is cleared before the delete so cbLebt fails for anyone still holding z.
        SetWindowLongPtr(h, 0, 0);
        delete z;
        return DefWindowProc(h, msg, wp, lp);
    }
    return cbNachricht(*z, msg, wp, lp);
}

}  // namespace

// ---- The dropped list ------------------------------------------------------------------------------

bool cbListeNachricht(LbZustand& l, UINT msg, WPARAM wp, LPARAM lp, LRESULT* ergebnis)
{
    CbZustand* z = l.combo ? cbVon(l.combo) : nullptr;
    // Returns true when a message of the popup list is handled here, with *ergebnis as its result;
    // false leaves it to the list. Simple boxes never take this path.
    if (!z || z->liste != l.h || cbEinfach(*z)) return false;
    *ergebnis = 0;
    HWND lh = l.h;
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    RECT c;
    GetClientRect(lh, &c);
    // Client coordinates from lParam; used only by the mouse cases.
    bool drin = p.x >= 0 && p.y >= 0 && p.x < c.right && p.y < c.bottom;
    switch (msg) {
    // The popup never activates, so the window holding the box stays active.
    case WM_MOUSEACTIVATE: *ergebnis = MA_NOACTIVATE; return true;
    case WM_SETFOCUS:
        // The focus belongs to the combo box.
        SetFocus(z->edit ? z->edit : z->h);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!z->offen) return true;
        if (!drin) {
            // A press elsewhere closes the list; on the combo box itself it
            // must not open it again at once.
            cbSchliessen(*z, 0);
            return true;
        }
        // comboMaus records a press inside; the selection follows the pointer, but only the
        // button-up chooses.
        l.comboMaus = 1;
        bool aus = false;
        int i = lbItemBei(l, p, &aus);
        // aus reports a point past the items, which selects nothing.
        if (i >= 0 && !aus) lbWahlSetzen(l, i);
        return true;
    }
    case WM_MOUSEMOVE: {
        if (!z->offen || !drin) return true;
        bool aus = false;
        int i = lbItemBei(l, p, &aus);
        if (i >= 0 && !aus) lbWahlSetzen(l, i);
        return true;
    }
    case WM_LBUTTONUP: {
        // A release outside the list or off any item leaves the list open.
        if (!z->offen || !drin) return true;
        bool aus = false;
        int i = lbItemBei(l, p, &aus);
        if (i < 0 || aus) return true;
        lbWahlSetzen(l, i);
        cbSchliessen(*z, 1);
        return true;
    }
    case WM_CAPTURECHANGED:
        // Capture lost to another window cancels the open list.
        if (z->offen && static_cast<HWND>(lp) != lh) cbSchliessen(*z, 0);
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Keys go to the box's key handling and are always taken.
        cbTaste(*z, msg, wp);
        return true;
    default: return false;
    }
}

void plComboAnmelden()
{
    // The part classes are registered first, since cbAnlegen creates EDIT and ComboLBox windows.
    plEditAnmelden();
    plListeAnmelden();
    // One LONG_PTR of extra bytes holds the CbZustand pointer.
    plKlasseSichern("COMBOBOX", cbProc, CS_DBLCLKS | CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW, sizeof(LONG_PTR));
}
