// `velmo` run headless as a process of its own, as a script or a second
// program drives it: what it cannot do as told is said on stderr and ends
// the run with 2 (never silently done otherwise, never replaced by something
// else), over the local socket it is answered as not done, a crash ends
// with 3, and an idle program sleeps.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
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
        {"option -N=7", "Option -N=7: eine Norm ist 0 oder 1; es gilt 1.", {}},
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
    // Numbers of the command line outside their range: said and bounded.
    schreiben(wurzel / "arbeit" / "befehle.txt", "exit\n");
    EXPECT_EQ(warten(anstossen({"-W=1", "-A=befehle.txt", "-N=7", "-S=12"})), LAUF_FEHLER);
    EXPECT_NE(fehlerText().find("Option -N=7: eine Norm ist eine Nummer von 0 bis 1; es gilt 1."), std::string::npos)
        << fehlerText();
    EXPECT_NE(fehlerText().find("Option -S=12: eine Sprache ist eine Nummer von 0 bis 9; es gilt 9."), std::string::npos)
        << fehlerText();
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

// After a refused "open", "switch", "option -V=" or start folder, the
// file's later commands that write are refused: the project open is not the
// one the file meant. The run ends with 2 and nothing is written.
TEST_F(AblehnungLauf, AfterARefusedOpenNothingIsWritten)
{
    const fs::path projekt = wurzel / "arbeit" / "Projekt";
    ASSERT_EQ(befehle("open Projekt\nDXFImp " + dxf() + " Alt.001\nexit\n"), LAUF_OK) << fehlerText();
    const std::string alt = [&] {
        std::ifstream f(projekt / "Alt.001", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }();
    ASSERT_FALSE(alt.empty());
    schreiben(wurzel / "arbeit" / "b.dxf",
              "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n5.0\n20\n5.0\n11\n9.0\n21\n9.0\n0\nENDSEC\n0\nEOF\n");
    const std::string b = (wurzel / "arbeit" / "b.dxf").string();
    struct Fall {
        std::string zeilen;
        std::string grund;
    };
    const Fall faelle[] = {
        {"open Fehlt\nDXFImp " + b + " Neu.001", "\"open\" in Zeile 1 wurde abgelehnt"},
        {"open Projekt\nopen Fehlt\nDXFImp " + b + " Alt.001", "\"open\" in Zeile 2 wurde abgelehnt"},
        {"open Projekt\nopen\nDXFImp " + b + " Alt.001", "\"open\" in Zeile 2 wurde abgelehnt"},
        {"open Projekt\nswitch Fehlt/Blatt.001\nDXFImp " + b + " Alt.001", "\"switch\" in Zeile 2 wurde abgelehnt"},
        {"open Projekt\noption -V=Fehlt\nDXFImp " + b + " Alt.001", "\"option -V=\" in Zeile 2 wurde abgelehnt"},
        {"open Projekt\nopen Fehlt\nDXFExp aus.dxf Alt.001", "\"open\" in Zeile 2 wurde abgelehnt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        EXPECT_EQ(befehle(f.zeilen + "\nexit\n"), LAUF_FEHLER);
        EXPECT_NE(fehlerText().find("wird nicht ausgef\xC3\xBChrt: " + f.grund + "; es wird nichts geschrieben"),
                  std::string::npos)
            << fehlerText();
        EXPECT_FALSE(fs::exists(wurzel / "arbeit" / "Neu.001")) << "written into the folder the run started in";
        EXPECT_FALSE(fs::exists(wurzel / "arbeit" / "aus.dxf"));
        EXPECT_FALSE(fs::exists(projekt / "aus.dxf"));
        std::ifstream d(projekt / "Alt.001", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(d), {}), alt) << "the open project's sheet replaced";
    }

    // A start folder that is refused: the file writes nothing either.
    schreiben(wurzel / "arbeit" / "befehle.txt", "DXFImp " + b + " Neu.001\nexit\n");
    EXPECT_EQ(warten(anstossen({"-W=1", "-A=befehle.txt", "Fehlt"})), LAUF_FEHLER);
    EXPECT_NE(fehlerText().find("der Startordner wurde abgelehnt"), std::string::npos) << fehlerText();
    EXPECT_FALSE(fs::exists(wurzel / "arbeit" / "Neu.001"));
}

// DXFImp onto an existing sheet: an import that takes nothing (no DXF, an
// empty file, one that ends before its entities) leaves the sheet as it
// was; a read-only sheet is refused as the editor refuses it; a sheet
// replaced is said in the log. Nothing is left beside it.
TEST_F(AblehnungLauf, DxfImpReplacesAnExistingSheetOnlyWithWhatItTook)
{
    const fs::path projekt = wurzel / "arbeit" / "Projekt";
    ASSERT_EQ(befehle("open Projekt\nDXFImp " + dxf() + " Alt.001\nexit\n"), LAUF_OK) << fehlerText();
    auto inhalt = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string alt = inhalt(projekt / "Alt.001");
    ASSERT_GT(alt.size(), 30u);
    auto nurAlt = [&] {
        for (const auto& e : fs::directory_iterator(projekt))
            EXPECT_EQ(e.path().filename().string().rfind(".velmo-neu-", 0), std::string::npos) << e.path();
    };
    struct Fall {
        const char* name;
        std::string inhalt;
    };
    const Fall faelle[] = {
        {"kein DXF", "Dies ist keine DXF-Datei.\n"},
        {"leer", ""},
        {"vor den Entities zu Ende", "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreiben(wurzel / "arbeit" / "x.dxf", f.inhalt);
        EXPECT_EQ(befehle("open Projekt\nDXFImp " + (wurzel / "arbeit" / "x.dxf").string() + " Alt.001\nexit\n"),
                  LAUF_FEHLER);
        EXPECT_EQ(inhalt(projekt / "Alt.001"), alt) << "the sheet was replaced by an import that took nothing";
        EXPECT_NE(fehlerText().find("die Zeichnung Alt.001 bleibt, wie sie war"), std::string::npos) << fehlerText();
        nurAlt();
    }

    // Read-only: refused with the editor's words, file and mode kept. The
    // import offered is another drawing than the sheet's own, so a sheet
    // replaced in spite of the refusal shows in its bytes.
    schreiben(wurzel / "arbeit" / "b.dxf",
              "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n5.0\n20\n5.0\n11\n90.0\n21\n40.0\n0\nENDSEC\n0\nEOF\n");
    fs::permissions(projekt / "Alt.001", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(befehle("open Projekt\nDXFImp " + (wurzel / "arbeit" / "b.dxf").string() + " Alt.001\nexit\n"),
              LAUF_FEHLER);
    EXPECT_NE(fehlerText().find("Die Zeichnung ist schreibgesch\xC3\xBCtzt."), std::string::npos) << fehlerText();
    EXPECT_EQ(inhalt(projekt / "Alt.001"), alt);
    EXPECT_EQ(fs::status(projekt / "Alt.001").permissions() & fs::perms::owner_write, fs::perms::none);
    fs::permissions(projekt / "Alt.001", fs::perms::owner_write, fs::perm_options::add);

    // A real import replaces it, and the log says so.
    fs::remove(wurzel / "arbeit" / "log.txt");
    EXPECT_EQ(befehle("open Projekt\nDXFImp " + (wurzel / "arbeit" / "b.dxf").string() + " Alt.001\nexit\n"), LAUF_OK)
        << fehlerText();
    EXPECT_NE(inhalt(projekt / "Alt.001"), alt);
    EXPECT_NE(inhalt(wurzel / "arbeit" / "log.txt").find("Die vorhandene Zeichnung Alt.001 wurde durch den Import von"),
              std::string::npos)
        << inhalt(wurzel / "arbeit" / "log.txt");
    nurAlt();
}

// A line runs as written or not at all: one over 500 characters and one
// with a NUL in it are said, not run, and the run ends with 2. An existing
// folder too long to open is said with its length, not as missing.
TEST_F(AblehnungLauf, LongLinesNulsAndLongFoldersAreSaid)
{
    fs::create_directories(wurzel / "arbeit" / "Pr");
    const fs::path eltern = wurzel / "arbeit" / "Projekt";
    const fs::path lang = eltern / std::string(std::max<int>(20, 215 - static_cast<int>(eltern.string().size())), 'L');
    fs::create_directories(lang);
    const std::string laenge = "(" + std::to_string(lang.string().size()) + " Zeichen)";
    struct Fall {
        std::string zeilen;
        std::string gesagt;
        std::string nichtDa;
    };
    const Fall faelle[] = {
        {"open Projekt\nDXFImp " + dxf() + " Neu.001" + std::string(600, ' ') + "\n",
         "Zeile 2 der Befehlsdatei befehle.txt ist 6", "Projekt/Neu.001"},
        {"open Projekt\nDXFImp " + dxf() + " Neu.001" + std::string(2100, ' ') + "\n",
         "Zeile 2 der Befehlsdatei befehle.txt ist mehr als 2000 Zeichen lang", "Projekt/Neu.001"},
        {std::string("open Pr") + '\0' + "\xC3\xBC" "fung\nDXFImp " + dxf() + " Neu.001\n",
         "Zeile 1 der Befehlsdatei befehle.txt enth\xC3\xA4lt an Stelle 8 ein Nullzeichen", "Pr/Neu.001"},
        {"option -V=" + lang.string() + "\n", laenge, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gesagt);
        EXPECT_EQ(befehle(f.zeilen + "exit\n"), LAUF_FEHLER);
        EXPECT_NE(fehlerText().find(f.gesagt), std::string::npos) << fehlerText();
        EXPECT_EQ(fehlerText().find("nicht vorhanden"), std::string::npos) << fehlerText();
        if (!f.nichtDa.empty()) {
            EXPECT_FALSE(fs::exists(wurzel / "arbeit" / f.nichtDa)) << f.nichtDa;
        }
    }
    schreiben(wurzel / "arbeit" / "befehle.txt", "exit\n");
    EXPECT_EQ(warten(anstossen({"-W=1", "-A=befehle.txt", lang.string()})), LAUF_FEHLER);
    EXPECT_NE(fehlerText().find(laenge), std::string::npos) << fehlerText();
    EXPECT_EQ(fehlerText().find("existiert nicht"), std::string::npos) << fehlerText();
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

// A raw client of the local socket: the frames as any program could send
// them ('C' service NUL topic NUL, then 'E' bytes); the answer's flags.
DWORD rohSenden(const std::string& text)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string pfad = plLokalOrdner() + "/velmo.sock";
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", pfad.c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << pfad;
    auto rahmen = [](char typ, const std::string& d) {
        std::string r(1, typ);
        for (int i = 0; i < 4; ++i) r += static_cast<char>((d.size() >> (8 * i)) & 0xFF);
        return r + d;
    };
    auto lesen = [&](size_t n) {
        std::string r;
        char b[64];
        while (r.size() < n) {
            const ssize_t k = read(fd, b, std::min(sizeof b, n - r.size()));
            if (k <= 0) break;
            r.append(b, static_cast<size_t>(k));
        }
        return r;
    };
    const std::string c = rahmen('C', std::string("Velmo") + '\0' + "system" + '\0');
    EXPECT_EQ(write(fd, c.data(), c.size()), static_cast<ssize_t>(c.size()));
    EXPECT_EQ(lesen(6), std::string("A\x01\0\0\0\x01", 6));
    const std::string e = rahmen('E', text);
    EXPECT_EQ(write(fd, e.data(), e.size()), static_cast<ssize_t>(e.size()));
    const std::string r = lesen(9);
    close(fd);
    if (r.size() != 9 || r[0] != 'R') return 0xFFFF;
    return static_cast<unsigned char>(r[5]) | (static_cast<unsigned char>(r[6]) << 8);
}

// A local command longer than the 200 bytes taken, or with a NUL inside, is
// refused whole and answered as not done; never cut. (Cut, the 300-byte
// "open" below named the folder of its first 195 characters, which exists.)
TEST_F(AblehnungLauf, ALocalCommandTooLongIsRefusedNotCut)
{
    const fs::path arbeit = wurzel / "arbeit";
    ASSERT_LT(arbeit.string().size(), 150u);
    const std::string kurz = arbeit.string() + "/" + std::string(194 - arbeit.string().size(), 'K');
    ASSERT_EQ(kurz.size(), 195u);
    const std::string lang = kurz + "/" + std::string(99, 'x');
    fs::create_directories(kurz);
    fs::create_directories(lang);
    const pid_t pid = bleibend();
    EXPECT_EQ(rohSenden("open " + lang) & DDE_FACK, 0u) << "a 300-byte open was done";
    EXPECT_EQ(rohSenden("open " + kurz + std::string(1, '\0') + "/Unter") & DDE_FACK, 0u);
    EXPECT_NE(rohSenden("open " + kurz) & DDE_FACK, 0u) << "a command within the limit is done";
    ASSERT_EQ(lokalExit(), 0);
    EXPECT_EQ(warten(pid), LAUF_FEHLER);
    EXPECT_NE(fehlerText().find("ist 300 Zeichen lang, l\xC3\xA4nger als 200; er wird nicht ausgef\xC3\xBChrt"),
              std::string::npos)
        << fehlerText();
    EXPECT_NE(fehlerText().find("an Stelle 201 ein Nullzeichen"), std::string::npos) << fehlerText();
}

// The process's run time and its wake-ups (context switches) so far.
struct Verbrauch {
    double cpuSekunden = 0;
    long wechsel = 0;
    bool laeuft = false;  // running or waiting for a processor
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
        if (i == 3) v.laeuft = feld == "R";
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
    // Until the start's own work is done: two quiet half-seconds in a row,
    // each asleep at its end (on a loaded machine a program still starting
    // may get no processor for a while and so look quiet).
    Verbrauch a = verbrauch(pid);
    for (int i = 0, ruhig = 0; i < 120 && ruhig < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const Verbrauch b = verbrauch(pid);
        ruhig = b.wechsel - a.wechsel < 5 && b.cpuSekunden - a.cpuSekunden < 0.05 && !b.laeuft ? ruhig + 1 : 0;
        a = b;
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const Verbrauch b = verbrauch(pid);
    EXPECT_LT(b.wechsel - a.wechsel, 30) << "wake-ups over 3 s";
    EXPECT_LT(b.cpuSekunden - a.cpuSekunden, 0.2) << "processor seconds over 3 s";
    // Woken by the socket: the request is answered at once. Only the answer
    // is timed; the ending after it (freeing, the sanitizers' leak check)
    // takes seconds of its own on a busy machine and says nothing of waking.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(lokalExit(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "woken by the socket";
    EXPECT_EQ(warten(pid), LAUF_OK);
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
