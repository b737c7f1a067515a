// What the game implements to follow the application's life: launched, active (in front,
// taking input), inactive (focus elsewhere), background (minimised), terminating.
// Every call is optional. The application is passed along as the platform does.
// Push notifications: the answer to Application::registerForRemoteNotificationTypes (a
// token, or the reason there is none) and each notification received while running.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KxValue.h"

namespace platform {

class Application;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                            const std::vector<uint8_t>&)
    {
    }
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string&) {}
    virtual void applicationDidReceiveRemoteNotification(Application&, const KxValue&) {}
};

} // namespace platform
