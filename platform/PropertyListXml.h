// Internal to KxValue: the XML property-list form, read and written here.
//
// The reader takes what the format's writers make: a prolog (declaration, comments,
// processing instructions, a document type, whose internal subset is skipped), one value in
// a "plist" element or standing alone, and after it nothing but comments and white space.
// Text is UTF-8 (a byte-order mark allowed; malformed bytes in a string become U+FFFD) or
// UTF-16 with its mark. The five predefined entities, character references and CDATA
// sections are read; any other entity is refused, so text never expands. Text is kept as it
// stands, control characters and line ends included, as lists written before hold them so.
// Integers are decimal or "0x" hexadecimal with an optional sign; reals decimal, "nan", "inf"
// or "infinity" with an optional sign; dates "YYYY-MM-DDTHH:MM:SSZ", where the fields after
// the year may be left out from the end and the year may have fewer digits (an older writer
// wrote years before 1000 so). Elements that are no value, text that is no number, a key
// with no value and anything else malformed are refused.
//
// The writer writes dates with four-digit years in whole seconds, reals in the fewest digits
// that read back as the same number, keeping the sign of -0.0, and a carriage return as a
// character reference, so that any XML reader keeps it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "KxValue.h"

namespace platform::plist {

// The list's value, or null with what is wrong in problem.
KxValue readXml(std::span<const uint8_t> bytes, std::string& problem);

// What of the value XML cannot spell (empty when it spells it all): a string or key holding
// a character XML 1.0 has no place for, a date outside the years 1 to 9999, and, exactly, a
// date with a fraction of a second, which XML drops.
std::string xmlCannotHold(const KxValue& value, bool exactly);

// The value as an XML list. It must hold no null and nothing XML cannot spell.
std::vector<uint8_t> writeXml(const KxValue& value);

} // namespace platform::plist
