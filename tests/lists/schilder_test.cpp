// Label sheets on a three-slot component added to the demo's library and
// fixture items: sheets filled slot by slot, titles, the count shown, the
// '&' rule, references that do not apply, the A4 format, no item, a
// missing component.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/bauteil.h"
#include "model/einstell.h"
#include "lists/schilder.h"
#include "tests/lists/awpruef.h"
#include "platform/dateien/dateisys.h"
#include "platform/basis/pruefnaht.h"
#include "platform/basis/winconst.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/dateien/pruefnaht.h"
#include "model/zeichnun.h"

namespace {

// Adds a drawing as a component to a library; 0, or -1 when the library
// cannot be opened or the component not added.
int schildBauteilAufnehmen(const char* bib, const char* name, const char* zeichnung)
{
    BauBibHandle h;
    if (BauBibOeffnen(&h, bib) != 0) return -1;
    const int r = BauAufnehmen(&h, name, zeichnung);
    BauBibZu(&h);
    BauBibSchliessen();
    return r == 0 ? 0 : -1;
}

class SchilderTest : public AwDemoTest {
protected:
    void SetUp() override
    {
        AwDemoTest::SetUp();
        std::snprintf(GrundEinst()->zvbd, sizeof GrundEinst()->zvbd, "STD");
        // The frame, then three slots: each begins with its "@Q" text.
        std::vector<Text> t = {{0, 0, "Rahmen"}};
        for (int s = 0; s < 3; ++s) {
            t.push_back({10.0 + 30 * s, 10, "K=@Q&"});
            t.push_back({10.0 + 30 * s, 2, "@ bleibt&"});
        }
        zeichnung("schild.zei", t);
        ASSERT_EQ(schildBauteilAufnehmen(demo_.bibliothek().c_str(), "SCHILDT", demo_.datei("schild.zei").c_str()), 0);
        vorgabe("LSldbmkenn", "=S");
        vorgabe("LSldbauteil", "SCHILDT");
    }
    void etiketten(int n)
    {
        for (int i = 1; i <= n; ++i) {
            uint32_t id = geraet(0, ("=S" + std::to_string(i)).c_str());
            bauteil(id, "H", 0, "03", 10.0 * i, 10.0);
        }
        sichern();
    }
    // The texts of a sheet as the text form writes them, and its title line.
    std::vector<std::string> texte(const std::string& blatt)
    {
        std::string txt = demo_.datei("blatt.txt");
        EXPECT_EQ(ZeiAlsText(demo_.datei(blatt).c_str(), txt.c_str()), 0);
        std::vector<std::string> r;
        std::istringstream ein(lesen(txt));
        for (std::string z; std::getline(ein, z);) {
            if (!z.empty() && z.back() == '\r') z.pop_back();
            if (z.rfind("TFA ", 0) == 0 || z.rfind("ZAT ", 0) == 0 || z.rfind("ZTX ", 0) == 0 || z.rfind("VER", 0) == 0 ||
                z.rfind("FOR", 0) == 0)
                r.push_back(z);
        }
        return r;
    }
    // A sheet that could not be made is said as a warning with the
    // system's reason, and nothing after it says a success. Returns
    // whether such a warning came.
    bool keinErfolgNachFehler()
    {
        bool fehler = false;
        for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen()) {
            if (f.text.find("nicht anlegen") != std::string::npos) {
                fehler = true;
                EXPECT_EQ(f.typ & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION)) << f.text;
                EXPECT_NE(f.text.find(" nicht anlegen ("), std::string::npos) << f.text;
            } else if (fehler) {
                EXPECT_EQ(f.text.find("gespeichert."), std::string::npos) << f.text;
            }
        }
        boxen();
        return fehler;
    }
};

