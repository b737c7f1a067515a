// GameCenterHandler: game Center achievements. Stand-in until the online services are built: authentication,
// the pending queue and its saving do nothing yet.
// One shared instance. Main thread only.
#pragma once

#include "platform/KxObject.h"

class GameCenterHandler : public KxObject {
public:
    static GameCenterHandler* getSingleton();

    // Authenticates the local player where Game Center is available.
    void initAuthentication() {}

    // Sends the pending achievements of an authenticated player, else authenticates.
    void handleAuthentication() {}

    // Stores the pending achievements in the user defaults.
    void savePendingAchievementData() {}
};
