// Sub component assignment: placed symbols wait here for an existing item
// and the sub component entry they stand for; main assignments go first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/haken.h"
#include "config/reaktion.h"
#include "editdlg/bmdlg.h"
#include "editdlg/dbdialog.h"
#include "editdlg/bmtexte.h"
#include "editdlg/pruefnaht.h"
#include "editdlg/zuordint.h"
#include "editdlg/zuordnung.h"
#include "editor/texte.h"
#include "editor/edtseite.h"
#include "editor/befausf.h"
#include "editor/edmeld.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "equipment/apphaken.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/hauspindex.h"
#include "equipment/definier.h"
#include "equipment/ngestext.h"
#include "equipment/nhuliste.h"
#include "model/dienste.h"
#include "model/edhaken.h"
#include "model/textvar.h"
#include "editdlg/bautwork.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "model/beffifo.h"
#include "model/undo.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "config/apstil.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// Queues placed symbols that wait for an existing item and the sub component entry they stand for,
// and runs dialog DB1352, which resolves the queued symbols one at a time. The editor hooks set in
// ZuordnungHakenSetzen call UbzNeuesSymbol for each new symbol; unless the symbol matches an
// insertion prepared by UbzPlatzieren, it becomes an apparat row in ubz.q, holding the symbol's
// command, state and placing generation. UbzNaechste loads the next row into q.aktuell. The dialog
// lists items with a sub component of the symbol's name, and UbzAnwenden places the chosen entry
// and may join its undo step to the symbol's own placement. The delete, move, rename, pack and
// unpack hooks keep the queue in step with the drawing and with undo, while HbzWartet makes the
// main assignments go first.
struct apparat {
    BEF bef;
    STT stt;
    // -1 until an item is chosen in the dialog; ubzKomponentenFuellen sets it from the list
    // selection.
    int32_t id;
    // "_" means no entry has been chosen yet; there is room for three characters and the
    // terminator.
    char code[4];
    uint32_t generation;  // of the command that placed the symbol
};

struct UbzZustand {
    // aktuell is the loaded row, geladen says whether one is loaded, and anzahl counts the rows
    // still waiting behind it.
    ZuoSchlange<apparat> q;
    int32_t vorId = -1;               // pending insertion
    // Name and code of the insertion prepared by UbzPlatzieren; the next symbol with this name
    // takes them, and UbzAbgelehnt or any other symbol clears vorId.
    char vorName[ZUONAMSUP + 1] = "";
    char vorCode[BTLCDSUP + 1] = "";
    HWND fenster = 0;
};
UbzZustand ubz;
int ubzSprung = 0;  // jump to the symbol when the dialog is activated

// Registered by UbzAnlegen as a cleanup, it frees the queue.
void UbzAufwischen(int32_t, const char*) { ubz.q.frei(); }

void UbzAnlegen()
{
    // Only the first call creates the queue; until then zeilen is null, and the hooks below check
    // that before touching it.
    if (ubz.q.zeilen) return;
    ubz.q.modul = "db1352";
    ubz.q.anlegen("(liste=fmalloc(APPSUP,sizeof(struct apparat))) != NULL");
    AufwischenAnmelden(UbzAufwischen, 0, "Unterbauteil zuweisen");
}

void UbzNaechste()
{
    // Clearing the loaded row is a change too: the undo snapshot after an
    // applied row must not hold it (redo would bring the row back).
    AppGeaendert(0, 1);
    // Each newly loaded row starts with no item (-1) and no entry ("_").
    if (ubz.q.naechste()) {
        ubz.q.aktuell.id = -1;
        strkopie(ubz.q.aktuell.code, "_", 3);
        ubzSprung = 1;  // the cursor goes to it when the dialog is activated
    }
}

