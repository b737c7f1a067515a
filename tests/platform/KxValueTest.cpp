#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/KxAssert.h"
#include "platform/KxValue.h"
#include "platform/ReadFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PropertyListFixtures.h"
#include "tests/support/ScopedMaxFileSize.h"
#include "tests/support/TempDir.h"

namespace {

using Format = KxValue::Format;
using fixtures::bigEndian;
using fixtures::binaryList;
using fixtures::ref;

KxValue everyKind()
{
    KxValue root;
    root.set("bool", true);
    root.set("zero", 0);
    root.set("negative", -5);
    root.set("min", INT64_MIN);
    root.set("max", INT64_MAX);
    root.set("real", 0.1);
    root.set("negativeReal", -2.5e-7);
    root.set("string", "a<&>b \"quoted\" caf\xc3\xa9");
    root.set("empty", "");
    root.set("data", KxValue::Data{0, 1, 2, 255});
    root.set("date", KxValue::date(-86400.0 * 365));
    KxValue levels;
    KxValue block;
    block.set("block type", 6);
    block.set("posX", -1);
    levels.append(block);
    levels.append(KxValue::Array{});
    levels.append(KxValue::Dictionary{});
    root.set("levels", levels);
    return root;
}

TEST(KxValue, AccessorsGiveDefaultsForTheWrongType)
{
    KxValue dict = everyKind();
    const KxValue& missing = dict["nothing"];
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(missing.intValue(7), 7);
    EXPECT_EQ(missing["deeper"][3].stringValue(), "");
    EXPECT_TRUE(dict["levels"][99].isNull());
    EXPECT_EQ(dict["levels"][size_t(0)]["posX"].intValue(), -1);
    EXPECT_EQ(dict["string"].arrayValue().size(), 0u);
    EXPECT_EQ(dict["data"].stringValue(), "");
    EXPECT_EQ(dict["levels"].dictionaryValue().size(), 0u);
    EXPECT_EQ(dict.size(), 12u);
    EXPECT_EQ(dict["date"].doubleValue(-1), -1);
    EXPECT_EQ(dict["real"].dateValue(-1), -1);
    KxValue text("x");
    EXPECT_EQ(text.mutableArray(), nullptr);
    EXPECT_FALSE(text.remove("x"));
    EXPECT_THROW(text.set("k", 1), KxAssertionError);
    EXPECT_THROW(text.append(1), KxAssertionError);
}

TEST(KxValue, NumbersConvertLikeThePlatformsNumbersAndStrings)
{
    struct Case {
        KxValue value;
        bool b;
        int64_t i;
        double d;
    };
    const Case cases[] = {
        {true, true, 1, 1},
        {false, false, 0, 0},
        {-3, true, -3, -3},
        {2.9, true, 2, 2.9},
        {-2.9, true, -2, -2.9},
        {1e30, true, INT64_MAX, 1e30},
        {"  12abc", true, 12, 12},
        {"-4.5", true, -4, -4.5},
        {"YES", true, 0, 0},
        {"true", true, 0, 0},
        {"no", false, 0, 0},
        {"000", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(c.value.boolValue(), c.b);
        EXPECT_EQ(c.value.integerValue(), c.i);
        EXPECT_DOUBLE_EQ(c.value.doubleValue(), c.d);
    }
    EXPECT_EQ(KxValue(int64_t(1) << 40).intValue(), INT_MAX);
    EXPECT_EQ(KxValue(KxValue::Array{}).boolValue(true), true);
}

TEST(KxValue, RoundTripsXmlAndBinary)
{
    KxValue original = everyKind();
    for (Format format : {Format::Xml, Format::Binary}) {
        SCOPED_TRACE(format == Format::Xml ? "xml" : "binary");
        std::vector<uint8_t> bytes = original.toPropertyList(format);
        ASSERT_FALSE(bytes.empty());
        KxValue back = KxValue::fromPropertyList(bytes);
        EXPECT_EQ(back, original);
        EXPECT_EQ(back["negative"].integerValue(), -5);
        EXPECT_EQ(back["min"].integerValue(), INT64_MIN);
    }
}

// Reading takes no more than the read budget, and the densest binary the writer makes of a list
// of any size stays within it: a one-byte reference per element to one shared 15-byte string
// (longer ones are shared where the budget pays for them). (That a list of any length reads
// back is shown on the settings at start-up.)
TEST(KxValue, TheDensestBinaryWrittenReadsBack)
{
    const KxValue names = KxValue::Array(20000, std::string(15, 'n'));
    const std::vector<uint8_t> binary = names.toPropertyList(Format::Binary);
    EXPECT_LT(binary.size(), 21000u);
    EXPECT_EQ(KxValue::fromPropertyList(binary), names);
}

// What is written reads back. A list whose XML would pass the largest file a loader takes goes
// into binary, each repeated string there once; where the references then stand for more than
// the read budget of so small a list pays, long strings are written again for each; and where
// no form reads back, nothing is written.
TEST(KxValue, ListsAreWrittenOnlyInAFormThatReadsBack)
{
    const size_t small = 64 << 10;
    const KxValue names = KxValue::Array(3000, std::string(24, 's'));
    const KxValue longNames = KxValue::Array(30, std::string(100, 'l'));
    const KxValue heldNul = KxValue::Array(2000, std::string(50, 'a') + '\0' + std::string(49, 'b'));
    const KxValue spelled = KxValue::Array(2000, std::string(100, 'x'));
    const struct {
        const char* name;
        size_t limit;
        const KxValue& value;
        Format format;
        std::string form;  // the list's first bytes, empty when nothing is written
        size_t atLeast;
        size_t atMost;
    } cases[] = {
        {"XML past the limit: binary", small, names, Format::XmlOrBinary, "bplist00", 3000, 3200},
        {"XML past the limit, as XML", small, names, Format::Xml, "", 0, 0},
        {"long strings, shared", platform::kMaxFileSize, longNames, Format::Binary, "bplist00", 100, 250},
        {"shared past the budget: written again", platform::kMaxFileSize, heldNul, Format::XmlOrBinary, "bplist00",
         200000, 230000},
        {"shared past the budget, again past the limit", small, heldNul, Format::XmlOrBinary, "", 0, 0},
        {"shared past the budget, again past the limit, in binary", small, heldNul, Format::Binary, "", 0, 0},
        {"XML within the limit", platform::kMaxFileSize, spelled, Format::XmlOrBinary, "<?xml", 200000, 300000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMaxFileSize limit(c.limit);
        LogCapture log;
        const std::vector<uint8_t> bytes = c.value.toPropertyList(c.format);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + long(std::min(bytes.size(), c.form.size()))), c.form);
        EXPECT_GE(bytes.size(), c.atLeast);
        EXPECT_LE(bytes.size(), c.atMost);
        if (bytes.empty())
            EXPECT_FALSE(log.errors().empty());
        else
            EXPECT_EQ(KxValue::fromPropertyList(bytes), c.value);
    }
}

// Around the read budget's edge, where many references share one string or data: whatever the
// writer makes, in any form, reads back. Shared long ones are copies in whole pages of the heap.
TEST(KxValue, ListsWrittenAroundTheReadBudgetReadBack)
{
    const auto readsBack = [](size_t length, size_t count, std::initializer_list<Format> formats) {
        SCOPED_TRACE(testing::Message() << length << " bytes, " << count << " references");
        const KxValue strings = KxValue::Array(count, std::string(length, 's'));
        const KxValue data = KxValue::Array(count, KxValue::Data(length, 0xd7));
        for (const KxValue* value : {&strings, &data}) {
            for (Format format : formats) {
                LogCapture log;
                const std::vector<uint8_t> bytes = value->toPropertyList(format);
                if (!bytes.empty()) {
                    EXPECT_EQ(KxValue::fromPropertyList(bytes), *value);
                }
            }
        }
    };
    for (size_t length : {15u, 16u, 24u, 25u, 40u, 100u}) {
        for (size_t count = 200; count <= 4000; count += 190)
            readsBack(length, count, {Format::Binary, Format::Xml, Format::XmlOrBinary});
    }
    for (size_t count = 93; count <= 96; ++count)
        readsBack(256 << 10, count, {Format::Binary});
}

TEST(KxValue, DatesKeepSecondsInXmlAndMicrosecondsInBinary)
{
    KxValue value = KxValue::date(1234.5);
    EXPECT_EQ(KxValue::fromPropertyList(value.toPropertyList(Format::Binary)).dateValue(), 1234.5);
    double xml = KxValue::fromPropertyList(value.toPropertyList(Format::Xml)).dateValue();
    EXPECT_NEAR(xml, 1234.5, 1.0);
    EXPECT_EQ(xml, std::floor(xml));
    // Before 2001 with a fraction, and within the last second before it.
    for (double seconds : {-1.875, -0.25, 0.25, -0.75, -86400.0 * 365 - 0.5, -3.0}) {
        SCOPED_TRACE(seconds);
        KxValue date = KxValue::date(seconds);
        EXPECT_EQ(KxValue::fromPropertyList(date.toPropertyList(Format::Binary)).dateValue(), seconds);
    }
}

TEST(KxValue, ReadsPropertyListsWrittenElsewhere)
{
    KxValue value = KxValue::fromPropertyList(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>info</key><dict><key>filename</key><string>pack0.plist</string><key>version</key><real>1.5</real></dict>
  <key>offset</key><integer>-42</integer>
  <key>when</key><date>2001-01-01T00:01:00Z</date>
  <key>on</key><true/>
  <key>bytes</key><data>AAEC</data>
</dict>
</plist>)");
    EXPECT_EQ(value["info"]["filename"].stringValue(), "pack0.plist");
    EXPECT_EQ(value["info"]["version"].floatValue(), 1.5f);
    EXPECT_EQ(value["offset"].integerValue(), -42);
    EXPECT_EQ(value["when"].dateValue(), 60.0);
    EXPECT_TRUE(value["on"].boolValue());
    EXPECT_EQ(value["bytes"].dataValue(), (KxValue::Data{0, 1, 2}));

    // What other writers make: comments, a document type with its subset, CDATA, references,
    // hexadecimal, spelled-out reals, dates cut short, data in lines, an empty key.
    const std::string others = R"(<?xml version="1.0"?>
<!DOCTYPE plist [ <!-- "a ] b" --> <!ELEMENT plist ANY> ]>
<plist version="1.0"><!-- a comment --><dict>
  <key></key><string><![CDATA[<&>]]> &lt;&#x263A;&#65;&apos;</string>
  <key>hex</key><integer> 0x1F </integer>
  <key>reals</key><array><real>+infinity</real><real>-inf</real><real>1E3</real><real>-.5</real></array>
  <key>day</key><date>2001-01-02Z</date>
  <key>data</key><data>
    AAEC
    Aw==
  </data>
  <key>empty</key><string/>
</dict></plist>)";
    const KxValue read = KxValue::fromPropertyList(std::string_view(others));
    EXPECT_EQ(read[""].stringValue(), "<&> <\xe2\x98\xba" "A'");
    EXPECT_EQ(read["hex"].integerValue(), 31);
    EXPECT_EQ(read["reals"], (KxValue::Array{INFINITY, -INFINITY, 1000.0, -0.5}));
    EXPECT_EQ(read["day"].dateValue(), 86400.0);
    EXPECT_EQ(read["data"].dataValue(), (KxValue::Data{0, 1, 2, 3}));
    EXPECT_EQ(read["empty"], KxValue(""));

