// Tests of the window library layer: status bar parts, placements through
// the ini file, argument words, the 32-bit thumb position, font ranking,
// locale separators, trace modes, the busy count and the tooltip table.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "config/inidatei.h"
#include "config/konfhaken.h"
#include "platform/basis/pruefnaht.h"
#include "platform/dateien/pruefnaht.h"
#include "platform/fenster/ctl_scroll.h"
#include "platform/ctl/ctl_status.h"
#include "platform/ctl/ctl_tooltip.h"
#include "platform/ctl/ctl_tbar.h"
#include "platform/fenster/menue.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/eingabe.h"
#include "platform/dateien/orte.h"
#include "platform/dateien/shell.h"
#include "support/basis.h"
#include "winlib/pruefnaht.h"
#include "tests/winlib/bibpruef.h"

using bibpruef::Fixture;

namespace {

class Bib : public Fixture {};

// The bar spec "48 72 60" gives part widths in dialog units, and the stored right edges add up:
// 48, 48+72=120, 120+60=180. A fourth part runs to the right edge, which SB_GETPARTS reports as
// -1.
TEST_F(Bib, StatusSpecOfThreeWidthsGivesFourParts)
{
    HWND bar = wiStatusLeiste("48 72 60");
    ASSERT_NE(bar, 0u);
    EXPECT_EQ(GetDlgCtrlID(bar), WISTATUSID);
    EXPECT_EQ(GetParent(bar), haupt);
    int kanten[8] = {};
    // SB_GETPARTS fills up to 8 edges and returns the number of parts, so the 8-slot buffer leaves
    // room beyond the expected 4.
    ASSERT_EQ(SendMessage(bar, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(kanten)), 4);
    EXPECT_EQ(kanten[0], wiDlgEinheit(48));
    EXPECT_EQ(kanten[1], wiDlgEinheit(120));
    EXPECT_EQ(kanten[2], wiDlgEinheit(180));
    EXPECT_EQ(kanten[3], -1);
    EXPECT_GT(wiStatusHoehe(), 0);
    wiStatusText(2, "Ebene 3");
    // Five bytes hold four characters and the terminator, so "Ebene 3" comes back as "Eben".
    char puffer[5];
    wiStatusTextHolen(2, puffer, sizeof puffer);
    EXPECT_STREQ(puffer, "Eben");  // cut to the buffer
}

TEST_F(Bib, DialogUnitsUseOneFactorAndRoundBothWays)
{
    // The expected factor is the vertical dialog base unit divided by 8, the same value
    // plDialogPixel is checked against below.
    double f = HIWORD(GetDialogBaseUnits()) / 8.0;
    EXPECT_DOUBLE_EQ(wiDlgFaktor(), f);
    // Zero and a negative value are included so that std::lround's rounding is checked on both
    // sides of zero, for example -10 * f rounded away from zero.
    for (int n : {0, 1, 7, 36, 100, -10}) {
        EXPECT_EQ(wiDlgEinheit(n), static_cast<int>(std::lround(n * f))) << n;
        EXPECT_EQ(wiDlgEinheit(n), plDialogPixel(n)) << n;  // the templates' factor
        // wiPixelEinheit must undo wiDlgEinheit exactly for every value in the list, so rounding
        // must not drift by one.
        EXPECT_EQ(wiPixelEinheit(wiDlgEinheit(n)), n) << n;
    }
}

TEST_F(Bib, PlacementRoundTripThroughTheIniFile)
{
    // wiIniDatei selects the file that every following wiIni and wiPlatz call in this test reads
    // and writes.
    wiIniDatei("bibtest.ini");
    HWND w = CreateWindowEx(0, "VelmoBibHaupt", "Platz", WS_OVERLAPPEDWINDOW, 100, 80, 300, 200, 0, 0, 0, nullptr);
    ASSERT_NE(w, 0u);

    // Nothing stored: 0 and the window stays where it is.
    EXPECT_EQ(wiPlatzLaden(w, "Fenster", "Global", 0), 0);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 80);

