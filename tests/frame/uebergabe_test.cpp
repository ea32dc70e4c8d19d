// A second start handing over another project to a running program whose
// editor holds unsaved work, and questions whose default would delete,
// met by the program's own close: nothing the user made goes without
// their word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/verzeich.h"
#include "editor/zeidok.h"
#include "frame/dde.h"
#include "model/tempzeic.h"
#include "model/zeichnun.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/nachrichtbox.h"
#include "project/dirhist.h"
#include "project/pruefnaht.h"
#include "project/pvwliste.h"
#include "frame/pruefnaht.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/seite_pruef.h"
#include "winlib/anwdaten.h"

namespace fs = std::filesystem;

namespace {

class Uebergabe : public DemoSeite {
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

    // The editor on HV1.08 with a line typed and not saved.
    void geaendertesBlatt()
    {
        EditorMitDatei((demo.projekt() + "/HV1.08").c_str());
        rahmenPumpen();
        ASSERT_EQ(Modus(), MODUS_EDIT);
        eingabeZeile("ZL 20 0");
        ASSERT_TRUE(ZeiIstGeaendert());
    }
};

// Abbrechen (and Esc, and the close box, which answer Cancel) at "Änderungen
// speichern?" cancels the switch: the project, the editor and its changes
// stay, and the sender hears that nothing was done. Only No drops them.
TEST_F(Uebergabe, CancelAtTheSaveQuestionKeepsTheProjectAndTheSheet)
{
    geaendertesBlatt();
    const int anzahl = TzAnzahl();
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDCANCEL);
    EXPECT_EQ(DdeAusfuehren("system", ("open " + neu.string()).c_str()), -1) << "answered as not done";
    rahmenPumpen();
    ASSERT_GE(plNachrichtBoxFragen().size(), 1u);
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
    EXPECT_EQ(plNachrichtBoxFragen()[0].typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(std::string(VerZeiger(1)), alt) << "the project stays";
    EXPECT_EQ(Modus(), MODUS_EDIT);
    EXPECT_TRUE(ZeiIstGeaendert()) << "the changes stay";
    EXPECT_EQ(TzAnzahl(), anzahl);

    // Asked again, the user says No: only now the changes go.
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDNO);
    EXPECT_EQ(DdeAusfuehren("system", ("open " + neu.string()).c_str()), 1);
    rahmenPumpen();
    for (const plNachrichtBoxFrage& f : plNachrichtBoxFragen())
        EXPECT_EQ(f.text, "\xC4nderungen speichern?") << "asked once, and nothing else";
    EXPECT_EQ(plNachrichtBoxFragen().size(), 1u);
    EXPECT_NE(std::string(VerZeiger(1)).find("Neubau Halle 4"), std::string::npos) << VerZeiger(1);
    EXPECT_EQ(Modus(), MODUS_PVW);
}

// Yes saves the sheet into its own project before the switch.
TEST_F(Uebergabe, YesAtTheSaveQuestionSavesTheSheetBeforeTheSwitch)
{
    geaendertesBlatt();
    const auto vorher = fs::last_write_time(fs::path(demo.projekt()) / "HV1.08");
    const size_t groesse = fs::file_size(fs::path(demo.projekt()) / "HV1.08");
    plNachrichtBoxAntwort(IDYES);
    EXPECT_EQ(DdeAusfuehren("system", ("open " + neu.string()).c_str()), 1);
    rahmenPumpen();
    EXPECT_NE(std::string(VerZeiger(1)).find("Neubau Halle 4"), std::string::npos);
    EXPECT_TRUE(fs::last_write_time(fs::path(demo.projekt()) / "HV1.08") != vorher ||
                fs::file_size(fs::path(demo.projekt()) / "HV1.08") != groesse)
        << "the typed line went into the old project's sheet";
    EXPECT_EQ(fs::file_size(neu / "HV1.08"), groesse) << "the new project's copy is untouched";
}

