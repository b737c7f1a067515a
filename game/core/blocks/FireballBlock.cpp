/*
 * The fireball: a single-use block of its own type, with a sprite.
 */
#include "FireballBlock.h"

void FireballBlock::init()
{
    SingleUseBlock::init();
    myType_ = kBlockFireball;
    makeSprite();
}
