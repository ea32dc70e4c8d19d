// Room on the sheet; see blattraum.h.
#include "editor/blattraum.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "editor/zeidok.h"
#include "model/beffifo.h"
#include "model/geometri.h"
#include "model/tempzeic.h"
#include "model/edhaken.h"
#include "model/textvar.h"
#include "model/zerleg.h"
#include "winlib/meldung.h"

namespace {

// The sheet's outer margin and the title block's width and height are in the same units as the
// sheet sizes in BlattRaumHolen; BLATT_ZB is the record code that BlattBauteilBox gives the
// component it expands.
constexpr double BLATT_RAND = 10.0;
constexpr double BLATT_KOPF_B = 180.0, BLATT_KOPF_H = 30.0;
constexpr int BLATT_ZB = 80;

// These globals carry the state of one expansion into the blattSammeln callback, so
// BlattBauteilBox must set them before it expands and reset them after.
double* blattSammel = nullptr;  // the box the expander's callback widens
bool blattSammelDa = false;
bool blattNurLinien = false;     // the callback leaves the texts' rooms out
double* blattLinien = nullptr;   // if set, also widened by the lines alone
bool blattLinienDa = false;
int blattGesagt = -1;            // the undo step asked for already

// On the first box of an expansion, `da` is still false and the box is copied. Later boxes widen
// the target, so the target needs no starting value.
void blattWeiten(double* ziel, bool& da, const double box[4])
{
    if (!da) {
        std::memcpy(ziel, box, 4 * sizeof box[0]);
        da = true;
    } else {
        BlattBoxDazu(ziel, box);
    }
}

// Text records add their rotated room unless only lines are wanted. Objects with codes 40..69 add
// their geometric extent to the full box, and also to the line box when blattLinien is set. Any
// other record is ignored.
int blattSammeln(const BEF* b, const STT* s)
{
    double box[4];
    if (BefIstText(b->code)) {
        if (blattNurLinien || !BlattTextBox(b, s, box)) return 0;
    } else if (b->code >= 40 && b->code <= 69 && BefIstObjekt(b->code)) {
        BefAusdehnungGeo(b, s, box, nullptr);
        if (blattLinien) blattWeiten(blattLinien, blattLinienDa, box);
    } else {
        return 0;
    }
    blattWeiten(blattSammel, blattSammelDa, box);
    return 0;
}

// The component's box with its texts' rooms and that of its lines alone, in
// one expansion; false when it draws no line.
bool blattBoxen(const char* name, const STT* s, double linien[4], double alles[4])
{
    blattLinien = linien;
    blattLinienDa = false;
    const bool da = BlattBauteilBox(name, s, alles);
    blattLinien = nullptr;
    return da && blattLinienDa;
}

}  // namespace

// For format 117 the sheet is 297 by 210; for any other format it is 420 by 297. The title block
// sits in the bottom right corner. For 117 this gives a frame of 10..287 by 10..200 and a title
// block of 107..287 by 10..40.
BlattRaum BlattRaumHolen()
{
    const bool a4 = EdtFormat() == 117;
    const double w = a4 ? 297 : 420, h = a4 ? 210 : 297;
    return {BLATT_RAND, BLATT_RAND, w - BLATT_RAND, h - BLATT_RAND,
            w - BLATT_RAND - BLATT_KOPF_B, BLATT_RAND, w - BLATT_RAND, BLATT_RAND + BLATT_KOPF_H};
}

// The box's corners may come in any order. The result is 1 when the box leaves the frame, 2 when
// it overlaps the title block by more than an edge, and 0 otherwise.
int BlattRaumLage(const double box[4])
{
    const BlattRaum r = BlattRaumHolen();
    const double x0 = std::min(box[0], box[2]), x1 = std::max(box[0], box[2]);
    const double y0 = std::min(box[1], box[3]), y1 = std::max(box[1], box[3]);
    if (x0 < r.x0 || y0 < r.y0 || x1 > r.x1 || y1 > r.y1) return 1;
    if (x1 > r.sx0 && x0 < r.sx1 && y0 < r.sy1 && y1 > r.sy0) return 2;
    return 0;
}

// `box` must already be ordered min then max; `dazu` may be in any corner order.
void BlattBoxDazu(double box[4], const double dazu[4])
{
    box[0] = std::min({box[0], dazu[0], dazu[2]});
    box[1] = std::min({box[1], dazu[1], dazu[3]});
    box[2] = std::max({box[2], dazu[0], dazu[2]});
    box[3] = std::max({box[3], dazu[1], dazu[3]});
}

