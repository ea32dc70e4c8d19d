// Project title and subtitle dialogs (see titeldlg.h). Each dialog exists
// once; its copy buffers live for the run.
#include "project/titeldlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/sperre.h"
#include "config/vorgaben.h"
#include "platform/dateien/dateisys.h"
#include "platform/fenster/fenster.h"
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
#include "project/wrz.h"
#include "project/zeitxt.h"
#include "project/zv5.h"
#include "resources/velmo/titeldlg_ids.h"
#include "support/basis.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/wiwerk.h"

namespace {

// Fills the name into text nr, cut to 400 bytes, and shows it.
void tdMeldung(int nr, const char* name)
{
    char m[400];
    std::snprintf(m, sizeof m, TextNr(nr), name);
    wiMeldung("%s", m);
}

// The project file written; a failure is said with its name.
bool tdSchreiben()
{
    char p[300];
    UtitelDateiName(p, sizeof p, 1);
    // A project another program holds locked keeps its titles as that one
    // writes them, as its sheets; the dialog stays with what was typed.
    if (PrjSperreFremdFuer(p)) {
        UtitelBeenden(0);
        wiMeldung("%s\n\nDie Titel werden nicht in %s gespeichert.", PrjSperreText().c_str(), p);
        return false;
    }
    plDsGrundVergessen();
    if (UtitelBeenden(1) == 0) return true;
    // With the system's reason (no space, no permission, ...).
    char m[400];
    std::snprintf(m, sizeof m, TextNr(243), p);
    wiMeldung("%s", plDsMitGrund(m).c_str());
    return false;
}

// Reads at most n characters, trims them and copies them into ziel, which must hold n + 1 bytes.
void tdLesen(int id, char* ziel, int n)
{
    char t[UTTEXTSUP + 2] = "";
    wiTextHolen(id, t, n);
    strtrim(t);
    strkopie(ziel, static_cast<size_t>(n) + 1, t, n);
}

// Labels rows from 1: row 0 reads key "PTText0" and shows "01 " before its text.
void tdLabel(int id, int i, const char* schluesselFormat)
{
    char schluessel[24], text[UTTEXTSUP + 1] = "", label[UTTEXTSUP + 8];
    std::snprintf(schluessel, sizeof schluessel, schluesselFormat, i);
    VgbText(schluessel, text, UTTEXTSUP);
    std::snprintf(label, sizeof label, "%02d %s", i + 1, text);
    wiTextSetzen(id, label);
}

// A field stops typing at what the file keeps of it.
void tdGrenze(int id, int n) { SendMessage(wiItem(id), EM_LIMITTEXT, static_cast<WPARAM>(n), 0); }

void tdPost(int id) { PostMessage(wiDlgFenster(), WM_COMMAND, static_cast<WPARAM>(id), 0); }

// Saving always goes on through TD_GEPRUEFT: directly by a posted command, or, with immediate
// checking, handed to RsPruefen so the check runs first.
void tdBestaetigen()
{
    if (RsSofort()) RsPruefen(0, TD_GEPRUEFT);
    else tdPost(TD_GEPRUEFT);
}

// The paste menu's entry as the fill mode of UtFeldSetzen.
int tdEinfuegenModus(int befehl) { return befehl == TD_ERGAENZEN ? 2 : befehl == TD_UEBERSCHREIBEN ? 1 : 0; }

// "TXTINSFUNK" under the paste button.
void tdEinfuegenMenu()
{
    // Opens the menu at the paste button's lower left; the chosen entry comes back as a command.
    RECT r{};
    GetWindowRect(wiItem(TD_EINFUEGEN), &r);
    wiKontextMenu("TXTINSFUNK", MAKELPARAM(r.left, r.bottom), wiDlgFenster());
}

// ---- "PTITEL" ---------------------------------------------------------------------------------

constexpr int PT_ZEILEN = 60;
// Copy buffer of the three text blocks. It lives for the run, so a copy can be pasted after
// reopening, and nothing is pasted before the first copy.
projekttext ptPuffer[3];
bool ptPufferVoll = false;

// Row controls are spaced 10 ids apart; the label ids follow the same step.
int ptZeileId(int i) { return PT_ZEILE_0 + 10 * i; }

// Line i lies in block i / UTTEXTE at index i % UTTEXTE, so line UTTEXTE + 3 is t[1].text[3].
void ptFeldText(const projekttext* t, int i, const char** text)
{
    *text = t[i / UTTEXTE].text[i % UTTEXTE];
}

// Title, plant and place come from the first block only.
void ptZeigen(const projekttext* t, int modus)
{
    UtFeldSetzen(PT_TITEL, t[0].titel, modus);
    UtFeldSetzen(PT_ANLAGE, t[0].anlage, modus);
    UtFeldSetzen(PT_ORT, t[0].ort, modus);
    for (int i = 0; i < PT_ZEILEN; ++i) {
        const char* s;
        ptFeldText(t, i, &s);
        UtFeldSetzen(ptZeileId(i), s, modus);
    }
}

// The titles held in memory: the project text and the numbered texts 1 and 2.
void ptGespeicherte(projekttext* t)
{
    UtitelProjektText(&t[0]);
    UtitelNrText(1, &t[1]);
    UtitelNrText(2, &t[2]);
}

void ptFelderLesen(projekttext* t)
{
    tdLesen(PT_TITEL, t[0].titel, UTTEXTSUP);
    tdLesen(PT_ANLAGE, t[0].anlage, UTTEXTSUP);
    tdLesen(PT_ORT, t[0].ort, UTTEXTSUP);
    for (int i = 0; i < PT_ZEILEN; ++i) tdLesen(ptZeileId(i), t[i / UTTEXTE].text[i % UTTEXTE], UTTEXTSUP);
}

// 0 saved (the dialog closed); -1 not written: the texts in memory are the
// saved ones again (the window's title shows no unsaved title), the fields
// keep what was typed.
int ptSpeichern()
{
    // Fields left unread stay zero because both arrays start zeroed.
    projekttext alt[3] = {}, neu[3] = {};
    ptGespeicherte(alt);
    ptFelderLesen(neu);
    // The identifiers are not fields of this dialog: they stay as stored.
    for (int k = 0; k < 3; ++k) std::memcpy(neu[k].gruppe, alt[k].gruppe, sizeof neu[k].gruppe);
    UtitelProjektSetzen(&neu[0]);
    UtitelNrSetzen(1, &neu[1]);
    UtitelNrSetzen(2, &neu[2]);
    if (tdSchreiben()) {
        wiDlgSchliessen();
        return 0;
    }
    // Read again from the file, not set: set, they would count as a change
    // and be written later without a word.
    UtitelNeuLaden();
    wiSeiteVerteilen(2998, 2);
    return -1;
}

// The fields differ from the texts saved (as the fields show them: trimmed).
bool ptGeaendert()
{
    projekttext alt[3] = {}, neu[3] = {};
    ptGespeicherte(alt);
    ptFelderLesen(neu);
    const auto anders = [](const char* a, const char* b) {
        char x[UTTEXTSUP + 1], y[UTTEXTSUP + 1];
        strkopie(x, sizeof x, a, UTTEXTSUP);
        strkopie(y, sizeof y, b, UTTEXTSUP);
        strtrim(x);
        strtrim(y);
        return std::strcmp(x, y) != 0;
    };
    if (anders(alt[0].titel, neu[0].titel) || anders(alt[0].anlage, neu[0].anlage) || anders(alt[0].ort, neu[0].ort))
        return true;
    for (int i = 0; i < PT_ZEILEN; ++i)
        if (anders(alt[i / UTTEXTE].text[i % UTTEXTE], neu[i / UTTEXTE].text[i % UTTEXTE])) return true;
    return false;
}

// The labels are set before the spell check is started because each row is registered under its
// label's text, read back from the control. Without a spell check its button is hidden.
int ptInit(int, const char* const*)
{
    wiDlgPosLaden("PTITEL");
    for (int i = 0; i < PT_ZEILEN; ++i) tdLabel(PT_ZEILE_LABEL_0 + 10 * i, i, "PTText%d");
    SprTitel();
    if (RsStarten()) {
        RsFeldAnmelden(PT_TITEL, "Titel", 1);
        RsFeldAnmelden(PT_ANLAGE, "Anlage", 1);
        RsFeldAnmelden(PT_ORT, "Ort", 1);
        for (int i = 0; i < PT_ZEILEN; ++i) {
            char label[UTTEXTSUP + 8];
            wiTextHolen(PT_ZEILE_LABEL_0 + 10 * i, label, sizeof label - 1);
            RsFeldAnmelden(ptZeileId(i), label, 1);
        }
    } else {
        wiItemZeigen(TD_RECHTSCHREIBUNG, 0);
    }
    wiItemZeigen(PT_FREIGABE, PrjFreigabe(2) == 1);
    char z1[PRJSPERRZEILESUP + 1] = "", z2[PRJSPERRZEILESUP + 1] = "";
    PrjSperreLesen(z1, z2);
    // Lock lines from someone else are shown only when some line is set and the lock is not the
    // one this program holds.
    const bool fremd = (z1[0] || z2[0]) && !PrjSperreGehalten();
    wiItemZeigen(PT_SPERRE, fremd);
    wiItemZeigen(PT_SPERRZEILEN, fremd);
    std::string zeilen = std::string(z1) + "  " + z2;
    wiTextSetzen(PT_SPERRZEILEN, zeilen.c_str());
    projekttext t[3] = {};
    ptGespeicherte(t);
    ptZeigen(t, 0);
    // The field limits equal the lengths tdLesen keeps.
    for (int id : {PT_TITEL, PT_ANLAGE, PT_ORT}) tdGrenze(id, UTTEXTSUP);
    for (int i = 0; i < PT_ZEILEN; ++i) tdGrenze(ptZeileId(i), UTTEXTSUP);
    return 0;
}

int ptExit()
{
    wiDlgPosSichern("PTITEL");
    RsFelderAbmelden();
    wiSeiteVerteilen(2998, 2);
    return 0;
}

// The spell check sees every message first. Returning 1 for the close button keeps the system from
// closing, since the posted 2 decides instead.
int ptBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    RsNachricht(nachricht, wp, lp);
    // The window's close button is the dialog's Esc: an edit is asked about.
    if (nachricht == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
        tdPost(2);
        return 1;
    }
    if (nachricht != WM_COMMAND) return 0;
    int id = LOWORD(wp);
    // The default command saves unless wiGrbuAusloesen returns true.
    if (id == 1) id = wiGrbuAusloesen() ? 0 : TD_SPEICHERN;
    switch (id) {
    case TD_SPEICHERN: tdBestaetigen(); break;
    case TD_GEPRUEFT: ptSpeichern(); break;
    case 2:
        // Esc and the window's close button after an edit ask as the other
        // dialogs do; Abbrechen keeps the dialog with what was typed.
        if (ptGeaendert()) {
            // Answer 1 saves and stays open when writing fails. Answer 0 falls through to discard.
            // Any other answer keeps the dialog with its fields.
            const int a = wiFrageAbbruch(TextNr(39), 0);
            if (a == 1) ptSpeichern();  // closes once written
            if (a != 0) break;
        }
        [[fallthrough]];
    // The fields are reset to the saved texts before closing.
    case TD_VERWERFEN: {
        projekttext t[3] = {};
        ptGespeicherte(t);
        ptZeigen(t, 0);
        wiDlgSchliessen();
        break;
    }
    case TD_KOPIEREN:
        // The buffer is emptied first, so parts the fields do not cover, such as the identifiers,
        // stay empty in the copy.
        for (projekttext& p : ptPuffer) p = projekttext{};
        ptFelderLesen(ptPuffer);
        ptPufferVoll = true;
        break;
    case TD_EINFUEGEN: tdEinfuegenMenu(); break;
    case TD_ERGAENZEN: case TD_UEBERSCHREIBEN: case TD_UEBERSCHREIBEN_LOESCHEN:
        if (ptPufferVoll) ptZeigen(ptPuffer, tdEinfuegenModus(id));
        break;
    default: break;
    }
    return 0;
}

