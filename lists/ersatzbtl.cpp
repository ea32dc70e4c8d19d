// Replacement components and component windows (see ersatzbtl.h).
#include "lists/ersatzbtl.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "controls/lisanzeige.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "winlib/dateiwahl.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/wiwerk.h"
#include "resources/velmo/ersatzbtl_ids.h"
#include "resources/velmo/listdlg_ids.h"

namespace {

// Both editors use this one table control; only one editor is open at a time, so the state in ebz
// always belongs to whichever is open.
constexpr int EB_LISTE = ERS_LISTE;

// Takes at most BFETEXTSUP characters of quelle, trims blanks at both ends, then keeps at most n
// of them in ziel (capacity kap).
void ebName(char* ziel, size_t kap, const std::string& quelle, int n)
{
    char t[BFETEXTSUP + 1];
    strkopie(t, quelle.c_str(), BFETEXTSUP);
    strtrim(t);
    strkopie(ziel, kap, t, n);
    strrtrim(ziel);  // cut inside the text, a blank may end it: saved, it would not read back
}

// A ")S" line names the section of the records after it.
bool ebSeite(void* satz, const char* zeile)
{
    // Only lines starting with ")S" name a section; false sends every other line on to the record
    // reader.
    if (zeile[0] != ')' || zeile[1] != 'S') return false;
    auto* k = static_cast<ElsKopf*>(satz);
    // Skips the rest of the line's first word up to a blank. What follows, trimmed and cut to
    // ELSNAMESUP, is the name: ")S  Gruppe 1" gives "Gruppe 1".
    const char* rest = zeile + 2;
    while (*rest && *rest != ' ') ++rest;
    ebName(k->name, sizeof k->name, rest, ELSNAMESUP);
    return true;
}

// A record line that would begin with ')' gets a leading blank: the file's
// reader would take it for a section line or the file's end and drop every
// record after it; the record readers skip the blank.
void ebKlammerSchutz(char* zeile, int groesse)
{
    // The length is taken before the shift. Below a size of 2 there is no room for a blank and a
    // character.
    const size_t n = std::strlen(zeile);
    if (zeile[0] != ')' || groesse < 2) return;
    // platz is the buffer's room without its NUL. A line that already fills it loses its last
    // character: with groesse 8, ")abcdef" becomes " )abcde".
    const size_t platz = static_cast<size_t>(groesse) - 1;
    const size_t bleibt = n + 1 > platz ? platz - 1 : n;
    std::memmove(zeile + 1, zeile, bleibt);
    zeile[0] = ' ';
    zeile[bleibt + 1] = '\0';
}

}  // namespace

// ---- record callbacks ----------------------------------------------------------------------------

int EbtZeileLesen(void* satz, const char* zeile)
{
    // Returns 2 for a section line, 0 for any other line starting with ')', and 1 for a record.
    if (ebSeite(satz, zeile)) return 2;
    if (zeile[0] == ')') return 0;
    auto* s = static_cast<ersatzsatz*>(satz);
    // Clears every name so that slots a shorter line does not reach stay empty.
    std::memset(s->namen, 0, sizeof s->namen);
    char t[ELSZEILESUP + 1];
    // wortab needs a writable line, so it gets a local copy cut to ELSZEILESUP. Each name slot in
    // turn gets a word from it.
    strkopie(t, zeile, ELSZEILESUP);
    char* p = t;
    for (auto& n : s->namen) wortab(n, sizeof n, p);
    return 1;
}

void EbtZeileSchreiben(const void* satz, char* zeile, int groesse)
{
    // Empty slots are skipped, so "A", "", "B" is written as "A B". Read back, that is "A" and "B"
    // in the first two slots.
    const auto* s = static_cast<const ersatzsatz*>(satz);
    std::string z;
    for (const auto& n : s->namen) {
        if (!n[0]) continue;
        if (!z.empty()) z += ' ';
        z += n;
    }
    // The join is cut to the buffer first; a leading ')' then gets its protecting blank.
    strkopie(zeile, static_cast<size_t>(groesse), z.c_str(), groesse - 1);
    ebKlammerSchutz(zeile, groesse);
}

