// Paints held while no one sees them; see malspur.h.
#include "platform/fenster/malspur.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fenster/backend.h"

namespace {

// Above 0 while plMsNachholenAlle replays; plFensterNachholenLaeuft reports it.
int msNachholen = 0;                    // depth of plMsNachholenAlle
// Set just before each held paint is sent again and cleared right after, or earlier by
// plMsJetztNehmen, so only the paint of that window and kind can take it.
const plMalSpur* msJetzt = nullptr;     // the paint being made again

// A window's pending paint state, saved before a replay and put back after, so replaying does not
// consume the paints the message loop still owes.
struct MsOffen {
    HWND h;
    plRegion update;
    bool loeschen, ncMalen, internMalen;
};

// Depth first: the window itself, then each living child's subtree.
void msOffenSammeln(const plFenster* w, std::vector<MsOffen>& offen)
{
    offen.push_back(MsOffen{w->h, w->update, w->loeschen, w->ncMalen, w->internMalen});
    for (HWND k : w->kinder)
        if (const plFenster* kw = plFensterVon(k)) msOffenSammeln(kw, offen);
}

// Walks from k up through its parents; true when h is k itself or any ancestor of k.
bool msImBaum(HWND k, HWND h)
{
    for (const plFenster* a = plFensterVon(k); a; a = a->eltern ? plFensterVon(a->eltern) : nullptr)
        if (a->h == h) return true;
    return false;
}

}  // namespace

// The variable is read once; only exactly "0" turns holding off, unset or any other value leaves
// it on, and it is on only under the backend named "headless".
bool plMsAn()
{
    static const bool aus = [] {
        const char* e = std::getenv("VELMO_MALEN_HALTEN");
        return e && std::strcmp(e, "0") == 0;
    }();
    // A desktop shows every window.
    return !aus && std::strcmp(plBackendName(), "headless") == 0;
}

PlMsHalten plMsHalten(plFenster* oben, HWND h, int art, bool loeschen, POINT ursprung, plRegion& reg,
                      const plRegion* genommen)
{
    // A top level that has a surface is painted at once.
    if (oben->flaeche || !plMsAn()) return PlMsHalten::Nicht;
    // At PL_MS_SUP held paints the whole trace is replayed instead and the caller paints for
    // itself (Gemacht).
    if (oben->malSpur.size() >= PL_MS_SUP) {
        plMsNachholenAlle(oben);
        return PlMsHalten::Gemacht;
    }
    plMalSpur e;
    e.h = h;
    e.art = static_cast<uint8_t>(art);
    e.loeschen = loeschen;
    e.ursprung = ursprung;
    // The region moves into the entry and the caller's is emptied, so the DC it clips draws
    // nothing.
    e.reg = std::move(reg);
    // The update region taken for this paint, restored on the window when the paint is made again.
    if (genommen) e.update = *genommen;
    oben->malSpur.push_back(std::move(e));
    reg.leeren();
    return PlMsHalten::Gehalten;
}

const plMalSpur* plMsJetztNehmen(HWND h, int art)
{
    if (!msJetzt || art != msJetzt->art || h != msJetzt->h) return nullptr;
    const plMalSpur* e = msJetzt;
    msJetzt = nullptr;
    return e;
}

// Every held paint made again in its order; painting again changes nothing
// the loop still has to paint.
void plMsNachholenAlle(plFenster* o)
{
    const HWND oben = o->h;
    std::vector<plMalSpur> spur;
    // The trace is swapped out before replaying, so the entries walked cannot grow; with the
    // surface made, further paints are no longer held.
    spur.swap(o->malSpur);
    plFensterFlaecheSichern(o);
    o->flaecheBemalt = true;
    std::vector<MsOffen> offen;
    msOffenSammeln(o, offen);
    ++msNachholen;
    for (const plMalSpur& e : spur) {
        // Kind 0 is WM_PAINT, 2 the frame, 3 a mark left by a destroyed window (it has no window
        // and is skipped); any other kind is an erase. Entries whose window is gone or now lies
        // under another top level are skipped too.
        plFenster* w = e.art == 3 ? nullptr : plFensterVon(e.h);
        if (!w || plFensterOben(e.h) != oben) continue;
        msJetzt = &e;
        if (e.art == 0) {
            w->update = e.update;
            w->loeschen = e.loeschen;
            w->ncMalen = w->internMalen = false;
            SendMessage(e.h, WM_PAINT, 0, 0);
        } else if (e.art == 2) {
            SendMessage(e.h, WM_NCPAINT, 1, 0);
        } else {
            w->update = e.update;
            w->loeschen = true;
            RECT dummy;
            // GetUpdateRect with erase TRUE sends the erase for the restored update region; the
            // rectangle itself is not used.
            GetUpdateRect(e.h, &dummy, TRUE);
        }
        msJetzt = nullptr;
    }
    --msNachholen;
    // Each collected window that still exists gets back the pending state it had before the
    // replay.
    for (const MsOffen& a : offen) {
        plFenster* w = plFensterVon(a.h);
        if (!w) continue;
        w->update = a.update;
        w->loeschen = a.loeschen;
        w->ncMalen = a.ncMalen;
        w->internMalen = a.internMalen;
    }
}

void plMsNachholenFuer(HWND h)
{
    plFenster* o = plFensterVon(plFensterOben(h));
    if (o && !o->malSpur.empty()) plMsNachholenAlle(o);
}

// Only when the last held paint belongs to h: its region is taken off every mark, and marks it
// covers wholly are dropped.
void plMsHintergrundGefuellt(HWND h)
{
    plFenster* o = plFensterVon(plFensterOben(h));
    if (!o || o->malSpur.empty() || o->malSpur.back().h != h) return;
    const plRegion deckt = o->malSpur.back().reg;
    std::erase_if(o->malSpur, [&deckt](plMalSpur& e) {
        if (e.art != 3) return false;
        for (const RECT& r : deckt.rechtecke) e.reg.abziehen(r);
        return e.reg.leer();
    });
}

bool plFensterUngesehen(HWND hwnd)
{
    if (!plMsAn()) return false;
    const plFenster* o = plFensterVon(plFensterOben(hwnd));
    return o && !o->flaeche;
}

bool plFensterNachholenLaeuft()
{
    return msNachholen > 0;
}

// Top levels are skipped. Moving a child replays everything first when any held paint belongs to
// it or its descendants. Destroying it gathers the regions of its subtree's paints into one mark
// of kind 3 and drops those paints.
void plFensterMalVorWeg(HWND h, bool zerstoeren)
{
    plFenster* w = plFensterVon(h);
    if (!w || !w->eltern) return;
    plFenster* o = plFensterVon(plFensterOben(h));
    if (!o || o->malSpur.empty()) return;
    if (!zerstoeren) {
        for (const plMalSpur& e : o->malSpur)
            if (e.art != 3 && msImBaum(e.h, h)) {
                plMsNachholenAlle(o);
                return;
            }
        return;
    }
    // The held paints of a destroyed window cannot be made again; the
    // pixels they left stay marked until a held background fill covers
    // them (its parent's, after the destroy invalidated it there).
    plMalSpur grab;
    grab.art = 3;
    std::erase_if(o->malSpur, [&](const plMalSpur& e) {
        if (e.art == 3 || !msImBaum(e.h, h)) return false;
        for (const RECT& r : e.reg.rechtecke) grab.reg.hinzu(r);
        return true;
    });
    if (!grab.reg.leer()) o->malSpur.push_back(std::move(grab));
}
