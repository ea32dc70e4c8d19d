// The article and sub-article lists: the search rules, the paste modes of
// the single-record dialogs, and both lists saving the article file they
// read; the shipped stock file that articles came from is never replaced
// and the failed save says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "controls/lisanzeige.h"
#include "equipment/bm.h"
#include "equipment/ges.h"
#include "lists/artliste.h"
#include "platform/fenster/backend.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/nachrichtbox.h"
#include "resources/velmo/titeldlg_ids.h"
#include "tests/equipment/bmtest.h"
#include "tests/project/projpruef.h"
#include "winlib/dialog.h"

namespace {

TEST(ArtRegeln, SearchAndPasteModes)
{
    const std::vector<std::vector<std::string>> felder = {{"A1", "Motor"}, {"A2", "Schuetz"}, {"A3", "motorschutz"}};
    EXPECT_EQ(ArtListeSuchen(felder, 0, "MOTOR"), 2);
    EXPECT_EQ(ArtListeSuchen(felder, 2, "motor"), -1) << "no wrap-around";
    EXPECT_EQ(ArtListeSuchen(felder, -1, "A1"), 0);
    const std::vector<std::string> puffer = {"p1", "", "p3"};
    const struct {
        int befehl;
        std::vector<std::string> ergebnis;
    } faelle[] = {
        {TD_ERGAENZEN, {"p1", "alt2", "p3"}},  // only the empty fields
        {TD_UEBERSCHREIBEN, {"p1", "alt2", "p3"}},  // only from filled buffer fields
        {TD_UEBERSCHREIBEN_LOESCHEN, {"p1", "", "p3"}},
    };
    for (const auto& f : faelle) {
        std::vector<std::string> feld = {"", "alt2", ""};
        if (f.befehl == TD_UEBERSCHREIBEN) feld = {"x", "alt2", "y"};
        ArtEinfuegen(feld, puffer, f.befehl);
        EXPECT_EQ(feld, f.ergebnis) << f.befehl;
    }
    std::vector<std::string> voll = {"alt1", "alt2", "alt3"};
    ArtEinfuegen(voll, puffer, TD_ERGAENZEN);
    EXPECT_EQ(voll, (std::vector<std::string>{"alt1", "alt2", "alt3"})) << "filled fields stay";
}

using ArtListeTest = bmtest::BmTest;

TEST_F(ArtListeTest, BothListsSaveTheArticleFile)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    const std::string FS = "\x1c";
    std::string art = "A1";
    for (int i = 0; i < 10; ++i) art += FS + (i == 0 ? "Motor" : "");
    std::string stl = "A1";
    for (int i = 0; i < 50; ++i) stl += FS + (i == 0 ? "B1" : "");
    const std::string inhalt = "zvkL\n)S Art\n" + art + "\n)S Stl\n" + stl + "\n)E\n";
    eqtest::schreiben(pfad("Artikel.zvk"), inhalt);
    vorgaben("BMuse 1\nLaDatei Artikel.zvk\n");
    const struct {
        void (*oeffnen)();
        const char* name;
    } faelle[] = {{AppArtListeOeffnen, "AppArtListe"}, {AppStkListeOeffnen, "AppStkListe"}};
    for (const auto& f : faelle) {
        f.oeffnen();
        projpruef::dlgPumpen();
        HWND d = wiDlgSuchen(f.name);
        ASSERT_NE(d, 0u) << f.name;
        if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(d, (std::string(z) + "/" + f.name + ".png").c_str());
        SendMessage(d, WM_COMMAND, 2510, 0);
        projpruef::dlgPumpen();
        const std::string einz = std::string(f.name).replace(std::string(f.name).find("Liste"), 5, "Einz");
        HWND e = wiDlgSuchen(einz.c_str());
        ASSERT_NE(e, 0u) << einz;
        if (const char* z = std::getenv("VELMO_BILDER")) plHeadlessPng(e, (std::string(z) + "/" + einz + ".png").c_str());
        SendMessage(e, WM_COMMAND, 2501, 0);
        SendMessage(d, WM_COMMAND, 2500, 0);
        projpruef::dlgPumpen();
        EXPECT_EQ(wiDlgSuchen(f.name), 0u);
        EXPECT_EQ(eqtest::lesen(pfad("Artikel.zvk")), inhalt) << f.name;
    }
    // Articles read from a stock text file: that file is not replaced.
    eqtest::schreiben(pfad("Lager.txt"), "A1 Motor\n");
    vorgaben("BMuse 1\nLaDatei Lager.txt\n");
    AppArtListeOeffnen();
    projpruef::dlgPumpen();
    HWND d = wiDlgSuchen("AppArtListe");
    ASSERT_NE(d, 0u);
    plNachrichtBoxFragenLeeren();
    SendMessage(d, WM_COMMAND, 2500, 0);
    projpruef::dlgPumpen();
    EXPECT_NE(wiDlgSuchen("AppArtListe"), 0u) << "the list keeps its edits";
    ASSERT_FALSE(plNachrichtBoxFragen().empty());
    // The message names the file and why.
    const std::string meldung = plNachrichtBoxFragen().back().text;
    EXPECT_NE(meldung.find("nicht schreiben"), std::string::npos);
    EXPECT_NE(meldung.find(pfad("Lager.txt")), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("keine Artikeldatei"), std::string::npos) << meldung;
    EXPECT_EQ(eqtest::lesen(pfad("Lager.txt")), "A1 Motor\n");
    plNachrichtBoxAntwort(IDNO);
    wiDlgSlotSchliessen(wiDlgSlot(d));
    projpruef::dlgPumpen();
    // No article file set, or one in a folder that is not there: said so.
    for (const auto& [vorgabe, grund] : {std::pair{"LaDatei\n", "keine Artikeldatei eingestellt (LaDatei)"},
                                         std::pair{"LaDatei fehlt/Artikel.zvk\n", "Der Ordner der Datei fehlt"}}) {
        SCOPED_TRACE(vorgabe);
        vorgaben(std::string("BMuse 1\n") + vorgabe);
        AppArtListeOeffnen();
        projpruef::dlgPumpen();
        d = wiDlgSuchen("AppArtListe");
        ASSERT_NE(d, 0u);
        plNachrichtBoxFragenLeeren();
        SendMessage(d, WM_COMMAND, 2500, 0);
        projpruef::dlgPumpen();
        ASSERT_FALSE(plNachrichtBoxFragen().empty());
        EXPECT_NE(plNachrichtBoxFragen().back().text.find(grund), std::string::npos) << plNachrichtBoxFragen().back().text;
        plNachrichtBoxAntwort(IDNO);
        wiDlgSlotSchliessen(wiDlgSlot(d));
        projpruef::dlgPumpen();
    }
    projpruef::dialogWirtEnde();
}

