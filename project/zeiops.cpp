// Drawing operations of the project manager; see zeiops.h.
#include "project/zeiops.h"

#include "support/dienst.h"
#include "project/zeiopsint.h"
#include "project/pruefnaht.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "config/datwache.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "equipment/bm.h"
#include "equipment/btl.h"
#include "equipment/fstx.h"
#include "equipment/ges.h"
#include "equipment/utitel.h"
#include "equipment/wse.h"
#include "model/befehl.h"
#include "platform/basis/winconst.h"
#include "platform/dateien/dateisys.h"
#include "platform/fenster/nachrichtbox.h"
#include "support/basis.h"
#include "support/datum.h"
#include "support/dosdatei.h"
#include "support/pfade.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"

namespace {

// ---- boxes, notices and the end of a run ---------------------------------------

void zoInfoStandard(const char* text) { wiInfo(text); }
int zoFrageStandard(const char* text) { return wiFrage(text); }
void zoDdeStandard(const char*, int) {}

const ZoHaken zoStandard{zoInfoStandard, zoFrageStandard, zoDdeStandard};
ZoHaken zoHaken = zoStandard;

void zoInfo(int nr) { zoHaken.info(TextNr(nr)); }
void zoInfoText(const char* text) { zoHaken.info(text); }

// '/', '\' and ':' would put a drawing outside the project folder (a path
// keeps its folder part); the first one found is named.
bool zoTrennerFrei(std::initializer_list<const char*> felder)
{
    for (const char* f : felder) {
        for (char c : {'/', '\\', ':'}) {
            if (!std::strchr(f, c)) continue;
            char t[80];
            std::snprintf(t, sizeof t, "Der Name darf kein \"%c\" enthalten.", c);
            zoInfoText(t);
            return false;
        }
    }
    return true;
}

void zoFehler(const char* format, const char* name) { ZoFehler(format, name); }

}  // namespace

void ZoFehler(const char* format, const char* name)
{
    char text[300];
    std::snprintf(text, sizeof text, format, name);
    zoHaken.info(text);
}

// Empty when the path would not fit a drawing's path (said by PfadBilden):
// nothing is then read or written under a cut name.
int ZoFrage(const char* text) { return zoHaken.frage(text); }
int ZoFrageBehalten(const char* text)
{
    // The box's own default; a question put in its place answers as it will.
    return zoHaken.frage == zoFrageStandard ? wiFrageArt(text, 1) : zoHaken.frage(text);
}
void ZoMelden(const char* text) { zoHaken.info(text); }

std::string ZoPfad(const char* name)
{
    char p[ZEIPFADSUP + 1];
    if (PfadBilden(1, name, nullptr, p) != 0) return std::string();
    return p;
}

void ZoGeaendert()
{
    DatAenderungMelden();
    wiSeiteVerteilen(2998, 9);
}

namespace {

// Every run that changed drawing files ends here: the folder is rescanned.
void zoGeaendert() { ZoGeaendert(); }

int zoSprache() { return SprNummer() > 0 ? SprNummer() : 0; }

// ---- names -----------------------------------------------------------------------

std::string zoPfad(const char* name) { return ZoPfad(name); }

bool zoExistiert(const char* name) { return dateiexist(zoPfad(name).c_str()) != 0; }

std::string zoExt(const char* name)
{
    char e[ZEIPFADSUP + 1];
    ZeiExtHolen(name, e);
    return e;
}

// The extension built from field and page: "field.page", or the non-empty one.
std::string zoExtBauen(const char* feld, const char* seite)
{
    std::string f(feld), s(seite);
    if (!f.empty() && !s.empty()) return f + "." + s;
    return f.empty() ? s : f;
}

// The extension split at its first '.' into field and page (no '.': the
// page is the whole extension).
void zoExtTeilen(const std::string& ext, char* feld, char* seite)
{
    size_t p = ext.find('.');
    if (p == std::string::npos) {
        feld[0] = '\0';
        strkopie(seite, ZOFELDSUP + 1, ext.c_str(), ZOFELDSUP);
    } else {
        strkopie(feld, ZOFELDSUP + 1, ext.c_str(), static_cast<int>(p) < ZOFELDSUP ? static_cast<int>(p) : ZOFELDSUP);
        strkopie(seite, ZOFELDSUP + 1, ext.c_str() + p + 1, ZOFELDSUP);
    }
}

std::string zoStamm(const char* name)
{
    char s[ZEIPFADSUP + 1];
    strkopie(s, name, ZEIPFADSUP);
    ZeiExtLoeschen(s);
    return s;
}

}  // namespace

std::vector<std::string> ZoMarkierte()
{
    std::vector<std::string> n;
    char name[PVWNAMESUP + 1];
    for (int i = 0; i < PvwAnzahl(); ++i) {
        if (PvwMarkiert(i) && PvwZeiName(i, name)) n.emplace_back(name);
    }
    return n;
}

