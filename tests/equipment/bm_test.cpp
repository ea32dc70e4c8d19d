// The equipment store: the file round trip and its backup, sections by
// position, long lines, the error log, the reload rule, failed writes, the
// older version's file, folders from case-insensitive disks, equipment use
// off, the workstation columns and the services seen through model/.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

#include "bmtest.h"
#include "equipment/bmhilf.h"
#include "equipment/btl.h"
#include "equipment/fstx.h"
#include "equipment/ges.h"
#include "equipment/ngestext.h"
#include "equipment/nzustext.h"
#include "equipment/pruefnaht.h"
#include "equipment/wse.h"
#include "model/pruefnaht.h"
#include "model/textvar.h"
#include "platform/basis/pruefnaht.h"
#include "support/bdatei.h"

using namespace bmtest;

namespace {

using Bm = BmTest;

std::vector<uint32_t> ids()
{
    std::vector<uint32_t> v;
    GesDurchlaufen([](const appgeraet* g, void* u) { static_cast<std::vector<uint32_t>*>(u)->push_back(g->id); }, &v);
    return v;
}

TEST_F(Bm, SixSectionFileIsWrittenBackByteIdenticalWithItsBackup)
{
    kopieren("BMittel.zvk", "BMittel.zvk");
    stempeln(pfad("BMittel.zvk"), 5);
    DATZEIT vorher{};
    ASSERT_EQ(dateizeit(pfad("BMittel.zvk").c_str(), &vorher), 0);
    BMStart();
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 2, 10}));
    EXPECT_EQ(BtlAnzahl(), 6);
    ASSERT_EQ(BMDateiSchreiben(), 0);
    EXPECT_EQ(lesen(pfad("BMittel.zvk")), lesen(fixture("BMittel.zvk")));
    EXPECT_EQ(lesen(pfad("BMittel.bak")), lesen(fixture("BMittel.zvk")));
    DATZEIT bak{};
    ASSERT_EQ(dateizeit(pfad("BMittel.bak").c_str(), &bak), 0);
    EXPECT_EQ(std::memcmp(&bak, &vorher, sizeof bak), 0);

    // A second write keeps the first result in the backup.
    appgeraet g;
    ASSERT_EQ(GesHolen(2, &g), 0);
    std::strcpy(g.lt, "Neu");
    ASSERT_EQ(GesAendern(2, &g), 0);
    ASSERT_EQ(BMListenSpeichern(1), 0);
    EXPECT_EQ(lesen(pfad("BMittel.bak")), lesen(fixture("BMittel.zvk")));
    EXPECT_NE(lesen(pfad("BMittel.zvk")).find("Neu"), std::string::npos);
}

// A folder in the backup's way fails the write: the warning names the
// equipment file that was not written and the backup with the reason; the
// equipment file stays as it was.
TEST_F(Bm, AFolderInTheBackupsWayIsNamedAsTheFileThatFailed)
{
    kopieren("BMittel.zvk", "BMittel.zvk");
    std::filesystem::create_directories(pfad("BMittel.bak"));
    BMStart();
    appgeraet g;
    ASSERT_EQ(GesHolen(2, &g), 0);
    std::strcpy(g.lt, "Neu");
    ASSERT_EQ(GesAendern(2, &g), 0);
    eqtest::warnungen().clear();
    EXPECT_EQ(BMListenSpeichern(1), -1);
    EXPECT_EQ(eqtest::warnungen(),
              std::vector<std::string>{"Kann Ausgabedatei " + pfad("BMittel.zvk") + " nicht anlegen: die Sicherungskopie " +
                                       pfad("BMittel.bak") + " kann nicht angelegt werden (ist ein Ordner)."});
    EXPECT_EQ(lesen(pfad("BMittel.zvk")), lesen(fixture("BMittel.zvk")));
}

TEST_F(Bm, SectionsAreTakenByPositionWhateverTheirNames)
{
    kopieren("BMittel-andere-namen.zvk", "BMittel.zvk");
    BMStart();
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 2, 10}));
    appbteil b;
    ASSERT_EQ(BtlSuchen(1, "U", 1, &b), 1);
    EXPECT_STREQ(b.ze, "002");
    EXPECT_DOUBLE_EQ(b.y, -90.25);
    ASSERT_EQ(BMDateiSchreiben(), 0);
    EXPECT_EQ(lesen(pfad("BMittel.zvk")), lesen(fixture("BMittel.zvk")));
}

