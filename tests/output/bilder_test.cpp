// Tests of the picture files module (output/bilder): aspect fit, sizes of
// every kind, drawing into a memory DC at the four turns, conversions that
// round-trip through the raster image library, placeable metafile files, and
// unreadable or hostile files. Raster fixtures in tests/data/output/bilder
// (made with ImageMagick): "ecke" is 40 x 20, green with a red 10 x 10 square
// in its top-left corner; "kaputt.png" is it cut after 60 bytes (header
// whole, pixels missing), "kopf.png" cut inside the header. Metafiles with the same picture (400 x 200 units)
// are recorded by the platform's own recorder into a temporary folder.
#include "output/bilder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "output/gdi.h"
#include "platform/basis/pruefnaht.h"
#include "platform/gdi/gdi.h"
#include "platform/basis/globalmem.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_format.h"
#include "output/pruefnaht.h"
#include "platform/schreiber/pruefnaht.h"
#include "tests/platform/bildpruef.h"
#include "tests/tempmuster.h"

namespace {

using namespace bildpruef;

const COLORREF ROT = RGB(255, 0, 0), GRUEN = RGB(0, 255, 0), WEISS = RGB(255, 255, 255);

std::string fixture(const std::string& name) { return std::string(VELMO_TEST_DATA) + "/output/bilder/" + name; }

// The picture of the fixtures as Windows metafile bits, 400 x 200 units.
std::vector<uint8_t> wmfBits()
{
    HDC dc = CreateMetaFile(nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 400, 200, nullptr);
    HBRUSH gruen = CreateSolidBrush(GRUEN), rot = CreateSolidBrush(ROT);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, gruen);
    Rectangle(dc, 0, 0, 401, 201);
    SelectObject(dc, rot);
    Rectangle(dc, 0, 0, 101, 101);
    HMETAFILE mf = CloseMetaFile(dc);
    DeleteObject(gruen);
    DeleteObject(rot);
    std::vector<uint8_t> bits(GetMetaFileBitsEx(mf, 0, nullptr));
    GetMetaFileBitsEx(mf, static_cast<UINT>(bits.size()), bits.data());
    DeleteMetaFile(mf);
    return bits;
}

HGLOBAL wmfBlock()
{
    std::vector<uint8_t> b = wmfBits();
    return plGlobalAus(b.data(), b.size());
}

class BilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BildBibLaden();
        std::string muster = tempMuster("bilder_test");
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        ordner_ = muster;
        // Pictures reach the drawing layer's current target: a real bitmap one.
        ASSERT_EQ(GdiBitmapBeginn(100, 100, nullptr), 0);
        dc_ = GdiDC();
        leeren();
    }
    void TearDown() override
    {
        DeleteObject(GdiBitmapEnde());
        EXPECT_EQ(rasterbibLebend(), 0) << "an image was not freed";
        BildBibFreigeben();
        std::string befehl = "rm -rf '" + ordner_ + "'";
        EXPECT_EQ(std::system(befehl.c_str()), 0);
    }
    std::string pfad(const std::string& name) const { return ordner_ + "/" + name; }
    void leeren()
    {
        RECT r = {0, 0, 100, 100};
        FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        GdiFlush();
    }
    COLORREF an(int x, int y)
    {
        GdiFlush();
        return GetPixel(dc_, x, y);
    }
    bool leer()
    {
        GdiFlush();
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 100; x += 3)
                if (GetPixel(dc_, x, y) != WEISS) return false;
        return true;
    }
    std::string wmfDatei(const std::string& name)
    {
        HGLOBAL b = wmfBlock();
        EXPECT_EQ(MetaDateiSchreibenBox(pfad(name).c_str(), b, 400, 200, 1440), 0);
        BildSpeicherFrei(b);
        return pfad(name);
    }
    // The frame: as given, or (nullptr) the bounds of what is drawn.
    std::string emfDatei(const std::string& name, const RECT* rahmen = nullptr)
    {
        HDC dc = CreateEnhMetaFile(0, pfad(name).c_str(), rahmen, "Test");
        HBRUSH gruen = CreateSolidBrush(GRUEN), rot = CreateSolidBrush(ROT);
        RECT g = {0, 0, 400, 200}, r = {0, 0, 100, 100};
        FillRect(dc, &g, gruen);
        FillRect(dc, &r, rot);
        DeleteEnhMetaFile(CloseEnhMetaFile(dc));
        DeleteObject(gruen);
        DeleteObject(rot);
        return pfad(name);
    }

    std::string ordner_;
    HDC dc_ = 0;
};

