// The equipment list page's frame as its page procedures call it (inside
// lists/ only; see bmlbearb.h).
#pragma once

#include "platform/basis/windef.h"

void BmlRahmenInit(HWND seite);
void BmlRahmenExit();
// Size, activation and the frame's commands (SEITE_AKTIVIERT,
// SEITE_SCHLIESSEN, SEITE_ANGEDOCKT, SEITE_ABGEDOCKT, BML_FENSTER_WECHSELN);
// 1 when the message was the frame's.
int BmlRahmenNachricht(UINT nachricht, WPARAM wp, LPARAM lp);
// Lays the page out for its client size (dialog units, clamped).
void BmlRahmenLayout();
