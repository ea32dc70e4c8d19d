// Text variables, references and the current-drawing context; see
// textvar.h. Owns the context of the current drawing (path, name, key,
// header texts, neighbours, title records), the replacement switch, the
// "@Y" context flags and the nesting counter of "@Y" resolution.
#include "model/textvar.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "config/datwache.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "model/befehl.h"
#include "model/modellint.h"
#include "model/zeichnun.h"
#include "platform/dateien/dateisys.h"
#include "support/datum.h"
#include "support/dosdatei.h"
#include "support/texte.h"

using namespace modh;  // the model's calls through its service tables

// The current drawing's context (outside the unnamed namespace: a kept copy
// of it is handed out as ZeiAktStand).
struct TvZeiAkt {
    // pfad is kept as handed to ZeiAktSetzen, and name is the part after the last '/' or '\'. ext,
    // stamm and seite are what ZeiExtHolen and ZeiNameTeilen give for that name.
    std::string pfad, name, ext, stamm, seite;
    // Filled from the drawing header, then overwritten by each non-empty FstxTitelText result when
    // SprNummer() is not 0; "@T0" to "@T4" read them.
    char titel[5][ZEIAKTTITELSUP + 1];
    // The two halves are each 41 bytes and take at most 40 characters. "@ZK" and "@ZK1" read the
    // first, "@ZK2" the second.
    char kenn[ZEIKENNSUP];  // text 10 at 0, text 11 at 41
    // Set from the header and by ZeiInfoSetzen; "@I" returns it.
    char kurz[ZEIKURZSUP + 1];
    std::string nachbar[4];  // first, previous, next, last (file names)
    // The count from ZeiNachbarAnzahl, returned by "@VA".
    int anzahl;
    // ZeiAktSetzen clears it, so the neighbours of a newly set drawing are looked up again.
    bool nachbarDa;          // nachbar and anzahl found (at their first use)
    // pro[0..2] serve "@TPn" in blocks of 20 (n 1..60). pro[3] serves "@TU…" and is the fallback
    // for an empty "@ZK" field.
    ModProjektText pro[4];   // project, further 1, further 2, own
};

