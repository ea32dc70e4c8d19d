// Component libraries: byte-exact new libraries and appends, reading back,
// name order and duplicates, refusals of bad files and failed writes,
// renaming, the check report, the index cache and the equivalence file.
#include "model/bauteil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "config/datwache.h"
#include "config/konfhaken.h"
#include "model/befehl.h"
#include "platform/basis/pruefnaht.h"
#include "support/datum.h"
#include "support/dosdatei.h"
#include "tests/model/modelltest.h"

namespace {

BEF rec(int code, std::vector<int> ints, std::vector<double> reals, const char* text = nullptr)
{
    BEF b;
    std::memset(&b, 0, sizeof b);
    b.code = static_cast<uint8_t>(code);
    for (size_t i = 0; i < ints.size(); ++i) b.iarg[i] = ints[i];
    for (size_t i = 0; i < reals.size(); ++i) b.darg[i] = reals[i];
    if (text) BefTextSetzen(&b, text);
    return b;
}

// Every test starts without a loaded library, with the cache off.
struct Bib : ::testing::Test {
    MtOrdner o;
    void SetUp() override
    {
        BauEnde();
        BauInit();
    }
    void TearDown() override { BauEnde(); }
    std::string kopie(const char* fixture, const char* name)
    {
        std::string p = o / name;
        mtSchreiben(p, mtLesen(mtFixture(fixture)));
        return p;
    }
    // The library stays loaded: the cache tests count on it.
    static std::vector<std::string> namen(const std::string& bib) { return mtBibNamen(bib, false); }
    // Sets a file's time one day back, so a rewrite is seen as a change.
    static void zeitZurueck(const std::string& p)
    {
        DATZEIT t = {{100, 1, 2}, 3, 4, 5};
        dateizeitsetzen(p.c_str(), &t);
    }
};

TEST_F(Bib, NewLibraryAndAppendMatchTheFixtures)
{
    std::string leer = o / "BAUTEILE.NEU";
    ASSERT_EQ(BauBibAnlegen(leer.c_str(), 0), 0);
    EXPECT_EQ(mtLesen(leer), mtLesen(mtFixture("BAUTEILE.LEER")));
    EXPECT_EQ(mtLesen(leer), std::string("zvkB\x06\0\0\0\0\0\0\0", 12));

    struct Fall {
        int version;
        const char* fixture;
        size_t groesse;
    } faelle[] = {{10, "BAUTEILE.L10", 100}, {6, "BAUTEILE.L6", 49}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fixture);
        std::string bib = o / ("BAUTEILE.V" + std::to_string(f.version));
        ASSERT_EQ(BauBibAnlegen(bib.c_str(), f.version), 0);
        EXPECT_EQ(mtLesen(bib).size(), 12u);
        BauBibHandle h;
        ASSERT_EQ(BauBibOeffnen(&h, bib.c_str()), 0);
        EXPECT_EQ(h.version, f.version);
        EXPECT_EQ(h.anzahl, 0);
        ASSERT_EQ(BauAufnehmen(&h, "m1", mtFixture("ZL.001").c_str()), 0);
        EXPECT_EQ(h.anzahl, 1);
        EXPECT_EQ(mtLesen(bib).size(), f.groesse);
        EXPECT_EQ(mtLesen(bib), mtLesen(mtFixture(f.fixture)));
        EXPECT_EQ(o.anzahl(), 2 + (f.version == 6 ? 1 : 0));  // no temporary file left

        // Read back, from the fixture too.
        for (const std::string& quelle : {bib, mtFixture(f.fixture)}) {
            BauHandle k;
            ASSERT_EQ(BauOpen(&k, quelle.c_str(), "M1"), 0);
            EXPECT_EQ(k.laenge, 18);
            EXPECT_EQ(k.start, f.version == 10 ? 82 : 31);
            BEF b;
            BEF zl = rec(BEF_ZL, {}, {10, 0});
            ASSERT_EQ(BauRead(&k, &b), 0);
            EXPECT_EQ(BefGleich(&b, &zl), 1) << BefZuText(&b);
            EXPECT_EQ(BauRead(&k, &b), -1);
            BauClose(&k);
        }
    }
}

