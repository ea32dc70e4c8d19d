// Tests of the text variables, page and path numbering, references and the
// current-drawing context, over a copy of the folder fixture "textvar"
// (drawings Anl.A.01, Anl.A.02, Anl.B.05, Other.X.7; a file without the
// magic, a library and a text file), a fixed clock and equipment fakes
// installed through the service hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "config/datwache.h"
#include "config/pruefnaht.h"
#include "config/verzeich.h"
#include "model/dienste.h"
#include "model/pruefnaht.h"
#include "model/textvar.h"
#include "model/zeichnun.h"
#include "modelltest.h"
#include "platform/basis/uhr.h"
#include "support/dosdatei.h"

using namespace modh;  // the model's calls through its service tables

namespace {

namespace fs = std::filesystem;

// Settings handed out by the settings hook. SetUp resets them each test, and tests change single
// fields before calling the model. Since the hook returns this object's address, such a change is
// seen on the next replacement without installing the hooks again.
ModBmEinst tvEinst;

// Copies with snprintf, so a text longer than kap-1 characters is cut and the result is always
// terminated when kap is above zero.
void tvKopie(char* aus, size_t kap, const char* text)
{
    std::snprintf(aus, kap, "%s", text);
}

const ModBmEinst* fakeEinst() { return &tvEinst; }

// Fills only the fields the "@TPT", "@TPA", "@TPO" and "@TP1" cases read. Starting from a
// value-initialised record leaves every other project text empty.
void fakeProjekt(ModProjektText* t)
{
    *t = ModProjektText{};
    tvKopie(t->titel, sizeof t->titel, "Projekt P");
    tvKopie(t->autor, sizeof t->autor, "Autorin");
    tvKopie(t->ort, sizeof t->ort, "Ulm");
    tvKopie(t->text[0], sizeof t->text[0], "PT1");
}

// Only further text 1 (its first line) and text 2 (its last line) hold anything. The cases
// "@TP21", "@TP60" and "@TP99" expect "W1-21", "W2-60" and "W2-60", so a number above the last
// line gives that last line too.
void fakeWeiterer(int n, ModProjektText* t)
{
    *t = ModProjektText{};
    if (n == 1) tvKopie(t->text[0], sizeof t->text[0], "W1-21");
    if (n == 2) tvKopie(t->text[19], sizeof t->text[19], "W2-60");
}

void fakeEigener(const char*, ModProjektText* t)
{
    *t = ModProjektText{};
    tvKopie(t->titel, sizeof t->titel, "Eigene");
    tvKopie(t->k1, sizeof t->k1, "EK1");
    tvKopie(t->k2, sizeof t->k2, "EK2");
    tvKopie(t->text[1], sizeof t->text[1], "U2");
}

// Echoes the value it receives behind "Code", so the expected "Code@C1ABCDx" shows exactly what
// the model passed in.
void fakeCode(const char* v, char* aus, size_t kap) { std::snprintf(aus, kap, "Code%s", v); }

// Item 1's own text (line 99) refers to itself. Item 2 is placed on
// drawing B.03 at x 25, with article 4711.
void fakeZeile(char* aus, size_t kap, uint32_t id, const char*, int, int zeile)
{
    const char* t = "";
    if (id == 1 && zeile == 99) t = "@Y0001U";
    // Every other line of item 2, and every line of other items, is empty.
    if (id == 2) t = zeile == 0 ? "Motor" : zeile == 1 ? "@L02" : "";
    tvKopie(aus, kap, t);
}

void fakeZusatz(char* aus, size_t kap, uint32_t, const char*, int, int zeile)
{
    // Each additional text carries its line number and a page variable. "Zusatz3 2" for "@Y0002Z3"
    // shows that variables inside the fetched text are replaced as well, with page 2 taken from
    // Anl.A.02.
    std::snprintf(aus, kap, "Zusatz%d @S", zeile);
}

// Only id 2 is found. The returned flag and the record's first field both come from the same
// comparison, so a miss returns 0 with a zeroed record.
int fakeBtl(uint32_t id, const char*, int, ModBauteil* b)
{
    *b = ModBauteil{id == 2, 25, 0, "B.03", "Eintrag @N", ""};
    return id == 2;
}

// Joins the kind and number, so kind "H" with number 0 gives "P:H0".
void fakePos(char* aus, size_t kap, uint32_t, const char* art, int nr) { std::snprintf(aus, kap, "P:%s%d", art, nr); }
// A nonzero mode gives the page form "ALT-S". Zero gives "ALT", which the cases for "^H" and "^PH"
// both expect.
void fakeAlt(char* aus, size_t kap, uint32_t, const char*, int, int modus)
{
    tvKopie(aus, kap, modus ? "ALT-S" : "ALT");
}
// Fills both positions at once. '>' reads the first and '<' the second, "V1"/"V2" in column form
// and "S1"/"S2" in page form.
void fakeVerweis(char* a, char* b, size_t kap, uint32_t, const char*, int, int modus)
{
    tvKopie(a, kap, modus ? "S1" : "V1");
    tvKopie(b, kap, modus ? "S2" : "V2");
}

// Every id is found (0 is returned) and carries article number 4711, which leads to the only
// article that fakeArtikel knows.
int fakeGes(uint32_t id, ModGeraet* g)
{
    *g = ModGeraet{};
    g->id = id;
    tvKopie(g->artnr, sizeof g->artnr, "4711");
    return 0;
}

// Only "4711" is found. The record's number "4711-X" differs from the key, so "@Y0002L1" shows
// that the record's field is printed, not the number that was searched for.
int fakeArtikel(const char* nummer, ModArtikel* a)
{
    *a = ModArtikel{};
    if (std::strcmp(nummer, "4711") != 0) return 0;
    tvKopie(a->nummer, sizeof a->nummer, "4711-X");
    tvKopie(a->text[0], sizeof a->text[0], "Schuetz");
    tvKopie(a->text[1], sizeof a->text[1], "230V");
    return 1;
}

// The same identifier for every id, so the cases differ only in the prefix the context adds.
void fakeKennung(char* aus, size_t kap, uint32_t) { tvKopie(aus, kap, "-K1"); }

struct TextVar : ::testing::Test {
    // Folder the fixture files are copied into. The tests rewrite, add and delete drawings there.
    MtOrdner ordner;
    // Full path of Anl.A.02, the drawing SetUp makes current.
    std::string akt;

