// Reading a property list takes memory in proportion to the list, whatever its shape, and writing
// one stops once it passes the largest list a loader takes. Every
// allocation of this test binary goes through the counting operator new below, and the most
// held at once while a list is read (the value made included) is what is measured.
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/KxValue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PropertyListFixtures.h"
#include "tests/support/ScopedMaxFileSize.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> held{0};
std::atomic<int64_t> mostHeld{0};

void* allocate(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (counting) {
        const int64_t now = held += int64_t(malloc_usable_size(p));
        int64_t most = mostHeld;
        while (now > most && !mostHeld.compare_exchange_weak(most, now)) {
        }
    }
    return p;
}

void release(void* p)
{
    if (p && counting)
        held -= int64_t(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }

namespace {

using fixtures::binaryList;
using fixtures::ref;

// The most memory held at once while the list is read into a value and the value dropped.
uint64_t mostHeldReading(const std::string& list, bool& read)
{
    LogCapture quiet;
    held = 0;
    mostHeld = 0;
    counting = true;
    read = !KxValue::fromPropertyList(std::string_view(list)).isNull();
    counting = false;
    return uint64_t(mostHeld.load());
}

// count arrays, each holding the next one twice: 2^count elements once expanded.
std::string doublingChain(size_t count)
{
    std::vector<std::string> objects;
    for (size_t i = 0; i + 1 < count; ++i)
        objects.push_back("\xa2" + ref(i + 1) + ref(i + 1));
    objects.push_back("\xa0");
    return binaryList(objects);
}

// An array referring count times to one dictionary of entries entries.
std::string referencesToOneDictionary(size_t count, size_t entries)
{
    std::string array = "\xaf\x11" + fixtures::bigEndian(count, 2);
    for (size_t i = 0; i < count; ++i)
        array += ref(1);
    std::string dictionary = "\xdf\x11" + fixtures::bigEndian(entries, 2);
    for (size_t i = 0; i < entries; ++i)
        dictionary += ref(2 + i);
    for (size_t i = 0; i < entries; ++i)
        dictionary += ref(2);
    std::vector<std::string> objects = {array, dictionary};
    for (size_t i = 0; i < entries; ++i)
        objects.push_back("\x5f\x10\x20" + std::string(24, 'k') + fixtures::bigEndian(i, 8));
    return binaryList(objects);
}

std::string xmlOf(const std::string& body)
{
    return "<plist version=\"1.0\">" + body + "</plist>";
}

std::string repeated(const std::string& text, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

TEST(PropertyListMemory, ReadingTakesASmallMultipleOfTheListWhateverItsShape)
{
    // Chunks of 128 KiB and more mapped on their own, in whole pages, as a fresh heap maps them
    // (freeing one would raise the threshold, and later ones would then take less).
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    KxValue large;
    for (int i = 0; i < 20000; ++i)
        large.append(KxValue::Dictionary{{"level", i}, {"name", "level " + std::to_string(i)}, {"on", true}});
    const std::vector<uint8_t> largeBinary = large.toPropertyList(KxValue::Format::Binary);
    const std::vector<uint8_t> largeXml = large.toPropertyList(KxValue::Format::Xml);
    const struct {
        const char* name;
        std::string list;
        bool reads;
    } cases[] = {
        {"1,024 references to one 256 KiB string", fixtures::referencesToOneString(1024, 256 << 10), false},
        {"one reference to a 256 KiB string", fixtures::referencesToOneString(1, 256 << 10), true},
        // Each reference a copy in whole pages: as many as the budget pays for, and two more.
        {"94 references to one 256 KiB string", fixtures::referencesToOneString(94, 256 << 10), true},
        {"96 references to one 256 KiB string", fixtures::referencesToOneString(96, 256 << 10), false},
        {"94 references to one 256 KiB data", fixtures::referencesToOneData(94, 256 << 10), true},
        {"96 references to one 256 KiB data", fixtures::referencesToOneData(96, 256 << 10), false},
        {"arrays doubling 40 times", doublingChain(40), false},
        {"arrays doubling 10 times", doublingChain(10), true},
        {"5,000 references to one dictionary of 500 entries", referencesToOneDictionary(5000, 500), false},
        {"a large binary list", std::string(largeBinary.begin(), largeBinary.end()), true},
        {"a large XML list", std::string(largeXml.begin(), largeXml.end()), true},
        {"XML nested 200,000 deep", xmlOf(repeated("<array>", 200000)), false},
        {"XML of 100,000 empty strings", xmlOf("<array>" + repeated("<string/>", 100000) + "</array>"), true},
        {"262,142 references to one string of 24 bytes", fixtures::referencesToOneShortString(262142), true},
        {"262,142 references to one string of 56 bytes", fixtures::referencesToOneShortString(262142, 56), false},
        {"600 references to one string of 24 bytes", fixtures::referencesToOneShortString(600), true},
        {"XML of 10,000 strings of 24 bytes",
         xmlOf("<array>" + repeated("<string>" + std::string(24, 's') + "</string>", 10000) + "</array>"), true},
        {"XML data of 256 KiB", xmlOf("<data>" + repeated("QUJD", 87382) + "</data>"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool read = false;
        const uint64_t most = mostHeldReading(c.list, read);
        EXPECT_EQ(read, c.reads);
        // The read budget, with room for the allocator's rounding of small blocks and the
        // reader's own bookkeeping.
        EXPECT_LE(most, KxValue::kReadBytesPerByte * c.list.size() + 2 * KxValue::kMinReadBudget)
            << most / c.list.size() << " bytes per byte of " << c.list.size();
    }
}

// A list whose XML would pass the largest file a loader takes is not written, and trying takes
// no more than a few times that limit: a list whose text alone passes it is not begun, and one
// whose escapes make it pass stops there.
TEST(PropertyListMemory, WritingStopsPastTheLargestList)
{
    const size_t limit = size_t(1) << 20;
    const struct {
        const char* name;
        KxValue list;
    } cases[] = {
        {"100,000 strings of 100 letters", KxValue::Array(100000, std::string(100, 'n'))},
        {"10,000 strings of 50 ampersands", KxValue::Array(10000, std::string(50, '&'))},
    };
    ScopedMaxFileSize lowered(limit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture quiet;
        held = 0;
        mostHeld = 0;
        counting = true;
        const bool written = !c.list.toPropertyList(KxValue::Format::Xml).empty();
        counting = false;
        EXPECT_FALSE(written);
        EXPECT_LE(uint64_t(mostHeld.load()), 4 * limit);
    }
}

} // namespace
