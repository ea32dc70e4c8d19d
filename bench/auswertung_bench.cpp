// Benchmark of the evaluations on the generated project of 100 sheets and
// 2,000 devices (velmo_demo --gross). One run measures
//  1. one pass over the equipment store (the lists dropped and read again,
//     every item, and the components, generated texts and attached texts
//     of every id), for the figures printed beside it;
//  2. the sorted walk of the rows alone, which every equipment-based list makes;
//  3. every entry of the shipped catalogue run without dialog, in turn with
//     its baseline (five pairs, process CPU time; the wall time beside it).
// Goal: each evaluation against its bare work on the same files (the
// equipment file, the format file, the sheets, the label component's
// source; read, sorted and written with std alone), what it lists compared
// in order with what the evaluation wrote, its goal set from that figure
// with its reason beside it. The label sheets are also measured on their
// own, in turn with their baseline (five pairs each): the first run with
// every sheet new (scripts/bench puts the temporary folder on tmpfs, where
// the file system's work is least) and the unchanged second run. Built
// with -DVELMO_BENCH=ON, never run by CTest. The project goes to the
// process's temporary folder and is removed. Calls tools/demogen, lists/,
// project/, config/, support/, platform/, equipment/, model/.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <iterator>
#include <map>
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
#include "model/befehl.h"
#include "model/zeilauf.h"
#include "model/zustand.h"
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
    std::string id, kennung, text, artikel;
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
        geraete.push_back({f[4].substr(0, z), z == std::string::npos ? -1 : std::atol(f[4].c_str() + z), f[0], f[4], f[3],
                            f.size() > 5 ? f[5] : ""});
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
Kennungen geraeteListeRoh(const fs::path& projekt, const fs::path& aus)
{
    const std::vector<Geraet> geraete = rohGeraete(rohSaetze(projekt / "BMittel.zvk", {"Ges"}), "");
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    for (const Geraet& g : geraete) {
        k.dazu(g.kennung);
        datei << buendig(g.kennung, 13) << g.text << '\n';
    }
    return k;
}

