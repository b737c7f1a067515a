// KxSpriteBatchNode draws every sprite below it (its children and their sprite children, to
// any depth) from one texture with one draw call per kKxQuadsPerDrawCall sprites. Each such
// descendant owns one quad of the batch's atlas; the atlas order is the drawing order, the
// in-order walk of the subtree by z-order, and the flat descendants list keeps that order so
// that a sprite's place in it is its atlas index. Sprites mark themselves dirty when they
// change; draw rewrites the dirty quads, then draws the atlas.
#pragma once

#include <string>

#include "engine/core/KxNode.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxTextureAtlas.h"
#include "engine/support/KxArray.h"
#include "engine/support/KxTypes.h"
#include "platform/KxRef.h"

inline constexpr uint32_t kKxDefaultSpriteBatchCapacity = 29;

class KxSpriteBatchNode : public KxNode {
public:
    KxSpriteBatchNode() = default;
    // Returns every descendant to self-drawing: sprites held elsewhere must not keep the link.
    ~KxSpriteBatchNode() override;

    static KxRef<KxSpriteBatchNode> batchNodeWithTexture(KxTexture2D* texture,
                                                          uint32_t capacity = kKxDefaultSpriteBatchCapacity);
    // The texture comes from the texture cache; without it the batch draws nothing.
    static KxRef<KxSpriteBatchNode> batchNodeWithFile(const std::string& file,
                                                       uint32_t capacity = kKxDefaultSpriteBatchCapacity);
    // Older names of the two above.
    static KxRef<KxSpriteBatchNode> spriteSheetWithTexture(KxTexture2D* texture,
                                                            uint32_t capacity = kKxDefaultSpriteBatchCapacity);
    static KxRef<KxSpriteBatchNode> spriteSheetWithFile(const std::string& file,
                                                         uint32_t capacity = kKxDefaultSpriteBatchCapacity);
    void initWithTexture(KxTexture2D* texture, uint32_t capacity);
    void initWithFile(const std::string& file, uint32_t capacity);

    KxTextureAtlas* textureAtlas() const { return textureAtlas_.get(); }
    void setTextureAtlas(KxTextureAtlas* atlas) { textureAtlas_ = atlas; }
    kxBlendFunc blendFunc() const { return blendFunc_; }
    void setBlendFunc(kxBlendFunc blendFunc) { blendFunc_ = blendFunc; }
    // The sprites drawn, in atlas order.
    KxArray* descendants() const { return descendants_.get(); }
    KxTexture2D* texture() const { return textureAtlas_ ? textureAtlas_->texture() : nullptr; }
    void setTexture(KxTexture2D* texture);
    void updateBlendFunc();

    // Children must be sprites on the batch's texture.
    using KxNode::addChild;
    void addChild(KxNode* child, int z, int tag) override;
    void removeChild(KxNode* child, bool cleanup) override;
    void removeChildAtIndex(uint32_t index, bool cleanup);
    // Every descendant, not only the direct children, goes back to drawing itself.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(KxNode* child, int z) override;
    void visit() override;
    void draw() override;

    // Atlas bookkeeping, also used by sprites for their own children.
    uint32_t atlasIndexForChild(KxSprite* sprite, int z) const;
    uint32_t highestAtlasIndexInChild(KxSprite* sprite) const;
    uint32_t lowestAtlasIndexInChild(KxSprite* sprite) const;
    // Renumbers a subtree (or, given the batch itself, every descendant) in atlas order
    // without moving quads; returns the next free index.
    uint32_t rebuildIndexInOrder(KxNode* node, uint32_t index);
    void insertChild(KxSprite* sprite, uint32_t index);
    void removeSpriteFromAtlas(KxSprite* sprite);
    void increaseAtlasCapacity();

    // A sprite of the batch's texture, bound to the batch but not added to it.
    KxRef<KxSprite> createSpriteWithRect(KxRect rect);
    void initSprite(KxSprite* sprite, KxRect rect);

private:
    KxRef<KxTextureAtlas> textureAtlas_;
    kxBlendFunc blendFunc_;
    KxRef<KxArray> descendants_;
};

// The older name of the class.
using KxSpriteSheet = KxSpriteBatchNode;
