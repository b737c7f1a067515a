// ReviewHelper: the review prompt. Stand-in until the online services are built: launches are not counted yet.
// One shared instance. Main thread only.
#pragma once

#include "platform/KxObject.h"

class ReviewHelper : public KxObject {
public:
    static ReviewHelper* getSingleton();

    // Counts the launch and asks for a review every n launches.
    void initReviewAfter(int) {}
    // The player accepted the review request: marked, reported and the store's page opened.
    void toReview() {}
};