// The terminal and cable lists: each strip (kind 2) or cable (kind 4) by
// identifier, its terminals' numbers or wires' colours (its attached
// texts) in the file's order, the first on the item's line with its text,
// a blank line after each item.
Kennungen gruppenListeRoh(const fs::path& projekt, const fs::path& aus, const char* art)
{
    const auto saetze = rohSaetze(projekt / "BMittel.zvk", {"Ges", "Ztx"});
    std::unordered_map<std::string, std::vector<std::string>> texte;
    for (const auto& [abschnitt, f] : saetze)
        if (abschnitt == "Ztx" && f.size() >= 5) texte[f[0]].push_back(f[4]);
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    for (const Geraet& g : rohGeraete(saetze, art)) {
        k.dazu(g.kennung);
        const std::vector<std::string>& n = texte[g.id];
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

Kennungen klemmenListeRoh(const fs::path& projekt, const fs::path& aus) { return gruppenListeRoh(projekt, aus, "2"); }
Kennungen kabelListeRoh(const fs::path& projekt, const fs::path& aus) { return gruppenListeRoh(projekt, aus, "4"); }

// The article list: each device that names an article, by identifier,
// with its article. None does in this project: both sides find nothing,
// and the program then writes no file.
Kennungen artikelListeRoh(const fs::path& projekt, const fs::path& aus)
{
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    for (const Geraet& g : rohGeraete(rohSaetze(projekt / "BMittel.zvk", {"Ges"}), ""))
        if (!g.artikel.empty()) {
            k.dazu(g.kennung);
            datei << buendig(g.artikel, 21) << g.kennung << '\n';
        }
    return k;
}

// A component's entry of the equipment file: its item, code, number,
// whether it is placed, where, and on which sheet.
struct Platz {
    std::string id, code, nr;
    bool platziert;
    double x, y;
    std::string ze;
};

std::vector<Platz> rohPlaetze(const std::vector<std::pair<std::string, std::vector<std::string>>>& saetze)
{
    std::vector<Platz> v;
    for (const auto& [abschnitt, f] : saetze)
        if (abschnitt == "Btl" && f.size() >= 11)
            v.push_back({f[0], f[1], f[2], f[7] == "1", std::atof(f[8].c_str()), std::atof(f[9].c_str()), f[10]});
    return v;
}

// The potential list: each potential (kind 1) by identifier and the
// sheets it is placed on. None in this project: both find nothing.
Kennungen potentialListeRoh(const fs::path& projekt, const fs::path& aus)
{
    const auto saetze = rohSaetze(projekt / "BMittel.zvk", {"Ges", "Btl"});
    std::unordered_map<std::string, std::vector<std::string>> blaetter;
    for (const Platz& b : rohPlaetze(saetze))
        if (b.platziert) blaetter[b.id].push_back(b.ze);
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    for (const Geraet& g : rohGeraete(saetze, "1")) {
        k.dazu(g.kennung);
        datei << g.kennung << '\n';
        for (const std::string& ze : blaetter[g.id]) datei << "    " << ze << '\n';
    }
    return k;
}

// The attribute list: every sheet of the project read whole and searched
// for attribute texts (a text whose first byte is 1, behind its two-byte
// length). This project's sheets hold none: both find nothing.
Kennungen attributListeRoh(const fs::path& projekt, const fs::path& aus)
{
    std::vector<fs::path> blaetter;
    for (const auto& e : fs::directory_iterator(projekt)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("HV1.", 0) == 0 && n.size() == 7) blaetter.push_back(e.path());
    }
    std::sort(blaetter.begin(), blaetter.end());
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    std::string inhalt;
    for (const fs::path& b : blaetter) {
        std::ifstream ein(b, std::ios::binary);
        inhalt.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
        for (size_t i = 0; i + 3 < inhalt.size(); ++i) {
            const size_t n = static_cast<unsigned char>(inhalt[i]) | static_cast<unsigned char>(inhalt[i + 1]) << 8;
            if (inhalt[i + 2] != '\x01' || n < 3 || n > 200 || i + 2 + n > inhalt.size()) continue;
            const std::string t = inhalt.substr(i + 4, n - 2);
            if (std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= ' '; })) {
                k.dazu(t);
                datei << t << '\n';
            }
        }
    }
    return k;
}

// A line as both KNX sides are compared: every number (the path numbers
// the program resolves from the sheets' frames, which the baseline does
// not) and every variable left in it read as "#".
std::string ohneZahlen(const std::string& z)
{
    std::string r;
    for (size_t i = 0; i < z.size();) {
        const bool zahl = std::isdigit(static_cast<unsigned char>(z[i]));
        if (zahl || (z[i] == '@' && i + 1 < z.size() && std::isalnum(static_cast<unsigned char>(z[i + 1])))) {
            size_t e = i + 1;
            while (e < z.size() && std::isalnum(static_cast<unsigned char>(z[e])) &&
                   (!zahl || std::isdigit(static_cast<unsigned char>(z[e]))))
                ++e;
            r += '#';
            i = e;
        } else {
            r += z[i++];
        }
    }
    return r;
}

