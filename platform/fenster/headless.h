// The headless backend. Prefix `plHeadless`. A virtual 1920 x 1080 screen
// at 96 dpi, windows as in-memory surfaces, and the program clock as a
// virtual clock: the backend fixes it at start (at the real time, unless a
// test fixed it already) and moves it on only when the program waits for a
// timer, so every run is deterministic. Built into the product; used by
// batch runs, when there is no display, and by all tests, which inject
// input and run it through platform/fenster/pruefnaht.h (no product caller
// injects input).
// May call: backend.h, eingabe.h, nachricht.h, fenster.h, uhr.h.
#pragma once

#include "platform/fenster/backend.h"
#include "platform/basis/windef.h"

// The backend's function table (registered under "headless").
const plBackend* plHeadlessBackend();
