/*
 * Builds buttons from three themed frames. buttonSpriteForSheet fixes the base name to
 * "menu_button" and hands everything to buttonWithFrames. buttonWithFrames turns the base into the
 * off, on and disabled frame names, passes each through TextureLoader::themedName, and leaves the
 * rest of the work to ButtonSprite's initialiser.
 */
#include "CustomNewButtonSprite.h"

#include "game/theme/TextureLoader.h"

KxRef<CustomNewButtonSprite> CustomNewButtonSprite::buttonSpriteForSheet(KxNode* forSheet, KxPoint atPosition,
                                                                         const std::string& Label,
                                                                         CharMapInfo* FontInfo, KxObject* target,
                                                                         ButtonSelector selector, KxObject* arg1,
                                                                         KxObject* arg2)
{
    // The selector is taken by value, so it is moved rather than copied at each hop.
    return buttonWithFrames("menu_button", forSheet, atPosition, Label, FontInfo, target, std::move(selector), arg1,
                            arg2);
}

KxRef<CustomNewButtonSprite> CustomNewButtonSprite::buttonWithFrames(const std::string& base, KxNode* forSheet,
                                                                     KxPoint atPosition, const std::string& Label,
                                                                     CharMapInfo* FontInfo, KxObject* target,
                                                                     ButtonSelector selector, KxObject* arg1,
                                                                     KxObject* arg2)
{
    auto button = kxMake<CustomNewButtonSprite>();
    // The frames go in the order normal, selected, disabled, matching _off, _on and _dis. The
    // label, font description, target, selector and both arguments reach the initialiser
    // unchanged.
    button->initNewSpriteWithNormalImage(TextureLoader::themedName(base + "_off.png"),
                                         TextureLoader::themedName(base + "_on.png"),
                                         TextureLoader::themedName(base + "_dis.png"), forSheet, atPosition, Label,
                                         FontInfo, target, std::move(selector), arg1, arg2);
    return button;
}