bool BlattTextBox(const BEF* b, const STT* s, double box[4])
{
    const double raum = TextRaum(b->text);
    if (raum <= 0) return false;
    const double w = raum * s->mass, h = s->tg * s->mass;
    // Code 52 gives art 2, so the text runs from -w to 0 left of its point. Below the baseline, a
    // quarter of the height is kept for descenders.
    const int art = (b->code - 50) % 4;  // 0 left, 1 centre, 2 right, 3 centre of the block
    const double x0 = art == 0 ? 0 : art == 2 ? -w : -w / 2;
    const double ecken[4][2] = {{x0, -0.25 * h}, {x0 + w, -0.25 * h}, {x0, h}, {x0 + w, h}};
    const int winkel = WinkelNormal(s->richtung + s->tr);
    for (int i = 0; i < 4; ++i) {
        double x = ecken[i][0], y = ecken[i][1];
        Drehen(winkel, &x, &y);
        x += s->x;
        y += s->y;
        if (i == 0) {
            box[0] = box[2] = x;
            box[1] = box[3] = y;
        } else {
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
    }
    return true;
}

bool BlattBauteilBox(const char* name, const STT* s, double box[4])
{
    BEF zb;
    std::memset(&zb, 0, sizeof zb);
    zb.code = BLATT_ZB;
    BefTextSetzen(&zb, name);
    STT k = *s;
    blattSammel = box;
    blattSammelDa = false;
    // `k` is a copy, so state changes made during the expansion do not reach the caller's state.
    BefZerlegen(&zb, &k, blattSammeln);
    blattSammel = nullptr;
    return blattSammelDa;
}

bool BlattLinienBox(const char* name, const STT* s, double box[4])
{
    blattNurLinien = true;
    const bool da = BlattBauteilBox(name, s, box);
    blattNurLinien = false;
    return da;
}

void BlattRaumGesagt(int generation) { blattGesagt = generation; }

bool BlattHatRahmen()
{
    // A component's lines depend on its name alone: measured once per
    // library and name; whether that is a frame depends on the sheet's size.
    static std::map<std::string, double> breiten;
    const BlattRaum r = BlattRaumHolen();
    for (int id : TzBauteilVertreter()) {
        BEF b;
        STT s;
        if (TzObjHolen(id, &b, &s) != 0 || !BefIstZB(b.code)) continue;
        const std::string schluessel = std::string(s.bd) + "|" + b.text;
        auto it = breiten.find(schluessel);
        if (it == breiten.end()) {
            double box[4];
            const bool da = BlattLinienBox(b.text, &s, box);
            it = breiten.emplace(schluessel, da ? box[2] - box[0] : -1).first;
        }
        // A component counts as a frame when its lines are at least 0.9 of the sheet width; for a
        // width of 297 that is 267.3 or more.
        if (it->second >= 0.9 * (r.x1 - r.x0 + 2 * BLATT_RAND)) return true;
    }
    return false;
}

int BlattRaumSagen(const BEF* b, const STT* s)
{
    // Stays silent once BlattRaumGesagt has been given the current generation.
    if (BefGeneration() == blattGesagt) return 0;
    char name[BEFTEXTSUP + 1];
    std::strncpy(name, b->text, BEFTEXTSUP);
    name[BEFTEXTSUP] = '\0';
    STT k = *s;
    // For code 81, the rotation in iarg[0] is applied before measuring.
    if (b->code == 81) k.richtung = WinkelNormal(k.richtung + b->iarg[0]);
    double linien[4], alles[4];
    if (!blattBoxen(name, &k, linien, alles)) return 0;
    const BlattRaum r = BlattRaumHolen();
    if (linien[2] - linien[0] >= 0.9 * (r.x1 - r.x0 + 2 * BLATT_RAND)) return 0;  // a frame
    // Whether the sheet has a frame: asked only when there is something to say.
    const int l = BlattRaumLage(linien);
    const int t = l != 0 ? 0 : BlattRaumLage(alles);
    if ((l != 0 || t != 0) && !BlattHatRahmen()) return 0;
    // Only 1 stops placement. Overlapping the title block gives a notice, and texts that overreach
    // give only a status line.
    if (l == 1) {
        // Beyond the frame it would be cut off on paper: not placed.
        wiHinweis("Das Bauteil %s ist breiter als der Platz, der hier bis zum Zeichnungsrahmen bleibt; "
                  "es wird nicht gesetzt.",
                  name);
        return 1;
    }
    if (l == 2) {
        wiHinweis("Das Bauteil %s reicht hier in das Schriftfeld.", name);
        return 0;
    }
    if (t != 0)
        modh::StatusTextf(t == 2 ? "Die Texte von %s reichen hier in das Schriftfeld."
                                 : "Die Texte von %s reichen hier \xFC" "ber den Zeichnungsrahmen.",
                          name);
    return 0;
}
