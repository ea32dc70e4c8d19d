// Equipment assignment in the running frame on a working copy of the demo
// project, driven as a user does: with linking on, a motor placed by the
// input line waits in the main-assignment window because two definitions
// use its component; the user picks the second and confirms, the item is
// created and the window closes; the next motor opens it again. A sign of
// one definition is assigned without asking and labelled in its window;
// the catalogue places it again by a double click. Undo and redo take a
// waiting placement away and bring it back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editdlg/popup.h"
#include "editdlg/pruefnaht.h"
#include "editdlg/zuordnung.h"
#include "editor/befausf.h"
#include "editor/edmeld.h"
#include "editor/edtseite.h"
#include "editor/pruefnaht.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "equipment/btl.h"
#include "equipment/definier.h"
#include "equipment/ges.h"
#include "frame/anw.h"
#include "frame/modus.h"
#include "model/beffifo.h"
#include "model/textvar.h"
#include "resources/eddb/betrmit_ids.h"
#include "model/edhaken.h"
#include "model/tempzeic.h"
#include "platform/fenster/accel.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/fenster/menue.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/nachrichtbox.h"
#include "project/pvwliste.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/tools/demokopie.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "tests/bildpruef.h"

namespace fs = std::filesystem;

namespace {

class BetrMit : public ::testing::Test {
protected:
    DemoKopie demo;
    fs::path vorher;
    std::vector<std::string> args;
    std::vector<const char*> argv;

    // Two definitions of the project use the demo's motor symbol M1.
    virtual std::string definitionen() const
    {
        return "H ~M1~Motor Pumpe~-M^~~0~~MP~~~~0~\r\n"
               "H ~M1~Motor Luefter~-M^~~0~~ML~~~~0~\r\n"
               "H ~SCHILD3~Schild~-S^~~0~~SC~~~~0~\r\n";
    }
    void SetUp() override
    {
        std::ofstream(fs::path(demo.projekt()) / "BMListe.txt") << definitionen();
        std::ofstream(fs::path(demo.wurzel()) / "befehle.txt") << "open " + demo.projekt() + "/HV1.08\n";
        rahmenUmgebung(demo.wurzel());
        vorher = fs::current_path();
        fs::current_path(demo.wurzel());
        rahmenStarten(args, argv, {"-W=1", "-A=befehle.txt", "Projekt"});
        if (HasFatalFailure()) return;
        plHeadlessPumpen();
        plNachrichtBoxFragenLeeren();
    }
    void TearDown() override
    {
        rahmenBeenden();
        fs::current_path(vorher);
    }
    // The command file's sheet, once the project page shows it, edited by
    // Ctrl+B from the drawing list.
    static void editorAuf() { rahmenZeichnungBearbeiten("HV1.08"); }
    // The sign, assigned at once, placed with linking on where the sheet has
    // room for it (it is nearly as large as the sheet's drawing area).
    static void schildSetzen()
    {
        editorAuf();
        ASSERT_EQ(Modus(), MODUS_EDIT);
        ASSERT_EQ(AppAktiv(), 1);
        HbzImmerFragenSetzen(0);
        eingabeZeile("_BA 0 9");
        eingabeZeile("ZB SCHILD3");
    }
    static bool textGezeichnet(const char* text)
    {
        for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
            BEF b;
            STT st;
            if (TzObjHolen(id, &b, &st) != 0 || b.code < 50 || b.code > 57) continue;
            TextRaumAbtrennen(b.text);  // the room the label's symbol gives it is never shown
            if (std::string(b.text) == text) return true;
        }
        return false;
    }
    static void klicken(HWND d, int id)
    {
        RECT r;
        GetWindowRect(GetDlgItem(d, id), &r);
        plHeadlessKlick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        rahmenPumpen();
    }
};

