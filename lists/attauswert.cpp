// The article and attribute lists (see attauswert.h).
//
// Records are collected first (merged when `zusfas` asks for it), then
// written in collection order; a merged record lists every identifier and
// position it stands for, wrapped over as many lines as they need.
#include "lists/attauswert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "editdlg/textdat.h"
#include "editor/edtseite.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "equipment/nartikel.h"
#include "equipment/utitel.h"
#include "lists/auswertung.h"
#include "lists/awformat.h"
#include "lists/bmauswert.h"
#include "model/textvar.h"
#include "model/zeichnun.h"
#include "model/zeilauf.h"
#include "platform/dateien/dateisys.h"
#include "project/pvwliste.h"
#include "support/bdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/meldung.h"

namespace {

// Capacity of a single field text in the output.
constexpr int AWFELDSUP = 80;

// One output record. menge counts the rows merged into it, and verbunden becomes true at the first
// merge. kennungen and positionen are comma-joined lists.
struct AwArtSatz {
    bmzeile z;
    int menge = 1;
    bool verbunden = false;
    std::string kennungen, positionen;
};

// fehlend counts lines written to the missing-article file. That file is created only at the first
// missing article (fehlOffen). An empty fehlName turns the check off.
struct AwArtLauf {
    std::vector<AwArtSatz> saetze;
    bool feld = false;
    int fehlend = 0;
    BDAT fehlDatei{};
    std::string fehlName;
    bool fehlOffen = false;
};

// Rows of the same article merge only when the sort key's fields also match: 4 needs t6, 5 and 7
// need t6 and t7, 6 needs t7, and 8 needs stamm; any other key adds no condition.
bool awGleichNachSchluessel(int k, const bmzeile& a, const bmzeile& b)
{
    if ((k == 4 || k == 5 || k == 7) && strvgl(a.t6, b.t6) != 0) return false;
    if ((k == 5 || k == 6 || k == 7) && strvgl(a.t7, b.t7) != 0) return false;
    if (k == 8 && strvgl(a.stamm, b.stamm) != 0) return false;
    return true;
}

void awMitStamm(char* t, size_t kap, const char* text, const char* ze, bool stamm)
{
    strkopie(t, kap, text, static_cast<int>(kap - 1));
    // When stamm is set, the drawing's stamm is put in front of the copied text.
    if (stamm) ZeiStammVorsetzen(t, kap, ze);
}

void awSammeln(AwArtLauf& l, const bmzeile& z)
{
    const awoptionen& o = AwOptionen();
    // Merging searches the records collected so far in order, so a row joins the first one that
    // matches.
    if (o.zusfas) {
        const int k1 = BmlSortModus1(o.sortiert), k2 = BmlSortModus2(o.sortiert);
        for (auto& s : l.saetze) {
            if (strvgl(s.z.g.lt, z.g.lt) != 0 || !awGleichNachSchluessel(k1, s.z, z) ||
                (k2 != 0 && !awGleichNachSchluessel(k2, s.z, z)))
                continue;
            char t[AWFELDSUP + 1];
            ++s.menge;
            s.verbunden = true;
            awMitStamm(t, sizeof t, z.kennung, z.h.ze, l.feld);
            s.kennungen += ", ";
            s.kennungen += t;
            awMitStamm(t, sizeof t, z.pos, z.h.ze, l.feld);
            s.positionen += ", ";
            s.positionen += t;
            return;
        }
    }
    AwArtSatz s;
    s.z = z;
    s.kennungen = z.kennung;
    s.positionen = z.pos;
    l.saetze.push_back(std::move(s));
}

void awZeileSammeln(AwArtLauf& l, const bmzeile& z)
{
    // Rows without an article number, or outside the place filter, are dropped.
    if (z.g.lt[0] == '\0' || !AwOrtFilter(z.t6, z.t7, z.g.n2)) return;
    stueckliste s;
    // With aufloe, each non-empty part of a sub-article list becomes a record of its own with the
    // row's other data. For example, "S1" with parts "A" and "B" gives records A and B. A list
    // with no parts leaves the row as it is.
    if (AwOptionen().aufloe && StlSuchen(z.g.lt, &s)) {
        bool eine = false;
        for (const auto& a : s.art) {
            if (a[0] == '\0') continue;
            bmzeile u = z;
            strkopie(u.g.lt, sizeof u.g.lt, a, ARTNRSUP);
            awSammeln(l, u);
            eine = true;
        }
        if (eine) return;
    }
    awSammeln(l, z);
}

int awArtFilter(const bmzeile* z, void*) { return AwZeileFilter(z) ? 1 : 0; }

void awArtZeile(const bmzeile* z, void* p) { awZeileSammeln(*static_cast<AwArtLauf*>(p), *z); }

// Creates the file at the first missing article. When creation fails, fehlName is cleared so that
// no later article is checked.
void awFehlt(AwArtLauf& l, const bmzeile& z)
{
    if (!l.fehlOffen) {
        plDsGrundVergessen();
        if (bdmake(&l.fehlDatei, l.fehlName.c_str()) < 0) {
            AwfNichtAngelegt(l.fehlName);
            l.fehlName.clear();
            return;
        }
        l.fehlOffen = true;
    }
    char zeile[sizeof z.g.lt + sizeof z.pos + sizeof z.kennung + 48];
    // The article number is padded to 24 characters and the position to 16, followed by the
    // identifier and CRLF.
    std::snprintf(zeile, sizeof zeile, "%-24s%-16s%s\r\n", z.g.lt, z.pos, z.kennung);
    bdwrite(&l.fehlDatei, zeile, static_cast<int32_t>(std::strlen(zeile)));
    ++l.fehlend;
}

// The width a joined list wraps at in a slot.
int awListenBreite(int slot)
{
    const awspalte& sp = AwfSlotSpalte(slot);
    int b = sp.breite;
    if (b == 0) {
        int naechste = AwfNaechsteSpalte(sp.spalte);
        if (naechste == 0) naechste = AwfBreite() + 1;
        b = naechste - sp.spalte;
    }
    return std::max(b, 10);
}

void awListeFeld(int slot, const std::string& text)
{
    std::vector<std::string> teile = AwUmbrechen(text, awListenBreite(slot));
    // The wrapped pieces fill successive lines of the slot.
    for (size_t k = 0; k < teile.size(); ++k) AwfSlotFeld(slot, teile[k].c_str(), static_cast<int>(k));
}

void awArtikelAus(AwArtLauf& l)
{
    const awoptionen& o = AwOptionen();
    std::string vorige;
    bool erste = true;
    for (size_t i = 0; i < l.saetze.size(); ++i) {
        const AwArtSatz& s = l.saetze[i];
        const bmzeile& z = s.z;
        // The place filter is applied again here.
        if (!AwOrtFilter(z.t6, z.t7, z.g.n2)) continue;
        artikel a;
        if (!l.fehlName.empty() && !ArtSuchen(z.g.lt, &a)) awFehlt(l, z);
        // The knnzei blank lines separate consecutive records whose identifiers differ.
        if (!erste && vorige != z.kennung) AwfLeerzeilen(o.knnzei);
        erste = false;
        vorige = z.kennung;
        if (o.auf1sei) AwfBlock(1);
        AwfSatzLeeren();
        AwStdFelder(&z);
        char t[AWFELDSUP + 1];
        AwArtikelText(&z, 1, t, sizeof t);
        // Slot 0 takes the first article text, or the article number when that text is empty.
        AwfSlotFeld(0, t[0] ? t : z.g.lt);
        for (int n = 1; n <= 10; ++n) {
            AwArtikelText(&z, n + 1, t, sizeof t);
            // Texts 2..6 go to slots 3..7 and texts 7..11 to slots 10..14, matching the column
            // names Text0..Text4 and Text5..Text9.
            AwfSlotFeld(n <= 5 ? 2 + n : 4 + n, t);
        }
        std::snprintf(t, sizeof t, "%d", s.menge);
        AwfSlotFeld(8, t);
        // Numbers records by collection index, counting those the place filter skipped.
        std::snprintf(t, sizeof t, "%zu", i + 1);
        AwfSlotFeld(9, t);
        if (s.verbunden) {
            awListeFeld(1, s.kennungen);
            awListeFeld(2, s.positionen);
        } else {
            // An unmerged record gets the stamm prefix on its identifier only when feld is set,
            // and always on its position.
            awMitStamm(t, sizeof t, z.kennung, z.h.ze, l.feld);
            AwfSlotFeld(1, t);
            awMitStamm(t, sizeof t, z.pos, z.h.ze, true);
            AwfSlotFeld(2, t);
        }
        AwfSatzAus();
        AwfBlock(0);
        AwfLeerzeilen(0);
        AwfLeerzeilen(o.abstand);
    }
}

// Starts the formatter and the article columns; false when the result
// cannot be created.
bool awArtStart(AwArtLauf& l)
{
    const awoptionen& o = AwOptionen();
    if (AwfStart(o.praefix.c_str(), o.datei.c_str()) != 0) return false;
    VgbPraefix(o.praefix.c_str());
    static const char* const spalten[15] = {"Art",   "Adr",   "Pfad",  "Text0", "Text1", "Text2", "Text3", "Text4",
                                            "Menge", "PosNr", "Text5", "Text6", "Text7", "Text8", "Text9"};
    for (int i = 0; i < 15; ++i) AwfSlotLesen(i, spalten[i]);
    // The 15 slots are read by name, in the order awArtikelAus fills them.
    AwfBreiteLesen("Breite");
    // The missing-article file lies beside the result.
    std::string ordner = o.datei;
    size_t schnitt = ordner.find_last_of("/\\");
    ordner = schnitt == std::string::npos ? "" : ordner.substr(0, schnitt + 1);
    std::string name = o.fehler.empty() ? "LagerArtikelFehlt.txt" : o.fehler;
    // A name without a folder lies in the result's folder. For example, with datei "C:\x\l.txt"
    // and no fehler, the file is "C:\x\LagerArtikelFehlt.txt".
    l.fehlName = name.find_first_of("/\\") == std::string::npos ? ordner + name : name;
    return true;
}

// Ends the formatter and resets the prefix. If the missing-article file was opened, it is closed,
// the count is reported and the file is shown. A close failure returns -1 instead of the
// formatter's result.
int awArtEnde(AwArtLauf& l)
{
    int r = AwfEnde();
    VgbPraefix("");
    if (l.fehlOffen) {
        l.fehlOffen = false;
        if (bdclose(&l.fehlDatei) < 0) {
            AwfNichtAngelegt(l.fehlName);
            return -1;
        }
        wiHinweis("%d Lagerartikel nicht gefunden.", l.fehlend);
        TextAnzeigen(l.fehlName.c_str());
    }
    return r;
}

// ---- attributes ------------------------------------------------------------

struct attpos {
    std::string ze;
    double x, y;
    char pos[21];
    char feld[21];
    char text[21];
    char kennung[41];
    char bauwerk[41], objekt[41];
    // Distance of the text in kennung; it is compared only once kennung is set.
    double abstand;
};

// A text of the drawing that can name an attribute.
struct atttext {
    double x, y;
    char text[41];
};

struct AwAttLauf {
    std::vector<attpos>* alle;
    // Lets awNaechsteTexte touch only the attributes of the drawing being walked.
    size_t erste;  // the current drawing's first attribute
    std::string ze;
    char bauwerk[41], objekt[41];
    std::vector<atttext> texte;  // the current drawing's other texts, in drawing order
};

// The drawing walk's callback takes no context, so its state goes through this pointer, set only
// during AwAttributListe.
AwAttLauf* awAtt = nullptr;

// One walk over the drawing collects its attributes and its other texts.
int awAttributeSuchen(const BEF* b, const STT* s)
{
    if (!BefIstText(b->code)) return 0;
    // Texts starting with character 1 are attributes; other texts that are neither empty nor start
    // with '@' are kept as candidates for an identifier.
    if (b->text[0] != 1) {
        if (b->text[0] == '@' || b->text[0] == '\0') return 0;
        atttext n{s->x, s->y, {}};
        strkopie(n.text, sizeof n.text, b->text, 40);
        awAtt->texte.push_back(n);
        return 0;
    }
    char t[sizeof b->text];
    // The attribute's content starts at its third character. The check of the second avoids
    // reading past a one-character text.
    strkopie(t, sizeof t, b->text[1] ? b->text + 2 : "", static_cast<int>(sizeof t - 1));
    strtrim(t);
    if (t[0] == '\0') return 0;
    attpos a{};
    a.ze = awAtt->ze;
    a.x = s->x;
    a.y = s->y;
    QvwPosText(a.pos, sizeof a.pos, a.ze.c_str(), a.x, a.y);
    ZeiStamm(a.feld, a.ze.c_str());
    strkopie(a.text, sizeof a.text, t, 20);
    strkopie(a.bauwerk, sizeof a.bauwerk, awAtt->bauwerk, 40);
    strkopie(a.objekt, sizeof a.objekt, awAtt->objekt, 40);
    awAtt->alle->push_back(a);
    return 0;
}

// Each attribute of the drawing takes the nearest text within 10.0, the
// first in drawing order on a tie.
void awNaechsteTexte(AwAttLauf& l)
{
    for (size_t i = l.erste; i < l.alle->size(); ++i) {
        attpos& a = (*l.alle)[i];
        for (const atttext& n : l.texte) {
            // Uses |dx|+|dy|. For example, a text at (3,4) from an attribute at (0,0) is 7 away
            // and is taken; a later text also 7 away is not.
            const double d = std::fabs(n.x - a.x) + std::fabs(n.y - a.y);
            if (d > 10.0 || (a.kennung[0] && d >= a.abstand)) continue;
            strkopie(a.kennung, sizeof a.kennung, n.text, 40);
            a.abstand = d;
        }
    }
}

int awAttPos(const attpos& a, const attpos& b) { return BtlPosVergleich(a.ze.c_str(), a.x, a.y, b.ze.c_str(), b.x, b.y); }

// Keys 1 and 3 compare identifiers, 4 to 7 compare structure and object in the order named, and
// any tie falls back to the position. Key 2 is position alone, and 8 compares feld alone. Other
// keys compare equal, so the stable sort keeps collection order.
int awAttSchluessel(int k, const attpos& a, const attpos& b)
{
    int c = 0;
    switch (k) {
    case 1:
    case 3: c = strvglzahl(a.kennung, b.kennung); break;
    case 2: break;
    case 4: c = strvglzahl(a.bauwerk, b.bauwerk); break;
    case 5:
        c = strvglzahl(a.bauwerk, b.bauwerk);
        if (!c) c = strvglzahl(a.objekt, b.objekt);
        break;
    case 6: c = strvglzahl(a.objekt, b.objekt); break;
    case 7:
        c = strvglzahl(a.objekt, b.objekt);
        if (!c) c = strvglzahl(a.bauwerk, b.bauwerk);
        break;
    case 8: return strvglzahl(a.feld, b.feld);
    default: return 0;
    }
    return c ? c : awAttPos(a, b);
}

}  // namespace