TEST_F(Bm, AnIndentedSectionHeaderEndsTheSectionBeforeIt)
{
    // Each header in turn indented: the reader of the section before it must
    // stop there, or the following sections are read as its records and the
    // write-back loses them.
    const std::string gold = lesen(fixture("BMittel.zvk"));
    for (const char* kopf : {")S Btl", ")S Gtx", ")S Ztx", ")S Wse", ")S Vgb", ")E"}) {
        std::string t = gold;
        const size_t p = t.find(std::string("\n") + kopf + "\n");
        ASSERT_NE(p, std::string::npos) << kopf;
        t.insert(p + 1, " \t ");
        schreiben(pfad("BMittel.zvk"), t);
        BMZuruecksetzen();
        BMStart();
        EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 2, 10})) << kopf;
        EXPECT_EQ(BtlAnzahl(), 6) << kopf;
        EXPECT_EQ(GtxAnzahl(0, nullptr, -1), 1) << kopf;
        char z[80];
        ZtxTextHolen(1, "U", 1, 1, z, sizeof z);
        EXPECT_STREQ(z, "Z-Text") << kopf;
        EXPECT_EQ(WseAnzahl(), 1) << kopf;
        ASSERT_EQ(BMDateiSchreiben(), 0);
        EXPECT_EQ(lesen(pfad("BMittel.zvk")), gold) << kopf;
    }
}

TEST_F(Bm, LongItemLineKeepsEveryFieldAndALineWithoutSeparatorIsIdZero)
{
    kopieren("BMittel-lang.zvk", "BMittel.zvk");
    BMStart();
    std::vector<appgeraet> alle;
    GesDurchlaufen([](const appgeraet* g, void* u) { static_cast<std::vector<appgeraet>*>(u)->push_back(*g); }, &alle);
    ASSERT_EQ(alle.size(), 2u);  // in id order: the record of the bare line first
    const appgeraet& g = alle[1];
    EXPECT_EQ(g.id, 7u);
    EXPECT_EQ(g.n1, -2147483647 - 1);
    EXPECT_EQ(std::string(g.tt), std::string(19, 'T') + "t");
    EXPECT_EQ(std::string(g.kz), std::string(39, 'Z') + "z");
    EXPECT_EQ(std::string(g.t6), std::string(39, '6') + "x");
    EXPECT_EQ(std::string(g.t7), std::string(39, '7') + "y");
    EXPECT_EQ(g.n2, 2147483647);
    EXPECT_EQ(alle[0].id, 0u);
    EXPECT_STREQ(alle[0].tt, "");
}

TEST_F(Bm, ALoadSortsEntriesDropsRepeatedEmptyOnesAndAReloadForgetsTheFirstFile)
{
    // Lines as the writer gives them; the load is checked through the
    // write-back and the lookups, touched only after each whole load.
    const auto ges = [](const char* id, const char* tt) {
        return std::string(id) + "\x1c" "0\x1c" + tt + "\x1c\x1c\x1c\x1c\x1c\x1c\x1c" "0\n";
    };
    const auto btl = [](const char* id, const char* cd) {
        return std::string(id) + "\x1c" + cd + "\x1c" "0\x1c\x1c\x1c\x1c\x1c" "0\x1c" "0.00000\x1c" "0.00000\x1c\n";
    };
    const std::string rest = ")S Gtx\n)S Ztx\n)S Wse\n)S Vgb\n)E\n";
    schreiben(pfad("BMittel.zvk"), "zvkA\n)S Ges\n" + ges("0005", "F") + ges("0002", "Z") + ")S Btl\n" + btl("0002", "H") +
                                       btl("0001", "U") + btl("0000", "") + btl("0000", "") + btl("0001", "H") + rest);
    BMStart();
    BMDateiLesen();
    ASSERT_EQ(BMDateiSchreiben(), 0);
    const std::string geschrieben = lesen(pfad("BMittel.zvk"));
    EXPECT_EQ(geschrieben.substr(0, geschrieben.find(")S Gtx")),
              "zvkA\n)S Ges\n" + ges("0002", "Z") + ges("0005", "F") + ")S Btl\n" + btl("0000", "") + btl("0001", "H") +
                  btl("0001", "U") + btl("0002", "H"));

    schreiben(pfad("BMittel.zvk"), "zvkA\n)S Ges\n" + ges("0003", "N") + ")S Btl\n" + btl("0003", "H") + rest);
    BMDateiLesen();
    BMDateiLesen();
    EXPECT_EQ(ids(), (std::vector<uint32_t>{3}));
    EXPECT_EQ(BtlAnzahl(), 1);
    appbteil b;
    EXPECT_EQ(BtlSuchen(3, "H", 0, &b), 1);
}

TEST_F(Bm, OverlongKgIsCutAndLoggedInSixLines)
{
    kopieren("BMittel.zvk", "BMittel.zvk");
    BMStart();
    appgeraet g;
    ASSERT_EQ(GesHolen(1, &g), 0);
    const std::string kg = "-M1" + std::string(38, 'x');
    std::strcpy(g.kg, kg.c_str());
    ASSERT_EQ(GesAendern(1, &g), 0);
    ASSERT_EQ(BMDateiSchreiben(), 0);
    EXPECT_EQ(lesen(pfad("fehler.txt")), lesen(fixture("fehler-kg41.txt")));
    const std::string datei = lesen(pfad("BMittel.zvk"));
    EXPECT_NE(datei.find("\x1c" + kg.substr(0, 40) + "\x1c"), std::string::npos);
    EXPECT_EQ(datei.find(kg), std::string::npos);
}

