// Equipment edits on the Betriebsmittel page are kept until the user is
// asked, on the real frame over a working copy of the demo: an identifier
// saved on the page survives opening and cancelling each tool that reads
// the equipment file again (merge, freeze, check, the texts' export) and
// reaches BMittel.zvk with the drawing's save; an edit typed but not saved
// is asked for when another row is chosen, and each answer keeps what it
// says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/verzeich.h"
#include "editor/edtseite.h"
#include "equipment/app.h"
#include "equipment/bm.h"
#include "equipment/pruefnaht.h"
#include "frame/funkwahl.h"
#include "frame/modus.h"
#include "frame/pruefnaht.h"
#include "lists/bmlbearb.h"
#include "lists/bmtexttausch.h"
#include "platform/basis/pruefnaht.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/frame/bmseite_pruef.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/frame/seite_pruef.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"

namespace fs = std::filesystem;

namespace {

struct AntwortBmSeite : DemoBmSeite {
    static std::string feld(int id)
    {
        wiDlgBetreten(BmlFenster());
        const std::string t = wiTextRing(id);
        wiDlgVerlassen();
        return t;
    }
    static int zeile()
    {
        wiDlgBetreten(BmlFenster());
        const int n = wiListeWahl(3100);
        wiDlgVerlassen();
        return n;
    }
    // Row `n` of the item list clicked, as a user does.
    static void zeileKlicken(int n)
    {
        HWND liste = GetDlgItem(BmlFenster(), 3100);
        const int hoehe = static_cast<int>(SendMessage(liste, LB_GETITEMHEIGHT, 0, 0));
        const POINT p = plHeadlessPunkt(liste, 30, n * hoehe + hoehe / 2);
        plHeadlessKlick(p.x, p.y);
        rahmenPumpen();
    }
    // "X" typed at the end of the identifier of the row shown.
    static void kennungAendern()
    {
        rahmenKlicken(BmlFenster(), 3070);
        plHeadlessTaste(VK_END);
        plHeadlessText("X");
        rahmenPumpen();
    }
    std::string bmDatei() { return seitepruef::lesen(demo.datei("BMittel.zvk")); }
    // The page open on its first row, its identifier changed and not saved,
    // and the answers queued for what comes next (Ja also for the drawing's
    // question that follows a saved edit); the field's text.
    std::string kennungGetipptMit(int antwort)
    {
        seiteOeffnen();
        if (::testing::Test::HasFatalFailure()) return "";
        zeileKlicken(0);
        kennungAendern();
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(antwort);
        if (antwort == IDYES) plNachrichtBoxAntwort(IDYES);
        return feld(3070);
    }
};

TEST_F(AntwortBmSeite, AnEditSavedOnThePageOutlivesEveryToolThatRereadsTheFile)
{
    seiteOeffnen();
    if (HasFatalFailure()) return;
    zeileKlicken(0);
    kennungAendern();
    rahmenKlicken(BmlFenster(), 2502);
    const std::string kenn = feld(3070);
    ASSERT_EQ(kenn.back(), 'X');
    ASSERT_EQ(bmDatei().find(kenn), std::string::npos);

    // Each tool opened from the menu and closed with Esc, as a user who
    // changed their mind.
    const struct {
        int befehl;
        const char* dialog;
    } werkzeuge[] = {{1260, "BMMerge"}, {1210, "Einfrieren"}, {1250, "BMPruefen"}, {1566, "AppExtTxtExp"}};
    for (const auto& w : werkzeuge) {
        SCOPED_TRACE(w.dialog);
        PostMessage(anwHauptfenster(), WM_COMMAND, static_cast<WPARAM>(w.befehl), 0);
        rahmenPumpen();
        HWND d = wiDlgSuchen(w.dialog);
        ASSERT_NE(d, 0u) << rahmenLetzteMeldung();
        HWND erstes = GetNextDlgTabItem(d, 0, FALSE);
        SetFocus(erstes != 0 ? erstes : d);
        plHeadlessTaste(VK_ESCAPE);
        rahmenPumpen();
        EXPECT_EQ(wiDlgSuchen(w.dialog), 0u) << "Esc closes it";
    }
    // The texts' export, run: it reads the equipment as saved.
    bmexport o{};
    const fs::path aus = fs::path(demo.wurzel()) / "texte.txt";
    EXPECT_GE(BmTexteExportieren(aus.string().c_str(), o), 0);
    EXPECT_EQ(feld(3070), kenn) << "the page still shows the edit";

    // The drawing's save writes the equipment data with it.
    funkZeile(1);
    ASSERT_EQ(Modus(), MODUS_EDIT) << rahmenLetzteMeldung();
    seitepruef::mit(VK_CONTROL, 'S');
    EXPECT_NE(bmDatei().find(kenn), std::string::npos) << kenn << " " << rahmenLetzteMeldung();
}

// Another row chosen with a typed edit not saved: "Änderungen speichern?"
// with Ja, Nein and Abbrechen, each keeping what it says.
TEST_F(AntwortBmSeite, ARowChangeAsksForTheTypedEdit)
{
    seiteOeffnen();
    if (HasFatalFailure()) return;
    zeileKlicken(0);
    const std::string alt = feld(3070);
    const struct {
        int antwort;
        int zeileDanach;
        bool gespeichert;  // the store holds the edit
    } faelle[] = {{IDCANCEL, 0, false}, {IDNO, 1, false}, {IDYES, 1, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antwort);
        zeileKlicken(0);
        kennungAendern();
        const std::string neu = feld(3070);
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(f.antwort);
        zeileKlicken(1);
        ASSERT_EQ(plNachrichtBoxFragen().size(), 1u);
        EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
        EXPECT_EQ(zeile(), f.zeileDanach);
        if (f.antwort == IDCANCEL) {
            EXPECT_EQ(feld(3070), neu) << "the edit stays in the field";
            // Dropped with the page's own button before the next case.
            SendMessage(BmlFenster(), WM_COMMAND, 2528, 0);
            rahmenPumpen();
            EXPECT_EQ(feld(3070), alt);
        }
        zeileKlicken(0);
        EXPECT_EQ(feld(3070), f.gespeichert ? neu : alt);
        plNachrichtBoxFragenLeeren();
    }
    // Ja with an edit the save refuses (an emptied identifier): the refusal
    // is said, and the row stays with what was typed.
    zeileKlicken(0);
    wiDlgBetreten(BmlFenster());
    wiTextSetzen(3070, "");
    wiDlgVerlassen();
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(IDYES);
    zeileKlicken(1);
    ASSERT_EQ(plNachrichtBoxFragen().size(), 2u);
    EXPECT_NE(plNachrichtBoxFragen()[1].text.find("braucht eine Kennung"), std::string::npos)
        << plNachrichtBoxFragen()[1].text;
    EXPECT_EQ(zeile(), 0) << "the row stays";
    EXPECT_EQ(feld(3070), "") << "with what was typed";
}

// Another project opened from the page (the recent projects, the project
// menu) with a typed edit not saved: the same question, and each answer
// keeps what it says; Abbrechen keeps the project, the page and the edit.
struct AntwortBmSeiteWechsel : AntwortBmSeite, ::testing::WithParamInterface<int> {};

TEST_P(AntwortBmSeiteWechsel, AProjectSwitchFromThePageAsksForTheTypedEdit)
{
    const int antwort = GetParam();
    const fs::path zweit = fs::path(demo.wurzel()) / "Anlage Nord";
    fs::copy(fs::path(demo.wurzel()) / "Projekt", zweit, fs::copy_options::recursive);
    const std::string vorher = bmDatei();
    const std::string neu = kennungGetipptMit(antwort);
    if (HasFatalFailure()) return;
    OrdnerOeffnenPost(zweit.string().c_str());
    rahmenPumpen();
    ASSERT_GE(plNachrichtBoxFragen().size(), 1u) << "no question";
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
    if (antwort == IDCANCEL) {
        EXPECT_NE(EdtFenster(), 0u) << "the drawing stays open";
        ASSERT_NE(BmlFenster(), 0u);
        EXPECT_EQ(feld(3070), neu) << "the edit stays in the field";
        EXPECT_EQ(bmDatei(), vorher);
        return;
    }
    EXPECT_EQ(BmlFenster(), 0u);
    EXPECT_EQ(ModusSeite(), MODUS_PVW);
    // Ja saves the row into the equipment data, which goes with the
    // drawing: the drawing's question follows, and its Ja writes the file.
    EXPECT_EQ(plNachrichtBoxFragen().size(), antwort == IDYES ? 2u : 1u);
    if (antwort == IDYES) EXPECT_NE(bmDatei().find(neu), std::string::npos) << neu;
    else EXPECT_EQ(bmDatei(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Antworten, AntwortBmSeiteWechsel, ::testing::Values(IDCANCEL, IDNO, IDYES));

// "Neues Projekt anlegen" from the page with a typed edit not saved: the
// question comes before anything is made. Abbrechen makes no folder and
// keeps the page with the edit; Nein makes and opens the project and drops
// the edit. Before, the folder was made first and the question came with
// the switch, titled by the closing dialog and (on the desktop) taking no
// answer.
struct AntwortBmSeiteNeu : AntwortBmSeite, ::testing::WithParamInterface<int> {};

TEST_P(AntwortBmSeiteNeu, ANewProjectFromThePageAsksForTheTypedEditFirst)
{
    const int antwort = GetParam();
    const std::string vorher = bmDatei();
    const std::string neu = kennungGetipptMit(antwort);
    if (HasFatalFailure()) return;
    SendMessage(anwHauptfenster(), WM_COMMAND, 1503, 0);
    rahmenPumpen();
    HWND dlg = wiDlgSuchen("PVWVERZANLEGEN");
    ASSERT_NE(dlg, 0u);
    SetDlgItemText(dlg, 3010, "KundeSechs");
    SetDlgItemText(dlg, 3020, "Kunde Sechs");
    SendMessage(dlg, WM_COMMAND, 2500, 0);
    rahmenPumpen();
    const fs::path ordner = fs::path(demo.wurzel()) / "KundeSechs";
    ASSERT_GE(plNachrichtBoxFragen().size(), 1u) << "no question";
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
    EXPECT_EQ(plNachrichtBoxFragen()[0].titel, "Neuen Projektordner anlegen") << "asked from the dialog, before it closes";
    if (antwort == IDCANCEL) {
        EXPECT_FALSE(fs::exists(ordner)) << "no folder made";
        EXPECT_NE(wiDlgSuchen("PVWVERZANLEGEN"), 0u) << "the dialog stays";
        ASSERT_NE(BmlFenster(), 0u);
        EXPECT_EQ(feld(3070), neu) << "the edit stays in the field";
        EXPECT_EQ(bmDatei(), vorher);
        SendMessage(wiDlgSuchen("PVWVERZANLEGEN"), WM_COMMAND, 2501, 0);
        rahmenPumpen();
        return;
    }
    EXPECT_TRUE(fs::exists(ordner / "Projekt.zvk"));
    EXPECT_NE(std::string(VerZeiger(1)).find("KundeSechs"), std::string::npos) << VerZeiger(1);
    if (antwort == IDYES) EXPECT_NE(bmDatei().find(neu), std::string::npos) << neu;
    else EXPECT_EQ(bmDatei(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Antworten, AntwortBmSeiteNeu, ::testing::Values(IDCANCEL, IDNO, IDYES));

// A tool that writes the equipment file itself and reads it again when that
// write fails (here the freeze): an edit saved on the page is asked for
// first, so that the failure drops only the tool's work. Each answer keeps
// what it says; a save that fails runs nothing and keeps the edit.
TEST_F(AntwortBmSeite, AToolThatWritesTheFileAsksForAnEditSavedOnThePage)
{
    seiteOeffnen();
    if (HasFatalFailure()) return;
    const struct {
        int antwort;
        bool schreibenScheitert;
        bool lauf;       // the freeze ran (its box came)
        bool inDatei;    // the edit in BMittel.zvk right after
        bool behalten;   // the edit still in the store afterwards
    } faelle[] = {
        {IDCANCEL, false, false, false, true},
        {IDYES, true, false, false, true},
        {IDYES, false, true, true, true},
        {IDNO, false, true, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.antwort) + (f.schreibenScheitert ? " write fails" : ""));
        zeileKlicken(0);
        kennungAendern();
        rahmenKlicken(BmlFenster(), 2502);
        const std::string kenn = feld(3070);
        ASSERT_EQ(bmDatei().find(kenn), std::string::npos);
        PostMessage(anwHauptfenster(), WM_COMMAND, 1210, 0);
        rahmenPumpen();
        HWND d = wiDlgSuchen("Einfrieren");
        ASSERT_NE(d, 0u) << rahmenLetzteMeldung();
        plNachrichtBoxFragenLeeren();
        plNachrichtBoxAntwort(IDYES);  // "freeze?"
        plNachrichtBoxAntwort(f.antwort);
        plNachrichtBoxAntwort(IDOK);
        {
            PlFehlerScope scope;
            if (f.schreibenScheitert) plFehlerSetzen(PlFehlerArt::Schreiben, 1, true);
            SendMessage(d, WM_COMMAND, 2500, 0);
            rahmenPumpen();
        }
        const auto& fragen = plNachrichtBoxFragen();
        ASSERT_GE(fragen.size(), 2u);
        EXPECT_NE(fragen[1].text.find("noch nicht in der Datei"), std::string::npos) << fragen[1].text;
        EXPECT_EQ(wiDlgSuchen("Einfrieren") == 0, f.lauf) << "the dialog closes after the run only";
        if (HWND offen = wiDlgSuchen("Einfrieren")) {
            SendMessage(offen, WM_COMMAND, IDCANCEL, 0);
            rahmenPumpen();
        }
        EXPECT_EQ(bmDatei().find(kenn) != std::string::npos, f.inDatei);
        EXPECT_EQ(BMListenGeaendert() != 0 || bmDatei().find(kenn) != std::string::npos, f.behalten)
            << "the edit is in the store or the file";
        // The edit leaves with the drawing's save, or is gone.
        funkZeile(1);
        ASSERT_EQ(Modus(), MODUS_EDIT) << rahmenLetzteMeldung();
        seitepruef::mit(VK_CONTROL, 'S');
        EXPECT_EQ(bmDatei().find(kenn) != std::string::npos, f.behalten) << rahmenLetzteMeldung();
        funkZeile(2);
        ASSERT_EQ(Modus(), MODUS_BML) << rahmenLetzteMeldung();
        plNachrichtBoxSkriptLeeren();
        plNachrichtBoxFragenLeeren();
    }
}

}  // namespace
