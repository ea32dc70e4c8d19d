// Benchmark of the equipment store (bench/messen.h: each step in turn with
// its baseline, process CPU time). An equipment file of 9,999 items and
// 19,999 component entries on 100 drawings (and one of 2,000 items) is
// generated. Each goal has the bare work on the same input as its baseline,
// with the same result checked:
// - load and component walk: one read of the file, split into lines and
//   fields at 0x1C, every record kept with its fields as strings, counting
//   the items and component entries, which the store must count alike;
// - save: the bytes the store writes (taken once from its file) written as
//   a sound save writes them: to a temporary name in the folder, the old
//   file copied to the backup, then renamed over it; both files must equal
//   those bytes, and the store's backup must hold the previous file;
// - identifiers: every item's identifier made from its fields in one plain
//   loop (the template filled, equal identifiers in one column counted),
//   over the items as loaded, each with its main component's drawing and
//   place; the set of strings must equal the store's.
// Goals, each set from the figure the bare work allowed (the reason beside
// it in main): load within 1.5x, save within 0.55x; loading with the
// counting index and every identifier within 1.5x (2,000 items: 1.6x); the
// ordered component walk within half a plain load; the 2,000-item load under 20 ms and with all
// identifiers under 50 ms; load, identifiers and walk growing at most 2x
// per item from 2,000 to 9,999; loading with the list page's item list
// within 0.6x and the store check within 0.35x of their plain versions
// (each must see every item). 1,000 item changes plus placements freed and placed again,
// and the list under a filter text no row holds, are shown without a goal.
// Built with -DVELMO_BENCH=ON, never run by CTest. Files go to the
// process's temporary folder. Calls config/, support/, model/, equipment/ and lists/.
#include <algorithm>
#include <string_view>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "config/inidatei.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "equipment/bm.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/ngestext.h"
#include "equipment/nzustext.h"
#include "equipment/hauspindex.h"
#include "equipment/nhuliste.h"
#include "equipment/pruefnaht.h"
#include "model/dienste.h"
#include "model/textvar.h"
#include "equipment/wache.h"
#include "lists/bmlbearb.h"
#include "lists/bmmerge.h"
#include "bench/messen.h"

