// The seam of lists/ for tests: what a test may reach beyond the product's
// own calls. A test reads what a list module holds (the lines of the shown
// evaluation, an entry's name in the evaluation catalogue, a record of the
// PLC information store, the CSV text of a run and whether a run is open)
// and puts the calls of the equipment list page back to their stand-ins
// between cases. No product caller needs these. Each name keeps the prefix
// of the module that defines it.
// May call nothing.
#pragma once

#include <string>

struct spsinfo;

// auswertseite: the lines of the shown result (0 when closed), and line i
// as the page shows it.
int AuswertZeilenAnzahl();
std::string AuswertZeileText(int i);
// auswertseite: what the page keeps for the program run (the entry shown
// last, the choice of "Alle Listen aktualisieren") as a fresh program has
// it; nothing while the page is open.
void AuswertLaufZuruecksetzen();
// bmlrahmen: the equipment page's frame as a fresh program has it (its
// window mode read again from the settings at the next opening); nothing
// while the page is open.
void BmlLaufZuruecksetzen();

// auswertung: the name of catalogue entry `index`.
const char* AwName(int index);

// awformat: whether a run is open; the CSV text (it stays after a run).
bool AwfLaeuft();
const std::string& AwfCsvText();

// bmlaufruf: the calls back to the stand-ins.
void BmlAufrufeStandard();

// spsinfo: record i, or an empty record and 0 when out of range; 1 found.
int SpsInfoSatz(int i, spsinfo* s);
