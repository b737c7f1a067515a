/*
 * Reads and writes the binary property-list form for KxValue. BinaryReader reads the trailer
 * first, then walks down from the top object through the offset table. It locates each object's
 * marker and count, checks that its bytes lie before the trailer, and pays ReadBudget before
 * making any value's memory; the first failure's text is kept and ends the read. BinaryWriter
 * flattens a value into a vector of objects, reserving each container before its children and
 * sharing scalars whose encoded bytes are equal, then lays out the header, objects, offset table
 * and trailer. writeBinary tries a pass that shares long strings and data, then one that does not,
 * and keeps the first list that fits maxSize and that its own read budget pays for.
 */
#include "PropertyListBinary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "PropertyListBudget.h"
#include "Utf8.h"

namespace platform::plist {

namespace {

constexpr uint64_t kTrailerSize = 32;

// Object types, the high half of a marker byte.
enum Type : uint8_t {
    kSimple = 0x0,  // 0x08 false, 0x09 true
    kInteger = 0x1,
    kReal = 0x2,
    kDate = 0x3,
    kData = 0x4,
    kAsciiString = 0x5,
    kUtf16String = 0x6,
    kArray = 0xa,
    kSet = 0xc,
    kDictionary = 0xd,
};
// These are full marker bytes. The reader compares only their low half, because their high half is
// kSimple, which is zero.
constexpr uint8_t kFalse = 0x08;
constexpr uint8_t kTrue = 0x09;
// On a type with a count, a low half of 15 means the count follows as an integer object instead of
// fitting in the marker.
constexpr uint8_t kExtendedCount = 0x0f;

// Strings and data this long or shorter take no more of the read budget at a one-byte reference
// than the byte pays for, so they are shared whatever the list's size; longer ones may be written
// again for each reference, so that none stands for more than its bytes' worth.
constexpr size_t kMaxSharedPayload = 15;

// Folds size bytes, high byte first, into one value, so bytes 01 2C give 300. Every caller passes
// a size of at most 8, so no byte is shifted out.
uint64_t bigEndian(const uint8_t* bytes, uint64_t size)
{
    uint64_t value = 0;
    for (uint64_t i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// Only these types keep a count in the marker's low half. Integers, reals and dates use that half
// as a width code instead.
bool hasCount(uint8_t type)
{
    return type == kData || type == kAsciiString || type == kUtf16String || type == kArray || type == kSet ||
           type == kDictionary;
}

// Reads one list through read(). problem() means something only after read() has returned false.
class BinaryReader {
public:
    // The budget grows with the list's size, so a small list that shares one object many times
    // cannot expand into much more memory than its bytes justify.
    explicit BinaryReader(std::span<const uint8_t> data) : data_(data), budget_(data.size()) {}

    bool read(KxValue& out)
    {
        // The trailer sets end_, both widths and open_, and every later step depends on them.
        if (!readTrailer())
            return false;
        // The top value is charged as one element, the same charge the writer's ReadCost tallies
        // for it.
        if (!budget_.spend(ReadBudget::kElementCost))
            return fail(budget_.problem());
        return valueOf(top_, 0, out);
    }
    const char* problem() const { return problem_; }

private:
    // For scalars, info is the width code and count repeats it. For counted types, count is the
    // real count once an extended count has been read.
    struct Object {
        uint8_t type = 0;
        uint8_t info = 0;    // the low half of the marker
        uint64_t count = 0;  // of bytes, UTF-16 units, elements or entries
        uint64_t start = 0;  // the first byte after the marker and count
    };

    // Keeps the first problem so that later calls cannot overwrite it. It always returns false, so
    // callers can return its result directly.
    bool fail(const char* problem)
    {
        if (!*problem_)
            problem_ = problem;
        return false;
    }

    bool readTrailer()
    {
        if (data_.size() < kBinaryHeader.size() + kTrailerSize)
            return fail("a binary list too short for its trailer");
        end_ = data_.size() - kTrailerSize;
        const uint8_t* trailer = data_.data() + end_;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        objects_ = bigEndian(trailer + 8, 8);
        top_ = bigEndian(trailer + 16, 8);
        table_ = bigEndian(trailer + 24, 8);
        // The table must start after the header and leave room for objects_ offsets before the
        // trailer; dividing instead of multiplying stops a huge count from wrapping. The top index
        // must name an object, which also rules out a list of zero objects.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || objects_ == 0 || top_ >= objects_ ||
            table_ < kBinaryHeader.size() || table_ > end_ || objects_ > (end_ - table_) / offsetSize_)
            return fail("a binary list whose trailer does not describe it");
        open_.assign(objects_, false);
        return true;
    }

    // Whether count items of size bytes each fit between start and the trailer.
    bool fits(uint64_t start, uint64_t count, uint64_t size) const
    {
        // Dividing instead of multiplying stops a huge count from wrapping. For example, start
        // 100, end_ 110, count 3 and size 4 fail, because 10 / 4 is 2.
        return start <= end_ && count <= (end_ - start) / size;
    }

    bool locate(uint64_t index, Object& object)
    {
        // The table's bounds were proven in readTrailer, and every index passed here is below
        // objects_, so this read stays inside the table.
        const uint64_t offset = bigEndian(data_.data() + table_ + index * offsetSize_, offsetSize_);
        if (offset < kBinaryHeader.size() || offset >= end_)
            return fail("an object's offset outside the objects");
        const uint8_t marker = data_[offset];
        object = {uint8_t(marker >> 4), uint8_t(marker & 0x0f), uint64_t(marker & 0x0f), offset + 1};
        // Other types keep their low half as info, and a counted type whose low half is below 15
        // uses it as its count.
        if (!hasCount(object.type) || object.info != kExtendedCount)
            return true;
        // The count is an integer object of 1, 2, 4 or 8 bytes.
        const uint8_t countMarker = object.start < end_ ? data_[object.start] : 0;
        // Width codes 0 to 3 give 1, 2, 4 or 8 bytes. When the count marker would lie at the
        // trailer, it reads as 0, whose type is not an integer, so the check below fails.
        const uint64_t size = uint64_t(1) << (countMarker & 0x0f);
        if (countMarker >> 4 != kInteger || (countMarker & 0x0f) > 3 || !fits(object.start + 1, 1, size))
            return fail("an object whose count is not an integer");
        // For example, marker 0x5F followed by 0x10 0x14 is an ASCII string of 20 bytes that
        // starts three bytes after the marker.
        object.count = bigEndian(data_.data() + object.start + 1, size);
        object.start += 1 + size;
        return true;
    }

    // The index the object's k-th reference names.
    bool reference(const Object& object, uint64_t k, uint64_t& index)
    {
        // enter has already checked that every reference lies before end_; here the index itself
        // must still name an object.
        index = bigEndian(data_.data() + object.start + k * refSize_, refSize_);
        return index < objects_ || fail("a reference to an object that is not there");
    }

    // depth is the nesting of the container that refers to this object. It rises by one only when
    // a container is entered.
    bool valueOf(uint64_t index, int depth, KxValue& out)
    {
        Object object;
        if (!locate(index, object))
            return false;
        switch (object.type) {
        case kSimple:
            // Only the false and true markers have a value. 0x00 and every other simple code are
            // refused.
            if (object.info != (kFalse & 0x0f) && object.info != (kTrue & 0x0f))
                return fail("a null or an object of no type, which have no value");
            out = KxValue(object.info == (kTrue & 0x0f));
            return true;
        case kInteger: return integer(object, out);
        case kReal:
            // info is the width as a power of two: 2 is a 4-byte float and 3 an 8-byte double.
            if (object.info == 2 && fits(object.start, 1, 4)) {
                out = KxValue(std::bit_cast<float>(uint32_t(bigEndian(data_.data() + object.start, 4))));
                return true;
            }
            if (object.info == 3 && fits(object.start, 1, 8)) {
                out = KxValue(std::bit_cast<double>(bigEndian(data_.data() + object.start, 8)));
                return true;
            }
            return fail("a real that is not 4 or 8 bytes");
        case kDate: {
            if (object.info != 3 || !fits(object.start, 1, 8))
                return fail("a date that is not 8 bytes");
            const double seconds = std::bit_cast<double>(bigEndian(data_.data() + object.start, 8));
            if (std::isnan(seconds))
                return fail("a date that is not a number");
            out = KxValue::date(seconds);
            return true;
        }
        case kData: {
            if (!fits(object.start, object.count, 1))
                return fail("data running past the objects");
            // The bytes are paid for before the copy is made, so a run too large for the budget is
            // refused before any allocation.
            if (!budget_.spend(ReadBudget::dataCost(object.count)))
                return fail(budget_.problem());
            const uint8_t* begin = data_.data() + object.start;
            out = KxValue(KxValue::Data(begin, begin + object.count));
            return true;
        }
        case kAsciiString:
        case kUtf16String: {
            std::string text;
            if (!string(object, text))
                return false;
            out = KxValue(std::move(text));
            return true;
        }
        case kArray:
        // A set is read exactly as an array is.
        case kSet: return array(index, object, depth + 1, out);
        case kDictionary: return dictionary(index, object, depth + 1, out);
        default: return fail("an object of a type that has no value here");
        }
    }

    // Widths of 1, 2 and 4 bytes read as unsigned, 8 bytes as signed two's complement, and 16
    // bytes as unsigned with a zero upper half. So 0x13 followed by eight 0xFF bytes is -1, and
    // 0x14 followed by eight zero bytes, then 0x80 and seven more zeros, is 2^63.
    bool integer(const Object& object, KxValue& out)
    {
        if (object.info > 4)
            return fail("an integer wider than 16 bytes");
        const uint64_t size = uint64_t(1) << object.info;
        if (!fits(object.start, 1, size))
            return fail("an integer running past the objects");
        const uint8_t* bytes = data_.data() + object.start;
        if (object.info == 4) {
            // 16 bytes hold the integers above 2^63 - 1; the upper half is zero for those.
            if (bigEndian(bytes, 8) != 0)
                return fail("an integer beyond 2^64 - 1 or below -2^63");
            out = KxValue(bigEndian(bytes + 8, 8));
        } else if (object.info == 3) {
            out = KxValue(int64_t(bigEndian(bytes, 8)));
        } else {
            out = KxValue(bigEndian(bytes, size));
        }
        return true;
    }

    // An ASCII or UTF-16 string object's text, as UTF-8 (malformed bytes and stray surrogates
    // become U+FFFD), paid for.
    bool string(const Object& object, std::string& text)
    {
        // A UTF-16 string counts code units of two bytes each.
        const uint64_t unit = object.type == kUtf16String ? 2 : 1;
        if (!fits(object.start, object.count, unit))
            return fail("a string running past the objects");
        if (!budget_.spend(ReadBudget::stringCost(object.count)))
            return fail(budget_.problem());
        const uint8_t* bytes = data_.data() + object.start;
        if (unit == 1) {
            text = repairUtf8(std::string_view(reinterpret_cast<const char*>(bytes), object.count));
        } else {
            std::u16string units(object.count, u'\0');
            for (uint64_t i = 0; i < object.count; ++i)
                units[i] = char16_t(bytes[2 * i] << 8 | bytes[2 * i + 1]);
            text = utf16ToUtf8(units);
        }
        // Converting to UTF-8 can lengthen the text: one UTF-16 unit can become up to three bytes,
        // and U+FFFD takes three. Only the excess over what was paid in advance is charged here.
        const uint64_t paid = ReadBudget::stringCost(object.count);
        const uint64_t cost = ReadBudget::stringCost(text.size());
        return cost <= paid || budget_.spend(cost - paid) || fail(budget_.problem());
    }

    // A container's references must fit and its elements be paid for; it is marked open
    // while it is read, so that one holding itself is caught.
    bool enter(uint64_t index, const Object& object, int depth, uint64_t referencesEach, uint64_t elementCost)
    {
        // Each element takes referencesEach references (two for a dictionary entry: its key and
        // its value), and all of them must lie before the trailer before any is read.
        if (!fits(object.start, object.count, referencesEach * refSize_))
            return fail("a container running past the objects");
        if (!budget_.spendOnElements(object.count, elementCost))
            return fail(budget_.problem());
        // depth counts the containers entered from the top, so the top container is at depth 1.
        if (depth > KxValue::kMaxDepth)
            return fail("containers nested too deeply");
        // Only a container still being read on the current path counts. The same container reached
        // again after it has finished is read again as a shared copy, and is paid for again.
        if (open_[index])
            return fail("a container holds itself");
        open_[index] = true;
        return true;
    }

    bool array(uint64_t index, const Object& object, int depth, KxValue& out)
    {
        if (!enter(index, object, depth, 1, ReadBudget::kElementCost))
            return false;
        KxValue::Array elements;
        // The count was paid for in enter, so this reservation cannot take more than the budget
        // allowed.
        elements.reserve(object.count);
        for (uint64_t k = 0; k < object.count; ++k) {
            uint64_t child = 0;
            KxValue element;
            if (!reference(object, k, child) || !valueOf(child, depth, element))
                return false;
            elements.push_back(std::move(element));
        }
        // The flag is cleared only on success. Any failure ends the whole read, so a flag left set
        // is never read again.
        open_[index] = false;
        out = KxValue(std::move(elements));
        return true;
    }

    bool dictionary(uint64_t index, const Object& object, int depth, KxValue& out)
    {
        if (!enter(index, object, depth, 2, ReadBudget::kEntryCost))
            return false;
        KxValue::Dictionary entries;
        for (uint64_t k = 0; k < object.count; ++k) {
            uint64_t keyIndex = 0;
            uint64_t valueIndex = 0;
            Object key;
            std::string name;
            KxValue element;
            // Entry k's key is reference k, and its value is reference count + k.
            if (!reference(object, k, keyIndex) || !reference(object, object.count + k, valueIndex) ||
                !locate(keyIndex, key))
                return false;
            // The key is read as a string directly rather than through valueOf, so it takes no
            // element charge; its string cost is paid in string().
            if (key.type != kAsciiString && key.type != kUtf16String)
                return fail("a dictionary key that is not a string");
            if (!string(key, name) || !valueOf(valueIndex, depth, element))
                return false;
            // A duplicate key keeps its last value.
            entries.insert_or_assign(std::move(name), std::move(element));
        }
        open_[index] = false;
        out = KxValue(std::move(entries));
        return true;
    }

    std::span<const uint8_t> data_;
    ReadBudget budget_;
    // Stays empty until the first failure.
    const char* problem_ = "";
    uint64_t end_ = 0;  // where the trailer starts: every object lies before it
    uint64_t offsetSize_ = 0;
    uint64_t refSize_ = 0;
    uint64_t objects_ = 0;
    uint64_t top_ = 0;
    uint64_t table_ = 0;
    // Marks the containers on the path being read, indexed by object number like the offset table.
    std::vector<bool> open_;
};

// Writes the low size bytes of value, high byte first, so 300 at size 2 gives 01 2C.
void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, size_t size)
{
    for (size_t i = size; i-- > 0;)
        out.push_back(uint8_t(value >> (8 * i)));
}

// The bytes an unsigned number needs: 1, 2, 4 or 8.
size_t widthOf(uint64_t value)
{
    return value <= 0xff ? 1 : value <= 0xffff ? 2 : value <= 0xffffffff ? 4 : 8;
}

void appendUnsigned(std::vector<uint8_t>& out, uint64_t value)
{
    const size_t width = widthOf(value);
    // The low half is the width's power of two: countr_zero of 1, 2, 4 and 8 is 0 to 3. So 300
    // becomes 0x11 0x01 0x2C.
    out.push_back(uint8_t(kInteger << 4 | std::countr_zero(width)));
    appendBigEndian(out, value, width);
}

void appendMarker(std::vector<uint8_t>& out, uint8_t type, uint64_t count)
{
    // A count of 15 cannot go in the low half, because 15 there means an extended count. An array
    // of 20 elements becomes 0xAF 0x10 0x14.
    if (count < kExtendedCount) {
        out.push_back(uint8_t(type << 4 | count));
        return;
    }
    out.push_back(uint8_t(type << 4 | kExtendedCount));
    appendUnsigned(out, count);
}

class BinaryWriter {
public:
    BinaryWriter(bool shareLong, size_t maxSize) : shareLong_(shareLong), maxSize_(maxSize) {}

