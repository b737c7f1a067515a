/*
 * Implements NetTest. SetUp points the folders at fresh directories, purges the network singletons
 * and the defaults, then stores the loopback server's base URL, records opened URLs, marks the
 * network reachable and starts capturing the log. TearDown undoes these and leaves the network
 * unreachable.
 */
#include "NetFixture.h"

#include <algorithm>

#include "game/online/ConnectionManager.h"
#include "game/online/FlurryHandler.h"
#include "game/online/MakerServer.h"
#include "game/services/AnalyticsService.h"
#include "platform/Folders.h"
#include "platform/KxSingleton.h"
#include "platform/Overlay.h"
#include "platform/Reachability.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

namespace {

void purgeNet()
{
    KxSingleton<ConnectionManager>::purge();
    KxSingleton<FlurryHandler>::purge();
    AnalyticsService::purgeSharedService();
    platform::Overlay::purgeShared();
    platform::UserDefaults::resetStandardUserDefaults();
}

} // namespace

void NetTest::SetUp()
{
    platform::setDocumentsFolder(documents_.path());
    platform::setConfigFolder(config_.path());
    purgeNet();
    // Written after the purge, since resetting the standard defaults would drop it.
    platform::UserDefaults::standardUserDefaults().setObject(server_.baseUrl(), MakerServer::kBaseSetting);
    platform::UrlOpener::shared().setRecording(true);
    setOnline(true);
    log_.emplace();
}

void NetTest::TearDown()
{
    log_.reset();
    purgeNet();
    setOnline(false);
    platform::UrlOpener::shared().setRecording(false);
    platform::setDocumentsFolder("");
    platform::setConfigFolder("");
}

void NetTest::setOnline(bool online)
{
    // Zero flags means not reachable.
    platform::Reachability::overrideFlags(online ? platform::Reachability::kReachable : 0u);
}

bool NetTest::logged(const std::string& line) const
{
    // Matches whole lines exactly.
    return std::find(consoleLines().begin(), consoleLines().end(), line) != consoleLines().end();
}
