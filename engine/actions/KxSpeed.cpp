/*
 * Forwards its lifecycle to an interval action and multiplies each frame time by a speed before
 * passing it on. Whether it is done depends only on the inner action.
 */
#include "KxSpeed.h"

#include "platform/KxAssert.h"

KxSpeed::KxSpeed(KxActionInterval* action, float speed) : other_(action), speed_(speed)
{
    KXAssert(action, "Argument must be non-nil");
}

KxRef<KxSpeed> KxSpeed::actionWithAction(KxActionInterval* action, float speed)
{
    return kxMake<KxSpeed>(action, speed);
}

void KxSpeed::startWithTarget(KxNode* target)
{
    KxAction::startWithTarget(target);
    other_->startWithTarget(target);
}

void KxSpeed::stop()
{
    other_->stop();
    KxAction::stop();
}

void KxSpeed::step(float dt)
{
    // The speed is read on every step, so setSpeed takes effect at once. For example, speed 2 with
    // a 0.016 s frame steps the inner action by 0.032 s.
    other_->step(dt * speed_);
}

bool KxSpeed::isDone() const
{
    return other_->isDone();
}

KxRef<KxSpeed> KxSpeed::reverse() const
{
    // The speed is kept, and the cast requires the inner reverse to be an interval action.
    return actionWithAction(kxRefCast<KxActionInterval>(other_->reverse()), speed_);
}

KxRef<KxAction> KxSpeed::copy() const
{
    return actionWithAction(kxCopy(other_.get()), speed_);
}
