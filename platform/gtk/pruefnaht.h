// The seam of platform/gtk/ for tests: what a desktop test may reach beyond
// the product's own calls. Under Xvfb a test finds a window's X window id
// to act on it from outside, asks whether its GDK window is on screen and
// has the keyboard, plays the file manager's part in a drop with a small
// drag source window of its own, and answers the next print dialog as
// GTK's export to a PDF file. No product caller needs these. Each name
// keeps the prefix of the module that defines it.
// May call windef.h.
#pragma once

#include <string>
#include <vector>

#include "platform/basis/windef.h"

// gtkfenster: the X window id of a top-level window (0 when none or not on
// X11); whether the GDK window of `hwnd` is on screen and has the keyboard.
unsigned long plGtkXFenster(HWND hwnd);
bool plGtkSichtbar(HWND hwnd);
bool plGtkHatFokus(HWND hwnd);

// gtkablage: a small window at screen (x, y), 40 x 40 pixels, from which the
// mouse can drag `uris` as text/uri-list, and its end.
void plGtkZiehQuelle(int x, int y, const std::vector<std::string>& uris);
void plGtkZiehQuelleWeg();

// gtkdialog: the next print dialog is answered without asking, as GTK's
// export action: the print-to-file printer writing PDF to `pfad1252`.
void plGtkDruckExport(const char* pfad1252);
