/*
 * Reads and writes the text of property-list integers, reals and dates. Integers come back as a
 * sign and a 64-bit magnitude, so both -2^63 and 2^64 - 1 fit. Reals go through from_chars and
 * to_chars, so the shortest output reads back as the same number. Dates are whole seconds counted
 * from the start of 2001: they become day counts since 1970 through the civil-calendar helpers,
 * shifted by kDaysFrom1970To2001.
 */
#include "PropertyListXmlValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace platform::plist {

namespace {

// Subtracting this from daysFromCivil's result makes the day count start at 2001, the origin of
// the dates' seconds.
constexpr int64_t kDaysFrom1970To2001 = 11323;
constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day)
{
    // January and February count as the end of the previous year, so the leap day falls last and
    // each month's first day follows from one linear formula. For 2001-01-01 the year becomes
    // 2000, dayOfYear 306, and the result 11323, which kDaysFrom1970To2001 cancels to zero.
    year -= month <= 2;
    // Floor division, so a negative year still lands in the era below it.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + int64_t(dayOfEra) - 719468;
}

void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day)
{
    days += 719468;
    // Floor division again, so days before the first era count from the era below it.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    // shifted counts months from March, so its values past December wrap to January and February,
    // and the year goes back up by one for them, undoing the shift daysFromCivil makes.
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = int64_t(yearOfEra) + era * 400 + (month <= 2);
}

bool isLeap(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(int64_t year, unsigned month)
{
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12; parseXmlDate checks that before calling.
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Only a is lowered, so b must be given in lowercase, as every call here does.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(uint8_t(x)) == y; });
}

// Digits in a base, accumulated without overflow; false on anything else or on overflow.
bool readDigits(std::string_view digits, int base, uint64_t& value, bool& overflow)
{
    value = 0;
    overflow = false;
    if (digits.empty())
        return false;
    // Nineteen digits are at most 10^19 - 1, below 2^64.
    if (base == 10 && digits.size() <= 19) {
        // Nineteen decimal digits cannot overflow.
        for (char c : digits) {
            const auto digit = unsigned(c - '0');
            if (digit >= 10)
                return false;
            value = value * 10 + digit;
        }
        return true;
    }
    for (char c : digits) {
        const auto decimal = unsigned(c - '0');
        // Setting bit 0x20 folds an ASCII capital to lowercase, so 'A' to 'F' count as hex digits
        // too; any other character gives 99 and fails the read.
        const auto letter = unsigned((c | 0x20) - 'a');
        const unsigned digit = decimal < 10 ? decimal : base == 16 && letter < 6 ? letter + 10 : 99;
        if (digit == 99)
            return false;
        // overflow stays set once raised; value keeps wrapping after that, and parseXmlInteger
        // refuses the number.
        overflow = overflow || __builtin_mul_overflow(value, uint64_t(base), &value) ||
                   __builtin_add_overflow(value, uint64_t(digit), &value);
    }
    return true;
}

} // namespace

const char* parseXmlInteger(std::string_view text, XmlInteger& integer)
{
    // negative is set before the sign is stripped, even when the parse then fails.
    integer.negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    // A sign goes before the prefix, as in "-0x10"; "0x" with nothing after hands readDigits an
    // empty text and is refused as not a number.
    const bool hex = text.size() >= 2 && text[0] == '0' && (text[1] | 0x20) == 'x';
    bool overflow = false;
    if (!readDigits(text.substr(hex ? 2 : 0), hex ? 16 : 10, integer.magnitude, overflow))
        return "an integer that is not a number";
    // A magnitude of 2^63 passes only when negative: "-9223372036854775808" is accepted, while
    // "-9223372036854775809" has magnitude 2^63 + 1 and is refused.
    if (overflow || (integer.negative && integer.magnitude > uint64_t(1) << 63))
        return "an integer beyond 2^64 - 1 or below -2^63";
    return nullptr;
}

