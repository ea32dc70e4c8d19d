// DXF import, entity groups and blocks: the entity record classified and
// filled pair by pair, a complete entity taken, counted or left out, and a
// block expanded where it is inserted.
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
#include <vector>

#include "config/vorgaben.h"
#include "model/bauteil.h"
#include "model/befehl.h"
#include "model/geometri.h"
#include "model/justage.h"
#include "model/zeichnun.h"
#include "model/zustand.h"
#include "output/dxfkonf.h"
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

DxfArt dxfArt(std::string_view t)
{
    // By length and first letter: one comparison for each type.
    auto ist = [&t](const auto& n, DxfArt a) { return dxfIst(t, n) ? a : DXA_ANDERE; };
    switch (t.size()) {
    case 0: return DXA_LEER;
    case 3: return ist("ARC", DXA_ARC);
    case 4: return t[0] == 'L' ? ist("LINE", DXA_LINE) : ist("TEXT", DXA_TEXT);
    case 5: return t[0] == 'P' ? ist("POINT", DXA_POINT) : ist("SOLID", DXA_SOLID);
    case 6:
        switch (t[0]) {
        case 'C': return ist("CIRCLE", DXA_CIRCLE);
        case 'I': return ist("INSERT", DXA_INSERT);
        case 'V': return ist("VERTEX", DXA_VERTEX);
        case 'S': return ist("SEQEND", DXA_SEQEND);
        case 'E': return ist("ENDBLK", DXA_ENDBLK);
        case 'A': return t[3] == 'R' ? ist("ATTRIB", DXA_ATTRIB) : ist("ATTDEF", DXA_ATTDEF);
        default: return DXA_ANDERE;
        }
    case 8: return ist("POLYLINE", DXA_POLYLINE);
    case 9: return ist("DIMENSION", DXA_DIMENSION);
    default: return DXA_ANDERE;
    }
}

void DxfElementLeeren(DxfElement* e)
{
    std::memset(e->p, 0, sizeof e->p);
    std::memset(e->w, 0, sizeof e->w);
    e->winkel[0] = e->winkel[1] = 0;
    e->farbe = e->folge = e->flags = 0;
    e->basisX = e->basisY = 0;
    e->zeilen = 0;
    e->papier = false;
    e->keineZahlCode = 0;
    e->keineZahlWert = std::string_view();
    e->ext[0] = e->ext[1] = 0;
    e->ext[2] = 1;
    e->verdeckt = 0;
    e->lin[0] = e->lin[3] = 1;
    e->lin[1] = e->lin[2] = 0;
    e->skala = 1;
    e->roh[0] = e->roh[1] = e->rohWinkel[0] = e->rohWinkel[1] = 0;
    // " " marks a name not given; a name of one character is overwritten in
    // place rather than assigned.
    for (std::string* n : {&e->text, &e->layer, &e->ltype, &e->style}) {
        if (n->size() == 1) {
            (*n)[0] = ' ';
        } else {
            n->assign(1, ' ');
        }
    }
    e->typ[0] = '\0';
    e->art = DXA_LEER;
    e->block.clear();
}

void dxfTypSetzen(DxfElement* e, std::string_view w)
{
    // The type as its field holds it (cut, and up to a NUL in it).
    w = w.substr(0, std::min(w.size(), sizeof e->typ - 1));
    w = w.substr(0, std::min(w.size(), w.find('\0')));
    dxfFeld(e->typ, sizeof e->typ, w);
    e->art = dxfArt(w);
}

bool dxfGegeben(const std::string& name) { return name.size() != 1 || name[0] != ' '; }

// An entity without a layer of its own is on layer 0.
bool dxfAufLayer0(const DxfElement& e) { return !dxfGegeben(e.layer) || e.layer == "0"; }

// Whether the entity's layer (the one its group 8 read last) hides it:
// art 1 when the layer is off (a negative colour), 2 when frozen (bit 1).
bool dxfLayerVerdeckt(const std::string& layer, int* art)
{
    DxfLauf& L = *dxfL;
    const bool gefroren = dxfGleich(layer, L.cache.layer) && (L.cache.layerFlags & 1);
    *art = gefroren ? 2 : L.farbe < 0 ? 1 : 0;
    return *art != 0;
}

