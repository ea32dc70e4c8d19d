// The file update of old folders (see zv5.h).
#include "project/zv5.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/datwache.h"
#include "config/reaktion.h"
#include "config/verzeich.h"
#include "equipment/appzv7.h"
#include "equipment/bm.h"
#include "model/altbau.h"
#include "model/befehl.h"
#include "model/bauteil.h"
#include "model/transport.h"
#include "model/zeichnun.h"
#include "platform/dateien/dateisys.h"
#include "platform/fenster/dialog.h"
#include "platform/fenster/fenster.h"
#include "platform/fenster/nachricht.h"
#include "platform/basis/winconst.h"
#include "project/ordliste.h"
#include "resources/velmo/zv5_ids.h"
#include "support/basis.h"
#include "support/dosdatei.h"
#include "support/texte.h"
#include "winlib/dateiwahl.h"
#include "winlib/dialog.h"
#include "winlib/dlgitem.h"
#include "winlib/langdlg.h"
#include "winlib/meldung.h"
#include "winlib/seitendienst.h"
#include "winlib/winbib.h"
#include "winlib/wiwerk.h"

namespace {

// Holds the open dialog's window, or zero while none is open; Zv5Status writes nothing while it is
// zero, and Zv5DlgOeffnen opens no second dialog while it is set.
HWND zv5Fenster = 0;

// Case is ignored, and the stem must be the whole name or be followed by a dot: "bauteilb.001"
// matches "BAUTEILB", while "BAUTEILBX" does not.
bool zv5Beginnt(const std::string& name, const char* stamm)
{
    const size_t l = std::strlen(stamm);
    if (name.size() < l || strncasecmp(name.c_str(), stamm, l) != 0) return false;
    return name.size() == l || name[l] == '.';
}

// Every pass skips these names, so the renamed copies that zv5Bibliothek makes beside a library
// are never taken as libraries or drawings themselves.
bool zv5Tmp(const std::string& name)
{
    const size_t p = name.rfind('.');
    return p != std::string::npos && strcasecmp(name.c_str() + p, ".tmp") == 0;
}

// A name beside `pfad` that no file holds: "<pfad>.tmp", else with a number.
std::string zv5FreiTmp(const std::string& pfad)
{
    std::string t = pfad + ".tmp";
    // Tries "<pfad>.1.tmp", then "<pfad>.2.tmp" and so on, and stops after number 999 whatever
    // dosattrib reports.
    for (int i = 1; dosattrib(t.c_str()) != DOSATTR_FEHLT && i < 1000; ++i) t = pfad + "." + std::to_string(i) + ".tmp";
    return t;
}

// The version of a library file: 0 for the old one-file form (no "zvkB").
int zv5BibVersion(const std::string& pfad)
{
    // Reads the first six bytes: the marker in bytes 0 to 3, then the version as a little-endian
    // 16-bit number, so bytes 5 and 0 give 5. A failed read gives ERROR; a shorter file or a
    // missing marker gives 0.
    const int h = dosopen(pfad.c_str(), 0);
    if (h < 0) return ERROR;
    unsigned char k[6] = {};
    const int n = dosread(h, k, 6);
    doscloselesen(h);
    if (n < 0) return ERROR;
    if (n < 6 || std::memcmp(k, "zvkB", 4) != 0) return 0;
    return k[4] | (k[5] << 8);
}

void zv5Melden(const char* text) { wiInfo(text); }

// One old drawing: read whole, then written under its name through the
// drawing writer's own temporary (the old file stays until the new one is
// complete). 1 converted, 0 passed over.
int zv5Zeichnung(const std::string& pfad)
{
    // All records are read and the old reader is closed before the writer starts on the same path.
    // If any record fails to write, the new file is discarded and the drawing counts as passed
    // over.
    int version = 0, format = 0;
    if (AltZeiOeffnen(pfad.c_str(), &version, &format) != 0) return 0;
    std::vector<BEF> saetze;
    BEF b;
    while (AltZeiRead(&b) == 0) saetze.push_back(b);
    AltZeiSchliessen();
    ZeiDatei z{};
    if (ZeiDateiAnlegen(&z, pfad.c_str()) != 0) return 0;
    ZeiFormatSetzen(&z, format);
    for (const BEF& s : saetze) {
        if (ZeiBefSchreiben(&z, &s) != 0) {
            ZeiDateiVerwerfen(&z);
            return 0;
        }
    }
    return ZeiDateiSchliessen(&z) == 0 ? 1 : 0;
}

// One version-5 library, converted through a renamed copy of itself; the
// original comes back whenever the new library is not complete.
int zv5Bibliothek(const std::string& pfad)
{
    // The original is renamed first, so the new version-6 library can be made under its name. The
    // library is closed before it is made and again after the copy. On failure the partial new
    // file is deleted and the copy is renamed back.
    const std::string tmp = zv5FreiTmp(pfad);
    if (plDsUmbenennen(pfad.c_str(), tmp.c_str()) != 0) {
        wiHinweis("Kann Bauteildatei nicht umbennenen\nvon -%s-\nin -%s-", pfad.c_str(), tmp.c_str());
        return 0;
    }
    BauBibSchliessen();
    int r = BauBibAnlegen(pfad.c_str(), 6) == 0 ? Zv5BibKonvertieren(tmp.c_str(), pfad.c_str()) : ERROR;
    BauBibSchliessen();
    if (r == 0) {
        dateiloeschen(tmp.c_str());
        return 1;
    }
    dateiloeschen(pfad.c_str());
    if (plDsUmbenennen(tmp.c_str(), pfad.c_str()) != 0)
        wiHinweis("Kann Bauteildatei nicht umbennenen\nvon -%s-\nin -%s-", tmp.c_str(), pfad.c_str());
    return 0;
}

// Holds the working folder and project folder 1, so that Zv5Konvertieren can put both back after
// step 4 changes them.
struct Zv5Ort {
    char cwd[VERSUP + 1] = "";
    char projekt[VERSUP + 1] = "";
};

void zv5OrtMerken(Zv5Ort* o)
{
    dosgetcwd(o->cwd);
    VerHolen(1, o->projekt, sizeof o->projekt);
}

void zv5OrtZurueck(const Zv5Ort& o)
{
    VerSetzen(1, o.projekt);
    if (o.cwd[0]) doschdir(o.cwd);
}

}  // namespace

