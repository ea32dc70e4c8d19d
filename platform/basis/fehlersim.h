// Fault injection: fail the Nth open, read, write, rename, close or
// allocation. Prefix `plFehler`. Owns one counter per kind of call; the
// file-system boundary (dateisys) and the allocator of the support library
// (fmalloc) ask plFehlerJetzt before doing the real call and report the
// failure (-1 / NULL, errno EIO or ENOMEM, or the errno the test chose)
// when it answers true. Only a test
// arms it (platform/basis/pruefnaht.h): CI runs as root, where a read-only
// folder stops nothing, so every "write fails" case goes through this.
// Calls nothing but the C++ runtime.
//
// Nothing is armed by default: plFehlerJetzt then only returns false. One
// thread, like the rest of the program.
#pragma once

enum class PlFehlerArt {
    Oeffnen,     // open, opendir, mkdir and the other calls that make or find a name
    Lesen,       // read, readdir
    Schreiben,   // write, fsync
    Umbenennen,  // rename (and so every atomic replacement)
    Schliessen,  // close, closedir
    Speicher,    // allocation of the support library's memory blocks
};
constexpr int PL_FEHLERARTEN = 6;

// Asked by the wrappers once per call of kind `art`: true when this call
// must fail. Counts the call while the kind is armed.
bool plFehlerJetzt(PlFehlerArt art);
// The errno an injected failure of kind `art` reports (EIO unless the test
// chose another, e.g. ENOSPC for a full disk).
int plFehlerNummer(PlFehlerArt art);