namespace {

std::vector<std::string> zoMarkierte() { return ZoMarkierte(); }

// ---- renames with the keys -------------------------------------------------------

struct ZoUmbenannt {
    std::string alt, neu;
};

// The drawing key moves with the file.
void zoSchluesselVerschieben(const char* alt, const char* neu)
{
    const std::string ka = zoExt(alt), kn = zoExt(neu);
    if (BMVerwendet()) {
        BtlZeichnungUmbenennen(ka.c_str(), kn.c_str());
        WseZeichnungUmbenennen(ka.c_str(), kn.c_str());
    }
    FstxZeichnungUmbenennen(ka.c_str(), kn.c_str());
}

// Undoes renames (last first) and drops what the lists hold in memory, so
// the equipment and text files on disk stay what they were. Says that the
// change was undone, or which files keep their new names and why; true
// when all went back.
bool zoZurueck(const std::vector<ZoUmbenannt>& erledigt)
{
    std::string bleiben;
    for (auto it = erledigt.rbegin(); it != erledigt.rend(); ++it) {
        plDsGrundVergessen();
        if (plDsUmbenennen(zoPfad(it->neu.c_str()).c_str(), zoPfad(it->alt.c_str()).c_str()) == 0) continue;
        const int grund = plDsLetzterGrund();
        bleiben += "\n" + it->alt + " hei\xDFt weiter " + it->neu + (grund != 0 ? " (" + plFehlerText(grund) + ")" : "");
    }
    BMListenVerwerfen();
    FstxNeuLaden();
    if (erledigt.empty()) return true;
    const size_t n = erledigt.size();
    const std::string text =
        bleiben.empty() ? "Die \xC4nderung wurde r\xFC" "ckg\xE4ngig gemacht: " +
                              (n == 1 ? std::string("die Zeichnung tr\xE4gt") : std::to_string(n) + " Zeichnungen tragen") +
                              " wieder " + (n == 1 ? "ihren" : "ihre") + " alten Namen."
                        : "Die \xC4nderung konnte nicht ganz r\xFC" "ckg\xE4ngig gemacht werden:" + bleiben;
    ZoMelden(text.c_str());
    return bleiben.empty();
}

// Writes what the renames and deletions changed in the lists: the equipment
// file (with the texts) while the database is in use, else the texts.
int zoListenSchreiben()
{
    if (BMVerwendet()) {
        BtlSortieren();
        return BMListenSpeichern(1);
    }
    return FstxBeenden(1) < 0 ? ERROR : 0;
}

// ---- headers ---------------------------------------------------------------------

struct ZoKopf {
    std::string name;
    ZeiKopf kopf;
};

// Writes the header into the drawing and the cache; keeps the old one for
// undo. -1 when the drawing could not be written.
int zoKopfSchreiben(const std::string& name, const ZeiKopf& neu, const ZeiKopf& alt, std::vector<ZoKopf>* alte)
{
    if (ZeiKopfSchreiben(zoPfad(name.c_str()).c_str(), &neu) < 0) return ERROR;
    alte->push_back({name, alt});
    ZeiKopfMerken(name.c_str(), &neu);
    return 0;
}

// Puts the old headers back (last first). A drawing that cannot take its
// old header back keeps the new one, in the file and the cache, and is named
// with the system's reason.
void zoKoepfeZurueck(const std::vector<ZoKopf>& alte)
{
    std::string bleiben;
    for (auto it = alte.rbegin(); it != alte.rend(); ++it) {
        plDsGrundVergessen();
        if (ZeiKopfSchreiben(zoPfad(it->name.c_str()).c_str(), &it->kopf) < 0) {
            const int grund = plDsLetzterGrund();
            bleiben += "\n" + it->name + (grund != 0 ? " (" + plFehlerText(grund) + ")" : "");
            continue;
        }
        ZeiKopfMerken(it->name.c_str(), &it->kopf);
    }
    if (!bleiben.empty())
        ZoMelden(("Die \xC4nderung konnte nicht ganz r\xFC" "ckg\xE4ngig gemacht werden; diese Zeichnungen behalten "
                  "die neuen Angaben:" + bleiben).c_str());
}

// ---- dialog records ----------------------------------------------------------------

struct ZoNeu {
    int angelegt = 0;
    char pfad[PVWNAMESUP + 1] = "";
    char vorlage[ZOVORLAGESUP + 1] = "";
};
ZoNeu zoNeu;

char zoKopie[5][ZEITITELSUP + 1];

// A letter follows a digit somewhere in the text.
bool zoBuchstabeNachZiffer(const char* t)
{
    if (t[0] == '\0') return false;
    for (size_t i = 1; t[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        const unsigned char v = static_cast<unsigned char>(t[i - 1]);
        if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && v >= '0' && v <= '9') return true;
    }
    return false;
}

bool zoIstZiffer(char c) { return c >= '0' && c <= '9'; }

// The value of the digits from the first digit on (0 when none).
long zoZahl(const char* t)
{
    while (*t && !zoIstZiffer(*t)) ++t;
    long n = 0;
    for (; zoIstZiffer(*t) && n < 100000000L; ++t) n = n * 10 + (*t - '0');
    return n;
}

}  // namespace

void ZoHakenSetzen(const ZoHaken& haken)
{
    DienstUebernehmen(zoHaken, haken, zoStandard, &ZoHaken::info, &ZoHaken::frage, &ZoHaken::dde);
}

int ZeiDateiUmbenennen(const char* alt, const char* neu)
{
    if (!zoExistiert(alt) || zoExistiert(neu)) return ERROR;
    // The check above is for the message; the rename itself never replaces
    // a file that appeared meanwhile.
    if (plDsUmbenennenNeu(zoPfad(alt).c_str(), zoPfad(neu).c_str()) != 0) return ERROR;
    zoSchluesselVerschieben(alt, neu);
    return 0;
}

// ---- new drawing ---------------------------------------------------------------------

void ZeiNeuVorbereiten(ZeiNeuEingabe* e, const char* cursorName, const char* stamm, const char* ext)
{
    std::memset(e, 0, sizeof *e);
    if (cursorName != nullptr && cursorName[0] != '\0') {
        ZeiKopf k;
        if (ZeiKopfLesen(zoPfad(cursorName).c_str(), &k) == 0) {
            for (int i = 0; i < 5; ++i) strkopie(e->titel[i], k.titel[i], ZEITITELSUP);
            strkopie(e->bauwerk, k.text10, ZEIKOPFTEXTSUP);
            strkopie(e->objekt, k.text11, ZEIKOPFTEXTSUP);
        }
    }
    strkopie(e->name, stamm ? stamm : "", ZOFELDSUP);
    zoExtTeilen(ext ? ext : "", e->feld, e->seite);
    e->format = VgbInt("Eda3a4") == 1 ? 1 : 0;
}

