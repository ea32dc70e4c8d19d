// The local commands' socket folder is one per desktop session, so a start
// on another display never reaches the program of this one: the session's
// name from the backend and the display variables (a table, no display
// needed), and the folder made for it below the runtime folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dienste/lokalbefehl.h"
#include "platform/dienste/pruefnaht.h"
#include "tests/umgebung.h"

namespace {

namespace fs = std::filesystem;

TEST(LokalSitzung, EachDisplayHasASessionOfItsOwnAndTheScreenDoesNotCount)
{
    struct Fall {
        const char* backend;
        const char* wayland;
        const char* display;
        const char* sitzung;
    };
    const Fall faelle[] = {
        {"headless", nullptr, ":0", "ohne-anzeige"},  // no display, whatever the variables say
        {"headless", "wayland-0", nullptr, "ohne-anzeige"},
        {"gtk", nullptr, ":0", "x_0"},
        {"gtk", nullptr, ":0.0", "x_0"},  // the same display
        {"gtk", nullptr, ":1", "x_1"},    // another one
        {"gtk", nullptr, ":1.2", "x_1"},
        {"gtk", nullptr, "rechner:10.0", "xrechner_10"},
        {"gtk", nullptr, "rechner.lan:3", "xrechner.lan_3"},
        {"gtk", "wayland-0", ":0", "wayland-wayland-0"},  // Wayland before X
        {"gtk", "", ":2", "x_2"},
        {"gtk", "/run/user/0/wl 1", nullptr, "wayland-_run_user_0_wl_1"},
        {"gtk", nullptr, nullptr, "anzeige"},
        {"gtk", nullptr, "", "anzeige"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.backend) + " " + (f.wayland ? f.wayland : "-") + " " + (f.display ? f.display : "-"));
        EXPECT_EQ(plLokalSitzungFuer(f.backend, f.wayland, f.display), f.sitzung);
    }
    // No name runs on without end.
    EXPECT_EQ(plLokalSitzungFuer("gtk", nullptr, (":" + std::string(200, '7')).c_str()).size(), 64u);
}

TEST(LokalSitzung, TheFolderIsTheSessionsBelowTheRuntimeFolder)
{
    const char* alt = std::getenv("XDG_RUNTIME_DIR");
    const std::string altWert = alt ? alt : "";
    const fs::path lauf = fs::temp_directory_path() / ("velmo-sitzung-" + std::to_string(getpid()));
    fs::remove_all(lauf);
    fs::create_directories(lauf);
    umgebungSetzen("XDG_RUNTIME_DIR", lauf.c_str());
    const std::string ordner = plLokalOrdner();
    EXPECT_EQ(ordner, (lauf / "velmo" / plLokalSitzung()).string());
    EXPECT_EQ(plLokalSitzung(), "ohne-anzeige");  // the tests' backend
    struct stat st {};
    ASSERT_EQ(::stat(ordner.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    umgebungSetzen("XDG_RUNTIME_DIR", alt ? altWert.c_str() : nullptr);
    fs::remove_all(lauf);
}

}  // namespace