// ---- Aspect fit ----------------------------------------------------------------------------------

TEST(BildEinpassen, FitsCentredAndOrdersCorners)
{
    // Each case is a box given as two corners, a picture size and the box expected back; for
    // example 400 x 100 in a 200 x 200 box scales to 200 x 50, leaving (200 - 50) / 2 = 75 above
    // and below, so the result is 0, 75, 200, 125.
    struct Fall {
        int box[4], w, h, erwartet[4];
    } faelle[] = {
        {{0, 0, 200, 200}, 400, 100, {0, 75, 200, 125}},    // flatter picture
        {{200, 200, 0, 0}, 400, 100, {0, 75, 200, 125}},    // corners given the other way round
        {{0, 0, 200, 200}, 100, 400, {75, 0, 125, 200}},    // narrower picture
        {{0, 0, 200, 100}, 5, 100, {50, 0, 150, 100}},      // aspect below 0.1: square
        {{0, 0, 200, 100}, 40, 0, {50, 0, 150, 100}},       // no height: square
        {{0, 0, 200, 100}, 2, 1, {0, 0, 200, 100}},         // same aspect: unchanged
        {{0, 0, 200, 0}, 400, 100, {0, -25, 200, 25}},      // no height: box aspect 1
        {{0, 0, 10, 10}, 3, 1, {0, 3, 10, 7}},              // margin cut to whole pixels
    };
    for (const Fall& f : faelle) {
        // BildEinpassen rewrites its array in place, so each case works on a copy and the case
        // table stays intact for the failure message.
        int b[4] = {f.box[0], f.box[1], f.box[2], f.box[3]};
        BildEinpassen(b, f.w, f.h);
        EXPECT_EQ(std::vector<int>(b, b + 4), std::vector<int>(f.erwartet, f.erwartet + 4))
            << f.w << " x " << f.h << " in " << f.box[0] << "," << f.box[1] << "," << f.box[2] << "," << f.box[3];
    }
}

// A 3:1 picture in a 10 x 10 box gives a margin of (10 - 10/3) / 2 = 3.333...; the int version
// cuts it to 3 and 7, while the double version keeps the fraction.
TEST(BildEinpassen, DoublesKeepTheFraction)
{
    double b[4] = {10, 10, 0, 0};
    BildEinpassenD(b, 3, 1);
    EXPECT_DOUBLE_EQ(b[0], 0);
    EXPECT_DOUBLE_EQ(b[1], (10 - 10 / 3.0) * 0.5);
    EXPECT_DOUBLE_EQ(b[2], 10);
    EXPECT_DOUBLE_EQ(b[3], 10 - (10 - 10 / 3.0) * 0.5);
}

// ---- Sizes ---------------------------------------------------------------------------------------

TEST_F(BilderTest, RasterSizesByKind)
{
    // The file kind comes from the argument, not from the file, so ecke.png asked for as BILD_JPG,
    // or with kind 7, fails like an unreadable file.
    struct Fall {
        const char* datei;
        int art, rc, w, h;
    } faelle[] = {
        {"ecke.png", BILD_PNG, 0, 40, 20},  {"ecke.bmp", BILD_BMP, 0, 40, 20},
        {"ecke.jpg", BILD_JPG, 0, 40, 20},  {"kaputt.png", BILD_PNG, 0, 40, 20},  // data cut, header whole
        {"kopf.png", BILD_PNG, -1, 0, 0},
        {"text.jpg", BILD_JPG, -1, 0, 0},   {"fehlt.bmp", BILD_BMP, -1, 0, 0},
        {"ecke.png", BILD_JPG, -1, 0, 0},   {"ecke.png", 7, -1, 0, 0},
    };
    for (const Fall& f : faelle) {
        // Preset to 99 so the test sees that both sizes are written, and set to 0, even when the
        // call returns -1.
        int w = 99, h = 99;
        EXPECT_EQ(BildGroesse(fixture(f.datei).c_str(), f.art, &w, &h), f.rc) << f.datei << " " << f.art;
        EXPECT_EQ(w, f.w) << f.datei;
        EXPECT_EQ(h, f.h) << f.datei;
    }
}

