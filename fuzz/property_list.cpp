// Property lists (XML and binary) through KxValue. Whatever parses must write back out as
// binary and read back to the same value; XML, when it can hold the value (no string with a
// NUL, no date beyond its years), must read back too.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/KxLog.h"
#include "platform/KxValue.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

// Equal, NaN matching NaN.
bool survives(const KxValue& a, const KxValue& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case KxValue::Type::Real:
        return a == b || (std::isnan(a.doubleValue()) && std::isnan(b.doubleValue()));
    case KxValue::Type::Array:
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!survives(a[i], b[i]))
                return false;
        return true;
    case KxValue::Type::Dictionary:
        if (a.size() != b.size())
            return false;
        for (const auto& [key, element] : a.dictionaryValue())
            if (!survives(element, b[key]))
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
    if (binary.empty())
        std::abort();
    KxValue again = KxValue::fromPropertyList(binary);
    if (again.isNull() || !survives(value, again))
        std::abort();
    if (!xml.empty() && KxValue::fromPropertyList(xml).isNull())
        std::abort();
    return 0;
}
