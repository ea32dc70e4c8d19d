// The EDIT control: keyboard, mouse, clipboard and undo. See ctl_edit.h.
// May call: fenster.h, nachricht.h, eingabe.h, zwischenablage.h,
// globalmem.h.
#include <algorithm>
#include <cstring>

#include "platform/ctl/ctl_edit_int.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/basis/globalmem.h"
#include "platform/fenster/nachricht.h"
#include "platform/dienste/zwischenablage.h"

namespace {

// Turns input into edits of the shared EdZustand: keys become a caret target passed to
// edSelSetzen, characters go to edErsetzen, and mouse clicks and drags set the selection, holding
// capture while dragging. The clipboard carries CF_TEXT, and one level of undo is kept by swapping
// states. wunschX keeps the column over vertical moves, and any other action resets it. Every
// action that is not typing clears tippen, so that a run of typed characters stays one undo step.
bool edLeer(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One step left or right; a CR LF is one step.
int edSchritt(const EdZustand& z, int pos, int richtung)
{
    const std::string& t = z.text;
    int n = static_cast<int>(t.size());
    if (richtung < 0) {
        if (pos <= 0) return 0;
        // A CR LF pair counts as one step: in "a\r\nb", going left from 3 gives 1.
        if (pos >= 2 && t[static_cast<size_t>(pos) - 2] == '\r' && t[static_cast<size_t>(pos) - 1] == '\n') return pos - 2;
        return pos - 1;
    }
    if (pos >= n) return n;
    if (pos + 1 < n && t[static_cast<size_t>(pos)] == '\r' && t[static_cast<size_t>(pos) + 1] == '\n') return pos + 2;
    return pos + 1;
}

// Moving left skips blanks and then the word before them; moving right skips the rest of the word
// and then the blanks after it. In "ab  cd", left from 6 gives 4 and right from 0 gives 4.
int edWort(const EdZustand& z, int pos, int richtung)
{
    const std::string& t = z.text;
    int n = static_cast<int>(t.size());
    auto c = [&t](int i) { return static_cast<unsigned char>(t[static_cast<size_t>(i)]); };
    if (richtung < 0) {
        while (pos > 0 && edLeer(c(pos - 1))) --pos;
        while (pos > 0 && !edLeer(c(pos - 1))) --pos;
        return pos;
    }
    while (pos < n && !edLeer(c(pos))) ++pos;
    while (pos < n && edLeer(c(pos))) ++pos;
    return pos;
}

// The position on line `zeile` nearest to x (pixels from the line start).
int edPosInZeile(const EdZustand& z, int zeile, int x)
{
    int anf = z.zeilen[static_cast<size_t>(zeile)], ende = edZeilenEnde(z, zeile);
    int px = 0;
    for (int i = anf; i < ende; ++i) {
        int cb = edBreite(z, i, i + 1);
        // Picks the nearest boundary. With 8-pixel characters, x=3 lands before the first one and
        // x=5 lands after it.
        if (x < px + cb / 2) return i;
        px += cb;
    }
    return ende;
}

int edZeilenSchritt(EdZustand& z, int zeilen)
{
    int zeile = edZeileVon(z, z.caret);
    // Set only while negative, so repeated Up/Down keep the first column even when they pass
    // through shorter lines.
    if (z.wunschX < 0) z.wunschX = edBreite(z, z.zeilen[static_cast<size_t>(zeile)], z.caret);
    // Clamped, so Up on the first line stays on that line at the kept column.
    int ziel = std::clamp(zeile + zeilen, 0, static_cast<int>(z.zeilen.size()) - 1);
    return edPosInZeile(z, ziel, z.wunschX);
}

bool edGedrueckt(int vk)
{
    // The high bit of GetKeyState marks a pressed key, which makes the value negative.
    return GetKeyState(vk) < 0;
}

void edLoeschen(EdZustand& z, int richtung)
{
    // With no selection, the step in that direction becomes the selection by moving anker, so a CR
    // LF is deleted as a pair. At either end of the text nothing happens.
    if (edSelAnf(z) == edSelEnde(z)) {
        int p = edSchritt(z, z.caret, richtung);
        if (p == z.caret) return;
        z.anker = p;
    }
    // Deleting never grows the text, so the limit is not applied. tippen=false ends the current
    // typing run.
    edErsetzen(z, "", true, false, false);
}

}  // namespace

void edTaste(EdZustand& z, WPARAM vk)
{
    bool shift = edGedrueckt(VK_SHIFT), strg = edGedrueckt(VK_CONTROL);
    bool mehr = edMehrzeilig(z);
    int ziel = z.caret;
    bool bewegt = true;
    bool behalteX = false;
    int sa = edSelAnf(z), se = edSelEnde(z);
    // Checked before the switch, because 'A' has no case there.
    if (strg && !shift && vk == 'A') {
        // Ctrl+A selects the whole text, as the platform's edit fields do.
        z.tippen = false;
        edSelSetzen(z, 0, static_cast<int>(z.text.size()), true);
        return;
    }
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        int richtung = (vk == VK_LEFT || vk == VK_UP) ? -1 : 1;
        if (mehr && (vk == VK_UP || vk == VK_DOWN)) {
            ziel = edZeilenSchritt(z, richtung);
            behalteX = true;
        } else if (!shift && sa != se && !strg) {
            ziel = richtung < 0 ? sa : se;
        } else {
            ziel = strg ? edWort(z, z.caret, richtung) : edSchritt(z, z.caret, richtung);
        }
        break;
    }
    case VK_HOME: ziel = strg ? 0 : z.zeilen[static_cast<size_t>(edZeileVon(z, z.caret))]; break;
    case VK_END:
        ziel = strg ? static_cast<int>(z.text.size()) : edZeilenEnde(z, edZeileVon(z, z.caret));
        break;
    case VK_PRIOR:
    case VK_NEXT:
        // Single-line fields ignore Page Up and Page Down.
        if (!mehr) return;
        ziel = edZeilenSchritt(z, (vk == VK_PRIOR ? -1 : 1) * edSichtbareZeilen(z));
        behalteX = true;
        break;
    case VK_DELETE:
        bewegt = false;
        if (shift) {
            SendMessage(z.h, WM_CUT, 0, 0);
        } else {
            edLoeschen(z, 1);
        }
        break;
    case VK_INSERT:
        bewegt = false;
        if (strg)
            SendMessage(z.h, WM_COPY, 0, 0);
        else if (shift)
            SendMessage(z.h, WM_PASTE, 0, 0);
        break;
    default: return;
    }
    if (!bewegt) return;
    if (!behalteX) z.wunschX = -1;
    z.tippen = false;
    // Shift keeps the anchor, so the selection grows or shrinks instead of collapsing.
    edSelSetzen(z, shift ? z.anker : ziel, ziel, true);
}

