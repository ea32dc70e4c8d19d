// DXF import, reading the file: lines and group-code pairs through a
// cursor, the numbers of the file (telling values that are none apart), and
// values decoded by the file's encoding into code page 1252, with the log
// lines written once per run.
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

std::string_view dxfTrim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A value into a field of kap bytes: cut, NUL-terminated.
void dxfFeld(char* ziel, size_t kap, std::string_view w)
{
    const size_t n = std::min(w.size(), kap - 1);
    if (n > 0) std::memcpy(ziel, w.data(), n);
    ziel[n] = '\0';
}

double dxfKappen(double v) { return v > DXFZAHLMAX ? DXFZAHLMAX : v < -DXFZAHLMAX ? -DXFZAHLMAX : v; }

// A number value of the file into *v (cut to DXFZAHLMAX). false, and *v 0,
// for a text that is no number: empty, letters ("abc", "1.5x"), "nan",
// "inf", or beyond the range of a double ("1e400"); a value too small for
// one ("1e-400") is 0.
bool dxfZahlLesen(std::string_view s, double* v)
{
    s = dxfTrim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    *v = 0;
    if (s.empty()) return false;
    const char* e = s.data() + s.size();
    double d = 0;
    const auto r = std::from_chars(s.data(), e, d);
    if (r.ptr != e) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Under- or overflow: the sign of the exponent tells; without one
        // only a value with nothing but zeros before its point underflows.
        const size_t x = s.find_first_of("eE");
        if (x != std::string_view::npos) return x + 1 < s.size() && s[x + 1] == '-';
        const size_t z = s.find_first_not_of("-0");
        return z == std::string_view::npos || s[z] == '.';
    }
    if (r.ec != std::errc() || !std::isfinite(d)) return false;
    *v = dxfKappen(d);
    return true;
}

int dxfGanzAus(double zahl)
{
    const double v = std::trunc(zahl);
    return static_cast<int>(v > DXFINTMAX ? DXFINTMAX : v < -DXFINTMAX ? -DXFINTMAX : v);
}

// A number outside the entities (header, tables, block base points): a
// value that is no number reads 0 and is logged.
double dxfZahlSonst(int code, std::string_view w)
{
    double v;
    if (!dxfZahlLesen(w, &v)) dxfKeineZahlMelden(code, w, nullptr);
    return v;
}

int dxfGanzSonst(int code, std::string_view w) { return dxfGanzAus(dxfZahlSonst(code, w)); }

// Tenths are whole tenths, cut as the drawing format asks; a value a mere
// floating-point remainder below (or above) a whole tenth is that tenth
// (44.99999999999999 degrees is 45, not 44.9).
int dxfZehntelSchnitt(double zehntel)
{
    const double r = std::round(zehntel);
    return static_cast<int>(std::fabs(zehntel - r) <= 1e-9 ? r : std::trunc(zehntel));
}

// Degrees to tenths within one turn.
int dxfZehntel(double grad)
{
    if (!std::isfinite(grad)) return 0;
    return dxfZehntelSchnitt(std::fmod(grad, 360.0) * 10);
}

// Degrees to tenths within one turn, to the nearest tenth.
int dxfZehntelRund(double grad)
{
    if (!std::isfinite(grad)) return 0;
    int z = static_cast<int>(std::round(std::fmod(grad, 360.0) * 10)) % 3600;
    return z < 0 ? z + 3600 : z;
}

// "%.4f" without the process locale.
std::string dxfF(double v)
{
    char t[400];
    auto r = std::to_chars(t, t + sizeof t - 1, v, std::chars_format::fixed, 4);
    return std::string(t, r.ptr);
}

// A log line once per run (per key, the line itself when none is given):
// a name missing a thousand times is one line.
void dxfLogEinmal(const std::string& zeile, const std::string& schluessel)
{
    if (dxfL->gemeldet.insert(schluessel.empty() ? zeile : schluessel).second) DxfLog("%s", zeile.c_str());
}

void dxfUtf8(std::string* u, char32_t z)
{
    // A control character is a blank; NUL and a lone surrogate are no
    // character at all (the replacement character, '?' in the end).
    if (z < 0x20) z = z == 0 ? 0xFFFD : ' ';
    if (z >= 0xD800 && z <= 0xDFFF) z = 0xFFFD;
    if (z < 0x80) {
        *u += static_cast<char>(z);
    } else if (z < 0x800) {
        *u += static_cast<char>(0xC0 | (z >> 6));
        *u += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        *u += static_cast<char>(0xE0 | (z >> 12));
        *u += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        *u += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        *u += '?';
    }
}

