// ORVAEDIT, the single-line input field (see orvaedit.h): its class, its
// per-window state and window procedure: creation text, set/get text with
// the number forms, ESC commands, focus conversions, keys, typed characters,
// mouse, clipboard, the context menu 2501-2505 handled inside, painting and
// the edit-style notifications. The text rules live in orvaedit_text.cpp.
// Prefix `edt`. Calls the class core (ctlkern), platform/, winlib/winbib.h
// (locale separators) and winlib/anwdaten.h (the program's instance).
//
// Program text (style bit 5): state 0 none -> 1 on the user's first edit ->
// 2 when the program sets a text while the user edits (kept); focus lost
// applies a kept text again and returns to 0 (edtFokusAus).
#include <cstring>
#include <string>

#include "controls/ctlkern.h"
#include "controls/orvaedit.h"
#include "controls/pruefnaht.h"
#include "platform/dienste/bildlader.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/basis/globalmem.h"
#include "platform/fenster/menue.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/ressource.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/winconst.h"
#include "platform/dienste/zwischenablage.h"
#include "winlib/anwdaten.h"
#include "winlib/winbib.h"

namespace {

// The context-menu command ids. edtKontextMenu gets the chosen id back through TPM_RETURNCMD and
// runs it itself in edtMenueBefehl, so these values are never posted to the parent window.
constexpr int EDTAUSSCHNEIDEN = 2501;
constexpr int EDTKOPIEREN = 2502;
constexpr int EDTEINFUEGEN = 2503;
constexpr int EDTLOESCHEN = 2504;
constexpr int EDTALLES = 2505;

// Style bits of the field.
constexpr DWORD EDTNULLVERBERGEN = 0x40;
// The text is kept only while programmZustand is not 0, that is, after the user's first edit since
// focus was last lost.
constexpr DWORD EDTPROGRAMMTEXT = 0x20;
// When set, WM_GETDLGCODE answers 131 instead of 129; the two answers differ only by the value 2.
constexpr DWORD EDTWILLTAB = 0x80;

// The per-window state, created in WM_CREATE by ctlZustandAnlegen and freed in WM_DESTROY. It is
// plain data inside a zero-filled record, so every field edtAnlegen does not set starts at 0 or
// false: scroll 0, maus 0, programmZustand 0 and no step, tab or side command.
struct EdtZustand {
    // The client size in pixels, taken from CREATESTRUCT and then from each WM_SIZE.
    int breite, hoehe;
    int zeichenBreite, zeichenHoehe;
    // The number of character columns the field shows. It is also the mask-mode caret limit
    // (text.grenze) and the value length when "-H" is absent.
    int sichtbar;
    // The y position of the text row; the caret is placed one pixel above it.
    int oben;
    // A copy of the window style. ESC S replaces its low byte, and WM_ENABLE reads it again from
    // the window.
    DWORD stil;
    HFONT schrift;
    COLORREF hintergrund, textFarbe;  // 0 = default
    bool nullLeer;
    bool festeLaenge;
    bool nurLesen;
    bool autoDezimalen;
    EdtText text;  // value, mask, max length, caret, anchor, mode, kind
    // The index in text.wert of the first character drawn.
    int scroll;
    int maus;      // 0 none, 1 left held, 2 right held
    LONG doppelZeit;     // message time of the last double click
    bool doppelGueltig;  // a click soon after it is a triple click
    bool fokus;
    bool geaendert;
    // WM_COMMAND ids posted to the parent for Page/Up/Down, Tab and the edges; 0 means the key
    // posts nothing.
    int schrittBefehl, tabBefehl, seitenBefehl;
    int programmZustand;
    // The last program text received in state 2. It is applied again when focus is lost.
    char programmText[EDTWERTSUP + 1];
};

// Guards registration, so that repeated calls register the class once. The instance is remembered
// for UnregisterClass.
bool edtAngemeldet = false;
HINSTANCE edtInstanz = 0;

// Reads the locale separators on every call, so each formatting step uses the current values.
EdtTrenner edtTrenner()
{
    return EdtTrenner{wiDezimalZeichen(), wiTausenderZeichen()};
}

void edtMessen(EdtZustand* z)
{
    CtlZellen c = ctlZellenMessen(z->schrift, z->breite, z->hoehe, EDTWERTSUP);
    z->zeichenBreite = c.breite;
    z->zeichenHoehe = c.hoehe;
    z->sichtbar = c.sichtbar;
    z->oben = c.oben;
    // In mask mode the caret stays within the columns the field shows.
    z->text.grenze = z->sichtbar;
}

// Scrolls the caret into view, moves the system caret, asks for a repaint.
void edtAnzeigen(HWND fenster, EdtZustand* z)
{
    // Keeps the caret inside the shown columns. Example: sichtbar 10, scroll 0, caret 14 gives
    // scroll 4, and the caret is drawn at column 10, just after the last shown character.
    if (z->text.caret < z->scroll) z->scroll = z->text.caret;
    if (z->text.caret - z->scroll > z->sichtbar) z->scroll = z->text.caret - z->sichtbar;
    if (z->scroll < 0) z->scroll = 0;
    // The 4-pixel left inset is the same one TextOut and edtSpalte use, so caret, text and mouse
    // columns line up.
    if (z->fokus) SetCaretPos((z->text.caret - z->scroll) * z->zeichenBreite + 4, z->oben - 1);
    InvalidateRect(fenster, nullptr, FALSE);
}

// Every edit that changed the value: state 1 (a kept program text stays
// kept), a repaint that will report 0x300, and 0x400 now.
void edtBearbeitet(HWND fenster, EdtZustand* z)
{
    // edtMalen consumes this flag: the next paint while focused sends CTLGEAENDERT.
    z->geaendert = true;
    // Moves only from 0, so a kept program text (state 2) stays kept until focus leaves.
    if (z->programmZustand == 0) z->programmZustand = 1;
    edtAnzeigen(fenster, z);
    ctlMelden(fenster, CTLBEARBEITET, static_cast<LPARAM>(fenster));
}

void edtPosten(HWND fenster, int befehl, int schritt)
{
    // Posted rather than sent, so the parent acts after the current key message returns. The
    // command id goes in wParam and the signed step in lParam (±1 or ±10).
    PostMessage(GetParent(fenster), WM_COMMAND, static_cast<WPARAM>(befehl), static_cast<LPARAM>(schritt));
}

// A value text from the program (or the creation text).
void edtWertAnnehmen(EdtZustand* z, const char* wert)
{
    // A null text is taken as empty; a longer text is cut to EDTWERTSUP characters.
    std::string s = wert != nullptr ? wert : "";
    if (s.size() > static_cast<size_t>(EDTWERTSUP)) s.resize(EDTWERTSUP);
    // Derives the decimals from the digits after the first '.' within the first 80 characters,
    // capped at 5. Example: "12.345" gives bis 6, punkt 2, n 3, so kind '3'; "7" gives '0';
    // "1.1234567" gives '5'.
    if (z->autoDezimalen) {
        const size_t bis = s.size() < 80 ? s.size() : 80;
        const size_t punkt = s.find('.');
        size_t n = punkt != std::string::npos && punkt < bis ? bis - punkt - 1 : 0;
        z->text.art = static_cast<char>('0' + (n > 5 ? 5 : n));
    }
    EdtText& t = z->text;
    // A free-mode number is right-aligned to laenge in display form. While focused it is turned
    // back into the editing form, so a value set during editing shows without thousands
    // separators. ganz keeps every digit of a wide number.
    if (t.frei && edtIstZahl(t.art)) {
        std::string a = edtZahlAnzeige(s, t.art, t.laenge, edtTrenner());
        if (z->fokus) a = edtBearbeitungsform(a, t.art, edtTrenner(), false);
        edtWertSetzen(t, a, true);
    } else {
        edtWertSetzen(t, s);
    }
    z->scroll = 0;
    t.anker = -1;
    t.caret = 0;
    // When focused in free mode, the caret goes to the end of the text, or to the start if the
    // text is longer than the shown columns.
    if (z->fokus && t.frei) {
        const int ende = edtTextEnde(t);
        t.caret = ende > z->sichtbar ? 0 : ende;
    }
}

// Builds the text WM_GETTEXT and WM_GETTEXTLENGTH return. Free numbers come out in plain form with
// '.', dates ('d') come out as yyyy-mm-dd, and anything else comes out with trailing padding
// blanks removed.
std::string edtHolText(const EdtZustand* z)
{
    const EdtText& t = z->text;
    std::string w = t.wert;
    if (t.frei && edtIstZahl(t.art)) return edtZahlSchlicht(w, t.art, edtTrenner());
    size_t e = w.find_last_not_of(' ');
    w.resize(e == std::string::npos ? 0 : e + 1);
    if (t.art == 'd') return edtDatumIso(w);
    return w;
}

// ---- Clipboard ------------------------------------------------------------------------------------

void edtKopieren(HWND fenster, const EdtZustand* z)
{
    // Without a selection nothing is copied, and the clipboard keeps its old contents.
    const std::string s = edtAuswahlText(z->text);
    if (s.empty() || !OpenClipboard(fenster)) return;
    EmptyClipboard();
    // The copy includes the terminating NUL. On success the clipboard owns the block; it is freed
    // here only when SetClipboardData fails.
    HGLOBAL block = plGlobalAus(s.c_str(), s.size() + 1);
    if (block != 0 && SetClipboardData(CF_TEXT, block) == 0) GlobalFree(block);
    CloseClipboard();
}

std::string edtAblageText(HWND fenster)
{
    std::string s;
    if (!OpenClipboard(fenster)) return s;
    HANDLE block = GetClipboardData(CF_TEXT);
    const char* p = block != 0 ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (p != nullptr) {
        const size_t n = GlobalSize(block);
        // Copies until the first NUL, the end of the block or EDTWERTSUP characters, whichever
        // comes first. edtEinfuegen then stops at a line break.
        for (size_t i = 0; i < n && p[i] != '\0' && s.size() < static_cast<size_t>(EDTWERTSUP); ++i) s += p[i];
        GlobalUnlock(block);
    }
    CloseClipboard();
    return s;
}

void edtAusschneiden(HWND fenster, EdtZustand* z)
{
    // A read-only field neither cuts nor copies here, while Copy alone still works.
    if (z->nurLesen) return;
    edtKopieren(fenster, z);
    if (edtAuswahlEntfernen(z->text)) edtBearbeitet(fenster, z);
    // Runs even when nothing was removed, so the caret and selection are redrawn.
    edtAnzeigen(fenster, z);
}

void edtEinfuegenAusAblage(HWND fenster, EdtZustand* z)
{
    if (z->nurLesen) return;
    const std::string s = edtAblageText(fenster);
    if (edtEinfuegen(z->text, s.c_str())) edtBearbeitet(fenster, z);
    edtAnzeigen(fenster, z);
}

// ---- Context menu -------------------------------------------------------------------------------------

void edtMenueBefehl(HWND fenster, EdtZustand* z, int befehl)
{
    switch (befehl) {
    case EDTAUSSCHNEIDEN: edtAusschneiden(fenster, z); break;
    case EDTKOPIEREN: edtKopieren(fenster, z); break;
    case EDTEINFUEGEN: edtEinfuegenAusAblage(fenster, z); break;
    case EDTLOESCHEN:
        if (!z->nurLesen && edtAuswahlEntfernen(z->text)) edtBearbeitet(fenster, z);
        edtAnzeigen(fenster, z);
        break;
    case EDTALLES:
        edtAllesMarkieren(z->text);
        edtAnzeigen(fenster, z);
        break;
    default: break;
    }
}

// The menu at a screen point; its commands never reach the parent.
void edtKontextMenu(HWND fenster, int x, int y)
{
    EdtZustand* z = ctlZustandVon<EdtZustand>(fenster);
    if (z == nullptr) return;
    int von, bis;
    // Cut, Copy and Delete are grayed when there is no selection; Paste and Select All are always
    // enabled.
    const UINT grau = edtAuswahl(z->text, &von, &bis) ? MF_ENABLED : MF_GRAYED;
    HMENU menue = CreatePopupMenu();
    if (menue == 0) return;
    AppendMenu(menue, MF_STRING | grau, EDTAUSSCHNEIDEN, "Ausschneiden");
    AppendMenu(menue, MF_STRING | grau, EDTKOPIEREN, "Kopieren");
    AppendMenu(menue, MF_STRING, EDTEINFUEGEN, "Einf\xFCgen");
    AppendMenu(menue, MF_STRING | grau, EDTLOESCHEN, "L\xF6schen");
    AppendMenu(menue, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menue, MF_STRING, EDTALLES, "Alles markieren");
    // TPM_RETURNCMD makes TrackPopupMenu return the chosen id, or 0 when the menu is dismissed; 0
    // falls to the default case of edtMenueBefehl.
    const int befehl = static_cast<int>(TrackPopupMenu(menue, TPM_RETURNCMD | TPM_LEFTALIGN, x, y, 0, fenster, nullptr));
    DestroyMenu(menue);
    // the menu ran a message loop: the field may be gone
    z = IsWindow(fenster) ? ctlZustandVon<EdtZustand>(fenster) : nullptr;
    if (z != nullptr) edtMenueBefehl(fenster, z, befehl);
}

void edtKontextMenuMitte(HWND fenster, const EdtZustand* z)
{
    // The centre of the client area, used when the menu is opened from the keyboard.
    POINT p{z->breite / 2, z->hoehe / 2};
    ClientToScreen(fenster, &p);
    edtKontextMenu(fenster, p.x, p.y);
}

// ---- ESC commands -----------------------------------------------------------------------------------------

void edtArtSetzen(EdtZustand* z, const char* p)
{
    while (*p == ' ') ++p;
    // An ESC T with nothing after the blanks changes nothing.
    if (*p == '\0') return;
    EdtText& t = z->text;
    const char art = *p++;
    z->autoDezimalen = false;
    t.art = art;
    t.frei = true;
    t.maske[0] = '\0';
    if (art == 'F') {
        // For 'F' the rest of the command text is the mask itself.
        ctlKopie(t.maske, p, sizeof t.maske);
        t.frei = false;
    } else if (art == 'D' || art == 'H') {
        ctlKopie(t.maske, edtStandardMaske(art), sizeof t.maske);
        t.frei = false;
    } else if (art == 'N') {
        // 'N' is stored as kind '9' with autoDezimalen, so each program value later sets the
        // decimals (edtWertAnnehmen).
        t.art = '9';
        z->autoDezimalen = true;
    }
    // Free mode keeps the current value re-padded; mask mode starts again from the mask's empty
    // form.
    edtWertSetzen(t, t.frei ? std::string(t.wert) : std::string(), true);
    t.caret = 0;
    z->scroll = 0;
}

void edtBefehl(HWND fenster, EdtZustand* z, const char* text)
{
    // text[0] is ESC, text[1] is the command letter and the parameters start at text + 2. A letter
    // outside 'C'..'v', or one with no case, returns without a repaint.
    const char befehl = text[1];
    if (befehl < 'C' || befehl > 'v') return;
    const char* p = text + 2;
    switch (befehl) {
    case 'C': z->schrittBefehl = ctlZahlLesen(&p); break;
    case 'H': z->hintergrund = ctlFarbeLesen(p); break;
    case 'M': {
        int n = ctlZahlLesen(&p);
        z->festeLaenge = true;
        // Clamped to 0..EDTWERTSUP, so 500 gives 200 and -3 gives 0. festeLaenge makes later
        // resizes keep this length (edtNeuMessen).
        z->text.laenge = n < 0 ? 0 : n > EDTWERTSUP ? EDTWERTSUP : n;
        // Re-pads the current value to the new length; numbers keep every digit.
        if (z->text.frei) edtWertSetzen(z->text, z->text.wert, edtIstZahl(z->text.art));
        break;
    }
    case 'S': {
        // Only the low 8 bits are used. Example: 0x1A5 gives 0xA5, which replaces the low byte of
        // both the stored and the window style; higher bits stay.
        const DWORD n = static_cast<DWORD>(ctlZahlLesen(&p)) & 0xFF;
        z->stil = (z->stil & ~0xFFu) | n;
        // the window keeps it too, so that re-reading the style keeps it
        SetWindowLong(fenster, GWL_STYLE, static_cast<LONG>((static_cast<DWORD>(GetWindowLong(fenster, GWL_STYLE)) & ~0xFFu) | n));
        break;
    }
    case 'T': edtArtSetzen(z, p); break;
    case 'V': z->textFarbe = ctlFarbeLesen(p); break;
    case 'c': z->tabBefehl = ctlZahlLesen(&p); break;
    // 'H' and 'V' read a colour text through ctlFarbeLesen, while 'h' and 'v' take the number
    // itself. A colour of 0 means the default in edtMalen.
    case 'h': z->hintergrund = static_cast<COLORREF>(ctlZahlLesen(&p)); break;
    case 'l': z->seitenBefehl = ctlZahlLesen(&p); break;
    case 'r': z->nurLesen = ctlZahlLesen(&p) != 0; break;
    case 'v': z->textFarbe = static_cast<COLORREF>(ctlZahlLesen(&p)); break;
    default: return;
    }
    edtAnzeigen(fenster, z);
}

// ---- Focus ---------------------------------------------------------------------------------------------------

void edtFokusEin(HWND fenster, EdtZustand* z)
{
    EdtText& t = z->text;
    z->fokus = true;
    // A free value switches to the editing form (no thousands separators; with nullLeer a zero
    // value becomes empty), and then everything is selected.
    if (t.frei) edtWertSetzen(t, edtBearbeitungsform(t.wert, t.art, edtTrenner(), z->nullLeer), true);
    // The caret is 2 pixels wide in free mode and one cell wide in mask mode. Its height is the
    // cell height plus 3, and edtAnzeigen places it at oben - 1.
    CreateCaret(fenster, 0, t.frei ? 2 : z->zeichenBreite, z->zeichenHoehe + 3);
    z->scroll = 0;
    if (t.frei) {
        edtAllesMarkieren(t);
    } else {
        t.caret = 0;
        t.anker = -1;
    }
    edtAnzeigen(fenster, z);
    ShowCaret(fenster);
    ctlMelden(fenster, CTLFOKUSEIN, static_cast<LPARAM>(fenster));
}

void edtFokusAus(HWND fenster, EdtZustand* z)
{
    EdtText& t = z->text;
    z->fokus = false;
    z->maus = 0;
    t.anker = -1;
    // Runs in both modes: numbers return to display form, and 'D' and 'H' are normalised.
    edtWertSetzen(t, edtVerlassensform(t.wert, t.art, t.laenge, edtTrenner()), edtIstZahl(t.art));
    // Runs after the normalising, with fokus already false, so the kept program text replaces the
    // user's value and gets formatted in display form.
    if (z->programmZustand == 2) edtWertAnnehmen(z, z->programmText);
    z->programmZustand = 0;
    z->scroll = 0;
    t.caret = 0;
    // Each focus gain creates a new caret, so the old one is destroyed here.
    DestroyCaret();
    InvalidateRect(fenster, nullptr, FALSE);
    ctlMelden(fenster, CTLFOKUSAUS, static_cast<LPARAM>(fenster));
}

// ---- Keys -------------------------------------------------------------------------------------------------------

void edtTab(HWND fenster, const EdtZustand* z, int schritt)
{
    // Without a tab command the key does nothing, and it is not passed to DefWindowProc.
    if (z->tabBefehl != 0) edtPosten(fenster, z->tabBefehl, schritt);
}

// Left (-1) or right (+1): at the start or end of the text the side command.
void edtSeite(HWND fenster, EdtZustand* z, int richtung, bool shift)
{
    EdtText& t = z->text;
    // The right edge is the end of the text, not of the padding. Example: wert "ab   " with the
    // caret at 2: Right posts the side command with +1 instead of moving.
    const bool amRand = richtung < 0 ? t.caret <= 0 : t.caret >= edtTextEnde(t);
    if (amRand) {
        // Without Shift, reaching an edge drops the selection.
        if (!shift) t.anker = -1;
        if (z->seitenBefehl != 0) edtPosten(fenster, z->seitenBefehl, richtung);
    } else {
        edtCaretSetzen(t, t.caret + richtung, shift);
    }
    edtAnzeigen(fenster, z);
}

LRESULT edtTaste(HWND fenster, EdtZustand* z, WPARAM wp, LPARAM lp)
{
    // Codes outside 8..120 go to DefWindowProc. Every code inside that range is consumed with 0,
    // even one with no case.
    if (wp < 8 || wp > 120) return DefWindowProc(fenster, WM_KEYDOWN, wp, lp);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool strg = GetKeyState(VK_CONTROL) < 0;
    EdtText& t = z->text;
    switch (wp) {
    case VK_BACK:
        if (!z->nurLesen && edtZurueck(t)) edtBearbeitet(fenster, z);
        edtAnzeigen(fenster, z);
        break;
    case VK_DELETE:
        if (shift) {
            edtAusschneiden(fenster, z);
        } else {
            if (!z->nurLesen && edtEntfernen(t)) edtBearbeitet(fenster, z);
            edtAnzeigen(fenster, z);
        }
        break;
    case VK_TAB: edtTab(fenster, z, shift ? -1 : 1); break;
    case VK_PRIOR:
    case VK_NEXT: {
        const int richtung = wp == VK_PRIOR ? -1 : 1;
        // The Page keys step by 10 through the step command, or fall back to the tab command with
        // ±1.
        if (z->schrittBefehl != 0) edtPosten(fenster, z->schrittBefehl, 10 * richtung);
        else edtTab(fenster, z, richtung);
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        const int richtung = wp == VK_UP ? -1 : 1;
        // Up and Down step by 1 through the step command, or else move like Left and Right.
        if (z->schrittBefehl != 0) edtPosten(fenster, z->schrittBefehl, richtung);
        else edtSeite(fenster, z, richtung, shift);
        break;
    }
    case VK_LEFT: edtSeite(fenster, z, -1, shift); break;
    case VK_RIGHT: edtSeite(fenster, z, 1, shift); break;
    case VK_HOME:
        edtCaretSetzen(t, 0, shift);
        edtAnzeigen(fenster, z);
        break;
    case VK_END:
        edtCaretSetzen(t, edtTextEnde(t), shift);
        edtAnzeigen(fenster, z);
        break;
    case VK_INSERT:
        // When both modifiers are held, Ctrl wins and the selection is copied.
        if (strg) edtKopieren(fenster, z);
        else if (shift) edtEinfuegenAusAblage(fenster, z);
        break;
    case VK_APPS: edtKontextMenuMitte(fenster, z); break;
    // the letters, and the codes of their lower-case forms
    case 67:
    case 99:
        if (strg) edtKopieren(fenster, z);
        break;
    case 86:
    case 118:
        if (strg) edtEinfuegenAusAblage(fenster, z);
        break;
    case 88:
    case 120:
        if (strg) edtAusschneiden(fenster, z);
        break;
    case 65:
    case 97:
        // Ctrl+Shift+A is ignored.
        if (strg && !shift) {
            edtAllesMarkieren(t);
            edtAnzeigen(fenster, z);
        }
        break;
    default: break;
    }
    return 0;
}

void edtZeichen(HWND fenster, EdtZustand* z, WPARAM wp)
{
    // Ctrl alone makes control combinations; Ctrl with Alt is AltGr.
    if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) return;
    if (z->nurLesen) return;
    // Only the low byte of the character code is passed on.
    if (edtTippen(z->text, static_cast<unsigned char>(wp & 0xFF))) edtBearbeitet(fenster, z);
    edtAnzeigen(fenster, z);
}

