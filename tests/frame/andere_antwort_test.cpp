// The other answers of the frame's questions keep the user's work: a new
// project cancelled at the save question, a recent project whose folder is
// gone, a command that comes back after the save question, the file that
// printing to a file proposes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/inidatei.h"
#include "config/verzeich.h"
#include "editor/zeidok.h"
#include "equipment/utitel.h"
#include "frame/modus.h"
#include "platform/dienste/dateidialog.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "project/dirhist.h"
#include "project/projneu.h"
#include "project/pruefnaht.h"
#include "resources/velmo/chkdlg_ids.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/seite_pruef.h"
#include "winlib/dialog.h"
#include "frame/anw.h"

namespace fs = std::filesystem;

namespace {

class AndereAntwort : public DemoSeite {
protected:
    void geaendertesBlatt()
    {
        EditorMitDatei((demo.projekt() + "/HV1.08").c_str());
        rahmenPumpen();
        ASSERT_EQ(Modus(), MODUS_EDIT);
        eingabeZeile("ZL 20 0");
        ASSERT_TRUE(ZeiIstGeaendert());
    }

    static void befehl(HWND f, int id)
    {
        SendMessage(f, WM_COMMAND, static_cast<WPARAM>(id), 0);
        rahmenPumpen();
    }

    // "Neues Projekt anlegen..." filled in and Anlegen pressed.
    void neuesProjekt(const char* name, const char* titel)
    {
        befehl(anwHauptfenster(), 1503);
        HWND dlg = wiDlgSuchen("PVWVERZANLEGEN");
        ASSERT_NE(dlg, 0u);
        SetDlgItemText(dlg, 3010, name);
        SetDlgItemText(dlg, 3020, titel);
        SetDlgItemText(dlg, 3100, "");
        befehl(dlg, 2500);
    }

    // The command id of a recent folder (-1 when it is not in the list).
    static int letztesId(const fs::path& ordner)
    {
        for (int id = DIRIDBASIS; id < DIRIDBASIS + DIRSUP; ++id) {
            char p[DIRPFADSUP + 1] = "";
            if (DirNachId(id, p, sizeof p) && ordner.string() == p) return id;
        }
        return -1;
    }

    void nachNeinOderJa(int antwort);

    static std::string erstesLetztes()
    {
        char p[DIRPFADSUP + 1] = "";
        DirNachId(DIRIDBASIS, p, sizeof p);
        return p;
    }
};

// Abbrechen at "Änderungen speichern?" makes no folder and keeps no title:
// the project opened next keeps its Projekt.zvk byte for byte, and the
// list of recent projects does not name the folder that was never made.
TEST_F(AndereAntwort, ANewProjectCancelledAtTheSaveQuestionLeavesNothing)
{
    const fs::path andere = fs::path(demo.wurzel()) / "Kunde Drei";
    fs::copy(demo.projekt(), andere, fs::copy_options::recursive);
    const std::string zvk = seitepruef::lesen(andere / "Projekt.zvk");
    geaendertesBlatt();
    if (HasFatalFailure()) return;
    const std::string letztes = erstesLetztes();

    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDCANCEL);
    neuesProjekt("KundeVier", "Kunde Vier");
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << rahmenLetzteMeldung();
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
    EXPECT_FALSE(fs::exists(fs::path(demo.wurzel()) / "KundeVier")) << "no folder made";
    EXPECT_EQ(ProjektTitelVorgemerkt(), 0) << "no title kept";
    EXPECT_EQ(erstesLetztes(), letztes) << "no recent entry";
    EXPECT_TRUE(ZeiIstGeaendert()) << "the changes stay";
    HWND dlg = wiDlgSuchen("PVWVERZANLEGEN");
    ASSERT_NE(dlg, 0u) << "the dialog stays with what was typed";
    befehl(dlg, 2501);

