// The ini reader keeps a parsed file while the file stays as it was read.
// A kept parse must be what reading the file gives now, after each way
// another program may change the file: written in place, replaced by a new
// file of the same size and the same modification time (copied with its
// times kept), removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/dateien/profil.h"
#include "platform/dateien/pruefnaht.h"

namespace {

namespace fs = std::filesystem;

std::string iniWert(const std::string& pfad)
{
    char b[64];
    GetPrivateProfileString("Abschnitt", "Wert", "fehlt", b, sizeof b, pfad.c_str());
    return b;
}

TEST(IniMerk, AKeptFileIsTheFileAsItIsNow)
{
    const fs::path ordner = fs::temp_directory_path() / ("velmo-inimerk-" + std::to_string(getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    const std::string pfad = (ordner / "test.ini").string();
    plIniCacheLeeren();
    std::ofstream(pfad, std::ios::binary) << "[Abschnitt]\r\nWert=eins\r\n";
    struct stat alt {};
    ASSERT_EQ(::stat(pfad.c_str(), &alt), 0);
    const auto zeitenVonAlt = [&](const std::string& p) {
        const timespec z[2] = {alt.st_atim, alt.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), z, 0), 0);
    };
    struct Fall {
        const char* was;
        std::function<void()> aendern;
        const char* soll;
    } faelle[] = {
        {"unchanged", [] {}, "eins"},
        {"written in place, same size and time",
         [&] {
             std::fstream f(pfad, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(18);
             f << "zwei";
             f.close();
             zeitenVonAlt(pfad);
         },
         "zwei"},
        {"replaced by a copy of the same size and time",
         [&] {
             const std::string neu = (ordner / "neu.ini").string();
             std::ofstream(neu, std::ios::binary) << "[Abschnitt]\r\nWert=drei\r\n";
             zeitenVonAlt(neu);
             ASSERT_EQ(std::rename(neu.c_str(), pfad.c_str()), 0);
         },
         "drei"},
        {"removed", [&] { fs::remove(pfad); }, "fehlt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        iniWert(pfad);  // read (and kept) before the change
        f.aendern();
        EXPECT_EQ(iniWert(pfad), f.soll);
        EXPECT_EQ(iniWert(pfad), f.soll);  // the second from what was kept
    }
    plIniCacheLeeren();
    fs::remove_all(ordner);
}

}  // namespace