// Only the file parts of the two paths are checked, and both must begin with BAUTEILE, case
// ignored. A non-negative TraKopieren result means success; open failures of the source or target
// get their own message.
int Zv5BibKonvertieren(const char* alt, const char* neu)
{
    const char* na = std::strrchr(alt, '/');
    const char* nn = std::strrchr(neu, '/');
    na = na != nullptr ? na + 1 : alt;
    nn = nn != nullptr ? nn + 1 : neu;
    if (strncasecmp(na, "BAUTEILE", 8) != 0 || strncasecmp(nn, "BAUTEILE", 8) != 0) {
        wiInfo("Der Dateiname muss von der Form BAUTEILE.??? sein.");
        return ERROR;
    }
    TraBericht b;
    if (TraKopieren(alt, neu, nullptr, nullptr, nullptr, &b) >= 0) return 0;
    if (b.fehler == TRA_QUELLE || b.fehler == TRA_ZIEL) {
        zv5Melden("Kann Bauteildatei nicht \xF6""ffnen.");
    } else {
        zv5Melden((std::string("Unerwarteter Fehler\nbeim Import von ") + b.name + " in " + alt).c_str());
    }
    return ERROR;
}

// Each call redraws the progress field and handles pending messages, so the dialog keeps updating
// during the long conversion.
void Zv5Status(const char* text)
{
    if (!zv5Fenster) return;
    SetDlgItemText(zv5Fenster, ZV5_FORTSCHRITT, text);
    UpdateWindow(GetDlgItem(zv5Fenster, ZV5_FORTSCHRITT));
    wiMeldungenAbarbeiten(zv5Fenster);
}

