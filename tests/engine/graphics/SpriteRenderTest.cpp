/*
 * Draws sprites from a small test sheet onto the fixture's surface and checks the pixels against
 * other parts of the same picture, against the same sprites drawn alone, or against golden images.
 * loadSheet writes the sheet's texture and plist to a temporary directory and loads both through
 * the frame and texture caches, so it must run before any sprite is made by frame name. Positions
 * are in points from the lower-left, while the surface's rows are indexed from the top, hence
 * height_ - 1 - y wherever a pixel is read. The batch tests build their scenes with the same
 * placement functions used for the sprites drawn alone, so both draw the same picture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "DrawFixture.h"
#include "SheetFixture.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxDrawCalls.h"
#include "platform/Image.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDir.h"

namespace {

// A block of pixels, bottom row first, as read from the surface.
using Block = std::vector<Rgba>;

struct SpriteRender : DrawTest {
    // A 128x64 surface; tests that need another size call prepare.
    SpriteRender() : DrawTest(128, 64) {}

    // Writes the sheet (texture inside the "KXZ!" container) and loads its frames.
    void loadSheet(int scale = 1, uint32_t pixelType = 0x12)
    {
        // Scale 2 makes the sheet with twice the pixels per point, as the content-scale tests load
        // it.
        TestSheet sheet = makeTestSheet(scale);
        std::string texture = writeBytes(dir.file("sheet.pvr.kxz"), makeKXZ(sheetAsPVR(sheet, pixelType)));
        std::string plist = dir.file("sheet.plist");
        ASSERT_TRUE(sheet.frames.writeToFile(plist));
        KxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plist, texture);
        ASSERT_TRUE(KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("upright.png"));
        // Alias texture parameters go on the texture cached under the same path the frames were
        // loaded with.
        KxTextureCache::sharedTextureCache()->addImage(texture)->setAliasTexParameters();
    }
    // A sprite of the frame whose lower-left corner lands at (x, y) in points when unrotated.
    KxRef<KxSprite> sprite(const char* frame, float x, float y)
    {
        auto s = KxSprite::spriteWithSpriteFrameName(frame);
        // Sprites are anchored at their centre, so the position is the corner plus half the
        // content size: upright.png at (8, 4) is 16x8 and goes to (16, 8).
        s->setPosition(KxPointMake(x + s->contentSize().width / 2, y + s->contentSize().height / 2));
        return s;
    }
    Block block(int x, int y, int w, int h) const
    {
        // Reads the whole surface and keeps the w x h block whose lower-left is (x, y), row by row
        // from its bottom row.
        std::vector<uint8_t> pixels = gl->readPixels();
        Block out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                out.push_back(pixelAt(pixels, width_, x + i, height_ - 1 - (y + j)));
        return out;
    }
    testing::AssertionResult matches(const std::string& golden) const
    {
        return matchesGolden("engine/graphics/" + golden, width_, height_, gl->readPixels());
    }
    TempDir dir;
};

Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255},
    black{0, 0, 0, 255};

void placeInScene(KxSprite* s, int i)
{
    // Spreads sprites over the scene with wrapping steps, quarter turns and a flip on every third:
    // i = 20 goes to (36, 54) with no turn and no flip.
    s->setPosition(KxPointMake(float(8 + (i * 7) % 112), float(6 + (i * 5) % 52)));
    s->setRotation(float((i % 4) * 90));
    s->setFlipX(i % 3 == 0);
}

Block mirroredX(const Block& b, int w)
{
    Block out(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        out[i] = b[i / w * w + (w - 1 - i % w)];
    return out;
}

TEST_F(SpriteRender, FramesShowTheirPictureUprightWhateverTheStorage)
{
    for (uint32_t pixelType : {0x12u, 0x10u}) {
        // Emptying the texture cache makes the second pass load its own texture from the path the
        // first pass used.
        KxTextureCache::sharedTextureCache()->removeAllTextures();
        loadSheet(1, pixelType);
        clear(0, 0, 0);
        sprite("upright.png", 8, 4)->visit();
        sprite("turned.png", 40, 4)->visit();
        // The upright picture is four coloured quadrants, red and green on top, blue and yellow
        // below; each point lies inside one quadrant of the sprite at (8, 4).
        EXPECT_EQ(gl->pixel(9, height_ - 1 - 10), red);
        EXPECT_EQ(gl->pixel(22, height_ - 1 - 10), green);
        EXPECT_EQ(gl->pixel(9, height_ - 1 - 5), blue);
        EXPECT_EQ(gl->pixel(22, height_ - 1 - 5), yellow);
        // turned.png is stored turned in the sheet, yet must draw the same pixels as upright.png.
        EXPECT_EQ(block(40, 4, 16, 8), block(8, 4, 16, 8)) << "pixel type " << pixelType;
        EXPECT_TRUE(matches(pixelType == 0x12 ? "sheet_rgba8888" : "sheet_rgba4444"));
    }
}

TEST_F(SpriteRender, FlipsMirrorTheDrawnPicture)
{
    loadSheet();
    sprite("upright.png", 8, 4)->visit();
    for (const char* name : {"upright.png", "turned.png"}) {
        auto flipped = sprite(name, 40, 4);
        flipped->setFlipX(true);
        clear(0, 0, 0);
        sprite("upright.png", 8, 4)->visit();
        flipped->visit();
        EXPECT_EQ(block(40, 4, 16, 8), mirroredX(block(8, 4, 16, 8), 16)) << name;
    }
    // Drawn over the last loop's frame without clearing; with flipY, red comes to the bottom and
    // blue to the top.
    auto upsideDown = sprite("upright.png", 40, 20);
    upsideDown->setFlipY(true);
    upsideDown->visit();
    EXPECT_EQ(gl->pixel(41, height_ - 1 - 21), red);
    EXPECT_EQ(gl->pixel(41, height_ - 1 - 26), blue);
    EXPECT_TRUE(matches("sprites_flipped"));
}

TEST_F(SpriteRender, TrimmedFramesKeepTheirPlaceInTheOriginal)
{
    loadSheet();
    sprite("upright.png", 8, 4)->visit();
    auto trimmed = sprite("trimmed.png", 40, 4);
    // The content size is the untrimmed original; the drawn pixels match upright.png's upper-right
    // quarter while the left half stays black.
    EXPECT_EQ(trimmed->contentSize(), KxSizeMake(16, 8));
    trimmed->visit();
    EXPECT_EQ(block(48, 8, 8, 4), block(16, 8, 8, 4));
    EXPECT_EQ(block(40, 4, 8, 8), Block(64, black));
}

TEST_F(SpriteRender, RotationTurnsClockwise)
{
    loadSheet();
    auto turned = sprite("upright.png", 40, 4);
    turned->setRotation(90);
    turned->visit();
    // Centre (48, 8): the picture now stands 8 wide and 16 high, its top-left quadrant top right.
    EXPECT_EQ(gl->pixel(50, height_ - 1 - 14), red);
    EXPECT_EQ(gl->pixel(45, height_ - 1 - 14), blue);
    EXPECT_EQ(gl->pixel(50, height_ - 1 - 1), green);
    EXPECT_EQ(gl->pixel(45, height_ - 1 - 1), yellow);

    for (float angle : {30.0f, 180.0f, -45.0f}) {
        // Spread along x by angle: 30 degrees lands at x 77, 180 at 102 and -45 at 64.5, and the
        // negative turn is also flipped in y.
        auto s = sprite("turned.png", 72 + angle / 6, 24);
        s->setRotation(angle);
        s->setFlipY(angle < 0);
        s->visit();
    }
    EXPECT_TRUE(matches("sprites_rotated"));
}

// A few hundred sprites of the sheet in one batch, turned, flipped and layered.
KxRef<KxSpriteBatchNode> batchScene()
{
    const char* names[] = {"upright.png", "turned.png", "trimmed.png"};
    KxTexture2D* texture = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("upright.png")->texture();
    auto batch = KxSpriteBatchNode::batchNodeWithTexture(texture);
    // Three hundred sprites cycling through the three frames, in five z levels by i % 5.
    for (int i = 0; i < 300; ++i) {
        auto s = KxSprite::spriteWithSpriteFrameName(names[i % 3]);
        placeInScene(s.get(), i);
        batch->addChild(s.get(), i % 5);
    }
    return batch;
}

TEST_F(SpriteRender, ABatchDrawsLikeItsSpritesAloneInOneCall)
{
    loadSheet();
    auto batch = batchScene();
    kxDrawCallCounter = 0;
    batch->visit();
    // The whole batch goes out in one draw call.
    EXPECT_EQ(kxDrawCallCounter, 1u);
    std::vector<uint8_t> batched = gl->readPixels();
    size_t lit = 0;
    // Counts pixels with any colour; more than half the surface must be lit so that the comparison
    // below is not between two nearly empty pictures.
    for (size_t i = 0; i < batched.size(); i += 4)
        lit += batched[i] + batched[i + 1] + batched[i + 2] > 0;
    EXPECT_GT(lit, batched.size() / 4 / 2);
    EXPECT_TRUE(matches("batch_300"));

    clear(0, 0, 0);
    // Alone, in the batch's drawing order: by z, then by insertion.
    const char* names[] = {"upright.png", "turned.png", "trimmed.png"};
    for (int z = 0; z < 5; ++z)
        for (int i = z; i < 300; i += 5) {
            auto s = KxSprite::spriteWithSpriteFrameName(names[i % 3]);
            placeInScene(s.get(), i);
            s->visit();
        }
    // Exactly the same pixels, so batching changes nothing in the picture.
    EXPECT_EQ(gl->readPixels(), batched);
}

TEST_F(SpriteRender, ABatchAtDoubleScaleIsTheSameSceneTwiceAsBig)
{
    loadSheet();
    batchScene()->visit();
    std::vector<uint8_t> single = gl->readPixels();

    // A surface twice as large each way, which at content scale 2 holds the same 128x64 points.
    prepare(256, 128);
    kxContentScaleFactor = 2;
    loadSheet(2);
    kxDrawCallCounter = 0;
    batchScene()->visit();
    EXPECT_EQ(kxDrawCallCounter, 1u);
    EXPECT_TRUE(matches("batch_300_hd"));
    std::vector<uint8_t> doubled = gl->readPixels();
    size_t differing = 0;
    // Each pixel must equal the one at half its coordinates in the single-scale picture: (37, 90)
    // against (18, 45).
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            differing += pixelAt(doubled, 256, x, y) != pixelAt(single, 128, x / 2, y / 2);
    EXPECT_EQ(differing, 0u);
}

// The sprite at `i` of a batch grid: 16 x 8 cells, 16 to a row, filled bottom row first and
// then over again, so that the last sprite at each cell shows; frames and flips vary.
void placeInGrid(KxSprite* s, int i)
{
    // Cell centres: column i % 16 gives x from 8 to 248, row i / 16 % 16 gives y from 4 to 124;
    // after 256 sprites the grid starts over.
    s->setPosition(KxPointMake(float(i % 16 * 16 + 8), float(i / 16 % 16 * 8 + 4)));
    s->setFlipX(i % 3 == 0);
    s->setFlipY(i % 5 == 0);
}

// More sprites than one draw call takes, so that a batch of them draws in two calls.
constexpr int kGridSprites = 700;
// Sprites last at their cells: one drawn by the batch's first call, one by its second.
constexpr int kShownInFirstCall = 600, kShownInSecondCall = 690;

// A colour and opacity for sprite i, or white for an untinted sprite.
using Tint = std::function<std::pair<kxColor3B, uint8_t>(int i)>;
std::pair<kxColor3B, uint8_t> untinted(int) { return {{255, 255, 255}, 255}; }
std::pair<kxColor3B, uint8_t> everyOneTinted(int i)
{
    // Colours wrap in uint8_t; every fourth sprite is opaque and the rest range over 96 to 255: i
    // = 3 gives (111, 222, 17) at opacity 99.
    return {{uint8_t(i * 37), uint8_t(255 - i * 11), uint8_t(i * 91)}, uint8_t(i % 4 == 0 ? 255 : 96 + i % 160)};
}

KxSprite* gridSprite(const char* const names[], int i, KxRef<KxSprite>& keep)
{
    // keep holds the new sprite so the returned raw pointer stays valid while the caller uses it.
    keep = KxSprite::spriteWithSpriteFrameName(names[i % 3]);
    placeInGrid(keep.get(), i);
    return keep.get();
}

void tint(KxSprite* s, std::pair<kxColor3B, uint8_t> colour)
{
    s->setColor(colour.first);
    s->setOpacity(colour.second);
}

const char* const kGridFrames[] = {"upright.png", "turned.png", "trimmed.png"};

KxRef<KxSpriteBatchNode> gridBatch(const Tint& colour)
{
    KxTexture2D* texture = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("upright.png")->texture();
    auto batch = KxSpriteBatchNode::batchNodeWithTexture(texture);
    for (int i = 0; i < kGridSprites; ++i) {
        KxRef<KxSprite> s;
        tint(gridSprite(kGridFrames, i, s), colour(i));
        // No z is given, so the children keep the order of i that gridChild indexes by.
        batch->addChild(s.get());
    }
    return batch;
}

// The grid drawn sprite by sprite, each through the colour array as a sprite alone draws.
void drawGridAlone(const Tint& colour)
{
    for (int i = 0; i < kGridSprites; ++i) {
        KxRef<KxSprite> s;
        tint(gridSprite(kGridFrames, i, s), colour(i));
        s->visit();
    }
}

KxSprite* gridChild(KxSpriteBatchNode* batch, int i)
{
    return static_cast<KxSprite*>(batch->children()->objectAtIndex(uint32_t(i)));
}

TEST_F(SpriteRender, UntintedAndTintedBatchesDrawThePixelsTheyDrewBefore)
{
    prepare(256, 128);
    loadSheet();
    for (auto [colour, golden] : {std::pair<Tint, const char*>{untinted, "batch_grid"},
                                  std::pair<Tint, const char*>{everyOneTinted, "batch_grid_tinted"}}) {
        clear(20, 30, 40);
        auto batch = gridBatch(colour);
        kxDrawCallCounter = 0;
        batch->visit();
        // Tinted or not, the 700-sprite grid takes two calls.
        EXPECT_EQ(kxDrawCallCounter, 2u) << golden;
        EXPECT_TRUE(matches(golden));
        std::vector<uint8_t> batched = gl->readPixels();
        clear(20, 30, 40);
        drawGridAlone(colour);
        EXPECT_EQ(gl->readPixels(), batched) << golden;
    }
}

TEST_F(SpriteRender, AQuadTurningTintedSwitchesItsCallFromFrameToFrame)
{
    prepare(256, 128);
    loadSheet();
    auto batch = gridBatch(untinted);
    auto frame = [&](const Tint& colour) {
        clear(20, 30, 40);
        batch->visit();
        // Left as the rest of the engine expects it.
        GLint textureEnv = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureEnv);
        EXPECT_EQ(textureEnv, GL_MODULATE);
        EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
        std::vector<uint8_t> batched = gl->readPixels();
        clear(20, 30, 40);
        drawGridAlone(colour);
        // Must match the grid drawn sprite by sprite with the same tint.
        return testing::AssertionResult(gl->readPixels() == batched) << "the batch differs from its sprites alone";
    };
    EXPECT_TRUE(frame(untinted));
    const std::pair<kxColor3B, uint8_t> half{{255, 255, 255}, 128}, orange{{255, 160, 0}, 255};
    // For each of the batch's two calls, the number of quads whose colour is not opaque white.
    auto callsNotWhite = [&] {
        const KxTextureAtlas* atlas = batch->textureAtlas();
        return std::vector<uint32_t>{atlas->nonWhiteQuadsInCall(0), atlas->nonWhiteQuadsInCall(1)};
    };
    // An untinted grid has no such quad in either call.
    EXPECT_EQ(callsNotWhite(), (std::vector<uint32_t>{0, 0}));
    for (int shown : {kShownInSecondCall, kShownInFirstCall}) {
        for (auto colour : {half, orange}) {
            // Tinting the child changes one quad: sprite 690 is counted in the second call and
            // sprite 600 in the first, and half opacity alone counts as not white.
            tint(gridChild(batch.get(), shown), colour);
            // The sprites drawn alone get that tint on the shown sprite only, so the pixels must
            // still match.
            EXPECT_TRUE(frame([&](int i) { return i == shown ? colour : untinted(i); })) << shown;
            EXPECT_EQ(callsNotWhite(), shown == kShownInFirstCall ? (std::vector<uint32_t>{1, 0})
                                                                  : (std::vector<uint32_t>{0, 1}));
        }
        // Turning it back to white empties both counts again.
        tint(gridChild(batch.get(), shown), untinted(shown));
        EXPECT_TRUE(frame(untinted)) << shown;
        EXPECT_EQ(callsNotWhite(), (std::vector<uint32_t>{0, 0}));
    }
}

TEST_F(SpriteRender, APngSpriteDrawsThroughTheTextureCache)
{
    TestPicture picture = quadrantPicture(20, 12);
    // A fading column down the middle shows the premultiplied blending.
    for (int y = 0; y < 12; ++y)
        for (int x = 8; x < 12; ++x)
            picture.rgba[(size_t(y) * 20 + x) * 4 + 3] = uint8_t(y * 20);
    std::string path = dir.file("picture.png");
    ASSERT_TRUE(platform::Image(20, 12, picture.rgba).writePNG(path));
    clear(40, 40, 40);
    auto upright = KxSprite::spriteWithFile(path);
    ASSERT_TRUE(upright);
    upright->setPosition(KxPointMake(20, 32));
    upright->visit();
    auto tinted = KxSprite::spriteWithFile(path);
    tinted->setPosition(KxPointMake(60, 32));
    // The second copy is turned, doubled, tinted and made partly transparent; only the golden
    // image checks it.
    tinted->setRotation(30);
    tinted->setScale(2);
    tinted->setColor({255, 128, 255});
    tinted->setOpacity(200);
    tinted->visit();
    EXPECT_TRUE(matches("sprite_png"));
}

TEST_F(SpriteRender, DoubleScaleDrawsTheHdSheetAtTwiceTheSize)
{
    loadSheet(1);
    sprite("upright.png", 8, 4)->visit();
    Block single = block(8, 4, 16, 8);

    // Both caches are emptied so that loadSheet(2) reads the sheet written again to the same
    // paths.
    KxTextureCache::sharedTextureCache()->removeAllTextures();
    KxSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    kxContentScaleFactor = 2;
    loadSheet(2);
    clear(0, 0, 0);
    auto big = sprite("upright.png", 20, 2);
    // The content size stays 16x8 in points while the frame now has 32x16 pixels.
    EXPECT_EQ(big->contentSize(), KxSizeMake(16, 8));
    big->visit();
    // (20, 2) in points is (40, 4) on the surface, and each of its 32x16 pixels must match the
    // single-scale pixel at half its offset.
    Block doubled = block(40, 4, 32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(doubled[size_t(y) * 32 + x], single[size_t(y / 2) * 16 + x / 2]) << x << "," << y;
}

} // namespace
