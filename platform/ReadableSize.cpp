#include "ReadableSize.h"

namespace platform {

std::string readableSize(uint64_t bytes)
{
    constexpr uint64_t kKilobyte = 1024;
    constexpr uint64_t kMegabyte = 1024 * kKilobyte;
    if (bytes < kKilobyte)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const uint64_t unit = bytes < kMegabyte ? kKilobyte : kMegabyte;
    // In tenths of the unit, rounded up, without overflowing for the largest sizes.
    const uint64_t tenths = bytes / unit * 10 + ((bytes % unit) * 10 + unit - 1) / unit;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text + (unit == kKilobyte ? " KB" : " MB");
}

} // namespace platform
