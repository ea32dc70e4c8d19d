// Main component assignment: placed symbols wait here for an equipment
// definition; a symbol whose component one definition uses is assigned at
// once unless the user asks always; the pending insertion of the
// main-component list is placed without asking.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/haken.h"
#include "config/reaktion.h"
#include "editdlg/pruefnaht.h"
#include "editdlg/vorschau.h"
#include "editdlg/bmdlg.h"
#include "editdlg/db1232.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/wahl.h"
#include "editdlg/zuordint.h"
#include "editdlg/zuordnung.h"
#include "editor/texte.h"
#include "editor/edtseite.h"
#include "editor/befausf.h"
#include "editor/edmeld.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "equipment/apphaken.h"
#include "equipment/bm.h"
#include "equipment/btl.h"
#include "equipment/definier.h"
#include "equipment/ges.h"
#include "equipment/ngestext.h"
#include "editdlg/bautwork.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "model/beffifo.h"
#include "model/undo.h"
#include "model/textvar.h"
#include "support/texte.h"
#include "model/bauteil.h"
#include "project/rschreib.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "config/apstil.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// One queue row. A row with art 0 is a placed symbol and keeps copies of its command and
// placement. A row with art 1 carries only the id of an existing item whose definition is to be
// changed. def stays -1 until hbzDefinitionZeigen picks a list row.
struct apparat {
    int32_t art;   // 0 placed symbol, 1 item to redefine
    BEF bef;
    STT stt;
    int32_t id;
    int32_t def;
    // Compared with ZuoPlatzierungGilt after undo, with ZuoMitPlatzierung when the row is applied,
    // and by HbzWartetAus. Only art 0 rows set it.
    uint32_t generation;  // of the command that placed the symbol
};

// q holds the waiting rows plus the loaded row (aktuell, geladen). The vor* fields hold one
// pending insertion that HbzNeuesSymbol consumes. fenster is the open dialog's window, or 0 while
// it is closed.
struct HbzZustand {
    ZuoSchlange<apparat> q;
    // -1 means nothing is pending. HbzPlatzieren sets it. It is cleared by the next placed symbol,
    // whether or not the name matches, and by HbzAbgelehnt and HbzZuruecksetzen.
    int vorDef = -1;                  // pending insertion
    char vorName[ZUONAMSUP + 1] = "";
    AppDefTexte vorTexte{};
    HWND fenster = 0;
};
HbzZustand hbz;

// The cleanup callback registered in HbzAnlegen ignores its arguments and frees the queue.
void HbzAufwischen(int32_t, const char*) { hbz.q.frei(); }

void HbzAnlegen()
{
    // A non-null zeilen means the queue exists, so repeated calls allocate nothing. Several
    // functions below return early on a null zeilen for the same reason.
    if (hbz.q.zeilen) return;
    hbz.q.modul = "db1350";
    hbz.q.anlegen("(liste=fmalloc(APPSUP,sizeof(struct apparat))) != NULL");
    AufwischenAnmelden(HbzAufwischen, 0, "Hauptbauteil zuweisen");
}

// Formats text number n with a as its single argument; snprintf cuts the result to 199 characters.
void HbzMeldung(int n, const char* a = "")
{
    char t[200];
    std::snprintf(t, sizeof t, TextNr3000(n), a);
    StatusMeldung(t);
}

// Creates item of definition `def` at the symbol with the texts; 0, or -1
// when the item list is full (nothing is attached then).
int HbzErzeugen(int def, const BEF* b, const STT* s, const AppDefTexte& t, bool spalte)
{
    // An id of 0 means the item list is full. The function then returns before any text or symbol
    // is attached.
    const uint32_t id = GesAnlegen(def, t.lt);
    if (id == 0) {
        HbzMeldung(44);
        return -1;
    }
    // Main texts 0 to 4 come from the caller. Texts 5 and above come from the definition, and
    // empty ones are skipped.
    for (int i = 0; i < 5; ++i) GtxHauptTextNeu(id, i, t.haupt[i]);
    DEFTEXTE texte;
    DefTexteHolen(def, texte);
    for (int i = 5; i < DEFTEXTEANZ; ++i)
        if (!strleer(texte[i])) GtxHauptTextNeu(id, i, texte[i]);
    BtlHauptAnlegen(id, def, AppZeiName(), s->x, s->y, t.dispo, t.prinzip);
    AppListenSortieren();
    AppGeaendert(id, 2);
    // The other main components of this column redraw their reference texts.
    const auto AppQuerverweiseAktualisieren = AppSpalteAktualisieren;
    if (spalte) AppQuerverweiseAktualisieren(id, s->x, s->y);
    TexteEinfuegen(b, s, id, "H", 0);
    return 0;
}