    ASSERT_EQ(wiPlatzSichern(w, "Fenster", "Global"), 1);
    char text[WIINILESENSUP + 1];
    wiIniLesen("Global", "Fenster", text);
    int zahlen = 0;
    std::istringstream ein(text);
    for (int z; ein >> z;) ++zahlen;
    // A stored placement is one line of ten integers, the same layout as the hand-written lines
    // below, for example "0 3 -1 -1 -1 -1 10 20 310 220".
    EXPECT_EQ(zahlen, 10) << text;

    MoveWindow(w, 400, 300, 120, 90, FALSE);
    // Mode 0 restores both position and size from the file, so the 120 by 90 window at 400,300
    // returns to 100,80 and a width of 300.
    EXPECT_EQ(wiPlatzLaden(w, "Fenster", "Global", 0), 0);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 300);

    // Keep-size mode: only the top-left corner comes from the file.
    MoveWindow(w, 400, 300, 120, 90, FALSE);
    wiPlatzLaden(w, "Fenster", "Global", 1);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 90);

    // A stored maximised and minimised placement say so.
    ASSERT_EQ(wiIniSchreiben("Global", "Gross", "0 3 -1 -1 -1 -1 10 20 310 220"), 1);
    // The second number of the stored line sets the result: 3 loads as 2 and 2 loads as 1, while a
    // normal placement gives 0.
    EXPECT_EQ(wiPlatzLaden(w, "Gross", "Global", 0), 2);
    ASSERT_EQ(wiIniSchreiben("Global", "Klein", "0 2 -1 -1 -1 -1 10 20 310 220"), 1);
    EXPECT_EQ(wiPlatzLaden(w, "Klein", "Global", 0), 1);
    // A damaged line counts as nothing stored.
    ASSERT_EQ(wiIniSchreiben("Global", "Kaputt", "0 1 5 5"), 1);
    // "0 1 5 5" has four numbers instead of ten, so it is rejected like an absent entry.
    EXPECT_EQ(wiPlatzLaden(w, "Kaputt", "Global", 0), 0);
    DestroyWindow(w);
}

