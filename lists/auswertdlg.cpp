// The definition dialog of one evaluation (see auswertdlg.h).
#include "lists/auswertdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/apstil.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "controls/elseite.h"
#include "editor/edtseite.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "editor/zeidok.h"
#include "equipment/bm.h"
#include "lists/auswertseite.h"
#include "lists/auswertung.h"
#include "lists/awlauf.h"
#include "model/textvar.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "project/pvwliste.h"
#include "resources/velmo/auswert_ids.h"
#include "support/pfade.h"
#include "support/texte.h"
#include "winlib/dateiwahl.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"

namespace {

// Caps how many catalogue entries awDefInit puts into the list; entries past this count are not
// offered.
constexpr int AWDEFZEILEN = 100;  // catalogue lines listed

// Dialog state, held in one file-scope instance that outlives the window, so index survives
// awDefExit and a reopened dialog selects the same entry again.
struct AwDef {
    // Set in awDefInit and reset to 0 in awDefExit; AwDefOeffnen tests it with IsWindow to decide
    // between reusing the open dialog and creating one.
    HWND fenster = 0;
    // Catalogue index of the shown entry, -1 before any; set by AwDefOeffnen and again by
    // awDefEintrag from the selected list line.
    int index = -1;
    // From AwTyp; decides which controls awDefSteuerelemente shows and which values
    // awDefWerteLesen reads back.
    int typ = 0;
    // praefix names the entry's settings and help topic, gruppe goes to the group hook, programm
    // is what awDefStarten runs, and titel is the list line cut to AWNAMESUP without trailing
    // blanks.
    std::string praefix, gruppe, programm, titel;
    awoptionen o;
    // The open drawing's context while the dialog reads the first one's.
    std::unique_ptr<ZeiAktBewahren> kontext;
};

AwDef def;
// Set by AwDefGruppeHakenSetzen; while null, the Einstellen button does nothing.
void (*awDefGruppe)(const char*) = nullptr;

// Both sort combos list these in this order; the secondary combo gets an extra empty first row, so
// its index 0 means no second key.
const char* const awDefSchluesselNamen[8] = {"Betriebsmittel", "Seite/Pfad", "Kennung", "Bauwerk",
                                             "Bauwerk / Objekt", "Objekt", "Objekt / Bauwerk", "Feld"};
// Entries of the order combo, which only types 5 and 6 show and read.
const char* const awDefOrdnungen[4] = {"Haupt/Unter, Text", "Komponente", "Seite/Pfad", "Text"};
// Control ids in the order of o.ein, so the i-th field shows and reads the i-th include pattern.
const int awDefEin[AWEINSUP] = {AWDEF_KENNUNG1, AWDEF_KENNUNG2, AWDEF_KENNUNG3, AWDEF_KENNUNG4, AWDEF_KENNUNG5};
// Control ids in the order of o.aus, parallel to awDefEin for the exclusions.
const int awDefAus[AWAUSSUP] = {AWDEF_AUSSER1, AWDEF_AUSSER2, AWDEF_AUSSER3};

// True when def.typ is one of the listed types; an empty list gives false.
bool awDefTyp(std::initializer_list<int> typen)
{
    for (int t : typen)
        if (t == def.typ) return true;
    return false;
}

// Hidden controls are also disabled, so they cannot hold focus or take input.
void awDefZeigen(int id, bool an)
{
    wiItemZeigen(id, an ? 1 : 0);
    wiItemFrei(id, an ? 1 : 0);
}

// Shows the controls of the selected entry's type and labels the option box.
void awDefSteuerelemente()
{
    // Only types 0, 1, 2, 3 and 8 filter by include/exclude patterns and by kinds; the other types
    // hide all of these controls.
    const bool filter = awDefTyp({0, 1, 2, 3, 8});
    for (int id : {AWDEF_KENNUNG1, AWDEF_KENNUNG2, AWDEF_KENNUNG3, AWDEF_KENNUNG4, AWDEF_KENNUNG5, AWDEF_AUSSER1,
                   AWDEF_AUSSER2, AWDEF_AUSSER3, AWDEF_AUSSER_TEXT, AWDEF_KENNUNGEN_TEXT, AWDEF_ART_STANDARD,
                   AWDEF_ART_POTENTIAL, AWDEF_ART_KLEMMEN, AWDEF_ART_SPS, AWDEF_ART_KABEL, AWDEF_ART_KNX})
        awDefZeigen(id, filter);
    // Type 4 has no sort order, so the sort combos and their label go away for it.
    awDefZeigen(AWDEF_SORTIERUNG1, def.typ != 4);
    awDefZeigen(AWDEF_SORTIERUNG2, def.typ != 4);
    awDefZeigen(AWDEF_SORTIERUNG_TEXT, def.typ != 4);
    awDefZeigen(AWDEF_ORDNUNG, awDefTyp({5, 6}));
    awDefZeigen(AWDEF_EINE_SEITE, awDefTyp({1, 5, 6, 7, 8, 9}));
    awDefZeigen(AWDEF_AUFLOESEN, awDefTyp({1, 9}));
    awDefZeigen(AWDEF_ZUSAMMENFASSEN, awDefTyp({1, 9}));
    for (int id : {AWDEF_BAUTEIL, AWDEF_BAUTEIL_TEXT, AWDEF_FORMAT_A3, AWDEF_FORMAT_A4, AWDEF_FORMAT_TEXT})
        awDefZeigen(id, def.typ == 2);
    // Every type that shows AWDEF_EINE_SEITE gets a label here; the other types keep it hidden
    // with an empty text.
    const char* option = "";
    switch (def.typ) {
    case 1:
    case 9: option = "Lagerartikel auf einer Seite"; break;
    case 5: option = "Klemmensteg auf einer Seite"; break;
    case 6: option = "Kabel auf einer Seite"; break;
    case 7:
    case 8: option = "Nur mit gesetzten Unterbauteilen"; break;
    default: break;
    }
    // One checkbox with two meanings: "one page" for types 1, 5, 6 and 9, "only with set subparts"
    // for 7 and 8; showing and reading route it to auf1sei or nurUnter accordingly.
    wiTextSetzen(AWDEF_EINE_SEITE, option);
    wiTextSetzen(AWDEF_AUFLOESEN, "Artikel in Unterartikel aufl\xF6sen");
    wiTextSetzen(AWDEF_ZUSAMMENFASSEN, "Gleiche Artikel zusammenfassen");
}

// Writes def.o into every control, whether or not the current type shows it.
void awDefWerteZeigen()
{
    const awoptionen& o = def.o;
    wiTextSetzen(AWDEF_RESULTAT, o.datei.c_str());
    wiTextSetzen(AWDEF_TEXTDATEI, o.extxdat.c_str());
    wiRadioSetzen(AWDEF_TEXTDATEI_NICHT, o.extxwie, 3);
    for (int i = 0; i < AWEINSUP; ++i) wiTextSetzen(awDefEin[i], o.ein[i].c_str());
    for (int i = 0; i < AWAUSSUP; ++i) wiTextSetzen(awDefAus[i], o.aus[i].c_str());
    for (int i = 0; i < AWARTEN; ++i) wiKnopfSetzen(AWDEF_ART_STANDARD + i, o.arten[i]);
    // sortiert packs three digits: hundreds are the primary key plus one, tens the secondary combo
    // index (0 = empty row), ones the order. Example 312: primary combo 2 ("Kennung"), secondary
    // combo 1 ("Betriebsmittel"), order 2 ("Seite/Pfad").
    const int primaer = o.sortiert / 100, sekundaer = (o.sortiert / 10) % 10, ordnung = o.sortiert % 10;
    // A value below 100 has no primary digit and shows the first key.
    wiComboWahlSetzen(AWDEF_SORTIERUNG1, primaer > 0 ? primaer - 1 : 0);
    wiComboWahlSetzen(AWDEF_SORTIERUNG2, sekundaer);
    wiComboWahlSetzen(AWDEF_ORDNUNG, ordnung);
    wiTextSetzen(AWDEF_BAUWERK, o.bauwerk.c_str());
    wiTextSetzen(AWDEF_OBJEKT, o.objekt.c_str());
    wiRadioSetzen(AWDEF_EXTERN_ALLE, o.extatt, 3);
    // This checkbox shows AwNurMarkVorgabe rather than the loaded options; its state is read back
    // into o.nurMarkiert.
    wiKnopfSetzen(AWDEF_NUR_MARKIERTE, AwNurMarkVorgabe());
    wiKnopfSetzen(AWDEF_FELDBEZEICHNUNGEN, o.feld);
    // Types 7 and 8 show nurUnter in the shared checkbox, all others auf1sei.
    wiKnopfSetzen(AWDEF_EINE_SEITE, awDefTyp({7, 8}) ? o.nurUnter : o.auf1sei);
    wiKnopfSetzen(AWDEF_AUFLOESEN, o.aufloe);
    wiKnopfSetzen(AWDEF_ZUSAMMENFASSEN, o.zusfas);
    wiComboSetzen(AWDEF_BAUTEIL, o.bauteil.c_str());
    wiRadioSetzen(AWDEF_FORMAT_A3, o.a3a4, 2);
}

// The run-options record from the dialog's controls.
void awDefWerteLesen(awoptionen& o)
{
    // Sized for the longest read here; the component field is read with sizeof t - 1.
    char t[AWNAMESUP + 200];
    // Each field is read up to its own limit n and trimmed at both ends before it is copied.
    auto text = [&](int id, int n) {
        wiTextHolen(id, t, n);
        strtrim(t);
        return std::string(t);
    };
    o.datei = text(AWDEF_RESULTAT, WIDATEISUP);
    o.extxdat = text(AWDEF_TEXTDATEI, 40);
    o.extxwie = wiRadio(AWDEF_TEXTDATEI_NICHT, 3);
    if (awDefTyp({0, 1, 2, 3, 8})) {
        // Each field is one pattern as typed: "-F" in a Kennungen field
        // includes the -F devices, it does not exclude "F".
        std::vector<std::string> ein, aus;
        // Splits a field at whitespace, one pattern per word, and pools all five include fields
        // (and all three exclude fields) into one list each.
        auto woerter = [&](int id, std::vector<std::string>& in) {
            std::istringstream f(text(id, AWMUSTERSUP));
            for (std::string w; f >> w;) in.push_back(w);
        };
        for (int id : awDefEin) woerter(id, ein);
        for (int id : awDefAus) woerter(id, aus);
        AwMusterSetzen(o, ein, aus);
        for (int i = 0; i < AWARTEN; ++i) o.arten[i] = wiKnopf(AWDEF_ART_STANDARD + i);
    }
    if (def.typ != 4) {
        int primaer = wiComboWahl(AWDEF_SORTIERUNG1), sekundaer = wiComboWahl(AWDEF_SORTIERUNG2),
            ordnung = wiComboWahl(AWDEF_ORDNUNG);
        // The inverse of the packing shown above. Example: primary combo 2, secondary 1, order 2
        // on type 5 gives 3*100+1*10+2 = 312; on types other than 5 and 6 the ones digit is 0, and
        // a combo without selection (-1) adds 0.
        o.sortiert = (primaer < 0 ? 0 : primaer + 1) * 100 + (sekundaer < 0 ? 0 : sekundaer) * 10 + (awDefTyp({5, 6}) && ordnung > 0 ? ordnung : 0);
        // Forces a primary key: with no primary selection and secondary 3, the value 30 becomes
        // 130, the first key.
        if (o.sortiert < 100) o.sortiert += 100;
    }
    o.bauwerk = text(AWDEF_BAUWERK, 40);
    o.objekt = text(AWDEF_OBJEKT, 40);
    o.extatt = wiRadio(AWDEF_EXTERN_ALLE, 3);
    o.nurMarkiert = wiKnopf(AWDEF_NUR_MARKIERTE);
    // Type 9 always stores 0 here, whatever the checkbox shows.
    o.feld = def.typ == 9 ? 0 : wiKnopf(AWDEF_FELDBEZEICHNUNGEN);
    if (awDefTyp({1, 5, 6, 9})) o.auf1sei = wiKnopf(AWDEF_EINE_SEITE);
    if (awDefTyp({7, 8})) o.nurUnter = wiKnopf(AWDEF_EINE_SEITE);
    if (awDefTyp({1, 9})) {
        o.aufloe = wiKnopf(AWDEF_AUFLOESEN);
        o.zusfas = wiKnopf(AWDEF_ZUSAMMENFASSEN);
    }
    if (def.typ == 2) {
        // A chosen entry shows the component with its description: the name
        // before the first blank is what counts.
        std::string b = text(AWDEF_BAUTEIL, static_cast<int>(sizeof t) - 1);
        size_t e = b.find(' ');
        // Keeps the text before the first blank, at most 20 characters; without a blank, find
        // gives npos and min cuts at 20. Example "KL1234 Klemme" gives "KL1234".
        o.bauteil = b.substr(0, std::min<size_t>(e, 20));
        o.a3a4 = wiRadio(AWDEF_FORMAT_A3, 2);
    }
}

// Reads the selected list line and loads its entry, type and options into def; with no selection
// or an unreadable line nothing changes.
void awDefEintrag()
{
    char zeile[AWNAMESUP + 40] = "";
    int n = wiListeWahl(AWDEF_LISTE);
    if (n < 0 || wiListeText(AWDEF_LISTE, n, zeile) < 0) return;
    def.index = AwListenIndex(zeile);
    // Same cut and trim as the page's awsEintragWaehlen, so the title handed to AuswertTitelZeigen
    // matches the page's combo lines as a prefix.
    std::string t(zeile, std::min<size_t>(std::strlen(zeile), AWNAMESUP));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    def.titel = t;
    char praefix[21], gruppe[21], programm[101];
    AwEintrag(def.index, nullptr, nullptr, praefix, gruppe, programm);
    def.praefix = praefix;
    def.gruppe = gruppe;
    def.programm = programm;
    def.typ = AwTyp(def.index);
    // Options are reloaded on every selection, so edits made in the controls for the previous
    // entry are dropped.
    AwOptionenLaden(def.o, praefix, def.typ);
    awDefSteuerelemente();
    awDefWerteZeigen();
    char hilfe[40];
    std::snprintf(hilfe, sizeof hilfe, "Auswerten-%s", praefix);
    wiDlgHilfeSetzen(def.fenster, hilfe);
    // Makes the evaluation page switch its combo to the same entry, through a posted
    // AWS_GEMERKT_WAEHLEN.
    AuswertTitelZeigen(def.titel.c_str());
}

void awDefStarten()
{
    if (ZeiIstGeaendert()) {
        wiHinweis("Zeichnung ge\xE4ndert und nicht gespeichert.");
        return;
    }
    awoptionen& o = AwOptionen();
    o = def.o;
    awDefWerteLesen(o);
    if (o.datei.empty()) {
        wiHinweis("Sie m\xFCssen einen Namen f\xFCr das Resultat angeben.");
        return;
    }
    // Read before the run, as it decides whether the dialog closes afterwards.
    const bool zu = wiKnopf(AWDEF_SCHLIESSEN) != 0;
    AwBericht bericht;
    // The result name is handed to the report before the run; the path it returns is what ergebnis
    // checks afterwards.
    const std::string pfad = bericht.vorher(o.datei);
    int gestartet = AwAusfuehren(def.programm.c_str());
    // When AwAusfuehren returns 0, the page is told to reload with SEITE_NEU.
    if (!gestartet) AuswertNeu();
    // A run that found nothing kept the last result: nothing to report.
    if (AwLaufErgebnis() == 0) bericht.ergebnis(pfad);
    // An empty report text leads to no message box in either branch below.
    const std::string text = bericht.text("Auswertung \"" + def.titel + "\" fertig");
    if (!zu) {
        if (!text.empty()) wiInfoTitel("Auswerten", text.c_str());
        return;
    }
    // The box comes once the dialog is gone: a dialog closing under its
    // box would take the box's mouse.
    wiDlgSchliessen();
    // Stores the text on the page and posts AWS_MELDUNG_DANACH, or shows it at once when the page
    // is not open.
    AuswertMeldungDanach("Auswerten", text);
}

// The field's text is the dialog's starting path. Nonzero ohneOrdner uses the open-file dialog and
// keeps only the name (example "C:\proj\bm.txt" gives "bm.txt"); zero uses the save dialog and
// keeps the full path.
void awDefDatei(int feld, const char* titel, int ohneOrdner)
{
    char pfad[WIDATEISUP + 1];
    wiTextHolen(feld, pfad, WIDATEISUP);
    const char* filter = "Textdateien|*.TXT|Alle Dateien|*.*|";
    int ok = ohneOrdner ? wiDateiWahl(pfad, titel, filter) : wiDateiSpeichern(pfad, titel, filter);
    if (!ok) return;
    if (ohneOrdner) {
        char name[WIDATEISUP + 1];
        const char* p = pfad;
        // p ends up after the last '/' or '\', or at the start when there is none.
        for (const char* q = pfad; *q; ++q)
            if (*q == '/' || *q == '\\') p = q + 1;
        strkopie(name, sizeof name, p, WIDATEISUP);
        wiTextSetzen(feld, name);
    } else {
        wiTextSetzen(feld, pfad);
    }
}

// The combos and the list must be filled before awDefEintrag, which reads the list selection and
// sets the combos from the options.
int awDefInit(int, const char* const*)
{
    def.fenster = wiDlgFenster();
    wiDlgPosLaden("AUSWERTEN");
    wiKnopfSetzen(AWDEF_SCHLIESSEN, 1);
    // Both sort combos get the same eight names; only the secondary gets the empty row first,
    // matching the tens digit of sortiert.
    for (int id : {AWDEF_SORTIERUNG1, AWDEF_SORTIERUNG2}) {
        wiComboLeeren(id);
        if (id == AWDEF_SORTIERUNG2) wiComboAnhaengen(id, "");
        for (const char* n : awDefSchluesselNamen) wiComboAnhaengen(id, n);
    }
    wiComboLeeren(AWDEF_ORDNUNG);
    for (const char* n : awDefOrdnungen) wiComboAnhaengen(AWDEF_ORDNUNG, n);
    int wahl = 0, n = 0;
    for (const std::string& z : AwListe()) {
        if (n >= AWDEFZEILEN) break;
        wiListeAnhaengen(AWDEF_LISTE, z.c_str());
        // Remembers the row of def.index; when no listed row has it, row 0 is selected.
        if (AwListenIndex(z.c_str()) == def.index) wahl = n;
        ++n;
    }
    wiListeWahlSetzen(AWDEF_LISTE, wahl);
    wiGrenzenSetzen({{AWDEF_RESULTAT, WIDATEISUP},
                     {AWDEF_TEXTDATEI, 40},
                     {AWDEF_BAUWERK, 40},
                     {AWDEF_OBJEKT, 40},
                     {AWDEF_BAUTEIL, 20}});
    for (int id : awDefEin) wiGrenzeSetzen(id, AWMUSTERSUP);
    for (int id : awDefAus) wiGrenzeSetzen(id, AWMUSTERSUP);
    awDefEintrag();
    char name[PVWNAMESUP + 1];
    // With a first drawing in the project, the current drawing is switched to it; the context
    // holder is made only once and is kept until awDefExit resets it.
    if (PvwErsteZeichnung(name)) {
        char pfad[VERSUP + PVWNAMESUP + 2];
        PfadProjekt(pfad, sizeof pfad, name);
        if (!def.kontext) def.kontext = std::make_unique<ZeiAktBewahren>();
        ZeiAktSetzen(pfad);
    }
    return 0;
}

// Clearing fenster makes the next AwDefOeffnen create the dialog afresh; the page is asked to
// reload after the dialog is gone.
int awDefExit()
{
    wiDlgPosSichern("AUSWERTEN");
    def.fenster = 0;
    def.kontext.reset();
    AuswertPost(SEITE_NEU);
    return 0;
}

// The list is owner-drawn through ElsLbZeichnen with AwListenText; 1 and 2 are the standard IDOK
// and IDCANCEL, so Enter starts and Escape closes.
int awDefBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (wp == AWDEF_LISTE && (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM))
        return ElsLbZeichnen(AWDEF_LISTE, AwListenText, nachricht, wp, lp);
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case AWDEF_LISTE:
        if (HIWORD(wp) == LBN_SELCHANGE) awDefEintrag();
        break;
    // A posted SEITE_NEU re-reads the selected entry and its options.
    case SEITE_NEU: awDefEintrag(); break;
    case 1:
    case AWDEF_STARTEN: awDefStarten(); break;
    case AWDEF_EINSTELLEN:
        // Without a hook, the button has no effect.
        if (awDefGruppe) awDefGruppe(def.gruppe.c_str());
        break;
    case AWDEF_RESULTAT_WAEHLEN: awDefDatei(AWDEF_RESULTAT, "Resultat speichern unter", 0); break;
    case AWDEF_TEXTDATEI_WAEHLEN: awDefDatei(AWDEF_TEXTDATEI, "Betriebsmittel-Textdatei", 1); break;
    case 2:
    case AWDEF_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

}  // namespace

