/*
 * Sets visibility from the progress alone; reverse and copy both give a new blink of the same
 * duration and count.
 */
#include "KxBlink.h"

#include <cmath>

#include "engine/core/KxNode.h"

KxBlink::KxBlink(float duration, uint32_t blinks) : KxActionInterval(duration), times_(int32_t(blinks)) {}

KxRef<KxBlink> KxBlink::actionWithDuration(float duration, uint32_t blinks)
{
    return kxMake<KxBlink>(duration, blinks);
}

void KxBlink::update(float t)
{
    if (isDone())
        return;
    // Each blink is a 1/times_ slice and the target shows only past mid-slice, so 4 blinks at t =
    // 0.3 give m = 0.05 < 0.125 and it is hidden.
    float slice = 1.0f / float(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

KxRef<KxFiniteTimeAction> KxBlink::reverse() const
{
    return actionWithDuration(duration_, uint32_t(times_));
}

KxRef<KxAction> KxBlink::copy() const
{
    return actionWithDuration(duration_, uint32_t(times_));
}
