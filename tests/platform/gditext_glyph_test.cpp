// Runs placed character by character show kept glyphs instead of laying
// out each character: every kind of run must come out as the layout per
// character draws it, pixel for pixel (and byte for byte in a PDF).
#include <cairo-pdf.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdiimpl.h"
#include "platform/gdi/pruefnaht.h"
#include "tests/platform/gdi_pruef.h"

namespace {

// Chooses the DC in glyphBild: Schlicht is a plain raster canvas, Glatt a raster canvas after
// plDcGlaetten(dc, 1), Oberflaeche a raster canvas marked as UI, and Vektor a 600 dpi printer DC
// drawn once into a recording and once into a PDF.
enum class GlyphDc { Schlicht, Glatt, Oberflaeche, Vektor };
// Chooses how glyphZeichnen places the run: Dx with an advance array, Abstand with character extra
// and no array, Welt under a world transform, Abbildung under an anisotropic mapping, Einzeln as
// one TextOut per character.
enum class GlyphLage { Dx, Abstand, Welt, Abbildung, Einzeln };

// One case. hoehe and breite go to CreateFont in screen pixels and are multiplied by 6 on the
// vector DC. winkel is in tenths of a degree and serves as both escapement and orientation.
// ausrichtung is passed to SetTextAlign, and deckend selects an OPAQUE background.
struct GlyphLauf {
    const char* name;
    const char* face;
    int hoehe, breite, winkel, gewicht;
    bool kursiv, unter, durch;
    GlyphDc dc;
    GlyphLage lage;
    UINT ausrichtung;
    bool deckend;
};

// Code page 1252: umlauts, ß, the euro sign, a superscript two, an
// undefined byte (0x81, shown as '?'), a line feed (its own line in a
// layout) and pairs that kern or join when shaped together.
const char glyphText[] = "Schaltschrank Gr\xF6\xDF" "e: \xC4\xD6\xDC \xE4\xF6\xFC \xDF \x80 1,5 mm\xB2 AV Ty fi\x81\n|";

// Draws the case onto `ziel` (a raster DC) or into `vektorFlaeche`.
void glyphZeichnen(HDC dc, const GlyphLauf& f, bool raster)
{
    const int massstab = raster ? 1 : 6;  // printer: 600 dpi against the screen's ~100
    HFONT h = CreateFont(f.hoehe * massstab, f.breite * massstab, f.winkel, f.winkel, f.gewicht, f.kursiv, f.unter,
                         f.durch, ANSI_CHARSET, 0, 0, 0, 0, f.face);
    HGDIOBJ alt = SelectObject(dc, h);
    SetTextColor(dc, RGB(20, 40, 160));
    SetBkColor(dc, RGB(250, 230, 120));
    SetBkMode(dc, f.deckend ? OPAQUE : TRANSPARENT);
    SetTextAlign(dc, f.ausrichtung);
    // n leaves out the terminating NUL, so the line feed and the final '|' are drawn.
    const int n = static_cast<int>(sizeof glyphText - 1);
    std::vector<int> dx(static_cast<size_t>(n));
    int breiten[256];
    // Widths come from the font just selected on this DC, so the advance array follows the case's
    // face, size and stretch.
    GetCharWidth32(dc, 0, 255, breiten);
    // Bytes index the table as unsigned char, because bytes of 0x80 and above are negative as
    // char. Every third character gets massstab extra. For example, a character 7 wide at i = 3
    // gets 8 on raster, and one 42 wide gets 48 on the printer.
    for (int i = 0; i < n; ++i) dx[static_cast<size_t>(i)] = breiten[static_cast<unsigned char>(glyphText[i])] + (i % 3 == 0 ? massstab : 0);
    const INT* abstaende = dx.data();
    int x = 30 * massstab, y = 70 * massstab;
    switch (f.lage) {
    case GlyphLage::Dx: break;
    // Two pixels, or 12 on the printer, are added after each character by the DC rather than by an
    // array; this is cleared again after drawing.
    case GlyphLage::Abstand: SetTextCharacterExtra(dc, 2 * massstab), abstaende = nullptr; break;
    case GlyphLage::Welt: {
        // SetWorldTransform takes effect only in GM_ADVANCED.
        SetGraphicsMode(dc, GM_ADVANCED);
        // The transform scales, shears and shifts by fractional amounts (12.5, -7.25), so glyph
        // origins fall between device pixels.
        const XFORM xf{1.3f, 0.25f, -0.2f, 1.1f, 12.5f, -7.25f};
        SetWorldTransform(dc, &xf);
        y = 40 * massstab;
        break;
    }
    case GlyphLage::Abbildung:
        // The extents scale x by 370/300 (about 1.23) and y by 410/400 (1.025). Unequal scales
        // stretch the font, and these extents are the same on the printer DC.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 300, 400, nullptr);
        SetViewportExtEx(dc, 370, 410, nullptr);
        x = 24 * massstab, y = 66 * massstab;
        break;
    case GlyphLage::Einzeln:
        // Each character a run of its own, as the drawing view places them.
        for (int i = 0; i < n; ++i) TextOut(dc, x + i * 13 * massstab, y + (i % 4) * massstab, glyphText + i, 1);
        abstaende = nullptr;
        break;
    }
    // Masking with TA_CENTER gives 0 for left, TA_RIGHT for right and TA_CENTER for centre. The
    // reference point moves to 450 (right) or 330 (centre) on raster. Because the Einzeln loop
    // already ran, only the ExtTextOut run is moved.
    if ((f.ausrichtung & TA_CENTER) == TA_RIGHT) x += 420 * massstab;
    else if (f.ausrichtung & TA_CENTER) x += 300 * massstab;
    if (f.lage != GlyphLage::Einzeln) ExtTextOut(dc, x, y, 0, nullptr, glyphText, static_cast<UINT>(n), abstaende);
    // Character extra is cleared for every case before the font is released.
    SetTextCharacterExtra(dc, 0);
    SelectObject(dc, alt);
    DeleteObject(h);
}

// px holds the pixels row by row without stride padding. pdf holds the PDF stream bytes and stays
// empty on raster cases. gezeigt counts the kept glyphs shown during one glyphBild call.
struct GlyphErgebnis {
    std::vector<uint32_t> px;
    std::string pdf;
    long gezeigt = 0;
};

// cairo stream writer: each chunk is appended to the std::string given as closure, and the write
// never reports failure.
cairo_status_t glyphPdfSammeln(void* ziel, const unsigned char* d, unsigned int n)
{
    static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(d), n);
    return CAIRO_STATUS_SUCCESS;
}

