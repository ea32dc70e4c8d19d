// The seam of platform/metafile/ for tests: what a test may reach beyond the
// product's own calls. A player refuses a damaged metafile before it draws;
// a test reads the reason it kept to see which check refused it, and frees
// every metafile between cases. No product caller needs these. Each name
// keeps the prefix of the module that defines it.
// May call nothing but the value headers.
#pragma once

// metafile: the reason of the last refused metafile (empty when none).
const char* plMetaFehler();
// Frees every metafile.
void plMetaAllesFreigeben();