// The definition's own texts for an assignment without the dialog.
AppDefTexte HbzDefTexte(int def)
{
    // Texts 1 to 5 are the definition's fields. The dispo, principle and lt lines are looked up
    // only when the matching BMVorgaben switch is on; otherwise they stay empty from value
    // initialisation.
    AppDefTexte t{};
    char bauteil[DEFNAMESUP + 1], typ[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1], kurz[DEFNAMESUP + 1];
    DefFelderHolen(def, bauteil, typ, k1, k2, kurz, t.haupt[0], t.haupt[1], t.haupt[2], t.haupt[3], t.haupt[4]);
    const bmvorgaben& v = BMVorgaben();
    if (v.bmduse) DefZeileSuchen(def, "D", t.dispo, sizeof t.dispo);
    if (v.bmpuse) DefZeileSuchen(def, "P", t.prinzip, sizeof t.prinzip);
    if (v.bmluse) DefZeileSuchen(def, "L", t.lt, sizeof t.lt);
    return t;
}

// Asks for the dialog: new rows for an open one, else the editor opens it.
void HbzZeigen()
{
    // Posted rather than sent, so the dialog adds the rows from its own message loop after the
    // caller returns.
    if (hbz.fenster)
        PostMessage(hbz.fenster, WM_COMMAND, BMD_NEUE_ZEILEN, 0);
    else
        EdtBefehlPosten(1350);
}

// Set by HbzNaechste when a row is loaded. WM_ACTIVATE in hbzBefehl clears it after moving the
// start point for a symbol row.
int hbzSprung = 0;  // jump to the symbol when the dialog is activated

// The next row becomes current; the editor's start point goes to it when
// this dialog is activated (or by "jump"), not at once: commands the user
// typed meanwhile go on from where the user left the cursor.
void HbzNaechste()
{
    // Clearing the loaded row is a change too: the undo snapshot after an
    // applied row must not hold it.
    AppGeaendert(0, 1);
    // naechste loads the next waiting row into aktuell and returns nonzero when one was there. def
    // is reset so the new row has no chosen definition yet.
    if (hbz.q.naechste()) {
        hbz.q.aktuell.def = -1;
        hbzSprung = 1;
    }
}

}  // namespace

// The switch is the editor's (command BMZ toggles it from this dialog and
// from the options).
int HbzImmerFragen() { return BefFlags()->bmz; }

// Any nonzero value is stored as 1.
void HbzImmerFragenSetzen(int an) { BefFlags()->bmz = an ? 1 : 0; }

// Decision order: first a pending insertion with the same name is created with the stored texts.
// Next, unless always-ask is on, a name with exactly one definition is assigned at once. Otherwise
// the symbol is queued for the dialog.
void HbzNeuesSymbol(const BEF* b, const STT* s)
{
    if (!AppAktiv()) return;
    HbzAnlegen();
    // The pending insertion applies only to the very next placed symbol; a different name discards
    // it below.
    if (hbz.vorDef >= 0 && std::strcmp(b->text, hbz.vorName) == 0) {
        const int def = hbz.vorDef;
        hbz.vorDef = -1;
        HbzErzeugen(def, b, s, hbz.vorTexte, false);
        return;
    }
    hbz.vorDef = -1;
    if (!HbzImmerFragen()) {
        struct Zaehler {
            int n = 0, def = -1;
        } z;
        // The callback counts definitions under the symbol name and keeps the last one seen. With
        // z.n == 1 that last one is the only one.
        DefAlleUnterDurchlaufen(
            b->text,
            [](int n, void* u) {
                auto* zz = static_cast<Zaehler*>(u);
                ++zz->n;
                zz->def = n;
            },
            &z, 1);
        // Zero or two or more definitions fall through to the queue. For example, two definitions
        // give z.n == 2 and the user is asked.
        if (z.n == 1) {
            // The item, its texts and the placement are one undo step.
            BefGruppeHalten();
            HbzErzeugen(z.def, b, s, HbzDefTexte(z.def), false);
            BefEinreihenCode(1);
            return;
        }
    }
    // With always-ask on, the queue is reached directly.
    if (hbz.q.voll()) {
        // No silent loss: the symbol is kept as not assigned.
        InfoZuordnen(b, s);
        HbzMeldung(45, b->text);
        return;
    }
    apparat a{};
    a.art = 0;
    a.bef = *b;
    a.stt = *s;
    a.def = -1;
    // Records which command placed the symbol, so undo and HbzAnwenden can relate the answer to
    // that placement.
    a.generation = static_cast<uint32_t>(BefGeneration());
    hbz.q.anhaengen(a);
    // Queue contents are part of the undo snapshot, so the change is reported.
    AppGeaendert(0, 1);
    // A row that is already loaded stays current; the new one waits behind it.
    if (!hbz.q.geladen) HbzNaechste();
    HbzZeigen();
}