// A placement or setting the window library cannot write is said through
// the settings' own warning: once for a series of failures, with the ini
// file and the system's reason, the file as it was; after a write that
// succeeded the next failure is said again.
TEST_F(Bib, APlacementThatCannotBeWrittenIsSaidOnceWithTheIniFileAndTheReason)
{
    // A separate ini file keeps the byte comparison before and after the failures limited to what
    // this test wrote.
    wiIniDatei("platz.ini");
    HWND w = CreateWindowEx(0, "VelmoBibHaupt", "Platz", WS_OVERLAPPEDWINDOW, 100, 80, 300, 200, 0, 0, 0, nullptr);
    ASSERT_NE(w, 0u);
    ASSERT_EQ(wiPlatzSichern(w, "Fenster", "Global"), 1);
    const std::string ini = plIniPfad("platz.ini");
    auto lesen = [&] {
        std::ifstream f(ini, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string alt = lesen();
    static std::vector<std::string> warnungen;
    warnungen.clear();
    const KonfHaken vorher = konfHaken();
    KonfHaken h = vorher;
    h.warnung = [](const char* t) { warnungen.emplace_back(t); };
    konfHakenSetzen(h);
    auto voll = [](const auto& f) {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Umbenennen, 1, true, ENOSPC);
        f();
    };
    const std::string text =
        "Die Einstellungen k\xF6nnen nicht in " + ini + " gespeichert werden (kein Platz mehr auf dem Datentr\xE4ger).";
    MoveWindow(w, 400, 300, 120, 90, FALSE);
    voll([&] {
        EXPECT_EQ(wiPlatzSichern(w, "Fenster", "Global"), 0);
        ProfilFehlerSagen();
        EXPECT_EQ(wiIniZahlSchreiben("A", "n", 1), 0);
        ProfilFehlerSagen();
    });
    EXPECT_EQ(warnungen, std::vector<std::string>{text});
    EXPECT_EQ(lesen(), alt);
    ASSERT_EQ(wiIniZahlSchreiben("A", "n", 2), 1);
    voll([&] {
        EXPECT_EQ(wiPlatzSichern(w, "Fenster", "Global"), 0);
        ProfilFehlerSagen();
    });
    EXPECT_EQ(warnungen, (std::vector<std::string>{text, text}));
    konfHakenSetzen(vorher);
    DestroyWindow(w);
}

TEST_F(Bib, TheLayersBelowReachPlacementsFontsAndTheWorkAreaThroughTheInterface)
{
    const KonfHaken& k = konfHaken();
    HWND w = CreateWindowEx(0, "VelmoBibHaupt", "Platz", WS_OVERLAPPEDWINDOW, 100, 80, 300, 200, 0, 0, 0, nullptr);
    ASSERT_NE(w, 0u);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(k.platzHolen(w, &wp));
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    // fensterBewegen changes only the position. The rectangle then starts at 140 and keeps its
    // width of 300.
    k.fensterBewegen(w, 140, 90);
    RECT r{};
    ASSERT_TRUE(k.fensterRechteck(w, &r));
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.right - r.left, 300);
    RECT arbeit{}, erwartet{};
    // desktop answers the work area. Only its right and bottom edges are compared with
    // SPI_GETWORKAREA.
    k.desktop(&arbeit);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &erwartet, 0);
    EXPECT_EQ(arbeit.right, erwartet.right);
    EXPECT_EQ(arbeit.bottom, erwartet.bottom);
    // With the library running, schriftStandard(2) answers the ANSI_VAR_FONT stock object.
    EXPECT_EQ(k.schriftStandard(2), static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
    HFONT f = k.schriftErzeugen(12, "Arial");
    EXPECT_NE(f, 0u);
    k.schriftLoeschen(f);
    DestroyWindow(w);
    // Without the window library the stand-ins answer again.
    wiDlgFrei();
    wiBibEnde();
    EXPECT_EQ(konfHaken().schriftStandard(2), 0u);
    ASSERT_EQ(wiDlgInit(), 0);
}

