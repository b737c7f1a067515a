// KxBlink: hides and shows its target a number of times over its duration, each blink half
// hidden then half visible. Once done it no longer changes the visibility, so the last frame
// keeps the visibility of the frame before it; nothing is restored at the stop.
#pragma once

#include <cstdint>

#include "engine/actions/KxActionInterval.h"

class KxBlink : public KxActionInterval {
public:
    KxBlink(float duration, uint32_t blinks);
    static KxRef<KxBlink> actionWithDuration(float duration, uint32_t blinks);

    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    int32_t times_ = 0;
};