namespace {

// Other drawings of the name: one with an equal number, or one of another
// length.
struct ZoSammler {
    std::string ext;
    bool gleich = false, andereLaenge = false;
};

ZoSammler zoGleichnamige(const char* name, const std::string& ext)
{
    ZoSammler s{ext};
    const std::string muster = zoPfad((std::string(name) + ".*").c_str());
    verzlesennamen(
        muster.c_str(),
        [](int verz, const char* pfad, void* u) -> int {
            auto* s = static_cast<ZoSammler*>(u);
            if (verz) return 1;
            const char* n = pfad;
            for (const char* q = pfad; *q; ++q)
                if (*q == '/' || *q == '\\') n = q + 1;
            const std::string x = zoExt(n);
            if (strvgl(x.c_str(), s->ext.c_str()) == 0) s->gleich = true;
            if (x.size() != s->ext.size()) s->andereLaenge = true;
            return 1;
        },
        &s);
    return s;
}

// The new drawing file `datei` with the header records of `k`; -1 with
// the message shown when it cannot be written (nothing is left then).
int zoNeuSchreiben(const std::string& datei, const ZeiKopf& k)
{
    ZeiDatei z;
    if (ZeiDateiAnlegen(&z, zoPfad(datei.c_str()).c_str()) != 0) return zoInfoText("Fehler beim anlegen der Zeichnung."), -1;
    ZeiFormatSetzen(&z, k.format);
    bool gut = true;
    auto satz = [&](int code, int nr, const char* text) {
        BEF b{};
        b.code = static_cast<uint8_t>(code);
        b.iarg[0] = nr;
        BefTextSetzen(&b, text);
        gut = ZeiBefSchreiben(&z, &b) == 0 && gut;
    };
    if (k.kurz[0]) {
        char w[BEFTEXTSUP + 1];
        ZatBauen(w, k.kurz, "", "");
        satz(BEF_ZAT, 0, w);
    }
    for (int i = 0; i < 5; ++i)
        if (k.titel[i][0]) satz(BEF_ZTX, i, k.titel[i]);
    if (k.text10[0]) satz(BEF_ZTX, 10, k.text10);
    if (k.text11[0]) satz(BEF_ZTX, 11, k.text11);
    if (!gut) {
        ZeiDateiVerwerfen(&z);
        return zoInfoText("Fehler beim anlegen der Zeichnung."), -1;
    }
    if (ZeiDateiSchliessen(&z) != 0) return zoInfoText("Fehler beim anlegen der Zeichnung."), -1;
    return 0;
}

}  // namespace

int ZeiAnlegen(const ZeiNeuEingabe* e, int anlegen)
{
    if (std::strchr(e->name, '.')) return zoInfo(404), ERROR;
    if (std::strchr(e->seite, '.') || std::strchr(e->feld, '.')) return zoInfo(405), ERROR;
    if (!zoTrennerFrei({e->name, e->feld, e->seite})) return ERROR;
    const std::string ext = zoExtBauen(e->feld, e->seite);
    if (ext.empty()) return zoInfo(406), ERROR;
    const std::string datei = std::string(e->name) + "." + ext;
    if (datei.size() > static_cast<size_t>(PVWNAMESUP)) return zoInfo(14), ERROR;
    if (zoPfad(datei.c_str()).empty()) return ERROR;
    if (zoExistiert(datei.c_str())) return zoInfo(14), ERROR;

    const ZoSammler s = zoGleichnamige(e->name, ext);
    if (s.gleich) return zoInfo(401), ERROR;
    if (!anlegen) {
        if (s.andereLaenge && BMVerwendet() && static_cast<int>(ext.size()) != BMVorgaben().bmseite &&
            zoHaken.frage(TextNr(402)) != 1)
            return ERROR;
        return 0;
    }

    ZeiKopf k{};
    k.format = e->format == 1 ? BEF_ZA4 : BEF_ZA3;
    k.version = ZEIVERSION;
    for (int i = 0; i < 5; ++i) strkopie(k.titel[i], e->titel[i], ZEITITELSUP);
    strkopie(k.kurz, e->index, ZEIKURZSUP);
    strkopie(k.text10, e->bauwerk, ZEIKOPFTEXTSUP);
    strkopie(k.text11, e->objekt, ZEIKOPFTEXTSUP);

    if (zoNeuSchreiben(datei, k) != 0) return ERROR;

    ZeiKopfMerken(datei.c_str(), &k);
    zoGeaendert();
    zoNeu.angelegt = 1;
    strkopie(zoNeu.pfad, datei.c_str(), PVWNAMESUP);
    strkopie(zoNeu.vorlage, e->vorlage, ZOVORLAGESUP);
    return 0;
}

int ZeiNeuPfade(char* pfad, char* vorlage)
{
    const int r = zoNeu.angelegt;
    strkopie(pfad, PVWNAMESUP + 1, r ? zoNeu.pfad : "", PVWNAMESUP);
    strkopie(vorlage, ZOVORLAGESUP + 1, r ? zoNeu.vorlage : "", ZOVORLAGESUP);
    zoNeu = ZoNeu{};
    return r;
}

// ---- properties -------------------------------------------------------------------------

int ZeiEigenLesen(const char* datei, ZeiEigenEingabe* e)
{
    std::memset(e, 0, sizeof *e);
    ZeiKopf k;
    if (ZeiKopfLesen(zoPfad(datei).c_str(), &k) != 0) return ERROR;
    strkopie(e->name, zoStamm(datei).c_str(), ZOFELDSUP);
    zoExtTeilen(zoExt(datei), e->feld, e->seite);
    for (int i = 0; i < 5; ++i) {
        strkopie(e->titel[i], k.titel[i], ZEITITELSUP);
        if (zoSprache() != 0) {
            char t[FSTXTEXTSUP + 1];
            FstxTitelText(datei, i, t);
            if (t[0]) strkopie(e->titel[i], t, ZEITITELSUP);
        }
    }
    strkopie(e->bauwerk, k.text10, ZEIKOPFTEXTSUP);
    strkopie(e->objekt, k.text11, ZEIKOPFTEXTSUP);
    e->format = k.format == BEF_ZA4 ? BEF_ZA4 : BEF_ZA3;
    strkopie(e->index, k.kurz, ZEIKURZSUP);
    e->version = k.version;
    return 0;
}

void ZeiEigenKopieren(const ZeiEigenEingabe* e)
{
    for (int i = 0; i < 5; ++i) strkopie(zoKopie[i], e->titel[i], ZEITITELSUP);
}

void ZeiEigenEinfuegen(ZeiEigenEingabe* e)
{
    for (int i = 0; i < 5; ++i) strkopie(e->titel[i], zoKopie[i], ZEITITELSUP);
}

