// Tests of the raster image library (platform/rasterbib): info calls, loads,
// round trips, resize, rotate90, convertrgbtopal, GDI drawing into an image's
// bitmap, hostile files and failed writes. Fixtures in
// tests/data/platform/raster (made with ImageMagick): "muster" is 4 x 2,
// top row red, green, blue, white; bottom row black, yellow, red, green.
#include "platform/schreiber/rasterbib.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/basis/pruefnaht.h"
#include "platform/gdi/gdi.h"
#include "platform/schreiber/pruefnaht.h"
#include "tests/platform/bildpruef.h"
#include "tests/tempmuster.h"

namespace {

using namespace bildpruef;

// Expected colours of the 4 x 2 fixtures, indexed [y][x] with y counted from the top row, the same
// order pixel(img, x, y) is called in; kMuster[1][1] is the yellow pixel at x 1 of the bottom row.
const COLORREF kMuster[2][4] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)},
                                {RGB(0, 0, 0), RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 255, 0)}};

// Joins the test-data root with the raster folder; nothing checks that the file exists, so a
// missing fixture first shows up as an info call's error code.
std::string fixture(const std::string& name) { return std::string(VELMO_TEST_DATA) + "/platform/raster/" + name; }

// Counts the entries of a folder and skips every name that starts with '.', which drops "." and
// "..". A folder that cannot be opened gives 0, the same as an empty one.
int eintraege(const std::string& ordner)
{
    int n = 0;
    DIR* d = opendir(ordner.c_str());
    // The condition fetches the next entry and also ends the loop, both when readdir returns null
    // and when opendir failed.
    while (dirent* e = d ? readdir(d) : nullptr)
        if (e->d_name[0] != '.') ++n;
    if (d) closedir(d);
    return n;
}

// Writes one pixel straight into a 24-bit image's buffer, with y counted from the top. It assumes
// a bottom-up buffer of 3 bytes per pixel and checks neither the bits nor the bounds.
void setzen(imgdes& img, int x, int y, COLORREF c)
{
    // Buffer rows run bottom-up, so a y counted from the top maps to row biHeight - 1 - y. In a 4
    // x 2 image, (x 2, y 0) lands at buffwidth * 1 + 6. The size_t cast keeps the row offset from
    // being computed in int.
    uint8_t* z = img.ibuff + static_cast<size_t>(img.bmh->biHeight - 1 - y) * img.buffwidth + 3 * x;
    // DIB pixel bytes are stored blue, green, red, the reverse of COLORREF's order.
    z[0] = GetBValue(c), z[1] = GetGValue(c), z[2] = GetRValue(c);
}

using InfoFn = int (*)(const char*, imginfo*);
using LadeFn = int (*)(const char*, imgdes*);
using SpeicherFn = int (*)(const char*, const imgdes*, int);

// Each test gets a fresh temporary folder for its output files. The count of live images is taken
// before the test and compared after it, so an image the test forgets to free makes it fail.
class Raster : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string muster = tempMuster("rasterbib");
        // mkdtemp fills in the template in place and returns null on failure; a failed ASSERT in
        // SetUp keeps the test body from running.
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        ordner = muster;
        // The baseline is the starting count rather than zero, so images that were alive before
        // this test do not count against it.
        lebend = rasterbibLebend();
    }
    void TearDown() override
    {
        EXPECT_EQ(rasterbibLebend(), lebend) << "an image was not freed";
        // The quotes keep the folder path a single shell word. The folder is removed whether the
        // test passed or not.
        std::string befehl = "rm -rf '" + ordner + "'";
        EXPECT_EQ(std::system(befehl.c_str()), 0);
    }
    std::string pfad(const std::string& name) const { return ordner + "/" + name; }

    // Info, allocimage of the file's size and bits, and the load.
    int laden(InfoFn info, LadeFn lade, const std::string& datei, imgdes& img)
    {
        imginfo i;
        int rc = info(datei.c_str(), &i);
        // Nothing has been allocated when info fails, so the code can return at once.
        if (rc != RB_OK) return rc;
        // The image is made with the bits the file reports. The load test shows that a 4-bit BMP
        // gives an 8-bit image, so allocimage can widen the bits it is handed.
        rc = allocimage(&img, i.width, i.height, i.bpp);
        if (rc != RB_OK) return rc;
        rc = lade(datei.c_str(), &img);
        // A failed load frees the image here, so a caller frees only after RB_OK and never frees
        // twice.
        if (rc != RB_OK) freeimage(&img);
        return rc;
    }

    std::string ordner;
    // Live-image count seen in SetUp; a test that releases every image itself sets it to 0.
    int lebend = 0;
};

