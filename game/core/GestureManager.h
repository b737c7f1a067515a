// Turns swipes into moves. The play layer passes each touch's beginning and end, located in
// engine coordinates by the director's convertToGL; when a touch ends, the movement from its
// beginning decides: at least 20 points along either axis
// makes a swipe along the longer axis, shorter or exactly diagonal movement does nothing. The
// direction goes to the swipe receiver (the head-up display) unless the level is over.
// Touches are told apart by the identity of their platform touch object. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SwipeReceiver.h"
#include "TouchInfo.h"

class GestureManager : public KxObject {
public:
    // The shortest movement, in points along one axis, that makes a swipe.
    static constexpr float kSwipeThreshold = 20;

    GestureManager();

    static GestureManager* getSingleton();
    // Drops the shared instance, so that tests start clean.
    static void purgeSingleton();

    // Not kept; the game scene clears it when the head-up display goes.
    void setSwipeReceiver(SwipeReceiver* receiver) { receiver_ = receiver; }
    SwipeReceiver* swipeReceiver() const { return receiver_; }
    // Answers whether the level was won or lost, when no swipe may move the player.
    void setLevelOverCheck(std::function<bool()> check) { levelOver_ = std::move(check); }

    void onTouch(platform::Touch* touch);
    void onMove(platform::Touch* touch);
    void onRelease(platform::Touch* touch);
    // A cancelled touch is forgotten without a move.
    void onCancel(platform::Touch* touch);

    void determineSwipeFor(platform::Touch* touch);
    void cleanupTouchInfoFor(platform::Touch* touch);
    // The identifier of the touch: that of its beginning, or a new one.
    std::string obtainIDFor(const TouchInfo* info);
    TouchInfo* obtainTouchedForID(const std::string& id) const;
    TouchInfo* obtainReleasedForID(const std::string& id) const;
    void cleanup();

    const std::vector<KxRef<TouchInfo>>& touched() const { return touched_; }
    const std::vector<KxRef<TouchInfo>>& released() const { return released_; }

private:
    // A new record of the touch where it is now, with its identifier.
    KxRef<TouchInfo> touchInfoFor(platform::Touch* touch);
    void send(int direction);

    std::vector<KxRef<TouchInfo>> touched_;
    std::vector<KxRef<TouchInfo>> released_;
    int ID_ = 0;
    SwipeReceiver* receiver_ = nullptr;
    std::function<bool()> levelOver_;
};
