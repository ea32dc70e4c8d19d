// The element dialogs of measures and placements: the code-92 element,
// the measured line with its kept divisor, factor and decimals, the
// dimension line (fresh element, text, distance, take-a-line, the middle
// kept when its angle turns) and the component placement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "editdlg/element.h"
#include "editdlg/popup.h"
#include "editor/baubf.h"
#include "model/bauteil.h"
#include "model/geometri.h"
#include "model/masslin.h"
#include "model/pruefnaht.h"
#include "model/tempzeic.h"
#include "support/texte.h"
#include "tests/editdlg/dbpruef.h"
#include "tests/bildpruef.h"

namespace fs = std::filesystem;

// Only the placement test below uses this, and it requires a count above zero on the preview
// control.
int gruenePunkte(HWND w);  // vorschau_test.cpp

namespace {

using dbpruef::pumpen;

// Each case gives a length, divisor, factor and decimals and the text expected with a decimal
// comma; for example 100 / 4 x 50 = 1250 with no decimals, and 12.5 with divisor 0 and factor 2
// gives 25,00, the same as divisor 1 would.
TEST(ElMass, TheLengthText)
{
    struct Fall {
        double laenge;
        int teiler, faktor, stellen;
        const char* soll;
    } faelle[] = {
        {12.5, 1, 1, 1, "12,5"},   {12.6, 1, 1, 0, "13"},       {12.5, 0, 2, 2, "25,00"},
        {100, 4, 50, 0, "1250"},   {1e30, 1, 1, 2, "********************"},
    };
    for (const Fall& f : faelle) {
        const std::string t = ElMassText(f.laenge, f.teiler, f.faktor, f.stellen);
        // Every result must fit within ELMASSTEXTSUP characters, the 1e30 case included.
        EXPECT_LE(t.size(), static_cast<size_t>(ELMASSTEXTSUP)) << f.laenge;
        // The 1e30 case is checked only for its length, so its text is never compared.
        if (f.laenge < 1e10) {
            EXPECT_EQ(t, f.soll) << f.laenge;
        }
    }
}

// Resets the measure settings in SetUp and again in TearDown, so divisor, decimals and kind that a
// test leaves kept do not reach the next test; the editor position starts at 100,50.
class MassTest : public dbpruef::SchlangeTest {
protected:
    void SetUp() override
    {
        SchlangeTest::SetUp();
        MassEinstStandard();
        // The editor state is taken as a copy, edited and set back, because only
        // EditorZustandSetzen changes it.
        STT s = *modh::EditorZustand();
        s.x = 100;
        s.y = 50;
        modh::EditorZustandSetzen(&s);
    }
    void TearDown() override
    {
        SchlangeTest::TearDown();
        MassEinstStandard();
    }
    // Read again on each call, so a check sees the element as it is after the last typed field.
    static BEF element() { return BaubfHolen(); }
    // Inserts a temporary object of the given code at x,y with two double arguments. The ASSERT in
    // this void helper only leaves the helper, and the calling test goes on.
    static void objekt(int code, double x, double y, double d0, double d1)
    {
        BEF b{};
        b.code = static_cast<uint8_t>(code);
        b.darg[0] = d0;
        b.darg[1] = d1;
        STT s = *modh::EditorZustand();
        s.x = x;
        s.y = y;
        ASSERT_GE(TzEinfuegen(&b, &s), 0);
    }
};

TEST_F(MassTest, Code92FieldsAndApplyBackToStepOne)
{
    // Opening dialog 1203 must start an element of code 92; the three typed fields then write
    // straight into iarg[0], darg[1] and darg[2].
    HWND d = oeffnen(1203);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(BaubfCode(), 92);
    tippen(d, 3000, "7");
    tippen(d, 3011, "2.5");
    tippen(d, 3020, "-4");
    EXPECT_EQ(element().iarg[0], 7);
    EXPECT_DOUBLE_EQ(element().darg[1], 2.5);
    EXPECT_DOUBLE_EQ(element().darg[2], -4);
    // With box 2504 unchecked, applying (2500) zeroes the element, goes back to step 1 and shows
    // the zero in the field.
    CheckDlgButton(d, 2504, BST_UNCHECKED);
    SendMessage(d, WM_COMMAND, 2500, 0);
    // Runs the queued messages so the apply has taken effect before the checks.
    pumpen();
    EXPECT_EQ(element().iarg[0], 0);
    EXPECT_EQ(element().darg[2], 0);
    EXPECT_EQ(BaubfSchrittHolen(), 1);
    EXPECT_EQ(text(d, 3000), "0");
}

TEST_F(MassTest, MeasuredLineTextAndTheValuesKeptForTheNextOpening)
{
    HWND d = oeffnen(1206);
    ASSERT_NE(d, 0u);
    // The kind starts at 1, the value kept after the settings reset in SetUp.
    EXPECT_EQ(element().iarg[0], 1) << "the kept kind";
    tippen(d, 3010, "12.5");
    // The text follows the length at once: 12.5 with divisor 1, factor 1 and one decimal reads
    // 12,5.
    EXPECT_EQ(text(d, 3120), "12,5");
    EXPECT_STREQ(element().text, "12,5");
    // These two fields turn the text from 12,5 into 50, and both values are kept for the next
    // opening.
    tippen(d, 3110, "0");
    tippen(d, 3101, "4");
    EXPECT_EQ(text(d, 3120), "50");
    // Radio 2802 sets the kind to 3 and clears 2800.
    klick(d, 2802);
    EXPECT_EQ(element().iarg[0], 3);
    EXPECT_EQ(IsDlgButtonChecked(d, 2800), BST_UNCHECKED);
    // 2501 closes the dialog and drops the element, yet the reopened dialog shows the divisor,
    // factor and kind kept.
    SendMessage(d, WM_COMMAND, 2501, 0);
    pumpen();
    EXPECT_EQ(BaubfAktiv(), 0) << "closing discards the line";
    d = oeffnen(1206);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(text(d, 3101), "4");
    EXPECT_EQ(text(d, 3110), "0");
    EXPECT_EQ(IsDlgButtonChecked(d, 2802), BST_CHECKED);
    EXPECT_EQ(element().iarg[0], 3);
}

TEST_F(MassTest, DimensionLineStartsFromTheDefaultsAndDerivesItsExtensions)
{
    // Arrow kind 1, factor 1:4, 2 decimals, extension 2.0, gap 1.0.
    VgbSetSetzen("Masslinien", (std::string(VELMO_TEST_DATA) + "/model/Mass.vgb").c_str());
    // With nullptr the settings are read from the set named just above, whose values the comment
    // gives.
    MassEinstLesen(nullptr);
    HWND d = oeffnen(1209);
    ASSERT_NE(d, 0u);
    const BEF b = element();
    EXPECT_EQ(b.iarg[0], 1);
    EXPECT_EQ(b.iarg[2], 4);
    // Each of the four extension slots 4..7 starts with length 2 and flag 1.
    for (int k = 4; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(b.darg[k], 2) << k;
        EXPECT_EQ(b.iarg[k], 1) << k;
    }
    // The arrow combo holds 7 entries, and index 1 is selected for arrow kind 1.
    EXPECT_EQ(SendDlgItemMessage(d, 3160, CB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(SendDlgItemMessage(d, 3160, CB_GETCURSEL, 0, 0), 1);
    tippen(d, 3000, "10");
    // Worked: length 10, divisor 1, factor 4 gives 40, and two decimals give 40,00.
    EXPECT_EQ(text(d, 3120), "40,00") << "10 / 1 x 4, two decimals";
    EXPECT_EQ(text(d, 3012), text(d, 3011));
    // Distance 8 with gap 1 makes darg[4] = 8 - 1 = 7 while darg[5] keeps 2; field 3140 shows
    // 7.00.
    tippen(d, 3020, "8");
    EXPECT_DOUBLE_EQ(element().darg[4], 7) << "distance - gap";
    EXPECT_DOUBLE_EQ(element().darg[5], 2);
    EXPECT_EQ(text(d, 3140), "7.00");
    // A negative distance moves the derived value to the other slot: 6 - 1 = 5 in darg[5], and
    // darg[4] goes back to 2.
    tippen(d, 3020, "-6");
    EXPECT_DOUBLE_EQ(element().darg[5], 5);
    EXPECT_DOUBLE_EQ(element().darg[4], 2);
    // Turning the dimension line keeps the middle of the vector.
    const STT vor = BaubfZustandHolen();
    // Angle 90 turns the vector (10,0) into (0,10). The start moves by +5 in x and -5 in y, so
    // start plus half the vector stays at the old middle, vor.x + 5, vor.y.
    tippen(d, 3012, "90");
    const BEF n = element();
    const STT nach = BaubfZustandHolen();
    EXPECT_NEAR(n.darg[0], 0, 1e-6);
    EXPECT_NEAR(n.darg[1], 10, 1e-6);
    EXPECT_NEAR(nach.x + n.darg[0] / 2, vor.x + 5, 1e-6);
    EXPECT_NEAR(nach.y + n.darg[1] / 2, vor.y, 1e-6);
    // The angle field is rewritten with one decimal.
    EXPECT_EQ(text(d, 3011), "90.0");
}

TEST_F(MassTest, TakingALine)
{
    // Objects of code 40 are inserted with x,y and two extents.
    objekt(40, 90, 40, 30, 0);   // horizontal line, x 90..120 at y 40
    objekt(40, 300, 300, 5, 5);  // far away
    HWND d = oeffnen(1209);
    ASSERT_NE(d, 0u);
    // Nothing within 20: nothing changes.
    STT s = *modh::EditorZustand();
    s.x = 150;
    modh::EditorZustandSetzen(&s);
    const BEF vorher = element();
    SendMessage(d, WM_COMMAND, 2510, 0);
    pumpen();
    EXPECT_EQ(element().darg[0], vorher.darg[0]);
    EXPECT_EQ(element().iarg[5], vorher.iarg[5]);
    // Near its left end: the start there, the vector to the far end, step 2.
    s.x = 95;
    s.y = 45;
    modh::EditorZustandSetzen(&s);
    SendMessage(d, WM_COMMAND, 2510, 0);
    pumpen();
    const BEF b = element();
    EXPECT_NEAR(b.darg[0], 30, 1e-9);
    EXPECT_NEAR(b.darg[1], 0, 1e-9);
    EXPECT_EQ(b.iarg[5], 1);
    EXPECT_EQ(BaubfSchrittHolen(), 2);
    EXPECT_NEAR(BaubfZustandHolen().x, 90, 1e-9);
    EXPECT_NEAR(BaubfZustandHolen().y, 40, 1e-9);
}

// Builds a small library holding one component, MOTOR, in a temporary folder; TearDown empties
// path slot 2 before removing the folder.
class BauTest : public dbpruef::SchlangeTest {
protected:
    fs::path bib = dbpruef::tempName("elbau-bib");
    void SetUp() override
    {
        SchlangeTest::SetUp();
        dbpruef::kleineBibliothek(bib, {"MOTOR"});
    }
    void TearDown() override
    {
        SchlangeTest::TearDown();
        VerSetzen(2, "");
        fs::remove_all(bib);
    }
};

TEST_F(BauTest, APlacementUnderConstructionIsShapedAndApplied)
{
    // With no placement under construction, oeffnen returns 0.
    EXPECT_EQ(oeffnen(1211), 0u) << "nothing to place: the dialog stays shut";
    // BaubfHolen returns the element by value, so the name set on the copy takes effect only
    // through BaubfSetzen.
    BaubfStarten(81);
    BEF b = BaubfHolen();
    BefTextSetzen(&b, "MOTOR");
    BaubfSetzen(&b);
    HWND d = oeffnen(1211);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(text(d, 3000), "MOTOR");
    // The list holds one entry, the only component in the library.
    EXPECT_EQ(SendDlgItemMessage(d, 3100, LB_GETCOUNT, 0, 0), 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 3001))) << "ZBW takes a direction";
    EXPECT_GT(gruenePunkte(GetDlgItem(d, 3400)), 0) << "the preview";
    // The picture is written only when VELMO_DLG_PNG names a folder.
    if (const char* ordner = std::getenv("VELMO_DLG_PNG")) {
        EXPECT_TRUE(tsFensterBild(d, (std::string(ordner) + "/DB1211.png")));
    }
    SendMessage(d, WM_COMMAND, 3400, VORSCHAURECHTS);
    ASSERT_NE(VorschauFenster(), 0u) << "the enlarged preview";
    SendMessage(d, WM_COMMAND, 3409, 0);
    EXPECT_EQ(VorschauFenster(), 0u) << "a click on it removes it";
    // Worked: -90 becomes (-90 + 360) x 10 = 2700, which matches a direction stored in tenths of a
    // degree within 0..3600.
    tippen(d, 3001, "-90");
    EXPECT_EQ(BaubfHolen().iarg[0], 2700);
    // Applying with 2504 unchecked starts the next code-81 placement, keeping the name and
    // resetting the direction to 0.
    CheckDlgButton(d, 2504, BST_UNCHECKED);
    SendMessage(d, WM_COMMAND, 2500, 0);
    pumpen();
    EXPECT_EQ(BaubfCode(), 81) << "the next placement of the same kind";
    EXPECT_STREQ(BaubfHolen().text, "MOTOR") << "the name stays";
    EXPECT_EQ(BaubfHolen().iarg[0], 0);
    // After a code-40 element is started, the 2999 refresh makes the dialog find another kind and
    // close.
    BaubfAbbrechen();
    BaubfStarten(40);
    SendMessage(d, WM_COMMAND, 2999, 0);
    pumpen();
    EXPECT_EQ(wiDlgSuchen("DB1211"), 0u) << "another kind: the dialog closes";
}

}  // namespace
