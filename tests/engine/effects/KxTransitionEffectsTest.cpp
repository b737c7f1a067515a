/*
 * Drives every catalogued transition effect, plus a few by type, through the director and
 * renderer, and checks the hand-over, what is reset afterwards and sampled pixels at chosen
 * moments. The fixture builds ProbeScene instances that all write "name.event" entries into one
 * shared log in call order. start() shows the outgoing scene, clears the log, installs the
 * transition and draws its first frame. frame() advances the fake clock by one sixtieth of a
 * second before rendering, so the tests measure time in frames: a 0.5 second effect ends after
 * about 30 of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/KxCamera.h"
#include "engine/core/KxLayerColor.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/effects/KxGridBase.h"
#include "engine/effects/KxTransitionFade.h"
#include "engine/effects/KxTransitionFlip.h"
#include "engine/effects/KxTransitionMoveIn.h"
#include "engine/effects/KxTransitionPageTurn.h"
#include "engine/effects/KxTransitionRadial.h"
#include "engine/effects/KxTransitionSlideIn.h"
#include "engine/effects/KxTransitionSplit.h"
#include "engine/effects/KxTransitionTiles.h"
#include "engine/effects/KxTransitionZoom.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/engine/core/ProbeScene.h"
#include "tests/engine/effects/EffectCatalogue.h"
#include "tests/support/GoldenImage.h"

namespace {

using Make = MakeTransition;

// Wraps a type's static transitionWithDuration(duration, scene) in a capture-free MakeTransition,
// so a table row can name an effect by its type alone.
template <class T>
Make make()
{
    return [](float d, KxScene* s) -> KxRef<KxTransitionScene> { return T::transitionWithDuration(d, s); };
}

class KxTransitionEffectsTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        // attach() runs only after the base fixture's SetUp, so it works on what that set up.
        attach();
    }
    // A scene filled with a colour.
    KxRef<ProbeScene> scene(const std::string& name, kxColor4B color = {0, 0, 0, 255})
    {
        // Every scene of a test logs into the same fixture log, so entries from the outgoing and
        // incoming scenes interleave in the order the engine calls them.
        auto s = kxMake<ProbeScene>(&log, name);
        s->addChild(KxLayerColor::layerWithColor(color).get());
        return s;
    }
    platform::Image frame()
    {
        // One frame is exactly 1/60 s on the fake clock, independent of real time, so frame counts
        // are repeatable.
        clock->advance(1.0 / 60);
        return render();
    }
    // Shows `out`, then starts a transition to `in` and draws its first frame.
    KxRef<KxTransitionScene> start(KxScene* out, const Make& make, KxScene* in, float duration)
    {
        show(out);
        // Clearing here drops the outgoing scene's own enter events, leaving only what the
        // transition causes.
        log.clear();
        KxRef<KxTransitionScene> transition = make(duration, in);
        director->replaceScene(transition);
        // The first frame is drawn inside start(), which is why callers begin counting frames at
        // 1.
        frame();
        return transition;
    }

    Log log;
};

// Checks that position, both scales and rotation are back at their identity values once an effect
// is over.
void expectReset(KxScene* s)
{
    EXPECT_EQ(s->position(), KxPointZero);
    EXPECT_EQ(s->scaleX(), 1);
    EXPECT_EQ(s->scaleY(), 1);
    EXPECT_EQ(s->rotation(), 0);
}

}  // namespace

TEST_F(KxTransitionEffectsTest, EveryEffectHandsOverAtItsEnd)
{
    for (const TransitionCase& effect : allTransitions()) {
        SCOPED_TRACE(effect.name);
        auto a = scene("a"), b = scene("b");
        KxRef<KxTransitionScene> t = start(a, effect.make, b, 0.5f);
        EXPECT_EQ(t->inSceneOnTop(), effect.inSceneOnTop);
        int frames = 1;
        // The cap of 100 frames stops an effect that never hands over from looping forever; the
        // assertions below then fail instead.
        while (director->runningScene() != b.get() && frames < 100) {
            frame();
            ++frames;
        }
        // Half a second of frames, the frame that finishes and the one that hands over.
        EXPECT_GE(frames, 31);
        EXPECT_LE(frames, 33);
        // Exactly one of each lifecycle event: a scene entered or cleaned up twice, or not at all,
        // shows up here.
        for (const char* event : {"b.enter", "b.finish", "a.exit", "a.cleanup"})
            EXPECT_EQ(std::count(log.begin(), log.end(), event), 1) << event;
        expectReset(a);
        expectReset(b);
        EXPECT_FALSE(a->camera()->dirty());
        EXPECT_FALSE(b->camera()->dirty());
        EXPECT_TRUE(a->visible());
        EXPECT_TRUE(b->visible());
        // Transitions switch touch dispatch off while they run; it must be on again once the
        // incoming scene has taken over.
        EXPECT_TRUE(KxTouchDispatcher::sharedDispatcher()->dispatchEvents());
        // children() can be null, which counts as no children.
        EXPECT_EQ(t->children() ? t->children()->count() : 0u, 0u) << "the effect's pieces are gone";
        for (KxNode* node : {static_cast<KxNode*>(a.get()), static_cast<KxNode*>(b.get()), static_cast<KxNode*>(t.get())})
            EXPECT_TRUE(!node->grid() || !node->grid()->active()) << "no grid left running";
    }
}

TEST_F(KxTransitionEffectsTest, MovesStartOneWindowAwayAndSlidesKeepTheScenesEdgeToEdge)
{
    // One row per move or slide: start is the incoming scene's position on the first frame, slides
    // says whether the outgoing scene travels with it; moves start a full 320 x 480 window away,
    // slides half a pixel nearer.
    struct Case {
        Make make;
        KxPoint start;
        bool slides;
    } cases[] = {
        {make<KxTransitionMoveInL>(), {-320, 0}, false},  {make<KxTransitionMoveInR>(), {320, 0}, false},
        {make<KxTransitionMoveInT>(), {0, 480}, false},   {make<KxTransitionMoveInB>(), {0, -480}, false},
        {make<KxTransitionSlideInL>(), {-319.5f, 0}, true}, {make<KxTransitionSlideInR>(), {319.5f, 0}, true},
        {make<KxTransitionSlideInT>(), {0, 479.5f}, true},  {make<KxTransitionSlideInB>(), {0, -479.5f}, true},
    };
    for (const Case& c : cases) {
        auto a = scene("a"), b = scene("b");
        start(a, c.make, b, 1);
        // x + y gives each row a distinct trace value, for example -320 for the left move and
        // -319.5 for the left slide.
        SCOPED_TRACE(c.start.x + c.start.y);
        EXPECT_EQ(b->position(), c.start);
        for (int i = 0; i < 20; ++i)
            frame();
        // After 20 frames the offset of b from a must still equal the starting offset for slides
        // (e.g. -319.5, 0), which only holds if both scenes moved by the same amount.
        KxPoint gap{b->position().x - a->position().x, b->position().y - a->position().y};
        if (c.slides) {
            EXPECT_EQ(gap, c.start) << "both scenes travel together";
            EXPECT_NE(a->position(), KxPointZero);
        } else {
            EXPECT_EQ(a->position(), KxPointZero) << "the outgoing scene stays";
        }
        // Each row runs to its hand-over so the next row starts with no transition left running.
        while (director->runningScene() != b.get())
            frame();
    }
}

TEST_F(KxTransitionEffectsTest, FadeSwapsTheScenesUnderFullColour)
{
    // The default fade colour is transparent black, and a colour given as three components also
    // ends up with alpha 0.
    EXPECT_EQ(KxTransitionFade::transitionWithDuration(1, scene("x"))->color(), (kxColor4B{0, 0, 0, 0}));
    auto a = scene("a", {255, 0, 0, 255}), b = scene("b", {0, 0, 255, 255});
    KxRef<KxTransitionScene> t = start(
        a, [](float d, KxScene* s) -> KxRef<KxTransitionScene> {
            return KxTransitionFade::transitionWithDuration(d, s, {0, 255, 0});
        },
        b, 1);
    EXPECT_EQ(static_cast<KxTransitionFade*>(t.get())->color(), (kxColor4B{0, 255, 0, 0}));
    // The fade layer is looked up by its tag; ASSERT stops the test here, because everything below
    // reads from it.
    auto* layer = static_cast<KxLayerColor*>(t->getChildByTag(kKxSceneFadeTag));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->opacity(), 0);
    // The incoming scene starts hidden; the loop below waits for the halfway swap that shows it.
    EXPECT_FALSE(b->visible());

    int frames = 0;
    platform::Image half;
    // The cap of 40 frames bounds the wait; with a 1 s fade the swap is expected near frame 30,
    // and the layer must never be fully opaque before it.
    while (!b->visible() && frames < 40) {
        EXPECT_LT(layer->opacity(), 255);
        half = frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1) << "half the duration";
    EXPECT_GE(layer->opacity(), 250) << "swapped under full colour";
    EXPECT_FALSE(a->visible());
    // The frame drawn when the swap happened must be almost pure fade colour: green near full and
    // the blue of b barely showing.
    Rgba centre = pixelAt(half.pixels(), 320, 160, 240);
    EXPECT_GE(centre[1], 250);
    EXPECT_LE(centre[2], 5);
}

TEST_F(KxTransitionEffectsTest, RadialWipeHalfway)
{
    auto a = scene("a", {255, 0, 0, 255}), b = scene("b", {0, 0, 255, 255});
    start(a, make<KxTransitionRadialCW>(), b, 1);
    platform::Image picture;
    // 30 frames of a 1 s effect reach its halfway point.
    for (int i = 0; i < 30; ++i)
        picture = frame();
    // What is left of the outgoing picture is the sector clockwise from 12 o'clock: the right
    // half; the incoming scene shows on the left.
    EXPECT_EQ(pixelAt(picture.pixels(), 320, 300, 240), (Rgba{255, 0, 0, 255}));
    // A pixel near the left edge shows b's blue, and the whole picture is compared to a stored
    // golden image.
    EXPECT_EQ(pixelAt(picture.pixels(), 320, 20, 240), (Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(matchesGolden("engine/effects/transition_radial_cw_half", picture));
}

TEST_F(KxTransitionEffectsTest, TileEffectsUseTwelveRowsOfSquareishTiles)
{
    // Rows stay at 12 while the column count follows the window's shape: 8 in portrait, 18 after
    // turning to landscape.
    EXPECT_EQ(kxTransitionTileGrid(), (kxGridSize{8, 12}));
    director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    EXPECT_EQ(kxTransitionTileGrid(), (kxGridSize{18, 12}));
}

TEST_F(KxTransitionEffectsTest, FlipsHaveOrientationZeroUnlessGiven)
{
    // Without an orientation argument a flip reports 0; a given one (1 here) is kept.
    EXPECT_EQ(KxTransitionFlipX::transitionWithDuration(1, scene("x"))->orientation(), 0);
    EXPECT_EQ(KxTransitionZoomFlipY::transitionWithDuration(1, scene("y"), 1)->orientation(), 1);
}
