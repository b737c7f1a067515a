/*
 * Walls block everyone until a fireball burns them. canEnter opens the wall once it is destroyed
 * or when a player holds the fireball. Entry starts the burn animation or bumps, exit marks the
 * wall destroyed and takes the fireball, and collisions play a side-specific animation.
 */
#include "WallBlock.h"

#include "PlayerBlock.h"
#include "game/core/DebugLevel.h"
#include "game/core/Direction.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/ThemeEvents.h"

WallBlock::~WallBlock()
{
    GAMELOG_DETAIL("WallBlock dealloc start");
}

void WallBlock::init()
{
    BlockType::init();
    myType_ = kBlockWall;
    makeSprite();
    blockDestroyed_ = false;
}

bool WallBlock::canEnter(BlockType* visitor)
{
    if (blockDestroyed_)
        return true;
    // If the game's player holds the fireball, the wall opens to any visitor, not just that
    // player.
    if (PlayerBlock* player = gamePlayer(); player && player->hasFireball())
        return true;
    PlayerBlock* player = asPlayer(visitor);
    if (player && player->hasFireball())
        return true;
    GAMELOG_DEBUG("WALL BLOCK CAN ENTER - RETURN FALSE !");
    return false;
}

void WallBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("WALL - onBlockEnter");
    PlayerBlock* player = asPlayer(visitor);
    // A burnt wall and visitors that are not players get no reaction.
    if (!player || blockDestroyed_)
        return;
    GAMELOG_DEBUG("WALL - reacted to BLOCK_PLAYER");
    if (!canEnter(player)) {
        bump(player);
        return;
    }
    GAMELOG_DEBUG("HOLY CRAP ! HE HAS THE BALL OF FIRE !");
    if (GraphicTheme* theme = currentTheme())
        theme->launchEventAnimationForBlock(this, kEventWallBurns);
    // The table is indexed by direction − 1, so kDirectionLeft through kDirectionDown must be four
    // consecutive values from 1 in the order left, right, up, down. Other values play nothing.
    static const char* const kBurning[] = {"player_left", "player_right", "player_up", "player_down"};
    int direction = player->currMovement();
    if (direction >= kDirectionLeft && direction <= kDirectionDown)
        runNamedAnimation(player, kBurning[direction - 1]);
}

void WallBlock::onBlockExit(BlockType* visitor)
{
    PlayerBlock* player = asPlayer(visitor);
    // The check on blockDestroyed_ before it is set means the burn runs once; afterwards canEnter
    // always admits.
    if (!player || blockDestroyed_ || !canEnter(player))
        return;
    playSound("wall burn v2.wav");
    blockDestroyed_ = true;
    // The fireball is used up here, so one fireball burns one wall.
    player->setHasFireball(false);
    player->stopBurning();
}

void WallBlock::performCollisionForDirection(int direction)
{
    // This uses the same direction − 1 indexing, with names for the side opposite the move.
    static const char* const kCollisions[] = {"wall_col_rigth", "wall_col_left", "wall_col_down", "wall_col_up"};
    if (direction >= kDirectionLeft && direction <= kDirectionDown)
        runNamedAnimation(this, kCollisions[direction - 1]);
}
