// Backend registry, the one selection function and the wrappers through
// which the layer calls the backend; see backend.h.
#include "platform/fenster/backend.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fenster/fenster.h"
#include "platform/fenster/fensterint.h"
#include "platform/fenster/headless.h"
#include "platform/fenster/nachricht.h"
#include "platform/fenster/pruefnaht.h"

// Seen by dlsym only in a program that exports its symbols to modules.
extern "C" {
// A marker only: backendModulLaden looks for its name with dlsym and never reads the value; extern
// "C" keeps the name unmangled.
extern const int plBackendSchnittstelle;
const int plBackendSchnittstelle = 1;
}

namespace {

// Registered backends besides headless; a fifth registration is refused.
inline constexpr int PL_BACKENDSUP = 4;

const plBackend* backendListe[PL_BACKENDSUP] = {};
int backendAnzahl = 0;
const plBackend* backendAktiv = nullptr;
// 0 after a successful choice, -1 after a failed one; plBackendEnde sets it back to 1 so the next
// use chooses again.
int backendErgebnis = 1;  // 1: not chosen yet
int backendAnzeigePflicht = 0;

// Linear search by exact name; headless is never in the list, since registration refuses that
// name.
const plBackend* backendRegistriert(const char* name)
{
    for (int i = 0; i < backendAnzahl; ++i)
        if (std::strcmp(backendListe[i]->name, name) == 0) return backendListe[i];
    return nullptr;
}

// The desktop backend lives in a module of its own, so a run without a
// display never loads GTK and its libraries: opened on the first need,
// beside the program (build tree) or in ../lib/velmo (installed). Opening
// it runs its registration. A program that links it in needs no module.
void backendModulLaden()
{
    static bool versucht = false;
    if (versucht) return;
    // Set before any check, so a missing module or a failed dlopen is tried only once per process.
    versucht = true;
    // Only a program that offers the layer's functions to modules (the
    // program, not a test beside it) can take the module.
    if (!::dlsym(RTLD_DEFAULT, "plBackendSchnittstelle")) return;
    char pfad[4096];
    // readlink does not end the path with a null, hence one byte kept free and the terminator
    // written by hand.
    ssize_t n = ::readlink("/proc/self/exe", pfad, sizeof pfad - 1);
    if (n <= 0) return;
    pfad[n] = 0;
    std::string ordner(pfad);
    // Keeps the folder with its trailing slash: "/opt/v/bin/velmo" gives "/opt/v/bin/", and the
    // second candidate becomes "/opt/v/bin/../lib/velmo/velmo-gtk.so".
    ordner.erase(ordner.rfind('/') + 1);
    for (const char* ort : {"velmo-gtk.so", "../lib/velmo/velmo-gtk.so"}) {
        std::string datei = ordner + ort;
        // A missing file moves on to the next place; a file that exists but fails to load ends the
        // search with a message, without trying the other place.
        if (::access(datei.c_str(), F_OK) != 0) continue;
        // RTLD_NOW resolves every symbol here, so a module lacking one fails now and not in the
        // middle of a run.
        if (!::dlopen(datei.c_str(), RTLD_NOW | RTLD_GLOBAL))
            std::fprintf(stderr, "velmo: Desktop-Oberflaeche nicht ladbar: %s\n", ::dlerror());
        return;
    }
}

const plBackend* backendFinden(const char* name)
{
    // Headless is answered first and needs no registration; only the name "gtk" may load the
    // module, any other unknown name gives null at once.
    if (std::strcmp(name, "headless") == 0) return plHeadlessBackend();
    if (const plBackend* be = backendRegistriert(name)) return be;
    if (std::strcmp(name, "gtk") != 0) return nullptr;
    backendModulLaden();
    return backendRegistriert(name);
}

bool backendAnzeigeDa()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent.
    return (x && *x) || (w && *w);
}

// No display the program can use, while a user waits for its windows.
void backendOhneAnzeigeMelden(bool gesetzt)
{
    // Without either variable, the message names the variables; with one set, either gtk is not
    // built in or it was found but failed to start, and then only the general hint follows.
    if (!gesetzt)
        std::fprintf(stderr, "velmo: keine Anzeige: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n");
    else if (!backendFinden("gtk"))
        std::fprintf(stderr, "velmo: dieses Programm wurde ohne Desktop-Oberflaeche gebaut.\n");
    std::fprintf(stderr,
                 "velmo: ohne Anzeige laeuft Velmo nur ohne Benutzer: mit einer Befehlsdatei (-A=<Datei>), "
                 "mit -W=1 oder mit VELMO_BACKEND=headless.\n");
}

}  // namespace

void plBackendAnzeigeVerlangen(int ja)
{
    backendAnzeigePflicht = ja ? 1 : 0;
}

