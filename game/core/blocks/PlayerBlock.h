// PlayerBlock: the character the player steers. It is never entered in a board cell: it
// slides over the other blocks. A move, started by a swipe, slides the sprite at 250 points a
// second (each frame's step cut to 1/30 s); each time it has gone more than a cell from the
// last centre it reached, a cell-centre step runs the exit rule of the block it reached and
// the enter rule of the block ahead, which may stop, turn or teleport it. Off the board the
// level is lost. At rest for more than 3 seconds it falls asleep. It holds the keys and the
// fireball it collected. Its sprite draws above the blocks.
#pragma once

#include "BlockType.h"

class TeleportBlock;

class PlayerBlock : public BlockType {
public:
    static constexpr float kSpeed = 250;
    static constexpr float kLongestStep = 0.033333335f;
    static constexpr float kSleepAfter = 3;
    // The tag of the teleport flight on the sprite.
    static constexpr int kTeleportActionTag = 666666;

    ~PlayerBlock() override;

    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<PlayerBlock>(); }

    // Nothing enters the player.
    bool canEnter(BlockType*) override { return false; }

    // Starts a move (direction 1..4) unless one is under way, the player teleports or the
    // level is over. A move counts (and sounds) only when its first cell can be entered and
    // it is not the continuation after a teleport; a refused one bumps.
    void moveInDirection(int direction, bool afterTeleport);
    // Tries the first cell of the move set in moveDirX and moveDirY.
    bool canMoveInDirection();
    // One frame: the teleport flight, the slide, or the count towards sleep.
    void update(float dt) override;
    // One frame of sliding; false stops the player.
    bool move();
    // Ends the move at the centre of the current cell, with the stop animation of the
    // direction it moved in.
    void stopMovement();
    // Continues from the current cell in a new direction (a corner's turn).
    void changeDirectionTo(int direction);
    // Flies, hidden, to the partner teleport; the move goes on from there.
    void teleportTo(TeleportBlock* partner);
    void endTeleporting();
    // Off the board; then the fire goes out.
    bool isOutOfBounds();

    // Takes a star, key or fireball.
    void reactToCollectible(BlockType* block);
    void makeStarExplosion(BlockType* star);
    // The fire emitter that follows the player holding the fireball.
    void startBurning();
    void stopBurning();
    // Dozes on after the sleep animation: the sleepy animation, looped under the event tag
    // until the next event animation stops it.
    void playerSleepContinued(KxNode* sprite);

    bool isMoving() const { return isMoving_; }
    void setIsMoving(bool moving) { isMoving_ = moving; }
    KxPoint lastPos() const { return lastPos_; }
    void setLastPos(KxPoint pos) { lastPos_ = pos; }
    bool hasRedKey() const { return hasRedKey_; }
    void setHasRedKey(bool has) { hasRedKey_ = has; }
    bool hasBlueKey() const { return hasBlueKey_; }
    void setHasBlueKey(bool has) { hasBlueKey_ = has; }
    bool hasGreenKey() const { return hasGreenKey_; }
    void setHasGreenKey(bool has) { hasGreenKey_ = has; }
    bool hasFireball() const { return hasFireball_; }
    void setHasFireball(bool has) { hasFireball_ = has; }
    // The direction code of the move under way, 0 for none.
    int currMovement() const { return currMovement_; }
    void setCurrMovement(int direction) { currMovement_ = direction; }
    bool teleporting() const { return teleporting_; }
    void setTeleporting(bool teleporting) { teleporting_ = teleporting; }
    int teleportDirection() const { return teleportDirection_; }
    void setTeleportDirection(int direction) { teleportDirection_ = direction; }
    float sleepyTimer() const { return sleepyTimer_; }
    void setSleepyTimer(float seconds) { sleepyTimer_ = seconds; }
    float teleportTime() const { return teleportTime_; }
    void setTeleportTime(float seconds) { teleportTime_ = seconds; }
    bool isSleeping() const { return isSleeping_; }
    void setIsSleeping(bool sleeping) { isSleeping_ = sleeping; }
    KxPoint teleportExitSpot() const { return teleportExitSpot_; }
    void setTeleportExitSpot(KxPoint spot) { teleportExitSpot_ = spot; }

private:
    // Sets the move of a direction 1..4; none stops it, and any other code leaves it.
    // False unless a move was set.
    bool takeDirection(int direction);

    bool isMoving_ = false;
    KxPoint lastPos_;
    bool hasRedKey_ = false;
    bool hasBlueKey_ = false;
    bool hasGreenKey_ = false;
    bool hasFireball_ = false;
    int currMovement_ = 0;
    bool teleporting_ = false;
    int teleportDirection_ = 0;
    float sleepyTimer_ = 0;
    float teleportTime_ = 0;
    bool isSleeping_ = false;
    KxPoint teleportExitSpot_;
};
