// FacebookHandler: facebook publishing. Stand-in until the online services are built: no session exists yet.
// One shared instance. Main thread only.
#pragma once

#include "platform/KxObject.h"

class FacebookHandler : public KxObject {
public:
    static FacebookHandler* getSingleton();

    // Creates the session and tries to resume a stored one.
    void initSession() {}

    // Shows the log-in or log-out button, as the session stands.
    void setCorrectButton() {}

    // Posts about the pack just unlocked (the pack index as a float).
    void publishToFBWithScore(float) {}
};
