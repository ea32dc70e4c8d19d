// Bitmaps of the GDI layer: creation (compatible, monochrome, DIB sections),
// device-independent bitmap conversion both ways, BitBlt/StretchBlt/PatBlt,
// StretchDIBits and SetDIBitsToDevice. Prefix `gdi`. Calls cairo and the
// raster operations of gdimalen.cpp (the pixel rules are documented there).
//
// Bitmaps are RGB24 cairo surfaces. A monochrome bitmap holds only black (0)
// and white (1). Colour meets monochrome as on Windows: a monochrome source
// on a colour target gives 0 -> text colour, 1 -> background colour of the
// target DC; a colour source on a monochrome target gives 1 where the pixel
// equals the source DC's background colour, else 0.
// A DIB is trusted to hold what its header says (the caller owns the bits),
// but the header itself is checked: sizes, bit counts and colour-table
// lengths out of range are refused.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/gdimalen.h"
#include "platform/gdi/pruefnaht.h"

namespace {

// Largest bitmap: 64 M pixels (256 MB), each side within cairo's 32767.
constexpr int64_t GDI_PIXELSUP = int64_t{1} << 26;
constexpr int64_t GDI_SEITESUP = 32767;

// Takes 64-bit sizes so that a negated height and the product w * h cannot overflow. Zero or
// negative sides are refused. For example, 8192 x 8192 is exactly 2^26 pixels and passes, 32767 x
// 2048 = 67,106,816 pixels also passes, and 32767 x 2049 fails on the pixel limit.
bool gdiGroesseOk(int64_t w, int64_t h)
{
    return w > 0 && h > 0 && w <= GDI_SEITESUP && h <= GDI_SEITESUP && w * h <= GDI_PIXELSUP;
}

// Returns 0 when cairo could not make the surface. Otherwise the bitmap table takes the object and
// returns its handle. `bpp` is the depth the bitmap reports (callers here pass 1 for monochrome or
// the colour depth); the surface itself is RGB24 either way.
HBITMAP gdiBitmapNeu(int w, int h, int bpp)
{
    auto b = std::make_unique<GdiBitmap>();
    b->flaeche = gdiBildNeu(w, h);
    if (cairo_surface_status(b->flaeche) != CAIRO_STATUS_SUCCESS) return 0;
    b->breite = w;
    b->hoehe = h;
    b->bpp = bpp;
    return gdiBitmaps().anlegen(std::move(b));
}

// DIB rows are padded to a multiple of 4 bytes. For example, 10 pixels at 4 bpp: (40 + 31) / 32 =
// 2 words, so 8 bytes; 3 pixels at 24 bpp: (72 + 31) / 32 = 3 words, so 12 bytes.
int gdiZeilenBytes(int w, int bpp) { return ((w * bpp + 31) / 32) * 4; }

// Counts the RGBQUAD entries that follow the header. For 8 bpp and less, biClrUsed 0 means the
// full 2^bpp, and a larger biClrUsed is capped there: an 8-bit header with biClrUsed 300 gives
// 256, and with 20 gives 20.
int gdiFarbenAnzahl(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount > 8) return h.biCompression == BI_BITFIELDS ? 3 : 0;  // 3 masks take the table's place
    int voll = 1 << h.biBitCount;
    return h.biClrUsed == 0 ? voll : static_cast<int>(std::min<DWORD>(h.biClrUsed, static_cast<DWORD>(voll)));
}

// The 16 colours of a 4-bit table and the 256 of an 8-bit one we write.
RGBQUAD gdiTabellenFarbe(int bpp, int i)
{
    // Rows hold red, green, blue, while RGBQUAD is laid out blue, green, red, so index 2 goes
    // first below.
    static const BYTE vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    // A 1-bit table is black at 0 and white at any other index.
    if (bpp == 1) return i ? RGBQUAD{255, 255, 255, 0} : RGBQUAD{0, 0, 0, 0};
    // 4-bit tables and the first 16 entries of an 8-bit table share the 16-colour list.
    if (bpp == 4 || i < 16) return RGBQUAD{vga[i & 15][2], vga[i & 15][1], vga[i & 15][0], 0};
    int j = i - 16;
    // Entries 16..231 form a 6 x 6 x 6 cube in steps of 51 with blue varying fastest: i = 231
    // gives j = 215, so blue 5, green 35 % 6 = 5 and red 215 / 36 = 5, which is white.
    if (j < 216) return RGBQUAD{BYTE((j % 6) * 51), BYTE(((j / 6) % 6) * 51), BYTE((j / 36) * 51), 0};
    // Entries 232..255 are a 24-step grey ramp: i = 232 gives 0 and i = 255 gives 23 * 255 / 23 =
    // 255.
    BYTE g = BYTE((j - 216) * 255 / 23);
    return RGBQUAD{g, g, g, 0};
}

// Linear search for the smallest squared RGB distance to a 0x00RRGGBB pixel. The strict < keeps
// the lowest index on a tie, and an exact match stops the search. An empty table answers 0. For
// example, 0x808080 against the 4-bit table finds index 8 at distance 0.
int gdiNaechsteFarbe(const std::vector<RGBQUAD>& t, uint32_t px)
{
    int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    int best = 0, bestD = 1 << 30;
    for (size_t i = 0; i < t.size(); ++i) {
        int d = (t[i].rgbRed - r) * (t[i].rgbRed - r) + (t[i].rgbGreen - g) * (t[i].rgbGreen - g) +
                (t[i].rgbBlue - b) * (t[i].rgbBlue - b);
        if (d < bestD) bestD = d, best = static_cast<int>(i);
        if (d == 0) break;
    }
    return best;
}

// Returns the shift of the mask's lowest set bit and puts the length of the run of set bits
// starting there into `bits`. For example, 0x03E0 gives shift 5 and 5 bits. A zero mask gives 0
// and 0. Only the lowest run counts, so 0x0F0F gives shift 0 and 4 bits.
int gdiMaskenSchieben(DWORD maske, int& bits)
{
    if (!maske) {
        bits = 0;
        return 0;
    }
    int s = 0;
    while (!(maske & 1)) maske >>= 1, ++s;
    bits = 0;
    while (maske & 1) maske >>= 1, ++bits;
    return s;
}

// Extracts one channel and widens or narrows it to 8 bits. With 8 or more mask bits the top 8 are
// kept (mask 0xFF0000 on 0x123456 gives 0x12). With fewer bits the value is scaled by 255 /
// (2^bits - 1): a 5-bit 31 gives 255, and 16 gives 4080 / 31 = 131. A zero mask reads 0.
uint32_t gdiKanal(uint32_t v, DWORD maske)
{
    int bits;
    int s = gdiMaskenSchieben(maske, bits);
    if (!bits) return 0;
    uint32_t x = (v & maske) >> s;
    return bits >= 8 ? (x >> (bits - 8)) : (x * 255 / ((1u << bits) - 1));
}

}  // namespace

