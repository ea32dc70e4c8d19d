// DXF import; see dxfimp.h. This file holds the run: its start, the
// sections read in file order, the report in the log and the closing
// message. Its steps: dxfimp_paare.cpp (reading the file),
// dxfimp_tabellen.cpp (sections and tables), dxfimp_gruppen.cpp (entity
// groups and blocks), dxfimp_ausgabe.cpp (emitting); dxfimp_intern.h holds
// what they share. One run at a time: the run state lives from DxfLesen's
// start to its end, the two graphic states and the drawing from
// DxfImport's start to its end.
//
// The file is read once into memory. Group-code pairs are read through a
// cursor; a table entry or block is "reopened" by a second cursor at the
// offset its name line was indexed at, so entries stay unparsed until used.
//
// Invariants of a run:
//  1. Every number taken from the file is finite: an entity with a value
//     that is no number is left out (elsewhere such a value reads 0), and
//     every record written holds finite doubles only; angles become
//     integers only after they are brought into one turn.
//  2. Names (layers, line types, styles, blocks) are kept whole; texts and
//     types are cut to their fields.
//  3. The block depth is restored on every way out of a block, and the work
//     of block expansion is bounded by the size of the file (a block that
//     inserts itself many times cannot run away).
//  4. The drawing is written under a temporary name and appears only when
//     the whole run succeeded; its header records go first, so it is
//     written once.
//  5. Names are compared ignoring case (DXF names are); each table entry is
//     read from the file at most once per run (DxfTabCache), and a name
//     missing anywhere is logged once.
//  6. Every name and text is decoded by the file's encoding (UTF-8 from
//     AC1021 on, else $DWGCODEPAGE) into code page 1252 before use.
//  7. Every entity of the ENTITIES section is either taken or counted by
//     type as left out (its type, a hidden layer, paper space, a value that
//     is no number, a plane of its own), and so is every element dropped
//     under 0.1, every arc end moved more than 0.1 mm, every polyline width
//     not drawn, every INSERT not expanded, every copy
//     of a block array not drawn, every text cut or bound in size, every
//     character made '?' and every point placed as a symbol the library
//     lacks; the counts reach the log and the closing message, as do a file
//     cut inside a section and a file without entities.
#include "output/dxfimp.h"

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
#include "platform/basis/winconst.h"
#include "platform/dateien/dateisys.h"
#include "platform/fenster/nachrichtbox.h"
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
#include "output/dxfimp_intern.h"
#include "output/pruefnaht.h"

