// The equipment master list window (see bmliste.h).
#include "lists/bmliste.h"

#include "lists/stammlist.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "equipment/bm.h"
#include "equipment/definier.h"
#include "equipment/lagerart.h"
#include "equipment/nhuliste.h"
#include "lists/bmlaufruf.h"
#include "model/bauteil.h"
#include "model/einstell.h"
#include "platform/dateien/dateisys.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/wiwerk.h"
#include "resources/velmo/bmliste_ids.h"
#include "resources/velmo/stammlist_ids.h"

namespace {

// Reads text n of the block that starts at 4000 through TextNr, so bdTxt(110) is TextNr(4110).
const char* bdTxt(int n) { return TextNr(4000 + n); }

// State shared by every procedure of the window. def indexes the catalogue, and defs maps each
// item-list row to that index. unter holds one full component row per sub component, so
// component-list row i (i ≥ 1) is unter[i - 1]. zeile goes beyond the rows (unter.size() + 1)
// while a new sub component is typed. def -1 together with zeile 0 marks a new definition.
struct BdZustand {
    int modus = 0;
    int def = -1;           // current definition, -1 none
    int zeile = -1;         // component row: -1 none, 0 main, 1.. sub
    char such[21] = "";
    char filter[21] = "";
    int alleTexte = 1;
    std::vector<int> defs;  // definition per list row
    std::vector<std::string> unter;  // component rows 1..
};
BdZustand bdz;

// True when strposi finds such anywhere in text, that is, at a position of 0 or more.
bool bdEnthaelt(const char* text, const char* such) { return strposi(text, such) >= 0; }

// The panel's fields as stored, for saving and for the comparison on switching.
struct BdFelder {
    // name, typ, kurz and texte hold for both kinds. dispo, prinzip, lager, kenn, alt, art and ext
    // are filled only for the main definition. code and anzahl are filled only for a sub
    // component.
    std::string name, typ, texte[5], kurz, dispo, prinzip, lager, kenn, alt, code;
    int art = 0, ext = 0, anzahl = 1;
};

// Reads what the catalogue holds for the panel now shown (bdz.def, bdz.zeile). It returns a
// default BdFelder when no definition is chosen. The branch is chosen as in bdPanel, so bdAnders
// compares the same fields on both sides.
BdFelder bdGespeichert()
{
    BdFelder f;
    if (bdz.def < 0) return f;
    // A new sub component (the row after the last) has nothing stored yet.
    if (bdz.zeile > static_cast<int>(bdz.unter.size())) return f;
    // Each buffer has room for its limit plus the terminator; the catalogue calls fill them.
    char b[DEFNAMESUP + 1], t[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1], kurz[DEFNAMESUP + 1];
    char tx[5][DEFTEXTSUP + 1];
    if (bdz.zeile <= 0) {
        DefFelderHolen(bdz.def, b, t, k1, k2, kurz, tx[0], tx[1], tx[2], tx[3], tx[4]);
        char z[DEFTEXTSUP + 1];
        DefZeileSuchen(bdz.def, "D", z, sizeof z);
        f.dispo = z;
        DefZeileSuchen(bdz.def, "P", z, sizeof z);
        f.prinzip = z;
        DefZeileSuchen(bdz.def, "L", z, sizeof z);
        f.lager = z;
        f.kenn = k1;
        f.alt = k2;
        f.art = DefZahlHolen(bdz.def);
        const auto DefExternHolen = DefZahl2Holen;  // the header's second number is the external flag
        f.ext = DefExternHolen(bdz.def);
    } else {
        std::string code, name, typ, k;
        int n = 1;
        // Row zeile of the component list is unter[zeile - 1], because list row 0 is the main
        // definition. The code parsed from the row selects the catalogue's "U" line.
        BmDefUnterLesen(bdz.unter[static_cast<size_t>(bdz.zeile - 1)], code, name, typ, &n, k);
        f.code = code;
        DefUnterFelder(bdz.def, ("U" + code).c_str(), b, t, &f.anzahl, kurz, tx[0], tx[1], tx[2], tx[3], tx[4]);
    }
    // Both branches filled b, t, kurz and tx, so the common fields are copied once here.
    f.name = b;
    f.typ = t;
    f.kurz = kurz;
    for (int i = 0; i < 5; ++i) f.texte[i] = tx[i];
    return f;
}

std::string bdFeld(int id, int n)
{
    // The buffer holds 200 bytes, so n has to stay below that. Callers pass the field limits set
    // in bdInit.
    char t[200];
    wiTextHolen(id, t, n);
    strtrim(t);
    return t;
}

BdFelder bdPanel()
{
    // Reads the panel as typed. Fields hidden for the current kind are left at their defaults, so
    // they never count as a difference.
    BdFelder f;
    f.name = bdFeld(BMI_BAUTEIL, DEFNAMESUP);
    f.typ = bdFeld(BMI_TYP, DEFNAMESUP);
    for (int i = 0; i < 5; ++i) f.texte[i] = bdFeld(BMI_TEXT_1 + i, BMDEFTEXTSUP);
    f.kurz = bdFeld(BMI_KONTAKTSPIEGEL, DEFNAMESUP);
    if (bdz.zeile <= 0) {
        f.dispo = bdFeld(BMI_DISPO, DEFNAMESUP);
        f.prinzip = bdFeld(BMI_PRINZIP, DEFNAMESUP);
        f.lager = bdFeld(BMI_LAGER, DEFNAMESUP);
        f.kenn = bdFeld(BMI_KENNUNG, DEFTEXTSUP);
        f.alt = bdFeld(BMI_KENNUNG_ALT, DEFTEXTSUP);
        // A negative combo result is stored as type 0.
        f.art = std::max(wiComboWahl(BMI_ART), 0);
        f.ext = wiKnopf(BMI_EXTERN);
    } else {
        f.code = bdFeld(BMI_CODE, 10);
        // The count is at least 1; a typed 0 or a non-number is saved as 1.
        f.anzahl = std::max(wiZahlHolen(BMI_ANZAHL), 1);
    }
    return f;
}

bool bdAnders(const BdFelder& a, const BdFelder& b)
{
    // For a sub component only the count is compared besides the common fields. The code field is
    // not part of the comparison.
    if (a.name != b.name || a.typ != b.typ || a.kurz != b.kurz) return true;
    for (int i = 0; i < 5; ++i)
        if (a.texte[i] != b.texte[i]) return true;
    if (bdz.zeile > 0) return a.anzahl != b.anzahl;
    return a.dispo != b.dispo || a.prinzip != b.prinzip || a.lager != b.lager || a.kenn != b.kenn || a.alt != b.alt ||
           a.art != b.art || a.ext != b.ext;
}

// A chooser's answer goes into a field of the window (the chooser may
// answer after the command has returned): cut to n, trimmed.
void bdGewaehlt(int feld, const char* text, int n)
{
    // The window is looked up by name on each answer. A chooser that answers after the window
    // closed changes nothing.
    HWND f = wiDlgSuchen("BMittel");
    if (!f || !text) return;
    char t[81];
    // The answer is cut to the smaller of n and 80, which fits the 81-byte buffer. Trailing blanks
    // are then trimmed.
    strkopie(t, text, std::min(n, 80));
    strtrim(t);
    // The field is set inside the window's dialog context, because the answer may arrive while
    // another dialog is current.
    wiDlgBetreten(f);
    wiTextSetzen(feld, t);
    wiDlgVerlassen();
}

void bdPanelZeigen()
{
    // Shows the stored values, not what was typed; BMI_VERWERFEN relies on this to throw typing
    // away. Main-only and sub-only controls are swapped by visibility.
    const bool haupt = bdz.zeile <= 0;
    const BdFelder f = bdGespeichert();
    wiTextSetzen(BMI_BAUTEIL, f.name.c_str());
    wiTextSetzen(BMI_TYP, f.typ.c_str());
    for (int i = 0; i < 5; ++i) wiTextSetzen(BMI_TEXT_1 + i, f.texte[i].c_str());
    wiTextSetzen(BMI_KONTAKTSPIEGEL, f.kurz.c_str());
    for (int id : {BMI_DISPO, BMI_DISPO_TEXT, BMI_PRINZIP, BMI_PRINZIP_TEXT, BMI_LAGER, BMI_LAGER_TEXT, BMI_KENNUNG,
                   BMI_KENNUNG_TEXT, BMI_KENNUNG_ALT, BMI_ART_TEXT, BMI_ART, BMI_EXTERN, BMI_LAGER_WAEHLEN,
                   BMI_DISPO_WAEHLEN, BMI_PRINZIP_WAEHLEN})
        wiItemZeigen(id, haupt);
    for (int id : {BMI_CODE, BMI_CODE_TEXT, BMI_ANZAHL, BMI_ANZAHL_TEXT}) wiItemZeigen(id, !haupt);
    if (haupt) {
        const bmvorgaben& v = BMVorgaben();
        wiTextSetzen(BMI_DISPO, f.dispo.c_str());
        // The disposition, principle and storage fields and their choose buttons are enabled only
        // when the store's defaults (BMVorgaben) allow them.
        wiItemFrei(BMI_DISPO, v.bmduse);
        wiTextSetzen(BMI_PRINZIP, f.prinzip.c_str());
        wiItemFrei(BMI_PRINZIP, v.bmpuse);
        wiTextSetzen(BMI_LAGER, f.lager.c_str());
        wiItemFrei(BMI_LAGER, v.bmluse);
        wiItemFrei(BMI_DISPO_WAEHLEN, v.bmduse);
        wiItemFrei(BMI_PRINZIP_WAEHLEN, v.bmpuse);
        wiItemFrei(BMI_LAGER_WAEHLEN, v.bmluse);
        wiTextSetzen(BMI_KENNUNG, f.kenn.c_str());
        wiTextSetzen(BMI_KENNUNG_ALT, f.alt.c_str());
        // The type is clamped to 0..5, the six entries bdInit puts into the combo.
        wiComboWahlSetzen(BMI_ART, std::clamp(f.art, 0, 5));
        wiKnopfSetzen(BMI_EXTERN, f.ext != 0);
    } else {
        wiTextSetzen(BMI_CODE, f.code.c_str());
        wiZahlSetzen(BMI_ANZAHL, f.anzahl);
    }
}

void bdUnterAufbauen()
{
    // Rebuilds the component list for bdz.def. Row 0 is the fixed main-definition text, followed
    // by one row per "U" line in the order the catalogue walks them.
    wiListeLeeren(BMI_BAUTEILE);
    bdz.unter.clear();
    if (bdz.def < 0) return;
    wiListeAnhaengen(BMI_BAUTEILE, bdTxt(110));
    std::vector<std::string> codes;
    DefUnterDurchlaufen(
        bdz.def,
        [](const char* zeile, void* v) {
            std::string c = zeile;
            // The code runs to the first blank, tab or '~'; a line without any of them is kept
            // whole. Example: "UAB Relais" gives "UAB", and dropping the first character at the
            // next line gives "AB".
            c = c.substr(0, c.find_first_of(" \t~"));
            static_cast<std::vector<std::string>*>(v)->push_back(c.substr(1));
        },
        &codes);
    for (const std::string& c : codes) {
        char b[DEFNAMESUP + 1], t[DEFNAMESUP + 1], k[DEFNAMESUP + 1];
        int anzahl = 1;
        DefUnterFelder(bdz.def, ("U" + c).c_str(), b, t, &anzahl, k);
        const std::string z = BmDefUnterZeile(c.c_str(), b, t, anzahl, k);
        bdz.unter.push_back(z);
        // Only the 50-character display part is listed. The '~' record after it stays in bdz.unter
        // for BmDefUnterLesen.
        wiListeAnhaengen(BMI_BAUTEILE, z.substr(0, 50).c_str());
    }
}

// What keeps the panel from being saved, said as the user reads it; empty
// when it may be. A definition or sub component with no field filled names
// nothing; a component typed that the start library (the one new sheets
// place from) does not hold would place nothing. A component stored before
// stays as it is, and a library that cannot be read judges nothing.
std::string bdUnbrauchbar(const BdFelder& f, const BdFelder& vorher)
{
    // Emptiness counts only the fields of the current kind. The hidden main fields of a sub
    // component do not make it non-empty.
    bool leer = f.name.empty() && f.typ.empty() && f.kurz.empty();
    for (const std::string& t : f.texte) leer = leer && t.empty();
    if (bdz.zeile <= 0)
        leer = leer && f.dispo.empty() && f.prinzip.empty() && f.lager.empty() && f.kenn.empty() && f.alt.empty();
    if (leer)
        return bdz.zeile <= 0 ? "Die Betriebsmitteldefinition ist leer und wird nicht gespeichert."
                              : "Das Unterbauteil ist leer und wird nicht gespeichert.";
    // The library is consulted only for a name that was typed and differs from the stored one.
    // Example: a definition saved under a name the library has since lost can still be saved
    // unchanged.
    if (f.name.empty() || f.name == vorher.name) return "";
    const char* bib = GrundEinst()->zvbd;
    BauBibHandle h;
    if (BauBibOeffnen(&h, bib) != 0) return "";
    // The path is copied before the handle is closed, because the message needs it afterwards.
    const std::string pfad = h.bib;
    BauBibZu(&h);
    if (BauVorhanden(bib, f.name.c_str())) return "";
    return "Das Bauteil \"" + f.name + "\" gibt es in der Bauteildatei " + pfad +
           " nicht.\n\nDie Definition wird nicht gespeichert.";
}

// Saves the shown panel; 0, or -1 when it is refused or the catalogue could
// not be written (both said, the panel keeps what was typed).
int bdSpeichern()
{
    const BdFelder f = bdPanel();
    // The stored fields tell bdUnbrauchbar whether the name changed. A new definition compares
    // against empty fields, so any name it has is checked.
    if (const std::string grund = bdUnbrauchbar(f, bdz.def >= 0 ? bdGespeichert() : BdFelder{}); !grund.empty()) {
        wiMeldung("%s", grund.c_str());
        wiItemFokus(BMI_BAUTEIL);
        return -1;
    }
    const char* texte[5];
    for (int i = 0; i < 5; ++i) texte[i] = f.texte[i].c_str();
    if (bdz.zeile <= 0) {
        DEFKOPF k{f.name.c_str(), f.typ.c_str(), f.kenn.c_str(), f.alt.c_str(), f.dispo.c_str(), f.prinzip.c_str(),
                  f.lager.c_str(), f.art, f.ext, f.kurz.c_str(), {texte[0], texte[1], texte[2], texte[3], texte[4]}};
        // A new definition is appended, and the returned index becomes bdz.def at 344. An existing
        // one is rewritten in place.
        const int r = bdz.def < 0 ? DefSchreiben(&k) : DefAendern(bdz.def, &k);
        if (r < 0) {
            wiMeldung(TextNr(243), DefBearbeitungsPfad());
            return -1;
        }
        if (bdz.def < 0) bdz.def = r;
        return 0;
    }
    std::string code = f.code;
    // A new sub component, or one whose code was cleared, gets the first code not yet used by the
    // listed rows.
    if (bdz.zeile > static_cast<int>(bdz.unter.size()) || code.empty()) {
        std::vector<std::string> codes;
        for (const std::string& z : bdz.unter) {
            std::string c, n, t, k;
            int a;
            BmDefUnterLesen(z, c, n, t, &a, k);
            codes.push_back(c);
        }
        code = BmDefFreierCode(codes);
    }
    const auto DefUnterSetzen = DefUnterSchreiben;  // replaces the "U" line of that code, or adds it
    if (DefUnterSetzen(bdz.def, ("U" + code).c_str(), f.name.c_str(), f.typ.c_str(), f.anzahl, f.kurz.c_str(),
                       texte) != 0) {
        wiMeldung(TextNr(243), DefBearbeitungsPfad());
        return -1;
    }
    return 0;
}

void bdAufbauen(int wahl);

// Leaving the shown panel asks to save what differs from the catalogue (a
// new definition has nothing stored: anything typed into it differs);
// false when the answer was Abbrechen or Ja's save was refused or failed
// (said): the panel stays with what was typed.
// The shown panel differs from what is stored of it (a new definition has
// nothing stored: anything typed into it differs).
bool bdGetippt()
{
    // Nothing is typed when no definition and no new one is shown (def and zeile both -1).
    return (bdz.def >= 0 || bdz.zeile >= 0) && bdAnders(bdPanel(), bdz.def >= 0 ? bdGespeichert() : BdFelder{});
}

bool bdVerlassen()
{
    // An answer of 1 leaves only when the save succeeds, 0 discards the typing, and any other
    // answer stays.
    if (!bdGetippt()) return true;
    switch (wiFrageAbbruch(bdTxt(111), 0)) {
    case 1: return bdSpeichern() == 0;
    case 0: return true;
    default: return false;
    }
}

// The rows of the panel shown, selected again after a refused leave.
void bdWahlZurueck()
{
    // When bdz.def is not among the rows (filtered out, or new), the list selection is cleared.
    int zeile = -1;
    for (size_t i = 0; i < bdz.defs.size(); ++i)
        if (bdz.defs[i] == bdz.def) zeile = static_cast<int>(i);
    wiListeWahlSetzen(BMI_LISTE, zeile);
    // The component-list row equals zeile, because row 0 is the main text. A new sub component
    // (zeile beyond the rows) has no row to select.
    wiListeWahlSetzen(BMI_BAUTEILE, bdz.zeile <= static_cast<int>(bdz.unter.size()) ? bdz.zeile : -1);
}

void bdZeilenAufbauen()
{
    // Redrawing is off while the rows are filled, so the list does not repaint once per row.
    SendMessage(wiItem(BMI_LISTE), WM_SETREDRAW, FALSE, 0);
    wiListeLeeren(BMI_LISTE);
    bdz.defs.clear();
    for (int n = 0; n < DefAnzahl(); ++n) {
        if (bdz.filter[0] && !BmDefPasst(n, bdz.filter, bdz.alleTexte)) continue;
        char b[DEFNAMESUP + 1], t[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1], kurz[DEFNAMESUP + 1],
            t1[DEFTEXTSUP + 1];
        // Only the name, type, ids, short text and first text are read here. t1 is the first text.
        DefFelderHolen(n, b, t, k1, k2, kurz, t1);
        char z[120];
        // Each row is the type padded to 10 characters, a blank, then the first text cut to 40.
        // Example: type "K1" gives "K1" plus eight blanks, a blank, and the text.
        std::snprintf(z, sizeof z, "%-10.10s %-40.40s", t, t1);
        wiListeAnhaengen(BMI_LISTE, z);
        bdz.defs.push_back(n);
    }
    SendMessage(wiItem(BMI_LISTE), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(wiItem(BMI_LISTE), nullptr, TRUE);  // redrawing on repaints nothing by itself
    wiItemAuffrischen(BMI_LISTE);
}

void bdAufbauen(int wahl)
{
    // wahl -1 selects the first row. Any other wahl selects the row of that definition, and a
    // definition not in the rows leaves nothing selected (def -1). The component list and panel
    // always follow.
    bdZeilenAufbauen();
    int zeile = -1;
    if (wahl == -1 && !bdz.defs.empty()) zeile = 0;
    for (size_t i = 0; wahl >= 0 && i < bdz.defs.size(); ++i)
        if (bdz.defs[i] == wahl) zeile = static_cast<int>(i);
    wiListeWahlSetzen(BMI_LISTE, zeile);
    bdz.def = zeile >= 0 ? bdz.defs[static_cast<size_t>(zeile)] : -1;
    bdz.zeile = bdz.def >= 0 ? 0 : -1;
    bdUnterAufbauen();
    wiListeWahlSetzen(BMI_BAUTEILE, bdz.zeile);
    bdPanelZeigen();
}

// The filter changes the rows only. A panel with typing keeps it (the
// definition stays shown, its row chosen when it passes); an untouched
// one follows the rows as before.
void bdFiltern()
{
    if (!bdGetippt()) {
        // bdz.def of -1 here means nothing was shown, and bdAufbauen then takes the first row.
        bdAufbauen(bdz.def);
        return;
    }
    bdZeilenAufbauen();
    bdWahlZurueck();
}

void bdSuchen()
{
    char t[21];
    wiTextHolen(BMI_SUCHTEXT, t, 20);
    strtrim(t);
    // The search starts after the selected row, or at row 0 when none is selected. It runs to the
    // end without wrapping, and an empty text finds nothing.
    for (size_t i = static_cast<size_t>(wiListeWahl(BMI_LISTE) + 1); t[0] && i < bdz.defs.size(); ++i) {
        if (!BmDefPasst(bdz.defs[i], t, bdz.alleTexte)) continue;
        // The leave question is asked only once a match is found. Abbrechen keeps both the
        // selection and the typing.
        if (!bdVerlassen()) return;
        wiListeWahlSetzen(BMI_LISTE, static_cast<int>(i));
        bdz.def = bdz.defs[i];
        bdz.zeile = 0;
        bdUnterAufbauen();
        wiListeWahlSetzen(BMI_BAUTEILE, 0);
        bdPanelZeigen();
        return;
    }
}

int bdInit(int, const char* const*)
{
    wiDlgPosLadenAkt();
    bdz.alleTexte = BMVorgaben().zeiflt;
    wiKnopfSetzen(BMI_ALLE_TEXTE, bdz.alleTexte);
    wiTextSetzen(BMI_SUCHTEXT, "");
    wiTextSetzen(BMI_FILTER, "");
    wiGrenzenSetzen({{BMI_BAUTEIL, DEFNAMESUP},
                     {BMI_TYP, DEFNAMESUP},
                     {BMI_KONTAKTSPIEGEL, DEFNAMESUP},
                     {BMI_DISPO, DEFNAMESUP},
                     {BMI_PRINZIP, DEFNAMESUP},
                     {BMI_LAGER, DEFNAMESUP},
                     {BMI_KENNUNG, DEFTEXTSUP},
                     {BMI_KENNUNG_ALT, DEFTEXTSUP},
                     {BMI_CODE, 10},
                     {BMI_SUCHTEXT, 20},
                     {BMI_FILTER, 20}});
    for (int i = 0; i < 5; ++i) wiGrenzeSetzen(BMI_TEXT_1 + i, BMDEFTEXTSUP);
    bdz.such[0] = bdz.filter[0] = '\0';
    bdz.def = bdz.zeile = -1;
    // The catalogue mode follows the window's mode: 1 gives 2, anything else gives 1. bdExit
    // resets it to 0.
    DefModusSetzen(bdz.modus == 1 ? 2 : 1);
    DefDateienSetzen();
    // The title names the file that an edit writes: a project's own copy
    // of shipped or shared definitions, made at the first change. The
    // backup lies beside that file when it exists already.
    char pfad[300];
    // The path is cut to 290 characters, so the title and backup names fit their buffers.
    strkopie(pfad, DefSchreibPfad().c_str(), 290);
    char titel[400];
    std::snprintf(titel, sizeof titel, "Betriebsmittel - %s", pfad);
    wiDlgTitelSetzen(titel);
    char bak[300];
    strkopie(bak, pfad, 290);
    // The backup name replaces the part from the last '.' on. Example: "name.ext" becomes
    // "name.bak".
    char* punkt = std::strrchr(bak, '.');
    if (punkt) std::strcpy(punkt, ".bak");
    // The copy the edits can be undone from: said when it cannot be made.
    plDsGrundVergessen();
    // The backup is made only when the file to be written exists (its length is 0 or more). A
    // failed copy is reported with its reason.
    if (dateilaenge(pfad) >= 0 && dateikopieren(pfad, bak) != 0)
        wiMeldung("%s", plDsMitGrund((std::string("Kann Sicherung ") + bak + " nicht anlegen.").c_str()).c_str());
    wiItemZeigen(BMI_VERSTECKT, 0);
    wiComboLeeren(BMI_ART);
    // Six type entries are added here, which matches the clamp to 0..5 in bdPanelZeigen.
    for (int i = 0; i < 6; ++i) wiComboAnhaengen(BMI_ART, bdTxt(120 + i));
    bdAufbauen(-1);
    return 0;
}

int bdExit()
{
    // Undoes bdInit's catalogue mode and files, then keeps the window position and clears the row
    // state.
    DefModusSetzen(0);
    DefDateienSetzen();
    wiDlgPosSichernAkt();
    wiTooltipsLoeschen();
    bdz.defs.clear();
    bdz.unter.clear();
    return 0;
}

void bdLoeschen()
{
    // Deleting drops any typing without the leave question, after its own confirmation.
    if (bdz.def < 0 || !wiFrage(bdTxt(112))) return;
    const int zeile = wiListeWahl(BMI_LISTE);
    const int geloescht = bdz.def;
    if (DefLoeschen(geloescht) != 0) {
        wiMeldung(TextNr(243), DefBearbeitungsPfad());
        return;
    }
    int neu = -1;
    // The next row's definition is shown afterwards, or the previous row's when the last row was
    // deleted.
    if (zeile + 1 < static_cast<int>(bdz.defs.size())) neu = bdz.defs[static_cast<size_t>(zeile) + 1];
    else if (zeile > 0) neu = bdz.defs[static_cast<size_t>(zeile) - 1];
    // Deleting renumbers the definitions after the deleted one. Example: deleting 4 with neighbour
    // 5 shows index 4.
    if (neu > geloescht) --neu;
    bdz.def = -1;
    bdAufbauen(neu);
}

// Returns 1 only for the close button it handled. Every command returns 0.
int bdBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    // The window's close button takes Esc's way: a typed panel is asked for.
    if (nachricht == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
        if (bdVerlassen()) wiDlgSchliessen();
        return 1;
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case BMI_LISTE:
        if (code == LBN_SELCHANGE) {
            if (!bdVerlassen()) {
                bdWahlZurueck();
                break;
            }
            const int z = wiListeWahl(BMI_LISTE);
            // A selection outside the id rows counts as none.
            bdz.def = z >= 0 && z < static_cast<int>(bdz.defs.size()) ? bdz.defs[static_cast<size_t>(z)] : -1;
            bdz.zeile = bdz.def >= 0 ? 0 : -1;
            bdUnterAufbauen();
            wiListeWahlSetzen(BMI_BAUTEILE, bdz.zeile);
            bdPanelZeigen();
        }
        break;
    case BMI_BAUTEILE:
        if (code == LBN_SELCHANGE) {
            if (!bdVerlassen()) {
                bdWahlZurueck();
                break;
            }
            bdz.zeile = wiListeWahl(BMI_BAUTEILE);
            bdPanelZeigen();
        }
        break;
    case BMI_FILTER:
        if (wiEditGeaendert(BMI_FILTER, wp)) {
            strkopie(bdz.filter, bdFeld(BMI_FILTER, 20).c_str(), 20);
            bdFiltern();
        }
        break;
    case BMI_ALLE_TEXTE:
        if (code == BN_CLICKED) {
            bdz.alleTexte = wiKnopf(BMI_ALLE_TEXTE);
            bdFiltern();
        }
        break;
    // Enter (id 1) searches in the search field and saves from the type field. It does nothing
    // when wiGrbuAusloesen takes it.
    case 1:
        if (wiGrbuAusloesen()) break;
        if (wiFokusId() == BMI_SUCHTEXT) bdSuchen();
        else if (wiFokusId() == BMI_TYP) PostMessage(wiDlgFenster(), WM_COMMAND, BMI_SPEICHERN, 0);
        break;
    case BMI_SUCHEN: bdSuchen(); break;
    case BMI_ANLEGEN:
        if (!bdVerlassen()) break;
        wiListeWahlSetzen(BMI_LISTE, -1);
        bdz.def = -1;
        // def -1 with zeile 0 marks a new definition. bdGetippt then treats anything typed into it
        // as a change.
        bdz.zeile = 0;
        bdUnterAufbauen();
        bdPanelZeigen();
        wiItemFokus(BMI_BAUTEIL);
        break;
    case BMI_LOESCHEN: bdLoeschen(); break;
    case BMI_DUPLIZIEREN:
        // Duplicating first asks about typing. The copy is then selected, so the list is rebuilt
        // around it.
        if (bdz.def < 0 || !bdVerlassen()) break;
        {
            const auto DefDuplizieren = DefKopieren;  // appends the copy, returns its index
            const int n = DefDuplizieren(bdz.def);
            if (n < 0) wiMeldung(TextNr(243), DefBearbeitungsPfad());
            else bdAufbauen(n);
        }
        wiItemFokus(BMI_BAUTEIL);
        break;
    case BMI_SPEICHERN: case BMI_SPEICHERN_BEFEHL: {
        // The sub row is remembered because bdAufbauen resets the panel to the main row. Example:
        // with three subs, a new one at zeile 4 is selected again after the save when it is listed
        // last (min(4, 4)).
        const int zeile = bdz.zeile;
        if (bdSpeichern() != 0) break;
        bdAufbauen(bdz.def);
        if (zeile > 0) {
            bdz.zeile = std::min(zeile, static_cast<int>(bdz.unter.size()));
            wiListeWahlSetzen(BMI_BAUTEILE, bdz.zeile);
            bdPanelZeigen();
        }
        wiItemFokus(BMI_BAUTEILE);
        break;
    }
    case BMI_VERWERFEN: bdPanelZeigen(); wiItemFokus(BMI_BAUTEILE); break;
    case BMI_UNTER_ANLEGEN:
        if (!bdVerlassen()) break;
        wiListeWahlSetzen(BMI_BAUTEILE, -1);
        // unter.size() + 1 lies beyond the rows, so bdGespeichert returns empty fields and
        // bdSpeichern assigns a free code. The panel is switched by hand because no stored row
        // exists yet.
        bdz.zeile = static_cast<int>(bdz.unter.size()) + 1;   // a new sub component
        for (int i : {BMI_BAUTEIL, BMI_TYP, BMI_TEXT_1, BMI_TEXT_2, BMI_TEXT_3, BMI_TEXT_4, BMI_TEXT_5})
            wiTextSetzen(i, "");
        wiTextSetzen(BMI_KONTAKTSPIEGEL, "");
        wiTextSetzen(BMI_CODE, "");
        wiZahlSetzen(BMI_ANZAHL, 1);
        for (int i : {BMI_DISPO, BMI_PRINZIP, BMI_LAGER, BMI_KENNUNG, BMI_KENNUNG_ALT, BMI_ART, BMI_EXTERN,
                      BMI_LAGER_WAEHLEN, BMI_DISPO_WAEHLEN, BMI_PRINZIP_WAEHLEN})
            wiItemZeigen(i, 0);
        for (int i : {BMI_CODE, BMI_ANZAHL}) wiItemZeigen(i, 1);
        wiItemFokus(BMI_BAUTEIL);
        break;
    case BMI_UNTER_LOESCHEN:
        // The main row cannot be deleted here; only a hint is shown.
        if (bdz.zeile == 0) {
            wiHinweis("%s", bdTxt(113));
        } else if (bdz.zeile > 0 && bdz.zeile <= static_cast<int>(bdz.unter.size()) && wiFrage(bdTxt(114))) {
            std::string c, n, t, k;
            int a;
            BmDefUnterLesen(bdz.unter[static_cast<size_t>(bdz.zeile - 1)], c, n, t, &a, k);
            if (DefUnterLoeschen(bdz.def, ("U" + c).c_str()) != 0) {
                wiMeldung(TextNr(243), DefBearbeitungsPfad());
                break;
            }
            const int z = bdz.zeile;
            bdUnterAufbauen();
            // The selection is clamped to the new count. Example: deleting the last of three
            // selects row 2, and deleting the only sub selects row 0, the main row.
            bdz.zeile = std::min(z, static_cast<int>(bdz.unter.size()));
            wiListeWahlSetzen(BMI_BAUTEILE, bdz.zeile);
            bdPanelZeigen();
        }
        break;
    case BMI_TEXTE:
        if (bdz.def < 0) break;
        // A sub component's texts are opened under the code typed in the panel.
        if (bdz.zeile > 0) BmTexteOeffnen(bdz.def, ("U" + bdFeld(BMI_CODE, 10)).c_str());
        else BmTexteOeffnen(bdz.def, "");
        break;
    case BT_GESPEICHERT: {  // the texts window saved its lines
        // Only the five texts are refreshed, so other typing in the panel stays.
        const BdFelder f = bdGespeichert();
        for (int i = 0; i < 5; ++i) wiTextSetzen(BMI_TEXT_1 + i, f.texte[i].c_str());
        break;
    }
    case BMI_LAGER_WAEHLEN:
        BmlAufrufTabelle().DB1210Oeffnen([](const char* t) { bdGewaehlt(BMI_LAGER, t, LAGERNRSUP); });
        break;
    case BMI_DISPO_WAEHLEN: case BMI_PRINZIP_WAEHLEN: case BMI_KONTAKTSPIEGEL_WAEHLEN: {
        // The table is indexed by id minus BMI_DISPO_WAEHLEN. The three ids must therefore be
        // consecutive, in this order.
        static constexpr BmlWahlFn fertig[] = {[](const char* t) { bdGewaehlt(BMI_DISPO, t, 80); },
                                               [](const char* t) { bdGewaehlt(BMI_PRINZIP, t, 80); },
                                               [](const char* t) { bdGewaehlt(BMI_KONTAKTSPIEGEL, t, 80); }};
        BmlAufrufTabelle().DB1232Oeffnen(id - BMI_DISPO_WAEHLEN, fertig[id - BMI_DISPO_WAEHLEN]);
        break;
    }
    case BMI_LISTE_ZEIGEN: wiItemFokus(BMI_LISTE); break;
    // Cancel (id 2) takes the same path as the close button.
    case 2:
        if (bdVerlassen()) wiDlgSchliessen();
        break;
    default: break;
    }
    return 0;
}

}  // namespace

