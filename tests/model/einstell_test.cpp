// Drawing settings from a defaults-set fixture, pen and layer names, the
// placement transform read from the defaults.
#include "model/einstell.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "model/befehl.h"
#include "model/dienste.h"
#include "model/geometri.h"
#include "model/justage.h"
#include "model/pruefnaht.h"
#include "model/zustand.h"
#include "platform/basis/pruefnaht.h"
#include "platform/dateien/orte.h"
#include "support/basis.h"
#include "tests/model/modelltest.h"

using namespace modh;  // the model's calls through its service tables

namespace {

// The application-data folder of the whole test program lies in a folder of
// its own, never in the user's; it is removed at exit.
char xdgOrdner[256];

// Creates the folder once per process under the system temp directory, named with the process id
// so parallel runs do not share it. It keeps the path in xdgOrdner and points XDG_CONFIG_HOME at
// it, so everything the tests write to the user's folder lands here. Later calls just return the
// kept path. snprintf cuts a path longer than 255 characters to fit the buffer.
std::string anwendungsOrdner()
{
    // xdgOrdner is a namespace-scope array and starts zeroed, so an empty first character means
    // the folder has not been made yet.
    if (!xdgOrdner[0]) {
        std::string o = (std::filesystem::temp_directory_path() /
                         ("velmo-model-xdg-" + std::to_string(getpid())))
                            .string();
        std::filesystem::create_directories(o);
        std::snprintf(xdgOrdner, sizeof xdgOrdner, "%s", o.c_str());
        // The third argument 1 overwrites any XDG_CONFIG_HOME the environment already had, so the
        // real user folder is never touched.
        setenv("XDG_CONFIG_HOME", xdgOrdner, 1);
        // A lambda without captures converts to the plain function pointer atexit takes. The
        // error_code overload keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code fehler;
            std::filesystem::remove_all(xdgOrdner, fehler);
        });
    }
    return xdgOrdner;
}
// Initialising this constant calls anwendungsOrdner during this file's static initialisation, so
// the environment variable is set before any test reads or writes the user folder.
const bool anwendungGesetzt = !anwendungsOrdner().empty();

// Last value handed to the test's strich service; -1 means it has not been called since start.
int strichMax = -1;

// Colour-name service for the tests. It answers "rot", "blau" and "weiss" with their RGB triples
// and any other name with "0 0 0", writing the answer back into the same buffer, cut to kap bytes.
void farbeTest(char* text, size_t kap)
{
    // The name is copied out first because snprintf overwrites the buffer it was read from.
    std::string t = text;
    // For example, "blau" becomes "0 0 255" and an unknown name such as the one in pen 8 below
    // becomes "0 0 0".
    const char* rgb = t == "rot" ? "255 0 0" : t == "blau" ? "0 0 255" : t == "weiss" ? "255 255 255" : "0 0 0";
    std::snprintf(text, kap, "%s", rgb);
}

void strichTest(int n) { strichMax = n; }

// Every test here reads the "Test" defaults set from the Test.vgb fixture with the test services
// installed. TearDown puts back the standard services, precision 1 and rounding off, because
// EdEinstLesen(nullptr) and the ZvMSR setting change those program-wide values.
struct Vorgaben : ::testing::Test {
    void SetUp() override
    {
        ModDiensteSetzen({farbeTest, strichTest});
        VgbFehlMeldung(0);
        VgbSetSetzen("Test", mtFixture("Test.vgb").c_str());
    }
    void TearDown() override
    {
        ModDiensteStandard();
        VgbFehlMeldung(1);
        GenauigkeitSetzen(1);
        MassstabRundenSetzen(0);
    }
};

