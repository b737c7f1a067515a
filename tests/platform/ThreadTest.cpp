#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/Thread.h"
#include "tests/support/LogCapture.h"

using platform::Thread;

namespace {

struct ThreadTest : testing::Test {
    void TearDown() override
    {
        Thread::setCreationFailsForTesting(false);
        Thread::waitForDetachedThreads();
        // Ends a stop that a test left requested.
        ASSERT_TRUE(Thread::stopDetachedThreads(10));
    }
};

TEST_F(ThreadTest, AThreadThatCannotBeMadeIsReportedAndItsWorkDroppedUnrun)
{
    LogCapture log;
    Thread::setCreationFailsForTesting(true);
    auto held = std::make_shared<int>(0);
    bool ran = false;
    EXPECT_FALSE(Thread::detachNewThread([held, &ran] { ran = true; }));
    EXPECT_FALSE(ran);
    // What the work held is let go on the calling thread, at once.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(Thread::runningDetachedThreads(), 0u);
    EXPECT_TRUE(log.hasError("cannot start a thread"));

    Thread::setCreationFailsForTesting(false);
    std::atomic<bool> later{false};
    EXPECT_TRUE(Thread::detachNewThread([&later] { later = true; }));
    Thread::waitForDetachedThreads();
    EXPECT_TRUE(later);
}

TEST_F(ThreadTest, StoppingAsksTheWorkToGiveUpWaitsForItAndThenEnds)
{
    std::atomic<bool> sawStop{false};
    ASSERT_TRUE(Thread::detachNewThread([&sawStop] {
        while (!Thread::stopRequested())
            std::this_thread::yield();
        sawStop = true;
    }));
    EXPECT_TRUE(Thread::stopDetachedThreads(10));
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(Thread::runningDetachedThreads(), 0u);
    // Over: a later run starts threads again.
    EXPECT_FALSE(Thread::stopRequested());
    std::atomic<bool> ran{false};
    EXPECT_TRUE(Thread::detachNewThread([&ran] { ran = true; }));
    Thread::waitForDetachedThreads();
    EXPECT_TRUE(ran);
}

TEST_F(ThreadTest, WorkThatDoesNotStopInTimeLeavesTheStopRequestedAndNewThreadsRefused)
{
    LogCapture log;
    std::atomic<bool> release{false};
    ASSERT_TRUE(Thread::detachNewThread([&release] {
        while (!release)
            std::this_thread::yield();
    }));
    EXPECT_FALSE(Thread::stopDetachedThreads(0.05));
    EXPECT_EQ(Thread::runningDetachedThreads(), 1u);
    EXPECT_TRUE(Thread::stopRequested());
    bool ran = false;
    EXPECT_FALSE(Thread::detachNewThread([&ran] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.hasError("being stopped"));
    // The work reads release: it must end before the test's frame goes.
    release = true;
    Thread::waitForDetachedThreads();
}

} // namespace
