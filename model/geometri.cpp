// Geometry of the drawing model; see geometri.h. Process-wide state: the
// adjustable tolerance and the extent box with its working state (one extent
// computation at a time, on the one GUI thread). Calls the command table,
// the graphic state, the record expander (zerleg.h) and the dimension points
// (masslin.h).
#include "model/geometri.h"

#include <array>
#include <cmath>
#include <cstring>

#include "model/befehl.h"
#include "model/masslin.h"
#include "model/pruefnaht.h"
#include "model/textvar.h"
#include "model/zerleg.h"
#include "model/zustand.h"

namespace {

// Half a turn in radians; the tenth-degree functions divide angles by 1800 with it, the extents
// and turns below never see radians.
constexpr double geoPi = 3.141592653589793;

// Builds the cosine of every whole degree 0..90; the three pinned entries make cos 0, cos 60 and
// cos 90 exactly 1, 0.5 and 0, so quarter turns and the 30 and 60 degree cases come out without
// rounding error.
std::array<double, 91> geoTabelleBauen()
{
    std::array<double, 91> t{};
    for (int i = 0; i <= 90; ++i) {
        t[i] = std::cos(i * geoPi / 180.0);
    }
    t[0] = 1.0;
    t[60] = 0.5;
    t[90] = 0.0;
    return t;
}

// Built once at the first call and shared by SinZehntel and CosZehntel.
const std::array<double, 91>& geoTabelle()
{
    static const std::array<double, 91> t = geoTabelleBauen();
    return t;
}

// Decimals of the adjustable tolerance; geoLo and geoHi are always set together from it by
// GenauigkeitSetzen (default one decimal, so plus or minus 0.1).
int geoDezimalen = 1;
double geoLo = -0.1;
double geoHi = 0.1;

// A point of the ellipse with half axes rx and ry at parameter angle a in tenths: (cos a times rx,
// sin a times ry), not the point in polar direction a.
GeoPunkt geoEllipse(int a, double rx, double ry)
{
    return {CosZehntel(a) * rx, SinZehntel(a) * ry};
}

}  // namespace

// ---- angles and vectors -------------------------------------------------

int WinkelNormal(int a)
{
    // The C++ remainder keeps the sign of a, so -300 gives -300 here and 3300 after the
    // correction.
    a %= 3600;
    return a < 0 ? a + 3600 : a;
}

// Sine of a in tenths of a degree; whole degrees come from the table, other angles from std::sin.
double SinZehntel(int a)
{
    if (a % 10 != 0) {
        return std::sin(a * geoPi / 1800.0);
    }
    const auto& t = geoTabelle();
    // Whole degrees folded into 0..359; e.g. a = -300 gives d = -30, then 330.
    int d = (a / 10) % 360;
    if (d < 0) {
        d += 360;
    }
    // Each quadrant mirrors into the 0..90 table: sin d is cos (90 - d) in the first, and in the
    // fourth sin 330 = -t[60] = -0.5 exactly.
    if (d < 90) return t[90 - d];
    if (d < 180) return t[d - 90];
    if (d < 270) return -t[270 - d];
    return -t[d - 270];
}

double CosZehntel(int a)
{
    if (a % 10 != 0) {
        return std::cos(a * geoPi / 1800.0);
    }
    const auto& t = geoTabelle();
    int d = (a / 10) % 360;
    if (d < 0) {
        d += 360;
    }
    // Same folding as SinZehntel; e.g. a = 1200 gives d = 120 and -t[60] = -0.5.
    if (d < 90) return t[d];
    if (d < 180) return -t[180 - d];
    if (d < 270) return -t[d - 180];
    return t[360 - d];
}

// The product is truncated toward zero by the cast, so ISin(10, 450) gives 7, not 7.07 rounded.
int ISin(int n, int a) { return static_cast<int>(n * SinZehntel(a)); }
int ICos(int n, int a) { return static_cast<int>(n * CosZehntel(a)); }

