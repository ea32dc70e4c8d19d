// Benchmark of the evaluations on the generated project of 100 sheets and
// 2,000 devices (velmo_demo --gross). One run measures
//  1. the baseline: one pass over the equipment store (the lists dropped
//     and read again, every item, and the components, generated texts and
//     attached texts of every id);
//  2. the sorted walk of the rows alone, which every equipment-based list makes;
//  3. every entry of the shipped catalogue run without dialog;
// and prints each time (process CPU time: the baseline best of three, each
// evaluation the median of three runs in turn with a pass) with its ratio to
// the baseline, and the total; the wall time stands beside it.
// Goal: each evaluation within 5x the baseline (a ZIEL line each), but the
// device lists, the terminal list and the cable list: each against its bare
// work on the same equipment file (read, sorted and written with std
// alone), its identifiers (and terminal numbers; for the cables every line)
// compared in order with the list the evaluation wrote, its goal set from
// that figure. The label sheets are
// measured on their own, in turn with the baseline (five pairs each): the
// first run with every sheet new (within 10x; scripts/bench puts the
// temporary folder on tmpfs, where the file system's work is least) and
// the unchanged second run (within 5x). Built with -DVELMO_BENCH=ON,
// never run by CTest. The project goes to the process's temporary folder
// and is removed. Calls tools/demogen, lists/, project/, config/, support/,
// platform/, equipment/.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/inidatei.h"
#include "config/konfhaken.h"
#include "config/verordner.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "equipment/bm.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/nartikel.h"
#include "equipment/ngestext.h"
#include "equipment/nzustext.h"
#include "lists/auswertung.h"
#include "lists/awlauf.h"
#include "lists/pruefnaht.h"
#include "model/einstell.h"
#include "equipment/pruefnaht.h"
#include "model/pruefnaht.h"
#include "platform/dateien/dateisys.h"
#include "platform/dateien/orte.h"
#include "winlib/meldung.h"
#include "project/pvwliste.h"
#include "support/fileload.h"
#include "support/pfade.h"
#include "support/speicher.h"
#include "tools/demogen.h"
#include "bench/messen.h"

namespace fs = std::filesystem;

