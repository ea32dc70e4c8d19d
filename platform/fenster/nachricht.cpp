// Messages, loops and timers of the window manager; see nachricht.h for the
// order in which work is handed out. Helpers: prefix `nachricht`.
//
// Invariants:
//  1. `posted` holds posted messages in the order they were posted; the
//     WM_CHAR of TranslateMessage goes to its front, so it comes next.
//  2. Input events are turned into messages only when taken
//     (plEingabeNehmen); messages made by a look that did not remove them
//     wait in `eingabeNachrichten` and are handed out before newer input.
//  3. WM_PAINT and WM_TIMER are never queued: they are made when nothing
//     else waits, from the update regions and the timer table.
//  4. A timer fires once per expiry: when its WM_TIMER is taken it is due
//     again one period after that moment.
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/fenster/backend.h"
#include "platform/fenster/fensterint.h"
#include "platform/basis/uhr.h"
#include "platform/fenster/pruefnaht.h"

namespace {

// Checked in PostMessage before each push; once the count is reached, each further post is dropped
// with a note on stderr and returns FALSE.
inline constexpr size_t PL_NACHRICHT_POSTSUP = 10000;  // posted messages waiting, as on Windows

// Entry i stands for message 0xC000 + i, so the list only grows and names never move to another
// value.
std::vector<std::string> nachrichtNamen;  // RegisterWindowMessage, value 0xC000 + index
// Incremented before each use, so the first id handed out is 0x7F01.
UINT_PTR nachrichtTimerId = 0x7F00;       // ids of timers without a window

// One descriptor source; plNachrichtFdBereit turns it into a windowless user timer with the same
// id and procedure.
struct NachrichtFdQuelle {
    // Fills at most the given number of pollfd entries and returns how many it wrote;
    // nachrichtFdsSammeln clamps that count to the room left.
    size_t (*holen)(pollfd*, size_t) = nullptr;
    UINT_PTR id = 0;
    TIMERPROC proc = nullptr;
    bool halten = true;  // keeps a program without a user waiting for it
};
// The sources, each under its timer id (the local command sockets, the
// program's end on a signal).
std::vector<NachrichtFdQuelle> nachrichtFdQuellen;

int64_t nachrichtJetzt()
{
    return plUhrJetztMs();
}

// Both bounds zero means any message id; a null filter takes every window, -1 takes only messages
// with no window, any other handle takes that window and its descendants.
bool nachrichtPasst(const MSG& m, HWND filt, UINT first, UINT last)
{
    if (first || last) {
        if (m.message < first || m.message > last) return false;
    }
    if (!filt) return true;
    if (filt == static_cast<HWND>(-1)) return m.hwnd == 0;
    return m.hwnd == filt || IsChild(filt, m.hwnd);
}

bool nachrichtImBereich(UINT msg, UINT first, UINT last)
{
    return (!first && !last) || (msg >= first && msg <= last);
}

// Marks a message made now with the current tick count and last known mouse position, which
// GetMessageTime and GetMessagePos report once it is taken.
void nachrichtStempeln(MSG* m)
{
    plWmZustand& wm = plWm();
    m->time = GetTickCount();
    m->pt = wm.maus;
}

// The layer's own timers (caret blink) are served here, not as messages.
void nachrichtSystemTimer()
{
    plWmZustand& wm = plWm();
    int64_t jetzt = nachrichtJetzt();
    // Only system timers are handled here: a due one is rescheduled one period from now, and only
    // the caret timer has an action; others just move on.
    for (size_t i = 0; i < wm.timer.size(); ++i) {
        plTimer& t = wm.timer[i];
        if (!t.system || t.faellig > jetzt) continue;
        t.faellig = jetzt + t.periode;
        if (t.id == PL_CARET_TIMER) plCaretTimer();
    }
}

// Of the expired user timers whose window passes the filter, returns the one with the earliest due
// time, or null; ties keep the earlier table entry.
plTimer* nachrichtFaelligerTimer(HWND filt)
{
    plWmZustand& wm = plWm();
    int64_t jetzt = nachrichtJetzt();
    plTimer* best = nullptr;
    for (plTimer& t : wm.timer) {
        if (t.system || t.faellig > jetzt) continue;
        MSG m{t.fenster, WM_TIMER, 0, 0, 0, {0, 0}};
        if (!nachrichtPasst(m, filt, 0, 0)) continue;
        if (!best || t.faellig < best->faellig) best = &t;
    }
    return best;
}

// Fills *m from the first passing message in the five steps; with entfernen false the message
// stays where it is, so a later take finds it again.
bool nachrichtHolen(MSG* m, HWND filt, UINT first, UINT last, bool entfernen)
{
    plWmZustand& wm = plWm();
    for (;;) {
        // 1. Posted messages.
        for (auto it = wm.posted.begin(); it != wm.posted.end(); ++it)
            if (nachrichtPasst(*it, filt, first, last)) {
                *m = *it;
                if (entfernen) wm.posted.erase(it);
                return true;
            }
        // 2. Input.
        for (auto it = wm.eingabeNachrichten.begin(); it != wm.eingabeNachrichten.end(); ++it)
            if (nachrichtPasst(*it, filt, first, last)) {
                *m = *it;
                if (entfernen) wm.eingabeNachrichten.erase(it);
                return true;
            }
        bool gefunden = false;
        // Raw events are converted one at a time; a message that fails the filter is parked in
        // eingabeNachrichten so it is not lost and stays ahead of later input.
        while (!wm.eingabe.empty()) {
            MSG n;
            if (!plEingabeNehmen(&n)) continue;
            if (nachrichtPasst(n, filt, first, last)) {
                *m = n;
                if (!entfernen) wm.eingabeNachrichten.push_back(n);
                gefunden = true;
                break;
            }
            wm.eingabeNachrichten.push_back(n);
        }
        // When no input passed, the search restarts only if a passing posted message now exists;
        // otherwise it falls through to quit, paint and timers.
        if (gefunden) return true;
        // A window procedure run by the input step may have posted something.
        if (!wm.posted.empty() && std::any_of(wm.posted.begin(), wm.posted.end(),
                                              [&](const MSG& x) { return nachrichtPasst(x, filt, first, last); }))
            continue;
        // 3. Quit.
        if (wm.quit && nachrichtImBereich(WM_QUIT, first, last)) {
            *m = MSG{0, WM_QUIT, static_cast<WPARAM>(wm.quitCode), 0, 0, {0, 0}};
            // wParam carries the code given to PostQuitMessage; a look without removal leaves
            // wm.quit set, so WM_QUIT is offered again.
            nachrichtStempeln(m);
            if (entfernen) wm.quit = false;
            return true;
        }
        // 4. Paint.
        if (nachrichtImBereich(WM_PAINT, first, last)) {
            HWND h = plFensterMalKandidat();
            if (h) {
                plFenster* w = plFensterVon(h);
                // With only the frame pending, WM_NCPAINT is sent at once and the search starts
                // over, so this state never yields a WM_PAINT.
                if (w->ncMalen && w->update.leer() && !w->internMalen && !w->loeschen) {
                    // Only the frame is due: paint it without a WM_PAINT.
                    w->ncMalen = false;
                    SendMessage(h, WM_NCPAINT, 1, 0);
                    continue;
                }
                // Pending erase with nothing to paint just drops the flag, and the candidate
                // search runs again.
                if (w->update.leer() && !w->internMalen && w->loeschen) {
                    w->loeschen = false;
                    continue;
                }
                MSG p{h, WM_PAINT, 0, 0, 0, {0, 0}};
                // Taking WM_PAINT removes nothing here; it is made again for this window while
                // plFensterMalKandidat keeps returning it.
                if (nachrichtPasst(p, filt, first, last)) {
                    *m = p;
                    nachrichtStempeln(m);
                    return true;
                }
            }
        }
        // 5. Timers.
        nachrichtSystemTimer();
        // System timers were served just before this, on every pass that gets this far, even when
        // the range excludes WM_TIMER.
        if (nachrichtImBereich(WM_TIMER, first, last)) {
            if (plTimer* t = nachrichtFaelligerTimer(filt)) {
                *m = MSG{t->fenster, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), 0, {0, 0}};
                nachrichtStempeln(m);
                // Example: period 100, due at 1000, taken at 1050: next due is 1150, not 1100, so
                // a late take leaves no backlog. lParam carries the procedure for DispatchMessage.
                if (entfernen) t->faellig = nachrichtJetzt() + t->periode;
                return true;
            }
        }
        return false;
    }
}