    // UTF-16 with its mark, and a value standing alone.
    std::string utf16 = "\xff\xfe";
    for (char16_t unit : std::u16string(u"<string>h\u00e9</string>"))
        utf16 += std::string{char(unit & 0xff), char(unit >> 8)};
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(utf16)), KxValue("h\xc3\xa9"));
}

TEST(KxValue, OutputIsTheSameWhateverTheOrderOfInsertion)
{
    KxValue a, b;
    a.set("zebra", 1);
    a.set("apple", 2);
    b.set("apple", 2);
    b.set("zebra", 1);
    std::vector<uint8_t> xml = a.toPropertyList();
    EXPECT_EQ(xml, b.toPropertyList());
    EXPECT_EQ(a.toPropertyList(Format::Binary), b.toPropertyList(Format::Binary));
    std::string text(xml.begin(), xml.end());
    EXPECT_LT(text.find("apple"), text.find("zebra"));
}

std::string nested(int depth)
{
    std::string s = "<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i)
        s += "<array>";
    for (int i = 0; i < depth; ++i)
        s += "</array>";
    return s + "</plist>";
}

std::string binaryDictionaryWithKey(const std::string& key)
{
    return binaryList({"\xd1" + ref(1) + ref(2), char(0x50 | key.size()) + key, "\x10\x01"});
}