// The KNX evaluations from their format file: its sections read with std,
// then every placed component of the devices in identifier order (of the
// KNX devices, kind 5, those with generated texts; for the equipment
// variant every device's, a main component only without subs), the
// section "Start" before the first, "Wechsel" where the sheet and the
// item change, "Hauptbauteil" where the item changes, "Unterbauteil" for
// each, "Stop" at the end.
Kennungen knxRoh(const fs::path& projekt, const fs::path& aus, bool nurKnx)
{
    std::map<std::string, std::vector<std::string>> abschnitte;
    {
        std::ifstream ein(projekt / "KnxFormat.txt", std::ios::binary);
        std::string zeile;
        std::vector<std::string>* ab = nullptr;
        while (std::getline(ein, zeile)) {
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            if (zeile.rfind(")S", 0) == 0) {
                std::istringstream w(zeile.substr(2));
                std::string name;
                w >> name;
                ab = abschnitte.count(name) ? nullptr : &abschnitte[name];
            } else if (ab) {
                ab->push_back(zeile);
            }
        }
    }
    const auto saetze = rohSaetze(projekt / "BMittel.zvk", {"Ges", "Btl", "Gtx"});
    std::unordered_map<std::string, std::vector<Platz>> plaetze;
    std::unordered_map<std::string, int> unter;
    for (const Platz& b : rohPlaetze(saetze)) {
        plaetze[b.id].push_back(b);
        if (b.code != "H") ++unter[b.id];
    }
    std::unordered_map<std::string, int> texte;  // generated texts by id, code and number
    if (nurKnx)
        for (const auto& [abschnitt, f] : saetze)
            if (abschnitt == "Gtx" && f.size() >= 3) ++texte[f[0] + '\x1c' + f[1] + '\x1c' + f[2]];
    Kennungen k;
    std::ofstream datei(aus, std::ios::binary | std::ios::trunc);
    const auto abschnitt = [&](const char* name) {
        const auto it = abschnitte.find(name);
        if (it == abschnitte.end()) return;
        for (const std::string& z : it->second) {
            const std::string n = ohneZahlen(z);
            k.dazu(n);
            datei << n << "\r\n";
        }
    };
    bool gestartet = false;
    std::string letzteZe, letzteId;
    for (const Geraet& g : rohGeraete(saetze, nurKnx ? "5" : "")) {
        for (const Platz& b : plaetze[g.id]) {
            if (!b.platziert || (b.code == "H" && unter[g.id] > 0)) continue;
            if (nurKnx && texte[b.id + '\x1c' + b.code + '\x1c' + b.nr] == 0) continue;
            if (!gestartet) abschnitt("Start");
            gestartet = true;
            if (b.ze != letzteZe && b.id != letzteId) {
                abschnitt("Wechsel");
                letzteZe = b.ze;
                letzteId = b.id;
            }
            if (b.ze != letzteZe) {
                abschnitt("NeueSeite");
                letzteZe = b.ze;
            }
            if (b.id != letzteId) {
                abschnitt("Hauptbauteil");
                letzteId = b.id;
            }
            abschnitt("Unterbauteil");
        }
    }
    abschnitt("Stop");
    return k;
}

Kennungen knxAuswertungRoh(const fs::path& projekt, const fs::path& aus) { return knxRoh(projekt, aus, true); }
Kennungen knxBetriebsmittelRoh(const fs::path& projekt, const fs::path& aus) { return knxRoh(projekt, aus, false); }

// The program's KNX result, each line read as the baseline writes it.
Kennungen knxDerDatei(const std::string& pfad)
{
    std::ifstream ein(pfad, std::ios::binary);
    Kennungen k;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        k.dazu(ohneZahlen(zeile));
    }
    return k;
}

// The label sheets: the label component's records as its source lists
// them (demo/quellen/bauteile, from which the library is built), cut into
// slots where a slot's "@Q" text begins; each device in identifier order
// fills the next slot, "@Q" its identifier, "@BA", "@BB" and "@BC" its
// first three texts; a sheet holds as many as the component has slots and is written
// as a file of its own. The texts of every slot in order are compared with
// the sheets' texts.
struct SchildQuelle {
    std::vector<std::vector<std::string>> slots;
};

