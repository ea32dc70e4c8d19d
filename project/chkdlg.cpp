// Check-list dialogs (see chkdlg.h). The plain functions come first; the
// dialogs below only read fields into them. One "CHKListen" at a time: its
// state lives in `cd` from the opener to the exit.
#include "project/chkdlg.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/apstil.h"
#include "config/inidatei.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "controls/lisanzeige.h"
#include "equipment/chk.h"
#include "equipment/fstx.h"
#include "platform/dateien/dateisys.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "output/druck.h"
#include "project/dirhist.h"
#include "project/export.h"
#include "project/hbview.h"
#include "project/hilfe.h"
#include "project/impdlg.h"
#include "project/inhalt.h"
#include "project/projneu.h"
#include "project/proverw.h"
#include "project/pvwliste.h"
#include "project/rschreib.h"
#include "project/startbild.h"
#include "project/titeldlg.h"
#include "project/wrz.h"
#include "project/zeitxt.h"
#include "project/zv5.h"
#include "support/basis.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "platform/fenster/menue.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"
#include "resources/velmo/chkdlg_ids.h"
#include "resources/velmo/listdlg_ids.h"

namespace {

// The list of records and the drop-down choice list are used under these names throughout the
// dialog code below.
constexpr int CD_LISTE = CKL_LISTE;
constexpr int CD_WAHL = CKL_WAHL;
constexpr int CD_PUFFERSUP = 10000;

// The next field of a TAB (or FS) separated line, trimmed, cut to `n`.
const char* cdFeld(const char* p, char* ziel, size_t groesse, int n)
{
    // Scans to the next TAB, FS (0x1C) or end of text. The field is copied into a writable
    // NUL-terminated buffer because strtrim works in place. The result points past the separator,
    // or at the terminator when the line ends, so later calls on a short line give empty fields.
    // Example: "A1\t0\tName" fills "A1" and returns a pointer to "0\tName".
    const char* e = p;
    while (*e && *e != '\t' && *e != 0x1C) ++e;
    std::string f(p, static_cast<size_t>(e - p));
    std::vector<char> t(f.begin(), f.end());
    t.push_back('\0');
    strtrim(t.data());
    strkopie(ziel, groesse, t.data(), n);
    return *e ? e + 1 : e;
}

// Copies the text with its terminator so that the in-place strtrim can trim it without touching
// the caller's text.
std::string cdTrim(const char* s)
{
    std::vector<char> t(s, s + std::strlen(s) + 1);
    strtrim(t.data());
    return t.data();
}

}  // namespace

// ---- definition lines -------------------------------------------------------------------------

int ChkZeileLesen(void* p, const char* zeile)
{
    ChkSatz* s = static_cast<ChkSatz*>(p);
    // A line starting ")S" is a section line. Its first word is skipped, the rest is trimmed and
    // becomes the section name in the record's header, and 2 is returned. Any other ')' line
    // returns 0, a blank line returns 2, and a record line returns 1.
    if (zeile[0] == ')' && zeile[1] == 'S') {
        const char* r = zeile;
        while (*r && *r != ' ' && *r != '\t') ++r;  // the first word goes
        std::memset(s->kopf.name, 0, sizeof s->kopf.name);
        strkopie(s->kopf.name, sizeof s->kopf.name, cdTrim(r).c_str(), CHKKOPFSUP);
        return 2;
    }
    if (zeile[0] == ')') return 0;
    if (strleer(zeile)) return 2;
    // Fields come in the order code, type, text, options, condition. The type is cut to one
    // character. Fields missing at the line's end stay empty because cdFeld stops at the
    // terminator.
    const char* q = cdFeld(zeile, s->code, sizeof s->code, CHKCODELEN);
    q = cdFeld(q, s->typ, sizeof s->typ, 1);
    q = cdFeld(q, s->text, sizeof s->text, CHKBEZSUP);
    q = cdFeld(q, s->optionen, sizeof s->optionen, CHKOPTSUP);
    cdFeld(q, s->bedingung, sizeof s->bedingung, CHKBEDSUP);
    return 1;
}

void ChkZeileSchreiben(const void* p, char* zeile, int groesse)
{
    // Every field is trimmed before it is written, so the reader's trimming gets back the same
    // text.
    const ChkSatz* s = static_cast<const ChkSatz*>(p);
    const std::string code = cdTrim(s->code);
    // A code beginning with ')' goes behind a blank: at the line's start the
    // reader would take it for a section line or the file's end and drop
    // every record after it; reading skips the blank.
    std::snprintf(zeile, static_cast<size_t>(groesse), "%s%s\t%s\t%s\t%s\t%s", code[0] == ')' ? " " : "",
                  code.c_str(), cdTrim(s->typ).c_str(), cdTrim(s->text).c_str(), cdTrim(s->optionen).c_str(),
                  cdTrim(s->bedingung).c_str());
}

void ChkSatzLeer(void* p)
{
    ChkSatz* s = static_cast<ChkSatz*>(p);
    // Clears every field after the ElsKopf header and keeps the header itself. This relies on
    // `code` being the first member right after the header. Code and text then hold "?" so that an
    // empty record is still visible.
    std::memset(s->code, 0, sizeof(ChkSatz) - sizeof(ElsKopf));
    std::strcpy(s->code, "?");
    std::strcpy(s->text, "?");
}

void ChkSatzNeu(void* p)
{
    ChkSatz* s = static_cast<ChkSatz*>(p);
    // A brand-new record also gets its header zeroed, which ChkSatzLeer leaves alone.
    std::memset(s, 0, sizeof *s);
    ChkSatzLeer(s);
}

// ---- paths ------------------------------------------------------------------------------------

namespace {

// The list number is zero-based and the file number one-based: n 0 gives "Checkliste1.txt".
std::string cdName(int n) { return "Checkliste" + std::to_string(n + 1) + ".txt"; }

std::string cdImOrdner(std::string ordner, const std::string& name)
{
    // A separator is added only when the folder has none at its end. An empty folder gives the
    // bare name.
    if (!ordner.empty() && ordner.back() != '/' && ordner.back() != '\\') ordner += '/';
    return ordner + name;
}

// True only for an existing entry that is not a directory.
bool cdDa(const std::string& p) { return (dosattrib(p.c_str()) & DOSATTR_VERZEICHNIS) == 0 && dosattrib(p.c_str()) != DOSATTR_FEHLT; }

}  // namespace

