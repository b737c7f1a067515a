// ButtonSprite: the game's themed button. It draws nothing itself: its image is a sprite it
// puts into a sprite sheet when it is made, and its three caption labels (normal, selected,
// disabled) are added by the screen to one of its layers (addLabelsToNode). It shows one of
// three looks (normal, pressed, disabled) or nothing (hidden).
//
// It gets every touch of its screen as a point in GL coordinates (the space of its image's
// and labels' parent), from a ButtonContainer or from the screen: a release inside after a
// touch-down inside plays "menu v2.wav" and then runs its action. A theme refresh renames its
// frames to the current theme and rebuilds its labels in the theme's fonts. Main thread only.
#pragma once

#include <string>

#include "ButtonInvocation.h"
#include "CharMapInfo.h"
#include "engine/core/KxNode.h"
#include "engine/graphics/KxSprite.h"
#include "engine/labels/KxLabelBMFont.h"
#include "engine/support/KxTypes.h"

class GraphicTheme;

class ButtonSprite : public KxNode {
public:
    ButtonSprite() = default;

    // Frame names may be empty (no image without a normal frame); without a font description
    // the button has no labels. The image goes into the sheet at z 0.
    void initNewSpriteWithNormalImage(const std::string& normal, const std::string& selectedImg,
                                      const std::string& disabledImg, KxNode* forSheet, KxPoint atPosition,
                                      const std::string& Label, CharMapInfo* FontInfo, KxObject* target,
                                      ButtonSelector selector, KxObject* arg1 = nullptr, KxObject* arg2 = nullptr);
    static KxRef<ButtonSprite> buttonSpriteFULL(const std::string& normal, const std::string& selectedImg,
                                                const std::string& disabledImg, KxNode* forSheet,
                                                KxPoint atPosition, const std::string& Label,
                                                CharMapInfo* FontInfo, KxObject* target, ButtonSelector selector,
                                                KxObject* arg1 = nullptr, KxObject* arg2 = nullptr);
    // A label-only button (no image), without or with an action.
    static KxRef<ButtonSprite> buttonSpriteWithFont(CharMapInfo* font, const std::string& Label, KxPoint atPosition);
    static KxRef<ButtonSprite> buttonSpriteWithFont(CharMapInfo* font, const std::string& Label, KxPoint atPosition,
                                                    KxObject* target, ButtonSelector selector,
                                                    KxObject* arg1 = nullptr, KxObject* arg2 = nullptr);

    // Touches.
    void OnTouch(KxPoint location);
    void OnMove(KxPoint location);
    void OnRelease(KxPoint location);
    // The image's bounding box, else the normal label's; false with neither.
    bool hasMouseOver(KxPoint location);
    bool hadTouchDownContact() const { return hadTouchDownContact_; }
    void setHadTouchDownContact(bool contact) { hadTouchDownContact_ = contact; }

    // Looks.
    void enableButton();
    void disableButton();
    void showMe();
    void hideMe();
    // Shows or hides the button's parts; the node's own visibility stays.
    void setVisible(bool visible) override;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // Placement: the labels go in the order disabled, selected, normal.
    void addLabelsToNode(KxNode* node, int z = 0);
    void addSpritesToNode(KxNode* node, int z);
    void removeAllLabelsFromParentWithCleanup(bool cleanup);
    void removeAllSpritesFromParentWithCleanup(bool cleanup);
    void removeLabel(KxNode* label, bool withCleanup);
    void removeSprite(KxNode* sprite, bool withCleanup);
    // Drops the action and takes image and labels out of the tree.
    void cleanup() override;

    // Node settings passed on to image and labels (labels scale by their base scales).
    void setPosition(KxPoint position) override;
    void setAnchorPoint(KxPoint anchorPoint) override;
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setLabelScale(float scale);
    void setRotation(float rotation) override;
    void setOpacity(uint8_t opacity);
    void setColor(kxColor3B color);
    void setLabelColor(kxColor3B color);
    void setString(const std::string& string);
    // The image runs the action, the normal label a copy of it.
    KxAction* runAction(KxAction* action);
    void stopAllActions();

