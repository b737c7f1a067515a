/*
 * Reads and writes named flags and counters in the standard user defaults, keyed by the given
 * name, logging each access.
 */
#include "DataHandler.h"

#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/UserDefaults.h"

DataHandler* DataHandler::getSingleton()
{
    return KxSingleton<DataHandler>::shared();
}

bool DataHandler::getBoolForEvent(const std::string& name)
{
    const bool value = platform::UserDefaults::standardUserDefaults().boolForKey(name);
    KXLOG("getBoolForEvent : %s\t= %d\n", name.c_str(), int(value));
    return value;
}

int DataHandler::getCounterForEvent(const std::string& name)
{
    const int value = int(platform::UserDefaults::standardUserDefaults().integerForKey(name));
    KXLOG("getCounterForEvent : %s\t= %d\n", name.c_str(), value);
    return value;
}

void DataHandler::setBoolForEvent(const std::string& name, bool value)
{
    KXLOG("setBoolForEvent : %s\t= %d\n", name.c_str(), int(value));
    platform::UserDefaults::standardUserDefaults().setBool(value, name);
}

void DataHandler::increaseCounterForEvent(const std::string& name)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Read, add one, write back; a never-written counter reads 0, so the first increase stores 1.
    const int value = int(defaults.integerForKey(name)) + 1;
    defaults.setInteger(value, name);
    KXLOG("increased counter : %s to [%d]\n", name.c_str(), value);
}