void edZeichen(EdZustand& z, unsigned char c)
{
    bool mehr = edMehrzeilig(z);
    switch (c) {
    // Control characters come from Ctrl combinations and become the matching messages.
    case 0x01: return;  // Ctrl+A: its key selected everything
    case 0x03: SendMessage(z.h, WM_COPY, 0, 0); return;
    case 0x16: SendMessage(z.h, WM_PASTE, 0, 0); return;
    case 0x18: SendMessage(z.h, WM_CUT, 0, 0); return;
    case 0x1A: SendMessage(z.h, WM_UNDO, 0, 0); return;
    case 0x08: edLoeschen(z, -1); return;
    case '\r':
    case '\n':
        // Enter inserts CR LF only in multi-line fields, and each line break is its own undo step.
        if (mehr) edErsetzen(z, "\r\n", true, true, false);
        return;
    case '\t':
        if (mehr) edErsetzen(z, "\t", true, true, true);
        return;
    default: break;
    }
    if (c < 0x20 || c == 0x7F) return;
    // ES_NUMBER drops every character that is not a digit.
    if ((edStil(z) & ES_NUMBER) && (c < '0' || c > '9')) return;
    edErsetzen(z, std::string(1, static_cast<char>(c)), true, true, true);
}

void edMaus(EdZustand& z, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = z.h;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != h) SetFocus(h);
        EdZustand* zz = edVon(h);
        // SetFocus can run handlers that destroy or replace this control's state, so stop unless
        // the state is still z.
        if (zz != &z) return;
        int pos = edPosBei(z, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        z.wunschX = -1;
        z.tippen = false;
        // A third click soon after a double click selects the whole text.
        if (msg == WM_LBUTTONDOWN && z.doppelGueltig &&
            static_cast<UINT>(GetMessageTime() - z.doppelZeit) <= GetDoubleClickTime()) {
            z.doppelGueltig = false;
            edSelSetzen(z, 0, static_cast<int>(z.text.size()), true);
            return;
        }
        // Only a double click arms the triple click.
        z.doppelGueltig = msg == WM_LBUTTONDBLCLK;
        z.doppelZeit = GetMessageTime();
        if (msg == WM_LBUTTONDBLCLK) {
            int anf = pos, ende = pos;
            const std::string& t = z.text;
            while (anf > 0 && !edLeer(static_cast<unsigned char>(t[static_cast<size_t>(anf) - 1]))) --anf;
            while (ende < static_cast<int>(t.size()) && !edLeer(static_cast<unsigned char>(t[static_cast<size_t>(ende)])))
                ++ende;
            edSelSetzen(z, anf, ende, true);
            return;
        }
        // Shift+click extends from the anchor. Capture keeps WM_MOUSEMOVE coming while the pointer
        // drags outside the window.
        edSelSetzen(z, (wp & MK_SHIFT) ? z.anker : pos, pos, true);
        z.ziehen = true;
        SetCapture(h);
        return;
    }
    case WM_MOUSEMOVE:
        if (!z.ziehen) return;
        edSelSetzen(z, z.anker, edPosBei(z, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)), true);
        return;
    case WM_LBUTTONUP:
        if (!z.ziehen) return;
        z.ziehen = false;
        if (GetCapture() == h) ReleaseCapture();
        return;
    case WM_CAPTURECHANGED: z.ziehen = false; return;
    default: return;
    }
}

