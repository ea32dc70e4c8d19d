// The list display and its input on the real display control of a dialog:
// counts, geometry, scrolling, the paint command stream, picture names, and
// one table of input sequences (keys, clicks, wheel, modes, in-place
// navigation) with the events they raise.
#include <cstring>
#include <functional>

#include "platform/fenster/pruefnaht.h"
#include "tests/controls/ctlh3_pruef.h"
#include "controls/pruefnaht.h"
#include "winlib/pruefnaht.h"
#include "winlib/tbarhaken.h"

namespace {

using h3::Ereignis;
using h3::LISTE;

// Rows of the list under test: heights and what the paint callback draws.
std::vector<int> hoehen;
// Rows past the end of hoehen are 2 half-lines high, one normal line, so a test that leaves hoehen
// empty gets a list of single-line rows.
int hoehe(int zeile) { return zeile < static_cast<int>(hoehen.size()) ? hoehen[zeile] : 2; }
std::function<void(int)> maler;
// Forwards to the test's own paint callback only when one is set; with maler null every row paints
// its cell but draws no text of its own.
void malen(int zeile)
{
    if (maler) maler(zeile);
}

// Shared fixture: lh holds wiDlgEinheit(8) and is used as the pixel height of a 2-half-line row;
// cw holds wiDlgEinheit(4) and is the step per text column, so a column c starts at c * cw + 2.
class Liste : public h3::Fixture {
public:
    int lh = 0, cw = 0;

    void SetUp() override
    {
        h3::Fixture::SetUp();
        hoehen.clear();
        maler = nullptr;
        lh = wiDlgEinheit(8);
        cw = wiDlgEinheit(4);
        // Messages the fixture's dialog hands on go to the list's handler, so keys, clicks and
        // commands reaching the display control drive the list under test.
        h3::weiter = [](UINT m, WPARAM wp, LPARAM lp) { LisNachricht(LISTE, m, wp, lp); };
    }
    void TearDown() override
    {
        // maler is global and may capture a finished test's locals (PictureNameForms captures a
        // pointer to its table by reference), so it is cleared before the next test can paint.
        maler = nullptr;
        h3::Fixture::TearDown();
    }

    // Creating the list and setting its count already raise events and paint; both queues are
    // drained so a test sees only what its own steps produce.
    void anlegen(int n)
    {
        LisAnlegen(LISTE, hoehe, malen, h3::ereignisRecorder);
        LisAnzahlSetzen(LISTE, n);
        nimmEreignisse();
        nimmBefehle();
    }