std::vector<std::string> AwUmbrechen(const std::string& text, int breite)
{
    std::vector<std::string> r;
    const size_t b = static_cast<size_t>(std::max(breite, 10));
    size_t p = 0;
    // Leading blanks are skipped, and a piece takes up to b characters. When text follows, the
    // piece ends after its last comma, or else at its last blank. For example, "K1, K2, K3, K4" at
    // 10 gives "K1, K2," and "K3, K4".
    while (p < text.size()) {
        while (p < text.size() && text[p] == ' ') ++p;
        if (p >= text.size()) break;
        std::string stueck = text.substr(p, b);
        if (p + stueck.size() < text.size()) {
            size_t komma = stueck.rfind(',');
            size_t blank = stueck.rfind(' ');
            if (komma != std::string::npos) stueck.resize(komma + 1);
            else if (blank != std::string::npos && blank > 0) stueck.resize(blank);
        }
        p += stueck.size();
        r.push_back(stueck);
    }
    return r;
}

int AwArtikelListe()
{
    const awoptionen& o = AwOptionen();
    // With nurMarkiert, the marked list is built before any row is filtered.
    if (o.nurMarkiert) AwMarkListe();
    AwArtLauf l;
    l.feld = o.feld != 0;
    if (!awArtStart(l)) return -1;
    // Rows arrive in sort order, so merging and output follow it.
    if (AwSortiertDurchlaufen(awArtFilter, awArtZeile, o.sortiert, &l) != 0) return AwLaufEnde(-1);
    awArtikelAus(l);
    return awArtEnde(l);
}