TEST_F(BetrMit, APlacedMotorIsAssignedInTheWindow)
{
    editorAuf();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    ASSERT_EQ(DefAnzahl(), 3) << "the project's definitions";
    ASSERT_EQ(AppAktiv(), 1) << "the project's equipment use switches linking on";
    HbzImmerFragenSetzen(0);
    const int vorher = GesAnzahl();

    eingabeZeile("ZB M1");
    HWND d = wiDlgSuchen("DB1350");
    ASSERT_NE(d, 0u) << StatusLetzterText();
    EXPECT_EQ(HbzGeladen(), 1);
    HWND liste = GetDlgItem(d, 3100);
    ASSERT_EQ(SendMessage(liste, LB_GETCOUNT, 0, 0), 2);
    rahmenZeileKlicken(liste, 1);
    char typ[40] = "";
    GetDlgItemText(d, 3010, typ, sizeof typ);
    EXPECT_STREQ(typ, "Motor Luefter");
    const fs::path neben = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_TRUE(tsFensterBild(d, (neben / "frame_db1350.png")));
    klicken(d, 2500);
    EXPECT_EQ(GesAnzahl(), vorher + 1);
    EXPECT_EQ(HbzGeladen(), 0);
    EXPECT_EQ(wiDlgSuchen("DB1350"), 0u) << "the empty queue closes the window";

    // A second motor beside it waits in the window again.
    eingabeZeile("BW 40 0");
    eingabeZeile("ZB M1");
    EXPECT_EQ(HbzGeladen(), 1) << StatusLetzterText();
    EXPECT_NE(wiDlgSuchen("DB1350"), 0u);
    SendMessage(wiDlgSuchen("DB1350"), WM_COMMAND, 2501, 0);
    rahmenPumpen();
}