TEST_F(Raster, InfoGivesSizeAndBitsOfEachKind)
{
    // A path with '\' and another case is found through the file-system boundary.
    std::string verdreht = std::string(VELMO_TEST_DATA) + "/platform\\RASTER\\Muster24.BMP";
    struct Fall {
        InfoFn fn;
        std::string datei;
        int w, h, bpp;
    } faelle[] = {
        {bmpinfo, fixture("muster24.bmp"), 4, 2, 24}, {bmpinfo, fixture("muster4.bmp"), 4, 2, 4},
        {bmpinfo, fixture("farben8.bmp"), 6, 3, 8},   {bmpinfo, verdreht, 4, 2, 24},
        {pnginfo, fixture("muster.png"), 4, 2, 24},   {pnginfo, fixture("alpha.png"), 2, 2, 32},
        {pnginfo, fixture("pal.png"), 1, 8, 8},       {pnginfo, fixture("grau.png"), 1, 8, 8},
        {jpeginfo, fixture("grau.jpg"), 8, 4, 8},     {jpeginfo, fixture("farbe.jpg"), 16, 8, 24},
    };
    // Each case runs its own info function on its file, and SCOPED_TRACE puts the path into any
    // failure message.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        imginfo i;
        // ASSERT stops the whole test at the first unreadable file, and rasterbibFehlertext adds
        // the library's reason.
        ASSERT_EQ(f.fn(f.datei.c_str(), &i), RB_OK) << rasterbibFehlertext();
        EXPECT_EQ(i.width, f.w);
        EXPECT_EQ(i.height, f.h);
        EXPECT_EQ(i.bpp, f.bpp);
    }
    imginfo i;
    // A file that does not exist gives RB_FEHLER_DATEI, while an existing file of the wrong kind
    // gives RB_FEHLER_FORMAT.
    EXPECT_EQ(pnginfo(pfad("fehlt.png").c_str(), &i), RB_FEHLER_DATEI);
    EXPECT_EQ(pnginfo(fixture("muster24.bmp").c_str(), &i), RB_FEHLER_FORMAT);
    // The refused call leaves the width at 0.
    EXPECT_EQ(i.width, 0);
}

