// The largest file loaders take and writers make, lowered for the life of the object and then
// put back, so that a test shows at a small size what happens past it.
#pragma once

#include <cstddef>

class ScopedMaxFileSize {
public:
    explicit ScopedMaxFileSize(size_t bytes);
    ~ScopedMaxFileSize();
    ScopedMaxFileSize(const ScopedMaxFileSize&) = delete;
    ScopedMaxFileSize& operator=(const ScopedMaxFileSize&) = delete;
};