// Width in millimetres is (right - left) / units per inch * 25.4: 1440 units at 1440 per inch give
// 25.4; a zero unit count gives 144 x 72 for the same box, the values 254 units per inch would
// give.
TEST_F(BilderTest, WmfSizeFromThePlaceableHeader)
{
    struct Fall {
        int box[4], upi;
        double w, h;
    } faelle[] = {
        {{0, 0, 1440, 720}, 1440, 25.4, 12.7},
        {{0, 0, 1440, 720}, 0, 144, 72},
        {{100, 50, 354, 304}, 254, 25.4, 25.4},
    };
    // One block serves all cases; each loop overwrites g.wmf.
    HGLOBAL b = wmfBlock();
    for (const Fall& f : faelle) {
        ASSERT_EQ(MetaDateiSchreiben(pfad("g.wmf").c_str(), b, f.box, f.upi), 0);
        double w = 0, h = 0;
        EXPECT_EQ(WmfGroesse(pfad("g.wmf").c_str(), &w, &h), 0);
        EXPECT_NEAR(w, f.w, 1e-9);
        EXPECT_NEAR(h, f.h, 1e-9);
    }
    BildSpeicherFrei(b);

    // Without the key, cut inside the header, missing: -1 and both 0.
    std::vector<uint8_t> bare = wmfBits();
    bytesSchreiben(pfad("bare.wmf"), bare);
    // wmfDatei returns the path of a whole placeable file; cutting it to 15 bytes leaves the
    // 22-byte header incomplete.
    std::vector<uint8_t> kurz = bytesLesen(wmfDatei("voll.wmf"));
    kurz.resize(15);
    bytesSchreiben(pfad("kurz.wmf"), kurz);
    for (const char* n : {"bare.wmf", "kurz.wmf", "fehlt.wmf"}) {
        double w = 9, h = 9;
        EXPECT_EQ(WmfGroesse(pfad(n).c_str(), &w, &h), -1) << n;
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
}

TEST_F(BilderTest, EmfSizeFromTheFrameInMillimetres)
{
    double w = 0, h = 0;
    const RECT rahmen = {0, 0, 5000, 2500};
    // The frame of CreateEnhMetaFile is in hundredths of a millimetre, so 5000 x 2500 reads back
    // as 50 x 25 mm.
    ASSERT_EQ(EmfGroesse(emfDatei("g.emf", &rahmen).c_str(), &w, &h), 0);
    EXPECT_NEAR(w, 50, 0.01);
    EXPECT_NEAR(h, 25, 0.01);

    std::vector<uint8_t> b = bytesLesen(pfad("g.emf"));
    b.resize(b.size() / 2);  // its records reach past the end now
    bytesSchreiben(pfad("halb.emf"), b);
    for (const std::string& n : {pfad("halb.emf"), fixture("text.jpg"), pfad("fehlt.emf")}) {
        w = h = 9;
        EXPECT_EQ(EmfGroesse(n.c_str(), &w, &h), -1) << n;
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
}

// ---- Drawing at the four turns -------------------------------------------------------------------

// Where the red corner, a green point and an untouched point are after a
// 40 x 20 picture with a red top-left corner is drawn into (0, 0, 100, 100).
struct Lage {
    // Tenths of a degree. At 0 the 2:1 picture fits as 100 x 50 with 25 above, and its red
    // quarter-width, half-height corner covers 0..25 by 25..50, which holds (10, 35); the other
    // turns move that corner to the matching side.
    int drehung;
    POINT rot, gruen, weiss;
};
const Lage kLagen[] = {
    {0, {10, 35}, {80, 65}, {50, 10}},     // fitted to (0, 25, 100, 75)
    {1800, {90, 65}, {20, 35}, {50, 90}},  // both axes mirrored
    {900, {35, 90}, {65, 10}, {10, 50}},   // counter-clockwise, fitted to (25, 0, 75, 100)
    {2700, {65, 10}, {35, 90}, {90, 50}},  // clockwise
};

// Raster colours go through nahe because JPEG changes them slightly; metafiles below are compared
// exactly.
TEST_F(BilderTest, RasterFilesAtTheFourTurns)
{
    for (const char* datei : {"ecke.png", "ecke.bmp", "ecke.jpg"}) {
        for (const Lage& l : kLagen) {
            leeren();
            // Corners given the other way round are ordered first.
            BildZeichnen(100, 100, 0, 0, l.drehung, fixture(datei).c_str());
            EXPECT_TRUE(nahe(an(l.rot.x, l.rot.y), ROT)) << datei << " at " << l.drehung;
            EXPECT_TRUE(nahe(an(l.gruen.x, l.gruen.y), GRUEN)) << datei << " at " << l.drehung;
            EXPECT_EQ(an(l.weiss.x, l.weiss.y), WEISS) << datei << " at " << l.drehung;
        }
    }
}

TEST_F(BilderTest, RasterOtherTurnsDrawUnturned)
{
    // Only 0, 900, 1800 and 2700 turn a raster picture; these three values land on the unturned
    // layout of the first row of kLagen.
    for (int drehung : {450, 3600, -900}) {
        leeren();
        BildZeichnen(0, 0, 100, 100, drehung, fixture("ecke.jpg").c_str());
        EXPECT_TRUE(nahe(an(10, 35), ROT)) << drehung;
        EXPECT_TRUE(nahe(an(80, 65), GRUEN)) << drehung;
    }
}

TEST_F(BilderTest, MetafilesAtTheFourTurnsLandInTheBox)
{
    // emfDatei without a frame lets the platform take the bounds of what was drawn.
    std::string wmf = wmfDatei("ecke.wmf"), emf = emfDatei("ecke.emf");
    for (const std::string& datei : {wmf, emf}) {
        for (const Lage& l : kLagen) {
            leeren();
            BildZeichnen(0, 0, 100, 100, l.drehung, datei.c_str());
            EXPECT_EQ(an(l.rot.x, l.rot.y), ROT) << datei << " at " << l.drehung;
            EXPECT_EQ(an(l.gruen.x, l.gruen.y), GRUEN) << datei << " at " << l.drehung;
            EXPECT_EQ(an(l.weiss.x, l.weiss.y), WEISS) << datei << " at " << l.drehung;
        }
    }
}

TEST_F(BilderTest, MetafileAtAnOddAngleTurnsAboutTheTopLeftCorner)
{
    // 450: the picture swings up about (0, 25), the top-left of the fitted
    // box: its top-left corner stays red, the box's lower part stays white.
    std::string wmf = wmfDatei("ecke.wmf");
    int box[4] = {0, 0, 100, 100};
    // Called on dc_ directly, with the box as an array, instead of through BildZeichnen.
    WmfZeichnenDC(dc_, box, 450, wmf.c_str());
    // Just above y = 25, where the unturned picture would leave white; only the swung-up red
    // corner can reach it.
    EXPECT_EQ(an(4, 24), ROT);
    EXPECT_EQ(an(50, 90), WEISS);
    EXPECT_FALSE(leer());
}

TEST_F(BilderTest, ExtensionPicksTheKindIgnoringCase)
{
    // The same PNG bytes under three names: only the name with a PNG extension, in any case, is
    // drawn.
    std::vector<uint8_t> png = bytesLesen(fixture("ecke.png"));
    bytesSchreiben(pfad("Gross.PNG"), png);
    bytesSchreiben(pfad("bild.gif"), png);
    bytesSchreiben(pfad("ohne"), png);
    BildZeichnen(0, 0, 100, 100, 0, pfad("Gross.PNG").c_str());
    EXPECT_EQ(an(10, 35), ROT);
    // Cleared so that the three calls after it must each leave the area white: a .gif name, no
    // extension and no name at all.
    leeren();
    BildZeichnen(0, 0, 100, 100, 0, pfad("bild.gif").c_str());
    BildZeichnen(0, 0, 100, 100, 0, pfad("ohne").c_str());
    BildZeichnen(0, 0, 100, 100, 0, nullptr);
    EXPECT_TRUE(leer());
}

TEST_F(BilderTest, UnreadableAndHostileFilesDrawNothing)
{
    std::vector<uint8_t> voll = bytesLesen(wmfDatei("voll.wmf"));
    bytesSchreiben(pfad("bare.wmf"), wmfBits());  // no placeable key: no size, not drawn
    std::vector<uint8_t> kaputt(voll.begin(), voll.begin() + 40);
    bytesSchreiben(pfad("kaputt.wmf"), kaputt);   // records cut off
    std::vector<uint8_t> gross = voll;             // a record claiming 2^31 words
    // In the placeable file the 22-byte header is followed by the 18-byte metafile header, so
    // these four bytes are the size field of the first record, written little-endian.
    gross[22 + 18 + 0] = 0xFF, gross[22 + 18 + 1] = 0xFF, gross[22 + 18 + 2] = 0xFF, gross[22 + 18 + 3] = 0x7F;
    bytesSchreiben(pfad("gross.wmf"), gross);
    bytesSchreiben(pfad("text.emf"), {'E', 'M', 'F', ' ', 0, 0});
    bytesSchreiben(pfad("kaputt.bmp"), {'B', 'M', 0xFF, 0xFF, 0xFF, 0x7F});
    // A whole BMP header claiming 60000 x 60000 pixels: more than an image may hold.
    std::vector<uint8_t> riesig = bytesLesen(fixture("ecke.bmp"));
    // In a BMP with a 14-byte file header, offsets 18 and 22 hold width and height; the fixture's
    // 40 and 20 fit in one byte each, so setting the two low bytes gives 60000 for both.
    riesig[18] = 0x60, riesig[19] = 0xEA, riesig[22] = 0x60, riesig[23] = 0xEA;
    bytesSchreiben(pfad("riesig.bmp"), riesig);
    for (const std::string& n : {pfad("bare.wmf"), pfad("kaputt.wmf"), pfad("gross.wmf"), pfad("text.emf"),
                                 pfad("fehlt.emf"), fixture("kaputt.png"), fixture("text.jpg"), pfad("kaputt.bmp"),
                                 pfad("riesig.bmp"), pfad("fehlt.png")}) {
        // Drawn at 900 so the turned path also has to refuse each file.
        BildZeichnen(0, 0, 100, 100, 900, n.c_str());
        EXPECT_TRUE(leer()) << n;
    }
    int box[4] = {0, 0, 100, 100};
    // The raster drawers report the failure themselves with -1.
    EXPECT_EQ(RasterPngZeichnen(dc_, fixture("kaputt.png").c_str(), box, 0), -1);
    EXPECT_EQ(RasterJpgZeichnen(dc_, fixture("text.jpg").c_str(), box, 0), -1);
    EXPECT_EQ(RasterBmpZeichnen(dc_, pfad("fehlt.bmp").c_str(), box, 0), -1);
    EXPECT_EQ(RasterBmpZeichnen(dc_, pfad("riesig.bmp").c_str(), box, 0), -1);
    // A null DC is refused even for a good file.
    EXPECT_EQ(RasterBmpZeichnen(0, fixture("ecke.bmp").c_str(), box, 0), -1);
    // The same box and file with a real DC succeed, so each -1 above comes from its input alone.
    EXPECT_EQ(RasterBmpZeichnen(dc_, fixture("ecke.bmp").c_str(), box, 0), 0);
}

// ---- Conversions ---------------------------------------------------------------------------------

TEST_F(BilderTest, MetafilePictureSavedAsPngBmpJpeg)
{
    HGLOBAL b = wmfBlock();
    // The metafile is built from the locked block; the block is unlocked at once and freed at the
    // end, apart from mf.
    HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(GlobalSize(b)), static_cast<const BYTE*>(GlobalLock(b)));
    GlobalUnlock(b);
    ASSERT_NE(mf, 0u);
    // For each kind, the raster library's info and load functions read the file back; a BMP is
    // written with 8 bits per pixel, PNG and JPEG with 24.
    struct Fall {
        int art;
        const char* name;
        int (*info)(const char*, imginfo*);
        int (*laden)(const char*, imgdes*);
        int bits;
    } faelle[] = {{BILD_PNG, "m.png", pnginfo, loadpng, 24},
                  {BILD_BMP, "m.bmp", bmpinfo, loadbmp, 8},
                  {BILD_JPG, "m.jpg", jpeginfo, loadjpg, 24}};
    for (const Fall& f : faelle) {
        // 80 x 40 keeps the picture's 2:1, so (5, 5) falls in the 20 x 20 red corner and (70, 30)
        // in the green.
        ASSERT_EQ(MetaBildSpeichern(pfad(f.name).c_str(), mf, f.art, 80, 40), 0) << f.name;
        imginfo i;
        ASSERT_EQ(f.info(pfad(f.name).c_str(), &i), 0) << f.name;
        EXPECT_EQ(i.width, 80);
        EXPECT_EQ(i.height, 40);
        EXPECT_EQ(i.bpp, f.bits) << f.name;
        imgdes bild;
        // The library needs an image of the file's size and depth before loading into it.
        ASSERT_EQ(allocimage(&bild, i.width, i.height, i.bpp), 0);
        ASSERT_EQ(f.laden(pfad(f.name).c_str(), &bild), 0);
        EXPECT_TRUE(nahe(pixel(bild, 5, 5), ROT)) << f.name;
        EXPECT_TRUE(nahe(pixel(bild, 70, 30), GRUEN)) << f.name;
        freeimage(&bild);
    }
    // No size, no metafile, a failed write: -1 and no file.
    EXPECT_EQ(MetaBildSpeichern(pfad("null.png").c_str(), mf, BILD_PNG, 0, 40), -1);
    EXPECT_EQ(MetaBildSpeichern(pfad("null.png").c_str(), 0, BILD_PNG, 80, 40), -1);
    {
        // The scope ends the injected fault at the closing brace, so later calls write normally.
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Schreiben, 1, true);
        EXPECT_EQ(MetaBildSpeichern(pfad("null.png").c_str(), mf, BILD_PNG, 80, 40), -1);
    }
    // None of the three refusals leaves a file behind.
    EXPECT_FALSE(gibtEs(pfad("null.png")));
    DeleteMetaFile(mf);
    BildSpeicherFrei(b);
}