// One table of reload cases: what happens between two accesses, and
// whether the second one reads the file.
struct Nachladen {
    const char* fall;
    bool zaehlerBewegen;
    bool dateiAendern;   // new contents and a new stamp
    bool anderesProjekt;
    bool liest;
};

TEST_F(Bm, ReloadRule)
{
    const Nachladen faelle[] = {
        {"no counter move: not read although the file changed", false, true, false, false},
        {"counter moved, same stamp: not read", true, false, false, false},
        {"counter moved, touched: read, unsaved change gone", true, true, false, true},
        {"counter moved, other project folder: read", true, false, true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        BMZuruecksetzen();
        projekt("projekt");
        kopieren("BMittel.zvk", "BMittel.zvk");
        stempeln(pfad("BMittel.zvk"), 1);
        fs::create_directories(wurzel_ / "anderes");
        fs::copy_file(fixture("BMittel-lang.zvk"), wurzel_ / "anderes" / "BMittel.zvk",
                      fs::copy_options::overwrite_existing);
        BMStart();
        appgeraet g;
        ASSERT_EQ(GesHolen(2, &g), 0);
        const int stand = BMStand();
        std::strcpy(g.lt, "ungespeichert");
        ASSERT_EQ(GesAendern(2, &g), 0);
        if (f.dateiAendern) {
            kopieren("BMittel-lang.zvk", "BMittel.zvk");
            stempeln(pfad("BMittel.zvk"), 2);
        }
        if (f.anderesProjekt) projekt("anderes");
        if (f.zaehlerBewegen) ++zaehler();
        const int gefunden = GesHolen(2, &g);
        EXPECT_EQ(BMStand(), f.liest ? stand + 1 : stand);
        if (f.liest) {
            EXPECT_EQ(gefunden, -1);  // the other file has no item 2
        } else {
            EXPECT_STREQ(g.lt, "ungespeichert");
        }
    }
}

TEST_F(Bm, MissingFileStaysEmptyIsRetriedAndCreateFlagMakesIt)
{
    BMStart();
    appgeraet g;
    EXPECT_EQ(GesHolen(1, &g), -1);
    EXPECT_FALSE(BMGeladen());
    EXPECT_FALSE(fs::exists(pfad("BMittel.zvk")));
    // Retried at the next access, without a counter move.
    kopieren("BMittel.zvk", "BMittel.zvk");
    EXPECT_EQ(GesHolen(1, &g), 0);
    EXPECT_TRUE(BMGeladen());

    fs::remove(pfad("BMittel.zvk"));
    BMListenVerwerfen();
    EXPECT_NE(GesAnlegen(0, "neu"), 0u);  // a change: create flag 1
    EXPECT_EQ(lesen(pfad("BMittel.zvk")), "zvkA\n)E\n");
    EXPECT_TRUE(BMGeladen());
}

TEST_F(Bm, AFileReadShortIsWarnedKeptOutAndNotWrittenOver)
{
    kopieren("BMittel.zvk", "BMittel.zvk");
    appgeraet g;
    BMStart();
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Lesen, 1, true);
        EXPECT_EQ(GesHolen(1, &g), -1);
        EXPECT_FALSE(BMGeladen());
        ASSERT_FALSE(warnungen().empty());
        EXPECT_EQ(warnungen().front(), "Kann " + pfad("BMittel.zvk") + " nicht lesen.");
        EXPECT_NE(GesAnlegen(0, "neu"), 0u);
        EXPECT_EQ(BMListenSpeichern(1), -1);
        EXPECT_EQ(lesen(pfad("BMittel.zvk")), lesen(fixture("BMittel.zvk")));
    }
    // Readable again: read whole at the next access.
    EXPECT_EQ(GesHolen(1, &g), 0);
    EXPECT_TRUE(BMGeladen());

    // A read that fails past the first block of the reader: what was read
    // before it is dropped, and the failure is said as such, not as damage.
    BMZuruecksetzen();
    warnungen().clear();
    std::string gross = lesen(fixture("BMittel.zvk"));
    std::string kommentare;
    while (kommentare.size() < 3 * BDLESEBLOCK) kommentare += ";" + std::string(70, '-') + "\n";
    gross.insert(gross.find(")S Btl"), kommentare);
    schreiben(pfad("BMittel.zvk"), gross);
    BMStart();
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Lesen, 2, true);
        EXPECT_EQ(GesHolen(1, &g), -1);
        EXPECT_EQ(GesAnzahl(), 0);
        EXPECT_FALSE(BMGeladen());
        ASSERT_EQ(warnungen().size(), 1u);
        EXPECT_EQ(warnungen().front(), "Kann " + pfad("BMittel.zvk") + " nicht lesen.");
        EXPECT_NE(GesAnlegen(0, "neu"), 0u);
        EXPECT_EQ(BMListenSpeichern(1), -1);
    }
    EXPECT_EQ(lesen(pfad("BMittel.zvk")), gross);
    EXPECT_EQ(GesHolen(1, &g), 0);
}