TEST_F(Vorgaben, BasicSettingsAndTheStateBuiltFromThem)
{
    GRUNDEINST g;
    // Zeroing first makes any field the reader leaves alone compare as 0 rather than as leftover
    // memory.
    std::memset(&g, 0, sizeof g);
    GrundEinstLesen(&g);
    EXPECT_EQ(g.zvms, 25);
    EXPECT_EQ(g.zvx, -15);
    EXPECT_STREQ(g.zvbd, "ABC");
    EXPECT_EQ(g.layanz[0], 1);
    EXPECT_EQ(g.layanz[1], 0);
    EXPECT_EQ(g.layanz[2], 1);  // a missing numbered key reads as its number 0
    EXPECT_EQ(g.layanz[3], 1);
    STT s;
    std::memset(&s, 0, sizeof s);
    // The state takes the settings' tenths as units: zvms 25 becomes msf 2.5 and zvx -15 becomes x
    // -1.5.
    SttInit(&s, &g);
    EXPECT_EQ(s.msf, 2.5);
    EXPECT_EQ(s.x, -1.5);
    EXPECT_EQ(s.tr, 900);
    EXPECT_EQ(s.st, 3);
    EXPECT_STREQ(s.td, "normtexte");
    BEF ms;
    std::memset(&ms, 0, sizeof ms);
    // Applying this record sets the state's mass from darg[0]. With rounding switched on by the
    // set, 1.2345 comes out as 1.23.
    ms.code = 13;
    ms.darg[0] = 1.2345;
    SttAnwenden(&ms, &s);
    EXPECT_EQ(s.mass, 1.23);  // ZvMSR switched rounding on
}

TEST_F(Vorgaben, ViewerPens)
{
    VIEINST v;
    std::memset(&v, 0, sizeof v);
    ViEinstLesen(&v);
    // Each row gives a pen number, its width, first colour, whether a second colour is set, and
    // that second colour. Entry 1 is empty in the set, so it repeats entry 0.
    struct Fall {
        int k, breite, r, g, b, zweit, r2, g2, b2;
    } faelle[] = {
        {0, 2, 10, 10, 10, 0, 0, 0, 0},  // always parsed
        {1, 2, 10, 10, 10, 0, 0, 0, 0},  // empty: a copy of entry 0
        {5, 2, 255, 0, 0, 0, 0, 0, 0},   // width and colour from two keys
        {6, 3, 255, 0, 0, 1, 0, 0, 255}, // two colour names
        {7, 4, 10, 20, 30, 0, 0, 0, 0},
        {8, 5, 0, 0, 0, 0, 0, 0, 0},     // unknown name
    };
    for (const Fall& f : faelle) {
        // Tags any failure in the loop with the pen number.
        SCOPED_TRACE(f.k);
        const VISTIFT& s = v.stift[f.k];
        EXPECT_EQ(s.breite, f.breite);
        EXPECT_EQ(s.r, f.r);
        EXPECT_EQ(s.g, f.g);
        EXPECT_EQ(s.b, f.b);
        EXPECT_EQ(s.zweit, f.zweit);
        EXPECT_EQ(s.r2, f.r2);
        EXPECT_EQ(s.g2, f.g2);
        EXPECT_EQ(s.b2, f.b2);
    }
    EXPECT_EQ(v.flux, -5.0);
    EXPECT_EQ(v.frox, 420.0);
    // Checks the background colour through the sum of its three components, 765 being 3 × 255.
    EXPECT_EQ(v.bgrgb[0] + v.bgrgb[1] + v.bgrgb[2], 765);
}

TEST_F(Vorgaben, EmptyPenZeroHasWidthOne)
{
    // The override is written between VgbOeffnen and VgbSchliessen, and the read happens before
    // closing so it sees the empty value.
    VgbOeffnen();
    VgbSetzen("ViStDef0", "");
    VIEINST v;
    std::memset(&v, 0, sizeof v);
    ViEinstLesen(&v);
    VgbSchliessen();
    // An empty definition of pen 0 still gives width 1 and black. Pen 1, empty as well, copies it
    // and so also gets width 1.
    EXPECT_EQ(v.stift[0].breite, 1);
    EXPECT_EQ(v.stift[0].r, 0);
    EXPECT_EQ(v.stift[1].breite, 1);
}

