// KxSprite: a node showing a rectangle of a texture as one textured, coloured quad.
// Self-drawn, it draws its quad itself when visited. Batched, it belongs to a
// KxSpriteBatchNode: its quad lives at atlasIndex in the batch's atlas, and any change marks
// it dirty so that the batch's next draw recomputes the quad in batch space. The links to the
// batch node and its atlas are not owning; the batch clears them when it lets the sprite go.
// Rectangles, offsets and vertices are kept in pixels; the rectangle also in points.
#pragma once

#include <map>
#include <string>

#include "engine/core/KxNode.h"
#include "engine/graphics/KxAnimation.h"
#include "engine/graphics/KxSpriteFrame.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/support/KxRGBAProtocol.h"
#include "engine/support/KxTypes.h"
#include "platform/KxRef.h"

class KxSpriteBatchNode;
class KxTextureAtlas;
namespace platform {
class Image;
}

inline constexpr uint32_t KxSpriteIndexNotInitialized = 0xFFFFFFFF;

// Which parts of the parent's transform a batched sprite follows.
enum : int32_t {
    KX_HONOR_PARENT_TRANSFORM_TRANSLATE = 1,
    KX_HONOR_PARENT_TRANSFORM_ROTATE = 2,
    KX_HONOR_PARENT_TRANSFORM_SCALE = 4,
    KX_HONOR_PARENT_TRANSFORM_ALL = 7,
};

// What a batched sprite's transform is made of, in pixels and degrees.
struct kxTransformValues {
    KxPoint pos;
    KxPoint scale;
    float rotation = 0;
    KxPoint ap;
    bool visible = false;
};

class KxSprite : public KxNode, public KxRGBAProtocol {
public:
    KxSprite();

    static KxRef<KxSprite> sprite();
    static KxRef<KxSprite> spriteWithTexture(KxTexture2D* texture);
    static KxRef<KxSprite> spriteWithTexture(KxTexture2D* texture, KxRect rect);
    // Null when the texture cache cannot load the file.
    static KxRef<KxSprite> spriteWithFile(const std::string& filename);
    static KxRef<KxSprite> spriteWithFile(const std::string& filename, KxRect rect);
    static KxRef<KxSprite> spriteWithSpriteFrame(KxSpriteFrame* frame);
    static KxRef<KxSprite> spriteWithSpriteFrameName(const std::string& name);
    static KxRef<KxSprite> spriteWithBatchNode(KxSpriteBatchNode* batchNode, KxRect rect);
    // Older name of spriteWithBatchNode.
    static KxRef<KxSprite> spriteWithSpriteSheet(KxSpriteBatchNode* batchNode, KxRect rect);
    // A platform image, its texture cached under the key; null when no texture can be made of
    // it. Without a key, the key is "%08X" of the image's identity.
    static KxRef<KxSprite> spriteWithCGImage(const platform::Image& image, const std::string& key);
    static KxRef<KxSprite> spriteWithCGImage(const platform::Image& image);

