/*
 * Checks the base transition scene against the director: what creation does, when each scene
 * enters, exits and is cleaned up, when the running scene changes and what finish() resets. Every
 * test purges the shared director, scheduler, action manager, touch dispatcher and run loop before
 * and after, so no singleton state carries between tests, and gives the main run loop a fake clock
 * that frame() advances by 1/60 s before drawing. runFirst shows the first scene and clears the
 * log, so each expected log lists only what the transition caused. Two small subclasses override
 * sceneOrder, one to put the incoming scene below, one to see when the orientation is stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/KxActionManager.h"
#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxCamera.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxScheduler.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/effects/KxTransitionScene.h"
#include "engine/platform/KxDirectorIOS.h"
#include "tests/engine/core/ProbeScene.h"
#include "platform/Clock.h"
#include "platform/KxAssert.h"
#include "platform/RunLoop.h"

namespace {

// Puts the incoming scene below the outgoing one, as the effects that uncover it do.
struct InBelow : KxTransitionScene {
    // Clearing inSceneOnTop_ is what makes the base class draw the incoming scene first, as the
    // drawing-order test expects.
    void sceneOrder() override { inSceneOnTop_ = false; }
};

// Records orientation_ as it was inside sceneOrder, which shows whether the orientation was stored
// before or after that call.
struct OrientedProbe : KxTransitionSceneOriented {
    int orientationSeenBySceneOrder = -1;
    void sceneOrder() override
    {
        KxTransitionSceneOriented::sceneOrder();
        orientationSeenBySceneOrder = orientation_;
    }
};

class KxTransitionSceneTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Purging first removes singletons left by any earlier test, so the director taken below
        // starts fresh.
        purge();
        platform::RunLoop::mainRunLoop().setClock(clock);
        director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    }
    void TearDown() override
    {
        // end() is only called when a scene was run; tests that never ran one skip it.
        if (director->runningScene())
            director->end();
        purge();
    }
    static void purge()
    {
        KxDirector::purgeSharedDirector();
        KxScheduler::purgeSharedScheduler();
        KxActionManager::purgeSharedManager();
        KxTouchDispatcher::purgeSharedDispatcher();
        platform::RunLoop::purgeMainRunLoop();
    }

    KxRef<ProbeScene> scene(const std::string& name) { return kxMake<ProbeScene>(&log, name); }
    void frame()
    {
        clock->advance(1.0 / 60);
        director->drawScene();
    }
    // Runs `a` and logs from its first frame on.
    void runFirst(KxScene* a)
    {
        // The log is cleared after the first frame, so a's own enter and finish events never
        // appear in the expected lists.
        director->runWithScene(a);
        frame();
        log.clear();
    }
    // Transitions switch touch dispatch off when created and back on at the hand-over; this reads
    // that switch.
    static bool dispatching() { return KxTouchDispatcher::sharedDispatcher()->dispatchEvents(); }

    // Handed to the main run loop in SetUp, so the director and scheduler only see time that
    // frame() adds.
    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
    KxDirectorIOS* director = nullptr;
    Log log;
};

}  // namespace

TEST_F(KxTransitionSceneTest, ReplaceHandsOverAfterFinishOnTheNextPass)
{
    auto a = scene("a"), b = scene("b");
    runFirst(a);

    // Creation takes the running scene as the outgoing one, which is why runFirst must come before
    // it.
    KxRef<KxTransitionScene> t = KxTransitionScene::transitionWithDuration(0.5f, b);
    EXPECT_EQ(t->outScene(), a.get());
    EXPECT_EQ(t->inScene(), b.get());
    EXPECT_TRUE(t->inSceneOnTop());
    EXPECT_FALSE(dispatching()) << "switched off at creation";

    director->replaceScene(t);
    frame();
    // Entering the transition enters b only; a keeps running underneath until the hand-over.
    EXPECT_EQ(log, (Log{"b.enter"})) << "the outgoing scene is not exited when the transition enters";
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    log.clear();

    // finish() only marks the effect done: the running scene changes on the next drawn frame, with
    // a exiting before b finishes and a cleaned up last.
    t->finish();
    EXPECT_EQ(director->runningScene(), t.get()) << "no hand-over inside finish";
    EXPECT_FALSE(dispatching());
    frame();
    EXPECT_EQ(log, (Log{"a.exit", "b.finish", "a.cleanup"}));
    EXPECT_EQ(director->runningScene(), b.get());
    EXPECT_TRUE(dispatching());
    EXPECT_TRUE(a->visible()) << "shown again after the hand-over";
    EXPECT_FALSE(t->isRunning());

    // Two more frames log nothing, so the hand-over is not repeated.
    log.clear();
    frame();
    frame();
    EXPECT_TRUE(log.empty()) << "the hand-over runs once";
}

TEST_F(KxTransitionSceneTest, PushKeepsTheOutgoingSceneOnTheStackWithoutCleanup)
{
    auto a = scene("a"), b = scene("b");
    runFirst(a);
    // A push keeps a on the stack: it exits but gets no cleanup, so popping later can enter it
    // again.
    director->pushScene(KxTransitionScene::transitionWithDuration(0.5f, b));
    frame();
    // The running scene is the pushed transition here, so the cast is to its real type.
    static_cast<KxTransitionScene*>(director->runningScene())->finish();
    frame();
    EXPECT_EQ(log, (Log{"b.enter", "a.exit", "b.finish"}));
    EXPECT_EQ(director->runningScene(), b.get());
    EXPECT_TRUE(a->visible());

    log.clear();
    director->popScene();
    frame();
    EXPECT_EQ(log, (Log{"b.exit", "b.cleanup", "a.enter", "a.finish"}));
    EXPECT_EQ(director->runningScene(), a.get());
}

TEST_F(KxTransitionSceneTest, AnActionFinishesTheEffectOnTheClock)
{
    auto a = scene("a"), b = scene("b");
    runFirst(a);
    KxRef<KxTransitionScene> t = KxTransitionScene::transitionWithDuration(0.5f, b);
    // Schedules finish after a delay equal to the transition's duration, so the effect ends on the
    // clock rather than by a direct call.
    t->runAction(KxSequence::actions({KxDelayTime::actionWithDuration(t->duration()),
                                      KxCallFunc::actionWithTarget(t.get(), &KxTransitionScene::finish)}));
    director->replaceScene(t);
    // The frame that enters the transition starts the delay; 30 more frames reach its end.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(director->runningScene(), t.get());
    // The 31st frame ends the delay and calls finish; the scene still running is the transition
    // until the next frame.
    frame();
    EXPECT_EQ(director->runningScene(), t.get()) << "finished this frame, handed over on the next";
    frame();
    EXPECT_EQ(director->runningScene(), b.get());
    // Even when finished by an action, b enters once and finishes once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.enter"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.finish"), 1);
}

TEST_F(KxTransitionSceneTest, FinishResetsBothScenes)
{
    auto a = scene("a"), b = scene("b");
    runFirst(a);
    KxRef<KxTransitionScene> t = KxTransitionScene::transitionWithDuration(1, b);
    // Both scenes get a non-default position, scale, rotation and camera eye, so finish() has
    // something to reset.
    for (KxScene* s : {static_cast<KxScene*>(a.get()), static_cast<KxScene*>(b.get())}) {
        s->setPosition({30, -40});
        s->setScale(0.25f);
        s->setRotation(90);
        s->camera()->setEyeX(1, 2, 3);
    }
    // b starts hidden; finish() must show it and hide a.
    b->setVisible(false);

    t->finish();
    // Pairs each scene with its expected visibility right after finish(): b shown, a hidden until
    // the hand-over shows it again.
    for (auto [s, visible] : {std::pair{static_cast<KxScene*>(b.get()), true}, {a.get(), false}}) {
        SCOPED_TRACE(static_cast<ProbeScene*>(s)->name);
        EXPECT_EQ(s->visible(), visible);
        EXPECT_EQ(s->position(), KxPointZero);
        EXPECT_EQ(s->scaleX(), 1);
        EXPECT_EQ(s->scaleY(), 1);
        EXPECT_EQ(s->rotation(), 0);
        EXPECT_FALSE(s->camera()->dirty());
        // Only the eye's x and y are checked against 0.
        float x, y, z;
        s->camera()->eyeX(&x, &y, &z);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
}

TEST_F(KxTransitionSceneTest, DrawsTheScenesInTheOrderOfSceneOrder)
{
    auto a = scene("a"), b = scene("b");
    a->logDraws = b->logDraws = true;
    runFirst(a);
    log.clear();

    KxRef<KxTransitionScene> t = KxTransitionScene::transitionWithDuration(1, b);
    director->replaceScene(t);
    frame();
    // By default the outgoing scene is drawn first and the incoming one last, on top.
    EXPECT_EQ(log, (Log{"b.enter", "a.draw", "b.draw"}));
    t->finish();
    // After this hand-over b is the running scene and becomes the outgoing one of the next
    // transition.
    frame();

    log.clear();
    auto c = scene("c");
    c->logDraws = true;
    auto below = kxMake<InBelow>();
    // Built with kxMake and initWithDuration, not the factory, so the subclass's sceneOrder is the
    // one that runs.
    below->initWithDuration(1, c);
    EXPECT_FALSE(below->inSceneOnTop());
    director->replaceScene(below);
    frame();
    // With the incoming scene below, c is drawn before b.
    EXPECT_EQ(log, (Log{"c.enter", "c.draw", "b.draw"}));
}

TEST_F(KxTransitionSceneTest, HidingSwapsTheScenesShownHalfway)
{
    auto a = scene("a"), b = scene("b");
    runFirst(a);
    KxRef<KxTransitionScene> t = KxTransitionScene::transitionWithDuration(1, b);
    b->setVisible(false);
    // hideOutShowIn swaps which scene is visible, the halfway step fade-like effects use.
    t->hideOutShowIn();
    EXPECT_TRUE(b->visible());
    EXPECT_FALSE(a->visible());
}

TEST_F(KxTransitionSceneTest, WithoutARunningSceneThereIsNoOutgoingScene)
{
    auto b = scene("b");
    KxRef<KxTransitionScene> t = KxTransitionScene::transitionWithDuration(1, b);
    // With nothing running there is no outgoing scene; the transition can still be run first and
    // hands over with only b's events.
    EXPECT_EQ(t->outScene(), nullptr);
    director->runWithScene(t);
    frame();
    t->finish();
    frame();
    EXPECT_EQ(log, (Log{"b.enter", "b.finish"}));
    EXPECT_EQ(director->runningScene(), b.get());
    EXPECT_TRUE(dispatching());
}

TEST_F(KxTransitionSceneTest, CreationRefusesAMissingOrRunningScene)
{
    auto a = scene("a");
    runFirst(a);
    // A null scene throws before touch dispatch is switched off, so dispatching stays on; a scene
    // that is already running throws too.
    EXPECT_THROW(KxTransitionScene::transitionWithDuration(1, nullptr), KxAssertionError);
    EXPECT_TRUE(dispatching()) << "the missing scene is refused before anything else";
    EXPECT_THROW(KxTransitionScene::transitionWithDuration(1, a), KxAssertionError);
}

TEST_F(KxTransitionSceneTest, OrientationIsStoredAfterSceneOrder)
{
    auto b = scene("b");
    auto t = kxMake<OrientedProbe>();
    t->initWithDuration(1, b, 1);
    EXPECT_EQ(t->orientation(), 1);
    // The orientation reads 1 afterwards but was still 0 inside sceneOrder, so it is stored only
    // after sceneOrder returns.
    EXPECT_EQ(t->orientationSeenBySceneOrder, 0);
    EXPECT_TRUE(t->inSceneOnTop());
    // The oriented factory keeps the given duration, 2 here.
    EXPECT_EQ(KxTransitionSceneOriented::transitionWithDuration(2, b, 0)->duration(), 2);
}
