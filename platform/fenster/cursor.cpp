// Window manager: cursors (system cursors, image cursors for the resource
// loader, SetCursor) and the one caret of the program (solid, grey or bitmap,
// shown by a hide count, blinking by a timer of the layer, drawn by
// inverting its rectangle in the owner's client area). See eingabe.h.
#include <map>
#include <vector>

#include "platform/fenster/backend.h"
#include "platform/fenster/fensterint.h"
#include "platform/fenster/pruefnaht.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/systemwerte.h"

namespace {

// One cursor handle's data. systemId is nonzero only for a cursor made by plCursorSystem, which
// keeps the default size and an empty pixel list; an image cursor holds breite * hoehe ARGB values
// and a hotspot inside the image.
struct CursorDaten {
    int systemId = 0;
    int breite = 32, hoehe = 32, hx = 0, hy = 0;
    std::vector<uint32_t> argb;
};

inline constexpr int PL_CURSOR_SEITESUP = 256;  // largest image cursor side

// Created on first use by cursorTab and never deleted; plCursorEnde only empties it, so handles of
// an ended run stop being valid while the table itself stays.
plHandleTabelle<CursorDaten>* cursorTabelle = nullptr;
// Lets each known system id give back the same handle for as long as that handle stays valid in
// the table.
std::map<int, HCURSOR> cursorSystem;

const int cursorSystemIds[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642, 32643,
                               32644, 32645, 32646, 32648, 32649, 32650, 32651};

plHandleTabelle<CursorDaten>& cursorTab()
{
    if (!cursorTabelle) cursorTabelle = new plHandleTabelle<CursorDaten>(plHandleArt::Cursor);
    return *cursorTabelle;
}

struct CaretDaten {
    HWND fenster = 0;
    HBITMAP bitmap = 0;
    bool grau = false;
    int breite = 0, hoehe = 0;
    POINT pos{0, 0};
    // A hide count: the caret is meant to show only at 0, so a new caret, which starts at 1, needs
    // one ShowCaret.
    int versteckt = 1;
    // Whether the caret's pixels are inverted on screen now. Drawing is an XOR, so this flag must
    // match the screen or the next inversion leaves a mark.
    bool gezeichnet = false;
    bool imMalen = false;  // taken off for a paint, to be put back after it
    UINT blinkZeit = 530;
};

CaretDaten caret;

// A bitmap caret is XORed with SRCINVERT, and a solid or grey one is inverted with DSTINVERT.
// Calling it twice therefore restores the window; gezeichnet flips only when a DC was obtained.
void caretInvertieren()
{
    HDC hdc = GetDC(caret.fenster);
    if (!hdc) return;
    if (caret.bitmap && !caret.grau) {
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ alt = SelectObject(mem, caret.bitmap);
        BitBlt(hdc, caret.pos.x, caret.pos.y, caret.breite, caret.hoehe, mem, 0, 0, SRCINVERT);
        SelectObject(mem, alt);
        DeleteDC(mem);
    } else {
        PatBlt(hdc, caret.pos.x, caret.pos.y, caret.breite, caret.hoehe, DSTINVERT);
    }
    ReleaseDC(caret.fenster, hdc);
    caret.gezeichnet = !caret.gezeichnet;
}

void caretWeg()
{
    // With the owner gone nothing is inverted, but the flag is still cleared so the next draw
    // starts from the off state.
    if (caret.gezeichnet && plFensterVon(caret.fenster)) caretInvertieren();
    caret.gezeichnet = false;
}

void caretBlinkStarten()
{
    // A blink time of 0 or 0xFFFFFFFF arms no timer, so the caret stays in its current phase.
    if (caret.fenster && caret.blinkZeit && caret.blinkZeit != 0xFFFFFFFFu)
        plNachrichtSystemTimer(caret.fenster, PL_CARET_TIMER, caret.blinkZeit);
}

}  // namespace

// ---- Cursors -------------------------------------------------------------------------------------------

