// The dispo and principle lists DB1355 and DB1362: the items that have a
// dispo ("D") or principle ("P") component; OK places an unplaced one,
// jump goes to a placed one (asking before another sheet is opened); the
// list and the preview drag an unplaced one onto the drawing, the drop
// placing it as OK does. While open, the editor works in the kind's own
// library.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/vergleich.h"
#include "equipment/definier.h"
#include "equipment/app.h"
#include "config/apstil.h"
#include "controls/elzeile.h"
#include "editdlg/vorschau.h"
#include "editdlg/bmdlg.h"
#include "editdlg/bmlisdlg.h"
#include "editdlg/bauliste.h"
#include "editdlg/bmlisten.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/zuordnung.h"
#include "editor/befausf.h"
#include "editor/edtseite.h"
#include "editor/ziehknopf.h"
#include "equipment/apphaken.h"
#include "equipment/bm.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/ngestext.h"
#include "equipment/nhuliste.h"
#include "model/beffifo.h"
#include "model/dienste.h"
#include "model/textvar.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// Per-kind state, one entry for dispo and one for principle; the window, the open library and the
// change stamp live here so that both dialogs can be open side by side without sharing them.
struct D62Art {
    const char* vorlage;
    const char* code;
    HWND fenster = 0;
    // Opened by d62Init from the kind's library setting and closed again by d62Exit.
    Db1362Bib bib{};
    // Change counter and drawing name seen at the last fill; the 2999 command compares both and
    // rebuilds the list only when either differs.
    int zaehler = -1;
    std::string zeichnung;
};
// Index 0 is the dispo kind (template DB1355, code "D") and index 1 the principle kind (DB1362,
// "P"); d62Oeffnen takes the index directly.
D62Art d62[2] = {{"DB1355", "D", 0, {}, -1, {}}, {"DB1362", "P", 0, {}, -1, {}}};

// Picks the state by the current dialog's template name; any name other than "DB1355" yields the
// principle entry.
D62Art& d62Akt()
{
    char name[DLGNAMESUP + 1] = "";
    wiDlgName(name);
    return std::strcmp(name, "DB1355") == 0 ? d62[0] : d62[1];
}

// Passed through the void pointer of GesDurchlaufen to d62Zeile: the component code to look for
// and the "also placed" checkbox state.
struct D62Lauf {
    const char* code;
    int gesetzte;
};

// Called once per item by GesDurchlaufen; appends at most one list row for it.
void d62Zeile(const appgeraet* g, void* u)
{
    const auto* l = static_cast<const D62Lauf*>(u);
    appbteil e{};
    // Items without an entry of this kind's code get no row.
    if (BtlSuchen(g->id, l->code, 0, &e) != 1) return;
    // Placed entries are listed only while the "also placed" box is ticked.
    if (e.platziert && !l->gesetzte) return;
    char kenn[HULKENNSUP + 1] = "", k[24] = "", text[DEFTEXTSUP + 1] = "", name[16];
    modh::BMKennungHolen(kenn, sizeof kenn, g->id);
    Db1362Kennung(k, sizeof k, kenn);
    GtxHauptText(g->id, 0, text, sizeof text);
    LRefAufloesen(g->id, text, sizeof text);
    // At most 10 characters of the component, padded to 12; "R1" becomes "R1" followed by ten
    // spaces, so the texts line up.
    std::snprintf(name, sizeof name, "%-12.10s", e.bl);
    std::string z = std::string(k) + name + text;
    // Pads or cuts the visible part to exactly BMDSICHTBAR characters, so the hidden fields always
    // start at the same column.
    z.resize(BMDSICHTBAR, ' ');
    HulZeilePosition(g->id, z, ElzPfadModus());
    char x[32], y[32];
    std::snprintf(x, sizeof x, "%.3f", e.x);
    std::snprintf(y, sizeof y, "%.3f", e.y);
    // Hidden fields in this order: component (0), item id (1), placed flag "1"/"0" (2), sheet (3),
    // x (4), y (5); d62Zeigen and d62Frei read them by these indices.
    wiListeAnhaengen(BMD_LISTE,
                     BmdZeile(z, {e.bl, std::to_string(g->id), e.platziert ? "1" : "0", e.ze, x, y}).c_str());
}

