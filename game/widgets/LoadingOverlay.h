// LoadingOverlay: the full-screen loading picture drawn over whatever scene runs, as the
// director's notification node, with the large white activity indicator at the screen's
// centre. While it is visible it takes every touch before anything else; hidden, it lets
// them through (its indicator may go on spinning, unseen, until it shows again).
#pragma once

#include <string>

#include "engine/core/KxLayer.h"
#include "game/widgets/ActivityIndicator.h"

class LoadingOverlay : public KxLayer {
public:
    // Hidden, installed as the director's notification node and registered for touches. The
    // picture is a landscape resource ("Loading.png") drawn as it is, or with portrait set a
    // portrait one ("Default.png") drawn as the portrait screen shows it.
    static KxRef<LoadingOverlay> overlay(const std::string& picture, bool portrait);
    // Leaves the director and the touch dispatcher; the indicator stops.
    void remove();

    ActivityIndicator* indicator() const { return indicator_.get(); }

    bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) override;

private:
    KxRef<ActivityIndicator> indicator_;
};