// The extrusion of an entity: 1 for (0, 0, 1), -1 for (0, 0, -1) (its
// plane seen from below: mirrored in x), 0 for any other.
int dxfExtrusion(const DxfElement& e)
{
    const double x = e.ext[0], y = e.ext[1], z = e.ext[2];
    const double n = std::sqrt(x * x + y * y + z * z);
    if (!(n > 0) || !std::isfinite(n)) return 1;
    if (std::fabs(x) > 1e-6 * n || std::fabs(y) > 1e-6 * n) return 0;
    return z > 0 ? 1 : -1;
}

// Entities whose points lie in their own plane (the object coordinate
// system of their extrusion); lines, points and 3D polylines lie in world
// coordinates.
bool dxfOcs(const DxfElement& e)
{
    switch (e.art) {
    case DXA_ARC:
    case DXA_CIRCLE:
    case DXA_TEXT:
    case DXA_ATTRIB:
    case DXA_SOLID:
    case DXA_INSERT: return true;
    case DXA_ATTDEF: return true;
    case DXA_POLYLINE: return (e.flags & (8 | 16 | 64)) == 0;
    default: return false;
    }
}

// An entity of the mirrored plane (extrusion (0, 0, -1)) in the plane of
// the drawing: x negated, its angles and turning sense mirrored with it.
void dxfSpiegeln(DxfElement* e)
{
    for (auto& p : e->p) p[0] = -p[0];
    switch (e->art) {
    case DXA_ARC: {
        const double a0 = e->winkel[0];
        e->winkel[0] = 180 - e->winkel[1];
        e->winkel[1] = 180 - a0;
        break;
    }
    case DXA_TEXT:
    case DXA_ATTRIB:
    case DXA_ATTDEF: e->winkel[0] = 180 - e->winkel[0]; break;
    case DXA_VERTEX: e->w[2] = -e->w[2]; break;
    case DXA_INSERT:
        // Its block is mirrored: rotation and x scale follow the mirror.
        e->winkel[0] = -e->winkel[0];
        e->w[1] = e->w[1] == 0 ? -1 : -e->w[1];
        break;
    default: break;
    }
    e->ext[0] = e->ext[1] = 0;
    e->ext[2] = 1;
}