    // Assumes every row above is one line (lh pixels) high: row 2 maps to y = 2 * lh + 4, 20
    // pixels in, so it is wrong for lists with tall rows.
    POINT zeilenPunkt(int zeile) const { return plHeadlessPunkt(item(LISTE), 20, zeile * lh + 4); }
    // Focus first so the key reaches the list; modifiers go down before the key and up after it in
    // reverse order, then the pump delivers the queued input.
    void taste(UINT vk, bool shift = false, bool strg = false)
    {
        SetFocus(item(LISTE));
        if (shift) plHeadlessTasteRunter(VK_SHIFT);
        if (strg) plHeadlessTasteRunter(VK_CONTROL);
        plHeadlessTaste(vk);
        if (strg) plHeadlessTasteHoch(VK_CONTROL);
        if (shift) plHeadlessTasteHoch(VK_SHIFT);
        h3::pumpen();
    }
    // knopf 1 is the right button in the input table below; Ctrl is held around the click for
    // toggling marks.
    void klick(int zeile, int knopf = 0, bool strg = false)
    {
        POINT p = zeilenPunkt(zeile);
        if (strg) plHeadlessTasteRunter(VK_CONTROL);
        plHeadlessKlick(p.x, p.y, knopf);
        if (strg) plHeadlessTasteHoch(VK_CONTROL);
        h3::pumpen();
    }
};

// Count changes clamp the cursor and report it: 4 when the count changed with the cursor kept, 14
// for the cursor itself.
TEST_F(Liste, CountsSetTheCursorAndRaiseFourThenFourteen)
{
    LisAnlegen(LISTE, nullptr, malen, h3::ereignisRecorder);
    EXPECT_EQ(LisAkt(LISTE), 0) << "a new list has cursor 0";
    nimmBefehle();

    LisAnzahlSetzen(LISTE, 0);
    EXPECT_EQ(LisAkt(LISTE), -1);
    // An empty list has no cursor: it becomes -1 and event 14 carries that -1.
    EXPECT_EQ(nimmEreignisse(), (std::vector<Ereignis>{{14, -1}}));
    auto b = nimmBefehle();
    EXPECT_TRUE(enthaelt(b, "focus 0 0 0 0")) << "no focus box without a cursor row";
    for (const std::string& t : b) EXPECT_NE(t.rfind("fill", 0), 0u) << "no row painted: " << t;

    LisAnzahlSetzen(LISTE, 20001);
    // 20001 rows are capped at 20000.
    EXPECT_EQ(LisAnzahl(LISTE), 20000);
    EXPECT_EQ(LisAkt(LISTE), -1) << "the cursor stays where LisAnzahlSetzen(0) left it";
    LisAktSetzen(LISTE, 3);
    nimmEreignisse();
    LisAnzahlSetzen(LISTE, 5);
    EXPECT_EQ(LisAkt(LISTE), 3);
    // Cursor 3 still fits in 5 rows, so it stays and raises 4 then 14.
    EXPECT_EQ(nimmEreignisse(), (std::vector<Ereignis>{{4, 3}, {14, 3}}));
    LisAnzahlSetzen(LISTE, 2);
    // With 2 rows the cursor 3 cannot stay: it moves to 2 - 1 = 1.
    EXPECT_EQ(LisAkt(LISTE), 1) << "n <= cursor moves the cursor to n - 1";
}

TEST_F(Liste, PaintStreamGridAndTallRows)
{
    // Heights in half-lines: row 0 covers 0..1, row 1 covers 2..5, row 2 covers 6..7.
    hoehen = {2, 4, 2};
    maler = [](int zeile) {
        if (zeile == 1) LisText(1, 2, "zweite");
    };
    LisFarbenSetzen(10, 20, 30, 40, 50, 60, 70, 80, 90);
    anlegen(3);
    LisAktSetzen(LISTE, 1);
    auto b = nimmBefehle();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.front(), "clear");
    EXPECT_EQ(b.back(), "paint");
    // Row 1 starts at half-line 2 and is 4 half-lines high.
    const int oben = 2 * lh / 2 + 3, unten = 6 * lh / 2 + 3;
    EXPECT_TRUE(enthaelt(b, "bgcolor 10 20 30")) << "the cursor row takes the cursor colour";
    const std::string text = std::string("ltext ") + std::to_string(cw + 2) + " " + std::to_string((2 + 2) * lh / 2 + lh) +
                             " \x02zweite";
    EXPECT_TRUE(enthaelt(b, text)) << "line 2 of a 4-half-line row is its second text line";
    bool fokus = false;
    for (const std::string& t : b) {
        // The focus box starts at column 1 and the row's top; its last number must be the row's
        // bottom.
        if (t.rfind("focus 1 " + std::to_string(oben) + " ", 0) == 0) {
            fokus = true;
            EXPECT_EQ(t.substr(t.rfind(' ') + 1), std::to_string(unten));
        }
    }
    EXPECT_TRUE(fokus);

