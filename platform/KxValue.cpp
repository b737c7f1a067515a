/*
 * Implements KxValue's conversions, accessors and building operations over its variant.
 * Conversions switch on type(), which folds LargeUnsigned into Integer, so each integer case
 * checks which alternative it actually holds. Strings convert through the C library's
 * leading-number parsers. The reference accessors return function-local static empties or a shared
 * null, so a miss still yields a reference that outlives the call.
 */
#include "KxValue.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "KxAssert.h"

namespace {

int64_t saturate(double d)
{
    if (std::isnan(d))
        return 0;
    // 9223372036854775808.0 is exactly 2^63, while the int64 maximum is not representable as a
    // double. Comparing with >= and < therefore leaves only doubles that fit, and the cast is
    // safe. NaN is handled first because casting it is undefined.
    if (d >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (d < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

// The leading number of a string, as the platform's strings read it: spaces, a sign, digits.
int64_t leadingInteger(const std::string& s)
{
    // strtoll skips leading whitespace, takes an optional sign and stops at the first non-digit,
    // giving 0 when there is no digit. An out-of-range value clamps to the int64 limits.
    return std::strtoll(s.c_str(), nullptr, 10);
}

double leadingReal(const std::string& s)
{
    return std::strtod(s.c_str(), nullptr);
}

bool leadingBool(const std::string& s)
{
    // Skips whitespace, one sign and any leading zeros, then decides by the next character. "
    // -007" is true from the 7. "000" and "+" are false. "0.5" is false because '.' follows the
    // zeros.
    size_t i = 0;
    while (i < s.size() && std::isspace((unsigned char)s[i]))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && s[i] == '0')
        ++i;
    if (i == s.size())
        return false;
    char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

const KxValue& nullValue()
{
    static const KxValue value;
    return value;
}

} // namespace

KxValue KxValue::date(double secondsSince2001)
{
    KxValue value;
    value.v_ = DateBox{secondsSince2001};
    return value;
}

bool KxValue::boolValue(bool fallback) const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_);
    // A LargeUnsigned only holds values above 2^63 - 1, so it is never zero.
    case Type::Integer: return std::holds_alternative<LargeUnsigned>(v_) || std::get<int64_t>(v_) != 0;
    case Type::Real: return std::get<double>(v_) != 0;
    case Type::String: return leadingBool(std::get<std::string>(v_));
    default: return fallback;
    }
}

int64_t KxValue::integerValue(int64_t fallback) const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer:
        return std::holds_alternative<LargeUnsigned>(v_) ? std::numeric_limits<int64_t>::max() : std::get<int64_t>(v_);
    case Type::Real: return saturate(std::get<double>(v_));
    case Type::String: return leadingInteger(std::get<std::string>(v_));
    default: return fallback;
    }
}

uint64_t KxValue::unsignedValue(uint64_t fallback) const
{
    if (const auto* large = std::get_if<LargeUnsigned>(&v_))
        return large->value;
    const auto* value = std::get_if<int64_t>(&v_);
    // Negative integers and every non-integer type, bools included, give the fallback, so a true
    // bool does not give 1.
    return value && *value >= 0 ? uint64_t(*value) : fallback;
}

int KxValue::intValue(int fallback) const
{
    // This early return matters: integerValue() below uses its default of 0, so without it a date
    // or an array would give 0 instead of the fallback. The result then clamps, so a real of 3e9
    // gives INT_MAX.
    if (!isNumber() && !isString())
        return fallback;
    int64_t wide = integerValue();
    if (wide > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (wide < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(wide);
}

double KxValue::doubleValue(double fallback) const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer:
        return std::holds_alternative<LargeUnsigned>(v_) ? double(unsignedValue()) : double(std::get<int64_t>(v_));
    case Type::Real: return std::get<double>(v_);
    case Type::String: return leadingReal(std::get<std::string>(v_));
    default: return fallback;
    }
}

double KxValue::dateValue(double fallback) const
{
    return isDate() ? std::get<DateBox>(v_).seconds : fallback;
}

const std::string& KxValue::stringValue() const
{
    static const std::string empty;
    return isString() ? std::get<std::string>(v_) : empty;
}

const KxValue::Data& KxValue::dataValue() const
{
    static const Data empty;
    return isData() ? std::get<Data>(v_) : empty;
}

const KxValue::Array& KxValue::arrayValue() const
{
    static const Array empty;
    return isArray() ? std::get<Array>(v_) : empty;
}

const KxValue::Dictionary& KxValue::dictionaryValue() const
{
    static const Dictionary empty;
    return isDictionary() ? std::get<Dictionary>(v_) : empty;
}

KxValue::Array* KxValue::mutableArray()
{
    return std::get_if<Array>(&v_);
}

KxValue::Dictionary* KxValue::mutableDictionary()
{
    return std::get_if<Dictionary>(&v_);
}

size_t KxValue::size() const
{
    if (isArray())
        return std::get<Array>(v_).size();
    if (isDictionary())
        return std::get<Dictionary>(v_).size();
    return 0;
}

const KxValue& KxValue::operator[](size_t index) const
{
    const Array& array = arrayValue();
    return index < array.size() ? array[index] : nullValue();
}

const KxValue& KxValue::operator[](std::string_view key) const
{
    const Dictionary& dictionary = dictionaryValue();
    auto found = dictionary.find(key);
    return found != dictionary.end() ? found->second : nullValue();
}

bool KxValue::contains(std::string_view key) const
{
    return dictionaryValue().contains(key);
}

void KxValue::set(std::string_view key, KxValue value)
{
    // Replacing null first lets a default-constructed value be filled key by key. Any other
    // non-dictionary type trips the assertion.
    if (isNull())
        v_ = Dictionary{};
    KXAssert(isDictionary(), "KxValue: set on a value that is not a dictionary");
    auto& dictionary = std::get<Dictionary>(v_);
    // Lookup by string_view works through the transparent std::less<> comparator, so a std::string
    // key is built only when inserting.
    auto found = dictionary.find(key);
    if (found != dictionary.end())
        found->second = std::move(value);
    else
        dictionary.emplace(std::string(key), std::move(value));
}

void KxValue::append(KxValue value)
{
    if (isNull())
        v_ = Array{};
    KXAssert(isArray(), "KxValue: append on a value that is not an array");
    std::get<Array>(v_).push_back(std::move(value));
}

bool KxValue::remove(std::string_view key)
{
    Dictionary* dictionary = mutableDictionary();
    if (!dictionary)
        return false;
    auto found = dictionary->find(key);
    if (found == dictionary->end())
        return false;
    dictionary->erase(found);
    return true;
}
