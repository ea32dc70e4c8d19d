// New project folders from a template and project backups: the backup name
// series, refused names, the copy of files only, a backup over an existing
// one under injected failures, folder creation from a template with and
// without title fields, the title written after the switch, and both
// dialogs on the headless window system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/inidatei.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "controls/ctlkern.h"
#include "equipment/utitel.h"
#include "platform/dienste/dateidialog.h"
#include "platform/dienste/pruefnaht.h"
#include "platform/fenster/dialog.h"
#include "platform/basis/pruefnaht.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/dateien/profil.h"
#include "platform/dateien/ressource.h"
#include "platform/basis/uhr.h"
#include "platform/basis/winconst.h"
#include "model/bauteil.h"
#include "model/befehl.h"
#include "model/zeichnun.h"
#include "project/dirhist.h"
#include "project/projneu.h"
#include "project/pruefnaht.h"
#include "project/verzkopie.h"
#include "project/wrz.h"
#include "project/wrz.h"
#include "tests/platform/golden_pruef.h"
#include "tests/project/projpruef.h"
#include "winlib/anwdaten.h"
#include "support/pfade.h"
#include "winlib/dialog.h"
#include "winlib/seitendienst.h"
#include "winlib/winbib.h"
#include "tests/bildpruef.h"

using namespace projtest;
using V = std::vector<std::string>;

namespace {

std::vector<std::string>& posts()
{
    static std::vector<std::string> v;
    return v;
}

V boxTexte()
{
    V t;
    for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen()) t.push_back(f.text);
    return t;
}

class ProjNeuTest : public projpruef::VorgabenTest {
protected:
    void SetUp() override
    {
        VorgabenTest::SetUp();
        plNachrichtBoxSkriptLeeren();
        plNachrichtBoxFragenLeeren();
        posts().clear();
        DirZuruecksetzen();
        WiSeitenDienst d{};
        d.hauptPost = [](int id, LPARAM) { posts().push_back(std::to_string(id)); };
        wiSeitenDienstSetzen(d);
    }
    void TearDown() override
    {
        wiSeitenDienstZuruecksetzen();
        DirZuruecksetzen();
        fs::remove_all(basis());
        VorgabenTest::TearDown();
    }
    // A folder beside the project folder for new projects and templates.
    std::string basis() const { return ordner.string() + "-neu"; }

    void datei(const std::string& p, const std::string& inhalt)
    {
        fs::create_directories(fs::path(p).parent_path());
        schreiben(p, inhalt);
    }
    // Files (not folders) below `o`, relative, with contents.
    std::map<std::string, std::string> inhalt(const std::string& o)
    {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::recursive_directory_iterator(o))
            if (e.is_regular_file()) m[fs::relative(e.path(), o).string()] = lesen(e.path().string());
        return m;
    }
};

// ---- backup names --------------------------------------------------------------------------

TEST_F(ProjNeuTest, BackupNameFollowsTheSeriesAndSkipsFoldersInUse)
{
    const std::string p = ordner.string();
    char n[PNSICHERUNGSUP + 1];
    SicherungVorschlagen(p.c_str(), 0, "2024-04-18", n, sizeof n);
    EXPECT_STREQ(n, "Sicherung");

    for (const char* s : {"Sicherung_A", "Sicherung_B", "Sicherung_C"}) datei(pfad(s) + "/x", "x");
    SicherungVorschlagen(p.c_str(), 1, "", n, sizeof n);
    EXPECT_STREQ(n, "Sicherung_D");
    // An existing but empty folder is free again.
    fs::remove(pfad("Sicherung_A/x"));
    SicherungVorschlagen(p.c_str(), 1, "", n, sizeof n);
    EXPECT_STREQ(n, "Sicherung_A");

    SicherungVorschlagen(p.c_str(), 2, "2024-04-18", n, sizeof n);
    EXPECT_STREQ(n, "Sicherung_2024-04-18");
    datei(pfad("Sicherung_2024-04-18/x"), "x");
    SicherungVorschlagen(p.c_str(), 2, "2024-04-18", n, sizeof n);
    EXPECT_STREQ(n, "Sicherung_2024-04-18_A");

    for (char c = 'A'; c <= 'Z'; ++c) datei(pfad(std::string("Sicherung_") + c) + "/x", "x");
    SicherungVorschlagen(p.c_str(), 1, "", n, sizeof n);
    EXPECT_STREQ(n, "Sicherung");
}

TEST_F(ProjNeuTest, BackupNamesOutsideTheProjectAreRefusedBeforeAnythingIsWritten)
{
    datei(pfad("Plan.001"), "p");
    for (const char* n : {"..", "../Fremd", "a/../../b", "/tmp/x", "\\x", "c:x", "  "}) {
        plNachrichtBoxFragenLeeren();
        EXPECT_EQ(SicherungKopieren(ordner.c_str(), n), -1) << n;
        if (std::string(n) != "  ") {
            EXPECT_EQ(boxTexte(), V{TextNr(156)}) << n;
        }
    }
    EXPECT_FALSE(fs::exists(ordner.parent_path() / "Fremd"));
    EXPECT_EQ(namen(), (std::set<std::string>{"Plan.001"}));
    EXPECT_EQ(SicherungNamePruefen("Sicherung/2024/.."), -1);
    EXPECT_EQ(SicherungNamePruefen("Sicherung/..x"), 0);
}

