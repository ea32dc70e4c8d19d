// Benchmark of the equipment store (bench/messen.h: each step in turn with
// its baseline, process CPU time). An equipment file of 9,999 items and
// 19,999 component entries on 100 drawings (and one of 2,000 items) is
// generated; the baseline is the bare work on it: one read of the file,
// split into lines and fields at 0x1C, counting the items and component
// entries, which the store must count alike. Goals: load (BMDateiLesen with
// its sort) and save within 3x the baseline; the counting index with the
// identifier of every item, and the ordered component walk of every item,
// each within 4x; the 2,000-item load under 20 ms and with all identifiers
// under 50 ms; load, identifiers and walk growing at most 2x per item from
// 2,000 to 9,999; the equipment list page's item list and the store check
// over 9,999 items within 10x one load (pairs with the load; each must see
// every item). 1,000 item changes plus placements freed and placed again,
// and the list under a filter text no row holds, are shown without a goal.
// Built with -DVELMO_BENCH=ON, never run by CTest. Files go to the
// process's temporary folder. Calls config/, support/ and equipment/.
#include <algorithm>
#include <string_view>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "equipment/hauspindex.h"
#include "equipment/nhuliste.h"
#include "equipment/pruefnaht.h"
#include "model/dienste.h"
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

// The baseline: one read of the file, split into lines and fields.
bool grundlinie(const std::string& pfad, Zahlen* z)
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
            z->felder += 1 + static_cast<long>(std::count(zeile.begin(), zeile.end(), '\x1c'));
            if (abschnitt == 1) ++z->geraete;
            if (abschnitt == 2) ++z->bauteile;
        }
        a = e + 1;
    }
    return z->geraete > 0;
}

int zaehler = 0;

