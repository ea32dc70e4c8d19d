// Element renderer (see element.h). The core works in world units; the
// device's placement is applied only where a coordinate, length or angle is
// handed to a primitive (`elm...` wrappers), so every device sees the same
// geometry in the same order.
#include "output/element.h"
#include "support/dienst.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "config/verzeich.h"
#include "equipment/nartikel.h"
#include "model/befehl.h"
#include "model/edhaken.h"
#include "model/einstell.h"
#include "model/geometri.h"
#include "model/stndtext.h"
#include "model/textvar.h"
#include "model/zeilauf.h"
#include "model/zustand.h"
#include "output/bilder.h"
#include "output/gdi.h"
#include "output/pruefnaht.h"
#include "output/stil.h"
#include "support/pfade.h"
#include "support/texte.h"

namespace {

constexpr int ELMTEXTSUP = 1024;  // room of a text after its variables are expanded

// ---- placement ----

void elmPunkt(const ELEMGERAET* g, double* x, double* y)
{
    if (g->platzierung == ELEM_PLATZ_STIL) StilPunkt(x, y);
    else if (g->platzierung == ELEM_PLATZ_JUS && g->jus) JusPunkt(g->jus, x, y);
}

double elmMass(const ELEMGERAET* g, double l)
{
    if (g->platzierung == ELEM_PLATZ_STIL) return StilMass(l);
    if (g->platzierung == ELEM_PLATZ_JUS && g->jus) return JusMass(g->jus, l);
    return l;
}

double elmMassZurueck(const ELEMGERAET* g, double l)
{
    if (g->platzierung == ELEM_PLATZ_STIL) return StilMassZurueck(l);
    if (g->platzierung == ELEM_PLATZ_JUS && g->jus) return JusMassZurueck(g->jus, l);
    return l;
}

int elmWinkel(const ELEMGERAET* g, int a)
{
    if (g->platzierung == ELEM_PLATZ_STIL) return StilWinkel(a);
    if (g->platzierung == ELEM_PLATZ_JUS && g->jus) return JusWinkel(g->jus, a);
    return a;
}

// ---- primitives through the placement ----

void elmRechteck(ELEMGERAET* g, double x1, double y1, double x2, double y2, int gefuellt);

// The stand-in of a picture that cannot be drawn: its box framed in the
// element's pen and the file's name inside, at its lower left, in a height
// that fits the box.
void elmBildRahmen(ELEMGERAET* g, const STT* s, double x1, double y1, double x2, double y2, const char* datei)
{
    if (!ElemStift(g, s, 0)) return;
    elmRechteck(g, x1, y1, x2, y2, 0);
    const char* name = datei;
    for (const char* q = datei; *q; ++q)
        if (*q == '/' || *q == '\\') name = q + 1;
    const double hoehe = std::min(std::fabs(y2 - y1) / 4.0, 3.5 * s->mass);
    if (g->textAus || !g->textZeile || !(hoehe > 0) || name[0] == '\0') return;
    if (g->schrift) g->schrift(g->benutzer, s->ts, elmWinkel(g, 0), elmMass(g, hoehe), 1.0);
    double x = std::min(x1, x2) + hoehe / 2, y = std::min(y1, y2) + hoehe / 2;
    double w = 0, h = 0;
    if (g->textGroesse) g->textGroesse(g->benutzer, name, &w, &h);
    else w = elmMass(g, static_cast<double>(std::strlen(name)) * hoehe);
    g->ausrichtung = 0;
    g->textBreite = w;
    elmPunkt(g, &x, &y);
    g->textZeile(g->benutzer, x, y, name, 0);
}

void elmLinie(ELEMGERAET* g, double x1, double y1, double x2, double y2)
{
    elmPunkt(g, &x1, &y1);
    elmPunkt(g, &x2, &y2);
    if (g->linie) g->linie(g->benutzer, x1, y1, x2, y2);
}

void elmRechteck(ELEMGERAET* g, double x1, double y1, double x2, double y2, int gefuellt)
{
    elmPunkt(g, &x1, &y1);
    elmPunkt(g, &x2, &y2);
    if (g->rechteck) g->rechteck(g->benutzer, x1, y1, x2, y2, gefuellt);
}

void elmPolygon(ELEMGERAET* g, double* pts, int n, int gefuellt)
{
    for (int i = 0; i < n; ++i) elmPunkt(g, &pts[2 * i], &pts[2 * i + 1]);
    if (g->polygon) g->polygon(g->benutzer, pts, n, gefuellt);
}

void elmEllipse(ELEMGERAET* g, double x1, double y1, double x2, double y2, int gefuellt)
{
    elmPunkt(g, &x1, &y1);
    elmPunkt(g, &x2, &y2);
    if (g->ellipse) g->ellipse(g->benutzer, x1, y1, x2, y2, gefuellt);
}

void elmEllipseGedreht(ELEMGERAET* g, double cx, double cy, double rx, double ry, int t, int gefuellt)
{
    elmPunkt(g, &cx, &cy);
    if (g->ellipseGedreht)
        g->ellipseGedreht(g->benutzer, cx, cy, elmMass(g, rx), elmMass(g, ry), elmWinkel(g, t), gefuellt);
}

void elmBogen(ELEMGERAET* g, double cx, double cy, double rx, double ry, int t, int modus, int a0, int a1)
{
    elmPunkt(g, &cx, &cy);
    if (g->bogen) g->bogen(g->benutzer, cx, cy, elmMass(g, rx), elmMass(g, ry), elmWinkel(g, t), modus, a0, a1);
}

// ---- text ----

// The lines of a text into the standard-text list (steps 3 and 4).
void elmZeilen(char* t, const STT* s, int a)
{
    zeichenweg(t, 2);
    zeichenweg(t, 3);
    if (char* vier = std::strchr(t, 4); vier != nullptr && vier != t) *vier = '\0';
    if (a == 0) {
        StndTextSetzen(t);
        return;
    }
    StndTextDatei(s->td);
    char* at = std::strchr(t, '@');
    if (at == nullptr || at == t) {
        StndTextZerlegen(t);
        return;
    }
    char block[ELEMBLOCKSUP + 1];
    strkopie(block, sizeof block, t, std::min<long>(at - t, ELEMBLOCKSUP));
    strtrim(block);
    StndTextZerlegen(block);
    StndTextAnhaengen(0, at + 1);
}

// ---- editor inputs ----

int elmHgAnStandard() { return 0; }
void elmHgNameStandard(char* p, size_t n)
{
    if (n > 0) *p = '\0';
}
void elmHgFarbeStandard(int rgb[3])
{
    const EDEINST* e = EdEinst();
    for (int i = 0; i < 3; ++i) rgb[i] = e->hzrgb[i];
}
int elmPktStandard() { return 5; }

ElemEditorHaken elmEditor = {elmHgAnStandard, elmHgNameStandard, elmHgFarbeStandard, elmPktStandard};

// ---- the screen device over output/gdi ----

int scrStift(void*, int stil, const STT* s) { return ElemBildschirmStift(stil, s); }
void scrLinie(void*, double x1, double y1, double x2, double y2) { GdiLinie(x1, y1, x2, y2); }
void scrRechteck(void*, double x1, double y1, double x2, double y2, int f)
{
    if (f) GdiRechteckGefuellt(x1, y1, x2, y2);
    else GdiRechteck(x1, y1, x2, y2);
}
void scrPolygon(void*, const double* p, int n, int f)
{
    if (f) GdiPolygonGefuellt(p, n);
    else GdiPolygon(p, n);
}
void scrEllipse(void*, double x1, double y1, double x2, double y2, int f) { GdiEllipse(x1, y1, x2, y2, f); }
void scrEllipseGedreht(void*, double cx, double cy, double rx, double ry, int t, int f)
{
    GdiEllipseGedreht(cx, cy, rx, ry, t, f);
}
void scrBogen(void*, double cx, double cy, double rx, double ry, int t, int m, int a0, int a1)
{
    GdiBogen(cx, cy, rx, ry, t, m, a0, a1);
}
void scrSchrift(void*, int font, int winkel, double h, double f) { GdiSchriftSetzen(font, winkel, h, f); }
int scrZuKlein(void*) { return GdiSchriftZuKlein(); }
void scrTextGroesse(void*, const char* t, double* w, double* h) { GdiTextGroesse(t, w, h); }
void scrTextZeile(void*, double x, double y, const char* t, int std) { GdiTextZeile(x, y, t, std); }
int scrBild(void*, double x1, double y1, double x2, double y2, int t, const char* datei)
{
    GdiBild(x1, y1, x2, y2, t, datei);
    return 0;
}

ELEMGERAET elmBildschirm = {nullptr,      scrStift,      scrLinie,          scrRechteck,
                            scrPolygon,   scrEllipse,    scrEllipseGedreht, scrBogen,
                            scrSchrift,   scrZuKlein,    scrTextGroesse,    scrTextZeile,
                            nullptr,      scrBild,       ELEM_PLATZ_KEINE,  nullptr,
                            0,            0,             {}};
// The screen device as the program starts with it.
const ELEMGERAET elmBildschirmStart = elmBildschirm;

}  // namespace

