/*
 * Parses a feed into a dictionary for one matching block. parseXMLFileAtURL fetches bytes through
 * fetchFeed and passes them to parseXMLfromData, which resets per-document flags and drives a
 * platform XmlParser with this object as delegate. didStartElement counts elements, opens a block
 * when its bundle attribute matches, and marks whitelisted children; foundCharacters buffers their
 * text and didEndElement stores it in resultDict_. init must run first so the whitelist and block
 * name are set.
 */
#include "vantorParser.h"

#include <algorithm>

#include "FeedDownload.h"
#include "platform/Bundle.h"
#include "platform/KxLog.h"

namespace {

std::string trimmed(const std::string& text)
{
    constexpr const char* kBlank = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string::npos)
        return {};
    // For "  hi there\n", first is 2 and last is 9, so substr(2, 8) gives "hi there"; all-blank
    // text gives an empty string.
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

} // namespace

void vantorParser::init()
{
    parsedObjects_ = 0;
    maxParsableObjects_ = kMaxParsableObjects;
    hasContents_ = false;
    currentPropertyContents_.clear();
    resultDict_ = nullptr;
    itemsArray_.clear();
    initializeParsedNames();
    setParsableBlockName("news");
}

void vantorParser::initializeParsedNames()
{
    KXLOG("vantorParser :: initializeParsedNames -- OVERRIDE THIS!");
}

void vantorParser::useDebugMode()
{
    KXLOG("vantorParser :: useDebugMode!");
    parseInDebug_ = true;
}

bool vantorParser::shouldParse(const std::string& name) const
{
    return std::find(itemsArray_.begin(), itemsArray_.end(), name) != itemsArray_.end();
}

bool vantorParser::parseXMLFileAtURL(const std::string& url, std::string* parseError)
{
    malformed_ = false;
    const std::string what = "the \"" + blockName_ + "\" feed";
    if (auto document = fetchFeed(url, what.c_str(), parseError))
        return parseXMLfromData(*document, parseError);
    // When no document came, the previous result is dropped.
    resultDict_ = nullptr;
    return false;
}

bool vantorParser::parseXMLfromData(std::span<const uint8_t> document, std::string* parseError)
{
    platform::XmlParser parser(*this);
    limitReached_ = false;
    malformed_ = false;
    dataFound_ = false;
    hasContents_ = false;
    parserDidStartDocument();
    // A parse aborted at the element limit still counts as a success, as limitReached_ records.
    if (parser.parse(document) || limitReached_) {
        parserDidEndDocument();
        return true;
    }
    KXLOGERROR("vantorParser: the \"%s\" feed is not well-formed XML (%s); it is ignored", blockName_.c_str(),
               parser.errorDescription().c_str());
    resultDict_ = nullptr;
    malformed_ = true;
    if (parseError)
        *parseError = parser.errorDescription();
    return false;
}

void vantorParser::parserDidStartDocument()
{
    parsedObjects_ = 0;
    KXLOG("vantorParser :: parserDidStartDocument");
}

void vantorParser::parserDidEndDocument()
{
    KXLOG("vantorParser :: parserDidEndDocument (%d)", parsedObjects_);
    if (!resultDict_.isNull()) {
        std::string description;
        for (const auto& [name, value] : resultDict_.dictionaryValue())
            description += "    " + name + " = \"" + value.stringValue() + "\";\n";
        KXLOG("resultDict : \n{\n%s}\n", description.c_str());
    }
}

void vantorParser::didStartElement(platform::XmlParser& parser, const std::string& name,
                                   const platform::XmlAttributes& attributes)
{
    // The count is compared before the increment: with 300 allowed, elements 1 to 300 pass and the
    // 301st (count 300) aborts.
    if (parsedObjects_++ >= maxParsableObjects_) {
        KXLOG("vantorParser :: MAXIMUM PARSABLE OBJECTS REACHED, ABORTING PARSING");
        limitReached_ = true;
        parser.abortParsing();
        return;
    }
    if (name == blockName_) {
        const auto bundle = attributes.find("bundle");
        // A block without a bundle attribute, or with the wrong one, is skipped without changing
        // dataFound_.
        if (bundle == attributes.end())
            return;
        if (parseInDebug_) {
            if (bundle->second != kDebugBundle)
                return;
            KXLOG("vantorParser :: DEBUG BLOCK STARTED");
        } else {
            if (bundle->second != platform::Bundle::kBundleName)
                return;
            const auto game = attributes.find("game");
            KXLOG("vantorParser :: BLOCK STARTED for (%s)\n", game == attributes.end() ? "" : game->second.c_str());
        }
        dataFound_ = true;
        // Each matching block starts a fresh dictionary, so the last matching block wins.
        resultDict_ = KxValue::Dictionary{};
        return;
    }
    currentPropertyContents_.clear();
    // Text is collected only inside a matching block and only for whitelisted names.
    hasContents_ = dataFound_ && shouldParse(name);
}

void vantorParser::foundCharacters(platform::XmlParser&, std::string_view text)
{
    if (hasContents_)
        currentPropertyContents_.append(text);
}

void vantorParser::didEndElement(platform::XmlParser&, const std::string& name)
{
    if (name == blockName_) {
        if (dataFound_)
            KXLOG("vantorParser :: BLOCK FINISHED");
        dataFound_ = false;
        return;
    }
    if (hasContents_ && dataFound_ && shouldParse(name))
        resultDict_.set(name, name == "msg" ? currentPropertyContents_ : trimmed(currentPropertyContents_));
    hasContents_ = false;
    currentPropertyContents_.clear();
}
