// TextOut/ExtTextOut and the measuring of text (GetTextExtentPoint32 and
// its kin, GetTextMetrics, character widths) of the GDI layer, over the
// fonts of gdischrift.cpp. Prefix `gdi`.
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
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "platform/fenster/backend.h"
#include "platform/gdi/gdimalen.h"
#include "platform/gdi/pruefnaht.h"
#include "platform/gdi/textbreite.h"
#include "platform/gdi/gditext_int.h"
#include "platform/gdi/glyphmerk.h"

using namespace gdit;

namespace gdit {

void gdiQuelle(cairo_t* cr, uint32_t px)
{
    cairo_set_source_rgb(cr, ((px >> 16) & 0xFF) / 255.0, ((px >> 8) & 0xFF) / 255.0, (px & 0xFF) / 255.0);
}

// Positions of the run's characters along the baseline (device pixels)
// into `pos`, unless one shaping of the whole run suffices (`ganz`: no
// spacing asked); returns the run's width.
double gdiLaufPositionen(GdiDc* dc, const GdiSchriftLage& s, PangoLayout* l, const std::string& u,
                         const std::vector<int>& start, UINT n, const INT* dx, bool welt, bool raster,
                         std::vector<double>& pos, bool& ganz, const GdiGlyphZeichen* einzel)
{
    double breite;
    double zus = dc->z.zeichenAbstand * s.skalaX;
    ganz = !dx && zus == 0;
    if (dx) {
        pos.assign(start.size(), 0);
        for (UINT i = 0; i < n; ++i) pos[i + 1] = pos[i] + dx[i] * (welt ? 1 : s.skalaX);
        breite = pos[n];
    } else if (ganz) {
        breite = einzel ? einzel->breite / double(PANGO_SCALE) * s.dehnung : gdiBreite(l, u, s);
    } else {
        gdiPositionen(l, u, start, s, pos);
        for (size_t i = 0; i < pos.size(); ++i) pos[i] += zus * static_cast<double>(i);
        breite = pos.back();
    }
    if (raster) {
        for (double& p : pos) p = std::round(p);
        breite = std::round(breite);
    }
    return breite;
}

// Whether nothing of a run at device point (rx, ry) can show: it starts
// millions of pixels away (cairo's coordinates would not hold it), or its
// glyphs are larger than any page (a world transform scaling a big font:
// cairo cannot make such fonts and would lose track of them) or specks
// below half a pixel. Measured along the matrix's longest and shortest axes
// (its singular values), so that a shear cannot hide a giant or a
// degenerate glyph.
bool gdiTextUnsichtbar(GdiDc* dc, const GdiSchriftLage& s, bool welt, double rx, double ry)
{
    bool weit = !welt && (std::fabs(rx) > double(1 << 21) || std::fabs(ry) > double(1 << 21));
    double gross = s.em * std::max(1.0, s.dehnung), klein = s.em * std::min(1.0, s.dehnung);
    if (welt) {
        const cairo_matrix_t& m = gdiMatrix(dc);
        double summe = m.xx * m.xx + m.yx * m.yx + m.xy * m.xy + m.yy * m.yy;
        double det = m.xx * m.yy - m.xy * m.yx;
        double wurzel = std::sqrt(std::max(0.0, summe * summe - 4 * det * det));
        gross *= std::sqrt((summe + wurzel) / 2);
        klein *= std::sqrt(std::max(0.0, (summe - wurzel) / 2));
    }
    return weit || !(gross <= 20000 && klein >= 0.5);
}

// ExtTextOut's rectangle (logical units): filled with the background
// colour (`hinten`) for ETO_OPAQUE, clipped to for ETO_CLIPPED.
void gdiTextRechteck(GdiDc* dc, cairo_t* cr, UINT options, const RECT* rc, bool raster, uint32_t hinten)
{
    double x0, y0, x1, y1;
    gdiLpNachDp(dc, rc->left, rc->top, x0, y0);
    gdiLpNachDp(dc, rc->right, rc->bottom, x1, y1);
    if (raster) x0 = std::floor(x0 + 0.5), y0 = std::floor(y0 + 0.5), x1 = std::floor(x1 + 0.5), y1 = std::floor(y1 + 0.5);
    cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
    if (options & ETO_OPAQUE) {
        gdiQuelle(cr, hinten);
        if (options & ETO_CLIPPED) cairo_fill_preserve(cr);
        else cairo_fill(cr);
    }
    if (options & ETO_CLIPPED) cairo_clip(cr);
    cairo_new_path(cr);
}

// TA_UPDATECP: the current position moves by the run's advance (logical
// units).
void gdiTextPosWeiter(GdiDc* dc, const GdiSchriftLage& s, UINT align, double breite, bool welt)
{
    double f = welt ? 1 : (s.skalaX > 0 ? 1 / s.skalaX : 1);
    int w = static_cast<int>(std::lround(breite * f));
    if ((align & TA_CENTER) == TA_CENTER) w = 0;
    else if (align & TA_RIGHT) w = -w;
    dc->z.pos.x = static_cast<LONG>(std::clamp<int64_t>(int64_t{dc->z.pos.x} + w, INT32_MIN, INT32_MAX));
}

// The run's offset from the reference point: `ax` along the baseline for
// the horizontal alignment, `basis` from the reference point to the
// baseline for the vertical one.
void gdiTextAusrichtung(const GdiSchriftLage& s, UINT align, double breite, bool raster, double& ax, double& basis)
{
    ax = 0;
    switch (align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT: ax = -breite; break;
    case TA_CENTER: ax = raster ? -std::floor(breite / 2) : -breite / 2; break;
    default: break;
    }
    basis = 0;
    switch (align & (TA_TOP | TA_BOTTOM | TA_BASELINE)) {
    case TA_BASELINE: basis = 0; break;
    case TA_BOTTOM: basis = -(raster ? s.m.descent : s.m.desc); break;
    default: basis = raster ? s.m.ascent : s.m.asc; break;
    }
}

// Kept glyphs in a row on a raster target, shown in one cairo_show_glyphs:
// each at the very device position its own call places it (its cell's
// translation, the stretch, the glyph's offsets as Pango's renderer adds
// them), in the scaled font that call installs. Pango's renderer and
// Cairo's setup for every single character cost as much as its pixels.
// Glyphs whose boxes (a pixel wider each side than their ink) would touch
// go in separate rows: Cairo adds overlapping glyphs of one call into a mask
// first, which shades shared pixels otherwise than one call after another.
// A glyph whose position the row's matrix cannot meet exactly, or any
// transformation that turns, is shown on its own.
class GdiGlyphReihe {
public:
    GdiGlyphReihe(cairo_t* cr, double ax, double basis, double dehnung) : cr_(cr), ax_(ax), basis_(basis), d_(dehnung)
    {
        cairo_get_matrix(cr, &basisM_);
        an_ = basisM_.xy == 0 && basisM_.yx == 0;
    }
    ~GdiGlyphReihe() { zeigen(); }
    // Takes the glyph into the row; false where it must be shown alone.
    bool nehmen(const GdiGlyphZeichen& g, double px)
    {
        if (!an_ || g.item->glyphs->num_glyphs != 1) return false;
        const PangoGlyphInfo& gi = g.item->glyphs->glyphs[0];
        if (gi.glyph == PANGO_GLYPH_EMPTY || (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) return false;
        PangoFont* f = g.item->item->analysis.font;
        const cairo_matrix_t mi = matrix(px);
        const double l = std::floor(mi.x0 + mi.xx * g.tinteX / double(PANGO_SCALE)) - 1;
        const double r = std::ceil(mi.x0 + mi.xx * (g.tinteX + g.tinteB) / double(PANGO_SCALE)) + 1;
        if (!glyphen_.empty() && std::min(l, r) < rechts_) zeigen();
        if (f != font_ || g.basis != basisG_) {
            zeigen();
            font_ = f;
            basisG_ = g.basis;
            m0_ = mi;
        }
        // Where the glyph's own call puts it: user space of its cell, as
        // the renderer computes it from the current point.
        const double cy0 = -g.basis / double(PANGO_SCALE);
        const double ux = gi.geometry.x_offset / double(PANGO_SCALE);
        const double uy = gi.geometry.y_offset == 0 ? cy0 : cy0 + gi.geometry.y_offset / double(PANGO_SCALE);
        double x = ux, y = uy;
        cairo_matrix_transform_point(&mi, &x, &y);
        // The same device point from the row's matrix.
        cairo_glyph_t c{static_cast<unsigned long>(gi.glyph), (x - m0_.x0) / m0_.xx, (y - m0_.y0) / m0_.yy};
        double tx = c.x, ty = c.y;
        cairo_matrix_transform_point(&m0_, &tx, &ty);
        if (tx != x || ty != y) {
            if (!glyphen_.empty()) return false;
            // The row's first glyph: its own matrix is the row's.
            c.x = ux;
            c.y = uy;
        }
        glyphen_.push_back(c);
        rechts_ = std::max({rechts_, l, r});
        return true;
    }
    void zeigen()
    {
        if (glyphen_.empty()) return;
        cairo_scaled_font_t* sf = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font_));
        if (sf && cairo_scaled_font_status(sf) == CAIRO_STATUS_SUCCESS) {
            cairo_save(cr_);
            cairo_set_matrix(cr_, &m0_);
            cairo_set_scaled_font(cr_, sf);
            cairo_show_glyphs(cr_, glyphen_.data(), static_cast<int>(glyphen_.size()));
            cairo_restore(cr_);
        }
        glyphen_.clear();
        font_ = nullptr;
        rechts_ = -HUGE_VAL;
    }

private:
    // The matrix a character's own call draws in: the cell's translation,
    // then the stretch, as cairo_translate and cairo_scale compose them.
    cairo_matrix_t matrix(double px) const
    {
        cairo_matrix_t m = basisM_, t;
        cairo_matrix_init_translate(&t, ax_ + px, basis_);
        cairo_matrix_multiply(&m, &t, &m);
        if (d_ != 1) {
            cairo_matrix_init_scale(&t, d_, 1);
            cairo_matrix_multiply(&m, &t, &m);
        }
        return m;
    }

