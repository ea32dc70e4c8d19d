// Enhanced metafiles: the recorder behind CreateEnhMetaFile (a GdiRecorder
// writing EMF records) and the player PlayEnhMetaFile. Prefix `emf` for
// file-static helpers. Calls the public GDI calls, gdiint.h for recording
// DCs and the screen's capabilities, metafile_gemeinsam.h (the recording and
// the steps shared with WMF), metafile_format.h and bild.h.
//
// The player keeps the metafile's own mapping (map mode, window and viewport,
// world transform, with a stack for SaveDC/RestoreDC) and draws through one
// world transform on the target: metafile world, metafile page, then the
// frame fitted to the target rectangle, then the target's own world
// transform. The target's page mapping stays as the caller set it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <cairo.h>

#include "platform/gdi/bild.h"
#include "platform/gdi/gdiint.h"
#include "platform/metafile/metafile_gemeinsam.h"

namespace {

// The recording state behind one EMF DC: the record writer, the reference device's size in pixels
// and millimetres, the object table whose indices the records name, and the running device-pixel
// bounds of everything drawn. Bounds use {0,0,-1,-1} with boundsLeer as the empty marker. fertig
// turns them into the header and, when no frame was given, into the frame.
struct emfAufnahme : metaAufnahme {
    plEmfSchreiber w;
    // Set only when CreateEnhMetaFile got a frame; frame is then taken as given, in the header's
    // 0.01 mm units.
    bool mitFrame = false;
    RECT frame{};
    std::string beschreibung;
    // Defaults for the reference device; CreateEnhMetaFile replaces both with the reference DC's
    // or the screen's values before recording starts.
    SIZEL pixel{1920, 1080};
    SIZEL mm{508, 286};
    // A slot set back to 0 by DeleteObject is free for reuse by emfIndex; the table's size becomes
    // the header's handle count.
    std::vector<HGDIOBJ> handles{0};  // index 0 stands for the metafile itself
    bool boundsLeer = true;
    RECTL bounds{0, 0, -1, -1};

    BOOL auswaehlen(HGDIOBJ h) override;
    BOOL patBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) override;
    BOOL dib(HDC hdc, const metaDibAuftrag& d) override;
    std::vector<uint8_t> fertig() override;
};

// The cast assumes the recording was started with kEmfRecorder; a null result makes every caller
// return FALSE.
emfAufnahme* emfRec(HDC hdc) { return static_cast<emfAufnahme*>(metaRec(hdc)); }

// Grows the bounds by logical points of the recording DC; returns their
// device box for the record's own bounds field.
RECTL emfBounds(HDC hdc, emfAufnahme* a, std::vector<POINT> p)
{
    // p is taken by value because LPtoDP overwrites it with device coordinates. An empty list or a
    // failing LPtoDP returns the empty box and leaves the running bounds untouched.
    RECTL r{0, 0, -1, -1};
    if (p.empty() || !LPtoDP(hdc, p.data(), static_cast<int>(p.size()))) return r;
    r = {p[0].x, p[0].y, p[0].x, p[0].y};
    for (const POINT& q : p) {
        r.left = std::min(r.left, q.x);
        r.top = std::min(r.top, q.y);
        r.right = std::max(r.right, q.x);
        r.bottom = std::max(r.bottom, q.y);
    }
    // The first non-empty box replaces the empty marker and later ones widen the union; e.g. boxes
    // (10,10,20,20) then (5,15,30,18) give (5,10,30,20).
    if (a->boundsLeer) {
        a->bounds = r;
        a->boundsLeer = false;
    } else {
        a->bounds.left = std::min(a->bounds.left, r.left);
        a->bounds.top = std::min(a->bounds.top, r.top);
        a->bounds.right = std::max(a->bounds.right, r.right);
        a->bounds.bottom = std::max(a->bounds.bottom, r.bottom);
    }
    return r;
}
RECTL emfBoundsBox(HDC hdc, emfAufnahme* a, int l, int t, int r, int b)
{
    // All four corners are mapped, not just two, so a rotated or mirrored mapping still yields the
    // full device box.
    return emfBounds(hdc, a, {{l, t}, {r, t}, {l, b}, {r, b}});
}
void emfRect(plLeSchreiber& s, const RECTL& r)
{
    s.i32(r.left);
    s.i32(r.top);
    s.i32(r.right);
    s.i32(r.bottom);
}

// Writes a record that is only its type followed by the given 32-bit values, without touching the
// bounds; callers that draw add their points to the bounds first.
BOOL emfWerte(HDC hdc, uint32_t typ, std::initializer_list<int32_t> werte)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a) return FALSE;
    plLeSchreiber& s = a->w.beginnen(typ);
    for (int32_t v : werte) s.i32(v);
    a->w.beenden();
    return TRUE;
}

void emfXform(plLeSchreiber& s, const XFORM& x)
{
    for (FLOAT f : {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy}) s.f32(f);
}

// Index of the object in the handle table, writing its create record when
// it is new; stock objects answer their stock index with the high bit.
int64_t emfIndex(emfAufnahme* a, HGDIOBJ h)
{
    // Stock objects get no create record and no slot: their index is the stock number with the top
    // bit set, which the player's EMR_SELECTOBJECT case tests for.
    int stock = metaStockIndex(h);
    if (stock >= 0) return static_cast<int64_t>(0x80000000u | static_cast<uint32_t>(stock));
    // Slot 0 is skipped because it stands for the metafile itself.
    for (size_t i = 1; i < a->handles.size(); ++i)
        if (a->handles[i] == h) return static_cast<int64_t>(i);
    metaObjekt o;
    // An object whose description can't be read returns -1 before any record is started.
    if (!metaObjektLesen(h, o)) return -1;
    // Reuses the lowest slot freed by DeleteObject, else appends one; e.g. with slots {0, pen, 0,
    // brush} a new font takes slot 2.
    auto frei = std::find(a->handles.begin() + 1, a->handles.end(), HGDIOBJ{0});
    if (frei == a->handles.end()) frei = a->handles.insert(a->handles.end(), HGDIOBJ{0});
    uint32_t ih = static_cast<uint32_t>(frei - a->handles.begin());
    switch (o.art) {
    case OBJ_PEN: {
        // LOGPEN layout after the index: style, width as a point whose y is written as 0, colour.
        plLeSchreiber& s = a->w.beginnen(EMR_CREATEPEN);
        s.u32(ih);
        s.u32(o.stift.lopnStyle);
        s.i32(o.stift.lopnWidth.x);
        s.i32(0);
        s.u32(o.stift.lopnColor);
        break;
    }
    case OBJ_EXTPEN: {
        // After the index, the four zeros are the offset and size fields of a brush bitmap the
        // record doesn't carry; then style, width, brush style, colour, hatch and an empty
        // style-entry count. The player skips the same 16 bytes.
        plLeSchreiber& s = a->w.beginnen(EMR_EXTCREATEPEN);
        s.u32(ih);
        for (int i = 0; i < 4; ++i) s.u32(0);  // no brush bitmap
        s.u32(o.stiftStil);
        s.u32(static_cast<uint32_t>(o.stift.lopnWidth.x));
        s.u32(BS_SOLID);
        s.u32(o.stift.lopnColor);
        s.u32(0);
        s.u32(0);
        break;
    }
    case OBJ_BRUSH:
        // A pattern DIB is written whole: its header starts at byte 32 of the record (8 bytes of
        // type and size plus six 32-bit fields) and the bits follow right after it, so a 40-byte
        // header puts the bits at 72.
        if (!o.musterDib.empty()) {
            size_t kopf = plDibKopfGroesse(o.musterDib.data(), o.musterDib.size());
            plLeSchreiber& s = a->w.beginnen(EMR_CREATEDIBPATTERNBRUSHPT);
            s.u32(ih);
            s.u32(DIB_RGB_COLORS);
            s.u32(32);
            s.u32(static_cast<uint32_t>(kopf));
            s.u32(static_cast<uint32_t>(32 + kopf));
            s.u32(static_cast<uint32_t>(o.musterDib.size() - kopf));
            s.bytes(o.musterDib.data(), o.musterDib.size());
        } else {
            plLeSchreiber& s = a->w.beginnen(EMR_CREATEBRUSHINDIRECT);
            // The hatch field carries meaning only for hatched brushes and is written as 0 for
            // every other style.
            UINT stil = metaPinselStil(o.pinsel.lbStyle);
            s.u32(ih);
            s.u32(stil);
            s.u32(o.pinsel.lbColor);
            s.u32(stil == BS_HATCHED ? static_cast<uint32_t>(o.pinsel.lbHatch) : 0);
        }
        break;
    case OBJ_FONT: {
        const LOGFONT& f = o.schrift;
        plLeSchreiber& s = a->w.beginnen(EMR_EXTCREATEFONTINDIRECTW);
        s.u32(ih);
        // The five LONG fields come first, then the byte fields through the shared helper, then
        // the face name as 32 UTF-16 units.
        for (LONG v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight}) s.i32(v);
        metaSchriftBytesSchreiben(s, f);
        // At most 31 characters of the face name are kept and the remaining units are zero, so the
        // stored name always ends in a zero unit.
        size_t n = strnlen(f.lfFaceName, LF_FACESIZE - 1);
        std::vector<uint16_t> name = metaNach16(f.lfFaceName, n);
        name.resize(LF_FACESIZE, 0);
        for (uint16_t u : name) s.u16(u);
        break;
    }
    default:
        return -1;
    }
    // The slot is claimed only once the create record is complete, so an unsupported object leaves
    // the table unchanged.
    a->w.beenden();
    *frei = h;
    return ih;
}

