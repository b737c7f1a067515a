// One touch at one moment, as the gesture manager records it: where it is (engine
// coordinates, origin bottom left), the platform touch it describes (kept, so that its
// identity cannot pass to a later touch) and the identifier the gesture manager gave it.
#pragma once

#include <string>

#include "platform/KxGeometry.h"
#include "platform/KxRef.h"
#include "platform/Touch.h"

struct TouchInfo {
    KxPoint pos;
    KxRef<platform::Touch> myTouch;
    std::string myID;
};