void UbzZeigen()
{
    if (HbzWartet()) return;  // the main dialog comes first
    // A row is loaded only when none is, so a new symbol never replaces the row the user is
    // working on.
    if (!ubz.q.geladen) UbzNaechste();
    // An open dialog is told through BMD_NEUE_ZEILEN; otherwise editor command 1352 is posted.
    if (ubz.fenster)
        PostMessage(ubz.fenster, WM_COMMAND, BMD_NEUE_ZEILEN, 0);
    else
        EdtBefehlPosten(1352);
}

// Places entry `code` of item `id` at the row's symbol.
int UbzSetzen(uint32_t id, const char* code, const BEF* b, const STT* s, bool alteTexte)
{
    // The entry is placed at the symbol's coordinates in the current drawing; if that fails, -1 is
    // returned and nothing else changes.
    const int nr = BtlPlatzieren(id, code, AppZeiName(), s->x, s->y);
    if (nr < 0) return -1;
    AppListenSortieren();
    AppGeaendert(id, 1);
    // UbzAnwenden passes true, so the texts already at the symbol are deleted first; the
    // prepared-insertion path passes false.
    if (alteTexte) TexteLoeschen(b, s, 0);
    TexteEinfuegen(b, s, id, code, nr);
    return 0;
}

}  // namespace

void UbzNeuesSymbol(const BEF* b, const STT* s)
{
    // Symbols placed while AppAktiv() is false are not queued.
    if (!AppAktiv()) return;
    UbzAnlegen();
    // vorId is cleared before placing, so one prepared insertion serves exactly one symbol, and
    // that symbol is never queued.
    if (ubz.vorId >= 0 && std::strcmp(b->text, ubz.vorName) == 0) {
        const uint32_t id = static_cast<uint32_t>(ubz.vorId);
        ubz.vorId = -1;
        UbzSetzen(id, ubz.vorCode, b, s, false);
        return;
    }
    // Any other symbol cancels a prepared insertion.
    ubz.vorId = -1;
    // When the queue is full, the symbol goes to InfoZuordnen, a status message with its name is
    // shown, and nothing is queued.
    if (ubz.q.voll()) {
        InfoZuordnen(b, s);
        char t[200];
        std::snprintf(t, sizeof t, TextNr3000(45), b->text);
        StatusMeldung(t);
        return;
    }
    apparat a{};
    a.bef = *b;
    a.stt = *s;
    a.id = -1;
    strkopie(a.code, "_", 3);
    // This generation later decides whether the answer joins the placement's undo step, and
    // whether an undo has taken the placement back.
    a.generation = static_cast<uint32_t>(BefGeneration());
    ubz.q.anhaengen(a);
    AppGeaendert(0, 1);
    UbzZeigen();
}

int UbzPlatzieren(uint32_t id, const char* name, const char* code, int winkel)
{
    // An empty name, or a component missing from the current state's bd, gives a status message
    // and -1 without preparing anything.
    if (!name[0] || !BautBauteilDa(BefAktZustand()->bd, name)) {
        char t[200];
        std::snprintf(t, sizeof t, TextNr1000(43), name);
        StatusMeldung(t);
        return -1;
    }
    ubz.vorId = static_cast<int32_t>(id);
    strkopie(ubz.vorName, name, ZUONAMSUP);
    strkopie(ubz.vorCode, code, BTLCDSUP);
    // Angle 0 queues command 80 with the name, any other angle command 81 with angle and name; the
    // resulting symbol then matches vorName in UbzNeuesSymbol.
    if (winkel == 0)
        BefEinreihenText(80, name);
    else
        BefEinreihenIntText(81, winkel, name);
    return 0;
}

// Returns 1 only while an insertion is prepared under exactly this name.
int UbzNameVorgemerkt(const char* name) { return ubz.vorId >= 0 && std::strcmp(name, ubz.vorName) == 0 ? 1 : 0; }

void UbzAbgelehnt(const char* name)
{
    if (UbzNameVorgemerkt(name)) ubz.vorId = -1;
}

void ZuoNachholen(bool nurListe)
{
    static bool laeuft = false;  // an assignment made at once may open a dialog again
    if (laeuft) return;
    laeuft = true;
    // The callback reports whether a symbol with this name and position already waits in the main
    // or the sub queue.
    AppNachholen(
        [](const char* name, double x, double y) -> int { return HbzBeiSymbol(name, x, y) || UbzBeiSymbol(name, x, y); },
        nurListe);
    laeuft = false;
}

