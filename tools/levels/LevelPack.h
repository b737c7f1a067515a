// Packs as property lists: a dictionary with "info" ("filename", "version") and "levels", one
// entry per level keyed "level%.2d" with "desired moves" and "blocks", each block a dictionary
// of "block type", "posX", "posY" and "myState". Numbers are read from whatever the list holds
// and a missing one reads as 0, as the game reads them; the checker judges the values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/KxValue.h"
#include "tools/levels/Level.h"

namespace levels {

// Null, with a logged error, when the bytes are not a property list or not shaped as a pack
// (no "levels" dictionary, a level or block that is not a dictionary).
std::optional<Pack> readPack(std::span<const uint8_t> bytes);
std::optional<Pack> readPackFile(const std::string& path);

// The pack as a property-list value; blocks are keyed "block000"... so that the keys sort in
// the level's order.
KxValue packToValue(const Pack& pack);
bool writePackFile(const Pack& pack, const std::string& path);

} // namespace levels
