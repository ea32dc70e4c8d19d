// A switch of project from the program's own menus (the recent projects,
// "Projektordner öffnen", the project list's "Einstellen") while the
// editor holds unsaved work: the user can stay, say No, or save and go.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/inidatei.h"
#include "config/verzeich.h"
#include "controls/lisanzeige.h"
#include "editor/edmeld.h"
#include "editor/pruefnaht.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "frame/modus.h"
#include "model/tempzeic.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "project/dirhist.h"
#include "project/projneu.h"
#include "project/pruefnaht.h"
#include "project/startbild.h"
#include "project/wrz.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/rahmen_pruef.h"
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

// The recent projects ("Letzte Projekte"): the folder chosen is the one
// opened, whatever reorders the list while "Änderungen speichern?" is up,
// and a project moves to the top of the list once, after a switch to it
// has succeeded; a switch cancelled at the question leaves the list as it
// was.
class AntwortLetzteProjekte : public WechselFrage {
protected:
    std::string altOrdner;

    void SetUp() override
    {
        WechselFrage::SetUp();
        if (HasFatalFailure()) return;
        altOrdner = alt;
        while (altOrdner.size() > 1 && altOrdner.back() == '/') altOrdner.pop_back();
        liste();
    }
    void TearDown() override
    {
        plNachrichtBoxBeobachter(nullptr);
        WechselFrage::TearDown();
    }
    // The open project first, the other one second.
    void liste() const
    {
        DirMenueLoeschen();
        DirMerken(neu.string().c_str());
        DirMerken(altOrdner.c_str());
        DirMenueAufbauen();
    }
    static std::string eintrag(int i)
    {
        char p[DIRPFADSUP + 1] = "";
        DirNachId(DIRIDBASIS + i, p, sizeof p);
        return p;
    }
};

// What the box's observer does once while the question is up: the first
// two entries of the list swapped (as a save, or an editor that follows its
// sheet's folder, may reorder it), and Esc typed.
bool lpTauschen = false;
bool lpEsc = false;
void lpBeobachter(HWND)
{
    if (lpTauschen) {
        lpTauschen = false;
        char zweiter[DIRPFADSUP + 1] = "";
        DirNachId(DIRIDBASIS + 1, zweiter, sizeof zweiter);
        DirMenueLoeschen();
        DirMerken(zweiter);
        DirMenueAufbauen();
    }
    if (lpEsc) {
        lpEsc = false;
        plHeadlessTaste(VK_ESCAPE);
    }
}

const Weg lpWege[] = {
    // Projekt > the second recent folder.
    {"Letzte Projekte im Menue", [](const fs::path&) { HauptPost(DIRIDBASIS + 1, 0); }},
    // The start-up screen, the other project's row, Enter.
    {"Willkommen",
     [](const fs::path& z) {
         SendMessage(anwHauptfenster(), WM_COMMAND, 1502, 0);
         rahmenPumpen();
         HWND d = wiDlgSuchen("PVWSTARTUP") ? wiDlgSuchen("PVWSTARTUP") : wiDlgSuchen("PVWSTARTUP1");
         ASSERT_NE(d, 0u);
         const std::vector<StartEintrag> l = StartListe();
         int zeile = -1;
         for (size_t i = 0; i < l.size(); ++i)
             if (l[i].pfad == z.string()) zeile = static_cast<int>(i);
         ASSERT_GE(zeile, 0) << z;
         ASSERT_GE(wiDlgBetreten(d), 0);
         LisAktSetzen(3000, zeile);
         wiDlgVerlassen();
         SendMessage(d, WM_COMMAND, 2500, 0);
     }},
    // "Projektordner öffnen" once the folder is chosen.
    {"Projektordner", [](const fs::path& z) { ProjektOeffnen(z.string().c_str()); }},
};

