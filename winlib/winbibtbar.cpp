// Tool bar of the common-controls kind of the window library: a bar along
// the top of the main window with up to WITBARSUP buttons whose bitmaps
// (button-face copies) and tooltip texts are kept here; the main window
// answers the bar's tooltip requests with wiTbarText. Prefix `wiTbar`
// (file helpers `wt`). May call platform/, support/, wibild.h and the frame
// record (anwdaten.h).
#include <cstring>

#include "platform/ctl/ctl_tbar.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "support/texte.h"
#include "winlib/anwdaten.h"
#include "winlib/wibild.h"
#include "winlib/winbib.h"

namespace {

// One record per button added through wtHinzu; separators get none, so an index here is not the
// toolbar's own button index. The bitmap handle stays here until wiTbarBilderWeg deletes it.
struct WtKnopf {
    HBITMAP bitmap;
    int id;
    char tipp[WITBARTEXTSUP + 1];
};

// Zero means there is no bar. Every public function except wiTbarText and wiTbarHoehe checks this
// first.
HWND wtFenster = 0;
// The index of the empty string added in wiTbarInit. Each button takes it as iString, so no button
// shows a label, and tooltips come from wiTbarText instead.
int wtLeerText = 0;
int wtHoehe = 0;
WtKnopf wtKnoepfe[WITBARSUP];
// Counts the entries of wtKnoepfe. It is capped at WITBARSUP and does not count separators.
int wtAnzahl = 0;

int wtHinzu(HBITMAP bitmap, int id, const char* tipp)
{
    // A refused button still consumes the caller's bitmap: it is deleted here, and the call
    // returns -1.
    if (!wtFenster || wtAnzahl >= WITBARSUP) {
        if (bitmap) DeleteObject(bitmap);
        return -1;
    }
    int bild = -1;
    if (bitmap) {
        TBADDBITMAP ab{0, bitmap};
        // With one image, TB_ADDBITMAP answers that image's index in the bar's image list. A
        // button without a bitmap keeps index -1.
        bild = static_cast<int>(SendMessage(wtFenster, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&ab)));
    }
    TBBUTTON k{};
    k.iBitmap = bild;
    k.idCommand = id;
    k.fsState = TBSTATE_ENABLED;
    k.fsStyle = TBSTYLE_BUTTON;
    k.iString = wtLeerText;
    SendMessage(wtFenster, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&k));
    // The record is stored only after the button has been sent, so wiTbarText finds only buttons
    // that exist on the bar.
    WtKnopf& w = wtKnoepfe[wtAnzahl++];
    w.bitmap = bitmap;
    w.id = id;
    strkopie(w.tipp, tipp ? tipp : "", WITBARTEXTSUP);
    return 0;
}

}  // namespace

HWND wiTbarInit()
{
    plTbarKlasseRegistrieren();
    if (wtFenster && IsWindow(wtFenster)) DestroyWindow(wtFenster);
    // Reinitialising forgets all earlier records, so wiTbarText answers nothing until buttons are
    // added again.
    wtAnzahl = 0;
    wtFenster = CreateWindowEx(0, TOOLBARCLASSNAME, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0,
                               0, 0, anwHauptfenster(), static_cast<HMENU>(WITBARID), anwInstanz(), nullptr);
    if (!wtFenster) return 0;
    // TB_BUTTONSTRUCTSIZE has to reach the bar before any TB_ADDBUTTONS.
    SendMessage(wtFenster, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    wtLeerText = static_cast<int>(SendMessage(wtFenster, TB_ADDSTRING, 0, reinterpret_cast<LPARAM>("")));
    SendMessage(wtFenster, TB_AUTOSIZE, 0, 0);
    RECT r{};
    GetWindowRect(wtFenster, &r);
    // The height is measured after TB_AUTOSIZE, so it reflects the bar as the control has laid it
    // out.
    wtHoehe = r.bottom - r.top;
    return wtFenster;
}

void wiTbarGroesse(int knopf, int bild, int hoehe)
{
    if (!wtFenster) return;
    SendMessage(wtFenster, TB_SETBUTTONSIZE, 0, MAKELPARAM(knopf, knopf));
    SendMessage(wtFenster, TB_SETBITMAPSIZE, 0, MAKELPARAM(bild, bild));
    SendMessage(wtFenster, TB_AUTOSIZE, 0, 0);
    // From here on, wiTbarHoehe answers the given height rather than a measured one.
    wtHoehe = hoehe;
}

int wiTbarKnopf(int id, const char* bild, const char* tipp)
{
    // The bitmap is loaded only when wtHinzu will accept it, so a full or missing bar costs no
    // load.
    return wtHinzu(wtFenster && wtAnzahl < WITBARSUP ? wiBitmapLaden(bild) : 0, id, tipp);
}

int wiTbarKnopfAus(HMODULE modul, int id, const char* bild, const char* tipp)
{
    return wtHinzu(wtFenster && wtAnzahl < WITBARSUP ? wiModulBitmapLaden(modul, bild) : 0, id, tipp);
}

void wiTbarLuecke()
{
    if (!wtFenster) return;
    TBBUTTON k{};
    k.fsStyle = TBSTYLE_SEP;
    SendMessage(wtFenster, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&k));
}

int wiTbarText(int id, char* puffer)
{
    // puffer must hold WITBARTEXTSUP + 1 characters. It is left empty, and the result is 0, when
    // no record has this id; with duplicate ids the first record wins.
    puffer[0] = '\0';
    for (int i = 0; i < wtAnzahl; ++i) {
        if (wtKnoepfe[i].id != id) continue;
        strkopie(puffer, WITBARTEXTSUP + 1, wtKnoepfe[i].tipp, WITBARTEXTSUP);
        return 1;
    }
    return 0;
}

void wiTbarAnpassen()
{
    if (wtFenster) SendMessage(wtFenster, TB_AUTOSIZE, 0, 0);
}

int wiTbarHoehe() { return wtHoehe; }

void wiTbarBilderWeg()
{
    for (int i = 0; i < wtAnzahl; ++i) {
        if (wtKnoepfe[i].bitmap) DeleteObject(wtKnoepfe[i].bitmap);
        // Zeroing the handle keeps a second call, or wiTbarEnde, from deleting it again.
        wtKnoepfe[i].bitmap = 0;
    }
}

// Called by wiBibEnde.
void wiTbarEnde()
{
    if (wtFenster && IsWindow(wtFenster)) DestroyWindow(wtFenster);
    wtFenster = 0;
    // The bar is destroyed before its bitmaps are deleted, so the control never holds a deleted
    // handle.
    wiTbarBilderWeg();
    wtAnzahl = 0;
    wtHoehe = 0;
}
