// The sub-component list DB1359: the items that have a sub component of a
// given component name (all items when none is given), filtered by class
// and a search text; the selected item's components below. OK prepares the
// insertion of an unplaced sub component (UbzPlatzieren), which both lists
// and the preview also drag onto the drawing, the drop placing it as OK
// does; the contact
// mirror buttons generate an item's mirror or open its terminal texts.
// The sort mode of the item list is the editor setting the equipment list
// page sorts by: a switch in either window is written there and the other
// follows at its next refresh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "equipment/app.h"
#include "editor/befausf.h"
#include "config/apstil.h"
#include "controls/elzeile.h"
#include "editdlg/pruefnaht.h"
#include "editdlg/vorschau.h"
#include "editdlg/bmdlg.h"
#include "editdlg/bmlisdlg.h"
#include "editdlg/bauliste.h"
#include "editdlg/bmlisten.h"
#include "editdlg/bmtexte.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/zuordnung.h"
#include "editor/edtseite.h"
#include "editor/ziehknopf.h"
#include "editor/kspiegel.h"
#include "equipment/apphaken.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/hauspindex.h"
#include "equipment/nhuliste.h"
#include "model/einstell.h"
#include "model/textvar.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/seitendienst.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// Fills two linked lists. d59Fuellen builds the item list from a sorted index, filtered by class
// radio and search text; d59Teile then lists the selected item's components, and d59Nehmen takes
// the selected one. Only an unplaced component becomes the placement code in d59.code, which
// enables OK, supplies drag names and lets d59Setzen call UbzPlatzieren. The d59 record outlives
// the window, so the component name and search text return on reopening. The change counter and
// drawing name recorded at each fill let command 2999 skip refills when nothing moved.
struct D59Zustand {
    HWND fenster = 0;
    std::string gezeigt;   // component name of DB1359Zeigen
    std::string suche;     // the last search text (DB1359_UNTER_SUCHTEXT)
    // AppAenderZaehler at the last fill, compared by command 2999.
    int zaehler = -1;
    // Drawing name at the last fill; a change of drawing also triggers a refill.
    std::string zeichnung;
    uint32_t geraet = 0;  // item of list BMD_UNTERBAUTEILE
    // Placement code of the taken component. "_" or empty means nothing to place, which greys OK
    // and empties drag names.
    char code[BTLCDSUP + 1] = "_";
};
D59Zustand d59;

uint32_t d59Geraet(int zeile)
{
    // Field 0 of each row holds the item id in decimal, written by d59Fuellen; no selection or no
    // field gives 0.
    const std::string f = BmdListeFeld(BMD_LISTE, zeile, 0);
    return f.empty() ? 0 : static_cast<uint32_t>(std::strtoul(f.c_str(), nullptr, 10));
}

void d59Knoepfe()
{
    // OK needs a placement code; Jump needs a selected component row.
    const bool frei = std::strcmp(d59.code, "_") != 0 && d59.code[0];
    BmdKnopf(DB1359_SETZEN, frei, "BUTTOK", "OKGRAU");
    BmdKnopf(DB1359_SPRINGEN, wiListeWahl(BMD_UNTERBAUTEILE) >= 0, "BUTTJUMP", "JUMPGRAU");
}

// Reads row `n` of BMD_UNTERBAUTEILE back from its text.
bool d59Zeile(int n, int* platziert, uint32_t* id, char* code, int* nr, char* name)
{
    char z[200] = "";
    // A negative row (no selection) is refused, and so is a text that would not fit the 200-byte
    // buffer with its terminator.
    if (n < 0 || SendMessage(wiItem(BMD_UNTERBAUTEILE), LB_GETTEXTLEN, static_cast<WPARAM>(n), 0) >=
                     static_cast<LRESULT>(sizeof z))
        return false;
    wiListeText(BMD_UNTERBAUTEILE, n, z);
    // The painter stops at the 0x03 behind the visible part; the reader
    // takes the row without it.
    if (char* m = std::strchr(z, '\x03')) std::memmove(m, m + 1, std::strlen(m));
    // Db1359ZeileLesen returns 0 when the row parses.
    return Db1359ZeileLesen(z, platziert, id, code, BTLCDSUP + 1, nr, name, BTLTEXTSUP + 1) == 0;
}