TEST_F(SchilderTest, SevenItemsOnThreeSlotsGiveThreeSheetsFilledSlotBySlot)
{
    etiketten(7);
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(boxen(), std::vector<std::string>{"3 Zeichnungen gespeichert."});
    // A resolved text loses its '&'; a lone '@' and a text without
    // references stay as written.
    std::vector<std::string> slot;
    std::vector<std::string> s1 = {"VER 10", "ZAT \"\" \"=S1 - =S3\" \"\"", "TFA \"Rahmen\""};
    for (int i = 1; i <= 3; ++i) {
        s1.push_back("TFA \"K==S" + std::to_string(i) + "\"");
        s1.push_back("TFA \"@ bleibt&\"");
    }
    EXPECT_EQ(texte("Schild.1"), s1);
    EXPECT_EQ(texte("Schild.2")[1], "ZAT \"\" \"=S4 - =S6\" \"\"");
    // The last sheet holds the seventh item in its first slot only.
    EXPECT_EQ(texte("Schild.3"), (std::vector<std::string>{"VER 10", "ZAT \"\" \"=S7 - =S7\" \"\"", "TFA \"Rahmen\"",
                                                          "TFA \"K==S7\"", "TFA \"@ bleibt&\""}));
    EXPECT_FALSE(std::filesystem::exists(demo_.datei("Schild.4")));
    ZeiKopf k;
    ASSERT_EQ(ZeiKopfLesen(demo_.datei("Schild.1").c_str(), &k), 0);
    EXPECT_EQ(k.format, 116);
    vorgabe("LSlda3a4", "1");
    ASSERT_EQ(lauf("LSld"), 0);
    ASSERT_EQ(ZeiKopfLesen(demo_.datei("Schild.1").c_str(), &k), 0);
    EXPECT_EQ(k.format, 117);
}

TEST_F(SchilderTest, ASecondRunRewritesOnlyTheSheetsThatChanged)
{
    etiketten(7);
    ASSERT_EQ(lauf("LSld"), 0);
    auto stand = [&](int i) {
        struct stat st{};
        EXPECT_EQ(stat(demo_.datei("Schild." + std::to_string(i)).c_str(), &st), 0);
        return std::make_pair(st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
    };
    const auto s1 = stand(1), s2 = stand(2), s3 = stand(3);
    const std::string inhalt3 = lesen(demo_.datei("Schild.3"));
    const std::vector<std::string> namenVorher = eintraege();
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(boxen(), (std::vector<std::string>{"3 Zeichnungen gespeichert.", "3 Zeichnungen gespeichert."}));
    EXPECT_EQ(stand(1), s1);
    EXPECT_EQ(stand(2), s2);
    EXPECT_EQ(stand(3), s3);
    EXPECT_EQ(eintraege(), namenVorher);
    // An eighth item changes the last sheet only: it alone is replaced.
    uint32_t id = geraet(0, "=S8");
    bauteil(id, "H", 0, "03", 80.0, 10.0);
    sichern();
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(stand(1), s1);
    EXPECT_EQ(stand(2), s2);
    EXPECT_NE(stand(3).first, s3.first);
    EXPECT_NE(lesen(demo_.datei("Schild.3")), inhalt3);
    EXPECT_EQ(texte("Schild.3")[1], "ZAT \"\" \"=S7 - =S8\" \"\"");
}

TEST_F(SchilderTest, SixItemsGiveTwoSheetsAndNoItemNone)
{
    // The sixth item's wrap reaches a third sheet on which no label begins:
    // it is dropped, not counted.
    etiketten(6);
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(boxen(), std::vector<std::string>{"2 Zeichnungen gespeichert."});
    EXPECT_TRUE(std::filesystem::exists(demo_.datei("Schild.2")));
    EXPECT_FALSE(std::filesystem::exists(demo_.datei("Schild.3")));
    vorgabe("LSldbmkenn", "=X");
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(boxen(), std::vector<std::string>{"0 Zeichnungen gespeichert."});
}

TEST_F(SchilderTest, AMissingComponentOrASheetThatCannotBeMadeEndsTheRun)
{
    etiketten(7);
    vorgabe("LSldbauteil", "FEHLT");
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(boxen(), (std::vector<std::string>{"Kann Bauteil FEHLT\nin Bauteildatei Bauteile.STD nicht finden.",
                                                 "0 Zeichnungen gespeichert."}));
    vorgabe("LSldbauteil", "");
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(boxen(), std::vector<std::string>{"Sie m\xFCssen ein Bauteil angeben."});
    // The first sheet's folder does not exist: the run ends there, said
    // with the reason and as a warning, the count with it (no success).
    vorgabe("LSldbauteil", "SCHILDT");
    vorgabe("LSlddatei", "fehlt/Schild.txt");
    ASSERT_EQ(lauf("LSld"), 0);
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxen(), std::vector<std::string>{"Kann Zeichnung fehlt/Schild.1 nicht anlegen (Datei oder Ordner nicht "
                                                "vorhanden).\nKeine Zeichnung gespeichert."});
}

