// Linked into every test program: points XDG_RUNTIME_DIR at a fresh folder of
// this process before any test runs, and removes it at exit. The local
// command sockets live there, so test processes that run side by side
// (ctest -j) never see each other's programs; children started by a test
// inherit the folder (or the one the test chose) and so still meet their
// parent. The configuration folder (ini file, recent lists, project list
// roots) lies below it too: a test never reads what another run left in the
// user's home, nor leaves anything there.
//
// Each test case starts from the settings it would find run alone: the
// runtime and configuration folders named as the tests began, the
// configuration folder as its test suite's start left it. What a case
// writes there (an export resolution, a remembered size, a recent list) is
// put back when it ends, and what a suite's start wrote when the suite
// ends; the working folder is the one the case began in. What the program
// keeps in memory between uses (the font table, the loaded fonts and their
// count, the editor page's window mode and the recent project folders read
// from the settings, the evaluation shown last, the keys a missing defaults
// set lacked and not yet reported, the headless backend's fixed clock)
// starts as a fresh process finds it too, and so do the test seams' scripts
// and watchers: no answer queued for a box, a dialog, a menu or a file or
// print dialog that a case did not ask for reaches the next case,
// no questions asked before it are counted, and no fault stays armed. So a
// test program run whole gives the results ctest's one case a process gives.
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/basis/pruefnaht.h"
#include "platform/dateien/pruefnaht.h"
#include "platform/dienste/pruefnaht.h"
#include "platform/fenster/pruefnaht.h"
#include "tempmuster.h"

// What the program keeps in memory between uses, put back by each case's
// start. Weak: a test program that does not link the module has none of its
// state, and the address is null.
void SchriftEnde() __attribute__((weak));     // output/schrift.h: the font table's start values
void gdiTextFreigeben() __attribute__((weak));  // platform/gdi/gdiimpl.h: fonts loaded and counted
void ElemBildschirmZurueck() __attribute__((weak));  // output/pruefnaht.h: the screen device's members
void DruckGeraetVergessen() __attribute__((weak));   // output/pruefnaht.h: the printer's copy of them
void plBackendEnde() __attribute__((weak));          // platform/fenster/pruefnaht.h: the backend chosen
void plUhrFreigeben() __attribute__((weak));         // platform/basis/uhr.h: back to the real clock
void EdtLaufZuruecksetzen() __attribute__((weak));   // editor/pruefnaht.h: the page's window mode read again
void AuswertLaufZuruecksetzen() __attribute__((weak));  // lists/pruefnaht.h: the evaluation shown last
void BmlLaufZuruecksetzen() __attribute__((weak));      // lists/pruefnaht.h: the equipment page's window mode
void BefehlsdateiZuruecksetzen() __attribute__((weak));  // frame/pruefnaht.h: the command file and its refusals
void DirZuruecksetzen() __attribute__((weak));       // project/pruefnaht.h: the recent project folders
void VgbFehlendVergessen() __attribute__((weak));    // config/pruefnaht.h: missing keys not yet reported

// The test seams' scripts, records and watchers, weak for the same reason.
void plNachrichtBoxSkriptLeeren() __attribute__((weak));
void plNachrichtBoxFragenLeeren() __attribute__((weak));
void plNachrichtBoxBeobachter(plNachrichtBoxBeobachterFn) __attribute__((weak));
void plDialogSkriptLeeren() __attribute__((weak));
void plDialogBeobachter(plDialogBeobachterFn) __attribute__((weak));
void plMenueSkriptLeeren() __attribute__((weak));
void plMenueBeobachter(plMenueBeobachterFn) __attribute__((weak));
void plFatalAppExitSetzen(plFatalAppExitFn) __attribute__((weak));
void plDateiDialogSkriptLeeren() __attribute__((weak));
void plDateiDialogFragenLeeren() __attribute__((weak));
void plDruckDialogSkriptLeeren() __attribute__((weak));
void plFehlerAllesAus() __attribute__((weak));
void plShellStarterSetzen(plShellStarterFn) __attribute__((weak));
void plShellZuordnungSetzen(plShellZuordnungFn) __attribute__((weak));
void plShellDebugSenkeSetzen(plShellDebugSenkeFn) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// Only under the headless backend: the desktop tests keep their windows
// (and so their fonts) across the cases of a suite.
void speicherZurueck()
{
    const char* b = getenv("VELMO_BACKEND");
    if (!b || std::string(b) != "headless") return;
    if (SchriftEnde) SchriftEnde();
    if (gdiTextFreigeben) gdiTextFreigeben();
    // The recent project folders are read from the settings at the start
    // and added to what the table holds: a case reads only its own.
    if (DirZuruecksetzen) DirZuruecksetzen();
    // Keys a missing defaults set lacked are reported by a timer; a case
    // that ended its window system first left them to the next case's
    // report.
    if (VgbFehlendVergessen) VgbFehlendVergessen();
    // The backend's start fixes the clock, so that a test moves it on by
    // the time it steps (two clicks a second apart are no double click). A
    // case that freed it at its end (the command tests) left the next one
    // the real clock under a backend already started: the backend is
    // chosen and started again at its first use, as in a fresh process.
    if (plUhrFreigeben) plUhrFreigeben();
    if (plBackendEnde) plBackendEnde();
}

