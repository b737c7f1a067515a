/*
 * Tests for the TGA reader on headers built by tgaHeader(type, width, height, depth, descriptor).
 * Pixels come back with the disk order's first and third bytes swapped and rows ordered bottom
 * first. RLE packets may cross rows. Faulty or unsupported files still give a result object
 * carrying a status, no pixels, and a logged error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tilemaps/KxTGAlib.h"
#include "tests/engine/tilemaps/TMXFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Shared wrapper for the in-memory loader.
std::unique_ptr<sImageTGA> load(const KxBytes& bytes)
{
    return tgaLoadBuffer(bytes.data(), bytes.size());
}

// Joins a header and pixel bytes into one file image.
KxBytes operator+(KxBytes a, const KxBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(KxTGAlibTest, TrueColourRowsFromTheBottom)
{
    // Blue, green, red on disk; rows bottom first.
    TempDir dir;
    // Type 2 is uncompressed true colour. Each 3-byte pixel {3,2,1} comes out as {1,2,3}.
    std::string path = writeBytes(dir.file("a.tga"), tgaHeader(2, 2, 1, 24) + KxBytes{3, 2, 1, 6, 5, 4});
    auto info = tgaLoad(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, kTGAOk);
    EXPECT_EQ(info->width, 2);
    EXPECT_EQ(info->height, 1);
    EXPECT_EQ(info->bitsPerPixel, 24);
    EXPECT_EQ(info->pixels, (KxBytes{1, 2, 3, 4, 5, 6}));

    // In 32-bit pixels the fourth byte stays in place.
    auto rgba = load(tgaHeader(2, 1, 1, 32) + KxBytes{30, 20, 10, 40});
    EXPECT_EQ(rgba->pixels, (KxBytes{10, 20, 30, 40}));
}

TEST(KxTGAlibTest, RowsFromTheTopAreReversed)
{
    // Descriptor 0x20 marks the top row as stored first. The reader moves the second stored row to
    // the front and then reports rowsFromTop as 0.
    auto info = load(tgaHeader(2, 2, 2, 24, 0x20) + KxBytes{3, 2, 1, 6, 5, 4, 13, 12, 11, 16, 15, 14});
    ASSERT_EQ(info->status, kTGAOk);
    EXPECT_EQ(info->rowsFromTop, 0);
    EXPECT_EQ(info->pixels, (KxBytes{11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6}));
}

TEST(KxTGAlibTest, GreyscaleIsReadAsItIs)
{
    // Type 3 has one byte per pixel, and nothing is swapped.
    auto info = load(tgaHeader(3, 3, 1, 8) + KxBytes{9, 8, 7});
    ASSERT_EQ(info->status, kTGAOk);
    EXPECT_EQ(info->pixels, (KxBytes{9, 8, 7}));
}

TEST(KxTGAlibTest, RunLengthPackets)
{
    // A run of four (0x83) then a raw packet of three (0x02).
    auto info = load(tgaHeader(10, 7, 1, 24) + KxBytes{0x83, 3, 2, 1, 0x02, 6, 5, 4, 9, 8, 7, 12, 11, 10});
    ASSERT_EQ(info->status, kTGAOk);
    EXPECT_EQ(info->pixels, (KxBytes{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // Packets may run from one row into the next.
    auto rows = load(tgaHeader(10, 2, 2, 8) + KxBytes{0x82, 5, 0x00, 6});
    ASSERT_EQ(rows->status, kTGAOk);
    EXPECT_EQ(rows->pixels, (KxBytes{5, 5, 5, 6}));
}

TEST(KxTGAlibTest, FaultyFilesGiveAStatusAndNoPixels)
{
    struct Case {
        const char* what;
        KxBytes bytes;
        int32_t status;
    };
    // Type 1 gives the indexed-colour status. Type 9, and depths other than 8, 24 and 32, give the
    // compressed-file status. Short data, a negative size, a 32767 by 32767 image from a 5-byte
    // body, or packets running past the end or cut short give the reading status.
    const std::vector<Case> cases = {
        {"colour-mapped", tgaHeader(1, 1, 1, 8) + KxBytes{0}, kTGAErrorIndexedColor},
        {"type 9", tgaHeader(9, 1, 1, 8) + KxBytes{0, 0}, kTGAErrorCompressedFile},
        {"depth 12", tgaHeader(2, 1, 1, 12) + KxBytes{0, 0}, kTGAErrorCompressedFile},
        {"depth 64", tgaHeader(10, 1, 1, 64) + KxBytes(9, 0), kTGAErrorCompressedFile},
        {"short header", KxBytes(17, 0), kTGAErrorReadingFile},
        {"short pixels", tgaHeader(2, 2, 2, 24) + KxBytes(11, 0), kTGAErrorReadingFile},
        {"negative width", tgaHeader(2, -2, 2, 24) + KxBytes(12, 0), kTGAErrorReadingFile},
        {"huge", tgaHeader(10, 32767, 32767, 32) + KxBytes{0xFF, 1, 2, 3, 4}, kTGAErrorReadingFile},
        {"run past the end", tgaHeader(10, 2, 1, 8) + KxBytes{0x85, 1}, kTGAErrorReadingFile},
        {"raw packet cut short", tgaHeader(10, 4, 1, 8) + KxBytes{0x03, 1, 2}, kTGAErrorReadingFile},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto info = load(c.bytes);
        ASSERT_TRUE(info) << c.what;
        EXPECT_EQ(info->status, c.status) << c.what;
        EXPECT_TRUE(info->pixels.empty()) << c.what;
        EXPECT_FALSE(log.errors().empty()) << c.what;
    }
    LogCapture log;
    // A path that cannot be opened gives its own status, not a null result.
    EXPECT_EQ(tgaLoad("/nonexistent/x.tga")->status, kTGAErrorFileOpen);
}
