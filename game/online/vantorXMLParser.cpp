/*
 * Fills the banner fields from the block of the feed whose game attribute matches myGameName_.
 * parseXMLfromData resets the counters and runs a platform XmlParser with this object as delegate;
 * didStartElement opens the block and flags value elements, foundCharacters buffers their text,
 * and didEndElement cleans it and stores it in the matching field. setupForGame must be called
 * before parsing.
 */
#include "vantorXMLParser.h"

#include <algorithm>

#include "FeedDownload.h"
#include "platform/KxLog.h"
#include "platform/KxValue.h"

namespace {

bool isValueElement(const std::string& name)
{
    return name == "enabled" || name == "url" || name == "urlRetina" || name == "ver" || name == "appLink";
}

std::string cleaned(std::string text)
{
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    return text;
}

} // namespace

bool vantorXMLParser::parseXMLFileAtURL(const std::string& url, std::string* parseError)
{
    malformed_ = false;
    if (auto document = fetchFeed(url, "the banner feed", parseError))
        return parseXMLfromData(*document, parseError);
    return false;
}

bool vantorXMLParser::parseXMLfromData(std::span<const uint8_t> document, std::string* parseError)
{
    platform::XmlParser parser(*this);
    parsedObjects_ = 0;
    myDataFound_ = false;
    hasContents_ = false;
    malformed_ = false;
    // Reaching 100 ended blocks triggers the abort in didStartElement, and that case is still a
    // success.
    if (parser.parse(document) || parsedObjects_ >= kMaxObjectsForParsing)
        return true;
    KXLOGERROR("vantorXMLParser: the banner feed is not well-formed XML (%s); it is ignored",
               parser.errorDescription().c_str());
    malformed_ = true;
    if (parseError)
        *parseError = parser.errorDescription();
    return false;
}

void vantorXMLParser::didStartElement(platform::XmlParser& parser, const std::string& name,
                                      const platform::XmlAttributes& attributes)
{
    // There is no return after aborting, so the current element is still handled.
    if (parsedObjects_ >= kMaxObjectsForParsing)
        parser.abortParsing();
    if (name == "baner") {
        const auto game = attributes.find("game");
        if (game != attributes.end() && game->second == myGameName_) {
            myDataFound_ = true;
            KXLOG("STARTED PARSING BANNER FOR GAME : %s\n", myGameName_.c_str());
        }
        return;
    }
    currentPropertyContents_.clear();
    // Value elements are flagged anywhere; only the store in didEndElement checks for the matching
    // block.
    hasContents_ = isValueElement(name);
}

void vantorXMLParser::foundCharacters(platform::XmlParser&, std::string_view text)
{
    if (hasContents_)
        currentPropertyContents_.append(text);
}

void vantorXMLParser::didEndElement(platform::XmlParser&, const std::string& name)
{
    if (name == "baner") {
        // Every ended block counts, matching or not.
        ++parsedObjects_;
        myDataFound_ = false;
        return;
    }
    if (!isValueElement(name))
        return;
    // Values outside this game's block are dropped, yet the buffer is still cleared below.
    if (myDataFound_ && hasContents_) {
        std::string value = cleaned(currentPropertyContents_);
        if (name == "enabled")
            bannerEnabled_ = KxValue(value).boolValue();
        else if (name == "ver")
            bannerVersion_ = KxValue(value).intValue();
        else if (name == "url")
            bannerURL_ = std::move(value);
        else if (name == "urlRetina")
            bannerURLRetina_ = std::move(value);
        else
            appURL_ = std::move(value);
    }
    hasContents_ = false;
    currentPropertyContents_.clear();
}
