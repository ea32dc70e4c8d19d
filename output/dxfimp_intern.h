// DXF import, shared by its files (output/dxfimp*.cpp) and by nothing else:
// the limits of a run, the entity record, the table cache, the report and
// the run state, and the functions of the import's steps, each defined in
// the file of its step. The invariants of a run are in dxfimp.cpp.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/befehl.h"
#include "model/geometri.h"
#include "model/justage.h"
#include "model/zeichnun.h"
#include "model/zustand.h"
#include "output/dxfimp.h"

namespace dxfimp {

constexpr double DXFZAHLMAX = 1e12;   // numbers beyond are cut to it
constexpr int DXFINTMAX = 1000000;
constexpr long DXFPUMPE = 4096;       // lines between two runs of the progress pump
constexpr long DXFBLOCKBUDGET = 64;   // block pairs read per pair of the file
constexpr long DXFKEINEZAHLLOG = 20;
constexpr double DXFPI = 3.14159265358979323846;  // values that are no number logged with their line

// The entity types the import tells apart, classified once when the type
// is read (the type's text stays for the report).
enum DxfArt : uint8_t {
    DXA_LEER, DXA_LINE, DXA_TEXT, DXA_ARC, DXA_POINT, DXA_CIRCLE, DXA_SOLID, DXA_POLYLINE, DXA_ATTRIB, DXA_INSERT,
    DXA_DIMENSION, DXA_ATTDEF, DXA_VERTEX, DXA_SEQEND, DXA_ENDBLK, DXA_ANDERE, DXA_SUP
};

// w is exactly the literal t: the length first, then bytes the compiler
// compares in place (string_view's == calls memcmp, once per entity).
template <size_t N> bool dxfIst(std::string_view w, const char (&t)[N])
{
    return w.size() == N - 1 && std::memcmp(w.data(), t, N - 1) == 0;
}

struct DxfElement {
    std::string text;   // as the file holds it; decoded when it is emitted
    double p[4][3];
    double w[4];        // values 40..43
    double winkel[2];   // angles 50, 51 (degrees)
    int farbe, folge, flags;
    char typ[DXFTYPSUP + 1];
    DxfArt art;         // of typ
    std::string layer, ltype, style, block;
    double basisX, basisY;
    int zeilen;         // group 71: an INSERT's rows (its columns are group 70)
    bool papier;        // group 67 = 1: drawn in paper space
    // The first number group whose value is no number, and that value (in
    // the file's buffer); code 0: none.
    int keineZahlCode;
    std::string_view keineZahlWert;
    double ext[3];      // extrusion (210, 220, 230); (0, 0, 1) when not given
    // An INSERT's content hidden with it: 0 shown, 1 its layer is off (the
    // content on layer 0 goes with it), 2 frozen (all of it).
    int verdeckt;
    // Where the INSERTs around it take it, set as it is emitted: the linear
    // part (x' = lin[0] x + lin[1] y, y' = lin[2] x + lin[3] y) and the
    // product of their x scales' amounts; the first point and the angles as
    // the block holds them. A circle becomes an ellipse under the first.
    double lin[4];
    double skala;
    double roh[2], rohWinkel[2];
};

enum { DXF_BLOCK, DXF_LAYER, DXF_STYLE, DXF_LTYPE, DXF_INDEXSUP };

// How the file's bytes are to be read: UTF-8 from AC1021 on, else by its
// $DWGCODEPAGE.
enum { DXF_CP1252, DXF_CP850, DXF_UTF8 };

// One table entry as read from the file, once per run.
struct DxfTabEintrag {
    bool da;            // false: the name is not in the table
    std::string ltype;  // a layer's line type
    int farbe, flags;   // a layer's colour and flags
};

// Names as DXF compares them (ignoring case, as dxfGleich): an entry read
// is found again by the name an entity gives, without a key made for it.
bool dxfGleich(std::string_view a, std::string_view b);
struct DxfNameHash {
    size_t operator()(const std::string& s) const;
};
struct DxfNameGleich {
    bool operator()(const std::string& a, const std::string& b) const { return dxfGleich(a, b); }
};

// The table cache: the last entry read of each kind (its layer colour and
// line type are the current ones), and every entry read so far by name, so
// that switching between layers never reads an entry twice.
struct DxfTabCache {
    std::string layer, layerLtype, ltype, style;
    int layerFarbe, layerFlags;
    std::unordered_map<std::string, DxfTabEintrag, DxfNameHash, DxfNameGleich> gelesen[DXF_INDEXSUP];
};

// What a run took and left out, for the log and the end message.
struct DxfBericht {
    std::map<std::string, long, std::less<>> fehlt;   // types left out, with their counts
    std::map<std::string, long, std::less<>> genommen;
    long ausgeblendet;  // entities on layers that are off or frozen
    long entitaeten;    // entities of the ENTITIES section
    long gezeichnet;    // of them, those taken and drawn (an INSERT with its block)
    int insunits;       // $INSUNITS, -1 when the file gives none
    // Elements under 0.1 left out, by the entity they came from, and for
    // each the import scale (percent) that would have kept it (infinite:
    // none would, a point or an arc of equal angles).
    std::map<std::string, long, std::less<>> klein;
    std::vector<double> kleinSkala;
    double skala;       // the import scale of the run, percent
    std::map<std::string, long, std::less<>> gekuerzt;  // texts cut to 60 characters, by type
    // Points placed as a symbol the drawing's library does not hold, by
    // symbol name.
    std::map<std::string, long, std::less<>> punktFehlt;
    // Texts whose size the drawing bounds to 1..100 mm, by type, and for
    // each the import scale (percent) that would keep its size (infinite:
    // a size of 0, which none keeps).
    std::map<std::string, long, std::less<>> hoeheKlein, hoeheGross;
    std::vector<double> hoeheKleinSkala, hoeheGrossSkala;
    // INSERTs with rows and columns: only the first copy is drawn.
    long anordnungen;
    long kopien;        // copies not drawn
    // Entities of paper space (group 67), left out, by type.
    std::map<std::string, long, std::less<>> papier;
    // Entities left out for a value that is no number, by type; such values
    // elsewhere (header, tables, block base points) read as 0.
    std::map<std::string, long, std::less<>> keineZahl;
    long keineZahlSonst;
    // Characters code page 1252 lacks, made '?': their count, and the texts
    // and names they were in.
    long ersetztZeichen, ersetztTexte;
    // The file ended before its EOF inside this section ("" when not, or
    // outside the sections read); the type of its last entity when the cut
    // came inside ENTITIES.
    std::string abgeschnitten, letzterTyp;
    bool ohneEof;
    bool entitiesDa;    // an ENTITIES section was met
    long bloecke;       // block definitions
    // Entities whose extrusion is neither (0, 0, 1) nor (0, 0, -1), left
    // out, by type.
    std::map<std::string, long, std::less<>> extrusion;
    // Arc ends (ARC, polyline segments) that land more than 0.1 mm from
    // where the file puts them, the angles being kept in tenths of a
    // degree, by type; the largest shift in mm.
    std::map<std::string, long, std::less<>> bogenVerschoben;
    double bogenGroesste;
    // Polylines drawn in thin lines whose file gives them a width, and the
    // largest width (drawing millimetres).
    long breiten;
    double breiteGroesste;
    // Texts read with a code page the import does not know ("" when none),
    // and texts recognised as UTF-8 under a single-byte code page.
    std::string codepageFremd;
    long codepageTexte;
    long utf8Erkannt;
    // INSERTs not expanded: nested deeper than the levels a run follows,
    // of a block the file does not define (with the names).
    long zuTief;
    std::set<std::string> zuTiefBloecke;
    long ohneBlock;
    std::set<std::string> fehlendeBloecke;
    // Texts with a negative height, taken with its amount.
    std::map<std::string, long, std::less<>> hoeheNegativ;
    // Circles and arcs with a negative radius, taken with its amount.
    std::map<std::string, long, std::less<>> radiusNegativ;
    // Arcs that a block scaled unevenly and turned makes elliptical arcs
    // with axes askew, which the drawing has not: drawn as line chains.
    std::map<std::string, long, std::less<>> ellipseZug;
};

struct DxfCursor {
    const char* p;
    const char* ende;
    // The value of the last pair as dxfZahl reads it, where the pair reader
    // read it on its way to the line's end (zahlDa).
    double zahl = 0;
    bool zahlDa = false;
};

struct DxfLauf {
    const char* daten;
    long laenge;
    DxfZeileFn fn;
    // The table indexes: name (by dxfSchluessel) to the file position just
    // after the line that holds it.
    std::unordered_map<std::string, long> stblock, stlayer, ststyle, stltype;
    std::unordered_map<std::string, long>& index(int art)
    {
        switch (art) {
        case DXF_BLOCK: return stblock;
        case DXF_LAYER: return stlayer;
        case DXF_STYLE: return ststyle;
        default: return stltype;
        }
    }
    DxfTabCache cache;
    int kodierung;
    std::string codepage;
    std::set<std::string> gemeldet;  // log lines written once per run
    DxfBericht bericht;
    std::string ltype, style;  // current
    int farbe, pdmode;
    int letzteFarbe;
    std::string letzteLtype, letzterStyle;
    int tiefe;
    bool begonnen;
    bool header, tables, table, inLayer, inLtype, inStyle, blocks, inBlock, entities;
    std::string headerVar;
    // Records of the pen, layer, line-type and font lines met in this run,
    // by their text: the same line parses to the same record.
    std::unordered_map<std::string, BEF> gemerkt;
    // By colour: its pen and layer lines, and their records once handed on
    // as records (the import's own callback).
    struct FarbeSaetze {
        std::string zeilen[2];
        const BEF* saetze[2] = {nullptr, nullptr};
    };
    std::unordered_map<int, FarbeSaetze> farbeSaetze;
    const char* quelle;  // the entity type whose elements are being emitted
    bool papierFolge;    // the last entity of the ENTITIES section was of paper space
    long keineZahlGemeldet;
    bool poly, polyZu, polyErster, naechsteZu;
    bool polySpiegel;    // the open polyline lies in a mirrored plane (extrusion (0, 0, -1))
    bool polyBreit;      // the open polyline has a width that is not drawn
    int polyAnzahl;      // its vertices so far
    double fb;           // the bulge of its first vertex
    // The first and the last vertex as the block holds them, and where the
    // INSERTs take the polyline (see DxfElement::lin): a bulge under uneven
    // scales is an elliptical arc.
    double fqx, fqy, vqx, vqy;
    double polyLin[4];
    bool polyAffin;
    double polyW;        // its width while one width, -1 when not
    double breiteGroesste;  // its largest width (drawing millimetres)
    std::string papierBlock;  // inside BLOCKS: the entity type of a further layout's block, counted when complete
    bool imLayout;       // inside BLOCKS: in the block of a further paper-space layout
    double fx, fy, vx, vy, vb;
    DxfElement rec[DXFTIEFESUP + 1];
    // By level: how the last INSERT there is hidden (DxfElement::verdeckt),
    // for the attributes that follow it.
    int attribVerdeckt[DXFTIEFESUP + 1];
    // Entities taken, by type: counted here, and into the report's map by
    // name at the end of the run.
    long genommen[DXA_SUP];
    long budget;
    // The block of the last INSERT met, shown with the next tenth of the
    // progress ("" when none since the last one shown).
    std::string zeigBlock;
    int zeigStufe;
    std::map<std::string, bool, std::less<>> symbole;  // library symbols looked up, found or not
};

// The state of the running import and of the drawing it writes.
extern DxfLauf* dxfL;
extern JusTrafo dxfJus;
extern DxfBericht dxfLetzterBericht;  // of the last run, for the end message
extern int dxfPruefen;
extern long dxfAbweichungen;
extern STT dxfAktuell, dxfGeschrieben;
extern ZeiDatei dxfZei;
extern int dxfOffen;
extern int dxfFehler;
extern long dxfObjekte;  // drawing objects written by the running import

// Reading the file (dxfimp_paare.cpp).
std::string_view dxfTrim(std::string_view s);
void dxfFeld(char* ziel, size_t kap, std::string_view w);
double dxfKappen(double v);
bool dxfZahlLesen(std::string_view s, double* v);
int dxfGanzAus(double zahl);
double dxfZahlSonst(int code, std::string_view w);
int dxfGanzSonst(int code, std::string_view w);
int dxfZehntelSchnitt(double zehntel);
int dxfZehntel(double grad);
std::string dxfF(double v);
void dxfLogEinmal(const std::string& zeile, const std::string& schluessel = std::string());
void dxfUtf8(std::string* u, char32_t z);
int dxfHex(char c);
std::string dxfDekodieren(std::string_view w, bool text);
bool dxfZeile(DxfCursor* c, std::string_view* z);
int dxfCodeZeile(DxfCursor* c);
bool dxfPaar(DxfCursor* c, int* code, std::string_view* wert);

// Sections and tables (dxfimp_tabellen.cpp).
void DxfTabEintragLesen(int art, const std::string& name);
void dxfIndex(int art, std::string_view name, long pos);
void DxfHeader(int code, std::string_view wert);
void DxfTabIndex(int art, int code, std::string_view wert, long pos);
void dxfTabellenZeile(int code, std::string_view w, long pos);

// Entity groups and blocks (dxfimp_gruppen.cpp).
DxfArt dxfArt(std::string_view t);
void DxfElementLeeren(DxfElement* e);
void dxfTypSetzen(DxfElement* e, std::string_view w);
bool dxfGegeben(const std::string& name);
bool dxfGleich(std::string_view a, std::string_view b);
std::string dxfSchluessel(std::string_view name);
bool dxfTypGenommen(DxfArt a, int stufe);
bool dxfTypTeil(DxfArt a, int stufe);
void DxfBlockLesen(const std::string& name);
void dxfNameSetzen(std::string* ziel, std::string_view w);
void dxfTextSetzen(std::string* ziel, std::string_view w);
void dxfZaehlen(std::map<std::string, long, std::less<>>* m, std::string_view typ);
void dxfKeineZahlMelden(int code, std::string_view wert, const char* typ);
int DxfGruppe(int stufe, int code, std::string_view wert, const DxfCursor* c = nullptr);

// Emitting (dxfimp_ausgabe.cpp).
bool dxfDirekt();
void dxfAus(const std::string& zeile);
const BEF* dxfAusGemerkt(const std::string& zeile);
bool dxfViertausendstel(double v, double* r);
double dxfZahl4(double v, std::string* text);
void dxfHeiss(const BEF& b, const std::string& zeile);
BEF dxfLeer(int code);
double dxfRund(double v);
void dxfZwei(int code, const char* name, double x, double y);
void dxfEins(int code, const char* name, int n, double v);
void dxfBa(double x, double y);
void dxfZl(double ax, double ay, double bx, double by);
void dxfRund2(int code, int a, int e, double rx, double ry, int phi = -1);
int dxfZehntelRund(double grad);
void dxfTkr(double cx, double cy, double a, double b, double r);
int dxfExtrusion(const DxfElement& e);
bool dxfOcs(const DxfElement& e);
bool dxfAufLayer0(const DxfElement& e);
void dxfWinkelSkalieren(DxfElement* e, double fx, double fy);
void dxfBreiteMerken(const DxfElement& e, bool kopf);
void dxfScheibe(double r);
std::string dxfZehntelText(int z);
void dxfSpiegeln(DxfElement* e);
bool dxfLayerVerdeckt(const std::string& layer, int* art);
void dxfTransform(int n);
bool DxfBogenAusWoelbung(GeoPunkt p0, GeoPunkt p1, double b, GeoPunkt* c, double* r, double* a, double* e);
void dxfSegment(double x0, double y0, double x1, double y1, double bulge);
void DxfVertexZeilen(const DxfElement& e);
void DxfPolylinieSchliessen();
void dxfText(const DxfElement& e);
void DxfElementAusgeben(int n);
int dxfBefSchreiben(const BEF* b);
int DxfZustandSchreiben(const BEF* b);
bool dxfEntartet(const BEF* b);
double dxfKleinSkala(const BEF* b, double skala);
void dxfSymbolPruefen(const BEF* b);
void dxfBefUebernehmen(const BEF* b);

}  // namespace dxfimp