    // Theme.
    void refreshThemeImages();
    void refreshThemeFilenames();
    std::string makeThemeFilenameForString(const std::string& name);
    void refreshFonts();
    void setAllowThemeRefresh(bool allow) { allowsThemeRefresh_ = allow; }
    bool allowsThemeRefresh() const { return allowsThemeRefresh_; }
    void setImagesForTheme() {}

    // Access.
    const std::string& onPicS() const { return onPicS_; }
    const std::string& offPicS() const { return offPicS_; }
    const std::string& disPicS() const { return disPicS_; }
    const std::string& displayedString() const { return displayedString_; }
    CharMapInfo* myFontInfo() const { return myFontInfo_.get(); }
    KxSprite* myPic() const { return myPic_.get(); }
    void setMyPic(KxSprite* pic) { myPic_ = pic; }
    void stringHackSetter(const std::string& onPic) { onPicS_ = onPic; }
    KxLabelBMFont* labelNormal() const { return labelNormal_.get(); }
    void setLabelNormal(KxLabelBMFont* label) { labelNormal_ = label; }
    KxLabelBMFont* labelSelected() const { return labelSelected_.get(); }
    void setLabelSelected(KxLabelBMFont* label) { labelSelected_ = label; }
    KxLabelBMFont* labelDisabled() const { return labelDisabled_.get(); }
    void setLabelDisabled(KxLabelBMFont* label) { labelDisabled_ = label; }
    const ButtonInvocation& invocation() const { return invocation_; }
    void setInvocation(ButtonInvocation invocation) { invocation_ = std::move(invocation); }
    float originalNormalFontScale() const { return originalNormalFontScale_; }
    void setOriginalNormalFontScale(float scale) { originalNormalFontScale_ = scale; }
    float originalSelectedFontScale() const { return originalSelectedFontScale_; }
    void setOriginalSelectedFontScale(float scale) { originalSelectedFontScale_ = scale; }
    float originalDisabledFontScale() const { return originalDisabledFontScale_; }
    void setOriginalDisabledFontScale(float scale) { originalDisabledFontScale_ = scale; }
    KxPoint selectedLabelOffset() const { return selectedLabelOffset_; }
    void setSelectedLabelOffset(KxPoint offset) { selectedLabelOffset_ = offset; }
    GraphicTheme* myTheme() const { return myTheme_; }

private:
    enum class Look { normal, pressed, disabled };
    // The image's frame and shown labels of the look; the labels only when the look's own
    // label exists and is not shown yet, unless forced.
    void applyLook(Look look, bool forceLabels = false);
    void setFrame(const std::string& name);
    // The image's setter with the value, each label's with the value times its base scale.
    void scaleParts(void (KxNode::*set)(float), float value);
    // The three labels in the current theme at the position, normal one shown.
    void makeLabels(KxPoint position);

    std::string onPicS_;
    std::string offPicS_;
    std::string disPicS_;
    std::string displayedString_;
    GraphicTheme* myTheme_ = nullptr;
    KxRef<CharMapInfo> myFontInfo_;
    // Image and labels belong to the nodes they are in; the button keeps them referenced so
    // that it never refers to a node that is gone.
    KxRef<KxSprite> myPic_;
    ButtonInvocation invocation_;
    KxRef<KxLabelBMFont> labelNormal_;
    KxRef<KxLabelBMFont> labelSelected_;
    KxRef<KxLabelBMFont> labelDisabled_;
    bool enabled_ = true;
    bool hidden_ = false;
    bool hadTouchDownContact_ = false;
    bool allowsThemeRefresh_ = true;
    float originalNormalFontScale_ = 0;
    float originalSelectedFontScale_ = 0;
    float originalDisabledFontScale_ = 0;
    KxPoint selectedLabelOffset_;
};