// Reads a DIB into a new RGB24 surface (top row first). `bppAus` receives
// the DIB's bit count. Null when the header is not one we can read.
cairo_surface_t* gdiDibLesen(const BITMAPINFO* bmi, const void* bits, UINT usage, int* bppAus)
{
    // Only DIBs whose table holds RGB colours are read; palette-index DIBs give null.
    if (!bmi || !bits || usage != DIB_RGB_COLORS) return nullptr;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    // biSize must cover at least the plain header; longer headers are accepted, and their extra
    // fields are skipped.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1) return nullptr;
    int w = h.biWidth;
    int64_t hh = h.biHeight;
    // A negative height marks a top-down DIB. hh is 64-bit, so negating the most negative height
    // cannot overflow.
    bool obenZuerst = hh < 0;
    if (obenZuerst) hh = -hh;
    if (!gdiGroesseOk(w, hh)) return nullptr;
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
    // Uncompressed data, or bit-field masks at 16 or 32 bpp; every other compression, run-length
    // included, is refused.
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return nullptr;
    if (h.biClrUsed > 256 && bpp <= 8) return nullptr;
    // The colour table (or the three masks) starts at biSize bytes past the header, not at the
    // size of the plain header.
    const auto* tab = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(bmi) + h.biSize);
    int nFarben = bpp <= 8 ? gdiFarbenAnzahl(h) : 0;
    // Default masks when the compression is plain RGB: 5-5-5 for 16 bpp and 8-8-8 for 32 bpp.
    // BI_BITFIELDS replaces them with the three DWORDs in the table's place. 24 bpp uses no masks.
    DWORD masken[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) masken[0] = 0xFF0000, masken[1] = 0xFF00, masken[2] = 0xFF;
    if (h.biCompression == BI_BITFIELDS) std::memcpy(masken, tab, sizeof masken);
    // The height fits an int because gdiGroesseOk limits it to 32767.
    int H = static_cast<int>(hh);
    cairo_surface_t* s = gdiBildNeu(w, H);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    auto* d = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // The stride is in bytes; dividing by 4 gives whole pixels per row.
    int ds = cairo_image_surface_get_stride(s) / 4;
    int zeile = gdiZeilenBytes(w, bpp);
    const auto* q = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < H; ++y) {
        // A bottom-up DIB stores the picture's last row first. With H = 4, output row 0 reads DIB
        // row 3.
        const uint8_t* z = q + static_cast<size_t>(obenZuerst ? y : H - 1 - y) * zeile;
        uint32_t* o = d + static_cast<size_t>(y) * ds;
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            if (bpp <= 8) {
                int idx;
                // The leftmost pixel is the high bit of a 1-bit byte, and the high nibble of a
                // 4-bit byte.
                if (bpp == 1) idx = (z[x >> 3] >> (7 - (x & 7))) & 1;
                else if (bpp == 4) idx = (z[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
                else idx = z[x];
                if (idx >= nFarben) idx = 0;  // an index past the table reads its first colour
                const RGBQUAD& c = tab[idx];
                // The RGBQUAD is packed into the surface's 0x00RRGGBB order.
                px = (uint32_t(c.rgbRed) << 16) | (uint32_t(c.rgbGreen) << 8) | c.rgbBlue;
            } else if (bpp == 16) {
                // 16-bit pixels are little-endian words split through the masks.
                uint32_t v = z[2 * x] | (uint32_t(z[2 * x + 1]) << 8);
                px = (gdiKanal(v, masken[0]) << 16) | (gdiKanal(v, masken[1]) << 8) | gdiKanal(v, masken[2]);
            } else if (bpp == 24) {
                // 24-bit pixels are stored blue, green, red.
                px = (uint32_t(z[3 * x + 2]) << 16) | (uint32_t(z[3 * x + 1]) << 8) | z[3 * x];
            } else {
                uint32_t v = z[4 * x] | (uint32_t(z[4 * x + 1]) << 8) | (uint32_t(z[4 * x + 2]) << 16) |
                             (uint32_t(z[4 * x + 3]) << 24);
                px = (gdiKanal(v, masken[0]) << 16) | (gdiKanal(v, masken[1]) << 8) | gdiKanal(v, masken[2]);
            }
            // The top byte is set opaque so that every surface pixel carries 0xFF there, as the
            // blit paths also write.
            o[x] = px | 0xFF000000u;
        }
    }
    // The pixels were written straight into the surface memory, so cairo must be told they
    // changed.
    cairo_surface_mark_dirty(s);
    if (bppAus) *bppAus = bpp;
    return s;
}

namespace {

// Writes rows [start, start+lines) of a surface as a DIB in the header's
// format (bottom-up unless the height is negative). Returns the rows written.
int gdiDibSchreiben(cairo_surface_t* s, bool mono, const BITMAPINFOHEADER& h, RGBQUAD* tabelle, UINT start,
                    UINT lines, void* bits)
{
    int w = cairo_image_surface_get_width(s), H = cairo_image_surface_get_height(s);
    int bpp = h.biBitCount;
    // For 8 bpp and less, the table written is always the fixed full table of gdiTabellenFarbe,
    // 2^bpp entries whatever biClrUsed says. The caller's buffer must hold that many, and every
    // pixel is matched against this table.
    std::vector<RGBQUAD> t;
    if (bpp <= 8) {
        int n = 1 << bpp;
        for (int i = 0; i < n; ++i) t.push_back(gdiTabellenFarbe(bpp, i));
        if (tabelle) std::memcpy(tabelle, t.data(), t.size() * sizeof(RGBQUAD));
    } else if (h.biCompression == BI_BITFIELDS && tabelle) {
        DWORD m16[3] = {0x7C00, 0x03E0, 0x001F}, m32[3] = {0xFF0000, 0xFF00, 0xFF};
        std::memcpy(tabelle, bpp == 16 ? m16 : m32, sizeof m16);
    }
    // Without a bits buffer, only the table or masks are filled in. The count returned is
    // min(lines, H), without regard to `start`.
    if (!bits) return static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(H)));
    // Pending cairo drawing must land in memory before the raw pixels are read.
    cairo_surface_flush(s);
    const auto* d = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    int ds = cairo_image_surface_get_stride(s) / 4;
    int zeile = gdiZeilenBytes(w, bpp);
    bool obenZuerst = h.biHeight < 0;
    int n = 0;
    for (UINT i = start; i < start + lines && i < static_cast<UINT>(H); ++i, ++n) {
        // Row i of the DIB counts from the bottom in a bottom-up DIB.
        int y = obenZuerst ? static_cast<int>(i) : H - 1 - static_cast<int>(i);
        // The caller's buffer begins with DIB row `start`, not row 0.
        auto* z = static_cast<uint8_t*>(bits) + static_cast<size_t>(i - start) * zeile;
        // The row is zeroed because the 1- and 4-bit cases OR their bits in, and the padding bytes
        // must come out zero.
        std::memset(z, 0, static_cast<size_t>(zeile));
        const uint32_t* q = d + static_cast<size_t>(y) * ds;
        for (int x = 0; x < w; ++x) {
            uint32_t px = q[x] & 0xFFFFFF;
            switch (bpp) {
            case 1: {
                // A monochrome surface maps any non-black pixel to 1. A colour surface written at
                // 1 bpp takes the nearer of black and white.
                int idx = mono ? (px ? 1 : 0) : gdiNaechsteFarbe(t, px);
                if (idx) z[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
                break;
            }
            case 4: z[x >> 1] |= static_cast<uint8_t>(gdiNaechsteFarbe(t, px) << ((x & 1) ? 0 : 4)); break;
            case 8: z[x] = static_cast<uint8_t>(gdiNaechsteFarbe(t, px)); break;
            case 16: {
                // Keeps the top 5 bits of each channel: 0xFF8000 gives red 31, green 0x80 >> 3 =
                // 16 and blue 0, so 0x7E00.
                uint32_t v = (((px >> 19) & 31) << 10) | (((px >> 11) & 31) << 5) | ((px >> 3) & 31);
                z[2 * x] = static_cast<uint8_t>(v), z[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                break;
            }
            case 24:
                z[3 * x] = static_cast<uint8_t>(px), z[3 * x + 1] = static_cast<uint8_t>(px >> 8),
                          z[3 * x + 2] = static_cast<uint8_t>(px >> 16);
                break;
            default:
                // 32 bpp: blue, green, red and a zero fourth byte.
                z[4 * x] = static_cast<uint8_t>(px), z[4 * x + 1] = static_cast<uint8_t>(px >> 8),
                          z[4 * x + 2] = static_cast<uint8_t>(px >> 16), z[4 * x + 3] = 0;
                break;
            }
        }
    }
    return n;
}

// The same depth and compression rules as gdiDibLesen, without its checks on planes, size or
// colour count.
bool gdiDibKopfOk(const BITMAPINFOHEADER& h)
{
    int bpp = h.biBitCount;
    return h.biSize >= sizeof(BITMAPINFOHEADER) &&
           (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) &&
           (h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)));
}

}  // namespace

