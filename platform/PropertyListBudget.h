// Internal to KxValue's property-list readers: what reading a list may cost. Every value a
// reader makes is paid for before it is made (a container's elements when the container is
// met, a string's or data's bytes when they are copied), at what the heap gives for it, so a
// list whose shared objects would expand far beyond its size is refused before its memory is
// taken. Memory is the one limit: a list of any number of elements reads when they fit in it,
// as every list the writers make does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "KxValue.h"

namespace platform::plist {

// The C library's heap, which the memory tests measure (the game's own heap sorts blocks into
// coarser sizes): a block takes a chunk of its size with an 8-byte header, in steps of 16, at
// least 32; a chunk of 128 KiB or more may be mapped on its own, in whole pages with 8 bytes more.
constexpr uint64_t kMappedChunk = uint64_t(128) << 10;
constexpr uint64_t kPageSize = 4096;

// What the heap gives for a block of that many bytes: its chunk less the header, at least 24; a
// chunk that may be mapped, every page of its mapping.
constexpr uint64_t allocated(uint64_t bytes)
{
    if (bytes == 0)
        return 0;
    const uint64_t chunk = bytes <= 24 ? 32 : (bytes + 8 + 15) & ~uint64_t(15);
    return chunk < kMappedChunk ? chunk - 8 : (chunk + 8 + kPageSize - 1) & ~(kPageSize - 1);
}

class ReadBudget {
public:
    explicit ReadBudget(size_t listSize)
        : bytes_(KxValue::kMinReadBudget + KxValue::kReadBytesPerByte * uint64_t(listSize))
    {
    }

    // What an array element and a dictionary entry (a block of the tree's links, the key's
    // string and the value) take, and a string's and data's bytes.
    static constexpr uint64_t kElementCost = sizeof(KxValue);
    static constexpr uint64_t kEntryCost = allocated(sizeof(KxValue) + sizeof(std::string) + 4 * sizeof(void*));
    static constexpr uint64_t stringCost(uint64_t length)
    {
        return length < sizeof(std::string) / 2 ? 0 : allocated(length + 1);
    }
    static constexpr uint64_t dataCost(uint64_t length) { return allocated(length); }
    // The most bytes base64 text of that many characters can hold, the room the XML reader
    // makes for data before decoding it.
    static constexpr uint64_t mostDataIn(uint64_t textLength) { return textLength * 3 / 4 + 4; }

    // False, with problem() saying why, once the bytes are more than are left.
    bool spend(uint64_t bytes)
    {
        if (bytes > bytes_) {
            problem_ = "its shared objects expand beyond the memory a list may take";
            return false;
        }
        bytes_ -= bytes;
        return true;
    }
    bool spendOnElements(uint64_t count, uint64_t each)
    {
        return spend(count > bytes_ / each ? bytes_ + 1 : count * each);
    }
    const char* problem() const { return problem_; }

private:
    uint64_t bytes_;
    const char* problem_ = "";
};

// What reading a list back will spend of its budget, tallied by a writer value by value, as
// the readers pay it: the top value and each array element an element, each dictionary entry
// an entry, each key and string what the heap gives for its UTF-8, binary data what the heap
// gives for its bytes and XML data what it gives for the room its base64 text asks.
class ReadCost {
public:
    void element() { bytes_ += ReadBudget::kElementCost; }
    void entry() { bytes_ += ReadBudget::kEntryCost; }
    void string(size_t length) { bytes_ += ReadBudget::stringCost(length); }
    void data(size_t length) { bytes_ += ReadBudget::dataCost(length); }
    void base64(size_t textLength) { bytes_ += ReadBudget::dataCost(ReadBudget::mostDataIn(textLength)); }
    // Whether the budget of a list of listSize bytes pays for it all.
    bool fits(size_t listSize) const { return ReadBudget(listSize).spend(bytes_); }

private:
    uint64_t bytes_ = 0;
};

} // namespace platform::plist
