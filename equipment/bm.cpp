// The equipment store (see bm.h). Prefix `BM`.
//
// States: not created (BMuse 0), created and empty (not loaded), loaded,
// loaded and changed. BMListenInit/BMListenFrei create and free; the reload
// rule (wache) decides in BMDateiAktuell when BMDateiLesen runs; a write
// either reaches the file whole (marks cleared, stamp taken) or changes
// nothing at all.
#include "equipment/bm.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "config/konfhaken.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "equipment/bmhilf.h"
#include "equipment/bmint.h"
#include "equipment/btl.h"
#include "equipment/fstx.h"
#include "equipment/ges.h"
#include "equipment/app.h"
#include "equipment/definfo.h"
#include "equipment/definier.h"
#include "equipment/lagerart.h"
#include "equipment/ngestext.h"
#include "equipment/nhuliste.h"
#include "equipment/nzustext.h"
#include "equipment/pruefnaht.h"
#include "equipment/wse.h"
#include "equipment/wache.h"
#include "platform/dateien/dateisys.h"
#include "support/basis.h"
#include "support/bdatei.h"
#include "support/dosdatei.h"
#include "support/texte.h"

void BmDiensteEintragen();  // bmdienste.cpp

bool bmLadenFaellig = false;

namespace {

bmvorgaben bmv{};
WACHE bmWache{};
bool bmListenDa = false;
int bmStand = 0;
bool bmLesefehler = false;  // "BMittel.zvk" was read short: it is not written over
std::string bmBeschaedigtGemeldet;  // path and stamp of the damaged file last said

void BmPfad(char (&pfad)[WACHEPFADSUP], const char* name) { PfadBilden(1, name, "", pfad); }

int BmDateiDa(const char* pfad) { return dateilaenge(pfad) >= 0 ? 1 : 0; }

void BmListenTxt(const char* text)
{
    char kopie[BMTEXTSUP + 81];
    strkopie(kopie, text, sizeof kopie - 1);
    char* rest = kopie;
    bmv.lisanz = 0;
    for (int i = 0; i < 5; ++i) {
        char wort[32];
        wortab(wort, rest);
        int w = BmhAtoi(wort);
        if (w < 0) w = 0;
        if (w > 5) w = 5;
        bmv.listxt[i] = w;
        if (w >= 1) ++bmv.lisanz;
    }
}

void BmSchluessel(char* name, size_t kap, const char* stamm, int i)
{
    std::string s = stamm;
    BmhInt(s, i);
    strkopie(name, kap, s.c_str(), static_cast<int>(kap) - 1);
}

// "Kann Ausgabedatei %s nicht anlegen." with the file's path.
void BmWarnungAnlegen(const char* name)
{
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, name);
    std::string text = "Kann Ausgabedatei ";
    text += pfad;
    text += " nicht anlegen.";
    konfHaken().warnung(text.c_str());
}

// A file's bytes as read; the buffer is not cleared first, only what was
// read is used.
struct BmInhalt {
    std::unique_ptr<char[]> puffer;
    size_t kap = 0, groesse = 0;
    char* data() { return puffer.get(); }
    size_t size() const { return groesse; }
    void platz(size_t n)
    {
        if (n <= kap) return;
        std::unique_ptr<char[]> neu(new char[n]);
        if (groesse > 0) std::memcpy(neu.get(), puffer.get(), groesse);
        puffer = std::move(neu);
        kap = n;
    }
};

// The equipment file whole in memory, so that its check and its records
// come from one read: 1 read, 0 missing or not to be opened, -1 a read
// failed (said as such, not as damage).
int bmDateiHolen(const char* pfad, BmInhalt& inhalt, struct stat* st = nullptr, bool* stDa = nullptr)
{
    inhalt.groesse = 0;
    if (stDa) *stDa = false;
    const int h = dosopen(pfad, 0);
    if (h < 0) return 0;
    // The length is only where the buffer starts: a file that grows or
    // shrinks meanwhile is read as far as it goes.
    const long laenge = dateilaenge(pfad);
    inhalt.platz(laenge > 0 ? static_cast<size_t>(laenge) + 1 : 4096);
    for (;;) {
        if (inhalt.groesse == inhalt.kap) inhalt.platz(2 * inhalt.kap);
        const size_t frei = std::min<size_t>(inhalt.kap - inhalt.groesse, 1u << 30);
        const int r = dosread(h, inhalt.data() + inhalt.groesse, static_cast<int>(frei));
        if (r < 0) {
            dosclose(h);
            inhalt.groesse = 0;
            return -1;
        }
        if (r == 0) break;
        inhalt.groesse += static_cast<size_t>(r);
    }
    if (st && stDa) *stDa = fstat(h, st) == 0;  // the file as it stood open
    dosclose(h);
    return 1;
}

