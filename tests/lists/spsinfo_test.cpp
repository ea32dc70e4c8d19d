// The PLC information file and its text files, the language names and the
// master-data dispatcher, on a project folder and application-data folder
// of the test's own.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editdlg/bautwork.h"
#include "lists/pruefnaht.h"
#include "lists/spsinfo.h"
#include "lists/stammdat.h"
#include "platform/fenster/backend.h"
#include "platform/basis/pruefnaht.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/basis/winconst.h"
#include "tests/equipment/bmtest.h"
#include "tests/project/projpruef.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"

namespace fs = std::filesystem;

namespace {

const std::string FS = "\x1c";

std::string satz(const std::string& schluessel, std::initializer_list<std::string> texte)
{
    std::string z = schluessel;
    size_t n = 0;
    for (const std::string& t : texte) z += FS + t, ++n;
    for (; n < SPSTEXTANZ; ++n) z += FS;
    return z;
}

struct Sps : bmtest::BmTest {
    void SetUp() override
    {
        BmTest::SetUp();
        SpsInfoVergessen();
    }
    void TearDown() override
    {
        SpsInfoVergessen();
        BmTest::TearDown();
    }
    std::string datei() { return pfad("SPSINFO.ZVK"); }
    // The list dialog on the project's file and the single record of its
    // first row.
    void einzelOeffnen(HWND* liste, HWND* einz)
    {
        projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
        SpsInfoOeffnen();
        projpruef::dlgPumpen();
        *liste = wiDlgSuchen("SPSInfoListe");
        ASSERT_NE(*liste, 0u);
        SendMessage(*liste, WM_COMMAND, 2510, 0);
        projpruef::dlgPumpen();
        *einz = wiDlgSuchen("SPSInfoEinz");
        ASSERT_NE(*einz, 0u);
    }
    // The list dialog on the project's file with its first cell clicked
    // into editing (the cell's field in `feld`).
    void ersteZelleOeffnen(HWND* liste, HWND* feld)
    {
        projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
        SpsInfoOeffnen();
        projpruef::dlgPumpen();
        *liste = wiDlgSuchen("SPSInfoListe");
        ASSERT_NE(*liste, 0u);
        *feld = GetDlgItem(*liste, 4702);
        const POINT p = plHeadlessPunkt(GetDlgItem(*liste, 4700), 12, 6);
        plHeadlessKlick(p.x, p.y);
        plHeadlessKlick(p.x, p.y);
        projpruef::dlgPumpen();
        ASSERT_EQ(GetFocus(), *feld) << "the first cell is edited";
    }
    std::vector<std::string> boxen()
    {
        std::vector<std::string> t;
        for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen()) t.push_back(f.text);
        return t;
    }
};

TEST_F(Sps, FileRoundTripIsByteExactAndTheReadingRules)
{
    const std::string kopf = "zvkI\n)S SPSInfo\n";
    const std::string a = satz("E1.0", {"Start", "Motor"}), b = satz("A2", {});
    eqtest::schreiben(datei(), "zvkI\ndavor\n" + kopf.substr(5) + a + "\n)S Andere\n)Kommentar\n" + b + "\n)E\nnachher\n");
    ASSERT_EQ(SpsInfoLesen(datei().c_str()), 0);
    ASSERT_EQ(SpsInfoAnzahl(), 2) << "a second \")S\" does not close; ')' lines are skipped";
    spsinfo s;
    ASSERT_EQ(SpsInfoSatz(0, &s), 1);
    EXPECT_STREQ(s.schluessel, "E1.0");
    EXPECT_STREQ(s.text[1], "Motor");
    EXPECT_EQ(SpsInfoSatz(2, &s), 0);
    EXPECT_STREQ(s.schluessel, "");
    ASSERT_EQ(SpsInfoSchreiben(), 0);
    EXPECT_EQ(eqtest::lesen(datei()), kopf + a + "\n" + b + "\n)E\n") << "ten separators also for empty texts";

    // The same path (any case) comes from memory; a new one is read.
    eqtest::schreiben(datei(), kopf + satz("X", {}) + "\n)E\n");
    std::string gross = datei();
    gross.replace(gross.size() - 11, 11, "spsinfo.zvk");
    ASSERT_EQ(SpsInfoLesen(gross.c_str()), 0);
    EXPECT_EQ(SpsInfoAnzahl(), 2);
    SpsInfoVergessen();
    ASSERT_EQ(SpsInfoLesen(datei().c_str()), 0);
    EXPECT_EQ(SpsInfoAnzahl(), 1);
}

