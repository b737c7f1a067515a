#include "TeleportBlock.h"

void TeleportBlock::init()
{
    BlockType::init();
    myType_ = kBlockTeleport;
    myState_ = 0;
    makeSprite();
    setProperties();
}
