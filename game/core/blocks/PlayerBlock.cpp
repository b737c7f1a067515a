#include "PlayerBlock.h"

#include "game/core/Board.h"
#include "game/core/DebugLevel.h"
#include "game/core/Direction.h"
#include "game/core/gData.h"
#include "engine/actions/KxAnimate.h"
#include "engine/actions/KxRepeatForever.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/TextureLoader.h"

void PlayerBlock::init()
{
    BlockType::init();
    myType_ = kBlockPlayer;
    makeSprite();
    isMoving_ = false;
    hasRedKey_ = false;
    hasBlueKey_ = false;
    hasGreenKey_ = false;
    hasFireball_ = false;
    teleporting_ = false;
    currMovement_ = kDirectionNone;
    teleportDirection_ = kDirectionNone;
    sleepyTimer_ = 0;
}

void PlayerBlock::stopMovement()
{
    GAMELOG_DEBUG("STOPING PLAYER MOVEMENT!");
    moveDirX_ = 0;
    moveDirY_ = 0;
    isMoving_ = false;
    movementModified_ = false;
    if (mySprite_)
        mySprite_->setPosition(Board::centreOfCell(posX_, posY_));
    GraphicTheme* theme = gData::getSingleton()->currTheme();
    if (theme && currMovement_ >= kDirectionLeft && currMovement_ <= kDirectionDown)
        theme->launchEventAnimationForBlock(this, kStopEventBase + currMovement_);
    currMovement_ = kDirectionNone;
}

void PlayerBlock::playerSleepContinued(KxNode*)
{
    KxAnimation* sleepy =
        AnimationsManager::getSingleton()->getAnimation(TextureLoader::themedAnimationName("player_sleepy"));
    if (!sleepy || !mySprite_)
        return;
    auto loop = KxRepeatForever::actionWithAction(KxAnimate::actionWithAnimation(sleepy, false).get());
    loop->setTag(kEventAnimationTag);
    mySprite_->runAction(loop.get());
}