TEST_F(Sps, ForeignOrMissingFilesAndOddLinesGiveEmptyRecords)
{
    const struct {
        std::string inhalt;
        int anzahl;
        const char* schluessel;
        const char* text10;
    } faelle[] = {
        {"zvkX\n)S SPSInfo\n" + satz("E1", {}) + "\n)E\n", 0, "", ""},
        {"zvkI\n)S SPSInfo\nohne Trenner\n)E\n", 1, "", ""},
        {"zvkI\n)S SPSInfo\nE1" + FS + "a\n)E\n", 1, "E1", ""},
        {"zvkI\n)S SPSInfo\n" + satz("E1", {"1", "2", "3", "4", "5", "6", "7", "8", "9", std::string(90, 'z')}) +
             "\n)E\n",
         1, "E1", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"},
    };
    for (const auto& f : faelle) {
        SpsInfoVergessen();
        eqtest::schreiben(datei(), f.inhalt);
        ASSERT_EQ(SpsInfoLesen(datei().c_str()), 0);
        ASSERT_EQ(SpsInfoAnzahl(), f.anzahl) << f.inhalt;
        if (!f.anzahl) continue;
        spsinfo s;
        SpsInfoSatz(0, &s);
        EXPECT_STREQ(s.schluessel, f.schluessel);
        EXPECT_STREQ(s.text[9], f.text10);
    }
    SpsInfoVergessen();
    fs::remove(datei());
    EXPECT_EQ(SpsInfoLesen(datei().c_str()), -1);
    EXPECT_EQ(SpsInfoAnzahl(), 0);
    spsinfo neu;
    SpsSatzNeu(&neu);
    EXPECT_STREQ(neu.schluessel, "?");
    EXPECT_STREQ(neu.text[0], "?");
}

TEST_F(Sps, TextFilesByTheTwoTemplates)
{
    const struct {
        const char* fmt0;
        const char* fmt1;
        const char* datei0;
        const char* datei1;
    } faelle[] = {
        {"A: B | C", "8 A B|C", "E1.0: Start\r\nMotor\r\n", "E1.0 Start\r\n        Motor\r\n"},
        {"Motor: A", "A B|C", "Motor: E1.0\r\n", "E1.0 Start\r\n    Motor\r\n"},
        {"A|D|B", "0 A|B", "E1.0\r\nStart\r\n", "E1.0\r\nStart\r\n"},
    };
    for (const auto& f : faelle) {
        vorgaben(std::string("BMuse 1\nSPSTxtFmt0 ") + f.fmt0 + "\nSPSTxtFmt1 " + f.fmt1 +
                 "\nSPSTxtDat0 1 sps0.txt\nSPSTxtDat1 2 sps1.txt\n");
        eqtest::schreiben(datei(), "zvkI\n)S SPSInfo\n" + satz("E1.0", {"Start", "Motor"}) + "\n)E\n");
        SpsInfoVergessen();
        ASSERT_EQ(SpsInfoLesen(datei().c_str()), 0);
        ASSERT_EQ(SpsTexteErzeugen(), 0);
        EXPECT_EQ(eqtest::lesen(pfad("sps0.txt")), f.datei0) << f.fmt0;
        EXPECT_EQ(eqtest::lesen(pfad("sps1.txt")), f.datei1) << f.fmt1;
    }
    // A kind other than 1 or 2 leaves the file empty; kind 0 writes none.
    vorgaben("BMuse 1\nSPSTxtFmt0 A\nSPSTxtDat0 3 leer.txt\nSPSTxtDat1 0 kein.txt\n");
    ASSERT_EQ(SpsTexteErzeugen(), 0);
    EXPECT_TRUE(fs::exists(pfad("leer.txt")));
    EXPECT_EQ(eqtest::lesen(pfad("leer.txt")), "");
    EXPECT_FALSE(fs::exists(pfad("kein.txt")));
    // Replacements that would pass 80 characters are not made.
    const std::string lang(79, 'x');
    EXPECT_EQ(SpsVorlageVorbereiten((lang + "|").c_str()).substr(0, 79), lang);
}

// Nothing lost: each writer with a failure injected at call k = 1, 2, ...
// until it completes keeps the old bytes or writes the complete new ones,
// leaves no temporary file and says so when it failed.
TEST_F(Sps, FailedWritesKeepTheOldBytes)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 800, 600);
    vorgaben("BMuse 1\nSPSTxtFmt0 A B\nSPSTxtDat0 1 sps0.txt\nSPSTxtDat1 0\n");
    const std::string alt = "zvkI\n)S SPSInfo\n" + satz("E1", {"alt"}) + "\n)E\n";
    for (PlFehlerArt art : {PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen}) {
        for (int k = 1; k < 10; ++k) {
            eqtest::schreiben(datei(), alt);
            eqtest::schreiben(pfad("sps0.txt"), "alt\r\n");
            SpsInfoVergessen();
            ASSERT_EQ(SpsInfoLesen(datei().c_str()), 0);
            SpsInfoSpeicher()[0].text[0][0] = 'N';
            plNachrichtBoxFragenLeeren();
            int r1, r2, ausgeloest;
            {
                PlFehlerScope s;
                plFehlerSetzen(art, k);
                r1 = SpsInfoSchreiben();
                r2 = SpsTexteErzeugen();
                ausgeloest = plFehlerAusgeloest(art);
            }
            const std::string neu = "zvkI\n)S SPSInfo\n" + satz("E1", {"Nlt"}) + "\n)E\n";
            EXPECT_EQ(eqtest::lesen(datei()), r1 == 0 ? neu : alt) << k;
            EXPECT_EQ(eqtest::lesen(pfad("sps0.txt")), r2 == 0 ? "E1 Nlt\r\n" : "alt\r\n") << k;
            EXPECT_EQ(r2 == 0, boxen().empty()) << k;
            EXPECT_EQ(bmtest::dateien(wurzel_ / "projekt"), (std::vector<std::string>{"SPSINFO.ZVK", "sps0.txt"}));
            if (ausgeloest == 0) break;
        }
    }
    projpruef::dialogWirtEnde();
}

