// FlurryHandler: analytics events. Stand-in until the online services are built: no session starts yet.
// One shared instance. Main thread only.
#pragma once

#include "platform/KxObject.h"

class FlurryHandler : public KxObject {
public:
    static FlurryHandler* getSingleton();

    // Starts the analytics session.
    void initFlurry() {}
};
