/*
 * Drives the player block through the PlayTest fixture. Each test places blocks on cells and
 * swipes with moveInDirection, then steps 1/60 s frames or slides until the player rests. It
 * checks the move count in gData, the sprite's position, the sounds taken, and the theme's shadows
 * or teleport flag. A cell (c, r) has its sprite centre at (20c+10, 20r+10), so cell (5,5) stands
 * at (110,110).
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/Direction.h"
#include "game/core/blocks/CornerBlock.h"
#include "game/core/blocks/TeleportBlock.h"
#include "game/core/blocks/WallBlock.h"
#include "game/core/gData.h"
#include "game/theme/ThemeIds.h"

namespace {

using Sounds = std::vector<std::string>;
using PlayerMovementTest = PlayTest;

TEST_F(PlayerMovementTest, ASwipeCountsSlidesAtItsSpeedAndStopsAtAWall)
{
    // The wall in column 10 ends the slide right in column 9.
    PlayerBlock* player = addPlayer(5, 5);
    add<WallBlock>(10, 5);
    player->moveInDirection(kDirectionRight, false);
    // The move is counted and the swipe sound plays when the swipe is taken, before any frame
    // runs.
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 1);
    EXPECT_EQ(takeSounds(), Sounds{"swipe v1.wav"});
    // The first frame of a level's first move drops a shadow at the start cell at once.
    step();
    ASSERT_EQ(theme->shadowArray().size(), 1u);
    EXPECT_EQ(theme->shadowArray()[0]->position(), KxPointMake(110, 110));
    // One 1/60 s frame at 250 points a second moves the sprite 250/60 ≈ 4.17 points right of 110.
    EXPECT_FLOAT_EQ(player->mySprite()->position().x, 110 + 250.0f / 60);

    // A swipe while sliding changes nothing.
    player->moveInDirection(kDirectionUp, false);
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 1);

    slide();
    EXPECT_FALSE(player->isMoving());
    // The wall in column 10 stops the player in column 9, at 20*9+10 = 190, while y stays 110.
    EXPECT_EQ(player->mySprite()->position(), KxPointMake(190, 110));
    EXPECT_EQ(takeSounds(), Sounds{"collision v2.wav"});
    // Coming to rest resets the current direction to 0.
    EXPECT_EQ(player->currMovement(), 0);
}

TEST_F(PlayerMovementTest, ALongFrameMovesNoMoreThanAThirtiethOfASecond)
{
    PlayerBlock* player = addPlayer(5, 5);
    player->setLastPos(KxPointMake(110, 110));
    player->moveInDirection(kDirectionUp, false);
    // gData gets the same delta as the update, as step() gives both. The 0.1 s frame is cut to
    // 1/30 s, so the sprite moves 250/30 ≈ 8.33 points, and up is +y.
    gData::getSingleton()->setDelta(0.1f);
    player->update(0.1f);
    EXPECT_NEAR(player->mySprite()->position().y, 110 + 8.333f, 0.01f);
}

TEST_F(PlayerMovementTest, ARefusedSwipeBumpsWithoutCounting)
{
    PlayerBlock* player = addPlayer(5, 5);
    // The wall is right next to the player, so the swipe is refused. No move is counted, yet both
    // sounds play and both blocks get an event animation.
    WallBlock* wall = add<WallBlock>(4, 5);
    player->moveInDirection(kDirectionLeft, false);
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 0);
    EXPECT_FALSE(player->isMoving());
    EXPECT_EQ(player->currMovement(), 0);
    EXPECT_EQ(takeSounds(), (Sounds{"collision v2.wav", "swipe v1.wav"}));
    EXPECT_TRUE(wall->mySprite()->getActionByTag(kEventAnimationTag));
    EXPECT_TRUE(player->mySprite()->getActionByTag(kEventAnimationTag));
}

TEST_F(PlayerMovementTest, SlidingOffTheBoardLosesTheLevel)
{
    // Sliding right from column 23 leaves the board. The sprite hides and gData flags the loss at
    // once, but the layer's levelLost() turns true only after the delayed end runs.
    PlayerBlock* player = addPlayer(23, 5);
    player->moveInDirection(kDirectionRight, false);
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 1);
    takeSounds();
    slide();
    EXPECT_TRUE(gData::getSingleton()->tempLevelLost());
    EXPECT_FALSE(player->mySprite()->visible());
    EXPECT_EQ(takeSounds(), Sounds{"out v3.wav"});
    EXPECT_FALSE(layer->levelLost());
    // Four more frames let the run loop on the fake clock fire the delayed end.
    step(4);
    EXPECT_TRUE(layer->levelLost());
    // Nothing moves after the loss.
    player->moveInDirection(kDirectionLeft, false);
    EXPECT_FALSE(player->isMoving());
}

TEST_F(PlayerMovementTest, ACornerTurnsThePlayerOrStopsItWhenTheWayOutIsBlocked)
{
    PlayerBlock* player = addPlayer(5, 5);
    // The player comes in from the left and is turned toward lower rows. With the wall at (8,2) it
    // stops at (8,3) = (170,70), after the pass and then the collision sound.
    add<CornerBlock>(8, 5, 2);  // open bottom and left
    add<WallBlock>(8, 2);
    player->moveInDirection(kDirectionRight, false);
    takeSounds();
    slide();
    EXPECT_EQ(player->mySprite()->position(), KxPointMake(170, 70));
    EXPECT_EQ(takeSounds(), (Sounds{"pass v2.wav", "collision v2.wav"}));

    // Clears the board so that a second layout can be built in the same test.
    layer->destroyLevel();
    player = addPlayer(5, 5);
    add<CornerBlock>(8, 5, 2);
    // The wall at (8,4) blocks the corner's way out, so the player stops on the corner's own cell
    // (170,110) with no collision sound.
    add<WallBlock>(8, 4);
    player->moveInDirection(kDirectionRight, false);
    takeSounds();
    slide();
    EXPECT_EQ(player->mySprite()->position(), KxPointMake(170, 110));
    EXPECT_EQ(takeSounds(), Sounds{"pass v2.wav"});
}

TEST_F(PlayerMovementTest, ATeleportPairCarriesThePlayerOnAndALoneOneRefusesAStart)
{
    PlayerBlock* player = addPlayer(5, 5);
    // Both teleports carry state 1. The player enters at column 7, comes out at column 12 and
    // stops before the wall in column 15, in column 14: 20*14+10 = 290.
    add<TeleportBlock>(7, 5, 1);
    add<TeleportBlock>(12, 5, 1);
    add<WallBlock>(15, 5);
    player->moveInDirection(kDirectionRight, false);
    takeSounds();
    int frames = 0;
    // Steps until the flight starts, at most 120 frames, so a broken rule fails the assert below
    // instead of looping.
    while (!player->teleporting() && frames++ < 120)
        step();
    ASSERT_TRUE(player->teleporting());
    EXPECT_FALSE(player->mySprite()->visible());
    EXPECT_FLOAT_EQ(player->teleportTime(), 0.4f);
    EXPECT_TRUE(theme->teleportOn());
    slide();
    EXPECT_TRUE(player->mySprite()->visible());
    EXPECT_EQ(player->mySprite()->position(), KxPointMake(290, 110));
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 1);
    EXPECT_FALSE(theme->teleportOn());
    // The teleport's enter rule runs again at its own centre once the flight has stopped the
    // slide.
    EXPECT_EQ(takeSounds(), (Sounds{"teleport v2.wav", "teleport v2.wav", "collision v2.wav"}));

    // A teleport of state 2 with no partner stands just above the resting player at (14,5), so the
    // upward swipe is refused and not counted.
    add<TeleportBlock>(14, 6, 2);
    player->moveInDirection(kDirectionUp, false);
    EXPECT_FALSE(player->isMoving());
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 1);
}

TEST_F(PlayerMovementTest, AfterThreeSecondsAtRestThePlayerFallsAsleepAndASwipeWakesIt)
{
    // The factory theme replaces the doodle theme that SetUp started; the old one exits before the
    // new one enters.
    theme->onExit();
    theme = useTheme(kThemeIdFactory);
    theme->onEnter();
    PlayerBlock* player = addPlayer(5, 5);
    // 180 frames of 1/60 s are exactly 3 s at rest, which is not yet enough to sleep; two more
    // frames cross the limit.
    step(180);
    EXPECT_FALSE(player->isSleeping());
    step(2);
    EXPECT_TRUE(player->isSleeping());
    EXPECT_TRUE(player->mySprite()->getActionByTag(kEventAnimationTag));
    // Another half second at rest keeps the player asleep.
    step(30);
    EXPECT_TRUE(player->isSleeping());

    player->moveInDirection(kDirectionDown, false);
    EXPECT_FALSE(player->isSleeping());
    EXPECT_TRUE(player->isMoving());
}

TEST_F(PlayerMovementTest, TheHeadUpDisplaySendsSwipesToThePlayer)
{
    // With no player on the layer, the display's swipe reaches nothing and must not fail.
    gui->moveUp();  // no player yet: nothing
    PlayerBlock* player = addPlayer(5, 5);
    gui->moveUp();
    EXPECT_TRUE(player->isMoving());
    EXPECT_EQ(player->currMovement(), kDirectionUp);
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 1);
}

}  // namespace
