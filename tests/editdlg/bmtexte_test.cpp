// Labels, identifiers and renumbering on the real stores: a numeric label
// proposes the next for the same item, a label over an existing text
// replaces it, closing drops waiting rows and queues the way back, the
// renumbering range and its limits, the identifier going to the
// alternative field unless marked with '!', and the queues' limits.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editdlg/bmtexte.h"
#include "editdlg/pruefnaht.h"
#include "editdlg/zuordnung.h"
#include "editor/edtseite.h"
#include "editor/befausf.h"
#include "editor/edmeld.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "equipment/app.h"
#include "equipment/nzustext.h"
#include "equipment/pruefnaht.h"
#include "model/beffifo.h"
#include "model/tempzeic.h"
#include "editor/pruefnaht.h"
#include "tests/editdlg/zuopruef.h"
#include "tests/equipment/kennung_test.h"

namespace {

using zuopruef::aufrufe;
using zuopruef::bei;

// Each test starts from an empty label queue, an empty command queue and a fresh drawing store,
// with the app marked active; TearDown undoes these in reverse before the base class ends.
struct BmTexte : kenntest::KennTest {
    void SetUp() override
    {
        KennTest::SetUp();
        starten("BMnorm 1\n");
        zuopruef::editorBereit();
        AppAktivSetzen(1);
        BmTexteZuruecksetzen();
        BefQueueInit();
        BefLeeren();
        TzInit();
        BefZustandInit();
        // The editor is readied a second time after the queues and stores are reset, so each test
        // starts from that state.
        zuopruef::editorBereit();
    }
    void TearDown() override
    {
        BmTexteZuruecksetzen();
        BefLeeren();
        TzEnde();
        AppAktivSetzen(0);
        KennTest::TearDown();
    }
    // Code 50 is the drawing record the tests look for in the queue; the identifier test passes 80
    // instead.
    static BEF text(const char* t, int code = 50) { return zuopruef::satz(code, t); }
    // Queues a waiting label for item `id`, built from template `t` and placed at (x, y).
    void label(uint32_t id, const char* code, int nr, const char* t, double x, double y)
    {
        const BEF b = text(t);
        const STT s = bei(x, y);
        AppTextAnlegen(id, code, nr, &b, &s);
    }
    // Returns "-" when no label is loaded. Otherwise it returns the proposed text, with "*" added
    // when the flag is set; the replace test expects "ALT*" when a label lies over an existing
    // text.
    static std::string vorschlag()
    {
        char v[100];
        int g = 0;
        if (AppTextAktuell(v, sizeof v, &g) != 0) return "-";
        return std::string(v) + (g ? "*" : "");
    }
    // The codes and texts waiting in the command queue, emptied.
    static std::vector<std::string> schlange()
    {
        std::vector<std::string> v;
        while (BefAnzahl() > 0) {
            BEF b;
            BefVorne(&b);
            BefEntfernen();
            // A record with code 50 and text "12" becomes "50:12"; a record with code 1 and no
            // text becomes just "1".
            v.push_back(std::to_string(b.code) + (b.text[0] ? ":" + std::string(b.text) : ""));
        }
        return v;
    }
};

TEST_F(BmTexte, NumericLabelProposesTheNextForTheSameItem)
{
    const uint32_t a = hauptGeraet("!K1", 0, 0), b = hauptGeraet("!K2", 50, 0);
    label(a, "H", 0, "@Q", 10, 10);
    label(a, "U", 1, "@Q", 20, 10);
    label(b, "H", 0, "@Q", 60, 10);
    EXPECT_EQ(vorschlag(), "");
    // Each AppTextAnlegen posts 1354 once, so three labels give 3.
    EXPECT_EQ(aufrufe("EdtBefehlPosten(1354)"), 3);
    // The trailing blanks are dropped: the queue later holds "50:12", not "50:12  ".
    ASSERT_EQ(AppTextBestaetigen("12  "), 0);
    // The proposal is the confirmed number plus one, because the next label is for the same item
    // a.
    EXPECT_EQ(vorschlag(), "13");
    ASSERT_EQ(AppTextBestaetigen("13"), 0);
    EXPECT_EQ(vorschlag(), "");  // another item
    const std::vector<std::string> q = schlange();
    EXPECT_NE(std::find(q.begin(), q.end(), "50:12"), q.end());
    EXPECT_NE(std::find(q.begin(), q.end(), "50:13"), q.end());
}

// Placing goes on while a label waits: the position moves away from the
// label's place, yet the label is drawn at its own placement.
TEST_F(BmTexte, ALabelConfirmedAfterTheCursorMovedLandsAtItsPlacement)
{
    const uint32_t a = hauptGeraet("!K1", 0, 0);
    STT s = bei(0, 0);
    // Scale 1 keeps the queued moves in the same units as the positions below.
    s.mass = 1;
    *BefAktZustand() = s;
    const BEF q = text("@Q");
    s.x = s.y = 10;
    AppTextAnlegen(a, "H", 0, &q, &s);
    schlange();  // the filling's move, as if it had been run
    BefAktZustand()->x = 80;  // the user placed on elsewhere
    BefAktZustand()->y = 40;
    ASSERT_EQ(AppTextBestaetigen("12"), 0);
    // The queue moves back to the label's place before the label is drawn.
    double x = 80, y = 40;
    bool gezeichnet = false;
    while (BefAnzahl() > 0) {
        BEF b;
        BefVorne(&b);
        BefEntfernen();
        if (b.code == 20) {
            x += b.darg[0];
            y += b.darg[1];
        }
        if (b.code == 50 && std::strcmp(b.text, "12") == 0) {
            gezeichnet = true;
            EXPECT_DOUBLE_EQ(x, 10);
            EXPECT_DOUBLE_EQ(y, 10);
        }
    }
    EXPECT_TRUE(gezeichnet);
}

TEST_F(BmTexte, MarkersNextNumberAndLastLabel)
{
    const uint32_t a = hauptGeraet("!K1", 0, 0);
    // Adds contact 1 to item a and sets its bs to "4". The label made from "@Q@X" then proposes 5,
    // and after "Pumpe" is confirmed the "@Q @W " label proposes "Pumpe" again.
    eintrag(a, "U", "KONTAKT", "001", 5, 5, 1);
    appbteil e;
    ASSERT_EQ(BtlSuchen(a, "U", 1, &e), 1);
    std::strcpy(e.bs, "4");
    BtlEintragAendern(a, "U", 1, &e);
    label(a, "H", 0, "@Q@X", 10, 10);
    EXPECT_EQ(vorschlag(), "5");
    AppTextBestaetigen("Pumpe");
    label(a, "H", 0, "@Q @W ", 30, 10);
    EXPECT_EQ(vorschlag(), "Pumpe");
}

TEST_F(BmTexte, ALabelOverAnExistingTextReplacesIt)
{
    const uint32_t a = hauptGeraet("!K1", 0, 0);
    const BEF alt = text("ALT");
    const STT s = bei(10, 10);
    const int obj = TzEinfuegen(&alt, &s);
    ASSERT_GE(obj, 0);
    const int vorher = TzAnzahl();
    // The label is placed 1.5 units off the existing text in each direction; that still counts as
    // over it.
    label(a, "H", 0, "@Q", 11.5, 8.5);
    EXPECT_EQ(vorschlag(), "ALT*");
    schlange();
    ASSERT_EQ(AppTextBestaetigen("K5"), 0);
    // The number of texts is unchanged and object obj now holds "K5", so the text was rewritten in
    // place.
    EXPECT_EQ(TzAnzahl(), vorher);
    BEF b;
    STT st;
    ASSERT_EQ(TzObjHolen(obj, &b, &st), 0);
    EXPECT_STREQ(b.text, "K5");
    EXPECT_EQ(schlange(), std::vector<std::string>{"1"});  // no second text drawn
}

TEST_F(BmTexte, LabelOfATerminalIsStoredAsComponentText)
{
    appgeraet g{};
    g.id = 9;
    // A component with n1 = 2 keeps its label as component text rather than only a drawn one.
    g.n1 = 2;  // terminal
    std::strcpy(g.kg, "!X1");
    ASSERT_EQ(GesEinfuegen(&g), 0);
    eintrag(9, "H", "KL", "001", 0, 0);
    label(9, "H", 0, "@Q", 10, 10);
    ASSERT_EQ(AppTextBestaetigen("7"), 0);
    char t[40];
    ZtxTextHolen(9, "H", 0, 1, t, sizeof t);
    EXPECT_STREQ(t, "7");
    const std::vector<std::string> q = schlange();
    // The drawn record is not the typed "7" but the one given here.
    EXPECT_NE(std::find(q.begin(), q.end(), "50:@Y0009Z1"), q.end()) << ::testing::PrintToString(q);
}

TEST_F(BmTexte, ClosingDropsRowsAndQueuesTheWayBack)
{
    const uint32_t a = hauptGeraet("!K1", 0, 0);
    label(a, "H", 0, "@Q", 10, 10);
    label(a, "H", 0, "@Q", 20, 10);
    STT r = bei(100, 50);
    AppTextRueckpunkt(&r);
    BefAktZustand()->richtung = 900;
    // Drained after the direction change, so only the records from closing are compared.
    schlange();
    AppTextSchliessen(1);
    EXPECT_EQ(vorschlag(), "-");
    EXPECT_EQ(AppTextAnzahl(), 0);
    // Closing with 1 queues 12 and 21 and then 140; closing with 0 below queues only 12 and 21.
    EXPECT_EQ(schlange(), (std::vector<std::string>{"12", "21", "140"}));
    AppTextSchliessen(0);  // the return point is kept; no STA
    EXPECT_EQ(schlange(), (std::vector<std::string>{"12", "21"}));
    // The current state is shared between tests, so the direction is set back.
    BefAktZustand()->richtung = 0;
}

// An undo brings back the queue as it was packed; the rows of a component
// whose labelling the user closed stay away until it is placed anew, the
// rows of others come back.
using EditorwegBmTexte = BmTexte;
TEST_F(EditorwegBmTexte, ClosedComponentsStayAwayUntilPlacedAnew)
{
    const uint32_t a = hauptGeraet("!W3", 0, 0), b = hauptGeraet("!H1", 50, 0);
    label(a, "U", 1, "@Q", 10, 10);
    label(a, "U", 2, "@Q", 20, 10);
    label(b, "H", 0, "@Q", 60, 10);
    // Called with nullptr, it returns the size the packing needs; the second call fills the
    // buffer.
    const long n = AppTextPacken(nullptr);
    std::vector<unsigned char> p(static_cast<size_t>(n));
    AppTextPacken(p.data());
    // Closing here closes the labelling of both a and b.
    AppTextSchliessen(0);
    AppTextEntpacken(p.data());
    EXPECT_EQ(vorschlag(), "-") << "nothing is loaded";
    EXPECT_EQ(AppTextAnzahl(), 0);

    const uint32_t c = hauptGeraet("!H2", 90, 0);
    label(c, "H", 0, "@Q", 90, 10);  // another component, placed after the closing
    // The packed queue holds only a's and b's rows and both were closed. The restore therefore
    // loads nothing, and c's waiting row is gone too.
    AppTextEntpacken(p.data());
    EXPECT_EQ(vorschlag(), "-") << "closed ones stay closed";
    label(a, "U", 3, "@Q", 30, 10);  // placed anew: asked again
    EXPECT_EQ(vorschlag(), "");
    AppTextEntpacken(p.data());
    // The loaded label is not counted by AppTextAnzahl, so it is added here. a's two packed rows
    // come back; b's row does not.
    EXPECT_EQ(AppTextAnzahl() + (vorschlag() != "-" ? 1 : 0), 2) << "its rows of before come back, b's not";
}

TEST_F(BmTexte, LabelQueueIsLimitedWithAMessage)
{
    const uint32_t a = hauptGeraet("!K1", 0, 0);
    // APPTEXTSUP + 1 labels are added. AppTextAnzahl reports APPTEXTSUP, and the packed count
    // below is APPTEXTSUP + 1, which suggests one of them is loaded as current.
    for (int i = 0; i <= APPTEXTSUP; ++i) label(a, "H", 0, "@Q", i, 0);
    EXPECT_EQ(AppTextAnzahl(), APPTEXTSUP);
    label(a, "H", 0, "@Q", 999, 0);
    EXPECT_EQ(AppTextAnzahl(), APPTEXTSUP);
    EXPECT_STREQ(StatusLetzterText(), "Zu viele Beschriftungen warten: die Beschriftung wird nicht aufgenommen.");
    const long n = AppTextPacken(nullptr);
    std::vector<unsigned char> p(static_cast<size_t>(n));
    AppTextPacken(p.data());
    uint32_t zahl;
    // The packing starts with a 4-byte row count.
    std::memcpy(&zahl, p.data(), 4);
    EXPECT_EQ(zahl, static_cast<uint32_t>(APPTEXTSUP + 1));
    AppTextEntpacken(nullptr);
    AppTextEntpacken(p.data());
    EXPECT_EQ(AppTextAnzahl(), APPTEXTSUP);
}

TEST_F(BmTexte, RenumberingOnlyAllDigitValuesInTheRange)
{
    const uint32_t a = hauptGeraet("!K1", 0, 0);
    // "A3" is not all digits, so it is left out of both the range and the renumbering.
    const char* nummern[] = {"1", "2", "5", "A3"};
    for (int i = 0; i < 4; ++i) {
        eintrag(a, "U", "KONTAKT", "001", 10.0 * (i + 1), 0, i + 1);
        appbteil e;
        ASSERT_EQ(BtlSuchen(a, "U", i + 1, &e), 1);
        std::strcpy(e.bs, nummern[i]);
        BtlEintragAendern(a, "U", i + 1, &e);
    }
    int von = -1, bis = -1;
    // The range runs from the smallest to the largest all-digit bs: here 1 and 5.
    Db1360Bereich(a, &von, &bis);
    EXPECT_EQ(von, 1);
    EXPECT_EQ(bis, 5);
    // Numbers in 1..3 are renumbered in order starting at 7, so 1 becomes 7 and 2 becomes 8. That
    // makes 2 changes; 5 lies outside the range and stays.
    EXPECT_EQ(Db1360Umnummerieren(a, 1, 3, 7), 2);
    std::vector<std::string> bs;
    for (int i = 1; i <= 4; ++i) {
        appbteil e;
        BtlSuchen(a, "U", i, &e);
        bs.emplace_back(e.bs);
    }
    EXPECT_EQ(bs, (std::vector<std::string>{"7", "8", "5", "A3"}));
    const uint32_t leer = hauptGeraet("!K9", 0, 50);
    Db1360Bereich(leer, &von, &bis);
    // An item without contacts gives 0 to 0.
    EXPECT_EQ(von, 0);
    EXPECT_EQ(bis, 0);
}

TEST_F(BmTexte, IdentifierGoesToTheAlternativeFieldUnlessMarked)
{
    appgeraet g{};
    g.id = 3;
    std::strcpy(g.kg, "K1");
    std::strcpy(g.kz, "ALT1");
    ASSERT_EQ(GesEinfuegen(&g), 0);
    const BEF b = text("K", 80);
    const STT s = bei(10, 10);
    // Two identifier requests are queued, and each confirmation below uses one up.
    AppKennungAnlegen(3, &g, nullptr, &b, &s);
    AppKennungAnlegen(3, &g, nullptr, &b, &s);
    char t[60];
    ASSERT_EQ(AppKennungAktuell(t, sizeof t), 0);
    EXPECT_STREQ(t, "ALT1");  // the alternative identifier is shown
    // The blanks are trimmed and the value goes to kz; kg is left as it was.
    ASSERT_EQ(AppKennungBestaetigen(" K7 "), 0);
    appgeraet n;
    GesHolen(3, &n);
    EXPECT_STREQ(n.kz, "K7");
    EXPECT_STREQ(n.kg, "K1");
    ASSERT_EQ(AppKennungBestaetigen("!K8"), 0);
    GesHolen(3, &n);
    // A leading '!' sends the value to kg, and the '!' is kept.
    EXPECT_STREQ(n.kg, "!K8");
    // Both requests were used up, so nothing is current and a further confirmation fails.
    EXPECT_EQ(AppKennungAktuell(t, sizeof t), -1);
    EXPECT_EQ(AppKennungBestaetigen("K9"), -1);
}

}  // namespace