// Arrays each holding the next one: count of them, each referring to the next `width` times.
std::string binaryChain(size_t count, int width)
{
    std::vector<std::string> objects;
    for (size_t i = 0; i + 1 < count; ++i)
        objects.push_back(char(0xa0 | width) + [&] {
            std::string refs;
            for (int k = 0; k < width; ++k)
                refs += ref(i + 1);
            return refs;
        }());
    objects.push_back("\xa0");
    return binaryList(objects);
}

TEST(KxValue, MalformedInputGivesNullAndAnError)
{
    std::vector<uint8_t> xml = everyKind().toPropertyList(Format::Xml);
    std::vector<uint8_t> binary = everyKind().toPropertyList(Format::Binary);
    std::vector<uint8_t> badTrailer = binary;
    for (size_t i = badTrailer.size() - 32; i < badTrailer.size(); ++i)
        badTrailer[i] = 0xff;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"junk", "not a property list at all"},
        {"binary magic only", "bplist00"},
        {"truncated xml", std::string(xml.begin(), xml.begin() + xml.size() / 2)},
        {"truncated binary", std::string(binary.begin(), binary.end() - 10)},
        {"broken binary trailer", std::string(badTrailer.begin(), badTrailer.end())},
        {"unclosed tag", "<plist><dict><key>a</key><integer>1</integer>"},
        {"too deep", nested(KxValue::kMaxDepth + 5)},
        {"binary key running into the trailer", fixtures::keyRunningIntoTrailer()},
        {"binary string sharing beyond the read budget", fixtures::referencesToOneString(1024, 64 << 10)},
        {"binary string of 56 bytes shared beyond the budget as the heap counts it",
         fixtures::referencesToOneShortString(262142, 56)},
        {"binary object before the objects", binaryList({"\xa1" + ref(1), "\x10\x01"}).replace(15, 2, ref(0))},
        {"binary null", binaryList({"\xa1" + ref(1), std::string(1, '\0')})},
        {"binary array holding itself", binaryList({"\xa1" + ref(0)})},
        {"binary nested too deep", binaryChain(KxValue::kMaxDepth + 5, 1)},
        {"binary shared objects expanding to 2^40", binaryChain(41, 2)},
        {"binary shared objects expanding to 2^18 - 1 from 162 bytes", binaryChain(18, 2)},
        {"xml nested far too deep", nested(200000)},
        {"xml entity of its own", "<!DOCTYPE plist [<!ENTITY x \"y\">]><plist><string>&x;</string></plist>"},
        {"xml entity that no declaration it sees names",
         "<!DOCTYPE plist SYSTEM \"PropertyList-1.0.dtd\"><plist><string>&nbsp;</string></plist>"},
        {"xml holding a control character", "<plist><string>bell\x07</string></plist>"},
        {"xml element inside a string", "<plist><string>a<true/></string></plist>"},
        {"xml text between values", "<plist><array>a<true/></array></plist>"},
        {"xml plist holding two values", "<plist><true/><true/></plist>"},
        {"xml value without its key", "<plist><dict><true/></dict></plist>"},
        {"xml key without its value", "<plist><dict><key>a</key></dict></plist>"},
        {"xml more after the end", "<plist><true/></plist><true/>"},
        {"xml integer with junk", "<plist><integer>5abc</integer></plist>"},
        {"xml date with no such day", "<plist><date>2001-02-29T00:00:00Z</date></plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(KxValue::fromPropertyList(std::string_view(c.bytes)).isNull());
        EXPECT_FALSE(log.errors().empty());
    }
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(nested(20))).size(), 1u);
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(binaryDictionaryWithKey("ab")))["ab"].intValue(), 1);
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(binaryChain(100, 1))).size(), 1u);
    KxValue shared = KxValue::fromPropertyList(std::string_view(binaryList({"\xa2" + ref(1) + ref(1), "Qx"})));
    EXPECT_EQ(shared, (KxValue::Array{"x", "x"}));
    // A real list sharing one string among many references stays well within the budget.
    std::string manyRefs = "\xaf\x11" + ref(5000);
    for (int i = 0; i < 5000; ++i)
        manyRefs += ref(1);
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(binaryList({manyRefs, "Qx"}))).size(), 5000u);
}