    // Shift-Down marks rows 1 and 2: the cursor row 2 now takes the marked colour.
    nimmBefehle();
    // From cursor 1, Shift-Down marks rows 1 and 2 and the cursor moves to 2, which is now painted
    // as marked rather than as the cursor row.
    taste(VK_DOWN, true);
    b = nimmBefehle();
    int markiert = 0;
    for (const std::string& t : b) markiert += t == "bgcolor 40 50 60";
    EXPECT_EQ(markiert, 2);
    EXPECT_FALSE(enthaelt(b, "bgcolor 10 20 30"));
    // List colours are global, so the test sets them back before ending; otherwise later tests
    // would paint in these test colours.
    LisFarbenSetzen(215, 232, 255, 200, 240, 224, 255, 248, 220);
}

TEST_F(Liste, BackgroundPatchRunsToTheRightEdgeInTheRowColour)
{
    maler = [](int) { LisHintergrund(2); };
    LisFarbenSetzen(10, 20, 30, 40, 50, 60, 70, 80, 90);
    anlegen(2);
    LisNeuAufbauen(LISTE);
    auto b = nimmBefehle();
    // The display control answers the "get size" text by putting its width into its window text,
    // read back as a number.
    SetWindowText(item(LISTE), "get size");
    char antwort[41] = {};
    GetWindowText(item(LISTE), antwort, sizeof antwort);
    const int w = std::atoi(antwort);
    // LisHintergrund(2) fills from column 2 (2 * cw + 2) to the last pixel w - 1; row 0 spans y 3
    // to lh + 3, row 1 lh + 3 to 2 * lh + 3.
    const std::string cursorZeile = "fill " + std::to_string(2 * cw + 2) + " 3 " + std::to_string(w - 1) + " " +
                                    std::to_string(2 * lh / 2 + 3);
    const std::string zweite = "fill " + std::to_string(2 * cw + 2) + " " + std::to_string(2 * lh / 2 + 3) + " " +
                               std::to_string(w - 1) + " " + std::to_string(4 * lh / 2 + 3);
    ASSERT_TRUE(enthaelt(b, cursorZeile));
    ASSERT_TRUE(enthaelt(b, zweite));
    // Each fill must come right after its colour: row 0 is the new list's cursor row, row 1 a
    // plain row.
    for (size_t i = 1; i < b.size(); ++i) {
        if (b[i] == cursorZeile) {
            EXPECT_EQ(b[i - 1], "color 10 20 30") << "the cursor row's colour";
        }
        if (b[i] == zweite) {
            EXPECT_EQ(b[i - 1], "color 255 255 255") << "a normal row's colour";
        }
    }
    LisFarbenSetzen(215, 232, 255, 200, 240, 224, 255, 248, 220);
}

// Ctrl+A marks every row and takes the marks back; a list whose rows are set
// again (a page read afresh) has no mark, so the next Ctrl+A marks all again:
// after a PDF export refreshed the project list, Ctrl+A marked nothing and
// the next export wrote an empty file.
TEST_F(Liste, CtrlAMarksAllAgainAfterTheRowsWereSetAnew)
{
    anlegen(5);
    // Sends the command the display raises for Ctrl+A straight to the list, without going through
    // key input.
    auto strgA = [] { LisNachricht(LISTE, WM_COMMAND, LISTE, ('a' << 16) | 1); };  // the display's Ctrl+A
    auto markiert = [] { return LisMarkiertAnzahl(LISTE); };
    strgA();
    EXPECT_EQ(markiert(), 5);
    strgA();
    EXPECT_EQ(markiert(), 0) << "the second Ctrl+A takes the marks back";
    strgA();
    ASSERT_EQ(markiert(), 5);
    LisAnzahlSetzen(LISTE, 6);  // the list read again: no mark
    EXPECT_EQ(markiert(), 0);
    strgA();
    EXPECT_EQ(markiert(), 6);
}