TEST_F(Bib, DuplicateNamesGetOneStarAndAreCutToTheEntryForm)
{
    struct Fall {
        int version;
        const char* name;
        std::vector<std::string> erwartet;  // in name order
    } faelle[] = {
        {10, "M1", {"*M1", "M1"}},
        {10, "ABCDEFGHIJKLMNOPQRST", {"*ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRST"}},
        {10, "ABCDEFGHIJKLMNOPQRSTUVW", {"*ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRST"}},
        {6, "ABCDEFGHIJKL", {"*ABCDEFGHI", "ABCDEFGHIJ"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string bib = o / "BAUTEILE.DUP";
        ASSERT_EQ(BauBibAnlegen(bib.c_str(), f.version), 0);
        BauBibHandle h;
        ASSERT_EQ(BauBibOeffnen(&h, bib.c_str()), 0);
        ASSERT_EQ(BauAufnehmen(&h, f.name, mtFixture("ZL.001").c_str()), 0);
        ASSERT_EQ(BauAufnehmen(&h, f.name, mtFixture("ZL.001").c_str()), 0);
        EXPECT_EQ(namen(bib), f.erwartet);
        BauHandle k;
        EXPECT_EQ(BauOpen(&k, bib.c_str(), f.erwartet[0].c_str()), 0);
        EXPECT_EQ(BauOpen(&k, bib.c_str(), f.erwartet[1].c_str()), 0);
        // A third one is starred again (one star only, never two).
        ASSERT_EQ(BauAufnehmen(&h, f.name, mtFixture("ZL.001").c_str()), 0);
        EXPECT_EQ(h.anzahl, 3);
        EXPECT_EQ(namen(bib)[0], f.erwartet[0]);
        EXPECT_EQ(namen(bib)[1], f.erwartet[0]);
    }

    // Another loaded library holding the name does not decide.
    std::string andere = kopie("BAUTEILE.L10", "BAUTEILE.AND");
    std::string bib = o / "BAUTEILE.EIG";
    ASSERT_EQ(BauBibAnlegen(bib.c_str(), 10), 0);
    BauBibHandle h;
    ASSERT_EQ(BauBibOeffnen(&h, bib.c_str()), 0);
    BauHandle k;
    ASSERT_EQ(BauOpen(&k, andere.c_str(), "M1"), 0);
    ASSERT_EQ(BauAufnehmen(&h, "M1", mtFixture("ZL.001").c_str()), 0);
    EXPECT_EQ(namen(bib), std::vector<std::string>{"M1"});
}

TEST(BauName, OrderByByteWeights)
{
    struct Fall {
        const char* kleiner;
        const char* groesser;
    } faelle[] = {
        {"MOTOR-1", "MOTOR1"},  // punctuation before digits
        {"9A", "A9"},           // digits before capitals
        {"ABC", "abc"},         // capitals before small letters
        {"A", "AB"},            // a name that ends first
        {"Z", "\xC4"},          // diacritics last
        {"ZZ", "a"},
        {"A=", "A@"},           // 58..63 before the at sign
        {"A[", "Aa"},           // 91..96 before small letters
        {"A[", "A{"},           // 91..96 before 123..127
        {"A{", "A0"},           // 123..127 before digits
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.kleiner) + " < " + f.groesser);
        EXPECT_LT(BauNamVergleich(f.kleiner, f.groesser), 0);
        EXPECT_GT(BauNamVergleich(f.groesser, f.kleiner), 0);
    }
    EXPECT_EQ(BauNamVergleich("ABCDEFGHIJKLMNOPQRSTX", "ABCDEFGHIJKLMNOPQRSTY"), 0);  // 20 positions

    char name[40];
    struct Gueltig {
        const char* ein;
        int ergebnis;
        const char* aus;
    } gueltig[] = {
        {" motor-1 ", 0, "MOTOR-1"}, {"A.+-*=_9", 0, "A.+-*=_9"}, {"", -1, ""}, {"   ", -1, ""},
        {"A B", -1, "A B"},           {"\xE4", -1, "\xC4"},        {"ABCDEFGHIJKLMNOPQRSTU", -1, nullptr},
    };
    for (const Gueltig& g : gueltig) {
        SCOPED_TRACE(g.ein);
        std::strncpy(name, g.ein, sizeof name - 1);
        name[sizeof name - 1] = '\0';
        EXPECT_EQ(BauNameGueltig(name), g.ergebnis);
        if (g.aus) {
            EXPECT_STREQ(name, g.aus);
        }
    }
}

