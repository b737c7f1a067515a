/*
 * Checks how ScrollLayer follows a finger, flicks after a quick release and eases back inside its
 * bounds, for the plain layer and for the pack and level lists built on it. The list's y position
 * is its scroll offset, bounded by 0 and the scroll height. run() puts a fresh list alone in a
 * scene, drag() feeds evenly spaced timed moves, and coast() draws frames until the offset stops
 * changing. The expected numbers follow the rules the tests pin down: drags move at three quarters
 * of the finger's speed, flicks are set from the drag's length and time, and rebounds ease over
 * the layer's rebounce time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/screens/LevelScrollLayer.h"
#include "game/screens/PackScrollLayer.h"
#include "game/widgets/ScrollLayer.h"
#include "tests/game/screens/ListFixture.h"

namespace {

// One frame at 60 frames per second, used to step the rebound loops.
constexpr float kFrame = 1.0f / 60;

struct ScrollLayerTest : ListTest {
    // Keeps a reference so the list stays alive after show() replaces its scene.
    KxRef<ScrollLayer> list;

    // The list alone in a running scene, with room to scroll.
    void run(KxRef<ScrollLayer> layer, float height = 5000)
    {
        list = std::move(layer);
        // The tests treat 0 and this height as the two bounds of the offset.
        list->setupScrollHeight(height);
        KxRef<KxScene> scene = KxScene::node();
        scene->addChild(list.get());
        show(scene.get());
    }
    float offset() const { return list->position().y; }
    // A drag of dy points up from y in steps a frame apart, taking the seconds.
    void drag(float dy, float seconds, float y = 150, int steps = 5)
    {
        down(240, y);
        for (int i = 1; i <= steps; ++i) {
            // Each step moves dy/steps further and takes seconds/steps; for example, drag(100,
            // 0.2f) makes five 20-point moves 0.04 s apart.
            move(240, y + dy * float(i) / float(steps), seconds / float(steps));
            // frame(0) applies each move without moving the clock, so only the move times set the
            // drag's duration.
            frame(0);
        }
    }
    // Frames until the flick has stopped moving the list (at most the count).
    int coast(int maxFrames = 2000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            const float before = offset();
            frame();
            // An offset unchanged by a frame means the flick is at rest; the return value counts
            // the frames that moved it.
            if (offset() == before)
                return i;
        }
        return maxFrames;
    }
};

}  // namespace

TEST_F(ScrollLayerTest, TheFingerDragsAtThreeQuartersOfItsSpeedPastEitherEnd)
{
    run(ScrollLayer::node(), 100);
    down(240, 150);
    move(240, 170);
    move(240, 190);
    frame();
    // The last move is 20 points (170 to 190), and 20 x 0.75 = 15.
    EXPECT_FLOAT_EQ(offset(), 15) << "only the last move before a frame is applied";
    // From 190 down to 40 is -150 points, or -112.5 at three quarters, taking the offset below 0
    // while the finger is down.
    move(240, 40);
    frame();
    EXPECT_FLOAT_EQ(offset(), 15 - 112.5f) << "no bound while the finger is down";
    EXPECT_TRUE(list->moveInProgress());
    EXPECT_FALSE(list->noScrollActions());
    // 240 and then 300 add 200 and 60 points, which at three quarters are 150 and 45.
    move(240, 240);
    frame();
    move(240, 300);
    frame();
    EXPECT_FLOAT_EQ(offset(), 15 - 112.5f + 150 + 45);
}

TEST_F(ScrollLayerTest, ASlowReleaseBeyondTheTopEasesBackToTheTop)
{
    struct Case {
        const char* what;
        std::function<KxRef<ScrollLayer>()> make;
        float time;
        float rate;
    };
    const Case cases[] = {
        {"plain", [] { return ScrollLayer::node(); }, 0.5f, 8},
        {"packs", [] { return KxRef<ScrollLayer>(PackScrollLayer::node()); }, 0.4f, 4},
        {"levels", [] { return KxRef<ScrollLayer>(LevelScrollLayer::node()); }, 0.4f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(c.make());
        EXPECT_FLOAT_EQ(list->rebounceTime(), c.time);
        EXPECT_FLOAT_EQ(list->rebounceRate(), c.rate);
        down(240, 250);
        move(240, 150);
        frame();
        // A 100-point drag down at three quarters puts the offset at -75, past the 0 bound.
        ASSERT_FLOAT_EQ(offset(), -75);
        // Released 0.5 s after the last move, too slow to flick, so the list eases back instead.
        up(240, 150, 0.5f);
        EXPECT_FALSE(list->flickInProgress());
        frame();
        EXPECT_TRUE(list->bouncingBack());
        // The first frame of the chain starts it; each further one eases it on.
        const float half = c.time / 2;
        for (float t = 0; t < half - kFrame / 2; t += kFrame)
            frame();
        // Halfway through, the eased offset is -75 + 75 x 0.5^(1/rate): about -6.2 for rate 8 and
        // -11.9 for rate 4, within 2.5 to allow for frame steps.
        EXPECT_NEAR(offset(), -75 + 75 * std::pow(0.5f, 1 / c.rate), 2.5f);
        for (float t = half; t < c.time + kFrame; t += kFrame)
            frame();
        // Once the rebounce time is over, the list is exactly at 0 and stays there.
        EXPECT_FLOAT_EQ(offset(), 0);
        EXPECT_FALSE(list->bouncingBack());
        frames(3);
        EXPECT_FLOAT_EQ(offset(), 0);
    }
}

TEST_F(ScrollLayerTest, AQuickSwipeFlicksByWhatIsLeftOfItEachFrame)
{
    run(PackScrollLayer::node());
    drag(100, 0.2f);
    const float dragged = offset();
    // Release at the drag's end point (150 + 100), no time after the last move.
    up(240, 250, 0);
    EXPECT_NEAR(list->flickMove(), 680, 0.01f) << "100 x (1 - 0.2 + 6)";
    EXPECT_TRUE(list->flickInProgress());
    frame();
    // Each frame moves the list by a hundredth of what is left, so the first frame moves 680 / 100
    // = 6.8.
    EXPECT_FLOAT_EQ(offset(), dragged + 6.8f);
    const int frames = coast();
    const float travelled = offset() - dragged;
    // After about 260 frames, 0.99^260 ≈ 0.07 of the flick is left, so roughly 630 of the 680
    // points have been travelled.
    EXPECT_GT(travelled, 630);
    EXPECT_LE(travelled, 680);
    EXPECT_NEAR(frames, 260, 5);
    EXPECT_TRUE(list->flickInProgress()) << "a flick at rest inside the bounds is not ended";
    EXPECT_FALSE(list->noScrollActions());
    EXPECT_FLOAT_EQ(list->flickMove(), 0);
}

TEST_F(ScrollLayerTest, FlicksAreClampedAndNeedAQuickRelease)
{
    struct Case {
        const char* what;
        float dy;
        float seconds;
        float flick;
        bool flicking;
        float from = 150;
    };
    // A screen 320 points high cannot flick 3000 points: the clamp takes touches beyond it.
    const Case cases[] = {
        {"clamped up", 500, 0.1f, 3000, true},
        {"clamped down", -500, 0.1f, -3000, true, 600},
        {"down", -100, 0.2f, -680, true},
        {"exactly 0.35 s", 100, 0.35f, 100 * (0.65f + 6), false},
        {"slow", 100, 0.6f, 100 * (0.4f + 6), false},
        {"slower than a second", 100, 1.5f, 600, false},
    };
    // A quick drag sets flickMove to dy x (1 - seconds + 6): -100 x 6.8 = -680, while 500 x 6.9 =
    // 3450 is clamped to 3000. The (1 - seconds) term stops at 0, so a 1.5 s drag gives 600.
    // flickInProgress is set only for releases under 0.35 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(ScrollLayer::node());
        drag(c.dy, c.seconds, c.from);
        up(240, c.from + c.dy, 0);
        EXPECT_NEAR(list->flickMove(), c.flick, 0.01f);
        EXPECT_EQ(list->flickInProgress(), c.flicking);
    }
    // A release with no movement, 0.1 s after the touch, must not start a flick.
    run(ScrollLayer::node());
    down(240, 150);
    up(240, 150, 0.1f);
    EXPECT_FALSE(list->flickInProgress()) << "a tap does not flick";
}

TEST_F(ScrollLayerTest, AFlickPastTheEndFadesThereAndEasesBack)
{
    run(PackScrollLayer::node(), 260);
    drag(100, 0.2f);
    up(240, 250, 0);
    float previousLeft = list->flickMove();
    bool outside = false;
    while (list->flickInProgress()) {
        frame();
        // Offsets above 260 are past the far bound, where the remaining flick must shrink faster.
        if (offset() > 260) {
            if (outside && list->flickInProgress()) {
                EXPECT_GT(previousLeft * 0.6f - std::abs(list->flickMove()), -0.01f)
                    << "outside, the rest shrinks by 0.6 besides the step";
            }
            outside = true;
        }
        previousLeft = list->flickMove();
    }
    EXPECT_TRUE(outside);
    EXPECT_LT(std::abs(list->flickMove()), 2);
    const float peak = offset();
    EXPECT_GT(peak, 260);
    // The frame after the flick ends starts the ease back to 260.
    frame();
    EXPECT_TRUE(list->bouncingBack());
    // 30 frames, half a second, outlast the pack list's 0.4 s rebounce time.
    frames(30);
    EXPECT_FLOAT_EQ(offset(), 260);
    EXPECT_FALSE(list->bouncingBack());
    EXPECT_TRUE(list->noScrollActions());
}

TEST_F(ScrollLayerTest, ATouchStopsABounceWhereItIs)
{
    // Dragging 100 points down puts the list at -75, and the slow release starts a rebound.
    run(ScrollLayer::node(), 100);
    down(240, 150);
    move(240, 50);
    frame();
    up(240, 50, 0.5f);
    frames(5);
    ASSERT_TRUE(list->bouncingBack());
    const float at = offset();
    // A new touch freezes the rebound at its current offset and leaves no actions running.
    down(240, 150);
    frames(5);
    EXPECT_FLOAT_EQ(offset(), at);
    EXPECT_FALSE(list->bouncingBack());
    EXPECT_EQ(list->numberOfRunningActions(), 0u);
}

TEST_F(ScrollLayerTest, TouchesAtTheBottomEdgeAreIgnored)
{
    run(ScrollLayer::node());
    // The list does not take a touch that begins at y 0.
    down(240, 0);
    EXPECT_FALSE(list->touchInProgress());
    // A touch at y 1 is taken, but the move to y 0 is not applied, so the offset stays 0.
    down(240, 1);
    move(240, 0);
    frame();
    EXPECT_FLOAT_EQ(offset(), 0);
    up(240, 0);
    EXPECT_TRUE(list->touchInProgress()) << "a release at y 0 is not seen";
}

TEST_F(ScrollLayerTest, AListLeftOutOfBoundsComesBackAtTheBoundAndAtRest)
{
    run(PackScrollLayer::node(), 100);
    // A second reference keeps the list alive once its scene is replaced.
    KxRef<ScrollLayer> kept = list;
    down(240, 50);
    move(240, 300);
    frame();
    up(240, 300, 0.5f);
    frames(3);
    ASSERT_TRUE(list->bouncingBack());
    ASSERT_GT(offset(), 100);
    // Leaving the scene mid-rebound, above 100, must snap the list to the 100 bound and clear its
    // touch and actions.
    show(KxScene::node().get());
    EXPECT_FLOAT_EQ(kept->position().y, 100);
    EXPECT_FALSE(kept->bouncingBack());
    EXPECT_FALSE(kept->touchInProgress());
    EXPECT_EQ(kept->numberOfRunningActions(), 0u);

    // At -40 the list is past the other bound; one run in a scene and one exit must bring it back
    // to 0.
    kept->setPosition(KxPointMake(0, -40));
    KxRef<KxScene> back = KxScene::node();
    back->addChild(kept.get());
    show(back.get());
    show(KxScene::node().get());
    EXPECT_FLOAT_EQ(kept->position().y, 0) << "the top bound too";
}