void ChkDefPfad(int n, char* puffer, size_t groesse)
{
    const std::string name = cdName(n);
    // The search starts in the folder from VerZeiger(1) and climbs one level each round until a
    // file is found.
    std::string ordner = VerZeiger(1);
    // The project folder and each parent up to the root.
    while (!ordner.empty()) {
        const std::string p = cdImOrdner(ordner, name);
        if (cdDa(p)) {
            strkopie(puffer, groesse, p.c_str(), static_cast<int>(groesse) - 1);
            return;
        }
        while (!ordner.empty() && (ordner.back() == '/' || ordner.back() == '\\')) ordner.pop_back();
        const size_t t = ordner.find_last_of("/\\");
        if (t == std::string::npos) break;
        ordner.resize(t + 1);
        // At a plain "/" root the file is checked once more and the climb stops.
        if (ordner == "/") {
            const std::string w = "/" + name;
            if (cdDa(w)) strkopie(puffer, groesse, w.c_str(), static_cast<int>(groesse) - 1);
            if (cdDa(w)) return;
            break;
        }
    }
    // Without a hit, the result is the path in VerZeiger(0)'s folder, even if no file is there.
    const std::string p = cdImOrdner(VerZeiger(0), name);
    strkopie(puffer, groesse, p.c_str(), static_cast<int>(groesse) - 1);
}

void ChkDefZiel(int n, char* puffer, size_t groesse)
{
    // When the found definition is the VerZeiger(0) folder's copy, the save target becomes the
    // VerZeiger(1) folder instead. Saving then writes a copy there and leaves the shared file as
    // it is.
    ChkDefPfad(n, puffer, groesse);
    const std::string programm = cdImOrdner(VerZeiger(0), cdName(n));
    if (PfadGleich(puffer, programm.c_str())) {
        const std::string p = cdImOrdner(VerZeiger(1), cdName(n));
        strkopie(puffer, groesse, p.c_str(), static_cast<int>(groesse) - 1);
    }
}

// ---- menu, values, conditions -------------------------------------------------------------------

namespace {

// Where the items go: the popup and position of the first item the menu
// holds (a menu just loaded has its placeholder there); else where they went
// last; else the first column at position 7.
struct CdMenuOrt {
    // Position 7 in column 0 is used only when no check-list item has ever been found.
    int spalte = 0, position = 7;
};
// Kept across calls, so a menu without items reuses the place from the last rebuild.
CdMenuOrt cdMenuOrt;

void cdMenuOrtSuchen()
{
    // Looks in every popup of the menu bar for the first item whose id lies in the check-list
    // range 1590 + list index.
    HMENU leiste = anwDaten()->menue;
    for (int sp = 0; leiste && sp < GetMenuItemCount(leiste); ++sp) {
        HMENU m = GetSubMenu(leiste, sp);
        for (int i = 0; m && i < GetMenuItemCount(m); ++i) {
            const UINT id = GetMenuItemID(m, i);
            if (id >= 1590 && id < 1590 + CHKLISTEN) {
                cdMenuOrt = {sp, i};
                return;
            }
        }
    }
}

}  // namespace

void ChkMenueAufbauen()
{
    // The place is searched before the items are deleted, while old items or the placeholder can
    // still be found.
    cdMenuOrtSuchen();
    // Each list's id is deleted up to 8 times while deletion succeeds, which removes duplicate
    // items with the same id.
    for (int i = 0; i < CHKLISTEN; ++i)
        for (int n = 0; n < 8 && wiMenuLoeschen(1590 + i) == 0; ++n) {
        }
    int eingefuegt = 0;
    for (int i = 0; i < CHKLISTEN; ++i) {
        char schluessel[24];
        std::snprintf(schluessel, sizeof schluessel, "ChkLstBz%d", i);
        char t[CHKBEZSUP + 4] = "";
        // Only lists with a name in the "ChkLstBz<i>" setting get an item. An empty name skips
        // that list, and the remaining items close up.
        VgbText(schluessel, t, CHKBEZSUP);
        if (strleer(t)) continue;
        std::string text = t;
        // "..." is added unless the name already contains "..".
        if (text.find("..") == std::string::npos) text += "...";
        // The position advances only after a successful insert, so a failed insert leaves no gap.
        if (wiMenuEinfuegenPos(cdMenuOrt.spalte, cdMenuOrt.position + eingefuegt, 1590 + i, text.c_str()) == 0)
            ++eingefuegt;
    }
}

void ChkWertHolen(int n, const char* code, char* text)
{
    text[0] = '\0';
    // When SprNummer() is positive, the FSTX text for the code comes first. The plain check-list
    // text is used when that is empty.
    if (SprNummer() > 0) {
        FstxCText(n, code, text);
        if (text[0]) return;
    }
    ChkTextHolen(n, code, text);
}

int ChkWertSetzen(int n, const char* code, const char* text)
{
    // With SprNummer() positive, only the FSTX text changes, and its file is written at once.
    // Otherwise the plain text is set, and a negative result becomes ERROR.
    if (SprNummer() > 0) {
        if (FstxCTextSetzen(n, code, text) != 0) return ERROR;
        return FstxSchreiben() == 0 ? 0 : ERROR;
    }
    return ChkTextSetzen(n, code, text) < 0 ? ERROR : 0;
}

