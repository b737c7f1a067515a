// KxValue's property-list reading and writing through libplist 2.2. That version stores every
// integer as unsigned 64 bits, so a negative integer travels as its two's complement and is
// cast back here; its dates count seconds from 2001 like ours. Its binary writer turns
// strings into UTF-16 and garbles malformed UTF-8, so strings and keys are repaired (bad
// bytes become U+FFFD) on the way in and out.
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

// The dates libplist 2.2 holds safely, in seconds since 2001: its 32-bit seconds less a day
// at each end, where its own arithmetic overflows.
constexpr double kEarliestDate = double(std::numeric_limits<int32_t>::min()) + 86400;
constexpr double kLatestDate = double(std::numeric_limits<int32_t>::max()) - 86400;

// The library hands a date out as truncated seconds and an unsigned fraction, which turns
// -1.875 into -0.125 and cannot tell -0.25 from 0.25; its binary writer keeps the exact
// double: "bplist00", then the date object (marker 0x33, a big-endian double).
std::optional<double> dateSeconds(plist_t node)
{
    char* raw = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &raw, &length);
    std::unique_ptr<char, BinaryDeleter> bytes(raw);
    constexpr size_t kDateAt = 8;
    if (!raw || length < kDateAt + 9 || uint8_t(raw[kDateAt]) != 0x33)
        return std::nullopt;
    uint64_t bits = 0;
    for (size_t i = 1; i <= 8; ++i)
        bits = bits << 8 | uint8_t(raw[kDateAt + i]);
    double seconds = std::bit_cast<double>(bits);
    if (std::isnan(seconds))
        return std::nullopt;
    return seconds;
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
        out = KxValue(int64_t(value));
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
        // A date beyond the library's 32-bit seconds is read as the nearest date it can
        // hold, as writing would clamp it.
        out = KxValue::date(std::clamp(*seconds, kEarliestDate, kLatestDate));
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

plist_t build(const KxValue& value)
{
    switch (value.type()) {
    case KxValue::Type::Null:
        return nullptr;
    case KxValue::Type::Bool:
        return plist_new_bool(value.boolValue() ? 1 : 0);
    case KxValue::Type::Integer:
        return plist_new_uint(uint64_t(value.integerValue()));
    case KxValue::Type::Real:
        return plist_new_real(value.doubleValue());
    case KxValue::Type::String:
        return plist_new_string(platform::repairUtf8(value.stringValue()).c_str());
    case KxValue::Type::Data: {
        const auto& data = value.dataValue();
        return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
    }
    case KxValue::Type::Date: {
        // Dates beyond the library's range (1932..2069) are clamped.
        double seconds = std::clamp(value.dateValue(), kEarliestDate, kLatestDate);
        double whole = std::floor(seconds);
        auto micro = int32_t(std::lround((seconds - whole) * 1e6));
        if (micro >= 1000000) {
            whole += 1;
            micro = 0;
        }
        return plist_new_date(int32_t(whole), micro);
    }
    case KxValue::Type::Array: {
        PlistPtr array(plist_new_array());
        for (const KxValue& element : value.arrayValue()) {
            plist_t item = build(element);
            if (!item)
                return nullptr;
            plist_array_append_item(array.get(), item);
        }
        return array.release();
    }
    case KxValue::Type::Dictionary: {
        PlistPtr dictionary(plist_new_dict());
        for (const auto& [key, element] : value.dictionaryValue()) {
            plist_t item = build(element);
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
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        KXLOGERROR("Property list: %zu bytes is too large", bytes.size());
        return {};
    }
    const uint64_t maxElements = std::min(kMaxElements, kMaxElementsPerByte * bytes.size());
    if (const char* problem = platform::propertyListProblem(bytes, kMaxDepth, maxElements)) {
        KXLOGERROR("Property list: %s", problem);
        return {};
    }
    plist_t raw = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), uint32_t(bytes.size()), &raw);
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
    PlistPtr root(build(*this));
    if (!root) {
        KXLOGERROR("Property list: a null value cannot be written");
        return {};
    }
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
