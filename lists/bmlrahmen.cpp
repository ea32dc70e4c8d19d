// The equipment list page's frame (see bmlbearb.h and bmlint.h): embedded
// page or separate window, the snap button between them, layout, title and
// the operations that raise or close the page.
//
// Invariants:
//  1. The external flag is read once from the ini file and written back at
//     every exit of the page.
//  2. An embedded page is registered in the frame's page table from init
//     (or docking) to exit (or undocking); a separate one never is.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "config/apstil.h"
#include "config/inidatei.h"
#include "config/reaktion.h"
#include "controls/elseite.h"
#include "lists/bmlbearb.h"
#include "lists/bmlint.h"
#include "lists/pruefnaht.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/seitendienst.h"
#include "winlib/toolbar.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"
#include "resources/velmo/bmlbearb_ids.h"

namespace {

// Pixel size of n dialog units; the same factor is used for x and y, and brDu below is its
// inverse.
constexpr int BMLENTWURFBREITE = 444;   // the template's client size, dialog units
// In BmlRahmenLayout every control whose designed left edge is at or right of this value moves
// sideways with the item panel, and every other control stays put.
constexpr int BMLPANEEL = 268;          // designed left edge of the item panel
// brFensterGroesse adds 40 pixels to each of these after converting them, so the separate window
// ends up slightly larger than the scaled units.
constexpr int BMLEXTBREITE = 462;       // separate window, dialog units (+ 40 pixels)
constexpr int BMLEXTHOEHE = 396;

// State of the one open page. ext is -1 until the ini value has been read. dannFenster and
// dannBefehl name a command that is posted when the page exits. titel and titelExt hold the last
// title set, so it is not set again for nothing. entwurf maps each control id to its designed
// rectangle.
struct BmlRahmen {
    HWND fenster = 0;
    int ext = -1;
    HWND dannFenster = 0;
    int dannBefehl = 0;
    std::string titel;
    int titelExt = -1;
    std::map<int, RECT> entwurf;   // designed rectangles in dialog units
};
// BmlLaufZuruecksetzen replaces the whole instance, but only when no live window exists.
BmlRahmen br;

// Pixels of n dialog units and back (one factor for both axes).
int brPx(int n) { return wiDlgEinheit(n); }
// The factor is taken for 100 units to keep rounding small, and max(…, 1) rules out division by
// zero. Example: if 100 units are 150 px, then 300 px gives 300*100/150 = 200 units.
int brDu(int px)
{
    const int hundert = std::max(wiDlgEinheit(100), 1);
    return px * 100 / hundert;
}

// Callback for EnumChildWindows. It stores each child's rectangle in br.fenster's client
// coordinates, converted to dialog units and keyed by control id; a later child with the same id
// overwrites the earlier one. Returning TRUE continues the enumeration. It must run before any
// layout moves a control, or moved positions would be taken as the design.
BOOL CALLBACK brMerken(HWND h, LPARAM)
{
    RECT r;
    GetWindowRect(h, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(br.fenster, &a);
    ScreenToClient(br.fenster, &b);
    br.entwurf[GetDlgCtrlID(h)] = RECT{brDu(a.x), brDu(a.y), brDu(b.x), brDu(b.y)};
    return TRUE;
}

// Takes left, top, right and bottom in dialog units and hands MoveWindow a position plus width and
// height. An id without a control is ignored.
void brSetzen(int id, int l, int o, int r, int u)
{
    HWND h = GetDlgItem(br.fenster, id);
    if (h) MoveWindow(h, brPx(l), brPx(o), brPx(r - l), brPx(u - o), TRUE);
}

// The image and tooltip describe the other mode: a separate window offers the way back into the
// main window.
void brSnapKnopf()
{
    const bool ext = BmlIstExtern() != 0;
    wiKnopfFreiBild(BML_FENSTER_WECHSELN, 1, ext ? "BMSNAPREIN" : "BMSNAPRAUS", ext ? "BMSNAPREIN" : "BMSNAPRAUS");
    wiDlgTooltip(BML_FENSTER_WECHSELN, ext ? "Im Hauptfenster darstellen" : "In separatem Fenster darstellen");
}

// A separate window shows text 4310, and an embedded page copies the main window's title. The
// cache check compares both the text and the mode.
void brTitel()
{
    char t[200] = "";
    GetWindowText(anwHauptfenster(), t, sizeof t);
    const std::string titel = BmlIstExtern() ? TextNr(4310) : t;
    if (titel == br.titel && br.titelExt == BmlIstExtern()) return;
    br.titel = titel;
    br.titelExt = BmlIstExtern();
    SetWindowText(br.fenster, titel.c_str());
}

// Keeps the window's top-left corner and sets only a fixed size.
void brFensterGroesse()
{
    RECT r;
    GetWindowRect(br.fenster, &r);
    MoveWindow(br.fenster, r.left, r.top, brPx(BMLEXTBREITE) + 40, brPx(BMLEXTHOEHE) + 40, TRUE);
}

// The page leaves the page table before it is undocked (invariant 2). The cached title is cleared
// so that a later brTitel sets the title again. Posting SEITE_ABGEDOCKT defers the main window's
// page switch until this handler has returned.
void brAbdocken()
{
    wiSeiteAbmelden(br.fenster);
    wiDlgAbdocken(br.fenster);
    wiDlgPosLadenAkt();
    brFensterGroesse();
    br.ext = 1;
    br.titel.clear();
    SetWindowText(br.fenster, TextNr(4310));
    brSnapKnopf();
    ShowWindow(br.fenster, SW_SHOW);
    PostMessage(br.fenster, WM_COMMAND, SEITE_ABGEDOCKT, 0);
}

// ext is set to 0 first, so brSnapKnopf already shows the embedded state. The separate window's
// position is saved while it is still separate.
void brAndocken()
{
    br.ext = 0;
    wiDlgPosSichernAkt();
    wiDlgAndocken(br.fenster);
    wiSeiteAnmelden(br.fenster);
    brSnapKnopf();
    ShowWindow(br.fenster, SW_SHOW);
    PostMessage(br.fenster, WM_COMMAND, SEITE_ANGEDOCKT, 0);
}

}  // namespace

void BmlLayoutMasse(int breite, int hoehe, int* b, int* h)
{
    *b = std::clamp(breite, BMLBREITEMIN, BMLBREITEMAX);
    *h = std::clamp(hoehe, BMLHOEHEMIN, BMLHOEHEMAX);
}

// Does nothing before BmlRahmenInit has recorded the design. The item panel's designed left edge
// of 268 follows w - 176, so dx = w - 444; for example w = 500 gives dx = 56. The sort buttons are
// pinned to a strip from h-12 to h-2.
void BmlRahmenLayout()
{
    if (!br.fenster || br.entwurf.empty()) return;
    RECT k;
    GetClientRect(br.fenster, &k);
    int w, h;
    BmlLayoutMasse(brDu(k.right), brDu(k.bottom), &w, &h);
    const int dx = (w - 176) - BMLPANEEL;
    for (const auto& [id, r] : br.entwurf) {
        // These controls are skipped here because the code after the loop places them.
        if (id == BML_LISTE || id == BML_BAUTEILE || (id >= BML_TYP_ALLE && id <= BML_TYP_KNX)) continue;
        const bool unten = (id >= BML_SORT_BM && id <= BML_SORT_KENNUNG) || id == BML_SORT_LABEL ||
                           (id >= BML_BAUTEILE_SORT_CODE && id <= BML_BAUTEILE_SORT_TEXT) ||
                           id == BML_BAUTEILE_SORT_LABEL;
        const int x = r.left >= BMLPANEEL ? dx : 0;
        const int o = unten ? h - 12 : r.top;
        const int u = unten ? h - 2 : r.bottom;
        brSetzen(id, r.left + x, o, r.right + x, u);
    }
    const RECT& l = br.entwurf[BML_LISTE];
    // The list keeps its left edge and grows with the size: its right edge is w - 180 from its
    // left edge, and its bottom is h - 14.
    brSetzen(BML_LISTE, l.left, l.top, l.left + w - 180, h - 14);
    const RECT& b = br.entwurf[BML_BAUTEILE];
    brSetzen(BML_BAUTEILE, b.left + dx, b.top, b.right + dx, h - 14);
    // The snap button's left edge is taken as w - 2 minus its designed width. A type button stays
    // at its designed place and is hidden once its right edge reaches that edge. operator[] gives
    // a zero rectangle for an id that was never recorded.
    const int snapLinks = w - 2 - (br.entwurf[BML_FENSTER_WECHSELN].right - br.entwurf[BML_FENSTER_WECHSELN].left);
    for (int id = BML_TYP_ALLE; id <= BML_TYP_KNX; ++id) {
        const RECT& r = br.entwurf[id];
        brSetzen(id, r.left, r.top, r.right, r.bottom);
        ShowWindow(GetDlgItem(br.fenster, id), r.right < snapLinks ? SW_SHOW : SW_HIDE);
    }
    InvalidateRect(br.fenster, nullptr, TRUE);
}

// The design is recorded before any layout runs. BmlIstExtern reads the ini value on its first
// call and decides whether the page is sized as a window or registered as a page.
void BmlRahmenInit(HWND seite)
{
    br.fenster = seite;
    br.entwurf.clear();
    EnumChildWindows(seite, brMerken, 0);
    if (BmlIstExtern()) {
        wiDlgPosLadenAkt();
        brFensterGroesse();
    } else {
        wiSeiteAnmelden(seite);
    }
    ElsSchriftIds(2, BML_SPRACHE, BML_BAUTEILE_LABEL, BML_BAUTEIL_LABEL, BML_BAUTEIL_TYP_LABEL, BML_VORSCHAU_LABEL,
                  BML_ZEILENTEXT_LABEL, BML_KENNUNG_LABEL, BML_ARTIKEL_LABEL, BML_BAUWERK_LABEL, BML_OBJEKT_LABEL,
                  BML_DISPO_LABEL, BML_PRINZIP_LABEL, BML_TEXTE_LABEL, BML_SUCHTEXT_LABEL, BML_FILTER_LABEL,
                  BML_ALLE_TEXTE, BML_INTERN, BML_EXTERN, BML_SORT_BM, BML_SORT_PFAD, BML_SORT_KENNUNG, BML_SORT_LABEL,
                  BML_BAUTEILE_SORT_CODE, BML_BAUTEILE_SORT_POSITION, BML_BAUTEILE_SORT_TEXT, BML_BAUTEILE_SORT_LABEL,
                  0);
    wiDlgIcon("DLGICON");
    brSnapKnopf();
    br.titel.clear();
    brTitel();
    BmlRahmenLayout();
    wiSeiteModus(1532);
}

void BmlRahmenExit()
{
    if (BmlIstExtern()) wiDlgPosSichernAkt();
    else wiSeiteAbmelden(br.fenster);
    if (ProfilZahlSchreiben("ArbPlatz", "BmlExtern", BmlIstExtern()) != 0) ProfilFehlerSagen();
    br.ext = -1;  // the next opening reads what was written
    if (br.dannFenster) PostMessage(br.dannFenster, WM_COMMAND, static_cast<WPARAM>(br.dannBefehl), 0);
    br.dannFenster = 0;
    br.dannBefehl = 0;
    br.fenster = 0;
    br.entwurf.clear();
}

// Frame messages of the page. The mask drops the low four bits of the WM_SYSCOMMAND code, which
// the system uses. For a close, the result is 0 when BmlAenderungenKlaeren agrees and 1 otherwise.
int BmlRahmenNachricht(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht == WM_SIZE) {
        BmlRahmenLayout();
        return 0;
    }
    if (nachricht == WM_ACTIVATE) {
        if (LOWORD(wp) != WA_INACTIVE) wiSeiteModus(1532);
        return 0;
    }
    // The undocked page's close button: the same question first.
    if (nachricht == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) return BmlAenderungenKlaeren() ? 0 : 1;
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case BML_FENSTER_WECHSELN:
        if (BmlIstExtern()) brAndocken();
        else brAbdocken();
        return 1;
    case SEITE_ANGEDOCKT: wiSeiteUmschalten(1532); return 1;
    case SEITE_ABGEDOCKT:
        // The main window goes back to the project page; the undocked page
        // stays in front.
        wiSeiteUmschalten(1530);
        SetActiveWindow(br.fenster);
        return 1;
    case SEITE_AKTIVIERT:
        SetFocus(GetDlgItem(br.fenster, BML_LISTE));
        return 1;
    case SEITE_SCHLIESSEN:
        PostMessage(br.fenster, WM_CLOSE, 0, 0);
        return 1;
    case 2998: case 2999:
        brTitel();
        return 0;
    default: return 0;
    }
}