SchildQuelle schildQuelle(const fs::path& datei)
{
    SchildQuelle q;
    std::ifstream ein(datei, std::ios::binary);
    std::vector<std::string> vorn;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (zeile.rfind("VER ", 0) == 0 || zeile.rfind("ZAT ", 0) == 0) continue;
        // A slot's records run from the records before its "@Q" text up to
        // the next slot's "@Q" text.
        if (zeile.find("\"@Q") != std::string::npos && !q.slots.empty() && vorn.empty()) q.slots.emplace_back();
        if (q.slots.empty()) {
            vorn.push_back(zeile);
            if (zeile.find("\"@Q") != std::string::npos) {
                q.slots.push_back(vorn);
                vorn.clear();
            }
            continue;
        }
        q.slots.back().push_back(zeile);
    }
    return q;
}

Kennungen schilderRoh(const fs::path& projekt, const fs::path& aus)
{
    const SchildQuelle q = schildQuelle(fs::path(VELMO_QUELLEN) / "bauteile" / "SCHILD3.txt");
    const auto saetze = rohSaetze(projekt / "BMittel.zvk", {"Ges", "Gtx"});
    // Texts 2 and 3 of each device (lines 1 and 2 of its main texts).
    std::unordered_map<std::string, std::string> zweiter, dritter;
    for (const auto& [abschnitt, f] : saetze)
        if (abschnitt == "Gtx" && f.size() >= 5 && f[1] == "H" && f[2] == "0" && (f[3] == "1" || f[3] == "2"))
            (f[3] == "1" ? zweiter : dritter)[f[0]] = f[4];
    Kennungen k;
    if (q.slots.empty()) return k;
    const auto geraete = rohGeraete(saetze, "");
    std::ofstream datei;
    std::string text;
    for (size_t n = 0; n < geraete.size(); ++n) {
        const size_t slot = n % q.slots.size();
        if (slot == 0) {
            datei.close();
            datei.open(aus.string() + "." + std::to_string(n / q.slots.size() + 1), std::ios::binary | std::ios::trunc);
        }
        const Geraet& g = geraete[n];
        for (const std::string& z : q.slots[slot]) {
            const size_t a = z.find('"'), e = z.rfind('"');
            if (a == std::string::npos || e <= a) {
                datei << z << '\n';
                continue;
            }
            text = z.substr(a + 1, e - a - 1);
            const size_t raum = text.find('~');
            std::string wert = text.substr(0, raum);
            if (wert == "@Q") wert = g.kennung;
            else if (wert == "@BA") wert = g.text;
            else if (wert == "@BB") wert = zweiter[g.id];
            else if (wert == "@BC") wert = dritter[g.id];
            k.dazu(wert);
            datei << z.substr(0, a + 1) << wert << (raum == std::string::npos ? "" : text.substr(raum)) << "\"\n";
        }
    }
    return k;
}

