/*
 * Makes theme sprites from a frame, and on reloadSprite swaps in the current theme's frame of the
 * remembered plain name.
 */
#include "ThemeSprite.h"

#include "TextureLoader.h"

KxRef<ThemeSprite> ThemeSprite::spriteWithSpriteFrame(KxSpriteFrame* frame)
{
    auto sprite = kxMake<ThemeSprite>();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

void ThemeSprite::reloadSprite()
{
    if (KxSpriteFrame* frame = TextureLoader::getSingleton()->themeGetSpriteFrame(spriteName_))
        setDisplayFrame(frame);
}
