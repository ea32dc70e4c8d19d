// The boxes that end an evaluation, on the desktop under the window
// manager, the real frame in-process on a working copy of the demo: "Starten"
// clicked with the mouse in the definition dialog (closing with it, or left
// open with "Schliessen" cleared) and in "Alle Listen aktualisieren"; each box
// that comes up (the run's own on the way too) closes on a mouse click on its
// OK, and the summary of all lists also on Enter and on Esc.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "equipment/app.h"
#include "frame/modus.h"
#include "lists/auswertseite.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/gtk/pruefnaht.h"
#include "tests/desktop/desktop_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/tools/demokopie.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"

namespace {

// What the timer saw of the boxes: every box that came up (the one that
// ends the run, and any the run itself shows on the way, such as articles
// not found in the stock list) gets a mouse click on its OK.
struct BoxSpur {
    int gesehen = 0;   // boxes of this title that came up
    int nichtZu = 0;   // of them, still there two seconds after the click
};
std::map<std::string, BoxSpur> boxen;
HWND boxJetzt = 0;  // the box the timer is at
std::string boxTaste;  // the key that answers the box, or empty: a click on OK
int boxTicks = 0;   // ticks since it showed

// A click where the layer has the middle of a window, as a hand gives it.
void klickAuf(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    std::system(("xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                 std::to_string((r.top + r.bottom) / 2) + " sleep 0.1 click 1")
                    .c_str());
}

// A message box: the active window with an IDOK button, shown on the screen.
HWND boxSuchen()
{
    HWND a = GetActiveWindow();
    return a && a != anwHauptfenster() && GetDlgItem(a, IDOK) && IsWindowVisible(a) && plGtkSichtbar(a) ? a : 0;
}

std::string titelVon(HWND h)
{
    char t[200] = "";
    GetWindowText(h, t, sizeof t);
    return t;
}

// Runs in whatever loop is running, the boxes' own too.
void CALLBACK boxUhr(HWND, UINT, UINT_PTR, DWORD)
{
    static bool drin = false;
    if (drin) return;
    HWND box = boxSuchen();
    if (!box) return;
    drin = true;
    if (box != boxJetzt) {
        boxJetzt = box;
        boxTicks = 0;
        ++boxen[titelVon(box)].gesehen;
    }
    ++boxTicks;
    if (boxTicks == 3) {
        if (boxTaste.empty()) klickAuf(GetDlgItem(box, IDOK));
        else std::system(("xdotool key " + boxTaste).c_str());
    } else if (boxTicks == 40) {
        // Not closed two seconds after the click or key: the test ends it.
        ++boxen[titelVon(box)].nichtZu;
        PostMessage(box, WM_COMMAND, IDOK, 0);
    }
    drin = false;
}

TEST(AuswertBoxDesktop, AClickOnOkClosesTheBoxesThatEndAnEvaluation)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    DemoKopie demo;
    std::filesystem::path vorher;
    std::vector<std::string> args;
    std::vector<const char*> argv;
    rahmenDemoStarten(demo.wurzel(), vorher, args, argv);
    if (HasFatalFailure()) return;
    auto ruhig = [] { return !plNachrichtArbeitWartet(); };
    ASSERT_TRUE(desktopPumpen(10000, ruhig));
    ModusUmschalten(MODUS_AUS);
    ASSERT_TRUE(desktopPumpen(10000, [&] { return AuswertFenster() != 0 && ruhig(); }));
    const UINT_PTR uhr = SetTimer(anwHauptfenster(), 0x5A17, 50, boxUhr);

    const struct {
        int befehl;         // opens the dialog on the page
        const char* dialog;
        const char* titel;  // of the box
        const char* taste;  // answers the box; empty: a click on its OK
        bool offen;         // "Schliessen" cleared: the box comes over the open dialog
    } faelle[] = {{2520, "AUSWERTEN", "Auswerten", "", false},
                  {2520, "AUSWERTEN", "Auswerten", "", true},
                  {2511, "AUSWERTALLE", "Alle Listen aktualisieren", "", false},
                  {2511, "AUSWERTALLE", "Alle Listen aktualisieren", "Return", false},
                  {2511, "AUSWERTALLE", "Alle Listen aktualisieren", "Escape", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.dialog) + (f.offen ? " offen " : " ") + f.taste);
        boxTaste = f.taste;
        boxen.clear();
        boxJetzt = 0;
        std::filesystem::remove(demo.datei("Betriebsmittel.txt"));
        PostMessage(AuswertFenster(), WM_COMMAND, static_cast<WPARAM>(f.befehl), 0);
        HWND dlg = 0;
        ASSERT_TRUE(desktopPumpen(10000, [&] {
            dlg = wiDlgSuchen(f.dialog);
            return dlg != 0 && plGtkSichtbar(dlg) && ruhig();
        }));
        const std::string datei = demo.wurzel() + "/xdotool.txt";
        desktopAusfuehren("true", datei);  // the dialog drawn before the click
        RECT r{};
        if (f.offen) {
            GetWindowRect(GetDlgItem(dlg, 2509), &r);
            desktopAusfuehren("xdotool mousemove " + std::to_string(r.left + 6) + " " +
                                  std::to_string((r.top + r.bottom) / 2) + " sleep 0.1 click 1",
                              datei);
            ASSERT_TRUE(desktopPumpen(5000, [&] { return wiDlgSuchen(f.dialog) != 0 && SendMessage(GetDlgItem(dlg, 2509), BM_GETCHECK, 0, 0) == 0; }))
                << "the click cleared \"Schliessen\"";
        }
        GetWindowRect(GetDlgItem(dlg, 2500), &r);
        desktopAusfuehren("xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                              std::to_string((r.top + r.bottom) / 2) + " sleep 0.1 click 1",
                          datei);
        EXPECT_TRUE(desktopPumpen(30000, [&] { return boxen[f.titel].gesehen > 0 && boxSuchen() == 0 && ruhig(); }))
            << "the box came and went";
        EXPECT_EQ(boxen[f.titel].gesehen, 1);
        for (const auto& [titel, b] : boxen)
            EXPECT_EQ(b.nichtZu, 0) << (*f.taste ? f.taste : "a click on OK") << " closed \"" << titel << "\"";
        if (f.offen) {
            EXPECT_NE(wiDlgSuchen(f.dialog), 0u) << "the dialog stays open";
            PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
            EXPECT_TRUE(desktopPumpen(5000, [&] { return wiDlgSuchen(f.dialog) == 0 && ruhig(); }));
        }
        EXPECT_EQ(wiDlgSuchen(f.dialog), 0u);
    }
    KillTimer(anwHauptfenster(), uhr);
    rahmenBeenden(vorher);
    anwDaten()->hauptfenster = 0;
}

}  // namespace
