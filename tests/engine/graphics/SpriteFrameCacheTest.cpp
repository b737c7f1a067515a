/*
 * Feeds sheet dictionaries into the shared sprite frame cache and checks the frames it builds, how
 * it treats bad input and what its removals keep. The fixture makes a 64x64 solid texture for
 * every sheet and takes the cache from sharedSpriteFrameCache, and sheet() wraps a frames
 * dictionary with an optional metadata format. Frames are then looked up by name or alias through
 * spriteFrameByName, which gives null for a name the cache no longer has.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/support/KxContentScale.h"
#include "platform/KxAssert.h"
#include "tests/support/LogCapture.h"

namespace {

struct SpriteFrameCache : DrawTest {
    void SetUp() override
    {
        DrawTest::SetUp();
        texture = solidTexture(64, 64);
        cache = KxSpriteFrameCache::sharedSpriteFrameCache();
    }
    // A format value that sheet() turns into no metadata at all; the test passes it to get a sheet
    // the cache reads with format 0 keys.
    static constexpr int kNoMetadata = -1000;
    KxValue sheet(int format, KxValue frames)
    {
        KxValue root;
        root.set("frames", std::move(frames));
        if (format != kNoMetadata) {
            KxValue metadata;
            metadata.set("format", format);
            root.set("metadata", std::move(metadata));
        }
        return root;
    }
    KxRef<KxTexture2D> texture;
    KxSpriteFrameCache* cache = nullptr;
};

struct Expected {
    KxRect rectInPixels;
    bool rotated;
    KxPoint offset;
    KxSize originalSize;
};

void expectFrame(KxSpriteFrame* frame, const Expected& e)
{
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->rectInPixels(), e.rectInPixels);
    EXPECT_EQ(frame->rotated(), e.rotated);
    EXPECT_EQ(frame->offsetInPixels(), e.offset);
    EXPECT_EQ(frame->originalSizeInPixels(), e.originalSize);
}

TEST_F(SpriteFrameCache, ReadsTheFourSheetFormats)
{
    KxValue format0;
    format0.set("x", 1);
    format0.set("y", 2.5);
    format0.set("width", 10);
    format0.set("height", 12);
    format0.set("offsetX", -1);
    format0.set("offsetY", 2);
    // Negative original sizes are expected back as 14x16, so the cache drops the sign.
    format0.set("originalWidth", -14);
    format0.set("originalHeight", -16);
    KxValue frames0;
    frames0.set("zero.png", format0);
    cache->addSpriteFramesWithDictionary(sheet(kNoMetadata, frames0), texture.get());
    expectFrame(cache->spriteFrameByName("zero.png"), {{{1, 2.5f}, {10, 12}}, false, {-1, 2}, {14, 16}});

    // Formats 1 and 2 read the same keys, but only format 2 is expected to honour rotated.
    for (int format : {1, 2}) {
        KxValue entry;
        entry.set("frame", "{{4,8},{20,10}}");
        entry.set("offset", "{1,-1}");
        entry.set("sourceSize", "{24,12}");
        entry.set("rotated", true);
        KxValue frames;
        frames.set("one.png", entry);
        cache->addSpriteFramesWithDictionary(sheet(format, frames), texture.get());
        expectFrame(cache->spriteFrameByName("one.png"), {{{4, 8}, {20, 10}}, format == 2, {1, -1}, {24, 12}});
    }

    KxValue format3;
    format3.set("spriteSize", "{20,10}");
    format3.set("spriteOffset", "{0,1}");
    format3.set("spriteSourceSize", "{22,14}");
    // The 99x99 size here is expected to be ignored: format 3 takes the frame's size from
    // spriteSize, giving {{30,2},{20,10}}.
    format3.set("textureRect", "{{30,2},{99,99}}");
    format3.set("textureRotated", true);
    format3.set("aliases", KxValue::Array{"alias-a", "alias-b"});
    KxValue frames3;
    frames3.set("three.png", format3);
    cache->addSpriteFramesWithDictionary(sheet(3, frames3), texture.get());
    expectFrame(cache->spriteFrameByName("three.png"), {{{30, 2}, {20, 10}}, true, {0, 1}, {22, 14}});
    // An alias finds the same frame object, yet createSpriteWithFrameName accepts real names only
    // and asserts on an alias.
    EXPECT_EQ(cache->spriteFrameByName("alias-b"), cache->spriteFrameByName("three.png"));
    EXPECT_TRUE(cache->createSpriteWithFrameName("three.png"));
    EXPECT_THROW(cache->createSpriteWithFrameName("alias-a"), KxAssertionError);
}

TEST_F(SpriteFrameCache, SkipsMalformedEntriesAndRefusesUnknownFormats)
{
    LogCapture log;
    KxValue good;
    good.set("frame", "{{0,0},{8,8}}");
    KxValue badRect;
    badRect.set("frame", "{{0,0},{8}}");
    KxValue wrongType;
    wrongType.set("frame", 42);
    KxValue frames;
    frames.set("good.png", good);
    frames.set("bad-rect.png", badRect);
    frames.set("wrong-type.png", wrongType);
    frames.set("not-a-dictionary.png", "x");
    // Of the four entries only good.png is a dictionary with a well-formed rectangle string; each
    // of the other three is skipped with one logged error.
    cache->addSpriteFramesWithDictionary(sheet(1, frames), texture.get());
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_TRUE(cache->spriteFrameByName("good.png"));
    EXPECT_EQ(log.errors().size(), 3u);

    // Formats outside 0 to 3 log that the format is not supported.
    for (int format : {4, -1}) {
        log.clear();
        cache->addSpriteFramesWithDictionary(sheet(format, frames), texture.get());
        EXPECT_TRUE(log.hasError("format is not supported"));
    }
    cache->removeSpriteFrames();
    // A root that is not a dictionary adds nothing.
    cache->addSpriteFramesWithDictionary(KxValue("not a sheet"), texture.get());
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(SpriteFrameCache, AnEmptyTextureFileNameStops)
{
    // Passes only if the call asserts with this message; reaching ADD_FAILURE means it returned.
    try {
        cache->addSpriteFramesWithFile("sheet.plist", std::string());
        ADD_FAILURE() << "no texture file name";
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(), "Invalid texture file name");
    }
}

TEST_F(SpriteFrameCache, PointRectanglesFollowTheContentScale)
{
    // Frame rectangles are read in pixels, so at scale 2 the {{10,20},{64,32}} frame has the point
    // rect {{5,10},{32,16}}.
    kxContentScaleFactor = 2;
    KxValue entry;
    entry.set("frame", "{{10,20},{64,32}}");
    KxValue frames;
    frames.set("hd.png", entry);
    cache->addSpriteFramesWithDictionary(sheet(2, frames), texture.get());
    EXPECT_EQ(cache->spriteFrameByName("hd.png")->rect(), KxRectMake(5, 10, 32, 16));
}

TEST_F(SpriteFrameCache, RemovalKeepsWhatOthersHold)
{
    // Both frames share this entry and so the alias nick; the test expects nick to end up naming
    // b.png's frame.
    KxValue entry;
    entry.set("textureRect", "{{0,0},{8,8}}");
    entry.set("aliases", KxValue::Array{"nick"});
    KxValue frames;
    frames.set("a.png", entry);
    frames.set("b.png", entry);
    cache->addSpriteFramesWithDictionary(sheet(3, frames), texture.get());
    KxRef<KxSpriteFrame> held = cache->spriteFrameByName("a.png");
    KxRef<KxSpriteFrame> replacedLater = cache->spriteFrameByName("b.png");
    // Adding the sheet again replaces each frame with a new object, while the old one lives on
    // where it is held.
    cache->addSpriteFramesWithDictionary(sheet(3, frames), texture.get());
    EXPECT_NE(cache->spriteFrameByName("b.png"), replacedLater.get());

    // Removing by name also drops the alias pointing at that frame, and removing by alias drops
    // the frame it names.
    cache->removeSpriteFrameByName("b.png");
    EXPECT_FALSE(cache->spriteFrameByName("nick"));
    cache->addSpriteFramesWithDictionary(sheet(3, frames), texture.get());
    cache->removeSpriteFrameByName("nick");
    EXPECT_FALSE(cache->spriteFrameByName("b.png"));
    EXPECT_TRUE(cache->spriteFrameByName("a.png"));

    // removeUnusedSpriteFrames keeps a frame that something outside the cache still holds and
    // drops it once that reference is released.
    held = cache->spriteFrameByName("a.png");
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->spriteFrameByName("a.png"), held.get());
    held = nullptr;
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->count(), 0u);
}

} // namespace
