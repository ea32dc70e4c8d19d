// The terminal-text window DB1358: for one item, the choices handed to the
// terminal text generator (which entries, in which order, from and to) and
// optionally a pair of fixed terminal symbols from the defaults.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/vorgaben.h"
#include "editdlg/bmdlg.h"
#include "editdlg/bmtexte.h"
#include "editdlg/bmlisten.h"
#include "editdlg/dbdialog.h"
#include "editor/edtseite.h"
#include "editor/klemmen.h"
#include "equipment/app.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/nhuliste.h"
#include "model/dienste.h"
#include "model/textvar.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// Gathers, for one item, what the terminal text generator needs and runs it. d58Init fills the
// radio groups and a combo of symbol pairs that Db1358Paare builds from two defaults, capped at
// D58PAARSUP pairs. d58Zeigen shows the item's identifier, type and position, and d58Ausfuehren
// hands the choices to KlemmenErzeugen or KlemmenErzeugenMit. All state lives in the single d58
// record, so only one window exists at a time. DB1358Oeffnen and DB1358Zeigen set its item and
// post DB1358_ZEIGEN to an open window.
constexpr int D58PAARSUP = 50;  // symbol pairs of the combo box

struct D58Zustand {
    // Dialog window, 0 while closed; DB1358Oeffnen opens a new window only then.
    HWND fenster = 0;
    // id is the item asked for and gezeigt the one last shown; the 2999 refresh compares them.
    uint32_t id = 0, gezeigt = 0;
    // Initial choice of radio group DB1358_KLEMMEN; only d58Init applies it.
    int modus = 0;
    // AppAenderZaehler value at the last show, -1 before any.
    int zaehler = -1;
};
D58Zustand d58;

}  // namespace

std::vector<std::string> Db1358Paare()
{
    char a[VGBWERTSUP + 1] = "", b[VGBWERTSUP + 1] = "";
    VgbText("KSKlvBtl", a, VGBWERTSUP);
    VgbText("KSKlvBtl1", b, VGBWERTSUP);
    // The space keeps the last word of one default from joining the first word of the other. Words
    // pair in order and an odd last word is dropped: "a b c" with an empty second default gives
    // only "A B".
    std::string alle = std::string(a) + " " + b;
    std::vector<std::string> w;
    size_t p = 0;
    while (true) {
        p = alle.find_first_not_of(' ', p);
        if (p == std::string::npos) break;
        const size_t e = alle.find(' ', p);
        std::string wort = alle.substr(p, e == std::string::npos ? std::string::npos : e - p);
        for (char& c : wort) c = static_cast<char>(zgross(static_cast<unsigned char>(c)));
        w.push_back(wort);
        if (e == std::string::npos) break;
        p = e;
    }
    std::vector<std::string> paare;
    for (size_t i = 0; i + 1 < w.size() && paare.size() < static_cast<size_t>(D58PAARSUP); i += 2)
        paare.push_back(w[i] + " " + w[i + 1]);
    return paare;
}