// Whole, taken with what the load leaves out said, or damaged, as the
// load reads the file: the magic first, six sections each up to a line
// beginning with ")", lines after that not read, a Ctrl-Z ending the data
// (CRs dropped, lines cut to the reader's length, trimmed). Only a file the
// load cannot read is damaged: its lists stay empty and it is not written.
TEST_F(Bm, ADamagedFileIsToldFromWhatTheLoadCanRead)
{
    const std::string gold = lesen(fixture("BMittel.zvk"));
    const std::string rumpf = gold.substr(0, gold.rfind(")E"));  // every section, no end
    const std::string lang(BMZEILESUP + 10, ' ');
    // Short files: a magic, items and the end.
    const std::string s = "\x1c";
    const std::string utf8 = "zvkA\n)S Ges\n0001" + s + "0" + s + "Z\xC3\xA4hler" + s + "x\n)E\n";
    const std::string cp1252 = "zvkA\n)S Ges\n0001" + s + "0" + s + "Z\xE4hler 12345678901234567890" + s + "x\n)E\n";
    const std::string zahl20 = "zvkA\n)S Ges\n0001" + s + "12345678901234567890" + s + "Z" + s + "x\n)E\n";
    const std::string id20 = "zvkA\n)S Ges\n12345678901234567890" + s + "0" + s + "Z" + s + "x\n)E\n";
    const auto koord = [&](const std::string& x) {
        return "zvkA\n)S Ges\n)S Btl\n)S Gtx\n)S Ztx\n)S Wse\nK" + s + x + s + "1.0" + s + "001\n)S Vgb\n)E\n";
    };
    const std::string koord20 = koord("12345678901234567890");
    // Over several blocks of the reader the check at an open walks through.
    std::string weit = "zvkA\n)S Ges\n";
    for (int i = 0; i < 5000; ++i) weit += ";Kommentar " + std::to_string(i) + "\n";
    weit += "0001" + s + "0" + s + "Z" + s + "x\n";
    const std::string weitRumpf = weit + ")S Btl\n)S Gtx\n)S Ztx\n)S Wse\n0001" + s + "1.0" + s + "2.0\n";
    // The load reads through a block of BDLESEBLOCK bytes: what its check
    // says of the bytes must not depend on where a block ends. `t` filled
    // with comment lines to `bis` bytes.
    const auto bisBlock = [](std::string t, size_t bis) {
        while (bis - t.size() > 80) t += ";" + std::string(60, '-') + "\n";
        return t + ";" + std::string(bis - t.size() - 2, '-') + "\n";
    };
    const std::string kopf = "zvkA\n)S Ges\n0001" + s + "0" + s + "Z" + s + "x\n";
    const std::string utf8Ueber = bisBlock(kopf, BDLESEBLOCK - 2) + ";\xC3\xA4 auf der Grenze\n)E\n";
    const std::string utf8Innen = kopf + ";" + std::string(BDLESEBLOCK + 100, 'x') + "Z\xC3\xA4hler" +
                                  std::string(BDLESEBLOCK, 'x') + "\n)E\n";
    const std::string strgZBlock = bisBlock(kopf, BDLESEBLOCK) + "\x1a)S Btl\n)E\n";
    const std::string strgZZeile = "Sie endet in Zeile " +
        std::to_string(1 + std::count(strgZBlock.begin(), strgZBlock.end(), '\n') - 2) + " mit Strg+Z";
    enum Art { GANZ, AUSGELASSEN, BESCHAEDIGT };
    struct Fall {
        const char* fall;
        std::string inhalt;
        Art art;
        const char* teil = "";  // said, besides
    };
    const Fall faelle[] = {
        {"as written", gold, GANZ},
        {"blank and white lines after the end", rumpf + ")E\n\n \t\n\r\n", GANZ},
        {"CR LF line ends", rumpf + ")E\r\n", GANZ},
        {"a CR inside the end line", rumpf + ")\rE\n", GANZ},
        {"end without a line end, indented", rumpf + "  )E  ", GANZ},
        {"Ctrl-Z after the end, bytes behind it", rumpf + ")E\n\x1a" "Abfall\n", GANZ},
        {"a line too long, white in its first part, after the end", rumpf + ")E\n" + lang + "x\n", GANZ},
        {"the end inside a longer line", rumpf + ")E x\n", GANZ},
        {"as made new", "zvkA\n)E\n", GANZ},
        {"other bytes after the end", rumpf + ")E\nAbfall\n", AUSGELASSEN},
        {"a line too long after the end", rumpf + ")E\n" + std::string(BMZEILESUP + 10, 'x') + "\n", AUSGELASSEN},
        {"a Ctrl-Z before the end", rumpf + "\x1a)E\n", AUSGELASSEN},
        {"written in UTF-8", utf8, AUSGELASSEN, "in UTF-8 geschrieben und wird als Windows-1252 gelesen"},
        {"a UTF-8 character across two blocks", utf8Ueber, AUSGELASSEN, "in UTF-8 geschrieben"},
        {"UTF-8 only in a block a long line passes", utf8Innen, AUSGELASSEN, "in UTF-8 geschrieben"},
        {"a Ctrl-Z at the start of a block, inside the sections", strgZBlock, AUSGELASSEN, strgZZeile.c_str()},
        {"a count of 20 digits", zahl20, AUSGELASSEN, "1 Zahl ist zu gro\xDF f\xFCr ihr Feld (zuerst in Zeile 3)"},
        {"a coordinate of 20 digits", koord20, AUSGELASSEN, "1 Zahl ist zu gro\xDF f\xFCr ihr Feld (zuerst in Zeile 7)"},
        {"an id of 20 hex digits", id20, AUSGELASSEN, "1 Zahl ist zu gro\xDF"},
        // A coordinate reaches 1e10 as strtod reads it.
        {"a coordinate of ten digits just below 1e10", koord("9999999999.5"), GANZ},
        {"a coordinate of ten digits that rounds to 1e10", koord("9999999999.99999999"), AUSGELASSEN, "1 Zahl ist zu gro\xDF"},
        {"a coordinate of nine digits", koord("  -123456789.25"), GANZ},
        {"a coordinate behind leading zeros", koord("00000000000012.5"), GANZ},
        {"a coordinate of eleven digits", koord("-12345678901.5"), AUSGELASSEN, "1 Zahl ist zu gro\xDF"},
        {"a coordinate with an exponent", koord("1e10"), AUSGELASSEN, "1 Zahl ist zu gro\xDF"},
        {"a small coordinate with an exponent", koord("2.5E3"), GANZ},
        {"a coordinate in hex", koord("0x1p40"), AUSGELASSEN, "1 Zahl ist zu gro\xDF"},
        {"an infinite coordinate", koord("inf"), AUSGELASSEN, "1 Zahl ist zu gro\xDF"},
        {"code page 1252 and long text fields", cp1252, GANZ},
        {"sections over several blocks", weitRumpf + ")S Vgb\n)E\n", GANZ},
        {"cut short", rumpf, BESCHAEDIGT},
        {"cut short over several blocks", weitRumpf, BESCHAEDIGT},
        {"no magic", "zvkB" + gold.substr(4), BESCHAEDIGT},
        {"empty", "", BESCHAEDIGT},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        BMZuruecksetzen();
        warnungen().clear();
        schreiben(pfad("BMittel.zvk"), f.inhalt);
        BMStart();
        // The check at an open says a damaged file at once; the rest is said
        // at the lists' first use.
        BmDatenNeuLaden();
        EXPECT_EQ(warnungen().size(), f.art == BESCHAEDIGT ? 1u : 0u) << "at the open";
        appgeraet g;
        if (f.inhalt.size() > 200) EXPECT_EQ(GesHolen(1, &g), f.art == BESCHAEDIGT ? -1 : 0);
        else GesHolen(1, &g);
        ASSERT_EQ(warnungen().size(), f.art == GANZ ? 0u : 1u);
        if (f.art == BESCHAEDIGT) {
            EXPECT_NE(warnungen()[0].find("besch\xE4" "digt"), std::string::npos) << warnungen()[0];
            EXPECT_EQ(BMDateiSchreiben(), -1);  // a damaged file is not written over
        }
        if (f.art == AUSGELASSEN) {
            EXPECT_NE(warnungen()[0].find(" wird nicht ganz wie geschrieben gelesen. "), std::string::npos)
                << warnungen()[0];
            EXPECT_NE(warnungen()[0].find(f.teil), std::string::npos) << warnungen()[0];
        }
        EXPECT_EQ(lesen(pfad("BMittel.zvk")), f.inhalt);
        // Said once for the file as it stands.
        ++zaehler();
        BMListenVerwerfen();
        GesHolen(1, &g);
        EXPECT_EQ(warnungen().size(), f.art == GANZ ? 0u : 1u);
    }
}

