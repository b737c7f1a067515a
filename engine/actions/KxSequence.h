// KxSequence: two finite-time actions run one after the other; its duration is the sum. Each
// inner action is started when the sequence reaches it, and finished (updated with 1 and
// stopped) when the sequence moves past it, also when a long frame jumps over it whole.
// Longer scripts are nested pairs: actions({a, b, c}) is ((a then b) then c).
#pragma once

#include <initializer_list>

#include "engine/actions/KxActionInterval.h"

class KxSequence : public KxActionInterval {
public:
    // Asserts both actions are there.
    KxSequence(KxFiniteTimeAction* one, KxFiniteTimeAction* two);
    static KxRef<KxSequence> actionOne(KxFiniteTimeAction* one, KxFiniteTimeAction* two);
    // Folds the list from the left, stopping at the first null; an empty list (or a null first
    // action) gives null and a list of one gives that action itself.
    static KxRef<KxFiniteTimeAction> actions(std::initializer_list<KxRef<KxFiniteTimeAction>> list);

    void startWithTarget(KxNode* target) override;
    // Stops both inner actions, whatever their state.
    void stop() override;
    void update(float t) override;
    // The reverse of the second, then the reverse of the first.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    KxRef<KxFiniteTimeAction> actions_[2];
    float split_ = 0;  // share of the duration taken by the first action
    int last_ = -1;    // the inner action updated last; -1 before the first update
};
