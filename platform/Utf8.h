// UTF-8 decoding and repair, and UTF-16 to and from UTF-8. Malformed input (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut-off sequences;
// in UTF-16 a surrogate out of its pair) decodes as U+FFFD: in UTF-8 one for each longest
// start of a well-formed sequence, or lone byte, that goes no further (so a four-byte
// character cut after three bytes is one U+FFFD), in UTF-16 one per unit.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codes);
bool isValidUtf8(std::string_view text);
// The text itself when valid, else with its malformed parts replaced by U+FFFD as above.
std::string repairUtf8(std::string_view text);
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view units);

} // namespace platform
