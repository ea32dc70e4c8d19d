// Label placeholders: each "@Q" text generated for a placed component waits
// here until the user types its label; the label is drawn as a new text or
// replaces a text already standing at the place.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/haken.h"
#include "config/reaktion.h"
#include "editdlg/bmtexte.h"
#include "editdlg/pruefnaht.h"
#include "editdlg/zuordint.h"
#include "editor/edtseite.h"
#include "editor/befausf.h"
#include "editor/edmeld.h"
#include "editor/edzeich.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "equipment/app.h"
#include "equipment/nartikel.h"
#include "equipment/ngestext.h"
#include "equipment/nzustext.h"
#include "model/textvar.h"
#include "model/beffifo.h"
#include "model/tempzeic.h"
#include "model/dienste.h"
#include "editdlg/bmdlg.h"
#include "editdlg/dbdialog.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "platform/fenster/eingabe.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

struct apptext {
    BEF bef;
    STT stt;
    int32_t id;
    char code[4];
    int32_t nummer;
    int32_t gefunden;
    int32_t zflag, tflag;
    int32_t objekt;
};

struct TextZustand {
    ZuoSchlange<apptext, APPTEXTSUP> q;
    char vorschlag[BMLABELSUP + 1] = "";   // field DB1354_TEXT
    char letzter[BMLABELSUP + 1] = "";     // for "@W"
    STT rueck{};
    int rueckDa = 0;
    HWND fenster = 0;
    // The components whose labelling the user closed: an undo or redo that
    // brings back the equipment data of before must not ask about them
    // again; placing one of them anew starts its labelling again.
    std::vector<int32_t> geschlossen;
};
TextZustand atx;

bool AtxGeschlossen(int32_t id)
{
    return std::find(atx.geschlossen.begin(), atx.geschlossen.end(), id) != atx.geschlossen.end();
}

void AtxSchliessenMerken(int32_t id)
{
    if (!AtxGeschlossen(id)) atx.geschlossen.push_back(id);
}

// Sends the cursor to a row's place. Commands queued before (a label, an
// earlier jump) may not have moved the state yet: a relative move from it
// would add to theirs and carry the cursor off the sheet, so the place
// goes as an absolute one.
STT atxZiel{};
void AtxHin(const STT* von, const STT& ziel)
{
    atxZiel = ziel;
    SttDifferenz(von, &ziel, [](const BEF* b) {
        if (b->code != 20) BefEinreihen(b);
        return 0;
    });
    BEF ba{};
    ba.code = 21;  // _BA
    ba.darg[0] = atxZiel.x;
    ba.darg[1] = atxZiel.y;
    BefEinreihen(&ba);
}

void AtxAufwischen(int32_t, const char*) { atx.q.frei(); }

void AtxAnlegen()
{
    if (atx.q.zeilen) return;
    atx.q.modul = "db1354";
    atx.q.anlegen("(liste=fmalloc(APPSUP,sizeof(struct apptext))) != NULL");
    AufwischenAnmelden(AtxAufwischen, 0, "Bauteile beschriften");
}

bool AtxMarke(std::string& t, const char* m)
{
    const size_t p = t.find(m);
    if (p == std::string::npos) return false;
    t.erase(p, 2);
    return true;
}

int AtxNaechsteNummer(uint32_t id)
{
    const auto BtlNaechsteNummer = BtlNaechsteBs;  // the placed components' number fields
    const int a = BtlNaechsteNummer(id), b = ZtxNaechsteNummer(id);
    return a > b ? a : b;
}

// The code of a row's component as its label references carry it: none for
// the main component, a sub component's without its leading 'U'.
const char* AtxRefCode(const apptext& a)
{
    return a.code[0] == 'H' || a.code[0] == 'U' ? a.code + 1 : a.code;
}