TEST_F(Sps, LanguageNamesKeepEveryLineAndAreSavedToTheApplicationData)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 800, 600);
    fs::create_directories(wurzel_ / "cfg" / "Velmo");
    eqtest::schreiben((wurzel_ / "cfg" / "Velmo" / "Sprache.txt").string(), "0 Deutsch\r\n5 English\r\n12Zw\r\n");
    SprachenOeffnen();
    projpruef::dlgPumpen();
    HWND d = wiDlgSuchen("Sprachen");
    ASSERT_NE(d, 0u);
    ASSERT_TRUE(wiDlgBetreten(d));
    EXPECT_STREQ(wiTextRing(3000), "Deutsch");
    EXPECT_STREQ(wiTextRing(3050), "English");
    EXPECT_STREQ(wiTextRing(3090), "Zw") << "numbers beyond 9 count as 9";
    wiTextSetzen(3010, "Fran\xE7" "ais");
    wiDlgVerlassen();
    if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(d, (std::string(z) + "/Sprachen.png").c_str());
    SendMessage(d, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("Sprachen"), 0u);
    EXPECT_EQ(eqtest::lesen((wurzel_ / "cfg" / "Velmo" / "Sprache.txt").string()),
              "0 Deutsch\r\n1 Fran\xE7" "ais\r\n2 \r\n3 \r\n4 \r\n5 English\r\n6 \r\n7 \r\n8 \r\n9 Zw\r\n");
    std::array<std::string, SPRANZ> n;
    ASSERT_EQ(SprNamenLesen(n), 0);
    EXPECT_EQ(n[5], "English");
    projpruef::dialogWirtEnde();
}

