// The seam of controls/ for tests: what a test may reach beyond the product's
// own calls. A test pins the flat look so that drawn frames and colours do
// not depend on the system version it runs on, looks into the display
// control's held commands and back bitmap to see when it paints, and counts
// the sections of a page control. No product caller needs these. Each name
// keeps the prefix of the module that defines it.
// May call platform/basis/windef.h.
#pragma once

#include "platform/basis/windef.h"

// ctlkern: force the flat look (0 or 1).
void ctlFlachStilSetzen(int flach);

// orvadisp: drawing commands a display not shown holds until it is painted
// or asked, and whether it holds a back bitmap (a cleared one makes it at
// its first drawing).
int ctlDispOffen(HWND fenster);
bool ctlDispBildDa(HWND fenster);

// elseite: the number of sections of a page.
int ElsSeitenAnzahl(int id);
