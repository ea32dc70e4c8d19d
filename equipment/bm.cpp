// The equipment store (see bm.h). Prefix `BM`.
//
// States: not created (BMuse 0), created and empty (not loaded), loaded,
// loaded and changed. BMListenInit/BMListenFrei create and free; the reload
// rule (wache) decides in BMDateiAktuell when BMDateiLesen runs; a write
// either reaches the file whole (marks cleared, stamp taken) or changes
// nothing at all.
#include "equipment/bm.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "config/konfhaken.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "equipment/bmhilf.h"
#include "equipment/bmint.h"
#include "equipment/btl.h"
#include "equipment/fstx.h"
#include "equipment/ges.h"
#include "equipment/app.h"
#include "equipment/definfo.h"
#include "equipment/definier.h"
#include "equipment/lagerart.h"
#include "equipment/ngestext.h"
#include "equipment/nhuliste.h"
#include "equipment/nzustext.h"
#include "equipment/pruefnaht.h"
#include "equipment/wse.h"
#include "equipment/wache.h"
#include "platform/dateien/dateisys.h"
#include "support/basis.h"
#include "support/bdatei.h"
#include "support/dosdatei.h"
#include "support/texte.h"

void BmDiensteEintragen();  // bmdienste.cpp

bool bmLadenFaellig = false;

namespace {

bmvorgaben bmv{};
WACHE bmWache{};
bool bmListenDa = false;
int bmStand = 0;
bool bmLesefehler = false;  // "BMittel.zvk" was read short: it is not written over

void BmPfad(char (&pfad)[WACHEPFADSUP], const char* name) { PfadBilden(1, name, "", pfad); }

int BmDateiDa(const char* pfad) { return dateilaenge(pfad) >= 0 ? 1 : 0; }

void BmListenTxt(const char* text)
{
    char kopie[BMTEXTSUP + 81];
    strkopie(kopie, text, sizeof kopie - 1);
    char* rest = kopie;
    bmv.lisanz = 0;
    for (int i = 0; i < 5; ++i) {
        char wort[32];
        wortab(wort, rest);
        int w = BmhAtoi(wort);
        if (w < 0) w = 0;
        if (w > 5) w = 5;
        bmv.listxt[i] = w;
        if (w >= 1) ++bmv.lisanz;
    }
}

void BmSchluessel(char* name, size_t kap, const char* stamm, int i)
{
    std::string s = stamm;
    BmhInt(s, i);
    strkopie(name, kap, s.c_str(), static_cast<int>(kap) - 1);
}

// "Kann Ausgabedatei %s nicht anlegen." with the file's path and the
// system's reason for the failure (no space, no permission, ...).
void BmWarnungAnlegen(const char* name, const char* sicherung = nullptr)
{
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, name);
    std::string text = "Kann Ausgabedatei ";
    text += pfad;
    text += " nicht anlegen";
    if (sicherung != nullptr) {
        // The reason is the backup copy's, which comes first.
        BmPfad(pfad, sicherung);
        text += ": die Sicherungskopie ";
        text += pfad;
        text += " kann nicht angelegt werden";
    }
    text += ".";
    konfHaken().warnung(plDsMitGrund(text.c_str()).c_str());
}

// A file's bytes as read; the buffer is not cleared first, only what was
// read is used.
struct BmInhalt {
    std::unique_ptr<char[]> puffer;
    size_t kap = 0, groesse = 0;
    char* data() const { return puffer.get(); }
    size_t size() const { return groesse; }
    void platz(size_t n)
    {
        if (n <= kap) return;
        std::unique_ptr<char[]> neu(new char[n]);
        if (groesse > 0) std::memcpy(neu.get(), puffer.get(), groesse);
        puffer = std::move(neu);
        kap = n;
    }
};

// The equipment file whole in memory, for the check at an open of a file
// its walk through a block could not tell: 1 read, 0 missing or not to be
// opened, -1 a read failed (said as such, not as damage).
int bmDateiHolen(const char* pfad, BmInhalt& inhalt)
{
    inhalt.groesse = 0;
    const int h = dosopen(pfad, 0);
    if (h < 0) return 0;
    // The length is only where the buffer starts: a file that grows or
    // shrinks meanwhile is read as far as it goes.
    const long laenge = dateilaenge(pfad);
    inhalt.platz(laenge > 0 ? static_cast<size_t>(laenge) + 1 : 4096);
    for (;;) {
        if (inhalt.groesse == inhalt.kap) inhalt.platz(2 * inhalt.kap);
        const size_t frei = std::min<size_t>(inhalt.kap - inhalt.groesse, 1u << 30);
        const int r = dosread(h, inhalt.data() + inhalt.groesse, static_cast<int>(frei));
        if (r < 0) {
            doscloselesen(h);
            inhalt.groesse = 0;
            return -1;
        }
        if (r == 0) break;
        inhalt.groesse += static_cast<size_t>(r);
    }
    doscloselesen(h);
    return 1;
}