// A sign used by one definition is assigned at once; its label
// placeholders wait in the labelling window, where the user types "K1".
TEST_F(BetrMit, ASignIsAssignedAtOnceAndItsLabelTypedInTheWindow)
{
    editorAuf();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    ASSERT_EQ(AppAktiv(), 1);
    HbzImmerFragenSetzen(0);
    const int vorher = GesAnzahl();
    eingabeZeile("_BA 0 9");  // where the large sign fits inside the frame
    eingabeZeile("ZB SCHILD3");
    EXPECT_EQ(GesAnzahl(), vorher + 1) << StatusLetzterText();
    EXPECT_EQ(wiDlgSuchen("DB1350"), 0u) << "one definition: no question";
    HWND d = wiDlgSuchen("DB1354");
    ASSERT_NE(d, 0u);
    const fs::path neben = fs::read_symlink("/proc/self/exe").parent_path();
    klicken(d, 3000);
    plHeadlessText("K1");
    rahmenPumpen();
    EXPECT_TRUE(tsFensterBild(d, (neben / "frame_db1354.png")));
    klicken(d, 2500);
    rahmenPumpen();
    EXPECT_TRUE(textGezeichnet("K1")) << "the label is drawn";
    if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
    rahmenPumpen();

    // The catalogue (menu item 1240): the recently used sign placed again
    // by a double click in its list.
    modh::DBDialogOeffnen(1240);
    rahmenPumpen();
    HWND k = wiDlgSuchen("DB1240");
    ASSERT_NE(k, 0u);
    HWND liste = GetDlgItem(k, 3100);
    ASSERT_GE(SendMessage(liste, LB_GETCOUNT, 0, 0), 1) << "\"Eingetragen\" lists the sign";
    char name[40] = "";
    SendMessage(liste, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, "SCHILD3");
    EXPECT_TRUE(tsFensterBild(k, (neben / "frame_db1240.png")));
    eingabeZeile("_BA 20 9");  // beside it, still inside the frame
    const int objekte = TzAnzahl();
    RECT r;
    SendMessage(liste, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(liste, &p);
    plHeadlessKlick(p.x, p.y);
    plHeadlessKlick(p.x, p.y);
    rahmenPumpen();
    EXPECT_GT(TzAnzahl(), objekte) << StatusLetzterText();

    // The palette (menu item 1205) shows the same sign on its first button.
    modh::DBDialogOeffnen(1205);
    rahmenPumpen();
    HWND palette = wiDlgSuchen("DB1205");
    ASSERT_NE(palette, 0u);
    EXPECT_TRUE(tsFensterBild(palette, (neben / "frame_db1205.png")));

    // Resting on that button shows its hint below its lower right corner;
    // its menu's "Vorschau" draws the component under the hint; leaving
    // the button takes both away.
    HWND knopf = GetDlgItem(palette, 2600);
    RECT kr;
    GetWindowRect(knopf, &kr);
    plHeadlessMausBewegen((kr.left + kr.right) / 2, (kr.top + kr.bottom) / 2);
    rahmenPumpen();
    HWND hinweis = PopupHinweisFenster();
    ASSERT_NE(hinweis, 0u);
    EXPECT_TRUE(IsWindowVisible(hinweis));
    char text[100] = "";
    GetWindowText(hinweis, text, sizeof text);
    EXPECT_EQ(std::string(text).rfind("SCHILD3", 0), 0u) << text;
    RECT hr;
    GetWindowRect(hinweis, &hr);
    EXPECT_EQ(hr.top, kr.bottom);
    EXPECT_EQ(hr.right, kr.right);
    plMenueAntwort(2510);
    plHeadlessKlick((kr.left + kr.right) / 2, (kr.top + kr.bottom) / 2, 1);
    rahmenPumpen();
    EXPECT_EQ(PopupVorschauGezeigt(), 1);
    EXPECT_TRUE(IsWindowVisible(hinweis)) << "the hint stays over the preview";
    EXPECT_TRUE(tsFensterBild(palette, (neben / "frame_db1205_hinweis.png")));
    RECT pr;
    GetWindowRect(palette, &pr);
    plHeadlessMausBewegen(pr.left + 4, pr.bottom - 4);
    rahmenPumpen();
    EXPECT_FALSE(IsWindowVisible(hinweis));
    EXPECT_EQ(PopupVorschauGezeigt(), 0);
}

// "Schliessen" of Betriebsmittel > Unterbauteile gives the editor the
// keyboard back: Strg+S saves the changed sheet without a click into it.
TEST_F(BetrMit, StrgSAfterClosingTheSubComponentWindowSavesTheSheet)
{
    editorAuf();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    eingabeZeile("BW 80 0");
    eingabeZeile("ZL 10 0");
    ASSERT_TRUE(ZeiIstGeaendert());
    ASSERT_TRUE(menueWaehlen(1359));
    rahmenPumpen();
    HWND d = wiDlgSuchen("DB1359");
    ASSERT_NE(d, 0u);
    klicken(d, 2501);
    ASSERT_EQ(wiDlgSuchen("DB1359"), 0u);
    const auto vorher = fs::last_write_time(fs::path(demo.projekt()) / "HV1.08");
    plHeadlessTasteRunter(VK_CONTROL);
    plHeadlessTaste('S');
    plHeadlessTasteHoch(VK_CONTROL);
    rahmenPumpen();
    EXPECT_FALSE(ZeiIstGeaendert()) << "Strg+S saved";
    EXPECT_NE(fs::last_write_time(fs::path(demo.projekt()) / "HV1.08"), vorher);
}

// Undo takes a waiting placement away with its symbol and closes the
// window; redo brings both back.
TEST_F(BetrMit, UndoAndRedoTakeTheWaitingRowAwayAndBringItBack)
{
    editorAuf();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    ASSERT_EQ(AppAktiv(), 1);
    HbzImmerFragenSetzen(0);
    const int objekte = TzAnzahl();
    eingabeZeile("ZB M1");
    ASSERT_EQ(HbzGeladen(), 1);
    ASSERT_NE(wiDlgSuchen("DB1350"), 0u);
    eingabeZeile("UDO");
    EXPECT_EQ(TzAnzahl(), objekte);
    EXPECT_EQ(HbzGeladen(), 0);
    EXPECT_EQ(wiDlgSuchen("DB1350"), 0u);
    eingabeZeile("RDO");
    EXPECT_EQ(TzAnzahl(), objekte + 1);
    EXPECT_EQ(HbzGeladen(), 1);
    EXPECT_NE(wiDlgSuchen("DB1350"), 0u);
}

// A motor placed and its item confirmed right after are one undo step:
// undo takes the symbol with the item, no row waits; redo brings both. A
// later placement is undone alone: the item stays and no row waits.
TEST_F(BetrMit, UndoOfAPlacementConfirmedRightAfterTakesSymbolAndItem)
{
    editorAuf();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    HbzImmerFragenSetzen(0);
    const int vorher = GesAnzahl();
    const int ohneSymbol = TzAnzahl();
    eingabeZeile("ZB M1");
    HWND d = wiDlgSuchen("DB1350");
    ASSERT_NE(d, 0u) << StatusLetzterText();
    const int mitSymbol = TzAnzahl();
    klicken(d, 2500);
    ASSERT_EQ(GesAnzahl(), vorher + 1);
    ASSERT_EQ(HbzGeladen(), 0);
    const int fertig = TzAnzahl();
    ASSERT_GT(fertig, mitSymbol) << "the item's texts are drawn";

    eingabeZeile("UDO");
    EXPECT_EQ(GesAnzahl(), vorher) << "the item goes";
    EXPECT_EQ(TzAnzahl(), ohneSymbol) << "the symbol and its texts go with it, in one step";
    EXPECT_EQ(HbzGeladen(), 0) << "no row waits";
    EXPECT_EQ(wiDlgSuchen("DB1350"), 0u);
    eingabeZeile("RDO");
    EXPECT_EQ(GesAnzahl(), vorher + 1);
    EXPECT_EQ(TzAnzahl(), fertig);
    EXPECT_EQ(HbzGeladen(), 0);
    EXPECT_EQ(wiDlgSuchen("DB1350"), 0u);

    const int objekte = TzAnzahl();
    eingabeZeile("BW 60 0");
    eingabeZeile("ZB M1");
    ASSERT_EQ(HbzGeladen(), 1);
    eingabeZeile("UDO");
    EXPECT_EQ(TzAnzahl(), objekte) << "the second motor goes";
    EXPECT_EQ(GesAnzahl(), vorher + 1) << "the confirmed item stays";
    EXPECT_EQ(HbzGeladen(), 0) << "no row waits";
    EXPECT_EQ(wiDlgSuchen("DB1350"), 0u);
}

// Confirming a label is one undo step: undo takes the label and what the
// confirmation wrote for the item back together; the sign and its item stay.
TEST_F(BetrMit, UndoTakesAConfirmedLabelBackInOneStep)
{
    schildSetzen();
    if (HasFatalFailure()) return;
    HWND d = wiDlgSuchen("DB1354");
    ASSERT_NE(d, 0u) << StatusLetzterText();
    const int objekte = TzAnzahl();
    const int geraete = GesAnzahl();
    klicken(d, 3000);
    plHeadlessText("K1");
    rahmenPumpen();
    klicken(d, 2500);
    ASSERT_TRUE(textGezeichnet("K1"));

    eingabeZeile("UDO");
    EXPECT_FALSE(textGezeichnet("K1"));
    EXPECT_EQ(TzAnzahl(), objekte) << "the whole confirmation in one step";
    EXPECT_EQ(GesAnzahl(), geraete) << "the sign's item stays";
    eingabeZeile("RDO");
    EXPECT_TRUE(textGezeichnet("K1"));
}

// Two signs placed one after the other: both labels wait in "Bauteile
// beschriften", the first is loaded.
class EditorwegBeschriften : public BetrMit {
protected:
    HWND zweiSchilder()
    {
        schildSetzen();
        if (HasFatalFailure()) return 0;
        eingabeZeile("_BA 20 9");  // beside the first, still inside the frame
        eingabeZeile("ZB SCHILD3");
        rahmenPumpen();
        HWND d = wiDlgSuchen("DB1354");
        EXPECT_NE(d, 0u) << StatusLetzterText();
        EXPECT_GT(AppTextAnzahl(), 0) << "the second sign's labels wait";
        return d;
    }
    void bestaetigen(HWND d, const char* text)
    {
        klicken(d, DB1354_TEXT);
        plHeadlessText(text);
        rahmenPumpen();
        klicken(d, DB1354_OK);
    }
};

// "Schliessen" ends the labelling: undoing a later placement brings back
// the equipment data of before it, but never the rows the user closed.
TEST_F(EditorwegBeschriften, AClosedLabellingAsksNothingMoreAfterUndo)
{
    HWND d = zweiSchilder();
    if (HasFatalFailure() || d == 0) return;
    bestaetigen(d, "K1");
    ASSERT_TRUE(textGezeichnet("K1"));
    klicken(d, DB1354_SCHLIESSEN);
    ASSERT_EQ(wiDlgSuchen("DB1354"), 0u);

    eingabeZeile("_BA 100 150");
    eingabeZeile("ZB M1");
    HWND m = wiDlgSuchen("DB1350");
    ASSERT_NE(m, 0u) << StatusLetzterText();
    klicken(m, 2500);
    ASSERT_EQ(wiDlgSuchen("DB1350"), 0u);
    for (const char* schritt : {"UDO", "RDO", "UDO"}) {
        SCOPED_TRACE(schritt);
        eingabeZeile(schritt);
        eingabeZeile("BW 0 0");  // the next command, as the lamp was
        rahmenPumpen();
        EXPECT_EQ(wiDlgSuchen("DB1354"), 0u) << "the closed labelling does not come back";
        char v[100];
        int gefunden = 0;
        EXPECT_EQ(AppTextAktuell(v, sizeof v, &gefunden), -1) << "no row is loaded";
        EXPECT_EQ(AppTextAnzahl(), 0) << "no row waits";
    }
}

// Confirming a label sends the cursor on to the next one: it lands there
// once, not as far again as it stood away from the confirmed label, so
// "Springen" finds it in place and it stays on the sheet.
TEST_F(EditorwegBeschriften, TheCursorGoesToTheNextLabelOnceAndStaysOnTheSheet)
{
    HWND d = zweiSchilder();
    if (HasFatalFailure() || d == 0) return;
    eingabeZeile("BW 30 20");  // the user moves on while the window waits
    bestaetigen(d, "K1");
    eingabeZeile("BW 0 0");  // runs what the window queued
    const double x = BefAktZustand()->x, y = BefAktZustand()->y;
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x, 420.0);
    EXPECT_GE(y, 0.0);
    EXPECT_LE(y, 297.0);
    klicken(d, DB1354_SPRINGEN);
    eingabeZeile("BW 0 0");
    EXPECT_NEAR(BefAktZustand()->x, x, 0.01);
    EXPECT_NEAR(BefAktZustand()->y, y, 0.01);
    if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
    rahmenPumpen();
}

