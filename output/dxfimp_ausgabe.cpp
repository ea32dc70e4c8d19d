// DXF import, emitting: an entity through the transforms of the blocks it
// sits in to lines of the drawing text language (or straight to their
// records), and those written to the drawing the way drawing files store
// states.
#include "output/dxfimp_intern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/vorgaben.h"
#include "model/bauteil.h"
#include "model/befehl.h"
#include "model/geometri.h"
#include "model/justage.h"
#include "model/zeichnun.h"
#include "model/zustand.h"
#include "output/dxfkonf.h"
#include "output/pruefnaht.h"
#include "platform/basis/cp1252.h"
#include "support/basis.h"
#include "support/bdatei.h"
#include "support/dosdatei.h"
#include "support/fileload.h"
#include "support/pfade.h"
#include "support/speicher.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/langdlg.h"
#include "winlib/meldung.h"

namespace dxfimp {

// ---- lines ----
//
// Every generated line goes to the line callback. Lines, positions, arcs and
// circles, the bulk of a file, skip their text form when the callback is
// the import's own: their record is built as TextZuBef would build it from
// the line (each number passes through the same four-decimal text), and
// handed on directly. DxfDirektPruefen compares both ways for the tests.

int dxfPruefen = 0;
long dxfAbweichungen = 0;

bool dxfDirekt() { return dxfL->fn == DxfZeileUebernehmen; }

void dxfAus(const std::string& zeile) { dxfL->fn(zeile.c_str()); }

// A setting line that repeats with every change of layer or colour: parsed
// once a run (the import's own callback), its record handed on again. The
// record handed on (it stays for the run), or nullptr when the line went
// to the callback.
const BEF* dxfAusGemerkt(const std::string& zeile)
{
    if (dxfL->fn != DxfZeileUebernehmen) {
        dxfAus(zeile);
        return nullptr;
    }
    auto it = dxfL->gemerkt.find(zeile);
    if (it == dxfL->gemerkt.end()) {
        BEF b;
        if (TextZuBef(&b, zeile.c_str()) != 0 || b.code == 0) {
            dxfAus(zeile);  // says it was not understood
            return nullptr;
        }
        it = dxfL->gemerkt.emplace(zeile, b).first;
    }
    dxfBefUebernehmen(&it->second);
    return &it->second;
}

// What "%.4f" and reading its text back give, without making the text:
// the text rounds the exact binary value to a whole number of ten-
// thousandths (ties to even), reading it back divides that whole number by
// 10,000 in one correctly rounded step. false (nothing set) where the
// ten-thousandths do not fit the double's integers exactly.
bool dxfViertausendstel(double v, double* r)
{
    const double p = v * 10000;
    if (!(std::fabs(p) < 0x1p52)) return false;
    const double fehler = std::fma(v, 10000, -p);  // v x 10,000 = p + fehler exactly
    double n = std::nearbyint(p);
    const double rest = p - n;  // exact; the true rest is rest + fehler
    // Exact signs of (rest + fehler - 0.5) and (rest + fehler + 0.5): each
    // inner difference is exact wherever it is near 0.5.
    const double oben = (rest - 0.5) + fehler, unten = (rest + 0.5) + fehler;
    const bool ungerade = (static_cast<int64_t>(n) & 1) != 0;
    if (oben > 0 || (oben == 0 && ungerade)) {
        n += 1;
    } else if (unten < 0 || (unten == 0 && ungerade)) {
        n -= 1;
    }
    const double z = n / 10000;
    // The text of a negative value keeps its sign even as "-0.0000".
    *r = z == 0 ? std::copysign(0.0, v) : z;
    return true;
}

// A number as the text form carries it: its value read back from the text,
// and the text itself where a line is made (text untouched otherwise).
double dxfZahl4(double v, std::string* text)
{
    const bool zeile = !dxfDirekt() || dxfPruefen;
    if (zeile) *text = dxfF(v);
    double r = 0;
    if (dxfViertausendstel(v, &r)) return r;
    if (!zeile) *text = dxfF(v);
    std::from_chars(text->data(), text->data() + text->size(), r);
    return r;
}

// Hands a built record on; the line is made only when it is needed.
void dxfHeiss(const BEF& b, const std::string& zeile)
{
    if (dxfPruefen) {
        BEF t;
        TextZuBef(&t, zeile.c_str());
        if (std::memcmp(&t, &b, sizeof t) != 0) ++dxfAbweichungen;
    }
    dxfBefUebernehmen(&b);
}

BEF dxfLeer(int code)
{
    BEF b;
    std::memset(&b, 0, sizeof b);
    b.code = static_cast<uint8_t>(code);
    return b;
}

// A coordinate as the text form carries it (four decimals).
double dxfRund(double v) { return std::round(v * 10000) / 10000; }

void dxfZwei(int code, const char* name, double x, double y)
{
    std::string tx, ty;
    BEF b = dxfLeer(code);
    b.darg[0] = dxfZahl4(x, &tx);
    b.darg[1] = dxfZahl4(y, &ty);
    if (dxfDirekt()) {
        dxfHeiss(b, dxfPruefen ? std::string(name) + " " + tx + " " + ty : std::string());
    } else {
        dxfAus(std::string(name) + " " + tx + " " + ty);
    }
}

// Tenths of a degree as the text form gives them: whole degrees, or
// degrees with one decimal.
std::string dxfZehntelText(int z)
{
    if (z % 10 == 0) return std::to_string(z / 10);
    char t[24];
    std::snprintf(t, sizeof t, "%d.%d", z / 10, std::abs(z % 10));
    return t;
}

// "TR n" (n in tenths), "TG h", "TV w".
void dxfEins(int code, const char* name, int n, double v)
{
    BEF b = dxfLeer(code);
    std::string t;
    if (code == 31) {
        b.iarg[0] = n;
        t = dxfZehntelText(n);
    } else {
        b.darg[0] = dxfZahl4(v, &t);
    }
    if (dxfDirekt()) {
        dxfHeiss(b, dxfPruefen ? std::string(name) + " " + t : std::string());
    } else {
        dxfAus(std::string(name) + " " + t);
    }
}

void dxfBa(double x, double y)
{
    JusPunkt(&dxfJus, &x, &y);
    dxfZwei(21, "_BA", dxfRund(x), dxfRund(y));
}

// ZL from a to b, both through the placement. The vector is taken between
// the points as "_BA" writes them, so that a chain of segments ends where
// the next one starts and no rounding adds up along it.
void dxfZl(double ax, double ay, double bx, double by)
{
    JusPunkt(&dxfJus, &ax, &ay);
    JusPunkt(&dxfJus, &bx, &by);
    dxfZwei(BEF_ZL, "ZL", dxfRund(bx) - dxfRund(ax), dxfRund(by) - dxfRund(ay));
}

// "TKR a b rx ry" (a, b in tenths), a circle "KRE 0 r r" (phi < 0) or an
// ellipse turned by phi tenths "KRE 0 phi rx ry".
void dxfRund2(int code, int a, int e, double rx, double ry, int phi)
{
    std::string tx, ty;
    BEF b = dxfLeer(code);
    b.darg[0] = dxfZahl4(rx, &tx);
    b.darg[1] = dxfZahl4(ry, &ty);
    if (code == 64) {
        b.iarg[0] = a;
        b.iarg[1] = e;
    } else if (phi >= 0) {
        b.iarg[1] = phi;
    }
    std::string zeile;
    if (!dxfDirekt() || dxfPruefen) {
        if (code == 64) {
            zeile = "TKR " + dxfZehntelText(a) + " " + dxfZehntelText(e) + " " + tx + " " + ty;
        } else if (phi >= 0) {
            char w[24];
            std::snprintf(w, sizeof w, "%d.%d", phi / 10, phi % 10);
            zeile = "KRE 0 " + std::string(w) + " " + tx + " " + ty;
        } else {
            zeile = "KRE 0 " + tx + " " + ty;
        }
    }
    if (dxfDirekt()) {
        dxfHeiss(b, zeile);
    } else {
        dxfAus(zeile);
    }
}

// An arc about (cx, cy) from angle a to b (degrees). The record holds its
// angles in tenths: an end still more than 0.1 mm away from where the file
// puts it (a large radius) is counted, with the largest shift.
void dxfTkr(double cx, double cy, double a, double b, double r)
{
    dxfBa(cx, cy);
    const int za = dxfZehntelRund(a), zb = dxfZehntelRund(b);
    const double rm = JusMass(&dxfJus, std::fabs(r));
    if (za != zb && rm >= 0.1 && dxfL != nullptr) {
        DxfBericht& B = dxfL->bericht;
        for (double d : {a - za / 10.0, b - zb / 10.0}) {
            const double weg = 2 * rm * std::sin(std::fabs(std::remainder(d, 360.0)) * DXFPI / 360);
            if (weg > 0.1) {
                dxfZaehlen(&B.bogenVerschoben, dxfL->quelle != nullptr ? dxfL->quelle : "?");
                B.bogenGroesste = std::max(B.bogenGroesste, weg);
            }
        }
    }
    dxfRund2(64, JusWinkel(&dxfJus, za), JusWinkel(&dxfJus, zb), rm, rm);
}

// An entity's angles under the scales (fx, fy) of an INSERT: an arc's
// ends and a text's direction go where the scaled points go; a mirror (one
// scale negative) turns an arc's sense, so its ends change places, and a
// polyline's bulges their sign.
void dxfWinkelSkalieren(DxfElement* e, double fx, double fy)
{
    const bool spiegel = (fx < 0) != (fy < 0);
    auto abbild = [&](double a) {
        if (std::fabs(fx) == std::fabs(fy)) {
            if (fx > 0 && fy > 0) return a;
            if (fx < 0 && fy < 0) return a + 180;
            return fx < 0 ? 180 - a : -a;
        }
        const double t = a * DXFPI / 180;
        return std::atan2(fy * std::sin(t), fx * std::cos(t)) * 180 / DXFPI;
    };
    switch (e->art) {
    case DXA_ARC: {
        const double a0 = abbild(e->winkel[0]), a1 = abbild(e->winkel[1]);
        e->winkel[0] = spiegel ? a1 : a0;
        e->winkel[1] = spiegel ? a0 : a1;
        break;
    }
    case DXA_TEXT:
    case DXA_ATTRIB:
    case DXA_ATTDEF: e->winkel[0] = abbild(e->winkel[0]); break;
    case DXA_VERTEX:
        if (spiegel) e->w[2] = -e->w[2];
        break;
    default: break;
    }
}

// Circles, arcs and texts take their sizes from the linear part of the
// INSERTs (DxfElement::lin) as they are emitted; the z scale of a flat
// drawing changes none of them.
bool dxfGroesseAusLin(DxfArt art)
{
    return art == DXA_CIRCLE || art == DXA_ARC || art == DXA_TEXT || art == DXA_ATTRIB || art == DXA_ATTDEF;
}

void dxfTransform(int n)
{
    DxfLauf& L = *dxfL;
    DxfElement& e = L.rec[n];
    for (int l = n - 1; l >= 0; --l) {
        const DxfElement& ins = L.rec[l];
        if (ins.art == DXA_DIMENSION) break;
        const double sx = ins.w[1], sy = ins.w[2], rot = ins.winkel[0];
        for (auto& p : e.p) {
            p[0] -= ins.basisX;
            p[1] -= ins.basisY;
            if (sx != 0) p[0] *= sx;
            if (sy != 0) p[1] *= sy;
        }
        {
            // lin = turn(rot) * scale(fx, fy) * lin
            const double fx = sx != 0 ? sx : 1, fy = sy != 0 ? sy : 1;
            const double c = std::cos(rot * DXFPI / 180), si = std::sin(rot * DXFPI / 180);
            double* m = e.lin;
            const double a = fx * m[0], b = fx * m[1], cc = fy * m[2], d = fy * m[3];
            m[0] = c * a - si * cc;
            m[1] = c * b - si * d;
            m[2] = si * a + c * cc;
            m[3] = si * b + c * d;
            e.skala *= std::fabs(fx);
        }
        dxfWinkelSkalieren(&e, sx != 0 ? sx : 1, sy != 0 ? sy : 1);
        e.winkel[0] += rot;
        e.winkel[1] += rot;
        // A rotation of whole tenths turns as the drawing turns; any other
        // exactly.
        const int r = dxfZehntel(rot);
        const bool zehntel = std::fabs(rot * 10 - std::round(rot * 10)) <= 1e-9;
        const double c = std::cos(rot * DXFPI / 180), si = std::sin(rot * DXFPI / 180);
        for (auto& p : e.p) {
            if (p[0] != 0 || p[1] != 0) {
                if (zehntel) {
                    if (r != 0) Drehen(r, &p[0], &p[1]);
                } else {
                    const double x = p[0];
                    p[0] = x * c - p[1] * si;
                    p[1] = x * si + p[1] * c;
                }
            }
            p[0] += ins.p[0][0];
            p[1] += ins.p[0][1];
        }
        if (!dxfGroesseAusLin(e.art) && e.w[0] != 0 && sx != 0) e.w[0] *= sx;
    }
}

// The ellipse a circle of radius r becomes under the linear map m: half
// axes a >= b, a along phi (degrees); a circle when b equals a.
struct DxfEllipse {
    double a, b, phi;
};

DxfEllipse dxfEllipseAus(const double m[4], double r)
{
    const double p = m[0] * m[0] + m[1] * m[1], q = m[0] * m[2] + m[1] * m[3], s = m[2] * m[2] + m[3] * m[3];
    const double h = (p + s) / 2, d = std::hypot((p - s) / 2, q);
    return {r * std::sqrt(h + d), r * std::sqrt(std::fmax(0.0, h - d)), std::atan2(2 * q, p - s) * 90 / DXFPI};
}

// The map keeps circles circles: a turn with one scale, mirrored or not.
bool dxfAehnlich(const double m[4])
{
    const DxfEllipse el = dxfEllipseAus(m, 1);
    return el.a - el.b <= 1e-9 * el.a;
}

// The length the map gives the unit vector at angle w (degrees).
double dxfLinLaenge(const double m[4], double w)
{
    const double x = std::cos(w * DXFPI / 180), y = std::sin(w * DXFPI / 180);
    return std::hypot(m[0] * x + m[1] * y, m[2] * x + m[3] * y);
}

// A text in a block: its height goes with the scale across its baseline,
// its width with the scale along it (both the block's one scale when the
// INSERTs keep circles circles).
void dxfTextGroesse(DxfElement* e)
{
    if (dxfAehnlich(e->lin)) {
        e->w[0] *= e->skala;
        return;
    }
    const double laengs = dxfLinLaenge(e->lin, e->rohWinkel[0]), quer = dxfLinLaenge(e->lin, e->rohWinkel[0] + 90);
    if (!(quer > 0)) return;
    e->w[0] *= quer;
    e->w[1] = (e->w[1] == 0 ? 1.0 : e->w[1]) * laengs / quer;
}

// A circle of radius r about the drawing point (cx, cy) under the map m of
// its INSERTs: a circle, or an ellipse turned as the map turns it.
void dxfKreisAus(double cx, double cy, const double m[4], double skala, double r)
{
    dxfBa(cx, cy);
    if (dxfAehnlich(m)) {
        const double rm = JusMass(&dxfJus, r * skala);
        dxfRund2(67, 0, 0, rm, rm);
        return;
    }
    const DxfEllipse el = dxfEllipseAus(m, r);
    int phi = JusWinkel(&dxfJus, dxfZehntelRund(el.phi)) % 1800;
    dxfRund2(67, 0, 0, JusMass(&dxfJus, el.a), JusMass(&dxfJus, el.b), phi);
}

// The arc of radius r from a to b (degrees, counter-clockwise) about the
// drawing point (cx, cy), under the map m that does not keep circles: an
// elliptical arc. The drawing's elliptical arcs have their axes along x
// and y; one whose axes lie askew is drawn as a line chain and counted.
void dxfEllipsenBogen(double cx, double cy, const double m[4], double r, double a, double b, const char* quelle)
{
    const DxfEllipse el = dxfEllipseAus(m, r);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(el.a)) return;
    a = std::fmod(a, 360);
    b = std::fmod(b, 360);
    if (b <= a) b += 360;
    auto bild = [&](double w) {
        const double x = r * std::cos(w * DXFPI / 180), y = r * std::sin(w * DXFPI / 180);
        return GeoPunkt{m[0] * x + m[1] * y, m[2] * x + m[3] * y};
    };
    // How far an axis along x or y would put the curve off: within the
    // coordinates' own rounding the drawing holds it exactly.
    const double schief = std::fabs(std::sin(2 * el.phi * DXFPI / 180)) * (el.a - el.b);
    if (schief <= 1e-4) {
        const bool quer = std::fabs(std::remainder(el.phi, 180.0)) > 45;
        const double rx = quer ? el.b : el.a, ry = quer ? el.a : el.b;
        if (!(rx > 0) || !(ry > 0)) return;
        auto parameter = [&](GeoPunkt v) { return std::atan2(v.y / ry, v.x / rx) * 180 / DXFPI; };
        double u0 = parameter(bild(a)), u1 = parameter(bild(b));
        // A mirroring map runs the arc the other way.
        if (m[0] * m[3] - m[1] * m[2] < 0) std::swap(u0, u1);
        double jx = rx, jy = ry;
        if (dxfJus.drehung % 2 != 0) std::swap(jx, jy);
        dxfBa(cx, cy);
        dxfRund2(64, JusWinkel(&dxfJus, dxfZehntelRund(u0)), JusWinkel(&dxfJus, dxfZehntelRund(u1)),
                 JusMass(&dxfJus, jx), JusMass(&dxfJus, jy));
        return;
    }
    dxfZaehlen(&dxfL->bericht.ellipseZug, quelle);
    // Segments of at most 5 degrees of the block's circle, none shorter than
    // the drawing keeps.
    const double laenge = (b - a) * DXFPI / 180 * el.a;
    const int n = static_cast<int>(std::max(1.0, std::min(std::ceil((b - a) / 5), std::floor(laenge / 0.5))));
    GeoPunkt p = bild(a);
    dxfBa(cx + p.x, cy + p.y);
    for (int i = 1; i <= n; ++i) {
        const GeoPunkt q = bild(a + (b - a) * i / n);
        dxfZl(cx + p.x, cy + p.y, cx + q.x, cy + q.y);
        p = q;
    }
}

