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
// (EdEinst()->kspzeilen, kspzabst, kspsabst), read afresh with them.

// Mode 0: header column and symbols one below the other; any other mode only
// the symbols, each where the previous one ended.
void KspiegelErzeugen(uint32_t id, int modus);
