// Copying drawings between project folders: target names, the merge of two
// equipment files with the source's items renumbered and the references of
// the copied drawings rewritten, refusals that write nothing, single copies,
// and a folder copy with failures injected that loses nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/reaktion.h"
#include "config/verzeich.h"
#include "model/befehl.h"
#include "model/zeichnun.h"
#include "platform/basis/pruefnaht.h"
#include "project/verzkopie.h"
#include "tests/equipment/projtest.h"

using namespace projtest;
using V = std::vector<std::string>;

namespace {

// Fixture with a source folder ANL1 and a target folder ANL2 under ordner. VerSetzen(1, ziel) sets
// the target, and the single-copy functions below write there although they are given only a
// source path.
class VerzKopieTest : public ProjTest {
protected:
    fs::path quelle, ziel;
    void SetUp() override
    {
        ProjTest::SetUp();
        quelle = ordner / "ANL1";
        ziel = ordner / "ANL2";
        fs::create_directories(quelle);
        fs::create_directories(ziel);
        VerSetzen(1, ziel.string().c_str());
    }
    // A drawing from text records (each a placed text).
    static void zeichnung(const fs::path& p, const V& texte)
    {
        // The drawing is first written as a text form beside p and converted by ZeiAusText, which
        // must return 1. The text form is then removed so it is never copied and never seen by
        // stand().
        const fs::path t = p.string() + ".quelle";
        // A header and a closing ZA3 record frame one _BA position line plus one TFA record per
        // entry of texte. The texts go in unescaped, so none may contain a double quote.
        std::string s = "VER 10\nZAT \"a\" \"b\" \"c\"\n";
        for (const std::string& x : texte) s += "_BA 10,0000 10,0000\nTFA \"" + x + "\"\n";
        s += "ZA3\n";
        schreiben(t.string(), s);
        ASSERT_EQ(ZeiAusText(p.c_str(), t.c_str()), 1);
        fs::remove(t);
    }
    // Reads back only the text commands, in file order. A file that cannot be opened gives
    // {"<fehlt>"}, so an absent drawing differs from every expected list, even an empty one.
    static V texte(const fs::path& p)
    {
        V v;
        ZeiDatei d{};
        if (ZeiDateiLesend(&d, p.c_str()) != 0) return {"<fehlt>"};
        BEF b;
        while (ZeiBefLesen(&d, &b) == 0)
            if (BefIstText(b.code)) v.push_back(b.text);
        ZeiDateiVerwerfen(&d);
        return v;
    }
    // Maps each regular file's name to its bytes and skips subfolders. Comparing two such maps
    // catches any file added, removed or changed, a leftover temporary file included.
    static std::map<std::string, std::string> stand(const fs::path& o)
    {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(o))
            if (e.is_regular_file()) m[e.path().filename().string()] = lesen(e.path().string());
        return m;
    }
    // The C strings point into namen, which outlives the call. The report goes into a buffer of
    // VKMELDUNGSUP + 1 bytes and is copied to *meldung whatever the result.
    int kopieren(const V& namen, std::string* meldung)
    {
        std::vector<const char*> n;
        for (const std::string& s : namen) n.push_back(s.c_str());
        char m[VKMELDUNGSUP + 1];
        const int r = VerzKopieren(n.data(), static_cast<int>(n.size()), quelle.c_str(), m, sizeof m);
        *meldung = m;
        return r;
    }
};

std::string ges(int von, int bis)
{
    std::string s;
    for (int i = von; i <= bis; ++i) {
        char t[64];
        // The literal is split after each \x1c because a following 0 would otherwise be read as
        // part of the hex escape.
        std::snprintf(t, sizeof t, "%04X\x1c" "0\x1c" "Ziel %d\n", i, i);
        s += t;
    }
    return s;
}

TEST(VerzZielName, FolderNamePrefixIsReplaced)
{
    struct Fall {
        const char *datei, *quelle, *ziel, *erwartet;
    };
    // The cases fix the rule by example. ANL10.001 under ANL1 keeps its name, so a plain prefix
    // match is not enough. ANL1.001 under ANL10 still becomes ANL2.001. Lowercase anl1.001 and
    // Plan.001 are kept. A bare name equal to the folder name becomes the whole target name.
    for (const Fall& f : {Fall{"ANL1.001", "ANL1", "ANL2", "ANL2.001"}, Fall{"ANL10.001", "ANL1", "ANL2", "ANL10.001"},
                          Fall{"ANL1.001", "ANL10", "ANL2", "ANL2.001"}, Fall{"anl1.001", "ANL1", "ANL2", "anl1.001"},
                          Fall{"Plan.001", "ANL1", "ANL2", "Plan.001"}, Fall{"ANL1", "ANL1", "X", "X"}}) {
        char n[VERZPFADSUP + 1];
        VerzZielName(f.datei, f.quelle, f.ziel, n, sizeof n);
        EXPECT_STREQ(n, f.erwartet) << f.datei << " " << f.quelle;
    }
}

