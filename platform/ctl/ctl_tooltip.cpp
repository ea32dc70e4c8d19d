// The tooltip control; see ctl_tooltip.h. Prefix `tipp` for file helpers.
// Tools live in a table keyed by the tooltip window; windows watched by
// subclassing in a second table with their old procedures, which are put
// back when the last tool of a window goes or a window dies.
#include "platform/ctl/ctl_tooltip.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/ressource.h"
#include "platform/gdi/stil3d.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/klasseint.h"

namespace {

// These are the three timer ids on a tooltip window: the delay before showing, the auto-hide after
// dauer, and a poll every TIPP_PRUEF_MS while a tip is up.
constexpr UINT_PTR TIPP_ANFANG_TIMER = 1;
constexpr UINT_PTR TIPP_DAUER_TIMER = 2;
constexpr UINT_PTR TIPP_PRUEF_TIMER = 3;  // while a tip is up: is the mouse still on its tool?
constexpr UINT TIPP_PRUEF_MS = 100;

// Describes one tool. With TTF_IDISHWND, id is the watched window and rect is unused; otherwise
// the tool is rect in the client coordinates of hwnd. rueckruf means the text is asked for with
// TTN_GETDISPINFO, nummer that text holds a decimal string id. Otherwise text is the literal text.
struct TippWerkzeug {
    UINT flags = 0;
    HWND hwnd = 0;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE hinst = 0;
    bool rueckruf = false;
    bool nummer = false;  // the text is MAKEINTRESOURCE of a string id
    std::string text;
    LPARAM lParam = 0;
};

// Holds the state of one tooltip. anfang and dauer are in milliseconds. gezeigt and kandidat index
// werkzeuge and are shifted when a tool before them is deleted. A maxBreite of 0 or less means one
// line. A schrift of 0 means the dialog system font.
struct TippZustand {
    std::vector<TippWerkzeug> werkzeuge;
    bool aktiv = true;
    UINT anfang = PL_TIPP_ANFANG;
    UINT dauer = PL_TIPP_DAUER;
    int gezeigt = -1;    // index of the tool whose tip is up
    int kandidat = -1;   // index of the tool the mouse rests on
    int maxBreite = -1;
    HFONT schrift = 0;
};

// Describes one subclassed window: its previous procedure, and every tooltip with a TTF_SUBCLASS
// tool on it. Each of those tooltips is fed the window's mouse messages.
struct TippUnterklasse {
    WNDPROC alt = nullptr;
    std::vector<HWND> tipps;
};

// tippTabelle is keyed by tooltip window, tippUnter by watched window.
std::map<HWND, TippZustand> tippTabelle;
std::map<HWND, TippUnterklasse> tippUnter;

TippZustand* tippVon(HWND h)
{
    auto it = tippTabelle.find(h);
    return it == tippTabelle.end() ? nullptr : &it->second;
}

HWND tippZiel(const TippWerkzeug& w)
{
    // Returns the window whose mouse messages decide whether the tool is hit.
    return (w.flags & TTF_IDISHWND) ? static_cast<HWND>(w.id) : w.hwnd;
}

// Matches on uId and, unless the query has TTF_IDISHWND, also on hwnd; returns the first matching
// index or -1.
int tippFinden(const TippZustand* z, const TOOLINFO* ti)
{
    if (!z || !ti) return -1;
    for (size_t i = 0; i < z->werkzeuge.size(); ++i) {
        const TippWerkzeug& w = z->werkzeuge[i];
        if (w.id == ti->uId && ((ti->uFlags & TTF_IDISHWND) || w.hwnd == ti->hwnd)) return static_cast<int>(i);
    }
    return -1;
}

// Sorts the text into three kinds. MAKEINTRESOURCE(42) is stored as "42" and loaded from hinst on
// display. A null lpszText leaves text empty, and tippZeigen never shows an empty tip.
void tippTextSetzen(TippWerkzeug& w, const TOOLINFO* ti)
{
    w.rueckruf = ti->lpszText == LPSTR_TEXTCALLBACK;
    w.nummer = !w.rueckruf && ti->lpszText && IS_INTRESOURCE(ti->lpszText);
    w.text.clear();
    if (w.nummer)
        w.text = std::to_string(reinterpret_cast<uintptr_t>(ti->lpszText));
    else if (!w.rueckruf && ti->lpszText)
        w.text = ti->lpszText;
}

LRESULT CALLBACK tippUnterProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

// A window is subclassed only once, whatever the number of tools on it; the procedure returned by
// SetWindowLongPtr is kept as alt. Each tooltip is listed at most once.
void tippUnterAnmelden(HWND tipp, HWND ziel)
{
    if (!IsWindow(ziel)) return;
    auto it = tippUnter.find(ziel);
    if (it == tippUnter.end()) {
        TippUnterklasse u;
        u.alt = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(ziel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tippUnterProc)));
        it = tippUnter.emplace(ziel, u).first;
    }
    if (std::find(it->second.tipps.begin(), it->second.tipps.end(), tipp) == it->second.tipps.end())
        it->second.tipps.push_back(tipp);
}