int UbzWartet()
{
    // Returns 0 when nothing is queued or loaded; otherwise brings the dialog forward (or posts
    // command 1352) and returns 1.
    if (ubz.q.anzahl == 0 && !ubz.q.geladen) return 0;
    if (ubz.fenster)
        SetForegroundWindow(ubz.fenster);
    else
        EdtBefehlPosten(1352);
    return 1;
}

int UbzBeiSymbol(const char* name, double x, double y)
{
    if (!ubz.q.zeilen) return 0;
    for (int i = 0; i < ubz.q.anzahl; ++i)
        if (ubz.q.bei(ubz.q.zeilen[i], name, x, y)) return 1;
    // Both the waiting rows and the loaded row are checked, each by name and position through bei.
    return ubz.q.geladen && ubz.q.bei(ubz.q.aktuell, name, x, y) ? 1 : 0;
}

void UbzSymbolGeloescht(const char* name, double x, double y)
{
    if (!ubz.q.zeilen) return;
    // After any hit the loaded row is given up and the next one loaded, and an open dialog is
    // redrawn.
    if (ubz.q.entfernen(name, x, y)) {
        ubz.q.geladen = 0;  // dropped: nothing registered
        UbzNaechste();
        if (ubz.fenster) PostMessage(ubz.fenster, WM_COMMAND, BMD_NEU_ZEIGEN, 0);
    }
    AppGeaendert(0, 1);
}

void UbzSymbolVerschoben(const char* name, double x, double y, double nx, double ny)
{
    if (!ubz.q.zeilen) return;
    ubz.q.verschieben(name, x, y, nx, ny);
    AppGeaendert(0, 1);
}

void UbzSymbolUmbenannt(const char* name, const char* neu, double x, double y)
{
    if (!ubz.q.zeilen) return;
    // The dialog is redrawn only if a row was actually renamed.
    if (ubz.q.umbenennen(name, neu, x, y) && ubz.fenster) PostMessage(ubz.fenster, WM_COMMAND, BMD_NEU_ZEIGEN, 0);
    AppGeaendert(0, 1);
}

long UbzPacken(void* puffer) { return ubz.q.packen(puffer); }

void UbzEntpacken(const void* puffer)
{
    UbzAnlegen();
    // The loaded state before restoring decides below whether the dialog must close or come
    // forward.
    const int vorher = ubz.q.geladen;
    ubz.q.entpacken(puffer);
    // A row whose placement undo has taken back waits no more.
    ubz.q.behalten([](const apparat& a) { return ZuoPlatzierungGilt(a.generation); });
    // A loaded row that the restore removed closes the open dialog through command 2.
    if (vorher && !ubz.q.geladen && ubz.fenster) PostMessage(ubz.fenster, WM_COMMAND, 2, 0);
    // A row that the restore loaded calls the dialog up.
    if (!vorher && ubz.q.geladen) UbzWartet();
    if (ubz.fenster) PostMessage(ubz.fenster, WM_COMMAND, BMD_NEU_ZEIGEN, 0);
}

