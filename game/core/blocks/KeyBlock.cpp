/*
 * The key: a single-use block, its properties set after its sprite.
 */
#include "KeyBlock.h"

void KeyBlock::init()
{
    SingleUseBlock::init();
    myType_ = kBlockKey;
    makeSprite();
    setProperties();
}