namespace {

// The single context that every Zei* read and every variable refers to. ZeiAktBewahren copies it
// whole and writes it back.
TvZeiAkt tvAkt{};
// Set by TextVarSperren; while it is not 0, TextVarErsetzen returns without touching the text.
int tvGesperrt = 0;
// Raised around each TextVarErsetzen pass. "@Y" references are resolved only while it is at most
// TEXTVARTIEFESUP, which bounds the recursion through the 'U' and 'Z' fields of YRefAufloesen.
int tvTiefe = 0;
// When not 0, a 'K' or 'B' field gets the stem of the drawing holding the placed component put
// before it.
int tvKontextKennung = 0;
// The same for 'P' fields.
int tvKontextPosition = 0;

// The text cut into a buffer of capacity kap.
void tvKopie(char* aus, size_t kap, const std::string& s)
{
    // Null or zero capacity writes nothing. Otherwise at most kap-1 bytes are copied, e.g. "ABCDE"
    // into kap 4 gives "ABC".
    if (!aus || kap == 0) return;
    size_t n = s.size() < kap - 1 ? s.size() : kap - 1;
    std::memcpy(aus, s.data(), n);
    aus[n] = '\0';
}

// Reads a fixed-size field that need not be terminated: it stops at the first NUL or after n
// bytes.
std::string tvFeld(const char* f, size_t n) { return std::string(f, strnlen(f, n)); }

const ModBmEinst* tvEinst() { return BmEinst(); }

// "%d" or "%0Nd" for N = 2..5.
std::string tvZiffern(int wert, int stellen)
{
    // Example: wert 7 with stellen 3 gives "007"; stellen 1 or 6 gives "7".
    char p[40];
    if (stellen >= 2 && stellen <= 5)
        std::snprintf(p, sizeof p, "%0*d", stellen, wert);
    else
        std::snprintf(p, sizeof p, "%d", wert);
    return p;
}

// The text after the last '.' (the whole text when there is none).
std::string tvNachPunkt(const std::string& s)
{
    // "a.b.c" gives "c".
    size_t p = s.rfind('.');
    return p == std::string::npos ? s : s.substr(p + 1);
}

std::string tvOhneOrdner(const std::string& s)
{
    // Both separators count, so "x\\y/z.1" gives "z.1".
    size_t p = s.find_last_of("/\\");
    return p == std::string::npos ? s : s.substr(p + 1);
}

std::string tvSeiteText(const std::string& name)
{
    char p[TEXTVARWERTSUP + 1];
    ZeiSeiteText(p, sizeof p, name.c_str());
    return p;
}

// The page without leading zeros ("0" when nothing remains).
std::string tvOhneNullen(const std::string& s)
{
    // "007" gives "7"; "000" and "" give "0".
    size_t i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    std::string r = s.substr(i);
    return r.empty() ? "0" : r;
}

std::string tvDatum(const DATUM& d, int form)
{
    char p[40];
    int jahr = 1900 + d.jahr;
    switch (form) {
    case 0: std::snprintf(p, sizeof p, "%02d.%02d.%02d", d.tag, d.monat, jahr % 100); break;
    case 1: std::snprintf(p, sizeof p, "%02d.%02d.%04d", d.tag, d.monat, jahr); break;
    case 2: std::snprintf(p, sizeof p, "%04d-%02d-%02d", jahr, d.monat, d.tag); break;
    default: std::snprintf(p, sizeof p, "%04d.%02d.%02d", jahr, d.monat, d.tag); break;
    }
    return p;
}

// The character after the variable letter: '-' gives form 2, '.' gives form 3, anything else form
// 1. Callers widen the length only for '-' and '.'.
int tvDatumForm(char c) { return c == '-' ? 2 : c == '.' ? 3 : 1; }

// One or two digits after position i; the count of digits read.
int tvZahl(const char* t, int* wert)
{
    // At most two digits are read: "123" gives 12 and returns 2, and a non-digit first gives 0
    // with wert 0.
    int n = 0;
    *wert = 0;
    while (n < 2 && t[n] >= '0' && t[n] <= '9') {
        *wert = *wert * 10 + (t[n] - '0');
        ++n;
    }
    return n;
}

// ASCII only: the process locale must not change what a reference is.
int tvHex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool tvBuchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// tvKlemmen(0, 1, 20) is 1 and tvKlemmen(25, 1, 20) is 20.
int tvKlemmen(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The neighbours of the current drawing, looked up at their first use: only
// the page variables need them, and finding them costs a search of the
// folder's drawings for every drawing a walk visits.
void tvNachbarHolen()
{
    TvZeiAkt& a = tvAkt;
    // The flag is set before the empty-name test, so a drawing without a name is not searched
    // again on every page variable.
    if (a.nachbarDa) return;
    a.nachbarDa = true;
    if (a.name.empty()) return;
    for (int w = 0; w < 4; ++w) {
        char n[ZEIPFADSUP + 1];
        ZeiNachbar(a.pfad.c_str(), w, n, sizeof n);
        // Slots hold file names only; an empty slot makes the callers fall back to the drawing's
        // own name.
        a.nachbar[w] = tvOhneOrdner(n);
    }
    a.anzahl = ZeiNachbarAnzahl(nullptr);
}

// The value of the variable at t (t[0] == '@', t[1] not '@', ' ', '.' or
// NUL) and its length. One case per variable letter, in the order of the
// variable table, so the function is long but flat.
std::string tvVariable(const char* t, double x, double y, int* laenge)
{
    (void)y;
    const TvZeiAkt& a = tvAkt;
    // Each later character is read only when the one before is not NUL, so short texts are never
    // read past their end.
    char c1 = t[1], c2 = c1 ? t[2] : '\0', c3 = c2 ? t[3] : '\0';
    *laenge = 2;
    // The length defaults to 2, the letter alone. TextVarErsetzen advances by strnlen(t, laenge),
    // so a length that reaches past the end is cut there.
    switch (c1) {
    case 'Y': {
        if (IstYRefArtikel(t)) {
            *laenge = 7;  // "@Y", the id and 'L': what follows is text again
            return "";
        }
        *laenge = YRefLaenge(t);
        char ref[BEFTEXTSUP + 1];
        strkopie(ref, t, *laenge);
        if (tvTiefe <= TEXTVARTIEFESUP) YRefAufloesen(ref, sizeof ref);
        return ref;
    }
    case 'B':
        // "@BA" to "@BE" take three characters; any "@B" yields nothing.
        if (c2 >= 'A' && c2 <= 'E') *laenge = 3;
        return "";
    case 'Z': {
        // "@ZK" and "@ZK1" read the first identifier half, "@ZK2" the second. An empty half falls
        // back to k1 or k2 of the drawing's own project texts.
        if (c2 == 'K') {
            bool zwei = c3 == '2';
            *laenge = (c3 == '1' || c3 == '2') ? 4 : 3;
            std::string k = tvFeld(a.kenn + (zwei ? 41 : 0), 41);
            if (k.empty()) k = tvFeld(zwei ? a.pro[3].k2 : a.pro[3].k1, MODTEXTSUP + 1);
            return k;
        }
        *laenge = 3;
        switch (c2) {
        // "@ZP": the name with its extension removed by ZeiExtLoeschen.
        case 'P': {
            char n[ZEIPFADSUP + 1];
            tvKopie(n, sizeof n, a.name);
            ZeiExtLoeschen(n);
            return n;
        }
        case 'S': return a.seite;
        case 'F': return a.stamm;
        case 'V':
        case 'O': {
            // Trailing separators are dropped first, so "/a/b/" gives "/a/b" for "@ZV" and "b" for
            // "@ZO".
            std::string v = VerAktuell();
            while (!v.empty() && (v.back() == '/' || v.back() == '\\')) v.pop_back();
            return c2 == 'V' ? v : tvOhneOrdner(v);
        }
        // Any other character after 'Z' ends the variable at "@Z", which gives the name; that
        // character stays as text.
        default: *laenge = 2; return a.name;
        }
    }
    // "@N" is the page as split from the name. "@S" drops its leading zeros, and "@SZ" gives the
    // page text of ext.
    case 'N': return a.seite;
    case 'S':
        if (c2 == 'Z') {
            *laenge = 3;
            return tvSeiteText(a.ext);
        }
        return tvOhneNullen(a.seite);
    case 'P': {
        char p[TEXTVARWERTSUP + 1];
        // "@P": the column of the text's x position, padded as ZeiSpalteText does.
        ZeiSpalteText(p, sizeof p, a.ext.c_str(), x);
        return p;
    }
    case 'F': {
        // "@FP" and "@FS" take three characters and give nothing.
        if (c2 == 'P' || c2 == 'S') {
            *laenge = 3;
            return "";
        }
        tvNachbarHolen();
        // "@F" is the next drawing (slot 2), or the own name when there is none. "@FZ" gives its
        // page text, otherwise the part after its last '.'.
        std::string n = a.nachbar[2].empty() ? a.name : a.nachbar[2];
        if (c2 == 'Z') {
            *laenge = 3;
            return tvSeiteText(n);
        }
        return tvNachPunkt(n);
    }
    case 'V': {
        // Plain "@V" is the previous drawing (slot 1). "@VE" and "@VL" pick the first and last,
        // and a following 'Z' asks for the page text: "@VEZ" is four characters long, "@VZ" three.
        int slot = 1;
        if (c2 == 'P' || c2 == 'S') {
            *laenge = 3;
            return "";
        }
        tvNachbarHolen();
        if (c2 == 'A') {
            *laenge = 3;
            return std::to_string(a.anzahl);
        }
        bool z = false;
        if (c2 == 'E' || c2 == 'L') {
            slot = c2 == 'E' ? 0 : 3;
            *laenge = 3;
            z = c3 == 'Z';
        } else {
            z = c2 == 'Z';
        }
        if (z) ++*laenge;
        std::string n = a.nachbar[slot].empty() ? a.name : a.nachbar[slot];
        return z ? tvSeiteText(n) : tvNachPunkt(n);
    }
    case 'D':
    case 'A': {
        // "@D" is the file date of the current drawing in form 0; "@A" chooses its form by the
        // next character. Both are empty when there is no path or dateizeit fails.
        if (c1 == 'A' && (c2 == '-' || c2 == '.')) *laenge = 3;
        DATZEIT z{};
        if (a.pfad.empty() || dateizeit(a.pfad.c_str(), &z) != 0) return "";
        return tvDatum(z.datum, c1 == 'D' ? 0 : tvDatumForm(c2));
    }
    case 'H': {
        if (c2 == '-' || c2 == '.') *laenge = 3;
        // "@H": today's date in the form chosen by the next character.
        DATUM d{};
        datheute(&d);
        return tvDatum(d, tvDatumForm(c2));
    }
    case 'T': {
        if (c2 >= '0' && c2 <= '4') {
            *laenge = 3;
            return a.titel[c2 - '0'];
        }
        // "@TPT", "@TPA" and "@TPO" give the project's title, author and place; "@TU…" does the
        // same from the own texts.
        if (c2 == 'P' || c2 == 'U') {
            const ModProjektText& r = c2 == 'P' ? a.pro[0] : a.pro[3];
            if (c3 == 'T' || c3 == 'A' || c3 == 'O') {
                *laenge = 4;
                return c3 == 'T' ? r.titel : c3 == 'A' ? r.autor : r.ort;
            }
            // "@TUK", "@TUK1" and "@TUK2" read the own identifier texts k1 or k2.
            if (c2 == 'U' && c3 == 'K') {
                *laenge = 4;
                if (t[4] == '1' || t[4] == '2') *laenge = 5;
                return t[4] == '2' ? r.k2 : r.k1;
            }
            int n = 0;
            // Up to two digits are read, so "@TP123" uses 12 and leaves "3" as text.
            int ziffern = tvZahl(t + 3, &n);
            if (ziffern > 0) {
                *laenge = 3 + ziffern;
                if (c2 == 'U') return r.text[tvKlemmen(n, 1, 20) - 1];
                // n 1..60 picks block (n-1)/20 and entry (n-1)%20, e.g. "@TP25" gives
                // pro[1].text[4]. "@TU" clamps to 1..20 within pro[3].
                n = tvKlemmen(n, 1, 60);
                const ModProjektText& q = a.pro[(n - 1) / 20];
                return q.text[(n - 1) % 20];
            }
        }
        // "@T" with anything else gives title 0, with the length kept at 2.
        return a.titel[0];
    }
    case 'C': {
        // Up to seven characters from the '@' on, fewer at the end of the text, are handed to
        // BMCodeWert as the code.
        size_t n = strnlen(t, 7);
        *laenge = static_cast<int>(n);
        char v[8];
        strkopie(v, t, 7);
        char aus[TEXTVARWERTSUP + 1];
        BMCodeWert(v, aus, sizeof aus);
        return aus;
    }
    case 'I': return a.kurz;
    default: return "";
    }
}

bool tvGesperrterAnfang(const char* t)
{
    // A text starting with one of these markers, or with a first byte of value 1, is left wholly
    // unreplaced.
    static const char* const marken[] = {"@Q", "@L", "@B", "@U", "@VP", "@VS", "@FP", "@FS"};
    if (static_cast<unsigned char>(t[0]) == 1) return true;
    for (const char* m : marken)
        if (std::strncmp(t, m, std::strlen(m)) == 0) return true;
    return false;
}

}  // namespace

// ---- current drawing -------------------------------------------------------

void ZeiAktSetzen(const char* pfad)
{
    if (!pfad) pfad = "";
    // The same non-empty path keeps the context as it is, including titles and identifiers set in
    // between. ZeiAktVergessen forces a reread.
    if (!tvAkt.pfad.empty() && tvAkt.pfad == pfad) return;
    TvZeiAkt& a = tvAkt;
    a.pfad = pfad;
    a.name = tvOhneOrdner(a.pfad);
    char ext[ZEIPFADSUP + 1], stamm[ZEIPFADSUP + 1], seite[ZEIPFADSUP + 1];
    ZeiExtHolen(a.name.c_str(), ext, sizeof ext);
    ZeiNameTeilen(ext, stamm, sizeof stamm, seite, sizeof seite);
    a.ext = ext;
    a.stamm = stamm;
    a.seite = seite;
    // Everything is cleared before any reading, so an unreadable header leaves empty titles and no
    // stale values.
    std::memset(a.titel, 0, sizeof a.titel);
    std::memset(a.kenn, 0, sizeof a.kenn);
    std::memset(a.kurz, 0, sizeof a.kurz);
    for (auto& n : a.nachbar) n.clear();
    a.anzahl = 0;
    a.nachbarDa = false;
    // Without a name no header is read, and the project texts are not fetched either.
    if (a.name.empty()) return;
    ZeiKopf k{};
    if (ZeiKopfLesen(a.pfad.c_str(), &k) == 0) {
        for (int i = 0; i < 5; ++i) strkopie(a.titel[i], k.titel[i], ZEIAKTTITELSUP);
        strkopie(a.kenn, 41, k.text10, 40);
        strkopie(a.kenn + 41, 41, k.text11, 40);
        strkopie(a.kurz, k.kurz, ZEIKURZSUP);
    }
    // Language titles come after the header, so a non-empty one replaces the header's title.
    if (SprNummer() != 0) {
        for (int i = 0; i < 5; ++i) {
            char t[ZEIAKTTITELSUP + 1];
            FstxTitelText(a.name.c_str(), i, t, sizeof t);
            if (t[0]) strkopie(a.titel[i], t, ZEIAKTTITELSUP);
        }
    }
    ZeiProTexteHolen();
}

// Only the path is cleared; the other fields stay until the next ZeiAktSetzen rebuilds them.
void ZeiAktVergessen() { tvAkt.pfad.clear(); }

// Holds a full copy of the context for ZeiAktBewahren.
struct ZeiAktStand {
    TvZeiAkt akt;
};

// The copy is taken at construction and written back at destruction, so code in between may switch
// the current drawing freely.
ZeiAktBewahren::ZeiAktBewahren() : stand_(new ZeiAktStand{tvAkt}) {}
ZeiAktBewahren::~ZeiAktBewahren() { tvAkt = stand_->akt; }

void ZeiAktNeuLesen()
{
    // The path is copied first because ZeiAktVergessen clears the string it would otherwise be
    // read from.
    std::string p = tvAkt.pfad;
    ZeiAktVergessen();
    ZeiAktSetzen(p.c_str());
}

// These pointers point into tvAkt and change whenever ZeiAktSetzen or a restore rewrites it.
const char* ZeiAktPfad() { return tvAkt.pfad.c_str(); }
const char* ZeiAktName() { return tvAkt.name.c_str(); }
const char* ZeiAktExt() { return tvAkt.ext.c_str(); }
const char* ZeiAktStamm() { return tvAkt.stamm.c_str(); }
const char* ZeiAktSeite() { return tvAkt.seite.c_str(); }
// Null counts as empty; the text is cut to ZEIKURZSUP.
void ZeiInfoSetzen(const char* kurz) { strkopie(tvAkt.kurz, kurz ? kurz : "", ZEIKURZSUP); }

void ZeiTitelSetzen(int n, const char* text)
{
    // Only titles 0 to 4; other numbers are ignored, and ZeiTitel returns "" for them.
    if (n >= 0 && n < 5) strkopie(tvAkt.titel[n], text ? text : "", ZEIAKTTITELSUP);
}

const char* ZeiTitel(int n) { return n >= 0 && n < 5 ? tvAkt.titel[n] : ""; }
// The whole block of ZEIKENNSUP bytes is copied, both halves at once.
void ZeiKennSetzen(const char block[ZEIKENNSUP]) { std::memcpy(tvAkt.kenn, block, ZEIKENNSUP); }
void ZeiKennHolen(char block[ZEIKENNSUP]) { std::memcpy(block, tvAkt.kenn, ZEIKENNSUP); }

void ZeiProTexteHolen()
{
    UtitelProjektText(&tvAkt.pro[0]);
    UtitelProjektWeiterer(1, &tvAkt.pro[1]);
    UtitelProjektWeiterer(2, &tvAkt.pro[2]);
    // pro[3] depends on the current name, so ZeiAktSetzen calls this last, after the name is
    // known.
    UtitelZeichnungText(tvAkt.name.c_str(), &tvAkt.pro[3]);
}

// ---- text variables --------------------------------------------------------

void TextVarSperren(int sperre) { tvGesperrt = sperre; }

// ---- the room of a generated text -------------------------------------------

namespace {

// Where the "~W" or "~W:N" suffix starts (its '~', or the byte 4 before
// it), or nullptr; the room and the lines it gives.
const char* tvRaumAnfang(const char* t, double* raum, int* zeilen = nullptr)
{
    if (t == nullptr || t[0] == '\0') return nullptr;
    const char* tilde = std::strrchr(t, '~');
    // A '~' at the very start gives no suffix.
    if (tilde == nullptr || tilde == t) return nullptr;
    const bool verborgen = tilde[-1] == 4;
    // The suffix counts only in a variable text or when hidden behind the byte 4.
    if (t[0] != '@' && !verborgen) return nullptr;
    const char* z = tilde + 1;
    const size_t n = std::strlen(z);
    // The part after the '~' must be 1 to TEXTRAUMSUP characters long.
    if (n == 0 || n > static_cast<size_t>(TEXTRAUMSUP)) return nullptr;
    double w = 0, teil = 0;
    int punkt = 0, anzahl = 1;
    for (const char* c = z; *c; ++c) {
        if (*c >= '0' && *c <= '9') {
            // Each decimal place divides teil by ten: "12.5" gives 12 + 5*0.1 = 12.5. A ',' works
            // as a '.'.
            if (punkt) w += (*c - '0') * (teil /= 10);
            else w = w * 10 + (*c - '0');
        } else if ((*c == '.' || *c == ',') && !punkt) {
            punkt = 1;
            teil = 1;
        } else if (*c == ':' && c > z && c[1] >= '1' && c[1] <= '9' && c[2] == '\0') {
            anzahl = c[1] - '0';
            break;
        } else {
            // Any other character, or a second decimal mark, rejects the whole suffix.
            return nullptr;
        }
    }
    // A room of zero, such as "~0", counts as no suffix.
    if (w <= 0) return nullptr;
    if (raum) *raum = w;
    if (zeilen) *zeilen = anzahl;
    return verborgen ? tilde - 1 : tilde;
}

}  // namespace

double TextRaum(const char* text)
{
    double w = 0;
    // 0 when the text has no valid suffix.
    return tvRaumAnfang(text, &w) ? w : 0;
}

int TextRaumZeilen(const char* text)
{
    double w = 0;
    int n = 1;
    // 1 line when there is no suffix or it has no ":N".
    return tvRaumAnfang(text, &w, &n) ? n : 1;
}

double TextRaumAbtrennen(char* text)
{
    double w = 0;
    const char* a = tvRaumAnfang(text, &w);
    if (a == nullptr) return 0;
    // Cutting at the start found above also drops the hidden byte before the '~'.
    text[a - text] = '\0';
    return w;
}

void TextVarErsetzen(char* text, size_t kap, double x, double y)
{
    // Null, zero capacity, the lock or a locked start leave the text unchanged.
    if (!text || kap == 0 || tvGesperrt || tvGesperrterAnfang(text)) return;
    ++tvTiefe;
    // The result is built in a separate string because values may be longer than the variables
    // they replace; it is cut to kap only at the end.
    std::string aus;
    const char* t = text;
    while (*t) {
        if (*t != '@') {
            aus += *t++;
            continue;
        }
        char c = t[1];
        // A trailing '@' stays as it is.
        if (c == '\0') {
            aus += '@';
            break;
        }
        // "@ " keeps the '@'; the space is then copied as ordinary text.
        if (c == ' ') {
            aus += '@';
            ++t;
            continue;
        }
        // "@@" gives a single '@', so "A@@B" becomes "A@B".
        if (c == '@') {
            aus += '@';
            t += 2;
            continue;
        }
        // "@." is kept as both characters.
        if (c == '.') {
            aus += "@.";
            t += 2;
            continue;
        }
        int laenge = 2;
        std::string wert = tvVariable(t, x, y, &laenge);
        // Each value is cut to TEXTVARWERTSUP before it is added.
        if (wert.size() > static_cast<size_t>(TEXTVARWERTSUP)) wert.resize(TEXTVARWERTSUP);
        aus += wert;
        t += strnlen(t, static_cast<size_t>(laenge));
    }
    --tvTiefe;
    tvKopie(text, kap, aus);
}

// ---- pages, current paths, positions ---------------------------------------

void ZeiSeiteText(char* aus, size_t kap, const char* name)
{
    // Only the leading digits of the part after the last '.' are padded to bmseite digits. With
    // bmseite 3, "plan.7a" gives "007a", and a page with no leading digits is kept as it is.
    std::string s = tvNachPunkt(name ? name : "");
    size_t i = 0;
    long wert = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // The value stops growing at 100000000, but further digits are still skipped.
        if (wert < 100000000) wert = wert * 10 + (s[i] - '0');
        ++i;
    }
    std::string r = i > 0 ? tvZiffern(static_cast<int>(wert), tvEinst()->bmseite) : "";
    tvKopie(aus, kap, r + s.substr(i));
}

