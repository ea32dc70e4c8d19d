// The closing note of scripts/bench (scripts/bench-ziele) on made-up runs:
// it judges every goal by the unrounded figure, over every run, and ends
// non-zero for any miss.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tempmuster.h"

namespace fs = std::filesystem;

namespace {

class BenchZiele : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string muster = tempMuster("velmo-ziele-");
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        ordner = muster;
    }
    void TearDown() override { fs::remove_all(ordner); }

    // The runs' printed lines; run n is laeufe[n - 1]. The summary's lines
    // are kept in `zeilen`, its exit status returned.
    int zusammenfassen(const std::vector<std::string>& laeufe)
    {
        for (size_t i = 0; i < laeufe.size(); ++i)
            std::ofstream(ordner / ("lauf" + std::to_string(i + 1))) << laeufe[i];
        const std::string befehl = "python3 '" + std::string(VELMO_SOURCE_DIR) + "/scripts/bench-ziele' '" +
                                   ordner.string() + "' " + std::to_string(laeufe.size()) + " 2>&1";
        ausgabe.clear();
        int s = -1;
        if (FILE* f = popen(befehl.c_str(), "r")) {
            char puffer[4096];
            for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) ausgabe.append(puffer, n);
            s = pclose(f);
        }
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    }
    // The summary's line of one goal.
    std::string zeile(const std::string& ziel) const
    {
        const size_t a = ausgabe.find("  " + ziel + ": ");
        if (a == std::string::npos) return "";
        return ausgabe.substr(a, ausgabe.find('\n', a) - a);
    }

    fs::path ordner;
    std::string ausgabe;
};

// A ratio goal as bench/messen.h prints it: the figure rounded for the eye,
// the verdict of this run and the unrounded figure and limit.
std::string faktor(const std::string& name, const char* gedruckt, const char* urteil, const char* roh)
{
    return "ZIEL " + name + ": " + gedruckt + "x CPU (9 Paare: Minimum 0.90x, Maximum 1.10x; Ziel 4x) gegen \"nackt\" " +
           urteil + " " + roh + "\n";
}

}  // namespace

TEST_F(BenchZiele, EveryGoalIsJudgedByItsUnroundedFigureOverEveryRun)
{
    const std::string laden1 = faktor("1 Laden", "4.003", "VERFEHLT", "[4.0030000000000001 4]");
    // Printed as 4.00x (as an older bench did): only the bracket says it missed.
    const std::string laden2 = faktor("1 Laden", "4.00", "erreicht", "[4.0030000000000001 4]");
    const std::string ausreisser = faktor("2 Ausreisser: Export", "9.00", "VERFEHLT", "[9 4]");
    const std::string knapp = faktor("2 Ausreisser: Export", "1.20", "erreicht", "[1.2 4]");
    const std::string luecke = faktor("3 Luecke", "1.00", "erreicht", "[1 4]");
    const std::string zeit = "ZIEL 4 Start: 80.0 ms CPU (9 Läufe: Minimum 70.0 ms, Maximum 90.0 ms; Ziel 100 ms) "
                             "erreicht [80 100]\n";
    const std::string ungueltig = "ZIEL 5 Bild: ungültig (die Seiten zeichneten Verschiedenes) VERFEHLT\n";
    const std::string bild = faktor("5 Bild", "1.00", "erreicht", "[1 4]");
    const int status = zusammenfassen({
        "== a_bench\n" + laden1 + ausreisser + luecke + zeit + bild + "rauschen\n",
        laden2 + knapp + zeit + ungueltig,
        laden2 + knapp + luecke + zeit + bild,
    });
    EXPECT_EQ(status, 1) << ausgabe;

    struct Fall {
        const char* ziel;
        const char* urteil;
        const char* zahlen;
    };
    const Fall faelle[] = {
        {"1 Laden", "VERFEHLT", "4.003x / 4.003x / 4.003x (Ziel 4x)"},  // a rounded 4.00x would pass
        {"2 Ausreisser: Export", "erreicht", "1.20x / 1.20x / 9.00x"},  // one outlier run: the median holds
        {"3 Luecke", "VERFEHLT", "in 1 Läufen ohne Zahl"},
        {"4 Start", "erreicht", "80.00 ms / 80.00 ms / 80.00 ms (Ziel 100 ms)"},
        {"5 Bild", "VERFEHLT", "in 1 Läufen ohne Zahl"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ziel);
        const std::string z = zeile(f.ziel);
        ASSERT_NE(z, "") << ausgabe;
        EXPECT_NE(z.find(f.zahlen), std::string::npos) << z;
        EXPECT_EQ(z.substr(z.size() - std::string(f.urteil).size()), f.urteil) << z;
    }
    EXPECT_NE(ausgabe.find("5 Ziele, 3 verfehlt"), std::string::npos) << ausgabe;
}

TEST_F(BenchZiele, EndsWithZeroOnlyWhenEveryGoalIsMet)
{
    const std::string gut = faktor("1 Laden", "1.50", "erreicht", "[1.5 1.5]");
    EXPECT_EQ(zusammenfassen({gut, gut}), 0) << ausgabe;
    EXPECT_NE(zeile("1 Laden").find("erreicht"), std::string::npos) << ausgabe;
    // A goal only ever said as missed, and runs that printed no goal.
    EXPECT_EQ(zusammenfassen({"ZIEL 1 Laden: ungültig (leer) VERFEHLT\n"}), 1) << ausgabe;
    EXPECT_EQ(zusammenfassen({"== a_bench\n", ""}), 1) << ausgabe;
    EXPECT_NE(ausgabe.find("(keine)"), std::string::npos) << ausgabe;
}
