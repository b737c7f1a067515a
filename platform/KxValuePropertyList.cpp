// KxValue's property-list reading and writing through libplist 2.2. That version stores every
// integer as unsigned 64 bits, so a negative integer travels as its two's complement and is
// cast back here; its dates count seconds from 2001 like ours. Its binary writer turns
// strings into UTF-16 and garbles malformed UTF-8, so strings and keys are repaired (bad
// bytes become U+FFFD) on the way in and out.
//
// What its old interface cannot say, its nodes still hold, and its binary writer shows: an
// integer above 2^63 - 1 (as a 128-bit integer), a date's exact seconds, a string's bytes past
// a NUL. Those are read from a node's own binary form, and such nodes are made by reading a
// list of one object written here.
#include "KxValue.h"

#include <plist/plist.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "AtomicFile.h"
#include "PropertyListCheck.h"
#include "KxLog.h"
#include "ReadFile.h"
#include "Utf8.h"

namespace {

struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

struct BinaryDeleter {
    void operator()(char* p) const { plist_to_bin_free(p); }
};

constexpr uint8_t kLargeUnsignedMarker = 0x14;  // a 128-bit integer: 16 bytes follow
constexpr uint8_t kDateMarker = 0x33;           // a big-endian double follows
constexpr uint8_t kUtf16StringMarker = 0x60;    // the count of UTF-16 units in the low nibble
constexpr size_t kHeaderSize = 8;               // "bplist00"

// The dates an XML list can spell: years 1 to 9999, in seconds since 2001.
constexpr double kEarliestXmlDate = -63113904000.0;
constexpr double kLatestXmlDate = 252423993599.0;

// The node's object as the library's binary writer puts it, just after the header (the
// trailer and offset table follow it and are ignored).
std::vector<uint8_t> binaryObject(plist_t node)
{
    char* raw = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &raw, &length);
    std::unique_ptr<char, BinaryDeleter> bytes(raw);
    if (!raw || length <= kHeaderSize)
        return {};
    return std::vector<uint8_t>(raw + kHeaderSize, raw + length);
}

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, size_t size)
{
    for (size_t i = size; i-- > 0;)
        out.push_back(uint8_t(value >> (8 * i)));
}

// A node read from a binary list of the one object: the way to values that the library's
// constructors cannot make.
plist_t nodeFromObject(const std::vector<uint8_t>& object)
{
    std::vector<uint8_t> list = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    list.insert(list.end(), object.begin(), object.end());
    const uint64_t table = list.size();
    list.push_back(uint8_t(kHeaderSize));
    list.insert(list.end(), 6, 0);
    list.push_back(1);  // offset size
    list.push_back(1);  // reference size
    appendBigEndian(list, 1, 8);
    appendBigEndian(list, 0, 8);
    appendBigEndian(list, table, 8);
    plist_t node = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(list.data()), uint32_t(list.size()), &node);
    return node;
}

bool isLargeUnsigned(const std::vector<uint8_t>& object)
{
    return !object.empty() && object[0] == kLargeUnsignedMarker;
}

// The library hands a date out as truncated seconds and an unsigned fraction, which turns
// -1.875 into -0.125 and cannot tell -0.25 from 0.25; its binary form keeps the exact double.
std::optional<double> dateSeconds(plist_t node)
{
    const std::vector<uint8_t> object = binaryObject(node);
    if (object.size() < 9 || object[0] != kDateMarker)
        return std::nullopt;
    uint64_t bits = 0;
    for (size_t i = 1; i <= 8; ++i)
        bits = bits << 8 | object[i];
    double seconds = std::bit_cast<double>(bits);
    if (std::isnan(seconds))
        return std::nullopt;
    return seconds;
}

plist_t newDate(double seconds)
{
    std::vector<uint8_t> object = {kDateMarker};
    appendBigEndian(object, std::bit_cast<uint64_t>(seconds), 8);
    return nodeFromObject(object);
}

