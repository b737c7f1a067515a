/*
 * Checks a property list's bytes for problems and returns the first one as text, or nullptr. It
 * can also rewrite binary lists whose ASCII strings hold a NUL. For a binary list, a Checker reads
 * the trailer and walks the objects depth-first with an explicit stack, keeping each object's
 * expanded element count so that a shared object is walked once but counted once per reference.
 * The walk stops on cycles, excess depth, too many elements, dictionary keys holding a NUL,
 * integers wider than 64 bits, or a step budget of eight per list byte running out. XML lists are
 * only scanned as text for nesting depth and out-of-range integers. Structure the Checker cannot
 * read gives nullptr rather than a problem.
 */
#include "PropertyListCheck.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The binary and XML checks both report a too-wide integer with this same text.
constexpr const char* kIntegerTooWide = "an integer beyond 2^64 - 1 or below -2^63";

// Big-endian unsigned integer of size bytes at data[at], or nothing when it runs past the end.
std::optional<uint64_t> readBigEndian(std::span<const uint8_t> data, uint64_t at, uint64_t size)
{
    // Subtracting instead of adding stops at + size from wrapping. Sizes outside 1 to 8 are
    // refused, which also rejects count markers whose width code is above 3.
    if (size == 0 || size > 8 || at > data.size() || size > data.size() - at)
        return std::nullopt;
    uint64_t value = 0;
    for (uint64_t i = 0; i < size; ++i)
        value = value << 8 | data[at + i];
    return value;
}

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, size_t size)
{
    for (size_t i = size; i-- > 0;)
        out.push_back(uint8_t(value >> (8 * i)));
}

class Checker {
public:
    // The step budget is eight per list byte, and walk and stringHasNul share it.
    Checker(std::span<const uint8_t> data, int maxDepth, uint64_t maxElements)
        : data_(data), maxDepth_(maxDepth), maxElements_(maxElements), budget_(8 * uint64_t(data.size()))
    {
    }

    // When the trailer cannot be read, the result is nullptr, so only lists with a readable
    // trailer are judged.
    const char* run() { return readTrailer() ? walk(top_) : nullptr; }

    // The list with its ASCII strings that hold a NUL appended again as UTF-16 strings and
    // the offset table pointing at those; empty when there are none.
    std::vector<uint8_t> widenStringsWithNul()
    {
        if (!readTrailer())
            return {};
        // The objects and the old table are kept as they are. Widened strings are appended after
        // them and only the new table points at them, so the old copies stay in place with nothing
        // pointing at them.
        std::vector<uint8_t> out(data_.begin(), data_.begin() + long(trailer_));
        std::vector<uint64_t> offsets(objects_);
        bool widened = false;
        for (uint64_t index = 0; index < objects_; ++index) {
            auto offset = offsetOf(index);
            // One unreadable offset abandons the whole rewrite.
            if (!offset)
                return {};
            offsets[index] = *offset;
            auto c = contentsOf(index);
            // Only ASCII strings (type 5) that lie wholly before the trailer and hold at least one
            // zero byte are widened.
            if (!c || c->type != 0x5 || c->start > trailer_ || c->count > trailer_ - c->start ||
                std::find(data_.begin() + long(c->start), data_.begin() + long(c->start + c->count), 0) ==
                    data_.begin() + long(c->start + c->count))
                continue;
            offsets[index] = out.size();
            widened = true;
            // 0x6F is a UTF-16 string with an extended count. Each byte becomes a big-endian unit
            // with a zero high byte, so 'a' becomes 00 61 and a NUL becomes 00 00.
            out.push_back(0x6f);
            out.push_back(0x13);  // an 8-byte count follows
            appendBigEndian(out, c->count, 8);
            for (uint64_t i = 0; i < c->count; ++i) {
                out.push_back(0);
                out.push_back(data_[c->start + i]);
            }
        }
        if (!widened)
            return {};
        // The new table uses 8-byte offsets, because the grown list can need wider offsets than
        // the old width allowed.
        const uint64_t table = out.size();
        for (uint64_t offset : offsets)
            appendBigEndian(out, offset, 8);
        // The six unused bytes and the reference width are kept; only the offset width and the
        // table's position change.
        out.insert(out.end(), data_.begin() + long(trailer_), data_.begin() + long(trailer_ + 6));
        out.push_back(8);
        out.push_back(uint8_t(refSize_));
        appendBigEndian(out, objects_, 8);
        appendBigEndian(out, top_, 8);
        appendBigEndian(out, table, 8);
        return out;
    }

private:
    bool readTrailer()
    {
        if (data_.size() < 8 + 32)
            return false;
        trailer_ = data_.size() - 32;
        offsetSize_ = data_[trailer_ + 6];
        refSize_ = data_[trailer_ + 7];
        auto objects = readBigEndian(data_, trailer_ + 8, 8);
        auto top = readBigEndian(data_, trailer_ + 16, 8);
        auto table = readBigEndian(data_, trailer_ + 24, 8);
        // The table must fit before the trailer with room for every offset, checked by dividing so
        // it cannot overflow. The top index must name an object.
        if (offsetSize_ == 0 || offsetSize_ > 8 || refSize_ == 0 || refSize_ > 8 || *table > trailer_ ||
            *objects > (trailer_ - *table) / offsetSize_ || *top >= *objects)
            return false;
        objects_ = *objects;
        table_ = *table;
        top_ = *top;
        return true;
    }