    // The list, or empty once it passes maxSize (the writing stops there).
    std::vector<uint8_t> write(const KxValue& root)
    {
        cost_.element();
        // The root is added first, so it is object 0, the top index the trailer records.
        add(root);
        if (tooLarge())
            return {};
        // References are as wide as the largest index needs. With 300 objects, index 299 needs 2
        // bytes.
        const size_t refSize = widthOf(objects_.size() - 1);
        std::vector<uint8_t> out(kBinaryHeader.begin(), kBinaryHeader.end());
        std::vector<uint64_t> offsets;
        offsets.reserve(objects_.size());
        for (const Object& object : objects_) {
            offsets.push_back(out.size());
            // containerType 0 marks a scalar, whose bytes were fully encoded when it was added.
            if (object.containerType == 0) {
                out.insert(out.end(), object.scalar.begin(), object.scalar.end());
                continue;
            }
            // A dictionary's refs hold its keys and then its values, so its entry count is half
            // their number.
            const uint64_t entries = object.containerType == kDictionary ? object.refs.size() / 2 : object.refs.size();
            appendMarker(out, object.containerType, entries);
            for (uint64_t ref : object.refs)
                appendBigEndian(out, ref, refSize);
        }
        const uint64_t table = out.size();
        // Every offset lies before the table, so this width holds all of them.
        const size_t offsetSize = widthOf(table);
        for (uint64_t offset : offsets)
            appendBigEndian(out, offset, offsetSize);
        out.insert(out.end(), 6, 0);
        out.push_back(uint8_t(offsetSize));
        out.push_back(uint8_t(refSize));
        appendBigEndian(out, objects_.size(), 8);
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, table, 8);
        // sizeAtLeast_ is only a lower bound, so the real size is checked again here.
        if (out.size() > maxSize_)
            return {};
        return out;
    }

