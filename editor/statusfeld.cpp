// The editor page's status fields; see statusfeld.h.
#include "editor/pruefnaht.h"
#include "editor/statusfeld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/ctlkern.h"
#include "editor/baubf.h"
#include "editor/befausf.h"
#include "editor/edmeld.h"
#include "editor/edtseite.h"
#include "editor/eingabe.h"
#include "editor/history.h"
#include "editor/kontext.h"
#include "editor/leiste.h"
#include "model/beffifo.h"
#include "model/einstell.h"
#include "output/ansicht.h"
#include "output/schrift.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/gdi/gdi.h"
#include "platform/basis/kopierdaten.h"
#include "platform/gdi/systemwerte.h"
#include "platform/fenster/menue.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/ressource.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/anwdaten.h"
#include "winlib/dialog.h"
#include "winlib/tbarhaken.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"

namespace {

// Record codes handed to the queue calls below; StatusfeldWahl returns the code it queued, or 0
// when it queued nothing.
enum : int {
    SF_BA = 21, SF_MS = 13, SF_LAY = 15, SF_ST = 25, SF_SA = 26, SF_SL = 27, SF_TG = 30, SF_TR = 31, SF_TV = 32,
    SF_TS = 34, SF_BD = 35, SF_TD = 36, SF_TAR = 37, SF_MEN = 114, SF_STA = 140, SF_SW = 142, SF_MKT = 145,
    SF_RLG = 146,
};

constexpr int SF_LINKS = 2;         // left margin, dialog units
constexpr int SF_RAND = 18;         // room kept right of value fields
// sfFokusAnmelden fills slots 2 up to 19 with value fields; slots 0 and 1 are left alone here.
constexpr int SF_ZUSTANDSUP = 20;   // focus slots

// One row per field index n, which is also the control id offset (STATUSFELDID + n). Caption rows
// (beschriftung 1) sit 11 units lower at the same x as the following value field and do not
// advance x. Example: row 3 has basis 24 and dezA 1, so with 2 decimals StatusfeldBreite gives 24
// + 4*1*2 = 32 units.
const StatusfeldZeile sfTabelle[STATUSFELDSUP] = {
    {7, -1, 1, 0, 0, 0, "Cursor"},       {6, -1, 0, 0, 0, 2, ""},           {1, 60, 1, 0, 0, 0, "Koordinaten"},
    {2, 24, 0, 1, 0, 2, "1"},            {2, 24, 0, 1, 0, 10, "1"},         {1, 60, 1, 0, 0, 0, "Schrittweite"},
    {2, 20, 0, 1, 0, 2, "1"},            {2, 20, 0, 1, 0, 10, "1"},         {1, 40, 1, 0, 0, 0, "Massstab"},
    {2, 28, 0, 0, 0, 10, "2"},           {1, 16, 1, 0, 0, 0, "Stift"},      {2, 12, 0, 0, 0, 2, "0"},
    {6, 20, 0, 0, 0, 10, ""},            {1, 24, 1, 0, 0, 0, "Strichart"},  {2, 8, 0, 0, 0, 2, "0"},
    {6, 20, 0, 0, 0, 10, ""},            {1, 20, 1, 0, 0, 0, "L\xE4nge"},   {2, 20, 0, 1, 0, 10, "1"},
    {1, 28, 1, 0, 0, 0, "Textgr\xF6sse"}, {2, 20, 0, 1, 0, 10, "1"},         {1, 28, 1, 0, 0, 0, "Richtung"},
    {2, 16, 0, 0, 1, 10, "0"},           {1, 28, 1, 0, 0, 0, "Verh\xE4ltnis"}, {2, 16, 0, 0, 0, 14, "1"},
    {1, 24, 1, 0, 0, 0, "Schrift"},      {2, 12, 0, 0, 0, 2, "0"},          {8, 80, 0, 0, 0, 10, ""},
    {1, 28, 1, 0, 0, 0, "Bauteile"},     {2, 16, 0, 0, 0, 10, "T"},         {1, 28, 1, 0, 0, 0, "Textdatei"},
    {2, 52, 0, 0, 0, 10, "T"},           {1, 24, 1, 0, 0, 0, "Layer"},      {2, 12, 0, 0, 0, 2, "0"},
    {1, 40, 0, 0, 0, 10, ""},            {1, 28, 1, 0, 0, 0, "Standard"},   {6, 16, 0, 0, 0, 10, "BMPSTA"},
};

// Per-window state, indexed like sfTabelle.
struct SfFeld {
    HWND fenster = 0;
    int x = 0, breite = 0;  // dialog units
    // The procedure replaced by StatusfeldProc, put back in StatusfelderEnde; it stays nullptr for
    // art 6 buttons, which are not subclassed.
    WNDPROC alt = nullptr;
    // Set by StatusfelderLayout; only shown fields enter the focus ring.
    bool gezeigt = false;
    std::string gezeigtText;  // invariant 1: as the field gives it back
    // Compared with the fresh value in StatusfelderAktualisieren so that unchanged fields are not
    // rewritten.
    std::string soll;         // the value text last written
};

// The single instance sf holds all fields; StatusfelderEnde resets it as a whole, and a zero seite
// makes StatusfeldKommando and StatusfelderLayout do nothing.
struct SfZustand {
    HWND seite = 0;
    SfFeld felder[STATUSFELDSUP];
    // Counted by sfSchreiben and returned by StatusfelderAktualisieren, which zeroes it first.
    int geschrieben = 0;
    // The last dy given to StatusfelderVerschieben; sfPopup uses it to place the popup under the
    // moved row.
    int zeilenVersatz = 0;
    bool aussen = false;  // the message about a typed point off the sheet stands
};
SfZustand sf;

// Art 2 fields are the ones that get WS_TABSTOP, the page font and the typed-value handling; art 3
// and 6 share a class, as do 4 and 5, and every other art falls to the default.
const char* sfKlasse(int art)
{
    switch (art) {
    case 2: return "ORVAEDIT";
    case 3:
    case 6: return "ORVAGRBU";
    case 4:
    case 5: return "ORVADISP";
    default: return "ORVASHOW";
    }
}

// Decimal counts for widths and values: sfA feeds dezA and the shown decimals, sfB feeds dezB.
int sfA() { return EdEinst()->nk; }
int sfB() { return EdEinst()->wnk; }

std::string sfFormat(const char* f, double v)
{
    // snprintf cuts anything past 59 characters.
    char t[60];
    std::snprintf(t, sizeof t, f, v);
    return t;
}

std::string sfZahl(double v, int dezimalen)
{
    char f[10];
    // The clamp keeps the built format within its 10 bytes. Example: dezimalen 3 gives "%.3f", so
    // 1.23456 becomes "1.235"; dezimalen 7 is held to 4.
    std::snprintf(f, sizeof f, "%%.%df", std::clamp(dezimalen, 0, 4));
    // The plain form: the field shows it with the locale's separators.
    return sfFormat(f, v);
}

std::string sfGanz(int v) { return std::to_string(v); }

// A typed point off the sheet is said (the view cannot reach it there); the
// message goes again once the point is back on the sheet.
void sfPunktPruefen(double x, double y)
{
    // Only this function's own message is cleared, so an unrelated status message survives a point
    // that lies on the sheet.
    if (AnsichtPunktImBlatt(x, y)) {
        if (sf.aussen) StatusLeeren();
        sf.aussen = false;
        return;
    }
    double r[4];
    // r holds two opposite corners; the message reports the width |r2 - r0| and height |r3 - r1|
    // without decimals.
    AnsichtRandHolen(r);
    // Written as the fields show numbers, with the decimal comma.
    const auto zahl = [](double v, int d) {
        char t[40];
        std::snprintf(t, sizeof t, "%.*f", d, v);
        for (char* p = t; *p; ++p)
            if (*p == '.') *p = ',';
        return std::string(t);
    };
    // Example: with 2 decimals x 12.5 reads "12,50".
    const int d = std::clamp(sfA(), 0, 4);
    const std::string t = "Der Punkt " + zahl(x, d) + " / " + zahl(y, d) + " liegt au\xDF" "erhalb des Blatts (" +
                          zahl(std::fabs(r[2] - r[0]), 0) + " x " + zahl(std::fabs(r[3] - r[1]), 0) + ").";
    StatusNotiz(t.c_str());
    // Remembered so that the next point typed on the sheet clears the message.
    sf.aussen = true;
}

std::string sfFeldText(int n)
{
    // At most EINGABESUP characters are read; a row without a window gives "".
    char t[EINGABESUP + 1] = "";
    if (sf.felder[n].fenster) GetWindowText(sf.felder[n].fenster, t, sizeof t);
    std::string s = t;
    // Trims spaces and tabs at both ends; "  12,5 " becomes "12,5". An all-blank text becomes
    // empty here, and the min below keeps the second erase within the string.
    s.erase(s.find_last_not_of(" \t") + 1);
    s.erase(0, std::min(s.find_first_not_of(" \t"), s.size()));
    return s;
}

double sfWert(int n) { return EingabeZahl(sfFeldText(n)); }
int sfGanzWert(int n) { return EingabeGanz(sfFeldText(n)); }

// What field n shows now ("" for fields without a value).
std::string sfSoll(int n)
{
    // Read afresh on every call; the switch covers only rows that carry a value, plus the faces
    // and names.
    const STT* s = BefAktZustand();
    const BEFRASTER* r = BefRasterWerte();
    char name[100] = "";
    switch (n) {
    case 1: return StatusfeldCursorBild(CursorModus(), wiGrosseSchrift());
    // Coordinates are shown relative to mkx/mky; StatusfeldUebernehmen adds the offsets back.
    case 3: return sfZahl(s->x - r->mkx, sfA());
    case 4: return sfZahl(s->y - r->mky, sfA());
    case 6: return sfZahl(r->swx, sfA());
    case 7: return sfZahl(r->swy, sfA());
    case 9: return sfZahl(s->msf, 2);
    case 11: return sfGanz(s->st);
    // Row 11 shows the raw pen number while its face in row 12 is held to 1..VISTIFTSUP.
    case 12: return sfGanz(std::clamp(s->st, 1, VISTIFTSUP));
    case 14: return sfGanz(s->sa);
    // A bitmap name from the clamped style: sa 3 gives "SA3_G", and sa 12 gives "SA7_G".
    case 15: return "SA" + std::to_string(std::clamp(s->sa, 0, 7)) + "_G";
    case 17: return sfZahl(s->sl, sfA());
    case 19: return sfZahl(s->tg, sfA());
    // tr is kept in tenths: 450 is shown as "45.0".
    case 21: return sfZahl(s->tr / 10.0, 1);
    case 23: return sfZahl(s->tv, 1);
    case 25: return sfGanz(s->ts);
    case 26:
        SchriftName(std::clamp(s->ts, 0, 9), name, sizeof name);
        return name;
    case 28: return s->bd;
    case 30: return s->td;
    case 32: return sfGanz(s->layer);
    case 33:
        LayerName(std::clamp(s->layer, 1, 20), name);
        return name;
    default: return "";
    }
}

// The pen's face: a stroke in its colour and width (up to 6 pixels) on the
// button face, handed to the button as a bitmap.
void sfStiftBild(HWND knopf, int stift)
{
    RECT k;
    GetClientRect(knopf, &k);
    // Two pixels less than the client area on each axis, but never below 1, so the bitmap is never
    // empty.
    const int b = std::max<int>(1, k.right - 2), h = std::max<int>(1, k.bottom - 2);
    const VISTIFT& v = ViEinst()->stift[std::clamp(stift, 1, VISTIFTSUP) - 1];
    HDC schirm = GetDC(0);
    HBITMAP bild = CreateCompatibleBitmap(schirm, b, h);
    HDC dc = CreateCompatibleDC(schirm);
    // The screen DC is needed only to make the compatible bitmap and DC, so it goes back at once.
    ReleaseDC(0, schirm);
    HGDIOBJ altBild = SelectObject(dc, bild);
    HBRUSH grund = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    RECT r{0, 0, b, h};
    FillRect(dc, &r, grund);
    DeleteObject(grund);
    HPEN stiftGdi = CreatePen(PS_SOLID, std::clamp(v.breite, 1, 6), RGB(v.r, v.g, v.b));
    HGDIOBJ altStift = SelectObject(dc, stiftGdi);
    // The stroke runs at mid height with 3 pixels left free at each end.
    MoveToEx(dc, 3, h / 2, nullptr);
    LineTo(dc, b - 3, h / 2);
    SelectObject(dc, altStift);
    DeleteObject(stiftGdi);
    // The bitmap is deselected before the DC is deleted, so it can be sent and then deleted on its
    // own.
    SelectObject(dc, altBild);
    DeleteDC(dc);
    uint32_t handle = static_cast<uint32_t>(bild);
    // The handle goes as 4 bytes with dwData 1; SendMessage returns only after the button has
    // handled it, and the bitmap is deleted right after.
    COPYDATASTRUCT cd{1, 4, &handle};
    SendMessage(knopf, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
    DeleteObject(bild);
}

void sfSchreiben(int n, const std::string& text)
{
    // A row with no window is skipped and not counted.
    SfFeld& f = sf.felder[n];
    if (!f.fenster) return;
    // Both texts are set before the write; for art 2 gezeigtText is replaced below with what the
    // field gives back.
    f.gezeigtText = text;
    f.soll = text;
    ++sf.geschrieben;
    if (n == 1) {
        // Tells the cursor-mode code which mode the face now shows.
        CursorModusGezeigt(CursorModus());
        TbarBildSetzen(f.fenster, text.c_str());
    } else if (n == 12) {
        sfStiftBild(f.fenster, std::atoi(text.c_str()));
    } else if (n == 15) {
        // The style face is handed over as text: a fixed prefix followed by the bitmap name from
        // sfSoll.
        SetWindowText(f.fenster, ("\x1b" "B " + text).c_str());
    } else {
        SetWindowText(f.fenster, text.c_str());
        // Reading back keeps invariant 1, so the typing check in StatusfelderAktualisieren
        // compares like with like.
        if (sfTabelle[n].art == 2) f.gezeigtText = sfFeldText(n);  // as the field gives it back
    }
}

// ---- popups ------------------------------------------------------------------------------

constexpr int SF_EINST = 1100;

void sfEinfuegen(HMENU m, UINT id, const std::string& text)
{
    // Inserts before the last item (the settings item), so items keep their call order; with an
    // empty menu or a single item the position is 0.
    InsertMenu(m, static_cast<UINT>(std::max(0, GetMenuItemCount(m) - 1)), MF_BYPOSITION | MF_STRING, id, text.c_str());
}

// The dynamic items before the settings item.
void sfPunkte(int n, HMENU m)
{
    // Ids are 1000 + i, so StatusfeldWahl recovers i as wahl - 1000. Empty names are skipped, and
    // fonts count from 0 while pens and layers count from 1.
    char name[100];
    switch (n) {
    case 11:
        for (int i = 1; i <= 9; ++i) {
            name[0] = '\0';
            StiftName(i, name);
            if (name[0] != '\0') sfEinfuegen(m, static_cast<UINT>(1000 + i), name);
        }
        break;
    case 14:
        for (int i = 1; i <= 7; ++i) sfEinfuegen(m, static_cast<UINT>(1000 + i), "Strichart " + std::to_string(i));
        break;
    case 25:
        for (int i = 0; i <= 9; ++i) {
            name[0] = '\0';
            SchriftName(i, name, sizeof name);
            if (name[0] != '\0') sfEinfuegen(m, static_cast<UINT>(1000 + i), std::to_string(i) + "   " + name);
        }
        break;
    case 32:
        for (int i = 1; i <= 20; ++i) {
            name[0] = '\0';
            LayerName(i, name);
            if (name[0] != '\0') sfEinfuegen(m, static_cast<UINT>(1000 + i), std::to_string(i) + " " + name);
        }
        break;
    default: break;
    }
}

void sfPopup(int n)
{
    const std::string name = StatusfeldMenue(n);
    // Rows without a menu do nothing, except 28 and 30, which queue the settings record with menu
    // 1103.
    if (name.empty()) {
        if (n == 28 || n == 30) BefEinreihenInt(SF_MEN, 1103);
        return;
    }
    HMENU m = LoadMenu(GetModuleHandle(nullptr), name.c_str());
    if (!m) return;
    HMENU p = GetSubMenu(m, 0);
    sfPunkte(n, p);
    wiMenuTexteUmschreiben(p);
    // Placed at the field's left edge, 11 units below the status top plus the row offset, in page
    // client coordinates until ClientToScreen.
    POINT pt{wiDlgEinheit(SF_LINKS + sf.felder[n].x), wiDlgEinheit(LayoutStatusOben() + 11 + sf.zeilenVersatz)};
    ClientToScreen(sf.seite, &pt);
    // TPM_RETURNCMD returns the chosen id (0 when cancelled) without posting WM_COMMAND.
    const int wahl = TrackPopupMenu(p, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, 0, sf.seite, nullptr);
    // The menu is freed before the choice is acted on; only the returned id is still needed.
    DestroyMenu(m);
    if (wahl > 0) StatusfeldWahl(n, wahl);
}

LRESULT CALLBACK StatusfeldProc(HWND fenster, UINT nachricht, WPARAM wp, LPARAM lp)
{
    // The row comes back from the control id given in StatusfelderAnlegen.
    const int n = static_cast<int>(GetDlgCtrlID(fenster)) - STATUSFELDID;
    // A window outside the table, or one not subclassed, has no saved procedure to call.
    if (n < 0 || n >= STATUSFELDSUP || !sf.felder[n].alt) return DefWindowProc(fenster, nachricht, wp, lp);
    WNDPROC alt = sf.felder[n].alt;
    switch (nachricht) {
    case WM_SETFOCUS: FokusSuchen(fenster); break;
    // Asking for Tab keeps the dialog manager from taking it, so the focus ring moves instead.
    case WM_GETDLGCODE: return CallWindowProc(alt, fenster, nachricht, wp, lp) | DLGC_WANTTAB;
    case WM_KEYDOWN:
        if (wp == VK_TAB) {
            // GetKeyState is negative while Shift is held, which steps backwards.
            FokusWeiter(GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
        break;
    case WM_CHAR:
        // The Tab character is swallowed so the field never receives it after the key was handled.
        if (wp == '\t') return 0;
        // Enter and Esc (27) both hand focus back to slot 0.
        if (wp == '\r' || wp == 27) {
            FokusSetzen(0);
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // Double clicks open the popup only for rows 3 to 32; sfPopup itself ignores rows without
        // a menu.
        if (n >= 3 && n <= 32) {
            sfPopup(n);
            return 0;
        }
        break;
    default: break;
    }
    return CallWindowProc(alt, fenster, nachricht, wp, lp);
}

// A caption is at least as wide as its text in the small font.
int sfBeschriftungBreite(const char* text, int breite)
{
    HDC dc = GetDC(sf.seite);
    if (!dc) return breite;
    HGDIOBJ alt = SelectObject(dc, ctlSchrift(2));
    SIZE g{0, 0};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &g);
    SelectObject(dc, alt);
    ReleaseDC(sf.seite, dc);
    // Pixels per dialog unit, taken from 100 units for precision. Example: a 90-pixel text at 1.5
    // pixels per unit needs 60 + 3 = 63 units, unless the table width is larger.
    const double proDu = wiDlgEinheit(100) / 100.0;
    return std::max(breite, static_cast<int>(std::ceil(g.cx / proDu)) + 3);
}

void sfFokusAnmelden()
{
    // All slots 2 to 19 are cleared first, so hidden fields drop out of the ring.
    for (int s = 2; s < SF_ZUSTANDSUP; ++s) FokusAnmelden(s, 0);
    int slot = 2;
    // Visible art 2 and 3 fields fill the slots in table order; any past slot 19 are not
    // registered.
    for (int n = 0; n < STATUSFELDSUP && slot < SF_ZUSTANDSUP; ++n) {
        const int art = sfTabelle[n].art;
        if ((art == 2 || art == 3) && sf.felder[n].gezeigt) FokusAnmelden(slot++, sf.felder[n].fenster);
    }
}

}  // namespace

// An out-of-range n gives the first or last row rather than reading outside the table.
const StatusfeldZeile& StatusfeldTabelle(int n) { return sfTabelle[std::clamp(n, 0, STATUSFELDSUP - 1)]; }

int StatusfeldBreite(int n, int a, int b)
{
    const StatusfeldZeile& z = StatusfeldTabelle(n);
    // A basis of -1 takes the left bar's width.
    const int basis = z.basis < 0 ? LayoutLinksBreite() : z.basis;
    return basis + 4 * z.dezA * a + 8 * z.dezB * b;
}

int StatusfeldZehntel(double grad)
{
    // Rounds to tenths and wraps into 0..3599: -90.04 gives -900, then 2700; 360.0 gives 0.
    long z = std::lround(grad * 10.0) % 3600;
    if (z < 0) z += 3600;
    return static_cast<int>(z);
}

int StatusfelderAnlegen()
{
    // Any earlier fields are torn down first, so calling this twice leaves one set of windows.
    StatusfelderEnde();
    sf.seite = EdtFenster();
    if (!sf.seite) return 0;
    int x = 0;
    int beschriftungEnde = 0;  // a caption never runs into the next one
    for (int n = 0; n < STATUSFELDSUP; ++n) {
        const StatusfeldZeile& z = sfTabelle[n];
        SfFeld& f = sf.felder[n];
        // A caption starts no further left than the previous caption's end.
        if (z.beschriftung) x = std::max(x, beschriftungEnde);
        f.x = x;
        f.breite = StatusfeldBreite(n, sfA(), sfB());
        if (z.beschriftung) {
            f.breite = sfBeschriftungBreite(z.text, f.breite);
            beschriftungEnde = x + f.breite;
        }
        std::string text = z.text;
        // Until the first refresh, art 2 fields flagged dezA or dezB show the decimal count as
        // their text.
        if (z.art == 2 && z.dezA) text = std::to_string(sfA());
        if (z.art == 2 && z.dezB) text = std::to_string(sfB());
        if (z.art == 1 || z.art == 7 || z.art == 8) text = "T=" + text;
        const int c = z.beschriftung;
        // Captions are drawn 2 units further left, 11 units lower and 2 units shorter than the
        // value fields.
        f.fenster = CreateWindow(sfKlasse(z.art), z.art == 6 ? "" : text.c_str(), WS_CHILD | (z.art == 2 ? WS_TABSTOP : 0),
                                 wiDlgEinheit(SF_LINKS + x - 2 * c), wiDlgEinheit(LayoutStatusOben() + 11 * c),
                                 wiDlgEinheit(f.breite), wiDlgEinheit(10 - 2 * c), sf.seite,
                                 static_cast<HMENU>(STATUSFELDID + n), anwInstanz(), nullptr);
        // A failed window keeps fenster 0; the x advance below is skipped, so later fields move
        // into its place.
        if (!f.fenster) continue;
        if (z.art == 2) SendMessage(f.fenster, WM_SETFONT, static_cast<WPARAM>(SendMessage(sf.seite, WM_GETFONT, 0, 0)), 0);
        if (z.art == 8 || ((z.art == 1 || z.art == 7) && c))
            SendMessage(f.fenster, WM_SETFONT, static_cast<WPARAM>(ctlSchrift(2)), 0);
        if (z.art == 6 && z.text[0] != '\0') TbarBildSetzen(f.fenster, z.text);
        if (z.art != 6)
            f.alt = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(f.fenster, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StatusfeldProc)));
        // Only value fields advance x; a caption shares its x with the next field.
        if (!c) x += f.breite + z.abstand;
        // Fields after the cursor block start at least at the left bar's width.
        if (n == 1) x = std::max(x, LayoutLinksBreite());
    }
    // Layout decides visibility and the focus ring; the forced refresh then writes every value.
    StatusfelderLayout();
    StatusfelderAktualisieren(1);
    return 0;
}

void StatusfelderEnde()
{
    for (SfFeld& f : sf.felder) {
        if (f.fenster && IsWindow(f.fenster)) {
            // The original procedure goes back before the window is destroyed.
            if (f.alt) SetWindowLongPtr(f.fenster, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(f.alt));
            DestroyWindow(f.fenster);
        }
    }
    sf = SfZustand{};
}

void StatusfelderLayout()
{
    if (!sf.seite) return;
    RECT k;
    GetClientRect(sf.seite, &k);
    for (int n = 0; n < STATUSFELDSUP; ++n) {
        SfFeld& f = sf.felder[n];
        if (!f.fenster) continue;
        const int rand = sfTabelle[n].beschriftung ? 0 : wiDlgEinheit(SF_RAND);
        // A field is shown only if its right edge stays left of the client width, less 18 units
        // for value fields and no margin for captions.
        const bool passt = wiDlgEinheit(SF_LINKS + f.x + f.breite) < k.right - rand;
        ShowWindow(f.fenster, passt ? SW_SHOWNOACTIVATE : SW_HIDE);
        f.gezeigt = passt;
    }
    sfFokusAnmelden();
    // The ring has just been rebuilt, so when the current slot is 2 or higher and FokusFenster
    // gives a window, focus returns to slot 0.
    if (FokusAktuell() >= 2 && FokusFenster()) FokusSetzen(0);
}

void StatusfelderVerschieben(int dy)
{
    // Kept for sfPopup; dy is a total offset from the status top, not a step.
    sf.zeilenVersatz = dy;
    for (int n = 0; n < STATUSFELDSUP; ++n) {
        SfFeld& f = sf.felder[n];
        if (!f.fenster) continue;
        const int c = sfTabelle[n].beschriftung;
        MoveWindow(f.fenster, wiDlgEinheit(SF_LINKS + f.x - 2 * c), wiDlgEinheit(LayoutStatusOben() + 11 * c + dy),
                   wiDlgEinheit(f.breite), wiDlgEinheit(10 - 2 * c), TRUE);
    }
}

int StatusfelderAktualisieren(int erzwingen)
{
    sf.geschrieben = 0;
    HWND fokus = GetFocus();
    for (int n = 0; n < STATUSFELDSUP; ++n) {
        const int art = sfTabelle[n].art;
        // Only art 2 values, the cursor, pen and style faces (1, 12, 15) and the font and layer
        // names (26, 33) are refreshed.
        if (!sf.felder[n].fenster || (art != 2 && n != 1 && n != 12 && n != 15 && n != 26 && n != 33)) continue;
        // A field the user is typing in keeps what he typed.
        if (!erzwingen && sf.felder[n].fenster == fokus && sfFeldText(n) != sf.felder[n].gezeigtText) continue;
        const std::string soll = sfSoll(n);
        // Example: with coordinate x 15 and mkx 5, row 3 wants "10.00" at 2 decimals and is
        // written only if that differs from soll, or when forced.
        if (erzwingen || soll != sf.felder[n].soll) sfSchreiben(n, soll);
    }
    return sf.geschrieben;
}

std::string StatusfeldGezeigt(int n)
{
    // "" for an out-of-range row or a row without a window.
    return n >= 0 && n < STATUSFELDSUP && sf.felder[n].fenster ? sf.felder[n].gezeigtText : std::string();
}

std::string StatusfeldCursorBild(int modus, int gross)
{
    // Example: modus 3 with large fonts gives "CZL3_G".
    return "CZL" + std::to_string(modus) + (gross ? "_G" : "_K");
}

int StatusfeldIndex(HWND fenster)
{
    for (int n = 0; n < STATUSFELDSUP; ++n) {
        const int art = sfTabelle[n].art;
        // Only art 2 and 4 fields count; a null window gives -1.
        if (fenster && sf.felder[n].fenster == fenster && (art == 2 || art == 4)) return n;
    }
    return -1;
}

void StatusfeldUebernehmen(int n)
{
    switch (n) {
    case 3:
    case 4: {
        // The offsets from sfSoll are added back: field 10 with mkx 5 gives 15. Both coordinate
        // fields are read together whichever one was edited.
        const double x = sfWert(3) + BefRasterWerte()->mkx, y = sfWert(4) + BefRasterWerte()->mky;
        BefEinreihenIntXY(SF_BA, 1, x, y);
        sfPunktPruefen(x, y);
        break;
    }
    case 6:
    case 7: BefEinreihenXY(SF_SW, sfWert(6), sfWert(7)); break;
    case 9: BefEinreihenReal(SF_MS, sfWert(9)); break;
    case 11: {
        const int st = sfGanzWert(11);
        BefEinreihenInt(SF_ST, st);
        // The pen face is rewritten at once with the clamped number rather than waiting for the
        // next refresh.
        sfSchreiben(12, sfGanz(std::clamp(st, 1, VISTIFTSUP)));
        break;
    }
    case 14: {
        // The style is clamped to 0..7 before it is queued, matching the face written below.
        const int sa = std::clamp(sfGanzWert(14), 0, 7);
        BefEinreihenInt(SF_SA, sa);
        sfSchreiben(15, "SA" + std::to_string(sa) + "_G");
        break;
    }
    case 17: BefEinreihenReal(SF_SL, sfWert(17)); break;
    case 19: BefEinreihenReal(SF_TG, sfWert(19)); break;
    case 23: BefEinreihenReal(SF_TV, sfWert(23)); break;
    // The typed degrees go out as tenths wrapped into 0..3599.
    case 21: BefEinreihenInt(SF_TR, StatusfeldZehntel(sfWert(21))); break;
    case 25: {
        const int ts = sfGanzWert(25);
        BefEinreihenInt(SF_TS, ts);
        char name[100] = "";
        SchriftName(std::clamp(ts, 0, 9), name, sizeof name);
        sfSchreiben(26, name);
        break;
    }
    case 28:
    case 30: {
        std::string t = sfFeldText(n);
        // The name is uppercased byte by byte before it is queued.
        for (char& c : t) c = static_cast<char>(zgross(static_cast<unsigned char>(c)));
        BefEinreihenText(n == 28 ? SF_BD : SF_TD, t.c_str());
        break;
    }
    case 32: {
        const int lay = sfGanzWert(32);
        BefEinreihenInt(SF_LAY, lay);
        char name[100] = "";
        LayerName(std::clamp(lay, 1, 20), name);
        sfSchreiben(33, name);
        break;
    }
    default: break;
    }
}

std::string StatusfeldMenue(int n)
{
    switch (n) {
    case 3:
    case 4: return "SBXYAUSWAHL";
    case 6:
    case 7: return "SBSWAUSWAHL";
    case 9: return "SBMSAUSWAHL";
    case 11: return "SBSTAUSWAHL";
    case 14: return "SBSAAUSWAHL";
    case 17: return "SBSLAUSWAHL";
    // The size menu depends on the decimal character in use.
    case 19: return wiDezimalZeichen() == ',' ? "SBTGDEAUSWAHL" : "SBTGCHAUSWAHL";
    case 21: return "SBTRAUSWAHL";
    case 23: return "SBTVAUSWAHL";
    case 25: return "SBTSAUSWAHL";
    case 32: return "SBLAYAUSWAHL";
    default: return "";
    }
}

// Long by design: one case per status field, each mapping its menu choice to a command.
int StatusfeldWahl(int n, int wahl)
{
    // Queues the settings record with the menu id and returns its code.
    auto einst = [](int menue) {
        BefEinreihenInt(SF_MEN, menue);
        return SF_MEN;
    };
    if (wahl == SF_EINST) {
        switch (n) {
        case 3:
        case 4:
        case 6:
        case 7: return einst(1102);
        case 9: return einst(1105);
        case 32: return einst(1104);
        default: return einst(1100);
        }
    }
    // Matches the 1000 + i ids from sfPunkte and the menu resources.
    const int i = wahl - 1000;
    switch (n) {
    case 3:
    case 4:
        if (wahl == 1001) {
            BefEinreihenCode(SF_RLG);
            return SF_RLG;
        }
        if (wahl == 1002) {
            EingabeAusfuehren("MKT");
            return SF_MKT;
        }
        return 0;
    case 6:
    case 7: {
        static const double schritte[] = {0.1, 0.5, 1.0, 2.5, 5.0};
        // Each id maps to the step at the same position, set on both axes: 1025 gives 2.5 and 2.5.
        static const int ids[] = {1001, 1005, 1010, 1025, 1050};
        for (int k = 0; k < 5; ++k)
            if (ids[k] == wahl) {
                BefEinreihenXY(SF_SW, schritte[k], schritte[k]);
                return SF_SW;
            }
        return 0;
    }
    case 9: {
        static const double ms[] = {1.0, 0.5, 0.4, 0.25, 0.2, 0.1};
        // i 1 to 6 picks from ms; i 3 gives 0.4.
        if (i < 1 || i > 6) return 0;
        BefEinreihenReal(SF_MS, ms[i - 1]);
        return SF_MS;
    }
    case 11:
        if (i < 1 || i > 9) return 0;
        BefEinreihenInt(SF_ST, i);
        return SF_ST;
    case 14:
        if (i < 1 || i > 7) return 0;
        BefEinreihenInt(SF_SA, i);
        return SF_SA;
    case 17: {
        static const double sl[] = {1, 2, 5, 8, 10, 12, 15, 20};
        if (i < 1 || i > 8) return 0;
        BefEinreihenReal(SF_SL, sl[i - 1]);
        return SF_SL;
    }
    case 19: {
        static const double tg[] = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0};
        if (i < 1 || i > 8) return 0;
        BefEinreihenReal(SF_TG, tg[i - 1]);
        return SF_TG;
    }
    case 21:
        if (i >= 1 && i <= 4) {
            // i 1 to 4 gives 0, 900, 1800 and 2700 tenths.
            BefEinreihenInt(SF_TR, (i - 1) * 900);
            return SF_TR;
        }
        if (i >= 10 && i <= 13) {
            // i 10 to 13 queues 0 to 3 with a separate code.
            BefEinreihenInt(SF_TAR, i - 10);
            return SF_TAR;
        }
        return 0;
    case 23:
        if (i < 1 || i > 2) return 0;
        BefEinreihenReal(SF_TV, i == 1 ? 0.8 : 1.0);
        return SF_TV;
    case 25:
        // Fonts count from 0, so i 0 is accepted here, unlike the other rows.
        if (i < 0 || i > 9) return 0;
        BefEinreihenInt(SF_TS, i);
        return SF_TS;
    case 32:
        if (i < 1 || i > 20) return 0;
        BefEinreihenInt(SF_LAY, i);
        return SF_LAY;
    default: return 0;
    }
}

