// Settings dialogs of the editor; see einstell.h.
//
// Each dialog keeps the graphic state it showed at its last fill. A field
// handler that queues a value writes that value into the kept state too,
// so the refresh after the editor ran it finds nothing changed and leaves
// the field the user is typing in alone.
#include "editdlg/einstell.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/elzeile.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/einstint.h"
#include "editor/edtseite.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "model/beffifo.h"
#include "model/edhaken.h"
#include "model/zustand.h"
#include "output/ansicht.h"
#include "output/schrift.h"
#include "platform/basis/winconst.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/einstell_ids.h"

namespace {

// Command codes queued to the editor, one per kind of value the handlers below change.
constexpr int EST_MS = 13, EST_ST = 25, EST_SA = 26, EST_SL = 27, EST_TG = 30, EST_TR = 31, EST_TV = 32,
              EST_TS = 34, EST_TAR = 37;

// ---- DB1100 pen and text style ---------------------------------------------------------------------------

STT estStil{};  // shown at the last fill

void estSchriftName(int ts)
{
    // The font's name for the field beside the font combo.
    char name[64] = "";
    SchriftName(ts, name, sizeof name);
    wiTextSetzen(DB1100_SCHRIFT_NAME, name);
}

void estStilFuellen(bool voll)
{
    const STT s = EstZustand();
    const STT& a = estStil;
    DbFuellen f;
    // The combo row is StiftNummer - 1; the handler queues row + 1.
    if (voll || s.st != a.st) wiComboWahlSetzen(DB1100_STIFT, StiftNummer(s.st) - 1);
    if (voll || s.sa != a.sa) wiComboWahlSetzen(DB1100_LINIENART, LinienartNummer(s.sa));
    if (voll || s.sl != a.sl) DlgZahlSetzen(DB1100_LINIENBREITE, s.sl);
    if (voll || s.tg != a.tg) DlgZahlSetzen(DB1100_TEXTHOEHE, s.tg);
    // The direction is in tenths of a degree: the handler turns a typed 90 into 900.
    if (voll || s.tr != a.tr) wiZehntelSetzen(DB1100_RICHTUNG, s.tr);
    if (voll || s.tv != a.tv) wiDezSetzen1(DB1100_BREITE, s.tv);
    if (voll || s.ts != a.ts) {
        wiComboWahlSetzen(DB1100_SCHRIFT, s.ts);
        estSchriftName(s.ts);
    }
    // Stored after every comparison, so the next refresh compares against what now shows.
    estStil = s;
}

int estStilInit(int, const char* const*)
{
    DbDlgAnfang(DBEINSTELL);
    {
        // The combos are filled under a guard so their selection changes are not taken as choices.
        DbFuellen f;
        StiftCombo(DB1100_STIFT);
        LinienartCombo(DB1100_LINIENART);
        SchriftCombo(DB1100_SCHRIFT);
    }
    estStilFuellen(true);
    return 0;
}

int estStilExit()
{
    DbDlgEnde(DBEINSTELL);
    return 0;
}

int estStilBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // Owner-drawn items go first to the pen and line-type combos, then to the font combo.
    if (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM) {
        const int id = static_cast<int>(wp);
        return StilComboZeichnen(nachricht, id, lp) || ElzOwnerDraw(DB1100_SCHRIFT, nullptr, nachricht, id, lp);
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    // Enter, Escape and Schließen are handled before the switch.
    if (EstSchliessen(id)) return 1;
    switch (id) {
    case 2999: estStilFuellen(false); return 1;
    case DB1100_RICHTUNG_0:
    case DB1100_RICHTUNG_90:
    case DB1100_RICHTUNG_180:
    // The four direction buttons have consecutive ids: the nth queues n × 900, so the third queues
    // 1800. estStil.tr is not updated, so the refresh that follows finds the change and writes the
    // new direction into the field.
    case DB1100_RICHTUNG_270: BefEinreihenInt(EST_TR, (id - DB1100_RICHTUNG_0) * 900); return 1;
    case DB1100_AUSRICHTUNG_0:
    case DB1100_AUSRICHTUNG_1:
    case DB1100_AUSRICHTUNG_2:
    case DB1100_AUSRICHTUNG_3:
    case DB1100_AUSRICHTUNG_4:
    // Alignment is queued as the button's offset from the first one; this dialog's fill does not
    // show it.
    case DB1100_AUSRICHTUNG_5: BefEinreihenInt(EST_TAR, id - DB1100_AUSRICHTUNG_0); return 1;
    case DB1100_STIFT:
        // The value goes into estStil in the same expression that queues it, so the refresh leaves
        // the combo alone.
        if (EstGewaehlt(wp)) BefEinreihenInt(EST_ST, estStil.st = wiComboWahl(DB1100_STIFT) + 1);
        return 1;
    case DB1100_LINIENART:
        if (EstGewaehlt(wp)) BefEinreihenInt(EST_SA, estStil.sa = wiComboWahl(DB1100_LINIENART));
        return 1;
    case DB1100_SCHRIFT:
        if (EstGewaehlt(wp)) {
            BefEinreihenInt(EST_TS, estStil.ts = wiComboWahl(DB1100_SCHRIFT));
            DbFuellen f;
            // The font name is shown at once, under a guard.
            estSchriftName(estStil.ts);
        }
        return 1;
    case DB1100_LINIENBREITE:
        if (EstGetippt(wp)) BefEinreihenReal(EST_SL, estStil.sl = wiDezHolen(DB1100_LINIENBREITE));
        return 1;
    case DB1100_TEXTHOEHE:
        if (EstGetippt(wp)) BefEinreihenReal(EST_TG, estStil.tg = wiDezHolen(DB1100_TEXTHOEHE));
        return 1;
    case DB1100_RICHTUNG:
        if (EstGetippt(wp))
            BefEinreihenInt(EST_TR, estStil.tr = static_cast<int>(wiDezHolen(DB1100_RICHTUNG) * 10 + 0.5));
        return 1;
    case DB1100_BREITE:
        if (EstGetippt(wp)) BefEinreihenReal(EST_TV, estStil.tv = wiDezHolen(DB1100_BREITE));
        return 1;
    default: return 0;
    }
}

// ---- DB1105 scale ---------------------------------------------------------------------------------------------

struct EstMass {
    // The scale factor as a number; text is its label.
    double faktor;
    const char* text;
};
// Row i belongs to radio DB1105_100_1 + i, so the ids must run in this order.
constexpr EstMass estMasse[] = {
    {100, "100:1"}, {50, "50:1"},   {20, "20:1"},   {10, "10:1"},   {5, "5:1"},      {4, "4:1"},
    {2.5, "2,5:1"}, {2, "2:1"},     {1, "1:1"},     {0.5, "1:2"},   {0.4, "1:2,5"},  {0.25, "1:4"},
    {0.2, "1:5"},   {0.1, "1:10"},  {0.05, "1:20"}, {0.02, "1:50"}, {0.01, "1:100"},
};
constexpr int ESTMASSE = static_cast<int>(sizeof estMasse / sizeof estMasse[0]);

double estMassGezeigt = 0;  // scale at the last fill
double estMassGetippt = 0;  // last value queued from the field; lives for the run
double estMassZiel = 0;     // the scale once the queued commands ran

void estMassFuellen(bool voll)
{
    const double m = EstZustand().msf;
    DbFuellen f;
    // The factor field is rewritten when the scale moved away from what was shown, unless it moved
    // to the value last typed, which the field already holds.
    if (voll || (m != estMassGezeigt && m != estMassGetippt)) {
        wiZahlTextSetzen(DB1105_FAKTOR, DlgZahlText(m, 2).c_str());
    }
    if (voll || m != estMassGezeigt) {
        const char* text = "";
        // EstMassstabZeile returns -1 for a scale off the table, which turns every radio off and
        // empties the label.
        const int zeile = EstMassstabZeile(m, &text);
        for (int i = 0; i < ESTMASSE; ++i) wiKnopfSetzen(DB1105_100_1 + i, i == zeile);
        wiTextSetzen(DB1105_FAKTOR_TEXT, text);
    }
    // The target follows the state only when the state moved. For example, after a radio queued
    // 0.5, a refresh that still reports the unchanged 1 keeps the target at 0.5.
    if (voll || m != estMassGezeigt) estMassZiel = m;
    estMassGezeigt = m;
}

int estMassInit(int, const char* const*)
{
    DbDlgAnfang(DBEINSTELL);
    estMassFuellen(true);
    return 0;
}

int estMassExit()
{
    DbDlgEnde(DBEINSTELL);
    return 0;
}

int estMassBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    // The scale radios are checked before the closing buttons. A click raised by a fill is
    // ignored.
    if (id >= DB1105_100_1 && id < DB1105_100_1 + ESTMASSE) {
        if (HIWORD(wp) == BN_CLICKED && !DbFuellt())
            BefEinreihenReal(EST_MS, estMassZiel = estMasse[id - DB1105_100_1].faktor);
        return 1;
    }
    if (EstSchliessen(id)) return 1;
    switch (id) {
    case 2999: estMassFuellen(false); return 1;
    case DB1105_FAKTOR:
        if (EstGetippt(wp)) {
            const double v = wiDezHolen(DB1105_FAKTOR);
            // Compared with the scale the queued commands lead to, not with
            // the last typed value: after a radio, typing the earlier value
            // again counts.
            if (v != 0 && v != estMassZiel) {
                BefEinreihenReal(EST_MS, v);
                // Both are set: the refresh leaves the field as typed, and the same number typed
                // twice is queued once.
                estMassGetippt = estMassZiel = v;
            }
        }
        return 1;
    default: return 0;
    }
}

