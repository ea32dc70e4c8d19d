// Recent project folders: order of recency, equal paths, the limit of ten,
// the menu items 1680.. with their texts, the report of a folder switch,
// the ini round trip with placeholders, gaps and stale keys, and a failing
// ini write.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "config/inidatei.h"
#include "platform/basis/pruefnaht.h"
#include "platform/fenster/menue.h"
#include "project/dirhist.h"
#include "output/druck.h"
#include "project/chkdlg.h"
#include "project/export.h"
#include "project/hbview.h"
#include "project/hilfe.h"
#include "project/impdlg.h"
#include "project/inhalt.h"
#include "project/projneu.h"
#include "project/proverw.h"
#include "project/pruefnaht.h"
#include "project/pvwliste.h"
#include "project/rschreib.h"
#include "project/startbild.h"
#include "project/titeldlg.h"
#include "project/wrz.h"
#include "project/zeitxt.h"
#include "project/zv5.h"
#include "winlib/anwdaten.h"

namespace {

namespace fs = std::filesystem;

// Fixture for the folder history. Each test gets a fresh ini file in a temporary folder and a main
// menu whose project column holds one item (1500) and a separator. That menu is installed as the
// application's menu, so the history's items land behind those two. TearDown puts the previous
// menu back and empties the history again.
class DirHistTest : public ::testing::Test {
protected:
    fs::path ordner;
    HMENU leiste = 0;
    HMENU projekt = 0;

