// The seam of controls/ for tests: what a test may reach beyond the product's
// own calls. A test pins the flat look so that drawn frames and colours do
// not depend on the system version it runs on, looks into the display
// control's held commands and back bitmap to see when it paints, counts the
// sections of a page control, and reads what the class core, a list, an
// input field, a calendar or a tool bar holds or where it draws. No product
// caller needs these. Each name keeps the prefix of the module that defines
// it.
// May call platform/basis/windef.h.
#pragma once

#include <string>

#include "platform/basis/windef.h"

// ctlkern: force the flat look (0 or 1); whether the classes are
// registered; the face and height kept for font index n ("" and 0 when not
// set).
void ctlFlachStilSetzen(int flach);
bool ctlKlassenAngemeldet();
const char* ctlSchriftName(int n);
int ctlSchriftHoehe(int n);

// orvadisp: drawing commands a display not shown holds until it is painted
// or asked, and whether it holds a back bitmap (a cleared one makes it at
// its first drawing).
int ctlDispOffen(HWND fenster);
bool ctlDispBildDa(HWND fenster);

// elseite: the number of sections of a page.
int ElsSeitenAnzahl(int id);

// lisanzeige: the rows of a list, its visible half-lines, and the cursor
// and mark colours in force.
int LisAnzahl(int id);
int LisSeite(int id);
COLORREF LisCursorFarbe();
COLORREF LisMarkFarbe();

// orvaedit: the value as an input field holds it now (display form, or
// editing form while focused), blanks included; "" for another window.
std::string edtFeldWert(HWND fenster);

// orvamkal: the pixel rectangle of grid cell (spalte: 0 week numbers,
// 1..7 Monday..Sunday; zeile: 0 weekday names, 1.. weeks) of a calendar
// window, in either layout, and the header's picture area 0 (previous
// month) or 1 (next month); false for a window that is no calendar.
bool mkalZellenRect(HWND kalender, int spalte, int zeile, RECT* r);
bool mkalBildRect(HWND kalender, int i, RECT* r);

// tbleiste: the number of entries and the selected id (0 when none).
int tbLeisteAnzahl();
int tbLeisteGewaehlt();
