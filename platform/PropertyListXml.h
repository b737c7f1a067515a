// Internal to KxValue: the XML property-list form, read and written here.
//
// The reader takes the list through XmlParser, so it reads as any XML reader would: in the
// encoding the list declares (UTF-8 by default, UTF-16, ISO-8859-1, US-ASCII or windows-1252),
// line ends as a line feed, with comments, processing instructions, a document type,
// references to characters and to XML's five entities, and CDATA sections. A list read as
// UTF-8 is taken with its malformed bytes as U+FFFD (one for each maximal ill-formed part). An entity of the list's own is refused, declared or
// referred to, so text never expands. The list is one value in a "plist" element or standing
// alone; the text of its scalars follows PropertyListXmlValues. Elements that are no value,
// text where an element belongs, a key with no value, anything XML refuses (a control
// character but tab, line feed and carriage return among them) and anything else malformed
// are refused, as is a list nested deeper than KxValue::kMaxDepth or beyond the read budget.
//
// The writer writes dates with four-digit years in whole seconds, reals in the fewest digits
// that read back as the same number, keeping the sign of -0.0, and a carriage return as a
// character reference, so that it reads back as itself rather than a line feed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "KxValue.h"

namespace platform::plist {

// The list's value, or null with what is wrong in problem.
KxValue readXml(std::span<const uint8_t> bytes, std::string& problem);

// The value as an XML list, written and checked in one pass; empty, with what stops it in
// problem, when XML cannot spell a value (a string or key holding a character XML 1.0 has no
// place for, a date outside the years 1 to 9999 and, exactly, a date with a fraction of a
// second, which XML drops) or the list would not read back: longer than maxSize bytes (a list
// whose shortest tags and text pass it is not begun, and the writing stops once past it) or
// beyond the read budget of its size. The value must hold no null.
std::vector<uint8_t> writeXml(const KxValue& value, bool exactly, size_t maxSize, std::string& problem);

} // namespace platform::plist
