// The evaluation page and its two small dialogs (see auswertseite.h).
//
// Invariants:
//  1. aws.text and aws.zeilen describe the same loaded result; a reload
//     replaces both, and only when the cache key changed.
//  2. The list display holds min(lines, LISPOSSUP) rows (at least one); a
//     longer result is said so in the status text, never cut unseen.
//  3. The cache key holds size and modification time to the nanosecond, so
//     a result rewritten within the same second is loaded again.
#include "lists/auswertseite.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "config/apstil.h"
#include "config/datwache.h"
#include "config/inidatei.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "controls/elseite.h"
#include "controls/lisanzeige.h"
#include "editdlg/textdat.h"
#include "editor/edtseite.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "editor/zeidok.h"
#include "equipment/bm.h"
#include "lists/auswertdlg.h"
#include "lists/auswertung.h"
#include "lists/awformat.h"
#include "lists/awlauf.h"
#include "lists/klemmkabel.h"
#include "lists/pruefnaht.h"
#include "model/zeichnun.h"
#include "platform/dateien/dateisys.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "project/proverw.h"
#include "project/pvwliste.h"
#include "support/dosdatei.h"
#include "support/fileload.h"
#include "support/pfade.h"
#include "support/speicher.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/anwdaten.h"
#include "winlib/dateiwahl.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/tbarhaken.h"
#include "winlib/toolbar.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"

