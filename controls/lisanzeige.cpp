// List display: slots, rows and heights, cursor and marks, scrolling,
// painting as display-list commands, headings, row drawing operations and
// in-place editing (see lisanzeige.h). Input is in lisanzeige_ein.cpp.
//
// Invariants of a taken slot (poslis != NULL):
//  1. 0 <= anzahl <= kapazitaet <= LISPOSSUP, kapazitaet >= 1; gesamt = sum
//     of poslis[0..anzahl-1].hoehe.
//  2. akt is -1 only when anzahl is 0 (or after LisAnzahlSetzen(0)); else
//     0 <= akt < anzahl once a key, click or LisAktSetzen moved it.
//  3. rollGesamt = max(gesamt, seiteKopie) after every range setting, and
//     0 <= oben <= rollGesamt - rollSeite after LisAnzahlSetzen.
//  4. editSpalten != 0 while an in-place run is open; editSichtbar while the
//     field is shown.
#include "controls/lisanzeige.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/ctlkern.h"
#include "controls/lisanzeige_int.h"
#include "controls/pruefnaht.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/basis/winconst.h"
#include "support/basis.h"
#include "support/speicher.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/tbarhaken.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"

namespace {

// Slot table shared by every list. A slot is taken while its poslis is non-null, and lisEinstellen
// finds it by the current dialog and the control id.
LisSlot lisSlots[LISSUP];
// lisMalen sets this before each row callback and does not reset it after the pass. LisFreigeben
// resets it to -1 only when it frees that slot.
int lisMalNr = -1;  // the slot whose row is being painted (drawing operations)
// Incremented once per lisMalen, so each pass has its own number. LisMalDurchgang reports
// lisDurchgangJetzt, which is nonzero only while a row callback runs.
int lisDurchgaenge = 0;    // paint passes begun
int lisDurchgangJetzt = 0; // the one whose rows are being painted, 0: none

// These colours are shared by all slots and take effect at the next paint. LisFarbenSetzen and
// LisFarbenEmpfangen overwrite them.
COLORREF lisMark = RGB(200, 240, 224);
COLORREF lisCursor = RGB(215, 232, 255);
COLORREF lisKopf = RGB(255, 248, 220);

// The upper bound is applied first, so when lo > hi the result is lo. For example, with a height
// of 2, y is clamped to 1..0 and comes out as 1.
int lisKlemmen(int v, int lo, int hi)
{
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

// Looks the child up in the slot's own dialog, not in the current one.
HWND lisItem(const LisSlot& s, int id)
{
    return GetDlgItem(s.dialog, id);
}

// Grid of the painted row.
int lisX(const LisSlot& s, int spalte) { return spalte * s.cw + 2; }
// Top pixel of half-line `zeile` within the row being painted. For example, with lh 16,
// zeilenVersatz 4 and zeile 0, lisT is 35 and lisB is 48.
int lisT(const LisSlot& s, int zeile) { return (s.zeilenVersatz + zeile) * s.lh / 2 + 3; }
int lisB(const LisSlot& s, int zeile) { return (s.zeilenVersatz + zeile) * s.lh / 2 + s.lh; }
// Whether a text line with its base line at `b` starts inside the view: a
// line of a row scrolled partly above the top would show only the lower
// halves of its glyphs over the first whole row (its band is clamped to the
// top edge), so it is left out until the row comes into view.
bool lisTextGanz(const LisSlot& s, int b) { return b - s.lh + 3 >= 1 && b <= s.hoehe; }
// Base line of half-line k counted from the top of the view.
int lisBAb(const LisSlot& s, int k) { return k * s.lh / 2 + s.lh; }

// One "fill" clamped to x 0 .. width - 1 and y 1 .. height - 2.
void lisFuellen(const LisSlot& s, int x1, int y1, int x2, int y2)
{
    // Keeps a one-pixel border at the top and bottom of the display, which the row bands also
    // respect.
    x1 = lisKlemmen(x1, 0, s.breite - 1);
    x2 = lisKlemmen(x2, 0, s.breite - 1);
    y1 = lisKlemmen(y1, 1, s.hoehe - 2);
    y2 = lisKlemmen(y2, 1, s.hoehe - 2);
    lisSenden(s, s.id, "fill %d %d %d %d", x1, y1, x2, y2);
}

void lisFarbeSenden(const LisSlot& s, const char* wort, COLORREF f)
{
    // Sends the COLORREF as three decimal components after the command word.
    lisSenden(s, s.id, "%s %d %d %d", wort, GetRValue(f), GetGValue(f), GetBValue(f));
}

// The band of a row starting at view half-line z with h half-lines.
void lisBand(const LisSlot& s, int z, int h, int* oben, int* unten)
{
    *oben = lisKlemmen(z * s.lh / 2 + 3, 1, s.hoehe - 2);
    *unten = lisKlemmen((z + h) * s.lh / 2 + 3, 1, s.hoehe - 2);
}

bool lisImAnker(const LisSlot& s, int zeile)
{
    // With no anchor or no cursor, no row lies in the anchor range.
    if (s.anker < 0 || s.akt < 0) return false;
    // The range is inclusive and runs from the smaller to the larger of anker and akt, so it works
    // whichever way the user extended it.
    int a = s.anker < s.akt ? s.anker : s.akt;
    int b = s.anker < s.akt ? s.akt : s.anker;
    return zeile >= a && zeile <= b;
}

void lisMessen(LisSlot& s)
{
    // The display answers "get size" with the width and the height, which are parsed one after the
    // other. The buffer has one byte more than the 40 passed because lisFragen reads n + 1.
    char antwort[41];
    lisFragen(s, "get size", antwort, 40);
    char* ende = nullptr;
    s.breite = static_cast<int>(std::strtol(antwort, &ende, 10));
    s.hoehe = static_cast<int>(std::strtol(ende, nullptr, 10));
    // Lower bounds of 1 and 2 keep the later divisions by cw and by lh / 2 away from zero.
    s.cw = wiDlgEinheit(4);
    s.lh = wiDlgEinheit(8);
    if (s.cw < 1) s.cw = 1;
    if (s.lh < 2) s.lh = 2;
    // The page counts half-lines inside a two-pixel margin at the top and bottom. For example,
    // height 200 and lh 16 give (196) / 8 = 24 half-lines.
    s.seite = (s.hoehe - 4) / (s.lh / 2);
    if (s.seite < 0) s.seite = 0;
    lisSenden(s, s.id, "color 0 0 0");
}

void lisBereichSetzen(LisSlot& s, int gesamt, int seite)
{
    // The scroll range is never smaller than one page. For example, gesamt 10 with seite 24 gives
    // rollGesamt 24, and oben is clamped to 0.
    s.rollGesamt = gesamt > seite ? gesamt : seite;
    s.rollSeite = seite;
    int hoechstens = s.rollGesamt - s.rollSeite;
    if (s.oben > hoechstens) s.oben = hoechstens;
    if (s.oben < 0) s.oben = 0;
    // rollId 0 (set by LisOhneRollbalken) means there is no scroll bar to update.
    if (s.rollId) wiScrollSetzen(s.rollId, s.oben, 0, s.rollGesamt - 1, s.rollSeite);
}

// Rows for anzahl: the block grows (at least doubling), zero-filled beyond
// the rows it had, and never shrinks.
void lisPlatz(LisSlot& s)
{
    // The block only grows; a smaller count keeps the larger block.
    if (s.anzahl <= s.kapazitaet) return;
    // Doubling keeps regrowth rare: capacity 16 and a count of 20 give 32. Because LisAnzahlSetzen
    // caps anzahl at LISPOSSUP, kap is always at least anzahl.
    const int kap = std::min(LISPOSSUP, std::max(s.anzahl, 2 * s.kapazitaet));
    auto* neu = static_cast<pos*>(fmalloc(kap, static_cast<long>(sizeof(pos))));
    if (!neu) wiAssert("lisanzeige", __LINE__, "AL.poslis != (struct pos *) NULL");
    // Only the old capacity is copied; the old block is then released.
    std::memcpy(neu, s.poslis, static_cast<size_t>(s.kapazitaet) * sizeof(pos));
    ffree(s.poslis);
    s.poslis = neu;
    s.kapazitaet = kap;
}

void lisHoehenLesen(LisSlot& s)
{
    // Heights are in half-lines. Without hoeheFn every row is 2, one full line. gesamt is rebuilt
    // from zero on every read.
    s.gesamt = 0;
    for (int i = 0; i < s.anzahl; ++i) {
        s.poslis[i].nr = i;
        s.poslis[i].hoehe = s.hoeheFn ? s.hoeheFn(i) : 2;
        s.gesamt += s.poslis[i].hoehe;
    }
}

void lisPosten(const LisSlot& s, int ereignis, int zeile)
{
    int befehl = 0;
    // LISCURSOR and LISANZAHL share the cursor command. An event whose command is 0 posts nothing.
    if (ereignis == LISCURSOR || ereignis == LISANZAHL) befehl = s.cursorBefehl;
    if (ereignis == LISAKTIV) befehl = s.aktivBefehl;
    if (ereignis == LISKONTEXT) befehl = s.kontextBefehl;
    // The message goes to the current dialog window with the row in lParam and is posted, so it is
    // handled after this call returns.
    if (befehl) PostMessage(wiDlgFenster(), WM_COMMAND, static_cast<WPARAM>(befehl), static_cast<LPARAM>(zeile));
}

// The slot being painted, or none (drawing operations outside a paint).
LisSlot* lisMalSlot()
{
    // A freed slot yields nothing even if lisMalNr still names it.
    if (lisMalNr < 0 || !lisSlots[lisMalNr].poslis) return nullptr;
    return &lisSlots[lisMalNr];
}

COLORREF lisZustandFarbe(const LisSlot& s, COLORREF normal)
{
    // zeilenZustand is 1 for a marked row and 2 for the cursor row, as set by lisMalen. Fills on
    // such rows take the highlight colour so the highlight is not painted over.
    return s.zeilenZustand == 1 ? lisMark : s.zeilenZustand == 2 ? lisCursor : normal;
}

}  // namespace

// ---- Slots ----------------------------------------------------------------------------------------

int lisEinstellen(int id)
{
    // Only the current dialog is searched, so the same control id in another dialog is a different
    // list.
    HWND dlg = wiDlgFenster();
    for (int i = 0; i < LISSUP; ++i) {
        if (lisSlots[i].poslis && lisSlots[i].dialog == dlg && lisSlots[i].id == id) return i;
    }
    return -1;
}

LisSlot& lisSlot(int id)
{
    // Every public call that goes through lisSlot asserts that the list exists in the current
    // dialog.
    int alx = lisEinstellen(id);
    if (alx < 0) wiAssert("lisanzeige", __LINE__, "(alx = einstellen( ctlnum )) >= 0");
    return lisSlots[alx];
}

// Takes a slot index as returned by lisEinstellen.
LisSlot& lisSlotNr(int nr)
{
    return lisSlots[nr];
}

void lisSenden(const LisSlot& s, int id, const char* format, ...)
{
    // Commands are sent as the window text of the child and are cut to 255 characters. A missing
    // child drops the command.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    HWND h = lisItem(s, id);
    if (h) SetWindowText(h, text);
}

void lisFragen(const LisSlot& s, const char* frage, char* antwort, int n)
{
    // The display is asked by setting the question as its text and reading the answer back.
    // antwort must hold n + 1 bytes.
    antwort[0] = '\0';
    HWND h = lisItem(s, s.id);
    if (!h) return;
    SetWindowText(h, frage);
    GetWindowText(h, antwort, n + 1);
}

int lisStart(const LisSlot& s, int zeile)
{
    if (zeile >= s.anzahl) return s.gesamt - 1;
    int start = 0;
    for (int i = 0; i < zeile; ++i) start += s.poslis[i].hoehe;
    return start;
}

int lisZeileBei(const LisSlot& s, int k)
{
    if (k < 0) return 0;
    int start = 0;
    for (int i = 0; i < s.anzahl; ++i) {
        int h = s.poslis[i].hoehe;
        if (k >= start && k <= start + h - 1) return i;
        start += h;
    }
    return s.anzahl - 1;
}

void lisObenSetzen(LisSlot& s, int oben)
{
    // No clamping is done here; callers pass a value already kept in range.
    s.oben = oben;
    if (s.rollId) wiScrollSetzen(s.rollId, s.oben, 0, s.rollGesamt - 1, s.rollSeite);
}

bool lisEinblenden(LisSlot& s, int zeile)
{
    int alt = s.akt;
    // The row is clamped into 0..anzahl-1. With an empty list it ends at -1, and no scrolling
    // happens.
    int neu = zeile < 0 ? 0 : zeile;
    if (neu > s.anzahl - 1) neu = s.anzahl - 1;
    s.akt = neu;
    // The return value tells callers whether the cursor moved or the view scrolled, that is,
    // whether a repaint is due.
    bool faellig = s.akt != alt;
    if (s.akt < 0) return faellig;
    int start = lisStart(s, s.akt);
    int ende = start + s.poslis[s.akt].hoehe;
    int unten = s.oben + s.seite - 1;
    // maxOben lets the last row rest at the bottom of the page. For example, gesamt 30 and seite
    // 25 give 30 - 24 + 2 = 8.
    int maxOben = s.gesamt - (s.seite & ~1) + 2;
    if (maxOben < 0) maxOben = 0;
    int oben = s.oben;
    // A row above the view scrolls to the top. A row below scrolls just far enough that its end
    // meets the bottom: oben 0, seite 24 and a row 20..26 give oben 3.
    if (start < oben) {
        oben = start;
    } else if (ende > unten) {
        oben = s.oben + ende - unten;
    }
    oben = lisKlemmen(oben, 0, maxOben);
    if (oben != s.oben) {
        lisObenSetzen(s, oben);
        faellig = true;
    }
    return faellig;
}

void lisMarkenLeeren(LisSlot& s)
{
    // The anchor is left alone, so a pending range still shows. Callers that want it gone clear
    // anker themselves.
    for (int i = 0; i < s.anzahl; ++i) s.poslis[i].markiert = 0;
    // Ctrl+A takes back what it marked: with no mark left, the next one marks all.
    s.alleMarkiert = false;
}

void lisAnkerSchreiben(LisSlot& s)
{
    // Turns the anchor range into real marks and then drops the anchor, so a new anchor starts a
    // fresh range without losing the old one.
    if (s.anker >= 0) {
        for (int i = 0; i < s.anzahl; ++i) {
            if (lisImAnker(s, i)) s.poslis[i].markiert = 1;
        }
    }
    s.anker = -1;
}

void lisMalen(LisSlot& s)
{
    // Each paint rebuilds the whole visible range as display commands and ends with "paint".
    lisSenden(s, s.id, "clear");
    int unten = s.oben + s.seite - 1;
    lisSenden(s, s.id, "font %d", 1);
    // 30000 and -1 stay in place when no row is visible. LisErsteSichtbare returns the first of
    // these as it is.
    s.ersteSichtbar = 30000;
    s.letzteSichtbar = -1;
    int cursorStart = -1;
    int start = 0;
    // The slot index is derived from its address so the drawing operations can find this slot
    // again.
    int nr = static_cast<int>(&s - lisSlots);
    const int durchgang = ++lisDurchgaenge;
    // Stops at the first row that starts below the page.
    for (int r = 0; r < s.anzahl && start <= unten; ++r) {
        int h = s.poslis[r].hoehe;
        // Rows whose last half-line lies above oben are skipped entirely.
        if (start + h - 1 >= s.oben) {
            if (r < s.ersteSichtbar) s.ersteSichtbar = r;
            s.letzteSichtbar = r;
            if (r == s.akt) cursorStart = start;
            int y1, y2;
            lisBand(s, start - s.oben, h, &y1, &y2);
            s.zeilenZustand = 0;
            // Each row starts with a white background before its state colour is applied.
            lisSenden(s, s.id, "bgcolor %d %d %d", 255, 255, 255);
            // Being marked or inside the anchor range wins over the cursor colour.
            if (lisImAnker(s, r) || s.poslis[r].markiert) {
                lisFarbeSenden(s, "color", lisMark);
                lisSenden(s, s.id, "fill %d %d %d %d", 1, y1, s.breite - 1, y2);
                s.zeilenZustand = 1;
                lisFarbeSenden(s, "bgcolor", lisMark);
            } else if (r == s.akt && !s.ohneCursorFarbe) {
                lisFarbeSenden(s, "color", lisCursor);
                lisSenden(s, s.id, "fill %d %d %d %d", 1, y1, s.breite - 1, y2);
                s.zeilenZustand = 2;
                lisFarbeSenden(s, "bgcolor", lisCursor);
            }
            // Font and colour are reset so that every row callback starts from the same state.
            lisSenden(s, s.id, "font %d", 1);
            lisSenden(s, s.id, "color 0 0 0");
            // zeilenVersatz is the row's start relative to the view in half-lines. It is negative
            // for a row scrolled partly above the top, which is why lisTextGanz drops its upper
            // lines.
            s.zeilenVersatz = start - s.oben;
            s.malZeile = r;
            lisMalNr = nr;
            // Cleared again after each row, so LisMalDurchgang is nonzero only inside a callback.
            lisDurchgangJetzt = durchgang;
            // The one-argument painter is preferred; mal2Fn runs only when malFn is not set.
            if (s.malFn) {
                s.malFn(r);
            } else if (s.mal2Fn) {
                s.mal2Fn(s.id, r);
            }
            lisDurchgangJetzt = 0;
        }
        start += h;
    }
    // The focus box covers the band of the cursor row, using the start that was recorded during
    // the loop.
    if (cursorStart >= 0 && !s.ohneFokus) {
        int y1, y2;
        lisBand(s, cursorStart - s.oben, s.poslis[s.akt].hoehe, &y1, &y2);
        lisSenden(s, s.id, "focus %d %d %d %d", 1, y1, s.breite - 1, y2);
    } else {
        // No cursor row in view: the display must not keep an old focus box.
        lisSenden(s, s.id, "focus 0 0 0 0");
    }
    lisSenden(s, s.id, "paint");
}

void lisEreignisEdit(LisSlot& s, int ereignis, int zeile)
{
    // Unlike lisEreignis, this leaves an open in-place edit running.
    if (s.ereignisFn) s.ereignisFn(ereignis, zeile);
    lisPosten(s, ereignis, zeile);
}

void lisEreignis(LisSlot& s, int ereignis, int maus)
{
    s.mausFlag = maus;
    // Every event except LISMARKEN closes the in-place edit first. The reported row is always the
    // cursor, never a caller's row.
    if (ereignis != LISMARKEN) lisEditBeenden(s);
    int zeile = s.akt;
    if (s.ereignisFn) s.ereignisFn(ereignis, zeile);
    lisPosten(s, ereignis, zeile);
}

void lisEditBeenden(LisSlot& s)
{
    // Zeroing editSpalten ends the run even when the field was never shown. LISEDITZU is sent only
    // when the field was visible.
    s.editSpalten = 0;
    if (s.editSichtbar) {
        s.editSichtbar = false;
        HWND feld = lisItem(s, s.editId);
        if (feld) {
            ShowWindow(feld, SW_HIDE);
            // The dialog clears the field's place now: cleared after the
            // list's next paint, it stayed an empty box over the row.
            UpdateWindow(s.dialog);
        }
        lisEreignisEdit(s, LISEDITZU, s.akt);
    }
}

void lisEditOeffnen(LisSlot& s)
{
    char text[LISZELLESUP];
    text[0] = '\0';
    int start = 0, breite = 0;
    // zelleTextFn supplies the cell's start column, its width and its text. Without it, the width
    // stays 0 and the edit closes.
    if (s.zelleTextFn) s.zelleTextFn(s.editZeile, s.editSpalte, &start, &breite, text, LISZELLESUP);
    // Forces termination whatever the callback wrote.
    text[LISZELLESUP - 1] = '\0';
    // A width of 0 means there is no cell there: the edit closes, the list repaints and the list
    // takes the focus back.
    if (breite == 0) {
        lisEditBeenden(s);
        lisMalen(s);
        HWND h = lisItem(s, s.id);
        if (h) SetFocus(h);
        return;
    }
    // The open cell moves on (a dialog's own Tab): the row took its typing,
    // and the list shows it, not the text the cell was opened with.
    if (s.editSichtbar) lisMalen(s);
    // z is the row's offset in the view. The field reaches from the half-line above the row's base
    // line to the one below.
    int z = lisStart(s, s.editZeile) - s.oben;
    // Four pixels of margin on either side: with cw 8, start 10 and width 5, x runs from 78 to
    // 126.
    wiItemUeber(s.id, s.editId, start * s.cw + 2 - 4, (start + breite) * s.cw + 2 + 4, lisBAb(s, z - 1) - 6,
                lisBAb(s, z + 1) - 2);
    s.editSichtbar = true;
    HWND feld = lisItem(s, s.editId);
    if (feld) ShowWindow(feld, SW_SHOW);
    // ESC-prefixed commands pass the ids of the step, tab and page controls to the field.
    lisSenden(s, s.editId, "%cC %d", 27, s.schrittId);
    lisSenden(s, s.editId, "%cc %d", 27, s.tabId);
    lisSenden(s, s.editId, "%cl %d", 27, s.seitenId);
    // The column's type letter comes from spaltenArten. Columns past its end get 'T'.
    if (s.editSpalte >= 0 && s.editSpalte < static_cast<int>(std::strlen(s.spaltenArten))) {
        lisSenden(s, s.editId, "%cT %c", 27, s.spaltenArten[s.editSpalte]);
    } else {
        lisSenden(s, s.editId, "%cT T", 27);
    }
    const char* p = text;
    // Leading ESC segments, each ending at a tab, are sent to the field as separate commands. What
    // remains after the last tab is the value.
    while (*p == 27) {
        const char* tab = std::strchr(p, '\t');
        size_t n = tab ? static_cast<size_t>(tab - p) : std::strlen(p);
        char befehl[LISZELLESUP];
        strkopie(befehl, sizeof befehl, p, static_cast<int>(n));
        if (feld) SetWindowText(feld, befehl);
        p += n;
        if (*p == '\t') ++p;
    }
    // The opening value is kept for LisEditAbbruch, which restores it, and for LisEditUebernehmen,
    // which compares against it.
    strkopie(s.editVorher, sizeof s.editVorher, p, LISZELLESUP - 1);
    // Cleared so that a new cell starts without typing carried over from the one before.
    s.editGetippt = false;
    if (feld) {
        SetWindowText(feld, p);
        // A cell reached from the one before (Tab) is selected whole as a
        // cell clicked into is, so that typing replaces its text: only a
        // focus coming in selects, and the field had kept it.
        if (GetFocus() == feld) SetFocus(lisItem(s, s.id));
        SetFocus(feld);
    }
    // LISEDITAUF reaches the callback and the posted command without closing the edit just opened.
    lisEreignisEdit(s, LISEDITAUF, s.akt);
}

// ---- Lifecycle and modes ------------------------------------------------------------------------

void LisAnlegen(int id, LisHoeheFn hoehe, LisMalFn malen, LisEreignisFn ereignis)
{
    int i = 0;
    while (i < LISSUP && lisSlots[i].poslis) ++i;
    if (i >= LISSUP) wiAssert("lisanzeige", __LINE__, "i<LISSUP");
    LisSlot& s = lisSlots[i];
    // Zeroing the slot makes every flag and callback start off or unset.
    std::memset(&s, 0, sizeof s);
    // The rows grow with the count (LisAnzahlSetzen): most lists are short,
    // and the full LISPOSSUP rows would clear 240 KB for each.
    s.kapazitaet = LISKAPANFANG;
    s.poslis = static_cast<pos*>(fmalloc(s.kapazitaet, static_cast<long>(sizeof(pos))));
    if (!s.poslis) wiAssert("lisanzeige", __LINE__, "AL.poslis != (struct pos *) NULL");
    s.dialog = wiDlgFenster();
    s.id = id;
    s.hoeheFn = hoehe;
    s.malFn = malen;
    s.ereignisFn = ereignis;
    // The size has to be known before seite sets up the scroll range.
    lisMessen(s);
    s.seiteKopie = s.seite;
    // Companion controls follow the list id: +1 scroll bar, +2 edit field, +3 step, +4 tab, +5
    // page. LisUeberschrift draws into id + 3.
    s.rollId = id + 1;
    s.rollGesamt = s.seite;
    s.rollSeite = s.seite;
    // The empty list starts with a range of one page at position 0.
    wiScrollSetzen(s.rollId, 0, 0, s.seite - 1, s.seite);
    s.akt = 0;
    s.anker = -1;
    s.anzahl = 0;
    s.ersteSichtbar = 30000;
    s.letzteSichtbar = -1;
    s.editId = id + 2;
    s.schrittId = id + 3;
    s.tabId = id + 4;
    s.seitenId = id + 5;
    HWND feld = lisItem(s, s.editId);
    // The edit field stays hidden until lisEditOeffnen shows it.
    if (feld) ShowWindow(feld, SW_HIDE);
    lisMalen(s);
}

void LisFreigeben(int id)
{
    // The slot is found before it is freed, so freeing a list that does not exist asserts.
    LisSlot& s = lisSlot(id);
    ffree(s.poslis);
    // Stops later drawing operations from addressing the freed slot, whose index may be reused.
    if (lisMalNr == static_cast<int>(&s - lisSlots)) lisMalNr = -1;
    // Zeroing poslis makes the slot free for LisAnlegen.
    std::memset(&s, 0, sizeof s);
}

int LisVorhanden(int id) { return lisEinstellen(id) >= 0 ? 1 : 0; }

void LisKlickMarkieren(int id)
{
    LisSlot& s = lisSlot(id);
    // Click-marking and single selection exclude each other; each setter clears the other.
    s.klickMarkieren = true;
    s.einzeln = false;
}

void LisEinzelwahl(int id)
{
    LisSlot& s = lisSlot(id);
    s.einzeln = true;
    s.klickMarkieren = false;
}

// Used only while no malFn is set.
void LisMalen2(int id, LisMal2Fn malen) { lisSlot(id).mal2Fn = malen; }

// A command of 0 disables posting for that event.
void LisBefehle(int id, int cursorBefehl, int aktivBefehl, int kontextBefehl)
{
    LisSlot& s = lisSlot(id);
    s.cursorBefehl = cursorBefehl;
    s.aktivBefehl = aktivBefehl;
    s.kontextBefehl = kontextBefehl;
}

void LisZiehBefehl(int id, int befehl) { lisSlot(id).ziehBefehl = befehl; }
void LisOhneCursorFarbe(int id) { lisSlot(id).ohneCursorFarbe = true; }
void LisOhneFokus(int id) { lisSlot(id).ohneFokus = true; }
// rollId 0 turns every later scroll-bar update into a no-op.
void LisOhneRollbalken(int id) { lisSlot(id).rollId = 0; }

void LisZeichenMeldung(int id, int befehl)
{
    LisSlot& s = lisSlot(id);
    lisSenden(s, s.id, "CHARMESSAGE %d", befehl);
}

void LisSpaltenArten(int id, const char* arten)
{
    // Cut to LISARTENSUP. A null argument clears the types, so every cell opens as 'T'.
    strkopie(lisSlot(id).spaltenArten, arten ? arten : "", LISARTENSUP);
}

// ---- Rows, cursor, marks ---------------------------------------------------------------------------

void LisAnzahlSetzen(int id, int n)
{
    LisSlot& s = lisSlot(id);
    // The count is clamped to 0..LISPOSSUP before the rows grow and the heights are re-read.
    s.anzahl = n < 0 ? 0 : n > LISPOSSUP ? LISPOSSUP : n;
    lisPlatz(s);
    lisHoehenLesen(s);
    lisBereichSetzen(s, s.gesamt, s.seiteKopie);
    // Sends the scroll position again even when oben did not change.
    lisObenSetzen(s, s.oben);
    // A new count drops the anchor and all marks.
    s.anker = -1;
    lisMarkenLeeren(s);
    // The cursor is pulled back onto the last row. For example, akt 7 with 5 rows gives 4, and 0
    // rows give -1.
    if (s.anzahl <= s.akt) s.akt = s.anzahl - 1;
    lisMalen(s);
    // LISANZAHL fires only when the cursor is on a row; LISMARKEN fires every time.
    if (s.akt >= 0 && s.akt < s.anzahl) lisEreignis(s, LISANZAHL, 0);
    lisEreignis(s, LISMARKEN, 0);
}

int LisAnzahl(int id) { return lisSlot(id).anzahl; }

void LisNeuAufbauen(int id)
{
    // Keeps the count, the marks and the cursor; only heights, range and painting are renewed.
    LisSlot& s = lisSlot(id);
    lisHoehenLesen(s);
    lisBereichSetzen(s, s.gesamt, s.seiteKopie);
    lisMalen(s);
}

void LisGroesseNeu(int id)
{
    // Re-measures and resets the range without repainting; the next paint uses the new page.
    LisSlot& s = lisSlot(id);
    lisMessen(s);
    s.seiteKopie = s.seite;
    lisBereichSetzen(s, s.gesamt, s.seiteKopie);
}

void LisAktSetzen(int id, int zeile)
{
    LisSlot& s = lisSlot(id);
    // Setting the current row again returns at once and keeps its marks.
    if (zeile == s.akt) return;
    int alt = s.akt;
    // Moving the cursor clears marks, but the anchor survives.
    lisMarkenLeeren(s);
    lisEinblenden(s, zeile);
    lisMalen(s);
    // LISAKTGESETZT fires only when the cursor actually moved onto a row.
    if (s.akt != alt && s.akt >= 0) lisEreignis(s, LISAKTGESETZT, 0);
    lisEreignis(s, LISMARKEN, 0);
}

int LisAkt(int id) { return lisSlot(id).akt; }
int LisErsteSichtbare(int id) { return lisSlot(id).ersteSichtbar; }
// Nonzero only inside a row callback of lisMalen.
int LisMalDurchgang() { return lisDurchgangJetzt; }

int LisAnkerOderAkt(int id)
{
    const LisSlot& s = lisSlot(id);
    // Range operations start from the anchor when there is one, and otherwise from the cursor.
    return s.anker >= 0 ? s.anker : s.akt;
}

int LisIstMarkiert(int id, int zeile)
{
    const LisSlot& s = lisSlot(id);
    if (zeile < 0 || zeile >= s.anzahl) return 0;
    // The cursor row counts as selected even when it is not marked.
    return zeile == s.akt || s.poslis[zeile].markiert || lisImAnker(s, zeile) ? 1 : 0;
}

int LisMarkiertAnzahl(int id)
{
    const LisSlot& s = lisSlot(id);
    int n = 0;
    for (int i = 0; i < s.anzahl; ++i) {
        // Unlike LisIstMarkiert, the cursor row is counted only when it is marked or inside the
        // anchor range.
        if (s.poslis[i].markiert || lisImAnker(s, i)) ++n;
    }
    return n;
}

void lisAlleSetzen(LisSlot& s)
{
    int erste = -1;
    for (int i = 0; i < s.anzahl; ++i) {
        // Without alleFn every row is marked; with it, only rows it accepts.
        s.poslis[i].markiert = s.alleFn == nullptr || s.alleFn(i) ? 1 : 0;
        if (erste < 0 && s.poslis[i].markiert) erste = i;
    }
    // A cursor on an unmarked row moves to the first marked row. When nothing was marked, it
    // stays.
    if (erste >= 0 && s.akt >= 0 && s.akt < s.anzahl && !s.poslis[s.akt].markiert) s.akt = erste;
}

void LisAlleWahl(int id, LisAlleFn fn) { lisSlot(id).alleFn = fn; }

void LisAlleMarkieren(int id)
{
    LisSlot& s = lisSlot(id);
    // The anchor is dropped so its range cannot widen the new marks.
    s.anker = -1;
    lisAlleSetzen(s);
    lisMalen(s);
    lisEreignis(s, LISMARKEN, 0);
}

void LisMarkierungAufheben(int id)
{
    LisSlot& s = lisSlot(id);
    // Clears the anchor as well as the marks.
    s.anker = -1;
    lisMarkenLeeren(s);
    lisMalen(s);
    lisEreignis(s, LISMARKEN, 0);
}

void LisMarkieren(int id, int zeile, int an)
{
    LisSlot& s = lisSlot(id);
    // Rows out of range are ignored without repainting or events.
    if (zeile < 0 || zeile >= s.anzahl) return;
    s.poslis[zeile].markiert = an ? 1 : 0;
    lisMalen(s);
    lisEreignis(s, LISMARKEN, 0);
}

int LisBuchstabeSuchen(int id, int buchstabe, void (*textFn)(int zeile, char* text))
{
    LisSlot& s = lisSlot(id);
    if (!textFn) return -1;
    // Matching ignores case and looks only at the first character of the row text.
    unsigned char b = zgross(static_cast<unsigned char>(buchstabe));
    auto trifft = [&](int r) {
        char text[256];
        text[0] = '\0';
        textFn(r, text);
        // textFn writes into a 256-byte buffer, which is terminated here whatever it wrote.
        text[255] = '\0';
        return zgross(static_cast<unsigned char>(text[0])) == b && text[0] != '\0';
    };
    int treffer = -1;
    // The search wraps and checks the current row last: with 5 rows and akt 3, the order is 4, 0,
    // 1, 2, 3.
    for (int r = s.akt + 1; r < s.anzahl && treffer < 0; ++r) {
        if (trifft(r)) treffer = r;
    }
    for (int r = 0; r < s.anzahl && r <= s.akt && treffer < 0; ++r) {
        if (trifft(r)) treffer = r;
    }
    // A hit moves the cursor through LisAktSetzen, which clears the marks and sends events.
    if (treffer >= 0) LisAktSetzen(id, treffer);
    return treffer;
}

int LisSpaltenRest(int id)
{
    const LisSlot& s = lisSlot(id);
    // Whole columns inside the two-pixel left margin: width 402 with cw 8 gives 50.
    return (s.breite - 2) / s.cw;
}

int LisOben(int id) { return lisSlot(id).oben; }
int LisSeite(int id) { return lisSlot(id).seite; }

void LisUeberschrift(int id, int spalte, const char* text)
{
    LisSlot& s = lisSlot(id);
    // Headings are drawn into the control at id + 3.
    int kopf = s.id + 3;
    // The heading background is cleared on the first call and whenever a column below 2 is
    // written, so the first heading of each pass clears the previous ones.
    if (!s.kopfGemalt || spalte < 2) {
        lisSenden(s, kopf, "color %d %d %d", GetRValue(lisKopf), GetGValue(lisKopf), GetBValue(lisKopf));
        lisSenden(s, kopf, "fill %d %d %d %d", 0, 0, s.breite, s.hoehe);
        lisSenden(s, kopf, "color 0 0 0");
        lisSenden(s, kopf, "font 2");
        s.kopfGemalt = true;
    }
    // The base line is one line height below the top of the heading control.
    lisSenden(s, kopf, "ltext %d %d %s", lisX(s, spalte), s.lh, text ? text : "");
}

void LisZelleBelegen(int id, int anderesId, int zeile, int spalte, int halbzeilen, int breite)
{
    LisSlot& s = lisSlot(id);
    // Puts another control over a cell with the same geometry as the edit field, spanning
    // `halbzeilen` half-lines.
    int z = lisStart(s, zeile) - s.oben;
    wiItemUeber(s.id, anderesId, lisX(s, spalte) - 4, lisX(s, spalte + breite) + 4, lisBAb(s, z - 1) - 6,
                lisBAb(s, z + halbzeilen - 1) - 2);
}

// ---- Current dialog ----------------------------------------------------------------------------------

namespace {

void lisStilSetzen(HWND h, int flag)
{
    DWORD stil = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    char text[32];
    // Keeps the style bits masked by 248 and adds 3 when flag is 1, then sends them to the control
    // as an ESC S command.
    std::snprintf(text, sizeof text, "%cS %d", 27, static_cast<int>(stil & 248) + (flag == 1 ? 3 : 0));
    SetWindowText(h, text);
}

BOOL lisStilProc(HWND h, LPARAM lp)
{
    char klasse[81];
    GetClassName(h, klasse, sizeof klasse);
    // The class name is uppercased so the comparison ignores case.
    strgross(klasse);
    if (std::strcmp(klasse, "ORVAEDIT") == 0 || std::strcmp(klasse, "ORVASHOW") == 0 ||
        std::strcmp(klasse, "ORVADISP") == 0) {
        lisStilSetzen(h, static_cast<int>(lp));
    }
    // Returning TRUE makes the enumeration visit every child.
    return TRUE;
}

BOOL lisSchriftProc(HWND h, LPARAM lp)
{
    char klasse[81];
    GetClassName(h, klasse, sizeof klasse);
    strgross(klasse);
    if (std::strcmp(klasse, "STATIC") == 0) {
        // Only static controls get the font; the enumeration parameter carries the font number.
        SendMessage(h, WM_SETFONT, static_cast<WPARAM>(ctlSchrift(static_cast<int>(lp))), 0);
    }
    return TRUE;
}

}  // namespace

void LisDlgStil(int flag)
{
    HWND dlg = wiDlgFenster();
    if (dlg) EnumChildWindows(dlg, lisStilProc, static_cast<LPARAM>(flag));
}

void LisStilIds(int flag, ...)
{
    HWND dlg = wiDlgFenster();
    va_list args;
    va_start(args, flag);
    for (;;) {
        int id = va_arg(args, int);
        // The list of ids ends at the first value outside 1000..5999, so callers must close it
        // with one, such as 0.
        if (id < 1000 || id > 5999) break;
        HWND h = GetDlgItem(dlg, id);
        if (h) lisStilSetzen(h, flag);
    }
    va_end(args);
}

void LisDlgSchrift(const char* text)
{
    int n = 0;
    // Only "1", "2" and "3" choose a font; anything else, null included, chooses font 0.
    if (text && std::strcmp(text, "1") == 0) n = 1;
    if (text && std::strcmp(text, "2") == 0) n = 2;
    if (text && std::strcmp(text, "3") == 0) n = 3;
    HWND dlg = wiDlgFenster();
    if (!dlg) return;
    EnumChildWindows(dlg, lisSchriftProc, static_cast<LPARAM>(n));
    // Invalidated and updated at once so that the new font shows immediately.
    InvalidateRect(dlg, nullptr, TRUE);
    UpdateWindow(dlg);
}

// ---- Drawing operations ------------------------------------------------------------------------------------

void LisFarbe(int r, int g, int b)
{
    // Outside a painted slot the call does nothing.
    LisSlot* s = lisMalSlot();
    if (s) lisSenden(*s, s->id, "color %d %d %d", r, g, b);
}

namespace {
int lisSchriftJetzt = 0;  // the font LisSchrift set last
}  // namespace

void LisSchrift(int n)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    // Recorded so that LisTextSpalten measures with the font the row is drawn in.
    lisSchriftJetzt = n;
    HWND h = lisItem(*s, s->id);
    if (h) SendMessage(h, WM_SETFONT, static_cast<WPARAM>(ctlSchrift(n)), 0);
}

