// Property lists (XML and binary) through KxValue. Whatever parses must save whole: written in
// the form the game's own files take (XML when it can hold every value, else binary) and in
// binary, it reads back as the same value; written as XML, when XML can spell it, it reads
// back the same but for a date's fraction of a second.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/KxLog.h"
#include "platform/KxValue.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

// Equal, NaN matching NaN; with wholeSeconds, b's dates are a's in whole seconds.
bool survives(const KxValue& a, const KxValue& b, bool wholeSeconds)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case KxValue::Type::Real:
        return a == b || (std::isnan(a.doubleValue()) && std::isnan(b.doubleValue()));
    case KxValue::Type::Date:
        return b.dateValue() == (wholeSeconds ? std::floor(a.dateValue()) : a.dateValue());
    case KxValue::Type::Array:
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!survives(a[i], b[i], wholeSeconds))
                return false;
        return true;
    case KxValue::Type::Dictionary:
        if (a.size() != b.size())
            return false;
        for (const auto& [key, element] : a.dictionaryValue())
            if (!b.contains(key) || !survives(element, b[key], wholeSeconds))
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
    for (KxValue::Format format : {KxValue::Format::XmlOrBinary, KxValue::Format::Binary}) {
        const std::vector<uint8_t> bytes = value.toPropertyList(format);
        if (bytes.empty() || !survives(value, KxValue::fromPropertyList(bytes), false))
            std::abort();
    }
    const std::vector<uint8_t> xml = value.toPropertyList(KxValue::Format::Xml);
    if (!xml.empty() && !survives(value, KxValue::fromPropertyList(xml), true))
        std::abort();
    return 0;
}