namespace dxfimp {

DxfLauf* dxfL = nullptr;
JusTrafo dxfJus = {0, 0.0, 0.0, 1.0};
DxfBericht dxfLetzterBericht;  // of the last run, for the end message

void dxfLaufStart(DxfLauf* L, const char* daten, long laenge, DxfZeileFn fn)
{
    L->daten = daten;
    L->laenge = laenge;
    L->fn = fn;
    L->ltype = "CONTINUOUS";
    L->style = "STANDARD";
    L->farbe = L->pdmode = L->letzteFarbe = 0;
    L->tiefe = 0;
    L->polyErster = true;
    std::fill(std::begin(L->attribVerdeckt), std::end(L->attribVerdeckt), 0);
    L->budget = DXFBLOCKBUDGET * (laenge / 4 + 1);
    L->kodierung = DXF_CP1252;
    L->bericht.insunits = -1;
    L->bericht.skala = dxfJus.mass * 100;
    for (DxfElement& e : L->rec) DxfElementLeeren(&e);
}

// $INSUNITS: the unit's name and the factor that makes it millimetres.
struct DxfEinheit {
    const char* name;
    double mm;
};
constexpr DxfEinheit dxfEinheiten[] = {
    {"ohne Einheit", 0},   {"Zoll", 25.4},          {"Fu\xDF", 304.8},       {"Meilen", 1609344},
    {"Millimeter", 1},     {"Zentimeter", 10},      {"Meter", 1000},         {"Kilometer", 1e6},
    {"Mikrozoll", 2.54e-5}, {"Mil", 0.0254},        {"Yard", 914.4},         {"Angstr\xF6m", 1e-7},
    {"Nanometer", 1e-6},   {"Mikrometer", 1e-3},    {"Dezimeter", 100},      {"Dekameter", 1e4},
    {"Hektometer", 1e5},   {"Gigameter", 1e12},     {"Astronomische Einheiten", 1.495978707e14},
    {"Lichtjahre", 9.4607304725808e18}, {"Parsec", 3.0856775814913673e19}, {"US-Fu\xDF", 304.8006096},
};

const DxfEinheit* dxfEinheit(int insunits)
{
    const int n = static_cast<int>(sizeof dxfEinheiten / sizeof dxfEinheiten[0]);
    return insunits >= 0 && insunits < n ? &dxfEinheiten[insunits] : nullptr;
}

// A number as German text, with the decimal comma: `stellen` decimals
// when `fest`, else as many significant digits at most.
std::string dxfZahlText(double v, bool fest, int stellen)
{
    char t[64];
    std::snprintf(t, sizeof t, fest ? "%.*f" : "%.*g", stellen, v);
    std::string s = t;
    for (char& c : s) {
        if (c == '.') c = ',';
    }
    return s;
}

// A factor as a German number: "25,4", "0,0254", "1000".
std::string dxfFaktorText(double f)
{
    return dxfZahlText(f, false, 10);
}

// The smallest of 1, 2 or 5 times a power of ten at or above p.
double dxfSkalaRunden(double p)
{
    if (!(p > 0) || !std::isfinite(p)) return p;
    double z = std::pow(10.0, std::floor(std::log10(p)));
    for (;;) {
        for (double f : {1.0, 2.0, 5.0}) {
            if (f * z >= p * (1 - 1e-9)) return f * z;
        }
        z *= 10;
    }
}

// What a larger import scale would have kept of the elements under 0.1,
// one sentence each (no full stop): the scale of the file's unit when it
// keeps some, and the scale that keeps all that any scale would keep.
std::vector<std::string> dxfKleinHinweise(const DxfBericht& b)
{
    std::vector<std::string> h;
    long moeglich = 0;
    double groesste = 0;
    for (double p : b.kleinSkala) {
        if (!std::isfinite(p)) continue;
        ++moeglich;
        groesste = std::max(groesste, p);
    }
    if (moeglich == 0) return h;
    const long alle = static_cast<long>(b.kleinSkala.size());
    auto satz = [&](const std::string& skala, long n) {
        const std::string wer = n < alle     ? (n == 1 ? "bliebe " : "blieben ") + std::to_string(n) + " davon"
                                : alle == 1 ? "bliebe es"
                                            : "blieben sie";
        return "Mit Skalierung " + skala + " % " + wer + " erhalten";
    };
    const DxfEinheit* e = dxfEinheit(b.insunits);
    if (e != nullptr && e->mm > 1 && e->mm * 100 > b.skala) {
        const double einheit = e->mm * 100;
        const long n = std::count_if(b.kleinSkala.begin(), b.kleinSkala.end(),
                                     [&](double p) { return p <= einheit * (1 + 1e-9); });
        if (n > 0) {
            h.push_back(satz(dxfFaktorText(einheit), n) + " (Faktor " + dxfFaktorText(e->mm) + " der Einheit " + e->name +
                        ")");
        }
        if (n == moeglich) return h;
    }
    h.push_back(satz(dxfFaktorText(dxfSkalaRunden(groesste)), moeglich));
    return h;
}

// The largest of 1, 2 or 5 times a power of ten at or below p.
double dxfSkalaAbrunden(double p)
{
    if (!(p > 0) || !std::isfinite(p)) return p;
    double z = std::pow(10.0, std::floor(std::log10(p)) + 1);
    for (;;) {
        for (double f : {5.0, 2.0, 1.0}) {
            if (f * z <= p * (1 + 1e-9)) return f * z;
        }
        z /= 10;
    }
}

// The import scale that would keep the size of the texts bound to 1 or
// 100 mm, one sentence (no full stop), or none when no scale would.
std::string dxfHoeheHinweis(const std::vector<double>& skalen, bool klein)
{
    long moeglich = 0;
    double s = klein ? 0 : HUGE_VAL;
    for (double p : skalen) {
        if (!std::isfinite(p)) continue;
        ++moeglich;
        s = klein ? std::max(s, p) : std::min(s, p);
    }
    if (moeglich == 0) return std::string();
    const long alle = static_cast<long>(skalen.size());
    const std::string wer = moeglich < alle ? (moeglich == 1 ? "behielte 1 davon seine" : "behielten " + std::to_string(moeglich) + " davon ihre")
                            : alle == 1     ? "behielte er seine"
                                            : "behielten sie ihre";
    return "Mit Skalierung " + dxfFaktorText(klein ? dxfSkalaRunden(s) : dxfSkalaAbrunden(s)) + " % " + wer + " H\xF6he";
}

// Where a file that ends before its EOF ends, one sentence (no full stop);
// empty when it ends outside the sections the import reads.
std::string dxfAbgeschnittenText(const DxfBericht& b)
{
    if (b.abgeschnitten.empty()) return std::string();
    std::string t = "Die DXF-Datei endet im Abschnitt " + b.abgeschnitten +
                    " ohne dessen Ende (ENDSEC) und ohne EOF: sie ist abgeschnitten, was danach kam, fehlt";
    if (!b.letzterTyp.empty()) t += "; das letzte Objekt (" + b.letzterTyp + ") kann unvollst\xE4ndig sein";
    return t;
}

// The drawing is empty because the file has no entity: one sentence (no
// full stop), empty when it has one.
std::string dxfOhneObjekteText(const DxfBericht& b)
{
    if (b.entitaeten > 0) return std::string();
    std::string t = b.entitiesDa ? "Die DXF-Datei enth\xE4lt kein Objekt im Abschnitt ENTITIES"
                                 : "Die DXF-Datei hat keinen Abschnitt ENTITIES";
    t += "; die Zeichnung ist leer";
    if (b.bloecke > 0) {
        t += b.bloecke == 1 ? " (ihr Block wird" : " (ihre " + std::to_string(b.bloecke) + " Bl\xF6" "cke werden";
        t += " nur durch ein INSERT-Objekt eingef\xFCgt)";
    }
    return t;
}

// "A 1, B 2" of a count by type.
std::string dxfListe(const std::map<std::string, long, std::less<>>& m)
{
    std::string t;
    for (const auto& [typ, n] : m) t += (t.empty() ? "" : ", ") + typ + " " + std::to_string(n);
    return t;
}

// "A, B" of names.
std::string dxfNamen(const std::set<std::string>& m)
{
    std::string t;
    for (const std::string& n : m) t += (t.empty() ? "" : ", ") + n;
    return t;
}

// A length in millimetres as a German number of two decimals.
std::string dxfMmText(double v)
{
    return dxfZahlText(v, true, 2);
}

// What the geometry, the texts and the blocks lost or changed beyond the
// elements under 0.1 and the text sizes, one sentence each (no full stop):
// the same for the log and the closing message.
std::vector<std::string> dxfGeometrieSaetze(const DxfBericht& b)
{
    std::vector<std::string> s;
    if (!b.extrusion.empty()) {
        s.push_back("Mit einer Extrusionsrichtung au\xDF" "er (0,0,1) und (0,0,-1) nicht \xFC" "bernommen: " +
                    dxfListe(b.extrusion));
    }
    if (!b.bogenVerschoben.empty()) {
        s.push_back("Bogenenden mehr als 0,1 mm verschoben (Winkel auf 0,1\xB0 gerundet): " + dxfListe(b.bogenVerschoben) +
                    "; die gr\xF6\xDFte Verschiebung " + dxfMmText(b.bogenGroesste) + " mm");
    }
    if (b.breiten > 0) {
        s.push_back("Polylinien mit Breite als d\xFCnne Linien \xFC" "bernommen: POLYLINE " + std::to_string(b.breiten) +
                    " (die gr\xF6\xDFte Breite " + dxfMmText(b.breiteGroesste) + " mm)");
    }
    if (b.codepageTexte > 0) {
        s.push_back("Codepage " + b.codepageFremd + " der DXF-Datei kann der Import nicht lesen: " +
                    std::to_string(b.codepageTexte) + (b.codepageTexte == 1 ? " Text" : " Texte") +
                    " und Namen mit Sonderzeichen als ANSI_1252 gelesen, ihre Sonderzeichen k\xF6nnen falsch sein");
    }
    if (b.zuTief > 0) {
        s.push_back("Bl\xF6" "cke tiefer als " + std::to_string(DXFTIEFESUP) + " Ebenen verschachtelt, nicht eingef\xFCgt: INSERT " +
                    std::to_string(b.zuTief) + " (Block " + dxfNamen(b.zuTiefBloecke) + ")");
    }
    if (b.ohneBlock > 0) {
        s.push_back("INSERT eines Blocks, den die DXF-Datei nicht enth\xE4lt, nichts eingef\xFCgt: " + std::to_string(b.ohneBlock) +
                    " (Block " + dxfNamen(b.fehlendeBloecke) + ")");
    }
    if (!b.hoeheNegativ.empty()) {
        s.push_back("Negative Texth\xF6he als positive \xFC" "bernommen: " + dxfListe(b.hoeheNegativ));
    }
    if (!b.radiusNegativ.empty()) {
        s.push_back("Negativer Radius als positiver \xFC" "bernommen: " + dxfListe(b.radiusNegativ));
    }
    if (!b.ellipseZug.empty()) {
        s.push_back("B\xF6gen, die ein ungleich skalierter und gedrehter Block zu schr\xE4g liegenden Ellipsenb\xF6gen macht, "
                    "als Linienzug angen\xE4hert: " + dxfListe(b.ellipseZug));
    }
    return s;
}

// One log line per type left out, the entities on hidden layers, the
// elements under 0.1 and the scale that would keep them, the texts cut,
// the points without their symbol, and the file's unit.
void dxfBerichtLoggen(const DxfBericht& b)
{
    for (const auto& [typ, n] : b.fehlt) DxfLog("%s: %ld nicht \xFC" "bernommen", typ.c_str(), n);
    for (const auto& [typ, n] : b.klein) DxfLog("%s: %ld unter 0,1 mm nicht \xFC" "bernommen", typ.c_str(), n);
    for (const std::string& h : dxfKleinHinweise(b)) DxfLog("%s", h.c_str());
    for (const auto& [typ, n] : b.gekuerzt) DxfLog("%s: %ld auf %d Zeichen gek\xFCrzt", typ.c_str(), n, DXFTEXTZEIGSUP);
    for (const auto& [name, n] : b.punktFehlt) {
        DxfLog("POINT: %ld als Symbol %s gesetzt, das die Bauteilbibliothek nicht enth\xE4lt", n, name.c_str());
    }
    if (b.ausgeblendet > 0) {
        DxfLog("Auf ausgeschalteten oder gefrorenen Layern: %ld nicht \xFC" "bernommen", b.ausgeblendet);
    }
    for (const auto& [typ, n] : b.papier) DxfLog("Papierbereich: %s %ld nicht \xFC" "bernommen", typ.c_str(), n);
    for (const auto& [typ, n] : b.keineZahl) {
        DxfLog("%s: %ld mit einem Wert, der keine Zahl ist, nicht \xFC" "bernommen", typ.c_str(), n);
    }
    if (b.keineZahlSonst > 0) DxfLog("Werte, die keine Zahl sind, als 0 gelesen: %ld", b.keineZahlSonst);
    if (b.anordnungen > 0) {
        DxfLog("INSERT: %ld mit Zeilen und Spalten, %ld Kopien nicht \xFC" "bernommen (nur die erste je INSERT)",
               b.anordnungen, b.kopien);
    }
    for (const auto& [typ, n] : b.hoeheKlein) DxfLog("%s: %ld mit Texth\xF6he unter 1 mm, auf 1 mm gesetzt", typ.c_str(), n);
    if (std::string h = dxfHoeheHinweis(b.hoeheKleinSkala, true); !h.empty()) DxfLog("%s", h.c_str());
    for (const auto& [typ, n] : b.hoeheGross) {
        DxfLog("%s: %ld mit Texth\xF6he \xFC" "ber 100 mm, auf 100 mm gesetzt", typ.c_str(), n);
    }
    if (std::string h = dxfHoeheHinweis(b.hoeheGrossSkala, false); !h.empty()) DxfLog("%s", h.c_str());
    if (b.ersetztZeichen > 0) {
        DxfLog("Zeichen ohne Entsprechung in Codepage 1252, als '?' \xFC" "bernommen: %ld in %ld Texten und Namen",
               b.ersetztZeichen, b.ersetztTexte);
    }
    for (const std::string& t : dxfGeometrieSaetze(b)) DxfLog("%s", t.c_str());
    if (b.utf8Erkannt > 0) DxfLog("Texte und Namen als UTF-8 erkannt und so gelesen: %ld", b.utf8Erkannt);
    if (const std::string t = dxfAbgeschnittenText(b); !t.empty()) {
        DxfLog("%s", t.c_str());
    } else if (b.ohneEof) {
        DxfLog("Die DXF-Datei endet ohne EOF");
    }
    if (const std::string t = dxfOhneObjekteText(b); !t.empty()) DxfLog("%s", t.c_str());
    if (b.insunits >= 0) {
        const DxfEinheit* e = dxfEinheit(b.insunits);
        if (e == nullptr) {
            DxfLog("Einheit der Datei: unbekannt ($INSUNITS %d)", b.insunits);
        } else if (e->mm == 0) {
            DxfLog("Einheit der Datei: %s ($INSUNITS 0)", e->name);
        } else {
            DxfLog("Einheit der Datei: %s ($INSUNITS %d), Faktor %s ergibt Millimeter", e->name, b.insunits,
                   dxfFaktorText(e->mm).c_str());
        }
    }
}

// A file written in the binary form of DXF starts with this line.
constexpr char DXFBINAER[] = "AutoCAD Binary DXF";

bool dxfIstBinaer(const char* daten, long laenge)
{
    const long n = static_cast<long>(sizeof DXFBINAER - 1);
    return laenge >= n && std::memcmp(daten, DXFBINAER, static_cast<size_t>(n)) == 0;
}

void dxfBinaerMelden(const char* dxf)
{
    wiMeldung("Die DXF-Datei %s ist bin\xE4" "r gespeichert. Importiert werden DXF-Dateien im Textformat (ASCII); "
              "speichern Sie die Zeichnung im CAD-Programm als ASCII-DXF.",
              dxf);
}

}  // namespace dxfimp

