// FlurryHandler: the game's analytics events. It starts the analytics client's session with
// the application key (the setting "analytics.key", game/services/AnalyticsService), with
// reports also sent when the application closes, and logs the game's named events, each a
// fixed name with no parameters. The game never waits for the client nor reads a result.
//
// One shared instance. Main thread only.
#pragma once

#include <string>

#include "platform/KxObject.h"

class FlurryHandler : public KxObject {
public:
    // Every event the game logs.
    static constexpr const char* kEventGameCenterClicked = "Game Center clicked";
    static constexpr const char* kEventEmailSent = "EMAIL sent";
    static constexpr const char* kEventRecommended = "Recommended";
    static constexpr const char* kEventPelloru2Popup = "PELLORU2 - POPUP";
    static constexpr const char* kEventBannerClicked = "BANNER Clicked";

    static FlurryHandler* getSingleton();

    // Starts the analytics session.
    void initFlurry();
    // Logs an event of that name.
    void registerEvent(const std::string& name);
};
