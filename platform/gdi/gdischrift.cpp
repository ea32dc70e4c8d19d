// Fonts of the GDI layer over Pango: face resolution through fontconfig
// (DejaVu and Liberation stand in for the Windows faces), font metrics,
// fonts resolved at a DC's scale, their layouts and widths, and font
// enumeration; TextOut/ExtTextOut and measuring are in gditext.cpp, DrawText
// in gdizeilen.cpp (gditext_int.h holds what the three share). Prefix `gdi`.
// Calls Pango/Cairo and the DC state.
//
// Sizes: a negative lfHeight is the character (em) height, a positive one
// the cell height (ascent + descent), 0 a default cell of 16 pixels; both
// are logical units mapped to device pixels. lfWidth, when set, stretches
// the glyphs so that the average character width becomes lfWidth.
// lfEscapement turns the run and its glyphs counter-clockwise (tenths of a
// degree); lfOrientation is taken to equal it, as Windows does outside
// GM_ADVANCED. Raster DCs shape with hinted metrics and no anti-aliasing, so
// widths are whole pixels as on Windows; printer DCs use unhinted outlines.
// A DC showing a drawing on screen (GdiDc::glatt) measures as the raster DCs
// and draws the same glyphs in grey levels.
// DCs of the user interface (GdiDc::oberflaeche) shape with hinted metrics
// too but rasterise as the desktop does (anti-aliased, its hint style); their
// fonts, metrics and widths are kept apart from the drawing DCs'.
// Text is code page 1252 and becomes UTF-8 only for Pango.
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
#include <set>
#include <string>
#include <unordered_map>

#include <fontconfig/fontconfig.h>

#include "platform/fenster/backend.h"
#include "platform/gdi/gdimalen.h"
#include "platform/gdi/pruefnaht.h"
#include "platform/gdi/textbreite.h"
#include "platform/gdi/gditext_int.h"

using namespace gdit;


