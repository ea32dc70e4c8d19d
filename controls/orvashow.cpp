// ORVASHOW, the read-only display field (see orvashow.h): texts, formatted
// numbers (the edit field's rules with the locale separators) and choices
// from a list; one line in character cells, or several lines with word wrap.
// Never takes the focus by keyboard; a click reports 0x400.
// Prefix `show`. Calls the class core, the edit field's number rules,
// winlib/ (locale separators) and platform/.
#include "controls/orvashow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "controls/ctlkern.h"
#include "controls/ctlklassen.h"
#include "controls/orvaedit.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "winlib/winbib.h"

namespace {

// Per-window state, created in showAnlegen and released on WM_DESTROY. wert holds the value as
// stored, and liste holds the choice list for kind 'A'. art is the kind letter: 'T' text, '0'..'5'
// or '9' numbers, 'A' choice, 'd' date on read-out.
struct ShowZustand {
    int breite, hoehe;
    CtlZellen zellen;
    DWORD stil;
    HFONT schrift;
    COLORREF hintergrund, textFarbe;  // 0 = default
    char art;
    // Set only when kind 'N' was requested; each new text then picks the number of decimals itself
    // through showDezimalen.
    bool autoDezimalen;
    char wert[SHOWWERTSUP + 1];
    char liste[SHOWLISTESUP + 1];
};

// Number kinds are the decimal counts '0'..'5' plus '9'; a requested 'N' is stored as one of
// these.
bool showIstZahl(char art)
{
    return (art >= '0' && art <= '5') || art == '9';
}

EdtTrenner showTrenner()
{
    return EdtTrenner{wiDezimalZeichen(), wiTausenderZeichen()};
}

void showMessen(ShowZustand* z)
{
    // Recomputed after every size or font change, because the cutting in showFormatieren, WM_SIZE
    // and showMalen relies on zellen.sichtbar.
    z->zellen = ctlZellenMessen(z->schrift, z->breite, z->hoehe, SHOWWERTSUP);
}

// The value of a kind other than 'T': cut or padded to the visible chars,
// numbers formatted for display (never cut), trailing blanks removed.
void showFormatieren(ShowZustand* z, const char* text)
{
    const int sichtbar = z->zellen.sichtbar;
    std::string w(text);
    if (showIstZahl(z->art)) {
        // Over-long input is cut to the edit field's limit before formatting, so edtZahlAnzeige
        // never sees more than EDTWERTSUP chars.
        if (w.size() > static_cast<size_t>(EDTWERTSUP)) w.resize(EDTWERTSUP);
        w = edtZahlAnzeige(w, z->art, sichtbar, showTrenner());
    } else if (w.size() > static_cast<size_t>(sichtbar)) {
        w.resize(static_cast<size_t>(sichtbar));
    }
    ctlKopie(z->wert, w.c_str(), sizeof z->wert);
    strrtrim(z->wert);
}

void showArtSetzen(ShowZustand* z, char art)
{
    // 'N' is kept as '9' until the first text sets the real decimal count.
    z->autoDezimalen = art == 'N';
    z->art = art == 'N' ? '9' : art;
}

void showTextSetzen(HWND fenster, ShowZustand* z, const char* text)
{
    // For example, "12,345" has 3 decimals, so the kind becomes '3'; showDezimalen caps at 5, so
    // the kind stays a number kind.
    if (z->autoDezimalen) z->art = static_cast<char>('0' + showDezimalen(text));
    if (z->art == 'T') {
        ctlKopie(z->wert, text, sizeof z->wert);
    } else {
        showFormatieren(z, text);
    }
    InvalidateRect(fenster, nullptr, FALSE);
}

void showBefehl(HWND fenster, ShowZustand* z, const char* text)
{
    // text[0] is ESC, text[1] the command letter, and the parameter starts at text+2.
    const char* p = text + 2;
    switch (text[1]) {
    case 'H': z->hintergrund = ctlFarbeLesen(p); break;
    case 'V': z->textFarbe = ctlFarbeLesen(p); break;
    // Lower-case h/v take a plain decimal COLORREF; upper-case H/V go through ctlFarbeLesen.
    case 'h': z->hintergrund = static_cast<COLORREF>(std::strtoul(p, nullptr, 10)); break;
    case 'v': z->textFarbe = static_cast<COLORREF>(std::strtoul(p, nullptr, 10)); break;
    case 'S': z->stil = (z->stil & ~0xFFu) | (static_cast<DWORD>(ctlZahlLesen(&p)) & 0xFFu); break;
    case 'T': {
        while (*p == ' ') ++p;
        // An empty or blank argument falls back to 'T'. The stored value is not reformatted to the
        // new kind.
        showArtSetzen(z, *p != '\0' ? *p : 'T');
        return;  // no repaint
    }
    default: return;
    }
    InvalidateRect(fenster, nullptr, FALSE);
}

// Returns the copied length. Numbers are turned back to plain form with the locale separators, 'd'
// values to ISO, and other kinds are returned as stored.
int showTextHolen(const ShowZustand* z, char* puffer, int groesse)
{
    if (puffer == nullptr || groesse <= 0) return 0;
    std::string w(z->wert);
    if (showIstZahl(z->art)) {
        w = edtZahlSchlicht(w, z->art, showTrenner());
    } else if (z->art == 'd') {
        w = edtDatumIso(w);
    }
    ctlKopie(puffer, w.c_str(), static_cast<size_t>(groesse));
    strrtrim(puffer);
    return static_cast<int>(std::strlen(puffer));
}

void showMalen(HWND fenster, ShowZustand* z)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(fenster, &ps);
    COLORREF grund = z->hintergrund != 0 ? z->hintergrund : ctlHintergrundFarbe(z->stil);
    ctlHintergrundMalen(dc, z->breite, z->hoehe, z->stil, grund);
    ctlRahmenMalen(dc, z->breite, z->hoehe, z->stil);
    HGDIOBJ alt = SelectObject(dc, z->schrift);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, z->textFarbe != 0 ? z->textFarbe : GetSysColor(COLOR_WINDOWTEXT));
    // Multi-line: word wrap inside the client area, inset by 1 pixel when a border bit is set.
    if (z->stil & 0x40) {
        const int rand = (z->stil & 3) != 0 ? 1 : 0;
        RECT r{rand, rand, z->breite - rand, z->hoehe - rand};
        UINT format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
        format |= (z->stil & 0x10) ? DT_CENTER : (z->stil & 0x20) ? DT_RIGHT : DT_LEFT;
        DrawText(dc, z->wert, -1, &r, format);
    } else {
        // Kind 'A' shows the list entry picked by the stored index, not the index itself.
        std::string text = z->art == 'A' ? showAuswahl(z->liste, z->wert) : std::string(z->wert);
        if (z->art != 'T' && text.size() > static_cast<size_t>(z->zellen.sichtbar)) {
            text.resize(static_cast<size_t>(z->zellen.sichtbar));
        }
        SIZE g{};
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &g);
        // Example: breite 100, margin 4, text 40 wide: right alignment gives x = 4 + 52 = 56,
        // centring gives 4 + 26 = 30.
        const int m = z->art != '\0' ? 4 : 0;
        int x = m;
        if (z->stil & 0x20) {
            x = m + std::max(0, static_cast<int>(z->breite - 2 * m - g.cx));
        } else if (z->stil & 0x10) {
            x = m + std::max(0, static_cast<int>(z->breite - 2 * m - g.cx) / 2);
        }
        TextOut(dc, x, z->zellen.oben, text.c_str(), static_cast<int>(text.size()));
    }
    SelectObject(dc, alt);
    EndPaint(fenster, &ps);
}