namespace {
int tvSpalte(const char* name, double x, bool fort)
{
    const ModBmEinst* e = tvEinst();
    // Column = (x - spnull)/spabst, rounded by adding 0.5 and truncating; 0 when spabst is 0. With
    // spnull 10, spabst 20 and x 55 that is 2.75, giving 2.
    int p = e->spabst == 0.0 ? 0 : static_cast<int>((x - e->spnull) / e->spabst + 0.5);
    // With continuous numbering, page × spblatt is added: page "3" with spblatt 8 turns 2 into 26.
    if (fort) p += modAtoi(tvNachPunkt(name ? name : "").c_str()) * e->spblatt;
    return p;
}
}  // namespace

// The page is added only when spfort is set; ZeiSpalteFortl always adds it.
int ZeiSpalteNr(const char* name, double x) { return tvSpalte(name, x, tvEinst()->spfort != 0); }
int ZeiSpalteFortl(const char* name, double x) { return tvSpalte(name, x, true); }

void ZeiSpalteText(char* aus, size_t kap, const char* name, double x)
{
    // The column number is padded to bmpfad digits.
    tvKopie(aus, kap, tvZiffern(ZeiSpalteNr(name, x), tvEinst()->bmpfad));
}

void QvwPosText(char* aus, size_t kap, const char* name, double x, double y)
{
    (void)y;
    const ModBmEinst* e = tvEinst();
    int pfad = ZeiSpalteNr(name, x);
    char p[40];
    // With continuous numbering the column number alone names the position.
    if (e->spfort) {
        std::snprintf(p, sizeof p, "%d", pfad);
        tvKopie(aus, kap, p);
        return;
    }
    std::string seite = tvSeiteText(name ? name : "");
    bool ziffern = !seite.empty() && nurziffern(seite.c_str());
    // A page of digits only loses its leading zeros unless bmksnull is set: page "007", column 4
    // gives "7-4", or "007-4" with bmksnull set.
    if (!e->bmksnull && ziffern) {
        std::snprintf(p, sizeof p, "%d-%d", modAtoi(seite.c_str()), pfad);
        tvKopie(aus, kap, p);
        return;
    }
    // Other pages are kept verbatim before the "-column".
    std::snprintf(p, sizeof p, "-%d", pfad);
    tvKopie(aus, kap, seite + p);
}

