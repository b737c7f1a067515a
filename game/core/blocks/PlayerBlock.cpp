/*
 * Drives the player. moveInDirection checks and starts a move, update advances it every frame
 * through move(), and stopMovement ends it at a cell centre. At each cell step move() calls the
 * exit rule of the cell reached and the enter rule of the next cell. Those rules may call
 * stopMovement or changeDirectionTo and set movementModified_ so move() snaps to the centre. A
 * teleport hides the sprite and flies it; update counts teleportTime_ down, endTeleporting resumes
 * the move, gData's level-lost and level-finished flags halt all of this, and reactToCollectible
 * holds the keys and fireball collected.
 */
#include "PlayerBlock.h"

#include <cmath>

#include "KeyBlock.h"
#include "TeleportBlock.h"
#include "engine/actions/KxMove.h"
#include "engine/graphics/KxTextureCache.h"
#include "game/core/Board.h"
#include "game/core/GameLayer.h"
#include "game/screens/GUILayer.h"
#include "game/theme/ThemeEvents.h"
#include "platform/RunLoop.h"
#include "game/core/DebugLevel.h"
#include "game/core/Direction.h"
#include "game/core/gData.h"
#include "engine/actions/KxAnimate.h"
#include "engine/actions/KxRepeatForever.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/TextureLoader.h"

void PlayerBlock::init()
{
    BlockType::init();
    myType_ = kBlockPlayer;
    makeSprite();
    isMoving_ = false;
    hasRedKey_ = false;
    hasBlueKey_ = false;
    hasGreenKey_ = false;
    hasFireball_ = false;
    teleporting_ = false;
    currMovement_ = kDirectionNone;
    teleportDirection_ = kDirectionNone;
    sleepyTimer_ = 0;
}

