// The seam of output/ for tests: what a test may reach beyond the product's
// own calls. A test reads what the output layer holds (the view's zoom and
// centre and its output switches, a view window's cursor state, the pen in
// force and the visible world rectangle, the print job's abort dialog and
// resets, the shown drawing and its links, the colour table, the dash
// state, the style set's font, the toolbar sizes, the uses of the PDF
// library, what the last DXF import met), checks the DXF import's direct
// records against the text path, makes the font and toolbar files be read
// again, and drives single steps on their own (the cross cursor placed,
// a step, a point, a metafile made a bitmap, a clipboard metafile, the
// joining of lines). No product caller needs these. Each name keeps the
// prefix of the module that defines it.
// May call platform/basis/windef.h.
#pragma once

#include <cstddef>

#include "platform/basis/windef.h"

struct ELEMGERAET;
struct RGBNAME;
struct ShowLink;

// ansicht: the cross cursor placed at a pixel; the cross-hair mode and
// whether it shows; the step of the start point; zoom, centre x, centre y;
// the two output switches (nothing here reads them).
void AnsichtKreuzSetzen(int px, int py);
void AnsichtFadenkreuz(int an);
void AnsichtFadenkreuzZeigen(int an);
void AnsichtSchrittSetzen(double dx, double dy);
void AnsichtHolen(int* zoom, int* cx, int* cy);
void AnsichtAusgabeSchalter(int* sperren, int* freigeben);

// bilder: a new breite x hoehe bitmap, compatible with the main window,
// showing the metafile on white; the caller owns it. 0 when it cannot be
// made. Frees a global memory block unless it is 0.
HBITMAP MetaZuBitmap(HMETAFILE metafile, int breite, int hoehe);
void BildSpeicherFrei(HGLOBAL block);

// clip: a metafile picture into the open clipboard (as ClipMetaSetzen).
BOOL ClipMetaDazu(const void* bits, size_t groesse, int b, int h, int r);

// druck: the copies of each page; the abort dialog (0 without a job) and
// the ResetDC calls of the job.
int DruckSeitenKopien();
HWND DruckAbbruchFenster();
int DruckResetAnzahl();
// The printer forgets its copy of the screen device's members; the next
// print copies them afresh, as a program's first print does.
void DruckGeraetVergessen();

// element: the screen device's members back at their start values.
void ElemBildschirmZurueck();

// dxfimp: entities of a type the last run met, taken or left out (at every
// block level; attribute definitions inside blocks not counted). With the
// check on, every record the import builds directly is compared with
// TextZuBef of its line; the number of differences.
long DxfLetzteAnzahl(const char* typ);
// The balance of the last run: entities of the ENTITIES section, those
// drawn, those counted as left out in the report (of every level), and the
// arc ends moved more than 0.1 mm.
void DxfLetzteBilanz(long* entities, long* gezeichnet, long* gemeldet, long* boegen);
void DxfDirektPruefen(int an);
long DxfDirektAbweichungen();

// element: per device its text-suppressed flag.
void ElemTextAus(ELEMGERAET* g, int an);

// farbe: the entry count and entry i (0..count-1; null outside), loading
// first.
int RgbAnzahl();
const RGBNAME* RgbEintrag(int i);

// gdi: a pixel height in world units; whether a world point is visible;
// x1, y1, x2, y2 of the visible world rectangle; an enhanced metafile
// deleted; the pen's width and type in force; a square centred on the
// pixel of a world point in the pen colour.
double PixelZuWeltHoehe(int l);
int WeltPunktSichtbar(double x, double y);
void WeltFensterHolen(double r[4]);
void GdiEmfLoeschen(HENHMETAFILE mf);
int GdiStiftBreite();
int GdiStiftTyp();
void GdiPunkt(double x, double y);

// guck: the state of a view window: cursor centre, focus, caret shown,
// bitmap shown, cross-hair shown. False for a window of another class.
struct GuckStand {
    int x, y;
    int fokus, caretGezeigt, bitmapGezeigt, kreuzGezeigt;
};
bool GuckStandHolen(HWND fenster, GuckStand* aus);

// linien: switches joining back on, then joins the drawing's last object,
// when it is a line, with the first earlier line (drawing order) that it
// continues: same pen, line type, dash length, scale, direction and layer
// after that line, its start within 0.1 of that line's end and both vectors
// collinear. The partner takes the summed vector; a sum within 0.1 of zero
// removes both.
void LinienVerbinden();

// pdfbind: the uses now held.
int PdfLibNutzer();

// schrift: the next use reads the file again.
void SchriftNeuLaden();

// show: the drawing shown ("" when none); link i (nullptr outside
// 0..count-1); 1 while printing.
void ShowPfadHolen(char* puffer, size_t kap);
const ShowLink* ShowLinkHolen(int i);
int ShowDruckt();

// stil: the font name of the set (at most STILFONTSUP characters); a vector
// through the set's placement transform.
void StilFont(char* puffer, size_t groesse);
void StilVektor(double* x, double* y);

// strich: the term of the pattern set up (tenths of a unit per period); the
// largest gap of patterns without strokes on a window.
int StrichTerm();
int StrichMax();

// tbar: while loaded, reloads when the style differs from the one
// remembered at the last set-up; the button width, the small button's
// height and width of the remembered style.
void TbarNeu();
int TbarKnopfBreite();
int TbarKnopfHoeheKlein();
int TbarKnopfBreiteKlein();