// ---- DIB sections -----------------------------------------------------------------------------
void gdiDibEinlesenBitmap(GdiBitmap* bm)
{
    // Drawn on since the bits last caught up: the surface is the newer.
    if (!bm->dib || bm->flaecheVorn) return;
    // Room for the header plus a 256-entry table, so any 8-bit index reads an entry. Entries the
    // section does not have stay zero, that is black.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    // CreateDIBSection set the stored biSize to the plain header's size, so the table copied below
    // sits where gdiDibLesen looks for it.
    std::memcpy(info.data(), &bm->dibKopf, sizeof(BITMAPINFOHEADER));
    if (!bm->dibFarben.empty())
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), bm->dibFarben.data(),
                    std::min<size_t>(bm->dibFarben.size(), 256) * sizeof(RGBQUAD));
    cairo_surface_t* s = gdiDibLesen(reinterpret_cast<const BITMAPINFO*>(info.data()), bm->dibSpeicher.data(),
                                     DIB_RGB_COLORS, nullptr);
    // If the bits cannot be decoded, the surface keeps what it had.
    if (!s) return;
    cairo_surface_flush(bm->flaeche);
    cairo_surface_flush(s);
    // Both surfaces come from gdiBildNeu with the same width and height, so one stride times the
    // height covers each whole image.
    int n = cairo_image_surface_get_stride(s) * bm->hoehe;
    std::memcpy(cairo_image_surface_get_data(bm->flaeche), cairo_image_surface_get_data(s), static_cast<size_t>(n));
    cairo_surface_mark_dirty(bm->flaeche);
    cairo_surface_destroy(s);
}

void gdiDibAusgebenBitmap(GdiBitmap* bm)
{
    // Only a DIB section has application memory to bring up to date.
    if (!bm->dib) return;
    // Once written out, the bits are current again, so the next gdiDibEinlesenBitmap reads them
    // back. This lets writes the caller makes through the bits pointer show up.
    bm->flaecheVorn = false;
    BITMAPINFOHEADER h = bm->dibKopf;
    UINT n = static_cast<UINT>(bm->hoehe);
    // Scratch space for the table gdiDibSchreiben emits; 256 entries hold any table it writes.
    std::vector<RGBQUAD> t(256);
    // The section keeps its own colour table; write the pixels through it.
    if (h.biBitCount <= 8 && !bm->dibFarben.empty()) {
        cairo_surface_flush(bm->flaeche);
        const auto* d = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(bm->flaeche));
        int ds = cairo_image_surface_get_stride(bm->flaeche) / 4;
        int zeile = gdiZeilenBytes(bm->breite, h.biBitCount);
        for (int i = 0; i < bm->hoehe; ++i) {
            // DIB row i is surface row i when top-down and counts from the bottom otherwise.
            int y = h.biHeight < 0 ? i : bm->hoehe - 1 - i;
            uint8_t* z = bm->dibSpeicher.data() + static_cast<size_t>(i) * zeile;
            std::memset(z, 0, static_cast<size_t>(zeile));
            for (int x = 0; x < bm->breite; ++x) {
                // Each pixel becomes the nearest entry of the section's own table. With a 1-bit
                // table of red then blue, a pure red pixel stores 0.
                int idx = gdiNaechsteFarbe(bm->dibFarben, d[y * ds + x] & 0xFFFFFF);
                if (h.biBitCount == 1) { if (idx) z[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7)); }
                else if (h.biBitCount == 4) z[x >> 1] |= static_cast<uint8_t>(idx << ((x & 1) ? 0 : 4));
                else z[x] = static_cast<uint8_t>(idx);
            }
        }
        return;
    }
    // Without an own table, the sections at more than 8 bpp are written with the fixed 5-5-5 or
    // 8-8-8 layout. Pixels are 0 or 1 only for a monochrome bitmap.
    gdiDibSchreiben(bm->flaeche, bm->bpp == 1, h, t.data(), 0, n, bm->dibSpeicher.data());
}

// ---- Creation ---------------------------------------------------------------------------------
HBITMAP CreateCompatibleBitmap(HDC hdc, int w, int h)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc) return 0;
    // A zero width or height gives a 1 x 1 monochrome bitmap, not a failure.
    if (w == 0 || h == 0) return gdiBitmapNeu(1, 1, 1);
    // Negative sizes are taken by their absolute value here, unlike CreateBitmap.
    if (!gdiGroesseOk(std::abs(w), std::abs(h))) return 0;
    // Compatible with a memory DC means with the bitmap it holds: a fresh
    // memory DC gives a monochrome bitmap, as on Windows.
    return gdiBitmapNeu(std::abs(w), std::abs(h), gdiIstMono(dc) ? 1 : 32);
}

HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // Only single-plane bitmaps are made, and negative sizes are refused.
    if (planes != 1 || w < 0 || h < 0) return 0;
    if (w == 0 || h == 0) return gdiBitmapNeu(1, 1, 1);
    if (!gdiGroesseOk(w, h)) return 0;
    int bpp = static_cast<int>(bitsPerPixel);
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    // Every depth other than 1 becomes a colour bitmap; the given bits are converted into it once,
    // here.
    HBITMAP hb = gdiBitmapNeu(w, h, bpp == 1 ? 1 : 32);
    if (!hb || !bits) return hb;
    GdiBitmap* b = gdiBitmaps().finden(hb);
    auto* d = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b->flaeche));
    int ds = cairo_image_surface_get_stride(b->flaeche) / 4;
    // For example, 10 pixels at 1 bpp take (10 + 15) / 16 = 1 word, so 2 bytes; at 24 bpp they
    // take (240 + 15) / 16 = 15 words, so 30 bytes.
    int zeile = ((w * bpp + 15) / 16) * 2;  // device bitmaps: rows on WORD boundaries, top row first
    const auto* q = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < h; ++y) {
        const uint8_t* z = q + static_cast<size_t>(y) * zeile;
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            // A set bit is white and a clear bit is black; there is no colour table.
            if (bpp == 1) px = ((z[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFF : 0;
            else if (bpp == 32) px = (uint32_t(z[4 * x + 2]) << 16) | (uint32_t(z[4 * x + 1]) << 8) | z[4 * x];
            else if (bpp == 24) px = (uint32_t(z[3 * x + 2]) << 16) | (uint32_t(z[3 * x + 1]) << 8) | z[3 * x];
            else if (bpp == 16) {
                uint32_t v = z[2 * x] | (uint32_t(z[2 * x + 1]) << 8);
                // 16-bit device pixels are read as 5-5-5.
                px = (gdiKanal(v, 0x7C00) << 16) | (gdiKanal(v, 0x3E0) << 8) | gdiKanal(v, 0x1F);
            } else {
                // 4- and 8-bit indices go through the fixed table of gdiTabellenFarbe.
                int idx = bpp == 8 ? z[x] : ((z[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
                RGBQUAD c = gdiTabellenFarbe(bpp, idx);
                px = (uint32_t(c.rgbRed) << 16) | (uint32_t(c.rgbGreen) << 8) | c.rgbBlue;
            }
            d[y * ds + x] = px | 0xFF000000u;
        }
    }
    cairo_surface_mark_dirty(b->flaeche);
    return hb;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    // *bits is cleared first, so every failure leaves it null.
    if (bits) *bits = nullptr;
    // Only RGB colour tables in private memory are supported: no section handle and no offset.
    if (!bmi || usage != DIB_RGB_COLORS || section != 0 || offset != 0) return 0;
    (void)hdc;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    // Negating through 64 bits keeps the most negative height from overflowing.
    int64_t hh = h.biHeight < 0 ? -int64_t{h.biHeight} : h.biHeight;
    if (!gdiDibKopfOk(h) || !gdiGroesseOk(h.biWidth, hh)) return 0;
    // The surface is monochrome only for a 1-bit DIB; every other depth draws in colour.
    HBITMAP hb = gdiBitmapNeu(h.biWidth, static_cast<int>(hh), h.biBitCount == 1 ? 1 : 32);
    if (!hb) return 0;
    GdiBitmap* b = gdiBitmaps().finden(hb);
    // The bitmap reports the DIB's own depth, not the surface's.
    b->bpp = h.biBitCount;
    b->dib = true;
    b->dibKopf = h;
    // The stored header is normalised to the plain header size, so gdiDibEinlesenBitmap can place
    // the table right after it.
    b->dibKopf.biSize = sizeof(BITMAPINFOHEADER);
    // For example, 10 pixels at 24 bpp and 5 rows: 32 bytes per row times 5 gives 160 bytes.
    b->dibKopf.biSizeImage = static_cast<DWORD>(gdiZeilenBytes(h.biWidth, h.biBitCount) * hh);
    int nf = gdiFarbenAnzahl(h);
    const auto* tab = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(bmi) + h.biSize);
    // The section keeps the caller's nf table entries, or the three masks in their place.
    if (h.biBitCount <= 8) b->dibFarben.assign(tab, tab + nf);
    else if (h.biCompression == BI_BITFIELDS) b->dibFarben.assign(tab, tab + 3);
    // A 1-bit section is monochrome only when its table is black and white.
    if (h.biBitCount == 1 && nf == 2) {
        auto schwarz = [](const RGBQUAD& c) { return c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0; };
        auto weiss = [](const RGBQUAD& c) { return c.rgbRed == 255 && c.rgbGreen == 255 && c.rgbBlue == 255; };
        // With any other pair of colours, the surface is treated as colour (bpp 32). The stored
        // header still says 1 bit, so gdiDibAusgebenBitmap writes through the section's table.
        if (!(schwarz(tab[0]) && weiss(tab[1]))) b->bpp = 32, b->dibKopf.biBitCount = 1;
    }
    // The section's memory starts zeroed, at the size computed above.
    b->dibSpeicher.assign(b->dibKopf.biSizeImage, 0);
    // Reads the zeroed bits into the surface, so both start alike: every pixel is table entry 0,
    // or black under masks.
    gdiDibEinlesenBitmap(b);
    // The caller writes pixels through this pointer into memory the bitmap holds.
    if (bits) *bits = b->dibSpeicher.data();
    return hb;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* bih, DWORD init, const void* bits, const BITMAPINFO* bmi,
                       UINT usage)
{
    if (!bih) return 0;
    int64_t hh = bih->biHeight < 0 ? -int64_t{bih->biHeight} : bih->biHeight;
    if (!gdiGroesseOk(bih->biWidth, hh)) return 0;
    // The result is a colour bitmap whatever the DIB's depth; the header only supplies the size.
    HBITMAP hb = gdiBitmapNeu(bih->biWidth, static_cast<int>(hh), 32);
    // Without CBM_INIT, or without bits or a BITMAPINFO, the bitmap is returned as gdiBildNeu made
    // it.
    if (hb && (init & CBM_INIT) && bits && bmi) {
        // If no row could be converted, the new bitmap is deleted and the call fails.
        if (SetDIBits(hdc, hb, 0, static_cast<UINT>(hh), bits, bmi, usage) == 0) {
            DeleteObject(hb);
            return 0;
        }
    }
    return hb;
}

int GetDIBits(HDC hdc, HBITMAP hb, UINT start, UINT lines, void* bits, BITMAPINFO* bmi, UINT usage)
{
    GdiBitmap* b = gdiBitmaps().finden(hb);
    // hdc must name a DC, though it is not used further.
    if (!gdiDc(hdc) || !b || !bmi || usage != DIB_RGB_COLORS) return 0;
    // A DIB section's surface is first brought up to date with its bits.
    gdiDibEinlesenBitmap(b);
    BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    // Any DIB format is valid here, because only the header is filled and nothing else is read
    // from the caller.
    if (h.biBitCount == 0) {
        // Only the header is asked for: the bitmap's own format.
        h.biWidth = b->breite;
        h.biHeight = b->hoehe;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(b->bpp == 1 ? 1 : 32);
        h.biCompression = BI_RGB;
        // For example, a colour bitmap 10 pixels wide needs 40 bytes per row at 32 bpp.
        h.biSizeImage = static_cast<DWORD>(gdiZeilenBytes(b->breite, h.biBitCount) * b->hoehe);
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        return b->hoehe;
    }
    if (!gdiDibKopfOk(h)) return 0;
    // A header of another size is corrected to the bitmap's size, keeping the caller's row order.
    // For a 20 x 10 bitmap, a request with height -5 becomes 20 x -10.
    if (h.biWidth != b->breite || (h.biHeight != b->hoehe && h.biHeight != -b->hoehe)) {
        h.biWidth = b->breite;
        h.biHeight = h.biHeight < 0 ? -b->hoehe : b->hoehe;
    }
    h.biPlanes = 1;
    h.biSizeImage = static_cast<DWORD>(gdiZeilenBytes(b->breite, h.biBitCount) * b->hoehe);
    // Asking to start past the last row returns 0 and writes nothing.
    if (start >= static_cast<UINT>(b->hoehe)) return 0;
    auto* tab = reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(bmi) + h.biSize);
    // The table goes after the caller's own biSize. With a null bits pointer only the table or
    // masks are filled.
    return gdiDibSchreiben(b->flaeche, b->bpp == 1, h, tab, start, lines, bits);
}

int SetDIBits(HDC hdc, HBITMAP hb, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage)
{
    (void)hdc;
    GdiBitmap* b = gdiBitmaps().finden(hb);
    // Fails at once unless the bitmap exists and both the header and the bits are given.
    if (!b || !bmi || !bits) return 0;
    int bpp = 0;
    // The whole DIB is decoded first; a header it cannot read fails the call with 0.
    cairo_surface_t* s = gdiDibLesen(bmi, bits, usage, &bpp);
    if (!s) return 0;
    // For a section, the surface first takes the current bits, so rows outside the range keep the
    // section's content when everything is written back below.
    gdiDibEinlesenBitmap(b);
    // Rows start .. start+lines of the DIB (counted in the DIB's own order)
    // land on the bitmap, as far as both reach.
    int H = cairo_image_surface_get_height(s), W = cairo_image_surface_get_width(s);
    bool obenZuerst = bmi->bmiHeader.biHeight < 0;
    cairo_surface_flush(b->flaeche);
    auto* d = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b->flaeche));
    int ds = cairo_image_surface_get_stride(b->flaeche) / 4;
    const auto* q = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    int qs = cairo_image_surface_get_stride(s) / 4;
    int n = 0;
    // i counts DIB rows in the DIB's own order. Bottom-up DIBs line up with the bitmap at the
    // bottom, top-down ones at the top. For example, a 4-row bottom-up DIB on a 6-row bitmap sends
    // its row 0 (surface row 3) to bitmap row 5.
    for (UINT i = start; i < start + lines && i < static_cast<UINT>(H); ++i, ++n) {
        int qy = obenZuerst ? static_cast<int>(i) : H - 1 - static_cast<int>(i);
        int zy = obenZuerst ? static_cast<int>(i) : b->hoehe - 1 - static_cast<int>(i);
        // Rows that fall off the bitmap are skipped but still count in the result.
        if (zy < 0 || zy >= b->hoehe) continue;
        // Only the columns both images have are copied.
        for (int x = 0; x < std::min(W, b->breite); ++x) {
            uint32_t px = q[qy * qs + x];
            // A monochrome bitmap stores the pixel as gdiMonoAus gives it.
            d[zy * ds + x] = b->bpp == 1 ? gdiMonoAus(px) : px;
        }
    }
    cairo_surface_mark_dirty(b->flaeche);
    cairo_surface_destroy(s);
    // A DIB section's memory is rewritten from the updated surface.
    gdiDibAusgebenBitmap(b);
    return n;
}