// A file the load takes in part: lines after the end and a Ctrl-Z inside a
// section load as the load reads them, say where, and are written back with
// what was read.
TEST_F(Bm, WhatTheLoadLeavesOutIsSaidWithItsLineAndTheRestIsKept)
{
    const std::string gold = lesen(fixture("BMittel.zvk"));
    const size_t btl = gold.find(")S Btl");
    const size_t gtx = gold.find(")S Gtx");
    ASSERT_NE(gtx, std::string::npos);
    // A Ctrl-Z halfway through the components: the items and the
    // components before it are read, the rest is empty.
    const size_t mitte = gold.find('\n', btl + (gtx - btl) / 2) + 1;
    const int zeile = 1 + static_cast<int>(std::count(gold.begin(), gold.begin() + static_cast<long>(mitte), '\n'));
    BMZuruecksetzen();
    warnungen().clear();
    schreiben(pfad("BMittel.zvk"), gold.substr(0, mitte) + "\x1a" + gold.substr(mitte));
    BMStart();
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 2, 10}));
    EXPECT_GT(BtlAnzahl(), 0);
    EXPECT_LT(BtlAnzahl(), 6);
    EXPECT_EQ(WseAnzahl(), 0);
    ASSERT_EQ(warnungen().size(), 1u);
    EXPECT_EQ(warnungen()[0], "Die Betriebsmitteldatei " + pfad("BMittel.zvk") +
                                  " wird nicht ganz wie geschrieben gelesen. Sie endet in Zeile " +
                                  std::to_string(zeile) +
                                  " mit Strg+Z: was danach steht, wird nicht gelesen, und die Abschnitte danach "
                                  "bleiben leer. Beim n\xE4" "chsten Speichern wird nur das Gelesene geschrieben.");
    const int btlGelesen = BtlAnzahl();
    EXPECT_EQ(BMDateiSchreiben(), 0);
    EXPECT_EQ(lesen(pfad("BMittel.zvk")).find('\x1a'), std::string::npos);

    // Lines after the end: all sections read, the lines named.
    BMZuruecksetzen();
    warnungen().clear();
    const int n = static_cast<int>(std::count(gold.begin(), gold.end(), '\n'));
    schreiben(pfad("BMittel.zvk"), gold + "Abfall 1\n\nAbfall 2\n");
    BMStart();
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 2, 10}));
    EXPECT_EQ(BtlAnzahl(), 6);
    ASSERT_EQ(warnungen().size(), 1u);
    EXPECT_EQ(warnungen()[0], "Die Betriebsmitteldatei " + pfad("BMittel.zvk") +
                                  " wird nicht ganz wie geschrieben gelesen. Nach ihrem Ende stehen noch 2 Zeilen "
                                  "(ab Zeile " + std::to_string(n + 1) + "): sie werden nicht gelesen. Beim "
                                  "n\xE4" "chsten Speichern wird nur das Gelesene geschrieben.");
    EXPECT_EQ(BMDateiSchreiben(), 0);
    EXPECT_EQ(lesen(pfad("BMittel.zvk")), gold);
    EXPECT_GT(btlGelesen, 0);
}