// The counting index and the identifier of every item: how many were found.
int kennungen(int items)
{
    HbkIndexAufbauen();
    char k[HULKENNSUP + 1];
    int da = 0;
    for (int id = 1; id <= items; ++id) {
        NhuKennungHolen(k, sizeof k, static_cast<uint32_t>(id));
        da += k[0] != 0;
    }
    HbkIndexFrei();
    return da;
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
    const auto basis = [&] { return messung::einmal([&] { return grundlinie(datei, &z); }); };
    const auto laden = [&] {
        BMListenVerwerfen();
        return messung::einmal([] {
            BMDateiAktuell(0);
            return GesAnzahl() > 0;
        });
    };
    e.laden = messung::abwechselnd(5, basis, [&] {
        const messung::Lauf l = laden();
        e.gleich = e.gleich && GesAnzahl() == z.geraete && BtlAnzahl() == z.bauteile;
        return l;
    });
    std::printf("%d Geräte, %d Bauteile, %ld Felder\n", GesAnzahl(), BtlAnzahl(), z.felder);
    {
        ModDienste d{};
        NhuDiensteEintragen(&d);
        ModDiensteSetzen(d);
    }
    e.kennung = messung::abwechselnd(5, basis, [&] {
        int da = 0;
        const messung::Lauf l = messung::einmal([&] { return (da = kennungen(items)) >= 0; });
        e.gleich = e.gleich && da == items;
        return l;
    });
    e.walk = messung::abwechselnd(5, basis, [&] {
        long n = 0;
        const messung::Lauf l = messung::einmal([&] { return (n = bauteilWalk(items)) >= 0; });
        e.gleich = e.gleich && n >= items;
        return l;
    });
    for (int k = 0; k < 5; ++k) {
        const messung::Lauf l = messung::einmal([&] {
            BMListenVerwerfen();
            BMDateiAktuell(0);
            return kennungen(items) == items;
        });
        if (!l.gut()) e.gut = false;
        else e.ladenKennung.dazu(l);
    }
    if (gross) {
        // The list page's item list over every item, and the check of the
        // whole store (it reads the file afresh itself), each against one load.
        e.liste = messung::abwechselnd(5, laden, [&] {
            std::vector<std::string> zeilen;
            std::vector<uint32_t> ids;
            const messung::Lauf l = messung::einmal([&] {
                BmlZeilenBauen(0, 0, "", 1, 0, zeilen, ids);
                return true;
            });
            e.gleich = e.gleich && static_cast<int>(ids.size()) == items;
            return l;
        });
        {
            std::vector<std::string> zeilen;
            std::vector<uint32_t> ids;
            e.filter = messung::einmal([&] {
                BmlZeilenBauen(0, 0, "nirgends", 1, 0, zeilen, ids);
                return true;
            });
            e.gleich = e.gleich && ids.empty();
        }
        e.pruefung = messung::abwechselnd(5, laden, [&] {
            bmpruefung p;
            const messung::Lauf l = messung::einmal([&] {
                BmPruefungLaufen(p, (ordner / "Pruefung.txt").c_str());
                return true;
            });
            e.gleich = e.gleich && p.geraete == items;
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
    e.schreiben = messung::abwechselnd(5, basis, [] { return messung::einmal([] { return BMDateiSchreiben() == 0; }); });
    BMListenVerwerfen();
    BMDateiAktuell(0);
    e.gleich = e.gleich && GesAnzahl() == items;
    e.gut = e.gut && e.laden.gut && e.kennung.gut && e.walk.gut && e.schreiben.gut &&
            (!gross || (e.liste.gut && e.pruefung.gut && e.aendern.gut() && e.filter.gut()));
    return e;
}

void ziel(const char* was, const messung::Paare& p, double grenze, const char* basis, bool gleich)
{
    if (!gleich) messung::zielUngueltig(was, "nicht jedes Gerät gesehen");
    else messung::ziel(was, p, grenze, basis);
}

}  // namespace

int main()
{
    const fs::path wurzel = fs::temp_directory_path() / ("velmo-equipment-bench-" + std::to_string(::getpid()));
    fs::remove_all(wurzel);
    fs::create_directories(wurzel / "cfg");
    setenv("XDG_CONFIG_HOME", (wurzel / "cfg").c_str(), 1);
    IniPfadSetzen((wurzel / "cfg" / "Velmo-11.ini").c_str());
    std::ofstream(wurzel / "Bench.vgb") << "Name Bench\nBMuse 1\nBMkenn =@K@Z\nBMzkenn 0\nSPabst 400\nSPblatt 10\n";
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
    const char* ln = "BMDateiLesen (9999)";
    std::printf("9999 Geräte:\n");
    messung::bericht(bn, "BMDateiLesen", g.laden);
    messung::bericht(bn, "BMDateiSchreiben", g.schreiben);
    messung::bericht(bn, "Index + Kennungen", g.kennung);
    messung::bericht(bn, "Bauteile aller Geräte", g.walk);
    messung::bericht(ln, "Betriebsmittelliste", g.liste);
    messung::bericht(ln, "Prüfung", g.pruefung);
    std::printf("  %-44s CPU %8.4f s (ohne Ziel)\n", "1000 Änderungen + Plätze", g.aendern.cpu);
    std::printf("  %-44s CPU %8.4f s (ohne Ziel)\n", "Liste mit Filter, der nichts trifft", g.filter.cpu);
    std::printf("2000 Geräte:\n");
    messung::bericht(bn, "BMDateiLesen", k.laden);
    messung::bericht(bn, "BMDateiSchreiben", k.schreiben);
    messung::bericht(bn, "Index + Kennungen", k.kennung);
    messung::bericht(bn, "Bauteile aller Geräte", k.walk);
    const bool gleich = g.gleich && k.gleich;
    ziel("11 Betriebsmittel laden (9999)", g.laden, 3.0, bn, gleich);
    ziel("11 Betriebsmittel schreiben (9999)", g.schreiben, 3.0, bn, gleich);
    ziel("11 Index + Kennungen (9999)", g.kennung, 4.0, bn, gleich);
    ziel("11 Index + Kennungen (2000)", k.kennung, 4.0, bn, gleich);
    ziel("11 Bauteile aller Geräte (9999)", g.walk, 4.0, bn, gleich);
    ziel("11 Bauteile aller Geräte (2000)", k.walk, 4.0, bn, gleich);
    ziel("11 Betriebsmittelliste (9999)", g.liste, 10.0, ln, gleich);
    ziel("11 Prüfung (9999)", g.pruefung, 10.0, ln, gleich);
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