// ---- Mouse --------------------------------------------------------------------------------------------------------

int edtSpalte(const EdtZustand* z, int x)
{
    // Converts a pixel x to a column. Example: zeichenBreite 8 and x 30 give (30 - 4) / 8 = 3. A
    // negative result or one above EDTWERTSUP becomes 0.
    int spalte = (x - 4) / z->zeichenBreite;
    return spalte < 0 || spalte > EDTWERTSUP ? 0 : spalte;
}

void edtMausCaret(HWND fenster, EdtZustand* z, int x, bool erweitern)
{
    // Adds the scroll offset and clamps to the end of the text, so a click in the blank padding
    // lands after the last non-blank.
    int pos = z->scroll + edtSpalte(z, x);
    const int ende = edtTextEnde(z->text);
    if (pos > ende) pos = ende;
    edtCaretSetzen(z->text, pos, erweitern);
    edtAnzeigen(fenster, z);
}

// ---- Painting -----------------------------------------------------------------------------------------------------

bool edtNullText(const char* s)
{
    // True for an empty text or one made only of ",.+-0 " characters, so "   0,00" and "-0.0" both
    // count as zero.
    for (; *s != '\0'; ++s)
        if (std::strchr(",.+-0 ", *s) == nullptr) return false;
    return true;
}