TEST_F(Vorgaben, EditorSettings)
{
    EDEINST fremd;
    std::memset(&fremd, 0, sizeof fremd);
    // Reading into a caller's struct fills only that struct. The program-wide tolerance stays at
    // 1, and the strich service is still called with 12.
    EdEinstLesen(&fremd);
    EXPECT_EQ(Genauigkeit(), 1);  // only the program's own block sets the tolerance
    EXPECT_EQ(fremd.nk, 3);
    EXPECT_EQ(fremd.wnk, 1);
    EXPECT_EQ(fremd.a3a4, 'u');
    EXPECT_EQ(fremd.sl[7], 7.0);
    EXPECT_EQ(fremd.sl[0], 2.5);
    EXPECT_EQ(fremd.rprgb[2], 255);
    EXPECT_EQ(fremd.sumatx, 1);
    EXPECT_EQ(strichMax, 12);

    // nullptr selects the program's own block, which also sets the tolerance (3 here) and fills
    // what EdEinst() returns.
    EdEinstLesen(nullptr);
    EXPECT_EQ(Genauigkeit(), 3);
    EXPECT_EQ(EdEinst()->lalang, 5);

    // The contact mirror's lines and spacings: a set without them keeps a
    // two-line mirror 5.0 apart; given values are taken, counts kept to 0..9.
    EXPECT_EQ(EdEinst()->kspzeilen[0], 2);
    EXPECT_EQ(EdEinst()->kspzeilen[5], 2);
    EXPECT_EQ(EdEinst()->kspzabst, 5.0);
    EXPECT_EQ(EdEinst()->kspsabst, 5.0);
    VgbOeffnen();
    VgbSetzen("EdKspZl2", "0");
    VgbSetzen("EdKspZl4", "12");
    VgbSetzen("EdKspAbst1", "35");
    VgbSetzen("EdKspAbst2", "80");
    EdEinstLesen(nullptr);
    VgbSchliessen();
    // The key's digit is the index: EdKspZl2 "0" sets kspzeilen[2] to 0. EdKspZl4 "12" is cut to
    // the top of 0..9, giving 9. Entries without a key keep 2.
    EXPECT_EQ(EdEinst()->kspzeilen[2], 0);
    EXPECT_EQ(EdEinst()->kspzeilen[4], 9);
    EXPECT_EQ(EdEinst()->kspzeilen[0], 2);
    // Spacings are given in tenths: "35" reads as 3.5 and "80" as 8.0.
    EXPECT_EQ(EdEinst()->kspzabst, 3.5);
    EXPECT_EQ(EdEinst()->kspsabst, 8.0);

    struct Fall {
        const char* wert;
        int lalang;
    } faelle[] = {{"0", 15}, {"1", 15}, {"3", 5}, {"12", 12}, {"40", 20}};
    for (const Fall& f : faelle) {
        VgbOeffnen();
        VgbSetzen("LaLang", f.wert);
        EDEINST e;
        EdEinstLesen(&e);
        VgbSchliessen();
        EXPECT_EQ(e.lalang, f.lalang) << f.wert;
    }
}

TEST_F(Vorgaben, PlacementTransform)
{
    JusTrafo t;
    JusLesen(&t);
    // drehung counts quarter turns. (1,0) turns to (0,1), the scale 2 makes it (0,2), and x 10
    // moves it to (10,2).
    EXPECT_EQ(t.drehung, 1);
    EXPECT_EQ(t.x, 10.0);
    EXPECT_EQ(t.mass, 2.0);
    double x = 1, y = 0;
    JusPunkt(&t, &x, &y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 2.0);

    VgbOeffnen();
    VgbSetzen("JusS", "0");
    JusLesen(&t);
    VgbSchliessen();
    // With JusS at 0 the scale reads as 1, so JusMassZurueck returns its argument unchanged.
    EXPECT_EQ(t.mass, 1.0);  // a missing scale is 1:1
    EXPECT_EQ(JusMassZurueck(&t, 4), 4.0);
}

TEST(ModDienste, StandInsAndPartialInstall)
{
    // Runs without the fixture. With the standard services every colour name answers "0 0 0".
    ModDiensteStandard();
    char farbe[16] = "rot";
    RgbAusFarbname(farbe, sizeof farbe);
    EXPECT_STREQ(farbe, "0 0 0");
    char klein[4] = "rot";
    // A 4-byte buffer holds three characters and the terminator, so "0 0 0" is cut to "0 0".
    RgbAusFarbname(klein, sizeof klein);
    EXPECT_STREQ(klein, "0 0");  // cut to the buffer
    // A null entry in the table leaves that service at its standard behaviour, while the non-null
    // strich entry is installed.
    ModDiensteSetzen({nullptr, strichTest});
    StrichMaxSetzen(7);
    EXPECT_EQ(strichMax, 7);
    std::strcpy(farbe, "rot");
    RgbAusFarbname(farbe, sizeof farbe);  // the stand-in stays
    EXPECT_STREQ(farbe, "0 0 0");
    ModDiensteStandard();
}

// Collects every text the debug sink receives during the traced read.
std::string spur;
void spurMerken(const char* text) { spur += text; }