// ---- Members -------------------------------------------------------------------------------

int ElemStilNummer(int stil, const STT* s)
{
    return std::clamp(stil != 0 ? stil : s->st, 1, ELEMSTILSUP);
}

int ElemStift(ELEMGERAET* g, const STT* s, int stil)
{
    return g->stift ? g->stift(g->benutzer, ElemStilNummer(stil, s), s) : 1;
}

void ElemLinie(ELEMGERAET* g, const BEF* b, const STT* s)
{
    double dx = b->darg[0], dy = b->darg[1];
    Drehen(s->richtung, &dx, &dy);
    elmLinie(g, s->x, s->y, s->x + s->mass * dx, s->y + s->mass * dy);
}

void ElemRechteck(ELEMGERAET* g, const BEF* b, const STT* s)
{
    const int t = s->richtung + b->iarg[1];
    if (IstRechtwinklig(t)) {
        double dx = b->darg[0], dy = b->darg[1];
        Drehen(t, &dx, &dy);
        elmRechteck(g, s->x, s->y, s->x + s->mass * dx, s->y + s->mass * dy, b->iarg[0] != 0);
        return;
    }
    GeoPunkt p[4];
    RtkEcken(b, p);
    double pts[8];
    for (int i = 0; i < 4; ++i) SttPunkt(s, p[i].x, p[i].y, &pts[2 * i], &pts[2 * i + 1]);
    elmPolygon(g, pts, 4, b->iarg[0] != 0);
}

