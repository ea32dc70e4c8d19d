// The fast paths of raster blits give exactly the pixels of the general
// loop: every case runs once with them and once without, on noise, and the
// targets must match pixel for pixel (clipped, overlapping, partly outside
// the source, window DCs with an origin, and cases the fast paths leave to
// the general loop).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gdi/pruefnaht.h"
#include "tests/platform/gdi_pruef.h"

namespace {

// The target is larger than the source (64x48 against 40x30), so blits of 60x40 or 45x35 reach
// past the source's right and bottom edges while still landing inside the target.
constexpr int ZW = 64, ZH = 48, QW = 40, QH = 30;

// Fills the bitmap with pseudo-random pixels from a linear congruential step. The same seed always
// gives the same noise, so the fast and the general run start from identical pixels. Seed 11 gives
// 11*1664525+1013904223 = 1032213998, and shifted right by 8 that is 4032085 for the first pixel.
void rauschen(HDC dc, HBITMAP bm, int w, int h, uint32_t saat)
{
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (uint32_t& v : p) {
        // The arithmetic wraps modulo 2^32 because the value is a uint32_t.
        saat = saat * 1664525u + 1013904223u;
        // Dropping the low 8 bits discards this generator's short-period low bits and leaves a
        // 24-bit value, so the top byte is zero.
        v = saat >> 8;
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height makes the DIB top-down, so p[0] is the top-left pixel.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    SetDIBits(dc, bm, 0, static_cast<UINT>(h), p.data(), &bi, DIB_RGB_COLORS);
}

// Owns a memory DC with a noise-filled bitmap. The destructor puts the old bitmap back before
// deleting, because a bitmap still selected into a DC is refused by DeleteObject.
struct Speicher {
    HDC dc;
    HBITMAP bm;
    HGDIOBJ alt;
    int w, h;
    Speicher(int w_, int h_, uint32_t saat, bool mono = false) : w(w_), h(h_)
    {
        dc = CreateCompatibleDC(0);
        bm = CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr);
        alt = SelectObject(dc, bm);
        rauschen(dc, bm, w, h, saat);
    }
    ~Speicher()
    {
        SelectObject(dc, alt);
        DeleteDC(dc);
        DeleteObject(bm);
    }
    // Reads every pixel in y-major order, so two runs compare as flat vectors.
    std::vector<COLORREF> pixel() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) v.push_back(GetPixel(dc, x, y));
        return v;
    }
};

// One compared case: a label, the blit to run on the target and source DCs, and whether the target
// bitmap is monochrome.
struct Fall {
    const char* was;
    std::function<void(HDC ziel, HDC quelle)> blit;
    bool mono = false;
};

// Builds a fresh target (seed 11) and source (seed 77) for each run, so any difference between the
// two calls comes only from the fast-path setting. The fast paths are switched back on before
// reading, so no later test inherits the general-loop setting.
std::vector<COLORREF> lauf(const Fall& f, bool schnell)
{
    gdiBltSchnellSetzen(schnell);
    Speicher ziel(ZW, ZH, 11, f.mono), quelle(QW, QH, 77);
    f.blit(ziel.dc, quelle.dc);
    gdiBltSchnellSetzen(true);
    return ziel.pixel();
}

// Deselects the brush before deleting it; deleting it while selected would fail.
void mitPinsel(HDC dc, HBRUSH b, const std::function<void()>& tun)
{
    HGDIOBJ alt = SelectObject(dc, b);
    tun();
    SelectObject(dc, alt);
    DeleteObject(b);
}