// The arc of a polyline segment with a bulge: centre, radius and angles
// (tenths). false when the ends coincide or the circle has no centre.
bool DxfBogenAusWoelbung(GeoPunkt p0, GeoPunkt p1, double b, GeoPunkt* c, double* r, double* a, double* e)
{
    if (p0.x == p1.x && p0.y == p1.y) return false;
    const GeoPunkt m = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    const GeoPunkt s = {m.x + b / 2 * (p1.y - p0.y), m.y + b / 2 * (p0.x - p1.x)};
    GeoGerade g1, g2;
    Mittelsenkrechte(&g1, p0, s);
    Mittelsenkrechte(&g2, s, p1);
    if (GeradenSchnitt(c, &g1, &g2) != 0) return false;
    *r = VektorLaenge(p0.x - c->x, p0.y - c->y);
    *a = std::atan2(p0.y - c->y, p0.x - c->x) * 180 / DXFPI;
    *e = std::atan2(p1.y - c->y, p1.x - c->x) * 180 / DXFPI;
    if (b < 0) std::swap(*a, *e);
    return std::isfinite(*r);
}

void dxfSegment(double x0, double y0, double x1, double y1, double bulge)
{
    if (bulge == 0) {
        dxfBa(x0, y0);
        dxfZl(x0, y0, x1, y1);
        return;
    }
    GeoPunkt c;
    double r, a, e;
    if (!DxfBogenAusWoelbung({x0, y0}, {x1, y1}, bulge, &c, &r, &a, &e)) return;
    dxfTkr(c.x, c.y, a, e, r);
}

