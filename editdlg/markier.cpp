// Dialogs on the marked elements; see markier.h.
//
// DB1321 keeps, for the current marking, the angle already applied and the
// number of marked objects it was applied to; a refresh that finds another
// number starts again at 0 degrees.
#include "editdlg/markier.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editdlg/dbdialog.h"
#include "config/inidatei.h"
#include "config/verzeich.h"
#include "controls/elzeile.h"
#include "editdlg/dbteile.h"
#include "editdlg/textdat.h"
#include "editor/macro.h"
#include "editor/mehrfach.h"
#include "editor/edmeld.h"
#include "editor/edtseite.h"
#include "editor/baubf.h"
#include "editor/befausf.h"
#include "editor/objwahl.h"
#include "model/bauteil.h"
#include "model/beffifo.h"
#include "model/edhaken.h"
#include "model/einstell.h"
#include "model/tempzeic.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "resources/eddb/markier_ids.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dlgitem.h"
#include "winlib/wibild.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"

namespace {

// Queued with the angle difference in tenths of a degree.
constexpr int MRKDRH = 14;  // DRH: turn the marked elements

// ---- DB1322 line-up ----------------------------------------------------------------------------------

int mrkAnreihenInit(int, const char* const*)
{
    // Paired with DbDlgEnde(DBMRKELEMENT) in mrkAnreihenExit.
    DbDlgAnfang(DBMRKELEMENT);
    DbFuellen f;
    wiTextSetzen(DB1322_ANZAHL_X, "1");
    wiTextSetzen(DB1322_ANZAHL_Y, "1");
    // The editor's line-up distances start from these settings.
    DlgZahlSetzen(DB1322_ABSTAND_X, EdEinst()->kax);
    DlgZahlSetzen(DB1322_ABSTAND_Y, EdEinst()->kay);
    return 0;
}

int mrkAnreihenExit()
{
    DbDlgEnde(DBMRKELEMENT);
    return 0;
}

void mrkAnreihen()
{
    const int nx = wiZahlHolen(DB1322_ANZAHL_X), ny = wiZahlHolen(DB1322_ANZAHL_Y);
    const double dx = wiDezHolen(DB1322_ABSTAND_X), dy = wiDezHolen(DB1322_ABSTAND_Y);
    // Returns a message number, or 0 when the values can be used. On a message the dialog stays
    // open so the values can be corrected.
    const int meldung = MrkAnreihenPruefen(TzMarkAnzahl(), nx, dx, ny, dy);
    if (meldung != 0) {
        StatusMeldungNr(meldung);
        return;
    }
    MarkierteAnreihen(nx, dx, ny, dy);
    wiDlgSchliessen();
}

int mrkAnreihenBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (!DbEnter()) mrkAnreihen();
        return 1;
    case DB1322_ANREIHEN: mrkAnreihen(); return 1;
    case 2:
    case DB1322_SCHLIESSEN: wiDlgSchliessen(); return 1;
    default: return 0;
    }
}

// ---- DB1321 rotate ------------------------------------------------------------------------------------

int mrkAngewandt = 0;  // tenths of a degree applied to the current marking
int mrkAnzahl = 0;     // marked objects it was applied to

// Puts the dialog back to 0 degrees with nothing applied, and remembers the current marking's
// count for the refresh check.
void mrkDrehenZurueck()
{
    DbFuellen f;
    wiRadioSetzen(DB1321_0, 0, 5);
    wiTextSetzen(DB1321_WINKEL, "0.0");
    mrkAngewandt = 0;
    mrkAnzahl = TzMarkAnzahl();
}

int mrkDrehenInit(int, const char* const*)
{
    DbDlgAnfang(DBMRKELEMENT);
    DbFuellen f;
    wiTextSetzen(DB1321_GRAD, "\xb0");
    // The picture is chosen to match the font size in use.
    wiItemBitmapLaden(DB1321_BILD, wiGrosseSchrift() ? "ZBRIC_G" : "ZBRIC_K");
    mrkDrehenZurueck();
    return 0;
}

int mrkDrehenExit()
{
    DbDlgEnde(DBMRKELEMENT);
    return 0;
}

