// The child side of a test that runs the program as a process of its own:
// the process becomes `programm` with `argumente`, and a run that hangs ends
// after a minute (SIGALRM); 121 when the program cannot be started.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The child side's surroundings in a copy at `wurzel`: its working folder,
// runtime and configuration folders below it, the headless backend, no
// display; 120 when the folder cannot be entered.
inline void kopieBetreten(const std::filesystem::path& wurzel)
{
    if (chdir(wurzel.c_str()) != 0) _exit(120);
    setenv("XDG_RUNTIME_DIR", (wurzel / "laufzeit").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (wurzel / "konfig").c_str(), 1);
    setenv("VELMO_BACKEND", "headless", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

[[noreturn]] inline void programmWerden(const std::string& programm, std::vector<std::string> argumente)
{
    argumente.insert(argumente.begin(), programm);
    std::vector<char*> argv;
    for (std::string& s : argumente) argv.push_back(s.data());
    argv.push_back(nullptr);
    alarm(60);
    execv(argv[0], argv.data());
    _exit(121);
}
