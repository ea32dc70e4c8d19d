// The project manager page's command table, the frame's services it calls,
// the proposal of a new drawing name, opening, viewing and printing. See
// proverw.h; the page itself is proverw.cpp.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "controls/lisanzeige.h"
#include "equipment/bm.h"
#include "model/zeichnun.h"
#include "model/textvar.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/shell.h"
#include "platform/basis/winconst.h"
#include "project/pruefnaht.h"
#include "project/zeiops.h"
#include "output/druck.h"
#include "project/chkdlg.h"
#include "project/dirhist.h"
#include "project/export.h"
#include "project/hbview.h"
#include "project/hilfe.h"
#include "project/impdlg.h"
#include "project/inhalt.h"
#include "project/projneu.h"
#include "project/proverw.h"
#include "project/rschreib.h"
#include "project/startbild.h"
#include "project/titeldlg.h"
#include "project/wrz.h"
#include "project/zeitxt.h"
#include "project/zv5.h"
#include "project/proverwint.h"
#include "project/pvwliste.h"
#include "support/dienst.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dateiwahl.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"

// ---- The frame's services ------------------------------------------------------------------------------
namespace {

// Routes the project manager page's commands, reaches the frame through a replaceable table of
// services, proposes new drawing names and opens, views and prints drawings and PDF files. The
// table pvwDienst starts as a set of defaults and is replaced member by member through
// PvwRahmenSetzen; every call to the frame goes through pvwRahmen(). A command handed to a
// separate frame may come back later: pvwAbgegeben keeps the marked names in pvwGemerkt, and
// PvwBefehlAusfuehren restores them through pvwMarkenZurueck before running the returning command.
// Any other mark-based command clears what was kept, so kept marks are used at most once.
int pvwKeinRahmen(HWND, int) { return 0; }
void pvwNichtsPfad(const char*) {}
void pvwNichtsMelden(const char*, int) {}
int pvwKeinDde(const char*, const char*, const char*) { return -1; }
void pvwKeineAuswertung(int, int) {}
int pvwNichtsOffen() { return 1; }

// The defaults, in the member order of PvwRahmenDienst: BefehlNachSchliessen returns 0,
// DdeAusfuehren -1 and AenderungenKlaeren 1; the others do nothing.
const PvwRahmenDienst pvwStandard = {pvwKeinRahmen,  pvwNichtsPfad,      pvwNichtsPfad,
                                     pvwNichtsMelden, pvwKeinDde,        pvwKeineAuswertung,
                                     pvwNichtsPfad,   pvwNichtsOffen};
// Starts as the defaults, so a call made before PvwRahmenSetzen reaches a harmless function rather
// than a null pointer.
PvwRahmenDienst pvwDienst = pvwStandard;

}  // namespace

void PvwRahmenSetzen(const PvwRahmenDienst& d)
{
    using D = PvwRahmenDienst;
    // Only the members listed here are taken from d, so a new member of PvwRahmenDienst must be
    // added both here and to pvwStandard.
    DienstUebernehmen(pvwDienst, d, pvwStandard, &D::BefehlNachSchliessen, &D::EdtModusOeffnen, &D::ShowModusOeffnen,
                      &D::DdeDateiMelden, &D::DdeAusfuehren, &D::AuswertDlgOeffnen, &D::EdtVorlageEinreihen,
                      &D::AenderungenKlaeren);
}

// Returns 1 (nothing to settle) while the frame has installed no function of its own.
int PvwAenderungenKlaeren() { return pvwDienst.AenderungenKlaeren(); }

// Puts all defaults back, dropping every function the frame installed.
void PvwRahmenZuruecksetzen() { pvwDienst = pvwStandard; }

const PvwRahmenDienst& pvwRahmen() { return pvwDienst; }

// ---- Names -----------------------------------------------------------------------------------------------

