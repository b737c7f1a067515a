// Event codes of the theme's event animations (launchEventAnimationForBlock with a code): the
// player's start, sleep, stop against an obstacle and fire, and the burning wall.
#pragma once

enum ThemeEvent : int {
    kEventPlayerIdle = 1000,
    kEventPlayerStartLeft = 1001,
    kEventPlayerStartRight = 1002,
    kEventPlayerStartUp = 1003,
    kEventPlayerStartDown = 1004,
    kEventPlayerSleep = 1005,
    kEventPlayerStopLeft = 1006,
    kEventPlayerStopRight = 1007,
    kEventPlayerStopUp = 1008,
    kEventPlayerStopDown = 1009,
    kEventPlayerOnFire = 1010,
    kEventWallBurns = 1011,
};
