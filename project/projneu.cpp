// New project folders from a template and project backups (see projneu.h).
//
// Invariants:
//  1. The kept title text is used once: ProjektTitelSchreiben clears the
//     flag before it writes, so a failed write is reported and not repeated
//     on the next switch. A title kept for a new folder is written only into
//     that folder; a switch to any other drops it.
//  2. Nothing is copied into a folder that was not created by this call
//     (an existing target is refused first), and nothing is opened unless
//     the folder was created.
//  3. The question about the open drawing's changes comes after the checks
//     and before anything is made: Abbrechen leaves no folder, no kept title
//     and no recent entry.
#include "project/projneu.h"

#include <fcntl.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/inidatei.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "config/vorgaben.h"
#include "model/zeichnun.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "platform/dateien/dateisys.h"
#include "project/dirhist.h"
#include "project/ordliste.h"
#include "project/proverw.h"
#include "project/pruefnaht.h"
#include "project/verzkopie.h"
#include "project/wrz.h"
#include "project/zeiops.h"
#include "resources/velmo/projneu_ids.h"
#include "support/basis.h"
#include "support/datum.h"
#include "support/dosdatei.h"
#include "support/pfade.h"
#include "support/texte.h"
#include "support/vergleich.h"
#include "winlib/dateiwahl.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/langdlg.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/wiwerk.h"