    struct Contents {
        uint8_t type = 0;
        uint64_t count = 0;
        uint64_t start = 0;
    };

    std::optional<uint64_t> offsetOf(uint64_t index) const
    {
        if (index >= objects_)
            return std::nullopt;
        auto offset = readBigEndian(data_, table_ + index * offsetSize_, offsetSize_);
        if (!offset || *offset >= trailer_)
            return std::nullopt;
        return offset;
    }

    // The marker type, element count and first content byte of an object.
    std::optional<Contents> contentsOf(uint64_t index) const
    {
        auto at = offsetOf(index);
        if (!at)
            return std::nullopt;
        Contents contents{uint8_t(data_[*at] >> 4), uint64_t(data_[*at] & 0x0f), *at + 1};
        // An extended count is an integer object after the marker. A width code above 3 makes
        // readBigEndian refuse it.
        if (contents.count == 0x0f) {
            if (contents.start >= trailer_ || (data_[contents.start] >> 4) != 0x1)
                return std::nullopt;
            uint64_t size = uint64_t(1) << (data_[contents.start] & 0x0f);
            auto extended = readBigEndian(data_, contents.start + 1, size);
            if (!extended)
                return std::nullopt;
            contents.count = *extended;
            contents.start += 1 + size;
        }
        return contents;
    }

    // Arrays (0xA), sets (0xC) and dictionaries (0xD, keys then values) refer to objects.
    static uint64_t referenceCount(const Contents& c)
    {
        if (c.type == 0xa || c.type == 0xc)
            return c.count;
        // The doubling saturates at UINT64_MAX instead of wrapping.
        if (c.type == 0xd)
            return c.count > UINT64_MAX / 2 ? UINT64_MAX : c.count * 2;
        return 0;
    }

    std::optional<uint64_t> reference(const Contents& c, uint64_t k) const
    {
        // Past this many references from start, no reference fits before the trailer.
        if (k > (trailer_ - c.start) / refSize_)
            return std::nullopt;
        return readBigEndian(data_, c.start + k * refSize_, refSize_);
    }

    // A 128-bit integer (marker 0x14) whose upper half is not zero: the library keeps only the
    // lower half.
    bool isWiderThan64Bits(const Contents& c) const
    {
        if (c.type != 0x1 || c.count != 4 || c.start + 16 > trailer_)
            return false;
        return std::any_of(data_.begin() + long(c.start), data_.begin() + long(c.start + 8), [](uint8_t b) { return b != 0; });
    }

    bool stringHasNul(uint64_t index)
    {
        auto c = contentsOf(index);
        if (!c || (c->type != 0x5 && c->type != 0x6))
            return false;
        uint64_t unit = c->type == 0x5 ? 1 : 2;
        // Each unit checked costs one step. The scan stops at the trailer or when the budget runs
        // out, and then answers false.
        for (uint64_t i = 0; i < c->count && c->start + (i + 1) * unit <= trailer_ && budget_ > 0; ++i, --budget_)
            if (data_[c->start + i * unit] == 0 && (unit == 1 || data_[c->start + i * unit + 1] == 0))
                return true;
        return false;
    }

