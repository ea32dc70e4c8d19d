// Fonts and text of the GDI layer, shared by its three files and by nothing
// else: gdischrift.cpp (faces, fonts at a scale, metrics, layouts and
// widths, enumeration), gditext.cpp (TextOut/ExtTextOut and measuring) and
// gdizeilen.cpp (DrawText). Prefix `gdi`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdimalen.h"

namespace gdit {


struct GdiMetrik {
    int ascent = 0, descent = 0;  // device pixels (rounded up for raster)
    double asc = 0, desc = 0;     // exact
    int internLeading = 0, externLeading = 0;
    double avg = 0;
    hb_face_t* gesicht = nullptr;  // the face Pango chose, held by gdiMetrikGesichter; null if none
};

// A font as Pango sees it on one DC.
struct GdiSchriftLage {
    PangoFontDescription* desc = nullptr;
    double em = 0;           // device pixels
    double dehnung = 1;      // horizontal stretch from lfWidth
    double winkel = 0;       // escapement in radians, counter-clockwise
    bool unterstrichen = false, durchgestrichen = false;
    bool raster = true;
    bool ui = false;         // user-interface text (raster only)
    GdiMetrik m;
    double skala = 1;        // device pixels per logical unit (vertical)
    double skalaX = 1;
    LOGFONT lf{};            // what it was made from (the cache's key with the scales)
    uint64_t nummer = 0;     // unique per entry, so a DC's layout knows its font
    // Single characters, filled on first use (gdiEinzel): the sizes the
    // cell search tries and drops never pay for them.
    mutable bool einzelDa = false;
    // Characters measured before the whole table, for the texts
    // plTextBreite was given: a list of names uses a few dozen of the 190.
    mutable std::array<bool, 256> einzelGemessen{};
    mutable std::array<int, 256> einzel{};  // Pango units, unstretched; -1 not printable
    mutable double max = 0;                 // widest printable character, whole pixels up
    mutable bool maxDa = false;             // max known (from the table or gdiBreitest)
    // Pairs of characters (by the first, 256 each, made on first use by
    // plTextBreite): 0 not measured, 1 their width together is the sum of
    // their own, 2 it is not (kerning, a ligature). By the first character,
    // so that a font's few letters touch a few rows, not 64 KB.
    mutable std::array<std::unique_ptr<std::array<uint8_t, 256>>, 256> paare;
    ~GdiSchriftLage()
    {
        if (desc) pango_font_description_free(desc);
    }
};


// Fonts loaded (each a new Pango font match; tests).
extern long gdiGeladen;
// Widths of whole texts measured before (gdischrift.cpp says why), their
// bound and the texts laid out for GetTextExtentPoint32 (tests).
extern std::unordered_map<std::string, double> gdiBreitenSpeicher;
constexpr size_t GDI_BREITENSUP = 16384;
extern long gdiBreitenGemessen;

std::string gdiKlein(std::string s);
void gdiNachUtf8(const char* t, size_t n, std::string& aus, std::vector<int>* start);
const GdiSchriftLage& gdiLage(GdiDc* dc);
PangoContext* gdiKontextVon(const GdiSchriftLage& s);
const GdiSchriftLage& gdiEinzel(const GdiSchriftLage& s);
const GdiSchriftLage& gdiEinzelFuer(const GdiSchriftLage& s, const char* text, int n);
double gdiBreitest(const GdiSchriftLage& s);
PangoLayout* gdiLayout(GdiDc* dc, const GdiSchriftLage& s);
PangoLayout* gdiLayoutGlatt(GdiDc* dc, const GdiSchriftLage& s);
double gdiBreite(PangoLayout* l, const std::string& u, const GdiSchriftLage& s);
void gdiPositionen(PangoLayout* l, const std::string& u, const std::vector<int>& start, const GdiSchriftLage& s,
                   std::vector<double>& x);

// gditext.cpp: one run of text out, as ExtTextOut with the alignment given.
BOOL gdiTextAus(GdiDc* dc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT n, const INT* dx, UINT align);

}  // namespace gdit
