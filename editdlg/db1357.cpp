// The short-text window DB1357: the 40 text lines of one component of an
// item, shown as typed or resolved (the view toggle is offered only when a
// line differs), saved line by line; copy and paste through the
// equipment-text clipboard block.
#include <cstdio>
#include <cstring>
#include <string>

#include "config/reaktion.h"
#include "editdlg/bmdlg.h"
#include "editdlg/bmlisdlg.h"
#include "editdlg/bmtcopy.h"
#include "editdlg/bmtext.h"
#include "editdlg/dbdialog.h"
#include "editor/edtseite.h"
#include "equipment/app.h"
#include "equipment/apphaken.h"
#include "equipment/ges.h"
#include "equipment/ngestext.h"
#include "equipment/nhuliste.h"
#include "model/beffifo.h"
#include "model/dienste.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "project/rschreib.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// Forty lines of at most 40 characters each: the limit is set on every field at init, used again
// when a field is read on save, and applied to pasted values.
constexpr int D57ZEILEN = 40;
constexpr int D57TEXT = 40;

// One component of an item: the item id, a code of at most 8 characters and a number, where 0
// means none is shown after the code.
struct D57Teil {
    uint32_t id = 0;
    char code[9] = "";
    int nr = 0;
};

// teil is the component on screen; vorgemerkt is the one last asked for by DB1357Oeffnen, copied
// into teil only at init or on DB1357_ZEIGEN, so a request made while lines are unsaved waits for
// the question.
struct D57Zustand {
    HWND fenster = 0;
    HWND besitzer = 0;
    D57Teil teil, vorgemerkt;
    int getippt = 0;  // a field was typed into since the last fill or save
    bool gelb[D57ZEILEN] = {};  // lines whose stored text holds a 0x04
    // Created in d57Init, deleted in d57Exit, and handed out by d57Farbe for yellow lines.
    HBRUSH gelbPinsel = 0;
};
D57Zustand d57;

int d57Feld(int zeile) { return DB1357_ZEILE_1 + 10 * zeile; }

// The language the lines are translated into (empty for the project's
// own), on yellow while one is chosen.
void d57Sprache()
{
    // A language number of 0 or below leaves the name empty.
    const int sprache = SprNummer();
    char name[80] = "";
    if (sprache > 0) SprName(name, sizeof name);
    wiTextSetzen(DB1357_SPRACHE, name);
    wiTextDruckRoh(DB1357_SPRACHE, sprache > 0 ? "%cH 255 255 0" : "%ch 0", 27);
}

void d57Fuellen()
{
    const D57Teil& t = d57.teil;
    // Every line is read both raw and resolved before any field is set, so the view can be chosen
    // knowing whether any line differs.
    char roh[D57ZEILEN][GTXTEXTSUP + 1] = {}, aufg[D57ZEILEN][GTXTEXTSUP + 1] = {};
    int unterschied = 0;
    for (int i = 0; i < D57ZEILEN; ++i) {
        GtxTextRoh(t.id, t.code, t.nr, i, roh[i], sizeof roh[i]);
        GtxTextHolen(t.id, t.code, t.nr, i, aufg[i], sizeof aufg[i]);
        if (std::strcmp(roh[i], aufg[i]) != 0) unterschied = 1;
    }
    // a.roh picks raw or resolved texts, a.nurLesen makes every field read-only, and a.umschaltbar
    // enables the view toggle.
    const BmtAnsicht a = BmtAnsichtWaehlen(unterschied);
    {
        // Texts set inside this scope count as filling, so their EN_CHANGE notices do not set
        // getippt (d57Befehl checks DbFuellt).
        DbFuellen f;
        char kenn[HULKENNSUP + 1] = "", cn[32];
        modh::BMKennungHolen(kenn, sizeof kenn, t.id);
        wiTextSetzen(DB1357_KENNUNG, kenn);
        // Code "U" with number 3 shows as "U3"; with number 0 only "U".
        if (t.nr != 0)
            std::snprintf(cn, sizeof cn, "%s%d", t.code, t.nr);
        else
            std::snprintf(cn, sizeof cn, "%s", t.code);
        wiTextSetzen(DB1357_BAUTEIL, cn);
        d57Sprache();
        for (int i = 0; i < D57ZEILEN; ++i) {
            char z[GTXTEXTSUP + 1];
            const int gelb = BmtAnzeigeText(a.roh ? roh[i] : aufg[i], z, sizeof z);
            wiTextSetzen(d57Feld(i), z);
            SendMessage(wiItem(d57Feld(i)), EM_SETREADONLY, a.nurLesen ? TRUE : FALSE, 0);
            // Plain edit fields: the colour comes with WM_CTLCOLOR* below.
            d57.gelb[i] = gelb != 0;
            // Repainting makes the field ask for its colour again with the new yellow flag.
            InvalidateRect(wiItem(d57Feld(i)), nullptr, TRUE);
        }
    }
    BmdKnopf(DB1357_ANSICHT, a.umschaltbar != 0, a.bild, a.bildAus[0] ? a.bildAus : a.bild);
    // The fields now match the stored lines, so nothing counts as typed.
    d57.getippt = 0;
}