HCURSOR plCursorSystem(LPCSTR idc)
{
    // Only integer ids name system cursors; a string name, or an id not in the list, gives 0.
    if (!IS_INTRESOURCE(idc)) return 0;
    int id = static_cast<int>(reinterpret_cast<uintptr_t>(idc));
    bool bekannt = false;
    for (int s : cursorSystemIds) bekannt = bekannt || s == id;
    if (!bekannt) return 0;
    auto it = cursorSystem.find(id);
    // The handle from an earlier call is reused unless plCursorEnde emptied the table since; then
    // a new one is made and stored.
    if (it != cursorSystem.end() && cursorTab().gueltig(it->second)) return it->second;
    auto d = std::make_unique<CursorDaten>();
    d->systemId = id;
    HCURSOR h = cursorTab().anlegen(std::move(d));
    if (h) cursorSystem[id] = h;
    return h;
}

int plCursorSystemId(HCURSOR cursor)
{
    CursorDaten* d = cursorTab().finden(cursor);
    return d ? d->systemId : 0;
}

HCURSOR plCursorAnlegen(int breite, int hoehe, int hx, int hy, const uint32_t* argb)
{
    // The caller's buffer must hold breite * hoehe values; they are copied, so the buffer may be
    // freed afterwards.
    if (!argb || breite <= 0 || hoehe <= 0 || breite > PL_CURSOR_SEITESUP || hoehe > PL_CURSOR_SEITESUP) return 0;
    auto d = std::make_unique<CursorDaten>();
    d->breite = breite;
    d->hoehe = hoehe;
    // The hotspot is clamped into the image: on a 32 x 32 cursor, hx -5 becomes 0 and hx 40
    // becomes 31.
    d->hx = std::clamp(hx, 0, breite - 1);
    d->hy = std::clamp(hy, 0, hoehe - 1);
    d->argb.assign(argb, argb + static_cast<size_t>(breite) * static_cast<size_t>(hoehe));
    return cursorTab().anlegen(std::move(d));
}

BOOL plCursorBeschreibung(HCURSOR cursor, plCursorBild* aus)
{
    // The pixel pointer handed out points into the table's own copy, or is null for a system
    // cursor.
    CursorDaten* d = cursorTab().finden(cursor);
    if (!d || !aus) return FALSE;
    *aus = plCursorBild{d->systemId, d->breite, d->hoehe, d->hx, d->hy, d->argb.empty() ? nullptr : d->argb.data()};
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    plWmZustand& wm = plWm();
    // An unknown non-null handle changes nothing and returns the current cursor, while null clears
    // it. The backend is told only on a real change.
    if (cursor && !cursorTab().gueltig(cursor)) return wm.cursor;
    HCURSOR alt = wm.cursor;
    wm.cursor = cursor;
    if (alt != cursor) plBeCursorSetzen(cursor);
    return alt;
}

HCURSOR GetCursor()
{
    return plWm().cursor;
}

int ShowCursor(BOOL show)
{
    plWmZustand& wm = plWm();
    // Only the count in the window-manager state is kept; it has no lower limit.
    wm.cursorZaehler += show ? 1 : -1;
    return wm.cursorZaehler;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    CursorDaten* d = cursorTab().finden(cursor);
    // System cursors are shared and refuse destruction. The current cursor is cleared first so
    // wm.cursor never keeps a freed handle.
    if (!d || d->systemId) return FALSE;
    if (plWm().cursor == cursor) SetCursor(0);
    return cursorTab().freigeben(cursor) ? TRUE : FALSE;
}

void plCursorEnde()
{
    // The caret, including its blink time, returns to its defaults without being erased and
    // without its timer being stopped.
    caret = CaretDaten{};
    cursorSystem.clear();
    if (cursorTabelle) cursorTabelle->leeren();
}

