// The evaluation catalogue, sort code, options and item filters (see
// auswertung.h).
#include "lists/auswertung.h"
#include "lists/pruefnaht.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "equipment/nartikel.h"

namespace {

// The catalogue table; awKatAnzahl counts the filled entries from index 0, and slots past it are
// kept zeroed.
awkat awKatalog[AWKATSUP];
int awKatAnzahl = 0;
// Set before the file is opened, so a missing or empty catalogue file is not read again on every
// later call.
bool awKatGelesen = false;
int awNamenStand = -1;  // VgbAenderZaehler at the last load of the shown names
// The one shared options record; AwOptionen hands out a reference to it, and AwFilter and
// AwOrtFilter read it.
awoptionen awOpt;

std::string awTrimmen(const std::string& s)
{
    // A text of only blanks, tabs and line ends trims to "".
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(a, e - a + 1);
}

// Cuts the first blank-delimited word off s.
std::string awWortAb(std::string& s)
{
    s = awTrimmen(s);
    // With no blank left, e is npos: the whole rest becomes the word and s becomes "". Example: "
    // F1  -F2" gives "F1" and leaves s as "-F2".
    size_t e = s.find_first_of(" \t");
    std::string w = s.substr(0, e);
    s = e == std::string::npos ? "" : awTrimmen(s.substr(e));
    return w;
}

void awKopie(char* ziel, size_t groesse, const std::string& q)
{
    // groesse must be at least 1; longer sources are cut to groesse - 1 characters and the result
    // is always terminated.
    size_t n = std::min(groesse - 1, q.size());
    std::memcpy(ziel, q.data(), n);
    ziel[n] = '\0';
}

// A line is read as type, prefix and group (the first three blank-delimited words), then the name,
// then an optional "| program". Example: "3 AW1 Grp Kabelliste | liste.exe" gives type "3", prefix
// "AW1", group "Grp", name "Kabelliste" and program "liste.exe".
void awZeileLesen(std::string z)
{
    if (awKatAnzahl >= AWKATSUP) return;
    // The cut happens before trimming, so leading blanks count against AWKATZEILE.
    if (z.size() > static_cast<size_t>(AWKATZEILE)) z.resize(AWKATZEILE);
    z = awTrimmen(z);
    if (z.empty() || z[0] == '#' || z[0] == ';') return;
    awkat& k = awKatalog[awKatAnzahl];
    // Clears the slot so that no field of an earlier, abandoned entry survives.
    k = awkat{};
    awKopie(k.typ, sizeof k.typ, awWortAb(z));
    awKopie(k.praefix, sizeof k.praefix, awWortAb(z));
    awKopie(k.gruppe, sizeof k.gruppe, awWortAb(z));
    // The search starts at position 1, so a '|' at the very start of the rest stays part of the
    // name.
    size_t strich = z.find('|', 1);
    if (!z.empty() && strich != std::string::npos) {
        awKopie(k.programm, sizeof k.programm, awTrimmen(z.substr(strich + 1)));
        z = awTrimmen(z.substr(0, strich));
    }
    awKopie(k.name, sizeof k.name, z);
    // The first entry without a name ends the table.
    if (k.name[0] == '\0') {
        k = awkat{};
        // Setting the count to the cap stops the caller's read loop; AwKatalogAusDatei then
        // recounts the filled slots.
        awKatAnzahl = AWKATSUP;
        return;
    }
    ++awKatAnzahl;
}

void awNamenLaden()
{
    int stand = VgbAenderZaehler();
    // awNamenStand is -1 after each catalogue read, which forces one reload; after that the names
    // are read only when the change counter has moved.
    if (stand == awNamenStand) return;
    awNamenStand = stand;
    VgbOeffnen();
    for (int i = 0; i < AwAnzahl(); ++i) {
        // Each entry's "Name" key is read under that entry's own prefix; the prefix is reset to ""
        // before the store is closed.
        VgbPraefix(awKatalog[i].praefix);
        char w[VGBWERTSUP + 1];
        VgbText("Name", w, VGBWERTSUP);
        awKopie(awKatalog[i].anzeige, sizeof awKatalog[i].anzeige, awTrimmen(w));
    }
    VgbPraefix("");
    VgbSchliessen();
}

int awLeadingInt(const char* t)
{
    // Returns 0 for a null text or one that does not start with a digit; "12abc" gives 12.
    return (t && *t >= '0' && *t <= '9') ? std::atoi(t) : 0;
}

// A pattern names identifiers that begin with it. Identifiers carry their
// sign ("-F1"); a pattern written without it ("F") names them too, as
// users write a device letter both ways.
bool awPraefixVon(const std::string& muster, const char* text)
{
    // This is a plain prefix test. Example: "F" and "-F" both name "-F1", but "F" does not name
    // "X-F1". Callers skip empty patterns, which would name everything.
    if (std::strncmp(text, muster.c_str(), muster.size()) == 0) return true;
    return text[0] == '-' && !muster.empty() && muster[0] != '-' &&
           std::strncmp(text + 1, muster.c_str(), muster.size()) == 0;
}

}  // namespace

