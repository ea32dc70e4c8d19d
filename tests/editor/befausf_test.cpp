// Command execution of the editor on the real store, journal and queue.
#include "editor/befausf.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "editor/edtaufrufe.h"
#include "editor/elclip.h"
#include "editor/baubf.h"
#include "editor/pruefnaht.h"
#include "editor/zeidok.h"
#include "output/druck.h"
#include "project/chkdlg.h"
#include "project/dirhist.h"
#include "project/export.h"
#include "project/hbview.h"
#include "project/hilfe.h"
#include "project/impdlg.h"
#include "project/inhalt.h"
#include "project/projneu.h"
#include "project/proverw.h"
#include "project/pvwliste.h"
#include "project/rschreib.h"
#include "project/startbild.h"
#include "project/titeldlg.h"
#include "project/wrz.h"
#include "project/zeitxt.h"
#include "project/zv5.h"
#include "tests/editor/edtaufrufprotokoll.h"
#include "tests/editor/edtest.h"
#include "model/geometri.h"
#include "platform/basis/pruefnaht.h"
#include "platform/dienste/dateidialog.h"
#include "platform/dienste/pruefnaht.h"
#include "tests/model/tztest.h"
#include "tests/model/edprotokoll.h"

namespace {

// Named codes of the records these tests send; a test that reads an unknown code as a number
// writes it in place instead.
constexpr int ST = 25, DRH = 14, SW = 142, CS = 143, CL = 144, LRA = 16, BMK = 79, SZ = 103, DRU = 106;
constexpr int UDO = 162, RDO = 163, TKR = 64, RTK = 68, BW = 20;

// Same setup as the construction fixture, plus a started call protocol, the drawing's service
// hooks and a new, empty drawing. The state goes in as both current and start state before the
// construction is reset. The protocol must start before any record runs, or dialog calls made by
// records would go unrecorded.
struct BefAusfTest : TzTest {
    void SetUp() override
    {
        TzTest::SetUp();
        BefAusfInit();
        BefAusfHakenSetzen();
        STT s = tzStart();
        ZustandSetzen(&s);
        BefStartZustandSetzen(&s);
        BaubfZuruecksetzen();
        EdtAufrufProtokollStarten();
        ZeiHakenSetzen();
        ZeiNeu();
    }
    // Runs the records through `lauf`, so they take the same queue and executor path as input from
    // the page.
    void laufe(const std::vector<BEF>& v) { lauf([&] { befehle(v); }); }
    // A line of vector (dx, dy) under construction at (0, 0).
    void baueLinie(double dx, double dy)
    {
        // The start queues its own records; emptying the queue leaves a line under construction
        // without them, so only the records a test sends go on to run.
        BaubfStartenBei(TZ_ZL, 0, 0);
        BEF l = tzRec(TZ_ZL, {dx, dy});
        BaubfKopieren(&l);
        BefLeeren();
    }
};

// `BefPruefen` gives 1 for a record the store may take and 0 for one it refuses, such as a
// zero-length line, a rectangle with a zero side or an empty text.
TEST_F(BefAusfTest, ElementCheckRefusesDegenerateRecordsAndMissingComponents)
{
    struct Fall {
        BEF b;
        int erwartet;
    } faelle[] = {
        {tzRec(BW, {0, 0}), 0},
        {tzRec(TZ_ZL, {0, 0}), 0},
        {tzRec(TZ_ZL, {1e-9, 0}), 0},  // zero within the store's tolerance
        {tzRec(TZ_ZL, {0, 3}), 1},
        {tzRec(RTK, {5, 0}), 0},
        {tzRec(RTK, {5, 2}), 1},
        {tzRec(TZ_TEXT, {}, ""), 0},
        {tzRec(TZ_TEXT, {}, "A"), 1},
        {tzRec(0), 0},
        {tzRec(ST, {}, nullptr, {3}), 1},
    };
    // The record's text form is printed with a failed case, so the table row is easy to find.
    for (const Fall& f : faelle) EXPECT_EQ(BefPruefen(&f.b), f.erwartet) << BefZuText(&f.b);

    // A component name the library cannot resolve is refused and reported as a status text, not
    // silently dropped.
    BEF zb = tzRec(TZ_ZB, {}, "XX");
    EXPECT_EQ(BefPruefen(&zb), 0);
    ASSERT_FALSE(EdProtokollHolen().status.empty());
    EXPECT_EQ(EdProtokollHolen().status.back(), "Bauteil XX nicht gefunden.");

    // Through the run loop: refused records never reach the store.
    laufe({tzRec(TZ_ZL, {0, 0}), tzRec(RTK, {4, 0}), tzRec(TZ_ZB, {}, "XX"), tzRec(TZ_ZL, {5, 0})});
    // Of the four records only the line (5, 0) passes; the zero line, the rectangle (4, 0) and the
    // missing component never reach the store.
    EXPECT_EQ(TzAnzahl(), 1);
}

// Every code goes to all eight dispatchers in turn; each returns nonzero when it handled the code,
// so a sum above 1 means two dispatchers both claim it.
TEST_F(BefAusfTest, NoCodeBelongsToTwoDispatchers)
{
    int (*const verteiler[])(const BEF*) = {BefDokument, BefOptionen, BefZustand, BefRaster,
                                            BefRahmen,   BefBauteil,  BefMakro,   BefBearbeiten};
    linie(0, 0, 10, 0);  // a drawing that is not empty, so no code is skipped
    for (int c = 0; c < BEFCODESUP; ++c) {
        BEF b = tzRec(c);
        int n = 0;
        for (auto* v : verteiler) n += v(&b);
        EXPECT_LE(n, 1) << "code " << c;
        // Handled codes may queue follow-up records; emptying the queue keeps them from leaking
        // into the next code's run.
        BefLeeren();
    }
}

// A save record while a line is under construction must commit the line first, then save, so the
// line is both in the store and in the file.
TEST_F(BefAusfTest, FileCommandWhileALineIsBuiltCommitsTheLineFirst)
{
    baueLinie(10, 0);
    EdOrdner o;
    std::string pfad = o.pfad("Plan.001");
    laufe({tzRec(SZ, {}, pfad.c_str())});
    EXPECT_EQ(TzAnzahl(), 1);
    EXPECT_EQ(BaubfAktiv(), 0);
    // The line reached the file: the save ran after the commit.
    EXPECT_EQ(TzIstGeaendert(), 0);
    // Loading the file into a fresh drawing proves the line was written, not just added to the
    // store.
    ZeiNeu();
    ASSERT_EQ(ZeiLaden(pfad.c_str(), 1, 0), 0);
    EXPECT_EQ(TzAnzahl(), 1);
}

// The table covers four cases: an unchanged drawing prints; a changed one with argument 2 does not
// print; otherwise a changed drawing is saved first and prints only if the save worked.
TEST_F(BefAusfTest, PrintSavesAChangedDrawingFirstAndPrintsOnlyWhenTheSaveWorked)
{
    EdOrdner o;
    std::string pfad = o.pfad("Plan.001");
    linie(0, 0, 10, 0);
    ASSERT_EQ(ZeiSpeichern(pfad.c_str()), 0);
    struct Fall {
        const char* name;
        bool geaendert;
        int arg;
        bool speichernScheitert;
        int drucke;
    } faelle[] = {
        {"unchanged", false, 0, false, 1},
        {"changed, second pass", true, 2, false, 0},
        {"changed, save works", true, 0, false, 1},
        {"changed, save fails", true, 0, true, 0},
    };
    // The print dialog answers with the file printer: a printed drawing is
    // a file.
    int fall = 0;
    auto druckDatei = [&](int i) { return o.pfad(("druck" + std::to_string(i) + ".pdf").c_str()); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case sets the changed flag from scratch, so one case's save cannot carry into the
        // next.
        TzGeaendertReset();
        if (f.geaendert) TzGeaendertSetzen();
        // The dialog script is emptied before this case's answer is queued, so the dialog gets
        // exactly one answer here.
        plDruckDialogSkriptLeeren();
        plDruckEinstellung e;
        e.datei = druckDatei(++fall);
        plDruckDialogAntwort(e);
        {
            // The scope limits the injected write error to this one run.
            PlFehlerScope fs;
            if (f.speichernScheitert) plFehlerSetzen(PlFehlerArt::Schreiben, 1, true);
            laufe({tzRec(DRU, {}, nullptr, {f.arg})});
        }
        plDruckDialogSkriptLeeren();
        // The print dialog answers with a file, so whether the file exists tells whether the print
        // ran.
        EXPECT_EQ(std::filesystem::exists(e.datei) ? 1 : 0, f.drucke);
        // The drawing stays changed only where it was changed and nothing printed; a print after a
        // save leaves it unchanged.
        EXPECT_EQ(TzIstGeaendert(), f.geaendert && f.drucke == 0 ? 1 : 0);
        // The save reuses the drawing's own path, so its name is still that path after each case.
        EXPECT_STREQ(ZeiName(), pfad.c_str());
    }

    // With an element under construction: committed, then the print runs
    // (after saving the line the commit added).
    TzGeaendertReset();
    // Second part: the line built here is committed by the print record, which then prints; the
    // store holds it next to the first line.
    baueLinie(0, 5);
    plDruckEinstellung e;
    e.datei = druckDatei(++fall);
    plDruckDialogAntwort(e);
    laufe({tzRec(DRU)});
    plDruckDialogSkriptLeeren();
    EXPECT_EQ(BaubfAktiv(), 0);
    EXPECT_EQ(TzAnzahl(), 2);
    EXPECT_TRUE(std::filesystem::exists(e.datei));
}

// SW with a zero second value sets both steps to the first (5, 0 gives 5, 5). A zero or negative
// value leaves both unchanged. CS doubles both unless x is already 100, and CL halves both.
TEST_F(BefAusfTest, GridStepsStayPositiveAndDoubleOrHalveByTheirRules)
{
    BEFRASTER* r = BefRasterWerte();
    // With `nk` at 1 the CL cases work in tenths: 5 halves to 2.5, but 2.5 does not halve, since
    // 25 tenths is odd.
    EdEinst()->nk = 1;
    struct Fall {
        BEF b;
        double x0, y0;  // before
        double x, y;    // after
    } faelle[] = {
        {tzRec(SW, {5, 0}), 1, 1, 5, 5},
        {tzRec(SW, {4, 2}), 1, 1, 4, 2},
        {tzRec(SW, {0, 0}), 2, 3, 2, 3},
        {tzRec(SW, {-5, 1}), 2, 3, 2, 3},
        {tzRec(SW, {5, -1}), 2, 3, 2, 3},
        {tzRec(CS), 50, 20, 100, 40},
        {tzRec(CS), 100, 20, 100, 20},
        {tzRec(CL), 5, 2, 2.5, 1},
        {tzRec(CL), 2.5, 2, 2.5, 2},  // 25 tenths is odd
    };
    for (const Fall& f : faelle) {
        r->swx = f.x0;
        r->swy = f.y0;
        laufe({f.b});
        EXPECT_DOUBLE_EQ(r->swx, f.x) << BefZuText(&f.b);
        EXPECT_DOUBLE_EQ(r->swy, f.y) << BefZuText(&f.b);
    }
}

// Layers 0, 21 and -3 are ignored, so every layer stays visible; layer 3 then turns invisible.
TEST_F(BefAusfTest, LayerAndEquipmentFlagsOutsideTheirRangeAreIgnored)
{
    for (int l : {0, 21, -3}) laufe({tzRec(LRA, {}, nullptr, {l, 0})});
    for (int l = 1; l <= LAYERSUP; ++l) EXPECT_EQ(LayerSichtbar(l), 1) << l;
    laufe({tzRec(LRA, {}, nullptr, {3, 0})});
    EXPECT_EQ(LayerSichtbar(3), 0);

    BEFFLAGS vorher = *BefFlags();
    // Flags 6 and -1 are outside `bmk` and leave the array unchanged; flag 2 toggles only its own
    // entry.
    laufe({tzRec(BMK, {}, nullptr, {6}), tzRec(BMK, {}, nullptr, {-1})});
    EXPECT_TRUE(std::equal(vorher.bmk, vorher.bmk + BEFBMKSUP, BefFlags()->bmk));
    laufe({tzRec(BMK, {}, nullptr, {2})});
    EXPECT_EQ(BefFlags()->bmk[2], vorher.bmk[2] ? 0 : 1);
}

// Undo and redo are records run through the queue like any other, each taking back or restoring
// one line.
TEST_F(BefAusfTest, UndoAndRedoWalkTheStoreThroughTheQueue)
{
    laufe({tzRec(TZ_ZL, {10, 0})});
    laufe({tzRec(TZ_ZL, {0, 10})});
    ASSERT_EQ(TzAnzahl(), 2);
    laufe({tzRec(UDO)});
    EXPECT_EQ(TzAnzahl(), 1);
    laufe({tzRec(RDO)});
    EXPECT_EQ(TzAnzahl(), 2);
}

// Objects with pens 1 (marked), 1, 2, 1 in drawing order.
struct PenFall {
    // The value put in `BefFlags()->el1` before the pen change.
    int el1;
    // Expected pen of each of the four objects after the change to pen 5.
    std::vector<int> stifte;
};

// With `el1` 1 only the marked first line gets pen 5. With `el1` 0 the change runs on into the
// next object of the same pen 1. It stops at the object with pen 2, so the last object stays at
// pen 1.
TEST_F(BefAusfTest, PenChangeRunsIntoFollowingObjectsOnlyWithMarkedOnlyOff)
{
    for (const PenFall& f : {PenFall{1, {5, 1, 2, 1}}, PenFall{0, {5, 5, 2, 1}}}) {
        SCOPED_TRACE(f.el1);
        // Each case needs a fresh store; the executor is set up again because the store was
        // restarted under it.
        starten(1);
        BefAusfInit();
        BefAusfHakenSetzen();
        STT s0 = tzStart();
        ZustandSetzen(&s0);
        int stift[] = {1, 1, 2, 1};
        int ids[4];
        for (int k = 0; k < 4; ++k) {
            BEF b = tzRec(TZ_ZL, {5, 0});
            STT s = tzStt(10.0 * k, 0);
            s.st = stift[k];
            ids[k] = TzEinfuegen(&b, &s);
        }
        TzMarkSetzen(ids[0], 1);
        BefFlags()->el1 = f.el1;
        laufe({tzRec(ST, {}, nullptr, {5})});
        for (int k = 0; k < 4; ++k) {
            BEF b;
            STT s;
            TzObjHolen(ids[k], &b, &s);
            EXPECT_EQ(s.st, f.stifte[k]) << k;
        }
    }
}

// `ObjDrehen` turns the record and its position in place, about (0, 0) as the position cases show.
// An ellipse arc by 450 only moves: (10, 0) goes to (7.07, 7.07). By 900 its radii swap and both
// angles grow by 900. Angles wrap into 0..3599: 3000 + 900 gives 300, and 300 - 900 gives 3000.
TEST_F(BefAusfTest, RotationRulesPerElement)
{
    struct Fall {
        const char* name;
        BEF b;
        double x, y;  // position before
        int a;
        BEF erwartet;
        double ex, ey;
    } faelle[] = {
        {"ellipse arc by 45: only its position", tzRec(TKR, {10, 5}, nullptr, {0, 900}), 10, 0, 450,
         tzRec(TKR, {10, 5}, nullptr, {0, 900}), 10 * std::sqrt(0.5), 10 * std::sqrt(0.5)},
        {"ellipse arc by 90: radii swap", tzRec(TKR, {10, 5}, nullptr, {0, 900}), 0, 0, 900,
         tzRec(TKR, {5, 10}, nullptr, {900, 1800}), 0, 0},
        {"start angle past 3599 wraps both", tzRec(TKR, {5, 5}, nullptr, {3000, 3500}), 0, 0, 900,
         tzRec(TKR, {5, 5}, nullptr, {300, 800}), 0, 0},
        {"circle keeps its orientation", tzRec(67, {5, 5}, nullptr, {0, 0}), 0, 0, 450,
         tzRec(67, {5, 5}, nullptr, {0, 0}), 0, 0},
        {"component becomes ZBW", tzRec(TZ_ZB, {}, "M1"), 0, 0, 900, tzRec(81, {}, "M1", {900}), 0, 0},
        {"ZBW back to ZB", tzRec(81, {}, "M1", {2700}), 0, 0, 900, tzRec(TZ_ZB, {}, "M1"), 0, 0},
        {"negative turn keeps angles in range", tzRec(TKR, {5, 5}, nullptr, {300, 800}), 0, 0, -900,
         tzRec(TKR, {5, 5}, nullptr, {3000, 3500}), 0, 0},
        {"line vector turns", tzRec(TZ_ZL, {10, 0}), 0, 0, 900, tzRec(TZ_ZL, {0, 10}), 0, 0},
        {"angle 0 changes nothing", tzRec(TKR, {10, 5}, nullptr, {0, 900}), 3, 4, 0,
         tzRec(TKR, {10, 5}, nullptr, {0, 900}), 3, 4},
    };
    // The loop variable is not const because `ObjDrehen` writes into `f.b`.
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        STT s = tzStt(f.x, f.y);
        // The component cases show the code switching: ZB turned by 900 becomes 81 with angle 900,
        // and 81 at 2700 plus 900 reaches a full turn and becomes ZB again.
        ObjDrehen(&f.b, &s, f.a, 0, 0);
        EXPECT_EQ(f.b.code, f.erwartet.code);
        EXPECT_EQ(f.b.iarg[0], f.erwartet.iarg[0]);
        EXPECT_EQ(f.b.iarg[1], f.erwartet.iarg[1]);
        EXPECT_NEAR(f.b.darg[0], f.erwartet.darg[0], 1e-9);
        EXPECT_NEAR(f.b.darg[1], f.erwartet.darg[1], 1e-9);
        EXPECT_NEAR(s.x, f.ex, 1e-9);
        EXPECT_NEAR(s.y, f.ey, 1e-9);
    }
}

