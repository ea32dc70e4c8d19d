// Spell checking of dialog texts (see rschreib.h).
#include "project/pruefnaht.h"
#include "project/rschreib.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/sperre.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/eingabe.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/dateien/orte.h"
#include "platform/basis/winconst.h"
#include "project/aspbind.h"
#include "project/rswliste.h"
#include "resources/velmo/spell_ids.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/meldung.h"
#include "winlib/wibild.h"

namespace {

// rsUse holds this until the options are read; RsStarten reads them on its first call while it is
// still -1.
constexpr int RS_NICHT_GELESEN = -1;
// RGB triple for painting a highlighted control; RS_WEISS paints it back when the mark is cleared.
constexpr int RS_MARK_FARBE[3] = {255, 250, 127};
constexpr int RS_WEISS[3] = {255, 255, 255};
// Not a real window: entries registered by RsTextAnmelden carry it as their dialog. RsDlgEnde
// posts no follow-up command to it and calls rsFertig instead.
const HWND RS_FREITEXT = static_cast<HWND>(1);  // the free text's dialog marker
// Capacity handed to the art 3 and art 4 getters; the zero-filled string is then cut at its first
// NUL.
constexpr int RS_GROSSTEXT = 4096;               // buffer of a field read through a getter

// A registered text: art 0 and 1 are edit controls (only art 1 gets highlighted), 2 a combo box, 3
// the free text, 4 a grid cell whose id is row * 10 + column. geaendert is set by RsNachricht and
// RsFeldGeaendert and cleared by RsDlgEnde.
struct RsFeld {
    HWND dialog;
    int id;
    char name[RSNAMESUP + 1];
    int art;
    int geaendert;
};

// The options.
int rsUse = RS_NICHT_GELESEN;
// 1 selects the Swiss German dictionary in RsStarten; any other value selects German.
int rsVari = 0;
// 1: RsVorAnwenden checks changed fields before applying. 2: RsNachricht checks a changed field
// when it loses focus.
int rsSofortWert = 0;
// Word-list folder. It is read with at most 100 characters and defaults to the application's
// folder.
char rsPfad[201] = "";
// Speller library under the configured install folder, or empty when none is set, so that the
// standard path is used.
char rsBibliothek[400] = "";
bool rsGestartet = false;

// The registry and its callbacks.
RsFeld rsFelder[RSFELDSUP];
int rsAnzahl = 0;
RsZelleHolenFn rsZelleHolen = nullptr;
RsZelleSetzenFn rsZelleSetzen = nullptr;
void (*rsDritte)() = nullptr;
RsTextHolenFn rsTextHolen = nullptr;
RsTextSetzenFn rsTextSetzen = nullptr;
RsFertigFn rsFertig = nullptr;

// The one running check.
struct RsPruefung {
    bool laeuft = false;
    HWND dialog = 0;
    int nurGeaendert = 0;
    int einzeln = 0;
    int folge = 0;
    HWND fokus = 0;
    int akt = 0;
    int pos = 0;
    int laenge = 0;
    int markiert = 0;       // highlighted control (0: none)
    HWND markDialog = 0;
};
RsPruefung rs;

// The speller.
int aspPruefen(const char* w) { return AspPruefen(w); }
int aspVorschlag(char* p, size_t n) { return AspVorschlag(p, n); }
int aspLernen(const char* w) { return AspLernen(w); }
int aspErsatz(const char* a, const char* b) { return AspErsatzMerken(a, b); }
const RsSpeller RS_ASPELL = {aspPruefen, aspVorschlag, aspLernen, aspErsatz};
RsSpeller rsSp = RS_ASPELL;

// strchr also matches the terminating NUL, so '\0' is excluded explicitly.
bool rsIstTrenner(char c) { return std::strchr(" ;,.-!?()", c) != nullptr && c != '\0'; }
bool rsIstLeer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// ---- Field access ----

// The whole text of an entry.
std::string rsFeldText(const RsFeld& f)
{
    // Free text and grid cells come through the registered getters; without a getter the buffer
    // stays zeroed and the result is "".
    if (f.art == 3 || f.art == 4) {
        std::string t(RS_GROSSTEXT, '\0');
        if (f.art == 3 && rsTextHolen) rsTextHolen(t.data(), RS_GROSSTEXT);
        if (f.art == 4 && rsZelleHolen) rsZelleHolen(f.id / 10, f.id % 10, t.data(), RS_GROSSTEXT);
        t.resize(std::strlen(t.c_str()));
        return t;
    }
    HWND ctl = GetDlgItem(f.dialog, f.id);
    if (!ctl) return "";
    int n = GetWindowTextLength(ctl);
    // One extra byte for the NUL that GetWindowText writes; a negative length gives an empty
    // string.
    std::string t(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    GetWindowText(ctl, t.data(), n + 1);
    t.resize(std::strlen(t.c_str()));
    return t;
}

// After setting the text, a change notification is posted so the dialog's own handler reacts as to
// a user edit. Being posted, it runs once the message loop gets to it.
void rsFeldSchreiben(const RsFeld& f, const std::string& t)
{
    switch (f.art) {
    case 0: case 1: {
        SetDlgItemText(f.dialog, f.id, t.c_str());
        PostMessage(f.dialog, WM_COMMAND, MAKEWPARAM(f.id, EN_CHANGE), static_cast<LPARAM>(GetDlgItem(f.dialog, f.id)));
        break;
    }
    case 2:
        SetDlgItemText(f.dialog, f.id, t.c_str());
        PostMessage(f.dialog, WM_COMMAND, MAKEWPARAM(f.id, CBN_SELCHANGE),
                    static_cast<LPARAM>(GetDlgItem(f.dialog, f.id)));
        break;
    case 3:
        if (rsTextSetzen) rsTextSetzen(t.c_str());
        break;
    case 4:
        if (rsZelleSetzen) rsZelleSetzen(f.id / 10, f.id % 10, t.c_str());
        break;
    default: break;
    }
}

// The colour commands reach only the program's own controls; a plain edit
// control would take them as its text, so there the word is selected.
void rsMarkieren(int aus)
{
    // aus = 0 paints or selects the current word; aus = 1 clears the colour and forgets the mark.
    // Nothing happens once the marked dialog is gone.
    if (rs.markiert == 0) return;
    HWND ctl = IsWindow(rs.markDialog) ? GetDlgItem(rs.markDialog, rs.markiert) : 0;
    char klasse[40] = "";
    if (ctl) GetClassName(ctl, klasse, sizeof klasse);
    if (ctl && strvgl(klasse, "edit") != 0 && wiDlgBetreten(rs.markDialog)) {
        wiItemMarkFarbe(rs.markiert, aus ? RS_WEISS : RS_MARK_FARBE);
        wiDlgVerlassen();
    } else if (ctl && !aus) {
        SendMessage(ctl, EM_SETSEL, static_cast<WPARAM>(rs.pos), static_cast<LPARAM>(rs.pos + rs.laenge));
    }
    if (aus) rs.markiert = 0;
}

void RsDlgEnde();
void RsZeigen();

// Looks a word up: 1 when it counts as unknown.
int rsUnbekannt(const std::string& wort)
{
    // A list entry of kind 1 makes the word known whatever the speller says, and kind 2 (a
    // remembered replacement) makes it unknown. Otherwise the speller decides, and no speller
    // counts as known.
    char ersatz[RSERSATZSUP + 1];
    int art = RswNachsehen(wort.c_str(), ersatz);
    if (art == 1) return 0;
    int gut = rsSp.pruefen ? rsSp.pruefen(wort.c_str()) : 1;  // remembered for the suggestions
    return art == 2 || !gut ? 1 : 0;
}

// The next entry from `start` on (step +1 or -1) holding an unknown word;
// its position and length go to the check state. rsAnzahl when none.
int RsFeldSuchen(int start, int schritt)
{
    // Entries are filtered by the check's dialog, its single control and its changed-only flag.
    // The first unknown word in text order wins, so within an entry the search always starts at
    // that entry's beginning.
    for (int i = start; i >= 0 && i < rsAnzahl; i += schritt) {
        const RsFeld& f = rsFelder[i];
        if (f.dialog != rs.dialog) continue;
        if (rs.einzeln != 0 && f.id != rs.einzeln) continue;
        if (rs.nurGeaendert && !f.geaendert) continue;
        std::string text = rsFeldText(f);
        // Only the first RSTEXTSICHT characters of a text are walked.
        int sicht = static_cast<int>(std::min<size_t>(text.size(), RSTEXTSICHT));
        int pos = 0, anfang = 0, laenge = 0;
        while (RsWortAb(text.c_str(), sicht, &pos, &anfang, &laenge)) {
            // Pieces that are empty, too long or hold non-letters are never looked up.
            if (!RsIstWort(text.c_str() + anfang, laenge)) continue;
            if (rsUnbekannt(text.substr(static_cast<size_t>(anfang), static_cast<size_t>(laenge)))) {
                rs.pos = anfang;
                rs.laenge = laenge;
                return i;
            }
        }
    }
    return rsAnzahl;
}

// ---- The dialog "RSchreib" ----

std::string rsWort()
{
    // Returns "" when the index is out of range or the text has become shorter than the stored
    // position, for example after the user edited the field.
    if (rs.akt < 0 || rs.akt >= rsAnzahl) return "";
    std::string t = rsFeldText(rsFelder[rs.akt]);
    if (static_cast<size_t>(rs.pos + rs.laenge) > t.size()) return "";
    return t.substr(static_cast<size_t>(rs.pos), static_cast<size_t>(rs.laenge));
}

void RsZeigen()
{
    // The previous entry's highlight is cleared before anything else.
    rsMarkieren(1);
    const RsFeld& f = rsFelder[rs.akt];
    wiTextSetzen(RSCHREIB_FELD, f.name);
    std::string wort = rsWort();
    wiTextSetzen(RSCHREIB_ERSATZ, wort.c_str());
    wiTextSetzen(RSCHREIB_UNBEKANNT, wort.c_str());
    char ersatz[RSERSATZSUP + 1];
    // A remembered replacement replaces the unknown word as the proposal in the replacement field.
    if (RswNachsehen(wort.c_str(), ersatz) == 2) wiTextSetzen(RSCHREIB_ERSATZ, ersatz);
    wiListeLeeren(RSCHREIB_VORSCHLAEGE);
    if (rsSp.pruefen && rsSp.vorschlag) {
        // Checking the word again first, because the speller produces suggestions for the last
        // word it checked.
        rsSp.pruefen(wort.c_str());
        char v[RSWWORTSUP + 1];
        while (rsSp.vorschlag(v, sizeof v)) wiListeAnhaengen(RSCHREIB_VORSCHLAEGE, v);
    }
    // Only art 1 entries are highlighted in their dialog.
    if (f.art == 1) {
        rs.markiert = f.id;
        rs.markDialog = f.dialog;
        rsMarkieren(0);
    }
}

// Another entry forward, then from the start; nothing left closes.
void RsNaechster()
{
    // Searches forward from the next entry, then wraps to the start. Example: entry 3 holds two
    // unknown words. Once the first is learned, entries 4 to the end are searched, then 0 to 3
    // finds entry 3 again with its second word. When nothing is found anywhere, the dialog closes.
    int i = RsFeldSuchen(rs.akt + 1, 1);
    if (i >= rsAnzahl) i = RsFeldSuchen(0, 1);
    if (i >= rsAnzahl) {
        wiDlgSchliessen();
        return;
    }
    rs.akt = i;
    RsZeigen();
}

void RsVorheriger()
{
    // Mirror of RsNaechster: backwards from the previous entry, then from the last one. Within an
    // entry the first unknown word is still the one shown.
    int i = RsFeldSuchen(rs.akt - 1, -1);
    if (i >= rsAnzahl) i = RsFeldSuchen(rsAnzahl - 1, -1);
    if (i >= rsAnzahl) {
        wiDlgSchliessen();
        return;
    }
    rs.akt = i;
    RsZeigen();
}

// Replaces the word where the walk found it, within the whole text.
void RsErsetzen()
{
    char neu[RSERSATZSUP + 1];
    // The replacement field is read, trimmed, and the word at rs.pos is replaced inside the
    // entry's whole text, which is written back.
    wiTextHolen(RSCHREIB_ERSATZ, neu, RSERSATZSUP);
    strtrim(neu);
    const RsFeld& f = rsFelder[rs.akt];
    std::string text = rsFeldText(f);
    std::string alt = rsWort();
    // Nothing is replaced when the word can no longer be located.
    if (alt.empty()) return;
    text.replace(static_cast<size_t>(rs.pos), static_cast<size_t>(rs.laenge), neu);
    rsFeldSchreiben(f, text);
    // The speller learns only what it can hold as a word; a longer text is
    // kept as a replacement pair alone.
    if (rsSp.pruefen && !rsSp.pruefen(neu) && RsIstWort(neu, static_cast<int>(std::strlen(neu))) && rsSp.lernen)
        rsSp.lernen(neu);
    // The pair is kept both by the speller and by the word list, so that RsZeigen proposes it next
    // time.
    if (rsSp.ersatzMerken) rsSp.ersatzMerken(alt.c_str(), neu);
    RswErsatz(alt.c_str(), neu);
}

// Learns the unknown-word field as it stands, which the user may have edited.
void rsLernen()
{
    char w[RSWWORTSUP + 1];
    wiTextHolen(RSCHREIB_UNBEKANNT, w, RSWWORTSUP);
    if (w[0] && rsSp.lernen) rsSp.lernen(w);
}

// An unchanged replacement field means the word was accepted and is learned; a changed one is
// replaced. Example: unknown "Tabele" with the field changed to "Tabelle" is replaced, and left as
// "Tabele" it is learned. Either way the walk moves on.
void rsErsetzenOderLernen()
{
    char neu[RSERSATZSUP + 1], alt[RSWWORTSUP + 1];
    wiTextHolen(RSCHREIB_ERSATZ, neu, RSERSATZSUP);
    wiTextHolen(RSCHREIB_UNBEKANNT, alt, RSWWORTSUP);
    if (std::strcmp(neu, alt) != 0)
        RsErsetzen();
    else
        rsLernen();
    RsNaechster();
}

int rsDlgInit(int, const char* const*)
{
    // Modal, with its position restored under "RSchreib" and the two text fields limited to what
    // their buffers hold.
    wiDlgModal();
    wiDlgPosLaden("RSchreib");
    HFONT s = OFSchrift(2);
    if (s) wiItemFont(RSCHREIB_FELD, s);
    wiGrenzenSetzen({{RSCHREIB_ERSATZ, RSERSATZSUP}, {RSCHREIB_UNBEKANNT, RSWWORTSUP}});
    RsZeigen();
    return 0;
}

int rsDlgExit()
{
    // Runs however the dialog closes, so RsDlgEnde is reached on every path.
    wiDlgPosSichern("RSchreib");
    RsDlgEnde();
    return 0;
}

int rsDlgBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    int id = LOWORD(wp);
    int art = HIWORD(wp);
    // 1 and 2 are the standard OK and Cancel command ids.
    switch (id) {
    case RSCHREIB_VORSCHLAEGE:
        // Selecting a suggestion copies it into the replacement field; a double-click also applies
        // it at once.
        if (art == LBN_SELCHANGE || art == LBN_DBLCLK) {
            int n = wiListeWahl(RSCHREIB_VORSCHLAEGE);
            char t[RSWWORTSUP + 1] = "";
            if (n >= 0 && wiListeText(RSCHREIB_VORSCHLAEGE, n, t) >= 0) wiTextSetzen(RSCHREIB_ERSATZ, t);
            if (art == LBN_DBLCLK && n >= 0) rsErsetzenOderLernen();
        }
        break;
    case 1: case RSCHREIB_ERSETZEN: rsErsetzenOderLernen(); break;
    case RSCHREIB_LERNEN: rsLernen(); RsNaechster(); break;
    case RSCHREIB_IGNORIEREN: {
        char w[RSWWORTSUP + 1];
        wiTextHolen(RSCHREIB_UNBEKANNT, w, RSWWORTSUP);
        if (w[0]) RswIgnorieren(w);
        RsNaechster();
        break;
    }
    case RSCHREIB_NAECHSTER: RsNaechster(); break;
    case RSCHREIB_VORHERIGER: RsVorheriger(); break;
    case 2: case RSCHREIB_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

// Whatever closed the dialog: marks cleared, focus and follow-up posted.
void RsDlgEnde()
{
    rsMarkieren(1);
    // After a full check or one with a follow-up, every entry of the dialog counts as unchanged. A
    // changed-only check without a follow-up keeps the flags, except for the single checked field.
    if (rs.folge != 0 || !rs.nurGeaendert)
        for (int i = 0; i < rsAnzahl; ++i)
            if (rsFelder[i].dialog == rs.dialog) rsFelder[i].geaendert = 0;
    if (rs.einzeln != 0) {
        for (int i = 0; i < rsAnzahl; ++i)
            if (rsFelder[i].dialog == rs.dialog && rsFelder[i].id == rs.einzeln) rsFelder[i].geaendert = 0;
        // Command 2991 makes RsNachricht give focus back to rs.fokus.
        PostMessage(rs.dialog, WM_COMMAND, 2991, 0);
    }
    if (rs.folge != 0 && rs.dialog != RS_FREITEXT) PostMessage(rs.dialog, WM_COMMAND, static_cast<WPARAM>(rs.folge), 0);
    RsFertigFn fertig = rs.dialog == RS_FREITEXT ? rsFertig : nullptr;
    HWND fokus = rs.fokus;
    // rs.fokus survives the reset because the posted 2991 is handled after it. fertig runs last,
    // so rs.laeuft is already false and a new check can start from within it.
    rs = RsPruefung{};
    rs.fokus = fokus;
    if (fertig) fertig();
}

int rsOeffnen()
{
    // Set before opening, so that RsNachricht and RsPruefen start no second check meanwhile. If
    // the dialog fails to open, the state is dropped.
    rs.laeuft = true;
    if (!wiDlgOeffnen("RSCHREIB", rsDlgInit, rsDlgExit, rsDlgBefehl)) {
        rs = RsPruefung{};
        return 0;
    }
    return 1;
}

void rsAnmelden(HWND dialog, int id, const char* name, int art)
{
    // Registrations are ignored until the speller has started; the name is cut to RSNAMESUP
    // characters.
    if (!rsGestartet || rsAnzahl >= RSFELDSUP) return;
    RsFeld& f = rsFelder[rsAnzahl++];
    f.dialog = dialog;
    f.id = id;
    strkopie(f.name, name ? name : "", RSNAMESUP);
    f.art = art;
    f.geaendert = 0;
}

}  // namespace

// ---- Word walk ----

int RsWortAb(const char* text, int laenge, int* pos, int* anfang, int* wortLaenge)
{
    // Takes the piece from *pos up to the next separator, trims tabs and line ends from both
    // sides, and moves *pos past the separator. It returns 1 even for an empty piece. Example:
    // "ab, cd" with length 6 gives (0,2) with pos 3, then (4,2) with pos 6, then 0.
    int p = *pos;
    if (p >= laenge) return 0;
    int e = p;
    while (e < laenge && !rsIstTrenner(text[e])) ++e;
    int a = p, z = e;
    while (a < z && rsIstLeer(text[a])) ++a;
    while (z > a && rsIstLeer(text[z - 1])) --z;
    *anfang = a;
    *wortLaenge = z - a;
    *pos = e < laenge ? e + 1 : e;
    return 1;
}

int RsIstWort(const char* wort, int laenge)
{
    // A word has 1 to RSWORTLAENGE characters, each an ASCII letter or a byte of 192 or more.
    if (laenge <= 0 || laenge > RSWORTLAENGE) return 0;
    for (int i = 0; i < laenge; ++i) {
        auto c = static_cast<unsigned char>(wort[i]);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 192)) return 0;
    }
    return 1;
}

