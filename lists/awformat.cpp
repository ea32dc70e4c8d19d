// The evaluation output formatter (see awformat.h).
//
// Invariants of a run:
//  1. outlis (the waiting output lines) holds at most OUTSUP lines; a
//     further line writes the first one to the file (awDrucken).
//  2. awZaehler counts the lines that were added, not merged, since the
//     start, plus the lines skipped by a block's page break; with paging a
//     line opens a page exactly when awZaehler % awProSeite == 0.
//  3. awBlock is only on with paging; its lines reach AwfZeile at its end.
//  4. awCsvFelder holds the current record's fields; AwfSatzAus empties it.
#include "lists/awformat.h"
#include "lists/pruefnaht.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "config/haken.h"
#include "config/konfhaken.h"
#include "config/vorgaben.h"
#include "platform/dateien/dateisys.h"
#include "support/bdatei.h"
#include "support/dosdatei.h"
#include "winlib/dlgitem.h"

namespace {

// One placed field held for the CSV record: the grid line and 1-based column it was placed at,
// used only to order the record's fields, and its text already cut to the slot width and to
// AWCSVFELDSUP characters.
struct AwfCsvEintrag {
    int zeile;
    int spalte;
    std::string text;
};

// Set only after AwfStart has created the result file; AwfEnde and AwfVerwerfen do nothing while
// it is false.
bool awLaeuft = false;
BDAT awDatei;
std::string awDateiName;
int awSeiten = 0;
// Lines per page; paging needs both this and awSeiten nonzero, so either one at zero writes plain
// lines.
int awProSeite = 0;  // `zeilen`
long awZaehler = 0;
long awInhalt = 0;  // lines with text given since the start
// The page whose first line was written last; AwfEnde writes the numbers of the pages after it up
// to awSeiten.
int awSeite = 0;
bool awBlockAn = false;
// Lines held while a block is on, as raw text without the page column, which AwfZeile adds when
// AwfBlock replays them.
std::vector<std::string> blklis;
std::deque<std::string> outlis;
// The record grid: after AwfSatzLeeren at least ZEISUP lines of ZEILNG blanks; AwfFeld grows it
// for deeper line offsets.
std::vector<std::string> zeilis;
size_t awSatzBenutzt = 0;  // lines of zeilis a field touched since the last clear
// Column descriptions indexed by slot number; AwfStart zeroes them all, so a slot that no key
// filled has column 0 and AwfFeld places nothing for it.
awspalte awSlots[AWF_SLOTANZ];
int awBreite = 0;

std::vector<AwfCsvEintrag> awCsvFelder;
// The CSV text of all records since AwfStart, lines ended by CRLF; AwfVerwerfen leaves it,
// AwfStart clears it.
std::string cbtext;
// Guards the clean-up registration so the handler that frees cbtext's storage is registered once
// per process, not once per run.
bool awCsvAufwischen = false;
int awCsvAnfuehren = 0;
int awCsvTab = 0;

bool awfPaging() { return awSeiten != 0 && awProSeite != 0; }

// The format takes the name through one %s; the text is cut at 599 characters.
void awfWarnen(const char* format, const char* name)
{
    char text[600];
    std::snprintf(text, sizeof text, format, name);
    konfHaken().warnung(text);
}


// Every written line ends in CR LF whatever the platform.
void awfDrucken(const std::string& zeile)
{
    bdwrite(&awDatei, zeile.data(), static_cast<int32_t>(zeile.size()));
    bdwrite(&awDatei, "\r\n", 2);
}

// Writes the waiting lines in order; once written, no later indented line can be merged into them.
void awfAllesDrucken()
{
    for (const auto& z : outlis) awfDrucken(z);
    outlis.clear();
}

// Length without trailing blanks: "ab  " gives 2, an empty or all-blank line gives 0.
size_t awfInhaltLaenge(const std::string& z)
{
    size_t e = z.find_last_not_of(' ');
    return e == std::string::npos ? 0 : e + 1;
}

// Merges an indented line into an earlier short one, or adds it; true
// when it was added.
bool awfSchieben(const std::string& neu)
{
    // Indentation of the new line; an empty or all-blank line gives npos and is never merged, and
    // a line indented fewer than 8 blanks is always added.
    size_t vorn = neu.find_first_not_of(' ');
    if (!outlis.empty() && vorn != std::string::npos && vorn >= 8) {
        long ziel = -1;
        for (long i = static_cast<long>(outlis.size()) - 1; i >= 0; --i) {
            if (awfInhaltLaenge(outlis[static_cast<size_t>(i)]) > vorn) break;
            ziel = i;
        }
        if (ziel >= 0) {
            std::string& z = outlis[static_cast<size_t>(ziel)];
            // The target is padded so every character of the new line has a place.
            if (z.size() < neu.size()) z.resize(neu.size(), ' ');
            // Only blanks of the target take characters of the new line; its text ends before
            // vorn, so the new text lands whole and nothing is overwritten. A merge returns false,
            // so AwfZeile does not count the line.
            for (size_t p = 0; p < neu.size(); ++p)
                if (z[p] == ' ') z[p] = neu[p];
            return false;
        }
    }
    // At most OUTSUP lines wait: the oldest is written out first and can no longer take a merge.
    if (outlis.size() >= static_cast<size_t>(OUTSUP)) {
        awfDrucken(outlis.front());
        outlis.pop_front();
    }
    outlis.push_back(neu);
    return true;
}

void awfCsvZeileAus()
{
    std::stable_sort(awCsvFelder.begin(), awCsvFelder.end(), [](const AwfCsvEintrag& a, const AwfCsvEintrag& b) {
        return a.spalte != b.spalte ? a.spalte < b.spalte : a.zeile < b.zeile;
    });
    char trenner = awCsvTab ? '\t' : ';';
    bool erstes = true;
    for (const auto& f : awCsvFelder) {
        if (!erstes) cbtext += trenner;
        cbtext += AwfCsvFeld(f.text.c_str(), awCsvAnfuehren, trenner);
        erstes = false;
    }
    // A record without fields still adds an empty CSV line.
    cbtext += "\r\n";
    awCsvFelder.clear();
}

std::string awfSchluessel(const char* schluessel)
{
    // Reads the key under the prefix in force; the value is cut to VGBWERTSUP characters.
    char wert[VGBWERTSUP + 1];
    VgbText(schluessel, wert, VGBWERTSUP);
    return wert;
}

bool awfZiffer(char c) { return c >= '0' && c <= '9'; }

// '#' matches any digit, every other pattern character only itself, and the text must end with the
// pattern: "12:30" matches "##:##", "12:305" does not.
bool awfMuster(const char* t, const char* muster)
{
    for (; *muster; ++muster, ++t) {
        if (*muster == '#' ? !awfZiffer(*t) : *t != *muster) return false;
    }
    return *t == '\0';
}

}  // namespace

