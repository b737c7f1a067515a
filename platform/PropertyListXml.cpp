#include "PropertyListXml.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "Base64.h"
#include "PropertyListBudget.h"
#include "PropertyListXmlValues.h"
#include "ReadableSize.h"
#include "Utf8.h"
#include "XmlParser.h"

namespace platform::plist {

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Builds the list's value from the parser's events, each value in its place at once: the
// open containers on a stack, the text of the scalar or key being read gathered until its
// element ends, and data decoded as its text comes.
class XmlReader final : private XmlEvents {
public:
    explicit XmlReader(std::span<const uint8_t> document) : document_(document), budget_(document.size()) {}

    bool read(KxValue& out)
    {
        budget_.spend(ReadBudget::kElementCost);
        open_.emplace_back(Element::Other, &root_);
        XmlParser parser(*this);
        if (!parser.parse(document_)) {
            if (problem_.empty())
                problem_ = "malformed or truncated XML (" + parser.errorDescription() + ")";
            return false;
        }
        out = std::move(root_);
        return true;
    }

    const std::string& problem() const { return problem_; }

private:
    enum class Element : uint8_t { Plist, Dictionary, Array, Key, String, Data, Integer, Real, Date, True, False, Other };
    // Compared in line: names are short and the library's strcmp costs more than they do.
    template <size_t N>
    static bool named(const char* name, const char (&expected)[N])
    {
        for (size_t i = 1; i < N; ++i)
            if (name[i] != expected[i])
                return false;
        return true;
    }
    static Element elementNamed(const char* name)
    {
        switch (name[0]) {
        case 'k': return named(name, "key") ? Element::Key : Element::Other;
        case 's': return named(name, "string") ? Element::String : Element::Other;
        case 'i': return named(name, "integer") ? Element::Integer : Element::Other;
        case 'r': return named(name, "real") ? Element::Real : Element::Other;
        case 't': return named(name, "true") ? Element::True : Element::Other;
        case 'f': return named(name, "false") ? Element::False : Element::Other;
        case 'a': return named(name, "array") ? Element::Array : Element::Other;
        case 'p': return named(name, "plist") ? Element::Plist : Element::Other;
        case 'd':
            return named(name, "dict")   ? Element::Dictionary
                   : named(name, "data") ? Element::Data
                   : named(name, "date") ? Element::Date
                                         : Element::Other;
        default: return Element::Other;
        }
    }

    // Where values go: the document's one value (Other) or a plist element's (Plist), given
    // in slot, or an array or dictionary being filled.
    struct Container {
        explicit Container(Element kind, KxValue* slot = nullptr) : kind(kind), slot(slot) {}
        Element kind;
        KxValue* slot;
        KxValue::Array* array = nullptr;
        KxValue::Dictionary* dictionary = nullptr;
        bool filled = false;   // the document's or plist element's value
        bool hasKey = false;   // a dictionary's key waiting for its value
        std::string key;
    };

    [[gnu::cold, gnu::noinline]] void fail(XmlParser& parser, const char* problem)
    {
        if (problem_.empty())
            problem_ = problem;
        parser.abortParsing();
    }

    void startElement(XmlParser& parser, const char* name, const char* const*) override
    {
        if (inScalar_)
            return fail(parser, "an element inside a value's text");
        const Element element = elementNamed(name);
        if (element == Element::Plist && open_.size() == 1 && !open_.back().filled) {
            open_.emplace_back(Element::Plist, &root_);
            return;
        }
        if (!takes(parser, element))
            return;
        switch (element) {
        case Element::Dictionary:
        case Element::Array: {
            if (++depth_ > KxValue::kMaxDepth)
                return fail(parser, "containers nested too deeply");
            Container container(element);
            if (element == Element::Array)
                container.array = add(KxValue::Array{})->mutableArray();
            else
                container.dictionary = add(KxValue::Dictionary{})->mutableDictionary();
            open_.push_back(std::move(container));
            return;
        }
        case Element::Plist:
        case Element::Other: return fail(parser, "an element that is not a value");
        case Element::Data: startData(parser); [[fallthrough]];
        default:
            inScalar_ = true;
            scalar_ = element;
            // A key's text is gathered where it waits for its value.
            if (element == Element::Key)
                open_.back().key.clear();
            text_.clear();
            shortLength_ = 0;
            digits_ = 0;
            onlyDigits_ = true;
        }
    }

