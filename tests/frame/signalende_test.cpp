// The program ended by SIGTERM or SIGHUP with unsaved changes (a line drawn
// on a sheet, an item's text changed): it ends at once as the signal ends a
// program, the saved sheet and equipment file keep their bytes, the lock is
// released, and the changes lie beside their files. The next start offers
// them: Abbrechen leaves everything for later, Ja puts them in place of the
// saved files, Nein deletes them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>

#include "editor/edtseite.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "equipment/ges.h"
#include "frame/anw.h"
#include "frame/modus.h"
#include "output/ansicht.h"
#include "platform/fenster/nachrichtbox.h"
#include "platform/fenster/pruefnaht.h"
#include "project/pvwliste.h"
#include "tests/frame/demorahmen_pruef.h"
#include "tests/frame/seite_pruef.h"
#include "winlib/anwdaten.h"

namespace fs = std::filesystem;

namespace {

class AntwortSignal : public ::testing::Test {
protected:
    DemoKopie demo;
    fs::path vorher;
    std::vector<std::string> args;
    std::vector<const char*> argv;

    bool gesperrt() const
    {
        return fs::exists(datei("Velmo.lock")) || fs::exists(fs::path(demo.wurzel()) / "Velmo.lock");
    }
    fs::path datei(const char* name) const { return fs::path(demo.projekt()) / name; }
    // The project locks what its editor opens, as the shipped settings do.
    void SetUp() override
    {
        const fs::path vgb = datei("Standard.vgb");
        std::string t = seitepruef::lesen(vgb);
        const size_t a = t.find("EdSperre        0");
        ASSERT_NE(a, std::string::npos);
        t[a + std::strlen("EdSperre        ")] = '1';
        std::ofstream(vgb, std::ios::binary) << t;
    }
    fs::path gerettet(const char* name) const { return datei((std::string(PVWGERETTETVORSATZ) + name).c_str()); }

