/*
 * Tests the XML feed parsers. NewsParser and AlertParser look for the block whose element name and
 * bundle attribute match, and collect the text of its whitelisted child elements into resultDict;
 * the base vantorParser collects nothing. parsed builds, inits and parses a document from bytes
 * and returns the parser, even on failure. The cases cover block matching, which values are kept,
 * the limit on start elements read, refusal of malformed documents with a logged error, external
 * entities, and debug mode.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/online/AlertParser.h"
#include "game/online/NewsParser.h"
#include "tests/support/LogCapture.h"

namespace {

template <class Parser>
KxRef<Parser> parsed(const std::string& document, bool* ok = nullptr, std::string* error = nullptr)
{
    // The parser is returned even when parsing fails, so tests can still check its resultDict.
    KxRef<Parser> parser = kxMake<Parser>();
    parser->init();
    const bool result =
        parser->parseXMLfromData({reinterpret_cast<const uint8_t*>(document.data()), document.size()}, error);
    if (ok)
        *ok = result;
    return parser;
}

KxValue dict(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // Starts from an empty dictionary, so dict({}) equals KxValue::Dictionary{} rather than a null
    // value.
    KxValue value = KxValue::Dictionary{};
    for (const auto& [key, text] : entries)
        value.set(key, text);
    return value;
}

// A document of count start elements: the root, count - 2 fillers, then the last element.
std::string documentEndingWith(int count, const std::string& last)
{
    // Start elements: the root, count - 2 fillers and the last one, which makes count; for 300
    // that is the root, 298 fillers, and the block as the 300th.
    std::string document = "<feed>";
    for (int i = 0; i < count - 2; ++i)
        document += "<filler/>";
    return document + last + "</feed>";
}

} // namespace

TEST(FeedParserTest, NewsBlockOfThisApplicationGivesItsWhitelistedValues)
{
    const auto parser = parsed<NewsParser>(R"(<?xml version="1.0"?>
<feeds>
  <news bundle="Other" game="Other game"><enabled>1</enabled><version>9</version></news>
  <news bundle="Quorbit" game="Quorbit">
    <enabled> YES </enabled>
    <version>
      7
    </version>
    <type>IMG</type>
    <msg>  Two  spaces stay
</msg>
    <url>http://example.com/a?b=1&amp;c=2</url>
    <author>not collected</author>
  </news>
</feeds>)");
    // The other bundle's block and the author element are left out; enabled and version lose
    // surrounding whitespace while msg keeps its own, and &amp; is decoded.
    EXPECT_EQ(parser->resultDict(), dict({{"enabled", "YES"},
                                          {"version", "7"},
                                          {"type", "IMG"},
                                          {"msg", "  Two  spaces stay\n"},
                                          {"url", "http://example.com/a?b=1&c=2"}}));
}

TEST(FeedParserTest, BlocksAreMatchedByNameAndBundleAnywhereInTheTree)
{
    struct Case {
        const char* name;
        const char* document;
        KxValue expected;
    };
    // A null expected value means no matching block was found, while a matching block that yields
    // nothing gives an empty dictionary.
    const Case cases[] = {
        {"other bundles only", R"(<r><news bundle="A"><enabled>1</enabled></news><news bundle="B"/></r>)", nullptr},
        {"no bundle attribute", R"(<r><news game="Quorbit"><enabled>1</enabled></news></r>)", nullptr},
        {"bundle differs in case", R"(<r><news bundle="quorbit"><enabled>1</enabled></news></r>)", nullptr},
        {"alert block in a news feed", R"(<r><alert bundle="Quorbit"><msg>x</msg></alert></r>)", nullptr},
        {"block deep in the tree", R"(<a><b><c><news bundle="Quorbit"><type>TXT</type></news></c></b></a>)",
         dict({{"type", "TXT"}})},
        {"block as the root", R"(<news bundle="Quorbit"><type>TXT</type></news>)", dict({{"type", "TXT"}})},
        {"empty matching block", R"(<r><news bundle="Quorbit"/></r>)", KxValue::Dictionary{}},
        {"second matching block replaces the first",
         R"(<r><news bundle="Quorbit"><msg>one</msg><url>u</url></news><news bundle="Quorbit"><msg>two</msg></news></r>)",
         dict({{"msg", "two"}})},
        {"whitelisted element outside the block",
         R"(<r><version>3</version><news bundle="Quorbit"><type>IMG</type></news><version>4</version></r>)",
         dict({{"type", "IMG"}})},
        {"repeated element keeps its last value",
         R"(<news bundle="Quorbit"><version>1</version><version>2</version></news>)", dict({{"version", "2"}})},
        {"the block's own text is not stored", R"(<news bundle="Quorbit">loose<type>IMG</type>text</news>)",
         dict({{"type", "IMG"}})},
        {"a nested element drops the value", R"(<news bundle="Quorbit"><msg>a<b>bold</b>c</msg></news>)",
         KxValue::Dictionary{}},
        {"prefixed names are other names", R"(<news bundle="Quorbit" xmlns:x="u"><x:type>IMG</x:type></news>)",
         KxValue::Dictionary{}},
        {"character references and CDATA join",
         R"(<news bundle="Quorbit"><msg>a&lt;b<![CDATA[ <c> ]]>&#233;</msg></news>)", dict({{"msg", "a<b <c> é"}})},
    };
    for (const Case& c : cases) {
        bool ok = false;
        const auto parser = parsed<NewsParser>(c.document, &ok);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(parser->resultDict(), c.expected) << c.name;
    }
}

TEST(FeedParserTest, TheThreeHundredthStartElementIsTheLastOneRead)
{
    const std::string block = R"(<news bundle="Quorbit"/>)";
    // The block as the 300th start element is still read, giving an empty dictionary.
    EXPECT_EQ(parsed<NewsParser>(documentEndingWith(300, block))->resultDict(), KxValue::Dictionary{});

    LogCapture log;
    bool ok = false;
    const auto late = parsed<NewsParser>(documentEndingWith(301, block), &ok);
    EXPECT_TRUE(ok);
    // As the 301st it is not read, so the result stays null even though the parse succeeds and 301
    // elements are counted.
    EXPECT_TRUE(late->resultDict().isNull());
    EXPECT_EQ(late->parsedObjects(), 301);
    EXPECT_EQ(log.infos().back(), "vantorParser :: parserDidEndDocument (301)");

    // Values stored before the limit stay.
    std::string document = R"(<feed><news bundle="Quorbit"><version>5</version>)";
    for (int i = 0; i < 400; ++i)
        document += "<type>TXT</type>";
    document += "</news></feed>";
    // Values stored before the limit stay: version and the first type elements fall within the
    // first 300 start elements.
    EXPECT_EQ(parsed<NewsParser>(document)->resultDict(), dict({{"version", "5"}, {"type", "TXT"}}));
}

TEST(FeedParserTest, MalformedDocumentsAreRefusedWholeWithALoggedError)
{
    // Each document breaks well-formedness in a different way, including a second root, a
    // truncated tag and an unclosed block.
    const char* documents[] = {
        "",
        "not xml at all",
        R"(<r><news bundle="Quorbit"><enabled>1</enabled><version>8</version>)",
        R"(<r><news bundle="Quorbit"><enabled>1</enabled></news></r><r/>)",
        R"(<r><news bundle="Quorbit"><enabled>1</enabled></news></r)",
        "<r>\xff\xfe</r>",
    };
    for (const char* document : documents) {
        LogCapture log;
        bool ok = true;
        std::string error;
        const auto parser = parsed<NewsParser>(document, &ok, &error);
        EXPECT_FALSE(ok) << document;
        EXPECT_FALSE(error.empty()) << document;
        // A refused document gives a null result, even when a matching block had already been
        // read.
        EXPECT_TRUE(parser->resultDict().isNull()) << document;
        EXPECT_TRUE(log.hasError("not well-formed")) << document;
    }
}

TEST(FeedParserTest, EntitiesFromOutsideAreNeverLoaded)
{
    bool ok = true;
    const auto parser = parsed<NewsParser>(R"(<?xml version="1.0"?>
<!DOCTYPE r [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
<r><news bundle="Quorbit"><msg>&secret;</msg></news></r>)",
                                           &ok);
    EXPECT_TRUE(ok);
    // The entity's text must not be replaced by the named file's contents; the parse itself still
    // succeeds.
    EXPECT_EQ(parser->resultDict()["msg"].stringValue().find("root"), std::string::npos);
}

TEST(FeedParserTest, AlertParserReadsTheAlertBlockAndItsValues)
{
    LogCapture log;
    const auto parser = parsed<AlertParser>(R"(<feeds>
<news bundle="Quorbit"><msg>news</msg></news>
<alert bundle="Quorbit" game="Quorbit"><enabled>1</enabled><ver>3</ver><title> Big  news </title>
<msg>Hello</msg><optional>YES</optional><optButtonTitle>Get it</optButtonTitle>
<optAppLink>http://example.com/app</optAppLink><version>9</version></alert>
</feeds>)");
    // AlertParser matches alert blocks, so the news block before it is ignored.
    EXPECT_EQ(parser->blockName(), "alert");
    // version is not collected for alerts, and the title loses its surrounding whitespace but
    // keeps the inner double space.
    EXPECT_EQ(parser->resultDict(), dict({{"enabled", "1"},
                                          {"ver", "3"},
                                          {"title", "Big  news"},
                                          {"msg", "Hello"},
                                          {"optional", "YES"},
                                          {"optButtonTitle", "Get it"},
                                          {"optAppLink", "http://example.com/app"}}));
    EXPECT_EQ(log.infos().back(), "AlertParser :: resultDict CREATED SUCCESSFULLY!");

    log.clear();
    // With no matching block, no resultDict line is logged.
    parsed<AlertParser>("<feeds/>");
    for (const std::string& line : log.infos())
        EXPECT_EQ(line.find("resultDict"), std::string::npos) << line;
}

TEST(FeedParserTest, PlainParserCollectsNothingAndDebugModeMatchesTheFixedWord)
{
    const std::string document = R"(<r><news bundle="vantor"><type>A</type></news></r>)";
    // A bundle named vantor does not match normally, so the result is null.
    EXPECT_TRUE(parsed<NewsParser>(document)->resultDict().isNull());

    KxRef<NewsParser> debug = kxMake<NewsParser>();
    debug->init();
    // Debug mode matches the fixed word vantor as the bundle.
    debug->useDebugMode();
    debug->parseXMLfromData({reinterpret_cast<const uint8_t*>(document.data()), document.size()});
    EXPECT_EQ(debug->resultDict(), dict({{"type", "A"}}));

    const auto plain = parsed<vantorParser>(R"(<news bundle="Quorbit"><type>A</type></news>)");
    // The base parser finds the block but whitelists nothing, so the result is an empty dictionary
    // rather than null.
    EXPECT_EQ(plain->resultDict(), KxValue::Dictionary{});
    EXPECT_FALSE(plain->shouldParse("type"));
}
