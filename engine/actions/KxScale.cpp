/*
 * Scale actions on both axes. KxScaleTo stores end scales and, at start, the differences from the
 * node's current scales; update adds those differences times t. KxScaleBy reuses that update and
 * only recomputes the differences as start times factor minus start.
 */
#include "KxScale.h"

#include "engine/core/KxNode.h"

// A single scale sets both axes to the same value.
KxScaleTo::KxScaleTo(float duration, float scale) : KxScaleTo(duration, scale, scale) {}

KxScaleTo::KxScaleTo(float duration, float scaleX, float scaleY)
    : KxActionInterval(duration), endScaleX_(scaleX), endScaleY_(scaleY)
{
}

KxRef<KxScaleTo> KxScaleTo::actionWithDuration(float duration, float scale)
{
    return kxMake<KxScaleTo>(duration, scale);
}

KxRef<KxScaleTo> KxScaleTo::actionWithDuration(float duration, float scaleX, float scaleY)
{
    return kxMake<KxScaleTo>(duration, scaleX, scaleY);
}

void KxScaleTo::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    startScaleX_ = target->scaleX();
    startScaleY_ = target->scaleY();
    // The differences are recomputed at each start, so a restart scales from the node's current
    // scale.
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

void KxScaleTo::update(float t)
{
    target_->setScaleX(startScaleX_ + deltaX_ * t);
    target_->setScaleY(startScaleY_ + deltaY_ * t);
}

KxRef<KxAction> KxScaleTo::copy() const
{
    return actionWithDuration(duration_, endScaleX_, endScaleY_);
}

KxRef<KxScaleBy> KxScaleBy::actionWithDuration(float duration, float scale)
{
    return kxMake<KxScaleBy>(duration, scale);
}

KxRef<KxScaleBy> KxScaleBy::actionWithDuration(float duration, float scaleX, float scaleY)
{
    return kxMake<KxScaleBy>(duration, scaleX, scaleY);
}

void KxScaleBy::startWithTarget(KxNode* target)
{
    KxScaleTo::startWithTarget(target);
    // Here the end fields hold factors. For example, a start of 2 with factor 1.5 gives a
    // difference of 1, so the scale ends at 3.
    deltaX_ = startScaleX_ * endScaleX_ - startScaleX_;
    deltaY_ = startScaleY_ * endScaleY_ - startScaleY_;
}

KxRef<KxFiniteTimeAction> KxScaleBy::reverse() const
{
    // For example, factor 2 reverses to 0.5, bringing the node back to its start scale if nothing
    // else changed it.
    return actionWithDuration(duration_, 1 / endScaleX_, 1 / endScaleY_);
}

KxRef<KxAction> KxScaleBy::copy() const
{
    // The copy is a KxScaleBy with the same factors, so it multiplies again from its own start.
    return actionWithDuration(duration_, endScaleX_, endScaleY_);
}
