// The frame record and its plain accessors; see anwdaten.h. Prefix `anw`.
// Calls platform/ (cursors, icons, brushes) and support/ (bounded copies).
#include "winlib/anwdaten.h"

#include <cstring>

#include "platform/dienste/bildlader.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "support/texte.h"
#include "winlib/winbib.h"

namespace {

// The record's text pointers always point into these static buffers. Each buffer is one character
// longer than its limit to hold the closing zero. The setters copy text into them and never keep
// the caller's pointer.
char anwTitelPuffer[ANWTITELSUP + 1];
char anwKlassePuffer[ANWKLASSESUP + 1];
char anwStartPuffer[ANWSTARTSUP + 1];
// The initialiser follows the member order of anwdaten. Titel, klassenName and startArgument point
// at the three buffers; kommandozeile is null; every handle and nichtInteraktiv start at 0.
anwdaten anwRecord{anwTitelPuffer, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, anwKlassePuffer, 0, 0, anwStartPuffer};
int anwZustand = 0;
int anwAndere = 0;

}  // namespace

anwdaten* anwDaten() { return &anwRecord; }
int anwLaufZustand() { return anwZustand; }
void anwLaufZustandSetzen(int zustand) { anwZustand = zustand; }
HWND anwElternFenster(HWND fenster) { return GetParent(fenster); }
HWND anwDlgItem(HWND dlg, int id) { return GetDlgItem(dlg, id); }
HWND anwHauptfenster() { return anwRecord.hauptfenster; }
HINSTANCE anwInstanz() { return anwRecord.instanz; }
int anwAndereInstanz() { return anwAndere; }
void anwAndereInstanzSetzen(int ja) { anwAndere = ja ? 1 : 0; }
const char* anwTitel() { return anwRecord.titel; }
int anwNichtInteraktiv() { return anwRecord.nichtInteraktiv; }
const char* anwStartArgument() { return anwRecord.startArgument; }

void anwStartArgumenteSetzen(int nichtInteraktiv, const char* start)
{
    anwRecord.nichtInteraktiv = nichtInteraktiv;
    strkopie(anwStartPuffer, start ? start : "", ANWSTARTSUP);
    anwRecord.startArgument = anwStartPuffer;
}

// Kinds 0 and 1 fall back to the system arrow and wait cursors while the record holds none. Kind 2
// sets whatever sonderCursor holds, even 0. Kinds 3 to 5 always load system cursors.
int anwCursor(int art)
{
    HCURSOR c = 0;
    switch (art) {
    case 0: c = anwRecord.pfeilCursor ? anwRecord.pfeilCursor : LoadCursor(0, IDC_ARROW); break;
    case 1: c = anwRecord.warteCursor ? anwRecord.warteCursor : LoadCursor(0, IDC_WAIT); break;
    case 2: c = anwRecord.sonderCursor; break;
    case 3: c = LoadCursor(0, IDC_CROSS); break;
    case 4: c = LoadCursor(0, IDC_NO); break;
    case 5: c = LoadCursor(0, IDC_UPARROW); break;
    default: return art;  // negative kinds and kinds above 5 do nothing
    }
    SetCursor(c);
    return art;
}

// Both icons are loaded before the main-window check, so a call made before the main window exists
// sets nothing.
void anwIconsSetzen(const char* gross, const char* klein)
{
    HICON g = LoadIcon(anwRecord.instanz, gross);
    HICON k = LoadIcon(anwRecord.instanz, klein);
    if (!anwRecord.hauptfenster) return;
    SendMessage(anwRecord.hauptfenster, WM_SETICON, ICON_BIG, static_cast<LPARAM>(g));
    SendMessage(anwRecord.hauptfenster, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(k));
}

const char* anwTitelSetzen(const char* text)
{
    strkopie(anwTitelPuffer, text ? text : "", ANWTITELSUP);
    anwRecord.titel = anwTitelPuffer;
    return anwTitelPuffer;
}

void anwHintergrundSetzen(HBRUSH pinsel) { anwRecord.hintergrund = pinsel; }

// RGB packs the three components, each taken as 0..255. The brush becomes the main window's
// background and is also returned, e.g. (255, 255, 255) gives a white one.
HBRUSH anwHintergrundFarbe(int rot, int gruen, int blau)
{
    anwRecord.hintergrund = CreateSolidBrush(RGB(rot, gruen, blau));
    return anwRecord.hintergrund;
}

void anwBeschaeftigt() { wiBeschaeftigt(1); }
void anwFertig() { wiBeschaeftigt(0); }

// The buffers are emptied first so the rebuilt record's title, class name and start argument read
// "" rather than text from before.
void anwZuruecksetzen()
{
    anwTitelPuffer[0] = 0;
    anwKlassePuffer[0] = 0;
    anwStartPuffer[0] = 0;
    anwRecord = anwdaten{anwTitelPuffer, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, anwKlassePuffer, 0, 0, anwStartPuffer};
    anwZustand = 0;
    anwAndere = 0;
}
