// Properties of the open drawing: its header (DB1010), its background
// drawing (DB1011) and opening a drawing by its page reference (DB1012).
// The header fields write the document's header at once, update the
// project's header cache and queue the refresh of the header texts; the
// background dialog queues the background commands and undoes them on
// Escape.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/vorgaben.h"
#include "config/verzeich.h"
#include "editdlg/einstell.h"
#include "editdlg/einstint.h"
#include "editor/befausf.h"
#include "editor/edkopf.h"
#include "editor/edtseite.h"
#include "editor/zeidok.h"
#include "equipment/app.h"
#include "equipment/fstx.h"
#include "equipment/utitel.h"
#include "equipment/wse.h"
#include "model/beffifo.h"
#include "platform/fenster/nachricht.h"
#include "model/tempzeic.h"
#include "model/textvar.h"
#include "model/zeichnun.h"
#include "platform/fenster/fenster.h"
#include "project/rschreib.h"
#include "support/datum.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "winlib/dateiwahl.h"
#include "winlib/dlgitem.h"
#include "winlib/winbib.h"
#include "resources/eddb/einstell_ids.h"

namespace {

// Command codes handed to the editor's queue through BefEinreihenCode and BefEinreihenText. The
// editor runs them later, not during the call, so a handler that queues one does not see its
// effect until the next refresh.
constexpr int EIG_REFRESH = 0, EIG_BMG = 1, EIG_HZ = 108, EIG_HZL = 109, EIG_ZA3 = 116, EIG_ZA4 = 117,
              EIG_HZA = 124, EIG_ZO = 104;
constexpr int EIGVERZSUP = 50;  // characters of the directory shown whole
// The title fields are ZEIKOPFZEILEN consecutive ids starting here. Line i of the header is field
// EIGTITEL + i, and the default branch of eigPropBefehl relies on that to recognise a title field
// by its id range.
constexpr int EIGTITEL = DB1010_TITEL_1;

// Merken fills it from the title fields and Einsetzen writes it back. Nothing clears it when the
// dialog closes, so titles kept in one drawing can be inserted after reopening the dialog on
// another.
std::string eigTitelPuffer[ZEIKOPFZEILEN];  // "Merken" / "Einsetzen"; lives for the run
// Set by the first Merken. Until then Einsetzen does nothing, so an empty buffer never overwrites
// the titles.
bool eigTitelGemerkt = false;

// Reads field id, capped at n and at 255 so the text fits the 256-byte buffer, and trims the
// spaces at both ends. A longer field comes back cut at the cap.
std::string eigFeld(int id, int n)
{
    char t[256] = "";
    wiTextHolen(id, t, std::min(n, 255));
    strtrim(t);
    return t;
}

// True only for a path that exists and is not a directory. A missing path yields DOSATTR_FEHLT and
// is rejected before the directory bit is tested.
bool eigDateiDa(const char* pfad)
{
    const int a = dosattrib(pfad);
    return a != DOSATTR_FEHLT && !(a & DOSATTR_VERZEICHNIS);
}

// 0 means the titles are kept in the document header through ZeiKopfText and ZeiKopfTextSetzen. A
// number above 0 routes them through FstxTitelText and FstxTitelSetzen instead.
int eigSprache() { return SprNummer() > 0 ? SprNummer() : 0; }

// The project's header cache follows the document's header.
void ZeiKopfAktualisieren()
{
    // Built afresh from the document each time: the title lines, the index (key -1) and the texts
    // 10 and 11. Each is cut by strkopie to its own cap, so the cache never holds more than the
    // field allows.
    ZeiKopf k{};
    k.format = EdtFormat();
    k.version = 10;
    for (int i = 0; i < ZEIKOPFZEILEN; ++i) strkopie(k.titel[i], sizeof k.titel[i], ZeiKopfText(i), ZEITITELSUP);
    strkopie(k.kurz, sizeof k.kurz, ZeiKopfText(-1), ZEIKURZSUP);
    strkopie(k.text10, sizeof k.text10, ZeiKopfText(10), ZEIKOPFTEXTSUP);
    strkopie(k.text11, sizeof k.text11, ZeiKopfText(11), ZEIKOPFTEXTSUP);
    // Stored under the current drawing's name.
    ZeiKopfMerken(ZeiName(), &k);
}

// The common tail of every header edit: mark the drawing changed, copy the header into the cache,
// then queue EIG_BMG. The caller has already written the new text, so the cache copies the new
// value.
void eigGeaendert()
{
    TzGeaendertSetzen();
    ZeiKopfAktualisieren();
    BefEinreihenCode(EIG_BMG);
}

}  // namespace

