/*
 * Runs an inner finite-time action a fixed number of rounds inside one interval. The interval's
 * progress, multiplied by the round count, is split into whole rounds, counted in total_, and a
 * fraction passed to the inner action. Each round boundary finishes, stops and restarts the inner
 * action.
 */
#include "KxRepeat.h"

#include <cmath>

#include "platform/KxAssert.h"

namespace {
float repeatedDuration(KxFiniteTimeAction* action, uint32_t times)
{
    KXAssert(action, "Argument must be non-nil");
    // For example, an inner action of 0.5 s repeated 3 times lasts 1.5 s.
    return action->duration() * float(times);
}
}  // namespace

KxRepeat::KxRepeat(KxFiniteTimeAction* action, uint32_t times)
    : KxActionInterval(repeatedDuration(action, times)), times_(times), other_(action)
{
}

KxRef<KxRepeat> KxRepeat::actionWithAction(KxFiniteTimeAction* action, uint32_t times)
{
    return kxMake<KxRepeat>(action, times);
}

void KxRepeat::startWithTarget(KxNode* target)
{
    // The round count is reset on each start, so a restarted repeat runs every round again.
    total_ = 0;
    KxActionInterval::startWithTarget(target);
    other_->startWithTarget(target);
}

void KxRepeat::stop()
{
    other_->stop();
    KxActionInterval::stop();
}

void KxRepeat::update(float dt)
{
    // Trace with times 3: at dt = 0.5, t = 1.5 is above 0 + 1, so round 0 is finished, total
    // becomes 1, and the inner action restarts at 1.5 − 1 = 0.5.
    float t = float(times_) * dt;
    if (t > float(total_) + 1) {
        other_->update(1);
        ++total_;
        other_->stop();
        // Restarting on the same target begins the next round from the state the last round left
        // behind.
        other_->startWithTarget(target_);
        // The value may exceed 1 after a long frame; the next frames complete the rounds.
        other_->update(total_ == times_ ? 0 : t - float(total_));
    } else if (dt == 1) {
        // This branch is reached only when dt is exactly 1 without crossing the next boundary. For
        // example, with times 3 and two rounds done, t = 3 is not above 3, so the last round is
        // counted and ended here.
        ++total_;
        other_->update(1);
    } else {
        // Inside a round only the fraction is passed. For example, with times 3 at dt = 0.4, t =
        // 1.2 gives 0.2.
        other_->update(std::fmod(t, 1.0f));
    }
}

bool KxRepeat::isDone() const
{
    return total_ == times_;
}

KxRef<KxFiniteTimeAction> KxRepeat::reverse() const
{
    return actionWithAction(other_->reverse(), times_);
}

KxRef<KxAction> KxRepeat::copy() const
{
    return actionWithAction(kxCopy(other_.get()), times_);
}
