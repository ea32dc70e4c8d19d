// Global memory blocks; see globalmem.h. The allocation fault of the fault
// injection (PlFehlerArt::Speicher) makes GlobalAlloc and a growing
// GlobalReAlloc fail, so callers' failure paths can be tested.
#include "platform/basis/globalmem.h"
#include "platform/basis/pruefnaht.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/basis/fehlersim.h"
#include "platform/basis/handle.h"

namespace {

// One block: its bytes are owned by the vector, and it holds the kept flags and a lock count.
struct plGlobalBlock {
    std::vector<uint8_t> bytes;
    UINT flags = 0;
    // Lock count. GlobalLock stops raising it at 0xFF, so it fits the GMEM_LOCKCOUNT byte.
    int sperren = 0;
};

plHandleTabelle<plGlobalBlock>& globalTabelle()
{
    // The table is created on first use and shared by every call in this file.
    static plHandleTabelle<plGlobalBlock> t(plHandleArt::Global);
    return t;
}

bool globalGroesse(std::vector<uint8_t>& v, size_t n)
{
    // The size cap and the injected allocation fault are checked before any change. On false, `v`
    // keeps its old size. resize(n, 0) zero-fills any new bytes.
    if (n > PL_GLOBAL_GROESSESUP || plFehlerJetzt(PlFehlerArt::Speicher)) return false;
    try {
        v.resize(n, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes)
{
    auto b = std::make_unique<plGlobalBlock>();
    // Flag bits other than these three are dropped.
    b->flags = flags & (GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE);
    // Every block starts zero-filled: no caller can read stale bytes.
    if (!globalGroesse(b->bytes, bytes)) return 0;
    return globalTabelle().anlegen(std::move(b));
}

LPVOID GlobalLock(HGLOBAL h)
{
    plGlobalBlock* b = globalTabelle().finden(h);
    // A block of size 0 yields nullptr and its lock count is not raised.
    if (!b || b->bytes.empty()) return nullptr;
    if (b->sperren < 0xFF) ++b->sperren;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL h)
{
    plGlobalBlock* b = globalTabelle().finden(h);
    if (!b) return FALSE;
    if (b->sperren > 0) --b->sperren;
    // Unlocking a block that is not locked leaves the count at 0 and returns FALSE.
    return b->sperren > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL h)
{
    plGlobalBlock* b = globalTabelle().finden(h);
    return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL h, size_t bytes, UINT flags)
{
    plGlobalBlock* b = globalTabelle().finden(h);
    if (!b) return 0;
    if (flags & GMEM_MODIFY) {
        // With GMEM_MODIFY, only the moveable bit is replaced, and `bytes` is ignored.
        b->flags = (b->flags & ~GMEM_MOVEABLE) | (flags & GMEM_MOVEABLE);
        return h;
    }
    // Growing a locked block would move its bytes, so it is refused. Shrinking is still allowed.
    if (bytes > b->bytes.size() && b->sperren > 0) return 0;
    // Growing goes through globalGroesse (size cap, fault injection, zero fill). Shrinking keeps
    // the vector's storage, so the data pointer does not change.
    if (bytes > b->bytes.capacity() || bytes > b->bytes.size()) {
        if (!globalGroesse(b->bytes, bytes)) return 0;
    } else {
        b->bytes.resize(bytes);
    }
    return h;
}

HGLOBAL GlobalFree(HGLOBAL h)
{
    // freigeben is true only for a live handle, so success returns 0.
    return globalTabelle().freigeben(h) ? 0 : h;
}

UINT GlobalFlags(HGLOBAL h)
{
    plGlobalBlock* b = globalTabelle().finden(h);
    if (!b) return GMEM_INVALID_HANDLE;
    // Only the lock count is reported. The stored flags are not included.
    return static_cast<UINT>(b->sperren) & GMEM_LOCKCOUNT;
}

size_t plGlobalAnzahl()
{
    return globalTabelle().anzahl();
}

HGLOBAL plGlobalAus(const void* daten, size_t n, UINT flags)
{
    HGLOBAL h = GlobalAlloc(flags, n);
    if (!h) return 0;
    // With n == 0 there is nothing to copy, and GlobalLock would return nullptr for the empty
    // block.
    if (n) {
        std::memcpy(GlobalLock(h), daten, n);
        GlobalUnlock(h);
    }
    return h;
}

