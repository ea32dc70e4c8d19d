// Picking, marking and snapping on the real store.
#include "editor/objwahl.h"

#include "editor/geloesch.h"

#include <cstdio>
#include <cstring>

#include "config/reaktion.h"
#include "editor/geloesch.h"
#include "editor/edmeld.h"
#include "editor/edtseite.h"
#include "model/geometri.h"
#include "editor/pruefnaht.h"
#include "tests/editor/edtest.h"
#include "tests/editor/baubib.h"
#include "tests/editor/bautest.h"

namespace {

// The record code that the variable search finds in the last-but-three test.
constexpr int VAR = 90;

struct ObjWahlTest : BauTest {
    // Clears the cursor object, the variable search state and the status line, so that earlier
    // tests leave no pick behind.
    void SetUp() override
    {
        BauTest::SetUp();
        ObjZuruecksetzen();
        VarZuruecksetzen();
        StatusHinweis("");
    }
    // Mark value of each id in order: 0 unmarked, 1 marked, 2 as the state table calls it
    // remembered.
    std::vector<int> marken(const std::vector<int>& ids)
    {
        std::vector<int> m;
        for (int id : ids) m.push_back(TzMarkHolen(id));
        return m;
    }
};

TEST_F(ObjWahlTest, SnapTakesTheStrictlyNearestPointBelowAHundred)
{
    // Two points at the same distance from (5, 0): the first examined wins.
    int a = linie(3, 0, 0, -10);
    // (3, 0) and (7, 0) both lie 2 from (5, 0).
    linie(7, 0, 0, -10);
    double x = 5, y = 0;
    // Returns 1 on a snap and writes the snapped point back into x and y.
    ASSERT_EQ(PunktFangenZeiger(&x, &y), 1);
    EXPECT_EQ(x, 3) << "object " << a << " lies first";
    EXPECT_EQ(y, 0);

    // A large text reaching into the snap square whose one point lies
    // exactly 100.0 away is not snapped; 99.9 is.
    auto grosserText = [](double x0, double y0) {
        TzLeeren();
        BEF t = tzRec(TZ_TEXT, {}, "XXXXXXXX");
        STT s = tzStt(x0, y0);
        // A text height of 30 makes the text's box large enough to reach the snap square around
        // (0, 0).
        s.tg = 30;
        TzEinfuegen(&t, &s);
    };
    // The distance works out as |dx| + |dy|: 60 + 40 = 100 is refused, and 60 + 39.9 = 99.9 is
    // snapped below.
    grosserText(-60, -40);
    x = 0, y = 0;
    EXPECT_EQ(PunktFangenZeiger(&x, &y), 0);
    EXPECT_EQ(x, 0);
    grosserText(-60, -39.9);
    // PunktFangen queues the snapped point as a "_BA" record instead of writing it back.
    PunktFangen(0, 0);
    EXPECT_EQ(schlange(), std::vector<std::string>{"_BA 1 -60 -39.9"});

    // In move mode the marked objects are not snapped to.
    TzLeeren();
    int m = linie(1, 1, 5, 0);
    TzMarkSetzen(m, 1);
    // The marked line starts at (1, 1), within reach of (0, 0), and is skipped only while beweg is
    // set.
    BefFlags()->beweg = 1;
    x = 0, y = 0;
    EXPECT_EQ(PunktFangenZeiger(&x, &y), 0);
    BefFlags()->beweg = 0;
    EXPECT_EQ(PunktFangenZeiger(&x, &y), 1);
}

TEST_F(ObjWahlTest, NextAndPreviousWalkTheOrderWithoutWrapping)
{
    int a = linie(0, 0, 5, 0);
    int t = text(10, 10, "@Y0001");
    int b = linie(20, 20, 5, 0);
    ObjNaechstes();
    EXPECT_EQ(ObjCursor(), a);
    ObjNaechstes();
    // The "@Y" text lies between a and b in the order but is never chosen.
    EXPECT_EQ(ObjCursor(), b) << "the reference text is skipped";
    // Stepping marks only the new cursor object and unmarks the one before.
    EXPECT_EQ(marken({a, t, b}), (std::vector<int>{0, 0, 1}));
    ObjNaechstes();
    EXPECT_EQ(ObjCursor(), -1) << "past the end: none";
    EXPECT_EQ(TzMarkAnzahl(), 0);
    ObjVorheriges();
    EXPECT_EQ(ObjCursor(), b);

    // Points outside the view are skipped.
    EdHaken h{};
    // Only x below 15 counts as visible, so b at x 20 cannot be reached.
    h.AnsichtPunktSichtbar = [](double x, double) { return x < 15 ? 1 : 0; };
    EdHakenSetzen(h);
    ObjZuruecksetzen();
    // From a reset cursor, stepping back starts at the end of the order; b is invisible and t is a
    // reference text, so a is reached.
    ObjVorheriges();
    EXPECT_EQ(ObjCursor(), a);
}

TEST_F(ObjWahlTest, RectangleTogglesWhatItHoldsAndPicksOnlyASingleHit)
{
    int a = linie(10, 10, 5, 0);
    int b = linie(20, 10, 5, 5);
    int c = linie(30, 10, 50, 0);  // reaches out of the rectangle
    // The corners normalise to x 10..40 and y 10..20: a (10..15) and b (20..25, 10..15) lie
    // inside, while c runs to x 80.
    ObjImRechteck(40, 20, 10, 10);  // bounds included, corners in any order
    EXPECT_EQ(marken({a, b, c}), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(ObjCursor(), -1) << "two hits give no cursor object";
    // A single hit becomes the cursor object and ends marked, whatever
    // the toggle gave.
    ObjImRechteck(19, 9, 26, 16);
    EXPECT_EQ(marken({a, b, c}), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(ObjCursor(), b);
    // 29..81 by 9..11 holds all of c's line from 30 to 80.
    ObjImRechteck(29, 9, 81, 11);
    EXPECT_EQ(marken({a, b, c}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(ObjCursor(), c);
}

TEST_F(ObjWahlTest, MarkOperationsAsAStateTable)
{
    int a = linie(0, 0, 5, 0), b = linie(10, 0, 5, 0), c = linie(20, 0, 5, 0);
    // One case: the marks before, the operation, and the marks expected after.
    struct Fall {
        const char* name;
        std::vector<int> vor;
        void (*op)();
        std::vector<int> nach;
    } faelle[] = {
        {"invert: nothing marked does nothing", {0, 2, 0}, MarkUmkehren, {0, 2, 0}},
        {"invert: marked remembered, remembered dropped", {1, 2, 0}, MarkUmkehren, {2, 0, 0}},
        {"invert: all marked are unmarked", {1, 1, 1}, MarkUmkehren, {0, 0, 0}},
        {"restore", {1, 2, 0}, MarkWieder, {0, 1, 0}},
        {"all", {0, 2, 1}, MarkAlle, {1, 1, 1}},
        {"toggle with marks unmarks", {1, 2, 0}, MarkWechseln, {0, 2, 0}},
        {"toggle without marks marks all", {0, 0, 0}, MarkWechseln, {1, 1, 1}},
        {"last", {0, 0, 0}, MarkLetztes, {0, 0, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case sets all three marks first, so no case depends on the one before.
        for (size_t i = 0; i < 3; ++i) TzMarkSetzen(std::vector<int>{a, b, c}[i], f.vor[i]);
        f.op();
        EXPECT_EQ(marken({a, b, c}), f.nach);
    }
    // The last case, MarkLetztes, left c as the cursor object.
    EXPECT_EQ(ObjCursor(), c);
}

TEST_F(ObjWahlTest, DeleteIsRefusedOutsideTheViewAndStopsAtALockedObject)
{
    EdMeldHakenSetzen();
    int a = linie(0, 0, 5, 0);
    int b = text(10, 0, "GESPERRT");
    int c = linie(20, 0, 5, 0);
    // d at x 200 lies outside the view set below, where only x under 100 is visible.
    int d = linie(200, 0, 5, 0);
    for (int id : {a, b, c, d}) TzMarkSetzen(id, 1);
    EdHaken h{};
    h.AnsichtPunktSichtbar = [](double x, double) { return x < 100 ? 1 : 0; };
    h.AppAenderungErlaubt = [](const BEF* bf, const STT*) { return std::strcmp(bf->text, "GESPERRT") != 0 ? 1 : 0; };
    EdHakenSetzen(h);
    // With one marked object out of view nothing is deleted at all and status text 85 is shown.
    MarkLoeschen();
    EXPECT_EQ(TzAnzahl(), 4);
    EXPECT_STREQ(StatusLetzterText(), TextNr(85 + 1000));

    TzMarkSetzen(d, 0);
    PhantomInit();
    // Deletion runs in store order: a goes, b is refused by the hook, and c behind it is not
    // reached.
    MarkLoeschen();
    EXPECT_FALSE(TzExistiert(a));
    EXPECT_TRUE(TzExistiert(b)) << "the locked object stops the run";
    EXPECT_TRUE(TzExistiert(c));
    int phantome = 0;
    for (int i = 0; i < PHASUP; ++i) phantome += PhantomSlot(i)->bef.code != 0;
    EXPECT_EQ(phantome, 1) << "the deleted object is kept as a phantom";
    EXPECT_EQ(PhantomSlot(0)->bef.code, 40);
    EXPECT_STRNE(StatusLetzterText(), TextNr(85 + 1000));
}

TEST_F(ObjWahlTest, MoveTakesFollowingObjectsOnlyWithTheMarkedOnlySwitchOff)
{
    int a = linie(0, 0, 5, 0), b = linie(10, 0, 5, 0), c = linie(20, 0, 5, 0);
    TzMarkSetzen(b, 1);
    auto xs = [&] {
        std::vector<double> v;
        for (int id : {a, b, c}) {
            BEF bf;
            STT s;
            TzObjHolen(id, &bf, &s);
            v.push_back(s.x);
        }
        return v;
    };
    // With el1 left as it is, only the marked b moves; with el1 at 0, c, which follows b in the
    // order, moves too, while a before it stays.
    MarkVerschieben(1, 0);
    EXPECT_EQ(xs(), (std::vector<double>{0, 11, 20}));
    EXPECT_EQ(TzMarkHolen(b), 1);
    BefFlags()->el1 = 0;
    MarkVerschieben(1, 0);
    EXPECT_EQ(xs(), (std::vector<double>{0, 12, 21}));
}

// A component moved straight takes the lines ending at both of its edges
// along: the lower and upper edge for a move along y, left and right along x.
TEST_F(ObjWahlTest, LinesAtBothEdgesOfAMovedComponentFollowIt)
{
    EdOrdner o;
    bauBibMitBauteil(o, "K", "VER 10\r\nZL 0,0000 -20,0000\r\nZL 10,0000 0,0000\r\nZA4\r\n");
    // bauBibMitBauteil asserts internally, so a failed library build ends the test here.
    if (HasFatalFailure()) return;
    BefFlags()->el1 = 1;

    struct Fall {
        double dx, dy;
    } faelle[] = {{0, 5}, {0, -5}, {5, 0}, {-5, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.dx << "," << f.dy);
        TzLeeren();
        const BEF k = tzRec(TZ_ZB, {}, "K");
        STT s = tzStt(50, 50);
        std::snprintf(s.bd, sizeof s.bd, "TST");
        const int bt = TzEinfuegen(&k, &s);
        double box[4];
        BefAusdehnungRoh(&k, &s, box, nullptr);
        // The box must be wider and higher than one unit, so that the four edge lines are told
        // apart.
        ASSERT_LT(box[0] + 1, box[2]);
        ASSERT_LT(box[1] + 1, box[3]);
        const double mx = (box[0] + box[2]) / 2, my = (box[1] + box[3]) / 2;
        // One line away from each edge, each ending on it.
        const int unten = linie(mx, box[1], 0, -20), oben = linie(mx, box[3] + 20, 0, -20);
        const int links = linie(box[0] - 20, my, 20, 0), rechts = linie(box[2], my, 20, 0);
        TzMarkSetzen(bt, 1);
        MarkVerschieben(f.dx, f.dy);
        auto ende = [](int id) {
            BEF b;
            STT t;
            EXPECT_EQ(TzObjHolen(id, &b, &t), 0);
            return std::vector<double>{t.x, t.y, t.x + b.darg[0], t.y + b.darg[1]};
        };
        const double dx = f.dx, dy = f.dy;
        // Only the end lying on the edge moves, and only along the line's own axis: for (0, 5) the
        // lower line starts at box[1] + 5, while for (5, 0) its x stays mx.
        EXPECT_EQ(ende(unten), (std::vector<double>{mx, box[1] + dy, mx, box[1] - 20}));
        EXPECT_EQ(ende(oben), (std::vector<double>{mx, box[3] + 20, mx, box[3] + dy}));
        EXPECT_EQ(ende(links), (std::vector<double>{box[0] - 20, my, box[0] + dx, my}));
        EXPECT_EQ(ende(rechts), (std::vector<double>{box[2] + dx, my, box[2] + 20, my}));
    }
}

TEST_F(ObjWahlTest, ObjectPointDragStartsOnlyStrictlyWithinTwoUnits)
{
    int a = linie(10, 10, 0, 5);
    EXPECT_EQ(ObjPunktSuchen(11.9, 10), -1) << "unmarked";
    TzMarkSetzen(a, 1);
    // The hit test is strict in each axis: 12.0 and 8.0 are refused, and (11.9, 8.1) is found
    // although its diagonal distance is about 2.69.
    EXPECT_EQ(ObjPunktSuchen(12.0, 10), -1);
    EXPECT_EQ(ObjPunktSuchen(10, 8.0), -1);
    ASSERT_EQ(ObjPunktSuchen(11.9, 8.1), a);
    EXPECT_EQ(ObjPunktAchse(), 1) << "a vertical line keeps its x";
    BefFlags()->beweg = 0;
    int px = 0, py = 0;
    // Starting the drag sets beweg and reports the point's pixel position.
    ObjPunktZiehen(a, &px, &py);
    EXPECT_EQ(BefFlags()->beweg, 1);
    EXPECT_EQ(px, modh::WeltZuPixelX(10));
    // Grid rounding: less than one step away keeps the start's coordinate.
    BefRasterWerte()->swx = 2.5;
    BefRasterWerte()->x0 = 0;
    // Beyond that the coordinate goes to the nearest multiple of 2.5: 13.6 gives 12.5 (1.1 away,
    // against 1.4), and 14 gives 15.
    EXPECT_EQ(ObjPunktX(11), 10);
    EXPECT_EQ(ObjPunktX(13.6), 12.5);
    EXPECT_EQ(ObjPunktX(14), 15);
    // An id of -1 ends the drag and clears beweg again.
    ObjPunktZiehen(-1, nullptr, nullptr);
    EXPECT_EQ(BefFlags()->beweg, 0);
}

TEST_F(ObjWahlTest, VariableSearchReportsTheEndOnceAndTakesWhatItFinds)
{
    EdMeldHakenSetzen();
    linie(0, 0, 5, 0);
    // With no variable in the store the end message 77 is shown; the next call without a hit in
    // between stays silent.
    VarNaechste(0);
    EXPECT_STREQ(StatusLetzterText(), TextNr(77 + 1000));
    StatusHinweis("");
    VarNaechste(0);
    EXPECT_STREQ(StatusLetzterText(), "") << "not twice in a row";

    BEF v = tzRec(VAR);
    STT s = tzStt(30, 40);
    TzEinfuegen(&v, &s);
    // Drains the records queued by the insertion, so that only the search's records are compared.
    schlange();
    VarNaechste(0);
    // A hit queues the variable's position as "_BA" and then "_QTS".
    EXPECT_EQ(schlange(), (std::vector<std::string>{"_BA 1 30 40", "_QTS 30 40"}));
    VarNaechste(0);
    EXPECT_STREQ(StatusLetzterText(), TextNr(77 + 1000)) << "a hit in between shows it again";
}

TEST_F(ObjWahlTest, ReplaceTakesTheMarkedCursorObjectOfTheSameKindElseInserts)
{
    int a = linie(0, 0, 5, 0);
    ObjCursorSetzen(a);
    BEF n = tzRec(TZ_ZL, {0, 7});
    STT s = tzStt(1, 1);
    // The cursor object is unmarked, so the new line is added and the result is 1.
    EXPECT_EQ(ObjErsetzen(&n, &s), 1) << "unmarked: inserted";
    EXPECT_EQ(TzAnzahl(), 2);
    TzMarkSetzen(a, 1);
    ObjHakenSetzen();
    // With a marked line as cursor object, the hook replaces its record: darg[1] becomes 7.
    EXPECT_EQ(modh::CursorObjBefehl(&n, &s), 0);
    BEF b;
    STT bs;
    TzObjHolen(a, &b, &bs);
    EXPECT_EQ(b.darg[1], 7);
    BEF t = tzRec(TZ_TEXT, {}, "T");
    EXPECT_EQ(ObjErsetzen(&t, &s), 1) << "another kind is inserted";
}

TEST_F(ObjWahlTest, ReEditTakesTheMarkedObjectIntoConstructionAndWritesItBack)
{
    int a = linie(10, 10, 5, 0);
    // A click at the line's start picks it as cursor object and marks it.
    ObjKlick(1, 10, 10);
    EXPECT_EQ(ObjCursor(), a);
    EXPECT_EQ(TzMarkHolen(a), 1);
    ObjBearbeiten(0);
    ASSERT_EQ(BaubfObjekt(), a);
    EXPECT_EQ(BaubfSchrittHolen(), 1);
    // Moving to (12, 13) from the start (10, 10) gives the line's new offsets 2 and 3.
    position(12, 13);
    BaubfMausBewegt();
    ObjUebernehmen();
    BEF b;
    STT s;
    TzObjHolen(a, &b, &s);
    EXPECT_EQ(b.darg[0], 2);
    EXPECT_EQ(b.darg[1], 3);
    EXPECT_EQ(BaubfAktiv(), 0);
}

}  // namespace

namespace {

// The page's cursor-object glue reads the object picked last: marked or
// not, its record, nothing once it is gone from the store.
TEST_F(ObjWahlTest, CursorObjectGlueReadsThePickedObject)
{
    const int a = linie(10, 10, 5, 0);
    // With nothing picked the glue reports -1 and unmarked.
    EXPECT_EQ(::CursorObjekt(), -1);
    EXPECT_EQ(::CursorObjMarkiert(), 0);
    ObjCursorSetzen(a);
    EXPECT_EQ(::CursorObjekt(), a);
    EXPECT_EQ(::CursorObjMarkiert(), 0);
    TzMarkSetzen(a, 1);
    EXPECT_EQ(::CursorObjMarkiert(), 1);
    BEF b;
    ::CursorObjHolen(&b);
    EXPECT_EQ(b.code, TZ_ZL);
    EXPECT_EQ(b.darg[0], 5);
    // Once the store is emptied the glue reports no object, and reading it gives a record with
    // code 0.
    TzLeeren();
    EXPECT_EQ(::CursorObjekt(), -1);
    EXPECT_EQ(::CursorObjMarkiert(), 0);
    ::CursorObjHolen(&b);
    EXPECT_EQ(b.code, 0);
}

}  // namespace