// The file as read: 0 whole; 1 damaged: its magic is not its first line
// or ")E" not its last (a file cut short, overwritten with other bytes or
// emptied; read as it is, its records would be taken for the project's and
// written back over it). Lines as the line reader gives them: CRs dropped,
// cut to BMZEILESUP - 1 bytes, trimmed; a Ctrl-Z ends the data.
int bmDateiZustand(BmInhalt& inhalt)
{
    if (inhalt.size() >= static_cast<size_t>(INT32_MAX)) return 1;  // no equipment file is that large
    BDAT d;
    bdopenram(&d, inhalt.data(), static_cast<int32_t>(inhalt.size()));
    char zeile[BMZEILESUP];
    if (bdgets(&d, zeile, BMZEILESUP - 1) < 0) return 1;
    strtrim(zeile);
    if (std::strcmp(zeile, "zvkA") != 0) return 1;
    // The last line holding anything but white space, found from the end:
    // every line after it trims to nothing.
    const char* a = inhalt.data();
    const char* z = static_cast<const char*>(std::memchr(a, BDCTRLZ, inhalt.size()));
    const char* ende = z ? z : a + inhalt.size();
    const char* q = ende;
    while (q > a && istweiss(static_cast<unsigned char>(q[-1]))) --q;
    const char* von = q;
    while (von > a && von[-1] != '\n') --von;
    if (bdzeilenmodusholen() != 2 && q - von <= BMZEILESUP - 1) {
        std::string letzte;
        for (const char* p = von; p < q; ++p)
            if (*p != '\r') letzte.push_back(*p);
        strtrim(letzte.data());
        return std::strcmp(letzte.c_str(), ")E") != 0 ? 1 : 0;
    }
    // A last line longer than the reader takes whole, or CR line ends:
    // every line through the reader.
    std::string letzte;
    bdopenram(&d, inhalt.data(), static_cast<int32_t>(inhalt.size()));
    while (bdgets(&d, zeile, BMZEILESUP - 1) >= 0) {
        strtrim(zeile);
        if (zeile[0] != '\0') letzte = zeile;
    }
    return letzte != ")E" ? 1 : 0;
}

// False when a read failed or the file is damaged. A missing file is no
// read error.
bool BmDateiLesbar(const char* pfad)
{
    BmInhalt inhalt;
    const int r = bmDateiHolen(pfad, inhalt);
    return r == 0 || (r == 1 && bmDateiZustand(inhalt) == 0);
}

// A damaged file: the lists stay empty and the file is not written over.
// Said once for each state of the file, as damaged sheets are: every list
// access tries the file again.
void BmBeschaedigtMelden(const char* pfad)
{
    DATZEIT zeit{};
    dateizeit(pfad, &zeit);
    const std::string stand = std::string(pfad) + "\n" + std::to_string(dateilaenge(pfad)) + "\n" +
                              std::string(reinterpret_cast<const char*>(&zeit), sizeof zeit);
    if (stand == bmBeschaedigtGemeldet) return;
    bmBeschaedigtGemeldet = stand;
    BmhBeschaedigt(pfad);
}

}  // namespace

void BmFaelligLaden()
{
    bmLadenFaellig = false;
    BMDateiAktuell(0);
}

const bmvorgaben& BMVorgaben() { return bmv; }

