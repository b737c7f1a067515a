// One touch at one moment, as the gesture manager records it: where it is (engine
// coordinates, origin bottom left), the platform touch it describes (kept, so that its
// identity cannot pass to a later touch) and the identifier the gesture manager gave it.
// Its release is logged at the detail level.
#pragma once

#include <string>
#include <utility>

#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/Touch.h"

class TouchInfo : public KxObject {
public:
    TouchInfo(KxPoint pos, platform::Touch* touch) : pos_(pos), myTouch_(touch) {}
    ~TouchInfo() override;

    KxPoint pos() const { return pos_; }
    void setPos(KxPoint pos) { pos_ = pos; }
    platform::Touch* myTouch() const { return myTouch_.get(); }
    void setMyTouch(platform::Touch* touch) { myTouch_ = touch; }
    const std::string& myID() const { return myID_; }
    void setMyID(std::string id) { myID_ = std::move(id); }

private:
    KxPoint pos_;
    KxRef<platform::Touch> myTouch_;
    std::string myID_;
};