void ElemDreieck(ELEMGERAET* g, const BEF* b, const STT* s)
{
    GeoPunkt p[3];
    DreEcken(b, p);
    double pts[6];
    for (int i = 0; i < 3; ++i) SttPunkt(s, p[i].x, p[i].y, &pts[2 * i], &pts[2 * i + 1]);
    elmPolygon(g, pts, 3, b->iarg[0] != 0);
}

void ElemEllipse(ELEMGERAET* g, const BEF* b, const STT* s)
{
    const int t = s->richtung + b->iarg[1];
    if (IstRechtwinklig(t)) {
        double rx = b->darg[0], ry = b->darg[1];
        Drehen(t, &rx, &ry);
        rx *= s->mass;
        ry *= s->mass;
        elmEllipse(g, s->x - rx, s->y - ry, s->x + rx, s->y + ry, b->iarg[0]);
        return;
    }
    elmEllipseGedreht(g, s->x, s->y, b->darg[0] * s->mass, b->darg[1] * s->mass, t, b->iarg[0]);
}

void ElemTextAus(ELEMGERAET* g, int an) { g->textAus = an != 0; }

int ElemTextZeilen(const char* text, const STT* s, int a, int attributAus)
{
    if (text == nullptr) return 0;
    // The graphic state carries no flag that widens the placeholder test:
    // every device hides the short placeholder codes, as the editor does.
    if (IstYRefArtikel(text) || PlatzhalterText(text, 0)) return 0;
    char t[ELMTEXTSUP];
    if (text[0] == 1) {
        // An attribute text shows what follows its marker and kind letter,
        // as it stands.
        if (attributAus) return 0;
        strkopie(t, sizeof t, std::strlen(text) > 2 ? text + 2 : "", ELMTEXTSUP - 1);
    } else {
        strkopie(t, sizeof t, text, ELMTEXTSUP - 1);
        TextRaumAbtrennen(t);
        TextVarErsetzen(t, sizeof t, s->x, s->y);
    }
    if (t[0] == '\0') return 0;
    elmZeilen(t, s, a);
    return StndTextAnzahl() > 0 && StndTextLaenge() > 0 ? StndTextAnzahl() : 0;
}

