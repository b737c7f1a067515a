/*
 * Hands out anonymous mappings aligned to the huge page. allocateHugePageBlock maps one extra huge
 * page, unmaps the misaligned head and the surplus tail, and advises huge-page backing for what is
 * left. releaseHugePageBlock unmaps the same rounded size, so it needs the length the block was
 * allocated with.
 */
#include "HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

size_t roundedUp(size_t length)
{
    // This works because kHugePageSize is a power of two: 3 MiB rounds to 4 MiB, and an exact 2
    // MiB stays 2 MiB.
    return (length + kHugePageSize - 1) & ~(kHugePageSize - 1);
}

} // namespace

void* allocateHugePageBlock(size_t length)
{
    // This leaves room for the rounding and the extra page, so neither sum can wrap.
    if (length == 0 || length > SIZE_MAX - 2 * kHugePageSize)
        return nullptr;
    const size_t size = roundedUp(length);
    // One huge page more than needed, so that an aligned block lies within; the ends go back.
    const size_t mapped = size + kHugePageSize;
    void* region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        return nullptr;
    const uintptr_t start = uintptr_t(region);
    const uintptr_t aligned = (start + kHugePageSize - 1) & ~uintptr_t(kHugePageSize - 1);
    if (aligned > start)
        munmap(region, aligned - start);
    const uintptr_t end = start + mapped;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void releaseHugePageBlock(void* block, size_t length)
{
    if (block)
        munmap(block, roundedUp(length));
}

} // namespace platform
