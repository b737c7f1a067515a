// Internal to KxValue: a structural check of a property list before libplist 2.2 reads it,
// for the hostile shapes that library does not survive or that would exhaust memory:
// containers nested deeper than a limit (it frees, and reads binary lists, recursively) and,
// in a binary list, a dictionary key holding a NUL byte (the library aborts on an
// assertion), objects that contain themselves, shared objects that expand to more elements
// than a limit (the library copies every reference), and integers beyond 64 bits, binary or
// XML (the library would read another number). Anything else malformed is left for the
// library to refuse. And the one repair the library needs: it reads a binary ASCII string
// only up to a NUL, but a UTF-16 string whole.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// What is wrong, or null when the library may be given the bytes.
const char* propertyListProblem(std::span<const uint8_t> data, int maxDepth, uint64_t maxElements);

// A binary list that passed the check, with its ASCII strings that hold a NUL rewritten as
// UTF-16 strings; empty when there are none (or the bytes are not a binary list).
std::vector<uint8_t> withStringsWidened(std::span<const uint8_t> data);

} // namespace platform