    const ReadCost& cost() const { return cost_; }
    // Whether a long string or data was shared: sharing only short ones writes another list.
    bool sharedLong() const { return sharedLong_; }

private:
    struct Object {
        std::vector<uint8_t> scalar;  // a scalar's whole encoding
        uint8_t containerType = 0;    // or a container's type and references
        std::vector<uint64_t> refs;
    };

    // Returns the index of the new or shared object. A container is reserved before its children,
    // so its index is lower than theirs.
    uint64_t add(const KxValue& value)
    {
        switch (value.type()) {
        case KxValue::Type::Array: {
            const uint64_t index = reserve(kArray, value.size());
            std::vector<uint64_t> refs;
            refs.reserve(value.size());
            for (const KxValue& element : value.arrayValue()) {
                // Once the lower bound passes maxSize, the remaining elements are skipped and
                // write() returns an empty list.
                if (tooLarge())
                    break;
                cost_.element();
                refs.push_back(add(element));
            }
            objects_[index].refs = std::move(refs);
            return index;
        }
        case KxValue::Type::Dictionary: {
            const uint64_t index = reserve(kDictionary, 2 * value.size());
            std::vector<uint64_t> refs;
            refs.reserve(2 * value.size());
            // All the keys go first, which gives the keys-then-values layout. Each entry is
            // charged here, and each key's string cost is added inside addString.
            for (const auto& [key, element] : value.dictionaryValue()) {
                cost_.entry();
                refs.push_back(addString(key));
            }
            for (const auto& [key, element] : value.dictionaryValue()) {
                if (tooLarge())
                    break;
                refs.push_back(add(element));
            }
            objects_[index].refs = std::move(refs);
            return index;
        }
        case KxValue::Type::String: return addString(value.stringValue());
        case KxValue::Type::Data: {
            const KxValue::Data& data = value.dataValue();
            cost_.data(data.size());
            encoding_.clear();
            appendMarker(encoding_, kData, data.size());
            encoding_.insert(encoding_.end(), data.begin(), data.end());
            return addScalar(data.size() > kMaxSharedPayload);
        }
        // Numbers, booleans and dates are always shareable, whatever their size.
        default: encode(value); return addScalar();
        }
    }

