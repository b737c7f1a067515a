// KxRibbon: a textured strip through a sequence of points, each giving the strip's centre and
// width. The texture repeats every textureLength pixels along the strip, and each point fades
// out fadeTime seconds (of ribbon time, advanced by update) after it was added. Points are
// kept in 50-point segments; finished segments are pooled and reused, so steady use stops
// allocating. The ribbon does not schedule itself: its owner calls update.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KxNode.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/misc/KxRibbonSegment.h"
#include "engine/support/KxTypes.h"
#include "platform/KxRef.h"

class KxRibbon : public KxNode {
public:
    // The texture comes from the texture cache (none when the image cannot be loaded) and
    // repeats in both directions.
    static KxRef<KxRibbon> ribbonWithWidth(float width, const std::string& image, float length, kxColor4B color,
                                           float fade);
    void initWithWidth(float width, const std::string& image, float length, kxColor4B color, float fade);

    // Location and width in points. The first point only records where the strip starts; the
    // second adds the start edge and itself.
    void addPointAt(KxPoint location, float width);
    void update(float dt) override;
    void draw() override;

    // (x cos a - y sin a, x sin a + y cos a).
    static KxPoint rotatePoint(KxPoint point, float rotation);
    // Positive on one side of the line l1-l2, negative on the other, 0 on it.
    static float sideOfLine(KxPoint p, KxPoint l1, KxPoint l2);

    KxTexture2D* texture() const { return texture_.get(); }
    // Also sizes the node to the texture's content.
    void setTexture(KxTexture2D* texture);
    float textureLength() const { return textureLength_; }
    void setTextureLength(float length) { textureLength_ = length; }
    kxColor4B color() const { return color_; }
    void setColor(kxColor4B color) { color_ = color; }
    kxBlendFunc blendFunc() const { return blendFunc_; }
    void setBlendFunc(kxBlendFunc blendFunc) { blendFunc_ = blendFunc; }
    float curTime() const { return curTime_; }
    // In drawing order; the last is the one being filled.
    const std::vector<KxRef<KxRibbonSegment>>& segments() const { return segments_; }
    const std::vector<KxRef<KxRibbonSegment>>& deletedSegments() const { return deletedSegments_; }

private:
    std::vector<KxRef<KxRibbonSegment>> segments_;
    std::vector<KxRef<KxRibbonSegment>> deletedSegments_;
    KxPoint lastPoint1_;
    KxPoint lastPoint2_;
    KxPoint lastLocation_;
    float texVPos_ = 0;
    float curTime_ = 0;
    float fadeTime_ = 0;
    float delta_ = 0;
    float lastWidth_ = 0;
    bool pastFirstPoint_ = false;
    KxRef<KxTexture2D> texture_;
    float textureLength_ = 0;
    kxColor4B color_;
    kxBlendFunc blendFunc_{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
};
