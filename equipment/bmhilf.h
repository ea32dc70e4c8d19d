// Helpers shared by the equipment sections: locale-free numbers as the
// files hold them ("%d", "%.5f", `atoi`/`atof` semantics), fields cut at the
// separator 0x1C, and the error log "fehler.txt" of over-long fields.
// Prefix `Bmh`. Calls support (buffered files, texts) and config (PfadBilden).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct BDAT;

inline constexpr char BMTRENNER = 0x1C;  // field separator of record lines
inline constexpr int BMZEILESUP = 4096;  // longest record line read whole

// `atoi` / `atof` in the "C" locale: leading white space, the longest valid
// prefix, 0 when there is none; atoi clamps to the int range.
int BmhAtoi(const char* text);
double BmhAtof(const char* text);

// Warns "Kann <path> nicht lesen." for a project file read short.
void BmhLesefehler(const char* pfad);
// Warns that the equipment file at <path> is damaged and stays unchanged.
void BmhBeschaedigt(const char* pfad);
// True the first time for this state of the file (path, length, time) and
// this kind of note: what is wrong with a project file is said once, as
// for damaged sheets, though every access reads it again.
bool BmhErstesMal(const char* pfad, const char* art);
// What is wrong with a section text file (magic first, ")E" at the end) as
// its loader reads it: "" when nothing; else the reason in words ("leer",
// "erste Zeile nicht zvkP", "ohne Ende: abgeschnitten").
std::string BmhDateiFehler(const char* pfad, const char* magie);
// Says a damaged project file once for its state: "Die <art> <path> ist
// besch\xE4digt (<reason>): <folge>".
void BmhDateiFehlerMelden(const char* pfad, const char* art, const std::string& grund, const char* folge);

// Says once for its state a project file read as Windows-1252 that is
// valid UTF-8 with text beyond ASCII (another program wrote it so): its
// umlauts would show wrong without a word. "Die <art> <path> ist in UTF-8
// geschrieben ...". Reads the file up to its first Ctrl-Z.
void BmhUtf8Melden(const char* pfad, const char* art);

// Appends "%d", "%04X" or "%.5f" (always '.') to a line.
void BmhInt(std::string& zeile, long wert);
void BmhHex(std::string& zeile, unsigned long wert);
void BmhFix5(std::string& zeile, double wert);
// Appends text and the separator.
void BmhFeld(std::string& zeile, const char* text);
// The same with the text's length at hand.
void BmhFeld(std::string& zeile, const char* text, size_t laenge);
// Ends a line of a block of lines as bdputs ends it (the process's line
// mode): a section is gathered whole and reaches the file in one write.
void BmhZeilenende(std::string& block);

// The next record line of a section, cut to n bytes as bdgets cuts it and
// trimmed as strtrim trims it (a NUL byte ends it): its length, or -1 at
// the end of the data.
int BmhZeileLesen(BDAT* d, char* zeile, int n);
// While set, told of every line BmhZeileLesen gives (as it gives it): the
// equipment load checks the file on the one walk that reads its records.
// Null ends it.
using BmhZeilenBeobachter = void (*)(void* mit, const char* zeile, int n);
void BmhBeobachterSetzen(BmhZeilenBeobachter f, void* mit);

// Takes the next field of *p up to 0x1C (or the end) into ziel, cut to at
// most `breite` characters and to the capacity; *p moves past the separator.
void BmhFeldAb(char* ziel, size_t kap, int breite, const char** p);
template <size_t N> void BmhFeldAb(char (&ziel)[N], int breite, const char** p) { BmhFeldAb(ziel, N, breite, p); }
// Next field as a text (uncut).
std::string BmhFeldText(const char** p);

// Copies text cut to `breite` characters (and the capacity).
void BmhKopie(char* ziel, size_t kap, const char* text, int breite);
template <size_t N> void BmhKopie(char (&ziel)[N], const char* text, int breite) { BmhKopie(ziel, N, text, breite); }

// Appends lines (each ends with LF) to "fehler.txt" of the project folder
// (directory kind 1, the working directory); 0 or -1.
int BmhFehlerLog(const std::string& zeilen);
// "  xx %d %-20.20s" for one field.
std::string BmhFehlerZeile(const char* kuerzel, const char* text);

// Record lines of a section kept as read, to be parsed when the records are
// first used: a line costs its own bytes, where a parsed record costs its
// whole fixed-width layout. Blocks are never moved or grown.
class BmhZeilen {
public:
    void leeren();
    void anfuegen(const char* zeile, size_t laenge);  // one line, without its end
    bool leer() const { return bloecke_.empty(); }
    // fn(const char* zeile) for every line in the order added.
    template <class Fn> void durchlaufen(Fn fn) const
    {
        for (size_t b = 0; b < bloecke_.size(); ++b) {
            const char* p = bloecke_[b].get();
            const char* ende = p + (b + 1 == bloecke_.size() ? belegt_ : laengen_[b]);
            for (; p < ende; p += std::char_traits<char>::length(p) + 1) fn(p);
        }
    }

private:
    std::vector<std::unique_ptr<char[]>> bloecke_;
    std::vector<size_t> laengen_;  // bytes used of each full block
    size_t belegt_ = 0;            // bytes used of the last block
};
