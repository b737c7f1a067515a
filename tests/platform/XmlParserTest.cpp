/*
 * Tests the event-driven XML parser through a delegate that turns each callback into one text
 * line, so a whole parse compares as a single vector. The parse helper feeds a string as bytes and
 * hands back the result and the error text. The tests cover event order, failures and aborts,
 * external entities, line ends and encodings, and entity declarations with a bound on expansion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/XmlParser.h"

namespace {

// Records every event as one line.
struct XmlRecorder : platform::XmlParserDelegate {
    // Writes "<name" then key=value for each attribute; reaching the stopAt element aborts the
    // parse from inside this callback.
    void didStartElement(platform::XmlParser& parser, const std::string& name,
                         const platform::XmlAttributes& attributes) override
    {
        std::string line = "<" + name;
        // The expected line lists a before b though the document has b first, so attributes arrive
        // in the order XmlAttributes iterates, not document order.
        for (const auto& [key, value] : attributes)
            line += " " + key + "=" + value;
        events.push_back(line);
        if (name == stopAt)
            parser.abortParsing();
    }
    void didEndElement(platform::XmlParser&, const std::string& name) override { events.push_back("/" + name); }
    // Text may come in several pieces; consecutive pieces join into one "#" line, so results do
    // not depend on how the parser splits text.
    void foundCharacters(platform::XmlParser&, std::string_view text) override
    {
        if (!events.empty() && events.back().starts_with("#"))
            events.back() += text;
        else
            events.push_back("#" + std::string(text));
    }
    void foundEntityDeclaration(platform::XmlParser&, std::string_view name) override
    {
        events.push_back("!" + std::string(name));
    }
    void foundSkippedEntity(platform::XmlParser&, std::string_view name) override
    {
        events.push_back("&" + std::string(name));
    }

    std::vector<std::string> events;
    // Name of the element to abort at; left empty, it matches no element.
    std::string stopAt;
};

bool parse(XmlRecorder& recorder, const std::string& xml, std::string* error = nullptr)
{
    platform::XmlParser parser(recorder);
    // The parser takes a byte span, so the string's chars are reinterpreted as uint8_t.
    bool ok = parser.parse({reinterpret_cast<const uint8_t*>(xml.data()), xml.size()});
    if (error)
        *error = parser.errorDescription();
    return ok;
}

} // namespace

TEST(XmlParserTest, ReportsElementsAttributesAndTextInOrder)
{
    XmlRecorder recorder;
    ASSERT_TRUE(parse(recorder, "<?xml version=\"1.0\"?><feed b=\"2\" a=\"&amp;1\"><item>news &lt;1&gt;</item><e/></feed>"));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<feed a=&1 b=2", "<item", "#news <1>", "/item", "<e", "/e",
                                                         "/feed"}));
}

TEST(XmlParserTest, MalformedDocumentsAndAbortsFail)
{
    // Empty input, an unclosed element, mismatched tags, bare text and an unquoted attribute value
    // must each fail with some error text.
    for (const char* xml : {"", "<a>", "<a></b>", "text", "<a x=1/>"}) {
        XmlRecorder recorder;
        std::string error;
        EXPECT_FALSE(parse(recorder, xml, &error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
    XmlRecorder recorder;
    recorder.stopAt = "b";
    std::string error;
    EXPECT_FALSE(parse(recorder, "<a><b/><c/></a>", &error));
    EXPECT_EQ(error, "aborted");
    // No "/b" follows: the abort happens inside b's start callback, and no later events are
    // delivered.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a", "<b"}));
}

TEST(XmlParserTest, ExternalEntitiesAreNeverLoaded)
{
    XmlRecorder recorder;
    // The result is not checked, only that no text from the SYSTEM entity reached the delegate.
    parse(recorder, "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><a>&x;</a>");
    for (const std::string& event : recorder.events)
        EXPECT_FALSE(event.starts_with("#")) << "entity text read: " << event;
}

// Line ends read as a line feed, in text and CDATA alike; text arrives in UTF-8 whatever the
// document's encoding.
TEST(XmlParserTest, LineEndsAndEncodingsReadAsXmlHasThem)
{
    XmlRecorder recorder;
    // \r\n and a lone \r both become \n in text and CDATA alike, while the character reference
    // &#13; stays a carriage return.
    ASSERT_TRUE(parse(recorder, "<a>x\r\ny\rz<![CDATA[\r\n]]>&#13;</a>"));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a", "#x\ny\nz\n\r", "/a"}));
    XmlRecorder latin1;
    ASSERT_TRUE(parse(latin1, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xe9</a>"));
    EXPECT_EQ(latin1.events, (std::vector<std::string>{"<a", "#caf\xc3\xa9", "/a"}));
    XmlRecorder windows1252;
    // The declared encoding is applied to attribute values as well as text.
    ASSERT_TRUE(parse(windows1252, "<?xml version=\"1.0\" encoding=\"Windows-1252\"?><a b=\"\x80\">\x93\x9d\xe9</a>"));
    EXPECT_EQ(windows1252.events,
              (std::vector<std::string>{"<a b=\xe2\x82\xac", "#\xe2\x80\x9c\xc2\x9d\xc3\xa9", "/a"}));
    XmlRecorder unknown;
    std::string error;
    // An encoding the parser does not know fails the parse, with "unknown encoding" in the error.
    EXPECT_FALSE(parse(unknown, "<?xml version=\"1.0\" encoding=\"windows-1253\"?><a/>", &error));
    EXPECT_NE(error.find("unknown encoding"), std::string::npos) << error;
}

// The entities a document type declares are told, and so is a reference passed over for want
// of a declaration; entities that expand a billion times stop at expat's guard.
TEST(XmlParserTest, EntitiesAreToldAndTheirExpansionBounded)
{
    XmlRecorder declared;
    // General and parameter entity declarations are both told, in order, before the root element,
    // and &x; expands to its text.
    ASSERT_TRUE(parse(declared, "<!DOCTYPE a [<!ENTITY x \"y\"><!ENTITY % p \"z\">]><a>&x;</a>"));
    EXPECT_EQ(declared.events, (std::vector<std::string>{"!x", "!p", "<a", "#y", "/a"}));
    XmlRecorder skipped;
    // The external DTD is not loaded, so &nbsp; has no declaration and is reported as skipped
    // rather than failing the parse.
    ASSERT_TRUE(parse(skipped, "<!DOCTYPE a SYSTEM \"a.dtd\"><a>&nbsp;</a>"));
    EXPECT_EQ(skipped.events, (std::vector<std::string>{"<a", "&nbsp", "/a"}));

    // Each e_i holds ten references to e_(i-1), so &e9; would expand to 10^9 copies of the
    // ten-character e0, about 10 GB of text.
    std::string bomb = "<!DOCTYPE a [<!ENTITY e0 \"0123456789\">";
    for (int i = 1; i <= 9; ++i) {
        bomb += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            bomb += "&e" + std::to_string(i - 1) + ";";
        bomb += "\">";
    }
    bomb += "]><a>&e9;</a>";
    XmlRecorder expanded;
    std::string error;
    EXPECT_FALSE(parse(expanded, bomb, &error));
    EXPECT_NE(error.find("amplification"), std::string::npos) << error;
    size_t text = 0;
    for (const std::string& event : expanded.events)
        text += event.starts_with("#") ? event.size() : 0;
    // Whatever text arrived before the guard stopped the parse stays under 16 MiB.
    EXPECT_LT(text, size_t(16) << 20);
}