    void SetUp() override
    {
        // Copies each fixture file, so the changes a test makes never reach the fixture.
        for (auto& e : fs::directory_iterator(mtFixture("textvar")))
            fs::copy_file(e.path(), ordner.pfad / e.path().filename());
        // File time of Anl.A.02 that "@D" and "@A" print as 17.05.20 and 17.05.2020.
        DATZEIT z{{120, 5, 17}, 9, 15, 0};
        ASSERT_EQ(dateizeitsetzen((ordner / "Anl.A.02").c_str(), &z), 0);
        plUhrFestsetzen(INT64_C(1772625600000));  // 2026-03-04 12:00 UTC
        tvEinst = ModBmEinst{};
        // A path width of 10 makes x 25 fall in path 3 in the "@P" and path-number cases.
        tvEinst.spabst = 10;
        tvEinst.bmseite = 3;
        tvEinst.bmpfad = 2;
        tvEinst.bmuse = 1;
        // Hooks left unset stay zero-initialised in the table.
        ModDienste d{};
        d.BmEinst = fakeEinst;
        d.UtitelProjektText = fakeProjekt;
        d.UtitelProjektWeiterer = fakeWeiterer;
        d.UtitelZeichnungText = fakeEigener;
        d.BMCodeWert = fakeCode;
        d.GtxTextHolen = fakeZeile;
        d.BMKennungHolen = fakeKennung;
        d.ZtxTextHolen = fakeZusatz;
        d.BtlSuchen = fakeBtl;
        d.BtlPositionText = fakePos;
        d.BtlPositionAlt = fakeAlt;
        d.HulVerweisPositionen = fakeVerweis;
        d.GesHolen = fakeGes;
        d.ArtSuchen = fakeArtikel;
        ModDiensteSetzen(d);
        VerSetzen(1, ordner.pfad.c_str());
        VerAktuellSetzen(ordner.pfad.c_str());
        akt = ordner / "Anl.A.02";
        // Forgetting first makes SetZeiAkt read the header afresh. Setting the same path again
        // would keep the header already read, as TheHeaderIsReadOncePerPath shows.
        ZeiAktVergessen();
        ZeiAktSetzen(akt.c_str());
    }
    void TearDown() override
    {
        // Clears the current drawing before the hooks and folders go, so no later test starts with
        // this folder's context.
        ZeiAktVergessen();
        ZeiAktSetzen("");
        // Restores the standard hooks, so the fakes, which point at this file's global settings,
        // are not called after the test.
        ModDiensteStandard();
        VerSetzen(1, "");
        DatWacheZuruecksetzen();
        plUhrFreigeben();
    }
    // Works on a copy in a 201-byte buffer, so an input longer than 200 characters is cut before
    // replacement. TextVarErsetzen rewrites that buffer in place.
    std::string ersetzt(const char* text, double x = 0)
    {
        char t[201];
        tvKopie(t, sizeof t, text);
        TextVarErsetzen(t, x, 0);
        return t;
    }
};

TEST_F(TextVar, VariablesOfTheCurrentDrawing)
{
    struct Fall {
        const char* ein;
        std::string aus;
    } faelle[] = {
        {"a@@b", "a@b"},
        {"@ x", "@ x"},
        {"x@.y", "x@.y"},
        {"end@", "end@"},
        {"@Jx", "x"},
        {"@Q@N", "@Q@N"},          // reference marker at the start: untouched
        {"x@FPy@BAz", "xyz"},      // markers inside are removed
        {"@N|@S|@SZ", "02|2|002"},
        {"@ZP|@ZS|@ZF|@Z", "Anl|02|A|Anl.A.02"},
        {"@ZO", ordner.pfad.filename().string()},
        {"@ZV", ordner.pfad.string().substr(0, 80)},  // a value holds 80 characters
        {"@ZK|@ZK1|@ZK2", "Bauwerk 7|Bauwerk 7|EK2"},  // text 11 empty: own K2
        {"@F|@FZ|@V|@VZ", "05|005|01|001"},
        {"@VE|@VL|@VLZ|@VA", "01|7|007|4"},
        {"@D|@A|@A-|@A.", "17.05.20|17.05.2020|2020-05-17|2020.05.17"},
        {"@H|@H-|@H.", "04.03.2026|2026-03-04|2026.03.04"},
        {"@T|@T1|@T2|@I", "Hauptverteilung|Einspeisung|Zeile zwei|HV"},
        {"@TPT|@TPA|@TPO|@TP1|@TP21|@TP60|@TP99", "Projekt P|Autorin|Ulm|PT1|W1-21|W2-60|W2-60"},
        {"@TUT|@TU2|@TUK|@TUK2", "Eigene|U2|EK1|EK2"},
        {"@C1ABCDx", "Code@C1ABCDx"},
        {"(@Y0001K)", "(-K1)"},
        {"(@Y0001L)", "()"},       // an article reference is removed: 7 characters
        {"(@Y0001LX)", "(X)"},
        {"@Y0001Lampe @N", "ampe 02"},
        {"@Y0001U", "@Y0001U"},    // refers to itself: ends, stays as text
    };
    for (const Fall& f : faelle) EXPECT_EQ(ersetzt(f.ein), f.aus) << f.ein;
    // At x 25 the path is 3, printed with two digits.
    EXPECT_EQ(ersetzt("@P", 25), "03");
}

TEST_F(TextVar, EquipmentReferences)
{
    // With this field set, an identifier context of 1 puts the stem of the component's drawing and
    // '-' before the identifier.
    tvEinst.bmtzfeld = 2;
    struct Fall {
        int kennung, position;
        const char* ein;
        const char* aus;
    } faelle[] = {
        {0, 0, "@Y0002K", "-K1"},
        {1, 0, "@Y0002K", "B--K1"},        // the stem of the component's drawing
        {0, 0, "@Y0002K+", "Motor:-K1"},   // the main component's first line
        {0, 0, "@Y0002F", "B"},
        {0, 0, "@Y0002L1", "4711-X"},
        {0, 0, "@Y0002L2", "Schuetz"},
        {0, 0, "@Y0002P", "P:H0"},
        {0, 0, "@Y0002PUa2", "P:Ua2"},
        {0, 0, "@Y0002Pa2", "P:Ua2"},      // a sub-component code gets its 'U'
        {0, 0, "@Y0002P>H", "V1"},
        {0, 0, "@Y0002P<H", "V2"},
        {0, 0, "@Y0002P^H", "ALT"},
        {0, 0, "@Y0002P^PH", "ALT"},       // column form
        {0, 0, "@Y0002P^SH", "ALT-S"},     // page form
        {0, 0, "@Y0002P>SUa2", "S1"},
        {0, 0, "@Y0002P<S", "S2"},
        {0, 1, "@Y0002P", "B-P:H0"},
        {0, 0, "@Y0002T0|@Y0002T1", "Motor|Motor"},
        {0, 0, "@Y0002T2", "Schuetz"},     // an "@L" line gives the article field
        {0, 0, "@Y0002U", "Eintrag 02"},   // the entry's text, variables filled
        {0, 0, "@Y0002Z3", "Zusatz3 2"},
        {0, 0, "@Y0002X", "@Y0002X"},      // unknown field: left as it is
    };
    for (const Fall& f : faelle) {
        // The context is global state, so each case sets it before replacing and the test resets
        // it afterwards.
        YRefKontextSetzen(f.kennung, f.position);
        EXPECT_EQ(ersetzt(f.ein), f.aus) << f.ein;
    }
    YRefKontextSetzen(0, 0);
    // With bmuse off, a reference is left as written.
    tvEinst.bmuse = 0;
    EXPECT_EQ(ersetzt("@Y0002K"), "@Y0002K");
}

TEST_F(TextVar, IdentifierChoice)
{
    // Choice order shown below: kg by default; kz once bmnorm is set and kz is not empty; a kg
    // marked with '!' even under bmnorm; and kg again when kz is empty.
    ModGeraet g{};
    tvKopie(g.kg, sizeof g.kg, "-K1");
    tvKopie(g.kz, sizeof g.kz, "=A-K1");
    EXPECT_STREQ(BMKennung(&g), "-K1");
    tvEinst.bmnorm = 1;
    EXPECT_STREQ(BMKennung(&g), "=A-K1");
    EXPECT_EQ(BMKennAltAktiv(&g), 1);
    tvKopie(g.kg, sizeof g.kg, "!-K1");
    EXPECT_STREQ(BMKennung(&g), "!-K1");
    EXPECT_EQ(BMKennMarkiert(g.kg), 1);
    tvKopie(g.kg, sizeof g.kg, "-K1");
    g.kz[0] = '\0';
    EXPECT_STREQ(BMKennung(&g), "-K1");
}

TEST_F(TextVar, PagesWithoutLeadingZeros)
{
    struct Fall {
        const char* name;
        const char* s;
    } faelle[] = {{"P.007", "7"}, {"P.000", "0"}, {"P.7b", "7b"}};
    for (const Fall& f : faelle) {
        ZeiAktSetzen((ordner / f.name).c_str());
        // The page is printed without leading zeros, but "000" still gives "0" and a letter suffix
        // stays.
        EXPECT_EQ(ersetzt("@S"), f.s) << f.name;
    }
    char p[20];
    // The number before a suffix is padded to three digits. A page with no digits stays as it is.
    ZeiSeiteText(p, sizeof p, "A.7b");
    EXPECT_STREQ(p, "007b");
    ZeiSeiteText(p, sizeof p, "A.b");
    EXPECT_STREQ(p, "b");
}

TEST_F(TextVar, TextIsCutAtItsCapacity)
{
    // Twelve bytes hold eleven characters: "<" and the first ten of "Hauptverteilung". The closing
    // '>' is lost.
    char t[12] = "<@T>";
    TextVarErsetzen(t, 0, 0);
    EXPECT_STREQ(t, "<Hauptverte");
    // While locked, replacement leaves the text untouched. The lock is global, so it is released
    // again before the test ends.
    TextVarSperren(1);
    char u[20] = "@T";
    TextVarErsetzen(u, 0, 0);
    EXPECT_STREQ(u, "@T");
    TextVarSperren(0);
}

TEST_F(TextVar, TheHeaderIsReadOncePerPath)
{
    ZeiKopf k{};
    ASSERT_EQ(ZeiKopfLesen(akt.c_str(), &k), 0);
    std::snprintf(k.titel[0], sizeof k.titel[0], "Neu");
    ASSERT_EQ(ZeiKopfSchreiben(akt.c_str(), &k), 1);
    // Setting the same path keeps the header already read, so the old title stays until
    // ZeiAktNeuLesen reads the file again.
    ZeiAktSetzen(akt.c_str());
    EXPECT_STREQ(ZeiTitel(0), "Hauptverteilung");
    ZeiAktNeuLesen();
    EXPECT_STREQ(ZeiTitel(0), "Neu");
}

// Setting the context reads the header the file holds then: a drawing
// written since is read again, also when the rewrite left its size and time
// as they were, and one deleted since has no header.
TEST_F(TextVar, TheContextFollowsEveryRewrite)
{
    const std::string ander = ordner / "Anl.A.01";
    DATZEIT alt{{120, 5, 17}, 9, 15, 0};
    // Switching to another drawing first makes each call a real change of context.
    auto titelVon = [&](const std::string& pfad) {
        ZeiAktSetzen(ander.c_str());
        ZeiAktSetzen(pfad.c_str());
        return std::string(ZeiTitel(0));
    };
    auto schreiben = [&](const char* titel) {
        ZeiKopf k{};
        ASSERT_EQ(ZeiKopfLesen(akt.c_str(), &k), 0);
        std::snprintf(k.titel[0], sizeof k.titel[0], "%s", titel);
        ASSERT_EQ(ZeiKopfSchreiben(akt.c_str(), &k), 1);
        // Puts the old file time back, so a change can't be seen from the time alone.
        ASSERT_EQ(dateizeitsetzen(akt.c_str(), &alt), 0);
    };
    EXPECT_EQ(titelVon(akt), "Hauptverteilung");
    EXPECT_EQ(titelVon(akt), "Hauptverteilung");
    schreiben("Neu 1");
    EXPECT_EQ(titelVon(akt), "Neu 1");
    EXPECT_EQ(titelVon(akt), "Neu 1");
    const auto groesse = fs::file_size(akt);
    // "Neu 1" and "Neu 2" have the same length, so size and time both stay unchanged and only the
    // content tells the headers apart.
    schreiben("Neu 2");  // same size, same time
    ASSERT_EQ(fs::file_size(akt), groesse);
    EXPECT_EQ(titelVon(akt), "Neu 2");
    {
        std::string inhalt = mtLesen(akt);  // another program writes in place
        const size_t stelle = inhalt.find("Neu 2");
        ASSERT_NE(stelle, std::string::npos);
        std::fstream f(akt, std::ios::in | std::ios::out | std::ios::binary);
        // The offset of "Neu 2" plus 4 is its digit, which becomes '3' in place.
        f.seekp(static_cast<std::streamoff>(stelle + 4));
        f.put('3');
    }
    ASSERT_EQ(dateizeitsetzen(akt.c_str(), &alt), 0);
    EXPECT_EQ(titelVon(akt), "Neu 3");
    fs::remove(akt);
    // A deleted drawing gives an empty title, not the last one read.
    EXPECT_EQ(titelVon(akt), "");
}

TEST_F(TextVar, PathNumbersAndPositionTexts)
{
    struct Fall {
        int fort, ksnull, blatt;
        const char* name;
        double x;
        int nr;
        const char* pos;
    } faelle[] = {
        {0, 0, 20, "A.03", 25, 3, "3-3"},
        {0, 1, 20, "A.03", 25, 3, "003-3"},
        {0, 0, 20, "A.3b", 4, 0, "003b-0"},
        {1, 0, 20, "A.03", 25, 63, "63"},
        {1, 1, 20, "A.03", 25, 63, "63"},
    };
    for (const Fall& f : faelle) {
        tvEinst.spfort = f.fort;
        tvEinst.bmksnull = f.ksnull;
        tvEinst.spblatt = f.blatt;
        char p[40];
        QvwPosText(p, sizeof p, f.name, f.x, 0);
        EXPECT_EQ(ZeiSpalteNr(f.name, f.x), f.nr) << f.name;
        EXPECT_STREQ(p, f.pos) << f.name << " " << f.fort << f.ksnull;
    }
    tvEinst.spfort = 0;
    tvEinst.bmksnull = 0;
    // The continuous number is available even while spfort is off.
    EXPECT_EQ(ZeiSpalteFortl("A.03", 25), 63);
    char p[40];
    tvEinst.bmtzfeld = 2;
    // A target on another stem gets that stem and '-' in front while bmtzfeld is 2.
    QvwVerweisText(p, sizeof p, "B.03", 25, 0);
    EXPECT_STREQ(p, "B-3-3");
    QvwVerweisText(p, sizeof p, "a.03", 25, 0);  // the current stem, ignoring case
    EXPECT_STREQ(p, "3-3");
    // Pages compare as numbers before the first '-'.
    struct Seite {
        const char* a;
        const char* b;
        int gleich;
    } seiten[] = {{"3-1", "3-9", 1}, {"3-1", "4-1", 0}, {"007-3", "7-3", 1}, {"007-3", "070-3", 0},
                  {"A-3", "-4", 1},  {"12", "12-4", 1}, {"12", "13", 0}};
    for (const Seite& f : seiten) EXPECT_EQ(QvwGleicheSeite(f.a, f.b), f.gleich) << f.a << " " << f.b;
}

TEST_F(TextVar, ZeroPathWidthAndPagesPerSheet)
{
    tvEinst.spabst = 0;
    tvEinst.spfort = 1;
    tvEinst.spblatt = 0;
    EXPECT_EQ(ZeiSpalteNr("A.03", 50), 0);
    // With no path width every x is path 0, printed as "00".
    EXPECT_EQ(ersetzt("@P", 50), "00");
    // With no pages per sheet only equal pages match. With 20 per sheet, "41" and "42" count as
    // the same.
    EXPECT_EQ(QvwGleicheSeite("41", "41"), 1);
    EXPECT_EQ(QvwGleicheSeite("41", "42"), 0);
    tvEinst.spblatt = 20;
    EXPECT_EQ(QvwGleicheSeite("41", "42"), 1);
}

TEST_F(TextVar, ArticleReferences)
{
    struct Fall {
        const char* text;
        int n;
    } faelle[] = {{"@L13", 13}, {"@L05", 5}, {"@L3", 3}, {"@L", 0}, {"L3", 0}};
    // The number is read from the digits after "@L", with leading zeros dropped. No digits, or no
    // '@', gives 0.
    for (const Fall& f : faelle) EXPECT_EQ(LRefNummer(f.text), f.n) << f.text;
    char a[40];
    ArtFeld(a, sizeof a, "4711", 5);  // unknown article
    EXPECT_STREQ(a, "");
    // Field 12 returns the article number it was asked for.
    ArtFeld(a, sizeof a, "4711", 12);
    EXPECT_STREQ(a, "4711");
}

TEST_F(TextVar, ReferenceSyntax)
{
    YREF r;
    ASSERT_EQ(YRefZerlegen("@Y00A1P>H12Ub3+ rest", &r), 0);
    // The four characters after "@Y" are read as a hex id, so "00A1" gives 0xA1, and "ZZZZ" makes
    // the split fail.
    EXPECT_EQ(r.id, 0xA1u);
    EXPECT_STREQ(r.feld, "P>H");
    EXPECT_EQ(r.zeile, 12);
    EXPECT_STREQ(r.art, "Ub");
    EXPECT_EQ(r.nr, 3);
    EXPECT_EQ(r.plus, 1);
    // The reference ends before the blank: 2 + 4 + 3 + 2 + 2 + 1 + 1 characters give 15.
    EXPECT_EQ(YRefLaenge("@Y00A1P>H12Ub3+ rest"), 15);
    EXPECT_EQ(YRefZerlegen("@YZZZZK", &r), -1);
    EXPECT_EQ(IstYRefArtikel("@Y0001L"), 1);
    EXPECT_EQ(IstYRefArtikel("@Y0001L2"), 0);
    EXPECT_EQ(YRefIstKennung("@Y0001K"), 1);
    EXPECT_EQ(YRefIstKennung("@Y0001K1"), 0);
    EXPECT_EQ(YRefZeichen('^'), 1);
    EXPECT_EQ(YRefZeichen('-'), 0);
}

TEST_F(TextVar, NeighboursInNameOrder)
{
    char n[ZEIPFADSUP + 1];
    const char* erwartet[4] = {"Anl.A.01", "Anl.A.01", "Anl.B.05", "Other.X.7"};
    // From Anl.A.02, the four directions give first, previous, next and last in name order. Only
    // the four drawings count, not the other fixture files.
    for (int w = 0; w < 4; ++w) {
        ZeiNachbar(akt.c_str(), w, n, sizeof n);
        EXPECT_EQ(fs::path(n).filename(), erwartet[w]) << w;
    }
    EXPECT_EQ(ZeiNachbarAnzahl(nullptr), 4);
    std::string erst = ordner / "Anl.A.01";
    // The first drawing has no previous one, so the name comes back empty.
    ZeiNachbar(erst.c_str(), 1, n, sizeof n);
    EXPECT_STREQ(n, "");
    ZeiNachbar(erst.c_str(), 2, n, sizeof n);
    EXPECT_EQ(fs::path(n).filename(), "Anl.A.02");
}

// The neighbour variables follow the context from drawing to drawing, and a
// drawing made since counts once the files were checked again.
TEST_F(TextVar, NeighbourVariablesFollowTheContext)
{
    const char* text = "@VE|@V|@F|@VL|@VA|@FZ";
    struct Fall {
        const char* zeichnung;
        const char* aus;
    } faelle[] = {
        {"Anl.A.01", "01|01|02|7|4|002"},
        {"Anl.B.05", "01|02|7|7|4|007"},
        {"Anl.A.02", "01|01|05|7|4|005"},
        {"Anl.A.01", "01|01|02|7|4|002"},
    };
    for (const Fall& f : faelle) {
        ZeiAktSetzen((ordner / f.zeichnung).c_str());
        EXPECT_EQ(ersetzt(text), f.aus) << f.zeichnung;
    }
    // The new drawing counts only after the files are checked again. Then Anl.A.02 has next page
    // 03 and five drawings in all.
    fs::copy_file(ordner / "Anl.A.01", ordner / "Anl.A.03");
    DatNeuPruefen(1);
    ZeiAktSetzen(akt.c_str());
    EXPECT_EQ(ersetzt(text), "01|01|03|7|5|003");
}

TEST_F(TextVar, DrawingFromAShortReference)
{
    mtSchreiben(ordner / "Other.X.8", "zvkZ");  // a second match of "*.X.*"
    struct Fall {
        const char* ref;
        int gefunden;
        const char* aus;
    } faelle[] = {
        {"anl.a.01", 1, "Anl.A.01"},  // as given, spelled as in the folder
        {"01", 1, "Anl.A.01"},        // the current name with that page
        {"1", 1, "Anl.A.01"},         // the page padded to the current length
        {"B 5", 1, "Anl.B.05"},       // the current name, stem and padded page
        {".x.7", 1, "Other.X.7"},     // a unique match in the folder
        {"X.9", 0, "X.9"},
        {"Z 9", 0, "Z 9"},
    };
    for (const Fall& f : faelle) {
        char aus[ZEIPFADSUP + 1];
        // A reference that finds no drawing is returned unchanged and reports 0.
        EXPECT_EQ(ZeiVerweisDatei(aus, sizeof aus, f.ref), f.gefunden) << f.ref;
        EXPECT_STREQ(aus, f.aus) << f.ref;
    }
}

}  // namespace

