// Dialogs on the marked elements: the checks of the line-up and its run,
// the rotation that applies each angle once per marking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "config/inidatei.h"
#include "config/verzeich.h"
#include "editdlg/markier.h"

#include "editor/befausf.h"
#include "editor/macro.h"
#include "editor/mehrfach.h"
#include "support/texte.h"
#include "model/beffifo.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "model/tempzeic.h"
#include "editor/pruefnaht.h"
#include "tests/editdlg/dbpruef.h"

namespace fs = std::filesystem;

namespace {

using dbpruef::pumpen;

// Fixture over the queue test with two helpers: one that inserts a marked line into the drawing,
// and one that reads the queued records back as short strings.
class MrkTest : public dbpruef::SchlangeTest {
protected:
    // Builds a BEF_ZL record whose first argument is 10 and inserts it at (x, 0). It marks the
    // result and returns its id. A later call with another x gives the rotation dialog a new
    // marking.
    int markierteLinie(double x)
    {
        BEF b{};
        b.code = BEF_ZL;
        b.darg[0] = 10;
        STT s{};
        // x is set only after SttInit, so the position is the one field that differs from the
        // initialised state.
        SttInit(&s, nullptr);
        s.x = x;
        int id = TzEinfuegen(&b, &s);
        // Marking is what makes the line-up and rotation dialogs act on it; TzMarkAnzahl counts
        // these marks.
        TzMarkSetzen(id, 1);
        return id;
    }
    // The queue read back and emptied: "code i0" per record.
    static std::vector<std::string> schlange()
    {
        // saetze() empties the queue, so each call sees only what was queued since the last one. A
        // 90 degree rotation comes back as "DRH 900".
        std::vector<std::string> v;
        for (const BEF& b : saetze()) {
            v.push_back(std::string(BefName(b.code)) + " " + std::to_string(b.iarg[0]));
        }
        return v;
    }
};

// MrkAnreihenPruefen returns 0 when the line-up may run, otherwise a message number. The cases pin
// which check wins when several fail. Nothing marked (84) beats a too-wide extent. Too many copies
// (1001, 80) is reported even with a small distance. Distance and extent are judged by magnitude:
// -0.5 runs while 0.4 gives 83, and -10 over 1000 copies is as wide as +10. A count of 1 or below
// in both directions gives 82.
TEST(Anreihen, TheChecksInTheirOrder)
{
    // One case: marked count, copies and distance along x, copies and distance along y, and the
    // expected message (0 when it runs).
    struct Fall {
        int markiert, nx;
        double dx;
        int ny;
        double dy;
        int meldung;
    } faelle[] = {
        {3, 40, 10, 25, 10, 81},     // 40 x 10 beyond 400
        {3, 2, 0.4, 1, 0, 83},       // distance below 0.5
        {3, 1, 10, 1, 10, 82},       // nothing to copy
        {3, 1001, 0.1, 1, 0, 80},    // too many, before the extent
        {3, 1000, -10, 1, 0, 81},    // a negative distance is just as wide
        {3, 1, 0, -2, 30, 82},       // negative counts copy nothing
        {0, 40, 10, 25, 10, 84},     // nothing marked comes first
        {3, 2, -0.5, 3, 100, 0},     // 2 x -0.5 and 3 x 100 run
        {3, 39, 10, 25, 15.9, 0},    // just below 400 runs
    };
    // The streamed counts and distances name the failing case.
    for (const Fall& f : faelle)
        EXPECT_EQ(MrkAnreihenPruefen(f.markiert, f.nx, f.dx, f.ny, f.dy), f.meldung)
            << f.nx << " " << f.dx << " " << f.ny << " " << f.dy;
}

// Line-up dialog 1322. Its count field starts at 1. A too-wide request leaves the dialog open with
// a status text. A valid one closes it, copies the marking and clears the marks.
TEST_F(MrkTest, TheLineUpRunsOrSaysWhyNot)
{
    markierteLinie(10);
    HWND d = oeffnen(1322);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(GetDlgItemInt(d, 3000, nullptr, FALSE), 1u);
    // 40 copies 10 apart on x is the case the check rejects as too wide (message 81).
    tippen(d, 3000, "40");
    tippen(d, 3001, "10");
    tippen(d, 3010, "1");
    SendMessage(d, WM_COMMAND, 2500, 0);
    pumpen();
    EXPECT_STREQ(StatusLetzterText(), "Ausdehnung zu gross.");
    EXPECT_NE(wiDlgSuchen("DB1322"), 0u) << "it stays open";
    // Three copies 10 apart pass the check. The count includes the original: the result is three
    // lines, not four.
    tippen(d, 3000, "3");
    // Focus sits in a field, so command 1 stands for Enter in that field, which must still
    // confirm.
    SetFocus(GetDlgItem(d, 3001));
    // The counter is reset so the check after closing proves the editor page was raised by this
    // confirmation.
    dbpruef::seiteGehoben() = 0;
    SendMessage(d, WM_COMMAND, 1, 0);  // Enter in a field confirms
    pumpen();
    EXPECT_EQ(wiDlgSuchen("DB1322"), 0u);
    EXPECT_GE(dbpruef::seiteGehoben(), 1) << "the editor gets the focus back";
    EXPECT_EQ(TzAnzahl(), 3) << "the marked line and two copies 10 apart";
    EXPECT_EQ(TzMarkAnzahl(), 0);
}

// Rotation dialog 1321. The angle field 3016 picks the radio button: 0 gives 3010, 90 gives 3011,
// 180 gives 3012, -90 gives 3013, any other angle gives 3014. The dialog remembers which angle the
// current marking already has.
TEST_F(MrkTest, RotationAppliesEachAngleOncePerMarking)
{
    markierteLinie(10);
    HWND d = oeffnen(1321);
    ASSERT_NE(d, 0u);
    char t[32];
    GetDlgItemText(d, 3016, t, sizeof t);
    EXPECT_STREQ(t, "0.0");
    tippen(d, 3016, "90");
    EXPECT_EQ(IsDlgButtonChecked(d, 3011), BST_CHECKED);
    SendMessage(d, WM_COMMAND, 2500, 0);
    // The second press with the same angle finds the marking already at 90, so only one record is
    // queued.
    SendMessage(d, WM_COMMAND, 2500, 0);
    EXPECT_EQ(schlange(), std::vector<std::string>{"DRH 900"}) << "twice 90 degrees rotates once";
    // Clicking the 180 button writes "180.0" back into the angle field.
    SendMessage(GetDlgItem(d, 3012), BM_CLICK, 0, 0);
    pumpen();
    GetDlgItemText(d, 3016, t, sizeof t);
    EXPECT_STREQ(t, "180.0");
    tippen(d, 3016, "45");
    EXPECT_EQ(IsDlgButtonChecked(d, 3014), BST_CHECKED);
    tippen(d, 3016, "-90");
    EXPECT_EQ(IsDlgButtonChecked(d, 3013), BST_CHECKED);
    // The marking stands at 90 and the target is -90, a half turn, so 1800 is queued.
    SendMessage(d, WM_COMMAND, 2500, 0);
    EXPECT_EQ(schlange(), std::vector<std::string>{"DRH 1800"});
    // Command 2999 is the refresh. With the same marking it keeps the typed angle and queues
    // nothing.
    SendMessage(d, WM_COMMAND, 2999, 0);
    EXPECT_EQ(IsDlgButtonChecked(d, 3013), BST_CHECKED) << "the same marking keeps the angle";
    EXPECT_EQ(schlange(), std::vector<std::string>{}) << "a refresh queues nothing";
    // A second marked line makes the marking new. The refresh then resets the field to 0.0 and the
    // button to 3010, so 90 is applied in full again.
    markierteLinie(50);
    SendMessage(d, WM_COMMAND, 2999, 0);
    GetDlgItemText(d, 3016, t, sizeof t);
    EXPECT_STREQ(t, "0.0");
    EXPECT_EQ(IsDlgButtonChecked(d, 3010), BST_CHECKED);
    tippen(d, 3016, "90");
    SendMessage(d, WM_COMMAND, 2500, 0);
    EXPECT_EQ(schlange(), std::vector<std::string>{"DRH 900"}) << "a new marking starts at 0";
}

// Exchange dialog 1231. Row n has old text at 3000+10n, new text at 3001+10n and a tick at
// 3002+10n. Editing the texts ticks the row only when they differ and the new one is not blank.
TEST_F(MrkTest, ExchangeQueuesTheTickedRows)
{
    HWND d = oeffnen(1231);
    ASSERT_NE(d, 0u);
    struct Zeile {
        int zeile;
        const char *alt, *neu;
        bool haken;
    } zeilen[] = {
        {0, "Motor", "Pumpe", true}, {2, "2.5", "2.5", false}, {5, "3", "  ", false}, {6, "K1", "K2", true},
    };
    // Row 2 has equal texts and row 5 a blank replacement, so neither ticks. Rows 0 and 6 tick.
    for (const Zeile& z : zeilen) {
        SetDlgItemText(d, 3000 + 10 * z.zeile, z.alt);
        SetDlgItemText(d, 3001 + 10 * z.zeile, z.neu);
        pumpen();
        EXPECT_EQ(IsDlgButtonChecked(d, 3002 + 10 * z.zeile) == BST_CHECKED, z.haken) << z.zeile;
    }
    // Confirming queues one TAU record per ticked row: row 0 with prefix TFA, row 6 with prefix
    // ZB. Then the dialog closes.
    SendMessage(d, WM_COMMAND, 2500, 0);
    pumpen();
    std::vector<std::string> texte;
    for (const BEF& b : saetze()) {
        EXPECT_STREQ(BefName(b.code), "TAU");
        texte.push_back(b.text);
    }
    EXPECT_EQ(texte, (std::vector<std::string>{"TFA Motor Pumpe", "ZB K1 K2"}));
    EXPECT_EQ(wiDlgSuchen("DB1231"), 0u);
    // The editor reaches it through its own table.
    EdtAufrufTabelle().DB1231Oeffnen();
    pumpen();
    EXPECT_NE(wiDlgSuchen("DB1231"), 0u);
}

// Macro dialog 1311 lists the .mac files of directory 2 by name without extension. The extension
// match ignores case, and drei.txt is left out.
TEST_F(MrkTest, AMacroIsPlayedWithParallelLinesOffUnlessKept)
{
    fs::path ordner = dbpruef::tempName("makros");
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    // Each file gets a single line; only its extension matters for the listing.
    for (const char* n : {"eins.mac", "Zwei.MAC", "drei.txt"}) std::ofstream(ordner / n) << "Text x\r\n";
    // Directory 2 is the one the dialog lists macros from.
    VerSetzen(2, ordner.c_str());
    // The editor state's bd is set to "ELT" before the dialog opens.
    STT s = *modh::EditorZustand();
    strkopie(s.bd, sizeof s.bd, "ELT", STTBDSUP);
    modh::EditorZustandSetzen(&s);
    HWND d = oeffnen(1311);
    ASSERT_NE(d, 0u);
    std::vector<std::string> namen;
    for (int i = 0; i < SendDlgItemMessage(d, 3020, LB_GETCOUNT, 0, 0); ++i) {
        char t[64];
        SendDlgItemMessage(d, 3020, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
        namen.push_back(t);
    }
    // Sorted so the comparison does not depend on listing order. "Zwei" sorts before "eins"
    // because upper case comes first.
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"Zwei", "eins"}));
    SendMessage(d, WM_COMMAND, 2500, 0);
    EXPECT_EQ(BefAnzahl(), 0) << "nothing chosen, nothing played";
    // A start index of -1 searches the whole list for "Zwei".
    const int zwei = static_cast<int>(SendDlgItemMessage(d, 3020, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>("Zwei")));
    SendDlgItemMessage(d, 3020, LB_SETCURSEL, static_cast<WPARAM>(zwei), 0);
    // Command 2510 shows the selected macro's file in a text window titled with its path. Command
    // 2501 on that window closes it.
    SendMessage(d, WM_COMMAND, 2510, 0);
    pumpen();
    HWND t = wiDlgSuchen("TEXTANZEIGEN");
    ASSERT_NE(t, 0u);
    char titel[300];
    GetWindowText(t, titel, sizeof titel);
    EXPECT_EQ(fs::path(titel).filename(), "Zwei.mac");
    SendMessage(t, WM_COMMAND, 2501, 0);
    pumpen();
    SendMessage(d, WM_COMMAND, 2500, 0);
    pumpen();
    ASSERT_EQ(BefAnzahl(), 1);
    BEF b;
    BefVorne(&b);
    EXPECT_STREQ(BefName(b.code), "MAC");
    EXPECT_STREQ(b.text, "Zwei");
    // Playing a macro queues MAC with the bare name and switches parallel lines off, unless box
    // 3100 is ticked.
    EXPECT_EQ(MflAn(), 0) << "parallel lines are switched off first";
    EXPECT_EQ(wiDlgSuchen("DB1311"), 0u);
    BefLeeren();
    // Kept on: the parallel lines stay.
    d = oeffnen(1311);
    ASSERT_NE(d, 0u);
    CheckDlgButton(d, 3100, BST_CHECKED);
    SendDlgItemMessage(d, 3020, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, 2500, 0);
    pumpen();
    EXPECT_EQ(BefAnzahl(), 1);
    VerSetzen(2, "");
    fs::remove_all(ordner);
}