TEST_F(ProjNeuTest, BackupCopiesFilesOnlyAndOverwritesTheOldOnes)
{
    datei(pfad("Plan.001"), "neu");
    datei(pfad("Projekt.zvk"), "zvkP\n");
    datei(pfad("Unter/tief.txt"), "tief");
    datei(pfad("Sicherung/Plan.001"), "alt");
    datei(pfad("Sicherung/Weg.txt"), "bleibt");
    EXPECT_EQ(SicherungKopieren(ordner.c_str(), "Sicherung"), 0);
    EXPECT_EQ(inhalt(pfad("Sicherung")), (std::map<std::string, std::string>{
                                              {"Plan.001", "neu"}, {"Projekt.zvk", "zvkP\n"}, {"Weg.txt", "bleibt"}}));
    // A second backup does not take the first along.
    EXPECT_EQ(SicherungKopieren(ordner.c_str(), "Sicherung_A/2"), 0);
    EXPECT_EQ(inhalt(pfad("Sicherung_A")),
              (std::map<std::string, std::string>{{"2/Plan.001", "neu"}, {"2/Projekt.zvk", "zvkP\n"}}));
    EXPECT_TRUE(boxTexte().empty());
}

// A project folder from someone else may hold a "Sicherung" that is a link
// out of it, or a link as a folder of a deeper backup name: the backup is
// refused with the link named, and nothing is written where it points.
TEST_F(ProjNeuTest, BackupRefusesAFolderThatIsALinkOutOfTheProject)
{
    datei(pfad("Plan.001"), "p");
    const std::string draussen = basis() + "/draussen";
    fs::create_directories(draussen);
    for (const char* name : {"Sicherung", "Tief/Sicherung"}) {
        SCOPED_TRACE(name);
        const std::string verweis = std::string(name) == "Sicherung" ? "Sicherung" : "Tief";
        fs::create_symlink(draussen, pfad(verweis));
        plNachrichtBoxFragenLeeren();
        EXPECT_EQ(SicherungKopieren(ordner.c_str(), name), -1);
        ASSERT_EQ(boxTexte().size(), 1u);
        EXPECT_NE(boxTexte()[0].find(pfad(verweis) + " ist ein Verweis (symbolischer Link) auf " + draussen),
                  std::string::npos)
            << boxTexte()[0];
        EXPECT_TRUE(fs::is_empty(draussen));
        fs::remove(pfad(verweis));
    }
    EXPECT_EQ(namen(), (std::set<std::string>{"Plan.001"}));
}

// A backup cut off after its second file (as by a kill) keeps a mark in
// its folder and one in the project; the next start of the project says
// it is not whole, how far it came, and leaves only the backup's mark.
TEST_F(ProjNeuTest, ABackupCutOffIsSaidAtTheNextStartAndStaysMarked)
{
    for (const char* n : {"A.001", "B.001", "C.001", "Projekt.zvk"}) datei(pfad(n), n);
    SicherungHaltSetzen([](int n) { return n == 2; });
    int kopiert = 0;
    EXPECT_EQ(SicherungKopieren(ordner.c_str(), "Sicherung", &kopiert), -1);
    SicherungHaltSetzen(nullptr);
    EXPECT_EQ(kopiert, 2);
    EXPECT_TRUE(fs::exists(pfad(".velmo-sicherung.txt")));
    EXPECT_EQ(inhalt(pfad("Sicherung")).size(), 3u);  // two files and the mark
    const std::string marke = pfad("Sicherung/SICHERUNG-UNVOLLSTAENDIG.txt");
    ASSERT_TRUE(fs::exists(marke));
    EXPECT_NE(lesen(marke).find("unvollst\xE4ndig"), std::string::npos);

    plNachrichtBoxFragenLeeren();
    EXPECT_EQ(SicherungMarkePruefen(ordner.c_str()), 1);
    EXPECT_EQ(boxTexte(), V{"Die Sicherung nach " + pfad("Sicherung") +
                            " wurde nicht beendet: dort sind 2 von 4 Dateien. Sie ist unvollst\xE4ndig und als solche "
                            "gekennzeichnet (SICHERUNG-UNVOLLSTAENDIG.txt in ihrem Ordner); sichern Sie das Projekt erneut."});
    EXPECT_FALSE(fs::exists(pfad(".velmo-sicherung.txt")));
    EXPECT_TRUE(fs::exists(marke));
    plNachrichtBoxFragenLeeren();
    EXPECT_EQ(SicherungMarkePruefen(ordner.c_str()), 0);
    EXPECT_TRUE(boxTexte().empty());

    // A whole backup over it loses the mark and takes none of the marks along.
    EXPECT_EQ(SicherungKopieren(ordner.c_str(), "Sicherung"), 0);
    EXPECT_EQ(inhalt(pfad("Sicherung")), (std::map<std::string, std::string>{
                                              {"A.001", "A.001"}, {"B.001", "B.001"}, {"C.001", "C.001"},
                                              {"Projekt.zvk", "Projekt.zvk"}}));
    EXPECT_FALSE(fs::exists(pfad(".velmo-sicherung.txt")));
}