void ZeiNrErhoehen(char* endung, size_t kap)
{
    if (endung == nullptr || kap == 0) return;
    std::string t = endung;
    std::string feld;
    // Everything up to and including the first dot is kept unchanged and only the rest is counted
    // up: "a.07" splits into "a." and "07".
    size_t punkt = t.find('.');
    if (punkt != std::string::npos) {
        feld = t.substr(0, punkt + 1);
        t = t.substr(punkt + 1);
    }
    // The old width of the counter part; the new number is padded with leading zeros back to at
    // least this width.
    const size_t alt = t.size();
    // An empty counter part is replaced by ZeiSeiteText's text for "x.1" rather than being counted
    // up.
    if (t.empty()) {
        char s[PVWENDUNGSUP + 1];
        ZeiSeiteText(s, sizeof s, "x.1");
        t = s;
    } else if (t[0] >= '0' && t[0] <= '9') {
        size_t i = 0;
        long wert = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (wert < 1000000000L) wert = wert * 10 + (t[i] - '0');
            ++i;
        }
        t = std::to_string(wert + 1);
        if (t.size() < alt) t.insert(0, alt - t.size(), '0');
    } else {
        // Otherwise the trailing digits are counted up and the text before them is kept: "b9"
        // gives "b10", "a08" gives "a09", and "a", which has no digits, gives "a1".
        size_t i = t.size();
        while (i > 0 && t[i - 1] >= '0' && t[i - 1] <= '9') --i;
        long wert = 0;
        for (size_t j = i; j < t.size(); ++j)
            if (wert < 1000000000L) wert = wert * 10 + (t[j] - '0');
        std::string vorn = t.substr(0, i);
        std::string zahl = std::to_string(wert + 1);
        if (vorn.size() + zahl.size() < alt) zahl.insert(0, alt - vorn.size() - zahl.size(), '0');
        t = vorn + zahl;
    }
    // The kept prefix is rejoined, and snprintf cuts the result to kap.
    std::snprintf(endung, kap, "%s%s", feld.c_str(), t.c_str());
}

void PvwNeuerName(int zeile, char* datei, size_t dkap, char* stamm, size_t skap, char* endung, size_t ekap)
{
    const int n = PvwAnzahl();
    // An out-of-range row starts the search at row 0.
    if (zeile < 0 || zeile >= n) zeile = 0;
    int i = zeile;
    while (i < n && PvwEintragAdr(i)->art != PVW_ZEICHNUNG) ++i;
    if (i >= n) {
        // No drawing from here on: the project folder's name and page 1.
        char ordner[MAX_PATH + 1] = "";
        VerHolen(1, ordner, sizeof ordner);
        std::string o = ordner;
        while (!o.empty() && (o.back() == '/' || o.back() == '\\')) o.pop_back();
        size_t s = o.find_last_of("/\\");
        std::snprintf(stamm, skap, "%s", (s == std::string::npos ? o : o.substr(s + 1)).c_str());
        ZeiSeiteText(endung, ekap, "x.1");
        if (dkap > 0) datei[0] = '\0';
        return;
    }
    // The stem is the drawing's name without its extension; the first proposal is that extension
    // counted up once.
    const char* name = PvwEintragAdr(i)->name;
    std::snprintf(datei, dkap, "%s", name);
    char st[PVWNAMESUP + 1];
    std::snprintf(st, sizeof st, "%s", name);
    ZeiExtLoeschen(st);
    std::snprintf(stamm, skap, "%s", st);
    char vorschlag[PVWENDUNGSUP + 1];
    ZeiExtHolen(name, vorschlag, sizeof vorschlag);
    ZeiNrErhoehen(vorschlag, sizeof vorschlag);
    // Walks the following drawings with the same stem and counts the proposal past any that are
    // taken. Example: extensions 1, 2 and 4 starting from 1 give the proposal 2, which is taken,
    // so 3; then 4 compares higher and ends the walk, leaving 3. A different stem also ends the
    // walk.
    for (int j = i + 1; j < n; ++j) {
        const PvwEintrag* e = PvwEintragAdr(j);
        if (e->art != PVW_ZEICHNUNG) continue;
        char st2[PVWNAMESUP + 1];
        std::snprintf(st2, sizeof st2, "%s", e->name);
        ZeiExtLoeschen(st2);
        if (std::strcmp(st2, st) != 0) break;
        char ext[PVWENDUNGSUP + 1];
        ZeiExtHolen(e->name, ext, sizeof ext);
        int v = ZeiNameVergleich(vorschlag, ext);
        if (v < 0) break;
        if (v == 0) ZeiNrErhoehen(vorschlag, sizeof vorschlag);
    }
    std::snprintf(endung, ekap, "%s", vorschlag);
}

