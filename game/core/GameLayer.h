// GameLayer: the play layer: it owns the board, the level's blocks (the player among them)
// and the level editor, which keeps the block prototypes; gData's gameLost and gameComplete
// raise its loss and win flags. Main thread only.
#pragma once

#include <vector>

#include "Board.h"
#include "engine/core/KxLayer.h"
#include "platform/KxRef.h"

class BlockType;
class EditorLayer;
class PlayerBlock;

class GameLayer : public KxLayer {
public:
    GameLayer();
    ~GameLayer() override;

    static KxRef<GameLayer> node();

    // Sets the block's cell, takes it over and places it on the board. A second player
    // replaces the first, which leaves the board and the level.
    void addBlock(BlockType* block, KxPoint atPos);
    // Removes the block's sprite and lets go of the block; a block not in the level is ignored.
    void deleteBlock(BlockType* block);
    // A new block of the type, copied from the editor's prototype; null for an unknown type.
    KxRef<BlockType> getBlockOfType(int type);
    // No player, an empty board, no flags, every block cleaned up, the last first.
    void destroyLevel();

    Board* board() const { return board_.get(); }
    PlayerBlock* player() const { return player_; }
    // In the order they were added.
    const std::vector<KxRef<BlockType>>& blocks() const { return blocks_; }
    EditorLayer* editorLayer() const { return editorLayer_.get(); }
    bool levelFinished() const { return levelFinished_; }
    void setLevelFinished(bool finished) { levelFinished_ = finished; }
    bool levelLost() const { return levelLost_; }
    void setLevelLost(bool lost) { levelLost_ = lost; }

private:
    KxRef<Board> board_;
    PlayerBlock* player_ = nullptr;
    std::vector<KxRef<BlockType>> blocks_;
    bool levelFinished_ = false;
    bool levelLost_ = false;
    KxRef<EditorLayer> editorLayer_;
};
