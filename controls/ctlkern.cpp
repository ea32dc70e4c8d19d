// Class core of the custom controls (see ctlkern.h): registration, the flat
// look, library fonts, state records, owner rule, frames, notification
// packing, escape-command word readers, text cells, bitmap and metafile
// files. Prefix `ctl`. Calls platform/, support/speicher, config/konfhaken,
// winlib/ (frame record, bitmap and metafile readers) and the edit control's
// registration.
#include "controls/ctlkern.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "config/konfhaken.h"
#include "controls/ctlklassen.h"
#include "controls/elzeile.h"
#include "controls/orvaedit.h"
#include "controls/pruefnaht.h"
#include "platform/dienste/bildlader.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/ressource.h"
#include "platform/dateien/shell.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/winconst.h"
#include "support/speicher.h"
#include "support/texte.h"
#include "winlib/anwdaten.h"
#include "winlib/wibild.h"

namespace {

// One slot per library font number. It holds the height and face name, either as set here or as
// read back from a received font. The flag decides whether freeing the slot deletes the font.
struct CtlSchriftEintrag {
    int hoehe;
    char name[CTLSCHRIFTNAMESUP + 1];
    HFONT schrift;
    bool eigen;  // made here, so deleted here
};

// Set only after every own class and the edit class are registered, and cleared on unregistering.
bool ctlAngemeldet = false;
// 0 or 1. It comes from the system version at registration or from ctlFlachStilSetzen, and selects
// the flat frame and button look.
int ctlFlach = 0;
// Indexed by font number 0..CTLSCHRIFTSUP-1. A slot without a font makes ctlSchrift fall back to a
// stock font.
CtlSchriftEintrag ctlSchriften[CTLSCHRIFTSUP] = {};

// One table row: class name, class style and window procedure.
struct CtlKlasse {
    const char* name;
    UINT stil;
    WNDPROC proc;
};

// ORVAEDIT registers through the edit control's own function.
const CtlKlasse ctlKlassen[] = {
    {CTLDISPKLASSE, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS, ctlDispProc},
    {CTLSHOWKLASSE, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS, ctlShowProc},
    {CTLGRBUKLASSE, CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS, ctlGrbuProc},
    {CTLMKALKLASSE, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS, ctlMkalProc},
    {CTLSLDRKLASSE, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS, ctlSldrProc},
};

// When the application record has no instance yet (0), the handle of the program's own module is
// used, for registering and for loading resources.
HINSTANCE ctlInstanz()
{
    HINSTANCE i = anwInstanz();
    return i != 0 ? i : GetModuleHandle(nullptr);
}

// Unregisters the first `bis` table entries, last to first. On a failed registration at index i it
// removes only the classes before i, which were registered. At teardown it removes the whole
// table.
void ctlKlassenWeg(int bis)
{
    for (int i = bis - 1; i >= 0; --i) UnregisterClass(ctlKlassen[i].name, ctlInstanz());
}

// Only fonts created by ctlSchriftSetzen are deleted. A received font stays with whoever handed it
// over.
void ctlSchriftFrei(CtlSchriftEintrag& e)
{
    if (e.schrift != 0 && e.eigen) DeleteObject(e.schrift);
    e.schrift = 0;
    e.eigen = false;
}

// The receiver of the configuration layer's workstation fonts; the list
// colours, stripes and path mode go to the record lists' receivers.
void ctlSchriftHaken(int n, HFONT schrift)
{
    ctlSchriftEmpfangen(n, schrift);
}

// Both end points are inclusive, so (0, 0)..(9, 0) fills a 10 by 1 rectangle. It fills the whole
// box between the points, so it only makes sense for horizontal or vertical lines.
void ctlLinie(HDC dc, int x1, int y1, int x2, int y2, COLORREF farbe)
{
    // one-pixel strips as fills: no pen end-point rule to think about
    ctlFlaeche(dc, x1, y1, x2 + 1, y2 + 1, farbe);
}

void ctlKasten(HDC dc, int l, int o, int r, int u, COLORREF farbe)
{
    // frame of the inclusive box (l, o)..(r, u)
    ctlLinie(dc, l, o, r, o, farbe);
    ctlLinie(dc, l, u, r, u, farbe);
    ctlLinie(dc, l, o, l, u, farbe);
    ctlLinie(dc, r, o, r, u, farbe);
}

}  // namespace

// ---- Notifications ------------------------------------------------------------------------------

