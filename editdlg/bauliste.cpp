// The component list DB1202; see bauliste.h.
//
// The list is filled from the library the graphic state names and refilled
// by a refresh only when the current folder, the component folder or that
// library name changed since the last fill.
#include "editdlg/bauliste.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/datwache.h"
#include "config/verzeich.h"
#include "controls/ctlkern.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/popup.h"
#include "editdlg/vorschau.h"
#include "editor/edmeld.h"
#include "editor/edtseite.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "editor/ziehknopf.h"
#include "model/bauteil.h"
#include "model/beffifo.h"
#include "model/edhaken.h"
#include "model/einstell.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dlgitem.h"
#include "winlib/wibild.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/text_ids.h"

namespace {

// Command codes queued for placing: one part (BLI_ZB), one turned part (BLI_ZBW), the drawn mode
// (BLI_ZBZ), and rows in x or y (BLI_RHX, BLI_RHY).
constexpr int BLI_ZB = 80, BLI_ZBW = 81, BLI_ZBZ = 82, BLI_RHX = 87, BLI_RHY = 88;
// Each name read from the library is cut to this many characters.
constexpr int BLINAMESUP = 20;
constexpr int BLIGROSS = 200;  // dialog units of the enlarged preview at most

// bliVorschau skips a redraw for this name unless forced; bliInit clears it so the first preview
// always draws.
std::string bliGezeigt;     // component last previewed
// Indexes 0 and 1 only seed the texts and connections check boxes; index 2 decides whether
// bliVorschau draws or clears.
int bliOptionen[3] = {1, 1, 1};
// bliListeFuellen compares these with the current values to skip an unneeded refill.
std::string bliVerz, bliBauVerz, bliBib;  // of the last list fill

// Text of the selected row, or "" when no row is selected.
std::string bliGewaehlt()
{
    const int n = wiListeWahl(DB1202_LISTE);
    if (n < 0) return "";
    char t[256] = "";
    wiListeText(DB1202_LISTE, n, t);
    return t;
}

// erzwingen redraws the same component again, as after a change of the texts or connections boxes.
// The status bitmap is reloaded even when the preview is switched off.
void bliVorschau(bool erzwingen)
{
    const std::string name = bliGewaehlt();
    if (name.empty() || (!erzwingen && name == bliGezeigt)) return;
    bliGezeigt = name;
    if (bliOptionen[2])
        BtlVorschauZeichnen(name.c_str(), nullptr, DB1202_VORSCHAU, wiKnopf(DB1202_TEXTE), wiKnopf(DB1202_ANSCHLUESSE));
    else
        VorschauLeeren(DB1202_VORSCHAU);
    wiItemBitmapLaden(DB1202_STATUSBILD, BliStatusBild(name.c_str(), wiGrosseSchrift() != 0));
}

void bliListeFuellen(bool erzwingen)
{
    const STT* s = modh::EditorZustand();
    // Without an editor state the library name is "", and that is compared and opened like any
    // other name.
    const std::string verz = VerAktuell(), bauVerz = VerZeiger(2), bib = s != nullptr ? s->bd : "";
    // The remembered values are stored before the library is opened, so a library that fails to
    // open is not tried again until something changes or a fill is forced.
    if (!erzwingen && verz == bliVerz && bauVerz == bliBauVerz && bib == bliBib) return;
    bliVerz = verz;
    bliBauVerz = bauVerz;
    bliBib = bib;
    DbFuellen f;
    wiListeLeeren(DB1202_LISTE);
    BauBibHandle h;
    if (BauBibOeffnen(&h, bib.c_str()) != 0) return;  // no library: an empty list
    for (int i = 0; i < h.anzahl; ++i) {
        char name[BLINAMESUP + 1] = "";
        BauNameHolen(&h, i, name, sizeof name);
        wiListeAnhaengen(DB1202_LISTE, name);
    }
    BauBibZu(&h);
    // Selects the first row and forces its preview, since the new list may hold a different
    // component at the same name.
    wiListeWahlSetzen(DB1202_LISTE, 0);
    bliVorschau(true);
}

void bliRichtungNull()
{
    // Picks the first of the five direction buttons and writes a zero angle to match it.
    wiRadioSetzen(DB1202_0, 0, 5);
    wiTextSetzen(DB1202_WINKEL, "0.0");
}

void bliReihenAus()
{
    // Clears the three placing modes, which leaves plain placing by direction.
    for (int id : {DB1202_ZEICHNEN, DB1202_REIHE_X, DB1202_REIHE_Y}) wiKnopfSetzen(id, 0);
}

int bliInit(int, const char* const*)
{
    DbDlgAnfang(nullptr);
    DbFuellen f;
    bliGezeigt.clear();
    const bool gross = wiGrosseSchrift() != 0;
    wiItemBitmapLaden(DB1202_STATUSBILD, gross ? "BM0_G" : "BM0_K");
    // The bitmaps follow the dialog font size, as the status bitmap does through BliStatusBild.
    wiItemBitmapLaden(DB1202_RICHTUNG_BILD, gross ? "ZBRIC_G" : "ZBRIC_K");
    wiTextSetzen(DB1202_GRAD, "\xb0");
    // The three preview options of the editor settings: texts, connections,
    // a preview at all.
    for (int k = 0; k < 3; ++k) bliOptionen[k] = EdEinst()->vorOpt[k];
    wiKnopfSetzen(DB1202_TEXTE, bliOptionen[0]);
    wiKnopfSetzen(DB1202_ANSCHLUESSE, bliOptionen[1]);
    bliReihenAus();
    wiTextSetzen(DB1202_ANZAHL, "0");
    wiTextSetzen(DB1202_SUCHTEXT, "");
    // The limits match the buffers that bliReihe (10 characters) and bliSuchen (80 characters)
    // read.
    wiGrenzenSetzen({{DB1202_ANZAHL, 10}, {DB1202_SUCHTEXT, 80}});
    bliRichtungNull();
    // Registers the list as a drag source before the fill, so bliZieht is reset before any
    // preview.
    BliZiehQuelle(DB1202_LISTE, DB1202_LISTE_ZIEHEN);
    bliListeFuellen(true);
    return 0;
}

int bliExit()
{
    ZiehKnopfAbmelden(DB1202_LISTE);
    VorschauEntfernen();
    DbDlgEnde(nullptr);
    return 0;
}

void bliReihe(int code)
{
    char t[11] = "";
    wiTextHolen(DB1202_ANZAHL, t, 10);
    // atoi gives 0 for text that is not a number, so "abc" is refused like "0".
    const int anzahl = std::atoi(t);
    // Only a positive count makes a row.
    if (anzahl <= 0) {
        StatusMeldungNr(40);
        return;
    }
    BefEinreihenIntText(code, anzahl, bliGewaehlt().c_str());
}

// The modes are tested in order, and the handlers below keep at most one of them on. With none on,
// a zero angle queues BLI_ZB, and any other angle queues BLI_ZBW with that angle.
void bliSetzen()
{
    const std::string name = bliGewaehlt();
    if (name.empty()) {
        StatusMeldungNr(41);
        return;
    }
    if (wiKnopf(DB1202_ZEICHNEN)) {
        BefEinreihenText(BLI_ZBZ, name.c_str());
    } else if (wiKnopf(DB1202_REIHE_X)) {
        bliReihe(BLI_RHX);
    } else if (wiKnopf(DB1202_REIHE_Y)) {
        bliReihe(BLI_RHY);
    } else {
        const int richtung = wiWinkelHolen(DB1202_WINKEL);
        if (richtung == 0)
            BefEinreihenText(BLI_ZB, name.c_str());
        else
            BefEinreihenIntText(BLI_ZBW, richtung, name.c_str());
    }
}

void bliSuchen()
{
    char t[81] = "";
    wiTextHolen(DB1202_SUCHTEXT, t, 80);
    // A blank or empty search text changes nothing.
    strtrim(t);
    if (t[0] == '\0') return;
    const int n = wiListeAnzahl(DB1202_LISTE);
    for (int i = 0; i < n; ++i) {
        char e[256] = "";
        wiListeText(DB1202_LISTE, i, e);
        // strnvgl compares only as many characters as the search text has, so "R1" finds "R10";
        // the first match wins, and no match leaves the selection unchanged.
        if (strnvgl(e, t, static_cast<int>(std::strlen(t))) == 0) {
            wiListeWahlSetzen(DB1202_LISTE, i);
            bliVorschau(false);
            return;
        }
    }
}

// The enlarged preview over the list, drawn like the small one.
void bliGross()
{
    const std::string name = bliGewaehlt();
    // Only one enlarged preview exists at a time; a second request while it shows does nothing.
    if (name.empty() || VorschauFenster() != 0) return;
    HWND gross = VorschauAnlegen(wiDlgFenster(), DB1202_LISTE, 0, BLIGROSS, DB1202_GROSSE_VORSCHAU);
    if (gross != 0)
        BtlVorschauFenster(name.c_str(), nullptr, gross, wiKnopf(DB1202_TEXTE), wiKnopf(DB1202_ANSCHLUESSE));
}

// A drag of the selected component, previewed when it starts.
void bliZiehen(int phase, int steuer)
{
    // The preview is brought up to date when a drag starts, so it shows the component being
    // dragged.
    if (phase == 1) bliVorschau(false);
    BliZiehen(phase, steuer, bliGewaehlt().c_str());
}

int bliBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // The first switch handles its commands in every state. After it, while DbFuellt() is true,
    // the control notifications of the second switch are consumed without action.
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    case DB1202_VORSCHAU:
        // A double or right click opens the enlarged preview; the other notifications are mapped
        // to a drag phase, and non-drag ones map to 0.
        if (lp == VORSCHAUDOPPEL || lp == VORSCHAURECHTS) bliGross();
        else if (const int phase = BliVorschauZiehPhase(lp)) bliZiehen(phase, DB1202_VORSCHAU);
        return 1;
    // The list's drag button sends its phase in lp.
    case DB1202_LISTE_ZIEHEN: bliZiehen(static_cast<int>(lp), DB1202_LISTE); return 1;
    case DB1202_GROSSE_VORSCHAU:
        VorschauEntfernen();
        return 1;
    case 1:
        // Command 1 places the part unless DbEnter handles it first.
        if (!DbEnter()) bliSetzen();
        return 1;
    case DB1202_SETZEN: bliSetzen(); return 1;
    // Esc only hands the focus back to the drawing: the list stays open for
    // the next part.
    case 2: EdtTastenZurueck(); return 1;
    case DB1202_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case DB1202_SUCHEN: bliSuchen(); return 1;
    case 2999: bliListeFuellen(false); return 1;
    default: break;
    }
    if (DbFuellt()) return 1;
    switch (id) {
    case DB1202_LISTE:
        // Any selection change or double click closes the enlarged preview first.
        if (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK) VorschauEntfernen();
        if (HIWORD(wp) == LBN_SELCHANGE) bliVorschau(false);
        if (HIWORD(wp) == LBN_DBLCLK) bliSetzen();
        return 1;
    case DB1202_TEXTE:
    case DB1202_ANSCHLUESSE:
        bliVorschau(true);
        return 1;
    case DB1202_WINKEL:
        if (HIWORD(wp) == EN_CHANGE) {
            const int w = wiWinkelHolen(DB1202_WINKEL);
            DbFuellen f;
            if (w != 0) bliReihenAus();
            // The typed angle picks a matching direction button (900, 1800 and 2700 pick the 90,
            // 180 and 270 buttons), and any other angle, such as 450, picks the fifth. A nonzero
            // angle turns the row modes off.
            wiRadioSetzen(DB1202_0, w == 0 ? 0 : w == 900 ? 1 : w == 1800 ? 2 : w == 2700 ? 3 : 4, 5);
        }
        return 1;
    case DB1202_0:
    case DB1202_90:
    case DB1202_180:
    case DB1202_270:
        if (HIWORD(wp) == BN_CLICKED) {
            DbFuellen f;
            if (id != DB1202_0) bliReihenAus();
            // The ids of the four direction buttons are consecutive, so DB1202_180 writes 2 × 900
            // = 1800.
            wiZehntelSetzen(DB1202_WINKEL, (id - DB1202_0) * 900);
        }
        return 1;
    case DB1202_ZEICHNEN:
    case DB1202_REIHE_X:
    case DB1202_REIHE_Y:
        // Turning one mode on sets the direction back to zero and turns the other two modes off,
        // so the three stay mutually exclusive.
        if (HIWORD(wp) == BN_CLICKED && wiKnopf(id)) {
            DbFuellen f;
            bliRichtungNull();
            for (int andere : {DB1202_ZEICHNEN, DB1202_REIHE_X, DB1202_REIHE_Y})
                if (andere != id) wiKnopfSetzen(andere, 0);
        }
        return 1;
    default: return 0;
    }
}

}  // namespace