// Called only when a message is removed, so GetMessageTime and GetMessagePos describe the last
// message taken, not one merely looked at.
void nachrichtGenommen(const MSG* m)
{
    plWmZustand& wm = plWm();
    wm.nachrichtZeit = m->time;
    wm.nachrichtPos = m->pt;
}

}  // namespace

static bool nachrichtWarten();
static void nachrichtFdsPruefen();

// ---- Sending and posting -------------------------------------------------------------------------

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    plWmZustand& wm = plWm();
    if (hwnd == HWND_BROADCAST) {
        // The list of top windows is copied, so handlers that add or remove windows do not disturb
        // the loop; each handle is checked again since an earlier handler may have destroyed it.
        std::vector<HWND> oben = plFensterOderDesktop(wm.desktop)->kinder;
        for (HWND h : oben)
            if (plFensterVon(h)) SendMessage(h, msg, wp, lp);
        return 0;
    }
    if (!plFensterOderDesktop(hwnd)) return 0;
    // sendeTiefe counts nested sends while the window procedure runs.
    ++wm.sendeTiefe;
    LRESULT r = plFensterRufen(hwnd, msg, wp, lp);
    --plWm().sendeTiefe;
    return r;
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Delivery happens at once through SendMessage; this only adds FALSE for a window that does
    // not exist.
    if (hwnd != HWND_BROADCAST && !plFensterOderDesktop(hwnd)) return FALSE;
    SendMessage(hwnd, msg, wp, lp);
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    plWmZustand& wm = plWm();
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : plFensterOderDesktop(wm.desktop)->kinder) PostMessage(h, msg, wp, lp);
        return TRUE;
    }
    // A null window is allowed and makes a thread message, which PostThreadMessage relies on.
    if (hwnd && !plFensterOderDesktop(hwnd)) return FALSE;
    if (wm.posted.size() >= PL_NACHRICHT_POSTSUP) {
        std::fprintf(stderr, "velmo: Nachrichtenschlange voll, Nachricht 0x%04X verworfen\n", msg);
        return FALSE;
    }
    MSG m{hwnd, msg, wp, lp, 0, {0, 0}};
    nachrichtStempeln(&m);
    wm.posted.push_back(m);
    plBeWecken();
    return TRUE;
}