namespace {

struct PnTitel {
    projekttext text{};
    int gesetzt = 0;
    std::string ordner;  // the new folder it is meant for ("" any)
};
PnTitel pnTitel;

std::string pnOhneTrenner(std::string p)
{
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

std::string pnMitTrenner(const std::string& p)
{
    if (!p.empty() && p.back() != '/' && p.back() != '\\') return p + "/";
    return p;
}

std::string pnElternOrdner(const std::string& p)
{
    const std::string o = pnOhneTrenner(p);
    const size_t s = o.find_last_of("/\\");
    if (s == std::string::npos) return "";
    return s == 0 ? "/" : o.substr(0, s);
}

std::string pnAktuell()
{
    char p[VERSUP + 1] = "";
    VerHolen(1, p, sizeof p);
    return p;
}

// The base proposed when none was chosen: beside the current project, or,
// when the working folder holds no project (a start in the home folder),
// in the working folder itself rather than above it.
std::string pnStandardBasis()
{
    const std::string a = pnAktuell();
    if (a.empty()) return a;
    if (dateilesbar((pnMitTrenner(a) + "Projekt.zvk").c_str())) return pnElternOrdner(a);
    return pnOhneTrenner(a);
}

// The names of the plain files of a folder (no subfolders), listed before
// anything is written into it; 0, or -1 when the listing is incomplete.
int pnDateien(const std::string& ordner, std::vector<std::string>* namen)
{
    return OrdListe(ordner.c_str(), namen, nullptr);
}

// A file that could not be copied and why, in the system's words.
struct PnFehlschlag {
    std::string name, grund;
};

// The reason kept for the copy that just failed ("Kopierfehler" when the
// system gave none).
PnFehlschlag pnFehlschlag(const std::string& name)
{
    const int e = plDsLetzterGrund();
    return {name, e != 0 ? plFehlerText(e) : std::string("Kopierfehler")};
}

// One warning for all files of a copy that failed: the heading, then one
// line per file with its reason, as many as a box holds.
void pnFehlschlaegeMelden(const std::string& kopf, const std::vector<PnFehlschlag>& fehler)
{
    std::string text = kopf + "\n\nNicht kopiert:";
    size_t gezeigt = 0;
    for (const PnFehlschlag& f : fehler) {
        const std::string zeile = "\n" + f.name + ": " + f.grund;
        if (text.size() + zeile.size() > static_cast<size_t>(WIMELDUNGSUP) - 60) break;
        text += zeile;
        ++gezeigt;
    }
    if (gezeigt < fehler.size()) text += "\n... und " + std::to_string(fehler.size() - gezeigt) + " weitere";
    wiMeldung("%s", text.c_str());
}

// A folder of the backup's path below the project that is a symbolic link
// would take every copy wherever it points, out of the project (a project
// folder may come from someone else: an archive, a shared folder). Said
// and true for the first one found.
bool pnVerweisImWeg(const std::string& projekt, const char* name)
{
    std::string teil = projekt;
    for (const char* s = name; *s;) {
        const size_t l = std::strcspn(s, "/\\");
        if (l > 0) {
            teil += std::string(s, l);
            std::string wohin;
            if (plDsVerweis(teil.c_str(), &wohin)) {
                wiMeldung("Die Sicherung wird nicht angelegt: %s ist ein Verweis (symbolischer Link) auf %s, kein "
                          "Ordner im Projekt. Eine Sicherung wird nur in einen Ordner des Projekts geschrieben.",
                          teil.c_str(), wohin.c_str());
                return true;
            }
            teil += "/";
        }
        s += l;
        if (*s) ++s;
    }
    return false;
}

// A backup in work leaves two marks until it has ended: PNSICHERUNGSMARKE
// in the project folder names the backup folder and the number of files,
// for the next start of the project (SicherungMarkePruefen); PNUNVOLLSTAENDIG
// in the backup folder says to anyone who looks there that it is not whole.
constexpr const char* PNSICHERUNGSMARKE = ".velmo-sicherung.txt";
constexpr const char* PNUNVOLLSTAENDIG = "SICHERUNG-UNVOLLSTAENDIG.txt";

SicherungHalt pnHalt = nullptr;

int pnUnvollstaendigSchreiben(const std::string& ziel, int dateien)
{
    const std::string text = "Diese Sicherung ist unvollst\xE4ndig: sie wurde nicht beendet (" +
                             std::to_string(dateien) + " Dateien sollten gesichert werden).\r\n";
    return plDsDateiErsetzen((ziel + PNUNVOLLSTAENDIG).c_str(), text.data(), text.size(), true);
}

// A mark that cannot be written (a full disk) does not stop the copy: its
// files would fail alike, and each failure is said with the copy's report.
// Without the project's mark the backup's own still marks it incomplete.
void pnMarkenSetzen(const std::string& projekt, const std::string& ziel, int dateien)
{
    const std::string marke = "Velmo Sicherung 1\n" + pnOhneTrenner(ziel) + "\n" + std::to_string(dateien) + "\n";
    if (pnUnvollstaendigSchreiben(ziel, dateien) == 0)
        (void)plDsDateiErsetzen((projekt + PNSICHERUNGSMARKE).c_str(), marke.data(), marke.size(), true);
    plDsGrundVergessen();
}

std::string pnKlein(std::string t)
{
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

std::string pnOrdnerName(const std::string& p)
{
    const std::string o = pnOhneTrenner(p);
    const size_t s = o.find_last_of("/\\");
    return s == std::string::npos ? o : o.substr(s + 1);
}

// What a template keeps of its own and a new project must not take as its
// own: its exports (named after the template folder, as the project's PDF,
// or after one of its drawings), its logs, its learned words and its lock.
// `namen` are the template's files.
bool pnNurDerVorlage(const std::string& name, const std::string& vorlageName, const std::vector<std::string>& namen)
{
    const std::string klein = pnKlein(name);
    if (klein == "dxflog.txt" || klein == "log.txt" || klein == "velmo.lock" || klein == "zavik.lock") return true;
    const size_t p = klein.rfind('.');
    if (p == std::string::npos) return false;
    const std::string endung = klein.substr(p + 1);
    if (endung == "spell" || endung == "log") return true;
    static const char* const exporte[] = {"pdf", "dxf", "hpgl", "svg", "txt", "dump"};
    bool export_ = false;
    for (const char* e : exporte) export_ = export_ || endung == e;
    if (!export_) return false;
    const std::string stamm = name.substr(0, p);
    if (pnKlein(stamm) == pnKlein(vorlageName)) return true;
    for (const std::string& n : namen)
        if (n == stamm && ZeiIstZeichnung(n.c_str())) return true;
    return false;
}

// A defaults set of the template: every value that names the template
// folder or a path in it names the same place in the new folder (a spell
// list or export folder of the template would otherwise take the new
// project's words and files). Other lines stay byte for byte.
std::string pnSatzUmschreiben(const std::string& text, const std::string& vorlage, const std::string& neu)
{
    auto normal = [](std::string t) {
        for (char& c : t)
            if (c == '\\') c = '/';
        return pnKlein(t);
    };
    const std::string alt = normal(pnOhneTrenner(vorlage));
    std::string aus;
    for (size_t a = 0; a < text.size();) {
        size_t e = text.find('\n', a);
        e = e == std::string::npos ? text.size() : e + 1;
        std::string zeile = text.substr(a, e - a);
        a = e;
        const size_t luecke = zeile.find_first_of(" \t");
        const size_t wert = luecke == std::string::npos ? luecke : zeile.find_first_not_of(" \t", luecke);
        if (!alt.empty() && zeile[0] != ';' && wert != std::string::npos && normal(zeile.substr(wert, alt.size())) == alt) {
            // The folder itself or a path below it, not a sibling named alike.
            const size_t hinter = wert + alt.size();
            const char c = hinter < zeile.size() ? zeile[hinter] : '\n';
            if (c == '/' || c == '\\' || c == '\r' || c == '\n' || c == ' ' || c == '\t')
                zeile = zeile.substr(0, wert) + pnOhneTrenner(neu) + zeile.substr(hinter);
        }
        aus += zeile;
    }
    return aus;
}

// Copies the template's defaults set `quelle` to `ziel` rewritten as above;
// 0, or -1 (the target is then not made).
int pnSatzKopieren(const std::string& quelle, const std::string& ziel, const std::string& vorlage,
                   const std::string& neu)
{
    const long n = dateilaenge(quelle.c_str());
    if (n < 0 || n > 16L * 1024 * 1024) return ERROR;
    std::string text(static_cast<size_t>(n), '\0');
    const int q = dosopen(quelle.c_str(), 0);
    if (q < 0) return ERROR;
    const int gelesen = n > 0 ? dosread(q, text.data(), static_cast<int>(n)) : 0;
    doscloselesen(q);
    if (gelesen != n) return ERROR;
    const std::string aus = pnSatzUmschreiben(text, vorlage, neu);
    const int z = doscrt(ziel.c_str());
    if (z < 0) return ERROR;
    if (!aus.empty() && doswrite(z, aus.data(), static_cast<int>(aus.size())) != static_cast<int>(aus.size())) {
        dosverwerfen(z);
        return ERROR;
    }
    return dosclose(z);
}

// A name that would leave its base folder: a folder part, a drive or "..".
bool pnNameUngueltig(const char* name)
{
    return std::strpbrk(name, "/\\:") != nullptr || std::strcmp(name, "..") == 0 || std::strcmp(name, ".") == 0;
}

}  // namespace

// ---- opening a folder, the kept title ---------------------------------------------

void ProjektOeffnen(const char* ordner)
{
    // The switch goes through the frame's own path with the folder held:
    // the recent list takes it once the switch has succeeded.
    DirWahlOeffnen(pnOhneTrenner(ordner).c_str());
}

void ProjektTitelVormerken(const projekttext* t)
{
    pnTitel.text = *t;
    pnTitel.gesetzt = 1;
    pnTitel.ordner.clear();
}

int ProjektTitelVorgemerkt() { return pnTitel.gesetzt; }

int ProjektTitelSchreiben()
{
    if (!pnTitel.gesetzt) return 0;
    pnTitel.gesetzt = 0;
    // A switch that did not reach the new folder (cancelled, refused) must
    // not give its title to whichever project comes next.
    if (!pnTitel.ordner.empty() && !PfadGleich(pnOhneTrenner(pnAktuell()).c_str(), pnTitel.ordner.c_str())) return 0;
    UtitelNeuLaden();
    // Only the three typed fields are put in: every other text is the new
    // project's own (its template's), never the previous project's, whose
    // order number or customer would otherwise turn up in another job.
    projekttext neu;
    UtitelProjektText(&neu);
    strkopie(neu.titel, pnTitel.text.titel, UTTEXTSUP);
    strkopie(neu.anlage, pnTitel.text.anlage, UTTEXTSUP);
    strkopie(neu.ort, pnTitel.text.ort, UTTEXTSUP);
    if (UtitelProjektSetzen(&neu) != 0 || UtitelBeenden(1) != 0) {
        char datei[VERSUP + 20];
        UtitelDateiName(datei, sizeof datei, 0);
        wiMeldung(TextNr(243), datei);
        return ERROR;
    }
    return 0;
}

// ---- new project folder -----------------------------------------------------------

int ProjektOrdnerAnlegen(const ProjektNeuEingabe* e)
{
    char name[PNNAMESUP + 1];
    strkopie(name, e->name, PNNAMESUP);
    strtrim(name);
    if (name[0] == '\0') return ERROR;
    if (pnNameUngueltig(name)) {
        wiInfo(TextNr(159));
        return ERROR;
    }
    const std::string pfad = pnMitTrenner(e->basis) + name;
    if (pfad.size() > static_cast<size_t>(PNBASISSUP)) {
        wiInfo(TextNr(154));
        return ERROR;
    }
    if (OrdnerVorhanden(pfad.c_str())) {
        wiInfo(TextNr(151));
        return ERROR;
    }
    // 3
    if (!PvwAenderungenKlaeren()) return ERROR;
    plDsGrundVergessen();
    if (pfadanlegen(pfad.c_str()) != 0 || !OrdnerVorhanden(pfad.c_str())) {
        WrzZielordnerNichtAngelegt(pfad.c_str());
        return ERROR;
    }
    char vorlage[PNBASISSUP + 1];
    strkopie(vorlage, e->vorlage, PNBASISSUP);
    strtrim(vorlage);
    if (vorlage[0] != '\0') {
        const std::string quelle = pnMitTrenner(vorlage);
        // Failed copies are reported and skipped: the folder is made and
        // stays usable.
        std::vector<std::string> namen;
        std::vector<PnFehlschlag> fehler;
        plDsGrundVergessen();
        if (pnDateien(quelle, &namen) != 0) fehler.push_back(pnFehlschlag(vorlage));
        const std::string vorlageName = pnOrdnerName(vorlage);
        for (const std::string& n : namen) {
            if (pnNurDerVorlage(n, vorlageName, namen)) continue;
            plDsGrundVergessen();
            // Only a drawing named after the template takes the new folder's
            // name: the project's own files keep theirs (a template folder
            // named "Projekt" would else give its Projekt.zvk away).
            const std::string klein = pnKlein(n);
            int r;
            if (klein.size() > 4 && klein.compare(klein.size() - 4, 4, ".vgb") == 0)
                r = pnSatzKopieren(quelle + n, pnMitTrenner(pfad) + n, vorlage, pfad);
            else if (ZeiIstZeichnung(n.c_str()))
                r = ZeiKopierenUmbenannt((quelle + n).c_str(), (pnMitTrenner(pfad) + n).c_str());
            else
                r = dateikopieren((quelle + n).c_str(), (pnMitTrenner(pfad) + n).c_str()) == 0 ? 0 : ERROR;
            if (r != 0) fehler.push_back(pnFehlschlag(n));
        }
        if (!fehler.empty())
            pnFehlschlaegeMelden("Die Vorlage wurde nicht ganz nach " + pfad + " kopiert.", fehler);
    }
    char t[3][UTTEXTSUP + 1];
    strkopie(t[0], e->titel, UTTEXTSUP);
    strkopie(t[1], e->anlage, UTTEXTSUP);
    strkopie(t[2], e->ort, UTTEXTSUP);
    bool titel = false;
    for (char* s : t) {
        char probe[UTTEXTSUP + 1];
        strkopie(probe, s, UTTEXTSUP);
        if (strtrim(probe), probe[0] != '\0') titel = true;
    }
    if (titel) {
        projekttext pt;
        UtitelLeerText(&pt);
        strkopie(pt.titel, t[0], UTTEXTSUP);
        strkopie(pt.anlage, t[1], UTTEXTSUP);
        strkopie(pt.ort, t[2], UTTEXTSUP);
        ProjektTitelVormerken(&pt);
        pnTitel.ordner = pnOhneTrenner(pfad);
    }
    // The project list shows where the project was made, also outside the
    // folders it listed so far.
    WrzOrdnerAufnehmen(pnOhneTrenner(e->basis).c_str());
    ProjektOeffnen(pfad.c_str());
    return 0;
}

namespace {

struct PnNeu {
    char basis[PNBASISSUP + 1] = "";
};
PnNeu pnNeu;

void pnIniLesen(const char* schluessel, char* wert)
{
    wert[0] = '\0';
    ProfilLesen(DIRSEKTION, schluessel, wert, PNBASISSUP);
    if (PfadPlatzhalter(wert, PNBASISSUP + 1) != 0) wert[0] = '\0';
}

void pnBasisZeigen() { wiTextSetzen(PN_BASIS, pfadkurz(pnNeu.basis)); }

int pnNeuInit(int, const char* const*)
{
    wiDlgModal();
    wiDlgZentrieren();
    pnIniLesen("SelBasis", pnNeu.basis);
    if (pnNeu.basis[0] == '\0') strkopie(pnNeu.basis, pnStandardBasis().c_str(), PNBASISSUP);
    pnBasisZeigen();
    char vorlage[PNBASISSUP + 1];
    pnIniLesen("SelVorlage", vorlage);
    if (vorlage[0] == '\0') {
        // A new user starts from the shipped sample project.
        char p[VERSUP + 1] = "";
        VerHolen(0, p, sizeof p);
        const std::string muster = pnMitTrenner(p) + "Muster";
        if (p[0] != '\0' && OrdnerVorhanden(muster.c_str())) strkopie(vorlage, muster.c_str(), PNBASISSUP);
    }
    wiTextSetzen(PN_VORLAGE, vorlage);
    ProjektNeuGrenzenSetzen();
    wiItemFokus(PN_NAME);
    return 0;
}

int pnNeuExit()
{
    pnNeu = PnNeu{};
    return 0;
}

void pnNeuBasisWaehlen()
{
    char pfad[WIDATEISUP + 1];
    strkopie(pfad, pnNeu.basis, WIDATEISUP);
    if (!wiOrdnerWahl(pfad, TextNr(149)) || pfad[0] == '\0') return;
    strkopie(pnNeu.basis, pnOhneTrenner(pfad).c_str(), PNBASISSUP);
    pnBasisZeigen();
    if (ProfilSchreiben(DIRSEKTION, "SelBasis", pnNeu.basis) != 0) ProfilFehlerSagen();
}

void pnNeuVorlageWaehlen()
{
    char pfad[WIDATEISUP + 1] = "";
    pnIniLesen("SelVorlage", pfad);
    if (pfad[0] == '\0') VerHolen(0, pfad, sizeof pfad);
    if (!wiOrdnerWahl(pfad, TextNr(148)) || pfad[0] == '\0') return;
    wiTextSetzen(PN_VORLAGE, pnOhneTrenner(pfad).c_str());
    if (ProfilSchreiben(DIRSEKTION, "SelVorlage", pnOhneTrenner(pfad).c_str()) != 0) ProfilFehlerSagen();
}

void pnNeuAnlegen()
{
    ProjektNeuEingabe e{};
    strkopie(e.basis, pnNeu.basis, PNBASISSUP);
    wiTextHolen(PN_NAME, e.name, PNNAMESUP);
    wiTextHolen(PN_TITEL, e.titel, UTTEXTSUP);
    wiTextHolen(PN_ANLAGE, e.anlage, UTTEXTSUP);
    wiTextHolen(PN_ORT, e.ort, UTTEXTSUP);
    wiTextHolen(PN_VORLAGE, e.vorlage, PNBASISSUP);
    char probe[PNNAMESUP + 1];
    strkopie(probe, e.name, PNNAMESUP);
    strtrim(probe);
    if (probe[0] == '\0') return;
    if (ProjektOrdnerAnlegen(&e) == 0) wiDlgSchliessen();
}

// Enter creates (both dialogs' create button) unless a focused graphic
// button takes it.
int pnBefehlsId(WPARAM wp)
{
    static_assert(PN_ANLEGEN == PNS_ANLEGEN);
    const int id = LOWORD(wp);
    if (id == 1) return wiGrbuAusloesen() ? 0 : PN_ANLEGEN;
    return id;
}

int pnNeuBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    switch (pnBefehlsId(wp)) {
    case PN_ANLEGEN: pnNeuAnlegen(); break;
    case PN_BASIS_WAEHLEN: pnNeuBasisWaehlen(); break;
    case PN_VORLAGE_WAEHLEN: pnNeuVorlageWaehlen(); break;
    case 2: case PN_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

}  // namespace

void ProjektAnlegen() { wiDlgOeffnen("PVWVERZANLEGEN", pnNeuInit, pnNeuExit, pnNeuBefehl); }

// ---- backups ------------------------------------------------------------------------

int SicherungFrei(const char* pfad)
{
    if (dosattrib(pfad) == DOSATTR_FEHLT) return 1;
    std::vector<std::string> d, o;
    // A folder that cannot be listed is taken as used: its files may be there.
    return OrdListe(pfad, &d, &o) == 0 && d.empty() && o.empty() ? 1 : 0;
}

void SicherungVorschlagen(const char* projekt, int art, const char* datum, char* name, size_t kap)
{
    const std::string basis = pnMitTrenner(projekt);
    std::vector<std::string> reihe;
    if (art == 1) {
        for (char c = 'A'; c <= 'Z'; ++c) reihe.push_back(std::string("Sicherung_") + c);
    } else if (art == 2) {
        reihe.push_back(std::string("Sicherung_") + datum);
        for (char c = 'A'; c <= 'Z'; ++c) reihe.push_back(std::string("Sicherung_") + datum + "_" + c);
    }
    for (const std::string& n : reihe) {
        if (SicherungFrei((basis + n).c_str())) {
            strkopie(name, kap, n.c_str(), PNSICHERUNGSUP);
            return;
        }
    }
    strkopie(name, kap, "Sicherung", PNSICHERUNGSUP);
}

int SicherungNamePruefen(const char* name)
{
    char n[PNSICHERUNGSUP + 1];
    strkopie(n, name, PNSICHERUNGSUP);
    strtrim(n);
    bool schlecht = n[0] == '\0' || n[0] == '/' || n[0] == '\\' || std::strchr(n, ':') != nullptr;
    // Every component is looked at: "a/../.." climbs out as well as "..".
    for (const char* s = n; !schlecht && *s;) {
        const size_t l = std::strcspn(s, "/\\");
        if (l == 2 && s[0] == '.' && s[1] == '.') schlecht = true;
        s += l;
        if (*s) ++s;
    }
    if (!schlecht) return 0;
    wiInfo(TextNr(156));
    return ERROR;
}

int SicherungKopieren(const char* projekt, const char* name, int* kopiert)
{
    if (kopiert != nullptr) *kopiert = 0;
    if (SicherungNamePruefen(name) != 0) return ERROR;
    char n[PNSICHERUNGSUP + 1];
    strkopie(n, name, PNSICHERUNGSUP);
    strtrim(n);
    const std::string quelle = pnMitTrenner(projekt);
    const std::string ziel = pnMitTrenner(quelle + n);
    if (pnVerweisImWeg(quelle, n)) return ERROR;
    plDsGrundVergessen();
    if (pfadanlegen(ziel.c_str()) != 0 || dosattrib(ziel.c_str()) == DOSATTR_FEHLT ||
        !(dosattrib(ziel.c_str()) & DOSATTR_VERZEICHNIS)) {
        WrzZielordnerNichtAngelegt(pnOhneTrenner(ziel).c_str());
        return ERROR;
    }
    std::vector<std::string> dateien;
    std::vector<PnFehlschlag> fehler;
    int ergebnis = 0;
    plDsGrundVergessen();
    if (pnDateien(quelle, &dateien) != 0) fehler.push_back(pnFehlschlag(pnOhneTrenner(projekt)));
    // The program's own marks and temporary files are no part of the project.
    std::erase_if(dateien, [](const std::string& d) {
        return d.rfind(".velmo-", 0) == 0 || strvgl(d.c_str(), PNUNVOLLSTAENDIG) == 0;
    });
    pnMarkenSetzen(quelle, ziel, static_cast<int>(dateien.size()));
    int gut = 0;
    wiLangStart("Projekt sichern");
    for (const std::string& d : dateien) {
        if (!wiLangPumpe()) {
            ergebnis = 1;
            break;
        }
        wiLangText(d.c_str());
        plDsGrundVergessen();
        if (dateikopieren((quelle + d).c_str(), (ziel + d).c_str()) != 0) fehler.push_back(pnFehlschlag(d));
        else ++gut;
        // Cut off here as a kill would: both marks stay.
        if (pnHalt != nullptr && pnHalt(gut)) {
            wiLangEnde();
            if (kopiert != nullptr) *kopiert = gut;
            return ERROR;
        }
    }
    wiLangEnde();
    if (kopiert != nullptr) *kopiert = gut;
    // A whole backup loses its mark; one cut short keeps it in its folder,
    // so that it never passes for a whole one. The project's mark goes:
    // what is missing is said now.
    if (fehler.empty() && ergebnis == 0) plDsLoeschen((ziel + PNUNVOLLSTAENDIG).c_str());
    plDsLoeschen((quelle + PNSICHERUNGSMARKE).c_str());
    if (fehler.empty()) return ergebnis;
    // One warning that ends the backup: what is missing and why; never a
    // line that reads as if all went well.
    char kopf[WIMELDUNGSUP];
    std::snprintf(kopf, sizeof kopf, "Die Sicherung nach %s ist unvollst\xE4ndig: %d von %d %s gesichert%s.",
                  pnOhneTrenner(ziel).c_str(), gut, static_cast<int>(dateien.size()),
                  dateien.size() == 1 ? "Datei" : "Dateien", ergebnis == 1 ? ", dann abgebrochen" : "");
    pnFehlschlaegeMelden(kopf, fehler);
    return ERROR;
}

void ProjektUnterbrocheneAuftraege()
{
    ZeiUmnrMarkePruefen();
    SicherungMarkePruefen(pnAktuell().c_str());
}

SicherungHalt SicherungHaltSetzen(SicherungHalt halt)
{
    const SicherungHalt alt = pnHalt;
    pnHalt = halt;
    return alt;
}

int SicherungMarkePruefen(const char* projekt)
{
    const std::string quelle = pnMitTrenner(projekt);
    const std::string marke = quelle + PNSICHERUNGSMARKE;
    if (dosattrib(marke.c_str()) == DOSATTR_FEHLT) return 0;
    std::string text;
    const int fd = plDsOeffnen(marke.c_str(), O_RDONLY);
    char b[1024];
    for (ssize_t n; fd >= 0 && text.size() < 4096 && (n = plDsLesen(fd, b, sizeof b)) > 0;)
        text.append(b, static_cast<size_t>(n));
    if (fd >= 0) plDsSchliessenLesen(fd);
    std::vector<std::string> z;
    for (size_t a = 0; a < text.size();) {
        size_t e = text.find('\n', a);
        if (e == std::string::npos) e = text.size();
        z.push_back(text.substr(a, e - a));
        a = e + 1;
    }
    if (z.size() < 3 || z[0] != "Velmo Sicherung 1") {
        wiMeldung("Eine Sicherung dieses Projekts wurde nicht beendet; ihre Marke %s ist nicht lesbar. Die Sicherung ist "
                  "unvollst\xE4ndig.",
                  marke.c_str());
        plDsLoeschen(marke.c_str());
        return 1;
    }
    const std::string ziel = pnMitTrenner(z[1]);
    const int soll = std::atoi(z[2].c_str());
    std::vector<std::string> da;
    OrdListe(ziel.c_str(), &da, nullptr);
    const int ist = static_cast<int>(std::count_if(da.begin(), da.end(), [](const std::string& d) {
        return strvgl(d.c_str(), PNUNVOLLSTAENDIG) != 0 && d.rfind(".velmo-", 0) != 0;
    }));
    // Marked in its folder as not whole (the mark is there unless someone
    // removed it, or the folder is gone).
    const bool ordner = OrdnerVorhanden(ziel.c_str());
    if (ordner && dosattrib((ziel + PNUNVOLLSTAENDIG).c_str()) == DOSATTR_FEHLT) pnUnvollstaendigSchreiben(ziel, soll);
    if (ordner)
        wiMeldung("Die Sicherung nach %s wurde nicht beendet: dort sind %d von %d Dateien. Sie ist unvollst\xE4ndig und "
                  "als solche gekennzeichnet (%s in ihrem Ordner); sichern Sie das Projekt erneut.",
                  z[1].c_str(), ist, soll, PNUNVOLLSTAENDIG);
    else
        wiMeldung("Die Sicherung nach %s wurde nicht beendet, und ihr Ordner ist nicht mehr vorhanden; sichern Sie das "
                  "Projekt erneut.",
                  z[1].c_str());
    plDsLoeschen(marke.c_str());
    return 1;
}

namespace {

struct PnSich {
    char projekt[PNBASISSUP + 1] = "";
    char name[PNSICHERUNGSUP + 1] = "";
};
PnSich pnSich;

std::string pnSichPfad() { return pnMitTrenner(pnSich.projekt) + pnSich.name; }

void pnHakenAuffrischen()
{
    wiItemZeigen(PNS_UEBERSCHREIBEN, dosattrib(pnSichPfad().c_str()) != DOSATTR_FEHLT ? 1 : 0);
    wiKnopfSetzen(PNS_UEBERSCHREIBEN, 0);
}

int pnSichInit(int, const char* const*)
{
    wiDlgModal();
    wiDlgZentrieren();
    strkopie(pnSich.projekt, pnOhneTrenner(pnAktuell()).c_str(), PNBASISSUP);
    wiTextSetzen(PNS_PROJEKT, pfadkurz(pnSich.projekt));
    int art = 0;
    if (VgbOeffnen() == 0) {
        art = VgbInt("ZvBakPfad");
        VgbSchliessen();
    }
    char heute[16];
    datisoheute(heute);
    SicherungVorschlagen(pnSich.projekt, art, heute, pnSich.name, sizeof pnSich.name);
    wiTextSetzen(PNS_NAME, pnSich.name);
    wiGrenzeSetzen(PNS_NAME, PNSICHERUNGSUP);
    pnHakenAuffrischen();
    return 0;
}

int pnSichExit()
{
    pnSich = PnSich{};
    return 0;
}

void pnSichWaehlen()
{
    char pfad[WIDATEISUP + 1];
    strkopie(pfad, pnSichPfad().c_str(), WIDATEISUP);
    if (!wiOrdnerWahl(pfad, TextNr(155)) || pfad[0] == '\0') return;
    const std::string p = pnOhneTrenner(pfad);
    const size_t l = std::strlen(pnSich.projekt);
    // Inside means below: the project folder itself and a sibling whose name
    // merely starts alike are outside.
    if (p.size() <= l + 1 || strncasecmp(p.c_str(), pnSich.projekt, l) != 0 || (p[l] != '/' && p[l] != '\\')) {
        wiInfo(TextNr(156));
        return;
    }
    strkopie(pnSich.name, p.c_str() + l + 1, PNSICHERUNGSUP);
    wiTextSetzen(PNS_NAME, pnSich.name);
    pnHakenAuffrischen();
}

void pnSichAnlegen()
{
    char n[PNSICHERUNGSUP + 1];
    strkopie(n, pnSich.name, PNSICHERUNGSUP);
    strtrim(n);
    if (n[0] == '\0') return;
    if (SicherungNamePruefen(n) != 0) return;
    if (!wiKnopf(PNS_UEBERSCHREIBEN) && !SicherungFrei(pnSichPfad().c_str()) && !wiFrage(TextNr(157))) return;
    int kopiert = 0;
    const std::string ziel = pnSichPfad();
    const int r = SicherungKopieren(pnSich.projekt, n, &kopiert);
    wiDlgSchliessen();
    // Said in one line where the backup went; a cancel says so. A failure
    // has been said by the copy as a warning, with its files.
    if (r == 0)
        wiHinweis("%d %s nach %s gesichert.", kopiert, kopiert == 1 ? "Datei" : "Dateien", ziel.c_str());
    else if (r == 1)
        wiHinweis("Sicherung abgebrochen: %d %s nach %s gesichert.", kopiert, kopiert == 1 ? "Datei" : "Dateien",
                  ziel.c_str());
}

int pnSichBefehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    if (LOWORD(wp) == PNS_NAME && HIWORD(wp) == EN_CHANGE) {
        wiTextHolen(PNS_NAME, pnSich.name, PNSICHERUNGSUP);
        strtrim(pnSich.name);
        pnHakenAuffrischen();
        return 0;
    }
    switch (pnBefehlsId(wp)) {
    case PNS_ANLEGEN: pnSichAnlegen(); break;
    case PNS_WAEHLEN: pnSichWaehlen(); break;
    case 2: case PNS_ABBRECHEN: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

}  // namespace

void ProjektSichern() { wiDlgOeffnen("PVWPROSICHERN", pnSichInit, pnSichExit, pnSichBefehl); }

void PvwNeuesProjekt() { ProjektAnlegen(); }
void PvwSichern() { ProjektSichern(); }

void ProjektNeuGrenzenSetzen()
{
    wiGrenzenSetzen({{PN_NAME, PNNAMESUP},
                     {PN_TITEL, UTTEXTSUP},
                     {PN_ANLAGE, UTTEXTSUP},
                     {PN_ORT, UTTEXTSUP},
                     {PN_VORLAGE, PNBASISSUP}});
}
