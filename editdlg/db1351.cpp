// The main-component list DB1351: the equipment definitions that use a
// component, filtered by a typed text; OK prepares the insertion of a new
// main component of the selected definition (HbzPlatzieren), which the
// user then places in the drawing. The list and the preview drag the
// definition's component onto the drawing, where the drop places it as OK
// does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "editdlg/wahl.h"
#include "equipment/app.h"
#include "config/apstil.h"
#include "editdlg/vorschau.h"
#include "editdlg/bmdlg.h"
#include "editdlg/bauliste.h"
#include "editdlg/bmlisten.h"
#include "editdlg/db1232.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/zuordnung.h"
#include "editor/edtseite.h"
#include "editor/ziehknopf.h"
#include "equipment/apphaken.h"
#include "equipment/bm.h"
#include "equipment/definier.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "project/rschreib.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// Holds the state of the main-component list dialog: its window, the "in all texts" choice, a
// remembered definition, and the definition generation, change counter and drawing name seen at
// the last fill. DB1351Oeffnen hands d51Init, d51Exit and d51Befehl to BmdOeffnen. d51Fuellen
// lists every definition that passes d51Passt, each row carrying its definition number in hidden
// fields, and a selection goes through d51Zeigen into the hidden number DB1351_DEFINITION. OK,
// Enter, a double click and a drop all lead through DB1351_SETZEN to d51Platzieren, which copies
// the shown texts and calls HbzPlatzieren. DB1351Zeigen remembers a definition and either asks the
// open dialog to select it or opens the dialog.
struct D51Zustand {
    HWND fenster = 0;
    int alleTexte = -1;  // check box DB1351_IN_ALLEN_TEXTEN, kept until the program ends; -1 until read
    int gemerkt = -1;    // definition of DB1351Zeigen
    // Snapshot written by d51Fuellen; command 2999 refills the list only when one of these three
    // differs from the current value.
    int generation = -1;
    int zaehler = -1;
    std::string zeichnung;
};
// One instance is shared by the dialog callbacks and DB1351Zeigen; fenster is set in d51Init and
// cleared in d51Exit, so it is nonzero only while the dialog is open.
D51Zustand d51;

// Works on a copy, one byte at a time through zgross; the filter, the search text and every field
// pass through it, so matching ignores case as far as zgross maps it.
std::string d51Gross(std::string s)
{
    for (char& c : s) c = static_cast<char>(zgross(static_cast<unsigned char>(c)));
    return s;
}

// Whether definition `def` holds `text` (upper-cased) in the fields the
// filter and the search look at.
bool d51Passt(int def, const std::string& text, bool alle)
{
    // An empty filter matches every definition, so an empty filter field lists all of them.
    if (text.empty()) return true;
    char bauteil[DEFNAMESUP + 1] = "", typ[DEFNAMESUP + 1] = "", k1[DEFTEXTSUP + 1] = "", k2[DEFTEXTSUP + 1] = "",
         kurz[DEFNAMESUP + 1] = "";
    char t[5][DEFTEXTSUP + 1] = {};
    DefFelderHolen(def, bauteil, typ, k1, k2, kurz, t[0], t[1], t[2], t[3], t[4]);
    // The short name kurz is fetched but never searched; with alle false only the first five
    // entries count (component, type, both k fields, text 1), and alle adds texts 2 to 5.
    const char* felder[] = {bauteil, typ, k1, k2, t[0], t[1], t[2], t[3], t[4]};
    // For example, the filter "PUMP" finds a definition whose text 3 reads "Pumpe" only while the
    // check box is set.
    const int n = alle ? 9 : 5;
    for (int i = 0; i < n; ++i)
        if (d51Gross(felder[i]).find(text) != std::string::npos) return true;
    return false;
}

// Field 0 is the definition number d51Fuellen stores with each row; an empty field gives -1, which
// callers treat as "nothing shown".
int d51Nummer(int zeile)
{
    const std::string f = BmdListeFeld(BMD_LISTE, zeile, 0);
    return f.empty() ? -1 : std::atoi(f.c_str());
}

void d51Leeren()
{
    DbFuellen f;
    for (int id : {BMD_BAUTEIL, BMD_TYP, BMD_TEXT_1, BMD_TEXT_2, BMD_TEXT_3, BMD_TEXT_4, BMD_TEXT_5, BMD_DISPO,
                   BMD_PRINZIP, BMD_ARTIKEL})
        wiTextSetzen(id, "");
    wiListeLeeren(BMD_UNTERBAUTEILE);
    // -1 means nothing to place: OK is greyed, DB1351_SETZEN and d51Platzieren return early, and a
    // drag carries an empty name.
    wiZahlSetzen(DB1351_DEFINITION, -1);
    BmdVorschau("");
}