namespace {

// Passed to wiSeiteModus at init and on each activation.
constexpr int AWSMODUS = 1533;
// Parallel arrays awsKopfTexte and awsKopfSchluessel and the slots in AwsSeite::kopf all have this
// length.
constexpr int AWSKOPFZAHL = 18;

// Cache key for the shown result; awsTextLaden compares the whole key with the defaulted == and
// reloads when any member differs.
struct AwsSchluessel {
    // Change counter of drawing files, -1 until the first load.
    int dateien = -1;
    int bm = -1;
    // ordner is the current folder, part of the key because a relative result name points
    // elsewhere when the folder changes.
    std::string datei, ordner;
    // Taken from stat; they stay 0, 0 and -1 when there is no file or stat fails, so a file that
    // later appears changes the key.
    long long sekunden = 0, nano = 0, groesse = -1;
    bool operator==(const AwsSchluessel&) const = default;
};

// State of the one evaluation page; fenster is 0 while it is closed, and AuswertLaufZuruecksetzen
// resets all of it then.
struct AwsSeite {
    HWND fenster = 0;
    // True from list creation in awsInit until awsExit; every list call that needs the control
    // checks it first.
    bool bereit = false;
    // Template name of the embedded page, also the table awsText reads its texts from.
    std::string vorlage;
    int index = -1;
    std::string titel, praefix, gruppe;
    int typ = 0;
    // Result file named in the entry's settings; seiten and zeilen are both nonzero for paged
    // results.
    std::string datei;
    int seiten = 0, zeilen = 0;
    // Column and row of each header from the settings; awsKopfMalen draws only those on row 0 with
    // a positive column.
    awspalte kopf[AWSKOPFZAHL]{};
    std::string text;
    // (start, length) of each line in text, the line end included.
    std::vector<std::pair<size_t, size_t>> zeilenListe;
    AwsSchluessel schluessel;
    bool geladen = false;
    // Title prefix from AuswertTitelZeigen, matched against the combo lines by
    // AWS_GEMERKT_WAEHLEN.
    std::string gemerkterTitel;
    // Rows handed to the list, at most LISPOSSUP; copying marked rows checks only these.
    int zeilenAngezeigt = 0;
    // "Alle Listen aktualisieren"
    std::vector<int> alleFlags = std::vector<int>(100, 0);
    // Passed to AwLaufen for each run of AWS_ALLE_LAUFEN.
    int alleNurMarkiert = 0;
    // Set by cancel, so awsAlleExit does not store the marks.
    bool alleAbbruch = false;
    bool alleGemerkt = false;  // alleFlags hold a choice the user made
    std::string danachTitel, danachText;  // a report waiting for AWS_MELDUNG_DANACH
    bool neuGezeigt = false;  // the run's new sheets were listed while it ran
};

AwsSeite aws;

const char* const awsKopfTexte[AWSKOPFZAHL] = {"Kenn.", "Pfad", "Text 1", "Text 2", "Text 3", "Text 4",
                                               "Text 5", "Beschreibung", "Nummer", "Adresse", "Pfad", "Text 1",
                                               "Text 2", "Text 3", "Text 4", "Text 5", "Stk", "Pos"};
const char* const awsKopfSchluessel[AWSKOPFZAHL] = {"kenn",  "pfad",  "texta", "textb", "textc", "textd",
                                                    "texte", "beschr", "Art",  "Adr",   "Pfad",  "Text0",
                                                    "Text1", "Text2", "Text3", "Text4", "Menge", "PosNr"};

// True, after a hint, while the drawing has unsaved changes; every command that runs an evaluation
// or opens its definition checks this first.
bool awsGeaendertVerweigert()
{
    if (!ZeiIstGeaendert()) return false;
    wiHinweis("Zeichnung ge\xE4ndert und nicht gespeichert.");
    return true;
}

// Looks up a text by key in the page's template.
const char* awsText(const char* schluessel) { return DlgTextHolenFuer(aws.vorlage.c_str(), schluessel); }

// ---- The shown entry, its settings and its result ---------------------------------------------

void awsEintragWaehlen()
{
    char zeile[AWNAMESUP + 40] = "";
    int n = wiComboWahl(AWSKOMBO);
    if (n >= 0) SendMessage(wiItem(AWSKOMBO), CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(zeile));
    aws.index = AwListenIndex(zeile);
    // Same cut and trim as the definition dialog's title, so the two titles compare as prefixes.
    std::string t(zeile, std::min<size_t>(std::strlen(zeile), AWNAMESUP));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    aws.titel = t;
    char praefix[21] = "", gruppe[21] = "";
    // The help topic set below is "Auswertung-<prefix>", while the definition dialog uses
    // "Auswerten-<prefix>".
    AwEintrag(aws.index, nullptr, nullptr, praefix, gruppe, nullptr);
    aws.praefix = praefix;
    aws.gruppe = gruppe;
    aws.typ = AwTyp(aws.index);
    char hilfe[40];
    std::snprintf(hilfe, sizeof hilfe, "Auswertung-%s", praefix);
    wiDlgHilfeSetzen(aws.fenster, hilfe);
}

// Reads the entry's settings under its prefix with error messages off, then switches them on again
// and clears the prefix before closing, so later reads are not affected.
void awsEinstellungen()
{
    VgbOeffnen();
    VgbPraefix(aws.praefix.c_str());
    VgbFehlMeldung(0);
    char w[VGBWERTSUP + 1];
    VgbText("datei", w, 40);
    strtrim(w);
    aws.datei = w;
    aws.seiten = VgbInt("seiten");
    aws.zeilen = VgbInt("zeilen");
    for (int i = 0; i < AWSKOPFZAHL; ++i) {
        VgbText(awsKopfSchluessel[i], w, VGBWERTSUP);
        // Each header key is parsed into column and row by AwfSpalteAusText.
        aws.kopf[i] = AwfSpalteAusText(w);
    }
    VgbFehlMeldung(1);
    VgbPraefix("");
    VgbSchliessen();
}

// In paged results, each line's first three characters form a page column: awsZeile drops them and
// awsKopfMalen shifts the headers left by the same amount.
bool awsPaging() { return aws.seiten != 0 && aws.zeilen != 0; }

// The listing of a label run's drawings: "%-20.20s%s" of name and title.
std::string awsSchilderListe()
{
    char stamm[WIDATEISUP + 1];
    strkopie(stamm, sizeof stamm, aws.datei.c_str(), WIDATEISUP);
    endungweg(stamm);
    // Each drawing is opened once: to see that it is one and for its title.
    struct Sammler {
        std::vector<std::pair<std::string, std::string>> blaetter;  // path, title
    } s;
    std::string muster = std::string(stamm) + ".*";
    verzlesennamen(
        muster.c_str(),
        [](int verzeichnis, const char* pfad, void* u) {
            if (verzeichnis) return 1;
            const char* punkt = std::strrchr(pfad, '.');
            const char* ende = punkt ? punkt + 1 : "";
            if (strvgl(ende, "bak") == 0 || strvgl(ende, "tmp") == 0) return 1;
            ZeiDatei zd;
            if (ZeiDateiLesend(&zd, pfad) != 0) return 1;
            ZeiKopf k{};
            if (ZeiKopfAusDatei(&zd, &k) != 0) k.titel[0][0] = '\0';
            // Closed before the next file is opened.
            bdcloselesen(&zd.datei);
            static_cast<Sammler*>(u)->blaetter.emplace_back(pfad, k.titel[0]);
            return 1;
        },
        &s);
    std::sort(s.blaetter.begin(), s.blaetter.end(),
              [](const auto& a, const auto& b) { return ZeiNameVergleich(a.first.c_str(), b.first.c_str()) < 0; });
    std::string r;
    for (const auto& [p, titel] : s.blaetter) {
        size_t schnitt = p.find_last_of("/\\");
        std::string name = schnitt == std::string::npos ? p : p.substr(schnitt + 1);
        char z[WIDATEISUP + ZEITITELSUP + 4];
        // The name is padded or cut to 20 characters before the title: "SCHILD.001" with title
        // "Schrank 1" gives ten blanks between them. awsEreignis reads the first 20 characters
        // back as the drawing name.
        std::snprintf(z, sizeof z, "%-20.20s%s\r\n", name.c_str(), titel.c_str());
        r += z;
    }
    return r;
}

// Builds the key and returns early when the loaded result is still current; otherwise text and
// line list are replaced together.
void awsTextLaden()
{
    // The label sheets' list is made in memory each time: writing it to a
    // file would leave one in every project merely opened on this page.
    const bool schilder = aws.typ == 2 && !aws.datei.empty();
    const std::string liste = schilder ? awsSchilderListe() : std::string();
    // Type 2 leaves the file out of the key, so no stat describes the sheets, and the label
    // listing is rebuilt on every call.
    const std::string datei = aws.typ == 2 ? std::string() : aws.datei;
    AwsSchluessel k;
    const auto DatAenderZaehler = DatAenderungen;  // drawing files changed by the project manager
    k.dateien = DatAenderZaehler();
    k.bm = BMStand();
    k.datei = datei;
    char ordner[WIDATEISUP + 1] = "";
    dosgetcwd(ordner);
    k.ordner = ordner;
    struct stat st;
    if (!datei.empty() && plDsStat(datei.c_str(), &st) == 0) {
        k.sekunden = st.st_mtim.tv_sec;
        k.nano = st.st_mtim.tv_nsec;
        k.groesse = st.st_size;
    }
    // Label listings always reload, since their key cannot see the sheets change.
    if (aws.geladen && k == aws.schluessel && !schilder) return;
    // The key is stored before loading: a failed load leaves an empty text under the new key,
    // tried again only when the key changes.
    aws.schluessel = k;
    aws.geladen = true;
    aws.text.clear();
    aws.zeilenListe.clear();
    if (schilder) {
        aws.text = liste;
    } else {
        char* block = nullptr;
        long laenge = 0;
        // Leaving early keeps the line list empty, which awsMalen shows as "KeineASW".
        if (datei.empty() || dateiladen(datei.c_str(), &block, &laenge) != 0) return;
        aws.text.assign(block, static_cast<size_t>(laenge));
        ffree(block);
    }
    // A CTRL-Z ends the readable text, as the buffered files have it.
    size_t z = aws.text.find('\x1A');
    if (z != std::string::npos) aws.text.resize(z);
    size_t a = 0;
    // Each entry includes its '\n'; a last line without one still counts. Example "a\r\nbc" gives
    // (0,3) and (3,2).
    while (a < aws.text.size()) {
        size_t e = aws.text.find('\n', a);
        e = e == std::string::npos ? aws.text.size() : e + 1;
        aws.zeilenListe.emplace_back(a, e - a);
        a = e;
    }
}

// Line i as shown: without its line end, '|' as blank, without the page
// column when paged; trailing blanks removed.
std::string awsZeile(int i)
{
    // Out of range gives an empty string. Paged example "01 |X  ": '|' becomes blank, the first
    // three characters go, trailing blanks go, leaving " X".
    if (i < 0 || static_cast<size_t>(i) >= aws.zeilenListe.size()) return "";
    auto [a, n] = aws.zeilenListe[static_cast<size_t>(i)];
    // Cut to AWSZEILESUP before any other step.
    std::string t = aws.text.substr(a, std::min<size_t>(n, AWSZEILESUP));
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    std::replace(t.begin(), t.end(), '|', ' ');
    if (awsPaging()) t.erase(0, std::min<size_t>(3, t.size()));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

void awsZeilenSetzen()
{
    // The count shown is capped at LISPOSSUP and AuswertStatus reports the cut; at least one row
    // is given so the empty-result message has a row.
    int n = static_cast<int>(std::min<size_t>(aws.zeilenListe.size(), LISPOSSUP));
    aws.zeilenAngezeigt = n;
    if (aws.bereit) LisAnzahlSetzen(AWSLISTE, std::max(1, n));
}

// Draws by sending command strings through SetWindowText: clear, white fill over the client area,
// black text in font 2, then "paint".
void awsKopfMalen()
{
    HWND h = wiItem(AWSKOPF);
    if (!h) return;
    RECT r;
    GetClientRect(h, &r);
    auto cmd = [&](const std::string& t) { SetWindowText(h, t.c_str()); };
    char t[400];
    cmd("clear");
    cmd("color 255 255 255");
    std::snprintf(t, sizeof t, "fill %d %d %d %d", 0, 0, static_cast<int>(r.right), static_cast<int>(r.bottom));
    cmd(t);
    cmd("color 0 0 0");
    cmd("font 2");
    // One header column is 4 dialog units wide; text sits at 8 units down.
    const int breite = wiDlgEinheit(4);
    const int y = wiDlgEinheit(8);
    auto textBei = [&](int spalte, const char* s) {
        std::snprintf(t, sizeof t, "ltext %d %d %s", spalte * breite + 2, y - 1, s);
        cmd(t);
    };
    // Labels use two fixed headings at columns 1 and 21, matching the 20-character name field of
    // awsSchilderListe.
    if (aws.typ == 2) {
        textBei(1, awsText("SchldrDat"));
        textBei(21, awsText("SchldrTxt"));
    } else {
        // Texts are measured on a DC of its own that measures as the
        // display's (UI text): a DC of the window would make a window
        // manager without a screen paint everything it holds for the page,
        // as it cannot know that the DC only measures.
        HDC dc = CreateCompatibleDC(0);
        plDcOberflaeche(dc);
        for (int i = 0; i < AWSKOPFZAHL; ++i) {
            const awspalte& s = aws.kopf[i];
            if (s.spalte <= 0 || s.zeile != 0) continue;
            // naechste is the smallest column on row 0 to the right of this one; the text must fit
            // that gap times the column width, less 4.
            int naechste = 0;
            for (int j = 0; j < AWSKOPFZAHL; ++j) {
                const awspalte& o = aws.kopf[j];
                if (j != i && o.spalte > s.spalte && o.zeile == 0 && (naechste == 0 || o.spalte < naechste)) naechste = o.spalte;
            }
            std::string text = awsKopfTexte[i];
            if (naechste > 0) {
                const int raum = breite * (naechste - s.spalte) - 4;
                // Shortened by its last characters and a single "." until it fits.
                SIZE g{};
                // Each step drops one character and ends on a single ".": "Beschreibung" becomes
                // "Beschreibu.", then "Beschreib.", until it fits or one character is left.
                while (text.size() > 1 && GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &g) && g.cx >= raum) {
                    text.pop_back();
                    if (text.size() > 1) text.back() = '.';
                }
            }
            // Columns count from 1; paged results move 3 further left to match the page column
            // awsZeile removed.
            textBei(awsPaging() ? s.spalte - 3 : s.spalte - 1, text.c_str());
        }
        DeleteDC(dc);
    }
    cmd("paint");
}

// Rereads settings and result but leaves the combo and the header strip as they are.
void awsAllesNeu()
{
    awsEinstellungen();
    awsTextLaden();
    awsZeilenSetzen();  // sets the count, the heights and the range, and paints
    wiSeiteVerteilen(2999, 0);
}

// Selects the row of aws.index, or row 0 when no row carries it.
void awsKomboFuellen()
{
    wiComboLeeren(AWSKOMBO);
    int wahl = 0, n = 0;
    for (const std::string& z : AwListe()) {
        wiComboAnhaengen(AWSKOMBO, z.c_str());
        if (AwListenIndex(z.c_str()) == aws.index) wahl = n;
        ++n;
    }
    wiComboWahlSetzen(AWSKOMBO, wahl);
}

// ---- Painting and events ------------------------------------------------------------------------

int awsHoehe(int) { return 2; }

// With no lines only row 0 draws a message, "KeineZEI" for labels and "KeineASW" otherwise.
void awsMalen(int zeile)
{
    LisFarbe(0, 0, 0);
    LisSchrift(2);
    if (aws.zeilenListe.empty()) {
        if (zeile == 0) LisText(1, 0, awsText(aws.typ == 2 ? "KeineZEI" : "KeineASW"));
        return;
    }
    std::string t = awsZeile(zeile);
    // Segments begin at their first non-blank character and end at a TAB
    // or at two blanks; each is drawn at its own column.
    size_t p = 0;
    while (p < t.size()) {
        while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
        if (p >= t.size()) break;
        size_t e = p;
        while (e < t.size() && t[e] != '\t' && !(t[e] == ' ' && e + 1 < t.size() && t[e + 1] == ' ')) ++e;
        LisText(static_cast<int>(p), 0, t.substr(p, e - p).c_str());
        p = e;
    }
}

// Activating a row on the label page opens the drawing named in its first 20 characters; inserting
// and copying both post the copy of marked rows.
int awsEreignis(int ereignis, int zeile)
{
    switch (ereignis) {
    case LISAKTIV:
        if (aws.typ == 2 && !aws.zeilenListe.empty()) {
            std::string name = awsZeile(zeile).substr(0, 20);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            if (!name.empty()) PvwZeiAnsehenIntern(name.c_str(), 1);
        }
        break;
    case LISKONTEXT: {
        if (wiDlgMenuLaden("AUSWERTUNG_RM") != 0) break;
        int x = 0, y = 0;
        LisKlickHolen(AWSLISTE, &x, &y);
        wiDlgMenuZeigen(MAKELPARAM(x, y), wiItem(AWSLISTE));
        break;
    }
    case LISEINFG:
    case LISKOPIE: PostMessage(aws.fenster, WM_COMMAND, AWS_MARKIERTE_KOPIEREN, 0); break;
    default: break;
    }
    return 0;
}

// ---- Copying ------------------------------------------------------------------------------------

void awsKopieroptionen(int datei, int* anfuehren, int* tab)
{
    *anfuehren = ProfilZahlLesen("ArbPlatz", datei ? "ExpCsvTxt" : "ExpClpTxt") != 0;
    *tab = ProfilZahlLesen("ArbPlatz", datei ? "ExpCsvTab" : "ExpClpTab") != 0;
}

// The column layout of the shown entry in the formatter's slots.
void awsSpaltenLernen()
{
    // When no temporary name is found or AwfStart fails, the formatter's slots stay as they were
    // before.
    char tmp[WIDATEISUP + 1];
    if (tempname(tmp) != 0) return;
    if (AwfStart(aws.praefix.c_str(), tmp) != 0) return;
    // Types 1 and 9 read fifteen named slots from the settings, types 5 and 6 set theirs through
    // KlkSpalten; other types get only what AwfStart sets.
    if (aws.typ == 1 || aws.typ == 9) {
        static const char* const spalten[15] = {"Art",   "Adr",   "Pfad",  "Text0", "Text1", "Text2", "Text3", "Text4",
                                                "Menge", "PosNr", "Text5", "Text6", "Text7", "Text8", "Text9"};
        VgbPraefix(aws.praefix.c_str());
        VgbFehlMeldung(0);
        for (int i = 0; i < 15; ++i) AwfSlotLesen(i, spalten[i]);
        VgbFehlMeldung(1);
        VgbPraefix("");
    } else if (aws.typ == 5 || aws.typ == 6) {
        KlkSpalten(aws.praefix.c_str());
    }
    VgbPraefix("");
    AwfVerwerfen();
    dateiloeschen(tmp);
}

// Columns are learned first because AwsZeilenCsv splits lines at AwfNaechsteSpalte positions; only
// rows handed to the list are considered.
std::string awsMarkierteCsv(int datei)
{
    int anfuehren = 0, tab = 0;
    awsKopieroptionen(datei, &anfuehren, &tab);
    awsSpaltenLernen();
    std::vector<std::string> zeilen;
    for (int i = 0; i < aws.zeilenAngezeigt; ++i)
        if (LisIstMarkiert(AWSLISTE, i)) zeilen.push_back(awsZeile(i));
    return AwsZeilenCsv(zeilen, anfuehren, tab);
}

void awsCsvSpeichern(const std::string& text)
{
    char pfad[WIDATEISUP + 1];
    PfadProjekt(pfad, sizeof pfad, "Auswertung.csv");
    if (!wiDateiSpeichern(pfad, "Auswertung speichern unter", "CSV-Dateien|*.csv|Alle Dateien|*.*|")) return;
    plDsGrundVergessen();
    // A failed write is reported through AwfNichtAngelegt with the chosen path.
    if (dateischreiben(pfad, text.data(), static_cast<long>(text.size())) != 0) AwfNichtAngelegt(pfad);
}

// Runs the evaluation again in CSV mode instead of converting the shown rows. The file is asked
// for first, so cancelling runs nothing; the mode is reset to 0, 0 right after the run.
void awsAuswertungKopieren(int datei)
{
    int anfuehren = 0, tab = 0;
    awsKopieroptionen(datei, &anfuehren, &tab);
    char pfad[WIDATEISUP + 1];
    if (datei) {
        PfadProjekt(pfad, sizeof pfad, "Auswertung.csv");
        if (!wiDateiSpeichern(pfad, "Auswertung speichern unter", "CSV-Dateien|*.csv|Alle Dateien|*.*|")) return;
    }
    if (awsGeaendertVerweigert()) return;
    AwfCsvModus(anfuehren, tab);
    AwLaufen(aws.index, -1);
    AwfCsvModus(0, 0);
    if (datei) AwfCsvSchreiben(pfad);
    else AwfCsvKopieren();
    PostMessage(aws.fenster, WM_COMMAND, SEITE_NEU, 0);
}

// ---- "Alle Listen aktualisieren" and "Kopieroptionen" ------------------------------------------

void awsAlleMerken()
{
    // All flags are cleared first, so unmarked rows and entries no longer listed end up 0; rows
    // with an index outside 0 to 99 are ignored.
    std::fill(aws.alleFlags.begin(), aws.alleFlags.end(), 0);
    for (int n = 0; n < wiListeAnzahl(AWALLE_LISTE); ++n) {
        char z[AWNAMESUP + 40];
        if (wiListeText(AWALLE_LISTE, n, z) < 0) continue;
        int i = AwListenIndex(z);
        if (i >= 0 && i < static_cast<int>(aws.alleFlags.size()))
            aws.alleFlags[static_cast<size_t>(i)] = wiListeMarkiert(AWALLE_LISTE, n);
    }
    aws.alleNurMarkiert = wiKnopf(AWALLE_NUR_MARKIERTE);
    aws.alleGemerkt = true;
}

int awsAlleInit(int, const char* const*)
{
    // Modal, and the cancel flag starts clear each time.
    wiDlgModal();
    aws.alleAbbruch = false;
    char t[80];
    std::snprintf(t, sizeof t, "Markierte Zeichnungen: %d", PvwAnzMarkiert());
    wiTextSetzen(AWALLE_TEXT, t);
    // The choice made the last time is offered again; the first time the
    // entries whose `aktual` is 1.
    wiKnopfSetzen(AWALLE_NUR_MARKIERTE, aws.alleGemerkt ? aws.alleNurMarkiert : AwNurMarkVorgabe());
    VgbOeffnen();
    int n = 0;
    for (const std::string& z : AwListe()) {
        wiListeAnhaengen(AWALLE_LISTE, z.c_str());
        const int i = AwListenIndex(z.c_str());
        // Once a choice was stored, those marks are offered and the settings are not read.
        if (aws.alleGemerkt) {
            if (i >= 0 && i < static_cast<int>(aws.alleFlags.size()) && aws.alleFlags[static_cast<size_t>(i)])
                wiListeMarkSetzen(AWALLE_LISTE, n, 1);
            ++n;
            continue;
        }
        char p[21];
        AwEintrag(i, nullptr, nullptr, p, nullptr, nullptr);
        VgbPraefix(p);
        VgbFehlMeldung(0);
        if (VgbInt("aktual") == 1) wiListeMarkSetzen(AWALLE_LISTE, n, 1);
        VgbFehlMeldung(1);
        ++n;
    }
    VgbPraefix("");
    VgbSchliessen();
    return 0;
}

// Every close except cancel stores the marks.
int awsAlleExit()
{
    if (!aws.alleAbbruch) awsAlleMerken();
    return 0;
}

int awsAlleBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (wp == AWALLE_LISTE && (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM))
        return ElsLbZeichnen(AWALLE_LISTE, AwListenText, nachricht, wp, lp);
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
    case AWALLE_STARTEN:
        awsAlleMerken();
        // The dialog goes before the runs start: their summary must not
        // come up under a closing modal dialog, which would take the
        // keyboard and the mouse from it.
        wiDlgSchliessen();
        // Posting lets the runs start after this dialog is gone.
        PostMessage(aws.fenster, WM_COMMAND, AWS_ALLE_LAUFEN, 0);
        break;
    case 2:
    case AWALLE_ABBRECHEN:
        aws.alleAbbruch = true;  // the marks stay as they were
        wiDlgSchliessen();
        break;
    default: break;
    }
    return 0;
}

