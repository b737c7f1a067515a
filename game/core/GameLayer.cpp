#include "GameLayer.h"

#include <algorithm>

#include "blocks/PlayerBlock.h"
#include "gData.h"
#include "game/screens/EditorLayer.h"

GameLayer::GameLayer() : board_(kxMake<Board>()), editorLayer_(EditorLayer::node()) {}

GameLayer::~GameLayer()
{
    player_ = nullptr;
    while (!blocks_.empty()) {
        blocks_.back()->Cleanup();
        blocks_.pop_back();
    }
}

KxRef<GameLayer> GameLayer::node()
{
    return kxMake<GameLayer>();
}

void GameLayer::addBlock(BlockType* block, KxPoint atPos)
{
    block->setPosX(int(atPos.x));
    block->setPosY(int(atPos.y));
    blocks_.emplace_back(block);
    board_->placeBlock(block);
    if (block->myType() != kBlockPlayer)
        return;
    if (PlayerBlock* old = player_) {
        board_->cleanSpotAfterBlock(old);
        deleteBlock(old);
    }
    player_ = static_cast<PlayerBlock*>(block);
}

void GameLayer::deleteBlock(BlockType* block)
{
    auto found = std::find_if(blocks_.begin(), blocks_.end(), [block](const auto& b) { return b.get() == block; });
    if (found == blocks_.end())
        return;
    KxRef<BlockType> keep = *found;
    keep->Cleanup();
    blocks_.erase(found);
    if (player_ == block)
        player_ = nullptr;
}

KxRef<BlockType> GameLayer::getBlockOfType(int type)
{
    return editorLayer_->getBlockOfType(type);
}

void GameLayer::destroyLevel()
{
    player_ = nullptr;
    board_->cleanBoard();
    levelLost_ = false;
    levelFinished_ = false;
    gData::getSingleton()->setTempLevelFinished(false);
    gData::getSingleton()->setTempLevelLost(false);
    while (!blocks_.empty()) {
        blocks_.back()->Cleanup();
        blocks_.pop_back();
    }
}
