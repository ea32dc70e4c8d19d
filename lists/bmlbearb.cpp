// The equipment list page (see bmlbearb.h): item list, item panel,
// component list and detail. The frame is in bmlrahmen.cpp.
#include "lists/bmlbearb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "config/apstil.h"
#include "config/datwache.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "controls/ctlkern.h"
#include "controls/elzeile.h"
#include "editdlg/zuoplatz.h"
#include "editor/befausf.h"
#include "editdlg/bmtcopy.h"
#include "editdlg/bmtext.h"
#include "editdlg/bmlisdlg.h"
#include "editdlg/bmtexte.h"
#include "editdlg/db1232.h"
#include "editdlg/popup.h"
#include "editdlg/vorschau.h"
#include "editdlg/wahl.h"
#include "editdlg/zuordnung.h"
#include "editor/edtaufrufe.h"
#include "editor/edtseite.h"
#include "editor/kspiegel.h"
#include "editor/texte.h"
#include "editor/ziehknopf.h"
#include "equipment/app.h"
#include "equipment/apphaken.h"
#include "equipment/bm.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/hauspindex.h"
#include "equipment/lagerart.h"
#include "equipment/ngestext.h"
#include "equipment/nhuliste.h"
#include "equipment/nzustext.h"
#include "equipment/wse.h"
#include "lists/bmlaufruf.h"
#include "lists/bmlint.h"
#include "lists/bmmerge.h"
#include "model/beffifo.h"
#include "model/befehl.h"
#include "model/einstell.h"
#include "model/textvar.h"
#include "model/zeichnun.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/winconst.h"
#include "support/pfade.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/wiwerk.h"
#include "resources/velmo/bmlbearb_ids.h"

