// DrawText and DrawTextEx of the GDI layer: lines broken, tabs expanded,
// prefixes and ellipses, over the text output of gditext.cpp. Prefix `gdi`.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <fontconfig/fontconfig.h>

#include "platform/fenster/backend.h"
#include "platform/gdi/gdimalen.h"
#include "platform/gdi/pruefnaht.h"
#include "platform/gdi/textbreite.h"
#include "platform/gdi/gditext_int.h"

using namespace gdit;

// ---- DrawText -------------------------------------------------------------------------------
namespace gdit {

struct GdiZeile {
    std::string text;       // code page 1252, prefixes removed
    int unterstrich = -1;   // index of the '&'-marked character
};

int gdiTextBreite(HDC hdc, const std::string& t)
{
    SIZE sz{0, 0};
    GetTextExtentPoint32(hdc, t.data(), static_cast<int>(t.size()), &sz);
    return sz.cx;
}

// Tabs to blanks up to the next tab stop (at least one blank, at most a
// tab stop's worth, however the font measures).
std::string gdiTabs(HDC hdc, const std::string& t, int tabBreite)
{
    std::string r;
    int b = std::max(1, gdiTextBreite(hdc, " "));
    tabBreite = std::max(tabBreite, 1);
    for (char c : t) {
        if (c != '\t') {
            r += c;
            continue;
        }
        int w = gdiTextBreite(hdc, r);
        int ziel = (w / tabBreite + 1) * tabBreite;
        int n = std::clamp((ziel - w + b - 1) / b, 1, 256);
        r.append(static_cast<size_t>(n), ' ');
    }
    return r;
}

GdiZeile gdiPraefix(const std::string& t, UINT format)
{
    GdiZeile z;
    if (format & DT_NOPREFIX) {
        z.text = t;
        return z;
    }
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '&' && i + 1 < t.size()) {
            ++i;
            if (t[i] != '&' && z.unterstrich < 0) z.unterstrich = static_cast<int>(z.text.size());
        } else if (t[i] == '&') {
            continue;
        }
        z.text += t[i];
    }
    if (format & DT_HIDEPREFIX) z.unterstrich = -1;
    return z;
}

// Breaks a paragraph into lines that fit `breite` at blanks (a word longer
// than the line is broken only with DT_EDITCONTROL, else it overflows).
void gdiUmbrechen(HDC hdc, const std::string& absatz, int breite, UINT format, std::vector<std::string>& zeilen)
{
    if (!(format & DT_WORDBREAK) || gdiTextBreite(hdc, absatz) <= breite) {
        zeilen.push_back(absatz);
        return;
    }
    size_t i = 0;
    while (i < absatz.size()) {
        size_t ende = i, letzteGute = std::string::npos;
        while (ende < absatz.size()) {
            size_t wortEnde = absatz.find(' ', ende);
            if (wortEnde == std::string::npos) wortEnde = absatz.size();
            if (gdiTextBreite(hdc, absatz.substr(i, wortEnde - i)) > breite) break;
            letzteGute = wortEnde;
            ende = wortEnde + 1;
        }
        if (letzteGute == std::string::npos) {
            size_t wortEnde = absatz.find(' ', i);
            if (wortEnde == std::string::npos) wortEnde = absatz.size();
            if (format & DT_EDITCONTROL) {
                size_t k = i + 1;
                while (k < wortEnde && gdiTextBreite(hdc, absatz.substr(i, k + 1 - i)) <= breite) ++k;
                wortEnde = k;
            }
            letzteGute = wortEnde;
        }
        zeilen.push_back(absatz.substr(i, letzteGute - i));
        i = letzteGute;
        while (i < absatz.size() && absatz[i] == ' ') ++i;
    }
    if (zeilen.empty()) zeilen.emplace_back();
}

std::string gdiAuslassung(HDC hdc, const std::string& t, int breite, UINT format)
{
    if (gdiTextBreite(hdc, t) <= breite) return t;
    const std::string pkt = "...";
    if (format & DT_PATH_ELLIPSIS) {
        size_t s = t.find_last_of("\\/");
        if (s != std::string::npos) {
            std::string ende = t.substr(s);
            for (size_t k = s; k > 0; --k) {
                std::string v = t.substr(0, k) + pkt + ende;
                if (gdiTextBreite(hdc, v) <= breite) return v;
            }
            return pkt + ende;
        }
    }
    for (size_t k = t.size(); k > 0; --k) {
        std::string v = t.substr(0, k - 1) + pkt;
        if (gdiTextBreite(hdc, v) <= breite) return v;
    }
    return pkt;
}

int gdiSatt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// DrawText's lines: one for DT_SINGLELINE (line breaks as blanks), else
// each paragraph with its tabs expanded (DT_EXPANDTABS) broken to `breite`.
std::vector<std::string> gdiZeilenTeilen(HDC hdc, const std::string& t, UINT format, int64_t tabBreite, int breite)
{
    std::vector<std::string> zeilen;
    if (format & DT_SINGLELINE) {
        std::string z;
        for (char c : t) z += (c == '\r' || c == '\n') ? ' ' : c;
        zeilen.push_back(z);
        return zeilen;
    }
    size_t i = 0;
    while (true) {
        size_t e = t.find_first_of("\r\n", i);
        std::string absatz = t.substr(i, e == std::string::npos ? std::string::npos : e - i);
        if (format & DT_EXPANDTABS) absatz = gdiTabs(hdc, absatz, gdiSatt(tabBreite));
        GdiZeile p = gdiPraefix(absatz, format | DT_NOPREFIX);
        gdiUmbrechen(hdc, p.text, breite, format, zeilen);
        if (e == std::string::npos) break;
        i = e + ((t[e] == '\r' && e + 1 < t.size() && t[e + 1] == '\n') ? 2 : 1);
        if (i >= t.size()) break;
    }
    return zeilen;
}

