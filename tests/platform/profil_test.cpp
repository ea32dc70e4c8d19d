// Ini files: reading rules, writes that keep every other line, failures by
// fault injection, the application-data folder for bare names, and changes
// made by another program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/basis/pruefnaht.h"
#include "platform/dateien/profil.h"
#include "platform/dateien/pruefnaht.h"

namespace fs = std::filesystem;

namespace {

class Profil : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps concurrent runs of this binary apart, and
        // remove_all first clears anything an earlier run with the same id left behind.
        ordner_ = fs::path(testing::TempDir()) / ("profil_" + std::to_string(::getpid()));
        fs::remove_all(ordner_);
        fs::create_directories(ordner_ / "cfg");
        // The old value is kept so TearDown can restore it; an empty value counts as unset, so an
        // originally empty variable comes back unset.
        alt_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        // Bare ini names resolve beneath this cfg folder, which
        // BareNameLandsInTheApplicationDataFolder relies on.
        setenv("XDG_CONFIG_HOME", (ordner_ / "cfg").c_str(), 1);
        datei_ = (ordner_ / "t.ini").string();
    }
    void TearDown() override
    {
        if (alt_.empty()) unsetenv("XDG_CONFIG_HOME"); else setenv("XDG_CONFIG_HOME", alt_.c_str(), 1);
        fs::remove_all(ordner_);
    }
    void schreiben(const std::string& inhalt)
    {
        // Binary mode writes \r\n and high bytes unchanged; the temporary stream flushes and
        // closes at the end of the statement, before the next read.
        std::ofstream(datei_, std::ios::binary) << inhalt;
    }
    std::string lesen(const std::string& pfad)
    {
        std::ifstream f(pfad, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The buffer is 100 bytes, so n may shrink the size passed but never exceed 100; the check
    // confirms the returned count excludes the terminator.
    std::string holen(const char* sec, const char* key, const char* std = "STD", DWORD n = 100)
    {
        char b[100];
        DWORD r = GetPrivateProfileString(sec, key, std, b, n, datei_.c_str());
        EXPECT_EQ(r, std::strlen(b));
        return b;
    }
    fs::path ordner_;
    std::string alt_;
    std::string datei_;
};

TEST_F(Profil, ReadingRules)
{
    // Pfad ends in CRLF, Zahl and zahl differ only in case, [zavik] repeats the first section, and
    // Halb has an unmatched opening quote.
    schreiben("; Kommentar\n[Zavik]\n  Pfad  =  C:\\x  \r\nZahl=-42abc\nzahl=7\n[ArbPlatz]\nQ=\"  in Anf\xFChrung \"\nE='a'\n"
              "Halb=\"offen\n[zavik]\nNeu=zweiter Abschnitt\n[\xC4nderung]\nk=\xE4\n");
    struct Fall {
        const char* sec;
        const char* key;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"Zavik", "Pfad", "C:\\x"},            // blanks around key and value trimmed
        {"ZAVIK", "pfad", "C:\\x"},            // section and key ignore case
        {"Zavik", "Zahl", "-42abc"},           // first of two equal keys wins
        {"Zavik", "Neu", "STD"},               // the second [zavik] is never looked at
        {"ArbPlatz", "Q", "  in Anf\xFChrung "},  // one pair of quotes removed, inner blanks kept
        {"ArbPlatz", "E", "a"},
        {"ArbPlatz", "Halb", "\"offen"},
        {"ArbPlatz", "Fehlt", "STD"},
        {"Fehlt", "Pfad", "STD"},
        {"\xE4NDERUNG", "K", "\xE4"},          // the system's case map covers umlauts
    };
    for (const auto& f : faelle) EXPECT_EQ(holen(f.sec, f.key), f.erwartet) << f.sec << "/" << f.key;
    // With size 3, the value's first two characters fit plus the terminator, and the return is 2.
    EXPECT_EQ(holen("Zavik", "Pfad", "STD", 3), "C:");  // cut to size - 1
    // A null default reads as an empty string.
    EXPECT_EQ(holen("Zavik", "Fehlt", nullptr), "");
    // The leading signed digits of -42abc give -42, returned as UINT, hence the cast; zahl matches
    // the first key Zahl.
    EXPECT_EQ(GetPrivateProfileInt("zavik", "zahl", 5, datei_.c_str()), static_cast<UINT>(-42));
    EXPECT_EQ(GetPrivateProfileInt("zavik", "fehlt", 5, datei_.c_str()), 5u);
    // A present value with no leading digits gives 0; the default 5 is used only when the key is
    // absent.
    EXPECT_EQ(GetPrivateProfileInt("ArbPlatz", "E", 5, datei_.c_str()), 0u);

    char b[64];
    // A null key lists every key of the first matching section, each ending in \0; 15 is three
    // names of four letters plus one terminator each, and both case variants appear.
    DWORD n = GetPrivateProfileString("Zavik", nullptr, "", b, sizeof b, datei_.c_str());
    EXPECT_EQ(std::string(b, n), std::string("Pfad\0Zahl\0zahl\0", 15));
}