int plBackendRegistrieren(const plBackend* be)
{
    // Refuses null, a backend without a name, a full list, the reserved name headless and a name
    // already registered, each with -1.
    if (!be || !be->name || backendAnzahl >= PL_BACKENDSUP || std::strcmp(be->name, "headless") == 0 ||
        backendRegistriert(be->name))
        return -1;
    backendListe[backendAnzahl++] = be;
    return 0;
}

int plBackendWaehlen()
{
    // The first result is cached, so the environment is read and a backend started at most once
    // until plBackendEnde.
    if (backendErgebnis != 1) return backendErgebnis;
    const char* name = std::getenv("VELMO_BACKEND");
    const plBackend* be = nullptr;
    bool gestartet = false;
    if (name && *name) {
        be = backendFinden(name);
        if (!be) {
            backendModulLaden();  // the list names every backend there is
            std::fprintf(stderr, "velmo: unbekannte Oberflaeche VELMO_BACKEND=%s (bekannt: headless", name);
            for (int i = 0; i < backendAnzahl; ++i) std::fprintf(stderr, ", %s", backendListe[i]->name);
            std::fprintf(stderr, ")\n");
        }
    } else {
        // backendFinden("gtk") runs twice when it succeeds; the second call only finds the
        // registered entry again.
        be = (backendAnzeigeDa() && backendFinden("gtk")) ? backendFinden("gtk") : plHeadlessBackend();
        // A display that cannot be opened is no display: headless, no error.
        if (be != plHeadlessBackend()) {
            // The automatic choice starts gtk at once, so a display that will not open falls back
            // to headless; gestartet keeps the start below from running a second time.
            if (be->start && be->start() != 0) be = plHeadlessBackend();
            else gestartet = true;
        }
        if (be == plHeadlessBackend() && backendAnzeigePflicht) {
            backendOhneAnzeigeMelden(backendAnzeigeDa());
            be = nullptr;
        }
    }
    // A backend named in VELMO_BACKEND is started only here, and a failed start is an error, not a
    // fallback.
    if (be && !gestartet && be->start && be->start() != 0) be = nullptr;
    if (!be) {
        // Even on failure headless is made active and started, so plBackendAktiv never gives null;
        // the -1 stays cached for later callers.
        backendAktiv = plHeadlessBackend();
        if (backendAktiv->start) backendAktiv->start();
        backendErgebnis = -1;
        return -1;
    }
    backendAktiv = be;
    backendErgebnis = 0;
    return 0;
}

const plBackend* plBackendAktiv()
{
    // Only the first use chooses; after plBackendEnde the next call chooses again from the
    // environment.
    if (!backendAktiv) plBackendWaehlen();
    return backendAktiv;
}

const char* plBackendName()
{
    return plBackendAktiv()->name;
}

void plBackendEnde()
{
    // Clearing the active backend and the cached result makes the next wrapper call run the full
    // selection again.
    if (backendAktiv && backendAktiv->ende) backendAktiv->ende();
    backendAktiv = nullptr;
    backendErgebnis = 1;
}

// ---- Wrappers -----------------------------------------------------------------------------------

void plBeBildschirm(int* breite, int* hoehe, int* dpi)
{
    // These wrappers call the pointers without a null check, so every backend must fill each of
    // these members; only rahmen and schriftOptionen may be null.
    plBackendAktiv()->bildschirm(breite, hoehe, dpi);
}

int plBeFensterAnlegen(HWND hwnd, const RECT* rc, DWORD stil, DWORD exStil, HWND besitzer)
{
    return plBackendAktiv()->fensterAnlegen(hwnd, rc, stil, exStil, besitzer);
}

void plBeFensterZerstoeren(HWND hwnd)
{
    plBackendAktiv()->fensterZerstoeren(hwnd);
}

void plBeFensterZeigen(HWND hwnd, int zeigen)
{
    plBackendAktiv()->fensterZeigen(hwnd, zeigen);
}

void plBeFensterPlatz(HWND hwnd, const RECT* rc)
{
    plBackendAktiv()->fensterPlatz(hwnd, rc);
}

void plBeFensterTitel(HWND hwnd, const char* text)
{
    plBackendAktiv()->fensterTitel(hwnd, text);
}

void plBeFensterAktivieren(HWND hwnd)
{
    plBackendAktiv()->fensterAktivieren(hwnd);
}

void plBePraesentieren(HWND hwnd, cairo_surface_t* flaeche, const RECT* bereich)
{
    plBackendAktiv()->praesentieren(hwnd, flaeche, bereich);
}

void plBeCursorSetzen(HCURSOR cursor)
{
    plBackendAktiv()->cursorSetzen(cursor);
}