// Turns the point (x, y) counterclockwise by a tenths of a degree about the origin, in place.
void Drehen(int a, double* x, double* y)
{
    a = WinkelNormal(a);
    double x0 = *x, y0 = *y;
    // Quarter turns swap and negate the coordinates without any multiplication, so they are exact
    // and leave no small residue where a coordinate should be 0.
    switch (a) {
    case 0:
        return;
    case 900:
        *x = -y0;
        *y = x0;
        return;
    case 1800:
        *x = -x0;
        *y = -y0;
        return;
    case 2700:
        *x = y0;
        *y = -x0;
        return;
    default: {
        double c = CosZehntel(a), s = SinZehntel(a);
        *x = x0 * c - y0 * s;
        *y = x0 * s + y0 * c;
        return;
    }
    }
}

int WinkelSumme(int a, int b) { return WinkelNormal(a + b); }

// Nonzero only for the four axis directions after normalising, so -900 counts as 2700.
int IstRechtwinklig(int a)
{
    a = WinkelNormal(a);
    return a == 0 || a == 900 || a == 1800 || a == 2700;
}

double VektorLaenge(double x, double y) { return std::sqrt(x * x + y * y); }

// Direction of (x, y) in tenths of a degree, 0..3599, rounded to the nearest tenth; vectors
// shorter than 0.1 give 0.
int VektorWinkel(double x, double y)
{
    if (VektorLaenge(x, y) < 0.1) {
        return 0;
    }
    double ax = std::fabs(x), ay = std::fabs(y);
    // The smaller component over the larger keeps the atan argument within 0..1 and never divides
    // by zero, since both zero was caught above.
    double r = ax <= ay ? ax / ay : ay / ax;
    // Folds the first-octant angle out: e.g. (-1, 1) gives t = 450, stays 450 for ax <= ay, then x
    // < 0 gives 1800 - 450 = 1350; (-1, -1) gives 1800 - 3150 = -1350, normalised to 2250.
    int t = static_cast<int>(std::atan(r) * 1800.0 / geoPi + 0.5);
    if (ax <= ay) t = 900 - t;
    if (y < 0) t = 3600 - t;
    if (x < 0) t = 1800 - t;
    return WinkelNormal(t);
}

// Quadrants 0..3 counterclockwise from the positive x axis; points on an axis go to the side
// counting zero as positive, so (-1, 0) is 1 and (0, -1) is 3.
int Quadrant(double x, double y)
{
    if (x >= 0) return y >= 0 ? 0 : 3;
    return y >= 0 ? 1 : 2;
}

// ---- state transform ----------------------------------------------------

void SttPunkt(const STT* s, double x, double y, double* X, double* Y)
{
    // Element to drawing coordinates: turn by the state's direction, then scale by its mass, then
    // move to its position.
    Drehen(s->richtung, &x, &y);
    *X = x * s->mass + s->x;
    *Y = y * s->mass + s->y;
}

// Undoes SttPunkt in the reverse order: move back, divide by the mass, turn by minus the
// direction.
void SttPunktZurueck(const STT* s, double X, double Y, double* x, double* y)
{
    double u = (X - s->x) / s->mass, v = (Y - s->y) / s->mass;
    Drehen(-s->richtung, &u, &v);
    *x = u;
    *y = v;
}

// ---- numeric helpers and tolerances ---------------------------------------

double dabs(double x) { return x < 0 ? -x : x; }
double dmax(double x, double y) { return y > x ? y : x; }
double dmin(double x, double y) { return y < x ? y : x; }
// Sign with a dead zone of 0.001, so 0.0005 gives 0.
double Vorzeichen(double x) { return x > 0.001 ? 1.0 : x < -0.001 ? -1.0 : 0.0; }
// Fixed tolerance 0.0001, independent of GenauigkeitSetzen.
int IstNullGenau(double x) { return -0.0001 < x && x < 0.0001; }
// True when x is below y or above it by less than 0.0001.
int KleinerTol(double x, double y) { return x < y + 0.0001; }
int GroesserTol(double x, double y) { return x > y - 0.0001; }
int InnerhalbEins(double x) { return -1 < x && x < 1; }
double Zehntel(int n) { return n / 10.0; }

// Rounds x to a multiple of 1/f; e.g. x = 0.375, f = 4 gives 1.5, which rounds to 2, so 0.5.
double RundenAuf(double x, double f)
{
    // "%.0f" of the product: round to nearest, ties to even.
    return std::nearbyint(x * f) / f;
}