void d59Nehmen()
{
    int platziert = 0, nr = 0;
    uint32_t id = 0;
    char code[BTLCDSUP + 1] = "", name[BTLTEXTSUP + 1] = "";
    // Cleared first, so a failed read leaves OK disabled.
    strkopie(d59.code, "_", 2);
    {
        DbFuellen f;
        wiTextSetzen(BMD_BAUTEIL, "");
        wiTextSetzen(BMD_TYP, "");
        if (d59Zeile(wiListeWahl(BMD_UNTERBAUTEILE), &platziert, &id, code, &nr, name)) {
            // Only an unplaced component can be placed; a placed one still shows its name and
            // type.
            if (!platziert) strkopie(d59.code, sizeof d59.code, code, BTLCDSUP);
            wiTextSetzen(BMD_BAUTEIL, name);
            appbteil e{};
            if (BtlSuchen(id, code, nr, &e) == 1) wiTextSetzen(BMD_TYP, e.tt);
        }
    }
    BmdVorschauFeld();
    d59Knoepfe();
}

void d59Teile()
{
    const uint32_t id = d59Geraet(wiListeWahl(BMD_LISTE));
    // The component selection survives only while the same item stays selected.
    const int vorher = id == d59.geraet ? wiListeWahl(BMD_UNTERBAUTEILE) : -1;
    d59.geraet = id;
    const std::vector<appbteil> apl = id ? BmdTeile(id) : std::vector<appbteil>{};
    // Rows whose bl starts with the first 10 characters of the name field are preferred.
    const std::string name = BmdFeldText(DB1359_NAME, 20).substr(0, 10);
    {
        DbFuellen f;
        wiListeLeeren(BMD_UNTERBAUTEILE);
        int wahl = -1;
        const BmdTeilBreiten breiten = BmdTeilBreitenVon(apl);
        for (size_t i = 0; i < apl.size(); ++i) {
            const appbteil& b = apl[i];
            char s[200];
            const std::string t = BmdTeilText(b, breiten);
            Db1359Zeile(s, sizeof s, t.c_str(), &b);
            std::string zeile = s;
            // The marker after the visible part is removed again by d59Zeile before the row is
            // parsed.
            zeile.insert(static_cast<size_t>(DB1359SICHTBAR), 1, '\x03');
            wiListeAnhaengen(BMD_UNTERBAUTEILE, zeile.c_str());
            if (wahl < 0 && !b.platziert && strnvgl(b.bl, name.c_str(), static_cast<int>(name.size())) == 0)
                wahl = static_cast<int>(i);
        }
        if (!apl.empty())
            wiListeWahlSetzen(BMD_UNTERBAUTEILE,
                              vorher >= 0 && vorher < static_cast<int>(apl.size()) ? vorher : std::max(wahl, 0));
    }
    d59Nehmen();
}

void d59Fuellen()
{
    d59.zaehler = AppAenderZaehler();
    d59.zeichnung = AppZeiName();
    // Remembered so the same item is reselected after the refill.
    const uint32_t vorher = d59Geraet(wiListeWahl(BMD_LISTE));
    struct Lauf {
        int klasse;
        std::string such;
        uint32_t vorher;
        int wahl = -1, n = 0;
    } l{wiRadio(DB1359_ART_ALLE, 8), BmdFeldText(DB1359_UNTER_SUCHTEXT, 20), vorher};
    d59.suche = l.such;
    {
        DbFuellen f;
        wiListeLeeren(BMD_LISTE);
        HbkIndexAufbauen();
        HbkListeSortieren(wiRadio(DB1359_SORT_KENNUNG, 3));
        const std::string name = BmdFeldText(DB1359_NAME, 20);
        // Without a name every item enters the index. With a name, only items having a sub
        // component of that name enter, including placed ones when DB1359_AUCH_GESETZTE is ticked.
        if (name.empty()) {
            GesDurchlaufen([](const appgeraet* g, void*) { HbkListeDazu(g); }, nullptr);
        } else {
            BtlUnterNachName(
                name.c_str(), wiKnopf(DB1359_AUCH_GESETZTE),
                [](uint32_t id, void*) {
                    appgeraet g{};
                    if (GesHolen(id, &g) == 0) HbkListeDazu(&g);
                },
                nullptr);
        }
        HbkListeDurchlaufen(
            [](const hbkzeile* z, void* u) {
                auto* l = static_cast<Lauf*>(u);
                if (!BmdKlasse(z->geraet, l->klasse)) return 1;
                std::string zeile;
                HulZeileFormatierenMit(&z->geraet, z->kenn, &z->haupt, zeile, 1, ElzPfadModus(), nullptr);
                // Only the first BMDSICHTBAR characters are shown and searched directly.
                std::string sichtbar = zeile.substr(0, std::min<size_t>(zeile.size(), BMDSICHTBAR));
                if (!l->such.empty()) {
                    HulZeileLaden(zeile.c_str());
                    // The search also tries the loaded full row through HulZeileSuchen; a row
                    // matching neither way is skipped.
                    if (strposi(sichtbar.c_str(), l->such.c_str()) < 0 && !HulZeileSuchen(l->such.c_str(), 1)) return 1;
                }
                // The item id rides along as a hidden field for d59Geraet.
                wiListeAnhaengen(BMD_LISTE, BmdZeile(sichtbar, {std::to_string(z->geraet.id)}).c_str());
                if (z->geraet.id == l->vorher) l->wahl = l->n;
                ++l->n;
                return 1;  // 0 would end the walk at the first row
            },
            &l);
        HbkIndexFrei();
        // Reselects the remembered item, or the first row when it is gone.
        if (l.n > 0) wiListeWahlSetzen(BMD_LISTE, std::max(l.wahl, 0));
    }
    d59Teile();
}