BOOL PostThreadMessage(DWORD, UINT msg, WPARAM wp, LPARAM lp)
{
    return PostMessage(0, msg, wp, lp);
}

// Only sets a flag; nachrichtHolen makes WM_QUIT from it after posted messages and input, so those
// are handed out first.
void PostQuitMessage(int code)
{
    plWmZustand& wm = plWm();
    wm.quit = true;
    wm.quitCode = code;
}

BOOL InSendMessage()
{
    return FALSE;
}

BOOL ReplyMessage(LRESULT)
{
    return FALSE;
}

// ---- Taking messages -----------------------------------------------------------------------------

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove)
{
    if (!msg) return FALSE;
    // -1 passes as the filter for windowless messages; any other non-null handle must name a live
    // window.
    if (hwnd && hwnd != static_cast<HWND>(-1) && !IsWindow(hwnd)) return FALSE;
    bool entfernen = (remove & PM_REMOVE) != 0;
    if (nachrichtHolen(msg, hwnd, first, last, entfernen)) {
        if (entfernen) nachrichtGenommen(msg);
        return TRUE;
    }
    // Let the backend queue what has arrived meanwhile, without waiting.
    nachrichtFdsPruefen();
    // After a miss, ready descriptors are turned into due timers and the backend is given a
    // deadline of now, then the search runs once more, so PeekMessage does not block.
    plBeWarten(plUhrJetztMs(), 0);
    if (nachrichtHolen(msg, hwnd, first, last, entfernen)) {
        if (entfernen) nachrichtGenommen(msg);
        return TRUE;
    }
    return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last)
{
    if (!msg) return -1;
    if (hwnd && hwnd != static_cast<HWND>(-1) && !IsWindow(hwnd)) return -1;
    for (;;) {
        if (nachrichtHolen(msg, hwnd, first, last, true)) {
            nachrichtGenommen(msg);
            // WM_QUIT still fills *msg, with its code in wParam, but returns FALSE so the caller's
            // loop stops.
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        // What waits did not pass the filter: wait for something new.
        if (!nachrichtWarten()) {
            // Nothing can ever arrive (no user, no timer): end the loop
            // rather than hang.
            std::fprintf(stderr, "velmo: keine Eingabe und kein Zeitgeber mehr, Nachrichtenschleife beendet\n");
            // The code 1 reaches the caller as wParam of the WM_QUIT taken on the next pass.
            PostQuitMessage(1);
        }
    }
}

BOOL WaitMessage()
{
    if (plNachrichtArbeitWartet()) return TRUE;
    return nachrichtWarten() ? TRUE : FALSE;
}

// A descriptor of the watched source that is ready now makes its timer due
// without waiting for the backend.
static void nachrichtFdsPruefen()
{
    pollfd fds[PL_NACHRICHT_FDSUP];
    const size_t n = plNachrichtFds(fds, PL_NACHRICHT_FDSUP);
    // Any ready descriptor makes every source's timer due, not only the one that is ready.
    if (n > 0 && poll(fds, n, 0) > 0) plNachrichtFdBereit();
}

static bool nachrichtWarten()
{
    nachrichtFdsPruefen();
    if (plNachrichtArbeitWartet()) return true;
    int64_t user = plNachrichtNaechsterTimer(false);
    int64_t alle = plNachrichtNaechsterTimer(true);
    int64_t jetzt = plUhrJetztMs();
    // With user timers, the wait ends at the nearest of them; with only the layer's own timers, at
    // their nearest, passing 1; with none, there is no deadline. A zero result from plBeWarten
    // becomes false.
    if (user >= 0) return plBeWarten(jetzt + user, 0) != 0;
    if (alle >= 0) return plBeWarten(jetzt + alle, 1) != 0;
    return plBeWarten(-1, 0) != 0;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg) return FALSE;
    // Only key-down messages can produce characters; each one returns TRUE even when none results.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    BYTE zustand[256];
    GetKeyboardState(zustand);
    WORD c = 0;
    // The scan code is bits 16-23 of lParam; only a ToAscii result of exactly one character posts
    // WM_CHAR or WM_SYSCHAR, keeping window, time and position.
    if (ToAscii(static_cast<UINT>(msg->wParam), (static_cast<UINT>(msg->lParam) >> 16) & 0xFF, zustand, &c, 0) == 1) {
        MSG m = *msg;
        m.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        m.wParam = static_cast<BYTE>(c);
        // Pushed directly, so it skips the limit and the wake of PostMessage.
        plWm().posted.push_front(m);
    }
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg) return 0;
    // A WM_TIMER whose lParam holds a procedure calls it with the current tick count instead of
    // the window procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        TIMERPROC p = reinterpret_cast<TIMERPROC>(msg->lParam);
        p(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), GetTickCount());
        return 0;
    }
    // Messages without a window, such as thread messages and WM_QUIT, are not dispatched and give
    // 0.
    if (!msg->hwnd || !plFensterOderDesktop(msg->hwnd)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LONG GetMessageTime()
{
    return static_cast<LONG>(plWm().nachrichtZeit);
}

DWORD GetMessagePos()
{
    POINT p = plWm().nachrichtPos;
    // x and y are cut to 16 bits each, x in the low word and y in the high word.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

DWORD GetQueueStatus(UINT flags)
{
    plWmZustand& wm = plWm();
    DWORD s = 0;
    if (!wm.posted.empty()) s |= QS_POSTMESSAGE;
    // Each raw event sets one bit: key down, key up and character give QS_KEY, mouse moves
    // QS_MOUSEMOVE, every other kind QS_MOUSEBUTTON.
    for (const auto& e : wm.eingabe) s |= (e.art == plEreignisArt::TasteRunter || e.art == plEreignisArt::TasteHoch ||
                                           e.art == plEreignisArt::Zeichen)
                                              ? QS_KEY
                                              : (e.art == plEreignisArt::MausBewegung ? QS_MOUSEMOVE : QS_MOUSEBUTTON);
    if (plFensterMalKandidat()) s |= QS_PAINT;
    if (nachrichtFaelligerTimer(0)) s |= QS_TIMER;
    s &= flags;
    // After masking with flags, the same bits go into both halves.
    return (s << 16) | s;
}

DWORD GetCurrentThreadId()
{
    return 1;
}

// Example: "A" then "B" get 0xC000 and 0xC001, and "A" again returns 0xC000; a null or empty name
// gives 0.
UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name) return 0;
    for (size_t i = 0; i < nachrichtNamen.size(); ++i)
        if (plTextGleich(nachrichtNamen[i].c_str(), name)) return static_cast<UINT>(0xC000 + i);
    // The cap keeps every value at or below 0xFFFE; past it, new names get 0.
    if (nachrichtNamen.size() >= 0x3FFF) return 0;
    nachrichtNamen.emplace_back(name);
    return static_cast<UINT>(0xC000 + nachrichtNamen.size() - 1);
}