    // Numbers, booleans and dates, into encoding_.
    void encode(const KxValue& value)
    {
        std::vector<uint8_t>& bytes = encoding_;
        bytes.clear();
        switch (value.type()) {
        case KxValue::Type::Bool: bytes.push_back(value.boolValue() ? kTrue : kFalse); break;
        case KxValue::Type::Integer:
            // Values above 2^63 - 1 take the 16-byte form with a zero upper half, negative values
            // the 8-byte signed form, and all others the narrowest unsigned width. These match the
            // cases the reader's integer() handles; for example, 5 becomes 0x10 0x05.
            if (value.unsignedValue() > uint64_t(std::numeric_limits<int64_t>::max())) {
                bytes.push_back(kInteger << 4 | 4);
                appendBigEndian(bytes, 0, 8);
                appendBigEndian(bytes, value.unsignedValue(), 8);
            } else if (value.integerValue() < 0) {
                bytes.push_back(kInteger << 4 | 3);
                appendBigEndian(bytes, uint64_t(value.integerValue()), 8);
            } else {
                appendUnsigned(bytes, uint64_t(value.integerValue()));
            }
            break;
        case KxValue::Type::Real:
            // Reals are always written as 8-byte doubles.
            bytes.push_back(kReal << 4 | 3);
            appendBigEndian(bytes, std::bit_cast<uint64_t>(value.doubleValue()), 8);
            break;
        case KxValue::Type::Date:
            bytes.push_back(kDate << 4 | 3);
            appendBigEndian(bytes, std::bit_cast<uint64_t>(value.dateValue()), 8);
            break;
        default: break;
        }
    }

