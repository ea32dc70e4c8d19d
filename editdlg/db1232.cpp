// Names and title of the library chooser.
#include "editdlg/db1232.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>

#include "controls/elzeile.h"
#include "editdlg/bmdlg.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/popup.h"
#include "editdlg/vorschau.h"
#include "editor/edtseite.h"
#include "editor/befausf.h"
#include "model/bauteil.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/systemwerte.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/winbib.h"

#include "config/reaktion.h"
#include "equipment/bm.h"
#include "model/bauteil.h"
#include "winlib/meldung.h"
#include "platform/fenster/eingabe.h"
#include "resources/eddb/betrmit_ids.h"

// Kind 0 is dispo and 1 is principle; every other value, even an out-of-range one, gives the third
// title.
const char* Db1232Titel(int art)
{
    switch (art) {
    case 0: return "Dispobauteil";
    case 1: return "Prinzipbauteil";
    default: return "Kontaktspiegelbauteil";
    }
}

// Fills `namen` with every component name of the library for kind `art`: the dispo library for 0,
// the principle one for 1, else `aktuell`. A null, empty or unopenable library shows message 330
// with its name and returns -1 with `namen` left empty; otherwise 0.
int Db1232Namen(int art, const char* aktuell, std::vector<std::string>* namen)
{
    namen->clear();
    const bmvorgaben& v = BMVorgaben();
    const char* bib = art == 0 ? v.bmdzus : art == 1 ? v.bmpzus : aktuell;
    BauBibHandle h;
    if (!bib || !bib[0] || BauBibOeffnen(&h, bib) != 0) {
        char t[300];
        std::snprintf(t, sizeof t, TextNr1000(330), bib ? bib : "");
        wiMeldung("%s", t);
        return -1;
    }
    for (int i = 0; i < h.anzahl; ++i) {
        char n[BAUNAMSUP + 1];
        BauNameHolen(&h, i, n, sizeof n);
        namen->emplace_back(n);
    }
    // Closed only here, on the path where the open succeeded.
    BauBibZu(&h);
    return 0;
}

// ---- The chooser window ------------------------------------------------------------------------

namespace {

// Each list row is this tall; a picture takes at most 48 - 11 = 37 units of it.
constexpr int DBWZEILE = 48;  // list rows in dialog units
// One callback and one type-ahead buffer per kind, indexed like dbwVorlage, so windows of
// different kinds keep them apart.
void (*dbwRueckruf[3])(const char*) = {nullptr, nullptr, nullptr};
char dbwTipp[3][ELZTIPPSUP + 1];
constexpr const char* dbwVorlage[3] = {"DB1232D", "DB1232P", "DB1232K"};

// The kind of the current dialog, found from its template name; an unknown name counts as kind 0.
int dbwArt()
{
    char name[DLGNAMESUP + 1] = "";
    wiDlgName(name);
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(name, dbwVorlage[i]) == 0) return i;
    return 0;
}

// The library of the window's kind: dispo, principle, or the editor's.
const char* dbwBib(int art)
{
    const bmvorgaben& v = BMVorgaben();
    return art == 0 ? v.bmdzus : art == 1 ? v.bmpzus : BefAktZustand()->bd;
}

// The pictures of the list's entries, drawn on demand, per window.
std::map<HWND, std::vector<HBITMAP>> dbwBilder;

// The picture of entry `e`, drawn on first request and cached per window. The cache is resized to
// the list's count whenever they differ. An entry whose text is longer than BAUNAMSUP gets no
// picture and is tried again on each call.
HBITMAP dbwBild(int e)
{
    std::vector<HBITMAP>& v = dbwBilder[wiDlgFenster()];
    const int n = wiListeAnzahl(DB1232_LISTE);
    if (e < 0 || e >= n) return 0;
    if (static_cast<int>(v.size()) != n) v.resize(static_cast<size_t>(n), 0);
    HBITMAP& b = v[static_cast<size_t>(e)];
    char t[BAUNAMSUP + 1] = "";
    if (b == 0 && SendMessage(wiItem(DB1232_LISTE), LB_GETTEXTLEN, static_cast<WPARAM>(e), 0) <= BAUNAMSUP) {
        wiListeText(DB1232_LISTE, e, t);
        int l = 0, o = 0, rr = 0, u = 0;
        wiItemClientRechteck(DB1232_LISTE, &l, &o, &rr, &u);
        // The side is the smaller of the client width less 4 units and 37 units, and at least 20
        // pixels. For example, 94 pixels of width against a 55-pixel height gives 55.
        const int seite = std::min(rr - l - wiDlgEinheit(4), wiDlgEinheit(DBWZEILE - 11));
        b = BtlBitmap(t, std::max(seite, 20), nullptr, GetSysColor(COLOR_WINDOW), dbwBib(dbwArt()));
    }
    return b;
}

// No selection, or an overlong text, leaves the name empty and so gives a blank preview.
void dbwVorschau()
{
    const int n = wiListeWahl(DB1232_LISTE);
    char t[BAUNAMSUP + 1] = "";
    if (n >= 0 && SendMessage(wiItem(DB1232_LISTE), LB_GETTEXTLEN, static_cast<WPARAM>(n), 0) <= BAUNAMSUP)
        wiListeText(DB1232_LISTE, n, t);
    BmdVorschau(t, dbwBib(dbwArt()));
}