// Each box shows whether its profile value is nonzero.
int awsOptInit(int, const char* const*)
{
    wiDlgModal();
    static const struct {
        int id;
        const char* schluessel;
    } boxen[] = {{AWOPT_CLIP_ANFZ, "ExpClpTxt"},
                 {AWOPT_CLIP_TAB, "ExpClpTab"},
                 {AWOPT_CSV_ANFZ, "ExpCsvTxt"},
                 {AWOPT_CSV_TAB, "ExpCsvTab"}};
    for (const auto& b : boxen) wiKnopfSetzen(b.id, ProfilZahlLesen("ArbPlatz", b.schluessel) != 0);
    return 0;
}

int awsOptBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
    case AWOPT_SPEICHERN: {
        // Each choice is tried even after one failed; the failure is said once.
        int fehler = 0;
        fehler |= ProfilZahlSchreiben("ArbPlatz", "ExpClpTxt", wiKnopf(AWOPT_CLIP_ANFZ));
        fehler |= ProfilZahlSchreiben("ArbPlatz", "ExpClpTab", wiKnopf(AWOPT_CLIP_TAB));
        fehler |= ProfilZahlSchreiben("ArbPlatz", "ExpCsvTxt", wiKnopf(AWOPT_CSV_ANFZ));
        fehler |= ProfilZahlSchreiben("ArbPlatz", "ExpCsvTab", wiKnopf(AWOPT_CSV_TAB));
        if (fehler != 0) ProfilFehlerSagen();
        wiDlgSchliessen();
        break;
    }
    case 2:
    case AWOPT_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// ---- The page's commands ------------------------------------------------------------------------

