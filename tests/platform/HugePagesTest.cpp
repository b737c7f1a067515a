#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/HugePages.h"

using platform::kHugePageSize;

namespace {

// The kernel's flags for the mapping that holds the address, each followed by a space ("hg ":
// advised to take huge pages), or "none" when no mapping holds it.
std::string mappingFlags(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    bool found = false;
    while (std::getline(smaps, line)) {
        unsigned long begin = 0, end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2) {
            inside = uintptr_t(address) >= begin && uintptr_t(address) < end;
            found = found || inside;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.substr(8) + " ";
        }
    }
    return found ? "" : "none";
}

TEST(HugePages, ABlockIsAnAlignedAdvisedMappingOfItsOwnGoneWhenReleased)
{
    const size_t length = kHugePageSize + 100;
    auto* block = static_cast<uint8_t*>(platform::allocateHugePageBlock(length));
    ASSERT_TRUE(block);
    EXPECT_EQ(uintptr_t(block) % kHugePageSize, 0u);
    block[0] = 1;
    block[length - 1] = 2;
    EXPECT_NE(mappingFlags(block).find(" hg "), std::string::npos) << mappingFlags(block);
    EXPECT_NE(mappingFlags(block + length - 1).find(" hg "), std::string::npos);
    platform::releaseHugePageBlock(block, length);
    EXPECT_EQ(mappingFlags(block), "none");
    EXPECT_EQ(platform::allocateHugePageBlock(0), nullptr);
}

TEST(HugePages, TheAllocatorMapsOnlyBlocksOfAHugePageOrMore)
{
    platform::HugePageBuffer large(3 * kHugePageSize / 2, 7);
    EXPECT_EQ(uintptr_t(large.data()) % kHugePageSize, 0u);
    EXPECT_NE(mappingFlags(large.data()).find(" hg "), std::string::npos);
    EXPECT_EQ(large.back(), 7);

    platform::HugePageBuffer small(4096, 7);
    EXPECT_EQ(mappingFlags(small.data()).find(" hg "), std::string::npos);
    // Growing past a huge page moves the contents into a mapping.
    small.resize(kHugePageSize);
    EXPECT_EQ(small[4095], 7);
    EXPECT_EQ(uintptr_t(small.data()) % kHugePageSize, 0u);
}

} // namespace
