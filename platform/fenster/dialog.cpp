// Dialogs: creation from templates, the default dialog procedure, the modal
// loop, dialog units and the offered standard classes; see dialog.h. Prefix
// `dlg` for file helpers. Calls the window manager, the GDI and the resource
// registry through their public headers, and dialoginterna.h.
//
// Invariants:
//  1. Every dialog made here has one DlgZustand from its WM_NCCREATE (the
//     pending procedure is adopted there) until its WM_NCDESTROY.
//  2. The dialog procedure is kept in DWLP_DLGPROC when the class has the
//     extra bytes, else in the state; it sees every message from
//     WM_NCCREATE on.
//  3. A modal loop re-enables exactly the owner it disabled, before the
//     dialog is destroyed, so that the owner is activated again.
#include "platform/fenster/dialog.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/fenster/backend.h"
#include "platform/fenster/dialoginterna.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiint.h"
#include "platform/fenster/menue.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/gdi/stil3d.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/klasseint.h"

namespace {

// One state per dialog, made by dlgZustandVon and erased in WM_NCDESTROY by DefDlgProc.
std::map<HWND, DlgZustand> dlgTabelle;
// Hands the procedure from dlgErzeugen to the first message of the new window; dlgNeuAktiv is
// cleared on adoption, so only one window takes it.
DLGPROC dlgNeuProc = nullptr;
bool dlgNeuAktiv = false;

struct DlgAnbieter {
    std::string name;
    plKlassenAnbieterFn fn;
};
// Beyond this count, further offered names are reported on stderr and dropped.
constexpr size_t DLG_ANBIETERSUP = 32;
std::vector<DlgAnbieter>& dlgAnbieter()
{
    static std::vector<DlgAnbieter> v;
    return v;
}
// Control ids queued by plDialogSkript, clicked one per headless idle step in order.
std::deque<int> dlgSkriptListe;

constexpr char DLG_KLASSE[] = "#32770";

// Besides a lookup, the first window without a state that arrives while dlgNeuAktiv is set is
// taken as the dialog being made. It gets a state and the pending procedure, which is also stored
// in DWLP_DLGPROC when the class has the extra bytes.
DlgZustand* dlgZustandVon(HWND h)
{
    auto it = dlgTabelle.find(h);
    if (it != dlgTabelle.end()) return &it->second;
    if (dlgNeuAktiv && h) {
        // The window now being made by dlgErzeugen: adopt the procedure.
        DlgZustand& z = dlgTabelle[h];
        z.proc = dlgNeuProc;
        dlgNeuAktiv = false;
        if (GetClassLongPtr(h, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA)
            SetWindowLongPtr(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(z.proc));
        return &z;
    }
    return nullptr;
}

DLGPROC dlgProcVon(HWND h, const DlgZustand* z)
{
    // The DWLP_DLGPROC slot wins when the class has it, so a procedure set later with
    // SetWindowLongPtr takes effect.
    if (GetClassLongPtr(h, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA)
        return reinterpret_cast<DLGPROC>(GetWindowLongPtr(h, DWLP_DLGPROC));
    return z ? z->proc : nullptr;
}

// Messages whose dialog-procedure result is the answer itself.
bool dlgDirekt(UINT msg)
{
    switch (msg) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

LRESULT dlgKlassenProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    return DefDlgProc(h, msg, wp, lp);
}

// The extra window bytes give room for DWLP_DLGPROC and DWLP_MSGRESULT.
void dlgKlasseSichern() { plKlasseSichern(DLG_KLASSE, dlgKlassenProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA); }

double dlgFaktor()
{
    // Pixels per dialog unit are the cell height over 8, so 16 gives 2.0 and 13 gives 1.625. Both
    // axes use this one factor.
    return HIWORD(GetDialogBaseUnits()) / 8.0;
}

void dlgFokusWiederherstellen(HWND h, DlgZustand* z)
{
    HWND f = z ? z->fokus : 0;
    // Order of choice: the remembered control while it is a visible, enabled child, then the first
    // tab stop, then the dialog itself.
    if (!f || !IsWindow(f) || !IsChild(h, f) || !IsWindowVisible(f) || !IsWindowEnabled(f))
        f = GetNextDlgTabItem(h, 0, FALSE);
    if (f && f != h)
        plDialogFokus(h, f);
    else
        SetFocus(h);
}

// Leaves the window alone when it is not a button that changes by style.
void dlgKnopfStil(HWND k, DWORD art)
{
    DWORD s = static_cast<DWORD>(GetWindowLong(k, GWL_STYLE));
    // A button already of that type gets no message and so no redraw.
    if ((s & BS_TYPEMASK) == art) return;
    SendMessage(k, BM_SETSTYLE, (s & ~static_cast<DWORD>(BS_TYPEMASK)) | art, TRUE);
}

// The font of a template: FONT line or none.
HFONT dlgSchriftAus(const RcDialog* t)
{
    if (t->schriftGroesse <= 0) return 0;
    // Points become pixels at 96 dpi, so 8 pt gives -MulDiv(8, 96, 72) = -11. The negative height
    // asks for that character height.
    return CreateFont(-MulDiv(t->schriftGroesse, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      t->schrift.empty() ? "MS Shell Dlg" : t->schrift.c_str());
}

// Where a top-level dialog goes (window coordinates, screen).
POINT dlgLage(const RcDialog* t, HWND owner, int breite, int hoehe)
{
    // Template x and y are dialog units. DS_CENTER ignores them and centres on a visible,
    // non-minimised owner or else on the work area; without DS_ABSALIGN they are relative to the
    // owner's client origin.
    POINT p{plDialogPixel(t->x), plDialogPixel(t->y)};
    RECT arbeit{0, 0, PL_BILDSCHIRM_BREITE, PL_BILDSCHIRM_HOEHE};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &arbeit, 0);
    if (t->stil & DS_CENTER) {
        RECT bezug = arbeit;
        if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &bezug);
        p.x = bezug.left + (bezug.right - bezug.left - breite) / 2;
        p.y = bezug.top + (bezug.bottom - bezug.top - hoehe) / 2;
    } else if (!(t->stil & DS_ABSALIGN) && owner) {
        POINT o{0, 0};
        ClientToScreen(owner, &o);
        p.x += o.x;
        p.y += o.y;
    }
    // Keep it on the work area.
    if (p.x + breite > arbeit.right) p.x = arbeit.right - breite;
    if (p.y + hoehe > arbeit.bottom) p.y = arbeit.bottom - hoehe;
    // Left and top are clamped last, so a dialog larger than the work area keeps its top-left
    // corner on it.
    if (p.x < arbeit.left) p.x = arbeit.left;
    if (p.y < arbeit.top) p.y = arbeit.top;
    return p;
}

bool dlgKlasseIst(HWND h, const char* name)
{
    char k[64];
    if (!GetClassName(h, k, sizeof k)) return false;
    return plDialogTextGleich(k, name);
}

HWND dlgErzeugen(HINSTANCE inst, const RcDialog* t, HWND owner, DLGPROC proc, LPARAM param, bool modal)
{
    // The window is made hidden, then its controls in template order, then WM_INITDIALOG, and it
    // is shown only at the end. Each of these steps sends messages that may destroy the window, so
    // the state is fetched anew afterwards and 0 is returned once the window is gone.
    if (!t) return 0;
    plDialogKlassenSichern();
    HFONT schrift = dlgSchriftAus(t);
    DWORD stil = t->stil;
    bool kind = (stil & WS_CHILD) != 0;
    // The template gives the client size; AdjustWindowRectEx adds the frame, and is run again with
    // a menu once one loads.
    int cw = plDialogPixel(t->cx), ch = plDialogPixel(t->cy);
    RECT wr{0, 0, cw, ch};
    AdjustWindowRectEx(&wr, stil & ~static_cast<DWORD>(WS_VISIBLE), FALSE, t->exStil);
    int breite = wr.right - wr.left, hoehe = wr.bottom - wr.top;
    POINT p = kind ? POINT{plDialogPixel(t->x), plDialogPixel(t->y)} : dlgLage(t, owner, breite, hoehe);
    const char* klasse = t->klasse.empty() ? DLG_KLASSE : t->klasse.c_str();

    // A menu bar named by the template (top-level dialogs only).
    HMENU menue = (!kind && !t->menue.empty()) ? LoadMenu(inst, t->menue.c_str()) : 0;
    if (menue) {
        wr = RECT{0, 0, cw, ch};
        AdjustWindowRectEx(&wr, stil & ~static_cast<DWORD>(WS_VISIBLE), TRUE, t->exStil);
        breite = wr.right - wr.left;
        hoehe = wr.bottom - wr.top;
    }
    dlgNeuProc = proc;
    dlgNeuAktiv = true;
    // WS_VISIBLE is removed so nothing is shown before the controls and WM_INITDIALOG exist;
    // lpParam carries param.
    HWND h = CreateWindowEx(t->exStil, klasse, t->titel.c_str(), stil & ~static_cast<DWORD>(WS_VISIBLE), p.x, p.y,
                            breite, hoehe, owner, menue, inst, reinterpret_cast<LPVOID>(param));
    if (h && dlgNeuAktiv) dlgZustandVon(h);  // a class procedure that never called DefDlgProc
    dlgNeuAktiv = false;
    if (!h || !IsWindow(h)) {
        // No window owns the font and menu yet, so they are freed here.
        if (schrift) DeleteObject(schrift);
        if (menue) DestroyMenu(menue);
        return 0;
    }
    DlgZustand* z = dlgZustandVon(h);
    z->modal = modal;
    if (schrift) {
        z->schrift = schrift;
        // Marks the font as the dialog's own, which WM_NCDESTROY then deletes.
        z->schriftEigen = true;
        SendMessage(h, WM_SETFONT, static_cast<WPARAM>(schrift), FALSE);
    }
    int standard = 0;
    for (const RcDlgElement& e : t->elemente) {
        DWORD s = e.stil | WS_CHILD;
        // WS_EX_NOPARENTNOTIFY keeps control creation from sending WM_PARENTNOTIFY to the dialog,
        // and the template id becomes the control id.
        HWND c = CreateWindowEx(e.exStil | WS_EX_NOPARENTNOTIFY, e.klasse.c_str(), e.text.c_str(), s,
                                plDialogPixel(e.x), plDialogPixel(e.y), plDialogPixel(e.cx), plDialogPixel(e.cy), h,
                                static_cast<HMENU>(static_cast<UINT>(e.id)), inst, nullptr);
        if (!IsWindow(h)) return 0;
        if (!c) {
            std::fprintf(stderr, "velmo: Dialog %s: Element %d der Klasse %s nicht herstellbar\n", t->name.c_str(), e.id,
                         e.klasse.c_str());
            // With DS_NOFAILCREATE the control is skipped; otherwise the whole dialog is
            // destroyed.
            if (stil & DS_NOFAILCREATE) continue;
            DestroyWindow(h);
            return 0;
        }
        if (schrift) SendMessage(c, WM_SETFONT, static_cast<WPARAM>(schrift), FALSE);
        // The first BS_DEFPUSHBUTTON of class button becomes the default id.
        if (!standard && (s & BS_TYPEMASK) == BS_DEFPUSHBUTTON && dlgKlasseIst(c, "button")) standard = e.id;
    }
    if (!(z = dlgZustandVon(h))) return 0;
    z->standardId = standard;
    HWND erster = GetNextDlgTabItem(h, 0, FALSE);
    LRESULT r = SendMessage(h, WM_INITDIALOG, static_cast<WPARAM>(erster), param);
    if (!IsWindow(h) || !(z = dlgZustandVon(h))) return 0;
    // A nonzero answer asks for focus on the first tab stop. A visible dialog gets it at once; a
    // hidden one only remembers it for its activation.
    if (r) {
        erster = GetNextDlgTabItem(h, 0, FALSE);
        if (erster) {
            if (IsWindowVisible(h))
                plDialogFokus(h, erster);
            else
                plDialogFokusMerken(h, erster);
        }
    }
    // A dialog that called EndDialog during WM_INITDIALOG is not shown.
    if ((stil & WS_VISIBLE) && !(z = dlgZustandVon(h))->beendet) ShowWindow(h, SW_SHOWNORMAL);
    return IsWindow(h) ? h : 0;
}

UINT dlgLeerlaufNachricht()
{
    static UINT n = 0;
    // Registered once by name, so every caller compares against the same value.
    if (!n) n = RegisterWindowMessage("velmo.dialog.leerlauf");
    return n;
}

// The headless answer of an idle modal loop; see dialog.h.
void dlgLeerlauf(HWND h, int& stufe)
{
    // A window that answers the idle message nonzero handles the idle step itself. Otherwise
    // queued script clicks go first. After them comes the default button or IDOK on the first
    // step, IDCANCEL on the second, and EndDialog(-1) from the third on.
    if (SendMessage(h, dlgLeerlaufNachricht(), 0, 0)) return;
    if (!IsWindow(h)) return;
    if (!dlgSkriptListe.empty()) {
        int id = dlgSkriptListe.front();
        dlgSkriptListe.pop_front();
        plDialogKlick(h, id);
        return;
    }
    DlgZustand* z = plDialogZustand(h);
    switch (stufe++) {
    case 0: plDialogKlick(h, (z && z->standardId) ? z->standardId : IDOK); break;
    case 1: plDialogKlick(h, IDCANCEL); break;
    default: EndDialog(h, -1); break;
    }
}

bool dlgHeadless()
{
    // Idle steps are made only when the backend's name is headless.
    return std::strcmp(plBackendName(), "headless") == 0;
}

INT_PTR dlgModal(HINSTANCE inst, const RcDialog* t, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!t) return -1;
    HWND oben = owner ? GetAncestor(owner, GA_ROOT) : 0;
    if (!oben) oben = owner;
    bool gesperrt = false;
    // The owner's root is disabled only if it was enabled, so a root disabled by an outer dialog
    // stays for that dialog to enable again.
    if (oben && IsWindowEnabled(oben)) {
        EnableWindow(oben, FALSE);
        gesperrt = true;
    }
    HWND h = dlgErzeugen(inst, t, oben, proc, param, true);
    if (!h) {
        if (gesperrt) EnableWindow(oben, TRUE);
        return -1;
    }
    DlgZustand* z = dlgZustandVon(h);
    // A template without WS_VISIBLE is still shown here unless it has already ended.
    if (z && !z->beendet && !IsWindowVisible(h)) ShowWindow(h, SW_SHOWNORMAL);
    int stufe = 0;
    bool quit = false;
    int quitCode = 0;
    while (IsWindow(h) && (z = dlgZustandVon(h)) && !z->beendet) {
        if (dlgHeadless() && !plNachrichtArbeitWartet()) {
            dlgLeerlauf(h, stufe);
            continue;
        }
        MSG m;
        BOOL g = GetMessage(&m, 0, 0, 0);
        // GetMessage has taken a WM_QUIT out of the queue, so it is posted again after the dialog
        // is gone for the outer loop to see. An error (-1) is not posted again.
        if (g <= 0) {
            quit = g == 0;
            quitCode = static_cast<int>(m.wParam);
            break;
        }
        if (!IsDialogMessage(h, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    // The result is read before DestroyWindow, because WM_NCDESTROY erases the state; a dialog
    // destroyed without EndDialog gives 0.
    INT_PTR ergebnis = (z = dlgZustandVon(h)) ? z->ergebnis : 0;
    if (gesperrt) EnableWindow(oben, TRUE);
    if (IsWindow(h)) DestroyWindow(h);
    if (quit) PostQuitMessage(quitCode);
    return ergebnis;
}

}  // namespace

// ---- Internals shared with dialogitem.cpp and dialogtasten.cpp -----------------------------------

DlgZustand* plDialogZustand(HWND dlg)
{
    auto it = dlgTabelle.find(dlg);
    return it == dlgTabelle.end() ? nullptr : &it->second;
}

bool plDialogTextGleich(const char* a, const char* b)
{
    // Only A-Z fold to a-z and other bytes compare unchanged, so "Button" equals "BUTTON".
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
        if (!x) return true;
    }
}

void plDialogFokusMerken(HWND dlg, HWND ctl)
{
    // Records the focus target without moving the focus, for a dialog not yet shown. A control
    // reporting DLGC_HASSETSEL gets its whole text selected as on focus.
    if (DlgZustand* z = plDialogZustand(dlg)) z->fokus = ctl;
    if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, -1);
}

void plDialogFokus(HWND dlg, HWND ctl)
{
    if (!ctl) return;
    if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, -1);
    if (DlgZustand* z = plDialogZustand(dlg)) z->fokus = ctl;
    SetFocus(ctl);
    // GetFocus is used rather than ctl, so the default button follows where the focus actually
    // landed.
    plDialogStandardAnpassen(dlg, GetFocus());
}

