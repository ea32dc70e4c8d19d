// The terminal and cable lists on fixture strips and cables beside the
// demo's items, and the potential list: line collection and sorting,
// following-line columns, page groups, strips without placements, and
// groups and lines of any length.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "equipment/ngestext.h"
#include "equipment/nzustext.h"
#include "lists/klemmkabel.h"
#include "tests/lists/awpruef.h"

namespace {

class KlemmKabelTest : public AwDemoTest {
protected:
    // The fixture's items stand in a building of their own, so the lists
    // hold them and none of the demo's strips and cables.
    void SetUp() override
    {
        AwDemoTest::SetUp();
        bauwerk_ = "Test";
        for (const char* p : {"LKlm", "LKab"}) vorgabe(std::string(p) + "bauwerk", "Test");
    }
    // A strip with its main component and terminals "1".."n" attached to it.
    uint32_t leiste(const char* kennung, int n, double x = 50.0)
    {
        uint32_t id = geraet(2, kennung);
        bauteil(id, "H", 0, "03", x, 100.0);
        for (int i = 1; i <= n; ++i) ZtxAnfuegen(id, "H", 0, std::to_string(i).c_str());
        return id;
    }
    // The shipped defaults set's keys of the lists `praefixe` (their
    // building filter aside).
    void geliefert(std::initializer_list<const char*> praefixe)
    {
        std::istringstream s(lesen(std::filesystem::path(VELMO_SOURCE_DIR) / "data" / "Standard.vgb"));
        std::string z;
        while (std::getline(s, z)) {
            if (!z.empty() && z.back() == '\r') z.pop_back();
            const size_t e = z.find(' ');
            const std::string k = z.substr(0, e);
            bool dabei = false;
            for (const char* p : praefixe) dabei = dabei || (k.rfind(p, 0) == 0 && k != std::string(p) + "bauwerk");
            if (dabei) vorgabe(k, e == std::string::npos ? "" : z.substr(z.find_first_not_of(' ', e)));
        }
    }
    void klemmen(const std::string& kenn, const std::string& beschr)
    {
        vorgabe("LKlmkenn", kenn);
        vorgabe("LKlmbeschr", beschr);
        vorgabe("LKlmpfad", "");
        vorgabe("LKlmtexta", "");
    }
};

TEST_F(KlemmKabelTest, OneLinePerTerminalSortedAsNumbersAndTheCableListTakesCables)
{
    uint32_t x = geraet(2, "-X9");
    bauteil(x, "H", 0, "03", 50.0, 100.0);
    for (const char* t : {"10", "2", "1"}) ZtxAnfuegen(x, "H", 0, t);
    bauteil(x, "U", 1, "03", 60.0, 100.0, "PE");  // a sub component with a short text
    uint32_t w = geraet(4, "-W9");
    bauteil(w, "H", 0, "03", 70.0, 100.0);
    ZtxAnfuegen(w, "H", 0, "bn");
    sichern();
    klemmen("H 1 1 6", "8 1 6");
    vorgabe("LKlmsortKLM", "--3");  // order 3: by text, digit runs as numbers
    ASSERT_EQ(lauf("LKlm"), 0);
    EXPECT_EQ(zeilen("Klemmen.txt"), (std::vector<std::string>{"-X9    1", "       2", "       10", "       PE", ""}));
    vorgabe("LKlmsortKLM", "--0");  // order 0: main before sub, then the entry's number
    ASSERT_EQ(lauf("LKlm"), 0);
    EXPECT_EQ(zeilen("Klemmen.txt"), (std::vector<std::string>{"-X9    10", "       2", "       1", "       PE", ""}));
    vorgabe("LKabkenn", "1 1 6");
    vorgabe("LKabbeschr", "8 1 6");
    vorgabe("LKabpfad", "");
    vorgabe("LKabtexta", "");
    ASSERT_EQ(lauf("LKab"), 0);
    EXPECT_EQ(zeilen("Kabel.txt"), (std::vector<std::string>{"-W9    bn", ""}));
    EXPECT_EQ(meldungen_, std::vector<std::string>{});
}

TEST_F(KlemmKabelTest, FollowingLinesTakeTheirOwnColumnsAndAStripWithoutPlacementsOnlyItsBlankLines)
{
    leiste("-X1", 2);
    uint32_t leer = geraet(2, "-X2");
    bauteil(leer, "H", 0, "", 0.0, 0.0);
    ZtxAnfuegen(leer, "H", 0, "1");
    leiste("-X3", 1);
    sichern();
    klemmen("1 1 6", "8 1 6");
    vorgabe("LKlmfchg", "1");
    vorgabe("LKlmfkenn", "");
    vorgabe("LKlmfbeschr", "3 1 6");
    vorgabe("LKlmabstand", "2");
    ASSERT_EQ(lauf("LKlm"), 0);
    EXPECT_EQ(zeilen("Klemmen.txt"), (std::vector<std::string>{"-X1    1", "  2", "", "", "", "", "-X3    1", "", ""}));
}

TEST_F(KlemmKabelTest, PageGroupsByTheIdentifiersLeadingCharacters)
{
    leiste("-X1.1", 1);
    leiste("-X1.2", 1);
    leiste("-X2.1", 1);
    sichern();
    klemmen("1 1 6", "8 1 6");
    vorgabe("LKlmseiten", "3");
    vorgabe("LKlmzeilen", "5");
    vorgabe("LKlmabstand", "0");
    vorgabe("LKlmgrupp", "3");
    ASSERT_EQ(lauf("LKlm"), 0);
    EXPECT_EQ(zeilen("Klemmen.txt"),
              (std::vector<std::string>{"1  -X1.1  1", "   -X1.2  1", "2  -X2.1  1", "3  "}));
}

TEST_F(KlemmKabelTest, AStripOfTwelveHundredTerminalsKeepsEveryLine)
{
    leiste("-X1", 1200);
    sichern();
    klemmen("H 1 1 6", "8 1 6");
    vorgabe("LKlmabstand", "0");
    ASSERT_EQ(lauf("LKlm"), 0);
    std::vector<std::string> z = zeilen("Klemmen.txt");
    ASSERT_EQ(z.size(), 1200u);
    EXPECT_EQ(z[1199], "       1200");
}

// The shipped defaults set's terminal and cable lists: a star-delta strip
// whose first terminal became the strip's main component lists its
// terminals in text order with digit runs as numbers, not the main one
// first; a cable lists each core with its path and both targets.
TEST_F(KlemmKabelTest, ShippedListsSortTerminalsByTextAndShowEachCoreWithItsTargets)
{
    geliefert({"LKlm", "LKab"});
    uint32_t x = geraet(2, "-X2");
    bauteil(x, "H", 0, "03", 50.0, 100.0);
    ZtxAnfuegen(x, "H", 0, "U1");
    int nr = 0;
    for (const char* k : {"V1", "W1", "PE", "U2", "V2", "W2", "10", "9"}) {
        ++nr;
        bauteil(x, "Ua", nr, "03", 60.0 + nr, 100.0, k);
    }
    uint32_t w = geraet(4, "-W2");
    bauteil(w, "H", 0, "03", 70.0, 200.0);
    for (int i = 1; i <= 3; ++i) {
        bauteil(w, "Ua", i, "04", 100.0 * i, 100.0, std::to_string(4 - i).c_str());
        GtxTextNeu(w, "Ua", i, 0, ("-X2:" + std::to_string(i)).c_str());
        GtxTextNeu(w, "Ua", i, 1, ("-M1:" + std::to_string(i)).c_str());
    }
    sichern();
    ASSERT_EQ(lauf("LKlm"), 0);
    std::vector<std::string> klemmen;
    for (const std::string& l : zeilen("Klemmen.txt"))
        if (l.size() > 41) klemmen.push_back(l.substr(41, l.find(' ', 41) - 41));
    EXPECT_EQ(klemmen, (std::vector<std::string>{"9", "10", "PE", "U1", "U2", "V1", "V2", "W1", "W2"}));
    ASSERT_EQ(lauf("LKab"), 0);
    std::vector<std::string> kabel;
    for (std::string l : zeilen("Kabel.txt")) {
        if (l.find_first_not_of(' ') == std::string::npos) continue;
        l.resize(168, ' ');
        std::string r = l.substr(0, 40) + "|" + l.substr(41, 27) + "|" + l.substr(70, 12) + "|" + l.substr(126, 20) + "|" + l.substr(148, 20);
        while (r.find("  ") != std::string::npos) r.erase(r.find("  "), 1);
        kabel.push_back(r);
    }
    // (identifier, core, path, targets; runs of blanks made one)
    EXPECT_EQ(kabel, (std::vector<std::string>{"-W2 |1 |4-8 |-X2:3 |-M1:3 ", " |2 |4-5 |-X2:2 |-M1:2 ",
                                               " |3 |4-3 |-X2:1 |-M1:1 "}));
    EXPECT_EQ(meldungen_, std::vector<std::string>{});
}

// Every drawn terminal and core is listed: a terminal left without its
// number and a cable drawn without its cores each get a line with the
// number column empty; a cable's own symbol adds no line beside its cores,
// and an unplaced terminal stays out.
TEST_F(KlemmKabelTest, ATerminalWithoutNumberAndACableWithoutCoresAreListed)
{
    uint32_t x = geraet(2, "-X5");
    bauteil(x, "H", 0, "03", 50.0, 100.0);
    ZtxAnfuegen(x, "H", 0, "1");
    bauteil(x, "Ua", 1, "03", 60.0, 100.0);  // placed, its number never given
    bauteil(x, "Ua", 2, "", 0.0, 0.0);       // one of the 99 still in stock
    uint32_t ohne = geraet(4, "-W5");
    bauteil(ohne, "H", 0, "03", 70.0, 200.0);
    uint32_t mit = geraet(4, "-W6");
    bauteil(mit, "H", 0, "03", 80.0, 200.0);
    bauteil(mit, "Ua", 1, "03", 90.0, 100.0);
    ZtxAnfuegen(mit, "Ua", 1, "bn");
    sichern();
    klemmen("H 1 1 6", "8 1 6");
    vorgabe("LKlmpfad", "15 1 6");
    vorgabe("LKlmabstand", "0");
    vorgabe("LKlmsortKLM", "--0");
    ASSERT_EQ(lauf("LKlm"), 0);
    EXPECT_EQ(zeilen("Klemmen.txt"), (std::vector<std::string>{"-X5    1      3-1", "              3-2"}));
    vorgabe("LKabkenn", "1 1 6");
    vorgabe("LKabbeschr", "8 1 6");
    vorgabe("LKabpfad", "15 1 6");
    vorgabe("LKabtexta", "");
    vorgabe("LKababstand", "0");
    ASSERT_EQ(lauf("LKab"), 0);
    EXPECT_EQ(zeilen("Kabel.txt"), (std::vector<std::string>{"-W5           3-2", "-W6    bn     3-2"}));
    EXPECT_EQ(meldungen_, std::vector<std::string>{});
}

// The shipped lists show a forty-character text whole (the texts' own
// length): the device lists' texts 1 to 5, the terminal and cable lists'
// text 1 of the strip or cable.
TEST_F(KlemmKabelTest, ShippedListsShowEveryTextWholeUpToItsLength)
{
    geliefert({"LBtm", "LBma", "LKlm", "LKab"});
    for (const char* p : {"LBtm", "LBma"}) vorgabe(std::string(p) + "bauwerk", "Test");
    const std::string t[5] = {"Fehlerstromschutzschalter Typ A 40 A 4p.", "RCD 40 A / 30 mA 4-polig, Typ A, 400 V ~",
                              "Stromkreis Kueche Herd und Backofen 3~ 1", "Text vier, vierzig Zeichen lang, bis ..4",
                              "Text fuenf, vierzig Zeichen lang, bis .5"};
    for (const std::string& x : t) ASSERT_EQ(x.size(), 40u);
    uint32_t f = geraet(0, "-F1");
    bauteil(f, "H", 0, "03", 40.0, 100.0);
    for (int i = 0; i < 5; ++i) GtxTextNeu(f, "H", 0, i, t[i].c_str());
    uint32_t x = geraet(2, "-X1");
    bauteil(x, "H", 0, "03", 50.0, 100.0);
    ZtxAnfuegen(x, "H", 0, "1");
    GtxTextNeu(x, "H", 0, 0, t[0].c_str());
    uint32_t w = geraet(4, "-W1");
    bauteil(w, "H", 0, "03", 60.0, 100.0);
    bauteil(w, "Ua", 1, "03", 70.0, 100.0);
    ZtxAnfuegen(w, "Ua", 1, "1");
    GtxTextNeu(w, "H", 0, 0, t[1].c_str());
    sichern();
    struct Fall {
        const char* praefix;
        const char* datei;
        std::vector<std::string> texte;
    };
    for (const Fall& c : {Fall{"LBtm", "Betriebsmittel.txt", {t[0], t[1], t[2], t[3], t[4]}},
                          Fall{"LBma", "BmArtikel.txt", {t[0], t[1], t[2], t[3], t[4]}},
                          Fall{"LKlm", "Klemmen.txt", {t[0]}}, Fall{"LKab", "Kabel.txt", {t[1]}}}) {
        SCOPED_TRACE(c.praefix);
        ASSERT_EQ(lauf(c.praefix), 0);
        std::string alles;
        for (const std::string& z : zeilen(c.datei)) alles += z + "\n";
        for (const std::string& x : c.texte) EXPECT_NE(alles.find(x), std::string::npos) << x << " in\n" << alles;
    }
    EXPECT_EQ(meldungen_, std::vector<std::string>{});
}

// The record line of one potential and the cell lines below it (the demo
// has potentials of its own).
std::vector<std::string> potential(const std::vector<std::string>& z, const std::string& name)
{
    auto i = std::find(z.begin(), z.end(), name);
    if (i == z.end()) return {};
    auto e = i + 1;
    while (e != z.end() && !e->empty() && e->front() == ' ') ++e;
    return {i, e};
}

TEST_F(KlemmKabelTest, PotentialPlacementsFillLinesOfCellsAndALongLineBreaksBeforeItsEnd)
{
    uint32_t p = geraet(1, "L1");
    bauteil(p, "H", 0, "03", 10.0, 100.0);
    for (int i = 1; i < 7; ++i) bauteil(p, "U", i, "03", 10.0 + 10 * i, 100.0);
    sichern();
    vorgabe("LPotkenn", "1 1 6");
    vorgabe("LPottexta", "");
    vorgabe("LPotpfad", "2");
    vorgabe("LPotbreit", "6");
    vorgabe("LPotanzahl", "3");
    ASSERT_EQ(lauf("LPot"), 0);
    std::vector<std::string> z = potential(zeilen("Potentiale.txt"), "L1");
    ASSERT_EQ(z.size(), 4u);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(z[static_cast<size_t>(i)].size(), 2u + 3 * 6) << z[static_cast<size_t>(i)];
    EXPECT_EQ(z[3].size(), 2u + 6) << z[3];
    EXPECT_EQ(z[1].substr(0, 8), "  3-0   ");
    // Cells of 100: two fit into a line of 250, the third starts the next.
    vorgabe("LPotbreit", "100");
    vorgabe("LPotanzahl", "5");
    ASSERT_EQ(lauf("LPot"), 0);
    z = potential(zeilen("Potentiale.txt"), "L1");
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[1].size(), 202u);
    EXPECT_EQ(z[4].size(), 102u);
}

}  // namespace
