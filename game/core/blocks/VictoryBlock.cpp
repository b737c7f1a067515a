/*
 * Exit block. Entering does nothing; leaving the cell with a player stops the player, flags the
 * attempt finished, plays the victory animation, sound and explosion, and schedules
 * gData::gameComplete once the animation would be over.
 */
#include "VictoryBlock.h"

#include "PlayerBlock.h"
#include "engine/actions/KxMove.h"
#include "game/core/DebugLevel.h"
#include "game/core/gData.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/TextureLoader.h"
#include "platform/RunLoop.h"

VictoryBlock::~VictoryBlock()
{
    GAMELOG_DETAIL("VictoryBlock dealloc start");
}

void VictoryBlock::init()
{
    BlockType::init();
    myType_ = kBlockExit;
    makeSprite();
    isSolid_ = false;
}

void VictoryBlock::onBlockEnter(BlockType*)
{
    GAMELOG_DEBUG("VictoryBlock - onBlockEnter");
}

void VictoryBlock::onBlockExit(BlockType* visitor)
{
    GAMELOG_DEBUG("VictoryBlock - onBlockExit");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    GAMELOG_DEBUG("!!!!!! VICTORY !!!!!!");
    // The movement is flagged modified and stopped so the player stays on the exit.
    player->setMovementModified(true);
    player->stopMovement();
    if (player->mySprite())
        player->mySprite()->runAction(KxMoveBy::actionWithDuration(0, KxPointMake(0, 15)).get());
    gData* data = gData::getSingleton();
    // Only the temporary flag is set now. The play layer's finished flag comes later, through
    // gameComplete.
    data->setTempLevelFinished(true);
    // The animation is looked up here only to size the delay; runNamedAnimation below plays it.
    KxAnimation* victory =
        AnimationsManager::getSingleton()->getAnimation(TextureLoader::themedAnimationName("player_victory"));
    runNamedAnimation(player, "player_victory");
    playSound("game win v3.wav");
    GraphicTheme* theme = currentTheme();
    if (theme)
        theme->makeVictoryExplosion(gamePlayer() ? gamePlayer() : player);
    float delay = 1.5f;
    if (victory) {
        // The delay is frame count × per-frame delay; for example, 12 frames at 0.1 s give 1.2 s.
        // Without the animation it stays 1.5 s.
        delay = float(victory->frames().size()) * victory->delay();
        if (theme)
            theme->bringPlayerToFront();
    }
    // gameComplete runs later on the main run loop with data as the target, so the level ends
    // after the victory plays.
    platform::RunLoop::mainRunLoop().performSelector(data, "gameComplete", [] { gData::getSingleton()->gameComplete(); },
                                                     delay);
    GAMELOG_DEBUG("\tBlockType - reacted to BLOCK_PLAYER");
}
