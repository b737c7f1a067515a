// KxScaleTo scales its target from its scales at the start to given ones (a node scales about
// its anchor point); KxScaleBy to its start scales times given factors, and can be reversed.
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxScaleTo : public KxActionInterval {
public:
    KxScaleTo(float duration, float scale);
    KxScaleTo(float duration, float scaleX, float scaleY);
    static KxRef<KxScaleTo> actionWithDuration(float duration, float scale);
    static KxRef<KxScaleTo> actionWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

protected:
    float startScaleX_ = 0;
    float startScaleY_ = 0;
    float endScaleX_ = 0;
    float endScaleY_ = 0;
    float deltaX_ = 0;
    float deltaY_ = 0;
};

class KxScaleBy : public KxScaleTo {
public:
    using KxScaleTo::KxScaleTo;
    static KxRef<KxScaleBy> actionWithDuration(float duration, float scale);
    static KxRef<KxScaleBy> actionWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(KxNode* target) override;
    // The reciprocal factors.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;
};
