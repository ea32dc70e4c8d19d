// Two desktop sessions of one user, as two X servers: a program runs on
// the first with a sheet changed in its editor; a start on the second
// display gets a window of its own there (before, it handed its project to
// the program of the other display and ended); a start on the first display
// hands its project over to the program there, which asks "Änderungen
// speichern?": Esc keeps the project and the sheet, and that start ends
// with 2; asked again, No lets the project handed over in. Screenshots of
// both screens are kept.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/dienste/lokalbefehl.h"
#include "tests/desktop/desktop_pruef.h"
#include "tests/frame/lokalexit.h"
#include "tests/tempmuster.h"

namespace fs = std::filesystem;

namespace {

int zaBefehl(const std::string& text)
{
    int r = std::system(text.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// A second X server on a free display; its pid and ":N". The number is
// drawn from a high range, not the lowest free one (-displayfd alone): the
// server also listens on an abstract socket, which other containers of one
// host may share, so a low number like :0 can meet another machine's server
// there, and the program then fails to open a display this test checked.
pid_t zweiterServer(std::string* anzeige, int nummer)
{
    int rohr[2];
    if (pipe(rohr) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(rohr[0]);
        const std::string fd = std::to_string(rohr[1]);
        const std::string name = ":" + std::to_string(nummer);
        execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(121);
    }
    close(rohr[1]);
    // The server writes its number and the line end in two writes: the pipe
    // stays open until the line end came (closed after the first, on a
    // loaded machine, the second write failed and the server ended: "Cannot
    // write display number").
    char puffer[32] = "";
    size_t n = 0;
    while (n < sizeof puffer - 1 && (n == 0 || puffer[n - 1] != '\n')) {
        const ssize_t r = read(rohr[0], puffer + n, sizeof puffer - 1 - n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        n += static_cast<size_t>(r);
    }
    close(rohr[0]);
    if (n == 0 || puffer[n - 1] != '\n') {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    puffer[n] = '\0';
    *anzeige = ":" + std::to_string(std::atoi(puffer));
    return pid;
}

// `velmo` on a display, in the folder `arbeit`; stderr into `fehler`.
pid_t velmoAuf(const std::string& anzeige, const fs::path& arbeit, const std::vector<std::string>& argumente,
               const fs::path& fehler)
{
    const std::string programm = (fs::read_symlink("/proc/self/exe").parent_path() / "velmo").string();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(arbeit.c_str()) != 0) _exit(120);
        if (!freopen(fehler.c_str(), "w", stderr)) _exit(122);
        setenv("DISPLAY", anzeige.c_str(), 1);
        setenv("VELMO_BACKEND", "gtk", 1);
        std::vector<char*> argv{const_cast<char*>(programm.c_str())};
        for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        alarm(120);
        execv(programm.c_str(), argv.data());
        _exit(121);
    }
    return pid;
}

// A window whose title holds `name`, visible on `anzeige`.
bool fensterDa(const std::string& anzeige, const std::string& name)
{
    return zaBefehl("DISPLAY=" + anzeige + " xdotool search --onlyvisible --name '" + name + "' >/dev/null 2>&1") == 0;
}

// "exit" to the program of the session of `anzeige`, sent as a program of
// that session would.
int exitAuf(const std::string& anzeige)
{
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", anzeige.c_str(), 1);
        _exit(lokalExit() == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The question box of the program on `anzeige` ("Velmo 11.2"), 0 when none.
std::string frageFenster(const std::string& anzeige)
{
    const std::string datei = (fs::temp_directory_path() / ("velmo-zwei-frage-" + std::to_string(getpid()))).string();
    zaBefehl("DISPLAY=" + anzeige + " xdotool search --onlyvisible --name '^Velmo 11.2$' > " + datei + " 2>/dev/null");
    std::ifstream f(datei);
    std::string id;
    std::getline(f, id);
    fs::remove(datei);
    return id;
}

// Answers the question box on `anzeige` with a key, as a user would.
bool frageBeantworten(const std::string& anzeige, const std::string& taste)
{
    std::string box;
    if (!desktopWarten(20000, [&] { return !(box = frageFenster(anzeige)).empty(); })) return false;
    return zaBefehl("DISPLAY=" + anzeige + " xdotool windowactivate --sync " + box + " key " + taste) == 0;
}

}  // namespace

TEST(ZweiAnzeigen, AStartOnAnotherDisplayGetsItsOwnWindowAndOneOnTheSameHandsOver)
{
    const char* d = std::getenv("DISPLAY");
    ASSERT_NE(d, nullptr) << "run under xvfb-run";
    const std::string eins = d;
    std::string zwei;
    // A server that named its display may still not be reachable there: a
    // server of that number ending at the same time (another test's) takes
    // the new one's socket file with it. Then another server is started.
    pid_t server = -1;
    std::mt19937 zufall(static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(time(nullptr)));
    for (int versuch = 0; versuch < 8 && server <= 0; ++versuch) {
        server = zweiterServer(&zwei, 300 + static_cast<int>(zufall() % 2700));
        if (server > 0 && zaBefehl("DISPLAY=" + zwei + " xdotool getdisplaygeometry >/dev/null 2>&1") != 0) {
            std::fprintf(stderr, "the second X server on %s cannot be reached; another one is started\n", zwei.c_str());
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            server = -1;
        }
    }
    ASSERT_GT(server, 0) << "no second X server a client can reach";
    // The second X server ends with the test, also when a check stops it.
    struct ServerEnde {
        pid_t pid;
        ~ServerEnde()
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    } serverEnde{server};
    std::string muster = tempMuster("velmo-zwei-");
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    const fs::path wurzel = muster;
    fs::create_directories(wurzel / "laufzeit");
    fs::permissions(wurzel / "laufzeit", fs::perms::owner_all);
    fs::create_directories(wurzel / "konfig");
    for (const char* p : {"Anlage Nord", "Anlage Sued", "Anlage West"}) fs::create_directories(wurzel / "arbeit" / p);
    fs::copy_file(fs::path(VELMO_TEST_DATA) / "model" / "ZL.001", wurzel / "arbeit" / "Anlage Nord" / "Blatt.001");
    const auto blattVorher = fs::file_size(wurzel / "arbeit" / "Anlage Nord" / "Blatt.001");
    setenv("XDG_RUNTIME_DIR", (wurzel / "laufzeit").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (wurzel / "konfig").c_str(), 1);

    const pid_t a = velmoAuf(eins, wurzel / "arbeit", {"-W=1", "Anlage Nord"}, wurzel / "a.txt");
    ASSERT_TRUE(desktopWarten(30000, [&] { return fensterDa(eins, "Anlage Nord"); }))
        << "the first program's window on the first display";
    // The sheet in the editor (Ctrl+B on the list's drawing), a line typed
    // into its input line and not saved.
    const std::string haupt = "xdotool search --onlyvisible --name 'Anlage Nord' | head -1";
    ASSERT_EQ(zaBefehl("DISPLAY=" + eins + " xdotool windowactivate --sync $(" + haupt + ") key ctrl+b"), 0);
    ASSERT_TRUE(desktopWarten(20000, [&] { return fensterDa(eins, "Blatt.001"); })) << "the sheet in the editor";
    const std::string tippen =
        "W=$(xdotool search --onlyvisible --name Blatt.001 | head -1); eval $(xdotool getwindowgeometry --shell $W); "
        "xdotool mousemove --window $W 400 $((HEIGHT-42)) click 1; "
        // the keys go where the keyboard is: wait until it is the window's
        "for i in $(seq 200); do [ \"$(xdotool getwindowfocus)\" = \"$W\" ] && break; sleep 0.05; done; "
        "[ \"$(xdotool getwindowfocus)\" = \"$W\" ] || { echo 'the sheet never got the keyboard' >&2; exit 3; }; "
        "xdotool type --delay 40 'ZL 20 0'; xdotool key Return";
    ASSERT_EQ(zaBefehl("export DISPLAY=" + eins + "; " + tippen), 0);

    // The second display: a program of its own, its own window there.
    const pid_t b = velmoAuf(zwei, wurzel / "arbeit", {"-W=1", "Anlage Sued"}, wurzel / "b.txt");
    const bool eigenesFenster = desktopWarten(30000, [&] { return fensterDa(zwei, "Anlage Sued"); });
    int status = 0;
    const auto lesen = [](const fs::path& datei) {
        std::ifstream f(datei);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(waitpid(b, &status, WNOHANG), 0)
        << "the start on the second display ended (handed over?): "
        << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                              : "signal " + std::to_string(WTERMSIG(status)))
        << ", its stderr:\n"
        << lesen(wurzel / "b.txt") << "the second X server "
        << (zaBefehl("DISPLAY=" + zwei + " xdotool getdisplaygeometry >/dev/null 2>&1") == 0 ? "answers" : "does not answer")
        << " a client now";
    EXPECT_TRUE(eigenesFenster) << "a window on the second display";
    EXPECT_TRUE(fensterDa(eins, "Blatt.001")) << "the first program keeps its sheet";
    EXPECT_FALSE(fensterDa(eins, "Anlage Sued")) << "nothing of the second display reached the first";
    EXPECT_TRUE(frageFenster(eins).empty()) << "no question on the first display for the second's start";

    // A start on the first display, as a user types it: the program there
    // asks about the changed sheet; Esc keeps project and sheet, and the
    // start hears that nothing was done.
    const pid_t c = velmoAuf(eins, wurzel / "arbeit", {"Anlage West"}, wurzel / "c.txt");
    EXPECT_TRUE(frageBeantworten(eins, "Escape")) << "\"\xC3\x84nderungen speichern?\" on the first display";
    waitpid(c, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "the hand-over was answered as not done";
    EXPECT_TRUE(desktopWarten(5000, [&] { return frageFenster(eins).empty(); }));
    EXPECT_TRUE(fensterDa(eins, "Blatt.001")) << "the project and its sheet stay after Esc";
    EXPECT_FALSE(fensterDa(eins, "Anlage West"));

    // Asked again, No: the changes go by the user's word, the project comes.
    const pid_t e = velmoAuf(eins, wurzel / "arbeit", {"Anlage West"}, wurzel / "e.txt");
    EXPECT_TRUE(frageBeantworten(eins, "alt+n"));
    waitpid(e, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the hand-over was taken";
    EXPECT_TRUE(desktopWarten(20000, [&] { return fensterDa(eins, "Anlage West"); }))
        << "the program of the first display shows the project handed over";
    EXPECT_FALSE(fensterDa(zwei, "Anlage West")) << "the second display's program was not reached";
    EXPECT_EQ(fs::file_size(wurzel / "arbeit" / "Anlage Nord" / "Blatt.001"), blattVorher) << "No saved nothing";

    const fs::path neben = fs::read_symlink("/proc/self/exe").parent_path();
    zaBefehl("import -display " + eins + " -window root '" + (neben / "zwei_anzeigen_eins.png").string() + "'");
    zaBefehl("import -display " + zwei + " -window root '" + (neben / "zwei_anzeigen_zwei.png").string() + "'");

    EXPECT_EQ(exitAuf(eins), 0);
    waitpid(a, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (waitpid(b, &status, WNOHANG) == 0) {
        EXPECT_EQ(exitAuf(zwei), 0);
        waitpid(b, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    fs::remove_all(wurzel);
}
