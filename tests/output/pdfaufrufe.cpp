// Wrappers of the PDF library's entry points (see pdfaufrufe.h). The names
// are the linker's: `__real_X` is the library's X, `__wrap_X` what every
// call of X reaches in the test programs.
#include "tests/output/pdfaufrufe.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/schreiber/pdfbib.h"

namespace {

// Recorder set by PdfAufrufeMitschreiben; while it is null every wrapper still calls the library
// but records nothing.
void (*schreiber)(const std::string&) = nullptr;
// Filled by huelleZiel and read by huelleLink, so a link line can name the page its destination
// points to instead of the bare destination id.
std::map<int, int> zielSeiten;   // destination id -> page
// Set by huelleLink and emitted only by huelleRand, which appends the border part; a link line
// therefore reaches the recorder only once its border colour call has followed.
std::string offenerLink;         // link line waiting for its border colour

// Formats with exactly two decimals, as in "841.90"; the write stops one byte before the buffer's
// end so the terminator set on the next line always fits.
std::string zahl2(double v)
{
    char t[64];
    auto r = std::to_chars(t, t + sizeof t - 1, v, std::chars_format::fixed, 2);
    *r.ptr = '\0';
    return t;
}
std::string schmal(const wchar_t* w) { return pdfbibSchmal(w, 1024); }
void zeile(const std::string& z)
{
    if (schreiber) schreiber(z);
}
// " WxH" of a PNG file (the picture as the library takes it), else nothing.
std::string pngGroesse(const std::string& pfad)
{
    // A PNG file starts with an 8-byte signature followed by the IHDR chunk, whose width and
    // height are big-endian 32-bit words at bytes 16 and 20; the zeroed 24-byte header is all that
    // is read, and a shorter file or one without "PNG" in bytes 1 to 3 yields "".
    unsigned char k[24] = {};
    FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return "";
    const size_t n = std::fread(k, 1, sizeof k, f);
    std::fclose(f);
    if (n < sizeof k || k[1] != 'P' || k[2] != 'N' || k[3] != 'G') return "";
    // Assembles four bytes most significant first, so bytes 00 00 03 20 give 800.
    auto wort = [&](int a) { return (k[a] << 24) | (k[a + 1] << 16) | (k[a + 2] << 8) | k[a + 3]; };
    return " " + std::to_string(wort(16)) + "x" + std::to_string(wort(20));
}
// Maps a 0..1 colour component to 0..255 with rounding half away from zero: 0.5 becomes 127.5 and
// then 128, 1.0 becomes 255.
int farbe(double v) { return static_cast<int>(std::lround(v * 255)); }

}  // namespace

// Clears the destination pages and any pending link line along with the recorder, so ids and links
// of an earlier export cannot leak into the next recording.
void PdfAufrufeMitschreiben(void (*fn)(const std::string& zeile))
{
    schreiber = fn;
    zielSeiten.clear();
    offenerLink.clear();
}

// ECHT binds a C++ name to the linker's __real_ symbol of the mangled entry point and HUELLE binds
// one to the __wrap_ symbol, so the definitions below become the functions the wrapped calls
// reach.
#define ECHT(name, mangled, ...) int name(__VA_ARGS__) __asm__("__real_" mangled)
#define HUELLE(name, mangled, ...) int name(__VA_ARGS__) __asm__("__wrap_" mangled)

ECHT(echtSeitengroesse, "_Z14DPLSetPageSizeiPKw", int, const wchar_t*);
HUELLE(huelleSeitengroesse, "_Z14DPLSetPageSizeiPKw", int, const wchar_t*);
// Like every wrapper below, the real call runs first and its result is returned unchanged; the
// record is only a side effect.
int huelleSeitengroesse(int i, const wchar_t* n)
{
    const int r = echtSeitengroesse(i, n);
    zeile("DPLSetPageSize \"" + schmal(n) + "\"");
    return r;
}

ECHT(echtBreite, "_Z15DPLSetLineWidthid", int, double);
HUELLE(huelleBreite, "_Z15DPLSetLineWidthid", int, double);
int huelleBreite(int i, double b)
{
    const int r = echtBreite(i, b);
    zeile("DPLSetLineWidth " + zahl2(b));
    return r;
}

ECHT(echtFarbe, "_Z15DPLSetLineColoriddd", int, double, double, double);
HUELLE(huelleFarbe, "_Z15DPLSetLineColoriddd", int, double, double, double);
int huelleFarbe(int i, double r, double g, double b)
{
    const int e = echtFarbe(i, r, g, b);
    // The three components are recorded as 0..255 integers, so a component of 0.5 appears as 128.
    zeile("DPLSetLineColor " + std::to_string(farbe(r)) + " " + std::to_string(farbe(g)) + " " + std::to_string(farbe(b)));
    return e;
}