// True when the text is a label this dialog wrote for the row's component:
// the whole text one "U" or "Z" reference to its item, code and number.
bool AtxEigenesLabel(const apptext& a, const char* mitRaum)
{
    // The room of its slot ("~48") follows a label's reference.
    char text[BEFTEXTSUP + 1];
    strkopie(text, mitRaum, BEFTEXTSUP);
    TextRaumAbtrennen(text);
    YREF r;
    if (!IstYRef(text) || YRefLaenge(text) != static_cast<int>(std::strlen(text)) || YRefZerlegen(text, &r) != 0)
        return false;
    return r.id == static_cast<uint32_t>(a.id) && (r.feld[0] == 'U' || r.feld[0] == 'Z') &&
           std::strcmp(r.art, AtxRefCode(a)) == 0 && r.nr == (a.nummer > 0 ? a.nummer : 0);
}

// Fills the proposal of the current row and looks for a text at its place;
// `von` is the state the queued commands leave.
void AtxFuellen(const STT* von)
{
    apptext& a = atx.q.aktuell;
    AtxHin(von, a.stt);
    // The room a symbol gives its label ("@Q~48") is no part of the label.
    char ohneRaum[sizeof a.bef.text];
    strkopie(ohneRaum, sizeof ohneRaum, a.bef.text, static_cast<int>(sizeof ohneRaum - 1));
    TextRaumAbtrennen(ohneRaum);
    if (std::strncmp(ohneRaum, "@Q", 2) == 0 && !strleer(ohneRaum + 2)) {
        std::string t = ohneRaum + 2;
        const bool x = AtxMarke(t, "@X"), w = AtxMarke(t, "@W");
        a.zflag = AtxMarke(t, "@Z");
        a.tflag = AtxMarke(t, "@T");
        char k[BMLABELSUP + 1];
        strkopie(k, t.c_str(), BMLABELSUP);
        strtrim(k);
        if (w) strkopie(k, atx.letzter, BMLABELSUP);
        if (x) std::snprintf(k, sizeof k, "%d", AtxNaechsteNummer(static_cast<uint32_t>(a.id)));
        strkopie(atx.vorschlag, k, BMLABELSUP);
    }
    a.gefunden = 0;
    a.objekt = -1;
    const double r[4] = {a.stt.x - 4, a.stt.y - 4, a.stt.x + 4, a.stt.y + 4};
    TzBereichDurchlaufen(r, [&](int id, const STT* s, const BEF* b) {
        if (a.gefunden || b->code < 50 || b->code > 57) return;
        if (std::fabs(s->x - a.stt.x) > 2.0 || std::fabs(s->y - a.stt.y) > 2.0) return;
        // Close by may stand the texts of other parts (a cable's type, the
        // core placed before): only this component's own label, or a plain
        // text, is the label to confirm; a reference or placeholder of
        // anything else is never taken over.
        const bool eigen = AtxEigenesLabel(a, b->text);
        if (!eigen && (b->text[0] == '@' || HatYRef(b->text))) return;
        a.gefunden = 1;
        a.objekt = id;
        // The user sees what the drawing shows, never the reference.
        char gezeigt[BEFTEXTSUP + 1];
        if (eigen) TextAnzeige(gezeigt, sizeof gezeigt, b->text, s);
        else strkopie(gezeigt, b->text, BEFTEXTSUP);
        strkopie(atx.vorschlag, gezeigt, BMLABELSUP);
        TextRaumAbtrennen(atx.vorschlag);
    });
}

// Takes the next row; a numeric label is advanced for the same item.
void AtxNaechste(uint32_t vorherId, bool warDa, const STT* von = nullptr)
{
    const bool gleich = warDa && atx.q.anzahl > 0 && static_cast<uint32_t>(atx.q.zeilen[0].id) == vorherId;
    if (gleich && atx.vorschlag[0] && nurziffern(atx.vorschlag) && std::strlen(atx.vorschlag) < 9)
        std::snprintf(atx.vorschlag, sizeof atx.vorschlag, "%d", std::atoi(atx.vorschlag) + 1);
    else
        atx.vorschlag[0] = 0;
    if (atx.q.naechste()) AtxFuellen(von ? von : BefAktZustand());
}

