#include "CornerBlock.h"

void CornerBlock::init()
{
    BlockType::init();
    myType_ = kBlockCorner;
    makeSprite();
    setProperties();
}

void CornerBlock::setProperties()
{
    if (mySprite_)
        mySprite_->setRotation(float(myState_) * 90);
    switch (myState_) {
    case 0: availableFromTop_ = true; availableFromLeft_ = false; break;
    case 1: availableFromTop_ = false; availableFromLeft_ = false; break;
    case 2: availableFromTop_ = false; availableFromLeft_ = true; break;
    case 3: availableFromTop_ = true; availableFromLeft_ = true; break;
    default: break;
    }
}
