/*
 * Tests for the shared KxTextureCache. The fixture gives each test a temporary directory and
 * writes small PNG files into it. Tests check how paths become keys, when a texture comes from the
 * cache instead of a file, what removal drops, and how asynchronous loads complete. Texture sizes
 * and drawn pixels show which file or image was uploaded. SystemVersion switches the device's
 * system version for a scope, so the JPEG handling can be checked across versions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "TextureFixtures.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxConfiguration.h"
#include "engine/support/KxContentScale.h"
#include <functional>
#include <thread>

#include "platform/Device.h"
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
        // Every byte is 200, so the pixels are one uniform colour; EXPECT_TRUE records a failed
        // write without stopping the caller.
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
    // With the file deleted, the second addImage can only succeed from the cache, keyed by the
    // path.
    std::remove(path.c_str());
    EXPECT_EQ(cache->addImage(path), first);
    EXPECT_EQ(cache->textureForKey(path), first);
}

TEST_F(TextureCache, KeysDropTheHdSuffixAtDoubleScale)
{
    kxContentScaleFactor = 2;
    // At scale 2 the -hd file is stored under the name without the suffix, so both the plain key
    // and the plain path find it.
    KxRef<KxTexture2D> hd = cache->addImage(png("a-hd.png", 8, 8));
    ASSERT_TRUE(hd);
    EXPECT_EQ(cache->textureForKey(dir.file("a.png")), hd);
    EXPECT_EQ(cache->addImage(dir.file("a.png")), hd);

    png("b-hd.png", 16, 16);
    // When both b.png and b-hd.png exist, the 16 x 16 -hd file is loaded, and its 16 pixels are 8
    // points at scale 2.
    KxRef<KxTexture2D> preferred = cache->addImage(png("b.png", 8, 8));
    ASSERT_TRUE(preferred);
    EXPECT_EQ(preferred->contentSizeInPixels(), KxSizeMake(16, 16));
    EXPECT_EQ(preferred->contentSize(), KxSizeMake(8, 8));
}

TEST_F(TextureCache, MissingAndBrokenFilesCacheNothing)
{
    LogCapture log;
    EXPECT_FALSE(cache->addImage(dir.file("missing.png")));
    // Forty bytes of 7 are not an image; the failed loads leave nothing cached and log errors.
    EXPECT_FALSE(cache->addImage(writeBytes(dir.file("junk.png"), KxBytes(40, 7))));
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_FALSE(log.errors().empty());
    EXPECT_THROW(cache->addImage(""), KxAssertionError);
}

// A name that is nothing but the "-hd" suffix, as a sheet or particle list may give, keeps its
// name at double scale: a missing file is refused with a logged error, a file is loaded.
TEST_F(TextureCache, ANameThatIsOnlyTheHdSuffixIsAFileLikeAnyOther)
{
    kxContentScaleFactor = 2;
    LogCapture log;
    // The relative name -hd points to no file, and the logged error must include it.
    EXPECT_FALSE(cache->addImage("-hd"));
    EXPECT_TRUE(log.hasError("-hd"));
    // This file is also named exactly -hd and is found under its own full path, not a shortened
    // one.
    const std::string file = png("-hd");
    EXPECT_TRUE(cache->addImage(file));
    EXPECT_TRUE(cache->textureForKey(file));
}

// What is missing (a path, an image's pixels) or out of range is a programmer's error, and
// nothing is cached.
TEST_F(TextureCache, RefusesWhatIsMissingWithItsAssertion)
{
    // Each call must throw KxAssertionError with exactly this message, spelled as the cache spells
    // it; the bpp case passes a real file so that only the bits-per-pixel check can fail.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"TextureCache: fileimage MUST not be nill", [&] { cache->addImage(""); }},
        {"TextureCache: fileimage MUST not be nill", [&] { cache->addPVRImage(""); }},
        {"TextureCache: fileimage MUST not be nill", [&] { cache->addPVRTCImage("", 4, true, 8); }},
        {"TextureCache: fileimage MUST not be nill", [&] { cache->addImageAsync("", [](KxTexture2D*) {}); }},
        {"TextureCache: bpp must be either 2 or 4", [&] { cache->addPVRTCImage(png("a.pvrtc"), 3, true, 8); }},
        {"TextureCache: image MUST not be nill", [&] { cache->addCGImage(platform::Image(), "key"); }},
        {"TextureCache: image MUST not be nill", [&] { cache->addCGImage(platform::Image(), ""); }},
    };
    for (const auto& [message, call] : cases)
        EXPECT_THAT(call, testing::ThrowsMessage<KxAssertionError>(testing::StrEq(message))) << message;
    EXPECT_EQ(cache->count(), 0u);
}

// Runs the rest of the scope on another system version (the shared configuration is read
// again on both sides).
struct SystemVersion {
    explicit SystemVersion(const std::string& version) { use(version); }
    ~SystemVersion() { use(previous); }
    static void use(const std::string& version)
    {
        platform::Device::currentDevice().setSystemVersion(version);
        KxConfiguration::purgeSharedConfiguration();
    }
    // This is initialised before the constructor body runs, so it holds the version in force
    // before the switch, which the destructor restores.
    const std::string previous = platform::Device::currentDevice().systemVersion();
};

TEST_F(TextureCache, JPEGPicturesPassThroughPNGFromSystem4)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Rgba color = y < 4 ? Rgba{200, 40, 60, 255} : Rgba{40, 90, 220, 255};
            rgba.insert(rgba.end(), color.begin(), color.end());
        }
    const std::string path = dir.file("photo.JPEG");
    // An 8 x 8 JPEG, red top half over blue bottom half, saved with an upper-case .JPEG suffix;
    // the decoded copy is the reference because JPEG does not keep exact colours.
    ASSERT_TRUE(platform::Image(8, 8, std::move(rgba), false).writeJPEG(path));
    const platform::Image decoded = platform::Image::fromFile(path);
    ASSERT_FALSE(decoded.isNull());

    const struct {
        const char* system;
        bool throughPNG;
    } rows[] = {{"3.1.3", false}, {"4.0", true}, {"4.2.1", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.system);
        SystemVersion version(row.system);
        // Emptying the cache makes each version load the file afresh instead of reusing the
        // texture from the previous row.
        cache->removeAllTextures();
        KxRef<KxTexture2D> texture = cache->addImage(path);
        ASSERT_TRUE(texture);
        clear(0, 0, 0);
        glDisableClientState(GL_COLOR_ARRAY);
        texture->drawAtPoint(KxPointZero);
        glEnableClientState(GL_COLOR_ARRAY);
        // Image rows count from the top and framebuffer rows from the bottom, hence 7 - y; each
        // colour channel must match the decoded picture within 1.
        for (auto [x, y] : {std::pair{2, 1}, std::pair{5, 6}})
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(pixelFromBottom(x, 7 - y)[c], decoded.pixel(x, y)[c], 1) << x << "," << y;

        const platform::Image uploaded =
            KxTextureCache::imageForUpload(path, decoded, KxConfiguration::sharedConfiguration()->OSVersion());
        // Either way the pixels are unchanged, and only the image's identity shows whether a new
        // image was made.
        EXPECT_EQ(uploaded.pixels(), decoded.pixels());
        EXPECT_EQ(uploaded.identity() != decoded.identity(), row.throughPNG) << "a new image from PNG data";
    }
    const platform::Image picture = platform::Image::fromFile(png("still.png"));
    // A PNG picture comes back as the same image.
    EXPECT_EQ(KxTextureCache::imageForUpload(dir.file("still.png"), picture, 0x04020100).identity(),
              picture.identity())
        << "only JPEG pictures";
}

TEST_F(TextureCache, SendsPVRSuffixesToThePVRReaderWhateverTheirCase)
{
    KxBytes pvr = makePVR(2, 2, 0x12, KxBytes(16 + 4, 255));
    // The upper-case .PVR.GZ must still reach the PVR reader through addImage, and addPVRImage
    // then finds the same texture under the same key.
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
    // After the test's reference is dropped and taken back from the cache, kept.png is held
    // outside the cache again and the sprite holds drawn.png, so only dropped.png is held by the
    // cache alone.
    kept = nullptr;
    kept = cache->textureForKey(dir.file("kept.png"));
    cache->removeUnusedTextures();
    EXPECT_TRUE(cache->textureForKey(dir.file("kept.png")));
    EXPECT_TRUE(cache->textureForKey(dir.file("drawn.png")));
    EXPECT_FALSE(cache->textureForKey(dir.file("dropped.png")));
    // The removed texture's file still exists, so it loads again.
    EXPECT_TRUE(cache->addImage(dir.file("dropped.png")));
}

TEST_F(TextureCache, RemovesATextureUnderEveryKey)
{
    auto image = platform::Image(2, 2, KxBytes(16, 9), true);
    KxRef<KxTexture2D> texture = cache->addCGImage(image, "one");
    // The same key returns the cached texture, while an empty key gives a new, uncached texture
    // each time, so count stays 1.
    EXPECT_EQ(cache->addCGImage(image, "one"), texture);
    EXPECT_NE(cache->addCGImage(image, ""), cache->addCGImage(image, ""));
    EXPECT_EQ(cache->count(), 1u);
    // Removing an absent key or a null texture changes nothing.
    cache->removeTextureForKey("absent");
    cache->removeTexture(nullptr);
    cache->addImage(png("other.png"));
    // Removing by texture drops the entry under "one" and leaves other.png.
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
    // Starts a load, then runs the main loop one pass at a time until the callback has fired or
    // runOnce returns false.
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
    // The callback runs on the test's own thread, the one running the main loop.
    EXPECT_EQ(loaded.thread, std::this_thread::get_id());
    ASSERT_TRUE(loaded.texture);
    EXPECT_EQ(loaded.texture->contentSizeInPixels(), KxSizeMake(6, 6));
    EXPECT_EQ(cache->textureForKey(path), loaded.texture);

    bool atOnce = false;
    // A path already cached calls back before addImageAsync returns.
    cache->addImageAsync(path, [&](KxTexture2D* texture) { atOnce = texture == loaded.texture.get(); });
    EXPECT_TRUE(atOnce);

    Result missing = load(dir.file("missing.png"));
    ASSERT_TRUE(missing.done);
    // A missing file still completes, with a null texture and nothing cached.
    EXPECT_FALSE(missing.texture);
    EXPECT_FALSE(cache->textureForKey(dir.file("missing.png")));
    // The timer is cancelled and the main loop purged, so no work from this test reaches the next.
    timeout->invalidate();
    platform::RunLoop::purgeMainRunLoop();
}

} // namespace