// ---- Options and start ----

void RsOptionenLesen()
{
    char inst[201] = "";
    // The defaults are closed again only when VgbOeffnen returned 0 here.
    int offen = VgbOeffnen() == 0;
    rsUse = VgbInt("SpllUse");
    rsVari = VgbInt("SpllVari");
    rsSofortWert = VgbInt("SpllSofort");
    VgbText("SpllPfad", rsPfad, 100);
    VgbText("SpllInst", inst, 100);
    if (offen) VgbSchliessen();
    strtrim(rsPfad);
    strtrim(inst);
    // An empty folder falls back to the application's location; placeholders are resolved in both
    // paths.
    if (!rsPfad[0]) strkopie(rsPfad, plOrtAnwendung().c_str(), sizeof rsPfad - 1);
    PfadPlatzhalter(rsPfad);
    PfadPlatzhalter(inst);
    if (!rsUse) return;
    char standard[201];
    AspStandardPfad(standard);
    if (inst[0]) {
        std::string b = inst;
        // A separator is added when the install folder lacks one, then the standard library name
        // is appended.
        if (b.back() != '/' && b.back() != '\\') b += '/';
        b += standard;
        strkopie(rsBibliothek, b.c_str(), sizeof rsBibliothek - 1);
    } else {
        rsBibliothek[0] = '\0';
    }
    // Loaded and closed again only to see that it is there.
    void* h = dlopen(rsBibliothek[0] ? rsBibliothek : standard, RTLD_LAZY | RTLD_LOCAL);
    if (!h) {
        wiMeldung("ASpell scheint nicht installiert zu sein.\n(%s nicht gefunden)",
                  rsBibliothek[0] ? rsBibliothek : standard);
        rsUse = 0;
        return;
    }
    dlclose(h);
}

