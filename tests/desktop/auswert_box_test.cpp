// The boxes that end an evaluation, on the desktop under the window
// manager, the real frame in-process on a working copy of the demo: "Starten"
// clicked with the mouse in the definition dialog (which closes) and in
// "Alle Listen aktualisieren"; the box that says what was written comes up
// and a mouse click on its OK closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

// What the timer saw of the box titled `boxTitel`.
std::string boxTitel;
HWND boxGesehen = 0;
int boxTicks = 0;        // ticks since the box showed
bool boxGeklickt = false;
bool boxNichtZu = false;  // still there a while after the click on OK

// A click where the layer has the middle of a window, as a hand gives it.
void klickAuf(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    std::system(("xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                 std::to_string((r.top + r.bottom) / 2) + " sleep 0.1 click 1")
                    .c_str());
}

HWND boxSuchen()
{
    HWND a = GetActiveWindow();
    char t[200] = "";
    if (a) GetWindowText(a, t, sizeof t);
    return a && boxTitel == t && GetDlgItem(a, IDOK) && IsWindowVisible(a) ? a : 0;
}

// Runs in whatever loop is running, the box's own too.
void CALLBACK boxUhr(HWND, UINT, UINT_PTR, DWORD)
{
    static bool drin = false;
    if (drin) return;
    HWND box = boxSuchen();
    if (!box || !plGtkSichtbar(box)) return;
    drin = true;
    boxGesehen = box;
    ++boxTicks;
    if (boxTicks == 3) {
        klickAuf(GetDlgItem(box, IDOK));
        boxGeklickt = true;
    } else if (boxTicks == 40) {
        // Not closed two seconds after the click: the keyboard ends it, so
        // that the test ends.
        boxNichtZu = true;
        std::system(("xdotool windowfocus --sync " + std::to_string(plGtkXFenster(box)) + " key Return").c_str());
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
        int befehl;        // opens the dialog on the page
        const char* dialog;
        const char* titel;  // of the box
    } faelle[] = {{2520, "AUSWERTEN", "Auswerten"}, {2511, "AUSWERTALLE", "Alle Listen aktualisieren"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.dialog);
        boxTitel = f.titel;
        boxGesehen = 0;
        boxTicks = 0;
        boxGeklickt = boxNichtZu = false;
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
        GetWindowRect(GetDlgItem(dlg, 2500), &r);
        desktopAusfuehren("xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                              std::to_string((r.top + r.bottom) / 2) + " sleep 0.1 click 1",
                          datei);
        EXPECT_TRUE(desktopPumpen(20000, [&] { return boxGesehen != 0 && !IsWindow(boxGesehen); }))
            << "the box came and went";
        EXPECT_TRUE(boxGeklickt);
        EXPECT_FALSE(boxNichtZu) << "the click on OK closed the box";
        EXPECT_EQ(wiDlgSuchen(f.dialog), 0u);
    }
    KillTimer(anwHauptfenster(), uhr);
    rahmenBeenden(vorher);
    anwDaten()->hauptfenster = 0;
}

}  // namespace