// Every text of the label sheets stem.1, stem.2, ... in order, each up to
// its room mark.
Kennungen schildTexte()
{
    char stamm[VERSUP + 1];
    std::snprintf(stamm, sizeof stamm, "%s", AwOptionen().datei.c_str());
    endungweg(stamm);
    static Kennungen* k;
    Kennungen t;
    k = &t;
    for (int n = 1;; ++n) {
        char pfad[VERSUP + 1];
        PfadBilden(1, (std::string(stamm) + "." + std::to_string(n)).c_str(), nullptr, pfad, sizeof pfad);
        if (!fs::exists(pfad)) break;
        STT st;
        SttInit(&st, nullptr);
        ZeiDurchlaufen(pfad, &st, [](const BEF* b, const STT*) {
            if (BefIstText(b->code)) k->dazu(std::string(b->text, std::strcspn(b->text, "\x04")));
            return 0;
        });
    }
    return t;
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
        // The evaluations against their bare work on the same files; each
        // goal with its reason.
        struct RohZiel {
            const char* name;
            double grenze;
            const char* grund;
            Kennungen (*liste)(const fs::path&, const fs::path&);  // the baseline, from the project folder
            Kennungen (*ergebnis)();  // the same read from the program's result
            const char* basis;
            const char* gleich;
        };
        static const char* const gleichKennungen = "Kennzeichen der Zeilen in Reihenfolge, Anzahl und FNV-Prüfsumme";
        static const char* const gleichNummern =
            "Kennzeichen und Klemmen- oder Adertexte in Reihenfolge, Anzahl und FNV-Prüfsumme";
        static const char* const gleichNichts = "gelistete Kennzeichen, Anzahl (hier keins) und FNV-Prüfsumme";
        static const char* const gleichZeilen = "alle Zeilen, Zahlen als #, Anzahl und FNV-Prüfsumme";
        const auto kennungen = [] { return kennungenDerDatei(ergebnisPfad()); };
        const auto nummern = [] { return kennungenDerDatei(ergebnisPfad(), true); };
        static const RohZiel rohZiele[] = {
            // Measured 1.5-1.9x: the product also places each device from its
            // sheets' parts and loads the lists.
            {"Betriebsmittelliste", 2.5, "2.5x: gemessen 1.5-1.9x, das Programm setzt dazu die Lage jedes Geräts",
             geraeteListeRoh, kennungen, "Geräteliste mit std aus der Betriebsmitteldatei", gleichKennungen},
            // The same device rows with their articles (none in this project):
            // measured 1.4-1.8x.
            {"Betriebsmittelliste mit Artikel", 2.5, "2.5x: gemessen 1.4-1.8x, dieselben Zeilen samt Artikeln",
             geraeteListeRoh, kennungen, "Geräteliste mit std aus der Betriebsmitteldatei", gleichKennungen},
            // Measured 1.3-1.5x: the product also places each terminal.
            {"Klemmenliste", 2.0, "2.0x: gemessen 1.3-1.5x, das Programm setzt dazu die Lage jeder Klemme", klemmenListeRoh,
             nummern, "Klemmenliste mit std aus der Betriebsmitteldatei", gleichNummern},
            // Each cable with its wires, the same lines as a strip's:
            // measured 0.66-0.9x.
            {"Kabelliste", 1.35, "1.35x: gemessen 0.66-0.9x, das Programm setzt dazu die Lage jeder Ader", kabelListeRoh,
             nummern, "Kabelliste mit std aus der Betriebsmitteldatei", gleichNummern},
            // No device names an article: the program's sorted walk over
            // every row against reading the file and finding none; measured
            // 0.6-0.9x.
            {"Artikelliste", 1.2, "1.2x: gemessen 0.6-0.9x, beide finden hier kein Gerät mit Artikel", artikelListeRoh,
             kennungen,
             "Geräte mit Artikel mit std aus der Betriebsmitteldatei", gleichNichts},
            // Measured 0.06-0.3x: the program takes the potentials from its
            // kept rows, the baseline reads the whole file to find none.
            {"Potentialliste", 0.45, "0.45x: gemessen 0.06-0.3x, die Grundlinie liest die ganze Datei, um keins zu finden",
             potentialListeRoh, kennungen,
             "Potentiale mit std aus der Betriebsmitteldatei", gleichNichts},
            // Measured 3.9-5.1x: the program takes every record of every
            // sheet apart, the baseline only scans the bytes.
            {"Attributliste", 7.0, "7.0x: gemessen 3.9-5.1x, das Programm zerlegt jeden Satz, die Grundlinie sucht Bytes",
             attributListeRoh, kennungen,
             "Attributtexte in allen Blattdateien mit std", gleichNichts},
            // Measured 1.6-1.7x: the program makes each sheet as a drawing
            // in memory and replaces its file only when it changed.
            {"Schilder", 2.5, "2.5x: gemessen 1.6-1.7x, das Programm macht jedes Blatt als Zeichnung im Speicher",
             schilderRoh, schildTexte,
             "Schildblätter mit std aus Schildquelle und Betriebsmitteldatei",
             "Texte aller Schilder in Reihenfolge, Anzahl und FNV-Prüfsumme"},
            // No KNX device here: measured 0.04-0.18x, runs of microseconds;
            // the program finds none among its kept rows, the baseline reads
            // both files.
            {"KNX-Auswertung", 0.3, "0.3x: gemessen 0.04-0.18x, Läufe von Mikrosekunden, beide finden kein KNX-Gerät",
             knxAuswertungRoh, [] { return knxDerDatei(ergebnisPfad()); },
             "KNX-Geräte mit std aus Formatdatei und Betriebsmitteldatei", gleichZeilen},
            // Measured 0.6-0.9x (pairs up to 1.3x): the program's walk is
            // kept in memory, the baseline reads both files.
            {"KNX-Betriebsmittel", 1.3, "1.3x: gemessen 0.7-0.9x, Paare bis 1.3x; das Programm löst dazu die Pfade auf",
             knxBetriebsmittelRoh,
             [] { return knxDerDatei(ergebnisPfad()); },
             "Bauteile mit std aus Formatdatei und Betriebsmitteldatei", gleichZeilen},
        };
        const RohZiel* roh = nullptr;
        for (const RohZiel& r : rohZiele)
            if (std::strcmp(r.name, AwName(i)) == 0) roh = &r;
        const fs::path rohDatei = wurzel / "roh-liste.txt";
        Mass m{};
        if (roh) {
            Kennungen kb;
            const messung::Paare p = messung::abwechselnd(
                5,
                [&] {
                    return messung::einmal([&] {
                        kb = roh->liste(projekt, rohDatei);
                        return true;
                    });
                },
                [i] { return messung::einmal([i] { return AwLaufen(i, 0) >= 0; }); });
            const Kennungen kp = roh->ergebnis();
            m = Mass{messung::median(p.programm.cpu), messung::median(p.programm.wand), erster.cpu};
            summe.cpu += m.cpu;
            summe.wand += m.wand;
            const std::string was = std::string("1 Auswertung ") + AwName(i);
            messung::bericht(roh->basis, AwName(i), p);
            std::printf("  %zu verglichene Einträge im Ergebnis, %zu in der Grundlinie; Ziel: %s\n", kp.anzahl, kb.anzahl,
                        roh->grund);
            if (!erster.gut() || !p.gut) {
                messung::zielUngueltig(was.c_str(), "die Auswertung scheiterte");
                ++verfehlt;
            } else if (!(kp == kb)) {
                messung::zielUngueltig(was.c_str(), "anderes Ergebnis als die Grundlinie");
                ++verfehlt;
            } else if (!messung::ziel(was.c_str(), p, roh->grenze, roh->basis, roh->gleich))
                ++verfehlt;
        } else {
            // An evaluation the catalogue gained without a baseline of its
            // own: against the pass over the store, its result not compared.
            const messung::Paare p = messung::abwechselnd(
                3, [] { return messung::einmal([] { return einDurchgang() > 0; }); },
                [i] { return messung::einmal([i] { return AwLaufen(i, 0) >= 0; }); });
            m = Mass{messung::median(p.programm.cpu), messung::median(p.programm.wand), erster.cpu};
            summe.cpu += m.cpu;
            summe.wand += m.wand;
            const std::string was = std::string("1 Auswertung ") + AwName(i);
            if (!erster.gut() || !p.gut) {
                messung::zielUngueltig(was.c_str(), "die Auswertung scheiterte");
                ++verfehlt;
            } else {
                if (zeile(AwName(i), m, basis, false)) ++verfehlt;
                if (!messung::ziel(was.c_str(), p, 5.0, "ein Durchgang über die Betriebsmittel")) ++verfehlt;
            }
        }
        if (AwTyp(i) == 2 && roh) {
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
            // The baseline's sheets, removed before each of its first runs.
            const auto rohBlaetter = [&] {
                std::vector<fs::path> v;
                for (int k = 1; fs::exists(rohDatei.string() + "." + std::to_string(k)); ++k)
                    v.push_back(rohDatei.string() + "." + std::to_string(k));
                return v;
            };
            Kennungen kb;
            const auto grundlinie = [&] {
                return messung::einmal([&] {
                    kb = roh->liste(projekt, rohDatei);
                    return true;
                });
            };
            const auto lauf = [i] {
                return messung::einmal([i] { return AwLaufen(i, 0) >= 0; });
            };
            // The first run makes every sheet anew: both sides' files are
            // removed (outside the timing) before each. The second meets the
            // same sheets again, an unchanged project. In turn, five pairs.
            const messung::Paare erst = messung::abwechselnd(
                5,
                [&] {
                    for (const fs::path& d : rohBlaetter()) fs::remove(d);
                    return grundlinie();
                },
                [&] {
                    for (const std::string& d : blattDateien()) ::unlink(d.c_str());
                    return lauf();
                });
            const bool erstGleich = roh->ergebnis() == kb;
            const messung::Paare zweit = messung::abwechselnd(5, grundlinie, lauf);
            const bool zweitGleich = roh->ergebnis() == kb;
            const char* bn = roh->basis;
            std::printf("  Schilder, %s:\n", fs::path(plOrtTemp()).c_str());
            messung::bericht(bn, "Schilder, erster Lauf (alle Blätter neu)", erst);
            messung::bericht(bn, "Schilder, zweiter Lauf (unverändert)", zweit);
            // Measured 1.7-1.8x (2.5x): the program makes each sheet in
            // memory and puts its file in place atomically, the baseline
            // writes a text file.
            if (!erst.gut || !erstGleich) messung::zielUngueltig("1 Schilder, erster Lauf", "anderes Ergebnis als die Grundlinie");
            else messung::ziel("1 Schilder, erster Lauf", erst, 2.5, bn, roh->gleich);
            // Measured 1.6-1.7x (2.5x): an unchanged sheet keeps its file,
            // the baseline writes its files again.
            if (!zweit.gut || !zweitGleich)
                messung::zielUngueltig("1 Schilder, zweiter Lauf (unverändert)", "anderes Ergebnis als die Grundlinie");
            else messung::ziel("1 Schilder, zweiter Lauf (unverändert)", zweit, 2.5, bn, roh->gleich);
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
                  for (const auto& [pfad, inhalt] : blaetter) (void)plDsDateiErsetzen(pfad.c_str(), inhalt.data(), inhalt.size());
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
    //  - group texts kept across a reload of the same equipment file
    //    (equipment/wse.cpp); the equipment list after the lists were
    //    dropped, as an operation of the project page drops them.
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
            // One run with the cache switched (0 off, 1 on), its result kept.
            const auto lauf = [&, i](int an, std::string& aus) {
                schalten(an);
                if (vorher) vorher();
                const messung::Lauf l = messung::einmal([i] { return AwLaufen(i, 0) >= 0; });
                aus = ergebnis();
                return l;
            };
            // Fifteen pairs: a run is some milliseconds, a tenth of it is
            // within the noise of five.
            const messung::Paare p =
                messung::abwechselnd(15, [&] { return lauf(0, ohne); }, [&] { return lauf(1, mit); });
            schalten(-1);
            messung::bericht(bn, "mit dem Cache", p);
            if (!p.gut) messung::zielUngueltig(was, "die Auswertung scheiterte");
            else if (mit.empty() || mit != ohne) messung::zielUngueltig(was, "ungleiche Ergebnisdateien");
            else messung::ziel(was, p, 0.9, bn, "Ergebnisdatei beider Läufe Byte für Byte");
        }
    };
    // The group texts outlive a reload of the unchanged file, as after an
    // operation of the project page: the lists are dropped before each run.
    cacheZiel("Betriebsmittelliste", WseMerkSetzen, "4 Gruppentexte über ein Neuladen (Betriebsmittelliste)",
              "Betriebsmittelliste ohne behaltene Gruppentexte", [] { BMListenVerwerfen(); });
    std::printf("%d Ziele von %d Auswertungen verfehlt\n", verfehlt, AwAnzahl());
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
