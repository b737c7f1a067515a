#include "HugePages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

constexpr uintptr_t kHugePage = 2u << 20;
// glibc's largest mmap threshold: a 2048 x 2048 RGBA sheet (16 MiB) stays below it.
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kHeapReserve = 512 << 20;

} // namespace

void reserveHugePageHeap()
{
    if (mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) != 1 || mallopt(M_TOP_PAD, kHeapReserve) != 1 ||
        mallopt(M_TRIM_THRESHOLD, 2 * kHeapReserve) != 1)
        return;
    // A block larger than any free space grows the heap by the reserve beyond it.
    void* probe = std::malloc(size_t(kLargestHeapBlock) / 2);
    if (!probe)
        return;
    const uintptr_t begin = (uintptr_t(probe) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = uintptr_t(sbrk(0)) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(probe);
}

} // namespace platform