// The target has items 0001 to 002A (42 items), so the source's items 0001 and 0005 take the next
// free numbers 002B and 002C, in their order. Btl, Gtx, the drawing's references and the project
// texts all follow this map. Source Btl 0007 has no Ges item and is absent from the result. Wse
// lines are appended after the target's, while Vgb keeps only the target's.
TEST_F(VerzKopieTest, MergeRenumbersSourceItemsAndRewritesReferences)
{
    const std::string zielBm = "zvkA\n)S Ges\n" + ges(1, 0x2A) + ")S Btl\n0001\x1cZ\n)S Gtx\n)S Ztx\n)S Wse\nW-ziel\n)S Vgb\nZiel 1\n)E\n";
    schreiben((ziel / "BMittel.zvk").string(), zielBm);
    schreiben((quelle / "BMittel.zvk").string(),
              "zvkA\n)S Ges\n0001\x1c" "0\x1cQ1\n0005\x1c" "0\x1cQ5\n)S Btl\n0005\x1c" "B5\n0007\x1c" "B7\n)S Gtx\n"
              "0001\x1cG1\n)S Ztx\n)S Wse\nW-quelle\n)S Vgb\nQuelle 1\n)E\n");
    // @Y0005B1 and @Y0001 name source items and become @Y002CB1 and @Y002B. @Yes and @Y00G1 are
    // not four hex digits, and @Y0009B names no source item, so these three stay as they are.
    zeichnung(quelle / "ANL1.001", {"K @Y0005B1", "@Yes", "@Y00G1", "@Y0009B", "X @Y0001"});
    // Project texts in both: the source's item texts follow the new numbers.
    schreiben((ziel / "Texte.zvk").string(), "zvkT\n)S FSText\n" + felder({"S", "001-1", "2", "ziel"}) + "\n)E\n");
    schreiben((quelle / "Texte.zvk").string(),
              "zvkT\n)S FSText\n" + felder({"G", "0005-H-0-1", "2", "quelle"}) + "\n)E\n");
    std::string m;
    ASSERT_EQ(kopieren({"ANL1.001", "BMittel.zvk"}, &m), 0) << m;
    EXPECT_EQ(m, "");
    EXPECT_EQ(lesen((ziel / "BMittel.zvk").string()),
              "zvkA\n)S Ges\n" + ges(1, 0x2A) + "002B\x1c" "0\x1cQ1\n002C\x1c" "0\x1cQ5\n)S Btl\n0001\x1cZ\n002C\x1c" "B5\n"
              ")S Gtx\n002B\x1cG1\n)S Ztx\n)S Wse\nW-ziel\nW-quelle\n)S Vgb\nZiel 1\n)E\n");
    // The target's equipment file as it was before the merge is kept as BMittel.BAK.
    EXPECT_EQ(lesen((ziel / "BMittel.BAK").string()), zielBm);
    EXPECT_EQ(texte(ziel / "ANL2.001"), (V{"K @Y002CB1", "@Yes", "@Y00G1", "@Y0009B", "X @Y002B"}));
    EXPECT_EQ(BmtNeu(5), 0u);   // the map lives for one copy
    const std::string texte = lesen((ziel / "Texte.zvk").string());
    // The source's key 0005-H-0-1 now starts with 002C, and the target's own entry 001-1 is still
    // there.
    EXPECT_NE(texte.find(felder({"G", "002C-H-0-1", "2", "quelle"})), std::string::npos) << texte;
    EXPECT_NE(texte.find(felder({"S", "001-1", "2", "ziel"})), std::string::npos) << texte;
}