TEST_F(Bib, IniNumbersAndCopies)
{
    wiIniDatei("zahlen.ini");
    // A key that is absent reads as 0.
    EXPECT_EQ(wiIniZahl("A", "fehlt"), 0);
    ASSERT_EQ(wiIniZahlSchreiben("A", "n", -42), 1);
    EXPECT_EQ(wiIniZahl("A", "N"), -42);  // keys ignore case

    std::string quelle = ordner + "/quelle/vorlage.ini";
    std::filesystem::create_directories(ordner + "/quelle");
    // This template holds n=7, which wiIniAnlegen must carry into the new ini file.
    std::ofstream(quelle) << "[A]\nn=7\n";
    // wiIniAnlegen: the ini file is missing, so it is made from the template.
    wiIniDatei("neu.ini");
    EXPECT_EQ(wiIniAnlegen(quelle.c_str()), 0);
    EXPECT_EQ(wiIniZahl("A", "n"), 7);
    EXPECT_NE(wiIniAnlegen(quelle.c_str()), 0);  // there already
    // wiIniKopieren: copied next to the ini file under its own name, once.
    EXPECT_EQ(wiIniKopieren(quelle.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(plOrtAnwendung() + "/vorlage.ini"));
    EXPECT_NE(wiIniKopieren(quelle.c_str()), 0);
}

TEST_F(Bib, CentringPutsTheWindowOneThirdDown)
{
    HWND w = CreateWindowEx(0, "VelmoBibHaupt", "Mitte", WS_POPUP, 0, 0, 300, 180, 0, 0, 0, nullptr);
    wiZentrieren(w);
    RECT d{}, r{};
    GetWindowRect(GetDesktopWindow(), &d);
    GetWindowRect(w, &r);
    // Horizontally the free space is halved. Vertically only a third of it lies above the window,
    // so on a desktop 1080 pixels high the top is (1080-180)/3 = 300.
    EXPECT_EQ(r.left, (d.right - d.left - 300) / 2);
    EXPECT_EQ(r.top, (d.bottom - d.top - 180) / 3);
    EXPECT_EQ(r.right - r.left, 300);
    DestroyWindow(w);
}

TEST_F(Bib, ArgumentWordsComeBackWholeAndJoinedQuoted)
{
    // The third word contains a space, so it must come back as one word and be quoted when the
    // command line is joined.
    const char* argv[] = {"/opt/velmo/velmo", "-G=Standard", "/home/a/Mein Projekt", "x"};
    plOrtArgumenteSetzen(4, argv);
    EXPECT_EQ(wiArgumentAnzahl(), 4);
    EXPECT_STREQ(wiArgument(2), "/home/a/Mein Projekt");
    // Indices outside 0 to count-1 give an empty string, both at -1 and at 4.
    EXPECT_STREQ(wiArgument(-1), "");
    EXPECT_STREQ(wiArgument(4), "");
    EXPECT_STREQ(wiKommandozeile(), "/opt/velmo/velmo -G=Standard \"/home/a/Mein Projekt\" x");
    // Resetting the arguments keeps this list out of later tests.
    plOrtArgumenteSetzen(0, nullptr);
}

TEST_F(Bib, ThumbTrackBeyondSixteenBitsTakesTheWholePosition)
{
    HWND dlg = oeffnen("bibprobe");
    ASSERT_NE(dlg, 0u);
    bibpruef::Aktuell a(dlg);
    HWND bar = GetDlgItem(dlg, 2003);
    // 20000 rows of two half-lines pass 65535.
    wiScrollSetzen(2003, 70000, 0, 100000, 10);
    WPARAM spur = MAKEWPARAM(SB_THUMBTRACK, 70000 & 0xFFFF);
    LPARAM lp = static_cast<LPARAM>(bar);
    // wiScrollCode returns the full position from the control plus 20000 for tracking, or plus
    // 10000 for the final thumb position, rather than the truncated 4464.
    EXPECT_EQ(wiScrollCode(2003, WM_VSCROLL, spur, lp), 20000 + 70000);
    EXPECT_EQ(wiScrollCode(2003, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 70000 & 0xFFFF), lp), 10000 + 70000);
    int pos = 5;
    // wiScrollNachricht writes the full position 70000 into pos and reports the message as
    // handled.
    EXPECT_EQ(wiScrollNachricht(2003, WM_VSCROLL, spur, lp, &pos, 0, 100000, 10), 1);
    EXPECT_EQ(pos, 70000);

    struct {
        WORD code;
        int code2;
        int start, erwartet;
    } faelle[] = {
        {SB_LINEUP, -1, 50, 49},  {SB_LINEDOWN, 1, 100000, 100000}, {SB_PAGEUP, -10, 5, 0},
        {SB_PAGEDOWN, 10, 50, 60}, {SB_TOP, -100, 50, 0},            {SB_BOTTOM, 100, 50, 100000},
    };
    // Each step is clamped to 0 and 100000. For example, page-up from 5 stops at 0, and line-down
    // at 100000 stays there. wiScrollCode gives the signed step for each code: 1, 10 or 100.
    for (const auto& f : faelle) {
        int p = f.start;
        EXPECT_EQ(wiScrollNachricht(2003, WM_VSCROLL, f.code, lp, &p, 0, 100000, 10), 1) << f.code;
        EXPECT_EQ(p, f.erwartet) << f.code;
        EXPECT_EQ(wiScrollCode(2003, WM_VSCROLL, f.code, lp), f.code2) << f.code;
    }
    // Another control, another message or a code above 7: not handled.
    int p = 3;
    // An lParam of 0 means the message is not from this bar. A wrong message and SB_ENDSCROLL are
    // also refused: each returns 0 and leaves p at 3.
    EXPECT_EQ(wiScrollNachricht(2003, WM_VSCROLL, SB_LINEDOWN, 0, &p, 0, 10, 1), 0);
    EXPECT_EQ(wiScrollNachricht(2003, WM_COMMAND, SB_LINEDOWN, lp, &p, 0, 10, 1), 0);
    EXPECT_EQ(wiScrollNachricht(2003, WM_VSCROLL, SB_ENDSCROLL, lp, &p, 0, 10, 1), 0);
    EXPECT_EQ(p, 3);
    EXPECT_EQ(wiScrollCode(2003, WM_VSCROLL, SB_ENDSCROLL, lp), 0);
}

