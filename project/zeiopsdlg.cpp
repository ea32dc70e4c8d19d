// The seven modeless dialogs of the drawing operations ("ZeiAnlegen",
// "ZeiEigen", "ZeiUmnr", "ZeiLoesch", "ZeiIdxset", "ZeiTxtset",
// "ZeiMstEntf"): their openers, the fields read into the operations of
// zeiops.cpp and the shared conventions (graphic buttons, position, Enter
// and Escape, the optional spell check before the run). Each
// dialog's record lives from its opener to its exit. Prefix `Zd` (the
// openers `Zei...Oeffnen`). Calls winlib (dialogs, items, file dialog,
// page services), config (defaults, paths, language), the spell-check
// registry (rschreib.h) and zeiops.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "output/druck.h"
#include "project/chkdlg.h"
#include "project/dirhist.h"
#include "project/export.h"
#include "project/hbview.h"
#include "project/hilfe.h"
#include "project/impdlg.h"
#include "project/inhalt.h"
#include "project/projneu.h"
#include "project/proverw.h"
#include "project/pvwliste.h"
#include "project/rschreib.h"
#include "project/startbild.h"
#include "project/titeldlg.h"
#include "project/wrz.h"
#include "project/zeitxt.h"
#include "project/zv5.h"
#include "project/zeiops.h"
#include "project/zeiopsint.h"
#include "resources/velmo/zeiops_ids.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "winlib/dateiwahl.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/wiwerk.h"