BOOL GetBitmapDimensionEx(HBITMAP hb, LPSIZE sz)
{
    // A valid bitmap reports a 0 x 0 dimension.
    if (!gdiBitmaps().gueltig(hb) || !sz) return FALSE;
    *sz = SIZE{0, 0};
    return TRUE;
}

BOOL GdiFlush()
{
    // Every DC is handed to gdiDibAusgeben; the result is TRUE in any case.
    for (HDC h : gdiDcs().alle())
        if (GdiDc* dc = gdiDc(h)) gdiDibAusgeben(dc);
    return TRUE;
}

// ---- Blits ------------------------------------------------------------------------------------
namespace {

// A source of pixels for a blit, already in the target's colour terms.
struct GdiBltQuelle {
    // The surface sampled; the blit only reads it.
    cairo_surface_t* s = nullptr;
    int ox = 0, oy = 0;      // source device origin within the surface
    // Set when a monochrome source meets a colour target: each sampled pixel becomes vorne (black)
    // or hinten (white).
    bool monoNachFarbe = false;
    // Set when a colour source meets a monochrome target: a pixel equal to quellHinten becomes
    // white, and all others black.
    bool farbeNachMono = false;
    uint32_t vorne = 0, hinten = 0;  // mono 0 -> vorne, 1 -> hinten
    uint32_t quellHinten = 0;        // colour source's background (-> white)
};

// Combines source samples per target pixel; `x0..x1` exclusive.
uint32_t gdiAbtasten(const uint32_t* d, int ds, int w, int h, int x0, int x1, int y0, int y1, int modus, bool& ok)
{
    // An empty span (shrinking by less than one source pixel) still takes one sample.
    if (x1 <= x0) x1 = x0 + 1;
    if (y1 <= y0) y1 = y0 + 1;
    // If the span starts outside the source, ok is false and the caller leaves the target pixel
    // alone.
    if (x0 < 0 || y0 < 0 || x0 >= w || y0 >= h) {
        ok = false;
        return 0;
    }
    // The span is cut at the source's right and bottom edges, so only pixels inside are combined.
    x1 = std::min(x1, w), y1 = std::min(y1, h);
    // COLORONCOLOR, and any one-pixel span, take the span's first pixel.
    if (modus == COLORONCOLOR || (x1 - x0 == 1 && y1 - y0 == 1)) {
        ok = true;
        return d[y0 * ds + x0];
    }
    ok = true;
    // Averages each channel. Two 0xFF0000 and two 0x000000 pixels give red 510 / 4 = 127. n is at
    // least 1, because the span keeps x0 < x1 and y0 < y1.
    if (modus == HALFTONE) {
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint32_t p = d[y * ds + x];
                r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++n;
            }
        return ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
    // BLACKONWHITE keeps black (AND), WHITEONBLACK keeps white (OR).
    uint32_t v = modus == BLACKONWHITE ? 0xFFFFFFFFu : 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) v = modus == BLACKONWHITE ? (v & d[y * ds + x]) : (v | d[y * ds + x]);
    return v;
}

bool gdiBltSchnell = true;  // the fast paths below (off only to compare with the general loop)

// Fast paths of `gdiBltRaster` for the common blits: unscaled copies and
// bitwise combinations of a source row by row, and fills or inversions with
// a solid brush. Each gives exactly the pixels of the general loop (same
// order of reads and writes, so an overlapping blit on one surface matches
// too); it answers false when the blit is not one of its cases.
bool gdiBltSchnellQuelle(const GdiZiel& z, const cairo_region_t* r, int x, int y, const GdiBltQuelle* q,
                         double sx, double sy, DWORD rop)
{
    // Only the four operations that combine source and target alone are handled here; everything
    // else goes to the general loop.
    if (rop != SRCCOPY && rop != SRCINVERT && rop != SRCAND && rop != SRCPAINT) return false;
    // Pending drawing on the source must be in memory before it is read.
    cairo_surface_flush(q->s);
    const auto* qd = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(q->s));
    const int qs = cairo_image_surface_get_stride(q->s) / 4;
    const int qw = cairo_image_surface_get_width(q->s), qh = cairo_image_surface_get_height(q->s);
    // Unscaled, the general loop samples at floor(s + r + 0.5 + o): a whole
    // offset from the target pixel.
    const long vx = static_cast<long>(std::floor(sx + 0.5)) + q->ox - x;
    const long vy = static_cast<long>(std::floor(sy + 0.5)) + q->oy - y;
    const int n = cairo_region_num_rectangles(r);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t k;
        cairo_region_get_rectangle(r, i, &k);
        // Target columns whose source lies inside the source surface.
        const long tx0 = std::max<long>({k.x, 0, -vx}), tx1 = std::min<long>({k.x + k.width, z.w, qw - vx});
        if (tx1 <= tx0) continue;
        for (long ty = std::max(k.y, 0); ty < std::min(k.y + k.height, z.h); ++ty) {
            const long qy = ty + vy;
            // Rows without a source row keep the target, just as the general loop's ok = false
            // does.
            if (qy < 0 || qy >= qh) continue;
            uint32_t* d = z.daten + ty * z.stride;
            // s[tx] is source column tx + vx of row qy.
            const uint32_t* s = qd + qy * qs + vx;
            switch (rop) {
            // Every written pixel gets the opaque top byte, as in gdiBltRaster.
            case SRCCOPY: for (long tx = tx0; tx < tx1; ++tx) d[tx] = s[tx] | 0xFF000000u; break;
            case SRCINVERT: for (long tx = tx0; tx < tx1; ++tx) d[tx] = (s[tx] ^ d[tx]) | 0xFF000000u; break;
            case SRCAND: for (long tx = tx0; tx < tx1; ++tx) d[tx] = (s[tx] & d[tx]) | 0xFF000000u; break;
            default: for (long tx = tx0; tx < tx1; ++tx) d[tx] = (s[tx] | d[tx]) | 0xFF000000u; break;
            }
        }
    }
    return true;
}