bool BmDefPasst(int n, const char* text, int alleTexte)
{
    // An empty or null text matches every definition.
    if (!text || !text[0]) return true;
    char b[DEFNAMESUP + 1], t[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1], kurz[DEFNAMESUP + 1];
    char tx[5][DEFTEXTSUP + 1];
    DefFelderHolen(n, b, t, k1, k2, kurz, tx[0], tx[1], tx[2], tx[3], tx[4]);
    // Name, type, both ids, short text and first text are always searched. Texts 2 to 5 and the D,
    // P and L lines are searched only with alleTexte.
    for (const char* f : {static_cast<const char*>(b), static_cast<const char*>(t), static_cast<const char*>(k1),
                          static_cast<const char*>(k2), static_cast<const char*>(kurz), static_cast<const char*>(tx[0])})
        if (bdEnthaelt(f, text)) return true;
    if (!alleTexte) return false;
    for (int i = 1; i < 5; ++i)
        if (bdEnthaelt(tx[i], text)) return true;
    for (const char* w : {"D", "P", "L"}) {
        char z[DEFTEXTSUP + 1];
        DefZeileSuchen(n, w, z, sizeof z);
        if (bdEnthaelt(z, text)) return true;
    }
    return false;
}

std::string BmDefFreierCode(const std::vector<std::string>& codes)
{
    // Returns the first index missing from codes, which must be in ascending index order. Example:
    // indexes 0, 1, 3 give 2, and 1, 2 give 0. A duplicate below the candidate is skipped.
    int kandidat = 0;
    for (const std::string& c : codes) {
        const int n = BtlBuchstabenNr(c.c_str());
        if (n == kandidat) ++kandidat;
        else if (n > kandidat) break;
    }
    char t[8];
    const auto BtlBuchstabe = BtlBuchstabenCode;  // the letter code of an index
    BtlBuchstabe(t, sizeof t, kandidat);
    return t;
}

