// A new user's control cable with six cores: the shipped definitions offer
// "Steuerleitung 6G1,5", its six cores come from its list of parts, each
// placed 10 mm from the last, and the labelling window numbers them 1 to 6
// as they are placed, never offering a reference or taking another text.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

class SechsAdern : public Alltag {};

TEST_F(SechsAdern, TheSixCoresOfTheShippedControlCableAreNumberedAsPlaced)
{
    starten("sechsadrig");
    ASSERT_FALSE(HasFatalFailure());
    ausVorlage("Steuerung");
    ASSERT_FALSE(HasFatalFailure());
    stamm = "Steuerung";
    blattAnlegen("Steuerung", "02", "Kabel");
    ASSERT_FALSE(HasFatalFailure());
    bearbeiten("Steuerung.02");
    ASSERT_FALSE(HasFatalFailure());
    rahmen();
    setzen("02", {{"KABEL", 100, 150, "-W1", Art::Geraet, "Steuerleitung 6G1,5"}});
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t w = ids.at("-W1");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("core " + std::to_string(i + 1));
        nach(130 + 10 * i, 150);
        ausListeSetzen("ADER", w);
        ASSERT_FALSE(HasFatalFailure());
        HWND d = wiDlgSuchen("DB1354");
        ASSERT_NE(d, 0u) << rahmenLetzteMeldung();
        EXPECT_EQ(feld(d, 3000), std::to_string(i + 1)) << "the core's next number";
        klick(d, 2500);
        if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
        pumpen();
    }
    std::vector<std::string> nr;
    for (const Nummer& n : nummern(w))
        if (n.code != "H") nr.push_back(n.nr);
    std::sort(nr.begin(), nr.end());
    EXPECT_EQ(nr, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    const std::vector<Text> da = texteDerZeichnung();
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(std::any_of(da.begin(), da.end(), [&](const Text& t) { return t.gezeigt == std::to_string(i); }))
            << "core " << i << " shows its number";
    EXPECT_TRUE(std::any_of(da.begin(), da.end(), [](const Text& t) { return t.gezeigt == "Steuerleitung 6G1,5"; }))
        << "the cable's type text stays";
    speichern();
    EXPECT_EQ(pdfExport(), 2) << "the cover and the sheet";
    lesbarPruefen(projekt / (stamm + ".pdf"));
}

}  // namespace
}  // namespace alltag
