/*
 * Moves a node by an offset along repeated parabolic hops. Horizontal motion and the base vertical
 * offset change linearly with t, and the hop height is added on top. KxJumpTo reuses all of this
 * and only recomputes the offset at each start from its stored destination.
 */
#include "KxJump.h"

#include <cmath>

#include "engine/core/KxNode.h"
#include "engine/support/KxPointExtension.h"

KxJumpBy::KxJumpBy(float duration, KxPoint position, float height, int32_t jumps)
    : KxActionInterval(duration), delta_(position), height_(height), jumps_(jumps)
{
}

KxRef<KxJumpBy> KxJumpBy::actionWithDuration(float duration, KxPoint position, float height, int32_t jumps)
{
    return kxMake<KxJumpBy>(duration, position, height, jumps);
}

void KxJumpBy::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    // The start point is taken at every start, so each run of the same action jumps from wherever
    // the node is then.
    startPosition_ = target->position();
}

void KxJumpBy::update(float t)
{
    // frac is the progress within the current hop. For example, with 2 jumps at t = 0.75, 1.5 mod
    // 1 gives 0.5, the top of the second hop.
    float frac = std::fmod(t * float(jumps_), 1.0f);
    // 4·h·f·(1−f) is 0 at both ends of a hop and equals h at f = 0.5. At t = 1, frac is 0 for any
    // whole number of jumps, so the node lands exactly on the offset.
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    float x = delta_.x * t;
    target_->setPosition(kxpAdd(startPosition_, kxp(x, y)));
}

KxRef<KxFiniteTimeAction> KxJumpBy::reverse() const
{
    return actionWithDuration(duration_, kxpNeg(delta_), height_, jumps_);
}

KxRef<KxAction> KxJumpBy::copy() const
{
    return actionWithDuration(duration_, delta_, height_, jumps_);
}

KxJumpTo::KxJumpTo(float duration, KxPoint position, float height, int32_t jumps)
    : KxJumpBy(duration, position, height, jumps), destination_(position)
{
}

KxRef<KxJumpTo> KxJumpTo::actionWithDuration(float duration, KxPoint position, float height, int32_t jumps)
{
    return kxMake<KxJumpTo>(duration, position, height, jumps);
}

void KxJumpTo::startWithTarget(KxNode* target)
{
    KxJumpBy::startWithTarget(target);
    // The offset is recomputed from the destination after the base start has stored the start
    // point, so this order is required.
    delta_ = kxpSub(destination_, startPosition_);
}

KxRef<KxFiniteTimeAction> KxJumpTo::reverse() const
{
    return actionWithDuration(duration_, kxpNeg(delta_), height_, jumps_);
}

KxRef<KxAction> KxJumpTo::copy() const
{
    // The copy is built from the destination, not from the last offset, so it lands on the same
    // point from any start.
    return actionWithDuration(duration_, destination_, height_, jumps_);
}
