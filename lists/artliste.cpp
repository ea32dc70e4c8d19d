// The article and sub-article lists (see artliste.h).
#include "lists/artliste.h"

#include "lists/einzseite.h"
#include "lists/listdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "controls/elzeile.h"
#include "controls/lisanzeige.h"
#include "equipment/ges.h"
#include "equipment/lagerart.h"
#include "equipment/nartikel.h"
#include "equipment/nhuliste.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/pfade.h"
#include "support/texte.h"
#include "resources/velmo/artliste_ids.h"
#include "resources/velmo/listdlg_ids.h"
#include "resources/velmo/titeldlg_ids.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/wiwerk.h"

namespace {

// Field separator of a record's line form: alLesen splits a line on it and alZeile joins the
// fields with it.
constexpr char ARTTRENNER = 0x1C;

// A field of a record: 0 the number, then texts or sub articles.
char* alFeld(void* satz, bool artikelArt, int i)
{
    // Field 0 is the number. For an article, field i is text[i-1], so i = 2 gives text[1]. For a
    // sub-article record, field i is art[i-1].
    if (artikelArt) {
        auto* a = static_cast<artikel*>(satz);
        return i == 0 ? a->nr : a->text[i - 1];
    }
    auto* s = static_cast<stueckliste*>(satz);
    return i == 0 ? s->nr : s->art[i - 1];
}

// The record is zeroed first, so fields missing from a short line stay empty. Only the first
// anzahl fields are read, and anything after them is ignored. The result is always 1.
int alLesen(void* satz, const char* zeile, bool artikelArt, size_t groesse)
{
    std::memset(satz, 0, groesse);
    const int anzahl = artikelArt ? ARTTEXTANZ + 1 : STLARTANZ + 1;
    const char* p = zeile;
    // The loop ends early once no separator is left: a line without one fills only field 0.
    for (int i = 0; i < anzahl && p; ++i) {
        const char* e = std::strchr(p, ARTTRENNER);
        const std::string f = e ? std::string(p, e) : std::string(p);
        // The number and every sub-article field are cut to ARTNRSUP characters, and article texts
        // to ARTTEXTSUP. Each capacity is that limit plus one.
        strkopie(alFeld(satz, artikelArt, i), i == 0 || !artikelArt ? ARTNRSUP + 1 : ARTTEXTSUP + 1, f.c_str(),
                 i == 0 || !artikelArt ? ARTNRSUP : ARTTEXTSUP);
        p = e ? e + 1 : nullptr;
    }
    return 1;
}

// Every field is written, empty ones included, so the line always holds anzahl-1 separators. A
// line longer than groesse-1 characters is cut there.
void alZeile(const void* satz, char* zeile, int groesse, bool artikelArt)
{
    const int anzahl = artikelArt ? ARTTEXTANZ + 1 : STLARTANZ + 1;
    std::string z = alFeld(const_cast<void*>(satz), artikelArt, 0);
    for (int i = 1; i < anzahl; ++i) z.append(1, ARTTRENNER).append(alFeld(const_cast<void*>(satz), artikelArt, i));
    strkopie(zeile, static_cast<size_t>(groesse), z.c_str(), groesse - 1);
}

// What differs between the two lists.
struct AlArt {
    // Chooses between the two record types, artikel and stueckliste, everywhere a field or size is
    // taken.
    bool artikelArt;
    const char* liste;
    const char* einz;
    const char* menu;
    const char* kopf[4];
    int felder;        // fields of a record
    int feldLaenge;    // characters of fields 1..
    int suchFelder;    // fields searched
};
// The article list searches its number and first five texts, and its text fields take ARTTEXTSUP
// characters.
const AlArt alArtikel = {true, "AppArtListe", "AppArtEinz", "AppArtListe_RM", {"Nummer", "Text 1", "Text 2", "Text 3"},
                         ARTTEXTANZ + 1, ARTTEXTSUP, 6};
// Sub-article fields are sized like article numbers (ARTNRSUP), and all of them are searched.
const AlArt alStk = {false, "AppStkListe", "AppStkEinz", "AppStkListe_RM", {"Oberartikel", "Teil 1", "Teil 2", "Teil 3"},
                     STLARTANZ + 1, ARTNRSUP, STLARTANZ + 1};

// One state is shared by whichever list is open; alOeffnen closes the other kind first, so art
// always names the open list. einzZeile is the row shown in the single-record dialog (-1 none).
// einzGeaendert marks unsaved edits there.
struct AlZustand {
    const AlArt* art = nullptr;
    HWND liste = 0;
    HWND einz = 0;
    int einzZeile = -1;
    int einzGeaendert = 0;
};
AlZustand alz;
// Index 0 holds the article buffer and 1 the sub-article buffer. Each holds fields 1.. of a copied
// record, never its number.
std::vector<std::string> alPuffer[2];   // paste buffers, kept while the program runs

// Null for a row outside the list, so a single-record dialog with einzZeile -1 finds no record.
void* alSatz(int z) { return z >= 0 && z < ElzAnzahl(AL_LISTE) ? ElzSatz(AL_LISTE, z) : nullptr; }

int alKopf(int index, char* text)
{
    if (index < 0 || index > 3) return -1;
    std::snprintf(text, 256, "%s", alz.art->kopf[index]);
    return 1 + 21 * index;
}

// Draws the first four fields cut to 20 characters, then "..." at column 85. The colour is set
// grey just before the "..." when every later field is empty. For articles those are fields 4 to
// ARTTEXTANZ, for sub-articles only field 4.
void alMalen(int zeile)
{
    void* s = alSatz(zeile);
    if (!s) return;
    for (int i = 0; i < 4; ++i) {
        char t[21];
        strbreite(t, alFeld(s, alz.art->artikelArt, i), 20);
        LisText(1 + 21 * i, 0, t);
    }
    bool voll = false;
    const int bis = alz.art->artikelArt ? ARTTEXTANZ : 4;
    for (int i = 4; i <= bis; ++i) voll = voll || alFeld(s, alz.art->artikelArt, i)[0] != '\0';
    if (!voll) LisFarbe(196, 196, 196);
    LisText(85, 0, "...");
}

int alSpalte(int x) { return x <= 21 ? 0 : x <= 42 ? 1 : x <= 63 ? 2 : x <= 84 ? 3 : -1; }

// Fills the in-place editor for a cell. start and breite are set only when a record and a shown
// field are hit, otherwise text stays empty.
void alZelleText(int zeile, int spalte, int* start, int* breite, char* text, int groesse)
{
    text[0] = '\0';
    void* s = alSatz(zeile);
    const int f = alSpalte(spalte);
    if (!s || f < 0) return;
    *start = 1 + 21 * f;
    *breite = 20;
    // Article text cells get a prefix of character 27, "M" and ARTTEXTSUP before a tab; number
    // cells and sub-article cells get the bare text.
    if (alz.art->artikelArt && f > 0)
        std::snprintf(text, static_cast<size_t>(groesse), "%cM %d\t%s", 27, ARTTEXTSUP, alFeld(s, true, f));
    else
        std::snprintf(text, static_cast<size_t>(groesse), "%s", alFeld(s, alz.art->artikelArt, f));
}

// Writes an edited cell back, limited to ARTNRSUP for the number and feldLaenge otherwise. It then
// marks the list changed, so closing asks to save.
void alZelleSpeichern(int zeile, int spalte, const char* text)
{
    void* s = alSatz(zeile);
    const int f = alSpalte(spalte);
    if (!s || f < 0) return;
    const int n = f == 0 ? ARTNRSUP : alz.art->feldLaenge;
    strkopie(alFeld(s, alz.art->artikelArt, f), static_cast<size_t>(n) + 1, text, n);
    ElzGeaendertSetzen(AL_LISTE, 1);
}

void alEinzOeffnen(int zeile);

int alEreignis(int ereignis, int zeile)
{
    // The shared list dialog code sees every event first.
    LsdEreignis(AL_LISTE, ereignis);
    switch (ereignis) {
    case LISCURSOR: case LISANZAHL: case LISAKTGESETZT:
        // Keeps an open single-record dialog on the list's current row; posting leaves the switch
        // to it.
        if (alz.einz && IsWindow(alz.einz)) PostMessage(alz.einz, WM_COMMAND, EINZ_ZEILE, zeile);
        break;
    case LISLEER: case LISAKTIV: {
        int spalte = 0, z = 0;
        LisKlickZelle(AL_LISTE, &spalte, &z);
        // A click in the "..." column opens the whole record; a click on a shown field edits that
        // cell in place.
        if (alSpalte(spalte) < 0) alEinzOeffnen(zeile);
        else LisEditStart(AL_LISTE, zeile, spalte, 1, alZelleText, alZelleSpeichern);
        break;
    }
    case LISKONTEXT: {
        int x = 0, y = 0;
        LisKlickHolen(AL_LISTE, &x, &y);
        wiKontextMenu(alz.art->menu, MAKELPARAM(x, y), wiItem(AL_LISTE));
        break;
    }
    default: break;
    }
    return 0;
}

// An article number names one article, and devices name their article by
// it: a number twice in the list, or a number that devices name gone from
// it, would leave the lists showing the wrong article or none. -1 (said)
// when the list must not be saved so.
int alNummernPruefen(const std::vector<artikel>& neu)
{
    // The map counts only non-empty numbers. A number found twice is reported, and of several
    // repeated numbers, the first in sorted order.
    std::map<std::string, int> anzahl;
    for (const artikel& a : neu)
        if (!strleer(a.nr)) ++anzahl[a.nr];
    for (const auto& [nr, n] : anzahl)
        if (n > 1) {
            wiMeldung("Die Artikelnummer %s steht %d-mal in der Liste; nichts gespeichert.", nr.c_str(), n);
            return -1;
        }
    // Only numbers of the stored list that the new list drops are checked against the devices;
    // kept and empty numbers are skipped.
    for (const artikel& a : ArtListe()) {
        if (strleer(a.nr) || anzahl.count(a.nr)) continue;
        struct Nenner {
            const char* nr;
            int n = 0;
            uint32_t erstes = 0;
        } nenner{a.nr};
        // A lambda without captures, so it passes as a plain callback; the counter travels through
        // the void pointer.
        GesDurchlaufen(
            [](const appgeraet* g, void* v) {
                auto* z = static_cast<Nenner*>(v);
                if (std::strcmp(g->lt, z->nr) != 0) return;
                if (z->n++ == 0) z->erstes = g->id;
            },
            &nenner);
        if (nenner.n == 0) continue;
        char kennung[HULKENNSUP + 1];
        NhuKennungHolen(kennung, sizeof kennung, nenner.erstes);
        wiMeldung("Die Artikelnummer %s fehlt in der Liste, %d Betriebsmittel nennen sie (%s%s); nichts gespeichert.",
                  a.nr, nenner.n, kennung, nenner.n > 1 ? ", ..." : "");
        return -1;
    }
    return 0;
}

int alSpeichern()
{
    // The article list is checked before it replaces ArtListe, so a refused save leaves the stored
    // list as it was. Sub-article lists are replaced without a check.
    if (alz.art->artikelArt) {
        std::vector<artikel> neu;
        for (int i = 0; i < ElzAnzahl(AL_LISTE); ++i) neu.push_back(*static_cast<artikel*>(alSatz(i)));
        if (alNummernPruefen(neu) != 0) return -1;
        ArtListe() = std::move(neu);
    } else {
        std::vector<stueckliste>& l = StlListe();
        l.clear();
        for (int i = 0; i < ElzAnzahl(AL_LISTE); ++i) l.push_back(*static_cast<stueckliste*>(alSatz(i)));
    }
    ArtSortieren();
    // After a failed write the lists in memory are already replaced, but the changed flag stays
    // set, so closing asks again.
    if (ArtDateiSchreiben() != 0) {
        // The file and why: an article file that is not set has no name.
        const char* name = ArtDateiName();
        wiMeldung("Kann die Artikeldatei %s nicht schreiben.\n%s", name[0] ? name : "(keine)", ArtDateiFehler());
        return -1;
    }
    ElzGeaendertSetzen(AL_LISTE, 0);
    return 0;
}

// Searches a snapshot of each row's searched fields, starting after the current row and reading at
// most 80 characters. With no hit, or an empty trimmed text, the cursor stays.
void alSuchen()
{
    char t[81];
    wiTextHolen(AL_SUCHTEXT, t, 80);
    strtrim(t);
    std::vector<std::vector<std::string>> felder;
    for (int i = 0; i < ElzAnzahl(AL_LISTE); ++i) {
        std::vector<std::string> f;
        for (int k = 0; k < alz.art->suchFelder; ++k) f.push_back(alFeld(alSatz(i), alz.art->artikelArt, k));
        felder.push_back(f);
    }
    const int n = ArtListeSuchen(felder, LisAkt(AL_LISTE), t);
    if (n >= 0) LisAktSetzen(AL_LISTE, n);
}

int alInit(int, const char* const*)
{
    alz.liste = wiDlgFenster();
    wiDlgPosLadenAkt();
    // Stock is loaded before the list is built from the article data.
    LagerLaden();
    wiTextSetzen(AL_DATEI, pfadkurzn(ArtDateiName(), 80));
    const bool a = alz.art->artikelArt;
    ElzAnlegen(AL_LISTE, a ? sizeof(artikel) : sizeof(stueckliste), a ? ArtSatzLesen : StkSatzLesen,
               a ? ArtSatzZeile : StkSatzZeile, a ? ArtSatzNeu : StkSatzNeu);
    if (a) for (const artikel& x : ArtListe()) ElzAnhaengen(AL_LISTE, &x);
    else for (const stueckliste& x : StlListe()) ElzAnhaengen(AL_LISTE, &x);
    // An empty file still yields one new record, so the list never opens empty.
    if (ElzAnzahl(AL_LISTE) == 0) {
        std::vector<char> neu(a ? sizeof(artikel) : sizeof(stueckliste));
        (a ? ArtSatzNeu : StkSatzNeu)(neu.data());
        ElzAnhaengen(AL_LISTE, neu.data());
    }
    ElzAufbauen(AL_LISTE, alKopf, nullptr, alMalen, alEreignis);
    // Cleared after filling, so the rows added at start do not count as an edit.
    ElzGeaendertSetzen(AL_LISTE, 0);
    wiGrenzeSetzen(AL_SUCHTEXT, 80);
    return 0;
}

int alExit()
{
    // A save is offered only after edits and done on answer 1; the list closes whatever the save
    // returns.
    if (ElzGeaendert(AL_LISTE) && wiFrage(TextNr(39)) == 1) alSpeichern();
    // The single-record dialog is closed before the rows are freed, because it reads its record
    // from this list.
    if (alz.einz && IsWindow(alz.einz)) wiDlgSlotSchliessen(wiDlgSlot(alz.einz));
    ElzFreigeben(AL_LISTE);
    wiDlgPosSichernAkt();
    alz.liste = 0;
    return 0;
}

int alBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // The list control sees every message before the dialog handles it.
    LisNachricht(AL_LISTE, nachricht, wp, lp);
    const LsdRuf ruf{AL_LISTE, alSpeichern, alEinzOeffnen, alZelleText, alZelleSpeichern};
    if (LsdSchliessKnopf(ruf, nachricht, wp)) return 1;
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    // Id 1 (Enter) searches only while the search text has focus and no cell is being edited.
    if (id == AL_SUCHEN || (id == 1 && !LisEditFokus(AL_LISTE) && wiFokusId() == AL_SUCHTEXT)) {
        alSuchen();
        return 0;
    }
    if (LsdBefehl(ruf, id)) return 0;
    // Only the article list answers AL_EINSTELLEN, by opening the "Lager" page group.
    if (id == AL_EINSTELLEN && alz.art->artikelArt) wiSeiteGruppeEditieren("Lager");
    return 0;
}