std::string xmlList(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Written in either format and read again, the value is the same; the XML is also returned.
std::string expectWrittenBackWhole(const KxValue& value)
{
    EXPECT_EQ(KxValue::fromPropertyList(value.toPropertyList(Format::Binary)), value);
    const std::vector<uint8_t> xml = value.toPropertyList(Format::Xml);
    EXPECT_EQ(KxValue::fromPropertyList(xml), value);
    return std::string(xml.begin(), xml.end());
}

// Read as XML has it: line ends as a line feed in strings and CDATA alike (a carriage return
// written as a reference stays one), text in the encoding the list declares, and a list read as
// UTF-8 with its malformed bytes as U+FFFD. What is malformed, XmlParser describes.
TEST(KxValue, XmlListsReadAsXmlHasThem)
{
    const std::string lineEnds = xmlList("<array><string>a\r\nb\rc</string><string><![CDATA[d\r\ne\rf]]></string>"
                                         "<string>g&#13;h</string></array>");
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(lineEnds)), (KxValue::Array{"a\nb\nc", "d\ne\nf", "g\rh"}));
    const std::string latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<plist version=\"1.0\"><string>caf\xe9</string></plist>";
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(latin1)), KxValue("caf\xc3\xa9"));
    const std::string malformed = "<plist version=\"1.0\"><dict><key>k\xff</key><string>caf\xe9</string></dict></plist>";
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(malformed))["k\xef\xbf\xbd"], KxValue("caf\xef\xbf\xbd"));
    // A character cut short is one U+FFFD, however many of its bytes are there.
    const std::string cutShort = xmlList("<string>a\xf0\x9f\x98" "b\xe2\x82</string>");
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(cutShort)), KxValue("a\xef\xbf\xbd" "b\xef\xbf\xbd"));
    // windows-1252: its characters at 0x80 to 0x9F, and the bytes it leaves empty as the
    // control characters of their numbers.
    const std::string windows1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                                    "<plist version=\"1.0\"><string>\x93\x80\x94 \x81\x9d caf\xe9</string></plist>";
    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(windows1252)),
              KxValue("\u201c\u20ac\u201d \u0081\u009d caf\u00e9"));

    LogCapture log;
    EXPECT_TRUE(KxValue::fromPropertyList(std::string_view(xmlList("<array></dict>"))).isNull());
    EXPECT_TRUE(log.hasError("mismatched tag")) << log.errors().front();
    const std::string unknown = "<?xml version=\"1.0\" encoding=\"x-unheard-of\"?><plist><true/></plist>";
    EXPECT_TRUE(KxValue::fromPropertyList(std::string_view(unknown)).isNull());
    EXPECT_TRUE(log.hasError("unknown encoding")) << log.errors().back();
}

