// GUILayer: the head-up display of the play screen: the top bar with the pack, level and
// move texts, the skip points left, the row of the level's stars, a key icon and the pause,
// skip and restart buttons. It is also where a decided swipe becomes a move of the player,
// and where the player's key and star events show. The play layer makes it once and keeps it
// at z 10; it registers itself in gData. The move text follows gData's move count on a 0.1 s
// timer while the layer is on stage. Main thread only.
#pragma once

#include <vector>

#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/labels/KxLabelBMFont.h"
#include "game/core/SwipeReceiver.h"
#include "game/widgets/ButtonContainer.h"

class KeyBlock;

class GUILayer : public KxLayer, public SwipeReceiver {
public:
    // Where the skip button leads, decided from the attempt and the level's progress.
    enum class SkipAnswer { none, noMoreSkips, completedLevel, lastLevel, confirm };

    // Made and built (init); the layer registers itself as gData's head-up display.
    static KxRef<GUILayer> node();
    void init();

    // The texts as resetLayer sets them, the theme's pictures, and the star row rebuilt from
    // the best stars alone; the move text then follows the moves every 0.1 s.
    void onEnter() override;
    void onExit() override;
    // The 0.1 s timer: the move text.
    void update(float dt) override;

    // A move of the play layer's player; nothing without a player.
    void moveLeft() override;
    void moveRight() override;
    void moveUp() override;
    void moveDown() override;

    // The texts from gData: moves, level, pack (the index plus 1) and skip points.
    virtual void resetLayer();
    // The skip points only.
    void refreshSkipLabel();

    // One star sprite per star of the level, lit below the best stars (a negative best counts
    // as 0); appended to the row without clearing it first.
    void createStars();
    // The row rebuilt, lit below the best plus the stars collected in this attempt, at most
    // the level's stars.
    virtual void updateStars();
    void removeStars();

    // The key icon: shown with a bounce for a new key, bounced for a key of a colour already
    // held, bounced and faded out when a door takes it.
    virtual void keyCollected(KeyBlock*);
    virtual void keyUsed();
    virtual void keyBroken();
    virtual void hideKey();

    // The button group, the top bar and the key in the current theme; the key hidden.
    void reloadLayer();

    // Buttons. Pause pauses the play layer under the pause box; skip opens the dialog that
    // skipAnswer chooses; restart rebuilds the level from the editor's records unless the
    // level has ended.
    void toPause();
    void toSkip();
    void eventRestart();
    static SkipAnswer skipAnswer();

    // The editor in the head-up display's place, and stepping through the pack's levels. No
    // control of the screens sends these.
    void changeToEditor();
    void toPrevLevel();
    void toNextLevel();

    // Touches, in GL coordinates, go to the button group; none is swallowed.
    void kxTouchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;

    ButtonSprite* moves() const { return moves_; }
    ButtonSprite* pack() const { return pack_; }
    ButtonSprite* level() const { return level_; }
    // Null when its font is missing.
    KxLabelBMFont* skip() const { return skip_.get(); }
    ButtonContainer* guiContainer() const { return guiContainer_.get(); }
    ButtonSprite* bg() const { return bg_.get(); }
    ButtonSprite* key() const { return key_.get(); }
    KxSpriteBatchNode* imgMgr() const { return imgMgr_.get(); }
    const std::vector<KxRef<KxSprite>>& stars() const { return stars_; }

private:
    static void move(int direction);
    // The star row with star i lit below the count.
    void addStarRow(int lit);
    // Another level of the pack, rebuilt as a restart does.
    void toLevel(int level);

    // The texts belong to the button group, which keeps them.
    ButtonSprite* moves_ = nullptr;
    ButtonSprite* pack_ = nullptr;
    ButtonSprite* level_ = nullptr;
    KxRef<KxLabelBMFont> skip_;
    KxRef<ButtonContainer> guiContainer_;
    KxRef<ButtonSprite> bg_;
    KxRef<KxSpriteBatchNode> imgMgr_;
    std::vector<KxRef<KxSprite>> stars_;
    KxRef<ButtonSprite> key_;
};
