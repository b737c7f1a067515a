// ConnectionManager: network checks and the push-token registration. Stand-in until the online services are
// built: no network is ever found and no token is sent.
// One shared instance. Main thread only.
#pragma once

#include <string>

#include "platform/KxObject.h"

class ConnectionManager : public KxObject {
public:
    static ConnectionManager* getSingleton();

    bool isInternetAvailable() const { return false; }

    // Registers the push token with the maker's server.
    void sendMyPushToken(const std::string&, bool) {}
};