// ---- Caret ------------------------------------------------------------------------------------------------

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int w, int h)
{
    if (!plFensterVon(hwnd)) return FALSE;
    // Only one caret exists, so any old one goes first. Bitmap 1 means a grey caret sized by w and
    // h, and 0 for either falls back to the border metric. Any other bitmap gives its own size.
    DestroyCaret();
    caret.fenster = hwnd;
    caret.grau = bitmap == 1;
    caret.bitmap = bitmap;
    caret.breite = w ? w : GetSystemMetrics(SM_CXBORDER);
    caret.hoehe = h ? h : GetSystemMetrics(SM_CYBORDER);
    if (bitmap && bitmap != 1) {
        BITMAP bm{};
        if (!GetObject(bitmap, sizeof bm, &bm)) return FALSE;
        caret.breite = bm.bmWidth;
        caret.hoehe = bm.bmHeight;
    }
    caret.versteckt = 1;
    caret.gezeichnet = false;
    caret.pos = POINT{0, 0};
    return TRUE;
}

BOOL DestroyCaret()
{
    if (!caret.fenster) return FALSE;
    caretWeg();
    plNachrichtSystemTimerWeg(caret.fenster, PL_CARET_TIMER);
    UINT blink = caret.blinkZeit;
    caret = CaretDaten{};
    // The blink time is a setting of the program, not of one caret, so it outlives the reset.
    caret.blinkZeit = blink;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    if (!caret.fenster || (hwnd && hwnd != caret.fenster)) return FALSE;
    // Extra ShowCaret calls never push the count below 0, while each HideCaret raises it: a caret
    // hidden twice needs two ShowCaret calls.
    if (caret.versteckt == 0) return TRUE;
    if (--caret.versteckt == 0) {
        // During a paint the drawing is left to plCaretNachMalen.
        if (!caret.gezeichnet && !caret.imMalen) caretInvertieren();
        caretBlinkStarten();
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    if (!caret.fenster || (hwnd && hwnd != caret.fenster)) return FALSE;
    ++caret.versteckt;
    caretWeg();
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    if (!caret.fenster) return FALSE;
    // A call with the same position returns early, so the caret keeps its pixels and its blink
    // phase.
    if (caret.pos.x == x && caret.pos.y == y) return TRUE;
    bool war = caret.gezeichnet;
    caretWeg();
    caret.pos = POINT{x, y};
    if ((war || caret.versteckt == 0) && !caret.imMalen) caretInvertieren();
    if (caret.versteckt == 0) caretBlinkStarten();  // a moved caret starts its phase shown
    return TRUE;
}

BOOL GetCaretPos(LPPOINT pt)
{
    if (!pt || !caret.fenster) return FALSE;
    *pt = caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return caret.blinkZeit;
}

BOOL SetCaretBlinkTime(UINT ms)
{
    // A visible caret re-arms its timer at once, and a hidden one picks up the new time when it is
    // shown.
    caret.blinkZeit = ms;
    if (caret.fenster && caret.versteckt == 0) caretBlinkStarten();
    return TRUE;
}

plCaretZustand plCaretAbfragen()
{
    return plCaretZustand{caret.fenster, caret.pos, caret.breite, caret.hoehe, caret.versteckt == 0, caret.gezeichnet};
}

void plCaretFensterWeg(HWND h)
{
    if (caret.fenster == h) {
        // Clearing the flag first keeps DestroyCaret from inverting pixels of the window being
        // removed.
        caret.gezeichnet = false;  // its pixels go with the window
        DestroyCaret();
    }
}

void plCaretVorMalen(HWND h)
{
    // The caret comes off before painting so painted pixels are not XORed with it. imMalen then
    // holds back every redraw until plCaretNachMalen. Both steps are skipped while
    // plFensterNachholenLaeuft is true.
    if (!caret.fenster || caret.fenster != h || plFensterNachholenLaeuft()) return;
    caret.imMalen = true;
    caretWeg();
}

void plCaretNachMalen(HWND h)
{
    // Ends only a paint that plCaretVorMalen began, then draws the caret if it should show.
    if (!caret.fenster || caret.fenster != h || !caret.imMalen || plFensterNachholenLaeuft()) return;
    caret.imMalen = false;
    if (caret.versteckt == 0 && !caret.gezeichnet) caretInvertieren();
}

void plCaretTimer()
{
    // Each tick flips a visible caret, which makes it blink; ticks while it is hidden or during a
    // paint do nothing.
    if (!caret.fenster || caret.versteckt != 0 || caret.imMalen) return;
    caretInvertieren();
}
