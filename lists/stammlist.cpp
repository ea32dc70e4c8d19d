// The small master-data windows (see stammlist.h).
#include "lists/stammlist.h"

#include "lists/listdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "controls/elzeile.h"
#include "controls/lisanzeige.h"
#include "editdlg/textdat.h"
#include "editdlg/bautwork.h"
#include "editdlg/bmtcopy.h"
#include "equipment/definier.h"
#include "equipment/lagerart.h"
#include "model/einstell.h"
#include "output/farbe.h"
#include "output/schrift.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/orte.h"
#include "platform/basis/winconst.h"
#include "support/bdatei.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"
#include "resources/velmo/stammlist_ids.h"

namespace {

// An open window is raised instead of opening a second one.
bool slOffen(HWND f)
{
    // False for a null handle or one whose window is gone, so the caller opens a new window.
    if (!f || !IsWindow(f)) return false;
    SetActiveWindow(f);
    return true;
}

// The message used for every failed write in this file.
void slWarnung(const char* pfad) { wiMeldung(TextNr(243), pfad); }

// ---- standard text viewer ---------------------------------------------------------------------

struct StdZustand {
    HWND fenster = 0;
    std::string datei;
    // 0..2: picks the dialog template in StdTextOeffnen; 2 also fills the article fields from the
    // selected line.
    int art = 0;
    std::vector<std::string> zeilen;
    // Set after the external editor is started, so the next activation reads the file again.
    int neuLaden = 0;
};
// The single viewer's state; stExit resets it to defaults, which is how slOffen later sees no
// window.
StdZustand stz;

void stLaden()
{
    // -1 (file not opened) is not reported and simply shows an empty list. -2 shows the read error
    // with an empty list. 1 shows the first STDZEILENSUP lines and says so.
    const int r = StdTextLesen(stz.datei.c_str(), &stz.zeilen);
    if (r == -2) wiMeldung(TextNr(250), stz.datei.c_str());
    if (r == 1)
        wiMeldung("%s hat mehr als %d Zeilen; gezeigt werden die ersten %d.", stz.datei.c_str(), STDZEILENSUP,
                  STDZEILENSUP);
    // Redrawing is off while filling, so the list is not repainted once for each appended line; it
    // is switched on again and refreshed once afterwards.
    SendMessage(wiItem(STD_LISTE), WM_SETREDRAW, FALSE, 0);
    wiListeLeeren(STD_LISTE);
    for (const std::string& z : stz.zeilen) wiListeAnhaengen(STD_LISTE, z.c_str());
    SendMessage(wiItem(STD_LISTE), WM_SETREDRAW, TRUE, 0);
    wiItemAuffrischen(STD_LISTE);
    // The first line is selected, or none when the list is empty (-1).
    wiListeWahlSetzen(STD_LISTE, stz.zeilen.empty() ? -1 : 0);
}

void stLagerFelder()
{
    if (stz.art != 2) return;
    const int n = wiListeWahl(STD_LISTE);
    char z[STDZEILESUP + 1] = "", nr[STDZEILESUP + 1], t[4][STDZEILESUP + 1];
    // With no selection (-1), or one outside the lines, z stays empty and all five fields are
    // emptied.
    if (n >= 0 && n < static_cast<int>(stz.zeilen.size())) strkopie(z, stz.zeilen[static_cast<size_t>(n)].c_str(), STDZEILESUP);
    LagerZeileZerlegen(z, nr, t[0], t[1], t[2], t[3]);
    wiTextSetzen(STD_ARTIKEL, nr);
    for (int i = 0; i < 4; ++i) wiTextSetzen(STD_TEXT_1 + i, t[i]);
}

void stSuchen()
{
    char t[STDSUCHSUP + 1];
    wiTextHolen(STD_SUCHTEXT, t, STDSUCHSUP);
    strtrim(t);
    // The search starts after the selected line and does not wrap to the top. When nothing is
    // found, the selection stays where it was.
    const int n = StdTextSuchen(stz.zeilen, wiListeWahl(STD_LISTE), t);
    if (n >= 0) wiListeWahlSetzen(STD_LISTE, n);
    stLagerFelder();
}

int stInit(int, const char* const*)
{
    stz.fenster = wiDlgFenster();
    wiDlgPosLadenAkt();
    char titel[300];
    strkopie(titel, stz.datei.c_str(), sizeof titel - 1);
    // The caption is the part after the last slash or backslash, e.g. "C:\proj\TEXTE.TXT" gives
    // "TEXTE.TXT".
    const char* s = std::max(std::strrchr(titel, '/'), std::strrchr(titel, '\\'));
    const char* name = s ? s + 1 : titel;
    if (name[0]) wiDlgTitelSetzen(name);  // without a file name the template's caption stays
    SprTitel();
    stLaden();
    wiTextSetzen(STD_SUCHTEXT, "");
    wiGrenzeSetzen(STD_SUCHTEXT, STDSUCHSUP);
    stLagerFelder();
    return 0;
}

int stExit()
{
    wiDlgPosSichernAkt();
    wiTooltipsLoeschen();
    // The whole state is reset, so the next StdTextOeffnen starts with no lines and no pending
    // reload.
    stz = StdZustand{};
    return 0;
}

int stBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    // The reload is posted rather than done here, so it runs after the activation message has been
    // handled, and only once for each editor start.
    if (nachricht == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE && stz.neuLaden) {
        stz.neuLaden = 0;
        PostMessage(stz.fenster, WM_COMMAND, STD_NEU_LESEN, 0);
        return 0;
    }
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case STD_LISTE:
        if (HIWORD(wp) == LBN_SELCHANGE) stLagerFelder();
        break;
    case 1:
        if (wiGrbuAusloesen()) break;
        [[fallthrough]];
    case STD_SUCHEN: stSuchen(); break;
    case STD_EDITOR: {
        // A name whose last part has no dot gets a trailing '.', e.g. "C:\p\LAGER" becomes
        // "C:\p\LAGER.". The search starts at the last separator, so a dot in a folder name such
        // as "C:\p.d\LAGER" does not count.
        std::string d = stz.datei;
        const size_t s = d.find_last_of("/\\");
        if (d.find('.', s == std::string::npos ? 0 : s) == std::string::npos) d += '.';
        TextDateiExtern(d.c_str());
        stz.neuLaden = 1;
        break;
    }
    case STD_NEU_LESEN:
        stLaden();
        stLagerFelder();
        break;
    case 2:
    case STD_SCHLIESSEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// ---- colour list ---------------------------------------------------------------------------------

struct FarbZustand {
    HWND fenster = 0;
    std::string datei;
};
FarbZustand flz;

// Null for a row outside the list, which every caller checks before use.
farbsatz* flSatz(int z) { return z >= 0 && z < ElzAnzahl(FL_LISTE) ? static_cast<farbsatz*>(ElzSatz(FL_LISTE, z)) : nullptr; }

int flKopf(int index, char* text)
{
    static const struct {
        int spalte;
        const char* text;
    } k[] = {{1, "Rot"}, {10, "Gr\xFCn"}, {19, "Blau"}, {28, "Bezeichnung"}};
    if (index < 0 || index >= 4) return -1;
    std::snprintf(text, 256, "%s", k[index].text);
    return k[index].spalte;
}

void flMalen(int zeile)
{
    const farbsatz* s = flSatz(zeile);
    if (!s) return;
    char t[24];
    const int werte[3] = {s->r, s->g, s->b};
    for (int i = 0; i < 3; ++i) {
        // Each colour value is written left-aligned in 8 characters at columns 1, 10 and 19.
        std::snprintf(t, sizeof t, "%-8d", werte[i]);
        LisText(1 + 9 * i, 0, t);
    }
    strbreite(t, s->name, FARBNAMESUP);
    LisText(28, 0, t);
}

// Columns up to 8 are red, 9..17 green, 18..26 blue, and 27 onward the name. For example, a click
// at column 20 gives 2 (blue), and the editor then starts at 1 + 9 * 2 = 19.
int flFeld(int spalte) { return spalte <= 8 ? 0 : spalte <= 17 ? 1 : spalte < 27 ? 2 : 3; }

void flZelleText(int zeile, int spalte, int* start, int* breite, char* text, int groesse)
{
    text[0] = '\0';
    const farbsatz* s = flSatz(zeile);
    if (!s) return;
    const int f = flFeld(spalte);
    *start = 1 + 9 * f;
    *breite = f == 3 ? FARBNAMESUP : 3;
    const int werte[3] = {s->r, s->g, s->b};
    // The editor text is built as in the PLC list: byte 27, 'M', the width, a tab, then the
    // current value.
    if (f == 3) std::snprintf(text, static_cast<size_t>(groesse), "%cM %d\t%s", 27, FARBNAMESUP, s->name);
    else std::snprintf(text, static_cast<size_t>(groesse), "%cM 3\t%d", 27, werte[f]);
}

void flZelleSpeichern(int zeile, int spalte, const char* text)
{
    farbsatz* s = flSatz(zeile);
    if (!s) return;
    const int f = flFeld(spalte);
    if (f == 3) strkopie(s->name, text, FARBNAMESUP);
    else (f == 0 ? s->r : f == 1 ? s->g : s->b) = std::atoi(text);
    // Marks the list as changed, which makes flExit ask before closing.
    ElzGeaendertSetzen(FL_LISTE, 1);
}

void flEditieren(int zeile, int spalte) { LisEditStart(FL_LISTE, zeile, spalte, 1, flZelleText, flZelleSpeichern); }

int flEreignis(int ereignis, int zeile)
{
    LsdEreignis(FL_LISTE, ereignis);
    // Both LISAKTIV and LISLEER open the editor on the clicked column of the row.
    if (ereignis == LISAKTIV || ereignis == LISLEER) {
        int spalte = 0, z = 0;
        LisKlickZelle(FL_LISTE, &spalte, &z);
        flEditieren(zeile, spalte);
    } else if (ereignis == LISKONTEXT) {
        int x = 0, y = 0;
        LisKlickHolen(FL_LISTE, &x, &y);
        wiKontextMenu("FarbListe_RM", MAKELPARAM(x, y), wiItem(FL_LISTE));
    }
    return 0;
}

// The shipped list is never written: the edited one goes to the
// application-data folder under its name.
int flSpeichern()
{
    // The target is the list's file name put in the application folder, e.g. "X:\prog\farben.rgb"
    // becomes "<application folder>/farben.rgb".
    const size_t s = flz.datei.find_last_of("/\\");
    const std::string ziel = plOrtAnwendung() + "/" + (s == std::string::npos ? flz.datei : flz.datei.substr(s + 1));
    if (pfadanlegen(plOrtAnwendung().c_str()) != 0 || ElzSpeichern(FL_LISTE, ziel.c_str()) != 0) {
        slWarnung(ziel.c_str());
        return -1;
    }
    // The changed mark is cleared only after a successful save, so a failed save still leaves the
    // question at exit.
    ElzGeaendertSetzen(FL_LISTE, 0);
    RgbVergessen();
    return 0;
}

int flInit(int, const char* const*)
{
    flz.fenster = wiDlgFenster();
    wiDlgPosLadenAkt();
    // The list is created, loaded through FarbSatzLesen and built, and only then is the changed
    // mark cleared, so loading does not count as an edit.
    ElzAnlegen(FL_LISTE, sizeof(farbsatz), FarbSatzLesen, FarbSatzZeile, FarbSatzNeu);
    ElzLaden(FL_LISTE, flz.datei.c_str());
    ElzAufbauen(FL_LISTE, flKopf, nullptr, flMalen, flEreignis);
    ElzGeaendertSetzen(FL_LISTE, 0);
    return 0;
}

int flExit()
{
    // The question is asked only when a cell was changed; Ja saves to the application folder.
    if (ElzGeaendert(FL_LISTE) && wiFrage(TextNr(39)) == 1) flSpeichern();
    ElzFreigeben(FL_LISTE);
    wiDlgPosSichernAkt();
    wiTooltipsLoeschen();
    flz = FarbZustand{};
    return 0;
}

int flBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    LisNachricht(FL_LISTE, nachricht, wp, lp);
    // This list has no single-record dialog (nullptr) and passes no cell check.
    const LsdRuf ruf{FL_LISTE, flSpeichern, nullptr, flZelleText, flZelleSpeichern};
    if (LsdSchliessKnopf(ruf, nachricht, wp)) return 1;
    if (nachricht == WM_COMMAND) LsdBefehl(ruf, LOWORD(wp));
    return 0;
}

