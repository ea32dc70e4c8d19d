// Fault injection counters; see fehlersim.h.
#include "platform/basis/fehlersim.h"
#include "platform/basis/pruefnaht.h"

#include <cerrno>

namespace {

struct FehlerZaehler {
    int bis = 0;          // calls left until the failing one; 0 = not armed
    bool dauerhaft = false;
    bool ausgeloest = false;  // a persistent fault has fired
    int anzahl = 0;       // failures produced since arming
    int nummer = 0;       // errno of the failures; 0 is EIO
};

FehlerZaehler fehlerTabelle[PL_FEHLERARTEN];

FehlerZaehler& fehlerZaehler(PlFehlerArt art)
{
    return fehlerTabelle[static_cast<int>(art)];
}

}  // namespace

void plFehlerSetzen(PlFehlerArt art, int n, bool dauerhaft, int nummer)
{
    FehlerZaehler& z = fehlerZaehler(art);
    z = FehlerZaehler{};
    if (n > 0) {
        z.bis = n;
        z.dauerhaft = dauerhaft;
        z.nummer = nummer;
    }
}

int plFehlerNummer(PlFehlerArt art)
{
    const int n = fehlerZaehler(art).nummer;
    return n != 0 ? n : EIO;
}

void plFehlerAllesAus()
{
    for (FehlerZaehler& z : fehlerTabelle) z = FehlerZaehler{};
}

bool plFehlerJetzt(PlFehlerArt art)
{
    FehlerZaehler& z = fehlerZaehler(art);
    if (z.ausgeloest) {
        ++z.anzahl;
        return true;
    }
    if (z.bis <= 0) return false;
    if (--z.bis > 0) return false;
    ++z.anzahl;
    if (z.dauerhaft) z.ausgeloest = true;
    return true;
}

int plFehlerAusgeloest(PlFehlerArt art)
{
    return fehlerZaehler(art).anzahl;
}
