// KxValue: one value type for property-list data (the NSNumber / NSString / NSData / NSDate /
// NSArray / NSDictionary family): null, bool, integer (signed 64-bit, or unsigned up to
// 2^64 - 1), real, string, data, date, array and dictionary. Values copy deeply; accessors
// never throw: asking for the wrong type gives the accessor's default (0, false, an empty
// string or container) or, for lookups, null.
// Numbers convert among themselves and from strings the way the platform's numbers and
// strings answer intValue / floatValue / boolValue.
//
// Dictionaries keep their keys sorted, so a written property list is the same bytes for the
// same content.
//
// Property lists are read and written here, XML and binary: binary by a reader and writer of
// our own, XML by a writer of our own and a reader on the platform's XML parser. Their strings
// are UTF-8: malformed bytes in a string or key become U+FFFD on reading and on writing, so
// what is written always reads back. Bad input (empty, junk, truncated, nested too deeply, an
// object running out of its place, a container holding itself, or shared objects that would
// make the value take more memory than the read budget) gives a null value and a logged
// error, never a crash; reading never takes more than a small multiple of the list's size.
// The budget is the only bound on a list's elements, and every list written here reads back,
// however many it holds: none is written larger than the largest file a loader takes
// (platform::maxFileSize) or beyond the read budget of its own size.
// Every value keeps its exact value through a binary list: integers from -2^63 to 2^64 - 1 (a
// list holding one beyond is refused), reals and dates bit for bit (a date that is not a
// number is neither read nor written), strings and keys with any character, NUL among them.
// XML spells fewer: dates in whole seconds of the years 1 to 9999, and no string or key
// holding a character XML 1.0 has no place for (a control character but tab, line feed and
// carriage return; U+FFFE, U+FFFF). Format::XmlOrBinary, the default, writes XML when it holds
// every value exactly and reads back, and binary otherwise, so that a file the game keeps saves
// whole whenever a list of it reads back (every reader here takes both).
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class KxValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary };
    // Xml: XML, or nothing when it cannot spell a value (a fraction of a second is dropped);
    // Binary; XmlOrBinary: XML when it holds every value exactly and reads back, else binary.
    enum class Format { Xml, Binary, XmlOrBinary };

    using Array = std::vector<KxValue>;
    using Dictionary = std::map<std::string, KxValue, std::less<>>;
    using Data = std::vector<uint8_t>;

    KxValue() = default;
    KxValue(std::nullptr_t) {}
    KxValue(bool value) : v_(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    KxValue(T value) : v_(integer(value))
    {
    }
    template <std::floating_point T>
    KxValue(T value) : v_(double(value)) {}
    KxValue(const char* value) : v_(std::string(value ? value : "")) {}
    KxValue(std::string value) : v_(std::move(value)) {}
    KxValue(std::string_view value) : v_(std::string(value)) {}
    KxValue(Data value) : v_(std::move(value)) {}
    KxValue(Array value) : v_(std::move(value)) {}
    KxValue(Dictionary value) : v_(std::move(value)) {}

    // A date, in seconds since 2001-01-01 00:00:00 UTC (the property-list reference date).
    static KxValue date(double secondsSince2001);
    // Seconds between 1970-01-01 and 2001-01-01.
    static constexpr double kSecondsFrom1970To2001 = 978307200.0;

    Type type() const { return v_.index() == kLargeUnsignedIndex ? Type::Integer : Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    // Bool, integer or real.
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Numbers: bool, integer and real convert among themselves (reals truncate toward zero and
    // saturate); a string gives its leading number ("12abc" gives 12, "abc" gives 0) and, for
    // boolValue, true when it starts with Y, y, T, t or a non-zero digit. Anything else gives
    // the fallback.
    bool boolValue(bool fallback = false) const;
    // An integer above 2^63 - 1 saturates here; unsignedValue gives it exactly.
    int64_t integerValue(int64_t fallback = 0) const;
    // A non-negative integer's value (up to 2^64 - 1), else the fallback.
    uint64_t unsignedValue(uint64_t fallback = 0) const;
    int intValue(int fallback = 0) const;
    double doubleValue(double fallback = 0) const;
    float floatValue(float fallback = 0) const { return float(doubleValue(fallback)); }
    // Seconds since 2001 for a date, else the fallback.
    double dateValue(double fallback = 0) const;

    // The contents for the matching type, else an empty one.
    const std::string& stringValue() const;
    const Data& dataValue() const;
    const Array& arrayValue() const;
    const Dictionary& dictionaryValue() const;

    // Writable contents for the matching type, else null.
    Array* mutableArray();
    Dictionary* mutableDictionary();

    // Elements of an array or dictionary, else 0.
    size_t size() const;
    // The array element at index, or null when out of range or not an array.
    const KxValue& operator[](size_t index) const;
    // The dictionary entry for key, or null when missing or not a dictionary.
    const KxValue& operator[](std::string_view key) const;
    bool contains(std::string_view key) const;

    // Building: a null value becomes a dictionary (set) or an array (append) first.
    // Using them on another type is a programmer error (assertion).
    void set(std::string_view key, KxValue value);
    void append(KxValue value);
    // Removes a dictionary entry; false when there was none.
    bool remove(std::string_view key);

    friend bool operator==(const KxValue& a, const KxValue& b) { return a.v_ == b.v_; }

    // Property lists. Reading detects XML or binary by its header.
    static KxValue fromPropertyList(std::span<const uint8_t> bytes);
    // The same, logging nothing: what is wrong with bytes that are no property list goes to
    // problem, for a caller that tells it with more.
    static KxValue fromPropertyList(std::span<const uint8_t> bytes, std::string& problem);
    static KxValue fromPropertyList(std::string_view text);
    static KxValue fromPropertyListFile(const std::string& path);
    // Empty (with a logged error) when the value holds a null anywhere (a property list has
    // no null) or a date that is not a number, when the format cannot hold a value, or when no
    // list of it in the format would read back. Binary shares each repeated string and data;
    // where so small a list's read budget cannot pay for what its references stand for, it
    // writes long ones again for each reference.
    std::vector<uint8_t> toPropertyList(Format format = Format::XmlOrBinary) const;
    // Written atomically: the file holds either its old contents or the complete new ones.
    bool writeToFile(const std::string& path, Format format = Format::XmlOrBinary) const;
    // Why a file was not written: no list of the value was made (toPropertyList gave nothing),
    // or the list was made and the file could not be written.
    enum class WriteFailure { None, NoList, File };
    // The same, saying why nothing was written.
    bool writeToFile(const std::string& path, Format format, WriteFailure& failure) const;

    // Deepest nesting of containers accepted when reading.
    static constexpr int kMaxDepth = 256;
    // The memory a value read may take, counted as the heap gives it (a large string or data in
    // whole pages): this many bytes per byte of the list, plus kMinReadBudget. A binary list
    // refers to an object with a byte, and an element referring to a short string takes 80
    // bytes, the value's and its string's (a dictionary entry more), so a real list stays under
    // it, even one whose every byte is such a reference; only hostile sharing (many references
    // to one larger object) goes beyond.
    static constexpr uint64_t kReadBytesPerByte = 96;
    static constexpr uint64_t kMinReadBudget = uint64_t(64) << 10;

private:
    struct DateBox {
        double seconds = 0;
        friend bool operator==(const DateBox&, const DateBox&) = default;
    };
    // Only integers above 2^63 - 1, so that every integer has one form.
    struct LargeUnsigned {
        uint64_t value = 0;
        friend bool operator==(const LargeUnsigned&, const LargeUnsigned&) = default;
    };
    static constexpr size_t kLargeUnsignedIndex = 9;
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Data, DateBox, Array, Dictionary,
                                 LargeUnsigned>;
    // Made in place, as most lists' integers are.
    template <std::integral T>
    static Storage integer(T value)
    {
        if (std::unsigned_integral<T> && uint64_t(value) > uint64_t(std::numeric_limits<int64_t>::max()))
            return LargeUnsigned{uint64_t(value)};
        return int64_t(value);
    }
    Storage v_;
};
