#include "XmlParser.h"

#include <expat.h>

#include <algorithm>
#include <limits>

namespace platform {

void XmlParserDelegate::didStartElement(XmlParser&, const std::string&, const XmlAttributes&) {}
void XmlParserDelegate::didEndElement(XmlParser&, const std::string&) {}
void XmlParserDelegate::foundCharacters(XmlParser&, std::string_view) {}
void XmlParserDelegate::foundEntityDeclaration(XmlParser&, std::string_view) {}
void XmlParserDelegate::foundSkippedEntity(XmlParser&, std::string_view) {}

namespace {

// A delegate's events: names and attributes copied into strings and a map. Kept out of line,
// so that the parser's calls of the leaner receivers stay small.
class DelegateEvents final : public XmlEvents {
public:
    explicit DelegateEvents(XmlParserDelegate& delegate) : delegate_(delegate) {}

    [[gnu::noinline]] void startElement(XmlParser& parser, const char* name, const char* const* attributes) override
    {
        XmlAttributes map;
        for (const char* const* a = attributes; a[0] && a[1]; a += 2)
            map.emplace(a[0], a[1]);
        delegate_.didStartElement(parser, name, map);
    }
    [[gnu::noinline]] void endElement(XmlParser& parser, const char* name) override { delegate_.didEndElement(parser, name); }
    [[gnu::noinline]] void characters(XmlParser& parser, std::string_view text) override { delegate_.foundCharacters(parser, text); }
    [[gnu::noinline]] void entityDeclaration(XmlParser& parser, std::string_view name) override
    {
        delegate_.foundEntityDeclaration(parser, name);
    }
    [[gnu::noinline]] void skippedEntity(XmlParser& parser, std::string_view name) override { delegate_.foundSkippedEntity(parser, name); }

private:
    XmlParserDelegate& delegate_;
};

// windows-1252: ISO-8859-1 but for 0x80 to 0x9F, which hold typographic characters. The five
// bytes with none read as the control characters of their numbers, as browsers read them.
constexpr uint16_t kWindows1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

bool equalsIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if ((*a | 0x20) != (*b | 0x20))
            return false;
    return *a == *b;
}

} // namespace

XmlParser::XmlParser(XmlParserDelegate& delegate)
    : adapter_(std::make_unique<DelegateEvents>(delegate)), events_(*adapter_)
{
}

XmlParser::~XmlParser() = default;

struct XmlParserCallbacks {
    static void start(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto* self = static_cast<XmlParser*>(data);
        self->events_.startElement(*self, name, attributes);
    }
    static void end(void* data, const XML_Char* name)
    {
        auto* self = static_cast<XmlParser*>(data);
        self->events_.endElement(*self, name);
    }
    static void characters(void* data, const XML_Char* text, int length)
    {
        auto* self = static_cast<XmlParser*>(data);
        self->events_.characters(*self, std::string_view(text, size_t(length)));
    }
    static void entityDeclaration(void* data, const XML_Char* name, int, const XML_Char*, int, const XML_Char*,
                                  const XML_Char*, const XML_Char*, const XML_Char*)
    {
        auto* self = static_cast<XmlParser*>(data);
        self->events_.entityDeclaration(*self, name);
    }
    static void skippedEntity(void* data, const XML_Char* name, int)
    {
        auto* self = static_cast<XmlParser*>(data);
        self->events_.skippedEntity(*self, name);
    }
    // expat knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII itself; windows-1252 is a map of
    // single bytes.
    static int unknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
    {
        if (!equalsIgnoringCase(name, "windows-1252"))
            return XML_STATUS_ERROR;
        for (int byte = 0; byte < 256; ++byte)
            info->map[byte] = byte >= 0x80 && byte < 0xa0 ? kWindows1252High[byte - 0x80] : byte;
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }
};

bool XmlParser::parse(std::span<const uint8_t> document)
{
    aborted_ = false;
    error_.clear();
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        error_ = "out of memory";
        return false;
    }
    parser_ = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, XmlParserCallbacks::start, XmlParserCallbacks::end);
    XML_SetCharacterDataHandler(parser, XmlParserCallbacks::characters);
    XML_SetEntityDeclHandler(parser, XmlParserCallbacks::entityDeclaration);
    XML_SetSkippedEntityHandler(parser, XmlParserCallbacks::skippedEntity);
    XML_SetUnknownEncodingHandler(parser, XmlParserCallbacks::unknownEncoding, nullptr);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // expat copies what it is given into a buffer of its own, which grows by doubling: in
    // sixteen pieces, or in pieces a little under 1 MiB (so that the buffer stays at 1 MiB),
    // that buffer is a fraction of a large document rather than all of it. A token cut by a
    // piece's end is scanned again with the next one, at most sixteen times.
    // The cost of pieces: expat counts the lines and columns of what every piece but the last
    // held (XmlUpdatePosition), some twelve instructions a byte; a document under 1 MiB is
    // one piece and never pays it.
    const size_t kSlice = std::min(std::max(document.size() / 16 + 1, (size_t(1) << 20) - (size_t(16) << 10)),
                                   size_t(std::numeric_limits<int>::max()));
    size_t offset = 0;
    bool ok = true;
    do {
        size_t length = std::min(document.size() - offset, kSlice);
        bool last = offset + length == document.size();
        auto* bytes = reinterpret_cast<const char*>(document.data() + offset);
        if (XML_Parse(parser, bytes, int(length), last) != XML_STATUS_OK) {
            ok = false;
            if (!aborted_)
                error_ = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                         std::to_string(XML_GetCurrentLineNumber(parser));
        }
        offset += length;
    } while (ok && offset < document.size());
    XML_ParserFree(parser);
    parser_ = nullptr;
    if (aborted_ && error_.empty())
        error_ = "aborted";
    return ok && !aborted_;
}

void XmlParser::abortParsing()
{
    if (aborted_ || !parser_)
        return;
    aborted_ = true;
    // No event follows, not even the end of an empty element whose start aborted.
    auto* parser = static_cast<XML_Parser>(parser_);
    XML_SetElementHandler(parser, nullptr, nullptr);
    XML_SetCharacterDataHandler(parser, nullptr);
    XML_SetEntityDeclHandler(parser, nullptr);
    XML_SetSkippedEntityHandler(parser, nullptr);
    XML_StopParser(parser, XML_FALSE);
}

size_t XmlParser::eventEnd() const
{
    auto* parser = static_cast<XML_Parser>(parser_);
    const XML_Index index = parser ? XML_GetCurrentByteIndex(parser) : -1;
    return index < 0 ? 0 : size_t(index) + size_t(std::max(XML_GetCurrentByteCount(parser), 0));
}

} // namespace platform