int UbzAnwenden(uint32_t id, const char* code)
{
    // A loaded row and a real entry code are required; an empty code or "_" gives -1.
    if (!ubz.q.geladen || !code[0] || std::strcmp(code, "_") == 0) return -1;
    // Only an unplaced entry of the symbol's own component takes it.
    appbteil e;
    // The entry must be free and belong to the symbol's component; otherwise -1 is returned before
    // anything changes.
    if (!BtlFreieSuchen(id, code, -1, ubz.q.aktuell.bef.text, &e)) return -1;
    // A copy is taken because UbzNaechste below overwrites aktuell.
    const apparat a = ubz.q.aktuell;
    BefGruppeHalten();  // until the _BMG below: the entry and its texts are one undo step
    // Confirmed right after its placement (or after other rows of the
    // dialogs only), the assignment is one step with the symbol: undo takes
    // both.
    const uint32_t jetzt = static_cast<uint32_t>(BefGeneration());
    const bool gleichDanach = ZuoMitPlatzierung(a.generation, jetzt);
    if (UbzSetzen(id, code, &a.bef, &a.stt, true) != 0) {
        // The undo group is closed on failure too, so the held group does not stay open.
        BefEinreihenCode(1);
        return -1;
    }
    if (gleichDanach) UndoMitVorigem(jetzt, a.generation);
    // When joined, both the answer's and the placement's generations are noted, so later answers
    // can pass over either step.
    ZuoAntwortMerken(jetzt, gleichDanach ? a.generation : 0);
    BefEinreihenCode(1);
    UbzNaechste();
    return 0;
}

bool UbzWartetAus(uint32_t g)
{
    // Generation 0 is never waiting.
    if (g == 0 || !ubz.q.zeilen) return false;
    for (int i = 0; i < ubz.q.anzahl; ++i)
        if (ubz.q.zeilen[i].generation == g) return true;
    return ubz.q.geladen && ubz.q.aktuell.generation == g;
}

namespace {

// The generations of the dialogs' answers (and of placements joined to
// them), the newest last: steps a later answer may pass.
std::vector<uint32_t> zuoAntworten;

}  // namespace

void ZuoAntwortMerken(uint32_t jetzt, uint32_t platz)
{
    // Each nonzero generation is appended, and the oldest is dropped while the list holds 2 *
    // GENLISTESUP entries, so it never grows beyond that.
    for (uint32_t g : {jetzt, platz}) {
        if (g == 0) continue;
        if (zuoAntworten.size() >= 2 * GENLISTESUP) zuoAntworten.erase(zuoAntworten.begin());
        zuoAntworten.push_back(g);
    }
}

// Joined only if every step after the placement is this answer, a placement still waiting in
// either dialog, or a noted answer. For example, with placement 10 and later steps 11 (a symbol
// still waiting) and 12 (now), the result is true; if 11 were an edit of the user's own, it would
// be false.
bool ZuoMitPlatzierung(uint32_t platz, uint32_t jetzt)
{
    if (platz == 0 || platz == jetzt) return false;
    uint32_t spaeter[GENLISTESUP];
    const int n = UndoSpaetere(platz, spaeter, GENLISTESUP);
    // A failed or overlong list of later steps counts as not joined.
    if (n < 0 || n > GENLISTESUP) return false;
    for (int i = 0; i < n; ++i) {
        const uint32_t g = spaeter[i];
        if (g == jetzt || HbzWartetAus(g) || UbzWartetAus(g)) continue;
        if (std::find(zuoAntworten.begin(), zuoAntworten.end(), g) == zuoAntworten.end()) return false;
    }
    return true;
}

bool ZuoPlatzierungGilt(uint32_t g) { return UndoGenerationGilt(g) != 0; }

void UbzUeberspringen()
{
    if (!ubz.q.zeilen) return;
    // A skipped row goes to InfoZuordnen and is noted as an answer, so a later answer can pass its
    // step.
    if (ubz.q.geladen) {
        InfoZuordnen(&ubz.q.aktuell.bef, &ubz.q.aktuell.stt);
        AppGeaendert(0, 1);
        ZuoAntwortMerken(static_cast<uint32_t>(BefGeneration()), 0);
    }
    UbzNaechste();
}

void UbzSchliessen()
{
    if (!ubz.q.zeilen) return;
    while (ubz.q.geladen) UbzUeberspringen();
    ubz.fenster = 0;
}

int UbzGeladen() { return ubz.q.geladen; }

void UbzZuruecksetzen()
{
    ubz.q.frei();
    ubz.vorId = -1;
    ubz.fenster = 0;
}

void HbzZuruecksetzen();

