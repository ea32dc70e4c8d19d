// In-place text editing, word and field splitting, tabs, environment
// references and the number-text ring; see texte.h. Calls speicher,
// vergleich (case maps) and the environment of platform/orte.
#include "support/texte.h"

#include <charconv>
#include <cstring>
#include <string>

#include "platform/dateien/orte.h"
#include "support/vergleich.h"

namespace {

// Edits NUL-terminated texts in place, splits them into words and fields, expands tabs and
// environment references, and formats numbers. The helpers at the top clamp a copy to the target's
// capacity and shift the rest of a text down after its front is cut. The splitting functions take
// their piece from the front or back of s, so s shrinks with each call. Number texts go into a
// shared ring: each call takes the next slot, so a returned pointer holds its text only until
// TEXTRINGSUP later number-text calls reuse that slot.
char texRing[TEXTRINGSUP][ZAHLTEXTSUP + 1];
int texRingIndex = 0;

// Hands out slots round-robin: with 20 slots, the 21st call returns the first buffer again and
// overwrites its text.
char* texRingNaechster()
{
    char* p = texRing[texRingIndex];
    texRingIndex = (texRingIndex + 1) % TEXTRINGSUP;
    return p;
}

inline size_t texLaenge(const char* s)
{
    return std::strlen(s);
}

// Largest text length a buffer of `groesse` bytes holds.
inline size_t texRaum(size_t groesse)
{
    // A zero capacity holds nothing; otherwise one byte is kept for the terminator.
    return groesse == 0 ? 0 : groesse - 1;
}

// Copies n bytes of q to the target cut to its capacity; terminates; returns
// the length stored.
int texAblegen(char* ziel, size_t groesse, const char* q, size_t n)
{
    // With zero capacity nothing is written, not even a terminator.
    if (groesse == 0) {
        return 0;
    }
    if (n > groesse - 1) {
        n = groesse - 1;
    }
    // memmove allows q to overlap the target.
    std::memmove(ziel, q, n);
    ziel[n] = '\0';
    return static_cast<int>(n);
}

// Removes n characters at the front of s.
void texVorneWeg(char* s, size_t n)
{
    size_t len = texLaenge(s);
    if (n > len) {
        n = len;
    }
    // Moves len - n + 1 bytes so the terminator comes along; an n beyond the length empties s.
    std::memmove(s, s + n, len - n + 1);
}

}  // namespace

int strrtrim(char* s)
{
    size_t n = texLaenge(s);
    // Returns 1 when text remains after trimming, 0 when s was empty or all white space.
    while (n > 0 && istweiss(static_cast<unsigned char>(s[n - 1]))) {
        --n;
    }
    s[n] = '\0';
    return n > 0 ? 1 : 0;
}

int strtrim(char* s)
{
    size_t vorne = 0;
    // The terminator is not white space, so this stops at the end of an all-blank text.
    while (istweiss(static_cast<unsigned char>(s[vorne]))) {
        ++vorne;
    }
    if (vorne > 0) {
        texVorneWeg(s, vorne);
    }
    return strrtrim(s);
}

void zeilenendeweg(char* s)
{
    // Cuts at the first CR or LF, so anything after a line end is dropped as well.
    s[std::strcspn(s, "\r\n")] = '\0';
    strrtrim(s);
}

int strleer(const char* s)
{
    // An empty text counts as blank and yields 1.
    for (; *s != '\0'; ++s) {
        if (!istweiss(static_cast<unsigned char>(*s))) {
            return 0;
        }
    }
    return 1;
}

int strkopie(char* ziel, size_t groesse, const char* quelle, int n)
{
    if (n < 0) {
        n = 0;
    }
    // strnlen stops at the terminator or at n; a negative n copies nothing but still terminates
    // when groesse > 0.
    return texAblegen(ziel, groesse, quelle, strnlen(quelle, static_cast<size_t>(n)));
}

int strkopieohne(char* ziel, size_t groesse, const char* quelle, int n)
{
    if (n < 0) {
        n = 0;
    }
    // Limited by n and by groesse with no terminator, so the target can be a field inside a larger
    // record.
    size_t m = strnlen(quelle, static_cast<size_t>(n));
    if (m > groesse) {
        m = groesse;
    }
    std::memmove(ziel, quelle, m);
    return static_cast<int>(m);
}

void strueberschreiben(char* ziel, size_t groesse, const char* quelle)
{
    size_t m = strnlen(quelle, groesse);
    std::memmove(ziel, quelle, m);
}

