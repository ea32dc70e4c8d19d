// The seam of platform/dateien/ for tests: what a test may reach beyond the
// product's own calls. A test fixes the login name, replaces how the shell
// starts programs, finds associations and writes debugger output (so that
// nothing is started or printed for real), drops the ini cache after it
// changed files behind its back, counts the folders the ignore-case lookup
// reads and turns the lists of a batch off to compare both ways, and looks
// at the packed resource modules: their names, whether they parse, a fresh
// parse beside the packed one, a module of its own and the parse running
// ahead. No product caller needs these. Each name keeps the prefix of the
// module that defines it.
// May call rcparser.h.
#pragma once

#include <string>
#include <vector>

#include "platform/basis/windef.h"
#include "platform/dateien/rcparser.h"

// benutzer: a fixed login name (code page 1252); NULL goes back to the real one.
void plBenutzerSetzen(const char* name);

// dateisys: how many folders the ignore-case lookup has read so far (a name
// that exists as written must cost none).
long plDsSuchLesungen();

// ordnerliste: folders read by lookups so far, and whether lists are kept
// within a batch (see "Off" in ordnerliste.h).
long plOlLesungen();
void plOlBehalten(bool an);

// ressource: the module's name as packed ("velmo", "eddb00"), empty for a
// bad handle; whether the packed module `name` parses (the message
// "file:line: text" in `fehler` when not).
std::string rcModulName(HMODULE modul);
bool rcModulPruefen(const std::string& name, std::string* fehler);
// Registers a module: its top-level scripts (in order) and every file they
// read. The arrays are kept, not copied: they must stay.
void rcModulAnmelden(const char* name, const char* const* skripte, int anzSkripte,
                     const RcGepackteDatei* dateien, int anzDateien);
// Parses the registered scripts of a module afresh, whatever it was packed
// as (so a check can set the parse beside what the program reads).
bool rcModulSkripteParsen(const std::string& name, RcModul& modul, std::string& fehler);

// shell: starts `woerter` (UTF-8, word 0 the program) in folder `ordner`
// (UTF-8, empty: unchanged); 0 or -1.
typedef int (*plShellStarterFn)(const std::vector<std::string>& woerter, const std::string& ordner);
void plShellStarterSetzen(plShellStarterFn fn);  // nullptr: the default
// The program associated with a real (UTF-8) file path, as a real path; false
// when there is none. Default: xdg-mime and the .desktop file's Exec line.
typedef bool (*plShellZuordnungFn)(const std::string& datei, std::string* programm);
void plShellZuordnungSetzen(plShellZuordnungFn fn);  // nullptr: the default
// Receives the debugger output; nullptr: stderr.
typedef void (*plShellDebugSenkeFn)(const char* text);
void plShellDebugSenkeSetzen(plShellDebugSenkeFn fn);