void ElemText(ELEMGERAET* g, const char* text, const STT* s, int a, int bx, int c)
{
    if (g->textAus || text == nullptr) return;
    if (!ElemStift(g, s, 0)) return;
    if (ElemTextZeilen(text, s, a, g->attributAus) == 0) return;
    int n = StndTextAnzahl();
    const int m = StndTextLaenge();

    const int T = WinkelNormal(s->richtung + s->tr);
    const double hoehe = s->mass * s->tg;
    STT eng = *s;
    const double raum = TextRaum(text) * s->mass;
    const auto messen = [&](const char* z, double tv, double* w, double* h) {
        if (g->schrift) g->schrift(g->benutzer, s->ts, elmWinkel(g, T), elmMass(g, hoehe), tv);
        if (g->textGroesse) {
            g->textGroesse(g->benutzer, z, w, h);
            *w = elmMassZurueck(g, *w);
            *h = elmMassZurueck(g, *h);
        } else {
            *w = static_cast<double>(std::strlen(z)) * hoehe * tv;
            *h = hoehe;
        }
    };
    const ElemBlock block = ElemBlockMessen(raum, TextRaumZeilen(text), s->tv, n, m, messen);
    eng.tv = block.tv;
    s = &eng;
    // A text broken into lines in its room: each line aligned as the text.
    const bool umbrochen = block.umbrochen;
    n = block.zeilen;
    const std::vector<double>& breiten = block.breiten;
    const double w = block.w, h = block.h;
    // The block's height is laid out unscaled: drawings were made against it.
    const double E = (n - 1) * s->th * -2.0 * s->tg;
    const double ox = bx == 1 ? -w / 2 : bx == 2 ? -w : 0;
    const double oy = c == 1 ? -(E + h) / 2 : 0;

    if (g->zuKlein && g->zuKlein(g->benutzer)) {
        STT gedreht = *s;
        gedreht.richtung = T;
        const double ecken[4][2] = {{ox, oy + h}, {ox, oy + E}, {ox + w, oy + E}, {ox + w, oy + h}};
        double pts[8];
        for (int i = 0; i < 4; ++i) SttPunkt(&gedreht, ecken[i][0], ecken[i][1], &pts[2 * i], &pts[2 * i + 1]);
        elmPolygon(g, pts, 4, 0);
        return;
    }
    double vx = ox, vy = oy;
    Drehen(T, &vx, &vy);
    const double x0 = s->x + vx, y0 = s->y + vy;
    double sx = 0, sy = -2.0 * s->mass * s->th * s->tg;
    Drehen(T, &sx, &sy);
    g->ausrichtung = n == 1 || umbrochen ? bx : 0;
    g->textBreite = elmMass(g, w);
    if (g->ersteZeile) g->ersteZeile(g->benutzer, StndTextZeile(0), x0, y0, s);
    for (int i = 0; i < n; ++i) {
        double x = x0 + i * sx, y = y0 + i * sy;
        if (umbrochen) {
            // from the block's left edge to the line's own
            double dx = bx == 1 ? (w - breiten[i]) / 2 : bx == 2 ? w - breiten[i] : 0, dy = 0;
            Drehen(T, &dx, &dy);
            x += dx;
            y += dy;
            g->textBreite = elmMass(g, breiten[i]);
        }
        elmPunkt(g, &x, &y);
        if (g->textZeile) g->textZeile(g->benutzer, x, y, StndTextZeile(i), a);
    }
}

namespace {

using ElemMessen = std::function<void(const char*, double, double*, double*)>;

double elmBreite(const ElemMessen& messen, const std::string& z, double tv)
{
    double w = 0, h = 0;
    messen(z.c_str(), tv, &w, &h);
    return w;
}

// Letters as the texts hold them (Latin-1): a vowel, a letter at all.
bool elmVokal(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80) return u == 0xE4 || u == 0xF6 || u == 0xFC || u == 0xC4 || u == 0xD6 || u == 0xDC;
    return std::strchr("aeiouyAEIOUY", c) != nullptr;
}
bool elmBuchstabe(char c) { return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) >= 0xC0); }

