/*
 * Checks completion scores computed from progress entries. progress::levelCompletion gives each
 * level a score from 0 to 1, and progress::packCompletion averages a pack's levels onto 0 to 100.
 */
#include <gtest/gtest.h>

#include "game/levels/PackFormat.h"
#include "game/levels/ProgressFile.h"

namespace {

// Builds one level's progress entry. By default no stars were collected (-1) and the level holds
// none (0).
KxValue entry(int status, int bestMoves, int desiredMoves, int bestStars = -1, int desiredStars = 0)
{
    KxValue e = KxValue::Dictionary{};
    e.set("status", status);
    e.set("best moves", bestMoves);
    e.set("desired moves", desiredMoves);
    e.set("best stars", bestStars);
    e.set("desired stars", desiredStars);
    return e;
}

} // namespace

TEST(CompletionTest, LevelCompletionCombinesMovesAndStars)
{
    struct Case {
        const char* what;
        KxValue entry;
        float expected;
    };
    // With no stars in a level, moves count whole and lose 0.1 per move over target: 3 over gives
    // 0.7, and 12 over clamps to 0. With stars, moves and stars weigh 0.5 each, so 1 over with 2
    // of 3 stars gives 0.45 + 0.333. Status 2 scores 1 and status 0 scores 0.
    const Case cases[] = {
        {"never won, no stars", entry(1, -1, 10), 0},
        {"never won, 2 of 3 stars", entry(1, -1, 10, 2, 3), 0.5f * 2 / 3},
        {"on target", entry(3, 10, 10), 1},
        {"under target", entry(3, 8, 10), 1},
        {"3 over", entry(3, 13, 10), 0.7f},
        {"12 over", entry(3, 22, 10), 0},
        {"1 over, 2 of 3 stars", entry(3, 11, 10, 2, 3), 0.5f * 0.9f + 0.5f * 2 / 3},
        {"skipped", entry(2, 40, 10, 0, 3), 1},
        {"added by an update", entry(0, 0, 10), 0},
        {"more stars than the level has", entry(3, 10, 10, 7, 2), 1},
        {"missing everything", KxValue::Dictionary{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(progress::levelCompletion(c.entry), c.expected, 1e-5) << c.what;
}

TEST(CompletionTest, PackCompletionSumsLevelsScaledTo100)
{
    KxValue progressFile = KxValue::Dictionary{};
    KxValue levels = KxValue::Dictionary{};
    // Ten levels: 1 to 5 won on target, 6 skipped and the rest locked, giving (5 + 1) / 10 * 100 =
    // 60.
    for (int i = 1; i <= 10; ++i)
        levels.set(pack::levelKey(i), i <= 5 ? entry(3, 7, 7) : entry(0, -1, 7));
    levels.set(pack::levelKey(6), entry(2, -1, 7));
    progressFile.set("levels", levels);
    EXPECT_NEAR(progress::packCompletion(progressFile), 60, 1e-4);

    // Level 6 won 5 over its 7 scores 0.5, so the pack gives (5 + 0.5) / 10 * 100 = 55.
    levels.set(pack::levelKey(6), entry(3, 12, 7));
    progressFile.set("levels", levels);
    EXPECT_NEAR(progress::packCompletion(progressFile), 55, 1e-4);

    // A null file and an empty levels dictionary both score 0.
    EXPECT_EQ(progress::packCompletion(KxValue()), 0);
    EXPECT_EQ(progress::packCompletion(KxValue(KxValue::Dictionary{{"levels", KxValue::Dictionary{}}})), 0);
}