void d57Speichern()
{
    const D57Teil& t = d57.teil;
    for (int i = 0; i < D57ZEILEN; ++i) {
        char z[D57TEXT + 1] = "";
        // All 40 lines are written back, so an emptied field clears its stored line.
        wiTextHolen(d57Feld(i), z, D57TEXT);
        strtrim(z);
        GtxTextSetzen(t.id, t.code, t.nr, i, z);
        // Any saved line holding '@' sets the edit view to 1, the value the view toggle also sets.
        if (std::strchr(z, '@')) BmtEditAnsicht(1);
    }
    d57.getippt = 0;
    AppGeaendert(t.id, 1);
    EdtAnsichtAktualisieren();
    BefEinreihenCode(1);
}

// Runs after the spell check: saves, then closes only while the checkbox is set (init sets it on).
void d57Nach2509()
{
    d57Speichern();
    if (wiKnopf(DB1357_SCHLIESSEN_NACH_SPEICHERN)) wiDlgSchliessen();
}

// Carries the shown component into the clipboard callback through its void pointer.
struct D57Einfuegen {
    const D57Teil* t;
};

// Called per clipboard entry: a key naming a line fills that field, truncated to 40, and waits for
// saving; keys D, P and L change the item's data at once, and only when the shown component's code
// starts with 'H'.
void d57Einfuegen(const char* schluessel, const char* wert, void* u)
{
    const D57Teil* t = static_cast<D57Einfuegen*>(u)->t;
    const int zeile = BmTextZeile(schluessel);
    if (zeile >= 0) {
        std::string w = wert;
        if (w.size() > static_cast<size_t>(D57TEXT)) w.resize(D57TEXT);
        wiTextSetzen(d57Feld(zeile), w.c_str());
        d57.getippt = 1;
        return;
    }
    if (t->code[0] != 'H') return;
    if (std::strcmp(schluessel, "D") == 0) {
        AppDispoSetzen(t->id, wert);
    } else if (std::strcmp(schluessel, "P") == 0) {
        AppPrinzipSetzen(t->id, wert);
    } else if (std::strcmp(schluessel, "L") == 0) {
        appgeraet g{};
        if (GesHolen(t->id, &g) == 0) {
            // At most 20 characters of the value go into the item's lt field.
            strkopie(g.lt, sizeof g.lt, wert, 20);
            GesAendern(t->id, &g);
            AppGeaendert(t->id, 1);
        }
    }
}

int d57Init(int, const char* const*)
{
    for (int i = 0; i < D57ZEILEN; ++i) wiGrenzeSetzen(d57Feld(i), D57TEXT);
    DbDlgAnfang(DBBETRMITTEL);
    d57.fenster = wiDlgFenster();
    d57.besitzer = wiDlgBesitzer();
    // DB1357Oeffnen fills vorgemerkt before opening the dialog.
    d57.teil = d57.vorgemerkt;
    d57.gelbPinsel = CreateSolidBrush(RGB(255, 255, 0));
    {
        DbFuellen f;
        wiKnopfSetzen(DB1357_SCHLIESSEN_NACH_SPEICHERN, 1);
    }
    // With spell checking available each line is registered as "Kurztext 1" to "Kurztext 40";
    // otherwise its button is hidden.
    if (RsStarten()) {
        for (int i = 0; i < D57ZEILEN; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "Kurztext %d", i + 1);
            RsFeldAnmelden(d57Feld(i), name, 1);
        }
    } else {
        wiItemZeigen(DB1357_RECHTSCHREIBUNG, 0);
    }
    d57Fuellen();
    return 0;
}

int d57Exit()
{
    RsFelderAbmelden();
    // The owner window is sent DB1357_LEEREN as the window goes.
    if (d57.besitzer) PostMessage(d57.besitzer, WM_COMMAND, DB1357_LEEREN, 0);
    d57.fenster = 0;
    if (d57.gelbPinsel) DeleteObject(d57.gelbPinsel);
    d57.gelbPinsel = 0;
    DbDlgEnde(DBBETRMITTEL);
    return 0;
}