// ---- DB1110 view and magnifier -------------------------------------------------------------------------

constexpr int EST_FEN = 155, EST_LUP = 156, EST_CFM = 148;
int estAnsicht[3] = {-1, -1, -1};  // zoom, centre x, centre y at the last fill

void estFensterFuellen(bool voll)
{
    int z = 0, cx = 0, cy = 0;
    AnsichtZoomHolen(&z, &cx, &cy);
    if (voll || z != estAnsicht[0] || cx != estAnsicht[1] || cy != estAnsicht[2]) {
        char t[48];
        // The field shows zoom / 50, x and 100 - y. For example, zoom 200 with centre 30, 40 shows
        // "4 30 60".
        std::snprintf(t, sizeof t, "%d %d %d", z / 50, cx, 100 - cy);
        DbFuellen f;
        wiTextSetzen(DB1110_ANSICHT, t);
    }
    // Stored whether or not the field changed, so the next refresh compares against the current
    // view.
    estAnsicht[0] = z;
    estAnsicht[1] = cx;
    estAnsicht[2] = cy;
}

int estFensterInit(int, const char* const*)
{
    // 80 matches the length the field handler reads with.
    wiGrenzeSetzen(DB1110_ANSICHT, 80);
    DbDlgAnfang(nullptr);
    estFensterFuellen(true);
    return 0;
}

