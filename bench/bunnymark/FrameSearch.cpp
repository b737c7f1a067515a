/*
 * Times frames of a Stage and searches for the largest bunny count whose median frame stays within
 * 1/60 s. parseOptions fills Options; runSearch either times one fixed count or doubles n from 500
 * until holds fails, then bisects between the last count that held and the first that failed.
 * holds retries medianFrameMs, which resets the stage, runs the warm-up frames untimed and times
 * each measured frame through a call kept out of line.
 */
#include "FrameSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bunnymark {

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kAttempts = 3;

[[noreturn]] void usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--tint] [--scale 1|2] [--mode NAME] [--frames N] [--count N]\n", program);
    std::exit(2);
}

// A measured frame, apart from the warm-up ones so that a profiler can count only these
// (callgrind --toggle-collect=*measuredFrame*): the warm-up holds the shader compiles.
[[gnu::noinline]] void measuredFrame(Stage& stage)
{
    stage.frame();
}

double medianFrameMs(Stage& stage, int n, const Options& options)
{
    stage.reset(n);
    for (int i = 0; i < options.warmup; ++i)
        stage.frame();
    std::vector<double> times;
    for (int i = 0; i < options.frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        measuredFrame(stage);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // nth_element only partly sorts; with the default 40 frames it picks index 20, the upper of
    // the two middle times.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The machine is shared: other work only ever slows a trial down, so a failed trial is tried
// again, and n fails only when every attempt does.
bool holds(Stage& stage, int n, const Options& options, double& ms)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        ms = medianFrameMs(stage, n, options);
        if (ms <= kFrameBudgetMs)
            return true;
    }
    return false;
}

} // namespace

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--tint") == 0)
            options.tinted = true;
        else if (std::strcmp(arg, "--scale") == 0 && hasValue)
            options.scale = std::atoi(argv[++i]);
        else if (std::strcmp(arg, "--mode") == 0 && hasValue)
            options.mode = argv[++i];
        else if (std::strcmp(arg, "--count") == 0 && hasValue)
            options.count = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(arg, "--frames") == 0 && hasValue)
            options.frames = std::max(1, std::atoi(argv[++i]));
        else
            usage(argv[0]);
    }
    if (options.scale != 1 && options.scale != 2)
        usage(argv[0]);
    return options;
}

int runSearch(Stage& stage, const Options& options)
{
    const int most = stage.maxCount();
    // A fixed count is clipped to the stage's maximum, and capped reports whether the clip
    // happened.
    if (options.count > 0) {
        int n = std::min(options.count, most);
        double ms = medianFrameMs(stage, n, options);
        std::printf("count=%d median_ms=%.3f capped=%d\n", n, ms, n < options.count ? 1 : 0);
        return 0;
    }
    int good = 0;
    double goodMs = 0;
    int bad = 0;
    // Doubling from 500, or from the stage's maximum when that is smaller: 500, 1000, 2000 and so
    // on, clipped at most; bad stays 0 when even most holds.
    for (int n = std::min(500, most);; n = std::min(n * 2, most)) {
        double ms = 0;
        if (!holds(stage, n, options, ms)) {
            bad = n;
            break;
        }
        good = n;
        goodMs = ms;
        if (n == most)
            break;
    }
    // Bisects until the gap is within max(16, 2 % of good): good 1000 and bad 2000 try 1500 next,
    // then halve towards whichever side failed. When 500 already fails, good starts at 0 and
    // goodMs at 0.
    while (bad > 0 && bad - good > std::max(16, good / 50)) {
        int n = good + (bad - good) / 2;
        double ms = 0;
        if (!holds(stage, n, options, ms)) {
            bad = n;
        } else {
            good = n;
            goodMs = ms;
        }
    }
    // capped is 1 only when no count failed, so the limit came from maxCount rather than from the
    // frame time.
    std::printf("count=%d median_ms=%.3f capped=%d\n", good, goodMs, bad == 0 ? 1 : 0);
    return 0;
}

} // namespace bunnymark