TEST_F(Bib, LookupIsCaseSensitiveAndSizeIsRoundedKilobytes)
{
    std::string bib = kopie("BAUTEILE.L10", "BAUTEILE.L10");
    BauHandle k;
    EXPECT_EQ(BauOpen(&k, bib.c_str(), "M1"), 0);
    EXPECT_EQ(BauVorhanden("M1"), 1);
    EXPECT_EQ(BauVorhanden("m1"), 0);
    EXPECT_EQ(BauOpen(&k, bib.c_str(), "m1"), -1);
    BEF b;
    EXPECT_EQ(BauRead(&k, &b), -1);  // after a failed open
    EXPECT_EQ(BauNamLaenge(), 20);
    EXPECT_STREQ(BauAktuell(), bib.c_str());

    for (auto [l, kb] : {std::pair{1536, 2}, {511, 0}, {512, 1}}) {
        std::string p = o / "BAUTEILE.KB";
        std::string kopf("zvkB\x0A\0\0\0\0\0\0\0", 12);
        kopf[6] = static_cast<char>(l & 0xFF);
        kopf[7] = static_cast<char>(l >> 8);
        mtSchreiben(p, kopf);
        BauBibSchliessen();
        BauBibHandle h;
        ASSERT_EQ(BauBibOeffnen(&h, p.c_str()), 0);
        EXPECT_EQ(h.kbyte, kb) << l;
        BauBibZu(&h);
        EXPECT_STREQ(BauAktuell(), "");
    }
}

// A library written in UTF-8 by another program (a name with "Ä" as two
// bytes) is said once at its load: read as Windows-1252 its parts with
// umlauts are not found. A library in Windows-1252 says nothing.
TEST_F(Bib, ALibraryWithNamesInUtf8IsSaidOnce)
{
    static std::vector<std::string> warnungen;
    warnungen.clear();
    KonfHaken h{};
    h.warnung = [](const char* t) { warnungen.emplace_back(t); };
    konfHakenSetzen(h);
    std::string roh = mtLesen(mtFixture("BAUTEILE.L10"));
    const size_t stelle = roh.find(std::string("M1\0", 3));
    ASSERT_NE(stelle, std::string::npos);
    for (const auto& [zeichen, gesagt] : {std::pair{std::string("\xC4\x30"), false}, {std::string("\xC3\x84"), true}}) {
        SCOPED_TRACE(gesagt);
        warnungen.clear();
        const std::string bib = o / (gesagt ? "BAUTEILE.U8" : "BAUTEILE.W12");
        std::string t = roh;
        t.replace(stelle + 1, 2, zeichen);
        mtSchreiben(bib, t);
        for (int mal = 0; mal < 2; ++mal) {
            BauBibSchliessen();
            BauHandle k;
            EXPECT_EQ(BauOpen(&k, bib.c_str(), "M2"), BauOpen(&k, bib.c_str(), "M2"));
        }
        if (!gesagt) {
            EXPECT_TRUE(warnungen.empty()) << warnungen.front();
            continue;
        }
        ASSERT_EQ(warnungen.size(), 1u);
        EXPECT_EQ(warnungen[0], "Die Bauteilbibliothek " + bib +
                                    " ist in UTF-8 geschrieben und wird als Windows-1252 gelesen: Bauteile mit Umlauten "
                                    "im Namen (wie M\xC4) werden in den Zeichnungen nicht gefunden.");
    }
    konfHakenSetzen(KonfHaken{});
}

