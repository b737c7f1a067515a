// PlayerBlock: the character the player steers. It is never entered in a board cell: it
// slides over the other blocks. It holds the keys and the fireball it collected, and the
// state of its move, its teleport flight and its dozing. Its sprite draws above the blocks.
#pragma once

#include "BlockType.h"

class PlayerBlock : public BlockType {
public:
    // Event codes of the player's stop against an obstacle, by direction: this plus 1..4.
    static constexpr int kStopEventBase = 1005;

    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<PlayerBlock>(); }

    // Nothing enters the player.
    bool canEnter(BlockType*) override { return false; }
    // Ends the move at the centre of the current cell, with the stop animation of the
    // direction it moved in.
    void stopMovement();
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
