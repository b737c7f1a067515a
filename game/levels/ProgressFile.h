// The progress file of a pack, as pure operations on its dictionary: checking the shape of
// one read from disk, making a fresh one from a pack's levels, rebuilding it for a newer pack
// (statuses, best moves and collected stars carried over), recording a won level, and the
// completion numbers built on it. FileReader does the reading and writing around these.
//
// A progress dictionary holds "innerVersion" and "levels"; each level entry ("level%.2d")
// holds "status" (0 locked, 1 new, 2 skipped, 3 completed), "best moves" and "best stars"
// (-1 in a new file; below 1 means never won), "desired moves", "desired stars" and "stars",
// one entry per star block ("star%.2d" from 1) whose "myState" is 1 once collected.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/KxGeometry.h"
#include "platform/KxValue.h"

namespace progress {

// Level status codes.
inline constexpr int kLocked = 0;
inline constexpr int kNew = 1;
inline constexpr int kSkipped = 2;
inline constexpr int kCompleted = 3;

// A pack holds at most this many levels, opened one by one.
inline constexpr int kMaxLevels = 20;

// The progress dictionary in the bytes, or null (with a logged error) when they are not a
// property list shaped as one: a dictionary whose "levels" is a dictionary of dictionaries,
// each "stars" (when present) a dictionary of dictionaries.
KxValue read(std::span<const uint8_t> bytes);
bool hasProgressShape(const KxValue& value);

// A fresh "levels" dictionary for a pack's "levels": level01 new, the others locked, no best
// results, the desired moves and the level's stars in block order.
KxValue generate(const KxValue& packLevels);
// The "levels" of the old progress rebuilt for a newer pack's "levels" (see FileReader).
KxValue regenerate(const KxValue& oldProgress, const KxValue& newPackLevels);

// Records a win of level in the progress dictionary: completed, the next level (up to level
// kMaxLevels) opened when locked, the best moves, the collected stars (board column and row of each)
// and the best stars. False, changing nothing, when the level has no entry.
bool recordWin(KxValue& progress, int level, int moves, const std::vector<KxPoint>& collectedStars);
// The best-moves part and the stars part of recordWin alone; false when the level has no entry.
bool recordBestMoves(KxValue& progress, int level, int moves);
bool recordStars(KxValue& progress, int level, const std::vector<KxPoint>& collectedStars);

// The completion of one level entry, 0 to 1 (a skipped level is 1).
float levelCompletion(const KxValue& entry);
// The completion of a pack's progress dictionary, 0 to 100; 0 for no levels.
float packCompletion(const KxValue& progressDictionary);

} // namespace progress
