// The title-bar close of the main window while the question about an
// interrupted save's leftover is open, on the desktop under openbox: the
// window manager's close (_NET_CLOSE_WINDOW, what its title-bar button
// does) reaches the program as WM_DELETE_WINDOW. The end waits for the
// answer: the question stays, the program runs on; after No it ends with
// 0 and the leftover stays.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/desktop/desktop_pruef.h"
#include "tests/tempmuster.h"

namespace fs = std::filesystem;

namespace {

// The X windows of `pid` that are shown, by xdotool; each with its name.
std::vector<std::pair<unsigned long, std::string>> resteFenster(pid_t pid)
{
    std::vector<std::pair<unsigned long, std::string>> v;
    const std::string befehl = "xdotool search --all --pid " + std::to_string(pid) + " --onlyvisible . 2>/dev/null";
    std::FILE* f = ::popen(befehl.c_str(), "r");
    if (!f) return v;
    char z[64];
    while (std::fgets(z, sizeof z, f)) {
        const unsigned long id = std::strtoul(z, nullptr, 10);
        std::string name;
        if (std::FILE* g = ::popen(("xdotool getwindowname " + std::to_string(id) + " 2>/dev/null").c_str(), "r")) {
            char n[512];
            if (std::fgets(n, sizeof n, g)) name = n;
            ::pclose(g);
        }
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        v.emplace_back(id, name);
    }
    ::pclose(f);
    return v;
}

// Asks the window manager to close `xid`, as its title-bar button does.
bool resteManagerSchliessen(unsigned long xid)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xid;
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;  // a pager or a user's action
    const Status s = XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return s != 0;
}

}  // namespace

TEST(VelmoReste, ATitleBarCloseWaitsForTheLeftoverQuestion)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    std::string muster = tempMuster("velmo-reste-");
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    const fs::path wurzel = muster;
    fs::create_directories(wurzel / "laufzeit");
    fs::permissions(wurzel / "laufzeit", fs::perms::owner_all);
    fs::create_directories(wurzel / "konfig");
    fs::create_directories(wurzel / "arbeit");
    fs::copy(fs::path(VELMO_SOURCE_DIR) / "demo" / "Projekt", wurzel / "arbeit" / "Projekt", fs::copy_options::recursive);
    const fs::path rest = wurzel / "arbeit" / "Projekt" / ".velmo-neu-HV1.03-a1b2c3";
    std::ofstream(rest) << "Rest";
    const std::string programm = (fs::read_symlink("/proc/self/exe").parent_path() / "velmo").string();
    ASSERT_TRUE(fs::exists(programm));

    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir((wurzel / "arbeit").c_str()) != 0) _exit(120);
        setenv("XDG_RUNTIME_DIR", (wurzel / "laufzeit").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (wurzel / "konfig").c_str(), 1);
        setenv("VELMO_BACKEND", "gtk", 1);
        alarm(90);
        execl(programm.c_str(), programm.c_str(), "-W=1", "Projekt", static_cast<char*>(nullptr));
        _exit(121);
    }
    // The main window and the question beside it, made after it (the X
    // server numbers a client's windows as they are made; both carry the
    // program's title).
    unsigned long haupt = 0, frage = 0;
    ASSERT_TRUE(desktopWarten(40000, [&] {
        const auto v = resteFenster(pid);
        if (v.size() < 2) return false;
        haupt = frage = v.front().first;
        for (const auto& [id, name] : v) {
            haupt = std::min(haupt, id);
            frage = std::max(frage, id);
        }
        return haupt != frage;
    })) << "the main window and the question about the leftover: " << [&] {
        std::string t;
        for (const auto& [id, name] : resteFenster(pid)) t += std::to_string(id) + " \"" + name + "\"; ";
        return t;
    }();

    ASSERT_TRUE(resteManagerSchliessen(haupt));
    // The end waits: the program runs on, the question stays up.
    desktopWarten(2000, [] { return false; });
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended under the open question";
    bool frageDa = false;
    for (const auto& [id, name] : resteFenster(pid)) frageDa = frageDa || id == frage;
    EXPECT_TRUE(frageDa) << "the question was taken down under the user";
    // No, keeping the leftover, is the question's default: Enter answers it.
    const std::string nein = "xdotool windowactivate --sync " + std::to_string(frage) + " key --clearmodifiers Return";
    EXPECT_EQ(std::system(nein.c_str()), 0);
    ASSERT_TRUE(desktopWarten(20000, [&] { return waitpid(pid, &status, WNOHANG) == pid; }))
        << "the end came once the question was answered";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(rest)) << "No keeps the leftover";
    fs::remove_all(wurzel);
}