TEST_F(Raster, LoadsGiveTheFilesPixelsInABottomUpDib)
{
    struct Fall {
        InfoFn info;
        LadeFn lade;
        const char* datei;
        int bits;  // of the image allocimage makes for the file
    } faelle[] = {
        {bmpinfo, loadbmp, "muster24.bmp", 24},
        {bmpinfo, loadbmp, "muster4.bmp", 8},
        {pnginfo, loadpng, "muster.png", 24},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        imgdes img;
        ASSERT_EQ(laden(f.info, f.lade, fixture(f.datei), img), RB_OK) << rasterbibFehlertext();
        EXPECT_EQ(img.bits, f.bits);
        EXPECT_EQ(img.bmh->biHeight, 2);  // bottom-up
        EXPECT_EQ(img.bmh->biBitCount, f.bits);
        // buffwidth is the row size in bytes: 4 pixels of 3 bytes give 12, and 4 pixels of 1 byte
        // give 4. Both are already multiples of 4, so no row padding shows in these fixtures.
        EXPECT_EQ(img.buffwidth, f.bits == 8 ? 4 : 12);
        // endx and endy are the inclusive last column and row, width - 1 and height - 1, which
        // gives 3 and 1 for the 4 x 2 pattern.
        EXPECT_EQ(img.endx, 3);
        EXPECT_EQ(img.endy, 1);
        // Every pixel of both rows is compared with the pattern, so a flipped row order or swapped
        // red and blue bytes would show.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(img, x, y), kMuster[y][x]) << x << "," << y;
        EXPECT_EQ(freeimage(&img), RB_OK);
    }

    imgdes img;
    // farben8.bmp is 6 x 3 at 8 bits; its two checked pixels are read through the image's colour
    // table.
    ASSERT_EQ(laden(bmpinfo, loadbmp, fixture("farben8.bmp"), img), RB_OK);
    EXPECT_EQ(pixel(img, 4, 0), RGB(10, 20, 30));
    EXPECT_EQ(pixel(img, 5, 2), RGB(17, 18, 19));
    freeimage(&img);

    // Transparent pixels are laid on white.
    ASSERT_EQ(laden(pnginfo, loadpng, fixture("alpha.png"), img), RB_OK);
    EXPECT_EQ(img.bits, 24);
    EXPECT_EQ(pixel(img, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel(img, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(pixel(img, 1, 1), RGB(255, 0, 0));
    freeimage(&img);

    // Palette and grey PNGs into 8-bit images: a ramp from white to black.
    for (const char* datei : {"pal.png", "grau.png"}) {
        SCOPED_TRACE(datei);
        ASSERT_EQ(laden(pnginfo, loadpng, fixture(datei), img), RB_OK) << rasterbibFehlertext();
        EXPECT_EQ(img.bits, 8);
        EXPECT_EQ(pixel(img, 0, 0), RGB(255, 255, 255));
        EXPECT_EQ(pixel(img, 0, 3), RGB(145, 145, 145));
        EXPECT_EQ(pixel(img, 0, 7), RGB(0, 0, 0));
        freeimage(&img);
    }

    ASSERT_EQ(laden(jpeginfo, loadjpg, fixture("grau.jpg"), img), RB_OK);
    EXPECT_EQ(img.bits, 8);
    // JPEG is lossy, so these pixels are compared with nahe and a tolerance of 12 instead of
    // exactly.
    EXPECT_TRUE(nahe(pixel(img, 0, 0), RGB(255, 255, 255), 12));
    EXPECT_TRUE(nahe(pixel(img, 0, 3), RGB(0, 0, 0), 12));
    freeimage(&img);

    ASSERT_EQ(laden(jpeginfo, loadjpg, fixture("farbe.jpg"), img), RB_OK);
    EXPECT_TRUE(nahe(pixel(img, 7, 3), RGB(200, 40, 40), 6));
    freeimage(&img);

    // A colour file does not go into an 8-bit image.
    ASSERT_EQ(allocimage(&img, 16, 8, 8), RB_OK);
    // An 8-bit image of the file's own 16 x 8 size was allocated for a 24-bit JPEG, and the load
    // refuses it with RB_FEHLER_BITS.
    EXPECT_EQ(loadjpg(fixture("farbe.jpg").c_str(), &img), RB_FEHLER_BITS);
    freeimage(&img);
}

TEST_F(Raster, SaveAndLoadAgainKeepThePixels)
{
    struct Fall {
        const char* quelle;  // a BMP fixture
        SpeicherFn speichern;
        int param;
        InfoFn info;
        LadeFn lade;
        const char* ziel;
        int abstand;  // JPEG is lossy
    } faelle[] = {
        {"muster24.bmp", savepng, 0, pnginfo, loadpng, "a.png", 0},
        {"muster24.bmp", savebmp, 1, bmpinfo, loadbmp, "a.bmp", 0},
        {"farben8.bmp", savepng, 0, pnginfo, loadpng, "b.png", 0},
        {"farben8.bmp", savebmp, 1, bmpinfo, loadbmp, "b.bmp", 0},
    };
    // Each case loads a BMP fixture, writes it in the target format into the test folder, loads
    // that file back and compares bits, area and every pixel.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.quelle) + " -> " + f.ziel);
        imgdes a, b;
        ASSERT_EQ(laden(bmpinfo, loadbmp, fixture(f.quelle), a), RB_OK);
        ASSERT_EQ(f.speichern(pfad(f.ziel).c_str(), &a, f.param), RB_OK) << rasterbibFehlertext();
        ASSERT_EQ(laden(f.info, f.lade, pfad(f.ziel), b), RB_OK) << rasterbibFehlertext();
        // The bits survive the round trip, so an 8-bit palette image saved as PNG comes back with
        // 8 bits.
        EXPECT_EQ(b.bits, a.bits);
        ASSERT_EQ(b.endx, a.endx);
        ASSERT_EQ(b.endy, a.endy);
        // The bounds use <= because endx and endy are inclusive.
        for (int y = 0; y <= a.endy; ++y)
            for (int x = 0; x <= a.endx; ++x) EXPECT_EQ(pixel(b, x, y), pixel(a, x, y)) << x << "," << y;
        freeimage(&a);
        freeimage(&b);
    }

    // JPEG: a flat colour comes back close; an 8-bit image is written in colour.
    imgdes a, b;
    ASSERT_EQ(laden(jpeginfo, loadjpg, fixture("farbe.jpg"), a), RB_OK);
    // A flat-coloured JPEG is saved again with 75 and reloaded, and it stays within 8 of the first
    // load at (5, 5).
    ASSERT_EQ(savejpg(pfad("c.jpg").c_str(), &a, 75), RB_OK);
    ASSERT_EQ(laden(jpeginfo, loadjpg, pfad("c.jpg"), b), RB_OK);
    EXPECT_TRUE(nahe(pixel(b, 5, 5), pixel(a, 5, 5), 8));
    freeimage(&b);
    // A third argument of 0 is refused with RB_FEHLER_ARGUMENT; a is freed only after this call.
    EXPECT_EQ(savejpg(pfad("d.jpg").c_str(), &a, 0), RB_FEHLER_ARGUMENT);
    freeimage(&a);
    ASSERT_EQ(laden(bmpinfo, loadbmp, fixture("farben8.bmp"), a), RB_OK);
    ASSERT_EQ(savejpg(pfad("e.jpg").c_str(), &a, 95), RB_OK);
    imginfo i;
    ASSERT_EQ(jpeginfo(pfad("e.jpg").c_str(), &i), RB_OK);
    // An 8-bit source still gives a JPEG that jpeginfo reports as 24 bits.
    EXPECT_EQ(i.bpp, 24);
    freeimage(&a);

    // Only the working area is written.
    ASSERT_EQ(laden(bmpinfo, loadbmp, fixture("muster24.bmp"), a), RB_OK);
    // The working area becomes columns 1 to 2 and rows 1 to 1 (endy stays 1), which is a 2 x 1
    // piece of the bottom row: yellow at x 1 and red at x 2 of kMuster[1]. The reloaded file holds
    // these at x 0 and 1, with endx 1 and endy 0.
    a.stx = 1, a.endx = 2, a.sty = 1;
    ASSERT_EQ(savepng(pfad("f.png").c_str(), &a, 0), RB_OK);
    ASSERT_EQ(laden(pnginfo, loadpng, pfad("f.png"), b), RB_OK);
    EXPECT_EQ(b.endx, 1);
    EXPECT_EQ(b.endy, 0);
    EXPECT_EQ(pixel(b, 0, 0), RGB(255, 255, 0));
    EXPECT_EQ(pixel(b, 1, 0), RGB(255, 0, 0));
    freeimage(&a);
    freeimage(&b);
}

TEST_F(Raster, ResizeToHalfKeepsAColourPattern)
{
    // 8 x 4 of four 4 x 2 blocks, scaled to 2 x 2 (8-bit: the same through the palette).
    const COLORREF bloecke[2][2] = {{RGB(255, 0, 0), RGB(0, 0, 255)}, {RGB(0, 255, 0), RGB(255, 255, 255)}};
    imgdes q, z, q8, z8;
    ASSERT_EQ(allocimage(&q, 8, 4, 24), RB_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) setzen(q, x, y, bloecke[y / 2][x / 4]);
    ASSERT_EQ(allocimage(&z, 2, 2, 24), RB_OK);
    // Shrinking 8 x 4 to 2 x 2 maps each target pixel onto exactly one flat block, so the expected
    // colour is the block's colour whether the code samples pixels or averages them.
    ASSERT_EQ(resize(&q, &z), RB_OK);
    ASSERT_EQ(allocimage(&q8, 8, 4, 8), RB_OK);
    // Four colours fit into a 256-entry palette exactly, so the 8-bit copy holds the same colours
    // and its resize can be checked against the same table.
    ASSERT_EQ(convertrgbtopal(256, &q, &q8), RB_OK);
    ASSERT_EQ(allocimage(&z8, 2, 2, 8), RB_OK);
    ASSERT_EQ(resize(&q8, &z8), RB_OK);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(pixel(z, x, y), bloecke[y][x]) << x << "," << y;
            EXPECT_EQ(pixel(z8, x, y), bloecke[y][x]) << x << "," << y;
        }
    // Growing repeats pixels; mixed bits are refused.
    imgdes g;
    ASSERT_EQ(allocimage(&g, 16, 8, 24), RB_OK);
    // Doubling to 16 x 8 repeats source pixels, so the corners keep the colours of the corner
    // blocks: white at bottom-right and red at top-left.
    ASSERT_EQ(resize(&q, &g), RB_OK);
    EXPECT_EQ(pixel(g, 15, 7), RGB(255, 255, 255));
    EXPECT_EQ(pixel(g, 0, 0), RGB(255, 0, 0));
    // The 8-bit source does not go into the 24-bit target; resize needs equal bits.
    EXPECT_EQ(resize(&q8, &g), RB_FEHLER_BITS);
    // All five images are freed before TearDown counts the live ones.
    for (imgdes* b : {&q, &z, &q8, &z8, &g}) EXPECT_EQ(freeimage(b), RB_OK);
}

TEST_F(Raster, Rotate90MovesAMarkedCorner)
{
    // Source 3 x 2, white with one red pixel; target 2 x 3.
    struct Fall {
        // richtung is the direction argument. (qx, qy) is the red pixel in the 3 x 2 source and
        // (zx, zy) is where it must land in the 2 x 3 target; both are counted from the top.
        int richtung, qx, qy, zx, zy;
    } faelle[] = {
        {1, 2, 0, 0, 0},  // counter-clockwise: top-right becomes top-left
        {1, 0, 0, 0, 2},  // top-left becomes bottom-left
        {0, 0, 0, 1, 0},  // clockwise: top-left becomes top-right
        {0, 2, 1, 0, 2},  // bottom-right becomes bottom-left
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.richtung);
        imgdes q, z;
        ASSERT_EQ(allocimage(&q, 3, 2, 24), RB_OK);
        // Setting every byte of both rows to 0xFF makes the whole source white, padding included,
        // before the one red pixel is set.
        std::fill(q.ibuff, q.ibuff + q.buffwidth * 2, 0xFF);
        setzen(q, f.qx, f.qy, RGB(255, 0, 0));
        ASSERT_EQ(allocimage(&z, 2, 3, 24), RB_OK);
        // The target is allocated with width and height swapped, 2 x 3, which the turn needs.
        ASSERT_EQ(rotate90(f.richtung, &q, &z), RB_OK);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(pixel(z, x, y), x == f.zx && y == f.zy ? RGB(255, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
        freeimage(&q);
        freeimage(&z);
    }
    imgdes q, z;
    ASSERT_EQ(allocimage(&q, 3, 2, 24), RB_OK);
    ASSERT_EQ(allocimage(&z, 3, 2, 24), RB_OK);
    // A target of the source's own 3 x 2 size is refused with RB_FEHLER_GROESSE, and the direction
    // 2 is refused with RB_FEHLER_ARGUMENT.
    EXPECT_EQ(rotate90(1, &q, &z), RB_FEHLER_GROESSE);
    EXPECT_EQ(rotate90(2, &q, &z), RB_FEHLER_ARGUMENT);
    freeimage(&q);
    freeimage(&z);
}

TEST_F(Raster, ConvertRgbToPalKeepsFewColoursExactly)
{
    imgdes q, z;
    ASSERT_EQ(allocimage(&q, 5, 3, 24), RB_OK);
    const COLORREF drei[3] = {RGB(12, 34, 56), RGB(255, 255, 255), RGB(200, 0, 100)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) setzen(q, x, y, drei[(x + y) % 3]);
    ASSERT_EQ(allocimage(&z, 5, 3, 8), RB_OK);
    // The old handle is kept to show below that the conversion replaces the bitmap.
    HBITMAP vorher = z.hBitmap;
    ASSERT_EQ(convertrgbtopal(256, &q, &z), RB_OK);
    EXPECT_EQ(z.bits, 8);
    // colors counts only the three colours in use, not 256.
    EXPECT_EQ(z.colors, 3);
    EXPECT_NE(z.hBitmap, vorher);  // a new table needs a new DIB section
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(z, x, y), drei[(x + y) % 3]);
    // The palette file keeps the three colours.
    ASSERT_EQ(savebmp(pfad("p.bmp").c_str(), &z, 1), RB_OK);
    imginfo i;
    ASSERT_EQ(bmpinfo(pfad("p.bmp").c_str(), &i), RB_OK);
    // The saved file stays an 8-bit palette file.
    EXPECT_EQ(i.bpp, 8);

    // More colours than allowed: each pixel near its own colour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) setzen(q, x, y, RGB(x * 60, y * 120, 255 - x * 50));
    ASSERT_EQ(convertrgbtopal(8, &q, &z), RB_OK);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_TRUE(nahe(pixel(z, x, y), RGB(x * 60, y * 120, 255 - x * 50), 128));
    // Swapping the images gives an 8-bit source and a 24-bit target, which is refused with
    // RB_FEHLER_BITS; a count of 300 colours is refused with RB_FEHLER_ARGUMENT.
    EXPECT_EQ(convertrgbtopal(256, &z, &q), RB_FEHLER_BITS);
    EXPECT_EQ(convertrgbtopal(300, &q, &z), RB_FEHLER_ARGUMENT);
    freeimage(&q);
    freeimage(&z);
}

TEST_F(Raster, GdiDrawingIntoTheBitmapIsWhatIsSaved)
{
    imgdes img;
    ASSERT_EQ(allocimage(&img, 20, 10, 24), RB_OK);
    // A memory DC compatible with the screen; selecting the image's bitmap into it makes GDI draw
    // into the image.
    HDC dc = CreateCompatibleDC(0);
    ASSERT_NE(dc, HDC{0});
    // A non-null old object shows that the selection worked; it is kept so that it can be selected
    // back before the DC is deleted.
    HGDIOBJ alt = SelectObject(dc, img.hBitmap);
    ASSERT_NE(alt, HGDIOBJ{0});
    RECT r{0, 0, 20, 10};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ altStift = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 0, 5, nullptr);
    // LineTo leaves out its end point, but (20, 5) is already past the 20-pixel row anyway. The
    // line therefore covers x 0 to 19 of row 5, which is why x 19 is checked after the reload.
    LineTo(dc, 20, 5);
    // The buffer is the bitmap: a pixel written there is what GDI reads.
    setzen(img, 2, 8, RGB(255, 0, 0));
    // GetPixel reads, through the DC, what setzen wrote into the buffer, with no flush in between.
    EXPECT_EQ(GetPixel(dc, 2, 8), RGB(255, 0, 0));
    // The pen and then the bitmap are selected back before the DC is deleted, so neither stays
    // selected into a deleted DC.
    SelectObject(dc, altStift);
    SelectObject(dc, alt);
    DeleteDC(dc);

    // The PNG is written from the buffer, so it holds both the GDI line and the red pixel.
    ASSERT_EQ(savepng(pfad("gdi.png").c_str(), &img, 0), RB_OK);
    imgdes b;
    ASSERT_EQ(laden(pnginfo, loadpng, pfad("gdi.png"), b), RB_OK);
    EXPECT_EQ(pixel(b, 3, 5), RGB(0, 0, 0));
    EXPECT_EQ(pixel(b, 19, 5), RGB(0, 0, 0));
    EXPECT_EQ(pixel(b, 3, 2), RGB(255, 255, 255));
    EXPECT_EQ(pixel(b, 2, 8), RGB(255, 0, 0));
    freeimage(&b);

    // The header with its colour table behind it is a whole BITMAPINFO: an
    // 8-bit image drawn by StretchDIBits shows its palette colours.
    imgdes acht;
    ASSERT_EQ(laden(bmpinfo, loadbmp, fixture("farben8.bmp"), acht), RB_OK);
    dc = CreateCompatibleDC(0);
    alt = SelectObject(dc, img.hBitmap);
    // StretchDIBits copies the 6 x 3 palette image at scale 1 onto the top-left corner of the
    // 24-bit bitmap; a non-zero return means lines were drawn.
    EXPECT_NE(StretchDIBits(dc, 0, 0, 6, 3, 0, 0, 6, 3, acht.ibuff, reinterpret_cast<const BITMAPINFO*>(acht.bmh),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    SelectObject(dc, alt);
    DeleteDC(dc);
    // The copied area now shows farben8's palette colours, the same values the load test reads at
    // (4, 0) and (5, 2).
    EXPECT_EQ(pixel(img, 4, 0), RGB(10, 20, 30));
    EXPECT_EQ(pixel(img, 5, 2), RGB(17, 18, 19));
    EXPECT_EQ(pixel(img, 1, 1), RGB(255, 255, 0));
    freeimage(&acht);
    freeimage(&img);
}

TEST_F(Raster, BitmapIsWrittenAsThePngOfItsPixels)
{
    // A bitmap drawn on (odd width: BGR rows are padded, the bitmap's are
    // not) gives the bytes savepngbgr makes of its pixels read out.
    HDC dc = CreateCompatibleDC(0);
    // A 32-bit bitmap with no initial bits. Its width is 37 so that a 24-bit row, 111 bytes, is
    // not a multiple of 4.
    HBITMAP bm = CreateBitmap(37, 11, 1, 32, nullptr);
    HGDIOBJ alt = SelectObject(dc, bm);
    ASSERT_NE(alt, HGDIOBJ{0});
    RECT r{0, 0, 37, 11};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ altStift = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 37, 9);
    // Two marked pixels, one near the top-left and one at the bottom-right corner (36, 10), show
    // whether rows or columns come out swapped or flipped.
    SetPixel(dc, 2, 1, RGB(200, 30, 7));
    SetPixel(dc, 36, 10, RGB(0, 90, 250));
    SelectObject(dc, altStift);
    SelectObject(dc, alt);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 37;
    // A negative height asks GetDIBits for a top-down copy, so row 0 of bgr is the bitmap's top
    // row.
    bi.bmiHeader.biHeight = -11;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    // Rows of a 24-bit DIB are padded to 4 bytes: 37 * 3 = 111 rounds up to 112.
    const size_t zeile = (37 * 3 + 3) & ~size_t{3};
    std::vector<uint8_t> bgr(zeile * 11);
    // GetDIBits returns the number of lines copied, 11 here. The bitmap must not be selected into
    // a DC during this call, which is why SelectObject(dc, alt) ran first.
    ASSERT_EQ(GetDIBits(dc, bm, 0, 11, bgr.data(), &bi, DIB_RGB_COLORS), 11);
    DeleteDC(dc);
    // savepngbgr is given the padded stride, so the padding byte at the end of each row is
    // skipped.
    ASSERT_EQ(savepngbgr(pfad("bgr.png").c_str(), bgr.data(), 37, 11, zeile), RB_OK);
    // savepngbitmap reads the bitmap's pixels itself, and its file must match the BGR one byte for
    // byte.
    ASSERT_EQ(savepngbitmap(pfad("bitmap.png").c_str(), bm), RB_OK) << rasterbibFehlertext();
    DeleteObject(bm);
    EXPECT_EQ(bytesLesen(pfad("bitmap.png")), bytesLesen(pfad("bgr.png")));
    imgdes b;
    ASSERT_EQ(laden(pnginfo, loadpng, pfad("bitmap.png"), b), RB_OK);
    EXPECT_EQ(pixel(b, 2, 1), RGB(200, 30, 7));
    EXPECT_EQ(pixel(b, 36, 10), RGB(0, 90, 250));
    // (0, 5) is the start of the line and is black; (20, 0) is untouched white background.
    EXPECT_EQ(pixel(b, 0, 5), RGB(0, 0, 0));
    EXPECT_EQ(pixel(b, 20, 0), RGB(255, 255, 255));
    freeimage(&b);

    // An image's DIB section: what was written into its bits is written.
    imgdes img;
    ASSERT_EQ(laden(bmpinfo, loadbmp, fixture("muster24.bmp"), img), RB_OK);
    // The changed pixel is written into the buffer only. Byte-equal files therefore show that
    // savepngbitmap reads the image's DIB section, where setzen wrote.
    setzen(img, 1, 1, RGB(1, 2, 3));
    ASSERT_EQ(savepng(pfad("bild.png").c_str(), &img, 0), RB_OK);
    ASSERT_EQ(savepngbitmap(pfad("bildbitmap.png").c_str(), img.hBitmap), RB_OK);
    EXPECT_EQ(bytesLesen(pfad("bildbitmap.png")), bytesLesen(pfad("bild.png")));
    freeimage(&img);

    // A null bitmap is refused with RB_FEHLER_ARGUMENT, and no file appears.
    EXPECT_EQ(savepngbitmap(pfad("keine.png").c_str(), HBITMAP{0}), RB_FEHLER_ARGUMENT);
    EXPECT_FALSE(gibtEs(pfad("keine.png")));
}

TEST_F(Raster, HostileAndTruncatedFilesAreRefused)
{
    // Takes the bytes by value and writes v little-endian into the four bytes at 'at', leaving the
    // fixture untouched.
    auto le32 = [](std::vector<uint8_t> d, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return d;
    };
    // Cuts a copy down to at most n bytes; a file that is already shorter stays as it is.
    auto kurz = [](std::vector<uint8_t> d, size_t n) {
        d.resize(std::min(n, d.size()));
        return d;
    };
    const auto bmp = bytesLesen(fixture("muster24.bmp"));
    const auto bmp8 = bytesLesen(fixture("farben8.bmp"));
    const auto png = bytesLesen(fixture("muster.png"));
    const auto jpg = bytesLesen(fixture("farbe.jpg"));
    // Cut inside the compressed data: after the IDAT chunk's header, after
    // the JPEG's start-of-scan header.
    auto suchen = [](const std::vector<uint8_t>& d, std::vector<uint8_t> was) {
        // Gives the offset of the first match, or the data size when there is no match, which the
        // ASSERT_LT below catches.
        return static_cast<size_t>(std::search(d.begin(), d.end(), was.begin(), was.end()) - d.begin());
    };
    // The chunk's data starts right after the 4-byte type "IDAT", so + 8 cuts 4 bytes into the
    // compressed data.
    const size_t idat = suchen(png, {'I', 'D', 'A', 'T'}) + 8;
    const size_t sos = suchen(jpg, {0xFF, 0xDA}) + 16;
    ASSERT_LT(idat, png.size());
    ASSERT_LT(sos, jpg.size());
    auto png2 = png;
    // Offset 24 is the IHDR bit depth: 8 signature bytes, the chunk's 4-byte length and 4-byte
    // type, then 4 bytes each of width (at 16) and height (at 20).
    png2[24] = 3;  // bit depth 3
    // The BMP cases patch header fields at fixed offsets: 10 is the offset of the pixel bits, 18
    // the width and 22 the height. At 26 one write sets planes and bit count together (0x00070001
    // is 1 plane and 7 bits), and 46 is the colour count.
    struct Fall {
        const char* was;
        InfoFn info;
        LadeFn lade;
        std::vector<uint8_t> daten;
        bool infoGeht;  // the header alone is sound
    } faelle[] = {
        {"bmp negative width", bmpinfo, loadbmp, le32(bmp, 18, static_cast<uint32_t>(-5)), false},
        {"bmp huge width", bmpinfo, loadbmp, le32(bmp, 18, 0x7FFFFFFF), false},
        {"bmp huge height", bmpinfo, loadbmp, le32(bmp, 22, 0x40000000), false},
        {"bmp zero height", bmpinfo, loadbmp, le32(bmp, 22, 0), false},
        {"bmp bit count 7", bmpinfo, loadbmp, le32(bmp, 26, 0x00070001), false},
        {"bmp huge palette", bmpinfo, loadbmp, le32(bmp8, 46, 0x10000000), false},
        {"bmp bits beyond the file", bmpinfo, loadbmp, le32(bmp, 10, 0xFFFFFF00), false},
        {"bmp truncated", bmpinfo, loadbmp, kurz(bmp, 60), false},
        {"bmp empty", bmpinfo, loadbmp, {}, false},
        {"png truncated in the header", pnginfo, loadpng, kurz(png, 20), false},
        {"png bad bit depth", pnginfo, loadpng, png2, false},
        {"png zero width", pnginfo, loadpng, le32(png, 16, 0), false},
        {"png truncated in the data", pnginfo, loadpng, kurz(png, idat), true},
        {"jpeg truncated", jpeginfo, loadjpg, kurz(jpg, sos), true},
        {"jpeg only its start", jpeginfo, loadjpg, kurz(jpg, 3), false},
        {"jpeg of a png", jpeginfo, loadjpg, png, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::string datei = pfad("feind");
        // Every case overwrites the same file name.
        bytesSchreiben(datei, f.daten);
        imginfo i;
        int rc = f.info(datei.c_str(), &i);
        // Where only the compressed data is cut, the header still reads and info must succeed;
        // every other case must already fail at info with a negative code.
        if (f.infoGeht) EXPECT_EQ(rc, RB_OK) << rasterbibFehlertext();
        else EXPECT_LT(rc, 0);
        imgdes img;
        // The target is a fixed 16 x 8 24-bit image, not one sized from the file, so the load
        // alone must refuse the data.
        ASSERT_EQ(allocimage(&img, 16, 8, 24), RB_OK);
        EXPECT_LT(f.lade(datei.c_str(), &img), 0);
        // Each refusal must leave a non-empty error text.
        EXPECT_NE(std::string(rasterbibFehlertext()), "");
        freeimage(&img);
    }

    // Stray bytes between two markers leave the picture whole: it loads.
    auto streu = jpg;
    // sos - 16 is the position of the 0xFF 0xDA marker, so the three bytes sit just before the
    // start-of-scan marker, between two markers.
    streu.insert(streu.begin() + static_cast<long>(sos - 16), {0x12, 0x34, 0x56});
    bytesSchreiben(pfad("streu.jpg"), streu);
    imgdes img;
    ASSERT_EQ(laden(jpeginfo, loadjpg, pfad("streu.jpg"), img), RB_OK) << rasterbibFehlertext();
    EXPECT_TRUE(nahe(pixel(img, 3, 3), RGB(200, 40, 40), 6));
    freeimage(&img);

    // Sizes beyond the limits never reach the allocator.
    EXPECT_EQ(allocimage(&img, 30001, 1, 24), RB_FEHLER_GROESSE);
    EXPECT_EQ(allocimage(&img, 8192, 8193, 8), RB_FEHLER_GROESSE);
    EXPECT_EQ(allocimage(&img, 0, 5, 24), RB_FEHLER_GROESSE);
    // img was freed above, and none of the refused calls put a buffer into it.
    EXPECT_EQ(img.ibuff, nullptr);
}

TEST_F(Raster, FailedWritesLeaveNoFile)
{
    struct Fall {
        SpeicherFn speichern;
        int param;
        // art chooses the file step that plFehlerSetzen makes fail: writing, renaming or opening.
        PlFehlerArt art;
    } faelle[] = {
        {savepng, 0, PlFehlerArt::Schreiben},
        {savebmp, 1, PlFehlerArt::Umbenennen},
        {savejpg, 75, PlFehlerArt::Oeffnen},
        {savejpg, 75, PlFehlerArt::Schreiben},
    };
    imgdes img;
    ASSERT_EQ(allocimage(&img, 4, 4, 24), RB_OK);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.art));
        std::string datei = pfad("neu.bild");
        {
            PlFehlerScope scope;
            plFehlerSetzen(f.art, 1, true);
            // Every failure, whichever step broke, comes back as RB_FEHLER_SCHREIBEN.
            EXPECT_EQ(f.speichern(datei.c_str(), &img, f.param), RB_FEHLER_SCHREIBEN);
        }
        // The target name must not exist after the failure.
        EXPECT_FALSE(gibtEs(datei));
        EXPECT_EQ(eintraege(ordner), 0);  // no temporary file left behind
    }
    // An old file survives a failed replacement.
    ASSERT_EQ(savepng(pfad("alt.png").c_str(), &img, 0), RB_OK);
    auto vorher = bytesLesen(pfad("alt.png"));
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Umbenennen, 1);
        // savebmp is run onto the name of the PNG made just before, with renaming made to fail;
        // the old file must keep its bytes.
        EXPECT_EQ(savebmp(pfad("alt.png").c_str(), &img, 1), RB_FEHLER_SCHREIBEN);
    }
    EXPECT_EQ(bytesLesen(pfad("alt.png")), vorher);
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Lesen, 1);
        // A failing read makes loadpng return RB_FEHLER_DATEI, although the 4 x 4 file would fit
        // img.
        EXPECT_EQ(loadpng(pfad("alt.png").c_str(), &img), RB_FEHLER_DATEI);
    }
    freeimage(&img);
}

