/*
 * Keeps the batch's atlas and its flat descendants list in step as sprites come and go, so that a
 * sprite's place in the list always equals its quad's index in the atlas. addChild and removeChild
 * first update the node tree, then insertChild or removeSpriteFromAtlas move quads and shift the
 * indices of every later sprite by one. atlasIndexForChild and the highest and lowest helpers work
 * out where a subtree's quads sit from that in-order layout. draw asks each descendant, in atlas
 * order, to rewrite its quad if dirty, then draws the atlas with one texture and blend function.
 */
#include "KxSpriteBatchNode.h"

#include <algorithm>

#include "engine/effects/KxGridBase.h"
#include "engine/graphics/KxTextureCache.h"
#include "platform/KxAssert.h"

namespace {

// Reads the array's storage directly with no bounds check, so index must be below the array's
// count.
KxSprite* spriteAt(const KxArray* array, uint32_t index)
{
    return static_cast<KxSprite*>(array->data()->arr[index]);
}

} // namespace

KxSpriteBatchNode::~KxSpriteBatchNode()
{
    // descendants_ is still null if neither initialiser ran.
    if (descendants_)
        for (KxObject* sprite : *descendants_)
            static_cast<KxSprite*>(sprite)->useSelfRender();
}

KxRef<KxSpriteBatchNode> KxSpriteBatchNode::batchNodeWithTexture(KxTexture2D* texture, uint32_t capacity)
{
    auto batch = kxMake<KxSpriteBatchNode>();
    batch->initWithTexture(texture, capacity);
    return batch;
}

KxRef<KxSpriteBatchNode> KxSpriteBatchNode::batchNodeWithFile(const std::string& file, uint32_t capacity)
{
    auto batch = kxMake<KxSpriteBatchNode>();
    batch->initWithFile(file, capacity);
    return batch;
}

KxRef<KxSpriteBatchNode> KxSpriteBatchNode::spriteSheetWithTexture(KxTexture2D* texture, uint32_t capacity)
{
    return batchNodeWithTexture(texture, capacity);
}

KxRef<KxSpriteBatchNode> KxSpriteBatchNode::spriteSheetWithFile(const std::string& file, uint32_t capacity)
{
    return batchNodeWithFile(file, capacity);
}

void KxSpriteBatchNode::initWithTexture(KxTexture2D* texture, uint32_t capacity)
{
    // The default is set first so that updateBlendFunc, which only ever switches to straight-alpha
    // blending, has a value to keep for a premultiplied texture.
    blendFunc_ = kKxBlendFuncDefault;
    textureAtlas_ = kxMake<KxTextureAtlas>();
    KXAssert(textureAtlas_->initWithTexture(texture, capacity), "Invalid capacity for KxSpriteBatchNode");
    updateBlendFunc();
    // Both lists are sized up front to the atlas capacity, since each descendant takes exactly one
    // quad.
    children_ = KxArray::arrayWithCapacity(capacity);
    descendants_ = KxArray::arrayWithCapacity(capacity);
}

void KxSpriteBatchNode::initWithFile(const std::string& file, uint32_t capacity)
{
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(file);
    initWithTexture(texture.get(), capacity);
}

void KxSpriteBatchNode::setTexture(KxTexture2D* texture)
{
    textureAtlas_->setTexture(texture);
    updateBlendFunc();
}