int LisTextSpalten(const char* text)
{
    LisSlot* s = lisMalSlot();
    if (!s || !text || !*text) return 0;
    const int n = static_cast<int>(std::strlen(text));
    HWND h = lisItem(*s, s->id);
    SIZE sz{0, 0};
    if (HDC dc = GetDC(h)) {
        HGDIOBJ alt = SelectObject(dc, ctlSchrift(lisSchriftJetzt));
        GetTextExtentPoint32(dc, text, n, &sz);
        SelectObject(dc, alt);
        ReleaseDC(h, dc);
    }
    // Not measured: a column and a half a character, as wide as capitals.
    if (sz.cx <= 0) return (3 * n + 1) / 2;
    // Pixels are rounded up to whole columns: 50 pixels with cw 8 give 7 columns. With the
    // fallback, 5 characters give 8.
    return (static_cast<int>(sz.cx) + s->cw - 1) / s->cw;
}

void LisText(int spalte, int zeile, const char* text)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    int b = lisB(*s, zeile);
    // Skipped when the line would start above the view or end below it.
    if (!lisTextGanz(*s, b)) return;
    lisSenden(*s, s->id, "ltext %d %d %c%s", lisX(*s, spalte), b, 2, text ? text : "");
}

void LisTextRechts(int spalte, int zeile, const char* text)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    int b = lisB(*s, zeile);
    if (!lisTextGanz(*s, b)) return;
    // Right-aligned: the text ends at the column's x.
    lisSenden(*s, s->id, "rtext %d %d %s", lisX(*s, spalte), b, text ? text : "");
}

