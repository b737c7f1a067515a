// NewsParser: the parser of the news feed: block element "news", and the news values
// ("enabled", "version", "msg", "optionalButton", "optButtonType", "graphicSD", "graphicHD",
// "url", "type").
#pragma once

#include "vantorParser.h"

class NewsParser : public vantorParser {
public:
    void init() override;
    void initializeParsedNames() override;
};