    void SetUp() override
    {
        // The process id keeps parallel test processes apart. remove_all first drops whatever an
        // earlier run with the same id left behind.
        ordner = fs::temp_directory_path() / ("velmo-dirhist-" + std::to_string(getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        // The ini path is set before the reset, so every history read or write in the test goes to
        // this temporary file.
        IniPfadSetzen(ini().c_str());
        DirZuruecksetzen();
        leiste = CreateMenu();
        projekt = CreatePopupMenu();
        AppendMenu(projekt, MF_STRING, 1500, "&Projektliste");
        AppendMenu(projekt, MF_SEPARATOR, 0, nullptr);
        AppendMenu(leiste, MF_POPUP, static_cast<UINT_PTR>(projekt), "&Projekt");
        // The menu that was installed is kept in altMenue and restored in TearDown, so later tests
        // see it unchanged.
        altMenue = anwDaten()->menue;
        anwDaten()->menue = leiste;
    }

    void TearDown() override
    {
        // Clears any injected fault first, so a test that stops early cannot leave the following
        // ini writes failing.
        plFehlerAllesAus();
        anwDaten()->menue = altMenue;
        DestroyMenu(leiste);
        DirZuruecksetzen();
        IniPfadSetzen("");
        fs::remove_all(ordner);
    }

    std::string ini() const { return (ordner / "Velmo-11.ini").string(); }

    // Reads all DIRSUP slots and drops only trailing empty paths. Three remembered folders
    // therefore compare equal to a three-element vector, while an empty slot between entries would
    // still show.
    std::vector<std::string> tabelle() const
    {
        std::vector<std::string> t;
        for (int i = 0; i < DIRSUP; ++i) t.push_back(DirEintragAdr(i)->pfad);
        while (!t.empty() && t.back().empty()) t.pop_back();
        return t;
    }

    // The recent-folder items of the project column: id and text.
    std::vector<std::pair<int, std::string>> menue() const
    {
        std::vector<std::pair<int, std::string>> m;
        for (int i = 0; i < GetMenuItemCount(projekt); ++i) {
            int id = static_cast<int>(GetMenuItemID(projekt, i));
            // Only ids in [DIRIDBASIS, DIRIDBASIS + DIRSUP) count, so item 1500 and the separator
            // are skipped.
            if (id < DIRIDBASIS || id >= DIRIDBASIS + DIRSUP) continue;
            char text[300];
            GetMenuString(projekt, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            m.emplace_back(id, text);
        }
        return m;
    }

    // Read in binary so the file's line ends come back exactly as stored.
    std::string iniText() const
    {
        std::ifstream f(ini(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // Replaces the whole file; binary mode lets a test hand over \r\n line ends unchanged.
    void iniSchreiben(const std::string& text) const { std::ofstream(ini(), std::ios::binary) << text; }

private:
    HMENU altMenue = 0;
};

using Tab = std::vector<std::string>;

TEST_F(DirHistTest, ARememberedPathGoesToTheFrontAndAKnownOneMovesUp)
{
    // Each new path goes in front, giving the reverse of the call order.
    for (const char* p : {"/p/a", "/p/b", "/p/c"}) DirMerken(p);
    EXPECT_EQ(tabelle(), (Tab{"/p/c", "/p/b", "/p/a"}));
    DirMerken("/p/a");
    EXPECT_EQ(tabelle(), (Tab{"/p/a", "/p/c", "/p/b"}));
    // A path already at the front leaves the order as it is.
    DirMerken("/p/a");
    EXPECT_EQ(tabelle(), (Tab{"/p/a", "/p/c", "/p/b"}));
    // Ids belong to slots, not to paths: slot 0 keeps DIRIDBASIS whichever folder moves into it. A
    // slot index of DIRSUP or more gives nullptr.
    for (int i = 0; i < DIRSUP; ++i) EXPECT_EQ(DirEintragAdr(i)->id, DIRIDBASIS + i);
    EXPECT_EQ(DirEintragAdr(DIRSUP), nullptr);
}

TEST_F(DirHistTest, EqualPathsIgnoreSeparatorsButNotCase)
{
    struct Fall {
        const char* zweiter;
        Tab erwartet;
    };
    // A trailing separator, backslashes and a doubled separator all match "/Proj/A", and the first
    // spelling is kept. A different case or a longer name makes a second entry in front.
    const Fall faelle[] = {
        {"/Proj/A/", {"/Proj/A"}},
        {"\\Proj\\A", {"/Proj/A"}},
        {"/Proj/A//", {"/Proj/A"}},
        {"/proj/a", {"/proj/a", "/Proj/A"}},
        {"/Proj/AB", {"/Proj/AB", "/Proj/A"}},
    };
    for (const Fall& f : faelle) {
        DirZuruecksetzen();
        DirMerken("/Proj/A");
        DirMerken(f.zweiter);
        EXPECT_EQ(tabelle(), f.erwartet) << f.zweiter;
    }
}

TEST_F(DirHistTest, EmptyAndOverLongPathsAreNotRemembered)
{
    DirMerken("/p/a");
    // grenze is "/" followed by DIRPFADSUP - 1 letters, DIRPFADSUP characters in all.
    const std::string grenze = "/" + std::string(DIRPFADSUP - 1, 'x');
    // Traced in order: "" is ignored, "/" goes in front, then grenze. grenze + "y" is one
    // character too long and is dropped. grenze + "/" equals grenze and is already in front. The
    // nullptr below is ignored as well.
    for (const std::string& p : {std::string(), std::string("/"), grenze, grenze + "y", grenze + "/"}) DirMerken(p.c_str());
    DirMerken(nullptr);
    // "/" stays a root; 200 characters fit (a trailing separator goes first),
    // 201 would be cut into another folder's name.
    EXPECT_EQ(tabelle(), (Tab{grenze, "/", "/p/a"}));
}

TEST_F(DirHistTest, TheEleventhFolderPushesTheOldestOutOfTableAndMenu)
{
    // DIRSUP + 1 reports, /p/0 first, so /p/0 is the one pushed out.
    for (int i = 0; i <= DIRSUP; ++i) DirAktuellMelden(("/p/" + std::to_string(i)).c_str());
    auto m = menue();
    ASSERT_EQ(m.size(), static_cast<size_t>(DIRSUP));
    for (int i = 0; i < DIRSUP; ++i) {
        EXPECT_EQ(m[static_cast<size_t>(i)].first, DIRIDBASIS + i);
        // With DIRSUP at ten, slot i shows "&i /p/(10 - i)": slot 0 is "&0 /p/10" and slot 9 is
        // "&9 /p/1".
        EXPECT_EQ(m[static_cast<size_t>(i)].second, "&" + std::to_string(i) + " /p/" + std::to_string(DIRSUP - i));
    }
    // DIRPFADSUP + 1 holds the longest path that can be kept plus its terminator.
    char p[DIRPFADSUP + 1];
    EXPECT_EQ(DirNachId(DIRIDBASIS + 9, p, sizeof p), 1);
    EXPECT_STREQ(p, "/p/1");
    // The project column keeps its own items in front.
    EXPECT_EQ(GetMenuItemID(projekt, 0), 1500u);
}

TEST_F(DirHistTest, ReportingTheSameFolderAgainChangesNothing)
{
    DirAktuellMelden("/p/a/");
    DirAktuellMelden("/p/b");
    // Equal to the folder just reported once its trailing separator is ignored, so nothing
    // happens.
    DirAktuellMelden("/p/b/");
    EXPECT_EQ(tabelle(), (Tab{"/p/b", "/p/a"}));
    // Moved behind the caller's back: a repeated report does not bring it
    // forward again, and the menu keeps its items.
    DirMerken("/p/a");
    // /p/b is still the last folder reported, so this report is skipped although /p/a now leads
    // the table. The menu still shows the order of its last rebuild.
    DirAktuellMelden("/p/b");
    EXPECT_EQ(tabelle(), (Tab{"/p/a", "/p/b"}));
    EXPECT_EQ(menue(), (std::vector<std::pair<int, std::string>>{{1680, "&0 /p/b"}, {1681, "&1 /p/a"}}));
    // A report that differs from the last one rebuilds the menu from the table.
    DirAktuellMelden("/p/a");
    EXPECT_EQ(menue(), (std::vector<std::pair<int, std::string>>{{1680, "&0 /p/a"}, {1681, "&1 /p/b"}}));
}

TEST_F(DirHistTest, RebuildingTheMenuNeverDoublesItsItems)
{
    DirMerken("/p/a");
    DirMenueAufbauen();
    // A menu item of the id made elsewhere (a menu loaded with one) goes too.
    AppendMenu(projekt, MF_STRING, 1681, "alt");
    DirMenueAufbauen();
    EXPECT_EQ(menue(), (std::vector<std::pair<int, std::string>>{{1680, "&0 /p/a"}}));
    // The entry's menue field is 1 while its item is in the menu and 0 once DirMenueLoeschen has
    // removed it.
    EXPECT_EQ(DirEintragAdr(0)->menue, 1);
    DirMenueLoeschen();
    EXPECT_TRUE(menue().empty());
    EXPECT_EQ(DirEintragAdr(0)->menue, 0);
}

TEST_F(DirHistTest, IdLookupGivesThePathOrAnEmptyOne)
{
    DirMerken("/p/a");
    DirMerken("/p/b");
    struct Fall {
        int id;
        int ergebnis;
        const char* pfad;
    };
    // 1682 is an empty slot, 1679 lies below the base, and 1690 lies past the last id, 1689. Each
    // gives 0 and an empty path.
    for (const Fall& f : {Fall{1680, 1, "/p/b"}, Fall{1681, 1, "/p/a"}, Fall{1682, 0, ""}, Fall{1679, 0, ""},
                          Fall{1690, 0, ""}}) {
        // Starting from "alt" shows that a miss clears the buffer rather than leaving it
        // untouched.
        char p[DIRPFADSUP + 1] = "alt";
        EXPECT_EQ(DirNachId(f.id, p, sizeof p), f.ergebnis) << f.id;
        EXPECT_STREQ(p, f.pfad) << f.id;
    }
    char kurz[4];
    // A four-byte buffer takes three characters and the terminator; the lookup still returns 1.
    EXPECT_EQ(DirNachId(1680, kurz, sizeof kurz), 1);
    EXPECT_STREQ(kurz, "/p/");
    // The frame's names.
    char p[DIRPFADSUP + 1];
    // PvwLetzterOrdner takes no size, so the buffer must hold DIRPFADSUP + 1 bytes.
    EXPECT_EQ(PvwLetzterOrdner(1681, p), 1);
    EXPECT_STREQ(p, "/p/a");
    EXPECT_EQ(PvwLetzterOrdner(1685, p), 0);
    EXPECT_STREQ(p, "");
}

TEST_F(DirHistTest, TheIniFileKeepsTheOrderAcrossARun)
{
    // Calling in the order c, b, a puts /p/a in front, so it is written as Dir0.
    for (const char* p : {"/p/c", "/p/b", "/p/a"}) PvwOrdnerMerken(p);
    EXPECT_EQ(DirHistorySchreiben(), 0);
    const std::string text = iniText();
    EXPECT_NE(text.find("[DirHistory]"), std::string::npos);
    EXPECT_LT(text.find("Dir0=/p/a"), text.find("Dir1=/p/b"));
    EXPECT_NE(text.find("Dir2=/p/c"), std::string::npos);
    // Only three entries exist, so no Dir3 key is written.
    EXPECT_EQ(text.find("Dir3"), std::string::npos);
    // The menu items go while the table still knows them, and only then is the table emptied. The
    // reload therefore starts from nothing, and its three items are the only ones in the menu.
    DirMenueLoeschen();
    DirZuruecksetzen();
    PvwOrdnerLaden();
    EXPECT_EQ(tabelle(), (Tab{"/p/a", "/p/b", "/p/c"}));
    EXPECT_EQ(menue().size(), 3u);
}

// The project opened is in the ini file at once: a run that ends in a
// crash (no orderly end writes the list) still finds it next time.
TEST_F(DirHistTest, AnOpenedProjectIsInTheIniFileWithoutAnOrderlyEnd)
{
    // No DirHistorySchreiben is called here: each PvwOrdnerMerken call already writes the ini
    // file.
    PvwOrdnerMerken("/p/alt");
    PvwOrdnerMerken("/p/neu");
    const std::string text = iniText();
    EXPECT_LT(text.find("Dir0=/p/neu"), text.find("Dir1=/p/alt")) << text;
    DirMenueLoeschen();
    DirZuruecksetzen();
    PvwOrdnerLaden();
    EXPECT_EQ(tabelle(), (Tab{"/p/neu", "/p/alt"}));
}

TEST_F(DirHistTest, ReadingExpandsPlaceholdersAndSkipsGapsDoublesAndOverLongValues)
{
    setenv("VELMO_DIRHIST_TEST", "/env/ort", 1);
    // Dir0 expands the variable. Dir1 is a gap. Dir3 equals Dir2 apart from its trailing
    // separator. Dir4 is too long and Dir5 only blanks. The Dir1 under [Andere] is in another
    // section. The three kept entries fill slots 0 to 2 without gaps.
    iniSchreiben("[DirHistory]\r\nDir0=$(VELMO_DIRHIST_TEST)/a\r\nDir2=/p/c\r\nDir3=/p/c/\r\nDir4=/" +
                 std::string(DIRPFADSUP + 5, 'x') + "\r\nDir5=  \r\nDir9=/p/j\r\n[Andere]\r\nDir1=/q\r\n");
    DirHistoryLesen();
    EXPECT_EQ(tabelle(), (Tab{"/env/ort/a", "/p/c", "/p/j"}));
    EXPECT_EQ(menue().size(), 3u);
    // Removed again so later tests do not see the variable.
    unsetenv("VELMO_DIRHIST_TEST");
}

TEST_F(DirHistTest, WritingDropsKeysOfEmptyPlacesAndWritesWithoutAMenu)
{
    // The table is empty here (SetUp reset it and nothing was read), so after the report it holds
    // only /neu.
    iniSchreiben("[DirHistory]\nDir0=/alt/0\nDir1=/alt/1\nDir2=/alt/2\nWrzDir0=/wurzel\n");
    // No main menu (a run without one): the entries are still saved.
    anwDaten()->menue = 0;
    DirAktuellMelden("/neu");
    // With no main menu, the entry is kept but no item is added for it.
    EXPECT_EQ(DirEintragAdr(0)->menue, 0);
    EXPECT_EQ(DirHistorySchreiben(), 0);
    anwDaten()->menue = leiste;
    DirZuruecksetzen();
    DirHistoryLesen();
    EXPECT_EQ(tabelle(), (Tab{"/neu"}));
    // Writing removed Dir1 and Dir2, the keys of empty places, but kept WrzDir0, another key of
    // the same section.
    EXPECT_NE(iniText().find("WrzDir0=/wurzel"), std::string::npos);
}

TEST_F(DirHistTest, AFailingIniWriteIsReported)
{
    DirMerken("/p/a");
    PlFehlerScope scope;
    // While this Umbenennen fault is armed, the write reports -1; once plFehlerAllesAus clears it,
    // the same call gives 0.
    plFehlerSetzen(PlFehlerArt::Umbenennen, 1, true);
    EXPECT_EQ(DirHistorySchreiben(), -1);
    plFehlerAllesAus();
    EXPECT_EQ(DirHistorySchreiben(), 0);
}

}  // namespace
