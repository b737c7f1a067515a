/*
 * Drives one run of the program: run() sets up the folders and screen, opens an SDL window or a
 * headless context through openDisplay, builds the LifeCycle and a repeating timer that calls
 * pumpEvents, then runs the main loop until terminate() stops it. pumpEvents turns SDL window
 * events into LifeCycle calls, gives keys to the Keyboard and passes the rest to touchInput_.
 * present() ends each frame and counts it for the --frames limit. A null window_ marks headless
 * mode throughout.
 */
#include "Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "Device.h"
#include "Folders.h"
#include "GLExtensions.h"
#include "HeadlessContext.h"
#include "KxAssert.h"
#include "Keyboard.h"
#include "KxLog.h"
#include "MailComposer.h"
#include "Overlay.h"
#include "Screen.h"
#include "SecretStore.h"
#include "TerminationSignals.h"
#include "Thread.h"
#include "UserDefaults.h"
#include "Window.h"

namespace platform {

namespace {

// Often enough that a touch is never a frame late.
constexpr double kEventInterval = 1.0 / 120;
// How long the end of a run waits for the worker threads to give up their work.
constexpr double kWorkerStopSeconds = 1;

// Set by the constructor and cleared by the destructor; sharedApplication() reads it.
Application* runningApplication = nullptr;

bool displayConfigured()
{
    // Any one of these set to a non-empty value counts, so a driver asked for through
    // SDL_VIDEODRIVER can start without a display server.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// SDL falls back to a driver that draws no window when the display named does not answer; a
// game run so would go on unseen until killed. Such a driver is taken only when asked for.
bool driverShowsWindow(const char* driver)
{
    if (!driver)
        return false;
    const std::string_view name(driver);
    // Only these three drivers must have been asked for; any other name is accepted at once.
    if (name != "offscreen" && name != "dummy" && name != "evdev")
        return true;
    // SDL_VIDEODRIVER may list several drivers, comma-separated.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string_view list = asked ? asked : "";
    while (!list.empty()) {
        const size_t comma = std::min(list.find(','), list.size());
        const std::string entry(list.substr(0, comma));
        // Compared without regard to case, so SDL_VIDEODRIVER=x11,Offscreen with the driver
        // offscreen matches on the second entry and returns true.
        if (SDL_strcasecmp(entry.c_str(), driver) == 0)
            return true;
        // Skips the comma. On the last entry find gave npos, which min turned into the length, so
        // the list empties and the loop ends.
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return false;
}

} // namespace

Application::Application(Options options, std::shared_ptr<Clock> clock)
    : options_(std::move(options))
{
    KXAssert(!runningApplication, "Only one application at a time");
    runningApplication = this;
    if (clock)
        RunLoop::mainRunLoop().setClock(std::move(clock));
}

Application::~Application()
{
    // The timer goes first so that it cannot call pumpEvents on an object being torn down.
    if (eventTimer_)
        eventTimer_->invalidate();
    touchInput_.setDelegate(nullptr);
    // Destroys the window, which context_ owns when there is one, while SDL video is still
    // started; the subsystem is shut only after.
    context_.reset();
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    runningApplication = nullptr;
}

Application* Application::sharedApplication()
{
    return runningApplication;
}

int Application::run(ApplicationDelegate& delegate)
{
    KXAssert(!lifeCycle_, "Application::run called twice");
    setDocumentsFolder(options_.documentsFolder);
    setConfigFolder(options_.configFolder);
    // A run killed in the middle of a save leaves its temporary file behind; the game clears
    // those of its own files when it launches.
    removeLeftoverTemporaryFiles(documentsFolder(), [](std::string_view name) { return MailComposer::isMailFile(name); });
    removeLeftoverTemporaryFiles(configFolder(), [](std::string_view name) {
        return name == UserDefaults::kFileName || name == Device::kIdentifierFile || name == SecretStore::kKeyFile;
    });
    Screen::mainScreen().setScale(options_.scale);
    RunLoop& loop = RunLoop::mainRunLoop();
    // Fails before lifeCycle_ exists, so the delegate hears nothing and state() stays NotRunning.
    if (!openDisplay())
        return 1;

    // Lives until run() returns, covering the launch and the whole loop.
    TerminationSignals signals;
    // Asked to end before it launched (while the display opened, or before run() under the
    // caller's own TerminationSignals): nothing was begun that would have to be ended.
    if (TerminationSignals::requested())
        return 0;
    delegate_ = &delegate;
    lifeCycle_ = std::make_unique<LifeCycle>(*this, delegate);
    // Scheduled only after lifeCycle_ exists, which pumpEvents relies on when it dereferences it
    // without a check.
    eventTimer_ = loop.scheduleTimer(kEventInterval, true, [this](Timer&) { pumpEvents(); });
    lifeCycle_->launch();
    // The delegate may have terminated the application during launch; the loop is then never
    // entered.
    if (!terminating_)
        loop.run();
    eventTimer_->invalidate();
    eventTimer_ = nullptr;
    if (!Thread::stopDetachedThreads(kWorkerStopSeconds))
        KXLOGERROR("Application: %zu worker threads did not stop in time", Thread::runningDetachedThreads());
    return 0;
}

bool Application::openDisplay()
{
    if (options_.headless) {
        context_ = HeadlessContext::create();
        if (!context_)
            std::fprintf(stderr, "quorbit: no OpenGL ES 1.1 available for headless drawing\n");
        return context_ != nullptr;
    }
    if (!displayConfigured() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return false;
    }
    // Set before the driver check so the destructor quits the subsystem even when the driver is
    // refused.
    videoStarted_ = true;
    if (!driverShowsWindow(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return false;
    }
    const KxRect bounds = Screen::mainScreen().bounds();
    std::unique_ptr<Window> window = Window::create("Quorbit", bounds.size, options_.scale);
    if (!window) {
        std::fprintf(stderr, "quorbit: the window has no OpenGL ES 1.1\n");
        return false;
    }
    // A borrowed pointer: context_ owns the window, so window_ is valid as long as context_ holds
    // it.
    window_ = window.get();
    context_ = std::move(window);
    return true;
}

void Application::terminate()
{
    // Repeats from signals, close events or the frame limit do nothing, so the life cycle is told
    // to terminate once.
    if (terminating_)
        return;
    terminating_ = true;
    // Null before run() launches; then only the flag is set, and run() later skips the loop.
    if (lifeCycle_)
        lifeCycle_->terminate();
    RunLoop::mainRunLoop().stop();
}

void Application::registerForRemoteNotificationTypes(int)
{
    const std::string hex = UserDefaults::standardUserDefaults().stringForKey(kPushTokenKey);
    std::vector<uint8_t> token;
    // An empty or odd-length string fails without entering the loop; for example "0a1B" gives the
    // bytes 0x0A and 0x1B.
    bool valid = !hex.empty() && hex.size() % 2 == 0;
    for (size_t i = 0; valid && i < hex.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = hex.substr(i, 2);
        token.push_back(uint8_t(std::strtoul(pair.c_str(), &end, 16)));
        // strtoul alone would accept a leading space or sign, as in " 1" or "-1", so both
        // characters must also be hex digits.
        valid = *end == '\0' && std::isxdigit(uint8_t(pair[0])) && std::isxdigit(uint8_t(pair[1]));
    }
    const std::string reason = hex.empty() ? "no push service here (no push token set)"
                                           : "the push token setting is not hexadecimal";
    // The check inside covers a terminate() that came before this posted turn runs.
    RunLoop::mainRunLoop().post([this, valid, token = std::move(token), reason] {
        if (!delegate_ || terminating_)
            return;
        if (valid)
            delegate_->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
        else
            delegate_->applicationDidFailToRegisterForRemoteNotificationsWithError(*this, reason);
    });
}

void Application::receiveRemoteNotification(const KxValue& userInfo)
{
    if (delegate_ && !terminating_)
        delegate_->applicationDidReceiveRemoteNotification(*this, userInfo);
}

void Application::present(Surface& surface)
{
    Overlay::shared().draw(surface);
    if (window_)
        window_->present(surface);
    else
        // Nothing swaps a headless frame, so the driver would queue every frame's work (and
        // its memory) for as long as the run lasts: each frame is finished before the next.
        glFinish();
    ++presentedFrames_;
    if (presentObserver_)
        presentObserver_(surface);
    // With --frames 3 the third present posts terminate; any further post finds terminating_ set
    // inside terminate and does nothing.
    if (options_.frames > 0 && presentedFrames_ >= uint64_t(options_.frames) && !terminating_)
        // Not from inside the frame: the caller is still drawing.
        RunLoop::mainRunLoop().post([this] { terminate(); });
}

void Application::pumpEvents()
{
    // Checked before the window test so signals also end a headless run.
    if (TerminationSignals::requested()) {
        terminate();
        return;
    }
    if (!window_)
        return;
    const double now = RunLoop::mainRunLoop().now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            terminate();
            // Keeps draining the queue so the events after the quit are still handled this turn.
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Touches in progress are cancelled so none stays down while the window lacks
                // focus.
                touchInput_.cancel(now);
                lifeCycle_->focusLost();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                lifeCycle_->focusGained();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                touchInput_.cancel(now);
                lifeCycle_->minimised();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                // Passes whether the window holds input focus at this moment, as read from SDL.
                lifeCycle_->restored((SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_INPUT_FOCUS) != 0);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                terminate();
                break;
            default:
                break;
            }
            continue;
        }
        // Keys the Keyboard takes go no further; every other event is offered to touch input.
        if (Keyboard::shared().handle(event))
            continue;
        touchInput_.handle(event, window_->presentation(), now);
    }
}

std::optional<Options> parseCommandLine(int argc, const char* const* argv, int& exitStatus)
{
    std::string error;
    std::optional<Options> options = Options::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorbit: %s\n%s\n", error.c_str(), Options::usage());
        exitStatus = 2;
        return std::nullopt;
    }
    if (options->help) {
        std::fputs(Options::helpText(), stdout);
        exitStatus = 0;
        return std::nullopt;
    }
    return options;
}

int applicationMain(int argc, const char* const* argv, ApplicationDelegate& delegate)
{
    int status = 0;
    std::optional<Options> options = parseCommandLine(argc, argv, status);
    if (!options)
        return status;
    Application application(*options);
    return application.run(delegate);
}

} // namespace platform
