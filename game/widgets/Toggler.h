// Toggler: the on/off switch: an image showing the state and a bitmap-font caption beside it.
// A tap (touch-down and release inside the image) flips it. It draws nothing itself: the image
// lives in a sprite sheet, the caption in the layer the screen adds it to. Touches come as
// points in GL coordinates, from a TogglerContainer or from the screen. There is no sound and
// no move handling. Main thread only.
#pragma once

#include <string>

#include "CharMapInfo.h"
#include "engine/core/KxNode.h"
#include "engine/graphics/KxSprite.h"
#include "engine/labels/KxLabelBMFont.h"
#include "engine/support/KxTypes.h"

class Toggler : public KxNode {
public:
    Toggler() = default;
    ~Toggler() override;

    // The image shows the on frame's sprite in the sheet (z 0) at the position; the caption
    // (text in the theme's file of the description's normal font, at the position plus the
    // offset) is left for the screen to add. withFont is not used.
    void initWithOnPic(const std::string& onPic, const std::string& offPic, const std::string& disabledPic,
                       KxNode* withSheet, KxPoint atPosition, bool withStatus, const std::string& withText,
                       const std::string& withFont, KxPoint withLabelOffset, CharMapInfo* captionFont);
    static KxRef<Toggler> togglerWithOnPic(const std::string& onPic, const std::string& offPic,
                                           const std::string& disabledPic, KxNode* withSheet, KxPoint atPosition,
                                           bool withStatus, const std::string& withText, const std::string& withFont,
                                           KxPoint withLabelOffset, CharMapInfo* captionFont);
    // Without caption.
    static KxRef<Toggler> togglerWithOnPic(const std::string& onPic, const std::string& offPic,
                                           const std::string& disabledPic, KxNode* withSheet, KxPoint atPosition,
                                           bool withStatus, const std::string& withFont);

    bool hasMouseOver(KxPoint location);
    void OnTouch(KxPoint location);
    void OnRelease(KxPoint location);

    // Flips the status when enabled.
    void toggleStatus();
    // Takes the status when enabled (a disabled toggler logs a refusal); then updateImages.
    void changeStatusTo(bool status);
    // The on or off frame by status when enabled, the disabled frame when disabled; a frame
    // the cache does not know is not applied.
    void updateImages();
    void enableToggler();
    void disableToggler();
    // showMe updates the frame (a hidden image stays hidden); hideMe hides the image only.
    void showMe();
    void hideMe();
    // The node's and the image's scale; the caption keeps its size.
    void setScale(float scale) override;

    void addTogglerTextToNode(KxNode* node);
    void addLabelsToNode(KxNode* node, int z);
    void setLabelColor(kxColor3B color);
    void removeLabel(KxNode* label, bool withCleanup);

    // Frame names moved to the current theme, then updateImages.
    void refreshThemeImages();
    void refreshThemeFilenames();
    std::string makeThemeFilenameForString(const std::string& name);
    // The caption rebuilt in the current theme's font, in place.
    void refreshThemeFonts();

    // Lets go of the frame names and cleans up the image (which stays in its sheet).
    void cleanup() override;

    const std::string& onPic() const { return onPic_; }
    void setOnPic(const std::string& name) { onPic_ = name; }
    const std::string& offPic() const { return offPic_; }
    void setOffPic(const std::string& name) { offPic_ = name; }
    const std::string& disPic() const { return disPic_; }
    void setDisPic(const std::string& name) { disPic_ = name; }
    const std::string& myText() const { return myText_; }
    KxSprite* myPic() const { return myPic_.get(); }
    void setMyPic(KxSprite* pic) { myPic_ = pic; }
    KxLabelBMFont* myLabel() const { return myLabel_.get(); }
    void setMyLabel(KxLabelBMFont* label) { myLabel_ = label; }
    CharMapInfo* myFontInfo() const { return myFontInfo_.get(); }
    bool status() const { return status_; }
    void setStatus(bool status) { status_ = status; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool hadTouchDownContact() const { return hadTouchDownContact_; }
    void setHadTouchDownContact(bool contact) { hadTouchDownContact_ = contact; }

private:
    std::string onPic_;
    std::string offPic_;
    std::string disPic_;
    std::string myText_;
    // The image and caption belong to the nodes they are in; kept referenced so that the
    // toggler never refers to a node that is gone.
    KxRef<KxSprite> myPic_;
    KxRef<KxLabelBMFont> myLabel_;
    KxRef<CharMapInfo> myFontInfo_;
    bool enabled_ = true;
    bool status_ = false;
    bool hadTouchDownContact_ = false;
};