int RsStarten()
{
    // The first call reads the options; later calls reuse them until SpellEinstLesen.
    if (rsUse == RS_NICHT_GELESEN) RsOptionenLesen();
    if (!rsUse) return 0;
    if (rsGestartet) return 1;
    AspSprache(rsVari == 1 ? "de_CH" : "de_DE");
    std::string ordner = rsPfad;
    // Backslashes become slashes and trailing slashes are dropped while more than one character
    // remains. Example: "C:\x\" becomes "C:/x".
    for (char& c : ordner)
        if (c == '\\') c = '/';
    while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
    std::error_code fehler;
    // A missing folder is created only if the user agrees; failures land in fehler and are not
    // reported.
    if (!ordner.empty() && !std::filesystem::is_directory(ordner, fehler)) {
        char frage[600];
        std::snprintf(frage, sizeof frage, TextNr(460), ordner.c_str());
        if (wiFrage(frage) == 1) std::filesystem::create_directories(ordner, fehler);
    }
    std::string persoenlich = ordner + "/personal.spell";
    std::string ersatz = ordner + "/replace.spell";
    AspPersoenlich(persoenlich.c_str());
    RswPfad(ordner.c_str());
    AspErsatzDatei(ersatz.c_str());
    // On failure nothing is marked started, so the next check tries again.
    int r = AspStart(rsBibliothek);
    if (r < 0) {
        char standard[201];
        AspStandardPfad(standard);
        wiMeldung("ASpell Start ERROR: %d (%s)", r, rsBibliothek[0] ? rsBibliothek : standard);
        return 0;
    }
    RswOeffnen();
    // Restores the real speller, replacing any table set by RsSpellerSetzen.
    rsSp = RS_ASPELL;
    rsGestartet = true;
    return 1;
}