// A macro chosen in the dialog runs to its end: the dialog's own close is
// still queued when the editor runs it, and is no reason to stop. Macros
// of the open project are listed before those beside the library, a name
// in both once.
TEST_F(MrkTest, AMacroChosenInTheDialogRunsToItsEnd)
{
    // Both directories hold lauf.mac. The list shows the project's first and names lauf only once.
    const fs::path projekt = dbpruef::tempName("mrk-projekt"), bib = dbpruef::tempName("mrk-bib");
    for (const fs::path& o : {projekt, bib}) {
        fs::remove_all(o);
        fs::create_directories(o);
    }
    // Run to its end, the project's lauf leaves $2 = 2 * 7 = 14. The library's lauf would leave
    // 99.
    std::ofstream(projekt / "lauf.mac") << "$1 = 1\n$1 = $1+1\n$2 = $1*7\n";
    std::ofstream(bib / "lauf.mac") << "$2 = 99\n";
    std::ofstream(bib / "bibmakro.mac") << "$3 = 1\n";
    VerSetzen(1, projekt.c_str());
    VerSetzen(2, bib.c_str());
    STT st = *modh::EditorZustand();
    strkopie(st.bd, sizeof st.bd, "ELT", STTBDSUP);
    modh::EditorZustandSetzen(&st);
    // $2 starts at 0, so 14 appears only if all three lines of the project's lauf ran.
    MakroVariableSetzen(2, 0);
    HWND d = oeffnen(1311);
    ASSERT_NE(d, 0u);
    std::vector<std::string> namen;
    for (int i = 0; i < SendDlgItemMessage(d, 3020, LB_GETCOUNT, 0, 0); ++i) {
        char t[64];
        SendDlgItemMessage(d, 3020, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
        namen.push_back(t);
    }
    EXPECT_EQ(namen, (std::vector<std::string>{"lauf", "bibmakro"}));
    SendDlgItemMessage(d, 3020, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, 2500, 0);
    ASSERT_EQ(BefAnzahl(), 1);
    BEF b;
    BefVorne(&b);
    EXPECT_STREQ(BefName(b.code), "MAC");
    // What the editor does with MAC, the dialog's close still queued.
    EXPECT_EQ(MakroStarten(b.text, 0), 0);
    EXPECT_EQ(MakroAusdruck("$2"), 14) << StatusLetzterText();
    EXPECT_EQ(std::string(StatusLetzterText()).find("abgebrochen"), std::string::npos) << StatusLetzterText();
    pumpen();
    EXPECT_EQ(wiDlgSuchen("DB1311"), 0u);
    BefLeeren();
    VerSetzen(1, "");
    VerSetzen(2, "");
    fs::remove_all(projekt);
    fs::remove_all(bib);
}

// MrkBauName trims spaces, upper-cases and keeps ten characters: "schaltgeraet" (12 letters)
// becomes "SCHALTGERA". Empty input stays empty.
TEST(MrkBau, TheComponentNameIsUpperCaseAndTen)
{
    EXPECT_EQ(MrkBauName("  schaltgeraet  "), "SCHALTGERA");
    EXPECT_EQ(MrkBauName("motor"), "MOTOR");
    EXPECT_EQ(MrkBauName(""), "");
}

// Component dialog 1300. Enter queues SB with the normalised name. Button 2501 is disabled until a
// definition is running. Button 2502 queues LB 0 and closes the dialog.
TEST_F(MrkTest, AComponentDefinitionStartsEndsAndIsAbandoned)
{
    HWND d = oeffnen(1300);
    ASSERT_NE(d, 0u);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 2500)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 2501))) << "nothing to end yet";
    SetDlgItemText(d, 3000, "schaltgeraet");
    SendMessage(d, WM_COMMAND, 1, 0);
    pumpen();
    std::vector<BEF> s = saetze();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_STREQ(BefName(s[0].code), "SB");
    EXPECT_STREQ(s[0].text, "SCHALTGERA");
    SendMessage(d, WM_COMMAND, 2502, 0);
    pumpen();
    EXPECT_EQ(schlange(), std::vector<std::string>{"LB 0"});
    EXPECT_EQ(wiDlgSuchen("DB1300"), 0u);
}