TEST_F(Bib, BadLibrariesGiveMinusOne)
{
    std::string l10 = mtLesen(mtFixture("BAUTEILE.L10"));
    std::string magie = l10, v5 = l10, n30000 = l10, ueberEnde = l10, weitUeber = l10;
    magie[3] = 'Z';
    v5[4] = 5;
    n30000[10] = static_cast<char>(30000 & 0xFF);
    n30000[11] = static_cast<char>(30000 >> 8);
    ueberEnde[78] = 19;  // D one byte beyond the file
    weitUeber[81] = 0x7F;  // D near 2 GB
    struct Fall {
        const char* name;
        std::string inhalt;
        int version;   // BauVersion
        int oeffnen;   // BauBibOeffnen
    } faelle[] = {
        {"falsche Magie", magie, 4, -1},
        {"Version 5", v5, 5, -1},
        {"N 30000", n30000, 10, -1},
        {"Eintrag ueber das Ende", ueberEnde, 10, 0},
        {"Eintrag weit ueber das Ende", weitUeber, 10, 0},
        {"nur 3 Bytes", "zvk", 4, -1},
    };
    int offen = mtOffeneDateien();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string p = o / "BAUTEILE.BAD";
        mtSchreiben(p, f.inhalt);
        BauBibSchliessen();
        EXPECT_EQ(BauVersion(p.c_str()), f.version);
        BauBibHandle h;
        EXPECT_EQ(BauBibOeffnen(&h, p.c_str()), f.oeffnen);
        if (f.oeffnen == 0) {
            EXPECT_EQ(h.anzahl, 0);  // the index ends before the bad entry
            EXPECT_EQ(h.kopfAnzahl, 1);  // and the header's count tells it apart
        }
        BauHandle k;
        EXPECT_EQ(BauOpen(&k, p.c_str(), "M1"), -1);
        BEF b;
        EXPECT_EQ(BauRead(&k, &b), -1);
        EXPECT_EQ(mtLesen(p), f.inhalt);
        BauBibSchliessen();
        EXPECT_EQ(mtOffeneDateien(), offen);
    }
    EXPECT_EQ(BauVersion((o / "FEHLT.XYZ").c_str()), -1);
    EXPECT_EQ(BauVersionOder4((o / "FEHLT.XYZ").c_str()), 4);
    EXPECT_EQ(BauBibGueltig((o / "FEHLT.XYZ").c_str()), 0);
}

// A library of 200 empty components spans two file blocks: a read failing
// at any call while loading refuses the library; it never passes for one
// with fewer components.
TEST_F(Bib, ReadFailureWhileLoadingIsNoShorterLibrary)
{
    const int n = 200;
    std::string bib("zvkB\x06\0\0\0\0\0\0\0", 12);
    const int l = n * 19;
    bib[6] = static_cast<char>(l & 0xFF);
    bib[7] = static_cast<char>(l >> 8);
    bib[10] = static_cast<char>(n);
    for (int i = 0; i < n; ++i) {
        std::string e(19, '\0');
        const std::string name = "N" + std::to_string(i);
        e.replace(0, name.size(), name);
        const int pos = 12 + i * 19;
        for (int k = 0; k < 4; ++k) e[11 + k] = static_cast<char>((pos >> (8 * k)) & 0xFF);
        bib += e;
    }
    ASSERT_GT(bib.size(), 2048u);
    const std::string p = o / "BAUTEILE.ZWB";
    mtSchreiben(p, bib);
    const int offen = mtOffeneDateien();
    int fehlgeschlagen = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        BauBibSchliessen();
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Lesen, k);
        BauBibHandle h;
        const int r = BauBibOeffnen(&h, p.c_str());
        const bool ausgeloest = plFehlerAusgeloest(PlFehlerArt::Lesen) > 0;
        plFehlerAllesAus();
        if (r == 0) {
            EXPECT_EQ(h.anzahl, n);
            EXPECT_EQ(h.kopfAnzahl, n);
            BauBibZu(&h);
            if (!ausgeloest) break;
        } else {
            ++fehlgeschlagen;
            EXPECT_STREQ(BauAktuell(), "");
        }
        EXPECT_EQ(mtOffeneDateien(), offen);
        ASSERT_LT(k, 50);
    }
    EXPECT_GE(fehlgeschlagen, 2);  // the header's block and the second one
    EXPECT_EQ(namen(p).size(), static_cast<size_t>(n));
}

