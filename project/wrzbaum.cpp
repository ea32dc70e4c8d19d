// The project folder tree's entries, roots, order, visibility, filter,
// rows, cursor and search, and its folder operations (see wrz.h).
//
// Invariants:
//  1. Paths carry '/' separators and no trailing one (a root "/" stays).
//  2. After WrzZeilenBilden the rows are exactly the entries with
//     `sichtbar` and `passt`, in entry order.
//  3. The root slots are sorted: non-empty ones by collation ignoring
//     case, empty ones last.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/inidatei.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "equipment/utitel.h"
#include "model/zeichnun.h"
#include "platform/dateien/dateisys.h"
#include "platform/dateien/orte.h"
#include "project/dirhist.h"
#include "project/ordliste.h"
#include "project/pruefnaht.h"
#include "project/verzkopie.h"
#include "project/wrz.h"
#include "support/basis.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/langdlg.h"
#include "winlib/meldung.h"

namespace {

// The whole tree state in one place. `eintraege` is the tree in display order, and `zeilen` holds
// indices into it. Any insert, erase or sort of `eintraege` therefore leaves the rows pointing at
// the wrong entries until WrzZeilenBilden runs again.
struct WrzZustandT {
    std::vector<WrzEintrag> eintraege;
    std::vector<WrzZeile> zeilen;
    char wurzeln[WRZWURZELSUP][WRZPFADSUP + 1] = {};
    char aktuell[WRZPFADSUP + 1] = "";
    char auswahl[WRZPFADSUP + 1] = "";
    char filter[WRZFILTERSUP + 1] = "";
    int einzel = 0;
    // Set for the length of WrzAufbauen. A second call while it is set returns ERROR and leaves
    // the entries alone.
    int baut = 0;
    // Sticky cancel flag. Once the progress pump reports a cancel, every level of WrzOrdnerLesen
    // returns, and the entries read so far stay.
    int abgebrochen = 0;
};
// The single instance used by all functions here. WrzLeeren replaces it wholesale.
WrzZustandT wz;

// Turns backslashes into '/' and strips trailing separators, but a lone "/" is kept. Example:
// "a\\b\\" gives "a/b", "///" gives "/", and null gives "".
std::string wzNormal(const char* p)
{
    std::string s = p != nullptr ? p : "";
    for (char& c : s)
        if (c == '\\') c = '/';
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// The text after the last '/', or the whole string when there is none. Example: "/a/b.zvk" gives
// "b.zvk".
std::string wzName(const std::string& p)
{
    const size_t s = p.rfind('/');
    return s == std::string::npos ? p : p.substr(s + 1);
}

// The parent path. It is "" when the path has no '/', "/" for a path like "/x", else the part
// before the last '/'. Example: "/a/b" gives "/a".
std::string wzEltern(const std::string& p)
{
    const size_t s = p.rfind('/');
    if (s == std::string::npos) return "";
    return s == 0 ? "/" : p.substr(0, s);
}

std::string wzKlein(std::string s)
{
    // The cast to unsigned char keeps bytes above 127 from reaching zklein as negative values.
    for (char& c : s) c = static_cast<char>(zklein(static_cast<unsigned char>(c)));
    return s;
}

bool wzGleich(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// a lies strictly above b.
bool WrzIstVorfahr(const std::string& a, const std::string& b)
{
    // `a` must be shorter than `b` and a case-ignoring prefix of it. The next character of `b`
    // must then be '/', so "/p" is above "/p/q" but not above "/pq". A root "/" already ends in
    // its separator, so it is above every longer path.
    if (a.size() >= b.size() || strncasecmp(a.c_str(), b.c_str(), a.size()) != 0) return false;
    return a == "/" || b[a.size()] == '/';
}

// The argument order matters: true when `a` equals `b` or lies below `b`.
bool wzIstOderUnter(const std::string& a, const std::string& b) { return wzGleich(a, b) || WrzIstVorfahr(b, a); }

// Names that begin with '$' or '.' are left out of the tree when a folder is read.
bool wzVerborgen(const std::string& p)
{
    const std::string n = wzName(p);
    return !n.empty() && (n[0] == '$' || n[0] == '.');
}

// Builds a folder's description from the three texts of its "Projekt.zvk". When UtitelFremdLesen
// returns 0, the text stays "". The buffer `z` fits three texts, two spaces and the terminator;
// the result is trimmed and cut to WRZTEXTSUP characters.
void wzTitel(const std::string& ordner, char* text)
{
    text[0] = '\0';
    char t[UTTEXTSUP + 1], a[UTTEXTSUP + 1], o[UTTEXTSUP + 1];
    if (!UtitelFremdLesen((ordner + "/Projekt.zvk").c_str(), t, a, o)) return;
    char z[3 * UTTEXTSUP + 3];
    std::snprintf(z, sizeof z, "%s %s %s", t, a, o);
    strtrim(z);
    strkopie(text, WRZTEXTSUP + 1, z, WRZTEXTSUP);
}

// The value-initialised entry starts with an empty text and `sichtbar` 0, so a new entry stays
// hidden until someone sets it. `passt` starts at 1, and the path is cut to WRZPFADSUP characters.
WrzEintrag wzNeu(int wurzel, int ebene, int art, const std::string& pfad)
{
    WrzEintrag e{};
    e.wurzel = wurzel;
    e.ebene = ebene;
    e.art = art;
    strkopie(e.pfad, pfad.c_str(), WRZPFADSUP);
    e.passt = 1;
    return e;
}

void WrzOrdnerLesen(int wurzel, int ebene, const std::string& ordner, int einfuegen);

// Collects each name with its folder flag, so the listing callback only appends and the recursion
// runs after the listing is done.
struct WzLeser {
    std::vector<std::pair<std::string, bool>> namen;
};

// Listing first, then the recursion: the listing callback never re-enters.
void WrzOrdnerLesen(int wurzel, int ebene, const std::string& ordner, int einfuegen)
{
    WzLeser l;
    const std::string muster = (ordner == "/" ? std::string("/") : ordner + "/") + "*";
    verzlesennamen(
        muster.c_str(),
        [](int verzeichnis, const char* pfad, void* user) {
            static_cast<WzLeser*>(user)->namen.emplace_back(pfad, verzeichnis != 0);
            return 1;
        },
        &l);
    // The current folder decides which subfolders are read at once and which folders' files are
    // kept.
    const std::string akt = wzNormal(wz.aktuell);
    for (const auto& [roh, ordnerJa] : l.namen) {
        // The pump runs once per name. A false result from it marks the cancel that ends this
        // level and every caller's level.
        if (!wz.abgebrochen && !wiLangPumpe()) wz.abgebrochen = 1;
        if (wz.abgebrochen) return;
        const std::string p = wzNormal(roh.c_str());
        // Paths too long for the fixed `pfad` field are skipped, not truncated, and so are hidden
        // names.
        if (p.size() > static_cast<size_t>(WRZPFADSUP) || wzVerborgen(p)) continue;
        // Only a folder strictly above the current folder is read at once (art 1); the others wait
        // as art 2 until they are opened. Example: with current "/p/a/b" and root "/p", "/p/a" is
        // read, while "/p/x" and "/p/a/b" itself stay unread.
        if (ordnerJa) {
            const bool vorfahr = WrzIstVorfahr(p, akt);
            WrzEintrag e = wzNeu(wurzel, ebene + 1, vorfahr ? 1 : 2, p);
            wzTitel(p, e.text);
            wz.eintraege.push_back(e);
            if (vorfahr) WrzOrdnerLesen(wurzel, ebene + 1, p, -1);
        } else if (einfuegen >= 0) {
            // On-demand reading from WrzLesenNach puts the files at consecutive positions starting
            // at `einfuegen`, in listing order. Subfolders still go to the end, which is why the
            // caller sorts afterwards.
            wz.eintraege.insert(wz.eintraege.begin() + einfuegen++, wzNeu(wurzel, ebene + 1, 0, p));
        } else if (WrzIstVorfahr(ordner, akt) || wzGleich(ordner, akt)) {
            wz.eintraege.push_back(wzNeu(wurzel, ebene + 1, 0, p));
        }
    }
}

// The folder and file strings of the order ('_' before digits and letters,
// a folder's files after its subfolders).
void wzSortTexte(const WrzEintrag* e, std::string* ordner, std::string* datei)
{
    // A file's folder key is its parent path plus a last segment "\xFF". Files of one folder
    // therefore tie on the folder key and are ordered by their names.
    if (e->art == 0) {
        *ordner = wzEltern(e->pfad) + "/\xFF";
        *datei = wzName(e->pfad);
    } else {
        *ordner = e->pfad;
        datei->clear();
    }
    for (std::string* s : {ordner, datei})
        for (char& c : *s)
            if (c == '_') c = 0x1F;
}

// Collects the non-empty slots, sorts them stably by strgewichtvgl and writes them back with the
// empty slots last. Entries store slot numbers, so after this call their `wurzel` matches the
// slots only once WrzAufbauen has run again.
void wzWurzelnSortieren()
{
    std::vector<std::string> w;
    for (auto& s : wz.wurzeln)
        if (s[0]) w.push_back(s);
    std::stable_sort(w.begin(), w.end(),
                     [](const std::string& a, const std::string& b) { return strgewichtvgl(a.c_str(), b.c_str()) < 0; });
    for (int i = 0; i < WRZWURZELSUP; ++i)
        strkopie(wz.wurzeln[i], i < static_cast<int>(w.size()) ? w[static_cast<size_t>(i)].c_str() : "", WRZPFADSUP);
}

// Returns the row, among the shown rows, whose entry path is the longest case-ignoring string
// prefix of `ziel`. Example: with target "/p/a/b" and rows "/p", "/p/a" and "/p/a/x.zvk", the row
// of "/p/a" wins with 4 characters.
int wzZeileZuPfad(const char* ziel, bool spaeter)
{
    const std::string z = wzNormal(ziel);
    int best = -1;
    size_t laenge = 0;
    for (size_t r = 0; r < wz.zeilen.size(); ++r) {
        const WrzEintrag& e = wz.eintraege[static_cast<size_t>(wz.zeilen[r])];
        const size_t l = std::strlen(e.pfad);
        if (l > z.size() || strncasecmp(e.pfad, z.c_str(), l) != 0) continue;
        // With equal lengths, `spaeter` moves the choice to the later row; otherwise the first row
        // found stays.
        if (best < 0 || l > laenge || (l == laenge && spaeter)) {
            best = static_cast<int>(r);
            laenge = l;
        }
    }
    return best;
}

}  // namespace

// ---- roots ---------------------------------------------------------------------------------

void WrzWurzelnLesen()
{
    // In single-folder mode the one root stays as set, and the ini file is not read.
    if (wz.einzel) return;
    for (int i = 0; i < WRZWURZELSUP; ++i) {
        char k[24], w[WRZPFADSUP + 1] = "";
        std::snprintf(k, sizeof k, "WrzDir%d", i);
        ProfilLesen(DIRSEKTION, k, w, WRZPFADSUP);
        // A value that PfadPlatzhalter does not accept leaves its slot empty.
        if (PfadPlatzhalter(w, sizeof w) != 0) w[0] = '\0';
        strkopie(wz.wurzeln[i], wzNormal(w).c_str(), WRZPFADSUP);
    }
    // The defaults apply only when slot 0 is still empty after reading. The sort below may change
    // which slot each default ends up in.
    if (wz.wurzeln[0][0] == '\0') {
        char p[VERSUP + 1] = "";
        VerHolen(0, p, sizeof p);
        strkopie(wz.wurzeln[0], wzNormal(p).c_str(), WRZPFADSUP);
        // The user's documents folder as the desktop names it (else the
        // home folder): listing a folder must not make one in the home.
        const std::string z = wzNormal(plOrtDokumente().c_str());
        if (!z.empty()) strkopie(wz.wurzeln[1], z.c_str(), WRZPFADSUP);
    }
    // Keeps the slot order rule whatever order the ini file held.
    wzWurzelnSortieren();
}

// An index out of range gives "", so callers can simply test the first character.
const char* WrzWurzel(int i) { return i >= 0 && i < WRZWURZELSUP ? wz.wurzeln[i] : ""; }

int WrzBasisSpeichern()
{
    if (wz.einzel) return 0;
    int r = 0;
    for (int i = 0; i < WRZWURZELSUP; ++i) {
        char k[24];
        std::snprintf(k, sizeof k, "WrzDir%d", i);
        // Every slot's key is written, an empty one with a null value. A failed key makes the
        // result ERROR, but the remaining keys are still tried, and the error is told once.
        if (ProfilSchreiben(DIRSEKTION, k, wz.wurzeln[i][0] ? wz.wurzeln[i] : nullptr) != 0) r = ERROR;
    }
    if (r != 0) ProfilFehlerSagen();
    return r;
}

int WrzWurzelDazu(const char* pfad)
{
    // No duplicate check is done here. WrzOrdnerAufnehmen checks containment before it calls this.
    if (wz.einzel) return ERROR;
    for (auto& s : wz.wurzeln) {
        if (s[0]) continue;
        strkopie(s, wzNormal(pfad).c_str(), WRZPFADSUP);
        wzWurzelnSortieren();
        return 0;
    }
    return ERROR;
}

int WrzOrdnerAufnehmen(const char* pfad)
{
    if (wz.einzel) return 0;
    // The roots are reloaded from the ini file first, so in-memory root changes that were never
    // saved are replaced before the new folder is added.
    WrzWurzelnLesen();
    const std::string p = wzNormal(pfad);
    if (p.empty()) return ERROR;
    for (const auto& s : wz.wurzeln)
        if (s[0] && wzIstOderUnter(p, s)) return 0;
    if (WrzWurzelDazu(p.c_str()) != 0) return ERROR;
    return WrzBasisSpeichern();
}

int WrzWurzelWeg(const char* pfad)
{
    if (wz.einzel) return ERROR;
    const std::string p = wzNormal(pfad);
    bool da = false;
    for (auto& s : wz.wurzeln) {
        // Only the first slot whose path matches, case ignored, is cleared.
        if (s[0] && wzGleich(s, p)) {
            s[0] = '\0';
            da = true;
            break;
        }
    }
    if (!da) return ERROR;
    wzWurzelnSortieren();
    // Drops the root's entry and every entry below it. Rows are then rebuilt because the indices
    // have shifted.
    std::erase_if(wz.eintraege, [&](const WrzEintrag& e) { return wzIstOderUnter(wzNormal(e.pfad), p); });
    WrzFiltern();
    WrzZeilenBilden();
    return 0;
}

// The mode stays on until WrzLeeren. Reading and saving roots do nothing while it is on.
void WrzEinzelOrdner(const char* pfad)
{
    wz.einzel = 1;
    for (auto& s : wz.wurzeln) s[0] = '\0';
    strkopie(wz.wurzeln[0], wzNormal(pfad).c_str(), WRZPFADSUP);
}

int WrzEinzel() { return wz.einzel; }

// ---- state ------------------------------------------------------------------------------------

void WrzAktuellSetzen(const char* aktuell) { strkopie(wz.aktuell, wzNormal(aktuell).c_str(), WRZPFADSUP); }
const char* WrzAktuell() { return wz.aktuell; }
void WrzAuswahlSetzen(const char* pfad) { strkopie(wz.auswahl, wzNormal(pfad).c_str(), WRZPFADSUP); }
const char* WrzAuswahl() { return wz.auswahl; }
// The filter is cut to WRZFILTERSUP characters and trimmed, so a blank filter counts as none.
void WrzFilterSetzen(const char* filter)
{
    strkopie(wz.filter, filter != nullptr ? filter : "", WRZFILTERSUP);
    strtrim(wz.filter);
}

// Also ends single-folder mode and clears the roots, so roots must be read again before the next
// build.
void WrzLeeren()
{
    wz = WrzZustandT{};
}

// ---- building -----------------------------------------------------------------------------------

int WrzAufbauen()
{
    if (wz.baut) return ERROR;
    wz.baut = 1;
    // Clears the cancel flag of an earlier build.
    wz.abgebrochen = 0;
    wz.eintraege.clear();
    wiLangStart(TextNr(271));
    // After a cancel, the loop stops, and roots not yet reached get no entries.
    for (int i = 0; i < WRZWURZELSUP && !wz.abgebrochen; ++i) {
        if (!wz.wurzeln[i][0]) continue;
        // A root's own entry is level 0 and counts as read. Its description is not looked up, so
        // it stays "".
        wz.eintraege.push_back(wzNeu(i, 0, 1, wz.wurzeln[i]));
        WrzOrdnerLesen(i, 0, wz.wurzeln[i], -1);
    }
    wiLangEnde();
    // Entries arrive in listing order, so the sort must come before visibility and rows are set.
    WrzSortieren();
    // A count of 1 non-file entry means the root has no subfolders. The build then restarts from
    // the parent; `baut` is cleared first because the nested call checks it. Example: a single
    // folder "/p/a" with only files is rebuilt with "/p" as its root.
    if (wz.einzel && std::count_if(wz.eintraege.begin(), wz.eintraege.end(),
                                   [](const WrzEintrag& e) { return e.art != 0; }) == 1) {
        // A folder without subfolders shows better from its parent.
        const std::string e = wzEltern(wz.wurzeln[0]);
        if (!e.empty()) {
            WrzEinzelOrdner(e.c_str());
            wz.baut = 0;
            return WrzAufbauen();
        }
    }
    // Rows depend on both `sichtbar` and `passt`, so this order is required.
    WrzSichtbarSetzen();
    WrzFiltern();
    WrzZeilenBilden();
    wz.baut = 0;
    return 0;
}

int WrzVergleich(const WrzEintrag* a, const WrzEintrag* b)
{
    // Entries of different roots are ordered by their roots' paths, so each root's subtree stays
    // together.
    if (a->wurzel != b->wurzel) return strgewichtvgl(wz.wurzeln[a->wurzel], wz.wurzeln[b->wurzel]);
    std::string oa, da, ob, db;
    wzSortTexte(a, &oa, &da);
    wzSortTexte(b, &ob, &db);
    size_t pa = 0, pb = 0;
    // Compares the folder keys segment by segment. `pa` passes the string's length once the last
    // segment is used. Example: "/p" splits into "" and "p", then ends with pa = 3. When all
    // shared segments are equal, the shorter key sorts first, so "/p/a" comes before "/p/a/b".
    for (;;) {
        const bool ea = pa > oa.size(), eb = pb > ob.size();
        if (ea || eb) {
            if (ea != eb) return ea ? -1 : 1;
            break;
        }
        size_t qa = oa.find('/', pa), qb = ob.find('/', pb);
        if (qa == std::string::npos) qa = oa.size();
        if (qb == std::string::npos) qb = ob.size();
        const int v = strgewichtvgl(oa.substr(pa, qa - pa).c_str(), ob.substr(pb, qb - pb).c_str());
        if (v != 0) return v;
        pa = qa + 1;
        pb = qb + 1;
    }
    // Folders have an empty file string, so two equal folder keys compare their names only as
    // files do.
    return ZeiDateiVergleich(da.c_str(), db.c_str());
}

void WrzSortieren()
{
    // The stable sort keeps entries with equal keys in the order they were read.
    std::stable_sort(wz.eintraege.begin(), wz.eintraege.end(),
                     [](const WrzEintrag& a, const WrzEintrag& b) { return WrzVergleich(&a, &b) < 0; });
}

namespace {

// The folder's parent is the parent, grandparent or great-grandparent of the
// current folder: the current folder and the siblings of it and of its two
// nearest ancestors.
bool WrzIstNachbar(const std::string& pfad, const std::string& akt)
{
    // Checks up to three ancestors, starting at the current folder's parent. Example: with current
    // "/p/a/b/c", folders whose parent is "/p/a/b", "/p/a" or "/p" count as neighbours, such as
    // "/p/x".
    const std::string el = wzEltern(pfad);
    if (el.empty()) return false;
    std::string a = wzEltern(akt);
    for (int i = 0; i < 3 && !a.empty(); ++i, a = wzEltern(a))
        if (wzGleich(el, a)) return true;
    return false;
}

}  // namespace

// Only a root, "/" or a drive form is visible among files here, so other files stay hidden until
// their folder is opened. For folders, visibility also comes from being at level 0 or 1, being
// above the current folder, or being a neighbour.
void WrzSichtbarSetzen()
{
    const std::string akt = wzNormal(wz.aktuell);
    for (WrzEintrag& e : wz.eintraege) {
        const std::string p = e.pfad;
        bool sichtbar = p == "/" || (p.size() == 3 && p[1] == ':' && p[2] == '/');
        for (const auto& w : wz.wurzeln)
            if (w[0] && wzGleich(w, p)) sichtbar = true;
        if (!sichtbar && e.art != 0) sichtbar = e.ebene <= 1 || WrzIstVorfahr(p, akt) || WrzIstNachbar(p, akt);
        e.sichtbar = sichtbar ? 1 : 0;
    }
}

void WrzFiltern()
{
    // The filter matches case-ignoring anywhere in the path or the description. Example: "Bau"
    // matches "/p/Neubau".
    const std::string f = wzKlein(wz.filter);
    for (WrzEintrag& e : wz.eintraege) {
        bool wurzel = false;
        for (const auto& w : wz.wurzeln)
            if (w[0] && wzGleich(w, e.pfad)) wurzel = true;
        // Files, roots and level-0 entries always pass, so the filter thins out only the folders
        // below the roots.
        e.passt = f.empty() || e.art == 0 || wurzel || e.ebene == 0 ||
                          wzKlein(e.pfad).find(f) != std::string::npos || wzKlein(e.text).find(f) != std::string::npos
                      ? 1
                      : 0;
    }
}

void WrzZeilenBilden()
{
    // Rebuilds the rows as every shown entry in entry order. This must follow any change to the
    // entries.
    wz.zeilen.clear();
    for (size_t i = 0; i < wz.eintraege.size(); ++i)
        if (wz.eintraege[i].sichtbar && wz.eintraege[i].passt) wz.zeilen.push_back(static_cast<int>(i));
}

int WrzAnzahl() { return static_cast<int>(wz.eintraege.size()); }
WrzEintrag* WrzEintragAdr(int i)
{
    // Returns null outside the range; every caller here checks for it.
    return i >= 0 && i < WrzAnzahl() ? &wz.eintraege[static_cast<size_t>(i)] : nullptr;
}
int WrzZeilen() { return static_cast<int>(wz.zeilen.size()); }
WrzZeile WrzZeileEintrag(int zeile) { return zeile >= 0 && zeile < WrzZeilen() ? wz.zeilen[static_cast<size_t>(zeile)] : -1; }
// A linear search, so an entry not shown gives -1.
int WrzEintragZeile(int eintrag)
{
    for (size_t r = 0; r < wz.zeilen.size(); ++r)
        if (wz.zeilen[r] == eintrag) return static_cast<int>(r);
    return -1;
}

// With equal lengths, the later row wins, which is the deeper entry in tree order.
int WrzAktSetzen() { return wzZeileZuPfad(wz.aktuell, true); }

int WrzDateiEinfuegen(const char* pfad)
{
    // The deepest folder whose path is the current folder or above it.
    const std::string akt = wzNormal(wz.aktuell);
    int ordner = -1;
    // Among folders that are the current folder or above it, the deepest wins; on equal levels the
    // first one found stays.
    for (int i = 0; i < WrzAnzahl(); ++i) {
        const WrzEintrag& e = wz.eintraege[static_cast<size_t>(i)];
        if (e.art == 0 || !wzIstOderUnter(akt, wzNormal(e.pfad))) continue;
        if (ordner < 0 || e.ebene > wz.eintraege[static_cast<size_t>(ordner)].ebene) ordner = i;
    }
    // A folder not yet read gets nothing, because reading it later will list the file anyway.
    if (ordner < 0 || wz.eintraege[static_cast<size_t>(ordner)].art != 1) return -1;
    const WrzEintrag& o = wz.eintraege[static_cast<size_t>(ordner)];
    // Shown with its folder: the folder is open now, whatever it was.
    WrzEintrag neu = wzNeu(o.wurzel, o.ebene + 1, 0, wzNormal(pfad));
    neu.sichtbar = o.sichtbar;
    wz.eintraege.insert(wz.eintraege.begin() + ordner + 1, neu);
    WrzFiltern();
    WrzZeilenBilden();
    // The result is an entry index, not a row.
    return ordner + 1;
}
// With equal lengths, the earlier row wins.
int WrzAuswahlZeile() { return wzZeileZuPfad(wz.auswahl, false); }

// The text is cut to WRZFILTERSUP characters and trimmed, and a blank text returns -1. Pass -1 as
// `ab` to start at the first row, or a found row to continue after it.
int WrzSuchen(int ab, const char* text)
{
    char t[WRZFILTERSUP + 1];
    strkopie(t, text != nullptr ? text : "", WRZFILTERSUP);
    strtrim(t);
    if (t[0] == '\0') return -1;
    const std::string s = wzKlein(t);
    for (int r = ab + 1; r < WrzZeilen(); ++r) {
        const WrzEintrag& e = wz.eintraege[static_cast<size_t>(wz.zeilen[static_cast<size_t>(r)])];
        if (wzKlein(e.pfad).find(s) != std::string::npos || wzKlein(e.text).find(s) != std::string::npos) return r;
    }
    return -1;
}

namespace {

// Reads a folder not read yet right after its entry; the entry's index after
// the sort.
int WrzLesenNach(int eintrag)
{
    // Marks the folder as read before reading it. Path, root and level are copied out first
    // because inserting entries may reallocate the vector and leave `e` dangling.
    WrzEintrag* e = WrzEintragAdr(eintrag);
    e->art = 1;
    const std::string p = e->pfad;
    const int w = e->wurzel, eb = e->ebene;
    // A cancel left over from an earlier build would otherwise end this read at once.
    wz.abgebrochen = 0;
    WrzOrdnerLesen(w, eb, p, eintrag + 1);
    WrzSortieren();
    // The sort moves the folder, so it is found again by its path. `art != 0` skips a file that
    // has the same path.
    for (int i = 0; i < WrzAnzahl(); ++i)
        if (wzGleich(wz.eintraege[static_cast<size_t>(i)].pfad, p) && wz.eintraege[static_cast<size_t>(i)].art != 0)
            eintrag = i;
    return eintrag;
}

}  // namespace

void WrzAufklappen(int eintrag)
{
    WrzEintrag* e = WrzEintragAdr(eintrag);
    if (e == nullptr || e->art == 0) return;
    // Reading may move the folder, so its index is refreshed.
    if (e->art == 2) eintrag = WrzLesenNach(eintrag);
    const int ebene = wz.eintraege[static_cast<size_t>(eintrag)].ebene;
    // A folder's subtree is the run of following entries deeper than it, and only its direct
    // children become visible. Example: a level-2 folder at index 5 followed by levels 3, 4, 3, 2
    // shows entries 6 and 8 and stops at 9.
    for (int i = eintrag + 1; i < WrzAnzahl() && wz.eintraege[static_cast<size_t>(i)].ebene > ebene; ++i)
        if (wz.eintraege[static_cast<size_t>(i)].ebene == ebene + 1) wz.eintraege[static_cast<size_t>(i)].sichtbar = 1;
    WrzFiltern();
    WrzZeilenBilden();
}

void WrzZuklappen(int eintrag)
{
    const WrzEintrag* e = WrzEintragAdr(eintrag);
    if (e == nullptr) return;
    // Hides the whole subtree, grandchildren too, so opening it again shows only the direct
    // children.
    for (int i = eintrag + 1; i < WrzAnzahl() && wz.eintraege[static_cast<size_t>(i)].ebene > e->ebene; ++i)
        wz.eintraege[static_cast<size_t>(i)].sichtbar = 0;
    WrzFiltern();
    WrzZeilenBilden();
}

// An unread folder counts as closed even if it has no content. A read folder is empty when the
// next entry is not deeper; otherwise the first child's visibility decides between open and
// closed.
int WrzZustand(int eintrag)
{
    const WrzEintrag* e = WrzEintragAdr(eintrag);
    if (e == nullptr || e->art == 0) return 0;
    if (e->art == 2) return 1;
    const WrzEintrag* n = WrzEintragAdr(eintrag + 1);
    if (n == nullptr || n->ebene <= e->ebene) return 0;
    return n->sichtbar ? 2 : 1;
}

int WrzDateienZaehlen(int eintrag)
{
    const WrzEintrag* e = WrzEintragAdr(eintrag);
    if (e == nullptr) return 0;
    int n = 0;
    // Counts files at every depth of the subtree, including the files of subfolders that have been
    // read.
    for (int i = eintrag + 1; i < WrzAnzahl() && wz.eintraege[static_cast<size_t>(i)].ebene > e->ebene; ++i)
        if (wz.eintraege[static_cast<size_t>(i)].art == 0) ++n;
    return n;
}

// Gives the name only of the file at 0-based position `n` among the subtree's files. With fewer
// files than that, `name` stays "".
void WrzDateiName(int eintrag, int n, char* name, int kap)
{
    if (kap > 0) name[0] = '\0';
    const WrzEintrag* e = WrzEintragAdr(eintrag);
    if (e == nullptr) return;
    for (int i = eintrag + 1; i < WrzAnzahl() && wz.eintraege[static_cast<size_t>(i)].ebene > e->ebene; ++i) {
        // The `n-- > 0` test skips `n` files, so n = 0 takes the first file found.
        if (wz.eintraege[static_cast<size_t>(i)].art != 0 || n-- > 0) continue;
        strkopie(name, static_cast<size_t>(kap), wzName(wz.eintraege[static_cast<size_t>(i)].pfad).c_str(), kap - 1);
        return;
    }
}

// ---- folder operations ---------------------------------------------------------------------

namespace {

struct WzListe {
    std::vector<std::string> dateien, ordner;
};

// The files and subfolders of a folder; `fehler` set when the listing is
// incomplete.
WzListe wzListe(const std::string& ordner, bool* fehler = nullptr)
{
    WzListe l;
    // Any nonzero result from OrdListe counts as an incomplete listing.
    const int r = OrdListe(ordner.c_str(), &l.dateien, &l.ordner);
    if (fehler != nullptr) *fehler = r != 0;
    return l;
}

bool wzNameUngueltig(const char* name)
{
    // Rejects an empty name, any '/', '\\' or ':', and the names "." and "..".
    return name[0] == '\0' || std::strpbrk(name, "/\\:") != nullptr || std::strcmp(name, "..") == 0 ||
           std::strcmp(name, ".") == 0;
}

void wzMeldung(char* meldung, size_t kap, const std::string& t)
{
    // `meldung` may be null. The text is cut to `kap - 1` characters.
    if (meldung != nullptr && kap > 0) strkopie(meldung, kap, t.c_str(), static_cast<int>(kap - 1));
}

}  // namespace

int WrzLoeschen(int eintrag)
{
    WrzEintrag* e = WrzEintragAdr(eintrag);
    if (e == nullptr || e->art == 0) return ERROR;
    const std::string p = e->pfad;
    const int ebene = e->ebene;
    bool unvollstaendig = false;
    // An incomplete listing makes the result ERROR, but the files that were listed are still
    // deleted.
    const WzListe l = wzListe(p, &unvollstaendig);
    int r = unvollstaendig ? ERROR : 0;
    for (const std::string& d : l.dateien)
        if (dateiloeschen((p + "/" + d).c_str()) != 0) r = ERROR;
    // The tree drops the file entries of the folder that are gone.
    for (int i = eintrag + 1; i < WrzAnzahl() && wz.eintraege[static_cast<size_t>(i)].ebene > ebene;) {
        const WrzEintrag& f = wz.eintraege[static_cast<size_t>(i)];
        if (f.art == 0 && dosattrib(f.pfad) == DOSATTR_FEHLT)
            wz.eintraege.erase(wz.eintraege.begin() + i);
        else
            ++i;
    }
    // The folder goes only when every file went and it has no subfolder. A failed removal without
    // subfolders gives ERROR; with subfolders the result is 1.
    if (r == 0 && l.ordner.empty() && dosrmdir(p.c_str()) == 0) {
        wz.eintraege.erase(wz.eintraege.begin() + eintrag);
    } else if (r == 0) {
        r = l.ordner.empty() ? ERROR : 1;
    }
    WrzFiltern();
    WrzZeilenBilden();
    return r;
}

int WrzUmbenennen(int eintrag, const char* neu)
{
    WrzEintrag* e = WrzEintragAdr(eintrag);
    if (e == nullptr || e->art == 0) return ERROR;
    char n[WRZNAMESUP + 1];
    // The name is cut to WRZNAMESUP characters and trimmed before it is checked.
    strkopie(n, neu, WRZNAMESUP);
    strtrim(n);
    const std::string alt = e->pfad;
    // A root (level 0) is refused with text 360, the same text as an invalid name or the current
    // folder's chain.
    if (wzNameUngueltig(n) || wzIstOderUnter(wzNormal(wz.aktuell), alt) || e->ebene == 0) {
        wiInfo(TextNr(360));
        return ERROR;
    }
    const std::string ziel = wzEltern(alt) + "/" + n;
    // Any existing file or folder at the target blocks the rename.
    if (OrdnerVorhanden(ziel.c_str()) || dosattrib(ziel.c_str()) != DOSATTR_FEHLT) {
        wiInfo(TextNr(151));
        return ERROR;
    }
    if (plDsUmbenennen(alt.c_str(), ziel.c_str()) != 0) {
        wiInfo(TextNr(360));
        return ERROR;
    }
    // Entries below follow; a file named like the folder takes the new name.
    const std::string altName = wzName(alt);
    // Every entry at or below the old path gets the new prefix. Example: renaming "/p/Alt" to
    // "Neu" turns "/p/Alt/x/y.zvk" into "/p/Neu/x/y.zvk".
    for (WrzEintrag& f : wz.eintraege) {
        const std::string p = f.pfad;
        if (!wzIstOderUnter(p, alt)) continue;
        std::string q = ziel + p.substr(alt.size());
        // A direct file whose stem matches the old folder name, case ignored, is renamed on disk
        // too, keeping its extension: "/p/Alt/Alt.zvk" becomes "/p/Neu/Neu.zvk". If that rename
        // fails, the entry keeps only the moved folder path.
        if (f.art == 0 && wzGleich(wzEltern(p), alt)) {
            char stamm[WRZPFADSUP + 1];
            strkopie(stamm, wzName(p).c_str(), WRZPFADSUP);
            ZeiExtLoeschen(stamm);
            if (wzGleich(stamm, altName)) {
                char ext[WRZPFADSUP + 1];
                ZeiExtHolen(wzName(p).c_str(), ext, sizeof ext);
                std::string nq = ziel + "/" + n + (ext[0] ? std::string(".") + ext : "");
                if (plDsUmbenennen(q.c_str(), nq.c_str()) == 0) q = nq;
            }
        }
        strkopie(f.pfad, q.c_str(), WRZPFADSUP);
    }
    DirAktuellMelden(ziel.c_str());
    // The new name may change the order. The rows still hold the indices from before the sort
    // until WrzZeilenBilden runs.
    WrzSortieren();
    return 0;
}

void WrzZielordnerNichtAngelegt(const char* ordner)
{
    // A part of the path that is a file or a folder not writable is
    // refused before it reaches the disk, without a reason kept.
    if (plDsLetzterGrund() == 0) {
        std::string teil = ordner;
        struct stat st {};
        // Walks from the full path upward to the first part that exists. A non-folder there sets
        // ENOTDIR, and an unwritable folder sets the errno of access. Example: "/p/f.txt/neu" with
        // a file "f.txt" gives ENOTDIR. The walk stops before "/".
        while (!teil.empty()) {
            if (plDsStat(teil.c_str(), &st) == 0) {
                if (!S_ISDIR(st.st_mode)) plDsGrundSetzen(ENOTDIR);
                else if (access(teil.c_str(), W_OK) != 0) plDsGrundSetzen(errno);
                break;
            }
            const size_t s = teil.rfind('/');
            if (s == std::string::npos || s == 0) break;
            teil.resize(s);
        }
    }
    wiMeldung("%s", plDsMitGrund(("Kann Zielordner " + std::string(ordner) + " nicht anlegen.").c_str()).c_str());
}

int WrzKopieren(const char* quelle, const char* ziel, int verschieben, char* meldung, size_t kap)
{
    // Clears the report first, so every early return leaves it empty.
    wzMeldung(meldung, kap, "");
    const std::string q = wzNormal(quelle), z = wzNormal(ziel);
    // An empty target returns ERROR without a message.
    if (z.empty()) return ERROR;
    if (wzGleich(q, z)) {
        wiInfo(TextNr(150));
        return ERROR;
    }
    // A folder into itself or below itself would copy without end; a moved
    // current folder (or one above it) would leave the project dangling.
    if (WrzIstVorfahr(q, z) || (verschieben && wzIstOderUnter(wzNormal(wz.aktuell), q))) {
        wiInfo(TextNr(verschieben ? 363 : 150));
        return ERROR;
    }
    // The target must not exist at all, whether as a file or as a folder.
    if (dosattrib(z.c_str()) != DOSATTR_FEHLT) {
        wiInfo(TextNr(151));
        return ERROR;
    }
    // Clears any earlier reason, so a failure message shows only a reason from this creation.
    plDsGrundVergessen();
    // A nonzero result and a folder still missing afterwards both count as failure.
    if (pfadanlegen(z.c_str()) != 0 || !OrdnerVorhanden(z.c_str())) {
        WrzZielordnerNichtAngelegt(z.c_str());
        return ERROR;
    }
    bool unvollstaendig = false;
    const WzListe l = wzListe(q, &unvollstaendig);
    std::string fehlt;
    if (unvollstaendig) fehlt += "\n" + q + " (nicht vollst\xE4ndig gelesen)";
    // Only the files at the top are copied. Subfolders stay in the source, and only a move lists
    // them in the report.
    for (const std::string& d : l.dateien) {
        if (ZeiKopierenUmbenannt((q + "/" + d).c_str(), (z + "/" + d).c_str()) != 0) {
            fehlt += "\n" + d;
            continue;
        }
        // A source goes only once its copy is there.
        if (verschieben && dateiloeschen((q + "/" + d).c_str()) != 0) fehlt += "\n" + d;
    }
    // The source folder is removed only on a move with no failed file and no subfolder.
    if (verschieben && fehlt.empty() && l.ordner.empty()) dosrmdir(q.c_str());
    std::string bericht;
    if (!fehlt.empty()) bericht = "Nicht \xFC""bertragen:" + fehlt;
    if (verschieben && !l.ordner.empty()) {
        bericht += (bericht.empty() ? "" : "\n") + std::string("Unterordner bleiben in ") + q + ":";
        for (const std::string& o : l.ordner) bericht += "\n" + o;
    }
    // The target becomes the selection even when the report is not empty. The result is ERROR
    // whenever a report was written.
    DirAktuellMelden(z.c_str());
    WrzAuswahlSetzen(z.c_str());
    wzMeldung(meldung, kap, bericht);
    return bericht.empty() ? 0 : ERROR;
}