void awsEintragZeigen()
{
    awsEintragWaehlen();
    awsEinstellungen();
    awsTextLaden();
    awsKopfMalen();
    awsZeilenSetzen();
    if (aws.bereit) LisNeuAufbauen(AWSLISTE);
    wiSeiteVerteilen(2999, 0);
}

void awsBefehl(int id, int art)
{
    switch (id) {
    // Ids 1520 to 1524 are posted again as the page's own commands, so they run from its message
    // queue.
    case 1520: PostMessage(aws.fenster, WM_COMMAND, AWS_DEFINITION, 0); break;
    case 1521: PostMessage(aws.fenster, WM_COMMAND, AWS_AUSWERTEN, 0); break;
    case 1522: PostMessage(aws.fenster, WM_COMMAND, AWS_EINSTELLUNGEN, 0); break;
    case 1523: PostMessage(aws.fenster, WM_COMMAND, AWS_ALLE, 0); break;
    case 1524: PostMessage(aws.fenster, WM_COMMAND, AWS_KOPIEREN, 0); break;
    case AWS_AUSWERTEN:
        if (awsGeaendertVerweigert()) break;
        // Cleared before the run; awsKommando sets it when a 2998 post with lp 9 arrives during
        // the run.
        aws.neuGezeigt = false;
        AwLaufen(aws.index, -1);
        // A label run's sheets were listed as its closing information came;
        // nothing changed since.
        if (!aws.neuGezeigt) PostMessage(aws.fenster, WM_COMMAND, SEITE_NEU, 0);
        break;
    case AWS_ALLE:
        if (awsGeaendertVerweigert()) break;
        wiDlgOeffnen("AUSWERTALLE", awsAlleInit, awsAlleExit, awsAlleBefehl);
        break;
    case AWS_EINSTELLUNGEN:
        awsEinstellungen();
        // Opens the result file externally only when the settings name one.
        if (!aws.datei.empty()) TextDateiExtern(aws.datei.c_str());
        break;
    case AWS_DEFINITION:
        if (awsGeaendertVerweigert()) break;
        AwDefOeffnen(aws.index, 0);
        break;
    case AWS_ALLE_LAUFEN: {
        if (awsGeaendertVerweigert()) break;
        // Where the results go is known only once each entry's options are
        // loaded: the current folder is looked at before, each result's
        // folder as it comes.
        AwBericht bericht;
        bericht.vorher("x");
        int listen = 0;
        std::string leer, fehler;  // the names of the runs that found nothing, that failed
        const std::vector<std::string> liste = AwListe();
        for (size_t n = 0; n < liste.size(); ++n) {
            int i = AwListenIndex(liste[n].c_str());
            // Only marked entries whose index lies within 0 to 99 run.
            if (i >= 0 && i < static_cast<int>(aws.alleFlags.size()) && aws.alleFlags[static_cast<size_t>(i)]) {
                // The folders are looked at before the run writes.
                char praefix[21];
                awoptionen o;
                AwEintrag(i, nullptr, nullptr, praefix, nullptr, nullptr);
                // Options are loaded only to learn the result name before the run writes it.
                AwOptionenLaden(o, praefix, AwTyp(i));
                const std::string ziel = o.datei.empty() ? std::string() : bericht.vorher(o.datei);
                AwLaufen(i, aws.alleNurMarkiert);
                const std::string name = AwListenText(static_cast<int>(n));
                const int e = AwLaufErgebnis();
                // Result 1 counts as found nothing; any other failure, and a 0 without result
                // name, counts as not evaluated.
                if (e == 0 && !ziel.empty()) {
                    bericht.ergebnis(ziel);
                    ++listen;
                } else {
                    (e == 1 ? leer : fehler) += "\n" + name;
                }
            }
        }
        PostMessage(aws.fenster, WM_COMMAND, SEITE_NEU, 0);
        // "1 Liste ausgewertet", but "3 Listen ausgewertet".
        std::string kopf = std::to_string(listen) + (listen == 1 ? " Liste" : " Listen") + " ausgewertet";
        std::string nachsatz;
        if (!leer.empty()) nachsatz += "\n\nNichts gefunden (Ergebnis unver\xE4ndert):" + leer;
        if (!fehler.empty()) nachsatz += "\n\nNicht ausgewertet:" + fehler;
        std::string text = bericht.text(kopf);
        // When the report itself is empty but there are empty or failed runs, the header alone
        // opens the box; with neither, no box comes.
        if (text.empty() && !nachsatz.empty()) text = kopf + ".";
        if (!text.empty()) wiInfoTitel("Alle Listen aktualisieren", (text + nachsatz).c_str());
        break;
    }
    // Marked rows go to the clipboard; the CSV command also copies them before offering to save.
    case AWS_MARKIERTE_KOPIEREN: wiClipText(awsMarkierteCsv(0).c_str()); break;
    case AWS_MARKIERTE_CSV: {
        std::string t = awsMarkierteCsv(1);
        wiClipText(t.c_str());
        awsCsvSpeichern(t);
        break;
    }
    case AWS_OPTIONEN: wiDlgOeffnen("AUSWERTOPT", awsOptInit, nullptr, awsOptBefehl); break;
    case AWS_KOPIEREN: awsAuswertungKopieren(0); break;
    case AWS_CSV: awsAuswertungKopieren(1); break;
    case SEITE_AKTIVIERT: SetFocus(wiItem(AWSLISTE)); break;
    case SEITE_NEU: awsAllesNeu(); break;
    case AWS_GEMERKT_WAEHLEN: {
        int n = wiComboAnzahl(AWSKOMBO);
        for (int i = 0; i < n; ++i) {
            char z[AWNAMESUP + 40] = "";
            SendMessage(wiItem(AWSKOMBO), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(z));
            // The first combo line starting with the remembered title is selected; without a match
            // the combo stays as it is and the entry is shown anyway.
            if (!aws.gemerkterTitel.empty() && std::strncmp(z, aws.gemerkterTitel.c_str(), aws.gemerkterTitel.size()) == 0) {
                wiComboWahlSetzen(AWSKOMBO, i);
                break;
            }
        }
        awsEintragZeigen();
        break;
    }
    case AWS_EINTRAG_ZEIGEN: awsEintragZeigen(); break;
    case AWS_MELDUNG_DANACH: {
        // A report left by a dialog that closed first (AuswertMeldungDanach).
        const std::string titel = aws.danachTitel, text = aws.danachText;
        // Cleared before the box is shown, so a repeated post finds nothing left to show.
        aws.danachTitel.clear();
        aws.danachText.clear();
        if (!text.empty()) wiInfoTitel(titel.c_str(), text.c_str());
        break;
    }
    case AWSKOMBO:
        if (art == CBN_SELCHANGE) awsEintragZeigen();
        break;
    default: break;
    }
}

