#include "PropertyListXml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <charconv>
#include <limits>
#include <locale.h>
#include <optional>
#include <string_view>

#include "Base64.h"
#include "PropertyListBudget.h"
#include "Utf8.h"

namespace platform::plist {

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Seconds since 2001 of 0001-01-01T00:00:00Z and of the second after 9999-12-31T23:59:59Z.
constexpr double kEarliestXmlDate = -63113904000.0;
constexpr double kEndOfXmlDates = 252423993600.0;
constexpr int64_t kDaysFrom1970To2001 = 11323;
constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + int64_t(dayOfEra) - 719468;
}

void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = int64_t(yearOfEra) + era * 400 + (month <= 2);
}

bool isLeap(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(int64_t year, unsigned month)
{
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(uint8_t(x)) == y; });
}

// Digits in a base, accumulated without overflow; false on anything else or on overflow.
bool readDigits(std::string_view digits, int base, uint64_t& value, bool& overflow)
{
    value = 0;
    overflow = false;
    if (digits.empty())
        return false;
    for (char c : digits) {
        int digit = c >= '0' && c <= '9' ? c - '0' : base == 16 && std::isxdigit(uint8_t(c)) ? std::tolower(c) - 'a' + 10 : -1;
        if (digit < 0)
            return false;
        if (value > (std::numeric_limits<uint64_t>::max() - uint64_t(digit)) / uint64_t(base))
            overflow = true;
        else
            value = value * uint64_t(base) + uint64_t(digit);
    }
    return true;
}