TEST_F(AntwortLetzteProjekte, EachAnswerOpensTheFolderChosenOrKeepsTheListAsItWas)
{
    const struct {
        int antwort;  // 0: Esc typed
        bool gewechselt;
        bool gespeichert;
    } faelle[] = {{IDCANCEL, false, false}, {0, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const Weg& w : lpWege) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(w.name) + " " + std::to_string(f.antwort));
            // Back in the first project with a changed sheet.
            if (gewechselt()) {
                ProjektOeffnen(altOrdner.c_str());
                rahmenPumpen();
                ASSERT_FALSE(gewechselt()) << VerZeiger(1);
            }
            liste();
            if (Modus() != MODUS_EDIT || !ZeiIstGeaendert()) geaendertesBlatt();
            if (HasFatalFailure()) return;
            // The time too: a save of the same change keeps the size.
            const fs::path blatt = fs::path(altOrdner) / "HV1.08";
            const auto vorher = std::make_pair(fs::file_size(blatt), fs::last_write_time(blatt));
            plNachrichtBoxSkriptLeeren();
            plNachrichtBoxFragenLeeren();
            if (f.antwort != 0) plNachrichtBoxAntwort(f.antwort);
            lpEsc = f.antwort == 0;
            // A list reordered under the question matters to the answers
            // that go on; the others show the list as it was.
            lpTauschen = f.gewechselt;
            plNachrichtBoxBeobachter(lpBeobachter);
            w.gehen(neu);
            if (HasFatalFailure()) return;
            rahmenPumpen();
            plNachrichtBoxBeobachter(nullptr);
            ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << rahmenLetzteMeldung();
            EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
            EXPECT_EQ(plNachrichtBoxFragen()[0].antwort, f.antwort == 0 ? IDCANCEL : f.antwort);
            EXPECT_EQ(gewechselt(), f.gewechselt) << VerZeiger(1);
            EXPECT_EQ(std::make_pair(fs::file_size(blatt), fs::last_write_time(blatt)) != vorher, f.gespeichert);
            if (f.gewechselt) {
                EXPECT_EQ(eintrag(0), neu.string()) << "the project opened is at the top";
                EXPECT_EQ(eintrag(1), altOrdner);
            } else {
                EXPECT_EQ(Modus(), MODUS_EDIT);
                EXPECT_TRUE(ZeiIstGeaendert()) << "the changes stay";
                EXPECT_EQ(eintrag(0), altOrdner) << "the list as it was";
                EXPECT_EQ(eintrag(1), neu.string());
            }
        }
    }
}

// The recent-folder items in the first column of the menu bar shown.
std::vector<int> ordnerPunkte()
{
    std::vector<int> ids;
    HMENU spalte = GetSubMenu(GetMenu(anwHauptfenster()), 0);
    for (int i = 0; spalte && i < GetMenuItemCount(spalte); ++i) {
        const int id = static_cast<int>(GetMenuItemID(spalte, i));
        if (id >= DIRIDBASIS && id < DIRIDBASIS + DIRSUP) ids.push_back(id);
    }
    return ids;
}

// A switch made without the list (the editor opening a sheet of another
// project, as its file history does) moves that project up as well. The
// folder list stays in the project page's menu: the editor's "Datei" holds
// the file history, and folder items landed below its "Beenden".
TEST_F(AntwortLetzteProjekte, ASwitchByTheEditorsFileHistoryMovesTheProjectUp)
{
    StatusMeldung("Bereits vergebene Kennung neu nummeriert: -H1 als -H3.");
    EditorMitDatei((neu / "HV1.08").string().c_str());
    rahmenPumpen();
    ASSERT_TRUE(gewechselt()) << VerZeiger(1);
    EXPECT_STREQ(StatusLetzterText(), "") << "the left project's message stays under the new one's title";
    EXPECT_EQ(eintrag(0), neu.string());
    EXPECT_EQ(eintrag(1), altOrdner);
    ASSERT_EQ(Modus(), MODUS_EDIT);
    EXPECT_EQ(ordnerPunkte(), std::vector<int>{}) << "no folder items in the editor's Datei";
    ModusUmschalten(MODUS_PVW);
    rahmenPumpen();
    ASSERT_EQ(Modus(), MODUS_PVW);
    EXPECT_EQ(ordnerPunkte(), (std::vector<int>{DIRIDBASIS, DIRIDBASIS + 1})) << "the project page lists both";
}

}  // namespace
