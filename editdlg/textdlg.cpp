// The text dialog DB1201; see textdlg.h.
//
// The exchange buffer between the choosers and the text field holds as
// much as the field (180 characters): a text with a variable appended stays
// whole, or the append is refused with a message, never cut silently.
#include "editdlg/textdlg.h"

#include <cstring>
#include <string>
#include <vector>

#include "config/apstil.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "controls/elzeile.h"
#include "editdlg/dbdialog.h"
#include "editdlg/dbteile.h"
#include "editdlg/textdat.h"
#include "editdlg/wahl.h"
#include "editor/edmeld.h"
#include "editor/history.h"
#include "editor/edtseite.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "model/beffifo.h"
#include "model/edhaken.h"
#include "model/einstell.h"
#include "model/tempzeic.h"
#include "output/ansicht.h"
#include "output/schrift.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "project/rschreib.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "winlib/dlgitem.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"
#include "resources/eddb/text_ids.h"

namespace {

// Command numbers queued for height, direction, width and font of the text. TXD_MEN is queued with
// 1201 by TextDialogMitText. TXD_ZULANG is the status text for a refused append.
constexpr int TXD_TG = 30, TXD_TR = 31, TXD_TV = 32, TXD_TS = 34, TXD_MEN = 114;
constexpr int TXD_ZULANG = 4992;
// Key of the history ring: each applied text goes in, and the text combo's drop-down list is
// rebuilt from it.
constexpr int TXDRING = 'T';  // the text history

// Code of the last applied text, given to the empty record of the next opening. The start value 50
// is art 0 with alignment 0.
int txdLetzterCode = 50;
// Style values last written to or typed into the fields. txdStilFuellen rewrites only a field
// whose value differs from this, so a refresh does not overwrite a value being typed.
STT txdGezeigt{};
// Exchange buffer: the choosers fill it and DB1201_WORT_NEHMEN copies it into the text field.
std::string txdPuffer;
// The dialog window while open, 0 after txdExit, so a chooser answering after the close posts
// nothing.
HWND txdFenster = 0;

// Codes 50..57 are the 2 arts times the 4 alignments, see TxdCode.
bool txdIstText(int code) { return code >= 50 && code <= 57; }

// Uses a default STT when the editor has no state. The DbFuellen guard makes txdBefehl's DbFuellt
// check ignore the change notifications these writes cause, so they are not queued back as
// commands.
void txdStilFuellen(bool voll)
{
    const STT* z = modh::EditorZustand();
    const STT s = z != nullptr ? *z : STT{};
    DbFuellen f;
    if (voll || s.tg != txdGezeigt.tg) DlgZahlSetzen(DB1201_HOEHE, s.tg);
    if (voll || s.tr != txdGezeigt.tr) wiZehntelSetzen(DB1201_RICHTUNG, s.tr);
    if (voll || s.tv != txdGezeigt.tv) wiDezSetzen1(DB1201_BREITE, s.tv);
    if (voll || s.ts != txdGezeigt.ts) {
        wiComboWahlSetzen(DB1201_SCHRIFT, s.ts);
        char name[64] = "";
        SchriftName(s.ts, name, sizeof name);
        wiTextSetzen(DB1201_SCHRIFT_NAME, name);
    }
    txdGezeigt = s;
}

// Example: the second art button (1) with the third alignment button (2) gives 50 + 4 + 2 = 56.
int txdCodeAusRadios() { return TxdCode(wiRadio(DB1201_ART_FREI, 2), wiRadio(DB1201_LINKS, 4)); }

// The combo's edit text, or the selected list entry when that is empty, at most TXDPUFFERSUP
// characters.
std::string txdFeldText()
{
    char t[TXDPUFFERSUP + 1] = "";
    wiComboText(DB1201_TEXT, t, TXDPUFFERSUP);
    if (t[0] == '\0') wiComboWahlText(DB1201_TEXT, t, TXDPUFFERSUP);
    return t;
}

// The element takes the field's text and the code of the radio groups.
void txdElementSetzen()
{
    BEF b;
    b = BaubfHolen();
    b.code = static_cast<uint8_t>(txdCodeAusRadios());
    // A checked link box prefixes the text with the two-character mark \x01 L. TxdOhneMarke strips
    // it again when the dialog opens.
    BefTextSetzen(&b, TxdMitMarke(txdFeldText().c_str(), wiKnopf(DB1201_VERKNUEPFT) != 0).c_str());
    BaubfSetzen(&b);
}

// The record the dialog starts with: the text under construction, else the
// only marked text (re-edited), else an empty one of the last code.
BEF txdSatzWaehlen(int* objekt)
{
    BEF b{};
    *objekt = -1;
    if (BaubfAktiv() && txdIstText(BaubfCode())) {
        b = BaubfHolen();
        return b;
    }
    // Only with exactly one marked object. If the first marked object is not a text, the loop
    // breaks and the empty record follows. If it is a text, the editor takes that object's state,
    // the view centres on it, and its id goes back so txdInit attaches it for re-editing.
    if (TzMarkAnzahl() == 1) {
        for (int id = TzNaechstes(-1); id < TZENDE; id = TzNaechstes(id)) {
            if (!TzIstMarkiert(id)) continue;
            STT s;
            if (TzObjHolen(id, &b, &s) == 0 && txdIstText(b.code)) {
                modh::EditorZustandSetzen(&s);
                AnsichtMitteSetzen(s.x, s.y);
                *objekt = id;
                return b;
            }
            break;
        }
    }
    b = BEF{};
    b.code = static_cast<uint8_t>(txdLetzterCode);
    return b;
}

// The window is stored before any chooser can post to it. The font combo is filled under DbFuellen
// so its notifications are ignored. The spell checker either registers the text field or its
// button is hidden.
int txdInit(int, const char* const*)
{
    wiGrenzeSetzen(DB1201_TEXT, TXDPUFFERSUP);
    DbDlgAnfang(nullptr);
    txdFenster = wiDlgFenster();
    {
        DbFuellen f;
        SchriftCombo(DB1201_SCHRIFT);
    }
    if (RsStarten())
        RsFeldAnmelden(DB1201_TEXT, "Text", 2);
    else
        wiItemZeigen(DB1201_RECHTSCHREIBUNG, 0);
    txdStilFuellen(true);
    int objekt = -1;
    const BEF b = txdSatzWaehlen(&objekt);
    {
        DbFuellen f;
        // The radios come from the code: code 55 gives art (55-50)/4 = 1 and alignment (55-50)%4 =
        // 1.
        wiRadioSetzen(DB1201_ART_FREI, (b.code - 50) / 4, 2);
        wiRadioSetzen(DB1201_LINKS, (b.code - 50) % 4, 4);
        std::string text;
        wiKnopfSetzen(DB1201_VERKNUEPFT, TxdOhneMarke(b.text, &text));
        wiTextSetzen(DB1201_TEXT, text.c_str());
    }
    // A text already under construction keeps going. Otherwise a new one starts with the chosen
    // code, and a re-edited object is attached to it.
    if (!BaubfAktiv()) BaubfStarten(b.code);
    BaubfSetzen(&b);
    if (objekt >= 0) BaubfObjektSetzen(objekt);
    wiKnopfSetzen(DB1201_SCHLIESSEN_NACH_UEBERNAHME, 1);
    wiItemFont(DB1201_SCHLIESSEN_NACH_UEBERNAHME, OFSchrift(2));
    BaubfDialogOffen(1);
    return 0;
}

// Aborting the construction drops any element that was not applied.
int txdExit()
{
    RsFelderAbmelden();
    DbDlgEnde(nullptr);
    BaubfDialogOffen(0);
    BaubfAbbrechen();
    txdFenster = 0;
    return 0;
}

// BaubfAbsetzen places the element, then its text goes into the history and its code is
// remembered. With close-after-apply, txdExit ends the session. Otherwise a fresh construction of
// the same code starts with an empty field, and the focus returns to the editor.
void txdAnwenden()
{
    BEF b;
    b = BaubfHolen();
    BaubfAbsetzen();
    HistoryMerken(TXDRING, b.text);
    txdLetzterCode = b.code;
    if (wiKnopf(DB1201_SCHLIESSEN_NACH_UEBERNAHME)) {
        wiDlgSchliessen();
        return;
    }
    BaubfAbbrechen();
    BaubfStarten(b.code);
    {
        DbFuellen f;
        wiTextSetzen(DB1201_TEXT, "");
    }
    EdtFokus();
}

// A chosen line's first word goes into the exchange buffer.
void txdWortNehmen(const char* zeile, int befehl)
{
    std::string z = zeile != nullptr ? zeile : "";
    const size_t a = z.find_first_not_of(' ');
    z = a == std::string::npos ? "" : z.substr(a, z.find(' ', a) - a);
    txdPuffer = z;
    if (txdFenster != 0) PostMessage(txdFenster, WM_COMMAND, static_cast<WPARAM>(befehl), 0);
}
void txdStandardGewaehlt(const char* zeile) { txdWortNehmen(zeile, DB1201_WORT_NEHMEN); }
// An article line goes in whole (the chooser pads the number to its column).
void txdArtikelGewaehlt(const char* zeile)
{
    txdPuffer = zeile != nullptr ? zeile : "";
    if (txdPuffer.size() > static_cast<size_t>(TXDPUFFERSUP)) txdPuffer.resize(TXDPUFFERSUP);
    if (txdFenster != 0) PostMessage(txdFenster, WM_COMMAND, DB1201_WORT_NEHMEN, 0);
}

// The standard-text file of the current language: when it is missing and
// the language-neutral file is there, the neutral one is copied (text 1309).
void txdSprachDatei(const char* td, char* pfad, size_t groesse)
{
    PfadText(pfad, groesse, td);
    char neutral[VERSUP + 64];
    strkopie(neutral, sizeof neutral, td, static_cast<int>(sizeof neutral) - 1);
    if (!SprTextNeutral('$', neutral, sizeof neutral)) return;
    char npfad[VERSUP + 64] = "";
    PfadText(npfad, sizeof npfad, neutral);
    if (std::strcmp(npfad, pfad) == 0 || dosattrib(pfad) != DOSATTR_FEHLT || dosattrib(npfad) == DOSATTR_FEHLT) return;
    if (dateikopieren(npfad, pfad) == 0) MeldungNr(309, 0);
}
// A variable's first word is appended to the field instead of replacing it.
void txdVariableGewaehlt(const char* zeile) { txdWortNehmen(zeile, DB1201_WORT_ANHAENGEN); }

int txdBefehl(UINT nachricht, WPARAM wp, LPARAM lp)
{
    if (RsNachricht(nachricht, wp, lp)) return 1;
    if (nachricht == WM_MEASUREITEM || nachricht == WM_DRAWITEM)
        return ElzOwnerDraw(DB1201_SCHRIFT, nullptr, nachricht, static_cast<int>(wp), lp);
    if (nachricht != WM_COMMAND) return 0;
    const int id = LOWORD(wp);
    switch (id) {
    // Enter (command 1) may be consumed by DbEnter. Otherwise it applies like the apply button.
    case 1:
        if (DbEnter()) return 1;
        [[fallthrough]];
    case DB1201_UEBERNEHMEN:
        // A check on confirm answers with DB1201_GEPRUEFT when it is done.
        if (RsPruefenAktiv())
            RsPruefen(0, DB1201_GEPRUEFT);
        else
            txdAnwenden();
        return 1;
    case DB1201_GEPRUEFT: txdAnwenden(); return 1;
    case DB1201_ARTIKEL: DB1210Oeffnen(txdArtikelGewaehlt); return 1;
    // Escape hands the keys back to the editor instead of closing.
    case 2: EdtTastenZurueck(); return 1;
    case DB1201_SCHLIESSEN: wiDlgSchliessen(); return 1;
    // A refresh updates the style fields and closes the dialog once the construction has ended or
    // is no longer a text.
    case 2999:
        txdStilFuellen(false);
        if (!BaubfAktiv() || !txdIstText(BaubfCode())) wiDlgSchliessen();
        return 1;
    // The art switches to standard under DbFuellen, so no element update runs until a word is
    // taken.
    case DB1201_STANDARDTEXT: {
        DbFuellen f;
        wiRadioSetzen(DB1201_ART_FREI, 1, 2);
        const STT* s = modh::EditorZustand();
        char pfad[VERSUP + 64] = "";
        txdSprachDatei(s != nullptr ? s->td : "", pfad, sizeof pfad);
        DB1204Oeffnen("DB1204T", pfad, txdStandardGewaehlt);
        return 1;
    }
    case DB1201_VARIABLE: {
        DbFuellen f;
        wiRadioSetzen(DB1201_ART_FREI, 0, 2);
        char pfad[VERSUP + 64] = "";
        PfadBilden(0, "Variablen", "txt", pfad, sizeof pfad);
        DB1204Oeffnen("DB1204V", pfad, txdVariableGewaehlt);
        return 1;
    }
    // The configured program starts without a file: "ed %s" becomes "ed ". A pattern of only
    // spaces starts nothing.
    case DB1201_BEARBEITEN: {
        std::string muster = EdEinst()->exenote;
        const size_t p = muster.find("%s");
        if (p != std::string::npos) muster.erase(p, 2);
        if (muster.find_first_not_of(' ') != std::string::npos) wiProgrammStarten(muster.c_str());
        return 1;
    }
    // When field plus word would exceed TXDPUFFERSUP, a status message is shown and the field is
    // unchanged. Otherwise the joined text is posted to replace the field.
    case DB1201_WORT_ANHAENGEN: {
        std::string neu;
        if (!TxdAnhaengen(txdFeldText(), txdPuffer, &neu)) {
            StatusMeldung(TextNr(TXD_ZULANG));
            return 1;
        }
        txdPuffer = neu;
        PostMessage(wiDlgFenster(), WM_COMMAND, DB1201_WORT_NEHMEN, 0);
        return 1;
    }
    // The field is written under DbFuellen, so its change notification is ignored, and the element
    // is then updated exactly once.
    case DB1201_WORT_NEHMEN: {
        {
            DbFuellen f;
            wiTextSetzen(DB1201_TEXT, txdPuffer.c_str());
        }
        txdElementSetzen();
        return 1;
    }
    default: break;
    }
    // Everything below answers the user's own edits and is skipped while the dialog fills its
    // fields.
    if (DbFuellt()) return 1;
    switch (id) {
    case DB1201_TEXT:
        // Emptying the combo would clear the typed text, so it is saved first and restored after
        // the history entries are added.
        if (HIWORD(wp) == CBN_DROPDOWN) {
            std::vector<std::string> ring;
            HistoryListe(TXDRING, &ring);
            DbFuellen f;
            char t[TXDPUFFERSUP + 1] = "";
            wiComboText(DB1201_TEXT, t, TXDPUFFERSUP);
            wiComboLeeren(DB1201_TEXT);
            for (const std::string& z : ring) wiComboAnhaengen(DB1201_TEXT, z.c_str());
            wiTextSetzen(DB1201_TEXT, t);
            return 1;
        }
        if (HIWORD(wp) == CBN_SELCHANGE || HIWORD(wp) == CBN_DBLCLK || HIWORD(wp) == CBN_EDITCHANGE ||
            HIWORD(wp) == CBN_EDITUPDATE)
            txdElementSetzen();
        return 1;
    case DB1201_VERKNUEPFT:
    case DB1201_ART_FREI:
    case DB1201_ART_STANDARD:
    case DB1201_LINKS:
    case DB1201_MITTE:
    case DB1201_RECHTS:
    case DB1201_ZENTRIERT:
        if (HIWORD(wp) == BN_CLICKED) txdElementSetzen();
        return 1;
    case DB1201_HOEHE:
        // Each style edit queues its command and stores the value in txdGezeigt, so the next
        // refresh does not rewrite that field.
        if (HIWORD(wp) == EN_CHANGE) BefEinreihenReal(TXD_TG, txdGezeigt.tg = wiDezHolen(DB1201_HOEHE));
        return 1;
    case DB1201_RICHTUNG:
        if (HIWORD(wp) == EN_CHANGE)
            BefEinreihenInt(TXD_TR, txdGezeigt.tr = static_cast<int>(wiDezHolen(DB1201_RICHTUNG) * 10 + 0.5));
        return 1;
    case DB1201_BREITE:
        if (HIWORD(wp) == EN_CHANGE) BefEinreihenReal(TXD_TV, txdGezeigt.tv = wiDezHolen(DB1201_BREITE));
        return 1;
    case DB1201_SCHRIFT:
        if (HIWORD(wp) == CBN_SELCHANGE) BefEinreihenInt(TXD_TS, txdGezeigt.ts = wiComboWahl(DB1201_SCHRIFT));
        return 1;
    default: return 0;
    }
}

}  // namespace