using namespace dxfimp;

void DxfPlatzierungSetzen(const JusTrafo* t) { dxfJus = *t; }

int DxfLesen(const char* dxf, DxfZeileFn fn, const char* logNeben)
{
    char* block = nullptr;
    long laenge = 0;
    if (dateiladen(dxf, &block, &laenge) != 0) {
        wiMeldung("DXF-Datei %s nicht gefunden.", dxf);
        return ERROR;
    }
    if (dxfIstBinaer(block, laenge)) {
        ffree(block);
        dxfBinaerMelden(dxf);
        return ERROR;
    }
    auto* L = new DxfLauf();
    dxfLaufStart(L, block, laenge, fn);
    dxfL = L;
    DxfLogOeffnen(logNeben != nullptr ? logNeben : dxf);
    DxfLog("%s", dxf);
    wiLangStart("Import DXF-Datei");
    DxfCursor c = {block, block + laenge};
    int code;
    std::string_view w;
    long zeilen = 0, gezeigt = -1;
    bool eof = false;
    // The percentage is worked out only from the first position that can
    // reach the next tenth not yet shown: below it no tenth is due.
    long grenze = 0;
    auto grenzeFuer = [laenge](long zehntel) {
        return laenge > 0 ? static_cast<long>((static_cast<long long>(zehntel) * laenge + 99) / 100) : 0;
    };
    while (dxfPaar(&c, &code, &w)) {
        const long pos = static_cast<long>(c.p - block);
        const long prozent =
            pos < grenze ? gezeigt : laenge > 0 ? static_cast<long>(static_cast<long long>(pos) * 100 / laenge) : 100;
        if (prozent != gezeigt && prozent % 10 == 0) {
            gezeigt = prozent;
            grenze = grenzeFuer(prozent + 10);
            char t[96];
            if (L->zeigBlock.empty()) {
                std::snprintf(t, sizeof t, "%ld %%", prozent);
            } else {
                std::snprintf(t, sizeof t, "%ld %%   Block %.40s / %d", prozent, L->zeigBlock.c_str(), L->zeigStufe);
                L->zeigBlock.clear();
            }
            wiLangText(t);
            wiLangPumpe();
        } else {
            if (pos >= grenze) grenze = grenzeFuer((prozent / 10 + 1) * 10);
            if (++zeilen % DXFPUMPE == 0) wiLangPumpe();
        }
        if (code == 0 && dxfIst(w, "EOF")) {
            eof = true;
            break;
        }
        if (L->blocks) DxfTabIndex(DXF_BLOCK, code, w, pos);
        if (L->header) {
            DxfHeader(code, w);
        } else if (L->entities) {
            DxfGruppe(0, code, w, &c);
        } else if (L->tables) {
            dxfTabellenZeile(code, w, pos);
        } else if (!L->blocks && code == 2) {
            if (w == "HEADER") L->header = true;
            else if (w == "BLOCKS") L->blocks = true;
            else if (w == "TABLES") L->tables = true;
            else if (w == "ENTITIES") {
                L->entities = true;
                L->bericht.entitiesDa = true;
                DxfElementLeeren(&L->rec[0]);
            }
        }
    }
    // A file that ends before its EOF was cut (or its writer stopped): said
    // where it ends inside a section the import reads. The last entity of
    // a file cut inside ENTITIES is taken as it stands.
    DxfBericht& b = L->bericht;
    b.ohneEof = !eof;
    if (!eof) {
        b.abgeschnitten = L->entities ? "ENTITIES" : L->blocks ? "BLOCKS" : L->tables ? "TABLES" : L->header ? "HEADER" : "";
        if (L->entities && L->begonnen) b.letzterTyp = L->rec[0].typ;
    }
    if (L->entities) DxfGruppe(0, 0, "ENDSEC");
    // Blocks of the file's own, not those of its spaces ("*MODEL_SPACE",
    // "$PAPER_SPACE") or anonymous ones ("*D1").
    for (const auto& eintrag : L->stblock) {
        const std::string& n = eintrag.first;
        if (n.empty() || n[0] == '*' || n == "$MODEL_SPACE" || n == "$PAPER_SPACE") continue;
        ++b.bloecke;
    }
    if (L->poly) DxfPolylinieSchliessen();
    wiLangEnde();
    static constexpr const char* artName[DXA_SUP] = {"",       "LINE",   "TEXT",   "ARC",    "POINT",  "CIRCLE",
                                                     "SOLID",  "POLYLINE", "ATTRIB", "INSERT", "DIMENSION",
                                                     "ATTDEF", "VERTEX", "SEQEND", "ENDBLK", ""};
    for (int a = DXA_LINE; a < DXA_SUP; ++a) {
        if (L->genommen[a] > 0) L->bericht.genommen[artName[a]] += L->genommen[a];
    }
    dxfBerichtLoggen(L->bericht);
    dxfLetzterBericht = L->bericht;
    DxfLogSchliessen();
    dxfL = nullptr;
    delete L;
    ffree(block);
    return 0;
}