    // The other project, opened with the changes dropped.
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDNO);
    ProjektOeffnen(andere.string().c_str());
    rahmenPumpen();
    ASSERT_NE(std::string(VerZeiger(1)).find("Kunde Drei"), std::string::npos) << VerZeiger(1);
    EXPECT_EQ(seitepruef::lesen(andere / "Projekt.zvk"), zvk) << "its title file as it was";
    char caption[300] = "";
    GetWindowText(anwHauptfenster(), caption, sizeof caption);
    EXPECT_EQ(std::string(caption).find("Kunde Vier"), std::string::npos) << caption;
    // A second try with the name is no "Der Zielordner ist bereits vorhanden."
    plNachrichtBoxFragenLeeren();
    neuesProjekt("KundeVier", "Kunde Vier");
    EXPECT_TRUE(fs::exists(fs::path(demo.wurzel()) / "KundeVier")) << rahmenLetzteMeldung();
}

// Nein and Ja go on: the folder is made and opened with its title and the
// editor closes; Nein leaves the sheet as saved last, Ja saves it first.
void AndereAntwort::nachNeinOderJa(int antwort)
{
    geaendertesBlatt();
    if (HasFatalFailure()) return;
    const std::string vorher = seitepruef::lesen(fs::path(demo.projekt()) / "HV1.08");
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(antwort);
    neuesProjekt("KundeFuenf", "Kunde Neu");
    plHeadlessPumpen();
    EXPECT_EQ(plNachrichtBoxFragen().size(), 1u) << "asked once: " << rahmenLetzteMeldung();
    const fs::path neu = fs::path(demo.wurzel()) / "KundeFuenf";
    ASSERT_TRUE(fs::exists(neu));
    EXPECT_NE(std::string(VerZeiger(1)).find("KundeFuenf"), std::string::npos) << VerZeiger(1);
    EXPECT_EQ(Modus(), MODUS_PVW);
    EXPECT_EQ(EdtFenster(), 0u) << "the editor closed";
    char titel[UTTEXTSUP + 1], anlage[UTTEXTSUP + 1], ort[UTTEXTSUP + 1];
    ASSERT_EQ(UtitelFremdLesen((neu / "Projekt.zvk").c_str(), titel, anlage, ort), 1);
    EXPECT_STREQ(titel, "Kunde Neu");
    EXPECT_EQ(seitepruef::lesen(fs::path(demo.projekt()) / "HV1.08") != vorher, antwort == IDYES);
}

TEST_F(AndereAntwort, ANewProjectAfterNoIsMadeWithItsTitle) { nachNeinOderJa(IDNO); }
TEST_F(AndereAntwort, ANewProjectAfterYesIsMadeWithItsTitle) { nachNeinOderJa(IDYES); }

// A recent project whose folder was renamed outside the program: said
// before anything is asked or dropped (the changed sheet stays, no save
// question), and taken off the list only on Ja; from the menu and from the
// start-up screen.
TEST_F(AndereAntwort, ARecentProjectWhoseFolderIsGoneIsSaidAndOfferedForRemoval)
{
    const fs::path weg = fs::path(demo.wurzel()) / "Kunde Alt";
    fs::create_directories(weg);
    DirMenueLoeschen();
    DirMerken(weg.string().c_str());
    DirMenueAufbauen();
    fs::rename(weg, fs::path(demo.wurzel()) / "Kunde Alt umbenannt");
    geaendertesBlatt();
    if (HasFatalFailure()) return;
    const std::string projekt = VerZeiger(1);
    const int id = letztesId(weg);
    ASSERT_GE(id, 0);
    for (const int antwort : {IDNO, IDYES}) {
        SCOPED_TRACE(antwort);
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(antwort);
        HauptPost(id, 0);
        rahmenPumpen();
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << rahmenLetzteMeldung();
        const std::string t = plNachrichtBoxFragen()[0].text;
        EXPECT_NE(t.find("Der Projektordner " + weg.string() + " ist nicht mehr vorhanden"), std::string::npos) << t;
        EXPECT_EQ(std::string(VerZeiger(1)), projekt);
        EXPECT_EQ(Modus(), MODUS_EDIT);
        EXPECT_TRUE(ZeiIstGeaendert()) << "nothing dropped";
        if (antwort == IDNO) EXPECT_EQ(letztesId(weg), id) << "kept where it was";
        else EXPECT_EQ(letztesId(weg), -1) << "taken off the list";
    }
    char ini[DIRPFADSUP + 1] = "";
    for (int i = 0; i < DIRSUP; ++i) {
        ProfilLesen(DIRSEKTION, ("Dir" + std::to_string(i)).c_str(), ini, DIRPFADSUP);
        EXPECT_NE(std::string(ini), weg.string()) << "nor kept in the ini file";
    }

    // The start-up screen: its row of a folder gone says so, and the screen
    // stays with the row taken off.
    const fs::path auchWeg = fs::path(demo.wurzel()) / "Kunde Uralt";
    fs::create_directories(auchWeg);
    DirMenueLoeschen();
    DirMerken(auchWeg.string().c_str());
    DirMenueAufbauen();
    fs::remove(auchWeg);
    befehl(anwHauptfenster(), 1502);
    HWND start = wiDlgSuchen("PVWSTARTUP") ? wiDlgSuchen("PVWSTARTUP") : wiDlgSuchen("PVWSTARTUP1");
    ASSERT_NE(start, 0u);
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDYES);
    befehl(start, 2500);  // the first row, the folder gone
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << rahmenLetzteMeldung();
    EXPECT_NE(plNachrichtBoxFragen()[0].text.find(auchWeg.string() + " ist nicht mehr vorhanden"), std::string::npos);
    EXPECT_NE(wiDlgSuchen(start == wiDlgSuchen("PVWSTARTUP") ? "PVWSTARTUP" : "PVWSTARTUP1"), 0u)
        << "the screen stays";
    EXPECT_EQ(letztesId(auchWeg), -1);
    EXPECT_TRUE(ZeiIstGeaendert());
    befehl(start, 2501);
}

