/*
 * A node that draws one textured quad, either by itself through draw or as a slot in a batch
 * node's texture atlas. Every initialiser ends in initWithTexture(texture, rect), which resets the
 * sprite through init. A pixel texture rect yields texture coordinates and an offset inside the
 * untrimmed content box. Self-rendered sprites rewrite their local vertices at once, while batched
 * ones set dirty_, and updateTransform later builds the quad from the chain of parent sprites and
 * writes it at atlasIndex_. Colour is kept both as set (colorUnmodified_) and, when opacity
 * modifies RGB, scaled by opacity (color_). The transform setters mark batched sprites and their
 * sprite children dirty.
 */
#include "KxSprite.h"

#include <cstdio>

#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureAtlas.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxDrawCalls.h"
#include "platform/KxAffineTransform.h"
#include "platform/Image.h"
#include "platform/KxAssert.h"

namespace {

KxRect pointsToPixels(KxRect r)
{
    // Example: a 10 x 20 rect at scale 2 becomes 20 x 40 pixels.
    float s = kxContentScaleFactor;
    return KxRectMake(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}

} // namespace

KxSprite::KxSprite()
{
    // Every sprite therefore starts self-rendered, white, fully opaque and without a texture.
    init();
}

void KxSprite::init()
{
    dirty_ = recursiveDirty_ = false;
    // useSelfRender runs before setTexture, because setTexture asserts on a batched sprite.
    useSelfRender();
    opacityModifyRGB_ = true;
    opacity_ = 255;
    color_ = colorUnmodified_ = kxColor3B{255, 255, 255};
    blendFunc_ = kKxBlendFuncDefault;
    // With no texture, updateBlendFunc switches to SRC_ALPHA blending and turns opacity-modify
    // off, which overrides the two values set above.
    setTexture(nullptr);
    // The colours that setTexture wrote are wiped here and set to opaque white again below.
    quad_ = kxV3F_C4B_T2F_Quad{};
    flipX_ = flipY_ = false;
    animations_.clear();
    // Calls the base class directly, so nothing is marked dirty.
    KxNode::setAnchorPoint(KxPointMake(0.5f, 0.5f));
    offsetPositionInPixels_ = KxPointZero;
    unflippedOffsetPositionFromCenter_ = KxPointZero;
    honorParentTransform_ = KX_HONOR_PARENT_TRANSFORM_ALL;
    for (kxV3F_C4B_T2F* v : {&quad_.tl, &quad_.bl, &quad_.tr, &quad_.br})
        v->colors = {255, 255, 255, 255};
    // A zero rect gives zero content size and vertices. Texture coordinates stay unset because no
    // texture is bound yet.
    setTextureRectInPixels(KxRectZero, false, KxSizeZero);
}

KxRef<KxSprite> KxSprite::sprite()
{
    return kxMake<KxSprite>();
}

KxRef<KxSprite> KxSprite::spriteWithTexture(KxTexture2D* texture)
{
    auto sprite = kxMake<KxSprite>();
    // A null texture asserts inside initWithTexture. Unlike the file and image factories, this one
    // never returns null.
    sprite->initWithTexture(texture);
    return sprite;
}

KxRef<KxSprite> KxSprite::spriteWithTexture(KxTexture2D* texture, KxRect rect)
{
    auto sprite = kxMake<KxSprite>();
    sprite->initWithTexture(texture, rect);
    return sprite;
}

KxRef<KxSprite> KxSprite::spriteWithFile(const std::string& filename)
{
    auto sprite = kxMake<KxSprite>();
    // Null when the texture cache cannot give a texture for the file.
    return sprite->initWithFile(filename) ? sprite : nullptr;
}

KxRef<KxSprite> KxSprite::spriteWithFile(const std::string& filename, KxRect rect)
{
    auto sprite = kxMake<KxSprite>();
    return sprite->initWithFile(filename, rect) ? sprite : nullptr;
}

KxRef<KxSprite> KxSprite::spriteWithSpriteFrame(KxSpriteFrame* frame)
{
    auto sprite = kxMake<KxSprite>();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

KxRef<KxSprite> KxSprite::spriteWithSpriteFrameName(const std::string& name)
{
    auto sprite = kxMake<KxSprite>();
    sprite->initWithSpriteFrameName(name);
    return sprite;
}

KxRef<KxSprite> KxSprite::spriteWithBatchNode(KxSpriteBatchNode* batchNode, KxRect rect)
{
    auto sprite = kxMake<KxSprite>();
    sprite->initWithBatchNode(batchNode, rect);
    return sprite;
}

KxRef<KxSprite> KxSprite::spriteWithSpriteSheet(KxSpriteBatchNode* batchNode, KxRect rect)
{
    // Only forwards to spriteWithBatchNode.
    return spriteWithBatchNode(batchNode, rect);
}

KxRef<KxSprite> KxSprite::spriteWithCGImage(const platform::Image& image, const std::string& key)
{
    auto sprite = kxMake<KxSprite>();
    return sprite->initWithCGImage(image, key) ? sprite : nullptr;
}

KxRef<KxSprite> KxSprite::spriteWithCGImage(const platform::Image& image)
{
    auto sprite = kxMake<KxSprite>();
    return sprite->initWithCGImage(image) ? sprite : nullptr;
}

void KxSprite::initWithTexture(KxTexture2D* texture)
{
    KXAssert(texture, "Invalid texture for sprite");
    // The whole texture: a rect from the origin with the texture's content size in points.
    initWithTexture(texture, KxRect{KxPointZero, texture->contentSize()});
}

void KxSprite::initWithTexture(KxTexture2D* texture, KxRect rect)
{
    KXAssert(texture, "Invalid texture for sprite");
    // Every initialiser comes through here: a sprite initialised again starts afresh.
    init();
    setTexture(texture);
    setTextureRect(rect);
}

bool KxSprite::initWithFile(const std::string& filename)
{
    KXAssert(!filename.empty(), "Invalid filename for sprite");
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(filename);
    if (!texture)
        return false;
    initWithTexture(texture.get());
    return true;
}

bool KxSprite::initWithFile(const std::string& filename, KxRect rect)
{
    KXAssert(!filename.empty(), "Invalid filename for sprite");
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(filename);
    if (!texture)
        return false;
    initWithTexture(texture.get(), rect);
    return true;
}

void KxSprite::initWithSpriteFrame(KxSpriteFrame* frame)
{
    KXAssert(frame, "Invalid spriteFrame for sprite");
    // Starts from the frame's points rect, then setDisplayFrame applies its pixel rect, rotation,
    // offset and untrimmed size.
    initWithTexture(frame->texture(), frame->rect());
    setDisplayFrame(frame);
}

void KxSprite::initWithSpriteFrameName(const std::string& name)
{
    KXAssert(!name.empty(), "Invalid spriteFrameName for sprite");
    // A name the cache does not know reaches initWithSpriteFrame's null-frame assert.
    initWithSpriteFrame(KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool KxSprite::initWithCGImage(const platform::Image& image, const std::string& key)
{
    KXAssert(!image.isNull(), "Invalid CGImageRef for sprite");
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addCGImage(image, key);
    if (!texture)
        return false;
    initWithTexture(texture.get());
    return true;
}

bool KxSprite::initWithCGImage(const platform::Image& image)
{
    char key[16];
    // Eight hex digits, so identity 0x1A2B gives "00001A2B". The same identity always yields the
    // same key, and 16 bytes hold the digits and the terminator.
    std::snprintf(key, sizeof key, "%08X", image.identity());
    return initWithCGImage(image, key);
}

void KxSprite::initWithBatchNode(KxSpriteBatchNode* batchNode, KxRect rect)
{
    KxRect pixels = pointsToPixels(rect);
    initWithBatchNodeRectInPixels(batchNode, pixels);
}

void KxSprite::initWithBatchNodeRectInPixels(KxSpriteBatchNode* batchNode, KxRect rect)
{
    // A sprite already in the batch keeps its atlas index; its quad is rewritten at the next draw.
    uint32_t atlasIndex = atlasIndex_;
    initWithTexture(batchNode->texture());
    // The sprite is still self-rendered at this point, so the vertices are computed now. After
    // useBatchNode, dirty_ makes updateTransform write the quad.
    setTextureRectInPixels(rect, false, rect.size);
    useBatchNode(batchNode);
    atlasIndex_ = atlasIndex;
    dirty_ = true;
}

void KxSprite::setTextureRect(KxRect rect)
{
    KxRect pixels = pointsToPixels(rect);
    // No trimming: the untrimmed size equals the rect's size.
    setTextureRectInPixels(pixels, false, pixels.size);
}

void KxSprite::setTextureRectInPixels(KxRect rect, bool rotated, KxSize untrimmedSize)
{
    rectInPixels_ = rect;
    float s = kxContentScaleFactor;
    // rect_ is the same rect in points: 64 x 32 pixels at scale 2 give 32 x 16.
    rect_ = KxRectMake(rect.origin.x / s, rect.origin.y / s, rect.size.width / s, rect.size.height / s);
    rectRotated_ = rotated;
    // The content box is the untrimmed size, and the rect is the trimmed part drawn inside it.
    setContentSizeInPixels(untrimmedSize);
    updateTextureCoords(rect);

    KxPoint offset = unflippedOffsetPositionFromCenter_;
    if (flipX_)
        offset.x = -offset.x;
    if (flipY_)
        offset.y = -offset.y;
    // Centres the trimmed rect in the content box, shifted by the frame offset mirrored by the
    // flips. Example: content 100 x 100, rect 60 x 80, offset (5, -3) with flipX gives (-5 + 20,
    // -3 + 10) = (15, 7).
    offsetPositionInPixels_ = KxPointMake(offset.x + (contentSizeInPixels_.width - rect.size.width) / 2,
                                          offset.y + (contentSizeInPixels_.height - rect.size.height) / 2);
    // Batched sprites leave their vertices to updateTransform.
    if (usesBatchNode_)
        dirty_ = true;
    else
        setSelfRenderVertices();
}

void KxSprite::setSelfRenderVertices()
{
    // Local pixel coordinates, with the origin at the content box's lower-left corner.
    float x1 = offsetPositionInPixels_.x;
    float y1 = offsetPositionInPixels_.y;
    float x2 = x1 + rectInPixels_.size.width;
    float y2 = y1 + rectInPixels_.size.height;
    quad_.tl.vertices = {x1, y2, 0};
    quad_.bl.vertices = {x1, y1, 0};
    quad_.tr.vertices = {x2, y2, 0};
    quad_.br.vertices = {x2, y1, 0};
}

void KxSprite::updateTextureCoords(KxRect rect)
{
    // Batched sprites measure against the atlas's texture. Without a texture the old coordinates
    // stay.
    KxTexture2D* texture = usesBatchNode_ ? (textureAtlas_ ? textureAtlas_->texture() : nullptr) : texture_.get();
    if (!texture)
        return;
    float w = float(texture->pixelsWide());
    float h = float(texture->pixelsHigh());
    // Example: a 256 x 256 texture and rect (64, 32, 32, 16) give left 0.25, top 0.125, right
    // 0.375 and bottom 0.1875.
    float left = rect.origin.x / w;
    float top = rect.origin.y / h;
    // A rotated rect lies turned in the texture, so width and height swap axes and each flip swaps
    // the other pair of coordinates.
    if (rectRotated_) {
        float right = left + rect.size.height / w;
        float bottom = top + rect.size.width / h;
        if (flipX_)
            std::swap(top, bottom);
        if (flipY_)
            std::swap(left, right);
        quad_.bl.texCoords = {left, top};
        quad_.br.texCoords = {left, bottom};
        quad_.tl.texCoords = {right, top};
        quad_.tr.texCoords = {right, bottom};
    } else {
        float right = left + rect.size.width / w;
        float bottom = top + rect.size.height / h;
        if (flipX_)
            std::swap(left, right);
        if (flipY_)
            std::swap(top, bottom);
        quad_.bl.texCoords = {left, bottom};
        quad_.br.texCoords = {right, bottom};
        quad_.tl.texCoords = {left, top};
        quad_.tr.texCoords = {right, top};
    }
}

void KxSprite::setFlipX(bool flipX)
{
    if (flipX_ == flipX)
        return;
    flipX_ = flipX;
    // Recomputes coordinates and the offset from the current rect and content size, with the new
    // flip.
    setTextureRectInPixels(rectInPixels_, rectRotated_, contentSizeInPixels_);
}

void KxSprite::setFlipY(bool flipY)
{
    if (flipY_ == flipY)
        return;
    flipY_ = flipY;
    setTextureRectInPixels(rectInPixels_, rectRotated_, contentSizeInPixels_);
}

void KxSprite::setDisplayFrame(KxSpriteFrame* frame)
{
    // The offset is set first, so setTextureRectInPixels mirrors it and applies it.
    unflippedOffsetPositionFromCenter_ = frame->offsetInPixels();
    KxTexture2D* texture = frame->texture();
    // Textures are compared by GL name, and a null on either side forces the call. On a batched
    // sprite this path reaches setTexture's assert.
    if (!texture_ || !texture || texture->name() != texture_->name())
        setTexture(texture);
    rectRotated_ = frame->rotated();
    setTextureRectInPixels(frame->rectInPixels(), frame->rotated(), frame->originalSizeInPixels());
}

void KxSprite::setDisplayFrame(const std::string& animationName, int frameIndex)
{
    KxAnimation* animation = animationByName(animationName);
    // An unknown name gives null and asserts, as does an index outside the animation's frames.
    KXAssert(animation && frameIndex >= 0 && size_t(frameIndex) < animation->frames().size(),
             "KxSprite#setDisplayFrame. Invalid frame");
    setDisplayFrame(animation->frames()[size_t(frameIndex)].get());
}

void KxSprite::setDisplayFrameWithAnimationName(const std::string& animationName, int frameIndex)
{
    KXAssert(!animationName.empty(), "KxSprite#setDisplayFrameWithAnimationName. animationName must not be nil");
    KxAnimation* animation = KxAnimationCache::sharedAnimationCache()->animationByName(animationName);
    KXAssert(animation, "KxSprite#setDisplayFrameWithAnimationName: Frame not found");
    KXAssert(frameIndex >= 0 && size_t(frameIndex) < animation->frames().size(),
             "KxSprite#setDisplayFrame. Invalid frame");
    setDisplayFrame(animation->frames()[size_t(frameIndex)].get());
}

bool KxSprite::isFrameDisplayed(KxSpriteFrame* frame) const
{
    // Compares the points rect and the GL texture name, so another texture object with the same
    // name also counts as displayed.
    return frame->rect() == rect_ && frame->texture() && texture_ && frame->texture()->name() == texture_->name();
}

KxRef<KxSpriteFrame> KxSprite::displayedFrame() const
{
    // A new frame on each call, built from the texture and points rect only, with no offset,
    // rotation or untrimmed size.
    return KxSpriteFrame::frameWithTexture(texture_.get(), rect_);
}

void KxSprite::addAnimation(KxAnimation* animation)
{
    // An animation with the same name replaces the earlier one.
    animations_[animation->name()] = animation;
}

KxAnimation* KxSprite::animationByName(const std::string& animationName) const
{
    KXAssert(!animationName.empty(), "animationName parameter must be non nil");
    auto found = animations_.find(animationName);
    return found == animations_.end() ? nullptr : found->second.get();
}

void KxSprite::useSelfRender()
{
    // Drops the atlas link and slot and writes the quad again in local form.
    atlasIndex_ = KxSpriteIndexNotInitialized;
    usesBatchNode_ = false;
    textureAtlas_ = nullptr;
    batchNode_ = nullptr;
    dirty_ = recursiveDirty_ = false;
    setSelfRenderVertices();
}

void KxSprite::useBatchNode(KxSpriteBatchNode* batchNode)
{
    usesBatchNode_ = true;
    // Only links the sprite to the batch node. atlasIndex_ is left as it is.
    textureAtlas_ = batchNode->textureAtlas();
    batchNode_ = batchNode;
}

void KxSprite::setDirtyRecursively(bool dirty)
{
    // Only this sprite takes the argument; every sprite child below is set dirty.
    dirty_ = recursiveDirty_ = dirty;
    if (children_)
        for (KxObject* child : *children_)
            if (auto* sprite = kxCast<KxSprite>(static_cast<KxNode*>(child)))
                sprite->setDirtyRecursively(true);
}

void KxSprite::markDirty()
{
    // Self-rendered sprites have no atlas quad to update. recursiveDirty_ stops repeated walks
    // until updateTransform clears it.
    if (!usesBatchNode_ || recursiveDirty_)
        return;
    dirty_ = recursiveDirty_ = true;
    if (hasChildren_)
        setDirtyRecursively(true);
}

kxTransformValues KxSprite::getTransformValues() const
{
    return {positionInPixels_, {scaleX_, scaleY_}, rotation_, anchorPointInPixels_, visible_};
}

void KxSprite::updateTransform()
{
    KXAssert(usesBatchNode_, "updateTransform is only valid when KxSprite is being renderd using an KxSpriteBatchNode");
    // Only dirty sprites rewrite their atlas slot.
    if (!dirty_)
        return;
    // Zero vertices collapse the quad so nothing shows, while the atlas slot is kept.
    auto hide = [this] {
        quad_.tl.vertices = quad_.bl.vertices = quad_.tr.vertices = quad_.br.vertices = kxVertex3F{};
        textureAtlas_->updateQuad(quad_, atlasIndex_);
        dirty_ = recursiveDirty_ = false;
    };
    if (!visible_)
        return hide();

    KxAffineTransform m;
    // For a direct child of the batch node, the matrix is built straight from this sprite's own
    // values.
    if (!parent_ || parent_ == batchNode_) {
        // Most sprites are not turned: cos 0 and sin 0 need no call.
        float c = 1, s = 0;
        if (rotation_ != 0) {
            // Degrees become radians, negated so positive angles turn clockwise. Example: 90 gives
            // c of about 0 and s of -1, so local (1, 0) maps to (0, -1).
            float radians = -rotation_ * 0.017453292f;
            c = cosf(radians);
            s = sinf(radians);
        }
        m = KxAffineTransformMake(c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, positionInPixels_.x,
                                  positionInPixels_.y);
        // The anchor is taken off in local space, so the anchor point lands on the position.
        m = KxAffineTransformTranslate(m, -anchorPointInPixels_.x, -anchorPointInPixels_.y);
    } else {
        m = KxAffineTransformIdentity;
        int32_t honor = KX_HONOR_PARENT_TRANSFORM_ALL;
        // Walks from this sprite up to, but not including, the batch node. Each level's parts are
        // filtered by the flags of the sprite below it, so this sprite's own level always uses
        // ALL.
        for (KxNode* p = this; p && p != batchNode_; p = p->parent()) {
            auto* sprite = kxCast<KxSprite>(p);
            KXAssert(sprite, "KxSprite should be a KxSprite subclass. Probably you initialized an sprite with a "
                             "batchnode, but you didn't add it to the batch node.");
            const kxTransformValues tv = sprite->getTransformValues();
            // Any invisible sprite in the chain hides this one.
            if (!tv.visible)
                return hide();
            KxAffineTransform n = KxAffineTransformIdentity;
            if (honor & KX_HONOR_PARENT_TRANSFORM_TRANSLATE)
                n = KxAffineTransformTranslate(n, tv.pos.x, tv.pos.y);
            if (honor & KX_HONOR_PARENT_TRANSFORM_ROTATE)
                n = KxAffineTransformRotate(n, -tv.rotation * 0.017453292f);
            if (honor & KX_HONOR_PARENT_TRANSFORM_SCALE)
                n = KxAffineTransformScale(n, tv.scale.x, tv.scale.y);
            // The anchor is always subtracted, whatever the flags.
            n = KxAffineTransformTranslate(n, -tv.ap.x, -tv.ap.y);
            m = KxAffineTransformConcat(m, n);
            honor = sprite->honorParentTransform_;
        }
    }

    float x1 = offsetPositionInPixels_.x;
    float y1 = offsetPositionInPixels_.y;
    float x2 = x1 + rectInPixels_.size.width;
    float y2 = y1 + rectInPixels_.size.height;
    // Applies the affine matrix to each corner and uses vertexZ_ as depth.
    auto map = [&](float x, float y) { return kxVertex3F{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, vertexZ_}; };
    quad_.bl.vertices = map(x1, y1);
    quad_.br.vertices = map(x2, y1);
    quad_.tl.vertices = map(x1, y2);
    quad_.tr.vertices = map(x2, y2);
    textureAtlas_->updateQuad(quad_, atlasIndex_);
    dirty_ = recursiveDirty_ = false;
}

kxColor3B KxSprite::color() const
{
    // Returns the colour as set, before any opacity scaling.
    return opacityModifyRGB_ ? colorUnmodified_ : color_;
}

void KxSprite::setColor(kxColor3B color)
{
    color_ = colorUnmodified_ = color;
    if (opacityModifyRGB_) {
        // Example: 200 at opacity 128 gives 200 x 128 / 255 = 100.
        color_.r = uint8_t(color.r * opacity_ / 255);
        color_.g = uint8_t(color.g * opacity_ / 255);
        color_.b = uint8_t(color.b * opacity_ / 255);
    }
    updateColor();
}

void KxSprite::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    // Recomputes the scaled colour at the new opacity. setColor already calls updateColor, so in
    // this case it runs twice.
    if (opacityModifyRGB_)
        setColor(colorUnmodified_);
    updateColor();
}

void KxSprite::setOpacityModifyRGB(bool modify)
{
    // Read before the flag changes, so the colour as set carries over. setColor then applies or
    // removes the scaling.
    kxColor3B current = color();
    opacityModifyRGB_ = modify;
    setColor(current);
}

void KxSprite::updateColor()
{
    kxColor4B c{color_.r, color_.g, color_.b, opacity_};
    quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = c;
    if (!usesBatchNode_)
        return;
    // A batched sprite with a slot writes it at once. Without a slot it is marked dirty so
    // updateTransform writes it later.
    if (atlasIndex_ != KxSpriteIndexNotInitialized)
        textureAtlas_->updateQuad(quad_, atlasIndex_);
    else
        dirty_ = true;
}

void KxSprite::setTexture(KxTexture2D* texture)
{
    KXAssert(!usesBatchNode_, "KxSprite: setTexture doesn't work when the sprite is rendered using a KxSpriteBatchNode");
    texture_ = texture;
    updateBlendFunc();
}

void KxSprite::updateBlendFunc()
{
    KXAssert(!usesBatchNode_,
             "KxSprite: updateBlendFunc doesn't work when the sprite is rendered using a KxSpriteBatchNode");
    // Textures with premultiplied alpha get the default blend and opacity-scaled colour. Others
    // get SRC_ALPHA blending and the colour unchanged.
    if (texture_ && texture_->hasPremultipliedAlpha()) {
        blendFunc_ = kKxBlendFuncDefault;
        setOpacityModifyRGB(true);
    } else {
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    }
}

void KxSprite::setPosition(KxPoint position)
{
    KxNode::setPosition(position);
    // Each transform setter updates the node first, then marks a batched sprite dirty.
    markDirty();
}

void KxSprite::setPositionInPixels(KxPoint position)
{
    KxNode::setPositionInPixels(position);
    markDirty();
}

void KxSprite::setRotation(float rotation)
{
    KxNode::setRotation(rotation);
    markDirty();
}

void KxSprite::setScaleX(float scaleX)
{
    KxNode::setScaleX(scaleX);
    markDirty();
}

void KxSprite::setScaleY(float scaleY)
{
    KxNode::setScaleY(scaleY);
    markDirty();
}

void KxSprite::setScale(float scale)
{
    KxNode::setScale(scale);
    markDirty();
}

void KxSprite::setVertexZ(float vertexZ)
{
    KxNode::setVertexZ(vertexZ);
    markDirty();
}

void KxSprite::setAnchorPoint(KxPoint anchorPoint)
{
    KxNode::setAnchorPoint(anchorPoint);
    markDirty();
}

void KxSprite::setVisible(bool visible)
{
    KxNode::setVisible(visible);
    markDirty();
}

void KxSprite::setIsRelativeAnchorPoint(bool relative)
{
    KXAssert(!usesBatchNode_, "relativeTransformAnchor is invalid in KxSprite");
    KxNode::setIsRelativeAnchorPoint(relative);
}

void KxSprite::addChild(KxNode* child, int z, int tag)
{
    KXAssert(child, "Argument must be non-nil");
    // A batched sprite takes only sprite children on the atlas's texture. Each is inserted into
    // the batch at the index that its z gives.
    if (usesBatchNode_) {
        auto* sprite = kxCast<KxSprite>(child);
        KXAssert(sprite, "KxSprite only supports KxSprites as children when using KxSpriteBatchNode");
        KXAssert(kxTextureName(sprite->texture()) == kxTextureName(textureAtlas_->texture()),
                 "KxSprite is not using the same texture id");
        KxNode::addChild(child, z, tag);
        batchNode_->insertChild(sprite, batchNode_->atlasIndexForChild(sprite, z));
    } else {
        KxNode::addChild(child, z, tag);
    }
    // hasChildren_ lets markDirty skip the walk over children.
    hasChildren_ = true;
}

void KxSprite::removeChild(KxNode* child, bool cleanup)
{
    // Only a child of this sprite is taken out of the atlas, and it happens while its parent is
    // still this sprite.
    if (usesBatchNode_ && child && child->parent() == this)
        batchNode_->removeSpriteFromAtlas(static_cast<KxSprite*>(child));
    KxNode::removeChild(child, cleanup);
    hasChildren_ = children_ && children_->count() > 0;
}

void KxSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    // static_cast relies on addChild letting batched sprites hold only KxSprites.
    if (usesBatchNode_ && children_)
        for (KxObject* child : *children_)
            batchNode_->removeSpriteFromAtlas(static_cast<KxSprite*>(child));
    KxNode::removeAllChildrenWithCleanup(cleanup);
    hasChildren_ = false;
}

void KxSprite::reorderChild(KxNode* child, int z)
{
    KXAssert(child, "Child must be non-nil");
    KXAssert(child->parent() == this, "Child doesn't belong to Sprite");
    if (child->zOrder() == z)
        return;
    if (usesBatchNode_) {
        // keep holds a reference so removeChild cannot free the child before it is added again.
        // Removing and re-adding lets the batch node place it at the index for the new z.
        KxRef<KxNode> keep(child);
        removeChild(child, false);
        addChild(child, z, child->tag());
    } else {
        KxNode::reorderChild(child, z);
    }
}

void KxSprite::draw()
{
    KXAssert(!usesBatchNode_, "If KxSprite is being rendered by KxSpriteBatchNode, KxSprite#draw SHOULD NOT be called");
    // The GL blend is changed only when it differs from the default, and it is reset after
    // drawing.
    bool newBlend = blendFunc_ != kKxBlendFuncDefault;
    if (newBlend)
        glBlendFunc(blendFunc_.src, blendFunc_.dst);
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
    const auto* base = reinterpret_cast<const uint8_t*>(&quad_);
    // The quad holds interleaved corners, so the stride steps between corners and offsetof picks
    // each field.
    constexpr GLsizei stride = sizeof(kxV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(kxV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(kxV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(kxV3F_C4B_T2F, texCoords));
    kxDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (newBlend)
        glBlendFunc(kKxBlendFuncDefault.src, kKxBlendFuncDefault.dst);
}

std::string KxSprite::description() const
{
    // snprintf cuts longer text to fit 160 bytes.
    char text[160];
    std::snprintf(text, sizeof text, "<%s = %08X | Rect = (%.2f,%.2f,%.2f,%.2f) | tag = %i | atlasIndex = %i>",
                  "KxSprite", unsigned(uintptr_t(this)), rect_.origin.x, rect_.origin.y, rect_.size.width,
                  rect_.size.height, tag_, int(atlasIndex_));
    return text;
}
