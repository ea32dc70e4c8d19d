// Group texts kept across a reload of the unchanged equipment file; see
// wsemerk.h.
#include "equipment/wsemerk.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "equipment/bmhilf.h"
#include "equipment/btl.h"
#include "equipment/ges.h"
#include "equipment/ngestext.h"
#include "equipment/nzustext.h"
#include "equipment/pruefnaht.h"
#include "equipment/utitel.h"
#include "model/dienste.h"
#include "model/textvar.h"
#include "platform/dateien/dateisys.h"
#include "support/texte.h"

namespace {

// The store file the lists in memory were read from.
struct WsmDatei {
    bool da = false;
    PlDateiStand stand;
};
bool wsmDateiGleich(const WsmDatei& a, const WsmDatei& b) { return a.da && b.da && a.stand == b.stand; }
WsmDatei wsmGeladen;  // not set when nothing was read

// What the kept texts came from (datei.da false: nothing kept).
struct WsmHerkunft {
    WsmDatei datei;
    int kennAlt = 0;
    std::map<std::string, std::pair<std::string, std::string>> koepfe;
};
WsmHerkunft wsmHerkunft;
bool wsmAusDatei = false;  // the build in progress is from the lists as read

int wsmVorgabe = -1;  // a bench's or test's choice; -1: the environment's

bool wsmAn()
{
    static const bool an = [] {
        const char* w = std::getenv("VELMO_WSEMERK");
        return !(w && std::strcmp(w, "0") == 0);
    }();
    return wsmVorgabe >= 0 ? wsmVorgabe != 0 : an;
}

bool wsmUnveraendert() { return !GesGeaendert() && !BtlGeaendert() && !GtxGeaendert() && !ZtxGeaendert(); }

int wsmKennAlt()
{
    ModGeraet m{};
    m.kg[0] = 'X';
    return BMKennAltAktiv(&m);
}

// A range's start is compared under the drawing's own stem, so the stem
// picks no other text; the kept texts do not depend on which drawing is open.
std::string wsmStamm()
{
    std::string name = ZeiAktName();
    const size_t punkt = name.find('.');
    if (punkt != std::string::npos) name.resize(punkt);
    if (name.empty()) name = "x";
    return name;
}

void wsmKopfTexteLesen(const char* ze, char (&k10)[ZEIKOPFTEXTSUP + 1], char (&k11)[ZEIKOPFTEXTSUP + 1])
{
    k10[0] = k11[0] = 0;
    if (ze[0] != 0) ZeiKopfGruppenTexte(ze, k10, k11);
    if (k10[0] != 0 && k11[0] != 0) return;
    const std::string name = wsmStamm() + '.' + ze;
    projekttext t;
    UtitelPfadText(name.c_str(), &t);
    if (k10[0] == 0) strkopie(k10, sizeof k10, t.gruppe[0], ZEIKOPFTEXTSUP);
    if (k11[0] == 0) strkopie(k11, sizeof k11, t.gruppe[1], ZEIKOPFTEXTSUP);
}

}  // namespace

void WseMerkSetzen(int an) { wsmVorgabe = an; }

void WsmDateiGelesen(const struct stat& st) { wsmGeladen = WsmDatei{true, plDateiStand(st)}; }

void WsmDateiVergessen() { wsmGeladen = WsmDatei{}; }

bool WsmGilt()
{
    const WsmHerkunft& h = wsmHerkunft;
    if (!wsmAn() || !wsmDateiGleich(h.datei, wsmGeladen) || !wsmUnveraendert() || h.kennAlt != wsmKennAlt())
        return false;
    // The keys are few; asking them again is cheap next to a walk over
    // every item.
    char k10[ZEIKOPFTEXTSUP + 1], k11[ZEIKOPFTEXTSUP + 1];
    for (const auto& [ze, texte] : h.koepfe) {
        wsmKopfTexteLesen(ze.c_str(), k10, k11);
        if (texte.first != k10 || texte.second != k11) return false;
    }
    return true;
}

void WsmNeu()
{
    wsmHerkunft = WsmHerkunft{};
    wsmHerkunft.kennAlt = wsmKennAlt();
    wsmAusDatei = wsmGeladen.da && wsmUnveraendert();
}

void WsmKopfTexte(const char* ze, char (&k10)[ZEIKOPFTEXTSUP + 1], char (&k11)[ZEIKOPFTEXTSUP + 1])
{
    wsmKopfTexteLesen(ze, k10, k11);
    wsmHerkunft.koepfe.emplace(ze, std::make_pair(std::string(k10), std::string(k11)));
}

void WsmFertig()
{
    if (wsmAusDatei) wsmHerkunft.datei = wsmGeladen;
}

bool WsmGehalten() { return wsmHerkunft.datei.da; }

void WsmLeeren() { wsmHerkunft = WsmHerkunft{}; }