namespace gdit {

PangoFontMap* gdiFontMap;
PangoContext* gdiKontext[4];  // [0] vector, [1] raster, [2] user interface, [3] smoothed raster

std::map<std::string, GdiMetrik> gdiMetriken;
std::vector<hb_face_t*> gdiMetrikGesichter;  // referenced, let go with the fonts
bool gdiBreitestSchaetzung = true;          // gdiBreitest picks its candidates from the face
long gdiGeladen = 0;  // fonts loaded (each a new Pango font match; tests)
std::map<std::string, double> gdiZellVerhaeltnis;  // em / cell per face+style
std::set<std::string> gdiFamilien;                  // installed, lower case

// Fonts resolved at a scale (GdiSchriftLage below), kept for reuse: text runs
// of one font cost one lookup. Full means cleared (a DC's layout then
// notices the new number).
struct GdiSchriftLage;
constexpr size_t GDI_LAGENSUP = 64;
std::vector<std::unique_ptr<GdiSchriftLage>> gdiLagen;
uint64_t gdiLagenNummer;
void gdiLagenLeeren();
void gdiGesichterFrei();
bool gdiZellSchaetzung = true;  // gdiZellSchritte on
bool gdiGesichtDirekt = true;   // gdiZelle through gdiGesichtSuchen

std::string gdiKlein(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void gdiFamilienLaden()
{
    if (!gdiFamilien.empty()) return;
    PangoFontFamily** f = nullptr;
    int n = 0;
    pango_font_map_list_families(gdiFontMap, &f, &n);
    for (int i = 0; i < n; ++i) gdiFamilien.insert(gdiKlein(pango_font_family_get_name(f[i])));
    g_free(f);
}

// Code page 1252 to UTF-8 (0x80..0x9F by table; undefined bytes become '?').
void gdiNachUtf8(const char* t, size_t n, std::string& aus, std::vector<int>* start)
{
    static const uint16_t tab[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    aus.clear();
    if (start) start->clear();
    for (size_t i = 0; i < n; ++i) {
        if (start) start->push_back(static_cast<int>(aus.size()));
        unsigned c = static_cast<unsigned char>(t[i]);
        unsigned u = c;
        if (c >= 0x80 && c < 0xA0) u = tab[c - 0x80] ? tab[c - 0x80] : '?';
        if (u == 0) u = ' ';
        if (u < 0x80) {
            aus += static_cast<char>(u);
        } else if (u < 0x800) {
            aus += static_cast<char>(0xC0 | (u >> 6));
            aus += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            aus += static_cast<char>(0xE0 | (u >> 12));
            aus += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            aus += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    if (start) start->push_back(static_cast<int>(aus.size()));
}

bool gdiDruckbar(int c) { return c >= 32 && c < 256 && (c < 127 || c >= 160); }

// Logical widths (Pango units, unstretched) of the printable characters
// of the code page (32..126, 160..255; the others stay -1), each as if laid
// out alone: one layout holds one paragraph per character, and Pango shapes
// every paragraph by itself, so no kerning or ligature joins two of them.
// One layout in place of 190 keeps font start-up cheap. `nur`, when given,
// names the characters wanted (the others stay -1 too).
void gdiEinzelBreiten(PangoContext* k, const PangoFontDescription* d, std::array<int, 256>& breite,
                      const std::array<bool, 256>* nur = nullptr)
{
    breite.fill(-1);
    std::string text, u;
    std::vector<int> zeichen;
    for (int c = 32; c < 256; ++c) {
        if (!gdiDruckbar(c) || (nur && !(*nur)[static_cast<size_t>(c)])) continue;
        char ch = static_cast<char>(c);
        gdiNachUtf8(&ch, 1, u, nullptr);
        if (!text.empty()) text += '\n';
        text += u;
        zeichen.push_back(c);
    }
    if (zeichen.empty()) return;
    PangoLayout* l = pango_layout_new(k);
    pango_layout_set_font_description(l, d);
    pango_layout_set_text(l, text.c_str(), static_cast<int>(text.size()));
    if (pango_layout_get_line_count(l) >= static_cast<int>(zeichen.size())) {
        // Walk the line list once: fetching line i by number walks it from
        // the start every time.
        GSList* zeilen = pango_layout_get_lines_readonly(l);
        for (size_t i = 0; i < zeichen.size() && zeilen; ++i, zeilen = zeilen->next) {
            PangoRectangle log;
            pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(zeilen->data), nullptr, &log);
            breite[static_cast<size_t>(zeichen[i])] = log.width;
        }
    }
    g_object_unref(l);
}

// Single-character widths by font description and kind (raster or vector):
// faces the program names differently often resolve to one description
// (Arial and Liberation Sans), which then is laid out once.
std::map<std::string, std::array<int, 256>> gdiEinzelSpeicher;

void gdiEinzelBreitenGemerkt(PangoContext* k, const PangoFontDescription* d, const char* art,
                             std::array<int, 256>& breite)
{
    char* t = pango_font_description_to_string(d);
    std::string key = std::string(t) + art;
    g_free(t);
    auto it = gdiEinzelSpeicher.find(key);
    if (it == gdiEinzelSpeicher.end()) {
        gdiEinzelBreiten(k, d, breite);
        gdiEinzelSpeicher.emplace(key, breite);
        return;
    }
    breite = it->second;
}

}  // namespace gdit

void gdiSchriftenVorbereiten()
{
    if (!gdiFontMap) gdiFontMap = pango_cairo_font_map_new();
}

PangoContext* gdiPangoKontext(bool raster)
{
    if (!gdiFontMap) gdiFontMap = pango_cairo_font_map_new();
    PangoContext*& k = gdiKontext[raster ? 1 : 0];
    if (!k) {
        k = pango_font_map_create_context(gdiFontMap);
        cairo_font_options_t* o = cairo_font_options_create();
        if (raster) {
            cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_NONE);
            cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
            cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_FULL);
        } else {
            cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        }
        pango_cairo_context_set_font_options(k, o);
        cairo_font_options_destroy(o);
        pango_cairo_context_set_resolution(k, 72);
        pango_context_set_round_glyph_positions(k, raster);
    }
    return k;
}

PangoContext* gdiPangoKontextOberflaeche()
{
    if (!gdiFontMap) gdiFontMap = pango_cairo_font_map_new();
    PangoContext*& k = gdiKontext[2];
    if (!k) {
        k = pango_font_map_create_context(gdiFontMap);
        cairo_font_options_t* o = cairo_font_options_create();
        plBeSchriftOptionen(o);
        // Whole-pixel advances, as the dialog units are measured with.
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(k, o);
        cairo_font_options_destroy(o);
        pango_cairo_context_set_resolution(k, 72);
        pango_context_set_round_glyph_positions(k, true);
    }
    return k;
}

PangoContext* gdiPangoKontextGlatt()
{
    if (!gdiFontMap) gdiFontMap = pango_cairo_font_map_new();
    PangoContext*& k = gdiKontext[3];
    if (!k) {
        k = pango_font_map_create_context(gdiFontMap);
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_FULL);
        pango_cairo_context_set_font_options(k, o);
        cairo_font_options_destroy(o);
        pango_cairo_context_set_resolution(k, 72);
        pango_context_set_round_glyph_positions(k, true);
    }
    return k;
}

