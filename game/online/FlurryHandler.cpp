/*
 * Forwards to the shared analytics client: one start-up call opens its session with the key stored
 * in the user defaults, and events pass through by name with no reply.
 */
#include "FlurryHandler.h"

#include "game/services/AnalyticsService.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/UserDefaults.h"

FlurryHandler* FlurryHandler::getSingleton()
{
    return KxSingleton<FlurryHandler>::shared();
}

void FlurryHandler::initFlurry()
{
    KXLOG("Initializing FLURRY...");
    AnalyticsService& client = AnalyticsService::sharedService();
    // The key is read from the user defaults under the service's own setting key.
    client.startSession(platform::UserDefaults::standardUserDefaults().stringForKey(AnalyticsService::kKeySetting));
    client.setSessionReportsOnCloseEnabled(true);
    KXLOG("Initializing FLURRY...DONE");
}

void FlurryHandler::registerEvent(const std::string& name)
{
    AnalyticsService::sharedService().logEvent(name);
}