TEST_F(Bib, MonospacedRankingOverAFamilyList)
{
    struct Fall {
        const char* name;
        std::vector<WiSchriftFamilie> liste;
        const char* bevorzugt;
        const char* erwartet;
    } faelle[] = {
        {"nothing scores", {{"Arial", "Arial"}, {"Times", "Times"}}, "", "Courier"},
        {"rank order", {{"Courier New", "Courier New"}, {"DejaVu Sans Mono", "DejaVu Sans Mono"}}, "", "DejaVu Sans Mono"},
        {"preferred wins", {{"Consolas", "Consolas"}, {"Hack", "Hack Regular"}}, "hack", "Hack"},
        {"preferred by full name", {{"Consolas", "Consolas"}, {"Hk", "Hack Regular"}}, "Hack Regular", "Hk"},
        {"exact beats contained", {{"Consolas Extra", "Consolas Extra"}, {"Inconsolata", "Inconsolata"}}, "", "Inconsolata"},
        {"contained scores", {{"Arial", "Arial"}, {"My Monaco Bold", "My Monaco Bold"}}, "", "My Monaco Bold"},
        {"full name counts", {{"LM", "Liberation Mono"}}, "", "LM"},
    };
    // Each entry holds a family name and a full name. The preferred name is matched without regard
    // to case against either one. An exact known family outranks one that only contains a known
    // name, and "Courier" is written when nothing scores.
    for (const Fall& f : faelle) {
        wiSchriftFamilienSetzen(&f.liste);
        char name[WISCHRIFTSUP + 1] = "";
        wiMonoSchrift(name, f.bevorzugt);
        EXPECT_STREQ(name, f.erwartet) << f.name;
    }
    wiSchriftFamilienSetzen(nullptr);
}

TEST_F(Bib, FixedFontTableTakesTheFirstEntryFound)
{
    struct Fall {
        std::vector<WiSchriftFamilie> liste;
        int ergebnis;
        const char* name;
        int groesse;
    } faelle[] = {
        {{{"Courier New", ""}, {"DejaVu Sans Mono", ""}}, 1, "DejaVu Sans Mono", 8},
        {{{"fixedsys excelsior", ""}, {"Dina", ""}}, 1, "Fixedsys", 0},
        {{{"DejaVu Sans", ""}, {"Courier 10 Pitch", ""}}, 1, "Courier 10 Pitch", 8},
        {{{"Arial", ""}}, 0, "unverändert", 99},
    };
    // The library's own table order decides, not the list order. DejaVu Sans Mono wins over
    // Courier New, listed first, and "fixedsys excelsior" yields the table spelling "Fixedsys"
    // with size 0.
    for (const Fall& f : faelle) {
        wiSchriftFamilienSetzen(&f.liste);
        char name[WISCHRIFTSUP + 1] = "unverändert";
        int groesse = 99;
        // When no entry matches, the result is 0 and both name and size keep their earlier values.
        EXPECT_EQ(wiFestSchrift(name, &groesse), f.ergebnis) << f.name;
        EXPECT_STREQ(name, f.name);
        EXPECT_EQ(groesse, f.groesse) << f.name;
    }
    wiSchriftFamilienSetzen(nullptr);
}

