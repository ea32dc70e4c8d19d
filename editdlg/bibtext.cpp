// Component library and standard-text file of the editor (DB1103): two
// lists of the files found, each with the field its choice goes into.
// A double click takes a file at once; confirm takes both fields.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "config/reaktion.h"
#include "config/verzeich.h"
#include "controls/elzeile.h"
#include "editdlg/dbteile.h"
#include "editdlg/einstell.h"
#include "editdlg/einstint.h"
#include "editor/edtseite.h"
#include "model/beffifo.h"
#include "platform/fenster/nachricht.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dlgitem.h"
#include "resources/eddb/einstell_ids.h"

namespace {

// Command numbers handed to BefEinreihenText: BTX_BD carries the library's extension and BTX_TD
// the text file's name, both from btxBestaetigen and from a double click.
constexpr int BTX_BD = 35, BTX_TD = 36;
constexpr int BTXFELDSUP = 80;
// Appended to each text file found in directory kind 7 so both kinds can share one list;
// btxOhneMarke strips it again before the name is used.
constexpr const char* BTXZENTRAL = " (zentral)";

// Callback for verzlesennamen: skips directories and stores only what follows the last '/', or the
// whole path when there is none.
int btxNamen(int verzeichnis, const char* pfad, void* u)
{
    if (verzeichnis) return 1;
    const char* name = std::strrchr(pfad, '/');
    static_cast<std::vector<std::string>*>(u)->push_back(name != nullptr ? name + 1 : pfad);
    return 1;
}

// The "*.txt" files of a directory kind, sorted ignoring case.
std::vector<std::string> btxTextDateien(int art)
{
    std::vector<std::string> v;
    char verz[VERSUP + 1] = "";
    // When VerHolen fails for the kind, the list stays empty and no directory is read.
    if (!VerHolen(art, verz)) return v;
    verzlesennamen((std::string(verz) + "*.txt").c_str(), btxNamen, &v);
    std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return strvgl(a.c_str(), b.c_str()) < 0; });
    return v;
}

std::string btxOhneMarke(const std::string& t)
{
    // The search starts at 1, so a name that itself begins with '(' is kept whole; cutting at k -
    // 1 also drops the blank before the mark, e.g. "NORM.TXT (zentral)" gives "NORM.TXT".
    const size_t k = t.find('(', 1);
    if (k == std::string::npos) return t;
    return t.substr(0, k - 1);
}

std::string btxFeld(int id)
{
    char t[BTXFELDSUP + 1] = "";
    wiTextHolen(id, t, BTXFELDSUP);
    strtrim(t);
    return t;
}