// ---- Timers --------------------------------------------------------------------------------------------

static UINT_PTR nachrichtTimerSetzen(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc, bool system)
{
    plWmZustand& wm = plWm();
    if (hwnd && !plFensterVon(hwnd)) return 0;
    if (!hwnd) {
        bool frei = id != 0;
        for (const plTimer& t : wm.timer)
            if (t.fenster == 0 && t.id == id) frei = true;  // replacing an own timer
        // A windowless timer keeps a nonzero id as given; id 0 gets a fresh one from
        // nachrichtTimerId.
        if (!frei || id == 0) id = ++nachrichtTimerId;
    }
    if (ms < 1) ms = 1;
    // A timer with the same window and id is re-armed in place with the new period and procedure;
    // its system flag stays as it was.
    for (plTimer& t : wm.timer)
        if (t.fenster == hwnd && t.id == id) {
            t.periode = ms;
            t.faellig = nachrichtJetzt() + ms;
            t.proc = proc;
            // Window timers report the id, or 1 for id 0; windowless ones report the id actually
            // used, which the caller needs for KillTimer.
            return hwnd ? (id ? id : 1) : id;
        }
    wm.timer.push_back(plTimer{hwnd, id, ms, nachrichtJetzt() + ms, proc, system});
    plBeWecken();
    return hwnd ? (id ? id : 1) : id;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc)
{
    return nachrichtTimerSetzen(hwnd, id, ms, proc, false);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    plWmZustand& wm = plWm();
    for (auto it = wm.timer.begin(); it != wm.timer.end(); ++it)
        if (it->fenster == hwnd && it->id == id && !it->system) {
            wm.timer.erase(it);
            return TRUE;
        }
    return FALSE;
}

