// The game programs' heap (platform/ProgramHeap.cpp), linked into this test program as into the
// game: mimalloc serves malloc, in mappings advised to take huge pages from the first on, unless
// MIMALLOC_LARGE_OS_PAGES says otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <mimalloc.h>

namespace {

// The kernel's flags for the mapping that holds the address, each followed by a space ("hg ":
// advised to take huge pages).
std::string mappingFlags(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long begin = 0, end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2)
            inside = uintptr_t(address) >= begin && uintptr_t(address) < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + " ";
    }
    return "";
}

bool transparentHugePagesOffered()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string setting;
    std::getline(file, setting);
    return setting.find("[always]") != std::string::npos || setting.find("[madvise]") != std::string::npos;
}

struct Freed {
    void operator()(void* block) const { std::free(block); }
};

TEST(ProgramHeap, SmallAndLargeBlocksComeFromAdvisedMappings)
{
    if (std::getenv("MIMALLOC_LARGE_OS_PAGES"))
        GTEST_SKIP() << "MIMALLOC_LARGE_OS_PAGES is set";
    if (!transparentHugePagesOffered())
        GTEST_SKIP() << "the kernel offers no transparent huge pages";
    // A small block lies in the main thread's first segment, made before main.
    const std::unique_ptr<char, Freed> small(static_cast<char*>(std::malloc(64)));
    const std::unique_ptr<char, Freed> large(static_cast<char*>(std::malloc(size_t(4) << 20)));
    ASSERT_TRUE(small && large);
    EXPECT_TRUE(mi_is_in_heap_region(small.get()));
    EXPECT_TRUE(mi_is_in_heap_region(large.get()));
    EXPECT_NE(mappingFlags(small.get()).find(" hg "), std::string::npos) << mappingFlags(small.get());
    EXPECT_NE(mappingFlags(large.get()).find(" hg "), std::string::npos) << mappingFlags(large.get());
}

// Run with MIMALLOC_LARGE_OS_PAGES=0 (the test "program_heap.user_setting").
TEST(ProgramHeap, TheUsersSettingOfLargePagesHolds)
{
    const char* setting = std::getenv("MIMALLOC_LARGE_OS_PAGES");
    if (!setting || std::strcmp(setting, "0") != 0)
        GTEST_SKIP() << "MIMALLOC_LARGE_OS_PAGES is not 0";
    EXPECT_FALSE(mi_option_is_enabled(mi_option_large_os_pages));
    const std::unique_ptr<char, Freed> large(static_cast<char*>(std::malloc(size_t(4) << 20)));
    ASSERT_TRUE(large);
    EXPECT_TRUE(mi_is_in_heap_region(large.get()));
    EXPECT_EQ(mappingFlags(large.get()).find(" hg "), std::string::npos) << mappingFlags(large.get());
}

} // namespace
