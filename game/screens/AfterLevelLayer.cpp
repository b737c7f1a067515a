#include "AfterLevelLayer.h"

#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "platform/KxLog.h"

void AfterLevelLayer::setProperMenu(int won)
{
    if (won == 1)
        FileReader::getSingleton()->performFileMaintenanceForLevel(gData::getSingleton()->currLevel());
}

void AfterLevelLayer::setProperLevelAndPackValuesAfterVictory()
{
    gData* data = gData::getSingleton();
    if (data->currLevel() < 10) {
        data->setNextPack(data->currPack());
        data->setNextLevel(data->currLevel() + 1);
    } else {
        data->setNextLevel(1);
        data->setNextPack(data->currPack() >= 8 ? 8 : data->currPack() + 1);
    }
    KXLOG("SAVING PACK:%d\tLEVEL:%d", data->nextPack(), data->nextLevel());
    data->setHasContinueValues(true);
}