// The dispatcher: each id reaches its window, file or message.
TEST_F(Sps, DispatcherOpensEachTarget)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    vorgaben("BMuse 1\nSPSTxtDat0 1 sps0.txt\nSPSTxtDat1 0\n");
    VerSetzen(7, "");
    const struct {
        int id;
        const char* erwartet;  // a dialog name, a box text or a recorded call
    } faelle[] = {
        {1549, ""},
        {1580, "Dialog SPSInfoListe"},
        {1581, nullptr},  // the external editor on the project's file
        {1582, "Meldung Diese Infodatei ist nicht definiert."},
        {1562, "Meldung Kein Ordner f\xFCr zentrale Textdateien angegeben."},
        {1554, "Dialog Sprachen"},
        {1583, ""},
    };
    // The missing PLC text file: the external editor first asks to create it.
    const std::string tde = "Meldung Datei anlegen?";
    for (const auto& f : faelle) {
        plNachrichtBoxFragenLeeren();
        StammDaten(f.id);
        projpruef::dlgPumpen();
        std::string ist;
        for (const char* n : {"SPSInfoListe", "Sprachen"}) {
            HWND d = wiDlgSuchen(n);
            if (!d) continue;
            ist = std::string("Dialog ") + n;
            if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(d, (std::string(z) + "/" + n + ".png").c_str());
            wiDlgSlotSchliessen(wiDlgSlot(d));
        }
        for (const std::string& t : boxen()) ist += "Meldung " + t;
        if (f.erwartet == nullptr) {
            // Where no program for text files is found, the user is told so.
            EXPECT_EQ(ist.substr(0, tde.size()), tde) << f.id;
            const std::string rest = ist.substr(std::min(ist.size(), tde.size()));
            EXPECT_TRUE(rest.empty() || rest.rfind("Meldung Kein Programm f\xFCr Textdateien gefunden.", 0) == 0) << rest;
            continue;
        }
        EXPECT_EQ(ist, std::string(f.erwartet)) << f.id;
    }
    StammDaten(1570);
    projpruef::dlgPumpen();
    HWND browser = wiDlgSuchen("BAUTEILE");
    ASSERT_NE(browser, 0u) << "the component-library browser opens";
    wiDlgSlotSchliessen(wiDlgSlot(browser));
    projpruef::dialogWirtEnde();
}

// The list: one new record when the file is empty; a click right of the
// texts opens the single record, whose save reaches the list and the file.
TEST_F(Sps, ListAndSingleRecordEditTheFile)
{
    HWND liste = 0, einz = 0;
    einzelOeffnen(&liste, &einz);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wiDlgBetreten(einz));
    EXPECT_STREQ(wiTextRing(3000), "?");
    wiTextSetzen(3000, "  E2.1  ");
    wiTextSetzen(3013, "vier");
    wiDlgVerlassen();
    if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(einz, (std::string(z) + "/SPSInfoEinz.png").c_str());
    SendMessage(einz, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("SPSInfoEinz"), 0u) << "\"Schliessen\" is checked";
    if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(liste, (std::string(z) + "/SPSInfoListe2.png").c_str());
    SendMessage(liste, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), 0u);
    EXPECT_EQ(eqtest::lesen(datei()), "zvkI\n)S SPSInfo\n" + satz("E2.1", {"?", "", "", "vier"}) + "\n)E\n");
    projpruef::dialogWirtEnde();
}

}  // namespace