int ZeiEigenSpeichern(const char* datei, const ZeiEigenEingabe* e)
{
    if (!zoTrennerFrei({e->name, e->feld, e->seite})) return ERROR;
    ZeiKopf alt;
    if (ZeiKopfLesen(zoPfad(datei).c_str(), &alt) != 0) return zoFehler("Die Zeichnung %s kann nicht gelesen werden.", datei), ERROR;
    const std::string neu = std::string(e->name) + "." + zoExtBauen(e->feld, e->seite);
    if (neu.size() > static_cast<size_t>(PVWNAMESUP)) return zoInfo(19), ERROR;

    std::vector<ZoUmbenannt> erledigt;
    bool schluessel = false;
    if (neu != datei) {
        if (zoExistiert(neu.c_str())) return zoInfo(19), ERROR;
        zoHaken.dde(datei, 2);
        if (std::strcmp(zoExt(datei).c_str(), zoExt(neu.c_str()).c_str()) != 0) {
            schluessel = true;
            BMListenAuffrischen();
        }
        if (plDsUmbenennenNeu(zoPfad(datei).c_str(), zoPfad(neu.c_str()).c_str()) != 0)
            return zoFehler("Die Zeichnung %s kann nicht umbenannt werden.", datei), ERROR;
        erledigt.push_back({datei, neu});
        if (schluessel) {
            zoHaken.dde(neu.c_str(), 3);
            zoSchluesselVerschieben(datei, neu.c_str());
        }
    }

    ZeiKopf k = alt;
    if (zoSprache() != 0) {
        for (int i = 0; i < 5; ++i) FstxTitelSetzen(neu.c_str(), i, e->titel[i]);
    } else {
        for (int i = 0; i < 5; ++i) strkopie(k.titel[i], e->titel[i], ZEITITELSUP);
    }
    strkopie(k.text10, e->bauwerk, ZEIKOPFTEXTSUP);
    strkopie(k.text11, e->objekt, ZEIKOPFTEXTSUP);
    k.format = e->format == BEF_ZA4 ? BEF_ZA4 : BEF_ZA3;
    strkopie(k.kurz, e->index, ZEIKURZSUP);

    // The header first, then the lists; a failure of either puts the header,
    // the name and the lists back as they were.
    if (ZeiKopfSchreiben(zoPfad(neu.c_str()).c_str(), &k) < 0) {
        zoFehler("Die Zeichnung %s kann nicht geschrieben werden.", neu.c_str());
        zoZurueck(erledigt);
        return ERROR;
    }
    if ((schluessel || zoSprache() != 0) && zoListenSchreiben() < 0) {
        plDsGrundVergessen();
        const bool kopfZurueck = ZeiKopfSchreiben(zoPfad(neu.c_str()).c_str(), &alt) >= 0;
        const int grund = plDsLetzterGrund();
        const std::string name = zoZurueck(erledigt) ? std::string(datei) : neu;
        if (!kopfZurueck) {
            // The file keeps the new header under whichever name it ends with.
            ZeiKopfMerken(name.c_str(), &k);
            ZoMelden(("Die Zeichnung " + name + " beh\xE4lt die neuen Angaben; die alten k\xF6nnen nicht zur\xFC" "ckgeschrieben werden" +
                      (grund != 0 ? " (" + plFehlerText(grund) + ")" : std::string()) + ".")
                         .c_str());
        }
        return ERROR;
    }
    ZeiKopfMerken(neu.c_str(), &k);
    WseCacheLeeren();
    zoHaken.dde(neu.c_str(), 1);
    zoGeaendert();
    return 0;
}

// ---- renumbering --------------------------------------------------------------------------