// The yellow background of a line whose stored text holds a 0x04 (edit
// fields ask their dialog; read-only ones as static).
int d57Farbe(WPARAM wp, LPARAM lp)
{
    // Only a line flagged yellow whose field handle matches lp gets the yellow brush; returning 0
    // leaves the colouring to the default.
    for (int i = 0; i < D57ZEILEN; ++i) {
        if (!d57.gelb[i] || static_cast<HWND>(lp) != wiItem(d57Feld(i))) continue;
        HDC dc = static_cast<HDC>(wp);
        SetBkColor(dc, RGB(255, 255, 0));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return static_cast<int>(d57.gelbPinsel);
    }
    return 0;
}

// Lines typed and not saved are asked for before the window leaves them
// (Esc, Schliessen, the window's close button, another component): Ja
// saves, Nein drops them, Abbrechen keeps the window with them. False
// when they stay.
bool d57Verlassen()
{
    // wiFrageAbbruch gives 1 for Ja, 0 for Nein, anything else for Abbrechen.
    if (!d57.getippt) return true;
    switch (wiFrageAbbruch(TextNr(39), 0)) {
    case 1: d57Speichern(); return true;
    case 0: return true;
    default: return false;
    }
}

int d57Befehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (nachricht == WM_CTLCOLOREDIT || nachricht == WM_CTLCOLORSTATIC) return d57Farbe(wp, lp);
    // The low four bits of a system command are masked off before comparing with SC_CLOSE;
    // returning 1 keeps the default close from running when the lines are to stay.
    if (nachricht == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
        if (d57Verlassen()) wiDlgSchliessen();
        return 1;
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    // Returning 0 lets the edit notice go on to default handling.
    if (id >= DB1357_ZEILE_1 && id <= DB1357_ZEILE_40 && id % 10 == 0) {
        if (!DbFuellt() && HIWORD(wp) == EN_CHANGE) d57.getippt = 1;
        return 0;
    }
    switch (id) {
    case 1:
        if (DbEnter()) return 1;
        // Enter not taken by DbEnter saves, as DB1357_SPEICHERN does.
        [[fallthrough]];
    // The spell check runs first and then sends DB1357_NACH_PRUEFUNG, which saves.
    case DB1357_SPEICHERN: RsVorAnwenden(DB1357_NACH_PRUEFUNG, d57Nach2509); return 1;
    case DB1357_NACH_PRUEFUNG: d57Nach2509(); return 1;
    case 2:
    case DB1357_SCHLIESSEN:
        if (d57Verlassen()) wiDlgSchliessen();
        return 1;
    case DB1357_KOPIEREN: BmTextInClip(d57.teil.id, d57.teil.code, d57.teil.nr); return 1;
    case DB1357_EINFUEGEN: {
        D57Einfuegen e{&d57.teil};
        BmTextAusClip(d57Einfuegen, &e);
        return 1;
    }
    // Only the fields are emptied; the stored lines change when saved, hence getippt.
    case DB1357_LEEREN: {
        DbFuellen f;
        for (int i = 0; i < D57ZEILEN; ++i) {
            wiTextSetzen(d57Feld(i), "");
            d57.gelb[i] = false;
        }
        d57.getippt = 1;
        return 1;
    }
    case DB1357_ANSICHT:
        // An argument of -1 reads the current view, which is then flipped between 0 and 1 and the
        // lines refilled.
        BmtEditAnsicht(BmtEditAnsicht(-1) ? 0 : 1);
        d57Fuellen();
        return 1;
    case DB1357_ZEIGEN:
        d57.teil = d57.vorgemerkt;
        d57Fuellen();
        return 1;
    // The switch happens through a posted DB1357_ZEIGEN only after the unsaved lines are saved or
    // dropped.
    case DB1357_FRAGEN_UND_ZEIGEN:
        if (d57Verlassen()) PostMessage(d57.fenster, WM_COMMAND, DB1357_ZEIGEN, 0);
        return 1;
    default: return 0;
    }
}

}  // namespace

// A null code becomes empty and a longer one is cut to 8 characters; with the window open, the new
// component is shown at once, or after the question when lines are typed.
void DB1357Oeffnen(uint32_t id, const char* code, int nr, int)
{
    d57.vorgemerkt.id = id;
    strkopie(d57.vorgemerkt.code, sizeof d57.vorgemerkt.code, code ? code : "", 8);
    d57.vorgemerkt.nr = nr;
    if (d57.fenster) {
        PostMessage(d57.fenster, WM_COMMAND, d57.getippt ? DB1357_FRAGEN_UND_ZEIGEN : DB1357_ZEIGEN, 0);
        SetForegroundWindow(d57.fenster);
        return;
    }
    EdtDialogOeffnen("DB1357", d57Init, d57Exit, d57Befehl);
}