// The folder is trimmed, its backslashes become slashes, and trailing slashes are dropped while a
// lone "/" stays: "C:\proj\\" becomes "C:/proj". A failed listing returns before anything is
// remembered or changed.
int Zv5Konvertieren(const char* ordnerArg, Zv5Zaehler* z)
{
    *z = Zv5Zaehler{};
    char roh[VERSUP + 1] = "";
    strkopie(roh, ordnerArg != nullptr ? ordnerArg : "", VERSUP);
    strtrim(roh);
    std::string ordner = roh;
    for (char& c : ordner)
        if (c == '\\') c = '/';
    while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
    // Every listing before the first rename.
    std::vector<std::string> dateien;
    if (OrdListe(ordner.c_str(), &dateien, nullptr) != 0) return ERROR;
    Zv5Ort ort;
    zv5OrtMerken(&ort);
    const std::string vor = ordner + "/";
    // 1. Version-2 component pairs into version-3 libraries; the new ones
    // join the listing after the walk (adding while walking it would move
    // the names under the loop).
    std::vector<std::string> neu;
    for (const std::string& n : dateien) {
        if (!zv5Beginnt(n, "BAUTEILB") || zv5Tmp(n)) continue;
        Zv5Status(n.c_str());
        // The library with the same suffix: "BAUTEILB.001" gives "BAUTEILE.001". It is counted and
        // listed only when it did not exist before and exists afterwards, so an existing library
        // is never counted twice.
        const std::string e = vor + "BAUTEILE" + n.substr(8);
        const bool vorher = dosattrib(e.c_str()) != DOSATTR_FEHLT;
        if (AltBibUmsetzen((vor + n).c_str(), nullptr) == 0 && !vorher && dosattrib(e.c_str()) != DOSATTR_FEHLT) {
            ++z->bib3;
            neu.push_back("BAUTEILE" + n.substr(8));
        }
    }
    dateien.insert(dateien.end(), neu.begin(), neu.end());
    // 2. Old drawings.
    for (const std::string& n : dateien) {
        // Names that ZeiIstDatei already accepts as current drawings are skipped, so a second run
        // converts them no further.
        if (zv5Tmp(n) || !ZeiIstZeichnung(n.c_str()) || ZeiIstDatei((vor + n).c_str())) continue;
        Zv5Status(n.c_str());
        z->zeichnungen += zv5Zeichnung(vor + n);
    }
    // 3. Version-5 libraries.
    for (const std::string& n : dateien) {
        if (!zv5Beginnt(n, "BAUTEILE") || zv5Tmp(n)) continue;
        // Only versions 0 through 5 are converted. Version-3 libraries made in step 1 are in the
        // listing, so they are carried on to version 6 in the same run.
        const int v = zv5BibVersion(vor + n);
        if (v < 0 || v > 5) continue;
        Zv5Status(n.c_str());
        z->bib5 += zv5Bibliothek(vor + n);
    }
    // 4. The folder becomes the project folder for the equipment lists.
    VerSetzen(1, ordner.c_str());
    if (doschdir(ordner.c_str()) != 0) wiInfo("Projektverzeichnis nicht gefunden.");
    if (Zv7DateiVorhanden()) {
        Zv5Status("Betriebsmitteldatei");
        BMStartErzwungen();
        Zv7BmImport();
        // The equipment counter is set only when both the deletion and the save return 0;
        // BMEndeErzwungen runs in either case.
        if (Zv7DateienLoeschen() == 0 && BMListenSpeichern(1) == 0) z->bm = 1;
        BMEndeErzwungen();
    }
    Zv5Status("");
    // Puts back the project folder and working folder remembered before step 1, so the run leaves
    // the current project as it found it.
    zv5OrtZurueck(ort);
    return 0;
}