// ---- "UTITEL" ---------------------------------------------------------------------------------

struct UtZustand {
    int gezeigt = -1;
    char kenn[UTKENNSUP + 1] = "";
};
UtZustand ut;
projekttext utPuffer{};
bool utPufferVoll = false;

int utZeileId(int i) { return UT_ZEILE_0 + 10 * i; }

void utZeigen(const projekttext& t, int modus)
{
    UtFeldSetzen(UT_KENN, t.kenn, modus);
    UtFeldSetzen(UT_TITEL, t.titel, modus);
    UtFeldSetzen(UT_ANLAGE, t.anlage, modus);
    UtFeldSetzen(UT_ORT, t.ort, modus);
    UtFeldSetzen(UT_BAUWERK, t.gruppe[0], modus);
    UtFeldSetzen(UT_OBJEKT, t.gruppe[1], modus);
    for (int i = 0; i < UTTEXTE; ++i) UtFeldSetzen(utZeileId(i), t.text[i], modus);
}

void utLesen(projekttext* t)
{
    *t = projekttext{};
    tdLesen(UT_KENN, t->kenn, UTKENNSUP);
    tdLesen(UT_TITEL, t->titel, UTTEXTSUP);
    tdLesen(UT_ANLAGE, t->anlage, UTTEXTSUP);
    tdLesen(UT_ORT, t->ort, UTTEXTSUP);
    tdLesen(UT_BAUWERK, t->gruppe[0], UTTEXTSUP);
    tdLesen(UT_OBJEKT, t->gruppe[1], UTTEXTSUP);
    for (int i = 0; i < UTTEXTE; ++i) tdLesen(utZeileId(i), t->text[i], UTTEXTSUP);
}

