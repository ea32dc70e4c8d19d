// The KNX evaluation on fixture items beside the demo's: the section
// sequence over items and drawings, references of the current component
// resolved, lines of any length, the filter variant, a missing format file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "equipment/ngestext.h"
#include "lists/eibauswert.h"
#include "tests/lists/awpruef.h"

namespace {

class EibAuswertTest : public AwDemoTest {
protected:
    // The fixture's items stand in a building of their own, apart from the
    // demo's KNX sensors.
    void SetUp() override
    {
        AwDemoTest::SetUp();
        bauwerk_ = "Test";
        for (const char* p : {"LKnx", "LBus"}) vorgabe(std::string(p) + "bauwerk", "Test");
    }
    void format(const std::string& text) { std::ofstream(demo_.datei("KnxFormat.txt"), std::ios::binary) << text; }
    // A KNX item whose main component has two subs; each sub carries a
    // generated text (variant 0 takes only components that have some).
    uint32_t knx(const char* kennung, const char* ze1, const char* ze2, int art = 5)
    {
        uint32_t id = geraet(art, kennung);
        bauteil(id, "H", 0, ze1, 10.0, 10.0);
        bauteil(id, "U", 1, ze1, 20.0, 10.0);
        bauteil(id, "U", 2, ze2, 30.0, 10.0);
        for (int nr = 1; nr <= 2; ++nr) GtxTextSetzen(id, "U", nr, 1, "Aktor");
        return id;
    }
};

TEST_F(EibAuswertTest, SectionsFollowTheChangesOfItemAndDrawing)
{
    format(")S Start\r\nBeginn\r\n)S Wechsel\r\nWechsel\r\n)S NeueSeite\r\nSeite\r\n)S Hauptbauteil\r\nGeraet\r\n"
           ")S Unterbauteil\r\nU @Y7000B @Y7001B\r\n)S Stop\r\nEnde\r\n)S Start\r\nzweimal\r\n");
    knx("=E1", "03", "03");
    knx("=E2", "03", "04");
    uint32_t ohne = geraet(5, "=E3");  // no generated texts: not listed by variant 0
    bauteil(ohne, "H", 0, "03", 50.0, 10.0);
    sichern();
    ASSERT_EQ(lauf("LKnx"), 0);
    EXPECT_EQ(zeilen("Knx.txt"), (std::vector<std::string>{"Beginn", "Wechsel", "U =E1 =E2", "U =E1 =E2", "Geraet",
                                                           "U =E1 =E2", "Seite", "U =E1 =E2", "Ende"}));
    EXPECT_EQ(boxen(), std::vector<std::string>{});
}

TEST_F(EibAuswertTest, TheFilterVariantTakesItemsByIdentifierAndLongLinesStayWhole)
{
    const std::string lang(490, 'x');
    format(")S Unterbauteil\r\n" + lang + "@Y7000B|\r\n");
    knx("=E1", "03", "03", 0);  // a standard item: only the filter variant takes it
    uint32_t id = geraet(0, "=F1");
    bauteil(id, "H", 0, "03", 10.0, 20.0);
    sichern();
    vorgabe("LBusbmkenn", "=E");
    ASSERT_EQ(lauf("LBus"), 0);
    EXPECT_EQ(zeilen("KnxBm.txt"), (std::vector<std::string>{lang + "=E1|", lang + "=E1|"}));
    format(")S Unterbauteil\r\n@Y7000B " + lang + "|\r\n");
    ASSERT_EQ(lauf("LBus"), 0);
    EXPECT_EQ(zeilen("KnxBm.txt"), (std::vector<std::string>{"=E1 " + lang + "|", "=E1 " + lang + "|"}));
    ASSERT_EQ(lauf("LKnx"), 0);
    EXPECT_EQ(zeilen("Knx.txt"), std::vector<std::string>{});
}

TEST_F(EibAuswertTest, EachDrawingKeyFindsTheDrawingOfItsExtensionInAnyCase)
{
    // Beside the drawing of key 03: a text file and a folder of that
    // extension, which are no drawings; key 0a has its drawing in upper case.
    std::ofstream(demo_.datei("Notiz.03"), std::ios::binary) << "kein Plan";
    std::filesystem::create_directory(demo_.datei("Mappe.03"));
    zeichnung("Test.0A", {});
    format(")S Unterbauteil\r\n@Z|\r\n");
    knx("=E1", "03", "0a");
    knx("=E2", "0a", "77");  // no drawing of key 77: the context stays
    sichern();
    ASSERT_EQ(lauf("LKnx"), 0);
    EXPECT_EQ(zeilen("Knx.txt"), (std::vector<std::string>{"HV1.03|", "Test.0A|", "Test.0A|", "Test.0A|"}));
}

TEST_F(EibAuswertTest, ComponentsSortByPlaceOrByIdentifierOrKeepTheWalksOrder)
{
    format(")S Unterbauteil\r\n@Z\r\n");
    knx("=E1", "05", "03");
    knx("=E2", "04", "06");
    sichern();
    // The sort text's digit d is key d + 1.
    const struct {
        const char* sortierung;
        std::vector<std::string> zeichnungen;
    } faelle[] = {
        {"0", {"HV1.05", "HV1.03", "HV1.04", "HV1.06"}},  // as walked: by item, then component
        {"1", {"HV1.03", "HV1.04", "HV1.05", "HV1.06"}},  // by place
        {"2", {"HV1.03", "HV1.05", "HV1.04", "HV1.06"}},  // by identifier, then place
        // The building key orders the walk (items by their main component's
        // place) and leaves the components as walked.
        {"3", {"HV1.04", "HV1.06", "HV1.05", "HV1.03"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sortierung);
        vorgabe("LKnxsortBPK", f.sortierung);
        ASSERT_EQ(lauf("LKnx"), 0);
        EXPECT_EQ(zeilen("Knx.txt"), f.zeichnungen);
    }
}

// A format file cannot name the ids of the items it lists: the short
// forms of the symbols name the current component's item ("@BK", "@BA",
// "@BC") and the component itself ("@BU" and a line).
TEST_F(EibAuswertTest, ShortFormsNameTheCurrentComponentAndItsItem)
{
    // The first component's item is named by "Wechsel", a later one's by
    // "Hauptbauteil".
    format(")S Hauptbauteil\r\n@BK @BA @BC\r\n)S Unterbauteil\r\n  @BU4|@BU5\r\n");
    for (const char* k : {"1", "2"}) {
        const uint32_t id = geraet(5, (std::string("=E") + k).c_str());
        bauteil(id, "H", 0, "03", 10.0, 10.0);
        GtxTextSetzen(id, "H", 0, 0, (std::string("Aktor ") + k).c_str());
        GtxTextSetzen(id, "H", 0, 2, (std::string("PA 1.1.") + k).c_str());
        for (int nr = 1; nr <= 2; ++nr) {
            bauteil(id, "Ua", nr, "03", 10.0 + 10 * nr, 10.0);
            GtxTextSetzen(id, "Ua", nr, 3, ("Licht " + std::string(k) + std::to_string(nr)).c_str());
            GtxTextSetzen(id, "Ua", nr, 4, ("GA 1/0/" + std::string(k) + std::to_string(nr)).c_str());
        }
    }
    sichern();
    vorgabe("LKnxsortBPK", "2");
    ASSERT_EQ(lauf("LKnx"), 0);
    EXPECT_EQ(zeilen("Knx.txt"), (std::vector<std::string>{"  Licht 11|GA 1/0/11",
                                                           "  Licht 12|GA 1/0/12", "=E2 Aktor 2 PA 1.1.2",
                                                           "  Licht 21|GA 1/0/21", "  Licht 22|GA 1/0/22"}));
}

// "Gruppenadresse" behind a section's name orders the components by the
// group addresses its lines show for them, each address by its numbers;
// those showing none follow; equal ones keep the run's order.
TEST_F(EibAuswertTest, AMarkedSectionOrdersTheComponentsByGroupAddress)
{
    format(")S Start\r\nKopf\r\n)S Unterbauteil Gruppenadresse\r\n@BU5|@BK\r\n@BU4\r\n)S Stop\r\nEnde\r\n");
    const struct {
        const char* funktion;
        const char* ga;
    } kanaele[] = {
        {"", "GA 1/1/10"},       {"", "GA 1/1/2 Status 1/4/2"}, {"", ""},     {"", "2/0/1"},
        {"", "GA 1/1/2"},        {"Licht 1.OG", ""},           {"", "1/5"},  {"", "10/0/0"},
        {"", "GA 1/1/2 1/1/9"},  {"", "Linie 1.1 GA 1/1/1"},    {"", "1/1/2"},
    };
    const uint32_t id = geraet(5, "=E1");
    bauteil(id, "H", 0, "03", 10.0, 10.0);
    int nr = 0;
    for (const auto& k : kanaele) {
        ++nr;
        bauteil(id, "Ua", nr, "03", 10.0 + 10 * nr, 10.0);
        if (*k.funktion) GtxTextSetzen(id, "Ua", nr, 3, k.funktion);
        if (*k.ga) GtxTextSetzen(id, "Ua", nr, 4, k.ga);
    }
    sichern();
    vorgabe("LBusbmkenn", "=E");
    vorgabe("LBussortBPK", "1");  // by place: the channels as numbered
    ASSERT_EQ(lauf("LBus"), 0);
    EXPECT_EQ(zeilen("KnxBm.txt"),
              (std::vector<std::string>{"Kopf", "Linie 1.1 GA 1/1/1|=E1", "", "GA 1/1/2|=E1", "", "1/1/2|=E1", "",
                                        "GA 1/1/2 1/1/9|=E1", "", "GA 1/1/2 Status 1/4/2|=E1", "",
                                        "GA 1/1/10|=E1", "", "1/5|=E1", "", "2/0/1|=E1", "", "10/0/0|=E1", "",
                                        "|=E1", "", "|=E1", "Licht 1.OG", "Ende"}));
    // Without the word the run's order stands.
    format(")S Unterbauteil\r\n@BU5\r\n");
    ASSERT_EQ(lauf("LBus"), 0);
    std::vector<std::string> wie;
    for (const auto& k : kanaele) wie.push_back(k.ga);
    EXPECT_EQ(zeilen("KnxBm.txt"), wie);
}

// A format file named without folder is the project's own, else the one
// shipped in the program folder.
TEST_F(EibAuswertTest, TheProjectsFormatFileWinsOverTheShippedOne)
{
    const std::string alt = VerZeiger(0);
    const std::filesystem::path programm = demo_.datei("Programm");
    std::filesystem::create_directories(programm);
    std::ofstream(programm / "KnxFormat.txt", std::ios::binary) << ")S Stop\r\ngeliefert\r\n";
    VerSetzen(0, programm.c_str());
    knx("=E1", "03", "03");
    sichern();
    std::filesystem::remove(demo_.datei("KnxFormat.txt"));
    EXPECT_EQ(lauf("LKnx"), 0);
    EXPECT_EQ(zeilen("Knx.txt"), std::vector<std::string>{"geliefert"});
    format(")S Stop\r\neigene\r\n");
    EXPECT_EQ(lauf("LKnx"), 0);
    EXPECT_EQ(zeilen("Knx.txt"), std::vector<std::string>{"eigene"});
    VerSetzen(0, alt.c_str());
    EXPECT_EQ(boxen(), std::vector<std::string>{});
}

TEST_F(EibAuswertTest, AMissingFormatFileWritesNoResult)
{
    knx("=E1", "03", "03");
    sichern();
    vorgabe("LKnxformat", "fehlt.txt");
    ASSERT_EQ(lauf("LKnx"), 0);
    EXPECT_EQ(boxen(), std::vector<std::string>{"Kann Formatdatei fehlt.txt nicht lesen."});
    EXPECT_FALSE(std::filesystem::exists(demo_.datei("Knx.txt")));
}

}  // namespace
