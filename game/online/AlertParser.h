// AlertParser: the parser of the alert feed: block element "alert", and the alert values
// ("enabled", "ver", "title", "msg", "optional", "optButtonTitle", "optAppLink").
#pragma once

#include "vantorParser.h"

class AlertParser : public vantorParser {
public:
    void init() override;
    void initializeParsedNames() override;

protected:
    void parserDidEndDocument() override;
};
