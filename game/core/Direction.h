// The direction codes shared by the board, the player, the gestures and the screens, with the
// column and row change of one step (rows count upwards).
#pragma once

enum Direction : int {
    kDirectionNone = 0,
    kDirectionLeft = 1,
    kDirectionRight = 2,
    kDirectionUp = 3,
    kDirectionDown = 4,
};

struct DirectionStep {
    int column = 0;
    int row = 0;
};

// The step of a direction code; none (and any unknown code) does not move.
constexpr DirectionStep directionStep(int direction)
{
    switch (direction) {
    case kDirectionLeft: return {-1, 0};
    case kDirectionRight: return {1, 0};
    case kDirectionUp: return {0, 1};
    case kDirectionDown: return {0, -1};
    default: return {0, 0};
    }
}
