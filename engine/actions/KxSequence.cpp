/*
 * Chains two finite-time actions inside one interval. At start, the first action's share of the
 * duration gives a split point. Each update maps t to one inner action and its own progress,
 * starting that action when the sequence reaches it and finishing the previous one. last_ records
 * which action was updated most recently.
 */
#include "KxSequence.h"

#include "platform/KxAssert.h"

namespace {
float sumOfDurations(KxFiniteTimeAction* one, KxFiniteTimeAction* two)
{
    KXAssert(one, "Sequence: argument one must be non-nil");
    KXAssert(two, "Sequence: argument two must be non-nil");
    return one->duration() + two->duration();
}
}  // namespace

KxSequence::KxSequence(KxFiniteTimeAction* one, KxFiniteTimeAction* two)
    : KxActionInterval(sumOfDurations(one, two)), actions_{one, two}
{
}

KxRef<KxSequence> KxSequence::actionOne(KxFiniteTimeAction* one, KxFiniteTimeAction* two)
{
    return kxMake<KxSequence>(one, two);
}

KxRef<KxFiniteTimeAction> KxSequence::actions(std::initializer_list<KxRef<KxFiniteTimeAction>> list)
{
    return kxFoldActions(list, [](KxFiniteTimeAction* a, KxFiniteTimeAction* b) {
        return KxRef<KxFiniteTimeAction>(actionOne(a, b));
    });
}

void KxSequence::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    // For example, 1 s followed by 3 s gives a split of 0.25.
    split_ = actions_[0]->duration() / duration_;
    // Resetting last_ on each start lets a restarted sequence start its inner actions again.
    last_ = -1;
}

void KxSequence::stop()
{
    actions_[0]->stop();
    actions_[1]->stop();
    KxActionInterval::stop();
}

void KxSequence::update(float t)
{
    int found;
    float newT;
    if (t >= split_) {
        found = 1;
        // A split of 1 means the second action has zero duration, so it is given 1 rather than a
        // division by zero. For example, with split 0.25, t = 0.625 gives (0.625 − 0.25) / 0.75 =
        // 0.5.
        newT = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    } else {
        found = 0;
        // A split of 0 means the first action takes no time. t is then never below it, so this is
        // only a guard against division by zero.
        newT = split_ == 0 ? 1 : t / split_;
    }
    if (found == 1 && last_ == -1) {
        // The first action was jumped over: it still runs to its end.
        actions_[0]->startWithTarget(target_);
        actions_[0]->update(1);
        actions_[0]->stop();
    }
    if (last_ != found) {
        if (last_ != -1) {
            // Leaving an action completes it with 1 before stopping it, so a frame that crosses
            // the split never leaves it part-way.
            actions_[last_]->update(1);
            actions_[last_]->stop();
        }
        actions_[found]->startWithTarget(target_);
    }
    actions_[found]->update(newT);
    last_ = found;
}

KxRef<KxFiniteTimeAction> KxSequence::reverse() const
{
    // Each half is reversed and the order is swapped, so the reversed second half runs first.
    return actionOne(actions_[1]->reverse(), actions_[0]->reverse());
}

KxRef<KxAction> KxSequence::copy() const
{
    return actionOne(kxCopy(actions_[0].get()), kxCopy(actions_[1].get()));
}