// A polyline's segment from (x0, y0) to (x1, y1) whose ends the block
// holds at q0 and q1: a bulge under uneven scales is the elliptical arc
// the block's circular one becomes.
void dxfSegmentRoh(double x0, double y0, double x1, double y1, double bulge, GeoPunkt q0, GeoPunkt q1)
{
    DxfLauf& L = *dxfL;
    if (bulge == 0 || !L.polyAffin) {
        dxfSegment(x0, y0, x1, y1, bulge);
        return;
    }
    GeoPunkt c;
    double r, a, e;
    if (!DxfBogenAusWoelbung(q0, q1, bulge, &c, &r, &a, &e)) return;
    const double* m = L.polyLin;
    const double dx = c.x - q0.x, dy = c.y - q0.y;
    dxfEllipsenBogen(x0 + m[0] * dx + m[1] * dy, y0 + m[2] * dx + m[3] * dy, m, r, a, e, L.quelle);
}

// Polylines and solids lose segments and edges under 0.1, not whole
// entities: they are counted as such.
constexpr const char* DXFSEGMENT = "POLYLINE-Segment";
constexpr const char* DXFKANTE = "SOLID-Kante";

// A polyline's width (its default 40/41, a vertex's own 40/41) cannot be
// drawn: the drawing's lines have the width of their pen. Counted once
// per polyline, with the largest width. The one width the drawing keeps
// is a disc's (see DxfPolylinieSchliessen): `polyW` is the polyline's
// width while it is the same everywhere, -1 when it is not.
void dxfBreiteMerken(const DxfElement& e, bool kopf)
{
    DxfLauf& L = *dxfL;
    const double a = std::fabs(e.w[0]), b = std::fabs(e.w[1]);
    if (kopf) {
        L.polyW = a == b ? a : -1;
    } else if ((a != 0 || b != 0) && L.polyW >= 0) {
        if (a != b || (L.polyW > 0 && a != L.polyW)) L.polyW = -1;
        else L.polyW = a;
    }
    const double w = std::fmax(a, b);
    if (!(w > 0) || !std::isfinite(w)) return;
    L.polyBreit = true;
    L.breiteGroesste = std::fmax(L.breiteGroesste, JusMass(&dxfJus, w));
}