TEST_F(Bib, FailedWritesLeaveTheLibraryAsItWas)
{
    std::string bib = kopie("BAUTEILE.L10", "BAUTEILE.RO");
    const std::string vorher = mtLesen(bib);
    for (PlFehlerArt art : {PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen, PlFehlerArt::Oeffnen}) {
        SCOPED_TRACE(static_cast<int>(art));
        BauBibHandle h;
        ASSERT_EQ(BauBibOeffnen(&h, bib.c_str()), 0);
        {
            PlFehlerScope scope;
            plFehlerSetzen(art, 1, true);
            EXPECT_EQ(BauAufnehmen(&h, "M2", mtFixture("ZL.001").c_str()), -1);
            EXPECT_EQ(BauUmbenennen(&h, 0, "NEU"), -1);
            EXPECT_EQ(BauBibAnlegen(bib.c_str(), 10), -1);
        }
        EXPECT_EQ(mtLesen(bib), vorher);
        EXPECT_EQ(o.anzahl(), 1);
        EXPECT_EQ(namen(bib), std::vector<std::string>{"M1"});
    }
    BauBibHandle h;
    ASSERT_EQ(BauBibOeffnen(&h, bib.c_str()), 0);
    EXPECT_EQ(BauAufnehmen(&h, "M2", (o / "FEHLT.001").c_str()), -1);  // no drawing
    EXPECT_EQ(BauUmbenennen(&h, -1, "NEU"), -1);
    EXPECT_EQ(BauUmbenennen(&h, 1, "NEU"), -1);
    BauBibHandle ungueltig;
    EXPECT_EQ(BauAufnehmen(&ungueltig, "M2", mtFixture("ZL.001").c_str()), -1);
    EXPECT_EQ(mtLesen(bib), vorher);

    // A library of 29999 empty components takes no more.
    std::string voll("zvkB\x06\0\0\0\0\0\0\0", 12);
    const int n = BAUANZAHLMAX;
    const int l = n * 19;
    voll[6] = static_cast<char>(l & 0xFF);
    voll[7] = static_cast<char>((l >> 8) & 0xFF);
    voll[8] = static_cast<char>((l >> 16) & 0xFF);
    voll[10] = static_cast<char>(n & 0xFF);
    voll[11] = static_cast<char>(n >> 8);
    for (int i = 0; i < n; ++i) {
        std::string e(19, '\0');
        std::string name = "N" + std::to_string(i);
        e.replace(0, name.size(), name);
        const int pos = 12 + i * 19;
        for (int k = 0; k < 4; ++k) e[11 + k] = static_cast<char>((pos >> (8 * k)) & 0xFF);
        voll += e;
    }
    std::string vollPfad = o / "BAUTEILE.VOL";
    mtSchreiben(vollPfad, voll);
    ASSERT_EQ(BauBibOeffnen(&h, vollPfad.c_str()), 0);
    EXPECT_EQ(h.anzahl, n);
    char letzter[BAUNAMSUP + 1];
    BauNameHolen(&h, n - 1, letzter, sizeof letzter);
    EXPECT_STREQ(letzter, "N9999");
    EXPECT_EQ(BauAufnehmen(&h, "M2", mtFixture("ZL.001").c_str()), -1);
    EXPECT_EQ(mtLesen(vollPfad), voll);
}

TEST_F(Bib, AppendResultTellsWhetherTheComponentIsInTheFile)
{
    // Every open of the append fails once in turn: the result is 0 exactly
    // when the file holds the new component afterwards, also when only the
    // reload of the index failed.
    bool nurNeuLaden = false;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        std::string bib = kopie("BAUTEILE.L10", "BAUTEILE.AN");
        BauBibSchliessen();
        BauBibHandle h;
        ASSERT_EQ(BauBibOeffnen(&h, bib.c_str()), 0);
        int r = 0;
        bool ausgeloest = false;
        {
            PlFehlerScope scope;
            plFehlerSetzen(PlFehlerArt::Oeffnen, k);
            r = BauAufnehmen(&h, "M2", mtFixture("ZL.001").c_str());
            ausgeloest = plFehlerAusgeloest(PlFehlerArt::Oeffnen) > 0;
        }
        const bool drin = namen(bib) == std::vector<std::string>{"M1", "M2"};
        EXPECT_EQ(r == 0, drin);
        if (drin) {
            EXPECT_EQ(h.anzahl, 2);
            EXPECT_EQ(h.kopfAnzahl, 2);
            if (ausgeloest) nurNeuLaden = true;
        }
        if (!ausgeloest) break;
        ASSERT_LT(k, 30);
    }
    EXPECT_TRUE(nurNeuLaden);
}

TEST_F(Bib, RenameRewritesTheEntryNameOnly)
{
    for (const char* fixture : {"BAUTEILE.L10", "BAUTEILE.L6"}) {
        SCOPED_TRACE(fixture);
        std::string bib = kopie(fixture, (std::string("BAUTEILE.R") + fixture[10]).c_str());
        std::string erwartet = mtLesen(bib);
        std::memcpy(&erwartet[12], "NEU", 3);
        BauBibHandle h;
        ASSERT_EQ(BauBibOeffnen(&h, bib.c_str()), 0);
        ASSERT_EQ(BauUmbenennen(&h, 0, "neu"), 0);
        EXPECT_EQ(mtLesen(bib), erwartet);
        // The loaded table keeps its names until the next load; a read
        // still finds the data.
        BauHandle k;
        EXPECT_EQ(BauOpen(&k, bib.c_str(), "M1"), 0);
        BauBibSchliessen();
        EXPECT_EQ(namen(bib), std::vector<std::string>{"NEU"});
        ASSERT_EQ(BauOpen(&k, bib.c_str(), "NEU"), 0);
        BEF b;
        EXPECT_EQ(BauRead(&k, &b), 0);
        EXPECT_EQ(b.code, BEF_ZL);
    }
}

