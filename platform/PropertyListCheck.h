// Internal to KxValue: a structural check of a property list before libplist 2.2 reads it,
// for the hostile shapes that library does not survive or that would exhaust memory:
// containers nested deeper than a limit (it frees, and reads binary lists, recursively) and,
// in a binary list, a dictionary key holding a NUL byte (the library aborts on an
// assertion), objects that contain themselves, and shared objects that expand to more
// elements than a limit (the library copies every reference). Anything else malformed is
// left for the library to refuse.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// What is wrong, or null when the library may be given the bytes.
const char* propertyListProblem(std::span<const uint8_t> data, int maxDepth, uint64_t maxElements);

} // namespace platform
