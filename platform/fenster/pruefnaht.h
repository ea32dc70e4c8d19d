// The seam of platform/fenster/ for tests: what a test may reach beyond the
// product's own calls. A test drives the headless backend as a user would
// (mouse, wheel, keys, typed text), pumps its messages and moves its clock
// on, and saves a window as PNG; it answers modal dialogs, message boxes and
// tracked menus from a script and watches them while they are up, reads
// what each box asked, replaces FatalAppExit so that it returns, reads a
// window's pixels, the caret and a system cursor's number, and counts live
// menus, accelerator tables and timers to see that nothing leaks; between
// cases it ends the menus and the backend. No product caller needs these.
// Each name keeps the prefix of the module that defines it.
// May call windef.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/basis/windef.h"

// ---- headless: injection (screen coordinates; knopf 0 left, 1 right, 2 middle) ----------------
void plHeadlessMausBewegen(int x, int y);
void plHeadlessMausDruecken(int knopf);
void plHeadlessMausLoslassen(int knopf);
// Move, press and release at (x, y).
void plHeadlessKlick(int x, int y, int knopf = 0);
// Press at (x1, y1), move in `schritte` steps to (x2, y2), release.
void plHeadlessZiehen(int x1, int y1, int x2, int y2, int knopf = 0, int schritte = 4);
// Wheel at (x, y): `rasten` notches (positive: away from the user).
void plHeadlessRad(int x, int y, int rasten);
void plHeadlessTasteRunter(UINT vk);
void plHeadlessTasteHoch(UINT vk);
// Down and up.
void plHeadlessTaste(UINT vk);
// Typed text in code page 1252: letters, digits and blanks as key strokes
// (with Shift for capitals), every other character as a typed character.
void plHeadlessText(const char* text);
// Typed text in UTF-8 as an input method commits it: each character as
// the desktop backend queues it (one the code page lacks is refused).
void plHeadlessTextUtf8(const char* utf8);
// Client coordinates of `hwnd` to screen coordinates.
POINT plHeadlessPunkt(HWND hwnd, int x, int y);

// ---- headless: running ----------------------------------------------------------------------
// Takes and dispatches every message that waits (posted, input, paint,
// timers due now) until nothing is left; the clock does not move. Stops
// early at WM_QUIT, which is left for the caller's loop (PostQuitMessage
// again). Returns the number of messages dispatched.
int plHeadlessPumpen();
// Moves the clock on by `ms`, stopping at every timer that expires on the
// way to pump; then pumps once more. Returns the messages dispatched.
int plHeadlessZeitVor(int64_t ms);
// Saves a window with its children as PNG (see plFensterPng). 0 or -1.
int plHeadlessPng(HWND hwnd, const char* pfad);

// ---- dialog: script of modal dialogs, and the watch of templates ------------------------------
// Queues a command id that the next idle modal loop sends as a click.
void plDialogSkript(int id);
void plDialogSkriptLeeren();
// Told of every dialog made from a named template (modeless or modal), before
// it is made: how a walk over the frame lists the templates it reaches.
// One watcher; nullptr ends the watch. A number name arrives as "#<n>".
typedef void (*plDialogBeobachterFn)(HINSTANCE inst, const char* name);
void plDialogBeobachter(plDialogBeobachterFn fn);

// ---- nachrichtbox: script and record (every backend; the queue answers only idle loops) ------
void plNachrichtBoxAntwort(int id);
void plNachrichtBoxSkriptLeeren();
struct plNachrichtBoxFrage {
    std::string titel;
    std::string text;
    UINT typ;       // as passed: MB_... buttons, icon, default, modality
    int antwort;    // IDOK, IDCANCEL, ...; 0 while the box is up
};
const std::vector<plNachrichtBoxFrage>& plNachrichtBoxFragen();
void plNachrichtBoxFragenLeeren();
// Beeps so far (MessageBeep and the layer's own beeps).
int plNachrichtBoxPieps();
// Called with the box window each time a box's loop is idle, before the
// scripted answer is taken (to look at the windows while the box is up).
typedef void (*plNachrichtBoxBeobachterFn)(HWND box);
void plNachrichtBoxBeobachter(plNachrichtBoxBeobachterFn fn);
// Installs a replacement of FatalAppExit (nullptr: the default). A
// replacement that returns makes FatalAppExit end the process anyway.
typedef void (*plFatalAppExitFn)(UINT action, const char* text);
void plFatalAppExitSetzen(plFatalAppExitFn fn);

// ---- menue: the tracked menu and its script ---------------------------------------------------
// The menu being tracked (0 when none) and its popup window at depth
// `ebene` (0 first).
HMENU plMenueVerfolgt();
HWND plMenuePopupFenster(int ebene);
// Screen rectangle of item `pos` of the popup at depth `ebene`; FALSE when
// none.
BOOL plMenuePopupPunkt(int ebene, int pos, RECT* rc);
// Screen rectangle of item `pos` of the bar of `hwnd`; FALSE when none.
BOOL plMenueLeistenPunkt(HWND hwnd, int pos, RECT* rc);
// Headless, a tracked menu whose loop is idle (no input, nothing posted, no
// program timer due within 2 s of virtual time from its opening) takes the
// next answer queued here: the item with that command is chosen
// (from the innermost open popup outwards); 0, a missing or greyed item, or
// an empty queue close the menu as Escape would. Input injected before the
// menu opened (keys, clicks) reaches it first, like a user's.
void plMenueAntwort(UINT id);
void plMenueSkriptLeeren();
// Called with the innermost popup window each time the loop is idle, before
// an answer is taken; input it injects is processed first (screenshots,
// clicks on plMenuePopupPunkt).
typedef void (*plMenueBeobachterFn)(HWND popup);
void plMenueBeobachter(plMenueBeobachterFn fn);
// Live menus, and destroying every menu.
size_t plMenueAnzahl();
void plMenueEnde();

// ---- the rest ---------------------------------------------------------------------------------
// accel: live tables.
size_t plAccelAnzahl();
// backend: ends the backend in force.
void plBackendEnde();
// cursor: the caret's state: owner (0 none), whether it is shown (hide
// count 0) and whether its blink phase has it drawn now; the IDC number of
// a system cursor handle, 0 for another cursor.
struct plCaretZustand {
    HWND fenster;
    POINT pos;
    int breite, hoehe;
    bool sichtbar;
    bool gezeichnet;
};
plCaretZustand plCaretAbfragen();
int plCursorSystemId(HCURSOR cursor);
// fenstermal: the colour of pixel (x, y) of a window's client area on its
// surface, CLR_INVALID outside or for a bad handle.
COLORREF plFensterPixel(HWND hwnd, int x, int y);
// nachricht: pending timers (including the layer's own, e.g. the caret).
int plNachrichtTimerAnzahl();