void KxSpriteBatchNode::updateBlendFunc()
{
    KxTexture2D* t = texture();
    if (!t || !t->hasPremultipliedAlpha())
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

// Follows the last child down, because the last child's subtree is laid out last; for A at 3 with
// children B (z -1) at 2 and C (z 1) at 4, and C's child D at 5, the walk goes A, C, D and returns
// 5.
uint32_t KxSpriteBatchNode::highestAtlasIndexInChild(KxSprite* sprite) const
{
    KxArray* children = sprite->children();
    if (!children || children->count() == 0)
        return sprite->atlasIndex();
    return highestAtlasIndexInChild(static_cast<KxSprite*>(children->lastObject()));
}

uint32_t KxSpriteBatchNode::lowestAtlasIndexInChild(KxSprite* sprite) const
{
    KxArray* children = sprite->children();
    if (!children || children->count() == 0)
        return sprite->atlasIndex();
    // Follows the first child down instead; in the same example it goes A, B and returns 2.
    return lowestAtlasIndexInChild(spriteAt(children, 0));
}

// Expects the sprite already placed among its parent's children, which addChild does before
// calling this. Under the batch, the first child gets 0 and any other goes just past its previous
// sibling's subtree. Under a sprite parent with no earlier sibling, a negative z takes the
// parent's own index (the parent moves up one on insertion) and otherwise the one after it. With
// an earlier sibling on the same side of zero, it follows that sibling's subtree; else it follows
// the parent: parent at 4, previous sibling z -1, new z 2 gives 5.
uint32_t KxSpriteBatchNode::atlasIndexForChild(KxSprite* sprite, int z) const
{
    KxNode* parent = sprite->parent();
    KxArray* siblings = parent->children();
    uint32_t i = siblings->indexOfObject(sprite);
    KxSprite* previous = i > 0 ? spriteAt(siblings, i - 1) : nullptr;
    if (parent == this)
        return previous ? highestAtlasIndexInChild(previous) + 1 : 0;
    auto* parentSprite = static_cast<KxSprite*>(parent);
    if (!previous)
        return z < 0 ? parentSprite->atlasIndex() : parentSprite->atlasIndex() + 1;
    bool sameSide = (previous->zOrder() < 0) == (z < 0);
    return sameSide ? highestAtlasIndexInChild(previous) + 1 : parentSprite->atlasIndex() + 1;
}

// Numbers in-order: the negative-z children first, then the node itself, then the rest, each
// subtree recursively; the batch gets no number since it has no quad of its own.
uint32_t KxSpriteBatchNode::rebuildIndexInOrder(KxNode* node, uint32_t index)
{
    KxArray* children = node->children();
    uint32_t count = children ? children->count() : 0;
    uint32_t i = 0;
    for (; i < count && static_cast<KxNode*>(children->objectAtIndex(i))->zOrder() < 0; ++i)
        index = rebuildIndexInOrder(static_cast<KxNode*>(children->objectAtIndex(i)), index);
    if (node != this)
        static_cast<KxSprite*>(node)->setAtlasIndex(index++);
    for (; i < count; ++i)
        index = rebuildIndexInOrder(static_cast<KxNode*>(children->objectAtIndex(i)), index);
    return index;
}

void KxSpriteBatchNode::increaseAtlasCapacity()
{
    // A third more each time, but never past what one atlas holds: a full atlas just short of
    // the limit grows to the limit rather than failing.
    const uint32_t capacity = textureAtlas_->capacity();
    // The +1 keeps small atlases growing: capacity 0 becomes 1, 2 becomes 4, 29 becomes 40. Once
    // capacity is already at the maximum, quantity equals capacity and the assert fires.
    const uint32_t quantity = std::min((capacity + 1) * 4 / 3, kKxTextureAtlasMaxCapacity);
    KXAssert(quantity > capacity && textureAtlas_->resizeCapacity(quantity),
             "XXX: SpriteSheet#increaseAtlasCapacity SHALL handle this assert (a batch holds at most 16384 sprites)");
}

void KxSpriteBatchNode::insertChild(KxSprite* sprite, uint32_t index)
{
    sprite->useBatchNode(this);
    sprite->setAtlasIndex(index);
    // The quad put into the atlas below is whatever the sprite held until now; dirty makes the
    // next draw rewrite it in batch space.
    sprite->setDirty(true);
    // Grown only when exactly full, right before the one quad that would not fit.
    if (textureAtlas_->totalQuads() == textureAtlas_->capacity())
        increaseAtlasCapacity();
    textureAtlas_->insertQuad(sprite->quad(), index);
    descendants_->insertObject(sprite, index);
    // The atlas insert shifted every later quad up by one, so every later sprite's stored index is
    // raised to match.
    for (uint32_t i = index + 1; i < descendants_->count(); ++i) {
        KxSprite* later = spriteAt(descendants_.get(), i);
        later->setAtlasIndex(later->atlasIndex() + 1);
    }
    // The sprite's own children go in after it, each placed from its z relative to the sprite's
    // now-final index, so the whole subtree enters in in-order layout.
    if (KxArray* children = sprite->children())
        for (KxObject* object : *children) {
            auto* child = static_cast<KxSprite*>(object);
            insertChild(child, atlasIndexForChild(child, child->zOrder()));
        }
}

void KxSpriteBatchNode::removeSpriteFromAtlas(KxSprite* sprite)
{
    // The index is read before the sprite goes back to self-drawing, while it still names the
    // sprite's quad.
    textureAtlas_->removeQuadAtIndex(sprite->atlasIndex());
    sprite->useSelfRender();
    uint32_t index = descendants_->indexOfObject(sprite);
    // A sprite missing from the list leaves the other indices alone; otherwise every later sprite
    // moves down one, as its quad just did.
    if (index != KxNotFound) {
        descendants_->removeObjectAtIndex(index);
        for (uint32_t i = index; i < descendants_->count(); ++i) {
            KxSprite* later = spriteAt(descendants_.get(), i);
            later->setAtlasIndex(later->atlasIndex() - 1);
        }
    }
    // Children go after their parent; the loop above already lowered their indices, so each still
    // names its own quad.
    if (KxArray* children = sprite->children())
        for (KxObject* child : *children)
            removeSpriteFromAtlas(static_cast<KxSprite*>(child));
}

void KxSpriteBatchNode::addChild(KxNode* child, int z, int tag)
{
    KXAssert(child, "Argument must be non-nil");
    auto* sprite = kxCast<KxSprite>(child);
    KXAssert(sprite, "KxSpriteBatchNode only supports KxSprites as children");
    // Compares texture names, so a sprite on another texture object with the same name passes.
    KXAssert(kxTextureName(sprite->texture()) == kxTextureName(texture()), "KxSprite is not using the same texture id");
    // Node insertion comes first so the sprite has a parent and a sibling position for
    // atlasIndexForChild to read.
    KxNode::addChild(child, z, tag);
    insertChild(sprite, atlasIndexForChild(sprite, z));
}

void KxSpriteBatchNode::removeChild(KxNode* child, bool cleanup)
{
    if (!child)
        return;
    KXAssert(children_->containsObject(child), "KxSpriteBatchNode doesn't contain the sprite. Can't remove it");
    // The atlas is cleared while the sprite is still in the children list and its own children are
    // still attached, so the whole subtree's quads go.
    removeSpriteFromAtlas(static_cast<KxSprite*>(child));
    KxNode::removeChild(child, cleanup);
}

void KxSpriteBatchNode::removeChildAtIndex(uint32_t index, bool cleanup)
{
    removeChild(static_cast<KxNode*>(children_->objectAtIndex(index)), cleanup);
}

void KxSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Every descendant is returned to self-drawing before the node tree lets them go, then the
    // list and atlas are emptied in one step instead of quad by quad.
    for (KxObject* sprite : *descendants_)
        static_cast<KxSprite*>(sprite)->useSelfRender();
    KxNode::removeAllChildrenWithCleanup(cleanup);
    descendants_->removeAllObjects();
    textureAtlas_->removeAllQuads();
}