UINT_PTR plNachrichtSystemTimer(HWND h, UINT_PTR id, UINT ms)
{
    return nachrichtTimerSetzen(h, id, ms, nullptr, true);
}

void plNachrichtSystemTimerWeg(HWND h, UINT_PTR id)
{
    plWmZustand& wm = plWm();
    for (auto it = wm.timer.begin(); it != wm.timer.end(); ++it)
        if (it->fenster == h && it->id == id && it->system) {
            wm.timer.erase(it);
            return;
        }
}

// Removes every timer of the window, user and system alike.
void plNachrichtTimerWeg(HWND h)
{
    plWmZustand& wm = plWm();
    wm.timer.erase(std::remove_if(wm.timer.begin(), wm.timer.end(), [h](const plTimer& t) { return t.fenster == h; }),
                   wm.timer.end());
}

int plNachrichtTimerAnzahl()
{
    return static_cast<int>(plWm().timer.size());
}

int64_t plNachrichtNaechsterTimer(bool auchSystem)
{
    plWmZustand& wm = plWm();
    int64_t best = -1;
    int64_t jetzt = nachrichtJetzt();
    for (const plTimer& t : wm.timer) {
        if (t.system && !auchSystem) continue;
        // Overdue timers count as 0. Example: now 1000, due 900 gives 0, due 1250 gives 250.
        int64_t d = std::max<int64_t>(0, t.faellig - jetzt);
        if (best < 0 || d < best) best = d;
    }
    return best;
}