// A sub component's label text: its number field and its group text, so
// the drawing and every list show it.
void AtxUnterTextSetzen(uint32_t id, const apptext& a, const char* text)
{
    appbteil e;
    if (BtlSuchen(id, a.code, a.nummer, &e)) {
        strkopie(e.bs, text, BTLBSSUP);
        BtlEintragAendern(id, a.code, a.nummer, &e);
    }
    GtxTextSetzen(id, a.code, a.nummer, 99, text);
    GtxSortieren();
}

void AtxMelden(int n)
{
    char t[200];
    std::snprintf(t, sizeof t, "%s", TextNr3000(n));
    StatusMeldung(t);
}

}  // namespace

void AppTextRueckpunkt(const STT* s)
{
    atx.rueck = *s;
    atx.rueckDa = 1;
}

void AppTextAnlegen(uint32_t id, const char* code, int nr, const BEF* b, const STT* s)
{
    if (!AppAktiv()) return;
    AtxAnlegen();
    if (atx.q.voll()) {
        AtxMelden(46);
        return;
    }
    apptext a{};
    a.bef = *b;
    a.stt = *s;
    a.id = static_cast<int32_t>(id);
    strkopie(a.code, code, 3);
    a.nummer = nr;
    a.objekt = -1;
    // Placed anew: the user starts this component's labelling again.
    atx.geschlossen.erase(std::remove(atx.geschlossen.begin(), atx.geschlossen.end(), a.id), atx.geschlossen.end());
    atx.q.anhaengen(a);
    if (atx.fenster) {
        PostMessage(atx.fenster, WM_COMMAND, BMD_NEUE_ZEILEN, 0);
        return;
    }
    if (!atx.q.geladen) AtxNaechste(0, false);
    EdtBefehlPosten(1354);
}

long AppTextPacken(void* puffer) { return atx.q.packen(puffer); }

void AppTextEntpacken(const void* puffer)
{
    AtxAnlegen();
    const int vorher = atx.q.geladen;
    atx.q.entpacken(puffer);
    if (!atx.geschlossen.empty()) atx.q.behalten([](const apptext& z) { return !AtxGeschlossen(z.id); });
    if (!vorher && atx.q.geladen) AppTextWartet();
    if (atx.fenster) PostMessage(atx.fenster, WM_COMMAND, BMD_NEU_ZEIGEN, 0);
}

int AppTextWartet()
{
    if (atx.q.anzahl == 0 && !atx.q.geladen) return 0;
    if (atx.fenster)
        SetForegroundWindow(atx.fenster);
    else
        EdtBefehlPosten(1354);
    return 1;
}

int AppTextAnzahl() { return atx.q.anzahl; }

int AppTextAktuell(char* vorschlag, size_t kap, int* gefunden)
{
    if (!atx.q.geladen) return -1;
    strkopie(vorschlag, kap, atx.vorschlag, BMLABELSUP);
    *gefunden = atx.q.aktuell.gefunden;
    return 0;
}

