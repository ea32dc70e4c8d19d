// The shipped settings take the project lock: with the editor settings
// read from data/Standard.vgb as shipped, opening a project makes
// "Velmo.lock", and a lock another program holds is refused. (The editor's
// own tests switch the lock off to keep their folders clean, so only this
// test stands for the shipped value.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/sperre.h"
#include "config/vorgaben.h"
#include "model/einstell.h"

namespace {

namespace fs = std::filesystem;

TEST(AusgelieferteSperre, TheShippedSettingsLockTheProjectAgainstASecondProgram)
{
    const fs::path alt = fs::current_path();
    const fs::path ordner = fs::temp_directory_path() / ("velmo-sperre-ausl-" + std::to_string(getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    fs::current_path(ordner);

    VgbFehlMeldung(0);
    VgbSetSetzen("Standard", (std::string(VELMO_SOURCE_DIR) + "/data/Standard.vgb").c_str());
    EDEINST e{};
    EdEinstLesen(&e);
    EXPECT_EQ(e.sperre, 1) << "data/Standard.vgb: EdSperre";

    PrjSperreSchalten(e.sperre);
    EXPECT_EQ(PrjSperren(), 0);
    EXPECT_TRUE(fs::exists(ordner / "Velmo.lock"));
    EXPECT_EQ(PrjSperreGehalten(), 1);
    PrjSperreFrei();
    EXPECT_FALSE(fs::exists(ordner / "Velmo.lock"));
    // Another program's lock: this one may not work on the project.
    std::ofstream(ordner / "Velmo.lock") << "jemand\r\n01.01.2026 08:00\r\n";
    EXPECT_EQ(PrjSperren(), -1);
    EXPECT_TRUE(fs::exists(ordner / "Velmo.lock"));

    PrjSperreSchalten(0);
    VgbFehlMeldung(1);
    fs::current_path(alt);
    fs::remove_all(ordner);
}

}  // namespace
