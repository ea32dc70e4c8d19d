// The headless backend and its injection and pumping interface; see
// headless.h. Surfaces live in the window manager; this backend only keeps
// the virtual clock and turns injected actions into input events.
#include "platform/fenster/headless.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <thread>

#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/fensterint.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/uhr.h"

namespace {

inline constexpr int PL_HEADLESS_PUMPSUP = 1000000;  // messages one pump may dispatch

// Fixes the program clock at the current real time unless something fixed it already, so from here
// on time moves only through plUhrVorruecken; start always reports 0.
int hlStart()
{
    if (!plUhrIstFest()) plUhrFestsetzen(plUhrJetztMs());
    return 0;
}

void hlEnde() {}

// The screen is the fixed size and dpi of the system constants, whatever machine the run is on.
void hlBildschirm(int* b, int* h, int* dpi)
{
    *b = PL_BILDSCHIRM_BREITE;
    *h = PL_BILDSCHIRM_HOEHE;
    *dpi = PL_BILDSCHIRM_DPI;
}

// Window creation has no native counterpart here: nothing is made and 0 is returned.
int hlFensterAnlegen(HWND, const RECT*, DWORD, DWORD, HWND)
{
    return 0;
}

// Showing, placing, titling, presenting, cursor, mouse position and waking are all no-ops: there
// is no native window or screen to update.
void hlFenster(HWND) {}
void hlFensterZeigen(HWND, int) {}
void hlFensterPlatz(HWND, const RECT*) {}
void hlFensterTitel(HWND, const char*) {}
void hlPraesentieren(HWND, cairo_surface_t*, const RECT*) {}
void hlCursor(HCURSOR) {}
void hlMausPos(int, int) {}
void hlWecken() {}

// No user: nothing arrives by itself. A deadline of a timer of the program
// is reached by moving the virtual clock on to it; the layer's own blink
// timer alone is no reason to wait.
// With descriptors to watch (the local command sockets) something can come
// from outside: sleep on them in real time until the deadline, and move a
// fixed clock on by the time that passed.
int hlWartenAufFds(pollfd* fds, size_t n, int64_t bisMs)
{
    // Taken once before the poll, so the timeout and the cap on the clock move below both count
    // from the same instant.
    const int64_t jetzt = plUhrJetztMs();
    // Turns the deadline into a poll timeout: no deadline (negative) waits without end, a deadline
    // already past gives 0 and poll returns at once, and a far deadline is clamped to INT_MAX ms.
    // Example: bisMs 5000 at jetzt 4200 gives 800.
    const int warten = bisMs < 0 ? -1 : static_cast<int>(std::clamp<int64_t>(bisMs - jetzt, 0, INT_MAX));
    const auto anfang = std::chrono::steady_clock::now();
    const int r = poll(fds, n, warten);
    // Only when some descriptor is ready is the message layer told through plNachrichtFdBereit; a
    // timeout or a negative result reports nothing.
    if (r > 0) plNachrichtFdBereit();
    // Only a fixed clock is moved; a free clock went on by itself while poll slept.
    if (plUhrIstFest()) {
        int64_t vergangen = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - anfang)
                                .count();
        // On a timeout the clock lands exactly on the deadline rather than on the measured time,
        // so a timer due then is due now even if poll came back a little early. Example: jetzt
        // 4200, bisMs 5000 gives 800.
        if (r == 0 && bisMs >= 0) vergangen = bisMs - jetzt;
        // The clock never passes the deadline: input that woke poll after a measured 900 ms
        // against an 800 ms deadline still moves it only 800.
        if (bisMs >= 0) vergangen = std::min(vergangen, bisMs - jetzt);
        // Nothing passed, or the deadline was already behind: the clock stays.
        if (vergangen > 0) plUhrVorruecken(vergangen);
    }
    // Always 1, whether poll timed out, saw input or failed.
    return 1;
}

// With descriptors to watch, waits on them, and nurIntern drops the deadline so only outside input
// wakes the wait. Without descriptors it returns 0 when there is no deadline or only internal
// waiting, since nothing could ever arrive; otherwise it reaches the deadline and returns 1.
int hlWarten(int64_t bisMs, int nurIntern)
{
    // plNachrichtFdsHaltend fills at most PL_NACHRICHT_FDSUP entries and returns how many it
    // filled.
    pollfd fds[PL_NACHRICHT_FDSUP];
    if (const size_t n = plNachrichtFdsHaltend(fds, PL_NACHRICHT_FDSUP); n > 0)
        return hlWartenAufFds(fds, n, nurIntern ? -1 : bisMs);
    if (bisMs < 0 || nurIntern) return 0;
    int64_t jetzt = plUhrJetztMs();
    // The deadline is due already: nothing to wait for.
    if (bisMs <= jetzt) return 1;
    // A fixed clock jumps straight to the deadline, so a run never sleeps for a program timer.
    if (plUhrIstFest())
        plUhrVorruecken(bisMs - jetzt);
    else  // someone let the clock run free: really wait
        std::this_thread::sleep_for(std::chrono::milliseconds(bisMs - jetzt));
    return 1;
}

