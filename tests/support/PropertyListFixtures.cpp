/*
 * Builds binary property list bytes by hand. bigEndian is the primitive; listWithOffsets wraps the
 * objects with the "bplist00" header, an offset table and the 32-byte trailer. The other builders
 * place objects, references and offsets so that a reader meets the chosen layout, sound or not.
 */
#include "PropertyListFixtures.h"

namespace fixtures {

// Emits the low size bytes of value, most significant first, and drops higher bytes, e.g.
// bigEndian(0x1234, 1) gives the single byte 0x34.
std::string bigEndian(uint64_t value, int size)
{
    std::string s;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        s += char(value >> shift);
    return s;
}

std::string ref(size_t index)
{
    return bigEndian(index, 2);
}

std::string arrayOfReferences(size_t count, size_t index)
{
    std::string array = "\xaf\x12" + bigEndian(count, 4);
    for (size_t i = 0; i < count; ++i)
        array += ref(index);
    return array;
}

namespace {

std::string listWithOffsets(const std::string& objects, const std::vector<size_t>& offsets, int offsetSize)
{
    std::string s = "bplist00" + objects;
    const size_t table = s.size();
    for (size_t offset : offsets)
        s += bigEndian(offset, offsetSize);
    // The trailer holds six zero bytes, the offset width, a reference width of 2, then the object
    // count, top object 0 and the table's position, each eight bytes.
    s += std::string(6, '\0') + char(offsetSize) + "\x02";
    for (uint64_t v : {uint64_t(offsets.size()), uint64_t(0), uint64_t(table)})
        s += bigEndian(v, 8);
    return s;
}

} // namespace

std::string binaryList(const std::vector<std::string>& objects)
{
    std::string body;
    std::vector<size_t> offsets;
    for (const std::string& object : objects) {
        // Offsets count from the file's start, so each one is 8 (the header's length) plus the
        // length of the objects before it.
        offsets.push_back(8 + body.size());
        body += object;
    }
    return listWithOffsets(body, offsets, 2);
}

std::string keyRunningIntoTrailer()
{
    std::string units;
    for (int i = 0; i < 19; ++i)
        units += std::string("\0k", 2);
    return binaryList({"\xd1" + ref(1) + ref(2), "\x10\x01", "\x6f\x10\x18" + units});
}

namespace {

// An array referring count times to the object of the given marker and bytes, each reference
// naming an object of its own in the offset table, every offset the shared object's.
std::string referencesToOneObject(size_t count, char marker, const std::string& bytes)
{
    std::string array = "\xaf\x11" + bigEndian(count, 2);
    for (size_t i = 1; i <= count; ++i)
        array += ref(i);
    const std::string object = marker + std::string("\x13") + bigEndian(bytes.size(), 8) + bytes;
    std::vector<size_t> offsets = {8};
    // Slot 0 is the array at offset 8, and slots 1 to count all hold the one object's offset, e.g.
    // count 3 gives offsets 8, X, X, X.
    offsets.resize(count + 1, 8 + array.size());
    return listWithOffsets(array + object, offsets, 4);
}

} // namespace

std::string referencesToOneString(size_t count, size_t size)
{
    std::string text(size, 'x');
    // Puts the NUL in the middle, e.g. size 6 puts it at index 3.
    text[size / 2] = '\0';
    return referencesToOneObject(count, '\x5f', text);
}

std::string referencesToOneData(size_t count, size_t size)
{
    return referencesToOneObject(count, '\x4f', std::string(size, '\xd7'));
}

std::string referencesToOneShortString(size_t count, size_t length)
{
    // The count takes eight bytes, and each reference is the single byte 1, so every element names
    // the string in table slot 1.
    std::string list = "bplist00\xaf\x13" + bigEndian(count, 8) + std::string(count, '\x01');
    const size_t string = list.size();
    // The length is stored in one byte, which is why length is limited to 255.
    list += "\x5f\x10" + std::string(1, char(length)) + std::string(length, 's');
    const size_t table = list.size();
    // Two four-byte offsets (the array at 8 and the string after it), then a trailer with offset
    // width 4 and reference width 1.
    list += bigEndian(8, 4) + bigEndian(string, 4) + std::string(6, '\0') + "\x04\x01";
    for (uint64_t v : {uint64_t(2), uint64_t(0), uint64_t(table)})
        list += bigEndian(v, 8);
    return list;
}

} // namespace fixtures
