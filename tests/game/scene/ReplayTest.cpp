// The cross-check between the level tool's solver and the game: every level of the shipped
// packs is played headless through the real game core, at 1/60 s frames on the fake clock,
// by the solver's shortest solution. Each must be won in exactly the level's desired moves,
// and the win must reach the pack's progress file.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/FileReader.h"
#include "game/levels/PackFormat.h"
#include "tests/game/scene/SceneFixture.h"
#include "tools/levels/LevelBoard.h"
#include "tools/levels/LevelPack.h"
#include "tools/levels/LevelSolver.h"

namespace {

class ReplayTest : public SceneTest, public testing::WithParamInterface<int> {};

} // namespace

TEST_P(ReplayTest, EveryLevelIsWonByTheSolversShortestPlay)
{
    const int packNumber = GetParam();
    const auto pack =
        levels::readPackFile(std::string(KX_BINARY_DIR) + "/resources/pack" + std::to_string(packNumber) + ".plist");
    ASSERT_TRUE(pack);
    gData* data = gData::getSingleton();
    data->setCurrPack(packNumber);
    FileReader* reader = FileReader::getSingleton();
    ASSERT_FALSE(reader->performNecessaryUpdates(packNumber).isNull());

    for (const auto& [key, level] : pack->levels) {
        SCOPED_TRACE("pack " + std::to_string(packNumber) + " " + key);
        std::vector<std::string> problems;
        const auto board = levels::LevelBoard::make(level, problems);
        ASSERT_TRUE(board);
        const levels::Solution solution = levels::solveLevel(*board);
        ASSERT_TRUE(solution.solvable);

        const int levelNumber = std::stoi(key.substr(5));
        data->setCurrLevel(levelNumber);
        layer()->loadLevel();
        ASSERT_NE(player(), nullptr);
        for (size_t i = 0; i < solution.swipes.size(); ++i) {
            ASSERT_TRUE(settle());
            ASSERT_FALSE(data->tempLevelFinished() || data->tempLevelLost()) << "ended before swipe " << i;
            swipe(solution.swipes[i]);
        }
        ASSERT_TRUE(settle());
        EXPECT_FALSE(data->tempLevelLost());
        ASSERT_TRUE(data->tempLevelFinished()) << "not won";
        EXPECT_EQ(data->levelMoves(), level.desiredMoves);
        EXPECT_EQ(data->levelMoves(), solution.fewestMoves);

        for (int frames = 0; frames < 600 && data->levelMoves() != 0; ++frames)
            frame();
        EXPECT_EQ(reader->fetchStatusForCurrentLevel(levelNumber), 3);
        EXPECT_EQ(reader->fetchBestMovesForCurrentLevel(levelNumber), level.desiredMoves);
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, ReplayTest, testing::Range(0, 9),
                         [](const testing::TestParamInfo<int>& info) { return "pack" + std::to_string(info.param); });
