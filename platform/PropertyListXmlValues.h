// Internal to the XML property-list form: the text of its scalar values, read and written.
//
// Integers are decimal or "0x" hexadecimal with an optional sign, from -2^63 to 2^64 - 1;
// reals decimal, "nan", "inf" or "infinity" with an optional sign; dates
// "YYYY-MM-DDTHH:MM:SSZ", where the fields after the year may be left out from the end and the
// year may have fewer digits (an older writer wrote years before 1000 so). A parse takes the
// element's text without its surrounding white space.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "KxValue.h"

namespace platform::plist {

// Seconds since 2001 of 0001-01-01T00:00:00Z and of the second after 9999-12-31T23:59:59Z:
// the dates XML spells lie between.
constexpr double kEarliestXmlDate = -63113904000.0;
constexpr double kEndOfXmlDates = 252423993600.0;

// White space as XML has it.
inline bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline std::string_view withoutXmlSpace(std::string_view text)
{
    while (!text.empty() && isXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// An integer as its sign and magnitude.
struct XmlInteger {
    bool negative = false;
    uint64_t magnitude = 0;
};

// Null when the text is an integer, else what is wrong.
const char* parseXmlInteger(std::string_view text, XmlInteger& integer);
std::optional<double> parseXmlReal(std::string_view text);
std::optional<double> parseXmlDate(std::string_view text);

// Reals in the fewest digits that read back as the same number, a whole one with ".0" and the
// sign of -0.0 kept; dates with four-digit years, in whole seconds.
std::string formatXmlReal(double value);
std::string formatXmlDate(double seconds);

} // namespace platform::plist