// Article numbers stay unique, and a number devices name does not vanish:
// a row renamed onto another's number, or away from one a device names,
// is refused with a word; the list keeps its edits and the file its rows.
using EditorwegArtListe = ArtListeTest;
TEST_F(EditorwegArtListe, ANumberTakenOrNamedByADeviceIsNotRenamedAway)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    const std::string FS = "\x1c";
    auto zeile = [&](const char* nr, const char* text) {
        std::string z = nr;
        for (int i = 0; i < 10; ++i) z += FS + (i == 0 ? text : "");
        return z;
    };
    const std::string inhalt =
        "zvkL\n)S Art\n" + zeile("5SL6116", "LS B16") + "\n" + zeile("HB-150", "Halter") + "\n)S Stl\n)E\n";
    eqtest::schreiben(pfad("Artikel.zvk"), inhalt);
    vorgaben("BMuse 1\nLaDatei Artikel.zvk\n");
    BMStart();
    appgeraet g{};
    g.id = 1;
    std::strcpy(g.kg, "-X1");
    std::strcpy(g.lt, "HB-150");
    ASSERT_EQ(GesEinfuegen(&g), 0);
    const struct {
        const char* neu;
        const char* meldung;
    } faelle[] = {{"5SL6116", "steht 2-mal"}, {"HB-151", "1 Betriebsmittel nennen sie"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.neu);
        AppArtListeOeffnen();
        projpruef::dlgPumpen();
        HWND d = wiDlgSuchen("AppArtListe");
        ASSERT_NE(d, 0u);
        wiDlgBetreten(d);
        LisAktSetzen(4700, 1);
        wiDlgVerlassen();
        SendMessage(d, WM_COMMAND, 2510, 0);
        projpruef::dlgPumpen();
        HWND e = wiDlgSuchen("AppArtEinz");
        ASSERT_NE(e, 0u);
        SetDlgItemText(e, 3000, f.neu);
        SendMessage(e, WM_COMMAND, 2500, 0);
        projpruef::dlgPumpen();
        plNachrichtBoxFragenLeeren();
        SendMessage(d, WM_COMMAND, 2500, 0);
        projpruef::dlgPumpen();
        EXPECT_NE(wiDlgSuchen("AppArtListe"), 0u) << "the list keeps its edits";
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
        EXPECT_NE(plNachrichtBoxFragen()[0].text.find(f.meldung), std::string::npos) << plNachrichtBoxFragen()[0].text;
        EXPECT_EQ(eqtest::lesen(pfad("Artikel.zvk")), inhalt);
        plNachrichtBoxAntwort(IDNO);
        wiDlgSlotSchliessen(wiDlgSlot(d));
        projpruef::dlgPumpen();
    }
    projpruef::dialogWirtEnde();
}

