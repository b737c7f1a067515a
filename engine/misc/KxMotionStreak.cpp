/*
 * Creates the streak's ribbon child and, each frame, feeds it the node's world position once the
 * node has moved past the minimum segment.
 */
#include "KxMotionStreak.h"

#include "engine/support/KxPointExtension.h"

KxRef<KxMotionStreak> KxMotionStreak::streakWithFade(float fade, float minSeg, const std::string& image,
                                                     float width, float length, kxColor4B color)
{
    auto streak = kxMake<KxMotionStreak>();
    streak->initWithFade(fade, minSeg, image, width, length, color);
    return streak;
}

void KxMotionStreak::initWithFade(float fade, float minSeg, const std::string& image, float width, float length,
                                  kxColor4B color)
{
    segThreshold_ = minSeg;
    width_ = width;
    lastLocation_ = KxPointZero;
    ribbon_ = KxRibbon::ribbonWithWidth(width, image, length, color, fade);
    addChild(ribbon_.get());
    // The per-frame update starts here, so the streak tracks motion only after this init.
    scheduleUpdate();
}

void KxMotionStreak::update(float dt)
{
    KxPoint location = convertToWorldSpace(KxPointZero);
    ribbon_->setPosition(kxpNeg(location));
    // The distance must exceed the threshold: with minSeg 10, a move from (0,0) to (6,8) is
    // exactly 10 and adds no point.
    if (kxpDistance(lastLocation_, location) > segThreshold_) {
        ribbon_->addPointAt(location, width_);
        lastLocation_ = location;
    }
    // The ribbon's time advances every frame, so old points keep fading even while the node is
    // still.
    ribbon_->update(dt);
}
