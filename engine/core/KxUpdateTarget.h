// What a per-frame update of the scheduler calls: the target's update with the delta time.
// Nodes and the action manager are such targets.
#pragma once

#include "platform/KxObject.h"

class KxUpdateTarget : public KxObject {
public:
    virtual void update(float dt) = 0;
};