// The backup's copies keep their files' modes: a private equipment file
// stays private in the backup, over an older copy of another mode too.
TEST_F(ProjNeuTest, BackupCopiesKeepTheirFilesModes)
{
    datei(pfad("BMittel.zvk"), "zvkA\n");
    datei(pfad("Plan.001"), "offen");
    datei(pfad("Sicherung/BMittel.zvk"), "alt");
    fs::permissions(pfad("BMittel.zvk"), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(pfad("Plan.001"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
    fs::permissions(pfad("Sicherung/BMittel.zvk"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                       fs::perms::others_read);
    EXPECT_EQ(SicherungKopieren(ordner.c_str(), "Sicherung"), 0);
    for (const char* n : {"BMittel.zvk", "Plan.001"})
        EXPECT_EQ(fs::status(pfad(std::string("Sicherung/") + n)).permissions(), fs::status(pfad(n)).permissions()) << n;
}

// Nothing lost: a backup over an existing one with each kind of call
// failing at call k = 1, 2, ... until it completes: every backup file holds
// its old or its new bytes, a failure says so, no temporary is left.
TEST_F(ProjNeuTest, BackupOverAnOldOneLosesNothingUnderInjectedFailures)
{
    datei(pfad("A.001"), std::string(40000, 'a'));
    datei(pfad("B.001"), "neu-b");
    datei(pfad("C.txt"), "neu-c");
    const std::map<std::string, std::string> alt{{"A.001", "alt-a"}, {"B.001", "alt-b"}};
    const std::map<std::string, std::string> neu{
        {"A.001", std::string(40000, 'a')}, {"B.001", "neu-b"}, {"C.txt", "neu-c"}};
    for (PlFehlerArt art : {PlFehlerArt::Oeffnen, PlFehlerArt::Lesen, PlFehlerArt::Schreiben,
                            PlFehlerArt::Umbenennen, PlFehlerArt::Schliessen, PlFehlerArt::Speicher}) {
        for (int k = 1; k < 60; ++k) {
            fs::remove_all(pfad("Sicherung"));
            for (const auto& [n, t] : alt) datei(pfad("Sicherung/" + n), t);
            plNachrichtBoxFragenLeeren();
            int r;
            {
                PlFehlerScope s;
                plFehlerSetzen(art, k);
                r = SicherungKopieren(ordner.c_str(), "Sicherung");
                if (plFehlerAusgeloest(art) == 0) {
                    EXPECT_EQ(r, 0);
                    EXPECT_EQ(inhalt(pfad("Sicherung")), neu);
                    break;
                }
            }
            auto jetzt = inhalt(pfad("Sicherung"));
            // A backup that did not end says so in its folder; a whole one does not.
            const bool markiert = jetzt.erase("SICHERUNG-UNVOLLSTAENDIG.txt") == 1;
            if (markiert) {
                EXPECT_NE(r, 0) << static_cast<int>(art) << "/" << k;
            }
            if (r != 0 && jetzt != alt) {
                EXPECT_TRUE(markiert) << static_cast<int>(art) << "/" << k;
            }
            for (const auto& [n, t] : jetzt) {
                const bool gut = t == neu.at(n) || (alt.count(n) && t == alt.at(n));
                EXPECT_TRUE(gut) << static_cast<int>(art) << "/" << k << " " << n;
            }
            for (const auto& [n, t] : alt) EXPECT_TRUE(jetzt.count(n)) << n;
            if (jetzt != neu) {
                EXPECT_NE(r, 0) << static_cast<int>(art) << "/" << k;
                EXPECT_FALSE(boxTexte().empty()) << static_cast<int>(art) << "/" << k;
            }
            EXPECT_EQ(jetzt.size() + (markiert ? 1 : 0),
                      static_cast<size_t>(std::distance(fs::directory_iterator(pfad("Sicherung")), fs::directory_iterator())));
            EXPECT_FALSE(fs::exists(pfad(".velmo-sicherung.txt"))) << static_cast<int>(art) << "/" << k;
        }
    }
}

// ---- new project folder --------------------------------------------------------------------

TEST_F(ProjNeuTest, NewFolderTakesTheTemplateFilesRenamedAndOpens)
{
    const std::string vorlage = basis() + "/Muster";
    datei(vorlage + "/Muster.01", "z1");
    datei(vorlage + "/Muster.pdf", "pdf");  // the template's own PDF export stays there
    datei(vorlage + "/Projekt.zvk", "zvkP\n)S Titel\n)S Kennung\n)E\n");
    datei(vorlage + "/Unter/x.txt", "x");
    ProjektNeuEingabe e{};
    std::snprintf(e.basis, sizeof e.basis, "%s", basis().c_str());
    std::snprintf(e.name, sizeof e.name, " Anlage1 ");
    std::snprintf(e.vorlage, sizeof e.vorlage, "%s", vorlage.c_str());
    ASSERT_EQ(ProjektOrdnerAnlegen(&e), 0);
    EXPECT_EQ(inhalt(basis() + "/Anlage1"),
              (std::map<std::string, std::string>{{"Anlage1.01", "z1"},
                                                  {"Projekt.zvk", "zvkP\n)S Titel\n)S Kennung\n)E\n"}}));
    EXPECT_EQ(ProjektTitelVorgemerkt(), 0);   // no title fields: the template's titles stay
    EXPECT_EQ(posts(), V{std::to_string(DIRWAHLBEFEHL)});
    EXPECT_EQ(std::string(DirWahl()), basis() + "/Anlage1");
    char o[DIRPFADSUP + 1];
    EXPECT_EQ(DirNachId(DIRIDBASIS, o, sizeof o), 0) << "listed once it is open";
    // The project list shows the folder it was made in, next time too.
    WrzWurzelnLesen();
    std::vector<std::string> wurzeln;
    for (int i = 0; i < WRZWURZELSUP; ++i) wurzeln.push_back(WrzWurzel(i));
    const auto haelt = [&](const std::string& w) { return !w.empty() && (basis() + "/").rfind(w + "/", 0) == 0; };
    EXPECT_TRUE(std::any_of(wurzeln.begin(), wurzeln.end(), haelt)) << ::testing::PrintToString(wurzeln);

    // The same name again: text 151, nothing opened.
    posts().clear();
    EXPECT_EQ(ProjektOrdnerAnlegen(&e), -1);
    EXPECT_EQ(boxTexte(), V{TextNr(151)});
    EXPECT_TRUE(posts().empty());
}

// An existing customer's project as the template: its sheets, settings
// and data come along, its exports (named after it or after its sheets),
// logs, learned words and lock do not, and its settings that point into
// its own folder point into the new one.
TEST_F(ProjNeuTest, ATemplateProjectGivesItsDataButNotItsExportsLogsOrWords)
{
    const std::string vorlage = basis() + "/KundeVier";
    const std::map<std::string, std::string> mit = {
        {"KundeVier.02", "z2"}, {"Projekt.zvk", "p"}, {"BMittel.zvk", "b"}, {"BMListe.txt", "l"},
        {"Inhalt.txt", "i"}, {"Datenblatt.pdf", "d"}, {"Demo.mac", "m"}, {"bild.png", "png"}};
    for (const auto& [n, t] : mit) datei(vorlage + "/" + n, t);
    for (const char* n : {"KundeVier.pdf", "KundeVier.02.dxf", "KundeVier.02.svg", "KundeVier.02.txt", "KundeVier.02.hpgl",
                          "dxflog.txt", "log.txt", "personal.spell", "ersetzen.spell", "ignorieren.spell", "Velmo.lock"})
        datei(vorlage + "/" + n, "nur der Vorlage");
    const std::string satz = "; Vorgaben\r\nName            Kunde\r\nSpllPfad        " + vorlage +
                             "\r\nPdfOrdner       " + vorlage + "/pdf\r\nDxfOrdner       " + vorlage +
                             "2/dxf\r\nSvgOrdner       /anderswo\r\nZvBPfad         @<Velmo>\r\n";
    datei(vorlage + "/Standard.vgb", satz);

    ProjektNeuEingabe e{};
    std::snprintf(e.basis, sizeof e.basis, "%s", basis().c_str());
    std::snprintf(e.name, sizeof e.name, "KundeFuenf");
    std::snprintf(e.vorlage, sizeof e.vorlage, "%s", vorlage.c_str());
    ASSERT_EQ(ProjektOrdnerAnlegen(&e), 0);
    EXPECT_TRUE(boxTexte().empty()) << ::testing::PrintToString(boxTexte());
    const std::string neu = basis() + "/KundeFuenf";
    std::map<std::string, std::string> erwartet;
    for (const auto& [n, t] : mit) erwartet[n == "KundeVier.02" ? "KundeFuenf.02" : n] = t;
    // A folder setting into the template points into the new folder; one
    // into a sibling named alike, elsewhere or by placeholder stays.
    std::string neuSatz = satz;
    for (const char* schluessel : {"SpllPfad        ", "PdfOrdner       "}) {
        const size_t p = neuSatz.find(schluessel) + std::strlen(schluessel);
        neuSatz.replace(p, vorlage.size(), neu);
    }
    erwartet["Standard.vgb"] = neuSatz;
    EXPECT_EQ(inhalt(neu), erwartet);
    EXPECT_EQ(inhalt(vorlage).size(), mit.size() + 12) << "the template keeps everything";

    // A template folder named like a project file: the file keeps its name.
    const std::string projekt = basis() + "/Projekt";
    datei(projekt + "/Projekt.zvk", "titel");
    datei(projekt + "/Projekt.01", "z1");
    std::snprintf(e.name, sizeof e.name, "KundeSechs");
    std::snprintf(e.vorlage, sizeof e.vorlage, "%s", projekt.c_str());
    ASSERT_EQ(ProjektOrdnerAnlegen(&e), 0);
    EXPECT_EQ(inhalt(basis() + "/KundeSechs"),
              (std::map<std::string, std::string>{{"Projekt.zvk", "titel"}, {"KundeSechs.01", "z1"}}));
}

TEST_F(ProjNeuTest, RefusedNamesAndUncreatableFoldersOpenNothing)
{
    ProjektNeuEingabe e{};
    std::snprintf(e.basis, sizeof e.basis, "%s", basis().c_str());
    for (const char* n : {"a/b", "a\\b", "c:d", ".."}) {
        plNachrichtBoxFragenLeeren();
        std::snprintf(e.name, sizeof e.name, "%s", n);
        EXPECT_EQ(ProjektOrdnerAnlegen(&e), -1) << n;
        EXPECT_EQ(boxTexte(), V{TextNr(159)}) << n;
    }
    // A base that cannot be made (a file stands in its way; or mkdir fails).
    datei(basis() + "/Datei", "d");
    std::snprintf(e.basis, sizeof e.basis, "%s/Datei", basis().c_str());
    std::snprintf(e.name, sizeof e.name, "Anlage1");
    plNachrichtBoxFragenLeeren();
    EXPECT_EQ(ProjektOrdnerAnlegen(&e), -1);
    EXPECT_EQ(boxTexte(), V{"Kann Zielordner " + basis() + "/Datei/Anlage1 nicht anlegen (ein Teil des Pfades ist kein Ordner)."});
    std::snprintf(e.basis, sizeof e.basis, "%s/Neu/Tief", basis().c_str());
    for (int k = 1; k <= 3; ++k) {
        fs::remove_all(basis() + "/Neu");
        PlFehlerScope s;
        plFehlerSetzen(PlFehlerArt::Oeffnen, k, true);
        plNachrichtBoxFragenLeeren();
        EXPECT_EQ(ProjektOrdnerAnlegen(&e), -1);
        EXPECT_EQ(boxTexte(), V{"Kann Zielordner " + basis() + "/Neu/Tief/Anlage1 nicht anlegen (Ein-/Ausgabefehler)."});
    }
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(ProjektTitelVorgemerkt(), 0);
}

TEST_F(ProjNeuTest, TitleFieldsAreKeptAndWrittenAfterTheSwitch)
{
    // The current project's title: nothing of it goes along (another
    // customer's order lines must not reach the new job); the three fields
    // replace the template's first three (an empty one stays empty) and the
    // template's other texts stay.
    datei(basis() + "/Muster/Projekt.zvk", "");
    {
        VerSetzen(1, (basis() + "/Muster").c_str());
        zaehlerWeiter();
        UtitelNeuLaden();
        projekttext muster;
        UtitelLeerText(&muster);
        std::snprintf(muster.titel, sizeof muster.titel, "Muster");
        std::snprintf(muster.text[1], sizeof muster.text[1], "Elektro Beispiel GmbH");
        ASSERT_EQ(UtitelProjektSetzen(&muster), 0);
        ASSERT_EQ(UtitelBeenden(1), 0);
        VerSetzen(1, ordner.string().c_str());
        zaehlerWeiter();
        UtitelNeuLaden();
    }
    projekttext alt;
    UtitelLeerText(&alt);
    std::snprintf(alt.titel, sizeof alt.titel, "Alt");
    std::snprintf(alt.anlage, sizeof alt.anlage, "Anlage alt");
    std::snprintf(alt.text[0], sizeof alt.text[0], "Bauherr");
    ASSERT_EQ(UtitelProjektSetzen(&alt), 0);
    ASSERT_EQ(UtitelBeenden(1), 0);

    ProjektNeuEingabe e{};
    std::snprintf(e.basis, sizeof e.basis, "%s", basis().c_str());
    std::snprintf(e.name, sizeof e.name, "Anlage1");
    std::snprintf(e.titel, sizeof e.titel, "Halle 3");
    std::snprintf(e.vorlage, sizeof e.vorlage, "%s", (basis() + "/Muster").c_str());
    ASSERT_EQ(ProjektOrdnerAnlegen(&e), 0);
    ASSERT_EQ(ProjektTitelVorgemerkt(), 1);

    VerSetzen(1, (basis() + "/Anlage1").c_str());
    zaehlerWeiter();
    ASSERT_EQ(ProjektTitelSchreiben(), 0);
    EXPECT_EQ(ProjektTitelVorgemerkt(), 0);
    projekttext t;
    UtitelProjektText(&t);
    EXPECT_STREQ(t.titel, "Halle 3");
    EXPECT_STREQ(t.anlage, "");
    EXPECT_STREQ(t.text[0], "") << "the previous project's line stays there";
    EXPECT_STREQ(t.text[1], "Elektro Beispiel GmbH") << "the template's line comes along";
    char titel[UTTEXTSUP + 1], anlage[UTTEXTSUP + 1], ort[UTTEXTSUP + 1];
    ASSERT_EQ(UtitelFremdLesen((basis() + "/Anlage1/Projekt.zvk").c_str(), titel, anlage, ort), 1);
    EXPECT_STREQ(titel, "Halle 3");
    // Used once: the next switch writes nothing.
    EXPECT_EQ(ProjektTitelSchreiben(), 0);
}

TEST_F(ProjNeuTest, AFailedTitleWriteIsReported)
{
    ProjektNeuEingabe e{};
    std::snprintf(e.basis, sizeof e.basis, "%s", basis().c_str());
    std::snprintf(e.name, sizeof e.name, "Anlage1");
    std::snprintf(e.ort, sizeof e.ort, "Ort");
    ASSERT_EQ(ProjektOrdnerAnlegen(&e), 0);
    VerSetzen(1, (basis() + "/Anlage1").c_str());
    zaehlerWeiter();
    plNachrichtBoxFragenLeeren();
    {
        PlFehlerScope s;
        plFehlerSetzen(PlFehlerArt::Umbenennen, 1, true);
        EXPECT_EQ(ProjektTitelSchreiben(), -1);
    }
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_NE(plNachrichtBoxFragen()[0].text.find("Projekt.zvk"), std::string::npos);
}

TEST(WrzDienste, FolderTestAndFileKinds)
{
    const fs::path o = fs::temp_directory_path() / ("velmo-wrz-" + std::to_string(getpid()));
    fs::create_directories(o / "Ordner");
    schreiben((o / "Zavik.tmp").string(), "Benutzerdatei");
    schreiben((o / "Datei").string(), "x");
    EXPECT_EQ(OrdnerVorhanden((o / "Ordner").c_str()), 1);
    EXPECT_EQ(OrdnerVorhanden(o.c_str()), 1);
    EXPECT_EQ(OrdnerVorhanden((o / "Datei").c_str()), 0);
    EXPECT_EQ(OrdnerVorhanden((o / "Fehlt").c_str()), 0);
    EXPECT_EQ(lesen((o / "Zavik.tmp").string()), "Benutzerdatei");   // a user's file of the probe's name stays
    schreiben((o / "Plan.001").string(), "zvkZ\x07");
    struct Fall {
        const char* name;
        int art, loeschen;
    };
    for (const Fall& f : {Fall{"Projekt.zvk", 2, 1}, Fall{"PROJEKT3.ZVK", 2, 1}, Fall{"Projekt10.zvk", 0, 0},
                          Fall{"BMittel.zvk", 0, 0}, Fall{"Datei", 2, 1}, Fall{"Plan.001", 1, 0}}) {
        EXPECT_EQ(WrzDateiArt((o / f.name).c_str()), f.art) << f.name;
        EXPECT_EQ(WrzDarfLoeschen((o / f.name).c_str()), f.loeschen) << f.name;
    }
    fs::remove_all(o);
}

// ---- the shipped sample project ----------------------------------------------------------------

// "data/Muster" is what the program's writers make from the sample's text
// form and title: the drawing by ZeiAusText, "Projekt.zvk" by the title
// writer; they are goldens like any other.
TEST_F(ProjNeuTest, ShippedSampleProjectIsWhatTheWritersMake)
{
    const fs::path muster = fs::path(VELMO_SOURCE_DIR) / "data" / "Muster";
    ASSERT_EQ(ZeiAusText(pfad("Muster.01").c_str(),
                         (std::string(VELMO_TEST_DATA) + "/project/muster/Muster.01.txt").c_str()),
              1);
    projekttext t;
    UtitelLeerText(&t);
    std::snprintf(t.titel, sizeof t.titel, "Musterprojekt");
    std::snprintf(t.anlage, sizeof t.anlage, "Anlage");
    std::snprintf(t.ort, sizeof t.ort, "Ort");
    ASSERT_EQ(UtitelProjektSetzen(&t), 0);
    ASSERT_EQ(UtitelBeenden(1), 0);
    const auto neu = inhalt(ordner.string());
    for (const auto& [n, b] : neu) EXPECT_TRUE(golden::text((muster / n).string(), b));
    // Nothing shipped beside what the writers make, and the project's
    // defaults set.
    for (const auto& [n, b] : inhalt(muster.string())) EXPECT_TRUE(neu.count(n) || n == "Standard.vgb") << n;
}

// The sample's defaults set is the shipped one with the article file in
// the project folder: a key added to the shipped set is added there too.
TEST_F(ProjNeuTest, TheSamplesDefaultsAreTheShippedOnesWithTheArticleFile)
{
    const fs::path daten = fs::path(VELMO_SOURCE_DIR) / "data";
    auto zeilen = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::vector<std::string> z;
        for (std::string l; std::getline(f, l);) z.push_back(l);
        return z;
    };
    std::vector<std::string> geliefert = zeilen(daten / "Standard.vgb");
    const std::vector<std::string> muster = zeilen(daten / "Muster" / "Standard.vgb");
    ASSERT_EQ(geliefert.size(), muster.size());
    for (size_t i = 1; i < geliefert.size(); ++i) {
        if (geliefert[i].rfind("LaDatei", 0) == 0) {
            EXPECT_EQ(muster[i], "LaDatei         Artikel.zvk\r");
            continue;
        }
        EXPECT_EQ(muster[i], geliefert[i]) << "line " << i + 1;
    }
}

// A project title of the most characters the new-project dialog takes
// stays inside the cover's box and the title cell of both shipped frames.
// The shipped text style is monospaced: a character is text size times
// width factor wide.
TEST_F(ProjNeuTest, TheLongestProjectTitleFitsTheCoverAndTheTitleCell)
{
    const std::string bib = std::string(VELMO_SOURCE_DIR) + "/data/BAUTEILE.STD";
    // The cover centres the title in its box from x = 60 to 360; a frame's
    // title begins 2 mm inside its 50 mm cell.
    for (const char* bauteil : {"DECKBLATT", "RAHMEN-A3", "RAHMEN-A4"}) {
        SCOPED_TRACE(bauteil);
        BauBefListe l = BauBefehle(bib.c_str(), bauteil);
        ASSERT_TRUE(l);
        double x = 0, tg = 2.5, tv = 1.0;
        int gefunden = 0;
        for (const BEF& r : *l) {
            if (r.code == BefCode("BW") || r.code == BefCode("ZL")) {
                x += r.darg[0];
            } else if (r.code == BefCode("TG")) {
                tg = r.darg[0];
            } else if (r.code == BefCode("TV")) {
                tv = r.darg[0];
            } else if (BefIstText(r.code) && std::strcmp(r.text, "@TPT") == 0) {
                const double breite = 40 * tg * tv;
                if (r.code == BefCode("TFM")) {
                    EXPECT_GE(x - breite / 2, 60.0) << breite;
                    EXPECT_LE(x + breite / 2, 360.0) << breite;
                } else {
                    EXPECT_LE(breite, 48.0);
                }
                ++gefunden;
            }
        }
        EXPECT_EQ(gefunden, 1);
    }
}

// ---- the dialogs -----------------------------------------------------------------------------

LRESULT CALLBACK pnHauptProz(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(h, m, wp, lp); }

class ProjNeuDlgTest : public ProjNeuTest {
protected:
    void SetUp() override
    {
        ProjNeuTest::SetUp();
        projpruef::dialogWirt(ordner, 800, 600, pnHauptProz);
        if (HasFatalFailure()) return;
    }
    void TearDown() override
    {
        wiDlgAlleSchliessen();
        projpruef::dialogWirtEnde();
        plUhrFreigeben();
        ProjNeuTest::TearDown();
    }
    static void befehl(HWND dlg, int id)
    {
        SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), 0);
        projpruef::dlgPumpen();
    }
    static std::string text(HWND dlg, int id)
    {
        char t[300] = "";
        GetDlgItemText(dlg, id, t, sizeof t);
        return t;
    }
    // The picture of the dialog, for a look at its layout.
    static void bild(HWND dlg, const char* name)
    {
        const char* ziel = std::getenv("VELMO_TEST_BILDER");
        if (ziel != nullptr) {
            EXPECT_TRUE(tsFensterBild(dlg, (std::string(ziel) + "/" + name)));
        }
    }
};

TEST_F(ProjNeuDlgTest, BackupDialogProposesAsksAndCopies)
{
    vorgaben("ZvBakPfad 2\n");
    plUhrFestsetzen(1713434400000);   // 2024-04-18
    datei(pfad("Plan.001"), "p");
    datei(pfad("Sicherung_2024-04-18/Alt.txt"), "a");
    ProjektSichern();
    HWND dlg = wiDlgSuchen("PVWPROSICHERN");
    ASSERT_NE(dlg, 0u);
    projpruef::dlgPumpen();
    bild(dlg, "PVWPROSICHERN.png");
    EXPECT_EQ(text(dlg, 3010), "Sicherung_2024-04-18_A");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, 3020)));

    // Typing an existing name shows the check box; unchecked, the user is
    // asked, and "no" keeps the dialog and the folder.
    SetDlgItemText(dlg, 3010, "Sicherung_2024-04-18");
    projpruef::dlgPumpen();
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, 3020)));
    plNachrichtBoxAntwort(IDNO);
    befehl(dlg, 2500);
    EXPECT_EQ(boxTexte(), V{TextNr(157)});
    EXPECT_NE(wiDlgSuchen("PVWPROSICHERN"), 0u);
    EXPECT_FALSE(fs::exists(pfad("Sicherung_2024-04-18/Plan.001")));

    // A folder chosen outside the project: text 156, nothing changes.
    plNachrichtBoxFragenLeeren();
    plDateiDialogAntwort(ordner.parent_path().c_str());
    befehl(dlg, 2510);
    EXPECT_EQ(boxTexte(), V{TextNr(156)});
    EXPECT_EQ(text(dlg, 3010), "Sicherung_2024-04-18");

    // Checked: no question, the copy runs and the dialog closes.
    plNachrichtBoxFragenLeeren();
    SendMessage(GetDlgItem(dlg, 3020), BM_SETCHECK, BST_CHECKED, 0);
    befehl(dlg, 2500);
    // No question; one line says where the copy went.
    ASSERT_EQ(boxTexte().size(), 1u);
    EXPECT_NE(boxTexte()[0].find(" nach " + pfad("Sicherung_2024-04-18") + " gesichert."), std::string::npos)
        << boxTexte()[0];
    EXPECT_EQ(wiDlgSuchen("PVWPROSICHERN"), 0u);
    EXPECT_EQ(lesen(pfad("Sicherung_2024-04-18/Plan.001")), "p");
}