// Returns the directory whole when it is at most EIGVERZSUP characters long. Otherwise it returns
// "..." plus the last EIGVERZSUP - 3 characters, so the result is exactly EIGVERZSUP long. For
// example, an 80-character path gives "..." followed by its last 47 characters.
std::string EigVerzeichnisText(const char* verz)
{
    const size_t n = std::strlen(verz);
    if (n <= static_cast<size_t>(EIGVERZSUP)) return verz;
    return std::string("...") + (verz + n - (EIGVERZSUP - 3));
}

namespace {

// ---- DB1010 drawing properties -------------------------------------------------------------------------

void eigTitelFuellen()
{
    // The fill guard keeps the EN_CHANGE these writes raise from passing EstGetippt. Without it,
    // filling the fields would write the titles straight back.
    DbFuellen f;
    const int sprache = eigSprache();
    for (int i = 0; i < ZEIKOPFZEILEN; ++i) {
        std::string t = ZeiKopfText(i);
        // With a language set, a title from FstxTitelText replaces the header line only when it is
        // non-empty. An empty one leaves the document's own line showing.
        if (sprache > 0) {
            char ueber[ZEITITELSUP + 1] = "";
            FstxTitelText(ZeiName(), i, ueber);
            if (ueber[0] != '\0') t = ueber;
        }
        wiTextSetzen(EIGTITEL + i, t.c_str());
    }
}

void eigPropFuellen()
{
    DbFuellen f;
    const std::string name = ZeiName();
    // The name is split at its last slash or backslash. The part up to and including the separator
    // is the directory and the rest is the file.
    const size_t schnitt = name.find_last_of("/\\");
    std::string verz;
    // A name without a separator lies in the working directory. A slash is appended, so the shown
    // directory ends with a separator as in the split case.
    if (schnitt == std::string::npos) {
        char akt[VERSUP + 2] = "";
        dosgetcwd(akt);
        verz = akt;
        if (!verz.empty() && verz.back() != '/') verz += '/';
    } else {
        verz = name.substr(0, schnitt + 1);
    }
    wiTextSetzen(DB1010_VERZEICHNIS, EigVerzeichnisText(verz.c_str()).c_str());
    wiTextSetzen(DB1010_DATEI, schnitt == std::string::npos ? name.c_str() : name.c_str() + schnitt + 1);
    DATZEIT z{};
    char t[32] = "", u[16] = "";
    // Date and time stay empty for an unnamed drawing or when dateizeit fails. The year field
    // counts from 1900, hence the addition.
    if (!name.empty() && dateizeit(name.c_str(), &z) == 0) {
        std::snprintf(t, sizeof t, "%02d.%02d.%04d", z.datum.tag, z.datum.monat, z.datum.jahr + 1900);
        std::snprintf(u, sizeof u, "%02d:%02d", z.stunde, z.minute);
    }
    wiTextSetzen(DB1010_DATUM, t);
    wiTextSetzen(DB1010_ZEIT, u);
    // A3 is set for every format other than EIG_ZA4, so exactly one of the two radios is on.
    wiKnopfSetzen(DB1010_A3, EdtFormat() != EIG_ZA4);
    wiKnopfSetzen(DB1010_A4, EdtFormat() == EIG_ZA4);
    wiKnopfSetzen(DB1010_VERWEISE_PRUEFEN, ZeiLayerSchalter());
    wiKnopfSetzen(DB1010_BETRIEBSMITTEL, AppAktiv());
    // The same keys as in ZeiKopfAktualisieren: -1 for the index and 10 and 11 for the two short
    // texts.
    wiTextSetzen(DB1010_INDEX, ZeiKopfText(-1));
    wiTextSetzen(DB1010_KURZTEXT_1, ZeiKopfText(10));
    wiTextSetzen(DB1010_KURZTEXT_2, ZeiKopfText(11));
    eigTitelFuellen();
}

// Reads every title field, not only the one that changed, so each keystroke rewrites all lines.
// With a language set the text goes to FstxTitelSetzen and the document's header lines stay as
// they are.
void eigTitelUebernehmen()
{
    const int sprache = eigSprache();
    for (int i = 0; i < ZEIKOPFZEILEN; ++i) {
        const std::string t = eigFeld(EIGTITEL + i, ZEITITELSUP);
        if (sprache > 0)
            FstxTitelSetzen(ZeiName(), i, t.c_str());
        else
            ZeiKopfTextSetzen(i, t.c_str());
    }
    eigGeaendert();
}

int eigPropInit(int, const char* const*)
{
    // The typing limits match the caps eigFeld reads back with and ZeiKopfAktualisieren copies
    // with.
    wiGrenzenSetzen(
        {{DB1010_INDEX, ZEIKURZSUP}, {DB1010_KURZTEXT_1, ZEIKOPFTEXTSUP}, {DB1010_KURZTEXT_2, ZEIKOPFTEXTSUP}});
    for (int i = 0; i < ZEIKOPFZEILEN; ++i) wiGrenzeSetzen(EIGTITEL + i, ZEITITELSUP);
    // Paired with DbDlgEnde(DBEIGENSCHAFT) in eigPropExit.
    DbDlgAnfang(DBEIGENSCHAFT);
    eigPropFuellen();
    SprTitel();
    // When the spelling check starts, each title field is registered under the name "Kurztext n",
    // counting from 1. Otherwise the spelling button is hidden.
    if (RsStarten()) {
        for (int i = 0; i < ZEIKOPFZEILEN; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "Kurztext %d", i + 1);
            RsFeldAnmelden(EIGTITEL + i, name, 1);
        }
    } else {
        wiItemZeigen(DB1010_RECHTSCHREIBUNG, 0);
    }
    return 0;
}