namespace {

// A renumbering renames many files one by one and writes the lists and the
// titles after them: a run cut off (a kill, a power failure) would leave
// the sheets half renamed. Its mark, ".velmo-umnummerieren.txt" in the
// project folder, holds the renames in the order they run and the state of
// the list files before; it is written before the first rename and removed
// once all is written or undone, so the next start of the project finds a
// run that did not end (ZeiUmnrMarkePruefen).
//
// Within the run each rename's target is free when it runs (the check
// below), and a sheet renamed is never renamed again: after k renames the
// first k targets exist and the (k+1)-th does not. So the mark needs no
// count of its own.
constexpr const char* ZOMARKE = ".velmo-umnummerieren.txt";
constexpr const char* ZOMARKEKOPF = "Velmo Umnummerieren 1";

ZeiUmnrHalt zoHalt = nullptr;

// The files the run writes after its renames: their state before it, one
// line each ("-" for a missing one); a changed line means written.
std::vector<std::string> zoListenStand()
{
    char titel[VERSUP + 40];
    UtitelDateiName(titel, sizeof titel, 1);
    std::vector<std::string> stand;
    for (const std::string& pfad : {zoPfad("BMittel.zvk"), zoPfad("Texte.zvk"), std::string(titel)}) {
        struct stat st;
        if (pfad.empty() || plDsStat(pfad.c_str(), &st) != 0) {
            stand.push_back("-");
            continue;
        }
        stand.push_back(std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
                        std::to_string(st.st_mtim.tv_sec) + " " + std::to_string(st.st_mtim.tv_nsec));
    }
    return stand;
}

struct ZoMarke {
    bool listen = false;  // the renames were done, the lists about to be written
    std::vector<std::string> stand;
    std::vector<ZoUmbenannt> folge;
};

// `listen`: all renames are done and the lists and titles are about to be
// written; the mark then holds their state just before, so that a start
// after a cut-off tells whether they were written.
int zoMarkeSchreiben(const std::vector<ZoUmbenannt>& folge, bool listen)
{
    std::string text = std::string(ZOMARKEKOPF) + "\n";
    if (listen) {
        text += "P Listen\n";
        for (const std::string& z : zoListenStand()) text += "L " + z + "\n";
    }
    for (const ZoUmbenannt& p : folge) text += "R " + p.alt + "\t" + p.neu + "\n";
    return plDsDateiErsetzen(zoPfad(ZOMARKE).c_str(), text.data(), text.size(), true);
}

// 1 read, 0 none, -1 unreadable (said).
int zoMarkeLesen(ZoMarke* m)
{
    // Looked for at every start: in a folder too long for the mark's path
    // no renumbering could have written one, and the limit is said where
    // the project page shows the folder's sheets, not again here.
    if (std::strlen(VerZeiger(1)) + std::strlen(ZOMARKE) + 1 > static_cast<size_t>(ZEIPFADSUP)) return 0;
    const std::string pfad = zoPfad(ZOMARKE);
    if (pfad.empty() || dosattrib(pfad.c_str()) == DOSATTR_FEHLT) return 0;
    const int fd = plDsOeffnen(pfad.c_str(), O_RDONLY);
    std::string text;
    char b[4096];
    ssize_t n = 0;
    while (fd >= 0 && (n = plDsLesen(fd, b, sizeof b)) > 0) text.append(b, static_cast<size_t>(n));
    if (fd >= 0) plDsSchliessenLesen(fd);
    bool gut = fd >= 0 && n == 0 && text.rfind(std::string(ZOMARKEKOPF) + "\n", 0) == 0;
    for (size_t a = 0; gut && a < text.size();) {
        size_t e = text.find('\n', a);
        if (e == std::string::npos) e = text.size();
        const std::string z = text.substr(a, e - a);
        a = e + 1;
        if (z == "P Listen") m->listen = true;
        if (z.rfind("L ", 0) == 0) m->stand.push_back(z.substr(2));
        if (z.rfind("R ", 0) != 0) continue;
        const size_t t = z.find('\t');
        if (t == std::string::npos || t == 2 || t + 1 == z.size()) gut = false;
        else m->folge.push_back({z.substr(2, t - 2), z.substr(t + 1)});
    }
    if (gut) return 1;
    ZoFehler("Die Marke einer Umnummerierung %s kann nicht gelesen werden; sie bleibt liegen.", pfad.c_str());
    return -1;
}

void zoMarkeLoeschen() { plDsLoeschen(zoPfad(ZOMARKE).c_str()); }

// The page ranges of the titles move with their sheets: a range that starts
// at a renamed sheet's number starts at its new number (all at once, so a
// shift keeps every range apart). `rueck` moves them back.
void zoBereicheVerschieben(const std::vector<ZoUmbenannt>& folge, bool rueck)
{
    std::vector<projekttext> alle, bewegt;
    projekttext t;
    for (int i = 0; UtitelBereichHolen(i, &t); ++i) alle.push_back(t);
    for (int i = static_cast<int>(alle.size()); i-- > 0;) {
        char x[UTKENNSUP + 3];
        std::snprintf(x, sizeof x, "x.%s", alle[static_cast<size_t>(i)].kenn);
        for (const ZoUmbenannt& p : folge) {
            const std::string von = zoExt((rueck ? p.neu : p.alt).c_str()), nach = zoExt((rueck ? p.alt : p.neu).c_str());
            if (ZeiDateiVergleich(x, ("x." + von).c_str()) != 0 || nach.size() > static_cast<size_t>(UTKENNSUP)) continue;
            projekttext n = alle[static_cast<size_t>(i)];
            strkopie(n.kenn, nach.c_str(), UTKENNSUP);
            bewegt.push_back(n);
            UtitelBereichLoeschen(i);
            break;
        }
    }
    for (const projekttext& n : bewegt) UtitelBereichSetzen(&n);
}

// Writes the titles (when a range moved) and the lists after the renames;
// false after a message when one failed.
bool zoNachUmbenennenSchreiben()
{
    if (UtitelBeenden(1) < 0) {
        char datei[VERSUP + 40];
        UtitelDateiName(datei, sizeof datei, 1);
        ZoFehler(plDsMitGrund("Die Projektdatei %s kann nicht geschrieben werden.").c_str(), datei);
        return false;
    }
    return zoListenSchreiben() == 0;
}

// Before anything is renamed: no two sheets onto one name, and each target
// free when its rename runs (in the list or any other file of the folder).
bool zoFolgePruefen(const std::vector<ZoUmbenannt>& paare, const std::vector<ZoUmbenannt>& folge)
{
    // In the list's order, so that the two are named as the page shows them.
    for (size_t i = 0; i < paare.size(); ++i) {
        if (paare[i].neu.empty() || paare[i].neu == paare[i].alt) continue;
        for (size_t j = 0; j < i; ++j) {
            if (paare[j].neu.empty() || strvgl(paare[i].neu.c_str(), paare[j].neu.c_str()) != 0) continue;
            char t[3 * PVWNAMESUP + 120];
            std::snprintf(t, sizeof t, "Die Zeichnungen %s und %s erhielten beide den Namen %s; es wird nichts umbenannt.",
                          paare[j].alt.c_str(), paare[i].alt.c_str(), paare[i].neu.c_str());
            zoInfoText(t);
            return false;
        }
    }
    std::vector<std::string> belegt;
    for (const ZoUmbenannt& p : paare) belegt.push_back(p.alt);
    const auto stelle = [&](const std::string& n) {
        for (size_t i = 0; i < belegt.size(); ++i)
            if (strvgl(belegt[i].c_str(), n.c_str()) == 0) return static_cast<long>(i);
        return -1L;
    };
    for (const ZoUmbenannt& p : folge) {
        const long im = stelle(p.neu);
        const bool liste = std::any_of(paare.begin(), paare.end(),
                                       [&](const ZoUmbenannt& q) { return strvgl(q.alt.c_str(), p.neu.c_str()) == 0; });
        if (im >= 0 || (!liste && zoExistiert(p.neu.c_str()))) {
            char t[3 * PVWNAMESUP + 120];
            std::snprintf(t, sizeof t, "%s Die Zeichnung %s kann nicht %s hei\xDF" "en; es wird nichts umbenannt.", TextNr(19),
                          p.alt.c_str(), p.neu.c_str());
            zoInfoText(t);
            return false;
        }
        if (const long a = stelle(p.alt); a >= 0) belegt.erase(belegt.begin() + a);
        belegt.push_back(p.neu);
    }
    return true;
}

int zoFolgeAusfuehren(const std::vector<ZoUmbenannt>& folge)
{
    plDsGrundVergessen();
    if (zoMarkeSchreiben(folge, false) != 0) {
        ZoMelden(plDsMitGrund(("Die Marke der Umnummerierung " + zoPfad(ZOMARKE) +
                               " kann nicht angelegt werden; es wird nichts umbenannt.").c_str()).c_str());
        return ERROR;
    }
    std::vector<ZoUmbenannt> erledigt;
    for (const ZoUmbenannt& p : folge) {
        if (ZeiDateiUmbenennen(p.alt.c_str(), p.neu.c_str()) != 0) {
            zoFehler("Die Zeichnung %s kann nicht umbenannt werden.", p.alt.c_str());
            if (zoZurueck(erledigt)) zoMarkeLoeschen();
            return ERROR;
        }
        erledigt.push_back(p);
        // Cut off here as a kill would: the mark stays for the next start.
        if (zoHalt != nullptr && zoHalt(static_cast<int>(erledigt.size()))) {
            BMListenVerwerfen();
            FstxNeuLaden();
            return ERROR;
        }
    }
    zoBereicheVerschieben(folge, false);
    // Without its new state the mark would let the next start move the
    // keys a second time: then nothing is written and all goes back.
    plDsGrundVergessen();
    const bool marke = zoMarkeSchreiben(folge, true) == 0;
    if (!marke)
        ZoMelden(plDsMitGrund(("Die Marke der Umnummerierung " + zoPfad(ZOMARKE) +
                               " kann nicht geschrieben werden; die Zeichnungen behalten ihre Namen.").c_str()).c_str());
    if (!marke || !zoNachUmbenennenSchreiben()) {
        UtitelNeuLaden();
        if (zoZurueck(erledigt)) zoMarkeLoeschen();
        return ERROR;
    }
    zoMarkeLoeschen();
    zoGeaendert();
    return 0;
}

}  // namespace

