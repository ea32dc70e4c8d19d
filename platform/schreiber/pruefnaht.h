// The seam of platform/schreiber/ for tests: what a test may reach beyond
// the product's own calls. A test reads the settings a printer DC was made
// with and ends a DC with its document unfinished, counts the raster
// library's live images to see that nothing leaks, and reads the reason of
// its last failure. No product caller needs these. Each name keeps the
// prefix of the module that defines it.
// May call drucker.h.
#pragma once

#include "platform/basis/windef.h"
#include "platform/schreiber/drucker.h"

// drucker: the settings of a printer DC (nullptr for another handle).
const plDruckEinstellung* plDruckerEinstellung(HDC hdc);
// Ends a printer DC: aborts an open document (no file is left) and deletes
// the DC.
BOOL plDruckerDcLoeschen(HDC hdc);

// rasterbib: images alive now, and the reason of the last failure as a
// short English text.
int rasterbibLebend();
const char* rasterbibFehlertext();