// The header strip spans from the list's left edge to 10 units before the
// page's right edge.
void awsGroesse()
{
    // The header strip is moved to the list's left edge at its own top, with a width of at least
    // 1.
    wiRollbalkenLayout(2, 2, AWSLISTE, AWSLISTE_ROLLBALKEN, 0, 0);
    HWND kopf = wiItem(AWSKOPF), liste = wiItem(AWSLISTE);
    if (kopf && liste) {
        RECT k, l, f;
        GetWindowRect(kopf, &k);
        GetWindowRect(liste, &l);
        GetClientRect(aws.fenster, &f);
        POINT p{l.left, k.top};
        ScreenToClient(aws.fenster, &p);
        int breite = f.right - wiDlgEinheit(10) - p.x;
        MoveWindow(kopf, p.x, p.y, breite > 0 ? breite : 1, k.bottom - k.top, TRUE);
    }
    // List and header are redone only once the list exists.
    if (aws.bereit) {
        LisGroesseNeu(AWSLISTE);
        LisNeuAufbauen(AWSLISTE);
        awsKopfMalen();
    }
}

// Combo, entry, settings and a forced load come first; the list is created and bereit set before
// the rows are counted, since awsZeilenSetzen sets the count only when bereit is true. Returns 1.
int awsInit(int, const char* const*)
{
    HWND f = wiDlgFenster();
    aws.fenster = f;
    wiDlgHilfeSetzen(f, "AUSWERTUNG");
    wiTbarLaden("Toolbar.txt", "Auswertung");
    if (ApTbarStil1())
        wiItemsRunter(TbarKnopfHoehe() - 22, AWSLISTE, AWSLISTE_ROLLBALKEN, AWSKOPF, AWSKOMBO, AWSKOMBO_TEXT, 0);
    else
        wiItemsUnterTbar(AWSLISTE, AWSLISTE_ROLLBALKEN, AWSKOPF, 0);
    LisDlgSchrift("2");
    // A page that never had an entry starts with the first one.
    if (aws.index < 0) aws.index = 0;
    awsKomboFuellen();
    awsEintragWaehlen();
    awsEinstellungen();
    aws.geladen = false;
    awsTextLaden();
    wiSeiteAnmelden(f);
    LisAnlegen(AWSLISTE, awsHoehe, awsMalen, awsEreignis);
    if (ApOFStilNicht1()) LisOhneFokus(AWSLISTE);
    aws.bereit = true;
    awsZeilenSetzen();
    awsKopfMalen();
    wiSeiteModus(AWSMODUS);
    wiSeiteVerteilen(2999, 0);
    return 1;
}

