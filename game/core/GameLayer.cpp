/*
 * Runs the play layer. init builds the overlays and registers one prototype of each block class
 * with the editor. loadLevel resets the attempt and asks the level loader for the current pack's
 * level, and addBlock and deleteBlock keep blocks_ and the board in step. Each frame, update
 * advances the level clock and the player, then turns the win or loss flag into the results box.
 * destroyLevel and the destructor drop the player pointer before releasing the blocks, last first,
 * and every touch goes straight to the gesture manager.
 */
#include "GameLayer.h"

#include <algorithm>
#include <string>

#include "DebugLevel.h"
#include "GestureManager.h"
#include "blocks/BonusBlock.h"
#include "blocks/CornerBlock.h"
#include "blocks/DoorBlock.h"
#include "blocks/FatalBlock.h"
#include "blocks/FireballBlock.h"
#include "blocks/KeyBlock.h"
#include "blocks/OneWayBlock.h"
#include "blocks/PlayerBlock.h"
#include "blocks/TeleportBlock.h"
#include "blocks/TunnelBlock.h"
#include "blocks/VictoryBlock.h"
#include "blocks/WallBlock.h"
#include "gData.h"
#include "game/levels/LevelLoader.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/GUILayer.h"
#include "game/screens/PauseLayer.h"
#include "game/screens/PopupLayer.h"
#include "game/sound/soundManager.h"
#include "game/theme/GraphicTheme.h"
#include "platform/KxLog.h"
#include "platform/RunLoop.h"

// The board and the editor are made here rather than in init, so a layer from node() alone already
// has both.
GameLayer::GameLayer() : board_(kxMake<Board>()), editorLayer_(EditorLayer::node()) {}

GameLayer::~GameLayer()
{
    GAMELOG_DEBUG("GAME LAYER DEALLOC");
    // The gesture manager keeps only a raw pointer to its receiver, so it is unhooked here, but
    // only if it still points at this layer's head-up display.
    if (guiLayer_ && GestureManager::getSingleton()->swipeReceiver() == guiLayer_.get())
        GestureManager::getSingleton()->setSwipeReceiver(nullptr);
    // player_ is a plain pointer into blocks_, so it is cleared before the blocks that hold the
    // player are released.
    player_ = nullptr;
    // Each block's sprite leaves its parent before the block's reference in blocks_ is dropped.
    while (!blocks_.empty()) {
        blocks_.back()->Cleanup();
        blocks_.pop_back();
    }
    editorLayer_ = nullptr;
    guiLayer_ = nullptr;
    pauseLayer_ = nullptr;
    afterLevelLayer_ = nullptr;
    GAMELOG_DEBUG("GAME LAYER DEALLOC ENDED");
}

KxRef<GameLayer> GameLayer::node()
{
    return kxMake<GameLayer>();
}

void GameLayer::init()
{
    KXLOG("Initializing GameLayer");
    setIsTouchEnabled(true);
    gData* data = gData::getSingleton();
    data->setGameLayer(this);
    GraphicTheme* theme = data->currTheme();
    // Without a current theme the layer gets no theme child and, below, no game background.
    if (theme)
        addChild(theme, 0);
    guiLayer_ = GUILayer::node();
    data->setGuiLayer(guiLayer_.get());
    pauseLayer_ = PauseLayer::node();
    afterLevelLayer_ = AfterLevelLayer::node();
    levelFinished_ = false;
    levelLost_ = false;
    // One prototype of each of the twelve block classes; the list's own references last only
    // through the loop, and getBlockOfType later answers from what the editor holds.
    for (const KxRef<BlockType>& prototype :
         {KxRef<BlockType>(makeBlock<PlayerBlock>()), KxRef<BlockType>(makeBlock<WallBlock>()),
          KxRef<BlockType>(makeBlock<FatalBlock>()), KxRef<BlockType>(makeBlock<VictoryBlock>()),
          KxRef<BlockType>(makeBlock<CornerBlock>()), KxRef<BlockType>(makeBlock<TunnelBlock>()),
          KxRef<BlockType>(makeBlock<OneWayBlock>()), KxRef<BlockType>(makeBlock<BonusBlock>()),
          KxRef<BlockType>(makeBlock<KeyBlock>()), KxRef<BlockType>(makeBlock<FireballBlock>()),
          KxRef<BlockType>(makeBlock<DoorBlock>()), KxRef<BlockType>(makeBlock<TeleportBlock>())})
        editorLayer_->addBlockType(prototype.get());
    editorLayer_->placeBlockTypes();
    showGUILayer();
    editorLayer_->hideMe(false);
    if (theme)
        theme->addGameBackground();
    GestureManager* gestures = GestureManager::getSingleton();
    gestures->setSwipeReceiver(guiLayer_.get());
    // The check reads gData's temporary flags rather than this layer's. update clears this layer's
    // flags as soon as the results show, but gData's flags stay set until destroyLevel, so swipes
    // stay blocked the whole time in between.
    gestures->setLevelOverCheck([] {
        gData* current = gData::getSingleton();
        return current->tempLevelFinished() || current->tempLevelLost();
    });
    KXLOG("Initializing GameLayer FINISHED");
}