namespace {

// A rename of the recovery failed: said with the system's reason; the mark
// stays, so the next start offers it again.
void zoHalbMelden(const std::string& was)
{
    ZoMelden((plDsMitGrund(was.c_str()) +
              " Die Umnummerierung bleibt unvollst\xE4ndig und wird beim n\xE4" "chsten \xD6" "ffnen wieder angeboten.")
                 .c_str());
}

}  // namespace

ZeiUmnrHalt ZeiUmnrHaltSetzen(ZeiUmnrHalt halt)
{
    const ZeiUmnrHalt alt = zoHalt;
    zoHalt = halt;
    return alt;
}

int ZeiUmnrMarkePruefen()
{
    ZoMarke m;
    if (zoMarkeLesen(&m) != 1) return 0;
    const size_t n = m.folge.size();
    size_t k = 0;
    while (k < n && zoExistiert(m.folge[k].neu.c_str())) ++k;
    // Before the lists' turn nothing of them was written; in it, a list
    // file whose state moved since was.
    const bool geschrieben = m.listen && zoListenStand() != m.stand;
    std::string text = "Eine Umnummerierung der Zeichnungen wurde nicht beendet: " + std::to_string(k) + " von " +
                       std::to_string(n) + " Zeichnungen " + (k == 1 ? "ist" : "sind") + " umbenannt";
    if (k > 0) text += " (zuletzt " + m.folge[k - 1].alt + " in " + m.folge[k - 1].neu + ")";
    text += k < n ? ", die \xFC" "brigen nicht (als n\xE4" "chste " + m.folge[k].alt + " in " + m.folge[k].neu + ")." : ".";
    if (!geschrieben) text += " Betriebsmittel und \xDC" "berschriften stehen noch unter den alten Namen.";
    text += "\n\nJa: die Umnummerierung fertigstellen\nNein: sie r\xFC" "ckg\xE4ngig machen\nAbbrechen: beim "
            "n\xE4" "chsten \xD6" "ffnen wieder fragen";
    // Enter, Esc, the close button and a run without a user decide
    // nothing: the mark stays for the next start.
    plNachrichtBoxBewahren(IDCANCEL);
    const int antwort = wiFrageAbbruch(text.c_str(), 2);
    plNachrichtBoxBewahren(0);
    if (antwort != 0 && antwort != 1) return 0;
    BMListenVerwerfen();
    const bool fertig = antwort == 1;
    plDsGrundVergessen();
    if (fertig) {
        for (size_t i = k; i < n; ++i) {
            if (plDsUmbenennenNeu(zoPfad(m.folge[i].alt.c_str()).c_str(), zoPfad(m.folge[i].neu.c_str()).c_str()) != 0) {
                zoHalbMelden("Die Zeichnung " + m.folge[i].alt + " kann nicht umbenannt werden.");
                zoGeaendert();
                return ERROR;
            }
        }
    } else {
        for (size_t i = k; i-- > 0;) {
            if (plDsUmbenennenNeu(zoPfad(m.folge[i].neu.c_str()).c_str(), zoPfad(m.folge[i].alt.c_str()).c_str()) != 0) {
                zoHalbMelden("Die Zeichnung " + m.folge[i].neu + " kann nicht zur\xFC" "ckbenannt werden.");
                zoGeaendert();
                return ERROR;
            }
        }
    }
    // The keys: moved when the lists were not yet written (finish), or back
    // when they were (undo); in the run's order, or the reverse.
    if (geschrieben != fertig) {
        if (fertig) {
            for (const ZoUmbenannt& p : m.folge) zoSchluesselVerschieben(p.alt.c_str(), p.neu.c_str());
        } else {
            for (auto it = m.folge.rbegin(); it != m.folge.rend(); ++it)
                zoSchluesselVerschieben(it->neu.c_str(), it->alt.c_str());
        }
        zoBereicheVerschieben(m.folge, !fertig);
        if (!zoNachUmbenennenSchreiben()) {
            UtitelNeuLaden();
            zoGeaendert();
            return ERROR;
        }
    }
    zoMarkeLoeschen();
    zoGeaendert();
    ZoMelden(fertig ? "Die Umnummerierung wurde fertiggestellt." : "Die Umnummerierung wurde r\xFC" "ckg\xE4ngig gemacht.");
    return 1;
}

int ZeiUmnrPruefen(const char* nameNeu, const char* von, const char* bis, const char* seiteNeu, const char* feldNeu)
{
    int fehler = 0;
    if (strleer(nameNeu) || strleer(von) || strleer(bis) || strleer(seiteNeu)) {
        zoInfo(16);
        fehler = 1;
    }
    if (std::strchr(nameNeu, '.') || std::strchr(feldNeu, '.') || std::strchr(seiteNeu, '.')) {
        zoInfo(405);
        fehler = 1;
    }
    if (zoBuchstabeNachZiffer(seiteNeu) || zoBuchstabeNachZiffer(feldNeu)) {
        zoInfo(407);
        fehler = 1;
    }
    if (!zoTrennerFrei({nameNeu, feldNeu, seiteNeu})) fehler = 1;
    return fehler ? ERROR : 0;
}

void ZeiNrVerschieben(char* aus, size_t kap, const char* ext, const char* praefix, int minLaenge, int verschiebung)
{
    char zahl[32];
    if (ext[0] == '\0') {
        int stellen = BMVorgaben().bmseite;
        if (stellen < 1 || stellen > 20) stellen = 1;
        std::snprintf(zahl, sizeof zahl, "%0*d", stellen, verschiebung);
        strkopie(aus, kap, zahl, static_cast<int>(kap));
        return;
    }
    long n;
    if (zoIstZiffer(ext[0])) {
        n = zoZahl(ext);
    } else {
        const char* p = ext + std::strlen(ext);
        while (p > ext && zoIstZiffer(p[-1])) --p;
        n = zoZahl(p);
    }
    std::snprintf(zahl, sizeof zahl, "%ld", n + verschiebung);
    std::string t(praefix);
    const int fehlt = minLaenge - static_cast<int>(t.size() + std::strlen(zahl));
    if (fehlt > 0) t.append(static_cast<size_t>(fehlt), '0');
    t += zahl;
    strkopie(aus, kap, t.c_str(), static_cast<int>(kap));
}

