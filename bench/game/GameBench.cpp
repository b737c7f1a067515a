// The game's own figures, on the real start-up (headless, fake clock, the build's resources):
//
//   game_bench menu [--scale N]   wall time from the application's start to the menu's first
//                                 drawn frame: "menu_ms=..."
//   game_bench start [--scale N] [--window] [--since NS]
//                                 the start-up as a player sees it, on the real clock, headless
//                                 or in a window: from NS (CLOCK_MONOTONIC nanoseconds, taken by
//                                 the caller just before it started the program; by default the
//                                 start of main) to the first shown frame that holds a picture
//                                 (the launch picture) and to the menu's first shown frame:
//                                 "launch_ms=... menu_ms=..."
//   game_bench play [--scale N]   the play scene on the shipped level with the most blocks, the
//                                 player kept sliding (a swipe whenever it rests): per frame (1/60 s on the fake clock) the
//                                 main thread's CPU time and the draw calls, median over 600
//                                 frames: "level=... blocks=... median_ms=... draw_calls=..."
//
// In menu and play the fake clock jumps from one due event to the next, so no wall time is spent
// waiting on the start-up's staged delays: what is measured is the work.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>

#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/KxDirector.h"
#include "engine/support/KxDrawCalls.h"
#include "game/app/QuorbitPrototypeAppDelegate.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/gData.h"
#include "game/screens/GUILayer.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/KxValue.h"
#include "platform/GLExtensions.h"
#include "platform/RunLoop.h"
#include "platform/Surface.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kPlayFrames = 600;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Level {
    int pack = 0;
    int level = 0;
    size_t blocks = 0;
};

// The level with the most blocks over every shipped pack.
Level busiestLevel()
{
    Level best;
    const std::regex packName(R"(pack(\d+)\.plist)");
    const std::regex levelName(R"(level(\d+))");
    for (const auto& entry : std::filesystem::directory_iterator(KX_SOURCE_DIR "/assets/levels")) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, packName))
            continue;
        const int pack = std::stoi(m[1]);
        const KxValue levels = KxValue::fromPropertyListFile(entry.path().string())["levels"];
        if (!levels.isDictionary())
            continue;
        for (const auto& [key, value] : levels.dictionaryValue()) {
            std::smatch lm;
            if (!std::regex_match(key, lm, levelName) || !value["blocks"].isDictionary())
                continue;
            const size_t blocks = value["blocks"].dictionaryValue().size();
            if (blocks > best.blocks)
                best = {pack, std::stoi(lm[1]), blocks};
        }
    }
    return best;
}

// The game's delegate, watched: once the menu's first frame has been presented it either
// reports the start-up time or opens the busiest level and measures its frames.
class BenchDelegate final : public QuorbitPrototypeAppDelegate {
public:
    BenchDelegate(bool play, std::chrono::steady_clock::time_point start) : play_(play), start_(start) {}

    void applicationDidFinishLaunching(platform::Application& application) override
    {
        QuorbitPrototypeAppDelegate::applicationDidFinishLaunching(application);
        application_ = &application;
        later(0.001, [this] { waitForMenu(); });
    }

    int status = 1;

private:
    void later(double delay, std::function<void()> action)
    {
        platform::RunLoop::mainRunLoop().performSelector(this, "bench", std::move(action), delay);
    }

    void waitForMenu()
    {
        gData* data = gData::getSingleton();
        KxScene* running = KxDirector::sharedDirector()->runningScene();
        if (running && running == data->menuScene()) {
            if (menuFrames_ < 0)
                menuFrames_ = int64_t(application_->presentedFrames());
            else if (int64_t(application_->presentedFrames()) > menuFrames_) {
                menuShown();
                return;
            }
        }
        if (std::chrono::steady_clock::now() - start_ > std::chrono::seconds(60)) {
            std::fprintf(stderr, "game_bench: the menu never showed\n");
            application_->terminate();
            return;
        }
        later(0.001, [this] { waitForMenu(); });
    }

    void menuShown()
    {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        if (!play_) {
            std::printf("menu_ms=%.2f\n", ms);
            status = 0;
            application_->terminate();
            return;
        }
        level_ = busiestLevel();
        gData* data = gData::getSingleton();
        data->setCurrPack(level_.pack);
        data->setCurrLevel(level_.level);
        KxDirector::sharedDirector()->replaceScene(data->gameScene());
        data->gameLayer()->loadLevel();
        // A second for the scene to come in before frames are counted.
        later(1.0, [this] {
            lastCpu_ = threadCpuMs();
            kxDrawCallCounter = 0;
            later(kFrame, [this] { playFrame(); });
        });
    }