void GameLayer::onEnter()
{
    KxLayer::onEnter();
    scheduleUpdateWithPriority(1);
    gData* data = gData::getSingleton();
    data->hideSpinner();
    // The mark is one-shot: a return from the options skips the tutorial once and clears it.
    if (fromOptions_)
        fromOptions_ = false;
    else if (PopupLayer* popup = data->popupLayer())
        popup->showTutorialForLevel(data->currLevel());
}

void GameLayer::onExit()
{
    KxLayer::onExit();
    // Stops the update scheduled in onEnter, so a layer off screen advances neither the clock nor
    // the player.
    unscheduleUpdate();
}

void GameLayer::update(float dt)
{
    // While paused nothing advances (time, delta, player, theme), and a raised win or loss flag
    // waits here until pauseOff.
    if (levelPaused_)
        return;
    gData* data = gData::getSingleton();
    data->setLevelTime(data->levelTime() + dt);
    data->setDelta(dt);
    if (player_)
        player_->update(dt);
    if (GraphicTheme* theme = data->currTheme())
        theme->update(dt);
    // Each flag is acted on once and then cleared, so the box appears once per end. If both are
    // raised in the same frame, the win path runs first and the loss menu is then set on the same
    // box.
    if (levelFinished_) {
        showResults(1);
        levelFinished_ = false;
        afterLevelLayer_->setProperLevelAndPackValuesAfterVictory();
    }
    if (levelLost_) {
        showResults(0);
        levelLost_ = false;
    }
}

void GameLayer::showResults(int won)
{
    afterLevelLayer_->setProperMenu(won);
    // The box is added only when it has no parent, so a later result reuses the box already shown.
    if (!afterLevelLayer_->parent())
        addChild(afterLevelLayer_.get(), kAfterLevelZ);
    gData* data = gData::getSingleton();
    data->resetLevelStats();
    guiLayer_->resetLayer();
    data->cleanStars();
}

void GameLayer::loadLevel()
{
    gData* data = gData::getSingleton();
    // The flag is cleared here, so the next load starts no music unless the menu sets the flag
    // again.
    if (data->levelStartedFromMenu()) {
        KXLOG("STARTING MUSIC since game is being run from Menu");
        data->setLevelStartedFromMenu(false);
        soundManager::getSingleton()->playSoundNamed("game loop v3.wav", 1.0f);
    } else {
        KXLOG("NO MUSIC since game is being run from Options");
    }
    data->resetLevelStats();
    guiLayer_->resetLayer();
    editorLayer_->clearLevel();
    editorLayer_->resetLayer();
    // The pack name is "pack" followed by the number, e.g. pack 2 is loaded from "pack2".
    LevelLoader::getInstance()->loadPackFromPlist("pack" + std::to_string(data->currPack()), data->currLevel());
}

