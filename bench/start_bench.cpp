// Benchmark of the program's start (bench/messen.h: runs in turn with their
// baseline, one warm-up pair, then RUNS pairs, first argument, default 11).
//  1. Without a window: `velmo -W=1 -A=start.txt` on a working copy of the
//     demo project (open the project, write the log, end), as a user's
//     script would start it, against start_basis: a program linked as velmo
//     is, so the loader brings in the same libraries, that lays out one
//     line of text. Both are started straight (fork and exec, no shell);
//     the libraries each initialised are counted and printed beside.
//  2. With a window: the CPU time until the first window (not a splash
//     screen) is mapped, against the peer QElectroTech's, both under openbox
//     (started here when no window manager runs) with the same environment.
//     Without the peer installed (scripts/bench installs it when it can)
//     this part says so and is skipped.
// Built with -DVELMO_BENCH=ON, never run by CTest. Needs VELMO_SOURCE_DIR
// and, for part 2, a display.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/messen.h"

namespace fs = std::filesystem;

namespace {

// The environment the program gives itself before GTK starts (no
// accessibility bus, settings in memory, no portal); the peer gets the same.
const std::vector<std::string> kUmgebung = {"NO_AT_BRIDGE=1", "GSETTINGS_BACKEND=memory", "GTK_USE_PORTAL=0"};

// Runs `argv` in `ordner` with the extra environment words (NAME=VALUE),
// its standard output to `aus` (a pipe's end) or nowhere; the child's pid.
pid_t kind(const std::vector<std::string>& argv, const fs::path& ordner, const std::vector<std::string>& umgebung,
           int aus = -1)
{
    std::fflush(stdout);  // the child must not print what is still buffered
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(ordner.c_str()) != 0) ::_exit(126);
    // Settings and caches of either program stay in the working copy.
    ::setenv("HOME", (ordner / "heim").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (ordner / "cfg").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (ordner / "laufzeit").c_str(), 1);
    for (const std::string& u : umgebung) ::putenv(const_cast<char*>(u.c_str()));
    if (aus >= 0) {
        ::dup2(aus, 1);
    } else if (std::FILE* nichts = std::freopen("/dev/null", "w", stdout)) {
        (void)nichts;
    }
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    ::execvp(a[0], a.data());
    ::_exit(127);
}

