#include "PropertyListXml.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "Base64.h"
#include "PropertyListBudget.h"
#include "PropertyListXmlValues.h"
#include "Utf8.h"
#include "XmlParser.h"

namespace platform::plist {

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Builds the list's value from the parser's events: the open containers on a stack, and the
// text of the scalar or key being read gathered until its element ends.
class XmlReader : private XmlParserDelegate {
public:
    explicit XmlReader(size_t listSize) : budget_(listSize) {}

    bool read(std::span<const uint8_t> bytes, KxValue& out)
    {
        budget_.spend(ReadBudget::kElementCost);
        XmlParser parser(*this);
        if (!parser.parse(bytes)) {
            if (problem_.empty())
                problem_ = "malformed or truncated XML (" + parser.errorDescription() + ")";
            return false;
        }
        out = std::move(root_);
        return true;
    }

    const std::string& problem() const { return problem_; }

private:
    enum class Element { Plist, Dictionary, Array, Key, String, Data, Integer, Real, Date, True, False, Other };
    static Element elementNamed(std::string_view name)
    {
        static constexpr std::pair<std::string_view, Element> kNames[] = {
            {"key", Element::Key},         {"string", Element::String}, {"integer", Element::Integer},
            {"real", Element::Real},       {"true", Element::True},     {"false", Element::False},
            {"dict", Element::Dictionary}, {"array", Element::Array},   {"data", Element::Data},
            {"date", Element::Date},       {"plist", Element::Plist},
        };
        for (const auto& [elementName, element] : kNames)
            if (name == elementName)
                return element;
        return Element::Other;
    }

    // A plist element, array or dictionary being read.
    struct Container {
        explicit Container(Element kind) : kind(kind)
        {
            if (kind == Element::Dictionary)
                value = KxValue::Dictionary{};
            else if (kind == Element::Array)
                value = KxValue::Array{};
        }
        Element kind;
        KxValue value;  // the array or dictionary filled, or the plist element's one value
        bool filled = false;
        std::optional<std::string> key;  // a dictionary's key waiting for its value
    };

    void fail(XmlParser& parser, const char* problem)
    {
        if (problem_.empty())
            problem_ = problem;
        parser.abortParsing();
    }

    void didStartElement(XmlParser& parser, const std::string& name, const XmlAttributes&) override
    {
        if (inScalar_)
            return fail(parser, "an element inside a value's text");
        const Element element = elementNamed(name);
        if (open_.empty() && element == Element::Plist) {
            open_.emplace_back(Element::Plist);
            return;
        }
        if (!takes(parser, element))
            return;
        switch (element) {
        case Element::Dictionary:
        case Element::Array:
            if (++depth_ > KxValue::kMaxDepth)
                return fail(parser, "containers nested too deeply");
            open_.emplace_back(element);
            return;
        case Element::Plist:
        case Element::Other: return fail(parser, "an element that is not a value");
        default:
            inScalar_ = true;
            scalar_ = element;
            text_.clear();
        }
    }

    // Whether the innermost container takes the element next, paying for it.
    bool takes(XmlParser& parser, Element element)
    {
        const char* problem = nullptr;
        const Element in = open_.empty() ? Element::Other : open_.back().kind;
        if (in != Element::Dictionary) {
            if (element == Element::Key)
                problem = "a key outside a dictionary";
            else if (in == Element::Plist && open_.back().filled)
                problem = "a plist element that does not hold one value";
            else if (in == Element::Array && !budget_.spendOnElements(1, ReadBudget::kElementCost))
                problem = budget_.problem();
        } else if (element == Element::Key && open_.back().key) {
            problem = "a dictionary key without its value";
        } else if (element != Element::Key && !open_.back().key) {
            problem = "a dictionary value without its key";
        }
        if (problem)
            fail(parser, problem);
        return !problem;
    }

    void didEndElement(XmlParser& parser, const std::string&) override
    {
        if (inScalar_) {
            inScalar_ = false;
            return endScalar(parser);
        }
        Container container = std::move(open_.back());
        open_.pop_back();
        if (container.kind == Element::Plist) {
            if (!container.filled)
                return fail(parser, "a plist element that does not hold one value");
            root_ = std::move(container.value);
            return;
        }
        --depth_;
        if (container.key)
            return fail(parser, "a dictionary key without its value");
        add(std::move(container.value));
    }

