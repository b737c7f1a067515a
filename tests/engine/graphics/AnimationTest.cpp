/*
 * Checks how animations hold their frames and how sprites choose a frame by animation name, either
 * from the shared animation cache or from animations added to the sprite. The tests use the
 * DrawTest fixture, so each starts with empty shared caches and a fresh GL context. Frames are cut
 * from a solid test texture.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSprite.h"
#include "platform/KxAssert.h"
#include "tests/support/LogCapture.h"

namespace {

using Animation = DrawTest;

TEST_F(Animation, KeepsItsOwnListOfSharedFrames)
{
    auto texture = solidTexture(32, 32);
    KxAnimation::Frames frames{KxSpriteFrame::frameWithTexture(texture.get(), KxRectMake(0, 0, 8, 8))};
    auto animation = KxAnimation::animationWithName("walk", 0.1f, frames);
    // This frame is appended after the animation is made. The size check below shows the animation
    // copied the list, and the next check shows it shares the frame objects themselves.
    frames.push_back(KxSpriteFrame::frameWithTexture(texture.get(), KxRectMake(8, 0, 8, 8)));
    ASSERT_EQ(animation->frames().size(), 1u);
    EXPECT_EQ(animation->frames()[0].get(), frames[0].get());
    EXPECT_EQ(animation->name(), "walk");
    EXPECT_FLOAT_EQ(animation->delay(), 0.1f);
    EXPECT_TRUE(KxAnimation::animationWithName("empty", 0.1f, {})->frames().empty());

    animation->addFrameWithTexture(texture.get(), KxRectMake(16, 0, 8, 8));
    EXPECT_EQ(animation->frames().back()->rect(), KxRectMake(16, 0, 8, 8));
}

TEST_F(Animation, AFileThatCannotBeLoadedGivesAnEmptyFrame)
{
    LogCapture log;
    auto animation = KxAnimation::animation();
    // A file that cannot be loaded still appends one frame, with a null texture and a zero
    // rectangle, rather than failing.
    animation->addFrameWithFilename("no-such-image.png");
    ASSERT_EQ(animation->frames().size(), 1u);
    EXPECT_EQ(animation->frames()[0]->texture(), nullptr);
    EXPECT_EQ(animation->frames()[0]->rect(), KxRectZero);
}

TEST_F(Animation, CacheAndSpritesShowFramesByName)
{
    auto texture = solidTexture(32, 32);
    KxAnimation::Frames frames{KxSpriteFrame::frameWithTexture(texture.get(), KxRectMake(0, 0, 8, 8)),
                               KxSpriteFrame::frameWithTexture(texture.get(), KxRectMake(8, 8, 16, 8))};
    KxAnimationCache* cache = KxAnimationCache::sharedAnimationCache();
    cache->addAnimation(KxAnimation::animationWithName("spin", 0.2f, frames).get(), "spin");
    // Looking up an unknown name gives nothing, and removing it is a no-op rather than an
    // assertion.
    EXPECT_FALSE(cache->animationByName("unknown"));
    cache->removeAnimationByName("unknown");

    auto sprite = KxSprite::spriteWithSpriteFrame(frames[0].get());
    sprite->setDisplayFrameWithAnimationName("spin", 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1].get()));
    EXPECT_FALSE(sprite->isFrameDisplayed(frames[0].get()));
    EXPECT_EQ(sprite->displayedFrame()->rect(), KxRectMake(8, 8, 16, 8));
    // The cached animation has two frames, so index 2 is out of range. A name the cache lacks
    // asserts too.
    EXPECT_THROW(sprite->setDisplayFrameWithAnimationName("spin", 2), KxAssertionError);
    EXPECT_THROW(sprite->setDisplayFrameWithAnimationName("gone", 0), KxAssertionError);

    sprite->addAnimation(cache->animationByName("spin"));
    // After addAnimation, the sprite finds "spin" by the animation's own name. A name it was never
    // given asserts.
    sprite->setDisplayFrame("spin", 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0].get()));
    EXPECT_THROW(sprite->setDisplayFrame("other", 0), KxAssertionError);
    cache->removeAnimationByName("spin");
    EXPECT_FALSE(cache->animationByName("spin"));
}

} // namespace
