#include "NewsHandler.h"

#include "engine/core/KxDirector.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"

NewsHandler* NewsHandler::getSingleton()
{
    return KxSingleton<NewsHandler>::shared();
}

void NewsHandler::initWithVC(platform::Window*, bool, bool, bool) {}

void NewsHandler::hideAll()
{
    KXLOG("NewsHandler :: hideAll -- RESUMING DIRECTOR!");
    KxDirector::sharedDirector()->resume();
}
