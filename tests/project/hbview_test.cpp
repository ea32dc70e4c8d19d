// The manual viewer over a manual made here by the PDF library: bookmarks,
// the topic index, page stepping, the visible share and rendering.
#include "project/hbview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "controls/ctlkern.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/schreiber/pdfbib.h"
#include "platform/dateien/profil.h"
#include "platform/dateien/ressource.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/winconst.h"
#include "project/hilfe.h"
#include "project/pruefnaht.h"
#include "tests/project/projpruef.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "winlib/pruefnaht.h"
#include "winlib/winbib.h"
#include "tests/bildpruef.h"

using namespace projtest;

namespace {

using V = std::vector<std::string>;

// Reads the whole file as bytes, so two screenshots can be compared exactly; a missing file gives
// an empty string.
std::string lesen(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Each test gets its own folder with defaults, a dialog host of 1100 by 700 and a started help
// module whose manual path points at that folder.
class HbViewTest : public projpruef::VorgabenTest {
protected:
    void SetUp() override
    {
        VorgabenTest::SetUp();
        // The host helper can fail an assertion, which only leaves the helper, so the
        // fatal-failure check stops set-up before the help module starts without a host.
        projpruef::dialogWirt(ordner.string(), 1100, 700);
        if (HasFatalFailure()) return;
        HilfeStart();
        // Points the manual path at the test folder, where handbuch() writes the PDF and its
        // index, so HandbuchPfad finds them there.
        vorgaben("ZvHlpPfad " + ordner.string() + "\n");
    }
    void TearDown() override
    {
        // Teardown runs in reverse order: open dialogs are closed before the help module and the
        // host that own them are ended.
        wiDlgAlleSchliessen();
        HilfeEnde();
        projpruef::dialogWirtEnde();
        VorgabenTest::TearDown();
    }
    // 45 pages, each with its number drawn; a nested outline whose last
    // entry is "Anhang" on page 45.
    void handbuch()
    {
        // Each ASSERT here ends only this helper, not the calling test.
        int b = DPLCreateLibrary();
        ASSERT_GT(b, 0);
        ASSERT_GT(DPLNewDocument(b), 0);
        // A new document already has its first page, so the loop adds pages 2 to 45 for 45 in all.
        for (int i = 2; i <= 45; ++i) ASSERT_GT(DPLNewPage(b), 0);
        int schrift = DPLAddStandardFont(b, 1);
        for (int i = 1; i <= 45; ++i) {
            DPLSelectPage(b, i);
            DPLSelectFont(b, schrift);
            DPLSetTextSize(b, 40);
            DPLDrawText(b, 60, 700, (L"Seite " + std::to_wstring(i)).c_str());
            DPLDrawBox(b, 50, 780, 400, 200, 0);
        }
        // Every bookmark aims at the page height, the top of its page.
        double h = DPLPageHeight(b);
        // Parent 0 makes a top-level entry; the next entry nests under the returned handle, so the
        // outline read back holds three entries in order.
        int pv = DPLNewOutline(b, 0, L"Projektverwaltung", 2, h);
        ASSERT_GT(DPLNewOutline(b, pv, L"Zeichnungen anlegen", 41, h), 0);
        ASSERT_GT(DPLNewOutline(b, 0, L"Anhang", 45, h), 0);
        ASSERT_EQ(DPLSaveToFile(b, pdfbibBreit((ordner / "Velmo.pdf").string()).c_str()), 1);
        DPLReleaseLibrary(b);
        // Index lines are key, page count and bookmark title; ANHANG has a padded title in lower
        // case, OHNETITEL has none and FALSCH names a title the outline lacks.
        schreiben((ordner / "PDFIndex.txt").string(),
                  "PROVERW 3 Zeichnungen anlegen\nANHANG 1   anhang  \nOHNETITEL 2\nFALSCH 2 Gibt es nicht\n");
    }
    static HWND dlg() { return wiDlgSuchen("PDFHilfe"); }
    static std::string text(int id)
    {
        // Text longer than 99 characters is cut off by GetDlgItemText.
        char t[100] = "";
        GetDlgItemText(dlg(), id, t, sizeof t);
        return t;
    }
    static void befehl(int id)
    {
        SendMessage(dlg(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        // Pumping lets any messages posted while handling the command run before the test checks
        // the result.
        projpruef::dlgPumpen();
    }
    static V boxen()
    {
        V v;
        for (const auto& f : plNachrichtBoxFragen()) v.push_back(f.text);
        // Clearing the recorded questions means each call returns only the boxes shown since the
        // previous call.
        plNachrichtBoxFragenLeeren();
        return v;
    }
};

TEST(HbViewRechnung, VisibleShareAndResolution)
{
    // Covers a page that fits whole, one that fits in part, a zero first argument and a very large
    // first argument against a small second one.
    EXPECT_EQ(HilfeSichtAnteil(340, 550), 100);
    EXPECT_EQ(HilfeSichtAnteil(680, 340), 31);
    EXPECT_EQ(HilfeSichtAnteil(0, 300), 50);
    EXPECT_EQ(HilfeSichtAnteil(2000, 10), 10);
    EXPECT_EQ(HilfeAufloesung(340), 508);
}

// A page count from the index never takes the last page past int range.
TEST(HbViewIndex, PageCountsAreBounded)
{
    // The process id keeps parallel runs from sharing the file.
    const std::string pfad = (std::filesystem::temp_directory_path() / ("velmo_pdfindex_" + std::to_string(::getpid()) + ".txt")).string();
    { std::ofstream(pfad, std::ios::binary) << "RIESIG 99999999999999 Gross\nNULL -3 Klein\nGUT 4 Vier Seiten\n"; }
    const struct {
        const char* thema;
        int r, seiten;
        const char* titel;
    } faelle[] = {{"riesig", 1, HILFESEITENSUP, "Gross"}, {"NULL", 1, 1, "Klein"}, {"GUT", 1, 4, "Vier Seiten"},
                  {"FEHLT", 0, 1, ""}};
    for (const auto& f : faelle) {
        int seiten = 0;
        std::string titel;
        EXPECT_EQ(HilfeIndexSuchen(pfad.c_str(), f.thema, &seiten, &titel), f.r) << f.thema;
        EXPECT_EQ(seiten, f.seiten) << f.thema;
        EXPECT_EQ(titel, f.titel) << f.thema;
    }
    // With the file gone the lookup returns -1, apart from the 0 of a key that is not found.
    std::remove(pfad.c_str());
    int seiten = 0;
    std::string titel;
    EXPECT_EQ(HilfeIndexSuchen(pfad.c_str(), "GUT", &seiten, &titel), -1);
}

TEST_F(HbViewTest, EveryBookmarkIsReadOncePerRun)
{
    handbuch();
    char pfad[400];
    HandbuchPfad(pfad);
    HandbuchGliederungLaden(pfad);
    // The nested "Zeichnungen anlegen" sits between its parent and "Anhang", so the outline is
    // flattened in document order.
    ASSERT_EQ(HilfeGliederung().size(), 3u);
    EXPECT_EQ(HilfeGliederung()[1].titel, "Zeichnungen anlegen");
    EXPECT_EQ(HilfeGliederung()[1].seite, 41);
    EXPECT_EQ(HilfeGliederung()[2].titel, "Anhang");
    EXPECT_EQ(HilfeGliederung()[2].seite, 45);
    // The outline is kept after the first read: loading again without the file still gives three
    // entries.
    std::filesystem::remove(ordner / "Velmo.pdf");
    HandbuchGliederungLaden(pfad);
    EXPECT_EQ(HilfeGliederung().size(), 3u);
}

TEST_F(HbViewTest, ATopicShowsItsPagesAndSteppingStaysWithinThem)
{
    handbuch();
    char pfad[400];
    HandbuchPfad(pfad);
    HandbuchGliederungLaden(pfad);
    // The topic is looked up in lower case; its index line gives 3 pages starting at the bookmark
    // on page 41, so the viewer shows pages 41 to 43.
    HilfeThemaZeigen("proverw");
    EXPECT_TRUE(boxen().empty());
    ASSERT_NE(dlg(), 0u);
    projpruef::dlgPumpen();
    EXPECT_EQ(HilfeAktuelleSeite(), 41);
    EXPECT_EQ(text(3010), "(Handbuch S. 41)");
    EXPECT_EQ(text(3011), "Seite 1 von 3");
    // On the first of the topic's pages the previous button (2520) is disabled and the next button
    // (2521) is enabled.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg(), 2520)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg(), 2521)));
    EXPECT_TRUE(tsFensterBild(dlg(), (std::string(::testing::TempDir()) + "pdfhilfe.png")));
    // The four buttons are pictures with their tooltips.
    const char* const tipps[][2] = {{"2520", "Vorherige Seite anzeigen"}, {"2521", "N\xE4" "chste Seite anzeigen"},
                                    {"2510", "Handbuch"}, {"2511", "Bauteil-Dokumentation"}};
    for (const auto& t : tipps) {
        // A button without a tooltip gives null, which is compared as an empty string so the
        // failure names the button.
        const char* tipp = wiTooltipText(GetDlgItem(dlg(), std::atoi(t[0])));
        EXPECT_STREQ(tipp ? tipp : "", t[1]) << t[0];
    }

    // A larger window gives a wider page area, so less of the page fits.
    RECT vor{}, nach{};
    GetClientRect(GetDlgItem(dlg(), 3910), &vor);
    // Shrinking the dialog from 1100 to 900 wide must still leave the page area (3910) wider than
    // before; SWP_NOMOVE keeps its position.
    SetWindowPos(dlg(), 0, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
    projpruef::dlgPumpen();
    GetClientRect(GetDlgItem(dlg(), 3910), &nach);
    EXPECT_GT(nach.right, vor.right);
    RECT s{}, d{};
    GetWindowRect(GetDlgItem(dlg(), 3920), &s);
    GetWindowRect(dlg(), &d);
    // With the dialog 900 wide, a bar left of 800 would have stayed where it was rather than
    // following the right edge.
    EXPECT_GT(s.left, d.left + 800) << "the scroll bar keeps to the right edge";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg(), 3920)));
    EXPECT_TRUE(tsFensterBild(dlg(), (std::string(::testing::TempDir()) + "pdfhilfe_breit.png")));
    // The moved bar is painted, not covered by the dialog's background:
    // its arrows and hatched track differ from the button face.
    {
        HWND sb = GetDlgItem(dlg(), 3920);
        RECT c{};
        GetClientRect(sb, &c);
        int anders = 0;
        // Counts the scroll bar's pixels that differ from the button-face colour; more than a
        // quarter of its area must differ.
        for (int y = 0; y < c.bottom; ++y)
            for (int x = 0; x < c.right; ++x) anders += plFensterPixel(sb, x, y) != GetSysColor(COLOR_BTNFACE);
        EXPECT_GT(anders, c.bottom * c.right / 4);
    }

    // Scrolls down a page first so that the next check can show that stepping resets the position.
    SendMessage(dlg(), WM_VSCROLL, SB_PAGEDOWN, static_cast<LPARAM>(GetDlgItem(dlg(), 3920)));
    projpruef::dlgPumpen();
    EXPECT_GT(HilfeScrollPosition(), 0);
    befehl(2521);
    EXPECT_EQ(HilfeScrollPosition(), 0) << "a new page starts at its top";
    befehl(2521);
    EXPECT_EQ(text(3011), "Seite 3 von 3");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg(), 2521)));
    // A further next on the last of the three pages does nothing, so the page stays 43; previous
    // then goes back to 42.
    befehl(2521);
    EXPECT_EQ(HilfeAktuelleSeite(), 43);
    befehl(2520);
    EXPECT_EQ(HilfeAktuelleSeite(), 42);
}