int ZeiBmVorherSichern()
{
    if (!BMListenGeaendert()) return 1;
    const int a = wiFrageAbbruch("Die Betriebsmittel haben \xC4nderungen, die noch nicht in der Datei stehen.\n\n"
                                 "Ja: speichern und ausf\xFChren\nNein: verwerfen und ausf\xFChren\n"
                                 "Abbrechen: nichts ausf\xFChren",
                                 0);
    if (a == 2) return 0;
    if (a == 0) {
        BMListenVerwerfen();
        return 1;
    }
    // A failed write is said where it failed; nothing runs on top of it.
    return BMListenSpeichern(1) == 0 ? 1 : 0;
}

int ZeiUmnummerieren(const char* von, const char* bis, const char* nameNeu, const char* seiteNeu, const char* feldNeu)
{
    char feld[ZOFELDSUP + 1], startSeite[ZOFELDSUP + 1];
    zoExtTeilen(zoExt(von), feld, startSeite);
    std::string basis = nameNeu;
    if (feldNeu[0]) basis += std::string(".") + feldNeu;
    if (seiteNeu[0]) basis += std::string(".") + seiteNeu;

    char praefix[11];
    int l = 0;
    while (l < 10 && seiteNeu[l] && !zoIstZiffer(seiteNeu[l])) ++l;
    strkopie(praefix, seiteNeu, l);
    const int minLaenge = static_cast<int>(std::strlen(seiteNeu));
    const int verschiebung = static_cast<int>(zoZahl(seiteNeu) - zoZahl(startSeite));

    BMListenAuffrischen();

    std::vector<ZoUmbenannt> paare;
    char name[PVWNAMESUP + 1];
    for (int i = 0; i < PvwAnzahl(); ++i)
        if (PvwZeiName(i, name)) paare.push_back({name, ""});
    const bool rueckwaerts = ZeiDateiVergleich(basis.c_str(), von) >= 0 && ZeiDateiVergleich(basis.c_str(), bis) <= 0;

    for (ZoUmbenannt& p : paare) {
        if (ZeiDateiVergleich(p.alt.c_str(), von) < 0 || ZeiDateiVergleich(p.alt.c_str(), bis) > 0) continue;
        const char* punkt = std::strrchr(p.alt.c_str(), '.');
        char seite[ZOFELDSUP + 1];
        ZeiNrVerschieben(seite, sizeof seite, punkt ? punkt + 1 : "", praefix, minLaenge, verschiebung);
        char neu[PVWNAMESUP + 1];
        strkopie(neu, basis.c_str(), PVWNAMESUP);
        if (endungsetzen(neu, seite) != 0) return zoInfo(19), ERROR;
        p.neu = neu;
    }
    // The renames in the order they run; checked as a whole before the first.
    std::vector<ZoUmbenannt> folge;
    if (rueckwaerts) {
        for (auto it = paare.rbegin(); it != paare.rend(); ++it)
            if (!it->neu.empty() && it->neu != it->alt) folge.push_back(*it);
    } else {
        for (const ZoUmbenannt& p : paare)
            if (!p.neu.empty() && p.neu != p.alt) folge.push_back(p);
    }
    if (!zoFolgePruefen(paare, folge)) return ERROR;
    if (folge.empty()) return 0;
    return zoFolgeAusfuehren(folge);
}

// ---- delete --------------------------------------------------------------------------------

int ZeiLoeschen()
{
    std::vector<std::string> namen = zoMarkierte();
    if (namen.empty()) return 0;
    // The files go aside first and are deleted only after the lists were
    // written; a failure puts them back.
    std::vector<ZoUmbenannt> beiseite;
    for (auto it = namen.rbegin(); it != namen.rend(); ++it) {
        const std::string tmp = *it + ".~lo";
        if (plDsUmbenennenNeu(zoPfad(it->c_str()).c_str(), zoPfad(tmp.c_str()).c_str()) != 0) {
            zoFehler("Die Zeichnung %s kann nicht gel\xF6scht werden.", it->c_str());
            zoZurueck(beiseite);
            return ERROR;
        }
        beiseite.push_back({*it, tmp});
    }
    BMListenAuffrischen();
    for (auto it = namen.rbegin(); it != namen.rend(); ++it) {
        if (BMVerwendet()) {
            BtlZeichnungEntfernen(it->c_str());
            WseZeichnungEntfernen(it->c_str());
        }
        FstxZeichnungLoeschen(it->c_str());
    }
    if (BMVerwendet()) GesUnbenutzteEntfernen(1);
    if (zoListenSchreiben() < 0) {
        zoZurueck(beiseite);
        return ERROR;
    }
    int ergebnis = 0;
    for (const ZoUmbenannt& b : beiseite) {
        if (dateiloeschen(zoPfad(b.neu.c_str()).c_str()) != 0) ergebnis = ERROR;
    }
    zoGeaendert();
    return ergebnis;
}

// ---- index and date ---------------------------------------------------------------------------

namespace {

// Numbers separated by `trenner`, nothing else but blanks; false otherwise.
bool zoZahlen(const char* text, char trenner, int* zahlen, int anzahl)
{
    const char* p = text;
    while (*p == ' ') ++p;
    for (int i = 0; i < anzahl; ++i) {
        if (i > 0 && *p++ != trenner) return false;
        if (!(*p >= '0' && *p <= '9')) return false;
        long n = 0;
        while (*p >= '0' && *p <= '9' && n < 100000) n = n * 10 + (*p++ - '0');
        zahlen[i] = static_cast<int>(n);
    }
    while (*p == ' ') ++p;
    return *p == '\0';
}

bool zoDatumLesen(const char* text, DATUM* d)
{
    *d = DATUM{};
    if (strleer(text)) return true;
    int z[3];
    if (!zoZahlen(text, '.', z, 3)) return false;
    if (z[0] == 0 && z[1] == 0 && z[2] == 0) return true;
    int jahr = z[2] < 100 ? z[2] + 2000 : z[2];
    static const int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (jahr < 1900 || jahr > 2155 || z[1] < 1 || z[1] > 12 || z[0] < 1) return false;
    const int imMonat = tage[z[1] - 1] + (z[1] == 2 && datschaltjahr(jahr) ? 1 : 0);
    if (z[0] > imMonat) return false;
    d->jahr = static_cast<uint8_t>(jahr - 1900);
    d->monat = static_cast<uint8_t>(z[1]);
    d->tag = static_cast<uint8_t>(z[0]);
    return true;
}

bool zoZeitLesen(const char* text, uint8_t* stunde, uint8_t* minute)
{
    *stunde = *minute = 0;
    if (strleer(text)) return true;
    int z[2];
    if (!zoZahlen(text, ':', z, 2) || z[0] > 23 || z[1] > 59) return false;
    *stunde = static_cast<uint8_t>(z[0]);
    *minute = static_cast<uint8_t>(z[1]);
    return true;
}

}  // namespace