// Queues an existing item for a new definition. Unlike a symbol, it is dropped without a message
// when the queue is full.
void HbzNeuDefinieren(uint32_t id)
{
    if (!AppAktiv()) return;
    HbzAnlegen();
    if (hbz.q.voll()) return;
    apparat a{};
    a.art = 1;
    a.id = static_cast<int32_t>(id);
    a.def = -1;
    hbz.q.anhaengen(a);
    if (!hbz.q.geladen) HbzNaechste();
    HbzZeigen();
}

// Checks that the definition's component exists in the current set. If not, it shows message 43
// with the name and returns -1. Otherwise it remembers the insertion and queues command 80, or 81
// with the angle. When that command places the symbol, HbzNeuesSymbol matches the name. A null t
// stores empty texts.
int HbzPlatzieren(int def, int winkel, const AppDefTexte* t)
{
    // bauteil starts empty, so an empty component name is rejected by the test below.
    char bauteil[DEFNAMESUP + 1] = "", typ[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1], kurz[DEFNAMESUP + 1];
    DefFelderHolen(def, bauteil, typ, k1, k2, kurz);
    if (!bauteil[0] || !BautBauteilDa(BefAktZustand()->bd, bauteil)) {
        char t2[200];
        std::snprintf(t2, sizeof t2, TextNr1000(43), bauteil);
        StatusMeldung(t2);
        return -1;
    }
    hbz.vorDef = def;
    strkopie(hbz.vorName, bauteil, ZUONAMSUP);
    hbz.vorTexte = t ? *t : AppDefTexte{};
    if (winkel == 0)
        BefEinreihenText(80, bauteil);
    else
        BefEinreihenIntText(81, winkel, bauteil);
    return 0;
}

// Returns 1 only while an insertion is pending under exactly this name.
int HbzNameVorgemerkt(const char* name) { return hbz.vorDef >= 0 && std::strcmp(name, hbz.vorName) == 0 ? 1 : 0; }

void HbzAbgelehnt(const char* name)
{
    // Called when the named placement is refused, so the stored insertion cannot attach to a later
    // symbol.
    if (HbzNameVorgemerkt(name)) hbz.vorDef = -1;
}

int HbzWartet()
{
    // Returns 0 when nothing waits and no row is loaded. Otherwise it brings the dialog up, or has
    // the editor open it, and returns 1.
    if (hbz.q.anzahl == 0 && !hbz.q.geladen) return 0;
    if (hbz.fenster)
        SetForegroundWindow(hbz.fenster);
    else
        EdtBefehlPosten(1350);
    return 1;
}

// Returns 1 when a waiting row or the loaded row stands for this symbol. Item rows (art 1) are
// skipped for the loaded row, since they have no symbol.
int HbzBeiSymbol(const char* name, double x, double y)
{
    if (!hbz.q.zeilen) return 0;
    for (int i = 0; i < hbz.q.anzahl; ++i)
        if (hbz.q.bei(hbz.q.zeilen[i], name, x, y)) return 1;
    return hbz.q.geladen && hbz.q.aktuell.art == 0 && hbz.q.bei(hbz.q.aktuell, name, x, y) ? 1 : 0;
}

void HbzSymbolGeloescht(const char* name, double x, double y)
{
    if (!hbz.q.zeilen) return;
    // On a nonzero result the loaded row is discarded and the next one is loaded. An open dialog
    // is then refilled.
    if (hbz.q.entfernen(name, x, y)) {
        hbz.q.geladen = 0;
        HbzNaechste();
        if (hbz.fenster) PostMessage(hbz.fenster, WM_COMMAND, BMD_NEU_ZEIGEN, 0);
    }
    // Reported even when nothing matched, as for moving and renaming below.
    AppGeaendert(0, 1);
}

