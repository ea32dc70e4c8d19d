// Contact mirrors over an equipment fixture and a small symbol library.
#include "editor/kspiegel.h"

#include <filesystem>

#include "editor/zeidok.h"
#include "model/einstell.h"
#include "model/undo.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "tests/editor/eqtexttest.h"

namespace {

struct KspiegelTest : EqDatenTest {
    EDEINST alt;
    void SetUp() override
    {
        EqDatenTest::SetUp();
        alt = *EdEinst();
        for (int32_t& z : EdEinst()->kspzeilen) z = 4;
        EdEinst()->kspzabst = 5.0;
        EdEinst()->kspsabst = 5.0;
        EdEinst()->kspbreite = 0;
        // "RELK": a "@Q" and a position text; "SCHK": a cross reference
        // point with a "@Q" beside it.
        bauteil("RELK", {tzRec(TZ_ZL, {0, -4}), tzRec(ET_BW, {2, 0}), tzRec(TZ_TEXT, {}, "@Q"),
                         tzRec(ET_BW, {2, 0}), tzRec(TZ_TEXT, {}, "@P"), tzRec(ET_BW, {-4, -6})});
        bauteil("SCHK", {tzRec(ET_QVW, {}, nullptr, {0}), tzRec(ET_BW, {3, 0}), tzRec(TZ_TEXT, {}, "@Q"),
                         tzRec(ET_BW, {-3, -8})});
        geraet(1, 0);
        eintrag(1, "H", 0, "MOT", "", "S1", 10, 10);
        eintrag(1, "Ua", 0, "REL", "", "S1", 50, 50);  // blank symbol field: "RELK"
        eintrag(1, "Ub", 0, "X", "FEHLT", "S1", 60, 50);  // missing symbol: skipped
        eintrag(1, "Uc", 0, "X", "SCHK", "S1", 70, 50);
        eintrag(1, "Ud", 2, "REL", "");       // unplaced with a count: not a contact
        eintrag(1, "Ue", 0, "REL", "");       // unplaced main contacts: no row with path "-"
        geraet(2, 2);
        eintrag(2, "Ua", 0, "REL", "", "S1", 80, 50);
    }
    void TearDown() override
    {
        *EdEinst() = alt;
        EqDatenTest::TearDown();
    }
    void erzeugen(uint32_t id, int modus, double x = 100, double y = 200)
    {
        StartpunktSetzen(x, y);
        lauf([&] {
            BefAbarbeiten();
            KspiegelErzeugen(id, modus);
            BefAbarbeiten();
        });
    }
};

TEST_F(KspiegelTest, VerticalMirrorHeaderColumnThenSymbols)
{
    EdEinst()->kspzeilen[0] = 2;
    erzeugen(1, 0);
    EXPECT_EQ(textOrte(), (std::vector<std::string>{"@Y0001T1@(100,200)", "@Y0001T2@(100,195)", "@Y0001B@(102,186)",
                                                    "@Y0001Pa@(104,186)", "@Y0001B@(103,175)",
                                                    "@Y0001Pc@(100,175)"}));
    // RELK ends 10 below its start, then the symbol spacing; SCHK's lone
    // "@Q" leaves its cross-reference point to the position reference.
    EXPECT_EQ(bauteile(), (std::vector<std::string>{"RELK@(100,190)", "SCHK@(100,175)"}));
    EXPECT_EQ(BefAktZustand()->x, 100);
    EXPECT_EQ(BefAktZustand()->y, 200);

    // The spacings are the editor's settings too.
    TzLeeren();
    EdEinst()->kspzabst = 4.0;
    EdEinst()->kspsabst = 3.0;
    erzeugen(1, 0);
    EXPECT_EQ(textOrte(), (std::vector<std::string>{"@Y0001T1@(100,200)", "@Y0001T2@(100,196)", "@Y0001B@(102,188)",
                                                    "@Y0001Pa@(104,188)", "@Y0001B@(103,179)",
                                                    "@Y0001Pc@(100,179)"}));
    EXPECT_EQ(bauteile(), (std::vector<std::string>{"RELK@(100,192)", "SCHK@(100,179)"}));
}

TEST_F(KspiegelTest, LineSettingsByKindAndHorizontalChain)
{
    // Kind 0 without sub components takes the last setting; kind 2 its own.
    EdEinst()->kspzeilen[0] = 3;
    EdEinst()->kspzeilen[5] = 1;
    EdEinst()->kspzeilen[2] = 0;
    geraet(3, 0);
    erzeugen(3, 0);
    EXPECT_EQ(textOrte(), (std::vector<std::string>{"@Y0003T1@(100,200)"}));
    TzLeeren();
    erzeugen(2, 0);  // no header column, only the symbol
    EXPECT_EQ(bauteile(), (std::vector<std::string>{"RELK@(100,200)"}));
    EXPECT_EQ(textOrte().size(), 2u);

    // Any other mode: no header, each symbol where the previous one ended.
    TzLeeren();
    erzeugen(1, 1);
    EXPECT_EQ(bauteile(), (std::vector<std::string>{"RELK@(100,200)", "SCHK@(100,190)"}));
}

// The shipped library's mirror rows: a contactor with its main contacts,
// one of its make contacts and one of its break contacts placed shows the
// three, each with the reference to where it stands; the contacts still to
// place show nothing. Rows stand 5 apart downwards, or side by side.
TEST_F(KspiegelTest, ShippedLibraryShowsEachPlacedContactKindWithItsPosition)
{
    std::filesystem::copy_file(std::filesystem::path(VELMO_SOURCE_DIR) / "data" / "BAUTEILE.STD", o.p / "BAUTEILE.A",
                               std::filesystem::copy_options::overwrite_existing);
    EqBauteileNeu();
    geraet(5, 0);
    eintrag(5, "H", 0, "SPULE", "SPULE", "03", 50, 90);
    eintrag(5, "Ua", 0, "HAUPTKONTAKT", "", "02", 80, 190);
    eintrag(5, "Ub", 1, "SCHLIESSER", "", "03", 90, 150);
    eintrag(5, "Ub", 3, "SCHLIESSER", "");
    eintrag(5, "Uc", 1, "OEFFNER", "", "03", 120, 150);
    eintrag(5, "Uc", 1, "OEFFNER", "");
    EdEinst()->kspzeilen[0] = 0;
    erzeugen(5, 0);
    EXPECT_EQ(bauteile(), (std::vector<std::string>{"HAUPTKONTAKTK@(100,200)", "SCHLIESSERK@(100,195)", "OEFFNERK@(100,190)"}));
    // each with the room its symbol gives the path
    EXPECT_EQ(textOrte(), (std::vector<std::string>{"@Y0005Pa~9@(102.5,196.5)", "@Y0005Pb1~9@(102.5,191.5)",
                                                    "@Y0005Pc1~9@(102.5,186.5)"}));
    TzLeeren();
    erzeugen(5, 1);
    EXPECT_EQ(bauteile(), (std::vector<std::string>{"HAUPTKONTAKTK@(100,200)", "SCHLIESSERK@(112,200)", "OEFFNERK@(124,200)"}));
}

// The header lines keep within the column width of the settings (the
// room rides on each reference); one undo takes back one whole mirror and
// leaves the one before it.
TEST_F(KspiegelTest, HeaderWidthAndOneUndoStepPerMirror)
{
    EdEinst()->kspzeilen[0] = 2;
    EdEinst()->kspbreite = 18;
    erzeugen(1, 0);
    const std::vector<std::string> erster = textOrte();
    EXPECT_EQ(erster, (std::vector<std::string>{"@Y0001T1~18@(100,200)", "@Y0001T2~18@(100,195)", "@Y0001B@(102,186)",
                                                "@Y0001Pa@(104,186)", "@Y0001B@(103,175)", "@Y0001Pc@(100,175)"}));
    erzeugen(1, 0, 200, 200);
    EXPECT_EQ(textOrte().size(), 2 * erster.size());
    EXPECT_EQ(bauteile().size(), 4u);
    UndoSchritt();
    EXPECT_EQ(textOrte(), erster);
    EXPECT_EQ(bauteile(), (std::vector<std::string>{"RELK@(100,190)", "SCHK@(100,175)"}));
}

// A mirror that would run into the title block or over the frame is said
// before anything is written; No (the default) writes nothing, Yes writes
// it where asked. Clear of both nothing is asked.
TEST_F(KspiegelTest, AMirrorIntoTheTitleBlockOrOverTheFrameIsAskedFirst)
{
    EdEinst()->kspzeilen[0] = 2;
    struct Fall {
        double x, y;
        const char* gesagt;  // nullptr: not asked
    } faelle[] = {
        {300, 45, "Schriftfeld"},      // the title block of A3: x 230..410, y 10..40
        {100, 22, "Zeichnungsrahmen"},  // RELK's line reaches y 8, below the frame's foot at 10
        {100, 200, nullptr},
    };
    EdtFormatSetzen(116);  // A3
    // The sheet's frame, as wide as the sheet: without one nothing is asked.
    bauteil("RAHMEN", {tzRec(TZ_ZL, {420, 0}), tzRec(ET_BW, {-420, 0})});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
        TzLeeren();
        StartpunktSetzen(0, 0);
        lauf([&] {
            BefAbarbeiten();
            BefEinreihenText(80, "RAHMEN");
            BefAbarbeiten();
        });
        ASSERT_EQ(bauteile(), (std::vector<std::string>{"RAHMEN@(0,0)"}));
        plNachrichtBoxFragenLeeren();
        erzeugen(1, 0, f.x, f.y);
        if (f.gesagt == nullptr) {
            EXPECT_TRUE(plNachrichtBoxFragen().empty());
            EXPECT_EQ(bauteile().size(), 3u);
            continue;
        }
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
        EXPECT_NE(plNachrichtBoxFragen()[0].text.find(f.gesagt), std::string::npos) << plNachrichtBoxFragen()[0].text;
        EXPECT_EQ(bauteile().size(), 1u);
        EXPECT_TRUE(textOrte().empty());
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(IDYES);
        erzeugen(1, 0, f.x, f.y);
        EXPECT_EQ(bauteile().size(), 3u);
        EXPECT_EQ(plNachrichtBoxFragen().size(), 1u) << "asked once for the whole mirror";
    }
}

}  // namespace
