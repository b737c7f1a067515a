/*
 * Checks the actions that drive a single node property: rotation, scale, position along lines,
 * jumps and Bezier curves, blink visibility, opacity and colour. Most tests call at, which starts
 * the action on the node and hands it a progress directly, bypassing the frame clock. Each such
 * start reads the node's current values afresh. A few tests run actions through ticks to check
 * frame timing, and ColorNode supplies opacity and colour.
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/actions/KxBezier.h"
#include "engine/actions/KxBlink.h"
#include "engine/actions/KxFade.h"
#include "engine/actions/KxJump.h"
#include "engine/actions/KxMove.h"
#include "engine/actions/KxRotate.h"
#include "engine/actions/KxScale.h"
#include "engine/actions/KxTint.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"

namespace {

class NodePropertyActions : public ActionTest {
protected:
    // Starts the action on the node and hands it the progress t directly.
    static void at(KxAction* action, KxNode* node, float t)
    {
        // Starting again captures the node's current values as the new start, so reusing an action
        // begins from wherever the last step left the node.
        action->startWithTarget(node);
        action->update(t);
    }
    KxRef<KxNode> node = runningNode();
};

void expectPoint(KxPoint actual, KxPoint expected)
{
    // A tolerance of 1e-3 absorbs float error in the curve arithmetic.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodePropertyActions, RotateToTurnsTheShortWayFromTheReducedStart)
{
    struct Case {
        float from, to, half, end;
    };
    // Each row gives start, target, value at half progress and final value. The start is reduced
    // into (-360, 360) keeping its sign, and the difference is turned the short way round, with
    // exactly ±180 kept as given.
    const Case cases[] = {
        {350, 10, 360, 370},    // +20 across 360
        {-350, 10, -350, -350}, // difference 360 becomes 0
        {370, 10, 10, 10},      // the start is reduced to 10: nothing to turn
        {0, 270, -45, -90},     // -90 rather than +270
        {0, -270, 45, 90},
        {180, 0, 90, 0},        // exactly -180 stays
        {0, 180, 90, 180},
        {-190, 0, -275, -360},  // -190 to 0 is +190, taken as -170
    };
    for (const Case& c : cases) {
        node->setRotation(c.from);
        KxRef<KxRotateTo> rotate = KxRotateTo::actionWithDuration(1, c.to);
        at(rotate, node, 0.5f);
        EXPECT_FLOAT_EQ(node->rotation(), c.half) << c.from << " to " << c.to;
        rotate->update(1);
        EXPECT_FLOAT_EQ(node->rotation(), c.end) << c.from << " to " << c.to;
    }
    node->setRotation(30);
    at(KxRotateBy::actionWithDuration(1, 90), node, 0.5f);
    // Rotate-by adds half of 90 to 30.
    EXPECT_FLOAT_EQ(node->rotation(), 75);
    at(KxRotateBy::actionWithDuration(1, 90)->reverse(), node, 1);
    // The reverse turns -90 from the 75 left by the previous step.
    EXPECT_FLOAT_EQ(node->rotation(), -15);
}

TEST_F(NodePropertyActions, ScaleByMultipliesAndItsReverseDivides)
{
    node->setScale(0.5f);
    KxRef<KxScaleBy> twice = KxScaleBy::actionWithDuration(1, 2);
    at(twice, node, 1);
    // 0.5 × 2 = 1.
    EXPECT_FLOAT_EQ(node->scaleX(), 1);
    at(twice->reverse(), node, 1);
    // The reverse divides the current 1 by 2.
    EXPECT_FLOAT_EQ(node->scale(), 0.5f);
    at(KxScaleTo::actionWithDuration(1, 3, 5), node, 0.5f);
    // Halfway from 0.5 to 3 and 5: 0.5 + 2.5 / 2 and 0.5 + 4.5 / 2.
    EXPECT_FLOAT_EQ(node->scaleX(), 1.75f);
    EXPECT_FLOAT_EQ(node->scaleY(), 2.75f);
}

TEST_F(NodePropertyActions, MovesFollowTheFrameClock)
{
    // A zero-length move stays on its first frame and arrives on the next one.
    node->setPosition(kxp(10, 10));
    node->runAction(KxMoveBy::actionWithDuration(0, kxp(0, 15)));
    tick(0.016f);
    expectPoint(node->position(), kxp(10, 10));
    tick(0.016f);
    expectPoint(node->position(), kxp(10, 25));

    node->runAction(KxMoveTo::actionWithDuration(1, kxp(110, 125)));
    tick(0.016f);
    tick(0.25f);
    // From (10, 25), a quarter of the way to (110, 125) is (35, 50).
    expectPoint(node->position(), kxp(35, 50));
    node->stopAllActions();
    KxRef<KxFiniteTimeAction> back = KxMoveBy::actionWithDuration(1, kxp(4, -6))->reverse();
    at(back, node, 1);
    // The reverse of (4, -6) moves by (-4, 6) from (35, 50).
    expectPoint(node->position(), kxp(31, 56));
    // Progress beyond 1 from an ease extrapolates.
    at(KxMoveBy::actionWithDuration(1, kxp(10, 0)), node, 1.5f);
    // Progress 1.5 of a 10-point move adds 15 to x 31.
    expectPoint(node->position(), kxp(46, 56));
}

TEST_F(NodePropertyActions, JumpsAreParabolasOverTheStraightLine)
{
    KxRef<KxJumpBy> flat = KxJumpBy::actionWithDuration(1, kxp(100, 20), 50, 0);
    at(flat, node, 0.5f);
    // With zero jumps the height has no effect and the node follows the straight line, halfway at
    // (50, 10).
    expectPoint(node->position(), kxp(50, 10));

    // Clears the position left by the flat jump.
    node->setPosition(KxPointZero);
    KxRef<KxJumpBy> two = KxJumpBy::actionWithDuration(1, kxp(100, 0), 50, 2);
    at(two, node, 0.25f);
    // At 0.25 the first of two jumps is at its top, height 50, over x 25.
    expectPoint(node->position(), kxp(25, 50));
    two->update(0.5f);
    // Halfway is the end of the first jump, back on the line.
    expectPoint(node->position(), kxp(50, 0));
    two->update(1);
    expectPoint(node->position(), kxp(100, 0));
    at(two->reverse(), node, 1);
    // The reverse jumps by (-100, 0) from where the forward jump ended.
    expectPoint(node->position(), kxp(0, 0));
}

TEST_F(NodePropertyActions, AbsoluteJumpsAndCurvesKeepTheirDestinationWhenStartedAgain)
{
    KxRef<KxJumpTo> jump = KxJumpTo::actionWithDuration(1, kxp(100, 0), 30, 1);
    at(jump, node, 1);
    expectPoint(node->position(), kxp(100, 0));
    node->setPosition(kxp(50, 50));
    at(jump, node, 1);
    // A jump-to ends at its absolute target from any start, including when restarted.
    expectPoint(node->position(), kxp(100, 0));
    node->setPosition(kxp(-20, 7));
    at(jump->copy(), node, 1);
    expectPoint(node->position(), kxp(100, 0));

    // The first point is the end point and the other two are control points. From the origin,
    // halfway gives x = 0.375 × 100 + 0.125 × 100 = 50 and y = 0.375 × 100 + 0.375 × 100 = 75.
    const kxBezierConfig curve{kxp(100, 0), kxp(0, 100), kxp(100, 100)};
    KxRef<KxBezierTo> to = KxBezierTo::actionWithDuration(1, curve);
    node->setPosition(kxp(40, 40));
    // Started from (40, 40), it still ends at the curve's end (100, 0).
    at(to, node, 1);
    expectPoint(node->position(), kxp(100, 0));
    node->setPosition(KxPointZero);
    at(to, node, 0.5f);
    expectPoint(node->position(), kxp(50, 75));
    at(to->copy(), node, 1);
    expectPoint(node->position(), kxp(100, 0));
}

TEST_F(NodePropertyActions, BezierFollowsItsCurveBothWays)
{
    KxRef<KxBezierBy> by = KxBezierBy::actionWithDuration(1, {kxp(100, 0), kxp(0, 100), kxp(100, 100)});
    node->setPosition(kxp(10, 10));
    at(by, node, 0.5f);
    // A Bezier-by offsets the same curve by the start (10, 10): (50, 75) + (10, 10).
    expectPoint(node->position(), kxp(60, 85));
    by->update(1);
    expectPoint(node->position(), kxp(110, 10));
    KxRef<KxFiniteTimeAction> back = by->reverse();
    at(back, node, 0.5f);
    // The reverse starts at (110, 10) and passes the same midpoint on the way back.
    expectPoint(node->position(), kxp(60, 85));
    back->update(1);
    expectPoint(node->position(), kxp(10, 10));
}

TEST_F(NodePropertyActions, BlinkHidesTheFirstHalfOfEachBlink)
{
    KxRef<KxBlink> blink = KxBlink::actionWithDuration(1.5f, 3);
    blink->startWithTarget(node);
    const struct {
        float t;
        bool visible;
    } samples[] = {{0, false}, {0.05f, false}, {0.15f, false}, {0.2f, true}, {0.3f, true},
                   {0.4f, false}, {0.55f, true}, {0.7f, false}, {0.95f, true}};
    for (const auto& s : samples) {
        blink->update(s.t);
        EXPECT_EQ(node->visible(), s.visible) << s.t;
    }
    // Run by the manager, the last frame (already done) leaves the visibility as it was.
    node->runAction(KxBlink::actionWithDuration(1.5f, 3));
    tick(0.1f);
    tick(1.1f);
    // 1.1 s elapsed of 1.5 is about 0.73, inside the third blink's hidden half.
    EXPECT_FALSE(node->visible());
    tick(0.5f);
    // 1.6 s elapsed is past the end; that final frame does not reset the visibility.
    EXPECT_FALSE(node->visible());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(NodePropertyActions, FadesWriteTheLowEightBitsOfTheOpacity)
{
    KxRef<ColorNode> sprite = kxMake<ColorNode>();
    sprite->onEnter();
    at(KxFadeOut::actionWithDuration(1), sprite, 1);
    EXPECT_EQ(sprite->opacity(), 0);
    at(KxFadeIn::actionWithDuration(1), sprite, 1);
    EXPECT_EQ(sprite->opacity(), 255);
    at(KxFadeIn::actionWithDuration(1), sprite, 0.5f);
    // 255 × 0.5 = 127.5 keeps only its integer part.
    EXPECT_EQ(sprite->opacity(), 127);
    at(KxFadeOut::actionWithDuration(1), sprite, -0.1f);  // overshoot: 280.5 wraps to 24
    EXPECT_EQ(sprite->opacity(), 24);
    at(KxFadeIn::actionWithDuration(1), sprite, -0.1f);  // below 0 is 0
    EXPECT_EQ(sprite->opacity(), 0);

    // Made without an opacity, a fade-to fades to 0 (the themes fade shadows so).
    sprite->setOpacity(128);
    sprite->runAction(KxFadeTo::actionWithDuration(0.25f));
    tick(0.016f);
    tick(0.125f);
    // From 128, half of the 0.25 s gives 64.
    EXPECT_EQ(sprite->opacity(), 64);
    tick(0.125f);
    EXPECT_EQ(sprite->opacity(), 0);

    KxRef<KxFiniteTimeAction> in = KxFadeOut::actionWithDuration(2)->reverse();
    EXPECT_NE(dynamic_cast<KxFadeIn*>(in.get()), nullptr);
    EXPECT_FLOAT_EQ(in->duration(), 2);
    // The plain running node is not a ColorNode, and the fade asserts on it.
    EXPECT_THROW(at(KxFadeTo::actionWithDuration(1, 50), node, 0), KxAssertionError);
}

TEST_F(NodePropertyActions, TintsSetTheWholeColourAndWrapPast255)
{
    KxRef<ColorNode> sprite = kxMake<ColorNode>();
    at(KxTintTo::actionWithDuration(1, 0, 128, 255), sprite, 0.5f);
    // The results show the default colour is white: halfway gives 127.5, 191.5 and 255, each
    // keeping its integer part.
    EXPECT_EQ(sprite->color(), (kxColor3B{127, 191, 255}));
    sprite->setColor({200, 200, 200});
    KxRef<KxTintBy> by = KxTintBy::actionWithDuration(1, 100, -300, 0);
    at(by, sprite, 1);
    // 200 + 100 = 300 wraps to 44, while 200 - 300 = -100 is held at 0.
    EXPECT_EQ(sprite->color(), (kxColor3B{44, 0, 200}));
    sprite->setColor({200, 200, 200});
    at(by->reverse(), sprite, 0.5f);
    // The reverse tints by (-100, 300, 0). Halfway gives 200 - 50 = 150 and 200 + 150 = 350, which
    // wraps to 94.
    EXPECT_EQ(sprite->color(), (kxColor3B{150, 94, 200}));
}

TEST_F(NodePropertyActions, AbsoluteActionsHaveNoReverse)
{
    // Each of these to-actions asserts when asked for a reverse.
    EXPECT_THROW(KxRotateTo::actionWithDuration(1, 5)->reverse(), KxAssertionError);
    EXPECT_THROW(KxScaleTo::actionWithDuration(1, 5)->reverse(), KxAssertionError);
    EXPECT_THROW(KxFadeTo::actionWithDuration(1, 5)->reverse(), KxAssertionError);
    EXPECT_THROW(KxTintTo::actionWithDuration(1, 5, 5, 5)->reverse(), KxAssertionError);
}

}  // namespace
