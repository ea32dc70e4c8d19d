// The project's equipment file when the frame opens the project (the start
// folder "Projekt" of a working copy of the demo, headless): a file that
// cannot be read, and a damaged one (cut in half, other bytes), is said at
// the open, once, and kept as it is; a missing one is not said; and
// whatever the open did, the lists then show the file to every reader, also
// to the counts that never ask for the file themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "equipment/bm.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/pruefnaht.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/tools/demokopie.h"

namespace fs = std::filesystem;

namespace {

int boxenMit(const std::string& text)
{
    int n = 0;
    for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen())
        if (f.text.find(text) != std::string::npos) ++n;
    return n;
}

std::string inhalt(const fs::path& datei)
{
    std::ostringstream o;
    o << std::ifstream(datei, std::ios::binary).rdbuf();
    return o.str();
}

struct Fall {
    const char* name;
    void (*vorbereiten)(const fs::path& datei);
    const char* warnung;  // said once during the open ("" = nothing said)
    bool geraete;         // the lists hold the demo's items afterwards
};

// The case by its name in test listings, not gtest's byte dump.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

const char BESCHAEDIGT[] = "BMittel.zvk ist besch\xE4" "digt und kann nicht gelesen werden; die Datei bleibt unver\xE4ndert.";

const Fall faelle[] = {
    {"lesbar", [](const fs::path&) {}, "", true},
    {"fehlt", [](const fs::path& d) { fs::remove(d); }, "", false},
    // A file that opens and whose first read fails (EIO: nothing is mapped
    // at address 0).
    {"unlesbar",
     [](const fs::path& d) {
         fs::remove(d);
         fs::create_symlink("/proc/self/mem", d);
     },
     "BMittel.zvk nicht lesen.", false},
    {"halb", [](const fs::path& d) { fs::resize_file(d, fs::file_size(d) / 2); }, BESCHAEDIGT, false},
    {"zufall",
     [](const fs::path& d) {
         std::string z(fs::file_size(d), '\0');
         std::mt19937 g(68);
         for (char& c : z) c = static_cast<char>(g());
         std::ofstream(d, std::ios::binary | std::ios::trunc) << z;
     },
     BESCHAEDIGT, false},
};

class BmDateiOeffnen : public ::testing::TestWithParam<Fall> {
protected:
    DemoKopie demo;
    fs::path vorher;
    std::vector<std::string> args;
    std::vector<const char*> argv;

    void TearDown() override { rahmenBeenden(vorher); }
};

TEST_P(BmDateiOeffnen, AnUnreadableFileIsSaidAtTheOpenAndTheListsShowTheFile)
{
    const Fall& f = GetParam();
    const fs::path datei = fs::path(demo.projekt()) / "BMittel.zvk";
    f.vorbereiten(datei);
    const std::string bytes = fs::is_symlink(datei) ? "" : inhalt(datei);
    plNachrichtBoxFragenLeeren();
    rahmenDemoStarten(demo.wurzel(), vorher, args, argv);
    ASSERT_FALSE(HasFatalFailure());
    plHeadlessPumpen();
    EXPECT_EQ(boxenMit("BMittel.zvk nicht lesen."), std::string(f.warnung) == "BMittel.zvk nicht lesen." ? 1 : 0);
    EXPECT_EQ(boxenMit(BESCHAEDIGT), f.warnung == BESCHAEDIGT ? 1 : 0);

    // Counts that read the lists as they are, before anything else asked
    // for the file.
    EXPECT_EQ(GesAnzahl() > 0, f.geraete);
    EXPECT_EQ(BtlAnzahl() > 0, f.geraete);
    if (f.geraete) {
        EXPECT_TRUE(BMGeladen());
        appgeraet g;
        EXPECT_EQ(GesHolen(1, &g), 0);
    }
    // Asked again and committed: said no more, and a damaged file keeps
    // every byte.
    BMDateiAktuell(0);
    BMListenSpeichern(1);
    EXPECT_EQ(boxenMit(BESCHAEDIGT), f.warnung == BESCHAEDIGT ? 1 : 0);
    if (!bytes.empty()) {
        EXPECT_EQ(inhalt(datei) == bytes, true) << "the file changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, BmDateiOeffnen, ::testing::ValuesIn(faelle),
                         [](const testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
