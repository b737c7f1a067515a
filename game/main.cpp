// quorbit: opens the window (or, with --headless, a headless GL context), sets the engine's
// director up the way the game runs it (frames from a repeating timer at 60 a second, 2D
// projection, RGBA8 colour, landscape-left, content scale 2 with --scale 2) and runs the main
// run loop until the window is closed or the process is interrupted.
// Window events: losing the focus pauses the director and regaining it resumes it; hiding or
// minimising the window stops the frame timer and showing it again restarts it.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/KxScene.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/KxDirectorIOS.h"
#include "platform/HeadlessContext.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/TouchInput.h"
#include "platform/Window.h"

namespace {

struct Options {
    bool headless = false;
    int scale = 1;
};

std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc &&
                   (std::strcmp(argv[i + 1], "1") == 0 || std::strcmp(argv[i + 1], "2") == 0)) {
            options.scale = argv[++i][0] - '0';
        } else {
            std::fprintf(stderr, "usage: quorbit [--headless] [--scale 1|2]\n");
            return std::nullopt;
        }
    }
    return options;
}

volatile std::sig_atomic_t interrupted = 0;

void onSignal(int)
{
    interrupted = 1;
}

KxDirectorIOS* setUpDirector(platform::GLContext* context, int scale)
{
    KxDirectorIOS::setDirectorType(kKxDirectorTypeTimer);
    auto* director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    director->setProjection(kKxProjection2D);
    director->setPixelFormat(kKxPixelFormatRGBA8);
    director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    director->setAnimationInterval(1.0 / 60);
    director->attachInView(context, platform::Screen::mainScreen().bounds());
    if (scale == 2)
        director->setContentScaleFactor(2);
    return director;
}

// The window's events, turned into the application's life cycle and touches.
class WindowEvents {
public:
    WindowEvents(platform::Window& window, KxDirectorIOS& director) : window_(window), director_(director)
    {
        touches_.setDelegate(director.openGLView());
    }

    void poll(platform::RunLoop& loop)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                loop.stop();
            else if (event.type == SDL_WINDOWEVENT)
                windowEvent(event.window.event, loop.now());
            else
                touches_.handle(event, window_.presentation(), loop.now());
        }
    }

private:
    void windowEvent(Uint8 event, double now)
    {
        switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            touches_.cancel(now);
            director_.pause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            director_.resume();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!inBackground_) {
                inBackground_ = true;
                director_.stopAnimation();
            }
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            if (inBackground_) {
                inBackground_ = false;
                director_.startAnimation();
            }
            break;
        default:
            break;
        }
    }

    platform::Window& window_;
    KxDirectorIOS& director_;
    platform::TouchInput touches_;
    bool inBackground_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options)
        return 2;
    platform::Screen::mainScreen().setScale(options->scale);

    std::unique_ptr<platform::GLContext> context;
    platform::Window* window = nullptr;
    if (options->headless) {
        context = platform::HeadlessContext::create();
    } else {
        std::unique_ptr<platform::Window> opened = platform::Window::create("Quorbit", {320, 480}, options->scale);
        window = opened.get();
        context = std::move(opened);
    }
    if (!context)
        return 1;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    KxDirectorIOS* director = setUpDirector(context.get(), options->scale);
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    std::optional<WindowEvents> events;
    if (window) {
        director->openGLView()->setPresenter([window](platform::Surface& surface) { window->present(surface); });
        events.emplace(*window, *director);
    }
    KxRef<platform::Timer> inputTimer = loop.scheduleTimer(1.0 / 120, true, [&](platform::Timer&) {
        if (interrupted)
            loop.stop();
        if (events)
            events->poll(loop);
    });

    director->runWithScene(KxScene::node());
    loop.run();

    inputTimer->invalidate();
    director->end();
    KxDirector::purgeSharedDirector();
    return 0;
}
