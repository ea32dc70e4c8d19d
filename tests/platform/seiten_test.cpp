// Pages made present ahead of their first writes: whole pages inside the
// range only, their bytes still zero, and nothing done on an empty range.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "platform/basis/globalmem.h"

namespace {

std::vector<bool> anwesend(void* p, size_t n)
{
    const size_t seite = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> v((n + seite - 1) / seite);
    EXPECT_EQ(mincore(p, n, v.data()), 0);
    std::vector<bool> r;
    for (unsigned char b : v) r.push_back((b & 1) != 0);
    return r;
}

TEST(Seiten, OnlyWholePagesInsideTheRangeBecomePresentAndStayZero)
{
    const size_t seite = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t n = 8 * seite;
    void* m = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    auto* p = static_cast<unsigned char*>(m);
    plSeitenBereiten(p + 100, 0);
    plSeitenBereiten(p + 100, seite);  // no whole page inside
    EXPECT_EQ(anwesend(p, n), std::vector<bool>(8, false));
    // From inside page 1 to inside page 6: pages 2 to 5.
    plSeitenBereiten(p + seite + 1, 5 * seite);
    const std::vector<bool> a = anwesend(p, n);
#ifdef MADV_POPULATE_WRITE
    EXPECT_EQ(a, (std::vector<bool>{false, false, true, true, true, true, false, false}));
#endif
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], 0) << i;
    munmap(m, n);
}

}  // namespace