// CAD programs write the diameter sign as U+2300; code page 1252 has none,
// and "%%c" gives 0xF8 for it, so U+2300 is 0xF8 too.
constexpr char32_t DXFDURCHMESSER = 0x2300;

int dxfHex(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// A value of the file as a text of the system (code page 1252): the bytes
// read by the file's encoding, "\U+xxxx" as its character, and in texts the
// control codes %%d, %%p, %%c and %%% as degree, plus-minus, diameter
// (0xF8) and percent. A character code page 1252 lacks becomes '?', with one log line
// for the text.
std::string dxfDekodieren(std::string_view w, bool text)
{
    bool einfach = true, hoch = false;
    for (char c : w) {
        if (static_cast<unsigned char>(c) >= 0x80) hoch = true;
        if (hoch || c == '\\' || (text && c == '%')) einfach = false;
    }
    if (einfach) return std::string(w);
    std::string u;  // UTF-8
    // Each text or name once, however often it is read.
    auto einmal = [&](char art) { return dxfL->gemeldet.insert(std::string(1, art) + std::string(w)).second; };
    if (dxfL->kodierung == DXF_UTF8 && plCpUtf8Gueltig(w)) {
        u = w;
    } else if (hoch && plCpUtf8Gueltig(w)) {
        // UTF-8 under a single-byte code page (programs that write the
        // older versions in UTF-8): in code page 1252 such bytes would be
        // pairs like "\xC3\xBC", which no text holds.
        u = w;
        if (einmal('\x01')) ++dxfL->bericht.utf8Erkannt;
    } else if (dxfL->kodierung == DXF_CP850) {
        std::string a(w);
        for (char& c : a) c = static_cast<char>(ZeichenOemAnsi(static_cast<unsigned char>(c)));
        u = plCpNachUtf8(a);
    } else {
        u = plCpNachUtf8(w);
        if (hoch && !dxfL->bericht.codepageFremd.empty() && einmal('\x02')) ++dxfL->bericht.codepageTexte;
    }
    std::string v;
    v.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        if (u[i] == '\\' && i + 6 < u.size() && (u[i + 1] == 'U' || u[i + 1] == 'u') && u[i + 2] == '+') {
            int h[4] = {dxfHex(u[i + 3]), dxfHex(u[i + 4]), dxfHex(u[i + 5]), dxfHex(u[i + 6])};
            if (h[0] >= 0 && h[1] >= 0 && h[2] >= 0 && h[3] >= 0) {
                const char32_t z = static_cast<char32_t>(h[0] << 12 | h[1] << 8 | h[2] << 4 | h[3]);
                dxfUtf8(&v, z == DXFDURCHMESSER ? 0xF8 : z);
                i += 6;
                continue;
            }
        }
        if (u.compare(i, 3, "\xE2\x8C\x80") == 0) {  // the diameter sign itself, in UTF-8
            dxfUtf8(&v, 0xF8);
            i += 2;
            continue;
        }
        if (text && u[i] == '%' && i + 2 < u.size() && u[i + 1] == '%') {
            const char k = static_cast<char>(zklein(static_cast<unsigned char>(u[i + 2])));
            const char32_t z = k == 'd' ? 0xB0 : k == 'p' ? 0xB1 : k == 'c' ? 0xF8 : k == '%' ? '%' : 0;
            if (z != 0) {
                dxfUtf8(&v, z);
                i += 2;
                continue;
            }
        }
        v += u[i];
    }
    int ersetzt = 0;
    std::string r = plCpAusUtf8(v, &ersetzt);
    if (ersetzt > 0) {
        // A text each time it is read (each is emitted once), a name once.
        const std::string zeile =
            "\"" + r + "\": " + std::to_string(ersetzt) + " Zeichen ohne Entsprechung in Codepage 1252 durch '?' ersetzt";
        if (dxfL->gemeldet.insert(zeile).second) {
            DxfLog("%s", zeile.c_str());
        } else if (!text) {
            return r;
        }
        dxfL->bericht.ersetztZeichen += ersetzt;
        ++dxfL->bericht.ersetztTexte;
    }
    return r;
}

