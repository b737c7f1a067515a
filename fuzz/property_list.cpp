// Property lists (XML and binary) through KxValue. Whatever parses must write back out in both
// formats, and the binary form must read back to the same value.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/KxLog.h"
#include "platform/KxValue.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

// Equal as far as a binary round trip through libplist can keep: NaN matches NaN, dates
// match within ten microseconds (the library truncates them), and strings match up to a NUL
// (the library writes C strings).
bool survives(const KxValue& a, const KxValue& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case KxValue::Type::Real:
        return a == b || (std::isnan(a.doubleValue()) && std::isnan(b.doubleValue()));
    case KxValue::Type::Date: return std::fabs(a.dateValue() - b.dateValue()) <= 1e-5;
    case KxValue::Type::String: return std::string(a.stringValue().c_str()) == b.stringValue();
    case KxValue::Type::Array:
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!survives(a[i], b[i]))
                return false;
        return true;
    case KxValue::Type::Dictionary:
        for (const auto& [key, element] : a.dictionaryValue())
            if (key.find('\0') == std::string::npos && !survives(element, b[key]))
                return false;
        return true;
    default: return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    KxValue value = KxValue::fromPropertyList(std::span(data, size));
    if (value.isNull())
        return 0;
    std::vector<uint8_t> binary = value.toPropertyList(KxValue::Format::Binary);
    std::vector<uint8_t> xml = value.toPropertyList(KxValue::Format::Xml);
    if (binary.empty() || xml.empty())
        std::abort();
    KxValue again = KxValue::fromPropertyList(binary);
    if (again.isNull() || !survives(value, again))
        std::abort();
    return 0;
}
