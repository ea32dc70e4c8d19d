// Equipment items: ids, the capacity, inserting in id order, the nearest
// item and removing unused items.
#include <cstdio>
#include <cstring>

#include "bmtest.h"
#include "equipment/btl.h"
#include "equipment/ges.h"

using namespace bmtest;

namespace {

// Defines one equipment definition and starts the store. Items created with definition 0 take its
// type, its identifier letters and its two numbers, as the checks after the id cases show.
struct Ges : BmTest {
    void SetUp() override
    {
        BmTest::SetUp();
        PhDefinition d;
        d.bauteil = "MOT";
        d.typ = "Motor";
        d.kenn1 = "-M";
        d.kenn2 = "=M";
        d.kurz = "Mot";
        d.zahl1 = 4;
        d.zahl2 = 9;
        PhDefinitionenSetzen({d});
        BMStart();
    }
};

// Collects ids in the order GesDurchlaufen visits them. The expectations below show that order is
// ascending.
std::vector<uint32_t> ids()
{
    std::vector<uint32_t> v;
    GesDurchlaufen([](const appgeraet* g, void* u) { static_cast<std::vector<uint32_t>*>(u)->push_back(g->id); }, &v);
    return v;
}

TEST_F(Ges, NewIdsFollowTheLastItem)
{
    struct Fall {
        const char* fall;
        std::vector<uint32_t> loeschen;
        uint32_t neu;
    } faelle[] = {
        {"empty list", {}, 4},
        {"last deleted: its id returns", {3}, 3},
        {"middle deleted: not reused", {2}, 4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Emptying the lists before each case makes the first three new ids 1, 2 and 3.
        BMListenVerwerfen();
        for (uint32_t i = 1; i <= 3; ++i) ASSERT_EQ(GesAnlegen(0, "t"), i);
        for (uint32_t id : f.loeschen) GesLoeschen(id);
        // A new id is one past the last item's id. Deleting 3 leaves 2 last, so 3 comes back.
        // Deleting 2 leaves 3 last, so the new id is 4.
        EXPECT_EQ(GesAnlegen(0, "t"), f.neu);
    }
    appgeraet g;
    ASSERT_EQ(GesHolen(1, &g), 0);
    EXPECT_EQ(g.n1, 4);
    EXPECT_EQ(g.n2, 9);
    EXPECT_STREQ(g.tt, "Motor");
    // The definition's letters numbered past the highest number they carry.
    EXPECT_STREQ(g.kg, "-M1");
    EXPECT_STREQ(g.kz, "=M1");
    EXPECT_STREQ(g.lt, "t");
    ASSERT_EQ(GesHolen(4, &g), 0);
    EXPECT_STREQ(g.kg, "-M4");
    // Giving item 4 the text "-m12" raises the highest number under the letters to 12, so the next
    // item gets "-M13".
    std::snprintf(g.ft, sizeof g.ft, "-m12");
    ASSERT_EQ(GesAendern(4, &g), 0);
    ASSERT_EQ(GesHolen(GesAnlegen(0, "t"), &g), 0);
    EXPECT_STREQ(g.kg, "-M13") << "an identifier given as text counts, in any case";
}

TEST_F(Ges, TheTenThousandthItemIsRefused)
{
    // 9999 items fill the list. The next create and copy return 0, and an insert fails even with
    // an id beyond the range.
    for (int i = 1; i <= 9999; ++i) ASSERT_EQ(GesAnlegen(0, ""), static_cast<uint32_t>(i));
    EXPECT_EQ(GesAnlegen(0, ""), 0u);
    EXPECT_EQ(GesKopieren(1, ""), 0u);
    appgeraet g{};
    g.id = 20000;
    EXPECT_EQ(GesEinfuegen(&g), -1);
    EXPECT_EQ(GesAnzahl(), 9999);
}

TEST_F(Ges, InsertKeepsIdOrderAndRefusesPresentIds)
{
    appgeraet g{};
    for (uint32_t id : {1u, 2u, 5u}) {
        g.id = id;
        ASSERT_EQ(GesEinfuegen(&g), 0);
    }
    g.id = 3;
    std::strcpy(g.lt, "drei");
    // Id 3 goes between 2 and 5. Its lt shows that the inserted record is the one stored under id
    // 3.
    ASSERT_EQ(GesEinfuegen(&g), 0);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 2, 3, 5}));
    appgeraet h;
    ASSERT_EQ(GesHolen(3, &h), 0);
    EXPECT_STREQ(h.lt, "drei");
    g.id = 2;
    EXPECT_EQ(GesEinfuegen(&g), -1);
    // The next new id follows the highest id, 5, not the gap at 4.
    EXPECT_EQ(GesAnlegen(0, ""), 6u);
}

