// The catalogue together places every device kind and every part kind the
// shipped definitions give, and nothing else: a definition added without a
// circuit that uses it fails here, and so does a circuit placing a symbol
// as a device or part that no shipped definition offers as one.
#include <fstream>

#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

TEST(Katalog, UsesEveryShippedDeviceAndPartKind)
{
    std::set<std::string> geraete, teile;
    for (const Schaltung* s : katalog())
        for (const Besuch& b : s->besuche)
            for (const Platz& p : b.plaetze) (p.art == Art::Geraet ? geraete : teile).insert(p.bauteil);
    std::ifstream f(std::string(VELMO_SOURCE_DIR) + "/data/BMListe.txt");
    ASSERT_TRUE(f.is_open());
    std::string z;
    std::set<std::string> definiertGeraete, definiertTeile;
    while (std::getline(f, z)) {
        // "H ~SYMBOL~..." a device, "  Ua ~SYMBOL~..." one of its parts
        const size_t a = z.find('~'), e = z.find('~', a + 1);
        if (a == std::string::npos || e == std::string::npos) continue;
        const std::string symbol = z.substr(a + 1, e - a - 1);
        (z[0] == 'H' ? definiertGeraete : definiertTeile).insert(symbol);
    }
    EXPECT_GT(definiertGeraete.size() + definiertTeile.size(), 30u);
    for (const std::string& s : definiertGeraete) EXPECT_EQ(geraete.count(s), 1u) << "no circuit places the device " << s;
    for (const std::string& s : definiertTeile) EXPECT_EQ(teile.count(s), 1u) << "no circuit places the part " << s;
    for (const std::string& s : geraete)
        EXPECT_EQ(definiertGeraete.count(s), 1u) << "a circuit places " << s << " as a device no definition gives";
    for (const std::string& s : teile)
        EXPECT_EQ(definiertTeile.count(s), 1u) << "a circuit places " << s << " as a part no definition gives";
}

// The shipped device list shows each shipped definition's texts 1 and 2
// whole: its columns are as wide as the longest of them, and the first
// leaves two blanks before the second (one blank there would become a TAB).
TEST(Katalog, TheDeviceListShowsTheShippedTextsWhole)
{
    std::map<std::string, std::vector<int>> spalten;
    std::ifstream v(std::string(VELMO_SOURCE_DIR) + "/data/Standard.vgb");
    for (std::string z; std::getline(v, z);) {
        std::istringstream w(z);
        std::string k;
        w >> k;
        if (k != "LBtmtexta" && k != "LBtmtextb") continue;
        for (int n; w >> n;) spalten[k].push_back(n);
    }
    ASSERT_EQ(spalten["LBtmtexta"].size(), 3u);
    ASSERT_EQ(spalten["LBtmtextb"].size(), 3u);
    const int a = spalten["LBtmtexta"][0], breiteA = spalten["LBtmtexta"][2];
    const int b = spalten["LBtmtextb"][0], breiteB = spalten["LBtmtextb"][2];
    EXPECT_LE(a + breiteA + 2, b);
    std::ifstream f(std::string(VELMO_SOURCE_DIR) + "/data/BMListe.txt");
    for (std::string z; std::getline(f, z);) {
        if (z.empty() || z[0] != 'H') continue;
        std::vector<std::string> feld;
        std::istringstream w(z);
        for (std::string t; std::getline(w, t, '~');) feld.push_back(t);
        ASSERT_GT(feld.size(), 6u) << z;
        EXPECT_LE(static_cast<int>(feld[4].size()), breiteA) << z;
        EXPECT_LE(static_cast<int>(feld[6].size()), breiteB) << z;
    }
}

}  // namespace
}  // namespace alltag