// ---- Opening, viewing, printing ---------------------------------------------------------------------------
namespace {

std::string pvwPfad(const char* name)
{
    char p[MAX_PATH + 1];
    PfadBilden(1, name, nullptr, p, sizeof p);
    return p;
}

}  // namespace

void PvwZeiBearbeiten(const char* name, int art)
{
    // A PDF file (kind 2) opens in the shell's program; a drawing goes to the frame's editor, and
    // nothing happens while the default is installed.
    if (art == 2) {
        wiShellOeffnen(pvwPfad(name).c_str());
        return;
    }
    pvwRahmen().EdtModusOeffnen(pvwPfad(name).c_str());
}

void PvwZeiAnsehenIntern(const char* name, int art)
{
    if (art == 2) {
        wiShellOeffnen(pvwPfad(name).c_str());
        return;
    }
    pvwRahmen().ShowModusOeffnen(pvwPfad(name).c_str());
}

void PvwZeiAnsehen(const char* name, int art)
{
    const std::string pfad = pvwPfad(name);
    if (art == 2) {
        wiShellOeffnen(pfad.c_str());
        return;
    }
    // The norm and language stored in the defaults are read, to be compared with the ones in
    // force; the viewer is sent only the ones that differ.
    VgbOeffnen();
    const int bmnorm = VgbInt("BMnorm");
    const int sprPrj = VgbInt("SprPrj");
    VgbSchliessen();
    const int norm = BMNorm();
    const int spr = SprNummer();
    const std::string option = std::string("-gd=") + VgbSetNameZeiger();
    const PvwRahmenDienst& r = pvwRahmen();
    const std::string sprache = "-s=" + std::to_string(spr);
    // The language option also tests whether a viewer answers: a non-zero result means none is
    // running, so the viewer program is started instead.
    if (r.DdeAusfuehren("ZVKView", "option", sprache.c_str()) != 0) {
        char programm[MAX_PATH + 1];
        PfadProgramm(programm, sizeof programm, "view.exe");
        // Without the viewer program the drawing is shown in the program's
        // own viewer mode.
        if (dosattrib(programm) == DOSATTR_FEHLT) {
            PvwZeiAnsehenIntern(name, art);
            return;
        }
        // A freshly started viewer receives only the -gd option and the quoted path.
        const std::string zeile = std::string(programm) + " " + option + " \"" + pfad + "\"";
        wiProgrammStarten(zeile.c_str());
        return;
    }
    r.DdeAusfuehren("ZVKView", "option", option.c_str());
    std::string offen = "open " + pfad;
    // The DDE open command uses forward slashes in the path.
    for (char& c : offen)
        if (c == '\\') c = '/';
    r.DdeAusfuehren("ZVKView", "system", offen.c_str());
    if (sprPrj != spr) r.DdeAusfuehren("ZVKView", "option", sprache.c_str());
    // The norm is sent only when the current norm differs from the stored BMnorm.
    if (bmnorm != norm) r.DdeAusfuehren("ZVKView", "option", ("-n=" + std::to_string(norm)).c_str());
}

void PvwVorlageLaden(const char* pfad) { pvwRahmen().EdtVorlageEinreihen(pfad != nullptr ? pfad : ""); }

