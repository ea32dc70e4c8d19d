// A switch of project from the program's own menus (the recent projects,
// "Projektordner öffnen", the project list's "Einstellen") while the
// editor holds unsaved work: the user can stay, say No, or save and go.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "config/inidatei.h"
#include "config/verzeich.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "frame/modus.h"
#include "model/tempzeic.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "project/dirhist.h"
#include "project/projneu.h"
#include "project/pruefnaht.h"
#include "project/wrz.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/seite_pruef.h"
#include "winlib/dialog.h"

namespace fs = std::filesystem;

namespace {

class WechselFrage : public DemoSeite {
protected:
    fs::path neu;
    std::string alt;

    void SetUp() override
    {
        DemoSeite::SetUp();
        if (HasFatalFailure()) return;
        neu = fs::path(demo.wurzel()) / "Neubau Halle 4";
        fs::copy(demo.projekt(), neu, fs::copy_options::recursive);
        alt = VerZeiger(1);
    }

    void geaendertesBlatt()
    {
        EditorMitDatei((demo.projekt() + "/HV1.08").c_str());
        rahmenPumpen();
        ASSERT_EQ(Modus(), MODUS_EDIT);
        eingabeZeile("ZL 20 0");
        ASSERT_TRUE(ZeiIstGeaendert());
    }

    bool gewechselt() const { return std::string(VerZeiger(1)).find("Neubau Halle 4") != std::string::npos; }
};

// The project list's "Einstellen" on the other project's row.
void projektlisteEinstellen(const fs::path& ziel)
{
    EXPECT_EQ(ProfilSchreiben("DirHistory", "WrzDir0", ziel.parent_path().string().c_str()), 0);
    HauptPost(1500, 0);  // Projekt > Projektliste
    rahmenPumpen();
    HWND dlg = WrzDlgFenster();
    ASSERT_NE(dlg, 0u);
    int zeile = -1;
    for (int i = 0; i < WrzAnzahl(); ++i)
        if (ziel.string() == WrzEintragAdr(i)->pfad) zeile = WrzEintragZeile(i);
    ASSERT_GE(zeile, 0) << ziel;
    ASSERT_GE(wiDlgBetreten(dlg), 0);
    LisAktSetzen(3000, zeile);
    wiDlgVerlassen();
    SendMessage(dlg, WM_COMMAND, 2540, 0);
    rahmenPumpen();
}

struct Weg {
    const char* name;
    std::function<void(const fs::path&)> gehen;
};

const Weg wege[] = {
    // "Projektordner öffnen" and "Neues Projekt" end here once the folder is chosen.
    {"Projektordner", [](const fs::path& z) { ProjektOeffnen(z.string().c_str()); }},
    {"Letzte Projekte",
     [](const fs::path& z) {
         DirMerken(z.string().c_str());
         HauptPost(DIRIDBASIS, 0);
     }},
    {"Projektliste", projektlisteEinstellen},
};

// Abbrechen keeps the project and the changes; asked once, with three
// answers. Then Ja saves into the old project and the switch happens.
TEST_F(WechselFrage, CancelStaysAndYesSavesThenSwitches)
{
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        if (!gewechselt() && Modus() != MODUS_EDIT) geaendertesBlatt();
        if (HasFatalFailure()) return;
        const int anzahl = TzAnzahl();
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(IDCANCEL);
        w.gehen(neu);
        rahmenPumpen();
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
        EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
        EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(std::string(VerZeiger(1)), alt) << "the project stays";
        EXPECT_EQ(Modus(), MODUS_EDIT);
        EXPECT_TRUE(ZeiIstGeaendert()) << "the changes stay";
        EXPECT_EQ(TzAnzahl(), anzahl);
    }

    // Ja from the project list: saved, and then switched.
    const auto vorher = fs::file_size(fs::path(demo.projekt()) / "HV1.08");
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDYES);
    projektlisteEinstellen(neu);
    rahmenPumpen();
    EXPECT_EQ(plNachrichtBoxFragen().size(), 1u) << "asked once";
    EXPECT_TRUE(gewechselt()) << VerZeiger(1);
    EXPECT_NE(fs::file_size(fs::path(demo.projekt()) / "HV1.08"), vorher) << "saved into the old project";
    EXPECT_EQ(fs::file_size(neu / "HV1.08"), vorher) << "the new project's copy is untouched";
}

// Nein drops the changes and switches.
TEST_F(WechselFrage, NoDropsTheChangesAndSwitches)
{
    geaendertesBlatt();
    const auto vorher = fs::file_size(fs::path(demo.projekt()) / "HV1.08");
    plNachrichtBoxAntwort(IDNO);
    ProjektOeffnen(neu.string().c_str());
    rahmenPumpen();
    EXPECT_TRUE(gewechselt()) << VerZeiger(1);
    EXPECT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_EQ(fs::file_size(fs::path(demo.projekt()) / "HV1.08"), vorher);
}

// Only the equipment data changed (the sheet is as loaded): the question
// says so and what No drops; the plain question stays for a changed sheet.
TEST_F(WechselFrage, TheQuestionForUntouchedSheetNamesTheEquipmentData)
{
    EditorMitDatei((demo.projekt() + "/HV1.08").c_str());
    rahmenPumpen();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    ASSERT_FALSE(ZeiIstGeaendert());
    AppGeaendert(0, 1);
    plNachrichtBoxAntwort(IDCANCEL);
    EXPECT_EQ(ZeiFrage(1), 0);
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    const std::string t = plNachrichtBoxFragen()[0].text;
    EXPECT_NE(t.find("Betriebsmitteldaten"), std::string::npos) << t;
    EXPECT_NE(t.find("HV1.08"), std::string::npos) << t;
    EXPECT_NE(t.find("Mit Nein gehen die \xC4nderungen an den Betriebsmitteln verloren"), std::string::npos) << t;

    eingabeZeile("ZL 20 0");
    AppGeaendert(0, 1);
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDCANCEL);
    EXPECT_EQ(ZeiFrage(1), 0);
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
}

}  // namespace
