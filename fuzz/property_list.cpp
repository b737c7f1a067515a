// Property lists (XML and binary) through KxValue. Whatever parses must write back out in both
// formats, and the binary form must read back to the same value.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/KxLog.h"
#include "platform/KxValue.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

// NaN never equals itself, and libplist writes strings only up to a NUL.
bool comparable(const KxValue& value)
{
    switch (value.type()) {
    case KxValue::Type::Real: return !std::isnan(value.doubleValue());
    case KxValue::Type::String: return value.stringValue().find('\0') == std::string::npos;
    case KxValue::Type::Array:
        for (const KxValue& element : value.arrayValue())
            if (!comparable(element))
                return false;
        return true;
    case KxValue::Type::Dictionary:
        for (const auto& [key, element] : value.dictionaryValue())
            if (key.find('\0') != std::string::npos || !comparable(element))
                return false;
        return true;
    default: return true;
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
    if (again.isNull() || (comparable(value) && again != value))
        std::abort();
    return 0;
}
