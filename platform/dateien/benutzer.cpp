// The user's login name (see benutzer.h). Prefix `plBenutzer`. The password
// database first, then $LOGNAME and $USER; "Benutzer" when none of them
// knows the process's user.
#include "platform/dateien/benutzer.h"
#include "platform/dateien/pruefnaht.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <cstring>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/basis/cp1252.h"

namespace {

bool plBenutzerFest = false;
std::string plBenutzerName;

std::string plBenutzerEcht()
{
    std::vector<char> b(4096);
    struct passwd pw {};
    struct passwd* p = nullptr;
    if (getpwuid_r(geteuid(), &pw, b.data(), b.size(), &p) == 0 && p && p->pw_name && *p->pw_name) {
        return plCpAusUtf8Melden(p->pw_name, "Benutzername");
    }
    for (const char* v : {"LOGNAME", "USER"}) {
        const char* w = std::getenv(v);
        if (w && *w) return plCpAusUtf8Melden(w, "Benutzername");
    }
    return "Benutzer";
}

}  // namespace

void plBenutzerSetzen(const char* name)
{
    plBenutzerFest = name != nullptr;
    plBenutzerName = name ? name : "";
}

BOOL GetUserName(LPSTR puffer, LPDWORD groesse)
{
    if (!groesse) return FALSE;
    std::string n = plBenutzerFest ? plBenutzerName : plBenutzerEcht();
    DWORD noetig = static_cast<DWORD>(n.size() + 1);
    if (!puffer || *groesse < noetig) {
        *groesse = noetig;
        return FALSE;
    }
    std::memcpy(puffer, n.c_str(), noetig);
    *groesse = noetig;
    return TRUE;
}

namespace {

std::string plBootKennung()
{
    std::ifstream f("/proc/sys/kernel/random/boot_id");
    std::string b;
    std::getline(f, b);
    return b.empty() ? std::string("-") : b;
}

// The start time of process `pid` in clock ticks since boot; "" when it
// does not run (a zombie has ended too).
std::string plProzessStart(long pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string zeile;
    if (!std::getline(f, zeile)) return "";
    const size_t klammer = zeile.rfind(')');
    if (klammer == std::string::npos) return "";
    std::istringstream rest(zeile.substr(klammer + 1));
    std::string feld;
    // Field 3 is the state, field 22 the start time.
    for (int i = 3; i <= 22 && rest >> feld; ++i) {
        if (i == 3 && (feld == "Z" || feld == "X")) return "";
        if (i == 22) return feld;
    }
    return "";
}

}  // namespace

std::string plRechnerName()
{
    char n[256] = "";
    if (gethostname(n, sizeof n - 1) != 0 || n[0] == '\0') return "Rechner";
    n[sizeof n - 1] = '\0';
    return plCpAusUtf8Melden(n, "Rechnername");
}

std::string plProzessKennung()
{
    const long pid = static_cast<long>(getpid());
    return std::to_string(pid) + " " + plBootKennung() + " " + plProzessStart(pid);
}

int plProzessLebt(const std::string& kennung)
{
    std::istringstream k(kennung);
    long pid = 0;
    std::string boot, start;
    if (!(k >> pid >> boot >> start) || pid <= 0) return -1;
    if (boot != plBootKennung()) return 0;
    return plProzessStart(pid) == start ? 1 : 0;
}
