// AfterLevelLayer: the results box over the play screen when an attempt ends. The play layer
// makes it once and attaches it (z 12) for each end of an attempt.
//
// After a win it shows the win box (title, moves, the level's stars, the moves trophy, the
// completion stamp; Replay Level, Menu, Next Level or Next Pack) and does the win's
// bookkeeping: the win is written into the pack's progress file, the pack's completion is
// measured before and after, Game Center gets every pack's completion, the social-gaming
// service the pack's event code, the pack-unlocked dialog may open, and the level that comes
// next becomes gData's Continue values. After a loss it shows the loss box (Level Lost: Skip,
// Menu, Restart). While attached it takes every touch. Main thread only.
#pragma once

#include <vector>

#include "ModalLayer.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "platform/KxRef.h"

class ButtonContainer;
class ButtonSprite;
class GraphicTheme;

class AfterLevelLayer : public ModalLayer {
public:
    static constexpr int kLoss = 0;
    static constexpr int kWin = 1;

    // Built detached, both boxes hidden, in the current theme.
    AfterLevelLayer();
    static KxRef<AfterLevelLayer> node() { return kxMake<AfterLevelLayer>(); }
    ~AfterLevelLayer() override;

    // Takes down the box that is up (with its star and award sprites), then shows the loss box
    // (kLoss) or the win box (kWin) with its bookkeeping; any other value shows nothing. Reads
    // the attempt's moves and collected stars, so it runs before the attempt is reset.
    void setProperMenu(int won);
    // The level after the current one (level 1 of the next pack after level 10, pack index 8
    // at most) becomes gData's Continue values.
    void setProperLevelAndPackValuesAfterVictory();

    // The win box's reveals: the award sprites (true when the award is earned by this win and
    // animates), then the star sprites after it (the stamp's delay in seconds), then the stamp
    // when the level is complete (after delay seconds, with "thud.wav").
    bool prepareTrophy();
    float prepareStarsAndTrophy();
    void makeCompletionStampWithDelay(float delay);
    void removeStars();
    void removeTrophies();
    // Detached without cleanup; the stamp stops.
    void removeYourselfFromView();

    // The buttons: Replay Level and Restart (the same level again), Next Level / Next Pack
    // (gData's next values), Menu (the level list) and Skip (the head-up display's skip).
    void restart();
    // As restart, the level rebuilt from the editor's records (restartEdited) or read again
    // from its pack (restartOriginal), and the box detached with its stamp left running.
    void restartEdited();
    void restartOriginal();
    void toNext();
    void toMenu();
    void toSkip();

    // Both boxes follow the current theme.
    void reloadLayer();
    void onEnter() override;

    // The box shown, null when none (not owned).
    ButtonContainer* currentContainer() const { return currentContainer_; }
    void setCurrentContainer(ButtonContainer* container) { currentContainer_ = container; }
    // The two boxes' groups, held by the layer. A group put in place of one (never null) takes
    // its touches and, when that box is up, its place as the box shown.
    ButtonContainer* victoryContainer() const { return victoryContainer_.get(); }
    void setVictoryContainer(ButtonContainer* container) { replaceContainer(victoryContainer_, container); }
    ButtonContainer* lostContainer() const { return lostContainer_.get(); }
    void setLostContainer(ButtonContainer* container) { replaceContainer(lostContainer_, container); }

    KxSpriteBatchNode* sheetMain() const { return sheetMain_.get(); }
    ButtonSprite* titleLabel() const { return titleLabel_.get(); }
    ButtonSprite* movesLabel() const { return movesLabel_.get(); }
    ButtonSprite* starsLabel() const { return starsLabel_.get(); }
    ButtonSprite* next() const { return next_.get(); }
    ButtonSprite* completionLabel() const { return completionLabel_.get(); }
    KxSprite* apla() const { return apla_.get(); }
    // In the order made: per star, the unlit one and, for a star of this attempt, the lit one
    // over it. Unlit award first.
    const std::vector<KxRef<KxSprite>>& stars() const { return stars_; }
    const std::vector<KxRef<KxSprite>>& trophies() const { return trophies_; }

private:
    void makeLostBox();
    void makeVictoryBox();
    // A reveal: after the wait, shown and popped to full size in four steps of step seconds.
    static void popInAfter(KxSprite* sprite, float wait, float step);
    void removeSprites(std::vector<KxRef<KxSprite>>& sprites);
    // The boxes in the current theme, unless they are in it already.
    void followTheme();
    // What Replay Level and Next share: the attempt's stars and the level's best values
    // afresh, the level rebuilt from its pack, the box down.
    void reloadLevel();
    // The level rebuilt from the editor's records or from its pack; the box detached, its
    // stamp left running.
    void restartDetaching(bool fromRecords);
    void replaceContainer(KxRef<ButtonContainer>& box, ButtonContainer* container);

    KxRef<ButtonContainer> lostContainer_;
    KxRef<ButtonContainer> victoryContainer_;
    ButtonContainer* currentContainer_ = nullptr;
    KxRef<KxSpriteBatchNode> sheetMain_;
    // The labels and the next button of the win box's group, held also by the layer so that
    // they outlive a group put in its place.
    KxRef<ButtonSprite> starsLabel_;
    KxRef<ButtonSprite> movesLabel_;
    KxRef<ButtonSprite> titleLabel_;
    KxRef<ButtonSprite> next_;
    KxRef<ButtonSprite> completionLabel_;
    KxRef<KxSprite> apla_;
    std::vector<KxRef<KxSprite>> stars_;
    std::vector<KxRef<KxSprite>> trophies_;
    // Only compared with the current theme, never used.
    GraphicTheme* myTheme_ = nullptr;
};