namespace dxfimp {

// The binary form of DXF is refused before anything is written.
bool dxfDateiBinaer(const char* dxf)
{
    BDAT d;
    if (bdopenlesen(&d, dxf) < 0) return false;
    char kopf[sizeof DXFBINAER - 1] = {};
    const bool binaer = bdread(&d, kopf, sizeof kopf) == 0 && dxfIstBinaer(kopf, sizeof kopf);
    bdcloselesen(&d);
    return binaer;
}

// Says what did not come over: the types left out (one line each in the
// log too), a unit other than millimetres, an empty drawing.
void dxfEndeMelden(const char* dxf, const DxfBericht& b, long objekte)
{
    std::string m;
    if (!b.fehlt.empty()) {
        m += "Nicht \xFC" "bernommen:";
        bool erst = true;
        for (const auto& [typ, n] : b.fehlt) {
            m += (erst ? " " : ", ") + typ + " " + std::to_string(n);
            erst = false;
        }
        m += " (je Art eine Zeile in " + std::string(DXFLOGNAME) + ").\n";
    }
    if (b.ausgeblendet > 0) {
        m += "Auf ausgeschalteten oder gefrorenen Layern: " + std::to_string(b.ausgeblendet) + " nicht \xFC" "bernommen.\n";
    }
    const DxfEinheit* e = dxfEinheit(b.insunits);
    if (b.insunits >= 0 && (e == nullptr || (e->mm != 0 && e->mm != 1))) {
        if (e == nullptr) {
            m += "Die Einheit der Datei ist unbekannt ($INSUNITS " + std::to_string(b.insunits) + ").\n";
        } else {
            m += "Die Datei ist in " + std::string(e->name) + " gezeichnet ($INSUNITS " + std::to_string(b.insunits) +
                 "); Faktor " + dxfFaktorText(e->mm) + " ergibt Millimeter (Skalierung " +
                 dxfFaktorText(e->mm * 100) + " %).\n";
        }
    }
    if (!b.klein.empty()) {
        m += "Unter 0,1 mm nicht \xFC" "bernommen: " + dxfListe(b.klein) + " (je Art eine Zeile in " +
             std::string(DXFLOGNAME) + ").\n";
        for (const std::string& h : dxfKleinHinweise(b)) m += h + ".\n";
    }
    if (!b.gekuerzt.empty()) {
        m += "Auf " + std::to_string(DXFTEXTZEIGSUP) + " Zeichen gek\xFCrzt: " + dxfListe(b.gekuerzt) + ".\n";
    }
    for (const auto& [name, n] : b.punktFehlt) {
        m += "POINT " + std::to_string(n) + " als Symbol " + name + ", das die Bauteilbibliothek nicht enth\xE4lt.\n";
    }
    if (!b.papier.empty()) {
        m += "Im Papierbereich (Layout) gezeichnet, nicht \xFC" "bernommen: " + dxfListe(b.papier) + ".\n";
    }
    if (!b.keineZahl.empty()) {
        m += "Mit einem Wert, der keine Zahl ist, nicht \xFC" "bernommen: " + dxfListe(b.keineZahl) + " (die Stellen in " +
             std::string(DXFLOGNAME) + ").\n";
    }
    if (b.keineZahlSonst > 0) {
        m += "Werte, die keine Zahl sind, als 0 gelesen: " + std::to_string(b.keineZahlSonst) + " (die Stellen in " +
             std::string(DXFLOGNAME) + ").\n";
    }
    if (b.anordnungen > 0) {
        m += "INSERT mit Zeilen und Spalten: " + std::to_string(b.kopien) + " Kopien nicht \xFC" "bernommen, nur die erste je INSERT (" +
             std::to_string(b.anordnungen) + " INSERT).\n";
    }
    if (!b.hoeheKlein.empty()) {
        m += "Texth\xF6he unter 1 mm, auf 1 mm gesetzt: " + dxfListe(b.hoeheKlein) + ".\n";
        if (std::string h = dxfHoeheHinweis(b.hoeheKleinSkala, true); !h.empty()) m += h + ".\n";
    }
    if (!b.hoeheGross.empty()) {
        m += "Texth\xF6he \xFC" "ber 100 mm, auf 100 mm gesetzt: " + dxfListe(b.hoeheGross) + ".\n";
        if (std::string h = dxfHoeheHinweis(b.hoeheGrossSkala, false); !h.empty()) m += h + ".\n";
    }
    if (b.ersetztZeichen > 0) {
        m += "Zeichen ohne Entsprechung in Codepage 1252 durch '?' ersetzt: " + std::to_string(b.ersetztZeichen) + " in " +
             std::to_string(b.ersetztTexte) + (b.ersetztTexte == 1 ? " Text" : " Texten") + " und Namen (je Text eine Zeile in " +
             std::string(DXFLOGNAME) + ").\n";
    }
    for (const std::string& t : dxfGeometrieSaetze(b)) m += t + ".\n";
    if (const std::string t = dxfAbgeschnittenText(b); !t.empty()) m += t + ".\n";
    if (const std::string t = dxfOhneObjekteText(b); !t.empty()) m += t + ".\n";
    if (objekte == 0 && b.entitaeten > 0) {
        m += "Die Zeichnung ist leer: keines der " + std::to_string(b.entitaeten) +
             " Objekte der DXF-Datei wurde \xFC" "bernommen.\n";
    }
    if (m.empty()) return;
    m.pop_back();
    wiMeldung("DXF-Import %s:\n%s", dxf, m.c_str());
}

}  // namespace dxfimp

