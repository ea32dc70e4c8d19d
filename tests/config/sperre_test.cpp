// Project lock and release files with a fixed user and clock.
#include "config/sperre.h"
#include "konftest.h"

#include <sys/wait.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/dateien/benutzer.h"
#include "platform/basis/uhr.h"
#include "platform/dateien/pruefnaht.h"

namespace {

namespace fs = std::filesystem;

// The lock's third line: this computer and this process.
std::string halter() { return plRechnerName() + " " + plProzessKennung() + "\r\n"; }

// The kennung of a process that has ended: a child's, read while it waits
// (it does nothing else: the test process has threads), then it ends.
std::string toteKennung()
{
    int rohr[2];
    if (pipe(rohr) != 0) return "";
    const pid_t kind = fork();
    if (kind == 0) {
        close(rohr[1]);
        char c;
        (void)!read(rohr[0], &c, 1);
        _exit(0);
    }
    std::ifstream f("/proc/" + std::to_string(kind) + "/stat");
    std::string zeile;
    std::getline(f, zeile);
    std::istringstream rest(zeile.substr(zeile.rfind(')') + 1));
    std::string feld;
    for (int i = 3; i <= 22; ++i) rest >> feld;
    const std::string eigene = plProzessKennung();  // "<pid> <boot> <start>"
    const size_t a = eigene.find(' ') + 1;
    const std::string boot = eigene.substr(a, eigene.rfind(' ') - a);
    close(rohr[1]);
    close(rohr[0]);
    waitpid(kind, nullptr, 0);
    return std::to_string(kind) + " " + boot + " " + feld;
}

class Sperre : public konftest::KonfTest {
protected:
    void SetUp() override
    {
        KonfTest::SetUp();
        ordner("prj");
        fs::current_path(wurzel_ / "prj");
        plBenutzerSetzen("M\xFCller");
        // 2026-03-04 05:06 local time
        struct tm t {};
        t.tm_year = 126;
        t.tm_mon = 2;
        t.tm_mday = 4;
        t.tm_hour = 5;
        t.tm_min = 6;
        t.tm_isdst = -1;
        plUhrFestsetzen(static_cast<int64_t>(mktime(&t)) * 1000);
        PrjSperreSchalten(1);
    }
    void TearDown() override
    {
        PrjSperreFrei();
        PrjSperreSchalten(0);
        plUhrFreigeben();
        plBenutzerSetzen(nullptr);
        KonfTest::TearDown();
    }
};

TEST_F(Sperre, LockFileBytes)
{
    EXPECT_EQ(PrjSperren(), 0);
    EXPECT_EQ(PrjSperreGehalten(), 1);
    EXPECT_EQ(lesen("prj/Velmo.lock"), "M\xFCller\r\n04.03.2026 05:06\r\n" + halter());
    char a[79], b[79];
    PrjSperreLesen(a, b);
    EXPECT_STREQ(a, "M\xFCller");
    EXPECT_STREQ(b, "04.03.2026 05:06");

    // locking twice replaces the own file with a new time
    plUhrVorruecken(60 * 1000);
    EXPECT_EQ(PrjSperren(), 0);
    EXPECT_EQ(lesen("prj/Velmo.lock"), "M\xFCller\r\n04.03.2026 05:07\r\n" + halter());

    PrjSperreFrei();
    EXPECT_FALSE(fs::exists(wurzel_ / "prj" / "Velmo.lock"));
    EXPECT_EQ(PrjSperreGehalten(), 0);
}

TEST_F(Sperre, ForeignAndOldFiles)
{
    datei("prj/Zavik.lock", "alt\r\n");
    EXPECT_EQ(PrjSperren(), 0);  // an old lock alone does not block
    PrjSperreFrei();

    datei("prj/Velmo.lock", "Fremd\r\n01.01.2020 10:00\r\n");
    EXPECT_EQ(PrjSperren(), -1);
    EXPECT_EQ(PrjSperreGehalten(), 0);
    EXPECT_EQ(lesen("prj/Velmo.lock"), "Fremd\r\n01.01.2020 10:00\r\n");

    PrjSperreSchalten(0);
    EXPECT_EQ(PrjSperren(), 0);  // locking off
    PrjSperreSchalten(1);

    std::string lang(100, 'u');
    plBenutzerSetzen(lang.c_str());
    fs::remove(wurzel_ / "prj" / "Velmo.lock");
    EXPECT_EQ(PrjSperren(), 0);
    EXPECT_EQ(lesen("prj/Velmo.lock"), std::string(80, 'u') + "\r\n04.03.2026 05:06\r\n" + halter());
}

TEST_F(Sperre, ReleaseFiles)
{
    EXPECT_EQ(PrjFreigabe(2), 0);
    EXPECT_EQ(PrjFreigabe(0), 0);
    EXPECT_EQ(lesen("prj/Velmo.nolock"), "M\xFCller\r\n04.03.2026 05:06\r\n");
    EXPECT_EQ(PrjFreigabe(2), 1);
    EXPECT_EQ(PrjSperren(), 0);
    EXPECT_FALSE(fs::exists(wurzel_ / "prj" / "Velmo.lock"));  // released: no lock written
    EXPECT_EQ(PrjSperreGehalten(), 0);

    datei("prj/Zavik.nolock", "");
    EXPECT_EQ(PrjFreigabe(1), 0);
    EXPECT_FALSE(fs::exists(wurzel_ / "prj" / "Velmo.nolock"));
    EXPECT_FALSE(fs::exists(wurzel_ / "prj" / "Zavik.nolock"));
    EXPECT_EQ(PrjFreigabe(2), 0);
}

TEST_F(Sperre, TestingDoesNotForgetTheOwnLock)
{
    EXPECT_EQ(PrjSperren(), 0);
    EXPECT_EQ(PrjSperreDa(), 1);
    EXPECT_EQ(PrjSperreGehalten(), 1);
    PrjSperreFrei();  // still deletes the own lock
    EXPECT_FALSE(fs::exists(wurzel_ / "prj" / "Velmo.lock"));
    EXPECT_EQ(PrjSperreDa(), 0);

    EXPECT_EQ(PrjSperren(), 0);
    datei("prj/Zavik.lock", "");
    PrjSperreLoeschen();
    EXPECT_EQ(PrjSperreDa(), 0);
    EXPECT_EQ(PrjSperreGehalten(), 0);
}

// A lock tells whose it is and whether its holder still runs: a lock on
// this computer whose process has ended counts as left behind (a crash),
// whoever's it is; another computer's, a running one's and an older lock
// without the holder's line never do.
TEST_F(Sperre, ALockLeftByAnEndedProgramOfThisComputerIsTold)
{
    const std::string tot = toteKennung();
    ASSERT_FALSE(tot.empty());
    EXPECT_EQ(plProzessLebt(tot), 0);
    EXPECT_EQ(plProzessLebt(plProzessKennung()), 1);
    EXPECT_EQ(plProzessLebt("kein Prozess"), -1);
    const std::string pid = std::to_string(getpid());
    const std::string rechner = plRechnerName();
    const std::string eigene = plProzessKennung();
    const std::string boot = eigene.substr(pid.size() + 1, eigene.rfind(' ') - pid.size() - 1);
    const std::string kopf = "M\xFCller\r\n01.01.2026 10:00\r\n";
    const struct {
        const char* fall;
        std::string inhalt;
        int verwaist;
    } faelle[] = {
        {"an ended process", kopf + rechner + " " + tot + "\r\n", 1},
        {"the number given again to another process", kopf + rechner + " " + pid + " " + boot + " 1\r\n", 1},
        {"a computer started again since", kopf + rechner + " " + pid + " 00000000-0000-0000-0000-000000000000 1\r\n", 1},
        {"a running process", kopf + rechner + " " + plProzessKennung() + "\r\n", 0},
        {"another user's ended process", "Fremd\r\n01.01.2026 10:00\r\n" + rechner + " " + tot + "\r\n", 1},
        {"another user's running process", "Fremd\r\n01.01.2026 10:00\r\n" + rechner + " " + eigene + "\r\n", 0},
        {"another computer", kopf + "anderer-rechner " + tot + "\r\n", 0},
        {"an older lock", kopf, 0},
        {"a line that is no holder", kopf + rechner + " x\r\n", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        datei("prj/Velmo.lock", f.inhalt);
        EXPECT_EQ(PrjSperren(), -1);
        EXPECT_EQ(PrjSperreVerwaist(), f.verwaist);
    }
    // Once removed, the project is locked by this process.
    PrjSperreLoeschen();
    EXPECT_EQ(PrjSperren(), 0);
    EXPECT_EQ(PrjSperreVerwaist(), 0);
}

// The lock box names the holder as the lock records it, and offers the
// way to remove the lock only where its program has ended or runs on
// another computer (or the lock does not say): never for a live one here.
TEST_F(Sperre, TheLockTextNamesTheHolderAndOffersRemovalOnlyWhereItsProgramIsGone)
{
    const std::string rechner = plRechnerName();
    const std::string lebt = plProzessKennung();
    const std::string pid = lebt.substr(0, lebt.find(' '));
    const std::string tot = toteKennung();
    const struct {
        const char* fall;
        std::string inhalt;
        std::string wer;
        bool loeschen;
    } faelle[] = {
        {"this user, here, running", "M\xFCller\r\n01.01.2026 10:00\r\n" + rechner + " " + lebt + "\r\n",
         "von Ihnen selbst (M\xFCller) in einem anderen Velmo auf diesem Rechner (Prozess " + pid + ", l\xE4uft noch) seit "
         "01.01.2026 10:00",
         false},
        {"another user, here, running", "Fremd\r\n01.01.2026 10:00\r\n" + rechner + " " + lebt + "\r\n",
         "vom Benutzer Fremd in einem anderen Velmo auf diesem Rechner (Prozess " + pid + ", l\xE4uft noch)", false},
        {"another user, here, ended", "Fremd\r\n01.01.2026 10:00\r\n" + rechner + " " + tot + "\r\n",
         "durch den Benutzer Fremd in einem Velmo auf diesem Rechner, das nicht mehr l\xE4uft", true},
        {"this user, another computer", "M\xFCller\r\n01.01.2026 10:00\r\nanderer-rechner " + tot + "\r\n",
         "durch Sie selbst (M\xFCller) auf dem Rechner anderer-rechner ge\xF6" "ffnet", true},
        {"an older lock", "Fremd\r\n01.01.2026 10:00\r\n", "durch den Benutzer Fremd ge\xF6" "ffnet", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        datei("prj/Velmo.lock", f.inhalt);
        const std::string t = PrjSperreText();
        EXPECT_NE(t.find(f.wer), std::string::npos) << t;
        EXPECT_EQ(t.find("Sperrdatei l\xF6schen") != std::string::npos, f.loeschen) << t;
        EXPECT_EQ(t.find("einen anderen Benutzer"), std::string::npos) << t;
    }
}

// Leaving a locked project for one without locking releases the lock left
// behind: kept, it held the project for this program until its end.
TEST_F(Sperre, ASwitchToAProjectWithoutLockingReleasesTheLockLeft)
{
    ordner("prj2");
    EXPECT_EQ(PrjSperren(), 0);
    ASSERT_TRUE(fs::exists(wurzel_ / "prj" / "Velmo.lock"));
    fs::current_path(wurzel_ / "prj2");
    PrjSperreSchalten(0);
    EXPECT_EQ(PrjSperren(), 0);
    EXPECT_FALSE(fs::exists(wurzel_ / "prj" / "Velmo.lock"));
    EXPECT_FALSE(fs::exists(wurzel_ / "prj2" / "Velmo.lock"));
    EXPECT_EQ(PrjSperreGehalten(), 0);
}

}  // namespace
