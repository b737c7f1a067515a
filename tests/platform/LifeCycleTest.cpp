/*
 * Checks that LifeCycle turns raw window events (launch, focus lost and gained, minimised,
 * restored, terminate) into the ApplicationDelegate's callbacks, in order and without repeats. The
 * recorder delegate appends one word for each callback it receives. The fixture's take() drains
 * that list, so each expectation sees only the calls made since the last drain. The Application
 * member is declared before the LifeCycle because members are built in declaration order and
 * LifeCycle is constructed from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/LifeCycle.h"

using namespace platform;

namespace {

struct LifeCycleRecorder : ApplicationDelegate {
    std::vector<std::string> calls;
    void applicationDidFinishLaunching(Application&) override { calls.push_back("launched"); }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    void applicationWillTerminate(Application&) override { calls.push_back("terminate"); }
};

struct LifeCycleTest : testing::Test {
    Application application{Options{}};
    LifeCycleRecorder recorder;
    LifeCycle life{application, recorder};

    // std::exchange returns the recorded calls and leaves an empty vector behind, so a later
    // take() never reports a callback twice.
    std::vector<std::string> take() { return std::exchange(recorder.calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifeCycleTest, LaunchingEndsActive)
{
    life.launch();
    EXPECT_EQ(take(), (Calls{"launched", "active"}));
    EXPECT_EQ(life.state(), LifeCycle::State::Active);
    // A second launch does nothing: no callbacks, and the state stays Active.
    life.launch();
    EXPECT_EQ(take(), Calls{});
}

TEST_F(LifeCycleTest, FocusMovesBetweenActiveAndInactiveWithoutRepeats)
{
    life.launch();
    take();
    // Repeated events are ignored, so these four calls yield only one resign and one active.
    life.focusLost();
    life.focusLost();
    life.focusGained();
    life.focusGained();
    EXPECT_EQ(take(), (Calls{"resign", "active"}));
}

TEST_F(LifeCycleTest, MinimiseAndRestoreArePairedAndPassThroughInactive)
{
    life.launch();
    take();
    // Minimising from Active passes through Inactive (resign) to Background. The repeated minimise
    // and the focusLost while in the background add nothing.
    life.minimised();
    life.minimised();
    life.focusLost();
    EXPECT_EQ(take(), (Calls{"resign", "background"}));
    EXPECT_EQ(life.state(), LifeCycle::State::Background);
    // Restoring without focus only leaves the background; becoming active waits for focusGained.
    life.restored(false);
    life.restored(false);
    EXPECT_EQ(take(), (Calls{"foreground"}));
    life.focusGained();
    EXPECT_EQ(take(), (Calls{"active"}));

    // Restored with the focus, or focused straight from the background.
    life.minimised();
    take();
    // restored(true) goes to the foreground and becomes active in one step, and focusGained from
    // Background does the same.
    life.restored(true);
    EXPECT_EQ(take(), (Calls{"foreground", "active"}));
    life.minimised();
    take();
    life.focusGained();
    EXPECT_EQ(take(), (Calls{"foreground", "active"}));
}

TEST_F(LifeCycleTest, TerminationResignsFirstAndHappensOnce)
{
    // Terminating before launch reports nothing.
    life.terminate();
    EXPECT_EQ(take(), Calls{});
    life.launch();
    take();
    // From Active, terminate resigns first. Later terminate and focus events are ignored.
    life.terminate();
    life.terminate();
    life.focusGained();
    EXPECT_EQ(take(), (Calls{"resign", "terminate"}));
}

TEST_F(LifeCycleTest, TerminationFromTheBackgroundOnlyTerminates)
{
    life.launch();
    life.minimised();
    take();
    // In the background the app is already inactive, so only terminate is reported.
    life.terminate();
    EXPECT_EQ(take(), (Calls{"terminate"}));
}

} // namespace