// The PNG of a metafile is drawn into one bitmap and encoded from it; the
// bytes are those of the long way: a 24-bit image of the raster library
// (a DIB section) drawn on white and written by savepng.
TEST_F(BilderTest, MetafilePngHasTheBytesOfTheRasterImageRoute)
{
    // Pen, filled ellipse, diagonal line and text exercise more than plain fills, so any
    // difference in drawing or encoding would change the bytes.
    HDC rec = CreateMetaFile(nullptr);
    SetWindowOrgEx(rec, 0, 0, nullptr);
    SetWindowExtEx(rec, 400, 200, nullptr);
    HPEN stift = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    HBRUSH rot = CreateSolidBrush(ROT);
    SelectObject(rec, stift);
    SelectObject(rec, rot);
    Ellipse(rec, 20, 20, 180, 150);
    MoveToEx(rec, 0, 199, nullptr);
    LineTo(rec, 399, 0);
    SetTextColor(rec, RGB(10, 120, 30));
    TextOut(rec, 200, 120, "Klemme X1", 9);
    HMETAFILE mf = CloseMetaFile(rec);
    DeleteObject(stift);
    DeleteObject(rot);
    ASSERT_NE(mf, 0u);
    // 203 pixels at 3 bytes are 609 bytes a row, so each row carries padding that both routes have
    // to handle alike.
    const int w = 203, h = 101;  // rows not a multiple of four bytes

    imgdes bild;
    ASSERT_EQ(allocimage(&bild, w, h, 24), 0);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ alt = SelectObject(dc, bild.hBitmap);
    RECT r = {0, 0, w, h};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The mapping changes are undone by RestoreDC before the bitmap is unselected.
    const int gesichert = SaveDC(dc);
    // With MM_ANISOTROPIC and a viewport of w x h, the metafile's own 400 x 200 window is
    // stretched onto the whole bitmap.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetTextAlign(dc, 0);
    SetStretchBltMode(dc, COLORONCOLOR);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetViewportExtEx(dc, w, h, nullptr);
    PlayMetaFile(dc, mf);
    RestoreDC(dc, gesichert);
    // Pending drawing is flushed so the image's pixels are complete before savepng reads them.
    GdiFlush();
    SelectObject(dc, alt);
    DeleteDC(dc);
    ASSERT_EQ(savepng(pfad("lang.png").c_str(), &bild, 0), 0);
    freeimage(&bild);

    ASSERT_EQ(MetaBildSpeichern(pfad("kurz.png").c_str(), mf, BILD_PNG, w, h), 0);
    DeleteMetaFile(mf);
    // Returns an empty vector when the file cannot be opened.
    auto lesen = [](const std::string& p) {
        std::vector<char> d;
        if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
            char puffer[4096];
            for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) d.insert(d.end(), puffer, puffer + n);
            std::fclose(f);
        }
        return d;
    };
    const std::vector<char> lang = lesen(pfad("lang.png")), kurz = lesen(pfad("kurz.png"));
    // Guards against both routes having produced nothing, which would also compare equal.
    ASSERT_GT(lang.size(), 100u);
    EXPECT_TRUE(lang == kurz) << lang.size() << " and " << kurz.size() << " bytes";
}

