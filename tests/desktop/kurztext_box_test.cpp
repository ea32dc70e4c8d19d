// A question asked after its dialog has closed, on the desktop under the
// window manager: the short texts' export asks "Zeichnungs-Kurztexte
// exportieren?" over its dialog, closes it and then asks "Bestehende Datei
// überschreiben?". Each box takes a mouse click on its buttons: the second
// once went unanswered, the main window raised above it by the closing
// dialog took the clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "equipment/app.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/gtk/pruefnaht.h"
#include "resources/velmo/letzte_ids.h"
#include "tests/desktop/desktop_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/tools/demokopie.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"

namespace {

struct KtBox {
    std::string text;
    int antwort = 0;      // the button clicked
    bool erzwungen = false;  // still there two seconds after the click
};
std::vector<KtBox> ktBoxen;
std::vector<int> ktKlicks;  // the buttons to click, box by box
HWND ktJetzt = 0;
int ktTicks = 0;

HWND ktBoxSuchen()
{
    HWND a = GetActiveWindow();
    return a && a != anwHauptfenster() && GetDlgItem(a, IDYES) && IsWindowVisible(a) && plGtkSichtbar(a) ? a : 0;
}

void CALLBACK ktUhr(HWND, UINT, UINT_PTR, DWORD)
{
    static bool drin = false;
    if (drin) return;
    HWND box = ktBoxSuchen();
    if (!box) return;
    drin = true;
    if (box != ktJetzt) {
        ktJetzt = box;
        ktTicks = 0;
        char t[300] = "";
        GetDlgItemText(box, 0xFFFF, t, sizeof t);
        const size_t n = ktBoxen.size();
        ktBoxen.push_back(KtBox{t, n < ktKlicks.size() ? ktKlicks[n] : IDNO, false});
    }
    ++ktTicks;
    if (ktTicks == 3) {
        RECT r{};
        GetWindowRect(GetDlgItem(box, ktBoxen.back().antwort), &r);
        std::system(("xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                     std::to_string((r.top + r.bottom) / 2) + " sleep 0.1 click 1")
                        .c_str());
    } else if (ktTicks == 40) {
        ktBoxen.back().erzwungen = true;
        PostMessage(box, WM_COMMAND, static_cast<WPARAM>(ktBoxen.back().antwort), 0);
    }
    drin = false;
}

std::string lesen(const std::string& pfad)
{
    std::ifstream e(pfad, std::ios::binary);
    std::stringstream s;
    s << e.rdbuf();
    return s.str();
}

TEST(AntwortKurztextBox, TheQuestionAfterTheDialogHasClosedTakesAClick)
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
    const std::string kurz = demo.datei("kurz.txt");
    {
        std::ofstream a(kurz, std::ios::binary);
        a << "vom Nutzer\n";
    }
    const UINT_PTR uhr = SetTimer(anwHauptfenster(), 0x5A18, 50, ktUhr);
    // Ja to the export, then Nein and once more Ja to the overwrite.
    for (int ueberschreiben : {IDNO, IDYES}) {
        SCOPED_TRACE(ueberschreiben == IDYES ? "Ja" : "Nein");
        ktBoxen.clear();
        ktKlicks = {IDYES, ueberschreiben};
        ktJetzt = 0;
        PostMessage(anwHauptfenster(), WM_COMMAND, 1531, 0);
        HWND dlg = 0;
        ASSERT_TRUE(desktopPumpen(10000, [&] {
            dlg = wiDlgSuchen("ZeiTxtExp");
            return dlg != 0 && plGtkSichtbar(dlg) && ruhig();
        }));
        SetDlgItemText(dlg, ZTX_DATEI, "kurz.txt");
        const std::string datei = demo.wurzel() + "/xdotool.txt";
        desktopAusfuehren("true", datei);  // the dialog drawn before the click
        RECT r{};
        GetWindowRect(GetDlgItem(dlg, ZTX_STARTEN), &r);
        desktopAusfuehren("xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                              std::to_string((r.top + r.bottom) / 2) + " sleep 0.1 click 1",
                          datei);
        EXPECT_TRUE(desktopPumpen(30000, [&] { return ktBoxen.size() == 2 && ktBoxSuchen() == 0 && ruhig(); }))
            << "both boxes came and went";
        ASSERT_EQ(ktBoxen.size(), 2u);
        EXPECT_EQ(ktBoxen[1].text, "Bestehende Datei \xFC" "berschreiben?");
        for (const KtBox& b : ktBoxen) EXPECT_FALSE(b.erzwungen) << "a click answered \"" << b.text << "\"";
        EXPECT_EQ(wiDlgSuchen("ZeiTxtExp"), 0u);
        EXPECT_EQ(lesen(kurz) == "vom Nutzer\n", ueberschreiben == IDNO);
    }
    KillTimer(anwHauptfenster(), uhr);
    rahmenBeenden(vorher);
    anwDaten()->hauptfenster = 0;
}

}  // namespace