// ---- fonts -------------------------------------------------------------------------------------------

HWND schFenster = 0;

void scZeigen()
{
    char name[WISCHRIFTSUP + 1];
    // Font 0 is only shown as text. Fonts 1..9 select the matching combo entry, and a name that is
    // not in the list is put into the field as text.
    SchriftName(0, name, sizeof name);
    wiTextSetzen(SCH_SCHRIFT_0, name);
    for (int n = 1; n <= 9; ++n) {
        SchriftName(n, name, sizeof name);
        if (wiComboTextWaehlen(SCH_SCHRIFT_0 + 10 * n, name) < 0)
            SetDlgItemText(wiDlgFenster(), SCH_SCHRIFT_0 + 10 * n, name);
        wiKnopfSetzen(SCH_FETT_0 + 10 * n, SchriftArt(n) != 0);
    }
}

int scInit(int, const char* const*)
{
    schFenster = wiDlgFenster();
    wiDlgPosLadenAkt();
    // One family list, made once, fills all nine combos.
    const std::vector<std::string> flaechen = SchriftFlaechen();
    for (int n = 1; n <= 9; ++n) {
        wiComboLeeren(SCH_SCHRIFT_0 + 10 * n);
        for (const std::string& f : flaechen) wiComboAnhaengen(SCH_SCHRIFT_0 + 10 * n, f.c_str());
        wiGrenzeSetzen(SCH_SCHRIFT_0 + 10 * n, WISCHRIFTSUP);
    }
    scZeigen();
    return 0;
}

