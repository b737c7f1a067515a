// The root object of every engine and game class: an intrusive reference count.
// Objects start with a count of 1 owned by whoever made them; KxRef adopts that reference.
// Counting is atomic because the texture cache hands objects between a loader thread and
// the main thread; everything else is main-thread only.
#pragma once

#include <atomic>
#include <cstdint>

class KxObject {
public:
    KxObject() = default;
    KxObject(const KxObject&) = delete;
    KxObject& operator=(const KxObject&) = delete;

    void retain() const { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() const
    {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    uint32_t retainCount() const { return refs_.load(std::memory_order_relaxed); }

protected:
    virtual ~KxObject() = default;

private:
    mutable std::atomic<uint32_t> refs_{1};
};