TEST_F(Bib, ComponentsOfTwoLibrariesReadInterleaved)
{
    std::string a = kopie("BAUTEILE.L10", "BAUTEILE.AAA");
    std::string b = o / "BAUTEILE.BBB";
    std::string zeichnung = o / "ZWEI.001";
    {
        // A drawing of two records of their own.
        std::string z = mtLesen(mtFixture("TFA.001"));
        mtSchreiben(zeichnung, z);
    }
    ASSERT_EQ(BauBibAnlegen(b.c_str(), 10), 0);
    BauBibHandle h;
    ASSERT_EQ(BauBibOeffnen(&h, b.c_str()), 0);
    ASSERT_EQ(BauAufnehmen(&h, "T", zeichnung.c_str()), 0);

    BauHandle ka, kb;
    ASSERT_EQ(BauOpen(&ka, a.c_str(), "M1"), 0);
    ASSERT_EQ(BauOpen(&kb, b.c_str(), "T"), 0);  // loads the other library
    EXPECT_STREQ(BauAktuell(), b.c_str());
    BEF r;
    ASSERT_EQ(BauRead(&ka, &r), 0);
    EXPECT_EQ(r.code, BEF_ZL);
    EXPECT_EQ(r.darg[0], 10.0);
    ASSERT_EQ(BauRead(&kb, &r), 0);
    EXPECT_EQ(r.code, 50);
    EXPECT_STREQ(r.text, "AB");
    EXPECT_EQ(BauRead(&ka, &r), -1);
    EXPECT_EQ(BauRead(&kb, &r), -1);

    // Copied out as a drawing of its own.
    ASSERT_EQ(BauOpen(&ka, a.c_str(), "M1"), 0);
    std::string aus = o / "AUS.001";
    ASSERT_EQ(BauNachZeichnung(&ka, aus.c_str()), 0);
    std::string zl = mtLesen(mtFixture("ZL.001"));
    std::string neu = mtLesen(aus);
    ASSERT_EQ(neu.size(), zl.size());
    EXPECT_EQ(neu.substr(10), zl.substr(10));
    EXPECT_EQ(neu.back(), 't');

    ASSERT_EQ(BauOpen(&ka, a.c_str(), "M1"), 0);
    ASSERT_EQ(BauNachZeichnungMit(&ka, aus.c_str(), [](BEF* x) { x->darg[0] = 20; }), 0);
    ASSERT_EQ(BauOpen(&ka, a.c_str(), "M1"), 0);
    EXPECT_EQ(BauNachZeichnung(&ka, (o / "NICHT/DA.001").c_str()), -1);
}