// The room a symbol gives a generated text: read from a reference's "~W"
// or "~W:N" (N lines), or from the hidden tail behind byte 4 of a text
// already filled in; a user's own text keeps what it says.
TEST(TextRaum, SuffixReadAndCutOff)
{
    struct Fall {
        const char* text;
        double raum;
        const char* ohne;
        // Defaults to one line when a case gives no line count.
        int zeilen = 1;
    } faelle[] = {
        {"@BA~14", 14, "@BA"},
        {"@BA~14:3", 14, "@BA", 3},  // up to three lines
        {"@Y0012T1~5.5:2", 5.5, "@Y0012T1", 2},
        {"Leitungsschutzschalter\x04~14:3", 14, "Leitungsschutzschalter", 3},
        {"@BA~14:0", 0, "@BA~14:0"},
        {"@BA~14:", 0, "@BA~14:"},
        {"@BA~14:12", 0, "@BA~14:12"},
        {"@BA~:3", 0, "@BA~:3"},
        {"@Y0012T1~5.5", 5.5, "@Y0012T1"},
        {"@Y0012T1a3~5,5", 5.5, "@Y0012T1a3"},
        {"Zeitrelais anzugsverz.\x04~48", 48, "Zeitrelais anzugsverz."},
        {"\x04~48", 48, ""},
        {"Temperatur~20", 0, "Temperatur~20"},  // typed by a user
        {"@BA~", 0, "@BA~"},
        {"@BA~0", 0, "@BA~0"},
        {"@BA~1x", 0, "@BA~1x"},
        {"@BA~123456789", 0, "@BA~123456789"},  // longer than a room is written
        {"@BA", 0, "@BA"},
        {"", 0, ""},
    };
    // All three calls must agree on each case. An invalid suffix gives room 0 and leaves the text
    // whole, while a valid one is cut off in place and its room returned.
    for (const Fall& f : faelle) {
        EXPECT_DOUBLE_EQ(TextRaum(f.text), f.raum) << f.text;
        EXPECT_EQ(TextRaumZeilen(f.text), f.zeilen) << f.text;
        char t[64];
        std::snprintf(t, sizeof t, "%s", f.text);
        EXPECT_DOUBLE_EQ(TextRaumAbtrennen(t), f.raum) << f.text;
        EXPECT_STREQ(t, f.ohne);
    }
    // A null text has no room.
    EXPECT_EQ(TextRaum(nullptr), 0);
}