// Uses the adjustable tolerance with strict bounds, so with one decimal 0.1 itself is not zero.
int IstNull(double x) { return geoLo < x && x < geoHi; }
int ImBereich(double x, double y) { return -y < x && x < y; }

// Zero exactly when IstNull(x - y) holds, since the bounds here are inclusive where IstNull's are
// strict.
int VergleichTol(double x, double y)
{
    double d = x - y;
    if (d <= geoLo) return -1;
    if (d >= geoHi) return 1;
    return 0;
}

// n decimals give bounds of plus or minus 10 to the minus n, e.g. n = 3 gives 0.001; n of 0 or
// less gives plus or minus 1.
void GenauigkeitSetzen(int n)
{
    geoDezimalen = n;
    double lo = -1.0, hi = 1.0;
    for (int i = 0; i < n; ++i) {
        lo /= 10;
        hi /= 10;
    }
    geoLo = lo;
    geoHi = hi;
}

int Genauigkeit() { return geoDezimalen; }

// Rounds to the current number of decimals; e.g. with one decimal -2.25 becomes 22.5 + 0.5 = 23,
// so -2.3.
double Runden(double x)
{
    double f = 1.0;
    for (int i = 0; i < geoDezimalen; ++i) {
        f *= 10;
    }
    // Half away from zero, so negative values round like positive ones.
    double r = std::trunc(std::fabs(x) * f + 0.5) / f;
    return x < 0 ? -r : r;
}

// ---- element geometry -----------------------------------------------------

void DreEcken(const BEF* b, GeoPunkt p[3])
{
    // Only the triangle record (code 63) has corners; for any other code p is left as it was.
    if (b->code != 63) {
        return;
    }
    p[0] = {0.0, 0.0};
    int a = b->iarg[1];
    // iarg[2] zero: tip at the origin, base darg[1] back along direction a + 180 with width
    // darg[0]; e.g. a = 0, width 5, length 10 gives (-10, -2.5) and (-10, 2.5).
    if (b->iarg[2] == 0) {
        double w = b->darg[0] / 2, l = b->darg[1];
        double bx = l * CosZehntel(WinkelSumme(a, 1800)), by = l * SinZehntel(WinkelSumme(a, 1800));
        double qx = w * CosZehntel(WinkelSumme(a, 2700)), qy = w * SinZehntel(WinkelSumme(a, 2700));
        p[1] = {bx + qx, by + qy};
        p[2] = {bx - qx, by - qy};
    } else {
        // Otherwise two sides of length d at a + 150 and a + 210, a 60 degree apex, so the
        // triangle has three sides of length d.
        double d = b->darg[0];
        p[1] = {d * CosZehntel(WinkelSumme(a, 1500)), d * SinZehntel(WinkelSumme(a, 1500))};
        p[2] = {d * CosZehntel(WinkelSumme(a, 2100)), d * SinZehntel(WinkelSumme(a, 2100))};
    }
}

// The four axis ends of the ellipse, then its points at parameter 45, 135, 225 and 315 degrees,
// all turned by iarg[1].
void KreEcken(const BEF* b, GeoPunkt p[8])
{
    double rx = b->darg[0], ry = b->darg[1];
    p[0] = {rx, 0.0};
    p[1] = {0.0, ry};
    p[2] = {-rx, 0.0};
    p[3] = {0.0, -ry};
    int w = 450;
    for (int i = 4; i < 8; ++i, w += 900) {
        p[i] = geoEllipse(w, rx, ry);
    }
    if (b->iarg[1] != 0) {
        for (int i = 0; i < 8; ++i) {
            Drehen(b->iarg[1], &p[i].x, &p[i].y);
        }
    }
}