void QvwVerweisText(char* aus, size_t kap, const char* name, double x, double y)
{
    QvwPosText(aus, kap, name, x, y);
    // The stem is added only when the target lies in a drawing of another stem.
    ZeiStammWennFremd(aus, kap, name);
}

int QvwGleicheSeite(const char* a, const char* b)
{
    const ModBmEinst* e = tvEinst();
    if (e->spfort) {
        int na = modAtoi(a), nb = modAtoi(b);
        // With continuous numbering, positions lie on one page when their numbers fall in the same
        // block of spblatt: with spblatt 8, "10" and "15" both give 1.
        return e->spblatt == 0 ? na == nb : na / e->spblatt == nb / e->spblatt;
    }
    // The numbers before the first '-' ("007-3" and "7-3" lie on one page);
    // 0 when that part holds no number.
    auto seite = [](const char* t) {
        const char* s = std::strchr(t, '-');
        return modAtoi(std::string(t, s ? s : t + std::strlen(t)).c_str());
    };
    return seite(a) == seite(b) ? 1 : 0;
}

void ZeiStammVorsetzen(char* text, size_t kap, const char* name)
{
    char stamm[ZEIPFADSUP + 1];
    ZeiStamm(stamm, sizeof stamm, name ? name : "");
    // Nothing is added when the name has no stem.
    if (stamm[0]) HulTrennzeichen(text, kap, stamm);
}