// Another row asked for while the record was changed: a "Ja" saves the
// record before the row is shown; Esc afterwards drops nothing saved.
TEST_F(Sps, NextRowAsksToSaveTheChangedRecord)
{
    HWND liste = 0, einz = 0;
    einzelOeffnen(&liste, &einz);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wiDlgBetreten(einz));
    wiTextSetzen(3000, "A1.0");
    wiDlgVerlassen();
    SendMessage(einz, WM_COMMAND, MAKEWPARAM(3000, EN_CHANGE), 0);
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDYES);
    SendMessage(einz, WM_COMMAND, 2512, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(plNachrichtBoxFragen().size(), 1u) << "the changed record asks";
    SendMessage(einz, WM_COMMAND, 2501, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("SPSInfoEinz"), 0u);
    EXPECT_EQ(plNachrichtBoxFragen().size(), 1u) << "a saved record closes without asking";
    SendMessage(liste, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(eqtest::lesen(datei()), "zvkI\n)S SPSInfo\n" + satz("A1.0", {"?", "", "", ""}) + "\n)E\n");
    projpruef::dialogWirtEnde();
}

// Tab in a cell goes on to the next cell, not to the buttons; "Verwerfen"
// with typed rows asks first, and "Nein" keeps them.
TEST_F(Sps, TabStaysInTheCellsAndVerwerfenAsksBeforeDroppingTypedRows)
{
    HWND liste = 0, feld = 0;
    ersteZelleOeffnen(&liste, &feld);
    if (HasFatalFailure()) return;
    plHeadlessText("E1.0");
    UpdateWindow(feld);  // a cell tells what was typed when it is painted
    plHeadlessTaste(VK_TAB);
    projpruef::dlgPumpen();
    EXPECT_EQ(GetFocus(), feld) << "Tab stays in the cells";
    plHeadlessTaste(VK_BACK);  // the cell's "?"
    plHeadlessText("Pumpe");
    UpdateWindow(feld);
    plHeadlessTaste(VK_TAB);
    projpruef::dlgPumpen();
    if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(liste, (std::string(z) + "/SPSInfoListe_tab.png").c_str());
    const std::string vorher = eqtest::lesen(datei());
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDNO);
    SendMessage(liste, WM_COMMAND, 2501, 0);
    projpruef::dlgPumpen();
    ASSERT_EQ(boxen().size(), 1u) << "Verwerfen asks";
    EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), liste) << "Nein keeps the rows";
    SendMessage(liste, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), 0u);
    EXPECT_EQ(eqtest::lesen(datei()), "zvkI\n)S SPSInfo\n" + satz("E1.0", {"Pumpe", "", "", ""}) + "\n)E\n");
    EXPECT_NE(eqtest::lesen(datei()), vorher);

    SpsInfoOeffnen();
    projpruef::dlgPumpen();
    liste = wiDlgSuchen("SPSInfoListe");
    ASSERT_NE(liste, 0u);
    plNachrichtBoxFragenLeeren();
    SendMessage(liste, WM_COMMAND, 2501, 0);
    projpruef::dlgPumpen();
    EXPECT_TRUE(boxen().empty()) << "nothing typed: no question";
    EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), 0u);
    projpruef::dialogWirtEnde();
}