void edtMalen(HWND fenster, EdtZustand* z)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(fenster, &ps);
    COLORREF grund = !IsWindowEnabled(fenster) ? GetSysColor(COLOR_BTNFACE)
                     : z->hintergrund != 0     ? z->hintergrund
                                               : ctlHintergrundFarbe(z->stil);
    ctlHintergrundMalen(dc, z->breite, z->hoehe, z->stil, grund);
    ctlRahmenMalen(dc, z->breite, z->hoehe, z->stil);
    const EdtText& t = z->text;
    // Style bit 0x40 hides a zero value, but only while the field has no focus.
    const bool verbergen = (z->stil & EDTNULLVERBERGEN) != 0 && !z->fokus && edtNullText(t.wert);
    const int laenge = static_cast<int>(std::strlen(t.wert));
    if (!verbergen && z->scroll < laenge) {
        HGDIOBJ alt = SelectObject(dc, z->schrift);
        SetBkMode(dc, TRANSPARENT);
        if (z->textFarbe != 0) SetTextColor(dc, z->textFarbe);
        // Draws at most sichtbar characters, starting at scroll.
        int n = laenge - z->scroll;
        if (n > z->sichtbar) n = z->sichtbar;
        if (n > 0) TextOut(dc, 4, z->oben, t.wert + z->scroll, n);
        SelectObject(dc, alt);
    }
    int von, bis;
    if (edtAuswahl(t, &von, &bis)) {
        // Clips the selection to the shown columns. Example: scroll 5, sichtbar 10 and selection
        // [3, 8) give a 0 and b 3, so columns 0..3 are inverted.
        int a = (von > z->scroll ? von : z->scroll) - z->scroll;
        int b = (bis < z->scroll + z->sichtbar ? bis : z->scroll + z->sichtbar) - z->scroll;
        if (a < b) {
            RECT r{a * z->zeichenBreite + 4, z->oben, b * z->zeichenBreite + 4, z->hoehe - z->oben};
            InvertRect(dc, &r);
        }
    }
    EndPaint(fenster, &ps);
    // Sent after EndPaint and only while focused. A change made while unfocused keeps the flag
    // until the next focused paint.
    if (z->fokus && z->geaendert) {
        z->geaendert = false;
        ctlMelden(fenster, CTLGEAENDERT, static_cast<LPARAM>(fenster));
    }
}

