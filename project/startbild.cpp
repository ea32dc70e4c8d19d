// Start-up screen (see startbild.h). Modal; its entries live from the
// opener to the exit.
#include "project/startbild.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "controls/elseite.h"
#include "controls/lisanzeige.h"
#include "equipment/utitel.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "project/dirhist.h"
#include "project/wrz.h"
#include "resources/velmo/startbild_ids.h"
#include "support/pfade.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/seitendienst.h"
#include "winlib/wibild.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"

namespace {

// One picture button: its control, its bitmap, the main command a click posts, whether that click
// closes the start screen first, and the dialog command that Enter on the focused button posts.
struct SbKnopf {
    int id;
    const char* bild;
    int klickBefehl;   // main command of a click
    bool schliesst;
    int tastenBefehl;  // dialog command of Enter on it
};
// With surface style 1 only the first three entries are drawn and handled, because every loop over
// this table stops at 3 instead of 5.
constexpr SbKnopf SB_KNOEPFE[5] = {
    {STB_KNOPF_NEU, "BMPPRONEU", 1503, true, STB_NEU},
    {STB_KNOPF_HANDBUCH, "BMPHANDBUCH", 1994, false, STB_HANDBUCH},
    {STB_KNOPF_INTERNET, "BMPINTERNET", 1996, false, STB_INTERNET},
    {STB_KNOPF_PROJEKTLISTE, "BMPPROLIS", 1500, true, STB_PROJEKTLISTE},
    {STB_KNOPF_BAUTEILE, "BMPBAUTEILE", 1993, false, STB_BAUTEILE},
};

// State of the one open start screen, which StartBild resets before each opening. bereit is true
// only between the list's creation in sbInit and sbExit, and it gates forwarding messages to the
// list.
struct SbZustand {
    std::vector<StartEintrag> eintraege;
    bool bereit = false;
    bool stil1 = false;
    const char* vorlage = "PVWSTARTUP";
};
SbZustand sb;

// Keeps at most n characters, so with n = 80 a 100-character title keeps its first 80.
std::string sbTitel(const char* text, size_t n) { return std::string(text).substr(0, std::min(n, std::strlen(text))); }

void sbSenden(int id, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats one drawing command into a 400-byte buffer, so longer commands are cut, and sets it as
// the control's window text. Nothing is sent when the control is not found.
void sbSenden(int id, const char* format, ...)
{
    char t[400];
    va_list a;
    va_start(a, format);
    std::vsnprintf(t, sizeof t, format, a);
    va_end(a);
    if (HWND h = wiItem(id)) SetWindowText(h, t);
}

// Maps a point in dialog units to pixels with a zero-size rectangle, so the drawing scales with
// the dialog's font.
POINT sbPixel(int x, int y)
{
    RECT r{x, y, x, y};
    MapDialogRect(wiDlgFenster(), &r);
    return {r.left, r.top};
}

void sbKnopfMalen(int nr)
{
    const SbKnopf& k = SB_KNOEPFE[nr];
    char schluessel[16];
    const std::string v = sb.vorlage;
    auto text = [&](const char* teil) {
        // At most "b4Zeile2" is written, which fits the 16 bytes.
        std::snprintf(schluessel, sizeof schluessel, "b%d%s", nr, teil);
        return StartWww(DlgTextHolenFuer(v.c_str(), schluessel));
    };
    const int d = sb.stil1 ? 8 : 0;
    const POINT b = sbPixel(7, 4), t = sbPixel(30, 10), z1 = sbPixel(30 + d, 18), z2 = sbPixel(30 + d, 26);
    sbSenden(k.id, "clear");
    sbSenden(k.id, "knopf");
    sbSenden(k.id, "color 0 0 0");
    sbSenden(k.id, "font 0");
    sbSenden(k.id, "bmprc %d %d 0 0 %s", static_cast<int>(b.x), static_cast<int>(b.y), k.bild);
    sbSenden(k.id, "ltext %d %d %s", static_cast<int>(t.x), static_cast<int>(t.y), text("Titel").c_str());
    sbSenden(k.id, "color 96 96 96");
    sbSenden(k.id, "font 2");
    sbSenden(k.id, "ltext %d %d %s", static_cast<int>(z1.x), static_cast<int>(z1.y), text("Zeile1").c_str());
    sbSenden(k.id, "ltext %d %d %s", static_cast<int>(z2.x), static_cast<int>(z2.y), text("Zeile2").c_str());
    sbSenden(k.id, "paint");
}

// Height of a row in half-lines. An empty list still has one message row, 6 high, because
// STB_LISTE_ZEIGEN sets the count to at least 1.
int sbHoehe(int zeile)
{
    if (sb.eintraege.empty()) return 6;
    return zeile >= 0 && zeile < static_cast<int>(sb.eintraege.size()) ? StartZeilenHoehe(&sb.eintraege[zeile]) : 6;
}

// Draws one row. The single row of an empty list shows text 29. A folder row shows its last path
// part with the first title, then the other titles if any, then the path shortened to 50
// characters.
void sbMalen(int zeile)
{
    if (sb.eintraege.empty()) {
        LisSchrift(2);
        LisFarbe(0, 0, 0);
        LisText(1, 1, TextNr(29));
        return;
    }
    if (zeile < 0 || zeile >= static_cast<int>(sb.eintraege.size())) return;
    const StartEintrag& e = sb.eintraege[zeile];
    if (e.vorlage) {
        // The sample is no project of the user's and not to be worked in
        // where it is installed: the row says what choosing it does.
        LisSchrift(0);
        LisFarbe(0, 0, 0);
        LisText(1, 1, "Neues Projekt aus dem Muster");
        LisSchrift(2);
        LisFarbe(96, 96, 96);
        LisText((sb.stil1 ? 3 : 0) + 1, 3, "Vorlage der Installation, legt einen eigenen Projektordner an");
        return;
    }
    const size_t t = e.pfad.find_last_of("/\\");
    const std::string name = t == std::string::npos ? e.pfad : e.pfad.substr(t + 1);
    const int c = sb.stil1 ? 3 : 0;
    char z[400];
    LisSchrift(0);
    LisFarbe(0, 0, 0);
    std::snprintf(z, sizeof z, "%s %s", name.c_str(), e.titel[0].c_str());
    LisText(1, 1, z);
    int pfadZeile = 3;
    if (!e.titel[1].empty() || !e.titel[2].empty()) {
        LisSchrift(2);
        std::snprintf(z, sizeof z, "%s %s", e.titel[1].c_str(), e.titel[2].c_str());
        LisText(c + 1, 3, z);
        pfadZeile = 5;
    }
    LisSchrift(2);
    LisFarbe(96, 96, 96);
    LisText(c + 1, pfadZeile, pfadkurzn(e.pfad.c_str(), 50));
}

// Activating a row posts STB_OEFFNEN instead of opening at once, so the open runs from the message
// loop after the list's callback has returned.
int sbEreignis(int ereignis, int)
{
    if (ereignis == LISAKTIV) PostMessage(wiDlgFenster(), WM_COMMAND, STB_OEFFNEN, 0);
    return 0;
}

void sbHaupt(int befehl, bool schliessen)
{
    if (schliessen) wiDlgSchliessen();
    wiSeiteHauptPost(befehl, 0);
}

// The chosen folder is held for the frame's switch (DirWahlOeffnen); it
// moves up the recent list once it is open.
void sbOeffnen()
{
    // Works on the list's current row; a row outside the entries, such as the single row of an
    // empty list, does nothing.
    const int z = LisAkt(STB_LISTE);
    if (z < 0 || z >= static_cast<int>(sb.eintraege.size())) return;
    // The shipped sample stays as it is shipped: a new project is made from it.
    if (sb.eintraege[z].vorlage) {
        sbHaupt(1503, true);
        return;
    }
    const std::string pfad = sb.eintraege[z].pfad;
    // A folder gone meanwhile is said here, and the screen stays with the
    // list as it is now.
    if (DirFehltFragen(pfad.c_str())) {
        // The list is read again, and STB_LISTE_ZEIGEN resets the row count and moves the mark to
        // the first row.
        sb.eintraege = StartListe();
        PostMessage(wiDlgFenster(), WM_COMMAND, STB_LISTE_ZEIGEN, 0);
        return;
    }
    wiDlgSchliessen();
    DirWahlOeffnen(pfad.c_str());
}

// The entries are loaded before LisAnlegen because the list's callbacks read them. bereit is set
// only after the list exists, since sbBefehl forwards messages to it from then on.
int sbInit(int, const char* const*)
{
    wiDlgModal();
    HBITMAP logo = wiBitmapLaden(wiGrosseSchrift() ? "ZVCOPY_G" : "ZVCOPY_K");
    if (logo) SendMessage(wiItem(STB_LOGO), STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(logo));
    for (int i = 0; i < (sb.stil1 ? 3 : 5); ++i) sbKnopfMalen(i);
    wiDlgZentrieren();
    sb.eintraege = StartListe();
    LisAnlegen(STB_LISTE, sbHoehe, sbMalen, sbEreignis);
    if (ApOFStil1()) LisOhneFokus(STB_LISTE);
    PostMessage(wiDlgFenster(), WM_COMMAND, STB_LISTE_ZEIGEN, 0);
    sb.bereit = true;
    // Enter at once opens the marked recent project.
    wiItemFokus(STB_LISTE);
    return 0;
}

int sbExit()
{
    // Cleared first, so no later message is forwarded to the list being freed.
    sb.bereit = false;
    LisFreigeben(STB_LISTE);
    wiTooltipsLoeschen();
    sb.eintraege.clear();
    return 0;
}

int sbFokusKnopf()
{
    const int f = wiFokusId();
    for (int i = 0; i < (sb.stil1 ? 3 : 5); ++i)
        if (SB_KNOEPFE[i].id == f) return i;
    return -1;
}

// Every message reaches the list first. A button's id with 10 in the low word of lp runs the
// button's click command; any other commands go through the switch.
int sbBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (sb.bereit) LisNachricht(STB_LISTE, nachricht, wp, lp);
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    for (int i = 0; i < (sb.stil1 ? 3 : 5); ++i) {
        if (SB_KNOEPFE[i].id == id && (lp & 0xFFFF) == 10) {
            sbHaupt(SB_KNOEPFE[i].klickBefehl, SB_KNOEPFE[i].schliesst);
            return 0;
        }
    }
    switch (id) {
    // The default command: with style 1, a true wiGrbuAusloesen ends it here. Otherwise a focused
    // button posts its Enter command, and list focus opens the marked row. Enter anywhere else
    // does nothing.
    case 1:
        if (sb.stil1 && wiGrbuAusloesen()) break;
        [[fallthrough]];
    case STB_OEFFNEN: {
        const int k = sbFokusKnopf();
        if (k >= 0) PostMessage(wiDlgFenster(), WM_COMMAND, static_cast<WPARAM>(SB_KNOEPFE[k].tastenBefehl), 0);
        else if (wiFokusId() == STB_LISTE || id == STB_OEFFNEN) sbOeffnen();
        break;
    }
    case 2: case STB_ABBRECHEN: wiDlgSchliessen(); break;
    case STB_PROJEKTLISTE: sbHaupt(1500, true); break;
    case STB_ORDNER_WAEHLEN: sbHaupt(1501, true); break;
    case STB_NEU: sbHaupt(1503, true); break;
    case STB_HANDBUCH: sbHaupt(1994, false); break;
    case STB_BAUTEILE: sbHaupt(1993, false); break;
    case STB_INTERNET: sbHaupt(1996, false); break;
    // The count is at least 1 so that an empty list still shows its message row.
    case STB_LISTE_ZEIGEN:
        LisAnzahlSetzen(STB_LISTE, std::max(1, static_cast<int>(sb.eintraege.size())));
        LisAktSetzen(STB_LISTE, 0);
        LisNeuAufbauen(STB_LISTE);
        InvalidateRect(wiItem(STB_LISTE), nullptr, TRUE);
        break;
    default: break;
    }
    return 0;
}

}  // namespace

