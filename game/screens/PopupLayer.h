// PopupLayer: the game's one dialog. Made once at start-up and kept in gData, it is attached
// on top of whatever scene runs when a question, notice or tutorial page opens, and detached
// when it closes. It holds a dimming backdrop, a themed frame with a title and six lines of
// text (the main group) and one button group per kind of dialog; a dialog writes the texts,
// pops the layer in and shows its own group. While attached it claims and swallows every
// touch before any other handler, so nothing beneath it reacts.
//
// The dialogs: the four skip notices and the skip question (the head-up display decides
// which), the reset question (options), the pack-unlocked notice (results box), the review
// request (review prompt) and the tutorial pages of the first two packs. Skip and reset
// change the progress files and gData; review and Facebook go to the online handlers.
// Main thread only.
#pragma once

#include <vector>

#include "engine/core/KxLayer.h"
#include "game/widgets/ButtonContainer.h"
#include "game/widgets/ButtonSprite.h"

class GraphicTheme;
class KxSpriteBatchNode;

class PopupLayer : public KxLayer {
public:
    // The z order of the layer in the running scene's top child, and in the results box for
    // the pack-unlocked notice.
    static constexpr int kPopupZ = 666;
    static constexpr int kPackUnlockedZ = 667;

    PopupLayer() = default;
    ~PopupLayer() override;

    // A built layer, detached, with every group hidden.
    static KxRef<PopupLayer> node();
    void init();

    // Placement. The layer leaves its parent (without cleanup) and goes at kPopupZ into the
    // running scene's child of highest z order; with no such child it stays detached.
    void addOnTopOfRunningScene();
    // The node's first child of the highest z order above -666, or null.
    static KxNode* fetchTopMostLayerForNode(KxNode* node);
    void cleanAddToNode(KxNode* node, int withZ);

    // The pop-in from a dot to full size about the screen centre (0.25 s wait, then 0.65 s
    // of bounce); the main group is shown.
    void runPopupAnimation();
    // Closing: hidden and detached without cleanup (onCancel), or also with the pop-in
    // stopped and the tutorial pictures removed (dismissPopup). Harmless when detached.
    void onCancel();
    void dismissPopup();
    // Pictures of the tutorial page shown; the caller has already added the node as a child.
    void addPicture(KxNode* node);
    void cleanPictures();
    // Frames and fonts of the skip, main, tutorial and pack-unlocked groups in the current
    // theme (after a theme switch).
    void majorReload();

    // Dialogs.
    void showNormalSkipDialog();
    void showDisabledSkipDialog();
    void showCantSkipDialog();
    void showNoMoreSkipDialog();
    void showResetPacksDialog();
    // Attached to the results box instead of the running scene.
    void showPackUnlockedDialog();
    void showReviewDialog();
    // Skips gData's current level: marked skipped, the next one opened and started.
    void onSkip();
    // Fresh progress files for every pack, play back at level 1 of the first pack with four
    // skip points, the settings saved. A pack without levels stops it and the dialog stays.
    void onReset();
    void onReview();
    // Asks the Facebook handler to post about the unlocked pack; the dialog stays open.
    void onFacebook();
    // Opens the Twitter panel (no score).
    void onTwitter();

    // Tutorial pages: the page of gData's current pack and that level, when there is one and
    // tutorials are on.
    void showTutorialForLevel(int level);
    void showTutorialDialog();
    // "Disable This": no more pages until the option is switched on again.
    void disableTutorial();

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) override;
    void kxTouchMoved(platform::Touch* touch, const platform::Event& event) override;
    void kxTouchEnded(platform::Touch* touch, const platform::Event& event) override;

    // The texts; the setters do not take ownership.
    ButtonSprite* titleLabel() const { return titleLabel_; }
    void setTitleLabel(ButtonSprite* label) { titleLabel_ = label; }
    ButtonSprite* line1() const { return lines_[0]; }
    void setLine1(ButtonSprite* line) { lines_[0] = line; }
    ButtonSprite* line2() const { return lines_[1]; }
    void setLine2(ButtonSprite* line) { lines_[1] = line; }
    ButtonSprite* line3() const { return lines_[2]; }
    void setLine3(ButtonSprite* line) { lines_[2] = line; }
    ButtonSprite* line4() const { return lines_[3]; }
    void setLine4(ButtonSprite* line) { lines_[3] = line; }
    ButtonSprite* line5() const { return lines_[4]; }
    void setLine5(ButtonSprite* line) { lines_[4] = line; }
    ButtonSprite* line6() const { return lines_[5]; }
    void setLine6(ButtonSprite* line) { lines_[5] = line; }

    KxSpriteBatchNode* sheetMain() const { return sheetMain_.get(); }
    ButtonContainer* mainContainer() const { return mainContainer_.get(); }
    ButtonContainer* skipContainer() const { return skipContainer_.get(); }
    ButtonContainer* skipDisabledContainer() const { return skipDisabledContainer_.get(); }
    ButtonContainer* skipUnavailableContainer() const { return skipUnavailableContainer_.get(); }
    ButtonContainer* skipEmptyContainer() const { return skipEmptyContainer_.get(); }
    ButtonContainer* tutorialContainer() const { return tutorialContainer_.get(); }
    ButtonContainer* reviewContainer() const { return reviewContainer_.get(); }
    ButtonContainer* packUnlockedContainer() const { return packUnlockedContainer_.get(); }
    ButtonContainer* resetPacksContainer() const { return resetPacksContainer_.get(); }
    const std::vector<KxRef<KxNode>>& pics() const { return pics_; }

private:
    struct Texts {
        const char* title;
        const char* lines[6];
    };
    // The common steps of a dialog: the texts written, the pop-in, the group refreshed and
    // shown. The layer is already attached.
    void openDialog(const Texts& texts, ButtonContainer* group);
    void setTexts(const char* title, const char* const lines[6]);
    // The nine groups in the order touches reach them.
    std::vector<ButtonContainer*> groups() const;
    void addDialogButton(ButtonContainer* group, const char* caption, KxPoint position, ButtonSelector selector);

    KxRef<KxSpriteBatchNode> sheetMain_;
    ButtonSprite* titleLabel_ = nullptr;
    ButtonSprite* lines_[6] = {};
    KxRef<ButtonContainer> skipContainer_;
    KxRef<ButtonContainer> skipDisabledContainer_;
    KxRef<ButtonContainer> mainContainer_;
    KxRef<ButtonContainer> tutorialContainer_;
    KxRef<ButtonContainer> reviewContainer_;
    KxRef<ButtonContainer> packUnlockedContainer_;
    KxRef<ButtonContainer> resetPacksContainer_;
    KxRef<ButtonContainer> skipEmptyContainer_;
    KxRef<ButtonContainer> skipUnavailableContainer_;
    std::vector<KxRef<KxNode>> pics_;
    // Not owned: compared by identity with gData's current theme.
    GraphicTheme* myTheme_ = nullptr;
};
