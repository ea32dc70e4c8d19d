// Parser of resource scripts (see rcparser.h for the syntax). Prefix `rc`.
// One pass per script: a tokenizer over the UTF-8 bytes, then a recursive
// reader per statement. #include reads the named file through the caller's
// reader and goes on with its tokens; #define names are module-wide.
#include "platform/dateien/rcparser.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>
#include <stdexcept>

#include "platform/basis/cp1252.h"
#include "platform/basis/zeichen.h"

namespace {

// ---- Errors ------------------------------------------------------------------

struct RcFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every parse error is raised here as an RcFehler whose text has the form "file:line: message".
// rcModulParsen catches it and hands that text to its caller. For example, datei "res/a.rc", zeile
// 7 and text "x" give "res/a.rc:7: x".
[[noreturn]] void rcFehler(const std::string& datei, int zeile, const std::string& text)
{
    throw RcFehler(datei + ":" + std::to_string(zeile) + ": " + text);
}

// ---- Tokens ------------------------------------------------------------------

enum class RcTokArt { Ende, Wort, Zahl, Text, Zeichen, Raute };

// One lexical unit. zahl is set only for Zahl tokens, and for those text keeps the spelling as
// written. zeile is the line where the token starts; the directive reader compares it to decide
// which tokens belong to a '#' line.
struct RcToken {
    RcTokArt art = RcTokArt::Ende;
    std::string text;     // word, the character, or the CP1252 bytes of a string
    long long zahl = 0;
    int zeile = 0;
};

// Upper-cases byte by byte through plZeichenGross. The result is the gross key that names are
// compared by, so "Haupt" and "HAUPT" name the same resource.
std::string rcGross(const std::string& s)
{
    std::string r = s;
    for (char& c : r) {
        c = static_cast<char>(plZeichenGross(static_cast<unsigned char>(c)));
    }
    return r;
}

// Only ASCII letters and '_' start a word. A UTF-8 byte outside quotes therefore reaches the final
// branch of alle and is reported as an unexpected character.
bool rcIstWortAnfang(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool rcIstWortZeichen(char c)
{
    return rcIstWortAnfang(c) || (c >= '0' && c <= '9');
}

// Returns -1 for any byte that is not a hex digit. The \x escape tests both digits for a negative
// value before it combines them.
int rcHexWert(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits one script into tokens. '#' at the start of a line gives a Raute
// token; the directive's words follow on the same line.
class RcZerleger {
public:
    // t_ is a reference, so the script text must outlive the tokenizer; in skript both live in the
    // same scope.
    RcZerleger(const std::string& datei, const std::string& text) : datei_(datei), t_(text) {}

    // Returns every token of the script followed by exactly one Ende token. Lauf depends on that
    // last token: nehmen never steps past Ende, so a reader that keeps taking tokens at the end of
    // a file sees Ende again instead of leaving the vector.
    std::vector<RcToken> alle()
    {
        std::vector<RcToken> r;
        r.reserve(t_.size() / 6 + 16);  // about a token per six characters: few moves
        // True before the first token and after any skipped newline. A token on the same line
        // clears it, which is how '#' is confined to the start of a line.
        bool zeilenAnfang = true;
        while (true) {
            bool neueZeile = ueberspringen();
            if (neueZeile) zeilenAnfang = true;
            if (p_ >= t_.size()) break;
            RcToken tok;
            tok.zeile = zeile_;
            char c = t_[p_];
            if (c == '#') {
                if (!zeilenAnfang) rcFehler(datei_, zeile_, "'#' nur am Zeilenanfang");
                tok.art = RcTokArt::Raute;
                ++p_;
            } else if (c == '"') {
                tok.art = RcTokArt::Text;
                tok.text = text();
            } else if (c >= '0' && c <= '9') {
                tok.art = RcTokArt::Zahl;
                tok.zahl = zahl(tok.text);
            } else if (rcIstWortAnfang(c)) {
                tok.art = RcTokArt::Wort;
                size_t a = p_;
                while (p_ < t_.size() && rcIstWortZeichen(t_[p_])) ++p_;
                tok.text = t_.substr(a, p_ - a);
            } else if (c != '\0' && std::strchr(",|+-~(){}", c) != nullptr) {
                tok.art = RcTokArt::Zeichen;
                tok.text = std::string(1, c);
                ++p_;
            } else {
                rcFehler(datei_, zeile_, std::string("unerwartetes Zeichen '") + c + "'");
            }
            zeilenAnfang = false;
            r.push_back(std::move(tok));
        }
        RcToken ende;
        ende.zeile = zeile_;
        r.push_back(ende);
        return r;
    }

private:
    // Skips blanks and comments; true when a line end was passed.
    bool ueberspringen()
    {
        // Only a newline outside a block comment sets nl. A line comment stops in front of its
        // '\n', so the next pass of the loop counts that line and reports it.
        bool nl = false;
        while (p_ < t_.size()) {
            char c = t_[p_];
            if (c == '\n') {
                ++zeile_;
                ++p_;
                nl = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++p_;
            } else if (c == '/' && p_ + 1 < t_.size() && t_[p_ + 1] == '/') {
                while (p_ < t_.size() && t_[p_] != '\n') ++p_;
            } else if (c == '/' && p_ + 1 < t_.size() && t_[p_ + 1] == '*') {
                // The line where the comment opens is remembered so that an unterminated comment
                // is reported there, not at the end of the file.
                int anfang = zeile_;
                p_ += 2;
                while (p_ + 1 < t_.size() && !(t_[p_] == '*' && t_[p_ + 1] == '/')) {
                    if (t_[p_] == '\n') ++zeile_;
                    ++p_;
                }
                if (p_ + 1 >= t_.size()) rcFehler(datei_, anfang, "Kommentar nicht beendet");
                p_ += 2;
            } else if (static_cast<unsigned char>(c) == 0xEF && t_.compare(p_, 3, "\xEF\xBB\xBF") == 0 && p_ == 0) {
                p_ += 3;  // byte order mark
            } else {
                break;
            }
        }
        return nl;
    }

    // The digit run takes every word character, so "12ab" is one invalid number instead of a
    // number followed by a word. roh receives the full spelling, including 0x and any suffix, for
    // the token text and for messages. Example "0x1FL": basis 16, the L is stripped, and
    // from_chars reads "1F" as 31.
    long long zahl(std::string& roh)
    {
        size_t a = p_;
        int basis = 10;
        if (t_[p_] == '0' && p_ + 1 < t_.size() && (t_[p_ + 1] == 'x' || t_[p_ + 1] == 'X')) {
            basis = 16;
            p_ += 2;
        }
        size_t ziffern = p_;
        while (p_ < t_.size() && rcIstWortZeichen(t_[p_])) ++p_;
        size_t ende = p_;
        // a trailing L or U (or both) is allowed, as resource compilers do
        while (ende > ziffern && (t_[ende - 1] == 'L' || t_[ende - 1] == 'l' || t_[ende - 1] == 'U' || t_[ende - 1] == 'u')) --ende;
        roh = t_.substr(a, p_ - a);
        unsigned long long w = 0;
        // Both from_chars and the ptr check must succeed, so every character between ziffern and
        // ende has to be a digit of the base. A bare "0x" leaves ziffern == ende and fails. Values
        // above 0xFFFFFFFF are rejected, so every number fits in 32 unsigned bits.
        auto [ptr, ec] = std::from_chars(t_.data() + ziffern, t_.data() + ende, w, basis);
        if (ziffern == ende || ec != std::errc() || ptr != t_.data() + ende || w > 0xFFFFFFFFull) {
            rcFehler(datei_, zeile_, "ungültige Zahl " + roh);
        }
        return static_cast<long long>(w);
    }

    // A quoted string with escapes, converted to code page 1252.
    std::string text()
    {
        // The result is code page 1252 bytes. Plain characters collect in utf8 and are converted
        // in runs by fluss, because a \x byte is already a 1252 byte and must not pass through the
        // UTF-8 converter. Example "a\x80b": fluss turns "a" into r = "a" at the escape, byte 0x80
        // is appended as it stands, and "b" is flushed after the closing quote.
        int anfang = zeile_;
        ++p_;
        std::string r;
        std::string utf8;  // pending UTF-8 run, converted as a whole
        auto fluss = [&]() {
            if (utf8.empty()) return;
            std::string cp;
            size_t stelle = 0;
            if (!rcUtf8NachCp1252(utf8, cp, &stelle)) {
                rcFehler(datei_, anfang, "Zeichen außerhalb von Codepage 1252 im Text");
            }
            r += cp;
            utf8.clear();
        };
        while (true) {
            // A string may not span lines: a raw newline, like the end of the file, ends it with
            // an error reported at its opening line.
            if (p_ >= t_.size() || t_[p_] == '\n') rcFehler(datei_, anfang, "Text nicht beendet");
            char c = t_[p_];
            if (c == '"') {
                // A doubled quote inside the string stands for one literal quote; a single quote
                // closes the string.
                if (p_ + 1 < t_.size() && t_[p_ + 1] == '"') {
                    utf8 += '"';
                    p_ += 2;
                    continue;
                }
                ++p_;
                break;
            }
            if (c != '\\') {
                utf8 += c;
                ++p_;
                continue;
            }
            if (p_ + 1 >= t_.size()) rcFehler(datei_, anfang, "Text nicht beendet");
            char e = t_[p_ + 1];
            p_ += 2;
            switch (e) {
            case '0': utf8 += '\0'; break;
            case 'n': utf8 += '\n'; break;
            case 'r': utf8 += '\r'; break;
            case 't': utf8 += '\t'; break;
            case '\\': utf8 += '\\'; break;
            case '"': utf8 += '"'; break;
            case 'x': {
                int h1 = p_ < t_.size() ? rcHexWert(t_[p_]) : -1;
                int h2 = p_ + 1 < t_.size() ? rcHexWert(t_[p_ + 1]) : -1;
                if (h1 < 0 || h2 < 0) rcFehler(datei_, zeile_, "\\x braucht zwei Hexziffern");
                // The pending UTF-8 run is flushed before the raw byte, so the order of characters
                // in r is the order in the script.
                fluss();
                r += static_cast<char>(h1 * 16 + h2);  // a byte of 1252 as it is
                p_ += 2;
                break;
            }
            default:
                rcFehler(datei_, zeile_, std::string("unbekannte Escape-Folge \\") + e);
            }
        }
        // Flushes the run after the closing quote, so text written after the last escape is
        // converted too.
        fluss();
        return r;
    }

    std::string datei_;
    // Points at the caller's script text; p_ indexes it and zeile_ counts from 1.
    const std::string& t_;
    size_t p_ = 0;
    int zeile_ = 1;
};

// ---- Paths ---------------------------------------------------------------------

// Joins `name` to the folder of `basis` and normalises "." and "..".
std::string rcPfadVerbinden(const std::string& basis, const std::string& name)
{
    std::string n = name;
    for (char& c : n) {
        if (c == '\\') c = '/';
    }
    std::string voll;
    size_t s = basis.rfind('/');
    if (!n.empty() && n[0] == '/') {
        voll = n;
    } else {
        voll = (s == std::string::npos ? std::string() : basis.substr(0, s + 1)) + n;
    }
    std::vector<std::string> teile;
    size_t a = 0;
    // The <= bound reads the segment after the last '/' as well. For an empty voll it reads one
    // empty segment, and the result is "".
    while (a <= voll.size()) {
        size_t e = voll.find('/', a);
        if (e == std::string::npos) e = voll.size();
        std::string t = voll.substr(a, e - a);
        if (t == "..") {
            if (!teile.empty() && teile.back() != "..") {
                teile.pop_back();
            } else {
                teile.push_back(t);
            }
        } else if (!t.empty() && t != ".") {
            teile.push_back(t);
        }
        a = e + 1;
    }
    std::string r;
    for (const auto& t : teile) {
        if (!r.empty()) r += '/';
        r += t;
    }
    // The leading '/' of an absolute path is lost when the segments are split, so it is put back
    // here.
    if (!voll.empty() && voll[0] == '/') r = "/" + r;
    return r;
}

// ---- The reader ----------------------------------------------------------------

class RcLeserKlasse {
public:
    // One reader serves a whole rcModulParsen call. defines_ therefore lasts across every script
    // of the module and its includes. leser and modul must outlive it.
    RcLeserKlasse(const RcLeser& leser, RcModul& modul, std::vector<std::string>* gelesen)
        : leser_(leser), modul_(modul), gelesen_(gelesen)
    {
    }

    // tiefe_ counts nested skript calls, and a call made at depth 21 fails. A chain is thus
    // limited to the first script plus 20 includes. This limit also stops a file that includes
    // itself, as nothing else looks for cycles.
    void skript(const std::string& pfad, const std::string& vonDatei, int vonZeile)
    {
        if (tiefe_ > 20) rcFehler(vonDatei, vonZeile, "#include zu tief verschachtelt");
        std::string inhalt;
        if (!lesen(pfad, inhalt)) {
            if (vonDatei.empty()) throw RcFehler(pfad + ":0: Datei fehlt");
            rcFehler(vonDatei, vonZeile, "Datei fehlt: " + pfad);
        }
        RcZerleger z(pfad, inhalt);
        // toks lives on this call's stack and Lauf holds a reference to it, so tokens taken from
        // lauf are valid only while this call runs.
        std::vector<RcToken> toks = z.alle();
        ++tiefe_;
        Lauf lauf{pfad, toks, 0};
        while (lauf.ansehen().art != RcTokArt::Ende) anweisung(lauf);
        --tiefe_;
    }

private:
    // A cursor over one token vector. datei names the file in messages. ansehen needs i <
    // toks.size(), which holds because every vector ends in Ende and nehmen never moves past it.
    struct Lauf {
        std::string datei;
        std::vector<RcToken>& toks;
        size_t i;
        const RcToken& ansehen() const { return toks[i]; }
        const RcToken& nehmen()
        {
            const RcToken& t = toks[i];
            if (t.art != RcTokArt::Ende) ++i;
            return t;
        }
    };

    // Each path that is read successfully is recorded once in gelesen_, in order of first reading.
    // This covers scripts, includes and the files read for RCDATA and image resources.
    bool lesen(const std::string& pfad, std::string& inhalt)
    {
        if (!leser_(pfad, inhalt)) return false;
        if (gelesen_ && std::find(gelesen_->begin(), gelesen_->end(), pfad) == gelesen_->end()) {
            gelesen_->push_back(pfad);
        }
        return true;
    }

    // `w` in upper case; compared through the case map without a copy (the
    // reader asks this many times per token).
    static bool istWort(const RcToken& t, const char* w)
    {
        if (t.art != RcTokArt::Wort) return false;
        size_t i = 0;
        for (; i < t.text.size(); ++i) {
            if (w[i] == '\0' || plZeichenGross(static_cast<unsigned char>(t.text[i])) != static_cast<unsigned char>(w[i]))
                return false;
        }
        return w[i] == '\0';
    }
    static bool istZeichen(const RcToken& t, char c)
    {
        return t.art == RcTokArt::Zeichen && t.text.size() == 1 && t.text[0] == c;
    }
    // BEGIN and '{' open a block and END and '}' close one, interchangeably, so "BEGIN ... }" is
    // accepted.
    static bool istBegin(const RcToken& t) { return istWort(t, "BEGIN") || istZeichen(t, '{'); }
    static bool istEnd(const RcToken& t) { return istWort(t, "END") || istZeichen(t, '}'); }

    [[noreturn]] static void fehler(const Lauf& l, const RcToken& t, const std::string& text)
    {
        rcFehler(l.datei, t.zeile, text);
    }

    // A number is shown as it was spelled, while words, characters and '#' are shown quoted.
    static std::string beschreibung(const RcToken& t)
    {
        switch (t.art) {
        case RcTokArt::Ende: return "Dateiende";
        case RcTokArt::Text: return "Text";
        case RcTokArt::Zahl: return t.text;
        default: return "'" + t.text + "'";
        }
    }

    void erwarteBegin(Lauf& l)
    {
        const RcToken& t = l.nehmen();
        if (!istBegin(t)) fehler(l, t, "BEGIN erwartet statt " + beschreibung(t));
    }

    void komma(Lauf& l)
    {
        const RcToken& t = l.nehmen();
        if (!istZeichen(t, ',')) fehler(l, t, "',' erwartet statt " + beschreibung(t));
    }

    // Takes a comma only if one is next. Callers use it both for optional commas and as the test
    // for whether another optional value follows.
    bool kommaWennDa(Lauf& l)
    {
        if (istZeichen(l.ansehen(), ',')) {
            l.nehmen();
            return true;
        }
        return false;
    }

    std::string textToken(Lauf& l, const char* was)
    {
        const RcToken& t = l.nehmen();
        if (t.art != RcTokArt::Text) fehler(l, t, std::string(was) + " erwartet (Text in \"\")");
        return t.text;
    }

    // ---- Expressions ----

    long long primaer(Lauf& l)
    {
        const RcToken& t = l.nehmen();
        // Brackets and signs nest by recursion: bounded, so that a damaged
        // script cannot exhaust the stack.
        if (ausdruckTiefe_ >= AUSDRUCKTIEFESUP) fehler(l, t, "Ausdruck zu tief verschachtelt");
        ++ausdruckTiefe_;
        struct Zurueck {
            int& n;
            ~Zurueck() { --n; }
        } zurueck{ausdruckTiefe_};
        if (t.art == RcTokArt::Zahl) return t.zahl;
        if (istZeichen(t, '-')) return -primaer(l);
        if (istZeichen(t, '~')) return ~primaer(l) & 0xFFFFFFFFll;
        if (istZeichen(t, '(')) {
            long long w = ausdruck(l);
            const RcToken& z = l.nehmen();
            if (!istZeichen(z, ')')) fehler(l, z, "')' erwartet");
            return w;
        }
        if (t.art == RcTokArt::Wort) {
            auto it = defines_.find(t.text);
            if (it != defines_.end()) return it->second;
            long long w = 0;
            if (rcKonstante(t.text, w)) return w;
            fehler(l, t, "unbekannter Name " + t.text);
        }
        fehler(l, t, "Zahl oder Name erwartet statt " + beschreibung(t));
    }

    // '|' and '+' have equal precedence and are applied left to right, so "1 + 2 | 4" is (1+2)|4 =
    // 7. There is no binary minus: in "5 - 3" the reader stops after 5 and leaves '-' to its
    // caller.
    long long ausdruck(Lauf& l)
    {
        long long w = primaer(l);
        while (istZeichen(l.ansehen(), '|') || istZeichen(l.ansehen(), '+')) {
            char op = l.nehmen().text[0];
            long long r = primaer(l);
            w = op == '|' ? (w | r) : (w + r);
        }
        return w;
    }

    // Keeps the low 32 bits, so -1 becomes 0xFFFFFFFF. wertInt reads those bits as signed again,
    // so 0xFFFFFFFF gives -1.
    DWORD wert32(Lauf& l) { return static_cast<DWORD>(ausdruck(l) & 0xFFFFFFFFll); }

    int wertInt(Lauf& l) { return static_cast<int>(static_cast<int32_t>(wert32(l))); }

    // ---- Names ----

    RcName name(const RcToken& t)
    {
        // Numbers and #defined words become numeric IDs cut to 16 bits, so 70000 becomes 4464.
        // Other words and quoted texts become text names with an upper-case key.
        RcName n;
        if (t.art == RcTokArt::Zahl) {
            n.istZahl = true;
            n.zahl = static_cast<WORD>(t.zahl);
        } else if (t.art == RcTokArt::Wort && defines_.count(t.text)) {
            n.istZahl = true;
            n.zahl = static_cast<WORD>(defines_[t.text]);
        } else {
            n.text = t.text;
            n.gross = rcGross(t.text);
        }
        return n;
    }

    static std::string nameText(const RcName& n)
    {
        return n.istZahl ? std::to_string(n.zahl) : n.text;
    }

    // Rejects a second entry with the same type and an equal name: equal numbers, or text equal
    // apart from case. The check scans all earlier entries of the module.
    void eintragen(const Lauf& l, int zeile, RcEintrag e)
    {
        for (const auto& alt : modul_.eintraege) {
            if (alt.typ == e.typ && rcNameGleich(alt.name, e.name)) {
                rcFehler(l.datei, zeile, "Name doppelt: " + nameText(e.name));
            }
        }
        modul_.eintraege.push_back(std::move(e));
    }

    // ---- Statements ----

    void anweisung(Lauf& l)
    {
        // A statement is a directive, a STRINGTABLE, or a name followed by a type word. BITMAP
        // gives type 2, ICON 3 and CURSOR 1. The type word chooses the reader that takes the rest
        // of the statement.
        const RcToken& t = l.nehmen();
        if (t.art == RcTokArt::Raute) {
            direktive(l, t);
            return;
        }
        if (istWort(t, "STRINGTABLE")) {
            stringtable(l);
            return;
        }
        if (t.art != RcTokArt::Wort && t.art != RcTokArt::Zahl && t.art != RcTokArt::Text) {
            fehler(l, t, "Ressourcenname erwartet statt " + beschreibung(t));
        }
        RcName n = name(t);
        const RcToken& typ = l.nehmen();
        int zeile = t.zeile;
        if (istWort(typ, "RCDATA")) {
            rcdata(l, n, zeile);
        } else if (istWort(typ, "DIALOG") || istWort(typ, "DIALOGEX")) {
            dialog(l, n, zeile);
        } else if (istWort(typ, "MENU")) {
            menue(l, n, zeile);
        } else if (istWort(typ, "ACCELERATORS")) {
            accel(l, n, zeile);
        } else if (istWort(typ, "BITMAP") || istWort(typ, "ICON") || istWort(typ, "CURSOR")) {
            WORD rt = istWort(typ, "BITMAP") ? 2 : istWort(typ, "ICON") ? 3 : 1;
            bild(l, n, zeile, rt);
        } else {
            fehler(l, typ, "unbekannter Ressourcentyp " + beschreibung(typ));
        }
    }

    // The directive word must be spelled exactly in lower case: istWort alone would also accept
    // "Define", so the extra text test rejects it. The name and the first value token must sit on
    // the '#' line.
    void direktive(Lauf& l, const RcToken& raute)
    {
        const RcToken& w = l.nehmen();
        // A '#' with nothing after it on its line is an empty directive, because the next token
        // belongs to a later line.
        if (w.zeile != raute.zeile) fehler(l, raute, "leere Direktive");
        if (istWort(w, "DEFINE") && w.text == "define") {
            const RcToken& n = l.nehmen();
            if (n.art != RcTokArt::Wort || n.zeile != raute.zeile) fehler(l, raute, "#define braucht einen Namen");
            if (l.ansehen().zeile != raute.zeile || l.ansehen().art == RcTokArt::Ende) {
                fehler(l, raute, "#define " + n.text + " braucht einen Wert");
            }
            // the value ends with the line
            size_t von = l.i;
            while (l.toks[l.i].art != RcTokArt::Ende && l.toks[l.i].zeile == raute.zeile) ++l.i;
            size_t bis = l.i;
            // The value tokens are copied with their own Ende, so ausdruck cannot read into the
            // next line and leftovers are detected. Example: "#define X 1 | 2" stores 3. A repeat
            // with the same value is accepted.
            std::vector<RcToken> teil(l.toks.begin() + static_cast<long>(von), l.toks.begin() + static_cast<long>(bis));
            RcToken ende;
            ende.zeile = raute.zeile;
            teil.push_back(ende);
            Lauf wl{l.datei, teil, 0};
            long long wert = ausdruck(wl);
            if (wl.ansehen().art != RcTokArt::Ende) fehler(l, raute, "unerwartetes " + beschreibung(wl.ansehen()) + " in #define");
            auto it = defines_.find(n.text);
            if (it != defines_.end() && it->second != wert) fehler(l, raute, "#define " + n.text + " doppelt mit anderem Wert");
            defines_[n.text] = wert;
        } else if (istWort(w, "INCLUDE") && w.text == "include") {
            const RcToken& d = l.nehmen();
            if (d.art != RcTokArt::Text || d.zeile != raute.zeile) fehler(l, raute, "#include braucht einen Dateinamen in \"\"");
            // The path is resolved against the including file. The included script is read fully
            // before this one continues, so its #defines are visible to the statements that
            // follow.
            skript(rcPfadVerbinden(l.datei, d.text), l.datei, raute.zeile);
        } else {
            fehler(l, raute, "unbekannte Direktive #" + w.text);
        }
    }

    // Entries are "id [,] \"text\"" until END or '}'. IDs must lie in 0..65535 and must be unique
    // across the whole module, because texte is shared by every script.
    void stringtable(Lauf& l)
    {
        erwarteBegin(l);
        while (true) {
            const RcToken& t = l.ansehen();
            if (istEnd(t)) {
                l.nehmen();
                return;
            }
            if (t.art == RcTokArt::Ende) fehler(l, t, "END fehlt");
            int zeile = t.zeile;
            long long id = ausdruck(l);
            if (id < 0 || id > 0xFFFF) rcFehler(l.datei, zeile, "Text-Nummer außerhalb 0..65535");
            kommaWennDa(l);
            std::string text = textToken(l, "Text");
            if (!modul_.texte.emplace(static_cast<WORD>(id), text).second) {
                rcFehler(l.datei, zeile, "Text-Nummer doppelt: " + std::to_string(id));
            }
        }
    }

    std::string dateiLesen(Lauf& l, const RcToken& t)
    {
        // Resolved against the script that names the file and read through lesen, so the file is
        // also recorded in gelesen_.
        std::string pfad = rcPfadVerbinden(l.datei, t.text);
        std::string inhalt;
        if (!lesen(pfad, inhalt)) fehler(l, t, "Datei fehlt: " + t.text);
        return inhalt;
    }

    // The content is either the bytes of a named file or a block of quoted strings joined with
    // optional commas. Example: BEGIN "ab", "c" END gives "abc", with no terminator added. Numbers
    // are not accepted in the block.
    void rcdata(Lauf& l, const RcName& n, int zeile)
    {
        RcEintrag e;
        e.typ = 10;
        e.name = n;
        const RcToken& t = l.ansehen();
        if (t.art == RcTokArt::Text) {
            l.nehmen();
            e.bytes = dateiLesen(l, t);
        } else {
            erwarteBegin(l);
            while (true) {
                const RcToken& s = l.nehmen();
                if (istEnd(s)) break;
                if (s.art != RcTokArt::Text) fehler(l, s, "Text in \"\" oder END erwartet statt " + beschreibung(s));
                e.bytes += s.text;
                kommaWennDa(l);
            }
        }
        eintragen(l, zeile, std::move(e));
    }

    // The image bytes are stored both in the entry and in its RcBild, and datei keeps the name as
    // written rather than the resolved path.
    void bild(Lauf& l, const RcName& n, int zeile, WORD rt)
    {
        const RcToken& t = l.nehmen();
        if (t.art != RcTokArt::Text) fehler(l, t, "Dateiname in \"\" erwartet");
        RcEintrag e;
        e.typ = rt;
        e.name = n;
        e.bytes = dateiLesen(l, t);
        e.datei = t.text;
        e.bild = std::make_shared<RcBild>();
        e.bild->name = nameText(n);
        e.bild->datei = t.text;
        e.bild->bytes = e.bytes;
        eintragen(l, zeile, std::move(e));
    }

    // x, y, cx and cy need commas between them. Options then follow in any order until BEGIN, and
    // a repeated option overwrites the earlier one. Reaching the end of the file inside the
    // options ends with the unknown-option error, so the loop cannot run forever.
    void dialog(Lauf& l, const RcName& n, int zeile)
    {
        auto d = std::make_shared<RcDialog>();
        d->name = nameText(n);
        d->x = wertInt(l);
        komma(l);
        d->y = wertInt(l);
        komma(l);
        d->cx = wertInt(l);
        komma(l);
        d->cy = wertInt(l);
        bool stilDa = false;
        bool titelDa = false;
        bool schriftDa = false;
        while (true) {
            const RcToken& t = l.ansehen();
            if (istBegin(t)) break;
            l.nehmen();
            if (istWort(t, "STYLE")) {
                d->stil = wert32(l);
                stilDa = true;
            } else if (istWort(t, "EXSTYLE")) {
                d->exStil = wert32(l);
            } else if (istWort(t, "CAPTION")) {
                d->titel = textToken(l, "Titel");
                titelDa = true;
            } else if (istWort(t, "FONT")) {
                d->schriftGroesse = wertInt(l);
                komma(l);
                d->schrift = textToken(l, "Schriftname");
                schriftDa = true;
                // DIALOGEX adds weight, italic and character set: read, not kept
                while (kommaWennDa(l)) ausdruck(l);
            } else if (istWort(t, "MENU")) {
                const RcToken& m = l.nehmen();
                if (m.art != RcTokArt::Wort && m.art != RcTokArt::Text && m.art != RcTokArt::Zahl) fehler(l, m, "Menüname erwartet");
                d->menue = m.art == RcTokArt::Zahl ? std::to_string(m.zahl) : m.text;
            } else if (istWort(t, "CLASS")) {
                const RcToken& k = l.nehmen();
                if (k.art != RcTokArt::Wort && k.art != RcTokArt::Text) fehler(l, k, "Klassenname erwartet");
                d->klasse = k.text;
            } else {
                fehler(l, t, "unbekannte Dialog-Angabe " + beschreibung(t));
            }
        }
        // Without STYLE a default is used. CAPTION and FONT add their flags even to an explicit
        // STYLE, so STYLE 0 with a CAPTION gives WS_CAPTION.
        if (!stilDa) d->stil = WS_POPUP | WS_BORDER | WS_SYSMENU;
        if (titelDa) d->stil |= WS_CAPTION;
        if (schriftDa) d->stil |= DS_SETFONT;
        erwarteBegin(l);
        // Only the generic form is read: CONTROL text, id, class, style, x, y, cx, cy and an
        // optional extended style. The script line of each control is kept in el.zeile.
        while (true) {
            const RcToken& t = l.nehmen();
            if (istEnd(t)) break;
            if (!istWort(t, "CONTROL")) fehler(l, t, "CONTROL oder END erwartet statt " + beschreibung(t));
            RcDlgElement el;
            el.zeile = t.zeile;
            el.text = textToken(l, "Text des Elements");
            komma(l);
            el.id = wertInt(l);
            komma(l);
            const RcToken& k = l.nehmen();
            if (k.art != RcTokArt::Text && k.art != RcTokArt::Wort) fehler(l, k, "Klassenname erwartet");
            el.klasse = k.text;
            komma(l);
            el.stil = wert32(l);
            komma(l);
            el.x = wertInt(l);
            komma(l);
            el.y = wertInt(l);
            komma(l);
            el.cx = wertInt(l);
            komma(l);
            el.cy = wertInt(l);
            if (kommaWennDa(l)) el.exStil = wert32(l);
            d->elemente.push_back(std::move(el));
        }
        RcEintrag e;
        e.typ = 5;
        e.name = n;
        e.dialog = d;
        eintragen(l, zeile, std::move(e));
    }

    // Reads option words only from the line of the POPUP or MENUITEM word and skips commas between
    // them. It stops at the first other word or token and leaves it for menuePunkte. Example:
    // MENUITEM "Open", 100, GRAYED CHECKED gives MF_GRAYED | MF_CHECKED.
    UINT menueOptionen(Lauf& l, int zeile)
    {
        UINT f = 0;
        while (true) {
            const RcToken& t = l.ansehen();
            if (t.zeile != zeile || t.art == RcTokArt::Ende) break;
            if (istZeichen(t, ',')) {
                l.nehmen();
                continue;
            }
            if (istWort(t, "GRAYED")) f |= MF_GRAYED;
            else if (istWort(t, "CHECKED")) f |= MF_CHECKED;
            else if (istWort(t, "INACTIVE")) f |= MF_DISABLED;
            else if (istWort(t, "MENUBREAK")) f |= MF_MENUBREAK;
            else if (istWort(t, "MENUBARBREAK")) f |= MF_MENUBARBREAK;
            else if (istWort(t, "HELP")) f |= MF_HELP;
            else break;
            l.nehmen();
        }
        return f;
    }

    void menuePunkte(Lauf& l, std::vector<RcMenuePunkt>& punkte, int tiefe = 0)
    {
        // Submenus nest by recursion (here, in the menus built from them
        // and in their release): bounded like the expressions.
        if (tiefe >= MENUETIEFESUP) fehler(l, l.ansehen(), "Menü zu tief verschachtelt");
        erwarteBegin(l);
        while (true) {
            const RcToken& t = l.nehmen();
            if (istEnd(t)) return;
            RcMenuePunkt p;
            // A POPUP takes its text and options and then a nested block of its own, one level
            // deeper. A separator has flags only, with no text or ID.
            if (istWort(t, "POPUP")) {
                p.text = textToken(l, "Text des Menüs");
                p.flags = MF_POPUP | menueOptionen(l, t.zeile);
                menuePunkte(l, p.unter, tiefe + 1);
            } else if (istWort(t, "MENUITEM")) {
                if (istWort(l.ansehen(), "SEPARATOR")) {
                    l.nehmen();
                    p.flags = MF_SEPARATOR;
                } else {
                    p.text = textToken(l, "Text des Menüpunkts");
                    komma(l);
                    p.id = wertInt(l);
                    p.flags = menueOptionen(l, t.zeile);
                }
            } else {
                fehler(l, t, "POPUP, MENUITEM oder END erwartet statt " + beschreibung(t));
            }
            punkte.push_back(std::move(p));
        }
    }

    // The menu's items, including all submenus, are read before the entry is added, so a duplicate
    // name is reported only after the whole block has parsed.
    void menue(Lauf& l, const RcName& n, int zeile)
    {
        auto m = std::make_shared<RcMenue>();
        m->name = nameText(n);
        menuePunkte(l, m->punkte);
        RcEintrag e;
        e.typ = 4;
        e.name = n;
        e.menue = m;
        eintragen(l, zeile, std::move(e));
    }

    // The key may be "^X", giving X - '@' (so "^a" gives 1), a single character giving its byte,
    // or an expression in 0..65535. The command is cut to 16 bits without a range check. Options
    // follow after commas or as words on the same line.
    void accel(Lauf& l, const RcName& n, int zeile)
    {
        auto a = std::make_shared<RcAccel>();
        a->name = nameText(n);
        erwarteBegin(l);
        while (true) {
            const RcToken& t = l.ansehen();
            if (istEnd(t)) {
                l.nehmen();
                break;
            }
            if (t.art == RcTokArt::Ende) fehler(l, t, "END fehlt");
            int z = t.zeile;
            ACCEL ac{};
            bool steuer = false;
            bool zeichenText = false;
            if (t.art == RcTokArt::Text) {
                l.nehmen();
                const std::string& s = t.text;
                if (s.size() == 2 && s[0] == '^') {
                    char c = static_cast<char>(plZeichenGross(static_cast<unsigned char>(s[1])));
                    if (c < '@' || c > '_') fehler(l, t, "ungültige Taste " + s);
                    ac.key = static_cast<WORD>(c - '@');
                    steuer = true;
                } else if (s.size() == 1) {
                    ac.key = static_cast<unsigned char>(s[0]);
                    zeichenText = true;
                } else {
                    fehler(l, t, "Taste muss ein Zeichen oder ^Zeichen sein");
                }
            } else {
                long long k = ausdruck(l);
                if (k < 0 || k > 0xFFFF) rcFehler(l.datei, z, "Tastenwert außerhalb 0..65535");
                ac.key = static_cast<WORD>(k);
            }
            komma(l);
            long long cmd = ausdruck(l);
            ac.cmd = static_cast<WORD>(cmd);
            BYTE f = 0;
            bool virt = false;
            while (kommaWennDa(l) || (l.ansehen().art == RcTokArt::Wort && l.ansehen().zeile == z)) {
                const RcToken& o = l.nehmen();
                if (istWort(o, "VIRTKEY")) { f |= FVIRTKEY; virt = true; }
                else if (istWort(o, "ASCII")) { f &= static_cast<BYTE>(~FVIRTKEY); virt = false; }
                else if (istWort(o, "SHIFT")) f |= FSHIFT;
                else if (istWort(o, "CONTROL")) f |= FCONTROL;
                else if (istWort(o, "ALT")) f |= FALT;
                else if (istWort(o, "NOINVERT")) f |= FNOINVERT;
                else fehler(l, o, "unbekannte Tastenangabe " + beschreibung(o));
            }
            if (virt && steuer) rcFehler(l.datei, z, "\"^\" passt nicht zu VIRTKEY");
            // A single-character key is upper-cased for VIRTKEY, so "a", VIRTKEY gives 65; a "^"
            // key with VIRTKEY is rejected just above.
            if (virt && zeichenText) ac.key = plZeichenGross(static_cast<unsigned char>(ac.key));
            ac.fVirt = f;
            a->eintraege.push_back(ac);
        }
        RcEintrag e;
        e.typ = 9;
        e.name = n;
        e.accel = a;
        eintragen(l, zeile, std::move(e));
    }

    const RcLeser& leser_;
    RcModul& modul_;
    std::vector<std::string>* gelesen_;
    std::map<std::string, long long> defines_;
    int tiefe_ = 0;
    // Bounds the recursion depth of primaer; ausdruckTiefe_ counts the current depth.
    static constexpr int AUSDRUCKTIEFESUP = 200;  // nesting of an expression
    static constexpr int MENUETIEFESUP = 32;       // nesting of submenus
    int ausdruckTiefe_ = 0;
};

}  // namespace

// The module is reset first, and the scripts are read in order, sharing #define values. On any
// parse error the module is emptied again, keeping only its name, so partial entries never reach
// the caller, and fehler receives the message. gelesen is not cleared: paths are appended, even
// those read before a failure.
bool rcModulParsen(const std::string& name, const std::vector<std::string>& skripte,
                   const RcLeser& leser, RcModul& modul, std::string& fehler,
                   std::vector<std::string>* gelesen)
{
    modul = RcModul{};
    modul.name = name;
    fehler.clear();
    try {
        RcLeserKlasse r(leser, modul, gelesen);
        // The empty basis only normalises each top-level name: backslashes become '/' and "." and
        // ".." are resolved.
        for (const auto& s : skripte) r.skript(rcPfadVerbinden("", s), "", 0);
    } catch (const RcFehler& e) {
        fehler = e.what();
        modul = RcModul{};
        modul.name = name;
        return false;
    }
    return true;
}

// Integer resources become numbers. A string "#digits" becomes a number when the whole rest parses
// and is at most 65535; "#12a" or "#" alone stays text with an upper-case key.
RcName rcNameAus(LPCSTR name)
{
    RcName n;
    if (IS_INTRESOURCE(name)) {
        n.istZahl = true;
        n.zahl = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
        return n;
    }
    std::string s = name;
    if (s.size() > 1 && s[0] == '#') {
        unsigned w = 0;
        auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), w);
        if (ec == std::errc() && p == s.data() + s.size() && w <= 0xFFFF) {
            n.istZahl = true;
            n.zahl = static_cast<WORD>(w);
            return n;
        }
    }
    n.text = s;
    n.gross = rcGross(s);
    return n;
}

