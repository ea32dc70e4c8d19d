// The editor's way through a user's job on the running frame, on a working
// copy of the demo project: what is placed where a symbol already stands,
// what the assignment windows do while commands wait, what undo takes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "editdlg/pruefnaht.h"
#include "editdlg/zuordnung.h"
#include "editdlg/zuoplatz.h"
#include "editor/pruefnaht.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "equipment/ges.h"
#include "frame/modus.h"
#include "model/edhaken.h"
#include "model/tempzeic.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/tools/demokopie.h"
#include "winlib/dialog.h"

namespace fs = std::filesystem;

namespace {

class EditorwegRahmen : public ::testing::Test {
protected:
    DemoKopie demo;
    fs::path vorher;
    std::vector<std::string> args;
    std::vector<const char*> argv;

    void SetUp() override
    {
        std::ofstream(fs::path(demo.projekt()) / "BMListe.txt") << "H ~M1~Motor Pumpe~-M^~~0~~MP~~~~0~\r\n"
                                                                    "H ~M1~Motor Luefter~-M^~~0~~ML~~~~0~\r\n"
                                                                    "H ~SCHILD3~Schild~-S^~~0~~SC~~~~0~\r\n";
        std::ofstream(fs::path(demo.wurzel()) / "befehle.txt") << "open " + demo.projekt() + "/HV1.08\n";
        rahmenUmgebung(demo.wurzel());
        vorher = fs::current_path();
        fs::current_path(demo.wurzel());
        rahmenStarten(args, argv, {"-W=1", "-A=befehle.txt", "Projekt"});
        if (HasFatalFailure()) return;
        plHeadlessPumpen();
        plNachrichtBoxFragenLeeren();
        rahmenZeichnungBearbeiten("HV1.08");
        ASSERT_EQ(Modus(), MODUS_EDIT);
        ASSERT_EQ(AppAktiv(), 1);
        HbzImmerFragenSetzen(0);
    }
    void TearDown() override
    {
        rahmenBeenden();
        fs::current_path(vorher);
    }
    static void dialogeZu()
    {
        for (const char* n : {"DB1354", "DB1350", "DB1352"})
            if (HWND offen = wiDlgSuchen(n)) SendMessage(offen, WM_CLOSE, 0, 0);
        rahmenPumpen();
    }
};

// The main-component list's insertion of "Motor Luefter" where a motor
// stands is refused: nothing is placed, and the next motor placed elsewhere
// is asked for as usual, not made a "Motor Luefter" silently.
TEST_F(EditorwegRahmen, ARefusedInsertionLeavesNothingPending)
{
    eingabeZeile("BW 60 0");
    const STT vor = *modh::EditorZustand();
    eingabeZeile("ZB M1");
    HWND d = wiDlgSuchen("DB1350");
    ASSERT_NE(d, 0u) << StatusLetzterText();
    SendMessage(d, WM_COMMAND, 2500, 0);  // the first definition
    rahmenPumpen();
    dialogeZu();
    const int objekte = TzAnzahl(), geraete = GesAnzahl();
    const STT nach = *modh::EditorZustand();
    char z[80];
    std::snprintf(z, sizeof z, "BW %.3f %.3f", vor.x - nach.x, vor.y - nach.y);
    eingabeZeile(z);
    ASSERT_EQ(HbzPlatzieren(1, 0, nullptr), 0);
    rahmenPumpen();
    EXPECT_NE(std::string(StatusLetzterText()).find("bereits vorhanden"), std::string::npos) << StatusLetzterText();
    EXPECT_EQ(TzAnzahl(), objekte);
    EXPECT_EQ(GesAnzahl(), geraete);

    eingabeZeile("BW 0 -40");
    eingabeZeile("ZB M1");
    EXPECT_EQ(GesAnzahl(), geraete) << "not assigned without the question";
    EXPECT_EQ(HbzGeladen(), 1);
    dialogeZu();
}

// The placed symbols of `name`, where they stand.
std::vector<std::pair<double, double>> symbole(const char* name)
{
    std::vector<std::pair<double, double>> orte;
    for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
        BEF b;
        STT s;
        if (TzObjHolen(id, &b, &s) == 0 && BefIstZB(b.code) && std::strcmp(b.text, name) == 0) orte.emplace_back(s.x, s.y);
    }
    return orte;
}

bool steht(const char* name, double x, double y)
{
    for (const auto& o : symbole(name))
        if (std::fabs(o.first - x) < 0.01 && std::fabs(o.second - y) < 0.01) return true;
    return false;
}