// The window name is the kind letter, an optional '=', then the first value; "A=;rot;gruen;" makes
// a choice field with that list. 'P' means text in font 0 instead of font 1.
LRESULT showAnlegen(HWND fenster, const CREATESTRUCT* cs)
{
    auto* z = static_cast<ShowZustand*>(ctlZustandAnlegen(fenster, sizeof(ShowZustand)));
    if (z == nullptr) return -1;
    z->breite = cs->cx;
    z->hoehe = cs->cy;
    z->stil = static_cast<DWORD>(cs->style);
    z->schrift = ctlSchrift(1);
    const char* text = cs->lpszName != nullptr ? cs->lpszName : "";
    char art = *text != '\0' ? *text++ : 'T';
    if (*text == '=') ++text;
    if (art == 'P') {
        z->schrift = ctlSchrift(0);
        art = 'T';
    }
    showArtSetzen(z, art);
    // Measuring must come before formatting, since showFormatieren cuts to zellen.sichtbar.
    showMessen(z);
    if (z->art == 'A') {
        ctlKopie(z->liste, text, sizeof z->liste);
        strtrim(z->liste);
    } else if (z->art == 'T') {
        ctlKopie(z->wert, text, sizeof z->wert);
    } else {
        showFormatieren(z, text);
    }
    return 0;
}

}  // namespace

