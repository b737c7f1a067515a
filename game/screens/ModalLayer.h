// ModalLayer: a box over the play screen (pause, results) that takes every touch while it is
// up: a targeted touch delegate in front of every other handler, swallowing what it claims,
// so that no swipe reaches the play layer beneath.
#pragma once

#include <climits>

#include "engine/core/KxLayer.h"

class ModalLayer : public KxLayer {
public:
    // In front of every handler but one left free for the system.
    static constexpr int kModalPriority = INT_MIN + 1;

    ModalLayer();

    void registerWithTouchDispatcher() override;
    // Claims every touch.
    bool kxTouchBegan(platform::Touch*, const platform::Event&) override { return true; }
};