// Every backend: what a case queued and did not use, watched or replaced
// (a device member recording what is drawn) is its own.
void seamsZurueck()
{
    if (EdtLaufZuruecksetzen) EdtLaufZuruecksetzen();
    if (AuswertLaufZuruecksetzen) AuswertLaufZuruecksetzen();
    if (BmlLaufZuruecksetzen) BmlLaufZuruecksetzen();
    if (BefehlsdateiZuruecksetzen) BefehlsdateiZuruecksetzen();
    if (ElemBildschirmZurueck) ElemBildschirmZurueck();
    if (DruckGeraetVergessen) DruckGeraetVergessen();
    if (plNachrichtBoxSkriptLeeren) plNachrichtBoxSkriptLeeren();
    if (plNachrichtBoxFragenLeeren) plNachrichtBoxFragenLeeren();
    if (plNachrichtBoxBeobachter) plNachrichtBoxBeobachter(nullptr);
    if (plDialogSkriptLeeren) plDialogSkriptLeeren();
    if (plDialogBeobachter) plDialogBeobachter(nullptr);
    if (plMenueSkriptLeeren) plMenueSkriptLeeren();
    if (plMenueBeobachter) plMenueBeobachter(nullptr);
    if (plFatalAppExitSetzen) plFatalAppExitSetzen(nullptr);
    if (plDateiDialogSkriptLeeren) plDateiDialogSkriptLeeren();
    if (plDateiDialogFragenLeeren) plDateiDialogFragenLeeren();
    if (plDruckDialogSkriptLeeren) plDruckDialogSkriptLeeren();
    if (plFehlerAllesAus) plFehlerAllesAus();
    if (plShellStarterSetzen) plShellStarterSetzen(nullptr);
    if (plShellZuordnungSetzen) plShellZuordnungSetzen(nullptr);
    if (plShellDebugSenkeSetzen) plShellDebugSenkeSetzen(nullptr);
}

// A folder's tree as it was: folders and files with their bytes and modes.
struct Abbild {
    struct Eintrag {
        fs::path pfad;  // relative to the folder
        bool ordner = false;
        fs::perms rechte = fs::perms::none;
        std::string bytes;
    };
    bool da = false;
    std::vector<Eintrag> eintraege;
};

Abbild abbilden(const fs::path& wurzel)
{
    Abbild a;
    std::error_code ec;
    if (!fs::is_directory(wurzel, ec)) return a;
    a.da = true;
    for (fs::recursive_directory_iterator it(wurzel, ec), ende; !ec && it != ende; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        Abbild::Eintrag e;
        e.pfad = fs::relative(it->path(), wurzel, ec);
        e.rechte = st.permissions();
        if (fs::is_directory(st)) {
            e.ordner = true;
            // Descending needs the right to read and search it.
            fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::add, ec);
            ec.clear();
        } else if (fs::is_regular_file(st)) {
            std::ifstream f(it->path(), std::ios::binary);
            e.bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        } else {
            continue;  // sockets and links are no settings
        }
        a.eintraege.push_back(std::move(e));
    }
    return a;
}