void strbreite(char* ziel, size_t groesse, const char* quelle, int n)
{
    if (groesse == 0) {
        return;
    }
    // Example: groesse 6, quelle "ab", n 8: the width is clamped to 5, giving "ab" plus three
    // blanks and a terminator at index 5.
    size_t breite = n > 0 ? static_cast<size_t>(n) : 0;
    if (breite > groesse - 1) {
        breite = groesse - 1;
    }
    size_t m = strnlen(quelle, breite);
    std::memmove(ziel, quelle, m);
    std::memset(ziel + m, ' ', breite - m);
    ziel[breite] = '\0';
}

char* strfuellen(char* puffer, size_t groesse, int n, char c)
{
    if (groesse == 0) {
        return puffer;
    }
    size_t m = n > 0 ? static_cast<size_t>(n) : 0;
    if (m > groesse - 1) {
        m = groesse - 1;
    }
    std::memset(puffer, c, m);
    puffer[m] = '\0';
    return puffer;
}

void leerauffuellen(char* s, const char* vorlage)
{
    // Stops at the end of the shorter text; only blanks in s take the template's byte at the same
    // index.
    for (size_t i = 0; s[i] != '\0' && vorlage[i] != '\0'; ++i) {
        if (s[i] == ' ') {
            s[i] = vorlage[i];
        }
    }
}

char* streinfuegen(const char* einfuegung, char* s, size_t groesse, int position)
{
    size_t raum = texRaum(groesse);
    size_t len = texLaenge(s);
    if (len > raum) {
        return s;  // not a text of this capacity: leave it alone
    }
    size_t pos = position < 0 ? 0 : static_cast<size_t>(position);
    if (pos > len) {
        pos = len;
    }
    // The insertion may lie inside s itself; work on a copy of it.
    std::string e(einfuegung);
    // Example: groesse 8 (room 7), s "abcde", position 2, insertion "XYZ": ein = 3 and rest is cut
    // from 3 to 2, giving "abXYZcd"; the "e" is lost.
    size_t ein = e.size() < raum - pos ? e.size() : raum - pos;
    size_t rest = len - pos;
    if (rest > raum - pos - ein) {
        rest = raum - pos - ein;
    }
    // The tail moves first, then the insertion fills the gap; the ranges overlap, hence memmove.
    std::memmove(s + pos + ein, s + pos, rest);
    std::memcpy(s + pos, e.data(), ein);
    s[pos + ein + rest] = '\0';
    return s;
}

void strloeschen(char* s, int position, int n)
{
    // A non-positive n, a negative position or a position at or past the end leaves s unchanged.
    if (n <= 0 || position < 0) {
        return;
    }
    size_t len = texLaenge(s);
    size_t pos = static_cast<size_t>(position);
    if (pos >= len) {
        return;
    }
    size_t m = static_cast<size_t>(n);
    if (m > len - pos) {
        m = len - pos;
    }
    // The byte count includes the terminator.
    std::memmove(s + pos, s + pos + m, len - pos - m + 1);
}

int zeichenweg(char* s, char c)
{
    char* z = s;
    for (const char* q = s; *q != '\0'; ++q) {
        if (*q != c) {
            *z++ = *q;
        }
    }
    // If any c was removed, z stops below the old end, where an old non-zero byte still sits; so
    // this is true exactly when something was removed.
    bool weg = *z != '\0';
    *z = '\0';
    return weg ? 1 : 0;
}

int zeichentausch(char* s, char von, char nach)
{
    int getauscht = 0;
    for (; *s != '\0'; ++s) {
        if (*s == von) {
            *s = nach;
            getauscht = 1;
        }
    }
    return getauscht;
}

int zeichenpos(const char* s, char c)
{
    const char* p = std::strchr(s, c);
    // strchr finds the terminator when c is '\0', so that case is turned into -1.
    return p != nullptr && c != '\0' ? static_cast<int>(p - s) : -1;
}

int zeichenposr(const char* s, char c)
{
    const char* p = std::strrchr(s, c);
    return p != nullptr && c != '\0' ? static_cast<int>(p - s) : -1;
}

int zeichenausmenge(const char* s, const char* menge)
{
    size_t i = std::strcspn(s, menge);
    // strcspn stops at the terminator when no byte of the set occurs, which gives -1.
    return s[i] != '\0' ? static_cast<int>(i) : -1;
}

