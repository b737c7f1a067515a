/*
 * The star: a player entering it triggers the single-use rule, then a star is added to gData at
 * the column and row read beforehand.
 */
#include "BonusBlock.h"

#include "game/core/DebugLevel.h"
#include "game/core/gData.h"

void BonusBlock::init()
{
    SingleUseBlock::init();
    myType_ = kBlockStar;
    makeSprite();
}

void BonusBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("BonusBlock  - onBlockEnter");
    KxPoint cell = KxPointMake(float(posX_), float(posY_));
    bool byPlayer = visitor && visitor->myType() == kBlockPlayer;
    SingleUseBlock::onBlockEnter(visitor);
    if (byPlayer)
        gData::getSingleton()->addStarWithPos(cell);
}