// A sign whose definition holds a lamp: the lamp placed beside it waits in
// the sub-assignment window; confirming it draws the lamp's two texts, and
// one undo takes the lamp, its assignment and both texts back.
class BetrMitLampe : public BetrMit {
protected:
    std::string definitionen() const override
    {
        return "H ~SCHILD3~Schild~-S^~~0~~SC~~~~0~\r\n"
               "  Ua ~LAMPE~Lampe~~k~~~\r\n";
    }
};

TEST_F(BetrMitLampe, UndoTakesASubPlacementConfirmedRightAfterBackInOneStep)
{
    schildSetzen();
    if (HasFatalFailure()) return;
    if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
    rahmenPumpen();
    eingabeZeile("_BA 100 150");
    const int ohneLampe = TzAnzahl();
    eingabeZeile("ZB LAMPE");
    HWND d = wiDlgSuchen("DB1352");
    ASSERT_NE(d, 0u) << StatusLetzterText();
    if (HWND offen = wiDlgSuchen("DB1354")) SendMessage(offen, WM_CLOSE, 0, 0);
    rahmenPumpen();
    HWND liste = GetDlgItem(d, 3100);
    HWND ok = GetDlgItem(d, 2500);
    for (int i = 0; i < SendMessage(liste, LB_GETCOUNT, 0, 0) && !IsWindowEnabled(ok); ++i) rahmenZeileKlicken(liste, i);
    ASSERT_TRUE(IsWindowEnabled(ok)) << "the sign's item offers the lamp's entry";
    const int mitSymbol = TzAnzahl();
    // The placed lamp entries of every item.
    auto lampen = [] {
        std::vector<uint32_t> ids;
        GesDurchlaufen([](const appgeraet* g, void* u) { static_cast<std::vector<uint32_t>*>(u)->push_back(g->id); },
                       &ids);
        int n = 0;
        for (uint32_t id : ids)
            BtlDurchlaufen(id, [](const appbteil* b, void* u) {
                if (b->platziert != 0 && std::strcmp(b->bl, "LAMPE") == 0) ++*static_cast<int*>(u);
            }, &n);
        return n;
    };
    const int andere = lampen();  // the demo project's own
    klicken(d, 2500);
    const int fertig = TzAnzahl();
    ASSERT_GE(fertig, mitSymbol + 2) << "the lamp's two texts are drawn";
    ASSERT_EQ(lampen(), andere + 1) << "the lamp's entry is placed";

    eingabeZeile("UDO");
    EXPECT_EQ(TzAnzahl(), ohneLampe) << "the lamp and both its texts go in one step";
    EXPECT_EQ(lampen(), andere) << "its entry is free again";
    EXPECT_EQ(UbzGeladen(), 0) << "no row waits";
    EXPECT_EQ(wiDlgSuchen("DB1352"), 0u);
    eingabeZeile("RDO");
    EXPECT_EQ(TzAnzahl(), fertig) << "the lamp and its texts come back together";
    EXPECT_EQ(lampen(), andere + 1) << "assigned again";
    EXPECT_EQ(UbzGeladen(), 0);
    EXPECT_EQ(wiDlgSuchen("DB1352"), 0u);
}