// What a load leaves out of a file it reads: lines after the end of the
// last section, or what follows a Ctrl-Z that ends the data inside the
// sections (the sections not reached stay empty).
struct BmAuslassung {
    int nachEnde = 0;    // lines with text after the end of the last section
    int nachEndeAb = 0;  // the line number of the first of them
    int strgZ = 0;       // the line of a Ctrl-Z that ends the data early; 0 none
    int zahlen = 0;      // numbers in number fields beyond what the field holds
    int zahlenAb = 0;    // the line of the first of them
    bool utf8 = false;   // written in UTF-8, read as code page 1252
};

constexpr int BMABSCHNITTE = 6;  // the sections the load reads by position

// The number fields of each section's records (fields cut at 0x1C, from 0):
// 'h' a hexadecimal id, 'i' a decimal integer, 'f' a decimal fraction.
constexpr const char* BMZAHLFELDER[BMABSCHNITTE] = {
    "hi.......i",   // items
    "h.i....iff",   // components
    "h.ii",         // generated texts
    "h.ii",         // attached texts
    ".ff",          // unassigned placements
    ".ff",          // start point
};

// Whether a number field holds more than its value can: an id beyond 32
// bits, an integer beyond the int range, a coordinate of ten or more
// digits before its point (none is that far).
bool bmZahlZuGross(const char* a, const char* e, char art)
{
    while (a < e && istweiss(static_cast<unsigned char>(*a))) ++a;
    if (art == 'f') {
        // Every coordinate is read at each load: the usual form, [sign]
        // digits [. digits], is told by its digits before the point (up to
        // nine stay below 1e10, eleven or more reach it). Ten digits, an
        // exponent, hex, inf or nan: as strtod reads them.
        const char* p = a;
        if (p < e && (*p == '+' || *p == '-')) ++p;
        while (p < e && *p == '0') ++p;
        const char* ganz = p;
        while (p < e && *p >= '0' && *p <= '9') ++p;
        const long stellen = static_cast<long>(p - ganz);
        if (p < e && *p == '.')
            for (++p; p < e && *p >= '0' && *p <= '9';) ++p;
        const bool buchstabe = p < e && ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z');
        if (!buchstabe && stellen != 10) return stellen > 10;
        const std::string t(a, e);
        char* ende = nullptr;
        const double w = std::strtod(t.c_str(), &ende);
        return ende != t.c_str() && !(std::fabs(w) < 1e10);
    }
    if (art == 'i' && a < e && (*a == '+' || *a == '-')) ++a;
    while (a < e && *a == '0') ++a;
    int stellen = 0;
    long long wert = 0;
    for (; a < e; ++a) {
        const char c = *a;
        int z;
        if (c >= '0' && c <= '9') z = c - '0';
        else if (art == 'h' && c >= 'a' && c <= 'f') z = c - 'a' + 10;
        else if (art == 'h' && c >= 'A' && c <= 'F') z = c - 'A' + 10;
        else break;
        if (++stellen > 12) return true;
        wert = wert * (art == 'h' ? 16 : 10) + z;
    }
    return art == 'h' ? wert > 0xFFFFFFFFLL : wert > INT_MAX;
}

// What the check needs of a file's bytes besides its lines, fed front to
// back in pieces of any size (the load feeds the reader's blocks as it
// takes them in, so the file is read once and never held whole): whether
// a Ctrl-Z ends the data and how many line ends stand before it, and
// whether the bytes before it are valid UTF-8 with at least one character
// of several bytes (a file another program wrote in UTF-8; code page 1252
// text is almost never that).
struct BmBytes {
    bool strgZ = false;    // a Ctrl-Z was fed: nothing after it counts
    long zeilenenden = 0;  // line ends before it (before the end of the data)
    bool gueltig = true;   // UTF-8 so far
    bool mehr = false;     // a character of several bytes seen
    int offen = 0;         // continuation bytes the last lead byte still owes