TEST_F(SchilderTest, AFailureAtAnyWriteOrRenameLeavesEachSheetOldOrNewAndNoTemporaryFile)
{
    etiketten(7);
    auto blaetter = [&] {
        std::vector<std::string> r;
        for (int i = 1; i <= 3; ++i) r.push_back(lesen(demo_.datei("Schild." + std::to_string(i))));
        return r;
    };
    auto zurueck = [&](const std::vector<std::string>& b) {
        for (int i = 1; i <= 3; ++i)
            std::ofstream(demo_.datei("Schild." + std::to_string(i)), std::ios::binary | std::ios::trunc) << b[i - 1];
    };
    ASSERT_EQ(lauf("LSld"), 0);
    const std::vector<std::string> alt = blaetter();
    vorgabe("LSlda3a4", "1");
    ASSERT_EQ(lauf("LSld"), 0);
    const std::vector<std::string> neu = blaetter();
    ASSERT_NE(alt, neu);
    const std::vector<std::string> namenVorher = eintraege();
    for (PlFehlerArt art : {PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen}) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            zurueck(alt);
            boxen();
            plFehlerSetzen(art, k);
            lauf("LSld");
            const bool ausgeloest = plFehlerAusgeloest(art) > 0;
            plFehlerAllesAus();
            std::vector<std::string> jetzt = blaetter();
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(jetzt[i] == alt[i] || jetzt[i] == neu[i]) << "Schild." << i + 1;
            EXPECT_EQ(eintraege(), namenVorher);
            if (!ausgeloest) break;
            // A run that did not write every sheet anew said why, with the
            // count and no success.
            if (jetzt != neu) {
                ASSERT_FALSE(plNachrichtBoxFragen().empty());
                EXPECT_EQ(plNachrichtBoxFragen().back().typ & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
                const std::string b = plNachrichtBoxFragen().back().text;
                EXPECT_NE(b.find(" nicht anlegen (Ein-/Ausgabefehler).\n"), std::string::npos) << b;
            }
            keinErfolgNachFehler();
        }
    }
}

// A first run, where no sheet exists yet: each sheet appears whole or not
// at all whichever step fails (the run then says why), no temporary file
// stays, and the project folder is read once for all the new names.
TEST_F(SchilderTest, AFirstRunMakesEachSheetWholeOrNotAtAllAndReadsTheFolderOnce)
{
    etiketten(7);
    auto weg = [&] {
        for (int i = 1; i <= 3; ++i) std::remove(demo_.datei("Schild." + std::to_string(i)).c_str());
    };
    auto blatt = [&](int i) {
        std::ifstream ein(demo_.datei("Schild." + std::to_string(i)), std::ios::binary);
        return ein ? std::optional<std::string>(std::string(std::istreambuf_iterator<char>(ein), {})) : std::nullopt;
    };
    const long lesungen = plDsSuchLesungen();
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_LE(plDsSuchLesungen() - lesungen, 1);
    std::vector<std::string> ganz;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(blatt(i)) << i;
        ganz.push_back(*blatt(i));
    }
    EXPECT_EQ(texte("Schild.3")[1], "ZAT \"\" \"=S7 - =S7\" \"\"");
    const std::vector<std::string> mit = eintraege();
    for (PlFehlerArt art : {PlFehlerArt::Oeffnen, PlFehlerArt::Schreiben, PlFehlerArt::Schliessen, PlFehlerArt::Umbenennen}) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            weg();
            boxen();
            plFehlerSetzen(art, k);
            lauf("LSld");
            const bool ausgeloest = plFehlerAusgeloest(art) > 0;
            plFehlerAllesAus();
            std::vector<std::string> soll = mit;
            for (int i = 1; i <= 3; ++i) {
                const auto b = blatt(i);
                if (b) EXPECT_EQ(*b, ganz[static_cast<size_t>(i - 1)]) << "Schild." << i;
                else soll.erase(std::find(soll.begin(), soll.end(), "Schild." + std::to_string(i)));
            }
            EXPECT_EQ(eintraege(), soll);
            if (!ausgeloest) {
                EXPECT_EQ(soll, mit);
                break;
            }
            // A run that made fewer sheets said why, with the reason and
            // its count, no success; a component that could not be opened
            // is said before the count; a run whose settings could not be
            // read says so and makes none.
            const size_t boxenZahl = plNachrichtBoxFragen().size();
            const bool einstellungenGesagt =
                boxenZahl == 1 &&
                plNachrichtBoxFragen()[0].text.find("Die Auswertung wird nicht ausgef\xFChrt.") != std::string::npos;
            const bool blattGesagt = keinErfolgNachFehler();
            if (soll != mit && boxenZahl > 0) {
                EXPECT_TRUE(blattGesagt || boxenZahl >= 2 || einstellungenGesagt);
            }
        }
    }
}

}  // namespace

