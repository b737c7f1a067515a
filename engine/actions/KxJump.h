// KxJumpBy moves its target by an offset in a number of equal parabolic jumps of a height;
// KxJumpTo jumps to an absolute point (kept, so a restarted or copied one still lands there).
#pragma once

#include <cstdint>

#include "engine/actions/KxActionInterval.h"
#include "platform/KxGeometry.h"

class KxJumpBy : public KxActionInterval {
public:
    KxJumpBy(float duration, KxPoint position, float height, int32_t jumps);
    static KxRef<KxJumpBy> actionWithDuration(float duration, KxPoint position, float height, int32_t jumps);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    // The same class with the negated offset.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

protected:
    KxPoint startPosition_;
    KxPoint delta_;
    float height_ = 0;
    int32_t jumps_ = 0;
};

class KxJumpTo : public KxJumpBy {
public:
    KxJumpTo(float duration, KxPoint position, float height, int32_t jumps);
    static KxRef<KxJumpTo> actionWithDuration(float duration, KxPoint position, float height, int32_t jumps);

    void startWithTarget(KxNode* target) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    KxPoint destination_;
};
