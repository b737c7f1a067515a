// KxProgressTimer: a node that shows part of a sprite's texture by a percentage, as a radial
// wipe about the anchor point (from 12 o'clock, either way round) or as a bar growing from
// one side. The sprite supplies texture, colour, opacity, blend function and flips; it is not
// a child and is never drawn itself. The vertices are rebuilt on every percentage change only:
// after a type or sprite change nothing is drawn until the next one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KxNode.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/support/KxTypes.h"
#include "platform/KxRef.h"

enum : int32_t {
    kKxProgressRadialCounterClockwise = 0,
    kKxProgressRadialClockwise = 1,
    kKxProgressBarLeftToRight = 2,
    kKxProgressBarRightToLeft = 3,
    kKxProgressBarBottomToTop = 4,
    kKxProgressBarTopToBottom = 5,
};

class KxProgressTimer : public KxNode {
public:
    static KxRef<KxProgressTimer> progressWithTexture(KxTexture2D* texture);
    // Null when the texture cache cannot load the file.
    static KxRef<KxProgressTimer> progressWithFile(const std::string& filename);

    // Percentage 0, type radial counter-clockwise, anchor in the middle, the sprite's size.
    void initWithTexture(KxTexture2D* texture);
    bool initWithFile(const std::string& filename);

    int32_t type() const { return type_; }
    void setType(int32_t type);
    float percentage() const { return percentage_; }
    // Clamped to 0...100; an unchanged value does nothing.
    void setPercentage(float percentage);
    KxSprite* sprite() const { return sprite_.get(); }
    void setSprite(KxSprite* sprite);

    // The vertices drawn: a fan for the radial types, a strip of four for the bars; none
    // until the first percentage change.
    int32_t vertexDataCount() const { return int32_t(vertexData_.size()); }
    const kxV2F_C4F_T2F* vertexData() const { return vertexData_.empty() ? nullptr : vertexData_.data(); }

    void updateProgress();
    // Sprite colour and opacity into every vertex, premultiplied for such textures.
    void updateColor();
    void draw() override;

private:
    void updateRadial();
    void updateBar();
    void allocate(size_t count);
    // The texture point (u, v), v down, placed in pixels; (0, 0) without a texture.
    KxPoint vertexFromTexCoord(KxPoint texCoord) const;
    // The corner of the wipe's index 0 to 3, scaled by (maxS, maxT) by the caller.
    KxPoint boundaryTexCoord(int index) const;
    // Texture coordinates and position of a vertex, then the sprite's flips.
    void setVertex(size_t i, KxPoint texCoord);

    int32_t type_ = kKxProgressRadialCounterClockwise;
    float percentage_ = 0;
    KxRef<KxSprite> sprite_;
    std::vector<kxV2F_C4F_T2F> vertexData_;
};