// Record dialog 1310. Radio 3020 (save) is preselected with no recording running; 3021 (record)
// enables 2500 and disables 2501.
TEST_F(MrkTest, AMacroIsRecordedOrSavedWithANameOnly)
{
    fs::path ordner = dbpruef::tempName("recmak");
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    std::ofstream(ordner / "alt.mac") << "Text x\r\n";
    VerSetzen(2, ordner.c_str());
    // Both directories point at the same folder, so alt.mac is an existing file where saving
    // looks.
    VerSetzen(1, ordner.c_str());  // saved into the open project
    STT st = *modh::EditorZustand();
    strkopie(st.bd, sizeof st.bd, "ELT", STTBDSUP);
    modh::EditorZustandSetzen(&st);
    HWND d = oeffnen(1310);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(IsDlgButtonChecked(d, 3020), BST_CHECKED) << "no recording: save directly";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 2500)));
    klick(d, 3021);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 2500)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 2501)));
    // No name: message 96 in a box, nothing queued.
    plNachrichtBoxFragenLeeren();
    // With no name, the message box mentions "Namen" and nothing is queued.
    SendMessage(d, WM_COMMAND, 2500, 0);
    pumpen();
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_NE(plNachrichtBoxFragen()[0].text.find("Namen"), std::string::npos);
    EXPECT_EQ(BefAnzahl(), 0);
    SetDlgItemText(d, 3000, "neu");
    // The refresh must not overwrite a name the user is typing.
    SendMessage(d, WM_COMMAND, 2999, 0);
    EXPECT_EQ(text(d, 3000), "neu") << "a refresh leaves the name being typed";
    SendMessage(d, WM_COMMAND, 2500, 0);
    pumpen();
    std::vector<BEF> s = saetze();
    ASSERT_EQ(s.size(), 1u);
    // Recording queues REC with 0 and the name as typed.
    EXPECT_STREQ(BefName(s[0].code), "REC");
    EXPECT_EQ(s[0].iarg[0], 0);
    EXPECT_STREQ(s[0].text, "neu");
    // Saving over an existing file asks; "no" queues nothing.
    klick(d, 3020);
    SetDlgItemText(d, 3000, "alt");
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDNO);
    // Saving over alt.mac asks first. "No" queues nothing and leaves the dialog open.
    SendMessage(d, WM_COMMAND, 2501, 0);
    pumpen();
    EXPECT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_EQ(BefAnzahl(), 0);
    EXPECT_NE(wiDlgSuchen("DB1310"), 0u);
    plNachrichtBoxAntwort(IDYES);
    SendMessage(d, WM_COMMAND, 2501, 0);
    pumpen();
    s = saetze();
    ASSERT_EQ(s.size(), 1u);
    // "Yes" queues REC 2 with the full path of the file and closes the dialog.
    EXPECT_EQ(s[0].iarg[0], 2);
    EXPECT_EQ(fs::path(s[0].text), ordner / "alt.mac");
    EXPECT_EQ(wiDlgSuchen("DB1310"), 0u);
    plNachrichtBoxSkriptLeeren();
    VerSetzen(1, "");
    VerSetzen(2, "");
    fs::remove_all(ordner);
}

