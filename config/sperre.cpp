// Project lock and release files (see sperre.h).
#include "config/sperre.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/vorgaben.h"
#include "platform/dateien/benutzer.h"
#include "platform/dateien/dateisys.h"
#include "support/datum.h"
#include "support/texte.h"

namespace {

int prjSchalter = 0;
std::string prjEigene;  // the lock file this process created

bool prjDa(const char* name)
{
    struct stat st {};
    return plDsStat(name, &st) == 0;
}

std::string prjVoll(const char* name)
{
    std::string cwd;
    if (plDsAktuell(&cwd) != 0) return name;
    if (cwd.empty() || cwd.back() != '/') cwd += '/';
    return cwd + name;
}

std::string prjBenutzer()
{
    char name[PRJBENUTZERSUP + 200];
    DWORD n = sizeof name;
    if (!GetUserName(name, &n)) name[0] = '\0';
    name[PRJBENUTZERSUP] = '\0';
    return name;
}

// The two lines: the user (at most 80) and "dd.mm.yyyy hh:mm", CR LF each;
// for a lock then the holder: this computer and this process, so that a
// later start can tell a lock left by a program that ended (a crash) from a
// live one.
std::string prjInhalt(bool halter)
{
    const std::string name = prjBenutzer();
    DATZEIT z{};
    jetzt(&z);
    char zeit[40];
    std::snprintf(zeit, sizeof zeit, "%02d.%02d.%04d %02d:%02d", z.datum.tag, z.datum.monat, 1900 + z.datum.jahr,
                  z.stunde, z.minute);
    std::string inhalt = name + "\r\n" + zeit + "\r\n";
    if (halter) inhalt += plRechnerName() + " " + plProzessKennung() + "\r\n";
    return inhalt;
}

// Writes the file; with `exklusiv` only when it does not exist yet.
int prjSchreiben(const char* name, bool exklusiv)
{
    std::string inhalt = prjInhalt(exklusiv);
    if (!exklusiv) return plDsDateiErsetzen(name, inhalt.data(), inhalt.size());
    int fd = plDsOeffnen(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return -1;
    size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        ssize_t w = plDsSchreiben(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        geschrieben += static_cast<size_t>(w);
    }
    int rc = plDsSchliessen(fd);
    if (geschrieben != inhalt.size() || rc != 0) {
        plDsLoeschen(name);  // a half-written lock would block everyone
        return -1;
    }
    return 0;
}

}  // namespace

void PrjSperreSchalten(int ein)
{
    prjSchalter = ein;
}

int PrjSperren()
{
    // The lock of the project left goes first, also when this one is not
    // locked: kept, it would lock the other out until this program ends.
    if (!prjEigene.empty()) PrjSperreFrei();
    if (!prjSchalter) return 0;
    if (prjDa("Zavik.nolock") || prjDa("Velmo.nolock")) return 0;
    if (prjSchreiben("Velmo.lock", true) != 0) return -1;  // foreign lock, or not created
    prjEigene = prjVoll("Velmo.lock");
    return 0;
}

namespace {

// The first lines of "Velmo.lock" (CR dropped); fewer when it is shorter
// or missing.
std::vector<std::string> prjZeilen(size_t anzahl)
{
    std::vector<std::string> zeilen;
    int fd = plDsOeffnen("Velmo.lock", O_RDONLY);
    if (fd < 0) return zeilen;
    std::string inhalt;
    char b[1024];
    ssize_t n;
    while (inhalt.size() < 4096 && (n = plDsLesen(fd, b, sizeof b)) > 0) inhalt.append(b, static_cast<size_t>(n));
    plDsSchliessenLesen(fd);
    size_t a = 0;
    while (zeilen.size() < anzahl && a < inhalt.size()) {
        size_t e = inhalt.find('\n', a);
        if (e == std::string::npos) e = inhalt.size();
        std::string l = inhalt.substr(a, e - a);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        zeilen.push_back(l);
        a = e + 1;
    }
    return zeilen;
}

}  // namespace

void PrjSperreLesen(char* zeile1, char* zeile2)
{
    zeile1[0] = '\0';
    zeile2[0] = '\0';
    const std::vector<std::string> zeilen = prjZeilen(2);
    char* ziele[2] = {zeile1, zeile2};
    for (size_t i = 0; i < zeilen.size(); ++i) strkopie(ziele[i], PRJSPERRZEILESUP + 1, zeilen[i].c_str(), PRJSPERRZEILESUP);
}

PrjHalter PrjSperreHalter()
{
    PrjHalter h;
    const std::vector<std::string> z = prjZeilen(3);
    if (z.empty()) return h;
    h.da = true;
    h.benutzer = z[0];
    if (z.size() > 1) h.seit = z[1];
    h.eigenerBenutzer = h.benutzer == prjBenutzer();
    const size_t l = z.size() > 2 ? z[2].find(' ') : std::string::npos;
    if (l == std::string::npos) return h;
    h.rechner = z[2].substr(0, l);
    h.prozess = z[2].substr(l + 1, z[2].find(' ', l + 1) - l - 1);
    h.dieserRechner = h.rechner == plRechnerName();
    if (h.dieserRechner) h.lebt = plProzessLebt(z[2].substr(l + 1));
    return h;
}

int PrjSperreVerwaist()
{
    if (!prjEigene.empty()) return 0;
    const PrjHalter h = PrjSperreHalter();
    return h.da && h.dieserRechner && h.lebt == 0 ? 1 : 0;
}

std::string PrjSperreText()
{
    const PrjHalter h = PrjSperreHalter();
    const std::string seit = h.seit.empty() ? std::string() : " seit " + h.seit;
    if (h.dieserRechner && h.lebt == 1) {
        // A program that runs: removing its lock would let two work on one
        // project, so it is not offered.
        return std::string("Das Projekt ist bereits ge\xF6" "ffnet und zur Bearbeitung gesperrt: ") +
               (h.eigenerBenutzer ? "von Ihnen selbst (" + h.benutzer + ")" : "vom Benutzer " + h.benutzer) +
               " in einem anderen Velmo auf diesem Rechner (Prozess " + h.prozess + ", l\xE4uft noch)" + seit +
               ".\n\nSchlie\xDF" "en Sie es dort, um es hier zu bearbeiten.";
    }
    std::string wer = h.benutzer.empty() ? std::string("einen unbekannten Benutzer")
                                         : (h.eigenerBenutzer ? "Sie selbst (" + h.benutzer + ")" : "den Benutzer " + h.benutzer);
    if (!h.rechner.empty() && !h.dieserRechner) wer += " auf dem Rechner " + h.rechner;
    if (h.dieserRechner && h.lebt == 0) wer += " in einem Velmo auf diesem Rechner, das nicht mehr l\xE4uft";
    return "Das Projekt ist bereits durch " + wer + " ge\xF6" "ffnet und zur Bearbeitung gesperrt" + seit +
           ".\n\nIst es nirgends mehr ge\xF6" "ffnet (etwa nach einem Absturz), heben Sie die Sperre auf mit\n"
           "Projekt \x9B Sperrdatei l\xF6schen.";
}

int PrjSperreFremdFuer(const char* datei)
{
    if (!PrjSperreFremd()) return 0;
    std::string echt;
    if (datei == nullptr || plDsPfad(datei, &echt) < 0) return 1;  // cannot tell: kept from writing
    const size_t s = echt.rfind('/');
    const std::string ordner = s == std::string::npos ? "." : s == 0 ? "/" : echt.substr(0, s);
    struct stat a {}, b {};
    if (stat(ordner.c_str(), &a) != 0 || stat(".", &b) != 0) return 1;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino ? 1 : 0;
}

int PrjSperreFremd()
{
    if (!prjEigene.empty() || !PrjSperreDa()) return 0;
    if (prjDa("Zavik.nolock") || prjDa("Velmo.nolock")) return 0;
    // As for the sheets: only while locking is on.
    VgbOeffnen();
    const int an = VgbInt("EdSperre");
    VgbSchliessen();
    return an != 0 ? 1 : 0;
}

void PrjSperreFrei()
{
    if (!prjEigene.empty()) plDsLoeschen(prjEigene.c_str());
    prjEigene.clear();
}

int PrjSperreGehalten()
{
    return prjEigene.empty() ? 0 : 1;
}

void PrjSperreLoeschen()
{
    plDsLoeschen("Zavik.lock");
    plDsLoeschen("Velmo.lock");
    prjEigene.clear();
}

int PrjSperreDa()
{
    return prjDa("Zavik.lock") || prjDa("Velmo.lock") ? 1 : 0;
}

int PrjFreigabe(int modus)
{
    switch (modus) {
    case 0:
        if (prjSchreiben("Velmo.nolock", false) != 0) return -1;
        return prjDa("Velmo.nolock") ? 0 : -1;
    case 1:
        plDsLoeschen("Zavik.nolock");
        plDsLoeschen("Velmo.nolock");
        return prjDa("Velmo.nolock") ? -1 : 0;
    case 2:
        return prjDa("Zavik.nolock") || prjDa("Velmo.nolock") ? 1 : 0;
    default:
        return -1;
    }
}