int scExit()
{
    wiDlgPosSichernAkt();
    wiTooltipsLoeschen();
    schFenster = 0;
    return 0;
}

int scBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (wiGrbuAusloesen()) break;
        [[fallthrough]];
    case SCH_OK: {
        for (int n = 1; n <= 9; ++n) {
            char t[WISCHRIFTSUP + 1] = "";
            // Typed text is trimmed; when it is empty, the selected entry's text is used instead.
            wiComboText(SCH_SCHRIFT_0 + 10 * n, t, WISCHRIFTSUP);
            strtrim(t);
            if (!t[0]) wiComboWahlText(SCH_SCHRIFT_0 + 10 * n, t, WISCHRIFTSUP);
            SchriftSetzen(n, t, wiKnopf(SCH_FETT_0 + 10 * n));
        }
        // A failed write names Schrift.txt and keeps the window open.
        if (SchriftSchreiben() != 0) {
            slWarnung("Schrift.txt");
            break;
        }
        wiDlgSchliessen();
        break;
    }
    case 2:
    case SCH_ABBRECHEN:
        // The fields are set back to the stored fonts before the window closes.
        scZeigen();
        wiDlgSchliessen();
        break;
    default: break;
    }
    return 0;
}

// ---- pens and layers --------------------------------------------------------------------------