// Where a word (text[a, e)) may be broken with a hyphen, as German
// syllables part, so a reader sees its pieces ("Fehler-strom-schutz-
// schalter", not "Fehlerstr-omschutzs-"): in a run of consonants between
// two vowels, before the longest tail of it that can begin a syllable
// ("str", "sch", "pf", a single consonant), never inside "ch" or "ck"; two
// letters at least on either side. Positions from the text's start,
// ascending.
std::vector<size_t> elmSilben(const std::string& text, size_t a, size_t e)
{
    static const char* const anlaute[] = {"sch", "schl", "schm", "schn", "schr", "schw", "st", "str", "sp", "spr",
                                          "spl", "pf", "pfl", "pfr", "bl", "br", "dr", "fl", "fr", "gl", "gr",
                                          "kl", "kn", "kr", "pl", "pr", "tr", "zw", "ch", "ph", "th"};
    std::vector<size_t> stellen;
    for (size_t k = a; k < e; ++k)
        if (!elmBuchstabe(text[k])) return stellen;
    const auto klein = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    size_t i = a;
    while (i < e && !elmVokal(text[i])) ++i;
    while (i < e) {
        size_t j = i + 1;
        while (j < e && !elmVokal(text[j])) ++j;
        if (j >= e) break;
        if (j == i + 1) {   // two vowels stay together
            i = j;
            continue;
        }
        // consonants text[i+1, j) between the vowels at i and j
        size_t k = j - 1;
        for (size_t t = i + 1; t < j - 1; ++t) {
            std::string rest;
            for (size_t u = t; u < j; ++u) rest += klein(text[u]);
            bool anlaut = false;
            for (const char* x : anlaute) anlaut = anlaut || rest == x;
            if (anlaut) {
                k = t;
                break;
            }
        }
        // not inside "ch" or "ck"
        if (k > a && klein(text[k - 1]) == 'c' && (klein(text[k]) == 'h' || klein(text[k]) == 'k')) --k;
        if (k > i && k - a >= 2 && e - k >= 2) stellen.push_back(k);
        i = j;
    }
    return stellen;
}

// How a word is broken that a line cannot hold whole.
enum class Trennen { Nie, Silben, Buchstaben };

// The text broken into lines that each keep within `raum` at the width
// factor tv: after a blank (which goes), after a hyphen or a slash (which
// stay; not after a hyphen behind a single sign, "4-polig"). A word that
// does not fit the rest of a line is broken, marked with a hyphen: by
// Silben between its syllables, and one longer than a line where the room
// ends; by Buchstaben only a word that begins a line, where the room ends
// (more letters a line in a narrow room); by Nie not at all (nothing is
// made). At most `hoechstens` lines are made; the rest of the text stays
// in the last line, however long.
std::vector<std::string> elmUmbrechen(const std::string& text, double raum, double tv, const ElemMessen& messen,
                                      int hoechstens, Trennen art)
{
    const bool trennen = art != Trennen::Nie;
    std::vector<std::string> zeilen;
    size_t a = text.find_first_not_of(' ');
    while (a != std::string::npos && a < text.size()) {
        if (static_cast<int>(zeilen.size()) == hoechstens - 1) {
            zeilen.push_back(text.substr(a));
            break;
        }
        // The longest run of pieces from a that fits.
        size_t ende = a, p = a, q = a;
        while (p < text.size()) {
            q = p;
            while (q < text.size() && text[q] != ' ' &&
                   !((text[q] == '-' && q - p >= 2) || text[q] == '/'))
                ++q;
            if (q < text.size() && text[q] != ' ') ++q;   // the hyphen or slash stays with its word
            // so does a slash standing alone after it ("40 A / 30 mA")
            if (size_t r = text.find_first_not_of(' ', q);
                q < text.size() && text[q] == ' ' && r != std::string::npos && text[r] == '/' &&
                (r + 1 == text.size() || text[r + 1] == ' '))
                q = r + 1;
            if (elmBreite(messen, text.substr(a, q - a), tv) > raum) break;
            ende = q;
            p = q;
            while (p < text.size() && text[p] == ' ') ++p;
        }
        std::string zeile;
        if (ende > a) zeile = text.substr(a, ende - a);
        if (p < text.size() && ende < text.size() && art == Trennen::Silben) {
            // The word that did not fit: as much of it as does, to a syllable's end.
            size_t w = p;
            while (w < q && elmBuchstabe(text[w])) ++w;
            const std::vector<size_t> silben = elmSilben(text, p, w);
            for (auto k = silben.rbegin(); k != silben.rend(); ++k)
                if (elmBreite(messen, text.substr(a, *k - a) + "-", tv) <= raum) {
                    zeile = text.substr(a, *k - a) + "-";
                    ende = *k;
                    break;
                }
        }
        if (ende == a) {
            if (!trennen) return {};
            // Not even the first syllable fits: as many letters as do.
            size_t n = 1;
            while (a + n < text.size() && text[a + n] != ' ' &&
                   elmBreite(messen, text.substr(a, n + 1) + "-", tv) <= raum)
                ++n;
            ende = a + n;
            zeile = text.substr(a, n);
            if (ende < text.size() && elmBuchstabe(text[ende - 1]) && elmBuchstabe(text[ende])) zeile += "-";
        }
        while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
        zeilen.push_back(zeile);
        a = text.find_first_not_of(' ', ende);
    }
    return zeilen;
}

