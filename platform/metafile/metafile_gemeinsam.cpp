// The recording, recorder members and player steps the WMF and EMF modules
// share; see metafile_gemeinsam.h. Prefix `meta`. Calls the public GDI
// calls, gdiint.h for recording DCs, bild.h and metafile_int.h.
#include "platform/metafile/metafile_gemeinsam.h"

#include <map>

namespace {

// The recordings of live metafile DCs. A DC deleted without being closed
// (DeleteDC) leaves its entry, which the next start of a recording sweeps
// away.
std::map<HDC, std::unique_ptr<metaAufnahme>>& metaAufnahmen()
{
    // Each entry owns its recording from the start of the recording until it is closed or swept
    // away. The map is built on first use.
    static std::map<HDC, std::unique_ptr<metaAufnahme>> m;
    return m;
}
void metaFegen()
{
    // An entry is kept only while its handle still names a DC of the recorded kind whose recorder
    // context is this very recording. A reused handle now pointing at another recording fails the
    // pointer comparison and is erased.
    auto& m = metaAufnahmen();
    for (auto it = m.begin(); it != m.end();)
        it = gdiDcArt(it->first) == it->second->art && metaRec(it->first) == it->second.get() ? std::next(it) : m.erase(it);
}

// PatBlt rectangles with brush `br`, then the DC's own brush again.
BOOL metaMitPinsel(HDC hdc, HBRUSH br, const std::vector<RECT>& rechtecke, DWORD rop)
{
    // Without a recording nothing is drawn, and FALSE is returned.
    metaAufnahme* a = metaRec(hdc);
    if (!a) return FALSE;
    // A brush that cannot be selected into the recording stops the call before any PatBlt record
    // is written.
    if (br && !a->auswaehlen(br)) return FALSE;
    BOOL ok = TRUE;
    // Every rectangle is tried even after one fails, and the result is FALSE if any failed.
    for (const RECT& r : rechtecke)
        if (!a->patBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, rop)) ok = FALSE;
    // The DC's own brush is written back only when a brush was swapped in and differs from it.
    // With br 0 (inverting), no selection is ever recorded.
    HGDIOBJ eigen = GetCurrentObject(hdc, OBJ_BRUSH);
    if (br && eigen && eigen != br) a->auswaehlen(eigen);
    return ok;
}

// The four one-pixel edges of a rectangle, without overlap (so an inverting
// frame inverts each pixel once).
std::vector<RECT> metaRahmen(const RECT& r)
{
    // For r = {0,0,10,5} this gives top {0,0,10,1}, bottom {0,4,10,5}, left {0,1,1,4} and right
    // {9,1,10,4}. The side edges skip the corner rows the top and bottom already cover.
    return {{r.left, r.top, r.right, r.top + 1}, {r.left, r.bottom - 1, r.right, r.bottom},
            {r.left, r.top + 1, r.left + 1, r.bottom - 1}, {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
}

}  // namespace

// ---- Recording ---------------------------------------------------------------------

metaAufnahme* metaRec(HDC hdc) { return static_cast<metaAufnahme*>(gdiDcRecorderKontext(hdc)); }

HDC metaAufnahmeBeginnen(std::unique_ptr<metaAufnahme> a, LPCSTR datei, const GdiRecorder& rec, int art)
{
    if (datei) {
        // The name is copied into the recording, so the caller's string need not outlive this
        // call.
        a->datei = datei;
        a->mitDatei = true;
    }
    a->art = art;
    HDC hdc = gdiDcRecorderErzeugen(&rec, a.get(), art);
    // On failure `a` goes out of scope here and its recording is destroyed.
    if (!hdc) return 0;
    // Sweeping runs on every start, so stale entries never outlive the next recording.
    metaFegen();
    metaAufnahmen()[hdc] = std::move(a);
    return hdc;
}

bool metaAufnahmeSchliessen(HDC hdc, int art, std::vector<uint8_t>& bits)
{
    bits.clear();
    // The kind is checked first, so a close call for one format cannot end a DC of the other.
    if (gdiDcArt(hdc) != art) return false;
    auto it = metaAufnahmen().find(hdc);
    if (it == metaAufnahmen().end()) return false;
    // The recording leaves the map and the DC is freed before the bits are built. The DC is
    // therefore gone even when writing the file fails below.
    std::unique_ptr<metaAufnahme> a = std::move(it->second);
    metaAufnahmen().erase(it);
    gdiDcFreigeben(hdc);
    bits = a->fertig();
    if (a->mitDatei && metaDateiSchreiben(a->datei, bits) != 0) {
        bits.clear();
        // The bits are cleared, so a failed close hands back nothing even though the recording was
        // finished.
        return metaFehler("file cannot be written"), false;
    }
    return true;
}

BOOL metaFillRect(HDC hdc, const RECT* rc, HBRUSH br) { return rc && br ? metaMitPinsel(hdc, br, {*rc}, PATCOPY) : FALSE; }
BOOL metaFrameRect(HDC hdc, const RECT* rc, HBRUSH br) { return rc && br ? metaMitPinsel(hdc, br, metaRahmen(*rc), PATCOPY) : FALSE; }
BOOL metaInvertRect(HDC hdc, const RECT* rc) { return rc ? metaMitPinsel(hdc, 0, {*rc}, DSTINVERT) : FALSE; }
BOOL metaDrawFocusRect(HDC hdc, const RECT* rc) { return rc ? metaMitPinsel(hdc, 0, metaRahmen(*rc), DSTINVERT) : FALSE; }
BOOL metaFillRgn(HDC hdc, HRGN rgn, HBRUSH br)
{
    std::vector<RECT> r;
    if (!br || !gdiRgnRechtecke(rgn, r)) return FALSE;
    return metaMitPinsel(hdc, br, r, PATCOPY);
}
BOOL metaPatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    metaAufnahme* a = metaRec(hdc);
    return a ? a->patBlt(hdc, x, y, w, h, rop) : FALSE;
}