void AwDefGruppeHakenSetzen(void (*fn)(const char* gruppe)) { awDefGruppe = fn; }

// Refuses while equipment is switched off in the settings. An open dialog is brought forward and
// its matching row selected inside wiDlgBetreten/wiDlgVerlassen, so the wi* calls address it.
void AwDefOeffnen(int index, int sofort)
{
    if (!BMVorgaben().bmuse) {
        wiHinweis("Betriebsmittel in den Vorgaben abgeschaltet.");
        return;
    }
    def.index = index;
    if (def.fenster != 0 && IsWindow(def.fenster)) {
        ShowWindow(def.fenster, SW_SHOW);
        SetActiveWindow(def.fenster);
        if (wiDlgBetreten(def.fenster)) {
            int n = wiListeAnzahl(AWDEF_LISTE);
            // Every row is checked; when several rows carry the index, the last one stays
            // selected.
            for (int i = 0; i < n; ++i) {
                char z[AWNAMESUP + 40];
                if (wiListeText(AWDEF_LISTE, i, z) >= 0 && AwListenIndex(z) == index) wiListeWahlSetzen(AWDEF_LISTE, i);
            }
            awDefEintrag();
            wiDlgVerlassen();
        }
    } else if (wiDlgOeffnen("AUSWERTEN", awDefInit, awDefExit, awDefBefehl) == 0) {
        return;
    }
    // Posting rather than calling lets the dialog finish setting up first; the run then comes
    // through awDefBefehl and awDefStarten.
    if (sofort) PostMessage(def.fenster, WM_COMMAND, AWDEF_STARTEN, 0);
}