// DXF names (layers, line types, styles, blocks, header variables) are
// compared ignoring case.
bool dxfGleich(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && zgross(static_cast<unsigned char>(a[i])) != zgross(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

size_t DxfNameHash::operator()(const std::string& s) const
{
    size_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ zgross(static_cast<unsigned char>(c))) * 1099511628211ull;
    return h;
}

std::string dxfSchluessel(std::string_view name)
{
    std::string k(name);
    for (char& c : k) c = static_cast<char>(zgross(static_cast<unsigned char>(c)));
    return k;
}

// Entity types the import takes; every other one is counted as left out
// (VERTEX, SEQEND and ENDBLK belong to the entity before them).
bool dxfTypGenommen(DxfArt a, int stufe)
{
    return (a >= DXA_LINE && a <= DXA_DIMENSION) || (a == DXA_ATTDEF && stufe == 0);
}

bool dxfTypTeil(DxfArt a, int stufe)
{
    return a == DXA_LEER || a == DXA_VERTEX || a == DXA_SEQEND || a == DXA_ENDBLK || (a == DXA_ATTDEF && stufe > 0);
}

void DxfBlockLesen(const std::string& name)
{
    DxfLauf& L = *dxfL;
    // Deeper blocks and blocks the file lacks insert nothing: counted, with
    // their names, for the report.
    if (L.tiefe >= DXFTIEFESUP) {
        ++L.bericht.zuTief;
        if (L.bericht.zuTiefBloecke.size() < 5) L.bericht.zuTiefBloecke.insert(name);
        return;
    }
    auto it = L.stblock.find(dxfSchluessel(name));
    if (it == L.stblock.end()) {
        dxfLogEinmal("Block " + name + " nicht gefunden", "BLOCK:" + dxfSchluessel(name));
        ++L.bericht.ohneBlock;
        std::set<std::string>& f = L.bericht.fehlendeBloecke;
        if (f.size() < 5 && std::none_of(f.begin(), f.end(), [&](const std::string& n) { return dxfGleich(n, name); })) f.insert(name);
        return;
    }
    if (L.budget <= 0) {
        DxfLog("Block %s nicht eingefuegt (zu viele Einfuegungen)", name.c_str());
        return;
    }
    ++L.tiefe;
    const int stufe = L.tiefe;
    // The block's pairs are read from the file at every insert: keeping
    // them for a run saved 5 % of an import of 200,000 entities with many
    // inserts, under the tenth a kept copy must earn.
    DxfCursor gang = {L.daten + it->second, L.daten + L.laenge};
    DxfElement& e = L.rec[stufe];
    DxfElementLeeren(&e);
    bool typDa = false;
    int code;
    std::string_view w;
    while (dxfPaar(&gang, &code, &w)) {
        DxfCursor c{};
        c.zahl = gang.zahl;
        c.zahlDa = gang.zahlDa;
        if (--L.budget < 0) break;
        if (code == 0 && (dxfIst(w, "ENDSEC") || dxfIst(w, "EOF"))) break;  // a block without ENDBLK
        if (!typDa) {
            if (code == 10) L.rec[stufe - 1].basisX = dxfZahlSonst(code, w);
            if (code == 20) L.rec[stufe - 1].basisY = dxfZahlSonst(code, w);
            if (code == 0) {
                dxfTypSetzen(&e, w);
                typDa = true;
            }
            continue;
        }
        if (DxfGruppe(stufe, code, w, &c) == 1) break;
    }
    --L.tiefe;
}

void dxfNameSetzen(std::string* ziel, std::string_view w)
{
    // A plain ASCII name is itself: no text in between.
    for (char c : w) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') {
            *ziel = dxfDekodieren(w, false);
            return;
        }
    }
    ziel->assign(w.data(), w.size());
}

// A text value as the file holds it, cut to what an entity's text can show
// (kept whole in its characters: a UTF-8 sequence is not split).
void dxfTextSetzen(std::string* ziel, std::string_view w)
{
    constexpr size_t roh = 4 * DXFIMPTEXTSUP;
    if (w.size() > roh) {
        size_t n = roh;
        while (n > 0 && (static_cast<unsigned char>(w[n]) & 0xC0) == 0x80) --n;
        w = w.substr(0, n);
    }
    ziel->assign(w.data(), w.size());
}

void dxfZaehlen(std::map<std::string, long, std::less<>>* m, std::string_view typ)
{
    auto it = m->find(typ);
    if (it == m->end()) it = m->emplace(std::string(typ), 0).first;
    ++it->second;
}

// Where a value that is no number stood, in the log (the first few of a
// run): its line, group and text, and what became of it (typ: the entity
// left out; nullptr: read as 0).
void dxfKeineZahlMelden(int code, std::string_view wert, const char* typ)
{
    DxfLauf& L = *dxfL;
    if (typ == nullptr) ++L.bericht.keineZahlSonst;
    if (++L.keineZahlGemeldet > DXFKEINEZAHLLOG) return;
    long zeile = 0;
    if (wert.data() >= L.daten && wert.data() <= L.daten + L.laenge) {
        zeile = 1 + static_cast<long>(std::count(L.daten, wert.data(), '\n'));
    }
    const std::string w(wert.substr(0, 40));
    if (wert.data() == L.daten + L.laenge && wert.empty()) {
        // The file ends after the group's code line.
        DxfLog("Zeile %ld: Gruppe %d ohne Wert am Ende der Datei, %s", zeile, code,
               typ != nullptr ? (std::string(typ) + " nicht \xFC" "bernommen").c_str() : "als 0 gelesen");
    } else if (typ != nullptr) {
        DxfLog("Zeile %ld: Gruppe %d \"%s\" ist keine Zahl, %s nicht \xFC" "bernommen", zeile, code, w.c_str(), typ);
    } else {
        DxfLog("Zeile %ld: Gruppe %d \"%s\" ist keine Zahl, als 0 gelesen", zeile, code, w.c_str());
    }
}

