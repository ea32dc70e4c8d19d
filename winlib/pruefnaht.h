// The seam of winlib/ for tests: what a test may reach beyond the product's
// own calls. The window library keeps module-wide state (the dialog stack,
// the toolbar hooks and the shared button table, the status bar, tooltips,
// trace mode, busy count, locale separators, font families, the
// accelerator name); a test puts the hooks back to no module, gives the
// layers below the image module a module handle, sets the font families
// and makes the separators be read again after it changed the environment,
// and reads what the library holds, since no product caller needs either.
// Each name keeps the prefix of the module that defines it.
// May call platform/basis/windef.h, winlib/toolbar.h and winlib/winbib.h.
#pragma once

#include <string>
#include <vector>

#include "platform/basis/windef.h"
#include "winlib/toolbar.h"
#include "winlib/winbib.h"

// dialog: the stack depth (0: nothing current).
int wiDlgStapelTiefe();

// tbarhaken: back to no module (hooks, sizes and the handle below); the
// handle TbarBildModul answers while no image module is registered (tests
// of the lists, which live below it).
void wiTbarHakenZuruecksetzen();
void TbarBildModulSetzen(HMODULE modul);

// toolbar: the shared table's count, a record of it (nullptr outside
// 0..count-1), and the tooltip kept for a command id (nullptr when none).
int wiTbarAnzahl();
const TbarKnopf* wiTbarEintrag(int index);
const char* wiTbarTippText(int id);

// winbib: the status bar and the tooltip control; the tooltips in use and
// the kept text of a control's tool (nullptr when it has none); the trace
// mode and file; the busy count; the separators read again at their next
// use; the font families in place of the installed ones (nullptr:
// enumerate again).
HWND wiStatusFenster();
HWND wiTooltipFenster();
int wiTooltipAnzahl();
const char* wiTooltipText(HWND steuer);
int wiDebugModusHolen();
const char* wiDebugDatei();
int wiBeschaeftigtZahl();
void wiLokaleNeu();
void wiSchriftFamilienSetzen(const std::vector<WiSchriftFamilie>* liste);

// dlgitem: every read that found an edit field or combo holding more than
// it reads (the dialog's name, the control, the characters read and held),
// whether said or not; and the record emptied.
struct WiKuerzung {
    std::string dialog;
    int id;
    int n;
    int laenge;
};
const std::vector<WiKuerzung>& wiKuerzungen();
void wiKuerzungenLeeren();

// wiwerk: the name of the accelerator table in force.
const char* wiAccelName();
