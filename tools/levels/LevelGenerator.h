// Proposes levels: random boards of a given block mix, improved by small changes (move, add or
// remove a block, turn it) for as long as the solver rates them at least as interesting, then
// thinned of walls that change nothing. Interesting means: a win in about the wanted number of
// moves, every special block needed for it (without it the level is lost or shorter), stars on
// winning detours, many states; and fair: some shortest play leaves every passage through an
// open side. Every proposal is a draft that a designer reviews.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/levels/Level.h"

namespace levels {

struct Recipe {
    uint32_t seed = 1;
    int width = 16;  // the area used, centred on the visible board
    int height = 11;
    int walls = 24;
    int spikes = 0;
    int corners = 0;
    int oneWays = 0;
    int tunnels = 0;
    int stars = 2;
    int doors = 0;   // with one key each, all red
    int fireballs = 0;
    bool teleports = false;
    int minMoves = 3;
    int maxMoves = 8;
    int steps = 3000; // changes tried
};

struct Proposal {
    Level level;
    int score = 0;
};

// The best level found, or null when no winnable board turned up.
std::optional<Proposal> proposeLevel(const Recipe& recipe);

} // namespace levels