TEST_F(Raster, DescriptorsAreCheckedBeforeUse)
{
    imgdes a, kopie;
    ASSERT_EQ(allocimage(&a, 4, 4, 24), RB_OK);
    // copyimgdes copies the descriptor, so both descriptors share one buffer and one bitmap.
    ASSERT_EQ(copyimgdes(&a, &kopie), RB_OK);
    EXPECT_EQ(kopie.ibuff, a.ibuff);
    EXPECT_EQ(kopie.hBitmap, a.hBitmap);
    // Handing over: free one copy; the other is then stale and refused.
    EXPECT_EQ(freeimage(&kopie), RB_OK);
    EXPECT_EQ(kopie.ibuff, nullptr);
    // After kopie is freed, a still points at the released image. Both freeimage and savepng
    // refuse it with RB_FEHLER_BILD, and savepng writes no file.
    EXPECT_EQ(freeimage(&a), RB_FEHLER_BILD);
    EXPECT_EQ(savepng(pfad("x.png").c_str(), &a, 0), RB_FEHLER_BILD);
    EXPECT_FALSE(gibtEs(pfad("x.png")));

    ASSERT_EQ(allocimage(&a, 4, 4, 24), RB_OK);
    a.endx = 4;  // area past the image
    EXPECT_EQ(savepng(pfad("x.png").c_str(), &a, 0), RB_FEHLER_BILD);
    // endx goes back to 3 so that freeimage accepts the descriptor.
    a.endx = 3;
    EXPECT_EQ(freeimage(&a), RB_OK);

    // 12 bits are refused with RB_FEHLER_BITS.
    EXPECT_EQ(allocimage(&a, 4, 4, 12), RB_FEHLER_BITS);
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Speicher, 1);
        // An injected allocation failure gives RB_FEHLER_SPEICHER.
        EXPECT_EQ(allocimage(&a, 4, 4, 24), RB_FEHLER_SPEICHER);
    }
    EXPECT_EQ(allocimage(nullptr, 4, 4, 24), RB_FEHLER_ARGUMENT);

    // Release at exit frees what is left.
    int vorher = rasterbibLebend();
    ASSERT_EQ(allocimage(&a, 2, 2, 8), RB_OK);
    ASSERT_EQ(allocimage(&kopie, 2, 2, 24), RB_OK);
    // rasterbibFreigeben returns how many images it freed, vorher + 2, and afterwards none is
    // alive.
    EXPECT_EQ(rasterbibFreigeben(), vorher + 2);
    EXPECT_EQ(rasterbibLebend(), 0);
    // rasterbibLaden starts the library again after the release.
    EXPECT_EQ(rasterbibLaden(), RB_OK);
    // Every image was released, so TearDown must expect 0 live images, not the count taken in
    // SetUp.
    lebend = 0;
}

}  // namespace
