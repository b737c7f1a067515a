// Slider: a horizontal slider with a value from 0 (the track's left end) to 1 (its right end):
// a track image, a handle the player drags along it and a bitmap-font caption. It draws
// nothing itself: both images live in a sprite sheet, the caption in the layer the screen adds
// it to. Touches come as points in GL coordinates; after any touch the handle lies on the
// track and the value agrees with it. Main thread only.
#pragma once

#include <string>

#include "CharMapInfo.h"
#include "engine/core/KxNode.h"
#include "engine/graphics/KxSprite.h"
#include "engine/labels/KxLabelBMFont.h"
#include "engine/support/KxTypes.h"

class Slider : public KxNode {
public:
    Slider() = default;

    // Track and then handle from the sheet's frames (z 0) centred on the position, the
    // caption (text in the theme's file of the description's normal font, at the position
    // plus the offset, in the colour) left for the screen to add; then the value.
    void initWithHandlePic(const std::string& handlePic, const std::string& andBackground, KxNode* withSheet,
                           KxPoint atPosition, float withValue, const std::string& withText, CharMapInfo* withFont,
                           KxPoint withLabelOffset, kxColor3B andLabelColor);

    void OnTouch(KxPoint location);
    void OnMove(KxPoint location);
    void OnRelease(KxPoint location);
    // The track's or the handle's bounding box holds the point.
    bool hasMouseOver(KxPoint location);

    // The value, not clamped, and the handle put on it (beyond an end for a value outside 0..1).
    void setSliderValueTo(float value);
    // The handle to the point's x held on the track, and the value taken from it.
    void clipHandlePositionForLocation(KxPoint location);
    // The value from the handle's place, written to the console.
    void updateValue();
    float fetchSliderValue() const { return myValue_; }

    void addSliderLabelToNode(KxNode* node);
    void addLabelsToNode(KxNode* node, int z);
    void removeLabel(KxNode* label, bool withCleanup);

    // Frame names moved to the current theme, the frames applied, the caption rebuilt.
    void refreshTheme();
    void refreshThemeFilenames();
    std::string makeThemeFilenameForString(const std::string& name);
    void updateImages();
    void refreshThemeFonts();

    const std::string& strHandle() const { return strHandle_; }
    const std::string& strBg() const { return strBg_; }
    const std::string& myText() const { return myText_; }
    KxSprite* myHandle() const { return myHandle_.get(); }
    KxSprite* myBg() const { return myBg_.get(); }
    KxLabelBMFont* myLabel() const { return myLabel_.get(); }
    CharMapInfo* myFontInfo() const { return myFontInfo_.get(); }
    bool hadTouchDownContact() const { return hadTouchDownContact_; }

private:
    // The track's ends in x; false without a track of some width.
    bool trackEnds(float& left, float& right) const;

    std::string strHandle_;
    std::string strBg_;
    std::string myText_;
    // The images and caption belong to the nodes they are in; kept referenced so that the
    // slider never refers to a node that is gone.
    KxRef<KxSprite> myHandle_;
    KxRef<KxSprite> myBg_;
    KxRef<KxLabelBMFont> myLabel_;
    KxRef<CharMapInfo> myFontInfo_;
    float myValue_ = 0;
    bool hadTouchDownContact_ = false;
};