// Widths of whole texts measured before (device pixels, stretched), by
// resolved font and text: list controls and dialogs measure the same texts
// again and again. A resolved font is known by its number, which is never
// given twice, so another font, size or scale on a DC is another key; the
// store goes with the fonts (gdiTextFreigeben) and when it is full.
namespace gdit {
std::unordered_map<std::string, double> gdiBreitenSpeicher;
long gdiBreitenGemessen = 0;  // texts laid out for GetTextExtentPoint32 (tests)
}  // namespace gdit

void gdiTextFreigeben()
{
    gdiBreitenSpeicher.clear();
    for (PangoContext*& k : gdiKontext)
        if (k) g_object_unref(k), k = nullptr;
    if (gdiFontMap) g_object_unref(gdiFontMap), gdiFontMap = nullptr;
    gdiMetriken.clear();
    for (hb_face_t* g : gdiMetrikGesichter) hb_face_destroy(g);
    gdiMetrikGesichter.clear();
    gdiEinzelSpeicher.clear();
    gdiZellVerhaeltnis.clear();
    gdiGesichterFrei();
    gdiLagenLeeren();
    gdiFamilien.clear();
    gdiGeladen = 0;  // the count is of the fonts held
}

void gdiBreitestSchaetzungSetzen(bool an)
{
    gdiBreitestSchaetzung = an;
}

void gdiZellSchaetzungSetzen(bool an)
{
    gdiZellSchaetzung = an;
}

void gdiGesichtDirektSetzen(bool an)
{
    gdiGesichtDirekt = an;
}

// The Windows faces the program names, and their stand-ins.
void gdiSchriftLoesen(const LOGFONT& lf, std::string& familie)
{
    static const struct {
        const char* windows;
        const char* hier;
    } ersatz[] = {
        {"arial", "Liberation Sans"},          {"helvetica", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},      {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},        {"ms sans serif", "DejaVu Sans"},
        {"microsoft sans serif", "DejaVu Sans"}, {"ms shell dlg", "DejaVu Sans"},
        {"ms shell dlg 2", "DejaVu Sans"},     {"system", "Liberation Sans Narrow"},
        {"tahoma", "DejaVu Sans"},             {"verdana", "DejaVu Sans"},
        {"segoe ui", "DejaVu Sans"},           {"small fonts", "DejaVu Sans"},
        {"terminal", "DejaVu Sans Mono"},      {"fixedsys", "DejaVu Sans Mono"},
        {"lucida console", "DejaVu Sans Mono"}, {"consolas", "DejaVu Sans Mono"},
        {"symbol", "DejaVu Sans"},             {"wingdings", "DejaVu Sans"},
    };
    gdiPangoKontext(true);
    gdiFamilienLaden();
    std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    std::string k = gdiKlein(name);
    for (const auto& e : ersatz)
        if (k == e.windows) {
            familie = e.hier;
            return;
        }
    if (!name.empty() && gdiFamilien.count(k)) {
        familie = name;
        return;
    }
    // Unknown face: by pitch and family, as the font mapper would choose.
    int fam = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH || fam == FF_MODERN) familie = "Liberation Mono";
    else if (fam == FF_ROMAN) familie = "Liberation Serif";
    else if (fam == FF_SWISS) familie = "Liberation Sans";
    else familie = "DejaVu Sans";
}

namespace gdit {


PangoFontDescription* gdiBeschreibung(const LOGFONT& lf, double em)
{
    std::string fam;
    gdiSchriftLoesen(lf, fam);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, fam.c_str());
    int w = lf.lfWeight == 0 ? 400 : std::clamp<int>(lf.lfWeight, 100, 1000);
    pango_font_description_set_weight(d, static_cast<PangoWeight>(w));
    pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, std::max(em, 0.5) * PANGO_SCALE);
    return d;
}

// Ascent, descent and line height (Pango units) from the face's own
// extents, as pango_font_get_metrics gives them (hinted metrics whole
// pixels up) without its sample layout: that layout runs in a context of
// its own and costs two further fontconfig match and sort threads per size.
void gdiFlaechenMetrik(PangoFont* f, bool raster, int& asc, int& desc, int& hoehe)
{
    hb_font_extents_t e{};
    hb_font_get_extents_for_direction(pango_font_get_hb_font(f), HB_DIRECTION_LTR, &e);
    asc = e.ascender;
    desc = -e.descender;
    hoehe = e.ascender - e.descender + e.line_gap;
    if (raster) {
        asc = PANGO_UNITS_CEIL(asc);
        desc = PANGO_UNITS_CEIL(desc);
        hoehe = PANGO_UNITS_CEIL(hoehe);
    }
}

