#include "Utf8.h"

#include <cstdint>

namespace platform {

namespace {

// The code point starting at text[i] and its length, or length 0 when malformed.
std::pair<char32_t, size_t> decodeOne(std::string_view text, size_t i)
{
    auto lead = uint8_t(text[i]);
    size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 4;
    if (extra == 4 || i + extra >= text.size() + (extra == 0 ? 1 : 0))
        return {0, 0};
    char32_t code = lead & (extra == 0 ? 0x7f : 0x7f >> (extra + 1));
    for (size_t k = 1; k <= extra; ++k) {
        auto next = uint8_t(text[i + k]);
        if ((next & 0xc0) != 0x80)
            return {0, 0};
        code = (code << 6) | (next & 0x3f);
    }
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return {0, 0};
    return {code, extra + 1};
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto [code, length] = decodeOne(text, i);
        out.push_back(length ? code : U'\xfffd');
        i += length ? length : 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view codes)
{
    std::string out;
    for (char32_t c : codes) {
        if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            c = U'\xfffd';
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xc0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            out.push_back(char(0xe0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(char(0x80 | (c & 0x3f)));
        } else {
            out.push_back(char(0xf0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(char(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        if (uint8_t(text[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t length = decodeOne(text, i).second;
        if (!length)
            return false;
        i += length;
    }
    return true;
}

std::string repairUtf8(std::string_view text)
{
    return isValidUtf8(text) ? std::string(text) : encodeUtf8(decodeUtf8(text));
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (char32_t code : decodeUtf8(text)) {
        if (code < 0x10000) {
            units.push_back(char16_t(code));
        } else {
            units.push_back(char16_t(0xd800 + ((code - 0x10000) >> 10)));
            units.push_back(char16_t(0xdc00 + ((code - 0x10000) & 0x3ff)));
        }
    }
    return units;
}

std::string utf16ToUtf8(std::u16string_view units)
{
    std::u32string codes;
    codes.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xd800 && unit < 0xdc00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000) {
            codes.push_back(0x10000 + (char32_t(unit - 0xd800) << 10) + char32_t(units[i + 1] - 0xdc00));
            ++i;
        } else {
            // encodeUtf8 turns a surrogate out of its pair into U+FFFD.
            codes.push_back(unit);
        }
    }
    return encodeUtf8(codes);
}

} // namespace platform
