#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "TextureFixtures.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
#include <thread>

#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/KxAssert.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

struct TextureCache : DrawTest {
    void SetUp() override
    {
        DrawTest::SetUp();
        cache = KxTextureCache::sharedTextureCache();
    }
    std::string png(const std::string& name, int w = 4, int h = 4)
    {
        std::string path = dir.file(name);
        EXPECT_TRUE(platform::Image(w, h, KxBytes(size_t(w * h * 4), 200)).writePNG(path));
        return path;
    }
    TempDir dir;
    KxTextureCache* cache = nullptr;
};

TEST_F(TextureCache, LoadsEachPathOnce)
{
    std::string path = png("a.png", 5, 3);
    KxRef<KxTexture2D> first = cache->addImage(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->contentSizeInPixels(), KxSizeMake(5, 3));
    std::remove(path.c_str());
    EXPECT_EQ(cache->addImage(path), first);
    EXPECT_EQ(cache->textureForKey(path), first);
}

TEST_F(TextureCache, KeysDropTheHdSuffixAtDoubleScale)
{
    kxContentScaleFactor = 2;
    KxRef<KxTexture2D> hd = cache->addImage(png("a-hd.png", 8, 8));
    ASSERT_TRUE(hd);
    EXPECT_EQ(cache->textureForKey(dir.file("a.png")), hd);
    EXPECT_EQ(cache->addImage(dir.file("a.png")), hd);

    png("b-hd.png", 16, 16);
    KxRef<KxTexture2D> preferred = cache->addImage(png("b.png", 8, 8));
    ASSERT_TRUE(preferred);
    EXPECT_EQ(preferred->contentSizeInPixels(), KxSizeMake(16, 16));
    EXPECT_EQ(preferred->contentSize(), KxSizeMake(8, 8));
}

TEST_F(TextureCache, MissingAndBrokenFilesCacheNothing)
{
    LogCapture log;
    EXPECT_FALSE(cache->addImage(dir.file("missing.png")));
    EXPECT_FALSE(cache->addImage(writeBytes(dir.file("junk.png"), KxBytes(40, 7))));
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_FALSE(log.errors().empty());
    EXPECT_THROW(cache->addImage(""), KxAssertionError);
}

TEST_F(TextureCache, SendsPVRSuffixesToThePVRReaderWhateverTheirCase)
{
    KxBytes pvr = makePVR(2, 2, 0x12, KxBytes(16 + 4, 255));
    std::string path = writeBytes(dir.file("sheet.PVR.GZ"), deflateBytes(pvr, true));
    KxRef<KxTexture2D> texture = cache->addImage(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 2u);
    EXPECT_EQ(cache->addPVRImage(path), texture);
}

TEST_F(TextureCache, RemovesWhatOnlyTheCacheHolds)
{
    KxRef<KxTexture2D> kept = cache->addImage(png("kept.png"));
    KxRef<KxSprite> sprite = KxSprite::spriteWithFile(png("drawn.png"));
    cache->addImage(png("dropped.png"));
    kept = nullptr;
    kept = cache->textureForKey(dir.file("kept.png"));
    cache->removeUnusedTextures();
    EXPECT_TRUE(cache->textureForKey(dir.file("kept.png")));
    EXPECT_TRUE(cache->textureForKey(dir.file("drawn.png")));
    EXPECT_FALSE(cache->textureForKey(dir.file("dropped.png")));
    EXPECT_TRUE(cache->addImage(dir.file("dropped.png")));
}

TEST_F(TextureCache, RemovesATextureUnderEveryKey)
{
    auto image = platform::Image(2, 2, KxBytes(16, 9), true);
    KxRef<KxTexture2D> texture = cache->addCGImage(image, "one");
    EXPECT_EQ(cache->addCGImage(image, "one"), texture);
    EXPECT_NE(cache->addCGImage(image, ""), cache->addCGImage(image, ""));
    EXPECT_EQ(cache->count(), 1u);
    cache->removeTextureForKey("absent");
    cache->removeTexture(nullptr);
    cache->addImage(png("other.png"));
    cache->removeTexture(texture.get());
    EXPECT_FALSE(cache->textureForKey("one"));
    EXPECT_EQ(cache->count(), 1u);
    cache->removeAllTextures();
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(TextureCache, LoadsInTheBackgroundAndCompletesOnTheMainLoop)
{
    LogCapture log;
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    // Keeps runOnce waiting for the loader's posted work instead of returning at once.
    KxRef<platform::Timer> timeout = loop.scheduleTimer(30, false, [](platform::Timer&) {});
    struct Result {
        bool done = false;
        KxRef<KxTexture2D> texture;
        std::thread::id thread;
    };
    auto load = [&](const std::string& path) {
        Result result;
        cache->addImageAsync(path, [&result](KxTexture2D* texture) {
            result = {true, texture, std::this_thread::get_id()};
        });
        while (!result.done && loop.runOnce()) {
        }
        return result;
    };

    std::string path = png("async.png", 6, 6);
    Result loaded = load(path);
    ASSERT_TRUE(loaded.done);
    EXPECT_EQ(loaded.thread, std::this_thread::get_id());
    ASSERT_TRUE(loaded.texture);
    EXPECT_EQ(loaded.texture->contentSizeInPixels(), KxSizeMake(6, 6));
    EXPECT_EQ(cache->textureForKey(path), loaded.texture);

    bool atOnce = false;
    cache->addImageAsync(path, [&](KxTexture2D* texture) { atOnce = texture == loaded.texture.get(); });
    EXPECT_TRUE(atOnce);

    Result missing = load(dir.file("missing.png"));
    ASSERT_TRUE(missing.done);
    EXPECT_FALSE(missing.texture);
    EXPECT_FALSE(cache->textureForKey(dir.file("missing.png")));
    timeout->invalidate();
    platform::RunLoop::purgeMainRunLoop();
}

} // namespace
