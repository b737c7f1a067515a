// vantorXMLParser: reads the banner feed. Its blocks are "baner" elements (one n), anywhere in
// the tree; the block of this game is the one whose "game" attribute equals the game name,
// case included. Inside it "enabled" (a boolean), "ver" (a decimal integer), "url", "urlRetina"
// and "appLink" are read, every space, tab and line break removed; a later block of the game
// replaces only the values it holds. After 100 blocks have ended, the next element start stops
// the parse (that element is still read).
//
// A document that is not well-formed XML is refused: parse returns false and malformed() says
// so (the values read before the fault stay, and callers ignore them). One object reads one
// document, on whichever thread calls it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/KxObject.h"
#include "platform/XmlParser.h"

class vantorXMLParser : public KxObject, public platform::XmlParserDelegate {
public:
    static constexpr int kMaxObjectsForParsing = 100;

    void setupForGame(std::string gameName) { myGameName_ = std::move(gameName); }

    // Downloads the document (a plain GET) and parses it; false when none came or it is not
    // well-formed.
    bool parseXMLFileAtURL(const std::string& url, std::string* parseError = nullptr);
    bool parseXMLfromData(std::span<const uint8_t> document, std::string* parseError = nullptr);
    bool malformed() const { return malformed_; }

    bool bannerEnabled() const { return bannerEnabled_; }
    void setBannerEnabled(bool enabled) { bannerEnabled_ = enabled; }
    int bannerVersion() const { return bannerVersion_; }
    void setBannerVersion(int version) { bannerVersion_ = version; }
    const std::string& bannerURL() const { return bannerURL_; }
    void setBannerURL(std::string url) { bannerURL_ = std::move(url); }
    const std::string& bannerURLRetina() const { return bannerURLRetina_; }
    void setBannerURLRetina(std::string url) { bannerURLRetina_ = std::move(url); }
    const std::string& appURL() const { return appURL_; }
    void setAppURL(std::string url) { appURL_ = std::move(url); }
    // The text collected so far for the value element being read.
    const std::string& currentPropertyContents() const { return currentPropertyContents_; }
    void setCurrentPropertyContents(std::string contents) { currentPropertyContents_ = std::move(contents); }
    // "baner" blocks ended in the current document.
    int parsedObjects() const { return parsedObjects_; }

private:
    void didStartElement(platform::XmlParser& parser, const std::string& name,
                         const platform::XmlAttributes& attributes) override;
    void didEndElement(platform::XmlParser& parser, const std::string& name) override;
    void foundCharacters(platform::XmlParser& parser, std::string_view text) override;

    std::string currentPropertyContents_;
    bool hasContents_ = false;
    std::string myGameName_;
    std::string bannerURL_;
    std::string bannerURLRetina_;
    std::string appURL_;
    int bannerVersion_ = 0;
    bool bannerEnabled_ = false;
    bool myDataFound_ = false;
    bool malformed_ = false;
    // Kept per parser: parsers on different threads share nothing.
    int parsedObjects_ = 0;
};
