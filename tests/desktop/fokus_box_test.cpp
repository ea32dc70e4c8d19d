// The focus after a message box, on the desktop backend with the real frame
// in-process on a working copy of the demo, without a window manager and
// under openbox: a sheet is edited, a box comes over it and is answered
// with Enter, and Ctrl+S then saves the sheet at once, without a click on
// it first.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/edtseite.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "equipment/ges.h"
#include "frame/modus.h"
#include "output/ansicht.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/gtk/pruefnaht.h"
#include "tests/desktop/desktop_pruef.h"
#include "tests/frame/rahmen_pruef.h"
#include "tests/tempmuster.h"
#include "tests/tools/demokopie.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"

namespace fs = std::filesystem;

namespace {

std::string fbOrdner()
{
    static std::string o = [] {
        std::string vorlage = tempMuster("velmo-fokus-");
        const char* d = mkdtemp(vorlage.data());
        return std::string(d ? d : "/tmp");
    }();
    return o;
}

int fbAusfuehren(const std::string& befehl, std::string* aus = nullptr)
{
    return desktopAusfuehren(befehl, fbOrdner() + "/ausgabe", aus);
}

bool fbWmLaeuft()
{
    std::string aus;
    return fbAusfuehren("xprop -root _NET_SUPPORTING_WM_CHECK", &aus) == 0 && aus.find("window id") != std::string::npos;
}

// The frame's loop body (accelerators, the dialogs' keyboard filter) while
// GTK delivers, until `bis` holds or `ms` passed.
bool fbPumpen(int ms, const std::function<bool()>& bis)
{
    const int64_t ende = desktopJetztMs() + ms;
    for (;;) {
        rahmenPumpen();
        if (bis && bis()) return true;
        if (desktopJetztMs() >= ende) return !bis;
        plBeWarten(plUhrJetztMs() + 15, 0);
    }
}

class AntwortFokus : public ::testing::TestWithParam<bool> {
protected:
    pid_t wm = 0;
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
        if (!GetParam()) {
            if (fbWmLaeuft()) GTEST_SKIP() << "a window manager runs on this display";
            return;
        }
        if (fbWmLaeuft()) return;
        const std::string bereit = fbOrdner() + "/wm-bereit";
        const std::string start = "touch '" + bereit + "'";
        const char* argv[] = {"openbox", "--sm-disable", "--startup", start.c_str(), nullptr};
        if (posix_spawnp(&wm, "openbox", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            wm = 0;
            GTEST_SKIP() << "no openbox";
        }
        desktopPumpen(10000, [&] { return fs::exists(bereit) && fbWmLaeuft(); });
    }
    void TearDown() override
    {
        if (wm > 0) {
            kill(wm, SIGTERM);
            waitpid(wm, nullptr, 0);
            // Gone from the display before the next test looks.
            desktopPumpen(5000, [] { return !fbWmLaeuft(); });
        }
    }
};

TEST_P(AntwortFokus, CtrlSAfterAMessageBoxSavesTheSheetWithoutAClick)
{
    DemoKopie demo;
    fs::path vorher;
    std::vector<std::string> args;
    std::vector<const char*> argv;
    rahmenDemoStarten(demo.wurzel(), vorher, args, argv);
    if (HasFatalFailure()) return;
    auto ruhig = [] { return !plNachrichtArbeitWartet(); };
    // The start is done first: its last steps show the project page.
    ASSERT_TRUE(fbPumpen(10000, ruhig));
    EditorMitDatei((demo.projekt() + "/HV1.08").c_str());
    ASSERT_TRUE(fbPumpen(10000, [&] { return Modus() == MODUS_EDIT && plGtkSichtbar(anwHauptfenster()) && ruhig(); }))
        << "modus " << Modus() << " sichtbar " << plGtkSichtbar(anwHauptfenster()) << " ruhig " << ruhig();
    HWND ansicht = GetDlgItem(EdtFenster(), ANSICHT_FENSTER);
    ASSERT_NE(ansicht, 0u);
    // The user clicks into the sheet: it has the keys.
    RECT r{};
    GetWindowRect(ansicht, &r);
    fbAusfuehren("xdotool mousemove " + std::to_string((r.left + r.right) / 2) + " " +
                 std::to_string((r.top + r.bottom) / 2) + " sleep 0.1 click 1");
    ASSERT_TRUE(fbPumpen(5000, [&] { return GetFocus() == ansicht && plGtkHatFokus(anwHauptfenster()) && ruhig(); }));
    // An edit: an item's text changed, as the equipment page makes one.
    appgeraet g;
    ASSERT_EQ(GesHolen(4, &g), 0);
    std::snprintf(g.kg, sizeof g.kg, "%s", "Pumpe Nordbecken 4711");
    ASSERT_EQ(GesAendern(4, &g), 0);
    AppGeaendert(4, 1);
    ASSERT_TRUE(ZeiIstGeaendert());

    // A box over the sheet, answered with Enter.
    desktopBox = 0;
    const UINT_PTR uhr = SetTimer(anwHauptfenster(), 0x5A18, 50, desktopBoxUhr);
    MessageBox(anwHauptfenster(), "Eine Meldung.", "Velmo", MB_OK | MB_ICONINFORMATION);
    KillTimer(anwHauptfenster(), uhr);
    ASSERT_NE(desktopBox, 0u) << "the box came";
    EXPECT_TRUE(fbPumpen(5000, [&] { return GetFocus() == ansicht && plGtkHatFokus(anwHauptfenster()) && ruhig(); }))
        << "the focus is back on the sheet (it is on " << GetFocus() << ")";

    // Ctrl+S from the keyboard, with no click in between.
    fbAusfuehren("xdotool key ctrl+s");
    EXPECT_TRUE(fbPumpen(10000, [] { return !ZeiIstGeaendert(); })) << "Ctrl+S saved the sheet";
    rahmenBeenden(vorher);
    anwDaten()->hauptfenster = 0;
}

INSTANTIATE_TEST_SUITE_P(OhneUndMitFensterverwalter, AntwortFokus, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "openbox" : "ohne"; });

}  // namespace
