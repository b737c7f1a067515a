// The two ways an object can take touches from the touch dispatcher.
//
// A standard delegate gets, per phase, the set of touches left after the targeted delegates.
// A targeted delegate gets one touch at a time: kxTouchBegan claims the touch by returning
// true, and only a claimed touch is followed by its moved, ended and cancelled phases.
// The optional operations do nothing unless overridden, so the dispatcher calls them all.
//
// Both derive virtually from KxTouchDelegate, the identity the dispatcher registers and
// removes: an object that is both kinds (a layer) is one delegate. A delegate that is a
// KxObject is retained while it is registered; any other must outlive its registration.
#pragma once

#include "platform/Event.h"
#include "platform/Touch.h"

class KxTouchDelegate {
public:
    virtual ~KxTouchDelegate() = default;
};

class KxStandardTouchDelegate : public virtual KxTouchDelegate {
public:
    virtual void kxTouchesBegan(const platform::TouchSet&, const platform::Event&) {}
    virtual void kxTouchesMoved(const platform::TouchSet&, const platform::Event&) {}
    virtual void kxTouchesEnded(const platform::TouchSet&, const platform::Event&) {}
    virtual void kxTouchesCancelled(const platform::TouchSet&, const platform::Event&) {}
};

class KxTargetedTouchDelegate : public virtual KxTouchDelegate {
public:
    virtual bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) = 0;
    virtual void kxTouchMoved(platform::Touch*, const platform::Event&) {}
    virtual void kxTouchEnded(platform::Touch*, const platform::Event&) {}
    virtual void kxTouchCancelled(platform::Touch*, const platform::Event&) {}
};