int ChkBedingungErfuellt(int n, const ChkSatz* s)
{
    // An empty condition always holds.
    const std::string b = cdTrim(s->bedingung);
    if (b.empty()) return 1;
    // The condition is "KEY=VALUE", "KEY:VALUE" or a bare "KEY". A '=' is taken before any ':'.
    size_t t = b.find('=');
    if (t == std::string::npos) t = b.find(':');
    std::string schluessel = t == std::string::npos ? b : b.substr(0, t);
    const std::string wert = t == std::string::npos ? "" : cdTrim(b.substr(t + 1).c_str());
    // The key is cut to the code length before it is trimmed, so leading blanks count against that
    // length.
    if (schluessel.size() > CHKCODELEN) schluessel.resize(CHKCODELEN);
    schluessel = cdTrim(schluessel.c_str());
    char gespeichert[CHKTEXTSUP + 1];
    // Conditions read the plain stored text through ChkTextHolen, not the language text that
    // ChkWertHolen would prefer.
    ChkTextHolen(n, schluessel.c_str(), gespeichert);
    // A bare key holds when its code has any non-empty value. With a value, strvgl must match and
    // the lengths must be equal, so a prefix alone is not enough. Example: "A1=ja" holds for "ja"
    // but not for "jaa".
    if (wert.empty()) return gespeichert[0] != '\0';
    return strvgl(gespeichert, wert.c_str()) == 0 && std::strlen(gespeichert) == wert.size();
}

void ChkUmschaltWert(const char* optionen, const char* wert, char* neu, size_t groesse)
{
    std::string erste, zweite;
    const std::string o = optionen;
    const size_t k = o.find(',');
    // Empty options toggle between "0" and "1". A single option "X" toggles between "" and "X".
    if (cdTrim(optionen).empty()) {
        erste = "0";
        zweite = "1";
    } else if (k == std::string::npos) {
        zweite = cdTrim(optionen);
    } else {
        erste = cdTrim(o.substr(0, k).c_str());
        // Only the second option: a third and more are not part of a toggle.
        const size_t k2 = o.find(',', k + 1);
        zweite = cdTrim(o.substr(k + 1, k2 == std::string::npos ? std::string::npos : k2 - k - 1).c_str());
    }
    // Any value other than the first option, including empty or unknown text, goes to the first
    // option. Only the first option itself goes to the second. Example: "ja,nein" turns "ja" into
    // "nein", and both "" and "vielleicht" into "ja".
    const std::string& r = erste != wert ? erste : zweite;
    strkopie(neu, groesse, r.c_str(), CHKTEXTSUP);
}

void ChkCodeVariable(int n, const char* code, char* text, size_t groesse)
{
    // The result is "@C", the one-based list digit, and the code left-aligned in exactly four
    // characters. Example: list 0 and code "A1" give "@C1A1  ".
    std::snprintf(text, groesse, "@C%c%-4.4s", '1' + n, code);
}

int ChkEingabeSpeichern(int n, const ChkSatz* saetze, int anzahl)
{
    // All failing conditions are collected before anything is cleared. Clearing one code therefore
    // cannot change whether a later record's condition holds.
    std::vector<const ChkSatz*> aus;
    for (int i = 0; i < anzahl; ++i)
        if (!ChkBedingungErfuellt(n, &saetze[i])) aus.push_back(&saetze[i]);
    for (const ChkSatz* s : aus) {
        // A hidden item loses both its plain and its FSTX text.
        ChkTextSetzen(n, s->code, "");
        FstxCTextLoeschen(n, s->code);
    }
    int r = 0;
    // The FSTX file is written only when something was cleared. Its failure and the list file's
    // failure both lead to the one message with the list's path.
    if (!aus.empty() && FstxSchreiben() != 0) r = ERROR;
    ChkNummernLoeschen(n);
    ChkAnhangUebernehmen(n);
    ChkSortieren(n);
    if (ChkListeDatei(n, 1) != 0) r = ERROR;
    if (r != 0) {
        char pfad[300];
        ChkPfad(n, pfad, sizeof pfad);
        char m[400];
        std::snprintf(m, sizeof m, TextNr(243), pfad);
        wiMeldung("%s", m);
    }
    return r;
}

int ChkDefSpeichern(int id, const char* pfad)
{
    // A free name beside the target; the table and its block go there and
    // the whole file replaces the old one only when both were written.
    std::string tmp;
    // Tries ".~c0", ".~c1" and so on beside the target. The first name that does not exist is
    // used.
    for (int i = 0; i < 1000; ++i) {
        tmp = std::string(pfad) + ".~c" + std::to_string(i);
        if (dosattrib(tmp.c_str()) == DOSATTR_FEHLT) break;
    }
    int r = ElsSchreiben(id, tmp.c_str());
    // The appended block goes into the same temporary file after the table, where ChkAnhangLesen
    // reads it back from the definition file.
    if (r == 0) r = ChkAnhangSchreiben(tmp.c_str());
    if (r == 0) r = plDsUmbenennen(tmp.c_str(), pfad) == 0 ? 0 : ERROR;
    if (r != 0) {
        // On any failure the temporary file is deleted, and the target keeps its old contents.
        dateiloeschen(tmp.c_str());
        char m[400];
        std::snprintf(m, sizeof m, TextNr(243), pfad);
        wiMeldung("%s", m);
        return ERROR;
    }
    return 0;
}

// ---- the dialog "CHKListen" -------------------------------------------------------------------

