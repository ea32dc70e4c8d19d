// Labelling cores as a new user places them: a cable, then its three cores taken
// from its list of parts, each placed so close that its label point lies on
// the cable's type text or beside the core placed before. The labelling
// window names the core, offers its number resolved, and OK numbers that
// core without touching any other text; a number given later on the
// Betriebsmittel page shows on the drawing and in the PDF.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

class Beschriften : public Alltag {};

// The texts of the open drawing at (x, y).
std::vector<std::string> texteBei(double x, double y)
{
    std::vector<std::string> r;
    for (const Text& t : texteDerZeichnung())
        if (std::fabs(t.x - x) < 0.01 && std::fabs(t.y - y) < 0.01) r.push_back(t.gezeigt);
    return r;
}

TEST_F(Beschriften, CoresPlacedCloseAreNumberedAsPlacedAndKeepANumberGivenLater)
{
    starten("beschriften");
    ASSERT_FALSE(HasFatalFailure());
    ausVorlage("Adern");
    ASSERT_FALSE(HasFatalFailure());
    stamm = "Adern";
    blattAnlegen("Adern", "02", "Adern");
    ASSERT_FALSE(HasFatalFailure());
    bearbeiten("Adern.02");
    ASSERT_FALSE(HasFatalFailure());
    rahmen();
    setzen("02", {{"KABEL", 160, 150, "-W1"}});
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t w = ids.at("-W1");
    std::vector<Text> vorher = texteDerZeichnung();
    ASSERT_FALSE(texteBei(171, 146).empty()) << "the cable's type text, where the first core's label goes";

    // Each core 1 beside the last, the first by the cable's type text.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("core " + std::to_string(i + 1));
        nach(168.5 + i, 148.5);
        ausListeSetzen("ADER", w);
        ASSERT_FALSE(HasFatalFailure());
        HWND d = wiDlgSuchen("DB1354");
        ASSERT_NE(d, 0u) << rahmenLetzteMeldung();
        char titel[200] = "";
        GetWindowText(d, titel, sizeof titel);
        EXPECT_NE(std::string(titel).find("-W1"), std::string::npos) << titel;
        if (i == 0 && std::getenv("VELMO_BILDER"))
            plHeadlessPng(d, (std::string(std::getenv("VELMO_BILDER")) + "/db1354_ader.png").c_str());
        EXPECT_EQ(feld(d, 3000), std::to_string(i + 1)) << "the core's next number, never a reference";
        klick(d, 2500);
        if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
        pumpen();
        const std::vector<Text> da = texteDerZeichnung();
        EXPECT_TRUE(std::any_of(da.begin(), da.end(), [&](const Text& t) { return t.gezeigt == std::to_string(i + 1); }))
            << "the core's own label";
    }
    // Nothing that stood before was replaced.
    const std::vector<Text> jetzt = texteDerZeichnung();
    for (const Text& t : vorher) {
        const bool da = std::any_of(jetzt.begin(), jetzt.end(),
                                    [&](const Text& j) { return j.x == t.x && j.y == t.y && j.gezeigt == t.gezeigt; });
        EXPECT_TRUE(da) << t.gezeigt << " at " << t.x << "," << t.y;
    }
    std::vector<std::string> nr;
    for (const Nummer& n : nummern(w))
        if (n.code != "H") nr.push_back(n.nr);
    std::sort(nr.begin(), nr.end());
    EXPECT_EQ(nr, (std::vector<std::string>{"1", "2", "3"}));
    speichern();

    // Core 3 numbered 83 in the Text field of the Betriebsmittel page.
    ModusUmschalten(MODUS_BML);
    pumpen();
    HWND seite = BmlFenster();
    ASSERT_NE(seite, 0u);
    rahmenKlicken(seite, 3120);
    BmlGeheZu(w);
    pumpen();
    HWND liste = GetDlgItem(seite, 3200);
    int zeile = -1;
    for (int i = 0; i < static_cast<int>(SendMessage(liste, LB_GETCOUNT, 0, 0)) && zeile < 0; ++i) {
        char r[300] = "";
        SendMessage(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r));
        std::istringstream wo(r + 1);
        std::vector<std::string> wort;
        for (std::string x; wo >> x;) wort.push_back(x);
        if (r[0] != '\xB7' && wort.size() >= 2 && wort[0] == "ADER" && wort[1] == "3") zeile = i;
    }
    ASSERT_GE(zeile, 0);
    rahmenZeileKlicken(liste, zeile);
    tippen(seite, 3090, "83");
    rahmenKlicken(seite, 2500);
    ModusUmschalten(MODUS_EDIT);
    pumpen();
    const std::vector<Text> danach = texteDerZeichnung();
    EXPECT_TRUE(std::any_of(danach.begin(), danach.end(), [](const Text& t) { return t.gezeigt == "83"; }))
        << "the drawing shows the new number";
    EXPECT_FALSE(std::any_of(danach.begin(), danach.end(), [](const Text& t) { return t.gezeigt == "3"; }));
    speichern();
    const int seiten = pdfExport();
    ASSERT_GE(seiten, 2);
    std::string alles;
    for (int n = 1; n <= seiten; ++n) alles += pdfText(projekt / (stamm + ".pdf"), n);
    EXPECT_NE(alles.find("83"), std::string::npos) << "the PDF shows it too";
    EXPECT_EQ(alles.find('@'), std::string::npos);
    // Legible but for what this circuit makes on purpose: cores placed 1 mm
    // apart print their numbers and the cable's identifier over each
    // other. Nothing leaves the page or runs through the frame, and each
    // page shows its frame.
    const lesbar::Befund b = lesbar::pruefen(projekt / (stamm + ".pdf"));
    EXPECT_GT(b.woerter, 0) << "pdftotext read no words";
    EXPECT_EQ(b.ausserhalb + b.rahmen + b.ohneRahmen, 0) << b.bericht;
}

}  // namespace
}  // namespace alltag
