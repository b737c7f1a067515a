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
// skipped, decoding stops at the first "=" and the padding may be left off; nothing when the
// text ends with a lone sixth of a group.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

} // namespace platform
