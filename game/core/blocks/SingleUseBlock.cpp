#include "SingleUseBlock.h"

#include "PlayerBlock.h"
#include "game/core/Board.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameLayer.h"
#include "game/core/gData.h"

void SingleUseBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("SingleUseBlock  - onBlockEnter");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    // The block may go with its cell: keep it until the rule is over.
    KxRef<BlockType> keep = this;
    if (PlayerBlock* taker = gamePlayer())
        taker->reactToCollectible(this);
    if (GameLayer* layer = gData::getSingleton()->gameLayer())
        layer->board()->cleanSpot(KxPointMake(float(posX_), float(posY_)));
}