void HbzSymbolVerschoben(const char* name, double x, double y, double nx, double ny)
{
    if (!hbz.q.zeilen) return;
    // Positions are only updated; the dialog is not refilled.
    hbz.q.verschieben(name, x, y, nx, ny);
    AppGeaendert(0, 1);
}

void HbzSymbolUmbenannt(const char* name, const char* neu, double x, double y)
{
    if (!hbz.q.zeilen) return;
    // The dialog is refilled only when umbenennen reports a change.
    if (hbz.q.umbenennen(name, neu, x, y) && hbz.fenster) PostMessage(hbz.fenster, WM_COMMAND, BMD_NEU_ZEIGEN, 0);
    AppGeaendert(0, 1);
}

long HbzPacken(void* puffer) { return hbz.q.packen(puffer); }

// Restores the queue from an undo snapshot, then reacts to how the loaded row changed. If a row
// was loaded before and none is now, command 2 closes the dialog. If none was loaded and one is
// now, HbzWartet shows it. An open dialog is refilled in every case.
void HbzEntpacken(const void* puffer)
{
    HbzAnlegen();
    const int vorher = hbz.q.geladen;
    hbz.q.entpacken(puffer);
    // A row whose placement undo has taken back (with an answer given after
    // it) waits no more.
    hbz.q.behalten([](const apparat& a) { return a.art != 0 || ZuoPlatzierungGilt(a.generation); });
    if (vorher && !hbz.q.geladen && hbz.fenster) PostMessage(hbz.fenster, WM_COMMAND, 2, 0);
    if (!vorher && hbz.q.geladen) HbzWartet();
    if (hbz.fenster) PostMessage(hbz.fenster, WM_COMMAND, BMD_NEU_ZEIGEN, 0);
}

// Returns -1 when no row is loaded or def lies outside 0 to DefAnzahl()-1. Otherwise it returns
// HbzErzeugen's result, or 0 for an item row. For a symbol row, t must be non-null because it is
// dereferenced.
int HbzAnwenden(int def, const AppDefTexte* t)
{
    if (!hbz.q.geladen || def < 0 || def >= DefAnzahl()) return -1;
    // A copy, because HbzNaechste below replaces aktuell.
    const apparat a = hbz.q.aktuell;
    int r = 0;
    BefGruppeHalten();  // until the _BMG below: one undo step
    // Confirmed right after its placement (or after other rows of the
    // dialog only), the item is one step with its symbol: undo takes both.
    const uint32_t jetzt = static_cast<uint32_t>(BefGeneration());
    const bool gleichDanach = a.art == 0 && ZuoMitPlatzierung(a.generation, jetzt);
    if (a.art == 1) {
        // An item row keeps its item and changes only its definition and texts.
        AppDefinitionAendern(static_cast<uint32_t>(a.id), def, t);
        AppListenSortieren();
        AppGeaendert(static_cast<uint32_t>(a.id), 1);
    } else {
        r = HbzErzeugen(def, &a.bef, &a.stt, *t, true);
        // Merged with the placing command only when the item was really created.
        if (r == 0 && gleichDanach) UndoMitVorigem(jetzt, a.generation);
    }
    // Remembers the answer's generation, with the placing generation only when the two steps were
    // merged and 0 otherwise.
    ZuoAntwortMerken(jetzt, gleichDanach && r == 0 ? a.generation : 0);
    BefEinreihenCode(1);
    HbzNaechste();
    return r;
}

bool HbzWartetAus(uint32_t g)
{
    // Generation 0 never matches. Only symbol rows are searched, both waiting and loaded.
    if (g == 0 || !hbz.q.zeilen) return false;
    for (int i = 0; i < hbz.q.anzahl; ++i)
        if (hbz.q.zeilen[i].art == 0 && hbz.q.zeilen[i].generation == g) return true;
    return hbz.q.geladen && hbz.q.aktuell.art == 0 && hbz.q.aktuell.generation == g;
}