// Only the marked arc moves; its angles and radii stay as a 450 turn leaves them, and the unmarked
// line keeps its position and length.
TEST_F(BefAusfTest, RotationOfAMarkedObjectTurnsOnlyThatObjectAboutThePreviousPosition)
{
    BefFlags()->el1 = 0;  // even so, a rotation never runs on
    BEF arc = tzRec(TKR, {10, 5}, nullptr, {0, 900});
    STT s = tzStt(10, 0);
    int a = TzEinfuegen(&arc, &s);
    int b = linie(20, 0, 5, 0);
    TzMarkSetzen(a, 1);
    laufe({tzRec(DRH, {}, nullptr, {450})});
    BEF ob;
    STT os;
    TzObjHolen(a, &ob, &os);
    EXPECT_NEAR(os.x, 10 * std::sqrt(0.5), 1e-9);
    EXPECT_EQ(ob.iarg[0], 0);
    EXPECT_EQ(ob.darg[0], 10);
    TzObjHolen(b, &ob, &os);
    EXPECT_EQ(os.x, 20);
    EXPECT_EQ(ob.darg[0], 5);
}

// Code 197 looks up its text ignoring case, so "bmhaupt" and "BMTEXT" both match; "x" matches
// nothing and records no call.
TEST_F(BefAusfTest, DialogTextsReachTheCallTableIgnoringCase)
{
    laufe({tzRec(197, {}, "bmhaupt"), tzRec(197, {}, "BmUnter"), tzRec(197, {}, "BMTEXT"), tzRec(197, {}, "x"),
           tzRec(76, {}, nullptr, {1})});
    std::vector<std::string> erwartet = {"DB1351Oeffnen()", "BmlUmschalten()", "DB1354Oeffnen()",
                                         "DB1354Weiter(2500)"};
    EXPECT_EQ(EdtAufrufProtokoll(), erwartet);
}