// A number never equals a text name. Text names are compared only by their upper-case keys, which
// the callers fill through rcGross.
bool rcNameGleich(const RcName& a, const RcName& b)
{
    if (a.istZahl != b.istZahl) return false;
    return a.istZahl ? a.zahl == b.zahl : a.gross == b.gross;
}

// Pure ASCII is copied unchanged. Invalid UTF-8 fails with position 0. When the converter reports
// replaced characters, the call fails and the position is the first '?' in cp.
bool rcUtf8NachCp1252(const std::string& utf8, std::string& cp, size_t* fehlerStelle)
{
    // Plain ASCII, as most texts are, is the same in both.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        cp = utf8;
        return true;
    }
    cp.clear();
    if (!plCpUtf8Gueltig(utf8)) {
        if (fehlerStelle) *fehlerStelle = 0;
        return false;
    }
    int ersetzt = 0;
    cp = plCpAusUtf8(utf8, &ersetzt);
    if (ersetzt != 0) {
        if (fehlerStelle) *fehlerStelle = cp.find('?');
        return false;
    }
    return true;
}

// ---- Packed modules ------------------------------------------------------------
// Layout (little-endian): "VRC1", the count of texts and of entries; the
// texts' index (id, offset, length; by id); the entries' index (type,
// number, whether the name is a number, offset of the name, offset of the
// content); then the data. A text is its length and its bytes.