void AwKatalogAusDatei(const char* pfad)
{
    // Every slot is cleared and names are marked for reload, so a second read replaces the first
    // completely.
    for (auto& k : awKatalog) k = awkat{};
    awKatAnzahl = 0;
    awKatGelesen = true;
    awNamenStand = -1;
    // A null path opens "", which fails, so the catalogue stays empty. Binary mode keeps a CR at
    // each line end; awTrimmen removes it.
    std::ifstream f(pfad ? pfad : "", std::ios::binary);
    std::string z;
    while (awKatAnzahl < AWKATSUP && std::getline(f, z)) awZeileLesen(z);
    // A name-ending marker set the count to the cap; count the real ones.
    awKatAnzahl = 0;
    while (awKatAnzahl < AWKATSUP && awKatalog[awKatAnzahl].name[0]) ++awKatAnzahl;
}

void AwKatalogLesen()
{
    // The program folder's file is read at most once; only AwKatalogAusDatei reads it again.
    if (awKatGelesen) return;
    char p[VERSUP + 40];
    PfadProgramm(p, sizeof p, "auswertungen.txt");
    AwKatalogAusDatei(p);
}

int AwAnzahl()
{
    AwKatalogLesen();
    return awKatAnzahl;
}

int AwEintrag(int index, char* name, char* typ, char* praefix, char* gruppe, char* programm)
{
    // The buffers are emptied first, so a failed lookup leaves "" in each one that was given.
    for (char* b : {name, typ, praefix, gruppe, programm})
        if (b) b[0] = '\0';
    if (index < 0 || index >= AwAnzahl()) return 0;
    const awkat& k = awKatalog[index];
    // Each buffer holds its field of awkat (the interface's sizes), no more.
    if (name) std::snprintf(name, sizeof k.name, "%s", k.name);
    if (typ) std::snprintf(typ, sizeof k.typ, "%s", k.typ);
    if (praefix) std::snprintf(praefix, sizeof k.praefix, "%s", k.praefix);
    if (gruppe) std::snprintf(gruppe, sizeof k.gruppe, "%s", k.gruppe);
    if (programm) std::snprintf(programm, sizeof k.programm, "%s", k.programm);
    return 1;
}

int AwTyp(int index)
{
    if (index < 0 || index >= AwAnzahl()) return 0;
    return awLeadingInt(awKatalog[index].typ);
}

const char* AwName(int index)
{
    if (index < 0 || index >= AwAnzahl()) return "";
    return awKatalog[index].name;
}

int AwAnzeigeName(int index, char* puffer)
{
    // The buffer must hold AWNAMESUP + 1 characters. A name starting with "---" returns 2, which
    // AwListe uses to hide the entry.
    puffer[0] = '\0';
    if (index < 0 || index >= AwAnzahl()) return 0;
    awNamenLaden();
    std::snprintf(puffer, AWNAMESUP + 1, "%s", awKatalog[index].anzeige);
    if (!puffer[0]) return 0;
    return std::strncmp(puffer, "---", 3) == 0 ? 2 : 1;
}

// Each line is the shown name (or the catalogue name when no shown name is set), padded or cut to
// AWNAMESUP characters, followed by the index in decimal. Example: entry 7 named "Kabel" becomes
// "Kabel" plus 75 blanks plus "7".
std::vector<std::string> AwListe()
{
    std::vector<std::string> r;
    for (int i = 0; i < AwAnzahl(); ++i) {
        char anz[AWNAMESUP + 1];
        int a = AwAnzeigeName(i, anz);
        if (a == 2) continue;
        std::string z = a == 1 ? anz : awKatalog[i].name;
        z.resize(AWNAMESUP, ' ');
        r.push_back(z + std::to_string(i));
    }
    return r;
}

