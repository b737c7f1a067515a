// The bunnymark's measure, shared by every program that takes part: the largest number of
// bunnies that still holds 60 frames a second. A trial sets the stage up for n bunnies, runs
// warm-up frames, then times each of the measured frames on the wall clock (a frame: one fixed
// 1/60 s step of the world, the drawing, and glFinish, so that the rasteriser's work counts);
// n holds when the median frame takes at most 1/60 s in one of up to three attempts (load from
// elsewhere only slows frames down). The search doubles n until it fails, then bisects to
// within 2 %.
//
// Every program takes the same options: --tint, --scale 1|2, --mode NAME, --frames N, and
// prints its result as one line "count=N median_ms=M capped=0|1" (capped: the program's own
// limit on n was reached before the frame time). --count N times N bunnies only, without a
// search (for profiling).
#pragma once

#include <climits>
#include <string>

namespace bunnymark {

struct Options {
    bool tinted = false;
    int scale = 1;
    std::string mode;
    int frames = 40;
    int warmup = 10;
    // 0: search.
    int count = 0;
};

// Exits with a message on an option it does not know.
Options parseOptions(int argc, char** argv);

class Stage {
public:
    virtual ~Stage() = default;
    // Builds the scene for n bunnies (the world reset to its seed).
    virtual void reset(int n) = 0;
    // One frame: step, draw, finish.
    virtual void frame() = 0;
    // The most bunnies the program can draw at all.
    virtual int maxCount() const { return INT_MAX; }
};

// Runs the search and prints the result line; the exit status for main.
int runSearch(Stage& stage, const Options& options);

} // namespace bunnymark
