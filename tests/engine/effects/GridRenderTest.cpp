#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/KxLayerColor.h"
#include "engine/core/KxScene.h"
#include "engine/effects/KxActionCamera.h"
#include "engine/effects/KxFadeOutTiles.h"
#include "engine/effects/KxFlip3D.h"
#include "engine/effects/KxPageTurn3D.h"
#include "engine/effects/KxSplit.h"
#include "engine/effects/KxStopGrid.h"
#include "engine/effects/KxTiledGrid3D.h"
#include "engine/effects/KxWaves3D.h"
#include "engine/platform/KxDirectorIOS.h"
#include "engine/support/KxPointExtension.h"
#include "tests/engine/effects/AsymmetricPicture.h"
#include "tests/engine/effects/EffectViewTest.h"

namespace {

const View& kPortrait2D = kProjectionsAndOrientations[0];
// The other orientations, and the game's view at the high-resolution scale.
const View kMoreViews[] = {
    {kKxProjection2D, kKxDeviceOrientationPortraitUpsideDown, "2D upside down"},
    {kKxProjection2D, kKxDeviceOrientationLandscapeRight, "2D landscape right"},
    {kKxProjection3D, kKxDeviceOrientationPortraitUpsideDown, "3D upside down"},
    {kKxProjection3D, kKxDeviceOrientationLandscapeRight, "3D landscape right"},
    {kKxProjection2D, kKxDeviceOrientationLandscapeLeft, "2D landscape left at scale 2", 2},
};

constexpr kxColor3B kGrey = {90, 90, 90};

// A point of the window and the part of the picture it shows (Behind: the grey under it).
struct Spot {
    float x, y;
    Part part;
};

// The four quarters and the mark, where the flat picture has them.
const std::vector<Spot> kInPlace = {{0.15f, 0.15f, Part::BottomLeft},
                                    {0.85f, 0.15f, Part::BottomRight},
                                    {0.15f, 0.85f, Part::TopLeft},
                                    {0.85f, 0.85f, Part::TopRight},
                                    {0.3f, 0.7f, Part::Mark}};

testing::AssertionResult showsSpot(const platform::Image& frame, const Spot& spot)
{
    return showsAt(frame, spot.x, spot.y, spot.part == Part::Behind ? kGrey : colourOf(kPaletteA, spot.part));
}

}  // namespace

// The asymmetric picture over a grey layer, in a chosen projection and orientation; the
// effects run on the picture's node.
class GridRenderTest : public EffectViewTest {
protected:
    void build(const View& view)
    {
        picture = nullptr;
        restartIn(view);
        auto scene = KxScene::node();
        scene->addChild(KxLayerColor::layerWithColor({kGrey.r, kGrey.g, kGrey.b, 255}));
        picture = asymmetricPicture(kPaletteA);
        scene->addChild(picture);
        show(scene.get());
    }
    void TearDown() override
    {
        picture = nullptr;
        EffectViewTest::TearDown();
    }

    // The second frame with the effect started and updated at t.
    platform::Image renderAt(KxFiniteTimeAction* effect, float t)
    {
        effect->startWithTarget(picture.get());
        effect->update(t);
        render();
        return render();
    }

    KxRef<KxNode> picture;
};

TEST_F(GridRenderTest, FlatGridShowsThePictureInPlaceInEveryViewAndProjection)
{
    std::vector<View> views(std::begin(kProjectionsAndOrientations), std::end(kProjectionsAndOrientations));
    views.insert(views.end(), std::begin(kMoreViews), std::end(kMoreViews));
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        build(view);
        KxSize s = director->winSize();
        kxGridSize cells = s.width > s.height ? kxGridSize{15, 10} : kxGridSize{10, 15};
        platform::Image flat = renderAt(KxWaves3D::actionWithWaves(2, 0, cells, 1).get(), 0.3f);
        for (const Spot& spot : kInPlace)
            EXPECT_TRUE(showsSpot(flat, spot));
    }
}

TEST_F(GridRenderTest, StoppedGridDrawsThePictureDirectly)
{
    build(kPortrait2D);
    platform::Image plain = render();
    renderAt(KxWaves3D::actionWithWaves(2, 40, {10, 15}, 1).get(), 0.3f);
    platform::Image stopped = renderAt(KxStopGrid::action().get(), 1);
    EXPECT_FALSE(picture->grid()->active());
    EXPECT_EQ(stopped.pixels(), plain.pixels());
}