// A name not starting with '/' is put under the working folder when dosgetcwd succeeds; empty and
// absolute names stay as they are.
void AwfNichtAngelegt(const std::string& name)
{
    std::string pfad = name;
    if (!pfad.empty() && pfad[0] != '/') {
        char ordner[256];
        if (dosgetcwd(ordner) == 0) pfad = std::string(ordner) + "/" + pfad;
    }
    konfHaken().warnung(plDsMitGrund(("Kann Ausgabedatei " + pfad + " nicht anlegen.").c_str()).c_str());
}

awspalte AwfSpalteAusText(const char* text)
{
    awspalte s{1, 1, 0, 0, 0};
    std::vector<std::string> woerter;
    const char* p = text ? text : "";
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        const char* a = p;
        while (*p && *p != ' ' && *p != '\t') ++p;
        if (p > a) woerter.emplace_back(a, p);
    }
    size_t w = 0;
    // Only a first word that does not start with a digit is the flags word, and only the letters H
    // and U in it count.
    if (!woerter.empty() && !awfZiffer(woerter[0][0])) {
        s.haupt = woerter[0].find('H') != std::string::npos;
        s.unter = woerter[0].find('U') != std::string::npos;
        w = 1;
    }
    // A missing word or one not starting with a digit counts 0, so "-3" gives 0; the line in the
    // text is 1-based and is stored 0-based, never below 0.
    auto zahl = [&](size_t i) { return i < woerter.size() && awfZiffer(woerter[i][0]) ? std::atoi(woerter[i].c_str()) : 0; };
    s.spalte = zahl(w);
    s.zeile = std::max(0, zahl(w + 1) - 1);
    s.breite = zahl(w + 2);
    return s;
}