void LisBild(int spalte, int zeile, const char* name)
{
    LisSlot* s = lisMalSlot();
    if (!s || !name) return;
    int x = lisX(*s, spalte), y = lisT(*s, zeile);
    // A name containing '/' is a file. A leading '.' marks a resource, named without the dot.
    // Otherwise the image module's handle is appended when TbarBildModul returns one.
    if (std::strchr(name, '/')) {
        lisSenden(*s, s->id, "bmpfi %d %d 0 0 %s", x, y, name);
    } else if (name[0] == '.') {
        lisSenden(*s, s->id, "bmprc %d %d 0 0 %s", x, y, name + 1);
    } else if (HMODULE m = TbarBildModul()) {
        lisSenden(*s, s->id, "bmprc %d %d 0 0 %s(%d)", x, y, name, static_cast<int>(m));
    } else {
        lisSenden(*s, s->id, "bmprc %d %d 0 0 %s", x, y, name);
    }
}

void LisHintergrund(int spalte)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    // From the column to the right edge, over the whole row.
    int h = s->poslis[s->malZeile].hoehe;
    // Marked and cursor rows keep their highlight instead of white.
    lisFarbeSenden(*s, "color", lisZustandFarbe(*s, RGB(255, 255, 255)));
    lisFuellen(*s, lisX(*s, spalte), lisT(*s, 0), s->breite - 1, lisT(*s, h));
    lisSenden(*s, s->id, "color 0 0 0");
}

