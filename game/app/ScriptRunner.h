// ScriptRunner: the headless runner. It stands between the application and the game's own
// delegate: every life-cycle call goes on to the game, and once launching has finished it
// plays the script's lines on the main run loop (on the fake clock the game then runs as
// fast as it can draw), then ends the application.
//
// Taps and swipes go in where the window's touches do (the application's TouchInput, then
// the engine's view and the touch dispatcher), as one finger on the landscape game space. A
// tap is held 0.05 s; a swipe starts at the middle of the screen and moves 100 points in
// five steps a frame apart before it lifts. A shot saves the last frame drawn as a landscape
// PNG. An expectation that does not hold, a shot that cannot be written, or the game ending
// before the script does, prints "SCRIPT:LINE: reason" to standard error and fails the run
// ("SCRIPT: reason" when the game ended before it launched: no line had run).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Script.h"
#include "platform/ApplicationDelegate.h"
#include "platform/KxGeometry.h"

class KxScene;

class ScriptRunner final : public platform::ApplicationDelegate {
public:
    static constexpr double kTapHold = 0.05;
    static constexpr float kSwipeLength = 100;
    static constexpr int kSwipeSteps = 5;

    // The game's delegate is not owned.
    ScriptRunner(Script script, platform::ApplicationDelegate& game);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Called once the application's run has returned: the exit status, 0 once every line has
    // played and held, 1 when one failed or the game ended first. A game that ended before it
    // launched (asked to by a signal) has heard of no line: this then says that none had run.
    int end();

    // The class name of a scene as expect-scene compares it ("none" for no scene).
    static std::string sceneName(const KxScene* scene);

    void applicationDidFinishLaunching(platform::Application& application) override;
    void applicationWillResignActive(platform::Application& application) override;
    void applicationDidBecomeActive(platform::Application& application) override;
    void applicationDidEnterBackground(platform::Application& application) override;
    void applicationWillEnterForeground(platform::Application& application) override;
    void applicationWillTerminate(platform::Application& application) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::Application& application,
                                                                    const std::vector<uint8_t>& token) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                                    const std::string& error) override;
    void applicationDidReceiveRemoteNotification(platform::Application& application,
                                                 const KxValue& userInfo) override;

private:
    struct Step {
        double delay = 0;
        const ScriptLine* line = nullptr;
        // False fails the run; the reason is in failure_.
        std::function<bool()> action;
    };

    void plan();
    void scheduleNext();
    void fail(const ScriptLine& line, const std::string& reason);
    // A finger event at a point of the game space.
    void touch(uint32_t type, KxPoint point);
    bool shot(const std::string& file);

    Script script_;
    platform::ApplicationDelegate& game_;
    platform::Application* application_ = nullptr;
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::string failure_;
    bool finished_ = false;
    bool failed_ = false;
};
