// quorbit: the application shell (window or, with --headless, a headless GL context; see
// platform/Application) with a delegate that sets the engine's director up the way the game
// runs it (frames from a repeating timer at 60 a second, 2D projection, RGBA8 colour,
// landscape-left, content scale 2 with --scale 2) and follows the application's life:
// inactive pauses the director, active resumes it, the background stops the frame timer and
// the foreground restarts it, termination ends the director. With --script the headless
// runner plays the script on a fake clock and the exit status tells whether it held.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/KxScene.h"
#include "game/app/ScriptRunner.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/KxDirectorIOS.h"
#include "platform/Application.h"
#include "platform/Screen.h"

namespace {

class ShellDelegate final : public platform::ApplicationDelegate {
public:
    void applicationDidFinishLaunching(platform::Application& application) override
    {
        KxDirectorIOS::setDirectorType(kKxDirectorTypeTimer);
        director_ = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
        director_->setProjection(kKxProjection2D);
        director_->setPixelFormat(kKxPixelFormatRGBA8);
        director_->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
        director_->setAnimationInterval(1.0 / 60);
        director_->attachInView(application.context(), platform::Screen::mainScreen().bounds());
        if (application.options().scale == 2)
            director_->setContentScaleFactor(2);
        director_->openGLView()->setPresenter(
            [&application](platform::Surface& surface) { application.present(surface); });
        application.touchInput().setDelegate(director_->openGLView());
        director_->runWithScene(KxScene::node());
    }
    void applicationWillResignActive(platform::Application&) override { director_->pause(); }
    void applicationDidBecomeActive(platform::Application&) override { director_->resume(); }
    void applicationDidEnterBackground(platform::Application&) override { director_->stopAnimation(); }
    void applicationWillEnterForeground(platform::Application&) override { director_->startAnimation(); }
    void applicationWillTerminate(platform::Application& application) override
    {
        application.touchInput().setDelegate(nullptr);
        director_->end();
        KxDirector::purgeSharedDirector();
        director_ = nullptr;
    }

private:
    KxDirectorIOS* director_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    int status = 0;
    const std::optional<platform::Options> options = platform::parseCommandLine(argc, argv, status);
    if (!options)
        return status;
    ShellDelegate delegate;
    if (options->script.empty())
        return platform::Application(*options).run(delegate);

    std::string error;
    std::optional<Script> script = Script::load(options->script, error);
    if (!script) {
        std::fprintf(stderr, "quorbit: %s\n", error.c_str());
        return 2;
    }
    ScriptRunner runner(std::move(*script), delegate);
    platform::Application application(*options, std::make_shared<platform::FakeClock>());
    status = application.run(runner);
    return status != 0 ? status : runner.status();
}
