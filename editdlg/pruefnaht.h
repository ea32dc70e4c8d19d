// The seam of editdlg/ for tests: what a test may reach beyond the product's
// own calls. A test empties the queues of the marking texts and of the
// assignment modules between cases and reads or steps their rows, counts
// the loads of the dialog module and points it at its own libraries or
// openers, walks the table of dialogs and the controls each template must
// have, reads the samples of the previews, looks at what an open catalogue
// window, palette, browser or hint shows, and at the batches of the last
// library copy. No product caller needs these. Each name keeps the prefix
// of the module that defines it.
// May call platform/basis/windef.h and editdlg/katalog.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editdlg/katalog.h"
#include "platform/basis/windef.h"

struct DbDialogZeile;
struct STT;

// bautwork: the browser's window, or 0.
HWND BautFenster();

// bmlisdlg: the items with a sub component of that component name listed.
void DB1359Zeigen(const char* name);

// bmtexte: both queues emptied; the proposal for the current row (what field
// 3000 shows) and whether a text element already stands at it; the rows
// waiting; the editor's state kept as return point when an assignment is
// written.
void BmTexteZuruecksetzen();
int AppTextAktuell(char* vorschlag, size_t kap, int* gefunden);
int AppTextAnzahl();
void AppTextRueckpunkt(const STT* s);

// dbdialog: loads performed so far ("a second dialog loads nothing"); the
// file-name pattern of the libraries (nullptr: "eddb%d%d.dll"); replacing
// the opener of one row, giving the previous one, or nullptr when there is
// no such row.
int DbModulLadungen();
void DbModulMusterSetzen(const char* muster);
void (*DbOeffnerSetzen(int nummer, void (*f)()))();
// The table of dialogs (rows in number order) and its length.
const DbDialogZeile* DbDialogTabelle(int* anzahl);

// katdlg: the tree the open catalogue window shows, and the labels of the
// open palette's buttons; the palette reads its settings again at the next
// opening.
const KatBaum& Db1240Baum();
std::vector<std::string> Db1205Knoepfe();
void Db1205EinstNeu();

// popup: the current slot's component ("" when none); the hints switched on
// or off; what is shown: the hint, the preview, the hint's window.
void PopupName(char* aus, size_t groesse);
void PopupAktivSetzen(int flag);
int PopupHinweisGezeigt();
int PopupVorschauGezeigt();
HWND PopupHinweisFenster();

// steuer: the controls each editor dialog's code works with, by template:
// the identifiers it expects there of one class. The template test checks
// every library against this table, so a template and its code cannot drift
// apart.
struct DbSteuer {
    const char* vorlage;
    const char* klasse;
    std::vector<int> ids;
};
const std::vector<DbSteuer>& DbSteuerTabelle();

// vorschau: line style n (clamped 1..7) as a number-and-bitmap sample; pen n
// (clamped 1..99) as a line and as a list sample.
HBITMAP LinienartMuster(int n);
HBITMAP StiftBitmap(int n);
HBITMAP StiftListeBitmap(int n);

// zuordnung: both modules emptied, and the state of the symbol queue:
// queued rows, a loaded row, its name/x/y; the current row skipped (the
// next one taken); the ask-always setting set; whether the sub component
// queue holds a loaded row.
void ZuordnungZuruecksetzen();
int HbzAnzahl();
int HbzGeladen();
int HbzAktuell(char* name, size_t kap, double* x, double* y, int* art, uint32_t* id);
void HbzUeberspringen();
void HbzImmerFragenSetzen(int an);
int UbzGeladen();
