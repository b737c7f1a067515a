// MakerServer: where the maker's web server is and the paths the game uses on it. The
// server's address is the setting "server.base" in the user defaults (an http or https URL,
// no trailing "/"); without one, or with one that is not such a URL (logged), it is
// kDefaultBase, a loopback address.
//
// Main thread only (it reads the standard user defaults).
#pragma once

#include <string>

class MakerServer {
public:
    static constexpr const char* kBaseSetting = "server.base";
    static constexpr const char* kDefaultBase = "http://127.0.0.1:8642";

    static constexpr const char* kNewsFeedPath = "/banners/news.xml";
    static constexpr const char* kAlertFeedPath = "/linker/alert/alerts.xml";
    static constexpr const char* kBannerFeedPath = "/linker/add/news.xml";
    static constexpr const char* kPushTokenPath = "/pehap/token";
    static constexpr const char* kPushTokenDevelopmentPath = "/pehap/tokenDEV";
    static constexpr const char* kCrashReportPath = "/crashReports/crash_v200.php";
    static constexpr const char* kFacebookLogoPath = "/FB_assets/logo_Quorbit75.png";
    static constexpr const char* kMailPicturePath = "/ads/QBmail.png";

    // The server's address from the setting.
    static std::string baseURL();
    // The address of a path on the server (the path starts with "/").
    static std::string urlForPath(const std::string& path);
};