const char* AwListenText(int n)
{
    // The returned pointer stays valid only until the next call. n counts listed lines, not
    // catalogue indexes, because hidden "---" entries are skipped.
    static std::string t;
    std::vector<std::string> l = AwListe();
    t = n >= 0 && n < static_cast<int>(l.size()) ? awTrimmen(l[static_cast<size_t>(n)].substr(0, AWNAMESUP)) : "";
    return t.c_str();
}

int AwListenIndex(const char* zeile)
{
    // The line must be longer than AWNAMESUP, with a digit at position AWNAMESUP.
    if (zeile == nullptr || std::strlen(zeile) <= static_cast<size_t>(AWNAMESUP)) return -1;
    const char* z = zeile + AWNAMESUP;
    if (*z < '0' || *z > '9') return -1;
    return std::atoi(z);
}

// Only the first three characters count; a non-digit counts as none. Example: "23" gives primary
// 3, secondary 4 and order 0, so 340. An empty text gives 100, the record's default. "9" is
// clamped to primary 8, and a third digit above 3 is clamped to 3.
int AwSortCode(const char* text)
{
    std::string t = awTrimmen(text ? text : "");
    auto stelle = [&](size_t i) -> int {
        if (i >= t.size() || t[i] == '-' || t[i] == ' ') return -1;
        return t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : -1;
    };
    int erst = stelle(0), zweit = stelle(1), dritt = stelle(2);
    int primaer = std::clamp(erst < 0 ? 0 : erst + 1, 1, 8);
    int sekundaer = std::clamp(zweit < 0 ? 0 : zweit + 1, 0, 8);
    int ordnung = std::clamp(dritt < 0 ? 0 : dritt, 0, 3);
    return primaer * 100 + sekundaer * 10 + ordnung;
}

// Example: 340 gives 3 here and 4 from AwSortModus2.
int AwSortModus1(int code) { return std::clamp(code / 100, 1, 8); }

int AwSortModus2(int code) { return std::clamp((code / 10) % 10, 0, 8); }

void AwSortHakenEintragen() { BmlSortHakenSetzen(AwSortModus1, AwSortModus2); }

void AwArtenSetzen(awoptionen& o, const char* typen)
{
    std::string t = awTrimmen(typen ? typen : "");
    // An empty text or "*" enables every kind. Otherwise the match is a case-insensitive substring
    // search: "KLM,KAB" enables only terminal and cable.
    if (t.empty() || t == "*") {
        for (int& a : o.arten) a = 1;
        return;
    }
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const namen[AWARTEN] = {"std", "pot", "klm", "sps", "kab", "knx"};
    for (int i = 0; i < AWARTEN; ++i) o.arten[i] = t.find(namen[i]) != std::string::npos;
}

void AwKennungenSetzen(awoptionen& o, const char* bmkenn)
{
    std::vector<std::string> ein, aus;
    std::string s = bmkenn ? bmkenn : "";
    // A word starting with '-' becomes an exclude pattern without its '-'. Example: "F -K1 !"
    // gives includes "F" and "!" and the exclude "K1". A lone "-" yields an empty exclude, which
    // is dropped.
    for (std::string w = awWortAb(s); !w.empty(); w = awWortAb(s)) {
        if (w[0] == '-') aus.push_back(w.substr(1));
        else ein.push_back(w);
    }
    AwMusterSetzen(o, ein, aus);
}

void AwMusterSetzen(awoptionen& o, const std::vector<std::string>& ein, const std::vector<std::string>& aus)
{
    for (auto& e : o.ein) e.clear();
    for (auto& a : o.aus) a.clear();
    o.alle = 0;
    o.mark = 0;
    int ne = 0, na = 0;
    // Patterns are cut to AWMUSTERSUP characters; empty patterns and those beyond the array's size
    // are dropped without notice.
    for (const std::string& w : ein)
        if (!w.empty() && ne < AWEINSUP) o.ein[ne++] = w.substr(0, AWMUSTERSUP);
    for (const std::string& w : aus)
        if (!w.empty() && na < AWAUSSUP) o.aus[na++] = w.substr(0, AWMUSTERSUP);
    for (const auto& e : o.ein) {
        if (e == "*") o.alle = 1;
        if (e == "!") o.mark = 1;
    }
    // This runs after the include scan, so an excluded "!" overrides an included one.
    for (const auto& a : o.aus)
        if (a == "!") o.mark = 2;
}

