/*
 * Runs the platform Application against a delegate that draws frames on a repeating timer. It
 * checks the order of life-cycle calls, how a headless run counts frames on a fake clock, what
 * starting clears from interrupted saves, termination during launch, a signal raised before the
 * run, window events played through SDL, and that only one application exists at a time. Each test
 * builds its options over temporary documents and config folders. TearDown purges the main run
 * loop, clears both folder settings and puts the screen scale back to 1, since all of these are
 * shared across tests.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/KxAssert.h"
#include "platform/Screen.h"
#include "platform/TerminationSignals.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

// Draws red frames at 60 a second from launch to termination, as the director does.
struct FrameDelegate : ApplicationDelegate {
    std::vector<std::string> calls;
    std::unique_ptr<Surface> surface;
    KxRef<Timer> timer;
    Rgba lastPixel{};
    bool terminateAtLaunch = false;

    // When terminateAtLaunch is set, terminate is called before any surface or timer exists, so
    // applicationWillTerminate must cope with both being empty.
    void applicationDidFinishLaunching(Application& app) override
    {
        calls.push_back("launched");
        if (terminateAtLaunch) {
            app.terminate();
            return;
        }
        surface = Surface::create(Screen::mainScreen().pixelWidth(), Screen::mainScreen().pixelHeight());
        ASSERT_TRUE(surface);
        surface->setPresenter([&app](Surface& shown) { app.present(shown); });
        // lastPixel is read before present, so it holds what this frame drew.
        timer = RunLoop::mainRunLoop().scheduleTimer(1.0 / 60, true, [this](Timer&) {
            glViewport(0, 0, surface->width(), surface->height());
            glClearColor(1, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            lastPixel = pixelAt(surface->readPixels(), surface->width(), 0, 0);
            surface->present();
        });
    }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    void applicationWillTerminate(Application&) override
    {
        calls.push_back("terminate");
        if (timer)
            timer->invalidate();
        surface.reset();
    }
};

struct ApplicationTest : testing::Test {
    TempDir documents;
    TempDir config;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    Options options;

    void SetUp() override
    {
        // Headless unless a test turns it off; the window events test does, and its run then opens
        // a window.
        options.headless = true;
        options.documentsFolder = documents.path();
        options.configFolder = config.path();
    }
    void TearDown() override
    {
        RunLoop::purgeMainRunLoop();
        setDocumentsFolder("");
        setConfigFolder("");
        Screen::mainScreen().setScale(1);
    }
};

TEST_F(ApplicationTest, HeadlessRunStopsAfterTheRequestedFrames)
{
    // Five frames on a 1/60 s timer advance the fake clock by 5/60 s, and scale 2 doubles the
    // 320-point width to 640 pixels.
    options.frames = 5;
    options.scale = 2;
    Application app(options, clock);
    EXPECT_EQ(Application::sharedApplication(), &app);
    FrameDelegate delegate;
    EXPECT_EQ(app.run(delegate), 0);
    EXPECT_EQ(app.presentedFrames(), 5u);
    EXPECT_NEAR(clock->now(), 5.0 / 60, 1e-9);
    // A headless run goes from launched and active straight to resign and terminate, with no
    // background step.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"launched", "active", "resign", "terminate"}));
    EXPECT_EQ(delegate.lastPixel, (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(app.window(), nullptr);
    EXPECT_EQ(Screen::mainScreen().pixelWidth(), 640);
    EXPECT_EQ(documentsFolder(), documents.path());
    EXPECT_EQ(configFolder(), config.path());
}

// The platform's own saves: the settings, the device's identifier and the written mails. The
// game clears its own files' leftovers, and a user's files stay.
TEST_F(ApplicationTest, StartingClearsWhatAKilledSaveLeftInTheFolders)
{
    // Only the platform's own saves with the .quorbit-tmp- marker are removed. The kept files have
    // a letter where the removed mail name has a number, a plain .tmp- marker, or a user's file
    // name.
    const std::vector<std::string> leftovers = {documents.file(".mail-2.eml.quorbit-tmp-Ab12Cd"),
                                                config.file(".defaults.plist.quorbit-tmp-Ab12Cd"),
                                                config.file(".device-id.quorbit-tmp-Ab12Cd")};
    const std::vector<std::string> kept = {documents.file(".mail-x.eml.quorbit-tmp-Ab12Cd"),
                                           config.file(".defaults.plist.tmp-Ab12Cd"),
                                           config.file(".notes.txt.tmp-backup")};
    for (const auto& paths : {leftovers, kept})
        for (const std::string& path : paths)
            std::ofstream(path) << "half";
    options.frames = 1;
    Application app(options, clock);
    FrameDelegate delegate;
    EXPECT_EQ(app.run(delegate), 0);
    for (const std::string& path : leftovers)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const std::string& path : kept)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(ApplicationTest, TerminatingDuringLaunchSkipsTheRunLoop)
{
    Application app(options, clock);
    FrameDelegate delegate;
    delegate.terminateAtLaunch = true;
    EXPECT_EQ(app.run(delegate), 0);
    // There is no active step: the run loop is never entered.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"launched", "terminate"}));
    EXPECT_EQ(app.state(), LifeCycle::State::Terminated);
}

// A signal that came before the run, under the program's own TerminationSignals, is not lost:
// the run ends before it launches anything.
TEST_F(ApplicationTest, ASignalBeforeTheRunEndsItBeforeTheLaunch)
{
    // The handler is installed before the raise, so SIGTERM is held for the run instead of ending
    // the test process.
    TerminationSignals signals;
    raise(SIGTERM);
    options.frames = 1;
    Application app(options, clock);
    FrameDelegate delegate;
    EXPECT_EQ(app.run(delegate), 0);
    EXPECT_TRUE(delegate.calls.empty());
    // The state never leaves NotRunning, and the delegate hears nothing, not even launched.
    EXPECT_EQ(app.state(), LifeCycle::State::NotRunning);
}

struct TouchRecorder : TouchDelegate {
    std::vector<std::string> calls;
    void touchesBegan(const TouchSet& t, const Event&) override
    {
        // Only the first touch's location is recorded.
        KxPoint p = t.front()->locationInView();
        calls.push_back("began " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void touchesMoved(const TouchSet&, const Event&) override { calls.push_back("moved"); }
    void touchesEnded(const TouchSet&, const Event&) override { calls.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event&) override { calls.push_back("cancelled"); }
};

void pushWindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

void pushMouseButton(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The window's events, played through SDL's queue (the tests run on SDL's offscreen driver).
TEST_F(ApplicationTest, WindowEventsDriveTheLifeCycleAndTouches)
{
    options.headless = false;
    Application app(options, clock);
    FrameDelegate delegate;
    TouchRecorder touches;
    app.touchInput().setDelegate(&touches);
    // The events are queued half a second into the run. At 60 frames a second that allows about 30
    // frames, hence the check for at least 29.
    RunLoop::mainRunLoop().performSelector(this, "play", [] {
        pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
        pushMouseButton(SDL_MOUSEBUTTONUP, 10, 20);
        pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    }, 0.5);
    ASSERT_EQ(app.run(delegate), 0) << "no SDL video (the tests run with SDL_VIDEODRIVER=offscreen)";
    ASSERT_NE(app.window(), nullptr);
    // Losing focus resigns, minimising enters the background, restoring enters the foreground and
    // regaining focus makes the app active. Closing resigns again before terminate.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"launched", "active", "resign", "background",
                                                        "foreground", "active", "resign", "terminate"}));
    // The window point (10, 20) becomes 300,10 in the portrait view: x is 320 minus 20 and y is
    // 10. The first press is cancelled when focus is lost, and the second ends normally.
    EXPECT_EQ(touches.calls, (std::vector<std::string>{"began 300,10", "cancelled", "began 300,10", "ended"}));
    EXPECT_GE(app.presentedFrames(), 29u);
}

TEST_F(ApplicationTest, OnlyOneApplicationAtATime)
{
    Application app(options, clock);
    // Constructing a second Application while one lives throws KxAssertionError, and the shared
    // pointer stays on the first.
    EXPECT_THROW(Application second(options, clock), KxAssertionError);
    EXPECT_EQ(Application::sharedApplication(), &app);
}

} // namespace