TEST_F(HbViewTest, UnknownTopicsAndTitlesWarnAndTheLastBookmarkIsFound)
{
    handbuch();
    char pfad[400];
    HandbuchPfad(pfad);
    HandbuchGliederungLaden(pfad);
    // ANHANG's padded lower-case title still finds the "Anhang" bookmark, the last entry of the
    // outline.
    HilfeThemaZeigen("Anhang");
    EXPECT_TRUE(boxen().empty());
    EXPECT_EQ(HilfeErsteSeite(), 45);
    HilfeThemaZeigen("NIRGENDS");
    EXPECT_EQ(boxen(), (V{"Hilfethema NIRGENDS nicht gefunden"}));
    // A topic missing from the index shows page 1 alone.
    EXPECT_EQ(HilfeErsteSeite(), 1);
    EXPECT_EQ(HilfeSeitenAnzahl(), 1);
    // A key with no title in the index is reported like a missing topic.
    HilfeThemaZeigen("OHNETITEL");
    EXPECT_EQ(boxen(), (V{"Hilfethema OHNETITEL nicht gefunden"}));
    HilfeThemaZeigen("FALSCH");
    // A title that no bookmark matches gets its own message, but the index's page count of 2 is
    // still used from page 1, and the dialog stays open.
    EXPECT_EQ(boxen(), (V{"Hilfeseite Gibt es nicht zum Thema FALSCH nicht gefunden"}));
    EXPECT_EQ(HilfeErsteSeite(), 1);
    EXPECT_EQ(HilfeSeitenAnzahl(), 2);
    EXPECT_NE(dlg(), 0u);

    // Without the index file the message names the full path, and after closing all dialogs no new
    // viewer opens.
    std::filesystem::remove(ordner / "PDFIndex.txt");
    wiDlgAlleSchliessen();
    HilfeThemaZeigen("PROVERW");
    EXPECT_EQ(boxen(), (V{(ordner / "PDFIndex.txt").string() + " nicht vorhanden."}));
    EXPECT_EQ(dlg(), 0u);
}

