/*
 * Renders a whole board in each theme and compares the pixels with stored golden images, at 480 x
 * 320 and, in the HD fixture, at 960 x 640 with content scale 2 and the double-resolution art.
 * drawBoard loads and enters the theme, adds its background, places one block of each type and
 * state on a fresh GameLayer, starts the teleport emitter under a fixed random seed, lays a shadow
 * trail while the clock runs a set number of frames, and then draws the theme and reads the
 * framebuffer back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "game/core/GameLayer.h"
#include "game/core/blocks/BonusBlock.h"
#include "game/core/blocks/CornerBlock.h"
#include "game/core/blocks/DoorBlock.h"
#include "game/core/blocks/FatalBlock.h"
#include "game/core/blocks/FireballBlock.h"
#include "game/core/blocks/KeyBlock.h"
#include "game/core/blocks/OneWayBlock.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/blocks/TeleportBlock.h"
#include "game/core/blocks/TunnelBlock.h"
#include "game/core/blocks/VictoryBlock.h"
#include "game/core/blocks/WallBlock.h"
#include "game/core/gData.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// The landscape screen drawn directly (prepareDrawing). The double-resolution art at content
// scale 2.
class ThemeGoldenTest : public GameTest {
protected:
    // The scale multiplies the screen size and sets the content scale: 2 gives 960 x 640 at 2.0.
    explicit ThemeGoldenTest(int scale = 1) : GameTest(kWidth * scale, kHeight * scale, float(scale)), scale_(scale) {}
    void SetUp() override
    {
        GameTest::SetUp();
        // The double-resolution art is switched on only for the scale-2 fixture.
        gData::getSingleton()->setRetinaEnabled(scale_ == 2);
    }
    void TearDown() override
    {
        if (GraphicTheme* theme = gData::getSingleton()->currTheme())
            theme->onExit();
        GameTest::TearDown();
    }
    template <class T>
    BlockType* add(int x, int y, int state = 0)
    {
        auto block = makeBlock<T>();
        layer_->addBlock(block.get(), KxPointMake(float(x), float(y)));
        block->setState(state);
        return block.get();
    }

    // One block of every type and state, the player sliding right over its shadow trail
    // while the teleport emitter plays around it.
    std::vector<uint8_t> drawBoard(int themeId)
    {
        GraphicTheme* theme = useTheme(themeId);
        theme->onEnter();
        theme->addGameBackground();
        layer_ = GameLayer::node();
        gData::getSingleton()->setGameLayer(layer_.get());

        auto* player = static_cast<PlayerBlock*>(add<PlayerBlock>(7, 11));
        player->setCurrMovement(2);
        // Row 8 places seven blocks two cells apart, at x 2, 4, 6, 8, 10, 12 and 14.
        int x = 2;
        add<WallBlock>(x, 8);
        add<VictoryBlock>(x += 2, 8);
        add<FatalBlock>(x += 2, 8);
        add<TunnelBlock>(x += 2, 8, 0);
        add<TunnelBlock>(x += 2, 8, 1);
        add<BonusBlock>(x += 2, 8);
        add<FireballBlock>(x += 2, 8);
        // Row 5 holds the four corner states at x 2 to 8 and the four one-way states at x 12 to
        // 18.
        for (int state = 0; state < 4; ++state) {
            add<CornerBlock>(2 + 2 * state, 5, state);
            add<OneWayBlock>(12 + 2 * state, 5, state);
        }
        // Row 2 holds the three states each of doors at x 2 to 6, keys at 10 to 14 and teleports
        // at 18 to 22.
        for (int state = 0; state < 3; ++state) {
            add<DoorBlock>(2 + 2 * state, 2, state);
            add<KeyBlock>(10 + 2 * state, 2, state);
            add<TeleportBlock>(18 + 2 * state, 2, state);
        }

        // A fixed seed for random() keeps the teleport particles the same on every run, which the
        // pixel comparison needs.
        srandom(20261214);
        theme->startTeleportFor(0.4f);
        tick(0);
        // Twelve frames, 0.2 s, pass before the first shadow.
        frames(12);
        for (int cell = 4; cell <= 6; ++cell) {
            // Shadows go at x 90, 110 and 130 with three frames between them, so each has faded by
            // a different amount when the board is drawn.
            theme->addPlayerShadowAtPos(KxPointMake(cell * 20 + 10, 230));
            frames(3);
        }
        // A zero-length update lets the theme place its emitters on the player without advancing
        // any fade.
        theme->update(0);

        prepareDrawing(kWidth * scale_, kHeight * scale_);
        theme->visit();
        return gl->readPixels();
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            tick(1.0f / 60);
    }

    KxRef<GameLayer> layer_;
    int scale_;
};

class ThemeGoldenHdTest : public ThemeGoldenTest {
protected:
    ThemeGoldenHdTest() : ThemeGoldenTest(2) {}
};

TEST_F(ThemeGoldenTest, TheDoodleBoard)
{
    EXPECT_TRUE(matchesGolden("game/theme_board_doodle", kWidth, kHeight, drawBoard(kThemeIdDoodle)));
}

TEST_F(ThemeGoldenTest, TheFactoryBoard)
{
    EXPECT_TRUE(matchesGolden("game/theme_board_factory", kWidth, kHeight, drawBoard(kThemeIdFactory)));
}

TEST_F(ThemeGoldenHdTest, TheBoardsOnTheDoubleResolutionArt)
{
    EXPECT_TRUE(matchesGolden("game/theme_board_doodle_hd", 2 * kWidth, 2 * kHeight, drawBoard(kThemeIdDoodle)));
    // The doodle board's layer is released and its theme exited before the factory board is drawn
    // in the same test.
    layer_ = nullptr;
    gData::getSingleton()->currTheme()->onExit();
    EXPECT_TRUE(matchesGolden("game/theme_board_factory_hd", 2 * kWidth, 2 * kHeight, drawBoard(kThemeIdFactory)));
}

}  // namespace
