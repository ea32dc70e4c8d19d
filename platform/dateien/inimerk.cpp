// The switch of the kept ini files; see inimerk.h.
#include "platform/dateien/inimerk.h"

#include <cstdlib>
#include <cstring>

bool plIniMerkAn()
{
    static const bool an = [] {
        const char* w = std::getenv("VELMO_INIMERK");
        return !(w && std::strcmp(w, "0") == 0);
    }();
    return an;
}
