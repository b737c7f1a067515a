/*
 * decodeOne is the one decoder. It checks a lead byte and the narrowed range of its first
 * continuation byte, and reports how many bytes it used. decodeUtf8, isValidUtf8 and repairUtf8
 * walk the text by that length. utf8ToUtf16 goes through decodeUtf8 and splits large code points
 * into surrogate pairs. utf16ToUtf8 joins pairs, then encodes with encodeUtf8, which replaces
 * surrogates and out-of-range values with U+FFFD.
 */
#include "Utf8.h"

#include <cstdint>

namespace platform {

namespace {

// When valid is false, code is U+FFFD and length is the number of bytes it replaces.
struct Decoded {
    char32_t code;
    size_t length;  // at least 1
    bool valid;
};

// The code point starting at text[i]; when malformed, U+FFFD standing for the longest start of
// a well-formed sequence there (at least its one byte), as Unicode recommends.
Decoded decodeOne(std::string_view text, size_t i)
{
    // Read as unsigned, since a char above 0x7f may be negative.
    const auto lead = uint8_t(text[i]);
    if (lead < 0x80)
        return {lead, 1, true};
    // The bytes after the lead and the range of the first of them; the others are 80 to BF.
    size_t extra = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xbf;
    // 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and F5 to FF
    // would pass U+10FFFF, so all of them fall to the one-byte U+FFFD below.
    if (lead >= 0xc2 && lead <= 0xdf) {
        extra = 1;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        extra = 2;
        // After E0 the first byte must be A0 or more, which rejects overlong forms. After ED it
        // must be 9F or less, which rejects the surrogates D800 to DFFF.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        extra = 3;
        // After F0 the first byte must be 90 or more, which rejects overlong forms. After F4 it
        // must be 8F or less, which caps the value at U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return {U'\xfffd', 1, false};
    }
    // Keeps the lead's payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for four.
    char32_t code = lead & (0x3f >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        // A cut-off sequence covers the lead and the good bytes before the end: F0 9F 98 at the
        // end gives one U+FFFD of length 3.
        if (i + k >= text.size())
            return {U'\xfffd', k, false};
        const auto next = uint8_t(text[i + k]);
        // The offending byte is not consumed and starts the next decode: E2 41 gives U+FFFD, then
        // 'A'.
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf))
            return {U'\xfffd', k, false};
        // For E2 82 AC: 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (next & 0x3f);
    }
    return {code, extra + 1, true};
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const Decoded decoded = decodeOne(text, i);
        out.push_back(decoded.code);
        i += decoded.length;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view codes)
{
    std::string out;
    for (char32_t c : codes) {
        // Surrogates and values past U+10FFFF become U+FFFD, encoded as EF BF BD.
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
            // c is at most 0x10ffff here, so c >> 18 is at most 4 and the lead is at most F4.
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
        // ASCII bytes skip the decoder call.
        if (uint8_t(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Decoded decoded = decodeOne(text, i);
        if (!decoded.valid)
            return false;
        i += decoded.length;
    }
    return true;
}

std::string repairUtf8(std::string_view text)
{
    // Valid text is returned as a copy, without the rebuilding loop.
    if (isValidUtf8(text))
        return std::string(text);
    std::string out;
    // Only a guess: each one-byte error grows to three bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Decoded decoded = decodeOne(text, i);
        // Valid sequences keep their original bytes; each malformed stretch becomes one three-byte
        // U+FFFD.
        if (decoded.valid)
            out.append(text.substr(i, decoded.length));
        else
            out.append("\xef\xbf\xbd");
        i += decoded.length;
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (char32_t code : decodeUtf8(text)) {
        if (code < 0x10000) {
            units.push_back(char16_t(code));
        } else {
            // For U+1F600: 0xF600 >> 10 is 0x3D, giving D83D, and 0xF600 & 0x3ff is 0x200, giving
            // DE00.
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
        // Only a high surrogate directly followed by a low one forms a pair; anything else is
        // pushed alone.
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
