// ActivityIndicator: the large white spinning indicator, 37 x 37 points, placed by its
// centre: twelve spokes round the centre, fading behind the leading one. While it animates
// the lead moves on one spoke every twelfth of a second on a timer of the main run loop, so
// it spins while the director is paused (and under the fake clock in tests). Stopped, it
// hides when hidesWhenStopped. Main thread only.
#pragma once

#include <vector>

#include "engine/core/KxLayerColor.h"
#include "engine/core/KxNode.h"
#include "platform/Timer.h"

class ActivityIndicator : public KxNode {
public:
    static constexpr int kSpokes = 12;
    static constexpr double kStepTime = 1.0 / kSpokes;
    static constexpr float kSize = 37;

    // Stopped and hidden.
    static KxRef<ActivityIndicator> whiteLarge();
    ~ActivityIndicator() override;

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_ != nullptr; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    // The leading spoke, 0 to 11, clockwise from the top.
    int lead() const { return lead_; }

private:
    void showLead();

    std::vector<KxRef<KxLayerColor>> spokes_;
    KxRef<platform::Timer> timer_;
    int lead_ = 0;
    bool hidesWhenStopped_ = true;
};
