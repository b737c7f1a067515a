/*
 * Tunnel blocks admit movement along one axis chosen by state. setProperties picks the theme's
 * frame and rotation for the state, canEnter checks the visitor's move direction against that
 * axis, and performCollisionForDirection plays a bump animation.
 */
#include "TunnelBlock.h"

#include "PlayerBlock.h"
#include "game/core/DebugLevel.h"
#include "game/core/Direction.h"

#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/gData.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/ThemeIds.h"

namespace {

// Shows the current theme's frame of the plain name, when both exist.
void showThemedFrame(KxSprite* sprite, const char* plainName)
{
    GraphicTheme* theme = gData::getSingleton()->currTheme();
    if (!sprite || !theme)
        return;
    // The frame name is the theme prefix, an underscore and the plain name. A missing frame leaves
    // the sprite's current rect unchanged.
    std::string name = theme->themePrefix() + "_" + plainName;
    if (KxSpriteFrame* frame = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name))
        sprite->setTextureRect(frame->rect());
}

}  // namespace

TunnelBlock::~TunnelBlock()
{
    GAMELOG_DETAIL("TUNNEL MAIN dealloc start");
}

void TunnelBlock::init()
{
    BlockType::init();
    myType_ = kBlockTunnel;
    makeSprite();
    setProperties();
}

void TunnelBlock::setProperties()
{
    if (!mySprite_)
        return;
    // States 1 and 3 are horizontal. The doodle theme turns its single picture by state × 90 (1 →
    // 90°, 3 → 270°). Other themes switch to their own horizontal frame and reset rotation to 0.
    if (myState_ == 1 || myState_ == 3) {
        if (currentThemeId() == kThemeIdDoodle) {
            mySprite_->setRotation(float(myState_) * 90);
            return;
        }
        showThemedFrame(mySprite_.get(), "tunnel_idle_horizontal.png");
        mySprite_->setRotation(0);
        return;
    }
    // States 0 and 2 use the idle frame turned by state × 90 (0 → 0°, 2 → 180°).
    showThemedFrame(mySprite_.get(), "tunnel_idle_00.png");
    mySprite_->setRotation(float(myState_) * 90);
}

bool TunnelBlock::canEnter(BlockType* visitor)
{
    // The visitor must be non-null. State 0 admits only moves with no horizontal part, state 1
    // only moves with no vertical part, and any other state refuses everything.
    if (myState_ == 0)
        return visitor->moveDirX() == 0;
    if (myState_ == 1)
        return visitor->moveDirY() == 0;
    return false;
}

void TunnelBlock::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("TUNNEL - onBlockEnter");
    PlayerBlock* player = asPlayer(visitor);
    if (!player)
        return;
    GAMELOG_DEBUG("TUNNEL WITH PLAYER!");
    enterPassage(player, true);
}

void TunnelBlock::performCollisionForDirection(int direction)
{
    // The animation named is the side opposite the move: moving left plays the right-side bump.
    // State and direction pairs not listed play nothing.
    if (myState_ == 0 && direction == kDirectionLeft)
        runNamedAnimation(this, "tunnel_col_right");
    else if (myState_ == 0 && direction == kDirectionRight)
        runNamedAnimation(this, "tunnel_col_left");
    else if (myState_ == 1 && direction == kDirectionUp)
        runNamedAnimation(this, "tunnel_col_down");
    else if (myState_ == 1 && direction == kDirectionDown)
        runNamedAnimation(this, "tunnel_col_up");
}
