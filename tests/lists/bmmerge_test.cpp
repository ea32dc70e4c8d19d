// Merge, check and freeze of the equipment items on small stores made by
// the store's own writers: the merge moves placed sub components and
// rewrites the drawings' "@Y" references (or leaves every byte when it
// stops or cannot commit), the check finds doubles, missing ids and
// unplaced items and deletes what it recorded, the freeze sets, clears and
// refreshes the frozen identifiers; the three dialogs open and draw. The
// committed "BMittel.zvk", the rewritten drawing and the report are golden
// files (VELMO_GOLDEN_SCHREIBEN=1 rewrites them; review the diff).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/nzustext.h"
#include "lists/bmmerge.h"
#include "model/befehl.h"
#include "model/zeichnun.h"
#include "platform/basis/pruefnaht.h"
#include "platform/dateien/pruefnaht.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/dateien/shell.h"
#include "project/pvwliste.h"
#include "tests/equipment/kennung_test.h"
#include "tests/platform/golden_pruef.h"
#include "tests/project/projpruef.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "tests/bildpruef.h"

namespace fs = std::filesystem;

namespace {

// Fixture for the merge, check and freeze tests; each test starts on a store set up with "BMkenn
// @K" under a dialog host, and the tear-down goes in reverse: scripted message box answers, then
// the host, then the base.
struct BmMerge : kenntest::KennTest {
    void SetUp() override
    {
        KennTest::SetUp();
        // The base set-up runs first; the dialog host then takes its configuration from the cfg
        // folder under wurzel_, at 800 by 600.
        projpruef::dialogWirt((wurzel_ / "cfg").string(), 800, 600);
        starten("BMkenn @K\n");
    }
    void TearDown() override
    {
        plNachrichtBoxSkriptLeeren();
        projpruef::dialogWirtEnde();
        KennTest::TearDown();
    }
    void golden(const std::string& name, const std::string& ist)
    {
        // Non-fatal, so the remaining checks of a test still run when one golden file differs.
        EXPECT_TRUE(golden::text(std::string(VELMO_TEST_DATA) + "/lists/merge/" + name, ist));
    }
    std::vector<std::string> boxen()
    {
        // Collects the texts of the message box questions recorded so far, in order; tests clear
        // them before a step so only that step's messages count.
        std::vector<std::string> t;
        for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen()) t.push_back(f.text);
        return t;
    }
    // A drawing with its title record and one text object per text.
    void zeichnung(const std::string& name, std::initializer_list<const char*> texte)
    {
        ZeiDatei d;
        ASSERT_EQ(ZeiDateiAnlegen(&d, pfad(name).c_str()), 0);
        ZeiFormatSetzen(&d, BEF_ZA3);
        BEF b{};
        b.code = BEF_ZAT;
        char w[BEFTEXTSUP + 1];
        ZatBauen(w, "", "Titel", "");
        BefTextSetzen(&b, w);
        ASSERT_EQ(ZeiBefSchreiben(&d, &b), 0);
        for (const char* t : texte) {
            // b is reset for each text, so no field of the title record carries over into the text
            // objects.
            b = BEF{};
            b.code = 50;
            b.darg[0] = 10;
            BefTextSetzen(&b, t);
            ASSERT_EQ(ZeiBefSchreiben(&d, &b), 0);
        }
        ASSERT_EQ(ZeiDateiSchliessen(&d), 0);
    }
    // A keeps a free "Ua"; B's placed "Ua" and its attached text move there.
    void zweiGeraete(uint32_t* a, uint32_t* b)
    {
        *a = hauptGeraet("-K1", 10, 10, "001");
        eintrag(*a, "Ua", "KON", "", 0, 0);
        *b = geraet("-K2");
        eintrag(*b, "H", "K", "", 0, 0);
        // B's "Ua" is placed on drawing "002" at (20, 30); the merge test expects these values to
        // arrive in A's free "Ua".
        eintrag(*b, "Ua", "KON", "002", 20, 30);
        ASSERT_EQ(ZtxAnfuegen(*b, "Ua", 0, "Notiz"), 1);
        // Saved so that the stop and failure tests can take the committed BMittel.zvk as their
        // "before" bytes.
        ASSERT_EQ(BMListenSpeichern(1), 0);
    }
};