// The field holds the total angle wanted for this marking, and only the difference from what was
// already applied is queued. For example, entering 90.0 queues 900, and then entering 135.0 queues
// 450.
void mrkDrehen()
{
    const int winkel = wiWinkelHolen(DB1321_WINKEL);
    const int differenz = winkel - mrkAngewandt;
    mrkAngewandt = winkel;
    // With no difference nothing is queued and mrkAnzahl is left as it was.
    if (differenz == 0) return;
    mrkAnzahl = TzMarkAnzahl();
    BefEinreihenInt(MRKDRH, differenz);
}

int mrkDrehenBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    case 1:
        if (!DbEnter()) mrkDrehen();
        return 1;
    case DB1321_DREHEN: mrkDrehen(); return 1;
    case 2:
    case DB1321_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case 2999:
        // On refresh (2999), a different marked count means another marking, so the angle starts
        // again at 0.
        if (TzMarkAnzahl() != mrkAnzahl) mrkDrehenZurueck();
        return 1;
    case DB1321_WINKEL:
        if (HIWORD(wp) == EN_CHANGE && !DbFuellt()) {
            const int w = wiWinkelHolen(DB1321_WINKEL);
            DbFuellen f;
            // Exact multiples of 900 from 0 to 2700 select buttons 0..3, and any other angle
            // selects button 4. For example, 450 gives 4 and 1800 gives 2.
            wiRadioSetzen(DB1321_0, w % 900 == 0 && w < 3600 ? w / 900 : 4, 5);
        }
        return 1;
    case DB1321_0:
    case DB1321_90:
    case DB1321_180:
    case DB1321_270:
        if (HIWORD(wp) == BN_CLICKED && !DbFuellt()) {
            DbFuellen f;
            // Relies on DB1321_0, _90, _180 and _270 being consecutive ids: the offset times 900
            // gives the angle in tenths.
            wiZehntelSetzen(DB1321_WINKEL, (id - DB1321_0) * 900);
        }
        return 1;
    default: return 0;
    }
}

// ---- DB1230 mark elements near the cursor ----------------------------------------------------------------

constexpr int MRKELA = 179;
constexpr int MRKZEILE = 80;  // visible part of a line; the object number follows

// Shown to the user, so with the decimal comma of the status fields.
std::string mrkZahl7(double v)
{
    // Pads on the left to 7 characters so the columns line up; a longer text is returned whole.
    // For example, 12.5 becomes "   12,5".
    std::string t = DlgZahlFeld(v, 1);
    return t.size() < 7 ? std::string(7 - t.size(), ' ') + t : t;
}

// Pads with spaces or cuts to exactly n characters.
std::string mrkBreite(std::string t, size_t n)
{
    t.resize(n, ' ');
    return t;
}

// The object number is stored after column MRKZEILE of the line text. A line no longer than that
// yields -1.
int mrkObjekt(int zeile)
{
    char t[256] = "";
    wiListeText(DB1230_LISTE, zeile, t);
    return std::strlen(t) > static_cast<size_t>(MRKZEILE) ? std::atoi(t + MRKZEILE) : -1;
}

void mrkMarkListeFuellen()
{
    DbFuellen f;
    wiListeLeeren(DB1230_LISTE);
    const STT* z = modh::EditorZustand();
    if (z == nullptr) return;
    // A square reaching 10 units each way from the cursor position.
    const double r[4] = {z->x - 10, z->y - 10, z->x + 10, z->y + 10};
    const bool befehlsText = wiKnopf(DB1230_BEFEHLSTEXT) != 0;
    // Each element in the square on a visible layer becomes one line: its text padded or cut to
    // MRKZEILE, then its object number. Objects that are already marked are selected.
    TzBereichDurchlaufen(r, [&](int id, const STT* s, const BEF* b) {
        if (!LayerSichtbar(s->layer)) return;
        const std::string zeile = mrkBreite(befehlsText ? BefZuText(b) : MrkKurzText(*b, *s), MRKZEILE) +
                                  std::to_string(id);
        const int n = wiListeAnhaengen(DB1230_LISTE, zeile.c_str());
        if (TzIstMarkiert(id)) wiListeMarkSetzen(DB1230_LISTE, n, 1);
    });
}

