#include "GameCenterHandler.h"

#include "platform/KxSingleton.h"

GameCenterHandler* GameCenterHandler::getSingleton()
{
    return KxSingleton<GameCenterHandler>::shared();
}