bool gdiBltSchnellMuster(const GdiZiel& z, const cairo_region_t* r, const GdiMuster& m, bool mitMuster, DWORD rop)
{
    // Handles the pattern-only operations and the ones that ignore both source and pattern.
    if (rop != PATCOPY && rop != PATINVERT && rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT) return false;
    // A hatch or bitmap brush needs the general loop. BLACKNESS, WHITENESS and DSTINVERT use no
    // pattern, so any brush passes for them.
    if (mitMuster && m.art != GdiMuster::Farbe) return false;
    const uint32_t p = m.farbe;
    // The constant fill: the brush colour for PATCOPY, black for BLACKNESS, and white for
    // WHITENESS, the only other operation that reaches the fill.
    const uint32_t fest = rop == PATCOPY ? p | 0xFF000000u : rop == BLACKNESS ? 0xFF000000u : 0xFFFFFFFFu;
    const int n = cairo_region_num_rectangles(r);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t k;
        cairo_region_get_rectangle(r, i, &k);
        const int tx0 = std::max(k.x, 0), tx1 = std::min(k.x + k.width, z.w);
        for (int ty = std::max(k.y, 0); ty < std::min(k.y + k.height, z.h); ++ty) {
            uint32_t* d = z.daten + static_cast<long>(ty) * z.stride;
            switch (rop) {
            case DSTINVERT: for (int tx = tx0; tx < tx1; ++tx) d[tx] = ~d[tx] | 0xFF000000u; break;
            case PATINVERT: for (int tx = tx0; tx < tx1; ++tx) d[tx] = (p ^ d[tx]) | 0xFF000000u; break;
            // std::max keeps the fill range empty when a rectangle lies wholly left of column 0.
            default: std::fill(d + tx0, d + std::max(tx0, tx1), fest); break;
            }
        }
    }
    return true;
}

// The raster blit: target box (surface pixels, may be mirrored by negative
// sizes), optional source box in source surface pixels, the ternary
// operation, and the DC's brush as pattern.
// Long by design: the general per-pixel loop keeps its geometry in locals (no call per pixel on this hot path).
void gdiBltRaster(GdiDc* dc, int x, int y, int w, int h, const GdiBltQuelle* q, double sx, double sy, double sw,
                  double sh, DWORD rop)
{
    // The picture is mirrored only when exactly one of the target and source sizes is negative: w
    // = -5 with sw = 5 mirrors, while both negative just flips both boxes.
    bool spiegelX = (w < 0) != (sw < 0), spiegelY = (h < 0) != (sh < 0);
    // The box is normalised to positive sizes: x = 10 with w = -5 becomes x = 5 with w = 5.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    if (sw < 0) sx += sw, sw = -sw;
    if (sh < 0) sy += sh, sh = -sh;
    if (w == 0 || h == 0) return;
    cairo_rectangle_int_t e{x, y, w, h};
    cairo_region_t* r = cairo_region_create_rectangle(&e);
    // Only pixels inside both the box and the DC's effective clip are touched.
    cairo_region_intersect(r, gdiWirkClip(dc));
    if (cairo_region_is_empty(r)) {
        cairo_region_destroy(r);
        return;
    }
    GdiZiel z = gdiZiel(dc);
    bool mono = gdiIstMono(dc);
    bool mitMuster = gdiRop3MitMuster(rop), mitQuelle = q && gdiRop3MitQuelle(rop);
    // The pattern is the brush currently selected into the DC.
    GdiMuster m = mitMuster ? gdiMusterVon(dc, dc->z.pinsel) : GdiMuster{};
    if (mitMuster && m.art == GdiMuster::Leer) m.art = GdiMuster::Farbe, m.farbe = 0xFF000000u;  // the null brush is black here
    const uint32_t* qd = nullptr;
    int qs = 0, qw = 0, qh = 0;
    if (mitQuelle) {
        cairo_surface_flush(q->s);
        qd = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(q->s));
        qs = cairo_image_surface_get_stride(q->s) / 4;
        qw = cairo_image_surface_get_width(q->s), qh = cairo_image_surface_get_height(q->s);
    }
    // The fast paths are taken only for a colour target without mirroring. The source path also
    // needs no pattern, no colour conversion and an unscaled box.
    if (gdiBltSchnell && !mono && !spiegelX && !spiegelY) {
        bool erledigt = false;
        if (mitQuelle && !mitMuster && !q->monoNachFarbe && !q->farbeNachMono && sw == w && sh == h)
            erledigt = gdiBltSchnellQuelle(z, r, x, y, q, sx, sy, rop);
        else if (!mitQuelle)
            erledigt = gdiBltSchnellMuster(z, r, m, mitMuster, rop);
        // If a fast path declines, the general loop below does the work.
        if (erledigt) {
            cairo_surface_mark_dirty(dc->flaeche);
            cairo_region_destroy(r);
            return;
        }
    }
    int modus = dc->z.dehnModus;
    // With a colour conversion, HALFTONE falls back to COLORONCOLOR, so the conversion sees one
    // source pixel, not an average.
    if (mitQuelle && (q->monoNachFarbe || q->farbeNachMono) && modus == HALFTONE) modus = COLORONCOLOR;
    // Source pixels per target pixel: a 20-pixel source box into a 10-pixel target gives fx = 2.
    double fx = mitQuelle ? sw / w : 0, fy = mitQuelle ? sh / h : 0;
    int n = cairo_region_num_rectangles(r);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t k;
        cairo_region_get_rectangle(r, i, &k);
        for (int ty = std::max(k.y, 0); ty < std::min(k.y + k.height, z.h); ++ty) {
            int ry = ty - y;  // row within the target box
            if (spiegelY) ry = h - 1 - ry;
            int qy0 = 0, qy1 = 0;
            if (mitQuelle) {
                // When shrinking (fy > 1), target row ry covers source rows from sy + ry * fy up
                // to sy + (ry + 1) * fy.
                qy0 = static_cast<int>(std::floor(sy + ry * fy + q->oy));
                qy1 = static_cast<int>(std::floor(sy + (ry + 1) * fy + q->oy));
                // When enlarging or unscaled, the one source row under the target row's centre is
                // used. With fy = 0.5, sy = 0 and ry = 3, that is floor(1.75) = 1.
                if (fy <= 1) qy0 = static_cast<int>(std::floor(sy + (ry + 0.5) * fy + q->oy)), qy1 = qy0 + 1;
            }
            for (int tx = std::max(k.x, 0); tx < std::min(k.x + k.width, z.w); ++tx) {
                uint32_t& d = z.daten[ty * z.stride + tx];
                uint32_t s = 0, p = 0;
                if (mitQuelle) {
                    int rx = tx - x;
                    if (spiegelX) rx = w - 1 - rx;
                    int qx0 = static_cast<int>(std::floor(sx + rx * fx + q->ox));
                    int qx1 = static_cast<int>(std::floor(sx + (rx + 1) * fx + q->ox));
                    if (fx <= 1) qx0 = static_cast<int>(std::floor(sx + (rx + 0.5) * fx + q->ox)), qx1 = qx0 + 1;
                    bool ok;
                    s = gdiAbtasten(qd, qs, qw, qh, qx0, qx1, qy0, qy1, modus, ok);
                    if (!ok) continue;  // outside the source: the target stays
                    // A black mono source pixel takes the target's text colour, and a white one
                    // its background colour.
                    if (q->monoNachFarbe) s = (s & 0xFFFFFF) ? q->hinten : q->vorne;
                    else if (q->farbeNachMono) s = ((s & 0xFFFFFF) == (q->quellHinten & 0xFFFFFF)) ? 0xFFFFFFFFu : 0xFF000000u;
                }
                // Where the pattern gives no pixel, the target pixel stands in for it.
                if (mitMuster && !gdiMusterPixel(m, tx, ty, p)) p = d;
                // SRCCOPY skips the general ternary evaluation; gdiRop3 takes pattern, source and
                // target in that order.
                uint32_t v = rop == SRCCOPY ? (s | 0xFF000000u) : gdiRop3(rop, p, s, d);
                // On a monochrome target, any non-black result is stored as white.
                d = mono ? ((v & 0xFFFFFF) ? 0xFFFFFFFFu : 0xFF000000u) : v;
            }
        }
    }
    cairo_surface_mark_dirty(dc->flaeche);
    cairo_region_destroy(r);
}

