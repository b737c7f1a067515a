/*
 * Tests RunLoop scheduling on a FakeClock: repeating and one-shot timers, delayed selector calls
 * cancellable by target and name, posts from other threads, and the ordering rules among them.
 * With a fake clock, runOnce jumps time to the next due event and runs what is due. runUntil
 * advances to a given time, and run returns on stop or when nothing is left. record() builds
 * callbacks that log their name with the fake time in whole milliseconds.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/KxAssert.h"
#include "platform/RunLoop.h"

using platform::FakeClock;
using platform::RunLoop;
using platform::Timer;

namespace {

struct RunLoopTest : testing::Test {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    RunLoop loop{clock};
    std::vector<std::string> log;

    auto record(std::string what)
    {
        // Captures this, so the callback must not outlive the fixture. The time is truncated to an
        // int, so 0.15 s logs as 150.
        return [this, what] { log.push_back(what + "@" + std::to_string(int(clock->now() * 1000))); };
    }
};

TEST_F(RunLoopTest, RepeatingTimerFiresOnItsCadenceAtItsOwnTimes)
{
    std::vector<double> times;
    auto timer = loop.scheduleTimer(1.0 / 60, true, [&](Timer&) { times.push_back(clock->now()); });
    // Each firing happens at its scheduled time, (i + 1) / 60, so exactly 30 fire by 0.5 s and the
    // timer stays valid.
    loop.runUntil(0.5);
    ASSERT_EQ(times.size(), 30u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_DOUBLE_EQ(times[i], double(i + 1) / 60);
    EXPECT_DOUBLE_EQ(clock->now(), 0.5);
    EXPECT_TRUE(timer->isValid());
}

TEST_F(RunLoopTest, TimerThatFallsBehindFiresOnceThenKeepsItsCadence)
{
    std::vector<double> times;
    loop.scheduleTimer(0.1, true, [&](Timer&) { times.push_back(clock->now()); });
    // After a jump of 0.55 s past a 0.1 s timer, only one catch-up firing happens. The next
    // firings land on 0.6 and 0.7, keeping the cadence of the original start.
    clock->advance(0.55);
    EXPECT_TRUE(loop.runOnce());
    EXPECT_EQ(times, (std::vector<double>{0.55}));
    loop.runUntil(0.75);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1], 0.6, 1e-9);
    EXPECT_NEAR(times[2], 0.7, 1e-9);
}

TEST_F(RunLoopTest, InvalidatedTimerStopsAndReleasesItsCallback)
{
    auto captured = std::make_shared<int>(0);
    int fired = 0;
    auto timer = loop.scheduleTimer(0.1, true, [&fired, captured](Timer& t) {
        if (++fired == 3)
            t.invalidate();
    });
    // The scheduled timer holds a copy of the lambda, hence two owners of captured. After
    // invalidation the count drops back to 1, showing the callback was released.
    EXPECT_EQ(captured.use_count(), 2);
    loop.runUntil(1.0);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(captured.use_count(), 1);

    auto other = loop.scheduleTimer(0.1, true, [&](Timer&) { ++fired; });
    // A timer invalidated before its first firing never runs, and once nothing valid is left
    // runOnce returns false.
    other->invalidate();
    loop.runUntil(2.0);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(loop.runOnce());
}

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndBecomesInvalid)
{
    int fired = 0;
    auto timer = loop.scheduleTimer(0.2, false, [&](Timer&) { ++fired; });
    loop.runUntil(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, EventsFireInDueOrderTiesInSchedulingOrder)
{
    int target = 0;
    // Calls run in due-time order, with ties in scheduling order: b1 before b2, and at 0.3 the
    // call c, scheduled before the timer, runs before the timer's second tick.
    loop.performSelector(&target, "c", record("c"), 0.3);
    loop.performSelector(&target, "a", record("a"), 0.1);
    loop.performSelector(&target, "b1", record("b1"), 0.2);
    loop.performSelector(&target, "b2", record("b2"), 0.2);
    auto tick = record("t");
    auto timer = loop.scheduleTimer(0.15, true, [&](Timer&) { tick(); });
    loop.runUntil(0.31);
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "t@150", "b1@200", "b2@200", "c@300", "t@300"}));
}

TEST_F(RunLoopTest, DelayedCallsCancelByTargetOrByTargetAndSelector)
{
    int first = 0;
    int second = 0;
    loop.performSelector(&first, "load", record("first.load"), 0.1);
    loop.performSelector(&first, "show", record("first.show"), 0.1);
    // An empty name is a selector of its own, so cancelling "load" does not remove it.
    loop.performSelector(&first, "", record("first.unnamed"), 0.1);
    loop.performSelector(&second, "load", record("second.load"), 0.1);
    // Cancelling by target and name removes only first's load. Cancelling by target alone later
    // removes every call left for second.
    loop.cancelPreviousPerformRequests(&first, "load");
    loop.runUntil(0.05);
    loop.cancelPreviousPerformRequests(&second);
    loop.runUntil(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first.show@100", "first.unnamed@100"}));
}

TEST_F(RunLoopTest, ACallbackCanCancelAnotherDueInTheSameTurn)
{
    int target = 0;
    // A cancel made inside a callback also removes a call that is already due in the same turn.
    loop.performSelector(&target, "first", [&] { loop.cancelPreviousPerformRequests(&target, "second"); }, 0.1);
    loop.performSelector(&target, "second", record("second"), 0.1);
    loop.runUntil(1.0);
    EXPECT_TRUE(log.empty());
}

TEST_F(RunLoopTest, WorkScheduledDuringATurnRunsOnALaterTurn)
{
    int target = 0;
    // Work added during a turn, even a delay of 0 or a post, waits for a later turn. On that turn
    // posted work runs before the delayed call.
    loop.performSelector(&target, "outer", [&] {
        log.push_back("outer");
        loop.performSelector(&target, "inner", [&] { log.push_back("inner"); }, 0);
        loop.post([&] { log.push_back("posted"); });
    }, 0.1);
    clock->set(0.1);
    loop.runOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    loop.runOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "posted", "inner"}));
}

TEST_F(RunLoopTest, RunOnceJumpsAFakeClockToTheNextDueEvent)
{
    int target = 0;
    EXPECT_FALSE(loop.runOnce());
    // runOnce moves the fake clock straight to 2.5 s; the caller need not advance it.
    loop.performSelector(&target, "x", record("x"), 2.5);
    EXPECT_TRUE(loop.runOnce());
    EXPECT_EQ(log, (std::vector<std::string>{"x@2500"}));
    EXPECT_FALSE(loop.runOnce());
}

TEST_F(RunLoopTest, PostIsSafeFromOtherThreadsAndKeepsOrderPerThread)
{
    std::vector<int> seen;
    std::vector<std::thread> threads;
    // Four threads post 100 items each. One runOnce must drain all 400, and each thread's items
    // must keep their order, though threads may interleave.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i)
                loop.post([&seen, t, i] { seen.push_back(t * 1000 + i); });
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(loop.runOnce());
    ASSERT_EQ(seen.size(), 400u);
    std::vector<int> last(4, -1);
    for (int v : seen) {
        // v / 1000 recovers the thread and v % 1000 its index, which must rise within each thread.
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }
}

TEST_F(RunLoopTest, RunReturnsOnStopOrWhenAFakeClockHasNothingLeft)
{
    int fired = 0;
    loop.scheduleTimer(0.1, true, [&](Timer&) {
        if (++fired == 5)
            loop.stop();
    });
    // The timer stops the loop on its fifth firing, at 0.5 s.
    loop.run();
    EXPECT_EQ(fired, 5);
    EXPECT_DOUBLE_EQ(clock->now(), 0.5);

    // A second loop on the same clock, already at 0.5, runs its call 1 s later at 1.5 s, then
    // returns because nothing is left.
    RunLoop empty{clock};
    int target = 0;
    empty.performSelector(&target, "x", record("x"), 1);
    empty.run();
    EXPECT_EQ(log, (std::vector<std::string>{"x@1500"}));
}

TEST(RunLoopSystemClock, RunWakesForWorkPostedFromAnotherThread)
{
    RunLoop loop;
    // With the system clock, run() must wake for a post from another thread, and the posted stop
    // lets it return.
    std::thread poster([&] { loop.post([&] { loop.stop(); }); });
    loop.run();
    poster.join();
}

TEST(RunLoopSystemClock, RunUntilRefusesARealClock)
{
    RunLoop loop;
    // runUntil needs a fake clock and asserts otherwise.
    EXPECT_THROW(loop.runUntil(1.0), KxAssertionError);
}

TEST(RunLoopMain, IsSharedUntilPurged)
{
    RunLoop* first = &RunLoop::mainRunLoop();
    EXPECT_EQ(first, &RunLoop::mainRunLoop());
    auto clock = std::make_shared<FakeClock>();
    first->setClock(clock);
    int fired = 0;
    auto timer = first->scheduleTimer(1, true, [&](Timer&) { ++fired; });
    // Purging the shared main loop invalidates its timers. The next mainRunLoop() is a new loop
    // whose clock is not the fake one.
    RunLoop::purgeMainRunLoop();
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(dynamic_cast<FakeClock*>(RunLoop::mainRunLoop().clock().get()), nullptr);
    RunLoop::purgeMainRunLoop();
}

} // namespace
