/*
 * Sets up the news feed parser: the base setup first, then the nine value names it reads from each
 * block.
 */
#include "NewsParser.h"

#include "platform/KxLog.h"

void NewsParser::init()
{
    vantorParser::init();
    KXLOG("NewsParser initialized");
}

void NewsParser::initializeParsedNames()
{
    KXLOG("NewsParser :: initializeParsedNames");
    setItemsArray({"enabled", "version", "msg", "optionalButton", "optButtonType", "graphicSD", "graphicHD", "url",
                   "type"});
}