int RsSofort() { return rsGestartet && rsUse > 0 && rsSofortWert == 1 ? 1 : 0; }
int RsBeimVerlassen() { return rsGestartet && rsUse > 0 && rsSofortWert == 2 ? 1 : 0; }
int RsPruefenAktiv() { return rsGestartet && rsUse > 0 && (rsSofortWert == 1 || rsSofortWert == 2) ? 1 : 0; }

// With immediate checking on, RsPruefen checks the changed fields and posts folge to the dialog at
// the end (or at once when nothing is found) instead of calling anwenden.
void RsVorAnwenden(int folge, void (*anwenden)())
{
    if (RsSofort()) RsPruefen(0, folge);
    else anwenden();
}

void RsBeenden()
{
    if (!rsGestartet) return;
    // Word lists in a project another program holds locked are that
    // program's to write, as the project's sheets are: none of the four.
    const std::string liste = std::string(rsPfad) + "/.";
    // Learned words are discarded, and the user is told, when another program holds the word-list
    // folder locked.
    if (PrjSperreFremdFuer(liste.c_str())) {
        RswVerwerfen();
        wiMeldung("%s\n\nDie gelernten W\xF6rter werden nicht in %s gespeichert.", PrjSperreText().c_str(), rsPfad);
    } else {
        // Words the user taught are lost when their lists cannot be
        // written: every file that could not be, in one box.
        std::string fehler;
        if (RswSchliessen() < 0) fehler = RswFehler();
        if (AspSpeichern() != 0) fehler += (fehler.empty() ? "" : "\n") + AspSpeicherFehler();
        if (!fehler.empty()) wiMeldung("%s", fehler.c_str());
    }
    // The speller is ended on every path, so the next RsStarten starts it afresh.
    AspEnde();
    rsGestartet = false;
}

