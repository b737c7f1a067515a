#include "OpenFeintHandler.h"

#include "platform/KxLog.h"
#include "platform/KxSingleton.h"

OpenFeintHandler* OpenFeintHandler::getSingleton()
{
    return KxSingleton<OpenFeintHandler>::shared();
}

void OpenFeintHandler::sendAchievement(const std::string& achievement)
{
    KXLOG("SENDING ACHIEVEMENT : %s", achievement.c_str());
}
