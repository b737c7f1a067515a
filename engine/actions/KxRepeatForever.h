// KxRepeatForever: runs an interval action again and again; it is never done and ends only
// when it is removed. The inner action is restarted (not stopped) on the frame it finishes and
// shows progress 0 of its new round on that same frame.
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxRepeatForever : public KxAction {
public:
    // Asserts the action is there.
    explicit KxRepeatForever(KxActionInterval* action);
    static KxRef<KxRepeatForever> actionWithAction(KxActionInterval* action);

    void startWithTarget(KxNode* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    // Asserts when the inner action has no reverse that runs over time.
    KxRef<KxRepeatForever> reverse() const;
    KxRef<KxAction> copy() const override;

private:
    KxRef<KxActionInterval> other_;
};
