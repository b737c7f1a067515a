// XmlParser: the platform's event-driven XML parser (expat underneath). It reads a whole
// document held in memory and reports element starts with their attributes, element ends and
// character data to a delegate, in document order. Line ends read as XML has them (a line
// feed), and text arrives in UTF-8 whatever encoding the document declares (UTF-8, UTF-16,
// ISO-8859-1 or US-ASCII). Namespaces are not processed and no external entity or DTD is ever
// loaded, so a document can only describe itself; the entities it declares expand within
// expat's guard against amplification (at most a hundredfold, once past 8 MiB).
// A delegate may stop the parse from any callback with abortParsing(); no event follows it.
#pragma once

#include <cstdint>
#include <map>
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

class XmlParser {
public:
    explicit XmlParser(XmlParserDelegate& delegate) : delegate_(delegate) {}

    // True when the whole document was well formed and no callback aborted; otherwise
    // errorDescription() says why (nothing is logged here: the caller knows the context).
    bool parse(std::span<const uint8_t> document);
    void abortParsing();
    bool aborted() const { return aborted_; }
    const std::string& errorDescription() const { return error_; }

private:
    XmlParserDelegate& delegate_;
    void* parser_ = nullptr;
    bool aborted_ = false;
    std::string error_;

    friend struct XmlParserCallbacks;
};

} // namespace platform