int StatusfeldKommando(UINT nachricht, WPARAM wp, LPARAM)
{
    // Returns 1 when the command was handled; anything else, or a page without fields, gives 0.
    if (nachricht != WM_COMMAND || !sf.seite) return 0;
    const int id = LOWORD(wp);
    if (id == 2401) {
        CursorModusKlick();
        return 1;
    }
    if (id == 2999) {
        // An unforced refresh, so a field being typed in keeps its text.
        StatusfelderAktualisieren(0);
        return 0;  // the page refreshes the rest
    }
    const int n = id - STATUSFELDID;
    if (n < 0 || n >= STATUSFELDSUP) return 0;
    if (n == 1) {
        CursorModusKlick();
        return 1;
    }
    if (n == 35) {
        BefehlsTextAusfuehren("STA");
        return 1;
    }
    if (n == 12 || n == 15) {
        // A click on the pen or style face opens the popup of the number row beside it.
        sfPopup(n == 12 ? 11 : 14);
        return 1;
    }
    // A typed value is applied only on the edit notification from an art 2 field that holds the
    // focus.
    if (sfTabelle[n].art == 2 && HIWORD(wp) == CTLBEARBEITET && GetFocus() == sf.felder[n].fenster) {
        StatusfeldUebernehmen(n);
        return 1;
    }
    return 0;
}