// A pair of the entity at that block level; c, where given, is the cursor
// that read it (its number already read). 1 at the block's end.
// Long by design: it dispatches on the group code, one case per field of the entity record.
int DxfGruppe(int stufe, int code, std::string_view wert, const DxfCursor* c)
{
    DxfLauf& L = *dxfL;
    DxfElement& e = L.rec[stufe];
    // A value that is no number leaves the entity out (it would be drawn
    // from 0); the first such group is kept for the log.
    auto zahl = [&] {
        if (c != nullptr && c->zahlDa) return c->zahl;
        double v;
        if (!dxfZahlLesen(wert, &v) && e.keineZahlCode == 0) {
            e.keineZahlCode = code;
            e.keineZahlWert = wert;
        }
        return v;
    };
    auto ganz = [&] { return dxfGanzAus(zahl()); };
    switch (code) {
    case 10: case 11: case 12: case 13: e.p[code - 10][0] = zahl(); return 0;
    case 20: case 21: case 22: case 23: e.p[code - 20][1] = zahl(); return 0;
    case 30: case 31: case 32: case 33: e.p[code - 30][2] = zahl(); return 0;
    case 40: case 41: case 42: case 43: e.w[code - 40] = zahl(); return 0;
    case 50: case 51: e.winkel[code - 50] = zahl(); return 0;
    case 66: e.folge = ganz(); return 0;
    case 67: e.papier = ganz() != 0; return 0;
    case 70: e.flags = ganz(); return 0;
    case 71: e.zeilen = ganz(); return 0;
    case 210: case 220: case 230: e.ext[code / 10 - 21] = zahl(); return 0;
    case 1: dxfTextSetzen(&e.text, wert); return 0;
    case 2: dxfNameSetzen(&e.block, wert); return 0;
    case 6:
        if (!dxfGleich(wert, "BYBLOCK") && !dxfGleich(wert, "BYLAYER")) {
            dxfNameSetzen(&e.ltype, wert);
            DxfTabEintragLesen(DXF_LTYPE, e.ltype);
        }
        return 0;
    case 7:
        dxfNameSetzen(&e.style, wert);
        L.style = e.style;
        DxfTabEintragLesen(DXF_STYLE, e.style);
        return 0;
    case 8:
        dxfNameSetzen(&e.layer, wert);
        if (!dxfGleich(e.layer, L.cache.layer)) {
            DxfTabEintragLesen(DXF_LAYER, e.layer);
            if (!L.cache.layerLtype.empty() && dxfGleich(L.cache.layer, e.layer)) {
                e.ltype = L.cache.layerLtype;
                DxfTabEintragLesen(DXF_LTYPE, e.ltype);
            }
        }
        return 0;
    case 62:
        if (!dxfGleich(wert, "BYBLOCK") && !dxfGleich(wert, "BYLAYER")) e.farbe = ganz();
        return 0;
    case 0: break;
    default: return 0;
    }
    if (stufe == 0 && !L.begonnen) {
        if (dxfIst(wert, "ENDSEC")) {
            // A section without entities.
            L.entities = false;
            return 0;
        }
        L.begonnen = true;
        dxfTypSetzen(&e, wert);
        return 0;
    }
    const bool teil = dxfTypTeil(e.art, stufe);
    if (stufe == 0 && !teil) {
        ++L.bericht.entitaeten;
        if (e.art != DXA_ATTRIB) L.papierFolge = e.papier;
    }
    // The drawing is model space; paper space lies in a sheet's own units.
    // The vertices of a polyline and the attributes of an INSERT go with it.
    const bool papier = stufe == 0 && e.art != DXA_ENDBLK &&
                        (teil ? L.papierFolge && e.art != DXA_LEER : e.papier || (e.art == DXA_ATTRIB && L.papierFolge));
    if (papier) {
        if (!teil) dxfZaehlen(&L.bericht.papier, e.typ);
        DxfElementLeeren(&e);
    } else if (e.keineZahlCode != 0 && (teil ? e.art == DXA_VERTEX : dxfTypGenommen(e.art, stufe))) {
        dxfKeineZahlMelden(e.keineZahlCode, e.keineZahlWert, e.typ);
        dxfZaehlen(&L.bericht.keineZahl, e.typ);
        DxfElementLeeren(&e);
    } else if (e.art == DXA_INSERT && dxfExtrusion(e) == 0) {
        dxfZaehlen(&L.bericht.extrusion, e.typ);
        DxfElementLeeren(&e);
    } else if (e.art == DXA_INSERT || e.art == DXA_DIMENSION) {
        ++L.genommen[e.art];
        if (stufe == 0) ++L.bericht.gezeichnet;
        if (e.art == DXA_INSERT && dxfExtrusion(e) < 0) dxfSpiegeln(&e);
        // Its content on layer 0 takes the INSERT's layer: hidden with it.
        int art = 0;
        const int oben = stufe > 0 ? L.rec[stufe - 1].verdeckt : 0;
        if (dxfLayerVerdeckt(e.layer, &art)) e.verdeckt = art;
        if (oben == 2 || (oben == 1 && dxfAufLayer0(e))) e.verdeckt = std::max(e.verdeckt, oben);
        // Its attributes follow it at this level: hidden with it as its
        // content is.
        L.attribVerdeckt[stufe] = e.art == DXA_INSERT ? e.verdeckt : 0;
        if (e.art == DXA_INSERT) {
            // Rows and columns (an array) come as their first copy.
            const long n = static_cast<long>(std::max(e.flags, 1)) * std::max(e.zeilen, 1);
            if (n > 1) {
                ++L.bericht.anordnungen;
                L.bericht.kopien += n - 1;
            }
        }
        // Shown with the next tenth of the progress: a text for every
        // INSERT would repaint the window thousands of times.
        if (wiLangFenster()) {
            L.zeigBlock = e.block;
            L.zeigStufe = stufe;
        }
        DxfBlockLesen(e.block);
        DxfElementLeeren(&e);
    } else if (e.art == DXA_ENDBLK) {
        DxfElementLeeren(&e);
        return 1;
    } else if (!dxfTypTeil(e.art, stufe) && dxfOcs(e) && dxfExtrusion(e) == 0) {
        // Drawn in a plane the drawing has no view of.
        if (L.poly) DxfPolylinieSchliessen();
        dxfZaehlen(&L.bericht.extrusion, e.typ);
        DxfElementLeeren(&e);
    } else {
        // A layer that is off (negative colour) or frozen (bit 1) hides it,
        // and so does an INSERT hidden on its layer: its frozen content
        // all, its content on layer 0 when its layer is off.
        int art = 0;
        const int oben = stufe > 0 ? L.rec[stufe - 1].verdeckt : 0;
        const int insert = e.art == DXA_ATTRIB ? L.attribVerdeckt[stufe] : 0;
        const bool aus = dxfLayerVerdeckt(e.layer, &art) || oben == 2 || (oben == 1 && dxfAufLayer0(e)) ||
                         insert == 2 || (insert == 1 && dxfAufLayer0(e));
        if (!dxfTypTeil(e.art, stufe)) {
            if (!dxfTypGenommen(e.art, stufe)) {
                dxfZaehlen(&L.bericht.fehlt, e.typ);
            } else if (aus) {
                ++L.bericht.ausgeblendet;
            } else {
                ++L.genommen[e.art];
                if (stufe == 0) ++L.bericht.gezeichnet;
            }
        }
        if (!aus) DxfElementAusgeben(stufe);
        DxfElementLeeren(&e);
    }
    if (dxfIst(wert, "ENDBLK")) return 1;
    if (dxfIst(wert, "ENDSEC") && stufe == 0) {
        L.entities = false;
        return 0;
    }
    dxfTypSetzen(&e, wert);
    return 0;
}

}  // namespace dxfimp
