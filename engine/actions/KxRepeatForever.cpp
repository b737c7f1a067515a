/*
 * Runs an interval action endlessly by stepping it with the frame time and restarting it whenever
 * it reports done. The time left over at the end of a round is handed to the first step of the
 * next round.
 */
#include "KxRepeatForever.h"

#include "platform/KxAssert.h"

KxRepeatForever::KxRepeatForever(KxActionInterval* action) : other_(action)
{
    KXAssert(action, "Argument must be non-nil");
}

KxRef<KxRepeatForever> KxRepeatForever::actionWithAction(KxActionInterval* action)
{
    return kxMake<KxRepeatForever>(action);
}

void KxRepeatForever::startWithTarget(KxNode* target)
{
    KxAction::startWithTarget(target);
    other_->startWithTarget(target);
}

void KxRepeatForever::step(float dt)
{
    other_->step(dt);
    if (other_->isDone()) {
        // diff is the frame time plus the inner duration minus the inner elapsed time, measured
        // before the restart resets it.
        float diff = dt + other_->duration() - other_->elapsed();
        other_->startWithTarget(target_);
        other_->step(diff);
    }
}

KxRef<KxRepeatForever> KxRepeatForever::reverse() const
{
    // The reverse must itself be an interval action, because the cast result is what the new
    // repeat holds.
    return actionWithAction(kxRefCast<KxActionInterval>(other_->reverse()));
}

KxRef<KxAction> KxRepeatForever::copy() const
{
    return actionWithAction(kxCopy(other_.get()));
}