// The end of the line that starts at p: its LF, or ende. Lines are short,
// so eight bytes are looked at a time rather than calling memchr per line.
inline const char* dxfZeilenEnde(const char* p, const char* ende)
{
    constexpr uint64_t eins = 0x0101010101010101ull, hoch = 0x8080808080808080ull, lf = eins * '\n';
    while (ende - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        const uint64_t x = w ^ lf;
        const uint64_t t = (x - eins) & ~x & hoch;
        if (t != 0) return p + (__builtin_ctzll(t) >> 3);
        p += 8;
    }
    while (p < ende && *p != '\n') ++p;
    return p;
}

// One line from the cursor on, without its CR LF or LF; false at the end
// of the data.
bool dxfZeile(DxfCursor* c, std::string_view* z)
{
    if (c->p >= c->ende) return false;
    const char* e = dxfZeilenEnde(c->p, c->ende);
    std::string_view s(c->p, static_cast<size_t>(e - c->p));
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    *z = s;
    c->p = e < c->ende ? e + 1 : c->ende;
    return true;
}

// The code line at the cursor (there is one); -1 for a line that is no
// number, which no rule takes.
int dxfCodeZeile(DxfCursor* c)
{
    // Three wide, blanks in front, then CR LF or LF, as nearly every writer
    // gives it: read without a branch on the digits.
    if (c->ende - c->p >= 8) {
        uint64_t w;
        std::memcpy(&w, c->p, 8);
        const unsigned b0 = w & 0xFF, b1 = (w >> 8) & 0xFF, b2 = (w >> 16) & 0xFF;
        const unsigned d0 = b0 - '0', d1 = b1 - '0', d2 = b2 - '0';
        const bool z0 = d0 <= 9, z1 = d1 <= 9, l0 = b0 == ' ', l1 = b1 == ' ';
        const bool drei = (d2 <= 9) & ((z1 & (z0 | l0)) | (l1 & l0));
        const unsigned ende = (w >> 24) & 0xFFFF;
        const int lang = ende == ('\r' | '\n' << 8) ? 5 : (ende & 0xFF) == '\n' ? 4 : 0;
        if (drei && lang != 0) {
            c->p += lang;
            return static_cast<int>((z0 ? d0 : 0) * 100 + (z1 ? d1 : 0) * 10 + d2);
        }
    }
    // Blanks, up to six digits, CR LF or LF.
    const char* q = c->p;
    while (q < c->ende && *q == ' ') ++q;
    int v = 0;
    const char* ziffern = q;
    while (q < c->ende && q - ziffern < 6 && *q >= '0' && *q <= '9') v = v * 10 + (*q++ - '0');
    if (q > ziffern && q < c->ende && *q == '\r') ++q;
    if (q > ziffern && q < c->ende && *q == '\n') {
        c->p = q + 1;
        return v;
    }
    // Anything else: the trimmed line, all of it a number.
    std::string_view k;
    dxfZeile(c, &k);
    k = dxfTrim(k);
    auto r = std::from_chars(k.data(), k.data() + k.size(), v);
    return (r.ec == std::errc() && r.ptr == k.data() + k.size()) ? v : -1;
}

// Reads one pair; false at the end of the data. A code line that is no
// number gives code -1, which no rule takes.
bool dxfPaar(DxfCursor* c, int* code, std::string_view* wert)
{
    if (c->p >= c->ende) return false;
    *code = dxfCodeZeile(c);
    // Codes 10 to 79 hold numbers, nearly always a plain decimal (after
    // blanks) right up to the line's end: read once here, with the line.
    // Anything else (a sign, blanks after it, no number) takes the general
    // way below.
    c->zahlDa = false;
    if (static_cast<unsigned>(*code - 10) < 70u) {
        const char* a = c->p;
        while (a < c->ende && *a == ' ') ++a;
        const char* e = dxfZeilenEnde(a, c->ende);
        const char* s = e > a && e[-1] == '\r' ? e - 1 : e;
        double v;
        const auto r = std::from_chars(a, s, v);
        if (s > a && r.ec == std::errc() && r.ptr == s && std::isfinite(v)) {
            *wert = std::string_view(a, static_cast<size_t>(s - a));
            c->zahl = dxfKappen(v);
            c->zahlDa = true;
            c->p = e < c->ende ? e + 1 : c->ende;
            return true;
        }
    }
    std::string_view w;
    // A code line at the very end: its value, missing, is where the file ends.
    if (!dxfZeile(c, &w)) w = std::string_view(c->ende, 0);
    // Texts keep their blanks; every other value is trimmed.
    *wert = *code == 1 ? w : dxfTrim(w);
    return true;
}

}  // namespace dxfimp