TEST_F(BilderTest, BmpToPngScaledToTheLargestSide)
{
    struct Fall {
        // Source size, side limit, expected size: the larger side is scaled to the limit and the
        // other in proportion, so 1000 x 500 at 200 gives 200 x 100; a limit of 0 or above the
        // larger side keeps the size.
        int w, h, l, ew, eh;
    } faelle[] = {
        {1000, 500, 200, 200, 100},   // w > h
        {500, 1000, 200, 100, 200},   // w < h
        {300, 300, 200, 200, 200},    // w = h
        {1000, 500, 2000, 1000, 500}, // smaller than the limit: kept
        {1000, 500, 0, 1000, 500},    // no limit
        {1000, 2, 200, 200, 1},       // thin: at least one pixel across
    };
    for (const Fall& f : faelle) {
        imgdes q;
        ASSERT_EQ(allocimage(&q, f.w, f.h, 24), 0);
        // Red left half, green right half: the scaled picture keeps the split.
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                // buffwidth is the padded row length of the image, so rows are stepped by it, not
                // by 3 * width.
                uint8_t* p = q.ibuff + static_cast<size_t>(y) * q.buffwidth + 3 * x;
                // Bytes are in blue, green, red order: the left half gets red 255, the right half
                // green 255.
                p[0] = 0, p[1] = x < f.w / 2 ? 0 : 255, p[2] = x < f.w / 2 ? 255 : 0;
            }
        ASSERT_EQ(savebmp(pfad("q.bmp").c_str(), &q, 1), 0);
        freeimage(&q);
        // BildBmpNachPng reports success with 1 and failure with 0, unlike the other functions
        // here.
        ASSERT_EQ(BildBmpNachPng(pfad("q.bmp").c_str(), pfad("z.png").c_str(), f.l), 1) << f.w << "x" << f.h;
        imginfo i;
        ASSERT_EQ(pnginfo(pfad("z.png").c_str(), &i), 0);
        EXPECT_EQ(i.width, f.ew) << f.w << "x" << f.h << " L " << f.l;
        EXPECT_EQ(i.height, f.eh) << f.w << "x" << f.h << " L " << f.l;
        imgdes z;
        ASSERT_EQ(allocimage(&z, i.width, i.height, i.bpp), 0);
        ASSERT_EQ(loadpng(pfad("z.png").c_str(), &z), 0);
        // Top-left must stay red and bottom-right green after scaling, even for the 200 x 1
        // result.
        EXPECT_TRUE(nahe(pixel(z, 0, 0), ROT));
        EXPECT_TRUE(nahe(pixel(z, i.width - 1, i.height - 1), GRUEN));
        freeimage(&z);
    }
}