int DxfImportLauf(const char* dxf, const char* zeichnung, const ZeiKopf* kopf)
{
    if (dxfDateiBinaer(dxf)) {
        dxfBinaerMelden(dxf);
        return ERROR;
    }
    if (DxfImpKonfig() != 0) return ERROR;
    // The log goes with the drawing it tells of, into the open project:
    // beside the DXF it would land in whatever folder the file came from,
    // another project's among them, and replace that folder's own log.
    DxfLogLoeschen(zeichnung);
    plDsGrundVergessen();
    if (ZeiDateiAnlegen(&dxfZei, zeichnung) != 0) {
        wiMeldung("%s", plDsMitGrund((std::string("Kann ") + zeichnung + " nicht anlegen.").c_str()).c_str());
        return ERROR;
    }
    dxfOffen = 1;
    dxfFehler = 0;
    dxfObjekte = 0;
    // The header goes first, as the drawing is written: the drawing is
    // written once, and no backup of it is made.
    ZeiKopf leer{};
    leer.format = BEF_ZA3;
    if (ZeiKopfSaetzeSchreiben(&dxfZei, kopf != nullptr ? kopf : &leer) != 0) dxfFehler = 1;
    std::memset(&dxfAktuell, 0, sizeof dxfAktuell);
    SttInit(&dxfAktuell, nullptr);
    // Positions are written absolute, sizes in millimetres: the drawing's
    // scale must be 1 whatever the settings start it at.
    BEF ms;
    std::memset(&ms, 0, sizeof ms);
    ms.code = 13;
    ms.darg[0] = 1.0;
    dxfBefSchreiben(&ms);
    SttAnwenden(&ms, &dxfAktuell);
    dxfGeschrieben = dxfAktuell;
    const int gelesen = DxfLesen(dxf, DxfZeileUebernehmen, zeichnung);
    dxfOffen = 0;
    if (gelesen != 0) {
        ZeiDateiVerwerfen(&dxfZei);
        return ERROR;
    }
    if (dxfFehler) {
        ZeiDateiVerwerfen(&dxfZei);
        wiMeldung("%s", plDsMitGrund((std::string("Kann ") + zeichnung + " nicht anlegen.").c_str()).c_str());
        return ERROR;
    }
    // What a cut file held is less than the drawing it would replace: the
    // user decides before the drawing is gone; nobody there, it stays.
    if (DxfLetzteAbgeschnitten() && dosattrib(dxfZei.pfad) != DOSATTR_FEHLT) {
        const std::string frage = std::string("Die DXF-Datei ") + dxf +
                                  " endet vor ihrem Ende (EOF): sie ist abgeschnitten, was danach kam, fehlt.\n"
                                  "Soll die vorhandene Zeichnung " + zeichnung + " trotzdem durch das Gelesene ersetzt werden?";
        plNachrichtBoxBewahren(IDNO);
        const int ja = wiFrageArt(frage.c_str(), 1);
        plNachrichtBoxBewahren(0);
        if (ja != 1) {
            ZeiDateiVerwerfen(&dxfZei);
            return ERROR;
        }
    }
    if (ZeiDateiSchliessen(&dxfZei) != 0) {
        wiMeldung("%s", plDsMitGrund((std::string("Kann ") + zeichnung + " nicht anlegen.").c_str()).c_str());
        return ERROR;
    }
    dxfEndeMelden(dxf, dxfLetzterBericht, dxfObjekte);
    return 0;
}