// The faces behind gdiZelle's vector fonts (key as there), referenced:
// their extents at any size are known without loading the font at that
// size (gdiZellSchritte).
// Referenced faces, let go with the map (some are read from their files
// here, and no font map holds them).
struct GdiGesichtMap : std::map<std::string, hb_face_t*> {
    ~GdiGesichtMap()
    {
        for (auto& [k, g] : *this) hb_face_destroy(g);
    }
};
GdiGesichtMap gdiGesichter;

void gdiGesichterFrei()
{
    for (auto& [k, g] : gdiGesichter) hb_face_destroy(g);
    gdiGesichter.clear();
}

// `gesicht`, when given, receives the face (referenced) if the font was
// loaded here.
GdiMetrik gdiMetrikHolen(PangoFontDescription* d, bool raster, hb_face_t** gesicht = nullptr, bool ui = false)
{
    char* s = pango_font_description_to_string(d);
    std::string key = std::string(s) + (ui ? "|u" : raster ? "|r" : "|v");
    g_free(s);
    auto it = gdiMetriken.find(key);
    if (it != gdiMetriken.end()) return it->second;
    ++gdiGeladen;
    PangoContext* k = ui ? gdiPangoKontextOberflaeche() : gdiPangoKontext(raster);
    GdiMetrik m;
    // The face comes from laying out the probe text, not from
    // pango_font_map_load_font: the two ask fontconfig with different
    // patterns, and each new pattern sorts the installed fonts on two
    // threads of its own. One layout per size keeps it to one pattern.
    PangoLayout* l = pango_layout_new(k);
    pango_layout_set_font_description(l, d);
    // The average width as Windows reports it (tmAveCharWidth): of the
    // lower-case letters and the blank. lfWidth asks for this width.
    const char* probe = "abcdefghijklmnopqrstuvwxyz ";
    pango_layout_set_text(l, probe, -1);
    PangoRectangle log;
    pango_layout_get_extents(l, nullptr, &log);
    PangoLayoutLine* zeile = pango_layout_get_line_readonly(l, 0);
    PangoFont* f = zeile && zeile->runs ? static_cast<PangoGlyphItem*>(zeile->runs->data)->item->analysis.font : nullptr;
    if (f) {
        m.avg = log.width / double(PANGO_SCALE) / 27.0;
        int asc, desc, hoehe;
        gdiFlaechenMetrik(f, raster, asc, desc, hoehe);
        m.asc = asc / double(PANGO_SCALE);
        m.desc = desc / double(PANGO_SCALE);
        double em = pango_font_description_get_size(d) / double(PANGO_SCALE);
        m.ascent = static_cast<int>(std::ceil(m.asc - 0.01));
        m.descent = static_cast<int>(std::ceil(m.desc - 0.01));
        m.internLeading = std::max(0, m.ascent + m.descent - static_cast<int>(std::lround(em)));
        m.externLeading = std::max(0, static_cast<int>(std::lround(hoehe / double(PANGO_SCALE))) - m.ascent - m.descent);
        hb_face_t* g = hb_font_get_face(pango_font_get_hb_font(f));
        if (gesicht) *gesicht = hb_face_reference(g);
        m.gesicht = hb_face_reference(g);
        gdiMetrikGesichter.push_back(m.gesicht);
    }
    g_object_unref(l);
    gdiMetriken.emplace(key, m);
    return m;
}