// The text of a date, or nothing when it is not one.
std::optional<double> parseDate(std::string_view text)
{
    if (text.empty() || text.back() != 'Z')
        return std::nullopt;
    text.remove_suffix(1);
    size_t at = 0;
    auto number = [&](size_t minDigits, size_t maxDigits, int64_t& value) {
        size_t digits = 0;
        value = 0;
        while (at < text.size() && digits < maxDigits && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
            ++digits;
        }
        return digits >= minDigits;
    };
    int64_t year = 0;
    int64_t fields[5] = {1, 1, 0, 0, 0};  // month, day, hour, minute, second
    static constexpr char kSeparators[] = {'-', '-', 'T', ':', ':'};
    if (!number(1, 4, year))
        return std::nullopt;
    for (int i = 0; i < 5 && at < text.size(); ++i)
        if (text[at++] != kSeparators[i] || !number(2, 2, fields[i]))
            return std::nullopt;
    const auto [month, day, hour, minute, second] = fields;
    if (at != text.size() || year < 1 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, unsigned(month)) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const int64_t days = daysFromCivil(year, unsigned(month), unsigned(day)) - kDaysFrom1970To2001;
    return double(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::string formatDate(double seconds)
{
    const auto whole = int64_t(std::floor(seconds));
    const int64_t days = (whole >= 0 ? whole : whole - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const int64_t inDay = whole - days * kSecondsPerDay;
    int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(days + kDaysFrom1970To2001, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", (long long)year, month, day,
                  (long long)(inDay / 3600), (long long)(inDay / 60 % 60), (long long)(inDay % 60));
    return text;
}

std::optional<double> parseReal(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    std::string_view magnitude = !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
    if (equalsIgnoringCase(magnitude, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (equalsIgnoringCase(magnitude, "inf") || equalsIgnoringCase(magnitude, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Decimal only: digits with a point and an exponent.
    size_t at = 0;
    size_t digits = 0;
    while (at < magnitude.size() && (std::isdigit(uint8_t(magnitude[at])) || magnitude[at] == '.'))
        digits += magnitude[at++] != '.';
    if (digits == 0 || std::count(magnitude.begin(), magnitude.begin() + long(at), '.') > 1)
        return std::nullopt;
    if (at < magnitude.size() && (magnitude[at] == 'e' || magnitude[at] == 'E')) {
        ++at;
        if (at < magnitude.size() && (magnitude[at] == '-' || magnitude[at] == '+'))
            ++at;
        const size_t exponent = at;
        while (at < magnitude.size() && std::isdigit(uint8_t(magnitude[at])))
            ++at;
        if (at == exponent)
            return std::nullopt;
    }
    if (at != magnitude.size())
        return std::nullopt;
    // The C locale's decimal point, whatever the program's locale; out of range gives an
    // infinity or zero, as the number is nearest to.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string number(magnitude);
    const double value = strtod_l(number.c_str(), nullptr, cLocale);
    return negative ? -value : value;
}

class XmlReader {
public:
    XmlReader(std::string_view text, size_t listSize) : text_(text), budget_(listSize) {}

    bool read(KxValue& out)
    {
        if (!skipProlog())
            return false;
        Tag root;
        if (!readOpeningTag(root))
            return false;
        if (!budget_.spend(ReadBudget::kElementCost))
            return fail(budget_.problem());
        if (root.name == "plist") {
            Tag value;
            Tag end;
            if (root.empty || !readOpeningTag(value) || !readValue(value, 0, out) || !skipMisc() || !readTag(end))
                return fail("a plist element that does not hold one value");
            if (!end.closing || end.name != "plist")
                return fail("a plist element that does not hold one value");
        } else if (!readValue(root, 0, out)) {
            return false;
        }
        if (!skipMisc() || at_ != text_.size())
            return fail("more after the list's end");
        return true;
    }

    const char* problem() const { return problem_; }

private:
    struct Tag {
        std::string_view name;
        bool closing = false;
        bool empty = false;  // <name/>
    };

    bool fail(const char* problem)
    {
        if (!*problem_)
            problem_ = problem;
        return false;
    }

    bool at(std::string_view s) const { return text_.substr(at_).starts_with(s); }

    bool skipPast(std::string_view end)
    {
        const size_t found = text_.find(end, at_);
        if (found == std::string_view::npos)
            return fail("malformed or truncated XML");
        at_ = found + end.size();
        return true;
    }

    // White space, comments and processing instructions.
    bool skipMisc()
    {
        for (;;) {
            while (at_ < text_.size() && isSpace(text_[at_]))
                ++at_;
            if (at("<!--")) {
                if (!skipPast("-->"))
                    return false;
            } else if (at("<?")) {
                if (!skipPast("?>"))
                    return false;
            } else {
                return true;
            }
        }
    }

    bool skipProlog()
    {
        for (;;) {
            if (!skipMisc())
                return false;
            if (!at("<!DOCTYPE"))
                return true;
            // Up to the ">" outside quotes and outside the internal subset, whose comments
            // may hold either.
            bool inSubset = false;
            for (at_ += 9;; ++at_) {
                if (at_ >= text_.size())
                    return fail("malformed or truncated XML");
                const char c = text_[at_];
                if (inSubset && at("<!--")) {
                    if (!skipPast("-->"))
                        return false;
                    --at_;
                } else if (c == '"' || c == '\'') {
                    const size_t close = text_.find(c, at_ + 1);
                    if (close == std::string_view::npos)
                        return fail("malformed or truncated XML");
                    at_ = close;
                } else if (c == '[' || c == ']') {
                    inSubset = c == '[';
                } else if (c == '>' && !inSubset) {
                    ++at_;
                    break;
                }
            }
        }
    }

    // A tag, at its "<": its name, and whether it closes or is empty. Attributes are skipped.
    bool readTag(Tag& tag)
    {
        if (at_ >= text_.size())
            return fail("malformed or truncated XML");
        if (text_[at_] != '<')
            return fail("text where an element should be");
        tag = {};
        ++at_;
        tag.closing = at_ < text_.size() && text_[at_] == '/';
        at_ += tag.closing;
        const size_t start = at_;
        while (at_ < text_.size() && !isSpace(text_[at_]) && text_[at_] != '/' && text_[at_] != '>')
            ++at_;
        tag.name = text_.substr(start, at_ - start);
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"' || c == '\'') {
                const size_t close = text_.find(c, at_ + 1);
                if (close == std::string_view::npos)
                    break;
                at_ = close;
            } else if (c == '>') {
                ++at_;
                return !tag.name.empty() || fail("malformed XML");
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '>' && !tag.closing) {
                tag.empty = true;
                at_ += 2;
                return !tag.name.empty() || fail("malformed XML");
            }
        }
        return fail("malformed or truncated XML");
    }

    bool readOpeningTag(Tag& tag)
    {
        if (!skipMisc() || !readTag(tag))
            return false;
        return !tag.closing || fail("a closing tag where a value should be");
    }

    // The text of an element up to its closing tag, entities and CDATA sections read.
    bool readText(const Tag& tag, std::string& out)
    {
        out.clear();
        if (tag.empty)
            return true;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '&') {
                if (!readReference(out))
                    return false;
            } else if (c != '<') {
                const size_t next = text_.find_first_of("<&", at_);
                const size_t end = next == std::string_view::npos ? text_.size() : next;
                out.append(text_.substr(at_, end - at_));
                at_ = end;
            } else if (at("<![CDATA[")) {
                const size_t end = text_.find("]]>", at_ + 9);
                if (end == std::string_view::npos)
                    return fail("malformed or truncated XML");
                out.append(text_.substr(at_ + 9, end - at_ - 9));
                at_ = end + 3;
            } else if (at("<!--") || at("<?")) {
                if (!skipPast(at("<!--") ? "-->" : "?>"))
                    return false;
            } else {
                Tag end;
                if (!readTag(end))
                    return false;
                if (!end.closing)
                    return fail("an element inside a value's text");
                return end.name == tag.name || fail("a closing tag that does not match its element");
            }
        }
        return fail("malformed or truncated XML");
    }

    bool readReference(std::string& out)
    {
        const size_t end = text_.find(';', at_);
        if (end == std::string_view::npos || end - at_ > 12)
            return fail("an entity reference that does not end");
        const std::string_view name = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : kEntities)
            if (name == entity) {
                out += character;
                return true;
            }
        uint64_t code = 0;
        bool overflow = false;
        const bool hex = name.starts_with("#x");
        if (!name.starts_with("#") || !readDigits(name.substr(hex ? 2 : 1), hex ? 16 : 10, code, overflow) || overflow ||
            code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return fail("an entity that is not the XML's own or a character");
        out += encodeUtf8(std::u32string(1, char32_t(code)));
        return true;
    }

    // A value whose opening tag has been read, inside depth containers.
    bool readValue(const Tag& tag, int depth, KxValue& out)
    {
        if (tag.name == "dict" || tag.name == "array") {
            if (depth + 1 > KxValue::kMaxDepth)
                return fail("containers nested too deeply");
            return tag.name == "dict" ? readDictionary(tag, depth + 1, out) : readArray(tag, depth + 1, out);
        }
        if (tag.name == "true" || tag.name == "false") {
            std::string text;
            if (!readText(tag, text))
                return false;
            if (!trimmed(text).empty())
                return fail("text inside a true or false element");
            out = KxValue(tag.name == "true");
            return true;
        }
        std::string text;
        if (tag.name == "key")
            return fail("a key outside a dictionary");
        if (!readText(tag, text))
            return false;
        if (tag.name == "string") {
            text = repairUtf8(text);
            if (!budget_.spend(text.size()))
                return fail(budget_.problem());
            out = KxValue(std::move(text));
            return true;
        }
        if (tag.name == "data") {
            std::optional<std::vector<uint8_t>> bytes = decodeBase64(text);
            if (!bytes)
                return fail("data that is not base64");
            if (!budget_.spend(bytes->size()))
                return fail(budget_.problem());
            out = KxValue(std::move(*bytes));
            return true;
        }
        if (tag.name == "integer")
            return readInteger(trimmed(text), out);
        if (tag.name == "real") {
            std::optional<double> value = parseReal(trimmed(text));
            if (!value)
                return fail("a real that is not a number");
            out = KxValue(*value);
            return true;
        }
        if (tag.name == "date") {
            std::optional<double> seconds = parseDate(trimmed(text));
            if (!seconds)
                return fail("a date that is not one");
            out = KxValue::date(*seconds);
            return true;
        }
        return fail("an element that is not a value");
    }

    bool readInteger(std::string_view text, KxValue& out)
    {
        const bool negative = !text.empty() && text[0] == '-';
        if (!text.empty() && (text[0] == '-' || text[0] == '+'))
            text.remove_prefix(1);
        const bool hex = text.starts_with("0x") || text.starts_with("0X");
        uint64_t magnitude = 0;
        bool overflow = false;
        if (!readDigits(text.substr(hex ? 2 : 0), hex ? 16 : 10, magnitude, overflow))
            return fail("an integer that is not a number");
        if (overflow || (negative && magnitude > uint64_t(1) << 63))
            return fail("an integer beyond 2^64 - 1 or below -2^63");
        out = negative ? KxValue(int64_t(0 - magnitude)) : KxValue(magnitude);
        return true;
    }

    // The next element of a container, or its closing tag (closed then true).
    bool readElement(const Tag& container, Tag& tag, bool& closed)
    {
        if (!skipMisc() || !readTag(tag))
            return false;
        closed = tag.closing;
        return !closed || tag.name == container.name || fail("a closing tag that does not match its element");
    }

    bool readArray(const Tag& tag, int depth, KxValue& out)
    {
        KxValue::Array elements;
        for (bool closed = tag.empty; !closed;) {
            Tag child;
            KxValue element;
            if (!readElement(tag, child, closed))
                return false;
            if (closed)
                break;
            if (!budget_.spendOnElements(1, ReadBudget::kElementCost))
                return fail(budget_.problem());
            if (!readValue(child, depth, element))
                return false;
            elements.push_back(std::move(element));
        }
        out = KxValue(std::move(elements));
        return true;
    }

    bool readDictionary(const Tag& tag, int depth, KxValue& out)
    {
        KxValue::Dictionary entries;
        for (bool closed = tag.empty; !closed;) {
            Tag keyTag;
            Tag valueTag;
            std::string key;
            KxValue element;
            if (!readElement(tag, keyTag, closed))
                return false;
            if (closed)
                break;
            if (keyTag.name != "key")
                return fail("a dictionary value without its key");
            if (!readText(keyTag, key))
                return false;
            key = repairUtf8(key);
            if (!budget_.spendOnElements(1, ReadBudget::kEntryCost + key.size()))
                return fail(budget_.problem());
            if (!readOpeningTag(valueTag))
                return false;
            if (valueTag.name == "key")
                return fail("a dictionary key without its value");
            if (!readValue(valueTag, depth, element))
                return false;
            entries.insert_or_assign(std::move(key), std::move(element));
        }
        out = KxValue(std::move(entries));
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
    ReadBudget budget_;
    const char* problem_ = "";
};

// The list's text as UTF-8: a UTF-16 list (with its mark, or starting "<" in either order)
// is converted, a UTF-8 mark skipped.
std::string_view utf8Text(std::span<const uint8_t> bytes, std::string& converted)
{
    const bool little = bytes.size() >= 2 && ((bytes[0] == 0xff && bytes[1] == 0xfe) || (bytes[0] == '<' && bytes[1] == 0));
    const bool big = bytes.size() >= 2 && ((bytes[0] == 0xfe && bytes[1] == 0xff) || (bytes[0] == 0 && bytes[1] == '<'));
    if (little || big) {
        std::u16string units(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = little ? char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8) : char16_t(bytes[2 * i] << 8 | bytes[2 * i + 1]);
        converted = utf16ToUtf8(std::u16string_view(units).substr(units[0] == 0xfeff ? 1 : 0));
        return converted;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xef\xbb\xbf"))
        text.remove_prefix(3);
    return text;
}

std::string characterProblem(const std::string& raw, const char* what)
{
    const std::string text = repairUtf8(raw);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = uint8_t(text[i]);
        if (byte == 0)
            return std::string(what) + " holding a NUL";
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return std::string(what) + " holding a control character";
        if (text.compare(i, 3, "\xef\xbf\xbe") == 0 || text.compare(i, 3, "\xef\xbf\xbf") == 0)
            return std::string(what) + " holding U+FFFE or U+FFFF";
    }
    return {};
}

void appendEscaped(std::string& out, const std::string& raw)
{
    for (char c : repairUtf8(raw)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Read as a line feed by readers that follow XML's line ends.
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

std::string formatReal(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string number(text, result.ptr);
    // A whole number still reads as a real, its sign kept: "-0.0", "3.0".
    if (number.find_first_not_of("-0123456789") == std::string::npos)
        number += ".0";
    return number;
}

void write(std::string& out, const KxValue& value, int indent)
{
    out.append(size_t(indent), '\t');
    switch (value.type()) {
    case KxValue::Type::Bool: out += value.boolValue() ? "<true/>" : "<false/>"; break;
    case KxValue::Type::Integer:
        out += "<integer>";
        out += value.unsignedValue() > uint64_t(std::numeric_limits<int64_t>::max()) ? std::to_string(value.unsignedValue())
                                                                                      : std::to_string(value.integerValue());
        out += "</integer>";
        break;
    case KxValue::Type::Real: out += "<real>" + formatReal(value.doubleValue()) + "</real>"; break;
    case KxValue::Type::String:
        out += "<string>";
        appendEscaped(out, value.stringValue());
        out += "</string>";
        break;
    case KxValue::Type::Data: out += "<data>" + encodeBase64(value.dataValue()) + "</data>"; break;
    case KxValue::Type::Date: out += "<date>" + formatDate(value.dateValue()) + "</date>"; break;
    case KxValue::Type::Array:
        if (value.size() == 0) {
            out += "<array/>";
            break;
        }
        out += "<array>\n";
        for (const KxValue& element : value.arrayValue())
            write(out, element, indent + 1);
        out.append(size_t(indent), '\t');
        out += "</array>";
        break;
    case KxValue::Type::Dictionary:
        if (value.size() == 0) {
            out += "<dict/>";
            break;
        }
        out += "<dict>\n";
        for (const auto& [key, element] : value.dictionaryValue()) {
            out.append(size_t(indent + 1), '\t');
            out += "<key>";
            appendEscaped(out, key);
            out += "</key>\n";
            write(out, element, indent + 1);
        }
        out.append(size_t(indent), '\t');
        out += "</dict>";
        break;
    case KxValue::Type::Null: break;
    }
    out += '\n';
}

} // namespace

KxValue readXml(std::span<const uint8_t> bytes, std::string& problem)
{
    std::string converted;
    XmlReader reader(utf8Text(bytes, converted), bytes.size());
    KxValue value;
    if (reader.read(value))
        return value;
    problem = reader.problem();
    return {};
}

std::string xmlCannotHold(const KxValue& value, bool exactly)
{
    switch (value.type()) {
    case KxValue::Type::String: return characterProblem(value.stringValue(), "a string");
    case KxValue::Type::Date: {
        const double seconds = value.dateValue();
        if (seconds >= kEarliestXmlDate && seconds < kEndOfXmlDates && (!exactly || seconds == std::floor(seconds)))
            return {};
        char text[96];
        std::snprintf(text, sizeof text, "the date %.17g%s", seconds,
                      seconds >= kEarliestXmlDate && seconds < kEndOfXmlDates ? " (its fraction of a second)" : "");
        return text;
    }
    case KxValue::Type::Array:
        for (const KxValue& element : value.arrayValue())
            if (std::string problem = xmlCannotHold(element, exactly); !problem.empty())
                return problem;
        return {};
    case KxValue::Type::Dictionary:
        for (const auto& [key, element] : value.dictionaryValue()) {
            if (std::string problem = characterProblem(key, "a key"); !problem.empty())
                return problem;
            if (std::string problem = xmlCannotHold(element, exactly); !problem.empty())
                return problem;
        }
        return {};
    default: return {};
    }
}

std::vector<uint8_t> writeXml(const KxValue& value)
{
    std::string out(kHeader);
    write(out, value, 0);
    out += "</plist>\n";
    return std::vector<uint8_t>(out.begin(), out.end());
}

} // namespace platform::plist