int BmlIstExtern()
{
    // Read once and cached; any nonzero ini value counts as 1.
    if (br.ext < 0) br.ext = ProfilZahlLesen("ArbPlatz", "BmlExtern") != 0 ? 1 : 0;
    return br.ext;
}

// A stale handle of a destroyed window gives 0.
HWND BmlFenster() { return br.fenster && IsWindow(br.fenster) ? br.fenster : 0; }

void BmlLaufZuruecksetzen()
{
    // The reset also sets ext back to -1, so the ini value is read again.
    if (BmlFenster() == 0) br = BmlRahmen{};
}

int BmlFensterHeben()
{
    HWND f = BmlFenster();
    if (!f) return 0;
    // The frame hides and disables every page before it shows one.
    EnableWindow(f, TRUE);
    ShowWindow(f, SW_SHOW);
    SetActiveWindow(f);
    PostMessage(f, WM_COMMAND, SEITE_AKTIVIERT, 0);
    return 1;
}

// The command is stored for BmlRahmenExit to post; a second call before the exit replaces the
// first. A separate window is activated first.
int BmlSchliessenDann(HWND fenster, int befehl)
{
    HWND f = BmlFenster();
    if (!f) return 0;
    if (BmlIstExtern()) SetActiveWindow(f);
    br.dannFenster = fenster;
    br.dannBefehl = befehl;
    PostMessage(f, WM_COMMAND, SEITE_SCHLIESSEN, 0);
    return 1;
}