void ZeiStammWennFremd(char* text, size_t kap, const char* name)
{
    char stamm[ZEIPFADSUP + 1];
    ZeiStamm(stamm, sizeof stamm, name ? name : "");
    // ZeiNameGleich decides whether the stem differs from the current drawing's.
    if (stamm[0] && !ZeiNameGleich(stamm, tvAkt.stamm.c_str())) HulTrennzeichen(text, kap, stamm);
}

// ---- "@Y" references -------------------------------------------------------

int YRefZeichen(int c)
{
    // The characters that may continue a reference, tested in ASCII only.
    unsigned char z = static_cast<unsigned char>(c);
    return (z >= '0' && z <= '9') || (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || z == '<' ||
           z == '>' || z == '^' || z == '+';
}

int IstYRef(const char* t) { return t && t[0] == '@' && t[1] == 'Y'; }
int HatYRef(const char* t) { return t && std::strstr(t, "@Y") != nullptr; }

int IstYRefArtikel(const char* t)
{
    // An article reference is exactly "@Y", four characters and 'L' at index 6, not followed by a
    // digit; with a digit after the 'L' it is a line-number reference instead.
    return IstYRef(t) && strnlen(t, 7) >= 7 && t[6] == 'L' && !(t[7] >= '0' && t[7] <= '9');
}

int YRefIstKennung(const char* t)
{
    // An identifier reference is exactly seven characters long and ends in 'K' or 'B'.
    return IstYRef(t) && strnlen(t, 8) == 7 && (t[6] == 'K' || t[6] == 'B');
}

int YRefLaenge(const char* t)
{
    if (!IstYRef(t)) return 0;
    // The length counts the "@Y"; it is 0 when the text is not a reference.
    int n = 2;
    while (t[n] && YRefZeichen(t[n])) ++n;
    return n;
}

int YRefZerlegen(const char* t, YREF* r)
{
    *r = YREF{};
    if (!IstYRef(t)) return -1;
    int ende = YRefLaenge(t);
    std::string s(t + 2, static_cast<size_t>(ende - 2));
    // At least the four id characters and one field character must follow "@Y".
    if (s.size() < 5) return -1;
    for (int i = 0; i < 4; ++i)
        if (tvHex(s[i]) < 0) return -1;
    r->id = 0;
    // The id is the first four characters read as hex: "01A2" gives 418.
    for (int i = 0; i < 4; ++i) r->id = r->id * 16 + static_cast<uint32_t>(tvHex(s[i]));
    size_t i = 4;
    // A '<', '>' or '^' after the field letter makes a three-character field such as "P>S". The
    // clamp keeps the field within the reference.
    size_t fl = (s.size() > i + 1 && (s[i + 1] == '<' || s[i + 1] == '>' || s[i + 1] == '^')) ? 3 : 1;
    fl = fl > s.size() - i ? s.size() - i : fl;
    std::memcpy(r->feld, s.data() + i, fl);
    i += fl;
    auto zahl = [&](int* z) {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Numbers stop growing at 100000; their further digits are still consumed.
            if (*z < 100000) *z = *z * 10 + (s[i] - '0');
            ++i;
        }
    };
    zahl(&r->zeile);
    size_t a = 0;
    while (i < s.size() && tvBuchstabe(s[i])) {
        // Kind letters beyond the field's capacity are skipped.
        if (a < sizeof r->art - 1) r->art[a++] = s[i];
        ++i;
    }
    zahl(&r->nr);
    r->plus = i < s.size() && s[i] == '+';
    return 0;
}

