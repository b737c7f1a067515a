// The maker's feeds through the news and alert parsers (a document is either refused with no
// result, or the result holds only the parser's whitelisted names with text values) and the
// banner parser (values hold no white space; it stops after 100 blocks).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/online/AlertParser.h"
#include "game/online/NewsParser.h"
#include "game/online/vantorXMLParser.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

template <class Parser>
void check(const uint8_t* data, size_t size)
{
    KxRef<Parser> parser = kxMake<Parser>();
    parser->init();
    const bool read = parser->parseXMLfromData({data, size});
    const KxValue& result = parser->resultDict();
    if (result.isNull())
        return;
    if (!read || !result.isDictionary() || parser->parsedObjects() > parser->maxParsableObjects() + 1)
        std::abort();
    for (const auto& [name, value] : result.dictionaryValue())
        if (!parser->shouldParse(name) || !value.isString())
            std::abort();
}

void checkBanner(const uint8_t* data, size_t size)
{
    KxRef<vantorXMLParser> parser = kxMake<vantorXMLParser>();
    parser->setupForGame("Quorbit");
    const bool read = parser->parseXMLfromData({data, size});
    if (read == parser->malformed() || parser->parsedObjects() > vantorXMLParser::kMaxObjectsForParsing)
        std::abort();
    for (const std::string* value : {&parser->bannerURL(), &parser->bannerURLRetina(), &parser->appURL()})
        if (value->find_first_of(" \t\r\n") != std::string::npos)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    check<NewsParser>(data, size);
    check<AlertParser>(data, size);
    checkBanner(data, size);
    return 0;
}
