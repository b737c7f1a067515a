// The application shell: opens the window (or, with --headless, a headless GL context),
// tells the delegate about the application's life (LifeCycle), feeds window events and
// touches in, and runs the main run loop until the application terminates.
//
// What the engine gets from it: the GL context to draw in (context()), the present call that
// shows a finished frame (present()), touches through touchInput(), and the main run loop
// for its frame timer. With --frames N the application terminates after the Nth presented
// frame. SIGINT, SIGTERM and SIGHUP terminate it as closing the window does; a second one ends
// the process at once (TerminationSignals). One that came before it launched (while the
// display opened, or earlier under a TerminationSignals of the caller's) ends the run before
// the launch.
//
// Main thread only. One application at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ApplicationDelegate.h"
#include "Clock.h"
#include "GLContext.h"
#include "LifeCycle.h"
#include "Options.h"
#include "RunLoop.h"
#include "Surface.h"
#include "Timer.h"
#include "TouchInput.h"

namespace platform {

class Window;

class Application {
public:
    // The message, on one line, when there is no display and --headless was not given.
    static constexpr const char* kNoDisplayMessage =
        "quorbit: no display available; use --headless to run without a window";

    // clock: given, it becomes the main run loop's clock at once (null: the loop's own).
    explicit Application(Options options, std::shared_ptr<Clock> clock = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application being run, or null.
    static Application* sharedApplication();

    const Options& options() const { return options_; }
    LifeCycle::State state() const { return lifeCycle_ ? lifeCycle_->state() : LifeCycle::State::NotRunning; }

    // Sets up the folders (clearing the temporary files of saves a kill cut short), the
    // screen scale and the display; launches (unless asked to end already); runs the main
    // run loop until termination;
    // then stops the worker threads (Thread::stopDetachedThreads: transfers in
    // flight give up; at most a second), so that none runs on while the program exits; when
    // some do (logged), runningDetachedThreads() tells the caller. Returns the exit status:
    // 0, or 1 when there is no display (the one-line message is printed) or no OpenGL ES 1.1.
    int run(ApplicationDelegate& delegate);
    // Ends the run: the delegate hears willTerminate, and run() returns after this turn.
    void terminate();

    // The GL context everything draws with (the window's, or the headless one); null before
    // run() has opened it.
    GLContext* context() const { return context_.get(); }
    // Null in headless mode.
    Window* window() const { return window_; }
    // Ends a frame drawn into surface: the views over the scene (Overlay: alerts) are drawn
    // into it, the window shows it (headless: its drawing is finished), and the frame is
    // counted (the engine's view makes this its surface's presenter).
    void present(Surface& surface);
    // Frames presented so far.
    uint64_t presentedFrames() const { return presentedFrames_; }
    // Called after each frame is shown, with its surface still bound (benchmarks time the
    // start-up with it).
    void setPresentObserver(std::function<void(Surface&)> observer) { presentObserver_ = std::move(observer); }

    TouchInput& touchInput() { return touchInput_; }

    // The number on the application's icon. The push stand-in never sets it; the game reads
    // and clears it when it becomes active.
    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }

    // Push notifications, a stand-in of the push service: registering answers on the loop's
    // next turn with the token stored in the user defaults under kPushTokenKey (hexadecimal
    // digits), or fails when there is none or it is not hexadecimal. The types (badge 1,
    // sound 2, alert 4) are taken as they come: nothing here shows a notification.
    static constexpr const char* kPushTokenKey = "push.token";
    void registerForRemoteNotificationTypes(int types);
    // Hands a notification to the delegate as the push service would (tests, tools).
    void receiveRemoteNotification(const KxValue& userInfo);

    // Handles the pending window events (window state, close, mouse and fingers, keys for
    // the Keyboard's responder) and interruptions; the run loop calls it regularly.
    void pumpEvents();

private:
    bool openDisplay();

    Options options_;
    std::unique_ptr<GLContext> context_;
    Window* window_ = nullptr;
    bool videoStarted_ = false;
    std::unique_ptr<LifeCycle> lifeCycle_;
    ApplicationDelegate* delegate_ = nullptr;
    TouchInput touchInput_;
    KxRef<Timer> eventTimer_;
    uint64_t presentedFrames_ = 0;
    std::function<void(Surface&)> presentObserver_;
    int badgeNumber_ = 0;
    bool terminating_ = false;
};

// The program's options from its arguments. Null when the program should end at once with
// exitStatus: 2 after a bad argument (the reason and the usage are printed to standard
// error), 0 after --help (the help is printed to standard output).
std::optional<Options> parseCommandLine(int argc, const char* const* argv, int& exitStatus);

// Parses the arguments and runs an application with the delegate: the program's main.
int applicationMain(int argc, const char* const* argv, ApplicationDelegate& delegate);

} // namespace platform