namespace {

// RCG_KOPF covers the four marker bytes and two u32 counts. A text index entry is id, two padding
// bytes, offset and length. An entry index row is type, number, flag, three padding bytes, name
// offset and content offset.
constexpr char RCG_MARKE[4] = {'V', 'R', 'C', '1'};
constexpr size_t RCG_KOPF = 12, RCG_TEXT = 12, RCG_EINTRAG = 16;
constexpr int RCG_MENUETIEFESUP = 64;
// Bits of the byte that tells which optional sections follow an entry's content; inhalt reads the
// sections in this order.
constexpr unsigned RCG_DIALOG = 1, RCG_MENUE = 2, RCG_ACCEL = 4, RCG_BILD = 8;

// Appends little-endian values to o. an overwrites four bytes already reserved, which lets the
// index rows be filled in once the data offsets are known.
struct RcgSchreiber {
    std::string o;
    void u8(unsigned v) { o.push_back(static_cast<char>(v & 0xFF)); }
    void u16(unsigned v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void i32(int v) { u32(static_cast<uint32_t>(v)); }
    void text(const std::string& s)
    {
        u32(static_cast<uint32_t>(s.size()));
        o += s;
    }
    void an(size_t stelle, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) o[stelle + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    // Writes a count and then each item's text, ID, flags and submenu recursively. An item takes
    // at least 16 bytes, which the reader relies on when it checks counts.
    void menue(const std::vector<RcMenuePunkt>& punkte)
    {
        u32(static_cast<uint32_t>(punkte.size()));
        for (const RcMenuePunkt& p : punkte) {
            text(p.text);
            i32(p.id);
            u32(p.flags);
            menue(p.unter);
        }
    }
};

// Each read checks the bounds. Once ok is false, every read returns 0 or leaves its output alone,
// so a caller can read a whole record and test ok once. da also fails when p has been set beyond
// the end of the bytes.
struct RcgLeser {
    std::string_view b;
    size_t p = 0;
    bool ok = true;
    bool da(size_t n)
    {
        if (!ok || p > b.size() || b.size() - p < n) ok = false;
        return ok;
    }
    unsigned u8()
    {
        if (!da(1)) return 0;
        return static_cast<unsigned char>(b[p++]);
    }
    unsigned u16()
    {
        unsigned a = u8();
        return a | (u8() << 8);
    }
    uint32_t u32()
    {
        uint32_t a = u16();
        return a | (static_cast<uint32_t>(u16()) << 16);
    }
    int i32() { return static_cast<int>(u32()); }
    void text(std::string& s)
    {
        uint32_t n = u32();
        if (!da(n)) return;
        s.assign(b.data() + p, n);
        p += n;
    }
    // The count is checked against the remaining bytes, at 16 per item, before resize. A forged
    // count therefore cannot allocate a huge vector: 1,000,000 items need 16 MB of data left.
    // Depth is limited to RCG_MENUETIEFESUP.
    void menue(std::vector<RcMenuePunkt>& punkte, int tiefe)
    {
        uint32_t n = u32();
        if (tiefe >= RCG_MENUETIEFESUP || !da(static_cast<size_t>(n) * 16)) {  // each item takes 16 bytes at least
            ok = false;
            return;
        }
        punkte.resize(n);
        for (RcMenuePunkt& m : punkte) {
            text(m.text);
            m.id = i32();
            m.flags = u32();
            menue(m.unter, tiefe + 1);
            if (!ok) return;
        }
    }
};

}  // namespace

// Both indexes are reserved with resize first, and the data is then appended with each offset
// patched into its row. Offsets are absolute from the first byte. RcGepackt::text searches the
// text index by halving, so texte must iterate in ascending ID order.
std::string rcModulPacken(const RcModul& modul)
{
    RcgSchreiber s;
    s.o.append(RCG_MARKE, 4);
    s.u32(static_cast<uint32_t>(modul.texte.size()));
    s.u32(static_cast<uint32_t>(modul.eintraege.size()));
    const size_t texte = s.o.size();
    s.o.resize(texte + modul.texte.size() * RCG_TEXT);
    const size_t eintraege = s.o.size();
    s.o.resize(eintraege + modul.eintraege.size() * RCG_EINTRAG);
    size_t i = 0;
    for (const auto& [id, t] : modul.texte) {
        size_t z = texte + i++ * RCG_TEXT;
        s.o[z] = static_cast<char>(id & 0xFF);
        s.o[z + 1] = static_cast<char>(id >> 8);
        s.an(z + 4, static_cast<uint32_t>(s.o.size()));
        s.an(z + 8, static_cast<uint32_t>(t.size()));
        s.o += t;
    }
    i = 0;
    for (const RcEintrag& e : modul.eintraege) {
        size_t z = eintraege + i++ * RCG_EINTRAG;
        s.o[z] = static_cast<char>(e.typ & 0xFF);
        s.o[z + 1] = static_cast<char>(e.typ >> 8);
        s.o[z + 2] = static_cast<char>(e.name.zahl & 0xFF);
        s.o[z + 3] = static_cast<char>(e.name.zahl >> 8);
        s.o[z + 4] = e.name.istZahl ? 1 : 0;
        s.an(z + 8, static_cast<uint32_t>(s.o.size()));
        s.text(e.name.text);
        s.text(e.name.gross);
        s.an(z + 12, static_cast<uint32_t>(s.o.size()));
        s.text(e.bytes);
        s.text(e.datei);
        // After the content come a flag byte and then, in a fixed order, the dialog, menu,
        // accelerator and image sections. RcGepackt::inhalt reads them in the same order, so the
        // two must be changed together.
        s.u8((e.dialog ? RCG_DIALOG : 0) | (e.menue ? RCG_MENUE : 0) | (e.accel ? RCG_ACCEL : 0) |
             (e.bild ? RCG_BILD : 0));
        if (e.dialog) {
            const RcDialog& d = *e.dialog;
            s.text(d.name);
            for (int v : {d.x, d.y, d.cx, d.cy}) s.i32(v);
            s.u32(d.stil);
            s.u32(d.exStil);
            s.text(d.titel);
            s.i32(d.schriftGroesse);
            s.text(d.schrift);
            s.text(d.menue);
            s.text(d.klasse);
            s.u32(static_cast<uint32_t>(d.elemente.size()));
            for (const RcDlgElement& el : d.elemente) {
                s.text(el.text);
                s.i32(el.id);
                s.text(el.klasse);
                s.u32(el.stil);
                s.u32(el.exStil);
                for (int v : {el.x, el.y, el.cx, el.cy, el.zeile}) s.i32(v);
            }
        }
        if (e.menue) {
            s.text(e.menue->name);
            s.menue(e.menue->punkte);
        }
        if (e.accel) {
            s.text(e.accel->name);
            s.u32(static_cast<uint32_t>(e.accel->eintraege.size()));
            for (const ACCEL& a : e.accel->eintraege) {
                s.u8(a.fVirt);
                s.u16(a.key);
                s.u16(a.cmd);
            }
        }
        if (e.bild) {
            s.text(e.bild->name);
            s.text(e.bild->datei);
            s.text(e.bild->bytes);
        }
    }
    return s.o;
}

// Keeps a view of bytes, not a copy, so the buffer must outlive every later call. Each count is
// compared by division before the multiplication, which keeps the sum from overflowing. Example:
// 100 bytes with t = 10 fails, since 10 > 100/12 = 8.
bool RcGepackt::oeffnen(std::string_view bytes)
{
    *this = RcGepackt{};
    if (bytes.size() < RCG_KOPF || bytes.compare(0, 4, std::string_view(RCG_MARKE, 4)) != 0) return false;
    RcgLeser l{bytes, 4};
    size_t t = l.u32(), e = l.u32();
    // Both indexes must lie inside the bytes (no count is trusted further).
    if (t > bytes.size() / RCG_TEXT || e > bytes.size() / RCG_EINTRAG ||
        RCG_KOPF + t * RCG_TEXT + e * RCG_EINTRAG > bytes.size())
        return false;
    b_ = bytes;
    anzTexte_ = t;
    anzEintraege_ = e;
    texteAb_ = RCG_KOPF;
    eintraegeAb_ = RCG_KOPF + t * RCG_TEXT;
    return true;
}

// Resets e and fills only the type and name, jumping to the name's offset from the index row. A
// bad offset makes RcgLeser fail and the call return false.
bool RcGepackt::kopf(size_t i, RcEintrag& e) const
{
    if (i >= anzEintraege_) return false;
    RcgLeser l{b_, eintraegeAb_ + i * RCG_EINTRAG};
    e = RcEintrag{};
    e.typ = static_cast<WORD>(l.u16());
    e.name.zahl = static_cast<WORD>(l.u16());
    e.name.istZahl = l.u8() != 0;
    l.p += 3;
    l.p = l.u32();
    l.text(e.name.text);
    l.text(e.name.gross);
    return l.ok;
}

// e is not reset here, so calling kopf and then inhalt on the same object gives a complete entry.
// The dialog control count is checked at 40 bytes per control before resize, and the accelerator
// count at 5 bytes each.
bool RcGepackt::inhalt(size_t i, RcEintrag& e) const
{
    if (i >= anzEintraege_) return false;
    RcgLeser l{b_, eintraegeAb_ + i * RCG_EINTRAG + 12};
    l.p = l.u32();
    l.text(e.bytes);
    l.text(e.datei);
    unsigned was = l.u8();
    if (was & RCG_DIALOG) {
        auto d = std::make_shared<RcDialog>();
        l.text(d->name);
        for (int* v : {&d->x, &d->y, &d->cx, &d->cy}) *v = l.i32();
        d->stil = l.u32();
        d->exStil = l.u32();
        l.text(d->titel);
        d->schriftGroesse = l.i32();
        l.text(d->schrift);
        l.text(d->menue);
        l.text(d->klasse);
        uint32_t n = l.u32();
        if (!l.da(static_cast<size_t>(n) * 40)) return false;  // each control takes 40 bytes at least
        d->elemente.resize(n);
        for (RcDlgElement& el : d->elemente) {
            l.text(el.text);
            el.id = l.i32();
            l.text(el.klasse);
            el.stil = l.u32();
            el.exStil = l.u32();
            for (int* v : {&el.x, &el.y, &el.cx, &el.cy, &el.zeile}) *v = l.i32();
        }
        e.dialog = std::move(d);
    }
    if (was & RCG_MENUE) {
        auto m = std::make_shared<RcMenue>();
        l.text(m->name);
        l.menue(m->punkte, 0);
        e.menue = std::move(m);
    }
    if (was & RCG_ACCEL) {
        auto a = std::make_shared<RcAccel>();
        l.text(a->name);
        uint32_t n = l.u32();
        if (!l.da(static_cast<size_t>(n) * 5)) return false;
        a->eintraege.resize(n);
        for (ACCEL& ac : a->eintraege) {
            ac.fVirt = static_cast<BYTE>(l.u8());
            ac.key = static_cast<WORD>(l.u16());
            ac.cmd = static_cast<WORD>(l.u16());
        }
        e.accel = std::move(a);
    }
    if (was & RCG_BILD) {
        auto b = std::make_shared<RcBild>();
        l.text(b->name);
        l.text(b->datei);
        l.text(b->bytes);
        e.bild = std::move(b);
    }
    return l.ok;
}

// A binary search over the index, which must be sorted by ID. The offset and length of the found
// text are checked against the view before copying. An ID that is not present returns false.
bool RcGepackt::text(WORD id, std::string& aus) const
{
    size_t lo = 0, hi = anzTexte_;
    while (lo < hi) {
        size_t m = lo + (hi - lo) / 2;
        RcgLeser l{b_, texteAb_ + m * RCG_TEXT};
        WORD w = static_cast<WORD>(l.u16());
        if (w < id) {
            lo = m + 1;
        } else if (w > id) {
            hi = m;
        } else {
            l.p += 2;
            size_t ab = l.u32(), n = l.u32();
            if (ab > b_.size() || b_.size() - ab < n) return false;
            aus.assign(b_.data() + ab, n);
            return true;
        }
    }
    return false;
}

// Visits every index row in order; a later duplicate ID would overwrite an earlier one. A bad
// offset returns false and leaves the texts already copied in aus.
bool RcGepackt::alleTexte(std::map<WORD, std::string>& aus) const
{
    for (size_t i = 0; i < anzTexte_; ++i) {
        RcgLeser l{b_, texteAb_ + i * RCG_TEXT};
        WORD id = static_cast<WORD>(l.u16());
        l.p += 2;
        size_t ab = l.u32(), n = l.u32();
        if (ab > b_.size() || b_.size() - ab < n) return false;
        aus[id].assign(b_.data() + ab, n);
    }
    return true;
}
