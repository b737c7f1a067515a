// KxMoveTo moves its target in a straight line from where it is at the start to a point;
// KxMoveBy moves it by an offset from wherever it is at the start, and can be reversed.
// Progress beyond 0..1 (from an ease) extrapolates along the line.
#pragma once

#include "engine/actions/KxActionInterval.h"
#include "platform/KxGeometry.h"

class KxMoveTo : public KxActionInterval {
public:
    KxMoveTo(float duration, KxPoint position);
    static KxRef<KxMoveTo> actionWithDuration(float duration, KxPoint position);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

protected:
    KxPoint endPosition_;
    KxPoint startPosition_;
    KxPoint delta_;
};

class KxMoveBy : public KxMoveTo {
public:
    KxMoveBy(float duration, KxPoint delta);
    static KxRef<KxMoveBy> actionWithDuration(float duration, KxPoint delta);

    void startWithTarget(KxNode* target) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;
};