TEST_F(BmMerge, MovesPlacedSubComponentsAndRewritesOnlyDrawingsWithReferences)
{
    uint32_t a, b;
    zweiGeraete(&a, &b);
    // One reference to B's "Ua" and one to another item: after the merge the first must read
    // "@Y0001Ba", while "@Y0009B" stays as it is.
    zeichnung("Plan.001", {"Kontakt @Y0002Ba und @Y0009B"});
    zeichnung("Plan.002", {"ohne Verweis"});
    zeichnung("Plan.003", {"@Y0002Ba"});
    // Kept so the end of the test can prove that a drawing without references keeps every byte.
    const std::string ohne = eqtest::lesen(pfad("Plan.002"));
    // The listing is read while Plan.003 still exists, so the merge meets a listed drawing that is
    // gone and must report it in exactly one message.
    PvwVerzLesen();
    fs::remove(pfad("Plan.003"));  // listed, then gone

    ASSERT_EQ(BmVerschmelzen(a, b), 0) << ::testing::PrintToString(boxen());
    appgeraet g;
    EXPECT_EQ(GesHolen(b, &g), -1) << "B's main component was not placed: B goes whole";
    appbteil e;
    ASSERT_TRUE(BtlSuchen(a, "Ua", 0, &e));
    EXPECT_EQ(e.platziert, 1);
    EXPECT_STREQ(e.ze, "002");
    EXPECT_EQ(e.x, 20);
    char t[ZTXTEXTSUP + 1];
    ZtxTextHolen(a, "Ua", 0, 1, t, sizeof t);
    EXPECT_STREQ(t, "Notiz");

    // The rewritten drawing is turned into text so it can be compared with its golden file.
    const std::string text = (wurzel_ / "plan1.txt").string();
    ASSERT_EQ(ZeiAlsText(pfad("Plan.001").c_str(), text.c_str()), 0);
    const std::string inhalt = eqtest::lesen(text);
    golden("Plan.001.txt", inhalt);
    golden("BMittel.zvk", eqtest::lesen(pfad("BMittel.zvk")));
    EXPECT_NE(inhalt.find("@Y0001Ba"), std::string::npos) << inhalt;
    EXPECT_NE(inhalt.find("@Y0009B"), std::string::npos) << "a reference to another item stays";
    EXPECT_EQ(eqtest::lesen(pfad("Plan.002")), ohne);
    EXPECT_FALSE(fs::exists(pfad("Plan.tmp")));
    const std::vector<std::string> t2 = boxen();
    ASSERT_EQ(t2.size(), 1u);
    EXPECT_NE(t2[0].find("Plan.003"), std::string::npos) << t2[0];
    // The committed file holds the merge.
    BMListenVerwerfen();
    BMDateiAktuell(0);
    // Only A is left of the two items once the file is read again.
    EXPECT_EQ(GesAnzahl(), 1);
}

TEST_F(BmMerge, StopsChangeNothing)
{
    uint32_t a, b;
    zweiGeraete(&a, &b);
    const uint32_t klemme = geraet("-X1", 0, 2);
    const uint32_t ohneVorrat = hauptGeraet("-K3", 50, 50);
    const std::string vorher = eqtest::lesen(pfad("BMittel.zvk"));
    const struct {
        uint32_t oben, unten;
        const char* meldung;
    } faelle[] = {
        {a, a, "Ein Betriebsmittel kann nicht mit sich selbst verschmolzen werden."},
        {klemme, b, "Verschiedene Betriebsmittelarten, Verschmelzung nicht m\xF6glich."},
        {ohneVorrat, b, "Nicht genug freie Unterbauteile im oberen Betriebsmittel."},
    };
    for (const auto& f : faelle) {
        // Cleared for each case so boxen holds only this case's message.
        plNachrichtBoxFragenLeeren();
        EXPECT_EQ(BmVerschmelzen(f.oben, f.unten), -1);
        ASSERT_EQ(boxen().size(), 1u);
        EXPECT_EQ(boxen()[0], f.meldung);
        EXPECT_EQ(BtlPlatziertAnzahl(b), 1);
        EXPECT_EQ(eqtest::lesen(pfad("BMittel.zvk")), vorher);
    }
}

