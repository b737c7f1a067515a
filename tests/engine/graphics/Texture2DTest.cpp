/*
 * Tests for KxTexture2D. Each one builds a texture from an in-memory platform::Image, raw pixel
 * data, a PVR file or a string, then checks the sizes, pixel format and premultiplication the
 * texture reports. It then draws the texture through the Texture2D fixture and reads framebuffer
 * pixels back to see what was uploaded. The fixture puts the static default alpha pixel format
 * back to RGBA8888 after every test, because several tests change it and each later texture
 * creation reads it. PVR inputs come from the TextureFixtures helpers and are written into a
 * TempDir, and LogCapture checks the errors logged when a texture is refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DrawFixture.h"
#include "TextureFixtures.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/graphics/KxTexturePVR.h"
#include "engine/support/KxContentScale.h"
#include "platform/FontRasterizer.h"
#include "platform/Image.h"
#include "platform/KxAssert.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Builds a w x h image in which every pixel is the same four bytes of color; alpha says whether
// the fourth channel is meaningful.
platform::Image solidImage(int w, int h, Rgba color, bool alpha)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), color.begin(), color.end());
    return platform::Image(w, h, std::move(pixels), alpha);
}

// Returns null instead of a half-made texture when initWithImage fails, so tests can assert on the
// result directly.
KxRef<KxTexture2D> textureOf(const platform::Image& image)
{
    auto texture = kxMake<KxTexture2D>();
    return texture->initWithImage(image) ? texture : nullptr;
}

// Compares all four channels, allowing for rounding in blending and in packed formats; tests on
// lossy formats pass a wider tolerance.
void expectNear(Rgba actual, Rgba expected, int tolerance = 2)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

struct Texture2D : DrawTest {
    void TearDown() override
    {
        KxTexture2D::setDefaultAlphaPixelFormat(kKxTexture2DPixelFormat_RGBA8888);
        DrawTest::TearDown();
    }
    // Draws the texture's content at the origin with nearest filtering.
    void drawTexture(KxTexture2D* texture)
    {
        // Nearest filtering makes each drawn pixel equal to one texel, so the exact colour checks
        // are not blurred by neighbours or by the transparent padding.
        texture->setAliasTexParameters();
        // With the colour array off, the current glColor tints the draw instead of per-vertex
        // colours, and the mask check relies on this; the array is switched back on afterwards, so
        // the fixture's state is unchanged.
        glDisableClientState(GL_COLOR_ARRAY);
        texture->drawAtPoint(KxPointZero);
        glEnableClientState(GL_COLOR_ARRAY);
    }
};

TEST_F(Texture2D, ImagesArePaddedToPowersOfTwo)
{
    // 100 x 60 pads up to 128 x 64, so the content covers 100/128 = 0.78125 of the width and 60/64
    // = 0.9375 of the height, which are the maxS and maxT checked below.
    auto texture = textureOf(solidImage(100, 60, {255, 0, 0, 128}, true));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 128u);
    EXPECT_EQ(texture->pixelsHigh(), 64u);
    EXPECT_EQ(texture->contentSizeInPixels(), KxSizeMake(100, 60));
    EXPECT_FLOAT_EQ(texture->maxS(), 0.78125f);
    EXPECT_FLOAT_EQ(texture->maxT(), 0.9375f);
    EXPECT_EQ(texture->pixelFormat(), kKxTexture2DPixelFormat_RGBA8888);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());

    drawTexture(texture.get());
    // Red 255 at alpha 128 is stored premultiplied as about 128, and that is what shows inside the
    // picture.
    expectNear(pixelFromBottom(50, 30), {128, 0, 0, 255});
    // Row 61 lies above the 60 rows of content, so nothing is drawn there and it stays black.
    expectNear(pixelFromBottom(60, 61), {0, 0, 0, 255});
}

// The padding is transparent black (a filtered edge blends with nothing else), and the opaque
// pixels of a picture with alpha stay as they are while the others are premultiplied.
TEST_F(Texture2D, ThePaddingIsTransparentAndOpaquePixelsKeepTheirColour)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 5 * 3; ++i) {
        // Odd pixels are opaque and even ones have alpha 102 (0.4); with rows of five, the parity
        // alternates both along a row and down a column.
        const std::vector<uint8_t> pixel = i % 2 ? std::vector<uint8_t>{200, 100, 50, 255}
                                                 : std::vector<uint8_t>{200, 100, 50, 102};
        pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    }
    auto texture = textureOf(platform::Image(5, 3, std::move(pixels), true));
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->pixelsWide(), 8u);
    ASSERT_EQ(texture->pixelsHigh(), 4u);
    // The whole texture, padding and all, over red: each texel six pixels wide and high.
    texture->setMaxS(1);
    texture->setMaxT(1);
    clear(255, 0, 0);
    // With GL_ONE for the source, premultiplied texels add directly and the red beneath is scaled
    // by one minus their alpha, so the padding's alpha 0 leaves the red untouched.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    texture->setAliasTexParameters();
    glDisableClientState(GL_COLOR_ARRAY);
    texture->drawInRect(KxRectMake(0, 0, 48, 24));
    glEnableClientState(GL_COLOR_ARRAY);
    // Worked translucent texel: 200, 100, 50 at alpha 102/255 = 0.4 premultiply to 80, 40, 20, and
    // the red beneath keeps 255 x 0.6 = 153, giving 233, 40, 20.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << "texel " << x << ", " << y);
            // Texture row 0, the picture's top row, is drawn at the top.
            const Rgba drawn = pixelFromBottom(x * 6 + 3, (3 - y) * 6 + 3);
            // Texels outside the 5 x 3 picture are padding; inside, the parity of the pixel's
            // index in source order picks opaque or translucent.
            if (x >= 5 || y >= 3)
                expectNear(drawn, {255, 0, 0, 255});
            else if ((y * 5 + x) % 2)
                expectNear(drawn, {200, 100, 50, 255});
            else
                expectNear(drawn, {80 + 153, 40, 20, 255});
        }
}

TEST_F(Texture2D, OpaqueImagesGetFullAlphaWithoutPremultiplying)
{
    // The image is marked as having no alpha, so its zero alpha byte must be ignored; under
    // SRC_ALPHA blending over red, the blue would vanish unless the texture's alpha were full.
    auto texture = textureOf(solidImage(8, 8, {0, 0, 200, 0}, false));
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    clear(255, 0, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawTexture(texture.get());
    expectNear(pixelFromBottom(4, 4), {0, 0, 200, 255});
}

TEST_F(Texture2D, DefaultFormatDecidesThePackedUpload)
{
    // The alpha formats premultiply (255, 128, 0, 128) to about (128, 64, 0) before packing. Four
    // bits turn 128 into 8 of 15 = 136 and 64 into 4 = 68; five bits give about 132 and 66. RGB565
    // skips premultiplying, so red stays 255 and green 128 quantised to six bits comes out at
    // about 130.
    struct Case {
        KxTexture2DPixelFormat format;
        bool premultiplied;
        Rgba drawn;
    } cases[] = {
        {kKxTexture2DPixelFormat_RGBA4444, true, {136, 68, 0, 255}},
        {kKxTexture2DPixelFormat_RGB5A1, true, {132, 66, 0, 255}},
        {kKxTexture2DPixelFormat_RGB565, false, {255, 130, 0, 255}},
    };
    for (auto& c : cases) {
        // The texture made right after this call takes this format.
        KxTexture2D::setDefaultAlphaPixelFormat(c.format);
        auto texture = textureOf(solidImage(4, 4, {255, 128, 0, 128}, true));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelFormat(), c.format);
        EXPECT_EQ(texture->hasPremultipliedAlpha(), c.premultiplied);
        clear(0, 0, 0);
        drawTexture(texture.get());
        // A tolerance of 10 absorbs the quantisation of the packed formats.
        expectNear(pixelFromBottom(1, 1), c.drawn, 10);
    }
}

TEST_F(Texture2D, MasksAndFewBitOpaqueImagesOverrideTheDefaultFormat)
{
    using Space = platform::Image::ColorSpace;
    // Sixteen four-byte pixels of grey 136 with alpha 200, reused by the grey and 16-bit cases
    // below.
    std::vector<uint8_t> grey;
    for (int i = 0; i < 16; ++i)
        grey.insert(grey.end(), {136, 136, 136, 200});
    // Masks become A8 without premultiplying. Opaque 4-bit grey becomes RGB565 even over an A8
    // default. Grey with alpha keeps the RGBA8888 default and is premultiplied. An opaque 16-bit
    // image keeps the RGBA4444 default unpremultiplied.
    struct Case {
        const char* what;
        platform::Image image;
        KxTexture2DPixelFormat defaultFormat;
        KxTexture2DPixelFormat format;
        bool premultiplied;
    } cases[] = {
        {"a mask", platform::Image::mask(4, 4, std::vector<uint8_t>(16, 200)), kKxTexture2DPixelFormat_RGBA8888,
         kKxTexture2DPixelFormat_A8, false},
        {"opaque 4-bit grey", platform::Image(4, 4, grey, false, Space::Gray, 4), kKxTexture2DPixelFormat_RGBA8888,
         kKxTexture2DPixelFormat_RGB565, false},
        {"opaque 4-bit grey, default A8", platform::Image(4, 4, grey, false, Space::Gray, 4),
         kKxTexture2DPixelFormat_A8, kKxTexture2DPixelFormat_RGB565, false},
        {"4-bit grey with alpha", platform::Image(4, 4, grey, true, Space::Gray, 4), kKxTexture2DPixelFormat_RGBA8888,
         kKxTexture2DPixelFormat_RGBA8888, true},
        {"opaque 16-bit", platform::Image(4, 4, grey, false, Space::RGB, 16), kKxTexture2DPixelFormat_RGBA4444,
         kKxTexture2DPixelFormat_RGBA4444, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxTexture2D::setDefaultAlphaPixelFormat(c.defaultFormat);
        auto texture = textureOf(c.image);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelFormat(), c.format);
        EXPECT_EQ(texture->hasPremultipliedAlpha(), c.premultiplied);
    }

    // The mask's coverage is the alpha a colour is drawn with; the grey keeps its shade.
    KxTexture2D::setDefaultAlphaPixelFormat(kKxTexture2DPixelFormat_RGBA8888);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    clear(0, 0, 0);
    glColor4ub(255, 128, 0, 255);
    drawTexture(textureOf(platform::Image::mask(4, 4, std::vector<uint8_t>(16, 200))).get());
    // Coverage 200 scales 255 and 128 to 200 and about 100. The alpha is 200 x 200/255 = 157 from
    // the source plus 255 x 55/255 = 55 kept from the cleared destination, giving 212.
    expectNear(pixelFromBottom(1, 1), {200, 100, 0, 212});
    glColor4ub(255, 255, 255, 255);
    clear(0, 0, 0);
    drawTexture(textureOf(platform::Image(4, 4, grey, false, Space::Gray, 4)).get());
    // Grey 136 survives the 565 packing to within 5.
    expectNear(pixelFromBottom(1, 1), {136, 136, 136, 255}, 5);
}

TEST_F(Texture2D, RefusesEmptyAndOversizedImages)
{
    LogCapture log;
    // A zero-sized image and one a pixel wider than GL_MAX_TEXTURE_SIZE both give no texture, and
    // the size error must appear in the log.
    EXPECT_FALSE(textureOf(platform::Image(0, 0, {}, true)));
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    EXPECT_FALSE(textureOf(solidImage(maxSize + 1, 1, {1, 2, 3, 4}, true)));
    EXPECT_TRUE(log.hasError("maximum texture size"));

    auto texture = kxMake<KxTexture2D>();
    // Null data, zero width and a zero content size make init fail, and name() stays 0, so no GL
    // texture is kept.
    EXPECT_FALSE(texture->initWithData(nullptr, kKxTexture2DPixelFormat_A8, 0, 16, KxSizeZero));
    EXPECT_EQ(texture->name(), 0u);
}

TEST_F(Texture2D, RowsOfAnyWidthUploadUnpadded)
{
    // A 3 x 3 A8 image with 255 on the diagonal. Three-byte rows are not a multiple of four, so
    // the diagonal only lands where expected if each row is read as exactly three bytes, not
    // padded to GL's default four-byte unpack alignment.
    const uint8_t diagonal[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    auto texture = kxMake<KxTexture2D>();
    ASSERT_TRUE(texture->initWithData(diagonal, kKxTexture2DPixelFormat_A8, 3, 3, KxSizeMake(3, 3)));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawTexture(texture.get());
    // Row 0 of the data is the picture's top row.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixelFromBottom(x, 2 - y)[0], x == y ? 255 : 0) << x << "," << y;
}

TEST_F(Texture2D, WrappingAndMipmapsNeedPowerOfTwoSides)
{
    // 100 is not a power of two, so GL_REPEAT wrapping and mipmaps assert; the 128 x 128 texture
    // accepts both without a GL error.
    auto npot = kxMake<KxTexture2D>();
    // Null data still gives a texture of the given size.
    ASSERT_TRUE(npot->initWithData(nullptr, kKxTexture2DPixelFormat_RGBA8888, 100, 100, KxSizeMake(100, 100)));
    EXPECT_THROW(npot->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT}), KxAssertionError);
    EXPECT_THROW(npot->generateMipmap(), KxAssertionError);

    auto pot = kxMake<KxTexture2D>();
    ASSERT_TRUE(pot->initWithData(nullptr, kKxTexture2DPixelFormat_RGBA8888, 128, 128, KxSizeMake(128, 128)));
    pot->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    pot->generateMipmap();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Texture2D, ContentSizeIsInPoints)
{
    // At scale factor 2, a 200 x 100 pixel content size reports as 100 x 50 points.
    kxContentScaleFactor = 2;
    auto texture = kxMake<KxTexture2D>();
    ASSERT_TRUE(texture->initWithData(nullptr, kKxTexture2DPixelFormat_RGBA8888, 256, 128, KxSizeMake(200, 100)));
    EXPECT_EQ(texture->contentSize(), KxSizeMake(100, 50));
}

// 4 x 4 RGBA8888 pixels: a red top half over a blue bottom half, then a 2 x 2 and a 1 x 1 level.
KxBytes rgbaLevels()
{
    KxBytes data;
    for (int i = 0; i < 16; ++i) {
        // The first eight pixels are the top two rows of four.
        KxBytes pixel = i < 8 ? KxBytes{255, 0, 0, 255} : KxBytes{0, 0, 255, 255};
        data.insert(data.end(), pixel.begin(), pixel.end());
    }
    // Twenty more bytes of 255: 16 for the 2 x 2 level and 4 for the 1 x 1, both opaque white.
    data.insert(data.end(), 16 + 4, 255);
    return data;
}

TEST_F(Texture2D, LoadsPVRFilesPlainGzippedAndInTheContainer)
{
    TempDir dir;
    // One 4 x 4 PVR payload is used plain, gzipped and inside a KXZ container, alongside a copy
    // with its first and third bytes swapped and an RGBA4444 copy; all must draw the same picture.
    KxBytes pvr = makePVR(4, 4, 0x12, rgbaLevels());
    // RGBA4444: 0xF00F red over 0x00FF blue, 16-bit little endian.
    KxBytes levels4444;
    for (int i = 0; i < 16; ++i) {
        KxBytes pixel = i < 8 ? KxBytes{0x0F, 0xF0} : KxBytes{0xFF, 0x00};
        levels4444.insert(levels4444.end(), pixel.begin(), pixel.end());
    }
    KxBytes bgra = rgbaLevels();
    // Swaps bytes 0 and 2 of every four-byte pixel, mip levels included.
    for (size_t i = 0; i + 3 < bgra.size(); i += 4)
        std::swap(bgra[i], bgra[i + 2]);
    // writeBytes returns each path, so the array lists the files to load.
    std::string files[] = {
        writeBytes(dir.file("a.PVR"), pvr),
        writeBytes(dir.file("bgra.pvr"), makePVR(4, 4, 0x1A, bgra)),
        writeBytes(dir.file("b.pvr.gz"), deflateBytes(pvr, true)),
        writeBytes(dir.file("c.pvr.kxz"), makeKXZ(pvr)),
        writeBytes(dir.file("d.pvr.kxz"), makeKXZ(makePVR(4, 4, 0x10, levels4444))),
    };
    for (const std::string& file : files) {
        auto texture = kxMake<KxTexture2D>();
        ASSERT_TRUE(texture->initWithPVRFile(file)) << file;
        EXPECT_EQ(texture->pixelsWide(), 4u);
        EXPECT_EQ(texture->contentSizeInPixels(), KxSizeMake(4, 4));
        // 4 is already a power of two, so there is no padding and the content reaches maxS 1.
        EXPECT_EQ(texture->maxS(), 1);
        clear(0, 0, 0);
        drawTexture(texture.get());
        // The top row drawn is red and the bottom row blue, so row 0 of the file is the top of the
        // picture.
        expectNear(pixelFromBottom(1, 3), {255, 0, 0, 255});
        expectNear(pixelFromBottom(1, 0), {0, 0, 255, 255});
    }
}

TEST_F(Texture2D, APVRFileURLLoadsLikeItsPathAndOtherURLsGiveNothing)
{
    TempDir dir;
    LogCapture log;
    // The file name has a space, which the URL spells %20, so loading succeeds only if the URL's
    // path is percent-decoded back to the file name.
    const std::string path = writeBytes(dir.file("my file.pvr"), makePVR(4, 4, 0x12, rgbaLevels()));
    KxRef<KxTexturePVR> pvr = KxTexturePVR::pvrTextureWithContentsOfURL("file://" + dir.path() + "/my%20file.pvr");
    ASSERT_TRUE(pvr);
    EXPECT_NE(pvr->name(), 0u);
    EXPECT_EQ(pvr->width(), 4u);
    // A non-file URL gives null, and so does a plain path; the log must state the file-URL rule.
    EXPECT_FALSE(KxTexturePVR::pvrTextureWithContentsOfURL("http://127.0.0.1/my%20file.pvr"));
    EXPECT_FALSE(kxMake<KxTexturePVR>()->initWithContentsOfURL(path)) << "a plain path is no URL";
    EXPECT_TRUE(log.hasError("only file URLs"));
}

TEST_F(Texture2D, KeepsNoneOfThePixelsItWasMadeFrom)
{
    auto texture = kxMake<KxTexture2D>();
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16; ++i)
        pixels.insert(pixels.end(), {200, 100, 50, 255});
    ASSERT_TRUE(texture->initWithData(pixels.data(), kKxTexture2DPixelFormat_RGBA8888, 4, 4, KxSizeMake(4, 4)));
    // keepData hands back the pointer it was given and releaseData frees the vector's buffer; the
    // later draw shows the pixels live on in the GL texture.
    EXPECT_EQ(texture->keepData(pixels.data(), pixels.size()), pixels.data());
    texture->releaseData(pixels);
    EXPECT_EQ(pixels.capacity(), 0u) << "the buffer is freed";
    clear(0, 0, 0);
    drawTexture(texture.get());
    expectNear(pixelFromBottom(1, 1), {200, 100, 50, 255});
}

TEST_F(Texture2D, UnusablePVRFilesGiveNoTexture)
{
    TempDir dir;
    LogCapture log;
    // The inputs are a file named and reported as PVRTC, a KXZ whose 4 x 4 payload is only 60
    // bytes, and a path that is never written.
    std::string files[] = {
        writeBytes(dir.file("pvrtc.pvr"), makePVR(8, 8, 0x19, KxBytes(64))),
        writeBytes(dir.file("bad.pvr.kxz"), makeKXZ(makePVR(4, 4, 0x12, KxBytes(60)))),
        dir.file("missing.pvr"),
    };
    for (const std::string& file : files) {
        auto texture = kxMake<KxTexture2D>();
        EXPECT_FALSE(texture->initWithPVRFile(file)) << file;
        // Each failure leaves name() at 0.
        EXPECT_EQ(texture->name(), 0u);
    }
    EXPECT_TRUE(log.hasError("PVRTC"));
}

} // namespace

namespace {

TEST_F(Texture2D, TextIsDrawnIntoAnAlphaTexture)
{
    auto texture = kxMake<KxTexture2D>();
    // A 70 x 20 box pads to 128 x 32, and the text is rasterised as A8 coverage, so it is not
    // premultiplied.
    ASSERT_TRUE(texture->initWithString("Hi", KxSizeMake(70, 20), platform::TextAlignment::Left, "Helvetica", 18));
    EXPECT_EQ(texture->pixelsWide(), 128u);
    EXPECT_EQ(texture->pixelsHigh(), 32u);
    EXPECT_EQ(texture->pixelFormat(), kKxTexture2DPixelFormat_A8);
    EXPECT_EQ(texture->contentSizeInPixels(), KxSizeMake(70, 20));
    EXPECT_FALSE(texture->hasPremultipliedAlpha());

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawTexture(texture.get());
    // Counts strongly inked pixels in the left half, where left-aligned "Hi" falls; more than 20
    // shows glyphs were drawn without relying on the font's exact shapes.
    int inked = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            inked += pixelFromBottom(x, y)[0] > 128;
    EXPECT_GT(inked, 20);

    auto measured = kxMake<KxTexture2D>();
    // Without a box the size is measured from the text, so five letters at 12 points come out
    // wider than 12 pixels.
    ASSERT_TRUE(measured->initWithString("Hello", "Helvetica", 12));
    EXPECT_GT(measured->contentSizeInPixels().width, 12);
}

TEST_F(Texture2D, EmptyTextGivesNoTexture)
{
    LogCapture log;
    auto texture = kxMake<KxTexture2D>();
    // Empty text and a zero-width box both fail and leave no texture name.
    EXPECT_FALSE(texture->initWithString("", "Helvetica", 12));
    EXPECT_FALSE(texture->initWithString("x", KxSizeMake(0, 10), platform::TextAlignment::Center, "Helvetica", 12));
    EXPECT_EQ(texture->name(), 0u);
}

} // namespace