void HbzUeberspringen()
{
    if (!hbz.q.zeilen) return;
    // Skipped ends the question for the symbol: it stays on the sheet as
    // not assigned ("Nicht zugewiesen..." lists it), not queued again.
    if (hbz.q.geladen && hbz.q.aktuell.art == 0) {
        // Only a symbol row is marked not assigned. A skipped item row keeps its definition and
        // simply leaves the queue.
        InfoZuordnen(&hbz.q.aktuell.bef, &hbz.q.aktuell.stt);
        AppGeaendert(0, 1);
        // Generation 0 records an answer that merged with no placement.
        ZuoAntwortMerken(static_cast<uint32_t>(BefGeneration()), 0);
    }
    HbzNaechste();
}

int HbzAnzahl() { return hbz.q.anzahl; }
int HbzGeladen() { return hbz.q.geladen; }

// Returns -1 and leaves the outputs untouched when no row is loaded. The name is cut to ZUONAMSUP
// characters, and id is meaningful for item rows.
int HbzAktuell(char* name, size_t kap, double* x, double* y, int* art, uint32_t* id)
{
    if (!hbz.q.geladen) return -1;
    strkopie(name, kap, hbz.q.aktuell.bef.text, ZUONAMSUP);
    *x = hbz.q.aktuell.stt.x;
    *y = hbz.q.aktuell.stt.y;
    *art = hbz.q.aktuell.art;
    *id = static_cast<uint32_t>(hbz.q.aktuell.id);
    return 0;
}

void HbzZuruecksetzen()
{
    // Drops every row and the pending insertion and rereads the always-ask switch. Forgetting the
    // window makes later notices open the dialog again through the editor.
    hbz.q.frei();
    hbz.vorDef = -1;
    BefBmzNeuLesen();
    hbz.fenster = 0;
}

// ---- Dialog DB1350 ------------------------------------------------------------------------------