void plBeMausPosSetzen(int x, int y)
{
    plBackendAktiv()->mausPosSetzen(x, y);
}

int plBeWarten(int64_t bisMs, int nurIntern)
{
    return plBackendAktiv()->warten(bisMs, nurIntern);
}

void plBeWecken()
{
    plBackendAktiv()->wecken();
}

int plBeZwischenablageSchreiben(const char* format, const void* daten, size_t n)
{
    return plBackendAktiv()->zwischenablageSchreiben(format, daten, n);
}

int plBeZwischenablageLesen(const char* format, std::vector<uint8_t>* aus)
{
    return plBackendAktiv()->zwischenablageLesen(format, aus);
}

int plBeDateiDialog(const plDateiDialogAuftrag* auftrag, std::string* ergebnis)
{
    return plBackendAktiv()->dateiDialog(auftrag, ergebnis);
}

int plBeDruckDialog(plDruckDialogAuftrag* auftrag, cairo_surface_t** flaeche)
{
    return plBackendAktiv()->druckDialog(auftrag, flaeche);
}

int plBeRahmen(HWND hwnd, DWORD stil, DWORD exStil, RECT* ausmass)
{
    const plBackend* be = plBackendAktiv();
    // No function or no output rectangle means 0, which tells the caller that the layer draws the
    // frame itself.
    if (!be->rahmen || !ausmass) return 0;
    return be->rahmen(hwnd, stil, exStil, ausmass);
}

void plBeSchriftOptionen(cairo_font_options_t* o)
{
    // Defaults are set first so a backend that sets only some options still leaves the others
    // defined.
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    const plBackend* be = plBackendAktiv();
    if (be->schriftOptionen) be->schriftOptionen(o);
}

// ---- Calls for backends ---------------------------------------------------------------------------

void plBackendAktiviert(HWND hwnd)
{
    if (!hwnd) {
        plFokusProgrammInaktiv();
        return;
    }
    // A child window handle from the backend is raised to its top-level window before activation.
    plFokusAktivieren(plFensterOben(hwnd), WA_ACTIVE);
}

void plBackendSchliessen(HWND hwnd)
{
    // Posted, not sent, so the close runs later in the message loop and not inside the backend's
    // own callback.
    if (IsWindow(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void plBackendVerschoben(HWND hwnd, const RECT* rc)
{
    if (!rc || !IsWindow(hwnd)) return;
    plFensterVomDesktop(hwnd, rc);
}

void plBackendRahmen(HWND hwnd, const RECT* ausmass, const RECT* rc)
{
    if (!ausmass || !IsWindow(hwnd)) return;
    plFensterRahmenNeu(hwnd, ausmass, rc);
}

void plBackendIkonisiert(HWND hwnd, bool ikon)
{
    if (!IsWindow(hwnd)) return;
    // A post happens only when the layer's state differs, so the desktop's report of a change the
    // layer itself made posts nothing more.
    if (ikon && !IsIconic(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (!ikon && IsIconic(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void plBackendVergroessert(HWND hwnd, bool gross)
{
    if (!IsWindow(hwnd)) return;
    if (gross && !IsZoomed(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    if (!gross && IsZoomed(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

// ---- What a backend asks of a window ---------------------------------------------------------------

int plBackendZustand(HWND hwnd)
{
    if (!IsWindow(hwnd)) return 0;
    return PL_BE_DA | (IsIconic(hwnd) ? PL_BE_IKON : 0) | (IsZoomed(hwnd) ? PL_BE_GROSS : 0);
}

void plBackendGrenzen(HWND hwnd, MINMAXINFO* mm)
{
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(mm));
}

bool plBackendGemalt(HWND hwnd)
{
    // A non-empty update region of the window itself means paint is still pending.
    if (GetUpdateRect(hwnd, nullptr, FALSE)) return false;
    for (HWND k = GetWindow(hwnd, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT))
        if (IsWindowVisible(k) && !plBackendGemalt(k)) return false;
    return true;
}

HWND plBackendOben(HWND hwnd) { return GetAncestor(hwnd, GA_ROOT); }

size_t plBackendFds(pollfd* fds, size_t max) { return plNachrichtFds(fds, max); }

void plBackendFdBereit() { plNachrichtFdBereit(); }

HICON plBackendIcon(HWND hwnd)
{
    HICON icon = static_cast<HICON>(SendMessage(hwnd, WM_GETICON, ICON_BIG, 0));
    // A window that answers WM_GETICON with 0 falls back to the class icon, which may be 0 as
    // well.
    if (!icon) icon = static_cast<HICON>(GetClassLongPtr(hwnd, GCL_HICON));
    return icon;
}