TEST_F(Bm, FailedWriteKeepsOldFileChangesAndStateAndWarns)
{
    const PlFehlerArt arten[] = {PlFehlerArt::Schreiben, PlFehlerArt::Umbenennen, PlFehlerArt::Oeffnen};
    for (PlFehlerArt art : arten) {
        SCOPED_TRACE(static_cast<int>(art));
        BMZuruecksetzen();
        warnungen().clear();
        kopieren("BMittel.zvk", "BMittel.zvk");
        BMStart();
        appgeraet g;
        ASSERT_EQ(GesHolen(1, &g), 0);
        std::strcpy(g.lt, "geaendert");
        ASSERT_EQ(GesAendern(1, &g), 0);
        const int stand = BMStand();
        {
            PlFehlerScope scope;
            plFehlerSetzen(art, 1, true, ENOSPC);
            EXPECT_EQ(BMListenSpeichern(1), -1);
        }
        EXPECT_EQ(lesen(pfad("BMittel.zvk")), lesen(fixture("BMittel.zvk")));
        EXPECT_EQ(GesGeaendert(), 1);
        ASSERT_EQ(warnungen().size(), 1u);
        // With the system's reason: a full disk is said as such (at the
        // backup copy, when that is where the disk ran full).
        const std::string w = warnungen()[0];
        EXPECT_EQ(w.rfind("Kann Ausgabedatei " + pfad("BMittel.zvk") + " nicht anlegen", 0), 0u) << w;
        const std::string grund = " (kein Platz mehr auf dem Datentr\xE4ger).";
        EXPECT_TRUE(w.size() > grund.size() && w.compare(w.size() - grund.size(), grund.size(), grund) == 0) << w;
        // Still loaded with the change; no reload at the next access.
        ++zaehler();
        ASSERT_EQ(GesHolen(1, &g), 0);
        EXPECT_STREQ(g.lt, "geaendert");
        EXPECT_EQ(BMStand(), stand);
        // The next write goes through.
        EXPECT_EQ(BMListenSpeichern(1), 0);
        EXPECT_NE(lesen(pfad("BMittel.zvk")).find("geaendert"), std::string::npos);
    }
}

