// The dialogs of the defaults sets: "VorListeGB" chooses the set, the
// language and the identifier norm; "VorEditGB" edits the keys of one key
// group, each change stored at once. Prefix `Vgb` (file-static helpers
// `vgbd`). May call every lower folder, modus.h (NachEinstellungen,
// BefehlVerteilen) and the control names resources/velmo/anw_ids.h.
//
// VorEditGB stores every change at once ("AP-" keys straight into the ini
// file); OK writes the set, Cancel only closes, and the changes of the set
// go with the store when the dialog was its last user.
#include "frame/vgbdlg.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/apstil.h"
#include "config/datwache.h"
#include "config/reaktion.h"
#include "config/sperre.h"
#include "config/verordner.h"
#include "config/verzeich.h"
#include "config/vorgabdb.h"
#include "config/vorgaben.h"
#include "config/vgbziel.h"
#include "controls/elseite.h"
#include "frame/modus.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/dateien/shell.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "resources/velmo/anw_ids.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/wibild.h"
#include "winlib/winbib.h"

namespace {

std::string vgbdTrim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Paths compare with '/' and '\' alike.
bool vgbdPfadGleich(std::string a, std::string b)
{
    for (char& c : a) if (c == '\\') c = '/';
    for (char& c : b) if (c == '\\') c = '/';
    return a == b;
}

// ---- VorListeGB --------------------------------------------------------------------------------
struct VgbdWahl {
    std::vector<std::string> pfade;
    std::vector<int> sprachen;   // language number of each row of VGL_SPRACHE
    bool setGeaendert = false;
    bool spracheGeaendert = false;
    bool normGeaendert = false;
};
VgbdWahl vgbdW;

void vgbdSetZeile(const char* pfad, const char* anzeige, void*)
{
    char zeile[VGBANZEIGESUP + MAX_PATH + 2];
    std::snprintf(zeile, sizeof zeile, "%-80s%s", anzeige, pfad);
    wiListeAnhaengen(VGL_SAETZE, zeile);
    vgbdW.pfade.emplace_back(pfad);
}

void vgbdPfadZeigen()
{
    int i = wiListeWahl(VGL_SAETZE);
    const std::string p = i >= 0 && i < static_cast<int>(vgbdW.pfade.size()) ? vgbdW.pfade[static_cast<size_t>(i)] : "";
    wiTextSetzen(VGL_PFAD, p.c_str());
}

void vgbdSprachen()
{
    wiComboLeeren(VGL_SPRACHE);
    vgbdW.sprachen.clear();
    std::vector<SprZeile> zeilen;
    std::string pfad;
    // Read short: no languages, so the current one is taken.
    if (SprDateiLesen(&zeilen, &pfad) == -2) wiMeldung("Kann %s nicht lesen.", pfad.c_str());
    for (const SprZeile& z : zeilen) {
        std::string t = vgbdTrim(z.text);
        if (t.empty()) continue;
        wiComboAnhaengen(VGL_SPRACHE, t.c_str());
        vgbdW.sprachen.push_back(std::atoi(t.c_str()));
    }
    for (size_t i = 0; i < vgbdW.sprachen.size(); ++i) {
        if (vgbdW.sprachen[i] == SprNummer()) wiComboWahlSetzen(VGL_SPRACHE, static_cast<int>(i));
    }
}

int vgbdWahlInit(int, const char* const*)
{
    vgbdW = VgbdWahl{};
    wiDlgPosLaden("VorListeGB");
    vgbdSprachen();
    wiComboLeeren(VGL_NORM);
    for (int n = 0; n < 2; ++n) {
        char name[100];
        BMNormName(n, name, sizeof name);
        wiComboAnhaengen(VGL_NORM, name);
    }
    wiComboWahlSetzen(VGL_NORM, BMNorm());
    wiListeLeeren(VGL_SAETZE);
    VgbSetsAuflisten(vgbdSetZeile, nullptr);
    int wahl = 0;
    for (size_t i = 0; i < vgbdW.pfade.size(); ++i) {
        if (vgbdPfadGleich(vgbdTrim(vgbdW.pfade[i]), VgbSetPfadZeiger())) {
            wahl = static_cast<int>(i);
            break;
        }
    }
    wiListeWahlSetzen(VGL_SAETZE, wahl);
    vgbdPfadZeigen();
    vgbdW.setGeaendert = vgbdW.spracheGeaendert = vgbdW.normGeaendert = false;
    return 0;
}

int vgbdWahlExit()
{
    wiDlgPosSichern("VorListeGB");
    return 0;
}

void vgbdWahlOk()
{
    int i = wiListeWahl(VGL_SAETZE);
    if (vgbdW.setGeaendert && i >= 0 && i < static_cast<int>(vgbdW.pfade.size())) {
        const std::string& pfad = vgbdW.pfade[static_cast<size_t>(i)];
        size_t s = pfad.find_last_of("/\\");
        std::string name = pfad.substr(s == std::string::npos ? 0 : s + 1);
        size_t p = name.rfind('.');
        if (p != std::string::npos) name.resize(p);
        VgbSetSetzen(name.c_str(), pfad.c_str());
        DatWechselZaehlen();
        OrdnerEinstLaden();
    }
    if (vgbdW.spracheGeaendert) {
        int k = wiComboWahl(VGL_SPRACHE);
        if (k >= 0 && k < static_cast<int>(vgbdW.sprachen.size())) SprSetzen(vgbdW.sprachen[static_cast<size_t>(k)]);
        NachEinstellungen();
    }
    if (vgbdW.normGeaendert) {
        BMNormSetzen(wiComboWahl(VGL_NORM));
        NachEinstellungen();
    }
    BefehlVerteilen(2998, 1);
    wiDlgSchliessen();
}

int vgbdWahlBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // The set list and both combo boxes are drawn in the list look.
    if (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM) {
        return ElsLbZeichnen(VGL_SAETZE, nullptr, nachricht, wp, lp) || ElsCbZeichnen(VGL_SPRACHE, nullptr, nachricht, wp, lp) ||
               ElsCbZeichnen(VGL_NORM, nullptr, nachricht, wp, lp);
    }
    if (nachricht != WM_COMMAND) return 0;
    int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case VGL_SAETZE:
        if (code == LBN_SELCHANGE) {
            vgbdPfadZeigen();
            vgbdW.setGeaendert = true;
        } else if (code == LBN_DBLCLK) {
            vgbdWahlOk();
        }
        break;
    case VGL_SPRACHE: if (code == CBN_SELCHANGE) vgbdW.spracheGeaendert = true; break;
    case VGL_NORM: if (code == CBN_SELCHANGE) vgbdW.normGeaendert = true; break;
    case 1: case VGL_OK: vgbdWahlOk(); break;
    case 2: case VGL_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// ---- VorEditGB ---------------------------------------------------------------------------------
inline constexpr int VGBDINFOSUP = 10;

struct VgbdEdit {
    std::string gruppe;
    VgbDb db;
    std::vector<const VgbDbSchluessel*> zeilen;
    bool fuellen = false;  // the dialog sets edit VGE_WERT itself
    // The row shown: its value was a whole number when shown, so the
    // program reads it as one; a typed value that is none is not stored.
    int zeile = -1;
    bool zahl = false;
};
VgbdEdit vgbdE;

// A whole number as the program reads it (sign, digits, nothing after),
// within an int: what is stored is then what applies.
bool vgbdGanzeZahl(const std::string& w)
{
    size_t i = w[0] == '+' || w[0] == '-' ? 1 : 0;
    if (i >= w.size() || w.size() - i > 18) return false;
    for (size_t k = i; k < w.size(); ++k)
        if (w[k] < '0' || w[k] > '9') return false;
    const long long v = std::strtoll(w.c_str(), nullptr, 10);
    return v >= INT_MIN && v <= INT_MAX;
}

// The typed value of a number key that cannot apply: said, the field keeps
// the keys with its text selected. True when the value is fine.
bool vgbdWertPruefen()
{
    if (!vgbdE.zahl) return true;
    char wert[201] = "", schl[21] = "";
    wiTextHolen(VGE_WERT, wert, 200);
    wiTextHolen(VGE_NAME, schl, 20);
    const std::string w = vgbdTrim(wert);
    if (vgbdGanzeZahl(w)) return true;
    wiMeldung("Der Wert \"%s\" gilt nicht f\xFCr die Vorgabe %s: sie erwartet eine ganze Zahl von %d bis %d.\n\n"
              "Der Wert wird nicht \xFC" "bernommen.",
              w.c_str(), vgbdTrim(schl).c_str(), INT_MIN, INT_MAX);
    wiItemFokus(VGE_WERT);
    SendMessage(wiItem(VGE_WERT), EM_SETSEL, 0, -1);
    return false;
}

std::string vgbdWert(const std::string& schluessel)
{
    char wert[VGBZEILESUP + 1] = "";
    VgbFehlMeldung(0);
    VgbText(schluessel.c_str(), wert, VGBZEILESUP);
    VgbFehlMeldung(1);
    return wert;
}

// Pixels `text` takes in the font of `feld`.
int vgbdBreite(HWND feld, const std::string& text)
{
    HDC dc = GetDC(feld);
    if (!dc) return 0;
    // A field without a font of its own draws in the dialogs' system font.
    HGDIOBJ schrift = static_cast<HGDIOBJ>(SendMessage(feld, WM_GETFONT, 0, 0));
    HGDIOBJ alt = SelectObject(dc, schrift ? schrift : plDialogSystemSchrift());
    SIZE g{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &g);
    if (alt) SelectObject(dc, alt);
    ReleaseDC(feld, dc);
    return g.cx;
}

// The info lines as the fields show them: a line wider than its field goes
// on at its blanks in the fields below, so a long description is read
// whole (a single word that does not fit keeps a line of its own).
std::vector<std::string> vgbdInfoZeilen(const VgbDbSchluessel& s)
{
    std::vector<std::string> r;
    HWND feld = GetDlgItem(wiDlgFenster(), VGE_INFO_0);
    RECT k{};
    if (feld) GetClientRect(feld, &k);
    for (const VgbDbInfo& info : s.info) {
        if (!feld || k.right <= 0 || vgbdBreite(feld, info.text) <= k.right) {
            r.push_back(info.text);
            continue;
        }
        std::string z;
        size_t i = 0;
        while (i < info.text.size()) {
            const size_t e = std::min(info.text.find(' ', i), info.text.size());
            const std::string wort = info.text.substr(i, e - i);
            i = e + 1;
            if (wort.empty()) continue;
            const std::string probe = z.empty() ? wort : z + " " + wort;
            if (!z.empty() && vgbdBreite(feld, probe) > k.right) {
                r.push_back(z);
                z = wort;
            } else {
                z = probe;
            }
        }
        r.push_back(z);
    }
    return r;
}

void vgbdZeileZeigen()
{
    int i = wiListeWahl(VGE_SCHLUESSEL);
    const VgbDbSchluessel* s =
        i >= 0 && i < static_cast<int>(vgbdE.zeilen.size()) ? vgbdE.zeilen[static_cast<size_t>(i)] : nullptr;
    vgbdE.zeile = s ? i : -1;
    vgbdE.fuellen = true;
    wiTextSetzen(VGE_TITEL, s ? s->titel.c_str() : "");
    wiTextSetzen(VGE_NAME, s ? s->schluessel.c_str() : "");
    std::string wert;
    if (s) {
        wert = vgbdWert(s->schluessel);
        size_t p = s->schluessel.find("StDef");
        if (p != std::string::npos && vgbdTrim(wert).empty()) {
            std::string pix = s->schluessel, rgb = s->schluessel;
            pix.replace(p, 5, "StPix");
            rgb.replace(p, 5, "StRGB");
            wert = vgbdWert(pix) + " " + vgbdWert(rgb);
        }
    }
    wiTextSetzen(VGE_WERT, wert.c_str());
    vgbdE.zahl = s && vgbdGanzeZahl(vgbdTrim(wert));
    const std::vector<std::string> info = s ? vgbdInfoZeilen(*s) : std::vector<std::string>{};
    for (int k = 0; k < VGBDINFOSUP; ++k) {
        const bool da = k < static_cast<int>(info.size());
        wiTextSetzen(VGE_INFO_0 + k, da ? info[static_cast<size_t>(k)].c_str() : "");
    }
    vgbdE.fuellen = false;
}

void vgbdSpeichern()
{
    char schl[21] = "", wert[201] = "";
    wiTextHolen(VGE_NAME, schl, 20);
    wiTextHolen(VGE_WERT, wert, 200);
    std::string s = vgbdTrim(schl), w = vgbdTrim(wert);
    if (s.empty()) return;
    // Half typed ("-", "12x") the store keeps the value before; leaving the
    // row or OK says it.
    if (vgbdE.zahl && !vgbdGanzeZahl(w)) return;
    VgbSetzen(s.c_str(), w.c_str());
}

int vgbdEditInit(int, const char* const*)
{
    char hilfe[DLGNAMESUP + 1];
    std::snprintf(hilfe, sizeof hilfe, "VorEditGB-%s", vgbdE.gruppe.c_str());
    wiDlgHilfeSetzen(wiDlgFenster(), hilfe);
    wiDlgPosLaden("VorEditGB");
    VgbOeffnen();
    char pfad[MAX_PATH + 1];
    PfadProgramm(pfad, sizeof pfad, "Vorgaben.txt");
    vgbdE.db = VgbDb{};
    vgbdE.zeilen.clear();
    wiGrenzenSetzen({{3000, 200}, {3002, 20}});
    if (VgbDbLaden(pfad, vgbdE.db) < 0) {
        wiMeldung("Datei %s fehlt.", pfad);
        return 0;
    }
    const VgbDbGruppe* g = VgbDbGruppeSuchen(vgbdE.db, vgbdE.gruppe.c_str());
    // The file the page changes: a shipped set is changed in the project.
    std::string setPfad = VgbSchreibPfad();
    if (setPfad.size() > 32) setPfad = "..." + setPfad.substr(setPfad.size() - 29);
    std::string titel = setPfad + " - " + (g ? g->titel : vgbdE.gruppe);
    wiDlgTitelSetzen(titel.c_str());
    wiListeLeeren(VGE_SCHLUESSEL);
    if (g) vgbdE.zeilen = VgbDbGruppenSchluessel(vgbdE.db, *g);
    for (const VgbDbSchluessel* s : vgbdE.zeilen) {
        char zeile[300];
        std::snprintf(zeile, sizeof zeile, "%-80s%s", s->titel.c_str(), s->schluessel.c_str());
        wiListeAnhaengen(VGE_SCHLUESSEL, zeile);
    }
    wiListeWahlSetzen(VGE_SCHLUESSEL, 0);
    vgbdZeileZeigen();
    // Once shown the fields measure in the font they are drawn with: the
    // info lines are broken again then.
    PostMessage(wiDlgFenster(), WM_COMMAND, MAKEWPARAM(VGE_SCHLUESSEL, LBN_SELCHANGE), 0);
    return 0;
}

int vgbdEditExit()
{
    wiDlgPosSichern("VorEditGB");
    VgbSchliessen();
    return 0;
}

int vgbdEditBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case VGE_SCHLUESSEL:
        if (code != LBN_SELCHANGE) break;
        // A row left with a value that cannot apply stays shown.
        if (vgbdE.zeile >= 0 && wiListeWahl(VGE_SCHLUESSEL) != vgbdE.zeile && !vgbdWertPruefen()) {
            wiListeWahlSetzen(VGE_SCHLUESSEL, vgbdE.zeile);
            break;
        }
        vgbdZeileZeigen();
        break;
    case VGE_WERT: if (code == EN_CHANGE && !vgbdE.fuellen) vgbdSpeichern(); break;
    case 1: case VGE_OK:
        if (!vgbdWertPruefen()) break;
        // A set of a project another program holds locked is not written
        // here, as its sheets are not; the dialog stays with its edits.
        if (const std::string ziel = VgbSchreibPfad(); VgbGeaendert() && PrjSperreFremdFuer(ziel.c_str())) {
            wiMeldung("%s\n\nDer Vorgabensatz %s wird nicht gespeichert.", PrjSperreText().c_str(), ziel.c_str());
            break;
        }
        // A set that cannot be written (VgbSchreiben said why) stays open
        // with its edits.
        if (VgbSchreiben() < 0) break;
        DatWechselZaehlen();
        OrdnerEinstLaden();
        wiDlgSchliessen();
        break;
    case 2: case VGE_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

}  // namespace

void VgbWahlDialog()
{
    wiDlgOeffnen("VorListeGB", vgbdWahlInit, vgbdWahlExit, vgbdWahlBefehl);
}

void VgbGruppeEditieren(const char* gruppe)
{
    vgbdE.gruppe = gruppe != nullptr ? gruppe : "";
    wiDlgOeffnen("VorEditGB", vgbdEditInit, vgbdEditExit, vgbdEditBefehl);
}
