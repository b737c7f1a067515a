// Huge pages for the loading's large buffers (an inflated sheet): faulted in 4 KiB at a time
// they cost most of the loading on a virtual machine. Each such buffer is a mapping of its
// own, aligned to the huge page and advised to be backed by huge pages (the kernel's default
// "madvise" setting honours the advice), and it is returned to the system as soon as it goes
// away. Nothing else changes: the rest of the process keeps the allocator's own settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

inline constexpr size_t kHugePageSize = size_t(2) << 20;

// A mapping of at least length bytes, aligned to kHugePageSize and advised to be backed by
// huge pages; null when the system refuses it. Return it with releaseHugePageBlock and the
// same length.
void* allocateHugePageBlock(size_t length);
void releaseHugePageBlock(void* block, size_t length);

// The allocator of the loading's buffers: a block of a huge page or more is a mapping of its
// own (allocateHugePageBlock), a smaller one comes from the heap as usual. Elements made
// without a value are left uninitialised (a container's resize does not clear what the loading
// writes over at once); made with one, they take it.
template <class T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if (count < kHugePageSize / sizeof(T))
            return std::allocator<T>().allocate(count);
        if (count > size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        void* block = allocateHugePageBlock(count * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t count) noexcept
    {
        if (count < kHugePageSize / sizeof(T))
            std::allocator<T>().deallocate(pointer, count);
        else
            releaseHugePageBlock(pointer, count * sizeof(T));
    }

    template <class U>
    void construct(U* pointer) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(pointer)) U;
    }
    template <class U, class... Args>
    void construct(U* pointer, Args&&... args)
    {
        ::new (static_cast<void*>(pointer)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const HugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

// A loading buffer of bytes: a huge-page mapping of its own once it is large. Bytes it grows
// by are not cleared: only what was written into them may be read.
using HugePageBuffer = std::vector<uint8_t, HugePageAllocator<uint8_t>>;

} // namespace platform
