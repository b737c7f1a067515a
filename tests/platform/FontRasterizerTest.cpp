/*
 * Checks font family resolution, text measuring with line breaks and wrapping, and the alignment
 * and cropping of rendered alpha bitmaps, then compares one rendered sample with a stored golden
 * image. Two helpers read an AlphaBitmap's row-major alpha bytes. One finds the coverage-weighted
 * horizontal centre of the ink, and the other counts separate bands of inked rows. With them the
 * tests can check position and line count without matching exact pixels.
 */
#include <gtest/gtest.h>

#include "platform/FontRasterizer.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::AlphaBitmap;
using platform::FontRasterizer;
using platform::TextAlignment;

const char* const kFont = "DejaVu Sans";

// The mean x of the ink, weighted by coverage.
double inkCentreX(const AlphaBitmap& bitmap)
{
    double sum = 0, weight = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            // Alpha is stored row by row, so pixel (x, y) sits at y * width + x.
            double a = bitmap.alpha[size_t(y * bitmap.width + x)];
            sum += a * x;
            weight += a;
        }
    // A bitmap with no ink gives -1, which lies outside every alignment range below, so a blank
    // render fails those checks.
    return weight > 0 ? sum / weight : -1;
}

// The number of bands of rows with ink, separated by empty rows.
int inkBands(const AlphaBitmap& bitmap)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < bitmap.height; ++y) {
        bool ink = false;
        for (int x = 0; x < bitmap.width; ++x)
            ink = ink || bitmap.alpha[size_t(y * bitmap.width + x)] > 0;
        // The bool adds 0 or 1, counting only the step from an empty row to an inked one. For
        // example, rows ink, ink, empty, ink give 2.
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

TEST(FontRasterizer, ResolvesFamiliesAndFallsBackWithANote)
{
    FontRasterizer fonts;
    LogCapture log;
    EXPECT_NE(fonts.resolve(kFont).file.find("DejaVuSans"), std::string::npos);
    EXPECT_TRUE(log.errors().empty());

    // The system's families have a fixed stand-in, whatever else is installed.
    for (const char* system : {"Marker Felt", "Helvetica", "Arial"}) {
        platform::ResolvedFont font = fonts.resolve(system);
        EXPECT_EQ(font.family, kFont) << system;
        EXPECT_EQ(font.file, fonts.resolve(kFont).file) << system;
    }
    EXPECT_TRUE(log.errors().empty());

    platform::ResolvedFont missing = fonts.resolve("No Such Family");
    EXPECT_FALSE(missing.file.empty());
    EXPECT_TRUE(log.hasError("\"No Such Family\" is not installed"));
    fonts.resolve("No Such Family");
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(FontRasterizer, MeasuresLinesAndWrapping)
{
    FontRasterizer fonts;
    KxSize one = fonts.measure("Hello", kFont, 20);
    KxSize two = fonts.measure("Hello\nHello again", kFont, 20);
    EXPECT_GT(one.width, 30);
    // The line height is expected near 1.16 times the point size: 20 gives about 23.2, within 2.
    EXPECT_NEAR(one.height, 20 * 1.16, 2);
    EXPECT_GT(two.width, one.width);
    EXPECT_NEAR(two.height, one.height * 2, 1);

    // Wrapping at the width of "Hello" leaves room for one three-letter word per line, so the
    // three words take three line heights.
    KxSize wrapped = fonts.measure("aaa bbb ccc", kFont, 20, one.width);
    EXPECT_LE(wrapped.width, one.width);
    EXPECT_NEAR(wrapped.height, one.height * 3, 2);
    // A single word wider than 30 must be broken inside the word, over more than three lines.
    KxSize broken = fonts.measure("WWWWWWWWWW", kFont, 20, 30);
    EXPECT_LE(broken.width, 30);
    EXPECT_GT(broken.height, one.height * 3);

    // Empty text and a zero point size measure zero wide, and invalid UTF-8 must still measure as
    // some width rather than nothing.
    EXPECT_EQ(fonts.measure("", kFont, 20).width, 0);
    EXPECT_EQ(fonts.measure("x", kFont, 0).width, 0);
    EXPECT_GT(fonts.measure("bad \xff\xfe utf8 \xe2\x82", kFont, 20).width, 0);
}

TEST(FontRasterizer, AlignsEachLineWithinTheWidth)
{
    FontRasterizer fonts;
    // Each case gives the range that the ink's centre must fall in within a 120-pixel-wide bitmap:
    // near the left edge, around 60, or near the right edge.
    const struct {
        TextAlignment alignment;
        double low, high;
    } cases[] = {
        {TextAlignment::Left, 0, 15},
        {TextAlignment::Center, 57, 63},
        {TextAlignment::Right, 105, 120},
    };
    for (const auto& c : cases) {
        // The trace tags any failure with the alignment's integer value.
        SCOPED_TRACE(int(c.alignment));
        AlphaBitmap bitmap = fonts.render("I", kFont, 24, 120, 40, c.alignment);
        ASSERT_EQ(bitmap.alpha.size(), 120u * 40u);
        double centre = inkCentreX(bitmap);
        EXPECT_GE(centre, c.low);
        EXPECT_LE(centre, c.high);
    }
}

TEST(FontRasterizer, WrapsWordsIntoLinesAndCutsWhatDoesNotFit)
{
    FontRasterizer fonts;
    float wordWidth = fonts.measure("abc", kFont, 16).width;
    // One word's width plus 4 pixels fits "abc" but not "abc def", so the three words render as
    // three bands.
    AlphaBitmap bitmap = fonts.render("abc def ghi", kFont, 16, int(wordWidth) + 4, 80, TextAlignment::Left);
    EXPECT_EQ(inkBands(bitmap), 3);
    float lineHeight = fonts.measure("abc", kFont, 16).height;
    // A height one pixel short of two lines must keep only the first line, so a line that does not
    // fit entirely is dropped.
    AlphaBitmap cut =
        fonts.render("abc def ghi", kFont, 16, int(wordWidth) + 4, int(lineHeight * 2) - 1, TextAlignment::Left);
    EXPECT_EQ(inkBands(cut), 1);

    AlphaBitmap blank = fonts.render("", kFont, 16, 10, 10, TextAlignment::Center);
    // Empty text still gives a full 10 x 10 bitmap of zeros, while a zero width gives no alpha
    // bytes at all.
    EXPECT_EQ(blank.alpha, std::vector<uint8_t>(100, 0));
    EXPECT_EQ(fonts.render("x", kFont, 16, 0, 10, TextAlignment::Left).alpha.size(), 0u);
}

TEST(FontRasterizer, DrawsTheSameTextAsBefore)
{
    AlphaBitmap bitmap =
        FontRasterizer::shared().render("Quorbit\nlevel 10 of 10", kFont, 18, 160, 48, TextAlignment::Center);
    std::vector<uint8_t> rgba;
    // The alpha becomes black RGBA with the coverage as opacity, which is the form that
    // matchesGolden compares.
    for (uint8_t a : bitmap.alpha)
        rgba.insert(rgba.end(), {0, 0, 0, a});
    EXPECT_TRUE(matchesGolden("platform/text_centred", bitmap.width, bitmap.height, rgba));
}

} // namespace