void BMVorgabenLesen()
{
    VgbOeffnen();
    bmv.bmuse = VgbInt("BMuse");
    bmv.bmduse = VgbInt("BMduse");
    VgbText("BMdzus", bmv.bmdzus, 20);
    bmv.bmpuse = VgbInt("BMpuse");
    VgbText("BMpzus", bmv.bmpzus, 20);
    bmv.bmluse = VgbInt("BMluse");
    bmv.spfort = VgbInt("SPfort");
    bmv.spnull = VgbZehntel("SPnull");
    bmv.spabst = VgbZehntel("SPabst");
    bmv.spblatt = VgbInt("SPblatt");
    VgbText("BMkenn", bmv.bmkenn, BMTEXTSUP);
    VgbText("BMFkenn", bmv.bmfkenn, BMTEXTSUP);
    bmv.bmnorm = VgbInt("BMnorm");
    bmv.bmseite = VgbInt("BMseite");
    bmv.bmpfad = VgbInt("BMpfad");
    bmv.bmksnull = VgbInt("BMksnull");
    bmv.bmzkenn = VgbInt("BMzkenn");
    bmv.bmzkab2 = VgbInt("BMzkab2");
    bmv.bmtzfeld = VgbInt("BMtzfeld");
    char name[16];
    for (int i = 0; i < 6; ++i) {
        BmSchluessel(name, sizeof name, "BMtext", i);
        bmv.bmtext[i] = VgbInt(name);
        BmSchluessel(name, sizeof name, "BMkop", i);
        bmv.bmkop[i] = VgbInt(name);
        BmSchluessel(name, sizeof name, "BMFkuse", i);
        bmv.bmfkuse[i] = VgbInt(name);
    }
    bmv.bmtexth = VgbInt("BMtextH");
    bmv.bmyatext = VgbZehntel("BMyatext");
    bmv.bmyabau = VgbZehntel("BMyabau");
    bmv.bmhbzu = VgbInt("BMhbzu");
    bmv.bmzknvrw = VgbInt("BMzkNvrw");
    bmv.bmzkdnam = VgbInt("BMzkDNam");
    bmv.bmzkzei = VgbInt("BMzkZei");
    bmv.bmzkyoff = VgbZehntel("BMzkYoff");
    bmv.bmzktg = VgbZehntel("BMzkTG");
    bmv.bmbpzei = VgbInt("BMbpZei");
    bmv.bmbpyoff = VgbZehntel("BMbpYoff");
    bmv.bmbptg = VgbZehntel("BMbpTG");
    bmv.bmfbpzei = VgbInt("BMFbpZei");
    bmv.bmfbpyoff = VgbZehntel("BMFbpYoff");
    char text[VGBWERTSUP + 1];
    VgbText("AP-BMLisTxt", text, VGBWERTSUP);
    BmListenTxt(text);
    VgbText("AP-BMZeiFlt", text, VGBWERTSUP);
    bmv.zeiflt = strleer(text) ? 1 : BmhAtoi(text);
    VgbSchliessen();
    if (TestOption('I')) {
        wiDebug("app");
        wiDebug("%d %d %d", bmv.bmuse, bmv.bmnorm, bmv.bmzkenn);
        wiDebug("lisanz %d : %d %d %d %d %d", bmv.lisanz, bmv.listxt[0], bmv.listxt[1], bmv.listxt[2],
                bmv.listxt[3], bmv.listxt[4]);
    }
    bmv.gelesen = 1;
}

void BMListenInit()
{
    DefInit();
    GesInit();
    BtlInit();
    GtxInit();
    ZtxInit();
    WseInit();
    WseCacheInit();
    VgbInit();
    bmListenDa = true;
    bmWache.geladen = 0;
    bmLadenFaellig = false;
}

void BMListenFrei()
{
    DefFrei();
    GesFrei();
    BtlFrei();
    GtxFrei();
    ZtxFrei();
    WseFrei();
    WseCacheFrei();
    bmListenDa = false;
    bmWache.geladen = 0;
    bmLadenFaellig = false;
}

void BMStart()
{
    BmDiensteEintragen();  // first, whatever BMuse says
    BMVorgabenLesen();
    if (bmv.bmuse) BMListenInit();
}

void BMStartErzwungen()
{
    BMVorgabenLesen();
    bmv.bmuse = 1;
    BMListenInit();
}

