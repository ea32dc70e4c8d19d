// Menu objects, items, menu resources and the system menu; see menue.h.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/fenster/fenster.h"
#include "platform/basis/handle.h"
#include "platform/fenster/menue_int.h"
#include "platform/dateien/ressource.h"
#include "platform/basis/zeichen.h"
#include "platform/fenster/pruefnaht.h"

namespace {

// Flags an item keeps (invariant 2 of menue_int.h).
inline constexpr UINT PL_MENUE_PUNKTFLAGS = MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED |
                                            MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP | MF_OWNERDRAW | MF_BITMAP;
// Items per menu; more is refused.
inline constexpr size_t PL_MENUE_PUNKTESUP = 4096;
// Nesting depth of submenus a resource or a by-command search may reach.
inline constexpr int PL_MENUE_TIEFESUP = 16;

// One table for all menu handles, made on first use.
plHandleTabelle<plMenueObjekt>& menueTabelle()
{
    static plHandleTabelle<plMenueObjekt> t(plHandleArt::Menue);
    return t;
}

// System menus by window (made on first GetSystemMenu).
std::map<HWND, HMENU>& menueSystem()
{
    static std::map<HWND, HMENU> m;
    return m;
}

// Installs the menu hooks on every creation, then hands the new object to the table for a handle.
HMENU menueNeu(bool popup)
{
    plMenueHooksSetzen();
    auto m = std::make_unique<plMenueObjekt>();
    m->popup = popup;
    return menueTabelle().anlegen(std::move(m));
}

// Looks at this menu's own commands first, then, submenu by submenu in order, at the submenu's
// handle and into it, so a direct command wins over a same id deeper down. Beyond
// PL_MENUE_TIEFESUP levels it gives up, which also ends a menu that contains itself. halter and
// pos get the menu holding the item and its index.
plMenuePunkt* menuePunktRekursiv(HMENU menu, UINT id, HMENU* halter, int* pos, int tiefe)
{
    plMenueObjekt* m = plMenueVon(menu);
    if (!m || tiefe > PL_MENUE_TIEFESUP) return nullptr;
    for (size_t i = 0; i < m->punkte.size(); ++i) {
        plMenuePunkt& p = m->punkte[i];
        if (!(p.flags & MF_POPUP) && !(p.flags & MF_SEPARATOR) && p.id == id) {
            if (halter) *halter = menu;
            if (pos) *pos = static_cast<int>(i);
            return &p;
        }
    }
    for (size_t i = 0; i < m->punkte.size(); ++i) {
        plMenuePunkt& p = m->punkte[i];
        if (!(p.flags & MF_POPUP)) continue;
        // A submenu may itself be addressed by its handle as the command.
        if (static_cast<UINT>(p.unter) == id) {
            if (halter) *halter = menu;
            if (pos) *pos = static_cast<int>(i);
            return &p;
        }
        if (plMenuePunkt* q = menuePunktRekursiv(p.unter, id, halter, pos, tiefe + 1)) return q;
    }
    return nullptr;
}

// Fills an item from the arguments of AppendMenu / InsertMenu / ModifyMenu.
bool menuePunktBauen(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text, plMenuePunkt& p)
{
    // Starts from an empty item; flags outside PL_MENUE_PUNKTFLAGS, MF_BYPOSITION among them, are
    // dropped.
    p = plMenuePunkt{};
    p.flags = flags & PL_MENUE_PUNKTFLAGS;
    if (flags & MF_POPUP) {
        HMENU unter = static_cast<HMENU>(id);
        // A submenu must be a live menu other than the one it goes into; it is marked popup.
        if (unter == menu || !plMenueVon(unter)) return false;
        p.unter = unter;
        plMenueVon(unter)->popup = true;
    } else if (!(flags & MF_SEPARATOR)) {
        // Only the low 16 bits of the command are kept: 0x12345 becomes 0x2345.
        p.id = static_cast<UINT>(id & 0xFFFF);
    }
    // Separators, bitmaps and owner-drawn items keep no text.
    if (flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) return true;
    p.text = text ? text : "";
    return true;
}

// Builds the tree depth first. Any failure destroys what was made so far (destroying h takes its
// appended submenus with it) and returns 0, as does nesting past PL_MENUE_TIEFESUP.
HMENU menueAusRessource(const std::vector<RcMenuePunkt>& punkte, bool popup, int tiefe)
{
    if (tiefe > PL_MENUE_TIEFESUP) return 0;
    HMENU h = menueNeu(popup);
    if (!h) return 0;
    for (const RcMenuePunkt& r : punkte) {
        bool ok;
        if (r.flags & MF_POPUP) {
            HMENU unter = menueAusRessource(r.unter, true, tiefe + 1);
            ok = unter && AppendMenu(h, r.flags | MF_POPUP, unter, r.text.c_str());
            // A submenu that was not appended is not yet part of h, so it is destroyed here.
            if (!ok && unter) DestroyMenu(unter);
        } else {
            ok = AppendMenu(h, r.flags, static_cast<UINT_PTR>(r.id), r.text.c_str());
        }
        if (!ok) {
            DestroyMenu(h);
            return 0;
        }
    }
    return h;
}

// The item is erased from whichever menu holds it; its submenu is destroyed only when zerstoeren
// is set (DeleteMenu), while RemoveMenu leaves it to the caller.
BOOL menueEntfernen(HMENU menu, UINT position, UINT flags, bool zerstoeren)
{
    HMENU halter = 0;
    int pos = -1;
    if (!plMenuePunktSuchen(menu, position, flags, &halter, &pos)) return FALSE;
    plMenueObjekt* m = plMenueVon(halter);
    HMENU unter = m->punkte[static_cast<size_t>(pos)].unter;
    m->punkte.erase(m->punkte.begin() + pos);
    if (zerstoeren && unter) DestroyMenu(unter);
    return TRUE;
}

// Drops system menus whose window no longer exists or whose menu was destroyed elsewhere;
// DestroyMenu on a handle already gone just returns FALSE.
void menueSystemAufraeumen()
{
    auto& s = menueSystem();
    for (auto it = s.begin(); it != s.end();) {
        if (!IsWindow(it->first) || !plMenueVon(it->second)) {
            DestroyMenu(it->second);
            it = s.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// ---- Internals -------------------------------------------------------------------------------

plMenueObjekt* plMenueVon(HMENU h)
{
    return menueTabelle().finden(h);
}

// By position only this menu's own items count, range-checked; by command the search goes through
// submenus.
plMenuePunkt* plMenuePunktSuchen(HMENU menu, UINT item, UINT flags, HMENU* halter, int* pos)
{
    plMenueObjekt* m = plMenueVon(menu);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->punkte.size()) return nullptr;
        if (halter) *halter = menu;
        if (pos) *pos = static_cast<int>(item);
        return &m->punkte[item];
    }
    return menuePunktRekursiv(menu, item, halter, pos, 0);
}

// The character after the first '&' that is not part of "&&", passed through plZeichenGross; the
// search stops at a tab, and a trailing '&' or no '&' gives 0. Example: "A&&B&c" yields the result
// for 'c'.
unsigned char plMenueMnemonic(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\t') break;
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return plZeichenGross(static_cast<unsigned char>(text[i + 1]));
    }
    return 0;
}

// 0 when the window has no system menu or it was destroyed.
HMENU plMenueSystemVorhanden(HWND hwnd)
{
    auto& s = menueSystem();
    auto it = s.find(hwnd);
    return it != s.end() && plMenueVon(it->second) ? it->second : 0;
}

// ---- Objects ------------------------------------------------------------------------------------

HMENU CreateMenu()
{
    return menueNeu(false);
}

HMENU CreatePopupMenu()
{
    return menueNeu(true);
}

// Taking the object out of the table first means a submenu that leads back to it finds it gone, so
// the recursion ends; submenus are destroyed with it. An unknown handle gives FALSE.
BOOL DestroyMenu(HMENU menu)
{
    std::unique_ptr<plMenueObjekt> m = menueTabelle().herausnehmen(menu);
    if (!m) return FALSE;
    for (const plMenuePunkt& p : m->punkte)
        if (p.unter) DestroyMenu(p.unter);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    return plMenueVon(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    plMenueObjekt* m = plMenueVon(menu);
    // A menu already holding PL_MENUE_PUNKTESUP items refuses more.
    if (!m || m->punkte.size() >= PL_MENUE_PUNKTESUP) return FALSE;
    plMenuePunkt p;
    if (!menuePunktBauen(menu, flags, id, text, p)) return FALSE;
    m->punkte.push_back(std::move(p));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    plMenueObjekt* m = plMenueVon(menu);
    if (!m) return FALSE;
    HMENU halter = menu;
    int pos = -1;
    // By position: a position past the end appends; by command: before the
    // item of that command, in whatever submenu it lies.
    if (flags & MF_BYPOSITION) {
        // A position past the end appends.
        pos = position >= m->punkte.size() ? static_cast<int>(m->punkte.size()) : static_cast<int>(position);
    } else if (!plMenuePunktSuchen(menu, position, MF_BYCOMMAND, &halter, &pos)) {
        return FALSE;
    }
    // halter may be a submenu found by command; the cap and the built item use that holding menu.
    plMenueObjekt* ziel = plMenueVon(halter);
    if (ziel->punkte.size() >= PL_MENUE_PUNKTESUP) return FALSE;
    plMenuePunkt p;
    if (!menuePunktBauen(halter, flags, id, text, p)) return FALSE;
    ziel->punkte.insert(ziel->punkte.begin() + pos, std::move(p));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    HMENU halter = 0;
    int pos = -1;
    plMenuePunkt* alt = plMenuePunktSuchen(menu, position, flags, &halter, &pos);
    if (!alt) return FALSE;
    plMenuePunkt p;
    if (!menuePunktBauen(halter, flags, id, text, p)) return FALSE;
    // The old submenu is destroyed when the item no longer carries it.
    HMENU altUnter = alt->unter;
    *alt = std::move(p);
    // The submenu is kept when the new item carries the same handle, otherwise destroyed.
    if (altUnter && altUnter != plMenueVon(halter)->punkte[static_cast<size_t>(pos)].unter) DestroyMenu(altUnter);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return menueEntfernen(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return menueEntfernen(menu, position, flags, false);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    plMenuePunkt* p = plMenuePunktSuchen(menu, item, flags, nullptr, nullptr);
    // -1 when there is no such item, otherwise the grayed and disabled bits the item had before.
    if (!p) return -1;
    UINT alt = p->flags & (MF_GRAYED | MF_DISABLED);
    // Only MF_GRAYED and MF_DISABLED of flags are applied, so flags with neither enable the item.
    p->flags = (p->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(alt);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    plMenuePunkt* p = plMenuePunktSuchen(menu, item, flags, nullptr, nullptr);
    // Returns the old checked bit, or -1 when the item does not exist.
    if (!p) return static_cast<DWORD>(-1);
    DWORD alt = p->flags & MF_CHECKED;
    p->flags = (p->flags & ~static_cast<UINT>(MF_CHECKED)) | (flags & MF_CHECKED);
    return alt;
}

// By position only; 0 when out of range or the item has no submenu.
HMENU GetSubMenu(HMENU menu, int position)
{
    plMenueObjekt* m = plMenueVon(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->punkte.size()) return 0;
    return m->punkte[static_cast<size_t>(position)].unter;
}

int GetMenuItemCount(HMENU menu)
{
    plMenueObjekt* m = plMenueVon(menu);
    return m ? static_cast<int>(m->punkte.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    plMenueObjekt* m = plMenueVon(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->punkte.size()) return static_cast<UINT>(-1);
    const plMenuePunkt& p = m->punkte[static_cast<size_t>(position)];
    // A submenu item has no command: -1.
    return (p.flags & MF_POPUP) ? static_cast<UINT>(-1) : p.id;
}

// With no buffer, returns the text length without copying; otherwise copies at most max - 1
// characters, always terminates, and returns how many were copied. Example: "Open" with max 4
// gives "Ope" and 3.
int GetMenuString(HMENU menu, UINT item, LPSTR buf, int max, UINT flags)
{
    if (buf && max > 0) buf[0] = '\0';
    const plMenuePunkt* p = plMenuePunktSuchen(menu, item, flags, nullptr, nullptr);
    if (!p) return 0;
    if (!buf) return static_cast<int>(p->text.size());
    if (max <= 0) return 0;
    size_t n = std::min(p->text.size(), static_cast<size_t>(max - 1));
    std::memcpy(buf, p->text.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    const plMenuePunkt* p = plMenuePunktSuchen(menu, item, flags, nullptr, nullptr);
    if (!p) return 0xFFFFFFFFu;
    if (p->flags & MF_POPUP) {
        // For a submenu: its item count, capped at 255, in bits 8 to 15, the low byte of the
        // flags, and MF_POPUP. Example: 3 items give 0x300 with the flag bits.
        UINT n = static_cast<UINT>(std::min<int>(GetMenuItemCount(p->unter), 255));
        return (n << 8) | (p->flags & 0xFF) | MF_POPUP;
    }
    return p->flags;
}

HMENU LoadMenu(HINSTANCE modul, LPCSTR name)
{
    // 0 when the module has no menu resource of that name.
    const RcMenue* r = rcMenue(modul, name);
    if (!r) return 0;
    return menueAusRessource(r->punkte, false, 0);
}

// ---- System menu ------------------------------------------------------------------------------

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    // Stale entries are pruned first, so the menu of a destroyed window is never handed out.
    menueSystemAufraeumen();
    if (!IsWindow(hwnd)) return 0;
    auto& s = menueSystem();
    auto it = s.find(hwnd);
    // Revert destroys the window's menu and returns 0; the next call builds a fresh one.
    if (revert) {
        if (it != s.end()) {
            DestroyMenu(it->second);
            s.erase(it);
        }
        return 0;
    }
    if (it != s.end()) return it->second;
    HMENU m = CreatePopupMenu();  // installs the hooks, so a greyed close item counts
    if (!m) return 0;
    // Marked as a system menu; its items carry the SC_ command ids.
    plMenueVon(m)->system = true;
    AppendMenu(m, MF_STRING, SC_RESTORE, "&Wiederherstellen");
    AppendMenu(m, MF_STRING, SC_MOVE, "&Verschieben");
    AppendMenu(m, MF_STRING, SC_SIZE, "&Gr\xF6\xDF" "e \xE4ndern");
    AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimieren");
    AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximieren");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_CLOSE, "&Schlie\xDF" "en\tAlt+F4");
    s[hwnd] = m;
    return m;
}

// ---- Tests ------------------------------------------------------------------------------------

size_t plMenueAnzahl()
{
    // The number of live menu handles.
    return menueTabelle().anzahl();
}

// Ends any open menu, forgets the system menus, then empties the table of all menus.
void plMenueEnde()
{
    EndMenu();
    menueSystem().clear();
    menueTabelle().leeren();
}
