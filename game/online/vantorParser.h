// vantorParser: reads one of the maker's XML feeds. A feed document may hold blocks for several
// applications; the parser picks the block element named blockName() whose "bundle" attribute
// is this application's bundle name and returns that block's whitelisted child elements as a
// dictionary from element name to text (the last matching block wins). Subclasses fix the block
// name and the whitelist (NewsParser, AlertParser).
//
// At most 300 start elements are read per document: the 301st stops the parse and what was
// stored before stays. A document that is not well-formed XML is refused whole: the result is
// dropped and the reason logged, so a broken feed never looks like a valid one.
//
// Values are the element's character data; every value but "msg" loses its leading and
// trailing white space (line breaks of a pretty-printed feed), inner spaces stay.
//
// One object reads one document, on whichever thread calls it; nothing is shared.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/KxValue.h"
#include "platform/XmlParser.h"

class vantorParser : public KxObject, public platform::XmlParserDelegate {
public:
    static constexpr int kMaxParsableObjects = 300;
    // The word a block carries in debug mode instead of the bundle name.
    static constexpr const char* kDebugBundle = "vantor";

    // Counters reset, no buffer, no result; builds the whitelist (initializeParsedNames) and
    // sets the block name "news". Call once, right after making the object.
    virtual void init();
    // Hook that builds the whitelist; the base one leaves it empty.
    virtual void initializeParsedNames();
    void setParsableBlockName(std::string name) { blockName_ = std::move(name); }
    const std::string& blockName() const { return blockName_; }

    // Downloads the document (a plain GET through the platform's HTTP client) and parses it.
    // False, with the reason in parseError when one is given, when no document came (no
    // answer, or a status other than 2xx: logged, no result) or it is not well-formed
    // (malformed() then says so).
    bool parseXMLFileAtURL(const std::string& url, std::string* parseError = nullptr);
    // Parses a whole document held in memory. False, with the reason in parseError when one is
    // given, when the document is not well-formed XML; the result is then none. Reaching the
    // element limit is not a failure.
    bool parseXMLfromData(std::span<const uint8_t> document, std::string* parseError = nullptr);

    // A dictionary of strings, or null when no matching block was seen.
    const KxValue& resultDict() const { return resultDict_; }
    // Whether the whitelist holds the name.
    bool shouldParse(const std::string& name) const;
    // Matches blocks by kDebugBundle instead of the bundle name.
    void useDebugMode();

    // The last document was refused as not well-formed XML.
    bool malformed() const { return malformed_; }
    int parsedObjects() const { return parsedObjects_; }
    int maxParsableObjects() const { return maxParsableObjects_; }

protected:
    void setItemsArray(std::vector<std::string> items) { itemsArray_ = std::move(items); }
    // Logs the end of a document and the result; AlertParser says it its own way.
    virtual void parserDidEndDocument();

private:
    void parserDidStartDocument();
    void didStartElement(platform::XmlParser& parser, const std::string& name,
                         const platform::XmlAttributes& attributes) override;
    void didEndElement(platform::XmlParser& parser, const std::string& name) override;
    void foundCharacters(platform::XmlParser& parser, std::string_view text) override;

    int parsedObjects_ = 0;
    int maxParsableObjects_ = kMaxParsableObjects;
    // The whitelisted element being collected; hasContents_ false means there is none.
    std::string currentPropertyContents_;
    bool hasContents_ = false;
    std::string blockName_;
    bool parseInDebug_ = false;
    bool dataFound_ = false;
    bool limitReached_ = false;
    bool malformed_ = false;
    KxValue resultDict_;
    std::vector<std::string> itemsArray_;
};