    cairo_t* cr_;
    double ax_, basis_, d_;
    cairo_matrix_t basisM_{}, m0_{};
    bool an_ = false;
    PangoFont* font_ = nullptr;
    int basisG_ = 0;
    double rechts_ = -HUGE_VAL;  // the right edge of the row's glyph boxes
    std::vector<cairo_glyph_t> glyphen_;
};

// Shows the run's glyphs in the current source: the whole run at once
// (`ganz`; its text is set by gdiBreite), else character by character at
// `pos`, each from its kept glyph where it has one (on a raster target kept
// glyphs in a row go out together). A run of one character is shown from
// its kept glyph (`einzel`) too.
void gdiLaufZeigen(cairo_t* cr, PangoLayout* l, const GdiSchriftLage& s, GdiGlyphTafel* t, const char* text,
                   const std::string& u, const std::vector<int>& start, const std::vector<double>& pos, UINT n,
                   bool ganz, GdiGlyphZeichen* einzel, double ax, double basis, bool raster)
{
    int layoutBasis = 0;
    auto setzen = [&](double px) {
        cairo_save(cr);
        cairo_translate(cr, ax + px, basis);
        if (s.dehnung != 1) cairo_scale(cr, s.dehnung, 1);
        cairo_move_to(cr, 0, -layoutBasis / double(PANGO_SCALE));
    };
    auto zeigen = [&](double px) {
        setzen(px);
        pango_cairo_show_layout(cr, l);
        cairo_restore(cr);
    };
    if (ganz && !einzel) {
        layoutBasis = pango_layout_get_baseline(l);
        zeigen(0);
        return;
    }
    std::optional<GdiGlyphReihe> reihe;
    if (raster && !ganz && n > 1) reihe.emplace(cr, ax, basis, s.dehnung);
    for (UINT i = 0; i < n; ++i) {
        const char* zeichen = u.c_str() + start[i];
        const int len = start[i + 1] - start[i];
        const double px = ganz ? 0 : pos[i];
        if (GdiGlyphZeichen* g = ganz ? einzel : gdiGlyphVon(t, l, text[i], zeichen, len)) {
            gdiGlyphGezeigt();
            if (reihe && reihe->nehmen(*g, px)) continue;
            if (reihe) reihe->zeigen();
            layoutBasis = g->basis;
            setzen(px);
            pango_cairo_show_glyph_item(cr, zeichen, g->item);
            cairo_restore(cr);
            continue;
        }
        if (reihe) reihe->zeigen();
        pango_layout_set_text(l, zeichen, len);
        layoutBasis = pango_layout_get_baseline(l);
        zeigen(px);
    }
}

