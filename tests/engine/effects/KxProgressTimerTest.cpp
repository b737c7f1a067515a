/*
 * Tests the progress timer, a node that draws only the part of a sprite's texture chosen by a
 * percentage. A radial timer draws a fan swept about the centre, and a bar timer draws a strip
 * growing from one side. Each test sets a type and a percentage on a timer over a 64 x 64
 * four-colour texture. It then compares the generated vertices, as pixel positions, texture
 * coordinates with v running down and colours, against worked values. Setting the percentage
 * rebuilds the vertices, while changing the type or sprite clears them. Progress actions and one
 * rendered golden image are checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/effects/KxActionProgressTimer.h"
#include "engine/effects/KxProgressTimer.h"
#include "engine/support/KxDrawCalls.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

// A texture of four coloured quadrants (red top-left, green top-right, blue bottom-left,
// yellow bottom-right): content width x height pixels in a texture of the next powers of two.
KxRef<KxTexture2D> quadrants(uint32_t width, uint32_t height, uint32_t wide, uint32_t high)
{
    std::vector<uint8_t> pixels(size_t(wide) * high * 4);
    for (uint32_t y = 0; y < high; ++y)
        for (uint32_t x = 0; x < wide; ++x) {
            // Columns and rows from half the content size onward count as right and bottom,
            // padding past the content included; row 0 is the top of the picture.
            bool right = x >= width / 2, bottom = y >= height / 2;
            uint8_t* p = &pixels[(size_t(y) * wide + x) * 4];
            // Red goes to top-left and bottom-right, green to the right half and blue to
            // bottom-left only, so top-right is green and bottom-right yellow.
            p[0] = bottom == right ? 255 : 0;
            p[1] = right ? 255 : 0;
            p[2] = bottom && !right ? 255 : 0;
            p[3] = 255;
        }
    auto texture = kxMake<KxTexture2D>();
    // The content size is passed apart from the pixel size, so the picture can fill only part of
    // the texture.
    texture->initWithData(pixels.data(), kKxTexture2DPixelFormat_RGBA8888, wide, high,
                          KxSize{float(width), float(height)});
    return texture;
}

struct Vertex {
    float x, y, u, v;
};

class KxProgressTimerTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        texture = quadrants(64, 64, 64, 64);
    }
    KxRef<KxProgressTimer> timer(int32_t type, float percent)
    {
        auto t = KxProgressTimer::progressWithTexture(texture.get());
        t->setType(type);
        t->setPercentage(percent);
        return t;
    }
    // Copies the position and texture coordinates of each generated vertex; colours are left out.
    static std::vector<Vertex> vertices(const KxProgressTimer* t)
    {
        std::vector<Vertex> out;
        for (int i = 0; i < t->vertexDataCount(); ++i) {
            const kxV2F_C4F_T2F& v = t->vertexData()[i];
            out.push_back({v.vertices.x, v.vertices.y, v.texCoords.u, v.texCoords.v});
        }
        return out;
    }
    KxRef<KxTexture2D> texture;
};

void expectVertex(const Vertex& actual, const Vertex& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.u, expected.u, 1e-5f);
    EXPECT_NEAR(actual.v, expected.v, 1e-5f);
}

}  // namespace

TEST_F(KxProgressTimerTest, ANewTimerIsEmptyAndDrawsNothing)
{
    auto t = KxProgressTimer::progressWithTexture(texture.get());
    EXPECT_EQ(t->type(), kKxProgressRadialCounterClockwise);
    EXPECT_EQ(t->percentage(), 0);
    EXPECT_EQ(t->anchorPoint(), (KxPoint{0.5f, 0.5f}));
    EXPECT_EQ(t->contentSize(), (KxSize{64, 64}));
    t->setPercentage(0);
    // At 0 percent nothing is covered, so no vertices are made and draw issues no draw call.
    EXPECT_EQ(t->vertexDataCount(), 0);
    uint64_t before = kxDrawCallCounter;
    t->draw();
    EXPECT_EQ(kxDrawCallCounter, before);
    // A file that does not exist yields null rather than a timer.
    EXPECT_EQ(KxProgressTimer::progressWithFile("no such picture.png"), nullptr);
}

TEST_F(KxProgressTimerTest, RadialFansRunThroughThePassedCorners)
{
    // Positions in pixels of the 64 x 64 texture, texture coordinates with v down.
    Vertex centre{32, 32, 0.5f, 0.5f}, top{32, 64, 0.5f, 0};
    Vertex topRight{64, 64, 1, 0}, bottomRight{64, 0, 1, 1}, bottomLeft{0, 0, 0, 1}, topLeft{0, 64, 0, 0};
    // A fan starts at the centre and the top middle, lists each corner the sweep has passed, and
    // ends where the percentage reaches. At 10 percent clockwise the sweep is 36 degrees past the
    // top and still on the top edge: x = 32 + 32 * tan 36° ≈ 55.249 and u = 55.249 / 64 ≈ 0.8633.
    // Counter-clockwise, the corners fall at 12.5, 37.5, 62.5 and 87.5 percent, so at 87.5 the end
    // is the top-right corner itself and adds no vertex. At 100 the fan closes on the top again.
    struct Case {
        int32_t type;
        float percent;
        std::vector<Vertex> fan;
    } cases[] = {
        {kKxProgressRadialClockwise, 10, {centre, top, {55.24936f, 64, 0.8632713f, 0}}},
        {kKxProgressRadialClockwise, 25, {centre, top, topRight, {64, 32, 1, 0.5f}}},
        {kKxProgressRadialClockwise, 50, {centre, top, topRight, bottomRight, {32, 0, 0.5f, 1}}},
        {kKxProgressRadialClockwise, 100, {centre, top, topRight, bottomRight, bottomLeft, topLeft, top}},
        {kKxProgressRadialCounterClockwise, 25, {centre, top, topLeft, {0, 32, 0, 0.5f}}},
        {kKxProgressRadialCounterClockwise, 87.5f, {centre, top, topLeft, bottomLeft, bottomRight, topRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.percent << "%");
        auto t = timer(c.type, c.percent);
        std::vector<Vertex> fan = vertices(t.get());
        ASSERT_EQ(fan.size(), c.fan.size());
        for (size_t i = 0; i < fan.size(); ++i)
            expectVertex(fan[i], c.fan[i]);
    }
}

TEST_F(KxProgressTimerTest, RadialReusesItsVerticesOnTheSameEdge)
{
    auto t = timer(kKxProgressRadialClockwise, 20);
    const kxV2F_C4F_T2F* data = t->vertexData();
    t->setPercentage(30);
    // 20 and 30 percent both end on the right edge, between the top-right corner at 12.5 and the
    // bottom-right one at 37.5, so the count and the buffer stay the same.
    EXPECT_EQ(t->vertexData(), data);
    EXPECT_EQ(t->vertexDataCount(), 4);
    t->setPercentage(40);
    // 40 percent passes the bottom-right corner at 37.5.
    EXPECT_EQ(t->vertexDataCount(), 5) << "a corner more";
}

TEST_F(KxProgressTimerTest, PercentageIsClamped)
{
    auto t = timer(kKxProgressRadialClockwise, -5);
    EXPECT_EQ(t->percentage(), 0);
    t->setPercentage(250);
    EXPECT_EQ(t->percentage(), 100);
    // Clamped to 100, the timer gives the full fan of seven vertices.
    EXPECT_EQ(t->vertexDataCount(), 7);
}

TEST_F(KxProgressTimerTest, BarsGrowFromTheirSide)
{
    // At 25 %: the covered rectangle in pixels and in texture coordinates.
    struct Case {
        int32_t type;
        KxRect pixels;
        KxRect texture;
    } cases[] = {
        {kKxProgressBarLeftToRight, {{0, 0}, {16, 64}}, {{0, 0}, {0.25f, 1}}},
        {kKxProgressBarRightToLeft, {{48, 0}, {16, 64}}, {{0.75f, 0}, {0.25f, 1}}},
        {kKxProgressBarBottomToTop, {{0, 0}, {64, 16}}, {{0, 0.75f}, {1, 0.25f}}},
        {kKxProgressBarTopToBottom, {{0, 48}, {64, 16}}, {{0, 0}, {1, 0.25f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        auto t = timer(c.type, 25);
        std::vector<Vertex> strip = vertices(t.get());
        ASSERT_EQ(strip.size(), 4u);
        // Vertex order differs by type, so the covered rectangle is found from each coordinate's
        // minimum and maximum. Because v runs down, bottom-to-top covers y 0..16 but v 0.75..1.
        auto [minX, maxX] = std::minmax({strip[0].x, strip[1].x, strip[2].x, strip[3].x});
        auto [minY, maxY] = std::minmax({strip[0].y, strip[1].y, strip[2].y, strip[3].y});
        auto [minU, maxU] = std::minmax({strip[0].u, strip[1].u, strip[2].u, strip[3].u});
        auto [minV, maxV] = std::minmax({strip[0].v, strip[1].v, strip[2].v, strip[3].v});
        EXPECT_EQ((KxRect{{minX, minY}, {maxX - minX, maxY - minY}}), c.pixels);
        EXPECT_EQ((KxRect{{minU, minV}, {maxU - minU, maxV - minV}}), c.texture);
    }
}

TEST_F(KxProgressTimerTest, LeftToRightBarAtHalfCoversTheLeftHalf)
{
    auto t = timer(kKxProgressBarLeftToRight, 50);
    std::vector<Vertex> strip = vertices(t.get());
    ASSERT_EQ(strip.size(), 4u);
    // The strip pairs a top and a bottom vertex at the left edge, then at the covered part's right
    // edge.
    expectVertex(strip[0], {0, 64, 0, 0});
    expectVertex(strip[1], {0, 0, 0, 1});
    expectVertex(strip[2], {32, 64, 0.5f, 0});
    expectVertex(strip[3], {32, 0, 0.5f, 1});
}

TEST_F(KxProgressTimerTest, FlipsMirrorTextureCoordinatesOnly)
{
    auto t = KxProgressTimer::progressWithTexture(texture.get());
    t->sprite()->setFlipX(true);
    t->setType(kKxProgressRadialClockwise);
    t->setPercentage(25);
    std::vector<Vertex> fan = vertices(t.get());
    ASSERT_EQ(fan.size(), 4u);
    // Flip X leaves positions alone and mirrors u: the top-right corner at x 64 takes u 0.
    expectVertex(fan[2], {64, 64, 0, 0});
    expectVertex(fan[3], {64, 32, 0, 0.5f});

    auto bar = KxProgressTimer::progressWithTexture(texture.get());
    bar->sprite()->setFlipY(true);
    bar->setType(kKxProgressBarLeftToRight);
    bar->setPercentage(50);
    // Flip Y mirrors v: the half bar's bottom-right vertex at y 0 gets v 0 instead of 1.
    expectVertex(vertices(bar.get())[3], {32, 0, 0.5f, 0});
}

TEST_F(KxProgressTimerTest, TextureSpaceFollowsTheUsedPartOfTheTexture)
{
    // 48 x 40 pixels in a 64 x 64 texture: maxS 0.75, maxT 0.625.
    auto t = KxProgressTimer::progressWithTexture(quadrants(48, 40, 64, 64).get());
    t->setType(kKxProgressRadialClockwise);
    t->setPercentage(25);
    std::vector<Vertex> fan = vertices(t.get());
    ASSERT_EQ(fan.size(), 4u);
    // The centre is half the content, 24, 20 pixels, and half the used texture space, 0.375 and
    // 0.3125.
    expectVertex(fan[0], {24, 20, 0.375f, 0.3125f});
    expectVertex(fan[2], {48, 40, 0.75f, 0});
    expectVertex(fan[3], {48, 20, 0.75f, 0.3125f});
}

TEST_F(KxProgressTimerTest, TypeOrSpriteChangesDropTheVerticesUntilTheNextPercentage)
{
    auto t = timer(kKxProgressRadialClockwise, 40);
    t->setType(kKxProgressBarLeftToRight);
    // Changing the type clears the vertex data, and the next setPercentage builds it again.
    EXPECT_EQ(t->vertexDataCount(), 0);
    t->setPercentage(41);
    EXPECT_EQ(t->vertexDataCount(), 4);
    t->setSprite(KxSprite::spriteWithTexture(texture.get()).get());
    EXPECT_EQ(t->vertexDataCount(), 0);
}

TEST_F(KxProgressTimerTest, VerticesTakeTheSpriteColourWhenAllocated)
{
    auto t = KxProgressTimer::progressWithTexture(texture.get());
    t->sprite()->setColor({255, 0, 51});
    t->sprite()->setOpacity(102);
    t->setType(kKxProgressBarLeftToRight);
    t->setPercentage(10);
    for (int i = 0; i < 4; ++i) {
        const kxColor4F& c = t->vertexData()[i].colors;
        EXPECT_FLOAT_EQ(c.r, 1);
        EXPECT_FLOAT_EQ(c.g, 0);
        // Components are divided by 255: 51 / 255 = 0.2, and opacity 102 / 255 = 0.4.
        EXPECT_FLOAT_EQ(c.b, 0.2f);
        EXPECT_FLOAT_EQ(c.a, 0.4f);
    }
}

TEST_F(KxProgressTimerTest, ProgressActionsMoveThePercentage)
{
    auto t = timer(kKxProgressRadialClockwise, 100);
    auto to = KxProgressTo::actionWithDuration(2, 60);
    to->startWithTarget(t.get());
    to->update(0.5f);
    // A timer already at 100 percent is taken to start from 0, so halfway to 60 gives 30.
    EXPECT_FLOAT_EQ(t->percentage(), 30) << "a full timer starts again from 0";

    t->setPercentage(20);
    auto again = KxProgressTo::actionWithDuration(2, 60);
    again->startWithTarget(t.get());
    again->update(0.5f);
    // From 20 the action runs to 60: 20 + 0.5 * 40 = 40.
    EXPECT_FLOAT_EQ(t->percentage(), 40);

    auto fromTo = KxProgressFromTo::actionWithDuration(1, 10, 90);
    auto back = fromTo->reverse();
    back->startWithTarget(t.get());
    static_cast<KxActionInterval*>(back.get())->update(0.25f);
    // The reversed from-to runs from 90 to 10: 90 - 0.25 * 80 = 70.
    EXPECT_FLOAT_EQ(t->percentage(), 70);
}

TEST_F(KxProgressTimerTest, RadialWipeAtThirtyPercent)
{
    attach();
    auto scene = KxScene::node();
    auto t = timer(kKxProgressRadialClockwise, 30);
    t->setScale(3);
    t->setPosition({160, 240});
    scene->addChild(t.get());
    // The timer is scaled 3 times and placed at 160, 240, and the rendered scene must match the
    // stored image.
    EXPECT_TRUE(matchesGolden("engine/effects/progress_radial_30", show(scene.get())));
}
