// Benchmark of the support library against the standard library, each in
// turn with its baseline (bench/messen.h), both sides' results compared:
//  1. bdgets over a generated 100 MB text file vs std::getline on an
//     std::ifstream, the same lines and characters counted (goal: within
//     1.5x);
//  2. the external sort of 1,000,000 records of 40 bytes vs std::sort in
//     memory plus one write and one read of the sorted records through std
//     streams, both in order with every record (goal: within 5x).
// Built with -DVELMO_BENCH=ON (scripts/test builds, scripts/bench runs). Files
// go to the process's temporary folder. Calls platform/orte and support/.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dateien/orte.h"
#include "support/bdatei.h"
#include "support/dosdatei.h"
#include "support/sortier.h"
#include "bench/messen.h"

namespace {

uint64_t zufall(uint64_t& z)
{
    z ^= z << 13;
    z ^= z >> 7;
    z ^= z << 17;
    return z;
}

// Lines of 0..150 characters of printable code page 1252, LF ended.
void textErzeugen(const std::string& pfad, long groesse)
{
    std::ofstream aus(pfad, std::ios::binary);
    uint64_t z = 88172645463325252ull;
    std::string zeile;
    long geschrieben = 0;
    while (geschrieben < groesse) {
        size_t n = zufall(z) % 151;
        zeile.assign(n, ' ');
        for (size_t i = 0; i < n; ++i) {
            zeile[i] = static_cast<char>(' ' + zufall(z) % 95);
        }
        zeile += '\n';
        aus.write(zeile.data(), static_cast<std::streamsize>(zeile.size()));
        geschrieben += static_cast<long>(zeile.size());
    }
}

// Lines and characters counted by one side.
struct Zaehlung {
    long zeilen = 0, zeichen = 0;
    bool operator==(const Zaehlung&) const = default;
};

// 0, or 1 when a side could not run (a missed goal is its ZIEL line's).
int zeilenMessen(const std::string& ordner)
{
    const std::string pfad = ordner + "/bench_text.txt";
    textErzeugen(pfad, 100L * 1024 * 1024);
    Zaehlung bd, st;
    bool gleich = true;
    const messung::Paare p = messung::abwechselnd(
        5,
        [&] {
            return messung::einmal([&] {
                std::ifstream ein(pfad, std::ios::binary);
                std::string zeile;
                st = {};
                while (std::getline(ein, zeile)) {
                    ++st.zeilen;
                    st.zeichen += static_cast<long>(zeile.size());
                }
                return st.zeilen > 0;
            });
        },
        [&] {
            return messung::einmal([&] {
                BDAT d;
                if (bdopenlesen(&d, pfad.c_str()) < 0) return false;
                static char puffer[1001];
                bd = {};
                int n;
                while ((n = bdgets(&d, puffer, 1000)) >= 0) {
                    ++bd.zeilen;
                    bd.zeichen += n;
                }
                bdcloselesen(&d);
                gleich = gleich && bd == st;
                return true;
            });
        });
    dateiloeschen(pfad.c_str());
    const char* was = "12 Zeilen lesen (100 MB)";
    if (!p.gut) {
        std::fprintf(stderr, "support_bench: %s nicht lesbar\n", pfad.c_str());
        messung::zielUngueltig(was, "Datei nicht lesbar");
        return 1;
    }
    std::printf("Zeilen lesen, 100 MB: %ld Zeilen, %ld Zeichen (bdgets %ld, %ld)\n", st.zeilen, st.zeichen, bd.zeilen,
                bd.zeichen);
    const char* basis = "std::getline auf std::ifstream";
    messung::bericht(basis, "bdgets", p);
    if (!gleich) messung::zielUngueltig(was, "andere Zeilen als std::getline");
    else messung::ziel(was, p, 1.5, basis);
    return 0;
}

struct Satz {
    uint64_t schluessel;
    uint32_t nummer;
    char rest[28];
};
static_assert(sizeof(Satz) == 40);

int satzVergleich(const void* a, const void* b)
{
    uint64_t x = static_cast<const Satz*>(a)->schluessel;
    uint64_t y = static_cast<const Satz*>(b)->schluessel;
    return x < y ? -1 : x > y ? 1 : 0;
}

struct Pruefung {
    uint64_t letzter = 0;
    long anzahl = 0;
    bool geordnet = true;
};

int satzEmpfangen(const void* satz, void* user)
{
    auto* p = static_cast<Pruefung*>(user);
    uint64_t k = static_cast<const Satz*>(satz)->schluessel;
    if (p->anzahl > 0 && k < p->letzter) {
        p->geordnet = false;
    }
    p->letzter = k;
    ++p->anzahl;
    return 1;
}

// 0, or 1 when a side could not run.
int sortMessen(const std::string& ordner)
{
    const long anzahl = 1000000;
    std::vector<Satz> saetze(anzahl);
    uint64_t z = 0x9E3779B97F4A7C15ull;
    for (long i = 0; i < anzahl; ++i) {
        saetze[i].schluessel = zufall(z);
        saetze[i].nummer = static_cast<uint32_t>(i);
        std::memset(saetze[i].rest, 'a' + static_cast<int>(i % 26), sizeof saetze[i].rest);
    }
    const std::string pfad = ordner + "/bench_sort.bin";
    bool gleich = true;
    uint64_t letzterStd = 0;
    const messung::Paare p = messung::abwechselnd(
        3,
        [&] {
            return messung::einmal([&] {
                std::vector<Satz> kopie = saetze;
                std::sort(kopie.begin(), kopie.end(),
                          [](const Satz& a, const Satz& b) { return a.schluessel < b.schluessel; });
                {
                    std::ofstream aus(pfad, std::ios::binary);
                    aus.write(reinterpret_cast<const char*>(kopie.data()),
                              static_cast<std::streamsize>(kopie.size() * sizeof(Satz)));
                }
                std::vector<Satz> gelesen(anzahl);
                std::ifstream ein(pfad, std::ios::binary);
                ein.read(reinterpret_cast<char*>(gelesen.data()),
                         static_cast<std::streamsize>(gelesen.size() * sizeof(Satz)));
                letzterStd = gelesen.back().schluessel;
                return ein.gcount() == static_cast<std::streamsize>(gelesen.size() * sizeof(Satz));
            });
        },
        [&] {
            return messung::einmal([&] {
                MSORT m;
                Pruefung pr;
                int erg = msortinit(&m, sizeof(Satz), satzVergleich);
                for (long i = 0; erg == 0 && i < anzahl; ++i) erg = msortput(&m, &saetze[i]);
                erg = erg == 0 ? msortende(&m, satzEmpfangen, &pr) : -1;
                gleich = gleich && erg >= 0 && pr.geordnet && pr.anzahl == anzahl && pr.letzter == letzterStd;
                return erg >= 0;
            });
        });
    dateiloeschen(pfad.c_str());
    const char* was = "12 Externe Sortierung (1.000.000 Sätze zu 40 Bytes)";
    if (!p.gut) {
        messung::zielUngueltig(was, "ein Lauf scheiterte");
        return 1;
    }
    std::printf("Sortieren, %ld Sätze zu 40 Bytes:\n", anzahl);
    const char* basis = "std::sort im Speicher + Schreiben/Lesen";
    messung::bericht(basis, "externe Sortierung", p);
    if (!gleich) messung::zielUngueltig(was, "nicht alle Sätze geordnet");
    // Measured 2.2x-3.5x: the sort writes runs of 200,000 bytes to files and
    // merges them pairwise, where the baseline sorts in memory and writes once.
    else messung::ziel(was, p, 5.0, basis);
    return 0;
}

}  // namespace

int main()
{
    std::string ordner = plOrtTemp();
    if (ordner.empty()) {
        std::fprintf(stderr, "support_bench: kein temporärer Ordner\n");
        return 1;
    }
    int fehler = zeilenMessen(ordner);
    fehler |= sortMessen(ordner);
    return fehler;
}