// "Ueberspringen" ends the question for a motor: the next motor placed is
// asked for, not the skipped one; "Nicht zugewiesen..." lists the skipped
// one; marked by "Element markieren" it goes with Bearbeiten > Loeschen.
TEST_F(EditorwegRahmen, ASkippedSymbolIsListedAsNotAssignedAndCanBeDeleted)
{
    eingabeZeile("BW 60 0");
    const STT p = *modh::EditorZustand();
    eingabeZeile("ZB M1");
    HWND d = wiDlgSuchen("DB1350");
    ASSERT_NE(d, 0u) << StatusLetzterText();
    SendMessage(d, WM_COMMAND, 2501, 0);  // Ueberspringen
    rahmenPumpen();
    EXPECT_EQ(HbzGeladen(), 0) << "nothing asked any more";
    dialogeZu();

    ASSERT_TRUE(menueWaehlen(1356));
    rahmenPumpen();
    HWND n = wiDlgSuchen("DB1356");
    ASSERT_NE(n, 0u);
    bool gelistet = false;
    for (int i = 0; i < SendDlgItemMessage(n, 3100, LB_GETCOUNT, 0, 0); ++i) {
        char t[300] = "";
        SendDlgItemMessage(n, 3100, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
        if (std::strstr(t, "M1")) gelistet = true;
    }
    EXPECT_TRUE(gelistet) << "the skipped motor is listed as not assigned";
    SendMessage(n, WM_CLOSE, 0, 0);
    rahmenPumpen();
    EXPECT_EQ(HbzGeladen(), 0) << "the list does not ask again";
    dialogeZu();

    eingabeZeile("BW 0 -40");
    eingabeZeile("ZB M1");
    char name[40];
    double x = 0, y = 0;
    int art = 0;
    uint32_t id = 0;
    ASSERT_EQ(HbzAktuell(name, sizeof name, &x, &y, &art, &id), 0);
    EXPECT_NEAR(y, p.y - 40, 0.01) << "the new motor is asked for, not the skipped one";
    dialogeZu();

    ASSERT_TRUE(steht("M1", p.x, p.y));
    char z[80];
    std::snprintf(z, sizeof z, "_BA %.3f %.3f", p.x, p.y);
    eingabeZeile(z);
    ASSERT_TRUE(menueWaehlen(1230));
    rahmenPumpen();
    HWND m = wiDlgSuchen("DB1230");
    ASSERT_NE(m, 0u);
    HWND liste = GetDlgItem(m, 3100);
    int zeile = -1;
    for (int i = 0; i < SendMessage(liste, LB_GETCOUNT, 0, 0); ++i) {
        char t[300] = "";
        SendMessage(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
        if (std::strstr(t, "M1")) zeile = i;
    }
    ASSERT_GE(zeile, 0) << "the motor is offered for marking";
    rahmenZeileKlicken(liste, zeile);
    SendMessage(m, WM_COMMAND, 2500, 0);
    rahmenPumpen();
    ASSERT_GT(TzMarkAnzahl(), 0);
    ASSERT_TRUE(menueWaehlen(1320));  // Bearbeiten > Loeschen
    rahmenPumpen();
    EXPECT_FALSE(steht("M1", p.x, p.y)) << "the stray motor is deleted";
    EXPECT_TRUE(steht("M1", p.x, p.y - 40));
}

// Two motors placed, the second while the first one's question waits: each
// answer is one undo step with its motor. Undone right after the first
// answer, the first motor goes with its item and the second is still
// asked for; answered both, undo takes the second motor with its item,
// then the first; redo brings them back with their items, nothing asked.
TEST_F(EditorwegRahmen, OneUndoTakesAQueuedSymbolWithItsAssignment)
{
    const int geraete = GesAnzahl(), ohne = TzAnzahl();
    eingabeZeile("BW 60 0");
    const STT a = *modh::EditorZustand();
    eingabeZeile("ZB M1");
    HWND d = wiDlgSuchen("DB1350");
    ASSERT_NE(d, 0u) << StatusLetzterText();
    eingabeZeile("BW 0 -40");
    eingabeZeile("ZB M1");
    ASSERT_TRUE(steht("M1", a.x, a.y - 40));
    const auto gefragt = [] {
        char name[40];
        double x = 0, y = 0;
        int art = 0;
        uint32_t id = 0;
        return HbzAktuell(name, sizeof name, &x, &y, &art, &id) == 0 ? y : -1.0;
    };
    ASSERT_NEAR(gefragt(), a.y, 0.01) << "the first motor is asked for first";
    SendMessage(d, WM_COMMAND, 2500, 0);
    rahmenPumpen();
    ASSERT_EQ(GesAnzahl(), geraete + 1);
    ASSERT_NEAR(gefragt(), a.y - 40, 0.01) << "then the second";

    eingabeZeile("UDO");
    EXPECT_FALSE(steht("M1", a.x, a.y)) << "the first motor goes with its item";
    EXPECT_EQ(GesAnzahl(), geraete);
    EXPECT_TRUE(steht("M1", a.x, a.y - 40));
    EXPECT_NEAR(gefragt(), a.y - 40, 0.01) << "the second is still asked for";
    eingabeZeile("RDO");
    EXPECT_TRUE(steht("M1", a.x, a.y));
    EXPECT_EQ(GesAnzahl(), geraete + 1);
    EXPECT_NEAR(gefragt(), a.y - 40, 0.01);

    d = wiDlgSuchen("DB1350");
    ASSERT_NE(d, 0u);
    SendMessage(d, WM_COMMAND, 2500, 0);
    rahmenPumpen();
    ASSERT_EQ(GesAnzahl(), geraete + 2);
    ASSERT_EQ(HbzGeladen(), 0);
    const int beide = TzAnzahl();

    eingabeZeile("UDO");
    EXPECT_FALSE(steht("M1", a.x, a.y - 40)) << "the second motor goes with its item, in one step";
    EXPECT_EQ(GesAnzahl(), geraete + 1);
    EXPECT_TRUE(steht("M1", a.x, a.y));
    EXPECT_EQ(HbzGeladen(), 0) << "nothing asked";
    eingabeZeile("UDO");
    EXPECT_EQ(GesAnzahl(), geraete);
    EXPECT_EQ(TzAnzahl(), ohne) << "the first motor and its texts go too";
    EXPECT_EQ(HbzGeladen(), 0);
    eingabeZeile("RDO");
    eingabeZeile("RDO");
    EXPECT_EQ(GesAnzahl(), geraete + 2);
    EXPECT_EQ(TzAnzahl(), beide);
    EXPECT_EQ(HbzGeladen(), 0);
    dialogeZu();
}

// Undo back to the state last loaded or saved leaves nothing to save, the
// equipment a placement made included; redo, or a step past it, does.
TEST_F(EditorwegRahmen, UndoBackToTheSavedStateLeavesNothingToSave)
{
    ASSERT_FALSE(ZeiIstGeaendert());
    eingabeZeile("BW 80 0");
    eingabeZeile("ZL 10 0");
    ASSERT_TRUE(ZeiIstGeaendert());
    eingabeZeile("UDO");
    EXPECT_FALSE(ZeiIstGeaendert()) << "back at the loaded state";
    eingabeZeile("RDO");
    EXPECT_TRUE(ZeiIstGeaendert());

    plHeadlessTasteRunter(VK_CONTROL);
    plHeadlessTaste('S');
    plHeadlessTasteHoch(VK_CONTROL);
    rahmenPumpen();
    ASSERT_FALSE(ZeiIstGeaendert()) << "Strg+S saved";
    const int geraete = GesAnzahl();
    eingabeZeile("_BA 0 9");  // where the large sign fits inside the frame
    eingabeZeile("ZB SCHILD3");
    dialogeZu();
    ASSERT_EQ(GesAnzahl(), geraete + 1);
    eingabeZeile("ZL 0 10");
    eingabeZeile("UDO");
    EXPECT_TRUE(ZeiIstGeaendert()) << "the sign is still there";
    eingabeZeile("UDO");
    EXPECT_EQ(GesAnzahl(), geraete);
    EXPECT_FALSE(ZeiIstGeaendert()) << "back at the saved state, the sign's item gone";
    eingabeZeile("UDO");
    EXPECT_TRUE(ZeiIstGeaendert()) << "a step before the save";
}

// A sequence typed while "Hauptbauteile zuweisen" waits lands where the user
// gave it: a second motor 55 down, the cursor 55 further, the first motor
// answered, then a sign: at the cursor, not at the second motor now asked.
// (The sign is nearly as large as the drawing area: the sequence ends where
// it fits inside the frame.)
TEST_F(EditorwegRahmen, APlacementSequenceTypedWhileTheDialogWaitsLandsWhereGiven)
{
    eingabeZeile("_BA 30 120");
    eingabeZeile("ZB M1");
    HWND d = wiDlgSuchen("DB1350");
    ASSERT_NE(d, 0u) << StatusLetzterText();
    const STT p = *modh::EditorZustand();
    eingabeZeile("BW 0 -55");
    eingabeZeile("ZB M1");
    eingabeZeile("BW 0 -55");
    SendMessage(d, WM_COMMAND, 2500, 0);  // the first motor answered
    rahmenPumpen();
    ASSERT_EQ(HbzGeladen(), 1) << "the second motor is asked for";
    eingabeZeile("ZB SCHILD3");
    dialogeZu();
    std::vector<std::pair<double, double>> orte;  // the sign placed last
    for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
        BEF b;
        STT s;
        if (TzObjHolen(id, &b, &s) == 0 && b.code == 80 && std::strcmp(b.text, "SCHILD3") == 0) orte = {{s.x, s.y}};
    }
    ASSERT_EQ(orte.size(), 1u);
    EXPECT_NEAR(orte[0].first, p.x, 0.01);
    EXPECT_NEAR(orte[0].second, p.y - 110, 0.01);
}

}  // namespace
