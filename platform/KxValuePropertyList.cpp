// KxValue's property-list entry points: the form read is told by its header, the form written
// by the caller (for XmlOrBinary, by what XML can hold).
#include "KxValue.h"

#include <cmath>

#include "AtomicFile.h"
#include "KxLog.h"
#include "PropertyListBinary.h"
#include "PropertyListXml.h"
#include "ReadFile.h"
#include "ReadableSize.h"

namespace {

// What no property list can hold, or null.
const char* unwritable(const KxValue& value)
{
    // Walks the tree depth first and reports the first problem met, in array order and then in
    // dictionary key order.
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
    // Empty input is logged without a byte count; any other null result is logged with its size. A
    // non-null result logs nothing.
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
    // Anything not recognised as binary goes to the XML reader, so junk input is described by that
    // reader's problem text.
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
    // A failed read returns null with no line from here. Only bytes that were read but do not
    // parse add the path line after the parser's own.
    if (!bytes)
        return {};
    KxValue value = fromPropertyList(*bytes);
    if (value.isNull())
        KXLOGERROR("Property list: cannot read %s", path.c_str());
    return value;
}

std::vector<uint8_t> KxValue::toPropertyList(Format format) const
{
    // Checked before either writer runs, so a null or a NaN date anywhere fails the same way
    // whatever the format.
    if (const char* problem = unwritable(*this)) {
        KXLOGERROR("Property list: %s cannot be written", problem);
        return {};
    }
    // What is written must read back: no larger than a file a loader takes, and within the
    // read budget of its size.
    const size_t maxSize = platform::maxFileSize();
    if (format != Format::Binary) {
        std::string xmlProblem;
        // The second argument is true only for XmlOrBinary. An empty result means XML was not
        // produced, which falls through to binary unless XML alone was asked for.
        std::vector<uint8_t> xml = platform::plist::writeXml(*this, format == Format::XmlOrBinary, maxSize, xmlProblem);
        if (!xml.empty())
            return xml;
        if (format == Format::Xml) {
            KXLOGERROR("Property list: %s cannot be written as XML", xmlProblem.c_str());
            return {};
        }
    }
    std::vector<uint8_t> binary = platform::plist::writeBinary(*this, maxSize);
    // An empty vector is still returned here, so callers test the result for emptiness whichever
    // writer failed.
    if (binary.empty())
        KXLOGERROR("Property list: not written, as no list of it reads back: more than %s, or taking more memory "
                   "to read than its size allows",
                   platform::readableSize(maxSize).c_str());
    return binary;
}

bool KxValue::writeToFile(const std::string& path, Format format) const
{
    WriteFailure failure;
    return writeToFile(path, format, failure);
}

bool KxValue::writeToFile(const std::string& path, Format format, WriteFailure& failure) const
{
    const std::vector<uint8_t> bytes = toPropertyList(format);
    // An empty list means nothing was made and the file is not touched. failure is set on every
    // path, so the caller never sees a stale value.
    if (bytes.empty())
        failure = WriteFailure::NoList;
    else if (!platform::writeFileAtomically(path, bytes))
        failure = WriteFailure::File;
    else
        failure = WriteFailure::None;
    return failure == WriteFailure::None;
}