// The flush puts pending drawing into the data first. stride / 4 turns bytes into 32-bit pixels.
// Copying only w pixels per row lets pictures of equal size compare element by element.
std::vector<uint32_t> glyphPixel(cairo_surface_t* s)
{
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s) / 4;
    const auto* d = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    std::vector<uint32_t> v;
    for (int y = 0; y < h; ++y) v.insert(v.end(), d + y * stride, d + y * stride + w);
    return v;
}

// Draws one case with the kept-glyph path on (glyphen true) or off. Afterwards it counts the
// glyphs shown since the start and turns the path back on for later callers.
GlyphErgebnis glyphBild(const GlyphLauf& f, bool glyphen)
{
    gdiGlyphWegSetzen(glyphen);
    GlyphErgebnis e;
    const long vorher = gdiGlyphenGezeigt();
    if (f.dc != GlyphDc::Vektor) {
        GdiLeinwand l(700, 160);
        if (f.dc == GlyphDc::Glatt) plDcGlaetten(l.dc, 1);
        if (f.dc == GlyphDc::Oberflaeche) gdiDcOberflaecheSetzen(l.dc, true);
        glyphZeichnen(l.dc, f, true);
        e.px = glyphPixel(l.s);
    } else {
        // Pixels from a recording of the page, bytes from a PDF of it.
        cairo_surface_t* aufnahme = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        // A 400 by 200 point page whose bytes go into e.pdf.
        cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(glyphPdfSammeln, &e.pdf, 400, 200);
        // A fixed creation date keeps both PDFs byte-identical when the drawing is the same.
        cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, "2020-01-01T00:00:00");
        GdiGeraet drucker;
        drucker.technik = DT_RASPRINTER;
        // 600 dpi matches the massstab of 6 in glyphZeichnen.
        drucker.logpixelsx = drucker.logpixelsy = 600;
        // The same drawing goes to both surfaces, so a vector case shows each kept glyph twice.
        for (cairo_surface_t* s : {aufnahme, pdf}) {
            HDC dc = gdiDcVektorErzeugen(s, drucker);
            glyphZeichnen(dc, f, false);
            DeleteDC(dc);
        }
        // Finishing writes the rest of the stream into e.pdf before the surface is destroyed.
        cairo_surface_finish(pdf);
        cairo_surface_destroy(pdf);
        cairo_surface_t* bild = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 700, 320);
        cairo_t* cr = cairo_create(bild);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, 1.75, 1.75);  // 126 dpi
        cairo_set_source_surface(cr, aufnahme, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        e.px = glyphPixel(bild);
        cairo_surface_destroy(bild);
        cairo_surface_destroy(aufnahme);
    }
    // Taking the difference counts only this call's glyphs, whatever earlier cases showed.
    e.gezeigt = gdiGlyphenGezeigt() - vorher;
    gdiGlyphWegSetzen(true);
    return e;
}

}  // namespace

