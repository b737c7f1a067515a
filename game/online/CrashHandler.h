// CrashHandler: crash-report hand-off. Stand-in until the online services are built: no report is sent yet.
// One shared instance. Main thread only.
#pragma once

#include "platform/KxObject.h"

class CrashHandler : public KxObject {
public:
    static CrashHandler* getSingleton();

    // Hands any pending crash report to the upload.
    void startCrashReport() {}
};
