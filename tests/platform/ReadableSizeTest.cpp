#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/ReadableSize.h"

namespace {

// Bytes, KB or MB by the size, rounded up to a tenth, so that a size past a limit never reads
// as the limit.
TEST(ReadableSize, GivesTheUnitThatFitsRoundedUpToATenth)
{
    const std::pair<uint64_t, std::string> cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {1023, "1023 bytes"},
        {1024, "1 KB"},
        {4097, "4.1 KB"},
        {5000, "4.9 KB"},
        {(uint64_t(1) << 20) - 1, "1024 KB"},
        {uint64_t(1) << 20, "1 MB"},
        {(uint64_t(1) << 20) + 1, "1.1 MB"},
        {uint64_t(256) << 20, "256 MB"},
        {(uint64_t(256) << 20) + 1, "256.1 MB"},
        {uint64_t(314572800), "300 MB"},
        {UINT64_MAX, "17592186044416 MB"},
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(platform::readableSize(bytes), shown) << bytes;
}

} // namespace