WPARAM ctlMeldungsWort(int id, int code)
{
    // The WM_COMMAND layout: id in the low word, code in the high word. For example, id 5 and code
    // 2 give 0x00020005. The id is cut to 16 bits.
    return static_cast<WPARAM>((static_cast<DWORD>(id) & 0xFFFFu) | (static_cast<DWORD>(code) << 16));
}

void ctlMelden(HWND fenster, int code, LPARAM lParam)
{
    // Sent synchronously, so the parent has handled the notification when this returns.
    SendMessage(GetParent(fenster), WM_COMMAND, ctlMeldungsWort(GetDlgCtrlID(fenster), code), lParam);
}

// Maps the point into the parent's client coordinates and packs x into the low word and y into the
// high word, 16 bits each. A negative coordinate survives as its two's-complement low word.
// Without a parent the point stays in the control's own coordinates.
LPARAM ctlPunktImEltern(HWND fenster, int x, int y)
{
    POINT p{x, y};
    HWND eltern = GetParent(fenster);
    if (eltern != 0) MapWindowPoints(fenster, eltern, &p, 1);
    DWORD wort = (static_cast<DWORD>(p.x) & 0xFFFFu) | ((static_cast<DWORD>(p.y) & 0xFFFFu) << 16);
    return static_cast<LPARAM>(wort);
}

void ctlGestePosten(HWND fenster, int befehl, int x, int y)
{
    // Posted, not sent. The command number goes into wParam as it is, without the control id, and
    // the point is packed in parent coordinates.
    PostMessage(GetParent(fenster), WM_COMMAND, static_cast<WPARAM>(befehl), ctlPunktImEltern(fenster, x, y));
}

// ---- Registration, look -------------------------------------------------------------------------

int ctlKlassenAnmelden()
{
    // A second call returns 0 at once, but only while the first class is still known to the window
    // manager; otherwise everything is registered again.
    WNDCLASS da{};
    // A restarted window manager (tests) has forgotten the classes.
    if (ctlAngemeldet && GetClassInfo(ctlInstanz(), CTLDISPKLASSE, &da)) return 0;
    ctlAngemeldet = false;
    const int anzahl = static_cast<int>(sizeof ctlKlassen / sizeof ctlKlassen[0]);
    for (int i = 0; i < anzahl; ++i) {
        WNDCLASS wc{};
        wc.style = ctlKlassen[i].stil;
        wc.lpfnWndProc = ctlKlassen[i].proc;
        // Reserves one pointer-sized extra slot per window of these classes.
        wc.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
        wc.hInstance = ctlInstanz();
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        // A system colour index plus one as the background brush, as the window-class rules allow.
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = ctlKlassen[i].name;
        // On a failure the classes registered so far are removed and -1 is returned. The edit
        // class, the hooks and the registered flag are left untouched.
        if (RegisterClass(&wc) == 0) {
            ctlKlassenWeg(i);
            return -1;
        }
    }
    // The edit class comes after the own classes; its result is not checked here.
    ctlEditKlasseAnmelden();
    for (const CtlKlasse& k : ctlKlassen) plKlasseOberflaeche(k.name);
    plKlasseOberflaeche(CTLEDITKLASSE);
    ctlAngemeldet = true;
    OSVERSIONINFO v{};
    v.dwOSVersionInfoSize = sizeof v;
    // 5.1 and newer gives the flat look. If the version cannot be read, the classic look is kept.
    ctlFlach = GetVersionEx(&v) ? ctlFlachAusVersion(static_cast<int>(v.dwMajorVersion),
                                                      static_cast<int>(v.dwMinorVersion))
                                : 0;
    // The configuration layer hands the workstation settings to us from now
    // on; the other members stay as they are.
    KonfHaken h = konfHaken();
    // Only these four receivers are replaced. Changes to the record's other members made elsewhere
    // are kept, because it is read first and written back whole.
    h.schriftEmpfangen = ctlSchriftHaken;
    h.listenFarben = ElzFarbenEmpfangen;
    h.zebra = ElzZebraEmpfangen;
    h.pfadModus = ElzPfadEmpfangen;
    konfHakenSetzen(h);
    return 0;
}

