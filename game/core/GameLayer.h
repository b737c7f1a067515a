// GameLayer: the play layer. It owns the board, the level's blocks (the player among them)
// and the overlays of the play screen: the head-up display, the level editor (which keeps the
// block prototypes), the pause box and the results box. It loads a level from its pack
// through the level loader and tears it down, passes touches to the gesture manager (whose
// swipes go to the head-up display), and each frame, unless paused, moves the player, ticks
// the theme and shows the results once a block rule has ended the level (gData's gameLost and
// gameComplete raise its loss and win flags). Main thread only.
#pragma once

#include <vector>

#include "Board.h"
#include "engine/core/KxLayer.h"
#include "platform/KxRef.h"

class AfterLevelLayer;
class BlockType;
class EditorLayer;
class GUILayer;
class PauseLayer;
class PlayerBlock;

class GameLayer : public KxLayer {
public:
    static constexpr int kOverlayZ = 10;
    static constexpr int kPauseZ = 11;
    static constexpr int kAfterLevelZ = 12;

    GameLayer();
    ~GameLayer() override;

    // A bare play layer: a board, the editor and no level (what tests of blocks need).
    static KxRef<GameLayer> node();
    // Makes it the play screen's layer: stored in gData, the current theme as its child, the
    // overlays and the block prototypes made, the head-up display shown and connected to the
    // gesture manager.
    void init();

    // Per-frame update while running; a tutorial page unless entered from the options.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Loads gData's current level of its current pack, after tearing the last one down.
    void loadLevel();
    // Sets the block's cell, takes it over and places it on the board. A second player
    // replaces the first, which leaves the board and the level.
    void addBlock(BlockType* block, KxPoint atPos);
    // Removes the block's sprite and lets go of the block; a block not in the level is ignored.
    void deleteBlock(BlockType* block);
    // A new block of the type, copied from the editor's prototype; null for an unknown type.
    KxRef<BlockType> getBlockOfType(int type);
    // No player, an empty board, no flags, no pending end of the level, every block cleaned
    // up, the last first.
    void destroyLevel();

    // Pauses the level and pops the pause box in; nothing while the box is shown.
    void pauseOn();
    void pauseOff();
    void showEditorLayer();
    void showGUILayer();

    void kxTouchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;
    // A cancelled touch is forgotten.
    void kxTouchesCancelled(const platform::TouchSet& touches, const platform::Event& event) override;

    Board* board() const { return board_.get(); }
    PlayerBlock* player() const { return player_; }
    // In the order they were added.
    const std::vector<KxRef<BlockType>>& blocks() const { return blocks_; }
    EditorLayer* editorLayer() const { return editorLayer_.get(); }
    GUILayer* guiLayer() const { return guiLayer_.get(); }
    PauseLayer* pauseLayer() const { return pauseLayer_.get(); }
    AfterLevelLayer* afterLevelLayer() const { return afterLevelLayer_.get(); }
    bool levelFinished() const { return levelFinished_; }
    void setLevelFinished(bool finished) { levelFinished_ = finished; }
    bool levelLost() const { return levelLost_; }
    void setLevelLost(bool lost) { levelLost_ = lost; }
    bool levelPaused() const { return levelPaused_; }
    void setLevelPaused(bool paused) { levelPaused_ = paused; }
    bool fromOptions() const { return fromOptions_; }
    void setFromOptions(bool fromOptions) { fromOptions_ = fromOptions; }

private:
    // Shows the results box for the end of an attempt and resets the attempt.
    void showResults(int won);

    KxRef<Board> board_;
    PlayerBlock* player_ = nullptr;
    std::vector<KxRef<BlockType>> blocks_;
    bool levelFinished_ = false;
    bool levelLost_ = false;
    bool levelPaused_ = false;
    bool fromOptions_ = false;
    KxRef<EditorLayer> editorLayer_;
    KxRef<GUILayer> guiLayer_;
    KxRef<PauseLayer> pauseLayer_;
    KxRef<AfterLevelLayer> afterLevelLayer_;
};