    bool utf8() const { return gueltig && offen == 0 && mehr; }
    void dazu(const char* a, size_t n)
    {
        if (strgZ || n == 0) return;
        if (const auto* z = static_cast<const char*>(std::memchr(a, BDCTRLZ, n))) {
            n = static_cast<size_t>(z - a);
            strgZ = true;
        }
        zeilenenden += std::count(a, a + n, bdzeilenmodusholen() == 2 ? '\r' : '\n');
        if (gueltig) utf8Dazu(reinterpret_cast<const unsigned char*>(a), n);
    }

private:
    // A character may run on into the next piece.
    bool folgebytes(const unsigned char* a, size_t n, size_t& i)
    {
        for (; offen > 0 && i < n; ++i) {
            if ((a[i] & 0xC0) != 0x80) return gueltig = false;
            if (--offen == 0) mehr = true;
        }
        return true;
    }
    void utf8Dazu(const unsigned char* a, size_t n)
    {
        size_t i = 0;
        if (!folgebytes(a, n, i)) return;
        while (i < n) {
            // Mostly ASCII: eight bytes at a time while none has its top bit.
            uint64_t acht;
            if (i + 8 <= n && (std::memcpy(&acht, a + i, 8), (acht & 0x8080808080808080ULL) == 0)) {
                i += 8;
                continue;
            }
            const unsigned char c = a[i++];
            if (c < 0x80) continue;
            offen = (c & 0xE0) == 0xC0 && c >= 0xC2 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
            if (offen == 0) {
                gueltig = false;
                return;
            }
            if (!folgebytes(a, n, i)) return;
        }
    }
};

// The check of an equipment file, line by line in the order the load
// reads them (BmhZeileLesen, the load's own line reader): the first line is
// the magic, the second the first section's header, then each section runs
// to a line beginning with ")". The load feeds it the lines its sections
// read (BmhBeobachterSetzen), so the file is walked once; BmDateiLesbar
// walks it on its own. What it needs of the bytes beyond the lines comes
// from BmBytes.
// Damaged are a file without the magic (another file, other bytes, empty)
// and one whose data stop inside a section without a Ctrl-Z and without a
// closing ")E" (cut short: read as it is, its records would be taken for
// the project's and written back over it). Lines after the sixth section's
// end are not read by the load; a Ctrl-Z ends the data where it stands.
// With `aus` null only damaged or not is asked: no field, encoding or line
// after the end is looked at (those only make a load's warnings).
struct BmPruefung {
    explicit BmPruefung(BmAuslassung* a) : aus(a ? a : &leer), genau(a != nullptr) { *aus = BmAuslassung{}; }
    BmAuslassung leer;
    BmAuslassung* aus;
    bool genau;
    int nr = 0;              // lines read
    bool magie = false;      // the first line is "zvkA"
    int grenzen = 0;         // section ends read
    bool saetze = false;     // a record since the last section end
    bool endeZeile = false;  // the last section end read was ")E"

    bool fertig() const { return grenzen >= BMABSCHNITTE; }
    void zeile(const char* zeile, int n)
    {
        ++nr;
        if (nr == 1) {
            magie = std::strcmp(zeile, "zvkA") == 0;
            return;
        }
        if (nr == 2) {
            endeZeile = std::strcmp(zeile, ")E") == 0;  // a file without sections (as made new)
            return;
        }
        if (fertig()) {
            if (genau && zeile[0] != '\0' && aus->nachEnde++ == 0) aus->nachEndeAb = nr;
            return;
        }
        if (zeile[0] == ')') {
            ++grenzen;
            saetze = false;
            endeZeile = std::strcmp(zeile, ")E") == 0;
            return;
        }
        if (zeile[0] == '\0' || zeile[0] == ';') return;
        saetze = true;
        if (!genau) return;
        // The number fields of the record, as its section reads them.
        const char* felder = BMZAHLFELDER[grenzen];
        const char* p = zeile;
        const char* ende = zeile + n;
        if (std::memchr(p, BMTRENNER, static_cast<size_t>(n)) == nullptr) return;
        for (int f = 0; felder[f] != '\0' && p <= ende; ++f) {
            const char* q = p;
            if (felder[f] == '.') {
                q = static_cast<const char*>(std::memchr(p, BMTRENNER, static_cast<size_t>(ende - p)));
                if (q == nullptr) q = ende;
            } else {
                // A number is a few bytes: stepping costs less than a search.
                while (q < ende && *q != BMTRENNER) ++q;
                if (bmZahlZuGross(p, q, felder[f]) && aus->zahlen++ == 0) aus->zahlenAb = nr;
            }
            p = q + 1;
        }
    }
    // Once the lines are read: 0 the load takes the file (what it leaves
    // out in `aus`); 1 damaged; 2 not known without the file's bytes
    // (`bytes` null and the data stop inside the sections).
    int ergebnis(const BmBytes* bytes) const
    {
        if (!magie) return 1;
        if (fertig()) {
            if (genau && bytes != nullptr) aus->utf8 = bytes->utf8();
            return 0;
        }
        // The data stopped inside the sections. A closing ")E" with nothing
        // after it is a file with fewer sections (as a new one is made).
        if (bytes == nullptr) return 2;
        if (genau) aus->utf8 = bytes->utf8();
        if (endeZeile && !saetze) return 0;
        if (!bytes->strgZ) return 1;
        aus->strgZ = 1 + static_cast<int>(bytes->zeilenenden);
        return 0;
    }
};