// A whole new record, header included: "?" stands in as its section name and as the first name.
void EbtSatzNeu(void* satz)
{
    auto* s = static_cast<ersatzsatz*>(satz);
    std::memset(s, 0, sizeof *s);
    std::strcpy(s->kopf.name, "?");
    std::strcpy(s->namen[0], "?");
}

// Only the names are reset; the header, and with it the section name, stays.
void EbtSeiteNeu(void* satz)
{
    auto* s = static_cast<ersatzsatz*>(satz);
    std::memset(s->namen, 0, sizeof s->namen);
    std::strcpy(s->namen[0], "?");
}

// A line reads as "name (display) text". Example: "K1 (Küche) Fenster links" gives K1, Küche and
// "Fenster links".
int BfeZeileLesen(void* satz, const char* zeile)
{
    if (ebSeite(satz, zeile)) return 2;
    if (zeile[0] == ')') return 0;
    auto* s = static_cast<fenstersatz*>(satz);
    s->bauteil[0] = s->anzeige[0] = s->text[0] = '\0';
    std::string z = zeile;
    size_t a = z.find_first_not_of(' ');
    if (a == std::string::npos) a = z.size();
    // The name ends at a blank or '(', so "K1(A)B" still gives K1, A and B.
    size_t e = z.find_first_of(" (", a);
    if (e == std::string::npos) e = z.size();
    ebName(s->bauteil, sizeof s->bauteil, z.substr(a, e - a), EBTNAMESUP);
    // Brackets are a display name only when they follow the name. Without a ')' the rest of the
    // line is the display name and the text stays empty.
    const size_t klammer = z.find_first_not_of(' ', e);
    if (klammer != std::string::npos && z[klammer] == '(') {
        e = klammer;
        const size_t zu = z.find(')', e);
        const size_t ende = zu == std::string::npos ? z.size() : zu;
        ebName(s->anzeige, sizeof s->anzeige, z.substr(e + 1, ende - e - 1), EBTNAMESUP);
        e = zu == std::string::npos ? z.size() : zu + 1;
    }
    ebName(s->text, sizeof s->text, e < z.size() ? z.substr(e) : std::string(), BFETEXTSUP);
    return 1;
}

void BfeZeileSchreiben(const void* satz, char* zeile, int groesse)
{
    const auto* s = static_cast<const fenstersatz*>(satz);
    // Without a component name, or with a text beginning with '(', the empty
    // brackets stay: else the line, trimmed, would read back with its text
    // as the name or the display name.
    if (s->anzeige[0] || s->bauteil[0] == '\0' || s->text[0] == '(')
        std::snprintf(zeile, static_cast<size_t>(groesse), "%-10s (%s) %s", s->bauteil, s->anzeige, s->text);
    else
        std::snprintf(zeile, static_cast<size_t>(groesse), "%-10s %s", s->bauteil, s->text);
    // The %-10s padding and an empty text leave trailing blanks; "K1" with no text is written as
    // "K1".
    strtrim(zeile);
    ebKlammerSchutz(zeile, groesse);
}

void BfeSatzNeu(void* satz)
{
    auto* s = static_cast<fenstersatz*>(satz);
    std::memset(s, 0, sizeof *s);
    std::strcpy(s->kopf.name, "?");
    std::strcpy(s->bauteil, "?");
    std::strcpy(s->text, "?");
}

// Unlike BfeSatzNeu, this keeps the header: only the three fields get their defaults.
void BfeSeiteNeu(void* satz)
{
    auto* s = static_cast<fenstersatz*>(satz);
    std::strcpy(s->bauteil, "?");
    s->anzeige[0] = '\0';
    std::strcpy(s->text, "?");
}

// ---- the two dialogs ---------------------------------------------------------------------------------