// Puts the files back as they were. Folders stay: the program keeps the
// paths of folders it made (the application-data folder is made once), so
// a folder made by a case is only emptied.
void herstellen(const fs::path& wurzel, const Abbild& a)
{
    std::error_code ec, egal;
    std::map<fs::path, const Abbild::Eintrag*> soll;
    for (const Abbild::Eintrag& e : a.eintraege) soll[e.pfad] = &e;
    std::vector<fs::path> jetzt;
    if (fs::is_directory(wurzel, ec)) {
        // A case that took the write right of a folder away must not keep its files.
        fs::permissions(wurzel, fs::perms::owner_all, fs::perm_options::add, egal);
        for (fs::recursive_directory_iterator it(wurzel, ec), ende; !ec && it != ende; it.increment(ec)) {
            if (it->is_directory(egal)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, egal);
            jetzt.push_back(it->path());
        }
    }
    for (const fs::path& p : jetzt) {
        const auto s = soll.find(fs::relative(p, wurzel, egal));
        const bool ordner = fs::is_directory(fs::symlink_status(p, egal));
        if (s == soll.end() ? !ordner : s->second->ordner != ordner) fs::remove_all(p, egal);
    }
    if (!a.da) return;
    fs::create_directories(wurzel, egal);
    for (const Abbild::Eintrag& e : a.eintraege) {  // a folder comes before what it holds
        const fs::path ziel = wurzel / e.pfad;
        if (e.ordner) {
            fs::create_directory(ziel, egal);
        } else {
            std::ofstream(ziel, std::ios::binary | std::ios::trunc) << e.bytes;
            fs::permissions(ziel, e.rechte, egal);
        }
    }
    // Folders' rights last, so a read-only folder is filled first.
    for (auto it = a.eintraege.rbegin(); it != a.eintraege.rend(); ++it) {
        if (it->ordner) fs::permissions(wurzel / it->pfad, it->rechte, egal);
    }
}

// Puts the configuration folder back after each test case and test suite,
// and the working folder after each case (opening or saving a drawing
// makes its folder the working folder, and a case removes its folders).
class KonfigZurueck : public testing::EmptyTestEventListener {
public:
    explicit KonfigZurueck(fs::path ordner) : ordner_(std::move(ordner)) {}

private:
    // A case that points the runtime or the configuration folder elsewhere
    // (and removes that folder at its end) leaves the next case the ones
    // the tests began with (a test file may have chosen its own at its
    // start).
    struct Variable {
        const char* name;
        bool da = false;
        std::string wert;
    };
    Variable umgebung_[2] = {{"XDG_RUNTIME_DIR", false, {}}, {"XDG_CONFIG_HOME", false, {}}};
    void OnTestProgramStart(const testing::UnitTest&) override
    {
        for (Variable& v : umgebung_) {
            const char* w = getenv(v.name);
            v.da = w != nullptr;
            v.wert = w ? w : "";
        }
    }
    void umgebungZurueck()
    {
        for (const Variable& v : umgebung_) {
            const char* w = getenv(v.name);
            if (v.da && (!w || v.wert != w)) setenv(v.name, v.wert.c_str(), 1);
            if (!v.da && w) unsetenv(v.name);
        }
    }
    void OnTestSuiteStart(const testing::TestSuite&) override { suite_ = abbilden(ordner_); }
    void OnTestStart(const testing::TestInfo&) override
    {
        umgebungZurueck();
        speicherZurueck();
        seamsZurueck();
        fall_ = abbilden(ordner_);
        std::error_code ec;
        arbeit_ = fs::current_path(ec);
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        umgebungZurueck();
        herstellen(ordner_, fall_);
        std::error_code ec;
        if (!arbeit_.empty()) fs::current_path(arbeit_, ec);
    }
    void OnTestSuiteEnd(const testing::TestSuite&) override { herstellen(ordner_, suite_); }

    fs::path ordner_, arbeit_;
    Abbild suite_, fall_;
};

int laufWeg(const char* pfad, const struct stat*, int, struct FTW*)
{
    remove(pfad);
    return 0;
}

struct Laufzeitordner {
    std::string pfad;
    pid_t besitzer = 0;

    Laufzeitordner()
    {
        // A test program started by a test (the tests start themselves as
        // second processes) keeps the runtime folder it was given.
        if (getenv("VELMO_TEST_LAUFZEIT")) return;
        std::string muster = tempMuster("velmo-test-");
        if (!mkdtemp(muster.data())) {
            perror("velmo tests: runtime folder");
            return;
        }
        pfad = muster;
        besitzer = getpid();
        setenv("XDG_RUNTIME_DIR", pfad.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (pfad + "/konfig").c_str(), 1);
        setenv("VELMO_TEST_LAUFZEIT", pfad.c_str(), 1);
        // gtest takes the listener over and deletes it at its end.
        testing::UnitTest::GetInstance()->listeners().Append(new KonfigZurueck(pfad + "/konfig"));
    }
    ~Laufzeitordner()
    {
        // A forked child that exits must not take its parent's folder along.
        if (!pfad.empty() && getpid() == besitzer) nftw(pfad.c_str(), laufWeg, 16, FTW_DEPTH | FTW_PHYS);
    }
};

const Laufzeitordner laufzeitordner;

}  // namespace
