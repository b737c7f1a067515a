// GameCenterLayer: the achievement banner. The box "infoWindow.png" with the achievement's points
// (black) and title (white) slides in from above the top edge of whatever screen runs (0.7 s,
// strong ease-out), rests with its top on the edge for 1.0 s, slides out again (0.4 s) and
// removes itself: 2.1 s in all. A tap on the box opens the achievement screen; touches elsewhere
// reach the screen below. The bottom variant mirrors it below the bottom edge.
//
// The banner lives as long as GameCenterHandler and is busy exactly while it has a parent. It
// is attached at z 666 to the running scene's top-most child; when that screen leaves in the
// middle of a showing, the banner reattaches itself to the new screen 0.001 s later and
// finishes there (its removal keeps its actions, so it goes on from where it was). A label
// whose font cannot be loaded is left out (null). Main thread only.
#pragma once

#include "engine/actions/KxFiniteTimeAction.h"
#include "engine/core/KxLayer.h"
#include "engine/labels/KxLabelBMFont.h"
#include "game/widgets/ButtonSprite.h"

class GameCenterLayer : public KxLayer {
public:
    static constexpr float kCentreX = 240;
    static constexpr float kPointsX = 376.8f;
    static constexpr float kScreenHeight = 320;
    static constexpr int kBannerZ = 666;
    static constexpr double kReattachDelay = 0.001;

    GameCenterLayer();
    ~GameCenterLayer() override;
    static KxRef<GameCenterLayer> node();

    // Start the show sequences (top or bottom variant) or the hide sequences of the current one.
    void animateFromTop();
    void animateFromBottom();
    void animateHide();

    void addOnTopOfRunningScene();
    void removeFromTopScene();
    // The node's first direct child with the highest z-order above -666, or null.
    static KxNode* fetchTopMostLayerForNode(KxNode* node);

    void registerWithTouchDispatcher() override;
    bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) override;
    void kxTouchEnded(platform::Touch* touch, const platform::Event& event) override;

    // The box's action: the achievement screen.
    void achievementFromGCH();

    void onEnter() override;
    void onExit() override;
    // Only logs: a removal with cleanup keeps the banner's actions and timers.
    void cleanup() override;

    ButtonSprite* infoBox() const { return infoBox_.get(); }
    void setInfoBox(ButtonSprite* box) { infoBox_ = box; }
    // Null when the font is missing.
    KxLabelBMFont* infoPoints() const { return infoPoints_.get(); }
    void setInfoPoints(KxLabelBMFont* label) { infoPoints_ = label; }
    KxLabelBMFont* infoText() const { return infoText_.get(); }
    void setInfoText(KxLabelBMFont* label) { infoText_ = label; }
    bool popupVisible() const { return popupVisible_; }
    void setPopupVisible(bool visible) { popupVisible_ = visible; }
    bool popupOnTop() const { return popupOnTop_; }
    void setPopupOnTop(bool onTop) { popupOnTop_ = onTop; }

private:
    // One variant's six sequences: box, points and title, shown and hidden.
    struct Variant {
        KxRef<KxFiniteTimeAction> showBanner, hideBanner, showIcon, hideIcon, showText, hideText;
    };
    Variant makeVariant(float restY, float outY);
    void placeAt(float y);
    void setAnchors(KxPoint boxAnchor);
    // Each action on its label, where that label's font could be loaded.
    void runOnLabels(KxAction* onPoints, KxAction* onText);

    KxRef<ButtonSprite> infoBox_;
    KxRef<KxLabelBMFont> infoPoints_;
    KxRef<KxLabelBMFont> infoText_;
    Variant top_;
    Variant bottom_;
    float halfHeight_ = 0;
    bool popupVisible_ = false;
    bool popupOnTop_ = true;
};