int AwfStart(const char* praefix, const char* datei)
{
    // A run still open is finished, and so written, before the new one resets the shared state.
    if (awLaeuft) AwfEnde();
    awSeiten = awProSeite = 0;
    awZaehler = 0;
    awInhalt = 0;
    awSeite = 0;
    awBlockAn = false;
    blklis.clear();
    outlis.clear();
    awCsvFelder.clear();
    cbtext.clear();
    awBreite = 0;
    for (auto& s : awSlots) s = awspalte{0, 0, 0, 0, 0};
    if (!awCsvAufwischen) {
        // The registered handler releases cbtext's storage by swapping it with an empty string,
        // not just clearing it.
        AufwischenAnmelden([](int32_t, const char*) { std::string().swap(cbtext); }, 0, "AuswertungCSV");
        awCsvAufwischen = true;
    }
    // The grid is reset before the keys are read, so the first record starts blank.
    AwfSatzLeeren();

    VgbPraefix(praefix);
    VgbFehlMeldung(0);
    awSeiten = VgbInt("seiten");
    awProSeite = VgbInt("zeilen");
    // Negative page settings are taken as no paging.
    if (awSeiten < 0) awSeiten = 0;
    if (awProSeite < 0) awProSeite = 0;
    AwfSlotLesen(AWF_KENN, "kenn");
    AwfSlotLesen(AWF_PFAD, "pfad");
    static const char* const texte[5] = {"texta", "textb", "textc", "textd", "texte"};
    for (int i = 0; i < 5; ++i) AwfSlotLesen(AWF_TEXT1 + i, texte[i]);
    AwfSlotLesen(0, "beschr");
    VgbFehlMeldung(1);
    // Every later reader of the set would get the prefix, also after a
    // result that cannot be created; callers set it again for their keys.
    VgbPraefix("");

    awDateiName = datei ? datei : "";
    plDsGrundVergessen();
    // The file is made only after the keys are read; on failure awLaeuft stays false, so AwfEnde
    // and AwfVerwerfen later do nothing for this run.
    if (awDateiName.empty() || bdmake(&awDatei, awDateiName.c_str()) < 0) {
        AwfNichtAngelegt(awDateiName);
        return -1;
    }
    awLaeuft = true;
    return 0;
}

bool AwfLaeuft() { return awLaeuft; }

void AwfVerwerfen()
{
    // The file is dropped through bdverwerfen; cbtext and the slots stay, so the CSV text of the
    // run is still there.
    if (!awLaeuft) return;
    awLaeuft = false;
    bdverwerfen(&awDatei);
    outlis.clear();
    blklis.clear();
    awBlockAn = false;
    zeilis.clear();
    awCsvFelder.clear();
}

int AwfEnde()
{
    if (!awLaeuft) return 0;
    // A run that found nothing keeps the last result: an empty list over
    // it would only lose what the user had.
    if (awInhalt == 0) {
        AwfVerwerfen();
        awfWarnen("Die Auswertung hat keine passenden Eintr\xE4ge gefunden.\n%s bleibt unver\xE4ndert.",
                  awDateiName.c_str());
        return 1;
    }
    // A held block goes out first, so it still passes the page handling; then the waiting lines,
    // then one line per remaining page holding only its number left-aligned in 3 characters:
    // awSeite 2 and awSeiten 4 add "3  " and "4  ".
    if (awBlockAn) AwfBlock(0);
    awfAllesDrucken();
    if (awfPaging()) {
        char nr[16];
        for (int s = awSeite + 1; s <= awSeiten; ++s) {
            std::snprintf(nr, sizeof nr, "%-3d", s);
            awfDrucken(nr);
        }
    }
    awLaeuft = false;
    zeilis.clear();
    zeilis.shrink_to_fit();
    awCsvFelder.clear();
    if (bdclose(&awDatei) < 0) {
        AwfNichtAngelegt(awDateiName);
        return -1;
    }
    return 0;
}

// Only the lines a field touched are blanked again: a record costs what
// it placed, not the whole grid.
void AwfSatzLeeren()
{
    if (zeilis.size() < static_cast<size_t>(ZEISUP)) {
        zeilis.assign(ZEISUP, std::string(ZEILNG, ' '));
    } else {
        for (size_t i = 0; i < awSatzBenutzt && i < zeilis.size(); ++i) zeilis[i].assign(ZEILNG, ' ');
    }
    awSatzBenutzt = 0;
}