// Copies the selected row into the detail fields, updates the preview and enables OK or jump.
void d62Zeigen()
{
    const int n = wiListeWahl(BMD_LISTE);
    // The guard keeps the cleared and rewritten fields from being taken as user changes.
    DbFuellen f;
    for (int id : {DB1362_KENNUNG, DB1362_BAUTEIL, DB1362_BLATT, DB1362_X, DB1362_Y, DB1362_FELD, DB1362_GESETZT})
        wiTextSetzen(id, "");
    bool setzen = false, springen = false;
    if (n >= 0) {
        char z[300] = "";
        // The row text is read only if it fits into z; a longer row leaves z empty and the
        // identifier field blank.
        if (SendMessage(wiItem(BMD_LISTE), LB_GETTEXTLEN, static_cast<WPARAM>(n), 0) < static_cast<LRESULT>(sizeof z))
            wiListeText(BMD_LISTE, n, z);
        char wort[64] = "";
        // The identifier is the first whitespace-separated word of the row, i.e. the text
        // Db1362Kennung produced.
        std::sscanf(z, "%63s", wort);
        wiTextSetzen(DB1362_KENNUNG, wort);
        wiTextSetzen(DB1362_BAUTEIL, BmdListeFeld(BMD_LISTE, n, 0).c_str());
        wiTextSetzen(DB1362_FELD, BmdListeFeld(BMD_LISTE, n, 1).c_str());
        const bool platziert = BmdListeFeld(BMD_LISTE, n, 2) == "1";
        wiTextSetzen(DB1362_GESETZT, platziert ? "1" : "0");
        // Sheet and coordinates are shown only for placed entries; for unplaced ones they stay
        // empty, which makes d62Springen do nothing.
        if (platziert) {
            wiTextSetzen(DB1362_BLATT, BmdListeFeld(BMD_LISTE, n, 3).c_str());
            wiTextSetzen(DB1362_X, BmdListeFeld(BMD_LISTE, n, 4).c_str());
            wiTextSetzen(DB1362_Y, BmdListeFeld(BMD_LISTE, n, 5).c_str());
            springen = true;
        } else {
            setzen = true;
        }
    }
    const bmvorgaben& v = BMVorgaben();
    // The preview uses the component now in the field and the library of the current kind.
    BmdVorschau(BmdFeldText(DB1362_BAUTEIL, ZUONAMSUP).c_str(), d62Akt().code[0] == 'D' ? v.bmdzus : v.bmpzus);
    // OK is enabled only for an unplaced selection and jump only for a placed one; with no
    // selection both are grey.
    BmdKnopf(DB1362_SETZEN, setzen, "BUTTOK", "OKGRAU");
    BmdKnopf(DB1362_SPRINGEN, springen, "BUTTJUMP", "JUMPGRAU");
}

// Rebuilds the list; the top row and the selection stay.
void d62Fuellen()
{
    D62Art& a = d62Akt();
    // Stamps taken before the rebuild, so the next 2999 command skips refreshing until the model
    // or the drawing changes.
    a.zaehler = AppAenderZaehler();
    a.zeichnung = AppZeiName();
    // Read before the list is cleared, because clearing resets both.
    const int oben = wiListeOben(BMD_LISTE), wahl = wiListeWahl(BMD_LISTE);
    {
        DbFuellen f;
        wiListeLeeren(BMD_LISTE);
        D62Lauf l{a.code, wiKnopf(DB1362_AUCH_GESETZTE)};
        GesDurchlaufen(d62Zeile, &l);
        const int n = wiListeAnzahl(BMD_LISTE);
        if (n > 0) {
            // The old selection is kept while it is still within the new count, else the first row
            // is selected; e.g. old 7 with 5 rows gives 0.
            wiListeWahlSetzen(BMD_LISTE, wahl >= 0 && wahl < n ? wahl : 0);
            // The top row is restored only if it exists in the new list.
            if (oben > 0 && oben < n) wiListeObenSetzen(BMD_LISTE, oben);
        }
    }
    // Runs after the guard's scope ends.
    d62Zeigen();
}

// The selected row's item while its entry is unplaced (else 0), with the
// entry's component: what OK places and a drag carries.
long d62Frei(std::string* name)
{
    const int n = wiListeWahl(BMD_LISTE);
    // No selection or a placed row (flag not "0") gives 0.
    if (n < 0 || BmdListeFeld(BMD_LISTE, n, 2) != "0") return 0;
    const long id = std::atol(BmdListeFeld(BMD_LISTE, n, 1).c_str());
    // A non-numeric id field parses to 0 and is refused here.
    if (id < 1) return 0;
    *name = BmdListeFeld(BMD_LISTE, n, 0).substr(0, 10);
    return id;
}

void d62Setzen()
{
    std::string name;
    const long id = d62Frei(&name);
    if (id < 1) return;
    // Places the item with the current kind's code, then gives the keyboard back to the editor.
    UbzPlatzieren(static_cast<uint32_t>(id), name.c_str(), d62Akt().code, 0);
    EdtFokus();
}

// Empty when the selection cannot be dragged, i.e. is placed or missing.
std::string d62ZiehName()
{
    std::string name;
    return d62Frei(&name) > 0 ? name : std::string();
}