// Esc on a list with changed rows, and the window's close button, ask
// "Änderungen speichern?" with Abbrechen: Abbrechen keeps the list open with
// its rows, Nein closes it and leaves the file, Ja saves it. (Left to the
// window manager, the close went straight to the exit, whose question has
// no Abbrechen and took Esc as Nein.)
class AntwortArtListe : public bmtest::BmTest {
protected:
    // `schliessen` raises the question on the open list with a typed row.
    void jedeAntwortPruefen(const std::function<void(HWND)>& schliessen)
    {
        projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
        const std::string FS = "\x1c";
        std::string art = "A1";
        for (int i = 0; i < 10; ++i) art += FS + (i == 0 ? "Motor" : "");
        const std::string inhalt = "zvkL\n)S Art\n" + art + "\n)E\n";
        vorgaben("BMuse 1\nLaDatei Artikel.zvk\n");
        const struct {
            int antwort;
            bool offen;        // the list stays open
            bool gespeichert;  // the file holds the new row
        } faelle[] = {{IDCANCEL, true, false}, {IDNO, false, false}, {IDYES, false, true}};
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.antwort);
            eqtest::schreiben(pfad("Artikel.zvk"), inhalt);
            AppArtListeOeffnen();
            projpruef::dlgPumpen();
            HWND d = wiDlgSuchen("AppArtListe");
            ASSERT_NE(d, 0u);
            // Enter adds a row below and edits its first cell: "A2" typed,
            // Enter takes it.
            SendMessage(d, WM_COMMAND, IDOK, 0);
            projpruef::dlgPumpen();
            plHeadlessText("A2");
            plHeadlessTaste(VK_RETURN);
            projpruef::dlgPumpen();
            plNachrichtBoxFragenLeeren();
            plNachrichtBoxAntwort(f.antwort);
            schliessen(d);
            projpruef::dlgPumpen();
            ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << "one question";
            EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
            EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
            EXPECT_EQ(wiDlgSuchen("AppArtListe") != 0, f.offen);
            const std::string datei = eqtest::lesen(pfad("Artikel.zvk"));
            EXPECT_EQ(datei.find("A2") != std::string::npos, f.gespeichert) << datei;
            if (f.offen) {
                // Closed by the program later, the exit's own question asks again.
                plNachrichtBoxAntwort(IDNO);
                wiDlgSlotSchliessen(wiDlgSlot(d));
                projpruef::dlgPumpen();
            }
        }
        projpruef::dialogWirtEnde();
    }
};