// Draws a run with explicit alignment (DrawText passes its own).
BOOL gdiTextAus(GdiDc* dc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT n, const INT* dx, UINT align)
{
    if (dc->art == GdiDcArt::Vektor && dc->abgeschlossen) return FALSE;
    GdiZeichnung zeichnung(dc);
    const GdiSchriftLage& s = gdiLage(dc);
    // Text takes no raster operation: a smoothed DC smooths all of it.
    PangoLayout* l = !s.ui && gdiGlatt(dc, R2_COPYPEN) ? gdiLayoutGlatt(dc, s) : gdiLayout(dc, s);
    std::string u;
    std::vector<int> start;
    gdiNachUtf8(text ? text : "", text ? n : 0, u, &start);
    bool welt = dc->z.grafikModus == GM_ADVANCED;
    bool raster = gdiIstRaster(dc);
    cairo_t* cr = gdiCairo(dc);
    bool mono = gdiIstMono(dc);
    auto farbe = [&](COLORREF c) { uint32_t p = gdiPixelAus(c); return mono ? gdiMonoAus(p) : p; };

    GdiGlyphTafel* tafel =
        text && n > 0 && gdiGlyphMerkAn() && !s.unterstrichen && !s.durchgestrichen ? gdiGlyphTafelFuer(l, s) : nullptr;
    GdiGlyphZeichen* einzel = n == 1 ? gdiGlyphVon(tafel, l, text[0], u.c_str(), static_cast<int>(u.size())) : nullptr;
    std::vector<double> pos;
    bool ganz;  // one shaping of the whole run suffices
    const double breite = gdiLaufPositionen(dc, s, l, u, start, n, dx, welt, raster, pos, ganz, einzel);

    // Reference point.
    POINT ref{x, y};
    if (align & TA_UPDATECP) ref = dc->z.pos;
    double rx, ry;
    if (welt) {
        rx = ref.x, ry = ref.y;
    } else {
        gdiLpNachDp(dc, ref.x, ref.y, rx, ry);
        if (raster) rx = std::floor(rx + 0.5), ry = std::floor(ry + 0.5);
    }
    const bool weit = gdiTextUnsichtbar(dc, s, welt, rx, ry);
    double ax, basis;  // basis: the baseline relative to the reference point
    gdiTextAusrichtung(s, align, breite, raster, ax, basis);
    double zellHoehe = raster ? s.m.ascent + s.m.descent : s.m.asc + s.m.desc;

    if (weit) n = 0;  // nothing of the run shows; the current position still moves
    cairo_save(cr);
    if (!weit && rc && (options & (ETO_OPAQUE | ETO_CLIPPED)))
        gdiTextRechteck(dc, cr, options, rc, raster, farbe(dc->z.bkFarbe));
    if (welt) {
        cairo_matrix_t m = gdiMatrix(dc), basisM;
        cairo_get_matrix(cr, &basisM);
        cairo_matrix_t r;
        cairo_matrix_multiply(&r, &m, &basisM);
        cairo_set_matrix(cr, &r);
    }
    cairo_translate(cr, rx, ry);
    if (s.winkel != 0) cairo_rotate(cr, -s.winkel);
    if (dc->z.bkModus == OPAQUE && n > 0) {
        gdiQuelle(cr, farbe(dc->z.bkFarbe));
        cairo_rectangle(cr, ax, basis - (raster ? s.m.ascent : s.m.asc), breite, zellHoehe);
        cairo_fill(cr);
    }
    gdiQuelle(cr, farbe(dc->z.textFarbe));
    if (n > 0) gdiLaufZeigen(cr, l, s, tafel, text, u, start, pos, n, ganz, einzel, ax, basis, raster);
    cairo_restore(cr);
    cairo_new_path(cr);
    if (raster) cairo_surface_flush(dc->flaeche);
    if (align & TA_UPDATECP) gdiTextPosWeiter(dc, s, align, breite, welt);
    return TRUE;
}

}  // namespace gdit

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT n, const INT* dx)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || (n > 0 && !text)) return FALSE;
    if (dc->art == GdiDcArt::Recorder) return dc->rec->ExtTextOut(hdc, x, y, options, rc, text, n, dx);
    return gdiTextAus(dc, x, y, options, rc, text, n, dx, dc->z.ausrichtung);
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int n)
{
    if (n < 0) return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(n), nullptr);
}

