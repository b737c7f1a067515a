#include "FacebookHandler.h"

#include "platform/KxSingleton.h"

FacebookHandler* FacebookHandler::getSingleton()
{
    return KxSingleton<FacebookHandler>::shared();
}