// A filled circle about the position: "KRE 1 r r".
void dxfScheibe(double r)
{
    std::string tr;
    BEF b = dxfLeer(67);
    b.iarg[0] = 1;
    b.darg[0] = b.darg[1] = dxfZahl4(r, &tr);
    if (dxfDirekt()) {
        dxfHeiss(b, dxfPruefen ? "KRE 1 " + tr + " " + tr : std::string());
    } else {
        dxfAus("KRE 1 " + tr + " " + tr);
    }
}

void DxfVertexZeilen(const DxfElement& e)
{
    DxfLauf& L = *dxfL;
    if (!L.poly) return;
    L.quelle = DXFSEGMENT;
    const double x = e.p[0][0], y = e.p[0][1];
    if (L.polyErster) {
        L.fx = x;
        L.fy = y;
        L.fqx = e.roh[0];
        L.fqy = e.roh[1];
        L.fb = e.w[2];
        L.polyAnzahl = 1;
        L.polyErster = false;
        std::copy(std::begin(e.lin), std::end(e.lin), L.polyLin);
        L.polyAffin = !dxfAehnlich(e.lin);
    } else if (++L.polyAnzahl > 2) {
        // The first segment waits for a third vertex: two may be a disc.
        if (L.polyAnzahl == 3) dxfSegmentRoh(L.fx, L.fy, L.vx, L.vy, L.fb, {L.fqx, L.fqy}, {L.vqx, L.vqy});
        dxfSegmentRoh(L.vx, L.vy, x, y, L.vb, {L.vqx, L.vqy}, {e.roh[0], e.roh[1]});
    }
    L.vx = x;
    L.vy = y;
    L.vqx = e.roh[0];
    L.vqy = e.roh[1];
    L.vb = e.w[2];
    dxfBreiteMerken(e, false);
}

