#include "VictoryBlock.h"

void VictoryBlock::init()
{
    BlockType::init();
    myType_ = kBlockExit;
    makeSprite();
    isSolid_ = false;
}
