// Kept glyphs of the text layer (gditext.cpp). Prefix `gdiGlyph`.
//
// A run placed character by character (the drawing view's texts, each
// character in its cell) shows each character as the layout of that
// character alone draws it, and a run of one character is that layout too. Shaping is
// what costs there, so the layout's one glyph item (font, glyph, offsets),
// its baseline, its width and its ink are kept per character (a byte of the code
// page), resolved font and context: shown with the same current point, the
// kept item makes the very cairo calls pango_cairo_show_layout makes for
// that one-character line. The glyph's y offset carries the baseline the
// layout would add, so the glyph lands on the same double.
// A character whose line is anything else (several runs or glyphs, a run
// shifted or with attributes, an unknown or empty glyph, a line not at x 0)
// is marked and keeps the layout; underlined and struck-out fonts keep it
// whole, as the layout draws their lines.
// Invariant: a table belongs to one (font number, context) pair and font
// numbers are never given twice, so a font let go and made again never
// finds another font's glyphs. Bounded: full means all tables go.
//
// Off: VELMO_GLYPHMERK=0 in the environment (read at the first call), or
// the test seam gdiGlyphWegSetzen(false): every character is laid out.
#pragma once

#include <pango/pangocairo.h>

#include <array>
#include <cstdint>

#include "platform/gdi/gditext_int.h"

namespace gdit {

struct GdiGlyphZeichen {
    PangoGlyphItem* item = nullptr;  // y offset = the layout's baseline
    int basis = 0;                   // the layout's baseline (Pango units)
    int breite = 0;                  // the layout's logical width (Pango units)
    int tinteX = 0, tinteB = 0;      // the layout's ink, from x and wide (Pango units)
    uint8_t stand = 0;               // 0 not shaped yet, 1 kept glyph, 2 layout
};
struct GdiGlyphTafel {
    uint64_t nummer = 0;
    PangoContext* kontext = nullptr;
    PangoFontMap* karte = nullptr;  // the fonts' map: a new map lets the old tables go
    std::array<GdiGlyphZeichen, 256> z{};
    GdiGlyphTafel() = default;
    GdiGlyphTafel(const GdiGlyphTafel&) = delete;
    GdiGlyphTafel& operator=(const GdiGlyphTafel&) = delete;
    ~GdiGlyphTafel()
    {
        for (GdiGlyphZeichen& g : z)
            if (g.item) pango_glyph_item_free(g.item);
    }
};
// Whether glyphs are kept (the environment and the test seam).
bool gdiGlyphMerkAn();
// The table of the layout's font and context, made on first use.
GdiGlyphTafel* gdiGlyphTafelFuer(PangoLayout* l, const GdiSchriftLage& s);
// The kept glyph of a run's character, shaped on first use; null where the
// layout draws it (underlined or struck-out fonts, the seam off, a character
// the glyph cannot stand for).
GdiGlyphZeichen* gdiGlyphVon(GdiGlyphTafel* t, PangoLayout* l, char c, const char* zeichen, int len);
// Counts a character shown from its kept glyph (the seam's count).
void gdiGlyphGezeigt();

}  // namespace gdit