int mrkMarkInit(int, const char* const*)
{
    DbDlgAnfang(DBMRKELEMENT);
    {
        DbFuellen f;
        // The text choice is read from the workstation profile and written back in mrkMarkExit.
        wiKnopfSetzen(DB1230_BEFEHLSTEXT, ProfilZahlLesen("ArbPlatz", "MarkBefTxt") != 0);
    }
    mrkMarkListeFuellen();
    return 0;
}

int mrkMarkExit()
{
    // A failed profile write is reported, but the dialog still closes.
    if (ProfilZahlSchreiben("ArbPlatz", "MarkBefTxt", wiKnopf(DB1230_BEFEHLSTEXT) ? 1 : 0) != 0) ProfilFehlerSagen();
    DbDlgEnde(DBMRKELEMENT);
    return 0;
}

// Every line whose selection differs from its object's mark is queued.
void mrkMarkAbgleichen()
{
    const int n = wiListeAnzahl(DB1230_LISTE);
    for (int i = 0; i < n; ++i) {
        const int id = mrkObjekt(i);
        if (id < 0) continue;
        const int gewaehlt = wiListeMarkiert(DB1230_LISTE, i) ? 1 : 0;
        // MRKELA takes the object number and 1 to mark or 0 to unmark, so only lines whose state
        // changed produce a command.
        if (gewaehlt != (TzIstMarkiert(id) ? 1 : 0)) BefEinreihenInt3(MRKELA, id, gewaehlt, 0);
    }
}

int mrkMarkBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM)
        return ElzOwnerDraw(DB1230_LISTE, nullptr, nachricht, static_cast<int>(wp), lp);
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (!DbEnter()) wiDlgSchliessen();
        return 1;
    case 2:
    case DB1230_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case DB1230_BEFEHLSTEXT:
        // Toggling between command text and short text rebuilds the whole list.
        if (HIWORD(wp) == BN_CLICKED && !DbFuellt()) mrkMarkListeFuellen();
        return 1;
    case DB1230_LISTE:
        if (HIWORD(wp) == LBN_SELCHANGE && !DbFuellt()) mrkMarkAbgleichen();
        return 1;
    default: return 0;
    }
}

// ---- DB1231 exchange ---------------------------------------------------------------------------------

constexpr int MRKTAU = 195;
// One command abbreviation per row, in row order; the count must equal MRKTAUSCHZEILEN.
constexpr const char* mrkTauschKuerzel[] = {"TFA", "TV", "TG", "TR", "SA", "ST", "ZB"};
constexpr int MRKTAUSCHZEILEN = 7;
constexpr int MRKTAUSCHTEXT = 40;

std::string mrkFeld(int id)
{
    char t[MRKTAUSCHTEXT + 1] = "";
    wiTextHolen(id, t, MRKTAUSCHTEXT);
    return t;
}

// True for an empty text or one of spaces only.
bool mrkLeer(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

int mrkTauschInit(int, const char* const*)
{
    for (int i = 0; i < MRKTAUSCHZEILEN; ++i)
        wiGrenzenSetzen({{DB1231_TEXT_ALT + DB1231_ZEILENABSTAND * i, MRKTAUSCHTEXT},
                         {DB1231_TEXT_NEU + DB1231_ZEILENABSTAND * i, MRKTAUSCHTEXT}});
    DbDlgAnfang(nullptr);
    DbFuellen f;
    for (int i = 0; i < MRKTAUSCHZEILEN; ++i) {
        wiTextSetzen(DB1231_TEXT_ALT + DB1231_ZEILENABSTAND * i, "");
        wiTextSetzen(DB1231_TEXT_NEU + DB1231_ZEILENABSTAND * i, "");
    }
    return 0;
}

int mrkTauschExit()
{
    DbDlgEnde(nullptr);
    return 0;
}

void mrkTauschen()
{
    for (int i = 0; i < MRKTAUSCHZEILEN; ++i) {
        if (!wiKnopf(DB1231_TEXT_AN + DB1231_ZEILENABSTAND * i)) continue;
        // Each ticked row queues its abbreviation, old text and new text separated by spaces. For
        // example, row 0 with "A" and "B" gives "TFA A B".
        const std::string t = std::string(mrkTauschKuerzel[i]) + " " +
                              mrkFeld(DB1231_TEXT_ALT + DB1231_ZEILENABSTAND * i) + " " +
                              mrkFeld(DB1231_TEXT_NEU + DB1231_ZEILENABSTAND * i);
        BefEinreihenText(MRKTAU, t.c_str());
    }
    wiDlgSchliessen();
}

int mrkTauschBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    // Ids in the rows' range whose last digit is 0 or 1 are treated as the old or new text fields
    // of a row.
    if (id >= DB1231_TEXT_ALT && id < DB1231_TEXT_ALT + DB1231_ZEILENABSTAND * MRKTAUSCHZEILEN && id % 10 < 2) {
        if (HIWORD(wp) == EN_CHANGE && !DbFuellt()) {
            const int zeile = (id - DB1231_TEXT_ALT) / DB1231_ZEILENABSTAND;
            const std::string alt = mrkFeld(DB1231_TEXT_ALT + DB1231_ZEILENABSTAND * zeile),
                              neu = mrkFeld(DB1231_TEXT_NEU + DB1231_ZEILENABSTAND * zeile);
            // The row's checkbox is ticked only when both texts are non-blank and differ, and is
            // cleared otherwise, so typing can untick a row.
            wiKnopfSetzen(DB1231_TEXT_AN + DB1231_ZEILENABSTAND * zeile, alt != neu && !mrkLeer(alt) && !mrkLeer(neu));
        }
        return 1;
    }
    switch (id) {
    case 1:
        if (!DbEnter()) mrkTauschen();
        return 1;
    case DB1231_TAUSCHEN: mrkTauschen(); return 1;
    case 2:
    case DB1231_SCHLIESSEN: wiDlgSchliessen(); return 1;
    default: return 0;
    }
}