// The drawing key of another sheet is opened only when the user agrees;
// "no" leaves drawing and start point as they are.
void d62Springen()
{
    const std::string ze = BmdFeldText(DB1362_BLATT, 40);
    // An empty sheet field means no placed entry is selected.
    if (ze.empty()) return;
    BmdSpringen(ze.c_str(), std::atof(BmdFeldText(DB1362_X, 20).c_str()), std::atof(BmdFeldText(DB1362_Y, 20).c_str()));
}

int d62Init(int, const char* const*)
{
    // Input limits of the editable fields, set before anything is written into them.
    wiGrenzenSetzen(
        {{DB1362_BAUTEIL, ZUONAMSUP}, {DB1362_BLATT, 40}, {DB1362_X, 20}, {DB1362_Y, 20}, {DB1362_SUCHTEXT, 20}});
    // Placement is saved under the family key, so the dispo and principle dialogs share one
    // position.
    DbDlgAnfang(DBBETRMITTEL);
    D62Art& a = d62Akt();
    // Stored so that d62Oeffnen and the posted search command can reach this kind's window.
    a.fenster = wiDlgFenster();
    const bmvorgaben& v = BMVorgaben();
    Db1362BibOeffnen(&a.bib, a.code[0] == 'D' ? v.bmdzus : v.bmpzus, BefAktZustand()->bd);
    {
        DbFuellen f;
        // Both preview options start ticked; set under the guard so their change handlers do not
        // run.
        wiKnopfSetzen(BMD_TEXTE, 1);
        wiKnopfSetzen(BMD_ANSCHLUESSE, 1);
    }
    // Makes the list a drag source; drags arrive as BMD_LISTE_ZIEHEN commands.
    BliZiehQuelle(BMD_LISTE, BMD_LISTE_ZIEHEN);
    d62Fuellen();
    return 0;
}

int d62Exit()
{
    D62Art& a = d62Akt();
    Db1362BibSchliessen(&a.bib);
    // Cleared so that the next open gets no stale window.
    a.fenster = 0;
    ZiehKnopfAbmelden(BMD_LISTE);
    BmdVorschauEnde();
    DbDlgEnde(DBBETRMITTEL);
    return 0;
}

int d62Befehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // Owner-draw messages of the list are handled before the command switch.
    if (int r = BmdOwnerDraw(nachricht, wp, lp, {BMD_LISTE})) return r;
    if (nachricht != WM_COMMAND) return 0;
    D62Art& a = d62Akt();
    switch (LOWORD(wp)) {
    // Enter: a focused picture button takes it first; in the search field it starts the search
    // through a posted command, else it places the selection as OK does.
    case 1:
        if (DbEnter()) return 1;
        if (wiFokusId() == DB1362_SUCHTEXT)
            PostMessage(a.fenster, WM_COMMAND, DB1362_SUCHEN, 0);
        else
            d62Setzen();
        return 1;
    case DB1362_SETZEN: d62Setzen(); return 1;
    case 2:  // Esc closes, as "Schliessen" does
    case DB1362_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case DB1362_SPRINGEN: d62Springen(); return 1;
    case DB1362_SUCHEN: {
        const std::string such = BmdFeldText(DB1362_SUCHTEXT, 20);
        // The selection changes only when a match is found; d62Zeigen then shows it.
        if (wiListeSuchen(BMD_LISTE, such.c_str(), 1, 0, BMDSICHTBAR) >= 0) d62Zeigen();
        return 1;
    }
    // Refresh request: the list is rebuilt only when the change counter or the drawing name differ
    // from the stamps of the last fill.
    case 2999:
        if (AppAenderZaehler() != a.zaehler || a.zeichnung != AppZeiName()) d62Fuellen();
        return 1;
    case BMD_LISTE:
        // Notifications raised by a fill itself are ignored.
        if (!DbFuellt() && (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK)) d62Zeigen();
        return 1;
    case DB1362_AUCH_GESETZTE:
        if (!DbFuellt()) d62Fuellen();
        return 1;
    // A drag from the list carries the component of an unplaced selection; an empty name means
    // nothing to drag.
    case BMD_LISTE_ZIEHEN: BliZiehen(static_cast<int>(lp), BMD_LISTE, d62ZiehName().c_str(), DB1362_SETZEN); return 1;
    case BMD_VORSCHAU: return BmdVorschauZiehBefehl(lp, d62ZiehName().c_str());
    case BMD_TEXTE:
    case BMD_ANSCHLUESSE:
    case BMD_VORSCHAU_GROSS: return BmdVorschauBefehl(LOWORD(wp), lp);
    default: return 0;
    }
}

// art 0 opens the dispo list, 1 the principle list.
void d62Oeffnen(int art)
{
    BmdOeffnen(d62[art].fenster, d62[art].vorlage, d62Init, d62Exit, d62Befehl);
}

}  // namespace

void DB1355Oeffnen() { d62Oeffnen(0); }
void DB1362Oeffnen() { d62Oeffnen(1); }