TEST_F(Bib, CheckReports)
{
    std::string gut = kopie("BAUTEILE.L10", "BAUTEILE.GUT");
    std::string kaputt = kopie("BAUTEILE.KAP", "BAUTEILE.KAP");
    std::string kurz = kopie("BAUTEILE.L6", "BAUTEILE.KRZ");
    struct Fall {
        std::string bib;
        std::string bericht;
    } faelle[] = {
        {gut, gut + ":  v=10 l=88 n=1\r\n\r\n"
                    "   0 i=12      M1                   p=12      l=18     \r\n"},
        {kurz, kurz + ":  v=6 l=37 n=1\r\n\r\n"
                      "   0 i=12      M1         p=12      l=18     \r\n"},
        {kaputt, kaputt + ":  v=6 l=74 n=2\r\n\r\n"
                          "   0 i=12      M1         p=12      l=18     \r\n"
                          "   1 i=49      M2         p=99      l=18    !\r\n"
                          "*** Die Bauteildatei ist besch\xE4" "digt ***\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bib);
        std::string bericht = o / "BERICHT.TXT";
        ASSERT_EQ(BauPruefen(f.bib.c_str(), bericht.c_str()), 0);
        EXPECT_EQ(mtLesen(bericht), f.bericht);
    }
    // The broken library still loads by length, and its second component reads.
    BauHandle k;
    EXPECT_EQ(BauOpen(&k, kaputt.c_str(), "M2"), 0);
    EXPECT_EQ(BauPruefen((o / "FEHLT.XYZ").c_str(), (o / "B2.TXT").c_str()), -1);
    PlFehlerScope scope;
    plFehlerSetzen(PlFehlerArt::Schreiben, 1, true);
    EXPECT_EQ(BauPruefen(gut.c_str(), (o / "B3.TXT").c_str()), -1);
}

TEST_F(Bib, ChangedFileIsReadAgainOnlyAfterTheCheckCounterMoved)
{
    for (int cache : {0, 1}) {
        SCOPED_TRACE(cache);
        BauCacheSetzen(cache);
        std::string bib = kopie("BAUTEILE.L10", cache ? "BAUTEILE.CH1" : "BAUTEILE.CH0");
        zeitZurueck(bib);
        EXPECT_EQ(namen(bib), std::vector<std::string>{"M1"});
        if (cache) {
            // Another library is loaded; the index of the first one stays in the cache.
            std::string andere = kopie("BAUTEILE.L6", "BAUTEILE.AND");
            EXPECT_EQ(namen(andere), std::vector<std::string>{"M1"});
        }

        // Another program adds a component.
        std::string zwei = mtLesen(mtFixture("BAUTEILE.L10"));
        zwei[10] = 2;
        zwei[6] = 88 * 2;
        std::string eintrag = zwei.substr(12);
        eintrag[0] = 'M';
        eintrag[1] = '2';
        eintrag[62] = 100;
        zwei += eintrag;
        mtSchreiben(bib, zwei);

        EXPECT_EQ(namen(bib), std::vector<std::string>{"M1"});
        DatNeuPruefen(1);
        EXPECT_EQ(namen(bib), (std::vector<std::string>{"M1", "M2"}));
        BauHandle k;
        EXPECT_EQ(BauOpen(&k, bib.c_str(), "M2"), 0);
        // An unchanged file is not read again after the counter moved.
        DatNeuPruefen(1);
        EXPECT_EQ(namen(bib), (std::vector<std::string>{"M1", "M2"}));
        BauCacheSetzen(0);
    }
}

// A component's data is kept with the loaded index: opened again it is read
// from memory, and a changed file shows new data exactly when the index is
// read again, after the check counter moved.
TEST_F(Bib, KeptComponentDataFollowsTheIndex)
{
    // The first double of M1's line, 10.0; the patched byte makes it 20.0.
    constexpr size_t DX_BYTE = 0x5A;
    const auto erstesX = [](const std::string& bib) {
        BauHandle k;
        BEF b;
        if (BauOpen(&k, bib.c_str(), "M1") != 0 || BauRead(&k, &b) != 0) return -1.0;
        return b.darg[0];
    };
    const auto ohneDatei = [&](const std::string& bib) {
        // Every open and read of a file fails meanwhile; none may be tried.
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Oeffnen, 1, true);
        plFehlerSetzen(PlFehlerArt::Lesen, 1, true);
        const double x = erstesX(bib);
        EXPECT_EQ(plFehlerAusgeloest(PlFehlerArt::Oeffnen) + plFehlerAusgeloest(PlFehlerArt::Lesen), 0);
        return x;
    };
    for (int cache : {0, 1}) {
        SCOPED_TRACE(cache);
        BauCacheSetzen(cache);
        std::string bib = kopie("BAUTEILE.L10", cache ? "BAUTEILE.DA1" : "BAUTEILE.DA0");
        zeitZurueck(bib);
        ASSERT_EQ(erstesX(bib), 10.0);
        EXPECT_EQ(ohneDatei(bib), 10.0);
        if (cache) {
            // Another library is loaded; the first comes back from its slot.
            std::string andere = kopie("BAUTEILE.L6", "BAUTEILE.AND");
            EXPECT_EQ(namen(andere), std::vector<std::string>{"M1"});
        }

        std::string neu = mtLesen(bib);
        ASSERT_EQ(static_cast<unsigned char>(neu[DX_BYTE]), 0x24);
        neu[DX_BYTE] = 0x34;
        mtSchreiben(bib, neu);
        EXPECT_EQ(erstesX(bib), 10.0);
        DatNeuPruefen(1);
        EXPECT_EQ(erstesX(bib), 20.0);
        // The counter moved over an unchanged file: the data stays kept.
        DatNeuPruefen(1);
        EXPECT_EQ(ohneDatei(bib), 20.0);
        BauCacheSetzen(0);
    }
}