// The switch read through the model's service table is the executor's `vrb` flag itself.
TEST_F(BefAusfTest, StepAfterTextFollowsItsSwitch)
{
    for (int an : {0, 1}) {
        BefFlags()->vrb = an;
        EXPECT_EQ(modh::EditorTextSchalter(), an);
    }
    laufe({tzRec(121)});  // VRA toggles it
    // The loop left `vrb` at 1, so one toggle turns the switch to 0.
    EXPECT_EQ(modh::EditorTextSchalter(), 0);
}

// Builders divide the world displacement by the drawing scale. With `mass` 2, the line from x 10
// to 30 is queued as 10 and the move from y 10 to 20 as 5.
TEST_F(BefAusfTest, BuildersQueueDisplacementsInDrawingUnits)
{
    STT s = tzStt(10, 10);
    s.mass = s.msf = 2;
    ZustandSetzen(&s);
    LinieNach(30, 10);
    BewegenNach(10, 20);
    BEF b;
    BefVorne(&b);
    BefEntfernen();
    EXPECT_EQ(b.code, TZ_ZL);
    EXPECT_EQ(b.darg[0], 10);
    BefVorne(&b);
    EXPECT_EQ(b.code, BW);
    // The move carries 1 in its first integer.
    EXPECT_EQ(b.iarg[0], 1);
    EXPECT_EQ(b.darg[1], 5);
    BefLeeren();
}

}  // namespace

