// The catalogue together places every device kind and every part kind the
// shipped definitions give: a definition added without a circuit that uses
// it fails here.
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
    int n = 0;
    while (std::getline(f, z)) {
        // "H ~SYMBOL~..." a device, "  Ua ~SYMBOL~..." one of its parts
        const size_t a = z.find('~'), e = z.find('~', a + 1);
        if (a == std::string::npos || e == std::string::npos) continue;
        const std::string symbol = z.substr(a + 1, e - a - 1);
        ++n;
        if (z[0] == 'H') EXPECT_EQ(geraete.count(symbol), 1u) << "no circuit places the device " << symbol;
        else EXPECT_EQ(teile.count(symbol), 1u) << "no circuit places the part " << symbol;
    }
    EXPECT_GT(n, 30);
}

}  // namespace
}  // namespace alltag
