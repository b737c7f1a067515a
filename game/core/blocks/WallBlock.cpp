#include "WallBlock.h"

void WallBlock::init()
{
    BlockType::init();
    myType_ = kBlockWall;
    makeSprite();
    blockDestroyed_ = false;
}