TEST_F(Liste, TopAtTheEndAndTheScrollLimit)
{
    anlegen(100);
    const int seite = LisSeite(LISTE);
    ASSERT_GT(seite, 4);
    LisAktSetzen(LISTE, 99);
    // Top is in half-lines: 100 rows give 200, and with the cursor on the last row the top is 200
    // - seite + 1, e.g. 181 for a 20-half-line page.
    EXPECT_EQ(LisOben(LISTE), 200 - seite + 1);
    // The wheel may go one normal row further than the scroll bar's range.
    for (int i = 0; i < 10; ++i) LisNachricht(LISTE, WM_COMMAND, LISTE, ('>' << 16) | 1);
    EXPECT_EQ(LisOben(LISTE), 200 - seite + 1);
    EXPECT_EQ(LisAkt(LISTE), 99) << "the wheel never moves the cursor";
}

TEST_F(Liste, PictureNameForms)
{
    struct Fall {
        const char* name;
        HMODULE modul;
        const char* erwartet;  // after "bmpXX x y 0 0 "
    };
    // A path is a file picture; a leading dot names a resource with the dot dropped and no module;
    // a plain name is a resource, tagged with the module when one is set.
    const Fall faelle[] = {
        {"bilder/ordner.bmp", 0, "bmpfi X Y 0 0 bilder/ordner.bmp"},
        {".BMPDIROPEN", 77, "bmprc X Y 0 0 BMPDIROPEN"},
        {"ORDNER", 77, "bmprc X Y 0 0 ORDNER(77)"},
        {"ORDNER", 0, "bmprc X Y 0 0 ORDNER"},
    };
    const Fall* jetzt = &faelle[0];
    maler = [&](int zeile) {
        if (zeile == 0) LisBild(2, 0, jetzt->name);
    };
    anlegen(1);
    for (const Fall& f : faelle) {
        jetzt = &f;
        TbarBildModulSetzen(f.modul);
        LisNeuAufbauen(LISTE);
        std::string soll = f.erwartet;
        // X is column 2 (2 * cw + 2) and Y the top offset 3 of row 0.
        soll.replace(soll.find('X'), 1, std::to_string(2 * cw + 2));
        soll.replace(soll.find('Y'), 1, std::to_string(3));
        EXPECT_TRUE(enthaelt(nimmBefehle(), soll)) << f.name;
    }
    // The picture module is global state; it is set back to none for the following tests.
    TbarBildModulSetzen(0);
}

// ---- Input: one table of sequences ---------------------------------------------------------------

void zelleText(int, int spalte, int* start, int* breite, char* text, int groesse)
{
    *start = spalte * 10;
    *breite = 8;
    // Column c's cell starts at c * 10 and is 8 wide, always holding "Wert".
    std::snprintf(text, static_cast<size_t>(groesse), "Wert");
}
void zelleSpeichern(int, int, const char*) {}

// One input case: row count, optional set-up, the input, the events expected from the input alone,
// and optional checks after it.
struct Ablauf {
    const char* name;
    int zeilen;
    std::function<void(Liste&)> vorher;
    std::function<void(Liste&)> tun;
    std::vector<Ereignis> erwartet;
    std::function<void(Liste&)> pruefen;
};

// Each parameter is an index into ablaeufe().
class ListenEingabe : public Liste, public ::testing::WithParamInterface<int> {};