    void foundCharacters(XmlParser& parser, std::string_view text) override
    {
        if (inScalar_)
            text_.append(text);
        else if (!std::all_of(text.begin(), text.end(), isXmlSpace))
            fail(parser, "text where an element should be");
    }

    void foundEntityDeclaration(XmlParser& parser, std::string_view) override { refuseEntity(parser); }
    void foundSkippedEntity(XmlParser& parser, std::string_view) override { refuseEntity(parser); }
    // Text never expands.
    void refuseEntity(XmlParser& parser) { fail(parser, "an entity that is not the XML's own or a character"); }

    void endScalar(XmlParser& parser)
    {
        if (scalar_ == Element::Key) {
            if (!budget_.spendOnElements(1, ReadBudget::kEntryCost + text_.size()))
                return fail(parser, budget_.problem());
            open_.back().key = std::move(text_);
            return;
        }
        const char* problem = nullptr;
        KxValue value = scalar(problem);
        if (value.isNull())
            return fail(parser, problem);
        add(std::move(value));
    }

    // The value of the scalar element just read, or null with what is wrong in problem.
    KxValue scalar(const char*& problem)
    {
        const std::string_view text = withoutXmlSpace(text_);
        std::optional<double> number;
        switch (scalar_) {
        case Element::String:
            if (!budget_.spend(text_.size())) {
                problem = budget_.problem();
                return {};
            }
            return KxValue(std::move(text_));
        case Element::Data: {
            std::optional<std::vector<uint8_t>> bytes = decodeBase64(text_);
            if (!bytes)
                problem = "data that is not base64";
            else if (!budget_.spend(bytes->size()))
                problem = budget_.problem();
            return problem ? KxValue() : KxValue(std::move(*bytes));
        }
        case Element::True:
        case Element::False:
            if (!text.empty()) {
                problem = "text inside a true or false element";
                return {};
            }
            return KxValue(scalar_ == Element::True);
        case Element::Integer: return parseXmlInteger(text, problem);
        case Element::Real:
            number = parseXmlReal(text);
            problem = number ? nullptr : "a real that is not a number";
            return number ? KxValue(*number) : KxValue();
        default:
            number = parseXmlDate(text);
            problem = number ? nullptr : "a date that is not one";
            return number ? KxValue::date(*number) : KxValue();
        }
    }

    // A value read whole goes into the innermost container, or is the list's.
    void add(KxValue value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
            return;
        }
        Container& container = open_.back();
        if (container.kind == Element::Plist) {
            container.value = std::move(value);
            container.filled = true;
        } else if (container.kind == Element::Array) {
            container.value.mutableArray()->push_back(std::move(value));
        } else {
            // Writers that sort their keys (ours among them) give each key after the last one:
            // it goes at the end at once.
            KxValue::Dictionary& entries = *container.value.mutableDictionary();
            if (entries.empty() || entries.rbegin()->first < *container.key)
                entries.emplace_hint(entries.end(), std::move(*container.key), std::move(value));
            else
                entries.insert_or_assign(std::move(*container.key), std::move(value));
            container.key.reset();
        }
    }

    ReadBudget budget_;
    std::string problem_;
    std::vector<Container> open_;
    int depth_ = 0;  // arrays and dictionaries open
    bool inScalar_ = false;
    Element scalar_ = Element::Other;
    std::string text_;
    KxValue root_;
};

bool looksLikeUtf16(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 2 && ((bytes[0] == 0xff && bytes[1] == 0xfe) || (bytes[0] == 0xfe && bytes[1] == 0xff) ||
                                 (bytes[0] == '<' && bytes[1] == 0) || (bytes[0] == 0 && bytes[1] == '<'));
}

// Bytes that a string's text cannot copy as they are: the characters XML escapes or has no place
// for, and the lead bytes of what is not ASCII (checked as UTF-8 once, and U+FFFE and U+FFFF).
constexpr std::array<bool, 256> kSpecialBytes = [] {
    std::array<bool, 256> special{};
    for (int byte = 0; byte < 256; ++byte)
        special[size_t(byte)] = byte < 0x20 || byte >= 0x80 || byte == '&' || byte == '<' || byte == '>';
    return special;
}();