std::optional<double> parseXmlDate(std::string_view text)
{
    // The trailing Z is required and removed before the fields are read.
    if (text.empty() || text.back() != 'Z')
        return std::nullopt;
    text.remove_suffix(1);
    size_t at = 0;
    // number takes at most maxDigits digits and leaves at on the first character it did not take,
    // so a fifth year digit is then met where a separator is expected and refused.
    auto number = [&](size_t minDigits, size_t maxDigits, int64_t& value) {
        size_t digits = 0;
        value = 0;
        while (at < text.size() && digits < maxDigits && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
            ++digits;
        }
        return digits >= minDigits;
    };
    int64_t year = 0;
    // Defaults for fields left out: a text of a year and a month alone means the first day of that
    // month at midnight.
    int64_t fields[5] = {1, 1, 0, 0, 0};  // month, day, hour, minute, second
    static constexpr char kSeparators[] = {'-', '-', 'T', ':', ':'};
    if (!number(1, 4, year))
        return std::nullopt;
    // The loop ends when the text runs out, so fields may be missing from the end, but a separator
    // must be followed by its two digits: "YYYY-" is refused.
    for (int i = 0; i < 5 && at < text.size(); ++i)
        if (text[at++] != kSeparators[i] || !number(2, 2, fields[i]))
            return std::nullopt;
    const auto [month, day, hour, minute, second] = fields;
    // month is range-checked before daysInMonth indexes its table, by short-circuit order; a
    // second of 60 is refused.
    if (at != text.size() || year < 1 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, unsigned(month)) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const int64_t days = daysFromCivil(year, unsigned(month), unsigned(day)) - kDaysFrom1970To2001;
    return double(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::string formatXmlDate(double seconds)
{
    // Flooring drops any fraction toward the earlier second.
    const auto whole = int64_t(std::floor(seconds));
    // Floor division: seconds -1 gives days -1 and inDay 86399, which prints as 23:59:59 of the
    // day before the start of 2001.
    const int64_t days = (whole >= 0 ? whole : whole - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const int64_t inDay = whole - days * kSecondsPerDay;
    int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(days + kDaysFrom1970To2001, year, month, day);
    char text[64];
    // %04 pads years below 1000 to four digits.
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", (long long)year, month, day,
                  (long long)(inDay / 3600), (long long)(inDay / 60 % 60), (long long)(inDay % 60));
    return text;
}

std::optional<double> parseXmlReal(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    // The sign is taken off here because from_chars reads no '+', and put back after the parse, so
    // "-0" gives -0.0.
    std::string_view magnitude = !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
    // Any sign before "nan" is dropped.
    if (equalsIgnoringCase(magnitude, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (equalsIgnoringCase(magnitude, "inf") || equalsIgnoringCase(magnitude, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Decimal only: digits with a point and an exponent.
    size_t at = 0;
    size_t digits = 0;
    // Counts digits but not points, so "." alone is refused while ".5" and "5." pass.
    while (at < magnitude.size() && (std::isdigit(uint8_t(magnitude[at])) || magnitude[at] == '.'))
        digits += magnitude[at++] != '.';
    if (digits == 0 || std::count(magnitude.begin(), magnitude.begin() + long(at), '.') > 1)
        return std::nullopt;
    // An exponent needs at least one digit: "1e" and "1e+" are refused.
    if (at < magnitude.size() && (magnitude[at] == 'e' || magnitude[at] == 'E')) {
        ++at;
        if (at < magnitude.size() && (magnitude[at] == '-' || magnitude[at] == '+'))
            ++at;
        const size_t exponent = at;
        while (at < magnitude.size() && std::isdigit(uint8_t(magnitude[at])))
            ++at;
        if (at == exponent)
            return std::nullopt;
    }
    // Anything left over, such as hex or white space, is refused; callers strip surrounding white
    // space first.
    if (at != magnitude.size())
        return std::nullopt;
    // Read whatever the program's locale; out of range gives an infinity or zero, as the
    // number is nearest to (the C locale's strtod says which).
    double value = 0;
    if (std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), value).ec != std::errc()) {
        // Created once, on the first fallback, and shared by every later one.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        value = strtod_l(std::string(magnitude).c_str(), nullptr, cLocale);
    }
    return negative ? -value : value;
}

std::string formatXmlReal(double value)
{
    // Written lowercase; parseXmlReal reads it ignoring case.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    char text[64];
    // With no format given, to_chars writes the shortest text that reads back as the same double.
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string number(text, result.ptr);
    // A whole number still reads as a real, its sign kept: "-0.0", "3.0".
    if (number.find_first_not_of("-0123456789") == std::string::npos)
        number += ".0";
    return number;
}

} // namespace platform::plist
