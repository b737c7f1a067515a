/*
 * Instant actions that set a sprite's horizontal or vertical flip flag when they start. Both
 * classes share one helper that casts the target to a sprite and asserts the cast worked. Each
 * reverse is a new action with the opposite flag.
 */
#include "KxFlip.h"

#include "engine/graphics/KxSprite.h"
#include "platform/KxAssert.h"

namespace {
KxSprite* spriteOf(KxNode* node)
{
    auto* sprite = dynamic_cast<KxSprite*>(node);
    KXAssert(sprite, "Flip: target must be a sprite");
    return sprite;
}
}  // namespace

KxFlipX::KxFlipX(bool flipX) : flipX_(flipX) {}

KxRef<KxFlipX> KxFlipX::actionWithFlipX(bool flipX)
{
    return kxMake<KxFlipX>(flipX);
}

void KxFlipX::startWithTarget(KxNode* target)
{
    // The cast and its assertion come before the base start, so a target that is not a sprite is
    // reported before the action records it.
    KxSprite* sprite = spriteOf(target);
    KxActionInstant::startWithTarget(target);
    sprite->setFlipX(flipX_);
}

KxRef<KxFiniteTimeAction> KxFlipX::reverse() const
{
    // Reversing gives the opposite flag, not the sprite's flag from before the start. For example,
    // the reverse of a flip to true sets false even if the sprite was already false.
    return actionWithFlipX(!flipX_);
}

KxRef<KxAction> KxFlipX::copy() const
{
    return actionWithFlipX(flipX_);
}

KxFlipY::KxFlipY(bool flipY) : flipY_(flipY) {}

KxRef<KxFlipY> KxFlipY::actionWithFlipY(bool flipY)
{
    return kxMake<KxFlipY>(flipY);
}

void KxFlipY::startWithTarget(KxNode* target)
{
    KxSprite* sprite = spriteOf(target);
    KxActionInstant::startWithTarget(target);
    sprite->setFlipY(flipY_);
}

KxRef<KxFiniteTimeAction> KxFlipY::reverse() const
{
    return actionWithFlipY(!flipY_);
}

KxRef<KxAction> KxFlipY::copy() const
{
    return actionWithFlipY(flipY_);
}
