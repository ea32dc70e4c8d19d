// Group texts kept across a reload of the unchanged equipment file, for the
// group-text lookup (wse.cpp): every equipment-based list asks each item's
// group texts, and after the lists were dropped and read again (an
// operation of the project page drops them) building them afresh walks
// every item and reads the header of every drawing key; keeping them saves
// about a quarter of the equipment list after such a reload. Prefix `Wsm`.
// Also holds the texts' sources: a drawing key's header or title texts and
// the identifier rule.
//
// Invariant: texts kept from an earlier load are what building them afresh
// gives now. They are kept with what they came from: the identity of the
// store file the lists were read from (device, inode, size, change and
// modification time, so a file written in place by another program with
// its size and time put back is no longer the same), unchanged lists in
// memory, the identifier rule and, for every drawing key they used, its
// header or title texts (asked again under the drawing open now); when any
// of these differs, the texts are built afresh.
//
// Off: VELMO_WSEMERK=0 in the environment (read at the first call), or a
// test's or bench's WseMerkSetzen (equipment/pruefnaht.h): the texts are
// built afresh after every reload.
#pragma once

#include <sys/stat.h>

#include "model/zeichnun.h"

// The lists in memory were read from the file `st` (WsmDateiGelesen), or
// from no file, or were dropped (WsmDateiVergessen).
void WsmDateiGelesen(const struct stat& st);
void WsmDateiVergessen();

// The texts kept hold for the lists in memory (and keeping is on).
bool WsmGilt();
// A new build starts: what the last one came from is forgotten, the rule
// in force is taken.
void WsmNeu();
// The two group texts drawing key `ze` gives (its header's, else the title
// in force for that drawing), taken as a source of the build.
void WsmKopfTexte(const char* ze, char (&k10)[ZEIKOPFTEXTSUP + 1], char (&k11)[ZEIKOPFTEXTSUP + 1]);
// The build is complete: kept for a reload of the same file when it was
// built from the lists as read.
void WsmFertig();
// Texts are kept for a reload (the table must stay when the lists go).
bool WsmGehalten();
// Nothing kept.
void WsmLeeren();