namespace {

// One row of the component list (module-local).
struct apparat {
    uint32_t id;
    char cd[4];
    int32_t nr;
    int32_t zeile;
    int32_t platziert;
    int32_t art;   // 0 main, 1 other component, 2 text line of the component above
};

struct BmlZustand {
    uint32_t id = 0;
    int typ = 0;
    uint32_t gehezu = 0;
    uint32_t gefolgt = 0;
    char filter[BMLFILTERSUP + 1] = "";
    int typFilter = 1;
    int letzterTypFilter = -1;
    int alleTexte = 1;
    int zaehler = -1;
    int sprache = -1;
    std::string projekt;
    int modus = -1;
    int sortEinst = 0;         // the settings' item sort as last seen (2999 follows its changes only)
    int texteGesperrt = 0;     // the five main texts are shown resolved, read-only
    int untSort[8] = {};
    int ziehen = 0;            // a drag may start from the selected row
    HWND grossVorschau = 0;    // the big preview BML_VORSCHAU_GROSS, 0 when none
    bool gelb[5] = {};         // main text lines whose stored text holds a 0x04
    bool spracheGelb = false;  // the language label while a language is chosen
    HBRUSH gelbPinsel = 0;
    std::vector<uint32_t> ids;
    std::vector<std::string> zeilen;   // whole rows, id at column 80
    std::vector<apparat> bauteile;
    std::vector<std::string> geladen;  // the item panel's fields as its row was loaded
};
BmlZustand bz;

// ---- item list ---------------------------------------------------------------------------

int bmlTypFilterLesen()
{
    for (int i = 0; i < 8; ++i)
        if (wiKnopf(BML_TYP_ALLE + i)) return i;
    return 1;
}

// 0 both, 1 internal only ("Extern" cleared), 2 external only.
int bmlIntExt()
{
    const int in = wiKnopf(BML_INTERN), ex = wiKnopf(BML_EXTERN);
    return in && ex ? 0 : in ? 1 : 2;
}

struct BmlLauf {
    int typFilter;
    int intext;
    const char* filter;
    int alleTexte;
    std::vector<std::string>* zeilen;
    std::vector<uint32_t>* ids;
};
BmlLauf* bmlLauf = nullptr;

int bmlZeileDazu(const hbkzeile* z, void*)
{
    std::string s;
    HulZeileFormatierenMit(&z->geraet, z->kenn, &z->haupt, s, 0, ElzPfadModus(), nullptr);
    if (bmlLauf->filter && bmlLauf->filter[0] && !BmlZeilePasst(s, bmlLauf->filter, bmlLauf->alleTexte)) return 1;
    if (static_cast<int>(bmlLauf->ids->size()) >= BMLIDSUP) return 1;
    bmlLauf->zeilen->push_back(std::move(s));
    bmlLauf->ids->push_back(z->geraet.id);
    return 1;
}

void bmlListeFuellen()
{
    SendMessage(wiItem(BML_LISTE), WM_SETREDRAW, FALSE, 0);
    wiListeLeeren(BML_LISTE);
    for (const std::string& z : bz.zeilen) wiListeAnhaengen(BML_LISTE, z.substr(0, HULZEILESUP).c_str());
    SendMessage(wiItem(BML_LISTE), WM_SETREDRAW, TRUE, 0);
    // Switching redrawing on repaints nothing by itself: rows of the last
    // filling would stay on screen until each is drawn again.
    InvalidateRect(wiItem(BML_LISTE), nullptr, TRUE);
    wiItemAuffrischen(BML_LISTE);
}

int bmlZeileVonId(uint32_t id)
{
    for (size_t i = 0; i < bz.ids.size(); ++i)
        if (bz.ids[i] == id) return static_cast<int>(i);
    return -1;
}

void bmlLaden();
bool bmlSpeichern(bool nurTexte);

// The fields of the item panel a user types into or ticks.
std::vector<std::string> bmlFelderStand()
{
    std::vector<std::string> v;
    for (int id : {BML_KENNUNG, BML_ARTIKEL, BML_BAUWERK, BML_OBJEKT, BML_TEXT_1, BML_TEXT_2, BML_TEXT_3, BML_TEXT_4,
                   BML_TEXT_5, BML_DISPO, BML_PRINZIP})
        v.push_back(wiTextRing(id));
    v.push_back(wiKnopf(BML_EXTERN_BAUTEIL) ? "1" : "0");
    return v;
}

bool bmlBearbeitet() { return bz.id != 0 && bmlFelderStand() != bz.geladen; }

// Before the panel shows another row: edits not yet saved are asked for.
// False when the user chose Abbrechen (the panel stays as it is).
bool bmlVerlassen()
{
    if (!bmlBearbeitet()) return true;
    const int a = wiFrageAbbruch(TextNr(39), 0);
    if (a == 2) return false;
    // A save refused (its box says why) keeps the row and what was typed.
    return a != 1 || bmlSpeichern(false);
}

void bmlAufbauen()
{
    const int oben = wiListeOben(BML_LISTE);
    const int wahl = wiListeWahl(BML_LISTE);
    const uint32_t wahlId = wahl >= 0 && wahl < static_cast<int>(bz.ids.size()) ? bz.ids[static_cast<size_t>(wahl)] : 0;
    bz.typFilter = bmlTypFilterLesen();
    const bool filterNeu = bz.typFilter != bz.letzterTypFilter;
    bz.letzterTypFilter = bz.typFilter;
    std::vector<std::string> zeilen;
    std::vector<uint32_t> ids;
    BmlZeilenBauen(bz.typFilter, bmlIntExt(), bz.filter, bz.alleTexte, wiRadio(BML_SORT_BM, 3), zeilen, ids);
    bz.zeilen = std::move(zeilen);
    bz.ids = std::move(ids);
    bmlListeFuellen();
    int neu = 0;
    if (wahl >= 0 && !filterNeu) {
        wiListeObenSetzen(BML_LISTE, oben);
        const int z = bmlZeileVonId(wahlId);
        neu = z >= 0 ? z : std::min(wahl, static_cast<int>(bz.ids.size()) - 1);
    }
    if (bz.gehezu) {
        const int z = bmlZeileVonId(bz.gehezu);
        if (z >= 0) neu = z;
        bz.gehezu = 0;
    }
    wiListeWahlSetzen(BML_LISTE, bz.ids.empty() ? -1 : neu);
    // Typed edits of the row shown stay while it stays chosen; a row the
    // new list lost is left only after the question.
    if (bmlBearbeitet()) {
        const bool bleibt = !bz.ids.empty() && bz.ids[static_cast<size_t>(neu)] == bz.id;
        if (bleibt || !bmlVerlassen()) return;
    }
    bmlLaden();
}

// ---- item panel --------------------------------------------------------------------------

void bmlBildKnopf(int id, int frei, const char* an, const char* aus)
{
    wiItemFrei(id, frei);
    wiKnopfFreiBild(id, frei, aus, an);
}

// The item's buttons: usable with an item shown, greyed without one. The
// text view's button follows the texts (bmlTexteZeigen).
void bmlKnoepfeFrei(int frei)
{
    static const struct {
        int id;
        const char* an;
        const char* aus;
    } knoepfe[] = {{BML_SPEICHERN, "BUTTOK", "OKGRAU"},       {BML_KOPIEREN, "BUTTCOPY", "COPYGRAU"},
                   {BML_EINFUEGEN, "BUTTPASTE", "PASTEGRAU"}, {BML_VERWERFEN, "BUTTESC", "ESCGRAU"},
                   {BML_KS_VERTIKAL, "KSVER", "KSVER"},       {BML_KS_HORIZONTAL, "KSHOR", "KSHOR"}};
    for (const auto& k : knoepfe) bmlBildKnopf(k.id, frei, k.an, k.aus);
}

// The yellow lines and the language label are plain controls, which would
// take a colour command as their text: their colour comes with WM_CTLCOLOR*.
void bmlGelbSetzen(int id, bool gelb)
{
    if (id == BML_SPRACHE)
        bz.spracheGelb = gelb;
    else
        bz.gelb[id - BML_TEXT_1] = gelb;
    InvalidateRect(wiItem(id), nullptr, TRUE);
}

int bmlFarbe(WPARAM wp, LPARAM lp)
{
    const HWND c = static_cast<HWND>(lp);
    bool gelb = bz.spracheGelb && c == wiItem(BML_SPRACHE);
    for (int i = 0; i < 5 && !gelb; ++i) gelb = bz.gelb[i] && c == wiItem(BML_TEXT_1 + i);
    if (!gelb || !bz.gelbPinsel) return 0;
    HDC dc = static_cast<HDC>(wp);
    SetBkColor(dc, RGB(255, 255, 0));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return static_cast<int>(bz.gelbPinsel);
}

void bmlTexteZeigen()
{
    int unterschied = 0;
    char roh[5][GTXNACHSUP + 1], aufg[5][GTXNACHSUP + 1];
    for (int i = 0; i < 5; ++i) {
        GtxHauptTextRoh(bz.id, i, roh[i], sizeof roh[i]);
        GtxHauptText(bz.id, i, aufg[i], sizeof aufg[i]);
        if (std::strcmp(roh[i], aufg[i]) != 0) unterschied = 1;
    }
    const BmtAnsicht a = BmtAnsichtWaehlen(unterschied);
    bmlBildKnopf(BML_TEXTANSICHT, a.umschaltbar, a.bild, a.umschaltbar ? a.bild : a.bildAus);
    bz.texteGesperrt = a.nurLesen;
    for (int i = 0; i < 5; ++i) {
        char t[GTXNACHSUP + 1], egal[GTXNACHSUP + 1];
        BmtAnzeigeText(a.roh ? roh[i] : aufg[i], t, sizeof t);
        wiTextSetzen(BML_TEXT_1 + i, t);
        bmlGelbSetzen(BML_TEXT_1 + i, BmtAnzeigeText(roh[i], egal, sizeof egal) != 0);
        SendMessage(wiItem(BML_TEXT_1 + i), EM_SETREADONLY, a.nurLesen ? TRUE : FALSE, 0);
    }
}

void bmlBauteileAufbauen();

// The item's fields take typing only with an item shown: without one (a
// filter that leaves no row) what was typed belonged to nothing and went
// without a word.
void bmlFelderFrei(int frei)
{
    for (int id : {BML_KENNUNG, BML_ARTIKEL, BML_BAUWERK, BML_OBJEKT, BML_EXTERN_BAUTEIL, BML_TEXT_1, BML_TEXT_2,
                   BML_TEXT_3, BML_TEXT_4, BML_TEXT_5})
        wiItemFrei(id, frei);
}

void bmlLeeren()
{
    bz.id = 0;
    bz.typ = 0;
    for (int id :
         {BML_KENNZEICHEN, BML_TYP, BML_HAUPTPOSITION, BML_BAUWERK, BML_OBJEKT, BML_KENNUNG, BML_ARTIKEL, BML_TEXT_1,
          BML_TEXT_2, BML_TEXT_3, BML_TEXT_4, BML_TEXT_5, BML_DISPO, BML_DISPO_NAME, BML_PRINZIP, BML_PRINZIP_NAME})
        wiTextSetzen(id, "");
    for (int i = 0; i < 5; ++i) bmlGelbSetzen(BML_TEXT_1 + i, false);
    wiKnopfSetzen(BML_EXTERN_BAUTEIL, 0);
    bmlKnoepfeFrei(0);
    bmlFelderFrei(0);
    bmlBildKnopf(BML_TEXTANSICHT, 0, "BMTSHOW", "BMTGRAU");
}

void bmlNebenbauteil(const char* code, int idName, int idPos)
{
    appbteil b;
    char name[BTLTEXTSUP + 1] = "", pos[200] = "";
    if (BtlSuchen(bz.id, code, 0, &b)) {
        strkopie(name, b.bl, BTLTEXTSUP);
        if (b.platziert && b.ze[0]) {
            QvwPosText(pos, sizeof pos, b.ze, b.x, b.y);
            ZeiStammVorsetzen(pos, sizeof pos, b.ze);
        }
    }
    wiTextSetzen(idName, name);
    wiTextSetzen(idPos, pos);
}

void bmlLaden()
{
    const int wahl = wiListeWahl(BML_LISTE);
    appgeraet g;
    if (wahl < 0 || wahl >= static_cast<int>(bz.ids.size()) || GesHolen(bz.ids[static_cast<size_t>(wahl)], &g) != 0) {
        bmlLeeren();
        bz.bauteile.clear();
        bmlBauteileAufbauen();
        return;
    }
    bz.id = g.id;
    bz.typ = g.n1;
    char kenn[HULKENNSUP + 1];
    NhuKennungHolen(kenn, sizeof kenn, g.id);
    wiTextSetzen(BML_KENNZEICHEN, kenn);
    wiTextSetzen(BML_TYP, g.tt);
    ModGeraet m{};
    m.id = g.id;
    m.art = g.n1;
    strkopie(m.kg, g.kg, GESKGSUP);
    strkopie(m.kz, g.kz, GESKGSUP);
    // A frozen identifier is the one the device shows: the field edits it.
    wiTextSetzen(BML_KENNUNG, !strleer(g.ft) ? g.ft : BMKennAltAktiv(&m) ? g.kz : g.kg);
    wiTextSetzen(BML_ARTIKEL, g.lt);
    wiTextSetzen(BML_BAUWERK, g.t6);
    wiTextSetzen(BML_OBJEKT, g.t7);
    bmlFelderFrei(1);
    const int nvrw = VgbInt("BMzkNvrw") == 1;
    wiItemFrei(BML_BAUWERK, !nvrw);
    wiItemFrei(BML_OBJEKT, !nvrw);
    wiKnopfSetzen(BML_EXTERN_BAUTEIL, g.n2 != 0);
    bmlNebenbauteil("D", BML_DISPO, BML_DISPO_NAME);
    bmlNebenbauteil("P", BML_PRINZIP, BML_PRINZIP_NAME);
    bmlKnoepfeFrei(1);
    bmlTexteZeigen();
    bz.geladen = bmlFelderStand();
    bmlBauteileAufbauen();
}

void bmlFeld(int id, char* ziel, size_t kap, int n)
{
    char t[200];
    wiTextHolen(id, t, n);
    strtrim(t);
    strkopie(ziel, kap, t, n);
}

// Saves the item's record, its dispo and principle names and the five
// main texts; the change goes through the work layer and the queue.
// False when the panel's edit was refused (said) and nothing was stored.
bool bmlSpeichern(bool nurTexte)
{
    appgeraet g;
    if (!bz.id || GesHolen(bz.id, &g) != 0) return true;
    if (!nurTexte) {
        ModGeraet m{};
        m.id = g.id;
        m.art = g.n1;
        strkopie(m.kg, g.kg, GESKGSUP);
        strkopie(m.kz, g.kz, GESKGSUP);
        char kenn[GESKGSUP + 1];
        bmlFeld(BML_KENNUNG, kenn, sizeof kenn, GESKGSUP);
        const appgeraet alt = g;
        if (!strleer(alt.ft)) strkopie(g.ft, kenn, GESKGSUP);
        else if (!BMKennAltAktiv(&m) || BMKennMarkiert(kenn)) strkopie(g.kg, kenn, GESKGSUP);
        else strkopie(g.kz, kenn, GESKGSUP);
        // An identifier names one device: a rename onto another device's
        // or to nothing would make the lists name the wrong one.
        char vorher[GESPLATZ40], nachher[GESPLATZ40];
        GesKennung(&alt, vorher, sizeof vorher);
        GesKennung(&g, nachher, sizeof nachher);
        // An emptied frozen identifier would fall back to another one unasked.
        const bool leer = strleer(nachher) || (!strleer(alt.ft) && strleer(kenn));
        if (std::strcmp(vorher, nachher) != 0 || leer) {
            if (leer && !strleer(vorher)) {
                wiMeldung("Das Betriebsmittel %s braucht eine Kennung; nichts gespeichert.", vorher);
                return false;
            }
            if (GesKennungTraeger(g.id, nachher) != 0) {
                wiMeldung("Die Kennung %s hat bereits ein anderes Betriebsmittel; %s beh\xE4lt seine Kennung, nichts "
                          "gespeichert.",
                          nachher, vorher);
                return false;
            }
        }
        bmlFeld(BML_ARTIKEL, g.lt, sizeof g.lt, GESTTSUP);
        bmlFeld(BML_BAUWERK, g.t6, sizeof g.t6, GESTTSUP);
        bmlFeld(BML_OBJEKT, g.t7, sizeof g.t7, GESTTSUP);
        g.n2 = wiKnopf(BML_EXTERN_BAUTEIL) ? 1 : 0;
        if (std::strcmp(alt.kg, g.kg) || std::strcmp(alt.kz, g.kz) || std::strcmp(alt.ft, g.ft) ||
            std::strcmp(alt.t6, g.t6) || std::strcmp(alt.t7, g.t7))
            WseCacheLeeren();
        GesAendern(g.id, &g);
        char name[BTLTEXTSUP + 1];
        bmlFeld(BML_DISPO, name, sizeof name, 20);
        AppDispoSetzen(g.id, name);
        bmlFeld(BML_PRINZIP, name, sizeof name, 20);
        AppPrinzipSetzen(g.id, name);
    }
    // Resolved texts are shown read-only: writing them back would replace
    // the placeholders the user typed.
    for (int i = 0; i < 5 && !bz.texteGesperrt; ++i) {
        char t[GTXTEXTSUP + 1];
        bmlFeld(BML_TEXT_1 + i, t, sizeof t, GTXTEXTSUP);
        GtxHauptTextSetzen(g.id, i, t);
        if (std::strchr(t, '@')) BmtEditAnsicht(1);
    }
    GtxSortieren();
    AppGeaendert(g.id, 1);
    ZeiNeuZeichnen();
    BefEinreihenCode(1);
    return true;
}

// ---- component list and detail -----------------------------------------------------------

void bmlBauteilZeile(const appbteil* b, void* v)
{
    auto* liste = static_cast<std::vector<appbteil>*>(v);
    if (static_cast<int>(liste->size()) < APLSUP) liste->push_back(*b);
}

std::string bmlPos(const appbteil& b)
{
    if (!b.platziert || !b.ze[0]) return "";
    char pos[200];
    QvwPosText(pos, sizeof pos, b.ze, b.x, b.y);
    ZeiStammVorsetzen(pos, sizeof pos, b.ze);
    return pos;
}

// Rows beyond BMLAPPSUP are shown without a row record.
void bmlZeileMerken(uint32_t id, const char* cd, int nr, int zeile, int platziert, int art)
{
    if (static_cast<int>(bz.bauteile.size()) >= BMLAPPSUP) return;
    apparat a{};
    a.id = id;
    strkopie(a.cd, cd, 3);
    a.nr = nr;
    a.zeile = zeile;
    a.platziert = platziert;
    a.art = art;
    bz.bauteile.push_back(a);
}

void bmlBauteileAufbauen()
{
    const int alt = wiListeWahl(BML_BAUTEILE);
    const uint32_t altId = bz.bauteile.empty() ? 0 : bz.bauteile.front().id;
    wiListeLeeren(BML_BAUTEILE);
    bz.bauteile.clear();
    wiTextSetzen(BML_HAUPTPOSITION, "");
    if (bz.id) {
        std::vector<appbteil> eintraege;
        HulBauteileDurchlaufen(bz.id, wiRadio(BML_BAUTEILE_SORT_CODE, 3), bmlBauteilZeile, &eintraege);
        bool ersterNachHaupt = false, warUnplatziert = false;
        for (const appbteil& b : eintraege) {
            const bool haupt = BtlIstHaupt(b.cd) != 0;
            char typ[200];
            strkopie(typ, b.tt, BTLTEXTSUP);
            // A part still to place counts the free ones in its number: the
            // texts under that number are those of a placed part ("BN" of
            // core 1 on the row of the one core left), not its own.
            if (!haupt && b.platziert) {
                char t99[200];
                BtlText99(&b, 0, t99, sizeof t99);
                if (t99[0]) strkopie(typ, t99, 199);
            }
            // The library's longest symbol names whole ("SCHLIESSER-AV": cut,
            // it names another part), types nearly so, and still room for a
            // position like "12-10" in the list's width (40 letters).
            char z[300];
            std::snprintf(z, sizeof z, "%-4.2s%-14.13s%-17.16s", haupt ? "" : b.cd + 1, b.bl, typ);
            std::string s = z;
            s.resize(35, ' ');
            const std::string pos = bmlPos(b);
            if (!pos.empty()) s += pos;
            else if (b.nr) s += "(" + std::to_string(b.nr) + ")";
            if ((ersterNachHaupt && !haupt) || (b.platziert && warUnplatziert)) {
                s.resize(60, ' ');
                s += "\x03 LY=15";
            }
            ersterNachHaupt = haupt;
            warUnplatziert = !b.platziert && !haupt;
            if (haupt) wiTextSetzen(BML_HAUPTPOSITION, pos.c_str());
            // The plain list box shows the row up to the owner-drawn list's instruction.
            wiListeAnhaengen(BML_BAUTEILE, s.substr(0, s.find('\x03')).c_str());
            bmlZeileMerken(b.id, b.cd, b.nr, 0, b.platziert, haupt ? 0 : 1);
            std::vector<appztext> texte;
            ZtxDurchlaufen(
                b.id, b.cd, b.nr, 1,
                [](const appztext* t, void* v) { static_cast<std::vector<appztext>*>(v)->push_back(*t); }, &texte);
            for (const appztext& t : texte) {
                std::snprintf(z, sizeof z, "%-4.2s%-14.13s%-17.16s", "\xB7", "", t.text);
                wiListeAnhaengen(BML_BAUTEILE, z);
                bmlZeileMerken(t.id, t.code, t.nr, t.zeile, 0, 2);
            }
        }
    }
    const bool gleich = !bz.bauteile.empty() && bz.bauteile.front().id == altId;
    wiListeWahlSetzen(BML_BAUTEILE, bz.bauteile.empty() ? -1 : gleich && alt >= 0 ? alt : 0);
    PostMessage(wiDlgFenster(), WM_COMMAND, MAKEWPARAM(BML_BAUTEILE, LBN_SELCHANGE), 0);
}

const apparat* bmlBauteil()
{
    const int n = wiListeWahl(BML_BAUTEILE);
    return n >= 0 && n < static_cast<int>(bz.bauteile.size()) ? &bz.bauteile[static_cast<size_t>(n)] : nullptr;
}

void bmlModusSetzen(int modus)
{
    bz.modus = modus;
    const bool text = modus == 1 || modus == 2;
    wiItemZeigen(BML_ZEILENTEXT, text);
    wiItemZeigen(BML_ZEILENTEXT_LABEL, text);
    for (int id :
         {BML_BAUTEIL, BML_BAUTEIL_TYP, BML_BAUTEIL_LABEL, BML_BAUTEIL_TYP_LABEL, BML_VORSCHAU_LABEL, BML_VORSCHAU})
        wiItemZeigen(id, !text);
}

void bmlDetailKnoepfe(int einsetzen, int beschriften, int texte, int position)
{
    bmlBildKnopf(BML_EINSETZEN, einsetzen, "PLUS", "PLUSGRAU");
    bmlBildKnopf(BML_BESCHRIFTEN, beschriften, "PLAYGRUEN", "PLAYGRAU");
    bmlBildKnopf(BML_TEXTE, texte, "TPKT", "TPKTGRAU");
    bmlBildKnopf(BML_POSITION, position, "JUMP", "JUMPGRAU");
}

// The selected component row's preview (rows of kind 0 and 1).
void bmlVorschau()
{
    const apparat* a = bmlBauteil();
    appbteil b;
    if (!a || a->art == 2 || !BtlSuchen(a->id, a->cd, a->nr, &b)) return;
    const BmlAufrufe& t = BmlAufrufTabelle();
    if (bz.grossVorschau)
        t.BtlVorschauFenster(b.bl, nullptr, bz.grossVorschau, wiKnopf(BML_VORSCHAU_VARIANTEN),
                             wiKnopf(BML_VORSCHAU_QUERVERWEISE));
    else
        t.BtlVorschauZeichnen(b.bl, nullptr, BML_VORSCHAU, wiKnopf(BML_VORSCHAU_VARIANTEN),
                              wiKnopf(BML_VORSCHAU_QUERVERWEISE));
}

void bmlGrossVorschau(bool an);

void bmlDetail()
{
    bmlGrossVorschau(false);  // it showed the row before
    const apparat* a = bmlBauteil();
    wiItemZeigen(BML_UMNUMMERIEREN, 0);
    bz.ziehen = 0;
    if (!a) {
        bmlModusSetzen(0);
        wiTextSetzen(BML_BAUTEIL, "");
        wiTextSetzen(BML_BAUTEIL_TYP, "");
        BmlAufrufTabelle().VorschauLeeren(BML_VORSCHAU);  // else the row shown before stays
        bmlDetailKnoepfe(0, 0, 0, 0);
        return;
    }
    appbteil b;
    const bool gefunden = BtlSuchen(a->id, a->cd, a->nr, &b) != 0;
    if (a->art == 2) {
        char t[ZTXTEXTSUP + 1];
        ZtxTextHolen(a->id, a->cd, a->nr, a->zeile, t, sizeof t);
        wiTextSetzen(BML_ZEILENTEXT, t);
        wiTextSetzen(BML_BAUTEIL, "");
        wiTextSetzen(BML_BAUTEIL_TYP, "");
        bmlModusSetzen(2);
    } else {
        char t[GTXNACHSUP + 1] = "";
        if (a->art == 1 && gefunden && b.platziert) {
            GtxTextRoh(a->id, a->cd, a->nr, 99, t, sizeof t);
            if (!t[0]) strkopie(t, b.bs, BTLBSSUP);
        }
        wiTextSetzen(BML_ZEILENTEXT, t);
        wiTextSetzen(BML_BAUTEIL, gefunden ? b.bl : "");
        wiTextSetzen(BML_BAUTEIL_TYP, gefunden ? b.tt : "");
        bmlModusSetzen(a->art == 1 && t[0] ? 1 : 0);
    }
    const bool platziert = gefunden && b.platziert;
    const bool text = bz.modus == 1 || bz.modus == 2;
    bmlDetailKnoepfe(text || !platziert, !text && platziert, 1, text || platziert);
    wiItemZeigen(BML_UMNUMMERIEREN, a->art == 0 && (bz.typ == 2 || bz.typ == 4));
    bz.ziehen = a->art == 1 && gefunden && !b.platziert;
    bmlVorschau();
    PostMessage(wiDlgFenster(), WM_COMMAND, BML_DIALOGE_FOLGEN, 0);
}

void bmlEinsetzen()
{
    const apparat* a = bmlBauteil();
    if (!a) return;
    EdtFokus();
    appbteil b;
    if (!BtlSuchen(a->id, a->cd, a->nr, &b)) return;
    char t[ZTXTEXTSUP + 1];
    wiTextHolen(BML_ZEILENTEXT, t, 20);
    strtrim(t);
    if (bz.modus == 0) {
        if (!b.platziert) UbzPlatzieren(b.id, b.bl, b.cd, 0);
        return;
    }
    if (bz.modus == 1) {
        if (SprNummer() <= 0) {
            strkopie(b.bs, t, BTLBSSUP);
            BtlEintragAendern(b.id, b.cd, b.nr, &b);
        }
        if (t[0] && !BmlNurZiffern(t)) GtxTextSetzen(b.id, b.cd, b.nr, 99, t);
        else if (SprNummer() <= 0) GtxZeileLoeschen(b.id, b.cd, b.nr, 99);
    } else {
        ZtxTextSetzen(a->id, a->cd, a->nr, a->zeile, t);
    }
    AppGeaendert(a->id, 1);
    ZeiNeuZeichnen();
    BefEinreihenCode(1);
}

// 1 when the component lies on the drawing open in the editor.
bool bmlAufDieserSeite(const appbteil& b)
{
    char ext[41] = "";
    ZeiExtHolen(AppZeiName(), ext);
    return b.ze[0] && strvgl(ext, b.ze) == 0;
}

void bmlPosition()
{
    const apparat* a = bmlBauteil();
    appbteil b;
    if (!a || !BtlSuchen(a->id, a->cd, a->nr, &b) || !b.platziert) return;
    if (!bmlAufDieserSeite(b)) {
        if (!wiFrage("Das Bauteil liegt auf einem anderen Blatt. Wollen Sie zu diesem Blatt wechseln?")) return;
        char name[VERSUP + 1];
        strkopie(name, AppZeiName(), VERSUP);
        pfadweg(name);
        ZeiExtSetzen(name, b.ze);
        BefEinreihenText(104, name);
    }
    StartpunktSetzen(b.x, b.y);
}

// Beschriften: the placed component's generated texts anew.
void bmlBeschriften()
{
    const apparat* a = bmlBauteil();
    appbteil b;
    if (!a || !BtlSuchen(a->id, a->cd, a->nr, &b) || !b.platziert) return;
    if (!bmlAufDieserSeite(b)) {
        wiMeldung("Das Bauteil ist nicht auf dieser Seite.");
        return;
    }
    STT s = *BefAktZustand();
    s.x = b.x;
    s.y = b.y;
    BEF z{};
    z.code = static_cast<uint8_t>(BefCode("ZB"));
    strkopie(z.text, b.bl, BTLTEXTSUP);
    TexteLoeschen(&z, &s, 1);
    ZtxBauteilLoeschen(b.id, b.cd, b.nr);
    TexteEinfuegen(&z, &s, b.id, b.cd, b.nr);
}

// ---- the editor's dialogs, choosers, clipboard, drag and big preview -------------------------

void bmlKontaktspiegel(int befehl)
{
    if (!bz.id) return;
    EdtFokus();
    if (bz.typ == 2 || bz.typ == 4)
        BmlAufrufTabelle().DB1358Oeffnen(bz.id, befehl == BML_KS_VERTIKAL ? 1 : 0);
    else
        KspiegelErzeugen(bz.id, befehl == BML_KS_HORIZONTAL ? 1 : 0);
}

// A chooser's answer goes into a field of the page (the chooser may answer
// after the page's command has returned).
void bmlFeldSetzen(int id, const char* text, int n)
{
    HWND f = BmlFenster();
    if (!f || !text) return;
    char t[LAGERNRSUP + 1];
    strkopie(t, text, std::min(n, LAGERNRSUP));
    strtrim(t);
    wiDlgBetreten(f);
    wiTextSetzen(id, t);
    wiDlgVerlassen();
}
void bmlArtikelGewaehlt(const char* t) { bmlFeldSetzen(BML_ARTIKEL, t, LAGERNRSUP); }
void bmlDispoGewaehlt(const char* t) { bmlFeldSetzen(BML_DISPO, t, 10); }
void bmlPrinzipGewaehlt(const char* t) { bmlFeldSetzen(BML_PRINZIP, t, 10); }

// Einfügen: line keys 0..4 and the keyed fields; Save stores them.
void bmlEinfuegenZeile(const char* schluessel, const char* wert, void*)
{
    const int n = BmTextZeile(schluessel);
    int id = 0;
    if (n >= 0 && n < 5)
        id = BML_TEXT_1 + n;
    else if (!std::strcmp(schluessel, "D"))
        id = BML_DISPO;
    else if (!std::strcmp(schluessel, "P"))
        id = BML_PRINZIP;
    else if (!std::strcmp(schluessel, "L"))
        id = BML_ARTIKEL;
    else if (!std::strcmp(schluessel, "B"))
        id = BML_BAUWERK;
    else if (!std::strcmp(schluessel, "O"))
        id = BML_OBJEKT;
    if (id) wiTextSetzen(id, wert);
}

// The number a row's short texts are kept under. An unplaced row's
// number is the count still to place, not an instance: its texts are the
// entry's own (number 0), never those of the placed instance of that number.
int bmlTextNummer(const apparat& a)
{
    if (a.art == 2) return a.zeile;
    return a.platziert ? a.nr : 0;
}

void bmlTexte()
{
    const apparat* a = bmlBauteil();
    if (!a) return;
    // A text row's short texts are those under its line's number: where the
    // terminal list reads a strip's first terminal (its targets).
    BmlAufrufTabelle().DB1357Oeffnen(a->id, a->cd, bmlTextNummer(*a), bmlTextNummer(*a));
}

// The short-text window follows the row only while it is open; the
// focus stays on the page.
void bmlDB1357Zeigen(uint32_t id, const char* code, int nr, int zeile)
{
    if (!wiDlgSuchen("DB1357")) return;
    HWND vorn = GetForegroundWindow();
    HWND fokus = GetFocus();
    DB1357Oeffnen(id, code, nr, zeile);
    if (vorn) SetForegroundWindow(vorn);
    if (fokus) SetFocus(fokus);
}

void bmlDialogeFolgen()
{
    const apparat* a = bmlBauteil();
    if (!a) return;
    BmlAufrufTabelle().DB1357Zeigen(a->id, a->cd, bmlTextNummer(*a), bmlTextNummer(*a));
    BmlAufrufTabelle().DB1358Zeigen(a->id);
}

// The point of the mouse in a control's client pixels.
POINT bmlMausIn(int control)
{
    POINT p{};
    GetCursorPos(&p);
    if (HWND h = wiItem(control)) ScreenToClient(h, &p);
    return p;
}

// Drag notifications of the component list (BML_BAUTEILE_ZIEHEN: 1 start,
// 2 move, 3 stop) and of the preview (CTLGESTEANFANG, CTLGESTEZUG,
// CTLGESTEENDE).
void bmlZiehen(int phase, int control)
{
    const BmlAufrufe& t = BmlAufrufTabelle();
    if (phase == 1) {
        const apparat* a = bmlBauteil();
        appbteil b;
        if (bz.ziehen && a && BtlSuchen(a->id, a->cd, a->nr, &b)) t.ZiehenAnfang(3, b.bl);
    } else if (phase == 2) {
        if (control == BML_VORSCHAU)
            t.ZiehenDispStop(control);
        else {
            const POINT p = bmlMausIn(control);
            t.ZiehenUeber(control, p.x, p.y);
        }
    } else if (phase == 3) {
        if (t.ZiehenEnde() == 1) PostMessage(wiDlgFenster(), WM_COMMAND, BML_EINSETZEN, 0);
    }
}

// A control's rectangle in the page's client pixels.
RECT bmlRechteck(int control)
{
    RECT r{};
    HWND h = wiItem(control);
    if (!h) return r;
    GetWindowRect(h, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(wiDlgFenster(), &a);
    ScreenToClient(wiDlgFenster(), &b);
    return RECT{a.x, a.y, b.x, b.y};
}

void bmlGrossVorschau(bool an)
{
    if (an == (bz.grossVorschau != 0)) return;
    if (an) {
        bz.grossVorschau = BmlAufrufTabelle().VorschauAnlegen(wiDlgFenster(), BML_VORSCHAU, 0, 150, BML_VORSCHAU_GROSS);
        if (!bz.grossVorschau) return;
        // It is made over the small one; grown to a square from the copy
        // buttons' top down to the small one's bottom, over what it hides.
        RECT oben = bmlRechteck(BML_KOPIEREN), unten = bmlRechteck(BML_VORSCHAU);
        const int seite = unten.bottom - oben.top;
        if (seite > unten.bottom - unten.top)
            SetWindowPos(bz.grossVorschau, HWND_TOP, unten.left, oben.top, seite, seite, 0);
    } else {
        BmlAufrufTabelle().VorschauEntfernen();
        bz.grossVorschau = 0;
    }
    for (int id : {BML_KOPIEREN, BML_EINFUEGEN, BML_KS_VERTIKAL, BML_KS_HORIZONTAL}) wiItemZeigen(id, !an);
    // The small preview and the name it covers come back as the mode has them.
    if (an)
        for (int id : {BML_VORSCHAU, BML_BAUTEIL, BML_BAUTEIL_LABEL}) wiItemZeigen(id, 0);
    else bmlModusSetzen(bz.modus);
    bmlVorschau();
}

// ---- search and refresh --------------------------------------------------------------------

void bmlSuchen()
{
    char t[BMLFILTERSUP + 1];
    wiTextHolen(BML_SUCHTEXT, t, BMLFILTERSUP);
    strtrim(t);
    const int wahl = wiListeWahl(BML_LISTE);
    const int n = BmlSuchen(bz.zeilen, wahl, t, bz.alleTexte);
    if (n >= 0) wiListeWahlSetzen(BML_LISTE, n);
    else if (wahl != static_cast<int>(bz.zeilen.size()) - 1) wiListeWahlSetzen(BML_LISTE, -1);
    bmlLaden();
}

std::string bmlProjekt() { return std::string(VerAktuell() ? VerAktuell() : "") + "|" + std::to_string(BMStand()); }

void bmlAuffrischen(bool erzwungen)
{
    const int sprache = SprNummer();
    if (erzwungen || sprache != bz.sprache) {
        char name[80] = "";
        if (sprache > 0) SprName(name, sizeof name);
        wiTextSetzen(BML_SPRACHE, name);
        bmlGelbSetzen(BML_SPRACHE, sprache > 0);
        bz.sprache = sprache;
    }
    const std::string projekt = bmlProjekt();
    const int zaehler = AppAenderZaehler();
    std::vector<uint32_t> ids;
    int was = erzwungen || projekt != bz.projekt ? 2 : BmlAenderungPruefen(bz.zaehler, zaehler, ids);
    bz.projekt = projekt;
    bz.zaehler = zaehler;
    if (was == 0) return;
    if (was == 2) {
        bmlAufbauen();
        if (bz.gefolgt) {
            const int z = bmlZeileVonId(bz.gefolgt);
            if (z >= 0) {
                wiListeWahlSetzen(BML_LISTE, z);
                bmlLaden();
            }
        }
        return;
    }
    bool aktuell = false;
    for (uint32_t id : ids) {
        const int z = bmlZeileVonId(id);
        appgeraet g;
        if (z < 0 || GesHolen(id, &g) != 0) continue;
        std::string s;
        HulZeileFormatieren(&g, s, 0, ElzPfadModus(), nullptr);
        if (id == bz.id) aktuell = true;
        if (s == bz.zeilen[static_cast<size_t>(z)]) continue;
        bz.zeilen[static_cast<size_t>(z)] = s;
        const int wahl = wiListeWahl(BML_LISTE);
        wiListeLoeschen(BML_LISTE, z);
        wiListeEinfuegen(BML_LISTE, s.substr(0, HULZEILESUP).c_str(), z);
        wiListeWahlSetzen(BML_LISTE, wahl);
    }
    if (aktuell) bmlLaden();
}

// ---- init, exit, commands ------------------------------------------------------------------

int bmlInit(int, const char* const*)
{
    // The fields cleared below rebuild the list at once, which would use
    // up the device to open on.
    const uint32_t gehezu = bz.gehezu;
    BmlRahmenInit(wiDlgFenster());
    wiGrenzenSetzen({{BML_KENNUNG, GESKGSUP},
                     {BML_ARTIKEL, GESTTSUP},
                     {BML_BAUWERK, GESTTSUP},
                     {BML_OBJEKT, GESTTSUP},
                     {BML_DISPO, 20},
                     {BML_PRINZIP, 20},
                     {BML_ZEILENTEXT, 20},
                     {BML_SUCHTEXT, BMLFILTERSUP},
                     {BML_FILTER, BMLFILTERSUP}});
    for (int i = 0; i < 5; ++i) wiGrenzeSetzen(BML_TEXT_1 + i, GTXTEXTSUP);
    bz.gelbPinsel = CreateSolidBrush(RGB(255, 255, 0));
    for (int i = 0; i < 8; ++i) {
        char k[24];
        std::snprintf(k, sizeof k, "BMUntSort%d", i);
        bz.untSort[i] = std::clamp(VgbInt(k), 0, 2);
    }
    bz.filter[0] = '\0';
    wiTextSetzen(BML_FILTER, "");
    wiTextSetzen(BML_SUCHTEXT, "");
    bz.alleTexte = BMVorgaben().zeiflt;
    wiKnopfSetzen(BML_ALLE_TEXTE, bz.alleTexte);
    EDEINST e{};
    EdEinstLesen(&e);
    int typ = BmlTypAusEinstellung(e.bmlist);
    bz.gehezu = gehezu;
    if (bz.gehezu) typ = 0;
    wiRadioSetzen(BML_TYP_ALLE, typ, 8);
    bz.letzterTypFilter = -1;
    wiKnopfSetzen(BML_INTERN, 1);
    wiKnopfSetzen(BML_EXTERN, 1);
    bz.sortEinst = std::clamp(EdEinst()->bmsort, 0, 2);
    wiRadioSetzen(BML_SORT_BM, bz.sortEinst, 3);
    wiRadioSetzen(BML_BAUTEILE_SORT_CODE, bz.untSort[typ], 3);
    wiKnopfSetzen(BML_VORSCHAU_VARIANTEN, 1);
    wiKnopfSetzen(BML_VORSCHAU_QUERVERWEISE, 1);
    wiItemFont(BML_LISTE, static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)));
    wiItemFont(BML_BAUTEILE, static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)));
    bz.modus = -1;
    wiItemZeigen(BML_VERSTECKT, 0);
    bz.zaehler = -1;
    bz.projekt.clear();
    bz.grossVorschau = 0;
    bmlAuffrischen(true);
    BmlAufrufTabelle().ZiehKnopfAnmelden(wiDlgFenster(), BML_BAUTEILE, BML_BAUTEILE_ZIEHEN);
    return 0;
}

}  // namespace

