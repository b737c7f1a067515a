/*
 * The locked door: its state names the key colour it needs. A player holding that key opens it,
 * spending the key, and from then on everything may pass. A locked door stops the player with a
 * bump animation picked by the direction of travel.
 */
#include "DoorBlock.h"

#include "PlayerBlock.h"
#include "game/core/DebugLevel.h"
#include "game/core/Direction.h"
#include "game/core/gData.h"
#include "game/screens/GUILayer.h"

DoorBlock::~DoorBlock()
{
    GAMELOG_DETAIL("DOOR BLOCK dealloc start");
}

void DoorBlock::init()
{
    unlocked_ = false;
    BlockType::init();
    myType_ = kBlockDoor;
    makeSprite();
    setProperties();
}

namespace {

const char* const kLockedAnimations[] = {"door_locked_right", "door_locked_left", "door_locked_down", "door_locked_up"};

// Colours 0, 1, 2 are red, green, blue; any other state matches no key.
bool holdsKey(PlayerBlock* player, int colour)
{
    switch (colour) {
    case 0: return player->hasRedKey();
    case 1: return player->hasGreenKey();
    case 2: return player->hasBlueKey();
    default: return false;
    }
}

void dropKey(PlayerBlock* player, int colour)
{
    switch (colour) {
    case 0: player->setHasRedKey(false); break;
    case 1: player->setHasGreenKey(false); break;
    case 2: player->setHasBlueKey(false); break;
    default: break;
    }
}

}  // namespace

bool DoorBlock::canEnter(BlockType* visitor)
{
    if (unlocked_)
        return true;
    PlayerBlock* player = asPlayer(visitor);
    // A visitor that is not a player never opens a locked door.
    return player && holdsKey(player, myState_);
}

void DoorBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("DOOR BLOCK - onBlockEnter");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    GAMELOG_DEBUG("DOOR BLOCK WITH PLAYER!");
    if (canEnter(player)) {
        GAMELOG_DEBUG("CAN PASS ! ");
        // Already open: nothing more to do, and no key is spent.
        if (unlocked_)
            return;
        // Marked open before the key is dropped, so canEnter stays true without the key.
        unlocked_ = true;
        runNamedAnimation(this, "door_open");
        dropKey(player, myState_);
        playSound("unlock v4.wav");
        if (GUILayer* gui = gData::getSingleton()->guiLayer())
            gui->keyUsed();
    } else if (isSolid_) {
        GAMELOG_DEBUG("CAN NOT PASS ! ");
        player->setMovementModified(true);
        int direction = player->currMovement();
        // Only directions 1..4 index kLockedAnimations, at direction minus 1.
        if (direction >= kDirectionLeft && direction <= kDirectionDown)
            runNamedAnimation(this, kLockedAnimations[direction - 1]);
        player->stopMovement();
        playSound("collision v2.wav");
    }
}

void DoorBlock::performCollisionForDirection(int direction)
{
    // With no visitor argument it checks the game's player; a door that player may enter shows no
    // bump.
    PlayerBlock* player = gamePlayer();
    if (player && canEnter(player))
        return;
    if (direction >= kDirectionLeft && direction <= kDirectionDown)
        runNamedAnimation(this, kLockedAnimations[direction - 1]);
}
