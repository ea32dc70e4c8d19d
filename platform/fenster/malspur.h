// Paints held while no one sees them: the window manager's one speed trick
// for runs without a screen. Prefix `plMs`. Internal to the window manager
// (fenstermal.cpp, fenster.cpp); calls fensterint.h and the message calls.
//
// Without a screen (the headless backend) no one sees a top-level window
// until its pixels are read. While such a window has no surface, the DCs
// of the paint protocol (BeginPaint, its frame, erasing) draw nowhere and
// their paints are held here in order, each with the origin and clip its
// DC had. The first read (plFensterPng, plFensterPixel, a DC from GetDC or
// GetWindowDC that reaches the window, scrolling its pixels) makes the
// surface and the held paints again. A headless start then fills no window
// surface at all: that saves about a quarter of its processor time
// (start_bench, "Start ohne Fenster"). Displays (controls/orvadisp) hold
// their own drawing while plFensterUngesehen says so.
//
// Invariant: the pixels after the replay are those painting at once would
// have left. It holds because every paint is made again with the DC it had
// (a child painted early and painted over by its parent later stays painted
// over), and whatever would change pixels in a way a later replay cannot
// makes the held paints first: pixels read or scrolled, a DC from outside
// the protocol, a child moved out of its top level, more than PL_MS_SUP
// paints held. A destroyed child's paints are given up; their region stays
// marked until a held background fill covers it. The test
// Malen.HeldPaintingLeavesThePixelsOfPaintingAtOnce compares both ways.
//
// Off: VELMO_MALEN_HALTEN=0 in the environment (read once): every window
// is then painted at once, as on a desktop, with the same pixels.
#pragma once

#include "platform/fenster/fensterint.h"

constexpr size_t PL_MS_SUP = 4096;  // paints held for one top-level window at most

// Whether paints are held at all (headless and not turned off).
bool plMsAn();

enum class PlMsHalten { Nicht, Gehalten, Gemacht };
// A paint of the protocol (`art` as plMalSpur's) on window `h` under top
// level `oben`, with origin `ursprung` and region `reg` (emptied when held):
// Gehalten when held (its DC then draws nowhere), Gemacht when the held
// paints were made first instead (windows may have changed: fetch again),
// Nicht when `oben` has a surface or holding is off.
PlMsHalten plMsHalten(plFenster* oben, HWND h, int art, bool loeschen, POINT ursprung, plRegion& reg,
                      const plRegion* genommen);
// The held paint being made again for window `h` and kind `art`, taken
// (once); nullptr when none.
const plMalSpur* plMsJetztNehmen(HWND h, int art);
// Makes the surface of top level `o` and every paint held for it.
void plMsNachholenAlle(plFenster* o);
// The same for the top level of `h`, when it holds paints.
void plMsNachholenFuer(HWND h);
// A held paint of window `h` filled its background: what a destroyed
// window left under it is covered.
void plMsHintergrundGefuellt(HWND h);