BOOL emfAuswaehlen(emfAufnahme* a, HGDIOBJ h)
{
    // Writes the create record first when the object is new, then the select record naming its
    // slot or stock index.
    int64_t i = emfIndex(a, h);
    if (i < 0) return FALSE;
    a->w.beginnen(EMR_SELECTOBJECT).u32(static_cast<uint32_t>(i));
    a->w.beenden();
    return TRUE;
}

BOOL emfAufnahme::auswaehlen(HGDIOBJ h) { return emfAuswaehlen(this, h); }

// A BitBlt record without a bitmap.
BOOL emfAufnahme::patBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    // PatBlt goes out as a BitBlt with no source: the player sees a zero header size and calls
    // PatBlt.
    RECTL b = emfBoundsBox(hdc, this, x, y, x + w, y + h);
    plLeSchreiber& s = this->w.beginnen(EMR_BITBLT);
    emfRect(s, b);
    // Destination x, y, width and height, then the raster operation and a source origin of 0, 0.
    for (int v : {x, y, w, h}) s.i32(v);
    s.u32(rop);
    s.i32(0);
    s.i32(0);
    emfXform(s, XFORM{1, 0, 0, 1, 0, 0});
    // Six zero words: background colour, colour usage, and the offsets and sizes of header and
    // bits.
    for (int i = 0; i < 6; ++i) s.u32(0);  // background colour, usage, no bitmap
    this->w.beenden();
    return TRUE;
}

// A StretchDIBits record.
BOOL emfAufnahme::dib(HDC hdc, const metaDibAuftrag& d)
{
    // Bounds cover only the destination; the source rectangle in d.xs..d.hs is in DIB pixels and
    // does not widen them.
    RECTL b = emfBoundsBox(hdc, this, d.x, d.y, d.x + d.w, d.y + d.h);
    plLeSchreiber& s = w.beginnen(EMR_STRETCHDIBITS);
    emfRect(s, b);
    for (int v : {d.x, d.y, d.xs, d.ys, d.ws, d.hs}) s.i32(v);
    // 80 is the fixed part of the record: 8 bytes of type and size, 16 of bounds, 24 of
    // destination and source coordinates, 24 of offsets, sizes, usage and rop, 8 of destination
    // size.
    uint32_t offKopf = 80;
    // Bits start at the next 4-byte boundary after the header: a 40-byte header gives 120, a
    // 42-byte one rounds to 44 and gives 124.
    uint32_t offBits = static_cast<uint32_t>(offKopf + ((d.nKopf + 3) & ~size_t{3}));
    s.u32(offKopf);
    s.u32(static_cast<uint32_t>(d.nKopf));
    s.u32(offBits);
    s.u32(static_cast<uint32_t>(d.nBits));
    s.u32(DIB_RGB_COLORS);
    s.u32(d.rop);
    s.i32(d.w);
    s.i32(d.h);
    s.bytes(d.kopf, d.nKopf);
    while ((s.groesse() - w.datensatzAnfang()) % 4) s.u8(0);
    s.bytes(d.bits, d.nBits);
    w.beenden();
    return TRUE;
}

// The frame is the caller's, else the bounds of what was drawn in 0.01 mm of
// the reference device.
std::vector<uint8_t> emfAufnahme::fertig()
{
    RECTL rahmen;
    // The caller's frame wins; with nothing drawn and no frame the frame stays the empty box.
    if (mitFrame) {
        rahmen = {frame.left, frame.top, frame.right, frame.bottom};
    } else if (boundsLeer) {
        rahmen = {0, 0, -1, -1};
    } else {
        // Device pixels to 0.01 mm through the reference device: with 1920 pixels over 508 mm, a
        // bound of 960 becomes 960*100*508/1920 = 25400.
        auto mmx = [&](LONG v) { return static_cast<LONG>(std::lround(v * 100.0 * mm.cx / pixel.cx)); };
        auto mmy = [&](LONG v) { return static_cast<LONG>(std::lround(v * 100.0 * mm.cy / pixel.cy)); };
        rahmen = {mmx(bounds.left), mmy(bounds.top), mmx(bounds.right), mmy(bounds.bottom)};
    }
    // The handle count is the table size including slot 0, capped at what the 16-bit header field
    // holds.
    return w.fertig(bounds, rahmen, pixel, mm, static_cast<uint16_t>(std::min<size_t>(handles.size(), 0xFFFF)),
                    beschreibung);
}

// ---- The recorder's members ---------------------------------------------------------

BOOL emfSaveDC(HDC hdc) { return emfWerte(hdc, EMR_SAVEDC, {}); }
// The argument is written as given; the player reads a negative value relative to its own save
// stack and a positive one as an absolute level.
BOOL emfRestoreDC(HDC hdc, int n) { return emfWerte(hdc, EMR_RESTOREDC, {n}); }
BOOL emfSetTextColor(HDC hdc, COLORREF c) { return emfWerte(hdc, EMR_SETTEXTCOLOR, {static_cast<int32_t>(c)}); }
BOOL emfSetBkColor(HDC hdc, COLORREF c) { return emfWerte(hdc, EMR_SETBKCOLOR, {static_cast<int32_t>(c)}); }
BOOL emfSetBkMode(HDC hdc, int m) { return emfWerte(hdc, EMR_SETBKMODE, {m}); }
BOOL emfSetROP2(HDC hdc, int m) { return emfWerte(hdc, EMR_SETROP2, {m}); }
BOOL emfSetPolyFillMode(HDC hdc, int m) { return emfWerte(hdc, EMR_SETPOLYFILLMODE, {m}); }
BOOL emfSetStretchBltMode(HDC hdc, int m) { return emfWerte(hdc, EMR_SETSTRETCHBLTMODE, {m}); }
BOOL emfSetTextAlign(HDC hdc, UINT m) { return emfWerte(hdc, EMR_SETTEXTALIGN, {static_cast<int32_t>(m)}); }
// Mapping records carry only values; the player rebuilds the mapping from them, so nothing here
// reads the DC's state.
BOOL emfSetMapMode(HDC hdc, int m) { return emfWerte(hdc, EMR_SETMAPMODE, {m}); }
BOOL emfSetWindowOrgEx(HDC hdc, int x, int y) { return emfWerte(hdc, EMR_SETWINDOWORGEX, {x, y}); }
BOOL emfSetWindowExtEx(HDC hdc, int x, int y) { return emfWerte(hdc, EMR_SETWINDOWEXTEX, {x, y}); }
BOOL emfSetViewportOrgEx(HDC hdc, int x, int y) { return emfWerte(hdc, EMR_SETVIEWPORTORGEX, {x, y}); }
BOOL emfSetViewportExtEx(HDC hdc, int x, int y) { return emfWerte(hdc, EMR_SETVIEWPORTEXTEX, {x, y}); }
// EMF has no offset records: the new origin is recorded (the DC still holds the old one).
BOOL emfOffsetWindowOrgEx(HDC hdc, int x, int y)
{
    POINT p{};
    // The origin is read before the offset is applied: origin (10,20) with offset (5,-5) records
    // (15,15).
    GetWindowOrgEx(hdc, &p);
    return emfWerte(hdc, EMR_SETWINDOWORGEX, {p.x + x, p.y + y});
}
BOOL emfOffsetViewportOrgEx(HDC hdc, int x, int y)
{
    POINT p{};
    GetViewportOrgEx(hdc, &p);
    return emfWerte(hdc, EMR_SETVIEWPORTORGEX, {p.x + x, p.y + y});
}
// Nothing is recorded for the graphics mode; world transform records are written whatever mode the
// DC is in.
BOOL emfSetGraphicsMode(HDC, int) { return TRUE; }
BOOL emfSetWorldTransform(HDC hdc, const XFORM* xf)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a || !xf) return FALSE;
    emfXform(a->w.beginnen(EMR_SETWORLDTRANSFORM), *xf);
    a->w.beenden();
    return TRUE;
}
BOOL emfModifyWorldTransform(HDC hdc, const XFORM* xf, DWORD mode)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a) return FALSE;
    // A null transform is written as identity, which is enough for MWT_IDENTITY, the mode that
    // ignores it.
    XFORM x = xf ? *xf : XFORM{1, 0, 0, 1, 0, 0};
    plLeSchreiber& s = a->w.beginnen(EMR_MODIFYWORLDTRANSFORM);
    emfXform(s, x);
    s.u32(mode);
    a->w.beenden();
    return TRUE;
}
BOOL emfSetBrushOrgEx(HDC hdc, int x, int y) { return emfWerte(hdc, EMR_SETBRUSHORGEX, {x, y}); }
BOOL emfMoveToEx(HDC hdc, int x, int y) { return emfWerte(hdc, EMR_MOVETOEX, {x, y}); }