// Text and geladen are cleared so a reopened page loads afresh; fenster 0 marks the page as closed
// for AuswertFenster and the others.
int awsExit()
{
    aws.bereit = false;
    if (LisVorhanden(AWSLISTE)) LisFreigeben(AWSLISTE);
    aws.text.clear();
    aws.zeilenListe.clear();
    aws.geladen = false;
    wiSeiteAbmelden(aws.fenster);
    aws.fenster = 0;
    return 0;
}

int awsKommando(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // The combo's owner drawing is handled even before fenster is set.
    if (wp == AWSKOMBO && (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM))
        return ElsCbZeichnen(AWSKOMBO, AwListenText, nachricht, wp, lp);
    if (aws.fenster == 0) return 0;
    // The list sees every message before the page's own handling.
    if (aws.bereit) LisNachricht(AWSLISTE, nachricht, wp, lp);
    switch (nachricht) {
    case WM_ACTIVATE:
        if (LOWORD(wp)) wiSeiteModus(AWSMODUS);
        break;
    case WM_SIZE: awsGroesse(); break;
    case WM_COMMAND:
        // The project's drawings changed (a label run wrote its sheets):
        // the shown result is listed afresh at once, not when the run's
        // closing information has been read.
        if (LOWORD(wp) == 2998) {
            // Only lp 9 refreshes; other 2998 posts are ignored, and none of them reach awsBefehl.
            if (lp == 9) {
                awsAllesNeu();
                aws.neuGezeigt = true;
            }
            break;
        }
        awsBefehl(LOWORD(wp), HIWORD(wp));
        break;
    default: break;
    }
    return 0;
}

