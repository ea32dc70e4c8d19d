// The user's login name, in place of the Windows user name, and this
// computer and process as the holder of a lock. Prefix `plBenutzer`
// (`plRechner`, `plProzess` for the holder). Calls the C library (password database, environment) and
// platform/cp1252. The system version of the same family is added elsewhere.
#pragma once

#include <string>

#include "platform/basis/windef.h"

// The login name as code page 1252 into `puffer`; *groesse is the buffer's
// size in, the characters written plus the terminator out. When the buffer is
// too small: FALSE and *groesse the size needed (nothing written).
BOOL GetUserName(LPSTR puffer, LPDWORD groesse);

// This computer's name (code page 1252; "Rechner" when it has none).
std::string plRechnerName();
// This process as a lock's holder: "<pid> <boot id> <start time>", the
// same text only while this very process runs (a process number given
// again later, or after a restart, has another start or boot).
std::string plProzessKennung();
// Whether the process of a kennung (of this computer) still runs: 1 it
// does, 0 it has ended or the computer was started again since, -1 the
// text is not a kennung.
int plProzessLebt(const std::string& kennung);