bool elmPasst(const std::vector<std::string>& zeilen, double raum, double tv, const ElemMessen& messen)
{
    if (zeilen.empty()) return false;
    for (const std::string& z : zeilen)
        if (elmBreite(messen, z, tv) > raum) return false;
    return true;
}

void elmZeilenSetzen(const std::vector<std::string>& zeilen)
{
    StndTextSetzen(zeilen.empty() ? "" : zeilen[0].c_str());
    for (size_t i = 1; i < zeilen.size(); ++i) StndTextZeileDazu(zeilen[i].c_str());
}

// The text in two up to `hoechstens` lines, as few as hold it, at the
// widest factor down to `unten` that keeps it in that many; words are
// broken only when no narrowing keeps them whole, between syllables where
// the lines then hold it all, else where the room ends. What these lines
// cannot hold is cut from the last, with a "." mark, broken the way that
// shows more of it. The lines go into the list.
double elmRaumUmbrechen(const std::string& text, double raum, double tv, double unten, const ElemMessen& messen,
                        int hoechstens)
{
    for (const Trennen art : {Trennen::Nie, Trennen::Silben, Trennen::Buchstaben}) {
        for (int n = 2; n <= hoechstens; ++n) {
            std::vector<std::string> zeilen = elmUmbrechen(text, raum, unten, messen, n, art);
            if (!elmPasst(zeilen, raum, unten, messen)) continue;
            std::vector<std::string> breit = elmUmbrechen(text, raum, tv, messen, n, art);
            if (elmPasst(breit, raum, tv, messen)) {
                elmZeilenSetzen(breit);
                return tv;
            }
            double passt = unten, zuBreit = tv;
            for (int i = 0; i < 12 && zuBreit - passt > tv * 1e-3; ++i) {
                const double mitte = (passt + zuBreit) / 2;
                std::vector<std::string> z = elmUmbrechen(text, raum, mitte, messen, n, art);
                if (elmPasst(z, raum, mitte, messen)) {
                    passt = mitte;
                    zeilen = std::move(z);
                } else {
                    zuBreit = mitte;
                }
            }
            elmZeilenSetzen(zeilen);
            return passt;
        }
    }
    // Shortened from the end of the last line, the mark "." where the cut
    // is; a word end before the cut loses its space or hyphen, and one
    // letter stays.
    const auto gekuerzt = [&](Trennen art, size_t* gezeigt) {
        std::vector<std::string> zeilen = elmUmbrechen(text, raum, unten, messen, std::max(hoechstens, 1), art);
        std::string& z = zeilen.back();
        // one line is the whole text, already measured too long
        if (hoechstens <= 1 || elmBreite(messen, z, unten) > raum) {
            double w = 0;
            do {
                z.pop_back();
                while (z.size() > 1 && (z.back() == ' ' || z.back() == '-' || z.back() == '.')) z.pop_back();
                w = elmBreite(messen, z + ".", unten);
            } while (z.size() > 1 && w > raum);
            z += ".";
        }
        *gezeigt = 0;
        for (const std::string& x : zeilen)
            for (const char c : x) *gezeigt += c != ' ' && c != '-' && c != '.';
        return zeilen;
    };
    size_t silben = 0, buchstaben = 0;
    std::vector<std::string> zeilen = gekuerzt(Trennen::Silben, &silben);
    if (hoechstens > 1) {
        std::vector<std::string> enger = gekuerzt(Trennen::Buchstaben, &buchstaben);
        if (buchstaben > silben) zeilen = std::move(enger);
    }
    elmZeilenSetzen(zeilen);
    return unten;
}

}  // namespace