void AwfFeld(const char* text, const awspalte* sp, int zusatz, int unter)
{
    if (sp == nullptr || text == nullptr) return;
    // Skipped: a null text or column, a main-component call on a slot without haupt, a
    // sub-component call without unter, and column 0 or below.
    if ((unter == 0 && !sp->haupt) || (unter != 0 && !sp->unter) || sp->spalte <= 0) return;
    std::string t(text);
    if (sp->breite > 0 && t.size() > static_cast<size_t>(sp->breite)) t.resize(static_cast<size_t>(sp->breite));
    long zeile = static_cast<long>(zusatz) + sp->zeile;
    if (zeile < 0) zeile = 0;
    if (zeile >= AWZEILEMAX) return;
    if (zeilis.size() <= static_cast<size_t>(zeile)) zeilis.resize(static_cast<size_t>(zeile) + 1, std::string(ZEILNG, ' '));
    // The CSV gets the field even when its column lies past ZEILNG and the grid does not.
    awCsvFelder.push_back({static_cast<int>(zeile), sp->spalte, t.substr(0, AWCSVFELDSUP)});
    if (sp->spalte > ZEILNG) return;
    std::string& z = zeilis[static_cast<size_t>(zeile)];
    // The deepest touched line plus one bounds what AwfSatzAus writes and AwfSatzLeeren blanks.
    awSatzBenutzt = std::max(awSatzBenutzt, static_cast<size_t>(zeile) + 1);
    size_t p = static_cast<size_t>(sp->spalte - 1);
    // A TAB marks a field that begins right after other text; it only ever
    // takes the place of a blank, so abutting fields keep every character.
    if (sp->spalte > 2 && z[p - 1] == ' ' && z[p - 2] != ' ') z[p - 1] = '\t';
    // Characters past column ZEILNG are cut: a 10-character field at column 245 keeps only its
    // first 6.
    for (size_t i = 0; i < t.size() && p + i < static_cast<size_t>(ZEILNG); ++i) z[p + i] = t[i];
}

void AwfSatzAus()
{
    // Each used line is trimmed of trailing blanks and all-blank lines are left out; the trim
    // shortens the grid lines, so AwfSatzLeeren must run before the next record, as it does here
    // after the CSV line.
    for (size_t i = 0; i < awSatzBenutzt && i < zeilis.size(); ++i) {
        std::string& z = zeilis[i];
        z.resize(awfInhaltLaenge(z));
        if (!z.empty()) AwfZeile(z.c_str());
    }
    awfCsvZeileAus();
    AwfSatzLeeren();
}

void AwfZeile(const char* text)
{
    // A null text is an empty line; only lines with text count toward awInhalt, which decides
    // whether AwfEnde writes the file.
    std::string t(text ? text : "");
    if (!t.empty()) ++awInhalt;
    if (awBlockAn) {
        blklis.push_back(t);
        return;
    }
    std::string zeile;
    if (awfPaging()) {
        // The page column is 3 characters: a line inside a page gets 3 blanks; the first line of a
        // page gets its number, then '|' for an empty text or in place of a leading blank, else
        // the text directly. With 60 lines per page and awZaehler 120 the line opens page 3 as "3
        // " plus the text.
        if (awZaehler % awProSeite != 0) {
            zeile = "   " + t;
        } else {
            awSeite = static_cast<int>(awZaehler / awProSeite + 1);
            char nr[16];
            std::snprintf(nr, sizeof nr, "%-3d", awSeite);
            zeile = nr;
            if (t.empty()) zeile += "|";
            else if (t[0] == ' ') zeile += "|" + t.substr(1);
            else zeile += t;
        }
    } else {
        zeile = t;
    }
    // Only added lines advance the counter; a line merged into an earlier one takes no place on
    // the page.
    if (awfSchieben(zeile)) ++awZaehler;
}

void AwfLeerzeilen(int n)
{
    for (int i = 0; i < n; ++i) {
        // Blank lines stop at a page start, so they never open a page: 60 lines per page, counter
        // 58 and n 5 write 2 blank lines.
        if (awfPaging() && awZaehler % awProSeite == 0) break;
        AwfZeile("");
    }
    // Flushing keeps later indented lines from merging into lines above the blanks.
    if (awLaeuft) awfAllesDrucken();
}

void AwfBlock(int ein)
{
    if (!awfPaging()) return;
    if (awBlockAn && !ein && !blklis.empty()) {
        // Lines left on the current page; a block that does not fit there but fits a whole page
        // starts the next page. With 60 lines per page and counter 50, rest is 10: a 12-line block
        // moves the counter to 60, a 70-line block stays.
        long rest = awProSeite - awZaehler % awProSeite;
        long n = static_cast<long>(blklis.size());
        if (n > rest && n <= awProSeite) awZaehler += rest;
        // The block is switched off and blklis emptied by the swap before the replay, so AwfZeile
        // writes the lines instead of holding them again.
        awBlockAn = false;
        std::vector<std::string> zeilen;
        zeilen.swap(blklis);
        for (const auto& z : zeilen) AwfZeile(z.c_str());
    }
    awBlockAn = ein != 0;
    blklis.clear();
}

