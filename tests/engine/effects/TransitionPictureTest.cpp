/*
 * Renders every catalogued transition between two asymmetric pictures, in each projection and
 * orientation, and checks sampled points against colours mixed from the two palettes. One instance
 * runs per catalogue entry, named after it. start() shows the picture in palette A, installs the
 * transition to palette B and draws one frame; frame() counts frames so frameAt can wait for a
 * fraction of kTransitionDuration. Effects with random tiles also get a check that each tile shows
 * one picture or the other, and every run ends by checking that only the new picture remains after
 * the hand-over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/KxDirector.h"
#include "engine/effects/KxTransitionTiles.h"
#include "tests/engine/effects/AsymmetricPicture.h"
#include "tests/engine/effects/EffectCatalogue.h"
#include "tests/engine/effects/EffectViewTest.h"

namespace {

// Mixes the part's colour in both palettes channel by channel with the probe's weights and rounds;
// weights 1 and 0 give palette A's colour, 0.5 and 0.5 turn channels of 200 and 100 into 150.
kxColor3B expectedColour(const Probe& probe)
{
    kxColor3B a = colourOf(kPaletteA, probe.part), b = colourOf(kPaletteB, probe.part);
    auto mix = [&](uint8_t outChannel, uint8_t inChannel) {
        return uint8_t(std::lround(outChannel * probe.out + inChannel * probe.in));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

testing::AssertionResult showsProbe(const platform::Image& frame, const Probe& probe)
{
    return showsAt(frame, probe.x, probe.y, expectedColour(probe));
}

}  // namespace

class TransitionPictureTest : public EffectViewTest, public testing::WithParamInterface<TransitionCase> {
protected:
    // The running scene A in that view; then the transition to B is installed and drawn once.
    void start(const View& view)
    {
        in = nullptr;
        restartIn(view);
        show(asymmetricScene(kPaletteA).get());
        in = asymmetricScene(kPaletteB);
        // frames is reset after the transition is installed, so the first frame() below counts as
        // 1.
        director->replaceScene(GetParam().make(kTransitionDuration, in.get()).get());
        frames = 0;
        frame();
    }
    void TearDown() override
    {
        in = nullptr;
        EffectViewTest::TearDown();
    }
    platform::Image frame()
    {
        clock->advance(1.0 / 60);
        ++frames;
        return render();
    }
    // The frame at that fraction of the duration: the actions start on the transition's first
    // frame and take their first step, of no time, on the second.
    platform::Image frameAt(float time)
    {
        platform::Image picture;
        // Waits until frame round(time * duration * 60) + 2; time 0 means frame 2, the first with
        // a step. If frames is already past the target, the loop does not run and a
        // default-constructed Image is returned, so checkpoints must come in rising order.
        while (frames < int(std::lround(time * kTransitionDuration * 60)) + 2)
            picture = frame();
        return picture;
    }
    void expectBothPicturesInTheirTiles(const platform::Image& picture)
    {
        // One probe goes to the centre of each tile of the transition grid.
        kxGridSize tiles = kxTransitionTileGrid();
        int outgoing = 0, incoming = 0;
        for (int i = 0; i < tiles.x; ++i)
            for (int j = 0; j < tiles.y; ++j) {
                float x = (float(i) + 0.5f) / float(tiles.x), y = (float(j) + 0.5f) / float(tiles.y);
                Part part = partAt(x, y);
                // Probe fields are x, y, part and the weights of the outgoing and incoming
                // pictures.
                bool isOut = showsProbe(picture, {x, y, part, 1, 0});
                bool isIn = showsProbe(picture, {x, y, part, 0, 1});
                EXPECT_TRUE(isOut || isIn) << "tile " << i << ", " << j << " shows neither picture's " << int(part);
                outgoing += isOut;
                incoming += isIn;
            }
        // At least one tile must show each picture, so a half-done effect has not turned all tiles
        // the same way.
        EXPECT_GT(outgoing, 0);
        EXPECT_GT(incoming, 0);
    }

    KxRef<KxScene> in;
    int frames = 0;
};

TEST_P(TransitionPictureTest, ShowsBothPicturesWhereItPutsThemThenOnlyTheNewOne)
{
    const TransitionCase& transition = GetParam();
    for (const View& view : kProjectionsAndOrientations) {
        SCOPED_TRACE(view.name);
        start(view);
        for (const Checkpoint& checkpoint : transition.checkpoints) {
            SCOPED_TRACE("at " + std::to_string(checkpoint.time));
            platform::Image picture = frameAt(checkpoint.time);
            for (const Probe& probe : checkpoint.probes)
                EXPECT_TRUE(showsProbe(picture, probe));
        }
        if (transition.randomTiles)
            expectBothPicturesInTheirTiles(frameAt(0.5f));
        // The cap of 100 frames bounds the wait; the ASSERT then stops this parameter if no
        // hand-over happened.
        while (director->runningScene() != in.get() && frames < 100)
            frame();
        ASSERT_EQ(director->runningScene(), in.get());
        platform::Image last = frame();
        // Four quadrants and the mark, all weighted fully to the incoming picture.
        for (const Probe& probe : {Probe{0.15f, 0.15f, Part::BottomLeft, 0, 1}, Probe{0.85f, 0.15f, Part::BottomRight, 0, 1},
                                   Probe{0.15f, 0.85f, Part::TopLeft, 0, 1}, Probe{0.85f, 0.85f, Part::TopRight, 0, 1},
                                   Probe{0.3f, 0.7f, Part::Mark, 0, 1}})
            EXPECT_TRUE(showsProbe(last, probe)) << "after the hand-over";
    }
}

// Each instance is named after its catalogue entry, so failures name the effect.
INSTANTIATE_TEST_SUITE_P(Every, TransitionPictureTest, testing::ValuesIn(allTransitions()),
                         [](const testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });
