// Tests of the module start-up and shut-down table, the activation
// forwarding and the folder reload registered at start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/datwache.h"
#include "config/pruefnaht.h"
#include "config/verordner.h"
#include "config/verzeich.h"
#include "frame/modstart.h"
#include "frame/modus.h"
#include "frame/pruefnaht.h"
#include "model/einstell.h"
#include "output/ansicht.h"
#include "support/dosdatei.h"
#include "output/bilder.h"
#include "output/dxfexp.h"
#include "output/dxfimp.h"
#include "output/element.h"
#include "output/gdi.h"
#include "output/show.h"
#include "output/tbar.h"
#include "output/schrift.h"
#include "winlib/winbib.h"
#include "platform/dateien/pruefnaht.h"
#include "platform/fenster/fenster.h"
#include "platform/dateien/orte.h"
#include "platform/dateien/profil.h"
#include "platform/basis/winconst.h"
#include "winlib/anwdaten.h"
#include "tests/tempmuster.h"

namespace {

namespace fs = std::filesystem;

int modNachEinst = 0;
// The steps the module start-up announced, in order.
std::vector<std::string> modSchritte;

struct ModStart : ::testing::Test {
    fs::path ordner, alt;
    void SetUp() override
    {
        alt = fs::current_path();
        std::string muster = tempMuster("velmo-modstart-");
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        ordner = muster;
        fs::create_directories(ordner / "konfig");
        fs::create_directories(ordner / "Projekt A");
        setenv("XDG_CONFIG_HOME", (ordner / "konfig").c_str(), 1);
        fs::current_path(ordner);
        plFensterSystemEnde();
        anwZuruecksetzen();
        DatWacheZuruecksetzen();
        modSchritte.clear();
        ModSchrittBeobachterSetzen([](const char* name) { modSchritte.push_back(name); });
        modNachEinst = 0;
        ModNachEinstellungenSetzen([] { ++modNachEinst; });
    }
    void TearDown() override
    {
        ModuleBeenden();
        ModNachEinstellungenSetzen(nullptr);
        ModSchrittBeobachterSetzen(nullptr);
        plFensterSystemEnde();
        anwZuruecksetzen();
        fs::current_path(alt);
        VerSetzen(0, "");
        VerSetzen(1, "");
        DatWacheZuruecksetzen();
        fs::remove_all(ordner);
    }
};

TEST_F(ModStart, ModulesStartInTheirOrderAndEndInReverse)
{
    const char* argv[] = {"velmo", "-V=Projekt A"};
    plOrtArgumenteSetzen(2, argv);
    ModuleStarten();
    const std::vector<std::string> start = {
        "TestOptionLesen", "VerStart", "VgbStart", "VerOption", "VgbKommandozeile", "SprOption", "ZvIniPfad",
        "IniFuerFenster", "Haken", "BauInit", "StndTextInit", "BMStart", "ProjModuleStarten", "AppInit",
        "LagerInit", "OrdnerWacheAnlegen", "OrdnerEinstLaden", "OrdnerEinst", "BMNormOption",
        "DragAcceptFiles", "EdtBefehlHaken", "SigEndeStart",
    };
    EXPECT_EQ(modSchritte, start);
    EXPECT_EQ(modNachEinst, 1);
    EXPECT_EQ(std::string(VerAktuell()), (ordner / "Projekt A").string() + "/");
    EXPECT_EQ(VerAmStart(), 1);

    ModuleStarten();  // started rows are not started again
    EXPECT_EQ(modSchritte.size(), start.size());

    modSchritte.clear();
    ModuleBeenden();
    EXPECT_EQ(modSchritte, (std::vector<std::string>{"-SigEndeStart", "-DragAcceptFiles", "-LagerInit", "-AppInit",
                                                     "-ProjModuleStarten", "-BMStart", "-StndTextInit", "-BauInit",
                                                     "-Haken"}));
    modSchritte.clear();
    ModuleBeenden();  // nothing started: nothing ended
    EXPECT_TRUE(modSchritte.empty());
}

TEST_F(ModStart, TheRegisteredReloadRunsOnAFolderSwitchOnly)
{
    const char* argv[] = {"velmo"};
    plOrtArgumenteSetzen(1, argv);
    ModuleStarten();
    modSchritte.clear();
    EXPECT_EQ(OrdnerEinstLaden(), 0);
    EXPECT_TRUE(modSchritte.empty());
    ASSERT_EQ(VerUmschalten((ordner / "Projekt A" / "x.zei").c_str()), 1);
    EXPECT_EQ(modSchritte, std::vector<std::string>{"OrdnerEinst"});
    EXPECT_EQ(modNachEinst, 2);
    char schrift[WISCHRIFTSUP + 1] = "";
    SchriftName(0, schrift, sizeof schrift);
    EXPECT_STREQ(schrift, ViEinst()->font) << "font 0 follows the viewer font of the folder";
}

// A switch looks up many optional files that are not there (sets, lists,
// in the project folder and each one above it): with the folder lists kept
// for the switch each folder is read once, and no list outlives it.
TEST_F(ModStart, AFolderSwitchReadsEachFolderOnceForItsLookups)
{
    const char* argv[] = {"velmo"};
    plOrtArgumenteSetzen(1, argv);
    ModuleStarten();
    fs::create_directories(ordner / "Projekt B");
    long lesungen[2] = {0, 0};
    for (const bool behalten : {true, false}) {
        plOlBehalten(behalten);
        UmschaltenAuf((ordner / "Projekt A").c_str());
        const long vorher = plDsSuchLesungen();
        UmschaltenAuf((ordner / "Projekt B").c_str());
        lesungen[behalten] = plDsSuchLesungen() - vorher;
        ASSERT_EQ(std::string(VerAktuell()), (ordner / "Projekt B").string() + "/");
    }
    plOlBehalten(true);
    EXPECT_GT(lesungen[true], 0);
    EXPECT_LT(2 * lesungen[true], lesungen[false]) << "kept: " << lesungen[true] << ", off: " << lesungen[false];
    const long vorher = plDsSuchLesungen();
    EXPECT_EQ(dateilaenge((ordner / "Projekt B" / "fehlt.txt").c_str()), -1);
    EXPECT_EQ(plDsSuchLesungen() - vorher, 1) << "a lookup after the switch reads its folder again";
}

TEST_F(ModStart, ActivationAdvancesTheCheckCounter)
{
    struct Fall {
        UINT nachricht;
        WPARAM wp;
        int zaehler;
        int aktiv;
    };
    const Fall faelle[] = {
        {WM_ACTIVATEAPP, 0, 1, 0},
        {WM_ACTIVATEAPP, 1, 2, 1},
        {WM_ACTIVATE, 0, 2, 1},  // other messages: nothing
    };
    for (const Fall& f : faelle) {
        AktivierungMelden(f.nachricht, f.wp);
        EXPECT_EQ(DatPruefZaehler(), f.zaehler);
        EXPECT_EQ(DatAktiv(), f.aktiv);
    }
}

}  // namespace