// The macro and component names live in the editor: what the editor runs
// reaches the dialogs through the refresh, what the dialogs confirm is kept
// by the editor for the next opening.
TEST_F(MrkTest, MacroAndComponentNamesAreTheEditors)
{
    // Dialogs 1310 and 1300 read and write the names kept in BefFlags. The names are cleared first
    // so nothing from earlier tests shows.
    fs::path bib = dbpruef::tempName("mrk-namen");
    dbpruef::kleineBibliothek(bib, {"MOTOR"});
    BefFlags()->makro[0] = BefFlags()->bauteil[0] = '\0';
    // Runs one record as the editor would, then sends the refresh to every dialog so they pick up
    // the new state.
    auto ausfuehren = [](int code, int i0, const char* text) {
        BEF b{};
        b.code = static_cast<uint8_t>(code);
        b.iarg[0] = i0;
        BefTextSetzen(&b, text);
        BefAusfuehren(&b);
        wiDlgAllenSenden(2999, 0);
        pumpen();
    };
    HWND rec = oeffnen(1310);
    HWND bau = oeffnen(1300);
    ASSERT_NE(rec, 0u);
    ASSERT_NE(bau, 0u);
    EXPECT_EQ(text(rec, 3000), "");
    // Codes 160, 135 and 137 are REC, SB and LB.
    ausfuehren(160, 0, "ablauf");  // REC 0: a recording starts
    EXPECT_STREQ(BefFlags()->makro, "ablauf");
    EXPECT_EQ(text(rec, 3000), "ablauf");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(rec, 3010))) << "the recording shows";
    // REC -1 ends the recording without keeping it.
    ausfuehren(160, -1, "");  // discarded
    // The definition name is trimmed and upper-cased, as in MrkBauName.
    ausfuehren(135, 0, "  relais");  // SB: a definition starts
    EXPECT_STREQ(BefFlags()->bauteil, "RELAIS");
    EXPECT_EQ(text(bau, 3000), "RELAIS");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(bau, 2501)));
    ausfuehren(137, 0, "");  // LB
    // Drains whatever the runs queued, so only the dialogs' confirmations follow.
    saetze();
    // Confirmed in the dialogs, kept by the editor.
    klick(rec, 3020);
    // The spaces are trimmed before the name is stored.
    SetDlgItemText(rec, 3000, " neu ");
    SendMessage(rec, WM_COMMAND, 2501, 0);
    pumpen();
    EXPECT_STREQ(BefFlags()->makro, "neu");
    SetDlgItemText(bau, 3000, "schalter");
    SendMessage(bau, WM_COMMAND, 2501, 0);
    pumpen();
    EXPECT_STREQ(BefFlags()->bauteil, "SCHALTER");
    saetze();
    rec = oeffnen(1310);
    bau = oeffnen(1300);
    EXPECT_EQ(text(rec, 3000), "neu");
    EXPECT_EQ(text(bau, 3000), "SCHALTER");
    wiDlgAlleSchliessen();
    pumpen();
    VerSetzen(2, "");
    fs::remove_all(bib);
}

}  // namespace