// Nothing lost: with a failed rename at call k = 1, 2, ... until the merge
// completes, every file holds its old bytes or its complete new ones, no
// temporary file stays, and a failed commit rewrites no drawing.
TEST_F(BmMerge, FailedRenamesKeepOldOrNewBytes)
{
    // Resets the store and empties the project folder before building the same two items and a
    // drawing with one reference, so each attempt starts from identical bytes.
    auto aufbauen = [&](uint32_t* a, uint32_t* b) {
        BMZuruecksetzen();
        fs::remove_all(wurzel_ / "projekt");
        fs::create_directories(wurzel_ / "projekt");
        BMStart();
        zweiGeraete(a, b);
        zeichnung("Plan.001", {"@Y0002Ba"});
        PvwVerzLesen();
    };
    uint32_t a, b;
    aufbauen(&a, &b);
    const std::string bmAlt = eqtest::lesen(pfad("BMittel.zvk"));
    const std::string zeiAlt = eqtest::lesen(pfad("Plan.001"));
    // A run with no fault records the old and new bytes of both files and the set of file names;
    // every faulted run is measured against them.
    ASSERT_EQ(BmVerschmelzen(a, b), 0);
    const std::string bmNeu = eqtest::lesen(pfad("BMittel.zvk"));
    const std::string zeiNeu = eqtest::lesen(pfad("Plan.001"));
    ASSERT_NE(zeiNeu, zeiAlt);
    const std::vector<std::string> namen = bmtest::dateien(wurzel_ / "projekt");
    // k picks which rename fails; the loop stops once the fault was never triggered, meaning the
    // merge needed fewer than k renames, and it must get there before k reaches 19.
    for (int k = 1; k < 20; ++k) {
        aufbauen(&a, &b);
        plNachrichtBoxFragenLeeren();
        int r, ausgeloest;
        {
            // The scope limits the injected fault to this one call, so the reads below run with
            // normal file access.
            PlFehlerScope s;
            plFehlerSetzen(PlFehlerArt::Umbenennen, k);
            r = BmVerschmelzen(a, b);
            ausgeloest = plFehlerAusgeloest(PlFehlerArt::Umbenennen);
        }
        const std::string bm = eqtest::lesen(pfad("BMittel.zvk"));
        const std::string zei = eqtest::lesen(pfad("Plan.001"));
        EXPECT_TRUE(bm == bmAlt || bm == bmNeu) << k;
        EXPECT_TRUE(zei == zeiAlt || zei == zeiNeu) << k;
        // Old store bytes mean the commit failed: the call must return -1, leave the drawing
        // alone, and a fresh read of the store must find B again.
        if (bm == bmAlt) {
            EXPECT_EQ(r, -1) << k;
            EXPECT_EQ(zei, zeiAlt) << "no rewrite after a failed commit, " << k;
            BMDateiAktuell(0);
            appgeraet g;
            EXPECT_EQ(GesHolen(b, &g), 0) << "the lists were read afresh, " << k;
        } else if (zei == zeiAlt) {
            ASSERT_FALSE(boxen().empty()) << k;
            EXPECT_NE(boxen().back().find("Plan.001"), std::string::npos) << k;
        }
        // Every file left in the project must also exist after a clean run, so no temporary file
        // survives a fault.
        for (const std::string& n : bmtest::dateien(wurzel_ / "projekt"))
            EXPECT_NE(std::find(namen.begin(), namen.end(), n), namen.end()) << n << " " << k;
        if (ausgeloest == 0) break;
        EXPECT_LT(k, 19) << "the merge completes";
    }
}