    // ASCII when every character is, else UTF-16.
    uint64_t addString(const std::string& raw)
    {
        std::string repaired;
        std::string_view text = raw;
        // Invalid UTF-8 is repaired first, so both the cost charged and the choice between ASCII
        // and UTF-16 go by the repaired text.
        if (!isValidUtf8(raw)) {
            repaired = repairUtf8(raw);
            text = repaired;
        }
        cost_.string(text.size());
        std::vector<uint8_t>& bytes = encoding_;
        bytes.clear();
        // Any byte of 0x80 or above sends the whole string to UTF-16, whose count is in 16-bit
        // units, not bytes.
        if (std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; })) {
            appendMarker(bytes, kAsciiString, text.size());
            bytes.insert(bytes.end(), text.begin(), text.end());
        } else {
            const std::u16string units = utf8ToUtf16(text);
            appendMarker(bytes, kUtf16String, units.size());
            for (char16_t unit : units)
                appendBigEndian(bytes, unit, 2);
        }
        // Whether a string counts as long depends on its UTF-8 length, not on its encoded size.
        return addScalar(text.size() > kMaxSharedPayload);
    }

    // The object encoding_ holds, shared only with one of the very same bytes: equal whole.
    uint64_t addScalar(bool isLong = false)
    {
        // A long scalar bypasses the map when long ones are not shared, so each repeat becomes its
        // own object. The marker is part of the map key, so a string and a number never share even
        // when their payload bytes match.
        if (!isLong || shareLong_) {
            if (const auto found = shared_.find(encoding_); found != shared_.end()) {
                // Records that a long object was actually shared; writeBinary uses this to decide
                // whether an unshared pass could give a different list.
                sharedLong_ = sharedLong_ || isLong;
                return found->second;
            }
            shared_.emplace(encoding_, objects_.size());
        }
        // Counts the encoding plus at least one byte for its offset. A shared hit adds nothing,
        // because it needs only a reference.
        sizeAtLeast_ += encoding_.size() + 1;
        objects_.push_back({encoding_, 0, {}});
        return objects_.size() - 1;
    }

    uint64_t reserve(uint8_t containerType, size_t references)
    {
        // At least a marker byte, an offset byte and one byte for each reference.
        sizeAtLeast_ += 2 + references;
        objects_.push_back({{}, containerType, {}});
        return objects_.size() - 1;
    }

    bool tooLarge() const { return sizeAtLeast_ > maxSize_; }

    bool shareLong_;
    size_t maxSize_;
    // At least the bytes of the list so far: the header and trailer, each object, and a byte for
    // each reference and each object's offset.
    uint64_t sizeAtLeast_ = kBinaryHeader.size() + kTrailerSize;
    bool sharedLong_ = false;
    ReadCost cost_;
    std::vector<uint8_t> encoding_;  // the scalar being added
    std::vector<Object> objects_;
    // Maps the exact encoded bytes to the index of the object first written with them.
    std::map<std::vector<uint8_t>, uint64_t> shared_;
};

} // namespace

bool isBinary(std::span<const uint8_t> bytes)
{
    return bytes.size() >= kBinaryHeader.size() && std::memcmp(bytes.data(), kBinaryHeader.data(), kBinaryHeader.size()) == 0;
}

KxValue readBinary(std::span<const uint8_t> bytes, std::string& problem)
{
    BinaryReader reader(bytes);
    KxValue value;
    if (reader.read(value))
        return value;
    // The value stays null, and problem receives the first reason recorded.
    problem = reader.problem();
    return {};
}

std::vector<uint8_t> writeBinary(const KxValue& value, size_t maxSize)
{
    for (bool shareLong : {true, false}) {
        BinaryWriter writer(shareLong, maxSize);
        std::vector<uint8_t> bytes = writer.write(value);
        // ReadCost::fits builds the same budget the reader would build for a list of this size.
        if (!bytes.empty() && writer.cost().fits(bytes.size()))
            return bytes;
        // Written again without sharing, it would be no smaller, or the same.
        if (bytes.empty() || !writer.sharedLong())
            break;
    }
    return {};
}

} // namespace platform::plist