HWND stiFenster = 0;
// The pen number shown in the first row of the current page.
int stiErster = 1;

void stiZeigen()
{
    // Rows past STIFTSUP on the last page show an empty name and no number.
    for (int i = 0; i < STIFTSEITE; ++i) {
        const int n = stiErster + i;
        char name[STIFTNAMESUP + 1] = "";
        if (n <= STIFTSUP) StiftName(n, name);
        wiTextSetzen(STI_NAME_0 + 10 * i, name);
        if (n <= STIFTSUP)
            wiZahlSetzen(STI_NUMMER_0 + 10 * i, n);
        else
            wiTextSetzen(STI_NUMMER_0 + 10 * i, "");
    }
}

void stiMerken()
{
    // Only rows that stand for real pens are taken. Called before each page change, so names typed
    // on a page are kept until StifteSpeichern or StifteVergessen.
    for (int i = 0; i < STIFTSEITE && stiErster + i <= STIFTSUP; ++i) {
        char name[STIFTNAMESUP + 1];
        wiTextHolen(STI_NAME_0 + 10 * i, name, STIFTNAMESUP);
        StiftNameSetzen(stiErster + i, name);
    }
}

int stiInit(int, const char* const*)
{
    stiFenster = wiDlgFenster();
    wiDlgPosLadenAkt();
    stiErster = 1;
    for (int i = 0; i < STIFTSEITE; ++i) wiGrenzeSetzen(STI_NAME_0 + 10 * i, STIFTNAMESUP);
    stiZeigen();
    return 0;
}

int stiExit()
{
    wiDlgPosSichernAkt();
    wiTooltipsLoeschen();
    stiFenster = 0;
    return 0;
}

int stiBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case STI_WEITER:
        stiMerken();
        // The page moves forward only while its first pen stays at 98 or below, and back only
        // while it stays at 1 or above; at either end the same page is shown again.
        if (stiErster + STIFTSEITE <= 98) stiErster += STIFTSEITE;
        stiZeigen();
        break;
    case STI_ZURUECK:
        stiMerken();
        if (stiErster - STIFTSEITE >= 1) stiErster -= STIFTSEITE;
        stiZeigen();
        break;
    case 1:
        if (wiGrbuAusloesen()) break;
        [[fallthrough]];
    case STI_OK:
        stiMerken();
        // The names of every page visited have already been set through stiMerken, so this one
        // call saves them all.
        if (StifteSpeichern() != 0) {
            slWarnung("Stifte.txt");
            break;
        }
        wiDlgSchliessen();
        break;
    case 2:
    case STI_ABBRECHEN:
        // Drops the names set since the last save, then shows the stored ones before closing.
        StifteVergessen();
        stiZeigen();
        wiDlgSchliessen();
        break;
    default: break;
    }
    return 0;
}

HWND layFenster = 0;
// Indexed by layer number 1..LAYERSUP; element 0 is unused. Filled once when the window opens.
bool layBenannt[LAYERSUP + 1];  // the layers shown with a name

int layInit(int, const char* const*)
{
    layFenster = wiDlgFenster();
    wiDlgPosLadenAkt();
    for (int n = 1; n <= LAYERSUP; ++n) {
        char name[STIFTNAMESUP + 1];
        LayerName(n, name);
        wiTextSetzen(LAY_NAME_0 + 10 * n, name);
        wiGrenzeSetzen(LAY_NAME_0 + 10 * n, STIFTNAMESUP);
        strtrim(name);
        // Judged after trimming, so a name of spaces counts as no name.
        layBenannt[n] = name[0] != '\0';
    }
    return 0;
}

// A named layer emptied here: the editor's layer choice lists named layers
// only, so it would vanish from it with what is drawn on it. Said, and the
// field gets the keys; 0 when every named layer keeps a name.
int layNameFehlt()
{
    for (int n = 1; n <= LAYERSUP; ++n) {
        char name[STIFTNAMESUP + 1];
        wiTextHolen(LAY_NAME_0 + 10 * n, name, STIFTNAMESUP);
        strtrim(name);
        // Only layers that had a name when the window opened are checked; a layer unnamed then may
        // stay empty.
        if (!layBenannt[n] || name[0] != '\0') continue;
        wiHinweis("Layer %d braucht einen Namen: ohne Namen fehlt er in der Layer-Auswahl des Editors. Es wurde "
                  "nichts gespeichert.",
                  n);
        SetFocus(wiItem(LAY_NAME_0 + 10 * n));
        return n;
    }
    return 0;
}

int layExit()
{
    wiDlgPosSichernAkt();
    wiTooltipsLoeschen();
    layFenster = 0;
    return 0;
}

int layBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (wiGrbuAusloesen()) break;
        [[fallthrough]];
    case LAY_OK:
        // The first layer without a name stops the save before any name has been set.
        if (layNameFehlt()) break;
        for (int n = 1; n <= LAYERSUP; ++n) {
            char name[STIFTNAMESUP + 1];
            wiTextHolen(LAY_NAME_0 + 10 * n, name, STIFTNAMESUP);
            LayerNameSetzen(n, name);
        }
        if (LayerSpeichern() != 0) {
            slWarnung("Layer.txt");
            break;
        }
        wiDlgSchliessen();
        break;
    case 2:
    case LAY_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// ---- equipment short texts ----------------------------------------------------------------

struct BtZustand {
    HWND fenster = 0;
    HWND besitzer = 0;
    // -1 until a window is opened.
    int def = -1;  // the definition whose lines are shown
    std::string code;
    int geaendert = 0;
    int neuDef = -1;  // asked for while the window was open: shown once the lines are left
    std::string neuCode;
};
BtZustand btz;