// Puts the old procedure back when no tooltip watches the window any more.
void tippUnterAbmelden(HWND tipp, HWND ziel)
{
    auto it = tippUnter.find(ziel);
    if (it == tippUnter.end()) return;
    // The callers remove the tool before this runs, so any TTF_SUBCLASS tool still listed for ziel
    // keeps this tooltip registered.
    TippZustand* z = tippVon(tipp);
    if (z)
        for (const TippWerkzeug& w : z->werkzeuge)
            if ((w.flags & TTF_SUBCLASS) && tippZiel(w) == ziel) return;  // still watched for another tool
    auto& v = it->second.tipps;
    v.erase(std::remove(v.begin(), v.end(), tipp), v.end());
    if (!v.empty()) return;
    // The old procedure is restored only if tippUnterProc is still the window's procedure; the
    // entry is dropped either way.
    if (IsWindow(ziel) && GetWindowLongPtr(ziel, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(tippUnterProc))
        SetWindowLongPtr(ziel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.alt));
    tippUnter.erase(it);
}

void tippMelden(HWND tipp, const TippWerkzeug& w, UINT code)
{
    // Sends idFrom as the tool's id to the tool's hwnd.
    NMHDR n{tipp, w.id, code};
    if (IsWindow(w.hwnd)) SendMessage(w.hwnd, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&n));
}

void tippVerstecken(HWND tipp)
{
    TippZustand* z = tippVon(tipp);
    if (!z || z->gezeigt < 0) return;
    // Copied, not referenced, so that whatever the receiver of TTN_POP does to the tool list
    // cannot affect the notification.
    TippWerkzeug w = z->werkzeuge[static_cast<size_t>(z->gezeigt)];
    z->gezeigt = -1;
    KillTimer(tipp, TIPP_DAUER_TIMER);
    KillTimer(tipp, TIPP_PRUEF_TIMER);
    ShowWindow(tipp, SW_HIDE);
    tippMelden(tipp, w, TTN_POP);
}

// The text of a tool, asked from its window when it has none of its own.
std::string tippText(HWND tipp, const TippWerkzeug& w)
{
    // String ids are loaded into 256 bytes, so longer strings are cut by LoadString.
    if (w.nummer) {
        char t[256];
        LoadString(w.hinst, static_cast<UINT>(std::stoul(w.text)), t, sizeof t);
        return t;
    }
    if (!w.rueckruf) return w.text;
    // The receiver may fill szText, or set lpszText to a string or to a MAKEINTRESOURCE id with
    // hinst. szText is terminated before use in any case.
    NMTTDISPINFO di{};
    di.hdr = NMHDR{tipp, w.id, TTN_GETDISPINFO};
    di.hinst = w.hinst;
    di.uFlags = w.flags;
    di.lParam = w.lParam;
    if (IsWindow(w.hwnd)) SendMessage(w.hwnd, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&di));
    di.szText[sizeof di.szText - 1] = '\0';
    if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACK) {
        if (IS_INTRESOURCE(di.lpszText)) {
            char t[256];
            LoadString(di.hinst, static_cast<UINT>(reinterpret_cast<uintptr_t>(di.lpszText)), t, sizeof t);
            return t;
        }
        return di.lpszText;
    }
    return di.szText;
}