int DxfImport(const char* dxf, const char* zeichnung)
{
    JusTrafo t;
    VgbOeffnen();
    VgbPraefix("DI");
    JusLesen(&t);
    VgbPraefix("");
    VgbSchliessen();
    DxfPlatzierungSetzen(&t);
    return DxfImportLauf(dxf, zeichnung, nullptr);
}

bool DxfLetzteAbgeschnitten() { return dxfLetzterBericht.ohneEof; }

long DxfLetzteAnzahl(const char* typ)
{
    const DxfBericht& b = dxfLetzterBericht;
    if (auto it = b.genommen.find(typ); it != b.genommen.end()) return it->second;
    if (auto it = b.fehlt.find(typ); it != b.fehlt.end()) return it->second;
    return 0;
}

void DxfLetzteBilanz(long* entities, long* gezeichnet, long* gemeldet, long* boegen)
{
    const DxfBericht& b = dxfLetzterBericht;
    *entities = b.entitaeten;
    *gezeichnet = b.gezeichnet;
    long n = b.ausgeblendet;
    for (const auto* m : {&b.fehlt, &b.papier, &b.keineZahl, &b.extrusion}) {
        for (const auto& [typ, k] : *m) n += k;
    }
    *gemeldet = n;
    long v = 0;
    for (const auto& [typ, k] : b.bogenVerschoben) v += k;
    *boegen = v;
}