int nurzeichen(const char* s, const char* menge)
{
    // An empty s yields 1 for any set.
    return s[std::strspn(s, menge)] == '\0' ? 1 : 0;
}

int nurziffern(const char* s)
{
    return nurzeichen(s, "0123456789");
}

int strpos(const char* s, const char* teil)
{
    // An empty s yields -1 even for an empty part; on a non-empty s, strstr finds an empty part at
    // 0.
    if (*s == '\0') {
        return -1;
    }
    const char* p = std::strstr(s, teil);
    return p != nullptr ? static_cast<int>(p - s) : -1;
}

int strposi(const char* s, const char* teil)
{
    if (*s == '\0') {
        return -1;
    }
    for (size_t i = 0; s[i] != '\0'; ++i) {
        size_t k = 0;
        // Case-blind comparison through zgross from each start i; a match is found when teil runs
        // out.
        while (teil[k] != '\0' && zgross(static_cast<unsigned char>(s[i + k])) ==
                                      zgross(static_cast<unsigned char>(teil[k]))) {
            ++k;
        }
        if (teil[k] == '\0') {
            return static_cast<int>(i);
        }
    }
    return *teil == '\0' ? 0 : -1;
}

int strersetzen(char* s, size_t groesse, const char* alt, const char* neu, int limit)
{
    int i = strpos(s, alt);
    if (i < 0) {
        return -1;
    }
    size_t la = texLaenge(alt);
    // Both the new text and the old length are taken before s is changed, since strloeschen shifts
    // s.
    std::string n(neu);
    size_t neuLaenge = texLaenge(s) - la + n.size();
    // The new length is checked before s is touched, so on -1 s is unchanged. Only the first
    // occurrence is replaced. Example: s "a-b-c", alt "-", neu "::" gives length 6, which needs
    // groesse of at least 7.
    if ((limit > 0 && neuLaenge > static_cast<size_t>(limit)) || neuLaenge > texRaum(groesse)) {
        return -1;
    }
    strloeschen(s, i, static_cast<int>(la));
    streinfuegen(n.c_str(), s, groesse, i);
    return i;
}

char* strende(char* s)
{
    return s + texLaenge(s);
}

const char* strende(const char* s)
{
    return s + texLaenge(s);
}

void strgross(char* s)
{
    for (; *s != '\0'; ++s) {
        *s = static_cast<char>(zgross(static_cast<unsigned char>(*s)));
    }
}

void strklein(char* s)
{
    for (; *s != '\0'; ++s) {
        *s = static_cast<char>(zklein(static_cast<unsigned char>(*s)));
    }
}

int wortab(char* ziel, size_t groesse, char* s)
{
    // Trimming first keeps leading blanks from yielding an empty word; the whole word leaves s
    // even when ziel holds only part of it.
    strtrim(s);
    size_t n = 0;
    while (s[n] != '\0' && !istweiss(static_cast<unsigned char>(s[n]))) {
        ++n;
    }
    int gespeichert = texAblegen(ziel, groesse, s, n);
    texVorneWeg(s, n);
    strtrim(s);
    return gespeichert;
}

int wortabhinten(char* ziel, size_t groesse, char* s)
{
    strtrim(s);
    size_t len = texLaenge(s);
    size_t beginn = len;
    while (beginn > 0 && !istweiss(static_cast<unsigned char>(s[beginn - 1]))) {
        --beginn;
    }
    // The word starts behind the last white space, or at 0 when the text is a single word.
    int gespeichert = texAblegen(ziel, groesse, s + beginn, len - beginn);
    s[beginn] = '\0';
    // Cutting at the word's start and trimming again removes the separating white space.
    strrtrim(s);
    return gespeichert;
}

long zahlab(char* s)
{
    size_t i = 0;
    while (istweiss(static_cast<unsigned char>(s[i]))) {
        ++i;
    }
    bool negativ = false;
    if (s[i] == '-') {
        negativ = true;
        ++i;
    }
    long wert = 0;
    constexpr long grenze = 2147483647L;
    while (s[i] >= '0' && s[i] <= '9') {
        // Digits stop being added once the value passes the limit, so a long cannot overflow. The
        // remaining digits are still consumed. Example: "99999999999" yields 2147483647.
        if (wert <= grenze) {
            wert = wert * 10 + (s[i] - '0');
        }
        ++i;
    }
    if (wert > grenze) {
        wert = grenze;  // saturated, as no caller expects more than 32 bits
    }
    while (istweiss(static_cast<unsigned char>(s[i]))) {
        ++i;
    }
    // Removes the sign, the digits and the trailing white space from s; with no digits, the result
    // is 0 and only white space and a '-' go.
    texVorneWeg(s, i);
    return negativ ? -wert : wert;
}