namespace {

using Uhr = std::chrono::steady_clock;

double sekundenSeit(Uhr::time_point t0) { return std::chrono::duration<double>(Uhr::now() - t0).count(); }

double cpuSekunden()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Mass {
    double cpu, wand;
    double ersterCpu = 0;  // the first of the runs
};

template <class F> Mass messen(F f)
{
    Mass m{1e9, 1e9};
    for (int lauf = 0; lauf < 3; ++lauf) {
        const double c0 = cpuSekunden();
        const auto t0 = Uhr::now();
        f();
        m.wand = std::min(m.wand, sekundenSeit(t0));
        const double cpu = cpuSekunden() - c0;
        if (lauf == 0) m.ersterCpu = cpu;
        m.cpu = std::min(m.cpu, cpu);
    }
    return m;
}

// Prints one line; true when the goal of 5x is missed.
bool zeile(const char* name, Mass m, Mass basis, bool ziel = true)
{
    const double faktor = m.cpu / basis.cpu;
    const bool verfehlt = ziel && faktor > 5.0;
    std::printf("  %-38s %8.4f  %5.1fx  %8.4f%s\n", name, m.cpu, faktor, m.wand, verfehlt ? "  (Ziel 5x verfehlt)" : "");
    return verfehlt;
}

// One pass over the store; the number of records seen.
long einDurchgang()
{
    BMListenVerwerfen();
    BMDateiAktuell(0);
    struct Zaehler {
        long n = 0;
        std::vector<uint32_t> ids;
    } z;
    GesDurchlaufen(
        [](const appgeraet* g, void* u) {
            auto* zz = static_cast<Zaehler*>(u);
            zz->ids.push_back(g->id);
            ++zz->n;
        },
        &z);
    for (uint32_t id : z.ids) {
        BtlDurchlaufen(id, [](const appbteil*, void* u) { ++static_cast<Zaehler*>(u)->n; }, &z);
        GtxDurchlaufen(id, nullptr, -1, 1, [](const appgtext*, void* u) { ++static_cast<Zaehler*>(u)->n; }, &z);
        ZtxDurchlaufen(id, nullptr, -1, 1, [](const appztext*, void* u) { ++static_cast<Zaehler*>(u)->n; }, &z);
    }
    return z.n;
}

// The device lists' bare work by the plainest means: the equipment file read
// with std, each device's identifier and text (its record in the device
// section), sorted by identifier (letters, then the number as a number), one
// line each written to a file. Positions are not reproduced (they take the
// sheets' geometry), so the lists are compared by their identifiers in order.
struct Kennungen {
    size_t anzahl = 0;
    uint64_t pruef = 1469598103934665603ull;  // FNV-1a over the identifiers
    void dazu(const std::string& k)
    {
        ++anzahl;
        for (unsigned char c : k) pruef = (pruef ^ c) * 1099511628211ull;
        pruef = (pruef ^ '\n') * 1099511628211ull;
    }
    bool operator==(const Kennungen& o) const { return anzahl == o.anzahl && pruef == o.pruef; }
};

// The equipment file's records of the sections wanted, split at its field
// separator, with their section.
std::vector<std::pair<std::string, std::vector<std::string>>> rohSaetze(const fs::path& zvk,
                                                                       const std::vector<std::string>& gesucht)
{
    std::ifstream ein(zvk, std::ios::binary);
    std::stringstream puffer;
    puffer << ein.rdbuf();
    std::vector<std::pair<std::string, std::vector<std::string>>> saetze;
    std::string abschnitt, zeile, feld;
    std::istringstream zeilen(puffer.str());
    while (std::getline(zeilen, zeile)) {
        if (zeile.rfind(")S ", 0) == 0 || zeile == ")E") {
            abschnitt = zeile.substr(std::min<size_t>(3, zeile.size()));
            continue;
        }
        if (std::find(gesucht.begin(), gesucht.end(), abschnitt) == gesucht.end()) continue;
        std::vector<std::string> f;
        std::istringstream felder(zeile);
        while (std::getline(felder, feld, '\x1c')) f.push_back(feld);
        saetze.emplace_back(abschnitt, std::move(f));
    }
    return saetze;
}

struct Geraet {
    std::string vorn;
    long nummer;
    std::string id, kennung, text;
};

// The devices of a kind ("" for all) sorted by identifier: letters, then
// the number as a number.
std::vector<Geraet> rohGeraete(const std::vector<std::pair<std::string, std::vector<std::string>>>& saetze,
                               const char* art)
{
    std::vector<Geraet> geraete;
    for (const auto& [abschnitt, f] : saetze) {
        if (abschnitt != "Ges" || f.size() < 5 || f[4].empty() || (*art && f[1] != art)) continue;
        const size_t z = f[4].find_first_of("0123456789");
        geraete.push_back({f[4].substr(0, z), z == std::string::npos ? -1 : std::atol(f[4].c_str() + z), f[0], f[4], f[3]});
    }
    std::stable_sort(geraete.begin(), geraete.end(), [](const Geraet& a, const Geraet& b) {
        if (a.vorn != b.vorn) return a.vorn < b.vorn;
        return a.nummer < b.nummer;
    });
    return geraete;
}

std::string buendig(const std::string& s, size_t breite)
{
    return s + std::string(s.size() < breite ? breite - s.size() : 1, ' ');
}

// The device list: each device's identifier and text, one line each.
Kennungen geraeteListeRoh(const fs::path& zvk, const fs::path& aus)
{
    const std::vector<Geraet> geraete = rohGeraete(rohSaetze(zvk, {"Ges"}), "");
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    for (const Geraet& g : geraete) {
        k.dazu(g.kennung);
        datei << buendig(g.kennung, 13) << g.text << '\n';
    }
    return k;
}

// The terminal list: each strip (kind 2) by identifier, its terminals'
// numbers (the attached texts of kind 1) in the file's order, the first on
// the strip's line with its text, a blank line after each strip.
Kennungen klemmenListeRoh(const fs::path& zvk, const fs::path& aus)
{
    const auto saetze = rohSaetze(zvk, {"Ges", "Ztx"});
    std::unordered_map<std::string, std::vector<std::string>> nummern;
    for (const auto& [abschnitt, f] : saetze)
        if (abschnitt == "Ztx" && f.size() >= 5 && f[3] == "1") nummern[f[0]].push_back(f[4]);
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    for (const Geraet& g : rohGeraete(saetze, "2")) {
        k.dazu(g.kennung);
        const std::vector<std::string>& n = nummern[g.id];
        for (size_t j = 0; j < n.size(); ++j) {
            k.dazu(n[j]);
            datei << buendig(j == 0 ? g.kennung : "", 11) << buendig(n[j], 14);
            if (j == 0) datei << g.text;
            datei << '\n';
        }
        datei << '\n';
    }
    return k;
}

// The cable list as the shipped format writes it in this project: each
// cable (kind 4) by identifier, one line holding none of its fields (the
// format puts them on lines this project does not reach). Only the lines
// can be compared: their number and their (empty) content.
Kennungen kabelListeRoh(const fs::path& zvk, const fs::path& aus)
{
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    for (const Geraet& g : rohGeraete(rohSaetze(zvk, {"Ges"}), "4")) {
        (void)g;
        k.dazu("");
        datei << "\r\n";
    }
    return k;
}

// Every line of a written list, its line end dropped.
Kennungen zeilenDerDatei(const std::string& pfad)
{
    std::ifstream ein(pfad, std::ios::binary);
    Kennungen k;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        k.dazu(zeile);
    }
    return k;
}