plist_t newLargeUnsigned(uint64_t value)
{
    std::vector<uint8_t> object = {kLargeUnsignedMarker};
    appendBigEndian(object, 0, 8);
    appendBigEndian(object, value, 8);
    return nodeFromObject(object);
}

// A string holding a NUL, as UTF-16 (the library reads an ASCII string only up to a NUL).
plist_t newStringWithNul(const std::string& text)
{
    std::u16string units;
    for (char32_t code : platform::decodeUtf8(text)) {
        if (code < 0x10000) {
            units.push_back(char16_t(code));
        } else {
            units.push_back(char16_t(0xd800 + ((code - 0x10000) >> 10)));
            units.push_back(char16_t(0xdc00 + ((code - 0x10000) & 0x3ff)));
        }
    }
    std::vector<uint8_t> object;
    if (units.size() < 15) {
        object.push_back(uint8_t(kUtf16StringMarker | units.size()));
    } else {
        object.push_back(kUtf16StringMarker | 0x0f);
        object.push_back(0x13);  // an 8-byte count follows
        appendBigEndian(object, units.size(), 8);
    }
    for (char16_t unit : units)
        appendBigEndian(object, unit, 2);
    return nodeFromObject(object);
}

bool convert(plist_t node, int depth, KxValue& out)
{
    if (depth > KxValue::kMaxDepth) {
        KXLOGERROR("Property list: containers nested deeper than %d", KxValue::kMaxDepth);
        return false;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        out = KxValue(value != 0);
        return true;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Past 2^63 - 1 the bits are a negative integer's, unless the node is unsigned.
        const bool large =
            value > uint64_t(std::numeric_limits<int64_t>::max()) && isLargeUnsigned(binaryObject(node));
        out = large ? KxValue(value) : KxValue(int64_t(value));
        return true;
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        out = KxValue(value);
        return true;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        out = KxValue(platform::repairUtf8(std::string_view(text ? text : "", text ? size_t(length) : 0)));
        return true;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        const auto* begin = reinterpret_cast<const uint8_t*>(bytes);
        out = KxValue(KxValue::Data(begin, begin + (bytes ? length : 0)));
        return true;
    }
    case PLIST_DATE: {
        std::optional<double> seconds = dateSeconds(node);
        if (!seconds) {
            KXLOGERROR("Property list: a date that is not a number");
            return false;
        }
        out = KxValue::date(*seconds);
        return true;
    }
    case PLIST_ARRAY: {
        // The iterator walks the list in one pass; indexing it would cost a walk per element.
        KxValue::Array array;
        array.reserve(plist_array_get_size(node));
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        std::unique_ptr<void, FreeDeleter> iterOwner(iter);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item) {
                out = KxValue(std::move(array));
                return true;
            }
            KxValue element;
            if (!convert(item, depth + 1, element))
                return false;
            array.push_back(std::move(element));
        }
    }
    case PLIST_DICT: {
        KxValue::Dictionary dictionary;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        std::unique_ptr<void, FreeDeleter> iterOwner(iter);
        for (;;) {
            char* rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &rawKey, &item);
            std::unique_ptr<char, FreeDeleter> key(rawKey);
            if (!item) {
                out = KxValue(std::move(dictionary));
                return true;
            }
            KxValue element;
            if (!key || !convert(item, depth + 1, element))
                return false;
            dictionary.insert_or_assign(platform::repairUtf8(key.get()), std::move(element));
        }
    }
    default:
        KXLOGERROR("Property list: unsupported element type %d", int(plist_get_node_type(node)));
        return false;
    }
}