// The face fontconfig matches first for the family, weight and slant, as
// Pango's first font of the same description (its match, not its sorted
// list), read from its file; null when the match is another family or the
// file does not load. One match on this thread, where loading the font
// through Pango starts a fontconfig match and sort on two threads.
hb_face_t* gdiGesichtSuchen(const std::string& familie, const LOGFONT& lf, double em)
{
    FcPattern* muster = FcPatternCreate();
    if (!muster) return nullptr;
    FcPatternAddString(muster, FC_FAMILY, reinterpret_cast<const FcChar8*>(familie.c_str()));
    int w = lf.lfWeight == 0 ? 400 : std::clamp<int>(lf.lfWeight, 100, 1000);
    FcPatternAddDouble(muster, FC_WEIGHT, FcWeightFromOpenTypeDouble(w));
    FcPatternAddInteger(muster, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(muster, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddDouble(muster, FC_PIXEL_SIZE, em);
    FcConfigSubstitute(nullptr, muster, FcMatchPattern);
    FcDefaultSubstitute(muster);
    FcResult r = FcResultNoMatch;
    FcPattern* treffer = FcFontMatch(nullptr, muster, &r);
    FcPatternDestroy(muster);
    if (!treffer) return nullptr;
    hb_face_t* g = nullptr;
    FcChar8* name = nullptr;
    FcChar8* datei = nullptr;
    int index = 0;
    if (FcPatternGetString(treffer, FC_FAMILY, 0, &name) == FcResultMatch &&
        gdiKlein(reinterpret_cast<const char*>(name)) == gdiKlein(familie) &&
        FcPatternGetString(treffer, FC_FILE, 0, &datei) == FcResultMatch) {
        if (FcPatternGetInteger(treffer, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        hb_blob_t* b = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(datei));
        if (b) {
            g = hb_face_create(b, static_cast<unsigned>(index & 0xFFFF));
            hb_blob_destroy(b);
            if (hb_face_get_glyph_count(g) == 0) hb_face_destroy(g), g = nullptr;
        }
    }
    FcPatternDestroy(treffer);
    return g;
}

// em / (ascent + descent) of a face, for positive (cell) heights: from the
// face's own extents at em 1000 unhinted, as the vector font gives them.
double gdiZelle(const LOGFONT& lf)
{
    std::string fam;
    gdiSchriftLoesen(lf, fam);
    std::string key = fam + "|" + std::to_string(lf.lfWeight) + "|" + std::to_string(lf.lfItalic);
    auto it = gdiZellVerhaeltnis.find(key);
    if (it != gdiZellVerhaeltnis.end()) return it->second;
    double asc = 0, desc = 0;
    hb_face_t* g = gdiGesichtDirekt ? gdiGesichtSuchen(fam, lf, 1000) : nullptr;
    if (g) {
        hb_font_t* f = hb_font_create(g);
        hb_font_set_scale(f, 1000 * PANGO_SCALE, 1000 * PANGO_SCALE);
        hb_font_extents_t e{};
        hb_font_get_extents_for_direction(f, HB_DIRECTION_LTR, &e);
        hb_font_destroy(f);
        asc = e.ascender / double(PANGO_SCALE);
        desc = -e.descender / double(PANGO_SCALE);
    } else {
        PangoFontDescription* d = gdiBeschreibung(lf, 1000);
        GdiMetrik m = gdiMetrikHolen(d, false, &g);
        pango_font_description_free(d);
        asc = m.asc;
        desc = m.desc;
    }
    if (g) gdiGesichter.emplace(key, g);
    double v = (asc + desc) > 0 ? 1000 / (asc + desc) : 1;
    gdiZellVerhaeltnis.emplace(key, v);
    return v;
}

void gdiLagenLeeren() { gdiLagen.clear(); }

// Raster ascent and descent (whole pixels) of a face at em size `em`, as
// gdiMetrikHolen gives them: the face's own extents scaled, rounded up.
void gdiRasterZelle(hb_face_t* g, double em, int& ascent, int& descent)
{
    hb_font_t* f = hb_font_create(g);
    int skala = static_cast<int>(em * PANGO_SCALE);
    hb_font_set_scale(f, skala, skala);
    hb_font_extents_t e{};
    hb_font_get_extents_for_direction(f, HB_DIRECTION_LTR, &e);
    hb_font_destroy(f);
    ascent = static_cast<int>(std::ceil(PANGO_UNITS_CEIL(e.ascender) / double(PANGO_SCALE) - 0.01));
    descent = static_cast<int>(std::ceil(PANGO_UNITS_CEIL(-e.descender) / double(PANGO_SCALE) - 0.01));
}

// The steps down from `em` the cell search of gdiLage takes, worked out from
// the face instead of loading every size on the way (each new size costs
// Pango a fontconfig match and sort of its own); 0 when the face is unknown.
int gdiZellSchritte(const LOGFONT& lf, double em, long ziel, int& ascent, int& descent)
{
    if (!gdiZellSchaetzung) return 0;
    std::string fam;
    gdiSchriftLoesen(lf, fam);
    auto it = gdiGesichter.find(fam + "|" + std::to_string(lf.lfWeight) + "|" + std::to_string(lf.lfItalic));
    if (it == gdiGesichter.end()) return 0;
    int i = 0;
    gdiRasterZelle(it->second, em, ascent, descent);
    for (; i < 4 && em > 1 && ascent + descent > ziel; ++i) {
        em -= 1;
        gdiRasterZelle(it->second, em, ascent, descent);
    }
    return i;
}

// The DC's font at the DC's scale. Recorders measure as the screen does.
const GdiSchriftLage& gdiLage(GdiDc* dc)
{
    GdiSchrift* f = gdiSchriften().finden(dc->z.schrift);
    LOGFONT lf{};
    if (f) lf = f->lf;
    else lf.lfHeight = 16;
    bool raster = dc->art != GdiDcArt::Vektor;
    bool ui = raster && dc->oberflaeche;
    double skala = 1, skalaX = 1;
    if (dc->art != GdiDcArt::Recorder && dc->z.grafikModus != GM_ADVANCED) {
        // (In GM_ADVANCED the world matrix scales at drawing time.)
        const cairo_matrix_t& m = gdiMatrix(dc);
        skala = std::fabs(m.yy);
        skalaX = std::fabs(m.xx);
    }
    for (const auto& e : gdiLagen)
        if (e->raster == raster && e->ui == ui && e->skala == skala && e->skalaX == skalaX && std::memcmp(&e->lf, &lf, sizeof lf) == 0)
            return *e;
    if (gdiLagen.size() >= GDI_LAGENSUP) gdiLagen.clear();
    gdiLagen.push_back(std::make_unique<GdiSchriftLage>());
    GdiSchriftLage& s = *gdiLagen.back();
    s.lf = lf;
    s.nummer = ++gdiLagenNummer;
    s.raster = raster;
    s.ui = ui;
    s.skala = skala;
    s.skalaX = skalaX;
    double h = lf.lfHeight == 0 ? 16 : std::fabs(static_cast<double>(lf.lfHeight)) * s.skala;
    double em = lf.lfHeight < 0 ? h : h * gdiZelle(lf);
    // Sizes past any page are cut (a font from a damaged file must not
    // make cairo fail): 1/64 to 10000 device pixels.
    em = std::clamp(em, 1.0 / 64, 10000.0);
    if (s.raster) em = std::max(1.0, std::round(em));
    // A cell height is a ceiling: hinting may round the cell up, so step
    // the size down until the cell fits (as the font mapper chooses). The
    // steps come from the face where it is known, then checked against the
    // loaded size: where the two differ, the search runs size by size.
    int i = 0;
    if (s.raster && lf.lfHeight > 0) {
        int ascent = 0, descent = 0;
        int schritte = gdiZellSchritte(lf, em, std::lround(h), ascent, descent);
        if (schritte > 0) {
            PangoFontDescription* d = gdiBeschreibung(lf, em - schritte);
            GdiMetrik m = gdiMetrikHolen(d, s.raster, nullptr, s.ui);
            if (m.ascent == ascent && m.descent == descent) {
                em -= schritte;
                i = schritte;
                s.desc = d;
                s.m = m;
            } else {
                pango_font_description_free(d);
            }
        }
    }
    if (!s.desc) {
        s.desc = gdiBeschreibung(lf, em);
        s.m = gdiMetrikHolen(s.desc, s.raster, nullptr, s.ui);
    }
    for (; s.raster && lf.lfHeight > 0 && i < 4 && em > 1 && s.m.ascent + s.m.descent > std::lround(h); ++i) {
        em -= 1;
        pango_font_description_free(s.desc);
        s.desc = gdiBeschreibung(lf, em);
        s.m = gdiMetrikHolen(s.desc, s.raster, nullptr, s.ui);
    }
    s.em = em;
    if (lf.lfWidth > 0 && s.m.avg > 0) s.dehnung = std::clamp(lf.lfWidth * s.skalaX / s.m.avg, 0.01, 100.0);
    s.winkel = lf.lfEscapement / 1800.0 * M_PI;
    s.unterstrichen = lf.lfUnderline != 0;
    s.durchgestrichen = lf.lfStrikeOut != 0;
    return s;
}

PangoContext* gdiKontextVon(const GdiSchriftLage& s)
{
    return s.ui ? gdiPangoKontextOberflaeche() : gdiPangoKontext(s.raster);
}

// The widest of single widths (Pango units; -1 not laid out), whole pixels up.
double gdiBreitestAus(const std::array<int, 256>& breite)
{
    double max = 0;
    for (int w : breite)
        if (w > 0) max = std::max(max, double(PANGO_PIXELS_CEIL(w)));
    return max;
}

const GdiSchriftLage& gdiEinzel(const GdiSchriftLage& s)
{
    if (!s.einzelDa) {
        s.einzelDa = true;
        gdiEinzelBreitenGemerkt(gdiKontextVon(s), s.desc, s.ui ? "|u" : s.raster ? "|r" : "|v", s.einzel);
        s.max = gdiBreitestAus(s.einzel);
        s.maxDa = true;
    }
    return s;
}

// The single widths of the characters of `text` (n bytes), as gdiEinzel
// gives them: the characters not measured before are laid out, each on a
// line of its own as the whole table lays them out, so their widths are the
// table's.
const GdiSchriftLage& gdiEinzelFuer(const GdiSchriftLage& s, const char* text, int n)
{
    if (s.einzelDa) return s;
    std::array<bool, 256> nur{};
    bool neu = false;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!s.einzelGemessen[c] && !nur[c]) nur[c] = neu = true;
    }
    if (!neu) return s;
    std::array<int, 256> breite;
    gdiEinzelBreiten(gdiKontextVon(s), s.desc, breite, &nur);
    for (size_t c = 0; c < nur.size(); ++c) {
        if (!nur[c]) continue;
        s.einzel[c] = breite[c];
        s.einzelGemessen[c] = true;
    }
    return s;
}

// The widest printable character (whole pixels up, unstretched), as
// gdiEinzel finds it, without laying out all 190: the face's own unhinted
// advances name the characters that can be widest once hinted, and only
// those are laid out. Hinting moves an advance by less than the margin (two
// pixels and an eighth of the widest), so the widest hinted character is
// among them. A character the face lacks comes from another font and is
// always laid out. Each glyph laid out is a glyph loaded and hinted: a font
// measured only for its cell pays for a handful, not for the code page.
double gdiBreitest(const GdiSchriftLage& s)
{
    if (s.maxDa) return s.max;
    if (!gdiBreitestSchaetzung || !s.m.gesicht) return gdiEinzel(s).max;
    hb_font_t* f = hb_font_create(s.m.gesicht);
    const int skala = pango_font_description_get_size(s.desc);
    hb_font_set_scale(f, skala, skala);
    std::array<int, 256> roh;
    roh.fill(-1);
    int breitest = 0;
    for (int c = 32; c < 256; ++c) {
        if (!gdiDruckbar(c)) continue;
        // A printable character of the code page is its own code point
        // (only 128..159 are mapped, and those are not printable).
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(f, static_cast<hb_codepoint_t>(c), &glyph)) continue;  // another font's: stays a candidate
        roh[static_cast<size_t>(c)] = hb_font_get_glyph_h_advance(f, glyph);
        breitest = std::max(breitest, roh[static_cast<size_t>(c)]);
    }
    hb_font_destroy(f);
    const int rand = 2 * PANGO_SCALE + breitest / 8;
    std::array<bool, 256> kandidat{};
    for (int c = 32; c < 256; ++c)
        kandidat[static_cast<size_t>(c)] = gdiDruckbar(c) && (roh[static_cast<size_t>(c)] < 0 || roh[static_cast<size_t>(c)] >= breitest - rand);
    std::array<int, 256> breite;
    gdiEinzelBreiten(gdiKontextVon(s), s.desc, breite, &kandidat);
    s.max = gdiBreitestAus(breite);
    s.maxDa = true;
    return s.max;
}

