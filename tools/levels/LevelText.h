// The text form of a level: 16 lines of 24 characters, the top row first, one character per
// cell, so that a level reads as a player sees it. Also the text form of a whole pack, in which
// levels are designed before they are written as property lists.
//
//   .  empty        @  player      #  wall        X  exit        !  spike       *  star
//   |  tunnel, vertical passage     -  tunnel, horizontal passage                f  fireball
//   L r 7 J   corner open top+right, bottom+right, bottom+left, top+left (states 0..3)
//   v < ^ >   one-way passage, passable moving down, left, up, right (states 0..3)
//   K G B     door red, green, blue      k g b  key red, green, blue
//   0 1 2     teleport of pair 0, 1, 2
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/levels/Level.h"

namespace levels {

// The level's board, top row first, each line ending in a newline. Blocks that the text cannot
// show (off the board, unknown type or state) are left out.
std::string levelToText(const Level& level);

// Reads 16 rows of 24 cells; on a bad row or character, null and the reason in error.
std::optional<Level> levelFromText(const std::vector<std::string>& rows, std::string& error);

// A pack in text: the lines "filename NAME" and "version TEXT", then for each level the line
// "level NN" followed by its 16 rows. Desired moves are not part of the text.
std::optional<Pack> packFromText(const std::string& text, std::string& error);

} // namespace levels