// ---- single record --------------------------------------------------------------------------------

void* aeSatz()
{
    // The record lives in the list dialog, so that dialog is entered to read it. The result is
    // null when the list is closed or the row is invalid.
    if (!alz.liste || !wiDlgBetreten(alz.liste)) return nullptr;
    void* s = alSatz(alz.einzZeile);
    wiDlgVerlassen();
    return s;
}

int aeLaenge(int i) { return i == 0 ? ARTNRSUP : alz.art->feldLaenge; }
// Field controls are numbered on from AE_FELD1, so field i > 0 uses AE_FELD1 + i - 1.
int aeId(int i) { return i == 0 ? AE_NUMMER : AE_FELD1 + i - 1; }

void aeZeigen()
{
    void* s = aeSatz();
    // Without a record every field is shown empty.
    for (int i = 0; i < alz.art->felder; ++i) wiTextSetzen(aeId(i), s ? alFeld(s, alz.art->artikelArt, i) : "");
    alz.einzGeaendert = 0;
}

std::vector<std::string> aeFelder()
{
    std::vector<std::string> f;
    for (int i = 0; i < alz.art->felder; ++i) {
        char t[ARTTEXTSUP + 1];
        // Each field is read up to its own limit and then trimmed.
        wiTextHolen(aeId(i), t, aeLaenge(i));
        strtrim(t);
        f.push_back(t);
    }
    return f;
}