// ---- the dialog ----------------------------------------------------------------------------

namespace {

void zv5Zaehler(const Zv5Zaehler& z)
{
    wiZahlSetzen(ZV5_ZEICHNUNGEN, z.zeichnungen);
    wiZahlSetzen(ZV5_BIBLIOTHEKEN5, z.bib5);
    wiZahlSetzen(ZV5_BIBLIOTHEKEN3, z.bib3);
    wiZahlSetzen(ZV5_BETRIEBSMITTEL, z.bm);
}

// Remembers the window for Zv5Status, and starts the folder field at the current project folder
// with all counters at zero.
int zv5Init(int, const char* const*)
{
    zv5Fenster = wiDlgFenster();
    wiDlgZentrieren();
    char p[VERSUP + 1] = "";
    VerHolen(1, p, sizeof p);
    wiTextSetzen(ZV5_ORDNER, p);
    wiGrenzeSetzen(ZV5_ORDNER, VERSUP);
    zv5Zaehler({});
    return 0;
}

int zv5Exit()
{
    zv5Fenster = 0;
    return 0;
}

// Counters are zeroed and shown before the run. The change notice and broadcast 2998 with 9 follow
// every confirmed run, even one whose folder could not be read. The version-3 count appears only
// in its dialog field.
void zv5Start()
{
    if (!wiFrage("Sollen die im Verzeichnis vorhandenen\nalten Zavik-Dateien konvertiert werden?")) return;
    char ordner[VERSUP + 1] = "";
    wiTextHolen(ZV5_ORDNER, ordner, VERSUP);
    Zv5Zaehler z{};
    zv5Zaehler(z);
    Zv5Status("");
    wiBeschaeftigt(1);
    const int r = Zv5Konvertieren(ordner, &z);
    wiBeschaeftigt(0);
    zv5Zaehler(z);
    if (r != 0) {
        wiHinweis("Der Ordner %s kann nicht gelesen werden.", ordner);
    } else if (z.bm) {
        wiHinweis("%d Zeichnungen und %d Bauteildateien konvertiert.\nBetriebsmitteldatei konvertiert", z.zeichnungen,
                  z.bib5);
    } else {
        wiHinweis("%d Zeichnungen und %d Bauteildateien konvertiert.", z.zeichnungen, z.bib5);
    }
    Zv5Status("");
    DatAenderungMelden();
    wiSeiteVerteilen(2998, 9);
}

int zv5Befehl(UINT nachricht, WPARAM wp, LPARAM)
{
    if (nachricht != WM_COMMAND) return 0;
    int id = LOWORD(wp);
    // Enter starts the conversion unless wiGrbuAusloesen returns nonzero, in which case id 0 falls
    // through to default and nothing happens.
    if (id == 1) id = wiGrbuAusloesen() ? 0 : ZV5_START;
    switch (id) {
    case ZV5_START: zv5Start(); break;
    case ZV5_ORDNER_WAEHLEN: {
        char p[WIDATEISUP + 1] = "";
        wiTextHolen(ZV5_ORDNER, p, WIDATEISUP);
        // An empty choice leaves the field as it was.
        if (wiOrdnerWahl(p, "Verzeichnis w\xE4hlen") && p[0]) wiTextSetzen(ZV5_ORDNER, p);
        break;
    }
    case 2: case ZV5_ABBRUCH: wiDlgSchliessen(); break;
    default: break;
    }
    return 0;
}

}  // namespace

// A second request while the dialog is open does nothing.
void Zv5DlgOeffnen()
{
    if (zv5Fenster) return;
    wiDlgOeffnen("ZV5Import", zv5Init, zv5Exit, zv5Befehl);
}

void PvwDateiUpdate() { Zv5DlgOeffnen(); }
