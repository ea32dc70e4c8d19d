// The shared commands of the record-list dialogs (see listdlg.h).
#include "lists/listdlg.h"

#include "config/reaktion.h"
#include "controls/elseite.h"
#include "controls/elzeile.h"
#include "platform/basis/winconst.h"
#include "platform/fenster/fenster.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/wiwerk.h"

namespace {

// Whether a list held changes when its open cell was opened: Esc in the
// cell puts its value back, and with it that state.
struct LsdZelle {
    HWND dialog;
    int liste;
    int geaendert;
};
LsdZelle lsdZellen[8];

int& lsdVorher(int liste)
{
    HWND d = wiDlgFenster();
    LsdZelle* frei = nullptr;
    for (LsdZelle& z : lsdZellen) {
        if (z.dialog == d && z.liste == liste) return z.geaendert;
        if (!frei && (!z.dialog || !IsWindow(z.dialog))) frei = &z;
    }
    if (!frei) frei = &lsdZellen[0];
    *frei = {d, liste, 1};
    return frei->geaendert;
}

const void* lsdSatz(int liste, int zeile) { return zeile >= 0 && zeile < ElzAnzahl(liste) ? ElzSatz(liste, zeile) : nullptr; }
int lsdGroesse(int liste) { return ElzSaetze(liste)->groesse; }

void lsdGeaendert(int liste)
{
    ElzGeaendertSetzen(liste, 1);
    lsdVorher(liste) = 1;
}

bool lsdEndeAbgebrochen = false;

// Esc on the list and the window's close button ask as the exit would, but
// with Abbrechen: the list stays open and keeps what was typed, a cell
// still open among it.
void lsdSchliessen(const LsdRuf& r)
{
    LisEditUebernehmen(r.liste);
    if (ElzGeaendert(r.liste)) {
        const int a = wiFrageAbbruch(TextNr(39), 0);
        if (a == 2) return;
        if (a == 1) {
            if (r.speichern() != 0) return;
        } else {
            ElzGeaendertSetzen(r.liste, 0);
        }
    }
    wiDlgSchliessen();
}

}  // namespace

void LsdEreignis(int liste, int ereignis)
{
    if (ereignis == LISEDITAUF) lsdVorher(liste) = ElzGeaendert(liste);
}

int LsdBefehl(const LsdRuf& r, int id)
{
    if (id >= LSD_SATZ_NEU && id <= LSD_SATZ_LETZTER) {
        ElzBefehl(r.liste, id);
        lsdGeaendert(r.liste);
        return 1;
    }
    switch (id) {
    case 1:
        if (LisEditFokus(r.liste)) {
            // Enter in a cell takes what was typed and goes on as Enter on
            // the list does.
            LisEditUebernehmen(r.liste);
            if (r.zellePasst && !r.zellePasst()) return 1;
            LisEditEnde(r.liste);
        } else if (wiGrbuAusloesen()) {
            return 1;
        }
        // A row Enter added and nothing was typed into is not added again:
        // its first cell is edited.
        if (const int akt = LisAkt(r.liste); !ElsEnterZeileUnberuehrt(r.liste, akt, lsdSatz(r.liste, akt), lsdGroesse(r.liste))) {
            ElzBefehl(r.liste, LSD_SATZ_NEU_DARUNTER);
            lsdGeaendert(r.liste);
            const int neu = LisAkt(r.liste);
            ElsEnterZeileMerken(r.liste, neu, lsdSatz(r.liste, neu), lsdGroesse(r.liste));
        }
        LisEditStart(r.liste, LisAkt(r.liste), 1, 1, r.zelleText, r.zelleSpeichern);
        return 1;
    case 2: {
        const int zelle = LisEditAbbruch(r.liste);
        if (zelle == 2) ElzGeaendertSetzen(r.liste, lsdVorher(r.liste));
        if (!zelle) lsdSchliessen(r);
        return 1;
    }
    case LSD_SPEICHERN:
        LisEditUebernehmen(r.liste);
        if (r.speichern() == 0) wiDlgSchliessen();
        return 1;
    case LSD_VERWERFEN:
        // Rows typed since the last save are not dropped without a word,
        // the open cell's typing among them.
        LisEditUebernehmen(r.liste);
        if (ElzGeaendert(r.liste) && !wiFrageArt("Die ge\xE4nderten Zeilen verwerfen?", 1)) return 1;
        ElzGeaendertSetzen(r.liste, 0);
        wiDlgSchliessen();
        return 1;
    case LSD_ENDE_FRAGEN:
        LisEditUebernehmen(r.liste);
        if (ElzGeaendert(r.liste)) {
            const int a = wiFrageAbbruch(TextNr(39), 0);
            if (a == 2 || (a == 1 && r.speichern() != 0))
                lsdEndeAbgebrochen = true;
            else if (a == 0)
                ElzGeaendertSetzen(r.liste, 0);
        }
        return 1;
    case LSD_EINZELN:
        if (r.einzeln) r.einzeln(LisAkt(r.liste));
        return r.einzeln != nullptr;
    case LSD_EINZELN_GESPEICHERT:
        lsdGeaendert(r.liste);
        wiItemAuffrischen(r.liste);
        return 1;
    default: return 0;
    }
}

int LsdSchliessKnopf(const LsdRuf& r, UINT nachricht, WPARAM wp)
{
    if (nachricht != WM_SYSCOMMAND || (wp & 0xFFF0) != SC_CLOSE) return 0;
    // Left to the window manager, the close would go straight to the exit,
    // whose question has no Abbrechen and takes Esc as Nein. A cell being
    // typed is taken, not put back as Esc in it would be.
    lsdSchliessen(r);
    return 1;
}

bool LsdAlleKlaeren()
{
    for (const char* name : {"AppArtListe", "AppStkListe", "SPSInfoListe", "FarbListe"}) {
        HWND d = wiDlgSuchen(name);
        if (!d) continue;
        lsdEndeAbgebrochen = false;
        SendMessage(d, WM_COMMAND, LSD_ENDE_FRAGEN, 0);
        if (lsdEndeAbgebrochen) return false;
    }
    return true;
}
