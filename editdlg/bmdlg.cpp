// Shared pieces of the equipment dialogs; see bmdlg.h.
#include "editdlg/bmdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "config/inidatei.h"
#include "controls/elseite.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "editdlg/bauliste.h"
#include "platform/fenster/eingabe.h"
#include "editdlg/dbteile.h"
#include "editdlg/popup.h"
#include "editdlg/vorschau.h"
#include "editor/befausf.h"
#include "editor/edtseite.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "equipment/apphaken.h"
#include "equipment/bm.h"
#include "equipment/btl.h"
#include "equipment/definier.h"
#include "equipment/ges.h"
#include "equipment/nhuliste.h"
#include "model/beffifo.h"
#include "model/textvar.h"
#include "support/pfade.h"
#include "support/vergleich.h"
#include "winlib/meldung.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/fenster/nachricht.h"
#include "platform/gdi/systemwerte.h"
#include "resources/eddb/betrmit_ids.h"

// Pads the visible part with blanks to BMDSICHTBAR but never cuts it, then adds '\x03' and the
// fields joined by '\x1c'; e.g. "AB" with {"X", "Y"} gives "AB", the padding, "\x03X\x1cY". A
// field must not contain '\x1c'.
std::string BmdZeile(const std::string& sichtbar, std::initializer_list<std::string> felder)
{
    std::string z = sichtbar;
    if (z.size() < static_cast<size_t>(BMDSICHTBAR)) z.resize(BMDSICHTBAR, ' ');
    z += '\x03';
    bool erstes = true;
    for (const std::string& f : felder) {
        if (!erstes) z += '\x1c';
        z += f;
        erstes = false;
    }
    return z;
}

std::string BmdFeld(const std::string& zeile, int n)
{
    // Field n is found by skipping n separators after '\x03'; in the example above, n = 1 gives
    // "Y". A line without '\x03', a negative n or an n past the last field gives "".
    size_t p = zeile.find('\x03');
    if (p == std::string::npos || n < 0) return "";
    ++p;
    for (int i = 0; i < n; ++i) {
        p = zeile.find('\x1c', p);
        if (p == std::string::npos) return "";
        ++p;
    }
    const size_t e = zeile.find('\x1c', p);
    return zeile.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

// A line without '\x03' is returned whole.
std::string BmdSichtbar(const std::string& zeile) { return zeile.substr(0, zeile.find('\x03')); }

std::string BmdListeFeld(int id, int zeile, int n)
{
    HWND l = wiItem(id);
    if (!l || zeile < 0) return "";
    // The buffer is sized from LB_GETTEXTLEN so the hidden fields are never cut; LB_ERR for a bad
    // row gives "".
    const LRESULT laenge = SendMessage(l, LB_GETTEXTLEN, static_cast<WPARAM>(zeile), 0);
    if (laenge < 0) return "";
    std::vector<char> t(static_cast<size_t>(laenge) + 1, '\0');
    SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(zeile), reinterpret_cast<LPARAM>(t.data()));
    return BmdFeld(t.data(), n);
}

int BmdOwnerDraw(UINT nachricht, WPARAM wp, LPARAM lp, std::initializer_list<int> listen)
{
    if (nachricht != WM_MEASUREITEM && nachricht != WM_DRAWITEM) return 0;
    const int id = static_cast<int>(wp);
    bool unsere = false;
    // Only lists named in `listen` are handled; any other id returns 0 so another handler can take
    // the message.
    for (int l : listen) unsere = unsere || l == id;
    if (!unsere) return 0;
    const ElsMasse& m = ElsMessen();
    if (nachricht == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = static_cast<UINT>(m.lh);
        return 1;
    }
    auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    // Other item actions are acknowledged as handled without drawing.
    if (!(di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS))) return 1;
    const int index = static_cast<int>(di->itemID);
    const COLORREF grund = (di->itemState & ODS_SELECTED) ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
    ElsEintragMalen(*di, di->rcItem, grund, [&](HDC dc) {
        // With no item (index < 0) only the background is painted; only the part before '\x03' is
        // ever drawn.
        if (index < 0) return;
        const std::string t = BmdSichtbar(ElsEintragText(di->hwndItem, true, index, nullptr));
        if (di->itemState & ODS_SELECTED) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ElsMarkupZeichnen(dc, di->rcItem.left + 2, di->rcItem.top, t.c_str(), m.cw, m.lh, m.stift);
    });
    return 1;
}