int AwNurMarkRegel(int wert, int markierte)
{
    if (wert == 1) return 1;
    // Value 2 turns only-marked on only when more than one drawing is marked; any value other than
    // 1 or 2 gives 0.
    if (wert == 2) return markierte > 1 ? 1 : 0;
    return 0;
}

void AwOptionenLaden(awoptionen& o, const char* praefix, int typ)
{
    // The record is reset to its defaults first, so keys that this type does not read keep their
    // default values.
    o = awoptionen{};
    o.typ = typ;
    o.praefix = praefix ? praefix : "";
    VgbOeffnen();
    VgbPraefix(o.praefix.c_str());
    char t[VGBWERTSUP + 1];
    auto text = [&](const char* k) {
        // Reads at most 40 characters, even though the buffer is larger.
        VgbText(k, t, 40);
        return awTrimmen(t);
    };
    o.datei = text("datei");
    o.extxdat = text("extxdat");
    o.extxwie = std::clamp(VgbInt("extxwie"), 0, 2);
    bool filter = typ == 0 || typ == 1 || typ == 2 || typ == 3 || typ == 8;
    if (filter) {
        AwArtenSetzen(o, text("Typen").c_str());
        AwKennungenSetzen(o, text("bmkenn").c_str());
    }
    if (typ == 5 || typ == 6) o.sortiert = AwSortCode(text("sortKLM").c_str());
    else if (typ != 4) o.sortiert = AwSortCode(text("sortBPK").c_str());
    else o.sortiert = 0;
    if (typ <= 8) o.feld = VgbInt("feld") != 0;
    if (typ != 4) {
        o.bauwerk = text("bauwerk");
        o.objekt = text("objekt");
        o.extatt = std::clamp(VgbInt("extatt"), 0, 2);
    }
    // Types 7 and 8 always put the result on one page, whatever the defaults say.
    if (typ == 7 || typ == 8) o.auf1sei = 1;
    else if (typ == 1 || typ == 5 || typ == 6 || typ == 9) o.auf1sei = VgbInt("auf1sei") != 0;
    if (typ == 1 || typ == 9) {
        o.fehler = text("fehler");
        o.abstand = VgbInt("abstand");
        o.knnzei = VgbInt("KnnZei");
        o.zusfas = VgbInt("zusfas") != 0;
        o.aufloe = VgbInt("aufloe") != 0;
    }
    if (typ == 2) {
        o.a3a4 = VgbInt("a3a4") != 0;
        std::string b = text("bauteil");
        // Falls back to "btl1" when "bauteil" is empty; only the first word is kept.
        if (b.empty()) b = text("btl1");
        o.bauteil = awWortAb(b);
    }
    VgbPraefix("");
    VgbSchliessen();
}

awoptionen& AwOptionen() { return awOpt; }

bool AwFilter(int art, const char* kennung)
{
    const awoptionen& o = awOpt;
    // An out-of-range kind or a disabled kind rejects every item.
    if (art < 0 || art >= AWARTEN || !o.arten[art]) return false;
    const char* k = kennung ? kennung : "";
    // Identifiers starting with '!' are decided only by the "!" flag, and otherwise by "*".
    if (k[0] == '!') {
        if (o.mark == 1) return true;
        if (o.mark == 2) return false;
        return o.alle != 0;
    }
    if (!o.alle) {
        bool ein = false;
        for (const auto& e : o.ein)
            if (!e.empty() && awPraefixVon(e, k)) ein = true;
        if (!ein) return false;
    }
    // An exclude wins over an include. Example: with include "F" and exclude "F1", "-F12" is
    // rejected and "-F2" is accepted.
    for (const auto& a : o.aus)
        if (!a.empty() && awPraefixVon(a, k)) return false;
    return true;
}

bool AwOrtFilter(const char* bauwerk, const char* objekt, int extern_)
{
    const awoptionen& o = awOpt;
    // A case-insensitive comparison of the whole text, character by character; a null text
    // compares as "".
    auto gleich = [](const std::string& a, const char* b) {
        std::string x = b ? b : "";
        if (a.size() != x.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(x[i]))) return false;
        return true;
    };
    // An empty building or object option does not filter. extatt 1 drops external items, and
    // extatt 2 keeps only external items.
    if (!o.bauwerk.empty() && !gleich(o.bauwerk, bauwerk)) return false;
    if (!o.objekt.empty() && !gleich(o.objekt, objekt)) return false;
    if (o.extatt == 1 && extern_) return false;
    if (o.extatt == 2 && !extern_) return false;
    return true;
}