// With an empty code, the definition's own texts and name are shown; otherwise those of its entry
// for that code.
void btLaden()
{
    DEFTEXTE t;
    if (btz.code.empty()) DefTexteHolen(btz.def, t);
    else DefUnterTexteHolen(btz.def, btz.code.c_str(), t);
    char name[DEFNAMESUP + 1] = "";
    if (btz.code.empty()) {
        char typ[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1], kurz[DEFNAMESUP + 1];
        DefFelderHolen(btz.def, name, typ, k1, k2, kurz);
    } else {
        char typ[DEFNAMESUP + 1], kurz[DEFNAMESUP + 1];
        int anzahl = 0;
        DefUnterFelder(btz.def, btz.code.c_str(), name, typ, &anzahl, kurz);
    }
    wiTextSetzen(BT_NAME, name);
    wiTextSetzen(BT_CODE, btz.code.c_str());
    for (int i = 0; i < DEFTEXTEANZ; ++i) wiTextSetzen(BT_ZEILE_0 + 10 * i, t[i]);
    // The fields now match what is stored, so the changed mark is cleared.
    btz.geaendert = 0;
}

int btSpeichern()
{
    // The strings live in a vector sized once before the loop, so each pointer taken from it stays
    // valid until the set call below.
    std::vector<std::string> texte(DEFTEXTEANZ);
    const char* zeiger[DEFTEXTEANZ];
    for (int i = 0; i < DEFTEXTEANZ; ++i) {
        char t[DEFTEXTSUP + 1];
        wiTextHolen(BT_ZEILE_0 + 10 * i, t, DEFTEXTSUP);
        strtrim(t);
        texte[static_cast<size_t>(i)] = t;
        zeiger[i] = texte[static_cast<size_t>(i)].c_str();
    }
    const int r = btz.code.empty() ? DefTexteSetzen(btz.def, zeiger) : DefUnterTexteSetzen(btz.def, btz.code.c_str(), zeiger);
    if (r != 0) {
        slWarnung(DefBearbeitungsPfad());
        return -1;
    }
    btz.geaendert = 0;
    // The window that was active when this one opened is told of the save, and only after a save
    // that succeeded.
    if (btz.besitzer) PostMessage(btz.besitzer, WM_COMMAND, BT_GESPEICHERT, 0);
    return 0;
}

// BT_KOPIEREN: the forty texts as an equipment-text block named by BT_NAME and BT_CODE.
void btKopieren()
{
    // Each line is taken to at most 40 characters for the block.
    char tab[DEFTEXTEANZ][41];
    for (int i = 0; i < DEFTEXTEANZ; ++i) {
        wiTextHolen(BT_ZEILE_0 + 10 * i, tab[i], 40);
        strtrim(tab[i]);
    }
    char a[DEFNAMESUP + 1], b[DEFNAMESUP + 1];
    wiTextHolen(BT_NAME, a, DEFNAMESUP);
    wiTextHolen(BT_CODE, b, DEFNAMESUP);
    BmTextTabInClip(a, b, tab);
}

// BT_EINFUEGEN: a line key that is a whole number n (0..39) fills line n.
void btEinfuegenZeile(const char* schluessel, const char* wert, void*)
{
    // A key that gives no line in range is ignored; any line that is filled marks the window as
    // changed.
    const int n = BmTextZeile(schluessel);
    if (n < 0 || n >= DEFTEXTEANZ) return;
    wiTextSetzen(BT_ZEILE_0 + 10 * n, wert);
    btz.geaendert = 1;
}

int btInit(int, const char* const*)
{
    btz.fenster = wiDlgFenster();
    wiDlgPosLadenAkt();
    // Closing after saving is ticked at the start of each opening.
    wiKnopfSetzen(BT_SCHLIESSEN_NACH, 1);
    wiItemZeigen(BT_VERSTECKT, 0);
    wiGrenzenSetzen({{BT_NAME, DEFNAMESUP}, {BT_CODE, DEFNAMESUP}});
    for (int i = 0; i < DEFTEXTEANZ; ++i) wiGrenzeSetzen(BT_ZEILE_0 + 10 * i, DEFTEXTSUP);
    btLaden();
    return 0;
}

int btExit()
{
    if (btz.geaendert && wiFrage(TextNr(39)) == 1) btSpeichern();
    wiDlgPosSichernAkt();
    wiTooltipsLoeschen();
    btz.fenster = 0;
    return 0;
}

// Lines typed and not saved are asked for before the window leaves them
// (Esc, Abbrechen, the window's close button, another definition): Ja
// saves, Nein drops them, Abbrechen keeps the window with them. False when
// they stay.
bool btVerlassen()
{
    if (!btz.geaendert) return true;
    // 1 is Ja, 0 is Nein, and any other value keeps the window. Ja with a failed save also keeps
    // it.
    switch (wiFrageAbbruch(TextNr(39), 0)) {
    case 1: return btSpeichern() == 0;
    case 0: btz.geaendert = 0; return true;
    default: return false;
    }
}

int btBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    // The close button is handled here and returns 1, so the window closes only when btVerlassen
    // agrees.
    if (nachricht == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
        if (btVerlassen()) wiDlgSchliessen();
        return 1;
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    // Only the line fields, ten ids apart, set the changed mark.
    if (id >= BT_ZEILE_0 && id < BT_ZEILE_0 + 10 * DEFTEXTEANZ && id % 10 == 0) {
        if (wiEditGeaendert(id, wp)) btz.geaendert = 1;
        return 0;
    }
    switch (id) {
    case 1:
        if (wiGrbuAusloesen()) break;
        [[fallthrough]];
    case BT_OK:
    case BT_SPEICHERN:
        // A failed save keeps the window open whether or not closing after saving is ticked.
        if (btSpeichern() == 0 && wiKnopf(BT_SCHLIESSEN_NACH)) wiDlgSchliessen();
        break;
    case BT_LEEREN:
        for (int i = 0; i < DEFTEXTEANZ; ++i) wiTextSetzen(BT_ZEILE_0 + 10 * i, "");
        btz.geaendert = 1;
        break;
    case BT_KOPIEREN: btKopieren(); break;
    case BT_EINFUEGEN: BmTextAusClip(btEinfuegenZeile, nullptr); break;
    case BT_FRAGEN_UND_ZEIGEN:
    case BT_ZEIGEN:
        // When the typed lines stay, the requested definition is not shown. A later request then
        // overwrites neuDef and neuCode.
        if (!btVerlassen()) break;
        btz.def = btz.neuDef;
        btz.code = btz.neuCode;
        btLaden();
        break;
    case 2:
    case BT_ABBRECHEN:
        if (btVerlassen()) wiDlgSchliessen();
        break;
    default: break;
    }
    return 0;
}

}  // namespace

void BmTexteOeffnen(int n, const char* code)
{
    // The request is stored first. An open window is raised and handles the switch in its own
    // handler, where it can ask about unsaved lines.
    btz.neuDef = n;
    btz.neuCode = code ? code : "";
    if (btz.fenster && IsWindow(btz.fenster)) {
        SetActiveWindow(btz.fenster);
        PostMessage(btz.fenster, WM_COMMAND, BT_FRAGEN_UND_ZEIGEN, 0);
        return;
    }
    btz.def = n;
    btz.code = btz.neuCode;
    // The owner that is told of saves is the dialog active at opening.
    btz.besitzer = wiDlgFenster();
    wiDlgOeffnen("BMTexte", btInit, btExit, btBefehl);
}

void BmTexteWechseln(int n, const char* code)
{
    // Only switches a window that is already open; it never opens one.
    if (!btz.fenster || !IsWindow(btz.fenster)) return;
    btz.neuDef = n;
    btz.neuCode = code ? code : "";
    PostMessage(btz.fenster, WM_COMMAND, BT_FRAGEN_UND_ZEIGEN, 0);
}

int StdTextLesen(const char* pfad, std::vector<std::string>* zeilen)
{
    zeilen->clear();
    BDAT d{};
    // -1 for a null path or a file that could not be opened; the lines are empty then.
    if (pfad == nullptr || bdopenlesen(&d, pfad) < 0) return -1;
    char z[STDZEILESUP + 1], t[8 * STDZEILESUP + 1];
    bool mehr = false;
    while (bdgets(&d, z, STDZEILESUP) >= 0) {
        // One line past the limit is read in order to tell "more" apart from "exactly
        // STDZEILENSUP": a file with exactly that many lines returns 0.
        if (static_cast<int>(zeilen->size()) >= STDZEILENSUP) {
            mehr = true;
            break;
        }
        // Tabs are expanded to stops of 8 into a buffer eight times the line size, so even a line
        // made only of tabs fits.
        tabaufloesen(t, sizeof t, z, 8);
        zeilen->push_back(t);
    }
    const bool kurz = bdlesefehler(&d) != 0;
    bdcloselesen(&d);
    // A read error is checked before the "more" case, so it wins: the lines are dropped and -2 is
    // returned.
    if (kurz) {
        zeilen->clear();
        return -2;
    }
    return mehr ? 1 : 0;
}

