/*
 * The one-way block: its state turns its sprite a quarter turn per step and picks the single
 * direction a visitor may enter in. A player entering it goes through as a passage, and a refused
 * bump plays a side animation.
 */
#include "OneWayBlock.h"

#include "PlayerBlock.h"
#include "game/core/DebugLevel.h"
#include "game/core/Direction.h"
#include "game/theme/GraphicTheme.h"

OneWayBlock::~OneWayBlock()
{
    GAMELOG_DETAIL("ONE WAY MAIN dealloc start");
}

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

bool OneWayBlock::canEnter(BlockType* visitor)
{
    // A visitor at rest (both steps 0) matches no state and is refused.
    return (visitor->moveDirY() == -1 && myState_ == 0) || (visitor->moveDirX() == -1 && myState_ == 1) ||
           (visitor->moveDirY() == 1 && myState_ == 2) || (visitor->moveDirX() == 1 && myState_ == 3);
}

void OneWayBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("ONE WAY  - onBlockEnter");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    GAMELOG_DEBUG("ONE WAY  WITH PLAYER!");
    enterPassage(player, false);
}

void OneWayBlock::performCollisionForDirection(int direction)
{
    const char* name = nullptr;
    // Only bumps across the arrow animate: horizontal ones for states 0 and 2, vertical ones for 1
    // and 3. A bump against the arrow plays nothing.
    switch (direction) {
    case kDirectionLeft: name = myState_ == 0 ? "oneway_col_right" : myState_ == 2 ? "oneway_col_left" : nullptr; break;
    case kDirectionRight: name = myState_ == 0 ? "oneway_col_left" : myState_ == 2 ? "oneway_col_right" : nullptr; break;
    case kDirectionUp: name = myState_ == 1 ? "oneway_col_right" : myState_ == 3 ? "oneway_col_left" : nullptr; break;
    case kDirectionDown: name = myState_ == 1 ? "oneway_col_left" : myState_ == 3 ? "oneway_col_right" : nullptr; break;
    default: break;
    }
    if (name)
        runNamedAnimation(this, name);
}
