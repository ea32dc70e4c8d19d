// Window utilities and dialog layout. Prefix `wi`, `Str` (file helpers
// `ww`). Geometry acts on the current dialog (wiDlgFenster: the top of the
// current-dialog stack, else the main window); rectangles are read in the
// dialog's client coordinates and set without z-order change, activation or
// copying of old contents. May call platform/, support/, config/, the dialog
// manager, the dialog items (dlgitem.h), the frame record (anwdaten.h),
// winbib.h, wibild.h and tbarhaken.h.
#include "winlib/wiwerk.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "config/apstil.h"
#include "support/zahlen.h"
#include "config/textring.h"
#include "platform/fenster/accel.h"
#include "platform/dienste/bildlader.h"
#include "platform/ctl/ctl_status.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/dienste/lokalbefehl.h"
#include "platform/fenster/menue.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/ressource.h"
#include "platform/dateien/shell.h"
#include "platform/gdi/systemwerte.h"
#include "support/basis.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/pruefnaht.h"
#include "winlib/tbarhaken.h"
#include "winlib/wibild.h"
#include "winlib/winbib.h"

namespace {

inline constexpr int WWACCELNAMESUP = 40;
// Holds the name of the accelerator table last loaded by wiAccelSetzen, limited to WWACCELNAMESUP
// characters.
char wwAccel[WWACCELNAMESUP + 1] = "ANW_ACCEL";

// Used for every move of a control in this file; unlike wiFensterSetzen, these moves also keep the
// old contents from being copied.
inline constexpr UINT WWSETZEN = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;

bool wwImBereich(int id) { return id >= WIIDERSTES && id <= WIIDLETZTES; }

// The controls of an id list: the first id, then the rest of the va_list up
// to the first id outside 2000..8999; a first id 0 (when allowed) stands
// for every child of the dialog.
std::vector<HWND> wwListe(int erstes, va_list ap, bool nullAlle)
{
    // Handles are collected first, so moving them later does not disturb the walk over the
    // children.
    std::vector<HWND> v;
    HWND dlg = wiDlgFenster();
    if (nullAlle && erstes == 0) {
        for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
        return v;
    }
    // The list ends at the first id outside the range. A first id of 0 without nullAlle therefore
    // yields an empty list.
    for (int id = erstes; wwImBereich(id); id = va_arg(ap, int)) {
        HWND h = GetDlgItem(dlg, id);
        if (h) v.push_back(h);
    }
    return v;
}

RECT wwImDialog(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    // Maps the screen rectangle into the dialog's client coordinates, the form that wwSetzen
    // expects.
    MapWindowPoints(0, wiDlgFenster(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT wwKlient()
{
    RECT r{};
    GetClientRect(wiDlgFenster(), &r);
    return r;
}

void wwSetzen(HWND h, const RECT& r)
{
    SetWindowPos(h, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, WWSETZEN);
}

// Moves controls down by `pixel` (negative: up); a control taller than
// WIHOCHSUP dialog units keeps its bottom edge.
void wwRunter(const std::vector<HWND>& v, int pixel)
{
    int hoch = wiDlgEinheit(WIHOCHSUP);
    for (HWND h : v) {
        RECT r = wwImDialog(h);
        r.top += pixel;
        // The height is taken from the original top. Example: with hoch 20, a control from 10 to
        // 25 moved by 8 becomes 18 to 33, while one from 10 to 50 becomes 18 to 50.
        if (r.bottom - (r.top - pixel) <= hoch) r.bottom += pixel;
        wwSetzen(h, r);
    }
}

// Each output pointer may be null, and that edge is then skipped.
void wwAus(const RECT& r, int* l, int* o, int* rr, int* u)
{
    if (l) *l = r.left;
    if (o) *o = r.top;
    if (rr) *rr = r.right;
    if (u) *u = r.bottom;
}

}  // namespace

// ---- Layout ----------------------------------------------------------------------------------
int wiTbarVersatz() { return TbarKnopfHoehe() - 14; }

void wiItemsUnterTbar(int id, ...)
{
    va_list ap;
    va_start(ap, id);
    std::vector<HWND> v = wwListe(id, ap, true);
    va_end(ap);
    // A first id of 0 moves every child of the dialog.
    wwRunter(v, wiDlgEinheit(wiTbarVersatz()));
}

void wiItemsRunter(int n, ...)
{
    va_list ap;
    va_start(ap, n);
    // n is the distance in dialog units. The ids follow it, and the first of them is read here
    // because wwListe takes it separately.
    int erstes = va_arg(ap, int);
    std::vector<HWND> v = wwListe(erstes, ap, true);
    va_end(ap);
    wwRunter(v, wiDlgEinheit(n));
}

namespace {
std::vector<HWND> wwAlle()
{
    std::vector<HWND> v;
    for (HWND h = GetWindow(wiDlgFenster(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
    return v;
}
}  // namespace

// wiAllesUeberTbar moves by the same amount upward, so the two undo each other.
void wiAllesUnterTbar() { wwRunter(wwAlle(), wiDlgEinheit(wiTbarVersatz())); }

void wiAllesUeberTbar() { wwRunter(wwAlle(), -wiDlgEinheit(wiTbarVersatz())); }

// n is both the dialog-unit distance and the va_start anchor. The ids come after it, and 0 does
// not mean all children here.
#define WW_LISTE(n, v)                        \
    va_list ap;                               \
    va_start(ap, n);                          \
    int erstes_ = va_arg(ap, int);            \
    std::vector<HWND> v = wwListe(erstes_, ap, false); \
    va_end(ap)

void wiItemsLinksBis(int n, ...)
{
    WW_LISTE(n, v);
    for (HWND h : v) {
        RECT r = wwImDialog(h);
        // Only the left edge moves, so the control widens or narrows while its right edge stays
        // put.
        r.left = wiDlgEinheit(n);
        wwSetzen(h, r);
    }
}

void wiItemsObenBis(int n, ...)
{
    WW_LISTE(n, v);
    for (HWND h : v) {
        RECT r = wwImDialog(h);
        r.top = wiDlgEinheit(n);
        wwSetzen(h, r);
    }
}

void wiItemsRechtsBis(int n, ...)
{
    WW_LISTE(n, v);
    RECT k = wwKlient();
    for (HWND h : v) {
        RECT r = wwImDialog(h);
        // Measured from the client's right edge. Example: client right 400 and n mapping to 10
        // pixels put the right edge at 390.
        r.right = k.right - wiDlgEinheit(n);
        wwSetzen(h, r);
    }
}

void wiItemsUntenBis(int n, ...)
{
    WW_LISTE(n, v);
    RECT k = wwKlient();
    for (HWND h : v) {
        RECT r = wwImDialog(h);
        r.bottom = k.bottom - wiDlgEinheit(n);
        wwSetzen(h, r);
    }
}

void wiItemsLinksAn(int n, ...)
{
    WW_LISTE(n, v);
    for (HWND h : v) {
        RECT r = wwImDialog(h);
        int b = r.right - r.left;
        r.left = wiDlgEinheit(n);
        // The width is kept, so the control shifts instead of resizing; wiItemsRechtsAn and
        // wiItemsUntenAn do the same for the right and bottom edges.
        r.right = r.left + b;
        wwSetzen(h, r);
    }
}

int wiItemsRechtsAn(int n, ...)
{
    WW_LISTE(n, v);
    RECT k = wwKlient();
    // Answers the new left edge of the first control in the list, or -1 when the list is empty.
    int links = -1;
    for (HWND h : v) {
        RECT r = wwImDialog(h);
        int b = r.right - r.left;
        r.right = k.right - wiDlgEinheit(n);
        r.left = r.right - b;
        if (links < 0) links = r.left;
        wwSetzen(h, r);
    }
    return links;
}

void wiItemsUntenAn(int n, ...)
{
    WW_LISTE(n, v);
    RECT k = wwKlient();
    for (HWND h : v) {
        RECT r = wwImDialog(h);
        int hoehe = r.bottom - r.top;
        r.bottom = k.bottom - wiDlgEinheit(n);
        r.top = r.bottom - hoehe;
        wwSetzen(h, r);
    }
}

#undef WW_LISTE

void wiRollbalkenLayout(int rechts, int unten, int haupt, int senkrecht, int waagrecht, int ecke)
{
    HWND dlg = wiDlgFenster();
    RECT k = wwKlient();
    // The area left after the right and bottom margins, given in dialog units.
    RECT a{k.left, k.top, k.right - wiDlgEinheit(rechts), k.bottom - wiDlgEinheit(unten)};
    int d = wiDlgEinheit(WIBALKENDICKE);
    HWND hHaupt = haupt ? GetDlgItem(dlg, haupt) : 0;
    HWND hSenk = senkrecht ? GetDlgItem(dlg, senkrecht) : 0;
    HWND hWaag = waagrecht ? GetDlgItem(dlg, waagrecht) : 0;
    HWND hEcke = ecke ? GetDlgItem(dlg, ecke) : 0;
    // Space for a bar is reserved whenever its id is nonzero, even when no control with that id is
    // found.
    bool mitSenk = senkrecht != 0, mitWaag = waagrecht != 0;
    if (hHaupt) {
        RECT r = wwImDialog(hHaupt);
        // Example: a.right 390 and d 16 end the main control at 374, and the vertical bar then
        // spans 374 to 390.
        r.right = a.right - (mitSenk ? d : 0);
        r.bottom = a.bottom - (mitWaag ? d : 0);
        wwSetzen(hHaupt, r);
    }
    if (hSenk) {
        RECT r = wwImDialog(hSenk);
        r.left = a.right - d;
        r.right = a.right;
        r.bottom = a.bottom - (mitWaag ? d : 0);
        wwSetzen(hSenk, r);
    }
    if (hWaag) {
        RECT r = wwImDialog(hWaag);
        r.top = a.bottom - d;
        r.bottom = a.bottom;
        r.right = a.right - (mitSenk ? d : 0);
        wwSetzen(hWaag, r);
    }
    // The corner control fills the d by d square where the two bars meet.
    if (hEcke) wwSetzen(hEcke, RECT{a.right - d, a.bottom - d, a.right, a.bottom});
}

void wiItemUeber(int idA, int idB, int links, int rechts, int oben, int unten)
{
    HWND dlg = wiDlgFenster();
    HWND a = GetDlgItem(dlg, idA), b = GetDlgItem(dlg, idB);
    if (!a || !b) return;
    // The rectangle is given in idA's client coordinates and is placed over the same spot in the
    // dialog.
    RECT r{links, oben, rechts, unten};
    MapWindowPoints(a, dlg, reinterpret_cast<POINT*>(&r), 2);
    wwSetzen(b, r);
}

// ---- Rectangles and windows -------------------------------------------------------------------
void wiItemRechteck(int id, int* l, int* o, int* r, int* u)
{
    HWND h = GetDlgItem(wiDlgFenster(), id);
    // An unknown id reports all zeros.
    wwAus(h ? wwImDialog(h) : RECT{}, l, o, r, u);
}

void wiFensterDlgRechteck(HWND fenster, int* l, int* o, int* r, int* u)
{
    wwAus(fenster ? wwImDialog(fenster) : RECT{}, l, o, r, u);
}

void wiHauptRechteck(HWND fenster, int* l, int* o, int* r, int* u)
{
    RECT rc{};
    GetWindowRect(fenster, &rc);
    // Reports the window in the main window's client coordinates rather than the current dialog's.
    MapWindowPoints(0, anwHauptfenster(), reinterpret_cast<POINT*>(&rc), 2);
    wwAus(rc, l, o, r, u);
}

void wiFensterKoord(HWND fenster, int* l, int* o, int* r, int* u)
{
    RECT rc{};
    GetWindowRect(fenster, &rc);
    wwAus(rc, l, o, r, u);
}

void wiKlientKoord(HWND fenster, int* l, int* o, int* r, int* u)
{
    RECT rc{};
    GetClientRect(fenster, &rc);
    // The client rectangle in screen coordinates.
    MapWindowPoints(fenster, 0, reinterpret_cast<POINT*>(&rc), 2);
    wwAus(rc, l, o, r, u);
}

void wiItemSetzen(int id, int l, int o, int r, int u)
{
    HWND h = GetDlgItem(wiDlgFenster(), id);
    if (h) wwSetzen(h, RECT{l, o, r, u});
}

void wiFensterSetzen(HWND fenster, int l, int o, int r, int u)
{
    // Unlike wwSetzen, old contents may be copied here.
    SetWindowPos(fenster, 0, l, o, r - l, u - o, SWP_NOZORDER | SWP_NOACTIVATE);
}

void wiFensterGroesse(HWND fenster, int breite, int hoehe)
{
    SetWindowPos(fenster, 0, 0, 0, breite, hoehe, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void wiFensterBewegen(HWND fenster, int x, int y, int breite, int hoehe) { MoveWindow(fenster, x, y, breite, hoehe, TRUE); }

void wiPunktUmrechnen(HWND von, int x, int y, HWND nach, int* xAus, int* yAus)
{
    POINT p{x, y};
    MapWindowPoints(von, nach, &p, 1);
    if (xAus) *xAus = p.x;
    if (yAus) *yAus = p.y;
}

void wiDlgZentrieren() { wiZentrieren(wiDlgFenster()); }

void wiDlgIcon(const char* name)
{
    char dlgName[DLGNAMESUP + 1];
    HWND dlg = wiDlgFenster();
    // Loads an icon at the small-icon size from the module that holds the current dialog's
    // template.
    HANDLE icon = LoadImage(wiDlgModul(wiDlgName(dlgName)), name, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                            GetSystemMetrics(SM_CYSMICON), 0);
    if (icon) SendMessage(dlg, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(icon));
}

void wiDlgHauptmenu(const char* name)
{
    char dlgName[DLGNAMESUP + 1];
    HMENU m = LoadMenu(wiDlgModul(wiDlgName(dlgName)), name);
    if (m) SetMenu(wiDlgFenster(), m);
}

void wiMenuPunktWeg(int art, int id)
{
    // Kind 0 goes through wiMenuLoeschen. Any other kind deletes the item by command id from the
    // current dialog's menu bar.
    if (art == 0) wiMenuLoeschen(id);
    else DeleteMenu(GetMenu(wiDlgFenster()), static_cast<UINT>(id), MF_BYCOMMAND);
}

void wiAccelSetzen(const char* name)
{
    // Asking again for the current name changes nothing.
    if (!name || strvgl(name, wwAccel) == 0) return;
    HACCEL neu = LoadAccelerators(anwInstanz(), name);
    if (!neu) {
        wiDebug("ERROR LoadAccelerators(%s)\n", name);
        return;
    }
    // The new table is swapped in before the old one is destroyed, so a failed load keeps the old
    // table active.
    HACCEL alt = anwDaten()->accel;
    anwDaten()->accel = neu;
    strkopie(wwAccel, name, WWACCELNAMESUP);
    if (alt && !DestroyAcceleratorTable(alt)) wiDebug("ERROR DestroyAcceleratorTable()\n");
}

const char* wiAccelName() { return wwAccel; }

// Only the remembered name is reset; the table in use stays, and a later wiAccelSetzen with this
// name is then ignored.
void wiAccelZuruecksetzen() { strkopie(wwAccel, "ANW_ACCEL", WWACCELNAMESUP); }

int wiNotifyKlick(int notification)
{
    // Answers 1 for a single click, 2 for a double click and 0 for any other notification.
    if (notification == static_cast<int>(NM_CLICK)) return 1;
    if (notification == static_cast<int>(NM_DBLCLK)) return 2;
    return 0;
}

int wiComboEreignis(int id, WPARAM befehl)
{
    // A command from any other control answers 0.
    if (LOWORD(befehl) != static_cast<WORD>(id)) return 0;
    // Answers 1 while the edit text changes, 2 on a new selection, and 3 on a double click or a
    // confirmed selection.
    switch (HIWORD(befehl)) {
    case CBN_EDITUPDATE:
        return 1;
    case CBN_SELCHANGE:
        return 2;
    case CBN_DBLCLK:
    case CBN_SELENDOK:
        return 3;
    default:
        return 0;
    }
}

void wiComboAufklappen(int id, int zeigen)
{
    SendMessage(GetDlgItem(wiDlgFenster(), id), CB_SHOWDROPDOWN, zeigen ? TRUE : FALSE, 0);
}

int wiNaechstesItem(int id)
{
    HWND dlg = wiDlgFenster();
    // The next tab stop after the control, or 0 when there is none.
    HWND h = GetNextDlgTabItem(dlg, GetDlgItem(dlg, id), FALSE);
    return h ? GetDlgCtrlID(h) : 0;
}

void wiText(HWND fenster, const char* text) { SetWindowText(fenster, text); }

void wiItemText(HWND dialog, int id, const char* text) { SetDlgItemText(dialog, id, text); }

void wiStilAusgabe(HWND fenster)
{
    wiDebug("Style: %08X\n", static_cast<unsigned>(GetWindowLong(fenster, GWL_STYLE)));
    wiDebug("ExStl: %08X\n", static_cast<unsigned>(GetWindowLong(fenster, GWL_EXSTYLE)));
}

void wiDebugZeile(const char* format, ...)
{
    char text[WIDEBUGSUP + 2];
    va_list ap;
    va_start(ap, format);
    // The limit of WIDEBUGSUP leaves room in text for the newline and terminator. Example: at most
    // WIDEBUGSUP - 1 characters, then '\n' at index WIDEBUGSUP - 1, then '\0'.
    std::vsnprintf(text, WIDEBUGSUP, format, ap);
    va_end(ap);
    size_t n = std::strlen(text);
    text[n] = '\n';
    text[n + 1] = '\0';
    OutputDebugString(text);
}

// ---- Buttons and tooltips ------------------------------------------------------------------------
namespace {

// The creation text of control `id`: its line in the current dialog's
// template, else the control's text. A graphic button answers its label,
// not the text it was created with, once it holds one.
void wkAnlageText(HWND dlg, int id, char* text, size_t groesse)
{
    char name[DLGNAMESUP + 1];
    wiDlgName(name);
    // The template is searched only while a current dialog exists. With duplicate ids the first
    // element wins.
    if (const RcDialog* d = wiDlgIndex() >= 0 ? rcDialog(wiDlgModul(name), name) : nullptr) {
        for (const RcDlgElement& e : d->elemente)
            if (e.id == id) {
                // The copy is cut to groesse - 1 characters.
                strkopie(text, groesse, e.text.c_str(), static_cast<int>(groesse) - 1);
                return;
            }
    }
    text[0] = '\0';
    GetDlgItemText(dlg, id, text, static_cast<int>(groesse));
}

// One button of the current dialog from its text "NAME label" or
// "NAME;label": the picture named by the first word (which ends at a blank,
// a tab or the ';' the templates write), the rest as tooltip - cut at ';',
// the first '&' and the first '!' removed.
void wkGrbuEinrichten(HWND dlg, int id)
{
    char text[WIGRBUTEXTSUP + 1] = "";
    wkAnlageText(dlg, id, text, sizeof text);
    const char* p = text;
    while (istweiss(static_cast<unsigned char>(*p))) ++p;
    size_t n = 0;
    while (p[n] != '\0' && p[n] != ';' && !istweiss(static_cast<unsigned char>(p[n]))) ++n;
    char bild[WIGRBUTEXTSUP + 1];
    strkopie(bild, sizeof bild, p, static_cast<int>(n));
    wiItemBitmapLaden(id, bild);
    char rest[WIGRBUTEXTSUP + 1];
    // p + n + 1 skips the character that ended the name. Text holding only a name leaves rest
    // empty, so no tooltip is set.
    strkopie(rest, sizeof rest, p[n] != '\0' ? p + n + 1 : "", WIGRBUTEXTSUP);
    strtrim(rest);
    int k = zeichenpos(rest, ';');
    if (k >= 0) rest[k] = '\0';
    k = zeichenpos(rest, '&');
    if (k >= 0) strloeschen(rest, k, 1);
    k = zeichenpos(rest, '!');
    if (k >= 0) strloeschen(rest, k, 1);
    if (*rest) wiDlgTooltip(id, TextRing(nullptr, id, rest));
}

}  // namespace

void wiGrbuEinrichten(int id, ...)
{
    va_list ap;
    va_start(ap, id);
    HWND dlg = wiDlgFenster();
    // Buttons are set up up to the first id outside WIGRBUERSTES..WIGRBULETZTES.
    for (int i = id; i >= WIGRBUERSTES && i <= WIGRBULETZTES; i = va_arg(ap, int)) wkGrbuEinrichten(dlg, i);
    va_end(ap);
}

int wiGrbuAlleEinrichten()
{
    HWND dlg = wiDlgFenster();
    int n = 0;
    for (HWND k = GetWindow(dlg, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT)) {
        char klasse[81] = "";
        GetClassName(k, klasse, sizeof klasse);
        int id = GetDlgCtrlID(k);
        // Only children of this class with a positive id are set up; the result counts them.
        if (id < 1 || strvgl(klasse, "ORVAGRBU") != 0) continue;
        wkGrbuEinrichten(dlg, id);
        ++n;
    }
    return n;
}

void wiTooltipsLoeschen() { wiDlgTooltipsWeg(); }

void wiKnopfFreiBild(int id, int frei, const char* bildAus, const char* bildAn)
{
    wiItemFrei(id, frei);
    wiItemBitmapLaden(id, frei ? bildAn : bildAus);
}

int wiGrbuAusloesen()
{
    HWND fokus = GetFocus();
    int id = fokus ? GetDlgCtrlID(fokus) : 0;
    if (id < 1) return 0;
    char klasse[81] = "";
    GetClassName(fokus, klasse, sizeof klasse);
    if (strvgl(klasse, "ORVAGRBU") != 0) return 0;
    // Posts a command whose notification code and lParam are 0, as if the focused graphic button
    // had been pressed.
    PostMessage(wiDlgFenster(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    return 1;
}

void wiKontextMenu(const char* name, LPARAM punkt, HWND fenster)
{
    // The menu-text layer passes the texts unchanged, so the menu is shown
    // as loaded.
    wiDlgPopupMenu(name, punkt, fenster);
}

void wiDlgPlatzText(char* text, int groesse, const WINDOWPLACEMENT* p)
{
    // A null or nonpositive size writes nothing.
    if (groesse <= 0) return;
    // Ten numbers separated by blanks: flags, show state, the minimised and maximised points, then
    // the normal rectangle. wiDlgPlatzLesen reads the same form back.
    std::snprintf(text, static_cast<size_t>(groesse), "%d %d %ld %ld %ld %ld %ld %ld %ld %ld", static_cast<int>(p->flags),
                  static_cast<int>(p->showCmd), static_cast<long>(p->ptMinPosition.x),
                  static_cast<long>(p->ptMinPosition.y), static_cast<long>(p->ptMaxPosition.x),
                  static_cast<long>(p->ptMaxPosition.y), static_cast<long>(p->rcNormalPosition.left),
                  static_cast<long>(p->rcNormalPosition.top), static_cast<long>(p->rcNormalPosition.right),
                  static_cast<long>(p->rcNormalPosition.bottom));
}

int wiDlgPlatzLesen(WINDOWPLACEMENT* p, const char* text)
{
    int f = 0, s = 0;
    long w[8];
    // Fewer than ten numbers answer -1 and leave p unchanged.
    if (!text || std::sscanf(text, "%d %d %ld %ld %ld %ld %ld %ld %ld %ld", &f, &s, &w[0], &w[1], &w[2], &w[3], &w[4],
                             &w[5], &w[6], &w[7]) != 10)
        return -1;
    // length is set here because the text does not carry it.
    p->length = sizeof *p;
    p->flags = static_cast<UINT>(f);
    p->showCmd = static_cast<UINT>(s);
    p->ptMinPosition = {static_cast<LONG>(w[0]), static_cast<LONG>(w[1])};
    p->ptMaxPosition = {static_cast<LONG>(w[2]), static_cast<LONG>(w[3])};
    p->rcNormalPosition = {static_cast<LONG>(w[4]), static_cast<LONG>(w[5]), static_cast<LONG>(w[6]),
                           static_cast<LONG>(w[7])};
    return 0;
}

void wiDlgPlatzLadenAkt()
{
    char name[DLGNAMESUP + 1];
    wiDlgPlatzLaden(wiDlgName(name));
}

void wiDlgPosMerken(int an) { wiDlgPosNachName(an); }

int GeschwisterLaeuft(int art)
{
    static const char* const klassen[4] = {"ZVKPVW", "ZVKEDIT", "ZVKVIEW", "ZVKBaut"};
    // Any kind outside 0..3 answers 0.
    if (art < 0 || art > 3) return 0;
    return plLokalServerLebt(klassen[art]) ? 1 : 0;
}

// ---- Texts -------------------------------------------------------------------------------------
namespace {
bool wwZiffer(char c) { return c >= '0' && c <= '9'; }

bool wwMuster(const char* t, const char* muster)
{
    size_t n = std::strlen(muster);
    if (std::strlen(t) != n) return false;
    for (size_t i = 0; i < n; ++i) {
        // '#' stands for any one digit, while every other character must match exactly, and the
        // lengths must agree.
        if (muster[i] == '#' ? !wwZiffer(t[i]) : t[i] != muster[i]) return false;
    }
    return true;
}
}  // namespace

// Answers 0 for number-like text and 1 for other text; a null pointer counts as text.
int StrIstText(const char* text)
{
    if (!text) return 1;
    if (std::strcmp(text, "0") == 0) return 0;
    // A digit other than '0', ',' or '.', then digits only: a leading '0'
    // marks an article number, which is text.
    if ((wwZiffer(text[0]) && text[0] != '0') || text[0] == ',' || text[0] == '.') {
        size_t i = 1;
        while (wwZiffer(text[i])) ++i;
        if (text[i] == '\0') return 0;
    }
    // Signs are allowed only at the front. "-1,5" answers 0, "1-2" goes on to the patterns, and an
    // empty string answers 0 here.
    if (text[0] != '0') {
        bool ok = true;
        for (size_t i = 0; text[i] && ok; ++i) {
            if (!std::strchr("0123456789.,'+-", text[i])) ok = false;
            else if ((text[i] == '-' || text[i] == '+') && i > 0) ok = false;
        }
        if (ok) return 0;
    }
    // A value shaped like "##.##.####" or "##:##" also answers 0; for example "12:30" does.
    if (wwMuster(text, "##.##.####") || wwMuster(text, "##:##")) return 0;
    return 1;
}

int StrAbschnitt(const char* text, char* ziel, int groesse, int* anfang, int* ende)
{
    int i = 0;
    while (text[i] == ' ' || text[i] == '\t') ++i;
    int a = i;
    while (text[i] != '\0' && text[i] != '\t' && !(text[i] == ' ' && text[i + 1] == ' ')) ++i;
    if (anfang) *anfang = a;
    if (ende) *ende = i;
    if (groesse <= 0) return 0;
    return strkopie(ziel, static_cast<size_t>(groesse), text + a, i - a);
}

int StrAbschnittN(const char* text, char* ziel, int groesse, int* anfang, int* ende, int n)
{
    int i = 0;
    while (text[i] != '\0' && istweiss(static_cast<unsigned char>(text[i]))) ++i;
    int a = i;
    int rest = static_cast<int>(std::strlen(text + a));
    // A negative n gives length 0, and text shorter than n is taken whole.
    int laenge = rest < n ? rest : (n < 0 ? 0 : n);
    if (rest > laenge) {
        int komma = -1, blank = -1;
        for (int k = 1; k < laenge; ++k) {
            if (text[a + k] == ',') komma = k;
            if (text[a + k] == ' ') blank = k;
        }
        // When text follows the cut, the cut moves back to just after the last comma, else to the
        // last blank. Example: "abc,def ghi" with n 8 gives "abc,".
        if (komma > 0) laenge = komma + 1;
        else if (blank > 0) laenge = blank;
    }
    if (anfang) *anfang = a;
    if (ende) *ende = a + laenge;
    if (groesse <= 0) return 0;
    return strkopie(ziel, static_cast<size_t>(groesse), text + a, laenge);
}

int StrWinkel(const char* text)
{
    // The fields are typed with either decimal point.
    char zahl[81];
    strkopie(zahl, text ? text : "", 80);
    const double wert = zahleingabe(zahl);
    // Tenths of a degree, normalised into 0..3599 before rounding so that
    // neither -0.01 nor 370 leaves the range.
    double t = std::fmod(wert * 10.0, 3600.0);
    if (t < 0) t += 3600.0;
    int w = static_cast<int>(t + 0.5);
    // Example: 359.96 gives 3599.6, which rounds to 3600 and wraps to 0.
    return w >= 3600 ? w - 3600 : w;
}

int wiWinkelHolen(int id)
{
    char text[81] = "";
    GetDlgItemText(wiDlgFenster(), id, text, sizeof text);
    return StrWinkel(text);
}

// The value is passed on as degrees. Example: 125 tenths is shown as 12.5.
void wiZehntelSetzen(int id, int zehntel) { wiDezSetzen1(id, zehntel / 10.0); }

// ---- Menu-text layer -------------------------------------------------------------------------------
// No substitution pass runs over menus and dialog texts: they are shown as
// the resources give them.
void wiMenuTexteInit() {}
void wiMenuTexteEnde() {}
void wiMenuTexteAuffrischen() {}
void wiMenuTexteUmschreiben(HMENU) {}
void wiDlgTexteAuffrischen(HWND) {}