    // Whether the innermost container takes the element next, paying for it.
    bool takes(XmlParser& parser, Element element)
    {
        const char* problem = nullptr;
        const Container& in = open_.back();
        if (!in.dictionary) {
            if (element == Element::Key)
                problem = "a key outside a dictionary";
            else if (in.kind == Element::Plist && in.filled)
                problem = "a plist element that does not hold one value";
            else if (in.array && !budget_.spendOnElements(1, ReadBudget::kElementCost))
                problem = budget_.problem();
        } else if (element == Element::Key && in.hasKey) {
            problem = "a dictionary key without its value";
        } else if (element != Element::Key && !in.hasKey) {
            problem = "a dictionary value without its key";
        }
        if (problem)
            fail(parser, problem);
        return !problem;
    }

    // Data is decoded into room for the most its text can hold, the text being what stands
    // up to the next markup in the document.
    void startData(XmlParser& parser)
    {
        data_ = KxValue::Data();
        decoder_.emplace(data_);
        paidForData_ = 0;
        const size_t from = std::min(parser.eventEnd(), document_.size());
        const auto* markup = static_cast<const uint8_t*>(std::memchr(document_.data() + from, '<', document_.size() - from));
        const size_t most = ReadBudget::mostDataIn(size_t(markup ? markup - document_.data() : document_.size()) - from);
        if (budget_.spend(ReadBudget::dataCost(most))) {
            paidForData_ = ReadBudget::dataCost(most);
            data_.reserve(most);
        }
    }

    void endElement(XmlParser& parser, const char*) override
    {
        if (inScalar_) {
            inScalar_ = false;
            return endScalar(parser);
        }
        Container& container = open_.back();
        if (container.kind == Element::Plist && !container.filled)
            return fail(parser, "a plist element that does not hold one value");
        if (container.hasKey)
            return fail(parser, "a dictionary key without its value");
        if (container.kind != Element::Plist)
            --depth_;
        open_.pop_back();
    }

    // Mostly the line breaks and indentation between elements, so that path is kept short.
    void characters(XmlParser& parser, std::string_view text) override
    {
        if (inScalar_)
            return scalarText(text);
        if (text.size() == 1 && (text[0] == '\n' || text[0] == '\t'))
            return;
        // Indentation is mostly tabs: eight at a time, then one by one.
        size_t at = 0;
        for (uint64_t eight = 0; at + 8 <= text.size(); at += 8) {
            std::memcpy(&eight, text.data() + at, 8);
            if (eight != 0x0909090909090909)
                break;
        }
        while (at < text.size() && text[at] == '\t')
            ++at;
        for (; at < text.size(); ++at)
            if (!isXmlSpace(text[at]))
                return fail(parser, "text where an element should be");
    }

    [[gnu::noinline]] void scalarText(std::string_view text)
    {
        switch (scalar_) {
        case Element::Data: decoder_->add(text); return;
        case Element::Key: open_.back().key.append(text); return;
        case Element::String: text_.append(text); return;
        default:
            // Numbers, dates and booleans: short, so kept in place, copied byte by byte, and
            // read as decimal digits on the way (what most integers are).
            if (size_t length = shortLength_; length + text.size() <= sizeof short_) {
                uint64_t digits = digits_;
                bool onlyDigits = onlyDigits_;
                for (char c : text) {
                    short_[length++] = c;
                    onlyDigits = onlyDigits && unsigned(c - '0') < 10;
                    digits = digits * 10 + unsigned(c - '0');
                }
                shortLength_ = length;
                digits_ = digits;
                onlyDigits_ = onlyDigits;
                return;
            }
            if (text_.empty())
                text_.assign(short_, shortLength_);
            shortLength_ = sizeof short_ + 1;
            text_.append(text);
        }
    }

    // The text of a number, date or boolean, without the white space around it.
    std::string_view shortText() const
    {
        std::string_view text = shortLength_ <= sizeof short_ ? std::string_view(short_, shortLength_) : text_;
        if (!text.empty() && (isXmlSpace(text.front()) || isXmlSpace(text.back())))
            text = withoutXmlSpace(text);
        return text;
    }

    void entityDeclaration(XmlParser& parser, std::string_view) override { refuseEntity(parser); }
    void skippedEntity(XmlParser& parser, std::string_view) override { refuseEntity(parser); }
    // Text never expands.
    void refuseEntity(XmlParser& parser) { fail(parser, "an entity that is not the XML's own or a character"); }

