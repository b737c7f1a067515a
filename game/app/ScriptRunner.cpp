/*
 * Turns the script into a flat list of timed steps when constructed, then plays them one per
 * run-loop turn once the game has launched. Each step is scheduled only after the previous one has
 * run, waits its own delay, then runs its action; an action returning false goes through fail(),
 * which terminates the application. Touches are sent as SDL finger events through the
 * application's TouchInput, with a presentation of the game space on the screen's size. Every
 * life-cycle call is passed on to the game's delegate, and termination cancels the pending step.
 */
#include "ScriptRunner.h"

#include <SDL_events.h>
#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/KxDirector.h"
#include "engine/platform/EAGLView.h"
#include "platform/Application.h"
#include "platform/Presentation.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"

namespace {

// One frame at 60 per second: the spacing between a swipe's moves.
constexpr double kFrame = 1.0 / 60;
// Every scripted touch uses this one finger, so a press, its moves and its lift form one gesture.
constexpr SDL_FingerID kFinger = 1;

// Moves length points along the direction's step: a step of column 1, row 0 with length 40 from
// (240, 160) gives (280, 160).
KxPoint swipeEnd(Direction direction, KxPoint start, float length)
{
    const DirectionStep step = directionStep(direction);
    return {start.x + step.column * length, start.y + step.row * length};
}

} // namespace

ScriptRunner::ScriptRunner(Script script, platform::ApplicationDelegate& game)
    : script_(std::move(script)), game_(game)
{
    // Steps keep pointers into script_'s lines and lambdas holding this, so plan runs only once
    // script_ holds the moved script, and the object cannot be copied.
    plan();
}