ECHT(echtStrich, "_Z16DPLSetLineDashExiPKw", int, const wchar_t*);
HUELLE(huelleStrich, "_Z16DPLSetLineDashExiPKw", int, const wchar_t*);
int huelleStrich(int i, const wchar_t* s)
{
    const int r = echtStrich(i, s);
    zeile("DPLSetLineDashEx \"" + schmal(s) + "\"");
    return r;
}

ECHT(echtLinie, "_Z11DPLDrawLineidddd", int, double, double, double, double);
HUELLE(huelleLinie, "_Z11DPLDrawLineidddd", int, double, double, double, double);
int huelleLinie(int i, double x0, double y0, double x1, double y1)
{
    const int r = echtLinie(i, x0, y0, x1, y1);
    // Coordinates are the library's values, recorded with two decimals.
    zeile("DPLDrawLine " + zahl2(x0) + " " + zahl2(y0) + " " + zahl2(x1) + " " + zahl2(y1));
    return r;
}

ECHT(echtBogen, "_Z18DPLDrawEllipticArcidddddddi", int, double, double, double, double, double, double, double, int);
HUELLE(huelleBogen, "_Z18DPLDrawEllipticArcidddddddi", int, double, double, double, double, double, double, double,
       int);
int huelleBogen(int i, double x, double y, double w, double h, double a, double e, double d, int m)
{
    const int r = echtBogen(i, x, y, w, h, a, e, d, m);
    // Only the first six numbers go into the line, enough for tests to read the arc's start and
    // end angles.
    zeile("DPLDrawEllipticArc " + zahl2(x) + " " + zahl2(y) + " " + zahl2(w) + " " + zahl2(h) + " " + zahl2(a) + " " +
          zahl2(e));
    return r;
}

ECHT(echtStandard, "_Z18DPLAddStandardFontii", int, int);
HUELLE(huelleStandard, "_Z18DPLAddStandardFontii", int, int);
int huelleStandard(int i, int n)
{
    const int r = echtStandard(i, n);
    // The handle returned by the library follows "->", so a test can match it against a later
    // DPLSelectFont line.
    zeile("DPLAddStandardFont " + std::to_string(n) + " -> " + std::to_string(r));
    return r;
}

ECHT(echtTrueType, "_Z18DPLAddTrueTypeFontiPKwi", int, const wchar_t*, int);
HUELLE(huelleTrueType, "_Z18DPLAddTrueTypeFontiPKwi", int, const wchar_t*, int);
int huelleTrueType(int i, const wchar_t* f, int o)
{
    const int r = echtTrueType(i, f, o);
    zeile("DPLAddTrueTypeFont \"" + schmal(f) + "\" -> " + std::to_string(r));
    return r;
}

ECHT(echtWahl, "_Z13DPLSelectFontii", int, int);
HUELLE(huelleWahl, "_Z13DPLSelectFontii", int, int);
int huelleWahl(int i, int f)
{
    const int r = echtWahl(i, f);
    zeile("DPLSelectFont " + std::to_string(f));
    return r;
}

ECHT(echtBildNeu, "_Z19DPLAddImageFromFileiPKwi", int, const wchar_t*, int);
HUELLE(huelleBildNeu, "_Z19DPLAddImageFromFileiPKwi", int, const wchar_t*, int);
int huelleBildNeu(int i, const wchar_t* p, int n)
{
    const int r = echtBildNeu(i, p, n);
    // The path is narrowed a second time to open the file, and its pixel size is appended when it
    // is a PNG.
    zeile("DPLAddImageFromFile \"" + schmal(p) + "\" -> " + std::to_string(r) + pngGroesse(schmal(p)));
    return r;
}

ECHT(echtBild, "_Z12DPLDrawImageidddd", int, double, double, double, double);
HUELLE(huelleBild, "_Z12DPLDrawImageidddd", int, double, double, double, double);
int huelleBild(int i, double l, double o, double w, double h)
{
    const int r = echtBild(i, l, o, w, h);
    zeile("DPLDrawImage " + zahl2(l) + " " + zahl2(o) + " " + zahl2(w) + " " + zahl2(h));
    return r;
}