// What the nodes around a grid node show: the grey and a patch drawn before it, a patch drawn
// after it, and the bare window where nothing is drawn.
TEST_F(GridRenderTest, NodesDrawnBeforeAndAfterAGridNodeStayOverManyFrames)
{
    for (const View& view : kProjectionsAndOrientations) {
        SCOPED_TRACE(view.name);
        build(view);
        KxSize s = director->winSize();
        auto scene = KxScene::node();
        // Leaves the top tenth of the window bare.
        scene->addChild(KxLayerColor::layerWithColor({kGrey.r, kGrey.g, kGrey.b, 255}, s.width, s.height * 0.9f));
        auto before = KxLayerColor::layerWithColor({0, 200, 210, 255}, s.width * 0.2f, s.height * 0.2f);
        scene->addChild(before);
        picture = asymmetricPicture(kPaletteA);
        picture->setScale(0.5f);
        scene->addChild(picture);
        auto after = KxLayerColor::layerWithColor({210, 40, 200, 255}, s.width * 0.2f, s.height * 0.2f);
        after->setPosition(kxp(s.width * 0.8f, 0));
        scene->addChild(after);
        show(scene.get());
        KxRef<KxAction> waves = KxWaves3D::actionWithWaves(2, 10, {12, 12}, 1);
        picture->runAction(static_cast<KxFiniteTimeAction*>(waves.get()));
        for (int frame = 1; frame <= 4; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            clock->advance(1.0 / 60);
            platform::Image shown = render();
            EXPECT_TRUE(showsAt(shown, 0.1f, 0.1f, {0, 200, 210})) << "before";
            EXPECT_TRUE(showsAt(shown, 0.9f, 0.1f, {210, 40, 200})) << "after";
            EXPECT_TRUE(showsAt(shown, 0.5f, 0.82f, kGrey)) << "the grey around the picture";
            EXPECT_TRUE(showsAt(shown, 0.4f, 0.4f, kPaletteA.bottomLeft)) << "the picture";
            Rgba bare = colourAt(shown, 0.5f, 0.97f);
            EXPECT_EQ(bare, (Rgba{0, 0, 0, 255})) << "the window's own opaque black";
        }
    }
}

// Effects whose picture no flip or turn of the whole can fake, at times where they are exact.
TEST_F(GridRenderTest, EffectsMoveEachPartOfThePictureWhereTheyShould)
{
    using P = Part;
    struct Case {
        const char* name;
        std::function<KxRef<KxActionInterval>()> make;
        float t;
        std::vector<Spot> spots;
    };
    auto cells = [this] {
        KxSize s = director->winSize();
        return s.width > s.height ? kxGridSize{18, 12} : kxGridSize{12, 18};
    };
    const Case cases[] = {
        // Turned over about the vertical axis: mirrored left to right.
        {"FlipX3D", [] { return KxFlipX3D::actionWithDuration(1); }, 1,
         {{0.15f, 0.15f, P::BottomRight}, {0.85f, 0.15f, P::BottomLeft}, {0.7f, 0.7f, P::Mark}}},
        {"FlipY3D", [] { return KxFlipY3D::actionWithDuration(1); }, 1,
         {{0.15f, 0.15f, P::TopLeft}, {0.85f, 0.85f, P::BottomRight}, {0.3f, 0.3f, P::Mark}}},
        // The eye gone round behind the picture: mirrored left to right about its centre.
        {"OrbitCamera", [] { return KxOrbitCamera::actionWithDuration(1, 1, 0, 0, 180, 0, 0); }, 1,
         {{0.15f, 0.15f, P::BottomRight}, {0.85f, 0.85f, P::TopLeft}, {0.7f, 0.7f, P::Mark}}},
        // Gone from the bottom-left corner; the top-right corner whole.
        {"FadeOutTRTiles", [&] { return KxFadeOutTRTiles::actionWithSize(cells(), 1); }, 0.5f,
         {{0.08f, 0.08f, P::Behind}, {0.92f, 0.92f, P::TopRight}, {0.92f, 0.4f, P::BottomRight}}},
        // Columns apart by half the window: the middle one up, the others down.
        {"SplitCols", [] { return KxSplitCols::actionWithCols(3, 1); }, 0.5f,
         {{0.15f, 0.25f, P::TopLeft}, {0.15f, 0.75f, P::Behind}, {0.45f, 0.75f, P::BottomLeft},
          {0.85f, 0.25f, P::TopRight}}},
        // Rows apart by half the window: the middle one right, the others left.
        {"SplitRows", [] { return KxSplitRows::actionWithRows(3, 1); }, 0.5f,
         {{0.25f, 0.15f, P::BottomRight}, {0.75f, 0.15f, P::Behind}, {0.75f, 0.45f, P::BottomLeft},
          {0.25f, 0.85f, P::TopRight}}},
        // Curling up from the bottom-right corner.
        {"PageTurn3D", [&] { return KxPageTurn3D::actionWithSize(cells(), 1); }, 0.5f,
         {{0.15f, 0.85f, P::TopLeft}, {0.92f, 0.08f, P::Behind}}},
    };
    for (const View& view : kProjectionsAndOrientations)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(view.name) + ", " + c.name);
            build(view);
            platform::Image shown = renderAt(c.make().get(), c.t);
            for (const Spot& spot : c.spots)
                EXPECT_TRUE(showsSpot(shown, spot));
        }
}

// The left tile, drawn first, lifted towards the eye and moved right over the right one.
TEST_F(GridRenderTest, NearerCellsCoverFartherOnesWhateverTheMeshOrder)
{
    for (const View& view : kProjectionsAndOrientations) {
        SCOPED_TRACE(view.name);
        build(view);
        KxRef<KxTiledGrid3D> grid = KxTiledGrid3D::gridWithSize({2, 1});
        picture->setGrid(grid.get());
        grid->setActive(true);
        float shift = director->winSizeInPixels().width * 0.1f;
        kxQuad3 left = grid->originalTile({0, 0});
        for (kxVertex3F* corner : {&left.bl, &left.br, &left.tl, &left.tr}) {
            corner->x += shift;
            corner->z += 100;
        }
        grid->setTile({0, 0}, left);
        platform::Image shown = render();
        EXPECT_TRUE(showsSpot(shown, {0.56f, 0.25f, Part::BottomLeft}));
        EXPECT_TRUE(showsSpot(shown, {0.8f, 0.25f, Part::BottomRight}));
    }
}