// Data reads as other readers read it: past padding, so that joined encodings read whole, and
// with the characters outside the alphabet passed over.
TEST(KxValue, DataReadsOnPastPadding)
{
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QQ", "A"},
        {"====QUJD", "ABC"},
        {"QUJD=QUJD", "ABCABC"},
        {"QQ==QUJD", "AABC"},
        {"QUI=\n\tQUJD\n", "ABABC"},
        {" Q U J D ", "ABC"},
        {"", ""},
        // After a padded group, a lone sixth makes no whole byte and is dropped.
        {"QUI=x", "AB"},
        {"QQ==\nx\n", "A"},
        {"QUI=QUJDx", "ABABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const KxValue value = KxValue::fromPropertyList(std::string_view(xmlList(std::string("<data>") + c.text + "</data>")));
        EXPECT_EQ(value, KxValue(KxValue::Data(c.bytes.begin(), c.bytes.end())));
    }
    for (const char* text : {"Q", "QUJDQ", "Q=QUJD", "QUJDQ===", "QUJD=x", "=Q"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_TRUE(KxValue::fromPropertyList(std::string_view(xmlList(std::string("<data>") + text + "</data>"))).isNull());
        EXPECT_TRUE(log.hasError("data that is not base64"));
    }
}

// A binary list's 128-bit integer (what writers use past 2^63 - 1) and a large XML integer
// keep their value: the unsigned value is exact, the signed one saturates.
TEST(KxValue, IntegersAbove2To63Minus1KeepTheirValue)
{
    const std::string int128 = "\x14" + std::string(8, '\0');
    const std::string binary =
        binaryList({"\xa3" + ref(1) + ref(2) + ref(3), int128 + bigEndian(UINT64_MAX, 8),
                    int128 + bigEndian(uint64_t(1) << 63, 8), "\x13" + bigEndian(uint64_t(-1), 8)});
    const std::string xml = xmlList("<array><integer>18446744073709551615</integer>"
                                    "<integer>9223372036854775808</integer><integer>-1</integer></array>");
    const KxValue expected = KxValue::Array{KxValue(UINT64_MAX), KxValue(uint64_t(1) << 63), KxValue(-1)};
    for (const std::string& fixture : {binary, xml}) {
        const KxValue value = KxValue::fromPropertyList(std::string_view(fixture));
        EXPECT_EQ(value, expected);
        EXPECT_EQ(value[0].unsignedValue(), UINT64_MAX);
        EXPECT_EQ(value[0].integerValue(), INT64_MAX);
        EXPECT_EQ(value[0].doubleValue(), 18446744073709551615.0);
        EXPECT_EQ(value[1].unsignedValue(), uint64_t(1) << 63);
        EXPECT_EQ(value[2].integerValue(), -1);
        EXPECT_EQ(value[2].unsignedValue(7), 7u);
        const std::string written = expectWrittenBackWhole(value);
        EXPECT_NE(written.find("<integer>18446744073709551615</integer>"), std::string::npos);
        EXPECT_NE(written.find("<integer>-1</integer>"), std::string::npos);
    }
    EXPECT_EQ(KxValue(uint64_t(INT64_MAX)).integerValue(), INT64_MAX);
    EXPECT_EQ(KxValue(uint64_t(INT64_MAX)), KxValue(INT64_MAX));

    // Beyond 64 bits: refused.
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"binary 2^64", binaryList({"\x14" + bigEndian(1, 8) + bigEndian(0, 8)})},
        {"binary -1 in 128 bits", binaryList({"\xa1" + ref(1), "\x14" + bigEndian(UINT64_MAX, 8) + bigEndian(UINT64_MAX, 8)})},
        {"xml 2^64", xmlList("<integer>18446744073709551616</integer>")},
        {"xml below -2^63", xmlList("<array><integer>-9223372036854775809</integer></array>")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(KxValue::fromPropertyList(std::string_view(c.bytes)).isNull());
        EXPECT_TRUE(log.hasError("an integer beyond"));
    }
}