// Blits on a printer: the source as an image scaled into the box; bitwise
// operations become their nearest painting (white transparent for SRCAND,
// black transparent for SRCPAINT).
void gdiBltVektor(GdiDc* dc, double x, double y, double w, double h, const GdiBltQuelle* q, double sx, double sy,
                  double sw, double sh, DWORD rop)
{
    if (w == 0 || h == 0) return;  // (a zero scale would break the context for good)
    cairo_t* cr = gdiCairo(dc);
    // Without a source there is nothing to scale. A constant or the brush fills the box, and other
    // operations are dropped.
    if (!q || !gdiRop3MitQuelle(rop)) {
        uint32_t px = 0;
        if (rop == WHITENESS) px = 0xFFFFFF;
        else if (rop == BLACKNESS) px = 0;
        else if (gdiRop3MitMuster(rop)) {
            GdiMuster m = gdiMusterVon(dc, dc->z.pinsel);
            if (m.art == GdiMuster::Leer) return;
            cairo_save(cr);
            // The brush pattern is scaled from 96 pixels per inch to the printer's resolution.
            cairo_pattern_t* p = gdiMusterCairo(m, dc->geraet.logpixelsx / 96.0);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, x, y, w, h);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_restore(cr);
            return;
        } else {
            return;  // DSTINVERT and friends: nothing to invert on paper
        }
        cairo_save(cr);
        cairo_set_source_rgb(cr, ((px >> 16) & 0xFF) / 255.0, ((px >> 8) & 0xFF) / 255.0, (px & 0xFF) / 255.0);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    // A negative source size is moved onto the target: sw = -10 moves sx 10 to the left and
    // negates w, so the picture is drawn flipped.
    if (sw < 0) sx += sw, sw = -sw, x += w, w = -w;
    if (sh < 0) sy += sh, sh = -sh, y += h, h = -h;
    cairo_surface_flush(q->s);
    const auto* qd = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(q->s));
    int qs = cairo_image_surface_get_stride(q->s) / 4;
    int qw = cairo_image_surface_get_width(q->s), qh = cairo_image_surface_get_height(q->s);
    // The picture is the source box; no larger than the source itself.
    int iw = static_cast<int>(std::clamp(std::ceil(sw), 1.0, double(qw)));
    int ih = static_cast<int>(std::clamp(std::ceil(sh), 1.0, double(qh)));
    cairo_surface_t* bild = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    if (cairo_surface_status(bild) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(bild);
        return;
    }
    auto* bd = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(bild));
    int bs = cairo_image_surface_get_stride(bild) / 4;
    for (int j = 0; j < ih; ++j)
        for (int i = 0; i < iw; ++i) {
            // Source pixels are read from the truncated box start; the printer draws without
            // resampling here.
            int qx = static_cast<int>(sx) + i + q->ox, qy = static_cast<int>(sy) + j + q->oy;
            uint32_t v = 0;
            if (qx >= 0 && qy >= 0 && qx < qw && qy < qh) {
                uint32_t s = qd[qy * qs + qx] & 0xFFFFFF;
                if (q->monoNachFarbe) s = s ? q->hinten : q->vorne;
                s &= 0xFFFFFF;
                // NOTSRCCOPY paints the inverted source.
                if (rop == NOTSRCCOPY) s = ~s & 0xFFFFFF;
                // SRCAND leaves white pixels transparent, and SRCPAINT leaves black ones
                // transparent. Every other operation paints the source opaquely, and pixels
                // outside the source are transparent.
                bool durch = (rop == SRCAND && s == 0xFFFFFF) || (rop == SRCPAINT && s == 0);
                v = durch ? 0 : (s | 0xFF000000u);
            }
            bd[j * bs + i] = v;
        }
    cairo_surface_mark_dirty(bild);
    cairo_save(cr);
    // Clips to the target box; min and fabs handle a box with negative sizes.
    cairo_rectangle(cr, std::min(x, x + w), std::min(y, y + h), std::fabs(w), std::fabs(h));
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    // Stretches the picture onto the box; a negative w or h mirrors it.
    cairo_scale(cr, w / iw, h / ih);
    cairo_set_source_surface(cr, bild, 0, 0);
    // HALFTONE smooths the scaled picture; every other mode scales by nearest pixel.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             dc->z.dehnModus == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(bild);
}

// A logical box of a DC in its surface pixels (whole pixels for raster).
void gdiBltBox(GdiDc* dc, int x, int y, int w, int h, double& dx, double& dy, double& dw, double& dh)
{
    double x0, y0, x1, y1;
    // Both corners go through the DC's mapping, so the sizes come out in surface pixels and may be
    // negative when an axis is flipped.
    gdiLpNachDp(dc, x, y, x0, y0);
    gdiLpNachDp(dc, static_cast<double>(x) + w, static_cast<double>(y) + h, x1, y1);
    // Far-off boxes stay within +-2^29 pixels (integer walks never overflow).
    const double grenze = double(1 << 29);
    x0 = std::clamp(x0, -grenze, grenze), x1 = std::clamp(x1, -grenze, grenze);
    y0 = std::clamp(y0, -grenze, grenze), y1 = std::clamp(y1, -grenze, grenze);
    // Raster DCs round halves upward: 2.5 gives 3 and -2.5 gives -2.
    if (gdiIstRaster(dc)) {
        x0 = std::floor(x0 + 0.5), y0 = std::floor(y0 + 0.5), x1 = std::floor(x1 + 0.5), y1 = std::floor(y1 + 0.5);
    }
    dx = x0, dy = y0, dw = x1 - x0, dh = y1 - y0;
}

BOOL gdiBlt(GdiDc* dc, int x, int y, int w, int h, GdiDc* src, int xs, int ys, int ws, int hs, DWORD rop)
{
    // A vector DC that is already finished takes no more drawing.
    if (dc->art == GdiDcArt::Vektor && dc->abgeschlossen) return FALSE;
    bool mitQuelle = gdiRop3MitQuelle(rop);
    GdiBltQuelle q;
    double sx = 0, sy = 0, sw = 0, sh = 0;
    if (mitQuelle) {
        // An operation that reads a source needs a raster source DC with a surface.
        if (!src || !gdiIstRaster(src) || !src->flaeche) return FALSE;
        // A DIB section selected into the source is brought up to date before it is sampled.
        gdiDibEinlesen(src);
        q.s = src->flaeche;
        // The source box in the source's device pixels; its origin is added
        // while sampling.
        double ox, oy;
        gdiBltBox(src, xs, ys, ws, hs, sx, sy, sw, sh);
        ox = src->ursprung.x, oy = src->ursprung.y;
        // The box is kept relative to the source's device origin; q.ox and q.oy add the origin
        // back while sampling, so the sampled position is unchanged.
        sx -= ox, sy -= oy;
        q.ox = static_cast<int>(ox), q.oy = static_cast<int>(oy);
        bool quelleMono = gdiIstMono(src), zielMono = gdiIstMono(dc);
        if (quelleMono && !zielMono) {
            q.monoNachFarbe = true;
            // The target DC's text and background colours, converted to surface pixels, are what
            // monochrome 0 and 1 become.
            q.vorne = gdiPixelAus(dc->z.textFarbe);
            q.hinten = gdiPixelAus(dc->z.bkFarbe);
        } else if (!quelleMono && zielMono) {
            q.farbeNachMono = true;
            // The source DC's background colour is the one a colour source maps to white.
            q.quellHinten = gdiPixelAus(src->z.bkFarbe);
        }
    }
    GdiZeichnung g(dc);
    double dx, dy, dw, dh;
    gdiBltBox(dc, x, y, w, h, dx, dy, dw, dh);
    // Printer and other non-raster targets draw the source as a scaled image.
    if (!gdiIstRaster(dc)) {
        gdiBltVektor(dc, dx, dy, dw, dh, mitQuelle ? &q : nullptr, sx, sy, sw, sh, rop);
        return TRUE;
    }
    // Rotated targets use the box's mapped corners (the program blits only
    // on unrotated DCs).
    gdiBltRaster(dc, static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dw), static_cast<int>(dh),
                 mitQuelle ? &q : nullptr, sx, sy, sw, sh, rop);
    return TRUE;
}

}  // namespace

