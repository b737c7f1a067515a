/*
 * Tests KxLayer, KxLayerColor, KxLayerGradient and KxMultiplexLayer on the scene-render fixture.
 * Touch and accelerometer flags are only stored while a layer is not running. The layer registers
 * with the dispatcher and accelerometer once it runs, and unregisters when it is removed or the
 * director ends. Touches from the view reach the registered layers in a set order. The colour
 * layers keep vertex and corner-colour arrays in pixels and change the GL blend state only when
 * they are not opaque or have a non-default blend. Rendered output is compared with golden images.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KxLayerGradient.h"
#include "engine/core/KxMultiplexLayer.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/EAGLView.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

using platform::Touch;
using platform::TouchSet;

// A standard touch delegate that logs its name on each touchesBegan.
struct StandardLayer : KxLayer {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void kxTouchesBegan(const TouchSet&, const platform::Event&) override { log->push_back(name); }
};

// Registers as a targeted delegate but does not say which touches it wants.
struct CarelessTargetedLayer : KxLayer {
    // It registers as targeted and swallows touches, but it does not override the targeted began
    // handler.
    void registerWithTouchDispatcher() override
    {
        KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, 0, true);
    }
};

class KxLayerTest : public SceneRenderTest {
protected:
    // Lists the targeted delegates first, then the standard ones, as the dispatcher holds them.
    static std::vector<KxTouchDelegate*> registered()
    {
        std::vector<KxTouchDelegate*> out;
        for (const auto& h : KxTouchDispatcher::sharedDispatcher()->targetedHandlers())
            out.push_back(h->delegate());
        for (const auto& h : KxTouchDispatcher::sharedDispatcher()->standardHandlers())
            out.push_back(h->delegate());
        return out;
    }
    // A single touch at (10, 10).
    static TouchSet oneTouch() { return {kxMake<Touch>(kxp(10, 10), 0)}; }
};

// Reads the current GL blend factor, so the test can see whether a draw changed it.
GLint blendParameter(GLenum which)
{
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

}  // namespace

TEST_F(KxLayerTest, NewLayerFillsTheWindowAndRegistersOnlyWhileRunning)
{
    attach();
    auto layer = KxLayer::node();
    // With the default attach, a new layer takes the 320×480 window size.
    EXPECT_EQ(layer->contentSize(), KxSizeMake(320, 480));
    EXPECT_EQ(layer->anchorPoint(), kxp(0.5f, 0.5f));
    EXPECT_FALSE(layer->isRelativeAnchorPoint());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isAccelerometerEnabled());

    layer->setIsTouchEnabled(true);
    layer->setIsAccelerometerEnabled(true);
    EXPECT_TRUE(registered().empty()) << "not running: only stored";

    auto scene = KxScene::node();
    scene->addChild(layer);
    director->runWithScene(scene);
    render();
    KxTouchDelegate* self = layer.get();
    EXPECT_EQ(registered(), std::vector<KxTouchDelegate*>{self});
    EXPECT_EQ(platform::Accelerometer::sharedAccelerometer().delegate(), layer.get());
    layer->setIsTouchEnabled(true);
    // Enabling touch again while it is already on must not register a second time.
    EXPECT_EQ(registered().size(), 1u) << "setting the current value changes nothing";

    layer->setIsTouchEnabled(false);
    EXPECT_TRUE(registered().empty());
    layer->setIsTouchEnabled(true);
    EXPECT_EQ(registered().size(), 1u);

    // Removal with cleanup unregisters the layer from both the dispatcher and the accelerometer.
    scene->removeChild(layer, true);
    EXPECT_TRUE(registered().empty());
    EXPECT_EQ(platform::Accelerometer::sharedAccelerometer().delegate(), nullptr);
    EXPECT_EQ(layer->retainCount(), 1u) << "the dispatcher let go of it";
}

TEST_F(KxLayerTest, ViewTouchesReachLayersChildBeforeParentUntilTheDirectorEnds)
{
    attach();
    std::vector<std::string> log;
    auto parent = kxMake<StandardLayer>();
    auto child = kxMake<StandardLayer>();
    auto later = kxMake<StandardLayer>();
    for (auto [layer, name] : {std::pair{parent.get(), "parent"}, {child.get(), "child"}, {later.get(), "later"}}) {
        layer->log = &log;
        layer->name = name;
        layer->setIsTouchEnabled(true);
    }
    parent->addChild(child);
    auto scene = KxScene::node();
    scene->addChild(parent);
    scene->addChild(later);
    show(scene);

    EAGLView* view = director->openGLView();
    TouchSet set = oneTouch();
    view->touchesBegan(set, {0, set});
    // The later sibling gets the touch first, then the child, then the parent.
    EXPECT_EQ(log, (std::vector<std::string>{"later", "child", "parent"}));

    KxTouchDispatcher::sharedDispatcher()->setDispatchEvents(false);
    view->touchesBegan(set, {0, set});
    EXPECT_EQ(log.size(), 3u) << "dropped while dispatching is off";

    // Ending the director unregisters every layer.
    director->end();
    EXPECT_TRUE(registered().empty());
}

TEST_F(KxLayerTest, TargetedLayerMustSayWhichTouchesItWants)
{
    attach();
    auto scene = KxScene::node();
    auto layer = kxMake<CarelessTargetedLayer>();
    layer->setIsTouchEnabled(true);
    scene->addChild(layer);
    show(scene);
    TouchSet set = oneTouch();
    try {
        director->openGLView()->touchesBegan(set, {0, set});
        FAIL() << "no assertion";
    } catch (const KxAssertionError& e) {
        // The dispatcher calls the targeted began handler, and the base version asserts with this
        // message.
        EXPECT_STREQ(e.what(), "Layer#kxTouchBegan override me");
    }
}

TEST_F(KxLayerTest, ColorLayerVerticesAndBlendState)
{
    // attach(2) gives a content scale of 2, so the vertices are in pixels: the 320×480 window
    // becomes 640×960.
    attach(2);
    auto layer = KxLayerColor::layerWithColor({10, 20, 30, 255});
    const GLfloat* v = layer->squareVertices();
    EXPECT_EQ((std::vector<GLfloat>(v, v + 8)), (std::vector<GLfloat>{0, 0, 640, 0, 0, 960, 640, 960}));
    // With two arguments, the width and height are both set: 480×320 points become 960×640 pixels
    // in the top-right vertex.
    layer->changeWidth(480, 320);
    EXPECT_EQ(v[6], 960);
    EXPECT_EQ(v[7], 640);
    layer->changeHeight(10);
    EXPECT_EQ(layer->contentSize(), KxSizeMake(480, 10));
    // The new height of 10 points is stored as 20 pixels in the top vertices.
    EXPECT_EQ(v[5], 20);

    struct Case {
        uint8_t opacity;
        kxBlendFunc blend;
    };
    for (Case c : {Case{255, {}}, Case{128, {}}, Case{255, {GL_SRC_ALPHA, GL_ONE}}}) {
        SCOPED_TRACE(int(c.opacity));
        layer->setOpacity(c.opacity);
        layer->setBlendFunc(c.blend);
        // Each corner colour takes the layer's RGB with the layer's opacity as its alpha.
        EXPECT_EQ(layer->squareColors()[3], (kxColor4B{10, 20, 30, c.opacity}));
        // A sentinel blend func, so that any change made by draw shows.
        glBlendFunc(GL_ZERO, GL_ONE);
        layer->draw();
        // Only an opaque layer with the default blend leaves the sentinel alone. The two other
        // cases end with ONE, ONE_MINUS_SRC_ALPHA in place.
        bool untouched = c.opacity == 255 && c.blend == kxBlendFunc{};
        EXPECT_EQ(blendParameter(GL_BLEND_SRC), untouched ? GL_ZERO : GL_ONE);
        EXPECT_EQ(blendParameter(GL_BLEND_DST), untouched ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
}

TEST_F(KxLayerTest, GradientCornerColours)
{
    attach();
    const kxColor4B white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // Every colour channel at bottom-left, bottom-right, top-left, top-right; truncated, so
    // a weight that is 1 only up to rounding gives 254.
    struct Case {
        KxPoint vector;
        std::vector<uint8_t> corners;
    };
    const Case cases[] = {
        {kxp(0, -1), {37, 37, 217, 217}},
        {kxp(0, 0), {255, 255, 255, 255}},
        {kxp(1, 1), {254, 127, 127, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vector.x << "," << c.vector.y);
        auto layer = KxLayerGradient::layerWithColor(white, black, c.vector);
        for (int v = 0; v < 4; ++v) {
            uint8_t x = c.corners[v];
            EXPECT_EQ(layer->squareColors()[v], (kxColor4B{x, x, x, 255})) << "corner " << v;
        }
    }

    auto faded = KxLayerGradient::layerWithColor({255, 0, 0, 200}, {0, 0, 255, 100});
    faded->setOpacity(128);
    // Alphas scaled by the layer's own opacity: 200 * 128/255 = 100, 100 * 128/255 = 50.
    EXPECT_EQ(faded->squareColors()[2], (kxColor4B{217, 0, 37, 92}));
    EXPECT_EQ(faded->squareColors()[0], (kxColor4B{37, 0, 217, 57}));
}

TEST_F(KxLayerTest, ColorAndGradientLayersDraw)
{
    attach();
    auto scene = KxScene::node();
    auto base = KxLayerColor::layerWithColor({240, 200, 40, 255}, 200, 300);
    base->setPosition(kxp(20, 40));
    auto veil = KxLayerColor::layerWithColor({20, 60, 220, 128}, 160, 120);
    veil->setPosition(kxp(140, 260));
    scene->addChild(base);
    scene->addChild(veil);
    // Draws the yellow base with the half-transparent blue layer over it and compares the pixels
    // with the stored image.
    EXPECT_TRUE(matchesGolden("engine/core/layer_color", show(scene)));

    auto gradient = KxLayerGradient::layerWithColor({255, 40, 0, 255}, {0, 80, 255, 64}, kxp(1, -1));
    auto gradientScene = KxScene::node();
    gradientScene->addChild(gradient);
    EXPECT_TRUE(matchesGolden("engine/core/layer_gradient", show(gradientScene)));
}

TEST_F(KxLayerTest, MultiplexShowsOneLayerAtATime)
{
    attach();
    auto a = KxLayer::node(), b = KxLayer::node(), c = KxLayer::node();
    auto multiplex = KxMultiplexLayer::layerWithLayers({a, b, c});
    // Returns the single child when exactly one is shown, and null otherwise.
    auto shown = [&] { return multiplex->children()->count() == 1 ? multiplex->children()->objectAtIndex(0) : nullptr; };
    EXPECT_EQ(shown(), a.get());
    multiplex->switchTo(2);
    EXPECT_EQ(shown(), c.get());
    EXPECT_EQ(multiplex->enabledLayer(), 2u);
    // An index past the end is refused, and the shown layer stays as it was.
    EXPECT_THROW(multiplex->switchTo(3), KxAssertionError);
    EXPECT_EQ(shown(), c.get());

    // Switches to b and releases the layer that was shown: its slot is cleared, and only the test
    // still holds c.
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(shown(), b.get());
    EXPECT_EQ(multiplex->layers()[2], nullptr);
    EXPECT_EQ(c->retainCount(), 1u) << "released by the multiplexer";
    EXPECT_THROW(multiplex->switchToAndReleaseMe(5), KxAssertionError);
    // A multiplexer needs at least one layer.
    EXPECT_THROW(KxMultiplexLayer::layerWithLayers({}), KxAssertionError);
}