// The mnemonic's underline: a line under the marked character of line `z`
// drawn at (x, y), in the text colour; the current position stays.
void gdiMnemonikLinie(HDC hdc, GdiDc* dc, const GdiZeile& z, int64_t x, int64_t y, const TEXTMETRIC& tm)
{
    int64_t a = gdiTextBreite(hdc, z.text.substr(0, static_cast<size_t>(z.unterstrich)));
    int64_t b = gdiTextBreite(hdc, z.text.substr(0, static_cast<size_t>(z.unterstrich) + 1));
    HPEN stift = CreatePen(PS_SOLID, 0, dc->z.textFarbe);
    HGDIOBJ altStift = SelectObject(hdc, stift);
    POINT altPos{};  // a DC that refuses the move leaves it as it is
    MoveToEx(hdc, gdiSatt(x + a), gdiSatt(y + tm.tmAscent + 1), &altPos);
    LineTo(hdc, gdiSatt(x + b), gdiSatt(y + tm.tmAscent + 1));
    MoveToEx(hdc, altPos.x, altPos.y, nullptr);
    SelectObject(hdc, altStift);
    DeleteObject(stift);
}

}  // namespace gdit

int DrawTextEx(HDC hdc, LPSTR text, int n, LPRECT rc, UINT format, DRAWTEXTPARAMS* params)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || !rc || (!text && n != 0)) return 0;
    std::string t = text ? (n < 0 ? std::string(text) : std::string(text, static_cast<size_t>(n))) : std::string();
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    // Rectangle arithmetic in 64 bits: any RECT the caller passes is fine.
    auto sat = gdiSatt;
    int64_t zeilenHoehe = int64_t{tm.tmHeight} + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int64_t links = int64_t{rc->left} + (params ? params->iLeftMargin : 0);
    int64_t rechts = int64_t{rc->right} - (params ? params->iRightMargin : 0);
    int breite = sat(rechts - links);
    int64_t tabBreite = int64_t{tm.tmAveCharWidth} * ((format & DT_TABSTOP) ? ((format >> 8) & 0xFF) : 8);
    if (params && params->iTabLength > 0) tabBreite = int64_t{tm.tmAveCharWidth} * params->iTabLength;
    if (tabBreite <= 0) tabBreite = 8 * std::max<int64_t>(1, tm.tmAveCharWidth);

    // Paragraphs, then lines.
    std::vector<std::string> zeilen = gdiZeilenTeilen(hdc, t, format, tabBreite, breite);
    // Prefix marks, tabs for single lines, ellipses.
    std::vector<GdiZeile> fertig;
    int64_t maxBreite = 0;
    for (std::string& z : zeilen) {
        if ((format & DT_EXPANDTABS) && (format & DT_SINGLELINE)) z = gdiTabs(hdc, z, sat(tabBreite));
        GdiZeile g = gdiPraefix(z, format);
        if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
            g.text = gdiAuslassung(hdc, g.text, breite, format);
        maxBreite = std::max<int64_t>(maxBreite, gdiTextBreite(hdc, g.text));
        fertig.push_back(g);
    }
    int64_t hoehe = zeilenHoehe * static_cast<int64_t>(fertig.size());
    if (format & DT_CALCRECT) {
        rc->right = sat(int64_t{rc->left} + maxBreite + (params ? int64_t{params->iLeftMargin} + params->iRightMargin : 0));
        if (fertig.size() == 1 && fertig[0].text.empty()) rc->right = rc->left;
        rc->bottom = sat(int64_t{rc->top} + hoehe);
        if (params) params->uiLengthDrawn = static_cast<UINT>(t.size());
        return sat(hoehe);
    }
    int64_t y = rc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rc->top + (int64_t{rc->bottom} - rc->top - zeilenHoehe) / 2;
        else if (format & DT_BOTTOM) y = rc->bottom - zeilenHoehe;
    }
    bool aufnahme = dc->art == GdiDcArt::Recorder;
    UINT alt = dc->z.ausrichtung;
    if (aufnahme) dc->rec->SetTextAlign(hdc, TA_LEFT | TA_TOP);
    for (const GdiZeile& z : fertig) {
        int64_t w = gdiTextBreite(hdc, z.text);
        int64_t x = links;
        if (format & DT_CENTER) x = links + (breite - w) / 2;
        else if (format & DT_RIGHT) x = rechts - w;
        UINT opt = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
        const char* s = z.text.data();
        UINT len = static_cast<UINT>(z.text.size());
        if (aufnahme) dc->rec->ExtTextOut(hdc, sat(x), sat(y), opt, rc, s, len, nullptr);
        else gdiTextAus(dc, sat(x), sat(y), opt, rc, s, len, nullptr, TA_LEFT | TA_TOP);
        if (z.unterstrich >= 0) gdiMnemonikLinie(hdc, dc, z, x, y, tm);
        y += zeilenHoehe;
    }
    if (aufnahme) dc->rec->SetTextAlign(hdc, alt);
    if (params) params->uiLengthDrawn = static_cast<UINT>(t.size());
    // With DT_VCENTER or DT_BOTTOM the answer is the offset of the text's bottom.
    return sat((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? y - rc->top : hoehe);
}

int DrawText(HDC hdc, LPCSTR text, int n, LPRECT rc, UINT format)
{
    // DrawTextEx only writes into the text with DT_MODIFYSTRING, which this
    // layer never does.
    return DrawTextEx(hdc, const_cast<LPSTR>(text), n, rc, format & ~DT_MODIFYSTRING, nullptr);
}