double ElemRaumEinpassen(double raum, double tv, const std::function<void(const char*, double, double*, double*)>& messen,
                         int zeilen)
{
    std::string z = StndTextZeile(0);
    double w = 0, h = 0;
    messen(z.c_str(), tv, &w, &h);
    if (w <= raum) return tv;
    const double unten = tv * ELEMRAUMTV;
    double eng = std::max(unten, tv * raum / w);
    messen(z.c_str(), eng, &w, &h);
    if (w <= raum) return eng;
    // A screen measures in whole pixels, not in proportion to the factor:
    // the narrowed text may still stand a pixel over the room, and narrowing
    // it by that excess moves it by less than a pixel. The widest factor
    // that fits is searched between the narrowest and this one, so the
    // screen cuts no text that fits narrowed, as the print does not.
    if (eng > unten) {
        messen(z.c_str(), unten, &w, &h);
        if (w <= raum) {
            double passt = unten, zuBreit = eng;
            for (int n = 0; n < 20 && zuBreit - passt > tv * 1e-4; ++n) {
                const double mitte = (passt + zuBreit) / 2;
                messen(z.c_str(), mitte, &w, &h);
                (w <= raum ? passt : zuBreit) = mitte;
            }
            return passt;
        }
    }
    // Too long for one line even narrowed: in the lines the room gives, each
    // within it, and only the rest cut.
    return elmRaumUmbrechen(z, raum, tv, unten, messen, zeilen);
}

ElemBlock ElemBlockMessen(double raum, int raumZeilen, double tv, int zeilen, int laenge,
                          const std::function<void(const char*, double, double*, double*)>& messen)
{
    ElemBlock b;
    b.tv = raum > 0 && zeilen == 1 ? ElemRaumEinpassen(raum, tv, messen, raumZeilen) : tv;
    b.umbrochen = zeilen == 1 && StndTextAnzahl() > 1;
    b.zeilen = b.umbrochen ? StndTextAnzahl() : zeilen;
    if (b.umbrochen) {
        for (int i = 0; i < b.zeilen; ++i) {
            double wi = 0;
            messen(StndTextZeile(i), b.tv, &wi, &b.h);
            b.breiten.push_back(wi);
            b.w = std::max(b.w, wi);
        }
    } else {
        const std::string mess = zeilen == 1 ? std::string(StndTextZeile(0)) : std::string(static_cast<size_t>(std::clamp(laenge, 0, ELEMMESSSUP)), 'n');
        messen(mess.c_str(), b.tv, &b.w, &b.h);
    }
    return b;
}

int ElemBild(ELEMGERAET* g, const BEF* b, const STT* s)
{
    char datei[PFADSUP + 1] = {};
    ElemBildPfad(b, s, datei, sizeof datei);
    const int t = s->richtung + b->iarg[1];
    double dx = b->darg[0] * s->mass, dy = b->darg[1] * s->mass;
    if (IstRechtwinklig(t)) Drehen(t, &dx, &dy);
    if (!g->bild) return 0;
    // A picture that cannot be drawn stands as a frame with its name, and
    // is said once the draw has ended.
    std::string grund;
    if (BildPruefen(datei, &grund) != 0) {
        elmBildRahmen(g, s, s->x, s->y, s->x + dx, s->y + dy, datei);
        BildUnlesbarMerken(datei, grund);
        return 0;
    }
    double x1 = s->x, y1 = s->y, x2 = s->x + dx, y2 = s->y + dy;
    elmPunkt(g, &x1, &y1);
    elmPunkt(g, &x2, &y2);
    return g->bild(g->benutzer, x1, y1, x2, y2, elmWinkel(g, t), datei);
}