bool BmlAenderungenKlaeren()
{
    HWND f = BmlFenster();
    if (!f) return true;
    wiDlgBetreten(f);
    const bool weiter = bmlVerlassen();
    // Nein: the typing goes now, so that the page's own closing does not
    // ask again.
    if (weiter && bmlBearbeitet()) bmlLaden();
    wiDlgVerlassen();
    return weiter;
}

namespace {

int bmlExit()
{
    BmlAufrufTabelle().ZiehKnopfAbmelden(BML_BAUTEILE);
    if (bz.grossVorschau) BmlAufrufTabelle().VorschauEntfernen();
    bz.grossVorschau = 0;
    wiTooltipsLoeschen();
    BmlRahmenExit();
    bz.ids.clear();
    bz.zeilen.clear();
    bz.bauteile.clear();
    bz.id = 0;
    if (bz.gelbPinsel) DeleteObject(bz.gelbPinsel);
    bz.gelbPinsel = 0;
    bz.spracheGelb = false;
    for (bool& g : bz.gelb) g = false;
    EdtFokus();
    return 0;
}

void bmlEnter()
{
    if (wiGrbuAusloesen()) return;
    const int f = wiFokusId();
    HWND d = wiDlgFenster();
    if (f == BML_SUCHTEXT)
        PostMessage(d, WM_COMMAND, BML_SUCHEN, 0);
    else if ((f >= BML_TEXT_1 && f <= BML_TEXT_5) || f == BML_BAUWERK || f == BML_OBJEKT || f == BML_EXTERN_BAUTEIL ||
             f == BML_KENNUNG || f == BML_DISPO || f == BML_PRINZIP || f == BML_ARTIKEL)
        PostMessage(d, WM_COMMAND, BML_SPEICHERN, 0);
    else if (f == BML_ZEILENTEXT)
        PostMessage(d, WM_COMMAND, BML_EINSETZEN, 0);
    else if (f == BML_BAUTEILE) {
        const apparat* a = bmlBauteil();
        PostMessage(d, WM_COMMAND, a && a->platziert ? BML_POSITION : BML_EINSETZEN, 0);
    }
}

int bmlBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (BmlRahmenNachricht(nachricht, wp, lp)) return 1;
    if (nachricht == WM_CTLCOLOREDIT || nachricht == WM_CTLCOLORSTATIC) return bmlFarbe(wp, lp);
    if (nachricht == WM_CONTEXTMENU) {
        // Over the small preview the big one; elsewhere the page's menu.
        if (static_cast<HWND>(wp) == wiItem(BML_VORSCHAU))
            bmlGrossVorschau(true);
        else
            PostMessage(wiDlgFenster(), WM_COMMAND, BML_MENUE, 0);
        return 1;
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    const int code = HIWORD(wp);
    if (id >= BML_TYP_ALLE && id <= BML_TYP_KNX) {
        if (code == BN_CLICKED) {
            wiRadioSetzen(BML_BAUTEILE_SORT_CODE, bz.untSort[id - BML_TYP_ALLE], 3);
            bmlAufbauen();
        }
        return 0;
    }
    switch (id) {
    case BML_LISTE:
        if (code != LBN_SELCHANGE) break;
        if (!bmlVerlassen()) {
            wiListeWahlSetzen(BML_LISTE, bmlZeileVonId(bz.id));
            break;
        }
        bmlLaden();
        break;
    case BML_BAUTEILE:
        if (code == LBN_SELCHANGE) bmlDetail();
        else if (code == LBN_DBLCLK)
            PostMessage(wiDlgFenster(), WM_COMMAND,
                        bmlBauteil() && bmlBauteil()->platziert ? BML_POSITION : BML_EINSETZEN, 0);
        break;
    case BML_FILTER:
        if (wiEditGeaendert(BML_FILTER, wp)) {
            bmlFeld(BML_FILTER, bz.filter, sizeof bz.filter, BMLFILTERSUP);
            bmlAufbauen();
        }
        break;
    case BML_SORT_BM:
    case BML_SORT_PFAD:
    case BML_SORT_KENNUNG:
        // The sort mode is shared with the editor's sub-component list.
        if (code == BN_CLICKED) {
            EdEinst()->bmsort = wiRadio(BML_SORT_BM, 3);
            DB1359SortierungFolgen();
            bmlAufbauen();
        }
        break;
    case BML_INTERN:
    case BML_EXTERN:
        if (code == BN_CLICKED) {
            if (!wiKnopf(BML_INTERN) && !wiKnopf(BML_EXTERN))
                wiKnopfSetzen(id == BML_INTERN ? BML_EXTERN : BML_INTERN, 1);
            PostMessage(wiDlgFenster(), WM_COMMAND, BML_INT_EXT_NEU, 0);
        }
        break;
    case BML_INT_EXT_NEU: bmlAufbauen(); break;
    case BML_ALLE_TEXTE:
        if (code == BN_CLICKED) {
            bz.alleTexte = wiKnopf(BML_ALLE_TEXTE);
            bmlAufbauen();
        }
        break;
    case BML_BAUTEILE_SORT_CODE:
    case BML_BAUTEILE_SORT_POSITION:
    case BML_BAUTEILE_SORT_TEXT:
        if (code == BN_CLICKED) bmlBauteileAufbauen();
        break;
    case 1: bmlEnter(); break;
    case 2: EdtFokus(); break;
    case BML_SUCHEN: bmlSuchen(); break;
    case BML_SPEICHERN:
        // A refused save keeps the fields as typed, for a mend.
        if (bmlSpeichern(false)) bmlLaden();
        break;
    case BML_TEXTE_SPEICHERN: (void)bmlSpeichern(true); break;
    case BML_NEU_LESEN:
    case BML_VERWERFEN: bmlLaden(); break;
    case BML_TEXTANSICHT:
        BmtEditAnsicht(BmtEditAnsicht(-1) ? 0 : 1);
        bmlTexteZeigen();
        break;
    case BML_EINSETZEN: bmlEinsetzen(); break;
    case BML_POSITION: bmlPosition(); break;
    case BML_BESCHRIFTEN: bmlBeschriften(); break;
    case BML_TEXTE: bmlTexte(); break;
    case BML_DIALOGE_FOLGEN: bmlDialogeFolgen(); break;
    case BML_KS_VERTIKAL:
    case BML_KS_HORIZONTAL: bmlKontaktspiegel(id); break;
    case BML_ARTIKEL_WAEHLEN:
        if (bz.id) BmlAufrufTabelle().DB1210Oeffnen(bmlArtikelGewaehlt);
        break;
    case BML_DISPO_WAEHLEN:
    case BML_PRINZIP_WAEHLEN:
        if (bz.id)
            BmlAufrufTabelle().DB1232Oeffnen(id == BML_DISPO_WAEHLEN ? 0 : 1,
                                             id == BML_DISPO_WAEHLEN ? bmlDispoGewaehlt : bmlPrinzipGewaehlt);
        break;
    case BML_NEU_ZUWEISEN:
        if (bz.id) HbzNeuDefinieren(bz.id);
        break;
    case BML_UMNUMMERIEREN:
        if (bz.id) BmlAufrufTabelle().DB1360Oeffnen(bz.id, BmlFenster());
        break;
    case BML_KOPIEREN:
        if (bz.id) BmTextInClip(bz.id, "H", 0);
        break;
    case BML_EINFUEGEN:
        if (bz.id) BmTextAusClip(bmlEinfuegenZeile, nullptr);
        break;
    case BML_MENUE:
        if (bz.id) wiDlgPopupMenu("BMLBEARB_RM", static_cast<LPARAM>(GetMessagePos()), wiDlgFenster());
        break;
    case BML_BAUTEILE_ZIEHEN: bmlZiehen(static_cast<int>(lp), BML_BAUTEILE); break;
    case CTLGESTEANFANG:
    case CTLGESTEZUG:
    case CTLGESTEENDE: bmlZiehen(id - CTLGESTEANFANG + 1, BML_VORSCHAU); break;
    case BML_VORSCHAU:
        // A static reports the double click, a display surface both clicks.
        if (code == STN_DBLCLK || lp == VORSCHAUDOPPEL || lp == VORSCHAURECHTS) bmlGrossVorschau(true);
        break;
    case BML_VORSCHAU_GROSS: bmlGrossVorschau(false); break;
    case BML_VORSCHAU_VARIANTEN:
    case BML_VORSCHAU_QUERVERWEISE:
        if (code == BN_CLICKED) bmlVorschau();
        break;
    case BML_TYP_SETZEN:
        wiRadioSetzen(BML_TYP_ALLE, static_cast<int>(lp), 8);
        bmlAufbauen();
        break;
    case BML_GEHE_ZU: {
        const int z = bmlZeileVonId(bz.gehezu);
        bz.gehezu = 0;
        if (z >= 0) wiListeWahlSetzen(BML_LISTE, z);
        bmlLaden();
        break;
    }
    case 2998: bmlAuffrischen(true); break;
    case 2999: {
        // The editor reads its settings again whenever it comes up, which
        // puts the sort of the settings back: the page follows only a
        // setting that changed, never undoes the order the user chose
        // (the rows would move under the next click).
        const int einst = std::clamp(EdEinst()->bmsort, 0, 2), gewaehlt = wiRadio(BML_SORT_BM, 3);
        if (einst != bz.sortEinst && einst != gewaehlt) {
            bz.sortEinst = einst;
            wiRadioSetzen(BML_SORT_BM, einst, 3);
            bmlAufbauen();
        } else if (einst != gewaehlt) {
            EdEinst()->bmsort = gewaehlt;  // the sub-component list sorts as the page
        }
        bmlAuffrischen(false);
        break;
    }
    default: break;
    }
    return 0;
}

}  // namespace

