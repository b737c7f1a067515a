#include "OneWayBlock.h"

void OneWayBlock::init()
{
    BlockType::init();
    myType_ = kBlockOneWay;
    makeSprite();
    setProperties();
}

void OneWayBlock::setProperties()
{
    if (mySprite_)
        mySprite_->setRotation(float(myState_) * 90);
}
