// OpenFeintHandler: the social-gaming service. Stand-in until the online services are built: nothing is
// initialised; an achievement is only announced on the console.
// One shared instance. Main thread only.
#pragma once

#include <string>

#include "platform/KxObject.h"

namespace platform {
class Window;
}

class OpenFeintHandler : public KxObject {
public:
    static OpenFeintHandler* getSingleton();

    // Initialises the service, presenting over the window.
    void initOpenfeintWithWindow(platform::Window*) {}

    // Prints "SENDING ACHIEVEMENT : <identifier>" and unlocks the achievement.
    void sendAchievement(const std::string& achievement);
};