int dbwInit(int, const char* const*)
{
    wiGrenzeSetzen(DB1232_SUCHTEXT, ELZTIPPSUP);
    DbDlgAnfang(nullptr);
    const int art = dbwArt();
    // The type-ahead text of this kind starts empty at each opening.
    dbwTipp[art][0] = '\0';
    wiDlgTitelSetzen(Db1232Titel(art));
    std::vector<std::string> namen;
    {
        DbFuellen f;
        wiKnopfSetzen(DB1232_SCHLIESSEN_NACH_WAHL, 1);
        wiKnopfSetzen(BMD_TEXTE, 1);
        wiKnopfSetzen(BMD_ANSCHLUESSE, 1);
        char aktuell[BAUNAMSUP + 1] = "";
        // The editor's current library name, cut to BAUNAMSUP characters, serves kind 2.
        strkopie(aktuell, sizeof aktuell, BefAktZustand()->bd, BAUNAMSUP);
        if (Db1232Namen(art, aktuell, &namen) == 0)
            for (const std::string& n : namen) wiListeAnhaengen(DB1232_LISTE, n.c_str());
        // The first row is selected only when the library gave names, so the preview below has
        // something to show.
        if (!namen.empty()) wiListeWahlSetzen(DB1232_LISTE, 0);
    }
    dbwVorschau();
    return 0;
}

// Deletes this window's cached pictures and drops its map entry, so a window opened later draws
// them anew.
int dbwExit()
{
    BmdVorschauEnde();
    for (HBITMAP b : dbwBilder[wiDlgFenster()])
        if (b != 0) DeleteObject(b);
    dbwBilder.erase(wiDlgFenster());
    DbDlgEnde(nullptr);
    return 0;
}

// Hands the selected name to this kind's callback, then closes when the box is ticked. The box is
// read before the callback runs.
void dbwWaehlen()
{
    const int n = wiListeWahl(DB1232_LISTE);
    if (n < 0) return;
    char t[BAUNAMSUP + 1] = "";
    HWND l = wiItem(DB1232_LISTE);
    if (SendMessage(l, LB_GETTEXTLEN, static_cast<WPARAM>(n), 0) > BAUNAMSUP) return;
    wiListeText(DB1232_LISTE, n, t);
    // Only the first 10 characters are passed: "ABCDEFGHIJKL" arrives as "ABCDEFGHIJ".
    t[10] = '\0';
    const int art = dbwArt();
    const bool zu = wiKnopf(DB1232_SCHLIESSEN_NACH_WAHL) != 0;
    if (dbwRueckruf[art]) dbwRueckruf[art](t);
    if (zu) wiDlgSchliessen();
}

// Row height is answered first, then the owner draw, then type-ahead keys, then commands; 1 means
// taken.
int dbwBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (nachricht == WM_MEASUREITEM && static_cast<int>(wp) == DB1232_LISTE) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = static_cast<UINT>(wiDlgEinheit(DBWZEILE));
        return 1;
    }
    if (BildListeZeichnen(DB1232_LISTE, nullptr, dbwBild, nachricht, static_cast<int>(wp), lp)) return 1;
    if (nachricht == WM_CHARTOITEM)
        return ElzTippSuche(nachricht, wp, DB1232_SUCHEN, DB1232_SUCHTEXT, dbwTipp[dbwArt()]);
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        // Enter chooses unless DbEnter takes it first.
        if (!DbEnter()) dbwWaehlen();
        return 1;
    case DB1232_OK: dbwWaehlen(); return 1;
    case 2:
    case DB1232_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case DB1232_LISTE:
        if (HIWORD(wp) == LBN_DBLCLK) dbwWaehlen();
        // The enlarged preview goes on a selection change or double click, before any new preview
        // is drawn.
        if (HIWORD(wp) == LBN_SELCHANGE || HIWORD(wp) == LBN_DBLCLK) VorschauEntfernen();
        if (HIWORD(wp) == LBN_SELCHANGE) dbwVorschau();
        return 1;
    case DB1232_SUCHEN: {
        char such[ELZTIPPSUP + 1] = "";
        wiTextHolen(DB1232_SUCHTEXT, such, ELZTIPPSUP);
        wiListeSuchen(DB1232_LISTE, such, 1, 0, 0);
        return 1;
    }
    case BMD_TEXTE:
    case BMD_ANSCHLUESSE:
    case BMD_VORSCHAU:
    case BMD_VORSCHAU_GROSS: return BmdVorschauBefehl(LOWORD(wp), lp, DB1232_LISTE);
    default: return 0;
    }
}

}  // namespace

// A kind outside 0..2 does nothing. The callback is replaced even when the window is already open,
// so the window reports to the latest caller.
void DB1232Oeffnen(int art, void (*rueckruf)(const char* name))
{
    if (art < 0 || art > 2) return;
    dbwRueckruf[art] = rueckruf;
    if (HWND d = wiDlgSuchen(dbwVorlage[art])) {
        SetForegroundWindow(d);
        return;
    }
    EdtDialogOeffnen(dbwVorlage[art], dbwInit, dbwExit, dbwBefehl);
}