TEST_F(Bm, CommitReportsAFailedWriteOfTheTextsByLanguage)
{
    kopieren("BMittel.zvk", "BMittel.zvk");
    BMStart();
    FstxInit();
    ASSERT_EQ(FstxSetzen("S", "001-1", 2, "Titel"), 0);
    const std::string texte = lesen(pfad("Texte.zvk"));
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Schreiben, 1, true);
        EXPECT_EQ(BMListenSpeichern(1), -1);
    }
    EXPECT_EQ(warnungen(), (std::vector<std::string>{"Kann Ausgabedatei " + pfad("Texte.zvk") +
                                                     " nicht anlegen (Ein-/Ausgabefehler)."}));
    EXPECT_EQ(lesen(pfad("Texte.zvk")), texte);
    EXPECT_EQ(FstxGeaendert(), 1);
    EXPECT_EQ(BMListenSpeichern(1), 0);
    EXPECT_NE(lesen(pfad("Texte.zvk")).find("Titel"), std::string::npos);
    FstxFrei();
}

TEST_F(Bm, OlderVersionFileStopsEveryWriteAndCreation)
{
    schreiben(pfad("BMHAUPT.ZVK"), "alt\n");
    BMStart();
    EXPECT_EQ(Zv7DateiVorhanden(), 1);
    EXPECT_EQ(GesAnlegen(0, "x"), 1u);  // in memory only
    EXPECT_NE(BMDateiSchreiben(), 0);
    EXPECT_NE(BMDateiAnlegen(), 0);
    EXPECT_EQ(dateien(wurzel_ / "projekt"), (std::vector<std::string>{"BMHAUPT.ZVK"}));
}

TEST_F(Bm, FolderFromCaseInsensitiveDiskOpensAndIsReplacedInPlace)
{
    kopieren("BMittel.zvk", "BMITTEL.ZVK");
    BMStart();
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 2, 10}));
    appgeraet g;
    ASSERT_EQ(GesHolen(10, &g), 0);
    std::strcpy(g.lt, "Halt");
    ASSERT_EQ(GesAendern(10, &g), 0);
    ASSERT_EQ(BMListenSpeichern(1), 0);
    EXPECT_EQ(dateien(wurzel_ / "projekt"), (std::vector<std::string>{"BMITTEL.ZVK", "BMittel.bak"}));
    EXPECT_NE(lesen(pfad("BMITTEL.ZVK")).find("Halt"), std::string::npos);
    EXPECT_EQ(lesen(pfad("BMittel.bak")), lesen(fixture("BMittel.zvk")));
}

TEST_F(Bm, EquipmentUseOffGivesEmptyResultsAndWritesNothing)
{
    vorgaben("BMuse 0\n");
    kopieren("BMittel.zvk", "BMittel.zvk");
    BMStart();
    appgeraet g;
    appbteil b;
    EXPECT_EQ(GesHolen(1, &g), -1);
    EXPECT_EQ(GesAnlegen(0, "x"), 0u);
    EXPECT_EQ(GesEinfuegen(&g), -1);
    EXPECT_EQ(BtlSuchen(1, "H", 0, &b), 0);
    EXPECT_EQ(BtlPlatzieren(1, "U", "Z.001", 1, 1), 0);
    EXPECT_EQ(GesNaechstesSuchen(0, "001", 50, 100, 5), 0u);
    EXPECT_EQ(BMListenSpeichern(1), 0);
    BMDateiAktuell(1);
    BMProjektWechsel();
    EXPECT_EQ(HulTextSpalten() - 1, 0);
    EXPECT_EQ(HulSuchModus(), 0);
    EXPECT_EQ(dateien(wurzel_ / "projekt"), (std::vector<std::string>{"BMittel.zvk"}));
    EXPECT_EQ(lesen(pfad("BMittel.zvk")), lesen(fixture("BMittel.zvk")));
}

TEST_F(Bm, WorkstationColumnsAreClampedAndCounted)
{
    EXPECT_EQ(ProfilSchreiben("ArbPlatz", "BMLisTxt", "3 9 -1 0 2"), 0);
    BMStart();
    const bmvorgaben& v = BMVorgaben();
    EXPECT_EQ(std::vector<int>(v.listxt, v.listxt + 5), (std::vector<int>{3, 5, 0, 0, 2}));
    EXPECT_EQ(v.lisanz, 3);
    EXPECT_EQ(v.zeiflt, 1);  // empty key
    BMProjektWechsel();
    EXPECT_EQ(HulTextSpalten() - 1, 3);
    EXPECT_EQ(HulSpalteQuelle(1), 5);
    EXPECT_EQ(HulSuchModus(), 1);
}

TEST_F(Bm, ProjectChangeRereadsSettingsAndDropsLoadedLists)
{
    kopieren("BMittel.zvk", "BMittel.zvk");
    BMStart();
    appgeraet g;
    ASSERT_EQ(GesHolen(1, &g), 0);
    vorgaben("BMuse 0\n");
    BMProjektWechsel();
    EXPECT_EQ(BMVerwendet(), 0);
    EXPECT_EQ(GesHolen(1, &g), -1);
    vorgaben("BMuse 1\n");
    BMProjektWechsel();
    EXPECT_EQ(GesHolen(1, &g), 0);
}