void ctlKlassenAbmelden()
{
    // Does nothing while not registered, so a second call is harmless.
    if (!ctlAngemeldet) return;
    ctlKlassenWeg(static_cast<int>(sizeof ctlKlassen / sizeof ctlKlassen[0]));
    ctlEditKlasseAbmelden();
    ctlAngemeldet = false;
    // The configuration layer gets its stand-in receivers back; the fonts go.
    KonfHaken h = konfHaken();
    h.schriftEmpfangen = nullptr;
    h.listenFarben = nullptr;
    h.zebra = nullptr;
    h.pfadModus = nullptr;
    konfHakenSetzen(h);
    // Every font slot is emptied. Fonts created here are deleted, received ones only forgotten.
    for (CtlSchriftEintrag& e : ctlSchriften) {
        ctlSchriftFrei(e);
        e.hoehe = 0;
        e.name[0] = '\0';
    }
}

bool ctlKlassenAngemeldet()
{
    return ctlAngemeldet;
}

// Compared as numbers: 5.0 gives 0, 5.1 gives 1, 6.0 gives 1, 10.0 gives 1.
int ctlFlachAusVersion(int major, int minor)
{
    // Numbers, not bytes: a two-digit major version is newer, not older.
    return (major > 5 || (major == 5 && minor >= 1)) ? 1 : 0;
}

int ctlFlachStil()
{
    return ctlFlach;
}

void ctlFlachStilSetzen(int flach)
{
    // Any nonzero value becomes 1, so the comparisons with 1 elsewhere hold.
    ctlFlach = flach != 0 ? 1 : 0;
}

COLORREF ctlFlachFarbe()
{
    // The flat frame colour. In the classic look the result is 0, which is black.
    return ctlFlach == 1 ? RGB(127, 157, 185) : 0;
}

// ---- Library fonts ------------------------------------------------------------------------------