TEST_F(Ges, ItemsReadOutOfIdOrderAreFoundAndWrittenInOrder)
{
    BMZuruecksetzen();
    // The file holds id 5 before id 2. The lookup still finds 2, and the walk returns them
    // ascending.
    schreiben(pfad("BMittel.zvk"), "zvkA\n)S Ges\n0005\x1c" "0\x1c" "F\n0002\x1c" "0\x1cZ\n)S Btl\n)S Gtx\n)S Ztx\n)S Wse\n)S Vgb\n)E\n");
    BMStart();
    appgeraet g;
    ASSERT_EQ(GesHolen(2, &g), 0);
    EXPECT_STREQ(g.tt, "Z");
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 5}));
}

// Ids with gaps and an id twice: each lookup finds the first record of its id.
TEST_F(Ges, LookupsFindTheFirstRecordOfAnIdAcrossGapsAndRepeats)
{
    BMZuruecksetzen();
    const auto ges = [](const char* id, const char* tt) { return std::string(id) + "\x1c" "0\x1c" + tt + "\n"; };
    schreiben(pfad("BMittel.zvk"), "zvkA\n)S Ges\n" + ges("0001", "A") + ges("0003", "B") + ges("0003", "C") +
                                       ges("0004", "D") + ges("0009", "E") + ")S Btl\n)S Gtx\n)S Ztx\n)S Wse\n)S Vgb\n)E\n");
    BMStart();
    const struct {
        uint32_t id;
        const char* tt;
    } faelle[] = {{1, "A"}, {3, "B"}, {4, "D"}, {9, "E"}, {2, nullptr}, {5, nullptr}, {10, nullptr}};
    for (const auto& f : faelle) {
        appgeraet g;
        // A failed lookup returns -1 and leaves tt empty, which is what the second check expects.
        EXPECT_EQ(GesHolen(f.id, &g), f.tt ? 0 : -1) << f.id;
        EXPECT_STREQ(g.tt, f.tt ? f.tt : "") << f.id;
    }
}

TEST_F(Ges, NearestItemOnTheDrawing)
{
    // Items 1..4: main components on "001" at (10,10), (12,10), (10,12) and
    // on "ABC" at (10,10).
    const struct {
        const char* zeichnung;
        double x, y;
    } orte[] = {{"Z.001", 10, 10}, {"Z.001", 12, 10}, {"Z.001", 10, 12}, {"Z.ABC", 10, 10}};
    for (const auto& o : orte) {
        const uint32_t id = GesAnlegen(0, "");
        ASSERT_EQ(BtlHauptAnlegen(id, 0, o.zeichnung, o.x, o.y, "", ""), 0);
    }
    const struct {
        uint32_t ohne;
        const char* schluessel;
        double x, y, toleranz;
        uint32_t id;
    } faelle[] = {
        {0, "001", 11, 10, 5, 1},   // 1 and 2 equally near: the earlier wins
        {1, "001", 11, 10, 5, 2},   // 1 skipped
        {0, "001", 10, 11.5, 5, 3},
        {0, "abc", 10, 10, 5, 0},   // the key's case counts
        {0, "ABC", 10, 10, 5, 4},
        {0, "001", 20, 20, 1, 0},   // outside the tolerance
    };
    // "ohne" is an id to skip, and 0 means none. A result of 0 means no item was found within the
    // tolerance.
    for (const auto& f : faelle) EXPECT_EQ(GesNaechstesSuchen(f.ohne, f.schluessel, f.x, f.y, f.toleranz), f.id);
}

TEST_F(Ges, UnusedItemsAreCountedAndRemovedWithTheirEntries)
{
    const uint32_t a = GesAnlegen(0, ""), b = GesAnlegen(0, ""), c = GesAnlegen(0, "");
    BtlHauptAnlegen(a, 0, "Z.001", 1, 1, "", "");
    BtlZusatzAnlegen(b, "Typ", "D", "DISPO");
    BtlZusatzAnlegen(c, "Typ", "D", "DISPO");
    // Mode 0 only counts: b and c carry just their DISPO entries, so 2 are unused but all three
    // remain.
    EXPECT_EQ(GesUnbenutzteEntfernen(0), 2);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{a, b, c}));
    GtxHauptTextNeu(b, 1, "b");
    GtxHauptTextNeu(c, 1, "c");
    ZtxAnfuegen(b, "H", 0, "5");
    // Mode 1 removes b and c even though they have texts, along with their entries.
    EXPECT_EQ(GesUnbenutzteEntfernen(1), 2);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{a}));
    EXPECT_EQ(BtlAnzahl(), 1);
    // The removed items' texts go with them.
    EXPECT_EQ(GtxAnzahl(b, "H", 0) + GtxAnzahl(c, "H", 0), 0);
    // With b's entries gone, its next Z text number starts at 1 again.
    EXPECT_EQ(ZtxNaechsteNummer(b), 1);
}

}  // namespace