void BMEnde()
{
    if (bmv.bmuse) BMListenFrei();
}

void BMEndeErzwungen()
{
    bmv.bmuse = 1;
    BMListenFrei();
}

int BMVerwendet() { return bmv.bmuse; }
int BMGeladen()
{
    BmNachladen();
    return bmWache.geladen;
}
int BMStand()
{
    BmNachladen();
    return bmStand;
}

int Zv7DateiVorhanden()
{
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMHAUPT.ZVK");
    return BmDateiDa(pfad);
}

int BMDateiLesen()
{
    bmLadenFaellig = false;
    if (bmWache.geladen) {
        BMListenFrei();
        BMListenInit();
    }
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    strkopie(bmWache.pfad, pfad, WACHEPFADSUP - 1);
    bmLesefehler = false;
    BmInhalt inhalt;
    struct stat st;
    bool stDa = false;
    const int gelesen = bmDateiHolen(pfad, inhalt, &st, &stDa);
    if (gelesen == 1 && bmDateiZustand(inhalt) == 1) {
        bmLesefehler = true;
        BmBeschaedigtMelden(pfad);
        WacheZaehlerMerken(&bmWache);
        return bmWache.zaehler;
    }
    if (gelesen < 0) {
        // Nothing of it is kept; the next check reads it again.
        bmLesefehler = true;
        BMListenFrei();
        BMListenInit();
        BmhLesefehler(pfad);
        ++bmStand;
    } else if (gelesen > 0) {
        BDAT d;
        bdopenram(&d, inhalt.data(), static_cast<int32_t>(inhalt.size()));
        char zeile[BMZEILESUP];
        bdgets(&d, zeile, BMZEILESUP - 1);  // "zvkA", checked above
        bdgets(&d, zeile, BMZEILESUP - 1);  // ")S Ges", not checked
        GesAbschnittLesen(&d);
        BtlAbschnittLesen(&d);
        GtxAbschnittLesen(&d);
        ZtxAbschnittLesen(&d);
        WseAbschnittLesen(&d);
        if (stDa) WseDateiGelesen(st);
        VgbAbschnittLesen(&d);
        bdclose(&d);
        VgbNachLesen();
        WacheGeladen(&bmWache, pfad);
        BtlSortieren();
        ++bmStand;
    }
    WacheZaehlerMerken(&bmWache);
    return bmWache.zaehler;
}

int BMDateiAnlegen()
{
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    if (BmDateiDa(pfad)) return 1;
    if (const int v7 = Zv7DateiVorhanden()) return v7;
    BDAT d;
    if (bdmake(&d, pfad) < 0) return -1;
    int r = bdputs(&d, "zvkA");
    if (bdputs(&d, ")E") < 0) r = -1;
    if (r < 0) d.fehler = 1;  // nothing half-written replaces anything
    const int z = bdclose(&d);
    return r < 0 ? -1 : z;
}

