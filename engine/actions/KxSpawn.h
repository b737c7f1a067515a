// KxSpawn: two finite-time actions run together; its duration is the longer one's. The shorter
// action is padded with a delay, so it holds its end state until the longer one ends.
#pragma once

#include <initializer_list>

#include "engine/actions/KxActionInterval.h"

class KxSpawn : public KxActionInterval {
public:
    // Asserts both actions are there.
    KxSpawn(KxFiniteTimeAction* one, KxFiniteTimeAction* two);
    static KxRef<KxSpawn> actionOne(KxFiniteTimeAction* one, KxFiniteTimeAction* two);
    // Folds the list from the left like KxSequence::actions.
    static KxRef<KxFiniteTimeAction> actions(std::initializer_list<KxRef<KxFiniteTimeAction>> list);

    void startWithTarget(KxNode* target) override;
    void stop() override;
    void update(float t) override;
    // The reverses of both padded actions, so a padding delay comes first.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    KxRef<KxFiniteTimeAction> one_;
    KxRef<KxFiniteTimeAction> two_;
};