// True when t matches one of the two patterns exactly, where '#' stands for any single digit.
bool awsIstDatumZeit(const std::string& t)
{
    auto muster = [&](const char* m) {
        if (t.size() != std::strlen(m)) return false;
        for (size_t i = 0; i < t.size(); ++i)
            if (m[i] == '#' ? !(t[i] >= '0' && t[i] <= '9') : t[i] != m[i]) return false;
        return true;
    };
    return muster("##.##.####") || muster("##:##");
}

}  // namespace

// Column starts come from AwfNaechsteSpalte, counted from 1, at most AWSKOPIESPALTEN. Each cell
// runs from one start to the next and is trimmed of blanks and tabs; a line ending before a start
// has fewer cells. Example starts 1 and 11: "K1        12" gives "K1" and "12".
std::string AwsZeilenCsv(const std::vector<std::string>& zeilen, int anfuehren, int tab)
{
    std::vector<int> starts;
    for (int c = AwfNaechsteSpalte(0); c > 0 && static_cast<int>(starts.size()) < AWSKOPIESPALTEN; c = AwfNaechsteSpalte(c))
        starts.push_back(c);
    auto zellen = [&](const std::string& z) {
        std::vector<std::string> r;
        for (size_t k = 0; k < starts.size(); ++k) {
            size_t a = static_cast<size_t>(starts[k] - 1);
            if (a >= z.size()) break;
            size_t e = k + 1 < starts.size() ? static_cast<size_t>(starts[k + 1] - 1) : z.size();
            std::string c = z.substr(a, e > a ? e - a : 0);
            size_t v = c.find_first_not_of(" \t"), h = c.find_last_not_of(" \t");
            r.push_back(v == std::string::npos ? "" : c.substr(v, h - v + 1));
        }
        return r;
    };
    std::vector<bool> textSpalte(AWSKOPIESPALTEN, false);
    // A column is text when any non-empty cell in any row is not a number; empty cells do not
    // decide.
    for (const std::string& z : zeilen) {
        std::vector<std::string> c = zellen(z);
        for (size_t k = 0; k < c.size(); ++k)
            if (!c[k].empty() && !AwfIstZahl(c[k].c_str())) textSpalte[k] = true;
    }
    const char trenner = tab ? '\t' : ';';
    std::string r;
    for (const std::string& z : zeilen) {
        std::vector<std::string> c = zellen(z);
        for (size_t k = 0; k < c.size(); ++k) {
            if (k) r += trenner;
            // Only text columns are quoted, and only with anfuehren; date and time cells stay
            // unquoted. Inner quotes are doubled: Schrank "A" becomes "Schrank ""A""".
            if (anfuehren && textSpalte[k] && !awsIstDatumZeit(c[k])) {
                r += '"';
                for (char ch : c[k]) {
                    if (ch == '"') r += '"';
                    r += ch;
                }
                r += '"';
            } else {
                r += AwfCsvFeld(c[k].c_str(), 0, trenner);
            }
        }
        r += "\r\n";
    }
    return r;
}

