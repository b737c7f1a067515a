/*
 * Turns plain and full names into sprite frames and sprites. A plain name gets the current theme's
 * prefix from gData, and its frame lookup falls back to the doodle prefix. A full name is looked
 * up as it is in the shared sprite frame cache, and for plain KxSprites the image file of that
 * name is the fallback. Theme sprites keep their plain name so that they can be reloaded in
 * another theme.
 */
#include "TextureLoader.h"

#include "GraphicTheme.h"
#include "ThemeIds.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "game/core/gData.h"
#include "platform/KxSingleton.h"

namespace {

std::string currentPrefix()
{
    GraphicTheme* theme = gData::getSingleton()->currTheme();
    // With no current theme, names are built with the doodle prefix.
    return theme ? theme->themePrefix() : kThemePrefixDoodle;
}

KxSpriteFrameCache* frames()
{
    return KxSpriteFrameCache::sharedSpriteFrameCache();
}

}  // namespace

TextureLoader* TextureLoader::getSingleton()
{
    return KxSingleton<TextureLoader>::shared();
}

void TextureLoader::purgeSingleton()
{
    KxSingleton<TextureLoader>::purge();
}

std::string TextureLoader::themedName(const std::string& plainName)
{
    // Under the factory theme, "wall" becomes "factory_wall".
    return currentPrefix() + "_" + plainName;
}

std::string TextureLoader::themedAnimationName(const std::string& plainName)
{
    // Under the factory theme, "idle" becomes "factory_animation_idle".
    return themedName("animation_" + plainName);
}

KxSpriteFrame* TextureLoader::fetchSpriteFrame(const std::string& name) const
{
    return frames()->spriteFrameByName(name);
}

KxSpriteFrame* TextureLoader::themeGetSpriteFrame(const std::string& plainName) const
{
    if (KxSpriteFrame* frame = fetchSpriteFrame(themedName(plainName)))
        return frame;
    // When the current prefix is already doodle, this repeats the first lookup and gives the same
    // result.
    return fetchSpriteFrame(std::string(kThemePrefixDoodle) + "_" + plainName);
}

KxRef<ThemeSprite> TextureLoader::themeAddSpriteWithName(const std::string& plainName, KxNode* toNode, int withZ)
{
    KxSpriteFrame* frame = themeGetSpriteFrame(plainName);
    // With no frame under either prefix, nothing is made or added.
    if (!frame)
        return nullptr;
    auto sprite = ThemeSprite::spriteWithSpriteFrame(frame);
    // The plain name, not the themed one, is stored so that reloadSprite can find it again under
    // another prefix.
    sprite->setSpriteName(plainName);
    toNode->addChild(sprite.get(), withZ);
    return sprite;
}

KxRef<KxSprite> TextureLoader::addSpriteWithName(const std::string& name, KxNode* toNode, int withZ)
{
    KxRef<KxSprite> sprite = getSprite(name);
    if (sprite)
        toNode->addChild(sprite.get(), withZ);
    return sprite;
}

KxRef<KxSprite> TextureLoader::getSprite(const std::string& name)
{
    if (KxSpriteFrame* frame = fetchSpriteFrame(name))
        return KxSprite::spriteWithSpriteFrame(frame);
    // When no frame has that name, the name is taken as an image file.
    return KxSprite::spriteWithFile(name);
}

KxRef<KxSprite> TextureLoader::getSprite(const std::string& frameName, const std::string& fromSpriteSheet)
{
    KxSpriteFrame* frame = fetchSpriteFrame(frameName);
    if (!frame)
        return KxSprite::spriteWithFile(fromSpriteSheet);
    return KxSprite::spriteWithFile(fromSpriteSheet, frame->rect());
}

KxRef<ThemeSprite> TextureLoader::themeGetSprite(const std::string& plainName, const std::string& fromSpriteSheet)
{
    auto sprite = kxMake<ThemeSprite>();
    KxSpriteFrame* frame = themeGetSpriteFrame(plainName);
    // Without a themed frame, the sprite shows the whole sheet image.
    bool loaded = frame ? sprite->initWithFile(fromSpriteSheet, frame->rect()) : sprite->initWithFile(fromSpriteSheet);
    if (!loaded)
        return nullptr;
    sprite->setSpriteName(plainName);
    return sprite;
}

void TextureLoader::addImageToSpriteFrameCache(const std::string& file)
{
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(file);
    if (!texture)
        return;
    KxSize size = texture->contentSize();
    auto frame = KxSpriteFrame::frameWithTexture(texture.get(), KxRectMake(0, 0, size.width, size.height));
    frames()->addSpriteFrame(frame.get(), file);
}

KxRect TextureLoader::getTextureRectForSpriteNamed(const std::string& name) const
{
    KxSpriteFrame* frame = fetchSpriteFrame(name);
    return frame ? frame->rect() : KxRectZero;
}