// A cell reached by Tab is selected whole, as a clicked one is: what is
// typed replaces its text (the new row's "?") instead of following it.
TEST_F(Sps, TypingInACellReachedByTabReplacesItsText)
{
    HWND liste = 0, feld = 0;
    ersteZelleOeffnen(&liste, &feld);
    if (HasFatalFailure()) return;
    for (const char* t : {"E1.0", "Pumpe", "Taster S1"}) {
        plHeadlessText(t);
        UpdateWindow(feld);  // a cell tells what was typed when it is painted
        plHeadlessTaste(VK_TAB);
        projpruef::dlgPumpen();
    }
    SendMessage(liste, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(eqtest::lesen(datei()), "zvkI\n)S SPSInfo\n" + satz("E1.0", {"Pumpe", "Taster S1", "", ""}) + "\n)E\n");
    projpruef::dialogWirtEnde();
}

// A key beginning with ')' would end the records when read back: the
// single record refuses it with a message and stays open on the row.
TEST_F(Sps, KeyBeginningWithAParenthesisIsRefused)
{
    HWND liste = 0, einz = 0;
    einzelOeffnen(&liste, &einz);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wiDlgBetreten(einz));
    wiTextSetzen(3000, ")E");
    wiDlgVerlassen();
    plNachrichtBoxFragenLeeren();
    SendMessage(einz, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_NE(plNachrichtBoxFragen()[0].text.find("')'"), std::string::npos) << plNachrichtBoxFragen()[0].text;
    EXPECT_EQ(wiDlgSuchen("SPSInfoEinz"), einz) << "stays open";
    ASSERT_TRUE(wiDlgBetreten(einz));
    wiTextSetzen(3000, "E1)");
    wiDlgVerlassen();
    SendMessage(einz, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("SPSInfoEinz"), 0u);
    SendMessage(liste, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(eqtest::lesen(datei()), "zvkI\n)S SPSInfo\n" + satz("E1)", {"?", "", "", ""}) + "\n)E\n");
    projpruef::dialogWirtEnde();
}

namespace {

// A renamed device: every text naming it as a whole identifier follows,
// the file is written and the PLC address list made anew; a longer
// identifier that only begins the same, and the keys, stay.
TEST_F(Sps, ARenamedDeviceIsRenamedInTheAddressList)
{
    vorgaben("BMuse 1\nSPSTxtFmt1 A B C\nSPSTxtDat0 0\nSPSTxtDat1 2 SPS-Liste.txt\n");
    eqtest::schreiben(datei(), "zvkI\n)S SPSInfo\n" + satz("E0.0", {"-B3", "Endlage -B3:1 oben"}) + "\n" +
                                   satz("E0.1", {"-B31", "-B3x"}) + "\n" + satz("-B3", {"frei"}) + "\n)E\n");
    SpsInfoVergessen();
    EXPECT_EQ(SpsKennungUmbenennen("-B3", "-B4"), 1);
    EXPECT_EQ(eqtest::lesen(datei()), "zvkI\n)S SPSInfo\n" + satz("E0.0", {"-B4", "Endlage -B4:1 oben"}) + "\n" +
                                          satz("E0.1", {"-B31", "-B3x"}) + "\n" + satz("-B3", {"frei"}) + "\n)E\n");
    EXPECT_EQ(eqtest::lesen(pfad("SPS-Liste.txt")), "E0.0 -B4 Endlage -B4:1 oben\r\nE0.1 -B31 -B3x\r\n-B3 frei\r\n");
    // Nothing names the device: the file stays as it is.
    EXPECT_EQ(SpsKennungUmbenennen("-K9", "-K10"), 0);
}

// The window's close button with a cell still being typed: the cell's text
// is taken into its row and asked for as Esc asks; Ja saves it.
using AntwortSps = Sps;
// The single record's window close button on a changed record asks with
// Abbrechen, which keeps the record open with what was typed; Nein closes
// it and drops the typing, Ja takes it into the list. (Left to the window
// manager, the close went to the exit, whose question took Esc and the
// box's close button as Nein.)
TEST_F(AntwortSps, TheSingleRecordsCloseButtonAsksWithAbbrechen)
{
    const struct {
        int antwort;
        bool offen;  // the record stays open
    } faelle[] = {{IDCANCEL, true}, {IDNO, false}, {IDYES, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antwort);
        HWND liste = 0, einz = 0;
        einzelOeffnen(&liste, &einz);
        if (HasFatalFailure()) return;
        SetDlgItemText(einz, 3000, "E4.4");
        SendMessage(einz, WM_COMMAND, MAKEWPARAM(3000, EN_CHANGE), 0);
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(f.antwort);
        plBackendSchliessen(einz);
        projpruef::dlgPumpen();
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << "one question";
        EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
        EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        ASSERT_EQ(wiDlgSuchen("SPSInfoEinz") != 0, f.offen);
        if (f.offen) {
            char t[40] = "";
            GetDlgItemText(einz, 3000, t, sizeof t);
            EXPECT_STREQ(t, "E4.4") << "the typing stays";
        }
        if (!f.offen) {
            // The list saved: the typing is in the file after Ja only.
            SendMessage(liste, WM_COMMAND, 2500, 0);
            projpruef::dlgPumpen();
            EXPECT_EQ(eqtest::lesen(datei()).find("E4.4") != std::string::npos, f.antwort == IDYES);
        }
        plNachrichtBoxAntwort(IDNO);
        plNachrichtBoxAntwort(IDNO);
        if (HWND l = wiDlgSuchen("SPSInfoListe")) wiDlgSlotSchliessen(wiDlgSlot(l));
        projpruef::dlgPumpen();
        projpruef::dialogWirtEnde();
    }
}

TEST_F(AntwortSps, TheCloseButtonTakesTheTypedCellAndAsks)
{
    HWND liste = 0, feld = 0;
    ersteZelleOeffnen(&liste, &feld);
    if (HasFatalFailure()) return;
    plHeadlessText("E1.0");
    projpruef::dlgPumpen();  // the keys, not yet the field's paint that tells them
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDYES);
    plBackendSchliessen(liste);
    projpruef::dlgPumpen();
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_EQ(boxen()[0], "\xC4nderungen speichern?");
    EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), 0u);
    EXPECT_NE(eqtest::lesen(datei()).find("E1.0"), std::string::npos) << eqtest::lesen(datei());
    projpruef::dialogWirtEnde();
}