// Read again after every change of the settings, a project switch too: a
// speller started with other options or another word-list folder is ended
// (its lists saved where they came from) and starts again with the new
// ones on the next check, so that words learned in one project never go
// into another's lists.
void SpellEinstLesen()
{
    // Old options are kept for comparison; a started speller is ended only when something differs,
    // and restarts lazily.
    const std::string pfad = rsPfad, bibliothek = rsBibliothek;
    const int use = rsUse, vari = rsVari;
    RsOptionenLesen();
    if (rsGestartet && (pfad != rsPfad || bibliothek != rsBibliothek || use != rsUse || vari != rsVari)) RsBeenden();
}
void SpellEnde() { RsBeenden(); }

// ---- Registry ----

void RsFeldAnmelden(int id, const char* name, int art) { rsAnmelden(wiDlgFenster(), id, name, art); }

// Each cell is registered with id row * 10 + column, later split by / 10 and % 10. Example: row 2,
// column 3 gives 23. The getters apply to the whole registry, so the last call's pair is used.
void RsRasterAnmelden(int zeilen, int spalten, RsZelleHolenFn holen, RsZelleSetzenFn setzen, void (*dritte)())
{
    if (!rsGestartet) return;
    rsZelleHolen = holen;
    rsZelleSetzen = setzen;
    rsDritte = dritte;
    HWND dlg = wiDlgFenster();
    for (int z = 0; z < zeilen; ++z)
        for (int s = 0; s < spalten; ++s) rsAnmelden(dlg, z * 10 + s, "Text:", 4);
}