TEST_F(Vorgaben, TraceUnderTestLetterIIgnoresTheLocale)
{
    const char* argumente[] = {"velmo", "-T=I"};
    plOrtArgumenteSetzen(2, argumente);
    TestOptionLesen();
    WiDebugSenke alt = wiDebugSenkeSetzen(spurMerken);
    // The German locale writes decimal commas, so a trace that followed LC_NUMERIC would read
    // "10,0". The call returns null where the locale is not installed.
    const char* lokal = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    spur.clear();
    JusTrafo t;
    JusLesen(&t);
    // Locale, sink and arguments are restored before the checks, so GTEST_SKIP's early return
    // cannot leave them changed for later tests.
    std::setlocale(LC_NUMERIC, "C");
    wiDebugSenkeSetzen(alt);
    const char* keine[] = {"velmo"};
    plOrtArgumenteSetzen(1, keine);
    TestOptionLesen();
    // The expectation runs even without the German locale, under "C". The skip then only marks
    // that run as not covering the locale.
    EXPECT_EQ(spur, "jus 1 10.0 0.0 2.00\n");
    if (!lokal) {
        GTEST_SKIP() << "de_DE.UTF-8 missing (scripts/install-deps generates it)";
    }
}

// ---- pen and layer names ------------------------------------------------------

struct Namen : ::testing::Test {
    // Each test gets a project folder (VerSetzen index 1) and a program folder (index 0) of its
    // own. SetUp deletes user-folder files left by earlier tests, and forgets loaded pens and
    // layers so the first name query reads the files again.
    MtOrdner projekt, programm;
    void SetUp() override
    {
        std::filesystem::remove(anwendungsOrdner() + "/Velmo/Stifte.txt");
        std::filesystem::remove(anwendungsOrdner() + "/Velmo/Layer.txt");
        VerSetzen(1, projekt.pfad.c_str());
        VerSetzen(0, programm.pfad.c_str());
        StifteVergessen();
        LayerZuruecksetzen();
    }
    void TearDown() override
    {
        // Empty paths mean no project and no program folder for the tests that follow.
        VerSetzen(1, "");
        VerSetzen(0, "");
        StifteVergessen();
        LayerZuruecksetzen();
    }
};

// Names come back padded with spaces to 20 characters. s must be at most 20 characters long.
std::string breit(const std::string& s) { return s + std::string(20 - s.size(), ' '); }

std::string stift(int n)
{
    // The buffer starts as "x", so a call that wrote nothing would show "x" instead of passing as
    // an empty name.
    char name[STIFTNAMESUP + 1] = "x";
    StiftName(n, name);
    return name;
}

TEST_F(Namen, ProjectFileFirstLinesInAnyOrder)
{
    mtSchreiben(programm / "Stifte.txt", "1 Programm\r\n");
    // Lines are "number name" ended by CRLF, in any order. Number 0 stands for pen 1, 200 is taken
    // as the last pen 99, the second line for 5 replaces the first, and names longer than 20
    // characters are cut.
    mtSchreiben(projekt / "Stifte.txt",
                "0 Projekt\r\n5   Fuenf  \r\n200 Letzter\r\n3 Ein sehr langer Stiftname der nicht passt\r\n"
                "5 Fuenf neu\r\n\r\n");
    // Where the project has a file, it is used instead of the program folder's file.
    EXPECT_EQ(stift(1), breit("Projekt"));  // number 0 is pen 1
    EXPECT_EQ(stift(5), breit("Fuenf neu"));
    EXPECT_EQ(stift(99), breit("Letzter"));
    EXPECT_EQ(stift(3), "Ein sehr langer Stif");
    // Pens without a line read empty, as do 0 and 100, which lie outside 1..99.
    EXPECT_EQ(stift(2), "");
    EXPECT_EQ(stift(0), "");
    EXPECT_EQ(stift(100), "");

    std::filesystem::remove(projekt / "Stifte.txt");
    EXPECT_EQ(stift(1), breit("Projekt"));  // loaded once
    // Only forgetting makes the next query read again, now from the program folder because the
    // project's file is gone.
    StifteVergessen();
    EXPECT_EQ(stift(1), breit("Programm"));
}

