// The checker: what every shipped level and pack must satisfy. A level has one player and an
// exit, nothing in the hidden top row, teleports only in pairs (one pair at most), one door and
// key colour at most, at most three stars, a win in exactly its desired moves, and every star on
// some winning play. A pack has its "info" and the levels level01 to level10.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/levels/Level.h"
#include "tools/levels/LevelSolver.h"

namespace levels {

constexpr int kLevelsPerPack = 10;
constexpr int kMaxStars = 3;

struct LevelReport {
    std::vector<std::string> problems; // empty when the level passes
    Solution solution;                 // the solver's answer, when the level could be modelled
    int stars = 0;
};

LevelReport checkLevel(const Level& level);

struct PackReport {
    std::vector<std::string> problems; // of the pack and its levels, each with the level's key
    std::map<std::string, LevelReport> levels;
};

PackReport checkPack(const Pack& pack);

} // namespace levels