// ---- Creation, size -------------------------------------------------------------------------------------------------

LRESULT edtAnlegen(HWND fenster, const CREATESTRUCT* cs)
{
    auto* z = static_cast<EdtZustand*>(ctlZustandAnlegen(fenster, sizeof(EdtZustand)));
    // Returning -1 from WM_CREATE makes window creation fail.
    if (z == nullptr) return -1;
    z->breite = cs->cx;
    z->hoehe = cs->cy;
    z->stil = static_cast<DWORD>(cs->style);
    // ctlSchrift(1) is used until a WM_SETFONT arrives.
    z->schrift = ctlSchrift(1);
    // The measuring must come first, because the length below falls back to sichtbar.
    edtMessen(z);
    const EdtAnlage a = edtAnlageLesen(cs->lpszName);
    EdtText& t = z->text;
    t.art = a.art;
    t.gross = a.gross;
    t.anker = -1;
    z->autoDezimalen = a.autoDezimalen;
    z->nullLeer = a.nullLeer;
    z->festeLaenge = a.festeLaenge;
    t.laenge = a.festeLaenge ? a.laenge : z->sichtbar;
    // Free mode applies only when there is no mask and the kind is not 'F'.
    t.frei = a.maske.empty() && a.art != 'F';
    ctlKopie(t.maske, a.maske.c_str(), sizeof t.maske);
    if (t.frei) edtWertAnnehmen(z, a.wert.c_str());
    else edtWertSetzen(t, std::string());
    return 0;
}

