// Row texts of the equipment list dialogs and the library switch of the
// dispo and principle lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editdlg/bmdlg.h"
#include "editdlg/bmlisten.h"
#include "model/befehl.h"
#include "model/beffifo.h"

namespace {

std::vector<std::string> schlange()
{
    std::vector<std::string> v;
    while (BefAnzahl() > 0) {
        BEF b;
        BefVorne(&b);
        BefEntfernen();
        v.push_back(std::to_string(b.code) + ":" + b.text);
    }
    return v;
}

TEST(BmListen, ComponentRowIsReadBackWordByWord)
{
    appbteil b{};
    b.id = 0x2A;
    std::strcpy(b.cd, "U");
    b.nr = 3;
    b.platziert = 1;
    std::strcpy(b.bl, "KONTAKT");
    const std::string lang(70, 'x');
    for (const std::string& sichtbar : {std::string("U   KONTAKT    Schliesser"), lang}) {
        char z[200];
        Db1359Zeile(z, sizeof z, sichtbar.c_str(), &b);
        EXPECT_EQ(std::string(z).substr(60), "1 002A U 3 KONTAKT");
        int p = 0, nr = 0;
        uint32_t id = 0;
        char code[9], name[41];
        ASSERT_EQ(Db1359ZeileLesen(z, &p, &id, code, sizeof code, &nr, name, sizeof name), 0);
        EXPECT_EQ(p, 1);
        EXPECT_EQ(id, 0x2Au);
        EXPECT_STREQ(code, "U");
        EXPECT_EQ(nr, 3);
        EXPECT_STREQ(name, "KONTAKT");
    }
    int p, nr;
    uint32_t id;
    char code[9], name[41];
    EXPECT_EQ(Db1359ZeileLesen("zu kurz", &p, &id, code, sizeof code, &nr, name, sizeof name), -1);
    const std::string ohneName = std::string(60, ' ') + "0 0001 U 1";
    EXPECT_EQ(Db1359ZeileLesen(ohneName.c_str(), &p, &id, code, sizeof code, &nr, name, sizeof name), -1);
}

TEST(BmListen, IdentifierWidthByItsLength)
{
    const struct {
        const char* kenn;
        std::string aus;
    } faelle[] = {{"K1", "K1        "},
                  {"0123456789", "0123456789"},
                  {"=A1-K1", "=A1-K1    "},
                  {"=A1+B2-K12", "=A1+B2-K12"},
                  {"=A1+B2-K12X", "=A1+B2-K12X     "},
                  {"=ANLAGE1+ORT2-K12345", "=ANLAGE1+ORT2-K12345"},
                  {"=ANLAGE1+ORT2-K123456", "=ANLAGE1+ORT2-K12345"}};
    for (const auto& f : faelle) {
        char a[40];
        Db1362Kennung(a, sizeof a, f.kenn);
        EXPECT_EQ(std::string(a), f.aus) << f.kenn;
    }
}

TEST(BmListen, LibrarySwitchQueuesOnlyARememberedLibrary)
{
    BefQueueInit();
    BefLeeren();
    Db1362Bib z{};
    Db1362BibOeffnen(&z, "PRI", "pri");  // the principle library is current
    EXPECT_TRUE(schlange().empty());
    Db1362BibSchliessen(&z);
    EXPECT_TRUE(schlange().empty());  // no BD with an empty name

    Db1362BibOeffnen(&z, "PRI", "L10");
    EXPECT_EQ(schlange(), std::vector<std::string>{"35:PRI"});
    Db1362BibSchliessen(&z);
    EXPECT_EQ(schlange(), std::vector<std::string>{"35:L10"});
    Db1362BibSchliessen(&z);
    EXPECT_TRUE(schlange().empty());
}

// The parts' rows of "Unterbauteile" and "Unterbauteile zuweisen" show the
// library's symbol names whole, as long as the shipped ones run
// ("SCHLIESSER-AV" is another part than "SCHLIESSER"), and every part's type
// whole (a terminal strip's "Neutralleiterklemme"), each column as wide as
// the longest of the device's parts, so the shipped strip's rows leave a
// count like "(99)" room in the narrowest list (39 letters).
TEST(BmListen, PartRowsShowNamesAndTypesWhole)
{
    const auto teil = [](const char* cd, const char* bl, const char* tt) {
        appbteil b{};
        std::strcpy(b.cd, cd);
        std::strcpy(b.bl, bl);
        std::strcpy(b.tt, tt);
        b.nr = 99;
        return b;
    };
    const std::vector<std::vector<appbteil>> geraete = {
        {teil("Ua", "HAUPTKONTAKT", "Hauptkontakte"), teil("Ub", "SCHLIESSER-AV", "Schlie\xdf" "er AV")},
        {teil("Ua", "KLEMME-NR", "Reihenklemme"), teil("Uc", "KLEMME-PE", "Schutzleiterklemme"),
         teil("Ud", "KLEMME-N", "Neutralleiterklemme")},
        {teil("Ua", "X", "Typ mit zwanzig Zeic")},
    };
    for (const std::vector<appbteil>& teile : geraete) {
        const BmdTeilBreiten breiten = BmdTeilBreitenVon(teile);
        size_t typSpalte = std::string::npos;
        for (const appbteil& b : teile) {
            const std::string z = BmdTeilText(b, breiten);
            SCOPED_TRACE(z);
            EXPECT_EQ(z.rfind(std::string(b.cd) + " " + b.bl + " ", 0), 0u);
            const size_t t = z.find(b.tt);
            ASSERT_NE(t, std::string::npos);
            // the types in one column, the count after them
            if (typSpalte == std::string::npos) typSpalte = t;
            EXPECT_EQ(t, typSpalte);
            EXPECT_EQ(z.substr(z.size() - 4), "(99)");
            EXPECT_EQ(z.find("(99)"), typSpalte + static_cast<size_t>(breiten.typ) + 1);
            EXPECT_LE(z.size(), 39u);
        }
    }
}

}  // namespace