TEST_F(BilderTest, BmpToPngFailuresGiveZeroAndFreeEverything)
{
    EXPECT_EQ(BildBmpNachPng(pfad("fehlt.bmp").c_str(), pfad("z.png").c_str(), 100), 0);
    EXPECT_EQ(BildBmpNachPng(fixture("text.jpg").c_str(), pfad("z.png").c_str(), 100), 0);
    // A PNG is not read as a BMP: 0.
    EXPECT_EQ(BildBmpNachPng(fixture("ecke.png").c_str(), pfad("z.png").c_str(), 100), 0);
    {
        PlFehlerScope scope;
        // With the rename failing, no z.png is found at the target afterwards.
        plFehlerSetzen(PlFehlerArt::Umbenennen, 1, true);
        EXPECT_EQ(BildBmpNachPng(fixture("ecke.bmp").c_str(), pfad("z.png").c_str(), 10), 0);
    }
    EXPECT_FALSE(gibtEs(pfad("z.png")));
    // Without the fault the same call works: 40 x 20 at limit 10 gives 10 x 5.
    EXPECT_EQ(BildBmpNachPng(fixture("ecke.bmp").c_str(), pfad("z.png").c_str(), 10), 1);
    int w = 0, h = 0;
    EXPECT_EQ(BildGroesse(pfad("z.png").c_str(), BILD_PNG, &w, &h), 0);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 5);
}

