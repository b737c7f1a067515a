/*
 * Sets up the alert feed's parser: base setup first, then the block name "alert", the item names
 * to collect, and a log once a result exists.
 */
#include "AlertParser.h"

#include "platform/KxLog.h"

void AlertParser::init()
{
    vantorParser::init();
    setParsableBlockName("alert");
}

void AlertParser::initializeParsedNames()
{
    setItemsArray({"enabled", "ver", "title", "msg", "optional", "optButtonTitle", "optAppLink"});
}

void AlertParser::parserDidEndDocument()
{
    if (!resultDict().isNull())
        KXLOG("AlertParser :: resultDict CREATED SUCCESSFULLY!");
}