// ---- Measuring ------------------------------------------------------------------------------
namespace gdit {

struct GdiMessen {
    GdiDc* dc;
    const GdiSchriftLage& s;
    PangoLayout* l;
    explicit GdiMessen(GdiDc* d) : dc(d), s(gdiLage(d)), l(gdiLayout(d, s)) {}
    // device -> logical
    double lx(double v) const { return s.skalaX > 0 ? v / s.skalaX : v; }
    double ly(double v) const { return s.skala > 0 ? v / s.skala : v; }
    int zelle() const { return s.raster ? s.m.ascent + s.m.descent : static_cast<int>(std::ceil(s.m.asc + s.m.desc)); }
};

// Width of one character (device pixels, stretched) from the font's table
// where it has one, else laid out.
double gdiZeichenBreite(GdiMessen& m, char c, const std::string& u)
{
    int w = gdiEinzel(m.s).einzel[static_cast<unsigned char>(c)];
    return w >= 0 ? w / double(PANGO_SCALE) * m.s.dehnung : gdiBreite(m.l, u, m.s);
}

// The width of a text of two or more characters: remembered, else laid out.
double gdiTextBreiteGemerkt(GdiMessen& m, const char* text, int n)
{
    std::string k(reinterpret_cast<const char*>(&m.s.nummer), sizeof m.s.nummer);
    k.append(text, static_cast<size_t>(n));
    const auto it = gdiBreitenSpeicher.find(k);
    if (it != gdiBreitenSpeicher.end()) return it->second;
    std::string u;
    gdiNachUtf8(text, static_cast<size_t>(n), u, nullptr);
    const double w = gdiBreite(m.l, u, m.s);
    ++gdiBreitenGemessen;
    if (gdiBreitenSpeicher.size() >= GDI_BREITENSUP) gdiBreitenSpeicher.clear();
    gdiBreitenSpeicher.emplace(std::move(k), w);
    return w;
}

}  // namespace gdit