// The first char of liste is the separator, and every entry ends with it. With ";rot;gruen;" and
// "1": the loop moves anfang to 5, ende is 10, result "gruen". Index 2 finds no closing separator
// and returns wert unchanged; a non-numeric wert reads as 0, the first entry.
std::string showAuswahl(const std::string& liste, const std::string& wert)
{
    const int n = std::atoi(wert.c_str());
    if (liste.empty() || n < 0) return wert;
    const char trenner = liste[0];
    size_t anfang = 1;
    for (int i = 0; i < n; ++i) {
        size_t p = liste.find(trenner, anfang);
        if (p == std::string::npos) return wert;
        anfang = p + 1;
    }
    size_t ende = liste.find(trenner, anfang);
    if (ende == std::string::npos) return wert;
    return liste.substr(anfang, ende - anfang);
}

// Counts the digits after the first '.' or ',' within the first SHOWAUTOSUP chars: "1.25" gives 2,
// "12" gives 0, "1.2345678" is capped at 5.
int showDezimalen(const std::string& text)
{
    const std::string t = text.substr(0, SHOWAUTOSUP);
    size_t punkt = t.find_first_of(".,");
    if (punkt == std::string::npos) return 0;
    int n = 0;
    for (size_t i = punkt + 1; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++n;
    return std::min(n, 5);
}

LRESULT CALLBACK ctlShowProc(HWND fenster, UINT nachricht, WPARAM wp, LPARAM lp)
{
    // State exists only after WM_CREATE; messages before it, or after WM_DESTROY freed it, go to
    // DefWindowProc.
    if (nachricht == WM_CREATE) return showAnlegen(fenster, reinterpret_cast<const CREATESTRUCT*>(lp));
    auto* z = ctlZustandVon<ShowZustand>(fenster);
    if (z == nullptr) return DefWindowProc(fenster, nachricht, wp, lp);
    switch (nachricht) {
    case WM_DESTROY:
        ctlZustandFrei(fenster);
        return 0;
    case WM_SIZE:
        z->breite = LOWORD(lp);
        z->hoehe = HIWORD(lp);
        showMessen(z);
        // Shrinking cuts non-text values to the new width for good; growing again does not bring
        // the chars back.
        if (z->art != 'T' && std::strlen(z->wert) > static_cast<size_t>(z->zellen.sichtbar)) {
            z->wert[z->zellen.sichtbar] = '\0';
        }
        InvalidateRect(fenster, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        z->schrift = static_cast<HFONT>(wp);
        showMessen(z);
        // A nonzero lp asks for a repaint, as WM_SETFONT defines.
        if (lp) InvalidateRect(fenster, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return static_cast<LRESULT>(z->schrift);
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lp);
        if (text == nullptr) text = "";
        // A leading ESC marks a command instead of a value; only letters 'H'..'v' reach
        // showBefehl, and either way the message reports success.
        if (text[0] == 27) {
            if (text[1] >= 'H' && text[1] <= 'v') showBefehl(fenster, z, text);
        } else {
            showTextSetzen(fenster, z, text);
        }
        return 1;
    }
    case WM_GETTEXT:
        return showTextHolen(z, reinterpret_cast<char*>(lp), static_cast<int>(wp));
    case WM_GETTEXTLENGTH: {
        char puffer[SHOWWERTSUP + 1];
        // The length is the read-out form, so it is produced in full into a local buffer.
        return showTextHolen(z, puffer, sizeof puffer);
    }
    case WM_GETDLGCODE:
        // Answers as a static control, so the dialog gives it no keyboard focus.
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        // Only controls with a positive ID report the click to the parent.
        if (GetDlgCtrlID(fenster) > 0) ctlMelden(fenster, CTLBEARBEITET, static_cast<LPARAM>(fenster));
        return 0;
    case WM_PAINT:
        showMalen(fenster, z);
        return 0;
    case WM_ERASEBKGND:
        // Nothing is erased here, because showMalen paints the whole background itself.
        return 1;
    default:
        return DefWindowProc(fenster, nachricht, wp, lp);
    }
}
