/*
 * Tests the Slider: how it is built, setting its value from code, dragging it by touch, and theme
 * refresh. SetUp builds the music slider at kSliderAt with value 0.5 and a caption offset of (0,
 * 20). It then measures the track: width_ is the background's content width and left_ its left
 * end, taking the track as centred on kSliderAt. onTrack turns a fraction of the track into a
 * point on it, so the expected values are simply those fractions.
 */
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/gData.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/Slider.h"
#include "tests/game/widgets/WidgetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

const KxPoint kSliderAt{240, 210};

// The options screen's music slider, built with the doodle frames at half volume.
class SliderTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        slider_ = kxMake<Slider>();
        slider_->initWithHandlePic("doodle_slider_handle.png", "doodle_slider_background.png", sheet_.get(), kSliderAt, 0.5f,
                                   "Music Slider", gData::getSingleton()->Theme_guiUpperFont(), KxPointMake(0, 20),
                                   kxColor3B{50, 50, 50});
        slider_->addSliderLabelToNode(layer_.get());
        width_ = slider_->myBg()->contentSize().width;
        // With a 200-pixel track, for example, left_ would be 240 - 100 = 140.
        left_ = kSliderAt.x - width_ / 2;
    }
    float handleX() const { return slider_->myHandle()->position().x; }
    KxPoint onTrack(float fraction) const { return KxPointMake(left_ + fraction * width_, kSliderAt.y); }

    KxRef<Slider> slider_;
    float width_ = 0;
    float left_ = 0;
};

TEST_F(SliderTest, MadeWithTheHandleAboveTheTrackAtItsValue)
{
    ASSERT_GT(width_, 0);
    EXPECT_EQ(slider_->myBg()->parent(), sheet_.get());
    // A higher atlas index in the sheet means the handle is drawn after, and so above, the track.
    EXPECT_GT(slider_->myHandle()->atlasIndex(), slider_->myBg()->atlasIndex()) << "handle drawn above the track";
    EXPECT_FLOAT_EQ(handleX(), kSliderAt.x);
    EXPECT_FLOAT_EQ(slider_->fetchSliderValue(), 0.5f);
    EXPECT_EQ(slider_->myLabel()->parent(), layer_.get());
    // The caption sits at the slider position plus its offset: (240, 210 + 20).
    EXPECT_EQ(slider_->myLabel()->position(), KxPointMake(240, 230));
    EXPECT_EQ(slider_->myLabel()->color(), (kxColor3B{50, 50, 50}));
}

TEST_F(SliderTest, SetValuePutsTheHandleThereQuietlyAndUnclamped)
{
    LogCapture log;
    // setSliderValueTo puts the handle at left_ + value × width_, keeps its y, and logs nothing.
    slider_->setSliderValueTo(0.25f);
    EXPECT_FLOAT_EQ(handleX(), left_ + width_ / 4);
    EXPECT_EQ(slider_->myHandle()->position().y, kSliderAt.y);
    EXPECT_TRUE(log.infos().empty());
    // The value is not clamped: 1.5 puts the handle half a track beyond the right end.
    slider_->setSliderValueTo(1.5f);
    EXPECT_FLOAT_EQ(handleX(), left_ + 1.5f * width_);
}