// The source has no BMittel.zvk, so the target's stays byte for byte, no backup is written, and
// the references in Plan.001 keep their numbers. Plan.001 does not start with the folder name, so
// it keeps its name. Alt.txt is not among the names, so the target's copy is left alone.
TEST_F(VerzKopieTest, EquipmentOnlyInTheTargetStaysAndReferencesAreKept)
{
    const std::string zielBm = "zvkA\n)S Ges\n" + ges(1, 2) + ")S Btl\n)S Gtx\n)S Ztx\n)S Wse\n)E\n";
    schreiben((ziel / "BMittel.zvk").string(), zielBm);
    zeichnung(quelle / "Plan.001", {"@Y0001B"});
    schreiben((quelle / "Notiz.txt").string(), "n");
    schreiben((ziel / "Alt.txt").string(), "ziel");
    schreiben((quelle / "Alt.txt").string(), "quelle");
    std::string m;
    ASSERT_EQ(kopieren({"Plan.001", "Notiz.txt"}, &m), 0) << m;
    EXPECT_EQ(lesen((ziel / "BMittel.zvk").string()), zielBm);
    EXPECT_FALSE(fs::exists(ziel / "BMittel.BAK"));
    EXPECT_EQ(texte(ziel / "Plan.001"), V{"@Y0001B"});
    EXPECT_EQ(lesen((ziel / "Notiz.txt").string()), "n");
    EXPECT_EQ(lesen((ziel / "Alt.txt").string()), "ziel");
}

TEST_F(VerzKopieTest, CollisionsAndLimitsAreRefusedBeforeAnythingIsWritten)
{
    // The source is renamed to ANL10 so that, as in the VerzZielName cases, both ANL1.001 and
    // ANL10.001 map to ANL2.001.
    fs::rename(quelle, ordner / "ANL10");
    quelle = ordner / "ANL10";
    zeichnung(quelle / "ANL1.001", {"a"});
    zeichnung(quelle / "ANL10.001", {"b"});
    schreiben((quelle / "Notiz.txt").string(), "n");
    // Snapshot of the target; every refusal below must leave it exactly so.
    const auto vorher = stand(ziel);
    std::string m;
    EXPECT_EQ(kopieren({"ANL1.001", "ANL10.001"}, &m), -1);
    EXPECT_NE(m.find("Doppelte Zeichnungsnamen"), std::string::npos);
    EXPECT_NE(m.find("ANL2.001"), std::string::npos);
    EXPECT_EQ(stand(ziel), vorher);

    // An existing target.
    fs::remove(quelle / "ANL10.001");
    zeichnung(ziel / "ANL2.001", {"z"});
    // With ANL2.001 already in the target, the copy is refused and the report names that file.
    EXPECT_EQ(kopieren({"ANL1.001"}, &m), -1);
    EXPECT_NE(m.find("ANL2.001"), std::string::npos);
    fs::remove(ziel / "ANL2.001");

    // Numbers past FFFF and more than 9,999 items.
    struct Fall {
        std::string zielGes, quelleGes;
    };
    // In the first case, FFF0 plus 0x10 source items would need the numbers FFF1 to 10000, past
    // four hex digits. In the second, 9990 target items plus 10 give 10000, more than 9,999.
    // BMittel.zvk is not among the names, yet both equipment files are checked and the copy is
    // refused.
    for (const Fall& f : {Fall{"FFF0\x1cx\n", ges(1, 0x10)}, Fall{ges(1, 9990), ges(1, 10)}}) {
        schreiben((ziel / "BMittel.zvk").string(), "zvkA\n)S Ges\n" + f.zielGes + ")E\n");
        schreiben((quelle / "BMittel.zvk").string(), "zvkA\n)S Ges\n" + f.quelleGes + ")E\n");
        const auto davor = stand(ziel);
        EXPECT_EQ(kopieren({"ANL1.001"}, &m), -1);
        EXPECT_NE(m.find("Betriebsmittel"), std::string::npos) << m;
        EXPECT_EQ(stand(ziel), davor);
    }
}

// Without equipment, a drawing's copy drops its references. A text that was only a reference
// disappears, "Text @Y0002B1 Ende" loses just the reference and keeps both spaces, and "frei" is
// unchanged. Each function refuses the other kind of file and an existing target.
TEST_F(VerzKopieTest, SingleCopiesWithoutEquipment)
{
    zeichnung(quelle / "ANL1.001", {"@Y0001B", "Text @Y0002B1 Ende", "frei"});
    schreiben((quelle / "Liste.pdf").string(), "%PDF");
    EXPECT_EQ(DateiKopierenVerz((quelle / "ANL1.001").c_str()), -1);
    EXPECT_EQ(ZeiKopierenOhneBM((quelle / "Liste.pdf").c_str()), -1);
    ASSERT_EQ(ZeiKopierenOhneBM((quelle / "ANL1.001").c_str()), 0);
    EXPECT_EQ(texte(ziel / "ANL2.001"), (V{"Text  Ende", "frei"}));
    EXPECT_EQ(ZeiKopierenOhneBM((quelle / "ANL1.001").c_str()), -1);   // the target exists now
    ASSERT_EQ(DateiKopierenVerz((quelle / "Liste.pdf").c_str()), 0);
    EXPECT_EQ(lesen((ziel / "Liste.pdf").string()), "%PDF");
    EXPECT_EQ(DateiKopierenVerz((quelle / "Liste.pdf").c_str()), -1);
}