void aeSpeichern()
{
    void* s = aeSatz();
    if (!s) return;
    const std::vector<std::string> f = aeFelder();
    for (int i = 0; i < alz.art->felder; ++i)
        strkopie(alFeld(s, alz.art->artikelArt, i), static_cast<size_t>(aeLaenge(i)) + 1, f[static_cast<size_t>(i)].c_str(),
                 aeLaenge(i));
    alz.einzGeaendert = 0;
    // The list learns of the change by a posted message, which arrives after this returns.
    PostMessage(alz.liste, WM_COMMAND, LSD_EINZELN_GESPEICHERT, alz.einzZeile);
}

int aeInit(int, const char* const*)
{
    alz.einz = wiDlgFenster();
    wiDlgPosLadenAkt();
    wiKnopfSetzen(AE_SCHLIESSEN, 1);
    // Edit limits match the record's field sizes, so text typed there fits when saved.
    for (int i = 0; i < alz.art->felder; ++i) wiGrenzeSetzen(aeId(i), aeLaenge(i));
    aeZeigen();
    return 0;
}

int aeExit()
{
    // Unsaved edits are offered for saving on answer 1 before the dialog closes.
    if (alz.einzGeaendert && wiFrage(TextNr(39)) == 1) aeSpeichern();
    wiDlgPosSichernAkt();
    alz.einz = 0;
    return 0;
}

int aeBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (EinzSeiteSchliessKnopf(nachricht, wp, alz.einzGeaendert, aeSpeichern)) return 1;
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    // Articles and sub-articles keep separate paste buffers, chosen by the open list's kind.
    std::vector<std::string>& puffer = alPuffer[alz.art->artikelArt ? 0 : 1];
    // Any change in a field control marks the record edited.
    if (id >= AE_NUMMER && id < AE_FELD1 + alz.art->felder) {
        if (wiEditGeaendert(id, wp)) alz.einzGeaendert = 1;
        return 0;
    }
    if (EinzSeiteKnopf(id, lp, alz.einzGeaendert, alz.einzZeile, aeSpeichern, aeZeigen)) return 0;
    switch (id) {
    case AE_KOPIEREN: {
        const std::vector<std::string> f = aeFelder();
        // The number is left out, so pasting never changes a record's number.
        puffer.assign(f.begin() + 1, f.end());
        break;
    }
    case AE_EINFUEGEN: {
        POINT p{};
        GetCursorPos(&p);
        // The paste menu opens at the mouse; its choice comes back as a TD_ command.
        wiKontextMenu("TXTINSFUNK", MAKELPARAM(p.x, p.y), wiDlgFenster());
        break;
    }
    case TD_ERGAENZEN: case TD_UEBERSCHREIBEN: case TD_UEBERSCHREIBEN_LOESCHEN: {
        std::vector<std::string> f = aeFelder();
        std::vector<std::string> rest(f.begin() + 1, f.end());
        ArtEinfuegen(rest, puffer, id);
        // Pastes into fields 1.. and marks the record edited. For example, with buffer {"x",""},
        // fields {"","y"} and TD_ERGAENZEN, the result is {"x","y"}.
        for (size_t i = 0; i < rest.size(); ++i) wiTextSetzen(aeId(static_cast<int>(i) + 1), rest[i].c_str());
        alz.einzGeaendert = 1;
        break;
    }
    default: break;
    }
    return 0;
}

