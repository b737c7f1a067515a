// The game's own figures, on the real start-up (headless, fake clock, the build's resources):
//
//   game_bench menu [--scale N]   wall time from the application's start to the menu's first
//                                 drawn frame: "menu_ms=..."
//   game_bench play [--scale N]   the play scene on the shipped level with the most blocks, the
//                                 player kept sliding (a swipe whenever it rests): per frame (1/60 s on the fake clock) the
//                                 main thread's CPU time and the draw calls, median over 600
//                                 frames: "level=... blocks=... median_ms=... draw_calls=..."
//
// The fake clock jumps from one due event to the next, so no wall time is spent waiting on the
// start-up's staged delays: what is measured is the work.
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
#include "platform/RunLoop.h"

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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "menu") != 0 && std::strcmp(argv[1], "play") != 0)) {
        std::fprintf(stderr, "usage: game_bench menu|play [--scale N]\n");
        return 2;
    }
    const bool play = std::strcmp(argv[1], "play") == 0;
    platform::Options options;
    options.headless = true;
    if (argc >= 4 && std::strcmp(argv[2], "--scale") == 0)
        options.scale = std::atoi(argv[3]);
    // Fresh folders: the start-up of a first run.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "documents");
    std::filesystem::create_directories(folder / "config");
    options.documentsFolder = (folder / "documents").string();
    options.configFolder = (folder / "config").string();
    platform::Bundle::mainBundle().setResourcePath(KX_BINARY_DIR "/resources");

    const auto start = std::chrono::steady_clock::now();
    BenchDelegate delegate(play, start);
    int status = 1;
    {
        platform::Application application(options, std::make_shared<platform::FakeClock>());
        status = application.run(delegate) != 0 ? 1 : delegate.status;
    }
    std::filesystem::remove_all(folder);
    return status;
}