// Resets the main and the sub queue and forgets all noted answers.
void ZuordnungZuruecksetzen()
{
    HbzZuruecksetzen();
    UbzZuruecksetzen();
    zuoAntworten.clear();
}

void ZuordnungHakenSetzen()
{
    // Main (Hbz) and sub (Ubz) queue functions, plus the text and identifier pack functions, are
    // given to the equipment module in one AppHaken.
    AppHaken h;
    h.DB1350Wartet = HbzNameVorgemerkt;
    h.DB1350Zuordnen = HbzNeuesSymbol;
    h.DB1350Entfernen = HbzSymbolGeloescht;
    h.DB1350Verschieben = HbzSymbolVerschoben;
    h.DB1350Umbenennen = HbzSymbolUmbenannt;
    h.DB1350Packen = HbzPacken;
    h.DB1350Entpacken = HbzEntpacken;
    h.DB1352Wartet = UbzNameVorgemerkt;
    h.DB1352Zuordnen = UbzNeuesSymbol;
    h.DB1352Entfernen = UbzSymbolGeloescht;
    h.DB1352Verschieben = UbzSymbolVerschoben;
    h.DB1352Umbenennen = UbzSymbolUmbenannt;
    h.DB1352Packen = UbzPacken;
    h.DB1352Entpacken = UbzEntpacken;
    h.DB1354Anlegen = AppTextAnlegen;
    h.DB1354Packen = AppTextPacken;
    h.DB1354Entpacken = AppTextEntpacken;
    h.DB1361Packen = AppKennungPacken;
    h.DB1361Entpacken = AppKennungEntpacken;
    AppHakenSetzen(h);
    // An insertion whose placement the editor refuses ("bereits vorhanden")
    // waits no longer: the next symbol of that name is asked for as usual.
    EdHaken e;
    e.BtlAbgelehnt = [](const BEF* b, const STT*) {
        HbzAbgelehnt(b->text);
        UbzAbgelehnt(b->text);
    };
    EdHakenSetzen(e);
}

// ---- Dialog DB1352 ------------------------------------------------------------------------------