namespace {
bool bliZieht = false;  // a drag of a list or preview began
int bliAblage = 0;      // the command a drop posts to the dialog; 0 drops the component

// Previews answer their drag stop themselves; lists report through their
// drag button.
bool bliIstVorschau(int steuer)
{
    // A child of the current dialog counts as a preview when its window class is the display
    // class.
    char klasse[40] = "";
    GetClassName(GetDlgItem(wiDlgFenster(), steuer), klasse, sizeof klasse);
    return strvgl(klasse, CTLDISPKLASSE) == 0;
}
}  // namespace

void BliZiehQuelle(int liste, int befehl)
{
    bliZieht = false;
    // A new drag source starts with no drag under way.
    ZiehKnopfAnmelden(wiDlgFenster(), liste, befehl);
}

int BliVorschauZiehPhase(LPARAM lp)
{
    // VORSCHAUZIEHEN maps to phase 1 and each following value to the next phase. While the
    // enlarged preview shows, nothing counts as a drag.
    if (VorschauFenster() != 0 || lp < VORSCHAUZIEHEN || lp > VORSCHAUGEZOGEN) return 0;
    return static_cast<int>(lp - VORSCHAUZIEHEN) + 1;
}

void BliZiehen(int phase, int steuer, const char* name, int befehl)
{
    if (phase == 1) {
        // No name means no drag, and phases 2 and 3 are then ignored because bliZieht stays false.
        if (name == nullptr || name[0] == '\0') return;
        bliZieht = true;
        bliAblage = befehl;
        ZiehenAnfang(befehl ? 3 : 2, name);
    } else if (phase == 2 && bliZieht) {
        if (bliIstVorschau(steuer)) {
            ZiehenDispStop(steuer);
        } else {
            const POINT p = ZiehKnopfPos(steuer);
            ZiehenUeber(steuer, p.x, p.y);
        }
    } else if (phase == 3 && bliZieht) {
        bliZieht = false;
        HWND dialog = wiDlgFenster();
        EdtFokus();
        // The dialog gets bliAblage only when ZiehenEnde reports a drop and a command was given at
        // the start.
        if (ZiehenEnde() && bliAblage) PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(bliAblage), 0);
    }
}

void DB1202Oeffnen() { EdtDialogOeffnen("DB1202", bliInit, bliExit, bliBefehl); }
