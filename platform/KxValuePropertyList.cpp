// KxValue's property-list reading and writing through libplist 2.2. That version stores every
// integer as unsigned 64 bits, so a negative integer travels as its two's complement and is
// cast back here; its dates count seconds from 2001 like ours. Its binary writer turns
// strings into UTF-16 and garbles malformed UTF-8, so strings and keys are repaired (bad
// bytes become U+FFFD) on the way in and out.
#include "KxValue.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "AtomicFile.h"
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

// The dates libplist 2.2 holds safely, in seconds since 2001: its 32-bit seconds less a day
// at each end, where its own arithmetic overflows.
constexpr double kEarliestDate = double(std::numeric_limits<int32_t>::min()) + 86400;
constexpr double kLatestDate = double(std::numeric_limits<int32_t>::max()) - 86400;

// Big-endian unsigned integer of size bytes at data[at], or nothing when it runs past the end.
std::optional<uint64_t> readBigEndian(std::span<const uint8_t> data, uint64_t at, uint64_t size)
{
    if (size == 0 || size > 8 || at > data.size() || size > data.size() - at)
        return std::nullopt;
    uint64_t value = 0;
    for (uint64_t i = 0; i < size; ++i)
        value = value << 8 | data[at + i];
    return value;
}

// The element count of the array, dictionary or string object whose marker is at data[at],
// and where its contents start.
std::optional<std::pair<uint64_t, uint64_t>> objectLength(std::span<const uint8_t> data, uint64_t at)
{
    uint64_t count = data[at] & 0x0f;
    uint64_t start = at + 1;
    if (count == 0x0f) {
        if (start >= data.size() || (data[start] >> 4) != 0x1)
            return std::nullopt;
        uint64_t size = uint64_t(1) << (data[start] & 0x0f);
        auto extended = readBigEndian(data, start + 1, size);
        if (!extended)
            return std::nullopt;
        count = *extended;
        start += 1 + size;
    }
    return std::pair{count, start};
}

// libplist 2.2 aborts on an assertion when it hands out a dictionary key holding a NUL byte,
// which a binary list can carry. This finds such keys before the library is asked for them,
// and gives up (refusing the list) on one whose dictionaries overlap so much that the search
// would take more than a few passes over the bytes. Anything else malformed is left for the
// library to refuse. Returns what is wrong, or null.
const char* binaryListProblem(std::span<const uint8_t> data)
{
    if (data.size() < 8 + 32 || std::memcmp(data.data(), "bplist00", 8) != 0)
        return nullptr;
    uint64_t budget = 8 * uint64_t(data.size());
    const uint64_t trailer = data.size() - 32;
    const uint64_t offsetSize = data[trailer + 6];
    const uint64_t refSize = data[trailer + 7];
    auto objects = readBigEndian(data, trailer + 8, 8);
    auto table = readBigEndian(data, trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || refSize == 0 || refSize > 8 || !objects || !table ||
        *table > trailer || *objects > (trailer - *table) / offsetSize)
        return nullptr;
    auto objectAt = [&](uint64_t index) -> std::optional<uint64_t> {
        if (index >= *objects)
            return std::nullopt;
        auto offset = readBigEndian(data, *table + index * offsetSize, offsetSize);
        if (!offset || *offset >= trailer)
            return std::nullopt;
        return offset;
    };
    auto stringHasNul = [&](uint64_t at) {
        uint8_t type = data[at] >> 4;
        if (type != 0x5 && type != 0x6)
            return false;
        auto length = objectLength(data, at);
        if (!length)
            return false;
        uint64_t unit = type == 0x5 ? 1 : 2;
        auto [count, start] = *length;
        for (uint64_t i = 0; i < count && start + (i + 1) * unit <= trailer && budget > 0; ++i, --budget)
            if (data[start + i * unit] == 0 && (unit == 1 || data[start + i * unit + 1] == 0))
                return true;
        return false;
    };
    for (uint64_t index = 0; index < *objects; ++index) {
        auto at = objectAt(index);
        if (!at || (data[*at] >> 4) != 0xd)
            continue;
        auto length = objectLength(data, *at);
        if (!length)
            continue;
        auto [count, start] = *length;
        for (uint64_t k = 0; k < count; ++k) {
            auto ref = readBigEndian(data, start + k * refSize, refSize);
            if (!ref)
                break;
            auto key = objectAt(*ref);
            if (key && stringHasNul(*key))
                return "a dictionary key holds a NUL byte";
            if (budget == 0 || --budget == 0)
                return "its dictionaries overlap beyond reason";
        }
    }
    return nullptr;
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
        int32_t seconds = 0, micro = 0;
        plist_get_date_val(node, &seconds, &micro);
        // A date beyond the library's 32-bit seconds comes out with a meaningless fraction;
        // it is read as the nearest date the library can hold, as writing would clamp it.
        double fraction = micro > -1000000 && micro < 1000000 ? double(micro) / 1e6 : 0;
        out = KxValue::date(std::clamp(double(seconds) + fraction, kEarliestDate, kLatestDate));
        return true;
    }
    case PLIST_ARRAY: {
        KxValue::Array array;
        uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            KxValue element;
            plist_t item = plist_array_get_item(node, i);
            if (!item || !convert(item, depth + 1, element))
                return false;
            array.push_back(std::move(element));
        }
        out = KxValue(std::move(array));
        return true;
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
    if (const char* problem = binaryListProblem(bytes)) {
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