// ---- rules --------------------------------------------------------------------------------------

void BmlZeilenBauen(int typFilter, int intext, const char* filter, int alleTexte, int sortierung,
                    std::vector<std::string>& zeilen, std::vector<uint32_t>& ids)
{
    zeilen.clear();
    ids.clear();
    BMDateiAktuell(0);
    BmlLauf lauf{typFilter, intext, filter, alleTexte, &zeilen, &ids};
    bmlLauf = &lauf;
    HbkIndexAufbauen();
    if (HbkListeSortieren(sortierung) == 0) {
        GesDurchlaufen(
            [](const appgeraet* g, void*) {
                if (!BmTypPasst(bmlLauf->typFilter, g)) return;
                const int in = bmlLauf->intext;
                if ((in == 1 && g->n2 != 0) || (in == 2 && g->n2 == 0)) return;
                HbkListeDazu(g);
            },
            nullptr);
        HbkListeDurchlaufen(bmlZeileDazu, nullptr);
    }
    HbkIndexFrei();
    bmlLauf = nullptr;
}

int BmlTypAusEinstellung(int wert) { return wert == 0 ? 1 : wert == 1 ? 0 : std::clamp(wert, 0, 7); }

bool BmlZeilePasst(const std::string& zeile, const char* filter, int alleTexte)
{
    if (!filter || !filter[0]) return true;
    char sichtbar[HULZEILESUP + 1];
    const size_t n = std::min(zeile.size(), static_cast<size_t>(HULZEILESUP));
    std::memcpy(sichtbar, zeile.data(), n);
    sichtbar[n] = 0;
    if (strposi(sichtbar, filter) >= 0) return true;
    HulZeileLaden(zeile.c_str());
    return HulZeileSuchen(filter, alleTexte ? 1 : 0) != 0;
}