void plDialogStandardAnpassen(HWND dlg, HWND fokus)
{
    DlgZustand* z = plDialogZustand(dlg);
    if (!z) return;
    HWND ziel = 0;
    // A focused push button is the default while it has the focus; otherwise the button with
    // standardId is. Every other child reporting DLGC_DEFPUSHBUTTON turns plain, and the target
    // turns default only while it reports DLGC_UNDEFPUSHBUTTON.
    if (fokus && IsChild(dlg, fokus) &&
        (SendMessage(fokus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        ziel = fokus;
    else if (z->standardId)
        ziel = GetDlgItem(dlg, z->standardId);
    for (HWND k = GetWindow(dlg, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT)) {
        LRESULT code = SendMessage(k, WM_GETDLGCODE, 0, 0);
        if (k != ziel && (code & DLGC_DEFPUSHBUTTON)) dlgKnopfStil(k, BS_PUSHBUTTON);
    }
    if (ziel && (SendMessage(ziel, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) dlgKnopfStil(ziel, BS_DEFPUSHBUTTON);
}

void plDialogKlick(HWND dlg, int id)
{
    HWND c = GetDlgItem(dlg, id);
    // A disabled control beeps instead of sending. An id with no control still sends WM_COMMAND
    // with lParam 0, so IDOK and IDCANCEL work without buttons.
    if (c && !IsWindowEnabled(c)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), static_cast<LPARAM>(c));
}

void plDialogEingabe(HWND dlg)
{
    HWND f = GetFocus();
    // Enter clicks a focused push button; otherwise it clicks the default id, or IDOK when there
    // is none.
    if (f && IsChild(dlg, f) && (SendMessage(f, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        plDialogKlick(dlg, GetDlgCtrlID(f));
        return;
    }
    DlgZustand* z = plDialogZustand(dlg);
    plDialogKlick(dlg, (z && z->standardId) ? z->standardId : IDOK);
}

// ---- Creation ---------------------------------------------------------------------------------------

namespace {
plDialogBeobachterFn dlgBeobachter = nullptr;

void dlgMelden(HINSTANCE inst, LPCSTR name)
{
    if (!dlgBeobachter) return;
    // An integer name is reported as "#" and the number, so 101 becomes "#101"; a null string name
    // is reported as empty.
    if (IS_INTRESOURCE(name)) {
        const std::string n = "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
        dlgBeobachter(inst, n.c_str());
    } else {
        dlgBeobachter(inst, name ? name : "");
    }
}
}  // namespace

void plDialogBeobachter(plDialogBeobachterFn fn) { dlgBeobachter = fn; }

HWND CreateDialogParam(HINSTANCE inst, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    dlgMelden(inst, name);
    return dlgErzeugen(inst, rcDialog(inst, name), owner, proc, param, false);
}

HWND CreateDialogIndirectParam(HINSTANCE inst, const RcDialog* tpl, HWND owner, DLGPROC proc, LPARAM param)
{
    return dlgErzeugen(inst, tpl, owner, proc, param, false);
}

INT_PTR DialogBoxParam(HINSTANCE inst, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    dlgMelden(inst, name);
    return dlgModal(inst, rcDialog(inst, name), owner, proc, param);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE inst, const RcDialog* tpl, HWND owner, DLGPROC proc, LPARAM param)
{
    return dlgModal(inst, tpl, owner, proc, param);
}

BOOL EndDialog(HWND dlg, INT_PTR result)
{
    // Only marks the dialog as ended. A modal loop sees beendet and destroys it, while a modeless
    // one is merely hidden and stays until DestroyWindow.
    DlgZustand* z = plDialogZustand(dlg);
    if (!z) return FALSE;
    z->beendet = true;
    z->ergebnis = result;
    if (!z->modal) ShowWindow(dlg, SW_HIDE);
    return TRUE;
}

// ---- Default dialog procedure -------------------------------------------------------------------------

LRESULT DefDlgProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    DlgZustand* z = dlgZustandVon(h);
    DLGPROC proc = z ? dlgProcVon(h, z) : nullptr;
    if (proc) {
        // DWLP_MSGRESULT is zeroed first, so a procedure that returns TRUE without setting it
        // answers 0.
        if (GetClassLongPtr(h, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA) SetWindowLongPtr(h, DWLP_MSGRESULT, 0);
        INT_PTR r = proc(h, msg, wp, lp);
        if (!IsWindow(h)) return r;
        // For dlgDirekt messages a nonzero return is the answer itself, and WM_INITDIALOG always
        // returns it. For other messages nonzero means handled and the answer is DWLP_MSGRESULT.
        // WM_NCDESTROY always continues so the state is freed.
        if (dlgDirekt(msg)) {
            if (r || msg == WM_INITDIALOG) return r;
        } else if (r && msg != WM_NCDESTROY) {
            return GetClassLongPtr(h, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA ? GetWindowLongPtr(h, DWLP_MSGRESULT) : 0;
        }
        // Re-read after the procedure ran, this time without the adoption path of dlgZustandVon.
        z = plDialogZustand(h);
    }
    switch (msg) {
    case WM_ERASEBKGND: {
        // The brush from WM_CTLCOLORDLG fills the client area, or the button-face colour when
        // there is none; returning 1 reports the background as erased.
        HBRUSH b = static_cast<HBRUSH>(SendMessage(h, WM_CTLCOLORDLG, wp, static_cast<LPARAM>(h)));
        if (!b) b = GetSysColorBrush(COLOR_BTNFACE);
        RECT rc;
        GetClientRect(h, &rc);
        FillRect(static_cast<HDC>(wp), &rc, b);
        return 1;
    }
    case WM_SETFONT:
        if (z) {
            // A replaced own font is collected in schriftAlt and deleted in WM_NCDESTROY.
            if (z->schriftEigen && z->schrift != static_cast<HFONT>(wp)) {
                // The template's own font stays alive: its controls use it.
                z->schriftAlt.push_back(z->schrift);
            }
            z->schrift = static_cast<HFONT>(wp);
        }
        return 0;
    case WM_GETFONT: return z ? static_cast<LRESULT>(z->schrift) : 0;
    case WM_CLOSE: {
        // Closing turns into a posted IDCANCEL click, so the procedure decides; a disabled Cancel
        // button beeps instead.
        HWND c = GetDlgItem(h, IDCANCEL);
        if (c && !IsWindowEnabled(c))
            MessageBeep(0);
        else
            PostMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(c));
        return 0;
    }
    case DM_GETDEFID:
        // The id goes in the low word and DC_HASDEFID in the high word; a dialog without a default
        // answers 0.
        return (z && z->standardId) ? MAKELRESULT(z->standardId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (z) {
            z->standardId = static_cast<int>(wp);
            plDialogStandardAnpassen(h, GetFocus());
        }
        return TRUE;
    case DM_REPOSITION: return 0;
    case WM_NEXTDLGCTL: {
        // With lParam nonzero, wParam is the control to focus. Otherwise wParam nonzero means the
        // previous tab stop and zero the next.
        HWND ziel = lp ? static_cast<HWND>(wp) : GetNextDlgTabItem(h, GetFocus(), wp != 0);
        if (ziel && IsChild(h, ziel)) plDialogFokus(h, ziel);
        return 0;
    }
    case WM_ACTIVATE:
        // Deactivation remembers the focused child, and activation restores it unless the dialog
        // is minimised.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (z && f && IsChild(h, f)) z->fokus = f;
        } else if (!IsIconic(h)) {
            dlgFokusWiederherstellen(h, z);
        }
        return 0;
    case WM_SETFOCUS:
        dlgFokusWiederherstellen(h, z);
        return 0;
    case WM_SHOWWINDOW:
        // Hiding remembers the focused child so a later show can restore it.
        if (!wp && z) {
            HWND f = GetFocus();
            if (f && IsChild(h, f)) z->fokus = f;
        }
        return DefWindowProc(h, msg, wp, lp);
    case WM_NCDESTROY:
        if (z) {
            if (z->schriftEigen) {
                if (z->schrift) DeleteObject(z->schrift);
                for (HFONT f : z->schriftAlt) DeleteObject(f);
            }
            dlgTabelle.erase(h);
        }
        return DefWindowProc(h, msg, wp, lp);
    default:
        // Answers 0 when the procedure left the idle message unhandled, so the headless loop goes
        // on with its default steps.
        if (msg == dlgLeerlaufNachricht()) return 0;
        return DefWindowProc(h, msg, wp, lp);
    }
}

// ---- Units ---------------------------------------------------------------------------------------------

HFONT plDialogSystemSchrift()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LONG GetDialogBaseUnits()
{
    // Computed once per process and cached; later font changes do not reach it.
    static LONG einheiten = 0;
    if (einheiten) return einheiten;
    // Measured once on a memory DC with the fixed font: the average width of
    // the letters and the cell height, as Windows derives them.
    int bx = 6, by = 13;
    HDC dc = CreateCompatibleDC(0);
    if (dc) {
        gdiDcOberflaecheSetzen(dc, true);  // measured as the controls draw it
        HGDIOBJ alt = SelectObject(dc, plDialogSystemSchrift());
        SIZE sz{};
        static const char abc[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        // tmHeight, without the widest character nothing here asks for.
        if (const int h = gdiTextZellHoehe(dc); h > 0) by = h;
        // The 52 letters measure twice the average width, and adding 1 before halving rounds. So
        // 338 px gives 338 / 26 = 13, then (13 + 1) / 2 = 7.
        if (GetTextExtentPoint32(dc, abc, 52, &sz) && sz.cx > 0) bx = (sz.cx / 26 + 1) / 2;
        SelectObject(dc, alt);
        DeleteDC(dc);
    }
    einheiten = MAKELONG(bx, by);
    return einheiten;
}

int plDialogPixel(int einheiten)
{
    // Rounded to the nearest pixel: at factor 2.0, 5 units are 10 px; at 1.625, 5 units are 8.125
    // and become 8.
    return static_cast<int>(std::lround(einheiten * dlgFaktor()));
}

BOOL MapDialogRect(HWND dlg, LPRECT rc)
{
    // Each edge is converted alone with the same factor, and only for a known dialog.
    if (!rc || !plDialogZustand(dlg)) return FALSE;
    rc->left = plDialogPixel(rc->left);
    rc->top = plDialogPixel(rc->top);
    rc->right = plDialogPixel(rc->right);
    rc->bottom = plDialogPixel(rc->bottom);
    return TRUE;
}

// ---- Classes and script -------------------------------------------------------------------------------

void plDialogKlasseAnbieten(const char* name, plKlassenAnbieterFn registrieren)
{
    auto& v = dlgAnbieter();
    // A name already offered (compared without case) gets its function replaced instead of a
    // second entry.
    for (auto& a : v)
        if (plDialogTextGleich(a.name.c_str(), name)) {
            a.fn = registrieren;
            return;
        }
    if (v.size() >= DLG_ANBIETERSUP) {
        std::fprintf(stderr, "velmo: zu viele Steuerklassen angeboten, %s nicht aufgenommen\n", name);
        return;
    }
    v.push_back(DlgAnbieter{name, registrieren});
}

void plDialogKlassenSichern()
{
    // Runs before every dialog is built. An offered class is registered only while GetClassInfo
    // cannot find it, so it is made again after it has gone.
    dlgKlasseSichern();
    plDialogEigeneKlassen();
    for (auto& a : dlgAnbieter()) {
        WNDCLASS wc;
        if (!GetClassInfo(0, a.name.c_str(), &wc) && a.fn) a.fn();
    }
}

void plDialogSkript(int id)
{
    // Ids queued here are used only by the headless idle step of a modal loop.
    dlgSkriptListe.push_back(id);
}

void plDialogSkriptLeeren()
{
    dlgSkriptListe.clear();
}

bool plDialogIst(HWND hwnd)
{
    return plDialogZustand(hwnd) != nullptr;
}

UINT plDialogLeerlaufNachricht()
{
    return dlgLeerlaufNachricht();
}