TEST_F(Bib, LocaleSeparatorsAreTwoDistinctCharacters)
{
    const char* alt = std::getenv("LC_ALL");
    std::string altWert = alt ? alt : "";
    struct {
        const char* lokale;
        char dezimal, tausender;
    } faelle[] = {{"C", ',', '.'}, {"de_DE.UTF-8", ',', '.'}, {"en_US.UTF-8", '.', ','}};
    for (const auto& f : faelle) {
        setenv("LC_ALL", f.lokale, 1);
        locale_t l = newlocale(LC_NUMERIC_MASK, f.lokale, static_cast<locale_t>(0));
        // newlocale only probes whether the locale exists. The probe is freed at once, and
        // wiLokaleNeu reads the separators again after LC_ALL changes.
        if (!l) continue;  // that locale is not installed here
        freelocale(l);
        wiLokaleNeu();
        EXPECT_EQ(wiDezimalZeichen(), f.dezimal) << f.lokale;
        EXPECT_EQ(wiTausenderZeichen(), f.tausender) << f.lokale;
    }
    // LC_ALL is put back as it was, or unset, and the separators are read once more so later tests
    // see the usual locale.
    if (alt) setenv("LC_ALL", altWert.c_str(), 1);
    else unsetenv("LC_ALL");
    wiLokaleNeu();
}

std::string debugAusgabe;
// The sink appends, so one string collects every call that reaches the debugger output.
void debugSenke(const char* t) { debugAusgabe += t; }

TEST_F(Bib, TraceModesGoToTheDebuggerOutputOrTheTraceFile)
{
    plShellDebugSenkeSetzen(debugSenke);
    debugAusgabe.clear();
    wiDebug("eins %d\n", 1);
    EXPECT_EQ(debugAusgabe, "eins 1\n");

    // Names of the folder as the working folder: a trace file's name holds
    // 80 characters, whatever the temporary folder's path.
    const std::filesystem::path vorher = std::filesystem::current_path();
    // Switching into the test folder lets the short relative name "spur.txt" land there.
    std::filesystem::current_path(ordner);
    std::string datei = "spur.txt";
    wiDebugModus(1, datei.c_str());
    EXPECT_EQ(wiDebugModusHolen(), 1);
    wiDebug("zwei\n");
    wiDebug("drei\n");
    std::ifstream ein(datei);
    std::stringstream s;
    s << ein.rdbuf();
    EXPECT_EQ(s.str(), "zwei\ndrei\n");
    // In mode 1 the output goes only to the file, so the sink still holds just the first line.
    EXPECT_EQ(debugAusgabe, "eins 1\n");

    // Mode 1 without a name and without ORVADEBUG falls back to 0.
    unsetenv("ORVADEBUG");
    // A name of blanks counts as no name. With ORVADEBUG unset the mode falls back to 0.
    wiDebugModus(1, "  ");
    EXPECT_EQ(wiDebugModusHolen(), 0);
    setenv("ORVADEBUG", "env.txt", 1);
    // With a null name, mode 1 takes its file name from ORVADEBUG.
    wiDebugModus(1, nullptr);
    EXPECT_STREQ(wiDebugDatei(), "env.txt");
    unsetenv("ORVADEBUG");
    std::filesystem::current_path(vorher);
    // Mode 2 output reaches neither the sink nor the trace file, as the final sink check shows.
    wiDebugModus(2, "egal");
    wiDebug("nichts\n");
    wiDebugModus(0, nullptr);
    EXPECT_STREQ(wiDebugDatei(), "");
    // wiDebugZeile adds the newline that the format lacks.
    wiDebugZeile("Zeile %s", "vier");
    EXPECT_EQ(debugAusgabe, "eins 1\nZeile vier\n");
    plShellDebugSenkeSetzen(nullptr);
}

