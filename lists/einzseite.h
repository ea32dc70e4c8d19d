// The buttons the single-entry dialogs of the lists share: OK (unless the
// list control takes Enter) and "Übernehmen" save, closing when "Schließen
// nach Übernehmen" is ticked; the next row and the window's close button
// ask to save a changed entry first, and Abbrechen stays on it with what
// was typed; Esc and "Abbrechen" drop the changes and close. A save function
// may return bool: false (it refused the entry and said why) keeps the
// dialog open on its row.
#pragma once

#include <type_traits>

#include "config/reaktion.h"
#include "platform/basis/winconst.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/wiwerk.h"
#include "resources/velmo/listdlg_ids.h"

template <typename Speichern>
bool EinzSeiteGespeichert(Speichern& speichern)
{
    if constexpr (std::is_same_v<decltype(speichern()), bool>)
        return speichern();
    else {
        speichern();
        return true;
    }
}

// `geaendert` is the dialog's changed flag, `zeile` the row it shows;
// `lp` carries the row of command EINZ_ZEILE. True when `id` was one of them.
template <typename Speichern, typename Zeigen>
bool EinzSeiteKnopf(int id, LPARAM lp, int& geaendert, int& zeile, Speichern speichern, Zeigen zeigen)
{
    switch (id) {
    case 1:
        if (wiGrbuAusloesen()) return true;
        [[fallthrough]];
    case EINZ_SPEICHERN:
        if (EinzSeiteGespeichert(speichern) && wiKnopf(EINZ_SCHLIESSEN_NACH)) wiDlgSchliessen();
        return true;
    case EINZ_ZEILE:
        if (geaendert) {
            const int a = wiFrageAbbruch(TextNr(39), 0);
            if (a == 2 || (a == 1 && !EinzSeiteGespeichert(speichern))) return true;
        }
        zeile = static_cast<int>(lp);
        zeigen();
        return true;
    case 2:
    case EINZ_VERWERFEN:
        geaendert = 0;
        wiDlgSchliessen();
        return true;
    default: return false;
    }
}

// The window's close button (WM_SYSCOMMAND SC_CLOSE): left to the window
// manager, the close would go straight to the exit, whose question has no
// Abbrechen and takes Esc and the box's close button as Nein. True when
// the message was the close button's.
template <typename Speichern>
bool EinzSeiteSchliessKnopf(UINT nachricht, WPARAM wp, int& geaendert, Speichern speichern)
{
    if (nachricht != WM_SYSCOMMAND || (wp & 0xFFF0) != SC_CLOSE) return false;
    if (geaendert) {
        const int a = wiFrageAbbruch(TextNr(39), 0);
        if (a == 2 || (a == 1 && !EinzSeiteGespeichert(speichern))) return true;
        geaendert = 0;
    }
    wiDlgSchliessen();
    return true;
}