int eigPropExit()
{
    // Fields are unregistered before DbDlgEnde, the reverse of the order in eigPropInit.
    RsFelderAbmelden();
    DbDlgEnde(DBEIGENSCHAFT);
    return 0;
}

void eigSchliessenNeu()
{
    // Closes the dialog, then asks the editor to update its view so the changed header shows.
    wiDlgSchliessen();
    EdtAnsichtAktualisieren();
}

int eigPropBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    // Spelling-check messages come first. One the check takes never reaches the command switch.
    if (RsNachricht(nachricht, wp, lp)) return 1;
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    // DbEnter returning true means a control used the Enter key. Otherwise Enter falls through and
    // acts as OK.
    case 1:
        if (DbEnter()) return 1;
        [[fallthrough]];
    case DB1010_OK:
        // OK goes through the spelling check first; both its callback and DB1010_GEPRUEFT close
        // and update the view. The fields were already written while typing, so neither OK nor
        // Escape writes anything.
        RsVorAnwenden(DB1010_GEPRUEFT, eigSchliessenNeu);
        return 1;
    case DB1010_GEPRUEFT:
    case 2: eigSchliessenNeu(); return 1;
    // The editor's refresh is swallowed here: this dialog fills its fields only at opening.
    case 2999: return 1;
    case DB1010_A3:
    case DB1010_A4:
        // EstGeklickt ignores clicks raised by a fill, so wiKnopfSetzen in eigPropFuellen never
        // queues a format change.
        if (EstGeklickt(wp)) {
            BefEinreihenCode(id == DB1010_A3 ? EIG_ZA3 : EIG_ZA4);
            TzGeaendertSetzen();
        }
        return 1;
    case DB1010_VERWEISE_PRUEFEN:
        if (EstGeklickt(wp)) {
            // The layer switch is set at once from the box; only the redraw is queued.
            ZeiLayerSchalterSetzen(wiKnopf(DB1010_VERWEISE_PRUEFEN));
            BefEinreihenCode(EIG_REFRESH);
        }
        return 1;
    case DB1010_BETRIEBSMITTEL:
        if (EstGeklickt(wp)) {
            // AppUmschalten flips the state instead of reading the box. The box is therefore
            // rewritten under a fill guard from AppAktiv, so it shows what the flip produced.
            AppUmschalten();
            DbFuellen f;
            wiKnopfSetzen(DB1010_BETRIEBSMITTEL, AppAktiv());
            BefEinreihenCode(EIG_REFRESH);
        }
        return 1;
    case DB1010_INDEX:
        if (EstGetippt(wp)) {
            // Each keystroke writes the header at once. Escape only closes, so nothing is undone.
            ZeiKopfTextSetzen(-1, eigFeld(DB1010_INDEX, ZEIKURZSUP).c_str());
            eigGeaendert();
        }
        return 1;
    case DB1010_KURZTEXT_1:
    case DB1010_KURZTEXT_2:
        if (EstGetippt(wp)) {
            ZeiKopfTextSetzen(id == DB1010_KURZTEXT_1 ? 10 : 11, eigFeld(id, ZEIKOPFTEXTSUP).c_str());
            // Only the short texts clear the Wse cache; an index edit does not.
            WseCacheLeeren();
            eigGeaendert();
        }
        return 1;
    case DB1010_MERKEN:
        // Copies what the fields show, which are the translated titles when a language is set.
        for (int i = 0; i < ZEIKOPFZEILEN; ++i) eigTitelPuffer[i] = eigFeld(EIGTITEL + i, ZEITITELSUP);
        eigTitelGemerkt = true;
        return 1;
    case DB1010_EINSETZEN:
        if (!eigTitelGemerkt) return 1;
        {
            // The guard stops each written field from being taken as typing line by line.
            DbFuellen f;
            for (int i = 0; i < ZEIKOPFZEILEN; ++i) wiTextSetzen(EIGTITEL + i, eigTitelPuffer[i].c_str());
        }
        // The fields were written under the guard: the change is taken once.
        eigTitelUebernehmen();
        return 1;
    default:
        // A title field is recognised by its id range.
        if (id >= EIGTITEL && id < EIGTITEL + ZEIKOPFZEILEN) {
            if (EstGetippt(wp)) eigTitelUebernehmen();
            return 1;
        }
        return 0;
    }
}