int BmlSuchen(const std::vector<std::string>& zeilen, int ab, const char* text, int alleTexte)
{
    if (!text || !text[0]) return -1;
    for (size_t i = static_cast<size_t>(std::max(ab + 1, 0)); i < zeilen.size(); ++i)
        if (BmlZeilePasst(zeilen[i], text, alleTexte)) return static_cast<int>(i);
    return -1;
}

int BmlAenderungPruefen(int alt, int neu, std::vector<uint32_t>& ids)
{
    ids.clear();
    if (neu == alt) return 0;
    if (alt < 0 || neu < alt || neu - alt > APPRINGSUP) return 2;
    struct Sammler {
        std::vector<uint32_t>* ids;
        bool umbau;
        int anzahl;
    } s{&ids, false, 0};
    for (int z = alt + 1; z <= neu && !s.umbau; ++z) {
        const int vorher = s.anzahl;
        AppRingDurchlaufen(
            z,
            [](uint32_t id, int art, void* v) {
                auto* w = static_cast<Sammler*>(v);
                ++w->anzahl;
                if (art != 1) w->umbau = true;
                else if (std::find(w->ids->begin(), w->ids->end(), id) == w->ids->end()) w->ids->push_back(id);
            },
            &s);
        if (s.anzahl == vorher) s.umbau = true;  // an unspecified change
    }
    return s.umbau ? 2 : 1;
}

