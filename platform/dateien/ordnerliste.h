// Folder lists for the ignore-case lookup of platform/dateisys, and the one
// speed trick on them: the lists kept while a batch runs (a batch of
// replacements, plDsNurGeaenderteErsetzen, or of lists alone,
// plDsOrdnerlistenStapel). Prefix `plOl`. Calls platform/cp1252 and
// zeichen; only dateisys calls it.
//
// A lookup reads the folder and chooses among its ignore-case matches the
// entry equal byte for byte, else the first in sorted order. Outside a batch
// every lookup reads its folder. Within one, a folder read stays listed
// until the batch ends: a run that makes hundreds of new files in one folder
// (the label sheets) reads it once instead of once a file; that saves about
// three quarters of the label sheets' first run (auswertung_bench). A
// project switch looks up a dozen missing optional files in the project
// folder and those above it; kept for the switch, the lists save about a
// sixth of opening a project of 400 sheets through the program
// (nutzerweg_bench: 1.10-1.28x of the library's open without, 0.95-0.99x with).
//
// Invariant: while a batch runs, no other process adds a name to a listed
// folder. This process keeps its lists right itself: dateisys enters every
// name a replacement makes (plOlEintragen) and drops all lists at any other
// change it makes (plOlVergessen); a name found in a list is checked to
// exist before it is used, so a name removed meanwhile costs only a read.
// A name another process adds during the batch is not seen: a replacement
// spelt in another case would then make a second file beside it.
//
// Off: VELMO_ORDNERLISTEN=0 in the environment (read at the first lookup)
// or, in a test, plOlBehalten(false) (platform/dateien/pruefnaht.h): every
// lookup then reads its folder, with the same results.
#pragma once

#include <string>

// The entry of folder `verz` (real path, "" for the current folder) that
// `komponente` (code page 1252) names ignoring case: its real name, or ""
// when none matches or the folder cannot be read.
std::string plOlSuchen(const std::string& verz, const std::string& komponente);

// The batch begins (true) or ends (false; its lists go).
void plOlStapel(bool an);
// Whether folder `verz` is listed in this batch (it was read, so it exists).
bool plOlGelistet(const std::string& verz);
// A file this process made at real path `echt` (entered where its folder is listed).
void plOlEintragen(const std::string& echt);
// Any other change this process makes to a folder: every list goes.
void plOlVergessen();