// One run to its end: its own CPU and wall time (exit status 0 only).
messung::Lauf lauf(const std::vector<std::string>& argv, const fs::path& ordner, const std::vector<std::string>& umgebung)
{
    const double w0 = messung::wandJetzt();
    const pid_t pid = kind(argv, ordner, umgebung);
    if (pid < 0) return {};
    int status = 0;
    struct rusage ru {};
    if (::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {messung::cpuAus(ru), messung::wandJetzt() - w0};
}

// The first window of `argv` through fenster_probe: the seconds until it
// appeared and the CPU seconds the program used until then.
messung::Lauf fenster(const std::string& probe, std::vector<std::string> argv, const fs::path& ordner,
                      const std::vector<std::string>& umgebung)
{
    int rohr[2];
    if (::pipe(rohr) != 0) return {};
    argv.insert(argv.begin(), probe);
    const pid_t pid = kind(argv, ordner, umgebung, rohr[1]);
    ::close(rohr[1]);
    std::string text;
    char puffer[256];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) text.append(puffer, static_cast<size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    messung::Lauf l;
    if (std::sscanf(text.c_str(), "%lf %lf", &l.wand, &l.cpu) != 2) return {};
    return l;
}

// A window manager on the display, as on a desktop: the one running, or
// openbox started here (its pid, or 0 when one ran already; -1 when none
// could be had).
pid_t fensterverwalter(const std::string& probe, const fs::path& ordner)
{
    if (lauf({probe, "--wm"}, ordner, {}).gut()) return 0;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::FILE* nichts = std::freopen("/dev/null", "w", stderr);
        (void)nichts;
        ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int i = 0; i < 100; ++i) {
        if (lauf({probe, "--wm"}, ordner, {}).gut()) return pid;
        ::usleep(50000);
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// The libraries the loader initialised in one run of `argv`, from its log
// (written beside the working copy: the program reads every file in its
// folder); -1 when the run failed. `gtk`: whether GTK was among them.
int bibliotheken(const std::vector<std::string>& argv, const fs::path& ordner, bool* gtk)
{
    const fs::path ldOrdner = ordner.string() + "-ld";
    fs::remove_all(ldOrdner);
    fs::create_directories(ldOrdner);
    std::vector<std::string> u = {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + (ldOrdner / "ld").string(),
                                  "VELMO_BACKEND=headless"};
    int n = -1;
    *gtk = false;
    if (lauf(argv, ordner, u).gut()) {
        n = 0;
        for (const auto& e : fs::directory_iterator(ldOrdner)) {
            std::ifstream f(e.path());
            for (std::string z; std::getline(f, z);) {
                if (z.find("calling init:") == std::string::npos) continue;
                ++n;
                if (z.find("libgtk") != std::string::npos) *gtk = true;
            }
        }
    }
    std::error_code fehler;
    fs::remove_all(ldOrdner, fehler);
    return n;
}

// The peer's program on PATH, or "".
std::string peer()
{
    const char* pfad = std::getenv("PATH");
    std::string rest = pfad ? pfad : "/usr/bin";
    for (size_t a = 0; a <= rest.size();) {
        size_t e = rest.find(':', a);
        if (e == std::string::npos) e = rest.size();
        const fs::path p = fs::path(rest.substr(a, e - a)) / "qelectrotech";
        if (::access(p.c_str(), X_OK) == 0) return p.string();
        a = e + 1;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const fs::path hier = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string programm = (hier / "velmo").string(), basis = (hier / "start_basis").string(),
                      probe = (hier / "fenster_probe").string();
    const fs::path quelle(VELMO_SOURCE_DIR);
    const fs::path wurzel = fs::temp_directory_path() / ("velmo-startbench-" + std::to_string(::getpid()));
    fs::remove_all(wurzel);
    fs::create_directories(wurzel / "cfg");
    fs::create_directories(wurzel / "heim");
    fs::create_directories(wurzel / "laufzeit");
    fs::permissions(wurzel / "laufzeit", fs::perms::owner_all);
    fs::copy(quelle / "demo" / "Projekt", wurzel / "Projekt", fs::copy_options::recursive);
    fs::copy_file(quelle / "demo" / "start.txt", wurzel / "start.txt");
    fs::copy_file(quelle / "data" / "BAUTEILE.STD", wurzel / "BAUTEILE.STD");
    int fehler = 0;

    // 1. The headless start against the bare program.
    {
        std::vector<std::string> u = kUmgebung;
        u.push_back("VELMO_BACKEND=headless");
        const std::vector<std::string> velmo = {programm, "-W=1", "-A=start.txt"};
        const messung::Paare p = messung::abwechselnd(laeufe, [&] { return lauf({basis}, wurzel, u); },
                                                    [&] { return lauf(velmo, wurzel, u); });
        const char* was = "2 Start ohne Fenster";
        const char* bn = "gleiche Bibliotheken, eine Textzeile gesetzt";
        if (!p.gut) {
            std::fprintf(stderr, "start_bench: velmo or start_basis ended with an error\n");
            messung::zielUngueltig(was, "ein Lauf scheiterte");
            fehler = 1;
        } else {
            bool gtkV = false, gtkB = false;
            const int nV = bibliotheken(velmo, wurzel, &gtkV), nB = bibliotheken({basis}, wurzel, &gtkB);
            std::printf("Headless start on the demo (velmo -W=1 -A=start.txt)\n");
            std::printf("  shared libraries initialised: velmo %d (GTK %s), baseline %d (GTK %s)\n", nV,
                        gtkV ? "yes" : "no", nB, gtkB ? "yes" : "no");
            messung::bericht(bn, "velmo -W=1 -A=start.txt (headless)", p);
            // The baseline stands for the same libraries only if it loads them.
            if (nV < 0 || nB < 0 || std::abs(nV - nB) > 2 || gtkV || gtkB)
                messung::zielUngueltig(was, "die Grundlinie lädt andere Bibliotheken");
            else
                messung::ziel(was, p, 4.0, bn);
        }
    }

    // 2. The first window against the peer's, under a window manager.
    const char* was = "2 Erstes Fenster";
    const std::string qet = peer();
    if (!std::getenv("DISPLAY")) {
        std::printf("Desktop start: no display (scripts/bench runs this bench under xvfb-run); skipped\n");
    } else if (qet.empty()) {
        std::printf("Desktop start: QElectroTech not found (scripts/bench installs it from the distribution's "
                    "packages); skipped\n");
    } else {
        const pid_t wm = fensterverwalter(probe, wurzel);
        if (wm < 0) {
            std::fprintf(stderr, "start_bench: no window manager (openbox) on the display\n");
            fehler = 1;
        } else {
            std::vector<std::string> u = kUmgebung;
            u.push_back("VELMO_BACKEND=gtk");
            const messung::Paare p = messung::abwechselnd(laeufe, [&] { return fenster(probe, {qet}, wurzel, u); },
                                                        [&] { return fenster(probe, {programm}, wurzel, u); });
            const char* bn = "QElectroTech, erstes Fenster unter openbox";
            if (!p.gut) {
                std::fprintf(stderr, "start_bench: no window appeared\n");
                messung::zielUngueltig(was, "kein Fenster erschienen");
                fehler = 1;
            } else {
                std::printf("Desktop start under openbox: first window mapped (%s)\n", qet.c_str());
                messung::bericht(bn, "velmo, erstes Fenster", p);
                messung::ziel(was, p, 0.5, bn);
            }
            if (wm > 0) {
                ::kill(wm, SIGTERM);
                ::waitpid(wm, nullptr, 0);
            }
        }
    }
    std::error_code f;
    fs::remove_all(wurzel, f);
    return fehler;
}