// The stored setting is clamped to the three sort buttons.
int d59Sortierung() { return std::clamp(EdEinst()->bmsort, 0, 2); }

// A switch of radio group DB1359_SORT_KENNUNG: the shared setting takes it, the page
// follows at the refresh asked for here.
void d59SortierungGewechselt()
{
    // A click on the mode already chosen changes nothing.
    if (wiRadio(DB1359_SORT_KENNUNG, 3) == d59Sortierung()) return;
    EdEinst()->bmsort = wiRadio(DB1359_SORT_KENNUNG, 3);
    wiSeiteVerteilen(2999, 0);
    d59Fuellen();
}

void d59Setzen()
{
    // Nothing happens without a placement code or an item.
    if (std::strcmp(d59.code, "_") == 0 || !d59.geraet) return;
    const std::string name = BmdFeldText(BMD_BAUTEIL, 20);
    // The name comes from the component field and the angle from DB1359_WINKEL.
    UbzPlatzieren(d59.geraet, name.c_str(), d59.code, wiWinkelHolen(DB1359_WINKEL));
    EdtFokus();
}

// What a drag carries: the taken component, none while OK has nothing to
// place.
std::string d59ZiehName()
{
    if (std::strcmp(d59.code, "_") == 0 || !d59.geraet) return {};
    return BmdFeldText(BMD_BAUTEIL, 20);
}

void d59Springen()
{
    int platziert = 0, nr = 0;
    uint32_t id = 0;
    char code[BTLCDSUP + 1] = "", name[BTLTEXTSUP + 1] = "";
    // Only placed components can be jumped to, and only when they lie on the current drawing.
    if (!d59Zeile(wiListeWahl(BMD_UNTERBAUTEILE), &platziert, &id, code, &nr, name) || !platziert) return;
    appbteil e{};
    if (BtlSuchen(id, code, nr, &e) == 1 && strvgl(e.ze, AppZeiName()) == 0) StartpunktSetzen(e.x, e.y);
}

// Contact mirror (DB1359_KS_VERTIKAL vertical, DB1359_KS_HORIZONTAL horizontal) or the terminal texts.
void d59Spiegel(int befehl)
{
    appgeraet g{};
    if (!d59.geraet || GesHolen(d59.geraet, &g) != 0) return;
    // Items with n1 of 2 or 4 get the terminal text window, with vertical choosing its second
    // mode. The rest get a mirror, with horizontal passing 1.
    if (g.n1 == 2 || g.n1 == 4)
        DB1358Oeffnen(d59.geraet, befehl == DB1359_KS_VERTIKAL ? 1 : 0);
    else
        KspiegelErzeugen(d59.geraet, befehl == DB1359_KS_HORIZONTAL ? 1 : 0);
}

int d59Init(int, const char* const*)
{
    BmdGrenzen();
    wiGrenzenSetzen({{DB1359_NAME, 20}, {DB1359_UNTER_SUCHTEXT, 20}, {DB1359_SUCHTEXT, 20}});
    DbDlgAnfang(DBBETRMITTEL);
    d59.fenster = wiDlgFenster();
    // Forgets the last item, so no old component row is kept.
    d59.geraet = 0;
    {
        DbFuellen f;
        wiKnopfSetzen(BMD_TEXTE, 1);
        wiKnopfSetzen(BMD_ANSCHLUESSE, 1);
        wiTextSetzen(DB1359_WINKEL, "0");
        wiRadioSetzen(DB1359_ART_ALLE, 0, 8);
        wiRadioSetzen(DB1359_SORT_KENNUNG, d59Sortierung(), 3);
        // Name and search text are restored from the last session.
        wiTextSetzen(DB1359_NAME, d59.gezeigt.c_str());
        wiTextSetzen(DB1359_UNTER_SUCHTEXT, d59.suche.c_str());
    }
    // Each list becomes a drag source that reports through its own command id.
    BliZiehQuelle(BMD_LISTE, BMD_LISTE_ZIEHEN);
    BliZiehQuelle(BMD_UNTERBAUTEILE, DB1359_UNTER_ZIEHEN);
    d59Fuellen();
    return 0;
}