// At least the bytes the value's XML takes at depth (its shortest tags, its strings, keys and
// data as they are), counted until they pass limit: so XML far too large is known unwritten.
uint64_t xmlSizeAtLeast(const KxValue& value, size_t depth, uint64_t limit)
{
    uint64_t size = depth + 1;  // the indent and the line end
    switch (value.type()) {
    case KxValue::Type::String: return size + 17 + value.stringValue().size();
    case KxValue::Type::Data: return size + 13 + (value.dataValue().size() + 2) / 3 * 4;
    case KxValue::Type::Array:
        for (auto element = value.arrayValue().begin(); element != value.arrayValue().end() && size <= limit; ++element)
            size += xmlSizeAtLeast(*element, depth + 1, limit);
        break;
    case KxValue::Type::Dictionary:
        for (auto entry = value.dictionaryValue().begin(); entry != value.dictionaryValue().end() && size <= limit;
             ++entry)
            size += depth + 13 + entry->first.size() + xmlSizeAtLeast(entry->second, depth + 1, limit);
        break;
    default: break;
    }
    return size + 7;  // the shortest element, <true/> or <dict/>
}

// Writes a value as XML in one pass, checking as it goes what the XML can hold: the first value
// it cannot (exactly: a date's fraction of a second too), or the list passing its largest size,
// ends the writing with what stopped it.
class XmlWriter {
public:
    XmlWriter(bool exactly, size_t maxSize) : exactly_(exactly), maxSize_(maxSize) {}

    std::vector<uint8_t> write(const KxValue& value, std::string& problem)
    {
        if (kHeader.size() + xmlSizeAtLeast(value, 0, maxSize_) > maxSize_)
            return stop(problem, tooLarge());
        append(kHeader);
        cost_.element();
        if (write(value, 0)) {
            append("</plist>\n");
            if (out_.size() > maxSize_)
                return stop(problem, tooLarge());
            if (!cost_.fits(out_.size()))
                return stop(problem, "a list taking more memory to read than its size allows");
            return std::move(out_);
        }
        return stop(problem, std::move(problem_));
    }

private:
    std::vector<uint8_t> stop(std::string& problem, std::string why)
    {
        problem = std::move(why);
        return {};
    }
    std::string tooLarge() const { return "a list of more than " + std::to_string(maxSize_) + " bytes"; }

    bool fail(std::string problem)
    {
        problem_ = std::move(problem);
        return false;
    }

    void append(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }
    void indent(int depth) { out_.insert(out_.end(), size_t(depth), '\t'); }

    bool write(const KxValue& value, int depth)
    {
        indent(depth);
        switch (value.type()) {
        case KxValue::Type::Bool: append(value.boolValue() ? "<true/>" : "<false/>"); break;
        case KxValue::Type::Integer: {
            char digits[24];
            const std::to_chars_result end =
                value.unsignedValue() > uint64_t(std::numeric_limits<int64_t>::max())
                    ? std::to_chars(digits, digits + sizeof digits, value.unsignedValue())
                    : std::to_chars(digits, digits + sizeof digits, value.integerValue());
            append("<integer>");
            append(std::string_view(digits, size_t(end.ptr - digits)));
            append("</integer>");
            break;
        }
        case KxValue::Type::Real:
            append("<real>");
            append(formatXmlReal(value.doubleValue()));
            append("</real>");
            break;
        case KxValue::Type::String:
            append("<string>");
            if (!escaped(value.stringValue(), "a string"))
                return false;
            append("</string>");
            break;
        case KxValue::Type::Data:
            cost_.contents(value.dataValue().size());
            append("<data>");
            append(encodeBase64(value.dataValue()));
            append("</data>");
            break;
        case KxValue::Type::Date:
            if (!date(value.dateValue()))
                return false;
            break;
        case KxValue::Type::Array:
            if (!array(value, depth))
                return false;
            break;
        case KxValue::Type::Dictionary:
            if (!dictionary(value, depth))
                return false;
            break;
        case KxValue::Type::Null: break;
        }
        out_.push_back('\n');
        return out_.size() <= maxSize_ || fail(tooLarge());
    }