namespace {

Board* board()
{
    GameLayer* layer = gData::getSingleton()->gameLayer();
    return layer ? layer->board() : nullptr;
}

BlockType* blockAt(int column, int row)
{
    // Null for no board, no spot at that cell, or an empty spot.
    Board* b = board();
    BoardSpot* spot = b ? b->spotAt(KxPointMake(float(column), float(row))) : nullptr;
    return spot ? spot->currBlock() : nullptr;
}

void launchEvent(BlockType* block, int event)
{
    if (GraphicTheme* theme = gData::getSingleton()->currTheme())
        theme->launchEventAnimationForBlock(block, event);
}

// The cell of a coordinate: truncated, and -1 for any negative one.
int cellOf(float coordinate)
{
    // Without this, x = -10 would truncate to column 0, the first column, instead of -1.
    if (coordinate < 0)
        return -1;
    // Huge values are capped before the int conversion, which would otherwise overflow.
    return coordinate >= 1e6f ? 1000000 : int(coordinate / Board::kCellSize);
}

float distance(KxPoint a, KxPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

PlayerBlock::~PlayerBlock()
{
    stopBurning();
}

void PlayerBlock::moveInDirection(int direction, bool afterTeleport)
{
    gData* data = gData::getSingleton();
    // A swipe during a move, during a teleport flight or after the level ended does nothing.
    if (isMoving_ || teleporting_ || data->tempLevelFinished() || data->tempLevelLost())
        return;
    // Any swipe wakes a sleeping player, even one whose direction is then rejected.
    if (isSleeping_) {
        runNamedAnimation(this, "player_idle");
        sleepyTimer_ = 0;
        isSleeping_ = false;
    }
    if (!takeDirection(direction))
        return;
    // Taken before canMoveInDirection, which zeroes moveDirX and moveDirY on refusal; the step
    // still locates the refusing block.
    DirectionStep step = directionStep(direction);
    sleepyTimer_ = 0;
    if (canMoveInDirection()) {
        if (!afterTeleport) {
            data->setLevelMoves(data->levelMoves() + 1);
            playSound("swipe v1.wav");
        }
        return;
    }
    if (BlockType* refusing = blockAt(posX_ + step.column, posY_ + step.row))
        refusing->performCollisionForDirection(direction);
    // Stop events are laid out in direction order, starting at kEventPlayerStopLeft.
    launchEvent(this, kEventPlayerStopLeft - 1 + direction);
    currMovement_ = kDirectionNone;
    playSound("collision v2.wav");
    if (!afterTeleport)
        playSound("swipe v1.wav");
}

bool PlayerBlock::canMoveInDirection()
{
    // A null block ahead (no spot or an empty one) never refuses.
    BlockType* ahead = blockAt(posX_ + moveDirX_, posY_ + moveDirY_);
    if (ahead && !ahead->canEnter(this)) {
        KXLOG("CANNOT MOVE THIS WAY ! ");
        moveDirX_ = 0;
        moveDirY_ = 0;
        return false;
    }
    if (!hasFireball_ && currMovement_ >= kDirectionLeft && currMovement_ <= kDirectionDown)
        launchEvent(this, kEventPlayerStartLeft - 1 + currMovement_);
    // The first cell's enter rule runs now; later cells' rules run from move() at each cell step.
    if (ahead)
        ahead->onBlockEnter(this);
    isMoving_ = true;
    return true;
}

void PlayerBlock::update(float dt)
{
    gData* data = gData::getSingleton();
    if (data->tempLevelLost() || data->tempLevelFinished())
        return;
    if (teleporting_) {
        // Counts the flight down; at 0, endTeleporting lands the player.
        teleportTime_ -= dt;
        if (teleportTime_ <= 0)
            endTeleporting();
    }
    if (isMoving_) {
        if (gameDebugLevel > 2)
            KXLOG("Player moving!");
        if (!move())
            stopMovement();
    } else if (!isSleeping_) {
        // Only a player at rest counts towards sleep: at dt = 1/60, about the 181st frame passes 3
        // s and launches the sleep event.
        sleepyTimer_ += dt;
        if (sleepyTimer_ > kSleepAfter) {
            sleepyTimer_ = 0;
            isSleeping_ = true;
            launchEvent(this, kEventPlayerSleep);
        }
    }
}

bool PlayerBlock::move()
{
    if (teleporting_)
        return true;
    if (!mySprite_)
        return false;
    KxPoint p = mySprite_->position();
    posX_ = cellOf(p.x);
    posY_ = cellOf(p.y);
    // Example: a 0.05 s frame is cut to 1/30 s, so the step is about 8.3 points; at 1/60 s it is
    // about 4.2.
    float step = std::min(gData::getSingleton()->delta(), kLongestStep) * kSpeed;
    KxPoint next = KxPointMake(p.x + float(moveDirX_) * step, p.y + float(moveDirY_) * step);
    // lastPos_ is the centre of the last cell reached; until the next point is more than a cell
    // from it, the sprite just slides.
    if (distance(lastPos_, next) <= Board::kCellSize) {
        mySprite_->setPosition(next);
        return true;
    }

    if (isOutOfBounds()) {
        gData* data = gData::getSingleton();
        data->setTempLevelLost(true);
        // The level is lost at once and gameLost follows 0.05 s later.
        platform::RunLoop::mainRunLoop().performSelector(data, "gameLost", [] { gData::getSingleton()->gameLost(); },
                                                         0.05);
        playSound("out v3.wav");
        mySprite_->setVisible(false);
        GAMELOG_DEBUG("LOST !!!!!!");
        return false;
    }
    GAMELOG_DEBUG("MOVING MOVING");
    // Cell step: the player is taken to have reached this cell's centre.
    lastPos_ = Board::centreOfCell(posX_, posY_);
    if (!hasFireball_)
        if (GraphicTheme* theme = currentTheme())
            theme->addPlayerShadowAtPos(lastPos_);
    // A rule may remove the block it belongs to: keep each for the length of its call.
    if (KxRef<BlockType> here = blockAt(posX_, posY_))
        here->onBlockExit(this);

    // Unless an exit rule flagged a change, the block ahead gets its enter rule; a rule that stops
    // the player zeroes the direction, and move() returns false.
    if (!movementModified_) {
        if (KxRef<BlockType> ahead = blockAt(posX_ + moveDirX_, posY_ + moveDirY_))
            ahead->onBlockEnter(this);
        if (moveDirX_ == 0 && moveDirY_ == 0)
            return false;
        mySprite_->setPosition(next);
        return true;
    }

    // An exit rule turned or stopped the player: snap to the cell's centre, clear the flag and
    // check the cell ahead in the present direction.
    mySprite_->setPosition(lastPos_);
    movementModified_ = false;
    if (!isMoving_)
        return true;
    KxRef<BlockType> ahead = blockAt(posX_ + moveDirX_, posY_ + moveDirY_);
    if (!ahead)
        return true;
    // A refusal returns false, and update then calls stopMovement.
    if (!ahead->canEnter(this))
        return false;
    ahead->onBlockEnter(this);
    return true;
}

bool PlayerBlock::takeDirection(int direction)
{
    if (direction == kDirectionNone) {
        moveDirX_ = 0;
        moveDirY_ = 0;
        return false;
    }
    if (direction < kDirectionLeft || direction > kDirectionDown)
        return false;
    DirectionStep step = directionStep(direction);
    moveDirX_ = step.column;
    moveDirY_ = step.row;
    currMovement_ = direction;
    return true;
}

void PlayerBlock::changeDirectionTo(int direction)
{
    if (!takeDirection(direction))
        return;
    // A refused turn leaves currMovement_ none, so a later stopMovement plays no stop animation.
    if (canMoveInDirection())
        KXLOG("CHANGED DIRECTION TO : %d %d ", moveDirX_, moveDirY_);
    else
        currMovement_ = kDirectionNone;
}

void PlayerBlock::teleportTo(TeleportBlock* partner)
{
    if (!mySprite_ || !partner->mySprite())
        return;
    // Saved before stopMovement clears currMovement_; endTeleporting resumes in this direction.
    teleportDirection_ = currMovement_;
    stopMovement();
    KxPoint to = partner->mySprite()->position();
    // The flight takes as long as sliding there would: 500 points away takes 2 s.
    float flight = distance(mySprite_->position(), to) / kSpeed;
    teleportExitSpot_ = to;
    mySprite_->setVisible(false);
    auto fly = KxMoveTo::actionWithDuration(flight, to);
    fly->setTag(kTeleportActionTag);
    mySprite_->runAction(fly.get());
    if (GraphicTheme* theme = currentTheme())
        theme->startTeleportFor(flight);
    teleporting_ = true;
    teleportTime_ = flight;
    GAMELOG_DEBUG("TELEPORTOWALEM SIE ?");
}

void PlayerBlock::endTeleporting()
{
    if (mySprite_) {
        mySprite_->setPosition(teleportExitSpot_);
        posX_ = cellOf(teleportExitSpot_.x);
        posY_ = cellOf(teleportExitSpot_.y);
        if (Board* b = board())
            b->placeBlock(this);
        mySprite_->stopActionByTag(kTeleportActionTag);
        mySprite_->setVisible(true);
        // lastPos_ restarts at the exit, so the next cell step is measured from there.
        lastPos_ = mySprite_->position();
    }
    // Flagged so that the next cell step snaps to a centre and checks the cell ahead.
    movementModified_ = true;
    // Cleared before moveInDirection, which ignores any call during a flight.
    teleporting_ = false;
    teleportTime_ = 0;
    moveInDirection(teleportDirection_, true);
    GraphicTheme* theme = currentTheme();
    if (theme)
        theme->stopTeleport();
    if (hasFireball_ && theme)
        theme->launchEventAnimationForBlock(this, kEventPlayerOnFire);
    GAMELOG_DEBUG("TELEPORTING ENDED !");
}

bool PlayerBlock::isOutOfBounds()
{
    if (Board::isOnBoard(posX_, posY_))
        return false;
    GAMELOG_DEBUG("OUT OF BOUNDS !");
    stopBurning();
    return true;
}

void PlayerBlock::reactToCollectible(BlockType* block)
{
    GUILayer* gui = gData::getSingleton()->guiLayer();
    switch (block->myType()) {
    case kBlockStar:
        GAMELOG_DEBUG("picked up bonus !");
        playSound("star particle v2.wav");
        makeStarExplosion(block);
        break;
    // States 0, 1, 2 map to the red, green and blue flags; any other state takes nothing.
    case kBlockKey: {
        bool* held = block->myState() == 0   ? &hasRedKey_
                     : block->myState() == 1 ? &hasGreenKey_
                     : block->myState() == 2 ? &hasBlueKey_
                                             : nullptr;
        if (!held)
            break;
        // A second key of a colour already held is broken: the flag stays set and the GUI is told.
        if (*held) {
            if (gui)
                gui->keyBroken();
            playSound("key_break.wav");
            break;
        }
        *held = true;
        if (block->myState() == 0)
            GAMELOG_DEBUG("picked up red key !");
        else if (block->myState() == 1)
            GAMELOG_DEBUG("picked up green key !");
        else
            GAMELOG_DEBUG("picked up blue key !");
        // The block of type kBlockKey is treated as a KeyBlock.
        if (gui)
            gui->keyCollected(static_cast<KeyBlock*>(block));
        playSound("key v4.wav");
        break;
    }
    case kBlockFireball:
        GAMELOG_DEBUG("picked up fireball !");
        hasFireball_ = true;
        launchEvent(this, kEventPlayerOnFire);
        startBurning();
        playSound("player onfire.wav");
        break;
    default:
        break;
    }
}

void PlayerBlock::makeStarExplosion(BlockType* star)
{
    GraphicTheme* theme = currentTheme();
    if (theme && star->mySprite())
        theme->addBurst(star->mySprite()->position(), 0.5f, TextureLoader::themedName("particle_star.png"),
                        GraphicTheme::kTeleportZ);
}

void PlayerBlock::startBurning()
{
    GraphicTheme* theme = currentTheme();
    if (!theme)
        return;
    // The flag is set even if the new emitter cannot be made below.
    theme->setFireEmitterOn(true);
    // Any previous emitter is stopped before the new one replaces it as the theme's fire emitter.
    if (KxParticleSystem* old = theme->fireEmitter())
        old->stopSystem();
    KxRef<KxParticleSun> fire = KxParticleSun::node();
    if (!fire)
        return;
    fire->setBlendAdditive(false);
    fire->setTexture(KxTextureCache::sharedTextureCache()->addImage("doodle_particle1.png").get());
    fire->setAutoRemoveOnFinish(true);
    if (mySprite_)
        fire->setPosition(KxPointMake(mySprite_->position().x + 5, mySprite_->position().y + 10));
    theme->addChild(fire.get(), GraphicTheme::kFireZ);
    theme->setFireEmitter(fire.get());
}

void PlayerBlock::stopBurning()
{
    if (GraphicTheme* theme = currentTheme())
        if (KxParticleSystem* fire = theme->fireEmitter())
            fire->stopSystem();
}

void PlayerBlock::stopMovement()
{
    GAMELOG_DEBUG("STOPING PLAYER MOVEMENT!");
    moveDirX_ = 0;
    moveDirY_ = 0;
    isMoving_ = false;
    movementModified_ = false;
    if (mySprite_)
        mySprite_->setPosition(Board::centreOfCell(posX_, posY_));
    GraphicTheme* theme = gData::getSingleton()->currTheme();
    if (theme && currMovement_ >= kDirectionLeft && currMovement_ <= kDirectionDown)
        theme->launchEventAnimationForBlock(this, kEventPlayerStopLeft - 1 + currMovement_);
    currMovement_ = kDirectionNone;
}

void PlayerBlock::playerSleepContinued(KxNode*)
{
    KxAnimation* sleepy =
        AnimationsManager::getSingleton()->getAnimation(TextureLoader::themedAnimationName("player_sleepy"));
    if (!sleepy || !mySprite_)
        return;
    auto loop = KxRepeatForever::actionWithAction(KxAnimate::actionWithAnimation(sleepy, false).get());
    loop->setTag(kEventAnimationTag);
    mySprite_->runAction(loop.get());
}
