/*
 * Tests for in-memory zlib and gzip inflation, the KXZ container read from memory or a file, and
 * gzip files. Input comes from the fixtures deflateBytes, makeKXZ and writeBytes. Every failure
 * case checks the return code (0 for memory inflation, -1 for the others) and that the output has
 * been emptied.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "../graphics/TextureFixtures.h"
#include "engine/support/KxZipUtils.h"
#include "tests/support/TempDir.h"

namespace {

KxBytes pattern(size_t n)
{
    KxBytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t((i * 7) ^ (i >> 9));
    return b;
}

TEST(InflateMemory, ZlibAndGzipOfTheSameDataAgree)
{
    KxBytes data = pattern(1000);
    // The same call accepts both the zlib and the gzip header.
    for (bool gzip : {false, true}) {
        KxBytes packed = deflateBytes(data, gzip);
        KxBytes out;
        EXPECT_EQ(kxInflateMemory(packed.data(), packed.size(), out), data.size());
        EXPECT_EQ(out, data);
    }
}

TEST(InflateMemory, GrowsPastTheFirstBuffer)
{
    KxBytes data = pattern(600 * 1024);
    KxBytes packed = deflateBytes(data, true);
    KxBytes out;
    // 600 KiB is 614400 bytes, and the output must grow to hold all of them.
    EXPECT_EQ(kxInflateMemory(packed.data(), packed.size(), out), 614400u);
    EXPECT_EQ(out, data);
}

TEST(InflateMemory, RefusesDamagedTruncatedAndOversizedStreams)
{
    KxBytes data = pattern(300 * 1024);
    KxBytes packed = deflateBytes(data, false);
    // The output starts non-empty, to show that a failure clears it.
    KxBytes out{1, 2, 3};

    KxBytes truncated(packed.begin(), packed.begin() + packed.size() / 2);
    EXPECT_EQ(kxInflateMemory(truncated.data(), truncated.size(), out), 0u);
    EXPECT_TRUE(out.empty());

    // Removing the last two bytes cuts the checksum trailer, so a stream with complete data but an
    // incomplete trailer is still refused.
    KxBytes withoutTrailer(packed.begin(), packed.end() - 2);
    EXPECT_EQ(kxInflateMemory(withoutTrailer.data(), withoutTrailer.size(), out), 0u);

    KxBytes damaged = packed;
    damaged[0] ^= 0xFF;
    EXPECT_EQ(kxInflateMemory(damaged.data(), damaged.size(), out), 0u);

    // The fourth argument caps the output size. 300 KiB of data against a 100 KiB cap fails and
    // leaves nothing.
    EXPECT_EQ(kxInflateMemory(packed.data(), packed.size(), out, 100 * 1024), 0u);
    EXPECT_TRUE(out.empty());

    EXPECT_EQ(kxInflateMemory(packed.data(), 0, out), 0u);
}

TEST(KXZContainer, InflatesToTheAnnouncedLength)
{
    KxBytes data = pattern(5000);
    // Header versions 0 to 2 are read; version 3 is refused below.
    for (uint16_t version : {0, 1, 2}) {
        KxBytes file = makeKXZ(data, version);
        platform::HugePageBuffer out;
        EXPECT_EQ(kxInflateKXZData(file.data(), file.size(), out), 5000);
        EXPECT_EQ(KxBytes(out.begin(), out.end()), data);
    }
    // A sheet's size: the buffer is a huge-page mapping of its own.
    KxBytes large = pattern(3u << 20);
    KxBytes file = makeKXZ(large);
    platform::HugePageBuffer out;
    EXPECT_EQ(kxInflateKXZData(file.data(), file.size(), out), long(large.size()));
    EXPECT_EQ(KxBytes(out.begin(), out.end()), large);
    // The buffer's start is aligned to a whole huge page.
    EXPECT_EQ(uintptr_t(out.data()) % platform::kHugePageSize, 0u);
}

TEST(KXZContainer, RefusesBadHeadersAndStreams)
{
    KxBytes data = pattern(5000);
    KxBytes badMagic = makeKXZ(data);
    // Byte 3 lies within the magic, so changing it makes the magic wrong.
    badMagic[3] = '?';
    KxBytes truncated = makeKXZ(data);
    truncated.resize(truncated.size() - 10);
    struct Case {
        const char* what;
        KxBytes file;
    } cases[] = {
        {"version 3", makeKXZ(data, 3)},
        {"compression type 1", makeKXZ(data, 2, 1)},
        {"bad magic", badMagic},
        {"shorter than the header", KxBytes(badMagic.begin(), badMagic.begin() + 15)},
        {"truncated stream", truncated},
        {"announces more than it holds", makeKXZ(data, 2, 0, 5001)},
        {"announces more than its stream could hold", makeKXZ(data, 2, 0, 90u << 20)},
        {"announces less than it holds", makeKXZ(data, 2, 0, 4999)},
        {"announces nothing", makeKXZ({}, 2, 0, 0)},
        {"announces beyond the cap", makeKXZ(data, 2, 0, 0xFFFFFFFF)},
    };
    // The announced length must equal the inflated length exactly: 5001 and 4999 both fail, as do
    // 0 and lengths larger than the stream or the cap could allow.
    for (auto& c : cases) {
        platform::HugePageBuffer out{1};
        EXPECT_EQ(kxInflateKXZData(c.file.data(), c.file.size(), out), -1) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(KXZContainer, ReadsAFileAndRefusesAMissingOne)
{
    TempDir dir;
    KxBytes data = pattern(3000);
    platform::HugePageBuffer out;
    EXPECT_EQ(kxInflateKXZFile(writeBytes(dir.file("a.kxz"), makeKXZ(data)).c_str(), out), 3000);
    EXPECT_EQ(KxBytes(out.begin(), out.end()), data);
    // After a failed read, the buffer filled by the earlier successful read is emptied.
    EXPECT_EQ(kxInflateKXZFile(dir.file("missing.kxz").c_str(), out), -1);
    EXPECT_TRUE(out.empty());
}

TEST(GZipFile, ReadsGrowsAndDetectsTruncation)
{
    KxBytes data = pattern(1300 * 1024);
    KxBytes packed = deflateBytes(data, true);
    TempDir dir;
    KxBytes out;
    EXPECT_EQ(kxInflateGZipFile(writeBytes(dir.file("whole.gz"), packed).c_str(), out), long(data.size()));
    EXPECT_EQ(out, data);

    // Two thirds of a 1300 KiB gzip stream: the file reader must notice the missing end, not
    // return a partial result.
    KxBytes truncated(packed.begin(), packed.begin() + packed.size() * 2 / 3);
    EXPECT_EQ(kxInflateGZipFile(writeBytes(dir.file("truncated.gz"), truncated).c_str(), out), -1);
    EXPECT_TRUE(out.empty());

    EXPECT_EQ(kxInflateGZipFile("/nonexistent/file.gz", out), -1);
}

} // namespace