void LisLinie(int spalte1, int spalte2, int zeile, int ort, int dick)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    int x1 = lisX(*s, spalte1);
    // spalte2 0 means the right edge of the display.
    int x2 = spalte2 == 0 ? s->breite - 1 : lisX(*s, spalte2);
    // ort 0 draws at the top of the half-line, 1 a quarter line lower and 2 half a line lower.
    // With lh 16 and ort 1, y is lisT + 4.
    int y = lisT(*s, zeile) + (ort == 1 ? s->lh / 4 : ort == 2 ? s->lh / 2 : 0);
    int y1 = y, y2 = y + 1;
    // A thick line is three pixels, placed below, around or above y according to ort.
    if (dick) {
        if (ort == 0) {
            y2 = y + 3;
        } else if (ort == 1) {
            y1 = y - 1;
            y2 = y + 2;
        } else {
            y1 = y - 3;
            y2 = y;
        }
    }
    lisFuellen(*s, x1, y1, x2, y2);
}

void LisLinieMitte(int spalte1, int spalte2, int zeile, int dick)
{
    LisLinie(spalte1, spalte2, zeile, 1, dick);
}

void LisZelleFuellen(int spalte1, int spalte2, int zeile1, int zeile2, int r, int g, int b)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    // Components are masked to 0..255. A highlighted row takes its state colour instead.
    lisFarbeSenden(*s, "color", lisZustandFarbe(*s, RGB(r & 255, g & 255, b & 255)));
    int x2 = spalte2 == 0 ? s->breite - 1 : lisX(*s, spalte2);
    // The +1 lets the fill meet the top of the next half-line.
    lisFuellen(*s, lisX(*s, spalte1), lisT(*s, zeile1), x2, lisT(*s, zeile2) + 1);
    lisSenden(*s, s->id, "color 0 0 0");
}

