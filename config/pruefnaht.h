// The seam of config/ for tests: what a test may reach beyond the product's
// own calls. The configuration layer keeps module-wide state (file watch,
// hook tables, the stand-ins of the upward interface, language and norm,
// the defaults store); a test puts that state back to its start between
// cases and reads what the stand-ins received, since no product caller
// needs either. Each name keeps the prefix of the module that defines it.
// May call platform/basis/windef.h and config/vorgaben.h.
#pragma once

#include <string>

#include "config/vorgaben.h"
#include "platform/basis/windef.h"

// datwache: back to the start values.
void DatWacheZuruecksetzen();

// haken: all three tables empty again.
void HakenZuruecksetzen();

// konfhaken: all stand-ins again, and what the stand-in receivers were
// handed last.
void konfHakenZuruecksetzen();
struct KonfEmpfangen {
    HFONT schrift[4] = {0, 0, 0, 0};
    COLORREF farbe[3] = {0, 0, 0};
    int zebra = 0;
    int pfadModus = 0;
    std::string fensterIni;
};
const KonfEmpfangen& konfEmpfangen();

// reaktion: the language and norm state back to its start.
void SprZuruecksetzen();

// vorgaben: how often a set file was read so far, and the store's entry
// count and entry i.
long VgbLesungen();
// Told of every lookup of a key in the current set file (AP- keys aside)
// with the prefix in force, and whether the set holds it as written (not
// through the replacement set or a numbered key's fallback); null: nobody.
using VgbNachfrageFn = void (*)(const char* schluessel, bool imSatz);
void VgbNachfrageBeobachten(VgbNachfrageFn fn);
int VgbAnzahl();
const vorgabe* VgbEintrag(int i);
// The keys a missing set file lacked, not yet reported, forgotten with the
// report's timer (the window system that held it may be gone).
void VgbFehlendVergessen();
