// What the engine's view implements to receive touches: one call per phase change with the
// touches that changed (the window tracks a single touch, so a set holds one) and the event.
#pragma once

#include "Event.h"
#include "Touch.h"

namespace platform {

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual void touchesBegan(const TouchSet& touches, const Event& event) = 0;
    virtual void touchesMoved(const TouchSet& touches, const Event& event) = 0;
    virtual void touchesEnded(const TouchSet& touches, const Event& event) = 0;
    virtual void touchesCancelled(const TouchSet& touches, const Event& event) = 0;
};

} // namespace platform
