/*
 * Checks how composite actions split, repeat, scale and reverse the time they are given, mostly
 * using logging Probe actions whose expected logs show the order of start, update and stop calls.
 * Each test hands its actions to one running node through runFrames, which runs the action and
 * ticks the given frame lengths, then compares the shared log or a probe's recorded updates. The
 * first tick after runAction counts no time, so the length of the first frame in every list is
 * discarded. All probes of a test write to one log, so tests clear it between phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxMove.h"
#include "engine/actions/KxRepeat.h"
#include "engine/actions/KxRepeatForever.h"
#include "engine/actions/KxReverseTime.h"
#include "engine/actions/KxRotate.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxSpawn.h"
#include "engine/actions/KxSpeed.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"

namespace {

using Log = std::vector<std::string>;

class CompositeActions : public ActionTest {
protected:
    // Every probe writes into the fixture's log, so the probes of one test interleave in a single
    // timeline.
    KxRef<Probe> probe(float duration, const std::string& name) { return kxMake<Probe>(duration, &log, name); }
    // Runs the action on a running node and ticks the frames; returns what was logged meanwhile.
    Log runFrames(KxAction* action, std::vector<float> frames)
    {
        node->runAction(action);
        for (float dt : frames)
            tick(dt);
        // Returns a copy of the whole log, including entries from earlier phases unless the test
        // cleared it.
        return log;
    }
    Log log;
    // A fresh running node per test; several tests reuse it for successive actions.
    KxRef<KxNode> node = runningNode();
};

TEST_F(CompositeActions, IntervalCountsTimeFromItsSecondFrame)
{
    KxRef<Probe> p = probe(1, "p");
    // Frames 0.5, 0.25, 0.5, 0.25: the first is discarded, then the elapsed time is 0.25, 0.75 and
    // 1.0 of the one-second probe.
    runFrames(p, {0.5f, 0.25f, 0.5f, 0.25f});
    EXPECT_EQ(p->updates, (std::vector<float>{0, 0.25f, 0.75f, 1}));
    EXPECT_EQ(log.back(), "p.stop");

    // Duration 0 is kept as epsilon: progress 0, then 1 on the next frame.
    KxRef<Probe> zero = probe(0, "zero");
    // 1.1920929e-7 is the float machine epsilon (FLT_EPSILON).
    EXPECT_FLOAT_EQ(zero->duration(), 1.1920929e-7f);
    runFrames(zero, {0.1f, 0.1f});
    // The first frame gives 0, and the next 0.1 s against an epsilon duration is reported as
    // exactly 1.
    EXPECT_EQ(zero->updates, (std::vector<float>{0, 1}));
}

TEST_F(CompositeActions, SequenceFinishesTheFirstActionWhenAFrameJumpsPastTheSplit)
{
    // The split is at 0.5 of a 1 s sequence. Frame 0.8 finishes a with 1, stops it and starts b at
    // (0.8 - 0.5) / 0.5 = 0.6; the sequence's closing stop goes to both children, first then
    // second, so a is stopped a second time.
    Log seen = runFrames(KxSequence::actionOne(probe(0.5f, "a"), probe(0.5f, "b")), {0.1f, 0.8f, 0.2f});
    EXPECT_EQ(seen, (Log{"a.start", "a 0", "a 1", "a.stop", "b.start", "b 0.6", "b 1", "a.stop", "b.stop"}));

    // Started late (its first update already past the split), the first action still runs.
    log.clear();
    KxRef<KxSequence> late = KxSequence::actionOne(probe(0.5f, "c"), probe(0.5f, "d"));
    late->startWithTarget(node);
    // A direct update(0.75) with no earlier frame: c is started, run to 1 and stopped before d
    // gets (0.75 - 0.5) / 0.5 = 0.5.
    late->update(0.75f);
    EXPECT_EQ(log, (Log{"c.start", "c 1", "c.stop", "d.start", "d 0.5"}));
}

TEST_F(CompositeActions, SequenceOfInstantActionsActsOnItsFirstFrame)
{
    int calls = 0;
    auto call = [&] { return KxCallBlock::actionWithBlock([&] { ++calls; }); };
    KxRef<KxFiniteTimeAction> both = KxSequence::actions({call(), call()});
    node->runAction(both);
    // Instant actions inside a sequence do not act during runAction; both fire on the first tick.
    EXPECT_EQ(calls, 0);
    tick(0.1f);
    EXPECT_EQ(calls, 2);
    // The sequence outlives its calls by one frame and is only removed on the next tick.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    tick(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, SequenceDrivenBackwardsRestartsTheFirstAction)
{
    // KxReverseTime hands the sequence 1 minus its own progress. Frame one gives 1: a runs to its
    // end and b starts at 1. Elapsed 0.75 gives 0.25, below the split, so b gets 1 again and
    // stops, then a restarts with 0.25 / 0.5 = 0.5.
    Log seen = runFrames(KxReverseTime::actionWithAction(KxSequence::actionOne(probe(0.5f, "a"), probe(0.5f, "b"))),
                         {0.1f, 0.75f});
    EXPECT_EQ(seen, (Log{"a.start", "a 1", "a.stop", "b.start", "b 1", "b 1", "b.stop", "a.start", "a 0.5"}));
}

TEST_F(CompositeActions, ActionsFoldsItsListFromTheLeft)
{
    KxRef<Probe> a = probe(1, "a");
    // A one-item list returns that action itself, not a wrapper.
    EXPECT_EQ(KxSequence::actions({a}).get(), a.get());
    // A nullptr ends the list, so a leading nullptr or an empty list yields nullptr.
    EXPECT_EQ(KxSequence::actions({nullptr, a}), nullptr);
    EXPECT_EQ(KxSequence::actions({}), nullptr);
    KxRef<KxFiniteTimeAction> three = KxSequence::actions({a, probe(2, "b"), probe(3, "c"), nullptr, probe(4, "d")});
    // Folding stops at the nullptr: a, b and c give 1 + 2 + 3 = 6 seconds, and d is dropped.
    EXPECT_FLOAT_EQ(three->duration(), 6);
    log.clear();
    runFrames(three, {0.1f, 0.5f});
    // Only a has run, since it owns the first second of the six.
    EXPECT_EQ(log, (Log{"a.start", "a 0", "a 0.5"}));
    // actionOne asserts on a missing action instead of truncating like actions().
    EXPECT_THROW(KxSequence::actionOne(a, nullptr), KxAssertionError);
    EXPECT_THROW(KxSpawn::actionOne(nullptr, a), KxAssertionError);
    // A reverse that does not exist is refused by the composite.
    EXPECT_THROW(KxSequence::actionOne(a, kxMake<KxFiniteTimeAction>())->reverse(), KxAssertionError);
}

TEST_F(CompositeActions, SpawnOfUnequalLengthsHoldsTheShorterAtItsEnd)
{
    KxRef<KxSpawn> spawn =
        KxSpawn::actionOne(KxMoveBy::actionWithDuration(1, kxp(100, 0)), KxRotateBy::actionWithDuration(3, 90));
    // A spawn lasts as long as its longest action.
    EXPECT_FLOAT_EQ(spawn->duration(), 3);
    runFrames(spawn, {0.1f, 1.5f});
    // After 1.5 s the one-second move is held at its end, while the rotation is at 1.5 / 3 of 90 =
    // 45.
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_FLOAT_EQ(node->rotation(), 45);
    tick(1.5f);
    EXPECT_FLOAT_EQ(node->rotation(), 90);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Reversed, the padding comes first: the move waits for the last second.
    runFrames(spawn->reverse(), {0.1f, 1.5f});
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_FLOAT_EQ(node->rotation(), 45);
    tick(1.0f);
    // At 2.5 s elapsed the reversed move, which runs in the last second, is halfway: x is 100 -
    // 50.
    EXPECT_NEAR(node->position().x, 50, 1e-3f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    EXPECT_FLOAT_EQ(node->rotation(), 0);
}

TEST_F(CompositeActions, RepeatCompletesOneRoundPerFrameAcrossLongFrames)
{
    Log seen = runFrames(KxRepeat::actionWithAction(probe(1, "p"), 3), {0.1f, 1.5f, 2.0f, 0.1f});
    // Frame two (elapsed 1.5) ends round one and starts round two at 0.5. Frame three (elapsed
    // 3.5) only ends round two and gives round three 1; round three is finished and stopped on
    // frame four.
    EXPECT_EQ(seen, (Log{"p.start", "p 0", "p 1", "p.stop", "p.start", "p 0.5", "p 1", "p.stop", "p.start", "p 1",
                         "p 1", "p.stop"}));

    log.clear();
    KxRef<Probe> inner = probe(1, "q");
    runFrames(KxRepeat::actionWithAction(inner, 3), {0.1f, 2.5f});
    // At 2.5 s elapsed round one ends, and round two receives 2.5 - 1 = 1.5 without clamping.
    EXPECT_NEAR(inner->updates.back(), 1.5f, 1e-5f);  // more than one round in one frame
}

TEST_F(CompositeActions, RepeatOfZeroAndRepeatsOfMoves)
{
    KxRef<Probe> p = probe(1, "p");
    KxRef<KxRepeat> none = KxRepeat::actionWithAction(p, 0);
    // Zero repeats make a zero-length action, stored as epsilon like a zero duration.
    EXPECT_FLOAT_EQ(none->duration(), 1.1920929e-7f);
    runFrames(none, {0.1f});
    // The inner action still gets one update at 0, and the repeat is gone after that single frame.
    EXPECT_EQ(p->updates, (std::vector<float>{0}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    runFrames(KxRepeat::actionWithAction(KxMoveBy::actionWithDuration(1, kxp(10, 0)), 2), {0.1f, 1, 1, 0.1f});
    // Each round of a move-by starts where the last one ended: 2 × 10.
    EXPECT_FLOAT_EQ(node->position().x, 20);
    runFrames(KxRepeat::actionWithAction(KxMoveTo::actionWithDuration(1, kxp(50, 0)), 2), {0.1f, 1, 0.5f});
    // A repeated move-to stays at its target.
    EXPECT_FLOAT_EQ(node->position().x, 50);

    int calls = 0;
    runFrames(KxRepeat::actionWithAction(KxCallBlock::actionWithBlock([&] { ++calls; }), 3), {0.1f, 0.1f, 0.1f, 0.1f});
    // Four frames but three repeats, so the block runs exactly three times.
    EXPECT_EQ(calls, 3);
}

TEST_F(CompositeActions, RepeatForeverRestartsOnTheFrameItsRoundEnds)
{
    KxRef<Probe> p = probe(1, "p");
    Log seen = runFrames(KxRepeatForever::actionWithAction(p), {0.1f, 0.5f, 0.7f, 2.5f, 0.25f});
    // At 1.2 s elapsed the round ends with 1 and the probe restarts at 0 without being stopped,
    // dropping the extra 0.2. The 2.5 s frame also causes just one restart, and the last frame
    // gives 0.25.
    EXPECT_EQ(seen, (Log{"p.start", "p 0", "p 0.5", "p 1", "p.start", "p 0", "p 1", "p.start", "p 0", "p 0.25"}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    // A round of a sequence moves the node on at every restart.
    KxRef<KxNode> mover = runningNode();
    mover->runAction(KxRepeatForever::actionWithAction(
        KxSequence::actionOne(KxMoveBy::actionWithDuration(0.5f, kxp(10, 0)), KxDelayTime::actionWithDuration(0.5f))));
    for (int i = 0; i < 8; ++i)
        tick(i == 0 ? 0 : 0.5f);
    EXPECT_FLOAT_EQ(mover->position().x, 40);
}

TEST_F(CompositeActions, SpeedScalesTheInnerActionsTime)
{
    KxRef<Probe> twice = probe(1, "twice");
    runFrames(KxSpeed::actionWithAction(twice, 2), {0.1f, 0.25f, 0.25f});
    // At speed 2, each quarter-second frame advances the one-second probe by half.
    EXPECT_EQ(twice->updates, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    KxRef<Probe> frozen = probe(1, "frozen");
    KxRef<KxSpeed> speed = KxSpeed::actionWithAction(frozen, 0);
    runFrames(speed, {0.1f, 5, 5});
    // Speed 0 freezes the inner action at 0, however long the frames are.
    EXPECT_EQ(frozen->updates, (std::vector<float>{0, 0, 0}));
    speed->setSpeed(1);
    // With speed restored, one second finishes the frozen probe and removes the action.
    tick(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, ReversesAndCopiesRebuildTheirInnerActions)
{
    KxRef<KxFiniteTimeAction> reversed = KxSequence::actionOne(probe(0.5f, "a"), probe(0.5f, "b"))->reverse();
    log.clear();
    runFrames(reversed, {0.1f, 1});
    // A trailing ~ marks a reversed probe. The reverse plays b's reverse first, and the final stop
    // again reaches both children.
    EXPECT_EQ(log, (Log{"b~.start", "b~ 0", "b~ 1", "b~.stop", "a~.start", "a~ 1", "b~.stop", "a~.stop"}));
    log.clear();
    KxRef<KxReverseTime> backwards = KxReverseTime::actionWithAction(probe(1, "r"));
    backwards->reverse();
    EXPECT_EQ(log, (Log{"r'.dead"}));  // a copy of the inner action
    log.clear();
    KxRef<KxAction> copy = KxSequence::actionOne(probe(0.5f, "a"), probe(0.5f, "b"))->copy();
    // Drops whatever building the copy and freeing its temporary original logged.
    log.clear();
    runFrames(copy, {0.1f});
    // A trailing ' marks a copied probe; the copy runs copies, not the originals.
    EXPECT_EQ(log, (Log{"a'.start", "a' 0"}));
    // Reversing a repeat keeps its length of 3 × 1 s.
    EXPECT_FLOAT_EQ(KxRepeat::actionWithAction(probe(1, "x"), 3)->reverse()->duration(), 3);
    EXPECT_NE(KxRepeatForever::actionWithAction(probe(1, "y"))->reverse(), nullptr);
    EXPECT_FLOAT_EQ(KxSpeed::actionWithAction(probe(1, "z"), 3)->reverse()->speed(), 3);
    // KxMoveTo has no reverse and asserts.
    EXPECT_THROW(KxMoveTo::actionWithDuration(1, kxp(1, 1))->reverse(), KxAssertionError);
}

}  // namespace