// A binary date is a double of seconds since 2001: the years before 1932 and after 2069 read
// and write back exactly. XML spells whole seconds of the years 1 to 9999; a date beyond is
// not written as XML.
TEST(KxValue, DatesKeepTheFormatsWholeRange)
{
    const double year1800 = -6342969600.0;  // 1800-01-01T00:00:00Z
    const double year1 = -63113904000.0;    // 0001-01-01T00:00:00Z
    const std::vector<double> seconds = {year1800 - 0.25, year1800, -2.5e9, 2.5e9 + 0.5, year1, 1e12, -1e15};
    std::string array = "\xa7";
    std::vector<std::string> objects = {""};
    for (size_t i = 0; i < seconds.size(); ++i) {
        array += ref(i + 1);
        objects.push_back("\x33" + bigEndian(std::bit_cast<uint64_t>(seconds[i]), 8));
    }
    objects[0] = array;
    const KxValue value = KxValue::fromPropertyList(std::string_view(binaryList(objects)));
    ASSERT_EQ(value.size(), seconds.size());
    for (size_t i = 0; i < seconds.size(); ++i)
        EXPECT_EQ(value[i].dateValue(), seconds[i]) << i;
    EXPECT_EQ(KxValue::fromPropertyList(value.toPropertyList(Format::Binary)), value);

    const KxValue fromXml = KxValue::fromPropertyList(
        std::string_view(xmlList("<array><date>1800-01-01T00:00:00Z</date><date>0001-01-01T00:00:00Z</date></array>")));
    EXPECT_EQ(fromXml, (KxValue::Array{KxValue::date(year1800), KxValue::date(year1)}));
    expectWrittenBackWhole(fromXml);

    for (double beyond : {1e12, -1e15, year1 - 1}) {
        LogCapture log;
        EXPECT_TRUE(KxValue::date(beyond).toPropertyList(Format::Xml).empty()) << beyond;
        EXPECT_TRUE(log.hasError("cannot be written as XML")) << beyond;
    }
}