int StdTextSuchen(const std::vector<std::string>& zeilen, int ab, const char* text)
{
    // Empty text finds nothing. Starting at ab + 1 makes -1 (no selection) search from the first
    // line.
    if (!text || !text[0]) return -1;
    for (size_t i = static_cast<size_t>(std::max(ab + 1, 0)); i < zeilen.size(); ++i)
        if (strposi(zeilen[i].c_str(), text) >= 0) return static_cast<int>(i);
    return -1;
}

int FarbSatzLesen(void* satz, const char* zeile)
{
    auto* s = static_cast<farbsatz*>(satz);
    // Zeroed first, so numbers missing from the line stay 0. Up to three numbers are read, each
    // after spaces or tabs and starting with '-' or a digit; the first thing that is not a number
    // ends them, and the rest becomes the name. Example: "12 Blau" gives 12, 0, 0 and the name
    // "Blau". Every line returns 1, so each line becomes a record.
    std::memset(s, 0, sizeof *s);
    char t[ELZZEILESUP + 1];
    strkopie(t, zeile, ELZZEILESUP);
    char* p = t;
    int32_t* werte[3] = {&s->r, &s->g, &s->b};
    for (int32_t* w : werte) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!(*p == '-' || (*p >= '0' && *p <= '9'))) break;
        *w = static_cast<int32_t>(zahlab(p));
    }
    // Cut, then trimmed: what is saved reads back the same.
    strkopie(s->name, p, FARBNAMESUP);
    strtrim(s->name);
    return 1;
}

void FarbSatzZeile(const void* satz, char* zeile, int groesse)
{
    const auto* s = static_cast<const farbsatz*>(satz);
    // Example: 255, 0, 128 and "Rot" give "255   0 128     Rot", which FarbSatzLesen reads back as
    // the same values.
    std::snprintf(zeile, static_cast<size_t>(groesse), "%3d %3d %3d     %s", s->r, s->g, s->b, s->name);
}

void FarbSatzNeu(void* satz)
{
    auto* s = static_cast<farbsatz*>(satz);
    std::memset(s, 0, sizeof *s);
    // A new record is black, with the name "?".
    std::strcpy(s->name, "?");
}

std::vector<std::string> SchriftFlaechen()
{
    std::vector<std::string> f;
    for (const WiSchriftFamilie& s : wiSchriftFamilien()) {
        // Names starting with '@' are the vertical variants of Windows font families. Names are
        // cut to WISCHRIFTSUP before the duplicate check, so two families alike in their first
        // characters appear once. The limit applies in enumeration order, before sorting.
        if (s.name.empty() || s.name[0] == '@') continue;
        std::string n = s.name.substr(0, WISCHRIFTSUP);
        if (std::find(f.begin(), f.end(), n) == f.end()) f.push_back(n);
        if (static_cast<int>(f.size()) >= SCHRIFTFLISTESUP) break;
    }
    std::sort(f.begin(), f.end());
    return f;
}

void StdTextOeffnen(const char* datei, int art)
{
    // Only one viewer exists: an open one is raised, and the file asked for now is not shown.
    if (slOffen(stz.fenster)) return;
    stz.datei = datei ? datei : "";
    // An art outside 0..2 is taken as 0.
    stz.art = art < 0 || art > 2 ? 0 : art;
    static const char* const namen[3] = {"STDTEXTT", "STDTEXTS", "STDTEXTL"};
    wiDlgOeffnen(namen[stz.art], stInit, stExit, stBefehl);
}

void FarbListeOeffnen(const char* datei)
{
    // As with the viewer, an open colour list is raised, and the file asked for now is ignored.
    if (slOffen(flz.fenster)) return;
    flz.datei = datei ? datei : "";
    wiDlgOeffnen("FarbListe", flInit, flExit, flBefehl);
}

void SchriftenOeffnen()
{
    if (!slOffen(schFenster)) wiDlgOeffnen("Schriften", scInit, scExit, scBefehl);
}

void StifteOeffnen()
{
    if (!slOffen(stiFenster)) wiDlgOeffnen("Stifte", stiInit, stiExit, stiBefehl);
}

void LayerOeffnen()
{
    if (!slOffen(layFenster)) wiDlgOeffnen("Layer", layInit, layExit, layBefehl);
}