namespace {

// The print spooler's "lp" in PATH, or "".
std::string pvwLp()
{
    char pfade[4096] = "";
    // GetEnvironmentVariable returns the size it needs when the buffer is too small, so n at or
    // above the buffer size means PATH would be cut off, and the search gives "".
    const DWORD n = GetEnvironmentVariable("PATH", pfade, sizeof pfade);
    if (n == 0 || n >= sizeof pfade) return "";
    std::string alle = pfade;
    size_t a = 0;
    // Splits PATH at ':'. The test a <= size also reaches an empty last item; a becomes size + 1
    // after the last one, which ends the loop.
    while (a <= alle.size()) {
        size_t e = alle.find(':', a);
        if (e == std::string::npos) e = alle.size();
        std::string d = alle.substr(a, e - a);
        if (!d.empty()) {
            const std::string p = d + (d.back() == '/' ? "" : "/") + "lp";
            const int attr = dosattrib(p.c_str());
            // The first existing entry named lp that is not a directory wins.
            if (attr != DOSATTR_FEHLT && (attr & DOSATTR_VERZEICHNIS) == 0) return p;
        }
        a = e + 1;
    }
    return "";
}

// A PDF file goes to the default printer through the spooler: a viewer
// program cannot be told to print.
void pvwPdfDrucken(const std::string& pfad)
{
    const std::string lp = pvwLp();
    if (lp.empty()) {
        wiMeldung("Kein Programm f\xFCr %s", pfad.c_str());
        return;
    }
    // "--" ends lp's options, so a path beginning with '-' is still taken as a file.
    const std::string zeile = "\"" + lp + "\" -- \"" + pfad + "\"";
    // WinExec returns a value above 32 on success.
    if (WinExec(zeile.c_str(), SW_HIDE) <= 32) wiMeldung("Die Datei %s konnte nicht gedruckt werden.", pfad.c_str());
}

}  // namespace

void PvwDrucken()
{
    // When DruckStart gives false, nothing is printed and DruckEnde is not called.
    if (!DruckStart()) return;
    BMListenAuffrischen();
    const ZeiAktBewahren kontext;  // each drawing is current in turn
    // Each set prints every marked drawing in list order, then every marked PDF file.
    const int saetze = DruckSatzAnzahl();
    for (int satz = 0; satz < saetze; ++satz) {
        int gedruckt = 0;
        for (int i = 0; i < PvwAnzahl(); ++i) {
            const PvwEintrag* e = PvwEintragAdr(i);
            if (e->art == PVW_ZEICHNUNG && e->markiert && ZeichnungDrucken(pvwPfad(e->name).c_str()) == 0) ++gedruckt;
        }
        // With duplex, an odd number of printed drawings gets a blank page so the next set starts
        // on a new sheet: 3 drawings add 1 blank page. PDF files go through the spooler and are
        // not counted.
        if (gedruckt % 2 == 1 && DruckDuplex()) DruckLeerseite();
        for (int i = 0; i < PvwAnzahl(); ++i) {
            const PvwEintrag* e = PvwEintragAdr(i);
            if (e->art != PVW_PDF || !e->markiert) continue;
            pvwPdfDrucken(pvwPfad(e->name));
        }
    }
    DruckEnde();
}

