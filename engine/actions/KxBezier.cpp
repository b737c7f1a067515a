/*
 * Moves the target along a cubic Bezier curve whose control points and end are offsets from the
 * start position. KxBezierBy keeps relative points. KxBezierTo keeps absolute points and turns
 * them into offsets from wherever the target is when it starts.
 */
#include "KxBezier.h"

#include <cmath>

#include "engine/core/KxNode.h"
#include "engine/support/KxPointExtension.h"

namespace {
// The cubic Bezier polynomial of one coordinate.
float bezierat(float a, float b, float c, float d, float t)
{
    return std::pow(1 - t, 3.0f) * a + 3 * t * (1 - t) * (1 - t) * b + 3 * t * t * (1 - t) * c +
           std::pow(t, 3.0f) * d;
}

// The same curve traced backwards, as offsets from the old end: the new end is -end, and the two
// control points swap, each shifted by -end.
kxBezierConfig reversed(const kxBezierConfig& c)
{
    return {kxpNeg(c.endPosition), kxpSub(c.controlPoint_2, c.endPosition),
            kxpSub(c.controlPoint_1, c.endPosition)};
}
}  // namespace

KxBezierBy::KxBezierBy(float duration, const kxBezierConfig& bezier) : KxActionInterval(duration), config_(bezier) {}

KxRef<KxBezierBy> KxBezierBy::actionWithDuration(float duration, const kxBezierConfig& bezier)
{
    return kxMake<KxBezierBy>(duration, bezier);
}

void KxBezierBy::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    startPosition_ = target->position();
}

void KxBezierBy::update(float t)
{
    const KxPoint c1 = config_.controlPoint_1, c2 = config_.controlPoint_2, e = config_.endPosition;
    // The curve starts at 0, so t 0 gives the start position and t 1 gives start + end. With end x
    // 100 and t 0.5, x = 0.375 c1 + 0.375 c2 + 12.5.
    float x = bezierat(0, c1.x, c2.x, e.x, t);
    float y = bezierat(0, c1.y, c2.y, e.y, t);
    target_->setPosition(kxpAdd(startPosition_, kxp(x, y)));
}

KxRef<KxFiniteTimeAction> KxBezierBy::reverse() const
{
    return actionWithDuration(duration_, reversed(config_));
}

KxRef<KxAction> KxBezierBy::copy() const
{
    return actionWithDuration(duration_, config_);
}

KxBezierTo::KxBezierTo(float duration, const kxBezierConfig& bezier) : KxBezierBy(duration, bezier), absolute_(bezier) {}

KxRef<KxBezierTo> KxBezierTo::actionWithDuration(float duration, const kxBezierConfig& bezier)
{
    return kxMake<KxBezierTo>(duration, bezier);
}

void KxBezierTo::startWithTarget(KxNode* target)
{
    KxBezierBy::startWithTarget(target);
    // Recomputed from absolute_ on every start, so the same action started from another position
    // still ends at the absolute point.
    config_ = {kxpSub(absolute_.endPosition, startPosition_), kxpSub(absolute_.controlPoint_1, startPosition_),
               kxpSub(absolute_.controlPoint_2, startPosition_)};
}

KxRef<KxFiniteTimeAction> KxBezierTo::reverse() const
{
    return actionWithDuration(duration_, reversed(config_));
}

KxRef<KxAction> KxBezierTo::copy() const
{
    return actionWithDuration(duration_, absolute_);
}