// After a new size (or a new font, for numbers): a value without "-H" is as
// long as the field shows, re-formatted to it, or a right-aligned number's
// last digits would fall off the edge. A text keeps its length on a new font.
void edtNeuMessen(EdtZustand* z, bool schrift)
{
    edtMessen(z);
    EdtText& t = z->text;
    // A new font on a non-number kind only re-measures the field.
    if (schrift && !edtIstZahl(t.art)) return;
    // Example: without "-H", a field that grows from 10 to 14 columns gets laenge 14. An unfocused
    // number is right-aligned again in 14 characters, re-formatted from its plain form so the
    // thousands separators fit the new width.
    if (!z->festeLaenge && t.laenge != z->sichtbar) {
        t.laenge = z->sichtbar;
        if (t.frei && edtIstZahl(t.art) && !z->fokus)
            edtWertSetzen(t, edtZahlAnzeige(edtZahlSchlicht(t.wert, t.art, edtTrenner()), t.art, t.laenge, edtTrenner()),
                          true);
        else if (t.frei)
            edtWertSetzen(t, t.wert, edtIstZahl(t.art));
    }
}

void edtGroesse(HWND fenster, EdtZustand* z, int breite, int hoehe)
{
    z->breite = breite;
    z->hoehe = hoehe;
    edtNeuMessen(z, false);
    edtAnzeigen(fenster, z);
}