// An index that cannot be read is said as such, not as a topic not found,
// and no page opens. The defaults are read first, in reads not counted
// here: the fault starts one read later each time until it hits the index.
TEST_F(HbViewTest, AnIndexReadShortOpensNothing)
{
    handbuch();
    const V soll{"Kann " + (ordner / "PDFIndex.txt").string() + " nicht lesen."};
    bool gesagt = false;
    // Each pass fails the k-th read; up to 39 passes are tried, stopping early once the message
    // matches.
    for (int k = 1; k < 40 && !gesagt; ++k) {
        wiDlgAlleSchliessen();
        plNachrichtBoxFragenLeeren();
        // A new scope for each pass, so each pass sets its own fault.
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Lesen, k, true);
        HilfeThemaZeigen("PROVERW");
        // If the fault was never triggered, k is beyond every read the call makes, and further
        // passes cannot reach the index either.
        if (plFehlerAusgeloest(PlFehlerArt::Lesen) == 0) break;
        gesagt = boxen() == soll;
        if (gesagt) {
            EXPECT_EQ(dlg(), 0u);
        }
    }
    EXPECT_TRUE(gesagt);
}

TEST_F(HbViewTest, APageRendersTheSameAfterAnotherDocumentWasSelected)
{
    handbuch();
    char pfad[400];
    HandbuchPfad(pfad);
    HandbuchGliederungLaden(pfad);
    HilfeThemaZeigen("PROVERW");
    projpruef::dlgPumpen();
    std::string vor = std::string(::testing::TempDir()) + "pdfhilfe_vor.png";
    std::string nach = std::string(::testing::TempDir()) + "pdfhilfe_nach.png";
    // The picture before taking a document from the shared library is the reference the later
    // picture must match byte for byte.
    ASSERT_TRUE(tsFensterBild(dlg(), vor));
    // An export on the same library makes and selects a document of its own.
    ASSERT_GT(DPLNewDocument(HilfeBibliothek()), 0);
    // Forces the page area to repaint with the other document selected.
    InvalidateRect(GetDlgItem(dlg(), 3910), nullptr, FALSE);
    projpruef::dlgPumpen();
    ASSERT_TRUE(tsFensterBild(dlg(), nach));
    EXPECT_EQ(lesen(vor), lesen(nach));
}

}  // namespace