// Reads the recent folders DIRIDBASIS onward, strips trailing separators (a lone "/" is kept) and
// reads each folder's titles, cut to STARTTITELSUP. A folder equal to the program folder's
// "Muster" is skipped; that sample is appended last, when no folder was found or when it exists.
std::vector<StartEintrag> StartListe()
{
    std::vector<StartEintrag> liste;
    StartEintrag e;
    e.pfad = VerZeiger(0);
    while (!e.pfad.empty() && (e.pfad.back() == '/' || e.pfad.back() == '\\')) e.pfad.pop_back();
    e.pfad += "/Muster";
    e.vorlage = true;
    for (int i = 0; i < DIRSUP; ++i) {
        char pfad[DIRPFADSUP + 1];
        if (!DirNachId(DIRIDBASIS + i, pfad, sizeof pfad)) continue;
        StartEintrag r;
        r.pfad = pfad;
        while (r.pfad.size() > 1 && (r.pfad.back() == '/' || r.pfad.back() == '\\')) r.pfad.pop_back();
        // The shipped sample, once opened from elsewhere, stays the
        // installation's: it is offered once, at the end, as the template.
        if (PfadGleich(r.pfad.c_str(), e.pfad.c_str())) continue;
        char t[3][UTTEXTSUP + 1];
        UtitelFremdLesen((r.pfad + "/Projekt.zvk").c_str(), t[0], t[1], t[2]);
        for (int k = 0; k < 3; ++k) r.titel[k] = sbTitel(t[k], STARTTITELSUP);
        liste.push_back(r);
    }
    if (liste.empty() || OrdnerVorhanden(e.pfad.c_str())) liste.push_back(e);
    return liste;
}