long gdiTexteGemessen() { return gdiBreitenGemessen; }

int gdiEinzelBreiteBekannt(HDC hdc, unsigned char c)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc) return INT_MIN;
    const GdiSchriftLage& s = gdiLage(dc);
    return s.einzelDa || s.einzelGemessen[c] ? s.einzel[c] : INT_MIN;
}
long plSchriftenGeladen() { return gdiGeladen; }

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int n, LPSIZE sz)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || !sz || n < 0 || (n > 0 && !text)) return FALSE;
    GdiMessen m(dc);
    double w = 0;
    if (n == 1) {
        std::string u;
        gdiNachUtf8(text, 1, u, nullptr);
        w = gdiZeichenBreite(m, text[0], u);
    } else if (n > 1) {
        w = gdiTextBreiteGemerkt(m, text, n);
    }
    if (m.s.raster) w = std::round(w);
    w += dc->z.zeichenAbstand * m.s.skalaX * n;
    sz->cx = static_cast<LONG>(std::lround(m.lx(w)));
    sz->cy = static_cast<LONG>(std::lround(m.ly(m.zelle())));
    return TRUE;
}

// Pango sums the advances of the shaped glyphs: where no neighbouring pair
// of a text kerns or joins, its width is the sum of its characters' own.
// Each pair is laid out once per font and remembered; a text with a pair
// that does not add up, or a character without a table width, is laid out
// as GetTextExtentPoint32 does.
BOOL plTextBreite(HDC hdc, LPCSTR text, int n, LPSIZE sz)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || !sz || n < 0 || (n > 0 && !text)) return FALSE;
    if (n < 2) return GetTextExtentPoint32(hdc, text, n, sz);
    GdiMessen m(dc);
    const GdiSchriftLage& s = gdiEinzelFuer(m.s, text, n);
    long summe = 0;
    std::string u;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int w = s.einzel[c];
        if (w < 0) return GetTextExtentPoint32(hdc, text, n, sz);
        summe += w;
        if (i == 0) continue;
        const unsigned char v = static_cast<unsigned char>(text[i - 1]);
        auto& zeile = s.paare[v];
        if (!zeile) zeile = std::make_unique<std::array<uint8_t, 256>>();
        uint8_t& paar = (*zeile)[c];
        if (paar == 0) {
            gdiNachUtf8(text + i - 1, 2, u, nullptr);
            pango_layout_set_text(m.l, u.c_str(), static_cast<int>(u.size()));
            PangoRectangle log;
            pango_layout_get_extents(m.l, nullptr, &log);
            paar = log.width == s.einzel[v] + w ? 1 : 2;
        }
        if (paar != 1) return GetTextExtentPoint32(hdc, text, n, sz);
    }
    double w = summe / double(PANGO_SCALE) * s.dehnung;
    if (s.raster) w = std::round(w);
    w += dc->z.zeichenAbstand * s.skalaX * n;
    sz->cx = static_cast<LONG>(std::lround(m.lx(w)));
    sz->cy = static_cast<LONG>(std::lround(m.ly(m.zelle())));
    return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int n, int maxExtent, int* fit, int* dx, LPSIZE sz)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || !sz || n < 0 || (n > 0 && !text)) return FALSE;
    GdiMessen m(dc);
    std::string u;
    std::vector<int> start;
    gdiNachUtf8(text ? text : "", static_cast<size_t>(n), u, &start);
    std::vector<double> pos;
    gdiPositionen(m.l, u, start, m.s, pos);
    int passt = 0;
    for (int i = 0; i < n; ++i) {
        double p = pos[static_cast<size_t>(i) + 1] + dc->z.zeichenAbstand * m.s.skalaX * (i + 1);
        if (m.s.raster) p = std::round(p);
        int lp = static_cast<int>(std::lround(m.lx(p)));
        if (dx) dx[i] = lp;
        if (fit && (maxExtent < 0 || lp <= maxExtent) && passt == i) passt = i + 1;
    }
    if (fit) *fit = passt;
    double w = pos.back() + dc->z.zeichenAbstand * m.s.skalaX * n;
    if (m.s.raster) w = std::round(w);
    sz->cx = static_cast<LONG>(std::lround(m.lx(w)));
    sz->cy = static_cast<LONG>(std::lround(m.ly(m.zelle())));
    return TRUE;
}