void YRefKontextSetzen(int kennung, int position)
{
    tvKontextKennung = kennung;
    tvKontextPosition = position;
}

namespace {

// A component text line; an "@L" line becomes the article field.
std::string tvTextZeile(uint32_t id, const char* art, int nr, int zeile)
{
    char z[TEXTVARWERTSUP + 1];
    GtxTextHolen(z, sizeof z, id, art, nr, zeile);
    // A line that is itself an "@L" reference is replaced by that article field of the component.
    if (z[0] == '@' && z[1] == 'L') LRefAufloesen(id, z, sizeof z);
    return z;
}

}  // namespace

void YRefAufloesen(char* text, size_t kap)
{
    // With bmuse off, or a reference that does not parse, the text is left unchanged.
    if (!tvEinst()->bmuse) return;
    YREF r;
    if (YRefZerlegen(text, &r) != 0) return;
    // One byte larger than the kind, so "U" plus the longest kind still fits.
    char art[sizeof r.art + 1];
    // No kind means the main component "H". A sub kind not starting with 'U' gets the 'U' put
    // before it.
    if (!r.art[0])
        strkopie(art, "H", 1);
    else if (BtlIstUnter(r.art) && r.art[0] != 'U')
        std::snprintf(art, sizeof art, "U%s", r.art);
    else
        strkopie(art, r.art, static_cast<int>(sizeof art) - 1);
    char w[TEXTVARWERTSUP + 1] = "";
    ModBauteil b{};
    switch (r.feld[0]) {
    case 'B':
    case 'K':
        BMKennungHolen(w, sizeof w, r.id);
        // 'B' and 'K' give the identifier, with the stem of its drawing only under the identifier
        // context and only for a placed component.
        if (tvKontextKennung && BtlSuchen(r.id, art, r.nr, &b) && b.platziert) ZeiStammVorsetzen(w, sizeof w, b.ze);
        break;
    case 'F':
        // 'F' gives the stem of the drawing holding the placed component; otherwise it is empty.
        if (BtlSuchen(r.id, art, r.nr, &b) && b.platziert) ZeiStamm(w, sizeof w, b.ze);
        break;
    case 'L': {
        ModGeraet g{};
        GesHolen(r.id, &g);
        // 'L' gives the article field chosen by the line number.
        ArtFeld(w, sizeof w, g.artnr, r.zeile);
        break;
    }
    case 'P': {
        char zweit[TEXTVARWERTSUP + 1];
        // "P>S", "P<S", "P^S": the page form; "…P" (or no letter) the cross-reference or column form.
        const int modus = r.feld[2] == 'S' ? 1 : 0;
        if (r.feld[1] == '>' || r.feld[1] == '<') {
            HulVerweisPositionen(w, zweit, sizeof w, r.id, art, r.nr, modus);
            if (r.feld[1] == '<') strkopie(w, zweit, TEXTVARWERTSUP);
        } else if (r.feld[1] == '^') {
            BtlPositionAlt(w, sizeof w, r.id, art, r.nr, modus);
        } else {
            BtlPositionText(w, sizeof w, r.id, art, r.nr);
        }
        if (tvKontextPosition && BtlSuchen(r.id, art, r.nr, &b) && b.platziert) ZeiStammVorsetzen(w, sizeof w, b.ze);
        break;
    }
    case 'T':
        // Lines are counted from 1; 0 is treated like 1.
        tvKopie(w, sizeof w, tvTextZeile(r.id, art, r.nr, r.zeile > 0 ? r.zeile - 1 : 0));
        break;
    case 'U':
    case 'Z':
        if (r.feld[0] == 'U') {
            GtxTextHolen(w, sizeof w, r.id, art, r.nr, 99);
        } else {
            ZtxTextHolen(w, sizeof w, r.id, art, r.nr, r.zeile);
        }
        BtlSuchen(r.id, art, r.nr, &b);
        // Without a line 99 the number field names a sub component (a number
        // given on the equipment page is kept there only), then its text; a
        // main component is named by its text.
        if (r.feld[0] == 'U' && strleer(w)) strkopie(w, strleer(b.bs) || art[0] == 'H' ? b.kb : b.bs, TEXTVARWERTSUP);
        // The component's text may itself hold variables. They are resolved at the component's
        // position and nested within the tvTiefe limit.
        TextVarErsetzen(w, sizeof w, b.x, b.y);
        break;
    default:
        return;  // left as it is
    }
    std::string wert = w;
    // '+' puts the main component's first text line and ':' before the value.
    if (r.plus) wert = tvTextZeile(r.id, "H", 0, 0) + ":" + wert;
    tvKopie(text, kap, wert);
}

