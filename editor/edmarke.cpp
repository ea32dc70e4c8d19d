// Marks over the editor's view; see edmarke.h.
#include "editor/edmarke.h"
#include "editor/pruefnaht.h"

#include "model/einstell.h"
#include "output/gdi.h"

namespace {

void edmGdi(double x, double y, int pixel, const int rgb[3]) { GdiPunktGroesse(x, y, pixel, rgb); }

EdmMarkeFn edmMaler = edmGdi;

}  // namespace

// A null painter restores the GDI one, so edmMaler is never null when EdmMarke calls it.
void EdmMalerSetzen(EdmMarkeFn f) { edmMaler = f != nullptr ? f : edmGdi; }

void EdmMarke(double x, double y, int pixel, const int32_t rgb[3])
{
    // The painter takes int rather than int32_t, so the colour is copied element by element.
    const int f[3] = {rgb[0], rgb[1], rgb[2]};
    edmMaler(x, y, pixel, f);
}

void PunktMarkeZeichnen(double x, double y, int groesse) { EdmMarke(x, y, groesse, EdEinst()->bstrgb); }