// ---- The command table ------------------------------------------------------------------------------------
namespace {

HWND pvwListe() { return GetDlgItem(pvwSeite.fenster, PVWLISTE); }

// The marks of a command that went to the frame first: the editor asks
// its save question, closes and sends the command again. Saving moves the
// list's cursor (and with it the mark) to the sheet saved; the command
// that comes back works on the rows the user had marked before.
struct PvwGemerkt {
    int id = 0;                      // the command that is to come back
    std::vector<std::string> namen;  // its marked drawings and PDF files
    std::string cursor;              // the cursor row's name
};
// A single instance; id 0 means nothing is kept.
PvwGemerkt pvwGemerkt;

void pvwMarkenMerken(int id)
{
    // Cleared first, so marks from an earlier handed-off command never mix with these.
    pvwGemerkt = PvwGemerkt{};
    pvwGemerkt.id = id;
    for (int i = 0; i < PvwAnzahl(); ++i) {
        const PvwEintrag* e = PvwEintragAdr(i);
        if (e->art != PVW_UNTERTITEL && e->markiert) pvwGemerkt.namen.emplace_back(e->name);
    }
    char name[PVWNAMESUP + 1] = "";
    // The cursor name is kept only for a drawing or PDF row.
    if (PvwEintragName(LisAkt(PVWLISTE), name) != 0) pvwGemerkt.cursor = name;
}

// The first non-heading row with that name, or -1.
int pvwZeileVon(const std::string& name)
{
    for (int i = 0; i < PvwAnzahl(); ++i) {
        const PvwEintrag* e = PvwEintragAdr(i);
        if (e->art != PVW_UNTERTITEL && name == e->name) return i;
    }
    return -1;
}

// The command `id` arrives: when it is the one that went to the frame, the
// list shows the marks kept for it again (rows gone meanwhile stay gone).
// Any other command of the page that works on marks forgets them.
void pvwMarkenZurueck(int id)
{
    // Does nothing when nothing is kept or the page is not ready.
    if (pvwGemerkt.id == 0 || !pvwSeite.bereit) return;
    // Taken out and cleared before the id is compared, so a different command forgets the kept
    // marks.
    const PvwGemerkt g = std::move(pvwGemerkt);
    pvwGemerkt = PvwGemerkt{};
    if (g.id != id) return;
    // The cursor row counts as marked: it goes back to its row, or (a
    // heading, a row gone) to the first mark.
    int cursor = pvwZeileVon(g.cursor);
    if (cursor < 0 && !g.namen.empty()) cursor = pvwZeileVon(g.namen.front());
    if (cursor >= 0) LisAktSetzen(PVWLISTE, cursor);
    // Clears the list's marks, then marks each kept row except the cursor row, which counts as
    // marked already.
    LisMarkierungAufheben(PVWLISTE);
    for (const std::string& n : g.namen) {
        const int z = pvwZeileVon(n);
        if (z >= 0 && z != LisAkt(PVWLISTE)) LisMarkieren(PVWLISTE, z, 1);
    }
}

// G1: a separate editor or equipment-list frame takes the command; when it
// sends it back (2), the marks are kept for it.
bool pvwAbgegeben(int id)
{
    // 0 means the page runs the command itself, 2 means the frame will send it back, and any other
    // non-zero result means the frame took it. A true result stops the command here.
    const int r = pvwRahmen().BefehlNachSchliessen(pvwSeite.fenster, id);
    if (r == 2) pvwMarkenMerken(id);
    return r != 0;
}

// G2: the component library program is running.
bool pvwBibliothekOffen()
{
    const auto ProgrammFensterDa = GeschwisterLaeuft;  // a window of that sibling program exists
    // While that program runs, text 400 is shown and the command stops.
    if (!ProgrammFensterDa(3)) return false;
    wiMeldung("%s", TextNr(400));
    return true;
}

// G3: the marked drawings (with the PDF files when printing); 0 refused.
int pvwMarkiert(bool mitPdf)
{
    // The list's marks are copied into the entries first, so the count is current.
    PvwMarkUebernehmen();
    int n = mitPdf ? PvwAnzMarkiertMitPdf() : PvwAnzMarkiert();
    if (n == 0) wiMeldung("%s", TextNr(13));
    return n;
}

// Kind and name of the cursor entry: 1 drawing, 2 PDF, 0 heading or none.
int pvwCursor(char* name)
{
    // The name is left empty for a heading or when there is no cursor row.
    name[0] = '\0';
    return PvwEintragName(LisAkt(PVWLISTE), name);
}

void pvwImport()
{
    char pfad[MAX_PATH + 1];
    PfadBilden(1, "*.dxf", nullptr, pfad, sizeof pfad);
    if (!wiDateiWahl(pfad, TextNr(261), TextNr(260))) return;
    const char* punkt = std::strrchr(pfad, '.');
    // Only '/' counts as a folder separator when the extension is found.
    const char* trenner = std::strrchr(pfad, '/');
    const char* ext = punkt != nullptr && (trenner == nullptr || punkt > trenner) ? punkt + 1 : "";
    // DXF maps to 0, HPGL to 1 and TXT to 2; any other extension gives text 263 with the extension
    // and no import.
    int art = strvgl(ext, "DXF") == 0 ? 0 : strvgl(ext, "HPGL") == 0 ? 1 : strvgl(ext, "TXT") == 0 ? 2 : -1;
    if (art < 0) {
        wiMeldung(TextNr(263), ext);
        return;
    }
    char datei[PVWNAMESUP + 1], stamm[PVWSTAMMSUP + 1], endung[PVWENDUNGSUP + 1];
    PvwNeuerName(LisAkt(PVWLISTE), datei, sizeof datei, stamm, sizeof stamm, endung, sizeof endung);
    ImpDlgOeffnen(art, pfad, stamm, endung);
}

void pvwNeu(int id)
{
    if (pvwAbgegeben(id) || pvwBibliothekOffen()) return;
    // New drawings are allowed only in number sort, since the proposal walks the rows after the
    // cursor; any other sort gives text 403.
    if (PvwSortModus() != PVW_SORT_NUMMER) {
        wiMeldung("%s", TextNr(403));
        return;
    }
    char datei[PVWNAMESUP + 1], stamm[PVWSTAMMSUP + 1], endung[PVWENDUNGSUP + 1];
    PvwNeuerName(LisAkt(PVWLISTE), datei, sizeof datei, stamm, sizeof stamm, endung, sizeof endung);
    ZeiAnlegenOeffnen(datei, stamm, endung);
}

void pvwNachNeu()
{
    char pfad[PVWNAMESUP + 1] = "", vorlage[ZOVORLAGESUP + 1] = "";
    ZeiNeuPfade(pfad, vorlage);
    char name[PVWNAMESUP + 1] = "";
    pvwDateiTeil(pfad, name, sizeof name);
    // Without a template the cursor moves to the new drawing; with one, the drawing opens in the
    // editor and the template is queued for it.
    if (vorlage[0] == '\0') {
        LisAktSetzen(PVWLISTE, PvwZeiSuchen(name));
        PvwMarkUebernehmen();
        return;
    }
    PvwZeiBearbeiten(name, 1);
    PvwVorlageLaden(vorlage);
}

void pvwEigenschaften()
{
    char name[PVWNAMESUP + 1];
    if (pvwCursor(name) != 1) return;
    // The file is checked before the command is handed to the frame, so a missing file gives text
    // 17 and goes nowhere.
    if (!ZeiIstDatei(pvwPfad(name).c_str())) {
        wiMeldung("%s", TextNr(17));
        return;
    }
    if (pvwAbgegeben(1850)) return;
    ZeiEigenOeffnen(name);
}

// Sort combo: the cursor stays on its drawing (a heading hands over to the
// entry below it, or above it on the last row).
void pvwSortieren()
{
    int zeile = LisAkt(PVWLISTE);
    const int n = PvwAnzahl();
    // A heading hands the cursor to the row below it, or to the row above it on the last row.
    if (zeile >= 0 && zeile < n && PvwEintragAdr(zeile)->art == PVW_UNTERTITEL)
        zeile = zeile + 1 < n ? zeile + 1 : zeile - 1;
    char name[PVWNAMESUP + 1] = "";
    if (zeile >= 0 && zeile < n) PvwEintragName(zeile, name);
    PvwSortSetzen(wiComboWahl(PVWSORT));
    // The count stays at least 1, so an empty list still has a row for PvwZeileMalen's text 270.
    LisAnzahlSetzen(PVWLISTE, PvwAnzahl() > 0 ? PvwAnzahl() : 1);
    int neu = -1;
    for (int i = 0; i < PvwAnzahl() && name[0]; ++i) {
        // After the new sort the drawing is found again by name; with no match the cursor stays
        // where it was.
        if (PvwEintragAdr(i)->art != PVW_UNTERTITEL && std::strcmp(PvwEintragAdr(i)->name, name) == 0) neu = i;
    }
    if (neu >= 0) LisAktSetzen(PVWLISTE, neu);
    PvwMarkUebernehmen();
}

}  // namespace

