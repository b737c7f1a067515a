#include <gtest/gtest.h>

#include "game/core/GameLayer.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/screens/PauseLayer.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

// The pause and results boxes as the director draws them over the play screen.
class BoxesScreenTest : public ScreenTest {
protected:
    explicit BoxesScreenTest(float scale = 1) : ScreenTest(scale) {}
    static GameLayer* game() { return data()->gameLayer(); }
    // Level 1 of the first pack, as the lists start it.
    void play()
    {
        data()->setCurrPack(0);
        data()->setCurrLevel(1);
        game()->loadLevel();
        director_->replaceScene(data()->gameScene());
        frame();
    }
};

class BoxesScreenHdTest : public BoxesScreenTest {
protected:
    BoxesScreenHdTest() : BoxesScreenTest(2) {}
};

TEST_F(BoxesScreenTest, AWinInTheDesiredMovesWithItsAwardAndStamp)
{
    play();
    data()->setLevelMoves(2);
    game()->setLevelFinished(true);
    wait(3);
    ASSERT_EQ(game()->afterLevelLayer()->parent(), game());
    EXPECT_TRUE(matchesGolden("game/results_win", screen()));
}

TEST_F(BoxesScreenHdTest, ALossAtDoubleResolution)
{
    play();
    game()->setLevelLost(true);
    wait(1);
    EXPECT_TRUE(matchesGolden("game/results_lost_hd", screen()));
}

TEST_F(BoxesScreenTest, ThePauseBoxFromTheHeadUpDisplaysButton)
{
    play();
    tap(10, 310);
    ASSERT_EQ(game()->pauseLayer()->parent(), game());
    wait(1);
    const platform::Image shot = screen();
    EXPECT_TRUE(matchesGolden("game/pause", shot));
    // The dimmed play screen is shown as it is, not as the alpha blending left behind.
    int seeThrough = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            seeThrough += shot.pixel(x, y)[3] != 255;
    EXPECT_EQ(seeThrough, 0);
    tap(240, 100);
    EXPECT_EQ(game()->pauseLayer()->parent(), nullptr);
}

TEST_F(BoxesScreenHdTest, ThePauseBoxAtDoubleResolution)
{
    play();
    game()->pauseOn();
    wait(1);
    EXPECT_TRUE(matchesGolden("game/pause_hd", screen()));
}

} // namespace