namespace {

// The line-up copies the marked objects into every cell of the grid but the
// first, keeps the originals where they are and leaves the position alone.
TEST_F(BefAusfTest, LineUpFillsEveryCellButTheFirstAndKeepsThePosition)
{
    // Only the marked line is lined up; the text at (50, 50) is unmarked and must not be copied.
    BEF b = tzRec(TZ_ZL, {5, 0});
    STT s = tzStt(10, 20);
    const int linie = TzEinfuegen(&b, &s);
    BEF k = tzRec(TZ_TEXT, {}, "frei");
    STT sk = tzStt(50, 50);
    TzEinfuegen(&k, &sk);  // not marked: not copied
    TzMarkSetzen(linie, 1);
    STT* akt = BefAktZustand();
    akt->x = 10;
    akt->y = 20;
    // Two columns 30 apart and three rows -15 apart, counted from the line at (10, 20). This gives
    // x 10 and 40 and y 20, 5 and -10: six cells. The original fills the first, so five copies are
    // made.
    MarkierteAnreihen(2, 30, 3, -15);
    // The line-up clears the marks when it is done.
    EXPECT_EQ(TzMarkAnzahl(), 0);
    EXPECT_DOUBLE_EQ(BefAktZustand()->x, 10);
    EXPECT_DOUBLE_EQ(BefAktZustand()->y, 20);
    std::vector<std::pair<double, double>> linien;
    for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
        BEF ob;
        STT os;
        ASSERT_EQ(TzObjHolen(id, &ob, &os), 0);
        if (ob.code == TZ_ZL) linien.emplace_back(os.x, os.y);
    }
    // Sorted, so the check does not depend on the order in which the store returns objects.
    std::sort(linien.begin(), linien.end());
    const std::vector<std::pair<double, double>> soll = {{10, -10}, {10, 5},  {10, 20},
                                                         {40, -10}, {40, 5}, {40, 20}};
    EXPECT_EQ(linien, soll);
    EXPECT_FALSE(std::filesystem::exists(ElTransferPfad(1))) << "the transfer file is cleaned up";
}

}  // namespace