// wiKnopfFreiBild takes the grey image before the normal one, the reverse of this function's
// order.
void BmdKnopf(int id, bool frei, const char* bild, const char* grau) { wiKnopfFreiBild(id, frei ? 1 : 0, grau, bild); }

// Returns 1 exactly when the value read for "EdBMZuOff" is 0.
int BmdSchliessenLesen() { return ProfilZahlLesen("ArbPlatz", "EdBMZuOff") == 0 ? 1 : 0; }

void BmdGrenzen()
{
    wiGrenzenSetzen(
        {{BMD_BAUTEIL, DEFNAMESUP}, {BMD_ARTIKEL, 20}, {BMD_DISPO, 20}, {BMD_PRINZIP, 20}, {BMD_SUCHTEXT, 20}});
    for (int i = 0; i < 5; ++i) wiGrenzeSetzen(BMD_TEXT_1 + i, 40);
}

std::string BmdFeldText(int id, int laenge)
{
    std::vector<char> t(static_cast<size_t>(laenge) + 1, '\0');
    wiTextHolen(id, t.data(), laenge);
    // Only trailing blanks are removed; leading ones stay.
    strrtrim(t.data());
    return t.data();
}

namespace {

// The definition walk passes no user data, so BmdDefUnterFuellen puts the target list and
// definition here before each walk for bmdUnterZeile to read.
int bmdUnterListe = 0;
int bmdUnterDef = -1;

// A sub component line of the definition: its word ("U" and the code),
// then its fields as the definitions split them (component, type, count,
// short text), not at blanks.
void bmdUnterZeile(const char* zeile, void*)
{
    while (*zeile == ' ') ++zeile;
    char wort[8] = "";
    int k = 0;
    // The word runs to at most 7 characters and ends at a blank, a '~' or the line's end; it must
    // be 'U' followed by a code, e.g. "U12" gives code "12".
    while (zeile[k] && zeile[k] != ' ' && zeile[k] != '~' && k < 7) {
        wort[k] = zeile[k];
        ++k;
    }
    wort[k] = '\0';
    if (wort[0] != 'U' || wort[1] == '\0') return;
    const char* code = wort + 1;
    char bauteil[DEFNAMESUP + 1] = "", typ[DEFNAMESUP + 1] = "", kurz[DEFNAMESUP + 1] = "";
    int anzahl = 1;
    // Lines whose fields DefUnterFelder cannot supply add no row.
    if (!DefUnterFelder(bmdUnterDef, code, bauteil, typ, &anzahl, kurz)) return;
    anzahl = std::max(1, anzahl);
    char t[120];
    // the library's names whole ("SCHLIESSER-AV" is another part than "SCHLIESSER")
    std::snprintf(t, sizeof t, " %-3.2s%-14.13s%-20.20s", code, bauteil, typ);
    std::string sichtbar = t;
    // A count is shown only from 2 on; otherwise three blanks keep the columns aligned, while the
    // hidden field always holds the count, at least 1.
    if (anzahl >= 2) {
        std::snprintf(t, sizeof t, " %2d", anzahl);
        sichtbar += t;
    } else {
        sichtbar += "   ";
    }
    wiListeAnhaengen(bmdUnterListe, BmdZeile(sichtbar, {code, bauteil, typ, std::to_string(anzahl), kurz}).c_str());
}

}  // namespace

void BmdDefUnterFuellen(int liste, int def)
{
    wiListeLeeren(liste);
    bmdUnterListe = liste;
    bmdUnterDef = def;
    DefUnterDurchlaufen(def, bmdUnterZeile, nullptr);
}

// Keeps only main parts and sub parts. The BMDTEILESUP cap applies in visiting order before
// sorting, so a long list keeps the first parts visited, not the first in sort order.
std::vector<appbteil> BmdTeile(uint32_t id)
{
    std::vector<appbteil> v;
    BtlDurchlaufen(
        id,
        [](const appbteil* b, void* u) {
            auto* l = static_cast<std::vector<appbteil>*>(u);
            if (l->size() < static_cast<size_t>(BMDTEILESUP) && (BtlIstHaupt(b->cd) || NhuIstUnter(b->cd))) l->push_back(*b);
        },
        &v);
    std::sort(v.begin(), v.end(), [](const appbteil& a, const appbteil& b) { return BtlVergleich(&a, &b) < 0; });
    return v;
}