void DxfPolylinieSchliessen()
{
    DxfLauf& L = *dxfL;
    L.quelle = DXFSEGMENT;
    bool breitDa = L.polyBreit;
    if (!L.polyErster && L.polyAnzahl == 2) {
        // Two half circles of one width that reaches their centre: a filled
        // disc, as CAD programs (and the export) write one.
        const double rho = std::hypot(L.vx - L.fx, L.vy - L.fy) / 2;
        const bool scheibe = L.polyZu && std::fabs(std::fabs(L.fb) - 1) < 1e-9 && std::fabs(L.vb - L.fb) < 1e-9 &&
                             L.polyW > 0 && rho > 0 && L.polyW / 2 >= rho * (1 - 1e-9);
        if (scheibe) {
            dxfBa((L.fx + L.vx) / 2, (L.fy + L.vy) / 2);
            dxfScheibe(JusMass(&dxfJus, rho + L.polyW / 2));
            breitDa = false;
        } else {
            dxfSegmentRoh(L.fx, L.fy, L.vx, L.vy, L.fb, {L.fqx, L.fqy}, {L.vqx, L.vqy});
            if (L.polyZu) dxfSegmentRoh(L.vx, L.vy, L.fx, L.fy, L.vb, {L.vqx, L.vqy}, {L.fqx, L.fqy});
        }
    } else if (L.polyZu && !L.polyErster) {
        dxfSegmentRoh(L.vx, L.vy, L.fx, L.fy, L.vb, {L.vqx, L.vqy}, {L.fqx, L.fqy});
    }
    if (breitDa) {
        ++L.bericht.breiten;
        L.bericht.breiteGroesste = std::fmax(L.bericht.breiteGroesste, L.breiteGroesste);
    }
    L.breiteGroesste = 0;
    L.poly = L.polyZu = L.polyBreit = L.polySpiegel = false;
    L.polyErster = true;
}

