// KxMotionStreak: a node that leaves a fading ribbon behind itself as it moves. Every frame it
// feeds its world position to its ribbon (a child, shifted back by that position so that its
// world-space points land in place) whenever it has moved more than the minimum segment since
// the last point, and advances the ribbon's time.
#pragma once

#include <string>

#include "engine/core/KxNode.h"
#include "engine/misc/KxRibbon.h"
#include "platform/KxRef.h"

class KxMotionStreak : public KxNode {
public:
    // fade: seconds a point takes to fade; minSeg: points moved before a new point is added;
    // width and length (one texture repeat along the strip) in points.
    static KxRef<KxMotionStreak> streakWithFade(float fade, float minSeg, const std::string& image, float width,
                                                float length, kxColor4B color);
    void initWithFade(float fade, float minSeg, const std::string& image, float width, float length,
                      kxColor4B color);

    void update(float dt) override;

    KxRibbon* ribbon() const { return ribbon_.get(); }
    KxTexture2D* texture() const { return ribbon_->texture(); }
    void setTexture(KxTexture2D* texture) { ribbon_->setTexture(texture); }
    kxBlendFunc blendFunc() const { return ribbon_->blendFunc(); }
    void setBlendFunc(kxBlendFunc blendFunc) { ribbon_->setBlendFunc(blendFunc); }

private:
    KxRef<KxRibbon> ribbon_;
    float segThreshold_ = 0;
    float width_ = 0;
    KxPoint lastLocation_;
};
