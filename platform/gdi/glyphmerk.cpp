// Kept glyphs; see glyphmerk.h.
#include "platform/gdi/glyphmerk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/pruefnaht.h"

namespace gdit {

namespace {

constexpr size_t GDI_GLYPHTAFELNSUP = 32;
std::vector<std::unique_ptr<GdiGlyphTafel>> gdiGlyphTafeln;
int gdiGlyphVorgabe = -1;        // a test's choice; -1: the environment's
long gdiGlyphenGezeigtZahl = 0;  // characters shown from a kept glyph (tests)

}  // namespace

GdiGlyphTafel* gdiGlyphTafelFuer(PangoLayout* l, const GdiSchriftLage& s)
{
    PangoContext* k = pango_layout_get_context(l);
    for (auto& t : gdiGlyphTafeln)
        if (t->nummer == s.nummer && t->kontext == k) return t.get();
    PangoFontMap* karte = pango_context_get_font_map(k);
    std::erase_if(gdiGlyphTafeln, [&](const auto& t) { return t->karte != karte; });
    if (gdiGlyphTafeln.size() >= GDI_GLYPHTAFELNSUP) gdiGlyphTafeln.clear();
    auto t = std::make_unique<GdiGlyphTafel>();
    t->nummer = s.nummer;
    t->kontext = k;
    t->karte = karte;
    gdiGlyphTafeln.push_back(std::move(t));
    return gdiGlyphTafeln.back().get();
}

// Lays out one character (`len` bytes of UTF-8) and keeps its glyph item
// where showing it alone gives what the layout shows.
static void gdiGlyphFormen(PangoLayout* l, const char* zeichen, int len, GdiGlyphZeichen& g)
{
    pango_layout_set_text(l, zeichen, len);
    g.basis = pango_layout_get_baseline(l);
    g.stand = 2;
    if (pango_layout_get_line_count(l) != 1) return;
    PangoRectangle log, ganz, tinte;
    pango_layout_get_extents(l, &tinte, &ganz);
    g.breite = ganz.width;
    g.tinteX = tinte.x;
    g.tinteB = tinte.width;
    PangoLayoutIter* it = pango_layout_get_iter(l);
    pango_layout_iter_get_line_extents(it, nullptr, &log);
    const int basis = pango_layout_iter_get_baseline(it);
    pango_layout_iter_free(it);
    PangoLayoutLine* zeile = pango_layout_get_line_readonly(l, 0);
    if (log.x != 0 || ganz.x != 0 || basis != g.basis || !zeile || !zeile->runs || zeile->runs->next) return;
    const auto* lauf = static_cast<const PangoGlyphItem*>(zeile->runs->data);
    const PangoItem* item = lauf->item;
    if (lauf->glyphs->num_glyphs != 1 || lauf->y_offset != 0 || lauf->start_x_offset != 0 ||
        item->offset != 0 || item->length != len || item->analysis.extra_attrs || (item->analysis.level & 1) ||
        (item->analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE))
        return;
    const PangoGlyphInfo& gi = lauf->glyphs->glyphs[0];
    if (gi.geometry.y_offset != 0 || gi.glyph == PANGO_GLYPH_EMPTY || (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) return;
    g.item = pango_glyph_item_copy(const_cast<PangoGlyphItem*>(lauf));
    g.item->glyphs->glyphs[0].geometry.y_offset = g.basis;
    g.stand = 1;
}

bool gdiGlyphMerkAn()
{
    static const bool an = [] {
        const char* w = std::getenv("VELMO_GLYPHMERK");
        return !(w && std::strcmp(w, "0") == 0);
    }();
    return gdiGlyphVorgabe >= 0 ? gdiGlyphVorgabe != 0 : an;
}

// The kept glyph of a run's character, shaped on first use; null where the
// layout draws it (underlined or struck-out fonts, the seam off, a character
// the glyph cannot stand for).
GdiGlyphZeichen* gdiGlyphVon(GdiGlyphTafel* t, PangoLayout* l, char c, const char* zeichen, int len)
{
    if (!t) return nullptr;
    GdiGlyphZeichen& g = t->z[static_cast<unsigned char>(c)];
    if (g.stand == 0) gdiGlyphFormen(l, zeichen, len, g);
    return g.stand == 1 ? &g : nullptr;
}

void gdiGlyphGezeigt() { ++gdiGlyphenGezeigtZahl; }

}  // namespace gdit

void gdiGlyphWegSetzen(bool an) { gdit::gdiGlyphVorgabe = an ? 1 : 0; }
long gdiGlyphenGezeigt() { return gdit::gdiGlyphenGezeigtZahl; }