namespace {

// The box of a text block w wide (unscaled) of `zeilen` lines.
void geoTextRahmen(int code, double w, int zeilen, const STT* s, double box[4])
{
    // Lines after the first go down by 2 times th times tg each; a single line spans from 0 up to
    // tg.
    double e = -2.0 * (zeilen - 1) * s->th * s->tg;
    double ax = 0.0, ay = s->tg, bx = w, by = e;
    double ox = 0.0, oy = 0.0;
    // Codes 51 and 55 centre the block on the point, 52 and 56 end it there, 53 and 57 also centre
    // it vertically; other codes start at the point. E.g. w = 30 with code 52 puts x from -30 to 0
    // before turning.
    switch (code) {
    case 51: case 55: ox = -w / 2; break;
    case 52: case 56: ox = -w; break;
    case 53: case 57: ox = -w / 2; oy = -(e + s->tg) / 2; break;
    default: break;
    }
    // The block turns by the state's direction plus the text turn, then goes through the same
    // scale and move as SttPunkt.
    int r = WinkelSumme(s->richtung, s->tr);
    Drehen(r, &ax, &ay);
    Drehen(r, &bx, &by);
    Drehen(r, &ox, &oy);
    double x1 = (ax + ox) * s->mass + s->x, y1 = (ay + oy) * s->mass + s->y;
    double x2 = (bx + ox) * s->mass + s->x, y2 = (by + oy) * s->mass + s->y;
    box[0] = dmin(x1, x2);
    box[1] = dmin(y1, y2);
    box[2] = dmax(x1, x2);
    box[3] = dmax(y1, y2);
}

}  // namespace

// The unscaled width is the character count times text height tg times the width factor tv.
void TextRahmen(int code, int zeichen, int zeilen, const STT* s, double box[4])
{
    geoTextRahmen(code, zeichen * s->tg * s->tv, zeilen, s, box);
}

// Outline points of a full ellipse from parameter 0 in steps of schritt tenths; the start is not
// repeated, so schritt = 900 gives four points.
std::vector<GeoPunkt> EllipsePunkte(double cx, double cy, double rx, double ry, int drehung,
                                    int schritt)
{
    std::vector<GeoPunkt> v;
    // An ellipse with both half axes under 0.1, or a step that would not advance, gives no points.
    if ((rx < 0.1 && ry < 0.1) || schritt <= 0) {
        return v;
    }
    // Each point is first turned about the ellipse's centre, then moved to it.
    for (int a = 0; a < 3600; a += schritt) {
        GeoPunkt p = geoEllipse(a, rx, ry);
        Drehen(drehung, &p.x, &p.y);
        v.push_back({p.x + cx, p.y + cy});
    }
    return v;
}

// Outline points of an arc; umgekehrt runs it from a1 back to a0's side by swapping the ends.
std::vector<GeoPunkt> BogenPunkte(double cx, double cy, double rx, double ry, int drehung,
                                  int umgekehrt, int a0, int a1, int schritt)
{
    std::vector<GeoPunkt> v;
    if ((rx < 0.1 && ry < 0.1) || schritt <= 0) {
        return v;
    }
    int start = umgekehrt ? a1 : a0;
    int ende = umgekehrt ? a0 : a1;
    // Both ends move by whole turns together, so the span stays as it was.
    while (start > 3599) {
        start -= 3600;
        ende -= 3600;
    }
    // An end below the start means the arc passes 0; e.g. 3000 to 600 becomes 3000 to 4200.
    if (ende < start) {
        ende += 3600;
    }
    // The last step is clamped to the end, so the end point is always included; 3000 to 4200 in
    // steps of 900 gives 3000, 3900 and 4200, and equal ends give one point.
    for (int a = start;; a = a + schritt < ende ? a + schritt : ende) {
        GeoPunkt p = geoEllipse(a, rx, ry);
        Drehen(drehung, &p.x, &p.y);
        v.push_back({p.x + cx, p.y + cy});
        if (a >= ende) {
            break;
        }
    }
    return v;
}

// Default arguments of a new record by code; codes not listed keep what they have.
void BefVorbelegen(BEF* b)
{
    double* d = b->darg;
    int32_t* i = b->iarg;
    switch (b->code) {
    case 40: d[1] = -10; break;
    case 41: i[0] = 1800; d[0] = 10; break;
    case 63: i[1] = 900; d[0] = 5; d[1] = 10; break;
    case 64: i[0] = 0; i[1] = 900; d[0] = d[1] = 10; break;
    case 65: i[0] = 0; i[1] = 900; i[2] = 0; d[0] = d[1] = 10; break;
    case 67: d[0] = d[1] = 10; break;
    case 68: d[0] = 5; d[1] = -10; break;
    case 69: d[0] = 10; d[1] = -10; break;
    case 92: d[0] = 10; d[1] = -5; d[2] = 20; d[3] = -10; break;
    case 95: d[0] = 20; d[1] = -10; break;
    // The dimension record takes its arrow kind, factors and decimals from the program's dimension
    // settings, and all four extension lengths switched on at the overshoot.
    case 96: {
        const MASSEINST* m = MassEinst();
        d[0] = 10;
        d[1] = 0;
        for (int k = 4; k < 8; ++k) {
            d[k] = m->ueberstand;
            i[k] = 1;
        }
        i[0] = m->pfl;
        i[1] = m->fakp;
        i[2] = m->fakq;
        i[3] = m->nk;
        break;
    }
    default: break;
    }
}