namespace {

// The dialog's state from ChkDlgOeffnen to cdExit. n is the list index. definition chooses editing
// the definitions over entering values. geaendert is the entry mode's changed flag, and the
// definition mode uses the list's own flag. wahlCode is non-empty only while the choice list is
// open. typen holds the display names of types 0 to 2, and puffer holds the copied values.
struct CdZustand {
    int n = 0;
    int definition = 0;
    int geaendert = 0;
    int veraendertVorher = 0;  // cdVeraendert() when the open cell was opened
    char pfad[300] = "";
    char wahlCode[CHKCODELEN + 1] = "";
    char typen[3][5] = {};
    std::string puffer;
};
CdZustand cd;

// The record at a row of the list's current page; null past its end.
ChkSatz* cdSatz(int zeile) { return static_cast<ChkSatz*>(ElsSeiteSatz(CD_LISTE, zeile)); }

int cdKopf(int index, char* text)
{
    static const struct {
        int spalte;
        const char* text;
    } def[] = {{1, "Code"}, {6, ""}, {11, "Bezeichnung"}, {47, "Werte"}, {82, "Bed."}},
      ein[] = {{1, "Eingabe"}, {42, "Bezeichnung"}, {83, "Code"}};
    // The definition mode has five columns, the entry mode three. Past the last column, -1 is
    // returned. Column 1's header is "Typ" in place of the table's empty text. The text is written
    // with a limit of 256, so the caller's buffer must hold that much.
    if (cd.definition) {
        if (index >= 5) return -1;
        std::snprintf(text, 256, "%s", index == 1 ? "Typ" : def[index].text);
        return def[index].spalte;
    }
    if (index >= 3) return -1;
    std::snprintf(text, 256, "%s", ein[index].text);
    return ein[index].spalte;
}

const char* cdTypName(const char* typ)
{
    // Only the exact types "0", "1" and "2" have names. Any other type shows empty.
    const int t = typ[0] >= '0' && typ[0] <= '2' && typ[1] == '\0' ? typ[0] - '0' : -1;
    return t < 0 ? "" : cd.typen[t];
}

void cdMalen(int zeile)
{
    const ChkSatz* s = cdSatz(zeile);
    if (!s) return;
    char t[CHKOPTSUP + 1];
    // Each definition cell is cut to the width of its column, for example 35 characters for the
    // text and 6 for the condition.
    if (cd.definition) {
        LisSchrift(1);
        std::snprintf(t, sizeof t, "%.4s", s->code);
        LisText(1, 0, t);
        LisText(6, 0, cdTypName(s->typ));
        std::snprintf(t, sizeof t, "%.35s", s->text);
        LisText(11, 0, t);
        std::snprintf(t, sizeof t, "%.35s", s->optionen);
        LisText(47, 0, t);
        std::snprintf(t, sizeof t, "%.6s", s->bedingung);
        LisText(82, 0, t);
        return;
    }
    // Rows whose condition fails are painted grey in entry mode. Their value is still shown.
    if (!ChkBedingungErfuellt(cd.n, s)) LisFarbe(127, 127, 127);
    char wert[CHKTEXTSUP + 1];
    ChkWertHolen(cd.n, s->code, wert);
    std::snprintf(t, sizeof t, "%-40.40s", wert);
    LisSchrift(1);
    LisText(1, 0, t);
    LisSchrift(2);
    std::snprintf(t, sizeof t, "%.40s", s->text);
    LisText(42, 0, t);
    LisSchrift(1);
    LisText(83, 0, s->code);
}

// The cell editor's text: position, width and the ESC length command.
void cdZelleText(int zeile, int spalte, int* start, int* breite, char* text, int groesse)
{
    *start = 0;
    *breite = 0;
    // Start and width stay 0 and the text stays empty for a missing row and, in entry mode, for
    // every type other than "0". In both cases there is nothing to edit.
    text[0] = '\0';
    const ChkSatz* s = cdSatz(zeile);
    if (!s) return;
    const size_t g = static_cast<size_t>(groesse);
    if (!cd.definition) {
        if (std::strcmp(s->typ, "0") != 0) return;
        char wert[CHKTEXTSUP + 1];
        ChkWertHolen(cd.n, s->code, wert);
        *start = 1;
        *breite = 40;
        std::snprintf(text, g, "%cM %d\t%s", 27, CHKTEXTSUP, wert);
        return;
    }
    // The column ranges are 1 to 5 code, 6 to 10 type, 11 to 46 text, 47 to 81 options, and 82 on
    // condition. Code and type get no length command. The text is limited to 80 and the condition
    // to 20.
    if (spalte < 6) {
        *start = 1, *breite = 4;
        std::snprintf(text, g, "%s", s->code);
    } else if (spalte < 11) {
        *start = 6, *breite = 4;
        std::snprintf(text, g, "%s", s->typ);
    } else if (spalte < 47) {
        *start = 11, *breite = 35;
        std::snprintf(text, g, "%cM 80\t%s", 27, s->text);
    } else if (spalte < 82) {
        *start = 47, *breite = 35;
        std::snprintf(text, g, "%cM %d\t%s", 27, CHKOPTSUP, s->optionen);
    } else {
        *start = 82, *breite = 6;
        std::snprintf(text, g, "%cM 20\t%s", 27, s->bedingung);
    }
}

void cdZelleSpeichern(int zeile, int spalte, const char* text)
{
    ChkSatz* s = cdSatz(zeile);
    if (!s) return;
    // The result of ChkWertSetzen is not checked, and the row counts as changed either way.
    if (!cd.definition) {
        ChkWertSetzen(cd.n, s->code, text);
        cd.geaendert = 1;
        return;
    }
    // Code and type are trimmed and cut. Text, options and condition are stored as typed.
    if (spalte < 6) strkopie(s->code, sizeof s->code, cdTrim(text).c_str(), CHKCODELEN);
    else if (spalte < 11) strkopie(s->typ, sizeof s->typ, cdTrim(text).c_str(), 1);
    else if (spalte < 47) strkopie(s->text, sizeof s->text, text, CHKBEZSUP);
    else if (spalte < 82) strkopie(s->optionen, sizeof s->optionen, text, CHKOPTSUP);
    else strkopie(s->bedingung, sizeof s->bedingung, text, CHKBEDSUP);
    ElsGeaendertSetzen(CD_LISTE, 1);
}

void cdEditieren(int zeile, int spalte)
{
    // The same text and store callbacks serve both modes. They branch on cd.definition.
    LisEditStart(CD_LISTE, zeile, spalte, 1, cdZelleText, cdZelleSpeichern);
}

void cdUmschalten(const ChkSatz* s)
{
    char wert[CHKTEXTSUP + 1], neu[CHKTEXTSUP + 1];
    ChkWertHolen(cd.n, s->code, wert);
    ChkUmschaltWert(s->optionen, wert, neu, sizeof neu);
    ChkWertSetzen(cd.n, s->code, neu);
    cd.geaendert = 1;
    // Refreshing repaints the value and any rows whose conditions depend on it.
    wiItemAuffrischen(CD_LISTE);
}

void cdWahlZu()
{
    wiItemZeigen(CD_WAHL, 0);
    wiItemFrei(CD_LISTE, 1);
    wiItemFrei(ELSSEITENLISTE, 1);
    // With wahlCode cleared, a later notification from the choice list writes nothing.
    cd.wahlCode[0] = '\0';
    wiItemFokus(CD_LISTE);
    wiItemAuffrischen(CD_LISTE);
}

void cdWahlAuf(const ChkSatz* s, int zeile)
{
    wiListeLeeren(CD_WAHL);
    int anzahl = 0;
    std::string o = s->optionen;
    size_t a = 0;
    // Options are split at commas, and blank entries are skipped. The loop runs once more after
    // the last comma, so "a,b" gives "a" and "b". An empty entry is always added last, which lets
    // the value be cleared.
    while (a <= o.size()) {
        size_t e = o.find(',', a);
        if (e == std::string::npos) e = o.size();
        const std::string w = cdTrim(o.substr(a, e - a).c_str());
        if (!w.empty()) wiListeAnhaengen(CD_WAHL, w.c_str()), ++anzahl;
        a = e + 1;
    }
    wiListeAnhaengen(CD_WAHL, "");
    ++anzahl;
    // Below the row: rows are half-lines of the list from its top.
    int l, o2, r, u;
    wiItemClientRechteck(CD_LISTE, &l, &o2, &r, &u);
    // The width is 160 dialog units. The height is twice the count, capped at 20, times 8.
    // Example: 2 options and the empty entry give 3, then 6, then 48 units before MapDialogRect
    // turns them into pixels.
    RECT rc{0, 0, 40 * 4, (anzahl * 2 > 20 ? 20 : anzahl * 2) * 8 / 2 * 2};
    MapDialogRect(wiDlgFenster(), &rc);
    HWND liste = wiItem(CD_LISTE);
    // Example: row 5 with LisOben 4 places the list (5 - 2 + 2) * 14 = 70 pixels below the list's
    // client top. The point is then mapped from the list's client area to the dialog's.
    POINT p{l + 4, o2 + (zeile - LisOben(CD_LISTE) / 2 + 2) * 14};
    ClientToScreen(liste, &p);
    ScreenToClient(wiDlgFenster(), &p);
    MoveWindow(wiItem(CD_WAHL), p.x, p.y, rc.right, rc.bottom, TRUE);
    // Both lists are disabled while the choice list is open. cdWahlZu enables them again.
    wiItemFrei(CD_LISTE, 0);
    wiItemFrei(ELSSEITENLISTE, 0);
    wiItemZeigen(CD_WAHL, 1);
    char wert[CHKTEXTSUP + 1];
    ChkWertHolen(cd.n, s->code, wert);
    wiListeTextWaehlen(CD_WAHL, wert);
    strkopie(cd.wahlCode, s->code, CHKCODELEN);
    wiItemFokus(CD_WAHL);
}

void cdWahlUebernehmen()
{
    if (!cd.wahlCode[0]) return;
    char t[CHKTEXTSUP + 1] = "";
    // With no selection, an empty value is written.
    const int w = wiListeWahl(CD_WAHL);
    if (w >= 0) wiListeText(CD_WAHL, w, t);
    ChkWertSetzen(cd.n, cd.wahlCode, t);
    cd.geaendert = 1;
}

bool cdVeraendert();

int cdEreignis(int ereignis, int zeile)
{
    // Esc in the cell puts back its value, and with it the changed state.
    if (ereignis == LISEDITAUF) cd.veraendertVorher = cdVeraendert();
    ChkSatz* s = cdSatz(zeile);
    if (ereignis == LISKONTEXT && s) {
        // The context menu depends on the mode and, in the definition, on whether the row is a
        // text item (type "0").
        const char* menu = !cd.definition ? "CHKListenF_RM" : std::strcmp(s->typ, "0") == 0 ? "CHKListenZ0_RM"
                                                                                            : "CHKListenZ1_RM";
        int x = 0, y = 0;
        LisKlickHolen(CD_LISTE, &x, &y);
        wiKontextMenu(menu, MAKELPARAM(x, y), wiItem(CD_LISTE));
        return 0;
    }
    if (!s) return 0;
    if (ereignis == LISLEER) {
        int spalte = 0, z = 0;
        LisKlickZelle(CD_LISTE, &spalte, &z);
        if (cd.definition) {
            // A click on the type column cycles "0", "1", "2" and back to "0". Any other type
            // becomes "0". The other columns open the cell editor.
            if (spalte > 5 && spalte <= 10) {
                const char c = s->typ[0] == '0' && !s->typ[1] ? '1' : s->typ[0] == '1' && !s->typ[1] ? '2' : '0';
                s->typ[0] = c;
                s->typ[1] = '\0';
                ElsGeaendertSetzen(CD_LISTE, 1);
                wiItemAuffrischen(CD_LISTE);
            } else {
                cdEditieren(zeile, spalte);
            }
            return 0;
        }
        // In entry mode, rows whose condition fails ignore clicks.
        if (!ChkBedingungErfuellt(cd.n, s)) return 0;
        if (std::strcmp(s->typ, "0") == 0) cdEditieren(zeile, 1);
        else if (std::strcmp(s->typ, "1") == 0) cdUmschalten(s);
        else if (std::strcmp(s->typ, "2") == 0) cdWahlAuf(s, zeile);
        return 0;
    }
    // Activation of a row toggles or opens choices like a click, but it never opens a text cell.
    if (ereignis == LISAKTIV && !cd.definition && ChkBedingungErfuellt(cd.n, s)) {
        if (std::strcmp(s->typ, "1") == 0) cdUmschalten(s);
        else if (std::strcmp(s->typ, "2") == 0) cdWahlAuf(s, zeile);
        return 0;
    }
    // The check command is posted, so it runs only after this event has returned.
    if (ereignis == LISEDITZU && RsPruefenAktiv() && RsUnbekannteDa(0))
        PostMessage(wiDlgFenster(), WM_COMMAND, CKL_PRUEFEN, 0);
    return 0;
}

void cdRasterText(int zeile, int spalte, char* text, int groesse)
{
    int a, b;
    char t[LISZELLESUP];
    cdZelleText(zeile, spalte, &a, &b, t, sizeof t);
    const char* w = std::strchr(t, '\t');
    // Gives the cell's text without the ESC length command before its TAB. It is registered with
    // the spell checker for 5 columns in the definition and 1 in entry mode.
    std::snprintf(text, static_cast<size_t>(groesse), "%s", w ? w + 1 : t);
}

bool cdSpeichern()
{
    if (cd.definition) {
        char ziel[300];
        ChkDefZiel(cd.n, ziel, sizeof ziel);
        // A failed save keeps the old path and the changed flag. ChkDefSpeichern has already shown
        // the message.
        if (ChkDefSpeichern(CD_LISTE, ziel) != 0) return false;
        strkopie(cd.pfad, ziel, sizeof cd.pfad - 1);
        wiTextSetzen(CKL_TITEL, cd.pfad);
        ElsGeaendertSetzen(CD_LISTE, 0);
        return true;
    }
    std::vector<ChkSatz> alle;
    // Copies every record of the list, not only the current page, so all conditions are checked
    // when saving.
    SARR* feld = ElsSatzFeld(CD_LISTE);
    for (int i = 0; i < ElsAnzahl(CD_LISTE); ++i) alle.push_back(*static_cast<const ChkSatz*>(saadr(feld, i)));
    const int r = ChkEingabeSpeichern(cd.n, alle.data(), static_cast<int>(alle.size()));
    // The list is refreshed even on failure, since hidden values may already be cleared.
    wiItemAuffrischen(CD_LISTE);
    if (r != 0) return false;
    cd.geaendert = 0;
    return true;
}

bool cdVeraendert() { return cd.definition ? ElsGeaendert(CD_LISTE) != 0 : cd.geaendert != 0; }

void cdKopieren()
{
    cd.puffer.clear();
    for (int i = 0; i < ElsSeiteAnzahl(CD_LISTE); ++i) {
        // Lines are added only while the buffer holds at most 9900 characters. Each line is the
        // value of one row of the current page.
        if (cd.puffer.size() > 9900) break;
        char w[CHKTEXTSUP + 1];
        ChkWertHolen(cd.n, cdSatz(i)->code, w);
        cd.puffer += w;
        cd.puffer += '\n';
    }
}

void cdEinfuegen()
{
    size_t a = 0;
    // Line i goes to row i of the current page. Pasting stops at whichever runs out first, rows or
    // lines. Type and condition are not checked.
    for (int i = 0; i < ElsSeiteAnzahl(CD_LISTE) && a < cd.puffer.size(); ++i) {
        size_t e = cd.puffer.find('\n', a);
        if (e == std::string::npos) e = cd.puffer.size();
        ChkWertSetzen(cd.n, cdSatz(i)->code, cd.puffer.substr(a, e - a).c_str());
        a = e + 1;
    }
    cd.geaendert = 1;
    wiItemAuffrischen(CD_LISTE);
}

int cdSprBefehl(UINT nachricht, WPARAM wp, LPARAM lp);
int cdSprInit(int, const char* const*);
ChkSatz* cdSprSatz = nullptr;  // the record of the open "CHKListenSPR"

int cdInit(int, const char* const*)
{
    // TextNr(450) holds the three type names in slots of 5 characters. Each slot is cut to 4 and
    // trimmed. A text too short for a slot gives an empty name.
    const char* typen = TextNr(450);
    for (int t = 0; t < 3; ++t) {
        char w[5] = "";
        if (std::strlen(typen) >= static_cast<size_t>(t * 5)) strkopie(w, typen + t * 5, 4);
        strkopie(cd.typen[t], cdTrim(w).c_str(), 4);
    }
    cd.definition = VgbInt("ChkLstEdt") != 0;
    wiDlgPosLaden("CHKListen");
    // The spell-check button is hidden when RsStarten fails. Copy and paste are only for the entry
    // mode.
    if (!RsStarten()) wiItemZeigen(CKL_RECHTSCHREIBUNG, 0);
    if (cd.definition) {
        wiItemZeigen(CKL_KOPIEREN, 0);
        wiItemZeigen(CKL_EINFUEGEN, 0);
    }
    wiItemZeigen(CD_WAHL, 0);
    char titel[CHKBEZSUP + 1] = "", schluessel[16];
    std::snprintf(schluessel, sizeof schluessel, "ChkLstBz%d", cd.n);
    VgbText(schluessel, titel, CHKBEZSUP);
    if (!strleer(titel)) wiDlgTitelSetzen(titel);
    SprTitel();
    ChkDefPfad(cd.n, cd.pfad, sizeof cd.pfad);
    if (cd.definition) {
        wiTextSetzen(CKL_TITEL, cd.pfad);
    } else {
        // The entry mode loads the list's values with 0. Saving passes 1.
        ChkListeDatei(cd.n, 0);
        cd.geaendert = 0;
        wiTextSetzen(CKL_TITEL, titel);
    }
    // The order is needed: the list is made, read from the definition file, has its block read
    // from the same file, and is then built. Clearing the changed flag afterwards keeps loading
    // from counting as a change.
    ElsAnlegen(CD_LISTE, sizeof(ChkSatz), ChkZeileLesen, ChkZeileSchreiben, ChkSatzNeu, ChkSatzLeer,
               cd.definition ? "CHKListenS_RM" : "");
    ElsLesen(CD_LISTE, cd.pfad);
    ChkAnhangLesen(cd.pfad);
    ElsAufbauen(CD_LISTE, cdKopf, nullptr, cdMalen, cdEreignis);
    ElsGeaendertSetzen(CD_LISTE, 0);
    RsRasterAnmelden(ElsSeiteAnzahl(CD_LISTE), cd.definition ? 5 : 1, cdRasterText, nullptr, nullptr);
    wiKnopfSetzen(CKL_SCHLIESSEN, wiIniZahl("ZVKEdit", "ChkLstSavCls") != 0);
    return 0;
}

int cdExit()
{
    // Only answer 1 saves. The dialog ends even when that save fails.
    if (cdVeraendert() && wiFrage(TextNr(39)) == 1) cdSpeichern();
    if (!wiIniZahlSchreiben("ZVKEdit", "ChkLstSavCls", wiKnopf(CKL_SCHLIESSEN) ? 1 : 0)) ProfilFehlerSagen();
    // The list is freed only after the question, which may still save it.
    ElsFreigeben(CD_LISTE);
    wiDlgPosSichern("CHKListen");
    RsFelderAbmelden();
    cd.puffer.clear();
    cd.puffer.shrink_to_fit();
    wiSeiteVerteilen(2998, 3);
    return 0;
}

// Esc on the list and the window's close button ask as the exit would, but
// with Abbrechen: the dialog stays with what was typed, a cell still open
// among it (taken, not put back).
void cdSchliessen()
{
    LisEditUebernehmen(CD_LISTE);
    LisEditUebernehmen(ELSSEITENLISTE);
    if (cdVeraendert()) {
        const int a = wiFrageAbbruch(TextNr(39), 0);
        // Answer 2 keeps the dialog open, and so does a failed save after answer 1. Otherwise the
        // flags are cleared so that cdExit does not ask a second time.
        if (a == 2 || (a == 1 && !cdSpeichern())) return;
        ElsGeaendertSetzen(CD_LISTE, 0);
        cd.geaendert = 0;
    }
    wiDlgSchliessen();
}

// Enter in an item's cell of the definition: a new item below, its code
// edited; an item Enter added and nothing was typed into is not added
// again.
void cdNeueZeile()
{
    ElsEnterNeueZeile(CD_LISTE);
    cdEditieren(LisAkt(CD_LISTE), 1);
}

int cdBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // Every message goes first to the spell checker and both lists, before the dialog handles it.
    RsNachricht(nachricht, wp, lp);
    LisNachricht(ELSSEITENLISTE, nachricht, wp, lp);
    LisNachricht(CD_LISTE, nachricht, wp, lp);
    // The close button is handled here and reported as consumed, so it passes through the same
    // question as Esc.
    if (nachricht == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
        cdSchliessen();
        return 1;
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    if (id == CD_WAHL) {
        const int code = HIWORD(wp);
        // Each selection change, including moves with the arrow keys, writes the value at once. A
        // double click or loss of focus closes the choice list.
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) cdWahlUebernehmen();
        if (code == LBN_DBLCLK || code == LBN_KILLFOCUS) cdWahlZu();
        return 0;
    }
    ChkSatz* s = cdSatz(LisAkt(CD_LISTE));
    switch (id) {
    // Enter: an open cell of either list is taken first. Otherwise it depends on the focus: it
    // closes the choice list, renames the section, or edits the current row.
    case 1:
        if (LisEditFokus(CD_LISTE)) {
            // Enter in a cell takes what was typed; in the definition it
            // goes on to a new item below.
            LisEditUebernehmen(CD_LISTE);
            LisEditEnde(CD_LISTE);
            if (cd.definition) cdNeueZeile();
            else wiItemFokus(CD_LISTE);
            break;
        }
        if (LisEditFokus(ELSSEITENLISTE)) {
            LisEditUebernehmen(ELSSEITENLISTE);
            LisEditEnde(ELSSEITENLISTE);
            wiItemFokus(ELSSEITENLISTE);
            break;
        }
        if (wiFokusId() == CD_WAHL) cdWahlZu();
        else if (wiFokusId() == ELSSEITENLISTE) ElsBefehl(CD_LISTE, LSD_ABSCHNITT_UMBENENNEN);
        else if (s) cdEditieren(LisAkt(CD_LISTE), 1);
        break;
    case 2:
        // Esc first cancels an open cell. When LisEditAbbruch returns 2, the changed state saved
        // at LISEDITAUF is restored in the mode's own flag.
        if (const int zelle = LisEditAbbruch(CD_LISTE)) {
            if (zelle == 2 && cd.definition) ElsGeaendertSetzen(CD_LISTE, cd.veraendertVorher);
            else if (zelle == 2) cd.geaendert = cd.veraendertVorher;
            break;
        }
        if (LisEditAbbruch(ELSSEITENLISTE)) break;
        if (wiFokusId() == CD_WAHL) cdWahlZu();
        else cdSchliessen();
        break;
    case CKL_SPEICHERN:
        // The open cell's typing first: the field tells it only when painted.
        LisEditUebernehmen(CD_LISTE);
        LisEditUebernehmen(ELSSEITENLISTE);
        // When RsSofort is true, the check runs now and then goes on to the checked save command.
        // Otherwise that command is posted.
        if (RsSofort()) RsPruefen(0, CKL_GEPRUEFT_SPEICHERN);
        else PostMessage(wiDlgFenster(), WM_COMMAND, CKL_GEPRUEFT_SPEICHERN, 0);
        break;
    case CKL_GEPRUEFT_SPEICHERN:
        if (!cdSpeichern()) break;
        // The checkbox decides whether a successful save also closes the dialog.
        if (wiKnopf(CKL_SCHLIESSEN)) wiDlgSchliessen();
        else wiSeiteVerteilen(2998, 2);
        break;
    case CKL_VERWERFEN:
        // The flags are cleared so that cdExit does not ask before the changes are dropped.
        ElsGeaendertSetzen(CD_LISTE, 0);
        cd.geaendert = 0;
        wiDlgSchliessen();
        break;
    case CKL_PRUEFEN: RsPruefen(1, 0); break;
    // Posted by "CHKListenSPR" after it stored texts. They are written with the definition file,
    // so the definition counts as changed.
    case CKL_SPRACHEN_GESPEICHERT: ElsGeaendertSetzen(CD_LISTE, 1); wiItemAuffrischen(CD_LISTE); break;
    case CKL_KOPIEREN: if (!cd.definition) cdKopieren(); break;
    case CKL_EINFUEGEN: if (!cd.definition) cdEinfuegen(); break;
    case CKL_TYP_TEXT: case CKL_TYP_CHECK: case CKL_TYP_AUSWAHL:
        if (s) {
            // The three command ids are taken as consecutive: text gives "0", check gives "1", and
            // choice gives "2".
            s->typ[0] = static_cast<char>('0' + id - CKL_TYP_TEXT);
            s->typ[1] = '\0';
            ElsGeaendertSetzen(CD_LISTE, 1);
            wiItemAuffrischen(CD_LISTE);
        }
        break;
    case CKL_CODE_KOPIEREN:
        if (s) {
            char t[16];
            ChkCodeVariable(cd.n, s->code, t, sizeof t);
            wiClipText(t);
        }
        break;
    case CKL_FREMDSPRACHEN:
        // Only toggle and choice items have option texts per language. The open dialog gets the
        // record through cdSprSatz.
        if (s && (std::strcmp(s->typ, "1") == 0 || std::strcmp(s->typ, "2") == 0)) {
            cdSprSatz = s;
            wiDlgOeffnenUnter(wiDlgFenster(), "CHKListenSPR", cdSprInit, nullptr, cdSprBefehl, 0, nullptr);
        }
        break;
    default:
        // The list's record and section commands in these two id ranges go to the list's own
        // handler.
        if ((id >= LSD_SATZ_NEU && id <= LSD_SATZ_NEU_DARUNTER) ||
            (id >= LSD_ABSCHNITT_NEU && id <= LSD_ABSCHNITT_UMBENENNEN))
            ElsBefehl(CD_LISTE, id);
        break;
    }
    return 0;
}

