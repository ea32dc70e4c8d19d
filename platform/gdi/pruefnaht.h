// The seam of platform/gdi/ for tests: what a test may reach beyond the
// product's own calls. Text measuring, text drawing and raster blits have
// fast paths; a test turns each off to see that the general way gives the
// same result, and counts the fonts loaded and the texts laid out to see
// what a fast path saves. A test also turns a pixel back into its colour
// and writes a picture as a BMP file to read it again. No product caller
// needs these.
// Each name keeps the prefix of the module that defines it.
// May call bild.h.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/basis/windef.h"
#include "platform/gdi/bild.h"

// bild: the colour of a pixel (the way back of plBildPixel).
inline COLORREF plBildFarbe(uint32_t px)
{
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}
// The file form of plDibSchreiben: the same with the 14-byte file header.
int plBmpSchreiben(const plBild& bild, int bits, std::vector<uint8_t>& aus);

// gdibild: switches the fast paths of raster blits (on at start); the
// general loop gives the same pixels.
void gdiBltSchnellSetzen(bool an);

// gditext: texts GetTextExtentPoint32 has laid out so far (a remembered
// width costs none).
long gdiTexteGemessen();
// Off: a run placed character by character lays out every character
// through Pango instead of showing its kept glyph; the pixels are the same.
void gdiGlyphWegSetzen(bool an);
// Characters shown from a kept glyph so far.
long gdiGlyphenGezeigt();
// The single width of character `c` in the DC's font as known so far (Pango
// units, unstretched; -1 not printable), INT_MIN when not measured yet.
int gdiEinzelBreiteBekannt(HDC hdc, unsigned char c);
// Off: the cell-height search loads every size on its way instead of
// working the steps out from the face.
void gdiZellSchaetzungSetzen(bool an);
// Off: GetTextMetrics finds the widest character by laying out every
// printable one instead of the few the face's advances name.
void gdiBreitestSchaetzungSetzen(bool an);
// Off: the cell ratio of a face comes from loading it at em 1000 through
// Pango instead of from fontconfig's match read directly.
void gdiGesichtDirektSetzen(bool an);
// Fonts loaded since the fonts were last let go: a face at a size and kind
// not loaded before, each a fontconfig match of its own.
long plSchriftenGeladen();