// Shows entry n (out of range: empty fields) and selects its row.
void utEintragZeigen(int n)
{
    projekttext t{};
    if (n < 0 || !UtitelBereichHolen(n, &t)) t = projekttext{};
    ut.gezeigt = n;
    utZeigen(t, 0);
    wiListeWahlSetzen(UT_LISTE, n);
}

// Row layout: identifier padded to 11 characters; title, plant and place each cut to 20 and padded
// to 21; then both groups.
void utListeFuellen()
{
    wiListeLeeren(UT_LISTE);
    UtitelBereicheDurchlaufen(
        [](const projekttext* t, void*) {
            char z[200];
            std::snprintf(z, sizeof z, "%-11s%-21.20s%-21.20s%-21.20s%s %s", t->kenn, t->titel, t->anlage, t->ort,
                          t->gruppe[0], t->gruppe[1]);
            wiListeAnhaengen(UT_LISTE, z);
        },
        nullptr);
}

// The identifier is checked against all entries except the shown one, so an entry may keep its
// own. The old entry is removed before setting, and put back if setting fails. Then the list is
// rebuilt and the entry is found again by its identifier before the file is written.
void utSpeichern()
{
    projekttext neu;
    utLesen(&neu);
    if (UtKennPruefen(neu.kenn, ut.gezeigt) != 0) {
        wiItemFokus(UT_KENN);
        return;
    }
    projekttext alt{};
    const bool ersetzt = ut.gezeigt >= 0 && UtitelBereichHolen(ut.gezeigt, &alt);
    if (ersetzt) UtitelBereichLoeschen(ut.gezeigt);
    if (UtitelBereichSetzen(&neu) != 0) {
        if (ersetzt) UtitelBereichSetzen(&alt);
        tdMeldung(243, neu.kenn);
        return;
    }
    const int nr = UtitelBereichNr(neu.kenn);
    utListeFuellen();
    utEintragZeigen(nr);
    wiItemFokus(UT_LISTE);
    tdSchreiben();
}