TEST(GdiTextGlyphen, KeptGlyphsDrawWhatTheLayoutPerCharacterDraws)
{
    const UINT links = TA_LEFT | TA_BASELINE;
    const GlyphLauf faelle[] = {
        {"Arial, Abstaende", "Arial", -13, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Schlicht, GlyphLage::Dx, links, false},
        {"Arial, geglaettet", "Arial", -13, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Glatt, GlyphLage::Dx, links, false},
        {"Oberflaeche", "MS Sans Serif", -11, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Oberflaeche, GlyphLage::Dx, links, false},
        {"gedehnt", "Times New Roman", -20, 13, 0, FW_NORMAL, false, false, false, GlyphDc::Schlicht, GlyphLage::Dx, links, false},
        {"gedehnt, geglaettet", "Times New Roman", -20, 5, 0, FW_BOLD, true, false, false, GlyphDc::Glatt, GlyphLage::Dx, links, false},
        {"gedreht 30 Grad", "Arial", -16, 0, 300, FW_NORMAL, false, false, false, GlyphDc::Schlicht, GlyphLage::Dx, links, false},
        {"gedreht, geglaettet", "Courier New", -15, 0, 3300, FW_NORMAL, false, false, false, GlyphDc::Glatt, GlyphLage::Dx, links, false},
        {"unterstrichen", "Arial", -14, 0, 0, FW_NORMAL, false, true, false, GlyphDc::Schlicht, GlyphLage::Dx, links, false},
        {"durchgestrichen, geglaettet", "Arial", -14, 0, 0, FW_NORMAL, false, false, true, GlyphDc::Glatt, GlyphLage::Dx, links, false},
        {"Zeichenabstand, mittig oben", "DejaVu Sans", -12, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Schlicht, GlyphLage::Abstand, TA_CENTER | TA_TOP, true},
        {"Weltmatrix", "Arial", -14, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Glatt, GlyphLage::Welt, TA_RIGHT | TA_BOTTOM, false},
        {"Weltmatrix, gedehnt", "Liberation Serif", -14, 9, 150, FW_NORMAL, false, false, false, GlyphDc::Schlicht, GlyphLage::Welt, links, true},
        {"Abbildung", "Arial", -15, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Glatt, GlyphLage::Abbildung, links, false},
        {"einzeln", "Liberation Mono", -17, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Glatt, GlyphLage::Einzeln, links, false},
        {"einzeln, rechts, deckend, gedehnt", "Arial", -13, 11, 0, FW_NORMAL, false, false, false, GlyphDc::Schlicht, GlyphLage::Einzeln, TA_RIGHT | TA_TOP, true},
        {"einzeln, mittig, gedreht", "Times New Roman", -15, 0, 900, FW_BOLD, false, false, false, GlyphDc::Glatt, GlyphLage::Einzeln, TA_CENTER | TA_BASELINE, false},
        {"einzeln, unterstrichen", "Arial", -13, 0, 0, FW_NORMAL, false, true, false, GlyphDc::Schlicht, GlyphLage::Einzeln, TA_CENTER | TA_BOTTOM, false},
        {"Drucker einzeln", "Arial", -12, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Vektor, GlyphLage::Einzeln, TA_CENTER | TA_BASELINE, true},
        {"Drucker", "Arial", -12, 0, 0, FW_NORMAL, false, false, false, GlyphDc::Vektor, GlyphLage::Dx, links, false},
        {"Drucker gedreht, gedehnt", "Times New Roman", -12, 8, 450, FW_NORMAL, false, false, false, GlyphDc::Vektor, GlyphLage::Abstand, links, true},
        {"Drucker unterstrichen", "Arial", -12, 0, 0, FW_NORMAL, false, true, false, GlyphDc::Vektor, GlyphLage::Dx, links, false},
    };
    for (const GlyphLauf& f : faelle) {
        SCOPED_TRACE(f.name);
        // neu draws with kept glyphs and alt with the layout per character; both must give the
        // same picture.
        const GlyphErgebnis neu = glyphBild(f, true), alt = glyphBild(f, false);
        // Underlined and struck-out runs keep the layout; all others show
        // every character but the line feed from a kept glyph.
        const long erwartet = f.unter || f.durch ? 0 : static_cast<long>(sizeof glyphText - 2) * (f.dc == GlyphDc::Vektor ? 2 : 1);
        EXPECT_EQ(neu.gezeigt, erwartet);
        EXPECT_EQ(alt.gezeigt, 0);
        // Equal sizes let the loop compare pixel by pixel.
        ASSERT_EQ(neu.px.size(), alt.px.size());
        size_t anders = 0, erstes = 0, tinte = 0;
        for (size_t i = 0; i < neu.px.size(); ++i) {
            // The top byte is masked off, so only the colour channels decide whether a pixel is
            // inked.
            if ((alt.px[i] & 0xFFFFFF) != 0xFFFFFF) ++tinte;
            // The post-increment records the index of the first differing pixel only.
            if (neu.px[i] != alt.px[i] && anders++ == 0) erstes = i;
        }
        EXPECT_GT(tinte, 300u);  // the run is on the picture
        EXPECT_EQ(anders, 0u) << "first at pixel " << erstes;
        // Only vector cases produce a PDF over 1000 bytes; raster cases leave it empty.
        EXPECT_EQ(neu.pdf.size() > 1000, f.dc == GlyphDc::Vektor);
        EXPECT_TRUE(neu.pdf == alt.pdf) << "the PDFs differ";
    }
}
