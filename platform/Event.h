// The event that goes with a set of changed touches: when it happened and every touch that
// is on the screen at that moment (the changed ones included).
#pragma once

#include "Touch.h"

namespace platform {

struct Event {
    double timestamp = 0;
    TouchSet allTouches;
};

} // namespace platform
