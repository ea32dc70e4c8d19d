// The kept drawing headers' age rule: a header is kept only once its file
// is older than two seconds, so a rewrite within a file system's time step
// (two seconds on some shares, where size and times may then stay as they
// were) is never answered from what was kept. Whether a header was kept
// shows in whether the second read opens the file: that open is made to
// fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "model/befehl.h"
#include "model/kopfmerk.h"
#include "model/pruefnaht.h"
#include "model/zeichnun.h"
#include "platform/basis/pruefnaht.h"

namespace {

namespace fs = std::filesystem;

bool kmZeichnung(const std::string& pfad, const char* titel)
{
    ZeiDatei z;
    if (ZeiDateiAnlegen(&z, pfad.c_str()) != 0) return false;
    ZeiKopf k{};
    k.format = BEF_ZA3;
    std::snprintf(k.titel[0], sizeof k.titel[0], "%s", titel);
    if (ZeiKopfSaetzeSchreiben(&z, &k) != 0) {
        ZeiDateiVerwerfen(&z);
        return false;
    }
    return ZeiDateiSchliessen(&z) == 0;
}

TEST(KopfMerk, AHeaderIsKeptOnlyOnceItsFileIsOlderThanTwoSeconds)
{
    const fs::path ordner = fs::temp_directory_path() / ("velmo-kopfmerk-" + std::to_string(getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    const std::string pfad = (ordner / "Anl.A.01").string();
    ASSERT_TRUE(kmZeichnung(pfad, "Erster"));
    struct Fall {
        const char* was;
        time_t alter;  // seconds of the file's modification time before now
        bool gemerkt;
    } faelle[] = {
        {"just written", 0, false},
        {"one second old", 1, false},
        {"five seconds old", 5, true},
        {"an hour old", 3600, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        PlFehlerScope scope;
        KmAnSetzen(1);  // nothing kept
        timespec jetzt{};
        clock_gettime(CLOCK_REALTIME, &jetzt);
        const timespec zeiten[2] = {{jetzt.tv_sec - f.alter, 0}, {jetzt.tv_sec - f.alter, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0), 0);
        ZeiKopf k{};
        ASSERT_EQ(KmKopfLesen(pfad.c_str(), &k), 0);
        EXPECT_STREQ(k.titel[0], "Erster");
        // The next open of a file fails: only a kept header reads on.
        plFehlerSetzen(PlFehlerArt::Oeffnen, 1);
        ZeiKopf zweiter{};
        const int r = KmKopfLesen(pfad.c_str(), &zweiter);
        EXPECT_EQ(r == 0, f.gemerkt);
        EXPECT_EQ(plFehlerAusgeloest(PlFehlerArt::Oeffnen), f.gemerkt ? 0 : 1);
        if (r == 0) {
            EXPECT_STREQ(zweiter.titel[0], "Erster");
        }
    }
    // Switched off, even an old file's header is read from the file.
    KmAnSetzen(0);
    {
        PlFehlerScope scope;
        ZeiKopf k{};
        ASSERT_EQ(KmKopfLesen(pfad.c_str(), &k), 0);
        plFehlerSetzen(PlFehlerArt::Oeffnen, 1);
        EXPECT_NE(KmKopfLesen(pfad.c_str(), &k), 0);
    }
    KmAnSetzen(-1);
    fs::remove_all(ordner);
}

}  // namespace
