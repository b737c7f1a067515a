// AlertHandler: an alert published on the maker's server ("/linker/alert/alerts.xml", read by
// AlertParser): a title, a message, a "Close" button and optionally a second button that opens
// a link. The feed is downloaded on a background thread at start, on returning to the
// foreground when a check is due, and after a remote notification; the alert shows when its
// "ver" differs from the stored "alert version" (always, after a notification), one at a time.
// Nothing in the game calls its entry operations.
//
// A feed that is not well-formed XML is logged and changes nothing. The thread touches no
// field: it posts the result to the main run loop. Everything else runs on the main thread.
// One shared instance.
#pragma once

#include "platform/AlertView.h"
#include "platform/KxObject.h"
#include "platform/KxValue.h"

namespace platform {
class Application;
}

class AlertHandler : public KxObject, public platform::AlertViewDelegate {
public:
    static constexpr const char* kVersionKey = "alert version";
    static constexpr double kLaunchDelay = 1.0;
    static constexpr double kRelaunchDelay = 1.5;

    static AlertHandler* getSingleton();
    // Drops the handler, so that tests start clean.
    static void purgeSingleton();

    // At start: a show-always check 1 s later when the application shows a badge (cleared),
    // else a version-dependent one.
    void handleApplicationLaunch(platform::Application* application);
    // Each return to the foreground: clears the badge and marks the handler active; online, runs
    // the check a notification left in the background, or a due version-dependent one, 1.5 s
    // later. Offline, a due check is dropped.
    void handleApplicationRelaunch(platform::Application* application);
    // A remote notification: inactive, left for the next return to the foreground; active, a
    // show-always check 1.5 s later.
    void handleNotification();

    void markActive();
    void markInactive();
    void markForRefresh();

    void spawnPersistentAlertThread();
    void spawnNormalAlertThread();
    void createAndShowPersistentAlert();
    void createAndShowVersionDependantAlert();
    // Makes the alert of the result and shows it when showAlways or its version is new and no
    // alert of this handler is on screen; the version is stored in every case.
    void createAlertFromParsedResults(const KxValue& result, bool showAlways);
    void storeAlertInformation();
    // Opens the result's "optAppLink" when the alert has its second button.
    void launchOptionalLink();

    void alertView(platform::AlertView* alertView, int clickedButtonAtIndex) override;

    const KxValue& parsedData() const { return parsedData_; }
    void setParsedData(KxValue data) { parsedData_ = std::move(data); }
    bool alertEnabled() const { return alertEnabled_; }
    void setAlertEnabled(bool enabled) { alertEnabled_ = enabled; }
    bool optionalButtonEnabled() const { return optionalButtonEnabled_; }
    void setOptionalButtonEnabled(bool enabled) { optionalButtonEnabled_ = enabled; }
    bool needsRefresh() const { return needsRefresh_; }
    void setNeedsRefresh(bool refresh) { needsRefresh_ = refresh; }
    bool isInactive() const { return isInactive_; }
    void setIsInactive(bool inactive) { isInactive_ = inactive; }
    bool notificationCame() const { return notificationCame_; }
    void setNotificationCame(bool came) { notificationCame_ = came; }
    bool alertDisplayed() const { return alertDisplayed_; }
    void setAlertDisplayed(bool displayed) { alertDisplayed_ = displayed; }

private:
    void spawnAlertThread(bool persistent);
    void schedule(bool persistent, double delay);
    void installResult(KxValue result, bool persistent);

    // A dictionary of strings, or null before the first result.
    KxValue parsedData_;
    bool alertEnabled_ = false;
    bool optionalButtonEnabled_ = false;
    bool needsRefresh_ = false;
    bool isInactive_ = true;
    bool notificationCame_ = false;
    bool alertDisplayed_ = false;
};
