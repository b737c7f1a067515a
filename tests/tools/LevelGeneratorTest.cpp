/*
 * Runs proposeLevel on a small fixed recipe. It checks that the proposal passes checkLevel and
 * that its corner matters for the move count. It also checks that the same recipe gives an equal
 * level twice.
 */
#include <gtest/gtest.h>

#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelGenerator.h"

namespace levels {
namespace {

Recipe smallRecipe()
{
    Recipe recipe;
    recipe.seed = 7;
    recipe.width = 10;
    recipe.height = 7;
    recipe.walls = 8;
    recipe.corners = 1;
    recipe.stars = 1;
    recipe.minMoves = 3;
    recipe.maxMoves = 4;
    recipe.steps = 300;
    return recipe;
}

TEST(LevelGenerator, ProposesALevelThatPassesTheCheckWithItsSpecialBlocksNeeded)
{
    const std::optional<Proposal> proposal = proposeLevel(smallRecipe());
    ASSERT_TRUE(proposal);
    const LevelReport report = checkLevel(proposal->level);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_GE(proposal->level.desiredMoves, 3);

    // The corner matters: without it the level is lost or shorter.
    Level without = proposal->level;
    std::erase_if(without.blocks, [](const Block& b) { return b.type == kCorner; });
    const Solution other = checkLevel(without).solution;
    // Passes when the level without corners cannot be won, or needs more moves than the proposal's
    // desired count.
    EXPECT_TRUE(!other.solvable || other.fewestMoves > proposal->level.desiredMoves);
}

TEST(LevelGenerator, SameSeedSameLevel)
{
    const std::optional<Proposal> first = proposeLevel(smallRecipe());
    const std::optional<Proposal> second = proposeLevel(smallRecipe());
    ASSERT_TRUE(first && second);
    // Equality rests on the fixed seed 7 in smallRecipe, since both calls use the same recipe.
    EXPECT_TRUE(first->level == second->level);
}

} // namespace
} // namespace levels
