// The room of the sheet on the shipped frames: what a component takes with
// its texts' rooms, and what placing it says when it does not fit.
#include "editor/blattraum.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/befausf.h"
#include "editor/elclip.h"

#include "editor/texteint.h"
#include "editor/zeidok.h"
#include "model/beffifo.h"
#include "model/tempzeic.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/editor/eqtexttest.h"

namespace {

struct BlattRaumTest : EqDatenTest {
    void SetUp() override
    {
        EqDatenTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(VELMO_SOURCE_DIR) / "data" / "BAUTEILE.STD", o.p / "BAUTEILE.A",
                                   std::filesystem::copy_options::overwrite_existing);
        EqBauteileNeu();
        EdtFormatSetzen(116);  // A3, whatever the test before left
    }
    // Typed as a user places it: the cursor to (x, y), "ZB name".
    std::vector<std::string> setzen(const char* name, double x, double y)
    {
        plNachrichtBoxFragenLeeren();
        StartpunktSetzen(x, y);
        lauf([&] {
            BefAbarbeiten();
            BefEinreihenText(80, name);
            BefAbarbeiten();
        });
        std::vector<std::string> t;
        for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen()) t.push_back(f.text);
        return t;
    }
};

TEST_F(BlattRaumTest, TheSheetAndWhatAComponentTakes)
{
    const BlattRaum r = BlattRaumHolen();  // A3
    EXPECT_EQ(std::vector<double>({r.x0, r.y0, r.x1, r.y1, r.sx0, r.sy0, r.sx1, r.sy1}),
              std::vector<double>({10, 10, 410, 287, 230, 10, 410, 40}));
    const struct {
        double box[4];
        int lage;
    } faelle[] = {
        {{20, 50, 200, 280}, 0}, {{5, 50, 30, 60}, 1},    {{20, 50, 420, 60}, 1},
        {{20, 5, 30, 60}, 1},    {{240, 35, 250, 60}, 2}, {{200, 35, 229, 60}, 0},
    };
    for (const auto& f : faelle) EXPECT_EQ(BlattRaumLage(f.box), f.lage) << f.box[0] << "," << f.box[1];

    // A breaker at (40, 200): its lines, and its texts' rooms to the left
    // (the identifier 10, the text 14 from 1.5 left of the symbol).
    STT s = bei(40, 200);
    double box[4];
    ASSERT_TRUE(BlattBauteilBox("LS1", &s, box));
    EXPECT_NEAR(box[0], 40 - 3 - 1.5 - 14, 0.01);
    EXPECT_NEAR(box[2], 41, 0.01);
    EXPECT_FALSE(BlattBauteilBox("GIBTSNICHT", &s, box));
}

// The PLC head 360 wide placed in the sheet's right half would run past the
// frame: refused, said when given, and nothing placed. At the left edge it
// fits; the frame itself, as wide as the sheet, says nothing. Lines that
// reach into the title block are said but placed.
using EditorwegBlattRaum = BlattRaumTest;
TEST_F(EditorwegBlattRaum, ASymbolWiderThanTheRoomLeftIsRefusedWithAWord)
{
    // Without a frame on the sheet nothing is measured.
    EXPECT_TRUE(setzen("SPS-KOPF", 240, 240).empty());
    EXPECT_TRUE(setzen("RAHMEN-A3", 0, 0).empty());
    const int vorher = TzAnzahl();
    const std::vector<std::string> gesagt = setzen("SPS-KOPF", 240, 150);
    ASSERT_EQ(gesagt.size(), 1u);
    EXPECT_NE(gesagt[0].find("SPS-KOPF ist breiter als der Platz"), std::string::npos) << gesagt[0];
    EXPECT_NE(gesagt[0].find("nicht gesetzt"), std::string::npos) << gesagt[0];
    EXPECT_EQ(TzAnzahl(), vorher) << "nothing placed beyond the frame";
    EXPECT_TRUE(setzen("SPS-KOPF", 20, 200).empty());
    EXPECT_EQ(TzAnzahl(), vorher + 1);
    const std::vector<std::string> schriftfeld = setzen("SPULE", 300, 40);
    ASSERT_EQ(schriftfeld.size(), 1u);
    EXPECT_NE(schriftfeld[0].find("Schriftfeld"), std::string::npos) << schriftfeld[0];
    EXPECT_EQ(TzAnzahl(), vorher + 2);
}