// ---- DB1311 play a macro -------------------------------------------------------------------------------

constexpr int MRKMAC = 161;

// A name found in two of the macro folders is listed once: the first
// folder's file is the one that plays.
int mrkMakroNehmen(int verzeichnis, const char* pfad, void* u)
{
    // Directory entries are skipped. The name is cut to the part after the last '/' and before the
    // last '.', then compared with strvgl against the names already listed.
    if (verzeichnis) return 1;
    std::string n = pfad;
    const size_t schnitt = n.find_last_of('/');
    if (schnitt != std::string::npos) n.erase(0, schnitt + 1);
    const size_t punkt = n.find_last_of('.');
    if (punkt != std::string::npos) n.resize(punkt);
    auto& gesehen = *static_cast<std::vector<std::string>*>(u);
    for (const std::string& g : gesehen)
        if (strvgl(g.c_str(), n.c_str()) == 0) return 1;
    gesehen.push_back(n);
    wiListeAnhaengen(DB1311_LISTE, n.c_str());
    return 1;
}

std::string mrkMakroGewaehlt()
{
    const int n = wiListeWahl(DB1311_LISTE);
    if (n < 0) return "";
    char t[256] = "";
    wiListeText(DB1311_LISTE, n, t);
    return t;
}

int mrkMakroInit(int, const char* const*)
{
    DbDlgAnfang(DBMAKROREC);
    DbFuellen f;
    wiListeLeeren(DB1311_LISTE);
    std::vector<std::string> gesehen;
    // The folders are read in MakroOrdner's order, and that order decides which duplicate is
    // listed.
    for (const std::string& o : MakroOrdner()) verzlesennamen((o + "*.mac").c_str(), mrkMakroNehmen, &gesehen);
    wiKnopfSetzen(DB1311_PARALLELE_BEHALTEN, 0);
    return 0;
}

int mrkMakroExit()
{
    DbDlgEnde(DBMAKROREC);
    return 0;
}

void mrkMakroSpielen(bool mitSchalter)
{
    const std::string name = mrkMakroGewaehlt();
    if (name.empty()) return;
    // Only Enter and the play button switch parallel lines off, and only when the keep box is not
    // ticked; a double-click plays without this.
    if (mitSchalter && !wiKnopf(DB1311_PARALLELE_BEHALTEN)) MflBefehl(0);  // parallel lines off first
    BefEinreihenText(MRKMAC, name.c_str());
    wiDlgSchliessen();
}

int mrkMakroBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM)
        return ElzOwnerDraw(DB1311_LISTE, nullptr, nachricht, static_cast<int>(wp), lp);
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (!DbEnter()) mrkMakroSpielen(true);
        return 1;
    case DB1311_ABSPIELEN: mrkMakroSpielen(true); return 1;
    case DB1311_LISTE:
        if (HIWORD(wp) == LBN_DBLCLK) mrkMakroSpielen(false);
        return 1;
    case DB1311_ZEIGEN: {
        const std::string name = mrkMakroGewaehlt();
        if (name.empty()) return 1;
        // Shows the selected macro's file without playing it.
        TextAnzeigen(MakroPfad(name.c_str()).c_str());
        return 1;
    }
    case 2:
    case DB1311_SCHLIESSEN: wiDlgSchliessen(); return 1;
    default: return 0;
    }
}


// ---- DB1310 record or save a macro, DB1300 define a component ----------------------------------------------

constexpr int MRKREC = 160, MRKSB = 135, MRKEB = 136, MRKLB = 137;

// -1 forces the first comparison to differ, so buttons and the mark are written on the first
// refresh.
int mrkAufnahmeGezeigt = -1, mrkModusGezeigt = -1;
std::string mrkNameGezeigt;

// The recording of a macro (DB1310) and of a component (DB1300) share the
// name field, the recording mark and the three buttons.
static_assert(DB1300_NAME == DB1310_NAME && DB1300_AUFNAHME == DB1310_AUFNAHME);
// Because the ids match, mrkKnoepfe and mrkName serve DB1300 as well as DB1310.
static_assert(DB1300_START == DB1310_START && DB1300_ENDE == DB1310_OK && DB1300_VERWERFEN == DB1310_VERWERFEN);

// Reads at most n characters of the shared name field and trims them; n must fit the 64-byte
// buffer.
std::string mrkName(int n)
{
    char t[64] = "";
    wiTextHolen(DB1310_NAME, t, n);
    strtrim(t);
    return t;
}

// While something runs, or saving directly: record off, confirm and
// discard on; otherwise the other way round.
void mrkKnoepfe(bool laeuft)
{
    wiKnopfFreiBild(DB1310_START, !laeuft, "RECGRAU", "RECORD");
    wiKnopfFreiBild(DB1310_OK, laeuft, "OKGRAU", "BUTTOK");
    wiKnopfFreiBild(DB1310_VERWERFEN, laeuft, "ESCGRAU", "BUTTESC");
}

void mrkRecFuellen(bool voll)
{
    const int auf = MakroNimmtAuf() ? 1 : 0;
    const int modus = wiKnopf(DB1310_DIREKT) ? 0 : 1;
    DbFuellen f;
    if (voll || auf != mrkAufnahmeGezeigt || modus != mrkModusGezeigt) {
        // The buttons show the running state while a recording runs or while direct saving (modus
        // 0) is chosen.
        mrkKnoepfe(auf || modus == 0);
        wiItemZeigen(DB1310_AUFNAHME, auf);
    }
    // The editor's name is shown when it moved, never over what is being typed.
    const char* name = BefFlags()->makro;
    if (voll || mrkNameGezeigt != name) wiTextSetzen(DB1310_NAME, name);
    mrkNameGezeigt = name;
    mrkAufnahmeGezeigt = auf;
    mrkModusGezeigt = modus;
}

int mrkRecInit(int, const char* const*)
{
    wiGrenzeSetzen(DB1310_NAME, BEFMAKRONAMESUP);
    DbDlgAnfang(DBMAKROREC);
    {
        DbFuellen f;
        // The radio starts on its second choice while a recording runs, and on direct saving
        // otherwise.
        wiRadioSetzen(DB1310_DIREKT, MakroNimmtAuf() ? 1 : 0, 2);
    }
    mrkRecFuellen(true);
    return 0;
}

int mrkRecExit()
{
    DbDlgEnde(DBMAKROREC);
    return 0;
}

void mrkRecStarten()
{
    const std::string name = mrkName(BEFMAKRONAMESUP);
    if (name.empty()) {
        // Message 96 is shown and nothing is queued when the name is empty.
        MeldungNr(96, 0);
        return;
    }
    // MRKREC 0 with the name starts recording, and focus goes back to the editor so the commands
    // can be entered.
    BefEinreihenIntText(MRKREC, 0, name.c_str());
    EdtFokus();
}