    bool array(const KxValue& value, int depth)
    {
        if (value.size() == 0) {
            append("<array/>");
            return true;
        }
        append("<array>\n");
        for (const KxValue& element : value.arrayValue()) {
            cost_.element();
            if (!write(element, depth + 1))
                return false;
        }
        indent(depth);
        append("</array>");
        return true;
    }

    bool dictionary(const KxValue& value, int depth)
    {
        if (value.size() == 0) {
            append("<dict/>");
            return true;
        }
        append("<dict>\n");
        for (const auto& [key, element] : value.dictionaryValue()) {
            indent(depth + 1);
            append("<key>");
            cost_.entry();
            if (!escaped(key, "a key"))
                return false;
            append("</key>\n");
            if (!write(element, depth + 1))
                return false;
        }
        indent(depth);
        append("</dict>");
        return true;
    }

    bool date(double seconds)
    {
        const bool inYears = seconds >= kEarliestXmlDate && seconds < kEndOfXmlDates;
        if (inYears && (!exactly_ || seconds == std::floor(seconds))) {
            append("<date>");
            append(formatXmlDate(seconds));
            append("</date>");
            return true;
        }
        char text[96];
        std::snprintf(text, sizeof text, "the date %.17g%s", seconds, inYears ? " (its fraction of a second)" : "");
        return fail(text);
    }

    // The text escaped, malformed UTF-8 as U+FFFD, paid for as the reader takes it; false on a
    // character XML 1.0 has no place for (what names the text in the problem).
    bool escaped(const std::string& raw, const char* what)
    {
        std::string_view text = raw;
        std::string repaired;
        bool checked = false;  // whether the text from its first byte past ASCII is UTF-8
        for (size_t i = 0, run = 0;; ++i) {
            while (i < text.size() && !kSpecialBytes[uint8_t(text[i])])
                ++i;
            out_.insert(out_.end(), text.begin() + long(run), text.begin() + long(i));
            if (i == text.size())
                break;
            run = i + 1;
            const auto byte = uint8_t(text[i]);
            switch (byte) {
            case '&': append("&amp;"); continue;
            case '<': append("&lt;"); continue;
            case '>': append("&gt;"); continue;
            // Read as a line feed by readers that follow XML's line ends.
            case '\r': append("&#13;"); continue;
            case '\t':
            case '\n': out_.push_back(byte); continue;
            case 0: return fail(std::string(what) + " holding a NUL");
            default: break;
            }
            if (byte < 0x20)
                return fail(std::string(what) + " holding a control character");
            // What is ASCII before a first byte past it is whole characters: the rest is
            // repaired on its own as the whole would be.
            if (!checked && !isValidUtf8(text.substr(i))) {
                repaired = std::string(text.substr(0, i)) + repairUtf8(text.substr(i));
                text = repaired;
            }
            checked = true;
            if (byte == 0xef && (text.compare(i, 3, "\xef\xbf\xbe") == 0 || text.compare(i, 3, "\xef\xbf\xbf") == 0))
                return fail(std::string(what) + " holding U+FFFE or U+FFFF");
            out_.push_back(uint8_t(text[i]));
        }
        cost_.contents(text.size());
        return true;
    }

    bool exactly_;
    size_t maxSize_;
    std::vector<uint8_t> out_;
    std::string problem_;
    ReadCost cost_;
};

} // namespace

KxValue readXml(std::span<const uint8_t> bytes, std::string& problem)
{
    KxValue value;
    XmlReader reader(bytes.size());
    if (reader.read(bytes, value))
        return value;
    problem = reader.problem();
    // XML takes no malformed UTF-8; a list read as UTF-8 keeps reading with such bytes as
    // U+FFFD, as lists of ours always have.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (looksLikeUtf16(bytes) || isValidUtf8(text))
        return {};
    const std::string repaired = repairUtf8(text);
    XmlReader again(bytes.size());
    if (again.read(std::span(reinterpret_cast<const uint8_t*>(repaired.data()), repaired.size()), value))
        return value;
    problem = again.problem();
    return {};
}

std::vector<uint8_t> writeXml(const KxValue& value, bool exactly, size_t maxSize, std::string& problem)
{
    return XmlWriter(exactly, maxSize).write(value, problem);
}

} // namespace platform::plist