const std::vector<Ablauf>& ablaeufe()
{
    // Built once as a static, because INSTANTIATE_TEST_SUITE_P reads its size when the tests are
    // registered.
    static const std::vector<Ablauf> v = {
        {"empty list: keys and the Applications key raise nothing", 0, nullptr,
         [](Liste& l) {
             l.taste(VK_DOWN);
             l.taste(VK_APPS);
         },
         {},
         [](Liste&) { EXPECT_EQ(LisAkt(LISTE), -1); }},
        {"a click on the cursor row gives 11", 5, [](Liste&) { LisAktSetzen(LISTE, 2); },
         [](Liste& l) { l.klick(2); },
         {{11, 2}},
         [](Liste&) {
             int x, y;
             // LisKlickHolen returns 1 when the last activation came by mouse.
             EXPECT_EQ(LisKlickHolen(LISTE, &x, &y), 1) << "by mouse";
         }},
        {"a click on another row gives 1", 5, nullptr, [](Liste& l) { l.klick(3); }, {{1, 3}}, nullptr},
        {"Shift-Down from 3 sets the anchor", 6, [](Liste&) { LisAktSetzen(LISTE, 3); },
         [](Liste& l) { l.taste(VK_DOWN, true); },
         {{1, 4}, {14, 4}},
         [](Liste&) {
             // The anchor stays on 3, where Shift-Down started, while the cursor moves to 4; both
             // are marked.
             EXPECT_EQ(LisAnkerOderAkt(LISTE), 3);
             EXPECT_EQ(LisIstMarkiert(LISTE, 3), 1);
             EXPECT_EQ(LisIstMarkiert(LISTE, 4), 1);
             EXPECT_EQ(LisIstMarkiert(LISTE, 5), 0);
             EXPECT_EQ(LisMarkiertAnzahl(LISTE), 2);
         }},
        {"a right click below the rows gives 15", 2, [](Liste&) { LisAktSetzen(LISTE, 1); },
         [](Liste& l) { l.klick(6, 1); },
         {{15, 1}},
         [](Liste&) { EXPECT_EQ(LisAkt(LISTE), 1); }},
        {"a right click on a row moves the cursor and gives 3", 4, nullptr, [](Liste& l) { l.klick(2, 1); },
         {{3, 2}}, nullptr},
        {"the wheel moves the view by 4 half-lines, not the cursor", 100, nullptr,
         [](Liste& l) {
             POINT p = l.zeilenPunkt(1);
             SetFocus(l.item(LISTE));
             // One wheel notch down (-1) moves the top by 4 half-lines, two rows.
             plHeadlessRad(p.x, p.y, -1);
             h3::pumpen();
         },
         {},
         [](Liste&) {
             EXPECT_EQ(LisOben(LISTE), 4);
             EXPECT_EQ(LisAkt(LISTE), 0);
         }},
        {"single mode: Ctrl-click and Insert mark nothing, Shift sets no anchor", 6,
         [](Liste&) { LisEinzelwahl(LISTE); },
         [](Liste& l) {
             // In single mode the Ctrl-click still moves the cursor (1, 2) and Insert still raises
             // 5 but nothing is marked.
             l.klick(2, 0, true);
             l.taste(VK_INSERT);
             l.taste(VK_DOWN, true);
         },
         {{1, 2}, {5, 2}, {1, 3}, {14, 3}},
         [](Liste&) {
             EXPECT_EQ(LisMarkiertAnzahl(LISTE), 0);
             EXPECT_EQ(LisAnkerOderAkt(LISTE), 3);
         }},
        {"Insert marks the row and moves down; Ctrl-click toggles", 6, nullptr,
         [](Liste& l) {
             // Insert on row 0 raises 5, marks it and moves the cursor to 1; the Ctrl-click then
             // toggles row 4 without marking row 1.
             l.taste(VK_INSERT);
             l.klick(4, 0, true);
         },
         {{5, 0}, {1, 1}, {14, 1}, {1, 4}, {14, 4}},
         [](Liste&) {
             EXPECT_EQ(LisIstMarkiert(LISTE, 0), 1);
             EXPECT_EQ(LisIstMarkiert(LISTE, 1), 0) << "a row was marked already: the old cursor stays unmarked";
             EXPECT_EQ(LisIstMarkiert(LISTE, 4), 1);
             EXPECT_EQ(LisMarkiertAnzahl(LISTE), 2);
         }},
        {"a Ctrl-click in an unmarked list marks the old cursor row too", 6, nullptr,
         [](Liste& l) { l.klick(3, 0, true); },
         {{1, 3}, {14, 3}},
         [](Liste&) {
             // The Ctrl-click marks row 3 and, since nothing was marked, the old cursor row 0 as
             // well.
             EXPECT_EQ(LisMarkiertAnzahl(LISTE), 2);
             EXPECT_EQ(LisIstMarkiert(LISTE, 0), 1);
         }},
        {"Enter, Space, Delete and the arrows sideways", 3, nullptr,
         [](Liste& l) {
             // Each key raises its own event on cursor 0: Enter 2, Space 11, Delete 6, Left 16,
             // Right 17.
             l.taste(VK_RETURN);
             l.taste(VK_SPACE);
             l.taste(VK_DELETE);
             l.taste(VK_LEFT);
             l.taste(VK_RIGHT);
         },
         {{2, 0}, {11, 0}, {6, 0}, {16, 0}, {17, 0}}, nullptr},
        {"in-place Down gives 13, 1, 12 in the same column", 5,
         [](Liste&) {
             // Events from opening the cell are dropped so only those of the step are compared.
             LisEditStart(LISTE, 0, 2, 3, zelleText, zelleSpeichern);
             h3::ereignisse.clear();
         },
         [](Liste& l) {
             // The field reports Down as its step command (+1).
             SendMessage(l.dlg, WM_COMMAND, LISTE + 3, 1);
             h3::pumpen();
         },
         {{13, 0}, {1, 1}, {12, 1}},
         [](Liste&) {
             EXPECT_EQ(LisAkt(LISTE), 1);
             EXPECT_EQ(LisEditSpalte(LISTE), 2);
         }},
        {"Tab past the last editable column goes to column 0 of the next row", 5,
         [](Liste&) {
             LisEditStart(LISTE, 0, 2, 3, zelleText, zelleSpeichern);
             h3::ereignisse.clear();
         },
         [](Liste& l) {
             // LISTE + 4 is the command id the field sends on Tab; the expected events match those
             // of Down.
             SendMessage(l.dlg, WM_COMMAND, LISTE + 4, 1);
             h3::pumpen();
         },
         {{13, 0}, {1, 1}, {12, 1}},
         [](Liste&) { EXPECT_EQ(LisEditSpalte(LISTE), 0); }},
    };
    return v;
}