TEST_F(Profil, MissingFileGivesTheDefault)
{
    // The default is trimmed of blanks just as a stored value would be.
    EXPECT_EQ(holen("A", "B", "  vorgabe  "), "vorgabe");
    EXPECT_EQ(GetPrivateProfileInt("A", "B", -3, datei_.c_str()), static_cast<UINT>(-3));
    // Reads never create the file.
    EXPECT_FALSE(fs::exists(datei_));
}

TEST_F(Profil, WritesKeepEveryOtherLineByteForByte)
{
    // Mixed LF and CRLF, blanks around A = 1, an empty line and a line without = all have to
    // survive every write unchanged.
    const std::string alt = "; Kopf \n[Eins]\r\nA = 1 \nB=2\n\n[Zwei]\nC=3\nohne Gleich\n";
    schreiben(alt);
    struct Fall {
        const char* wie;
        const char* sec;
        const char* key;
        const char* wert;
        const char* ergebnis;
    };
    // Rewritten or added lines always end in CRLF; a new key goes after the section's last key,
    // before the empty line; a new section follows an empty CRLF line; deleting a section removes
    // everything up to the next header.
    const Fall faelle[] = {
        {"change a value", "eins", "a", "neu", "; Kopf \n[Eins]\r\nA=neu\r\nB=2\n\n[Zwei]\nC=3\nohne Gleich\n"},
        {"same value writes nothing", "Eins", "B", "2", "; Kopf \n[Eins]\r\nA = 1 \nB=2\n\n[Zwei]\nC=3\nohne Gleich\n"},
        {"new key at the end of its section", "Eins", "D", "4", "; Kopf \n[Eins]\r\nA = 1 \nB=2\nD=4\r\n\n[Zwei]\nC=3\nohne Gleich\n"},
        {"new section at the end", "Drei", "E", "5", "; Kopf \n[Eins]\r\nA = 1 \nB=2\n\n[Zwei]\nC=3\nohne Gleich\n\r\n[Drei]\r\nE=5\r\n"},
        {"NULL value deletes the key", "Eins", "A", nullptr, "; Kopf \n[Eins]\r\nB=2\n\n[Zwei]\nC=3\nohne Gleich\n"},
        {"NULL key deletes the section", "EINS", nullptr, nullptr, "; Kopf \n[Zwei]\nC=3\nohne Gleich\n"},
        {"deleting a missing key changes nothing", "Eins", "X", nullptr, "; Kopf \n[Eins]\r\nA = 1 \nB=2\n\n[Zwei]\nC=3\nohne Gleich\n"},
    };
    for (const auto& f : faelle) {
        // Every case starts again from the same original bytes.
        schreiben(alt);
        EXPECT_TRUE(WritePrivateProfileString(f.sec, f.key, f.wert, datei_.c_str())) << f.wie;
        EXPECT_EQ(lesen(datei_), f.ergebnis) << f.wie;
    }
    // a last line without a line end gets one before a new key follows it
    schreiben("[S]\nA=1");
    // A plain \r\n is added after A=1 so that B=2 lands on its own line.
    EXPECT_TRUE(WritePrivateProfileString("S", "B", "2", datei_.c_str()));
    EXPECT_EQ(lesen(datei_), "[S]\nA=1\r\nB=2\r\n");
    EXPECT_EQ(holen("s", "b"), "2");
}

TEST_F(Profil, FirstWriteCreatesTheFileButNotItsFolder)
{
    // A new file is written with CRLF line ends.
    EXPECT_TRUE(WritePrivateProfileString("DBPosition", "Dlg", "1 2", datei_.c_str()));
    EXPECT_EQ(lesen(datei_), "[DBPosition]\r\nDlg=1 2\r\n");
    std::string tief = (ordner_ / "nicht" / "da.ini").string();
    // The write fails because the parent folder is missing, and it does not create that folder.
    EXPECT_FALSE(WritePrivateProfileString("A", "B", "C", tief.c_str()));
    EXPECT_FALSE(fs::exists(ordner_ / "nicht"));
}

TEST_F(Profil, FailedWriteReturnsZeroAndKeepsTheOldFile)
{
    schreiben("[A]\nB=alt\n");
    EXPECT_EQ(holen("A", "B"), "alt");
    // Each fault kind is injected on its own within a PlFehlerScope.
    const PlFehlerArt arten[] = {PlFehlerArt::Oeffnen, PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen, PlFehlerArt::Schliessen};
    for (PlFehlerArt art : arten) {
        PlFehlerScope scope;
        plFehlerSetzen(art, 1, true);
        EXPECT_FALSE(WritePrivateProfileString("A", "B", "neu", datei_.c_str())) << static_cast<int>(art);
        // Injection is switched off before the checks, so the reads below run normally.
        plFehlerAllesAus();
        EXPECT_EQ(lesen(datei_), "[A]\nB=alt\n");
        EXPECT_EQ(holen("A", "B"), "alt");
        // no temporary file left beside it: only "cfg" and "t.ini"
        EXPECT_EQ(std::distance(fs::directory_iterator(ordner_), fs::directory_iterator{}), 2);
    }
}

