/*
 * Tests KxActionTween, which moves a named value of a node from one number to another through
 * setValue. It checks the values written on the first and last frames, reverse and copy, and which
 * names a plain node and a colour node accept. It also covers progress beyond 1 under an ease and
 * an unknown name.
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/actions/KxActionTween.h"
#include "engine/actions/KxEaseBack.h"
#include "tests/support/LogCapture.h"

namespace {

class ActionTween : public ActionTest {
protected:
    KxRef<KxNode> node = runningNode();
};

TEST_F(ActionTween, WritesFromOnItsFirstFrameAndExactlyToOnItsLast)
{
    node->setRotation(50);
    KxRef<KxActionTween> tween = KxActionTween::actionWithDuration(1, "rotation", 0, 100);
    node->runAction(tween);
    tick(0.1f);
    // The first frame writes the from value, 0, not the node's 50; 0.3 s later the rotation is 30,
    // and the frame reaching 1 s writes exactly 100.
    EXPECT_FLOAT_EQ(node->rotation(), 0);
    tick(0.3f);
    EXPECT_FLOAT_EQ(node->rotation(), 30);
    tick(0.7f);
    EXPECT_EQ(node->rotation(), 100);

    node->runAction(tween->reverse());
    tick(0.1f);
    tick(0.25f);
    // The reverse goes from 100 to 0, so 0.25 s in it reads 75.
    EXPECT_FLOAT_EQ(node->rotation(), 75);

    // A copy of a running tween animates the same key between the same values.
    node->stopAllActions();
    node->runAction(tween);
    tick(0.1f);
    KxRef<KxNode> other = runningNode();
    other->runAction(tween->copy());
    tick(0.5f);
    // The copy's first frame is the one in which the original reaches 50, so the copy lags by that
    // frame's 0.5 s.
    EXPECT_FLOAT_EQ(node->rotation(), 50);
    EXPECT_FLOAT_EQ(other->rotation(), 0);
    tick(0.5f);
    EXPECT_FLOAT_EQ(other->rotation(), 50);
}

TEST_F(ActionTween, NamedPropertiesOfTheNodeAndOvershootBeyondTo)
{
    KxRef<ColorNode> sprite = kxMake<ColorNode>();
    for (const char* key : {"position.x", "position.y", "scale", "scaleX", "scaleY", "opacity", "vertexZ"})
        EXPECT_TRUE(sprite->setValue(7, key)) << key;
    // opacity needs the colour protocol and a bare position is not a key; scale sets both axes.
    EXPECT_FALSE(node->setValue(7, "opacity"));
    EXPECT_FALSE(sprite->setValue(7, "position"));
    EXPECT_EQ(sprite->position(), KxPointMake(7, 7));
    EXPECT_FLOAT_EQ(sprite->scaleX(), 7);
    EXPECT_FLOAT_EQ(sprite->scaleY(), 7);
    EXPECT_EQ(sprite->opacity(), 7);
    EXPECT_FLOAT_EQ(sprite->vertexZ(), 7);

    KxRef<KxActionInterval> overshoot =
        KxEaseBackOut::actionWithAction(KxActionTween::actionWithDuration(1, "position.x", 0, 100));
    overshoot->startWithTarget(sprite);
    overshoot->update(0.5f);
    // BackOut gives 1.0876975 at 0.5, so x overshoots to 108.76975.
    EXPECT_NEAR(sprite->position().x, 108.76975f, 1e-3f);
}

TEST_F(ActionTween, UnknownNameIsLoggedOnceAndIgnored)
{
    LogCapture capture;
    node->runAction(KxActionTween::actionWithDuration(1, "opacity", 0, 100));
    tick(0.1f);
    tick(0.5f);
    tick(0.5f);
    ASSERT_EQ(capture.errors().size(), 1u);
    // The error is logged only once over three frames, and the action still runs its full second
    // and is then removed.
    EXPECT_TRUE(capture.hasError("\"opacity\""));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
