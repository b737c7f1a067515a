// Transitions that split the whole picture (both scenes, since the grid runs on the
// transition itself) into three columns or rows that slide apart, swap the scenes while
// apart, and come back together showing the incoming scene; eased in and out.
#pragma once

#include "engine/effects/KxTransitionScene.h"

class KxTransitionSplitCols : public KxTransitionScene, public KxTransitionEaseScene {
public:
    static KxRef<KxTransitionSplitCols> transitionWithDuration(float duration, KxScene* scene);
    void onEnter() override;
    // The split over half the duration.
    virtual KxRef<KxActionInterval> action();
    // Eased in and out, rate 3.
    KxRef<KxActionInterval> easeActionWithAction(KxActionInterval* action) override;
};

class KxTransitionSplitRows : public KxTransitionSplitCols {
public:
    static KxRef<KxTransitionSplitRows> transitionWithDuration(float duration, KxScene* scene);
    KxRef<KxActionInterval> action() override;
};