    // Depth-first from the top object, without recursion; each object's expanded element
    // count is worked out once.
    const char* walk(uint64_t top)
    {
        // Open objects are on the stack, so meeting one again is a cycle. Done objects have their
        // totals stored in elements.
        enum : uint8_t { Unseen, Open, Done };
        std::vector<uint8_t> state(objects_, Unseen);
        std::vector<uint64_t> elements(objects_, 0);
        struct Frame {
            uint64_t index;
            Contents contents;
            uint64_t next = 0;
            // Counts the object itself, so a scalar totals 1 and a container totals one plus its
            // elements' totals.
            uint64_t total = 1;
        };
        std::vector<Frame> stack;
        auto open = [&](uint64_t index) -> const char* {
            // The depth is checked before the new frame is pushed, counting the containers already
            // open above it.
            if (int(stack.size()) > maxDepth_)
                return "containers nested too deeply";
            state[index] = Open;
            // An object whose contents cannot be read gets a type-0 frame with no references, so
            // it closes at once.
            stack.push_back({index, contentsOf(index).value_or(Contents{})});
            return isWiderThan64Bits(stack.back().contents) ? kIntegerTooWide : nullptr;
        };
        if (const char* problem = open(top))
            return problem;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            // With all references followed, the total is stored and added to the parent's. For
            // example, an array holding the same three-element array twice totals 1 + 4 + 4 = 9.
            if (frame.next == referenceCount(frame.contents)) {
                elements[frame.index] = frame.total;
                state[frame.index] = Done;
                uint64_t total = frame.total;
                stack.pop_back();
                if (!stack.empty() && (stack.back().total += total) > maxElements_)
                    return "shared objects expand to too many elements";
                continue;
            }
            // Every reference followed costs one step, so containers that overlap heavily use up
            // the budget.
            if (budget_ == 0 || --budget_ == 0)
                return "its containers overlap beyond reason";
            uint64_t k = frame.next++;
            auto child = reference(frame.contents, k);
            // A reference that cannot be read ends the walk without a problem.
            if (!child || *child >= objects_)
                return nullptr;
            // Only a dictionary's first count references are keys.
            if (frame.contents.type == 0xd && k < frame.contents.count && stringHasNul(*child))
                return "a dictionary key holds a NUL byte";
            if (state[*child] == Open)
                return "a container holds itself";
            // A finished object is not walked again. Its stored total is added instead, so sharing
            // is counted once per reference.
            if (state[*child] == Done) {
                if ((frame.total += elements[*child]) > maxElements_)
                    return "shared objects expand to too many elements";
                continue;
            }
            if (const char* problem = open(*child))
                return problem;
        }
        return nullptr;
    }

    std::span<const uint8_t> data_;
    int maxDepth_ = 0;
    uint64_t maxElements_ = 0;
    uint64_t budget_ = 0;
    uint64_t trailer_ = 0;
    uint64_t offsetSize_ = 0;
    uint64_t refSize_ = 0;
    uint64_t objects_ = 0;
    uint64_t table_ = 0;
    uint64_t top_ = 0;
};

// The deepest nesting of <array> and <dict> elements in XML text, stopping past the limit.
// Element text cannot hold a raw "<", so only markup is counted (and a comment that spells
// out such tags).
bool xmlNestedTooDeeply(std::span<const uint8_t> data, int maxDepth)
{
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    int depth = 0;
    // Every '<' is examined, but only array and dict tags, opening or closing, change the depth.
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        std::string_view tag = text.substr(at + 1);
        bool closing = tag.starts_with('/');
        if (closing)
            tag.remove_prefix(1);
        size_t name = tag.starts_with("array") ? 5 : tag.starts_with("dict") ? 4 : 0;
        // A name followed by a letter or digit, such as dictionary, belongs to another element.
        if (name == 0 || (tag.size() > name && std::isalnum((unsigned char)tag[name])))
            continue;
        size_t end = tag.find('>');
        // A self-closing tag such as <array/> opens nothing.
        bool empty = end != std::string_view::npos && end > 0 && tag[end - 1] == '/';
        if (closing)
            --depth;
        else if (!empty && ++depth > maxDepth)
            return true;
    }
    return false;
}

// Whether an <integer> element's text is a number beyond 64 bits, which the library would read
// as the nearest it holds (or wrap). The text is read as the library reads it.
bool xmlIntegerTooWide(std::span<const uint8_t> data)
{
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    constexpr std::string_view open = "<integer>";
    for (size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at + 1)) {
        const size_t start = at + open.size();
        const size_t end = text.find('<', start);
        // An element with no '<' after it ends the scan without a problem.
        if (end == std::string_view::npos)
            return false;
        const std::string number(text.substr(start, end - start));
        // Any minus sign anywhere sends the text to strtoll. Base 0 accepts decimal, 0x
        // hexadecimal and leading-zero octal.
        const bool negative = number.find('-') != std::string::npos;
        errno = 0;
        if (negative)
            (void)std::strtoll(number.c_str(), nullptr, 0);
        else
            (void)std::strtoull(number.c_str(), nullptr, 0);
        // Only an out-of-range result counts, for example 18446744073709551616, which is 2^64.
        // Text that is not a number is not flagged here.
        if (errno == ERANGE)
            return true;
    }
    return false;
}

} // namespace

const char* propertyListProblem(std::span<const uint8_t> data, int maxDepth, uint64_t maxElements)
{
    // The eight-byte binary header selects the Checker; anything else is scanned as XML text.
    if (data.size() >= 8 && std::memcmp(data.data(), "bplist00", 8) == 0)
        return Checker(data, maxDepth, maxElements).run();
    if (xmlNestedTooDeeply(data, maxDepth))
        return "containers nested too deeply";
    return xmlIntegerTooWide(data) ? kIntegerTooWide : nullptr;
}

std::vector<uint8_t> withStringsWidened(std::span<const uint8_t> data)
{
    if (data.size() < 8 || std::memcmp(data.data(), "bplist00", 8) != 0)
        return {};
    // The rewrite never reads the depth and element limits, so zeros are passed.
    return Checker(data, 0, 0).widenStringsWithNul();
}

} // namespace platform
