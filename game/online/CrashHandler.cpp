#include "CrashHandler.h"

#include "platform/KxSingleton.h"

CrashHandler* CrashHandler::getSingleton()
{
    return KxSingleton<CrashHandler>::shared();
}
