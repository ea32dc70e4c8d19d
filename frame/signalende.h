// The program's end on SIGTERM or SIGHUP (a logout, a shutdown, a closed
// terminal): the unsaved changes are kept beside the files they belong to
// (PVWGERETTETVORSATZ, offered at the next start by the project list), no
// saved file is replaced, the project lock is released, and the program
// ends as the signal ends a program. Prefix `Sig`. Calls the editor's
// document, the equipment store, the lock and the message loop's wait.
//
// The handler only writes the signal's number into a pipe that the wait of
// the message loop watches; the keeping runs on the GUI thread, in
// whatever loop takes messages (a question's too), between two messages.
#pragma once

#include <string>

// Started and ended with the modules (modstart.cpp).
void SigEndeStart();
void SigEndeBeenden();
// Keeps what is unsaved as a signal's end does; the paths written go to
// `aus` (one per line). 0 when all of it was kept, -1 when a write failed.
int SigAenderungenRetten(std::string* aus);
