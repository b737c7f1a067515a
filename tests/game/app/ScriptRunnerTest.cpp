/*
 * Runs parsed scripts through ScriptRunner on a headless application driven by a fake clock.
 * EngineDelegate sets up the engine much as the game does: a timer director at 60 frames a second,
 * in landscape, showing one scene whose RecordingLayer logs every touch. play returns
 * runner.end(): 0 for a script that ran through, 1 for a failure, whose stderr message is then
 * checked. TearDown purges the shared director, scheduler, action manager, touch dispatcher and
 * main run loop and clears both folders, so each test starts on a fresh engine.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include "engine/actions/KxActionManager.h"
#include "engine/core/KxLayer.h"
#include "engine/core/KxScheduler.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/app/ScriptRunner.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/TerminationSignals.h"
#include "tests/support/TempDir.h"

namespace {

// A layer over the whole screen that records every touch it gets, in GL points.
class RecordingLayer : public KxLayer {
public:
    // One touch as the layer saw it. The phase is 'b', 'm' or 'e' for began, moved or ended; the
    // point is in GL coordinates; the time is the event's timestamp in seconds.
    struct Seen {
        char phase = 0;
        KxPoint point;
        double time = 0;
    };
    std::vector<Seen> seen;

    RecordingLayer() { setIsTouchEnabled(true); }
    void kxTouchesBegan(const platform::TouchSet& t, const platform::Event& e) override { record('b', t, e); }
    void kxTouchesMoved(const platform::TouchSet& t, const platform::Event& e) override { record('m', t, e); }
    void kxTouchesEnded(const platform::TouchSet& t, const platform::Event& e) override { record('e', t, e); }

private:
    void record(char phase, const platform::TouchSet& touches, const platform::Event& event)
    {
        // Only the first touch of the set is recorded. convertToGL turns the view location into
        // the landscape points the script uses, so a tap at 100 50 reads back as (100, 50).
        const KxPoint point = KxDirector::sharedDirector()->convertToGL(touches.front()->locationInView());
        seen.push_back({phase, point, event.timestamp});
    }
};

// The engine set up as the game sets it up, running one scene with the recording layer.
class EngineDelegate : public platform::ApplicationDelegate {
public:
    KxRef<RecordingLayer> layer = kxMake<RecordingLayer>();

    void applicationDidFinishLaunching(platform::Application& application) override
    {
        KxDirectorIOS::setDirectorType(kKxDirectorTypeTimer);
        auto* director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
        director->setPixelFormat(kKxPixelFormatRGBA8);
        director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
        director->setAnimationInterval(1.0 / 60);
        // A 320 by 480 view turned landscape-left gives the 480 by 320 screen that shots and touch
        // points are checked against.
        director->attachInView(application.context(), KxRectMake(0, 0, 320, 480));
        director->openGLView()->setPresenter([&application](platform::Surface& s) { application.present(s); });
        // Touches from the application go to the GL view; applicationWillTerminate unsets this
        // before it ends the director.
        application.touchInput().setDelegate(director->openGLView());
        KxRef<KxScene> scene = KxScene::node();
        scene->addChild(layer.get());
        director->runWithScene(scene.get());
    }
    void applicationWillTerminate(platform::Application& application) override
    {
        application.touchInput().setDelegate(nullptr);
        KxDirector::sharedDirector()->end();
    }
};

struct ScriptRunnerTest : testing::Test {
    TempDir folder;
    EngineDelegate game;

    // A nonzero frames bounds the run: the test passing 5 sees the game end during a 10 second
    // wait, while the others end with their script.
    int play(const std::string& text, long frames = 0)
    {
        std::string error;
        std::optional<Script> script = Script::parse(text, "play.txt", error);
        EXPECT_TRUE(script) << error;
        platform::Options options;
        options.headless = true;
        options.frames = frames;
        options.documentsFolder = folder.path();
        options.configFolder = folder.path();
        ScriptRunner runner(std::move(*script), game);
        // The fake clock makes touch timestamps follow the script's waits, so the tap begins at
        // 0.5 seconds to within 1e-6.
        platform::Application application(options, std::make_shared<platform::FakeClock>());
        EXPECT_EQ(application.run(runner), 0);
        return runner.end();
    }

    void TearDown() override
    {
        KxDirector::purgeSharedDirector();
        KxScheduler::purgeSharedScheduler();
        KxActionManager::purgeSharedManager();
        KxTouchDispatcher::purgeSharedDispatcher();
        platform::RunLoop::purgeMainRunLoop();
        platform::setDocumentsFolder("");
        platform::setConfigFolder("");
    }
};

TEST_F(ScriptRunnerTest, TapsAndSwipesReachTheGameAtTheirPointsOfTheLandscapeScreen)
{
    ASSERT_EQ(play("wait 0.5\ntap 100 50\nswipe up\nswipe left\n"), 0);
    const auto& seen = game.layer->seen;
    // 2 for the tap (began, ended) plus 7 for each swipe: began, five moves, ended.
    ASSERT_EQ(seen.size(), 2u + 7u + 7u);
    EXPECT_EQ(seen[0].phase, 'b');
    EXPECT_NEAR(seen[0].point.x, 100, 0.01);
    EXPECT_NEAR(seen[0].point.y, 50, 0.01);
    EXPECT_NEAR(seen[0].time, 0.5, 1e-6);
    EXPECT_EQ(seen[1].phase, 'e');
    EXPECT_NEAR(seen[1].time - seen[0].time, ScriptRunner::kTapHold, 1e-6);

    // Up from the middle: 20 points a frame for five frames, lifted at the end.
    EXPECT_EQ(seen[2].phase, 'b');
    // Swipes start at the centre of the 480 by 320 screen, (240, 160).
    EXPECT_NEAR(seen[2].point.x, 240, 0.01);
    EXPECT_NEAR(seen[2].point.y, 160, 0.01);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(seen[2 + i].phase, 'm');
        EXPECT_NEAR(seen[2 + i].point.y, 160 + 20 * i, 0.01);
        EXPECT_NEAR(seen[2 + i].time - seen[1 + i].time, 1.0 / 60, 1e-6);
    }
    EXPECT_EQ(seen[8].phase, 'e');
    // Five moves of 20 points end 100 points from the start, at y 260; the leftward swipe likewise
    // ends at x 140.
    EXPECT_NEAR(seen[8].point.y, 260, 0.01);
    EXPECT_EQ(seen[15].phase, 'e');
    EXPECT_NEAR(seen[15].point.x, 140, 0.01);
    EXPECT_NEAR(seen[15].point.y, 160, 0.01);
}

TEST_F(ScriptRunnerTest, ShotsAreLandscapeAndExpectationsName)
{
    const std::string file = folder.file("first.png");
    ASSERT_EQ(play("wait 0.1\nexpect-scene KxScene\nshot " + file + "\n"), 0);
    const platform::Image shot = platform::Image::fromFile(file);
    EXPECT_EQ(shot.width(), 480);
    EXPECT_EQ(shot.height(), 320);
}

// Nothing to play still lets the game take its first turn before it ends.
TEST_F(ScriptRunnerTest, AnEmptyScriptEndsTheGameAfterLaunching)
{
    EXPECT_EQ(play("# nothing to do\n"), 0);
}

TEST_F(ScriptRunnerTest, FailsNamingTheLineWhenAnExpectationDoesNotHold)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("wait 0.1\n\nexpect-scene MenuScene\nwait 100\n"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "play.txt:3: expect-scene MenuScene: the running scene is KxScene\n");
}

TEST_F(ScriptRunnerTest, FailsWhenTheGameEndsBeforeTheScript)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("wait 10\nexpect-scene KxScene\n", 5), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "play.txt:1: the game ended before this line\n");
}

// Asked to end before it launched, the game plays no line: the message says so.
TEST_F(ScriptRunnerTest, FailsSayingNoLineRanWhenTheGameEndsBeforeItLaunches)
{
    // The handlers must be in place before raise, since the default action of SIGTERM would end
    // the test process itself; the pending signal then ends the game before it launches.
    platform::TerminationSignals signals;
    std::raise(SIGTERM);
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("wait 0.1\nexpect-scene KxScene\n"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "play.txt: the game ended before it launched: no script line had run\n");
}

TEST_F(ScriptRunnerTest, FailsWhenAShotCannotBeWritten)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("wait 0.1\nshot " + folder.file("no/such/folder.png") + "\n"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("play.txt:2: shot "), std::string::npos);
}

} // namespace
