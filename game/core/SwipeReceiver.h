// Where a decided swipe goes: the head-up display, which sends the move to the player. The
// game scene connects it to the gesture manager.
#pragma once

class SwipeReceiver {
public:
    virtual ~SwipeReceiver() = default;
    virtual void moveLeft() = 0;
    virtual void moveRight() = 0;
    virtual void moveUp() = 0;
    virtual void moveDown() = 0;
};
