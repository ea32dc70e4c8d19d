// Texts longer than their symbol's room: breakers side by side at the
// everyday pitch of 20 mm with their text 1 "Leitungsschutzschalter", the
// middle one's typed on the Betriebsmittel page with forty characters, a
// cable with its type below. The sheet and its PDF show a device's text in
// up to three lines below the first, each within the room, cut only where
// these end, and nothing overprints its neighbours.
#include "tests/alltag/alltag_pruef.h"

namespace alltag {
namespace {

class LangerText : public Alltag {
protected:
    // Text 1 of device `kennung` typed on the Betriebsmittel page.
    void text1Geben(const char* kennung, const std::string& text)
    {
        ModusUmschalten(MODUS_BML);
        pumpen();
        HWND seite = BmlFenster();
        ASSERT_NE(seite, 0u);
        rahmenKlicken(seite, 3120);
        BmlGeheZu(ids.at(kennung));
        pumpen();
        rahmenZeileKlicken(GetDlgItem(seite, 3200), 0);
        rahmenKlicken(seite, 2510);
        pumpen();
        HWND d = wiDlgSuchen("DB1357");
        ASSERT_NE(d, 0u);
        tippen(d, 3000, text.c_str());
        klick(d, 2500);
        ASSERT_EQ(wiDlgSuchen("DB1357"), 0u);
        ModusUmschalten(MODUS_EDIT);
        pumpen();
        speichern();
    }
};

// The words of a PDF page inside a box (mm from the sheet's lower left
// corner, as the drawing's coordinates), line by line from the top, a word
// broken at a line's end joined again.
std::string textIn(const fs::path& pdf, int seite, double x0, double y0, double x1, double y1)
{
    const auto seiten = lesbar::seitenLesen(
        lesbar::ausgabe("pdftotext -bbox-layout -enc UTF-8 -f " + std::to_string(seite) + " -l " +
                        std::to_string(seite) + " '" + pdf.string() + "' - 2>/dev/null"),
        false);
    if (seiten.empty()) return "";
    const lesbar::Seite& s = seiten[0];
    const double mm = 420.0 / s.breite;   // an A3 sheet across the page
    std::vector<std::tuple<double, double, std::string>> w;
    for (const lesbar::Wort& x : s.woerter) {
        const double cx = (x.x0 + x.x1) / 2 * mm, cy = 297.0 - (x.y0 + x.y1) / 2 * mm;
        if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1) w.emplace_back(std::round(-cy * 2) / 2, cx, x.text);
    }
    std::sort(w.begin(), w.end());
    std::string t;
    double zeile = 0;
    for (const auto& [y, x, text] : w) {
        const bool neu = !t.empty() && y != zeile;
        const bool getrennt = neu && t.size() > 1 && t.back() == '-' && std::isalpha(static_cast<unsigned char>(t[t.size() - 2])) &&
                              std::isalpha(static_cast<unsigned char>(text[0]));
        if (getrennt) t.pop_back();
        else if (!t.empty()) t += ' ';
        t += text;
        zeile = y;
    }
    return t;
}

TEST_F(LangerText, ADevicesText1GoesOnInLinesBesideItsSymbolOnTheSheetAndInThePdf)
{
    starten("langtext");
    ASSERT_FALSE(HasFatalFailure());
    ausVorlage("Lang");
    ASSERT_FALSE(HasFatalFailure());
    stamm = "Lang";
    blattAnlegen("Lang", "02", "Lang");
    ASSERT_FALSE(HasFatalFailure());
    bearbeiten("Lang.02");
    ASSERT_FALSE(HasFatalFailure());
    rahmen();
    setzen("02", {{"LS1", 40, 240, "-F1"},
                  {"LS1", 60, 240, "-F2"},
                  {"LS1", 80, 240, "-F3"},
                  {"KABEL", 60, 215, "-W1", Art::Geraet, "NYM-J 5x2,5"}});
    ASSERT_FALSE(HasFatalFailure());
    speichern();
    const std::string lang = "Leitungsschutzschalter B16 Kueche rechts";
    ASSERT_EQ(lang.size(), 40u);
    text1Geben("-F2", lang);
    ASSERT_FALSE(HasFatalFailure());
    if (const char* bilder = std::getenv("VELMO_BILDER"))
        plHeadlessPng(anwHauptfenster(), (std::string(bilder) + "/langtext.png").c_str());

    const int seiten = pdfExport();
    ASSERT_EQ(seiten, 2);
    const fs::path pdf = projekt / (stamm + ".pdf");
    pdfBehalten(pdf);
    // Text 1 right-aligned 4.5 mm left of its symbol, 9.5 mm below its top,
    // within its 14 mm, its further lines below the first, above the cable:
    // the breakers' own text whole, the typed one in three lines, cut only
    // where these end.
    EXPECT_EQ(textIn(pdf, 2, 40 - 4.5 - 14.5, 240 - 19, 40 - 4, 240 - 8), "Leitungsschutzschalter");
    EXPECT_EQ(textIn(pdf, 2, 80 - 4.5 - 14.5, 240 - 19, 80 - 4, 240 - 8), "Leitungsschutzschalter");
    const std::string f2 = textIn(pdf, 2, 60 - 4.5 - 14.5, 240 - 19, 60 - 4, 240 - 8);
    ASSERT_FALSE(f2.empty());
    EXPECT_EQ(f2.back(), '.') << f2;
    EXPECT_EQ(lang.rfind(f2.substr(0, f2.size() - 1), 0), 0u) << f2;
    EXPECT_EQ(textIn(pdf, 2, 60 - 4.5 - 10.5, 240 - 7.5, 60 - 4, 240 - 3.5), "-F2");
    // The cable's type right of it, whole in its own room.
    EXPECT_NE(pdfText(pdf, 2).find("NYM-J 5x2,5"), std::string::npos);
    lesbarPruefen(pdf);
}

// The everyday texts on one sheet of a new project, as typed on the
// Betriebsmittel page or chosen among the definitions: a 4-pole RCD, a
// 2-pole one, breakers side by side, a cable chosen by its type, a
// contactor with its mirror below it.
TEST_F(LangerText, EverydayTextsShowWholeAtTheirSymbolsAndInTheMirrorOnlyTheLongestIsCut)
{
    starten("alltagstext");
    ASSERT_FALSE(HasFatalFailure());
    ausVorlage("Text");
    ASSERT_FALSE(HasFatalFailure());
    stamm = "Text";
    blattAnlegen("Text", "02", "Texte");
    ASSERT_FALSE(HasFatalFailure());
    bearbeiten("Text.02");
    ASSERT_FALSE(HasFatalFailure());
    rahmen();
    setzen("02", {{"FI", 50, 255, "-F1"},
                  {"FI2", 120, 255, "-F2"},
                  {"LS1", 170, 255, "-F3"},
                  {"LS1", 190, 255, "-F4"},
                  {"LS1", 210, 255, "-F5"},
                  {"KABEL", 60, 190, "-W1", Art::Geraet, "NYM-J 5x2,5"},
                  {"KABEL-S", 140, 190, "-W2"},
                  {"SPULE", 270, 255, "-K1"},
                  {"SPULE", 340, 255, "-K2"},
                  {"SCHLIESSER", 270, 150, "-K1", Art::Kontakt},
                  {"SCHLIESSER", 340, 150, "-K2", Art::Kontakt}});
    ASSERT_FALSE(HasFatalFailure());
    spiegelSetzen("02", "-K1");
    spiegelSetzen("02", "-K2");
    ASSERT_FALSE(HasFatalFailure());
    speichern();
    const std::string lang = "Leitungsschutzschalter B16 Kueche rechts";
    text1Geben("-F1", "RCD 40 A / 30 mA 4-polig");
    text1Geben("-F2", "Fehlerstromschutzschalter Typ A");
    text1Geben("-F3", lang);
    text1Geben("-K2", lang);
    ASSERT_FALSE(HasFatalFailure());
    if (const char* bilder = std::getenv("VELMO_BILDER"))
        plHeadlessPng(anwHauptfenster(), (std::string(bilder) + "/alltagstext.png").c_str());

    const int seiten = pdfExport();
    ASSERT_EQ(seiten, 2);
    const fs::path pdf = projekt / (stamm + ".pdf");
    pdfBehalten(pdf);
    // Text 1 right-aligned 4.5 mm left of its symbol, its lines going down
    // beside it 5 mm apart: the RCDs' five lines hold their texts whole,
    // broken between syllables; the breaker's three lines hold its own text
    // (broken where the room ends: its syllables would take five) and cut
    // the typed forty letters only where they end.
    const auto links = [&](double x, double y, double unten) { return textIn(pdf, 2, x - 4.5 - 14.5, y - unten, x - 4, y - 7.5); };
    EXPECT_EQ(links(50, 255, 31), "RCD 40 A / 30 mA 4-polig");
    EXPECT_EQ(links(120, 255, 31), "Fehlerstromschutzschalter Typ A");
    EXPECT_EQ(links(190, 255, 19), "Leitungsschutzschalter");
    const std::string f3 = links(170, 255, 19);
    ASSERT_FALSE(f3.empty());
    EXPECT_EQ(f3.back(), '.') << f3;
    EXPECT_EQ(lang.rfind(f3.substr(0, f3.size() - 1), 0), 0u) << f3;
    EXPECT_GE(f3.size(), 20u) << f3;
    // A cable's type with its cross-section, right of its line.
    EXPECT_EQ(textIn(pdf, 2, 60 + 10.5, 190 - 7, 60 + 41, 190 - 2), "NYM-J 5x2,5");
    const std::string seite = pdfText(pdf, 2);
    EXPECT_NE(seite.find("LiYCY 4x0,75"), std::string::npos) << seite;
    // The mirrors' headers: the contactor's texts whole, the typed forty
    // letters cut at the column's 36 mm with a mark.
    EXPECT_EQ(textIn(pdf, 2, 270 - 1, 235 - 3, 270 + 37, 235 + 3), "Sch\xc3\xbctz");
    const std::string k2 = textIn(pdf, 2, 340 - 1, 235 - 3, 340 + 37, 235 + 3);
    ASSERT_FALSE(k2.empty());
    EXPECT_EQ(k2.back(), '.') << k2;
    EXPECT_EQ(lang.rfind(k2.substr(0, k2.size() - 1), 0), 0u) << k2;
    EXPECT_NE(seite.find("Sch\xc3\xbctz 9 A 24 V DC"), std::string::npos) << seite;
    lesbarPruefen(pdf);
}

}  // namespace
}  // namespace alltag