LRESULT CALLBACK edtProc(HWND fenster, UINT nachricht, WPARAM wp, LPARAM lp)
{
    // The state is created only here. Messages with no state, such as those before WM_CREATE, go
    // to DefWindowProc.
    if (nachricht == WM_CREATE) return edtAnlegen(fenster, reinterpret_cast<const CREATESTRUCT*>(lp));
    auto* z = ctlZustandVon<EdtZustand>(fenster);
    if (z == nullptr) return DefWindowProc(fenster, nachricht, wp, lp);
    switch (nachricht) {
    // Once the state is freed, later messages find none and go to DefWindowProc.
    case WM_DESTROY: ctlZustandFrei(fenster); return 0;
    case WM_SIZE: edtGroesse(fenster, z, LOWORD(lp), HIWORD(lp)); return 0;
    case WM_SETFONT:
        // A null wParam selects the system font. A non-zero lParam asks for a repaint.
        z->schrift = wp != 0 ? static_cast<HFONT>(wp) : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        edtNeuMessen(z, true);
        if (lp != 0) InvalidateRect(fenster, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        // The whole style is read again, and the repaint uses the button-face background while the
        // field is disabled.
        z->stil = static_cast<DWORD>(GetWindowLong(fenster, GWL_STYLE));
        InvalidateRect(fenster, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lp);
        // A text starting with ESC is a command and leaves the value untouched.
        if (text != nullptr && text[0] == EDTESC) {
            edtBefehl(fenster, z, text);
            return TRUE;
        }
        edtWertAnnehmen(z, text);
        // Kept only once the user has edited (state 1 or 2). In state 0 the text simply becomes
        // the value.
        if ((z->stil & EDTPROGRAMMTEXT) != 0 && z->programmZustand != 0) {
            z->programmZustand = 2;
            ctlKopie(z->programmText, text != nullptr ? text : "", sizeof z->programmText);
        }
        edtAnzeigen(fenster, z);
        return TRUE;
    }
    case WM_GETTEXT: {
        char* puffer = reinterpret_cast<char*>(lp);
        if (puffer == nullptr || wp == 0) return 0;
        const std::string s = edtHolText(z);
        // Copies at most wp - 1 characters, adds a NUL and returns the count without it. Example:
        // wp 5 and "12345.5" give "1234" and return 4.
        size_t n = s.size() < wp - 1 ? s.size() : wp - 1;
        std::memcpy(puffer, s.data(), n);
        puffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(edtHolText(z).size());
    case WM_GETDLGCODE: return (z->stil & EDTWILLTAB) != 0 ? 131 : 129;
    case WM_SETFOCUS: edtFokusEin(fenster, z); return 0;
    case WM_KILLFOCUS: edtFokusAus(fenster, z); return 0;
    // Reporting the background as erased avoids a second fill, since edtMalen paints the whole
    // client area.
    case WM_ERASEBKGND: return 1;  // the paint fills everything
    case WM_PAINT: edtMalen(fenster, z); return 0;
    case WM_KEYDOWN: return edtTaste(fenster, z, wp, lp);
    case WM_CHAR: edtZeichen(fenster, z, wp); return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != fenster) SetFocus(fenster);
        // A third click soon after a double click keeps everything selected.
        if (z->doppelGueltig && static_cast<UINT>(GetMessageTime() - z->doppelZeit) <= GetDoubleClickTime()) {
            z->doppelGueltig = false;
            edtAllesMarkieren(z->text);
            edtAnzeigen(fenster, z);
            return 0;
        }
        z->doppelGueltig = false;
        // The capture keeps drags outside the field extending the selection.
        SetCapture(fenster);
        z->maus = 1;
        // Shift+click extends the selection from its anchor.
        edtMausCaret(fenster, z, GET_X_LPARAM(lp), (wp & MK_SHIFT) != 0);
        return 0;
    case WM_MOUSEMOVE:
        if (z->maus == 1) edtMausCaret(fenster, z, GET_X_LPARAM(lp), true);
        return 0;
    case WM_LBUTTONUP:
        if (z->maus == 1) {
            z->maus = 0;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the drag.
        if (z->maus == 1) z->maus = 0;
        return 0;
    case WM_LBUTTONDBLCLK:
        // Selects everything and starts the window in which a further click counts as a triple
        // click.
        z->doppelGueltig = true;
        z->doppelZeit = GetMessageTime();
        edtAllesMarkieren(z->text);
        edtAnzeigen(fenster, z);
        return 0;
    case WM_RBUTTONDOWN:
        // The right button takes focus on down and opens the menu at the cursor on up.
        if (GetFocus() != fenster) SetFocus(fenster);
        z->maus = 2;
        return 0;
    case WM_RBUTTONUP: {
        z->maus = 0;
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(fenster, &p);
        edtKontextMenu(fenster, p.x, p.y);
        return 0;
    }
    case WM_CONTEXTMENU:
        // An lParam of -1 comes from the keyboard, so the menu opens at the centre.
        if (lp == -1) edtKontextMenuMitte(fenster, z);
        else edtKontextMenu(fenster, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    default: return DefWindowProc(fenster, nachricht, wp, lp);
    }
}

}  // namespace

std::string edtFeldWert(HWND fenster)
{
    // The class name is checked first, so the extra data of another class's window is never read
    // as EdtZustand. Unlike WM_GETTEXT, this returns the raw value with its padding and display
    // form.
    char klasse[16] = {};
    GetClassName(fenster, klasse, sizeof klasse);
    const auto* z = std::strcmp(klasse, CTLEDITKLASSE) == 0 ? ctlZustandVon<EdtZustand>(fenster) : nullptr;
    return z != nullptr ? std::string(z->text.wert) : std::string();
}

void ctlEditKlasseAnmelden()
{
    if (edtAngemeldet) return;
    // Falls back to the module handle when the program instance is 0.
    edtInstanz = anwInstanz() != 0 ? anwInstanz() : GetModuleHandle(nullptr);
    WNDCLASS wc{};
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive; CS_GLOBALCLASS makes the class usable
    // by the process's other modules.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = edtProc;
    // Room for one pointer-sized value of extra window memory.
    wc.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
    wc.hInstance = edtInstanz;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = CTLEDITKLASSE;
    // When registration fails, the flag stays false, so a later call tries again.
    edtAngemeldet = RegisterClass(&wc) != 0;
}

void ctlEditKlasseAbmelden()
{
    if (!edtAngemeldet) return;
    // Unregisters with the same instance that was used at registration.
    UnregisterClass(CTLEDITKLASSE, edtInstanz);
    edtAngemeldet = false;
}
