// KxFiniteTimeAction: an action with a duration (seconds) that may be run backwards.
#pragma once

#include <initializer_list>

#include "engine/actions/KxAction.h"

class KxFiniteTimeAction : public KxAction {
public:
    float duration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    // A new action that undoes this one; null in the base (not reversible).
    virtual KxRef<KxFiniteTimeAction> reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

// Folds the list from the left into nested pairs made by pair(a, b), stopping at the first
// null: {a, b, c} gives pair(pair(a, b), c). An empty list or a null first action gives null,
// a list of one gives that action itself.
template <class Pair>
KxRef<KxFiniteTimeAction> kxFoldActions(std::initializer_list<KxRef<KxFiniteTimeAction>> list, Pair pair)
{
    KxRef<KxFiniteTimeAction> folded;
    for (const KxRef<KxFiniteTimeAction>& action : list) {
        if (!action)
            break;
        folded = folded ? pair(folded.get(), action.get()) : action;
    }
    return folded;
}
