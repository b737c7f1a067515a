// TextureLoader: makes sprites and sprite frames from names. A plain name is themed: the
// current theme's prefix, "_" and the name, falling back to "doodle_" and the name when the
// theme has no such frame. A full name is used as it is: the frame of that name, else the
// image file of that name through the texture cache. Frames come from the shared sprite
// frame cache, which must hold the sheets first. Main thread only.
#pragma once

#include <string>

#include "ThemeSprite.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxSpriteFrame.h"
#include "platform/KxObject.h"

class TextureLoader : public KxObject {
public:
    static TextureLoader* getSingleton();
    static void purgeSingleton();

    // The current theme's prefix, "_" and the plain name ("doodle" without a theme).
    static std::string themedName(const std::string& plainName);
    // The prefix, "_", "animation_" and the plain animation name.
    static std::string themedAnimationName(const std::string& plainName);

    // The frame of exactly that name, or null.
    KxSpriteFrame* fetchSpriteFrame(const std::string& name) const;
    // The themed frame of the plain name (with the doodle fallback), or null.
    KxSpriteFrame* themeGetSpriteFrame(const std::string& plainName) const;

    // A sprite of the themed frame, remembering the plain name, added to the parent at z;
    // null (nothing added) without such a frame.
    KxRef<ThemeSprite> themeAddSpriteWithName(const std::string& plainName, KxNode* toNode, int withZ = 0);
    KxRef<ThemeSprite> themeAdd(const std::string& plainName, KxNode* to, int withZ = 0)
    {
        return themeAddSpriteWithName(plainName, to, withZ);
    }
    // A sprite of the frame of the full name, else of the image file, added to the parent at
    // z; null (nothing added) when neither exists.
    KxRef<KxSprite> addSpriteWithName(const std::string& name, KxNode* toNode, int withZ = 0);
    KxRef<KxSprite> add(const std::string& name, KxNode* to, int withZ = 0)
    {
        return addSpriteWithName(name, to, withZ);
    }
    // The same, not added anywhere.
    KxRef<KxSprite> getSprite(const std::string& name);
    // A sprite of the image file showing the rectangle of the named frame (the whole image
    // when the frame is missing).
    KxRef<KxSprite> getSprite(const std::string& frameName, const std::string& fromSpriteSheet);
    KxRef<ThemeSprite> themeGetSprite(const std::string& plainName, const std::string& fromSpriteSheet);
    // Registers the whole image as a frame named by the file name.
    void addImageToSpriteFrameCache(const std::string& file);
    // The frame's rectangle in points, or the zero rectangle.
    KxRect getTextureRectForSpriteNamed(const std::string& name) const;
};