void alEinzOeffnen(int zeile)
{
    // A dialog that is already open only switches to the new row.
    alz.einzZeile = zeile;
    if (alz.einz && IsWindow(alz.einz)) {
        PostMessage(alz.einz, WM_COMMAND, EINZ_ZEILE, zeile);
        return;
    }
    wiDlgOeffnenUnter(alz.liste, alz.art->einz, aeInit, aeExit, aeBefehl, 0, nullptr);
}

void alOeffnen(const AlArt& art)
{
    // Reopening the same kind only brings it forward. The other kind is closed first, because both
    // share alz.
    if (alz.liste && IsWindow(alz.liste)) {
        if (alz.art == &art) {
            SetActiveWindow(alz.liste);
            return;
        }
        wiDlgSlotSchliessen(wiDlgSlot(alz.liste));  // one record list at a time
    }
    alz.art = &art;
    wiDlgOeffnen(art.liste, alInit, alExit, alBefehl);
}

}  // namespace

int ArtSatzLesen(void* satz, const char* zeile) { return alLesen(satz, zeile, true, sizeof(artikel)); }
void ArtSatzZeile(const void* satz, char* zeile, int groesse) { alZeile(satz, zeile, groesse, true); }
// A new article gets "?" as its number and first text.
void ArtSatzNeu(void* satz)
{
    auto* a = static_cast<artikel*>(satz);
    std::memset(a, 0, sizeof *a);
    std::strcpy(a->nr, "?");
    std::strcpy(a->text[0], "?");
}
int StkSatzLesen(void* satz, const char* zeile) { return alLesen(satz, zeile, false, sizeof(stueckliste)); }
void StkSatzZeile(const void* satz, char* zeile, int groesse) { alZeile(satz, zeile, groesse, false); }
// A new sub-article record gets "?" as its number and first two parts.
void StkSatzNeu(void* satz)
{
    auto* s = static_cast<stueckliste*>(satz);
    std::memset(s, 0, sizeof *s);
    std::strcpy(s->nr, "?");
    std::strcpy(s->art[0], "?");
    std::strcpy(s->art[1], "?");
}

int ArtListeSuchen(const std::vector<std::vector<std::string>>& felder, int ab, const char* text)
{
    if (!text || !text[0]) return -1;
    // An ab of -1 or less starts at row 0. For example, ab = 3 searches rows 4 onward, and a hit
    // in row 7 returns 7.
    for (size_t i = static_cast<size_t>(std::max(ab + 1, 0)); i < felder.size(); ++i)
        for (const std::string& f : felder[i])
            if (strposi(f.c_str(), text) >= 0) return static_cast<int>(i);
    return -1;
}

void ArtEinfuegen(std::vector<std::string>& felder, const std::vector<std::string>& puffer, int befehl)
{
    // Only positions present in both lists are touched; extra fields or buffer entries stay as
    // they are.
    for (size_t i = 0; i < felder.size() && i < puffer.size(); ++i) {
        if (befehl == TD_ERGAENZEN && !felder[i].empty()) continue;
        if (befehl == TD_UEBERSCHREIBEN && puffer[i].empty()) continue;
        felder[i] = puffer[i];
    }
}

void AppArtListeOeffnen() { alOeffnen(alArtikel); }
void AppStkListeOeffnen() { alOeffnen(alStk); }