uint32_t hexwert(const char* s)
{
    while (istweiss(static_cast<unsigned char>(*s))) {
        ++s;
    }
    uint32_t wert = 0;
    // No "0x" prefix is taken; reading stops at the first non-hex byte, and more than 8 digits
    // wrap modulo 2^32.
    for (;; ++s) {
        char c = *s;
        int z;
        if (c >= '0' && c <= '9') {
            z = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            z = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            z = c - 'a' + 10;
        } else {
            break;
        }
        wert = wert * 16 + static_cast<uint32_t>(z);
    }
    return wert;
}

int feldab(char* ziel, size_t groesse, char* s, char trenner)
{
    // A '\0' separator takes the whole text as one field, because strchr would otherwise find the
    // terminator.
    const char* p = trenner != '\0' ? std::strchr(s, trenner) : nullptr;
    size_t n = p != nullptr ? static_cast<size_t>(p - s) : texLaenge(s);
    int gespeichert = texAblegen(ziel, groesse, s, n);
    // The separator leaves s too; with no separator, all of s is consumed.
    texVorneWeg(s, p != nullptr ? n + 1 : n);
    return gespeichert;
}

int feldabquot(char* ziel, size_t groesse, char* s, char trenner)
{
    int n = feldab(ziel, groesse, s, trenner);
    for (char q : {'"', '\''}) {
        // The same quote must stand at both ends of the stored field. Example: "'ab'" with n 4
        // becomes "ab" and yields 2.
        if (n >= 2 && ziel[0] == q && ziel[n - 1] == q) {
            ziel[n - 1] = '\0';
            texVorneWeg(ziel, 1);
            return n - 2;
        }
    }
    return n;
}

int quotfeldab(char* ziel, size_t groesse, char* s)
{
    char d = s[0];
    if (d == '\0') {
        return texAblegen(ziel, groesse, s, 0);
    }
    // The first byte is the delimiter. Example: "'ab'cd" gives ziel "ab" and leaves "'cd"; with no
    // closing delimiter, all of s is taken.
    const char* p = std::strchr(s + 1, d);
    size_t n = p != nullptr ? static_cast<size_t>(p - (s + 1)) : texLaenge(s + 1);
    int gespeichert = texAblegen(ziel, groesse, s + 1, n);
    texVorneWeg(s, n + 1);  // the closing delimiter stays in front
    return gespeichert;
}

int tabaufloesen(char* ziel, size_t groesse, const char* quelle, int breite)
{
    if (groesse == 0) {
        return 0;
    }
    // A width of 0 or less counts as 1, so each tab becomes one blank.
    size_t w = breite > 0 ? static_cast<size_t>(breite) : 1;
    size_t raum = groesse - 1;
    std::string q(quelle);  // the target may be the source
    size_t n = 0;
    for (char c : q) {
        if (c == '\t') {
            // The do-while adds at least one blank. Example with width 8: a tab at column 3 gives
            // 5 blanks, and a tab at column 8 gives 8 blanks.
            do {
                if (n >= raum) {
                    break;
                }
                ziel[n++] = ' ';
            } while (n % w != 0);
        } else if (n < raum) {
            ziel[n++] = c;
        }
        // Once the target is full, the rest of the source is dropped.
        if (n >= raum) {
            break;
        }
    }
    ziel[n] = '\0';
    return static_cast<int>(n);
}

void tabaufloesen8(char* s, size_t groesse)
{
    tabaufloesen(s, groesse, s, 8);
}

void tabeinsetzen8(char* s)
{
    size_t len = texLaenge(s);
    size_t z = 0;
    size_t i = 0;
    while (i < len) {
        if (s[i] != ' ') {
            s[z++] = s[i++];
            continue;
        }
        size_t ende = i;
        while (ende < len && s[ende] == ' ') {
            ++ende;
        }
        // Columns are those of the text as it was (z never passes i).
        bool tab = ende < len && ende % 8 == 0 && ende - i >= 2 && i + 8 >= ende;
        if (tab) {
            s[z++] = '\t';
        } else {
            for (size_t k = i; k < ende; ++k) {
                s[z++] = ' ';
            }
        }
        i = ende;
    }
    s[z] = '\0';
}