// The node for the value, or null (logged) when the value cannot be written in the format:
// it holds a null, a key with a NUL or a date that is not a number, or, in XML, a string
// with a NUL or a date beyond the years XML spells.
plist_t build(const KxValue& value, KxValue::Format format)
{
    const bool xml = format == KxValue::Format::Xml;
    switch (value.type()) {
    case KxValue::Type::Null:
        KXLOGERROR("Property list: a null value cannot be written");
        return nullptr;
    case KxValue::Type::Bool:
        return plist_new_bool(value.boolValue() ? 1 : 0);
    case KxValue::Type::Integer:
        if (value.unsignedValue() > uint64_t(std::numeric_limits<int64_t>::max()))
            return newLargeUnsigned(value.unsignedValue());
        return plist_new_uint(uint64_t(value.integerValue()));
    case KxValue::Type::Real:
        return plist_new_real(value.doubleValue());
    case KxValue::Type::String: {
        const std::string text = platform::repairUtf8(value.stringValue());
        if (text.find('\0') == std::string::npos)
            return plist_new_string(text.c_str());
        if (xml) {
            KXLOGERROR("Property list: a string holding a NUL cannot be written as XML");
            return nullptr;
        }
        return newStringWithNul(text);
    }
    case KxValue::Type::Data: {
        const auto& data = value.dataValue();
        return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
    }
    case KxValue::Type::Date: {
        const double seconds = value.dateValue();
        if (std::isnan(seconds) || (xml && !(seconds >= kEarliestXmlDate && seconds <= kLatestXmlDate))) {
            KXLOGERROR("Property list: the date %g cannot be written%s", seconds, xml ? " as XML" : "");
            return nullptr;
        }
        return newDate(seconds);
    }
    case KxValue::Type::Array: {
        PlistPtr array(plist_new_array());
        for (const KxValue& element : value.arrayValue()) {
            plist_t item = build(element, format);
            if (!item)
                return nullptr;
            plist_array_append_item(array.get(), item);
        }
        return array.release();
    }
    case KxValue::Type::Dictionary: {
        PlistPtr dictionary(plist_new_dict());
        for (const auto& [key, element] : value.dictionaryValue()) {
            if (key.find('\0') != std::string::npos) {
                KXLOGERROR("Property list: a key holding a NUL cannot be written");
                return nullptr;
            }
            plist_t item = build(element, format);
            if (!item)
                return nullptr;
            plist_dict_set_item(dictionary.get(), platform::repairUtf8(key).c_str(), item);
        }
        return dictionary.release();
    }
    }
    return nullptr;
}

} // namespace

KxValue KxValue::fromPropertyList(std::span<const uint8_t> bytes)
{
    if (bytes.empty()) {
        KXLOGERROR("Property list: no data");
        return {};
    }
    const uint64_t maxElements = std::min(kMaxElements, kMaxElementsPerByte * bytes.size());
    if (const char* problem = platform::propertyListProblem(bytes, kMaxDepth, maxElements)) {
        KXLOGERROR("Property list: %s", problem);
        return {};
    }
    const std::vector<uint8_t> widened = platform::withStringsWidened(bytes);
    const std::span<const uint8_t> input = widened.empty() ? bytes : widened;
    if (input.size() > std::numeric_limits<uint32_t>::max()) {
        KXLOGERROR("Property list: %zu bytes is too large", bytes.size());
        return {};
    }
    plist_t raw = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(input.data()), uint32_t(input.size()), &raw);
    PlistPtr root(raw);
    if (!root) {
        KXLOGERROR("Property list: malformed or truncated data (%zu bytes)", bytes.size());
        return {};
    }
    KxValue value;
    if (!convert(root.get(), 0, value))
        return {};
    return value;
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
    PlistPtr root(build(*this, format));
    if (!root)
        return {};
    char* raw = nullptr;
    uint32_t length = 0;
    if (format == Format::Xml)
        plist_to_xml(root.get(), &raw, &length);
    else
        plist_to_bin(root.get(), &raw, &length);
    std::vector<uint8_t> bytes(raw, raw + (raw ? length : 0));
    if (format == Format::Xml)
        plist_to_xml_free(raw);
    else
        plist_to_bin_free(raw);
    return bytes;
}

bool KxValue::writeToFile(const std::string& path, Format format) const
{
    std::vector<uint8_t> bytes = toPropertyList(format);
    if (bytes.empty())
        return false;
    return platform::writeFileAtomically(path, bytes);
}