// ---- Clipboard and undo -------------------------------------------------------------------------

void edKopieren(EdZustand& z)
{
    int sa = edSelAnf(z), se = edSelEnde(z);
    // Password fields never copy their text.
    if (sa == se || (edStil(z) & ES_PASSWORD)) return;
    if (!OpenClipboard(z.h)) return;
    EmptyClipboard();
    // Asks for one byte more than the selection and then sets that byte to '\0'.
    HGLOBAL g = plGlobalAus(z.text.data() + sa, static_cast<size_t>(se - sa) + 1);
    if (g) {
        char* p = static_cast<char*>(GlobalLock(g));
        if (p) p[se - sa] = '\0';
        GlobalUnlock(g);
        // If SetClipboardData fails, the clipboard does not own the block, so it is freed here.
        if (!SetClipboardData(CF_TEXT, g)) GlobalFree(g);
    }
    CloseClipboard();
}

void edEinfuegen(EdZustand& z)
{
    if (edStil(z) & ES_READONLY) return;
    if (!OpenClipboard(z.h)) return;
    std::string s;
    HANDLE g = GetClipboardData(CF_TEXT);
    if (g) {
        const char* p = static_cast<const char*>(GlobalLock(g));
        // strnlen stops at the block size, so a block without a terminator is not read past its
        // end.
        if (p) s.assign(p, strnlen(p, GlobalSize(g)));
        GlobalUnlock(g);
    }
    CloseClipboard();
    if (!s.empty()) edErsetzen(z, s, true, true, false);
}

void edUndo(EdZustand& z)
{
    if (!z.kannUndo || (edStil(z) & ES_READONLY)) return;
    // Swaps the current state with the saved one, so a second undo redoes.
    std::string text = z.undoText;
    int anker = z.undoAnker, caret = z.undoCaret;
    z.undoText = z.text;
    z.undoAnker = z.anker;
    z.undoCaret = z.caret;
    z.tippen = false;
    z.text = std::move(text);
    // Clamped so the saved positions stay inside the restored text.
    z.anker = std::clamp(anker, 0, static_cast<int>(z.text.size()));
    z.caret = std::clamp(caret, 0, static_cast<int>(z.text.size()));
    // Undo counts as a change that sets the modify flag, unlike WM_SETTEXT.
    z.geaendert = true;
    z.wunschX = -1;
    edUmbrechen(z);
    edCaretZeigen(z);
    edScrollLeisten(z);
    HWND h = z.h;
    edMelden(z, EN_UPDATE);
    // An EN_UPDATE handler may destroy the control, so stop before painting.
    if (edVon(h) != &z) return;
    edNeuMalen(z);
    edMelden(z, EN_CHANGE);
}
