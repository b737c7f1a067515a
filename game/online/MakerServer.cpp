/*
 * Resolves the server's base address from the user defaults and appends request paths to it. The
 * default address is used when the setting is empty, is not an http or https URL, or carries a
 * query or fragment.
 */
#include "MakerServer.h"

#include "platform/HttpClient.h"
#include "platform/KxLog.h"
#include "platform/UserDefaults.h"

std::string MakerServer::baseURL()
{
    std::string base = platform::UserDefaults::standardUserDefaults().stringForKey(kBaseSetting);
    if (base.empty())
        return kDefaultBase;
    if (!platform::HttpClient::isSupportedURL(base) || base.find_first_of("?#") != std::string::npos) {
        KXLOGERROR("The setting %s is not an http or https address; using %s", kBaseSetting, kDefaultBase);
        return kDefaultBase;
    }
    while (base.back() == '/')
        base.pop_back();
    return base;
}

std::string MakerServer::urlForPath(const std::string& path)
{
    return baseURL() + path;
}