// The name typed becomes the editor's macro name.
std::string mrkMakroNameSetzen()
{
    const std::string name = mrkName(BEFMAKRONAMESUP);
    // Cut to BEFMAKRONAMESUP as it is copied into the editor's flags.
    strkopie(BefFlags()->makro, name.c_str(), BEFMAKRONAMESUP);
    return name;
}

void mrkRecStoppen()
{
    mrkMakroNameSetzen();
    // MRKREC 1 ends the recording, under the name just stored.
    BefEinreihenInt(MRKREC, 1);
    wiDlgSchliessen();
}

void mrkRecOk()
{
    const std::string name = mrkMakroNameSetzen();
    // Without direct saving, OK ends the running recording.
    if (!wiKnopf(DB1310_DIREKT)) {
        mrkRecStoppen();
        return;
    }
    const std::string pfad = MakroAufnahmePfad(name.c_str());
    // An existing file is overwritten only after a yes; otherwise the dialog stays open.
    if (dosattrib(pfad.c_str()) != DOSATTR_FEHLT && !JaNeinFrage(46)) return;
    // MRKREC 2 with the full path saves directly to that file.
    BefEinreihenIntText(MRKREC, 2, pfad.c_str());
    wiDlgSchliessen();
}

int mrkRecBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    case 1:
        if (DbEnter()) return 1;
        // Enter follows the state: in direct mode it posts OK, otherwise it stops a running
        // recording or starts one.
        if (wiKnopf(DB1310_DIREKT))
            PostMessage(wiDlgFenster(), WM_COMMAND, DB1310_OK, 0);
        else if (MakroNimmtAuf())
            mrkRecStoppen();
        else
            mrkRecStarten();
        return 1;
    case DB1310_START: mrkRecStarten(); return 1;
    case DB1310_OK: mrkRecOk(); return 1;
    case DB1310_VERWERFEN:
        // MRKREC -1 discards the recording.
        BefEinreihenInt(MRKREC, -1);
        wiDlgSchliessen();
        return 1;
    // Escape does not close this dialog; the keys go back to the editor instead.
    case 2: EdtTastenZurueck(); return 1;
    case 2999: mrkRecFuellen(false); return 1;
    case DB1310_DIREKT:
    case DB1310_AUFZEICHNEN:
        // Switching mode only refreshes the buttons through the change in modus.
        if (HIWORD(wp) == BN_CLICKED && !DbFuellt()) mrkRecFuellen(false);
        return 1;
    default: return 0;
    }
}

int mrkBauGezeigt = -1;
std::string mrkBauNameGezeigt;

void mrkBauFuellen(bool voll)
{
    const int laeuft = BauDefLaeuft() ? 1 : 0;
    const char* name = BefFlags()->bauteil;
    DbFuellen f;
    if (voll || laeuft != mrkBauGezeigt) {
        mrkKnoepfe(laeuft);
        wiItemZeigen(DB1300_AUFNAHME, laeuft);
    }
    if (voll || mrkBauNameGezeigt != name) wiTextSetzen(DB1300_NAME, name);
    mrkBauGezeigt = laeuft;
    mrkBauNameGezeigt = name;
}

int mrkBauInit(int, const char* const*)
{
    // 20 matches the length MrkBauName takes from the field.
    wiGrenzeSetzen(DB1300_NAME, 20);
    DbDlgAnfang(DBMAKROREC);
    mrkBauFuellen(true);
    return 0;
}

int mrkBauExit()
{
    DbDlgEnde(DBMAKROREC);
    return 0;
}

int mrkBauBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    int id = LOWORD(wp);
    if (id == 1) {
        if (DbEnter()) return 1;
        // Enter becomes end while a definition runs and start otherwise.
        id = BauDefLaeuft() ? DB1300_ENDE : DB1300_START;
    }
    switch (id) {
    case DB1300_START:
        // MRKSB starts the definition under the normalised name.
        BefEinreihenText(MRKSB, MrkBauName(mrkName(20).c_str()).c_str());
        EdtFokus();
        return 1;
    case DB1300_ENDE:
        // The name goes into the editor's flags before MRKEB is queued, so the end command sees
        // it.
        strkopie(BefFlags()->bauteil, MrkBauName(mrkName(20).c_str()).c_str(), BEFBAUNAMESUP);
        BefEinreihenCode(MRKEB);
        wiDlgSchliessen();
        return 1;
    case DB1300_VERWERFEN:
        // MRKLB discards the definition.
        BefEinreihenCode(MRKLB);
        wiDlgSchliessen();
        return 1;
    case 2: EdtTastenZurueck(); return 1;
    case 2999: mrkBauFuellen(false); return 1;
    default: return 0;
    }
}

}  // namespace

