/*
 * Tests KxAnimate and the flip actions on a sprite. It checks which frame each progress shows, the
 * return of the sprite's own rectangle, reverse and copy, and progress outside 0 to 1. It also
 * covers two animations at once, an empty animation and refused inputs. The fixture sets up
 * drawing, a 64 x 64 texture, a sprite on a 16 x 16 rectangle that no frame uses, and four 8 x 8
 * frames of 0.1 s each; it purges the shared manager and scheduler before and after every test.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "../graphics/DrawFixture.h"
#include "engine/actions/KxActionManager.h"
#include "engine/actions/KxAnimate.h"
#include "engine/actions/KxEaseBack.h"
#include "engine/actions/KxFlip.h"
#include "engine/core/KxScheduler.h"
#include "engine/graphics/KxSprite.h"
#include "platform/KxAssert.h"

namespace {

// A sprite showing its own picture, and an animation of four other 8 x 8 frames of one texture.
class Animate : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // Purging after DrawTest::SetUp gives each test a fresh manager and scheduler.
        purge();
        texture = solidTexture(64, 64);
        sprite = KxSprite::spriteWithTexture(texture.get(), original);
        sprite->onEnter();
        KxAnimation::Frames frames;
        for (float x : {0, 8, 16, 24})
            frames.push_back(KxSpriteFrame::frameWithTexture(texture.get(), frame(int(x / 8))));
        animation = KxAnimation::animationWithFrames(frames, 0.1f);
    }
    void TearDown() override
    {
        // Purging before DrawTest::TearDown makes the manager release the sprite and its actions
        // before the base fixture is torn down.
        purge();
        DrawTest::TearDown();
    }
    static void purge()
    {
        KxActionManager::purgeSharedManager();
        KxScheduler::purgeSharedScheduler();
    }
    static void tick(float dt) { KxScheduler::sharedScheduler()->tick(dt); }
    static KxRect frame(int index) { return KxRectMake(8 * float(index), 0, 8, 8); }

    const KxRect original = KxRectMake(32, 32, 16, 16);
    KxRef<KxTexture2D> texture;
    KxRef<KxSprite> sprite;
    KxRef<KxAnimation> animation;
};

TEST_F(Animate, ShowsEachFrameForItsShareAndRestoresTheOriginalAtTheEnd)
{
    KxRef<KxAnimate> animate = KxAnimate::actionWithAnimation(animation);
    // Four frames of 0.1 s make 0.4 s.
    EXPECT_FLOAT_EQ(animate->duration(), 0.4f);
    sprite->runAction(animate);
    tick(0.016f);
    EXPECT_EQ(sprite->textureRect(), frame(0));
    // Each frame takes a quarter of the progress: 0.1/0.4 = 0.25 picks frame 1, and 0.3/0.4 = 0.75
    // picks frame 3.
    tick(0.1f);
    EXPECT_EQ(sprite->textureRect(), frame(1));
    tick(0.2f);
    EXPECT_EQ(sprite->textureRect(), frame(3));
    // Progress 1 would point at a fifth frame, so the last frame is kept instead.
    animate->update(1);
    EXPECT_EQ(sprite->textureRect(), frame(3));  // no fifth frame
    tick(0.1f);
    // The frame that finishes the animation puts back the sprite's own rectangle; with restoring
    // turned off, below, the last frame stays.
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->textureRect(), original);

    sprite->runAction(KxAnimate::actionWithAnimation(animation, false));
    tick(0.016f);
    tick(0.5f);
    EXPECT_EQ(sprite->textureRect(), frame(3));
}

TEST_F(Animate, RemovedBeforeTheEndItRestoresNothing)
{
    sprite->runAction(KxAnimate::actionWithDuration(1, animation, true));
    tick(0.016f);
    tick(0.6f);
    // At 0.6 of a one-second run the frame is 2 (0.6 × 4 = 2.4), and removing the action leaves it
    // showing.
    EXPECT_EQ(sprite->textureRect(), frame(2));
    sprite->stopAllActions();
    EXPECT_EQ(sprite->textureRect(), frame(2));
}

TEST_F(Animate, ReverseCopyAndOvershootingProgress)
{
    KxRef<KxAnimate> animate = KxAnimate::actionWithDuration(2, animation, false);
    KxRef<KxFiniteTimeAction> reversed = animate->reverse();
    EXPECT_FLOAT_EQ(reversed->duration(), 2);
    reversed->startWithTarget(sprite);
    reversed->update(0);
    // The reverse plays the frames backwards over the same 2 s from its own reversed list:
    // progress 0 shows frame 3, and 0.9 (0.9 × 4 = 3.6) shows frame 0.
    EXPECT_EQ(sprite->textureRect(), frame(3));
    reversed->update(0.9f);
    EXPECT_EQ(sprite->textureRect(), frame(0));
    EXPECT_EQ(animation->frames().front()->rect(), frame(0));  // the original animation is untouched

    KxRef<KxAnimate> copy = kxCopy(animate.get());
    // A copy shares the same animation object instead of copying it.
    EXPECT_EQ(copy->animation(), animation.get());
    EXPECT_FLOAT_EQ(copy->duration(), 2);

    // An ease that goes below 0 and above 1 shows the first and the last frame.
    KxRef<KxEaseBackIn> ease = KxEaseBackIn::actionWithAction(copy);
    ease->startWithTarget(sprite);
    // BackIn at 0.3 is below 0, which shows frame 0; at the other end, 1.4 shows frame 3.
    ease->update(0.3f);
    EXPECT_EQ(sprite->textureRect(), frame(0));
    copy->update(1.4f);
    EXPECT_EQ(sprite->textureRect(), frame(3));
}

TEST_F(Animate, TheLastUpdatedOfTwoAnimationsWins)
{
    KxAnimation::Frames backwards(animation->frames().rbegin(), animation->frames().rend());
    sprite->runAction(KxAnimate::actionWithAnimation(animation));
    sprite->runAction(KxAnimate::actionWithAnimation(KxAnimation::animationWithFrames(backwards, 0.1f)));
    tick(0.016f);
    // Both animations step every frame and the one added later is updated last. On the first frame
    // forward shows frame 0 and then backwards shows frame 3; 0.1 s later forward shows frame 1
    // and then backwards shows frame 2.
    EXPECT_EQ(sprite->textureRect(), frame(3));
    tick(0.1f);
    EXPECT_EQ(sprite->textureRect(), frame(2));
}

TEST_F(Animate, AnAnimationWithoutFramesShowsNothingAndMisuseIsRefused)
{
    sprite->runAction(KxAnimate::actionWithAnimation(KxAnimation::animationWithFrames({}, 0.1f)));
    tick(0.016f);
    tick(0.016f);
    // An animation with no frames finishes without touching the texture rectangle.
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->textureRect(), original);

    EXPECT_THROW(KxAnimate::actionWithAnimation(nullptr), KxAssertionError);
    EXPECT_THROW(KxAnimate::actionWithDuration(1, nullptr, true), KxAssertionError);
    KxRef<KxNode> plain = KxNode::node();
    // A target that is not a sprite is refused, both for KxAnimate and for the flips.
    EXPECT_THROW(plain->runAction(KxAnimate::actionWithAnimation(animation)), KxAssertionError);
    EXPECT_THROW(plain->runAction(KxFlipX::actionWithFlipX(true)), KxAssertionError);
}

TEST_F(Animate, FlipsMirrorTheSpriteAndReverseToTheOppositeFlag)
{
    sprite->runAction(KxFlipX::actionWithFlipX(true));
    sprite->runAction(KxFlipY::actionWithFlipY(true));
    EXPECT_TRUE(sprite->flipX());
    EXPECT_TRUE(sprite->flipY());
    // Flips act inside runAction, and the reverse of a flip sets the opposite flag: FlipX(false)
    // reversed sets flipX, and FlipY(true) reversed clears flipY.
    sprite->runAction(KxFlipX::actionWithFlipX(false)->reverse());
    EXPECT_TRUE(sprite->flipX());
    sprite->runAction(KxFlipY::actionWithFlipY(true)->reverse());
    EXPECT_FALSE(sprite->flipY());
    KxRef<KxFiniteTimeAction> copy = kxRefCast<KxFiniteTimeAction>(KxFlipX::actionWithFlipX(false)->copy());
    sprite->runAction(copy);
    EXPECT_FALSE(sprite->flipX());
    // The copy keeps both its dynamic type and its flag.
    EXPECT_EQ(typeid(*copy), typeid(KxFlipX));
}

}  // namespace
