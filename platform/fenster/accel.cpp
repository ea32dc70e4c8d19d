// Accelerator tables; see accel.h.
#include "platform/fenster/accel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/basis/handle.h"
#include "platform/fenster/menue.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/ressource.h"
#include "platform/fenster/pruefnaht.h"

namespace {

// A table holds at most this many entries, as on Windows.
inline constexpr int PL_ACCEL_EINTRAEGESUP = 32767;

// One table per handle: a private copy of the entries, so the caller's array may be freed once
// CreateAcceleratorTable returns.
struct plAccelTabelle {
    std::vector<ACCEL> eintraege;
};

// Function-local static, built on first use, so tables can be made from any static initialiser
// without an order problem.
plHandleTabelle<plAccelTabelle>& accelTabellen()
{
    static plHandleTabelle<plAccelTabelle> t(plHandleArt::Accel);
    return t;
}

bool accelGedrueckt(int vk)
{
    // The high bit of GetKeyState means the key is held now, at translation time, not when the
    // message was queued.
    return (GetKeyState(vk) & 0x8000) != 0;
}

bool accelPasst(const ACCEL& a, const MSG* msg)
{
    bool alt = accelGedrueckt(VK_MENU);
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!(a.fVirt & FVIRTKEY) || a.key != static_cast<WORD>(msg->wParam)) return false;
        return ((a.fVirt & FSHIFT) != 0) == accelGedrueckt(VK_SHIFT) &&
               ((a.fVirt & FCONTROL) != 0) == accelGedrueckt(VK_CONTROL) && ((a.fVirt & FALT) != 0) == alt;
    case WM_CHAR:
    case WM_SYSCHAR:
        // Character entries compare only the low byte of the character, and Shift and Ctrl are not
        // tested, so an entry for 'a' never matches 'A'.
        if ((a.fVirt & FVIRTKEY) || a.key != static_cast<WORD>(msg->wParam & 0xFF)) return false;
        return ((a.fVirt & FALT) != 0) == alt;
    default: return false;
    }
}

}  // namespace

HACCEL CreateAcceleratorTable(const ACCEL* eintraege, int anzahl)
{
    // Counts of zero, below zero or above the limit give no handle rather than an empty or clipped
    // table.
    if (!eintraege || anzahl <= 0 || anzahl > PL_ACCEL_EINTRAEGESUP) return 0;
    auto t = std::make_unique<plAccelTabelle>();
    t->eintraege.assign(eintraege, eintraege + anzahl);
    return accelTabellen().anlegen(std::move(t));
}

HACCEL LoadAccelerators(HINSTANCE modul, LPCSTR name)
{
    const RcAccel* r = rcAccel(modul, name);
    // A resource with no entries gives 0, not an empty table.
    if (!r || r->eintraege.empty()) return 0;
    return CreateAcceleratorTable(r->eintraege.data(), static_cast<int>(r->eintraege.size()));
}

int CopyAcceleratorTable(HACCEL h, ACCEL* dst, int n)
{
    const plAccelTabelle* t = accelTabellen().finden(h);
    if (!t) return 0;
    int anzahl = static_cast<int>(t->eintraege.size());
    if (!dst) return anzahl;
    // n below zero copies nothing; with 3 entries and n = 5, 3 are copied and 3 returned.
    int k = std::clamp(n, 0, anzahl);
    std::copy_n(t->eintraege.begin(), k, dst);
    return k;
}

BOOL DestroyAcceleratorTable(HACCEL h)
{
    return accelTabellen().freigeben(h) ? TRUE : FALSE;
}

int TranslateAccelerator(HWND hwnd, HACCEL h, const MSG* msg)
{
    const plAccelTabelle* t = accelTabellen().finden(h);
    if (!t || !msg || !IsWindow(hwnd)) return 0;
    for (const ACCEL& a : t->eintraege) {
        if (!accelPasst(a, msg)) continue;
        WORD cmd = a.cmd;
        HMENU menu = GetMenu(hwnd);
        if (menu) {
            // The all-ones result of GetMenuState means the menu has no such command; then the
            // command is still sent.
            UINT zustand = GetMenuState(menu, cmd, MF_BYCOMMAND);
            if (zustand != 0xFFFFFFFFu && (zustand & (MF_GRAYED | MF_DISABLED))) return 1;
        }
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
        return 1;
    }
    return 0;
}

size_t plAccelAnzahl()
{
    return accelTabellen().anzahl();
}