int AwAttributListe()
{
    const awoptionen& o = AwOptionen();
    if (o.nurMarkiert) AwMarkListe();
    AwArtLauf l;
    if (!awArtStart(l)) return -1;
    std::vector<attpos> alle;
    // Attributes of all drawings are gathered into alle, then sorted once across drawings.
    AwAttLauf a{&alle, 0, "", "", "", {}};
    awAtt = &a;
    char name[PVWNAMESUP + 1], pfad[PVWNAMESUP + 300], ext[PVWNAMESUP + 1];
    for (int n = 0; n < PvwAnzahl(); ++n) {
        if (!PvwZeiName(n, name)) continue;
        ZeiExtHolen(name, ext);
        if (o.nurMarkiert && !AwMarkiert(ext)) continue;
        PfadProjekt(pfad, sizeof pfad, name);
        a.ze = ext;
        // Each attribute takes the structure and object names from its drawing's head.
        ZeiKopfGruppenTexteDatei(pfad, a.bauwerk, a.objekt);
        a.erste = alle.size();
        a.texte.clear();
        STT s;
        SttInit(&s, nullptr);
        ZeiDurchlaufen(pfad, &s, awAttributeSuchen);
        awNaechsteTexte(a);
    }
    awAtt = nullptr;
    const int k1 = BmlSortModus1(o.sortiert), k2 = BmlSortModus2(o.sortiert);
    std::stable_sort(alle.begin(), alle.end(), [&](const attpos& x, const attpos& y) {
        int c = awAttSchluessel(k1, x, y);
        if (!c && k2) c = awAttSchluessel(k2, x, y);
        return c < 0;
    });
    // Each attribute becomes a placed row with code "H" and its text as the article number. It
    // then runs through the same merging, sub-article expansion and missing-article check as the
    // article list.
    for (const attpos& p : alle) {
        bmzeile z{};
        strkopie(z.kennung, sizeof z.kennung, p.kennung, 40);
        strkopie(z.g.lt, sizeof z.g.lt, p.text, ARTNRSUP);
        std::snprintf(z.h.cd, sizeof z.h.cd, "H");
        z.h.x = p.x;
        z.h.y = p.y;
        z.h.platziert = 1;
        strkopie(z.h.ze, sizeof z.h.ze, p.ze.c_str(), 40);
        strkopie(z.pos, sizeof z.pos, p.pos, 40);
        strkopie(z.stamm, sizeof z.stamm, p.feld, 40);
        strkopie(z.t6, sizeof z.t6, p.bauwerk, 40);
        strkopie(z.t7, sizeof z.t7, p.objekt, 40);
        awZeileSammeln(l, z);
    }
    awArtikelAus(l);
    return awArtEnde(l);
}
