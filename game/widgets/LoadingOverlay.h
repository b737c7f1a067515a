// LoadingOverlay: the full-screen loading picture ("Loading.png") drawn over whatever scene
// runs, as the director's notification node. While it is visible it takes every touch
// before anything else; hidden, it lets them through.
#pragma once

#include "engine/core/KxLayer.h"

class LoadingOverlay : public KxLayer {
public:
    // Hidden, installed as the director's notification node and registered for touches.
    static KxRef<LoadingOverlay> overlay();
    // Leaves the director and the touch dispatcher.
    void remove();

    bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) override;
};
