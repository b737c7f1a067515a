// ModalLayer: a box over the play screen (pause, results) that takes every touch while it is
// up: a targeted touch delegate in front of every other handler that claims and swallows
// every touch, so that no swipe reaches the play layer beneath. The GL point of each touch goes
// to the box's button groups. Boxes pop in with one shape and lie on one dimming backdrop.
#pragma once

#include <climits>
#include <vector>

#include "engine/core/KxLayer.h"
#include "platform/KxGeometry.h"

class ButtonContainer;

class ModalLayer : public KxLayer {
public:
    // In front of every handler but one left free for the system.
    static constexpr int kModalPriority = INT_MIN + 1;

    ModalLayer();

    void registerWithTouchDispatcher() override;
    // Claims every touch, wherever it is.
    bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) override;
    void kxTouchMoved(platform::Touch* touch, const platform::Event& event) override;
    void kxTouchEnded(platform::Touch* touch, const platform::Event& event) override;

    // The pop-in: invisible at once, then hidden, scaled to 0, shown and, after 0.05 s,
    // scaled to 1.2, 0.95, 1.1 and 1.0 in 0.1375 s each (0.6 s in all).
    void showPopup();

    // The backdrop's look: a tiny frame blown up to cover the screen from its centre, black at
    // 95 of 255.
    template <class Node>
    static void dim(Node* backdrop)
    {
        backdrop->setPosition(KxPointMake(240, 160));
        backdrop->setScale(500);
        backdrop->setColor({0, 0, 0});
        backdrop->setOpacity(95);
    }

protected:
    // A group that gets the box's touches, after those added before. Not kept alive: the
    // groups belong to the box.
    void addTouchGroup(ButtonContainer* group) { touchGroups_.push_back(group); }
    // The replacement gets the touches in the replaced group's turn.
    void replaceTouchGroup(ButtonContainer* replaced, ButtonContainer* replacement);

private:
    std::vector<ButtonContainer*> touchGroups_;
};
