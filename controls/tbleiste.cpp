// The button bar (see tbleiste.h): reads one ")S name" section of a toolbar
// file, makes an ORVAGRBU per entry and a disabled ORVADISP filler behind
// them, and keeps which entry is selected (face "215 232 255", the others
// "240 240 240"). Prefix `tbLeiste`.
#include "controls/tbleiste.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "controls/ctlkern.h"
#include "controls/pruefnaht.h"
#include "platform/fenster/fenster.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/meldung.h"
#include "winlib/toolbar.h"
#include "winlib/winbib.h"

namespace {

// Both sizes are turned into pixels by tblPixel, so the bar follows the dialog font.
constexpr int TBLBREITE = 36;  // base width, dialog units
constexpr int TBLHOEHE = 10;   // height, dialog units

// One button of the bar: its control id, its window, and its whole toolbar line, cut to
// TBLEISTEZEILESUP characters.
struct TblEintrag {
    int id;
    HWND knopf;
    char text[TBLEISTEZEILESUP + 1];
};

// Only the first tblAnzahl slots are valid; tbLeisteAnlegen resets the count before it fills them
// again.
TblEintrag tblEintraege[TBLEISTESUP];
int tblAnzahl = 0;
// Control id of the selected entry; 0 while the bar has no entry.
int tblGewaehlt = 0;
// tblText returns this one buffer, so each call overwrites the text of the call before; a caller
// that keeps a text must copy it.
char tblAntwort[TBLEISTEZEILESUP + 1];

// Dialog units times the current dialog factor, rounded to the nearest pixel: at factor 1.5, the
// 36-unit width gives 54 and the 10-unit height gives 15.
int tblPixel(double du)
{
    return static_cast<int>(std::lround(du * wiDlgFaktor()));
}

// Repaints every button's face, so the old selection loses its highlight in the same pass that
// sets the new one.
void tblAuswahlZeigen()
{
    for (int i = 0; i < tblAnzahl; ++i) {
        const bool an = tblEintraege[i].id == tblGewaehlt;
        SetWindowText(tblEintraege[i].knopf, an ? "\x1bH 215 232 255" : "\x1bH 240 240 240");
    }
}

// The text skips leading blanks, the first word and the blanks after it: "  ABC  def ghi" gives
// "def ghi", and a line of one word gives "".
const char* tblText(const TblEintrag& e)
{
    if (std::strncmp(e.text, "TBD", 3) == 0) {
        ctlKopie(tblAntwort, e.text, sizeof tblAntwort);
    } else {
        const char* p = e.text;
        while (*p == ' ') ++p;
        while (*p != '\0' && *p != ' ') ++p;
        while (*p == ' ') ++p;
        ctlKopie(tblAntwort, p, sizeof tblAntwort);
    }
    return tblAntwort;
}

}  // namespace

// Count and selection are reset before reading, so a failed read leaves an empty bar and
// tbLeisteWahl finds no id.
int tbLeisteAnlegen(int x, int y, int ersteId, const char* datei, const char* abschnitt)
{
    tblAnzahl = 0;
    tblGewaehlt = 0;
    char pfad[260];
    PfadBilden(0, datei, nullptr, pfad, sizeof pfad);
    std::vector<TbarZeile> zeilen;
    const int r = wiTbarAbschnittLesen(pfad, abschnitt, &zeilen);
    if (r == -2) wiMeldung("Kann %s nicht lesen.", pfad);
    if (r <= 0) return -1;
    HWND dlg = wiDlgFenster();
    // Sizes and places stay within what a window can take.
    double px = x;
    // Every X* line multiplies the base width, and B+ and B- shift the extra width added to each
    // button after it; px is the running left edge.
    double breite = TBLBREITE;
    double extra = 0.0;
    for (const TbarZeile& z : zeilen) {
        // Once TBLEISTESUP buttons exist, the loop stops, so measure lines after that point are
        // not applied either.
        if (tblAnzahl >= TBLEISTESUP) break;
        if (z.art == TBARMASS) {
            if (z.schluessel == "X*") {
                breite = std::clamp(breite * z.wert, 0.0, TBARWERTSUP);
            } else if (z.schluessel == "X+") {
                px = std::clamp(px + z.wert, -TBARWERTSUP, TBARWERTSUP);
            } else if (z.schluessel == "B+") {
                extra = std::clamp(extra + z.wert, -TBARWERTSUP, TBARWERTSUP);
            } else if (z.schluessel == "B-") {
                extra = std::clamp(extra - z.wert, -TBARWERTSUP, TBARWERTSUP);
            }
            continue;
        }
        if (z.art == TBARLEER) continue;
        TblEintrag& e = tblEintraege[tblAnzahl];
        // Buttons get consecutive ids from ersteId + 1 (ersteId 100 gives 101, 102, …), and the
        // filler keeps ersteId itself.
        e.id = ersteId + tblAnzahl + 1;
        ctlKopie(e.text, z.text.c_str(), sizeof e.text);
        const char* p = z.text.c_str();
        const std::string label = wiTbarWort(&p);
        const double w = breite + extra;
        e.knopf = CreateWindow(CTLGRBUKLASSE, label.c_str(), WS_CHILD | WS_VISIBLE | 0x40, tblPixel(px), tblPixel(y),
                               tblPixel(w), tblPixel(TBLHOEHE), dlg, static_cast<HMENU>(e.id), 0, nullptr);
        // The next button starts at this one's right edge: x 2 with width 36 puts the next at 38.
        px = std::clamp(px + w, -TBARWERTSUP, TBARWERTSUP);
        ++tblAnzahl;
    }
    // The disabled filler, four base widths wide, starts where the last button ended.
    CreateWindow(CTLDISPKLASSE, "", WS_CHILD | WS_VISIBLE | WS_DISABLED | 8, tblPixel(px), tblPixel(y),
                 tblPixel(4 * breite), tblPixel(TBLHOEHE), dlg, static_cast<HMENU>(ersteId), 0, nullptr);
    // A new bar starts with its first entry selected.
    if (tblAnzahl > 0) {
        tblGewaehlt = tblEintraege[0].id;
        tblAuswahlZeigen();
    }
    return tblAnzahl;
}

// An unknown id leaves the selection as it was and gives "".
const char* tbLeisteWahl(int id)
{
    for (int i = 0; i < tblAnzahl; ++i) {
        if (tblEintraege[i].id != id) continue;
        tblGewaehlt = id;
        tblAuswahlZeigen();
        return tblText(tblEintraege[i]);
    }
    return "";
}

const char* tbLeisteText()
{
    // Reads the first entry's text without changing the selection.
    return tblAnzahl > 0 ? tblText(tblEintraege[0]) : "";
}

int tbLeisteHoehe()
{
    return tblPixel(TBLHOEHE);
}

int tbLeisteAnzahl()
{
    return tblAnzahl;
}

int tbLeisteGewaehlt()
{
    return tblGewaehlt;
}
