#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/KxLayerColor.h"
#include "engine/core/KxScene.h"
#include "engine/effects/KxFadeOutTiles.h"
#include "engine/effects/KxStopGrid.h"
#include "engine/effects/KxWaves3D.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/platform/KxDirectorIOS.h"
#include "engine/support/KxPointExtension.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

// A 128 x 128 picture of 16-pixel squares, red and blue, crossed by a yellow diagonal.
KxRef<KxTexture2D> checkerTexture()
{
    std::vector<uint8_t> rgba(128 * 128 * 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            uint8_t* p = &rgba[size_t(y * 128 + x) * 4];
            bool red = (x / 16 + y / 16) % 2 == 0;
            bool line = x - y >= -3 && x - y <= 3;
            p[0] = line ? 250 : red ? 220 : 40;
            p[1] = line ? 220 : red ? 50 : 80;
            p[2] = line ? 30 : red ? 40 : 210;
            p[3] = 255;
        }
    auto texture = kxMake<KxTexture2D>();
    texture->initWithData(rgba.data(), kKxTexture2DPixelFormat_RGBA8888, 128, 128, KxSizeMake(128, 128));
    return texture;
}

}  // namespace

// A grey window with the picture at its centre, twice its size, on a layer the effects run on
// (portrait unless a test builds it again in another orientation).
class GridRenderTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        if (!HasFatalFailure())
            build(kKxDeviceOrientationPortrait);
    }
    void build(int orientation)
    {
        if (director->runningScene()) {
            director->end();
            SceneRenderTest::TearDown();
            SceneRenderTest::SetUp();
        }
        attach(1, orientation);
        KxSize window = director->winSize();
        auto scene = KxScene::node();
        scene->addChild(KxLayerColor::layerWithColor({90, 90, 90, 255}));
        layer = KxNode::node();
        auto sprite = KxSprite::spriteWithTexture(checkerTexture().get());
        sprite->setPosition(kxp(window.width / 2, window.height / 2));
        sprite->setScale(2);
        layer->addChild(sprite);
        scene->addChild(layer);
        plain = show(scene.get());
    }
    void TearDown() override
    {
        layer = nullptr;
        SceneRenderTest::TearDown();
    }

    // The frame with the effect started and updated at t.
    platform::Image renderAt(KxFiniteTimeAction* effect, float t)
    {
        effect->startWithTarget(layer.get());
        effect->update(t);
        return render();
    }

    KxRef<KxNode> layer;
    platform::Image plain;
};

TEST_F(GridRenderTest, PictureThroughWaves3D)
{
    EXPECT_TRUE(matchesGolden("engine/effects/waves3d",
                              renderAt(KxWaves3D::actionWithWaves(2, 40, {10, 15}, 1).get(), 0.3f)));
}

TEST_F(GridRenderTest, PictureThroughFadeOutTiles)
{
    EXPECT_TRUE(matchesGolden("engine/effects/fade_out_tr_tiles",
                              renderAt(KxFadeOutTRTiles::actionWithSize({8, 12}, 1).get(), 0.6f)));
}

namespace {

// The share of channel values that differ by more than 8.
double differingShare(const platform::Image& a, const platform::Image& b)
{
    size_t differing = 0;
    for (size_t k = 0; k < a.pixels().size(); ++k)
        differing += std::abs(int(a.pixels()[k]) - int(b.pixels()[k])) > 8;
    return double(differing) / double(a.pixels().size());
}

}  // namespace

TEST_F(GridRenderTest, FlatGridShowsThePictureInPlaceAndAStoppedGridDrawsDirectly)
{
    // Through the perspective mesh the picture lands where it was drawn, give or take the
    // filtering of its edges.
    platform::Image flat = renderAt(KxWaves3D::actionWithWaves(2, 0, {10, 15}, 1).get(), 0.3f);
    ASSERT_EQ(flat.pixels().size(), plain.pixels().size());
    EXPECT_LT(differingShare(flat, plain), 0.02);
    platform::Image stopped = renderAt(KxStopGrid::action().get(), 1);
    EXPECT_FALSE(layer->grid()->active());
    EXPECT_EQ(differingShare(stopped, plain), 0);
}

TEST_F(GridRenderTest, FlatGridFollowsTheLandscapeOrientation)
{
    build(kKxDeviceOrientationLandscapeLeft);
    platform::Image flat = renderAt(KxWaves3D::actionWithWaves(2, 0, {15, 10}, 1).get(), 0.3f);
    ASSERT_EQ(flat.pixels().size(), plain.pixels().size());
    EXPECT_LT(differingShare(flat, plain), 0.02);
}