// The identifiers of a written list in order: the first word of each line
// that does not begin with a blank; with `nummern`, the terminal numbers
// too (the second word of such a line, the first of the others).
Kennungen kennungenDerDatei(const std::string& pfad, bool nummern = false)
{
    std::ifstream ein(pfad, std::ios::binary);
    Kennungen k;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        std::istringstream woerter(zeile);
        std::string a, b;
        woerter >> a >> b;
        if (a.empty()) continue;
        const bool vorn = zeile[0] != ' ';
        if (vorn) k.dazu(a);
        if (nummern) k.dazu(vorn ? b : a);
    }
    return k;
}

std::string ergebnisPfad()
{
    char pfad[VERSUP + 1];
    PfadBilden(1, AwOptionen().datei.c_str(), nullptr, pfad, sizeof pfad);
    return pfad;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string quellen = argc > 1 ? argv[1] : std::string(VELMO_QUELLEN);
    const fs::path start = fs::current_path();
    const fs::path wurzel = fs::path(plOrtTemp()) / ("velmo-awbench-" + std::to_string(::getpid()));
    fs::remove_all(wurzel);
    if (DemoGross(quellen, 100, 2000, wurzel.string()) != 0) {
        std::fprintf(stderr, "Projekt nicht erzeugt\n");
        return 1;
    }
    const fs::path projekt = wurzel / "Projekt";
    KonfHaken h{};
    h.warnung = [](const char*) {};
    konfHakenSetzen(h);
    IniPfadSetzen((wurzel / "bench.ini").string().c_str());
    VgbSetSetzen("Standard", (projekt / "Standard.vgb").string().c_str());
    VerUmschalten((projekt / "x").string().c_str());
    VerSetzen(1, projekt.string().c_str());
    VerSetzen(2, wurzel.string().c_str());
    PvwVerzLesen();
    GrundEinstLesen(GrundEinst());  // the label sheets take their library from it
    BMZuruecksetzen();
    BMStart();
    AwKatalogAusDatei((fs::path(quellen) / ".." / ".." / "data" / "auswertungen.txt").string().c_str());
    // In the program, evaluations run after its window is up, with the user
    // interface's fonts loaded; the label sheets end with a message. One
    // message first, so that the first run pays for its sheets and not for
    // the process's first box.
    wiHinweis("Auswertungen bereit.");

    // Best of three each: the first run pays for cold caches. The process's
    // CPU time (user and system, so the file system's work counts) is the
    // measure: the wall time on a shared machine swings with its load.
    long saetze = 0;
    Mass basis = messen([&] { saetze = einDurchgang(); });
    std::printf("Projekt 100 Blätter / %d Geräte, %ld Sätze je Durchgang\n", GesAnzahl(), saetze);
    std::printf("  %-38s %8s  %6s  %8s\n", "", "CPU s", "Faktor", "Wand s");
    zeile("ein Durchgang über die Betriebsmittel", basis, basis);
    // The sorted walk of the equipment rows alone (identifiers, position
    // texts, the sort), which every equipment-based evaluation makes.
    zeile("sortierter Durchlauf allein", messen([] {
              BMListenVerwerfen();
              BMSortiertDurchlaufen(nullptr, [](const bmzeile*, void*) {}, 100, nullptr);
          }),
          basis);
    Mass summe{0, 0};
    int verfehlt = 0;
    std::string schildStamm;
    double schildErsterLauf = 0;
    // VELMO_AWBENCH_NUR=<name> runs every evaluation once (so the folder holds
    // what the others write, the label sheets too), then only that one, many
    // times, for a profiler.
    const char* nur = std::getenv("VELMO_AWBENCH_NUR");
    if (nur)
        for (int i = 0; i < AwAnzahl(); ++i) AwLaufen(i, 0);
    for (int i = 0; i < AwAnzahl(); ++i) {
        if (nur && std::strcmp(nur, AwName(i)) != 0) continue;
        if (nur)
            for (int k = 0; k < 200; ++k) AwLaufen(i, 0);
        // The first run of each (for the label sheets: every sheet new),
        // then in turn with a pass over the store.
        const messung::Lauf erster = messung::einmal([i] { return AwLaufen(i, 0) >= 0; });
        // The device lists against their bare work on the same file; each
        // goal with its reason.
        struct RohZiel {
            const char* name;
            double grenze;
            const char* grund;
            Kennungen (*liste)(const fs::path&, const fs::path&);
            int vergleich;  // 0: identifiers, 1: and terminal numbers, 2: every line
        };
        static const RohZiel rohZiele[] = {
            // Measured 1.5-1.9x: the product also places each device from its
            // sheets' parts and loads the lists.
            {"Betriebsmittelliste", 2.5, "2.5x: gemessen 1.5-1.9x, das Programm setzt dazu die Lage jedes Geräts",
             geraeteListeRoh, 0},
            // The same device rows with their articles (none in this project):
            // measured 1.4-1.8x.
            {"Betriebsmittelliste mit Artikel", 2.5, "2.5x: gemessen 1.4-1.8x, dieselben Zeilen samt Artikeln",
             geraeteListeRoh, 0},
            // Measured 1.3-1.5x: the product also places each terminal.
            {"Klemmenliste", 2.0, "2.0x: gemessen 1.3-1.5x, das Programm setzt dazu die Lage jeder Klemme", klemmenListeRoh,
             1},
            // Measured 0.8-1.0x; 1.5x, not 1.35x, as single pairs reach 1.3x
            // under load. Its lines hold none of a cable's fields in this
            // project, so only the lines are compared.
            {"Kabelliste", 1.5, "1.5x: gemessen 0.8-1.0x, Paare bis 1.3x; die Zeilen tragen hier keine Kabelfelder",
             kabelListeRoh, 2},
        };
        const RohZiel* roh = nullptr;
        for (const RohZiel& r : rohZiele)
            if (std::strcmp(r.name, AwName(i)) == 0) roh = &r;
        if (roh) {
            const fs::path zvk = projekt / "BMittel.zvk";
            const fs::path rohDatei = wurzel / "roh-liste.txt";
            Kennungen kb;
            const messung::Paare p = messung::abwechselnd(
                5, [&] { return messung::einmal([&] { return (kb = roh->liste(zvk, rohDatei)).anzahl > 0; }); },
                [i] { return messung::einmal([i] { return AwLaufen(i, 0) >= 0; }); });
            const Kennungen kp = roh->vergleich == 2 ? zeilenDerDatei(ergebnisPfad())
                                                     : kennungenDerDatei(ergebnisPfad(), roh->vergleich == 1);
            const Mass m{messung::median(p.programm.cpu), messung::median(p.programm.wand), erster.cpu};
            summe.cpu += m.cpu;
            summe.wand += m.wand;
            const std::string was = std::string("1 Auswertung ") + AwName(i);
            static const char* const basisNamen[] = {"Geräteliste mit std aus der Betriebsmitteldatei",
                                                     "Klemmenliste mit std aus der Betriebsmitteldatei",
                                                     "Kabelzeilen mit std aus der Betriebsmitteldatei"};
            static const char* const gleichNamen[] = {
                "Kennzeichen der Zeilen in Reihenfolge, Anzahl und FNV-Prüfsumme",
                "Kennzeichen und Klemmennummern in Reihenfolge, Anzahl und FNV-Prüfsumme",
                "alle Zeilen, Anzahl und FNV-Prüfsumme"};
            const char* bn = basisNamen[roh->vergleich];
            messung::bericht(bn, AwName(i), p);
            std::printf("  %zu verglichene Einträge im Ergebnis, %zu in der Grundlinie; Ziel: %s\n", kp.anzahl, kb.anzahl,
                        roh->grund);
            if (!erster.gut() || !p.gut) {
                messung::zielUngueltig(was.c_str(), "die Auswertung scheiterte");
                ++verfehlt;
            } else if (!(kp == kb)) {
                messung::zielUngueltig(was.c_str(), "andere Kennzeichen als die Grundlinie");
                ++verfehlt;
            } else if (!messung::ziel(was.c_str(), p, roh->grenze, bn,
                                      gleichNamen[roh->vergleich]))
                ++verfehlt;
            continue;
        }
        const messung::Paare p = messung::abwechselnd(
            3, [] { return messung::einmal([] { return einDurchgang() > 0; }); },
            [i] { return messung::einmal([i] { return AwLaufen(i, 0) >= 0; }); });
        const Mass m{messung::median(p.programm.cpu), messung::median(p.programm.wand), erster.cpu};
        summe.cpu += m.cpu;
        summe.wand += m.wand;
        const std::string was = std::string("1 Auswertung ") + AwName(i);
        if (!erster.gut() || !p.gut) {
            messung::zielUngueltig(was.c_str(), "die Auswertung scheiterte");
            ++verfehlt;
        } else {
            if (zeile(AwName(i), m, basis, false)) ++verfehlt;
            // Still against the pass over the store, its result not compared:
            // no bare baseline yet for the article, potential and attribute
            // lists (they read the sheets' binary records and list nothing in
            // this project), the label sheets and the two KNX evaluations
            // (their format file's sorted walk over every component).
            if (!messung::ziel(was.c_str(), p, 5.0, "ein Durchgang über die Betriebsmittel")) ++verfehlt;
        }
        if (AwTyp(i) == 2) {
            schildStamm = AwOptionen().datei;
            schildErsterLauf = m.ersterCpu;
            // The sheets' files of this run (stem.1, stem.2, ...).
            const auto blattDateien = [&] {
                char stamm[VERSUP + 1];
                std::snprintf(stamm, sizeof stamm, "%s", schildStamm.c_str());
                endungweg(stamm);
                std::vector<std::string> v;
                for (int k = 1;; ++k) {
                    char pfad[VERSUP + 1];
                    PfadBilden(1, (std::string(stamm) + "." + std::to_string(k)).c_str(), nullptr, pfad, sizeof pfad);
                    if (!fs::exists(pfad)) break;
                    v.push_back(pfad);
                }
                return v;
            };
            const auto durchgang = [] {
                return messung::einmal([] { return einDurchgang() > 0; });
            };
            const auto lauf = [i] {
                return messung::einmal([i] { return AwLaufen(i, 0) >= 0; });
            };
            // The first run makes every sheet anew: its files are removed
            // (outside the timing) before each. The second meets the same
            // sheets again, an unchanged project. Each in turn with a pass.
            const messung::Paare erst = messung::abwechselnd(5, durchgang, [&] {
                for (const std::string& d : blattDateien()) ::unlink(d.c_str());
                return lauf();
            });
            const messung::Paare zweit = messung::abwechselnd(5, durchgang, lauf);
            const char* bn = "ein Durchgang über die Betriebsmittel";
            std::printf("  Schilder, %s:\n", fs::path(plOrtTemp()).c_str());
            messung::bericht(bn, "Schilder, erster Lauf (alle Blätter neu)", erst);
            messung::bericht(bn, "Schilder, zweiter Lauf (unverändert)", zweit);
            messung::ziel("1 Schilder, erster Lauf", erst, 10, bn);
            messung::ziel("1 Schilder, zweiter Lauf (unverändert)", zweit, 5, bn);
        }
    }
    zeile("alle Auswertungen zusammen", summe, basis, false);
    // What the file system alone costs the label sheets: each sheet is its
    // own drawing and replaces its file atomically (a new file, renamed over
    // the old one). The sheets of the last run are written again, byte for
    // byte, through the same calls.
    if (!schildStamm.empty()) {
        char stamm[VERSUP + 1];
        std::snprintf(stamm, sizeof stamm, "%s", schildStamm.c_str());
        endungweg(stamm);
        std::vector<std::pair<std::string, std::string>> blaetter;
        for (int k = 1;; ++k) {
            char pfad[VERSUP + 1];
            PfadBilden(1, (std::string(stamm) + "." + std::to_string(k)).c_str(), nullptr, pfad, sizeof pfad);
            char* block = nullptr;
            long laenge = 0;
            if (dateiladen(pfad, &block, &laenge) != 0) break;
            blaetter.emplace_back(pfad, std::string(block, static_cast<size_t>(laenge)));
            ffree(block);
        }
        char name[80];
        std::snprintf(name, sizeof name, "  davon %zu Blattdateien ersetzen", blaetter.size());
        zeile(name, messen([&] {
                  for (const auto& [pfad, inhalt] : blaetter) plDsDateiErsetzen(pfad.c_str(), inhalt.data(), inhalt.size());
              }),
              basis, false);
        // The least a first run can cost on this file system: as many new,
        // empty files made in a folder of their own, nothing written.
        int ordnerNr = 0;
        std::snprintf(name, sizeof name, "  Untergrenze: %zu leere Dateien anlegen", blaetter.size());
        const Mass leer = messen([&] {
                  const fs::path ordner = wurzel / ("leer" + std::to_string(++ordnerNr));
                  fs::create_directory(ordner);
                  for (size_t k = 1; k <= blaetter.size(); ++k) {
                      const int fd = ::open((ordner / ("S." + std::to_string(k))).c_str(),
                                            O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
                      if (fd >= 0) ::close(fd);
                  }
              });
        zeile(name, leer, basis, false);
        // This file system's work for new files swings with what was deleted
        // lately (it skips inodes freed in the last seconds): the first run
        // against the bare making of its files, measured just after it.
        std::printf("  %-38s %8s  %5.1fx\n", "  erster Lauf gegen die Untergrenze", "", schildErsterLauf / leer.cpu);
    }
    // The caches kept for speed must each earn a tenth of a user's
    // operation that reaches them (goal 0.9x) or go: an evaluation with the
    // cache against the same with it switched off, in turn; the same result:
    // the evaluation's output file byte for byte.
    //  - kept drawing headers (model/kopfmerk), with their age rule acting:
    //    a user's sheets are older than two seconds, these were made a
    //    moment ago, so their times go an hour back first; the KNX equipment
    //    evaluation.
    //  - group texts kept across a reload of the same equipment file
    //    (equipment/wse.cpp); the equipment list after the lists were
    //    dropped, as an operation of the project page drops them.
    {
        const auto stunde = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& e : fs::directory_iterator(projekt))
            if (e.is_regular_file()) fs::last_write_time(e.path(), stunde);
    }
    const auto ergebnis = [] {
        char pfad[VERSUP + 1];
        PfadBilden(1, AwOptionen().datei.c_str(), nullptr, pfad, sizeof pfad);
        char* block = nullptr;
        long laenge = 0;
        if (dateiladen(pfad, &block, &laenge) != 0) return std::string();
        std::string t(block, static_cast<size_t>(laenge));
        ffree(block);
        return t;
    };
    const auto cacheZiel = [&](const char* auswertung, void (*schalten)(int), const char* was, const char* bn,
                               void (*vorher)()) {
        for (int i = 0; i < AwAnzahl(); ++i) {
            if (std::strcmp(AwName(i), auswertung) != 0) continue;
            std::string mit, ohne;
            // Fifteen pairs: a run is some milliseconds, a tenth of it is
            // within the noise of five.
            const messung::Paare p = messung::abwechselnd(
                15,
                [&] {
                    schalten(0);
                    if (vorher) vorher();
                    const messung::Lauf l = messung::einmal([i] { return AwLaufen(i, 0) >= 0; });
                    ohne = ergebnis();
                    return l;
                },
                [&] {
                    schalten(1);
                    if (vorher) vorher();
                    const messung::Lauf l = messung::einmal([i] { return AwLaufen(i, 0) >= 0; });
                    mit = ergebnis();
                    return l;
                });
            schalten(-1);
            messung::bericht(bn, "mit dem Cache", p);
            if (!p.gut) messung::zielUngueltig(was, "die Auswertung scheiterte");
            else if (mit.empty() || mit != ohne) messung::zielUngueltig(was, "ungleiche Ergebnisdateien");
            else messung::ziel(was, p, 0.9, bn, "Ergebnisdatei beider Läufe Byte für Byte");
        }
    };
    cacheZiel("KNX-Betriebsmittel", KmAnSetzen, "4 Gemerkte Zeichnungsköpfe (KNX-Betriebsmittel, Blätter eine Stunde alt)",
              "KNX-Betriebsmittel ohne gemerkte Zeichnungsköpfe", nullptr);
    // The group texts outlive a reload of the unchanged file, as after an
    // operation of the project page: the lists are dropped before each run.
    cacheZiel("Betriebsmittelliste", WseMerkSetzen, "4 Gruppentexte über ein Neuladen (Betriebsmittelliste)",
              "Betriebsmittelliste ohne behaltene Gruppentexte", [] { BMListenVerwerfen(); });
    std::printf("%d von %d Auswertungen über 5x\n", verfehlt, AwAnzahl());
    BMEnde();
    BMZuruecksetzen();
    fs::current_path(start);
    // VELMO_AWBENCH_KOPIE=<folder> copies the project with every result
    // there, to compare the outputs of two builds.
    if (const char* kopie = std::getenv("VELMO_AWBENCH_KOPIE"))
        fs::copy(wurzel, kopie, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(wurzel);
    return 0;
}