// Clipboard writes and reads, file dialogs and print dialogs have no counterpart here; each
// returns 0.
int hlClipSchreiben(const char*, const void*, size_t)
{
    return 0;
}

int hlClipLesen(const char*, std::vector<uint8_t>*)
{
    return 0;
}

int hlDateiDialog(const plDateiDialogAuftrag*, std::string*)
{
    return 0;
}

int hlDruckDialog(plDruckDialogAuftrag*, cairo_surface_t**)
{
    return 0;
}

// Positional: each entry must sit in the slot plBackend declares for it, so the order here follows
// that struct; the last two slots are left null.
const plBackend hlTabelle = {
    "headless",     hlStart,        hlEnde,          hlBildschirm,    hlFensterAnlegen, hlFenster,
    hlFensterZeigen, hlFensterPlatz, hlFensterTitel, hlFenster,       hlPraesentieren,  hlCursor,
    hlMausPos,      hlWarten,       hlWecken,        hlClipSchreiben, hlClipLesen,      hlDateiDialog,
    hlDruckDialog,  nullptr,        nullptr,
};

// Queues one input event; knopf stays 0 for events that carry no button.
void hlEreignis(plEreignisArt art, POINT pos, int knopf = 0)
{
    plEingabeEreignis e{};
    e.art = art;
    e.pos = pos;
    e.knopf = knopf;
    plEingabeEreignisEinreihen(e);
}

// The pointer position as GetCursorPos reports it, used for events injected without a position of
// their own.
POINT hlMaus()
{
    POINT p;
    GetCursorPos(&p);
    return p;
}

// True for the virtual keys that carry the extended flag: the navigation block, the arrows, insert
// and delete, keypad divide, right Ctrl, right Alt and the apps key; every other key is false.
bool hlErweitert(UINT vk)
{
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_APPS: return true;
    default: return false;
    }
}

// A key event carries the current pointer position as well as the key and its extended flag.
void hlTaste(UINT vk, bool runter)
{
    plEingabeEreignis e{};
    e.art = runter ? plEreignisArt::TasteRunter : plEreignisArt::TasteHoch;
    e.vk = vk;
    e.erweitert = hlErweitert(vk);
    e.pos = hlMaus();
    plEingabeEreignisEinreihen(e);
}

}  // namespace

// The table is a static object, so the pointer stays valid for the whole run.
const plBackend* plHeadlessBackend()
{
    return &hlTabelle;
}

// The position is queued as given; plHeadlessPunkt turns a window's client coordinates into the
// coordinates this call takes.
void plHeadlessMausBewegen(int x, int y)
{
    hlEreignis(plEreignisArt::MausBewegung, POINT{x, y});
}

// A press or release lands wherever GetCursorPos places the pointer at the moment of the call.
void plHeadlessMausDruecken(int knopf)
{
    hlEreignis(plEreignisArt::MausRunter, hlMaus(), knopf);
}

void plHeadlessMausLoslassen(int knopf)
{
    hlEreignis(plEreignisArt::MausHoch, hlMaus(), knopf);
}

// Only queues move, press and release in that order; nothing is dispatched until the next pump or
// wait.
void plHeadlessKlick(int x, int y, int knopf)
{
    plHeadlessMausBewegen(x, y);
    plHeadlessMausDruecken(knopf);
    plHeadlessMausLoslassen(knopf);
}

// Fewer than one step counts as one. Intermediate points use integer division and the last step
// lands exactly on (x2, y2). Example: (0,0) to (10,5) in 3 steps moves to (3,1), (6,3), (10,5).
void plHeadlessZiehen(int x1, int y1, int x2, int y2, int knopf, int schritte)
{
    if (schritte < 1) schritte = 1;
    plHeadlessMausBewegen(x1, y1);
    plHeadlessMausDruecken(knopf);
    for (int i = 1; i <= schritte; ++i)
        plHeadlessMausBewegen(x1 + (x2 - x1) * i / schritte, y1 + (y2 - y1) * i / schritte);
    plHeadlessMausLoslassen(knopf);
}