// A backup onto a full disk (or a folder the user may not write, or a
// read-only file system) ends with one warning that names every file it
// missed and the system's reason; nothing reads as success.
TEST_F(ProjNeuDlgTest, BackupThatFailsNamesEachFileAndWhyInOneWarning)
{
    const struct {
        int nummer;
        const char* grund;
    } faelle[] = {{ENOSPC, "kein Platz mehr auf dem Datentr\xE4ger"},
                  {EACCES, "keine Berechtigung"},
                  {EROFS, "schreibgesch\xFCtztes Dateisystem"}};
    datei(pfad("Plan.001"), "p");
    datei(pfad("Plan.002"), "q");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.grund);
        fs::remove_all(pfad("Sicherung"));
        ProjektSichern();
        HWND dlg = wiDlgSuchen("PVWPROSICHERN");
        ASSERT_NE(dlg, 0u);
        SetDlgItemText(dlg, 3010, "Sicherung");
        projpruef::dlgPumpen();
        plNachrichtBoxFragenLeeren();
        {
            PlFehlerScope scope;
            plFehlerSetzen(PlFehlerArt::Schreiben, 1, true, f.nummer);
            befehl(dlg, 2500);
        }
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << ::testing::PrintToString(boxTexte());
        const plNachrichtBoxFrage& b = plNachrichtBoxFragen()[0];
        EXPECT_EQ(b.typ & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION)) << b.text;
        EXPECT_EQ(b.text.find(" nach " + pfad("Sicherung") + " gesichert."), std::string::npos) << b.text;
        EXPECT_NE(b.text.find("Die Sicherung nach " + pfad("Sicherung") + " ist unvollst\xE4ndig: 0 von "),
                  std::string::npos)
            << b.text;
        for (const char* n : {"Plan.001", "Plan.002"})
            EXPECT_NE(b.text.find(std::string("\n") + n + ": " + f.grund), std::string::npos) << b.text;
        EXPECT_FALSE(fs::exists(pfad("Sicherung/Plan.001")));
    }
    // The folder itself cannot be made: its reason too.
    fs::remove_all(pfad("Sicherung"));
    plNachrichtBoxFragenLeeren();
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Oeffnen, 1, true, ENOSPC);
        EXPECT_EQ(SicherungKopieren(ordner.c_str(), "Sicherung"), -1);
    }
    EXPECT_EQ(boxTexte(), V{"Kann Zielordner " + pfad("Sicherung") + " nicht anlegen (kein Platz mehr auf dem Datentr\xE4ger)."});
}

