// Writing property lists as the game does, in the default form (XML when it holds every value):
// settings of 15,000 short strings, and a pack's progress file of 20 levels with their stars.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/KxValue.h"

namespace {

KxValue shortStrings()
{
    KxValue settings;
    for (int i = 0; i < 15000; ++i)
        settings.set("key " + std::to_string(i), "value of setting " + std::to_string(i));
    return settings;
}

KxValue progressFile()
{
    KxValue levels = KxValue::Dictionary{};
    for (int level = 1; level <= 20; ++level) {
        KxValue stars = KxValue::Dictionary{};
        for (int star = 1; star <= 3; ++star)
            stars.set("star0" + std::to_string(star),
                      KxValue::Dictionary{{"block type", 7}, {"posX", star}, {"posY", level % 6}, {"myState", star % 2}});
        char key[16];
        // %.2d pads the number to two digits: level 5 gives "level05" and level 20 gives
        // "level20".
        std::snprintf(key, sizeof key, "level%.2d", level);
        // Levels 1 to 4 have status 3, best moves 13 to 16 and best stars 2. Later levels hold -1
        // for best moves and best stars.
        levels.set(key, KxValue::Dictionary{{"status", level < 5 ? 3 : 0},
                                            {"best moves", level < 5 ? 12 + level : -1},
                                            {"best stars", level < 5 ? 2 : -1},
                                            {"desired moves", 10 + level},
                                            {"desired stars", 3},
                                            {"stars", std::move(stars)}});
    }
    return KxValue::Dictionary{{"innerVersion", "1.2"}, {"levels", std::move(levels)}};
}

void BM_WriteShortStrings(benchmark::State& state)
{
    // Built before the loop, so only toPropertyList is timed.
    const KxValue settings = shortStrings();
    // The written result is kept from being optimised away. No format is passed, so the default
    // form is used.
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.toPropertyList());
}
BENCHMARK(BM_WriteShortStrings)->Unit(benchmark::kMicrosecond);

void BM_WriteProgressFile(benchmark::State& state)
{
    const KxValue progress = progressFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(progress.toPropertyList());
}
BENCHMARK(BM_WriteProgressFile)->Unit(benchmark::kMicrosecond);

} // namespace
