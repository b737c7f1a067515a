// Internal to KxValue: the binary property-list form, read and written here end to end.
//
// The layout: the header "bplist00", the objects, a table of their offsets, and a 32-byte
// trailer (six unused bytes, the width of an offset and of an object reference, the count of
// objects, the top object's index and the table's offset; big-endian). An object starts with
// a marker byte: its type in the high half and its size (or 15, and an integer object
// following with the size) in the low half. Containers hold the indexes of their objects;
// a dictionary its keys' and then its values'.
//
// The reader takes what the layout allows and is a value here: every object must lie between
// the header and the trailer; sets read as arrays; null, UIDs and the other types have no
// value and are refused, as are containers that hold themselves, nesting beyond
// KxValue::kMaxDepth and anything beyond the read budget.
// The writer shares an object among the references to it when it is equal in every byte: a
// number, a date, and strings and data of any length, so that repeats take a reference each.
// When the list is then too small for the read budget to pay for what its references stand
// for, it shares only short strings and data, each reference then paying its way.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "KxValue.h"

namespace platform::plist {

inline constexpr std::string_view kBinaryHeader = "bplist00";

bool isBinary(std::span<const uint8_t> bytes);

// The list's value, or null with what is wrong in problem.
KxValue readBinary(std::span<const uint8_t> bytes, std::string& problem);

// The value as a binary list that reads back: at most maxSize bytes and within the read budget
// of its size; empty when neither sharing makes one. It must hold no null and no date that is
// not a number.
std::vector<uint8_t> writeBinary(const KxValue& value, size_t maxSize);

} // namespace platform::plist
