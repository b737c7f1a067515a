#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/XmlParser.h"

namespace {

// Records every event as one line.
struct XmlRecorder : platform::XmlParserDelegate {
    void didStartElement(platform::XmlParser& parser, const std::string& name,
                         const platform::XmlAttributes& attributes) override
    {
        std::string line = "<" + name;
        for (const auto& [key, value] : attributes)
            line += " " + key + "=" + value;
        events.push_back(line);
        if (name == stopAt)
            parser.abortParsing();
    }
    void didEndElement(platform::XmlParser&, const std::string& name) override { events.push_back("/" + name); }
    void foundCharacters(platform::XmlParser&, std::string_view text) override
    {
        if (!events.empty() && events.back().starts_with("#"))
            events.back() += text;
        else
            events.push_back("#" + std::string(text));
    }

    std::vector<std::string> events;
    std::string stopAt;
};

bool parse(XmlRecorder& recorder, const std::string& xml, std::string* error = nullptr)
{
    platform::XmlParser parser(recorder);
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
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a", "<b"}));
}

TEST(XmlParserTest, ExternalEntitiesAreNeverLoaded)
{
    XmlRecorder recorder;
    parse(recorder, "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><a>&x;</a>");
    for (const std::string& event : recorder.events)
        EXPECT_FALSE(event.starts_with("#")) << "entity text read: " << event;
}
