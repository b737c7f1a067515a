/*
 * Tests swipe recognition in GestureManager under a director turned landscape-left. Touches are
 * made at screen points and turned into portrait view points, then fed through onTouch, onMove,
 * onRelease or onCancel. A recording receiver collects the directions that result. Both singletons
 * are purged before and after each test, so no touches, receiver or orientation carry over. The
 * tests cover the distance and axis rules, the level-over check, touch identifiers, the release
 * log lines of touch records, and cancelled or unknown touches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/KxDirectorIOS.h"
#include "engine/support/KxPointExtension.h"
#include "game/core/Direction.h"
#include "game/core/GestureManager.h"
#include "platform/KxRef.h"
#include "platform/Touch.h"
#include "tests/game/support/ScopedDebugLevel.h"
#include "tests/support/LogCapture.h"

using platform::Touch;

namespace {

// The view point (portrait, origin top left) of a point of the landscape-left screen.
KxPoint viewPoint(KxPoint gl)
{
    // Swaps the axes, so screen (240, 160) becomes view (160, 240). The landscape-left director
    // swaps it back, which is why touched positions compare equal to the screen points.
    return {gl.y, gl.x};
}

KxRef<Touch> touchAt(KxPoint gl)
{
    return kxMake<Touch>(viewPoint(gl), 0.0);
}

struct RecordingReceiver : SwipeReceiver {
    void moveLeft() override { moves.push_back(kDirectionLeft); }
    void moveRight() override { moves.push_back(kDirectionRight); }
    void moveUp() override { moves.push_back(kDirectionUp); }
    void moveDown() override { moves.push_back(kDirectionDown); }
    std::vector<int> moves;
};

class GestureManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        GestureManager::purgeSingleton();
        KxDirector::purgeSharedDirector();
        // The orientation must be set before any touch, since the manager reads positions through
        // the director.
        static_cast<KxDirectorIOS*>(KxDirector::sharedDirector())
            ->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
        gestures()->setSwipeReceiver(&receiver_);
        // The flag is read at each swipe, so a test can flip it between swipes.
        gestures()->setLevelOverCheck([this] { return levelOver_; });
    }
    void TearDown() override
    {
        GestureManager::purgeSingleton();
        KxDirector::purgeSharedDirector();
    }

    static GestureManager* gestures() { return GestureManager::getSingleton(); }

    // One touch from a start point moved by (dx, dy); answers the moves it made.
    std::vector<int> swipe(float dx, float dy)
    {
        receiver_.moves.clear();
        KxRef<Touch> touch = touchAt({240, 160});
        gestures()->onTouch(touch);
        // The halfway move checks that onMove does not trigger a move of its own; only the release
        // does.
        touch->move(viewPoint({240 + dx / 2, 160 + dy / 2}), 0.1);
        gestures()->onMove(touch);
        touch->end(viewPoint({240 + dx, 160 + dy}), 0.2);
        gestures()->onRelease(touch);
        return receiver_.moves;
    }

    RecordingReceiver receiver_;
    bool levelOver_ = false;
};

TEST(Direction, CodesAndSteps)
{
    struct Case { int code; int column; int row; };
    // Codes 0 and the unknown 9 both give a zero step.
    for (Case c : {Case{0, 0, 0}, Case{1, -1, 0}, Case{2, 1, 0}, Case{3, 0, 1}, Case{4, 0, -1}, Case{9, 0, 0}}) {
        EXPECT_EQ(directionStep(c.code).column, c.column) << c.code;
        EXPECT_EQ(directionStep(c.code).row, c.row) << c.code;
    }
}

TEST_F(GestureManagerTest, MovementDecidesTheDirection)
{
    struct Case { float dx; float dy; std::vector<int> moves; };
    const std::vector<int> none;
    // The cases trace the rule. The axis with strictly the larger movement decides, but only if it
    // reaches 20 points. So (25, -24) is right, (24, -25) is down, and equal movements like (30,
    // 30) make no move. Positive dy is up.
    const Case cases[] = {
        {20, 0, {kDirectionRight}},   {-20, 0, {kDirectionLeft}},
        {0, 20, {kDirectionUp}},      {0, -20, {kDirectionDown}},
        {19, 19, none},               {19.9f, -19.9f, none},
        {0, 0, none},                 {-19, 0, none},
        {20, 5, {kDirectionRight}},   {-3, -25, {kDirectionDown}},
        {19, -20, {kDirectionDown}},  {-20, 19.5f, {kDirectionLeft}},
        {30, 30, none},               {-25, 25, none},
        {-20, -20, none},
        {25, -24, {kDirectionRight}}, {24, -25, {kDirectionDown}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swipe(c.dx, c.dy), c.moves) << "(" << c.dx << ", " << c.dy << ")";
    // Records are dropped at each release, so nothing piles up across the seventeen swipes.
    EXPECT_TRUE(gestures()->touched().empty());
    EXPECT_TRUE(gestures()->released().empty());
}

TEST_F(GestureManagerTest, LevelOverIgnoresSwipesButForgetsThem)
{
    levelOver_ = true;
    // The records are cleared even while the level is over, so the next swipe starts clean.
    EXPECT_TRUE(swipe(100, 0).empty());
    EXPECT_TRUE(gestures()->touched().empty());
    EXPECT_TRUE(gestures()->released().empty());
    levelOver_ = false;
    EXPECT_EQ(swipe(100, 0), std::vector<int>{kDirectionRight});
}

TEST_F(GestureManagerTest, TouchesKeepTheirIdentifierFromBeginToEnd)
{
    KxRef<Touch> first = touchAt({100, 100});
    KxRef<Touch> second = touchAt({300, 200});
    gestures()->onTouch(first);
    gestures()->onTouch(second);
    EXPECT_EQ(gestures()->touched()[1]->pos(), kxp(300, 200));
    ASSERT_EQ(gestures()->touched().size(), 2u);
    // Identifiers are decimal strings counted up from 0, and an unknown one finds nothing.
    EXPECT_EQ(gestures()->touched()[0]->myID(), "0");
    EXPECT_EQ(gestures()->touched()[1]->myID(), "1");
    EXPECT_EQ(gestures()->obtainTouchedForID("1")->myTouch(), second.get());
    EXPECT_EQ(gestures()->obtainTouchedForID("7"), nullptr);

    // Two touches at once: each ends with its own movement.
    second->end(viewPoint({300, 170}), 0.1);
    gestures()->onRelease(second);
    EXPECT_EQ(receiver_.moves, std::vector<int>{kDirectionDown});
    first->end(viewPoint({60, 100}), 0.1);
    gestures()->onRelease(first);
    EXPECT_EQ(receiver_.moves, (std::vector<int>{kDirectionDown, kDirectionLeft}));
    EXPECT_TRUE(gestures()->touched().empty());

    KxRef<Touch> third = touchAt({0, 0});
    gestures()->onTouch(third);
    // Identifiers keep counting after both touches end, so the third touch gets "2" and not "0".
    EXPECT_EQ(gestures()->touched()[0]->myID(), "2");
}

TEST_F(GestureManagerTest, EachRecordOfASwipeIsReleasedOnceWithItsLinesAtTheDetailLevel)
{
    auto releaseLines = [](const LogCapture& log) {
        std::vector<std::string> lines;
        std::copy_if(log.infos().begin(), log.infos().end(), std::back_inserter(lines),
                     [](const std::string& line) { return line.rfind("TouchInfo", 0) == 0; });
        return lines;
    };
    const std::vector<std::string> pair = {"TouchInfo DEALLOC START", "TouchInfo DEALLOC END"};
    {
        ScopedDebugLevel detail(2);
        LogCapture log;
        swipe(50, 0);
        // The identifier's temporary record, then the beginning's and the end's.
        std::vector<std::string> three;
        for (int i = 0; i < 3; ++i)
            three.insert(three.end(), pair.begin(), pair.end());
        EXPECT_EQ(releaseLines(log), three);
    }
    ScopedDebugLevel debug(1);
    LogCapture log;
    swipe(50, 0);
    EXPECT_TRUE(releaseLines(log).empty()) << "detail lines only";
}

TEST_F(GestureManagerTest, CancelledOrUnstartedTouchesMakeNoMove)
{
    KxRef<Touch> cancelled = touchAt({100, 100});
    gestures()->onTouch(cancelled);
    cancelled->cancel(0.1);
    gestures()->onCancel(cancelled);
    EXPECT_TRUE(gestures()->touched().empty());
    // After the cancel the touch is unknown, so this end is ignored like the stranger's below.
    cancelled->end(viewPoint({200, 100}), 0.2);
    gestures()->onRelease(cancelled);
    EXPECT_TRUE(receiver_.moves.empty());

    // An end without a beginning (the touch began before the layer listened).
    KxRef<Touch> stranger = touchAt({400, 100});
    gestures()->onRelease(stranger);
    EXPECT_TRUE(receiver_.moves.empty());
    EXPECT_TRUE(gestures()->released().empty());

    // Without a receiver a swipe goes nowhere and is still forgotten.
    gestures()->setSwipeReceiver(nullptr);
    EXPECT_TRUE(swipe(50, 0).empty());
    EXPECT_TRUE(gestures()->touched().empty());
}

}  // namespace