int AppTextBestaetigen(const char* eingabe)
{
    if (!atx.q.geladen) return -1;
    apptext a = atx.q.aktuell;
    char text[BMLABELSUP + 1];
    strkopie(text, eingabe, BMLABELSUP);
    strrtrim(text);
    strkopie(atx.letzter, text, BMLABELSUP);
    strkopie(atx.vorschlag, text, BMLABELSUP);
    const uint32_t id = static_cast<uint32_t>(a.id);
    BEF b = a.bef;
    BefTextSetzen(&b, text);
    BefGruppeHalten();  // until the _BMG below: the label and its item texts are one undo step
    STT stand = *BefAktZustand();  // as the queued commands will leave it
    BEF alt;
    STT altStt;
    const bool eigen = a.gefunden && TzObjHolen(a.objekt, &alt, &altStt) == 0 && AtxEigenesLabel(a, alt.text);
    if (a.gefunden && !eigen) {
        TzErsetzen(a.objekt, &b, &a.stt);
    } else if (eigen) {
        // The component's own label stays a reference: the new text goes
        // where the reference reads it, so the drawing and every list show it.
        TextRaumAbtrennen(alt.text);
        YREF r;
        YRefZerlegen(alt.text, &r);
        if (r.feld[0] == 'Z') {
            char kurz[ZTXTEXTSUP + 1];
            strkopie(kurz, text, ZTXTEXTSUP);
            ZtxTextSetzen(id, a.code, a.nummer, r.zeile, kurz);
        } else {
            AtxUnterTextSetzen(id, a, text);
        }
        AppGeaendert(id, 1);
        ZeiNeuZeichnen();
    } else {
        appgeraet g;
        const int art = GesHolen(id, &g) == 0 ? g.n1 : 0;
        const auto ZtxTextNeu = ZtxAnfuegen;  // appends the text as the component's next line, returns it
        std::string ref;
        if (a.zflag) {
            char kurz[ZTXTEXTSUP + 1];
            strkopie(kurz, text, ZTXTEXTSUP);
            const int zeile = ZtxTextNeu(id, a.code, a.nummer, kurz);
            ZtxSortieren();
            ArtVerweisText(ref, id, "Z", zeile, a.code[0] ? a.code + 1 : "", a.nummer);
        } else if (!a.tflag && art >= 2 && art <= 4) {
            if (a.code[0] == 'H') {
                char kurz[ZTXTEXTSUP + 1];
                strkopie(kurz, text, ZTXTEXTSUP);
                const int zeile = ZtxTextNeu(id, a.code, a.nummer, kurz);
                ZtxSortieren();
                ArtVerweisText(ref, id, "Z", zeile, nullptr, 0);
            } else {
                AtxUnterTextSetzen(id, a, text);
                ArtVerweisText(ref, id, "U", 0, a.code, a.nummer);
            }
        }
        if (!ref.empty()) BefTextSetzen(&b, ref.c_str());
        // The label keeps the room its symbol gave it: a reference as its
        // suffix, a typed label behind its hidden tail.
        if (const double raum = TextRaum(a.bef.text); raum > 0) {
            char r[24];
            std::snprintf(r, sizeof r, "%s~%g", b.text[0] == '@' ? "" : "\x04", raum);
            BefTextSetzen(&b, (std::string(b.text) + r).c_str());
        }
        AppGeaendert(id, 1);
        // The dialog does not hold the editor: placing may have gone on
        // since the row was filled and moved the position. The label goes
        // to its own placement (with nothing waiting in the queue the
        // current state is the one the label would be drawn in).
        if (BefAnzahl() == 0) {
            SttDifferenz(BefAktZustand(), &a.stt, [](const BEF* d) {
                BefEinreihen(d);
                return 0;
            });
            stand = a.stt;
        }
        BefEinreihen(&b);
    }
    BefEinreihenCode(1);
    AtxNaechste(id, true, &stand);
    return 0;
}

void AppTextSchliessen(int sta)
{
    if (atx.q.geladen) AtxSchliessenMerken(atx.q.aktuell.id);
    for (int i = 0; i < atx.q.anzahl; ++i) AtxSchliessenMerken(atx.q.zeilen[i].id);
    atx.q.anzahl = 0;
    atx.q.geladen = 0;
    atx.vorschlag[0] = 0;
    const STT* jetzt = BefAktZustand();
    if (jetzt->richtung != 0) {
        BEF b{};
        b.code = 12;  // _RIC
        b.iarg[0] = -jetzt->richtung;
        BefEinreihen(&b);
    }
    if (atx.rueckDa && (atx.rueck.x != 0 || atx.rueck.y != 0)) {
        BEF b{};
        b.code = 21;  // _BA
        b.darg[0] = atx.rueck.x;
        b.darg[1] = atx.rueck.y;
        BefEinreihen(&b);
    }
    if (sta) {
        BEF b{};
        b.code = 140;  // STA
        b.iarg[0] = 1;
        BefEinreihen(&b);
    }
}

void AtxZuruecksetzen()
{
    atx.q.frei();
    atx.fenster = 0;
    atx.vorschlag[0] = 0;
    atx.letzter[0] = 0;
    atx.rueckDa = 0;
    atx.geschlossen.clear();
}