TEST_F(Namen, LayersAndVisibility)
{
    mtSchreiben(projekt / "Layer.txt", "1 Grund\r\n20 Oben\r\n");
    char name[STIFTNAMESUP + 1];
    // Layer 0 reads the line numbered 1, and layer 25 the line numbered 20.
    LayerName(0, name);
    EXPECT_EQ(std::string(name), breit("Grund"));
    LayerName(25, name);
    EXPECT_EQ(std::string(name), breit("Oben"));
    LayerSichtSetzen(3, 0);
    EXPECT_EQ(LayerSichtbar(3), 0);
    EXPECT_EQ(LayerSichtbar(4), 1);
    // Setting layer 0 hidden hides layer 1, the same 0-to-1 mapping as the names. Layer 4 was
    // never set and stays visible.
    LayerSichtSetzen(0, 0);
    EXPECT_EQ(LayerSichtbar(1), 0);
    // Resetting makes every layer visible again.
    LayerZuruecksetzen();
    EXPECT_EQ(LayerSichtbar(3), 1);
    EXPECT_EQ(LayerSichtbar(1), 1);
}

// Saved where they are read first: in the open project (a project's own
// file takes its changes, another project never sees them); without a
// project in the user's folder; never in the program folder.
TEST_F(Namen, SavedInTheOpenProjectElseInTheUserFolder)
{
    const std::string anw = anwendungsOrdner() + "/Velmo/";
    mtSchreiben(programm / "Stifte.txt", "1 Programm\r\n");
    mtSchreiben(projekt / "Layer.txt", "1 Grund\r\n");
    // Surrounding spaces are dropped on save. Index 0 is written as pen 1.
    StiftNameSetzen(2, "  Zwei  ");
    StiftNameSetzen(0, "Eins");
    ASSERT_EQ(StifteSpeichern(), 0);
    std::string gespeichert = mtLesen(projekt / "Stifte.txt");
    // The saved file has a line for every pen from 1 to 99, written as "n " when the pen has no
    // name. It goes into the open project only.
    EXPECT_EQ(gespeichert.substr(0, 18), "1 Eins\r\n2 Zwei\r\n3 ");
    EXPECT_NE(gespeichert.find("\r\n99 \r\n"), std::string::npos);
    EXPECT_EQ(mtLesen(programm / "Stifte.txt"), "1 Programm\r\n");
    EXPECT_FALSE(std::filesystem::exists(anw + "Stifte.txt"));
    StifteVergessen();
    EXPECT_EQ(stift(1), breit("Eins"));

    {
        PlFehlerScope scope;
        // The next write is made to fail. StifteSpeichern then returns -1 and the project's file
        // keeps its earlier content.
        plFehlerSetzen(PlFehlerArt::Schreiben, 1, true);
        StiftNameSetzen(1, "Anders");
        EXPECT_EQ(StifteSpeichern(), -1);
    }
    EXPECT_EQ(mtLesen(projekt / "Stifte.txt"), gespeichert);

    // The project's own layer file takes the rename.
    LayerNameSetzen(4, "Vier");
    ASSERT_EQ(LayerSpeichern(), 0);
    std::string layer = mtLesen(projekt / "Layer.txt");
    // The rename joins the lines already in the project's Layer.txt, and every layer up to 20 is
    // written.
    EXPECT_EQ(layer.rfind("1 Grund", 0), 0u) << layer;
    EXPECT_NE(layer.find("\r\n4 Vier\r\n"), std::string::npos);
    EXPECT_NE(layer.find("\r\n20 \r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(anw + "Layer.txt"));

    // Read back, the unnamed slots stay empty (the pen and layer menus list
    // only named ones).
    StifteVergessen();
    EXPECT_EQ(stift(1), breit("Eins"));
    // Pen 3 and layer 5 were saved as empty lines and read back as empty names.
    EXPECT_EQ(stift(3), "");
    LayerZuruecksetzen();
    char name[STIFTNAMESUP + 1] = "x";
    LayerName(5, name);
    EXPECT_STREQ(name, "");

    // Another project (as a switch leaves it) sees none of them.
    MtOrdner zweites;
    // A project without its own files falls back to the program folder's pens and has no layer
    // names.
    VerSetzen(1, zweites.pfad.c_str());
    StifteVergessen();
    LayerZuruecksetzen();
    EXPECT_EQ(stift(1), breit("Programm"));
    LayerName(4, name);
    EXPECT_STREQ(name, "");

    // No project: the user's folder.
    VerSetzen(1, "");
    StifteVergessen();
    StiftNameSetzen(7, "Sieben");
    ASSERT_EQ(StifteSpeichern(), 0);
    EXPECT_NE(mtLesen(anw + "Stifte.txt").find("\r\n7 Sieben\r\n"), std::string::npos);
    EXPECT_EQ(mtLesen(programm / "Stifte.txt"), "1 Programm\r\n");
}

}  // namespace