int gdiTextZellHoehe(HDC hdc)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc) return 0;
    GdiMessen m(dc);
    auto ly = [&](double v) { return static_cast<LONG>(std::lround(m.ly(v))); };
    return ly(m.s.raster ? m.s.m.ascent : m.s.m.asc) + ly(m.s.raster ? m.s.m.descent : m.s.m.desc);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || !tm) return FALSE;
    GdiMessen m(dc);
    GdiSchrift* f = gdiSchriften().finden(dc->z.schrift);
    const LOGFONT lf = f ? f->lf : LOGFONT{};
    std::memset(tm, 0, sizeof *tm);
    auto ly = [&](double v) { return static_cast<LONG>(std::lround(m.ly(v))); };
    auto lx = [&](double v) { return static_cast<LONG>(std::lround(m.lx(v))); };
    tm->tmAscent = ly(m.s.raster ? m.s.m.ascent : m.s.m.asc);
    tm->tmDescent = ly(m.s.raster ? m.s.m.descent : m.s.m.desc);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = ly(m.s.m.internLeading);
    tm->tmExternalLeading = ly(m.s.m.externLeading);
    double avg = m.s.m.avg * m.s.dehnung;
    tm->tmAveCharWidth = std::max<LONG>(1, lx(m.s.raster ? std::round(avg) : avg));
    tm->tmMaxCharWidth = std::max<LONG>(tm->tmAveCharWidth, lx(gdiBreitest(m.s) * m.s.dehnung));
    tm->tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    std::string fam;
    gdiSchriftLoesen(lf, fam);
    bool fest = gdiKlein(fam).find("mono") != std::string::npos;
    // TMPF_FIXED_PITCH set means a variable pitch (the documented inversion).
    tm->tmPitchAndFamily = static_cast<BYTE>((fest ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                             (lf.lfPitchAndFamily & 0xF0));
    tm->tmCharSet = ANSI_CHARSET;
    return TRUE;
}

BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || !widths || last < first || last > 255) return FALSE;
    GdiMessen m(dc);
    std::string u;
    for (UINT c = first; c <= last; ++c) {
        char ch = static_cast<char>(c);
        gdiNachUtf8(&ch, 1, u, nullptr);
        double w = gdiZeichenBreite(m, ch, u);
        if (m.s.raster) w = std::round(w);
        widths[c - first] = static_cast<int>(std::lround(m.lx(w)));
    }
    return TRUE;
}

int GetTextFace(HDC hdc, int n, LPSTR face)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc) return 0;
    GdiSchrift* f = gdiSchriften().finden(dc->z.schrift);
    std::string name = f ? std::string(f->lf.lfFaceName, strnlen(f->lf.lfFaceName, LF_FACESIZE)) : std::string();
    if (name.empty() && f) gdiSchriftLoesen(f->lf, name);
    if (!face) return static_cast<int>(name.size()) + 1;
    if (n <= 0) return 0;
    size_t k = std::min(name.size(), static_cast<size_t>(n - 1));
    std::memcpy(face, name.data(), k);
    face[k] = 0;
    return static_cast<int>(k);
}

int SetTextCharacterExtra(HDC hdc, int extra)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc) return static_cast<int>(0x80000000u);
    int alt = dc->z.zeichenAbstand;
    dc->z.zeichenAbstand = extra;
    return alt;
}

// Fontconfig keeps allocations that no pointer reaches until the process
// ends (its pattern caches behind Pango's font map); the leak checker of the
// sanitizer builds is told so here, for that library only.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
