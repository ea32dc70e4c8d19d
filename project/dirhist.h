// Recent project folders: a table of the last ten folders in order of
// recency, their items 1680..1689 in the first column of the main menu and
// their keys "Dir%d" of the ini section "DirHistory". Also the frame's names
// for these services (PvwOrdner..., PvwLetzte...). Prefix `Dir`. Calls
// support (texts), config (ini file, directory placeholders) and winlib
// (main menu).
//
// Invariants:
//  1. Paths are stored with '/' separators and without a trailing one (a
//     root "/" stays); no two non-empty entries hold the same path.
//  2. Entry i carries the command id DIRIDBASIS + i; its menu flag is set
//     only while the menu holds an item of that id made for it.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int DIRSUP = 10;           // entries of the table
inline constexpr int DIRPFADSUP = 200;      // characters of a path
inline constexpr int DIRIDBASIS = 1680;     // command id of entry 0
inline constexpr const char* DIRSEKTION = "DirHistory";

struct DirEintrag {
    char pfad[DIRPFADSUP + 1];
    int32_t menue;   // 1 while the entry has a menu item
    int32_t id;      // DIRIDBASIS + index
};

// Moves the path to the front (an equal entry moves up, else the oldest
// drops out). Empty and over-long paths are ignored.
void DirMerken(const char* pfad);
void DirMenueLoeschen();
void DirMenueAufbauen();
// Told by the page switch whether the menu bar it loaded carries the folder
// list; while it does not, DirMenueAufbauen only takes the items out.
void DirMenueZeigen(bool ja);
void DirHistoryLesen();
// Writes the non-empty entries as "Dir%d" and removes the keys of empty
// ones; 0, or -1 when a key could not be written (said).
int DirHistorySchreiben();
// A folder switch: rebuilds table and menu when the folder (without one
// trailing separator) differs from the last one reported.
void DirAktuellMelden(const char* pfad);
// The path of the entry with that command id into `pfad` (cut to `kap`);
// 1 when found, else 0 and an empty path.
int DirNachId(int id, char* pfad, size_t kap);

// Removes the entry of the path (compared as stored) from the table, the
// menu and the ini file; 1 when there was one.
int DirEntfernen(const char* pfad);
// Before a recent folder is opened (nothing asked or dropped yet): 0 when
// the folder is there; 1 when it is not, which is said with the offer to
// take it off the list (Yes takes it off).
int DirFehltFragen(const char* pfad);

// The folder a switch is under way to, held from the choice (a recent
// entry, the start-up screen, "Projektordner \xF6ffnen", a new project) to
// the switch, so that each of its steps (the save question, the editor's
// close) opens this folder whatever reorders the table meanwhile. The
// frame's command DIRWAHLBEFEHL opens it; "" when none is held.
inline constexpr int DIRWAHLBEFEHL = 1631;
void DirWahlSetzen(const char* pfad);
const char* DirWahl();
// Holds the folder and posts DIRWAHLBEFEHL to the main window. The table is
// not touched: the folder moves up once the switch has succeeded.
void DirWahlOeffnen(const char* pfad);

// The frame's names.
void PvwOrdnerLaden();
void PvwOrdnerSichern();
void PvwOrdnerMerken(const char* ordner);
void PvwLetzteOrdnerMenu();
// `puffer` holds at least DIRPFADSUP + 1 bytes.
int PvwLetzterOrdner(int id, char* puffer);