TEST_F(Bib, BusyCountCapturesTheMouseUntilItReturnsToZero)
{
    // The count never drops below 0, and a decrement at 0 leaves the capture alone.
    wiBeschaeftigt(0);  // at 0: nothing
    EXPECT_EQ(wiBeschaeftigtZahl(), 0);
    EXPECT_EQ(GetCapture(), 0u);
    wiBeschaeftigt(1);
    wiBeschaeftigt(1);
    // Capture goes to haupt with the first increment and stays there until the count is back at 0.
    EXPECT_EQ(GetCapture(), haupt);
    wiBeschaeftigt(0);
    EXPECT_EQ(GetCapture(), haupt);
    wiBeschaeftigt(0);
    EXPECT_EQ(wiBeschaeftigtZahl(), 0);
    EXPECT_EQ(GetCapture(), 0u);
    wiBeschaeftigt(0);
    EXPECT_EQ(wiBeschaeftigtZahl(), 0);
}

TEST_F(Bib, TooltipTableHoldsAHundredToolsOfFortyCharacters)
{
    ASSERT_EQ(wiTooltipsInit(), 0);
    HWND dlg = oeffnen("bibprobe");
    std::vector<HWND> steuer;
    // One control more than the table holds is made, to probe the limit.
    for (int i = 0; i < WITOOLSUP + 1; ++i)
        steuer.push_back(CreateWindowEx(0, "BefehlFeld", "", WS_CHILD, 0, 0, 5, 5, haupt, 0, 0, nullptr));
    for (int i = 0; i < WITOOLSUP; ++i) wiTooltip(haupt, steuer[i], "Tipp");
    EXPECT_EQ(wiTooltipAnzahl(), WITOOLSUP);
    wiTooltip(haupt, steuer[WITOOLSUP], "zu viel");  // silently ignored
    // The tool that does not fit gets no text, and the tooltip window's own count stays at
    // WITOOLSUP.
    EXPECT_EQ(wiTooltipText(steuer[WITOOLSUP]), nullptr);
    EXPECT_EQ(SendMessage(wiTooltipFenster(), TTM_GETTOOLCOUNT, 0, 0), WITOOLSUP);
    // wiTooltipsWeg removes every tool of the given parent, both from the table and from the
    // tooltip window.
    wiTooltipsWeg(haupt);
    EXPECT_EQ(wiTooltipAnzahl(), 0);
    EXPECT_EQ(SendMessage(wiTooltipFenster(), TTM_GETTOOLCOUNT, 0, 0), 0);

    bibpruef::Aktuell a(dlg);
    std::string lang(60, 'x');
    wiDlgTooltip(2002, lang.c_str());
    wiDlgTooltip(4711, "fehlt");  // no such control: nothing
    ASSERT_EQ(wiTooltipAnzahl(), 1);
    // The 60-character text is cut to WITOOLTEXTSUP characters.
    EXPECT_EQ(std::string(wiTooltipText(GetDlgItem(dlg, 2002))), std::string(WITOOLTEXTSUP, 'x'));
    wiDlgTooltipsWeg();
    EXPECT_EQ(wiTooltipAnzahl(), 0);

    // A full table whose controls are gone takes new tools again.
    for (int i = 0; i < WITOOLSUP; ++i) wiTooltip(haupt, steuer[i], "Tipp");
    // With the table full, destroying ten of the controls lets the next wiTooltip drop their
    // entries. The count becomes WITOOLSUP - 10 + 1, for example 91 for a table of 100.
    for (int i = 0; i < 10; ++i) DestroyWindow(steuer[i]);
    wiTooltip(haupt, steuer[WITOOLSUP], "neu");
    EXPECT_STREQ(wiTooltipText(steuer[WITOOLSUP]), "neu");
    EXPECT_EQ(wiTooltipAnzahl(), WITOOLSUP - 9);
    EXPECT_EQ(SendMessage(wiTooltipFenster(), TTM_GETTOOLCOUNT, 0, 0), WITOOLSUP - 9);
    wiTooltipsWeg(haupt);
}