void d51Knoepfe() { BmdKnopf(DB1351_SETZEN, wiZahlHolen(DB1351_DEFINITION) >= 0, "BUTTOK", "OKGRAU"); }

void d51Zeigen(int zeile)
{
    const int def = d51Nummer(zeile);
    // A missing row or a row without a number clears every detail field and the preview.
    if (def < 0) {
        d51Leeren();
        d51Knoepfe();
        return;
    }
    {
        DbFuellen f;
        // The number is kept in its own field, so d51Platzieren and the drag read it even if the
        // list selection changes later.
        wiZahlSetzen(DB1351_DEFINITION, def);
        BmdDefZeigen(def, true);
    }
    d51Knoepfe();
}

// Rebuilds the list under the filter; the selection stays on its
// definition when it is still listed.
void d51Fuellen()
{
    d51.generation = DefGeneration();
    d51.zaehler = AppAenderZaehler();
    d51.zeichnung = AppZeiName();
    // The number of the selected row is read before the list is cleared, so the same definition
    // can be selected again afterwards.
    const int vorher = d51Nummer(wiListeWahl(BMD_LISTE));
    const std::string filter = d51Gross(BmdFeldText(DB1351_FILTER, 20));
    // The lambda captures nothing, so it can be passed as a plain callback; its state travels
    // through the void* argument as a Lauf.
    struct Lauf {
        std::string filter;
        bool alle;
        int vorher, wahl = -1, n = 0;
        std::vector<std::pair<int, std::pair<std::string, std::string>>> zeilen;  // number, type, text 1
    } l{filter, d51.alleTexte != 0, vorher, -1, 0, {}};
    {
        DbFuellen f;
        wiListeLeeren(BMD_LISTE);
        DefAlleUnterDurchlaufen(
            "",
            [](int n, void* u) {
                auto* l = static_cast<Lauf*>(u);
                if (!d51Passt(n, l->filter, l->alle)) return;
                char bauteil[DEFNAMESUP + 1] = "", typ[DEFNAMESUP + 1] = "", k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1],
                     kurz[DEFNAMESUP + 1], t1[DEFTEXTSUP + 1] = "";
                DefFelderHolen(n, bauteil, typ, k1, k2, kurz, t1);
                // Definitions without a component name are skipped, so n counts only the listed
                // rows and wahl is a valid list index.
                if (!bauteil[0]) return;
                l->zeilen.push_back({n, {typ, t1}});
                // For example, if the earlier selection is definition 57 and it is the third row
                // kept, wahl becomes 2.
                if (n == l->vorher) l->wahl = l->n;
                ++l->n;
            },
            &l, 1);
        // Each definition's type and text 1 whole: the type column as wide
        // as the longest type listed.
        size_t breit = 0;
        for (const auto& z : l.zeilen) breit = std::max(breit, z.second.first.size());
        for (const auto& [n, tt] : l.zeilen) {
            std::string z = tt.first;
            // With the types "AB" and "ABCDE", breit is 5 and "AB" is padded to "AB   ", so every
            // text 1 starts in the same column.
            z.resize(breit, ' ');
            wiListeAnhaengen(BMD_LISTE,
                             BmdZeile(z + " " + tt.second, {std::to_string(n), "=" + std::to_string(n) + "="}).c_str());
        }
        // The earlier definition stays selected if it is still listed, otherwise the first row is
        // selected; an empty list gets no selection.
        if (l.n > 0) wiListeWahlSetzen(BMD_LISTE, l.wahl >= 0 ? l.wahl : 0);
    }
    d51Zeigen(l.n > 0 ? wiListeWahl(BMD_LISTE) : -1);
}

void d51Suchen()
{
    // The search always looks in all nine fields, whatever the check box says.
    const std::string such = d51Gross(BmdFeldText(BMD_SUCHTEXT, 20));
    const int n = wiListeAnzahl(BMD_LISTE);
    // The search starts below the selection (at row 0 when nothing is selected) and does not wrap;
    // with no hit the selection stays as it is.
    for (int i = wiListeWahl(BMD_LISTE) + 1; i < n; ++i)
        if (d51Passt(d51Nummer(i), such, true)) {
            wiListeWahlSetzen(BMD_LISTE, i);
            d51Zeigen(i);
            return;
        }
}

void d51Gemerkten()
{
    // If the remembered definition is filtered out of the list, nothing is selected or shown.
    const std::string soll = "=" + std::to_string(d51.gemerkt) + "=";
    const int n = wiListeAnzahl(BMD_LISTE);
    for (int i = 0; i < n; ++i)
        if (BmdListeFeld(BMD_LISTE, i, 1) == soll) {
            wiListeWahlSetzen(BMD_LISTE, i);
            d51Zeigen(i);
            return;
        }
}

