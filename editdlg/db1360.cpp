// Renumbering the number fields and numeric component texts of one item's
// placed components within a range.
#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editdlg/bmtexte.h"
#include "equipment/app.h"
#include "equipment/fstx.h"
#include "equipment/ngestext.h"
#include "equipment/nhuliste.h"
#include "equipment/nzustext.h"
#include "model/beffifo.h"
#include "editdlg/dbdialog.h"
#include "editor/edtseite.h"
#include "equipment/ges.h"
#include "model/dienste.h"
#include "model/textvar.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// Finds and renumbers the plain numbers on an item's placed components. Db1360Platzierte and
// Db1360Texte copy the components and their component texts, and Db1360Zahl accepts a text only
// when it is all digits. Db1360Bereich reports the lowest and highest such number.
// Db1360Umnummerieren gives each value within von..bis the next number counting from start. The
// modal DB1360 dialog proposes that range, with start at its low end, and runs the renumbering on
// OK.
std::vector<appbteil> Db1360Platzierte(uint32_t id)
{
    std::vector<appbteil> v;
    HulBauteileDurchlaufen(
        id, 2,
        [](const appbteil* b, void* u) {
            if (b->platziert != 0) static_cast<std::vector<appbteil>*>(u)->push_back(*b);
        },
        &v);
    return v;
}

bool Db1360Zahl(const char* t, int* wert)
{
    // At most 9 digits, so atoi cannot overflow int; empty text is no number.
    if (!t[0] || !nurziffern(t) || std::strlen(t) > 9) return false;
    *wert = std::atoi(t);
    return true;
}

std::vector<appztext> Db1360Texte(const appbteil& b)
{
    std::vector<appztext> v;
    ZtxDurchlaufen(
        b.id, b.cd, b.nr, 1, [](const appztext* t, void* u) { static_cast<std::vector<appztext>*>(u)->push_back(*t); },
        &v);
    return v;
}

}  // namespace

void Db1360Bereich(uint32_t id, int* von, int* bis)
{
    int lo = INT_MAX, hi = INT_MIN, w;
    const auto nimm = [&](const char* t) {
        if (Db1360Zahl(t, &w)) lo = std::min(lo, w), hi = std::max(hi, w);
    };
    for (const appbteil& b : Db1360Platzierte(id)) {
        nimm(b.bs);
        for (const appztext& t : Db1360Texte(b)) nimm(t.text);
    }
    *von = lo == INT_MAX ? 0 : lo;
    *bis = hi == INT_MIN ? 0 : hi;
}

int Db1360Umnummerieren(uint32_t id, int von, int bis, int start)
{
    int n = 0, w;
    char neu[16];
    // b is a copy, changed and written back. Numbers go in walk order, each component's number
    // field before its texts. With von 7, bis 12 and start 1, field "12" becomes "1" and text "7"
    // becomes "2", while "A3" stays.
    for (appbteil b : Db1360Platzierte(id)) {
        if (Db1360Zahl(b.bs, &w) && w >= von && w <= bis) {
            std::snprintf(neu, sizeof neu, "%d", start++);
            // Code and number are kept to address the entry being rewritten.
            const std::string code = b.cd;
            const int nr = b.nr;
            strkopie(b.bs, neu, BTLBSSUP);
            BtlEintragAendern(id, code.c_str(), nr, &b);
            GtxTextSetzen(id, code.c_str(), nr, 99, "");
            ++n;
        }
        for (const appztext& t : Db1360Texte(b)) {
            if (!Db1360Zahl(t.text, &w) || w < von || w > bis) continue;
            std::snprintf(neu, sizeof neu, "%d", start++);
            ZtxTextSetzen(id, t.code, t.nr, t.zeile, neu);
            FstxZTextLoeschen(id, t.code, t.nr, t.zeile);
            ++n;
        }
    }
    // Runs once after all changes, even when nothing was renumbered; the count is returned.
    AppListenSortieren();
    AppGeaendert(id, 1);
    BefEinreihenCode(1);
    return n;
}

// ---- Dialog DB1360 ------------------------------------------------------------------------------

namespace {

uint32_t d60Id = 0;

int d60Init(int, const char* const*)
{
    wiDlgModal();
    DbDlgAnfang(DBBETRMITTEL);
    appgeraet g{};
    GesHolen(d60Id, &g);
    ModGeraet m{};
    strkopie(m.kg, g.kg, MODTEXTSUP);
    strkopie(m.kz, g.kz, MODTEXTSUP);
    int von = 0, bis = 0;
    Db1360Bereich(d60Id, &von, &bis);
    DbFuellen f;
    wiTextSetzen(DB1360_KENNUNG, g.kg);
    wiTextSetzen(DB1360_TYP, g.tt);
    wiTextSetzen(DB1360_VOLLE_KENNUNG, BMKennung(&m));
    wiZahlSetzen(DB1360_VON, von);
    wiZahlSetzen(DB1360_BIS, bis);
    // Start proposes the lowest number found.
    wiZahlSetzen(DB1360_START, von);
    return 0;
}

int d60Exit()
{
    DbDlgEnde(DBBETRMITTEL);
    return 0;
}

int d60Befehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (DbEnter()) return 1;
        [[fallthrough]];
    case DB1360_OK: {
        // All three values are read before the dialog closes.
        const int von = wiZahlHolen(DB1360_VON), bis = wiZahlHolen(DB1360_BIS), start = wiZahlHolen(DB1360_START);
        wiDlgSchliessen();
        Db1360Umnummerieren(d60Id, von, bis, start);
        EdtAnsichtAktualisieren();
        return 1;
    }
    case 2:
    case DB1360_ABBRECHEN: wiDlgSchliessen(); return 1;
    default: return 0;
    }
}

}  // namespace

void DB1360Oeffnen(uint32_t id, HWND besitzer)
{
    d60Id = id;
    // With an owner the dialog opens under it; otherwise it opens as an editor dialog.
    if (besitzer)
        wiDlgOeffnenUnter(besitzer, "DB1360", d60Init, d60Exit, d60Befehl, 0, nullptr);
    else
        EdtDialogOeffnen("DB1360", d60Init, d60Exit, d60Befehl);
}
