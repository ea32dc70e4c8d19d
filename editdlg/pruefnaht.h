// The seam of editdlg/ for tests: what a test may reach beyond the product's
// own calls. A test empties the queues of the marking texts and of the
// assignment modules between cases, counts the loads of the dialog module
// and points it at its own libraries or openers, reads the geometry the
// element handlers use, looks at what an open catalogue window or palette
// shows, and at the batches of the last library copy. No product caller
// needs these. Each name keeps the prefix of the module that defines it.
// May call editdlg/katalog.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editdlg/katalog.h"

// bmtexte: both queues emptied.
void BmTexteZuruecksetzen();

// dbdialog: loads performed so far ("a second dialog loads nothing"); the
// file-name pattern of the libraries (nullptr: "eddb%d%d.dll"); replacing
// the opener of one row, giving the previous one, or nullptr when there is
// no such row.
int DbModulLadungen();
void DbModulMusterSetzen(const char* muster);
void (*DbOeffnerSetzen(int nummer, void (*f)()))();

// element: the geometry of the handlers on its own.
// A vector from length and angle in degrees (tenths: x 10 + 0.5 truncated).
void ElVektor(double laenge, double grad, double* x, double* y);
// The arc turned to its other side: start and end in tenths.
void ElBogenSeite(int* anfang, int* ende);
// A new start angle keeps the sweep: the new end.
int ElBogenAnfang(int altAnfang, int neuAnfang, int ende);

// katdlg: the tree the open catalogue window shows, and the labels of the
// open palette's buttons.
const KatBaum& Db1240Baum();
std::vector<std::string> Db1205Knoepfe();

// mischen: the size of each batch of the last copy.
const std::vector<int>& MischStapel();

// zuordnung: both modules emptied (also the clean-up at exit), and the
// state of the symbol queue: queued rows, a loaded row, its name/x/y.
void ZuordnungZuruecksetzen();
int HbzAnzahl();
int HbzGeladen();
int HbzAktuell(char* name, size_t kap, double* x, double* y, int* art, uint32_t* id);