namespace {

namespace fs = std::filesystem;
uint64_t zufall(uint64_t& z)
{
    z ^= z << 13;
    z ^= z >> 7;
    z ^= z << 17;
    return z;
}

// A saved equipment file: items with every text set, per item a placed
// main component and (while the total stays under 19,999) one placed sub
// component, in the list's order, as the store writes it.
void dateiErzeugen(const std::string& pfad, int items, int bauteile)
{
    const char T = 0x1C;
    std::string s = "zvkA\n)S Ges\n";
    char z[512];
    for (int i = 1; i <= items; ++i) {
        std::snprintf(z, sizeof z, "%04X%c%d%cTyp %d%c-K%d%c%c%c=A1-K%d%cGruppe %d%c%c%d\n", i, T, i % 6, T, i % 50, T, i,
                      T, T, T, i, T, i % 10, T, T, i % 3);
        s += z;
    }
    s += ")S Btl\n";
    uint64_t r = 88172645463325252ull;
    int n = 0;
    for (int i = 1; i <= items; ++i) {
        const int blatt = 1 + i % 100;
        const double x = static_cast<double>(zufall(r) % 4000) / 10.0, y = static_cast<double>(zufall(r) % 2900) / 10.0;
        std::snprintf(z, sizeof z, "%04X%cH%c0%cTyp %d%cBT%d%cKurz%c%d%c1%c%.5f%c%.5f%c%03d\n", i, T, T, T, i % 50, T,
                      i % 300, T, T, blatt, T, T, x, T, y, T, blatt);
        s += z;
        ++n;
        if (n < bauteile) {
            const double u = static_cast<double>(zufall(r) % 4000) / 10.0;
            std::snprintf(z, sizeof z, "%04X%cU%c1%cKontakt%cKON%d%cK%c%c1%c%.5f%c%.5f%c%03d\n", i, T, T, T, T, i % 20, T, T,
                          T, T, u, T, y, T, blatt);
            s += z;
            ++n;
        }
    }
    for (int k = 0; n < bauteile; ++k, ++n) {  // the last item's unplaced extras
        std::snprintf(z, sizeof z, "%04X%cU%c%c1%cKontakt%cKON%cK%c%c0%c0.00000%c0.00000%c\n", items, T,
                      static_cast<char>('b' + k % 25), T, T, T, T, T, T, T, T, T);
        s += z;
    }
    s += ")S Gtx\n";
    for (int i = 1; i <= items; ++i) {
        std::snprintf(z, sizeof z, "%04X%cH%c0%c0%cText %d\n", i, T, T, T, T, i);
        s += z;
    }
    s += ")S Ztx\n";
    for (int i = 1; i <= items; ++i) {
        std::snprintf(z, sizeof z, "%04X%cU%c1%c1%c%d-%d\n", i, T, T, T, T, i % 20, i % 7);
        s += z;
    }
    s += ")S Wse\n)S Vgb\nStartXY\x1c" "0.00000\x1c" "0.00000\n)E\n";
    std::ofstream(pfad, std::ios::binary) << s;
}

// Items and component entries as the file holds them.
struct Zahlen {
    long geraete = 0, bauteile = 0, felder = 0;
};

// The records as a plain loader keeps them: each line's fields as strings.
using Saetze = std::vector<std::vector<std::string>>;

// The baseline: one read of the file, split into lines and fields, every
// record kept with its fields (as the store keeps what it loads; emptied
// outside the timing, as the store's lists are).
bool grundlinie(const std::string& pfad, Zahlen* z, Saetze* saetze)
{
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return false;
    std::string inhalt;
    char puffer[65536];
    for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) inhalt.append(puffer, n);
    std::fclose(f);
    *z = {};
    int abschnitt = 0;  // 1 items, 2 components
    for (size_t a = 0; a < inhalt.size();) {
        size_t e = inhalt.find('\n', a);
        if (e == std::string::npos) e = inhalt.size();
        const std::string_view zeile(inhalt.data() + a, e - a);
        if (zeile.starts_with(")S ")) {
            abschnitt = zeile == ")S Ges" ? 1 : zeile == ")S Btl" ? 2 : 0;
        } else {
            std::vector<std::string>& felder = saetze->emplace_back();
            for (size_t b = 0;;) {
                const size_t t = zeile.find('\x1c', b);
                felder.emplace_back(zeile.substr(b, t == std::string_view::npos ? std::string_view::npos : t - b));
                if (t == std::string_view::npos) break;
                b = t + 1;
            }
            z->felder += static_cast<long>(felder.size());
            if (abschnitt == 1) ++z->geraete;
            if (abschnitt == 2) ++z->bauteile;
        }
        a = e + 1;
    }
    return z->geraete > 0;
}

int zaehler = 0;

// The identifier template of the bench's set ("BMkenn"): the identifier text
// and the counter of equal identifiers in one column ("BMzkenn 0": letters).
constexpr const char* KENNVORLAGE = "=@K@Z";

