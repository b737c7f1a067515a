// KxRotateTo turns its target to an angle (degrees, clockwise) the short way round, from its
// rotation at the start reduced to within one turn; KxRotateBy turns it by an angle from its
// rotation at the start, and can be reversed.
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxRotateTo : public KxActionInterval {
public:
    KxRotateTo(float duration, float angle);
    static KxRef<KxRotateTo> actionWithDuration(float duration, float angle);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    float dstAngle_ = 0;
    float startAngle_ = 0;
    float diffAngle_ = 0;
};

class KxRotateBy : public KxActionInterval {
public:
    KxRotateBy(float duration, float angle);
    static KxRef<KxRotateBy> actionWithDuration(float duration, float angle);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    float angle_ = 0;
    float startAngle_ = 0;
};