TEST_F(BilderTest, MetafileIntoANewBitmap)
{
    HGLOBAL b = wmfBlock();
    HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(GlobalSize(b)), static_cast<const BYTE*>(GlobalLock(b)));
    GlobalUnlock(b);
    // MetaZuBitmap returns a new bitmap of the asked size, which the caller deletes.
    HBITMAP bm = MetaZuBitmap(mf, 80, 40);
    ASSERT_NE(bm, 0u);
    BITMAP info;
    ASSERT_NE(GetObject(bm, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 80);
    EXPECT_EQ(info.bmHeight, 40);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ alt = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 5, 5), ROT);
    EXPECT_EQ(GetPixel(dc, 70, 30), GRUEN);
    SelectObject(dc, alt);
    DeleteDC(dc);
    DeleteObject(bm);
    // A null metafile or a zero width gives no bitmap.
    EXPECT_EQ(MetaZuBitmap(0, 80, 40), 0u);
    EXPECT_EQ(MetaZuBitmap(mf, 0, 40), 0u);
    DeleteMetaFile(mf);
    BildSpeicherFrei(b);
}

// ---- Metafile files ------------------------------------------------------------------------------

TEST_F(BilderTest, MetafileFileWithHeaderRoundTrips)
{
    std::vector<uint8_t> bits = wmfBits();
    HGLOBAL b = plGlobalAus(bits.data(), bits.size());
    // The placeable writer replaces the 5000-byte file as a whole, so its size is exactly 22 +
    // bits.size().
    bytesSchreiben(pfad("m.wmf"), std::vector<uint8_t>(5000, 0xAA));  // replaced as a whole
    // A negative left corner is stored as given.
    const int box[4] = {-10, 20, 390, 220};
    ASSERT_EQ(MetaDateiSchreiben(pfad("m.wmf").c_str(), b, box, 1440), 0);
    std::vector<uint8_t> d = bytesLesen(pfad("m.wmf"));
    ASSERT_EQ(d.size(), 22 + bits.size());
    EXPECT_EQ(std::vector<uint8_t>(d.begin() + 22, d.end()), bits);
    plWmfPlatziert k;
    ASSERT_EQ(plWmfPlatziertLesen(d.data(), d.size(), k), 0);
    EXPECT_EQ(k.links, -10);
    EXPECT_EQ(k.oben, 20);
    EXPECT_EQ(k.rechts, 390);
    EXPECT_EQ(k.unten, 220);
    EXPECT_EQ(k.einheitenProZoll, 1440);
    // The checksum sits in the last two bytes of the 22-byte header, little-endian.
    EXPECT_EQ(plWmfPruefsumme(d.data()), d[20] | (d[21] << 8));
    EXPECT_EQ(d[4] | d[5], 0);                                // handle
    EXPECT_EQ(d[16] | d[17] | d[18] | d[19], 0);              // reserved

    // 400 x 200 units at 254 per inch are 40 x 20 mm.
    ASSERT_EQ(MetaDateiSchreibenBox(pfad("box.wmf").c_str(), b, 400, 200, 254), 0);
    double w = 0, h = 0;
    EXPECT_EQ(WmfGroesse(pfad("box.wmf").c_str(), &w, &h), 0);
    EXPECT_NEAR(w, 40, 1e-9);
    EXPECT_NEAR(h, 20, 1e-9);

    // Without a box no header is written: the file is the bare bits.
    ASSERT_EQ(MetaDateiSchreiben(pfad("bar.wmf").c_str(), b, nullptr, 1440), 0);
    EXPECT_EQ(bytesLesen(pfad("bar.wmf")), bits);
    BildSpeicherFrei(b);
}