// A marked drawing whose header cannot be read is passed over, but said:
// the run then ends as a failure instead of reporting every drawing done.
static bool zoKopfGelesen(const std::string& n, ZeiKopf* k)
{
    if (ZeiKopfLesen(zoPfad(n.c_str()).c_str(), k) == 0) return true;
    zoFehler("Die Zeichnung %s kann nicht gelesen werden.", n.c_str());
    return false;
}

int ZeiIdxSetzen(const char* index, const char* datum, const char* zeit)
{
    char idx[ZEIKURZSUP + 1], dt[ZODATUMSUP + 1], zt[ZOZEITSUP + 1];
    strkopie(idx, index, ZEIKURZSUP);
    strkopie(dt, datum, ZODATUMSUP);
    strkopie(zt, zeit, ZOZEITSUP);
    // Day.month.year and hours:minutes; "00.00.0000" (or nothing) is no
    // date. An impossible date or time is refused before anything changes.
    DATZEIT stempel{};
    if (!zoDatumLesen(dt, &stempel.datum)) return zoFehler("Ung\xFCltiges Datum: %s", dt), ERROR;
    if (!zoZeitLesen(zt, &stempel.stunde, &stempel.minute)) return zoFehler("Ung\xFCltige Uhrzeit: %s", zt), ERROR;

    std::vector<ZoKopf> alte;
    bool uebergangen = false;
    for (const std::string& n : zoMarkierte()) {
        ZeiKopf k;
        if (!zoKopfGelesen(n, &k)) {
            uebergangen = true;
            continue;
        }
        ZeiKopf neu = k;
        strkopie(neu.kurz, idx, ZEIKURZSUP);
        if (zoKopfSchreiben(n, neu, k, &alte) < 0) {
            zoFehler("Die Zeichnung %s kann nicht geschrieben werden.", n.c_str());
            zoKoepfeZurueck(alte);
            return ERROR;
        }
        if (stempel.datum.jahr != 0) dateizeitsetzen(zoPfad(n.c_str()).c_str(), &stempel);
    }
    zoGeaendert();
    return uebergangen ? ERROR : 0;
}

// ---- texts -------------------------------------------------------------------------------------

void ZeiTexteVorbereiten(ZeiTextEingabe* e)
{
    std::memset(e, 0, sizeof *e);
    std::vector<std::string> namen = zoMarkierte();
    if (namen.empty()) return;
    ZeiKopf k;
    if (ZeiKopfLesen(zoPfad(namen[0].c_str()).c_str(), &k) != 0) return;
    for (int i = 0; i < 5; ++i) {
        strkopie(e->titel[i], k.titel[i], ZEITITELSUP);
        if (zoSprache() != 0) {
            char t[FSTXTEXTSUP + 1];
            FstxTitelText(namen[0].c_str(), i, t);
            if (t[0]) strkopie(e->titel[i], t, ZEITITELSUP);
        }
    }
    strkopie(e->bauwerk, k.text10, ZEIKOPFTEXTSUP);
    strkopie(e->objekt, k.text11, ZEIKOPFTEXTSUP);
}

int ZeiTextUebernehmen(char* ziel, const char* quelle, int breite, int modus)
{
    if (std::strcmp(ziel, quelle) == 0) return 0;
    bool kopieren = false;
    if (modus == 1) kopieren = ziel[0] == '\0' && quelle[0] != '\0';
    if (modus == 2) kopieren = quelle[0] != '\0';
    if (modus == 3) kopieren = true;
    if (!kopieren) return 0;
    std::string vorher(ziel);
    strkopie(ziel, static_cast<size_t>(breite) + 1, quelle, breite);
    return vorher != ziel ? 1 : 0;
}

int ZeiTexteSetzen(int modus, const ZeiTextEingabe* e)
{
    if (modus < 1 || modus > 3) return 0;
    bool an = e->bauwerkAn || e->objektAn;
    for (int i = 0; i < 5; ++i) an = an || e->titelAn[i];
    if (!an) return 0;

    std::vector<ZoKopf> alte;
    bool uebergangen = false;
    for (const std::string& n : zoMarkierte()) {
        ZeiKopf k;
        if (!zoKopfGelesen(n, &k)) {
            uebergangen = true;
            continue;
        }
        if (zoSprache() != 0) {
            for (int i = 0; i < 5; ++i) {
                char t[FSTXTEXTSUP + 1];
                FstxTitelText(n.c_str(), i, t);
                if (ZeiTextUebernehmen(t, e->titel[i], ZEITITELSUP, modus)) FstxTitelSetzen(n.c_str(), i, t);
            }
            continue;
        }
        ZeiKopf neu = k;
        for (int i = 0; i < 5; ++i)
            if (e->titelAn[i]) ZeiTextUebernehmen(neu.titel[i], e->titel[i], ZEITITELSUP, modus);
        if (e->bauwerkAn) ZeiTextUebernehmen(neu.text10, e->bauwerk, ZEIKOPFTEXTSUP, modus);
        if (e->objektAn) ZeiTextUebernehmen(neu.text11, e->objekt, ZEIKOPFTEXTSUP, modus);
        if (zoKopfSchreiben(n, neu, k, &alte) < 0) {
            zoFehler("Die Zeichnung %s kann nicht geschrieben werden.", n.c_str());
            zoKoepfeZurueck(alte);
            return ERROR;
        }
    }
    if (zoSprache() != 0 && FstxBeenden(1) < 0) {
        FstxNeuLaden();
        return ERROR;
    }
    zoGeaendert();
    return uebergangen ? ERROR : 1;
}

