/*
 * The spike: a player leaving its centre is stopped and plays its death animation. The level is
 * marked lost at once, and gData's gameLost is called 0.75 s later. Other visitors pass untouched,
 * and its sprite placement depends on the theme.
 */
#include "FatalBlock.h"

#include "PlayerBlock.h"
#include "game/core/DebugLevel.h"
#include "game/core/gData.h"
#include "platform/RunLoop.h"

#include "game/core/Board.h"
#include "game/theme/ThemeIds.h"

FatalBlock::~FatalBlock()
{
    GAMELOG_DETAIL("FatalBlock dealloc start");
}

void FatalBlock::init()
{
    BlockType::init();
    myType_ = kBlockSpike;
    makeSprite();
}

void FatalBlock::placeMe()
{
    switch (currentThemeId()) {
    case kThemeIdDoodle:
        BlockType::placeMe();
        break;
    case kThemeIdFactory:
        if (mySprite_) {
            // Example: a sprite 60 points tall sits 50 points above the cell's centre.
            KxPoint centre = Board::centreOfCell(posX_, posY_);
            float height = mySprite_->contentSize().height;
            mySprite_->setPosition(KxPointMake(centre.x, centre.y + (height - 10)));
        }
        break;
    default:
        break;
    }
}

void FatalBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("FatalBlock - onBlockEnter");
    BlockType::onBlockEnter(visitor);
}

void FatalBlock::onBlockExit(BlockType* visitor)
{
    GAMELOG_DEBUG("FatalBlock - onBlockExit");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    GAMELOG_DEBUG("DIE MOFO!");
    player->stopMovement();
    runNamedAnimation(player, "player_death");
    gData* data = gData::getSingleton();
    // Set now, so the player's update and moveInDirection ignore everything until gameLost runs.
    data->setTempLevelLost(true);
    platform::RunLoop::mainRunLoop().performSelector(data, "gameLost", [] { gData::getSingleton()->gameLost(); },
                                                     0.75);
    player->setMovementModified(true);
    player->stopMovement();
    player->stopBurning();
    playSound("destroy v5.wav");
    GAMELOG_DEBUG("\tBlockType - reacted to BLOCK_PLAYER");
}
