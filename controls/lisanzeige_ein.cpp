// List display input: LisNachricht maps the display control's
// notifications, the scroll bar's messages and the in-place field's commands
// to cursor moves, marks, scrolling and events 1..17; plus the click and drop
// queries. Prefix `Lis`. May call what lisanzeige.cpp calls.
//
// Drag states: idle -> armed (drag start on a row, with a drag command) ->
// idle at the drop. Range drag (no drag command, no marking mode): off ->
// on (drag start, anchor = cursor) -> off (drop, event 14).
#include <cstdlib>
#include <cstring>

#include "controls/lisanzeige.h"
#include "controls/lisanzeige_int.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/winbib.h"

namespace {

// Bit flags that lisCode reports beside a click or key code; lisTasten, lisKlick and lisEinfg test
// them bitwise, and several can never be set together by lisCode.
enum { LISSHIFT = 1, LISSTRG = 2, LISDOPPEL = 4 };

// The lower bound is applied last, so it wins when hi < lo: v = 5, lo = 0, hi = -1 gives 0, which
// is what an empty scroll range yields.
int lisKlemmen(int v, int lo, int hi)
{
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

// The list code of a display notification, or 0x7fff when it is none.
int lisCode(LPARAM lp, int* flags)
{
    const DWORD l = static_cast<DWORD>(lp);
    *flags = 0;
    // The fixed values come first and give the click (200, alone or with one flag), the drag
    // phases 230..232 handled by lisZiehen, and the right click 210.
    switch (l) {
    case 0x310003: return 200;
    case 0x310004: *flags = LISSHIFT; return 200;
    case 0x310005: *flags = LISSTRG; return 200;
    case 0x310006: *flags = LISDOPPEL; return 200;
    case 0x310007: return 230;
    case 0x310008: return 231;
    case 0x310009: return 232;
    case 0x320003: return 210;
    default: break;
    }
    // Otherwise the low word must be 1, or 2 which adds LISSHIFT, and the high word is a character
    // picking the code: lp = ('D' << 16) | 2 gives 1 with LISSHIFT.
    const int art = static_cast<int>(l & 0xFFFF);
    if (art != 1 && art != 2) return 0x7fff;
    if (art == 2) *flags = LISSHIFT;
    // Codes below 200 are cursor steps for lisTasten (0 first row, ±1 row, ±10 page, 100 last row
    // through its default); ±2 scroll; 300 and above become events in lisCodeBehandeln.
    switch (static_cast<int>(l >> 16)) {
    case '<': return -2;
    case '>': return 2;
    case 'U': return -1;
    case 'D': return 1;
    case 'P': return -10;
    case 'N': return 10;
    case 'H': return 0;
    case 'E': return 100;
    case 'C': return 300;
    case 'S': return 310;
    case 'L': return 311;
    case 'R': return 312;
    case 'M': return 220;
    case 'i': return 320;
    case 'd': return 330;
    case 'c': return 340;
    case 'v': return 350;
    case 'x': return 360;
    case 'a': return 370;
    default: return 0x7fff;
    }
}

void lisPunktLesen(LisSlot& s, const char* frage, int n, int* x, int* y)
{
    char antwort[48];
    // The answer holds two decimal numbers; strtol leaves ende at the first unread character, so
    // the second number is parsed from there. n is the character limit passed to lisFragen (20 or
    // 40 here, under the 48-byte buffer).
    lisFragen(s, frage, antwort, n);
    char* ende = nullptr;
    *x = static_cast<int>(std::strtol(antwort, &ende, 10));
    *y = static_cast<int>(std::strtol(ende, nullptr, 10));
}

// The row under pixel y: the span [start, start + h] (end included).
int lisKlickZeile(const LisSlot& s, int y)
{
    // Pixel y becomes a half-line rounded by half a line: lh = 16, y = 20, oben = 0 gives (56 - 4)
    // / 16 = 3. Spans include their end, so with heights 2 and 2, k = 2 falls to row 0 and k = 3
    // to row 1.
    int k = (2 * (y + s.lh / 2) - 4) / s.lh + s.oben;
    int start = 0;
    for (int i = 0; i < s.anzahl; ++i) {
        int h = s.poslis[i].hoehe;
        if (k >= start && k <= start + h) return i;
        start += h;
    }
    // Also reached at once when the list has no rows.
    return -1;
}

void lisFokus(LisSlot& s)
{
    // The click goes to the list control, so the keys that follow reach the list.
    HWND h = GetDlgItem(s.dialog, s.id);
    if (h) SetFocus(h);
}

bool lisFlaggen(const LisSlot& s)
{
    // Only explicit flags count; the cursor row alone is not reported here. Linear in anzahl.
    for (int i = 0; i < s.anzahl; ++i) {
        if (s.poslis[i].markiert) return true;
    }
    return false;
}

void lisPostenZieh(const LisSlot& s, int phase)
{
    // Posted, not sent, so the dialog handles the drag after this input returns; lParam is the
    // phase: 1 start, 2 move, 3 drop.
    PostMessage(wiDlgFenster(), WM_COMMAND, static_cast<WPARAM>(s.ziehBefehl), static_cast<LPARAM>(phase));
}

void lisTasten(LisSlot& s, int code, int flags)
{
    const int alt = s.akt;
    int ziel = 0;
    switch (code) {
    case 0: ziel = 0; break;
    case -1: ziel = s.akt - 1; break;
    case 1: ziel = s.akt + 1; break;
    // Page steps go through half-lines: the cursor row's start plus or minus one page, mapped back
    // to the row holding that half-line, so tall rows are skipped by height, not by count.
    case -10: ziel = lisZeileBei(s, lisStart(s, s.akt) - s.seite); break;
    case 10: ziel = lisZeileBei(s, lisStart(s, s.akt) + s.seite); break;
    default: ziel = s.anzahl - 1; break;
    }
    // lisEinblenden moves the cursor and scrolls; whether it moved is read afterwards by comparing
    // with alt.
    bool faellig = lisEinblenden(s, ziel);
    bool bewegt = s.akt != alt;
    bool marken = false;
    if (flags & LISSHIFT) {
        // The first Shift move fixes the anchor at the old cursor, except in click-marking or
        // single-selection mode; a move without Shift drops an anchor, which counts as a mark
        // change.
        if (s.anker == -1 && !s.klickMarkieren && !s.einzeln) {
            s.anker = alt;
            marken = true;
        }
        if (bewegt) marken = true;
    } else {
        if (s.anker != -1) marken = true;
        s.anker = -1;
    }
    // Painting comes before the events, and LISCURSOR before LISMARKEN, so callbacks see the new
    // display.
    if (faellig || marken) lisMalen(s);
    if (bewegt) lisEreignis(s, LISCURSOR, 0);
    if (marken) lisEreignis(s, LISMARKEN, 0);
}

void lisEinfg(LisSlot& s, int flags)
{
    // Shift+Insert is only the paste event; plain Insert reports LISEINFG, then in multi-selection
    // it folds the anchor range in, toggles the cursor row and steps one row down.
    if (flags & LISSHIFT) {
        lisEreignis(s, LISEINSETZEN, 0);
        return;
    }
    lisEreignis(s, LISEINFG, 0);
    if (s.einzeln) return;
    lisAnkerSchreiben(s);
    // Cleared so the next Ctrl+A (code 370) marks again instead of clearing.
    s.alleMarkiert = false;
    if (s.akt >= 0 && s.akt < s.anzahl) s.poslis[s.akt].markiert ^= 1;
    const int alt = s.akt;
    lisEinblenden(s, s.akt + 1);
    lisMalen(s);
    if (s.akt != alt) lisEreignis(s, LISCURSOR, 0);
    lisEreignis(s, LISMARKEN, 0);
}

void lisRechtsKlick(LisSlot& s)
{
    lisFokus(s);
    int x, y;
    lisPunktLesen(s, "get click", 20, &x, &y);
    int zeile = lisKlickZeile(s, y);
    // A click below the last row reports LISUNTEN with the mouse flag 1; on a row, an existing
    // anchor range is written into the flags before LISKONTEXT.
    if (zeile < 0) {
        lisEreignis(s, LISUNTEN, 1);
        return;
    }
    const int alt = s.akt;
    bool faellig = lisEinblenden(s, zeile) || s.editSpalten != 0;
    if (s.akt != alt && s.anker >= 0) {
        lisAnkerSchreiben(s);
        faellig = true;
    }
    if (faellig) lisMalen(s);
    lisEreignis(s, LISKONTEXT, 1);
}

void lisKlick(LisSlot& s, int flags)
{
    lisFokus(s);
    int x, y;
    lisPunktLesen(s, "get click", 20, &x, &y);
    int zeile = lisKlickZeile(s, y);
    if (zeile < 0) return;
    const int alt = s.akt;
    bool faellig = lisEinblenden(s, zeile) || s.editSpalten != 0;
    const bool bewegt = s.akt != alt;
    bool marken = false;
    int ereignis = LISCURSOR;
    // Branch order matters: double click, then Ctrl (not in single selection), Shift, plain click
    // outside click-marking mode, and plain click in click-marking mode.
    if (flags & LISDOPPEL) {
        // event 2 at the common end
    } else if ((flags & LISSTRG) && !s.einzeln) {
        // Ctrl-clicking a new row keeps the selection shown so far: with no anchor the old cursor
        // row is flagged only when nothing else is, and with an anchor the whole range is flagged.
        // Anchor 2, cursor 5, Ctrl-click on 8: rows 2..5 flagged, then row 8 toggled on.
        if (bewegt) {
            if (s.anker == -1) {
                if (!lisFlaggen(s) && alt >= 0 && alt < s.anzahl) s.poslis[alt].markiert = 1;
            } else {
                int a = s.anker < alt ? s.anker : alt;
                int b = s.anker < alt ? alt : s.anker;
                for (int i = a; i <= b && i < s.anzahl; ++i) {
                    if (i >= 0) s.poslis[i].markiert = 1;
                }
            }
            s.anker = -1;
        }
        if (s.akt >= 0) s.poslis[s.akt].markiert ^= 1;
        marken = true;
        faellig = true;
    } else if (flags & LISSHIFT) {
        if (s.anker == -1 && !s.klickMarkieren && !s.einzeln) {
            s.anker = alt;
            marken = true;
            faellig = true;
        }
        if (bewegt) marken = true;
    } else if (!s.klickMarkieren) {
        // A plain click drops every mark; it repaints only when something was marked. A click on
        // the cursor row itself reports LISLEER instead of LISCURSOR.
        if (s.alleMarkiert || s.anker != -1 || lisFlaggen(s)) {
            marken = true;
            faellig = true;
        }
        s.anker = -1;
        lisMarkenLeeren(s);
        s.alleMarkiert = false;
        if (!bewegt) ereignis = LISLEER;
    } else {
        // Click-marking mode: each plain click toggles the clicked row after the anchor range is
        // folded in.
        lisAnkerSchreiben(s);
        if (s.akt >= 0) s.poslis[s.akt].markiert ^= 1;
        marken = true;
        faellig = true;
    }
    if (faellig) lisMalen(s);
    const bool gueltig = s.akt >= 0 && s.akt < s.anzahl;
    // Events only for a valid cursor. A double click gives LISCURSOR when the cursor moved, then
    // LISAKTIV; LISMARKEN always comes last.
    if ((bewegt || ereignis == LISLEER) && gueltig && !(flags & LISDOPPEL)) lisEreignis(s, ereignis, 1);
    if ((flags & LISDOPPEL) && bewegt && gueltig) lisEreignis(s, LISCURSOR, 1);
    if ((flags & LISDOPPEL) && gueltig) lisEreignis(s, LISAKTIV, 1);
    if (marken) lisEreignis(s, LISMARKEN, 0);
}

void lisZiehen(LisSlot& s, int code)
{
    // With a drag command, a start arms only on a row; moves and the drop are posted only while
    // armed, and the drop sets ziehGezogen so LisZiehStopp can still read the point after the
    // posted command arrives.
    if (s.ziehBefehl) {
        if (code == 230) {
            int x, y;
            lisPunktLesen(s, "get click", 20, &x, &y);
            s.ziehGezogen = false;
            if (lisKlickZeile(s, y) >= 0) s.ziehScharf = true;
            if (s.ziehScharf) lisPostenZieh(s, 1);
        } else if (code == 231) {
            if (s.ziehScharf) lisPostenZieh(s, 2);
        } else if (s.ziehScharf) {
            lisPostenZieh(s, 3);
            s.ziehScharf = false;
            s.ziehGezogen = true;
        }
        return;
    }
    if (s.klickMarkieren || s.einzeln) return;
    if (code == 230) {
        // Range drag: the anchor stays at the cursor from the start, each move pulls the cursor to
        // the row under the point so the range grows, and the drop reports LISMARKEN once.
        s.bereichZiehen = true;
        s.anker = s.akt;
    } else if (code == 231) {
        if (!s.bereichZiehen) return;
        int x, y;
        lisPunktLesen(s, "get dragstop", 40, &x, &y);
        int zeile = lisKlickZeile(s, y);
        if (zeile < 0) return;
        bool faellig = lisEinblenden(s, zeile) || s.editSpalten != 0;
        if (faellig) lisMalen(s);
    } else {
        s.bereichZiehen = false;
        lisEreignis(s, LISMARKEN, 0);
    }
}

void lisCodeBehandeln(LisSlot& s, int code, int flags)
{
    if (code == -2 || code == 2) {
        lisEditBeenden(s);
        // Scrolls four half-lines, with the same clamp as the scroll bar: oben 2 with '<' gives
        // -2, clamped to 0. The open cell is closed first, as before every scroll here.
        int oben = lisKlemmen(s.oben + (code < 0 ? -4 : 4), 0, s.rollGesamt - s.rollSeite + 1);
        lisObenSetzen(s, oben);
        lisMalen(s);
        return;
    }
    if (code < 200) {
        lisTasten(s, code, flags);
        return;
    }
    switch (code) {
    case 200: lisKlick(s, flags); return;
    case 210: lisRechtsKlick(s); return;
    case 220:
        // The keyboard context event needs at least one row and carries the mouse flag 0.
        if (s.anzahl != 0) lisEreignis(s, LISKONTEXT, 0);
        return;
    case 230:
    case 231:
    case 232: lisZiehen(s, code); return;
    case 300: lisEreignis(s, LISAKTIV, 0); return;
    case 310: lisEreignis(s, LISLEER, 0); return;
    case 311: lisEreignis(s, LISLINKS, 0); return;
    case 312: lisEreignis(s, LISRECHTS, 0); return;
    case 320: lisEinfg(s, flags); return;
    case 330: lisEreignis(s, LISENTF, 0); return;
    case 340: lisEreignis(s, LISKOPIE, 0); return;
    case 350: lisEreignis(s, LISEINSETZEN, 0); return;
    case 360: lisEreignis(s, LISAUSSCHN, 0); return;
    case 370:
        // Ctrl+A toggles: the first press marks the rows lisAlleSetzen takes and drops the anchor,
        // and the next clears every mark.
        if (!s.alleMarkiert) {
            lisAlleSetzen(s);
            s.alleMarkiert = true;
            s.anker = -1;
        } else {
            lisMarkenLeeren(s);
            s.alleMarkiert = false;
        }
        lisMalen(s);
        lisEreignis(s, LISMARKEN, 0);
        return;
    default: return;
    }
}

// Step commands of the field: -1/+1 a row, -10/+10 a page.
void lisEditSchritt(LisSlot& s, int wert)
{
    const int alt = s.akt;
    int ziel;
    if (wert == -1) {
        ziel = s.akt - 1;
    } else if (wert == 1) {
        ziel = s.akt + 1;
    } else if (wert == 10) {
        ziel = lisZeileBei(s, lisStart(s, s.akt) + s.seite);
    } else if (wert == -10) {
        ziel = lisZeileBei(s, lisStart(s, s.akt) - s.seite);
    } else {
        // Any other value is ignored.
        return;
    }
    if (lisEinblenden(s, ziel)) lisMalen(s);
    // Only a real move closes the old row's cell (LISEDITZU with the old row), moves the edit row
    // and reopens the field in the same column, using the edit form so editing stays.
    if (s.akt != alt && s.akt >= 0) {
        if (s.editSichtbar) lisEreignisEdit(s, LISEDITZU, alt);
        s.editZeile = s.akt;
        s.mausFlag = 0;
        lisEreignisEdit(s, LISCURSOR, s.akt);
        lisEditOeffnen(s);
    }
}

// Tab and side commands: below 1 backwards, else forwards.
void lisEditZelle(LisSlot& s, int wert)
{
    const int alt = s.akt;
    if (s.editSichtbar) lisEreignisEdit(s, LISEDITZU, alt);
    int zeile = s.akt, spalte = s.editSpalte;
    // Columns wrap across rows: with editSpalten 3, row 4 column 2 forwards gives row 5 column 0
    // when row 5 exists; at the first or last cell the cell stays.
    if (wert < 1) {
        if (spalte == 0 && s.akt > 0) {
            zeile = s.akt - 1;
            spalte = s.editSpalten - 1;
        } else if (spalte > 0) {
            spalte = spalte - 1;
        }
    } else {
        if (spalte < s.editSpalten - 1) {
            spalte = spalte + 1;
        } else if (s.akt + 1 < s.anzahl) {
            spalte = 0;
            zeile = s.akt + 1;
        }
    }
    if (zeile != s.akt) {
        lisEinblenden(s, zeile);
        // LISCURSOR only when lisEinblenden really moved the cursor.
        if (s.akt >= 0 && s.akt != alt) {
            s.editZeile = s.akt;
            s.mausFlag = 0;
            lisEreignisEdit(s, LISCURSOR, s.akt);
        }
    }
    s.editSpalte = spalte;
    lisMalen(s);
    lisEditOeffnen(s);
}

}  // namespace

void LisNachricht(int id, UINT nachricht, WPARAM wp, LPARAM lp)
{
    int nr = lisEinstellen(id);
    // Messages for a list that the current dialog does not have are dropped.
    if (nr < 0) return;
    LisSlot& s = lisSlotNr(nr);
    if (s.rollId && (nachricht == WM_VSCROLL || nachricht == WM_HSCROLL)) {
        int position = s.oben;
        // The scroll bar runs over 0..rollGesamt - 1 with page rollSeite; the result is clamped
        // like arrow scrolling, and only a change repaints. Scroll messages it does not take fall
        // through and are dropped below.
        if (wiScrollNachricht(s.rollId, nachricht, wp, lp, &position, 0, s.rollGesamt - 1, s.rollSeite)) {
            position = lisKlemmen(position, 0, s.rollGesamt - s.rollSeite + 1);
            if (position != s.oben) {
                lisEditBeenden(s);
                lisObenSetzen(s, position);
                lisMalen(s);
            }
            return;
        }
    }
    if (nachricht != WM_COMMAND) return;
    // Display notifications carry the display id in wParam; values lisCode does not know go on to
    // the field checks.
    if (wp == static_cast<WPARAM>(id)) {
        int flags = 0;
        int code = lisCode(lp, &flags);
        if (code != 0x7fff) {
            lisCodeBehandeln(s, code, flags);
            return;
        }
    }
    if (s.editSpalten == 0) return;
    // Each change typed into the field goes to the row at once (at most LISEDITTEXTSUP characters
    // plus the terminator); editGetippt tells LisEditAbbruch that editVorher must be put back.
    if (wiEditGetippt(s.editId, wp)) {
        char text[LISEDITTEXTSUP + 1];
        GetDlgItemText(s.dialog, s.editId, text, sizeof text);
        if (s.zelleSpeichernFn) s.zelleSpeichernFn(s.editZeile, s.editSpalte, text);
        s.editGetippt = true;
        return;
    }
    const int befehl = LOWORD(wp);
    // Field commands have a zero high word; lParam holds the signed step or direction.
    if (HIWORD(wp) != 0) return;
    const int obenAlt = s.oben;
    const int wert = static_cast<int>(static_cast<int32_t>(lp));
    if (befehl == s.schrittId) {
        lisEditSchritt(s, wert);
    } else if (befehl == s.tabId || befehl == s.seitenId) {
        lisEditZelle(s, wert);
    } else {
        return;
    }
    // Moving between cells can scroll, and a changed view is reported as LISMARKEN.
    if (s.oben != obenAlt) lisEreignis(s, LISMARKEN, 0);
}

int LisKlickHolen(int id, int* x, int* y)
{
    LisSlot& s = lisSlot(id);
    lisPunktLesen(s, "get click", 20, x, y);
    // The mouse flag is the one stored by the last ordinary event: 1 by mouse, 0 by key.
    return s.mausFlag;
}

int LisKlickZelle(int id, int* spalte, int* zeile)
{
    LisSlot& s = lisSlot(id);
    int x, y;
    lisPunktLesen(s, "get click", 20, &x, &y);
    *spalte = (x - 2) / s.cw;
    // One less than in lisKlickZeile, so k fits lisZeileBei's [start, start + h - 1]; the row
    // result is the half-line inside the row, and 0 outside every row.
    int k = (2 * (y + s.lh / 2) - 4) / s.lh + s.oben - 1;
    if (k < 0 || k >= s.gesamt) {
        *zeile = 0;
    } else {
        *zeile = k - lisStart(s, lisZeileBei(s, k));
    }
    return s.mausFlag;
}

int LisZiehStopp(int id, int* x, int* y)
{
    LisSlot& s = lisSlot(id);
    // The drop command is posted, so it is asked for after the disarm.
    if (!s.ziehScharf && !s.ziehGezogen) return 0;
    lisPunktLesen(s, "get dragstop", 40, x, y);
    return s.mausFlag;
}
