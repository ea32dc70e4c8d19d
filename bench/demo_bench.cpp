// Benchmark of opening the large generated projects (velmo_demo --gross):
// 100 sheets / 2,000 devices and 400 sheets / 8,000 devices. For each, in
// turn (bench/messen.h, five pairs):
//  1. the baseline: every file of the project read once with std, the
//     drawings among them counted by their magic ("zvkZ");
//  2. what opening the folder in the project page does, in process: switch
//     the folder, build the drawing list (every drawing's header), write the
//     table of contents and the subtitle list, load the equipment data;
//     the list must hold as many drawings as the baseline counted.
// The same opening through the real program is nutzerweg_bench's goal.
// Built with -DVELMO_BENCH=ON (scripts/run does), never run by CTest.
// Projects go to the process's temporary folder and are removed. Calls
// tools/demogen, project/, config/, equipment/.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/inidatei.h"
#include "config/verordner.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "equipment/bm.h"
#include "equipment/ges.h"
#include "equipment/utitel.h"
#include "platform/dateien/orte.h"
#include "project/inhalt.h"
#include "project/pvwliste.h"
#include "tools/demogen.h"
#include "bench/messen.h"

namespace fs = std::filesystem;

namespace {


// Reads every file of the folder once; the drawings among them.
int allesLesen(const fs::path& ordner, long* bytes)
{
    int zeichnungen = 0;
    *bytes = 0;
    std::vector<char> puffer(1 << 16);
    for (auto& e : fs::directory_iterator(ordner)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        bool erster = true;
        while (f.read(puffer.data(), static_cast<std::streamsize>(puffer.size())) || f.gcount() > 0) {
            if (erster && f.gcount() >= 4 && std::string_view(puffer.data(), 4) == "zvkZ") ++zeichnungen;
            erster = false;
            *bytes += f.gcount();
        }
    }
    return zeichnungen;
}

// false when a step failed.
bool messen(const std::string& quellen, int blaetter, int geraete, double grenze)
{
    const fs::path ordner = fs::current_path();
    const fs::path wurzel = fs::path(plOrtTemp()) / ("velmo-bench-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(blaetter));
    fs::remove_all(wurzel);
    if (DemoGross(quellen, blaetter, geraete, wurzel.string()) != 0) {
        std::fprintf(stderr, "Projekt %d/%d nicht erzeugt\n", blaetter, geraete);
        return false;
    }
    const fs::path projekt = wurzel / "Projekt";
    IniPfadSetzen((wurzel / "bench.ini").string().c_str());
    VgbSetSetzen("Standard", (projekt / "Standard.vgb").string().c_str());
    long bytes = 0;
    int gezaehlt = 0, zeilen = 0, items = 0;
    bool gleich = true;
    const messung::Paare p = messung::abwechselnd(
        5, [&] { return messung::einmal([&] { return (gezaehlt = allesLesen(projekt, &bytes)) > 0; }); },
        [&] {
            UtitelInit();
            const messung::Lauf l = messung::einmal([&] {
                VerUmschalten(projekt.string().c_str());
                PvwVerzLesen();
                PvwInhaltSchreiben();
                PvwUntertitelSchreiben();
                BMZuruecksetzen();
                BMStart();
                BMDateiLesen();
                return true;
            });
            zeilen = PvwZeiAnzahl();
            items = GesAnzahl();
            gleich = gleich && zeilen == gezaehlt && items == geraete;
            BMEnde();
            BMZuruecksetzen();
            UtitelFrei();
            VerUmschalten(wurzel.string().c_str());
            return l;
        });
    std::printf("Projekt %d Blätter / %d Geräte (%ld Bytes, %d Zeichnungen, %d Geräte geladen)\n", blaetter, geraete,
                bytes, zeilen, items);
    const char* bn = "jede Datei einmal lesen (std), Zeichnungen zählen";
    messung::bericht(bn, "Projekt öffnen (im Prozess)", p);
    char was[96];
    std::snprintf(was, sizeof was, "8 Projekt öffnen (%d Blätter)", blaetter);
    if (!p.gut) messung::zielUngueltig(was, "ein Lauf scheiterte");
    else if (!gleich) messung::zielUngueltig(was, "andere Zahl Zeichnungen oder Geräte als die Datei");
    else messung::ziel(was, p, grenze, bn, "so viele Zeichnungen wie Dateien, die mit zvkZ beginnen, alle Geräte geladen");
    fs::current_path(ordner);  // switching folders made the project current
    IniPfadSetzen("");
    fs::remove_all(wurzel);
    return p.gut;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string quellen = argc > 1 ? argv[1] : std::string(VELMO_QUELLEN);
    // Goals within 1.5x of the figures measured: 4.1x-4.7x at 100 sheets,
    // where an open's fixed work (settings, the two contents files) weighs
    // against small files; 3.4x-4.2x at 400 sheets, the equipment file
    // walked twice (its numbers checked, then its sections' lines kept)
    // where the plain read reads its bytes once. The machine the goals were
    // first set on gave 5.8x and 1.8x-2.7x; the code as it was then gives
    // 4.6x and 4.0x-4.8x here.
    const bool a = messen(quellen, 100, 2000, 6.5);
    const bool b = messen(quellen, 400, 8000, 5.5);
    return a && b ? 0 : 1;
}