namespace {

// ---- shared conventions ------------------------------------------------------------------

void zdText(int id, char* puffer, int n) { wiTextHolen(id, puffer, n); }

// Names, page and field of a drawing hold ZOFELDSUP characters: a longer
// entry is refused in the dialog, its field focused and selected, before
// anything is read or written (cutting it would name another drawing).
bool zdLaengenOk(std::initializer_list<int> ids)
{
    for (int id : ids) {
        const int n = wiTextLaenge(id);
        if (n <= ZOFELDSUP) continue;
        wiMeldung("Der Eintrag ist %d Zeichen lang; erlaubt sind h\xF6" "chstens %d Zeichen.", n, ZOFELDSUP);
        wiItemFokus(id);
        // Each field is checked in the order given, and the first one longer than ZOFELDSUP stops
        // the check. Its whole text is then selected so the next keystroke replaces it. An empty
        // list passes.
        SendMessage(wiItem(id), EM_SETSEL, 0, -1);
        return false;
    }
    return true;
}

// The graphic buttons were set up from their texts by the dialog manager.
void zdOeffnen(const char* name)
{
    // This only restores the window position saved under the dialog's name. The exit handler must
    // pass the same name to zdSchliessenGemeinsam so the position is stored under the same key.
    wiDlgPosLaden(name);
}

void zdSchliessenGemeinsam(const char* name)
{
    wiDlgPosSichern(name);
}

// The short-text fields join the spell check when it starts; else its
// button goes.
void zdRechtschreibung(const int* felder, int anzahl)
{
    // When the spell check starts, each short-text field is registered under "Kurztext 1" to
    // "Kurztext 5", following its place in the array.
    if (RsStarten()) {
        for (int i = 0; i < anzahl; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Kurztext %d", i + 1);
            RsFeldAnmelden(felder[i], name, 1);
        }
    } else {
        // When the spell check cannot start, the dialog hides its spell-check button.
        wiItemZeigen(ZD_RECHTSCHREIBUNG, 0);
    }
}

// The run button after its checks: with spell checking on confirmation,
// the check first and the run on ZD_GEPRUEFT; else the run at once.
void zdBestaetigen(void (*lauf)())
{
    // With checking on confirmation, RsPruefen only starts the check, and the run happens later,
    // when ZD_GEPRUEFT reaches the dialog. Every dialog that uses zdBestaetigen must therefore
    // also call its run function from a ZD_GEPRUEFT case.
    if (RsSofort()) {
        RsPruefen(0, ZD_GEPRUEFT);
    } else {
        lauf();
    }
}

// The command is posted, not handled at once, so it is handled after the init function has
// returned.
void zdPost(int id) { PostMessage(wiDlgFenster(), WM_COMMAND, static_cast<WPARAM>(id), 0); }

// Enter acts like the run button unless a focused graphic button takes it.
int zdBefehlsId(WPARAM wp)
{
    // Id 1 is the Enter command. When a focused graphic button takes it, the result is 0, which
    // every command switch ignores. Id 2, Escape or the close button, passes through unchanged.
    int id = LOWORD(wp);
    if (id == 1) return wiGrbuAusloesen() ? 0 : ZD_AUSFUEHREN;
    return id;
}

void zdAnzahlZeigen(int anzahl) { wiZahlSetzen(ZD_ANZAHL, anzahl); }

void zdFelderLesen(const int* ids, char (*texte)[ZEITITELSUP + 1], int anzahl)
{
    // Each read is capped at ZEITITELSUP characters, and every buffer holds ZEITITELSUP + 1 bytes
    // for the terminator.
    for (int i = 0; i < anzahl; ++i) zdText(ids[i], texte[i], ZEITITELSUP);
}

void zdFelderSetzen(const int* ids, const char (*texte)[ZEITITELSUP + 1], int anzahl)
{
    for (int i = 0; i < anzahl; ++i) wiTextSetzen(ids[i], texte[i]);
}

// The five short texts and the two head texts stop typing at what a drawing keeps.
void zdTexteGrenzen(const int* kurz, int bauwerk, int objekt)
{
    for (int i = 0; i < 5; ++i) wiGrenzeSetzen(kurz[i], ZEITITELSUP);
    wiGrenzenSetzen({{bauwerk, ZEIKOPFTEXTSUP}, {objekt, ZEIKOPFTEXTSUP}});
}

// ---- new drawing ------------------------------------------------------------------------------

constexpr int ZD_NEU_KURZ[5] = {ZDN_KURZ_1, ZDN_KURZ_1 + 1, ZDN_KURZ_1 + 2, ZDN_KURZ_1 + 3, ZDN_KURZ_1 + 4};

// The record of the new-drawing dialog. `e` is filled by ZeiNeuVorbereiten before the dialog opens
// and is read back from the fields before each check. `angelegt` is set only after ZeiAnlegen has
// created the file.
struct ZdNeu {
    ZeiNeuEingabe e{};
    int angelegt = 0;
};
// The opener resets this record, and so does the exit handler, so no values carry over from one
// opening to the next.
ZdNeu zdNeu;

void zdNeuLesen()
{
    ZeiNeuEingabe& e = zdNeu.e;
    zdText(ZDN_NAME, e.name, ZOFELDSUP);
    zdText(ZDN_SEITE, e.seite, ZOFELDSUP);
    zdText(ZDN_FELD, e.feld, ZOFELDSUP);
    zdText(ZDN_INDEX, e.index, ZEIKURZSUP);
    zdFelderLesen(ZD_NEU_KURZ, e.titel, 5);
    zdText(ZDN_BAUWERK, e.bauwerk, ZEIKOPFTEXTSUP);
    zdText(ZDN_OBJEKT, e.objekt, ZEIKOPFTEXTSUP);
    zdText(ZDN_VORLAGE, e.vorlage, ZOVORLAGESUP);
    // The format is stored as 0 or 1, the index of the radio button. The properties dialog stores
    // 116 or 117 instead.
    e.format = wiRadio(ZDN_FORMAT, 2) == 1 ? 1 : 0;
}

void zdNeuLauf()
{
    // Flag 1 repeats the checks without the length question and then creates the file. On a
    // refusal the dialog stays open for correcting.
    if (ZeiAnlegen(&zdNeu.e, 1) != 0) return;
    zdNeu.angelegt = 1;
    wiDlgSchliessen();
}

void zdNeuVorlage()
{
    char pfad[WIDATEISUP + 1] = "";
    VgbText("ZvVPfad", pfad, WIDATEISUP);
    PfadPlatzhalter(pfad);
    strtrim(pfad);
    if (pfad[0] == '\0') dosgetcwd(pfad);
    size_t l = std::strlen(pfad);
    if (l > 0 && pfad[l - 1] != '/' && pfad[l - 1] != '\\') std::snprintf(pfad + l, sizeof pfad - l, "/");
    l = std::strlen(pfad);
    std::snprintf(pfad + l, sizeof pfad - l, "*.*");
    // Number 31 of the string table is another dialog's title; this one is fixed.
    if (wiDateiWahl(pfad, "Vorlage ausw\xE4hlen", TextNr(30))) wiTextSetzen(ZDN_VORLAGE, pfad);
}

// The fields are set from the record the opener prepared. The index and the template always start
// empty, whatever ZeiNeuVorbereiten put there.
int zdNeuInit(int, const char* const*)
{
    zdOeffnen("ZeiAnlegen");
    const ZeiNeuEingabe& e = zdNeu.e;
    wiTextSetzen(ZDN_NAME, e.name);
    wiTextSetzen(ZDN_SEITE, e.seite);
    wiTextSetzen(ZDN_FELD, e.feld);
    wiTextSetzen(ZDN_INDEX, "");
    zdFelderSetzen(ZD_NEU_KURZ, e.titel, 5);
    wiTextSetzen(ZDN_BAUWERK, e.bauwerk);
    wiTextSetzen(ZDN_OBJEKT, e.objekt);
    wiTextSetzen(ZDN_VORLAGE, "");
    wiRadioSetzen(ZDN_FORMAT, e.format, 2);
    wiGrenzenSetzen({{ZDN_NAME, ZOFELDSUP},
                     {ZDN_SEITE, ZOFELDSUP},
                     {ZDN_FELD, ZOFELDSUP},
                     {ZDN_INDEX, ZEIKURZSUP},
                     {ZDN_VORLAGE, ZOVORLAGESUP}});
    zdTexteGrenzen(ZD_NEU_KURZ, ZDN_BAUWERK, ZDN_OBJEKT);
    SprTitel();
    zdRechtschreibung(ZD_NEU_KURZ, 5);
    // Focus is placed last, through ZDN_FOKUS, once all fields hold their start text.
    zdPost(ZDN_FOKUS);
    return 0;
}

int zdNeuExit()
{
    // The position is saved and the spell-check fields are released. 1801 is posted to the main
    // window only when a drawing was created. `angelegt` must be read before the record is reset
    // on the next line.
    zdSchliessenGemeinsam("ZeiAnlegen");
    RsFelderAbmelden();
    if (zdNeu.angelegt) wiSeiteHauptPost(1801, 0);
    zdNeu = ZdNeu{};
    return 0;
}

int zdNeuBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // The spell check sees every message, not only commands.
    RsNachricht(nachricht, wp, lp);
    if (nachricht != WM_COMMAND) return 0;
    switch (zdBefehlsId(wp)) {
    case ZDN_FOKUS: {
        // The focus goes to the name field when it is empty, otherwise to the page field when that
        // is empty, otherwise to the first short text.
        const int id = wiTextLaenge(ZDN_NAME) == 0 ? ZDN_NAME : wiTextLaenge(ZDN_SEITE) == 0 ? ZDN_SEITE : ZDN_KURZ_1;
        wiItemFokus(id);
        // The text taken over from the marked drawing is offered to be typed
        // over, as a Tab into the field offers it: typed at its start, the
        // user's words would end up before it.
        SendMessage(wiItem(id), EM_SETSEL, 0, -1);
        break;
    }
    case ZDN_VORLAGE_WAEHLEN: zdNeuVorlage(); break;
    case ZD_AUSFUEHREN:
        if (!zdLaengenOk({ZDN_NAME, ZDN_SEITE, ZDN_FELD})) break;
        zdNeuLesen();
        // Flag 0 runs only the checks, including the length question. The run starts, at once or
        // after the spell check, only when they pass. zdNeuLauf then checks again without asking.
        if (ZeiAnlegen(&zdNeu.e, 0) == 0) zdBestaetigen(zdNeuLauf);
        break;
    case ZD_GEPRUEFT:
        // After the spell check, the lengths and fields are read again and the run starts
        // directly. The question step of flag 0 is skipped.
        if (!zdLaengenOk({ZDN_NAME, ZDN_SEITE, ZDN_FELD})) break;
        zdNeuLesen();
        zdNeuLauf();
        break;
    case 2: case ZD_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// ---- properties -----------------------------------------------------------------------------------

constexpr int ZD_EIGEN_KURZ[5] = {ZDE_KURZ_1, ZDE_KURZ_1 + 1, ZDE_KURZ_1 + 2, ZDE_KURZ_1 + 3, ZDE_KURZ_1 + 4};

// `datei` keeps the file name the dialog was opened with. ZeiEigenSpeichern gets it together with
// the edited fields and renames the file when the fields give another name.
struct ZdEigen {
    char datei[PVWNAMESUP + 1] = "";
    ZeiEigenEingabe e{};
};
ZdEigen zdEigen;

void zdEigenLesen()
{
    ZeiEigenEingabe& e = zdEigen.e;
    zdText(ZDE_NAME, e.name, ZOFELDSUP);
    zdText(ZDE_SEITE, e.seite, ZOFELDSUP);
    zdText(ZDE_FELD, e.feld, ZOFELDSUP);
    zdFelderLesen(ZD_EIGEN_KURZ, e.titel, 5);
    zdText(ZDE_BAUWERK, e.bauwerk, ZEIKOPFTEXTSUP);
    zdText(ZDE_OBJEKT, e.objekt, ZEIKOPFTEXTSUP);
    // Radio index 1 maps to format 117 and any other index to 116. This matches the mapping
    // zdEigenInit uses to set the button.
    e.format = wiRadio(ZDE_FORMAT, 2) == 1 ? 117 : 116;
    zdText(ZDE_INDEX, e.index, ZEIKURZSUP);
}

void zdEigenLauf()
{
    // The length check sits inside the run, so it also covers the path through ZD_GEPRUEFT. The
    // dialog closes only when the save succeeded.
    if (!zdLaengenOk({ZDE_NAME, ZDE_SEITE, ZDE_FELD})) return;
    zdEigenLesen();
    if (ZeiEigenSpeichern(zdEigen.datei, &zdEigen.e) == 0) wiDlgSchliessen();
}

int zdEigenInit(int, const char* const*)
{
    zdOeffnen("ZeiEigen");
    const ZeiEigenEingabe& e = zdEigen.e;
    wiTextSetzen(ZDE_NAME, e.name);
    wiTextSetzen(ZDE_SEITE, e.seite);
    wiTextSetzen(ZDE_FELD, e.feld);
    zdFelderSetzen(ZD_EIGEN_KURZ, e.titel, 5);
    wiTextSetzen(ZDE_BAUWERK, e.bauwerk);
    wiTextSetzen(ZDE_OBJEKT, e.objekt);
    wiRadioSetzen(ZDE_FORMAT, e.format == 117 ? 1 : 0, 2);
    wiTextSetzen(ZDE_INDEX, e.index);
    // The version is only displayed; zdEigenLesen never reads it back.
    wiZahlSetzen(ZDE_VERSION, e.version);
    wiGrenzenSetzen({{ZDE_NAME, ZOFELDSUP}, {ZDE_SEITE, ZOFELDSUP}, {ZDE_FELD, ZOFELDSUP}, {ZDE_INDEX, ZEIKURZSUP}});
    zdTexteGrenzen(ZD_EIGEN_KURZ, ZDE_BAUWERK, ZDE_OBJEKT);
    SprTitel();
    zdRechtschreibung(ZD_EIGEN_KURZ, 5);
    zdPost(ZDE_FOKUS);
    return 0;
}

int zdEigenExit()
{
    zdSchliessenGemeinsam("ZeiEigen");
    RsFelderAbmelden();
    zdEigen = ZdEigen{};
    return 0;
}

int zdEigenBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    RsNachricht(nachricht, wp, lp);
    if (nachricht != WM_COMMAND) return 0;
    switch (zdBefehlsId(wp)) {
    case ZDE_FOKUS: wiItemFokus(ZDE_INDEX); break;
    case ZDE_KOPIEREN:
        // The fields are read first, so the copy buffer gets what is on screen, not the values
        // from when the dialog opened.
        zdEigenLesen();
        ZeiEigenKopieren(&zdEigen.e);
        break;
    case ZDE_EINFUEGEN:
        // After pasting, only the five short-text fields are written back to the dialog. Any later
        // copy or save reads all edited fields from the dialog again.
        ZeiEigenEinfuegen(&zdEigen.e);
        zdFelderSetzen(ZD_EIGEN_KURZ, zdEigen.e.titel, 5);
        break;
    // No checks come before the confirmation here; zdEigenLauf does them.
    case ZD_AUSFUEHREN: zdBestaetigen(zdEigenLauf); break;
    case ZD_GEPRUEFT: zdEigenLauf(); break;
    case 2: case ZD_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// ---- renumbering --------------------------------------------------------------------------------------

struct ZdUmnr {
    // `name` is the cursor drawing's stem without its extension. `von` and `bis` are the first and
    // last marked drawings, or the cursor drawing when none is marked.
    char name[ZOFELDSUP + 1] = "";
    char von[PVWNAMESUP + 1] = "";
    char bis[PVWNAMESUP + 1] = "";
};
ZdUmnr zdUmnr;

int zdUmnrInit(int, const char* const*)
{
    zdOeffnen("ZeiUmnr");
    wiTextSetzen(ZDU_NAME, zdUmnr.name);
    wiTextSetzen(ZDU_VON, zdUmnr.von);
    wiTextSetzen(ZDU_BIS, zdUmnr.bis);
    // The new page and field always start empty.
    wiTextSetzen(ZDU_SEITE, "");
    wiTextSetzen(ZDU_FELD, "");
    // The range fields take whole list names (PVWNAMESUP), while name, page and field take
    // ZOFELDSUP.
    wiGrenzenSetzen({{ZDU_NAME, ZOFELDSUP},
                     {ZDU_VON, PVWNAMESUP},
                     {ZDU_BIS, PVWNAMESUP},
                     {ZDU_SEITE, ZOFELDSUP},
                     {ZDU_FELD, ZOFELDSUP}});
    zdPost(ZDU_FOKUS);
    return 0;
}

int zdUmnrExit()
{
    zdSchliessenGemeinsam("ZeiUmnr");
    zdUmnr = ZdUmnr{};
    return 0;
}

void zdUmnrStart()
{
    // The order matters. The length refusal comes first, then ZeiUmnrPruefen with its own boxes,
    // then the question about unsaved equipment edits; cancelling any of these keeps the dialog
    // open. Only after all three does the renaming start. The dialog then closes whatever
    // ZeiUmnummerieren returns.
    if (!zdLaengenOk({ZDU_NAME, ZDU_SEITE, ZDU_FELD})) return;
    char name[ZOFELDSUP + 1], von[PVWNAMESUP + 1], bis[PVWNAMESUP + 1], seite[ZOFELDSUP + 1], feld[ZOFELDSUP + 1];
    zdText(ZDU_NAME, name, ZOFELDSUP);
    zdText(ZDU_VON, von, PVWNAMESUP);
    zdText(ZDU_BIS, bis, PVWNAMESUP);
    zdText(ZDU_SEITE, seite, ZOFELDSUP);
    zdText(ZDU_FELD, feld, ZOFELDSUP);
    if (ZeiUmnrPruefen(name, von, bis, seite, feld) != 0) return;
    if (!ZeiBmVorherSichern()) return;
    ZeiUmnummerieren(von, bis, name, seite, feld);
    wiDlgSchliessen();
}

int zdUmnrBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (zdBefehlsId(wp)) {
    // The dialog opens with the focus on the page field.
    case ZDU_FOKUS: wiItemFokus(ZDU_SEITE); break;
    case ZD_AUSFUEHREN: zdUmnrStart(); break;
    case 2: case ZD_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// ---- delete, index and date, delete scale ----------------------------------------------------------------

int zdAnzahl = 0;

// The sheets a deletion takes, named: the first eight, then how many more.
std::string zdLoeschNamen()
{
    // Up to eight names are joined with ", ". With ten marked drawings, the text ends with " und 2
    // weitere". With none marked, it is empty.
    const std::vector<std::string> namen = ZoMarkierte();
    std::string t;
    for (size_t i = 0; i < namen.size() && i < 8; ++i) t += (i ? ", " : "") + namen[i];
    if (namen.size() > 8) t += " und " + std::to_string(namen.size() - 8) + " weitere";
    return t;
}

int zdLoeschInit(int, const char* const*)
{
    zdOeffnen("ZeiLoesch");
    zdAnzahlZeigen(zdAnzahl);
    // The count comes from the opener, and the names come from the marked list at the time the
    // dialog opens.
    wiTextSetzen(ZDL_NAMEN, zdLoeschNamen().c_str());
    // The focus on the keeping button: a stray Enter deletes nothing.
    if (HWND abbrechen = GetDlgItem(wiDlgFenster(), ZD_ABBRECHEN)) SetFocus(abbrechen);
    return 0;
}
int zdLoeschExit() { zdSchliessenGemeinsam("ZeiLoesch"); return 0; }
int zdLoeschBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    // Enter deletes only on the Löschen button itself; elsewhere it keeps.
    const int id = LOWORD(wp) == 1 ? (wiGrbuAusloesen() ? 0 : ZD_ABBRECHEN) : LOWORD(wp);
    switch (id) {
    case ZD_AUSFUEHREN:
        // The dialog closes whatever ZeiLoeschen returns.
        ZeiLoeschen();
        wiDlgSchliessen();
        break;
    case 2: case ZD_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

int zdIdxInit(int, const char* const*)
{
    zdOeffnen("ZeiIdxset");
    zdAnzahlZeigen(zdAnzahl);
    wiTextSetzen(ZDI_INDEX, "");
    // The date and time fields start with the zero patterns "00.00.0000" and "00:00".
    wiTextSetzen(ZDI_DATUM, "00.00.0000");
    wiTextSetzen(ZDI_ZEIT, "00:00");
    // These limits match the buffers of the command handler below: ZEIKURZSUP, ZODATUMSUP and
    // ZOZEITSUP characters plus the terminator.
    wiGrenzenSetzen({{ZDI_INDEX, ZEIKURZSUP}, {ZDI_DATUM, ZODATUMSUP}, {ZDI_ZEIT, ZOZEITSUP}});
    return 0;
}
int zdIdxExit() { zdSchliessenGemeinsam("ZeiIdxset"); return 0; }
int zdIdxBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (zdBefehlsId(wp)) {
    case ZD_AUSFUEHREN: {
        char index[ZEIKURZSUP + 1], datum[ZODATUMSUP + 1], zeit[ZOZEITSUP + 1];
        zdText(ZDI_INDEX, index, ZEIKURZSUP);
        zdText(ZDI_DATUM, datum, ZODATUMSUP);
        zdText(ZDI_ZEIT, zeit, ZOZEITSUP);
        // A refused date or time keeps the dialog open for correcting it.
        if (ZeiIdxSetzen(index, datum, zeit) == 0) wiDlgSchliessen();
        break;
    }
    case 2: case ZD_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

int zdMstInit(int, const char* const*)
{
    zdOeffnen("ZeiMstEntf");
    zdAnzahlZeigen(zdAnzahl);
    // The resolve box starts unchecked at every opening. Its state is passed unchanged as
    // `aufloesen`.
    wiKnopfSetzen(ZDM_AUFLOESEN, 0);
    return 0;
}
int zdMstExit() { zdSchliessenGemeinsam("ZeiMstEntf"); return 0; }
int zdMstBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (zdBefehlsId(wp)) {
    case ZD_AUSFUEHREN:
        // The dialog closes whatever ZeiMstEntfernen returns.
        ZeiMstEntfernen(wiKnopf(ZDM_AUFLOESEN));
        wiDlgSchliessen();
        break;
    case 2: case ZD_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// ---- texts -------------------------------------------------------------------------------------------------

constexpr int ZD_TXT_KURZ[5] = {ZDT_KURZ_1, ZDT_KURZ_1 + 1, ZDT_KURZ_1 + 2, ZDT_KURZ_1 + 3, ZDT_KURZ_1 + 4};
constexpr int ZD_TXT_HAKEN[5] = {ZDT_KURZ_HAKEN_1, ZDT_KURZ_HAKEN_1 + 1, ZDT_KURZ_HAKEN_1 + 2, ZDT_KURZ_HAKEN_1 + 3,
                                 ZDT_KURZ_HAKEN_1 + 4};

void zdTxtLauf()
{
    // A fresh record is filled from the dialog at each run. Each check box decides whether its
    // text takes part. The mode is the index of the four radio buttons.
    ZeiTextEingabe e{};
    zdFelderLesen(ZD_TXT_KURZ, e.titel, 5);
    for (int i = 0; i < 5; ++i) e.titelAn[i] = wiKnopf(ZD_TXT_HAKEN[i]);
    zdText(ZDT_BAUWERK, e.bauwerk, ZEIKOPFTEXTSUP);
    zdText(ZDT_OBJEKT, e.objekt, ZEIKOPFTEXTSUP);
    e.bauwerkAn = wiKnopf(ZDT_BAUWERK_HAKEN);
    e.objektAn = wiKnopf(ZDT_OBJEKT_HAKEN);
    // The dialog closes only when the texts were set. When nothing was to do, or a step failed, it
    // stays open.
    if (ZeiTexteSetzen(wiRadio(ZDT_ART, 4), &e) == 1) wiDlgSchliessen();
}

int zdTxtInit(int, const char* const*)
{
    zdOeffnen("ZeiTxtset");
    zdAnzahlZeigen(zdAnzahl);
    // The mode starts at the first button, mode 0. ZeiTexteSetzen treats mode 0 as nothing to do,
    // so the user has to pick a mode first.
    wiRadioSetzen(ZDT_ART, 0, 4);
    ZeiTextEingabe e;
    ZeiTexteVorbereiten(&e);
    zdFelderSetzen(ZD_TXT_KURZ, e.titel, 5);
    wiTextSetzen(ZDT_BAUWERK, e.bauwerk);
    wiTextSetzen(ZDT_OBJEKT, e.objekt);
    zdTexteGrenzen(ZD_TXT_KURZ, ZDT_BAUWERK, ZDT_OBJEKT);
    // With a language number above 0, the two head texts and their check boxes are switched off
    // with wiItemFrei, leaving only the short texts to set.
    if (SprNummer() > 0) {
        for (int id : {ZDT_BAUWERK, ZDT_OBJEKT, ZDT_BAUWERK_HAKEN, ZDT_OBJEKT_HAKEN}) wiItemFrei(id, 0);
    }
    zdRechtschreibung(ZD_TXT_KURZ, 5);
    return 0;
}
int zdTxtExit()
{
    zdSchliessenGemeinsam("ZeiTxtset");
    RsFelderAbmelden();
    return 0;
}
int zdTxtBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    RsNachricht(nachricht, wp, lp);
    if (nachricht != WM_COMMAND) return 0;
    switch (zdBefehlsId(wp)) {
    case ZD_AUSFUEHREN: zdBestaetigen(zdTxtLauf); break;
    case ZD_GEPRUEFT: zdTxtLauf(); break;
    case 2: case ZD_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

}  // namespace

HWND ZeiAnlegenOeffnen(const char* cursorName, const char* stamm, const char* ext)
{
    // The record is reset and the start values are prepared before the dialog exists. zdNeuInit
    // copies them into the fields.
    zdNeu = ZdNeu{};
    ZeiNeuVorbereiten(&zdNeu.e, cursorName, stamm, ext);
    return wiDlgOeffnen("ZeiAnlegen", zdNeuInit, zdNeuExit, zdNeuBefehl);
}

HWND ZeiEigenOeffnen(const char* datei)
{
    zdEigen = ZdEigen{};
    // When the header cannot be read, an error is shown and no dialog opens. The record keeps the
    // file name until the next opening.
    strkopie(zdEigen.datei, datei, PVWNAMESUP);
    if (ZeiEigenLesen(datei, &zdEigen.e) != 0) {
        ZoFehler("Die Zeichnung %s kann nicht gelesen werden.", datei);
        return 0;
    }
    return wiDlgOeffnen("ZeiEigen", zdEigenInit, zdEigenExit, zdEigenBefehl);
}

HWND ZeiUmnrOeffnen(const char* cursorName)
{
    zdUmnr = ZdUmnr{};
    std::string stamm = cursorName;
    {
        char s[PVWNAMESUP + 1];
        // The stem is taken from a copy of at most PVWNAMESUP characters with the extension
        // removed. It is then cut to ZOFELDSUP for the name field.
        strkopie(s, cursorName, PVWNAMESUP);
        ZeiExtLoeschen(s);
        stamm = s;
    }
    strkopie(zdUmnr.name, stamm.c_str(), ZOFELDSUP);
    std::vector<std::string> markiert = ZoMarkierte();
    // With A01, A02 and A05 marked, the range is A01 to A05. This is the first and last entry in
    // the order ZoMarkierte gives them.
    const std::string von = markiert.empty() ? cursorName : markiert.front();
    const std::string bis = markiert.empty() ? cursorName : markiert.back();
    strkopie(zdUmnr.von, von.c_str(), PVWNAMESUP);
    strkopie(zdUmnr.bis, bis.c_str(), PVWNAMESUP);
    return wiDlgOeffnen("ZeiUmnr", zdUmnrInit, zdUmnrExit, zdUmnrBefehl);
}

HWND ZeiLoeschenOeffnen(int anzahl)
{
    // The four list dialogs share `zdAnzahl`, which is set here before opening and shown by each
    // one's init.
    zdAnzahl = anzahl;
    return wiDlgOeffnen("ZeiLoesch", zdLoeschInit, zdLoeschExit, zdLoeschBefehl);
}

HWND ZeiIdxOeffnen(int anzahl)
{
    zdAnzahl = anzahl;
    return wiDlgOeffnen("ZeiIdxset", zdIdxInit, zdIdxExit, zdIdxBefehl);
}

HWND ZeiTxtOeffnen(int anzahl)
{
    zdAnzahl = anzahl;
    return wiDlgOeffnen("ZeiTxtset", zdTxtInit, zdTxtExit, zdTxtBefehl);
}

HWND ZeiMstOeffnen(int anzahl)
{
    zdAnzahl = anzahl;
    return wiDlgOeffnen("ZeiMstEntf", zdMstInit, zdMstExit, zdMstBefehl);
}
