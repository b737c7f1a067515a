/*
 * Gives each device object one identifier. uniqueIdentifier reads it once from the folder's file
 * and accepts it only as exactly 40 lowercase hexadecimal digits; otherwise it draws a fresh one
 * from std::random_device and writes it back. The result stays cached in identifier_ for the
 * object's life, so later calls skip the file.
 */
#include "Device.h"

#include <algorithm>
#include <random>

#include "AtomicFile.h"
#include "DamagedFile.h"
#include "Folders.h"

namespace platform {

namespace {

constexpr size_t kIdentifierLength = 40;
// The identifier and a line end, with room for stray white space.
constexpr size_t kMaxIdentifierFileSize = 4096;

bool isIdentifier(const std::string& text)
{
    return text.size() == kIdentifierLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string makeIdentifier()
{
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string text;
    for (size_t i = 0; i < kIdentifierLength; ++i)
        text += digits[random() & 15];
    return text;
}

} // namespace

Device& Device::currentDevice()
{
    static Device device(configFolder());
    return device;
}

const std::string& Device::uniqueIdentifier()
{
    if (!identifier_.empty())
        return identifier_;
    const std::string path = folder_ + "/" + kIdentifierFile;
    const bool stored = readPlayerFile(path, DamagedFileKind::Other, [this](std::span<const uint8_t> bytes) {
        std::string text(bytes.begin(), bytes.end());
        // Trailing "\n" and "\r" are dropped before the check; any other stray character makes the
        // file malformed, and readPlayerFile then keeps it aside.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (!isIdentifier(text))
            return false;
        identifier_ = text;
        return true;
    }, kMaxIdentifierFileSize);
    if (stored)
        return identifier_;
    identifier_ = makeIdentifier();
    const std::string line = identifier_ + "\n";
    // The write's outcome is not looked at: identifier_ is returned either way.
    writeFileAtomically(path, {reinterpret_cast<const uint8_t*>(line.data()), line.size()});
    return identifier_;
}

} // namespace platform