BOOL emfSelectObject(HDC hdc, HGDIOBJ h)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a) return FALSE;
    // Bitmaps, palettes and regions produce no record but still report success.
    switch (GetObjectType(h)) {
    case OBJ_BITMAP:
    case OBJ_PAL:
    case OBJ_REGION:  // SelectObject of a region arrives as SelectClipRgn
        return TRUE;
    default:
        return emfAuswaehlen(a, h);
    }
}

BOOL emfDeleteObject(HDC hdc, HGDIOBJ h)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a) return FALSE;
    // An object not in the table, never selected or a stock object, writes nothing and still
    // returns TRUE. Clearing the slot lets emfIndex reuse its index.
    for (size_t i = 1; i < a->handles.size(); ++i)
        if (a->handles[i] == h) {
            a->w.beginnen(EMR_DELETEOBJECT).u32(static_cast<uint32_t>(i));
            a->w.beenden();
            a->handles[i] = 0;
        }
    return TRUE;
}

BOOL emfSelectClipRgn(HDC hdc, HRGN rgn)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a) return FALSE;
    std::vector<RECT> r;
    // A region whose rectangles can't be read fails before any record is started.
    if (rgn && !gdiRgnRechtecke(rgn, r)) return FALSE;
    plLeSchreiber& s = a->w.beginnen(EMR_EXTSELECTCLIPRGN);
    // Size 0 with RGN_COPY is the form that resets the clip; the player handles it without reading
    // region data.
    if (!rgn) {
        s.u32(0);
        s.u32(RGN_COPY);
    } else {
        RECT box{0, 0, 0, 0};
        // The bounding box is the union of all rectangles; with no rectangles it stays 0,0,0,0.
        for (size_t i = 0; i < r.size(); ++i) {
            const RECT& q = r[i];
            if (i == 0) box = q;
            box.left = std::min(box.left, q.left);
            box.top = std::min(box.top, q.top);
            box.right = std::max(box.right, q.right);
            box.bottom = std::max(box.bottom, q.bottom);
        }
        // Byte count of the region data: a 32-byte header (its own size, type, count, data size
        // and bounding box) plus 16 bytes per rectangle, so 3 rectangles give 80.
        s.u32(static_cast<uint32_t>(32 + 16 * r.size()));
        s.u32(RGN_COPY);
        s.u32(32);
        s.u32(1);  // RDH_RECTANGLES
        s.u32(static_cast<uint32_t>(r.size()));
        s.u32(static_cast<uint32_t>(16 * r.size()));
        emfRect(s, RECTL{box.left, box.top, box.right, box.bottom});
        for (const RECT& q : r) emfRect(s, RECTL{q.left, q.top, q.right, q.bottom});
    }
    a->w.beenden();
    return TRUE;
}
BOOL emfIntersectClipRect(HDC hdc, int l, int t, int r, int b) { return emfWerte(hdc, EMR_INTERSECTCLIPRECT, {l, t, r, b}); }
BOOL emfExcludeClipRect(HDC hdc, int l, int t, int r, int b) { return emfWerte(hdc, EMR_EXCLUDECLIPRECT, {l, t, r, b}); }
BOOL emfLineTo(HDC hdc, int x, int y)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a) return FALSE;
    POINT p{};
    GetCurrentPositionEx(hdc, &p);
    // The line's bounds run from the DC's current position to the end point.
    emfBounds(hdc, a, {p, {x, y}});
    return emfWerte(hdc, EMR_LINETO, {x, y});
}

// Shared writer for the polyline, polygon and polypolygon records; a non-null anz selects the
// polypolygon layout, with the polygon count before the point count and one count per polygon
// before the points.
BOOL emfPoly(HDC hdc, uint32_t typ, const POINT* p, const INT* anz, int polys, int n)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a || !p || n < 0 || polys < 0) return FALSE;
    // Every point goes into the bounds; the record's own bounds field is their device box.
    RECTL b = emfBounds(hdc, a, std::vector<POINT>(p, p + n));
    plLeSchreiber& s = a->w.beginnen(typ);
    emfRect(s, b);
    if (anz) s.u32(static_cast<uint32_t>(polys));
    s.u32(static_cast<uint32_t>(n));
    if (anz)
        for (int i = 0; i < polys; ++i) s.u32(static_cast<uint32_t>(anz[i]));
    for (int i = 0; i < n; ++i) {
        s.i32(p[i].x);
        s.i32(p[i].y);
    }
    a->w.beenden();
    return TRUE;
}
BOOL emfPolyline(HDC hdc, const POINT* p, int n) { return emfPoly(hdc, EMR_POLYLINE, p, nullptr, 0, n); }
BOOL emfPolygon(HDC hdc, const POINT* p, int n) { return emfPoly(hdc, EMR_POLYGON, p, nullptr, 0, n); }
BOOL emfPolyPolygon(HDC hdc, const POINT* p, const INT* anz, int polys)
{
    // Each count must be nonnegative; their sum is the number of points emfPoly reads from p.
    if (!anz || polys < 0) return FALSE;
    long n = 0;
    for (int i = 0; i < polys; ++i) {
        if (anz[i] < 0) return FALSE;
        n += anz[i];
    }
    return emfPoly(hdc, EMR_POLYPOLYGON, p, anz, polys, static_cast<int>(n));
}

// Records built around a rectangle; the bounds come from its corners only, so the extra values
// (corner ellipse size, arc start and end points) don't widen them.
BOOL emfKasten(HDC hdc, uint32_t typ, int l, int t, int r, int b, std::initializer_list<int32_t> mehr)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a) return FALSE;
    emfBoundsBox(hdc, a, l, t, r, b);
    plLeSchreiber& s = a->w.beginnen(typ);
    for (int32_t v : {l, t, r, b}) s.i32(v);
    for (int32_t v : mehr) s.i32(v);
    a->w.beenden();
    return TRUE;
}
BOOL emfRectangle(HDC hdc, int l, int t, int r, int b) { return emfKasten(hdc, EMR_RECTANGLE, l, t, r, b, {}); }
BOOL emfRoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) { return emfKasten(hdc, EMR_ROUNDRECT, l, t, r, b, {w, h}); }
BOOL emfEllipse(HDC hdc, int l, int t, int r, int b) { return emfKasten(hdc, EMR_ELLIPSE, l, t, r, b, {}); }
BOOL emfArc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) { return emfKasten(hdc, EMR_ARC, l, t, r, b, {xs, ys, xe, ye}); }
BOOL emfPie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) { return emfKasten(hdc, EMR_PIE, l, t, r, b, {xs, ys, xe, ye}); }
BOOL emfChord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) { return emfKasten(hdc, EMR_CHORD, l, t, r, b, {xs, ys, xe, ye}); }
BOOL emfSetPixel(HDC hdc, int x, int y, COLORREF c)
{
    emfAufnahme* a = emfRec(hdc);
    if (!a) return FALSE;
    // A pixel adds a single point to the bounds.
    emfBounds(hdc, a, {{x, y}});
    return emfWerte(hdc, EMR_SETPIXELV, {x, y, static_cast<int32_t>(c)});
}

BOOL emfExtTextOut(HDC hdc, int x, int y, UINT opt, const RECT* rc, LPCSTR text, UINT n, const INT* dx)
{
    emfAufnahme* a = emfRec(hdc);
    // Null text is accepted only with a zero count and is then treated as the empty string.
    if (!a || (!text && n)) return FALSE;
    // The text's box from its extent and the alignment (vertically generous:
    // a cell above and below the reference point).
    SIZE sz{};
    GetTextExtentPoint32(hdc, text ? text : "", static_cast<int>(n), &sz);
    UINT ausr = GetTextAlign(hdc);
    // Horizontal start from the alignment: with x=100 and a 40-wide extent, TA_CENTER starts the
    // box at 80 and TA_RIGHT at 60. TA_CENTER is compared whole because it shares a bit with
    // TA_RIGHT.
    int links = (ausr & TA_CENTER) == TA_CENTER ? x - sz.cx / 2 : (ausr & TA_RIGHT) ? x - sz.cx : x;
    RECTL b = emfBoundsBox(hdc, a, links, y - sz.cy, links + sz.cx, y + sz.cy);
    std::vector<uint16_t> t = metaNach16(text ? text : "", n);
    plLeSchreiber& s = a->w.beginnen(EMR_EXTTEXTOUTW);
    emfRect(s, b);
    // Graphics mode and two scale factors written as 0: 12 bytes the player skips along with the
    // bounds.
    s.u32(GM_COMPATIBLE);
    s.f32(0);
    s.f32(0);
    s.i32(x);
    s.i32(y);
    s.u32(n);
    // 76 is the fixed part: 8 bytes of type and size, 16 of bounds, 12 of mode and scales, 8 of
    // reference point, 4 each of count, text offset and options, 16 of the clip rectangle and 4 of
    // the dx offset.
    uint32_t offText = 76;
    // The spacing array follows the UTF-16 text rounded up to 4 bytes: 3 characters take 6 bytes,
    // padded to 8, so dx starts at 84. An offset of 0 means no array.
    uint32_t offDx = dx ? static_cast<uint32_t>(offText + ((2 * n + 3) & ~3u)) : 0;
    s.u32(offText);
    s.u32(opt);
    // Without a rectangle the empty box is written; the player then sees right < left and passes
    // no rectangle.
    RECTL r = rc ? RECTL{rc->left, rc->top, rc->right, rc->bottom} : RECTL{0, 0, -1, -1};
    emfRect(s, r);
    s.u32(offDx);
    for (uint16_t u : t) s.u16(u);
    while ((s.groesse() - a->w.datensatzAnfang()) % 4) s.u8(0);
    if (dx)
        for (UINT i = 0; i < n; ++i) s.i32(dx[i]);
    a->w.beenden();
    return TRUE;
}