    // A child runs the frame on the copy, draws a line on HV1.08 and
    // renames item 4, and waits in the program's loop; it gets `signal`.
    // Its status.
    int kindBeenden(int signal)
    {
        int rohr[2];
        if (pipe(rohr) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(rohr[0]);
            alarm(60);
            rahmenDemoStarten(demo.wurzel(), vorher, args, argv);
            if (anwLaufZustand() != 2) _exit(3);
            plHeadlessPumpen();
            plNachrichtBoxFragenLeeren();
            EditorMitDatei(datei("HV1.08").c_str());
            rahmenPumpen();
            demoLinieKlicken(GetDlgItem(EdtFenster(), ANSICHT_FENSTER));
            appgeraet g;
            if (GesHolen(4, &g) != 0) _exit(4);
            std::snprintf(g.kg, sizeof g.kg, "%s", "Pumpe Nordbecken 4711");
            GesAendern(4, &g);
            AppGeaendert(4, 1);
            rahmenPumpen();
            if (!ZeiIstGeaendert()) _exit(5);
            const char fertig = 1;
            if (write(rohr[1], &fertig, 1) != 1) _exit(6);
            // The frame's loop, idle: it takes what comes (the signal's end).
            for (int i = 0; i < 6000; ++i) {
                usleep(10000);
                WaitMessage();
                rahmenPumpen();
            }
            _exit(7);  // the signal was not taken
        }
        close(rohr[1]);
        char fertig = 0;
        const bool bereit = read(rohr[0], &fertig, 1) == 1;
        close(rohr[0]);
        EXPECT_TRUE(bereit) << "the child made its changes";
        EXPECT_TRUE(gesperrt()) << "the child holds the project's lock";
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
    // A start with every question answered `antwort`; the questions asked.
    std::vector<plNachrichtBoxFrage> starten(int antwort)
    {
        for (int i = 0; i < 4; ++i) plNachrichtBoxAntwort(antwort);
        plNachrichtBoxFragenLeeren();
        PvwListeZuruecksetzen();  // as a new process starts
        rahmenDemoStarten(demo.wurzel(), vorher, args, argv);
        plHeadlessPumpen();
        std::vector<plNachrichtBoxFrage> fragen = plNachrichtBoxFragen();
        plNachrichtBoxSkriptLeeren();
        rahmenBeenden(vorher);
        return fragen;
    }
    static int angeboten(const std::vector<plNachrichtBoxFrage>& fragen)
    {
        int n = 0;
        for (const plNachrichtBoxFrage& f : fragen)
            if (f.text.find(PVWGERETTETVORSATZ) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(AntwortSignal, UnsavedChangesAreKeptAtTheSignalAndOfferedAtTheNextStart)
{
    const std::string blatt = seitepruef::lesen(datei("HV1.08"));
    const std::string bm = seitepruef::lesen(datei("BMittel.zvk"));

    const int status = kindBeenden(SIGTERM);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(seitepruef::lesen(datei("HV1.08")) == blatt) << "the saved sheet is not replaced";
    EXPECT_TRUE(seitepruef::lesen(datei("BMittel.zvk")) == bm);
    EXPECT_FALSE(gesperrt()) << "the lock is released";
    ASSERT_TRUE(fs::exists(gerettet("HV1.08")));
    ASSERT_TRUE(fs::exists(gerettet("BMittel.zvk")));
    const std::string neuBlatt = seitepruef::lesen(gerettet("HV1.08"));
    EXPECT_TRUE(neuBlatt != blatt);
    EXPECT_NE(seitepruef::lesen(gerettet("BMittel.zvk")).find("Pumpe Nordbecken 4711"), std::string::npos);

    // Abbrechen: everything stays as it is, for a later start.
    std::vector<plNachrichtBoxFrage> fragen = starten(IDCANCEL);
    ASSERT_EQ(angeboten(fragen), 2);
    for (const plNachrichtBoxFrage& f : fragen) {
        if (f.text.find(PVWGERETTETVORSATZ) != std::string::npos) {
            EXPECT_EQ(f.typ & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL)) << f.text;
        }
    }
    EXPECT_TRUE(seitepruef::lesen(datei("HV1.08")) == blatt);
    EXPECT_TRUE(seitepruef::lesen(datei("BMittel.zvk")) == bm);
    EXPECT_TRUE(fs::exists(gerettet("HV1.08")));
    EXPECT_TRUE(fs::exists(gerettet("BMittel.zvk")));

    // Ja: the kept changes take the saved files' place.
    fragen = starten(IDYES);
    EXPECT_EQ(angeboten(fragen), 2);
    EXPECT_TRUE(seitepruef::lesen(datei("HV1.08")) == neuBlatt);
    EXPECT_NE(seitepruef::lesen(datei("BMittel.zvk")).find("Pumpe Nordbecken 4711"), std::string::npos);
    EXPECT_FALSE(fs::exists(gerettet("HV1.08")));
    EXPECT_FALSE(fs::exists(gerettet("BMittel.zvk")));
    EXPECT_EQ(angeboten(starten(IDYES)), 0) << "offered once";

    // SIGHUP (a closed terminal) the same; Nein deletes what was kept.
    const std::string blatt2 = seitepruef::lesen(datei("HV1.08"));
    const std::string bm2 = seitepruef::lesen(datei("BMittel.zvk"));
    const int status2 = kindBeenden(SIGHUP);
    EXPECT_TRUE(WIFSIGNALED(status2) && WTERMSIG(status2) == SIGHUP) << status2;
    ASSERT_TRUE(fs::exists(gerettet("HV1.08")));
    fragen = starten(IDNO);
    EXPECT_GE(angeboten(fragen), 1);
    EXPECT_TRUE(seitepruef::lesen(datei("HV1.08")) == blatt2);
    EXPECT_TRUE(seitepruef::lesen(datei("BMittel.zvk")) == bm2);
    EXPECT_FALSE(fs::exists(gerettet("HV1.08")));
    EXPECT_FALSE(fs::exists(gerettet("BMittel.zvk")));
}

}  // namespace