PangoLayout* gdiLayout(GdiDc* dc, const GdiSchriftLage& s)
{
    PangoContext* k = gdiKontextVon(s);
    if (!dc->layout || pango_layout_get_context(dc->layout) != k) {
        if (dc->layout) g_object_unref(dc->layout);
        dc->layout = pango_layout_new(k);
        dc->layoutNummer = 0;
    }
    if (dc->layoutNummer == s.nummer) return dc->layout;
    dc->layoutNummer = s.nummer;
    pango_layout_set_font_description(dc->layout, s.desc);
    PangoAttrList* a = pango_attr_list_new();
    if (s.unterstrichen) pango_attr_list_insert(a, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (s.durchgestrichen) pango_attr_list_insert(a, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(dc->layout, a);
    pango_attr_list_unref(a);
    return dc->layout;
}

// The layout a `glatt` DC draws its text with: the font of the measuring
// layout, rasterised in grey levels. Measuring stays with gdiLayout, so a
// smoothed DC reports the widths of any other screen DC.
PangoLayout* gdiLayoutGlatt(GdiDc* dc, const GdiSchriftLage& s)
{
    PangoContext* k = gdiPangoKontextGlatt();
    if (!dc->layoutGlatt || pango_layout_get_context(dc->layoutGlatt) != k) {
        if (dc->layoutGlatt) g_object_unref(dc->layoutGlatt);
        dc->layoutGlatt = pango_layout_new(k);
        dc->layoutGlattNummer = 0;
    }
    if (dc->layoutGlattNummer == s.nummer) return dc->layoutGlatt;
    dc->layoutGlattNummer = s.nummer;
    pango_layout_set_font_description(dc->layoutGlatt, s.desc);
    pango_layout_set_attributes(dc->layoutGlatt, pango_layout_get_attributes(gdiLayout(dc, s)));
    return dc->layoutGlatt;
}

// Advance of a UTF-8 run in device pixels (stretched).
double gdiBreite(PangoLayout* l, const std::string& u, const GdiSchriftLage& s)
{
    pango_layout_set_text(l, u.c_str(), static_cast<int>(u.size()));
    PangoRectangle log;
    pango_layout_get_extents(l, nullptr, &log);
    return log.width / double(PANGO_SCALE) * s.dehnung;
}

// Widths of each character of a run (device pixels): cumulative positions
// from Pango, so kerning inside the run is kept.
void gdiPositionen(PangoLayout* l, const std::string& u, const std::vector<int>& start, const GdiSchriftLage& s,
                   std::vector<double>& x)
{
    pango_layout_set_text(l, u.c_str(), static_cast<int>(u.size()));
    x.assign(start.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) {
        if (i + 1 == start.size()) {
            PangoRectangle log;
            pango_layout_get_extents(l, nullptr, &log);
            x[i] = log.width / double(PANGO_SCALE) * s.dehnung;
        } else {
            PangoRectangle p;
            pango_layout_index_to_pos(l, start[i], &p);
            x[i] = p.x / double(PANGO_SCALE) * s.dehnung;
        }
    }
}


}  // namespace gdit

// ---- Enumeration ------------------------------------------------------------------------------
namespace gdit {

// The families offered: what is installed, plus the Windows names that have
// stand-ins, so that a program looking for "Arial" finds it.
std::vector<std::string> gdiFamilienListe()
{
    gdiPangoKontext(true);
    std::vector<std::string> v{"Arial", "Courier New", "MS Sans Serif", "Times New Roman", "System"};
    PangoFontFamily** f = nullptr;
    int n = 0;
    pango_font_map_list_families(gdiFontMap, &f, &n);
    for (int i = 0; i < n; ++i) v.emplace_back(pango_font_family_get_name(f[i]));
    g_free(f);
    std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return gdiKlein(a) < gdiKlein(b); });
    v.erase(std::unique(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return gdiKlein(a) == gdiKlein(b); }),
            v.end());
    return v;
}