BmdTeilBreiten BmdTeilBreitenVon(const std::vector<appbteil>& teile)
{
    BmdTeilBreiten w;
    for (const appbteil& b : teile) {
        // Widths grow from the BmdTeilBreiten defaults, with names counted to 13 characters and
        // types to BTLTEXTSUP.
        w.name = std::max(w.name, static_cast<int>(strnlen(b.bl, 13)));
        w.typ = std::max(w.typ, static_cast<int>(strnlen(b.tt, BTLTEXTSUP)));
    }
    return w;
}

std::string BmdTeilText(const appbteil& b, const BmdTeilBreiten& breiten)
{
    // The library's longest part names whole ("SCHLIESSER-AV": cut, it
    // names another part) and every type whole: a list of few short parts
    // keeps its rows short, the position close to them.
    char z[160];
    // Main parts leave the two-column code blank; sub parts show their code. Each column is padded
    // to the widest part in the list, e.g. name width 5 gives "%-5.5s".
    std::snprintf(z, sizeof z, "%-2s %-*.*s %-*.*s ", BtlIstHaupt(b.cd) ? "" : b.cd, breiten.name, std::min(breiten.name, 13),
                  b.bl, breiten.typ, std::min(breiten.typ, BTLTEXTSUP), b.tt);
    std::string s = z;
    char pos[120] = "";
    // A placed part shows its position prefixed by its drawing; an unplaced one shows its number
    // as "(nr)".
    if (b.platziert) {
        QvwPosText(pos, sizeof pos, b.ze, b.x, b.y);
        ZeiStammVorsetzen(pos, sizeof pos, b.ze);
    } else {
        std::snprintf(pos, sizeof pos, "(%d)", b.nr);
    }
    return s + pos;
}

void BmdDefZeigen(int def, bool texte)
{
    char bauteil[DEFNAMESUP + 1] = "", typ[DEFNAMESUP + 1] = "", k1[DEFTEXTSUP + 1], k2[DEFTEXTSUP + 1],
         kurz[DEFNAMESUP + 1];
    char t[5][DEFTEXTSUP + 1] = {};
    DefFelderHolen(def, bauteil, typ, k1, k2, kurz, t[0], t[1], t[2], t[3], t[4]);
    wiTextSetzen(BMD_BAUTEIL, bauteil);
    wiTextSetzen(BMD_TYP, typ);
    if (texte)
        for (int i = 0; i < 5; ++i) wiTextSetzen(BMD_TEXT_1 + i, t[i]);
    const bmvorgaben& v = BMVorgaben();
    const struct {
        int an;
        const char* wort;
        int feld;
    } zeilen[] = {{v.bmduse, "D", BMD_DISPO}, {v.bmpuse, "P", BMD_PRINZIP}, {v.bmluse, "L", BMD_ARTIKEL}};
    char z[DEFTEXTSUP + 1];
    for (const auto& zl : zeilen) {
        // z is reset each pass so a row that is switched off in BMVorgaben, or not found, clears
        // its field rather than showing the previous row.
        z[0] = '\0';
        if (zl.an) DefZeileSuchen(def, zl.wort, z, sizeof z);
        wiTextSetzen(zl.feld, z);
    }
    BmdVorschau(bauteil);
    BmdDefUnterFuellen(BMD_UNTERBAUTEILE, def);
}

namespace {

// Preview state of one dialog window: the component shown, its library and whether both option
// boxes are taken as on.
struct BmdBild {
    std::string name, bib;
    bool optionenAn = false;  // BMD_TEXTE/BMD_ANSCHLUESSE are no option boxes
};
std::map<HWND, BmdBild> bmdBilder;  // per open window

// With optionenAn set, texts and connections are always drawn, since those ids are no option
// boxes.
int bmdOption(const BmdBild& b, int id) { return b.optionenAn ? 1 : wiKnopf(id); }

}  // namespace

void BmdVorschau(const char* name, const char* bib)
{
    // operator[] creates the window's entry on first use; BmdVorschauEnde removes it.
    BmdBild& b = bmdBilder[wiDlgFenster()];
    b.name = name != nullptr ? name : "";
    // Trailing blanks are cut; a name of only blanks becomes empty, since npos + 1 wraps to 0, and
    // then the preview is cleared.
    b.name.erase(b.name.find_last_not_of(' ') + 1);
    b.bib = bib != nullptr ? bib : "";
    if (b.name.empty())
        VorschauLeeren(BMD_VORSCHAU);
    else
        BtlVorschauZeichnen(b.name.c_str(), b.bib.c_str(), BMD_VORSCHAU, bmdOption(b, BMD_TEXTE),
                            bmdOption(b, BMD_ANSCHLUESSE));
}

