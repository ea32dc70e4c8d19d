// Benchmark of the project page on folders of 100 and 1,000 drawings (each
// with a header: index and two title lines), 10 PDF files and 50 subtitles
// (page ranges of 20 drawings each). For each
// size, in turn with the baseline (bench/messen.h, five pairs each):
//  1. the baseline: listing the folder and reading the first 512 bytes of
//     every file (as many drawings as the scan lists, checked);
//  2. the scan (PvwVerzLesen: every drawing's header);
//  3. sorting to date, to index and back to the number;
//  4. the full refresh: scan plus both contents writers.
// Targets: the scan within 2.1x and the full refresh within 2.5x of the
// baseline (first 3x and 5x); beyond that, the profile. Release build (scripts/bench), shared
// 8-core machine under load, three runs each, 1,000 drawings:
//   subtitle lookup walking the ranges from the first for every drawing:
//     scan 0.023-0.024 s (11.0-11.7x), full refresh 11.5-12.8x
//   lookup continuing from the previous drawing over starts built once
//     per stem; widths on one device context, each short text once;
//     headings put in during one copy of the list: scan 0.016-0.018 s
//     (7.4-8.7x), full refresh 8.3-11.3x; 100 drawings 7.8-9.1x; date and
//     index sorts 1.5-2.0x
//   that profile, at 1,000 drawings: the name's width through Pango
//     (GetTextExtentPoint32) 28%, the header read (ZeiKopfLesen) 26%, the
//     listing's stat of every entry 14%, the sort 12%, the headings 6%.
//   header, size and time from one open, one fstat and one read of each
//     drawing; names measured from the font's character widths where
//     their pairs add up (plTextBreite); sort keys split once; the PDF
//     files taken from the same listing; new orders swapped in, not copied
//     back. Four runs alternating with the build before these changes
//     (load 15-19): 1,000 drawings scan 0.0055-0.0069 s (2.6-3.0x; before
//     0.016-0.020 s, 6.5-7.9x), full refresh 3.2-3.9x (before 6.3-9.1x);
//     100 drawings scan 3.0-3.5x (before 7.0-8.6x), full refresh 3.7-7.3x
//     (before 8.8-10.0x; its baseline is 0.2 ms, so one slow write moves
//     it); date and index sorts 0.8-0.9x.
// Now (three runs): scan 1.3x-1.4x and full refresh 1.5x-1.7x at both
// sizes, so the targets are within 1.5x of that. Profile of the scan
// now: the open's path lookup (plDsPfad's lstat before the open)
// 15%, the listing 10-15%, the headings 5-12% (the subtitle lookup 4-10%),
// the name test (ZeiIstZeichnung) 3-7%, the defaults set's opening 4-6%,
// the sort 3-6%; the rest of the full refresh is the kernel creating the
// two contents files through temporary names.
// The kernel's file creation and deletion seen in whole-run profiles are
// this program making and removing its folders (each drawing written
// through a temporary name); the timed parts create no file, the full
// refresh writes the two contents files once. "profil N [D [voll]]" runs
// only the scan (or the full refresh) for a profiler.
// Built with -DVELMO_BENCH=ON, never run by CTest. Folders go to the
// process's temporary folder and are removed. Calls project/, equipment/,
// model/, config/.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config/inidatei.h"
#include "config/verordner.h"
#include "config/verzeich.h"
#include "equipment/utitel.h"
#include "model/befehl.h"
#include "model/zeichnun.h"
#include "platform/dateien/orte.h"
#include "project/inhalt.h"
#include "project/pvwliste.h"
#include "bench/messen.h"

namespace fs = std::filesystem;

