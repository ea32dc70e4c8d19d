// The seam of platform/basis/ for tests: what a test may reach beyond the
// product's own calls. The file layer and the allocators ask the fault
// injection whether a call must fail; only a test arms it, reads how often
// it fired and disarms it again. A test also counts the live global memory
// blocks to see that nothing leaks. No product caller needs these. Each
// name keeps the prefix of the module that defines it.
// May call fehlersim.h.
#pragma once

#include <cstddef>

#include "platform/basis/fehlersim.h"

// fehlersim: arms kind `art`: the n-th call of that kind from now on fails
// (n >= 1); with `dauerhaft` that call and every later one fail. n <= 0
// disarms. `nummer`: the errno reported (0: EIO).
void plFehlerSetzen(PlFehlerArt art, int n, bool dauerhaft = false, int nummer = 0);

// Disarms every kind and clears the counts.
void plFehlerAllesAus();

// How many calls of kind `art` were made to fail since it was last armed.
int plFehlerAusgeloest(PlFehlerArt art);

// Disarms everything when it goes out of scope, so a failing assertion
// cannot leave a fault armed for the next test.
struct PlFehlerScope {
    PlFehlerScope() = default;
    PlFehlerScope(const PlFehlerScope&) = delete;
    PlFehlerScope& operator=(const PlFehlerScope&) = delete;
    ~PlFehlerScope() { plFehlerAllesAus(); }
};

// globalmem: the number of live blocks.
size_t plGlobalAnzahl();
