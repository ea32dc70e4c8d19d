// `DXFExp` in a run without a user when the component library beside the
// project is damaged (cut in half, or other bytes in its place): the real
// program as a child process, headless, on a working copy of the demo. The
// sheet's file is written without the components it cannot read, and that
// is said on stderr with the library, and the run ends with a failure; the
// library keeps its bytes. With the library whole the run says nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "frame/dde.h"
#include "tests/frame/programmlauf.h"
#include "tests/tools/demokopie.h"

namespace fs = std::filesystem;

namespace {

std::string dbLesen(const fs::path& p)
{
    std::ostringstream o;
    o << std::ifstream(p, std::ios::binary).rdbuf();
    return o.str();
}

// Runs `velmo -W=1 -A=befehle.txt` in the copy's folder: the exit code.
int dbLauf(const fs::path& wurzel, const std::string& befehle)
{
    std::ofstream(wurzel / "befehle.txt", std::ios::binary) << befehle;
    fs::create_directories(wurzel / "laufzeit");
    const fs::path programm = fs::read_symlink("/proc/self/exe").parent_path() / "velmo";
    pid_t pid = fork();
    if (pid == 0) {
        kopieBetreten(wurzel);
        if (!freopen((wurzel / "stdout.txt").c_str(), "w", stdout) ||
            !freopen((wurzel / "stderr.txt").c_str(), "w", stderr))
            _exit(122);
        programmWerden(programm.string(), {"-W=1", "-A=befehle.txt"});
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(DxfExpBibliothek, AnExportWithoutTheComponentsOfADamagedLibraryIsSaidAndFails)
{
    struct Fall {
        const char* name;
        void (*beschaedigen)(const fs::path& bib);
    } faelle[] = {
        {"ganz", [](const fs::path&) {}},
        {"halb", [](const fs::path& b) { fs::resize_file(b, fs::file_size(b) / 2); }},
        {"zufall",
         [](const fs::path& b) {
             std::string z(fs::file_size(b), '\0');
             std::mt19937 g(8);
             for (char& c : z) c = static_cast<char>(g());
             std::ofstream(b, std::ios::binary | std::ios::trunc) << z;
         }},
    };
    size_t ganzGroesse = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DemoKopie demo;
        const fs::path wurzel = demo.wurzel(), bib = demo.bibliothek(), aus = wurzel / "aus.dxf";
        f.beschaedigen(bib);
        const std::string bytes = dbLesen(bib);
        const int code = dbLauf(wurzel, "open Projekt\nDXFExp " + aus.string() + " " + demo.datei("HV1.04") + "\nexit\n");
        const std::string fehler = dbLesen(wurzel / "stderr.txt");
        ASSERT_TRUE(fs::exists(aus)) << fehler;
        EXPECT_EQ(dbLesen(bib) == bytes, true) << "the library changed";
        if (std::string(f.name) == "ganz") {
            EXPECT_EQ(code, 0) << fehler;
            EXPECT_EQ(fehler, "");
            ganzGroesse = fs::file_size(aus);
            continue;
        }
        EXPECT_EQ(code, LAUF_FEHLER) << fehler;
        EXPECT_NE(fehler.find("velmo: Warnung: Die Bauteilbibliothek " + bib.string() + " ist besch\xC3\xA4" "digt"),
                  std::string::npos)
            << fehler;
        EXPECT_NE(fehler.find("In der DXF-Datei " + aus.string() + " fehlen deshalb Bauteile"), std::string::npos)
            << fehler;
        EXPECT_LT(fs::file_size(aus), ganzGroesse) << "the components are left out";
    }
}