namespace {

// Read in ubzInit; when set, the dialog closes as soon as no row is loaded.
int ubzSchliessen = 1;
int ubzZaehler = -1;  // equipment change counter of the last fill

uint32_t ubzGewaehltesGeraet()
{
    // With no selection there is no item, and 0 stands for none.
    const int n = wiListeWahl(BMD_LISTE);
    if (n < 0) return 0;
    const int l = wiListeAnzahl(BMD_LISTE) > 0
                      ? static_cast<int>(SendMessage(wiItem(BMD_LISTE), LB_GETTEXTLEN, static_cast<WPARAM>(n), 0))
                      : 0;
    // Item rows built by ubzFuellen always have the id after their first 40 characters; a shorter
    // row holds no id.
    if (l <= 40) return 0;
    std::vector<char> t(static_cast<size_t>(l) + 1);
    wiListeText(BMD_LISTE, n, t.data());
    return static_cast<uint32_t>(std::strtoul(t.data() + 40, nullptr, 10));
}

void ubzKnoepfe()
{
    // OK and the jump need a loaded row with a real entry code; skipping is always allowed.
    const bool an = ubz.q.geladen && std::strcmp(ubz.q.aktuell.code, "_") != 0 && ubz.q.aktuell.code[0];
    BmdKnopf(DB1352_OK, an, "BUTTOK", "OKGRAU");
    BmdKnopf(DB1352_SPRINGEN, an, "BUTTJUMP", "JUMPGRAU");
    BmdKnopf(DB1352_UEBERSPRINGEN, true, "BUTTESC", "ESCGRAU");
}

// The selected component row of BMD_UNTERBAUTEILE becomes the row's code when it is
// unplaced and of the symbol's own component.
void ubzKomponenteNehmen()
{
    if (!ubz.q.geladen) return;
    // The code is reset first, so a selection that does not qualify leaves no entry chosen.
    strkopie(ubz.q.aktuell.code, "_", 3);
    const int n = wiListeWahl(BMD_UNTERBAUTEILE);
    // Field 0 "0" marks an unplaced entry, field 2 is its code, and field 3 is the component it
    // must share with the symbol.
    if (n >= 0 && BmdListeFeld(BMD_UNTERBAUTEILE, n, 0) == "0") {
        strkopie(ubz.q.aktuell.code, sizeof ubz.q.aktuell.code, BmdListeFeld(BMD_UNTERBAUTEILE, n, 2).c_str(), 3);
        if (BmdListeFeld(BMD_UNTERBAUTEILE, n, 3) != ubz.q.aktuell.bef.text) strkopie(ubz.q.aktuell.code, "_", 3);
    }
    ubzKnoepfe();
}

void ubzKennungZeigen()
{
    char t[120] = "";
    if (ubz.q.geladen && ubz.q.aktuell.id >= 0) {
        const uint32_t id = static_cast<uint32_t>(ubz.q.aktuell.id);
        char kenn[HULKENNSUP + 1] = "", text[DEFTEXTSUP + 1] = "";
        modh::BMKennungHolen(kenn, sizeof kenn, id);
        GtxHauptText(id, 0, text, sizeof text);
        LRefAufloesen(id, text, sizeof text);
        // Identifier and text stand side by side when each is shorter than 20 characters;
        // otherwise only the text is shown, at most 100 characters.
        if (std::strlen(kenn) < 20 && std::strlen(text) < 20)
            std::snprintf(t, sizeof t, "%s  %s", kenn, text);
        else
            strkopie(t, sizeof t, text, 100);
    }
    DbFuellen f;
    wiTextSetzen(DB1352_TEXT, t);
}

void ubzKomponentenFuellen()
{
    const uint32_t id = ubzGewaehltesGeraet();
    // The chosen item is stored in the loaded row, with -1 for no item.
    if (ubz.q.geladen) ubz.q.aktuell.id = id ? static_cast<int32_t>(id) : -1;
    {
        DbFuellen f;
        wiListeLeeren(BMD_UNTERBAUTEILE);
        if (id) {
            const std::vector<appbteil> apl = BmdTeile(id);
            const BmdTeilBreiten breiten = BmdTeilBreitenVon(apl);
            for (const appbteil& b : apl) {
                const std::string s = BmdTeilText(b, breiten);
                char hex[12];
                std::snprintf(hex, sizeof hex, "%04X", b.id);
                // Hidden fields in order: placed flag, four-digit hex id, code and component, the
                // order ubzKomponenteNehmen reads them in.
                wiListeAnhaengen(BMD_UNTERBAUTEILE, BmdZeile(s, {b.platziert ? "1" : "0", hex, b.cd, b.bl}).c_str());
            }
            if (!apl.empty()) wiListeWahlSetzen(BMD_UNTERBAUTEILE, 0);
            // After selecting the first row, the first unplaced entry of the symbol's component is
            // preferred, so ubzKomponenteNehmen can take it at once.
            for (int i = 0; i < static_cast<int>(apl.size()); ++i)
                if (!apl[static_cast<size_t>(i)].platziert && ubz.q.geladen &&
                    strvgl(apl[static_cast<size_t>(i)].bl, ubz.q.aktuell.bef.text) == 0) {
                    wiListeWahlSetzen(BMD_UNTERBAUTEILE, i);
                    break;
                }
        }
    }
    ubzKennungZeigen();
    ubzKomponenteNehmen();
}

void ubzFuellen()
{
    ubzZaehler = AppAenderZaehler();
    {
        DbFuellen f;
        wiTextSetzen(DB1352_BAUTEIL, ubz.q.geladen ? ubz.q.aktuell.bef.text : "");
        wiListeLeeren(BMD_LISTE);
        if (ubz.q.geladen && ubz.q.aktuell.bef.text[0]) {
            // The index is built, filled through BtlUnterMitBauteil, walked, and freed in this
            // order within one fill.
            HbkIndexAufbauen();
            HbkListeSortieren(0);
            // Every item with a sub component of that name (placed ones too when DB1352_AUCH_GESETZTE is set)
            // goes into the identifier index.
            const auto BtlUnterMitBauteil = BtlUnterNachName;
            BtlUnterMitBauteil(
                ubz.q.aktuell.bef.text, wiKnopf(DB1352_AUCH_GESETZTE),
                [](uint32_t id, void*) {
                    const auto HbkZeileAufnehmen = HbkListeDazu;
                    appgeraet g{};
                    if (GesHolen(id, &g) == 0) HbkZeileAufnehmen(&g);
                },
                nullptr);
            HbkListeDurchlaufen(
                [](const hbkzeile* z, void*) {
                    char text[DEFTEXTSUP + 1] = "", t[120];
                    GtxHauptText(z->geraet.id, 0, text, sizeof text);
                    // Either way the id starts at column 40; for example, identifier "K12" with id
                    // 77 gives "K12" padded to 20, the text padded to 20, then "77".
                    if (std::strlen(z->kenn) >= 20)
                        std::snprintf(t, sizeof t, "%-40.40s%u", z->kenn, z->geraet.id);
                    else
                        std::snprintf(t, sizeof t, "%-20.20s%-20.20s%u", z->kenn, text, z->geraet.id);
                    wiListeAnhaengen(BMD_LISTE, t);
                    return 1;  // every item that has the component free
                },
                nullptr);
            HbkIndexFrei();
            if (wiListeAnzahl(BMD_LISTE) > 0) wiListeWahlSetzen(BMD_LISTE, 0);
        }
        // The count is the waiting rows plus the loaded one.
        wiZahlSetzen(DB1352_ANZAHL, ubz.q.anzahl + (ubz.q.geladen ? 1 : 0));
    }
    ubzKomponentenFuellen();
}

// Commands typed while the dialog waits go on from the user's cursor: the
// jump to the next row waits for the dialog's activation.
void ubzSprungSetzen()
{
    if (ubz.q.geladen) ubzSprung = 1;
}

void ubzWeiter()
{
    ubzFuellen();
    // With nothing left and closing enabled the dialog closes; otherwise the jump to the new row
    // is armed.
    if (!ubz.q.geladen && ubzSchliessen) {
        wiDlgSchliessen();
        return;
    }
    ubzSprungSetzen();
}

int ubzInit(int, const char* const*)
{
    BmdGrenzen();
    DbDlgAnfang(DBBETRMITTEL);
    ubz.fenster = wiDlgFenster();
    UbzAnlegen();
    ubzSchliessen = BmdSchliessenLesen();
    if (!ubz.q.geladen) UbzNaechste();
    ubzFuellen();
    return 0;
}

int ubzExit()
{
    wiDlgPosSichern(DBBETRMITTEL);
    wiTooltipsLoeschen();
    // Closing skips every row still waiting; the editor gets the focus back only if no DB1354
    // dialog is open.
    UbzSchliessen();
    if (wiDlgSuchen("DB1354") == 0) EdtFokus();
    ubz.fenster = 0;
    return 0;
}

int ubzBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (int r = BmdOwnerDraw(nachricht, wp, lp, {BMD_LISTE, BMD_UNTERBAUTEILE})) return r;
    if (nachricht == WM_ACTIVATE) {
        // The jump fires once, on the first activation after it was armed.
        if (LOWORD(wp) != WA_INACTIVE && ubzSprung) {
            if (ubz.q.geladen) StartpunktSetzen(ubz.q.aktuell.stt.x, ubz.q.aktuell.stt.y);
            ubzSprung = 0;
        }
        return 0;
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    const HWND d = wiDlgFenster();
    // Computed before the switch, from the row as it stood when the command arrived.
    const bool nutzbar = ubz.q.geladen && std::strcmp(ubz.q.aktuell.code, "_") != 0;
    switch (id) {
    case 1: {
        // Enter confirms the chosen device and part like OK, wherever the
        // focus is; in the search field it searches.
        if (DbEnter()) return 1;
        const int fokus = wiFokusId();
        if (fokus == BMD_SUCHTEXT) {
            PostMessage(d, WM_COMMAND, BMD_SUCHEN, 0);
            return 1;
        }
        if (fokus == BMD_LISTE)
            ubzKomponentenFuellen();
        else if (fokus == BMD_UNTERBAUTEILE)
            ubzKomponenteNehmen();
        // With an entry chosen, Enter posts OK; otherwise it moves the focus from the item list to
        // the component list.
        if (ubz.q.geladen && std::strcmp(ubz.q.aktuell.code, "_") != 0)
            PostMessage(d, WM_COMMAND, DB1352_OK, 0);
        else if (fokus == BMD_LISTE)
            wiItemFokus(BMD_UNTERBAUTEILE);
        return 1;
    }
    case 2:
        // Esc closes, as in every dialog (waiting rows are noted as not
        // assigned, as the close does).
        wiDlgSchliessen();
        return 1;
    case BMD_LISTE:
        if (DbFuellt()) return 1;
        if (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK) ubzKomponentenFuellen();
        if (HIWORD(wp) == LBN_DBLCLK && ubz.q.geladen && std::strcmp(ubz.q.aktuell.code, "_") != 0)
            PostMessage(d, WM_COMMAND, DB1352_OK, 0);
        return 1;
    case BMD_UNTERBAUTEILE:
        if (DbFuellt()) return 1;
        if (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK) ubzKomponenteNehmen();
        if (HIWORD(wp) == LBN_DBLCLK && ubz.q.geladen && std::strcmp(ubz.q.aktuell.code, "_") != 0)
            PostMessage(d, WM_COMMAND, DB1352_OK, 0);
        return 1;
    case DB1352_OK:
        // Both an item and an entry are needed; after a successful apply ubzWeiter shows the next
        // row or closes the dialog.
        if (!nutzbar || ubz.q.aktuell.id < 0) return 1;
        if (UbzAnwenden(static_cast<uint32_t>(ubz.q.aktuell.id), ubz.q.aktuell.code) == 0) ubzWeiter();
        return 1;
    case DB1352_UEBERSPRINGEN:
        UbzUeberspringen();
        ubzWeiter();
        return 1;
    case DB1352_SPRINGEN:
        if (ubz.q.geladen) StartpunktSetzen(ubz.q.aktuell.stt.x, ubz.q.aktuell.stt.y);
        return 1;
    case BMD_SUCHEN: {
        const std::string such = BmdFeldText(BMD_SUCHTEXT, 20);
        // The components are refilled only when the search finds a row.
        if (wiListeSuchen(BMD_LISTE, such.c_str(), 0, 0, 0) >= 0) ubzKomponentenFuellen();
        return 1;
    }
    case BMD_NEU_ZEIGEN:
        ubzFuellen();
        if (!ubz.q.geladen && ubzSchliessen) wiDlgSchliessen();
        return 1;
    case BMD_NEUE_ZEILEN:
        // When nothing is loaded, the new row is loaded and shown; otherwise only the count
        // changes, to the waiting rows plus the loaded one.
        if (!ubz.q.geladen) {
            UbzNaechste();
            ubzFuellen();
        } else {
            wiZahlSetzen(DB1352_ANZAHL, ubz.q.anzahl + 1);
        }
        return 1;
    case 2999:
        // Refilled only when the equipment change counter differs from the one saved at the last
        // fill.
        if (AppAenderZaehler() != ubzZaehler) ubzFuellen();
        return 1;
    case DB1352_AUCH_GESETZTE:
        if (!DbFuellt()) ubzFuellen();
        return 1;
    default: return 0;
    }
}

}  // namespace

void DB1352Oeffnen()
{
    if (ubz.fenster) {
        SetForegroundWindow(ubz.fenster);
        return;
    }
    // Nothing opens while main assignments still wait.
    if (HbzWartet()) return;  // main assignments first
    EdtDialogOeffnen("DB1352", ubzInit, ubzExit, ubzBefehl);
}
