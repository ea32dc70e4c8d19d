// The seam of model/ for tests: what a test may reach beyond the product's
// own calls. The drawing model keeps module-wide state (the command
// processing, the service and editor hook tables, the dimension settings,
// the store's baskets and text heap, the undo journal); a test puts that
// state back to its start between cases, fixes the store's memory setting,
// and reads counts and records that show whether an operation kept the
// store and the journal consistent, since no product caller needs either.
// Each name keeps the prefix of the module that defines it.
// May call model/dienste.h and model/undo.h.
#pragma once

#include <cstdint>
#include <vector>

#include "model/dienste.h"
#include "model/undo.h"

// beffifo: processing state back to the start (generation 1, ring empty);
// the editor's export command on its own (asks to save, then queues "EXP").
void BefZuruecksetzen();
void BefDateiExport();

// dienste: the table in force (every entry set), and back to the stand-ins.
const ModDienste& ModDienst();
void ModDiensteStandard();

// edhaken: back to the stand-ins.
void EdHakenStandard();

// geometri: the decimals of the adjustable tolerance in force.
int Genauigkeit();

// masslin: the program's own dimension block back to its start values.
void MassEinstStandard();

// tempzeic: the key and count of a basket, the texts on the heap; "ZeiRAM"
// as given (-1: read the setting at TzInit; benchmarks too); the baskets
// held in memory since TzInit (0 with "ZeiRAM" 0) and the reads and writes
// of the basket swap file so far; whether every grid cell's basket list
// holds exactly the non-empty baskets that put something into that cell.
int TzKorbSchluessel(int korb);
int TzKorbAnzahl(int korb);
int TzHeapAnzahl();
void TzZeiRamVorgeben(int wert);
int TzKoerbeImSpeicher();
long TzAuslagerungen();
bool tzZellenStimmen();

// transport: the size of each batch of the last copy.
const std::vector<int>& TraStapel();

// undo: the records, the position and the overflow mark of the journal;
// 1 when the name map holds each object record once, under its name.
int UndoAnzahl();
const CHGSATZ* UndoSatz(int i);
int UndoPosition();
int UndoUeberlauf();
int UndoNamenStimmen();
