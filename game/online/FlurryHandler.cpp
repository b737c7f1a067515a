#include "FlurryHandler.h"

#include "platform/KxSingleton.h"

FlurryHandler* FlurryHandler::getSingleton()
{
    return KxSingleton<FlurryHandler>::shared();
}