// The load's walk: each line the sections read goes to the check, and each
// block the reader takes in goes to BmBytes as it comes, so the file is read
// once through the reader's block.
struct BmLadeLauf {
    explicit BmLadeLauf(BDAT* datei, BmAuslassung* a) : pruefung(a), d(datei) {}
    BmPruefung pruefung;
    BmBytes bytes;
    BDAT* d;
    int32_t naechster = 0;  // the first block not yet fed

    static void beobachten(void* mit, const char* zeile, int n)
    {
        auto* l = static_cast<BmLadeLauf*>(mit);
        l->pruefung.zeile(zeile, n);
        l->bloecke();
    }
    // The block the reader holds, once. A line longer than a block passes
    // whole blocks within one read: those are read again for their bytes
    // (a block that cannot be is taken for no UTF-8).
    void bloecke()
    {
        if (d->blocknr < naechster) return;
        if (naechster < d->blocknr) {
            const auto groesse = static_cast<size_t>(d->blockgroesse);
            std::unique_ptr<char[]> puffer(new char[groesse]);
            for (; naechster < d->blocknr; ++naechster) {
                const off_t ab = static_cast<off_t>(naechster) * d->blockgroesse;
                size_t gelesen = 0;
                while (gelesen < groesse) {
                    const ssize_t n = plDsLesenAb(d->handle, puffer.get() + gelesen, groesse - gelesen,
                                                  ab + static_cast<off_t>(gelesen));
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) {
                        if (n < 0) bytes.gueltig = false;
                        break;
                    }
                    gelesen += static_cast<size_t>(n);
                }
                bytes.dazu(puffer.get(), gelesen);
            }
        }
        bytes.dazu(d->puffer, static_cast<size_t>(d->laenge));
        naechster = d->blocknr + 1;
    }
};

// The file as read through `d`, walked on its own: what BmPruefung says.
// Without `aus` the walk stops at the sixth section's end.
int bmDateiZustand(BDAT& d, const BmBytes* bytes, BmAuslassung* aus)
{
    BmPruefung p(aus);
    char zeile[BMZEILESUP];
    for (int n; (p.genau || !p.fertig()) && (n = BmhZeileLesen(&d, zeile, BMZEILESUP - 1)) >= 0;) {
        p.zeile(zeile, n);
        if (p.nr == 1 && !p.magie) return 1;
    }
    return p.ergebnis(bytes);
}

// The same on the file read whole.
int bmDateiZustand(BmInhalt& inhalt, BmAuslassung* aus = nullptr)
{
    if (inhalt.size() >= static_cast<size_t>(INT32_MAX)) return 1;  // no equipment file is that large
    BDAT d;
    bdopenram(&d, inhalt.data(), static_cast<int32_t>(inhalt.size()));
    BmBytes bytes;
    bytes.dazu(inhalt.data(), inhalt.size());
    return bmDateiZustand(d, &bytes, aus);
}

// False when a read failed or the file is damaged. A missing file is no
// read error.
bool BmDateiLesbar(const char* pfad)
{
    // A whole file (the usual case) is walked through a block of it: its
    // size in fresh memory would cost more than the walk. Anything else is
    // read whole and checked as the load checks it.
    BDAT d;
    if (bdopenlesen(&d, pfad) < 0) return true;
    const int z = bmDateiZustand(d, nullptr, nullptr);
    const bool lesefehler = bdlesefehler(&d) != 0;
    bdcloselesen(&d);
    if (z == 0 && !lesefehler) return true;
    BmInhalt inhalt;
    const int r = bmDateiHolen(pfad, inhalt);
    return r == 0 || (r == 1 && bmDateiZustand(inhalt) == 0);
}

// Said once for each state of the file, as damaged sheets are, though every
// list access tries the file again.
bool bmErstesMal(const char* pfad) { return BmhErstesMal(pfad, "BMittel"); }