// A label component cannot know the ids of its items: the short forms of
// the definitions' symbols ("@BA".."@BE" the item's texts) name the item's
// own fields; any other "@" text that is no "@Q" stays as written.
TEST_F(SchilderTest, ShortFormsShowTheTextsOfTheItemInItsSlot)
{
    std::vector<Text> t;
    for (int s = 0; s < 2; ++s) {
        t.push_back({10.0 + 30 * s, 10, "@Q"});
        t.push_back({10.0 + 30 * s, 6, "@BA&"});
        t.push_back({10.0 + 30 * s, 2, "@BB / @Z"});
    }
    zeichnung("texte.zei", t);
    ASSERT_EQ(schildBauteilAufnehmen(demo_.bibliothek().c_str(), "SCHILDX", demo_.datei("texte.zei").c_str()), 0);
    vorgabe("LSldbauteil", "SCHILDX");
    const char* const texte1[] = {"Motorsch\xFCtz", "Pumpe"};
    for (int i = 1; i <= 2; ++i) {
        const uint32_t id = geraet(0, ("=S" + std::to_string(i)).c_str());
        bauteil(id, "H", 0, "03", 10.0 * i, 10.0);
        GtxHauptTextSetzen(id, 0, texte1[i - 1]);
        GtxHauptTextSetzen(id, 1, i == 1 ? "400 V" : "");
    }
    sichern();
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(boxen(), std::vector<std::string>{"1 Zeichnung gespeichert."});
    EXPECT_EQ(texte("Schild.1"),
              (std::vector<std::string>{"VER 10", "ZAT \"\" \"=S1 - =S2\" \"\"", "TFA \"=S1\"", "TFA \"Motorsch\xFCtz\"",
                                        "TFA \"400 V / @Z\"", "TFA \"=S2\"", "TFA \"Pumpe\"", "TFA \" / @Z\""}));
}

// The shipped label component is a whole A3 page of label strips: thirteen
// items fill one sheet, and every strip lies on the page.
TEST_F(SchilderTest, TheShippedComponentFillsAnA3PageWithStripsThatLieOnIt)
{
    vorgabe("LSldbauteil", "SCHILD3");
    etiketten(13);
    ASSERT_EQ(lauf("LSld"), 0);
    EXPECT_EQ(boxen(), std::vector<std::string>{"1 Zeichnung gespeichert."});
    std::string txt = demo_.datei("blatt.txt");
    ASSERT_EQ(ZeiAlsText(demo_.datei("Schild.1").c_str(), txt.c_str()), 0);
    // The moves and rectangles of the sheet, followed from the origin.
    double x = 0, y = 0, xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
    int kaesten = 0, kennungen = 0;
    auto zahl = [](std::string s) {
        std::replace(s.begin(), s.end(), ',', '.');
        return std::stod(s);
    };
    std::istringstream ein(lesen(txt));
    for (std::string z; std::getline(ein, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        std::istringstream w(z);
        std::string code, a, b, c;
        w >> code >> a >> b >> c;
        if (code == "BW") {
            x += zahl(a);
            y += zahl(b);
        } else if (code == "RTK") {
            ++kaesten;
            xmin = std::min(xmin, x);
            ymin = std::min(ymin, y);
            xmax = std::max(xmax, x + zahl(b));
            ymax = std::max(ymax, y + zahl(c));
        } else if (code == "TFM" && z.find("\"=S") != std::string::npos) {
            ++kennungen;
        }
    }
    EXPECT_EQ(kennungen, 13);
    EXPECT_EQ(kaesten, 13) << "the slots of items only";
    EXPECT_GE(xmin, 10.0);
    EXPECT_GE(ymin, 10.0);
    EXPECT_LE(xmax, 410.0);
    EXPECT_LE(ymax, 287.0);
}
