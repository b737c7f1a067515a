/*
 * Runs two finite-time actions side by side over the longer of their durations. The shorter action
 * is wrapped in a sequence with a delay, so both inner actions have equal length. One t can then
 * drive both, and start, stop and update are forwarded to each.
 */
#include "KxSpawn.h"

#include <algorithm>

#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxSequence.h"
#include "platform/KxAssert.h"

namespace {
float longerDuration(KxFiniteTimeAction* one, KxFiniteTimeAction* two)
{
    KXAssert(one, "Spawn: argument one must be non-nil");
    KXAssert(two, "Spawn: argument two must be non-nil");
    return std::max(one->duration(), two->duration());
}

// The action followed by a delay that makes it last the given time.
KxRef<KxFiniteTimeAction> padded(KxFiniteTimeAction* action, float duration)
{
    // An action that is already long enough, including one of equal length, is used as it is.
    if (action->duration() >= duration)
        return action;
    // For example, 1 s against 3 s becomes a sequence of the 1 s action and a 2 s delay.
    return KxSequence::actionOne(action, KxDelayTime::actionWithDuration(duration - action->duration()));
}
}  // namespace

KxSpawn::KxSpawn(KxFiniteTimeAction* one, KxFiniteTimeAction* two)
    : KxActionInterval(longerDuration(one, two)),
      one_(padded(one, two->duration())),
      two_(padded(two, one->duration()))
{
}

KxRef<KxSpawn> KxSpawn::actionOne(KxFiniteTimeAction* one, KxFiniteTimeAction* two)
{
    return kxMake<KxSpawn>(one, two);
}

KxRef<KxFiniteTimeAction> KxSpawn::actions(std::initializer_list<KxRef<KxFiniteTimeAction>> list)
{
    return kxFoldActions(list, [](KxFiniteTimeAction* a, KxFiniteTimeAction* b) {
        return KxRef<KxFiniteTimeAction>(actionOne(a, b));
    });
}

void KxSpawn::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void KxSpawn::stop()
{
    one_->stop();
    two_->stop();
    KxActionInterval::stop();
}

void KxSpawn::update(float t)
{
    // Both padded actions last the whole spawn, so the same progress fits both.
    one_->update(t);
    two_->update(t);
}

KxRef<KxFiniteTimeAction> KxSpawn::reverse() const
{
    // Reversing a padded sequence puts the delay first, so the shorter reversed action ends
    // together with the longer one.
    return actionOne(one_->reverse(), two_->reverse());
}

KxRef<KxAction> KxSpawn::copy() const
{
    return actionOne(kxCopy(one_.get()), kxCopy(two_.get()));
}
