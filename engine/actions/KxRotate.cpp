/*
 * Rotation actions. KxRotateTo reduces the start rotation to within one turn and picks a
 * difference of at most 180 degrees either way. KxRotateBy adds a fixed angle to the unreduced
 * start rotation. Both interpolate linearly with t.
 */
#include "KxRotate.h"

#include <cmath>

#include "engine/core/KxNode.h"

KxRotateTo::KxRotateTo(float duration, float angle) : KxActionInterval(duration), dstAngle_(angle) {}

KxRef<KxRotateTo> KxRotateTo::actionWithDuration(float duration, float angle)
{
    return kxMake<KxRotateTo>(duration, angle);
}

void KxRotateTo::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    // std::fmod keeps the sign. For example, -450 gives -90 and 370 gives 10.
    startAngle_ = std::fmod(target->rotation(), 360.0f);
    diffAngle_ = dstAngle_ - startAngle_;
    // For example, start 10 and target 350 give 340, which becomes -20, so the node turns 20
    // degrees backwards to 350 (shown as -10). Start -90 and target 180 give 270, which becomes
    // -90.
    if (diffAngle_ > 180)
        diffAngle_ -= 360;
    if (diffAngle_ < -180)
        diffAngle_ += 360;
}

void KxRotateTo::update(float t)
{
    target_->setRotation(startAngle_ + diffAngle_ * t);
}

KxRef<KxAction> KxRotateTo::copy() const
{
    return actionWithDuration(duration_, dstAngle_);
}

KxRotateBy::KxRotateBy(float duration, float angle) : KxActionInterval(duration), angle_(angle) {}

KxRef<KxRotateBy> KxRotateBy::actionWithDuration(float duration, float angle)
{
    return kxMake<KxRotateBy>(duration, angle);
}

void KxRotateBy::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    // The rotation is not reduced here, so turning 90 from 720 ends at 810.
    startAngle_ = target->rotation();
}

void KxRotateBy::update(float t)
{
    target_->setRotation(startAngle_ + angle_ * t);
}

KxRef<KxFiniteTimeAction> KxRotateBy::reverse() const
{
    // The reverse turns by the negated angle from the rotation at its own start.
    return actionWithDuration(duration_, -angle_);
}

KxRef<KxAction> KxRotateBy::copy() const
{
    return actionWithDuration(duration_, angle_);
}