int ElemZeichnen(ELEMGERAET* g, const BEF* b, const STT* s)
{
    const int code = b->code;
    if (code < 40 || code > 69) return 0;
    if (code == 40 || (code >= 62 && code <= 68)) {
        if (!ElemStift(g, s, code == 40 ? 0 : b->sub)) return 0;
    }
    switch (code) {
    case 40: ElemLinie(g, b, s); return 1;
    case 50: ElemText(g, b->text, s, 0, 0, 0); return 1;
    case 51: ElemText(g, b->text, s, 0, 1, 0); return 1;
    case 52: ElemText(g, b->text, s, 0, 2, 0); return 1;
    case 53: ElemText(g, b->text, s, 0, 1, 1); return 1;
    case 54: ElemText(g, b->text, s, 1, 0, 0); return 1;
    case 55: ElemText(g, b->text, s, 1, 1, 0); return 1;
    case 56: ElemText(g, b->text, s, 1, 2, 0); return 1;
    case 57: ElemText(g, b->text, s, 1, 1, 1); return 1;
    case 62: {
        const double r = Zehntel(ElemPunktGroesse()) * s->mass;
        elmEllipse(g, s->x - r, s->y - r, s->x + r, s->y + r, 1);
        return 1;
    }
    case 63: ElemDreieck(g, b, s); return 1;
    case 64:
        elmBogen(g, s->x, s->y, b->darg[0] * s->mass, b->darg[1] * s->mass, s->richtung, 0, b->iarg[0], b->iarg[1]);
        return 1;
    case 65: {
        const double rx = b->darg[0] * s->mass, ry = b->darg[1] * s->mass;
        double ox = CosZehntel(b->iarg[0]) * rx, oy = SinZehntel(b->iarg[0]) * ry;
        Drehen(s->richtung, &ox, &oy);
        elmBogen(g, s->x - ox, s->y - oy, rx, ry, s->richtung, b->iarg[2], b->iarg[0], b->iarg[1]);
        return 1;
    }
    case 67: ElemEllipse(g, b, s); return 1;
    case 68: ElemRechteck(g, b, s); return 1;
    case 69: ElemBild(g, b, s); return 1;
    default: return 0;
    }
}

// ---- Layer flags -----------------------------------------------------------------------------

void ElemLayerAnfang(ELEMGERAET* g)
{
    g->layer[0] = 1;
    for (int n = 1; n <= ELEMLAYERSUP; ++n) g->layer[n] = LayerSichtbar(n) != 0;
}

int ElemLayerSchalten(ELEMGERAET* g, const BEF* b)
{
    if (b->code != 16) return 0;
    g->layer[std::clamp(b->iarg[0], 1, ELEMLAYERSUP)] = b->iarg[1] != 0;
    return 1;
}

int ElemLayerAn(const ELEMGERAET* g, const STT* s)
{
    if (!g->layerAn) return 1;
    return g->layer[std::clamp(s->layer, 0, ELEMLAYERSUP)] != 0;
}

// ---- Screen devices ------------------------------------------------------------------------

ELEMGERAET* ElemBildschirm() { return &elmBildschirm; }

void ElemBildschirmZurueck() { elmBildschirm = elmBildschirmStart; }

int ElemBildschirmStift(int stil, const STT* s)
{
    const VISTIFT* e = &ViEinst()->stift[std::clamp(stil, 1, ELEMSTILSUP) - 1];
    GdiStiftSetzen(e, s->sa, WeltZuPixelLaenge(10 * s->sl * s->mass));
    GdiStrichEinheit(WeltZuPixelLaenge(1000 * s->mass));
    return 1;
}

int ElemRueckruf(const BEF* b, const STT* s)
{
    ElemZeichnen(&elmBildschirm, b, s);
    return 0;
}

void RenderMerkerLoeschen() { elmBildschirm.textAus = 0; }

// ---- Background drawing --------------------------------------------------------------------

void ElemEditorHakenSetzen(const ElemEditorHaken& h)
{
    using H = ElemEditorHaken;
    DienstUebernehmen(elmEditor, h, elmEditor, &H::hgAn, &H::hgName, &H::hgFarbe, &H::pktGroesse);
}

int ElemPunktGroesse() { return elmEditor.pktGroesse(); }

void HgPfad(const char* name, char* aus, size_t kap)
{
    if (pfadlang(name) == 0) PfadHPfadDatei(aus, kap, name);
    else strkopie(aus, kap, name, PFADSUP);
}

void HgZeichnen()
{
    if (!elmEditor.hgAn()) return;
    char name[PFADSUP + 1] = {};
    elmEditor.hgName(name, sizeof name);
    if (name[0] == '\0') return;
    char pfad[PFADSUP + 1] = {};
    HgPfad(name, pfad, sizeof pfad);
    int rgb[3] = {0, 0, 0};
    elmEditor.hgFarbe(rgb);
    GdiFarbeUeberschreiben(1, rgb);
    STT s;
    SttInit(&s, nullptr);
    ZeiDurchlaufen(pfad, &s, ElemRueckruf);
    GdiFarbeUeberschreiben(0, nullptr);
}

void ElemDiensteEintragen()
{
    EdHaken h;
    h.HintergrundZeichnen = HgZeichnen;
    EdHakenSetzen(h);
}