namespace {
// x of quarter column n: with cw 8 and n 6, this is 2 + 12 - 2 = 12.
int lisViertelX(const LisSlot& s, int n) { return lisX(s, 0) + n * s.cw / 4 - 2; }
}  // namespace

void LisViertelBalken(int basis, int von, int bis, int zeile)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    // The bar is half a line tall, centred on the start of the next half-line.
    int y1 = lisT(*s, zeile + 1) - s->lh / 4;
    int y2 = lisT(*s, zeile + 1) + s->lh / 4;
    // A bar lying entirely above the view is skipped.
    if (y2 < 1) return;
    lisFuellen(*s, lisViertelX(*s, basis + von), y1, lisViertelX(*s, basis + bis), y2);
}

void LisViertelStrich(int basis, int bei, int zeile)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    int q = lisViertelX(*s, basis + bei);
    // A stroke two pixels wide and as tall as the bars.
    lisFuellen(*s, q, lisT(*s, zeile + 1) - s->lh / 4, q + 1, lisT(*s, zeile + 1) + s->lh / 4);
}

void LisViertelSenkrecht(int basis, int bei, int zeile1, int zeile2, int dick)
{
    LisSlot* s = lisMalSlot();
    if (!s) return;
    // Unlike lisViertelX, no 2 is subtracted here; the offset is applied in the fill instead.
    int q = lisX(*s, 0) + (basis + bei) * s->cw / 4;
    // Not clamped, as the other fills are.
    lisSenden(*s, s->id, "fill %d %d %d %d", dick ? q - 3 : q - 2, lisT(*s, zeile1), dick ? q : q - 1,
              lisT(*s, zeile2) + 1);
}