// Afterwards the same index is shown, or the new last entry when the last one was removed; -1,
// with empty fields, when none is left.
void utLoeschen()
{
    if (ut.gezeigt < 0 || ut.gezeigt >= UtitelBereichAnzahl()) return;
    UtitelBereichLoeschen(ut.gezeigt);
    utListeFuellen();
    int n = ut.gezeigt;
    if (n >= UtitelBereichAnzahl()) n = UtitelBereichAnzahl() - 1;
    utEintragZeigen(n);
    tdSchreiben();
}

int utInit(int, const char* const*)
{
    wiDlgPosLaden("UTITEL");
    for (int i = 0; i < UTTEXTE; ++i) tdLabel(UT_ZEILE_LABEL_0 + 10 * i, i, "PTUnter%d");
    SprTitel();
    if (RsStarten()) {
        static const struct {
            int id;
            const char* name;
        } felder[] = {{UT_TITEL, "Titel"},
                      {UT_ANLAGE, "Anlage"},
                      {UT_ORT, "Ort"},
                      {UT_BAUWERK, "Bauwerk"},
                      {UT_OBJEKT, "Objekt"}};
        for (const auto& f : felder) RsFeldAnmelden(f.id, f.name, 1);
        for (int i = 0; i < UTTEXTE; ++i) {
            char label[UTTEXTSUP + 8];
            wiTextHolen(UT_ZEILE_LABEL_0 + 10 * i, label, sizeof label - 1);
            RsFeldAnmelden(utZeileId(i), label, 1);
        }
    } else {
        wiItemZeigen(TD_RECHTSCHREIBUNG, 0);
    }
    utListeFuellen();
    int wahl = 0;
    // Matches exactly, with equal length too. The last matching entry wins, and the first entry is
    // chosen when nothing matches.
    for (int i = 0; ut.kenn[0] && i < UtitelBereichAnzahl(); ++i) {
        projekttext t{};
        if (UtitelBereichHolen(i, &t) && strvgl(t.kenn, ut.kenn) == 0 && std::strlen(t.kenn) == std::strlen(ut.kenn))
            wahl = i;
    }
    utEintragZeigen(UtitelBereichAnzahl() > 0 ? wahl : -1);
    tdGrenze(UT_KENN, UTKENNSUP);
    for (int id : {UT_TITEL, UT_ANLAGE, UT_ORT, UT_BAUWERK, UT_OBJEKT}) tdGrenze(id, UTTEXTSUP);
    for (int i = 0; i < UTTEXTE; ++i) tdGrenze(utZeileId(i), UTTEXTSUP);
    return 0;
}