// anl1.pdf matches the source folder ANL1 here despite the case and arrives as ANL2.pdf, while
// Andere.pdf keeps its name. The given target name anl1.pdf is not used as it stands.
TEST_F(VerzKopieTest, CopyRenamedAfterTheNewFolder)
{
    schreiben((quelle / "anl1.pdf").string(), "p");
    schreiben((quelle / "Andere.pdf").string(), "a");
    ASSERT_EQ(ZeiKopierenUmbenannt((quelle / "anl1.pdf").c_str(), (ziel / "anl1.pdf").c_str()), 0);
    ASSERT_EQ(ZeiKopierenUmbenannt((quelle / "Andere.pdf").c_str(), (ziel / "Andere.pdf").c_str()), 0);
    EXPECT_EQ(stand(ziel), (std::map<std::string, std::string>{{"ANL2.pdf", "p"}, {"Andere.pdf", "a"}}));
}

// Nothing lost: a folder copy with a merge, failing at call k of each kind
// until it completes. After each run: the target's equipment file holds its
// old bytes or the complete merged form, every drawing is absent or
// complete, a failure gave a report, and no temporary file is left.
TEST_F(VerzKopieTest, DamagedSheetsAreListedAmongTheFailures)
{
    // A sheet emptied or cut before its magic was passed over as if it were
    // no drawing: the copy said it had done everything.
    zeichnung(quelle / "ANL1.001", {"eins"});
    // An empty sheet and a two-byte sheet are among the names; Foto.jpeg is no drawing at all.
    schreiben((quelle / "ANL1.002").string(), "");
    schreiben((quelle / "ANL1.003").string(), "zv");
    schreiben((quelle / "Foto.jpeg").string(), "kein Blatt");
    std::string m;
    // The copy returns -1, while the sound sheet still goes through.
    EXPECT_EQ(kopieren({"ANL1.001", "ANL1.002", "ANL1.003", "Foto.jpeg"}, &m), -1);
    // Damaged sheets are named by their full source paths.
    EXPECT_NE(m.find((quelle / "ANL1.002").string()), std::string::npos) << m;
    EXPECT_NE(m.find((quelle / "ANL1.003").string()), std::string::npos) << m;
    // Foto.jpeg is not listed, so a non-drawing file is not taken for a damaged sheet.
    EXPECT_EQ(m.find("Foto"), std::string::npos) << m;
    EXPECT_EQ(texte(ziel / "ANL2.001"), V{"eins"}) << "the sound sheet is copied all the same";
    EXPECT_FALSE(fs::exists(ziel / "ANL2.002"));
}

TEST_F(VerzKopieTest, FolderCopyLosesNothingUnderInjectedFailures)
{
    // The target holds items 0001 to 0003 and the source 0001 and 0002, so a merge is needed and
    // its result differs from zielBm.
    const std::string zielBm = "zvkA\n)S Ges\n" + ges(1, 3) + ")S Btl\n)S Gtx\n)S Ztx\n)S Wse\n)E\n";
    schreiben((quelle / "BMittel.zvk").string(), "zvkA\n)S Ges\n" + ges(1, 2) + ")S Btl\n)S Gtx\n)S Ztx\n)S Wse\n)E\n");
    zeichnung(quelle / "ANL1.001", {"@Y0001B"});
    zeichnung(quelle / "ANL1.002", {"@Y0002B"});
    schreiben((quelle / "Notiz.txt").string(), "n");
    const V namen{"ANL1.001", "ANL1.002", "BMittel.zvk", "Notiz.txt"};
    // Empties the target and puts back its equipment file before each run, so every run starts
    // from the same state.
    auto zuruecksetzen = [&] {
        for (const auto& e : fs::directory_iterator(ziel)) fs::remove(e.path());
        schreiben((ziel / "BMittel.zvk").string(), zielBm);
    };
    zuruecksetzen();
    std::string m;
    // A run without injected failures gives the complete state fertig, against which each failing
    // run is judged.
    ASSERT_EQ(kopieren(namen, &m), 0) << m;
    const auto fertig = stand(ziel);
    for (PlFehlerArt art : {PlFehlerArt::Oeffnen, PlFehlerArt::Lesen, PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen,
                            PlFehlerArt::Schliessen}) {
        // k picks which call of kind art fails. The first k at which nothing was triggered means
        // the copy needs fewer calls of that kind, so that run must succeed with the full state,
        // and the loop ends there. 199 is only an upper bound.
        for (int k = 1; k < 200; ++k) {
            zuruecksetzen();
            int r;
            {
                // plFehlerAusgeloest is read inside this block while s is alive; the file checks
                // come after it.
                PlFehlerScope s;
                plFehlerSetzen(art, k);
                r = kopieren(namen, &m);
                if (plFehlerAusgeloest(art) == 0) {
                    EXPECT_EQ(r, 0);
                    EXPECT_EQ(stand(ziel), fertig);
                    break;
                }
            }
            const auto jetzt = stand(ziel);
            // A missing equipment file shows as "<fehlt>", which matches neither allowed form and
            // so fails.
            const std::string bm = jetzt.count("BMittel.zvk") ? jetzt.at("BMittel.zvk") : "<fehlt>";
            EXPECT_TRUE(bm == zielBm || bm == fertig.at("BMittel.zvk")) << static_cast<int>(art) << "/" << k;
            for (const auto& [n, b] : jetzt) {
                if (n == "BMittel.zvk") continue;
                // Every other file must belong to the finished state with its finished bytes; only
                // BMittel.BAK may instead hold the old target bytes. A temporary file under any
                // other name fails here.
                EXPECT_TRUE(fertig.count(n) && (b == fertig.at(n) || (n == "BMittel.BAK" && b == zielBm)))
                    << static_cast<int>(art) << "/" << k << " " << n;
            }
            // Anything short of the full result must come with a report.
            if (jetzt != fertig) {
                EXPECT_FALSE(m.empty()) << static_cast<int>(art) << "/" << k;
            }
            // Drawings only after the merged equipment file is in place.
            if (jetzt.count("ANL2.001")) {
                EXPECT_NE(bm, zielBm) << static_cast<int>(art) << "/" << k;
            }
        }
    }
}