// A damaged file: the lists stay empty and the file is not written over.
void BmBeschaedigtMelden(const char* pfad)
{
    if (bmErstesMal(pfad)) BmhBeschaedigt(pfad);
}

// A file the load takes but not whole or not as written: said what it
// left out and what it reads otherwise, in one warning.
void BmAuslassungMelden(const char* pfad, const BmAuslassung& aus)
{
    std::string saetze;
    if (aus.strgZ > 0) {
        saetze += " Sie endet in Zeile " + std::to_string(aus.strgZ) +
                  " mit Strg+Z: was danach steht, wird nicht gelesen, und die Abschnitte danach bleiben leer.";
    }
    if (aus.nachEnde > 0) {
        saetze += " Nach ihrem Ende " + std::string(aus.nachEnde == 1 ? "steht noch " : "stehen noch ") +
                  std::to_string(aus.nachEnde) + (aus.nachEnde == 1 ? " Zeile" : " Zeilen") + " (ab Zeile " +
                  std::to_string(aus.nachEndeAb) + "): sie " + (aus.nachEnde == 1 ? "wird" : "werden") +
                  " nicht gelesen.";
    }
    if (aus.zahlen > 0) {
        saetze += " " + std::to_string(aus.zahlen) + (aus.zahlen == 1 ? " Zahl ist" : " Zahlen sind") +
                  " zu gro\xDF f\xFCr ihr Feld (zuerst in Zeile " + std::to_string(aus.zahlenAb) +
                  ") und " + (aus.zahlen == 1 ? "wird" : "werden") + " nicht so gelesen, wie sie dasteh" +
                  (aus.zahlen == 1 ? "t." : "en.");
    }
    if (aus.utf8) {
        saetze += " Sie ist in UTF-8 geschrieben und wird als Windows-1252 gelesen: Umlaute und Sonderzeichen "
                  "erscheinen falsch.";
    }
    if (saetze.empty() || !bmErstesMal(pfad)) return;
    std::string text = "Die Betriebsmitteldatei ";
    text += pfad;
    text += " wird nicht ganz wie geschrieben gelesen." + saetze;
    if (aus.strgZ > 0 || aus.nachEnde > 0) text += " Beim n\xE4" "chsten Speichern wird nur das Gelesene geschrieben.";
    konfHaken().warnung(text.c_str());
}

}  // namespace

void BmFaelligLaden()
{
    bmLadenFaellig = false;
    BMDateiAktuell(0);
}

const bmvorgaben& BMVorgaben() { return bmv; }

void BMVorgabenLesen()
{
    VgbOeffnen();
    bmv.bmuse = VgbInt("BMuse");
    bmv.bmduse = VgbInt("BMduse");
    VgbText("BMdzus", bmv.bmdzus, 20);
    bmv.bmpuse = VgbInt("BMpuse");
    VgbText("BMpzus", bmv.bmpzus, 20);
    bmv.bmluse = VgbInt("BMluse");
    bmv.spfort = VgbInt("SPfort");
    bmv.spnull = VgbZehntel("SPnull");
    bmv.spabst = VgbZehntel("SPabst");
    bmv.spblatt = VgbInt("SPblatt");
    VgbText("BMkenn", bmv.bmkenn, BMTEXTSUP);
    VgbText("BMFkenn", bmv.bmfkenn, BMTEXTSUP);
    bmv.bmnorm = VgbInt("BMnorm");
    bmv.bmseite = VgbInt("BMseite");
    bmv.bmpfad = VgbInt("BMpfad");
    bmv.bmksnull = VgbInt("BMksnull");
    bmv.bmzkenn = VgbInt("BMzkenn");
    bmv.bmzkab2 = VgbInt("BMzkab2");
    bmv.bmtzfeld = VgbInt("BMtzfeld");
    char name[16];
    for (int i = 0; i < 6; ++i) {
        BmSchluessel(name, sizeof name, "BMtext", i);
        bmv.bmtext[i] = VgbInt(name);
        BmSchluessel(name, sizeof name, "BMkop", i);
        bmv.bmkop[i] = VgbInt(name);
        BmSchluessel(name, sizeof name, "BMFkuse", i);
        bmv.bmfkuse[i] = VgbInt(name);
    }
    bmv.bmtexth = VgbInt("BMtextH");
    bmv.bmyatext = VgbZehntel("BMyatext");
    bmv.bmyabau = VgbZehntel("BMyabau");
    bmv.bmhbzu = VgbInt("BMhbzu");
    bmv.bmzknvrw = VgbInt("BMzkNvrw");
    bmv.bmzkdnam = VgbInt("BMzkDNam");
    bmv.bmzkzei = VgbInt("BMzkZei");
    bmv.bmzkyoff = VgbZehntel("BMzkYoff");
    bmv.bmzktg = VgbZehntel("BMzkTG");
    bmv.bmbpzei = VgbInt("BMbpZei");
    bmv.bmbpyoff = VgbZehntel("BMbpYoff");
    bmv.bmbptg = VgbZehntel("BMbpTG");
    bmv.bmfbpzei = VgbInt("BMFbpZei");
    bmv.bmfbpyoff = VgbZehntel("BMFbpYoff");
    char text[VGBWERTSUP + 1];
    VgbText("AP-BMLisTxt", text, VGBWERTSUP);
    BmListenTxt(text);
    VgbText("AP-BMZeiFlt", text, VGBWERTSUP);
    bmv.zeiflt = strleer(text) ? 1 : BmhAtoi(text);
    VgbSchliessen();
    if (TestOption('I')) {
        wiDebug("app");
        wiDebug("%d %d %d", bmv.bmuse, bmv.bmnorm, bmv.bmzkenn);
        wiDebug("lisanz %d : %d %d %d %d %d", bmv.lisanz, bmv.listxt[0], bmv.listxt[1], bmv.listxt[2],
                bmv.listxt[3], bmv.listxt[4]);
    }
    bmv.gelesen = 1;
}