// Blits from a DC record the source pixels as a DIB; without a source they
// are a PatBlt.
BOOL metaStretchBlt(HDC hdc, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop)
{
    if (!src) return metaPatBlt(hdc, x, y, w, h, rop);
    std::vector<uint8_t> dib;
    // The destination's text and background colours stand in for black and white when the source
    // is monochrome.
    if (!metaDibAusDc(src, xs, ys, ws, hs, GetTextColor(hdc), GetBkColor(hdc), dib)) return FALSE;
    metaAufnahme* a = metaRec(hdc);
    if (!a) return FALSE;
    // This splits the packed DIB into its header and its pixels. The source offset is 0,0 because
    // the DIB holds only the copied rectangle.
    size_t kopf = plDibKopfGroesse(dib.data(), dib.size());
    return a->dib(hdc, {x, y, w, h, 0, 0, ws, hs, dib.data(), kopf, dib.data() + kopf, dib.size() - kopf, rop});
}
BOOL metaBitBlt(HDC hdc, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop)
{
    return metaStretchBlt(hdc, x, y, w, h, src, xs, ys, w, h, rop);
}
BOOL metaStretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits,
                       const BITMAPINFO* bmi, UINT usage, DWORD rop)
{
    size_t kopf, n;
    // Only RGB-colour DIBs are recorded. metaDibGroessen supplies the byte counts of the header
    // and of the pixels.
    if (!bits || usage != DIB_RGB_COLORS || !metaDibGroessen(bmi, usage, kopf, n)) return FALSE;
    metaAufnahme* a = metaRec(hdc);
    if (!a) return FALSE;
    return a->dib(hdc, {x, y, w, h, xs, ys, ws, hs, reinterpret_cast<const uint8_t*>(bmi), kopf,
                        static_cast<const uint8_t*>(bits), n, rop});
}

void metaSchriftBytesSchreiben(plLeSchreiber& s, const LOGFONT& f)
{
    // This order is the record layout: metaSchriftBytesLesen must read the same eight fields in
    // the same sequence.
    for (BYTE b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                   f.lfQuality, f.lfPitchAndFamily})
        s.u8(b);
}
void metaSchriftBytesLesen(plLeLeser& l, LOGFONT& f)
{
    for (BYTE* b : {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet, &f.lfOutPrecision, &f.lfClipPrecision,
                    &f.lfQuality, &f.lfPitchAndFamily})
        *b = l.u8();
}

// ---- Playing -----------------------------------------------------------------------

HGDIOBJ metaMusterPinsel(const plBild& bild, UINT usage)
{
    HGDIOBJ br = 0;
    if (usage == DIB_RGB_COLORS) {
        // One plane at 32 bits per pixel, matching the pixels plBild holds.
        HBITMAP bm = CreateBitmap(bild.breite, bild.hoehe, 1, 32, bild.pixel.data());
        br = bm ? CreatePatternBrush(bm) : 0;
        if (bm) DeleteObject(bm);
    }
    // A non-RGB usage, or a failure at either step, yields a solid black brush instead.
    return br ? br : CreateSolidBrush(RGB(0, 0, 0));
}

void metaObjektLoeschen(HDC dc, HGDIOBJ h)
{
    DWORD art = GetObjectType(h);
    // The stock substitute is the white brush for brushes, the system font for fonts, and the
    // black pen for every other kind.
    if (GetCurrentObject(dc, art) == h)
        SelectObject(dc, GetStockObject(art == OBJ_BRUSH ? WHITE_BRUSH : art == OBJ_FONT ? SYSTEM_FONT : BLACK_PEN));
    DeleteObject(h);
}

void metaDibMalen(HDC dc, const uint8_t* kopf, size_t nKopf, const plBild& bild, int x, int y, int w, int h, int xs,
                  int ys, int ws, int hs, DWORD rop)
{
    plLeLeser l(kopf, nKopf);
    // A 12-byte header is always bottom-up. Otherwise the size is followed by the width (skipped)
    // and the height, and a positive height means bottom-up.
    bool vonUnten = l.u32() == 12 || (l.u32(), l.i32() > 0);
    // For example, with hoehe 100, ys 10 and hs 20, the source rows become 70..89 counted from the
    // top.
    if (vonUnten) ys = bild.hoehe - ys - hs;
    BITMAPINFO bmi = metaBmi32(bild.breite, bild.hoehe);
    StretchDIBits(dc, x, y, w, h, xs, ys, ws, hs, bild.pixel.data(), &bmi, DIB_RGB_COLORS, rop);
}
