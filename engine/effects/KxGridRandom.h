// The random draws of the grid effects, all from the process-wide C generator (rand), so a
// seeded effect replays exactly and effects share the generator with everyone else.
#pragma once

#include <vector>

// rand() mod (2 * range) - range: an integer from -range to range - 1. range must be >= 1.
float kxRandomOffset(int range);
// Reseeds the generator (srand) unless the seed is -1.
void kxReseed(int seed);
// For k from count - 1 down to 0: swaps entry k with entry rand() mod (k + 1).
void kxShuffle(std::vector<int>& array, int count);
// 0 ... count - 1 in an order shuffled as above.
std::vector<int> kxShuffledOrder(int count);