int estFensterExit()
{
    DbDlgEnde(nullptr);
    return 0;
}

int estFensterBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    char t[4] = "";
    // The magnifier buttons 0 to 9 have consecutive ids, and each queues its digit as text.
    if (id >= DB1110_LUPE_0 && id <= DB1110_LUPE_9) {
        t[0] = static_cast<char>('0' + id - DB1110_LUPE_0);
        BefEinreihenText(EST_FEN, t);
    } else if (id == DB1110_PLUS || id == DB1110_MINUS) {
        BefEinreihenText(EST_FEN, id == DB1110_PLUS ? "+" : "-");
    } else if (id >= DB1110_L1 && id <= DB1110_L5) {
        // L1 to L5 queue levels 1 to 5; AUS queues level 0.
        BefEinreihenInt2(EST_LUP, id - DB1110_L1 + 1, 0);
    } else if (id == DB1110_AUS) {
        BefEinreihenInt2(EST_LUP, 0, 0);
    } else if (id == DB1110_MITTE) {
        BefEinreihenCode(EST_CFM);
    } else {
        if (EstSchliessen(id)) return 1;
        switch (id) {
        case 2999: estFensterFuellen(false); return 1;
        case DB1110_ANSICHT:
            if (EstGetippt(wp)) {
                char feld[81] = "";
                wiTextHolen(DB1110_ANSICHT, feld, 80);
                // The last zoom is passed twice: as it is, and as the first number the field
                // showed. EstFensterText uses the pair to tell whether that number was edited.
                BefEinreihenText(EST_FEN, EstFensterText(feld, estAnsicht[0], estAnsicht[0] / 50).c_str());
            }
            return 1;
        default: return 0;
        }
    }
    // Every button path returns the focus to the editor. Field edits and the closing buttons
    // return earlier.
    EdtFokus();
    return 1;
}

}  // namespace

std::string EstFensterText(const char* feld, int zoom, int erstes)
{
    // Reads three space-separated integers. A missing one reads as 0.
    int w[3] = {0, 0, 0};
    const char* p = feld;
    for (int i = 0; i < 3; ++i) {
        while (*p == ' ') ++p;
        w[i] = std::atoi(p);
        while (*p != ' ' && *p != '\0') ++p;
    }
    // The field shows zoom / 50; a zoom that is no multiple of 50 (75, 25)
    // stays as it is unless that number was edited.
    const int z = w[0] == erstes ? zoom : w[0] * 50;
    char t[48];
    std::snprintf(t, sizeof t, ". %d %d %d", z, w[1], 100 - w[2]);
    return t;
}

int EstMassstabZeile(double mass, const char** text)
{
    for (int i = 0; i < ESTMASSE; ++i)
        if (std::fabs(estMasse[i].faktor - mass) <= 0.01) {
            if (text != nullptr) *text = estMasse[i].text;
            return i;
        }
    if (text != nullptr) *text = "";
    return -1;
}

// Each opener passes its template and handlers to EdtDialogOeffnen.
void DB1100Oeffnen() { EdtDialogOeffnen("DB1100", estStilInit, estStilExit, estStilBefehl); }
void DB1110Oeffnen() { EdtDialogOeffnen("DB1110", estFensterInit, estFensterExit, estFensterBefehl); }
void DB1105Oeffnen() { EdtDialogOeffnen("DB1105", estMassInit, estMassExit, estMassBefehl); }