void d51Platzieren()
{
    const int def = wiZahlHolen(DB1351_DEFINITION);
    if (def < 0 || wiListeAnzahl(BMD_LISTE) == 0) return;
    AppDefTexte t{};
    // The article, dispo and principle texts are cut to 20 characters and the five main texts to
    // 40; the text ids are taken as consecutive from BMD_TEXT_1.
    strkopie(t.lt, sizeof t.lt, BmdFeldText(BMD_ARTIKEL, 20).c_str(), 20);
    strkopie(t.dispo, sizeof t.dispo, BmdFeldText(BMD_DISPO, 20).c_str(), 20);
    strkopie(t.prinzip, sizeof t.prinzip, BmdFeldText(BMD_PRINZIP, 20).c_str(), 20);
    for (int i = 0; i < 5; ++i) strkopie(t.haupt[i], sizeof t.haupt[i], BmdFeldText(BMD_TEXT_1 + i, 40).c_str(), 40);
    HbzPlatzieren(def, wiWinkelHolen(DB1351_WINKEL), &t);
    // The focus goes back to the editor, where the user places the component.
    EdtFokus();
}

// What a drag carries: the component of the shown definition, none while
// OK has nothing to place.
std::string d51ZiehName()
{
    return wiZahlHolen(DB1351_DEFINITION) >= 0 ? BmdFeldText(BMD_BAUTEIL, DEFNAMESUP) : std::string();
}

void d51Nachricht(int befehl, const char* text)
{
    // SendMessage delivers synchronously, and the static buffer keeps the text valid while the
    // *_GEWAEHLT case copies it; once the dialog is closed the choice is dropped.
    static std::string puffer;
    puffer = text ? text : "";
    if (d51.fenster)
        SendMessage(d51.fenster, WM_COMMAND, static_cast<WPARAM>(befehl), reinterpret_cast<LPARAM>(puffer.c_str()));
}

int d51Init(int, const char* const*)
{
    BmdGrenzen();
    wiGrenzeSetzen(DB1351_FILTER, 20);
    DbDlgAnfang(DBBETRMITTEL);
    d51.fenster = wiDlgFenster();
    // The default is read only on the first opening; after that the user's last choice holds until
    // the program ends.
    if (d51.alleTexte < 0) d51.alleTexte = BMVorgaben().zeiflt ? 1 : 0;
    const bmvorgaben& v = BMVorgaben();
    // Each optional field and its choose button depend on one flag of BMVorgaben; when the flag is
    // zero, both get wiItemFrei with 0.
    const struct {
        int an, feld, knopf;
    } aus[] = {{v.bmduse, BMD_DISPO, BMD_DISPO_WAEHLEN},
               {v.bmpuse, BMD_PRINZIP, BMD_PRINZIP_WAEHLEN},
               {v.bmluse, BMD_ARTIKEL, BMD_ARTIKEL_WAEHLEN}};
    for (const auto& a : aus)
        if (!a.an) wiItemFrei(a.feld, 0), wiItemFrei(a.knopf, 0);
    {
        DbFuellen f;
        wiKnopfSetzen(BMD_TEXTE, 1);
        wiKnopfSetzen(BMD_ANSCHLUESSE, 1);
        wiKnopfSetzen(DB1351_IN_ALLEN_TEXTEN, d51.alleTexte);
        wiTextSetzen(DB1351_WINKEL, "0");
    }
    if (RsStarten()) {
        for (int i = 0; i < 5; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "Text %d", i + 1);
            // The five main text fields are registered under the names "Text 1" to "Text 5".
            RsFeldAnmelden(BMD_TEXT_1 + i, name, 1);
        }
    }
    // Dragging from the list sends BMD_LISTE_ZIEHEN; d51Exit unregisters the list again.
    BliZiehQuelle(BMD_LISTE, BMD_LISTE_ZIEHEN);
    d51Fuellen();
    // A definition remembered by DB1351Zeigen before the dialog opened is selected right after the
    // first fill.
    if (d51.gemerkt >= 0) d51Gemerkten();
    return 0;
}

int d51Exit()
{
    // Cleared first, so d51Nachricht and DB1351Zeigen stop sending to the closing window.
    d51.fenster = 0;
    ZiehKnopfAbmelden(BMD_LISTE);
    BmdVorschauEnde();
    DbDlgEnde(DBBETRMITTEL);
    return 0;
}