namespace {

// What differs between the two editors.
struct EbArt {
    const char* dialog;
    const char* seitenMenu;
    const char* satzMenu;
    const char* seitenKopf;
    // Size in bytes of one record, handed to ElsAnlegen.
    int groesse;
    ElsLeseFn lesen;
    ElsFormatFn format;
    // neu clears a whole record, header included; seiteNeu resets only its fields.
    ElsSatzFn neu, seiteNeu;
    // kopf gives each column's heading and start column, and -1 past the last. malen paints one
    // row. zelle and speichern open a cell's edit field and store what was typed.
    ElsKopfFn kopf;
    LisMalFn malen;
    LisZelleTextFn zelle;
    LisZelleSpeichernFn speichern;
    const char* wahlTitel;
    const char* wahlFilter;
};

// Describes the editor that is open. ebOeffnen fills it before the dialog starts, and ebExit
// resets it.
struct EbZustand {
    const EbArt* art = nullptr;
    std::string datei;
    HWND fenster = 0;
    int geaendertVorher = 0;  // the table's changed flag when the open cell was opened
};
EbZustand ebz;
// Window of the replacement editor in slot 0 and of the window editor in slot 1; 0 when closed.
HWND ebFenster[2] = {0, 0};

// Null for a row outside the section, which every caller checks before touching the record.
ersatzsatz* ebtSatz(int z) { return z >= 0 && z < ElsSeiteAnzahl(EB_LISTE) ? static_cast<ersatzsatz*>(ElsSeiteSatz(EB_LISTE, z)) : nullptr; }
fenstersatz* bfeSatz(int z) { return z >= 0 && z < ElsSeiteAnzahl(EB_LISTE) ? static_cast<fenstersatz*>(ElsSeiteSatz(EB_LISTE, z)) : nullptr; }

// Six columns, each 11 characters wide from column 1. Index 3 gives "Ersatz 3" at column 34.
int ebtKopf(int index, char* text)
{
    if (index < 0 || index > 5) return -1;
    if (index == 0) std::snprintf(text, 256, "Bauteil");
    else std::snprintf(text, 256, "Ersatz %d", index);
    return 1 + 11 * index;
}

// Each name is fitted to 10 characters at column 1 + 11 * i, matching ebtKopf.
void ebtMalen(int zeile)
{
    const ersatzsatz* s = ebtSatz(zeile);
    if (!s) return;
    for (int i = 0; i < 6; ++i) {
        char t[11];
        strbreite(t, s->namen[i], 10);
        LisText(1 + 11 * i, 0, t);
    }
}

// Maps a click column to a name slot: 1 to 11 give 0, 12 to 22 give 1, and from 67 on the slot
// stays 5.
int ebtSpalte(int x) { return x < 1 ? 0 : (x - 1) / 11 > 5 ? 5 : (x - 1) / 11; }

void ebtZelle(int zeile, int spalte, int* start, int* breite, char* text, int groesse)
{
    text[0] = '\0';
    const ersatzsatz* s = ebtSatz(zeile);
    if (!s) return;
    const int i = ebtSpalte(spalte);
    *start = 11 * i + 1;
    *breite = 10;
    // The edit field's text: an escape character, 'M', the name's maximum length, a tab, then the
    // current value.
    std::snprintf(text, static_cast<size_t>(groesse), "%cM %d\t%s", 27, EBTNAMESUP, s->namen[i]);
}

void ebtSpeichern(int zeile, int spalte, const char* text)
{
    ersatzsatz* s = ebtSatz(zeile);
    if (!s) return;
    // The edited name is trimmed and cut to EBTNAMESUP. The table is marked changed even when the
    // text is unchanged.
    ebName(s->namen[ebtSpalte(spalte)], EBTNAMESUP + 1, text, EBTNAMESUP);
    ElsGeaendertSetzen(EB_LISTE, 1);
}

// Three columns, starting at 1, 12 and 23.
int bfeKopf(int index, char* text)
{
    static const struct {
        int spalte;
        const char* text;
    } k[] = {{1, "Bauteil"}, {12, "Anzeige"}, {23, "Erl\xE4uterungstext"}};
    if (index < 0 || index > 2) return -1;
    std::snprintf(text, 256, "%s", k[index].text);
    return k[index].spalte;
}

void bfeMalen(int zeile)
{
    const fenstersatz* s = bfeSatz(zeile);
    if (!s) return;
    char t[41];
    strbreite(t, s->bauteil, 10);
    LisText(1, 0, t);
    strbreite(t, s->anzeige, 10);
    LisText(12, 0, t);
    strbreite(t, s->text, 40);
    LisText(23, 0, t);
}

// Same column split as the headings: up to 11 is the name, 12 to 22 the display name, the rest the
// text.
int bfeFeld(int x) { return x <= 11 ? 0 : x <= 22 ? 1 : 2; }

void bfeZelle(int zeile, int spalte, int* start, int* breite, char* text, int groesse)
{
    text[0] = '\0';
    const fenstersatz* s = bfeSatz(zeile);
    if (!s) return;
    const int f = bfeFeld(spalte);
    const char* werte[3] = {s->bauteil, s->anzeige, s->text};
    // The text field shows 40 characters but takes up to BFETEXTSUP.
    const int starts[3] = {1, 12, 23}, breiten[3] = {10, 10, 40}, laengen[3] = {EBTNAMESUP, EBTNAMESUP, BFETEXTSUP};
    *start = starts[f];
    *breite = breiten[f];
    std::snprintf(text, static_cast<size_t>(groesse), "%cM %d\t%s", 27, laengen[f], werte[f]);
}

void bfeSpeichern(int zeile, int spalte, const char* text)
{
    fenstersatz* s = bfeSatz(zeile);
    if (!s) return;
    const int f = bfeFeld(spalte);
    if (f == 0) ebName(s->bauteil, sizeof s->bauteil, text, EBTNAMESUP);
    else if (f == 1) ebName(s->anzeige, sizeof s->anzeige, text, EBTNAMESUP);
    else ebName(s->text, sizeof s->text, text, BFETEXTSUP);
    ElsGeaendertSetzen(EB_LISTE, 1);
}

// The filters are pairs of description and patterns, each followed by '|'.
const EbArt ebErsatz = {"ErsatzBTL", "ErsatzBTLS_RM", "ErsatzBTLZ_RM", "Gruppe", sizeof(ersatzsatz), EbtZeileLesen,
                        EbtZeileSchreiben, EbtSatzNeu, EbtSeiteNeu, ebtKopf, ebtMalen, ebtZelle, ebtSpeichern,
                        "Ersatzbauteilliste w\xE4hlen", "Ersatzbauteile|bauteila;bauteila.*|Alle Dateien|*.*|"};
const EbArt ebFenster_ = {"BTLFenster", "BTLFensterS_RM", "BTLFensterZ_RM", "Seite", sizeof(fenstersatz),
                          BfeZeileLesen, BfeZeileSchreiben, BfeSatzNeu, BfeSeiteNeu, bfeKopf, bfeMalen, bfeZelle,
                          bfeSpeichern, "Bauteilfenster w\xE4hlen",
                          "Bauteilfenster|bauteilk;bauteilk.*|Alle Dateien|*.*|"};

int ebEreignis(int ereignis, int zeile)
{
    // Esc in the cell puts back its value, and with it this flag.
    if (ereignis == LISEDITAUF) ebz.geaendertVorher = ElsGeaendert(EB_LISTE);
    // A click or an empty row opens the cell in the clicked column of the row the event names.
    if (ereignis == LISAKTIV || ereignis == LISLEER) {
        int spalte = 0, z = 0;
        LisKlickZelle(EB_LISTE, &spalte, &z);
        LisEditStart(EB_LISTE, zeile, spalte, 1, ebz.art->zelle, ebz.art->speichern);
    } else if (ereignis == LISKONTEXT) {
        int x = 0, y = 0;
        LisKlickHolen(EB_LISTE, &x, &y);
        wiKontextMenu(ebz.art->satzMenu, MAKELPARAM(x, y), wiItem(EB_LISTE));
    }
    return 0;
}

int ebSpeichern()
{
    // On failure the changed flag stays set, so later questions still offer to save.
    if (ElsSchreiben(EB_LISTE, ebz.datei.c_str()) != 0) {
        wiMeldung(TextNr(243), ebz.datei.c_str());
        return -1;
    }
    ElsGeaendertSetzen(EB_LISTE, 0);
    return 0;
}

void ebLaden()
{
    ElsLesen(EB_LISTE, ebz.datei.c_str());
    wiTextSetzen(ERS_DATEI, ebz.datei.c_str());
    ElsNeuZeigen(EB_LISTE);
    ElsGeaendertSetzen(EB_LISTE, 0);
}

// wiFrageAbbruch answers 2 for Abbrechen and 1 for saving; any other answer goes on without
// saving.
void ebDateiWaehlen()
{
    // Abbrechen, or a refused save, keeps the table; after Nein it stays
    // changed until another file is loaded, so that a cancelled choice
    // drops nothing unasked.
    if (ElsGeaendert(EB_LISTE)) {
        const int a = wiFrageAbbruch(TextNr(39), 0);
        if (a == 2 || (a == 1 && ebSpeichern() != 0)) return;
    }
    // The chooser starts in the current file's folder ("lists/a.txt" gives "lists/"), or in the
    // working folder when the name has none.
    std::string ordner = ebz.datei;
    const size_t s = ordner.find_last_of("/\\");
    if (s == std::string::npos) {
        char cwd[300] = "";
        dosgetcwd(cwd);
        ordner = cwd;
    } else {
        ordner.resize(s);
    }
    char wahl[WIDATEISUP + 1];
    strkopie(wahl, (ordner + "/").c_str(), WIDATEISUP);
    // Any result but 1 is no choice: the table and file name stay.
    if (wiDateiWahl(wahl, ebz.art->wahlTitel, ebz.art->wahlFilter) != 1) return;
    ebz.datei = wahl;
    ebLaden();
}

// The table is created, then read, then built. The changed flag is cleared last, so the freshly
// read table starts unchanged.
int ebInit(int, const char* const*)
{
    ebz.fenster = wiDlgFenster();
    ElsSchriftIds(2, ERS_DATEI, 0);
    wiDlgPosLadenAkt();
    const EbArt& a = *ebz.art;
    ElsAnlegen(EB_LISTE, a.groesse, a.lesen, a.format, a.neu, a.seiteNeu, a.seitenMenu);
    ElsLesen(EB_LISTE, ebz.datei.c_str());
    wiTextSetzen(ERS_DATEI, ebz.datei.c_str());
    ElsAufbauen(EB_LISTE, a.kopf, nullptr, a.malen, ebEreignis);
    LisUeberschrift(ELSSEITENLISTE, 1, a.seitenKopf);
    ElsGeaendertSetzen(EB_LISTE, 0);
    return 0;
}

int ebExit()
{
    // wiFrage has no Abbrechen: the exit can only save or drop.
    if (ElsGeaendert(EB_LISTE) && wiFrage(TextNr(39)) == 1) ebSpeichern();
    ElsFreigeben(EB_LISTE);
    wiDlgPosSichernAkt();
    wiTooltipsLoeschen();
    // The slot is chosen by which description is open, so a later ebOeffnen opens a new window.
    ebFenster[ebz.art == &ebErsatz ? 0 : 1] = 0;
    ebz = EbZustand{};
    return 0;
}

// Esc on the table and the window's close button ask as the exit would,
// but with Abbrechen: the window stays with what was typed, a cell still
// open among it (taken, not put back).
void ebSchliessen()
{
    // Open cells give their typing to the table first, so that typing counts in the changed test.
    LisEditUebernehmen(EB_LISTE);
    LisEditUebernehmen(ELSSEITENLISTE);
    if (ElsGeaendert(EB_LISTE)) {
        const int a = wiFrageAbbruch(TextNr(39), 0);
        if (a == 2 || (a == 1 && ebSpeichern() != 0)) return;
        ElsGeaendertSetzen(EB_LISTE, 0);
    }
    wiDlgSchliessen();
}

// Enter on the rows: a new row below, its first cell edited; a row Enter
// added and nothing was typed into is not added again.
void ebNeueZeile()
{
    ElsEnterNeueZeile(EB_LISTE);
    // Column 1 is the row's first cell.
    LisEditStart(EB_LISTE, LisAkt(EB_LISTE), 1, 1, ebz.art->zelle, ebz.art->speichern);
}

int ebBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // Both tables see every message before the dialog handles it.
    LisNachricht(ELSSEITENLISTE, nachricht, wp, lp);
    LisNachricht(EB_LISTE, nachricht, wp, lp);
    if (nachricht == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
        ebSchliessen();
        return 1;
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    // Row and section commands from the menus go to the table whole.
    if (id >= LSD_SATZ_NEU && id <= LSD_ABSCHNITT_UMBENENNEN) {
        ElsBefehl(EB_LISTE, id);
        return 0;
    }
    switch (id) {
    case 1:
        // Enter in a cell takes what was typed; in a row's cell it goes on
        // as Enter on the rows does.
        if (LisEditFokus(ELSSEITENLISTE)) {
            LisEditUebernehmen(ELSSEITENLISTE);
            LisEditEnde(ELSSEITENLISTE);
            wiItemFokus(ELSSEITENLISTE);
            break;
        }
        if (LisEditFokus(EB_LISTE)) {
            LisEditUebernehmen(EB_LISTE);
            LisEditEnde(EB_LISTE);
        } else if (wiGrbuAusloesen()) {
            break;
        } else if (wiFokusId() == ELSSEITENLISTE) {
            ElsBefehl(EB_LISTE, LSD_ABSCHNITT_NEU_BENENNEN);
            break;
        }
        ebNeueZeile();
        break;
    case 2:
        // Esc first closes an open row cell. A result of 2 puts back the changed flag noted when
        // the cell opened.
        if (const int zelle = LisEditAbbruch(EB_LISTE)) {
            if (zelle == 2) ElsGeaendertSetzen(EB_LISTE, ebz.geaendertVorher);
            break;
        }
        // Then an open section cell; only with neither open does Esc ask and close.
        if (LisEditAbbruch(ELSSEITENLISTE)) break;
        ebSchliessen();
        break;
    case ERS_SPEICHERN:
        // The open cell's typing first: the field tells it only when painted.
        LisEditUebernehmen(EB_LISTE);
        LisEditUebernehmen(ELSSEITENLISTE);
        // A failed save keeps the dialog open with its table.
        if (ebSpeichern() == 0) wiDlgSchliessen();
        break;
    case ERS_VERWERFEN:
        // With the flag cleared, ebExit asks nothing and the changes are dropped.
        ElsGeaendertSetzen(EB_LISTE, 0);
        wiDlgSchliessen();
        break;
    case ERS_DATEI_WAEHLEN: ebDateiWaehlen(); break;
    default: break;
    }
    return 0;
}

void ebOeffnen(const EbArt& art, int nr, const char* datei)
{
    // An editor already open is only brought to the front, keeping its state.
    if (ebFenster[nr] && IsWindow(ebFenster[nr])) {
        SetActiveWindow(ebFenster[nr]);
        return;
    }
    // One table at a time: the other editor closes first.
    if (ebFenster[1 - nr] && IsWindow(ebFenster[1 - nr])) wiDlgSlotSchliessen(wiDlgSlot(ebFenster[1 - nr]));
    // ebInit reads ebz, so it is filled before the dialog opens.
    ebz.art = &art;
    ebz.datei = datei ? datei : "";
    ebFenster[nr] = wiDlgOeffnen(art.dialog, ebInit, ebExit, ebBefehl);
}

}  // namespace

void ErsatzBtlOeffnen(const char* datei) { ebOeffnen(ebErsatz, 0, datei); }
void BtlFensterOeffnen(const char* datei) { ebOeffnen(ebFenster_, 1, datei); }
