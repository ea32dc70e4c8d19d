// Equipment items, section "Ges" of the equipment file: the list in id
// order, its file records, creation, copying, lookup and the nearest-item
// search. Prefix `Ges`. Calls the store (bm), the components (btl), the
// stand-ins of definitions and texts, support and config.
//
// The list holds at most GESSUP - 1 items and stays in ascending id order
// (lookups are binary searches). Text fields hold more than their file
// widths so that an over-long text given by a caller reaches the writer,
// which logs it to "fehler.txt" and cuts it, as the file format demands.
#pragma once

#include <cstddef>
#include <cstdint>

struct BDAT;

inline constexpr int GESSUP = 10000;      // pointer array; 9999 items
inline constexpr int GESTTSUP = 20;       // widths in the file: tt, lt
inline constexpr int GESKGSUP = 40;       // kg, kz, ft, text 6, text 7
// Bytes in memory: twice the file width and a terminator for the checked
// fields; texts 6 and 7 are not checked when written, so they hold only
// their width.
inline constexpr int GESPLATZ20 = 2 * GESTTSUP + 1;
inline constexpr int GESPLATZ40 = 2 * GESKGSUP + 1;

// One item. In the file the fields stand in the order id, n1, tt, kg, ft,
// lt, kz, t6, t7, n2 (ft and lt before kz).
struct appgeraet {
    uint32_t id;             // the item's id, unique, "%04X" in the file
    int32_t n1;              // first number of the definition: the item's kind (definition number)
    char tt[GESPLATZ20];     // type text, from the definition
    char kg[GESPLATZ40];     // identifier after DIN 40719, from the definition; '!' first keeps it under norm 1
    char kz[GESPLATZ40];     // identifier after DIN/ISO EN/IEC 81346 ("BMnorm" 1), from the definition
    char ft[GESPLATZ40];     // identifier given as a whole text; empty: built from its parts
    char lt[GESPLATZ20];     // article number ("Artikel"), given when the item is made
    char t6[GESKGSUP + 1];   // building ("Bauwerk") the item stands in
    char t7[GESKGSUP + 1];   // object ("Objekt") within the building
    int32_t n2;              // second number of the definition; not 0: the item is external ("Extern")
};

void GesInit();
void GesFrei();
int GesGeaendert();
int GesAnzahl();
int GesAbschnittLesen(BDAT* d);
int GesAbschnittSchreiben(BDAT* d);  // 0, or -1 when a write failed
// Formats one line into ziel (over-long fields logged and cut in g).
void GesZeileFormat(char* ziel, size_t kap, appgeraet* g);
void GesZeileParsen(appgeraet* g, const char* zeile);

int GesHolen(uint32_t id, appgeraet* g);  // 0 found, -1 none (zeroed)
typedef void (*GESFN)(const appgeraet* g, void* benutzer);
void GesDurchlaufen(GESFN fn, void* benutzer);
uint32_t GesAnlegen(int n, const char* text);
uint32_t GesKopieren(uint32_t id, const char* text);
uint32_t GesAusSatz(const appgeraet* satz);
int GesEinfuegen(const appgeraet* satz);  // in id order; -1 full, present or off
int GesAendern(uint32_t id, const appgeraet* satz);
// Told when GesAendern gives an item another identifier (the old and the
// new one, both not empty), so lists that name items by their identifier
// follow; null: nobody.
using GesKennungFn = void (*)(const char* alt, const char* neu);
void GesKennungBeobachter(GesKennungFn fn);
void GesLoeschen(uint32_t id);
int GesUnbenutzteEntfernen(int loeschen);
uint32_t GesNaechstesSuchen(uint32_t ohne, const char* schluessel, double x, double y, double toleranz);
int GesVergleich(const appgeraet* a, const appgeraet* b);
// Whether an item other than `ohne` holds `kennung` as its identifier (the
// alternative identifier with `alternativ`), ignoring case.
bool GesKennungVergeben(uint32_t ohne, const char* kennung, bool alternativ);
// A taken identifier renumbered as a new item of its letters would be:
// "-F1" beside "-F1" and "-F3" becomes "-F4". False and unchanged when it
// ends in no number or the identifiers are numbered by the placement.
bool GesKennungNeuNummer(char* kennung, size_t kap, bool alternativ, int art);
// The item's identifier as the drawing's texts show it: the frozen one
// when it has one, else BMKennung of the model's view of the item; cut to
// the capacity.
void GesKennung(const appgeraet* g, char* aus, size_t kap);
// The first item other than `ohne` whose identifier as shown is `kennung`,
// ignoring case; 0 when none (or the identifier is blank).
uint32_t GesKennungTraeger(uint32_t ohne, const char* kennung);
// Undo snapshot: a 32-bit count, then the records. Packen with a null
// buffer gives the size only.
long GesPacken(void* puffer);
void GesEntpacken(const void* puffer);
