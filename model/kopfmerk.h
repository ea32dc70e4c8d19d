// Headers of drawings kept by their file's identity, for the current-drawing
// context (textvar.cpp): a walk in output order sets the context of the same
// drawings again and again, and each header is then read from its file once
// while the file stays as it was. Prefix `Km`. Calls the drawing file, the
// path rules and the file-system boundary.
//
// Invariant: KmKopfLesen gives what ZeiKopfLesen gives for the same path at
// that moment; keeping changes no result. A header is kept with its file's
// device, inode, size, change and modification time (drawings are written
// as new files renamed into place, so a rewrite shows in them), and only
// once the file is older than two seconds, so that a rewrite within the
// file system's time step (two seconds on some shares) cannot leave them as
// they were.
//
// Off: VELMO_KOPFMERK=0 in the environment (read at the first call) reads
// every header from its file.
#pragma once

#include "model/zeichnun.h"

int KmKopfLesen(const char* pfad, ZeiKopf* k);
