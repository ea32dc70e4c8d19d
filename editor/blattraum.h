// The room a sheet gives on the shipped frames, and the room a component
// takes: the drawing area inside the frame (10 from the paper's edge all
// round) and the title block (180 x 30 in the frame's lower right corner)
// by the drawing's format, A3 or A4 landscape; a component's lines and the
// room its symbol gives each placeholder text ("@BA~14", model/textvar.h).
// Prefix `Blatt`. Calls the drawing's format (editor/zeidok), the record
// expander and the extents of model/.
#pragma once

#include "model/befehl.h"
#include "model/zustand.h"

struct BlattRaum {
    double x0, y0, x1, y1;      // the drawing area inside the frame
    double sx0, sy0, sx1, sy1;  // the title block
};

BlattRaum BlattRaumHolen();
// What a box (x0, y0, x1, y1) does on the sheet: 0 it keeps within the
// area and clear of the title block, 1 it crosses the frame, 2 it reaches
// into the title block.
int BlattRaumLage(const double box[4]);
// The box component `name` takes placed under s (lines and text rooms);
// false when the library has no such component or it draws nothing.
bool BlattBauteilBox(const char* name, const STT* s, double box[4]);
// The box of component `name`'s lines alone placed under s; false when it
// draws none.
bool BlattLinienBox(const char* name, const STT* s, double box[4]);
// Widens box by another (x0, y0, x1, y1).
void BlattBoxDazu(double box[4], const double dazu[4]);
// The room of one text record under s as a box; false when it has none.
bool BlattTextBox(const BEF* b, const STT* s, double box[4]);

// Whether the open drawing has a frame placed (a component as wide as the
// sheet): without one, nothing is measured against it.
bool BlattHatRahmen();
// Before component record b is placed under s: 1 when its lines would run
// over the frame, said in a message box, and it is not to be placed. Lines
// reaching into the title block are said the same way but placed; only the
// room of a text there or over the frame is said in the status line. A
// frame itself, as wide as the sheet, is not measured; nor is what the
// undo step `BlattRaumGesagt` names places, whose writer asked once for all
// of it.
int BlattRaumSagen(const BEF* b, const STT* s);
void BlattRaumGesagt(int generation);