const GdiRecorder kEmfRecorder = META_RECORDER(emf);

}  // namespace

// Frame and description are copied and the reference device is measured from ref, or from the
// screen without one, before the recording DC is created.
HDC CreateEnhMetaFile(HDC ref, LPCSTR file, const RECT* frame, LPCSTR desc)
{
    auto a = std::make_unique<emfAufnahme>();
    if (frame) {
        a->mitFrame = true;
        a->frame = *frame;
    }
    if (desc) a->beschreibung = desc;
    if (ref) {
        a->pixel = {GetDeviceCaps(ref, HORZRES), GetDeviceCaps(ref, VERTRES)};
        a->mm = {GetDeviceCaps(ref, HORZSIZE), GetDeviceCaps(ref, VERTSIZE)};
    } else {
        const GdiGeraet& g = gdiBildschirm();
        a->pixel = {g.horzres, g.vertres};
        a->mm = {g.horzsize, g.vertsize};
    }
    // Nonpositive sizes fail here, before any DC exists, since fertig divides by the pixel counts.
    if (a->pixel.cx <= 0 || a->pixel.cy <= 0 || a->mm.cx <= 0 || a->mm.cy <= 0) return 0;
    // Ownership of the recording passes to metaAufnahmeBeginnen together with the recorder table
    // and the DC type.
    return metaAufnahmeBeginnen(std::move(a), file, kEmfRecorder, OBJ_ENHMETADC);
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc)
{
    std::vector<uint8_t> bits;
    if (!metaAufnahmeSchliessen(hdc, OBJ_ENHMETADC, bits)) return 0;
    // The finished bytes become an enhanced metafile handle; a DC that isn't an EMF recording
    // yields 0.
    return metaEmfAnlegen(std::move(bits));
}

// ---- Player ------------------------------------------------------------------------------

namespace {

// The metafile's own mapping as the player tracks it. Extents start at 1 so emfSeite's ratios are
// defined before any extent record. Copies of it make up the SaveDC stack.
struct emfAbbildung {
    int modus = MM_TEXT;
    POINT wOrg{0, 0}, vOrg{0, 0};
    SIZE wExt{1, 1}, vExt{1, 1};
    cairo_matrix_t welt;
    emfAbbildung() { cairo_matrix_init_identity(&welt); }
};

struct emfSpiel {
    HDC hdc = 0;
    // False during the checking pass, so records are parsed and verified without touching the
    // target.
    bool malen = false;
    ENHMETAHEADER kopf{};
    // Indexed by the records' object numbers and sized from the header's handle count; holds the
    // GDI objects the records create until they are deleted.
    std::vector<HGDIOBJ> tabelle;
    emfAbbildung a;
    std::vector<emfAbbildung> stapel;
    cairo_matrix_t passung;    // reference device pixels -> target logical (the frame fit)
    cairo_matrix_t welt0;      // the target's own world transform
    cairo_matrix_t zielSeite;  // the target's own page mapping: logical -> device
    // Whether the target was in GM_ADVANCED when playback began; welt0 stays identity otherwise.
    bool zielErweitert = false;
    // The target's page mapping as the caller set it.
    int zielModus = MM_TEXT;
    POINT zielWOrg{0, 0}, zielVOrg{0, 0};
    SIZE zielWExt{1, 1}, zielVExt{1, 1};
    bool seitePfad = false;  // the target's page mapping currently carries the whole transform
    bool entartet = false;   // the current transform is singular or out of scale: nothing is drawn
    cairo_matrix_t voll;     // metafile logical -> target device, for the range check
    int gesichert = 0;       // the player's own SaveDC level
};

// Scale of the page mapping used for axis-parallel transforms: extents are
// integers, so the window extent is this and the viewport extent the scale
// times it.
constexpr double kEmfSeitenEinheit = 16384.0;

// XFORM's eM12 is cairo's yx and eM21 its xy, so the six values line up with cairo_matrix_init's
// order xx, yx, xy, yy, x0, y0.
cairo_matrix_t emfAusXform(const XFORM& x)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
    return m;
}
XFORM emfNachXform(const cairo_matrix_t& m)
{
    return XFORM{static_cast<FLOAT>(m.xx), static_cast<FLOAT>(m.yx), static_cast<FLOAT>(m.xy),
                 static_cast<FLOAT>(m.yy), static_cast<FLOAT>(m.x0), static_cast<FLOAT>(m.y0)};
}

// The metafile's page mapping: logical -> reference device pixels.
cairo_matrix_t emfSeite(const emfSpiel& sp)
{
    const emfAbbildung& a = sp.a;
    // Pixels per millimetre of the reference device, with the millimetre count floored at 1
    // against a zero in the header; 1920 pixels over 508 mm give about 3.78.
    double pxmm_x = static_cast<double>(sp.kopf.szlDevice.cx) / std::max<LONG>(sp.kopf.szlMillimeters.cx, 1);
    double pxmm_y = static_cast<double>(sp.kopf.szlDevice.cy) / std::max<LONG>(sp.kopf.szlMillimeters.cy, 1);
    double sx = 1, sy = 1;
    switch (a.modus) {
    // The fixed metric modes scale by the unit's size in millimetres and flip y, since their y
    // axis points up: MM_HIMETRIC's 0.01 mm at 3.78 px/mm is 0.0378 pixels. MM_LOENGLISH's 0.01
    // inch is 0.254 mm, a twip 25.4/1440 mm.
    case MM_LOMETRIC: sx = pxmm_x / 10; sy = -pxmm_y / 10; break;
    case MM_HIMETRIC: sx = pxmm_x / 100; sy = -pxmm_y / 100; break;
    case MM_LOENGLISH: sx = pxmm_x * 0.254; sy = -pxmm_y * 0.254; break;
    case MM_HIENGLISH: sx = pxmm_x * 0.0254; sy = -pxmm_y * 0.0254; break;
    case MM_TWIPS: sx = pxmm_x * 25.4 / 1440; sy = -pxmm_y * 25.4 / 1440; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        // A zero window extent leaves that axis at scale 1 instead of dividing by zero.
        sx = a.wExt.cx ? static_cast<double>(a.vExt.cx) / a.wExt.cx : 1;
        sy = a.wExt.cy ? static_cast<double>(a.vExt.cy) / a.wExt.cy : 1;
        // Isotropic keeps each axis's sign but uses the smaller magnitude for both: ratios 2 and
        // -0.5 become 0.5 and -0.5.
        if (a.modus == MM_ISOTROPIC) {
            double k = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(k, sx);
            sy = std::copysign(k, sy);
        }
        break;
    default: break;
    }
    cairo_matrix_t m;
    // Logical x maps to vOrg.x + (x - wOrg.x)*sx, and y likewise.
    cairo_matrix_init(&m, sx, 0, 0, sy, a.vOrg.x - a.wOrg.x * sx, a.vOrg.y - a.wOrg.y * sy);
    return m;
}

// Puts back the mapping emfZielSeiteLesen read. The mode goes first because the extent calls take
// effect only in the two scalable modes, the only ones where extents are set.
void emfZielSeiteWieder(emfSpiel& sp)
{
    HDC dc = sp.hdc;
    SetMapMode(dc, sp.zielModus);
    if (sp.zielModus == MM_ANISOTROPIC || sp.zielModus == MM_ISOTROPIC) {
        SetWindowExtEx(dc, sp.zielWExt.cx, sp.zielWExt.cy, nullptr);
        SetViewportExtEx(dc, sp.zielVExt.cx, sp.zielVExt.cy, nullptr);
    }
    SetWindowOrgEx(dc, sp.zielWOrg.x, sp.zielWOrg.y, nullptr);
    SetViewportOrgEx(dc, sp.zielVOrg.x, sp.zielVOrg.y, nullptr);
}