HFONT ctlSchrift(int n)
{
    // A filled slot wins. Otherwise number 1 is the system fixed font, 2 the ANSI variable font
    // and 3 the ANSI fixed font. Any other number, including 0 and out-of-range ones, gets the
    // system font.
    if (n >= 0 && n < CTLSCHRIFTSUP && ctlSchriften[n].schrift != 0) return ctlSchriften[n].schrift;
    switch (n) {
    case 1: return static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    case 2: return static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    case 3: return static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    default: return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
}

void ctlSchriftSetzen(int n, int hoehe, const char* name)
{
    // Numbers outside the table are ignored.
    if (n < 0 || n >= CTLSCHRIFTSUP) return;
    CtlSchriftEintrag& e = ctlSchriften[n];
    ctlSchriftFrei(e);
    e.hoehe = hoehe;
    // A null name becomes an empty face name, and a longer name is cut to CTLSCHRIFTNAMESUP
    // characters.
    ctlKopie(e.name, name ? name : "", sizeof e.name);
    e.schrift = CreateFont(hoehe, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, e.name);
    // If the font cannot be created, the slot keeps the height and name but has no font, so
    // ctlSchrift falls back to a stock font.
    e.eigen = e.schrift != 0;
}

// A received font is not owned. Its height and face name are read back from its LOGFONT, and a
// null font leaves the slot empty with height 0.
void ctlSchriftEmpfangen(int n, HFONT schrift)
{
    if (n < 0 || n >= CTLSCHRIFTSUP) return;
    CtlSchriftEintrag& e = ctlSchriften[n];
    ctlSchriftFrei(e);
    e.schrift = schrift;
    e.eigen = false;
    e.hoehe = 0;
    e.name[0] = '\0';
    LOGFONT lf{};
    if (schrift != 0 && GetObject(schrift, sizeof lf, &lf) != 0) {
        e.hoehe = lf.lfHeight;
        ctlKopie(e.name, lf.lfFaceName, sizeof e.name);
    }
}

const char* ctlSchriftName(int n)
{
    // Out-of-range numbers give an empty name.
    return (n >= 0 && n < CTLSCHRIFTSUP) ? ctlSchriften[n].name : "";
}

int ctlSchriftHoehe(int n)
{
    // Out-of-range numbers give height 0.
    return (n >= 0 && n < CTLSCHRIFTSUP) ? ctlSchriften[n].hoehe : 0;
}

// ---- Per-window state ---------------------------------------------------------------------------

void* ctlZustandAnlegen(HWND fenster, long groesse)
{
    // The block is stored in the window's user data, where ctlZustand finds it again.
    // ctlZustandFrei releases it.
    void* z = fmalloc(1, groesse);
    SetWindowLongPtr(fenster, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(z));
    return z;
}

void* ctlZustand(HWND fenster)
{
    return reinterpret_cast<void*>(GetWindowLongPtr(fenster, GWLP_USERDATA));
}

void ctlZustandFrei(HWND fenster)
{
    void* z = ctlZustand(fenster);
    // The slot is cleared before the block is freed, so later lookups get 0 instead of a freed
    // pointer.
    SetWindowLongPtr(fenster, GWLP_USERDATA, 0);
    ffree(z);
}

HWND ctlBesitzer(HWND fenster)
{
    HWND eltern = GetParent(fenster);
    // Both caption style bits must be set. A parent without a caption, such as a child panel,
    // gives way to the main window.
    if (eltern != 0 && (static_cast<DWORD>(GetWindowLong(eltern, GWL_STYLE)) & WS_CAPTION) == WS_CAPTION) {
        return eltern;
    }
    return anwHauptfenster();
}

bool ctlBesitzerAktiv(HWND besitzer)
{
    return besitzer != 0 && GetActiveWindow() == besitzer;
}

// Returns true only when the hover state changes while the owner window is active. On entering,
// the mouse is captured so that leaving the window is still seen. On leaving without dragging, the
// pressed flag goes and the capture is released. While dragging, capture and pressed flag stay.
bool ctlSchwebenPruefen(HWND fenster, HWND besitzer, int x, int y, bool* schwebend, bool* gefangen, bool ziehen,
                        bool* gedrueckt)
{
    if (!ctlBesitzerAktiv(besitzer)) return false;
    POINT p{x, y};
    ClientToScreen(fenster, &p);
    bool jetzt = WindowFromPoint(p) == fenster;
    if (jetzt == *schwebend) return false;
    *schwebend = jetzt;
    if (jetzt) {
        if (!*gefangen) {
            SetCapture(fenster);
            *gefangen = true;
        }
    } else if (!ziehen) {
        *gedrueckt = false;
        if (*gefangen) {
            *gefangen = false;
            ReleaseCapture();
        }
    }
    return true;
}

// ---- Painting -----------------------------------------------------------------------------------

void ctlFlaeche(HDC dc, int x1, int y1, int x2, int y2, COLORREF farbe)
{
    // The right and bottom edges are exclusive, and an empty or inverted box draws nothing.
    if (x2 <= x1 || y2 <= y1) return;
    HBRUSH pinsel = CreateSolidBrush(farbe);
    RECT r{x1, y1, x2, y2};
    FillRect(dc, &r, pinsel);
    DeleteObject(pinsel);
}

COLORREF ctlHintergrundFarbe(DWORD stil)
{
    // Style bit 8 picks the button face colour instead of the window colour.
    return GetSysColor((stil & 8) ? COLOR_BTNFACE : COLOR_WINDOW);
}

void ctlHintergrundMalen(HDC dc, int breite, int hoehe, DWORD stil, COLORREF farbe)
{
    // A frame (low two style bits nonzero) takes one pixel, so the background is inset by one
    // pixel on each side.
    int rand = (stil & 3) != 0 ? 1 : 0;
    ctlFlaeche(dc, rand, rand, breite - rand, hoehe - rand, farbe);
}

void ctlRahmenMalen(HDC dc, int breite, int hoehe, DWORD stil)
{
    const int r = breite - 1;
    const int u = hoehe - 1;
    if (r < 0 || u < 0) return;
    // Low two style bits: 1 a black box, 2 raised (white top and left, black bottom and right), 3
    // a two-pixel sunken frame, or a one-pixel box in the flat colour in the flat look. 0 draws
    // nothing.
    switch (stil & 3) {
    case 1:
        ctlKasten(dc, 0, 0, r, u, RGB(0, 0, 0));
        break;
    case 2:
        ctlLinie(dc, 0, 0, r, 0, RGB(255, 255, 255));
        ctlLinie(dc, 0, 0, 0, u, RGB(255, 255, 255));
        ctlLinie(dc, 0, u, r, u, RGB(0, 0, 0));
        ctlLinie(dc, r, 0, r, u, RGB(0, 0, 0));
        break;
    case 3:
        if (ctlFlach == 1) {
            ctlKasten(dc, 0, 0, r, u, RGB(127, 157, 185));
            break;
        }
        ctlLinie(dc, 0, 0, r, 0, RGB(128, 128, 128));
        ctlLinie(dc, 0, 0, 0, u, RGB(128, 128, 128));
        ctlLinie(dc, 0, u, r, u, RGB(255, 255, 255));
        ctlLinie(dc, r, 0, r, u, RGB(255, 255, 255));
        ctlLinie(dc, 1, 1, r - 1, 1, RGB(0, 0, 0));
        ctlLinie(dc, 1, 1, 1, u - 1, RGB(0, 0, 0));
        ctlLinie(dc, 1, u - 1, r - 1, u - 1, RGB(192, 192, 192));
        ctlLinie(dc, r - 1, 1, r - 1, u - 1, RGB(192, 192, 192));
        break;
    default:
        break;
    }
}

void ctlKnopfRahmenMalen(HDC dc, int breite, int hoehe, bool gedrueckt, bool schwebend)
{
    const int r = breite - 1;
    const int u = hoehe - 1;
    // At least 3 by 3 pixels are needed for the rings.
    if (r < 2 || u < 2) return;
    if (ctlFlach != 1) {
        // Classic look: pressed swaps the light and dark edges.
        COLORREF hell = gedrueckt ? RGB(0, 0, 0) : RGB(255, 255, 255);
        COLORREF dunkel = gedrueckt ? RGB(255, 255, 255) : RGB(0, 0, 0);
        ctlLinie(dc, 0, 0, r, 0, hell);
        ctlLinie(dc, 0, 0, 0, u, hell);
        ctlLinie(dc, 0, u, r, u, dunkel);
        ctlLinie(dc, r, 0, r, u, dunkel);
        return;
    }
    // Flat look, pressed: an orange outer ring without its corner pixels and two light inner
    // rings. Hover: a blue outer ring with lighter corner pixels. Neither: nothing is drawn.
    if (gedrueckt) {
        COLORREF aussen = RGB(229, 151, 0);
        ctlLinie(dc, 1, 0, r - 1, 0, aussen);
        ctlLinie(dc, 1, u, r - 1, u, aussen);
        ctlLinie(dc, 0, 1, 0, u - 1, aussen);
        ctlLinie(dc, r, 1, r, u - 1, aussen);
        ctlKasten(dc, 1, 1, r - 1, u - 1, RGB(253, 216, 137));
        ctlKasten(dc, 2, 2, r - 2, u - 2, RGB(253, 216, 137));
    } else if (schwebend) {
        COLORREF aussen = RGB(100, 149, 237);
        ctlLinie(dc, 1, 0, r - 1, 0, aussen);
        ctlLinie(dc, 1, u, r - 1, u, aussen);
        ctlLinie(dc, 0, 1, 0, u - 1, aussen);
        ctlLinie(dc, r, 1, r, u - 1, aussen);
        COLORREF ecke = RGB(172, 199, 247);
        SetPixel(dc, 1, 1, ecke);
        SetPixel(dc, r - 1, 1, ecke);
        SetPixel(dc, 1, u - 1, ecke);
        SetPixel(dc, r - 1, u - 1, ecke);
    }
}

// ---- Escape commands, texts ---------------------------------------------------------------------

int ctlZahlLesen(const char** text)
{
    const char* p = *text;
    while (*p == ' ') ++p;
    // Skips blanks, reads with atoi and then moves past the whole word. " 12 7" gives 12 and
    // leaves the text at " 7". A word that is not a number gives 0 and is still consumed.
    int wert = std::atoi(p);
    while (*p != '\0' && *p != ' ') ++p;
    *text = p;
    return wert;
}

void ctlKopie(char* ziel, const char* quelle, size_t groesse)
{
    // Capacity 0 writes nothing. A null source gives an empty text, and longer sources are cut at
    // groesse - 1 characters.
    if (groesse == 0) return;
    size_t n = 0;
    if (quelle != nullptr) {
        while (n + 1 < groesse && quelle[n] != '\0') {
            ziel[n] = quelle[n];
            ++n;
        }
    }
    ziel[n] = '\0';
}

void ctlWortLesen(const char** text, char* puffer, int groesse)
{
    const char* p = *text;
    while (*p == ' ') ++p;
    int n = 0;
    while (*p != '\0' && *p != ' ') {
        // The whole word is consumed even when it does not fit; only the part that fits is kept.
        if (n < groesse - 1) puffer[n++] = *p;
        ++p;
    }
    if (groesse > 0) puffer[n] = '\0';
    *text = p;
}

COLORREF ctlFarbeLesen(const char* text, const char** rest)
{
    const char* p = text;
    // mod 256 as the low byte: a negative value wraps like the byte cast
    int r = ctlZahlLesen(&p) & 0xFF;
    int g = ctlZahlLesen(&p) & 0xFF;
    int b = ctlZahlLesen(&p) & 0xFF;
    if (rest) *rest = p;
    return RGB(r, g, b);
}

CtlZellen ctlZellenMessen(HFONT schrift, int breite, int hoehe, int hoechstens)
{
    // If the font metrics cannot be read, 8 by 16 pixel cells are assumed.
    CtlZellen z{8, 16, 0, 0};
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ alt = SelectObject(dc, schrift);
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) {
        z.breite = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1;
        z.hoehe = tm.tmHeight;
    }
    SelectObject(dc, alt);
    DeleteDC(dc);
    // Visible columns are the width less 8, divided by the cell width, and kept in 0..hoechstens.
    // Width 100 with cells 7 wide gives 13. The vertical offset centres the cell and turns
    // negative when the font is taller than the control.
    z.sichtbar = (breite - 8) / z.breite;
    if (z.sichtbar < 0) z.sichtbar = 0;
    if (z.sichtbar > hoechstens) z.sichtbar = hoechstens;
    z.oben = (hoehe - z.hoehe) / 2;
    return z;
}