void AwfNeueSeite()
{
    // Rounds the counter up to the next page start: 60 lines per page and counter 75 give 120; at
    // a page start it stays, so no empty page is made.
    if (awfPaging() && awZaehler % awProSeite != 0) awZaehler += awProSeite - awZaehler % awProSeite;
}

int AwfNaechsteSpalte(int c)
{
    // Looks at every slot; columns of 10000 and more are never chosen. Slots at 5, 20 and 12 with
    // c 10 give 12.
    int beste = 0;
    for (const auto& s : awSlots)
        if (s.spalte > c && s.spalte < 10000 && (beste == 0 || s.spalte < beste)) beste = s.spalte;
    return beste;
}

void AwfSlotLesen(int slot, const char* schluessel)
{
    AwfSlotAusText(slot, awfSchluessel(schluessel).c_str());
}

void AwfSlotAusText(int slot, const char* text)
{
    // Slot numbers out of range fall on the first or last slot.
    slot = std::clamp(slot, 0, AWF_SLOTANZ - 1);
    awSlots[slot] = AwfSpalteAusText(text);
}

const awspalte& AwfSlotSpalte(int slot)
{
    return awSlots[std::clamp(slot, 0, AWF_SLOTANZ - 1)];
}

void AwfSlotFeld(int slot, const char* text, int zusatz, int unter)
{
    AwfFeld(text, &AwfSlotSpalte(slot), zusatz, unter);
}

// Column 0 makes AwfFeld skip the path slot.
void AwfPfadLoeschen() { awSlots[AWF_PFAD].spalte = 0; }

// Read under the key prefix in force at the call.
void AwfBreiteLesen(const char* schluessel) { awBreite = VgbInt(schluessel); }

int AwfBreite() { return awBreite; }

void AwfCsvModus(int anfuehren, int tab)
{
    // Not reset by AwfStart: the flags hold for every later run until set again.
    awCsvAnfuehren = anfuehren;
    awCsvTab = tab;
}

const std::string& AwfCsvText() { return cbtext; }

int AwfCsvKopieren() { return wiClipText(cbtext.c_str()); }

// Writes the CSV text as it stands, with or without a running run; its lines already end in CR LF.
int AwfCsvSchreiben(const char* pfad)
{
    BDAT d;
    plDsGrundVergessen();
    if (pfad == nullptr || !*pfad || bdmake(&d, pfad) < 0) {
        AwfNichtAngelegt(pfad ? pfad : "");
        return -1;
    }
    bdwrite(&d, cbtext.data(), static_cast<int32_t>(cbtext.size()));
    if (bdclose(&d) < 0) {
        AwfNichtAngelegt(pfad);
        return -1;
    }
    return 0;
}

bool AwfIstZahl(const char* t)
{
    if (t == nullptr) return false;
    // A number is "0"; a digit, ',' or '.', then only digits, with at least one character after
    // the separator ("0,5"); text matching "##.##.####" or "##:##"; or, when not starting with
    // '0', only digits, '.', ',', '\'' and a sign in first place. "-12.5" counts, "007" and "1-2"
    // do not, and an empty text counts.
    if (std::strcmp(t, "0") == 0) return true;
    if (awfZiffer(t[0]) && (t[1] == ',' || t[1] == '.') && t[2] != '\0') {
        const char* p = t + 2;
        while (awfZiffer(*p)) ++p;
        if (*p == '\0') return true;
    }
    if (awfMuster(t, "##.##.####") || awfMuster(t, "##:##")) return true;
    if (t[0] == '0') return false;
    for (const char* p = t; *p; ++p) {
        if (!std::strchr("0123456789.,'+-", *p)) return false;
        if ((*p == '+' || *p == '-') && p != t) return false;
    }
    return true;
}

std::string AwfCsvFeld(const char* text, int anfuehren, char trenner)
{
    std::string t(text ? text : "");
    // Quoted when it holds the separator, '"', CR or LF, or when the flag is set and the text is
    // no number: with ';' the text a"b gives "a""b", and with the flag "abc" gives "abc" in quotes
    // while "12,5" stays bare.
    bool noetig = t.find_first_of(std::string{trenner, '"', '\r', '\n'}) != std::string::npos;
    if (!noetig && !(anfuehren && !AwfIstZahl(t.c_str()))) return t;
    std::string r = "\"";
    for (char c : t) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}
