// A headless OpenGL ES 1.1 context: Mesa's surfaceless EGL platform (no display server
// needed), made current without a window surface. Drawing goes to framebuffer objects
// (Surface). The EGL display is opened once per process and kept, so that making contexts
// is cheap (a fresh one per test) and the driver is never unloaded mid-run.
#pragma once

#include <memory>

#include "GLContext.h"

namespace platform {

class HeadlessContext final : public GLContext {
public:
    // A new context, current on the calling thread, with the extension entry points loaded.
    // Null, with a logged error, when EGL or the driver refuses.
    static std::unique_ptr<HeadlessContext> create();
    ~HeadlessContext() override;

    bool makeCurrent() override;
    bool isCurrent() const override;

private:
    HeadlessContext() = default;

    void* context_ = nullptr;
    void* surface_ = nullptr;
};

} // namespace platform
