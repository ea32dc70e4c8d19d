// Helpers of the equipment sections (see bmhilf.h). Prefix `Bmh`.
#include "equipment/bmhilf.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>

#include "config/konfhaken.h"
#include "config/verzeich.h"
#include "platform/basis/cp1252.h"
#include "platform/dateien/dateisys.h"
#include "support/bdatei.h"
#include "support/dosdatei.h"
#include "support/texte.h"

namespace {

const char* BmhWeiss(const char* t)
{
    while (*t == ' ' || *t == '\t' || *t == '\n' || *t == '\r' || *t == '\v' || *t == '\f') ++t;
    return t;
}

}  // namespace

int BmhAtoi(const char* text)
{
    if (text == nullptr) return 0;
    const char* t = BmhWeiss(text);
    bool minus = false;
    if (*t == '+' || *t == '-') minus = *t++ == '-';
    long long wert = 0;
    while (*t >= '0' && *t <= '9') {
        if (wert < 10000000000LL) wert = wert * 10 + (*t - '0');
        ++t;
    }
    if (minus) wert = -wert;
    if (wert > INT_MAX) return INT_MAX;
    if (wert < INT_MIN) return INT_MIN;
    return static_cast<int>(wert);
}

double BmhAtof(const char* text)
{
    if (text == nullptr) return 0.0;
    const char* t = BmhWeiss(text);
    if (*t == '+') ++t;
    double wert = 0.0;
    auto r = std::from_chars(t, t + std::strlen(t), wert, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return 0.0;
    return wert;
}

void BmhInt(std::string& zeile, long wert)
{
    char puffer[24];
    auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
    zeile.append(puffer, r.ptr);
}

void BmhHex(std::string& zeile, unsigned long wert)
{
    char puffer[24];
    auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, 16);
    const size_t n = static_cast<size_t>(r.ptr - puffer);
    if (n < 4) zeile.append(4 - n, '0');
    for (char* c = puffer; c < r.ptr; ++c) zeile.push_back(*c >= 'a' && *c <= 'f' ? static_cast<char>(*c - 32) : *c);
}

void BmhFix5(std::string& zeile, double wert)
{
    char puffer[400];
    auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 5);
    if (r.ec != std::errc()) {
        zeile += "0.00000";
        return;
    }
    zeile.append(puffer, r.ptr);  // the C form, "-0.00000" included
}

void BmhFeld(std::string& zeile, const char* text)
{
    zeile += text;
    zeile.push_back(BMTRENNER);
}

void BmhFeld(std::string& zeile, const char* text, size_t laenge)
{
    zeile.append(text, laenge);
    zeile.push_back(BMTRENNER);
}

namespace {
BmhZeilenBeobachter bmhBeobachter = nullptr;
void* bmhBeobachterMit = nullptr;
}  // namespace

void BmhBeobachterSetzen(BmhZeilenBeobachter f, void* mit)
{
    bmhBeobachter = f;
    bmhBeobachterMit = mit;
}

int BmhZeileLesen(BDAT* d, char* zeile, int n)
{
    const int gelesen = bdgets(d, zeile, n);
    if (gelesen < 0) return -1;
    const auto* nul = static_cast<const char*>(std::memchr(zeile, 0, static_cast<size_t>(gelesen)));
    size_t ende = nul ? static_cast<size_t>(nul - zeile) : static_cast<size_t>(gelesen);
    size_t vorne = 0;
    while (vorne < ende && istweiss(static_cast<unsigned char>(zeile[vorne]))) ++vorne;
    while (ende > vorne && istweiss(static_cast<unsigned char>(zeile[ende - 1]))) --ende;
    if (vorne > 0) std::memmove(zeile, zeile + vorne, ende - vorne);
    zeile[ende - vorne] = '\0';
    if (bmhBeobachter) bmhBeobachter(bmhBeobachterMit, zeile, static_cast<int>(ende - vorne));
    return static_cast<int>(ende - vorne);
}

void BmhZeilenende(std::string& block)
{
    const int modus = bdzeilenmodusholen();
    block += modus == 2 ? "\r" : modus == 1 ? "\r\n" : "\n";
}

void BmhFeldAb(char* ziel, size_t kap, int breite, const char** p)
{
    // Fields are short: one pass to the separator or the end.
    const char* a = *p;
    const char* e = a;
    while (*e != '\0' && *e != BMTRENNER) ++e;
    const size_t laenge = static_cast<size_t>(e - a);
    size_t n = laenge;
    if (breite >= 0 && n > static_cast<size_t>(breite)) n = static_cast<size_t>(breite);
    if (kap == 0) n = 0;
    else if (n > kap - 1) n = kap - 1;
    if (kap > 0) {
        std::memcpy(ziel, a, n);
        ziel[n] = '\0';
    }
    *p = *e == BMTRENNER ? e + 1 : e;
}

std::string BmhFeldText(const char** p)
{
    const char* a = *p;
    const char* e = std::strchr(a, BMTRENNER);
    const size_t laenge = e ? static_cast<size_t>(e - a) : std::strlen(a);
    *p = e ? e + 1 : a + laenge;
    return std::string(a, laenge);
}