int tildeliste(char* liste, size_t groesse, const char* eintrag)
{
    // A list that does not start with '~', or is longer than the capacity, is restarted as "~".
    bool gueltig = liste[0] == '~' && texLaenge(liste) <= texRaum(groesse);
    size_t basis = gueltig ? texLaenge(liste) : 1;
    size_t e = texLaenge(eintrag);
    // Example: groesse 10, list "~ab~", entry "cd": 4 + 2 + 1 = 7 fits in 9, giving "~ab~cd~".
    if (groesse < 2 || basis + e + 1 > texRaum(groesse)) {
        return -1;
    }
    if (!gueltig) {
        liste[0] = '~';
    }
    std::memcpy(liste + basis, eintrag, e);
    liste[basis + e] = '~';
    liste[basis + e + 1] = '\0';
    return 0;
}

void StrKommaPunkt(char* s)
{
    zeichentausch(s, ',', '.');
}

void StrPunktKomma(char* s)
{
    zeichentausch(s, '.', ',');
}

void umgebungeinsetzen(char* s, size_t groesse)
{
    size_t raum = texRaum(groesse);
    size_t i = 0;
    while (s[i] != '\0') {
        size_t nameAnfang;
        char schluss;
        if (s[i] == '%') {
            nameAnfang = i + 1;
            schluss = '%';
        } else if (s[i] == '$' && s[i + 1] == '(') {
            nameAnfang = i + 2;
            schluss = ')';
        } else {
            ++i;
            continue;
        }
        const char* ende = std::strchr(s + nameAnfang, schluss);
        std::string wert;
        // Empty names, names longer than UMGEBUNGWERTSUP and unknown names are all skipped.
        if (ende != nullptr && ende > s + nameAnfang &&
            ende - (s + nameAnfang) <= UMGEBUNGWERTSUP &&
            plOrtUmgebung(std::string(s + nameAnfang, static_cast<size_t>(ende - (s + nameAnfang))).c_str(), &wert)) {
            if (wert.size() > static_cast<size_t>(UMGEBUNGWERTSUP)) {
                wert.resize(UMGEBUNGWERTSUP);
            }
            // Spans from the opening '%' or '$' through the closing delimiter. Example:
            // "$(HOME)/x" at i 0 gives a length of 7.
            size_t refLaenge = static_cast<size_t>(ende - s) + 1 - i;
            size_t len = texLaenge(s);
            // The value, already cut to UMGEBUNGWERTSUP, is put in only when the whole result fits
            // within the capacity.
            if (len - refLaenge + wert.size() <= raum) {
                std::memmove(s + i + wert.size(), s + i + refLaenge, len - i - refLaenge + 1);
                std::memcpy(s + i, wert.data(), wert.size());
                i += wert.size();  // the value is not expanded again
                continue;
            }
        }
        ++i;  // unknown or too long: left as written, scan on behind its first byte
    }
}

const char* StrAusInt(long wert)
{
    char* p = texRingNaechster();
    // The slot has one byte beyond ZAHLTEXTSUP for the terminator.
    auto r = std::to_chars(p, p + ZAHLTEXTSUP, wert);
    *r.ptr = '\0';
    return p;
}

const char* StrAusHex(uint32_t wert)
{
    char* p = texRingNaechster();
    char roh[16];
    auto r = std::to_chars(roh, roh + sizeof roh, wert, 16);
    size_t n = static_cast<size_t>(r.ptr - roh);
    // Pads to at least four upper-case digits (0xAB gives "00AB"); larger values use as many
    // digits as they need.
    size_t nullen = n < 4 ? 4 - n : 0;
    std::memset(p, '0', nullen);
    for (size_t k = 0; k < n; ++k) {
        p[nullen + k] = static_cast<char>(zgross(static_cast<unsigned char>(roh[k])));
    }
    p[nullen + n] = '\0';
    return p;
}

const char* StrAusDouble(double wert)
{
    char* p = texRingNaechster();
    auto r = std::to_chars(p, p + ZAHLTEXTSUP, wert, std::chars_format::fixed, 4);
    // Fixed notation with 4 decimals fails when a magnitude needs more than 40 characters; the
    // slot then gets 40 '*'.
    if (r.ec != std::errc()) {
        std::memset(p, '*', ZAHLTEXTSUP);
        p[ZAHLTEXTSUP] = '\0';
    } else {
        *r.ptr = '\0';
    }
    return p;
}
