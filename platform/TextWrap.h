// TextWrap: breaks a line of text into lines of at most a given number of characters (UTF-8
// code points), for boxes that size themselves to their text and never wrap it. Lines break
// at spaces; a word longer than a line is broken too, after its last "/" that fits (a path
// stays readable), else where the line is full, never inside a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The lines joined by "\n". Runs of spaces count as one; width 0 is taken as 1.
std::string wrapText(std::string_view text, size_t width);

} // namespace platform
