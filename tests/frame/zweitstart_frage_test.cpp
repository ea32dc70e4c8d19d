// A second start (`velmo <folder>`) while the running program holds an
// unsaved change: the save question is asked there as any other, its
// answer reaches it however long the user takes, and the second start
// ends with the outcome.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "config/verzeich.h"
#include "editor/zeidok.h"
#include "frame/dde.h"
#include "frame/modus.h"
#include "platform/dienste/lokalbefehl.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/editor_pruef.h"
#include "tests/frame/programmlauf.h"
#include "tests/frame/seite_pruef.h"

namespace fs = std::filesystem;

namespace {

// The user reads the question longer than a sender would wait for an
// answer that is not held (ten seconds).
int zweitFragen = 0;
int zweitLesenMs = 0;

void zweitBoxLesen(HWND)
{
    if (zweitFragen++ == 0 && zweitLesenMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(zweitLesenMs));
}

class ZweitStart : public DemoSeite {
protected:
    int ohneBenutzer = 0;

    // A user at the program: its boxes are shown and wait for an answer.
    void SetUp() override
    {
        DemoSeite::SetUp();
        ohneBenutzer = plOhneBenutzer();
        LaufOhneBenutzer(0);
    }
    void TearDown() override
    {
        plNachrichtBoxBeobachter(nullptr);
        LaufOhneBenutzer(ohneBenutzer);
        DemoSeite::TearDown();
    }

    void fragen(int antwort, int lesenMs);

    // `velmo <ordner>` as a second start, served by the frame here until it
    // ends; its exit code (-1 when it did not end within a minute).
    int zweiterStart(const fs::path& ordner)
    {
        const std::string velmo = (fs::read_symlink("/proc/self/exe").parent_path() / "velmo").string();
        const fs::path wurzel = demo.wurzel();
        const pid_t pid = fork();
        if (pid == 0) {
            kopieBetreten(wurzel);
            programmWerden(velmo, {ordner.string()});
        }
        int status = 0;
        const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (std::chrono::steady_clock::now() > ende) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            plLokalPollen(20);
            plHeadlessZeitVor(20);
            rahmenPumpen();
        }
        for (int i = 0; i < 20; ++i) {
            plHeadlessZeitVor(20);
            rahmenPumpen();
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// The sheet changed, then `velmo "Kunde Zwei"` started; the question is
// answered `antwort` after `lesenMs` of real time.
void ZweitStart::fragen(int antwort, int lesenMs)
{
    const fs::path zwei = fs::path(demo.wurzel()) / "Kunde Zwei";
    fs::copy(demo.projekt(), zwei, fs::copy_options::recursive);
    ASSERT_TRUE(fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / "velmo"));
    EditorMitDatei((demo.projekt() + "/HV1.08").c_str());
    rahmenPumpen();
    ASSERT_EQ(Modus(), MODUS_EDIT);
    eingabeZeile("ZL 20 0");
    ASSERT_TRUE(ZeiIstGeaendert());
    const std::string vorher = seitepruef::lesen(fs::path(demo.projekt()) / "HV1.08");
    zweitFragen = 0;
    zweitLesenMs = lesenMs;
    plNachrichtBoxBeobachter(zweitBoxLesen);
    plNachrichtBoxFragenLeeren();
    plNachrichtBoxAntwort(antwort);
    const bool ja = antwort == IDYES;
    EXPECT_EQ(zweiterStart(zwei), ja ? 0 : LAUF_FEHLER) << "the second start ends with the outcome";
    plNachrichtBoxBeobachter(nullptr);
    ASSERT_EQ(plNachrichtBoxFragen().size(), 1u) << rahmenLetzteMeldung();
    EXPECT_EQ(plNachrichtBoxFragen()[0].text, "\xC4nderungen speichern?");
    EXPECT_EQ(std::string(VerZeiger(1)).find("Kunde Zwei") != std::string::npos, ja) << VerZeiger(1);
    if (ja) {
        EXPECT_NE(seitepruef::lesen(fs::path(demo.projekt()) / "HV1.08"), vorher) << "saved before the switch";
    } else {
        EXPECT_TRUE(ZeiIstGeaendert()) << "Abbrechen keeps the changes";
        EXPECT_EQ(Modus(), MODUS_EDIT);
    }
}

// Abbrechen: the project and the changes stay, and the second start says
// that it was not opened.
TEST_F(ZweitStart, CancelAtTheQuestionOfASecondStartKeepsAllAndTellsTheSender) { fragen(IDCANCEL, 0); }

// Ja after the user read the question longer than a sender waits for an
// answer: saved, switched, and the second start ends with success.
TEST_F(ZweitStart, YesGivenLateToTheQuestionOfASecondStartSavesSwitchesAndTellsTheSender) { fragen(IDYES, 10500); }

}  // namespace
