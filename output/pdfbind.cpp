// Use-counted binding of the PDF library (see pdfbind.h).
#include "output/pdfbind.h"
#include "output/pruefnaht.h"

#include "platform/schreiber/pdfbib.h"

namespace {
// 0 while no library instance exists; nutzer counts uses handed out and not yet given back.
int instanz = 0;
int nutzer = 0;
}  // namespace

int PdfLibHolen()
{
    if (instanz == 0) {
        instanz = DPLCreateLibrary();
        // A non-positive handle is a failure: instanz stays 0, so the next call tries again.
        if (instanz <= 0) {
            instanz = 0;
            return 0;
        }
    }
    ++nutzer;
    return instanz;
}

void PdfLibFreigeben()
{
    if (nutzer <= 0) return;
    if (--nutzer == 0) {
        DPLReleaseLibrary(instanz);
        instanz = 0;
    }
}

int PdfLibNutzer() { return nutzer; }