int utExit()
{
    wiDlgPosSichern("UTITEL");
    RsFelderAbmelden();
    wiSeiteVerteilen(2998, 2);
    return 0;
}

int utBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    RsNachricht(nachricht, wp, lp);
    if (nachricht != WM_COMMAND) return 0;
    int id = LOWORD(wp);
    if (id == UT_LISTE) {
        // A selection change shows the chosen entry; unsaved field edits are dropped.
        if (HIWORD(wp) == LBN_SELCHANGE) utEintragZeigen(wiListeWahl(UT_LISTE));
        return 0;
    }
    if (id == 1) id = wiGrbuAusloesen() ? 0 : TD_SPEICHERN;
    switch (id) {
    case TD_SPEICHERN: tdBestaetigen(); break;
    case TD_GEPRUEFT: utSpeichern(); break;
    case UT_ANLEGEN:
        // Empty fields with gezeigt -1, so the next save adds an entry instead of replacing one.
        utEintragZeigen(-1);
        wiItemFokus(UT_KENN);
        break;
    case UT_LOESCHEN: utLoeschen(); break;
    case TD_KOPIEREN:
        utLesen(&utPuffer);
        utPufferVoll = true;
        break;
    case TD_EINFUEGEN: tdEinfuegenMenu(); break;
    case TD_ERGAENZEN: case TD_UEBERSCHREIBEN: case TD_UEBERSCHREIBEN_LOESCHEN:
        if (utPufferVoll) utZeigen(utPuffer, tdEinfuegenModus(id));
        break;
    case UT_AKTIONEN: {
        RECT r{};
        GetWindowRect(wiItem(UT_AKTIONEN), &r);
        wiKontextMenu("UTITELAKTION", MAKELPARAM(r.left, r.bottom), wiDlgFenster());
        break;
    }
    case UT_ALLE_KOPIEREN: UtitelImportMerken(); break;
    // Without a remembered import, message 411 is shown and the dialog stays; with one, the dialog
    // closes and 1513 is posted.
    case UT_ALLE_EINFUEGEN:
        if (!UtitelImportVorhanden()) {
            wiMeldung("%s", TextNr(411));
            break;
        }
        wiDlgSchliessen();
        wiSeiteHauptPost(1513, 0);
        break;
    case 2: case TD_VERWERFEN:
        // The shown entry is displayed again, dropping edits, before closing.
        utEintragZeigen(ut.gezeigt);
        wiDlgSchliessen();
        break;
    default: break;
    }
    return 0;
}

