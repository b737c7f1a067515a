/*
 * Exercises golden-image comparison against files in a temporary directory. With no golden file,
 * the check fails, creates no golden, writes an .actual.png beside it and names KX_UPDATE_GOLDEN=1
 * in its message. With that variable set, the check writes the golden file and passes. Later
 * checks pass within kGoldenTolerance, fail and write the actual image beyond it, and fail when
 * the size differs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using platform::Image;

// Builds a 4 x 3 image whose red is the given shade and whose green steps by 10 per pixel.
Image square(uint8_t shade)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4 * 3; ++i)
        rgba.insert(rgba.end(), {shade, uint8_t(i * 10), 0, 255});
    return Image(4, 3, rgba);
}

TEST(GoldenImage, ComparesWithinTheToleranceAndWritesTheActualOnMismatch)
{
    TempDir dir;
    std::string golden = dir.file("sub/square.png");
    // Clearing the variable keeps the caller's environment from turning the first check into a
    // write.
    unsetenv("KX_UPDATE_GOLDEN");
    testing::AssertionResult missing = matchesGoldenFile(golden, square(100));
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("KX_UPDATE_GOLDEN=1"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(golden));
    EXPECT_TRUE(std::filesystem::exists(dir.file("sub/square.actual.png")));

    setenv("KX_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(matchesGoldenFile(golden, square(100)));
    unsetenv("KX_UPDATE_GOLDEN");
    ASSERT_TRUE(std::filesystem::exists(golden));
    std::filesystem::remove(dir.file("sub/square.actual.png"));

    EXPECT_TRUE(matchesGoldenFile(golden, square(100 + kGoldenTolerance)));
    testing::AssertionResult different = matchesGoldenFile(golden, square(110));
    EXPECT_FALSE(different);
    // All 4 x 3 = 12 pixels differ in red by 10, and the test relies on that being beyond the
    // tolerance.
    EXPECT_NE(std::string(different.message()).find("12 pixels differ"), std::string::npos);
    EXPECT_EQ(Image::fromFile(dir.file("sub/square.actual.png")).pixels(), square(110).pixels());

    std::vector<uint8_t> wide(8 * 3 * 4, 255);
    // The same height but twice the width must fail even though the image is a single flat colour.
    EXPECT_FALSE(matchesGoldenFile(golden, Image(8, 3, wide)));
}

} // namespace