bool plNachrichtArbeitWartet()
{
    plWmZustand& wm = plWm();
    // Only user timers count as due work; system timers are served inside nachrichtHolen.
    return !wm.posted.empty() || !wm.eingabe.empty() || !wm.eingabeNachrichten.empty() || wm.quit ||
           plFensterMalKandidat() != 0 || nachrichtFaelligerTimer(0) != nullptr;
}

// Empties queues, parked input and all timers and drops a pending quit; registered names and
// descriptor sources stay.
void plNachrichtEnde()
{
    plWmZustand& wm = plWm();
    wm.posted.clear();
    wm.eingabeNachrichten.clear();
    wm.timer.clear();
    wm.quit = false;
}

// ---- Descriptors the wait watches -------------------------------------------------------------------

namespace {

void nachrichtFdQuelleSetzen(size_t (*holen)(pollfd*, size_t), UINT_PTR id, TIMERPROC proc, bool halten)
{
    auto& v = nachrichtFdQuellen;
    // The entry with the same id goes first, so each id appears at most once and a null holen only
    // unregisters.
    v.erase(std::remove_if(v.begin(), v.end(), [id](const NachrichtFdQuelle& q) { return q.id == id; }), v.end());
    if (holen) v.push_back(NachrichtFdQuelle{holen, id, proc, halten});
}

size_t nachrichtFdsSammeln(pollfd* fds, size_t max, bool nurHaltende)
{
    if (!fds) return 0;
    size_t n = 0;
    for (const NachrichtFdQuelle& q : nachrichtFdQuellen)
        if (q.halten || !nurHaltende) n += std::min(q.holen(fds + n, max - n), max - n);
    return n;
}

}  // namespace

void plNachrichtFdQuelle(size_t (*holen)(pollfd*, size_t), UINT_PTR id, TIMERPROC proc)
{
    nachrichtFdQuelleSetzen(holen, id, proc, true);
}

void plNachrichtFdWecker(size_t (*holen)(pollfd*, size_t), UINT_PTR id, TIMERPROC proc)
{
    nachrichtFdQuelleSetzen(holen, id, proc, false);
}

size_t plNachrichtFds(pollfd* fds, size_t max) { return nachrichtFdsSammeln(fds, max, false); }

size_t plNachrichtFdsHaltend(pollfd* fds, size_t max) { return nachrichtFdsSammeln(fds, max, true); }

// Which source is ready is not told: each one's timer becomes due, and
// its procedure looks at its own descriptors.
void plNachrichtFdBereit()
{
    plWmZustand& wm = plWm();
    // For each source, its windowless user timer with the same id is made due now with the
    // source's procedure, or created if missing.
    for (const NachrichtFdQuelle& q : nachrichtFdQuellen) {
        bool da = false;
        for (plTimer& t : wm.timer)
            if (t.fenster == 0 && t.id == q.id && !t.system) {
                t.faellig = nachrichtJetzt();
                t.proc = q.proc;
                da = true;
                break;
            }
        // Due now; its procedure decides whether it stays.
        if (!da) wm.timer.push_back(plTimer{0, q.id, 0x7FFFFFFF, nachrichtJetzt(), q.proc, false});
    }
}