void KxSpriteBatchNode::reorderChild(KxNode* child, int z)
{
    KXAssert(child, "Child must be non-nil");
    KXAssert(children_->containsObject(child), "Child doesn't belong to Sprite");
    // An unchanged z is a no-op, so reordering never moves quads needlessly.
    if (child->zOrder() == z)
        return;
    // Held across removeChild so the child is not released before it is added again; the re-add
    // computes a fresh atlas index for the new z and reinserts the whole subtree.
    KxRef<KxNode> keep(child);
    removeChild(child, false);
    addChild(child, z, child->tag());
}

// Unlike a plain node visit, children are not visited: they are drawn through the atlas in draw.
// An invisible batch hides every descendant.
void KxSpriteBatchNode::visit()
{
    if (!visible_)
        return;
    glPushMatrix();
    bool gridActive = grid_ && grid_->active();
    if (gridActive) {
        grid_->beforeDraw();
        // With an active grid the ancestors' transforms are applied again inside the grid's
        // capture.
        transformAncestors();
    }
    transform();
    draw();
    if (gridActive)
        grid_->afterDraw(this);
    glPopMatrix();
}

void KxSpriteBatchNode::draw()
{
    // An empty atlas skips even the per-sprite updates.
    if (textureAtlas_->totalQuads() == 0)
        return;
    // Every descendant is asked, in atlas order, to bring its quad up to date before the single
    // atlas draw.
    for (KxObject* sprite : *descendants_)
        static_cast<KxSprite*>(sprite)->updateTransform();
    // GL blend state is touched only for a non-default function and put back right after, so later
    // nodes see the default.
    bool newBlend = blendFunc_ != kKxBlendFuncDefault;
    if (newBlend)
        glBlendFunc(blendFunc_.src, blendFunc_.dst);
    textureAtlas_->drawQuads();
    if (newBlend)
        glBlendFunc(kKxBlendFuncDefault.src, kKxBlendFuncDefault.dst);
}

KxRef<KxSprite> KxSpriteBatchNode::createSpriteWithRect(KxRect rect)
{
    auto sprite = kxMake<KxSprite>();
    initSprite(sprite.get(), rect);
    return sprite;
}

void KxSpriteBatchNode::initSprite(KxSprite* sprite, KxRect rect)
{
    sprite->initWithBatchNode(this, rect);
}