// ---- Dialog DB1354 ------------------------------------------------------------------------------

namespace {

int atxSchliessen = 1;

void atxZeigen()
{
    DbFuellen f;
    // The title names the component the typed text labels.
    std::string titel = "Bauteile beschriften";
    if (atx.q.geladen) {
        const apptext& a = atx.q.aktuell;
        char kenn[BEFTEXTSUP + 1] = "";
        modh::BMKennungHolen(kenn, sizeof kenn, static_cast<uint32_t>(a.id));
        titel += std::string(": ") + kenn + " " + a.code;
        if (a.nummer > 0) titel += std::to_string(a.nummer);
    }
    SetWindowText(atx.fenster, titel.c_str());
    wiTextSetzen(DB1354_TEXT, atx.q.geladen ? atx.vorschlag : "");
    wiZahlSetzen(DB1354_ANZAHL, atx.q.anzahl + (atx.q.geladen ? 1 : 0));
    BmdKnopf(DB1354_OK, atx.q.geladen, "BUTTOK", "OKGRAU");
    BmdKnopf(DB1354_SPRINGEN, atx.q.geladen, "BUTTJUMP", "JUMPGRAU");
}

// After a confirmed row: closing when none is left, else the next row is
// shown; an existing label is confirmed by itself through _BML when asked.
void atxWeiter()
{
    atxZeigen();
    if (!atx.q.geladen) {
        if (atxSchliessen) wiDlgSchliessen();
        return;
    }
    if (wiKnopf(DB1354_BESTEHENDE_BESTAETIGEN) && atx.q.aktuell.gefunden) BefEinreihenInt(76, 1);
}

void atxBestaetigen()
{
    if (!atx.q.geladen) return;
    AppTextBestaetigen(BmdFeldText(DB1354_TEXT, BMLABELSUP).c_str());
    atxWeiter();
}

int atxInit(int, const char* const*)
{
    wiGrenzeSetzen(DB1354_TEXT, BMLABELSUP);
    DbDlgAnfang(nullptr);
    atx.fenster = wiDlgFenster();
    AtxAnlegen();
    atxSchliessen = BmdSchliessenLesen();
    {
        DbFuellen f;
        wiTextSetzen(DB1354_TEXT, "");
        wiKnopfSetzen(DB1354_STATUS_ANZEIGEN, 0);
    }
    if (!atx.q.geladen) AtxNaechste(0, false);
    atxZeigen();
    PostMessage(atx.fenster, WM_COMMAND, DB1354_SPRINGEN, 0);
    return 0;
}

int atxExit()
{
    AppTextSchliessen(wiKnopf(DB1354_STATUS_ANZEIGEN));
    atx.fenster = 0;
    DbDlgEnde(nullptr);
    return 0;
}

int atxBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (!DbEnter() && atx.q.geladen) atxBestaetigen();
        return 1;
    case DB1354_OK: atxBestaetigen(); return 1;
    case 2:  // Esc closes, as "Schliessen" does
    case DB1354_SCHLIESSEN: wiDlgSchliessen(); return 1;
    case DB1354_SPRINGEN:
        if (atx.q.geladen) AtxHin(BefAktZustand(), atx.q.aktuell.stt);
        return 1;
    case BMD_NEU_ZEIGEN: atxZeigen(); return 1;
    case BMD_NEUE_ZEILEN:
        if (!atx.q.geladen) AtxNaechste(0, false);
        atxZeigen();
        return 1;
    default: return 0;
    }
}

}  // namespace

void DB1354Oeffnen()
{
    if (atx.fenster) {
        SetForegroundWindow(atx.fenster);
        return;
    }
    EdtDialogOeffnen("DB1354", atxInit, atxExit, atxBefehl);
}

int DB1354Offen() { return atx.fenster != 0 ? 1 : 0; }

void DB1354Weiter(int id)
{
    if (atx.fenster) PostMessage(atx.fenster, WM_COMMAND, static_cast<WPARAM>(id), 0);
}