namespace {

// Fixture for dialog 1230, the objects near the cursor. Every layer is made visible and MarkBefTxt
// is set to 0, so the list starts in its short-line form.
class MrkNahTest : public dbpruef::SchlangeTest {
protected:
    void SetUp() override
    {
        SchlangeTest::SetUp();
        for (int l = 1; l <= LAYERSUP; ++l) LayerSichtSetzen(l, 1);
        EXPECT_EQ(ProfilZahlSchreiben("ArbPlatz", "MarkBefTxt", 0), 0);
    }
    // Inserts a record of the given code with arguments 2 and 1 and an optional text at (x, y) on
    // a layer. Returns its id.
    static int einfuegen(int code, double x, double y, const char* text, int layer = 1)
    {
        BEF b{};
        b.code = static_cast<uint8_t>(code);
        b.darg[0] = 2;
        b.darg[1] = 1;
        if (text != nullptr) BefTextSetzen(&b, text);
        STT s{};
        SttInit(&s, nullptr);
        s.x = x;
        s.y = y;
        s.layer = layer;
        return TzEinfuegen(&b, &s);
    }
    // Reads the rows of list 3100 into strings; each row must fit 256 bytes.
    static std::vector<std::string> zeilen(HWND d)
    {
        std::vector<std::string> v;
        for (int i = 0; i < SendDlgItemMessage(d, 3100, LB_GETCOUNT, 0, 0); ++i) {
            char t[256] = "";
            SendDlgItemMessage(d, 3100, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
            v.push_back(t);
        }
        return v;
    }
};

// MrkKurzText pads each kind to 30 columns and then adds the position. The position uses two
// 7-wide fields with a decimal comma: 12.26 becomes "   12,3". A text is quoted and cut to 25
// characters plus " ..". Lines show two decimals, arcs two integers, and code 81 its name.
TEST(MrkKurz, ShortLinesOfTheKinds)
{
    STT s{};
    s.x = 12.26;
    s.y = -3;
    BEF b{};
    b.code = 50;
    BefTextSetzen(&b, "Eine Beschriftung mit 37 Zeichen Text");
    const std::string pos = "   12,3   -3,0";
    EXPECT_EQ(MrkKurzText(b, s), "\"Eine Beschriftung mit 37 ..\" " + pos);
    b = BEF{};
    b.code = 40;
    b.darg[0] = 10;
    b.darg[1] = -2.5;
    EXPECT_EQ(MrkKurzText(b, s), "ZL     10,0   -2,5            " + pos);
    b.code = 65;
    b.iarg[0] = 0;
    b.iarg[1] = 900;
    EXPECT_EQ(MrkKurzText(b, s), "BOG    0  900                 " + pos);
    b = BEF{};
    b.code = 81;
    BefTextSetzen(&b, "MOTOR");
    EXPECT_EQ(MrkKurzText(b, s), "MOTOR                         " + pos);
}

// Only objects near the cursor on visible layers are listed. The one at (100, 100) and the one on
// layer 7 drop out, leaving the text and the line.
TEST_F(MrkNahTest, TheObjectsNearTheCursorAndTheirMarks)
{
    const int text = einfuegen(50, 1, 1, "Eine Beschriftung mit 37 Zeichen Text");
    const int linie = einfuegen(40, 5, 5, nullptr);
    einfuegen(40, 100, 100, nullptr);     // too far
    einfuegen(40, 2, 2, nullptr, 7);      // hidden layer
    // Layer 7 is hidden after its object is inserted and before the dialog collects the list.
    LayerSichtSetzen(7, 0);
    TzMarkSetzen(linie, 1);
    HWND d = oeffnen(1230);
    ASSERT_NE(d, 0u);
    std::vector<std::string> z = zeilen(d);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].substr(0, 29), "\"Eine Beschriftung mit 37 ..\"");
    // Each row carries the object's id from column 80 on.
    EXPECT_EQ(z[0].substr(80), std::to_string(text));
    EXPECT_EQ(SendDlgItemMessage(d, 3100, LB_GETSEL, 0, 0), 0);
    EXPECT_GT(SendDlgItemMessage(d, 3100, LB_GETSEL, 1, 0), 0) << "the marked line is selected";
    SendDlgItemMessage(d, 3100, LB_SETSEL, TRUE, 0);
    // Selecting the text row queues _ELA with its id and 1, marking it.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(3100, LBN_SELCHANGE), 0);
    std::vector<BEF> s = saetze();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_STREQ(BefName(s[0].code), "_ELA");
    EXPECT_EQ(s[0].iarg[0], text);
    EXPECT_EQ(s[0].iarg[1], 1);
    // Box 3000 switches the rows to the records' text form. Confirming saves that choice as
    // MarkBefTxt = 1 for the next opening.
    klick(d, 3000);
    EXPECT_EQ(zeilen(d)[0].substr(0, 3), "TFA") << "the records' text form";
    SendMessage(d, WM_COMMAND, 2500, 0);
    pumpen();
    EXPECT_EQ(ProfilZahlLesen("ArbPlatz", "MarkBefTxt"), 1);
    // The next opening, as after a new start, shows the records' text form.
    d = oeffnen(1230);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(IsDlgButtonChecked(d, 3000), BST_CHECKED);
    EXPECT_EQ(zeilen(d)[0].substr(0, 3), "TFA");
}

}  // namespace