// The free text is one entry under RS_FREITEXT. fertig is called by RsDlgEnde or directly by
// RsTextPruefen.
void RsTextAnmelden(RsTextHolenFn holen, RsTextSetzenFn setzen, RsFertigFn fertig)
{
    if (!rsGestartet) return;
    rsTextHolen = holen;
    rsTextSetzen = setzen;
    rsFertig = fertig;
    rsAnmelden(RS_FREITEXT, 0, "Text:", 3);
}

void RsTextAbmelden()
{
    int n = 0;
    // Removes the free text's entries, compacting the rest in order.
    for (int i = 0; i < rsAnzahl; ++i)
        if (rsFelder[i].dialog != RS_FREITEXT) rsFelder[n++] = rsFelder[i];
    rsAnzahl = n;
    rsTextHolen = nullptr;
    rsTextSetzen = nullptr;
    rsFertig = nullptr;
}

void RsFelderAbmelden()
{
    HWND dlg = wiDlgFenster();
    int n = 0;
    // Removes the current dialog's entries, compacting the rest in order.
    for (int i = 0; i < rsAnzahl; ++i)
        if (rsFelder[i].dialog != dlg) rsFelder[n++] = rsFelder[i];
    rsAnzahl = n;
}

// Marks a control as changed for changes that RsNachricht does not see.
void RsFeldGeaendert(int id)
{
    HWND dlg = wiDlgFenster();
    for (int i = 0; i < rsAnzahl; ++i)
        if (rsFelder[i].dialog == dlg && rsFelder[i].id == id) rsFelder[i].geaendert = 1;
}