std::string dateiInhalt(const fs::path& pfad)
{
    std::ifstream f(pfad, std::ios::binary);
    if (!f) return "\x01";  // never equal to a file's bytes read below
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool ganzSchreiben(int fd, const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// `bytes` to a new file beside `ziel`, renamed over it once complete.
bool ersetzen(const std::string& ziel, const char* p, size_t n)
{
    std::string temp = ziel + ".neu-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool gut = ganzSchreiben(fd, p, n) && ::close(fd) == 0 && ::rename(temp.c_str(), ziel.c_str()) == 0;
    if (!gut) ::unlink(temp.c_str());
    return gut;
}

// The save's baseline: the new bytes go to a temporary name; once they are
// complete, the old file is copied to the backup (itself written under a
// temporary name and renamed), and the new file is renamed over the old.
bool sicherSpeichern(const std::string& ziel, const std::string& bak, const std::string& bytes)
{
    std::string temp = ziel + ".neu-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool gut = ganzSchreiben(fd, bytes.data(), bytes.size()) && ::close(fd) == 0;
    if (gut) {
        const int alt = ::open(ziel.c_str(), O_RDONLY | O_CLOEXEC);
        if (alt >= 0) {
            std::string inhalt;
            char puffer[65536];
            for (ssize_t n; (n = ::read(alt, puffer, sizeof puffer)) > 0;) inhalt.append(puffer, static_cast<size_t>(n));
            ::close(alt);
            gut = ersetzen(bak, inhalt.data(), inhalt.size());
        }
    }
    gut = gut && ::rename(temp.c_str(), ziel.c_str()) == 0;
    if (!gut) ::unlink(temp.c_str());
    return gut;
}


// The file's lines as records of fields, parsed with std alone: numbers
// that the store writes as numbers (an item's id in hex, whole numbers,
// places with five decimals) kept as numbers, so that writing the records
// back formats them as the store must.
struct Feld {
    enum Art { Text, Hex, Ganz, Komma } art = Text;
    std::string text;
    long ganz = 0;
    double zahl = 0;
};
struct Satz {
    bool roh = true;  // a section line or the file's magic: as it stands
    std::string text;
    std::vector<Feld> felder;
};

std::string dateiLesenStd(const std::string& pfad)
{
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

Feld feldAus(std::string_view t, bool erstes)
{
    Feld f;
    f.text = std::string(t);
    char puffer[64];
    if (t.empty() || t.size() > 30) return f;
    const std::string s(t);
    char* ende = nullptr;
    if (erstes && s.size() >= 4) {
        const long v = std::strtol(s.c_str(), &ende, 16);
        std::snprintf(puffer, sizeof puffer, "%04lX", v);
        if (*ende == 0 && s == puffer) return Feld{Feld::Hex, s, v, 0};
    }
    if (s.find('.') != std::string::npos) {
        const double d = std::strtod(s.c_str(), &ende);
        std::snprintf(puffer, sizeof puffer, "%.5f", d);
        if (*ende == 0 && s == puffer) return Feld{Feld::Komma, s, 0, d};
        return f;
    }
    const long v = std::strtol(s.c_str(), &ende, 10);
    std::snprintf(puffer, sizeof puffer, "%ld", v);
    if (*ende == 0 && s == puffer) return Feld{Feld::Ganz, s, v, 0};
    return f;
}

std::vector<Satz> saetzeAus(const std::string& inhalt)
{
    // Split at every line end: a text ending with one gives an empty last
    // line, so that joining the lines again gives the text.
    std::vector<Satz> v;
    for (size_t a = 0; a <= inhalt.size();) {
        size_t e = inhalt.find('\n', a);
        if (e == std::string::npos) e = inhalt.size();
        const std::string_view zeile(inhalt.data() + a, e - a);
        Satz s;
        if (zeile.starts_with(")") || zeile.find('\x1c') == std::string_view::npos) {
            s.text = std::string(zeile);
        } else {
            s.roh = false;
            for (size_t f = 0;;) {
                const size_t g = zeile.find('\x1c', f);
                s.felder.push_back(feldAus(zeile.substr(f, g == std::string_view::npos ? std::string_view::npos : g - f),
                                           s.felder.empty()));
                if (g == std::string_view::npos) break;
                f = g + 1;
            }
        }
        v.push_back(std::move(s));
        a = e + 1;
    }
    return v;
}

// The records written back as text: each number formatted as the store
// writes it, fields joined by 0x1C, a line each.
std::string saetzeText(const std::vector<Satz>& saetze)
{
    std::string t;
    char puffer[64];
    for (const Satz& s : saetze) {
        if (s.roh) {
            t += s.text;
        } else {
            for (size_t i = 0; i < s.felder.size(); ++i) {
                const Feld& f = s.felder[i];
                if (i) t += '\x1c';
                switch (f.art) {
                case Feld::Hex: std::snprintf(puffer, sizeof puffer, "%04lX", f.ganz); t += puffer; break;
                case Feld::Ganz: std::snprintf(puffer, sizeof puffer, "%ld", f.ganz); t += puffer; break;
                case Feld::Komma: std::snprintf(puffer, sizeof puffer, "%.5f", f.zahl); t += puffer; break;
                default: t += f.text;
                }
            }
        }
        t += '\n';
    }
    if (!t.empty()) t.pop_back();  // lines are joined by their ends
    return t;
}

// An item as the identifier needs it: its identifier text and the drawing
// and place of its main component.
struct Posten {
    std::string kenn;
    bool platziert;
    std::string zeichnung;
    double x, y;
};

// The items from the file, read with std alone: an item's identifier text
// (the fourth field of its line in ")S Ges"), and its main component (the
// ")S Btl" line with kind "H" and number 0): placed flag, place, drawing.
std::vector<Posten> postenAusDatei(const std::string& pfad)
{
    const std::string inhalt = dateiLesenStd(pfad);
    std::vector<Posten> p;
    std::vector<std::pair<std::string, size_t>> nachId;  // hex id -> index
    int abschnitt = 0;
    std::vector<std::string_view> f;
    for (size_t a = 0; a < inhalt.size();) {
        size_t e = inhalt.find('\n', a);
        if (e == std::string::npos) e = inhalt.size();
        const std::string_view zeile(inhalt.data() + a, e - a);
        a = e + 1;
        if (zeile.starts_with(")S ")) {
            abschnitt = zeile == ")S Ges" ? 1 : zeile == ")S Btl" ? 2 : 0;
            if (abschnitt == 2) std::sort(nachId.begin(), nachId.end());
            continue;
        }
        if (abschnitt == 0) continue;
        f.clear();
        for (size_t b = 0;;) {
            const size_t c = zeile.find('\x1c', b);
            f.push_back(zeile.substr(b, c == std::string_view::npos ? std::string_view::npos : c - b));
            if (c == std::string_view::npos) break;
            b = c + 1;
        }
        if (abschnitt == 1 && f.size() > 3) {
            nachId.emplace_back(std::string(f[0]), p.size());
            p.push_back({std::string(f[3]), false, std::string(), 0, 0});
        } else if (abschnitt == 2 && f.size() > 10 && f[1] == "H" && std::strtol(std::string(f[2]).c_str(), nullptr, 10) == 0) {
            const auto it = std::lower_bound(nachId.begin(), nachId.end(), std::make_pair(std::string(f[0]), size_t{0}));
            if (it == nachId.end() || it->first != f[0]) continue;
            Posten& q = p[it->second];
            q.platziert = std::strtol(std::string(f[7]).c_str(), nullptr, 10) != 0;
            q.x = std::strtod(std::string(f[8]).c_str(), nullptr);
            q.y = std::strtod(std::string(f[9]).c_str(), nullptr);
            q.zeichnung = std::string(f[10]);
        }
    }
    return p;
}

// The identifiers' baseline: the placed items' (column, identifier) pairs
// (the column by the drawings' rule) sorted; equal ones are ranked from
// greater y, then smaller x; a rank in a group of more than one is the
// counter in letters; the template gets the text and the counter.
std::vector<std::string> kennungenSchlicht(const std::vector<Posten>& posten)
{
    struct Eintrag {
        int spalte;
        const Posten* p;
    };
    std::vector<Eintrag> ordnung;
    ordnung.reserve(posten.size());
    for (const Posten& p : posten)
        if (p.platziert) ordnung.push_back({ZeiSpalteFortl(p.zeichnung.c_str(), p.x), &p});
    std::sort(ordnung.begin(), ordnung.end(), [](const Eintrag& a, const Eintrag& b) {
        if (a.spalte != b.spalte) return a.spalte < b.spalte;
        if (const int k = a.p->kenn.compare(b.p->kenn)) return k < 0;
        if (a.p->y != b.p->y) return a.p->y > b.p->y;
        return a.p->x < b.p->x;
    });
    std::vector<int> rang(posten.size(), 0);
    for (size_t a = 0; a < ordnung.size();) {
        size_t e = a + 1;
        while (e < ordnung.size() && ordnung[e].spalte == ordnung[a].spalte && ordnung[e].p->kenn == ordnung[a].p->kenn)
            ++e;
        if (e - a > 1)
            for (size_t i = a; i < e; ++i) rang[static_cast<size_t>(ordnung[i].p - posten.data())] = static_cast<int>(i - a) + 1;
        a = e;
    }
    std::vector<std::string> aus;
    aus.reserve(posten.size());
    for (size_t i = 0; i < posten.size(); ++i) {
        std::string zaehler;
        for (int n = rang[i]; n > 0; n = (n - 1) / 26) zaehler.insert(zaehler.begin(), static_cast<char>('A' + (n - 1) % 26));
        std::string k;
        for (const char* v = KENNVORLAGE; *v; ++v) {
            if (v[0] == '@' && v[1] == 'K') {
                k += posten[i].kenn;
                ++v;
            } else if (v[0] == '@' && v[1] == 'Z') {
                k += zaehler;
                ++v;
            } else {
                k += *v;
            }
        }
        aus.push_back(std::move(k));
    }
    return aus;
}


// The list page's baseline: every item of the file (std alone) as a row
// of its identifier, type text and function text, the id at column 80, the
// rows sorted; the number of rows.
size_t listeSchlicht(const std::string& pfad)
{
    const std::vector<Satz> saetze = saetzeAus(dateiLesenStd(pfad));
    std::vector<std::string> zeilen;
    bool ges = false;
    for (const Satz& s : saetze) {
        if (s.roh) {
            ges = s.text == ")S Ges";
            continue;
        }
        if (!ges || s.felder.size() < 6) continue;
        std::string z = s.felder[3].text + " " + s.felder[2].text + " " + s.felder[5].text;
        z.resize(80, ' ');
        z += s.felder[0].text;
        zeilen.push_back(std::move(z));
    }
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen.size();
}

// The check's baseline: the file read afresh (std alone); every item with
// its main component, each item's id once, the main component placed; a
// report line per finding written to `bericht`; the items seen.
int pruefungSchlicht(const std::string& pfad, const std::string& bericht)
{
    const std::vector<Satz> saetze = saetzeAus(dateiLesenStd(pfad));
    std::vector<long> ids, haupt, platziert;
    int abschnitt = 0;
    for (const Satz& s : saetze) {
        if (s.roh) {
            abschnitt = s.text == ")S Ges" ? 1 : s.text == ")S Btl" ? 2 : 0;
            continue;
        }
        if (abschnitt == 1 && !s.felder.empty()) ids.push_back(s.felder[0].ganz);
        if (abschnitt == 2 && s.felder.size() > 7 && s.felder[1].text == "H" && s.felder[2].ganz == 0) {
            haupt.push_back(s.felder[0].ganz);
            if (s.felder[7].ganz != 0) platziert.push_back(s.felder[0].ganz);
        }
    }
    std::sort(ids.begin(), ids.end());
    std::sort(haupt.begin(), haupt.end());
    std::sort(platziert.begin(), platziert.end());
    std::string aus;
    char z[96];
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0 && ids[i] == ids[i - 1]) {
            std::snprintf(z, sizeof z, "%04lX doppelt\n", ids[i]);
            aus += z;
        }
        if (!std::binary_search(haupt.begin(), haupt.end(), ids[i])) {
            std::snprintf(z, sizeof z, "%04lX ohne Hauptbauteil\n", ids[i]);
            aus += z;
        } else if (!std::binary_search(platziert.begin(), platziert.end(), ids[i])) {
            std::snprintf(z, sizeof z, "%04lX nicht platziert\n", ids[i]);
            aus += z;
        }
    }
    std::ofstream(bericht, std::ios::binary) << aus;
    return static_cast<int>(ids.size());
}

// The counting index and the identifier of every item.
std::vector<std::string> kennungen(int items)
{
    HbkIndexAufbauen();
    std::vector<std::string> aus;
    aus.reserve(static_cast<size_t>(items));
    char k[HULKENNSUP + 1];
    for (int id = 1; id <= items; ++id) {
        NhuKennungHolen(k, sizeof k, static_cast<uint32_t>(id));
        aus.emplace_back(k);
    }
    HbkIndexFrei();
    return aus;
}

bool gleicheMenge(std::vector<std::string> a, std::vector<std::string> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The ordered component walk of every item: the components seen.
long bauteilWalk(int items)
{
    long n = 0;
    for (int id = 1; id <= items; ++id)
        HulBauteileDurchlaufen(static_cast<uint32_t>(id), id % 3, [](const appbteil*, void* u) { ++*static_cast<long*>(u); },
                               &n);
    return n;
}

struct Ergebnis {
    messung::Paare laden, schreiben, kennung, walk, liste, pruefung;
    messung::Reihe ladenKennung;  // load plus identifiers, alone
    messung::Lauf aendern, filter;
    bool gleich = true;  // every step saw every item
    // One check of a step: a failure says which (the line), and the goals
    // become invalid.
    void pruefen(bool gut, int zeile)
    {
        if (!gut && gleich) std::fprintf(stderr, "equipment_bench: Ergebnisse ungleich (Zeile %d)\n", zeile);
        gleich = gleich && gut;
    }
    bool gut = true;     // every step ran
};

Ergebnis messen(const fs::path& ordner, int items, bool gross)
{
    fs::create_directories(ordner);
    const std::string datei = (ordner / "BMittel.zvk").string();
    dateiErzeugen(datei, items, gross ? 19999 : 2 * items);
    VerSetzen(1, ordner.c_str());
    BMZuruecksetzen();
    BMStart();
    Ergebnis e;
    Zahlen z;
    Saetze gehalten;
    const auto basis = [&] {
        Saetze().swap(gehalten);
        return messung::einmal([&] { return grundlinie(datei, &z, &gehalten); });
    };
    // The store parses each section's lines on first use: the load counts
    // items and component entries and walks the texts, so every line is
    // parsed, as the baseline splits and keeps every line.
    const auto laden = [&] {
        BMListenVerwerfen();
        return messung::einmal([] {
            BMDateiAktuell(0);
            long texte = 0;
            GtxDurchlaufen(0, nullptr, -1, 0, [](const appgtext*, void* v) { ++*static_cast<long*>(v); }, &texte);
            ZtxDurchlaufen(0, nullptr, -1, 0, [](const appztext*, void* v) { ++*static_cast<long*>(v); }, &texte);
            return GesAnzahl() > 0 && BtlAnzahl() > 0 && texte > 0;
        });
    };
    e.laden = messung::abwechselnd(5, basis, [&] {
        const messung::Lauf l = laden();
        e.pruefen(GesAnzahl() == z.geraete && BtlAnzahl() == z.bauteile, __LINE__);
        return l;
    });
    std::printf("%d Geräte, %d Bauteile, %ld Felder\n", GesAnzahl(), BtlAnzahl(), z.felder);
    {
        ModDienste d{};
        NhuDiensteEintragen(&d);
        ModDiensteSetzen(d);
    }
    // Both sides from the file: the baseline reads and splits it with std,
    // the store loads it, then each makes every identifier.
    std::vector<std::string> schlicht, vomSpeicher;
    e.kennung = messung::abwechselnd(
        5,
        [&] { return messung::einmal([&] { return !(schlicht = kennungenSchlicht(postenAusDatei(datei))).empty(); }); },
        [&] {
            BMListenVerwerfen();
            const messung::Lauf l = messung::einmal([&] {
                BMDateiAktuell(0);
                return !(vomSpeicher = kennungen(items)).empty();
            });
            e.pruefen(vomSpeicher.size() == static_cast<size_t>(items) && gleicheMenge(schlicht, vomSpeicher), __LINE__);
            return l;
        });
    std::printf("Kennungen %s, %s, ... %s\n", vomSpeicher.empty() ? "" : vomSpeicher.front().c_str(),
                vomSpeicher.size() > 1 ? vomSpeicher[1].c_str() : "", vomSpeicher.empty() ? "" : vomSpeicher.back().c_str());
    e.walk = messung::abwechselnd(5, basis, [&] {
        long n = 0;
        const messung::Lauf l = messung::einmal([&] { return (n = bauteilWalk(items)) >= 0; });
        e.pruefen(n >= items, __LINE__);
        return l;
    });
    for (int k = 0; k < 5; ++k) {
        const messung::Lauf l = messung::einmal([&] {
            BMListenVerwerfen();
            BMDateiAktuell(0);
            return kennungen(items).size() == static_cast<size_t>(items);
        });
        if (!l.gut()) e.gut = false;
        else e.ladenKennung.dazu(l);
    }
    if (gross) {
        // The list page's item list over every item, and the check of the
        // whole store (it reads the file afresh itself), each against one load.
        size_t zeilenSchlicht = 0;
        e.liste = messung::abwechselnd(5, [&] { return messung::einmal([&] { return (zeilenSchlicht = listeSchlicht(datei)) > 0; }); }, [&] {
            // From the file as the baseline: the store loads it first.
            std::vector<std::string> zeilen;
            std::vector<uint32_t> ids;
            BMListenVerwerfen();
            const messung::Lauf l = messung::einmal([&] {
                BMDateiAktuell(0);
                BmlZeilenBauen(0, 0, "", 1, 0, zeilen, ids);
                return true;
            });
            e.pruefen(static_cast<int>(ids.size()) == items && zeilenSchlicht == ids.size(), __LINE__);
            return l;
        });
        {
            std::vector<std::string> zeilen;
            std::vector<uint32_t> ids;
            e.filter = messung::einmal([&] {
                BmlZeilenBauen(0, 0, "nirgends", 1, 0, zeilen, ids);
                return true;
            });
            e.pruefen(ids.empty(), __LINE__);
        }
        int gesehen = 0;
        e.pruefung = messung::abwechselnd(5, [&] {
            return messung::einmal([&] { return (gesehen = pruefungSchlicht(datei, (ordner / "Pruefung_schlicht.txt").string())) > 0; });
        }, [&] {
            bmpruefung p;
            const messung::Lauf l = messung::einmal([&] {
                BmPruefungLaufen(p, (ordner / "Pruefung.txt").c_str());
                return true;
            });
            e.pruefen(p.geraete == items && gesehen == items, __LINE__);
            return l;
        });
        e.aendern = messung::einmal([&] {
            uint64_t r = 2463534242ull;
            for (int k = 0; k < 1000; ++k) {
                const uint32_t id = 1 + static_cast<uint32_t>(zufall(r) % static_cast<uint64_t>(items));
                appgeraet g;
                GesHolen(id, &g);
                std::snprintf(g.lt, sizeof g.lt, "Lauf %d", k);
                GesAendern(id, &g);
                appbteil b;
                if (!BtlSuchen(id, "U", 1, &b)) continue;
                char name[64];
                std::snprintf(name, sizeof name, "Plan.%s", b.ze);
                BtlPlatzFreigeben(b.bl, name, b.x, b.y, nullptr);
                BtlPlatzieren(id, "U", name, b.x, b.y);
            }
            return true;
        });
    }
    // Every save writes the whole file; the next load must find every item.
    // The baseline writes the store's bytes, taken from its first save, in
    // a folder of its own (the store would take a change of its file for an
    // outside edit and load it again).
    const std::string bak = (ordner / "BMittel.bak").string();
    const fs::path basisOrdner = ordner / "schlicht";
    fs::create_directories(basisOrdner);
    const std::string basisDatei = (basisOrdner / "BMittel.zvk").string(), basisBak = (basisOrdner / "BMittel.bak").string();
    const bool gespeichert = BMDateiSchreiben() == 0;
    const std::string bytes = dateiInhalt(datei);
    std::ofstream(basisDatei, std::ios::binary) << bytes;
    e.pruefen(gespeichert, __LINE__);
    // The baseline holds the records as parsed (numbers as numbers) and
    // formats them as it writes, as the store must.
    const std::vector<Satz> saetze = saetzeAus(bytes);
    e.pruefen(saetzeText(saetze) == bytes, __LINE__);
    e.schreiben = messung::abwechselnd(
        5,
        [&] {
            const messung::Lauf l =
                messung::einmal([&] { return sicherSpeichern(basisDatei, basisBak, saetzeText(saetze)); });
            e.pruefen(dateiInhalt(basisDatei) == bytes && dateiInhalt(basisBak) == bytes, __LINE__);
            return l;
        },
        [&] {
            const messung::Lauf l = messung::einmal([] { return BMDateiSchreiben() == 0; });
            e.pruefen(dateiInhalt(datei) == bytes && dateiInhalt(bak) == bytes, __LINE__);
            return l;
        });
    BMListenVerwerfen();
    BMDateiAktuell(0);
    e.pruefen(GesAnzahl() == items, __LINE__);
    e.gut = e.gut && e.laden.gut && e.kennung.gut && e.walk.gut && e.schreiben.gut &&
            (!gross || (e.liste.gut && e.pruefung.gut && e.aendern.gut() && e.filter.gut()));
    return e;
}

void ziel(const char* was, const messung::Paare& p, double grenze, const char* basis, bool gleich, const char* pruefung)
{
    if (!gleich) messung::zielUngueltig(was, "ungleiche Ergebnisse");
    else messung::ziel(was, p, grenze, basis, pruefung);
}

}  // namespace

int main()
{
    const fs::path wurzel = fs::temp_directory_path() / ("velmo-equipment-bench-" + std::to_string(::getpid()));
    fs::remove_all(wurzel);
    fs::create_directories(wurzel / "cfg");
    setenv("XDG_CONFIG_HOME", (wurzel / "cfg").c_str(), 1);
    IniPfadSetzen((wurzel / "cfg" / "Velmo-11.ini").c_str());
    std::ofstream(wurzel / "Bench.vgb") << "Name Bench\nBMuse 1\nBMkenn " << KENNVORLAGE << "\nBMzkenn 0\nSPabst 400\nSPblatt 10\n";
    VgbFehlMeldung(0);
    VgbSetSetzen("Bench", (wurzel / "Bench.vgb").c_str());
    WacheQuellenSetzen([] { return zaehler; }, nullptr);

    const Ergebnis g = messen(wurzel / "gross", 9999, true);
    const Ergebnis k = messen(wurzel / "klein", 2000, false);
    if (!g.gut || !k.gut) {
        std::fprintf(stderr, "equipment_bench: a step failed\n");
        BMZuruecksetzen();
        fs::remove_all(wurzel);
        return 1;
    }
    const char* bn = "Datei lesen, in Zeilen und Felder teilen";
    const char* sn = "Sätze formatieren, sicher schreiben (Sicherung, rename)";
    const char* kn = "Datei mit std lesen, Kennungen schlicht aus den Feldern";
    const char* ln = "Datei mit std lesen, Zeilen sortieren";
    const char* pn = "Datei mit std lesen, prüfen, Bericht schreiben";
    std::printf("9999 Geräte:\n");
    messung::bericht(bn, "BMDateiLesen", g.laden);
    messung::bericht(sn, "BMDateiSchreiben", g.schreiben);
    messung::bericht(kn, "Index + Kennungen", g.kennung);
    messung::bericht(bn, "Bauteile aller Geräte", g.walk);
    messung::bericht(ln, "Betriebsmittelliste", g.liste);
    messung::bericht(pn, "Prüfung", g.pruefung);
    std::printf("  %-44s CPU %8.4f s (ohne Ziel)\n", "1000 Änderungen + Plätze", g.aendern.cpu);
    std::printf("  %-44s CPU %8.4f s (ohne Ziel)\n", "Liste mit Filter, der nichts trifft", g.filter.cpu);
    std::printf("2000 Geräte:\n");
    messung::bericht(bn, "BMDateiLesen", k.laden);
    messung::bericht(sn, "BMDateiSchreiben", k.schreiben);
    messung::bericht(kn, "Index + Kennungen", k.kennung);
    messung::bericht(bn, "Bauteile aller Geräte", k.walk);
    const bool gleich = g.gleich && k.gleich;
    // Measured 1.0x-1.1x against keeping every record's fields, with every
    // section parsed: the store also checks its numbers and indexes devices
    // and components as it loads.
    ziel("11 Betriebsmittel laden (9999)", g.laden, 1.5, bn, gleich, "so viele Geräte und Bauteile wie die Datei");
    // Measured 0.3x-0.45x: the store writes its lines faster than a loop that formats field by field.
    ziel("11 Betriebsmittel schreiben (9999)", g.schreiben, 0.55, sn, gleich, "Datei und Sicherung beider Seiten Byte für Byte");
    // Measured 1.3x-1.5x: loading, the counting index and each identifier's
    // template cost what a plain parse, sort and fill do, and half again.
    ziel("11 Laden + Index + Kennungen (9999)", g.kennung, 1.5, kn, gleich, "gleiche Menge Kennungen");
    ziel("11 Laden + Index + Kennungen (2000)", k.kennung, 1.6, kn, gleich, "gleiche Menge Kennungen");
    // A walk over what is loaded against loading it plainly: measured
    // 0.28x-0.35x, so walking every device's components costs at most half
    // of one plain load.
    ziel("11 Bauteile aller Geräte (9999)", g.walk, 0.5, bn, gleich, "jedes Gerät mit seinen Bauteilen");
    ziel("11 Bauteile aller Geräte (2000)", k.walk, 0.5, bn, gleich, "jedes Gerät mit seinen Bauteilen");
    // Measured 0.41x-0.45x: the page sorts by keys made once; the plain list sorts whole rows.
    ziel("11 Laden + Betriebsmittelliste (9999)", g.liste, 0.6, ln, gleich, "so viele Zeilen wie Geräte");
    // Measured 0.24x-0.31x (0.16x where the goal was first set, a machine
    // whose string calls cost the plain check more): the check reloads the
    // store, which parses and indexes what the plain check only splits.
    ziel("11 Prüfung (9999)", g.pruefung, 0.35, pn, gleich, "jedes Gerät gesehen");
    // Absolute budgets a user notices (a blink), not ratios: met by far on
    // this machine, they stand for slower ones (why they are not tightened).
    messung::zielZeit("11 Laden 2000", k.laden.programm, 0.020);
    messung::zielZeit("11 Laden + Kennungen 2000", k.ladenKennung, 0.050);
    const double faktor = 9999.0 / 2000.0;
    messung::zielWachstum("11 Laden je Gerät 9999 gegen 2000", k.laden.programm, g.laden.programm, faktor, 2.0,
                          "Laden 2000");
    messung::zielWachstum("11 Kennung je Gerät 9999 gegen 2000", k.kennung.programm, g.kennung.programm, faktor, 2.0,
                          "Kennungen 2000");
    messung::zielWachstum("11 Bauteile je Gerät 9999 gegen 2000", k.walk.programm, g.walk.programm, faktor, 2.0,
                          "Bauteile 2000");
    BMZuruecksetzen();
    fs::remove_all(wurzel);
    return 0;
}