std::string btxGross(std::string t)
{
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// The extension of a "BAUTEILE.xxx" name: what follows its first '.'.
std::string btxEndung(const std::string& t)
{
    // For example "BAUTEILE.XYZ" gives "XYZ" and a name without '.' gives "", which is then queued
    // as an empty extension.
    const size_t p = t.find('.');
    return p == std::string::npos ? "" : t.substr(p + 1);
}

std::string btxEintrag(int id, int n)
{
    char t[256] = "";
    // A negative index (no selection) or an entry too long for the buffer yields "" instead of a
    // cut or overrun text.
    if (n < 0 || SendMessage(wiItem(id), LB_GETTEXTLEN, static_cast<WPARAM>(n), 0) >= 256) return "";
    wiListeText(id, n, t);
    return t;
}

// Selects the first entry that begins with the text (ignoring case).
void btxWaehlenNach(int id, const std::string& text)
{
    const int anzahl = wiListeAnzahl(id);
    for (int i = 0; i < anzahl; ++i)
        if (strnvgl(btxEintrag(id, i).c_str(), text.c_str(), static_cast<int>(text.size())) == 0) {
            wiListeWahlSetzen(id, i);
            return;
        }
}

int btxInit(int, const char* const*)
{
    DbDlgAnfang(DBEINSTELL);
    const STT s = EstZustand();
    // The guard lives until the end of init; the same type wraps the program's own field changes
    // in btxBefehl, where DbFuellt() makes list notifications return early.
    DbFuellen f;
    const int n = BtlDateienSammeln();
    wiListeLeeren(DB1103_BAUTEILDATEIEN);
    for (int i = 0; i < n; ++i) {
        std::string name;
        BtlDateiName(i, &name);
        wiListeAnhaengen(DB1103_BAUTEILDATEIEN, name.c_str());
    }
    // Kind 3 files come first and kind 7 files follow with the mark, without sorting again, so
    // BtxTextListeBereinigen compares neighbours in that order.
    std::vector<std::string> texte = btxTextDateien(3);
    for (const std::string& z : btxTextDateien(7)) texte.push_back(z + BTXZENTRAL);
    BtxTextListeBereinigen(&texte);
    wiListeLeeren(DB1103_TEXTDATEIEN);
    for (const std::string& t : texte) wiListeAnhaengen(DB1103_TEXTDATEIEN, t.c_str());
    // The state keeps only the extension; the field shows it as a full "BAUTEILE." name, and
    // btxBestaetigen turns it back into the extension with btxEndung.
    const std::string bd = std::string("BAUTEILE.") + s.bd;
    wiTextSetzen(DB1103_BAUTEILDATEI, bd.c_str());
    wiTextSetzen(DB1103_TEXTDATEI, s.td);
    wiGrenzenSetzen({{DB1103_BAUTEILDATEI, BTXFELDSUP}, {DB1103_TEXTDATEI, BTXFELDSUP}});
    btxWaehlenNach(DB1103_BAUTEILDATEIEN, bd);
    btxWaehlenNach(DB1103_TEXTDATEIEN, s.td);
    return 0;
}

int btxExit()
{
    DbDlgEnde(DBEINSTELL);
    return 0;
}

void btxBestaetigen()
{
    // Both fields are trimmed and upper-cased, e.g. typed " bauteile.xyz" queues "XYZ" for the
    // library.
    BefEinreihenText(BTX_BD, btxEndung(btxGross(btxFeld(DB1103_BAUTEILDATEI))).c_str());
    BefEinreihenText(BTX_TD, btxGross(btxFeld(DB1103_TEXTDATEI)).c_str());
    wiDlgSchliessen();
}

int btxBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM) {
        const int id = static_cast<int>(wp);
        return ElzOwnerDraw(DB1103_BAUTEILDATEIEN, nullptr, nachricht, id, lp) ||
               ElzOwnerDraw(DB1103_TEXTDATEIEN, nullptr, nachricht, id, lp);
    }
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    // 1 and 2 are the Enter and Escape ids; Enter confirms only when DbEnter() returns 0.
    case 1:
        if (!DbEnter()) btxBestaetigen();
        return 1;
    case DB1103_OK: btxBestaetigen(); return 1;
    case 2:
    case DB1103_ABBRECHEN: wiDlgSchliessen(); return 1;
    case DB1103_BAUTEILDATEIEN:
    case DB1103_TEXTDATEIEN: {
        if (DbFuellt()) return 1;
        std::string t = btxEintrag(id, wiListeWahl(id));
        // Entries of the text list may carry the central mark, which never reaches the field or
        // the command.
        if (id == DB1103_TEXTDATEIEN) t = btxOhneMarke(t);
        if (HIWORD(wp) == LBN_SELCHANGE) {
            DbFuellen f;
            wiTextSetzen(id == DB1103_BAUTEILDATEIEN ? DB1103_BAUTEILDATEI : DB1103_TEXTDATEI, t.c_str());
        } else if (HIWORD(wp) == LBN_DBLCLK && !t.empty()) {
            BefEinreihenText(id == DB1103_BAUTEILDATEIEN ? BTX_BD : BTX_TD,
                             id == DB1103_BAUTEILDATEIEN ? btxEndung(t).c_str() : t.c_str());
            EdtFokus();
        }
        return 1;
    }
    case DB1103_TEXTDATEI:
        // Typing selects the first text file that starts with the field; the guard keeps that
        // selection from writing back into the field.
        if (EstGetippt(wp)) {
            DbFuellen f;
            btxWaehlenNach(DB1103_TEXTDATEIEN, btxFeld(DB1103_TEXTDATEI));
        }
        return 1;
    default: return 0;
    }
}

}  // namespace

void BtxTextListeBereinigen(std::vector<std::string>* liste)
{
    std::vector<std::string>& v = *liste;
    // Walking backwards from the last entry down to index 1 keeps v[i - 1] valid after each erase.
    // An entry goes when it equals its predecessor, or when both have a nonzero kind and its kind
    // is the predecessor's plus one: kinds 1, 2, 3 in a row leave only the first.
    for (size_t i = v.size(); i-- > 1;) {
        const std::string a = btxOhneMarke(v[i - 1]), b = btxOhneMarke(v[i]);
        const int ka = SprTextDateiArt(a.c_str()), kb = SprTextDateiArt(b.c_str());
        if (v[i] == v[i - 1] || (ka != 0 && kb != 0 && kb == ka + 1)) v.erase(v.begin() + static_cast<long>(i));
    }
}

void DB1103Oeffnen() { EdtDialogOeffnen("DB1103", btxInit, btxExit, btxBefehl); }