// ---- "UTitelImp" ------------------------------------------------------------------------------

int uiInit(int, const char* const*)
{
    wiDlgModal();
    // Both radio groups start at their first button.
    wiRadioSetzen(UI_NUR_TEXTE, 0, 2);
    wiRadioSetzen(UI_NICHT, 0, 4);
    return 0;
}

int uiExit()
{
    // Posted on every close, whether the dialog imported or was cancelled.
    wiSeiteHauptPost(1511, 0);
    return 0;
}

int uiBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1: case UI_IMPORTIEREN:
        // A failed import shows message 411 and keeps the dialog; a successful one writes the file
        // and closes.
        if (UtitelImportieren(wiRadio(UI_NUR_TEXTE, 2), wiRadio(UI_NICHT, 4)) != 0) {
            wiMeldung("%s", TextNr(411));
            break;
        }
        tdSchreiben();
        wiDlgSchliessen();
        break;
    case 2: case UI_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

}  // namespace

// Mode 0 always sets the field; mode 1 skips empty texts; mode 2 only fills empty fields.
void UtFeldSetzen(int id, const char* text, int modus)
{
    if (modus == 1 && text[0] == '\0') return;
    if (modus == 2 && wiTextLaenge(id) > 0) return;
    wiTextSetzen(id, text);
}

// Returns ERROR with message 406 for an empty identifier, or with message 412 when another entry,
// not the one at gezeigt, has exactly the same identifier.
int UtKennPruefen(const char* kenn, int gezeigt)
{
    if (strleer(kenn)) {
        wiMeldung("%s", TextNr(406));
        return ERROR;
    }
    for (int i = 0; i < UtitelBereichAnzahl(); ++i) {
        projekttext t{};
        if (i == gezeigt || !UtitelBereichHolen(i, &t)) continue;
        if (strvgl(t.kenn, kenn) == 0 && std::strlen(t.kenn) == std::strlen(kenn)) {
            tdMeldung(412, kenn);
            return ERROR;
        }
    }
    return 0;
}

// The titles are read again from the file before the dialog opens, so it starts from what is
// stored.
HWND PtDlgOeffnen()
{
    if (HWND d = wiDlgSuchen("PTITEL")) return d;
    UtitelNeuLaden();
    return wiDlgOeffnen("PTITEL", ptInit, ptExit, ptBefehl);
}

// The identifier to select is copied before init runs, with null taken as empty.
HWND UtDlgOeffnen(const char* kenn)
{
    if (HWND d = wiDlgSuchen("UTITEL")) return d;
    ut = UtZustand{};
    strkopie(ut.kenn, kenn ? kenn : "", UTKENNSUP);
    UtitelNeuLaden();
    return wiDlgOeffnen("UTITEL", utInit, utExit, utBefehl);
}

HWND UtImpDlgOeffnen()
{
    if (HWND d = wiDlgSuchen("UTitelImp")) return d;
    return wiDlgOeffnen("UTitelImp", uiInit, uiExit, uiBefehl);
}

// Copies the base title file to the language file only when their names differ, the language file
// is missing and the base file exists. Every other case returns 0, as does a successful copy.
int UtitelSprachDatei()
{
    char basis[300], sprache[300];
    UtitelDateiName(basis, sizeof basis, 0);
    UtitelDateiName(sprache, sizeof sprache, 1);
    if (std::strcmp(basis, sprache) == 0) return 0;
    if (dosattrib(sprache) != DOSATTR_FEHLT || dosattrib(basis) == DOSATTR_FEHLT) return 0;
    return dateikopieren(basis, sprache) == 0 ? 0 : ERROR;
}

void PvwTitelDialog() { PtDlgOeffnen(); }
void PvwUntertitelDialog(const char* zeichnung) { UtDlgOeffnen(zeichnung); }
void PvwUntertitelImport() { UtImpDlgOeffnen(); }
void PvwTitelVorbereiten() { UtitelSprachDatei(); }
void PvwTitelCacheSchliessen() { UtitelNeuLaden(); }