// A string or key holding a NUL stays whole in a binary list, in ASCII or UTF-16, short or
// with a long count, and writes back whole; strings that agree up to a NUL stay apart. XML
// cannot hold a NUL: such a value is not written as XML.
TEST(KxValue, StringsAndKeysHoldingANulStayWhole)
{
    const std::string shortAscii("a\0b", 3);
    const std::string longAscii = std::string(20, 'x') + '\0' + "tail";
    const std::string binary = binaryList(
        {"\xa3" + ref(1) + ref(2) + ref(3), "\x53" + shortAscii, "\x5f\x10" + std::string(1, char(longAscii.size())) + longAscii,
         "\x63" + std::string("\0x\0\0\0\xe9", 6)});
    const KxValue expected = KxValue::Array{shortAscii, longAscii, std::string("x\0\xc3\xa9", 4)};
    const KxValue value = KxValue::fromPropertyList(std::string_view(binary));
    EXPECT_EQ(value, expected);
    EXPECT_EQ(KxValue::fromPropertyList(value.toPropertyList(Format::Binary)), expected);

    KxValue keys;
    keys.set(std::string("k\0ey", 4), 1);
    keys.set("k", 2);
    EXPECT_EQ(KxValue::fromPropertyList(keys.toPropertyList(Format::Binary)), keys);

    // Equal up to the NUL, 64 and 1 bytes apart in length, short and long.
    const std::string prefix("ab\0", 3);
    const KxValue apart =
        KxValue::Array{prefix, prefix + std::string(64, 'z'), std::string("a\0", 2), std::string("a\0b", 3), "a"};
    EXPECT_EQ(KxValue::fromPropertyList(apart.toPropertyList(Format::Binary)), apart);

    LogCapture log;
    EXPECT_TRUE(value.toPropertyList(Format::Xml).empty());
    EXPECT_TRUE(log.hasError("a string holding a NUL cannot be written as XML"));
    EXPECT_TRUE(keys.toPropertyList(Format::Xml).empty());
    EXPECT_TRUE(log.hasError("a key holding a NUL cannot be written as XML"));
}

// What XML cannot spell (a string or key holding a control character but tab, line feed and
// carriage return, or U+FFFE; a date outside the years 1 to 9999, or with a fraction of a
// second) goes into a binary list by default, kept whole; anything else stays XML.
TEST(KxValue, ValuesXmlCannotSpellAreWrittenInBinary)
{
    const KxValue cannot[] = {
        std::string("nul\0", 4),
        "bell\x07",
        "\xef\xbf\xbe",
        KxValue::date(252423993600.0),  // 10000-01-01T00:00:00Z
        KxValue::date(-63114076800.0),  // the distant past, in the year 0
        KxValue::date(0.5),
    };
    for (const KxValue& element : cannot) {
        SCOPED_TRACE(&element - cannot);
        KxValue value;
        value.set("x", element);
        const std::vector<uint8_t> bytes = value.toPropertyList();
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "bplist00");
        EXPECT_EQ(KxValue::fromPropertyList(bytes), value);
    }
    KxValue keyed;
    keyed.set("tab\x01", 1);
    const std::vector<uint8_t> keyedBytes = keyed.toPropertyList();
    EXPECT_EQ(std::string(keyedBytes.begin(), keyedBytes.begin() + 8), "bplist00");
    EXPECT_EQ(KxValue::fromPropertyList(keyedBytes), keyed);

    const KxValue spelled = KxValue::Array{"tab\t line\n return\r", KxValue::date(-63113904000.0),
                                           KxValue::date(252423993599.0), everyKind()};
    const std::vector<uint8_t> xml = spelled.toPropertyList();
    EXPECT_EQ(std::string(xml.begin(), xml.begin() + 5), "<?xml");
    EXPECT_EQ(KxValue::fromPropertyList(xml), spelled);
}