// Puts the current metafile transform on the target. Without turn or shear
// (and a target in compatible mode) it goes into the target's page mapping,
// so the target draws with the same pixel rules as a direct drawing; else
// into the target's world transform over its own page mapping.
void emfTransformSetzen(emfSpiel& sp)
{
    HDC dc = sp.hdc;
    cairo_matrix_t seite = emfSeite(sp), m1, m2;
    // cairo_matrix_multiply applies its second argument after its first: world, then page, then
    // frame fit.
    cairo_matrix_multiply(&m1, &sp.a.welt, &seite);
    cairo_matrix_multiply(&m2, &m1, &sp.passung);  // metafile logical -> target logical
    // A singular transform (Windows refuses those) or one that scales beyond
    // a millionfold either way leaves the drawing records without effect.
    double sx = std::hypot(m2.xx, m2.yx), sy = std::hypot(m2.xy, m2.yy);
    double det = m2.xx * m2.yy - m2.xy * m2.yx;
    // The negated comparisons also catch NaN, which fails every comparison. On a degenerate result
    // nothing on the target changes; emfDatensatz then skips drawing records but keeps tracking
    // state.
    sp.entartet = !std::isfinite(m2.x0) || !std::isfinite(m2.y0) || !(sx >= 1e-6 && sx <= 1e6) ||
                  !(sy >= 1e-6 && sy <= 1e6) || !(std::fabs(det) >= 1e-12);
    if (sp.entartet) return;
    cairo_matrix_t w, v;
    cairo_matrix_multiply(&w, &m2, &sp.welt0);
    cairo_matrix_multiply(&v, &w, &sp.zielSeite);
    sp.voll = v;
    // Compatible mode also means welt0 is identity, so t leaves it out; a turn or shear can't be
    // expressed by extents and origins and goes down the world-transform path.
    if (!sp.zielErweitert && m2.xy == 0 && m2.yx == 0) {
        cairo_matrix_t t;
        cairo_matrix_multiply(&t, &m2, &sp.zielSeite);
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        SetGraphicsMode(dc, GM_COMPATIBLE);
        auto ext = [](double s) {
            // The scale is rounded to 1/16384 steps, so 0.5 gives 8192. A scale that rounds to 0,
            // such as 0.00001, keeps its sign as 1 or -1.
            long v = std::lround(s * kEmfSeitenEinheit);
            return static_cast<int>(v ? v : (s < 0 ? -1 : 1));
        };
        // Unscaled (the usual case of a picture played at its own size):
        // plain pixel mapping, so it draws exactly as a direct drawing.
        bool eins = std::fabs(t.xx - 1) < 1e-9 && std::fabs(t.yy - 1) < 1e-9;
        SetMapMode(dc, eins ? MM_TEXT : MM_ANISOTROPIC);
        if (!eins) {
            SetWindowExtEx(dc, static_cast<int>(kEmfSeitenEinheit), static_cast<int>(kEmfSeitenEinheit), nullptr);
            SetViewportExtEx(dc, ext(t.xx), ext(t.yy), nullptr);
        }
        SetWindowOrgEx(dc, 0, 0, nullptr);
        // With the window origin at 0 the viewport origin carries the whole translation, rounded
        // to a device pixel: t.x0 = 12.6 gives 13.
        SetViewportOrgEx(dc, static_cast<int>(std::lround(t.x0)), static_cast<int>(std::lround(t.y0)), nullptr);
        sp.seitePfad = true;
        return;
    }
    // Leaving the page path first puts back the target's own mapping, because the world transform
    // below is composed to sit over it.
    if (sp.seitePfad) {
        emfZielSeiteWieder(sp);
        sp.seitePfad = false;
    }
    cairo_matrix_t m3;
    // Here the target's page stays as the caller set it, so only metafile-to-target-logical and
    // the target's world transform go into the world transform.
    cairo_matrix_multiply(&m3, &m2, &sp.welt0);
    SetGraphicsMode(dc, GM_ADVANCED);
    XFORM x = emfNachXform(m3);
    SetWorldTransform(dc, &x);
}

// The target's page mapping, read exactly from its mapping mode, origins and
// extents; the fixed metric modes are measured through LPtoDP.
void emfZielSeiteLesen(emfSpiel& sp)
{
    HDC dc = sp.hdc;
    // Read once before playback, so emfZielSeiteWieder can restore it and zielSeite can go into
    // the range checks and clip regions.
    sp.zielModus = GetMapMode(dc);
    GetWindowOrgEx(dc, &sp.zielWOrg);
    GetViewportOrgEx(dc, &sp.zielVOrg);
    GetWindowExtEx(dc, &sp.zielWExt);
    GetViewportExtEx(dc, &sp.zielVExt);
    double sx = 1, sy = 1;
    // Scalable modes give their ratio from the extents; MM_TEXT stays at 1.
    if (sp.zielModus == MM_ANISOTROPIC || sp.zielModus == MM_ISOTROPIC) {
        sx = sp.zielWExt.cx ? static_cast<double>(sp.zielVExt.cx) / sp.zielWExt.cx : 1;
        sy = sp.zielWExt.cy ? static_cast<double>(sp.zielVExt.cy) / sp.zielWExt.cy : 1;
    } else if (sp.zielModus != MM_TEXT) {
        XFORM alt{1, 0, 0, 1, 0, 0};
        // In advanced mode LPtoDP would include the world transform, so it is set to identity for
        // the measurement and put back afterwards.
        if (sp.zielErweitert) {
            GetWorldTransform(dc, &alt);
            ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        }
        // Measuring over 65536 units keeps the rounding of the device points small, so the scale
        // comes out to about 1/65536.
        const int k = 1 << 16;
        POINT p[3] = {{sp.zielWOrg.x, sp.zielWOrg.y}, {sp.zielWOrg.x + k, sp.zielWOrg.y}, {sp.zielWOrg.x, sp.zielWOrg.y + k}};
        LPtoDP(dc, p, 3);
        sx = static_cast<double>(p[1].x - p[0].x) / k;
        sy = static_cast<double>(p[2].y - p[0].y) / k;
        if (sp.zielErweitert) SetWorldTransform(dc, &alt);
    }
    // Same shape as emfSeite: device = vOrg + (logical - wOrg)*scale.
    cairo_matrix_init(&sp.zielSeite, sx, 0, 0, sy, sp.zielVOrg.x - sp.zielWOrg.x * sx, sp.zielVOrg.y - sp.zielWOrg.y * sy);
}

// Takes over h: stored in a valid slot after deleting whatever was there, or deleted at once for
// slot 0 or an index past the table. A null h just empties the slot.
bool emfObjektNeu(emfSpiel& sp, uint32_t ih, HGDIOBJ h)
{
    if (ih == 0 || ih >= sp.tabelle.size()) {
        if (h) DeleteObject(h);
        return false;
    }
    if (sp.tabelle[ih]) DeleteObject(sp.tabelle[ih]);
    sp.tabelle[ih] = h;
    return true;
}

bool emfDibZeichnen(emfSpiel& sp, const plEmfDatensatz& d, uint32_t offKopf, uint32_t nKopf, uint32_t offBits,
                    uint32_t nBits, int x, int y, int w, int h, int xs, int ys, int ws, int hs, DWORD rop)
{
    // Offsets and sizes are summed in 64 bits so a huge offset can't wrap around and pass the
    // length check.
    if (static_cast<uint64_t>(offKopf) + nKopf > d.laenge || static_cast<uint64_t>(offBits) + nBits > d.laenge) return false;
    plBild bild;
    // The DIB is decoded in both passes, so the checking pass rejects a record whose image is
    // malformed.
    if (plDibLesen(d.daten + offKopf, nKopf, d.daten + offBits, nBits, bild) != 0) return false;
    if (sp.malen) metaDibMalen(sp.hdc, d.daten + offKopf, nKopf, bild, x, y, w, h, xs, ys, ws, hs, rop);
    return true;
}

// GDI's coordinate space is 27 bits: a point of a drawing record that lands
// outside it on the target (a damaged or hostile file) makes the record draw
// nothing, rather than asking the target for billions of pixels.
constexpr double kEmfReichweite = 134217727.0;
// Takes x,y pairs, so the list must have an even length; each point goes through voll into target
// device units, and one outside the range fails the whole check.
bool emfDa(const emfSpiel& sp, std::initializer_list<int64_t> xy)
{
    for (auto it = xy.begin(); it != xy.end(); it += 2) {
        double x = static_cast<double>(it[0]), y = static_cast<double>(it[1]);
        cairo_matrix_transform_point(&sp.voll, &x, &y);
        if (!(std::fabs(x) <= kEmfReichweite && std::fabs(y) <= kEmfReichweite)) return false;
    }
    return true;
}

