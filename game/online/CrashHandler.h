// CrashHandler: hands crash reporting to the crash-report uploader (game/services/
// CrashReporter), which turns crash capture on and sends the report of an earlier run's crash
// to the maker's server ("/crashReports/crash_v200.php") on its own. The handler is the
// uploader's delegate and only notes the upload's connection on the console.
//
// One shared instance. Main thread only.
#pragma once

#include "game/services/CrashReporter.h"
#include "platform/KxObject.h"

class CrashHandler : public KxObject, public CrashReporterDelegate {
public:
    static CrashHandler* getSingleton();
    // Drops the handler (and makes the uploader forget it), so that tests start clean.
    static void purgeSingleton();

    // Starts the uploader: the endpoint, this handler as delegate, no feedback to the player.
    void startCrashReport();

    void connectionOpened() override;
    void connectionClosed() override;
};
