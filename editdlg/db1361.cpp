// Items whose identifier must be edited after components were pasted: each
// waits here until the user types its identifier.
#include <cstdio>
#include <cstring>

#include "config/haken.h"
#include "config/reaktion.h"
#include "editdlg/bmtexte.h"
#include "editdlg/pruefnaht.h"
#include "editdlg/zuordint.h"
#include "editor/edtseite.h"
#include "editor/befausf.h"
#include "editor/edmeld.h"
#include "editor/baubf.h"
#include "editor/objwahl.h"
#include "equipment/app.h"
#include "model/beffifo.h"
#include "model/dienste.h"
#include "model/textvar.h"
#include "editdlg/bmdlg.h"
#include "editdlg/dbdialog.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "support/texte.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/wiwerk.h"
#include "platform/fenster/eingabe.h"
#include "resources/eddb/betrmit_ids.h"

namespace {

// Queues items whose identifier still has to be typed and walks the user through them.
// AppKennungAnlegen appends a copy of the item, its component, command and start point to the
// queue akn. AknNaechste loads the next entry as akn.aktuell and moves the start point there. The
// DB1361 dialog shows the current identifier and the pending count; AppKennungBestaetigen writes
// the typed text into kg or kz, and skipping just loads the next entry. The queue can be packed
// into and restored from a buffer, and a registered cleanup empties it.
struct appkennung {
    int32_t id;
    appgeraet g;
    appbteil b;
    BEF bef;
    STT stt;
};

// Holds at most APPKENNSUP entries; geladen marks a current entry in aktuell, and anzahl counts
// those still waiting behind it.
ZuoSchlange<appkennung, APPKENNSUP> akn;
// Window of DB1361, 0 while closed; new entries are posted to it while it is open.
HWND aknFenster = 0;

void AknAufwischen(int32_t, const char*) { akn.frei(); }

void AknAnlegen()
{
    // Created once; later calls find the rows and return.
    if (akn.zeilen) return;
    akn.modul = "db1361";
    akn.anlegen("(liste=fmalloc(APPSUP,sizeof(struct appkennung))) != NULL");
    AufwischenAnmelden(AknAufwischen, 0, "Kennung bearbeiten");
}

void AknNaechste()
{
    if (akn.naechste()) StartpunktSetzen(akn.aktuell.stt.x, akn.aktuell.stt.y);
}

bool AknAlternativ(const appgeraet& g)
{
    ModGeraet m{};
    strkopie(m.kg, g.kg, MODTEXTSUP);
    strkopie(m.kz, g.kz, MODTEXTSUP);
    return BMKennAltAktiv(&m) != 0;
}

}  // namespace

void AppKennungAnlegen(uint32_t id, const appgeraet* g, const appbteil* b, const BEF* bef, const STT* s)
{
    if (!AppAktiv()) return;
    AknAnlegen();
    // A full queue drops the new entry with a status message.
    if (akn.voll()) {
        StatusMeldung(TextNr3000(47));
        return;
    }
    appkennung k{};
    k.id = static_cast<int32_t>(id);
    if (g) k.g = *g;
    if (b) k.b = *b;
    // bef and s must not be null; g and b may be, which leaves their parts zeroed.
    k.bef = *bef;
    k.stt = *s;
    akn.anhaengen(k);
    if (aknFenster) {
        PostMessage(aknFenster, WM_COMMAND, BMD_NEUE_ZEILEN, 0);
        return;
    }
    // Without a window, the first entry is loaded at once and editor command 1361 is posted.
    if (!akn.geladen) AknNaechste();
    EdtBefehlPosten(1361);
}

long AppKennungPacken(void* puffer) { return akn.packen(puffer); }

void AppKennungEntpacken(const void* puffer)
{
    AknAnlegen();
    const int vorher = akn.geladen;
    akn.entpacken(puffer);
    // Announces the queue only when the restore brings in a current entry where none was before.
    if (!vorher && akn.geladen) AppKennungWartet();
    if (aknFenster) PostMessage(aknFenster, WM_COMMAND, BMD_NEU_ZEIGEN, 0);
}

int AppKennungWartet()
{
    // Returns 0 when nothing is waiting or current; otherwise raises the window or posts command
    // 1361 and returns 1.
    if (akn.anzahl == 0 && !akn.geladen) return 0;
    if (aknFenster)
        SetForegroundWindow(aknFenster);
    else
        EdtBefehlPosten(1361);
    return 1;
}