int RsNachricht(UINT nachricht, WPARAM wp, LPARAM)
{
    if (!rsGestartet || nachricht != WM_COMMAND) return 0;
    HWND dlg = wiDlgFenster();
    int id = LOWORD(wp);
    for (int i = 0; i < rsAnzahl; ++i) {
        RsFeld& f = rsFelder[i];
        // Only controls (art 0 to 2) of the current dialog with the command's id are considered.
        if (f.dialog != dlg || f.id != id || f.art > 2) continue;
        if ((f.art <= 1 && wiEditGetippt(id, wp)) || (f.art == 2 && wiComboGeaendert(id, wp))) f.geaendert = 1;
        bool weg = f.art <= 1 ? HIWORD(wp) == EN_KILLFOCUS : HIWORD(wp) == CBN_KILLFOCUS;
        // In leave mode, a changed field losing focus starts a check of that field alone, unless a
        // check is running. The window focused at that moment is restored afterwards through 2991.
        if (rsSofortWert == 2 && f.geaendert && weg && !rs.laeuft) {
            rs = RsPruefung{};
            rs.dialog = dlg;
            rs.nurGeaendert = 1;
            rs.einzeln = id;
            rs.fokus = GetFocus();
            int k = RsFeldSuchen(i, 1);
            if (k < rsAnzahl) {
                rs.akt = k;
                return rsOeffnen();
            }
            // Nothing unknown was found: the state is dropped but the focus target is kept.
            rs = RsPruefung{};
            rs.fokus = GetFocus();
        }
    }
    // Command 2990 starts a full check from the dialog itself.
    if (id == 2990) RsPruefen(1, 0);
    if (id == 2991 && rs.fokus && IsWindow(rs.fokus)) SetFocus(rs.fokus);
    return 0;
}