// ---- Bitmap and metafile files ------------------------------------------------------------------

HBITMAP bmpDateiLaden(HDC, const char* datei, RECT* box)
{
    HBITMAP b = datei ? wiBmpDateiLaden(datei) : 0;
    // The box gets the bitmap's size, or all zeros when loading failed.
    if (box) {
        *box = RECT{0, 0, 0, 0};
        BITMAP bm{};
        if (b != 0 && GetObject(b, sizeof bm, &bm) != 0) *box = RECT{0, 0, bm.bmWidth, bm.bmHeight};
    }
    return b;
}

HBITMAP bmpResLaden(const char* name, HMODULE modul)
{
    // Without a module, the resource is looked up in the program's own instance.
    return LoadBitmap(modul != 0 ? modul : ctlInstanz(), name);
}

HBITMAP bmpHintergrund(HBITMAP quelle, COLORREF farbe)
{
    BITMAP bm{};
    // Null or empty bitmaps give 0. The result is a new bitmap, and the source is only read.
    if (quelle == 0 || GetObject(quelle, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return 0;
    const int w = bm.bmWidth;
    const int h = bm.bmHeight;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height gives top-down rows, the order the pixel vector is walked in.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> punkte(static_cast<size_t>(w) * static_cast<size_t>(h));
    HDC schirm = GetDC(0);
    HBITMAP ziel = 0;
    if (GetDIBits(schirm, quelle, 0, static_cast<UINT>(h), punkte.data(), &bi, DIB_RGB_COLORS) != 0) {
        // DIB pixels are 0x00RRGGBB; the key RGB(240, 240, 240) reads the same either way
        const uint32_t schluessel = 0x00F0F0F0u;
        const uint32_t ersatz = (static_cast<uint32_t>(GetRValue(farbe)) << 16) |
                                (static_cast<uint32_t>(GetGValue(farbe)) << 8) | GetBValue(farbe);
        for (uint32_t& p : punkte) {
            // Only the colour bits are compared; the top byte is ignored.
            if ((p & 0x00FFFFFFu) == schluessel) p = ersatz;
        }
        // The copy is compatible with the screen. If the pixels could not be read, the result is
        // 0.
        ziel = CreateCompatibleBitmap(schirm, w, h);
        if (ziel != 0) SetDIBits(schirm, ziel, 0, static_cast<UINT>(h), punkte.data(), &bi, DIB_RGB_COLORS);
    }
    ReleaseDC(0, schirm);
    return ziel;
}

HGLOBAL wmfDateiLaden(const char* datei, RECT* box)
{
    int b[4] = {0, 0, 0, 0};
    HGLOBAL block = datei ? wiMetaDateiLaden(datei, b) : 0;
    // The box takes the four values the metafile reader filled in, or all zeros when nothing was
    // loaded.
    if (box) *box = block != 0 ? RECT{b[0], b[1], b[2], b[3]} : RECT{0, 0, 0, 0};
    return block;
}

HMETAFILE wmfAbspielbar(HGLOBAL block)
{
    // No block gives no metafile.
    return block != 0 ? wiMetaAusSpeicher(block) : 0;
}