// A reload left to the lists' first use: every reader, also those that never
// ask for the file themselves, sees what a reload read at once shows, and a
// snapshot restored before any use replaces its own section only.
TEST_F(Bm, AReloadLeftToFirstUseShowsEveryReaderTheFileAsReadAtOnce)
{
    kopieren("BMittel.zvk", "BMittel.zvk");
    struct Teil {
        const char* name;
        long (*packen)(void*);
        void (*entpacken)(const void*);
        int (*anzahl)();
    };
    const Teil teile[] = {
        {"Ges", GesPacken, GesEntpacken, GesAnzahl},
        {"Btl", BtlPacken, BtlEntpacken, BtlAnzahl},
        {"Gtx", GtxSichern, GtxHerstellen, [] { return GtxAnzahl(0, nullptr, -1); }},
        {"Ztx", ZtxSichern, ZtxHerstellen, [] { return static_cast<int>((ZtxSichern(nullptr) - 4) / sizeof(appztext)); }},
        {"Wse", WsePacken, WseEntpacken, WseAnzahl},
    };
    struct Leser {
        const char* name;
        long (*wert)();
    };
    const Leser leser[] = {
        {"GesAnzahl", [] { return static_cast<long>(GesAnzahl()); }},
        {"BtlAnzahl", [] { return static_cast<long>(BtlAnzahl()); }},
        {"GtxAnzahl", [] { return static_cast<long>(GtxAnzahl(0, nullptr, -1)); }},
        {"GesPacken", [] { return GesPacken(nullptr); }},
        {"BtlPacken", [] { return BtlPacken(nullptr); }},
        {"GtxSichern", [] { return GtxSichern(nullptr); }},
        {"ZtxSichern", [] { return ZtxSichern(nullptr); }},
        {"WsePacken", [] { return WsePacken(nullptr); }},
        {"BMGeladen", [] { return static_cast<long>(BMGeladen()); }},
    };
    // sofort: read at once (the reference); else through BmDatenNeuLaden.
    const auto neu = [](bool sofort) {
        BMZuruecksetzen();
        BMStart();
        if (sofort)
            BMDateiLesen();
        else
            BmDatenNeuLaden();
    };
    for (const Leser& l : leser) {
        SCOPED_TRACE(l.name);
        neu(true);
        const long soll = l.wert();
        neu(false);
        EXPECT_EQ(l.wert(), soll);
    }
    // The stand moves by one load either way, and only when asked.
    neu(false);
    const int stand = BMStand();
    BmDatenNeuLaden();
    EXPECT_EQ(BMStand(), stand + 1);
    ASSERT_EQ(GesAnzahl(), 3);

    neu(true);
    std::vector<int> anzahlen;
    for (const Teil& t : teile) anzahlen.push_back(t.anzahl());
    for (size_t i = 0; i < std::size(teile); ++i) {
        SCOPED_TRACE(teile[i].name);
        BMZuruecksetzen();
        BMStart();  // nothing read: the snapshots of empty lists
        std::vector<char> leer(static_cast<size_t>(teile[i].packen(nullptr)));
        teile[i].packen(leer.data());
        neu(false);
        teile[i].entpacken(leer.data());
        for (size_t j = 0; j < std::size(teile); ++j)
            EXPECT_EQ(teile[j].anzahl(), i == j ? 0 : anzahlen[j]) << teile[j].name;
    }
}

TEST_F(Bm, ServicesReachTheModelThroughItsTable)
{
    kopieren("BMittel.zvk", "BMittel.zvk");
    vorgaben("BMuse 1\nBMnorm 1\nSPblatt 12\n");
    BMStart();
    ModGeraet m;
    ASSERT_EQ(ModDienst().GesHolen(1, &m), 0);
    EXPECT_STREQ(m.kg, "-M1");
    EXPECT_STREQ(m.kz, "=A1-M1");
    EXPECT_EQ(m.art, 5);
    ModBauteil b;
    ASSERT_EQ(ModDienst().BtlSuchen(1, "U", 1, &b), 1);
    EXPECT_STREQ(b.ze, "002");
    EXPECT_EQ(b.platziert, 1);
    EXPECT_EQ(ModDienst().BtlIstUnter("a"), 1);
    EXPECT_EQ(ModDienst().BtlIstUnter("D"), 0);
    EXPECT_EQ(ModDienst().BmEinst()->bmnorm, 1);
    EXPECT_EQ(ModDienst().BmEinst()->spblatt, 12);
    EXPECT_EQ(ModDienst().BmEinst()->bmuse, 1);

    // Equipment references in drawing texts expand over the file's data.
    const struct {
        const char* ref;
        const char* wert;
    } refs[] = {{"@Y0001U", "Motor 3~"}, {"@Y0001Ua2", "K"}, {"@Y0009U", ""}};
    for (const auto& r : refs) {
        char t[100];
        std::snprintf(t, sizeof t, "%s", r.ref);
        YRefAufloesen(t, sizeof t);
        EXPECT_STREQ(t, r.wert) << r.ref;
    }
}

}  // namespace
