/*
 * Straight-line moves. KxMoveTo stores an end point and turns it into an offset at each start, and
 * update adds that offset times t to the start point. KxMoveBy reuses the same update but keeps
 * the offset it was built with.
 */
#include "KxMove.h"

#include "engine/core/KxNode.h"
#include "engine/support/KxPointExtension.h"

KxMoveTo::KxMoveTo(float duration, KxPoint position) : KxActionInterval(duration), endPosition_(position) {}

KxRef<KxMoveTo> KxMoveTo::actionWithDuration(float duration, KxPoint position)
{
    return kxMake<KxMoveTo>(duration, position);
}

void KxMoveTo::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    startPosition_ = target->position();
    // The offset is computed at each start, so a restarted KxMoveTo always ends on its end point
    // from wherever the node is.
    delta_ = kxpSub(endPosition_, startPosition_);
}

void KxMoveTo::update(float t)
{
    target_->setPosition(kxp(startPosition_.x + delta_.x * t, startPosition_.y + delta_.y * t));
}

KxRef<KxAction> KxMoveTo::copy() const
{
    return actionWithDuration(duration_, endPosition_);
}

// The end point is zero and never used. The offset set below is the value startWithTarget keeps.
KxMoveBy::KxMoveBy(float duration, KxPoint delta) : KxMoveTo(duration, KxPointZero)
{
    delta_ = delta;
}

KxRef<KxMoveBy> KxMoveBy::actionWithDuration(float duration, KxPoint delta)
{
    return kxMake<KxMoveBy>(duration, delta);
}

void KxMoveBy::startWithTarget(KxNode* target)
{
    // The offset is kept: only the start is taken from the target.
    KxPoint delta = delta_;
    // The base start overwrites the offset with end − start (here −start), which is why it is
    // saved beforehand and restored afterwards.
    KxMoveTo::startWithTarget(target);
    delta_ = delta;
}

KxRef<KxFiniteTimeAction> KxMoveBy::reverse() const
{
    // The reverse moves by the negated offset from wherever the node is when it starts, not back
    // to the original start point.
    return actionWithDuration(duration_, kxpNeg(delta_));
}

KxRef<KxAction> KxMoveBy::copy() const
{
    return actionWithDuration(duration_, delta_);
}