void BMListenInit()
{
    DefInit();
    GesInit();
    BtlInit();
    GtxInit();
    ZtxInit();
    WseInit();
    WseCacheInit();
    VgbInit();
    bmListenDa = true;
    bmWache.geladen = 0;
    bmLadenFaellig = false;
}

void BMListenFrei()
{
    DefFrei();
    GesFrei();
    BtlFrei();
    GtxFrei();
    ZtxFrei();
    WseFrei();
    WseCacheFrei();
    bmListenDa = false;
    bmWache.geladen = 0;
    bmLadenFaellig = false;
}

void BMStart()
{
    BmDiensteEintragen();  // first, whatever BMuse says
    BMVorgabenLesen();
    if (bmv.bmuse) BMListenInit();
}

void BMStartErzwungen()
{
    BMVorgabenLesen();
    bmv.bmuse = 1;
    BMListenInit();
}

void BMEnde()
{
    if (bmv.bmuse) BMListenFrei();
}

void BMEndeErzwungen()
{
    bmv.bmuse = 1;
    BMListenFrei();
}

int BMVerwendet() { return bmv.bmuse; }
int BMGeladen()
{
    BmNachladen();
    return bmWache.geladen;
}
int BMStand()
{
    BmNachladen();
    return bmStand;
}

int Zv7DateiVorhanden()
{
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMHAUPT.ZVK");
    return BmDateiDa(pfad);
}

