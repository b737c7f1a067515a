// NewsHandler: the news feed shown over the game. Stand-in until the online services are built: there are
// no news views yet, so hiding them only resumes the director, which the play scene relies on.
// One shared instance. Main thread only.
#pragma once

#include "platform/KxObject.h"

namespace platform {
class Window;
}

class NewsHandler : public KxObject {
public:
    static NewsHandler* getSingleton();

    // Keeps the window over which news is shown and the tablet, landscape and top-space flags.
    void initWithVC(platform::Window*, bool useIpad, bool useLandscape, bool useTop);

    // Refreshes the news after a launch.
    void handleAppLaunch() {}

    // Refreshes the news after a push notification.
    void handleAppNotification() {}

    // Hides every news view and resumes the director.
    void hideAll();
};