// XML for other readers: four-digit years, the sign of -0.0, a carriage return that survives
// line-end handling; and the years written with fewer digits before still read.
TEST(KxValue, XmlIsWrittenForOtherReaders)
{
    const double year36 = -62000000000.0;  // 0036-04-19T09:46:40Z
    const double year999 = -31588617600.0; // 0999-12-31T00:00:00Z
    const KxValue value = KxValue::Array{KxValue::date(year36), KxValue::date(year999), -0.0, 1.0, 0.1, "a\rb"};
    const std::vector<uint8_t> bytes = value.toPropertyList(Format::Xml);
    const std::string xml(bytes.begin(), bytes.end());
    for (const char* written : {"<date>0036-04-19T09:46:40Z</date>", "<date>0999-12-31T00:00:00Z</date>",
                                "<real>-0.0</real>", "<real>1.0</real>", "<real>0.1</real>", "<string>a&#13;b</string>"})
        EXPECT_NE(xml.find(written), std::string::npos) << written;
    const KxValue back = KxValue::fromPropertyList(bytes);
    EXPECT_EQ(back, value);
    EXPECT_TRUE(std::signbit(back[2].doubleValue()));

    EXPECT_EQ(KxValue::fromPropertyList(std::string_view(xmlList("<date>36-04-19T09:46:40Z</date>"))).dateValue(),
              year36);
}

TEST(KxValue, MalformedUtf8IsRepairedSoThatWhatIsWrittenReadsBack)
{
    KxValue value;
    value.set("name", "a\xff" "b");
    value.set("k\xc3", 1);
    const std::string replaced = "\xef\xbf\xbd";
    for (Format format : {Format::Xml, Format::Binary}) {
        KxValue back = KxValue::fromPropertyList(value.toPropertyList(format));
        EXPECT_EQ(back["name"].stringValue(), "a" + replaced + "b");
        EXPECT_EQ(back["k" + replaced].intValue(), 1);
    }
    // A binary list whose one object is a one-byte string holding 0xff: header, object,
    // offset table, trailer (sizes 1 and 1, one object, top 0, table at 10).
    const uint8_t binary[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0x51, 0xff, 8,
                              0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};
    EXPECT_EQ(KxValue::fromPropertyList(binary).stringValue(), replaced);
}

TEST(KxValue, NullCannotBeWritten)
{
    LogCapture log;
    KxValue withNull;
    withNull.append(1);
    withNull.append(KxValue());
    EXPECT_TRUE(withNull.toPropertyList().empty());
    EXPECT_TRUE(KxValue().toPropertyList(Format::Binary).empty());
    EXPECT_TRUE(log.hasError("null"));
}

TEST(KxValue, WritesAndReadsFiles)
{
    TempDir dir;
    KxValue value = everyKind();
    ASSERT_TRUE(value.writeToFile(dir.file("a.plist")));
    ASSERT_TRUE(value.writeToFile(dir.file("b.plist"), Format::Binary));
    EXPECT_EQ(KxValue::fromPropertyListFile(dir.file("a.plist")), value);
    EXPECT_EQ(KxValue::fromPropertyListFile(dir.file("b.plist")), value);

    LogCapture log;
    EXPECT_TRUE(KxValue::fromPropertyListFile(dir.file("missing.plist")).isNull());
    EXPECT_FALSE(value.writeToFile(dir.file("no/such/folder.plist")));
    EXPECT_EQ(log.errors().size(), 2u);
}

} // namespace
