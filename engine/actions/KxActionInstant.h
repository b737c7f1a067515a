// KxActionInstant: an action that does its whole work when it is started (so an instant action
// run on a node acts inside runAction, and one in a sequence when the sequence reaches it) and
// is done at its first step. Its duration is 0; its reverse is a copy unless a subclass says
// otherwise.
#pragma once

#include "engine/actions/KxFiniteTimeAction.h"

class KxActionInstant : public KxFiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float) override { update(1); }
    void update(float) override {}
    KxRef<KxFiniteTimeAction> reverse() const override { return kxRefCast<KxFiniteTimeAction>(copy()); }
    KxRef<KxAction> copy() const override { return kxMake<KxActionInstant>(); }
};
