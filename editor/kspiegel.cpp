// Contact mirrors; see kspiegel.h.
#include "editor/kspiegel.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "editor/befausf.h"
#include "editor/blattraum.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/nartikel.h"
#include "equipment/nhuliste.h"
#include "editor/texte.h"
#include "editor/texteint.h"
#include "model/beffifo.h"
#include "model/einstell.h"
#include "model/zerleg.h"
#include "support/texte.h"
#include "winlib/meldung.h"

namespace {

constexpr int C_TFA = 50, C_ZB = 80;

struct KspLauf {
    uint32_t id;
    int modus;
    STT stt;          // the state the symbols are expanded in
    double x, y;      // the column position
    bool messen;      // only the box the mirror takes, nothing written
    double box[4];
};

void kspBauteil(const appbteil* e, void* u)
{
    auto* l = static_cast<KspLauf*>(u);
    // Only what is placed: a contact still to place has no path to show.
    if (!NhuIstUnter(e->cd) || e->platziert == 0) return;
    char name[TXNAMSUP + 1];
    strkopie(name, sizeof name, TexteSymbolName(e).c_str(), TXNAMSUP);
    if (!TexteBauteilDa(l->stt.bd, name)) return;
    STT e2 = l->stt;
    e2.x = l->x;
    e2.y = l->y;
    if (l->messen) {
        double b[4];
        if (BlattBauteilBox(name, &e2, b)) BlattBoxDazu(l->box, b);
    } else {
        StartpunktSetzen(l->x, l->y);
        BefEinreihenText(C_ZB, name);
    }
    std::unique_ptr<TxSymbol> w = TexteSymbolSammeln(name, &e2);
    if (l->modus == 0) {
        l->y = e2.y - EdEinst()->kspsabst;
    } else {
        l->x = e2.x;
        l->y = e2.y;
    }
    if (l->messen) return;

    std::string pos;
    ArtVerweisText(pos, l->id, "P", 0, e->cd, e->nr);
    for (int i = 0; i < w->anz; ++i) {
        TexteZustandNach(&w->sliste[i]);
        if (std::strncmp(w->bliste[i].text, "@Q", 2) == 0) {
            std::string t = w->bliste[i].text;
            if (ArtKuerzelErsetzen(t, l->id, e->cd, e->nr, 1, 0)) TexteTextSofort(&w->bliste[i], t);
        } else {
            TexteTextSofort(&w->bliste[i], pos);
            w->qvw = false;
        }
    }
    if (w->qvw) {
        StartpunktSetzen(w->qx, w->qy);
        BefEinreihenText(C_TFA, pos.c_str());
    }
}

int kspZeilen(uint32_t id)
{
    appgeraet g;
    const int art = GesHolen(id, &g) == 0 ? g.n1 : -1;
    if (art == 0) return EdEinst()->kspzeilen[BtlUnterAnzahl(id) > 0 ? 0 : KSPARTSUP - 1];
    if (art >= 1 && art < KSPARTSUP) return EdEinst()->kspzeilen[art];
    return 0;
}

// The header lines keep within the column width of the settings.
std::string kspKopfRaum()
{
    char r[24];
    std::snprintf(r, sizeof r, "~%g", EdEinst()->kspbreite);
    return EdEinst()->kspbreite > 0 ? r : "";
}

// Writes (or, measuring, walks) the mirror from the current position.
void kspLauf(KspLauf& l)
{
    const double x0 = l.stt.x, y0 = l.stt.y;
    l.x = x0;
    l.y = y0;
    if (l.modus == 0) {
        const int n = kspZeilen(l.id);
        for (int i = 1; i <= n; ++i) {
            std::string t;
            ArtVerweisText(t, l.id, "T", i, nullptr, 0);
            t += kspKopfRaum();
            if (l.messen) {
                BEF b{};
                b.code = C_TFA;
                BefTextSetzen(&b, t.c_str());
                STT s = l.stt;
                s.x = l.x;
                s.y = l.y;
                double k[4];
                if (BlattTextBox(&b, &s, k)) BlattBoxDazu(l.box, k);
            } else {
                if (i > 1) StartpunktSetzen(l.x, l.y);
                BefEinreihenText(C_TFA, t.c_str());
            }
            l.y -= EdEinst()->kspzabst;
        }
    }
    HulBauteileDurchlaufen(l.id, 0, kspBauteil, &l);
    if (!l.messen) StartpunktSetzen(x0, y0);
}

}  // namespace

int KspiegelLage(uint32_t id, int modus)
{
    KspLauf l{id, modus, *BefAktZustand(), 0, 0, true, {}};
    l.box[0] = l.box[2] = l.stt.x;
    l.box[1] = l.box[3] = l.stt.y;
    kspLauf(l);
    return BlattRaumLage(l.box);
}

void KspiegelErzeugen(uint32_t id, int modus)
{
    // Said before anything is written: a mirror that would run over the
    // frame or into the title block is placed only when the user wants it
    // there.
    const int lage = BlattHatRahmen() ? KspiegelLage(id, modus) : 0;
    if (lage != 0 &&
        !wiFrageArt(lage == 2 ? "Der Kontaktspiegel reicht von hier aus in das Schriftfeld.\n"
                             "Trotzdem hier setzen?"
                           : "Der Kontaktspiegel reicht von hier aus \xFC" "ber den Zeichnungsrahmen.\n"
                             "Trotzdem hier setzen?",
                    1))
        return;
    // One mirror is one undo step: the commands until the _BMG queued last.
    BefGruppeHalten();
    BlattRaumGesagt(BefGeneration());
    KspLauf l{id, modus, *BefAktZustand(), 0, 0, false, {}};
    kspLauf(l);
    BefEinreihenCode(1);
}