void dxfText(const DxfElement& e)
{
    std::string t = dxfDekodieren(e.text, true);
    if (t.size() > static_cast<size_t>(DXFIMPTEXTSUP)) t.resize(DXFIMPTEXTSUP);
    for (char& c : t) {
        if (c == '"') c = ' ';
    }
    if (t.size() > static_cast<size_t>(DXFTEXTZEIGSUP)) {
        t.resize(DXFTEXTZEIGSUP);
        dxfZaehlen(&dxfL->bericht.gekuerzt, e.typ);
    }
    dxfBa(e.p[0][0], e.p[0][1]);
    dxfEins(31, "TR", JusWinkel(&dxfJus, dxfZehntelRund(e.winkel[0])), 0);
    const double h = JusMass(&dxfJus, std::fabs(e.w[0]));
    // The drawing keeps text sizes of 1 to 100 mm: a size outside becomes
    // the bound, counted with the import scale that would keep it.
    DxfBericht& b = dxfL->bericht;
    const double hr = dxfRund(h);
    if (hr < STTTGMIN) {
        dxfZaehlen(&b.hoeheKlein, e.typ);
        b.hoeheKleinSkala.push_back(hr > 0 ? b.skala * STTTGMIN / hr : HUGE_VAL);
    } else if (hr > STTTGMAX) {
        dxfZaehlen(&b.hoeheGross, e.typ);
        b.hoeheGrossSkala.push_back(b.skala * STTTGMAX / hr);
    }
    dxfEins(30, "TG", 0, h);
    dxfEins(32, "TV", 0, e.w[1] == 0 ? 1.0 : e.w[1]);
    dxfAus("TFA \"" + t + "\"");
}