// Enter in a cell takes what was typed and, as the manual says of Enter in
// the list, adds a row below whose first cell is edited: what is typed next
// lands there, not behind the first cell's text ("E0.0E0.1"), and Enter on
// the new row untouched adds no other. Speichern takes the cell still open.
TEST_F(AntwortSps, EnterInACellAddsARowAndTheTypingLandsInItsCell)
{
    HWND liste = 0, feld = 0;
    ersteZelleOeffnen(&liste, &feld);
    if (HasFatalFailure()) return;
    plHeadlessText("E0.0");
    plHeadlessTaste(VK_RETURN);
    projpruef::dlgPumpen();
    EXPECT_EQ(GetFocus(), feld) << "the new row's first cell is edited";
    // Enter on that row, nothing typed into it, adds no other.
    plHeadlessTaste(VK_RETURN);
    projpruef::dlgPumpen();
    plHeadlessText("E0.1");
    plHeadlessTaste(VK_TAB);
    projpruef::dlgPumpen();
    plHeadlessText("S1 Start");
    projpruef::dlgPumpen();
    if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(liste, (std::string(z) + "/SPSInfoListe_enter.png").c_str());
    SendMessage(liste, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), 0u);
    EXPECT_EQ(eqtest::lesen(datei()),
              "zvkI\n)S SPSInfo\n" + satz("E0.0", {"?"}) + "\n" + satz("E0.1", {"S1 Start"}) + "\n)E\n");
    projpruef::dialogWirtEnde();
}

