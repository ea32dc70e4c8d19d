// Graphic state; see zustand.h. Process-wide state: the scale rounding
// switch, set from the basic settings at every SttInit. Calls the command
// table, the geometry and the basic settings block.
#include "model/zustand.h"

#include <cmath>
#include <cstring>

#include "model/befehl.h"
#include "model/einstell.h"
#include "model/geometri.h"

namespace {

// Nonzero enables the hundredths rounding in sttMassRegel for every state; the latest SttInit or
// MassstabRundenSetzen call sets it.
int sttMassRunden = 0;

// Reads at most n bytes of quelle up to its first NUL, cuts the result to kap-1 characters and
// always terminates ziel; with n 3, "ABCD" becomes "ABC".
void sttTextKopie(char* ziel, size_t kap, const char* quelle, size_t n)
{
    size_t l = strnlen(quelle, n);
    if (l >= kap) {
        l = kap - 1;
    }
    std::memcpy(ziel, quelle, l);
    ziel[l] = '\0';
}

// The scale rule after a scale command: reset outside the range, then the
// optional rounding to hundredths. The small addend keeps 0.29 from
// becoming 0.28 through its binary form.
void sttMassRegel(STT* s, bool runden)
{
    s->mass = s->msm * s->msf;
    // The negated test also resets a NaN product, setting all three factors to 1.
    if (!(s->mass >= 1e-5 && s->mass <= 10000)) {
        s->mass = s->msm = s->msf = 1.0;
    }
    // Both the caller's flag and the process switch must be set; 1.2345 becomes trunc(123.45)/100
    // = 1.23.
    if (runden && sttMassRunden) {
        s->mass = std::trunc(s->mass * 100 + 1e-9) / 100;
    }
}

int sttKlemmen(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
double sttKlemmen(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

void MassstabRundenSetzen(int an) { sttMassRunden = an; }

void SttInit(STT* s, const GRUNDEINST* g)
{
    if (!g) {
        g = GrundEinst();
    }
    s->msm = 1.0;
    // The block's values are divided by 10 here (zvms 15 gives msf 1.5) and tr is multiplied by
    // 10; no range check or rounding runs at init, unlike after a scale record.
    s->msf = g->zvms / 10.0;
    s->mass = s->msf;
    MassstabRundenSetzen(g->zvmsr);
    s->richtung = 0;
    s->layer = 1;
    s->x = g->zvx / 10.0;
    s->y = g->zvy / 10.0;
    s->st = g->zvst;
    s->sa = g->zvsa;
    s->sl = g->zvsl / 10.0;
    s->tg = g->zvtg / 10.0;
    s->tr = g->zvtr * 10;
    s->tv = g->zvtv / 10.0;
    s->th = g->zvth / 10.0;
    s->ts = 0;
    sttTextKopie(s->bd, sizeof s->bd, g->zvbd, sizeof g->zvbd);
    sttTextKopie(s->td, sizeof s->td, g->zvtd, sizeof g->zvtd);
}

int SttAnwenden(const BEF* b, STT* s)
{
    const double* d = b->darg;
    const int32_t* i = b->iarg;
    switch (b->code) {
    case 10:
        s->msm *= d[0];
        sttMassRegel(s, true);
        return 1;
    case 11:
        s->msf *= d[0];
        sttMassRegel(s, true);
        return 1;
    case 13:
    case 70:
        s->msf = d[0];
        sttMassRegel(s, true);
        return 1;
    case 18: {
        // Works in integer tenths: msf is rounded to tenths, multiplied by i[1], divided by 10
        // when i[0] is 0 and by 100 otherwise, rounded half up and held to 1..100. Example: msf
        // 1.5, i[0] 1, i[1] 150 give t 15, v 2250, r 23, so msf 2.3.
        long long t = static_cast<long long>(s->msf * 10 + 0.5);
        long long v = t * i[1];
        long long r = i[0] == 0 ? v / 10 + (v % 10 > 4 ? 1 : 0) : v / 100 + (v % 100 > 49 ? 1 : 0);
        r = r < 1 ? 1 : r > 100 ? 100 : r;
        s->msf = r / 10.0;
        sttMassRegel(s, false);
        return 1;
    }
    case 12:
        // The remainder drops whole turns before WinkelNormal sees the sum; a negative i[0] keeps
        // its sign, so -3650 adds -50.
        s->richtung = WinkelNormal(s->richtung + i[0] % 3600);
        return 1;
    case 15:
        s->layer = sttKlemmen(i[0], 1, 20);
        return 1;
    case 20:
    case 40:
    case 96:
    case 175: {
        // Rotated by the drawing direction, then scaled: with mass 2 a move of 5 units advances
        // the position by 10.
        double dx = d[0], dy = d[1];
        Drehen(s->richtung, &dx, &dy);
        s->x += s->mass * dx;
        s->y += s->mass * dy;
        return 1;
    }
    case 41: {
        double dx = CosZehntel(i[0]) * d[0], dy = SinZehntel(i[0]) * d[0];
        Drehen(s->richtung, &dx, &dy);
        s->x += s->mass * dx;
        s->y += s->mass * dy;
        return 1;
    }
    case 21:
        s->x = d[0];
        s->y = d[1];
        return 1;
    case 25: s->st = sttKlemmen(i[0], 1, 99); return 1;
    case 26: s->sa = sttKlemmen(i[0], 0, 7); return 1;
    case 31: s->tr = sttKlemmen(i[0], 0, 3599); return 1;
    case 34: s->ts = sttKlemmen(i[0], 0, 9); return 1;
    case 27: s->sl = sttKlemmen(d[0], 0.1, 1000.0); return 1;
    case 30: s->tg = sttKlemmen(d[0], 1.0, 100.0); return 1;
    case 32: s->tv = sttKlemmen(d[0], 0.1, 10.0); return 1;
    case 33: s->th = sttKlemmen(d[0], 0.1, 10.0); return 1;
    // Only the first 3 or 40 characters of the record text are taken.
    case 35: sttTextKopie(s->bd, sizeof s->bd, b->text, 3); return 1;
    case 36: sttTextKopie(s->td, sizeof s->td, b->text, 40); return 1;
    default:
        return 0;
    }
}

int SttDifferenz(const STT* alt, const STT* neu, SttAusgabeFn ausgabe)
{
    // neuer zeroes the one shared record before each emit, so no argument of an earlier record
    // carries over.
    BEF b;
    auto neuer = [&b](int code) {
        std::memset(&b, 0, sizeof b);
        b.code = static_cast<uint8_t>(code);
    };
    if (neu->msm != alt->msm) {
        neuer(10);
        // Sent as a ratio because code 10 multiplies: alt 2 and neu 3 give 1.5; with alt 0 the new
        // value itself is sent.
        b.darg[0] = alt->msm != 0 ? neu->msm / alt->msm : neu->msm;
        ausgabe(&b);
    }
    if (neu->msf != alt->msf) {
        neuer(11);
        b.darg[0] = alt->msf != 0 ? neu->msf / alt->msf : neu->msf;
        ausgabe(&b);
    }
    if (neu->richtung != alt->richtung) {
        neuer(12);
        // Raw difference, reduced when applied: alt 3500 and neu 100 give -3400, and 3500 - 3400 =
        // 100.
        b.iarg[0] = neu->richtung - alt->richtung;
        ausgabe(&b);
    }
    if (neu->layer != alt->layer) {
        neuer(15);
        b.iarg[0] = neu->layer;
        ausgabe(&b);
    }
    if (neu->x != alt->x || neu->y != alt->y) {
        neuer(20);
        // Inverse of code 20: the offset is divided by neu's mass and rotated back by its
        // direction, which holds because the scale and direction records above are applied first.
        b.darg[0] = (neu->x - alt->x) / neu->mass;
        b.darg[1] = (neu->y - alt->y) / neu->mass;
        Drehen(-neu->richtung, &b.darg[0], &b.darg[1]);
        ausgabe(&b);
    }
    struct { int code; int32_t a, n; } ganz[] = {
        {25, alt->st, neu->st}, {26, alt->sa, neu->sa}};
    for (auto& g : ganz) {
        if (g.a != g.n) {
            neuer(g.code);
            b.iarg[0] = g.n;
            ausgabe(&b);
        }
    }
    auto reell = [&](int code, double a, double n) {
        if (a != n) {
            neuer(code);
            b.darg[0] = n;
            ausgabe(&b);
        }
    };
    reell(27, alt->sl, neu->sl);
    reell(30, alt->tg, neu->tg);
    if (neu->tr != alt->tr) {
        neuer(31);
        b.iarg[0] = neu->tr;
        ausgabe(&b);
    }
    reell(32, alt->tv, neu->tv);
    reell(33, alt->th, neu->th);
    if (neu->ts != alt->ts) {
        neuer(34);
        b.iarg[0] = neu->ts;
        ausgabe(&b);
    }
    if (std::strncmp(neu->bd, alt->bd, sizeof neu->bd) != 0) {
        neuer(35);
        BefTextSetzen(&b, neu->bd);
        ausgabe(&b);
    }
    // Only this record's result is returned; with td unchanged the result is 0 even when other
    // records were emitted.
    if (std::strncmp(neu->td, alt->td, sizeof neu->td) != 0) {
        neuer(36);
        BefTextSetzen(&b, neu->td);
        return ausgabe(&b);
    }
    return 0;  // callers read the result of the name record only
}

int SttGleich(const STT* a, const STT* b)
{
    return a->msm == b->msm && a->msf == b->msf && a->richtung == b->richtung &&
           a->layer == b->layer && a->x == b->x && a->y == b->y && a->st == b->st &&
           a->sa == b->sa && a->sl == b->sl && a->tg == b->tg && a->tr == b->tr &&
           a->tv == b->tv && a->th == b->th && a->ts == b->ts &&
           std::strncmp(a->bd, b->bd, sizeof a->bd) == 0 &&
           std::strncmp(a->td, b->td, sizeof a->td) == 0;
}

void SttMassstabNormieren(STT* s)
{
    // Rounds half up to hundredths and folds the result into msf with msm 1: mass 0.456 gives mass
    // 0.46, msm 1, msf 0.46.
    double m = std::trunc(s->mass * 100 + 0.5) / 100;
    if (m == 0) {
        return;  // a legal scale below 0.005 would collapse every later move
    }
    s->mass = m;
    s->msm = 1.0;
    s->msf = m;
}