void DxfElementAusgeben(int n)
{
    DxfLauf& L = *dxfL;
    DxfElement& e = L.rec[n];
    const int farbe = e.farbe >= 1 ? e.farbe : L.farbe;
    if (farbe != L.letzteFarbe) {
        L.letzteFarbe = farbe;
        // A colour's pen and layer records, looked up once a run.
        auto it = L.farbeSaetze.find(farbe);
        if (it == L.farbeSaetze.end()) {
            int stil, layer;
            DxfFarbeImp(farbe, &stil, &layer);
            DxfLauf::FarbeSaetze neu{{"ST " + std::to_string(stil), "LAY " + std::to_string(layer)}};
            it = L.farbeSaetze.emplace(farbe, std::move(neu)).first;
        }
        // Colours change with every layer: their records are not looked up
        // by their lines again.
        DxfLauf::FarbeSaetze& f = it->second;
        for (int k = 0; k < 2; ++k) {
            if (f.saetze[k]) {
                dxfBefUebernehmen(f.saetze[k]);
            } else {
                f.saetze[k] = dxfAusGemerkt(f.zeilen[k]);
            }
        }
    }
    const std::string& ltype = dxfGegeben(e.ltype) ? e.ltype : L.ltype;
    if (ltype != L.letzteLtype) {
        L.letzteLtype = ltype;
        dxfAusGemerkt("SA " + std::to_string(DxfStrichartImp(ltype.c_str())));
    }
    if (L.style != L.letzterStyle) {
        dxfAusGemerkt("TS  " + std::to_string(DxfSchriftImp(L.style.c_str())));
        L.letzterStyle = L.style;
    }
    // The type as it was on entry.
    const DxfArt art = e.art;
    // The plane seen from below (extrusion (0, 0, -1)) is the drawing's
    // mirrored in x; a polyline's vertices lie in its plane.
    if (art == DXA_VERTEX ? L.polySpiegel && L.poly : dxfOcs(e) && art != DXA_POLYLINE && dxfExtrusion(e) < 0) {
        dxfSpiegeln(&e);
    }
    if ((art == DXA_TEXT || art == DXA_ATTRIB || art == DXA_ATTDEF) && e.w[0] < 0) dxfZaehlen(&L.bericht.hoeheNegativ, e.typ);
    if ((art == DXA_CIRCLE || art == DXA_ARC) && e.w[0] < 0) dxfZaehlen(&L.bericht.radiusNegativ, e.typ);
    e.roh[0] = e.p[0][0];
    e.roh[1] = e.p[0][1];
    e.rohWinkel[0] = e.winkel[0];
    e.rohWinkel[1] = e.winkel[1];
    if (n > 0) {
        dxfTransform(n);
        if (art == DXA_TEXT || art == DXA_ATTRIB || art == DXA_ATTDEF) dxfTextGroesse(&e);
    }
    if (art != DXA_VERTEX && L.poly) DxfPolylinieSchliessen();
    L.quelle = art == DXA_SOLID ? DXFKANTE : e.typ;
    const double x1 = e.p[0][0], y1 = e.p[0][1];
    if (art == DXA_POLYLINE) {
        L.poly = true;
        L.polyZu = (e.flags & 1) != 0;
        L.polyErster = true;
        // A 3D polyline or mesh (flags 8, 16, 64) lies in world coordinates.
        L.polySpiegel = dxfExtrusion(e) < 0 && (e.flags & (8 | 16 | 64)) == 0;
        L.polyBreit = false;
        dxfBreiteMerken(e, true);
    } else if (art == DXA_VERTEX) {
        DxfVertexZeilen(e);
    } else if (art == DXA_LINE) {
        dxfBa(x1, y1);
        dxfZl(x1, y1, e.p[1][0], e.p[1][1]);
    } else if (art == DXA_CIRCLE) {
        dxfKreisAus(x1, y1, e.lin, e.skala, std::fabs(e.w[0]));
    } else if (art == DXA_ARC) {
        if (dxfAehnlich(e.lin)) {
            dxfTkr(x1, y1, e.winkel[0], e.winkel[1], std::fabs(e.w[0]) * e.skala);
        } else {
            dxfEllipsenBogen(x1, y1, e.lin, std::fabs(e.w[0]), e.rohWinkel[0], e.rohWinkel[1], e.typ);
        }
    } else if (art == DXA_TEXT || (art == DXA_ATTRIB && !(e.flags & 1)) ||
               (art == DXA_ATTDEF && n == 0 && !(e.flags & 1))) {
        dxfText(e);
    } else if (art == DXA_POINT) {
        dxfBa(x1, y1);
        dxfAus("ZB \"PUNKT" + std::to_string(L.pdmode) + "\"");
    } else if (art == DXA_SOLID) {
        const auto& p = e.p;
        dxfBa(x1, y1);
        dxfZl(p[0][0], p[0][1], p[1][0], p[1][1]);
        dxfZl(p[1][0], p[1][1], p[3][0], p[3][1]);
        if (p[2][0] != p[3][0] || p[2][1] != p[3][1]) dxfZl(p[3][0], p[3][1], p[2][0], p[2][1]);
        dxfZl(p[2][0], p[2][1], p[0][0], p[0][1]);
    }
}