// ---- Checks ----

int RsPruefen(int alle, int folge)
{
    HWND dlg = wiDlgFenster();
    // When no check can start, the follow-up is posted at once so the caller's action still
    // happens.
    if (!rsGestartet || rs.laeuft) {
        if (folge != 0) PostMessage(dlg, WM_COMMAND, static_cast<WPARAM>(folge), 0);
        return 0;
    }
    rs = RsPruefung{};
    rs.dialog = dlg;
    rs.nurGeaendert = alle ? 0 : 1;
    rs.folge = folge;
    int i = RsFeldSuchen(0, 1);
    if (i < rsAnzahl) {
        rs.akt = i;
        if (rsOeffnen()) return 1;
    }
    rs = RsPruefung{};
    // A full check that finds nothing says so; a changed-only check passes straight to its
    // follow-up.
    if (alle)
        wiInfo("Keine unbekannten W\xF6rter");
    else if (folge != 0)
        PostMessage(dlg, WM_COMMAND, static_cast<WPARAM>(folge), 0);
    return 0;
}

int RsUnbekannteDa(int alle)
{
    if (!rsGestartet) return 0;
    // A dry search: rs is saved and restored, so a running check is left as it was and no dialog
    // opens.
    RsPruefung alt = rs;
    rs = RsPruefung{};
    rs.dialog = wiDlgFenster();
    rs.nurGeaendert = alle ? 0 : 1;
    int da = RsFeldSuchen(0, 1) < rsAnzahl ? 1 : 0;
    rs = alt;
    return da;
}

int RsTextPruefen()
{
    // When nothing is found, or no check can run, fertig is called at once; otherwise RsDlgEnde
    // calls it when the dialog closes.
    if (rsGestartet && !rs.laeuft) {
        rs = RsPruefung{};
        rs.dialog = RS_FREITEXT;
        int i = RsFeldSuchen(0, 1);
        if (i < rsAnzahl) {
            rs.akt = i;
            if (rsOeffnen()) return 1;
        }
        rs = RsPruefung{};
    }
    if (rsFertig) rsFertig();
    return 0;
}

// ---- Tests ----

void RsSpellerSetzen(const RsSpeller* speller) { rsSp = speller ? *speller : RS_ASPELL; }

void RsTestStart(int sofort)
{
    // Marks the speller started without reading options or loading a library.
    rsUse = 1;
    rsSofortWert = sofort;
    rsGestartet = true;
}

// Returns every piece of state, including the callbacks and the speller table, to its initial
// value.
void RsTestZuruecksetzen()
{
    rsUse = RS_NICHT_GELESEN;
    rsVari = rsSofortWert = 0;
    rsPfad[0] = rsBibliothek[0] = '\0';
    rsGestartet = false;
    rsAnzahl = 0;
    rs = RsPruefung{};
    rsZelleHolen = nullptr;
    rsZelleSetzen = nullptr;
    rsDritte = nullptr;
    rsTextHolen = nullptr;
    rsTextSetzen = nullptr;
    rsFertig = nullptr;
    rsSp = RS_ASPELL;
}

int RsFeldAnzahl() { return rsAnzahl; }