TEST_P(ListenEingabe, Sequence)
{
    const Ablauf& a = ablaeufe()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(a.name);
    anlegen(a.zeilen);
    // Set-up events are drained after vorher, so erwartet covers only the input of tun.
    if (a.vorher) a.vorher(*this);
    nimmEreignisse();
    a.tun(*this);
    EXPECT_EQ(nimmEreignisse(), a.erwartet);
    if (a.pruefen) a.pruefen(*this);
}

INSTANTIATE_TEST_SUITE_P(Ablaeufe, ListenEingabe, ::testing::Range(0, static_cast<int>(ablaeufe().size())));

TEST_F(Liste, BorderStyleGoesToTheCustomControlsAsEscapeCommands)
{
    anlegen(1);
    // One escape command is sent to the custom control for the style.
    LisDlgStil(1);
    auto b = nimmBefehle();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0], "\x1bS 3") << "style bits 3..7 plus frame 3";
    // Style 0 clears it again and keeps later tests from inheriting the frame.
    LisDlgStil(0);
    EXPECT_EQ(nimmBefehle(), std::vector<std::string>{"\x1bS 0"});
}

// A dialog that moves its open cell on by itself (Tab) takes the typed text
// into its row first: opening the next cell shows the row as it is now,
// not the text the cell before had when it was opened.
TEST_F(Liste, OpeningTheNextCellShowsWhatTheCellBeforeNowHolds)
{
    // Static so the capture-less paint lambda can read it, and reset on each run.
    static std::string wert;
    wert = "?";
    maler = [](int zeile) {
        if (zeile == 0) LisText(1, 0, wert.c_str());
    };
    anlegen(2);
    LisEditStart(LISTE, 0, 0, 1, zelleText, zelleSpeichern);
    nimmBefehle();
    wert = "E1.0";  // what the dialog took from the cell
    // Opening column 2 repaints row 0, which must now draw "E1.0" from the callback.
    LisEditStart(LISTE, 0, 2, 1, zelleText, zelleSpeichern);
    bool gezeigt = false;
    for (const std::string& b : nimmBefehle()) gezeigt = gezeigt || b.find("E1.0") != std::string::npos;
    EXPECT_TRUE(gezeigt) << "the row still shows \"?\"";
}

