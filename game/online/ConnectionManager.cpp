#include "ConnectionManager.h"

#include "platform/KxSingleton.h"

ConnectionManager* ConnectionManager::getSingleton()
{
    return KxSingleton<ConnectionManager>::shared();
}