    // Runs once per frame, after the frame of its time: the CPU time and draw calls since the
    // previous run are that frame's.
    void playFrame()
    {
        const double now = threadCpuMs();
        frameMs_.push_back(now - lastCpu_);
        drawCalls_.push_back(double(kxDrawCallCounter));
        GameLayer* layer = gData::getSingleton()->gameLayer();
        PlayerBlock* player = layer ? layer->player() : nullptr;
        if (player && player->isMoving())
            ++movingFrames_;
        if (player && !player->isMoving() && !player->teleporting()) {
            GUILayer* gui = layer->guiLayer();
            const std::function<void()> moves[] = {[gui] { gui->moveRight(); }, [gui] { gui->moveDown(); },
                                                   [gui] { gui->moveLeft(); }, [gui] { gui->moveUp(); }};
            moves[swipes_++ % 4]();
        }
        if (frameMs_.size() == size_t(kPlayFrames)) {
            std::printf("level=pack%d/level%d blocks=%zu swipes=%d moving_frames=%d median_ms=%.3f draw_calls=%.0f\n", level_.pack,
                        level_.level, level_.blocks, swipes_, movingFrames_, median(frameMs_), median(drawCalls_));
            status = player ? 0 : 1;
            application_->terminate();
            return;
        }
        kxDrawCallCounter = 0;
        lastCpu_ = threadCpuMs();
        later(kFrame, [this] { playFrame(); });
    }

    bool play_;
    std::chrono::steady_clock::time_point start_;
    platform::Application* application_ = nullptr;
    int64_t menuFrames_ = -1;
    Level level_;
    double lastCpu_ = 0;
    int swipes_ = 0;
    int movingFrames_ = 0;
    std::vector<double> frameMs_;
    std::vector<double> drawCalls_;
};

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Watches the shown frames of a real start-up: the first that holds a picture is the launch
// picture's, and the first drawn while the menu runs is the menu's.
class StartWatch {
public:
    StartWatch(platform::Application& application, int64_t sinceNs) : application_(application), sinceNs_(sinceNs) {}

    void presented(platform::Surface& surface)
    {
        const double ms = elapsedMs();
        if (launchMs_ < 0 && holdsPicture(surface))
            launchMs_ = ms;
        gData* data = gData::getSingleton();
        KxScene* running = KxDirector::sharedDirector()->runningScene();
        if (menuMs_ < 0 && running && running == data->menuScene()) {
            menuMs_ = ms;
            platform::RunLoop::mainRunLoop().post([this] { application_.terminate(); });
        }
    }

    bool report() const
    {
        if (launchMs_ < 0 || menuMs_ < 0) {
            std::fprintf(stderr, "game_bench: the %s never showed\n", launchMs_ < 0 ? "launch picture" : "menu");
            return false;
        }
        std::printf("launch_ms=%.2f menu_ms=%.2f\n", launchMs_, menuMs_);
        return true;
    }

private:
    double elapsedMs() const { return double(nowNs() - sinceNs_) / 1e6; }

    // More than one colour across the middle row: a picture, not a cleared frame.
    static bool holdsPicture(platform::Surface& surface)
    {
        std::vector<uint32_t> row(size_t(surface.width()));
        glReadPixels(0, surface.height() / 2, surface.width(), 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        return std::any_of(row.begin(), row.end(), [&](uint32_t pixel) { return pixel != row.front(); });
    }

    platform::Application& application_;
    int64_t sinceNs_;
    double launchMs_ = -1;
    double menuMs_ = -1;
};

} // namespace

int main(int argc, char** argv)
{
    const int64_t mainStart = nowNs();
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode != "menu" && mode != "play" && mode != "start") {
        std::fprintf(stderr, "usage: game_bench menu|play|start [--scale N] [--window] [--since NS]\n");
        return 2;
    }
    platform::Options options;
    options.headless = true;
    int64_t since = mainStart;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            options.scale = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--since") == 0 && i + 1 < argc)
            since = std::atoll(argv[++i]);
        else if (std::strcmp(argv[i], "--window") == 0 && mode == "start")
            options.headless = false;
        else {
            std::fprintf(stderr, "game_bench: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    // Fresh folders: the start-up of a first run.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "documents");
    std::filesystem::create_directories(folder / "config");
    options.documentsFolder = (folder / "documents").string();
    options.configFolder = (folder / "config").string();
    platform::Bundle::mainBundle().setResourcePath(KX_BINARY_DIR "/resources");

    int status = 1;
    if (mode == "start") {
        platform::Application application(options);
        StartWatch watch(application, since);
        application.setPresentObserver([&watch](platform::Surface& surface) { watch.presented(surface); });
        QuorbitPrototypeAppDelegate delegate;
        status = application.run(delegate) == 0 && watch.report() ? 0 : 1;
    } else {
        BenchDelegate delegate(mode == "play", std::chrono::steady_clock::now());
        platform::Application application(options, std::make_shared<platform::FakeClock>());
        status = application.run(delegate) != 0 ? 1 : delegate.status;
    }
    std::filesystem::remove_all(folder);
    return status;
}