void GameLayer::addBlock(BlockType* block, KxPoint atPos)
{
    // Coordinates are truncated toward zero, e.g. (2.7, 3.2) becomes cell (2, 3).
    block->setPosX(int(atPos.x));
    block->setPosY(int(atPos.y));
    blocks_.emplace_back(block);
    board_->placeBlock(block);
    if (block->myType() != kBlockPlayer)
        return;
    // A second player replaces the first: the old one's editor descriptor, board spot and entry in
    // blocks_ go. deleteBlock also clears player_, which is set to the new player just after.
    if (PlayerBlock* old = player_) {
        editorLayer_->deleteBlockDescriptorWithX(old->posX(), old->posY());
        board_->cleanSpotAfterBlock(old);
        deleteBlock(old);
    }
    player_ = static_cast<PlayerBlock*>(block);
}

void GameLayer::deleteBlock(BlockType* block)
{
    // Blocks are matched by identity, and only the first match is removed.
    auto found = std::find_if(blocks_.begin(), blocks_.end(), [block](const auto& b) { return b.get() == block; });
    if (found == blocks_.end())
        return;
    // The local reference keeps the block alive through Cleanup and the erase, since blocks_ may
    // hold its last reference. The board entry is left as it is.
    KxRef<BlockType> keep = *found;
    keep->Cleanup();
    blocks_.erase(found);
    if (player_ == block)
        player_ = nullptr;
}

KxRef<BlockType> GameLayer::getBlockOfType(int type)
{
    // The editor holds the prototypes registered in init.
    return editorLayer_->getBlockOfType(type);
}

void GameLayer::destroyLevel()
{
    // A late end of this level must not end the next one.
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    loop.cancelPreviousPerformRequests(gData::getSingleton(), "gameComplete");
    loop.cancelPreviousPerformRequests(gData::getSingleton(), "gameLost");
    // Both this layer's flags and gData's temporary ones are reset, which also lifts the
    // level-over check that init gives the gesture manager.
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

void GameLayer::pauseOn()
{
    // A second press while the box is shown (a double tap) must not add it twice.
    if (pauseLayer_->parent() == this)
        return;
    // update returns early from now on until pauseOff.
    levelPaused_ = true;
    addChild(pauseLayer_.get(), kPauseZ);
    pauseLayer_->showPopup();
}

void GameLayer::pauseOff()
{
    levelPaused_ = false;
    // The box is removed only while it is this layer's child, and without cleanup, so that pauseOn
    // can show it again.
    if (pauseLayer_->parent() == this)
        removeChild(pauseLayer_.get(), false);
}

void GameLayer::showEditorLayer()
{
    // Only one of the editor and the head-up display is shown at a time. Both are detached from
    // whatever parent holds them, without cleanup, and the chosen one is added at kOverlayZ.
    for (KxNode* overlay : {static_cast<KxNode*>(editorLayer_.get()), static_cast<KxNode*>(guiLayer_.get())})
        if (overlay->parent())
            overlay->parent()->removeChild(overlay, false);
    addChild(editorLayer_.get(), kOverlayZ);
}

void GameLayer::showGUILayer()
{
    for (KxNode* overlay : {static_cast<KxNode*>(editorLayer_.get()), static_cast<KxNode*>(guiLayer_.get())})
        if (overlay->parent())
            overlay->parent()->removeChild(overlay, false);
    addChild(guiLayer_.get(), kOverlayZ);
}

void GameLayer::kxTouchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    // Each touch of the set is passed on separately, and the manager records its beginning.
    for (const auto& touch : touches)
        GestureManager::getSingleton()->onTouch(touch.get());
}

void GameLayer::kxTouchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    // Passed on, though the manager ignores movement.
    for (const auto& touch : touches)
        GestureManager::getSingleton()->onMove(touch.get());
}

void GameLayer::kxTouchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    // The release is where the manager decides the swipe.
    for (const auto& touch : touches)
        GestureManager::getSingleton()->onRelease(touch.get());
}

void GameLayer::kxTouchesCancelled(const platform::TouchSet& touches, const platform::Event&)
{
    for (const auto& touch : touches)
        GestureManager::getSingleton()->onCancel(touch.get());
}
