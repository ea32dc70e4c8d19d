// Project texts by language: storing and deleting, drawing renames, base
// text changes, merging, the file layout and its write failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "equipment/pruefnaht.h"
#include "platform/basis/pruefnaht.h"
#include "projtest.h"

using namespace projtest;

namespace {

class FstxTest : public ProjTest {};

// Reads through FstxHolen into a buffer one longer than FSTXTEXTSUP, so the longest stored text
// still has room for its terminator. A key with no entry comes back as "", and the tests below
// rely on that.
std::string holen(const char* art, const char* kenn, int sprache)
{
    char t[FSTXTEXTSUP + 1];
    FstxHolen(art, kenn, sprache, t);
    return t;
}

// Calls FstxEintrag with rising indexes until it returns 0. Each entry becomes
// "kind:key:language", so comparing whole vectors checks both the held set and the order the
// entries are held in.
std::vector<std::string> schluessel()
{
    std::vector<std::string> k;
    FSTX s;
    for (int i = 0; FstxEintrag(i, &s); ++i) k.push_back(std::string(s.art) + ":" + s.kenn + ":" + std::to_string(s.sprache));
    return k;
}

// Reads the fixture through title, check and translation lookups in language 2, then writes it
// back unchanged. The written file must equal the fixture byte for byte.
TEST_F(FstxTest, FixtureIsReadAndWrittenBackByteForByte)
{
    kopieren("titel/Texte.zvk");
    SprSetzen(2);
    char t[FSTXTEXTSUP + 1];
    FstxTitelText("Anlage.001", 1, t);
    EXPECT_STREQ(t, "Title line 1");
    FstxCText(0, "AB", t);
    EXPECT_STREQ(t, "open (en)");
    char g[FSTXTEXTSUP + 1] = "Motor";
    FstxGTextUebersetzen(1, "H", 0, 1, g, sizeof g);
    EXPECT_STREQ(g, "Motor (en)");
    ASSERT_EQ(FstxSchreiben(), 0);
    EXPECT_EQ(lesen(pfad("Texte.zvk")), lesen(fixture("titel/Texte.zvk")));
}

TEST_F(FstxTest, ARecordTwiceInAFileIsHeldOnceTheLaterStanding)
{
    // Fields are ended by 0x1c and records by a newline, between the ")S FSText" header and ")E".
    // Key "001-0" in language 2 appears twice, so the later text "dann" must replace "erst" rather
    // than add a second entry.
    schreiben(pfad("Texte.zvk"), "zvkT\n)S FSText\nS\x1c" "001-0\x1c" "2\x1c" "erst\x1c\nS\x1c" "001-0\x1c" "2\x1c" "dann\x1c\n)E\n");
    ASSERT_EQ(FstxLesen(), 0);
    EXPECT_EQ(schluessel(), std::vector<std::string>{"S:001-0:2"});
    EXPECT_EQ(holen("S", "001-0", 2), "dann");
}

TEST_F(FstxTest, LanguageZeroStoresNothingAndBlankDeletes)
{
    // With language 0 set, the title and translation setters return 0 but store nothing.
    // FstxSetzen refuses with -1, and the changed flag stays 0.
    EXPECT_EQ(FstxTitelSetzen("Anlage.001", 1, "Titel"), 0);
    EXPECT_EQ(FstxGTextSetzen(1, "H", 0, 1, "Text"), 0);
    EXPECT_EQ(FstxSetzen("S", "001-1", 0, "Text"), -1);
    EXPECT_EQ(FstxAnzahl(), 0);
    EXPECT_EQ(FstxGeaendert(), 0);

    SprSetzen(2);
    ASSERT_EQ(FstxTitelSetzen("Anlage.001", 1, "Title"), 0);
    EXPECT_EQ(holen("S", "001-1", 2), "Title");
    // A text of blanks only removes the entry instead of storing the blanks.
    ASSERT_EQ(FstxTitelSetzen("Anlage.001", 1, "   "), 0);
    EXPECT_EQ(FstxAnzahl(), 0);
    SprSetzen(0);
    // The buffer starts as "x" so the check shows the lookup empties it in language 0.
    char t[FSTXTEXTSUP + 1] = "x";
    FstxTitelText("Anlage.001", 1, t);
    EXPECT_STREQ(t, "");
}

TEST_F(FstxTest, OverlongFieldsAreCutOnReadingAndSetting)
{
    // No explicit read happens here; the first access loads the file. The cuts are: kind "SSSS" to
    // 3 characters, the 30-character key to FSTXKENNSUP and the 100-character text to FSTXTEXTSUP.
    schreiben(pfad("Texte.zvk"), "zvkT\n)S FSText\n" + felder({"SSSS", std::string(30, 'k'), "3", std::string(100, 't')}) +
                                     "\n)E\n");
    FSTX s;
    ASSERT_EQ(FstxEintrag(0, &s), 1);
    EXPECT_STREQ(s.art, "SSS");
    EXPECT_EQ(std::string(s.kenn), std::string(FSTXKENNSUP, 'k'));
    EXPECT_EQ(s.sprache, 3);
    EXPECT_EQ(std::string(s.text), std::string(FSTXTEXTSUP, 't'));
    // Setting cuts the same way: a 40-character key and a 90-character text.
    ASSERT_EQ(FstxSetzen("Z", std::string(40, 'z').c_str(), 1, std::string(90, 'u').c_str()), 0);
    EXPECT_EQ(holen("Z", std::string(FSTXKENNSUP, 'z').c_str(), 1), std::string(FSTXTEXTSUP, 'u'));
}

TEST_F(FstxTest, RenamingADrawingLeavesLongerKeysAlone)
{
    // Each entry's text is its own old key, so after the rename every entry shows where it came
    // from.
    for (const char* k : {"001-3", "001-10", "0011-3", "A-001-2", "1-3"}) FstxSetzen("S", k, 2, k);
    FstxSetzen("S", "002-3", 4, "schon da");
    // Only keys that start with "001" followed by a dash are renamed. "001-3" and "001-10" change,
    // while "0011-3", "1-3" and "A-001-2" do not. The language-4 entry already under "002-3"
    // stays, because keys differ by language.
    FstxZeichnungUmbenennen("001", "002");
    EXPECT_EQ(holen("S", "002-3", 2), "001-3");
    EXPECT_EQ(holen("S", "002-10", 2), "001-10");
    EXPECT_EQ(holen("S", "0011-3", 2), "0011-3");
    EXPECT_EQ(holen("S", "001-3", 2), "");
    EXPECT_EQ(holen("S", "002-3", 4), "schon da");
    // "a-001" matches "A-001-2" regardless of letter case, giving "B-7-2".
    FstxZeichnungUmbenennen("a-001", "B-7");
    EXPECT_EQ(holen("S", "B-7-2", 2), "A-001-2");

    FstxZeichnungLoeschen("Anlage.002");
    EXPECT_EQ((std::vector<std::string>{"S:0011-3:2", "S:1-3:2", "S:B-7-2:2"}), schluessel());
}

TEST_F(FstxTest, BaseTextChangeMovesEqualTranslationsAndMarksOthersOnce)
{
    const std::string lang(FSTXTEXTSUP, 'l');
    FstxGTextSetzenSprache(1, "H", 0, 1, 2, "Motor");
    FstxGTextSetzenSprache(1, "H", 0, 1, 3, "engine");
    FstxGTextSetzenSprache(1, "H", 0, 1, 4, lang.c_str());
    FstxGTextSetzenSprache(1, "H", 0, 10, 2, "Zeile 10");

    // A translation equal to the old base text takes the new base text. The others get "\x04S"
    // appended; the full-length text is first cut to FSTXTEXTSUP-2 to make room.
    FstxGBasisGeaendert(1, "H", 0, 1, "Motor", "Antrieb");
    EXPECT_EQ(holen("G", "0001-H-0-1", 2), "Antrieb");
    EXPECT_EQ(holen("G", "0001-H-0-1", 3), "engine\x04S");
    EXPECT_EQ(holen("G", "0001-H-0-1", 4), lang.substr(0, FSTXTEXTSUP - 2) + "\x04S");
    // The already marked "engine" is not marked a second time. Language 2 still equals the base,
    // so it moves again.
    FstxGBasisGeaendert(1, "H", 0, 1, "Antrieb", "Pumpe");
    EXPECT_EQ(holen("G", "0001-H-0-1", 3), "engine\x04S");
    EXPECT_EQ(holen("G", "0001-H-0-1", 2), "Pumpe");

    // Blanking line 1 deletes line 1 in every language, and only line 1.
    FstxGBasisGeaendert(1, "H", 0, 1, "Pumpe", " ");
    EXPECT_EQ((std::vector<std::string>{"G:0001-H-0-10:2"}), schluessel());
}

TEST_F(FstxTest, ComponentKeysAreRekeyedDeletedAndWalked)
{
    SprSetzen(0);  // translations follow their component whatever is shown
    FstxGTextSetzenSprache(0x12, "U", 1, 0, 2, "a");
    FstxGTextSetzenSprache(0x12, "U", 1, 1, 2, "b");
    FstxGTextSetzenSprache(0x12, "U", 11, 0, 2, "c");
    FstxZTextSetzenSprache(0x12, "U", 1, 0, 2, "z");
    // Only the translation keys of part 1 move to part 2. "U-11" is not a match for part 1, and
    // the "Z" key keeps its part.
    FstxGUmschluesseln(0x12, "U", 1, "U", 2);
    EXPECT_EQ((std::vector<std::string>{"G:0012-U-11-0:2", "G:0012-U-2-0:2", "G:0012-U-2-1:2", "Z:0012-U-1-0:2"}),
              schluessel());
    EXPECT_EQ(FstxSchluesselNr("0012-U-2-1"), 1);
    int n = 0;
    // The walk visits only the keys of item 0x12, "U", part 2. The callback counts them through
    // the user pointer.
    FstxGDurchlaufen(0x12, "U", 2, [](const char*, int, const char*, void* b) { ++*static_cast<int*>(b); }, &n);
    EXPECT_EQ(n, 2);
    FstxGBauteilLoeschen(0x12, "U", 2);
    FstxZItemLoeschen(0x12);
    EXPECT_EQ((std::vector<std::string>{"G:0012-U-11-0:2"}), schluessel());
}

TEST_F(FstxTest, MergingMapsIdsReplacesEqualKeysAndWarnsOfUnknownKinds)
{
    schreiben(pfad("fremd.zvk"), "zvkT\n)S FSText\n" + felder({"G", "0001-H-0-1", "2", "merged"}) + "\n" +
                                     felder({"C", "0-AB", "2", "check"}) + "\n" + felder({"Q", "x", "2", "odd"}) +
                                     "\n" + felder({"S", "001-1", "2", "title"}) + "\n)E\n");
    SprSetzen(2);
    // Item ids are mapped by adding 0x100, so "0001-H-0-1" merges as "0101-H-0-1". The C and S
    // keys are taken over unchanged.
    const auto abbildung = [](uint32_t id, void*) -> uint32_t { return id + 0x100; };
    // Merging twice gives the same list: equal keys are replaced, not added twice. The unknown
    // kind Q is kept but warned about on each merge.
    for (int mal = 0; mal < 2; ++mal) {
        ASSERT_EQ(FstxMergeDatei(pfad("fremd.zvk").c_str(), abbildung, nullptr), 0);
        EXPECT_EQ((std::vector<std::string>{"C:0-AB:2", "G:0101-H-0-1:2", "Q:x:2", "S:001-1:2"}), schluessel());
    }
    EXPECT_EQ(warnungen(), (std::vector<std::string>{"FstxMergeDatei() Q", "FstxMergeDatei() Q"}));
    EXPECT_EQ(FstxGeaendert(), 0);  // written
    EXPECT_NE(lesen(pfad("Texte.zvk")).find("G\x1c" "0101-H-0-1\x1c" "2\x1cmerged\x1c\n"), std::string::npos);

    // Both first lines must be exact.
    schreiben(pfad("falsch.zvk"), "zvkT\n)S Texte\n" + felder({"S", "009-1", "2", "nein"}) + "\n)E\n");
    ASSERT_EQ(FstxMergeDatei(pfad("falsch.zvk").c_str(), abbildung, nullptr), 0);
    EXPECT_EQ(holen("S", "009-1", 2), "");
}

TEST_F(FstxTest, WriteFailuresKeepTheFileAndTheChange)
{
    kopieren("titel/Texte.zvk");
    const std::string vorher = lesen(pfad("Texte.zvk"));
    for (PlFehlerArt art : {PlFehlerArt::Oeffnen, PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen}) {
        ASSERT_EQ(FstxSetzen("S", "005-0", 3, "neu"), 0);
        {
            PlFehlerScope scope;
            // One fault is injected, each time at a different step: opening, writing or renaming.
            // After each, the file, the changed flag and the new entry are all unchanged, and no
            // second file is left in the directory.
            plFehlerSetzen(art, 1);
            EXPECT_EQ(FstxBeenden(1), -1) << static_cast<int>(art);
        }
        EXPECT_EQ(lesen(pfad("Texte.zvk")), vorher);
        EXPECT_EQ(FstxGeaendert(), 1);
        EXPECT_EQ(holen("S", "005-0", 3), "neu");
        EXPECT_EQ(namen(), (std::set<std::string>{"Texte.zvk"}));
    }
    // With no fault injected, the change that was kept is now written.
    ASSERT_EQ(FstxBeenden(1), 0);
    EXPECT_NE(lesen(pfad("Texte.zvk")), vorher);
}

TEST_F(FstxTest, AFileReadShortIsWarnedAndNotWrittenOver)
{
    // More than one block, so that the fault can hit the middle of the file.
    std::string inhalt = "zvkT\n)S FSText\n";
    // 300 records give more than two 2048-byte blocks, so the injected read fault can fall partway
    // through the file.
    for (int i = 0; i < 300; ++i) inhalt += felder({"S", std::to_string(100 + i) + "-1", "2", "Titel"}) + "\n";
    inhalt += ")E\n";
    ASSERT_GT(inhalt.size(), 2 * 2048u);
    schreiben(pfad("Texte.zvk"), inhalt);
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Lesen, 2, true);
        // The partly read list is dropped, leaving 0 entries and a warning, rather than a partial
        // list.
        EXPECT_EQ(FstxAnzahl(), 0);
        ASSERT_FALSE(warnungen().empty());
        EXPECT_EQ(warnungen().front(), "Kann " + pfad("Texte.zvk") + " nicht lesen.");
        ASSERT_EQ(FstxSetzen("S", "005-0", 3, "neu"), 0);
        // Writing fails instead of replacing the file with a list built from a short read.
        EXPECT_EQ(FstxBeenden(1), -1);
        EXPECT_EQ(lesen(pfad("Texte.zvk")), inhalt);

        // A merge whose source is read short merges nothing.
        schreiben(pfad("fremd.zvk"), inhalt);
        warnungen().clear();
        EXPECT_EQ(FstxMergeDatei(pfad("fremd.zvk").c_str(), nullptr, nullptr), -1);
        EXPECT_EQ(warnungen().back(), "Kann " + pfad("fremd.zvk") + " nicht lesen.");
        EXPECT_EQ(lesen(pfad("Texte.zvk")), inhalt);
    }
    // Readable again: the next access reads the whole file.
    EXPECT_EQ(FstxAnzahl(), 300);
}

TEST_F(FstxTest, NothingActsBeforeTheListIsSetUp)
{
    kopieren("titel/Texte.zvk");
    // After FstxFrei, setting and writing return -1, lookups are empty and the file stays as it
    // was. FstxInit sets the list up again afterwards.
    FstxFrei();
    EXPECT_EQ(FstxSetzen("S", "001-1", 2, "x"), -1);
    EXPECT_EQ(holen("S", "001-1", 2), "");
    EXPECT_EQ(FstxSchreiben(), -1);
    EXPECT_EQ(lesen(pfad("Texte.zvk")), lesen(fixture("titel/Texte.zvk")));
    FstxInit();
}

}  // namespace
