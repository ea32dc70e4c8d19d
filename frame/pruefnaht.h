// The seam of frame/ for tests: what a test may reach beyond the product's
// own calls. A test watches the commands the main dispatcher takes and the
// steps the mode shell runs (a walk over the frame lists what it reaches),
// posts the open of a folder as the start does, reads the server's instance
// of the command exchange, puts its log back to the start, fills and reads
// the function bar and drives the rows of the defaults chooser on their
// own. No product caller needs these. Each name keeps the prefix of the
// module that defines it.
// May call platform/basis/windef.h.
#pragma once

#include "platform/basis/windef.h"

struct FunkEintrag;

// dde: the server's instance (0 none); the log path empty and logging on
// again.
DWORD DdeInstanz();
void LogZuruecksetzen();
// dde: no command file open and nothing of the last one kept (its refused
// start folder or line refuses no later command), as at the start.
void BefehlsdateiZuruecksetzen();

// funkwahl: an entry added or removed; the bar's window (0 while closed),
// the entry table, the selected row.
void FunkEintragNeu(int id, const char* bild, const char* zeile1, const char* zeile2);
void FunkEintragWeg(int id);
HWND FunkFenster();
const FunkEintrag* FunkEintraege();
int FunkGewaehlt();

// modstart: chooser rows (description cut or padded to VGBBESCHRSUP
// characters, then the path): one added, the selected one taken as the set,
// the selected one's path shown. An observer told each step's name as it
// runs (an ending step's with a leading '-'); none by default. Returns the
// previous one.
void VgbZeile(const char* pfad, const char* beschreibung);
int VgbZeileWaehlen();
void VgbZeileZeigen();
using ModSchrittBeobachter = void (*)(const char* name);
ModSchrittBeobachter ModSchrittBeobachterSetzen(ModSchrittBeobachter beobachter);

// modus: told of every command the main dispatcher takes, before it acts.
// One watcher; nullptr ends it. The name of a mode ("" for none); the open
// of a folder posted to the main window.
void AnwBefehlBeobachter(void (*fn)(int befehl));
const char* ModusName(int modus);
void OrdnerOeffnenPost(const char* pfad);
