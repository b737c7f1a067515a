// The desktop window: an SDL window with an OpenGL ES 1.1 context in which the game's
// portrait framebuffer (Surface) is shown turned a quarter turn, so that the game, laid out
// landscape-left, stands upright in a 480 x 320 (times the scale) window. The window may be
// resized; the picture keeps its aspect ratio between black bars.
//
// Main thread only. SDL video is started by create() and stopped with the last window.
#pragma once

#include <memory>
#include <string>

#include "GLContext.h"
#include "KxGeometry.h"
#include "Presentation.h"
#include "Surface.h"

struct SDL_Window;

namespace platform {

class Window final : public GLContext {
public:
    // Opens the window for a device of deviceSize points (portrait) at the given scale, with
    // its context current and the GL extension entry points loaded. Null, with a logged
    // error, when there is no display or no OpenGL ES 1.1.
    static std::unique_ptr<Window> create(const std::string& title, KxSize deviceSize, int scale);
    ~Window() override;

    bool makeCurrent() override;
    bool isCurrent() const override;

    // Shows the surface's picture and swaps the window's buffers. The GL state it touches
    // (the bound framebuffer included) is as it was afterwards. The window opens hidden and
    // appears with the first picture presented.
    void present(Surface& surface);

    // The window as the mouse and fingers see it (window coordinates).
    Presentation presentation() const;
    // The window as the GL draws it (drawable pixels).
    Presentation drawablePresentation() const;
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    KxSize deviceSize_;
    bool shown_ = false;
};

} // namespace platform
