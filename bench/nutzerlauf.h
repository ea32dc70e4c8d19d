// Shared steps of the benchmarks that run the program as a user does: the
// generated project in a fresh temporary folder, and the frame started
// headless in this process, driven by keys and clicks as a user's
// (the loop's body pumped as the frame's own loop runs it).
// Header-only; each benchmark is its own program.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/anw.h"
#include "platform/basis/winconst.h"
#include "platform/dateien/orte.h"
#include "platform/dateien/ressource.h"
#include "platform/fenster/accel.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/pruefnaht.h"
#include "tools/demogen.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "winlib/winbib.h"

namespace nutzerlauf {

// The generated project of `blaetter` sheets and `geraete` devices (as
// velmo_demo --gross makes it) in the fresh folder "velmo-<name>-<pid>" of
// the temporary folder; the project is its subfolder "Projekt". Empty when
// it could not be made (said on stderr).
inline std::filesystem::path projektErzeugen(const std::string& quellen, const char* name, int blaetter, int geraete)
{
    const std::filesystem::path wurzel =
        std::filesystem::path(plOrtTemp()) / ("velmo-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(wurzel);
    if (DemoGross(quellen, blaetter, geraete, wurzel.string()) != 0) {
        std::fprintf(stderr, "%s: Projekt nicht erzeugt\n", name);
        return {};
    }
    return wurzel;
}

// The body of the frame's loop (accelerators, then the modeless dialogs'
// keyboard filter) until nothing is left.
inline void pumpen()
{
    MSG m;
    for (int runde = 0; runde < 100000 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++runde) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (TranslateAccelerator(anwHauptfenster(), anwDaten()->accel, &m)) continue;
        if (wiDlgNachricht(&m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

// A key with Ctrl held, pumped.
inline void strg(UINT taste)
{
    plHeadlessTasteRunter(VK_CONTROL);
    plHeadlessTaste(taste);
    plHeadlessTasteHoch(VK_CONTROL);
    pumpen();
}

// A click into the middle of control `id` of the window `d`, pumped.
inline void klicken(HWND d, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(d, id), &r);
    plHeadlessKlick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    pumpen();
}

inline std::string feld(HWND d, int id)
{
    char t[1024] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
}

// The frame started as `velmo -W=1 Projekt` (or the folder `projekt`) in
// the current folder on the headless window system
// (VELMO_BACKEND=headless), its start pumped through; false when it did not
// start. `woerter` keeps the command line alive for the frame's accessors.
inline bool rahmenStarten(std::vector<const char*>& woerter, const char* projekt = "Projekt")
{
    woerter = {"velmo", "-W=1", projekt};
    plOrtArgumenteSetzen(static_cast<int>(woerter.size()), woerter.data());
    if (plFensterSystemStart() != 0) return false;
    if (anwStart(GetModuleHandle(nullptr), wiKommandozeile(), SW_SHOWDEFAULT) != 0 || anwLaufZustand() != 2) return false;
    plHeadlessPumpen();
    plNachrichtBoxFragenLeeren();
    return true;
}

// Ends the frame as a user's close does; false when its loop did not end
// with 0.
inline bool rahmenBeenden()
{
    bool gut = true;
    if (anwLaufZustand() == 2) {
        PostMessage(anwHauptfenster(), WM_CLOSE, 0, 0);
        gut = anwLauf() == 0;
        anwSchluss();
    }
    plFensterSystemEnde();
    return gut;
}

}  // namespace nutzerlauf