void BmhKopie(char* ziel, size_t kap, const char* text, int breite)
{
    strkopie(ziel, kap, text != nullptr ? text : "", breite);
}

int BmhFehlerLog(const std::string& zeilen)
{
    char pfad[260];
    PfadBilden(1, "fehler.txt", "", pfad);
    BDAT d;
    if (dateilaenge(pfad) >= 0) {
        if (bdopen(&d, pfad) < 0) return -1;
        bdappend(&d);
    } else if (bdmake(&d, pfad) < 0) {
        return -1;
    }
    int r = bdwrite(&d, zeilen.data(), static_cast<int32_t>(zeilen.size()));
    if (bdclose(&d) < 0) r = -1;
    return r < 0 ? -1 : 0;
}

std::string BmhFehlerZeile(const char* kuerzel, const char* text)
{
    std::string z = "  ";
    z += kuerzel;
    z += ' ';
    BmhInt(z, static_cast<long>(std::strlen(text)));
    z += ' ';
    std::string t(text, strnlen(text, 20));
    t.resize(20, ' ');
    z += t;
    z += '\n';
    return z;
}

void BmhLesefehler(const char* pfad)
{
    std::string text = "Kann ";
    text += pfad;
    text += " nicht lesen.";
    konfHaken().warnung(text.c_str());
}

void BmhBeschaedigt(const char* pfad)
{
    std::string text = "Die Betriebsmitteldatei ";
    text += pfad;
    text += " ist besch\xE4" "digt und kann nicht gelesen werden; die Datei bleibt unver\xE4ndert.";
    konfHaken().warnung(text.c_str());
}

bool BmhErstesMal(const char* pfad, const char* art)
{
    static std::map<std::string, std::string> gesagt;  // by file and kind: the state said
    struct stat st {};
    std::string stand = "-";
    if (plDsStat(pfad, &st) == 0)
        stand = std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
                std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    std::string& alt = gesagt[std::string(art) + "\n" + pfad];
    if (alt == stand) return false;
    alt = stand;
    return true;
}

std::string BmhDateiFehler(const char* pfad, const char* magie)
{
    BDAT d;
    if (bdopenlesen(&d, pfad) < 0) return "";  // missing or not to open: the loader says that
    char zeile[BMZEILESUP];
    std::string grund;
    if (BmhZeileLesen(&d, zeile, BMZEILESUP - 1) < 0) {
        grund = "leer";
    } else if (std::strcmp(zeile, magie) != 0) {
        grund = std::string("erste Zeile nicht ") + magie;
    } else {
        bool ende = false;
        while (!ende && BmhZeileLesen(&d, zeile, BMZEILESUP - 1) >= 0) ende = std::strncmp(zeile, ")E", 2) == 0;
        if (!ende) grund = "ohne Ende: abgeschnitten";
    }
    const bool lesefehler = bdlesefehler(&d) != 0;
    bdcloselesen(&d);
    return lesefehler ? std::string() : grund;
}

void BmhDateiFehlerMelden(const char* pfad, const char* art, const std::string& grund, const char* folge)
{
    if (grund.empty() || !BmhErstesMal(pfad, art)) return;
    std::string text = std::string("Die ") + art + " " + pfad + " ist besch\xE4" "digt (" + grund + "): " + folge;
    konfHaken().warnung(text.c_str());
}

void BmhUtf8Melden(const char* pfad, const char* art)
{
    const int fd = plDsOeffnen(pfad, O_RDONLY);
    if (fd < 0) return;
    std::string text;
    char b[16384];
    ssize_t n;
    while ((n = plDsLesen(fd, b, sizeof b)) > 0) text.append(b, static_cast<size_t>(n));
    plDsSchliessenLesen(fd);
    if (n < 0) return;
    if (const size_t z = text.find('\x1A'); z != std::string::npos) text.resize(z);
    const bool breit = std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
    if (!breit || !plCpUtf8Gueltig(text) || !BmhErstesMal(pfad, (std::string("UTF-8 ") + art).c_str())) return;
    const std::string meldung = std::string("Die ") + art + " " + pfad +
                                " ist in UTF-8 geschrieben und wird als Windows-1252 gelesen: Umlaute und "
                                "Sonderzeichen erscheinen falsch.";
    konfHaken().warnung(meldung.c_str());
}

namespace {
constexpr size_t BMHBLOCK = 64 * 1024;  // below malloc's mmap threshold
}

void BmhZeilen::leeren()
{
    bloecke_.clear();
    laengen_.clear();
    belegt_ = 0;
}

void BmhZeilen::anfuegen(const char* zeile, size_t laenge)
{
    const size_t n = laenge + 1;
    const size_t groesse = n > BMHBLOCK ? n : BMHBLOCK;
    if (bloecke_.empty() || belegt_ + n > BMHBLOCK) {
        if (!bloecke_.empty()) laengen_.push_back(belegt_);
        bloecke_.push_back(std::unique_ptr<char[]>(new char[groesse]));  // uninitialised: only lines are touched
        belegt_ = 0;
    }
    std::memcpy(bloecke_.back().get() + belegt_, zeile, n);
    belegt_ += n;
}
