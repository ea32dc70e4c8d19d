// Contact mirrors: below the current position a column of reference texts
// to an item's text lines, then each sub component's contact symbol with its
// placeholder texts filled for the item. Everything is queued or executed as
// command records, so it lands in the drawing and its undo like typed input.
// Prefix `Ksp` (`KspiegelErzeugen` as named). Calls the queue and executor,
// the editor's settings, the record expander, the component library, the
// items and component walk and reference texts of equipment/.
#pragma once

#include <cstdint>

constexpr int KSPARTSUP = 6;   // equipment kinds 0..5

// The line counts per kind and the spacings are the editor's settings
// (EdEinst()->kspzeilen, kspzabst, kspsabst, kspbreite), read afresh with them.

// Mode 0: header column and symbols one below the other; any other mode only
// the symbols, each where the previous one ended. Only placed contacts are
// shown; the header lines keep within the column width (kspbreite). A
// mirror that would cross the frame or reach into the title block is said
// first and written only on Ja; what is written is one undo step.
void KspiegelErzeugen(uint32_t id, int modus);
// Where the mirror would lie from the current position: 0 clear, 1 across
// the frame, 2 in the title block (BlattRaumLage).
int KspiegelLage(uint32_t id, int modus);