bool BmlNurZiffern(const char* text) { return text && text[0] && nurzeichen(text, "0123456789"); }

// ---- the page's services ----------------------------------------------------------------------------

int BmlBearbOeffnen()
{
    if (!AppAktiv()) return 0;
    if (BmlFensterHeben()) return 1;
    const char* name = BmlIstExtern() ? "BMLBEARB_EXT" : "BMLBEARB_INT";
    HWND f = BmlIstExtern() ? wiDlgOeffnen(name, bmlInit, bmlExit, bmlBefehl)
                            : wiDlgEinbetten(anwHauptfenster(), name, bmlInit, bmlExit, bmlBefehl, nullptr, 0);
    if (f) ShowWindow(f, SW_SHOW);
    return f != 0;
}

void BmlUmschalten() { wiSeiteUmschalten(1532); }

void BmlAnmelden()
{
    EdtAufrufe e;
    e.BmlUmschalten = BmlUmschalten;
    e.BmlGeheZu = BmlGeheZu;
    e.BmlEditorAuswahl = BmlEditorAuswahl;
    EdtAufrufeSetzen(e);
    BmlAufrufe a;
    a.DB1210Oeffnen = DB1210Oeffnen;
    a.DB1232Oeffnen = DB1232Oeffnen;
    a.DB1357Oeffnen = DB1357Oeffnen;
    a.DB1357Zeigen = bmlDB1357Zeigen;
    a.DB1358Oeffnen = DB1358Oeffnen;
    a.DB1358Zeigen = DB1358Zeigen;
    a.DB1360Oeffnen = DB1360Oeffnen;
    a.BtlVorschauZeichnen = BtlVorschauZeichnen;
    a.BtlVorschauFenster = BtlVorschauFenster;
    a.VorschauLeeren = VorschauLeeren;
    a.VorschauAnlegen = VorschauAnlegen;
    a.VorschauEntfernen = VorschauEntfernen;
    a.ZiehKnopfAnmelden = ZiehKnopfAnmelden;
    a.ZiehKnopfAbmelden = ZiehKnopfAbmelden;
    a.ZiehenAnfang = ZiehenAnfang;
    a.ZiehenUeber = ZiehenUeber;
    a.ZiehenDispStop = ZiehenDispStop;
    a.ZiehenEnde = ZiehenEnde;
    BmlAufrufeSetzen(a);
}