namespace {

// Whether the dialog closes itself once no row is left; read in hbzInit.
int hbzSchliessen = 1;
// Encodes loaded*2 + OK-able. For example, a loaded row with three definitions gives 3, a loaded
// row without definitions gives 2, and no row gives 0. Buttons are redrawn only when this value
// changes.
int hbzKnopfStand = -1;  // -1 forces the next update
// The checkbox state last shown, compared in command 2999 with the editor switch.
int hbzFragenGezeigt = -1;
// True when the matching BMVorgaben switch is off; the choose buttons then stay disabled even
// while a row is loaded.
bool hbzDispoAus = false, hbzPrinzipAus = false, hbzArtikelAus = false;

void hbzKnoepfe()
{
    const int an = hbz.q.geladen ? 1 : 0;
    const int ok = an && wiListeAnzahl(BMD_LISTE) > 0 ? 1 : 0;
    const int stand = an * 2 + ok;
    if (stand == hbzKnopfStand) return;
    hbzKnopfStand = stand;
    // OK without a definition to apply stays disabled.
    BmdKnopf(DB1350_OK, ok, "BUTTOK", "OKGRAU");
    BmdKnopf(DB1350_UEBERSPRINGEN, an, "BUTTESC", "ESCGRAU");
    BmdKnopf(DB1350_SPRINGEN, an, "BUTTJUMP", "JUMPGRAU");
    wiItemFrei(BMD_ARTIKEL_WAEHLEN, an && !hbzArtikelAus);
    wiItemFrei(BMD_SUCHEN, an);
    wiItemFrei(BMD_DISPO_WAEHLEN, an && !hbzDispoAus);
    wiItemFrei(BMD_PRINZIP_WAEHLEN, an && !hbzPrinzipAus);
    wiItemFrei(DB1350_RECHTSCHREIBUNG, an);
}

// Shows the definition of row `zeile` of BMD_LISTE.
void hbzDefinitionZeigen(int zeile)
{
    // Column 0 holds the definition number written by hbzFuellen. An empty field, or no loaded
    // row, changes nothing.
    const std::string nr = BmdListeFeld(BMD_LISTE, zeile, 0);
    if (nr.empty() || !hbz.q.geladen) return;
    const int def = std::atoi(nr.c_str());
    // This is the def that hbzAnwendenDialog applies.
    hbz.q.aktuell.def = def;
    DbFuellen f;
    BmdDefZeigen(def, hbz.q.aktuell.art == 0);
}

// Fills the dialog for the current row.
void hbzFuellen()
{
    {
        DbFuellen f;
        for (int id : {BMD_BAUTEIL, BMD_TYP, BMD_TEXT_1, BMD_TEXT_2, BMD_TEXT_3, BMD_TEXT_4, BMD_TEXT_5, BMD_DISPO,
                       BMD_PRINZIP, BMD_ARTIKEL})
            wiTextSetzen(id, "");
        wiListeLeeren(BMD_LISTE);
        wiListeLeeren(BMD_UNTERBAUTEILE);
        if (hbz.q.geladen) {
            char name[BAUNAMSUP + 1] = "";
            // For an item row, the name comes from the item's "H" entry and texts 1 to 5 from the
            // item. For a symbol row, the name is the symbol's text.
            if (hbz.q.aktuell.art == 1) {
                appbteil e{};
                const uint32_t id = static_cast<uint32_t>(hbz.q.aktuell.id);
                if (BtlSuchen(id, "H", 0, &e) == 1) strkopie(name, sizeof name, e.bl, BAUNAMSUP);
                for (int i = 0; i < 5; ++i) {
                    char t[DEFTEXTSUP + 1] = "";
                    GtxHauptText(id, i, t, sizeof t);
                    wiTextSetzen(BMD_TEXT_1 + i, t);
                }
            } else {
                strkopie(name, sizeof name, hbz.q.aktuell.bef.text, BAUNAMSUP);
            }
            wiTextSetzen(BMD_BAUTEIL, name);
            BmdVorschau(name);
            // Each definition's type and text 1 whole: the type column as
            // wide as the longest type listed.
            struct Def {
                int n;
                std::string typ, t1;
            };
            std::vector<Def> defs;
            DefAlleUnterDurchlaufen(
                name,
                [](int n, void* u) {
                    char bauteil[DEFNAMESUP + 1], typ[DEFNAMESUP + 1], k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1],
                        kurz[DEFNAMESUP + 1], t1[DEFTEXTSUP + 1] = "";
                    DefFelderHolen(n, bauteil, typ, k1, k2, kurz, t1);
                    static_cast<std::vector<Def>*>(u)->push_back({n, typ, t1});
                },
                &defs, 1);
            size_t breit = 0;
            for (const Def& d : defs) breit = std::max(breit, d.typ.size());
            for (const Def& d : defs) {
                std::string z = d.typ;
                z.resize(breit, ' ');
                // The hidden field carries the definition number, which hbzDefinitionZeigen reads
                // back.
                wiListeAnhaengen(BMD_LISTE, BmdZeile(z + " " + d.t1, {std::to_string(d.n)}).c_str());
            }
            if (wiListeAnzahl(BMD_LISTE) > 0) wiListeWahlSetzen(BMD_LISTE, 0);
        }
    }
    // The first definition is loaded at once, so OK applies it when the user picks nothing else.
    if (hbz.q.geladen && wiListeAnzahl(BMD_LISTE) > 0) hbzDefinitionZeigen(0);
    // The loaded row is counted too: two waiting plus one loaded show 3.
    wiZahlSetzen(DB1350_ANZAHL, hbz.q.anzahl + (hbz.q.geladen ? 1 : 0));
    // List contents changed, so the cached state is invalidated and the buttons are recomputed.
    hbzKnopfStand = -1;
    hbzKnoepfe();
}

// After a row was done or skipped: the next one, or closing when none.
void hbzWeiter()
{
    // Marks a symbol row as not assigned, then loads the next row.
    HbzUeberspringen();
    hbzFuellen();
    if (!hbz.q.geladen && hbzSchliessen) wiDlgSchliessen();
}

void hbzAnwendenDialog()
{
    // Needs a loaded row, a chosen definition and a non-empty list. The field texts are cut to 20
    // characters (40 for the main texts) before the row is applied.
    if (!hbz.q.geladen || hbz.q.aktuell.def < 0 || wiListeAnzahl(BMD_LISTE) == 0) return;
    AppDefTexte t{};
    strkopie(t.lt, sizeof t.lt, BmdFeldText(BMD_ARTIKEL, 20).c_str(), 20);
    strkopie(t.dispo, sizeof t.dispo, BmdFeldText(BMD_DISPO, 20).c_str(), 20);
    strkopie(t.prinzip, sizeof t.prinzip, BmdFeldText(BMD_PRINZIP, 20).c_str(), 20);
    for (int i = 0; i < 5; ++i) strkopie(t.haupt[i], sizeof t.haupt[i], BmdFeldText(BMD_TEXT_1 + i, 40).c_str(), 40);
    HbzAnwenden(hbz.q.aktuell.def, &t);
    hbzFuellen();
    if (!hbz.q.geladen && hbzSchliessen) wiDlgSchliessen();
}

