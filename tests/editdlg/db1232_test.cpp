// The library chooser: the dispo library's names, and the warning when the
// configured library cannot be opened.
#include <gtest/gtest.h>

#include "editdlg/db1232.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/editdlg/bautpruef.h"
#include "tests/equipment/bmtest.h"

namespace {

// The message box questions are cleared, so b.meldungen() reports only the warnings of this test.
struct Db1232 : bmtest::BmTest {
    bautpruef::BautHilfe b;
    void SetUp() override
    {
        BmTest::SetUp();
        b.start();
        plNachrichtBoxFragenLeeren();
    }
    void TearDown() override
    {
        b.ende();
        BmTest::TearDown();
    }
};

TEST_F(Db1232, NamesOfTheDispoLibraryOrTheWarning)
{
    const std::string bib = b.kopie("BAUTEILE.L10", "BAUTEILE.DIS");
    // The copied library gets D1 added; M1 comes from the copy.
    b.dazu(bib, {"D1"});
    VerSetzen(2, (b.o.pfad.string() + "/").c_str());
    vorgaben("BMuse 1\nBMdzus DIS\nBMpzus XYZ\n");
    BMStart();
    std::vector<std::string> n;
    // Index 0 lists the dispo library DIS from folder 2, sorted by name.
    ASSERT_EQ(Db1232Namen(0, "", &n), 0);
    EXPECT_EQ(n, (std::vector<std::string>{"D1", "M1"}));
    EXPECT_STREQ(Db1232Titel(0), "Dispobauteil");
    // XYZ cannot be opened, so index 1 returns -1 with an empty list and a single warning.
    EXPECT_EQ(Db1232Namen(1, "", &n), -1);
    EXPECT_TRUE(n.empty());
    EXPECT_EQ(b.meldungen(), std::vector<std::string>{"Kann Bauteildatei XYZ nicht \xF6" "ffnen."});
    ASSERT_EQ(Db1232Namen(2, bib.c_str(), &n), 0);  // contact mirror: the editor's library
    EXPECT_EQ(n.size(), 2u);
    // Folder 2 is set back so later tests do not see it.
    VerSetzen(2, "");
}

}  // namespace