// Four main items, one of them a double of another and one unplaced, plus two sub entries under id
// 0, which has no main item.
TEST_F(BmMerge, CheckReportsDoublesMissingAndUnplacedAndDeletesOnlyWhatItRecorded)
{
    const uint32_t k1 = hauptGeraet("-K1", 10, 10);
    const uint32_t k2 = hauptGeraet("-K2", 10.5, 10.4);  // 0.9 apart, same name: the double
    const uint32_t k3 = hauptGeraet("-K3", 0, 25);       // x = 0 is placed
    const uint32_t k4 = hauptGeraet("-K4", 0, 0);        // (0, 0) is not
    eintrag(0, "Ua", "KON", "", 0, 0);                   // id 0 twice: reported once
    eintrag(0, "Ub", "KON", "", 0, 0);
    ASSERT_EQ(BMListenSpeichern(1), 0);
    bmpruefung p;
    const std::string bericht = BmPruefBericht();
    ASSERT_EQ(BmPruefungLaufen(p, bericht.c_str()), 0);
    EXPECT_EQ(p.geraete, 4);
    EXPECT_EQ(p.doppelt, 1);
    EXPECT_EQ(p.fehlend, 1);
    EXPECT_EQ(p.nichtPlatziert, 1);
    EXPECT_EQ(p.doppeltIds, std::vector<uint32_t>{k2});
    EXPECT_EQ(p.fehlendIds, std::vector<uint32_t>{0});
    EXPECT_EQ(p.nplIds, std::vector<uint32_t>{k4});
    const std::string r = eqtest::lesen(bericht);
    golden("Pruefbericht.txt", r);
    // The report opens with the double's identifier and names k1 as its counterpart after " - ".
    EXPECT_EQ(r.rfind("Doppelt: " + kennung(k2) + " ", 0), 0u) << r;
    EXPECT_NE(r.find(" - " + kennung(k1) + " "), std::string::npos) << r;
    // Lines end in CRLF, and a missing id is written as four hex digits followed by the type.
    EXPECT_NE(r.find("\r\nFehlend: 0000  KON "), std::string::npos) << r;
    EXPECT_EQ(r.find("Fehlend:"), r.rfind("Fehlend:"));
    // The unplaced line ends right after its label.
    EXPECT_NE(r.find("\r\nNicht platziert: \r\n"), std::string::npos) << r;

    // Deletion removes the double k2, the unplaced k4 and the entries under id 0; k1 and k3 stay,
    // and a fresh read shows that the deletion was committed.
    ASSERT_EQ(BmPruefungLoeschen(p), 0);
    appgeraet g;
    EXPECT_EQ(GesHolen(k1, &g), 0);
    EXPECT_EQ(GesHolen(k3, &g), 0);
    EXPECT_EQ(GesHolen(k2, &g), -1);
    EXPECT_EQ(GesHolen(k4, &g), -1);
    BMListenVerwerfen();
    BMDateiAktuell(0);
    EXPECT_EQ(GesAnzahl(), 2) << "committed";
    EXPECT_EQ(BtlUnterAnzahl(0), 0);
}

TEST_F(BmMerge, MissingIdsBeyondTheTableAreCountedAndTheReportSaysSo)
{
    // Entries for ids 100 to 1599 with no main item make 1500 missing ids.
    for (uint32_t id = 100; id < 1600; ++id) eintrag(id, "H", "K", "001", id, 5);
    ASSERT_EQ(BMListenSpeichern(1), 0);
    bmpruefung p;
    const std::string bericht = BmPruefBericht();
    ASSERT_EQ(BmPruefungLaufen(p, bericht.c_str()), 0);
    EXPECT_EQ(p.fehlend, 1500);
    // Only BMFEHLSUP ids are kept in the list; the rest are only counted, and the report says how
    // many did not fit.
    EXPECT_EQ(p.fehlendIds.size(), static_cast<size_t>(BMFEHLSUP));
    const std::string r = eqtest::lesen(bericht);
    EXPECT_NE(r.find("Fehlend: 05DB "), std::string::npos) << "id 1499 is reported";
    EXPECT_NE(r.find("500 Eintr\xE4ge passen nicht"), std::string::npos);
}