TEST_F(SliderTest, TheValueFollowsTheFingerAndStaysWithinTheTrack)
{
    struct Case {
        float touchAt;  // fraction of the track from its left end
        float value;
    } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.999f, 0.999f}, {0.1f, 0.1f}};
    for (const Case& c : cases) {
        // Each touch-down on the track sets the value to the touched fraction and moves the handle
        // to that point.
        slider_->OnTouch(onTrack(c.touchAt));
        EXPECT_NEAR(slider_->fetchSliderValue(), c.value, 1e-5) << c.touchAt;
        EXPECT_FLOAT_EQ(handleX(), onTrack(c.touchAt).x);
    }

    slider_->OnTouch(onTrack(0.5f));
    // Dragging to one pixel right of the left end gives a value of 1 / width_.
    slider_->OnMove(KxPointMake(left_ + 1, kSliderAt.y));
    slider_->OnMove(KxPointMake(left_ - 1000, kSliderAt.y));  // outside both boxes: ignored
    EXPECT_NEAR(slider_->fetchSliderValue(), 1 / width_, 1e-5);

    // Beyond the ends but still over the handle, which sits at an end.
    slider_->setSliderValueTo(0);
    // With the value at 0 the handle sits at the left end, so a touch 2 pixels left of the track
    // still hits it and the value clamps to exactly 0.
    slider_->OnTouch(KxPointMake(left_ - 2, kSliderAt.y));
    EXPECT_EQ(slider_->fetchSliderValue(), 0.0f) << "exactly 0 at the left end";
    slider_->setSliderValueTo(1);
    // The same holds at the right end: the value clamps to 1 and the handle stops at left_ +
    // width_.
    slider_->OnMove(KxPointMake(left_ + width_ + 2, kSliderAt.y));
    EXPECT_EQ(slider_->fetchSliderValue(), 1.0f) << "exactly 1 at the right end";
    EXPECT_FLOAT_EQ(handleX(), left_ + width_);
}

TEST_F(SliderTest, AFingerAboveTheSliderFreezesTheHandle)
{
    const KxPoint above{240, 300};
    // A touch 90 pixels above the slider misses it and leaves the flag clear, so the later move
    // and release on the track are ignored.
    slider_->OnTouch(above);
    EXPECT_FALSE(slider_->hadTouchDownContact());
    slider_->OnMove(onTrack(0.9f));
    slider_->OnRelease(onTrack(0.9f));
    EXPECT_FLOAT_EQ(slider_->fetchSliderValue(), 0.5f) << "a touch-down outside moves nothing";

    slider_->OnTouch(onTrack(0.2f));
    // A move and release off the track, at y 300, leave the value at 0.2 and the flag set.
    slider_->OnMove(KxPointMake(onTrack(0.8f).x, 300));
    slider_->OnRelease(KxPointMake(onTrack(0.8f).x, 300));
    EXPECT_NEAR(slider_->fetchSliderValue(), 0.2f, 1e-5);
    EXPECT_TRUE(slider_->hadTouchDownContact()) << "a release elsewhere keeps the flag";

    LogCapture log;
    // A release on the track while the flag is set moves the value there, clears the flag and logs
    // the value once.
    slider_->OnRelease(onTrack(0.75f));
    EXPECT_NEAR(slider_->fetchSliderValue(), 0.75f, 1e-5);
    EXPECT_FALSE(slider_->hadTouchDownContact());
    EXPECT_EQ(log.infos(), std::vector<std::string>{"slider value is : 0.75"});
}

TEST_F(SliderTest, ThemeRefreshSwitchesFramesAndCaptionFont)
{
    useTheme(kThemeIdFactory);
    // The refresh renames both frames with the factory prefix and shows the new track frame. It
    // rebuilds the caption in the new font at the same place and color; a child count of 1 shows
    // the old caption has left the layer.
    slider_->refreshTheme();
    EXPECT_EQ(slider_->strBg(), "factory_slider_background.png");
    EXPECT_EQ(slider_->strHandle(), "factory_slider_handle.png");
    KxSpriteFrame* track = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("factory_slider_background.png");
    EXPECT_TRUE(slider_->myBg()->isFrameDisplayed(track));
    KxLabelBMFont* caption = slider_->myLabel();
    EXPECT_EQ(caption->parent(), layer_.get());
    EXPECT_EQ(childCount(layer_.get()), 1u);
    EXPECT_EQ(caption->configuration()->atlasName().find("factory_"), 0u);
    EXPECT_EQ(caption->color(), (kxColor3B{50, 50, 50}));
    EXPECT_EQ(caption->position(), KxPointMake(240, 230));
}

}  // namespace
