// Standard base64 (RFC 4648, "+" and "/", "=" padding), for the platform's own formats: mail
// bodies and property-list data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value (0 to 63) of a character of the alphabet, or -1.
int base64Digit(char c);

// The bytes encoded; with a line length, every line of that many characters (the last one
// maybe shorter) is followed by lineEnd, else the text is one line with no end.
std::string encodeBase64(std::span<const uint8_t> bytes, size_t lineLength = 0, std::string_view lineEnd = "\n");

// The bytes the text spells. Characters outside the alphabet (line breaks, indentation) are
// skipped; "=" ends a group begun (which gives its one or two bytes) and decoding reads on
// past it, so that joined encodings read whole; the padding may be left off. Nothing when a
// group holds a lone sixth of a byte, at a "=" or at the end, unless a group ended by "=" came
// before it: then that sixth, which makes no whole byte, is dropped ("QUI=x" gives "AB").
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// The same decoding of a text given in pieces, appended to out, which grows only past a
// reservation of three bytes for every four characters and four more.
class Base64Decoder {
public:
    explicit Base64Decoder(std::vector<uint8_t>& out) : out_(out) {}
    void add(std::string_view text);
    // False when the text is no base64; the bytes are all in out when true.
    bool finish();

private:
    std::vector<uint8_t>& out_;
    uint32_t group_ = 0;
    int pending_ = 0;  // digits in group_
    bool padded_ = false;  // a group was ended by "="
    bool broken_ = false;
};

} // namespace platform