TEST(GdiBltSchnell, SamePixelsAsTheGeneralLoop)
{
    // Cases marked general loop are ones the fast paths should leave alone, and they are still
    // compared so that leaving them alone is checked too.
    const std::vector<Fall> faelle = {
        {"SRCCOPY", [](HDC z, HDC q) { BitBlt(z, 3, 4, 30, 20, q, 5, 6, SRCCOPY); }},
        {"SRCCOPY partly outside source and target",
         [](HDC z, HDC q) { BitBlt(z, -5, 30, 60, 40, q, 20, -4, SRCCOPY); }},
        {"SRCINVERT", [](HDC z, HDC q) { BitBlt(z, 10, 2, 40, 30, q, 0, 0, SRCINVERT); }},
        {"SRCAND", [](HDC z, HDC q) { BitBlt(z, 1, 1, 40, 30, q, 2, 3, SRCAND); }},
        {"SRCPAINT", [](HDC z, HDC q) { BitBlt(z, 20, 10, 40, 30, q, 0, 0, SRCPAINT); }},
        {"SRCCOPY onto itself, overlapping (scrolling)", [](HDC z, HDC) { BitBlt(z, 4, 3, 50, 40, z, 0, 0, SRCCOPY); }},
        {"SRCCOPY onto itself, backwards", [](HDC z, HDC) { BitBlt(z, 0, 0, 50, 40, z, 5, 2, SRCCOPY); }},
        {"SRCCOPY through a clip of two rectangles",
         [](HDC z, HDC q) {
             // Two disjoint rectangles joined give a clip of more than one rectangle.
             HRGN a = CreateRectRgn(0, 0, 20, 20), b = CreateRectRgn(30, 10, 60, 40);
             CombineRgn(a, a, b, RGN_OR);
             SelectClipRgn(z, a);
             BitBlt(z, 2, 2, 60, 40, q, 0, 0, SRCCOPY);
             DeleteObject(a);
             DeleteObject(b);
         }},
        {"SRCCOPY through a moved viewport origin",
         [](HDC z, HDC q) {
             // Target and source origins move by different amounts, so logical (0,0) lands on
             // different device pixels on each side.
             SetViewportOrgEx(z, 7, -3, nullptr);
             SetViewportOrgEx(q, -2, 1, nullptr);
             BitBlt(z, 0, 0, 40, 30, q, 0, 0, SRCCOPY);
         }},
        {"SRCCOPY stretched by 1.5 (general loop)", [](HDC z, HDC q) { StretchBlt(z, 0, 0, 60, 45, q, 0, 0, 40, 30, SRCCOPY); }},
        {"SRCCOPY mirrored (general loop)", [](HDC z, HDC q) { StretchBlt(z, 40, 0, -40, 30, q, 0, 0, 40, 30, SRCCOPY); }},
        {"SRCCOPY onto a monochrome target (general loop)", [](HDC z, HDC q) { BitBlt(z, 0, 0, 40, 30, q, 0, 0, SRCCOPY); }, true},
        {"PATCOPY solid", [](HDC z, HDC) { mitPinsel(z, CreateSolidBrush(RGB(1, 2, 3)), [&] { PatBlt(z, 5, 5, 40, 30, PATCOPY); }); }},
        {"PATCOPY hatched (general loop)",
         [](HDC z, HDC) { mitPinsel(z, CreateHatchBrush(HS_CROSS, RGB(200, 0, 0)), [&] { PatBlt(z, 0, 0, 64, 48, PATCOPY); }); }},
        {"PATCOPY with the null brush",
         [](HDC z, HDC) {
             // The stock null brush needs no deletion, so mitPinsel is not used.
             SelectObject(z, GetStockObject(NULL_BRUSH));
             PatBlt(z, 5, 5, 40, 30, PATCOPY);
         }},
        {"PATINVERT solid", [](HDC z, HDC) { mitPinsel(z, CreateSolidBrush(RGB(0x5A, 0xA5, 0x0F)), [&] { PatBlt(z, -3, 10, 80, 20, PATINVERT); }); }},
        {"BLACKNESS", [](HDC z, HDC) { PatBlt(z, 10, 10, 20, 20, BLACKNESS); }},
        {"WHITENESS", [](HDC z, HDC) { PatBlt(z, 10, 10, 70, 70, WHITENESS); }},
        {"DSTINVERT", [](HDC z, HDC) { PatBlt(z, 0, 5, 64, 30, DSTINVERT); }},
        {"DSTINVERT mirrored (general loop)", [](HDC z, HDC) { PatBlt(z, 60, 40, -30, -20, DSTINVERT); }},
        {"NOTSRCCOPY (general loop)", [](HDC z, HDC q) { BitBlt(z, 0, 0, 40, 30, q, 0, 0, NOTSRCCOPY); }},
    };
    for (const Fall& f : faelle) EXPECT_EQ(lauf(f, true), lauf(f, false)) << f.was;
}

TEST(GdiBltSchnell, WindowDcWithOriginAndClip)
{
    for (DWORD rop : {SRCCOPY, SRCINVERT, SRCAND, SRCPAINT, DSTINVERT, PATINVERT}) {
        std::vector<COLORREF> bilder[2];
        for (int k = 0; k < 2; ++k) {
            gdiBltSchnellSetzen(k == 0);
            // The surface is larger than the window part, so writes outside the clip would be
            // visible in the comparison.
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 60);
            RECT clip{2, 3, 50, 40};
            // Window at surface (10,8) with the clip given in window coordinates, which puts the
            // drawable area at surface x 12..60 and y 11..48.
            HDC z = gdiDcFensterErzeugen(s, POINT{10, 8}, &clip);
            Speicher hinten(80, 60, 5), quelle(QW, QH, 9);
            // With the clip in place, only the clipped area receives noise, and the rest of the
            // surface stays as it was created.
            BitBlt(z, -10, -8, 80, 60, hinten.dc, 0, 0, SRCCOPY);  // noise under the window
            HBRUSH b = CreateSolidBrush(RGB(0x33, 0xCC, 0x99));
            HGDIOBJ alt = SelectObject(z, b);
            // Window (-4,1) is surface (6,9), and 45x35 from source (1,2) runs past the 40x30
            // source.
            BitBlt(z, -4, 1, 45, 35, quelle.dc, 1, 2, rop);
            SelectObject(z, alt);
            DeleteObject(b);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 80; ++x) bilder[k].push_back(gdiTestPixel(s, x, y));
            // The DC is freed before the surface it draws on is destroyed.
            gdiDcFreigeben(z);
            cairo_surface_destroy(s);
        }
        gdiBltSchnellSetzen(true);
        EXPECT_EQ(bilder[0], bilder[1]) << std::hex << rop;
    }
}

}  // namespace