TEST_F(Liste, PostedCommandsCarryTheRow)
{
    anlegen(5);
    // The three ids are posted for a click, Enter and the Applications key, each with the row as
    // lParam.
    LisBefehle(LISTE, 3001, 3002, 3003);
    klick(3);
    taste(VK_RETURN);
    taste(VK_APPS);
    std::vector<std::pair<WPARAM, LPARAM>> ist;
    // Only the three list ids are compared; other posts in h3::post are left out.
    for (const auto& p : h3::post) {
        if (p.first >= 3001 && p.first <= 3003) ist.push_back(p);
    }
    std::vector<std::pair<WPARAM, LPARAM>> soll = {{3001, 3}, {3002, 3}, {3003, 3}};
    EXPECT_EQ(ist, soll);
}

}  // namespace

// Scrolled by a half-line, the row partly above the top draws no text (only
// the lower halves of its glyphs would show over the first whole row); the
// second line of a tall row whose first line went out still shows.
TEST_F(Liste, ARowScrolledPartlyAboveTheTopLeavesNoGlyphFragments)
{
    hoehen = std::vector<int>(40, 2);
    hoehen[3] = 4;
    maler = [](int zeile) {
        LisText(0, 0, "-X0 Zeile");
        if (zeile == 3) LisText(0, 2, "-W1 zweite");
    };
    anlegen(40);
    // One line-down scrolls by a half-line, so row 0 is cut in half at the top.
    LisNachricht(LISTE, WM_VSCROLL, SB_LINEDOWN, static_cast<LPARAM>(item(LISTE + 1)));
    h3::pumpen();
    ASSERT_EQ(LisOben(LISTE), 1);
    auto b = nimmBefehle();
    int texte = 0;
    for (const std::string& t : b) {
        if (t.rfind("ltext", 0) != 0) continue;
        ++texte;
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(t.c_str(), "ltext %d %d", &x, &y), 2) << t;
        // y - lh is where the text line starts in the view; row 0's line would start half a line
        // above and fail this.
        EXPECT_GE(y - lh + 3, 1) << "a text line starting above the view: " << t;
    }
    EXPECT_GT(texte, 3);
    // The display's top band (above the first whole row's cell) is the background only.
    HWND d = item(LISTE);
    // The pixel at (5, 2) is taken as the background the whole top band must match.
    const COLORREF grund = plFensterPixel(d, 5, 2);
    for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 80; ++x) EXPECT_EQ(plFensterPixel(d, x, y), grund) << x << "," << y;
    // Row 3 (half-lines 6..9) scrolled to start at half-line 7 shows its second line, not its first.
    for (int i = 0; i < 6; ++i) LisNachricht(LISTE, WM_VSCROLL, SB_LINEDOWN, static_cast<LPARAM>(item(LISTE + 1)));
    h3::pumpen();
    ASSERT_EQ(LisOben(LISTE), 7);
    b = nimmBefehle();
    EXPECT_TRUE(enthaelt(b, "ltext 2 " + std::to_string(1 * lh / 2 + lh) + " \x02-W1 zweite"));
    // Its first line would begin half a line above the view and must not be drawn.
    EXPECT_FALSE(enthaelt(b, "ltext 2 " + std::to_string(-1 * lh / 2 + lh) + " \x02-X0 Zeile"));
}
