// The game core's console logging level (gData's debug level): a message marked debug is
// written only above 0, one marked detail only above 1. Nothing raises it, so they stay silent.
#pragma once

#include "platform/KxLog.h"

inline int gameDebugLevel = 0;

#define GAMELOG_DEBUG(...)              \
    do {                                \
        if (gameDebugLevel > 0)         \
            KXLOG(__VA_ARGS__);         \
    } while (0)

#define GAMELOG_DETAIL(...)             \
    do {                                \
        if (gameDebugLevel > 1)         \
            KXLOG(__VA_ARGS__);         \
    } while (0)
