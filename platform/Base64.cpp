#include "Base64.h"

#include <array>

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte's digit, kSkipped outside the alphabet and kPad for "=".
constexpr uint8_t kSkipped = 64;
constexpr uint8_t kPad = 65;
constexpr auto kDigits = [] {
    std::array<uint8_t, 256> digits{};
    digits.fill(kSkipped);
    for (uint8_t value = 0; value < 64; ++value)
        digits[uint8_t(kAlphabet[value])] = value;
    digits['='] = kPad;
    return digits;
}();

uint8_t digitOf(char c)
{
    return kDigits[uint8_t(c)];
}

} // namespace

int base64Digit(char c)
{
    return digitOf(c) < 64 ? digitOf(c) : -1;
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
    out.reserve(text.size() * 3 / 4 + 4);
    Base64Decoder decoder(out);
    decoder.add(text);
    if (!decoder.finish())
        return std::nullopt;
    return out;
}

void Base64Decoder::add(std::string_view text)
{
    // Line breaks and indentation, which often come as pieces of their own, cost no room.
    while (!text.empty() && digitOf(text.front()) == kSkipped)
        text.remove_prefix(1);
    if (broken_ || text.empty())
        return;
    // Room for every byte the text can give, written in place and cut to size at the end.
    const size_t start = out_.size();
    out_.resize(start + (size_t(pending_) + text.size()) * 3 / 4 + 1);
    uint8_t* written = out_.data() + start;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        // Whole groups of four digits at once, between line breaks.
        while (pending_ == 0 && end - at >= 4) {
            const uint32_t a = digitOf(at[0]), b = digitOf(at[1]), c = digitOf(at[2]), d = digitOf(at[3]);
            if ((a | b | c | d) >= 64)
                break;
            const uint32_t whole = a << 18 | b << 12 | c << 6 | d;
            written[0] = uint8_t(whole >> 16);
            written[1] = uint8_t(whole >> 8);
            written[2] = uint8_t(whole);
            written += 3;
            at += 4;
        }
        if (at == end)
            break;
        const uint8_t value = digitOf(*at++);
        if (value == kSkipped)
            continue;
        if (value == kPad) {
            // The group ends here: a sixth of a byte alone is no base64, unless it comes after
            // a padded group, where other readers stop and it makes no whole byte: dropped.
            if (pending_ == 1 && !padded_) {
                broken_ = true;
                break;
            }
            if (pending_ >= 2) {
                *written++ = uint8_t(group_ >> (pending_ == 2 ? 4 : 10));
                padded_ = true;
            }
            if (pending_ == 3)
                *written++ = uint8_t(group_ >> 2);
            group_ = 0;
            pending_ = 0;
            continue;
        }
        group_ = group_ << 6 | value;
        if (++pending_ == 4) {
            written[0] = uint8_t(group_ >> 16);
            written[1] = uint8_t(group_ >> 8);
            written[2] = uint8_t(group_);
            written += 3;
            group_ = 0;
            pending_ = 0;
        }
    }
    out_.resize(size_t(written - out_.data()));
}

bool Base64Decoder::finish()
{
    add("=");
    return !broken_;
}

} // namespace platform