int BMDateiLesen()
{
    bmLadenFaellig = false;
    if (bmWache.geladen) {
        BMListenFrei();
        BMListenInit();
    }
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    strkopie(bmWache.pfad, pfad, WACHEPFADSUP - 1);
    bmLesefehler = false;
    const auto beschaedigt = [&] {
        bmLesefehler = true;
        BmBeschaedigtMelden(pfad);
        WacheZaehlerMerken(&bmWache);
        return bmWache.zaehler;
    };
    // Nothing of a file that could not be read is kept; the next check
    // reads it again.
    const auto lesefehler = [&] {
        bmLesefehler = true;
        BMListenFrei();
        BMListenInit();
        BmhLesefehler(pfad);
        ++bmStand;
    };
    // Read through the reader's block, front to back: the file is never
    // held whole (its size in fresh memory cost more than the load itself).
    BDAT d;
    if (bdopenlesen(&d, pfad) >= 0) {
        struct stat st;
        const bool stDa = fstat(d.handle, &st) == 0;  // the file as it stands open
        // No equipment file is that large; the reader's positions would not hold it.
        if ((stDa ? static_cast<long long>(st.st_size) : static_cast<long long>(dateilaenge(pfad))) >= INT32_MAX) {
            bdcloselesen(&d);
            return beschaedigt();
        }
        // One walk: the sections read their records and the check sees
        // every line and every block as they are read; a damaged file is
        // found at its end and what was read of it dropped.
        BmAuslassung aus;
        BmLadeLauf lauf(&d, &aus);
        const BmPruefung& pruefung = lauf.pruefung;
        BmhBeobachterSetzen(&BmLadeLauf::beobachten, &lauf);
        char zeile[BMZEILESUP];
        BmhZeileLesen(&d, zeile, BMZEILESUP - 1);  // "zvkA"
        if (!pruefung.magie) {
            BmhBeobachterSetzen(nullptr, nullptr);
            const bool fehler = bdlesefehler(&d) != 0;
            bdcloselesen(&d);
            if (!fehler) return beschaedigt();
            lesefehler();
            WacheZaehlerMerken(&bmWache);
            return bmWache.zaehler;
        }
        BmhZeileLesen(&d, zeile, BMZEILESUP - 1);  // ")S Ges", not checked
        GesAbschnittLesen(&d);
        BtlAbschnittLesen(&d);
        GtxAbschnittLesen(&d);
        ZtxAbschnittLesen(&d);
        WseAbschnittLesen(&d);
        VgbAbschnittLesen(&d);
        while (BmhZeileLesen(&d, zeile, BMZEILESUP - 1) >= 0) {
        }  // lines after the end: counted, not read
        BmhBeobachterSetzen(nullptr, nullptr);
        lauf.bloecke();  // a last block that held no line (a Ctrl-Z at its start)
        const bool fehler = bdlesefehler(&d) != 0;
        bdcloselesen(&d);
        if (fehler) {
            lesefehler();
        } else if (pruefung.ergebnis(&lauf.bytes) == 1) {
            if (bmListenDa) {
                BMListenFrei();
                BMListenInit();
            }
            return beschaedigt();
        } else {
            if (stDa) WseDateiGelesen(st);
            VgbNachLesen();
            WacheGeladen(&bmWache, pfad);
            BtlSortieren();
            ++bmStand;
            BmAuslassungMelden(pfad, aus);
        }
    }
    WacheZaehlerMerken(&bmWache);
    return bmWache.zaehler;
}

int BMDateiAnlegen()
{
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    if (BmDateiDa(pfad)) return 1;
    if (const int v7 = Zv7DateiVorhanden()) return v7;
    BDAT d;
    if (bdmake(&d, pfad) < 0) return -1;
    int r = bdputs(&d, "zvkA");
    if (bdputs(&d, ")E") < 0) r = -1;
    if (r < 0) d.fehler = 1;  // nothing half-written replaces anything
    const int z = bdclose(&d);
    return r < 0 ? -1 : z;
}

namespace {
// The file the last BMDateiSchreiben failed on: the backup's copy fails on
// its own name (a folder in the way, ...), and the equipment file is then
// not written either: both are named.
const char* bmSchreibFehlDatei = "BMittel.zvk";

int bmAbschnitteSchreiben(BDAT* d)
{
    int r = bdputs(d, "zvkA");
    if (GesAbschnittSchreiben(d) < 0) r = -1;
    if (BtlAbschnittSchreiben(d) < 0) r = -1;
    if (GtxAbschnittSchreiben(d) < 0) r = -1;
    if (ZtxAbschnittSchreiben(d) < 0) r = -1;
    if (WseAbschnittSchreiben(d) < 0) r = -1;
    if (VgbAbschnittSchreiben(d) < 0) r = -1;
    if (bdputs(d, ")E") < 0) r = -1;
    return r < 0 ? -1 : 0;
}

}  // namespace

int BMListenGeaendert()
{
    return bmv.bmuse && bmListenDa &&
           (GesGeaendert() || BtlGeaendert() || GtxGeaendert() || ZtxGeaendert() || WseGeaendert());
}

int BMDateiRetten(const char* pfad)
{
    if (!BMListenGeaendert()) return 0;
    BDAT d;
    if (bdmakeblock(&d, pfad, 1 << 16) < 0) return -1;
    int r = bmAbschnitteSchreiben(&d);
    if (r < 0) d.fehler = 1;
    if (bdclose(&d) < 0) r = -1;
    return r;
}