void hbzNachricht(int befehl, const char* text)
{
    // Static so the pointer passed in lp outlives the call. SendMessage handles it before
    // returning.
    static std::string puffer;
    puffer = text ? text : "";
    if (hbz.fenster) SendMessage(hbz.fenster, WM_COMMAND, static_cast<WPARAM>(befehl), reinterpret_cast<LPARAM>(puffer.c_str()));
}
void hbzArtikelGewaehlt(const char* t) { hbzNachricht(BMD_ARTIKEL_GEWAEHLT, t); }
void hbzDispoGewaehlt(const char* t) { hbzNachricht(BMD_DISPO_GEWAEHLT, t); }
void hbzPrinzipGewaehlt(const char* t) { hbzNachricht(BMD_PRINZIP_GEWAEHLT, t); }

// fenster is stored before anything else so that later notices go to this window. The option
// switches disable the unused fields. The five text fields join the spelling check, or its button
// is hidden when the check cannot start. The queue is then loaded and shown.
int hbzInit(int, const char* const*)
{
    BmdGrenzen();
    DbDlgAnfang(DBBETRMITTEL);
    hbz.fenster = wiDlgFenster();
    HbzAnlegen();
    hbzSchliessen = BmdSchliessenLesen();
    const bmvorgaben& v = BMVorgaben();
    hbzDispoAus = !v.bmduse;
    hbzPrinzipAus = !v.bmpuse;
    hbzArtikelAus = !v.bmluse;
    if (hbzDispoAus) wiItemFrei(BMD_DISPO, 0);
    if (hbzPrinzipAus) wiItemFrei(BMD_PRINZIP, 0);
    if (hbzArtikelAus) wiItemFrei(BMD_ARTIKEL, 0);
    {
        DbFuellen f;
        wiKnopfSetzen(BMD_TEXTE, 1);
        wiKnopfSetzen(BMD_ANSCHLUESSE, 1);
        hbzFragenGezeigt = HbzImmerFragen();
        wiKnopfSetzen(DB1350_IMMER_FRAGEN, hbzFragenGezeigt);
    }
    if (RsStarten()) {
        for (int i = 0; i < 5; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "Text %d", i + 1);
            RsFeldAnmelden(BMD_TEXT_1 + i, name, 1);
        }
    } else {
        wiItemZeigen(DB1350_RECHTSCHREIBUNG, 0);
    }
    if (!hbz.q.geladen) HbzNaechste();
    hbzFuellen();
    return 0;
}

int hbzExit()
{
    // When DB1354 is not open, focus returns to the editor. Clearing fenster makes later notices
    // go through EdtBefehlPosten.
    wiDlgPosSichern(DBBETRMITTEL);
    wiTooltipsLoeschen();
    BmdVorschauEnde();
    if (wiDlgSuchen("DB1354") == 0) EdtFokus();
    hbz.fenster = 0;
    return 0;
}

int hbzBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (int r = BmdOwnerDraw(nachricht, wp, lp, {BMD_LISTE, BMD_UNTERBAUTEILE})) return r;
    if (nachricht == WM_ACTIVATE) {
        // The start point moves only when the dialog gains activation, not when it loses it.
        if (LOWORD(wp) != WA_INACTIVE && hbzSprung) {
            if (hbz.q.geladen && hbz.q.aktuell.art == 0) StartpunktSetzen(hbz.q.aktuell.stt.x, hbz.q.aktuell.stt.y);
            hbzSprung = 0;
        }
        return 0;
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    const HWND d = wiDlgFenster();
    switch (id) {
    case 1:
        if (DbEnter()) return 1;
        // Enter in the list selects the row and then posts OK. Enter in the search field posts the
        // search.
        if (wiFokusId() == BMD_LISTE) {
            hbzDefinitionZeigen(wiListeWahl(BMD_LISTE));
            PostMessage(d, WM_COMMAND, DB1350_OK, 0);
        } else if (wiFokusId() == BMD_SUCHTEXT) {
            PostMessage(d, WM_COMMAND, BMD_SUCHEN, 0);
        }
        return 1;
    case 2:
        // Esc closes, as in every dialog; waiting symbols stay queued and
        // come back when it opens again.
        wiDlgSchliessen();
        return 1;
    case BMD_LISTE:
        if (DbFuellt()) return 1;
        if (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK) hbzDefinitionZeigen(wiListeWahl(BMD_LISTE));
        if (HIWORD(wp) == LBN_DBLCLK) hbzAnwendenDialog();
        return 1;
    case DB1350_OK:
        if (!hbz.q.geladen) return 1;
        // When the spelling check is configured, it runs first; its result comes back as
        // BMD_NACH_PRUEFUNG, which applies the row.
        if ((RsBeimVerlassen() && RsUnbekannteDa(0)) || RsSofort())
            RsPruefen(0, BMD_NACH_PRUEFUNG);
        else
            hbzAnwendenDialog();
        return 1;
    case BMD_NACH_PRUEFUNG: hbzAnwendenDialog(); return 1;
    case DB1350_UEBERSPRINGEN:
        if (hbz.q.geladen) hbzWeiter();
        return 1;
    case BMD_ARTIKEL_WAEHLEN: DB1210Oeffnen(hbzArtikelGewaehlt); return 1;
    case DB1350_SPRINGEN:
        if (hbz.q.geladen && hbz.q.aktuell.art == 0) StartpunktSetzen(hbz.q.aktuell.stt.x, hbz.q.aktuell.stt.y);
        return 1;
    case BMD_SUCHEN: {
        const std::string such = BmdFeldText(BMD_SUCHTEXT, 20);
        // A negative result means no row matched, so the shown definition stays unchanged.
        const int n = wiListeSuchen(BMD_LISTE, such.c_str(), 0, 0, 0);
        if (n >= 0) hbzDefinitionZeigen(n);
        return 1;
    }
    case BMD_NEU_ZEIGEN:
        hbzFuellen();
        if (!hbz.q.geladen && hbzSchliessen) wiDlgSchliessen();
        return 1;
    case BMD_DISPO_WAEHLEN: DB1232Oeffnen(0, hbzDispoGewaehlt); return 1;
    case BMD_PRINZIP_WAEHLEN: DB1232Oeffnen(1, hbzPrinzipGewaehlt); return 1;
    case BMD_NEUE_ZEILEN:
        // With no row loaded, the new one is loaded and shown. Otherwise only the count changes,
        // with +1 for the loaded row.
        if (!hbz.q.geladen) {
            HbzNaechste();
            hbzFuellen();
        } else {
            wiZahlSetzen(DB1350_ANZAHL, hbz.q.anzahl + 1);
        }
        return 1;
    case BMD_ARTIKEL_GEWAEHLT:
    case BMD_DISPO_GEWAEHLT:
    case BMD_PRINZIP_GEWAEHLT: {
        const char* t = reinterpret_cast<const char*>(lp);
        const int feld = id == BMD_ARTIKEL_GEWAEHLT ? BMD_ARTIKEL : id == BMD_DISPO_GEWAEHLT ? BMD_DISPO : BMD_PRINZIP;
        std::string w = t ? t : "";
        // The article text is cut to 20 characters; dispo and principle texts to 10.
        w.resize(std::min<size_t>(w.size(), id == BMD_ARTIKEL_GEWAEHLT ? 20 : 10));
        wiTextSetzen(feld, w.c_str());
        return 1;
    }
    case 2999:
        // Command 2999 refreshes the checkbox when the editor switch was changed elsewhere.
        if (HbzImmerFragen() != hbzFragenGezeigt) {
            DbFuellen f;
            hbzFragenGezeigt = HbzImmerFragen();
            wiKnopfSetzen(DB1350_IMMER_FRAGEN, hbzFragenGezeigt);
        }
        return 1;
    case BMD_TEXTE:
    case BMD_ANSCHLUESSE:
    case BMD_VORSCHAU:
    case BMD_VORSCHAU_GROSS: return BmdVorschauBefehl(id, lp);
    case DB1350_IMMER_FRAGEN:
        // The checkbox does not set the switch itself. It queues editor command 134, and clicks
        // raised while the dialog is filling are ignored.
        if (!DbFuellt()) BefEinreihenCode(134);
        return 1;
    default: return 0;
    }
}

}  // namespace

void DB1350Oeffnen()
{
    // Only one dialog exists; a second request brings it to the front.
    if (hbz.fenster) {
        SetForegroundWindow(hbz.fenster);
        return;
    }
    EdtDialogOeffnen("DB1350", hbzInit, hbzExit, hbzBefehl);
}