std::string BmDefUnterZeile(const char* code, const char* name, const char* typ, int anzahl, const char* kurz)
{
    char z[200];
    // The display part is a blank, the code cut to 2 and padded to 3, the name cut to 10 and
    // padded to 11, and the type padded to 20. A count of 2 or more follows as " %2d", otherwise
    // three blanks. That makes 38 characters, padded to 50.
    std::snprintf(z, sizeof z, " %-3.2s%-11.10s%-20.20s", code, name, typ);
    std::string s = z;
    if (anzahl >= 2) {
        std::snprintf(z, sizeof z, " %2d", anzahl);
        s += z;
    } else {
        s += "   ";
    }
    s.resize(50, ' ');
    // The record starts at position 50, which is where BmDefUnterLesen expects the '~'.
    std::snprintf(z, sizeof z, "~%s~%s~%s~%d~%s~", code, name, typ, anzahl, kurz);
    return s + z;
}

bool BmDefUnterLesen(const std::string& zeile, std::string& code, std::string& name, std::string& typ, int* anzahl,
                     std::string& kurz)
{
    // A row without '~' at position 50 and something after it is rejected, and the outputs stay
    // unchanged.
    if (zeile.size() <= 51 || zeile[50] != '~') return false;
    std::vector<std::string> f;
    size_t p = 51;
    for (int i = 0; i < 5; ++i) {
        const size_t e = zeile.find('~', p);
        // Missing trailing fields come out empty. The count is read as at least 1, so "0" or an
        // empty field gives 1.
        f.push_back(zeile.substr(p, e == std::string::npos ? std::string::npos : e - p));
        p = e == std::string::npos ? zeile.size() : e + 1;
    }
    code = f[0];
    name = f[1];
    typ = f[2];
    *anzahl = std::max(std::atoi(f[3].c_str()), 1);
    kurz = f[4];
    return true;
}

void BmListeOeffnen(int modus)
{
    // Without equipment in use only a hint is shown, and no window opens.
    if (!BMVerwendet()) {
        wiHinweis("%s", TextNr(4044));
        return;
    }
    // Any mode other than 1 is kept as 0.
    bdz.modus = modus == 1 ? 1 : 0;
    wiDlgOeffnen("BMittel", bdInit, bdExit, bdBefehl);
}
