/*
 * Drives the shared KxDirector through its KxDirectorIOS form with a fake clock, one hand-stepped
 * frame at a time. A ProbeScene writes its enter, finish, exit and cleanup events, its updates,
 * draws and deltas into the fixture's log. The tests show that run, push, pop and replace requests
 * take effect only at the next drawScene, except for popping the last scene outside a tick. They
 * also cover how cleanup follows whether a scene left the stack, how a transition scene takes over
 * the events, the paused drawing rate and delta-time rules. The rest covers assertion refusals and
 * how the director type picks the class that is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/KxDirector.h"
#include "engine/core/KxScheduler.h"
#include "engine/effects/KxTransitionScene.h"
#include "engine/platform/KxDirectorIOS.h"
#include "engine/support/KxContentScale.h"
#include "platform/Clock.h"
#include "platform/KxAssert.h"
#include "platform/RunLoop.h"
#include "tests/engine/core/ProbeScene.h"
#include "tests/support/LogCapture.h"

namespace {

class KxDirectorTest : public testing::Test {
protected:
    // The shared director, scheduler and run loop are purged first, so no state from an earlier
    // test carries over. The fake clock is set on the new main run loop before the director is
    // fetched.
    void SetUp() override
    {
        KxDirector::purgeSharedDirector();
        KxScheduler::purgeSharedScheduler();
        platform::RunLoop::purgeMainRunLoop();
        platform::RunLoop::mainRunLoop().setClock(clock);
        director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    }
    void TearDown() override
    {
        KxDirector::purgeSharedDirector();
        KxScheduler::purgeSharedScheduler();
        platform::RunLoop::purgeMainRunLoop();
        // The content scale factor is a global, and some tests change it, so it is reset here for
        // the next test.
        kxContentScaleFactor = 1;
    }

    // Each probe logs into the fixture's log, with its name as the prefix, for example "a.enter".
    KxRef<ProbeScene> scene(const std::string& name) { return kxMake<ProbeScene>(&log, name); }
    // One frame a sixtieth of a second after the last.
    void frame()
    {
        clock->advance(1.0 / 60);
        director->drawScene();
    }

    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
    KxDirectorIOS* director = nullptr;
    Log log;
};

}  // namespace

TEST_F(KxDirectorTest, SceneChangesHappenAtTheNextFrame)
{
    auto a = scene("a"), b = scene("b"), c = scene("c");
    a->scheduleUpdate();
    director->runWithScene(a);
    // runWithScene only queues the scene: nothing is running until the first drawScene.
    EXPECT_EQ(director->runningScene(), nullptr);
    frame();
    EXPECT_EQ(log, (Log{"a.enter", "a.finish"}));
    frame();
    // Only the second frame updates the scene, because the first frame was spent switching to it.
    EXPECT_EQ(a->updates, 1);

    log.clear();
    director->pushScene(b);
    // A push keeps the old scene on the stack, so no cleanup is due. The pop below removes b, so
    // cleanup becomes due.
    EXPECT_FALSE(director->sendCleanupToScene());
    frame();
    EXPECT_EQ(log, (Log{"a.exit", "b.enter", "b.finish"}));
    frame();
    EXPECT_EQ(a->updates, 2) << "the covered scene is paused";

    log.clear();
    director->popScene();
    EXPECT_TRUE(director->sendCleanupToScene());
    frame();
    EXPECT_EQ(log, (Log{"b.exit", "b.cleanup", "a.enter", "a.finish"}));
    frame();
    EXPECT_EQ(a->updates, 3) << "resumed";
    // A count of 1 means that only the test's own reference is left once b has been popped and
    // cleaned up.
    EXPECT_EQ(b->retainCount(), 1u);

    log.clear();
    director->replaceScene(c);
    frame();
    EXPECT_EQ(log, (Log{"a.exit", "a.cleanup", "c.enter", "c.finish"}));
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(director->runningScene(), c.get());
}

TEST_F(KxDirectorTest, TwoRequestsInOneFrame)
{
    struct Case {
        const char* name;
        bool pushFirst;
        Log expected;
    };
    // Each case makes two requests before one frame. Only the scene asked for last is entered, and
    // b never gets an event. The first request decides whether a is cleaned up.
    const Case cases[] = {
        // a stays in the stack under c: exited, not cleaned up.
        {"push then replace", true, {"a.exit", "c.enter", "c.finish"}},
        // a left the stack: cleaned up although the last call was a push.
        {"replace then push", false, {"a.exit", "a.cleanup", "c.enter", "c.finish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the singletons are reset by hand between them.
        TearDown();
        SetUp();
        auto a = scene("a"), b = scene("b"), s = scene("c");
        director->runWithScene(a);
        frame();
        log.clear();
        if (c.pushFirst) {
            director->pushScene(b);
            director->replaceScene(s);
        } else {
            director->replaceScene(b);
            director->pushScene(s);
        }
        frame();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(director->runningScene(), s.get());
    }
}

TEST_F(KxDirectorTest, PoppingTheLastSceneInsideATickEndsAfterIt)
{
    auto a = scene("a");
    a->schedule(&ProbeScene::fire);
    // The timer pops twice inside one scheduler tick, and one scene is running. The ending is put
    // off until the tick is over.
    a->onTimer = [this] {
        director->popScene();
        director->popScene();
    };
    a->scheduleUpdate();
    director->runWithScene(a);
    frame();
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"a.exit", "a.cleanup"}));
    EXPECT_EQ(director->runningScene(), nullptr);
    // The scene is unscheduled as it ends, so only the test keeps a reference to it.
    EXPECT_EQ(a->retainCount(), 1u) << "the scheduler let go of it";
    // Only the first frame drew, because the frame in which the pop happened ends the director
    // instead of drawing.
    EXPECT_EQ(a->draws, 1) << "the ending frame draws nothing";

    // The director can run again.
    auto b = scene("b");
    director->runWithScene(b);
    frame();
    EXPECT_EQ(director->runningScene(), b.get());
}

TEST_F(KxDirectorTest, TransitionsTakeOverTheEnterAndExitEvents)
{
    // A transition that logs its own enter and exit after the base class has handled them.
    struct Transition : KxTransitionScene {
        Log* log = nullptr;
        void onEnter() override
        {
            KxTransitionScene::onEnter();
            log->push_back("t.enter");
        }
        void onExit() override
        {
            KxTransitionScene::onExit();
            log->push_back("t.exit");
        }
    };
    auto a = scene("a"), b = scene("b");
    auto t = kxMake<Transition>();
    t->log = &log;
    director->runWithScene(a);
    frame();
    log.clear();
    director->replaceScene(t);
    frame();
    // Replacing a with the transition logs no "a.exit".
    EXPECT_EQ(log, (Log{"t.enter"})) << "the outgoing scene is left to the transition";
    log.clear();
    director->replaceScene(b);
    frame();
    // Replacing the transition with b logs no "b.enter" or "b.finish".
    EXPECT_EQ(log, (Log{"t.exit"})) << "the incoming scene is left to the transition";
}

TEST_F(KxDirectorTest, PoppingTheLastSceneOutsideATickEndsAtOnce)
{
    auto a = scene("a");
    director->runWithScene(a);
    frame();
    log.clear();
    director->popScene();
    // With no tick in progress, the pop ends the director straight away, before any frame.
    EXPECT_EQ(log, (Log{"a.exit", "a.cleanup"}));
    EXPECT_EQ(director->runningScene(), nullptr);
}

TEST_F(KxDirectorTest, PausedDirectorDrawsFourFramesASecondWithoutTicking)
{
    auto a = scene("a");
    a->scheduleUpdate();
    director->runWithScene(a);
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    loop.runFor(1.0);
    // One second at 1/60 s gives 60 draws but 59 updates.
    EXPECT_EQ(a->draws, 60);
    EXPECT_EQ(a->updates, 59) << "the first frame only switched to the scene";

    director->pause();
    // A second pause adds no further effect, as the draw counts below show.
    director->pause();
    loop.runFor(0);
    // The frame run with zero time still draws once after the pause.
    EXPECT_EQ(a->draws, 61) << "what paused it shows at once, not a quarter second later";
    loop.runFor(1.0);
    // While paused, one second adds four draws (61 → 65) and no updates.
    EXPECT_EQ(a->draws, 65);
    EXPECT_EQ(a->updates, 59);

    director->resume();
    EXPECT_DOUBLE_EQ(director->animationInterval(), 1.0 / 60);
    loop.runFor(0.5);
    // After resuming, half a second at 1/60 s adds 30 draws (65 → 95) and 30 updates (59 → 89).
    // Unlike the start, no frame is lost to switching.
    EXPECT_EQ(a->draws, 95);
    EXPECT_EQ(a->updates, 89);
}

TEST_F(KxDirectorTest, DeltaTimes)
{
    auto a = scene("a");
    a->scheduleUpdate();
    director->runWithScene(a);
    // The first frame only switches scenes and records no delta, so five updates come from the six
    // drawScene calls.
    frame();
    frame();
    director->setNextDeltaTimeZero(true);
    frame();
    frame();
    clock->set(clock->now() - 5);  // the clock went back
    director->drawScene();
    clock->advance(2);  // a long stall
    director->drawScene();
    ASSERT_EQ(a->deltas.size(), 5u);
    EXPECT_FLOAT_EQ(a->deltas[0], 1.0f / 60);
    EXPECT_EQ(a->deltas[1], 0);
    EXPECT_FLOAT_EQ(a->deltas[2], 1.0f / 60);
    EXPECT_EQ(a->deltas[3], 0);
    // The deltas are: 1/60, then zero when it was asked for, then 1/60, then zero when the clock
    // went back 5 s, then the whole 2 s stall with no cap.
    EXPECT_FLOAT_EQ(a->deltas[4], 2);
}

TEST_F(KxDirectorTest, Refusals)
{
    auto a = scene("a");
    // Replace and pop need a running scene, and running needs a scene that is not null.
    EXPECT_THROW(director->replaceScene(a), KxAssertionError);
    EXPECT_THROW(director->popScene(), KxAssertionError);
    EXPECT_THROW(director->runWithScene(nullptr), KxAssertionError);
    director->runWithScene(a);
    // Starting the animation again right after runWithScene, before any frame, is refused.
    EXPECT_THROW(director->startAnimation(), KxAssertionError);
    frame();
    try {
        director->runWithScene(scene("b"));
        FAIL();
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(),
                     "You can't run an scene if another Scene is running. Use replaceScene or pushScene instead");
    }
    // 7 is not one of the kKxDirectorType constants, so it is refused.
    EXPECT_THROW(KxDirectorIOS::setDirectorType(7), KxAssertionError);
}

TEST_F(KxDirectorTest, DirectorTypes)
{
    KxDirector::purgeSharedDirector();
    // The type only picks which class sharedDirector builds next time, so a director is purged
    // first.
    EXPECT_TRUE(KxDirectorIOS::setDirectorType(kKxDirectorTypeDisplayLink));
    EXPECT_NE(kxCast<KxDirectorDisplayLink>(KxDirector::sharedDirector()), nullptr);
    // Once a director exists the type changes nothing.
    EXPECT_TRUE(KxDirectorIOS::setDirectorType(kKxDirectorTypeFast));
    EXPECT_NE(kxCast<KxDirectorDisplayLink>(KxDirector::sharedDirector()), nullptr);

    KxDirector::purgeSharedDirector();
    KxDirectorIOS::setDirectorType(kKxDirectorTypeFast);
    director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    auto a = scene("a");
    director->runWithScene(a);
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::mainRunLoop().runOnce();
    EXPECT_EQ(a->draws, 5);
    director->stopAnimation();
}

// Both fast kinds keep 1/60 s when asked for 0.5 s. Each one logs a single info message, and the
// two messages are spelled differently, as expected here.
TEST_F(KxDirectorTest, FastKindsKeepTheirPaceAndSaySo)
{
    const struct {
        int type;
        const char* message;
    } cases[] = {
        {kKxDirectorTypeFast, "FastDirectory doesn't support setAnimationInterval, yet"},
        {kKxDirectorTypeFastThreaded, "FastDirector doesn't support setAnimationInterval, yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        KxDirector::purgeSharedDirector();
        KxDirectorIOS::setDirectorType(c.type);
        LogCapture log;
        KxDirector::sharedDirector()->setAnimationInterval(0.5);
        EXPECT_EQ(log.infos(), std::vector<std::string>{c.message});
        EXPECT_DOUBLE_EQ(KxDirector::sharedDirector()->animationInterval(), 1.0 / 60);
    }
}
