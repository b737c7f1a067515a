// The keys and reading rules shared by the pack resources and the progress files: level keys
// ("level%.2d"), star keys ("star%.2d"), integers read from whatever a list holds (a missing
// key is 0), the stable order in which a level's blocks are visited, and the numeric
// comparison of pack versions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/KxValue.h"

namespace pack {

inline constexpr int kStarType = 9;

// "level01" for 1.
std::string levelKey(int level);
// "star01" for 1.
std::string starKey(int star);

// The integer under key, 0 when missing.
int intOf(const KxValue& dictionary, std::string_view key);

// The block keys of a level's "blocks" dictionary in the order they are visited: keys of the
// form "block<digits>" by their number, then the others in sorted order. A level therefore
// loads the same way every time, whatever order the file lists its keys in.
std::vector<std::string> orderedBlockKeys(const KxValue& blocks);

// Compares versions as the platform's numeric string search does: runs of digits compare as
// numbers ("1.10" after "1.9"), everything else character by character. Negative, 0 or
// positive as a is before, equal to or after b.
int compareVersions(std::string_view a, std::string_view b);

} // namespace pack
