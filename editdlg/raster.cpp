// Position, origin and grid of the editor (DB1102). The fields follow the
// graphic state and the grid of the command execution; a relative field is
// rewritten only when the relative position itself moved, so typing into
// one never fights the refresh. The grid switch is the editor's own, kept
// with its grid; switching the grid off keeps the steps it had for
// switching it on again (for the whole run).
#include "editdlg/dbteile.h"
#include "editdlg/einstell.h"
#include "editdlg/einstint.h"
#include "editor/befausf.h"
#include "editor/edtseite.h"
#include "model/beffifo.h"
#include "platform/fenster/nachricht.h"
#include "winlib/dlgitem.h"
#include "resources/eddb/einstell_ids.h"

namespace {

constexpr int RAS_BA = 21, RAS_SW = 142, RAS_CS = 143, RAS_CL = 144, RAS_MKT = 145;
constexpr double RASFEIN = 0.1;  // the step while the grid is off

struct RasGezeigt {
    double x, y, mkx, mky, swx, swy;
    double relx, rely;  // the relative values last written
    int an;             // the grid switch last shown
};
RasGezeigt rasGezeigt{};
double rasGemerkt[2] = {RASFEIN, RASFEIN};  // steps before it went off

void rasFuellen(bool voll)
{
    const STT s = EstZustand();
    const BEFRASTER* r = BefRasterWerte();
    RasGezeigt& a = rasGezeigt;
    DbFuellen f;
    const double relx = s.x - r->mkx, rely = s.y - r->mky;
    if (voll || relx != a.relx) DlgZahlSetzen(DB1102_RELATIV_X, a.relx = relx);
    if (voll || rely != a.rely) DlgZahlSetzen(DB1102_RELATIV_Y, a.rely = rely);
    if (voll || s.x != a.x) DlgZahlSetzen(DB1102_ABSOLUT_X, s.x);
    if (voll || s.y != a.y) DlgZahlSetzen(DB1102_ABSOLUT_Y, s.y);
    if (voll || r->mkx != a.mkx) DlgZahlSetzen(DB1102_NULLPUNKT_X, r->mkx);
    if (voll || r->mky != a.mky) DlgZahlSetzen(DB1102_NULLPUNKT_Y, r->mky);
    if (voll || r->swx != a.swx) DlgZahlSetzen(DB1102_RASTER_X, r->swx);
    if (voll || r->swy != a.swy) DlgZahlSetzen(DB1102_RASTER_Y, r->swy);
    wiKnopfSetzen(DB1102_NULLPUNKT_GESETZT, r->mkx != 0 || r->mky != 0);
    const int an = r->aus ? 0 : 1;
    if (voll || an != a.an) wiKnopfSetzen(DB1102_RASTER_EIN, a.an = an);
    a.x = s.x;
    a.y = s.y;
    a.mkx = r->mkx;
    a.mky = r->mky;
    a.swx = r->swx;
    a.swy = r->swy;
}

int rasInit(int, const char* const*)
{
    DbDlgAnfang(DBEINSTELL);
    rasFuellen(true);
    return 0;
}

int rasExit()
{
    DbDlgEnde(DBEINSTELL);
    return 0;
}

int rasBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    if (EstSchliessen(id)) return 1;
    switch (id) {
    case 2999: rasFuellen(false); return 1;
    case DB1102_RELATIV_X:
    case DB1102_RELATIV_Y:
        if (EstGetippt(wp)) {
            RasGezeigt& a = rasGezeigt;
            a.relx = wiDezHolen(DB1102_RELATIV_X);
            a.rely = wiDezHolen(DB1102_RELATIV_Y);
            BefEinreihenXY(RAS_BA, a.relx + wiDezHolen(DB1102_NULLPUNKT_X), a.rely + wiDezHolen(DB1102_NULLPUNKT_Y));
        }
        return 1;
    case DB1102_ABSOLUT_X:
    case DB1102_ABSOLUT_Y:
        if (EstGetippt(wp))
            BefEinreihenXY(RAS_BA, rasGezeigt.x = wiDezHolen(DB1102_ABSOLUT_X),
                           rasGezeigt.y = wiDezHolen(DB1102_ABSOLUT_Y));
        return 1;
    case DB1102_NULLPUNKT_X:
    case DB1102_NULLPUNKT_Y:
        if (EstGetippt(wp))
            BefEinreihenXY(RAS_MKT, rasGezeigt.mkx = wiDezHolen(DB1102_NULLPUNKT_X),
                           rasGezeigt.mky = wiDezHolen(DB1102_NULLPUNKT_Y));
        return 1;
    case DB1102_RASTER_X:
    case DB1102_RASTER_Y:
        if (EstGetippt(wp))
            BefEinreihenXY(RAS_SW, rasGezeigt.swx = wiDezHolen(DB1102_RASTER_X),
                           rasGezeigt.swy = wiDezHolen(DB1102_RASTER_Y));
        return 1;
    case DB1102_NULLPUNKT_GESETZT:
        if (EstGeklickt(wp)) {
            const STT s = EstZustand();
            if (wiKnopf(DB1102_NULLPUNKT_GESETZT))
                BefEinreihenXY(RAS_MKT, s.x, s.y);
            else
                BefEinreihenXY(RAS_MKT, 0, 0);
        }
        return 1;
    case DB1102_RASTER_EIN:
        if (EstGeklickt(wp)) {
            const int an = wiKnopf(DB1102_RASTER_EIN);
            BefRasterWerte()->aus = an ? 0 : 1;
            rasGezeigt.an = an;
            if (an) {
                BefEinreihenXY(RAS_SW, rasGemerkt[0], rasGemerkt[1]);
            } else {
                rasGemerkt[0] = BefRasterWerte()->swx;
                rasGemerkt[1] = BefRasterWerte()->swy;
                BefEinreihenXY(RAS_SW, RASFEIN, RASFEIN);
            }
        }
        return 1;
    case DB1102_NULLPUNKT_LOESCHEN: BefEinreihenCode(RAS_CL); return 1;
    case DB1102_SETZEN: BefEinreihenCode(RAS_CS); return 1;
    default: return 0;
    }
}

}  // namespace

void DB1102Oeffnen() { EdtDialogOeffnen("DB1102", rasInit, rasExit, rasBefehl); }