TEST_F(AntwortArtListe, EscOnAChangedListAsksAndEachAnswerKeepsWhatItSays)
{
    jedeAntwortPruefen([](HWND d) {
        // The first Esc ends a cell edit still open; then Esc asks.
        SendMessage(d, WM_COMMAND, IDCANCEL, 0);
        projpruef::dlgPumpen();
        if (wiDlgSuchen("AppArtListe") != 0) SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(AntwortArtListe, TheCloseButtonOnAChangedListAsksWithAbbrechen)
{
    jedeAntwortPruefen([](HWND d) { plBackendSchliessen(d); });
}

// "Verwerfen" answered Nein keeps the rows, and the cell still being typed
// among them: before, the typing the field had not yet told its row was
// lost with the answer, and the row showed its old value again.
TEST_F(AntwortArtListe, VerwerfenAnsweredNeinKeepsTheCellBeingTyped)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    const std::string FS = "\x1c";
    std::string art = "A1";
    for (int i = 0; i < 10; ++i) art += FS + (i == 0 ? "Motor" : "");
    eqtest::schreiben(pfad("Artikel.zvk"), "zvkL\n)S Art\n" + art + "\n)E\n");
    vorgaben("BMuse 1\nLaDatei Artikel.zvk\n");
    AppArtListeOeffnen();
    projpruef::dlgPumpen();
    HWND d = wiDlgSuchen("AppArtListe");
    ASSERT_NE(d, 0u);
    SendMessage(d, WM_COMMAND, IDOK, 0);  // a new row, its number edited
    projpruef::dlgPumpen();
    plHeadlessText("Schalter");
    // The keys only: the field tells its row what it holds when it is
    // painted, and the button is clicked before that.
    MSG m;
    while (PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        if (wiDlgNachricht(&m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDNO);
    SendMessage(d, WM_COMMAND, 2501, 0);
    projpruef::dlgPumpen();
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "Die ge\xE4nderten Zeilen verwerfen?");
    ASSERT_EQ(wiDlgSuchen("AppArtListe"), d);
    SendMessage(d, WM_COMMAND, 2500, 0);  // no paint between
    projpruef::dlgPumpen();
    EXPECT_EQ(wiDlgSuchen("AppArtListe"), 0u);
    const std::string datei = eqtest::lesen(pfad("Artikel.zvk"));
    EXPECT_NE(datei.find("\nSchalter" + FS), std::string::npos) << datei;
    projpruef::dialogWirtEnde();
}

// A changed single record asks "Änderungen speichern?" with Abbrechen, both
// at the window's close button and when the list picks another row:
// Abbrechen keeps the record open on its row with what was typed, Nein
// drops the typing, Ja puts it into the list. (The close button went
// straight to the exit and the next row asked Ja/Nein: Esc and the box's
// close button counted as Nein and the typing was gone.)
TEST_F(AntwortArtListe, AChangedRecordAsksWithAbbrechenAtTheCloseButtonAndTheNextRow)
{
    projpruef::dialogWirt((wurzel_ / "cfg").string(), 1000, 800);
    const std::string FS = "\x1c";
    auto zeile = [&](const char* nr, const char* text) {
        std::string z = nr;
        for (int i = 0; i < 10; ++i) z += FS + (i == 0 ? text : "");
        return z;
    };
    const std::string inhalt = "zvkL\n)S Art\n" + zeile("A1", "Motor") + "\n" + zeile("A2", "Pumpe") + "\n)E\n";
    vorgaben("BMuse 1\nLaDatei Artikel.zvk\n");
    auto text = [](HWND e, int id) {
        char t[100] = "";
        GetDlgItemText(e, id, t, sizeof t);
        return std::string(t);
    };
    const struct {
        bool schliessKnopf;  // else the list picks row 2
        int antwort;
        bool offen;         // the record stays open
        const char* zeigt;  // the number it shows then
        bool gespeichert;   // the list saved holds the typing
    } faelle[] = {
        {true, IDCANCEL, true, "A1", false},  {true, IDNO, false, "", false},   {true, IDYES, false, "", true},
        {false, IDCANCEL, true, "A1", false}, {false, IDNO, true, "A2", false}, {false, IDYES, true, "A2", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.schliessKnopf ? "close button " : "next row ") + std::to_string(f.antwort));
        eqtest::schreiben(pfad("Artikel.zvk"), inhalt);
        AppArtListeOeffnen();
        projpruef::dlgPumpen();
        HWND d = wiDlgSuchen("AppArtListe");
        ASSERT_NE(d, 0u);
        wiDlgBetreten(d);
        LisAktSetzen(4700, 0);
        wiDlgVerlassen();
        SendMessage(d, WM_COMMAND, 2510, 0);
        projpruef::dlgPumpen();
        HWND e = wiDlgSuchen("AppArtEinz");
        ASSERT_NE(e, 0u);
        SetDlgItemText(e, 3011, "Drehstrom");
        SendMessage(e, WM_COMMAND, MAKEWPARAM(3011, EN_CHANGE), 0);
        projpruef::dlgPumpen();
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxSkriptLeeren();
        plNachrichtBoxAntwort(f.antwort);
        if (f.schliessKnopf)
            plBackendSchliessen(e);
        else
            SendMessage(e, WM_COMMAND, 2512, 1);
        projpruef::dlgPumpen();
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << "one question";
        EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
        EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        ASSERT_EQ(wiDlgSuchen("AppArtEinz") != 0, f.offen);
        if (f.offen) {
            EXPECT_EQ(text(e, 3000), f.zeigt);
            if (f.antwort == IDCANCEL) {
                EXPECT_EQ(text(e, 3011), "Drehstrom");
            }
            plNachrichtBoxSkriptLeeren();
            plNachrichtBoxAntwort(IDNO);
            wiDlgSlotSchliessen(wiDlgSlot(e));
            projpruef::dlgPumpen();
        }
        plNachrichtBoxSkriptLeeren();
        SendMessage(d, WM_COMMAND, 2500, 0);  // the list saved and closed
        projpruef::dlgPumpen();
        EXPECT_EQ(wiDlgSuchen("AppArtListe"), 0u);
        const std::string datei = eqtest::lesen(pfad("Artikel.zvk"));
        EXPECT_EQ(datei.find("Drehstrom") != std::string::npos, f.gespeichert) << datei;
    }
    projpruef::dialogWirtEnde();
}

}  // namespace