    // The sprite's own state as new (its node's position, tag, children and the like stay):
    // self-drawn, no texture, white, opaque, unflipped, no frame offset. Every initialiser below
    // starts with it, so a sprite can be initialised again.
    void init();
    void initWithTexture(KxTexture2D* texture);
    void initWithTexture(KxTexture2D* texture, KxRect rect);
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, KxRect rect);
    void initWithSpriteFrame(KxSpriteFrame* frame);
    void initWithSpriteFrameName(const std::string& name);
    // A null image asserts.
    bool initWithCGImage(const platform::Image& image, const std::string& key);
    bool initWithCGImage(const platform::Image& image);
    // A rectangle in points of the batch node's texture, then bound to the batch node.
    void initWithBatchNode(KxSpriteBatchNode* batchNode, KxRect rect);
    // Older name of initWithBatchNode.
    void initWithSpriteSheet(KxSpriteBatchNode* batchNode, KxRect rect) { initWithBatchNode(batchNode, rect); }
    // The same with a rectangle in pixels (not rotated, untrimmed size = its size).
    void initWithBatchNodeRectInPixels(KxSpriteBatchNode* batchNode, KxRect rect);

    // The picture: a rectangle in points, or in pixels with its rotation and untrimmed size.
    void setTextureRect(KxRect rect);
    void setTextureRectInPixels(KxRect rect, bool rotated, KxSize untrimmedSize);
    void setDisplayFrame(KxSpriteFrame* frame);
    // Frame `frameIndex` of one of the sprite's own animations.
    void setDisplayFrame(const std::string& animationName, int frameIndex);
    // Frame `frameIndex` of an animation of the shared animation cache.
    void setDisplayFrameWithAnimationName(const std::string& animationName, int frameIndex);
    bool isFrameDisplayed(KxSpriteFrame* frame) const;
    // A new frame of the current texture and rectangle.
    KxRef<KxSpriteFrame> displayedFrame() const;
    void addAnimation(KxAnimation* animation);
    KxAnimation* animationByName(const std::string& animationName) const;

    // Modes.
    void useSelfRender();
    void useBatchNode(KxSpriteBatchNode* batchNode);
    // The older name of useBatchNode.
    void useSpriteSheetRender(KxSpriteBatchNode* batchNode) { useBatchNode(batchNode); }
    // Recomputes a dirty batched sprite's quad and writes it into the atlas.
    virtual void updateTransform();
    void setDirtyRecursively(bool dirty);
    // Position (x, y), scale (x, y), rotation, anchor point and visibility as the batched
    // transform reads them.
    kxTransformValues getTransformValues() const;

    // Colour.
    kxColor3B color() const override;
    void setColor(kxColor3B color) override;
    uint8_t opacity() const override { return opacity_; }
    void setOpacity(uint8_t opacity) override;
    bool doesOpacityModifyRGB() const { return opacityModifyRGB_; }
    void setOpacityModifyRGB(bool modify);
    void updateColor();

    // Texture and blending.
    KxTexture2D* texture() const { return texture_.get(); }
    void setTexture(KxTexture2D* texture);
    void updateBlendFunc();
    kxBlendFunc blendFunc() const { return blendFunc_; }
    void setBlendFunc(kxBlendFunc blendFunc) { blendFunc_ = blendFunc; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flipX);
    bool flipY() const { return flipY_; }
    void setFlipY(bool flipY);

    KxPoint offsetPositionInPixels() const { return offsetPositionInPixels_; }
    KxRect textureRect() const { return rect_; }
    KxRect textureRectInPixels() const { return rectInPixels_; }
    bool textureRectRotated() const { return rectRotated_; }
    int32_t honorParentTransform() const { return honorParentTransform_; }
    void setHonorParentTransform(int32_t honor) { honorParentTransform_ = honor; }
    KxSpriteBatchNode* batchNode() const { return batchNode_; }
    KxTextureAtlas* textureAtlas() const { return textureAtlas_; }
    bool usesBatchNode() const { return usesBatchNode_; }
    uint32_t atlasIndex() const { return atlasIndex_; }
    void setAtlasIndex(uint32_t index) { atlasIndex_ = index; }
    bool dirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }
    const kxV3F_C4B_T2F_Quad& quad() const { return quad_; }

    // Node overrides: a batched sprite is marked dirty by every change of its geometry.
    void setPosition(KxPoint position) override;
    void setPositionInPixels(KxPoint position) override;
    void setRotation(float rotation) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setVertexZ(float vertexZ) override;
    void setAnchorPoint(KxPoint anchorPoint) override;
    void setVisible(bool visible) override;
    void setIsRelativeAnchorPoint(bool relative) override;
    using KxNode::addChild;
    void addChild(KxNode* child, int z, int tag) override;
    void removeChild(KxNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(KxNode* child, int z) override;
    void draw() override;

    std::string description() const;

protected:
    void updateTextureCoords(KxRect rect);

private:
    void setSelfRenderVertices();
    void markDirty();

    KxTextureAtlas* textureAtlas_ = nullptr;
    uint32_t atlasIndex_ = KxSpriteIndexNotInitialized;
    KxSpriteBatchNode* batchNode_ = nullptr;
    int32_t honorParentTransform_ = KX_HONOR_PARENT_TRANSFORM_ALL;
    bool dirty_ = false;
    bool recursiveDirty_ = false;
    bool hasChildren_ = false;
    kxBlendFunc blendFunc_;
    KxRef<KxTexture2D> texture_;
    bool usesBatchNode_ = false;
    KxRect rect_;
    KxRect rectInPixels_;
    bool rectRotated_ = false;
    KxPoint offsetPositionInPixels_;
    KxPoint unflippedOffsetPositionFromCenter_;
    kxV3F_C4B_T2F_Quad quad_;
    uint8_t opacity_ = 255;
    kxColor3B color_{255, 255, 255};
    kxColor3B colorUnmodified_{255, 255, 255};
    bool opacityModifyRGB_ = true;
    bool flipX_ = false;
    bool flipY_ = false;
    std::map<std::string, KxRef<KxAnimation>, std::less<>> animations_;
};
