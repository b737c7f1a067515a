#include "XmlParser.h"

#include <expat.h>

#include <algorithm>
#include <limits>

namespace platform {

void XmlParserDelegate::didStartElement(XmlParser&, const std::string&, const XmlAttributes&) {}
void XmlParserDelegate::didEndElement(XmlParser&, const std::string&) {}
void XmlParserDelegate::foundCharacters(XmlParser&, std::string_view) {}

struct XmlParserCallbacks {
    static void start(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto* self = static_cast<XmlParser*>(data);
        if (self->aborted_)
            return;
        XmlAttributes map;
        for (const XML_Char** a = attributes; a[0] && a[1]; a += 2)
            map.emplace(a[0], a[1]);
        self->delegate_.didStartElement(*self, name, map);
    }
    static void end(void* data, const XML_Char* name)
    {
        auto* self = static_cast<XmlParser*>(data);
        if (!self->aborted_)
            self->delegate_.didEndElement(*self, name);
    }
    static void characters(void* data, const XML_Char* text, int length)
    {
        auto* self = static_cast<XmlParser*>(data);
        if (!self->aborted_)
            self->delegate_.foundCharacters(*self, std::string_view(text, size_t(length)));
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
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // expat takes the input in int-sized pieces.
    constexpr size_t kSlice = size_t(std::numeric_limits<int>::max());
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
    XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

} // namespace platform