std::string ScriptRunner::sceneName(const KxScene* scene)
{
    if (!scene)
        return "none";
    // typeid of the dereferenced scene gives its dynamic class, not KxScene.
    const char* mangled = typeid(*scene).name();
    int status = 0;
    // The demangled name is allocated by __cxa_demangle and freed by the unique_ptr; if demangling
    // fails, the mangled name is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void ScriptRunner::plan()
{
    for (const ScriptLine& line : script_.lines()) {
        switch (line.kind) {
        case ScriptLine::Kind::Wait:
            // A wait is a step that does nothing once its delay has passed, so the next line
            // starts that many seconds later.
            steps_.push_back({line.seconds, &line, [] { return true; }});
            break;
        case ScriptLine::Kind::Tap:
            steps_.push_back({0, &line, [this, &line] { touch(SDL_FINGERDOWN, line.point); return true; }});
            steps_.push_back({kTapHold, &line, [this, &line] { touch(SDL_FINGERUP, line.point); return true; }});
            break;
        case ScriptLine::Kind::Swipe: {
            const KxPoint start{Script::kWidth / 2, Script::kHeight / 2};
            // With a step of one column, the moves reach x 260, 280, 300, 320 and 340, one frame
            // apart; the lift comes one frame later at 340.
            steps_.push_back({0, &line, [this, start] { touch(SDL_FINGERDOWN, start); return true; }});
            for (int i = 1; i <= kSwipeSteps; ++i) {
                const KxPoint point = swipeEnd(line.direction, start, kSwipeLength * i / kSwipeSteps);
                steps_.push_back({kFrame, &line, [this, point] { touch(SDL_FINGERMOTION, point); return true; }});
            }
            const KxPoint end = swipeEnd(line.direction, start, kSwipeLength);
            steps_.push_back({kFrame, &line, [this, end] { touch(SDL_FINGERUP, end); return true; }});
            break;
        }
        case ScriptLine::Kind::Shot:
            // Shots and expectations have no delay: they run on the loop turn after the previous
            // step.
            steps_.push_back({0, &line, [this, &line] { return shot(line.argument); }});
            break;
        case ScriptLine::Kind::ExpectScene:
            steps_.push_back({0, &line, [this, &line] {
                                  const std::string running = sceneName(KxDirector::sharedDirector()->runningScene());
                                  if (running == line.argument)
                                      return true;
                                  failure_ = "the running scene is " + running;
                                  return false;
                              }});
            break;
        }
    }
}

void ScriptRunner::scheduleNext()
{
    // Even the end waits for a turn of the loop: the application never ends inside its launch.
    const double delay = next_ < steps_.size() ? steps_[next_].delay : 0;
    // Because each step is scheduled from the one before, delays add up: wait 2 followed by a tap
    // presses 2 s after the step before the wait.
    platform::RunLoop::mainRunLoop().performSelector(
        this, "playScript",
        [this] {
            // finished_ is set before terminate, so applicationWillTerminate prints nothing and
            // end() returns 0.
            if (next_ == steps_.size()) {
                finished_ = true;
                application_->terminate();
                return;
            }
            // next_ moves on before the action runs.
            const Step& current = steps_[next_++];
            if (!current.action()) {
                // Nothing more is scheduled after a failure; fail() ends the run.
                fail(*current.line, failure_);
                return;
            }
            scheduleNext();
        },
        delay);
}

void ScriptRunner::fail(const ScriptLine& line, const std::string& reason)
{
    failed_ = true;
    std::fprintf(stderr, "%s:%d: %s: %s\n", script_.name().c_str(), line.number, line.text.c_str(), reason.c_str());
    application_->terminate();
}

int ScriptRunner::end()
{
    // No launch leaves application_ null; finished_ is still false, so the status is 1.
    if (!application_)
        std::fprintf(stderr, "%s: the game ended before it launched: no script line had run\n",
                     script_.name().c_str());
    return failed_ || !finished_ ? 1 : 0;
}

void ScriptRunner::touch(uint32_t type, KxPoint point)
{
    const KxSize device = platform::Screen::mainScreen().bounds().size;
    const platform::Presentation window({Script::kWidth, Script::kHeight}, device);
    // The window's edges at the right and the top are outside the picture: stay just inside.
    const float x = std::min(point.x, Script::kWidth - 0.01f);
    // Game y counts from the bottom and window y from the top: game y 0 becomes 320, then clamped
    // to 319.99; game y 320 becomes 0.
    const float y = std::min(Script::kHeight - point.y, Script::kHeight - 0.01f);
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = kFinger;
    // Normalised to 0 to 1 across the window: (240, 160) becomes (0.5, 0.5).
    event.tfinger.x = x / Script::kWidth;
    event.tfinger.y = y / Script::kHeight;
    application_->touchInput().handle(event, window, platform::RunLoop::mainRunLoop().now());
}

bool ScriptRunner::shot(const std::string& file)
{
    EAGLView* view = KxDirector::sharedDirector()->openGLView();
    // Without a view, or without a surface on its renderer, there is no frame to save.
    platform::Surface* surface = view ? view->renderer()->surface() : nullptr;
    if (!surface) {
        failure_ = "no frame has been drawn";
        return false;
    }
    if (!platform::screenshot(*surface).writePNG(file)) {
        failure_ = "cannot write " + file;
        return false;
    }
    return true;
}

void ScriptRunner::applicationDidFinishLaunching(platform::Application& application)
{
    // application_ is set before the game launches and before any step is scheduled, because steps
    // and fail() call through it.
    application_ = &application;
    game_.applicationDidFinishLaunching(application);
    scheduleNext();
}

void ScriptRunner::applicationWillResignActive(platform::Application& application)
{
    game_.applicationWillResignActive(application);
}

void ScriptRunner::applicationDidBecomeActive(platform::Application& application)
{
    game_.applicationDidBecomeActive(application);
}

void ScriptRunner::applicationDidEnterBackground(platform::Application& application)
{
    game_.applicationDidEnterBackground(application);
}

void ScriptRunner::applicationWillEnterForeground(platform::Application& application)
{
    game_.applicationWillEnterForeground(application);
}

void ScriptRunner::applicationWillTerminate(platform::Application& application)
{
    // A pending step must not run while the application is terminating.
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
    if (!finished_ && !failed_) {
        const ScriptLine* line = next_ < steps_.size() ? steps_[next_].line : nullptr;
        std::fprintf(stderr, "%s:%d: the game ended before this line\n", script_.name().c_str(),
                     line ? line->number : 0);
    }
    game_.applicationWillTerminate(application);
}

void ScriptRunner::applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::Application& application,
                                                                              const std::vector<uint8_t>& token)
{
    game_.applicationDidRegisterForRemoteNotificationsWithDeviceToken(application, token);
}

void ScriptRunner::applicationDidFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                                              const std::string& error)
{
    game_.applicationDidFailToRegisterForRemoteNotificationsWithError(application, error);
}

void ScriptRunner::applicationDidReceiveRemoteNotification(platform::Application& application,
                                                           const KxValue& userInfo)
{
    game_.applicationDidReceiveRemoteNotification(application, userInfo);
}