void BmdVorschauFeld()
{
    // Keeps the library of the last preview and takes the name from the component field.
    BmdVorschau(BmdFeldText(BMD_BAUTEIL, DEFNAMESUP).c_str(), bmdBilder[wiDlgFenster()].bib.c_str());
}

int BmdVorschauZiehBefehl(LPARAM lp, const char* name)
{
    // A nonzero drag phase starts or continues a drag of `name` toward BMD_SETZEN; any other
    // preview message goes to BmdVorschauBefehl.
    if (const int phase = BliVorschauZiehPhase(lp)) {
        BliZiehen(phase, BMD_VORSCHAU, name, BMD_SETZEN);
        return 1;
    }
    return BmdVorschauBefehl(BMD_VORSCHAU, lp);
}

void BmdOeffnen(HWND offen, const char* vorlage, int (*init)(int, const char* const*), int (*exit)(),
                int (*befehl)(UINT, WPARAM, LPARAM))
{
    if (!AppAktiv()) return;
    // An open window is brought to the front rather than opened a second time.
    if (offen) {
        SetForegroundWindow(offen);
        return;
    }
    EdtDialogOeffnen(vorlage, init, exit, befehl);
}

int BmdVorschauBefehl(int id, LPARAM lp, int liste)
{
    const BmdBild& b = bmdBilder[wiDlgFenster()];
    switch (id) {
    case BMD_TEXTE:
    case BMD_ANSCHLUESSE:
        // Returns 0 when the ids are not option boxes, leaving the click to the caller.
        if (b.optionenAn) return 0;
        BmdVorschau(b.name.c_str(), b.bib.c_str());
        return 1;
    case BMD_VORSCHAU:
        // The large preview opens only for a named component and only when no preview window
        // exists yet; its own id removes it again.
        if ((lp == VORSCHAUDOPPEL || lp == VORSCHAURECHTS) && !b.name.empty() && VorschauFenster() == 0) {
            HWND gross = VorschauAnlegen(wiDlgFenster(), liste, 0, 200, BMD_VORSCHAU_GROSS);
            if (gross != 0)
                BtlVorschauFenster(b.name.c_str(), b.bib.c_str(), gross, bmdOption(b, BMD_TEXTE),
                                   bmdOption(b, BMD_ANSCHLUESSE));
        }
        return 1;
    case BMD_VORSCHAU_GROSS: VorschauEntfernen(); return 1;
    default: return 0;
    }
}

void BmdVorschauOptionenAn() { bmdBilder[wiDlgFenster()].optionenAn = true; }

void BmdVorschauEnde()
{
    // The large preview is removed only when it belongs to this dialog, so closing one dialog
    // leaves another's preview open.
    if (VorschauFenster() != 0 && GetParent(VorschauFenster()) == wiDlgFenster()) VorschauEntfernen();
    bmdBilder.erase(wiDlgFenster());
}

bool BmdKlasse(const appgeraet& g, int klasse)
{
    // Class 1 has no n1 and no sub parts, class 2 has no n1 but sub parts, and from 3 on the class
    // means n1 == klasse - 2, e.g. class 3 matches n1 1.
    switch (klasse) {
    case 0: return true;
    case 1: return g.n1 == 0 && BtlUnterAnzahl(g.id) == 0;
    case 2: return g.n1 == 0 && BtlUnterAnzahl(g.id) > 0;
    default: return g.n1 == klasse - 2;
    }
}

void BmdSpringen(const char* ze, double x, double y)
{
    // Jumping into another drawing first asks; if declined, nothing happens, otherwise its path is
    // built from the current drawing's with endungsetzen and an open command is queued before the
    // start point is set.
    if (strvgl(ze, AppZeiName()) != 0) {
        if (wiFrage(TextNr1000(321)) != 1) return;
        char pfad[VERSUP + 1];
        strkopie(pfad, sizeof pfad, ZeiName(), VERSUP);
        endungsetzen(pfad, sizeof pfad, ze);
        BefEinreihenText(104, pfad);  // ZO
    }
    StartpunktSetzen(x, y);
}
