// The seam of editor/ for tests: what a test may reach beyond the product's
// own calls. The editor keeps module-wide state (the element under
// construction and the recent components, the page and its module rows, the
// deleted phantoms, the position ring, the key table, the selection and
// cursor, the macro interpreter's variables); a test puts it back to its
// start between cases, reads what a module holds or shows (the last status
// text, the hint, the bars' entries, a status field), drives single steps on
// their own (a key-table row, an expression, one cut of a line, the texts a
// component marks) and puts its own painters, recorders and a plain window
// in place of the screen and the page. No product caller needs these. Each
// name keeps the prefix of the module that defines it.
// May call platform/basis/windef.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basis/windef.h"

struct BEF;
struct STT;
struct ELEMGERAET;
struct LeisteEintrag;
struct klowrk;
struct knopf;
struct phantom;

// baubf: a record copied over the element under construction (only while
// one is built); the recent components emptied, and the use count of entry n.
void BaubfKopieren(const BEF* b);
void BauHistLeeren();
int BauHistAnzahl(int n);

// befausf: the start state becomes s.
void BefStartZustandSetzen(const STT* s);

// edmarke: who paints one mark (rgb is red, green, blue); null: the GDI
// layer's square.
using EdmMarkeFn = void (*)(double x, double y, int pixel, const int rgb[3]);
void EdmMalerSetzen(EdmMarkeFn f);

// edmeld: question n with Cancel (1 Yes, 0 No, 2 Cancel or anything else);
// the last message shown.
int JaNeinAbbruchFrage(int n);
const char* StatusLetzterText();

// edtaufrufe: the calls back to the stand-ins.
void EdtAufrufeStandard();

// edtseite: a plain window takes the page's posted commands (tests of the
// dialogs); whether the page runs; the names of the module rows started, in
// order, and the pending name.
void EdtFensterFuerTests(HWND fenster);
int EdtLaeuft();
// edtseite: what the page keeps for the program run (its window mode as
// read from the settings, the last values its refresh saw) as a fresh
// program has it; nothing while a page is open.
void EdtLaufZuruecksetzen();
int EdtModulAnzahl();
const char* EdtModulName(int i);
const char* EdtWartenderName();

// edzeich: the device the walker draws with (null: the screen device) and
// its marker (null: the GDI layer's filled square); the wait cursor's level.
using EdzMarkeFn = void (*)(double x, double y, int pixel);
void EdzGeraetSetzen(ELEMGERAET* g, EdzMarkeFn marke);
int WartenStufe();

// geloesch: slot i of the ring and the write index.
const phantom* PhantomSlot(int i);
int PhantomIndex();

// hinweis: the hint's window and its placement kind.
HWND HinweisFenster();
int HinweisArt();

// history: whether the input line holds a record.
int EingabeRsWartet();

// klemmen: the rows of the last run in placing order.
int KloZeilen(const klowrk** zeilen);

// knopf: the key table's entries and entry n; the ED45 setting; one row of
// the table executed; the left gesture kind of the mouse.
int KnopfAnzahl();
const knopf* KnopfEintrag(int n);
void KnopfEd45Setzen(int wert);
int KnopfZeileAusfuehren(int n);
int MausArt();

// leiste: the entries of the bar of a kind; the selection's command string.
const std::vector<LeisteEintrag>& LeisteEintraege(int art);
const std::string& AuswahlAktuell();

// linien: the cut for one object: only a line collinear with both points,
// and only the part of the gap that lies on the line; 1 when the line
// changed.
int LochSchneiden(int id, const STT* s, const BEF* b, double x0, double y0, double x1, double y1);

// macro: the value of an expression (the evaluator of the interpreter);
// variable n set; the immediate execution of a macro line (null:
// BefSofort); where executed lines go when tracing (null: the status line);
// at most n lines read per run, then the run stops (fuzzing; 0: no limit).
double MakroAusdruck(const char* text);
void MakroVariableSetzen(int n, double wert);
using MakroSofortFn = void (*)(const BEF* b);
void MakroSofortSetzen(MakroSofortFn fn);
using MakroSpurFn = void (*)(const char* zeile);
void MakroSpurSetzen(MakroSpurFn fn);
void MakroZeilenGrenze(long n);

// objwahl: the object cursor set; the variable search and the whole
// selection back to the start; the equipment of the chosen component (0
// when none) and the first marked object.
void ObjCursorSetzen(int id);
void VarZuruecksetzen();
void ObjZuruecksetzen();
uint32_t ObjEquipment();
int ErstesMarkiertes();

// posring: entry i and the cursor.
void PosRingHolen(int i, double* x, double* y);
int PosRingCursor();

// statusfeld: what field n shows since the last refresh: its text, or the
// name of its face ("" when it does not exist).
std::string StatusfeldGezeigt(int n);

// texte: marks the texts of a component with `marke`; mode 2 also every
// "@Y" text of the item `id` in the component's area. The last item id read
// from a reference text, 0 when none.
uint32_t TexteMarkieren(const BEF* b, const STT* s, int modus, int marke, uint32_t id);

// zeidok: the entries of the file history.
int DateiHistorieAnzahl();

// ziehknopf: the registered drag controls; whether a drag runs.
int ZiehKnopfAnzahl();
int ZiehenAktiv();