void LisViertelFuellen(int basis, int von, int bis, int zeile1, int zeile2)
{
    LisSlot* s = lisMalSlot();
    // Skipped on marked and cursor rows so that the highlight stays visible.
    if (!s || s->zeilenZustand != 0) return;
    lisFuellen(*s, lisViertelX(*s, basis + von), lisT(*s, zeile1), lisViertelX(*s, basis + bis),
               lisT(*s, zeile2) + 1);
}

void LisFarbenSetzen(int cr, int cg, int cb, int mr, int mg, int mb, int kr, int kg, int kb)
{
    // Components are masked to 0..255. The new colours apply to every list at its next paint.
    lisCursor = RGB(cr & 255, cg & 255, cb & 255);
    lisMark = RGB(mr & 255, mg & 255, mb & 255);
    lisKopf = RGB(kr & 255, kg & 255, kb & 255);
}

void LisFarbenEmpfangen(COLORREF cursor, COLORREF markiert, COLORREF kopf)
{
    lisCursor = cursor;
    lisMark = markiert;
    lisKopf = kopf;
}

COLORREF LisCursorFarbe() { return lisCursor; }
COLORREF LisMarkFarbe() { return lisMark; }

// ---- In-place editing ----------------------------------------------------------------------------------------

void LisEditStart(int id, int zeile, int spalte, int spalten, LisZelleTextFn text, LisZelleSpeichernFn speichern)
{
    LisSlot& s = lisSlot(id);
    // Row, column and callbacks are stored before opening, because lisEditOeffnen reads them from
    // the slot.
    s.editZeile = zeile;
    s.editSpalte = spalte;
    s.editSpalten = spalten;
    s.zelleTextFn = text;
    s.zelleSpeichernFn = speichern;
    lisEditOeffnen(s);
}

