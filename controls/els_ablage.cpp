// Record commands and clipboard lines shared by the sectioned tables and the
// record lists (see elseite.h): the commands 2550-2555 and Enter's new row, handing a copy to
// the clipboard, the warning of an incomplete copy and reading pasted lines
// into records. Prefix `Els`. May call: platform/, support/, winlib/, lisanzeige.h,
// elseite.h.
#include <cstring>
#include <string>

#include "controls/elseite.h"
#include "controls/lisanzeige.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/speicher.h"
#include "support/struarr.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"

namespace {

struct ElsEnterZeile {
    HWND dialog = 0;
    int liste = 0;
    int zeile = -1;
    std::string satz;
};
ElsEnterZeile elsEnterZeilen[8];

ElsEnterZeile* elsEnterZeile(int liste, bool anlegen)
{
    HWND d = wiDlgFenster();
    ElsEnterZeile* frei = nullptr;
    for (ElsEnterZeile& z : elsEnterZeilen) {
        if (z.dialog == d && z.liste == liste) return &z;
        if (!frei && (!z.dialog || !IsWindow(z.dialog))) frei = &z;
    }
    if (!anlegen) return nullptr;
    if (!frei) frei = &elsEnterZeilen[0];
    *frei = ElsEnterZeile{d, liste, -1, {}};
    return frei;
}

}  // namespace

void ElsEnterZeileMerken(int liste, int zeile, const void* satz, int groesse)
{
    ElsEnterZeile* z = elsEnterZeile(liste, true);
    z->zeile = -1;
    z->satz.clear();
    if (!satz || groesse <= 0) return;
    z->zeile = zeile;
    z->satz.assign(static_cast<const char*>(satz), static_cast<size_t>(groesse));
}

bool ElsEnterZeileUnberuehrt(int liste, int zeile, const void* satz, int groesse)
{
    const ElsEnterZeile* z = elsEnterZeile(liste, false);
    return z && satz && zeile >= 0 && z->zeile == zeile && z->satz.size() == static_cast<size_t>(groesse) &&
           std::memcmp(z->satz.data(), satz, z->satz.size()) == 0;
}

void ElsEnterNeueZeile(int liste)
{
    const int groesse = ElsSatzFeld(liste)->groesse;
    if (const int akt = LisAkt(liste); !ElsEnterZeileUnberuehrt(liste, akt, ElsSeiteSatz(liste, akt), groesse)) {
        ElsBefehl(liste, 2555);
        const int neu = LisAkt(liste);
        ElsEnterZeileMerken(liste, neu, ElsSeiteSatz(liste, neu), groesse);
    }
}

bool ElsSatzBefehl(int befehl, const ElsSatzBefehle& aktionen)
{
    switch (befehl) {
    case 2550: aktionen.neu(false); break;
    case 2551: aktionen.loeschen(); break;
    case 2552: aktionen.kopieren(); break;
    case 2553:
        // Only a complete copy may be followed by the deletion.
        if (aktionen.kopieren()) PostMessage(wiDlgFenster(), WM_COMMAND, 2551, 0);
        break;
    case 2554: aktionen.einfuegen(); break;
    case 2555: aktionen.neu(true); break;
    default: return false;
    }
    return true;
}

void ElsAblageAbgeben(char* text)
{
    zeichentausch(text, 0x1C, '\t');
    wiClipText(text);
    ffree(text);
}

bool ElsKopieMelden(bool vollstaendig, int grenze)
{
    if (!vollstaendig) {
        wiMeldung("Nicht alle markierten Zeilen passen in die Zwischenablage (h\xf6" "chstens %d Zeichen).", grenze);
    }
    return vollstaendig;
}

bool ElsAblageLesen(char* text, int zeileSup, ElsLeseFn lesen, void* arbeit, const void* vorlage, int groesse,
                    SARR* saetze, int* index)
{
    zeichentausch(text, '\t', 0x1C);
    std::string zeile;
    const char* p = text;
    while (*p) {
        const char* lf = std::strchr(p, '\n');
        const size_t n = lf ? static_cast<size_t>(lf - p) : std::strlen(p);
        if (n > static_cast<size_t>(zeileSup)) return false;
        zeile.assign(p, n);
        const size_t cr = zeile.find('\r');
        if (cr != std::string::npos) zeile.resize(cr);
        p += n;
        if (*p == '\n') ++p;
        const int r = lesen ? lesen(arbeit, zeile.c_str()) : 0;
        if (r == 0) break;
        if (r == 1) saeinfuegen(saetze, arbeit, (*index)++);
        std::memcpy(arbeit, vorlage, static_cast<size_t>(groesse));
    }
    return true;
}