// ---- "CHKListenSPR": option texts of one code per language --------------------------------------

std::string cdSprPuffer;

int cdSprInit(int, const char* const*)
{
    // The dialog is modal, so the record cdSprSatz points to stays in place while it is open.
    wiDlgModal();
    if (!cdSprSatz) return 0;
    wiTextSetzen(CKS_CODE, cdSprSatz->code);
    wiTextSetzen(CKS_WERTE, cdSprSatz->optionen);
    // Field CKS_WERTE holds the options. Fields CKS_WERTE + 10 * s hold the texts stored under s
    // for s 1 to 9.
    for (int s = 1; s <= 9; ++s) {
        char t[CHKTEXTSUP + 1];
        ChkAnhangText(s, cdSprSatz->code, t);
        wiTextSetzen(CKS_WERTE + 10 * s, t);
    }
    return 0;
}

int cdSprBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND || !cdSprSatz) return 0;
    switch (LOWORD(wp)) {
    case 1: case CKS_SPEICHERN: {
        // The texts of s 1 to 9 are stored under their numbers, and the options field goes under
        // 10.
        for (int s = 1; s <= 9; ++s) {
            char t[CHKBEZSUP + 1];
            wiTextHolen(CKS_WERTE + 10 * s, t, CHKBEZSUP);
            ChkAnhangSetzen(s, cdSprSatz->code, t);
        }
        char b[CHKOPTSUP + 1];
        wiTextHolen(CKS_WERTE, b, CHKOPTSUP);
        ChkAnhangSetzen(10, cdSprSatz->code, b);
        HWND haupt = wiDlgSuchen("CHKListen");
        // The main dialog is told by a posted message, which it handles after this dialog has
        // closed.
        if (haupt) PostMessage(haupt, WM_COMMAND, CKL_SPRACHEN_GESPEICHERT, 0);
        wiDlgSchliessen();
        break;
    }
    case 2: case CKS_VERWERFEN: wiDlgSchliessen(); break;
    case CKS_KOPIEREN:
        cdSprPuffer.clear();
        // Fields 0 to 9 are joined with newlines. Copying stops early once the buffer passes 9800
        // characters.
        for (int s = 0; s <= 9 && cdSprPuffer.size() <= 9800; ++s) {
            char t[CHKOPTSUP + 1];
            wiTextHolen(CKS_WERTE + 10 * s, t, CHKOPTSUP);
            cdSprPuffer += t;
            if (s < 9) cdSprPuffer += '\n';
        }
        break;
    case CKS_EINFUEGEN: {
        size_t a = 0;
        // Line s goes into field s. The options field is then copied into the record's options at
        // once.
        for (int s = 0; s <= 9 && a <= cdSprPuffer.size(); ++s) {
            size_t e = cdSprPuffer.find('\n', a);
            if (e == std::string::npos) e = cdSprPuffer.size();
            wiTextSetzen(CKS_WERTE + 10 * s, cdSprPuffer.substr(a, e - a).c_str());
            a = e + 1;
        }
        char b[CHKOPTSUP + 1];
        wiTextHolen(CKS_WERTE, b, CHKOPTSUP);
        strkopie(cdSprSatz->optionen, b, CHKOPTSUP);
        break;
    }
    default: break;
    }
    return 0;
}

}  // namespace

