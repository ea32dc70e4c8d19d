// Benchmark of the user's path: the main operations as a user runs them,
// through the real program without a window on a command file
// (`velmo -W=1 -A=lauf.txt`, headless, as a user's script starts it), each
// against the same work through the library calls in this process. What
// the program costs for an operation is its run with the operation less
// its run without it (both measured in each pair, one after the other:
// start, window system and settings are the same in both and are no part
// of the operation); the goal is that within 1.2x of the library's cost:
// the program's own layers (progress window, log, command handling) may
// add a fifth. Input: the generated project of 400 sheets and 8,000
// devices (velmo_demo --gross) and a DXF file of 200,000 entities with
// full-precision numbers (bench/dxferzeugen.h).
//  1. Opening the project: "open Projekt" against "exit" alone; the
//     library switches the folder, reads the drawing list, writes the
//     table of contents and the subtitle list and loads the equipment data.
//     Same result: the table of contents both write, byte for byte.
//  2. DXF import: "open", "DXFImp gross.dxf IMPORT.01" against "open"
//     alone; the library calls DxfImport. Same result: both drawings hold
//     the same number of objects, one for each entity of the file.
//  3. DXF export of that drawing: "open", "DXFExp" against "open" alone;
//     the library calls DxfExport. Same result: both DXF files byte for
//     byte.
// Beside them, the ini reader's cache (platform/dateien/inimerk.cpp) must
// earn a tenth of the program's opening of the project (goal 0.9x against
// the same run with VELMO_INIMERK=0) or go.
// Runs in turn (bench/messen.h; nine pairs for the opening, eleven for
// the ini cache: a program's run swings more than a library call), CPU time of each child from the kernel's
// accounting, of the library from this process's own. Built with
// -DVELMO_BENCH=ON, never run by CTest. Files go to the process's
// temporary folder and are removed. Calls tools/demogen, project/,
// equipment/, output/, config/.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include "config/inidatei.h"
#include "config/verordner.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "equipment/bm.h"
#include "equipment/utitel.h"
#include "model/befehl.h"
#include "model/einstell.h"
#include "model/zeichnun.h"
#include "output/dxfexp.h"
#include "output/dxfimp.h"
#include "output/dxfkonf.h"
#include "platform/dateien/orte.h"
#include "project/inhalt.h"
#include "project/pvwliste.h"
#include "tools/demogen.h"
#include "bench/dxferzeugen.h"
#include "bench/messen.h"

namespace fs = std::filesystem;

