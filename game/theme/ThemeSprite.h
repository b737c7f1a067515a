// ThemeSprite: a sprite that remembers the plain name (without theme prefix) it was made
// from, so that it can show the same picture of another theme after a theme switch.
#pragma once

#include <string>

#include "engine/graphics/KxSprite.h"

class ThemeSprite : public KxSprite {
public:
    static KxRef<ThemeSprite> spriteWithSpriteFrame(KxSpriteFrame* frame);

    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(const std::string& name) { spriteName_ = name; }

    // Shows the current theme's frame of the plain name (or the doodle one); keeps its frame
    // when neither exists.
    void reloadSprite();

private:
    std::string spriteName_;
};
