// Two services of the editor's in-memory drawing (model/tempzeic) that sit
// beside the background renderer: joining the drawing's last straight line
// with the line it continues (no product caller yet: it is declared in
// output/pruefnaht.h), and the test for a component placement that
// already stands at its place. Prefix `Linien`/`BtlPos`. Calls the store,
// the record expander, the geometry and support/; the joining-suspended flag
// is model/beffifo's (LinienVerbindenAus / LinienVerbindenEin), so the insert
// path and this module read one switch.
#pragma once

#include "model/befehl.h"
#include "model/zustand.h"

// 1 when a placement of the same code (80..86) and text (ignoring case)
// stands strictly within 0.5 of the state's position in x and y, for ZBW
// with the same first integer; else 0, and 0 at once for other codes.
int BtlPosVorhanden(const BEF* b, const STT* s);

// Installs BtlPosVorhanden into the drawing store's editor hooks.
void LinienHakenEintragen();