namespace {

// The bytes read; `zeichnungen`: the drawings among the files.
long grundlinie(const fs::path& ordner, int* zeichnungen)
{
    long n = 0;
    *zeichnungen = 0;
    char puffer[512];
    for (auto& e : fs::directory_iterator(ordner)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        f.read(puffer, sizeof puffer);
        n += f.gcount();
        if (e.path().filename().string().rfind("Anlage.", 0) == 0 && f.gcount() > 0) ++*zeichnungen;
    }
    return n;
}

bool erzeugen(const fs::path& ordner, int zeichnungen)
{
    fs::create_directories(ordner);
    VerSetzen(1, ordner.string().c_str());
    for (int i = 1; i <= zeichnungen; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Anlage.%04d", i);
        ZeiDatei d;
        if (ZeiDateiAnlegen(&d, (ordner / name).string().c_str()) != 0) return false;
        ZeiFormatSetzen(&d, BEF_ZA3);
        BEF b{};
        b.code = BEF_ZAT;
        char w[BEFTEXTSUP + 1];
        char titel[40];
        std::snprintf(titel, sizeof titel, "Blatt %d", i);
        ZatBauen(w, i % 3 ? "a" : "b", titel, "Verteilung");
        BefTextSetzen(&b, w);
        if (ZeiBefSchreiben(&d, &b) != 0 || ZeiDateiSchliessen(&d) != 0) return false;
    }
    for (int i = 1; i <= 10; ++i) std::ofstream(ordner / ("Liste" + std::to_string(i) + ".pdf")) << "%PDF-1.4\n%%EOF\n";
    UtitelInit();
    for (int i = 1; i <= 50; ++i) {
        projekttext t;
        UtitelLeerText(&t);
        std::snprintf(t.kenn, sizeof t.kenn, "%04d", 20 * (i - 1) + 1);  // every 20 pages
        std::snprintf(t.titel, sizeof t.titel, "Abschnitt %d", i);
        if (UtitelBereichSetzen(&t) != 0) return false;
    }
    const bool gut = UtitelBeenden(1) == 0;
    UtitelFrei();
    return gut;
}

void ausgeben(const fs::path& ordner, int zeichnungen)
{
    long bytes = 0;
    int gezaehlt = 0;
    bool gleich = true;
    const auto basis = [&] { return messung::einmal([&] { return (bytes = grundlinie(ordner, &gezaehlt)) > 0; }); };
    // Each side's figures, and whether the list holds the drawings the
    // baseline read.
    const auto seite = [&](const std::function<void()>& f) {
        return [&gleich, &gezaehlt, f] {
            return messung::einmal([&] {
                f();
                gleich = gleich && PvwZeiAnzahl() == gezaehlt;
                return true;
            });
        };
    };
    const messung::Paare scan = messung::abwechselnd(5, basis, seite([] { PvwVerzLesen(); }));
    const messung::Paare datum = messung::abwechselnd(5, basis, seite([] {
                                                          PvwSortSetzen(1);
                                                          PvwSortSetzen(0);
                                                      }));
    const messung::Paare index = messung::abwechselnd(5, basis, seite([] {
                                                          PvwSortSetzen(2);
                                                          PvwSortSetzen(0);
                                                      }));
    const messung::Paare voll = messung::abwechselnd(5, basis, seite([] {
                                                         PvwVerzLesen();
                                                         PvwInhaltSchreiben();
                                                         PvwUntertitelSchreiben();
                                                     }));
    std::printf("%d Zeichnungen, 10 PDF, 50 Untertitel (%d Listenzeilen, %ld Bytes Grundlinie)\n", zeichnungen,
                PvwAnzahl(), bytes);
    const char* bn = "Liste + 512 Bytes je Datei";
    messung::bericht(bn, "PvwVerzLesen", scan);
    messung::bericht(bn, "nach Datum und zurück", datum);
    messung::bericht(bn, "nach Index und zurück", index);
    messung::bericht(bn, "Lesen + Inhalt + Untertitel", voll);
    char was[96];
    std::snprintf(was, sizeof was, "10 Projektseite einlesen (%d Zeichnungen)", zeichnungen);
    if (!gleich) messung::zielUngueltig(was, "andere Zahl Zeichnungen als die Grundlinie");
    else messung::ziel(was, scan, 2.1, bn);
    std::snprintf(was, sizeof was, "10 Projektseite ganz auffrischen (%d Zeichnungen)", zeichnungen);
    if (!gleich) messung::zielUngueltig(was, "andere Zahl Zeichnungen als die Grundlinie");
    else messung::ziel(was, voll, 2.5, bn);
}

// `profil` > 0: only the scan (`voll`: the full refresh), that many times,
// for a profiler.
void messen(int zeichnungen, int profil = 0, bool voll = false)
{
    const fs::path wurzel =
        fs::path(plOrtTemp()) / ("velmo-projbench-" + std::to_string(::getpid()) + "-" + std::to_string(zeichnungen));
    const fs::path ordner = wurzel / "Projekt";
    fs::remove_all(wurzel);
    IniPfadSetzen((wurzel / "bench.ini").string().c_str());
    if (!erzeugen(ordner, zeichnungen)) {
        std::fprintf(stderr, "Projekt mit %d Zeichnungen nicht erzeugt\n", zeichnungen);
        return;
    }
    UtitelInit();
    VerUmschalten(ordner.string().c_str());
    if (profil > 0) {
        for (int i = 0; i < profil; ++i) {
            PvwVerzLesen();
            if (voll) {
                PvwInhaltSchreiben();
                PvwUntertitelSchreiben();
            }
        }
        std::printf("%d Durchläufe\n", profil);
    } else {
        ausgeben(ordner, zeichnungen);
    }
    UtitelFrei();
    fs::current_path(plOrtTemp());
    IniPfadSetzen("");
    fs::remove_all(wurzel);
}

}  // namespace

// "profil N [D [voll]]": D drawings (1,000) scanned (and written: voll) N
// times, nothing printed but the count.
int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "profil") {
        messen(argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1000, std::max(1, std::atoi(argv[2])),
               argc >= 5 && std::string(argv[4]) == "voll");
        return 0;
    }
    messen(100);
    messen(1000);
    return 0;
}
