// Project lock and release files in the working directory: "Velmo.lock"
// names the user and the time of locking (and, on a third line, the
// computer and process holding it), "Velmo.nolock" switches locking
// off; "Zavik.lock" and "Zavik.nolock" of an older version are tested and
// deleted. Results only; the messages belong to the commands. Prefix `Prj`.
// Calls the file-system boundary, the login name, the clock (support/datum).
#pragma once

#include <cstddef>
#include <string>

inline constexpr int PRJBENUTZERSUP = 80;
inline constexpr int PRJSPERRZEILESUP = 78;

void PrjSperreSchalten(int ein);
// 0 may be worked on; -1 locked by another or the lock file not created.
// The lock is created exclusively, so two workstations cannot both take it.
int PrjSperren();
// The two lines of "Velmo.lock" (each up to 78 characters, buffers of 79);
// both empty when there is none.
void PrjSperreLesen(char* zeile1, char* zeile2);
void PrjSperreFrei();
int PrjSperreGehalten();
// The holder of "Velmo.lock" as the lock records it.
struct PrjHalter {
    bool da = false;               // a lock file was read
    std::string benutzer, seit;    // its first two lines
    std::string rechner, prozess;  // its third line (empty for an older lock)
    bool eigenerBenutzer = false;  // the user is this program's user
    bool dieserRechner = false;    // the computer is this one
    int lebt = -1;                 // on this computer: 1 runs, 0 ended, -1 cannot tell
};
PrjHalter PrjSperreHalter();
// 1 when "Velmo.lock" was left on this computer by a program that has
// ended (a crash): its holder is gone for sure. 0 for a lock of another
// computer, a running holder, or one that does not say.
int PrjSperreVerwaist();
// The lock box's words for the lock in the working folder: the holder as
// the lock records it (this user or another, this computer or another,
// still running); the way to remove the lock is offered only when its
// program has ended or runs on another computer.
std::string PrjSperreText();
// 1 when another program holds the lock of the project in the working
// folder while locking ("EdSperre") is on: the project's own files are then
// not written here, as its sheets are not.
int PrjSperreFremd();
// The same for a file: 1 when it lies in the locked project's folder.
int PrjSperreFremdFuer(const char* datei);
// Deletes both lock files whoever made them; forgets the own lock.
void PrjSperreLoeschen();
// 1 when "Zavik.lock" or "Velmo.lock" exists.
int PrjSperreDa();
// 0: create "Velmo.nolock"; 1: delete both release files; 2: 1 when one exists.
int PrjFreigabe(int modus);
