// KxBezierBy moves its target along a cubic Bezier curve whose control points and end are
// given relative to the start; KxBezierTo takes them as absolute points (kept, so a restarted
// or copied one still follows the same curve).
#pragma once

#include "engine/actions/KxActionInterval.h"
#include "platform/KxGeometry.h"

struct kxBezierConfig {
    KxPoint endPosition;
    KxPoint controlPoint_1;
    KxPoint controlPoint_2;
};

class KxBezierBy : public KxActionInterval {
public:
    KxBezierBy(float duration, const kxBezierConfig& bezier);
    static KxRef<KxBezierBy> actionWithDuration(float duration, const kxBezierConfig& bezier);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    // The same class along the curve run backwards: end -E, controls C2 - E and C1 - E.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

protected:
    kxBezierConfig config_;
    KxPoint startPosition_;
};

class KxBezierTo : public KxBezierBy {
public:
    KxBezierTo(float duration, const kxBezierConfig& bezier);
    static KxRef<KxBezierTo> actionWithDuration(float duration, const kxBezierConfig& bezier);

    void startWithTarget(KxNode* target) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    kxBezierConfig absolute_;
};
