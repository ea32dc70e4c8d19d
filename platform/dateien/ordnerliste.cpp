// Folder lists for the ignore-case lookup; see ordnerliste.h.
#include "platform/dateien/ordnerliste.h"
#include "platform/dateien/pruefnaht.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <sys/stat.h>
#include <vector>

#include "platform/basis/cp1252.h"
#include "platform/basis/zeichen.h"

namespace {

std::string olGross(const std::string& cp)
{
    std::string g = cp;
    for (char& c : g) c = static_cast<char>(plZeichenGross(static_cast<unsigned char>(c)));
    return g;
}

// A folder's names as read, with a hash of each one's upper-case form: a
// lookup converts only the names whose hash matches.
struct OlBild {
    std::vector<std::string> roh;
    std::vector<size_t> gross;
};

// FNV-1a over the upper-case form of a code-page name.
size_t olGrossHash(const char* cp, size_t n)
{
    uint64_t h = 14695981039346656037ULL;
    for (size_t i = 0; i < n; ++i) {
        h ^= plZeichenGross(static_cast<unsigned char>(cp[i]));
        h *= 1099511628211ULL;
    }
    return static_cast<size_t>(h);
}

// The same of a name as the file system spells it: a name in plain ASCII is
// its own code-page form, so only the others are converted.
size_t olGrossHashRoh(const std::string& roh)
{
    for (char c : roh) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::string cp = plCpAusUtf8(roh);
            return olGrossHash(cp.data(), cp.size());
        }
    }
    return olGrossHash(roh.data(), roh.size());
}

long olLesungen = 0;

// Reads folder `verz` into `b`; false when it cannot be opened.
bool olLesen(const std::string& verz, OlBild& b)
{
    DIR* d = opendir(verz.empty() ? "." : verz.c_str());
    if (!d) return false;
    ++olLesungen;
    while (dirent* e = readdir(d)) {
        std::string roh = e->d_name;
        if (roh == "." || roh == "..") continue;
        b.gross.push_back(olGrossHashRoh(roh));
        b.roh.push_back(std::move(roh));
    }
    closedir(d);
    return true;
}

// The entry a lookup of `komponente` chooses among its ignore-case matches:
// the entry equal byte for byte, else the first in sorted order.
std::string olWaehlen(const OlBild& b, const std::string& komponente)
{
    const std::string g = olGross(komponente);
    const size_t h = olGrossHash(komponente.data(), komponente.size());
    std::string exakt, erstes;
    for (size_t i = 0; i < b.gross.size(); ++i) {
        if (b.gross[i] != h) continue;
        const std::string& roh = b.roh[i];
        const std::string cp = plCpAusUtf8(roh);
        if (cp == komponente) {
            if (exakt.empty() || roh < exakt) exakt = roh;
        } else if (olGross(cp) == g && (erstes.empty() || roh < erstes)) {
            erstes = roh;
        }
    }
    return !exakt.empty() ? exakt : erstes;
}

int olBehalten = -1;  // -1: not yet read from the environment
bool olImStapel = false;
std::map<std::string, OlBild> olListen;  // the folders listed in this batch

bool olAn()
{
    if (olBehalten < 0) {
        const char* e = std::getenv("VELMO_ORDNERLISTEN");
        olBehalten = !(e && std::strcmp(e, "0") == 0);
    }
    return olImStapel && olBehalten == 1;
}

// A folder's key: "/a/b/" and "/a/b" name one folder.
std::string olSchluessel(const std::string& verz)
{
    return verz.size() > 1 && verz.back() == '/' ? verz.substr(0, verz.size() - 1) : verz;
}

std::string olGelesen(const std::string& verz, const std::string& komponente)
{
    OlBild b;
    if (!olLesen(verz, b)) return {};
    return olWaehlen(b, komponente);
}

}  // namespace

std::string plOlSuchen(const std::string& verz, const std::string& komponente)
{
    if (!olAn()) return olGelesen(verz, komponente);
    const std::string schluessel = olSchluessel(verz);
    auto it = olListen.find(schluessel);
    if (it == olListen.end()) {
        OlBild b;
        if (!olLesen(verz, b)) return {};
        it = olListen.emplace(schluessel, std::move(b)).first;
    }
    const std::string gefunden = olWaehlen(it->second, komponente);
    struct stat st;
    if (gefunden.empty() || lstat(((verz.empty() ? std::string() : verz + "/") + gefunden).c_str(), &st) == 0)
        return gefunden;
    olListen.erase(schluessel);  // out of date: read the folder again
    return olGelesen(verz, komponente);
}

void plOlStapel(bool an)
{
    olImStapel = an;
    if (!an) olListen.clear();
}

bool plOlGelistet(const std::string& verz)
{
    return olAn() && olListen.count(olSchluessel(verz)) != 0;
}

void plOlEintragen(const std::string& echt)
{
    const size_t p = echt.rfind('/');
    const auto it = olListen.find(p == std::string::npos ? std::string() : p == 0 ? std::string("/") : echt.substr(0, p));
    if (it == olListen.end()) return;
    std::string roh = p == std::string::npos ? echt : echt.substr(p + 1);
    OlBild& b = it->second;
    const size_t h = olGrossHashRoh(roh);
    for (size_t i = 0; i < b.roh.size(); ++i)
        if (b.gross[i] == h && b.roh[i] == roh) return;
    b.gross.push_back(h);
    b.roh.push_back(std::move(roh));
}

void plOlVergessen() { olListen.clear(); }

long plOlLesungen() { return olLesungen; }

void plOlBehalten(bool an)
{
    olBehalten = an ? 1 : 0;
    if (!an) olListen.clear();
}