// 8 half-lines when a second or third title is set, else 6.
int StartZeilenHoehe(const StartEintrag* e) { return !e->titel[1].empty() || !e->titel[2].empty() ? 8 : 6; }

// Only the first "<WWW>" is replaced. A country code starting with "DE" in any case takes the "DE"
// text, any other the "Welt" text, and a null text gives an empty string.
std::string StartWww(const char* text)
{
    std::string t = text ? text : "";
    const size_t p = t.find("<WWW>");
    if (p == std::string::npos) return t;
    const char* land = wiLandKurz();
    const bool de = land && (land[0] == 'D' || land[0] == 'd') && (land[1] == 'E' || land[1] == 'e');
    return t.replace(p, 5, DlgTextHolenFuer("WWW", de ? "DE" : "Welt"));
}

// An open screen is returned as it is, keeping its state; otherwise the state is reset and the
// layout is chosen by the surface style.
HWND StartBild()
{
    if (HWND d = wiDlgSuchen(sb.vorlage)) return d;
    sb = SbZustand{};
    sb.stil1 = ApOFStil1() != 0;
    sb.vorlage = sb.stil1 ? "PVWSTARTUP1" : "PVWSTARTUP";
    return wiDlgOeffnen(sb.vorlage, sbInit, sbExit, sbBefehl);
}

void PvwStartDialog() { StartBild(); }