// Without a chosen base: beside the current project, or in a working folder
// that holds no project (a start in the home folder), not above it.
TEST_F(ProjNeuDlgTest, NewProjectDialogProposesABaseBesideTheProjectOrInTheWorkingFolder)
{
    const fs::path projekt = ordner / "Projekt.zvk";
    for (const bool istProjekt : {false, true}) {
        SCOPED_TRACE(istProjekt ? "project folder" : "plain folder");
        fs::remove(projekt);
        if (istProjekt) datei(projekt.string(), "");
        ProjektAnlegen();
        HWND dlg = wiDlgSuchen("PVWVERZANLEGEN");
        ASSERT_NE(dlg, 0u);
        projpruef::dlgPumpen();
        const std::string soll = istProjekt ? ordner.parent_path().string() : ordner.string();
        EXPECT_EQ(text(dlg, 3000), pfadkurz(soll.c_str()));
        if (!istProjekt) bild(dlg, "PVWVERZANLEGEN-basis.png");
        befehl(dlg, 2501);
        ASSERT_EQ(wiDlgSuchen("PVWVERZANLEGEN"), 0u);
    }
}

TEST_F(ProjNeuDlgTest, NewProjectDialogCreatesUnderTheBaseAndOpens)
{
    const std::string vorlage = basis() + "/Muster";
    datei(vorlage + "/Muster.01", "z1");
    EXPECT_EQ(ProfilSchreiben("DirHistory", "SelVorlage", vorlage.c_str()), 0);
    ProjektAnlegen();
    HWND dlg = wiDlgSuchen("PVWVERZANLEGEN");
    ASSERT_NE(dlg, 0u);
    projpruef::dlgPumpen();
    EXPECT_EQ(text(dlg, 3100), vorlage);
    // The base chosen in the browser is shown and remembered.
    plDateiDialogAntwort(basis().c_str());
    befehl(dlg, 2510);
    char gemerkt[300] = "";
    ProfilLesen("DirHistory", "SelBasis", gemerkt, sizeof gemerkt - 1);
    EXPECT_EQ(std::string(gemerkt), basis());
    SetDlgItemText(dlg, 3010, "Anlage1");
    SetDlgItemText(dlg, 3020, "Halle 3");
    projpruef::dlgPumpen();
    bild(dlg, "PVWVERZANLEGEN.png");
    befehl(dlg, 1);   // Enter acts like 2500
    EXPECT_EQ(wiDlgSuchen("PVWVERZANLEGEN"), 0u);
    EXPECT_EQ(lesen(basis() + "/Anlage1/Anlage1.01"), "z1");
    EXPECT_EQ(ProjektTitelVorgemerkt(), 1);
    EXPECT_EQ(posts(), V{std::to_string(DIRWAHLBEFEHL)});
}

}  // namespace
