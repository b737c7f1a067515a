/*
 * The corner block: its state turns its sprite and sets its two openings, which decide who may
 * enter. A player entering through one opening is turned out of the other when it leaves the
 * centre. A refused bump plays a collision animation chosen by state and direction.
 */
#include "CornerBlock.h"

#include "PlayerBlock.h"
#include "game/core/DebugLevel.h"
#include "game/core/Direction.h"
#include "game/theme/GraphicTheme.h"

CornerBlock::~CornerBlock()
{
    GAMELOG_DETAIL("CORNER MAIN dealloc start");
}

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

bool CornerBlock::canEnter(BlockType* visitor)
{
    // moveDirX 1 means moving right, into the left side; a stopped visitor (both steps 0) falls
    // through to false.
    if (visitor->moveDirX() == 1)
        return availableFromLeft_;
    if (visitor->moveDirX() == -1)
        return !availableFromLeft_;
    if (visitor->moveDirY() == -1)
        return availableFromTop_;
    if (visitor->moveDirY() == 1)
        return !availableFromTop_;
    return false;
}

void CornerBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("CORNER - onBlockEnter");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    GAMELOG_DEBUG("CORNER WITH PLAYER!");
    enterPassage(player, true);
}

void CornerBlock::onBlockExit(BlockType* visitor)
{
    GAMELOG_DEBUG("CORNER - onBlockExit");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    // Entered horizontally, it leaves vertically, and the reverse. State 0 (top and right open): a
    // player moving left enters from the right and exits up.
    int direction = player->moveDirX() != 0 ? (availableFromTop_ ? kDirectionUp : kDirectionDown)
                                            : (availableFromLeft_ ? kDirectionLeft : kDirectionRight);
    // Set before the turn so that move(), which called this rule, snaps the player to the cell's
    // centre instead of sliding on.
    player->setMovementModified(true);
    player->changeDirectionTo(direction);
    playSound("pass v2.wav");
    GAMELOG_DEBUG("CORNER - changed player direction, exit");
}

void CornerBlock::performCollisionForDirection(int direction)
{
    const char* name = nullptr;
    // Only a state that refuses the bump direction picks an animation; moving right, for example,
    // is refused by states 0 and 1. An open approach gets none.
    switch (direction) {
    case kDirectionLeft: name = myState_ == 2 ? "corner_col_X" : myState_ == 3 ? "corner_col_Y" : nullptr; break;
    case kDirectionRight: name = myState_ == 0 ? "corner_col_X" : myState_ == 1 ? "corner_col_Y" : nullptr; break;
    case kDirectionUp: name = myState_ == 0 ? "corner_col_Y" : myState_ == 3 ? "corner_col_X" : nullptr; break;
    case kDirectionDown: name = myState_ == 1 ? "corner_col_X" : myState_ == 2 ? "corner_col_Y" : nullptr; break;
    default: break;
    }
    if (name)
        runNamedAnimation(this, name);
}