namespace {

TEST_F(HbViewTest, F1OpensTheShippedManualAtTheTopicsPage)
{
    // The manual is made with the program and lies beside it in a build tree.
    vorgaben("ZvHlpPfad\n");
    VerSetzen(0, (std::string(VELMO_SOURCE_DIR) + "/data").c_str());
    HilfeSchluesselSetzen("Zavik-ANZ");
    // Opens help for the current key, which is the page shown under heading 5000.
    HilfeKontext();
    EXPECT_TRUE(boxen().empty());
    ASSERT_NE(dlg(), 0u);
    projpruef::dlgPumpen();
    EXPECT_EQ(text(5000), "Zeichnungsanzeige");
    EXPECT_EQ(text(3011), "Seite 1 von 1");
    EXPECT_TRUE(tsFensterBild(dlg(), (std::string(::testing::TempDir()) + "pdfhilfe_handbuch.png")));
    wiDlgAlleSchliessen();
    HilfeThemaZeigen("proverw");
    EXPECT_TRUE(boxen().empty());
    int seite = -1;
    // The expected page is taken from whichever bookmark has this title, so the test follows the
    // shipped manual's layout.
    for (const HilfeLesezeichen& l : HilfeGliederung())
        if (l.titel == "Projektverwaltung (Seite Projekt)") seite = l.seite;
    EXPECT_EQ(HilfeAktuelleSeite(), seite);
    // Key and data folder are reset here because this fixture's teardown leaves them alone.
    HilfeSchluesselSetzen("");
    VerSetzen(0, "");
}

}  // namespace