// Esc in a cell puts back the value it was opened with, even after the row
// took the typing; a second Esc is the dialog's: it closes the list without
// a question when nothing else was changed, and asks when a cell before it
// was.
TEST_F(AntwortSps, EscInACellPutsBackItsValueAndTheSecondEscIsTheDialogs)
{
    const std::string inhalt = "zvkI\n)S SPSInfo\n" + satz("E1.0", {"Pumpe"}) + "\n)E\n";
    const struct {
        const char* davor;  // typed into the address before Tab, or none
        size_t fragen;      // questions of the second Esc (answered Ja)
        std::string datei;
    } faelle[] = {
        {nullptr, 0, inhalt},
        {"E2.0", 1, "zvkI\n)S SPSInfo\n" + satz("E2.0", {"Pumpe"}) + "\n)E\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.davor ? f.davor : "-");
        eqtest::schreiben(datei(), inhalt);
        HWND liste = 0, feld = 0;
        ersteZelleOeffnen(&liste, &feld);
        if (HasFatalFailure()) return;
        if (f.davor) {
            plHeadlessText(f.davor);
            plHeadlessTaste(VK_TAB);
            projpruef::dlgPumpen();
        }
        plHeadlessText("X9");
        projpruef::dlgPumpen();
        UpdateWindow(feld);  // the row takes the typing
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(IDYES);
        plHeadlessTaste(VK_ESCAPE);
        projpruef::dlgPumpen();
        EXPECT_TRUE(boxen().empty()) << "the first Esc asks nothing";
        EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), liste) << "and leaves the list open";
        EXPECT_NE(GetFocus(), feld) << "the cell is closed";
        // The closed cell's place shows the row again, not the hidden
        // field's empty box.
        const HWND anzeige = GetDlgItem(liste, 4700);
        RECT r{};
        GetClientRect(anzeige, &r);
        int grau = 0;
        for (int x = 2; x < r.right - 2; x += 3) grau += plFensterPixel(anzeige, x, 8) == GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(grau, 0) << "points of the first row painted grey";
        plHeadlessTaste(VK_ESCAPE);
        projpruef::dlgPumpen();
        EXPECT_EQ(boxen().size(), f.fragen);
        EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), 0u);
        EXPECT_EQ(eqtest::lesen(datei()), f.datei);
        projpruef::dialogWirtEnde();
    }
}

// An address refused where its cell is left (by Enter, by Tab, by
// Speichern) is said, and nothing moves on: the cell stays open with what
// was typed, no row is added, nothing is written. Mended there, it goes on
// as any other. Before, Enter and Tab went on and the typed text was gone.
TEST_F(AntwortSps, ARefusedAddressKeepsItsCellOpenWithWhatWasTyped)
{
    const struct {
        const char* name;
        int taste;  // 0: Speichern
    } faelle[] = {{"Enter", VK_RETURN}, {"Tab", VK_TAB}, {"Speichern", 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove(datei());
        HWND liste = 0, feld = 0;
        ersteZelleOeffnen(&liste, &feld);
        if (HasFatalFailure()) return;
        plHeadlessText(")E0");
        projpruef::dlgPumpen();
        plNachrichtBoxFragenLeeren();
        if (f.taste) plHeadlessTaste(f.taste);
        else SendMessage(liste, WM_COMMAND, 2500, 0);
        projpruef::dlgPumpen();
        ASSERT_EQ(boxen().size(), 1u);
        EXPECT_NE(boxen()[0].find("')'"), std::string::npos) << boxen()[0];
        EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), liste);
        EXPECT_EQ(GetFocus(), feld) << "the cell stays open";
        char t[100] = "";
        GetWindowText(feld, t, sizeof t);
        EXPECT_STREQ(t, ")E0") << "with what was typed";
        EXPECT_FALSE(fs::exists(datei())) << "nothing written";
        // Mended in the cell, the key goes in, and Enter on to a new row.
        plHeadlessTaste(VK_HOME);
        plHeadlessTaste(VK_DELETE);
        plHeadlessTaste(VK_RETURN);
        projpruef::dlgPumpen();
        SendMessage(liste, WM_COMMAND, 2500, 0);
        projpruef::dlgPumpen();
        EXPECT_EQ(wiDlgSuchen("SPSInfoListe"), 0u);
        EXPECT_EQ(eqtest::lesen(datei()),
                  "zvkI\n)S SPSInfo\n" + satz("E0", {"?"}) + "\n" + satz("?", {"?"}) + "\n)E\n");
        projpruef::dialogWirtEnde();
    }
}

}  // namespace
