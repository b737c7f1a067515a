// Raises (or lowers) the game's console logging level for one scope, and restores it.
#pragma once

#include "game/core/DebugLevel.h"

class ScopedDebugLevel {
public:
    explicit ScopedDebugLevel(int level) { gameDebugLevel = level; }
    ~ScopedDebugLevel() { gameDebugLevel = previous_; }
    ScopedDebugLevel(const ScopedDebugLevel&) = delete;
    ScopedDebugLevel& operator=(const ScopedDebugLevel&) = delete;

private:
    int previous_ = gameDebugLevel;
};
