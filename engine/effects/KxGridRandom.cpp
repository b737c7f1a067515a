/*
 * Random helpers for the effects built on rand and srand: offsets in a range, optional reseeding
 * and in-place shuffles of index orders.
 */
#include "KxGridRandom.h"

#include <cstdlib>
#include <numeric>
#include <utility>

float kxRandomOffset(int range)
{
    // Example: a range of 3 gives rand() % 6, from 0 to 5, minus 3, which is -3 to 2.
    return float(rand() % (range * 2) - range);
}

void kxReseed(int seed)
{
    if (seed != -1)
        srand(unsigned(seed));
}

void kxShuffle(std::vector<int>& array, int count)
{
    for (int k = count - 1; k >= 0; --k) {
        int m = rand() % (k + 1);
        std::swap(array[size_t(k)], array[size_t(m)]);
    }
}

std::vector<int> kxShuffledOrder(int count)
{
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    kxShuffle(order, count);
    return order;
}