int gdiAufzaehlen(HDC hdc, const std::string& nur, FONTENUMPROC proc, LPARAM lParam)
{
    if (!proc || !gdiDc(hdc)) return 0;
    int r = 1;
    for (const std::string& name : gdiFamilienListe()) {
        if (!nur.empty() && gdiKlein(nur) != gdiKlein(name)) continue;
        ENUMLOGFONTEX elf{};
        std::snprintf(elf.elfLogFont.lfFaceName, LF_FACESIZE, "%s", name.c_str());
        elf.elfLogFont.lfHeight = 16;
        elf.elfLogFont.lfWeight = FW_NORMAL;
        elf.elfLogFont.lfCharSet = ANSI_CHARSET;
        elf.elfLogFont.lfOutPrecision = OUT_STROKE_PRECIS;
        elf.elfLogFont.lfClipPrecision = CLIP_STROKE_PRECIS;
        elf.elfLogFont.lfQuality = DRAFT_QUALITY;
        std::string fam;
        gdiSchriftLoesen(elf.elfLogFont, fam);
        bool fest = gdiKlein(fam).find("mono") != std::string::npos;
        elf.elfLogFont.lfPitchAndFamily = static_cast<BYTE>(fest ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS);
        std::snprintf(reinterpret_cast<char*>(elf.elfFullName), LF_FULLFACESIZE, "%s", name.c_str());
        std::snprintf(reinterpret_cast<char*>(elf.elfStyle), LF_FACESIZE, "%s", "Regular");
        std::snprintf(reinterpret_cast<char*>(elf.elfScript), LF_FACESIZE, "%s", "Western");
        NEWTEXTMETRICEX ntm{};
        ntm.ntmTm.tmHeight = 16;
        ntm.ntmTm.tmWeight = FW_NORMAL;
        ntm.ntmTm.tmCharSet = ANSI_CHARSET;
        ntm.ntmTm.tmPitchAndFamily = static_cast<BYTE>((fest ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE | TMPF_VECTOR);
        ntm.ntmTm.ntmSizeEM = 2048;
        r = proc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRIC*>(&ntm), TRUETYPE_FONTTYPE, lParam);
        if (!r) break;
    }
    return r;
}

}  // namespace gdit

int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM lParam)
{
    return gdiAufzaehlen(hdc, family ? std::string(family) : std::string(), proc, lParam);
}

int EnumFontFamiliesEx(HDC hdc, const LOGFONT* lf, FONTENUMPROC proc, LPARAM lParam, DWORD flags)
{
    (void)flags;
    if (!lf) return 0;
    return gdiAufzaehlen(hdc, std::string(lf->lfFaceName, strnlen(lf->lfFaceName, LF_FACESIZE)), proc, lParam);
}