TEST_F(BilderTest, MetafileFileRefusalsLeaveNoFile)
{
    HGLOBAL b = wmfBlock();
    // A width of 40000 does not fit the header's signed 16-bit corner fields, nor 70000 its 16-bit
    // unit count; both are refused before a file is made.
    const int weit[4] = {0, 0, 40000, 200};
    EXPECT_EQ(MetaDateiSchreiben(pfad("weit.wmf").c_str(), b, weit, 1440), -1);
    EXPECT_EQ(MetaDateiSchreibenBox(pfad("weit.wmf").c_str(), b, 400, 200, 70000), -1);
    EXPECT_FALSE(gibtEs(pfad("weit.wmf")));
    EXPECT_EQ(MetaDateiSchreibenBox(pfad("null.wmf").c_str(), 0, 400, 200, 1440), -1);
    {
        PlFehlerScope scope;
        plFehlerSetzen(PlFehlerArt::Schreiben, 1, true);
        EXPECT_EQ(MetaDateiSchreibenBox(pfad("w.wmf").c_str(), b, 400, 200, 1440), -1);
    }
    EXPECT_FALSE(gibtEs(pfad("w.wmf")));
    // BildSpeicherFrei releases exactly one global block, which the count of live blocks shows; it
    // is then also called with 0.
    size_t vorher = plGlobalAnzahl();
    BildSpeicherFrei(b);
    EXPECT_EQ(plGlobalAnzahl(), vorher - 1);
    BildSpeicherFrei(0);
}

}  // namespace
