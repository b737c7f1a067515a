// KxValue's property-list entry points: the form read is told by its header, the form written
// by the caller (for XmlOrBinary, by what XML can hold).
#include "KxValue.h"

#include <cmath>

#include "AtomicFile.h"
#include "KxLog.h"
#include "PropertyListBinary.h"
#include "PropertyListXml.h"
#include "ReadFile.h"

namespace {

// What no property list can hold, or null.
const char* unwritable(const KxValue& value)
{
    switch (value.type()) {
    case KxValue::Type::Null: return "a null value";
    case KxValue::Type::Date: return std::isnan(value.dateValue()) ? "a date that is not a number" : nullptr;
    case KxValue::Type::Array:
        for (const KxValue& element : value.arrayValue())
            if (const char* problem = unwritable(element))
                return problem;
        return nullptr;
    case KxValue::Type::Dictionary:
        for (const auto& [key, element] : value.dictionaryValue())
            if (const char* problem = unwritable(element))
                return problem;
        return nullptr;
    default: return nullptr;
    }
}

} // namespace

KxValue KxValue::fromPropertyList(std::span<const uint8_t> bytes)
{
    std::string problem;
    KxValue value = fromPropertyList(bytes, problem);
    if (value.isNull() && bytes.empty())
        KXLOGERROR("Property list: %s", problem.c_str());
    else if (value.isNull())
        KXLOGERROR("Property list: %s (%zu bytes)", problem.c_str(), bytes.size());
    return value;
}

KxValue KxValue::fromPropertyList(std::span<const uint8_t> bytes, std::string& problem)
{
    if (bytes.empty()) {
        problem = "no data";
        return {};
    }
    return platform::plist::isBinary(bytes) ? platform::plist::readBinary(bytes, problem)
                                            : platform::plist::readXml(bytes, problem);
}

KxValue KxValue::fromPropertyList(std::string_view text)
{
    return fromPropertyList(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

KxValue KxValue::fromPropertyListFile(const std::string& path)
{
    auto bytes = platform::readFile(path);
    if (!bytes)
        return {};
    KxValue value = fromPropertyList(*bytes);
    if (value.isNull())
        KXLOGERROR("Property list: cannot read %s", path.c_str());
    return value;
}

std::vector<uint8_t> KxValue::toPropertyList(Format format) const
{
    if (const char* problem = unwritable(*this)) {
        KXLOGERROR("Property list: %s cannot be written", problem);
        return {};
    }
    if (format == Format::Binary)
        return platform::plist::writeBinary(*this);
    const std::string xmlProblem = platform::plist::xmlCannotHold(*this, format == Format::XmlOrBinary);
    if (xmlProblem.empty())
        return platform::plist::writeXml(*this);
    if (format == Format::XmlOrBinary)
        return platform::plist::writeBinary(*this);
    KXLOGERROR("Property list: %s cannot be written as XML", xmlProblem.c_str());
    return {};
}

bool KxValue::writeToFile(const std::string& path, Format format) const
{
    std::vector<uint8_t> bytes = toPropertyList(format);
    if (bytes.empty())
        return false;
    return platform::writeFileAtomically(path, bytes);
}