int AppKennungAktuell(char* aus, size_t kap)
{
    if (!akn.geladen) return -1;
    appgeraet g;
    // An item that can no longer be found falls back to the stored copy.
    if (GesHolen(static_cast<uint32_t>(akn.aktuell.id), &g) != 0) g = akn.aktuell.g;
    // With the alternative identifier active and kz set, kz is shown; otherwise kg.
    strkopie(aus, kap, AknAlternativ(g) && g.kz[0] ? g.kz : g.kg, GESKGSUP);
    return 0;
}

int AppKennungBestaetigen(const char* eingabe)
{
    // Fails with -1 when there is no current entry, the input is blank or the item has vanished;
    // the queue then stays where it is.
    if (!akn.geladen || strleer(eingabe)) return -1;
    const uint32_t id = static_cast<uint32_t>(akn.aktuell.id);
    appgeraet g;
    if (GesHolen(id, &g) != 0) return -1;
    char text[GESKGSUP + 1];
    strkopie(text, eingabe, GESKGSUP);
    strtrim(text);
    // Marked text goes to kg even while the alternative is active.
    if (AknAlternativ(g) && !BMKennMarkiert(text))
        strkopie(g.kz, text, GESKGSUP);
    else
        strkopie(g.kg, text, GESKGSUP);
    GesAendern(id, &g);
    AppGeaendert(id, 1);
    BefEinreihenCode(1);
    AknNaechste();
    return 0;
}

void AppKennungUeberspringen() { AknNaechste(); }

void AtxZuruecksetzen();

void BmTexteZuruecksetzen()
{
    AtxZuruecksetzen();
    akn.frei();
    // Clears the handle without closing the window.
    aknFenster = 0;
}

// ---- Dialog DB1361 ------------------------------------------------------------------------------

namespace {

// Whether the dialog closes when the queue runs empty; read from BmdSchliessenLesen at each
// opening.
int aknSchliessen = 1;

void aknZeigen()
{
    char t[GESKGSUP + 1] = "";
    AppKennungAktuell(t, sizeof t);
    DbFuellen f;
    wiTextSetzen(DB1361_KENNUNG, t);
    // The count includes the current entry.
    wiZahlSetzen(DB1361_ANZAHL, akn.anzahl + (akn.geladen ? 1 : 0));
    BmdKnopf(DB1361_OK, akn.geladen, "BUTTOK", "OKGRAU");
    BmdKnopf(DB1361_SPRINGEN, akn.geladen, "BUTTJUMP", "JUMPGRAU");
}

void aknWeiter()
{
    aknZeigen();
    if (!akn.geladen && aknSchliessen) wiDlgSchliessen();
}

int aknInit(int, const char* const*)
{
    wiGrenzeSetzen(DB1361_KENNUNG, GESKGSUP);
    DbDlgAnfang(DBBETRMITTEL);
    aknFenster = wiDlgFenster();
    AknAnlegen();
    aknSchliessen = BmdSchliessenLesen();
    if (!akn.geladen) AknNaechste();
    aknZeigen();
    // Posted so the jump to the first entry runs once the window is up.
    PostMessage(aknFenster, WM_COMMAND, DB1361_SPRINGEN, 0);
    return 0;
}

int aknExit()
{
    aknFenster = 0;
    DbDlgEnde(DBBETRMITTEL);
    return 0;
}

void aknBestaetigen()
{
    const std::string t = BmdFeldText(DB1361_KENNUNG, GESKGSUP);
    // On failure the entry stays current and the display is unchanged.
    if (strleer(t.c_str()) || AppKennungBestaetigen(t.c_str()) != 0) return;
    EdtAnsichtAktualisieren();
    aknWeiter();
}

int aknBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case 1:
        if (!DbEnter()) aknBestaetigen();
        return 1;
    case DB1361_OK: aknBestaetigen(); return 1;
    case DB1361_UEBERSPRINGEN:
        AppKennungUeberspringen();
        aknWeiter();
        return 1;
    case 2:
        // Esc closes only when nothing is pending and closing is enabled; otherwise focus returns
        // to the editor.
        if (!akn.geladen && aknSchliessen)
            wiDlgSchliessen();
        else
            EdtFokus();
        return 1;
    case DB1361_SPRINGEN:
        if (akn.geladen) StartpunktSetzen(akn.aktuell.stt.x, akn.aktuell.stt.y);
        return 1;
    case BMD_NEU_ZEIGEN: aknZeigen(); return 1;
    case BMD_NEUE_ZEILEN:
        // New rows load the first entry if none was current.
        if (!akn.geladen) AknNaechste();
        aknZeigen();
        return 1;
    default: return 0;
    }
}

}  // namespace

void DB1361Oeffnen()
{
    // A second open just raises the existing window.
    if (aknFenster) {
        SetForegroundWindow(aknFenster);
        return;
    }
    EdtDialogOeffnen("DB1361", aknInit, aknExit, aknBefehl);
}