TEST_F(Profil, UnreadableFileIsNeverWrittenOver)
{
    schreiben("[A]\nB=alt\nC=bleibt\n");
    {
        PlFehlerScope scope;
        // A failed read before the write makes the write give up instead of replacing the file
        // with partial contents.
        plFehlerSetzen(PlFehlerArt::Lesen, 1, true);
        EXPECT_FALSE(WritePrivateProfileString("A", "B", "neu", datei_.c_str()));
    }
    EXPECT_EQ(lesen(datei_), "[A]\nB=alt\nC=bleibt\n");
    // Once a later read succeeds the file is writable again, in the same run.
    char wert[20] = "";
    // This successful read clears that state.
    GetPrivateProfileString("A", "C", "", wert, sizeof wert, datei_.c_str());
    EXPECT_STREQ(wert, "bleibt");
    EXPECT_TRUE(WritePrivateProfileString("A", "B", "neu", datei_.c_str()));
    // Only B's line is rebuilt with CRLF; C keeps its original LF.
    EXPECT_EQ(lesen(datei_), "[A]\nB=neu\r\nC=bleibt\n");
}

TEST_F(Profil, BareNameLandsInTheApplicationDataFolder)
{
    // A name without a folder is placed in a subfolder beneath XDG_CONFIG_HOME.
    EXPECT_TRUE(WritePrivateProfileString("Zavik", "ZvVgbPfad", "/x", "Velmo-11.ini"));
    fs::path erwartet = ordner_ / "cfg" / "Velmo" / "Velmo-11.ini";
    EXPECT_EQ(lesen(erwartet.string()), "[Zavik]\r\nZvVgbPfad=/x\r\n");
    char b[20];
    // The lowercase bare name still finds the file written above; 2 is the length of /x.
    EXPECT_EQ(GetPrivateProfileString("zavik", "zvvgbpfad", "", b, sizeof b, "velmo-11.ini"), 2u);
    // plIniPfad shows the full path that a bare name resolves to.
    EXPECT_EQ(plIniPfad("a.ini"), (ordner_ / "cfg" / "Velmo" / "a.ini").string());
}

TEST_F(Profil, CacheNoticesAChangedFile)
{
    schreiben("[A]\nB=1\n");
    EXPECT_EQ(holen("A", "B"), "1");
    // The rewrite may fall within the same modification time, so the changed size is what shows
    // the cached copy is stale.
    std::ofstream(datei_, std::ios::binary) << "[A]\nB=22\n";  // size changes, cache not dropped
    EXPECT_EQ(holen("A", "B"), "22");
}

// Returns fehlt when the file, section or key is missing.
std::string abschnittWert(const std::string& pfad)
{
    char b[64];
    GetPrivateProfileString("Abschnitt", "Wert", "fehlt", b, sizeof b, pfad.c_str());
    return b;
}

// Another program may change the file between two reads: written in place,
// replaced by a file of the same size and modification time (copied with its
// times kept), removed. Each read sees the file as it is now.
TEST(IniFremd, EachReadSeesTheFileAsItIsNow)
{
    // A plain TEST has no fixture, so it builds its own folder under the system temp directory.
    const fs::path ordner = fs::temp_directory_path() / ("velmo-inifremd-" + std::to_string(getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    const std::string pfad = (ordner / "test.ini").string();
    std::ofstream(pfad, std::ios::binary) << "[Abschnitt]\r\nWert=eins\r\n";
    struct stat alt {};
    ASSERT_EQ(::stat(pfad.c_str(), &alt), 0);
    // Copies the original access and modification times onto a file, so size and times cannot
    // reveal a change and only the contents differ.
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
             // [Abschnitt]\r\n is 13 bytes and Wert= is 5, so offset 18 is the value; zwei has the
             // same length as eins, so the size stays the same.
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
             // rename puts a new file at the path, with the same size and times as before.
             ASSERT_EQ(std::rename(neu.c_str(), pfad.c_str()), 0);
         },
         "drei"},
        {"removed", [&] { fs::remove(pfad); }, "fehlt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // This read primes any cached copy, so the next read must notice the change.
        abschnittWert(pfad);  // read before the change
        f.aendern();
        EXPECT_EQ(abschnittWert(pfad), f.soll);
    }
    fs::remove_all(ordner);
}

}  // namespace