// Upper-cases the text, takes at most 20 characters, trims them and cuts to BEFBAUNAMESUP. For
// example, " pump 1 " becomes "PUMP 1".
std::string MrkBauName(const char* text)
{
    std::string t = text;
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    char b[64];
    strkopie(b, sizeof b, t.c_str(), 20);
    strtrim(b);
    b[BEFBAUNAMESUP] = '\0';
    return b;
}

// Codes 50..57 show their text in quotes, 80..86 their bare text, and the other listed codes their
// name padded to 4 plus numbers. Any other code gets its full command text. The result is padded
// or cut to 30 and followed by the position, 7 wide per coordinate.
std::string MrkKurzText(const BEF& b, const STT& s)
{
    std::string t;
    const int c = b.code;
    if (c >= 50 && c <= 57) {
        std::string text = b.text;
        // Texts over 25 characters keep 25 and get "..".
        if (text.size() > 25) text = text.substr(0, 25) + "..";
        t = "\"" + text + "\"";
    } else if (c >= 80 && c <= 86) {
        t = b.text;
    } else if (c == 40 || c == 63 || c == 67 || c == 68 || c == 96) {
        t = mrkBreite(BefName(c), 4) + mrkZahl7(b.darg[0]) + mrkZahl7(b.darg[1]);
    } else if (c == 62) {
        t = mrkBreite(BefName(c), 4);
    } else if (c == 64 || c == 65) {
        char z[32];
        std::snprintf(z, sizeof z, "%4d %4d", static_cast<int>(b.iarg[0]), static_cast<int>(b.iarg[1]));
        t = mrkBreite(BefName(c), 4) + z;
    } else if (c == 69) {
        t = mrkBreite(BefName(c), 4) + b.text;
    } else {
        t = BefZuText(&b);
    }
    return mrkBreite(t, 30) + mrkZahl7(s.x) + mrkZahl7(s.y);
}

// Returns the first failed check's message number: 84 nothing marked, 80 more than 1000 copies, 81
// extent of 400 or more, 82 no direction with two or more, 83 a distance under 0.5 where copies
// go. For example, nx 5 with dx 0.2 gives 83.
int MrkAnreihenPruefen(int markiert, int nx, double dx, int ny, double dy)
{
    if (markiert == 0) return 84;
    // The product is taken in long long so large counts cannot overflow int.
    if (static_cast<long long>(nx) * ny > 1000) return 80;
    // The extent counts whichever way the copies go; 40 copies 10 apart
    // are already too wide.
    if (std::fabs(nx * dx) >= 400.0 || std::fabs(ny * dy) >= 400.0) return 81;
    if (nx < 2 && ny < 2) return 82;
    if ((nx > 1 && std::fabs(dx) < 0.5) || (ny > 1 && std::fabs(dy) < 0.5)) return 83;
    return 0;
}

// Each entry opens its dialog by resource name with its init, exit and command handlers.
void DB1230Oeffnen() { EdtDialogOeffnen("DB1230", mrkMarkInit, mrkMarkExit, mrkMarkBefehl); }
void DB1231Oeffnen() { EdtDialogOeffnen("DB1231", mrkTauschInit, mrkTauschExit, mrkTauschBefehl); }
void DB1300Oeffnen() { EdtDialogOeffnen("DB1300", mrkBauInit, mrkBauExit, mrkBauBefehl); }
void DB1310Oeffnen() { EdtDialogOeffnen("DB1310", mrkRecInit, mrkRecExit, mrkRecBefehl); }
void DB1311Oeffnen() { EdtDialogOeffnen("DB1311", mrkMakroInit, mrkMakroExit, mrkMakroBefehl); }
void DB1322Oeffnen() { EdtDialogOeffnen("DB1322", mrkAnreihenInit, mrkAnreihenExit, mrkAnreihenBefehl); }
void DB1321Oeffnen() { EdtDialogOeffnen("DB1321", mrkDrehenInit, mrkDrehenExit, mrkDrehenBefehl); }