namespace {

// Shows the item; false when it no longer exists.
bool d58Zeigen()
{
    appgeraet g{};
    // A nonzero result means the item is gone, and the caller then closes the window.
    if (GesHolen(d58.id, &g) != 0) return false;
    d58.gezeigt = d58.id;
    d58.zaehler = AppAenderZaehler();
    char kenn[HULKENNSUP + 1] = "", pos[120] = "";
    modh::BMKennungHolen(kenn, sizeof kenn, d58.id);
    appbteil h{};
    // The position is filled only for a placed H component; otherwise it stays empty.
    if (BtlSuchen(d58.id, "H", 0, &h) == 1 && h.platziert) {
        QvwPosText(pos, sizeof pos, h.ze, h.x, h.y);
        if (BmdStammZeigen()) ZeiStammVorsetzen(pos, sizeof pos, h.ze);
    }
    DbFuellen f;
    wiTextSetzen(DB1358_KENNUNG, kenn);
    wiTextSetzen(DB1358_BAUTEIL, g.tt);
    wiTextSetzen(DB1358_POSITION, pos);
    return true;
}

// The pair combo is usable only while the second button of DB1358_KLEMMEN is chosen.
void d58Combo() { wiItemFrei(DB1358_PAAR, wiRadio(DB1358_KLEMMEN, 2) == 1); }

void d58Ausfuehren()
{
    char von[11] = "", bis[11] = "";
    wiTextHolen(DB1358_VON, von, 10);
    wiTextHolen(DB1358_BIS, bis, 10);
    const int filter = wiRadio(DB1358_ALLE, 3), ordnung = wiRadio(DB1358_ART_1, 4);
    if (wiRadio(DB1358_KLEMMEN, 2) == 1) {
        char paar[64] = "", a[32] = "", b[32] = "";
        wiComboWahlText(DB1358_PAAR, paar, 63);
        // Splits the chosen pair into its two symbols; with an empty combo both stay empty.
        std::sscanf(paar, "%31s %31s", a, b);
        KlemmenErzeugenMit(d58.id, filter, ordnung, von, bis, a, b);
    } else {
        KlemmenErzeugen(d58.id, filter, ordnung, von, bis);
    }
    if (wiKnopf(DB1358_SCHLIESSEN_DANACH)) wiDlgSchliessen();
}

int d58Init(int, const char* const*)
{
    wiGrenzenSetzen({{DB1358_VON, 10}, {DB1358_BIS, 10}});
    DbDlgAnfang(DBBETRMITTEL);
    d58.fenster = wiDlgFenster();
    {
        DbFuellen f;
        wiRadioSetzen(DB1358_ALLE, 0, 3);
        wiRadioSetzen(DB1358_KLEMMEN, d58.modus ? 1 : 0, 2);
        wiRadioSetzen(DB1358_ART_1, 0, 4);
        wiKnopfSetzen(DB1358_SCHLIESSEN_DANACH, 1);
        for (const std::string& p : Db1358Paare()) wiComboAnhaengen(DB1358_PAAR, p.c_str());
        if (wiComboAnzahl(DB1358_PAAR) > 0) wiComboWahlSetzen(DB1358_PAAR, 0);
    }
    d58Combo();
    // Posted rather than closed here, so the close runs after initialisation has returned.
    if (!d58Zeigen()) PostMessage(d58.fenster, WM_COMMAND, DB1358_ZU, 0);
    return 0;
}

int d58Exit()
{
    d58.fenster = 0;
    DbDlgEnde(DBBETRMITTEL);
    return 0;
}

int d58Befehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    case 1:
        // Enter (id 1) acts as OK unless DbEnter takes it.
        if (DbEnter()) return 1;
        [[fallthrough]];
    case DB1358_OK: d58Ausfuehren(); return 1;
    case 2:
    case DB1358_SCHLIESSEN:
    case DB1358_ZU: wiDlgSchliessen(); return 1;
    case DB1358_ZEIGEN:
    case 2999:
        // DB1358_ZEIGEN always reshows; 2999 reshows only when the item or the change counter has
        // moved since the last show.
        if ((id == DB1358_ZEIGEN || d58.id != d58.gezeigt || AppAenderZaehler() != d58.zaehler) && !d58Zeigen())
            wiDlgSchliessen();
        return 1;
    case DB1358_KLEMMEN:
    case DB1358_KABEL:
        if (!DbFuellt()) d58Combo();
        return 1;
    default: return 0;
    }
}

}  // namespace

void DB1358Oeffnen(uint32_t id, int modus)
{
    d58.id = id;
    d58.modus = modus;
    // An open window keeps its radio choice, and the posted DB1358_ZEIGEN changes only the item
    // shown.
    if (d58.fenster) {
        PostMessage(d58.fenster, WM_COMMAND, DB1358_ZEIGEN, 0);
        SetForegroundWindow(d58.fenster);
        return;
    }
    EdtDialogOeffnen("DB1358", d58Init, d58Exit, d58Befehl);
}

void DB1358Zeigen(uint32_t id)
{
    d58.id = id;
    // Without an open window only the stored item changes.
    if (d58.fenster) PostMessage(d58.fenster, WM_COMMAND, DB1358_ZEIGEN, 0);
}
