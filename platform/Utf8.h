// UTF-8 decoding and repair. Malformed input (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, cut-off sequences) decodes as U+FFFD, one per bad byte.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codes);
bool isValidUtf8(std::string_view text);
// The text itself when valid, else with every malformed byte replaced by U+FFFD.
std::string repairUtf8(std::string_view text);

} // namespace platform