int BMDateiSchreiben()
{
    bmSchreibFehlDatei = "BMittel.zvk";
    BmNachladen();
    if (const int v7 = Zv7DateiVorhanden()) return v7;
    if (bmLesefehler) return -1;
    char pfad[WACHEPFADSUP], bak[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    BmPfad(bak, "BMittel.bak");
    const BmMarken marken{GesGeaendert(), BtlGeaendert(), BtlAenderZaehler(), GtxGeaendert(), ZtxGeaendert(),
                          WseGeaendert()};
    BDAT d;
    // The sections come whole, front to back: large blocks, few writes.
    if (bdmakeblock(&d, pfad, 1 << 16) < 0) return -1;
    int r = bmAbschnitteSchreiben(&d);
    if (r < 0) d.fehler = 1;  // a failed write drops the new file at close
    // The backup holds the previous contents: copied only once the new
    // file is complete, just before it replaces the old one.
    if (r == 0 && BmDateiDa(pfad) && dateikopieren(pfad, bak) < 0) {
        bmSchreibFehlDatei = "BMittel.bak";
        d.fehler = 1;
        r = -1;
    }
    if (bdclose(&d) < 0) r = -1;
    if (r < 0) {
        GesMarkeSetzen(marken.ges);
        BtlMarkeSetzen(marken.btl, marken.btlZaehler);
        GtxMarkeSetzen(marken.gtx);
        ZtxMarkeSetzen(marken.ztx);
        WseMarkeSetzen(marken.wse);
        return -1;
    }
    WacheGeladen(&bmWache, pfad);
    return 0;
}

void BMDateiAktuell(int anlegen)
{
    if (!bmv.bmuse || !bmListenDa) return;
    if (bmWache.geladen && WacheZaehler() == bmWache.zaehler) return;
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    if (!WacheVeraltet(&bmWache, pfad)) return;
    if (anlegen == 1) BMDateiAnlegen();
    BMDateiLesen();
}

void BMListenWieDatei()
{
    if (!bmv.bmuse) return;
    if (!bmListenDa || GesGeaendert() || BtlGeaendert() || GtxGeaendert() || ZtxGeaendert() || WseGeaendert())
        BMListenVerwerfen();
}

void BMListenVerwerfen()
{
    if (!bmv.bmuse) return;
    BMListenFrei();
    BMListenInit();
}

void BMListenAuffrischen()
{
    if (!BMListenGeaendert()) BMListenVerwerfen();
}

int BMListenSpeichern(int schreiben)
{
    // The texts by language first; their failure is reported too, and the
    // equipment file is still written.
    int ergebnis = 0;
    plDsGrundVergessen();
    if (FstxBeenden(schreiben) < 0) {
        BmWarnungAnlegen("Texte.zvk");
        ergebnis = -1;
    }
    if (!bmv.bmuse || !bmListenDa) return ergebnis;
    if (!(GesGeaendert() || BtlGeaendert() || GtxGeaendert() || ZtxGeaendert() || WseGeaendert())) return ergebnis;
    if (schreiben == 0) {
        BMListenFrei();
        BMListenInit();
        return ergebnis;
    }
    plDsGrundVergessen();
    const int r = BMDateiSchreiben();
    if (r < 0) {
        if (std::strcmp(bmSchreibFehlDatei, "BMittel.zvk") == 0) BmWarnungAnlegen("BMittel.zvk");
        else BmWarnungAnlegen("BMittel.zvk", bmSchreibFehlDatei);
        return -1;
    }
    return ergebnis != 0 ? ergebnis : r;
}

void BMBefehlEnde()
{
    if (!bmv.bmuse) return;
    BtlMarkenBestaetigen();
    WseMarkenBestaetigen();
}

void BMProjektWechsel()
{
    FstxNeuLaden();
    WseCacheLeeren();
    const int altUse = bmv.bmuse;
    const int warGelesen = bmv.gelesen;
    BMVorgabenLesen();
    // A load still owed counts as done: the lists go as loaded ones would.
    const bool geladen = bmWache.geladen != 0 || bmLadenFaellig;
    bmLadenFaellig = false;
    if (geladen || (warGelesen && altUse != bmv.bmuse)) {
        if (altUse || geladen) BMListenFrei();
        if (bmv.bmuse) BMListenInit();
    }
    if (bmv.bmuse) {
        DefDateienSetzen();
        VgbProjektWechsel();
        HulBreitenInit(bmv.lisanz);
        for (int i = 0; i < 5; ++i) HulSpalteSetzen(i, bmv.listxt[i]);
        HulSuchModusSetzen(bmv.zeiflt);
    } else {
        HulBreitenInit(0);
        HulSuchModusSetzen(0);
    }
}

void BmDatenNeuLaden()
{
    BMListenVerwerfen();
    if (!bmv.bmuse || !bmListenDa) return;
    // Read at the lists' first use (a project opened to look at its sheets
    // never reads them); a file that cannot be read is read now, so that its
    // warning comes with the open.
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    if (BmDateiLesbar(pfad)) {
        bmLadenFaellig = true;
    } else {
        BMDateiAktuell(0);
    }
}

void BMZuruecksetzen()
{
    if (bmListenDa) BMListenFrei();
    bmv = bmvorgaben{};
    WacheLeeren(&bmWache);
}