// Example: art 0 with alignment 3 gives 53.
int TxdCode(int art, int ausrichtung) { return 50 + 4 * art + ausrichtung; }

std::string TxdMitMarke(const char* text, bool verknuepft)
{
    return (verknuepft ? std::string("\x01L") : std::string()) + (text != nullptr ? text : "");
}

// text[1] is read only after text[0] matched. A null text gives "" and false.
bool TxdOhneMarke(const char* text, std::string* aus)
{
    const bool marke = text != nullptr && text[0] == '\x01' && text[1] == 'L';
    *aus = text == nullptr ? "" : marke ? text + 2 : text;
    return marke;
}

// Exactly TXDPUFFERSUP characters still fit; one more returns false and leaves puffer untouched.
bool TxdAnhaengen(const std::string& feld, const std::string& wort, std::string* puffer)
{
    const std::string neu = feld + wort;
    if (neu.size() > static_cast<size_t>(TXDPUFFERSUP)) return false;
    *puffer = neu;
    return true;
}

void DB1201Oeffnen()
{
    // When DbAndererBefehl answers for the text codes 50..57, the dialog is not opened.
    if (DbAndererBefehl(50, 57)) return;
    EdtDialogOeffnen("DB1201", txdInit, txdExit, txdBefehl);
}

// A running construction that is not a text is refused with BaubfMeldung. Otherwise a text of that
// code starts at x, y with the given text (marked when verknuepft is nonzero), and TXD_MEN is
// queued with 1201.
void TextDialogMitText(int code, int verknuepft, const char* text, double x, double y)
{
    if (BaubfAktiv() && !txdIstText(BaubfCode())) {
        BaubfMeldung();
        return;
    }
    BaubfStartenBei(code, x, y);
    BEF b;
    b = BaubfHolen();
    BefTextSetzen(&b, TxdMitMarke(text, verknuepft != 0).c_str());
    BaubfSetzen(&b);
    BefEinreihenInt(TXD_MEN, 1201);
}
