// The folder switch and a folder just over the file layer's path length
// whose parent is short: cut to the folder text, the path named that
// parent, which was then opened without a word. (A parent that is too
// long itself is refused by the later length check whatever the guard
// before it does, so it cannot show this case.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/datwache.h"
#include "config/konfhaken.h"
#include "config/pruefnaht.h"
#include "config/verordner.h"
#include "config/verzeich.h"
#include "platform/dateien/orte.h"
#include "support/pfade.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> langWarnungen;

struct VerordnerLang : ::testing::Test {
    fs::path ordner, alt;
    void SetUp() override
    {
        alt = fs::current_path();
        DatWacheZuruecksetzen();
        ordner = fs::temp_directory_path() / ("velmo-verlang-" + std::to_string(getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner / "Projekt A");
        fs::current_path(ordner);
        const char* argv[] = {"velmo", nullptr};
        plOrtArgumenteSetzen(1, argv);
        VerStart();
        OrdnerWacheAnlegen();
        langWarnungen.clear();
        KonfHaken h{};
        h.warnung = [](const char* t) { langWarnungen.emplace_back(t); };
        konfHakenSetzen(h);
    }
    void TearDown() override
    {
        konfHakenSetzen(KonfHaken{});
        fs::current_path(alt);
        VerSetzen(0, "");
        VerSetzen(1, "");
        DatWacheZuruecksetzen();
        fs::remove_all(ordner);
    }
};

TEST_F(VerordnerLang, AFolderJustOverTheLimitIsRefusedNotSwappedForItsShortParent)
{
    ASSERT_EQ(VerUmschalten((ordner / "Projekt A" / "x").string().c_str()), 1);
    // The parent ends 10 characters short of the limit, its child 20 over it.
    const size_t basis = ordner.string().size() + 1;
    if (basis + 20 > static_cast<size_t>(PFADSUP) - 10)
        GTEST_SKIP() << "temporary folder too long for a short parent: " << ordner;
    const fs::path eltern = ordner / std::string(PFADSUP - 10 - basis, 'e');
    const fs::path kind = eltern / std::string(29, 'k');
    fs::create_directories(kind);
    ASSERT_LT(eltern.string().size() + 1, static_cast<size_t>(PFADSUP));
    ASSERT_GT(kind.string().size(), static_cast<size_t>(PFADSUP));

    EXPECT_EQ(VerUmschalten(kind.string().c_str()), 0);
    EXPECT_EQ(std::string(VerAktuell()), (ordner / "Projekt A").string() + "/");
    ASSERT_EQ(langWarnungen.size(), 1u);
    EXPECT_EQ(langWarnungen[0].rfind("Der Pfad ist l\xE4nger als 199 Zeichen; der Ordner wird nicht ge\xF6" "ffnet: ", 0), 0u)
        << langWarnungen[0];
    // Its short parent still opens when it is asked for.
    EXPECT_EQ(VerUmschalten((eltern.string() + "/").c_str()), 1);
    EXPECT_EQ(std::string(VerAktuell()), eltern.string() + "/");
}

}  // namespace