// An open page is shown, enabled, activated and posted focus and reload; otherwise it is embedded
// in the main window with the template chosen by toolbar style.
void AuswertOeffnen()
{
    HWND f = aws.fenster;
    if (f != 0 && IsWindow(f)) {
        ShowWindow(f, SW_SHOW);
        EnableWindow(f, TRUE);
        SetActiveWindow(f);
        PostMessage(f, WM_COMMAND, SEITE_AKTIVIERT, 0);
        PostMessage(f, WM_COMMAND, SEITE_NEU, 0);
        return;
    }
    aws.fenster = 0;
    aws.vorlage = ApTbarStil1() ? "AUSWERTNEU" : "AUSWERTALT";
    HWND s = wiDlgEinbetten(anwHauptfenster(), aws.vorlage.c_str(), awsInit, awsExit, awsKommando, nullptr, 0);
    if (s != 0) ShowWindow(s, SW_SHOW);
}

// 0 when the page is closed or its window has been destroyed.
HWND AuswertFenster() { return aws.fenster != 0 && IsWindow(aws.fenster) ? aws.fenster : 0; }

void AuswertPost(int id)
{
    if (HWND f = AuswertFenster()) PostMessage(f, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void AuswertNeu() { AuswertPost(SEITE_NEU); }

// Empty texts are ignored; without a page the box comes at once, otherwise it waits for
// AWS_MELDUNG_DANACH, and a second call before that replaces the first text.
void AuswertMeldungDanach(const std::string& titel, const std::string& text)
{
    if (text.empty()) return;
    if (!AuswertFenster()) {
        wiInfoTitel(titel.c_str(), text.c_str());
        return;
    }
    aws.danachTitel = titel;
    aws.danachText = text;
    AuswertPost(AWS_MELDUNG_DANACH);
}

void AuswertNamenNeu()
{
    if (!AuswertFenster()) return;
    // The combo is refilled inside the page's dialog context, then the entry is shown through a
    // post.
    if (wiDlgBetreten(aws.fenster)) {
        awsKomboFuellen();
        wiDlgVerlassen();
    }
    AuswertPost(AWS_EINTRAG_ZEIGEN);
}

void AuswertTitelZeigen(const char* titel)
{
    aws.gemerkterTitel = titel ? titel : "";
    AuswertPost(AWS_GEMERKT_WAEHLEN);
}

// 0 while the page is closed.
int AuswertZeilenAnzahl() { return aws.fenster ? static_cast<int>(aws.zeilenListe.size()) : 0; }

void AuswertStatus(char* puffer)
{
    if (puffer == nullptr) return;
    // puffer must hold 200 bytes; when more lines exist than are shown, the "Gekuerzt" text
    // reports shown and total counts, otherwise the title.
    if (aws.zeilenListe.size() > static_cast<size_t>(aws.zeilenAngezeigt) && aws.fenster) {
        std::snprintf(puffer, 200, awsText("Gekuerzt"), aws.zeilenAngezeigt, static_cast<int>(aws.zeilenListe.size()));
        return;
    }
    strkopie(puffer, 200, aws.fenster ? aws.titel.c_str() : "", 199);
}

std::string AuswertZeileText(int i) { return awsZeile(i); }

void AuswertLaufZuruecksetzen()
{
    // Resets all page state only while the page is closed; an open page is left untouched.
    if (aws.fenster == 0) aws = AwsSeite{};
}