TEST_F(BmMerge, FreezeReleaseAndRefresh)
{
    const uint32_t k1 = hauptGeraet("-K1", 10, 10);
    // The '!' at the start of this identifier is what keeps the refresh below from replacing it.
    const uint32_t k2 = hauptGeraet("!-K9", 20, 10);
    appgeraet g;
    GesHolen(k1, &g);
    std::strcpy(g.tt, "SCH");
    GesAendern(k1, &g);
    GesHolen(k2, &g);
    std::strcpy(g.tt, "SCH");
    GesAendern(k2, &g);
    ASSERT_EQ(BMListenSpeichern(1), 0);

    // Freezing counts both items and writes each item's identifier into ft; the lists are read
    // again before each check so only committed values are seen.
    EXPECT_EQ(BmKennungenEinfrieren(), 2);
    golden("eingefroren.zvk", eqtest::lesen(pfad("BMittel.zvk")));
    BMListenVerwerfen();
    BMDateiAktuell(0);
    GesHolen(k1, &g);
    EXPECT_STREQ(g.ft, kennung(k1).c_str());
    EXPECT_FALSE(strleer(g.ft));

    EXPECT_EQ(BmKennungenFreigeben(), 2);
    golden("freigegeben.zvk", eqtest::lesen(pfad("BMittel.zvk")));
    BMListenVerwerfen();
    BMDateiAktuell(0);
    GesHolen(k1, &g);
    EXPECT_STREQ(g.ft, "");

    // The definition set here makes the refresh give k1 kg "-Q" and kz "ALT"; k2 gets the kz but
    // keeps its '!'-marked kg, and a second refresh finds nothing left to change.
    PhDefinitionenSetzen({{"K", "sch", "-Q", "ALT", "", 0, 0, {}}});
    EXPECT_EQ(BmKennungenAuffrischen(), 2);
    golden("aufgefrischt.zvk", eqtest::lesen(pfad("BMittel.zvk")));
    BMListenVerwerfen();
    BMDateiAktuell(0);
    GesHolen(k1, &g);
    EXPECT_STREQ(g.kg, "-Q");
    EXPECT_STREQ(g.kz, "ALT");
    GesHolen(k2, &g);
    EXPECT_STREQ(g.kg, "!-K9") << "a '!'-marked identifier stays";
    EXPECT_STREQ(g.kz, "ALT");
    EXPECT_EQ(BmKennungenAuffrischen(), 0) << "nothing left to refresh";

    // A failed commit says so and counts nothing.
    PlFehlerScope s;
    // The rename fault is set on the first call, so freezing cannot commit and returns -1 instead
    // of a count.
    plFehlerSetzen(PlFehlerArt::Umbenennen, 1, true);
    EXPECT_EQ(BmKennungenEinfrieren(), -1);
}

TEST_F(BmMerge, DialogsOpenAndDraw)
{
    hauptGeraet("-K1", 10, 10);
    hauptGeraet("-K2", 10.5, 10);
    ASSERT_EQ(BMListenSpeichern(1), 0);
    const struct {
        void (*oeffnen)();
        const char* name;
    } faelle[] = {{BmMergeOeffnen, "BMMerge"}, {BmPruefenOeffnen, "BMPruefen"}, {BmEinfrierenOeffnen, "Einfrieren"}};
    // The shell starter is replaced by one that only returns 0 while the dialogs are open, and it
    // is reset after the loop.
    plShellStarterSetzen([](const std::vector<std::string>&, const std::string&) { return 0; });
    for (const auto& f : faelle) {
        f.oeffnen();
        projpruef::dlgPumpen();
        HWND d = wiDlgSuchen(f.name);
        ASSERT_NE(d, 0u) << f.name;
        const std::string png = (wurzel_ / (std::string(f.name) + ".png")).string();
        ASSERT_TRUE(tsFensterBild(d, png)) << f.name;
        if (const char* z = std::getenv("VELMO_BILDER")) fs::copy_file(png, std::string(z) + "/" + f.name + ".png",
                                                                       fs::copy_options::overwrite_existing);
        wiDlgSlotSchliessen(wiDlgSlot(d));
    }
    plShellStarterSetzen(nullptr);
    // The merge dialog lists the type filter 4 (terminals): none here.
    BmMergeOeffnen();
    ASSERT_TRUE(wiDlgBetreten(wiDlgSuchen("BMMerge")));
    EXPECT_EQ(wiListeAnzahl(3100), 0);
    // Sets radio group 3120 to index 0 of 8 and sends the click the dialog handles, after which
    // both lists show the two items.
    wiRadioSetzen(3120, 0, 8);
    SendMessage(wiDlgFenster(), WM_COMMAND, MAKEWPARAM(3120, BN_CLICKED), 0);
    EXPECT_EQ(wiListeAnzahl(3100), 2);
    EXPECT_EQ(wiListeAnzahl(3200), 2);
    wiDlgVerlassen();
    // With the store switched off only the message shows.
    plNachrichtBoxFragenLeeren();
    // The store is switched off and reset, so opening the check dialog yields only its message.
    vorgaben("BMuse 0\n");
    BMZuruecksetzen();
    BmPruefenOeffnen();
    ASSERT_EQ(boxen().size(), 1u);
    EXPECT_EQ(boxen()[0], "Betriebsmittel in den Vorgaben abgeschaltet.");
}

}  // namespace
