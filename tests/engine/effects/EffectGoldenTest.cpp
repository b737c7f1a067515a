#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/KxLayerColor.h"
#include "engine/platform/EAGLView.h"
#include "platform/Screenshot.h"
#include "tests/engine/effects/AsymmetricPicture.h"
#include "tests/engine/effects/EffectCatalogue.h"
#include "tests/engine/effects/EffectViewTest.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/GoldenImage.h"

// Every effect halfway and every transition a quarter, half and three quarters of the way, the
// way the game sets the director up (2D projection, landscape left), as the window shows it;
// one contact sheet a family in the catalogue's order, four effects or one transition a row.
class EffectGoldenTest : public EffectViewTest {
protected:
    // A fresh engine for each picture: no grid, camera or action is left from the last.
    void restart() { restartIn({kKxProjection2D, kKxDeviceOrientationLandscapeLeft, "the game's view"}); }
    platform::Image screen() { return platform::screenshot(*director->openGLView()->renderer()->surface()); }

    platform::Image effectPicture(const EffectCase& effect)
    {
        restart();
        auto scene = KxScene::node();
        scene->addChild(KxLayerColor::layerWithColor({90, 90, 90, 255}));
        KxRef<KxNode> picture = asymmetricPicture(kPaletteA);
        scene->addChild(picture);
        show(scene.get());
        // The shaking effects draw from the shared generator.
        srand(7);
        KxRef<KxActionInterval> action = effect.make();
        action->startWithTarget(picture.get());
        action->update(effect.time);
        render();
        return screen();
    }
    // At a quarter, half and three quarters of the way.
    std::vector<platform::Image> transitionPictures(const TransitionCase& transition)
    {
        restart();
        show(asymmetricScene(kPaletteA).get());
        director->replaceScene(transition.make(kTransitionDuration, asymmetricScene(kPaletteB).get()).get());
        std::vector<platform::Image> pictures;
        // The first frame starts the actions and the second takes their first step, of no time.
        for (int frame = 1; frame <= 47; ++frame) {
            clock->advance(1.0 / 60);
            render();
            if (frame == 17 || frame == 32 || frame == 47)
                pictures.push_back(screen());
        }
        return pictures;
    }
    testing::AssertionResult matchesSheet(const std::string& name, const std::vector<EffectCase>& effects)
    {
        std::vector<platform::Image> pictures;
        for (const EffectCase& effect : effects)
            pictures.push_back(effectPicture(effect));
        return matchesGolden("engine/effects/" + name, contactSheet(pictures, 4, 2));
    }
    testing::AssertionResult matchesSheet(const std::string& name, TransitionFamily family)
    {
        std::vector<platform::Image> pictures;
        for (const TransitionCase& transition : allTransitions())
            if (transition.family == family)
                for (platform::Image& picture : transitionPictures(transition))
                    pictures.push_back(std::move(picture));
        return matchesGolden("engine/effects/" + name, contactSheet(pictures, 3, 2));
    }
};

TEST_F(EffectGoldenTest, VertexEffects)
{
    EXPECT_TRUE(matchesSheet("sheet_vertex_effects", vertexEffects()));
}

TEST_F(EffectGoldenTest, TileEffects)
{
    EXPECT_TRUE(matchesSheet("sheet_tile_effects", tileEffects()));
}

TEST_F(EffectGoldenTest, CameraEffects)
{
    EXPECT_TRUE(matchesSheet("sheet_camera_effects", cameraEffects()));
}

TEST_F(EffectGoldenTest, MovingTransitions)
{
    EXPECT_TRUE(matchesSheet("sheet_transitions_moving", TransitionFamily::Moves));
}

TEST_F(EffectGoldenTest, TurningAndFadingTransitions)
{
    EXPECT_TRUE(matchesSheet("sheet_transitions_turning_fading", TransitionFamily::TurnsAndFades));
}

TEST_F(EffectGoldenTest, TileTransitions)
{
    EXPECT_TRUE(matchesSheet("sheet_transitions_tiles", TransitionFamily::Tiles));
}
