// `velmo` run headless as a process of its own, as a script or a second
// program drives it: what it cannot do as told is said on stderr and ends
// the run with 2 (never silently done otherwise, never replaced by something
// else), over the local socket it is answered as not done, a crash ends
// with 3, and an idle program sleeps.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/dde.h"
#include "platform/dienste/lokalbefehl.h"
#include "platform/basis/winconst.h"
#include "tests/frame/lokalexit.h"
#include "tests/frame/programmlauf.h"
#include "tests/frame/rahmen_pruef.h"

namespace fs = std::filesystem;

namespace {

const char* const DXF =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n50.0\n21\n0.0\n0\nENDSEC\n0\nEOF\n";

class AblehnungLauf : public ::testing::Test {
protected:
    fs::path wurzel;

    void SetUp() override
    {
        wurzel = rahmenWurzel("ablehnung");
        ASSERT_FALSE(wurzel.empty());
        fs::create_directories(wurzel / "arbeit" / "Projekt");
        schreiben(wurzel / "arbeit" / "a.dxf", DXF);
        ASSERT_TRUE(fs::exists(programm())) << "build the program first: " << programm();
    }
    void TearDown() override
    {
        fs::permissions(wurzel, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(wurzel);
    }

    std::string dxf() const { return (wurzel / "arbeit" / "a.dxf").string(); }
    static std::string programm() { return (fs::read_symlink("/proc/self/exe").parent_path() / "velmo").string(); }
    static void schreiben(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    std::string fehlerText() const
    {
        std::ifstream f(wurzel / "stderr.txt");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    pid_t anstossen(const std::vector<std::string>& argumente)
    {
        const std::string fehler = (wurzel / "stderr.txt").string();
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir((wurzel / "arbeit").c_str()) != 0) _exit(120);
            if (!freopen(fehler.c_str(), "w", stderr)) _exit(122);
            setenv("XDG_RUNTIME_DIR", (wurzel / "laufzeit").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (wurzel / "konfig").c_str(), 1);
            setenv("VELMO_BACKEND", "headless", 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            programmWerden(programm(), argumente);
        }
        return pid;
    }
    static int warten(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A command file run to its end: the exit status.
    int befehle(const std::string& text)
    {
        schreiben(wurzel / "arbeit" / "befehle.txt", text);
        return warten(anstossen({"-W=1", "-A=befehle.txt"}));
    }
    // A program that stays up, serving its socket (the test talks to it).
    pid_t bleibend()
    {
        setenv("XDG_RUNTIME_DIR", (wurzel / "laufzeit").c_str(), 1);
        pid_t pid = anstossen({"-W=1", "Projekt"});
        bool lebt = false;
        for (int i = 0; i < 3000 && !(lebt = plLokalServerLebt("Velmo")); ++i) usleep(10000);
        EXPECT_TRUE(lebt);
        return pid;
    }
};

// Each refused line alone in a command file: said, and the run ends with 2.
TEST_F(AblehnungLauf, EveryRefusedCommandIsSaidAndEndsTheRunWithTwo)
{
    fs::create_directories(wurzel / "arbeit" / "Projekt" / "Unter");
    schreiben(wurzel / "arbeit" / "Projekt" / "BMittel.zvk", "Betriebsmittel");
    schreiben(wurzel / "arbeit" / "Projekt" / "Notiz.001", "kein Blatt");
    struct Fall {
        std::string zeilen;
        std::string gesagt;
        std::vector<std::string> nichtDa;  // files the refused line must not write
    };
    const std::string aussen = (wurzel / "aussen.001").string();
    const std::vector<Fall> faelle = {
        {"open Fehlt", "Fehlt ist nicht vorhanden", {}},
        {"gibtsnicht 1 2", "Unbekannter Befehl \"gibtsnicht\"", {}},
        {"option -G=KeinSatz", "einen Vorgabensatz \"KeinSatz\" gibt es nicht", {}},
        {"option -GD=/fehlt/Gruppe.vgb", "-GD=/fehlt/Gruppe.vgb", {}},
        {"option -S=12", "eine Sprache ist eine Nummer von 0 bis 9", {}},
        {"option -S=drei", "eine Sprache ist eine Nummer von 0 bis 9", {}},
        {"option -V=Fehlt", "Fehlt ist nicht vorhanden", {}},
        {"option -Q=1", "unbekannt", {}},
        {"switch Fehlt/Blatt.001", "Fehlt/Blatt.001 ist nicht vorhanden", {}},
        {"open Projekt\nDXFImp " + dxf() + " ../../Flucht.001", "kein Zeichnungsname", {"../Flucht.001", "../../Flucht.001"}},
        {"open Projekt\nDXFImp " + dxf() + " " + aussen, "kein Zeichnungsname", {aussen}},
        {"open Projekt\nDXFImp " + dxf() + " Unter/Neu.001", "kein Zeichnungsname", {"Projekt/Unter/Neu.001"}},
        {"open Projekt\nDXFImp " + dxf() + " BMittel.zvk", "kein Name einer Zeichnung", {}},
        {"open Projekt\nDXFImp " + dxf() + " Notiz.001", "vorhanden und keine Zeichnung", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        EXPECT_EQ(befehle(f.zeilen + "\nexit\n"), LAUF_FEHLER);
        EXPECT_NE(fehlerText().find(f.gesagt), std::string::npos) << fehlerText();
        for (const std::string& n : f.nichtDa) EXPECT_FALSE(fs::exists(wurzel / "arbeit" / n)) << n;
    }
    std::ifstream b(wurzel / "arbeit" / "Projekt" / "BMittel.zvk");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "Betriebsmittel") << "not replaced by a drawing";
    std::ifstream n(wurzel / "arbeit" / "Projekt" / "Notiz.001");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(n), {}), "kein Blatt");

    // The same commands done right end with 0: the drawing is made in the
    // project.
    fs::remove(wurzel / "arbeit" / "Projekt" / "Notiz.001");
    // The stand-in equipment file is no equipment file: an open says so.
    fs::remove(wurzel / "arbeit" / "Projekt" / "BMittel.zvk");
    EXPECT_EQ(befehle("open Projekt\noption -S=3\nDXFImp " + dxf() + " Neu.001\nexit\n"), LAUF_OK) << fehlerText();
    EXPECT_TRUE(fs::exists(wurzel / "arbeit" / "Projekt" / "Neu.001"));
}

// A command file as every Linux editor writes it: UTF-8, umlauts in its
// folder names. The folder is opened, and a relative import lands in it.
TEST_F(AblehnungLauf, AUtf8CommandFileWithUmlautsOpensItsFolder)
{
    const std::string ordner = "Pr\xC3\xBC" "fstand \xC3\x84rger";
    fs::create_directories(wurzel / "arbeit" / ordner);
    EXPECT_EQ(befehle("\xEF\xBB\xBFopen \"" + ordner + "\"\nDXFImp " + dxf() + " Neu.001\nexit\n"), LAUF_OK) << fehlerText();
    EXPECT_TRUE(fs::exists(wurzel / "arbeit" / ordner / "Neu.001"));
    EXPECT_FALSE(fs::exists(wurzel / "arbeit" / "Neu.001")) << "not in the folder the run started in";
}

// A folder whose path is longer than the file layer takes, while its
// parent is shorter: refused as given, never its parent opened in its place.
TEST_F(AblehnungLauf, AFolderWhosePathIsTooLongIsRefusedNotItsParent)
{
    const fs::path eltern = wurzel / "arbeit" / "Projekt";
    const std::string name(std::max<int>(20, 205 - static_cast<int>(eltern.string().size())), 'L');
    const fs::path lang = eltern / name;
    ASSERT_LT(eltern.string().size(), 190u);
    ASSERT_GT(lang.string().size(), 200u);
    fs::create_directories(lang);
    EXPECT_EQ(befehle("open " + lang.string() + "\nDXFImp " + dxf() + " Neu.001\nexit\n"), LAUF_FEHLER);
    EXPECT_NE(fehlerText().find("l\xC3\xA4nger als 199 Zeichen; der Ordner wird nicht ge\xC3\xB6" "ffnet"), std::string::npos) << fehlerText();
    EXPECT_FALSE(fs::exists(eltern / "Neu.001")) << "the parent was opened in its place";
    EXPECT_FALSE(fs::exists(eltern / "HV1.50"));
}

// Over the socket an unknown word, an unknown topic or a path that cannot be
// opened is answered as not done, said on stderr, and the run ends with 2.
TEST_F(AblehnungLauf, RefusedLocalCommandsAreAnsweredAsNotDone)
{
    const pid_t pid = bleibend();
    DWORD inst = 0;
    ASSERT_EQ(DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    HSZ dienst = DdeCreateStringHandle(inst, "Velmo", CP_WINANSI);
    auto senden = [&](const char* thema, const std::string& text) {
        HSZ t = DdeCreateStringHandle(inst, thema, CP_WINANSI);
        HCONV conv = DdeConnect(inst, dienst, t, nullptr);
        EXPECT_NE(conv, 0u);
        DWORD flags = 0xFFFF;
        DdeClientTransaction(reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1), conv, 0,
                             0, XTYP_EXECUTE, 10000, &flags);
        DdeDisconnect(conv);
        DdeFreeStringHandle(inst, t);
        return flags;
    };
    EXPECT_EQ(senden("system", "gibtsnicht") & DDE_FACK, 0u);
    EXPECT_EQ(senden("system", "open " + (wurzel / "fehlt").string()) & DDE_FACK, 0u);
    EXPECT_EQ(senden("anderes", "exit") & DDE_FACK, 0u);
    EXPECT_EQ(senden("option", "-S=99") & DDE_FACK, 0u);
    EXPECT_NE(senden("system", "open " + (wurzel / "arbeit" / "Projekt").string()) & DDE_FACK, 0u);
    DdeFreeStringHandle(inst, dienst);
    DdeUninitialize(inst);
    ASSERT_EQ(lokalExit(), 0);
    EXPECT_EQ(warten(pid), LAUF_FEHLER);
    const std::string f = fehlerText();
    for (const char* t : {"Unbekannter Befehl \"gibtsnicht\"", "fehlt ist nicht vorhanden", "Unbekanntes Thema",
                          "Nummer von 0 bis 9"})
        EXPECT_NE(f.find(t), std::string::npos) << t << "\n" << f;
}

// The process's run time and its wake-ups (context switches) so far.
struct Verbrauch {
    double cpuSekunden = 0;
    long wechsel = 0;
};
Verbrauch verbrauch(pid_t pid)
{
    Verbrauch v;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string zeile;
    std::getline(stat, zeile);
    std::istringstream s(zeile.substr(zeile.rfind(')') + 2));
    std::string feld;
    long utime = 0, stime = 0;
    for (int i = 3; s >> feld; ++i) {
        if (i == 14) utime = std::stol(feld);
        if (i == 15) {
            stime = std::stol(feld);
            break;
        }
    }
    v.cpuSekunden = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    while (std::getline(status, zeile))
        if (zeile.rfind("voluntary_ctxt_switches:", 0) == 0 || zeile.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            v.wechsel += std::stol(zeile.substr(zeile.find(':') + 1));
    return v;
}

// A headless program that stays up sleeps until a peer comes: over three
// seconds it wakes a handful of times and uses next to no processor (a
// polling loop of a millisecond wakes thousands of times), and it still
// answers at once.
TEST_F(AblehnungLauf, AnIdleHeadlessProgramSleeps)
{
    const pid_t pid = bleibend();
    // Until the start's own work is done: two quiet half-seconds in a row.
    Verbrauch a = verbrauch(pid);
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const Verbrauch b = verbrauch(pid);
        const bool ruhig = b.wechsel - a.wechsel < 5;
        a = b;
        if (ruhig) break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const Verbrauch b = verbrauch(pid);
    EXPECT_LT(b.wechsel - a.wechsel, 30) << "wake-ups over 3 s";
    EXPECT_LT(b.cpuSekunden - a.cpuSekunden, 0.2) << "processor seconds over 3 s";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(lokalExit(), 0);
    EXPECT_EQ(warten(pid), LAUF_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "woken by the socket";
}

// A fatal signal (an error of the program) ends the run with 3, as the usage
// says, after saying so.
TEST_F(AblehnungLauf, AFatalSignalEndsTheRunWithThree)
{
    const pid_t pid = bleibend();
    ASSERT_EQ(kill(pid, SIGSEGV), 0);
    EXPECT_EQ(warten(pid), LAUF_ABBRUCH);
    EXPECT_NE(fehlerText().find("Programmfehler (SIGSEGV)"), std::string::npos) << fehlerText();
}

}  // namespace