// Nothing lost: the single copies of the folder tree's "take over" commands
// with a failure at call k of each kind until they complete. After each
// run the target is absent or complete, a failure returned -1, the source
// keeps its bytes and no temporary file is left in either folder.
TEST_F(VerzKopieTest, SingleCopiesLoseNothingUnderInjectedFailures)
{
    zeichnung(quelle / "ANL1.001", {"@Y0001B", "frei"});
    schreiben((quelle / "Liste.pdf").string(), std::string(40000, 'p'));
    const auto quellStand = stand(quelle);
    const struct {
        const char* name;
        // Each case names the one file its run must leave in the emptied target.
        std::function<int()> lauf;
    } faelle[] = {
        {"ANL2.001", [&] { return ZeiKopierenOhneBM((quelle / "ANL1.001").c_str()); }},
        {"Liste.pdf", [&] { return DateiKopierenVerz((quelle / "Liste.pdf").c_str()); }},
        {"ANL2.pdf", [&] { return ZeiKopierenUmbenannt((quelle / "Liste.pdf").c_str(), (ziel / "anl1.pdf").c_str()); }},
    };
    for (const auto& f : faelle) {
        for (const auto& e : fs::directory_iterator(ziel)) fs::remove(e.path());
        // A clean run comes first: it must succeed and leave exactly one file, recorded as fertig.
        ASSERT_EQ(f.lauf(), 0) << f.name;
        const auto fertig = stand(ziel);
        ASSERT_EQ(fertig.size(), 1u) << f.name;
        for (PlFehlerArt art : {PlFehlerArt::Oeffnen, PlFehlerArt::Lesen, PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen,
                                PlFehlerArt::Schliessen}) {
            // As in the folder test, the first k with no failure triggered ends the loop with a
            // check for success.
            for (int k = 1; k < 100; ++k) {
                for (const auto& e : fs::directory_iterator(ziel)) fs::remove(e.path());
                int r;
                {
                    PlFehlerScope s;
                    plFehlerSetzen(art, k);
                    r = f.lauf();
                    if (plFehlerAusgeloest(art) == 0) {
                        EXPECT_EQ(r, 0) << f.name;
                        EXPECT_EQ(stand(ziel), fertig) << f.name;
                        break;
                    }
                }
                const auto jetzt = stand(ziel);
                const std::string wo = std::string(f.name) + " " + std::to_string(static_cast<int>(art)) + "/" +
                                       std::to_string(k);
                // All or nothing: the target is either empty or holds the finished file, never a
                // partial file or a temporary name.
                EXPECT_TRUE(jetzt.empty() || jetzt == fertig) << wo;
                if (jetzt.empty()) {
                    EXPECT_EQ(r, -1) << wo;
                }
                // Failing or not, the source folder keeps every byte.
                EXPECT_EQ(stand(quelle), quellStand) << wo;
            }
        }
    }
}

}  // namespace