// Esc is the cancelling answer of both assignment windows while a placed
// symbol waits in them: "Hauptbauteile zuweisen" and "Bauteile beschriften"
// close on it, as the manual says, and the placed symbols stay.
using AntwortEscBetrMit = BetrMit;

TEST_F(AntwortEscBetrMit, EscClosesTheAssignmentAndLabellingWindows)
{
    editorAuf();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    HbzImmerFragenSetzen(0);
    // The large sign fits inside the frame only at its corner.
    const struct {
        const char* ort;
        const char* eingabe;
        const char* dialog;
    } faelle[] = {{"BW 40 0", "ZB M1", "DB1350"}, {"_BA 0 9", "ZB SCHILD3", "DB1354"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.dialog);
        eingabeZeile(f.ort);
        const int objekte = TzAnzahl();
        eingabeZeile(f.eingabe);
        HWND d = wiDlgSuchen(f.dialog);
        ASSERT_NE(d, 0u) << StatusLetzterText();
        klicken(d, 3000);
        plHeadlessTaste(VK_ESCAPE);
        rahmenPumpen();
        EXPECT_EQ(wiDlgSuchen(f.dialog), 0u) << "Esc closes it";
        EXPECT_GE(TzAnzahl(), objekte) << "the placed symbol stays";
    }
}

}  // namespace