// ---- DB1011 background drawing --------------------------------------------------------------------------

std::string eigHgAnfang;  // the name at opening, restored by Escape

void eigHgZeigen(const char* name)
{
    DbFuellen f;
    // Splits at the last slash, or at the last backslash only when there is no slash at all. A
    // name containing both kinds is split at the slash.
    const char* schnitt = std::strrchr(name, '/');
    if (schnitt == nullptr) schnitt = std::strrchr(name, '\\');
    wiTextSetzen(DB1011_DATEI, schnitt != nullptr ? schnitt + 1 : name);
    // The directory keeps its trailing separator. A bare name gives an empty directory.
    const std::string verz = schnitt != nullptr ? std::string(name, static_cast<size_t>(schnitt - name + 1)) : "";
    wiTextSetzen(DB1011_VERZEICHNIS, verz.c_str());
    wiKnopfSetzen(DB1011_ANZEIGEN, BefFlags()->hza);
}

// Takes a background name: empty removes a set one, an existing file is
// shown, a missing one changes nothing.
void eigHgSetzen(const std::string& name)
{
    if (name.empty()) {
        // Removal is queued only when a background is set, so clearing twice queues it once.
        if (BefFlags()->hintergrund[0] != '\0') BefEinreihenCode(EIG_HZL);
        return;
    }
    char pfad[VERSUP + 100] = "";
    // The existence test uses the path resolved by PfadHPfadDatei, but the queued text is the name
    // as given.
    PfadHPfadDatei(pfad, sizeof pfad, name.c_str());
    if (eigDateiDa(pfad)) BefEinreihenText(EIG_HZ, name.c_str());
}

int eigHgInit(int, const char* const*)
{
    wiGrenzenSetzen({{DB1011_VERZEICHNIS, VERSUP}, {DB1011_DATEI, VERSUP}});
    DbDlgAnfang(DBEIGENSCHAFT);
    // The name at opening is kept before anything can be queued, so Escape can return to it.
    eigHgAnfang = BefFlags()->hintergrund;
    if (HFONT f = OFSchrift(2)) wiItemFont(DB1011_VERZEICHNIS, f);
    eigHgZeigen(eigHgAnfang.c_str());
    return 0;
}

int eigHgExit()
{
    DbDlgEnde(DBEIGENSCHAFT);
    return 0;
}

int eigHgBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    case 1:
        // Enter closes unless a control took it. Changes were queued as they were made, so closing
        // keeps them.
        if (!DbEnter()) wiDlgSchliessen();
        return 1;
    case DB1011_OK: wiDlgSchliessen(); return 1;
    case 2:
    case DB1011_ZURUECK:
        // Escape restores only when the background changed. If the start name was empty,
        // eigHgSetzen queues removal. If the start file has vanished since opening, nothing is
        // restored.
        if (eigHgAnfang != BefFlags()->hintergrund) eigHgSetzen(eigHgAnfang);
        wiDlgSchliessen();
        return 1;
    // The refresh shows the background the editor now holds.
    case 2999: eigHgZeigen(BefFlags()->hintergrund); return 1;
    case DB1011_DATEI:
        // Each keystroke joins the directory field with the file field, copies the result into a
        // buffer capped at its size and trims it. Only a name that forms an existing file is
        // queued; a partly typed name changes nothing.
        if (EstGetippt(wp)) {
            char verz[VERSUP + 1] = "";
            wiTextHolen(DB1011_VERZEICHNIS, verz, VERSUP);
            std::string name = std::string(verz) + eigFeld(DB1011_DATEI, VERSUP);
            char t[VERSUP + 100];
            strkopie(t, sizeof t, name.c_str(), static_cast<int>(sizeof t) - 1);
            strtrim(t);
            eigHgSetzen(t);
        }
        return 1;
    case DB1011_WAEHLEN: {
        char pfad[WIDATEISUP + 1];
        // The chooser starts at the current background.
        strkopie(pfad, sizeof pfad, BefFlags()->hintergrund, WIDATEISUP);
        // Only a confirmed choice sets and shows the file. eigHgZeigen writes under a fill guard,
        // so the file field's change is not taken a second time.
        if (wiDateiWahl(pfad, TextNr1000(37), TextNr1000(30))) {
            eigHgSetzen(pfad);
            eigHgZeigen(pfad);
        }
        return 1;
    }
    // Queued even when no background is set, unlike the empty-name path of eigHgSetzen.
    case DB1011_KEINE: BefEinreihenCode(EIG_HZL); return 1;
    case DB1011_STANDARD: {
        char t[VERSUP + 1] = "";
        // The default comes from the setting "ZvHZ". An empty default removes the background
        // instead of setting one.
        VgbText("ZvHZ", t, VERSUP);
        strtrim(t);
        if (t[0] != '\0')
            eigHgSetzen(t);
        else
            BefEinreihenCode(EIG_HZL);
        return 1;
    }
    case DB1011_ANZEIGEN:
        // Each click queues EIG_HZA.
        if (EstGeklickt(wp)) BefEinreihenCode(EIG_HZA);
        return 1;
    default: return 0;
    }
}

// ---- DB1012 open a drawing by its page reference ------------------------------------------------------

int eigVerwInit(int, const char* const*)
{
    // The caps match the length of 40 that the open command reads the fields with.
    wiGrenzenSetzen({{DB1012_SEITE, 40}, {DB1012_BLATT, 40}});
    wiZentrieren(wiDlgFenster());
    wiDlgModal();
    const std::string name = ZeiName();
    const size_t schnitt = name.find_last_of("/\\");
    std::string datei = schnitt == std::string::npos ? name : name.substr(schnitt + 1);
    // The file name is split at its first dot into drawing and sheet, and the sheet part at its
    // next dot into sheet and page. For example, "a.b.c" gives drawing a, sheet b and page c.
    // "a.b" gives sheet b and an empty page. A name without a dot keeps the whole name as the
    // drawing.
    const size_t punkt = datei.find('.');
    std::string endung = punkt == std::string::npos ? "" : datei.substr(punkt + 1);
    datei = datei.substr(0, punkt);
    const size_t p2 = endung.find('.');
    DbFuellen f;
    wiTextSetzen(DB1012_ZEICHNUNG, datei.c_str());
    wiTextSetzen(DB1012_BLATT, p2 == std::string::npos ? endung.c_str() : endung.substr(0, p2).c_str());
    wiTextSetzen(DB1012_SEITE, p2 == std::string::npos ? "" : endung.substr(p2 + 1).c_str());
    return 0;
}

int eigVerwExit()
{
    // Returns the keyboard focus to the editor.
    EdtFokus();
    return 0;
}

int eigVerwBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (DbEnter()) return 1;
        [[fallthrough]];
    case DB1012_OEFFNEN: {
        const std::string seite = eigFeld(DB1012_SEITE, 40), blatt = eigFeld(DB1012_BLATT, 40);
        // A page is required. The sheet is optional and, when present, goes in front of the page
        // with one space.
        if (seite.empty()) return 1;
        const std::string verweis = blatt.empty() ? seite : blatt + " " + seite;
        char pfad[VERSUP + 100] = "";
        // The drawing is queued and the dialog closed only when the reference resolves to an
        // existing file. Otherwise the dialog stays open and shows no message.
        if (ZeiVerweisDatei(pfad, sizeof pfad, verweis.c_str()) && eigDateiDa(pfad)) {
            BefEinreihenText(EIG_ZO, pfad);
            wiDlgSchliessen();
        }
        return 1;
    }
    case 2:
    case DB1012_ABBRECHEN: wiDlgSchliessen(); return 1;
    default: return 0;
    }
}

}  // namespace

// Each opener passes the dialog template and its init, exit and command handlers to
// EdtDialogOeffnen.
void DB1010Oeffnen() { EdtDialogOeffnen("DB1010", eigPropInit, eigPropExit, eigPropBefehl); }
void DB1011Oeffnen() { EdtDialogOeffnen("DB1011", eigHgInit, eigHgExit, eigHgBefehl); }
void DB1012Oeffnen() { EdtDialogOeffnen("DB1012", eigVerwInit, eigVerwExit, eigVerwBefehl); }
