// The seam of platform/dienste/ for tests: what a test may reach beyond the
// product's own calls. A test answers the file, folder and print dialogs
// from a script and reads what each dialog was asked, fills the image
// stand-in's table before the resource loader is installed, shortens the
// wait for a peer's half frame and counts the peers of the local commands,
// and ends the clipboard, the local commands and the icons between cases.
// No product caller needs these. Each name keeps the prefix of the module
// that defines it.
// May call drucker.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/basis/windef.h"
#include "platform/schreiber/drucker.h"

// bildlader: the stand-in's table: the bytes of a BMP, PNG, ICO or CUR file
// for (modul, name, art); an entry of the same key is replaced.
void plBildRessourceAnmelden(HINSTANCE modul, LPCSTR name, int art, std::vector<uint8_t> bytes);
void plBildRessourcenLeeren();
// Frees every icon.
void plIconsFreigeben();

// dateidialog: queues the answer of the next file or folder dialog: a path
// (code page 1252); nullptr or "" answers "cancelled".
void plDateiDialogAntwort(const char* pfad);
// Queues a multiple choice: a folder and names.
void plDateiDialogAntwortMehrere(const char* ordner, const std::vector<std::string>& namen);
void plDateiDialogSkriptLeeren();
// Every dialog asked, with what it was asked.
struct plDateiDialogFrage {
    int art;               // 0 open, 1 save, 2 folder
    std::string titel;
    std::string filter;    // "description|pattern|..." as the backend gets it
    std::string ordner;    // initial folder (the preselection of a folder chooser)
    std::string name;      // initial file name
    std::string endung;    // default extension
    bool mehrere;
    DWORD flags;
};
const std::vector<plDateiDialogFrage>& plDateiDialogFragen();
void plDateiDialogFragenLeeren();
// Queues the answer of the next print dialog.
void plDruckDialogAntwort(const plDruckEinstellung& e);
void plDruckDialogSkriptLeeren();

// lokalbefehl: peers connected now; the half-frame wait in ms (<= 0:
// PL_LOKAL_HALB_MS).
size_t plLokalPeerZahl();
// The session's name as plLokalSitzung makes it from a backend's name and
// the values of WAYLAND_DISPLAY and DISPLAY (nullptr: unset), so that the
// rule is tested without a display.
std::string plLokalSitzungFuer(const char* backend, const char* wayland, const char* display);
void plLokalHalbWartenSetzen(int ms);
// Closes everything: instances, sockets, conversations; socket files of this
// process are removed.
void plLokalEnde();

// zwischenablage: empties everything and closes the clipboard; registered
// format numbers stay.
void plClipEnde();