    void endScalar(XmlParser& parser)
    {
        switch (scalar_) {
        case Element::Key: {
            if (!budget_.spendOnElements(1, ReadBudget::kEntryCost + ReadBudget::stringCost(open_.back().key.size())))
                return fail(parser, budget_.problem());
            Container& container = open_.back();
            container.hasKey = true;
            return;
        }
        case Element::String:
            if (!budget_.spend(ReadBudget::stringCost(text_.size())))
                return fail(parser, budget_.problem());
            add(std::move(text_));
            return;
        case Element::Data:
            if (!decoder_->finish())
                return fail(parser, "data that is not base64");
            // Room left by white space or line breaks in the text goes back when it is much.
            if (data_.capacity() - data_.size() > data_.size() / 8 + 64)
                data_.shrink_to_fit();
            if (ReadBudget::dataCost(data_.capacity()) > paidForData_ &&
                !budget_.spend(ReadBudget::dataCost(data_.capacity()) - paidForData_))
                return fail(parser, budget_.problem());
            add(std::move(data_));
            return;
        case Element::True:
        case Element::False:
            if (!shortText().empty())
                return fail(parser, "text inside a true or false element");
            add(scalar_ == Element::True);
            return;
        case Element::Integer: {
            // Up to nineteen digits, no leading zero: the number read on the way.
            if (onlyDigits_ && shortLength_ > 0 && shortLength_ < 20 && (short_[0] != '0' || shortLength_ == 1)) {
                add(digits_);
                return;
            }
            XmlInteger integer;
            if (const char* problem = parseXmlInteger(shortText(), integer))
                return fail(parser, problem);
            if (integer.negative)
                add(int64_t(0 - integer.magnitude));
            else
                add(integer.magnitude);
            return;
        }
        case Element::Real:
            if (const std::optional<double> number = parseXmlReal(shortText()))
                add(*number);
            else
                fail(parser, "a real that is not a number");
            return;
        default:
            if (const std::optional<double> seconds = parseXmlDate(shortText()))
                add(KxValue::date(*seconds));
            else
                fail(parser, "a date that is not one");
        }
    }

    // A value read whole goes in its place in the innermost container; where it went.
    template <typename T>
    KxValue* add(T&& value)
    {
        Container& container = open_.back();
        if (container.array)
            return &container.array->emplace_back(std::forward<T>(value));
        if (!container.dictionary) {
            *container.slot = KxValue(std::forward<T>(value));
            container.filled = true;
            return container.slot;
        }
        // Writers that sort their keys (ours among them) give each key after the last one,
        // which the end as a hint finds at once. A key given again takes the later value.
        KxValue::Dictionary& entries = *container.dictionary;
        container.hasKey = false;
        const size_t before = entries.size();
        const auto entry = entries.try_emplace(entries.end(), std::move(container.key), std::forward<T>(value));
        if (entries.size() == before)
            entry->second = KxValue(std::forward<T>(value));
        return &entry->second;
    }

    std::span<const uint8_t> document_;
    ReadBudget budget_;
    std::string problem_;
    std::vector<Container> open_;
    int depth_ = 0;  // arrays and dictionaries open
    bool inScalar_ = false;
    Element scalar_ = Element::Other;
    std::string text_;  // a string's, or a longer number's
    char short_[48] = {};
    size_t shortLength_ = 0;
    uint64_t digits_ = 0;  // short_ read as decimal digits, when it holds nothing else
    bool onlyDigits_ = true;
    KxValue::Data data_;
    std::optional<Base64Decoder> decoder_;
    uint64_t paidForData_ = 0;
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
    std::string tooLarge() const { return "a list of more than " + readableSize(maxSize_); }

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
        case KxValue::Type::Data: {
            const std::string text = encodeBase64(value.dataValue());
            cost_.base64(text.size());
            append("<data>");
            append(text);
            append("</data>");
            break;
        }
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
        cost_.string(text.size());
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
    XmlReader reader(bytes);
    if (reader.read(value))
        return value;
    problem = reader.problem();
    // XML takes no malformed UTF-8; a list read as UTF-8 keeps reading with such bytes as
    // U+FFFD, as lists of ours always have.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (looksLikeUtf16(bytes) || isValidUtf8(text))
        return {};
    const std::string repaired = repairUtf8(text);
    XmlReader again(std::span(reinterpret_cast<const uint8_t*>(repaired.data()), repaired.size()));
    if (again.read(value))
        return value;
    problem = again.problem();
    return {};
}

std::vector<uint8_t> writeXml(const KxValue& value, bool exactly, size_t maxSize, std::string& problem)
{
    return XmlWriter(exactly, maxSize).write(value, problem);
}

} // namespace platform::plist
