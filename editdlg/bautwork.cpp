// The browser window "BAUTEILE" and its small dialogs. One browser at a
// time; its state lives here for the run.
//
// Invariants:
//  1. bt.offen is 1 exactly while bt.bib names a library of version 6 or
//     above whose header filled version, count and size; the list then holds
//     its names in index order (" " + name each).
//  2. Every change operation runs its guards first (a library, not old,
//     writable, a mark where one is needed) and refills the list after it,
//     whether it succeeded or not, so the list never shows a stale library.
#include "editdlg/bautwork.h"

#include <cstdio>
#include <cstring>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "editdlg/bautint.h"
#include "editdlg/mischen.h"
#include "editdlg/pruefnaht.h"
#include "model/altbau.h"
#include "model/bauteil.h"
#include "platform/dienste/ablegen.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "resources/velmo/baut_ids.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dateiwahl.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/langdlg.h"
#include "winlib/meldung.h"
#include "winlib/toolbar.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"

namespace {

// The single browser's state. bib is the library shown and start the path BW_OEFFNEN loads.
// version, anzahl and kbyte come from the last header read, namen lists the names in list order
// without the leading blank, and tbar and auswahl are the two toolbar tables.
struct BautZustand {
    HWND fenster = 0;
    char bib[BAUPFADSUP + 1] = "";
    // Set by BautOeffnen on every call, so a second call loads its own start path into the open
    // browser.
    char start[BAUPFADSUP + 1] = "";
    int offen = 0;
    int version = 0;
    int anzahl = 0;
    int kbyte = 0;
    std::vector<std::string> namen;
    std::vector<std::string> umbenennen;  // marked names still to rename
    std::string tippen;                   // type-ahead text of the list
    TbarDlgTabelle tbar{};
    TbarDlgTabelle auswahl{};
};
BautZustand bt;

// At most BAUPFADSUP characters are copied before the path is made absolute; an empty path stays
// empty.
void BautPfadAbsolut(const char* ein, char* aus, size_t kap)
{
    strkopie(aus, kap, ein, BAUPFADSUP);
    if (aus[0]) PfadAbsolut(aus, kap);
}

void BautListeFuellen()
{
    bt.namen.clear();
    // Redrawing is off while the rows are added and back on afterwards.
    wiNeuZeichnen(BW_LISTE, 0);
    wiListeLeeren(BW_LISTE);
    BauBibHandle h;
    if (bt.offen && BauBibOeffnen(&h, bt.bib) == 0) {
        bt.version = h.version;
        bt.anzahl = h.anzahl;
        bt.kbyte = h.kbyte;
        for (int i = 0; i < h.anzahl; ++i) {
            char n[BAUNAMSUP + 1];
            BauNameHolen(&h, i, n, sizeof n);
            bt.namen.emplace_back(n);
            wiListeAnhaengen(BW_LISTE, (" " + std::string(n)).c_str());
        }
        BauBibZu(&h);
    } else {
        // A library that fails to open is marked closed, keeping invariant 1.
        bt.offen = 0;
    }
    wiNeuZeichnen(BW_LISTE, 1);
    if (!bt.namen.empty()) wiListeWahlSetzen(BW_LISTE, 0);
}

// The fields BW_ANZAHL through BW_PFAD are cleared as one run of ids. A path longer than 40
// characters is shown as "..." plus its last 37: a 50-character path keeps characters 13 to 49, 40
// in all.
void BautTitel()
{
    if (!bt.offen) {
        SetWindowText(bt.fenster, TextNr3000(0));
        for (int id = BW_ANZAHL; id <= BW_PFAD; ++id) wiTextSetzen(id, "");
        return;
    }
    char kurz[48], t[120];
    const size_t l = std::strlen(bt.bib);
    if (l > 40)
        std::snprintf(kurz, sizeof kurz, "...%s", bt.bib + l - 37);
    else
        strkopie(kurz, bt.bib, 40);
    std::snprintf(t, sizeof t, TextNr3000(1), kurz);
    SetWindowText(bt.fenster, t);
    std::snprintf(t, sizeof t, TextNr3000(2), static_cast<unsigned>(bt.anzahl));
    wiTextSetzen(BW_ANZAHL, t);
    std::snprintf(t, sizeof t, TextNr3000(3), static_cast<unsigned>(bt.kbyte));
    wiTextSetzen(BW_GROESSE, t);
    std::snprintf(t, sizeof t, TextNr3000(4), static_cast<unsigned>(bt.version));
    wiTextSetzen(BW_VERSION, t);
    wiTextSetzen(BW_PFAD, bt.bib);
}

void BautAuffrischen()
{
    // The list comes first because its fill refreshes the header values the title prints.
    BautListeFuellen();
    BautTitel();
}

// Opens a library into the window: refused names, missing files and the
// conversion of old libraries as the user answers.
void BautLaden(const char* pfad)
{
    // The library is closed and the state cleared first, so each branch below leaves either a
    // fresh library or none.
    BauBibSchliessen();
    bt.offen = 0;
    bt.bib[0] = 0;
    char p[BAUPFADSUP + 1];
    BautPfadAbsolut(pfad, p, sizeof p);
    if (p[0] && !BautNameGueltig(p)) {
        BautMeldung(7);
    } else if (!p[0] || dateilaenge(p) < 0) {
        // An empty path only clears the window, while a path to a missing file gets message 5.
        if (p[0]) BautMeldung(5);
    } else {
        int version = BauVersion(p);
        // A library of version 0 to 5 is converted only when the user agrees and it is writable;
        // after a successful conversion its version is read again.
        if (version >= 0 && version < 6 && wiFrage(TextNr3000(79)) == 1 && BautSchreibbar(p) == 0) {
            if (MischUmwandeln(p) == 0) version = BauVersion(p);
        }
        strkopie(bt.bib, p, BAUPFADSUP);
        bt.version = version;
        // A negative version keeps the path in bib but leaves the library closed, which BautDarf
        // reports with message 10.
        bt.offen = version >= 6;
        char ordner[BAUPFADSUP + 1];
        strkopie(ordner, p, BAUPFADSUP);
        // The working folder becomes the library's folder; a path like "/x" leaves ordner empty
        // and the folder unchanged.
        if (char* s = std::strrchr(ordner, '/')) {
            *s = 0;
            if (ordner[0]) doschdir(ordner);
        }
    }
    bt.tippen.clear();
    BautAuffrischen();
    wiItemFokus(BW_LISTE);
}

std::vector<int> BautMarkierte()
{
    std::vector<int> m;
    // Row indexes of the marked entries, which also index bt.namen.
    for (int i = 0; i < static_cast<int>(bt.namen.size()); ++i)
        if (wiListeMarkiert(BW_LISTE, i)) m.push_back(i);
    return m;
}

// The guards of every change; `markiert` asks for a mark.
bool BautDarf(bool markiert)
{
    // Message 9 covers no library as well as a current-format library that is not open. Message 10
    // covers any version below 6, negative included. A non-writable library is refused here
    // without a message of its own.
    bool ok = true;
    if (!bt.bib[0] || (!bt.offen && bt.version >= 6)) {
        BautMeldung(9);
        ok = false;
    } else if (bt.version < 6) {
        BautMeldung(10);
        ok = false;
    } else if (BautSchreibbar(bt.bib) != 0) {
        ok = false;
    } else if (markiert && BautMarkierte().empty()) {
        BautMeldung(11);
        ok = false;
    }
    // On refusal the focus goes back to the list.
    if (!ok) wiItemFokus(BW_LISTE);
    return ok;
}

void BautSuchen(const char* text)
{
    char s[BAUNAMSUP + 1];
    strkopie(s, text, BAUNAMSUP);
    strtrim(s);
    // The search text is trimmed and upper-cased, then compared as a prefix of the stored names:
    // "ab" finds "AB12". All marks are cleared and only the first match is marked, with the caret
    // moved to it.
    strgross(s);
    if (!s[0]) return;
    for (size_t i = 0; i < bt.namen.size(); ++i) {
        if (strnvgl(bt.namen[i].c_str(), s, static_cast<int>(std::strlen(s))) == 0) {
            for (int k = 0; k < static_cast<int>(bt.namen.size()); ++k) wiListeMarkSetzen(BW_LISTE, k, 0);
            wiListeMarkSetzen(BW_LISTE, static_cast<int>(i), 1);
            SendMessage(wiItem(BW_LISTE), LB_SETCARETINDEX, i, 0);
            return;
        }
    }
}

// ---- Small dialogs -------------------------------------------------------------------------

int anlInit(int, const char* const*)
{
    wiGrenzeSetzen(BWA_NAME, BAUPFADSUP);
    wiTextSetzen(BWA_NAME, "bauteile.neu");
    wiRadioSetzen(BWA_ART, 0, 2);
    return 0;
}

int anlBefehl(UINT n, WPARAM wp, LPARAM)
{
    if (n != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    if (id == 1) {
        char name[BAUPFADSUP + 1];
        wiTextHolen(BWA_NAME, name, BAUPFADSUP);
        strtrim(name);
        char p[BAUPFADSUP + 1];
        BautPfadAbsolut(name, p, sizeof p);
        // The second kind passes 10, the first 7; on failure the dialog stays open for a new name.
        if (BautAnlegen(p, wiRadio(BWA_ART, 2) == 1 ? 10 : 7) != 0) return 0;
        wiDlgSchliessen();
        // The new library is loaded after this dialog closes.
        BautLaden(p);
    } else if (id == 2) {
        wiDlgSchliessen();
    }
    return 0;
}

int eigInit(int, const char* const*)
{
    char t[40];
    wiTextSetzen(BWE_PFAD, bt.bib);
    std::snprintf(t, sizeof t, "%d", bt.version);
    wiTextSetzen(BWE_ANZAHL, t);
    std::snprintf(t, sizeof t, "%d kB", bt.kbyte);
    wiTextSetzen(BWE_GROESSE, t);
    std::snprintf(t, sizeof t, "%d", bt.anzahl);
    wiTextSetzen(BWE_VERSION, t);
    return 0;
}

int eigBefehl(UINT n, WPARAM wp, LPARAM)
{
    if (n == WM_COMMAND && (LOWORD(wp) == 1 || LOWORD(wp) == 2)) wiDlgSchliessen();
    return 0;
}

void umbZeigen()
{
    // The first queued name fills both fields, so the user edits the old name. The queue must not
    // be empty here.
    wiTextSetzen(BWU_ALT, bt.umbenennen.front().c_str());
    wiTextSetzen(BWU_NEU, bt.umbenennen.front().c_str());
    wiItemFokus(BWU_NEU);
}

int umbInit(int, const char* const*)
{
    wiGrenzeSetzen(BWU_NEU, BAUNAMSUP);
    umbZeigen();
    return 0;
}

// Closing the rename or delete dialog refreshes the browser.
int umbExit()
{
    // Shared by the rename and delete dialogs. The refresh runs inside the browser only while that
    // window still exists.
    bt.umbenennen.clear();
    if (bt.fenster && wiDlgBetreten(bt.fenster) >= 0) {
        BautAuffrischen();
        wiDlgVerlassen();
    }
    return 0;
}

int umbBefehl(UINT n, WPARAM wp, LPARAM)
{
    if (n != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    if (id == 2) {
        wiDlgSchliessen();
        return 0;
    }
    // Enter does nothing once the queue is empty.
    if (id != 1 || bt.umbenennen.empty()) return 0;
    const std::string alt = bt.umbenennen.front();
    char neu[BAUNAMSUP + 1];
    wiTextHolen(BWU_NEU, neu, BAUNAMSUP);
    int index = -1;
    // The last equal name in bt.namen gives the index, which stays -1 when the name is not found.
    for (size_t i = 0; i < bt.namen.size(); ++i)
        if (bt.namen[i] == alt) index = static_cast<int>(i);
    // A failed rename keeps the same name in the dialog, so the user can try another.
    if (BautUmbenennen(bt.bib, index, alt.c_str(), neu) != 0) return 0;
    bt.umbenennen.erase(bt.umbenennen.begin());
    if (bt.umbenennen.empty())
        wiDlgSchliessen();
    else
        umbZeigen();
    return 0;
}

int loeInit(int, const char* const*)
{
    // All queued names start marked; unmarking one keeps it.
    for (const std::string& n : bt.umbenennen) wiListeAnhaengen(BWL_LISTE, n.c_str());
    for (int i = 0; i < static_cast<int>(bt.umbenennen.size()); ++i) wiListeMarkSetzen(BWL_LISTE, i, 1);
    return 0;
}

int loeBefehl(UINT n, WPARAM wp, LPARAM)
{
    if (n != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    if (id == 1) {
        std::vector<std::string> weg;
        // The names are collected before closing, since the exit handler clears bt.umbenennen.
        for (int i = 0; i < static_cast<int>(bt.umbenennen.size()); ++i)
            if (wiListeMarkiert(BWL_LISTE, i)) weg.push_back(bt.umbenennen[static_cast<size_t>(i)]);
        const std::string bib = bt.bib;
        wiDlgSchliessen();
        MischLoeschen(bib.c_str(), weg);
    } else if (id == 2) {
        wiDlgSchliessen();
    }
    return 0;
}

int marInit(int, const char* const*)
{
    wiGrenzeSetzen(BWM_MUSTER, 79);
    return 0;
}

int marBefehl(UINT n, WPARAM wp, LPARAM)
{
    if (n != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    if (id == BWM_MUSTER && HIWORD(wp) == EN_CHANGE) {
        char m[80];
        wiTextHolen(BWM_MUSTER, m, 79);
        // Every edit of the pattern marks again in the browser list the rows BautMarkieren
        // returns, and moves the caret to the first of them.
        const std::vector<int> t = BautMarkieren(bt.namen, m);
        if (wiDlgBetreten(bt.fenster) >= 0) {
            for (int k = 0; k < static_cast<int>(bt.namen.size()); ++k) wiListeMarkSetzen(BW_LISTE, k, 0);
            for (int k : t) wiListeMarkSetzen(BW_LISTE, k, 1);
            if (!t.empty()) SendMessage(wiItem(BW_LISTE), LB_SETCARETINDEX, t.front(), 0);
            wiDlgVerlassen();
        }
    } else if (id == 1 || id == 2) {
        wiDlgSchliessen();
    }
    return 0;
}

// The one file chosen for a single import, read by zimInit and zimBefehl.
std::string zimDatei;

int zimInit(int, const char* const*)
{
    wiGrenzeSetzen(BWZ_NAME, BAUNAMSUP);
    char n[BAUNAMSUP + 1];
    // The proposed name may use BAUNAMSUP characters in a library of version 10 or above,
    // otherwise BAUNAMKURZ.
    BautImportName(zimDatei.c_str(), BauVersion(bt.bib) >= 10 ? BAUNAMSUP : BAUNAMKURZ, n, sizeof n);
    wiTextSetzen(BWZ_DATEI, zimDatei.c_str());
    wiTextSetzen(BWZ_NAME, n);
    return 0;
}

int zimBefehl(UINT n, WPARAM wp, LPARAM)
{
    if (n != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    if (id == 1) {
        char name[BAUNAMSUP + 1];
        wiTextHolen(BWZ_NAME, name, BAUNAMSUP);
        if (BautZeichnungImport(bt.bib, zimDatei.c_str(), name) != 0) return 0;  // the dialog stays
        wiDlgSchliessen();
        if (wiDlgBetreten(bt.fenster) >= 0) {
            BautAuffrischen();
            wiDlgVerlassen();
        }
    } else if (id == 2) {
        wiDlgSchliessen();
    }
    return 0;
}

HWND BautUnter(const char* name, WiDlgInitFn init, WiDlgExitFn exit, WiDlgBefehlFn befehl)
{
    // Every small dialog opens under the browser window.
    HWND d = wiDlgOeffnenUnter(bt.fenster, name, init, exit, befehl, 0, nullptr);
    return d;
}

// ---- Commands -----------------------------------------------------------------------------

void BautOeffnenWahl()
{
    char p[WIDATEISUP + 1];
    // The file choice starts from text 41; a cancel leaves the library as it is.
    strkopie(p, TextNr3000(41), WIDATEISUP);
    if (!wiDateiWahl(p, TextNr3000(34), TextNr3000(40))) return;
    BautLaden(p);
}

void BautEinfuegenWahl()
{
    if (!BautDarf(false)) return;
    char p[WIDATEISUP + 1];
    strkopie(p, TextNr3000(41), WIDATEISUP);
    if (!wiDateiWahl(p, TextNr3000(35), TextNr3000(40))) return;
    if (!BautNameGueltig(p)) {
        BautMeldung(7);
        return;
    }
    int gleich = 0;
    MischEinfuegen(bt.bib, p, &gleich);
    // The list is refilled whether the insert succeeded or not (invariant 2).
    BautAuffrischen();
}

void BautNamenWahl()
{
    if (!BautDarf(false)) return;
    char p[WIDATEISUP + 1] = "*.txt";
    if (!wiDateiSpeichern(p, TextNr3000(36), "Textdateien (*.txt)|*.txt|Inhalt (*.inh)|*.inh||")) return;
    BautNamenAusgeben(bt.bib, p);
}

void BautTextWahl()
{
    if (!BautDarf(true)) return;
    const std::vector<int> m = BautMarkierte();
    // Text export takes exactly one mark; none or several gives message 23.
    if (m.size() != 1) {
        BautMeldung(23);
        return;
    }
    const std::string& n = bt.namen[static_cast<size_t>(m[0])];
    char p[WIDATEISUP + 1];
    std::snprintf(p, sizeof p, "%s.txt", n.c_str());
    if (!wiDateiSpeichern(p, TextNr3000(36), "Textdateien (*.txt)|*.txt||")) return;
    BautTextExport(bt.bib, n.c_str(), p);
}

void BautExportWahl()
{
    if (!BautDarf(true)) return;
    const std::vector<int> m = BautMarkierte();
    // One mark gets a file dialog named after the component; several marks export name + ".z" into
    // a chosen folder.
    if (m.size() == 1) {
        const std::string& n = bt.namen[static_cast<size_t>(m[0])];
        char p[WIDATEISUP + 1];
        std::snprintf(p, sizeof p, "%s.z", n.c_str());
        if (wiDateiSpeichern(p, TextNr3000(37), "Zeichnungen (*.z)|*.z||")) BautZeichnungExport(bt.bib, n.c_str(), p);
        return;
    }
    char ordner[WIDATEISUP + 1] = "";
    if (!wiOrdnerWahl(ordner, TextNr3000(38))) return;
    std::string o = ordner;
    if (!o.empty() && o.back() != '/') o += '/';
    bool da = false;
    for (int i : m) da = da || dateilaenge((o + bt.namen[static_cast<size_t>(i)] + ".z").c_str()) >= 0;
    // One question covers all targets when any of them already exists.
    if (da && wiFrage(TextNr3000(29)) != 1) return;
    wiLangStart(TextNr3000(38));
    for (int i : m) {
        const std::string& n = bt.namen[static_cast<size_t>(i)];
        wiLangText(n.c_str());
        // Stops at a cancel in the progress window or at the first failed export.
        if (!wiLangPumpe() || BautZeichnungExport(bt.bib, n.c_str(), (o + n + ".z").c_str()) != 0) break;
    }
    wiLangEnde();
}

void BautImportWahl()
{
    if (!BautDarf(false)) return;
    char p[WIDATEISUP + 1] = "*.*";
    const int r = wiDateiMehrfach(p, TextNr3000(39), "Zeichnungen (*.*)|*.*||");
    // A single chosen file opens the naming dialog. Several files (result 2) are imported
    // directly, at most BAUTIMPORTSUP of them.
    if (r == 1) {
        zimDatei = p;
        BautUnter("ZEICHIMPORT", zimInit, nullptr, zimBefehl);
        return;
    }
    if (r != 2) return;
    std::vector<std::string> dateien;
    char d[WIDATEISUP + 1];
    for (int i = 0; static_cast<int>(dateien.size()) < BAUTIMPORTSUP && wiDateiMehrfachName(i, d); ++i) dateien.emplace_back(d);
    bool da = false;
    for (const std::string& f : dateien) {
        char n[BAUNAMSUP + 1];
        BautImportName(f.c_str(), BAUNAMSUP, n, sizeof n);
        da = da || BauVorhanden(n);
    }
    if (da && wiFrage(TextNr3000(31)) != 1) return;
    wiLangStart(TextNr3000(32));
    const int laenge = BauVersion(bt.bib) >= 10 ? BAUNAMSUP : BAUNAMKURZ;
    for (const std::string& f : dateien) {
        char n[BAUNAMSUP + 1];
        BautImportName(f.c_str(), laenge, n, sizeof n);
        wiLangText(n);
        if (!wiLangPumpe()) break;
        BauBibHandle h;
        // The library is opened and closed for each file; a failure reports message 14 and stops
        // the run.
        if (BauBibOeffnen(&h, bt.bib) != 0 || BauAufnehmen(&h, n, f.c_str()) != 0) {
            BautMeldung(14, n, bt.bib);
            break;
        }
        BauBibZu(&h);
    }
    wiLangEnde();
    BautAuffrischen();
}

void BautSpracheWahl()
{
    if (!BautDarf(false)) return;
    if (wiFrage(TextNr3000(33)) != 1) return;
    int n = 0;
    MischSprache(bt.bib, &n);
    BautAuffrischen();
}

void BautBefehl(int id)
{
    switch (id) {
    case BW_OEFFNEN: BautLaden(bt.start); break;
    case 1000: BautOeffnenWahl(); break;
    case 1001:
        BautUnter("BAUDATANLEGEN", anlInit, nullptr, anlBefehl);
        break;
    case 1002: BautEinfuegenWahl(); break;
    case 1020: BautNamenWahl(); break;
    case 1021:
        if (BautDarf(false) || bt.offen) BautUnter("EIGENSCHAFT", eigInit, nullptr, eigBefehl);
        break;
    case 1022: BautSpracheWahl(); break;
    case 1100:
    case 1101:
        if (!BautDarf(true)) break;
        // The queue takes the marked names in list order for both dialogs; umbExit clears it
        // again.
        bt.umbenennen.clear();
        for (int i : BautMarkierte()) bt.umbenennen.push_back(bt.namen[static_cast<size_t>(i)]);
        if (id == 1100)
            BautUnter("UMBENENNEN", umbInit, umbExit, umbBefehl);
        else
            BautUnter("LOESCHEN", loeInit, umbExit, loeBefehl);
        break;
    case 1110: BautTextWahl(); break;
    case 1120: BautImportWahl(); break;
    case 1121: BautExportWahl(); break;
    case 1130:
        if (bt.offen) BautUnter("MARKIEREN", marInit, nullptr, marBefehl);
        break;
    case BW_SUCHEN: {
        char s[BAUNAMSUP + 1];
        wiTextHolen(BW_SUCHTEXT, s, BAUNAMSUP);
        BautSuchen(s);
        break;
    }
    case 2: wiDlgSchliessen(); break;
    default:
        // The button index must lie within both the table size and the number of buttons loaded.
        if (id >= BW_AUSWAHL_0 && id < BW_AUSWAHL_0 + TBARKNOEPFESUP && id - BW_AUSWAHL_0 < bt.auswahl.anzahl) {
            // A selection-bar button loads the section it names below the bar.
            const TbarKnopf& k = bt.auswahl.knoepfe[id - BW_AUSWAHL_0];
            wiTbarDlgLaden(&bt.tbar, 2, 16, "Toolbar.txt", k.tipp);
        }
        break;
    }
}

int BautInit(int, const char* const*)
{
    wiGrenzeSetzen(BW_SUCHTEXT, BAUNAMSUP);
    // Stored first, since BautTitel and the menu and file-drop calls below use it.
    bt.fenster = wiDlgFenster();
    if (!ApMenuStilNicht1()) SetMenu(bt.fenster, 0);
    if (ApTbarStil1())
        wiTbarDlgLaden(&bt.auswahl, 2, 2, "Toolbar.txt", "BautAuswahl");
    else
        wiTbarDlgLaden(&bt.tbar, 2, 2, "Toolbar.txt", "Bauteil");
    SendMessage(wiItem(BW_LISTE), LB_SETCOLUMNWIDTH, static_cast<WPARAM>(wiDlgEinheit(50)), 0);
    DragAcceptFiles(bt.fenster, TRUE);
    BautTitel();
    // Posted so that loading bt.start runs through BautBefehl after init has finished.
    PostMessage(bt.fenster, WM_COMMAND, BW_OEFFNEN, 0);
    return 0;
}

int BautExit()
{
    BauBibSchliessen();
    // Clearing the window makes the next BautOeffnen create a new browser.
    bt.fenster = 0;
    bt.offen = 0;
    bt.namen.clear();
    return 0;
}

// Letters and digits typed in the list build the search text (also shown
// in the search field); Backspace takes one back; other keys end it.
int BautTippen(WPARAM wp)
{
    const int vk = LOWORD(wp);
    // Only digits and upper-case letters extend the search text, up to BAUNAMSUP: A then B
    // searches "AB", and Backspace goes back to "A". Any other key, or Backspace on an empty text,
    // clears the text and returns -1, leaving the key to the list's default handling. A handled
    // key returns -2, so the list does nothing more with it.
    const bool zeichen = (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
    if (vk == VK_BACK && !bt.tippen.empty()) {
        bt.tippen.pop_back();
    } else if (zeichen && bt.tippen.size() < BAUNAMSUP) {
        bt.tippen += static_cast<char>(vk);
    } else {
        bt.tippen.clear();
        return -1;
    }
    wiTextSetzen(BW_SUCHTEXT, bt.tippen.c_str());
    BautSuchen(bt.tippen.c_str());
    return -2;
}

int BautNachricht(UINT n, WPARAM wp, LPARAM lp)
{
    if (n == WM_VKEYTOITEM) return BautTippen(wp);
    if (n == WM_DROPFILES) {
        HDROP drop = static_cast<HDROP>(wp);
        char p[BAUPFADSUP + 1] = "";
        // Only the first dropped file is loaded.
        if (DragQueryFile(drop, 0, p, sizeof p) > 0) BautLaden(p);
        DragFinish(drop);
        return 0;
    }
    if (n != WM_COMMAND) return 0;
    int id = LOWORD(wp);
    // Command 1 becomes 0 when wiGrbuAusloesen reports true, and the search otherwise; the list's
    // own notifications are not dispatched.
    if (id == 1) id = wiGrbuAusloesen() ? 0 : BW_SUCHEN;
    if (id == BW_LISTE) return 0;
    (void)lp;
    BautBefehl(id);
    return 0;
}

}  // namespace

HWND BautOeffnen(const char* start)
{
    BautPfadAbsolut(start ? start : "", bt.start, sizeof bt.start);
    // An open browser is brought to the front and told to load the new start path, instead of
    // opening a second one.
    if (bt.fenster) {
        SetForegroundWindow(bt.fenster);
        PostMessage(bt.fenster, WM_COMMAND, BW_OEFFNEN, 0);
        return bt.fenster;
    }
    return wiDlgOeffnen("BAUTEILE", BautInit, BautExit, BautNachricht);
}

// 0 while no browser is open.
HWND BautFenster() { return bt.fenster; }