void PvwBefehlAusfuehren(int id, int, LPARAM lp)
{
    char name[PVWNAMESUP + 1];
    int n = 0;
    switch (id) {
    // The commands that can come back from the frame first restore the marks kept for them; any
    // other of these commands clears what was kept.
    case 1830: case 2503: case 1840: case 2504: case 1860: case 1862: case 1870: case 1880:
        pvwMarkenZurueck(id);
        break;
    default: break;
    }
    switch (id) {
    case 1:
        if (wiGrbuAusloesen()) break;
        // Enter in the sort combo only moves the focus to the list; elsewhere it acts like a
        // double click on the cursor row.
        if (wiFokusId() == PVWSORT) SetFocus(pvwListe());
        else PvwDoppelklick(LisAkt(PVWLISTE));
        break;
    case 2:
        if (wiFokusId() == PVWSORT) SetFocus(pvwListe());
        break;
    case 1500: pvwRahmen().AuswertDlgOeffnen(0, 0); break;
    case 1510: ExportOeffnen(); break;
    case 1600: pvwImport(); break;
    case 1610:
    case 1611:
        pvwRahmen().DdeDateiMelden("", 4);
        PvwMarkUebernehmen();
        if (id == 1610) pvwRahmen().AuswertDlgOeffnen(0, 0);
        else ExportOeffnen();
        break;
    case 1800:
    case 2500: pvwNeu(id); break;
    case 1801: pvwNachNeu(); break;
    case 1810:
    case 2501: {
        if (pvwBibliothekOffen()) break;
        int art = pvwCursor(name);
        // On a heading row the main window gets 1512 with the row index.
        if (art == 0) {
            int zeile = LisAkt(PVWLISTE);
            if (zeile >= 0 && zeile < PvwAnzahl()) wiSeiteHauptPost(1512, zeile);
        } else {
            PvwZeiBearbeiten(name, art);
        }
        break;
    }
    case 1820:
    case 2502:
    case 1821: {
        if (pvwBibliothekOffen()) break;
        int art = pvwCursor(name);
        if (art == 0) break;
        if (id == 1821) PvwZeiAnsehenIntern(name, art);
        else PvwZeiAnsehen(name, art);
        break;
    }
    case 1830:
    case 2503:
        // Printing counts PDF files too. The marks are checked before the command is handed off,
        // so text 13 appears here and nothing goes to the frame.
        if (pvwMarkiert(true) == 0 || pvwAbgegeben(id)) break;
        PvwDrucken();
        break;
    case 1840:
    case 2504:
        // The count of marked drawings is passed on to the delete dialog.
        if ((n = pvwMarkiert(false)) == 0 || pvwAbgegeben(id)) break;
        ZeiLoeschenOeffnen(n);
        break;
    case 1850: pvwEigenschaften(); break;
    case 1851: wiSeiteHauptPost(1510, 0); break;
    case 1852: {
        int zeile = LisAkt(PVWLISTE);
        // Finds the heading at or above the cursor: with the cursor on row 5 and a heading on row
        // 2, 2 is posted; with no heading above, or an empty list, 0 is posted.
        if (zeile >= PvwAnzahl()) zeile = PvwAnzahl() - 1;
        while (zeile > 0 && PvwEintragAdr(zeile)->art != PVW_UNTERTITEL) --zeile;
        wiSeiteHauptPost(1512, zeile > 0 ? zeile : 0);
        break;
    }
    case 1860:
    case 1862:
    case 1870:
        if ((n = pvwMarkiert(false)) == 0 || pvwAbgegeben(id)) break;
        if (id == 1860) ZeiIdxOeffnen(n);
        else if (id == 1862) ZeiTxtOeffnen(n);
        else ZeiMstOeffnen(n);
        break;
    case 1880:
        // Renumbering needs the cursor on a drawing; a PDF file or a heading gives text 13.
        if (PvwMarkUebernehmen() != 1) {
            wiMeldung("%s", TextNr(13));
            break;
        }
        if (pvwAbgegeben(id)) break;
        pvwCursor(name);
        ZeiUmnrOeffnen(name);
        break;
    case 1890: LisAlleMarkieren(PVWLISTE); break;
    case 1900:
        // 1900 is the key message set on the list in PvwInit; only the key code 116 posts 1505.
        if (lp == 116) wiSeiteHauptPost(1505, 0);
        break;
    case SEITE_AKTIVIERT: SetFocus(pvwListe()); break;
    case SEITE_NEU: {
        if (!pvwSeite.bereit) break;
        // The name column width is recomputed, the marks are cleared and the row count is reset,
        // in that order.
        pvwSeite.spalte = PvwSpalteBreite();
        const auto LisMarkLoeschen = LisMarkierungAufheben;  // marks and anchor go with the old rows
        LisMarkLoeschen(PVWLISTE);
        LisAnzahlSetzen(PVWLISTE, PvwAnzahl() > 0 ? PvwAnzahl() : 1);
        break;
    }
    case PVW_ZEILE_WAEHLEN:
        if (!pvwSeite.bereit) break;
        // lp is the row index posted by PvwZeiWaehlen, which is -1 when the drawing is not listed.
        LisAktSetzen(PVWLISTE, static_cast<int>(lp));
        PvwMarkUebernehmen();
        break;
    case PVWSORT:
        if (pvwSeite.bereit) pvwSortieren();
        break;
    default: break;
    }
}
