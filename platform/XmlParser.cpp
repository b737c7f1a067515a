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
    static void entityDeclaration(void* data, const XML_Char* name, int, const XML_Char*, int, const XML_Char*,
                                  const XML_Char*, const XML_Char*, const XML_Char*)
    {
        auto* self = static_cast<XmlParser*>(data);
        if (!self->aborted_)
            self->delegate_.foundEntityDeclaration(*self, name);
    }
    static void skippedEntity(void* data, const XML_Char* name, int)
    {
        auto* self = static_cast<XmlParser*>(data);
        if (!self->aborted_)
            self->delegate_.foundSkippedEntity(*self, name);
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
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // expat copies what it is given into a buffer of its own: in sixteen pieces of at least
    // 1 MiB, that buffer is a sixteenth of a large document rather than all of it. A token
    // cut by a piece's end is scanned again with the next one, at most sixteen times.
    const size_t kSlice = std::min(std::max(document.size() / 16 + 1, size_t(1) << 20),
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
    XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

} // namespace platform