namespace {

std::string lesen(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// One run of the program without a window on the command file `befehle`
// in `wurzel`; its CPU and wall time from the kernel's accounting.
messung::Lauf programmLauf(const fs::path& wurzel, const std::string& programm, const std::string& befehle,
                           const char* umgebung = nullptr)
{
    std::ofstream(wurzel / "lauf.txt") << befehle;
    std::fflush(stdout);  // the child must not print what is still buffered
    const double w0 = messung::wandJetzt();
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        if (::chdir(wurzel.c_str()) != 0) ::_exit(126);
        ::setenv("XDG_CONFIG_HOME", (wurzel / "cfg").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", wurzel.c_str(), 1);
        ::setenv("VELMO_BACKEND", "headless", 1);
        if (umgebung) ::putenv(const_cast<char*>(umgebung));
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execl(programm.c_str(), programm.c_str(), "-W=1", "-A=lauf.txt", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage ru {};
    if (::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {messung::cpuAus(ru), messung::wandJetzt() - w0};
}

// The program's cost of an operation: the run `mit` (with it) less the run
// `ohne` (without it), one after the other.
messung::Lauf programmAnteil(const fs::path& wurzel, const std::string& programm, const std::string& ohne,
                             const std::string& mit, const std::function<void()>& vorher = nullptr)
{
    if (vorher) vorher();
    const messung::Lauf a = programmLauf(wurzel, programm, ohne);
    if (vorher) vorher();
    const messung::Lauf b = programmLauf(wurzel, programm, mit);
    if (!a.gut() || !b.gut()) return {};
    return {std::max(b.cpu - a.cpu, 1e-6), std::max(b.wand - a.wand, 1e-6)};
}

// What "open" does through the library: the folder switched, the drawing
// list read, the two contents files written, the equipment data loaded.
bool bibOeffnen(const fs::path& projekt)
{
    UtitelFrei();
    UtitelInit();
    if (VerUmschalten(projekt.string().c_str()) < 0) return false;
    PvwVerzLesen();
    PvwInhaltSchreiben();
    PvwUntertitelSchreiben();
    BMEnde();
    BMZuruecksetzen();
    BMStart();
    BMDateiLesen();
    return PvwZeiAnzahl() > 0;
}

long objekte(const fs::path& zei)
{
    long n = 0;
    ZeiDatei zd;
    if (ZeiDateiLesend(&zd, zei.c_str()) != 0) return -1;
    BEF b;
    while (ZeiBefLesen(&zd, &b) == 0) n += BefIstObjekt(b.code);
    ZeiDateiSchliessen(&zd);
    return n;
}

void zielOderUngueltig(const char* was, const messung::Paare& p, bool gleich, const char* basis, const char* pruefung,
                       int& fehler)
{
    if (!p.gut) {
        messung::zielUngueltig(was, "ein Lauf scheiterte");
        fehler = 1;
    } else if (!gleich) {
        messung::zielUngueltig(was, "ungleiche Ergebnisse");
    } else {
        messung::ziel(was, p, 1.2, basis, pruefung);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string programm = (fs::read_symlink("/proc/self/exe").parent_path() / "velmo").string();
    const std::string quellen = argc > 1 ? argv[1] : std::string(VELMO_QUELLEN);
    const fs::path start = fs::current_path();
    const fs::path wurzel = fs::path(plOrtTemp()) / ("velmo-nutzerweg-" + std::to_string(::getpid()));
    fs::remove_all(wurzel);
    if (DemoGross(quellen, 400, 8000, wurzel.string()) != 0) {
        std::fprintf(stderr, "nutzerweg_bench: Projekt nicht erzeugt\n");
        return 1;
    }
    const fs::path projekt = wurzel / "Projekt";
    const fs::path dxf = wurzel / "gross.dxf";
    std::ofstream(dxf, std::ios::binary) << dxferzeugen::erzeugen(200000, true);

    // The program's settings: the shipped data beside the source, as the
    // program finds them from the build folder.
    VerSetzen(0, (std::string(VELMO_SOURCE_DIR) + "/data").c_str());
    VgbFehlMeldung(0);
    IniPfadSetzen((wurzel / "bench.ini").string().c_str());
    VgbSetSetzen("Standard", (projekt / "Standard.vgb").string().c_str());
    GrundEinstLesen(nullptr);
    int fehler = 0;
    // VELMO_NUTZERWEG_NUR=dxfimp measures the DXF import alone (to compare
    // two builds of the program).
    const char* nur = std::getenv("VELMO_NUTZERWEG_NUR");
    const bool alle = !nur || !*nur;

    // 1. Opening the project.
    if (alle) {
        const fs::path inhalt = projekt / "Inhalt.txt";
        std::string programmInhalt, bibInhalt;
        const messung::Paare p = messung::abwechselnd(
            9,
            [&] {
                fs::remove(inhalt);
                const messung::Lauf l = messung::einmal([&] { return bibOeffnen(projekt); });
                bibInhalt = lesen(inhalt);
                return l;
            },
            [&] {
                const messung::Lauf l = programmAnteil(wurzel, programm, "exit\n", "open Projekt\nexit\n",
                                                       [&] { fs::remove(inhalt); });
                programmInhalt = lesen(inhalt);
                return l;
            });
        const char* bn = "Projekt öffnen über die Bibliothek";
        std::printf("Projekt 400 Blätter / 8000 Geräte, %d Zeichnungen\n", PvwZeiAnzahl());
        messung::bericht(bn, "Programm: open Projekt (weniger Start und Ende)", p);
        zielOderUngueltig("3 Programm: Projekt öffnen (400 Blätter)", p, !bibInhalt.empty() && bibInhalt == programmInhalt,
                          bn, "Inhalt.txt beider Seiten Byte für Byte", fehler);
    }

    // The ini reader's cache (platform/dateien/inimerk.h) must earn a
    // tenth of the operation it serves most, opening a project in the
    // program (start, settings, project page), or go: the program with it
    // against the program without it (VELMO_INIMERK=0), in turn.
    if (alle) {
        const fs::path inhalt = projekt / "Inhalt.txt";
        std::string mit, ohne;
        const messung::Paare p = messung::abwechselnd(
            11,
            [&] {
                fs::remove(inhalt);
                const messung::Lauf l = programmLauf(wurzel, programm, "open Projekt\nexit\n", "VELMO_INIMERK=0");
                ohne = lesen(inhalt);
                return l;
            },
            [&] {
                fs::remove(inhalt);
                const messung::Lauf l = programmLauf(wurzel, programm, "open Projekt\nexit\n");
                mit = lesen(inhalt);
                return l;
            });
        const char* bn = "Programm ohne Ini-Cache (VELMO_INIMERK=0)";
        messung::bericht(bn, "Programm mit Ini-Cache", p);
        if (!p.gut) messung::zielUngueltig("4 Ini-Cache (Programm: Projekt öffnen)", "ein Lauf scheiterte");
        else if (mit.empty() || mit != ohne) messung::zielUngueltig("4 Ini-Cache (Programm: Projekt öffnen)", "ungleiche Ergebnisse");
        else messung::ziel("4 Ini-Cache (Programm: Projekt öffnen)", p, 0.9, bn, "Inhalt.txt beider Läufe Byte für Byte");
    }

    // 2. DXF import, the project open in both.
    long erwartet = -1;
    bibOeffnen(projekt);
    {
        DxfImpKonfig();
        long nProgramm = -1, nBib = -2;
        const messung::Paare p = messung::abwechselnd(
            3,
            [&] {
                const messung::Lauf l = messung::einmal(
                    [&] { return DxfImport(dxf.c_str(), (projekt / "IMPORT.02").c_str()) == 0; });
                nBib = objekte(projekt / "IMPORT.02");
                return l;
            },
            [&] {
                const messung::Lauf l =
                    programmAnteil(wurzel, programm, "open Projekt\nexit\n",
                                   "open Projekt\nDXFImp " + dxf.string() + " IMPORT.01\nexit\n",
                                   [&] { fs::remove(projekt / "IMPORT.01"); });
                nProgramm = objekte(projekt / "IMPORT.01");
                return l;
            });
        erwartet = nBib;
        const char* bn = "DxfImport über die Bibliothek";
        std::printf("DXF 200000 Objekte: %ld Objekte im Programm, %ld über die Bibliothek\n", nProgramm, nBib);
        messung::bericht(bn, "Programm: DXFImp (weniger open und Ende)", p);
        zielOderUngueltig("3 Programm: DXF-Import (200.000 Objekte)", p, nBib > 0 && nProgramm == nBib, bn,
                          "gleiche Zahl Objekte in beiden Zeichnungen", fehler);
    }

    // 3. DXF export of the imported drawing.
    if (alle) {
        const fs::path ausP = wurzel / "aus_programm.dxf", ausB = wurzel / "aus_bib.dxf";
        const messung::Paare p = messung::abwechselnd(
            3,
            [&] {
                fs::remove(ausB);
                return messung::einmal([&] { return DxfExport(ausB.c_str(), (projekt / "IMPORT.01").c_str()) == 0; });
            },
            [&] {
                return programmAnteil(wurzel, programm, "open Projekt\nexit\n",
                                      "open Projekt\nDXFExp " + ausP.string() + " IMPORT.01\nexit\n",
                                      [&] { fs::remove(ausP); });
            });
        const std::string a = lesen(ausP), b = lesen(ausB);
        const char* bn = "DxfExport über die Bibliothek";
        std::printf("DXF-Export von %ld Objekten: %zu Bytes\n", erwartet, a.size());
        messung::bericht(bn, "Programm: DXFExp (weniger open und Ende)", p);
        zielOderUngueltig("3 Programm: DXF-Export (200.000 Objekte)", p, !a.empty() && a == b, bn,
                          "beide DXF-Dateien Byte für Byte", fehler);
    }

    BMEnde();
    BMZuruecksetzen();
    UtitelFrei();
    fs::current_path(start);
    IniPfadSetzen("");
    fs::remove_all(wurzel);
    return fehler;
}
