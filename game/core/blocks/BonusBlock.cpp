#include "BonusBlock.h"

void BonusBlock::init()
{
    SingleUseBlock::init();
    myType_ = kBlockStar;
    makeSprite();
}