TEST_F(Bib, MainMenuIsSwappedAndItsItemsChanged)
{
    HMENU alt = CreateMenu();
    anwDaten()->menue = alt;
    SetMenu(haupt, alt);
    // An unknown menu name returns 0 and keeps the current menu.
    EXPECT_EQ(wiMenuSetzen("gibtesnicht"), 0);
    EXPECT_EQ(anwDaten()->menue, alt);
    ASSERT_EQ(wiMenuSetzen("bib_menu"), 1);
    // Loading a menu destroys the old one.
    EXPECT_FALSE(IsMenu(alt));
    HMENU m = anwDaten()->menue;
    EXPECT_EQ(GetMenu(haupt), m);
    // Appending returns the new position in submenu 0. A null text with flag 0 appends at position
    // 3, and flag 7 is refused with -1.
    EXPECT_EQ(wiMenuAnhaengen(0, 104, 1, "&Drucken"), 2);
    EXPECT_EQ(wiMenuAnhaengen(0, 0, 0, nullptr), 3);
    EXPECT_EQ(wiMenuAnhaengen(0, 105, 7, "falsch"), -1);
    // The new item 102 is placed before item 103, which puts it at position 1.
    EXPECT_EQ(wiMenuEinfuegen(103, 102, "&Öffnen"), 0);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(m, 0), 1), 102u);
    EXPECT_EQ(wiMenuLoeschen(102), 0);
    // A second delete of the same command finds nothing and returns -1.
    EXPECT_EQ(wiMenuLoeschen(102), -1);
    wiMenuFrei(101, 0);
    EXPECT_TRUE(GetMenuState(m, 101, MF_BYCOMMAND) & MF_GRAYED);
    wiMenuHaken(101, 1);
    EXPECT_TRUE(GetMenuState(m, 101, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(wiMenuEntfernenPos(1, -1), 0);  // position < 0: the bar item "Hilfe"
    EXPECT_EQ(GetMenuItemCount(m), 1);
}

TEST_F(Bib, CommonToolbarKeepsTwentyButtonsWithTheirTips)
{
    HWND bar = wiTbarInit();
    ASSERT_NE(bar, 0u);
    EXPECT_EQ(GetParent(bar), haupt);
    EXPECT_EQ(GetDlgCtrlID(bar), WITBARID);
    EXPECT_GT(wiTbarHoehe(), 0);
    // After wiTbarGroesse, the reported height is the third value, 30.
    wiTbarGroesse(24, 4, 30);
    EXPECT_EQ(wiTbarHoehe(), 30);
    EXPECT_EQ(wiTbarKnopf(501, "gemischt", "Neu anlegen und noch viel mehr Text dazu, mehr als vierzig"), 0);
    wiTbarLuecke();
    for (int i = 1; i < WITBARSUP; ++i) EXPECT_EQ(wiTbarKnopfAus(anwInstanz(), 501 + i, "taste", "x"), 0);
    EXPECT_EQ(wiTbarKnopf(900, "taste", "zu viel"), -1);
    // The gap from wiTbarLuecke counts as a button, so WITBARSUP buttons give WITBARSUP + 1, and a
    // further button is refused with -1.
    EXPECT_EQ(SendMessage(bar, TB_BUTTONCOUNT, 0, 0), WITBARSUP + 1);
    char text[WITBARTEXTSUP + 1];
    EXPECT_EQ(wiTbarText(501, text), 1);
    EXPECT_EQ(std::string(text), std::string("Neu anlegen und noch viel mehr Text dazu, mehr als vierzig").substr(0, 40));
    // An unknown button returns 0 and leaves the buffer empty.
    EXPECT_EQ(wiTbarText(900, text), 0);
    EXPECT_STREQ(text, "");
    // The first button shows the button-face copy of "gemischt", centred.
    plHeadlessPumpen();
    EXPECT_EQ(plFensterPixel(bar, 10, PL_TBAR_RAND + 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(plFensterPixel(bar, 11, PL_TBAR_RAND + 10), RGB(255, 0, 0));
    wiTbarBilderWeg();
}

}  // namespace
