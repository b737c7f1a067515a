// ZOLTAlert: a one-time alert that advertises the Zolterra app-promotion service and, when the
// player agrees ("Get App!"), opens the service's download page for this game (the device's
// identifier and the game's identifier at the service in the query). Shown at most once per
// installation ("ZOLTShown" in the user defaults). Nothing in the game makes one.
//
// The service's address is the user-defaults setting "promotion.base". Whatever the button,
// closing the alert reports the install to the service ("/cpi.php", the same query) from a
// worker thread; its answer is ignored. The object keeps itself alive while its alert is
// shown. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/AlertView.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class ZOLTAlert : public KxObject, public platform::AlertViewDelegate {
public:
    static constexpr const char* kShownKey = "ZOLTShown";
    static constexpr const char* kBaseKey = "promotion.base";
    static constexpr const char* kDefaultBase = "http://127.0.0.1:8081";

    static KxRef<ZOLTAlert> alertWithNumber(int64_t appId);
    void initWithNumber(int64_t appId);

    // Shows the alert unless it was shown before, and remembers that it was.
    void zoltAlert();
    // "Get App!" (1) opens the download page; "No Thanks" (0) nothing.
    void alertView(platform::AlertView* alertView, int clickedButtonAtIndex) override;

    // The download page of the game: "<base>/getapp.php?udid=...&appid=...".
    std::string downloadPage() const;
    // The install report, "<base>/cpi.php?udid=...&appid=...", requested in the background.
    std::string trackingPage() const;
    void track();

    int64_t appId() const { return appId_; }
    void setAppId(int64_t appId) { appId_ = appId; }

private:
    std::string servicePage(const char* path) const;

    int64_t appId_ = 0;
    // Held while the alert is shown: the alert does not keep its delegate.
    KxRef<ZOLTAlert> shown_;
};