// ---- snap points ------------------------------------------------------------

namespace {

// The middle and the quarter points of an arc from a0 to a1 (point(a) plus c).
void geoBogenPunkte(FangpunktFn fn, GeoPunkt c, int a0, int a1, double rx, double ry)
{
    // The middle of an arc that passes 0 is shifted by half a turn; e.g. 3000 to 600 gives 1800 +
    // 1800 = 3600, the same point as 0.
    int mitte = (a0 + a1) / 2 + (a1 < a0 ? 1800 : 0);
    GeoPunkt p = geoEllipse(mitte, rx, ry);
    fn(2, c.x + p.x, c.y + p.y);
    int ende = a1 < a0 ? a1 + 3600 : a1;
    // The first quarter point after a0; one exactly on a0 is skipped, as a0 is already reported as
    // an end. E.g. a0 = 3000 gives 3600, which lies before the end 4200.
    int m = static_cast<int>(std::floor(a0 / 900.0) + 1) * 900;
    for (; m < ende; m += 900) {
        p = geoEllipse(m, rx, ry);
        fn(2, c.x + p.x, c.y + p.y);
    }
}

}  // namespace

// One case per command kind that has snap points.
void BefFangpunkte(const BEF* b, FangpunktFn fn)
{
    const double* d = b->darg;
    const int32_t* i = b->iarg;
    // The element's own origin comes first, with kind 0.
    fn(0, 0.0, 0.0);
    switch (b->code) {
    // A line: its end and its middle.
    case 40:
    case 175:
        fn(2, d[0], d[1]);
        fn(2, d[0] / 2, d[1] / 2);
        break;
    case 63: {
        GeoPunkt p[3];
        DreEcken(b, p);
        for (auto& q : p) fn(2, q.x, q.y);
        fn(2, (p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3);
        fn(2, (p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2);
        fn(2, (p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2);
        fn(2, (p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2);
        break;
    }
    case 64: {
        GeoPunkt p = geoEllipse(i[0], d[0], d[1]);
        fn(2, p.x, p.y);
        p = geoEllipse(i[1], d[0], d[1]);
        fn(2, p.x, p.y);
        geoBogenPunkte(fn, {0.0, 0.0}, i[0], i[1], d[0], d[1]);
        break;
    }
    case 65: {
        // The centre is placed so that the arc's point at i[0] lies on the origin, where the
        // record starts.
        GeoPunkt c = {-CosZehntel(i[0]) * d[0], -SinZehntel(i[0]) * d[1]};
        fn(2, c.x, c.y);
        GeoPunkt p = geoEllipse(i[0], d[0], d[1]);
        fn(2, c.x + p.x, c.y + p.y);
        p = geoEllipse(i[1], d[0], d[1]);
        fn(2, c.x + p.x, c.y + p.y);
        // i[2] chooses which of the two arcs between the ends gets its middle and quarter points.
        if (i[2] == 0) {
            geoBogenPunkte(fn, c, i[0], i[1], d[0], d[1]);
        } else {
            geoBogenPunkte(fn, c, i[1], i[0], d[0], d[1]);
        }
        break;
    }
    case 67: {
        GeoPunkt p[8];
        KreEcken(b, p);
        for (auto& q : p) fn(2, q.x, q.y);
        break;
    }
    // A rectangle from the origin: three far corners, the centre (half the far corner), then the
    // midpoints of its four sides; only 68 and 69 turn by i[1].
    case 68:
    case 69:
    case 95: {
        GeoPunkt c1 = {d[0], 0.0}, c2 = {d[0], d[1]}, c3 = {0.0, d[1]};
        if (b->code != 95) {
            Drehen(i[1], &c1.x, &c1.y);
            Drehen(i[1], &c2.x, &c2.y);
            Drehen(i[1], &c3.x, &c3.y);
        }
        fn(2, c1.x, c1.y);
        fn(2, c2.x, c2.y);
        fn(2, c3.x, c3.y);
        fn(2, c2.x / 2, c2.y / 2);
        fn(2, c1.x / 2, c1.y / 2);
        fn(2, c3.x / 2, c3.y / 2);
        fn(2, (c1.x + c2.x) / 2, (c1.y + c2.y) / 2);
        fn(2, (c3.x + c2.x) / 2, (c3.y + c2.y) / 2);
        break;
    }
    case 92:
        fn(2, d[0] / 2, d[1] / 2);
        fn(2, d[0], 0.0);
        fn(2, 0.0, d[1]);
        fn(2, d[0], d[1]);
        fn(2, d[2], d[3]);
        break;
    case 96: {
        fn(2, d[0], d[1]);
        fn(2, d[0] / 2, d[1] / 2);
        // Point 2 is left out; here no state is passed, so MassPunkt works with direction 0.
        for (int k : {0, 1, 3, 4, 5, 6, 7}) {
            double x = 0, y = 0;
            MassPunkt(b, nullptr, k, &x, &y);
            fn(2, x, y);
        }
        break;
    }
    default:
        break;
    }
}

// ---- extents ------------------------------------------------------------------

namespace {

// Which points an extent takes: Roh and Eng all snap points and text boxes, Geo only the listed
// shapes, Unt only code 95.
enum class GeoArt { Roh, Eng, Geo, Unt };

// The single working state of the extent being computed; geoTeilDazu and its callbacks reach it
// without parameters.
struct GeoAusdehnung {
    double box[4];
    const STT* stt;  // working state of the record being measured
    GeoArt art;
    int unt;         // an UNT element was met
};

GeoAusdehnung geoAus;

// Widens the box to hold the drawing point (X, Y).
void geoPunktDazu(double X, double Y)
{
    geoAus.box[0] = dmin(geoAus.box[0], X);
    geoAus.box[1] = dmin(geoAus.box[1], Y);
    geoAus.box[2] = dmax(geoAus.box[2], X);
    geoAus.box[3] = dmax(geoAus.box[3], Y);
}

// Snap points arrive in element coordinates and are put through the state of the part being
// measured.
void geoFangDazu(int, double x, double y)
{
    double X, Y;
    SttPunkt(geoAus.stt, x, y, &X, &Y);
    geoPunktDazu(X, Y);
}

// Called by the record expander for each part, with that part's own state, which geoFangDazu then
// uses.
int geoTeilDazu(const BEF* b, const STT* s)
{
    geoAus.stt = s;
    int c = b->code;
    switch (geoAus.art) {
    case GeoArt::Roh:
    case GeoArt::Eng:
        BefFangpunkte(b, geoFangDazu);
        // Text boxes are added on top of the snap points, in drawing coordinates already.
        if (BefIstText(c)) {
            double t[4];
            // A text with a room is drawn within it, whatever the length of
            // the placeholder it stands for; a redraw covers the lines the
            // room gives.
            if (const double raum = TextRaum(b->text); raum > 0)
                geoTextRahmen(c, raum, geoAus.art == GeoArt::Roh ? TextRaumZeilen(b->text) : 1, s, t);
            else
                TextRahmen(c, static_cast<int>(strnlen(b->text, BEFTEXTSUP)), 1, s, t);
            geoPunktDazu(t[0], t[1]);
            geoPunktDazu(t[2], t[3]);
        }
        break;
    case GeoArt::Geo:
        // Only geometric shapes count here; text and the other kinds add nothing.
        if (c == 40 || c == 63 || c == 64 || c == 65 || c == 67 || c == 68 || c == 69 || c == 95) {
            BefFangpunkte(b, geoFangDazu);
        }
        break;
    case GeoArt::Unt:
        // Records that the record holds a code 95 part; BefUntAusdehnung returns this flag.
        if (c == 95) {
            BefFangpunkte(b, geoFangDazu);
            geoAus.unt = 1;
        }
        break;
    }
    return 0;
}

// The box starts as the single start point, so a record that adds nothing gives a zero-size box
// there.
void geoAusdehnung(GeoArt art, const BEF* b, const STT* s, double box[4], STT* nachher)
{
    geoAus.art = art;
    geoAus.unt = 0;
    geoAus.box[0] = geoAus.box[2] = s->x;
    geoAus.box[1] = geoAus.box[3] = s->y;
    // The expansion works in the caller's state after the record (s is not
    // read again), so that state is not copied twice.
    STT eigen;
    // Without nachher the expansion runs on a local copy; with it, the caller receives the state
    // after the record.
    STT& arbeit = nachher ? *nachher : eigen;
    // nachher may be the same object as s; the self-copy is then skipped.
    if (&arbeit != s) arbeit = *s;
    geoAus.stt = &arbeit;
    BefZerlegen(b, &arbeit, geoTeilDazu);
    // The position after the record counts too, so a record that only moves the state still spans
    // its path's two ends.
    geoPunktDazu(arbeit.x, arbeit.y);
    // The rough extent gets a margin of 0.5 on each side; e.g. a box 0..10 becomes -0.5..10.5.
    if (art == GeoArt::Roh) {
        geoAus.box[0] -= 0.5;
        geoAus.box[1] -= 0.5;
        geoAus.box[2] += 0.5;
        geoAus.box[3] += 0.5;
    }
    std::memcpy(box, geoAus.box, sizeof geoAus.box);
}

}  // namespace

void BefAusdehnungRoh(const BEF* b, const STT* s, double box[4], STT* nachher)
{
    geoAusdehnung(GeoArt::Roh, b, s, box, nachher);
}

void BefAusdehnungEng(const BEF* b, const STT* s, double box[4], STT* nachher)
{
    geoAusdehnung(GeoArt::Eng, b, s, box, nachher);
}

void BefAusdehnungGeo(const BEF* b, const STT* s, double box[4], STT* nachher)
{
    geoAusdehnung(GeoArt::Geo, b, s, box, nachher);
}

// Same extent over code 95 parts only; returns 1 when at least one was met, else 0.
int BefUntAusdehnung(const BEF* b, const STT* s, double box[4], STT* nachher)
{
    geoAusdehnung(GeoArt::Unt, b, s, box, nachher);
    return geoAus.unt;
}

// ---- plane lines ----

void Mittelsenkrechte(GeoGerade* aus, GeoPunkt p1, GeoPunkt p2)
{
    // The line a x + b y + c = 0 with normal p2 - p1 passes through the middle; e.g. (0, 0) and
    // (2, 0) give 2 x - 2 = 0, that is x = 1.
    const double mx = (p1.x + p2.x) / 2, my = (p1.y + p2.y) / 2;
    // Direction (y1 - y2, x2 - x1); the line's normal is the segment p1 p2.
    aus->a = p2.x - p1.x;
    aus->b = p2.y - p1.y;
    // c makes the middle satisfy the equation.
    aus->c = -(aus->a * mx + aus->b * my);
}

int GeradenSchnitt(GeoPunkt* aus, const GeoGerade* l1, const GeoGerade* l2)
{
    // Cramer's rule on the two equations a x + b y = -c.
    const double det = l1->a * l2->b - l2->a * l1->b;
    // Parallel within rounding: the determinant vanishes against its terms.
    const double groesse = std::fabs(l1->a * l2->b) + std::fabs(l2->a * l1->b);
    // The threshold scales with the terms, so the test does not depend on the lines' units; the
    // negated form also rejects a NaN determinant.
    if (!(std::fabs(det) > 1e-12 * groesse)) return -1;
    // E.g. x = 1 (1, 0, -1) and the bisector of (0, 0) and (0, 2), (0, 2, -2), give det 2 and the
    // point (1, 1), the centre of the circle through (0, 0), (2, 0) and (0, 2).
    const double x = (l1->b * l2->c - l2->b * l1->c) / det;
    const double y = (l2->a * l1->c - l1->a * l2->c) / det;
    // Huge or NaN coefficients can still give a non-finite point; aus is then left untouched.
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    aus->x = x;
    aus->y = y;
    return 0;
}
