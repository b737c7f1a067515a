// XmlParser: the platform's event-driven XML parser (expat underneath). It reads a whole
// document held in memory and reports element starts with their attributes, element ends and
// character data, in document order. Line ends read as XML has them (a line feed), and text
// arrives in UTF-8 whatever encoding the document declares (UTF-8, UTF-16, ISO-8859-1,
// US-ASCII or windows-1252, whose five bytes with no character, 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D, read as the control characters of the same numbers). Namespaces are not processed
// and no external entity or DTD is ever loaded, so a document can only describe itself; the
// entities it declares expand within expat's guard against amplification (at most a
// hundredfold, once past 8 MiB).
//
// Events go to one of two receivers: an XmlParserDelegate, which is given names and
// attributes as strings and a map, or an XmlEvents, which is given expat's own strings, valid
// during the call, and no copies (for readers of many small elements, property lists among
// them). Either may stop the parse from any callback with abortParsing(); no event follows it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

using XmlAttributes = std::map<std::string, std::string, std::less<>>;

class XmlParser;

class XmlParserDelegate {
public:
    virtual ~XmlParserDelegate() = default;
    virtual void didStartElement(XmlParser& parser, const std::string& name, const XmlAttributes& attributes);
    virtual void didEndElement(XmlParser& parser, const std::string& name);
    // Text may arrive in several pieces.
    virtual void foundCharacters(XmlParser& parser, std::string_view text);
    // An entity the document type declares (general or parameter, internal or external), and
    // a reference to one that was not declared where the document could see it, which is
    // passed over: for a delegate that takes no entities but XML's own.
    virtual void foundEntityDeclaration(XmlParser& parser, std::string_view name);
    virtual void foundSkippedEntity(XmlParser& parser, std::string_view name);
};

// The same events with expat's strings: a name is NUL-terminated, attributes are name and
// value in turn, ending with a null pointer.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    virtual void startElement(XmlParser& parser, const char* name, const char* const* attributes) = 0;
    virtual void endElement(XmlParser& parser, const char* name) = 0;
    virtual void characters(XmlParser& parser, std::string_view text) = 0;
    virtual void entityDeclaration(XmlParser& parser, std::string_view name) = 0;
    virtual void skippedEntity(XmlParser& parser, std::string_view name) = 0;
};

class XmlParser {
public:
    explicit XmlParser(XmlParserDelegate& delegate);
    explicit XmlParser(XmlEvents& events) : events_(events) {}
    ~XmlParser();

    // True when the whole document was well formed and no callback aborted; otherwise
    // errorDescription() says why (nothing is logged here: the caller knows the context).
    bool parse(std::span<const uint8_t> document);
    void abortParsing();
    bool aborted() const { return aborted_; }
    const std::string& errorDescription() const { return error_; }
    // During a callback: the offset in the document's bytes just past the markup or text
    // being reported (for an element start, where its content begins).
    size_t eventEnd() const;

private:
    std::unique_ptr<XmlEvents> adapter_;  // the delegate's, when parsing for one
    XmlEvents& events_;
    void* parser_ = nullptr;
    bool aborted_ = false;
    std::string error_;

    friend struct XmlParserCallbacks;
};

} // namespace platform
