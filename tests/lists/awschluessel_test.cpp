// The evaluations' keys against the shipped defaults sets: every key a run
// of a shipped catalogue entry asks for under its prefix (a list's columns,
// its options, the columns of its follow-on pages) stands as written in each
// set the program ships (data/Standard.vgb, the new project's
// data/Muster/Standard.vgb, the demo's demo/quellen/projekt/Standard.vgb)
// and is described in data/Vorgaben.txt. Column keys are read quietly (an
// empty column is allowed), so a column added to the code but not to a set,
// or dropped from one, would show nothing and say nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "config/pruefnaht.h"
#include "config/vorgabdb.h"
#include "config/vorgaben.h"
#include "lists/auswertung.h"
#include "lists/awlauf.h"
#include "tests/lists/awpruef.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::pair<std::string, bool>>& nachfragen()
{
    static std::vector<std::pair<std::string, bool>> n;
    return n;
}

class AwSchluesselTest : public AwDemoTest {
protected:
    void TearDown() override
    {
        VgbNachfrageBeobachten(nullptr);
        AwDemoTest::TearDown();
    }
};

TEST_F(AwSchluesselTest, EveryKeyAnEvaluationReadsIsInEachShippedSetAndDescribed)
{
    VgbDb db;
    ASSERT_EQ(VgbDbLaden(VELMO_SOURCE_DIR "/data/Vorgaben.txt", db), 0);
    std::set<std::string> beschrieben;
    for (const auto& k : db.schluessel) beschrieben.insert(k.schluessel);

    const fs::path satz = demo_.datei("Standard.vgb");
    for (const char* quelle : {"data/Standard.vgb", "data/Muster/Standard.vgb", "demo/quellen/projekt/Standard.vgb"}) {
        SCOPED_TRACE(quelle);
        // With "fchg" on, the runs read the columns of the follow-on pages too.
        const std::string text = lesen(fs::path(VELMO_SOURCE_DIR) / quelle);
        ASSERT_FALSE(text.empty());
        std::ostringstream neu;
        std::istringstream ein(text);
        for (std::string zeile; std::getline(ein, zeile);) {
            const std::string wort = zeile.substr(0, zeile.find_first_of(" \t\r"));
            if (wort.size() > 4 && wort.compare(wort.size() - 4, 4, "fchg") == 0) zeile = wort + " 1\r";
            neu << zeile << '\n';
        }
        std::ofstream(satz, std::ios::binary | std::ios::trunc) << neu.str();
        VgbSetSetzen("", "");
        VgbSetSetzen("Standard", satz.c_str());

        for (int i = 0; i < AwAnzahl(); ++i) {
            char praefix[sizeof awkat::praefix];
            AwEintrag(i, nullptr, nullptr, praefix, nullptr, nullptr);
            SCOPED_TRACE(praefix);
            nachfragen().clear();
            VgbNachfrageBeobachten([](const char* k, bool da) { nachfragen().emplace_back(k, da); });
            AwLaufen(i, 0);
            VgbNachfrageBeobachten(nullptr);
            std::set<std::string> gefragt;
            for (const auto& [k, da] : nachfragen()) {
                if (k.rfind(praefix, 0) != 0 || !gefragt.insert(k).second) continue;
                EXPECT_TRUE(da) << k << " is read by the evaluation but missing in " << quelle;
                EXPECT_TRUE(beschrieben.count(k)) << k << " is read by the evaluation but not described in Vorgaben.txt";
            }
            EXPECT_GT(gefragt.size(), 5u) << "the run read its keys";
        }
    }
}

}  // namespace
