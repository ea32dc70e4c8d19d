// Headers of drawings kept by their file's identity; see kopfmerk.h.
#include "model/kopfmerk.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "config/verzeich.h"
#include "model/pruefnaht.h"
#include "platform/dateien/dateisys.h"

namespace {

struct KmMerk {
    PlDateiStand stand;
    ZeiKopf kopf;
};

std::unordered_map<std::string, KmMerk> kmKoepfe;
constexpr size_t KMKOEPFESUP = 4096;  // headers kept; then the store starts over
constexpr time_t KMALTER = 2;         // seconds

int kmVorgabe = -1;  // set by a test or bench; -1: the environment's

bool kmAn()
{
    static const bool an = [] {
        const char* w = std::getenv("VELMO_KOPFMERK");
        return !(w && std::string(w) == "0");
    }();
    return kmVorgabe >= 0 ? kmVorgabe != 0 : an;
}

}  // namespace

void KmAnSetzen(int an)
{
    kmVorgabe = an;
    kmKoepfe.clear();
}

int KmKopfLesen(const char* pfad, ZeiKopf* k)
{
    if (!kmAn()) return ZeiKopfLesen(pfad, k);
    char voll[ZEIPFADSUP + 1];
    PfadBilden(1, pfad, nullptr, voll, sizeof voll);  // as the drawing is opened
    struct stat st;
    if (plDsStat(voll, &st) != 0) {
        kmKoepfe.erase(voll);
        return ZeiKopfLesen(pfad, k);
    }
    auto it = kmKoepfe.find(voll);
    if (it != kmKoepfe.end()) {
        const KmMerk& m = it->second;
        if (m.stand == plDateiStand(st)) {
            *k = m.kopf;
            return 0;
        }
        kmKoepfe.erase(it);
    }
    // Read after the stat: what is kept is never older than its key.
    const int r = ZeiKopfLesen(pfad, k);
    timespec jetzt{};
    clock_gettime(CLOCK_REALTIME, &jetzt);
    if (r != 0 || st.st_mtim.tv_sec + KMALTER >= jetzt.tv_sec) return r;
    if (kmKoepfe.size() >= KMKOEPFESUP) kmKoepfe.clear();
    kmKoepfe.emplace(voll, KmMerk{plDateiStand(st), *k});
    return r;
}