STT dxfAktuell, dxfGeschrieben;
ZeiDatei dxfZei;
int dxfOffen = 0;
int dxfFehler = 0;
long dxfObjekte = 0;  // drawing objects written by the running import

int dxfBefSchreiben(const BEF* b)
{
    if (!dxfOffen) return 0;
    if (ZeiBefSchreiben(&dxfZei, b) < 0) {
        dxfFehler = 1;
        return ERROR;
    }
    return 0;
}

// State records of SttDifferenz; a relative move too small to matter is
// left out.
int DxfZustandSchreiben(const BEF* b)
{
    if (b->code == 20 && std::fabs(b->darg[0]) < 0.001 && std::fabs(b->darg[1]) < 0.001) return 0;
    return dxfBefSchreiben(b);
}

bool dxfEntartet(const BEF* b)
{
    const bool klein = std::fabs(b->darg[0]) < 0.1 && std::fabs(b->darg[1]) < 0.1;
    switch (b->code) {
    case 40:
    case 63:
    case 67:
    case 68: return klein;
    case 64:
    case 65: return b->iarg[0] == b->iarg[1] || std::fabs(b->darg[0]) < 0.1 || std::fabs(b->darg[1]) < 0.1;
    default: return false;
    }
}

// The import scale (percent) at which a degenerate element would have
// been kept; infinite when none would (no extent, an arc of equal angles).
double dxfKleinSkala(const BEF* b, double skala)
{
    double m;
    if (b->code == 64 || b->code == 65) {
        if (b->iarg[0] == b->iarg[1]) return HUGE_VAL;
        m = std::fmin(std::fabs(b->darg[0]), std::fabs(b->darg[1]));
    } else {
        m = std::fmax(std::fabs(b->darg[0]), std::fabs(b->darg[1]));
    }
    return m > 0 ? skala * 0.1 / m : HUGE_VAL;
}

// A symbol placed by the import (a DXF point) that the drawing's library
// lacks would show nothing: such placements are counted for the report.
void dxfSymbolPruefen(const BEF* b)
{
    DxfLauf& L = *dxfL;
    auto it = L.symbole.find(b->text);
    if (it == L.symbole.end()) it = L.symbole.emplace(b->text, BauVorhanden(dxfAktuell.bd, b->text) == 1).first;
    if (!it->second) dxfZaehlen(&L.bericht.punktFehlt, b->text);
}

void dxfBefUebernehmen(const BEF* b)
{
    if (dxfEntartet(b)) {
        if (dxfL != nullptr) {
            dxfZaehlen(&dxfL->bericht.klein, dxfL->quelle != nullptr ? dxfL->quelle : "?");
            dxfL->bericht.kleinSkala.push_back(dxfKleinSkala(b, dxfL->bericht.skala));
        }
        return;
    }
    for (double d : b->darg) {
        if (!std::isfinite(d)) return;
    }
    if (BefIstObjekt(b->code)) {
        SttDifferenz(&dxfGeschrieben, &dxfAktuell, DxfZustandSchreiben);
        dxfGeschrieben = dxfAktuell;
        dxfBefSchreiben(b);
        ++dxfObjekte;
        if (BefIstZB(b->code) && dxfL != nullptr) dxfSymbolPruefen(b);
    }
    SttAnwenden(b, &dxfAktuell);
    if (b->code == BEF_ZL) dxfGeschrieben = dxfAktuell;
}

}  // namespace dxfimp

using namespace dxfimp;

void DxfZeileUebernehmen(const char* zeile)
{
    BEF b;
    if (TextZuBef(&b, zeile) != 0 || b.code == 0) {
        wiMeldung(">%s< nicht verstanden.", zeile);
        return;
    }
    dxfBefUebernehmen(&b);
}

void DxfDirektPruefen(int an)
{
    dxfPruefen = an;
    dxfAbweichungen = 0;
}

long DxfDirektAbweichungen() { return dxfAbweichungen; }