// Löschen asked with a sheet marked and the editor holding a change: Ja at
// the save question saves the open sheet, and the delete then names and
// deletes the sheet marked before the question, not the one just saved.
TEST_F(AndereAntwort, ADeleteAfterTheSaveQuestionWorksOnWhatWasMarkedBeforeIt)
{
    geaendertesBlatt();
    if (HasFatalFailure()) return;
    const fs::path offen = fs::path(demo.projekt()) / "HV1.08", markiert = fs::path(demo.projekt()) / "HV1.03";
    const auto vorher = fs::file_size(offen);
    ModusUmschalten(MODUS_PVW);
    rahmenPumpen();
    seitepruef::zeileWaehlen("HV1.03");
    if (HasFatalFailure()) return;
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDYES);
    HauptPost(1840, 0);  // Zeichnung > Löschen
    rahmenPumpen();
    plHeadlessPumpen();
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << rahmenLetzteMeldung();
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
    EXPECT_NE(fs::file_size(offen), vorher) << "saved";
    HWND d = wiDlgSuchen("ZeiLoesch");
    ASSERT_NE(d, 0u);
    const std::string namen = seitepruef::feld(d, 3001);
    EXPECT_NE(namen.find("HV1.03"), std::string::npos) << namen;
    EXPECT_EQ(namen.find("HV1.08"), std::string::npos) << namen;
    befehl(d, 2500);
    EXPECT_FALSE(fs::exists(markiert)) << "the marked sheet is deleted";
    EXPECT_TRUE(fs::exists(offen)) << "the saved one stays";
}

std::vector<std::string> druckVorschlaege;

int druckAnsehen(HWND, plDruckEinstellung* e)
{
    druckVorschlaege.push_back(e->vorschlag);
    return 0;  // Abbrechen
}

// Print to file proposes the project's PDF name in the project's folder,
// so that another customer's print does not ask to replace the first's.
TEST_F(AndereAntwort, PrintToFileProposesTheProjectsNameInItsFolder)
{
    const fs::path zwei = fs::path(demo.wurzel()) / "Kunde Zwei";
    fs::copy(demo.projekt(), zwei, fs::copy_options::recursive);
    druckVorschlaege.clear();
    plDruckDialogNativ(druckAnsehen);
    seitepruef::zeileWaehlen("HV1.01");
    HauptPost(1830, 0);  // Zeichnung > Drucken, the cursor's sheet
    rahmenPumpen();
    ProjektOeffnen(zwei.string().c_str());
    rahmenPumpen();
    seitepruef::zeileWaehlen("HV1.01");
    HauptPost(1830, 0);
    rahmenPumpen();
    plDruckDialogNativ(nullptr);
    ASSERT_EQ(druckVorschlaege.size(), 2u);
    EXPECT_EQ(fs::path(druckVorschlaege[0]), fs::path(demo.projekt()) / "Projekt.pdf");
    EXPECT_EQ(fs::path(druckVorschlaege[1]), zwei / "Kunde Zwei.pdf");
}