int d59Exit()
{
    d59.fenster = 0;
    ZiehKnopfAbmelden(BMD_LISTE);
    ZiehKnopfAbmelden(BMD_UNTERBAUTEILE);
    BmdVorschauEnde();
    DbDlgEnde(DBBETRMITTEL);
    return 0;
}

int d59Befehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // Owner-drawn rows of both lists are handled before non-command messages are dropped.
    if (int r = BmdOwnerDraw(nachricht, wp, lp, {BMD_LISTE, BMD_UNTERBAUTEILE})) return r;
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    case 1:
        if (DbEnter()) return 1;
        // Enter in one of the text fields refills the lists; elsewhere it places the taken
        // component.
        if (wiFokusId() == DB1359_SUCHTEXT || wiFokusId() == DB1359_UNTER_SUCHTEXT || wiFokusId() == DB1359_NAME)
            d59Fuellen();
        else
            d59Setzen();
        return 1;
    case DB1359_SETZEN: d59Setzen(); return 1;
    case 2:  // Esc closes, as "Schliessen" does
    case DB1359_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case DB1359_SPRINGEN: d59Springen(); return 1;
    case DB1359_SUCHEN: {
        const std::string such = BmdFeldText(DB1359_SUCHTEXT, 20);
        // Components reload only when the search found a row.
        if (wiListeSuchen(BMD_LISTE, such.c_str(), 1, 0, BMDSICHTBAR) >= 0) d59Teile();
        return 1;
    }
    case DB1359_KS_VERTIKAL:
    case DB1359_KS_HORIZONTAL: d59Spiegel(id); return 1;
    case DB1359_ZEIGEN: {
        DbFuellen f;
        wiTextSetzen(DB1359_NAME, d59.gezeigt.c_str());
        // Resetting the class filter to all keeps it from hiding items that have the shown
        // component.
        wiRadioSetzen(DB1359_ART_ALLE, 0, 8);
    }
        d59Fuellen();
        return 1;
    case 2999:
        // First adopts a sort switched in the other window; otherwise refills only when the data
        // or the drawing changed.
        if (wiRadio(DB1359_SORT_KENNUNG, 3) != d59Sortierung()) {
            {
                DbFuellen f;
                wiRadioSetzen(DB1359_SORT_KENNUNG, d59Sortierung(), 3);
            }
            d59Fuellen();
        } else if (AppAenderZaehler() != d59.zaehler || d59.zeichnung != AppZeiName()) {
            d59Fuellen();
        }
        return 1;
    case BMD_LISTE:
        if (!DbFuellt() && (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK)) d59Teile();
        return 1;
    case BMD_UNTERBAUTEILE:
        if (!DbFuellt() && (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK)) d59Nehmen();
        // A double click takes the component and places it at once.
        if (!DbFuellt() && HIWORD(wp) == LBN_DBLCLK) d59Setzen();
        return 1;
    case DB1359_SORT_KENNUNG:
    case DB1359_SORT_TEXT:
    case DB1359_SORT_POSITION:
        if (!DbFuellt()) d59SortierungGewechselt();
        return 1;
    case DB1359_AUCH_GESETZTE:
    case DB1359_ART_ALLE:
    case DB1359_ART_EINFACH:
    case DB1359_ART_MIT_UNTER:
    case DB1359_ART_1:
    case DB1359_ART_2:
    case DB1359_ART_3:
    case DB1359_ART_4:
    case DB1359_ART_5:
        if (!DbFuellt()) d59Fuellen();
        return 1;
    case BMD_LISTE_ZIEHEN:
    // id - 1 is passed as the source list, which requires each drag command id to follow its
    // list's id directly; the drop acts as DB1359_SETZEN.
    case DB1359_UNTER_ZIEHEN: BliZiehen(static_cast<int>(lp), id - 1, d59ZiehName().c_str(), DB1359_SETZEN); return 1;
    case BMD_VORSCHAU: return BmdVorschauZiehBefehl(lp, d59ZiehName().c_str());
    case BMD_TEXTE:
    case BMD_ANSCHLUESSE:
    case BMD_VORSCHAU_GROSS: return BmdVorschauBefehl(id, lp);
    default: return 0;
    }
}

}  // namespace

void DB1359Oeffnen()
{
    BmdOeffnen(d59.fenster, "DB1359", d59Init, d59Exit, d59Befehl);
}

void DB1359SortierungFolgen()
{
    // An open window adopts the shared sort at this refresh.
    if (d59.fenster) PostMessage(d59.fenster, WM_COMMAND, 2999, 0);
}

void DB1359Zeigen(const char* name)
{
    // A null name counts as empty, which lists all items.
    d59.gezeigt = name ? name : "";
    if (d59.fenster)
        PostMessage(d59.fenster, WM_COMMAND, DB1359_ZEIGEN, 0);
    else
        DB1359Oeffnen();
}
