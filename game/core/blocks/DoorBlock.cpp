#include "DoorBlock.h"

void DoorBlock::init()
{
    unlocked_ = false;
    BlockType::init();
    myType_ = kBlockDoor;
    makeSprite();
    setProperties();
}