// Moves the pointer first, then queues the wheel; each notch is WHEEL_DELTA and a negative rasten
// turns the other way, so 2 gives 2 * WHEEL_DELTA.
void plHeadlessRad(int x, int y, int rasten)
{
    plHeadlessMausBewegen(x, y);
    plEingabeEreignis e{};
    e.art = plEreignisArt::MausRad;
    e.pos = POINT{x, y};
    e.delta = rasten * WHEEL_DELTA;
    plEingabeEreignisEinreihen(e);
}

void plHeadlessTasteRunter(UINT vk)
{
    hlTaste(vk, true);
}

void plHeadlessTasteHoch(UINT vk)
{
    hlTaste(vk, false);
}

// A full keystroke: down, then up.
void plHeadlessTaste(UINT vk)
{
    hlTaste(vk, true);
    hlTaste(vk, false);
}

void plHeadlessTextUtf8(const char* utf8)
{
    plEingabeTextUtf8(utf8, hlMaus());
}

// ASCII letters, digits and space go as key strokes, capitals wrapped in Shift down and up; every
// other byte, each byte of a multi-byte UTF-8 sequence included, goes as one character event. A
// null text queues nothing. Example: "Ab!" gives Shift down, A down, A up, Shift up, B down, B up,
// then a character event for '!'.
void plHeadlessText(const char* text)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
        unsigned char c = *p;
        bool buchstabe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (buchstabe || (c >= '0' && c <= '9') || c == ' ') {
            bool gross = c >= 'A' && c <= 'Z';
            // Only the low byte of VkKeyScan's result, the virtual key, is used; Shift is added
            // only for capitals.
            UINT vk = static_cast<UINT>(VkKeyScan(static_cast<char>(c)) & 0xFF);
            if (gross) hlTaste(VK_SHIFT, true);
            hlTaste(vk, true);
            hlTaste(vk, false);
            if (gross) hlTaste(VK_SHIFT, false);
            continue;
        }
        plEingabeEreignis e{};
        e.art = plEreignisArt::Zeichen;
        e.zeichen = c;
        e.pos = hlMaus();
        plEingabeEreignisEinreihen(e);
    }
}

// Client coordinates of hwnd as screen coordinates, through ClientToScreen.
POINT plHeadlessPunkt(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

// Dispatches queued messages until the queue is empty, WM_QUIT arrives or the cap is reached;
// returns how many were dispatched.
int plHeadlessPumpen()
{
    int n = 0;
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        if (n >= PL_HEADLESS_PUMPSUP) {
            // A window that never validates its paint, or messages that post
            // themselves for ever: report it instead of spinning.
            std::fprintf(stderr, "velmo: nach %d Nachrichten immer noch Arbeit (zuletzt 0x%04X an %u), Abbruch\n", n,
                         m.message, m.hwnd);
            break;
        }
        // WM_QUIT is posted again with its exit code so the program's own loop still sees it; it
        // is not counted.
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++n;
    }
    return n;
}

// Runs ms of virtual time: pumps, then repeatedly moves the clock to the next timer due within the
// target and pumps again, then moves the clock the rest of the way. Returns all messages
// dispatched.
int plHeadlessZeitVor(int64_t ms)
{
    int n = plHeadlessPumpen();
    int64_t ziel = plUhrJetztMs() + ms;
    for (;;) {
        // Time until the next timer, negative when there is none. Example: jetzt 1000, ms 500, so
        // ziel 1500; a timer in 200 moves the clock to 1200 and pumps; a next one in 400 would
        // reach 1600, so the loop ends and the clock moves 300 more to 1500.
        int64_t naechster = plNachrichtNaechsterTimer(true);
        int64_t jetzt = plUhrJetztMs();
        // A timer due exactly at ziel still fires within this call.
        if (naechster < 0 || jetzt + naechster > ziel) break;
        // A timer due now (0) is pumped without moving the clock.
        if (naechster > 0) plUhrVorruecken(naechster);
        n += plHeadlessPumpen();
        // After a quit the clock is left where it is and the rest of the time is not run.
        if (plWm().quit) return n;
    }
    int64_t jetzt = plUhrJetztMs();
    if (ziel > jetzt) plUhrVorruecken(ziel - jetzt);
    // One last pump for whatever the final move made due.
    return n + plHeadlessPumpen();
}

// Reading the pixels goes through plFensterPng, which per malspur.h makes any held paints first.
int plHeadlessPng(HWND hwnd, const char* pfad)
{
    return plFensterPng(hwnd, pfad);
}