// Turns the fast paths of gdiBltRaster on or off.
void gdiBltSchnellSetzen(bool an) { gdiBltSchnell = an; }

BOOL BitBlt(HDC hdc, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc) return FALSE;
    // A recording DC only records the call.
    if (dc->art == GdiDcArt::Recorder) return dc->rec->BitBlt(hdc, x, y, w, h, src, xs, ys, rop);
    GdiDc* s = src ? gdiDc(src) : nullptr;
    // A non-null source that is not a DC fails. A null source is passed on, and gdiBlt refuses it
    // for an operation that needs one.
    if (src && !s) return FALSE;
    if (s && gdiIstRaster(s) && gdiIstRaster(dc)) {
        // BitBlt maps the source box through the source's own mapping but
        // keeps the target's size in source pixels.
        double sx, sy, sw, sh, dx, dy, dw, dh;
        // The source box is mapped with the target's width and height, through the source's own
        // mapping.
        gdiBltBox(s, xs, ys, w, h, sx, sy, sw, sh);
        gdiBltBox(dc, x, y, w, h, dx, dy, dw, dh);
        // When both mapped sizes agree within half a pixel, the blit is a plain copy. The stretch
        // mode is set to COLORONCOLOR for that one call, so no averaging happens, and then
        // restored.
        if (std::fabs(sw - dw) < 0.5 && std::fabs(sh - dh) < 0.5) {
            int ss = dc->z.dehnModus;
            dc->z.dehnModus = COLORONCOLOR;
            BOOL r = gdiBlt(dc, x, y, w, h, s, xs, ys, w, h, rop);
            dc->z.dehnModus = ss;
            return r;
        }
    }
    // Otherwise it becomes a stretch between the two mapped boxes under the DC's own stretch mode.
    return gdiBlt(dc, x, y, w, h, s, xs, ys, w, h, rop);
}

BOOL StretchBlt(HDC hdc, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc) return FALSE;
    // A recording DC only records the call.
    if (dc->art == GdiDcArt::Recorder) return dc->rec->StretchBlt(hdc, x, y, w, h, src, xs, ys, ws, hs, rop);
    GdiDc* s = src ? gdiDc(src) : nullptr;
    if (src && !s) return FALSE;
    return gdiBlt(dc, x, y, w, h, s, xs, ys, ws, hs, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc) return FALSE;
    if (dc->art == GdiDcArt::Recorder) return dc->rec->PatBlt(hdc, x, y, w, h, rop);
    // PatBlt has no source, so operations that read one fail.
    if (gdiRop3MitQuelle(rop)) return FALSE;
    return gdiBlt(dc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

namespace {

// Blits a decoded DIB through a temporary memory DC.
int gdiDibBlt(GdiDc* dc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, cairo_surface_t* bild, int bpp,
              DWORD rop)
{
    // Wraps the decoded surface as a temporary bitmap; DeleteObject removes it once the blit is
    // done.
    auto b = std::make_unique<GdiBitmap>();
    b->flaeche = bild;
    b->breite = cairo_image_surface_get_width(bild);
    b->hoehe = cairo_image_surface_get_height(bild);
    b->bpp = bpp == 1 ? 1 : 32;
    HBITMAP hb = gdiBitmaps().anlegen(std::move(b));
    // A memory DC not tied to any other DC holds the temporary bitmap.
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ alt = SelectObject(mem, hb);
    GdiDc* q = gdiDc(mem);
    // If the bitmap could not be selected, no blit happens and the result is 0.
    BOOL ok = alt ? gdiBlt(dc, x, y, w, h, q, xs, ys, ws, hs, rop) : FALSE;
    // The previous object is selected back before the DC and then the bitmap are deleted.
    SelectObject(mem, alt);
    DeleteDC(mem);
    DeleteObject(hb);
    // On success the result is the source height in rows, whatever part of it was visible.
    return ok ? std::abs(hs) : 0;
}

}  // namespace

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits,
                  const BITMAPINFO* bmi, UINT usage, DWORD rop)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || !bmi) return 0;
    // A recording DC reports the source height once the call is recorded.
    if (dc->art == GdiDcArt::Recorder)
        return dc->rec->StretchDIBits(hdc, x, y, w, h, xs, ys, ws, hs, bits, bmi, usage, rop) ? std::abs(hs) : 0;
    int bpp = 0;
    cairo_surface_t* bild = gdiDibLesen(bmi, bits, usage, &bpp);
    if (!bild) return 0;
    // In a bottom-up DIB the source's y counts from the bottom row.
    int H = cairo_image_surface_get_height(bild);
    // A bottom-up ys counts from the bottom row. With H = 100, ys = 10 and hs = 20, the source
    // starts at surface row 70 and covers DIB rows 10 to 29 from the bottom.
    int qy = bmi->bmiHeader.biHeight < 0 ? ys : H - (ys + hs);
    // A 1-bit DIB is read through its own colour table, so it blits as colour.
    return gdiDibBlt(dc, x, y, w, h, xs, qy, ws, hs, bild, 32, rop);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xs, int ys, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* bmi, UINT usage)
{
    GdiDc* dc = gdiDc(hdc);
    if (!dc || !bmi || startScan != 0) return 0;  // banded output is not used
    // A recording DC stores the call as an unscaled StretchDIBits with SRCCOPY and reports
    // `lines`.
    if (dc->art == GdiDcArt::Recorder)
        return dc->rec->StretchDIBits(hdc, x, y, static_cast<int>(w), static_cast<int>(h), xs, ys, static_cast<int>(w),
                                      static_cast<int>(h), bits, bmi, usage, SRCCOPY)
                   ? static_cast<int>(lines)
                   : 0;
    int bpp = 0;
    cairo_surface_t* bild = gdiDibLesen(bmi, bits, usage, &bpp);
    if (!bild) return 0;
    int H = cairo_image_surface_get_height(bild);
    int hi = static_cast<int>(h);
    // The source row is converted from the DIB's order as in StretchDIBits; on success the result
    // is `lines`, not the rows drawn.
    int qy = bmi->bmiHeader.biHeight < 0 ? ys : H - (ys + hi);
    // No stretching: the target box is in device pixels of the same size.
    return gdiDibBlt(dc, x, y, static_cast<int>(w), hi, xs, qy, static_cast<int>(w), hi, bild, 32, SRCCOPY) ? static_cast<int>(lines) : 0;
}
