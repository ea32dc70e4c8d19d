// Layers of the editor (DB1104): the current layer in a combo box, the
// visible layers as the selection of a list, the layer lock. Only layers
// with a name are listed; each list entry carries its layer as item data.
#include <cstdio>

#include "editdlg/einstell.h"
#include "editdlg/einstint.h"
#include "controls/elzeile.h"
#include "editor/befausf.h"
#include "editor/edtseite.h"
#include "model/beffifo.h"
#include "platform/fenster/nachricht.h"
#include "model/einstell.h"
#include "model/tempzeic.h"
#include "winlib/dlgitem.h"
#include "resources/eddb/einstell_ids.h"

namespace {

// The command codes this dialog queues. LAY takes the new current layer, LRA takes a layer number
// and 1 or 0 for its visibility, and LRS takes the lock checkbox state.
constexpr int LAY_LAY = 15, LAY_LRA = 16, LAY_LRS = 17;
// Layers are numbered 1..LAYSUP. laySicht is indexed by layer number, so it has LAYSUP + 1 entries
// and index 0 is never used.
constexpr int LAYSUP = 20;

// -1 means nothing has been shown yet. A full fill writes every control regardless of these
// values.
int layAktuell = -1;          // current layer at the last fill
int laySicht[LAYSUP + 1]{};   // visibility at the last fill
int laySperre = -1;

// Reads the item data stored for entry n, which is the layer number. The combo box and the list
// need different messages, so the id picks which one. The entry index can differ from the layer
// because unnamed layers are skipped.
int layVon(int id, int n)
{
    return static_cast<int>(SendMessage(wiItem(id), id == DB1104_AKTUELLER_LAYER ? CB_GETITEMDATA : LB_GETITEMDATA,
                                        static_cast<WPARAM>(n), 0));
}

// With voll set, both controls are rebuilt from the named layers. Otherwise, as on refresh id
// 2999, only values that moved since the last fill are written, so the user's current selection is
// not reset. DbFuellen makes DbFuellt true, so handlers ignore the notifications the filling
// causes.
void layFuellen(bool voll)
{
    const STT s = EstZustand();
    DbFuellen f;
    if (voll) {
        wiComboLeeren(DB1104_AKTUELLER_LAYER);
        wiListeLeeren(DB1104_SICHTBAR);
        for (int n = 1; n <= LAYSUP; ++n) {
            char name[STIFTNAMESUP + 1] = "";
            LayerName(n, name);
            if (name[0] == '\0') continue;
            char t[STIFTNAMESUP + 16];
            // A layer 3 named "Walls" is listed as " 3 Walls" in both controls.
            std::snprintf(t, sizeof t, "%2d %s", n, name);
            const int c = wiComboAnhaengen(DB1104_AKTUELLER_LAYER, t);
            SendMessage(wiItem(DB1104_AKTUELLER_LAYER), CB_SETITEMDATA, static_cast<WPARAM>(c), n);
            const int l = wiListeAnhaengen(DB1104_SICHTBAR, t);
            SendMessage(wiItem(DB1104_SICHTBAR), LB_SETITEMDATA, static_cast<WPARAM>(l), n);
        }
    }
    if (voll || s.layer != layAktuell) {
        const int anzahl = static_cast<int>(SendMessage(wiItem(DB1104_AKTUELLER_LAYER), CB_GETCOUNT, 0, 0));
        // Stays -1 when the current layer has no name and is not listed; the combo box then shows
        // no selection.
        int wahl = -1;
        for (int i = 0; i < anzahl; ++i)
            if (layVon(DB1104_AKTUELLER_LAYER, i) == s.layer) wahl = i;
        wiComboWahlSetzen(DB1104_AKTUELLER_LAYER, wahl);
        layAktuell = s.layer;
    }
    const int anzahl = wiListeAnzahl(DB1104_SICHTBAR);
    for (int i = 0; i < anzahl; ++i) {
        const int n = layVon(DB1104_SICHTBAR, i);
        const int sicht = LayerSichtbar(n) ? 1 : 0;
        if (voll || sicht != laySicht[n]) wiListeMarkSetzen(DB1104_SICHTBAR, i, sicht);
        laySicht[n] = sicht;
    }
    const int sperre = BefFlags()->speicherLayer != 0 ? 1 : 0;
    if (voll || sperre != laySperre) wiKnopfSetzen(DB1104_SPERREN, sperre);
    laySperre = sperre;
}

// Every listed layer whose selection differs from its visibility gets LRA.
void layUebernehmen()
{
    const int anzahl = wiListeAnzahl(DB1104_SICHTBAR);
    for (int i = 0; i < anzahl; ++i) {
        const int n = layVon(DB1104_SICHTBAR, i);
        const int an = wiListeMarkiert(DB1104_SICHTBAR, i) ? 1 : 0;
        if (an != (LayerSichtbar(n) ? 1 : 0)) {
            BefEinreihenInt2(LAY_LRA, n, an);
            // Records what was queued so the next refresh does not rewrite the mark before the
            // command has run.
            laySicht[n] = an;
        }
    }
}

int layInit(int, const char* const*)
{
    DbDlgAnfang(DBEINSTELL);
    layFuellen(true);
    return 0;
}

int layExit()
{
    DbDlgEnde(DBEINSTELL);
    return 0;
}

int layBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM)
        return ElzOwnerDraw(DB1104_SICHTBAR, nullptr, nachricht, static_cast<int>(wp), lp);
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    if (EstSchliessen(id)) return 1;
    switch (id) {
    case 2999: layFuellen(false); return 1;
    case DB1104_SICHTBAR:
        // Marks set by a fill or by the invert button arrive while DbFuellt is true and are not
        // taken as user changes.
        if (HIWORD(wp) == LBN_SELCHANGE && !DbFuellt()) layUebernehmen();
        return 1;
    case DB1104_AKTUELLER_LAYER:
        if (EstGewaehlt(wp)) {
            const int n = wiComboWahl(DB1104_AKTUELLER_LAYER);
            // An empty selection yields 0. Only a listed layer that differs from the current one
            // is queued.
            const int layer = n >= 0 ? layVon(DB1104_AKTUELLER_LAYER, n) : 0;
            if (layer > 0 && layer != EstZustand().layer) {
                BefEinreihenInt(LAY_LAY, layer);
                layAktuell = layer;
            }
        }
        return 1;
    case DB1104_SPERREN:
        if (EstGeklickt(wp)) {
            // laySperre takes the queued value so a refresh does not write the checkbox back, and
            // the drawing is flagged as changed.
            BefEinreihenInt(LAY_LRS, laySperre = wiKnopf(DB1104_SPERREN));
            TzGeaendertSetzen();
        }
        return 1;
    case DB1104_UMKEHREN: {
        const int anzahl = wiListeAnzahl(DB1104_SICHTBAR);
        if (anzahl == 0) return 1;
        // All entries are set to the opposite of the first entry's mark, not each one flipped. For
        // example, [on, off, on] becomes all off.
        const int neu = wiListeMarkiert(DB1104_SICHTBAR, 0) ? 0 : 1;
        {
            DbFuellen f;
            for (int i = 0; i < anzahl; ++i) wiListeMarkSetzen(DB1104_SICHTBAR, i, neu);
        }
        // Runs after the guard has closed, so each entry whose new mark differs from its layer's
        // visibility gets an LRA command.
        layUebernehmen();
        return 1;
    }
    default: return 0;
    }
}

}  // namespace

void DB1104Oeffnen() { EdtDialogOeffnen("DB1104", layInit, layExit, layBefehl); }