int d51Befehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // Owner drawing of both lists is handled before anything else; a nonzero result ends the
    // handling.
    if (int r = BmdOwnerDraw(nachricht, wp, lp, {BMD_LISTE, BMD_UNTERBAUTEILE})) return r;
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    // Enter searches when the search field has focus; otherwise it posts DB1351_SETZEN, so it
    // passes the same check as the OK button.
    case 1:
        if (DbEnter()) return 1;
        if (wiFokusId() == BMD_SUCHTEXT)
            d51Suchen();
        else
            PostMessage(d51.fenster, WM_COMMAND, DB1351_SETZEN, 0);
        return 1;
    case 2:  // Esc closes, as "Schliessen" does
    case DB1351_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case DB1351_SETZEN:
        if (wiZahlHolen(DB1351_DEFINITION) < 0) return 1;
        // Placement goes through RsVorAnwenden with BMD_NACH_PRUEFUNG and d51Platzieren; the
        // BMD_NACH_PRUEFUNG command places directly.
        RsVorAnwenden(BMD_NACH_PRUEFUNG, d51Platzieren);
        return 1;
    case BMD_NACH_PRUEFUNG: d51Platzieren(); return 1;
    // The callbacks capture nothing and reach the dialog only through d51.fenster, via
    // d51Nachricht.
    case BMD_ARTIKEL_WAEHLEN: DB1210Oeffnen([](const char* t) { d51Nachricht(BMD_ARTIKEL_GEWAEHLT, t); }); return 1;
    case BMD_DISPO_WAEHLEN: DB1232Oeffnen(0, [](const char* t) { d51Nachricht(BMD_DISPO_GEWAEHLT, t); }); return 1;
    case BMD_PRINZIP_WAEHLEN: DB1232Oeffnen(1, [](const char* t) { d51Nachricht(BMD_PRINZIP_GEWAEHLT, t); }); return 1;
    case BMD_ARTIKEL_GEWAEHLT:
    case BMD_DISPO_GEWAEHLT:
    case BMD_PRINZIP_GEWAEHLT: {
        std::string w = lp ? reinterpret_cast<const char*>(lp) : "";
        // The article keeps at most 20 characters, dispo and principle at most 10; a 15-character
        // dispo is cut to its first 10.
        w.resize(std::min<size_t>(w.size(), id == BMD_ARTIKEL_GEWAEHLT ? 20 : 10));
        wiTextSetzen(id == BMD_ARTIKEL_GEWAEHLT ? BMD_ARTIKEL
                     : id == BMD_DISPO_GEWAEHLT ? BMD_DISPO
                                                : BMD_PRINZIP,
                     w.c_str());
        return 1;
    }
    case BMD_SUCHEN: d51Suchen(); return 1;
    case DB1351_GEMERKTE_ZEIGEN: d51Gemerkten(); return 1;
    case 2999:
        if (DefGeneration() != d51.generation || AppAenderZaehler() != d51.zaehler || d51.zeichnung != AppZeiName())
            d51Fuellen();
        return 1;
    case BMD_LISTE:
        if (!DbFuellt() && (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK)) d51Zeigen(wiListeWahl(BMD_LISTE));
        // d51Zeigen has already stored the definition before this post, so the double-clicked row
        // is the one placed.
        if (!DbFuellt() && HIWORD(wp) == LBN_DBLCLK) PostMessage(d51.fenster, WM_COMMAND, DB1351_SETZEN, 0);
        return 1;
    case DB1351_FILTER:
        if (!DbFuellt() && HIWORD(wp) == EN_CHANGE) d51Fuellen();
        return 1;
    case DB1351_IN_ALLEN_TEXTEN:
        if (DbFuellt()) return 1;
        // The choice is kept in d51.alleTexte, which survives closing the dialog.
        d51.alleTexte = wiKnopf(DB1351_IN_ALLEN_TEXTEN) ? 1 : 0;
        d51Fuellen();
        return 1;
    // lp carries the row; the name is empty while nothing is shown.
    case BMD_LISTE_ZIEHEN: BliZiehen(static_cast<int>(lp), BMD_LISTE, d51ZiehName().c_str(), DB1351_SETZEN); return 1;
    case BMD_VORSCHAU: return BmdVorschauZiehBefehl(lp, d51ZiehName().c_str());
    case BMD_TEXTE:
    case BMD_ANSCHLUESSE:
    case BMD_VORSCHAU_GROSS: return BmdVorschauBefehl(id, lp);
    default: return 0;
    }
}

}  // namespace

void DB1351Oeffnen()
{
    BmdOeffnen(d51.fenster, "DB1351", d51Init, d51Exit, d51Befehl);
}

void DB1351Zeigen(int def)
{
    // The definition stays remembered: an open dialog selects it through a posted command, and a
    // closed one selects it in d51Init.
    d51.gemerkt = def;
    if (d51.fenster)
        PostMessage(d51.fenster, WM_COMMAND, DB1351_GEMERKTE_ZEIGEN, 0);
    else
        DB1351Oeffnen();
}