bool ChkDlgEndeKlaeren()
{
    HWND d = wiDlgSuchen("CHKListen");
    // Without an open "CHKListen", or when it cannot be entered, there is nothing to keep and true
    // is returned.
    if (!d || !wiDlgBetreten(d)) return true;
    LisEditUebernehmen(CD_LISTE);
    LisEditUebernehmen(ELSSEITENLISTE);
    bool weiter = true;
    // Asks as cdSchliessen does. False means Abbrechen or a failed save; otherwise the flags are
    // cleared so the exit does not ask again.
    if (cdVeraendert()) {
        const int a = wiFrageAbbruch(TextNr(39), 0);
        if (a == 2 || (a == 1 && !cdSpeichern())) {
            weiter = false;
        } else {
            ElsGeaendertSetzen(CD_LISTE, 0);
            cd.geaendert = 0;
        }
    }
    // Pairs with wiDlgBetreten and is reached on every path after it.
    wiDlgVerlassen();
    return weiter;
}

HWND ChkDlgOeffnen(int n)
{
    // An index out of range opens nothing and returns 0.
    if (n < 0 || n >= CHKLISTEN) return 0;
    // Only one "CHKListen" exists at a time. An open one is brought to the front whatever list it
    // shows, and `n` is ignored.
    if (HWND offen = wiDlgSuchen("CHKListen")) {
        SetForegroundWindow(offen);
        return offen;
    }
    // Each opening starts from fresh state, so nothing of an earlier list is carried over.
    cd = CdZustand{};
    cd.n = n;
    return wiDlgOeffnen("CHKListen", cdInit, cdExit, cdBefehl);
}

// Opens list n; the window handle is dropped.
void PvwCheckliste(int n) { ChkDlgOeffnen(n); }
// Rebuilds the check-list menu items.
void PvwChkLstMenu() { ChkMenueAufbauen(); }