ECHT(echtDrehBild, "_Z19DPLDrawRotatedImageiddddd", int, double, double, double, double, double);
HUELLE(huelleDrehBild, "_Z19DPLDrawRotatedImageiddddd", int, double, double, double, double, double);
int huelleDrehBild(int i, double x, double y, double w, double h, double a)
{
    const int r = echtDrehBild(i, x, y, w, h, a);
    // The angle is recorded truncated to an integer.
    zeile("DPLDrawRotatedImage " + zahl2(x) + " " + zahl2(y) + " " + zahl2(w) + " " + zahl2(h) + " " +
          std::to_string(static_cast<int>(a)));
    return r;
}

using Maler = std::function<void(HDC, const int[4])>;
ECHT(echtVektor, "_Z20pdfbibVektorZeichneniddddRKSt8functionIFvjPKiEE", int, double, double, double, double,
     const Maler&);
HUELLE(huelleVektor, "_Z20pdfbibVektorZeichneniddddRKSt8functionIFvjPKiEE", int, double, double, double, double,
       const Maler&);
int huelleVektor(int i, double l, double o, double w, double h, const Maler& m)
{
    const int r = echtVektor(i, l, o, w, h, m);
    zeile("pdfbibVektorZeichnen " + zahl2(l) + " " + zahl2(o) + " " + zahl2(w) + " " + zahl2(h) + " -> " +
          std::to_string(r));
    return r;
}

ECHT(echtZiel, "_Z17DPLNewDestinationiiiidddd", int, int, int, int, double, double, double, double);
HUELLE(huelleZiel, "_Z17DPLNewDestinationiiiidddd", int, int, int, int, double, double, double, double);
int huelleZiel(int i, int seite, int zoom, int art, double l, double o, double r, double u)
{
    // Nothing is recorded here; the destination id returned by the library is only remembered with
    // its page.
    const int id = echtZiel(i, seite, zoom, art, l, o, r, u);
    zielSeiten[id] = seite;
    return id;
}

// The link's line waits for its border colour, the call that follows it.
ECHT(echtLink, "_Z23DPLAddLinkToDestinationiddddii", int, double, double, double, double, int, int);
HUELLE(huelleLink, "_Z23DPLAddLinkToDestinationiddddii", int, double, double, double, double, int, int);
int huelleLink(int i, double l, double o, double w, double h, int ziel, int rand)
{
    // The line holds the currently selected page and the destination's page, or -1 when the
    // destination was not created through huelleZiel since the last reset.
    const int annot = echtLink(i, l, o, w, h, ziel, rand);
    char t[256];
    std::snprintf(t, sizeof t, "DPLAddLinkToDestination %d %.2f %.2f %.2f %.2f -> %d (%d)", DPLSelectedPage(i), l, o, w,
                  h, zielSeiten.count(ziel) ? zielSeiten[ziel] : -1, annot);
    offenerLink = t;
    return annot;
}

ECHT(echtRand, "_Z22DPLSetAnnotBorderColoriiddd", int, int, double, double, double);
HUELLE(huelleRand, "_Z22DPLSetAnnotBorderColoriiddd", int, int, double, double, double);
int huelleRand(int i, int annot, double r, double g, double b)
{
    // If no link is pending, the recorded line starts with " border"; the pending line is cleared
    // in either case.
    const int e = echtRand(i, annot, r, g, b);
    char t[128];
    std::snprintf(t, sizeof t, " border %d %.1f %.1f %.1f", annot, r, g, b);
    zeile(offenerLink + t);
    offenerLink.clear();
    return e;
}

ECHT(echtAnhang, "_Z16DPLMergeDocumentii", int, int);
HUELLE(huelleAnhang, "_Z16DPLMergeDocumentii", int, int);
int huelleAnhang(int i, int doc)
{
    const int r = echtAnhang(i, doc);
    // Only a merge the library reports as successful, that is with a nonzero result, is recorded.
    if (r) zeile("DPLMergeDocument " + std::to_string(doc));
    return r;
}

ECHT(echtGliederung, "_Z13DPLNewOutlineiiPKwid", int, int, const wchar_t*, int, double);
HUELLE(huelleGliederung, "_Z13DPLNewOutlineiiPKwid", int, int, const wchar_t*, int, double);
int huelleGliederung(int i, int eltern, const wchar_t* titel, int seite, double y)
{
    // The recorded line holds the parent id, the title, the page and the new outline's id after
    // "->"; the y position is not recorded.
    const int id = echtGliederung(i, eltern, titel, seite, y);
    zeile("DPLNewOutline " + std::to_string(eltern) + " \"" + schmal(titel) + "\" " + std::to_string(seite) + " -> " +
          std::to_string(id));
    return id;
}
