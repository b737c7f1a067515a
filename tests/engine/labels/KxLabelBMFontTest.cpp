/*
 * Tests the .fnt reader and the bitmap-font label built on it. Reader cases pass text straight to
 * parseConfigData with a font path, which the page file name is resolved against, and a largest
 * page size of 2048. Label cases use the pixel font that SetUp writes at dot 2. The tests cover
 * reading values by position, refusals with their logged errors, kerning, glyph layout over
 * several lines, reuse of glyph sprites, caching of font files and textures, and a golden image.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/labels/KxLabelBMFont.h"
#include "engine/support/KxPointExtension.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/engine/labels/PixelFont.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// A common line whose 64 x 64 page fits within the 2048 limit the cases pass.
const char* const kCommon = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n";
const char* const kPage = "page id=0 file=\"page.png\"\n";

class KxLabelBMFontTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        attach();
        // fnt is the path of the written .fnt file; its page image sits next to it.
        fnt = writePixelFont(dir.path(), "pixel");
    }

    // Glyph k's centre in pixels.
    static KxPoint glyphAt(KxLabelBMFont* label, int k) { return label->getChildByTag(k)->positionInPixels(); }

    TempDir dir;
    std::string fnt;
};

}  // namespace

TEST(KxBMFontConfigurationTest, ReadsByPositionAndRefusesBrokenFiles)
{
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // null: accepted
    };
    // ok supplies the common and page lines, so a case varies only the lines after them.
    const std::string ok = std::string(kCommon) + kPage;
    // The renamed-keys case shows that values are taken by their place on the line, not by key,
    // and that CRLF line ends are accepted.
    const Case cases[] = {
        {"a minimal font", ok + "char id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n", nullptr},
        {"keys renamed, CRLF line ends",
         std::string("common a=20 b=16 c=64 d=64 e=1\r\npage id=0 f=\"page.png\"\r\n") +
             "char id=65 p=1 q=2 r=3 s=4 t=5 u=6 v=7\r\n",
         nullptr},
        {"a character code of 2048", ok + "char id=2048 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
         "CharID bigger than supported"},
        {"a negative character code", ok + "char id=-1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
         "CharID bigger than supported"},
        {"a char line short of values", ok + "char id=65 x=0 y=0 width=1 height=1\n", "a char line needs"},
        {"two pages", "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=2\n" + std::string(kPage),
         "only supports 1 page"},
        {"page 1", std::string(kCommon) + "page id=1 file=\"page.png\"\n", "BitmapFontAtlas only supports 1 page"},
        {"a page larger than the GL allows", "common lineHeight=20 base=16 scaleW=4096 scaleH=64 pages=1\n" + std::string(kPage),
         "page can't be larger than supported"},
        {"a common line short of values", "common lineHeight=20 base=16\n" + std::string(kPage), "the common line needs"},
        {"an unquoted page file", std::string(kCommon) + "page id=0 file=page.png\n", "not a quoted name"},
        {"a page line without a file", std::string(kCommon) + "page id=0\n", "names no file"},
        {"a kerning line short of values", ok + "kerning first=65 second=86\n", "a kerning line needs"},
        {"no page line", kCommon, "names no page image"},
        {"nothing at all", "", "names no page image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto config = kxMake<KxBMFontConfiguration>();
        // 2048 is the largest page size allowed, so the scaleW=4096 case is refused.
        bool accepted = config->parseConfigData(c.text, "fonts/pixel.fnt", 2048);
        EXPECT_EQ(accepted, c.error == nullptr);
        if (c.error)
            EXPECT_TRUE(log.hasError(c.error)) << (log.errors().empty() ? "" : log.errors().front());
        else
            EXPECT_EQ(config->definition(65).rect, KxRectMake(1, 2, 3, 4));
    }

    auto config = kxMake<KxBMFontConfiguration>();
    // A second parse checks the fields; the pair 65, 86 is kerned twice, first -1 and then -3.
    ASSERT_TRUE(config->parseConfigData(ok + "char id=65 x=1 y=2 width=3 height=4 xoffset=-5 yoffset=6 xadvance=7\n"
                                              "kerning first=65 second=86 amount=-1\n"
                                              "kerning first=65 second=86 amount=-3\n"
                                              "kerning first=86 second=65 amount=2\n",
                                        "fonts/pixel.fnt", 2048));
    // The page name is resolved against the font file's folder "fonts/".
    EXPECT_EQ(config->atlasName(), "fonts/page.png");
    EXPECT_EQ(config->commonHeight(), 20u);
    const KxBMFontDef& a = config->definition(65);
    EXPECT_EQ(a.charID, 65u);
    EXPECT_EQ(a.xOffset, -5);
    EXPECT_EQ(a.yOffset, 6);
    EXPECT_EQ(a.xAdvance, 7);
    // A code with no char line reads as all zero, and so does the out-of-range code 5000, rather
    // than failing.
    EXPECT_EQ(config->definition(66).rect, KxRectZero) << "no char line: all zero";
    EXPECT_EQ(config->definition(5000).xAdvance, 0);
    // Three kerning lines make two entries, because the repeated pair keeps only its later amount.
    EXPECT_EQ(config->kerningCount(), 2u);
    EXPECT_EQ(config->kerningAmount(65, 86), -3) << "the last of a pair kerned twice";
    EXPECT_EQ(config->kerningAmount(86, 65), 2);
    EXPECT_EQ(config->kerningAmount(65, 65), 0);
}

TEST(KxBMFontConfigurationTest, PaddingIsReadOnlyOnRequest)
{
    // The padding values are read as top, right, bottom, left, so 1,2,3,-4 gives left -4, top 1,
    // right 2, bottom 3.
    const std::string info = "info face=\"Arial\" size=32 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 "
                             "smooth=1 aa=1 padding=1,2,3,-4 spacing=1,1\n";
    auto config = kxMake<KxBMFontConfiguration>();
    ASSERT_TRUE(config->parseConfigData(info + kCommon + kPage, "fonts/pixel.fnt", 2048));
    // parseConfigData skips info lines, so the padding stays zero.
    EXPECT_EQ(config->padding().top, 0) << "the reader skips the info line";

    struct Case {
        const char* line;
        bool read;
        KxBMFontPadding padding;  // left, top, right, bottom
    };
    // parseInfoArguments takes padding by its place on the line: with placeholder values,
    // padding=5,6,7,8 still gives left 8, top 5, right 6, bottom 7. A padding of three numbers, or
    // a line with too few values before it, is refused, and the padding stays zero.
    const Case cases[] = {
        {info.c_str(), true, {-4, 1, 2, 3}},
        {"info face=a size=b bold=c italic=d charset=e unicode=f stretchH=g smooth=h aa=i padding=5,6,7,8", true,
         {8, 5, 6, 7}},
        {"info face=a size=b bold=c italic=d charset=e unicode=f stretchH=g smooth=h aa=i padding=1,2,3", false, {}},
        {"info face=\"Arial\" size=32 padding=1,2,3,4", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto fresh = kxMake<KxBMFontConfiguration>();
        EXPECT_EQ(fresh->parseInfoArguments(c.line), c.read);
        KxBMFontPadding p = fresh->padding();
        EXPECT_EQ((std::array<int32_t, 4>{p.left, p.top, p.right, p.bottom}),
                  (std::array<int32_t, 4>{c.padding.left, c.padding.top, c.padding.right, c.padding.bottom}));
    }

    char address[16];
    // description shows the object's address as eight upper-case hex digits.
    std::snprintf(address, sizeof address, "%08X", unsigned(uintptr_t(config.get())));
    EXPECT_EQ(config->description(),
              std::string("<KxBMFontConfiguration = ") + address + " | Kernings:0 | Image = fonts/page.png>");
}

TEST_F(KxLabelBMFontTest, LinesKerningAndOffsets)
{
    // Pixel font at dot 2: line height 20, glyphs 10 x 14 at y offset 2, advance 12, A-V -4.
    auto label = KxLabelBMFont::labelWithString("AB\nC", fnt);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->anchorPoint(), kxp(0.5f, 0.5f));
    // Two advances of 12 make the width 24, and two lines of 20 make the height 40.
    EXPECT_EQ(label->contentSizeInPixels(), KxSizeMake(24, 40));
    // Tags are character indexes. A's centre is half its 10-pixel width in; vertically it is 40
    // minus the 2-pixel y offset minus half its 14-pixel height, which is 31.
    EXPECT_EQ(glyphAt(label, 0), kxp(5, 20 + 18 - 7));
    EXPECT_EQ(glyphAt(label, 1), kxp(17, 31));
    EXPECT_EQ(label->getChildByTag(2), nullptr) << "no sprite for the line feed";
    // On the second line the centre is 20 lower: 40 - 20 - 2 - 7 = 11.
    EXPECT_EQ(glyphAt(label, 3), kxp(5, 11));
    label->setString("AB\nC\n");
    EXPECT_EQ(label->contentSizeInPixels(), KxSizeMake(24, 40)) << "a final line feed adds no line";

    label->setString("AVA");
    // The pair A, V pulls V back 4 from the pen at 12, giving a centre of 12 - 4 + 5 = 13.
    EXPECT_EQ(glyphAt(label, 1).x, 12 - 4 + 5);
    EXPECT_EQ(glyphAt(label, 2).x, 24 - 4 + 5) << "the pen moved back too";
    // Three advances of 12 less the kerning of 4 give a width of 32.
    EXPECT_EQ(label->contentSizeInPixels().width, 32);
    label->setString("A\nV");
    // The new line starts the pen at 0, so V's centre is 0 - 4 + 5.
    EXPECT_EQ(glyphAt(label, 2).x, -4 + 5) << "kerning spans the line feed";

    // Unknown characters draw nothing and do not advance: Z is not in the font, U+4E2D is past 2047.
    label->setString("AZ\xE4\xB8\xAD" "B");
    // Z gets an empty sprite. The three-byte UTF-8 sequence counts as one character at index 2, so
    // B is index 3, one advance from A because neither unknown character advanced.
    EXPECT_EQ(label->getChildByTag(1)->contentSize(), KxSizeZero);
    EXPECT_EQ(glyphAt(label, 3).x, 12 + 5);
}

TEST_F(KxLabelBMFontTest, GlyphSpritesAreReusedAndAnchorChangesRelayout)
{
    auto label = KxLabelBMFont::labelWithString("0123456789", fnt);
    ASSERT_TRUE(label);
    // Shortening the text keeps all ten sprites and hides the 10 - 3 = 7 that are not needed.
    label->setString("AB1");
    EXPECT_EQ(label->children()->count(), 10u);
    int hidden = 0;
    for (KxObject* child : *label->children())
        hidden += !static_cast<KxNode*>(child)->visible();
    EXPECT_EQ(hidden, 7);
    KxNode* last = label->getChildByTag(9);
    label->setString("9876543210");
    // Growing back reuses the sprite with the same tag rather than making a new one.
    EXPECT_EQ(label->getChildByTag(9), last);
    EXPECT_TRUE(last->visible());
    EXPECT_EQ(last->positionInPixels().x, 9 * 12 + 5);

    last->setPositionInPixels(kxp(-100, -100));
    label->setAnchorPoint(kxp(0.5f, 0.5f));
    // Setting the anchor it already has skips the layout, so the moved sprite stays where it was
    // put.
    EXPECT_EQ(last->positionInPixels().x, -100) << "the same anchor point lays nothing out";
    label->setAnchorPoint(kxp(0, 0));
    // A different anchor lays the glyphs out again, back at 9 * 12 + 5.
    EXPECT_EQ(last->positionInPixels().x, 9 * 12 + 5);

    label->setColor({255, 0, 0});
    label->setOpacity(128);
    auto* sprite = static_cast<KxSprite*>(label->getChildByTag(0));
    // Colour and opacity set on the label reach each glyph sprite.
    EXPECT_EQ(sprite->opacity(), 128);
    EXPECT_EQ(sprite->color(), (kxColor3B{255, 0, 0}));
}

TEST_F(KxLabelBMFontTest, FontFilesAreCachedAndRefusedWithAnError)
{
    auto a = KxLabelBMFont::labelWithString("A", fnt);
    auto b = KxLabelBMFont::bitmapFontAtlasWithString("B", fnt);
    ASSERT_TRUE(a && b);
    // Both constructors share one cached configuration and one page texture for the same file.
    EXPECT_EQ(a->configuration(), b->configuration());
    EXPECT_EQ(a->texture(), b->texture());
    // The director's purge drops both the font files and the textures of their pages.
    director->purgeCachedData();
    auto c = KxLabelBMFont::labelWithString("C", fnt);
    // After the purge the file is read again, giving a new configuration and texture.
    EXPECT_NE(c->configuration(), a->configuration());
    EXPECT_NE(c->texture(), a->texture());
    a->setString("AV");
    EXPECT_EQ(a->children()->count(), 2u) << "old labels keep their font";

    LogCapture log;
    EXPECT_FALSE(KxLabelBMFont::labelWithString("A", dir.file("missing.fnt")));
    // A missing font file is refused with a logged error; so is a font whose page image cannot be
    // found.
    EXPECT_TRUE(log.hasError("cannot read the font file"));
    std::ofstream(dir.file("nopage.fnt")) << kCommon << "page id=0 file=\"nowhere.png\"\n";
    EXPECT_FALSE(KxLabelBMFont::labelWithString("A", dir.file("nopage.fnt")));
    EXPECT_TRUE(log.hasError("no page image"));
}

TEST_F(KxLabelBMFontTest, TwoLinesWithKerningDraw)
{
    // The golden image holds a two-line kerned label at twice its size and a tinted label below
    // it.
    auto label = KxLabelBMFont::labelWithString("AVBC\n0.12", fnt);
    ASSERT_TRUE(label);
    label->setPosition(kxp(160, 300));
    label->setScale(2);
    auto tinted = KxLabelBMFont::labelWithString("3456789", fnt);
    tinted->setColor({255, 200, 0});
    tinted->setPosition(kxp(160, 180));
    auto scene = KxScene::node();
    scene->addChild(label);
    scene->addChild(tinted);
    EXPECT_TRUE(matchesGolden("engine/labels/bmfont_two_lines", show(scene)));
}
