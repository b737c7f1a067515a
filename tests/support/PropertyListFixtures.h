// Hand-made binary property lists for tests: any layout, sound or not, byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// Big-endian bytes of value, size bytes wide.
std::string bigEndian(uint64_t value, int size);

// A reference to object index in a list made by binaryList (two bytes).
std::string ref(size_t index);

// An array object referring count times to the object at index: its marker, a four-byte count
// and the references.
std::string arrayOfReferences(size_t count, size_t index);

// A binary list of the given objects (each its marker and contents), the first on top:
// header, objects, offset table, trailer; offsets and references two bytes wide.
std::string binaryList(const std::vector<std::string>& objects);

// 94 bytes: a dictionary whose UTF-16 key claims 24 units, running past the start of the
// trailer, whose zero bytes are then NUL units of the key.
std::string keyRunningIntoTrailer();

// An array of references count times to one ASCII string of size bytes holding a NUL: each
// reference names an object of its own in the offset table, every offset the string's.
std::string referencesToOneString(size_t count, size_t size);

// The same, to one data of size bytes.
std::string referencesToOneData(size_t count, size_t size);

// An array of count one-byte references to one string of length bytes (at most 255): each
// byte of the list asks for an element and a string on the heap.
std::string referencesToOneShortString(size_t count, size_t length = 24);

} // namespace fixtures