// A project handed over joins the recent projects (menu and ini).
TEST_F(Uebergabe, AHandedOverProjectJoinsTheRecentProjects)
{
    auto gemerkt = [&] {
        for (int i = 0; i < DIRSUP; ++i)
            if (const DirEintrag* e = DirEintragAdr(i); e && std::string(e->pfad).find("Neubau Halle 4") != std::string::npos)
                return true;
        return false;
    };
    ASSERT_FALSE(gemerkt());
    // As it comes over the socket: through the server's callback.
    DWORD inst = DdeInstanz();
    ASSERT_NE(inst, 0u);
    HSZ thema = DdeCreateStringHandle(inst, "system", CP_WINANSI);
    HSZ dienst = DdeCreateStringHandle(inst, "Velmo", CP_WINANSI);
    const std::string text = "open " + neu.string();
    HDDEDATA daten = DdeCreateDataHandle(inst, reinterpret_cast<const BYTE*>(text.c_str()),
                                         static_cast<DWORD>(text.size() + 1), 0, 0, CF_TEXT, 0);
    EXPECT_EQ(DdeServerRueckruf(XTYP_EXECUTE, 0, 0, thema, dienst, daten, 0, 0), (HDDEDATA)DDE_FACK);
    rahmenPumpen();
    EXPECT_TRUE(gemerkt());
    DdeFreeStringHandle(inst, thema);
    DdeFreeStringHandle(inst, dienst);
}

// The title-bar close of the main window, or "exit" over the socket, while
// the question about an interrupted save's leftover is open: the end waits
// for the answer (the box is not torn down under the user), and the
// leftover stays unless the user says Yes.
int schliessenArt = 0;  // 0 title-bar close, 1 local "exit"
bool schliessenInDerBox = false;
void hauptfensterSchliessen(HWND box)
{
    if (schliessenInDerBox) return;
    schliessenInDerBox = true;
    if (schliessenArt == 0) {
        SendMessage(anwHauptfenster(), WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        EXPECT_EQ(DdeAusfuehren("system", "exit"), 1) << "taken";
    }
    // What a user's loop would run before the answer.
    MSG m;
    while (IsWindow(box) && PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_TRUE(IsWindow(box)) << "the box stays up under the end";
    EXPECT_EQ(anwLaufZustand(), 2);
}

TEST_F(Uebergabe, TheEndOfTheProgramWaitsForTheQuestionOfALeftover)
{
    for (int art : {0, 1}) {
        SCOPED_TRACE(art == 0 ? "title-bar close" : "local exit");
        if (art == 1) {
            // A frame of its own for the second way.
            rahmenBeenden(vorher);
            rahmenDemoStarten(demo.wurzel(), vorher, args, argv);
            plHeadlessPumpen();
        }
        const fs::path rest = fs::path(demo.projekt()) / (".velmo-neu-HV1.03-a1b2c" + std::to_string(art));
        std::ofstream(rest) << "Rest";
        schliessenArt = art;
        schliessenInDerBox = false;
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(IDNO);
        plNachrichtBoxBeobachter(hauptfensterSchliessen);
        ASSERT_TRUE(menueWaehlen(1505));  // the list read again finds the leftover
        rahmenPumpen();
        plNachrichtBoxBeobachter(nullptr);
        EXPECT_TRUE(schliessenInDerBox);
        EXPECT_TRUE(fs::exists(rest)) << "No keeps the leftover";
        for (int i = 0; i < 20 && anwLaufZustand() == 2; ++i) {
            plHeadlessZeitVor(10);
            rahmenPumpen();
        }
        EXPECT_GE(anwLaufZustand(), 4) << "the end came once the question was answered";
        // The frame's end after its loop (the fixture ends only a running one).
        if (anwLaufZustand() == 4 || anwLaufZustand() == 5) anwSchluss();
    }
}

}  // namespace

namespace {

// "Zeichnungen löschen": a stray Enter keeps the sheets (the focus starts
// on Abbrechen); only the Löschen button deletes.
TEST_F(Uebergabe, AStrayEnterInTheDeleteDialogKeepsTheSheets)
{
    seitepruef::zeileWaehlen("HV1.03");
    seitepruef::mit(VK_SHIFT, VK_DOWN, 1);
    ASSERT_EQ(PvwAnzMarkiert(), 2);
    seitepruef::taste(VK_DELETE);
    HWND d = wiDlgSuchen("ZeiLoesch");
    ASSERT_NE(d, 0u);
    seitepruef::taste(VK_RETURN);
    rahmenPumpen();
    EXPECT_EQ(wiDlgSuchen("ZeiLoesch"), 0u) << "Enter closes the dialog";
    EXPECT_TRUE(fs::exists(fs::path(demo.projekt()) / "HV1.03"));
    EXPECT_TRUE(fs::exists(fs::path(demo.projekt()) / "HV1.04"));
}

}  // namespace
