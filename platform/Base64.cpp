#include "Base64.h"

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

int base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    return c == '/' ? 63 : -1;
}

std::string encodeBase64(std::span<const uint8_t> bytes, size_t lineLength, std::string_view lineEnd)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 * (lineLength ? 1 + lineEnd.size() : 1));
    size_t column = 0;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t chunk = uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                               (i + 2 < bytes.size() ? uint32_t(bytes[i + 2]) : 0);
        const char group[4] = {kAlphabet[chunk >> 18 & 63], kAlphabet[chunk >> 12 & 63],
                               i + 1 < bytes.size() ? kAlphabet[chunk >> 6 & 63] : '=',
                               i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '='};
        for (char c : group) {
            out += c;
            if (lineLength && ++column == lineLength) {
                out += lineEnd;
                column = 0;
            }
        }
    }
    if (column > 0)
        out += lineEnd;
    return out;
}

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t group = 0;
    int pending = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int value = base64Digit(c);
        if (value < 0)
            continue;
        group = group << 6 | uint32_t(value);
        if (++pending == 4) {
            out.push_back(uint8_t(group >> 16));
            out.push_back(uint8_t(group >> 8));
            out.push_back(uint8_t(group));
            group = 0;
            pending = 0;
        }
    }
    if (pending == 1)
        return std::nullopt;
    if (pending == 2)
        out.push_back(uint8_t(group >> 4));
    if (pending == 3) {
        out.push_back(uint8_t(group >> 10));
        out.push_back(uint8_t(group >> 2));
    }
    return out;
}

} // namespace platform