void tippZeigen(HWND tipp, int index)
{
    TippZustand* z = tippVon(tipp);
    // Measures the text with the tip's font: wrapped at maxBreite when that is positive, else on
    // one line within 4000 pixels. The window is 8 wider and 4 higher than the text, matching the
    // inset in tippMalen; 100x13 of text gives 108x17. It is placed 20 pixels below the cursor and
    // pulled left to fit the screen width. If it would pass the bottom it goes above: cursor y
    // 760, h 17, screen 768 gives 780 then 739.
    if (!z || index < 0 || index >= static_cast<int>(z->werkzeuge.size())) return;
    std::string text = tippText(tipp, z->werkzeuge[static_cast<size_t>(index)]);
    // The state is fetched again after every call that sends a message out, since the receiver may
    // delete tools or the tooltip.
    if (!(z = tippVon(tipp)) || text.empty()) return;
    HDC dc = GetDC(tipp);
    HGDIOBJ alt = SelectObject(dc, z->schrift ? z->schrift : plDialogSystemSchrift());
    RECT m{0, 0, z->maxBreite > 0 ? z->maxBreite : 4000, 0};
    UINT f = DT_CALCRECT | DT_NOPREFIX | (z->maxBreite > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &m, f);
    SelectObject(dc, alt);
    ReleaseDC(tipp, dc);
    int b = m.right - m.left + 8, h = m.bottom - m.top + 4;
    POINT p;
    GetCursorPos(&p);
    p.y += 20;
    p.x = std::min(p.x, static_cast<LONG>(GetSystemMetrics(SM_CXSCREEN) - b));
    if (p.y + h > GetSystemMetrics(SM_CYSCREEN)) p.y -= 20 + h + 4;
    SetWindowText(tipp, text.c_str());
    z->gezeigt = index;
    SetWindowPos(tipp, HWND_TOPMOST, p.x, p.y, b, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(tipp, nullptr, TRUE);
    if (!(z = tippVon(tipp))) return;
    tippMelden(tipp, z->werkzeuge[static_cast<size_t>(index)], TTN_SHOW);
    SetTimer(tipp, TIPP_DAUER_TIMER, z->dauer, nullptr);
    SetTimer(tipp, TIPP_PRUEF_TIMER, TIPP_PRUEF_MS, nullptr);
}

// Whether the mouse is still on a tool: a subclassed control does not see
// the mouse leave it, so the tip looks for itself.
bool tippNochDarauf(const TippWerkzeug& w)
{
    POINT p;
    GetCursorPos(&p);
    HWND unter = WindowFromPoint(p);
    // With TTF_IDISHWND, any descendant of the tool window counts. Otherwise the cursor must be
    // over w.hwnd itself, inside rect.
    if (w.flags & TTF_IDISHWND) {
        HWND ziel = static_cast<HWND>(w.id);
        return unter == ziel || IsChild(ziel, unter);
    }
    if (unter != w.hwnd) return false;
    ScreenToClient(w.hwnd, &p);
    return PtInRect(&w.rect, p) != 0;
}

// The tool under the mouse of a mouse message, -1 for none.
int tippTreffer(const TippZustand* z, const MSG* m)
{
    // The coordinates are in the client area of m->hwnd. The first tool that matches in list order
    // wins.
    POINT c{GET_X_LPARAM(m->lParam), GET_Y_LPARAM(m->lParam)};
    for (size_t i = 0; i < z->werkzeuge.size(); ++i) {
        const TippWerkzeug& w = z->werkzeuge[i];
        if (w.flags & TTF_IDISHWND) {
            HWND ziel = static_cast<HWND>(w.id);
            if (m->hwnd == ziel || IsChild(ziel, m->hwnd)) return static_cast<int>(i);
        } else if (m->hwnd == w.hwnd && PtInRect(&w.rect, c)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void tippMaus(HWND tipp, const MSG* m)
{
    TippZustand* z = tippVon(tipp);
    if (!z || !m) return;
    switch (m->message) {
    // Moving within the shown tool does nothing. Anywhere else, the shown tip hides and the show
    // timer is set again for the tool under the mouse. SetTimer with the same id restarts it, so
    // with anfang 500 the tip appears 500 ms after the last move.
    case WM_MOUSEMOVE: {
        int t = tippTreffer(z, m);
        if (t >= 0 && t == z->gezeigt) return;
        if (z->gezeigt >= 0) tippVerstecken(tipp);
        if (!(z = tippVon(tipp))) return;
        if (t != z->kandidat || t < 0) KillTimer(tipp, TIPP_ANFANG_TIMER);
        z->kandidat = t;
        if (t >= 0 && z->aktiv) SetTimer(tipp, TIPP_ANFANG_TIMER, z->anfang, nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        // Any click or wheel hides the tip and forgets the candidate, so no tip comes back until
        // the mouse moves again.
        KillTimer(tipp, TIPP_ANFANG_TIMER);
        z->kandidat = -1;
        tippVerstecken(tipp);
        return;
    default: return;
    }
}

bool tippIstMaus(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST);
}

// Runs as the watched window's procedure. It passes each mouse message to every tooltip watching
// the window, then always calls the old procedure.
LRESULT CALLBACK tippUnterProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    auto it = tippUnter.find(h);
    if (it == tippUnter.end()) return DefWindowProc(h, msg, wp, lp);
    WNDPROC alt = it->second.alt;
    if (tippIstMaus(msg)) {
        MSG m{h, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
        GetCursorPos(&m.pt);
        // Iterates over a copy, because a notification sent from tippMaus can make its receiver
        // delete tools and so change this list.
        std::vector<HWND> tipps = it->second.tipps;
        for (HWND t : tipps) tippMaus(t, &m);
    }
    if (msg == WM_NCDESTROY) {
        // Looked up again, since the earlier iterator may have become invalid during the mouse
        // handling. The old procedure is restored before the window is gone.
        auto j = tippUnter.find(h);
        if (j != tippUnter.end()) {
            SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(alt));
            tippUnter.erase(j);
        }
    }
    return CallWindowProc(alt, h, msg, wp, lp);
}

void tippMalen(HWND h, HDC hdc)
{
    // Paints the info background with a one-pixel frame in the text colour. The window text set by
    // tippZeigen is drawn inset 4 by 2 pixels, wrapped the same way it was measured.
    TippZustand* z = tippVon(h);
    RECT c;
    GetClientRect(h, &c);
    plStilFlaeche(hdc, &c, COLOR_INFOBK);
    FrameRect(hdc, &c, GetSysColorBrush(COLOR_INFOTEXT));
    char text[1024];
    int n = GetWindowText(h, text, sizeof text);
    HGDIOBJ alt = SelectObject(hdc, z && z->schrift ? z->schrift : plDialogSystemSchrift());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    RECT t = c;
    InflateRect(&t, -4, -2);
    DrawText(hdc, text, n, &t, DT_NOPREFIX | ((z && z->maxBreite > 0) ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(hdc, alt);
}

LRESULT tippNachricht(HWND h, TippZustand* z, UINT msg, WPARAM wp, LPARAM lp)
{
    const TOOLINFO* ti = reinterpret_cast<const TOOLINFO*>(lp);
    switch (msg) {
    case TTM_ADDTOOL: {
        // A tool with the same id and hwnd is refused with FALSE.
        if (!ti || tippFinden(z, ti) >= 0) return FALSE;
        TippWerkzeug w;
        w.flags = ti->uFlags;
        w.hwnd = ti->hwnd;
        w.id = ti->uId;
        w.rect = ti->rect;
        w.hinst = ti->hinst;
        w.lParam = ti->lParam;
        tippTextSetzen(w, ti);
        z->werkzeuge.push_back(w);
        if (w.flags & TTF_SUBCLASS) tippUnterAnmelden(h, tippZiel(w));
        return TRUE;
    }
    case TTM_DELTOOL: {
        int i = tippFinden(z, ti);
        if (i < 0) return 0;
        // A shown tip is hidden first. gezeigt and kandidat are then shifted to keep naming the
        // same tools: with kandidat 3, deleting tool 1 makes it 2, and deleting the candidate
        // itself clears it. The subclass is released only after the erase, so this tool no longer
        // keeps it.
        if (z->gezeigt == i) tippVerstecken(h);
        if (!(z = tippVon(h))) return 0;
        TippWerkzeug w = z->werkzeuge[static_cast<size_t>(i)];
        z->werkzeuge.erase(z->werkzeuge.begin() + i);
        if (z->gezeigt > i) --z->gezeigt;
        if (z->kandidat == i) z->kandidat = -1;
        else if (z->kandidat > i) --z->kandidat;
        if (w.flags & TTF_SUBCLASS) tippUnterAbmelden(h, tippZiel(w));
        return 0;
    }
    case TTM_NEWTOOLRECT: {
        int i = tippFinden(z, ti);
        if (i >= 0) z->werkzeuge[static_cast<size_t>(i)].rect = ti->rect;
        return 0;
    }
    case TTM_UPDATETIPTEXT: {
        int i = tippFinden(z, ti);
        if (i < 0) return 0;
        tippTextSetzen(z->werkzeuge[static_cast<size_t>(i)], ti);
        // A shown tip is measured and placed again with its new text.
        if (z->gezeigt == i) tippZeigen(h, i);
        return 0;
    }
    case TTM_GETTOOLINFO:
    case TTM_GETTEXT: {
        int i = tippFinden(z, ti);
        if (i < 0) return FALSE;
        auto* aus = reinterpret_cast<TOOLINFO*>(lp);
        const TippWerkzeug& w = z->werkzeuge[static_cast<size_t>(i)];
        if (msg == TTM_GETTOOLINFO) {
            aus->uFlags = w.flags;
            aus->hwnd = w.hwnd;
            aus->rect = w.rect;
            aus->hinst = w.hinst;
            aus->lParam = w.lParam;
            if (w.rueckruf) aus->lpszText = LPSTR_TEXTCALLBACK;
            return TRUE;
        }
        // The caller's buffer must hold 80 characters, as documented.
        if (aus->lpszText && aus->lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(aus->lpszText)) {
            // Callback tools yield an empty string here. The text is cut to 79 characters plus the
            // terminator.
            std::string t = w.rueckruf ? std::string() : tippText(h, w);
            size_t n = std::min<size_t>(t.size(), 79);
            std::copy_n(t.data(), n, aus->lpszText);
            aus->lpszText[n] = '\0';
        }
        return TRUE;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(z->werkzeuge.size());
    case TTM_RELAYEVENT: tippMaus(h, reinterpret_cast<const MSG*>(lp)); return 0;
    case TTM_ACTIVATE:
        z->aktiv = wp != 0;
        if (!z->aktiv) {
            KillTimer(h, TIPP_ANFANG_TIMER);
            tippVerstecken(h);
        }
        return 0;
    case TTM_SETDELAYTIME: {
        // The low word of lp is read as a signed number, and a negative value restores the
        // default. TTDT_AUTOMATIC sets the show delay to ms and the auto-hide to ten times ms: 500
        // gives 5000.
        int ms = static_cast<short>(LOWORD(lp));
        switch (wp) {
        case TTDT_INITIAL: z->anfang = ms < 0 ? PL_TIPP_ANFANG : static_cast<UINT>(ms); break;
        case TTDT_AUTOPOP: z->dauer = ms < 0 ? PL_TIPP_DAUER : static_cast<UINT>(ms); break;
        case TTDT_AUTOMATIC:
            z->anfang = ms < 0 ? PL_TIPP_ANFANG : static_cast<UINT>(ms);
            z->dauer = ms < 0 ? PL_TIPP_DAUER : static_cast<UINT>(ms) * 10;
            break;
        default: break;
        }
        return 0;
    }
    case TTM_SETMAXTIPWIDTH: {
        // Returns the previous width; 0 or less makes tips single-line again.
        int alt = z->maxBreite;
        z->maxBreite = static_cast<int>(lp);
        return alt;
    }
    case TTM_POP: tippVerstecken(h); return 0;
    case TTM_POPUP:
    case TTM_UPDATE:
        // Show at once the tip of the tool the mouse rests on.
        if (z->kandidat >= 0) {
            KillTimer(h, TIPP_ANFANG_TIMER);
            tippZeigen(h, z->kandidat);
        }
        return 0;
    default: return 0;
    }
}

LRESULT tippProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages from TTM_ACTIVATE to TTM_POPUP go to tippNachricht, which can therefore rely on a
    // non-null state; without state they return 0.
    if (msg >= TTM_ACTIVATE && msg <= TTM_POPUP) {
        TippZustand* z = tippVon(h);
        return z ? tippNachricht(h, z, msg, wp, lp) : 0;
    }
    switch (msg) {
    case WM_NCCREATE:
        // Creates the state at WM_NCCREATE, so it exists before any TTM_ message arrives.
        tippTabelle[h];
        return DefWindowProc(h, msg, wp, lp);
    case WM_NCDESTROY: {
        // The watched windows are collected first because tippUnterAbmelden erases from tippUnter.
        // The tools are cleared first so that its still-watched check keeps none of them.
        std::vector<HWND> ziele;
        for (auto& [fenster, u] : tippUnter)
            if (std::find(u.tipps.begin(), u.tipps.end(), h) != u.tipps.end()) ziele.push_back(fenster);
        if (TippZustand* z = tippVon(h)) z->werkzeuge.clear();
        for (HWND f : ziele) tippUnterAbmelden(h, f);
        tippTabelle.erase(h);
        return DefWindowProc(h, msg, wp, lp);
    }
    case WM_TIMER:
        if (wp == TIPP_ANFANG_TIMER) {
            // Works as a one-shot timer. The tip is shown only if the cursor is still on the
            // candidate, since it may have left without a move message reaching the tooltip;
            // otherwise the candidate is forgotten.
            KillTimer(h, TIPP_ANFANG_TIMER);
            TippZustand* z = tippVon(h);
            if (z && z->aktiv && z->kandidat >= 0) {
                if (tippNochDarauf(z->werkzeuge[static_cast<size_t>(z->kandidat)]))
                    tippZeigen(h, z->kandidat);
                else
                    z->kandidat = -1;
            }
        } else if (wp == TIPP_DAUER_TIMER) {
            tippVerstecken(h);
        } else if (wp == TIPP_PRUEF_TIMER) {
            TippZustand* z = tippVon(h);
            // Polls every TIPP_PRUEF_MS and hides the tip once the cursor is off its tool.
            if (z && z->gezeigt >= 0 && !tippNochDarauf(z->werkzeuge[static_cast<size_t>(z->gezeigt)])) {
                z->kandidat = -1;
                tippVerstecken(h);
            }
        }
        return 0;
    case WM_SETFONT:
        // Only the handle is kept; the tooltip never deletes the font.
        if (TippZustand* z = tippVon(h)) z->schrift = static_cast<HFONT>(wp);
        return 0;
    case WM_GETFONT: {
        TippZustand* z = tippVon(h);
        return z ? static_cast<LRESULT>(z->schrift) : 0;
    }
    // The tip never takes activation, and HTTRANSPARENT lets mouse input go to the windows beneath
    // it.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return plKlasseMalen(h, tippMalen);
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

}  // namespace

void plTippKlasseRegistrieren() { plKlasseSichern(TOOLTIPS_CLASS, tippProc, CS_SAVEBITS, 0); }