// Records that put something on the target (as opposed to state and objects).
bool emfZeichnet(uint32_t typ)
{
    // Clip records and MoveToEx are not in this list, so they still run while the transform is
    // degenerate.
    switch (typ) {
    case EMR_LINETO: case EMR_SETPIXELV: case EMR_RECTANGLE: case EMR_ELLIPSE: case EMR_ROUNDRECT: case EMR_ARC:
    case EMR_PIE: case EMR_CHORD: case EMR_POLYLINE: case EMR_POLYGON: case EMR_POLYLINE16: case EMR_POLYGON16:
    case EMR_POLYPOLYGON: case EMR_POLYPOLYGON16: case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: case EMR_BITBLT:
    case EMR_STRETCHBLT: case EMR_STRETCHDIBITS:
        return true;
    default:
        return false;
    }
}

// One record: checks its fields (and offsets inside it) and, with sp.malen,
// draws. False: inconsistent.
// One switch over the record kinds, longer than the usual function: each case
// is a few lines reading and checking one record's fields next to the call
// it makes, so the format stays in one place.
bool emfDatensatz(emfSpiel& sp, const plEmfDatensatz& d)
{
    // Skips the 8 bytes of type and size every record starts with; the reader's gut flag turns
    // false on any read past the record's end, and the cases test it after reading.
    plLeLeser l(d.daten, d.laenge);
    l.ueberspringen(8);
    HDC dc = sp.hdc;
    // m decides whether this record touches the target: never in the checking pass, and not for
    // drawing records while the transform is degenerate.
    const bool m = sp.malen && !(sp.entartet && emfZeichnet(d.typ));
    int32_t v[12];
    // Reads n signed 32-bit values into v (12 at most) and reports whether all of them lay inside
    // the record.
    auto werte = [&](int n) {
        for (int i = 0; i < n; ++i) v[i] = l.i32();
        return l.gut;
    };
    // Mapping records update sp.a in both passes but reapply the target transform only while
    // drawing.
    auto transform = [&] {
        if (m) emfTransformSetzen(sp);
    };
    switch (d.typ) {
    case EMR_HEADER:
    case EMR_EOF:
        return true;
    case EMR_SAVEDC:
        // Each metafile SaveDC is mirrored by a target SaveDC and a copy of the mapping, keeping
        // stapel's depth equal to the target's level above gesichert.
        if (m) {
            SaveDC(dc);
            sp.stapel.push_back(sp.a);
        }
        return true;
    case EMR_RESTOREDC: {
        if (!werte(1)) return false;
        if (!m) return true;
        int n = v[0];
        size_t tiefe = sp.stapel.size();
        size_t ziel;  // stack size after the restore
        // A negative n counts back from the top: depth 3 and n = -1 give ziel 2. A positive n is
        // an absolute level: n = 1 gives ziel 0. Out-of-range values change nothing.
        if (n < 0 && static_cast<size_t>(-static_cast<int64_t>(n)) <= tiefe) ziel = tiefe - static_cast<size_t>(-static_cast<int64_t>(n));
        else if (n > 0 && static_cast<size_t>(n) <= tiefe) ziel = static_cast<size_t>(n) - 1;
        else return true;  // nothing to restore to: ignored
        // Level gesichert+ziel+1 is the save made when stapel had size ziel, so this RestoreDC and
        // stapel[ziel] rewind together; e.g. gesichert 1 and ziel 2 restore level 4.
        RestoreDC(dc, sp.gesichert + static_cast<int>(ziel) + 1);
        sp.a = sp.stapel[ziel];
        sp.stapel.resize(ziel);
        // The restored mapping is put back on the target from sp.a rather than left to the
        // target's RestoreDC.
        transform();
        return true;
    }
    case EMR_SETMAPMODE: if (!werte(1)) return false; sp.a.modus = v[0]; transform(); return true;
    case EMR_SETWINDOWORGEX: if (!werte(2)) return false; sp.a.wOrg = {v[0], v[1]}; transform(); return true;
    case EMR_SETVIEWPORTORGEX: if (!werte(2)) return false; sp.a.vOrg = {v[0], v[1]}; transform(); return true;
    case EMR_SETWINDOWEXTEX:
        if (!werte(2)) return false;
        // Extents change only in the two scalable modes and only when both are nonzero; otherwise
        // the record is ignored.
        if (v[0] && v[1] && (sp.a.modus == MM_ANISOTROPIC || sp.a.modus == MM_ISOTROPIC)) sp.a.wExt = {v[0], v[1]};
        transform();
        return true;
    case EMR_SETVIEWPORTEXTEX:
        if (!werte(2)) return false;
        if (v[0] && v[1] && (sp.a.modus == MM_ANISOTROPIC || sp.a.modus == MM_ISOTROPIC)) sp.a.vExt = {v[0], v[1]};
        transform();
        return true;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
        // The six floats come in XFORM order; only the modify record has the mode word after them.
        XFORM x{l.f32(), l.f32(), l.f32(), l.f32(), l.f32(), l.f32()};
        DWORD modus = d.typ == EMR_SETWORLDTRANSFORM ? 0 : l.u32();
        if (!l.gut) return false;
        cairo_matrix_t neu = emfAusXform(x), r;
        if (d.typ == EMR_SETWORLDTRANSFORM) {
            sp.a.welt = neu;
        } else if (modus == MWT_IDENTITY) {
            cairo_matrix_init_identity(&sp.a.welt);
        } else if (modus == MWT_LEFTMULTIPLY) {
            // Left-multiply applies the new transform before the current one, right-multiply after
            // it; an unknown mode leaves welt unchanged.
            cairo_matrix_multiply(&r, &neu, &sp.a.welt);
            sp.a.welt = r;
        } else if (modus == MWT_RIGHTMULTIPLY) {
            cairo_matrix_multiply(&r, &sp.a.welt, &neu);
            sp.a.welt = r;
        }
        transform();
        return true;
    }
    case EMR_SETBKMODE: if (!werte(1)) return false; if (m) SetBkMode(dc, v[0]); return true;
    case EMR_SETPOLYFILLMODE: if (!werte(1)) return false; if (m) SetPolyFillMode(dc, v[0]); return true;
    case EMR_SETROP2: if (!werte(1)) return false; if (m) SetROP2(dc, v[0]); return true;
    case EMR_SETSTRETCHBLTMODE: if (!werte(1)) return false; if (m) SetStretchBltMode(dc, v[0]); return true;
    case EMR_SETTEXTALIGN: if (!werte(1)) return false; if (m) SetTextAlign(dc, static_cast<UINT>(v[0])); return true;
    case EMR_SETTEXTCOLOR: if (!werte(1)) return false; if (m) SetTextColor(dc, static_cast<COLORREF>(v[0])); return true;
    case EMR_SETBKCOLOR: if (!werte(1)) return false; if (m) SetBkColor(dc, static_cast<COLORREF>(v[0])); return true;
    case EMR_SETBRUSHORGEX: if (!werte(2)) return false; if (m) SetBrushOrgEx(dc, v[0], v[1], nullptr); return true;
    // A point out of range drops the record without drawing but still returns true, since the
    // record itself is well-formed.
    case EMR_MOVETOEX: if (!werte(2)) return false; if (m && emfDa(sp, {v[0], v[1]})) MoveToEx(dc, v[0], v[1], nullptr); return true;
    case EMR_LINETO: if (!werte(2)) return false; if (m && emfDa(sp, {v[0], v[1]})) LineTo(dc, v[0], v[1]); return true;
    case EMR_SETPIXELV: if (!werte(3)) return false; if (m && emfDa(sp, {v[0], v[1]})) SetPixel(dc, v[0], v[1], static_cast<COLORREF>(v[2])); return true;
    case EMR_INTERSECTCLIPRECT: if (!werte(4)) return false; if (m && emfDa(sp, {v[0], v[1], v[2], v[3]})) IntersectClipRect(dc, v[0], v[1], v[2], v[3]); return true;
    case EMR_EXCLUDECLIPRECT: if (!werte(4)) return false; if (m && emfDa(sp, {v[0], v[1], v[2], v[3]})) ExcludeClipRect(dc, v[0], v[1], v[2], v[3]); return true;
    case EMR_RECTANGLE: if (!werte(4)) return false; if (m && emfDa(sp, {v[0], v[1], v[2], v[3]})) Rectangle(dc, v[0], v[1], v[2], v[3]); return true;
    case EMR_ELLIPSE: if (!werte(4)) return false; if (m && emfDa(sp, {v[0], v[1], v[2], v[3]})) Ellipse(dc, v[0], v[1], v[2], v[3]); return true;
    // The corner size is checked as an offset from the top-left corner, so a huge ellipse size
    // fails the range check as well.
    case EMR_ROUNDRECT: if (!werte(6)) return false; if (m && emfDa(sp, {v[0], v[1], v[2], v[3], int64_t{v[0]} + v[4], int64_t{v[1]} + v[5]})) RoundRect(dc, v[0], v[1], v[2], v[3], v[4], v[5]); return true;
    case EMR_ARC:
    case EMR_PIE:
    case EMR_CHORD:
        if (!werte(8)) return false;
        if (m && emfDa(sp, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}))
            (d.typ == EMR_ARC ? Arc : d.typ == EMR_PIE ? Pie : Chord)(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        return true;
    case EMR_POLYLINE:
    case EMR_POLYGON:
    case EMR_POLYLINE16:
    case EMR_POLYGON16:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16: {
        bool kurz = d.typ == EMR_POLYLINE16 || d.typ == EMR_POLYGON16 || d.typ == EMR_POLYPOLYGON16;
        bool viele = d.typ == EMR_POLYPOLYGON || d.typ == EMR_POLYPOLYGON16;
        // Skips the record's bounds.
        l.ueberspringen(16);
        uint32_t polys = viele ? l.u32() : 1;
        uint32_t n = l.u32();
        // Counts are capped by the record length before anything is allocated: each polygon count
        // takes 4 bytes and each point 4 or 8, so no count can exceed the bytes that would hold
        // it.
        if (!l.gut || polys > d.laenge / 4 || n > d.laenge / (kurz ? 4 : 8)) return false;
        std::vector<INT> anz(polys);
        uint64_t summe = 0;
        if (viele) {
            for (auto& a : anz) summe += (a = static_cast<INT>(l.u32()));
            // Per-polygon counts must add up exactly to the point count; the sum is 64-bit so
            // large counts can't wrap.
            if (!l.gut || summe != n) return false;
        } else {
            anz[0] = static_cast<INT>(n);
        }
        // The points must lie inside the record even in the checking pass.
        if (!l.hat(static_cast<size_t>(n) * (kurz ? 4 : 8))) return false;
        if (!m) return true;
        std::vector<POINT> p(n);
        for (auto& q : p) {
            q.x = kurz ? l.i16() : l.i32();
            q.y = kurz ? l.i16() : l.i32();
            // One point out of range drops the whole record.
            if (!emfDa(sp, {static_cast<int64_t>(q.x), static_cast<int64_t>(q.y)})) return true;
        }
        if (viele) PolyPolygon(dc, p.data(), anz.data(), static_cast<int>(polys));
        else if (d.typ == EMR_POLYLINE || d.typ == EMR_POLYLINE16) Polyline(dc, p.data(), static_cast<int>(n));
        else Polygon(dc, p.data(), static_cast<int>(n));
        return true;
    }
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT: {
        uint32_t ih = l.u32();
        if (!l.gut) return false;
        // For stock objects only selection has an effect; deleting one is ignored.
        if (ih & 0x80000000u) {
            if (d.typ == EMR_SELECTOBJECT && m) SelectObject(dc, GetStockObject(static_cast<int>(ih & 0x7FFFFFFFu)));
            return true;
        }
        // Slot 0 and indices past the header's handle count make the file inconsistent.
        if (ih == 0 || ih >= sp.tabelle.size()) return false;
        if (!m) return true;
        HGDIOBJ h = sp.tabelle[ih];
        if (d.typ == EMR_SELECTOBJECT) {
            if (h) SelectObject(dc, h);
        } else if (h) {
            // The slot is cleared so the final cleanup in PlayEnhMetaFile doesn't delete the
            // object a second time.
            metaObjektLoeschen(dc, h);
            sp.tabelle[ih] = 0;
        }
        return true;
    }
    case EMR_CREATEPEN: {
        uint32_t ih = l.u32();
        // After the index: style, width x, width y (unused here) and colour.
        if (!werte(4) || ih == 0 || ih >= sp.tabelle.size()) return false;
        if (m) emfObjektNeu(sp, ih, CreatePen(v[0], v[1], static_cast<COLORREF>(v[3])));
        return true;
    }
    case EMR_EXTCREATEPEN: {
        uint32_t ih = l.u32();
        // Skips the four brush-bitmap fields; of the brush styles only a null brush is kept,
        // anything else becomes solid.
        l.ueberspringen(16);
        DWORD stil = l.u32(), breite = l.u32(), pstil = l.u32(), farbe = l.u32();
        if (!l.gut || ih == 0 || ih >= sp.tabelle.size()) return false;
        if (!m) return true;
        LOGBRUSH lb{pstil == BS_NULL ? static_cast<UINT>(BS_NULL) : static_cast<UINT>(BS_SOLID), farbe, 0};
        HPEN p = ExtCreatePen(stil, breite, &lb, 0, nullptr);
        // If ExtCreatePen fails, CreatePen is tried with the style bits masked to the basic style
        // and the same width and colour.
        if (!p) p = CreatePen(static_cast<int>(stil & PS_STYLE_MASK), static_cast<int>(breite), farbe);
        emfObjektNeu(sp, ih, p);
        return true;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        uint32_t ih = l.u32();
        LOGBRUSH lb{};
        lb.lbStyle = l.u32();
        lb.lbColor = l.u32();
        lb.lbHatch = l.u32();
        if (!l.gut || ih == 0 || ih >= sp.tabelle.size()) return false;
        // The style read from the file is normalised by the same helper the recorder uses before
        // writing.
        lb.lbStyle = metaPinselStil(lb.lbStyle);
        if (m) emfObjektNeu(sp, ih, CreateBrushIndirect(&lb));
        return true;
    }
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        uint32_t ih = l.u32();
        uint32_t usage = l.u32(), offK = l.u32(), nK = l.u32(), offB = l.u32(), nB = l.u32();
        if (!l.gut || ih == 0 || ih >= sp.tabelle.size()) return false;
        // Header and bits must lie inside the record; the sums are taken in 64 bits.
        if (static_cast<uint64_t>(offK) + nK > d.laenge || static_cast<uint64_t>(offB) + nB > d.laenge) return false;
        plBild bild;
        // The pattern is decoded in both passes, so a malformed DIB fails the check.
        if (plDibLesen(d.daten + offK, nK, d.daten + offB, nB, bild) != 0) return false;
        if (m) emfObjektNeu(sp, ih, metaMusterPinsel(bild, usage));
        return true;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        uint32_t ih = l.u32();
        LOGFONT lf{};
        lf.lfHeight = l.i32();
        lf.lfWidth = l.i32();
        lf.lfEscapement = l.i32();
        lf.lfOrientation = l.i32();
        lf.lfWeight = l.i32();
        metaSchriftBytesLesen(l, lf);
        uint16_t name[LF_FACESIZE];
        // All 32 name units are read before the gut test, so a short record fails as a whole.
        for (auto& u : name) u = l.u16();
        if (!l.gut || ih == 0 || ih >= sp.tabelle.size()) return false;
        size_t n = 0;
        while (n < LF_FACESIZE - 1 && name[n]) ++n;
        std::string s = metaAus16(name, n);
        std::memcpy(lf.lfFaceName, s.data(), s.size());
        if (m) emfObjektNeu(sp, ih, CreateFontIndirect(&lf));
        return true;
    }
    case EMR_EXTSELECTCLIPRGN: {
        uint32_t n = l.u32();
        int32_t modus = l.i32();
        if (!l.gut) return false;
        // A zero data size with RGN_COPY resets the clip; with any other mode nothing happens.
        if (n == 0) {
            if (m && modus == RGN_COPY) SelectClipRgn(dc, 0);
            return true;
        }
        // The data must hold at least the 32-byte region header and fit in the record.
        if (!l.hat(n) || n < 32) return false;
        // Skips the header's size and type, reads the rectangle count, then skips the data size
        // and bounding box.
        l.ueberspringen(8);
        uint32_t anzahl = l.u32();
        l.ueberspringen(20);
        // The rectangles, 16 bytes each, must fit in the data after the header.
        if (!l.gut || static_cast<uint64_t>(anzahl) * 16 > n - 32) return false;
        if (!m) return true;
        // Region data are reference device pixels: through the frame fit,
        // the target's own world transform and page mapping into device units.
        cairo_matrix_t a1, a2;
        cairo_matrix_multiply(&a1, &sp.passung, &sp.welt0);
        cairo_matrix_multiply(&a2, &a1, &sp.zielSeite);
        std::vector<RECT> r;
        for (uint32_t i = 0; i < anzahl; ++i) {
            double x1 = l.i32(), y1 = l.i32(), x2 = l.i32(), y2 = l.i32();
            cairo_matrix_transform_point(&a2, &x1, &y1);
            cairo_matrix_transform_point(&a2, &x2, &y2);
            // min and max keep each rectangle ordered after a mirroring transform: with a y scale
            // of -1, top 10 and bottom 20 become -10 and -20 and are stored as -20 to -10.
            r.push_back({static_cast<LONG>(std::lround(std::min(x1, x2))), static_cast<LONG>(std::lround(std::min(y1, y2))),
                         static_cast<LONG>(std::lround(std::max(x1, x2))), static_cast<LONG>(std::lround(std::max(y1, y2)))});
        }
        // ExtSelectClipRgn uses a copy of the region, so the temporary region is deleted right
        // after.
        HRGN rgn = gdiRgnAusRechtecken(r);
        if (rgn) {
            ExtSelectClipRgn(dc, rgn, modus);
            DeleteObject(rgn);
        }
        return true;
    }
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
        // Skips the bounds (16 bytes) and the graphics mode with its two scale floats (12).
        l.ueberspringen(16 + 12);
        int32_t x = l.i32(), y = l.i32();
        uint32_t n = l.u32(), offText = l.u32(), opt = l.u32();
        RECT rc{l.i32(), l.i32(), l.i32(), l.i32()};
        uint32_t offDx = l.u32();
        bool breit = d.typ == EMR_EXTTEXTOUTW;
        // Text must lie inside the record at 2 bytes per character for the W record and 1 for the
        // A record; a dx array, when present, needs 4 bytes per character.
        if (!l.gut || static_cast<uint64_t>(offText) + static_cast<uint64_t>(n) * (breit ? 2 : 1) > d.laenge) return false;
        if (offDx && static_cast<uint64_t>(offDx) + static_cast<uint64_t>(n) * 4 > d.laenge) return false;
        if (!m) return true;
        std::string text;
        if (breit) {
            std::vector<uint16_t> u(n);
            plLeLeser t(d.daten + offText, static_cast<size_t>(n) * 2);
            for (auto& c : u) c = t.u16();
            // The UTF-16 text is converted to the narrow string this ExtTextOut takes.
            text = metaAus16(u.data(), n);
        } else {
            text.assign(reinterpret_cast<const char*>(d.daten + offText), n);
        }
        std::vector<INT> dx;
        if (offDx && n) {
            plLeLeser t(d.daten + offDx, static_cast<size_t>(n) * 4);
            dx.resize(n);
            for (auto& a : dx) a = t.i32();
        }
        // The rectangle is used only when ETO_OPAQUE or ETO_CLIPPED asks for it and it is not the
        // recorder's empty box: right -1 < left 0 drops it.
        bool mitRect = (opt & (ETO_OPAQUE | ETO_CLIPPED)) && rc.right >= rc.left;
        if (!emfDa(sp, {static_cast<int64_t>(x), static_cast<int64_t>(y)}) ||
            (mitRect && !emfDa(sp, {static_cast<int64_t>(rc.left), static_cast<int64_t>(rc.top), static_cast<int64_t>(rc.right),
                                    static_cast<int64_t>(rc.bottom)})))
            return true;
        ExtTextOut(dc, x, y, opt, mitRect ? &rc : nullptr, text.data(), n, dx.empty() ? nullptr : dx.data());
        return true;
    }
    case EMR_BITBLT:
    case EMR_STRETCHBLT: {
        // Skips the bounds; then come x, y, width, height and raster op, the source origin, a
        // 24-byte source transform and a 4-byte background colour, then usage and the header and
        // bits offsets and sizes.
        l.ueberspringen(16);
        if (!werte(5)) return false;
        int x = v[0], y = v[1], w = v[2], h = v[3];
        DWORD rop = static_cast<DWORD>(v[4]);
        int32_t xs = l.i32(), ys = l.i32();
        l.ueberspringen(24 + 4);
        uint32_t usage = l.u32(), offK = l.u32(), nK = l.u32(), offB = l.u32(), nB = l.u32();
        // Only STRETCHBLT carries a source size; BITBLT uses the destination size.
        int32_t ws = w, hs = h;
        if (d.typ == EMR_STRETCHBLT) {
            ws = l.i32();
            hs = l.i32();
        }
        if (!l.gut) return false;
        // The range check comes before the header test, so it covers pattern blits too.
        if (m && !emfDa(sp, {static_cast<int64_t>(x), static_cast<int64_t>(y), static_cast<int64_t>(x) + w, static_cast<int64_t>(y) + h}))
            return true;
        // No header means a pattern blit, the form the recorder writes for PatBlt.
        if (nK == 0) {
            if (m) PatBlt(dc, x, y, w, h, rop);
            return true;
        }
        // Only RGB colour tables are drawn; other usages are skipped without counting as an error.
        if (usage != DIB_RGB_COLORS) return true;
        return emfDibZeichnen(sp, d, offK, nK, offB, nB, x, y, w, h, xs, ys, ws, hs, rop);
    }
    case EMR_STRETCHDIBITS: {
        l.ueberspringen(16);
        if (!werte(6)) return false;
        // After bounds and the six coordinates: header and bits offsets and sizes, usage, raster
        // op and the destination size.
        uint32_t offK = l.u32(), nK = l.u32(), offB = l.u32(), nB = l.u32(), usage = l.u32();
        DWORD rop = l.u32();
        int32_t w = l.i32(), h = l.i32();
        if (!l.gut) return false;
        if (usage != DIB_RGB_COLORS) return true;
        if (m && !emfDa(sp, {static_cast<int64_t>(v[0]), static_cast<int64_t>(v[1]), static_cast<int64_t>(v[0]) + w,
                             static_cast<int64_t>(v[1]) + h}))
            return true;
        // Destination origin and size first, then the source rectangle from v[2..5].
        return emfDibZeichnen(sp, d, offK, nK, offB, nB, v[0], v[1], w, h, v[2], v[3], v[4], v[5], rop);
    }
    default:
        // Unknown record types count as valid, so a file with extra record kinds still plays.
        return true;  // unknown records are skipped
    }
}

}  // namespace

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* rc)
{
    metaFehlerLoeschen();
    const metaDatei* d = metaEmfFinden(hemf);
    if (!d || !hdc || !rc) return FALSE;
    emfSpiel sp;
    std::vector<plEmfDatensatz> saetze;
    std::string fehler;
    // plEmfPruefen splits the bytes into records and fills the header; its error text is passed to
    // metaFehler.
    if (plEmfPruefen(d->bits.data(), d->bits.size(), sp.kopf, saetze, &fehler) != 0) return metaFehler(fehler);
    sp.hdc = hdc;
    // The recorder writes its table size including slot 0 as the handle count, so every index it
    // used fits here.
    sp.tabelle.assign(sp.kopf.nHandles, 0);
    // The first pass runs with malen false: a file with any inconsistent record fails here and
    // draws nothing at all.
    if (!metaAllePruefen(saetze, [&](const plEmfDatensatz& s) { return emfDatensatz(sp, s); })) return FALSE;

    // Frame (0.01 mm) in reference pixels, fitted to the target rectangle.
    const ENHMETAHEADER& k = sp.kopf;
    // Reference pixels per 0.01 mm: 1920 pixels over 508 mm give about 0.0378, so a frame from 0
    // to 50800 spans about 1920 pixels.
    double pxx = static_cast<double>(k.szlDevice.cx) / std::max<LONG>(k.szlMillimeters.cx, 1) / 100.0;
    double pxy = static_cast<double>(k.szlDevice.cy) / std::max<LONG>(k.szlMillimeters.cy, 1) / 100.0;
    double fl = k.rclFrame.left * pxx, fr = k.rclFrame.right * pxx;
    double ft = k.rclFrame.top * pxy, fb = k.rclFrame.bottom * pxy;
    // A frame of zero width or height leaves that axis unscaled instead of dividing by zero; a
    // 1920-pixel frame into a 960-wide rectangle gives 0.5.
    double sx = fr != fl ? (rc->right - rc->left) / (fr - fl) : 1.0;
    double sy = fb != ft ? (rc->bottom - rc->top) / (fb - ft) : 1.0;
    // Maps the frame's top-left onto rc's top-left: x' = rc.left + (x - fl)*sx.
    cairo_matrix_init(&sp.passung, sx, 0, 0, sy, rc->left - fl * sx, rc->top - ft * sy);
    XFORM w0{1, 0, 0, 1, 0, 0};
    // The target's world transform is read only in advanced mode; in compatible mode welt0 stays
    // identity.
    sp.zielErweitert = GetGraphicsMode(hdc) == GM_ADVANCED;
    if (sp.zielErweitert) GetWorldTransform(hdc, &w0);
    sp.welt0 = emfAusXform(w0);
    emfZielSeiteLesen(sp);

    // Everything playback changes on the target, mapping included, is undone by the RestoreDC to
    // this level at the end; a failed SaveDC stops before anything is drawn.
    sp.gesichert = SaveDC(hdc);
    if (sp.gesichert <= 0) return FALSE;
    // The check above walked the mapping records too: start afresh.
    sp.a = emfAbbildung{};
    sp.stapel.clear();
    sp.malen = true;
    // The transform is set before the first record, so drawing records that precede any mapping
    // record are still placed through the frame fit.
    emfTransformSetzen(sp);
    // Results are ignored here because the first pass already accepted every record.
    for (const plEmfDatensatz& s : saetze) emfDatensatz(sp, s);
    RestoreDC(hdc, sp.gesichert);
    // The created objects are deleted only after the restore, which reselects the objects the
    // target had before playback.
    for (HGDIOBJ h : sp.tabelle)
        if (h) DeleteObject(h);
    return TRUE;
}
