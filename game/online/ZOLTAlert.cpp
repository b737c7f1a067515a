/*
 * A one-shot promotional alert: zoltAlert shows it once per installation and keeps the object
 * alive through shown_, and the alert's answer opens the download page on the second button and
 * always sends a background tracking request.
 */
#include "ZOLTAlert.h"

#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

KxRef<ZOLTAlert> ZOLTAlert::alertWithNumber(int64_t appId)
{
    KxRef<ZOLTAlert> alert = kxMake<ZOLTAlert>();
    alert->initWithNumber(appId);
    return alert;
}

void ZOLTAlert::initWithNumber(int64_t appId)
{
    appId_ = appId;
}

void ZOLTAlert::zoltAlert()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (defaults.boolForKey(kShownKey))
        return;
    platform::AlertView::alertWithTitle("Another Great Zolterra App",
                                        "Want more top paid apps for free? Download the Zolterra App!", this,
                                        "No Thanks", {"Get App!"})
        ->show();
    shown_ = this;
    // The flag is set right after showing, so a later call returns early even before this alert is
    // answered.
    defaults.setBool(true, kShownKey);
}

std::string ZOLTAlert::servicePage(const char* path) const
{
    std::string base = platform::UserDefaults::standardUserDefaults().stringForKey(kBaseKey);
    if (base.empty())
        base = kDefaultBase;
    // For base B, path "/cpi.php" and appId 42 this gives B/cpi.php?udid=<device id>&appid=42.
    return base + path + "?udid=" + platform::Device::currentDevice().uniqueIdentifier() +
           "&appid=" + std::to_string(appId_);
}

std::string ZOLTAlert::downloadPage() const
{
    return servicePage("/getapp.php");
}

std::string ZOLTAlert::trackingPage() const
{
    return servicePage("/cpi.php");
}

void ZOLTAlert::track()
{
    platform::HttpRequest request;
    request.url = trackingPage();
    // No callback is given, so the answer is never read.
    platform::HttpClient::sendAsync(std::move(request), nullptr);
}

void ZOLTAlert::alertView(platform::AlertView*, int clickedButtonAtIndex)
{
    // Held until this answer is over.
    KxRef<ZOLTAlert> keep = std::move(shown_);
    if (clickedButtonAtIndex == 1)
        platform::UrlOpener::shared().openURL(downloadPage());
    track();
}
