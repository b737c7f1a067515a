// An OpenGL ES 1.1 rendering context (the platform's EAGL context): the headless EGL one or
// the window's. The GL calls of a thread go to the context made current on it.
#pragma once

namespace platform {

class GLContext {
public:
    virtual ~GLContext() = default;
    // Makes this context current on the calling thread; false when the system refuses.
    virtual bool makeCurrent() = 0;
    virtual bool isCurrent() const = 0;
};

} // namespace platform