void BmlGeheZu(uint32_t id)
{
    bz.gehezu = id;
    if (HWND f = BmlFenster()) PostMessage(f, WM_COMMAND, BML_GEHE_ZU, 0);
    BmlUmschalten();
}

void BmlEditorAuswahl(uint32_t id)
{
    HWND f = BmlFenster();
    if (!f) {
        // The closed page opens on the device picked last, not on the
        // one its last filter showed.
        bz.gehezu = id;
        bz.gefolgt = 0;
        return;
    }
    if (id == bz.gefolgt) return;
    bz.gefolgt = id;
    bz.gehezu = id;
    appgeraet g;
    int index = 0;
    if (GesHolen(id, &g) == 0) {
        for (int i = 1; i < 8; ++i)
            if (BmTypPasst(i, &g)) index = i;
    }
    if (bz.typFilter != 0 && index != bz.typFilter)
        PostMessage(f, WM_COMMAND, BML_TYP_SETZEN, index);
    else
        PostMessage(f, WM_COMMAND, BML_GEHE_ZU, 0);
}

void BmlNachricht(int id, LPARAM lp)
{
    if (HWND f = BmlFenster()) PostMessage(f, WM_COMMAND, static_cast<WPARAM>(id), lp);
}

HWND BmlDialogOeffnen(const char* name, int (*init)(int, const char* const*), int (*exit)(),
                      int (*befehl)(UINT, WPARAM, LPARAM), LPARAM param)
{
    return wiDlgOeffnenBei(BmlFenster(), name, init, exit, befehl, nullptr, param);
}