// The program's end with a changed record list (SPS-Daten, a record
// typed and taken, the list not saved) asks "Änderungen speichern?" with
// Abbrechen before the drawing: Abbrechen (and Esc, the box's close
// button) keeps the program running with the list and its row; Ja saves
// and ends. The list's own exit, when the window went, asked without
// Abbrechen and took Esc as Nein: the row was lost.
TEST_F(AndereAntwort, TheProgramsEndAsksAChangedRecordListWithAbbrechen)
{
    const fs::path datei = fs::path(demo.projekt()) / "SPSINFO.ZVK";
    const bool warDa = fs::exists(datei);
    const std::string vorher = warDa ? seitepruef::lesen(datei) : "";
    ASSERT_TRUE(menueWaehlen(1580));
    HWND liste = wiDlgSuchen("SPSInfoListe");
    ASSERT_NE(liste, 0u) << rahmenLetzteMeldung();
    befehl(liste, 2510);
    HWND satz = wiDlgSuchen("SPSInfoEinz");
    ASSERT_NE(satz, 0u);
    rahmenEintippen(satz, 3000, "E7.7");
    rahmenEintippen(satz, 3011, "Ventil Y1");
    befehl(satz, 2500);
    for (int antwort : {IDCANCEL, IDYES}) {
        SCOPED_TRACE(antwort);
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(antwort);
        PostMessage(anwHauptfenster(), WM_CLOSE, 0, 0);
        rahmenPumpen();
        ASSERT_GE(plNachrichtBoxFragen().size(), 1u);
        EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
        EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        if (antwort == IDCANCEL) {
            EXPECT_EQ(anwLaufZustand(), 2) << "the program keeps running";
            EXPECT_NE(wiDlgSuchen("SPSInfoListe"), 0u) << "the list stays open";
            EXPECT_EQ(fs::exists(datei) ? seitepruef::lesen(datei) : "", vorher) << "nothing written";
        }
    }
    EXPECT_NE(anwLaufZustand(), 2) << "Ja ends the program";
    EXPECT_NE(seitepruef::lesen(datei).find("E7.7"), std::string::npos) << "Ja saved the row";
}

// The program's end with the check list changed asks it "\xC4nderungen
// speichern?" with Abbrechen: Abbrechen (and Esc, the box's close button)
// keeps the program running with the list; Ja saves and ends. The list's
// own exit, when the window went, asked without Abbrechen and took Esc as
// Nein: what was entered was lost.
TEST_F(AndereAntwort, TheProgramsEndAsksAChangedCheckListWithAbbrechen)
{
    const fs::path datei = fs::path(demo.projekt()) / "Checkliste1.zvk";
    ASSERT_TRUE(menueWaehlen(1590));
    HWND liste = wiDlgSuchen("CHKListen");
    ASSERT_NE(liste, 0u) << rahmenLetzteMeldung();
    befehl(liste, CKL_EINFUEGEN);  // values pasted in: the list counts as changed
    const auto vorher = fs::exists(datei) ? fs::last_write_time(datei) : fs::file_time_type{};
    for (int antwort : {IDCANCEL, IDYES}) {
        SCOPED_TRACE(antwort);
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(antwort);
        PostMessage(anwHauptfenster(), WM_CLOSE, 0, 0);
        rahmenPumpen();
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << "one question";
        EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
        EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        if (antwort == IDCANCEL) {
            EXPECT_EQ(anwLaufZustand(), 2) << "the program keeps running";
            EXPECT_NE(wiDlgSuchen("CHKListen"), 0u) << "the list stays open";
            EXPECT_EQ(fs::exists(datei) ? fs::last_write_time(datei) : fs::file_time_type{}, vorher) << "nothing written";
        }
    }
    EXPECT_NE(anwLaufZustand(), 2) << "Ja ends the program";
    ASSERT_TRUE(fs::exists(datei));
    EXPECT_NE(fs::last_write_time(datei), vorher) << "Ja saved the list";
}

}  // namespace