void LisEditEnde(int id) { lisEditBeenden(lisSlot(id)); }

int LisEditFokus(int id)
{
    LisSlot& s = lisSlot(id);
    HWND feld = lisItem(s, s.editId);
    // A closed cell's hidden field may keep the focus.
    return feld && s.editSichtbar && GetFocus() == feld ? 1 : 0;
}

int LisEditAbbruch(int id)
{
    // Returns 0 when the field does not have the focus, 1 when it was closed, and 2 when it was
    // closed and the opening value was written back.
    if (!LisEditFokus(id)) return 0;
    LisSlot& s = lisSlot(id);
    // The row took the typing as it came: it gets back the value the cell
    // was opened with.
    const bool zurueck = s.editGetippt && s.zelleSpeichernFn;
    // Row and column are copied before lisEditBeenden runs.
    const int zeile = s.editZeile, spalte = s.editSpalte;
    HWND h = lisItem(s, s.id);
    // The list takes the focus before the field is hidden.
    if (h) SetFocus(h);
    lisEditBeenden(s);
    if (zurueck) s.zelleSpeichernFn(zeile, spalte, s.editVorher);
    s.editGetippt = false;
    lisMalen(s);
    return zurueck ? 2 : 1;
}

int LisEditUebernehmen(int id)
{
    // Unlike most calls, a missing list returns 0 instead of asserting.
    const int nr = lisEinstellen(id);
    if (nr < 0) return 0;
    LisSlot& s = lisSlotNr(nr);
    if (s.editSpalten == 0 || !s.editSichtbar) return 0;
    HWND feld = lisItem(s, s.editId);
    if (!feld) return 0;
    // The field tells its typing only when it is painted: what it holds now
    // may not have reached the row yet.
    char text[LISEDITTEXTSUP + 1];
    // Reads up to LISEDITTEXTSUP characters, which fit the buffer with its terminator.
    GetWindowText(feld, text, sizeof text);
    // Stores when typing was already taken or when the text differs from the opening value. After
    // that, every later call stores again.
    if ((s.editGetippt || std::strcmp(text, s.editVorher) != 0) && s.zelleSpeichernFn) {
        s.zelleSpeichernFn(s.editZeile, s.editSpalte, text);
        s.editGetippt = true;
        // The list under the field shows the row as it is now: a box over
        // it repaints the list, not always the field.
        lisMalen(s);
    }
    return 1;
}

// The column of the last opened cell, kept after the edit closes.
int LisEditSpalte(int id) { return lisSlot(id).editSpalte; }