int BMDateiSchreiben()
{
    BmNachladen();
    if (const int v7 = Zv7DateiVorhanden()) return v7;
    if (bmLesefehler) return -1;
    char pfad[WACHEPFADSUP], bak[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    BmPfad(bak, "BMittel.bak");
    const BmMarken marken{GesGeaendert(), BtlGeaendert(), BtlAenderZaehler(), GtxGeaendert(), ZtxGeaendert(),
                          WseGeaendert()};
    BDAT d;
    // The sections come whole, front to back: large blocks, few writes.
    if (bdmakeblock(&d, pfad, 1 << 16) < 0) return -1;
    int r = bdputs(&d, "zvkA");
    if (GesAbschnittSchreiben(&d) < 0) r = -1;
    if (BtlAbschnittSchreiben(&d) < 0) r = -1;
    if (GtxAbschnittSchreiben(&d) < 0) r = -1;
    if (ZtxAbschnittSchreiben(&d) < 0) r = -1;
    if (WseAbschnittSchreiben(&d) < 0) r = -1;
    if (VgbAbschnittSchreiben(&d) < 0) r = -1;
    if (bdputs(&d, ")E") < 0) r = -1;
    if (r < 0) d.fehler = 1;  // a failed write drops the new file at close
    // The backup holds the previous contents: copied only once the new
    // file is complete, just before it replaces the old one.
    if (r == 0 && BmDateiDa(pfad) && dateikopieren(pfad, bak) < 0) {
        d.fehler = 1;
        r = -1;
    }
    if (bdclose(&d) < 0) r = -1;
    if (r < 0) {
        GesMarkeSetzen(marken.ges);
        BtlMarkeSetzen(marken.btl, marken.btlZaehler);
        GtxMarkeSetzen(marken.gtx);
        ZtxMarkeSetzen(marken.ztx);
        WseMarkeSetzen(marken.wse);
        return -1;
    }
    WacheGeladen(&bmWache, pfad);
    return 0;
}

void BMDateiAktuell(int anlegen)
{
    if (!bmv.bmuse || !bmListenDa) return;
    if (bmWache.geladen && WacheZaehler() == bmWache.zaehler) return;
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    if (!WacheVeraltet(&bmWache, pfad)) return;
    if (anlegen == 1) BMDateiAnlegen();
    BMDateiLesen();
}

void BMListenWieDatei()
{
    if (!bmv.bmuse) return;
    if (!bmListenDa || GesGeaendert() || BtlGeaendert() || GtxGeaendert() || ZtxGeaendert() || WseGeaendert())
        BMListenVerwerfen();
}

void BMListenVerwerfen()
{
    if (!bmv.bmuse) return;
    BMListenFrei();
    BMListenInit();
}

int BMListenSpeichern(int schreiben)
{
    // The texts by language first; their failure is reported too, and the
    // equipment file is still written.
    int ergebnis = 0;
    if (FstxBeenden(schreiben) < 0) {
        BmWarnungAnlegen("Texte.zvk");
        ergebnis = -1;
    }
    if (!bmv.bmuse || !bmListenDa) return ergebnis;
    if (!(GesGeaendert() || BtlGeaendert() || GtxGeaendert() || ZtxGeaendert() || WseGeaendert())) return ergebnis;
    if (schreiben == 0) {
        BMListenFrei();
        BMListenInit();
        return ergebnis;
    }
    const int r = BMDateiSchreiben();
    if (r < 0) {
        BmWarnungAnlegen("BMittel.zvk");
        return -1;
    }
    return ergebnis != 0 ? ergebnis : r;
}

void BMBefehlEnde()
{
    if (!bmv.bmuse) return;
    BtlMarkenBestaetigen();
    WseMarkenBestaetigen();
}

void BMProjektWechsel()
{
    FstxNeuLaden();
    WseCacheLeeren();
    const int altUse = bmv.bmuse;
    const int warGelesen = bmv.gelesen;
    BMVorgabenLesen();
    // A load still owed counts as done: the lists go as loaded ones would.
    const bool geladen = bmWache.geladen != 0 || bmLadenFaellig;
    bmLadenFaellig = false;
    if (geladen || (warGelesen && altUse != bmv.bmuse)) {
        if (altUse || geladen) BMListenFrei();
        if (bmv.bmuse) BMListenInit();
    }
    if (bmv.bmuse) {
        DefDateienSetzen();
        VgbProjektWechsel();
        HulBreitenInit(bmv.lisanz);
        for (int i = 0; i < 5; ++i) HulSpalteSetzen(i, bmv.listxt[i]);
        HulSuchModusSetzen(bmv.zeiflt);
    } else {
        HulBreitenInit(0);
        HulSuchModusSetzen(0);
    }
}

void BmDatenNeuLaden()
{
    BMListenVerwerfen();
    if (!bmv.bmuse || !bmListenDa) return;
    // Read at the lists' first use (a project opened to look at its sheets
    // never reads them); a file that cannot be read is read now, so that its
    // warning comes with the open.
    char pfad[WACHEPFADSUP];
    BmPfad(pfad, "BMittel.zvk");
    if (BmDateiLesbar(pfad)) {
        bmLadenFaellig = true;
    } else {
        BMDateiAktuell(0);
    }
}

void BMZuruecksetzen()
{
    if (bmListenDa) BMListenFrei();
    bmv = bmvorgaben{};
    WacheLeeren(&bmWache);
}
