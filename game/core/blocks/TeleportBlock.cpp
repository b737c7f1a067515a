/*
 * Teleports pair up by state. partner() scans the play layer's block list for another teleport
 * with the same state, and canEnter admits a visitor only when such a partner exists. Entering
 * just plays the sound for a player who can pass; the jump to the partner happens on exit.
 */
#include "TeleportBlock.h"

#include "PlayerBlock.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameLayer.h"
#include "game/core/gData.h"

TeleportBlock::~TeleportBlock()
{
    GAMELOG_DETAIL("TELEPORT dealloc start");
}

void TeleportBlock::init()
{
    BlockType::init();
    myType_ = kBlockTeleport;
    myState_ = 0;
    makeSprite();
    setProperties();
}

TeleportBlock* TeleportBlock::partner() const
{
    // Without a play layer there is no list to search, so there is no partner and canEnter
    // refuses.
    GameLayer* layer = gData::getSingleton()->gameLayer();
    if (!layer)
        return nullptr;
    // This is a linear scan where the first match in list order wins. With three teleports of one
    // state, that order decides which ones pair.
    for (const auto& block : layer->blocks())
        if (block.get() != this && block->myType() == kBlockTeleport && block->myState() == myState_)
            return static_cast<TeleportBlock*>(block.get());
    return nullptr;
}

bool TeleportBlock::canEnter(BlockType*)
{
    return partner() != nullptr;
}

void TeleportBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("TELEPORT  - onBlockEnter");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    GAMELOG_DEBUG("TELEPORT  WITH PLAYER!");
    if (canEnter(player)) {
        GAMELOG_DEBUG("CAN PASS ! ");
        playSound("teleport v2.wav");
    } else {
        GAMELOG_DEBUG("CAN NOT PASS ! ");
    }
}

void TeleportBlock::onBlockExit(BlockType* visitor)
{
    GAMELOG_DEBUG("TELEPORT  - onBlockExit");
    // The partner is looked up again at exit time, not stored, so it reflects the blocks present
    // now.
    TeleportBlock* exit = partner();
    GAMELOG_DEBUG(exit ? "FOUND EXIT BLOCK..." : "EXIT BLOCK NOT FOUND...");
    PlayerBlock* player = asPlayer(visitor);
    if (player && exit)
        player->teleportTo(exit);
}