// A paste (or Datei › Einfügen) lands relative to the cursor: where that
// would put part of it beyond the frame, it is refused whole with a word
// and nothing of it is placed; with the cursor further in, it lands.
TEST_F(EditorwegBlattRaum, APasteReachingOverTheFrameIsRefusedWhole)
{
    setzen("RAHMEN-A3", 0, 0);
    setzen("SPULE", 100, 100);
    for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
        BEF b;
        STT st;
        if (TzObjHolen(id, &b, &st) == 0 && std::string(b.text) == "SPULE") TzMarkSetzen(id, 1);
    }
    const std::string kopie = o.pfad("kopie.zvk");
    StartpunktSetzen(100, 100);
    lauf([] { BefAbarbeiten(); });
    ASSERT_EQ(ZeiDateiSchreiben(kopie.c_str(), 1, 0, 0), 0);
    const int vorher = TzAnzahl();
    const auto einfuegen = [&](double x, double y) {
        plNachrichtBoxFragenLeeren();
        StartpunktSetzen(x, y);
        lauf([&] {
            BefAbarbeiten();
            ElEinfuegen(1, kopie.c_str());
        });
        std::vector<std::string> t;
        for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen()) t.push_back(f.text);
        return t;
    };
    for (const auto& [x, y] : {std::pair{409.0, 150.0}, std::pair{150.0, 12.0}, std::pair{-20.0, 150.0}}) {
        SCOPED_TRACE(x);
        const std::vector<std::string> gesagt = einfuegen(x, y);
        ASSERT_EQ(gesagt.size(), 1u);
        EXPECT_NE(gesagt[0].find("Nichts eingef\xFCgt"), std::string::npos) << gesagt[0];
        EXPECT_NE(gesagt[0].find("Zeichnungsrahmen"), std::string::npos) << gesagt[0];
        EXPECT_EQ(TzAnzahl(), vorher) << "nothing of it placed";
    }
    EXPECT_TRUE(einfuegen(200, 150).empty());
    EXPECT_GT(TzAnzahl(), vorher);
}

// Whether the sheet has a frame follows the drawing and the sheet's size:
// an A4 frame is none on an A3 sheet, but is once the sheet is A4, and
// deleting it leaves none.
TEST_F(BlattRaumTest, WhetherTheSheetHasAFrameFollowsTheDrawingAndItsSize)
{
    EXPECT_FALSE(BlattHatRahmen());
    setzen("RAHMEN-A4", 0, 0);
    EXPECT_FALSE(BlattHatRahmen());
    EdtFormatSetzen(117);
    EXPECT_TRUE(BlattHatRahmen());
    setzen("SPULE", 100, 100);
    lauf([] { TzLoeschen(TzNaechstes(-1)); });
    ASSERT_EQ(TzAnzahl(), 1);
    EXPECT_FALSE(BlattHatRahmen());
    setzen("RAHMEN-A4", 0, 0);
    EXPECT_TRUE(BlattHatRahmen());
}

// A symbol near the frame gives its texts only the room left inside it
// (1 from the frame); with room enough, or too little to cut, the text
// keeps what the symbol gave.
TEST_F(BlattRaumTest, ATextsRoomEndsAtTheFrame)
{
    setzen("RAHMEN-A3", 0, 0);
    const struct {
        double x;
        int code;
        const char* soll;
    } faelle[] = {
        {100, 52, "@Y0001T1~14"},
        {20, 52, "@Y0001T1~9.0"},   // right-aligned: 9 left to the frame's 10, less 1
        {405, 50, "@Y0001T1~4.0"},  // left-aligned: 4 to 409
        {405, 51, "@Y0001T1~8.0"},  // centred: twice the nearer side
        {11.5, 52, "@Y0001T1~14"},
    };
    for (const auto& f : faelle) {
        StartpunktSetzen(f.x, 150);
        const BEF muster = tzRec(f.code, {}, "@BA~14");
        lauf([&] {
            BefAbarbeiten();
            TexteTextSofort(&muster, "@Y0001T1");
        });
        const std::vector<std::string> t = textOrte();
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back().substr(0, t.back().find("@(")), f.soll) << f.x;
    }
}

}  // namespace