// ---- "@L" references, articles, identifiers ---------------------------------

int LRefNummer(const char* t)
{
    if (!t || t[0] != '@' || t[1] != 'L') return 0;
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    // "@L07" gives 7, "@L12" gives 12 and "@L5" gives 5. "@L25" gives only 2, because two digits
    // are read only after '0' or '1'. "@L" gives 0.
    if ((t[2] == '0' || t[2] == '1') && ziffer(t[3])) return (t[2] - '0') * 10 + (t[3] - '0');
    return ziffer(t[2]) ? t[2] - '0' : 0;
}

void LRefAufloesen(uint32_t id, char* text, size_t kap)
{
    // Only a text starting with "@L" is replaced, and then wholly by the article field.
    if (!text || text[0] != '@' || text[1] != 'L') return;
    ModGeraet g{};
    GesHolen(id, &g);
    ArtFeld(text, kap, g.artnr, LRefNummer(text));
}

void ArtFeld(char* aus, size_t kap, const char* artnr, int n)
{
    std::string nummer = artnr ? artnr : "";
    ModArtikel a{};
    int da = ArtSuchen(nummer.c_str(), &a);
    // Field 1 is the catalogue number when the article is found. Fields 2 to 11 are its texts 0 to
    // 9, empty when it is not found. Any other n, or field 1 of an unknown article, gives the
    // number as passed.
    if (n == 1 && da) {
        tvKopie(aus, kap, tvFeld(a.nummer, sizeof a.nummer));
    } else if (n >= 2 && n <= 11) {
        tvKopie(aus, kap, da ? tvFeld(a.text[n - 2], sizeof a.text[0]) : "");
    } else {
        tvKopie(aus, kap, nummer);
    }
}

// The alternative identifier applies only when bmnorm is set and kg is not marked with a leading
// '!'.
int BMKennAltAktiv(const ModGeraet* g) { return g->kg[0] != '!' && tvEinst()->bmnorm != 0; }
int BMKennMarkiert(const char* text) { return text && text[0] == '!'; }

const char* BMKennung(const ModGeraet* g)
{
    // The alternative identifier kz is used only when it applies and is non-empty; otherwise kg.
    return BMKennAltAktiv(g) && g->kz[0] ? g->kz : g->kg;
}