TEST_F(Bib, LibraryPathFromSuffix)
{
    VerSetzen(1, o.pfad.string().c_str());
    std::string bauteile = o / "bt";
    std::filesystem::create_directories(bauteile);
    VerSetzen(2, bauteile.c_str());
    char p[BAUPFADSUP + 1];
    ASSERT_EQ(BauPfad(" TST", p, sizeof p), 0);
    EXPECT_EQ(std::string(p), bauteile + "/BAUTEILE.TST");
    ASSERT_EQ(BauPfad("/x/y/BAUTEILE.ABC", p, sizeof p), 0);
    EXPECT_STREQ(p, "/x/y/BAUTEILE.ABC");
    VerSetzen(2, o.pfad.string().c_str());
    ASSERT_EQ(BauPfad("TST", p, sizeof p), 0);
    EXPECT_EQ(std::string(p), o / "BAUTEILE.TST");
    BauVerzDatei("TST", "BAUTEILA", "TST", p, sizeof p);
    EXPECT_EQ(std::string(p), o / "BAUTEILA.TST");
    BauVerzDatei("TST", "X.", "Y", p, sizeof p);
    EXPECT_EQ(std::string(p), o / "X.Y");

    // A component opened by suffix.
    mtSchreiben(o / "BAUTEILE.TST", mtLesen(mtFixture("BAUTEILE.L6")));
    BauHandle k;
    EXPECT_EQ(BauOpen(&k, "TST", "M1"), 0);
    EXPECT_EQ(BauNamLaenge(), 10);
    VerSetzen(1, "");
    VerSetzen(2, "");
}

TEST_F(Bib, EquivalenceGroups)
{
    std::string bib = kopie("BAUTEILE.L10", "BAUTEILE.EQU");
    mtSchreiben(o / "BAUTEILA.EQU",
                "-- Motoren --\r\n"
                "----  --- \r\n"
                ") M1 X1\r\n"
                "m1 M2 m3\r\n"
                "\r\n"
                "X1 X2\r\n"
                "G1 G2 G3 G4 G5 G6 G7 G8 G9 GA GB GC\r\n");
    EXPECT_EQ(BauAequivalent("abc", "ABC"), 1);  // without any list
    BauHandle k;
    ASSERT_EQ(BauOpen(&k, bib.c_str(), "M1"), 0);
    struct Fall {
        const char* a;
        const char* b;
        int erwartet;
    } faelle[] = {
        {"M1", "m3", 1}, {"m3", "M1", 1}, {"M2", "M3", 1}, {"M1", "X1", 0}, {"x2", "X1", 1},
        {"--", "MOTOREN", 1}, {"MOTOREN", "--", 1}, {"----", "--", 0}, {")", "M1", 0}, {"Q", "M1", 0},
    };
    for (const Fall& f : faelle) EXPECT_EQ(BauAequivalent(f.a, f.b), f.erwartet) << f.a << " " << f.b;

    char aus[BAUAEQUISUP][BAUNAMSUP + 1];
    ASSERT_EQ(BauAequivalente("m2", aus), 0);
    EXPECT_STREQ(aus[0], "M1");
    EXPECT_STREQ(aus[1], "M3");
    EXPECT_STREQ(aus[2], "");
    ASSERT_EQ(BauAequivalente("G5", aus), 0);
    std::vector<std::string> g(aus, aus + BAUAEQUISUP);
    // The names after it first, then those before it: G1 is the eleventh.
    EXPECT_EQ(g, (std::vector<std::string>{"G2", "G3", "G4", "G6", "G7", "G8", "G9", "GA", "GB", "GC"}));
    ASSERT_EQ(BauAequivalente("NIX", aus), 0);
    EXPECT_STREQ(aus[0], "");

    // Another library without a file: an empty list.
    std::string ohne = kopie("BAUTEILE.L6", "BAUTEILE.OHN");
    ASSERT_EQ(BauOpen(&k, ohne.c_str(), "M1"), 0);
    EXPECT_EQ(BauAequivalent("M1", "M3"), 0);
    BauAequiLeeren();
}

}  // namespace
