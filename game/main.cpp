// quorbit: the application shell (window or, with --headless, a headless GL context; see
// platform/Application) running the game's delegate. With --script the headless runner plays
// the script on a fake clock, in temporary folders unless it is given its own (ScriptFolders),
// and the exit status tells whether it held. A resources folder
// that lacks any of its files stops the program before it starts, and one of its files that
// is there but cannot be used stops it when it is loaded, each with one line that says so.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "game/app/QuorbitPrototypeAppDelegate.h"
#include "engine/support/KxResourceFailure.h"
#include "game/app/ScriptFolders.h"
#include "game/app/ScriptRunner.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/ProgramStop.h"
#include "platform/Reachability.h"
#include "platform/Thread.h"
#include "platform/UrlOpener.h"

namespace {

// The temporary folders of a script run, removed however the program ends (a crash aside), a
// signal included: it catches the termination signals from before it makes them until they are
// gone.
ScriptFolders scriptFolders;

// The game cannot do without any of its resources: one that does not load ends it at once,
// before it draws half a screen (progress is written as it is made; the settings keep what
// was last saved), said in a message box too while the window is open. Files from
// elsewhere are only logged.
void stopOnUnusableResource(const std::string& path, const std::string& reason)
{
    const std::string unusable = platform::Bundle::mainBundle().unusableContent(path, reason);
    if (unusable.empty()) {
        KXLOGERROR("%s cannot be used: %s", path.c_str(), reason.c_str());
        return;
    }
    scriptFolders.remove();
    platform::stopProgram(unusable, 1);
}

// A worker that did not stop in time must not run while the exit handlers tear down the
// libraries it uses: the program then ends without them.
int finished(int status)
{
    if (platform::Thread::runningDetachedThreads() != 0) {
        std::fflush(nullptr);
        scriptFolders.remove();
        std::_Exit(status);
    }
    return status;
}

// The game played by the script on a fake clock; its exit status.
int playScript(Script script, const platform::Options& options)
{
    QuorbitPrototypeAppDelegate delegate;
    // A script plays offline, so that a run never depends on this machine's connection.
    platform::Reachability::overrideFlags(0u);
    ScriptRunner runner(std::move(script), delegate);
    platform::Application application(options, std::make_shared<platform::FakeClock>());
    const int status = application.run(runner);
    return status != 0 ? status : runner.end();
}

} // namespace

int main(int argc, char** argv)
{
    int status = 0;
    const std::optional<platform::Options> options = platform::parseCommandLine(argc, argv, status);
    if (!options)
        return status;
    // A folder without the game's files would fail somewhere in the middle of loading.
    const std::string missing = platform::Bundle::mainBundle().missingContents();
    if (!missing.empty()) {
        std::fprintf(stderr, "quorbit: %s\n", missing.c_str());
        return 1;
    }
    kxSetResourceFailureHandler(stopOnUnusableResource);
    // Without a window nothing leaves for a browser: addresses are only recorded.
    if (options->headless)
        platform::UrlOpener::shared().setRecording(true);
    if (options->script.empty()) {
        QuorbitPrototypeAppDelegate delegate;
        return finished(platform::Application(*options).run(delegate));
    }

    std::string error;
    std::optional<Script> script = Script::load(options->script, error);
    if (!script) {
        std::fprintf(stderr, "quorbit: %s\n", error.c_str());
        return 2;
    }
    platform::Options scriptOptions = *options;
    if (!scriptFolders.choose(scriptOptions, error)) {
        std::fprintf(stderr, "quorbit: %s\n", error.c_str());
        return 1;
    }
    return finished(playScript(std::move(*script), scriptOptions));
}
