// ReviewHelper: asks the player every few launches to review the game in the application
// store, and remembers the answer. Launches are counted in the user defaults; at a multiple
// of the interval, online, the dialog layer shows the review request; once the player has
// accepted, nothing is asked again but the review achievement is reported at every launch.
// It also holds a one-time cross-promotion alert for the maker's other game, which nothing in
// the game shows.
//
// One shared instance. Main thread only; the user defaults are synchronised after each change.
#pragma once

#include "platform/AlertView.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class ReviewHelper : public KxObject, public platform::AlertViewDelegate {
public:
    static constexpr const char* kReviewCountKey = "review count";
    static constexpr const char* kReviewAcceptedKey = "review accepted";
    static constexpr const char* kPelloru2ShownKey = "pelloru 2 shown v2";
    // The store's review page of this game.
    static constexpr const char* kReviewPageURL =
        "https://apps.example.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
        "?id=404000101&onlyLatestVersion=true&pageNumber=0&sortOrdering=1&type=Purple+Software";

    static ReviewHelper* getSingleton();
    static void purgeSingleton();

    // Counts this launch and, every n launches, asks (see above).
    void initReviewAfter(int n);
    // The review request, when the network is there.
    void showReviewDialog();
    // The player accepts: marked, reported to Game Center, the store's review page opened.
    void toReview();

    // The cross-promotion alert, at most once ever.
    void showPelloru2Dialog();
    // Opens the other game's store page.
    void toPelloru2();
    // "Get It!" on the cross-promotion alert logs the event and opens its page.
    void alertView(platform::AlertView* alertView, int clickedButtonAtIndex) override;

    int appLaunchCounter() const { return appLaunchCounter_; }

private:
    // The cross-promotion alert while it is shown.
    KxRef<platform::AlertView> pelloru2Dialog_;
    int appLaunchCounter_ = 0;
};
