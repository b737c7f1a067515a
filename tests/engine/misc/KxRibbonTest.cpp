/*
 * Tests the ribbon, a textured strip whose points fill fixed-size segments, and the motion streak
 * that feeds it. After the first point, each point writes two edge vertices half the width to
 * either side. It also writes texture v, which grows by distance over the texture length, and
 * alpha, which falls with the point's age against the fade time. Drawing skips faded points and
 * marks spent segments finished; the next point moves them to a pool that is reused when a segment
 * fills. The fixture writes an all-white 8×8 PNG as the texture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/misc/KxMotionStreak.h"
#include "engine/misc/KxRibbon.h"
#include "platform/Image.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/support/TempDir.h"

namespace {

class KxRibbonTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        image = dir.file("white.png");
        ASSERT_TRUE(platform::Image(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)).writePNG(image));
    }
    // Width 4, texture length 5, red and the given fade time; the expected vertices and
    // coordinates below follow from these numbers.
    KxRef<KxRibbon> ribbon(float fade = 1) { return KxRibbon::ribbonWithWidth(4, image, 5, red, fade); }
    // Each point holds two edges of three floats, so edge e of point p starts at p * 6 + e * 3;
    // only x and y are read.
    static KxPoint vertex(const KxRibbonSegment* s, uint32_t point, int edge)
    {
        return {s->verts[point * 6 + edge * 3], s->verts[point * 6 + edge * 3 + 1]};
    }
    // Colours take four bytes per edge, eight per point; this reads the first edge's alpha.
    static uint8_t alpha(const KxRibbonSegment* s, uint32_t point) { return s->colors[point * 8 + 3]; }

    TempDir dir;
    std::string image;
    kxColor4B red{255, 0, 0, 255};
};

void expectNear(KxPoint actual, KxPoint expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

}  // namespace

TEST_F(KxRibbonTest, TheSecondPointAddsTheStartEdgeAndItself)
{
    auto r = ribbon();
    EXPECT_EQ(r->contentSize(), (KxSize{8, 8}));
    r->addPointAt({0, 0}, 4);
    const KxRibbonSegment* s = r->segments().front().get();
    EXPECT_EQ(s->end, 0u) << "the first point only records the start";

    // The strip runs along +x, so its edges sit at y ±2. v goes from 0 to 10 / 5 = 2, and u is 0
    // on the first edge and 1 on the second.
    r->addPointAt({10, 0}, 4);
    ASSERT_EQ(s->end, 2u);
    // Each edge lies across the strip's direction, half the width to each side.
    expectNear(vertex(s, 0, 0), {0, 2});
    expectNear(vertex(s, 0, 1), {0, -2});
    expectNear(vertex(s, 1, 0), {10, 2});
    expectNear(vertex(s, 1, 1), {10, -2});
    // The texture repeats every 5 pixels along the strip.
    EXPECT_EQ(s->coords[1], 0);
    EXPECT_EQ(s->coords[4], 0);
    EXPECT_EQ(s->coords[5], 2);
    EXPECT_EQ(s->coords[6], 1);
    EXPECT_EQ(s->coords[7], 2);
}

TEST_F(KxRibbonTest, AFullSegmentIsContinuedWithoutAGap)
{
    auto r = ribbon();
    // The first point writes nothing, the second writes two and each later one writes one, so 50
    // points bring end to exactly 50.
    for (int i = 0; i < 50; ++i)
        r->addPointAt({float(i), 0}, 4);
    ASSERT_EQ(r->segments().size(), 1u);
    const KxRibbonSegment* full = r->segments()[0].get();
    EXPECT_EQ(full->end, 50u);

    // The new segment starts with a copy of the full one's last edge and its v, so the strip has
    // no gap, and then adds this point.
    r->addPointAt({50, 0}, 4);
    ASSERT_EQ(r->segments().size(), 2u);
    const KxRibbonSegment* next = r->segments()[1].get();
    EXPECT_EQ(next->end, 2u);
    EXPECT_EQ(vertex(next, 0, 0), vertex(full, 49, 0));
    EXPECT_EQ(vertex(next, 0, 1), vertex(full, 49, 1));
    EXPECT_EQ(next->coords[1], full->coords[49 * 4 + 1]);
    expectNear(vertex(next, 1, 0), {50, 2});
}

TEST_F(KxRibbonTest, PointsFadeOverTheFadeTimeAndAreThenSkipped)
{
    attach();
    auto r = ribbon(1);
    r->update(2.0f);
    r->addPointAt({0, 0}, 4);
    r->addPointAt({10, 0}, 4);
    const KxRibbonSegment* s = r->segments().front().get();

    // At age 0.5 of a 1 second fade, alpha is half of 255 rounded down, 127. At age exactly 1 it
    // is 0 but the point is kept; at 1.25 begin moves past it.
    r->update(0.5f);
    r->draw();
    EXPECT_EQ(alpha(s, 1), 127);
    EXPECT_EQ(s->begin, 1u) << "the start edge, made at time 0, has faded";
    r->update(0.5f);
    r->draw();
    EXPECT_EQ(alpha(s, 1), 0);
    EXPECT_EQ(s->begin, 1u);
    r->update(0.25f);
    r->draw();
    EXPECT_EQ(s->begin, 2u);
}

TEST_F(KxRibbonTest, FinishedSegmentsAreRecycled)
{
    attach();
    auto r = ribbon(1);
    r->update(1);
    for (int i = 0; i < 51; ++i)
        r->addPointAt({float(i), 0}, 4);
    ASSERT_EQ(r->segments().size(), 2u);
    KxRibbonSegment* first = r->segments()[0].get();
    // Five seconds ages every point past the 1 second fade, and after these draws the first
    // segment is finished.
    r->update(5);
    r->draw();
    r->draw();
    EXPECT_TRUE(first->finished);
    // The next point moves it to the pool; filling the current segment takes it back.
    r->addPointAt({52, 0}, 4);
    EXPECT_EQ(r->deletedSegments().size(), 1u);
    // The current segment holds 3 points: 47 more fill it, the next one starts a segment.
    for (int i = 53; i < 101; ++i)
        r->addPointAt({float(i), 0}, 4);
    ASSERT_EQ(r->segments().size(), 2u);
    EXPECT_EQ(r->segments()[1].get(), first);
    EXPECT_TRUE(r->deletedSegments().empty());
    EXPECT_EQ(first->end, 2u);
}

TEST_F(KxRibbonTest, ARibbonNeverUpdatedDrawsInItsColour)
{
    attach();
    auto scene = KxScene::node();
    auto r = ribbon();
    // With no update the clock stays at 0, so both points have age 0, full alpha and begin 0. The
    // samples at 240 and 200 fall on the 20-wide strip and outside it.
    r->addPointAt({40, 240}, 20);
    r->addPointAt({280, 240}, 20);
    scene->addChild(r.get());
    platform::Image picture = show(scene.get());
    Rgba middle = pixelAt(picture.pixels(), 320, 160, 240);
    EXPECT_EQ(middle, (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(picture.pixels(), 320, 160, 200), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(r->segments().front()->begin, 0u);
}

TEST_F(KxRibbonTest, MotionStreakAddsPointsOnlyPastTheMinimumSegment)
{
    auto streak = KxMotionStreak::streakWithFade(1, 5, image, 4, 5, red);
    auto parent = KxNode::node();
    parent->setPosition({100, 0});
    parent->addChild(streak.get());
    KxRibbon* r = streak->ribbon();
    EXPECT_EQ(r->parent(), streak.get());

    // The streak's world point is (100, 50), and the ribbon sits at minus that, so points given in
    // world coordinates draw in place.
    streak->setPosition({0, 50});
    streak->update(0.1f);
    EXPECT_EQ(r->position(), (KxPoint{-100, -50})) << "world points land under the streak";
    const KxRibbonSegment* s = r->segments().front().get();
    // World (103, 50) and then (103, 53) are 3 and about 4.24 from the first point (100, 50),
    // under the minimum of 5, so nothing is added. (110, 50) is 10 away.
    streak->setPosition({3, 50});
    streak->update(0.1f);
    EXPECT_EQ(s->end, 0u);
    streak->setPosition({3, 53});
    streak->update(0.1f);
    EXPECT_EQ(s->end, 0u) << "less than 5 points from the last point";
    streak->setPosition({10, 50});
    streak->update(0.1f);
    EXPECT_EQ(s->end, 2u);
    expectNear(vertex(s, 1, 0), {110, 52});
    // Four updates of 0.1.
    EXPECT_FLOAT_EQ(r->curTime(), 0.4f);
}
