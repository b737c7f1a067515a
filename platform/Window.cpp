/*
 * present saves the GL state the game may have set and draws the surface's colour texture, turned
 * a quarter turn, into the letterboxed picture rect of the window's framebuffer. It then swaps and
 * puts the saved state back. create starts SDL video and asks for a double-buffered ES 1.1
 * context. It opens a hidden window whose width and height are the device's portrait height and
 * width, then makes the context current and loads the extensions.
 */
#include "Window.h"

#include <SDL.h>

#include <cmath>

#include "GLExtensions.h"
#include "KxLog.h"

namespace platform {

namespace {

// Client-side arrays and capabilities the presentation changes and puts back.
constexpr GLenum kArrays[] = {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY};
// Each listed capability's on or off state is saved and restored; drawTurned turns them all off.
constexpr GLenum kCapabilities[] = {GL_TEXTURE_2D, GL_BLEND,    GL_DEPTH_TEST, GL_SCISSOR_TEST,
                                    GL_ALPHA_TEST, GL_CULL_FACE, GL_LIGHTING,   GL_FOG,
                                    GL_STENCIL_TEST, GL_DITHER};

// save pushes both matrix stacks and restore pops them, so each save needs exactly one restore.
struct SavedState {
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    GLint matrixMode = GL_MODELVIEW;
    GLint texture = 0;
    GLint activeTexture = GL_TEXTURE0;
    GLint clientActiveTexture = GL_TEXTURE0;
    GLint arrayBuffer = 0;
    GLint textureEnvMode = GL_MODULATE;
    GLfloat clearColor[4] = {};
    GLfloat color[4] = {};
    bool arrays[std::size(kArrays)] = {};
    bool capabilities[std::size(kCapabilities)] = {};

    void save()
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActiveTexture);
        // Unit 0 is selected before the texture binding is read, so the saved binding is unit 0's,
        // the one drawTurned replaces.
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureEnvMode);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glGetFloatv(GL_CURRENT_COLOR, color);
        for (size_t i = 0; i < std::size(kArrays); ++i)
            arrays[i] = glIsEnabled(kArrays[i]);
        for (size_t i = 0; i < std::size(kCapabilities); ++i)
            capabilities[i] = glIsEnabled(kCapabilities[i]);
        // The matrices are pushed rather than read, since drawTurned loads the identity into both.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }

    void restore() const
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        // The mode is restored after the pops, which leave it at modelview.
        glMatrixMode(GLenum(matrixMode));
        for (size_t i = 0; i < std::size(kCapabilities); ++i)
            capabilities[i] ? glEnable(kCapabilities[i]) : glDisable(kCapabilities[i]);
        for (size_t i = 0; i < std::size(kArrays); ++i)
            arrays[i] ? glEnableClientState(kArrays[i]) : glDisableClientState(kArrays[i]);
        glColor4f(color[0], color[1], color[2], color[3]);
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureEnvMode);
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        // Bound while unit 0 is still active, before the saved units are put back.
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glClientActiveTexture(GLenum(clientActiveTexture));
        glActiveTexture(GLenum(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        // The game's framebuffer is rebound last.
        glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(framebuffer));
    }
};

// Draws the portrait texture over the current viewport turned a quarter turn: the window's
// left edge shows the portrait top, its bottom edge the portrait left.
void drawTurned(GLuint texture)
{
    // The strip spans the whole viewport. The bottom-left corner samples texture (0,1) and the
    // bottom-right samples (0,0), which gives the quarter turn.
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat texCoords[] = {0, 1, 0, 0, 1, 1, 1, 0};
    for (GLenum capability : kCapabilities)
        glDisable(capability);
    for (GLenum array : kArrays)
        glDisableClientState(array);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Replace mode and a white colour draw the texture's colours unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // With no buffer bound, the vertex and texture pointers below read from these static arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace

std::unique_ptr<Window> Window::create(const std::string& title, KxSize deviceSize, int scale)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        KXLOGERROR("Window: no display (%s)", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window);
    window->deviceSize_ = deviceSize;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Stops SDL making mouse events out of touches, so a touch is not handled twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A 320 x 480 portrait device at scale 2 gives a 960 x 640 window.
    const int width = int(deviceSize.height) * scale;
    const int height = int(deviceSize.width) * scale;
    window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                           SDL_WINDOW_HIDDEN);
    // Returning here destroys the Window, whose destructor calls SDL_QuitSubSystem to match the
    // init above. The failure at the first check returns before any Window exists, so nothing is
    // quit.
    if (!window->window_) {
        KXLOGERROR("Window: cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    // A quarter of the opening size: 240 x 160 at scale 2.
    SDL_SetWindowMinimumSize(window->window_, width / 4, height / 4);
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        KXLOGERROR("Window: no OpenGL ES 1.1 context (%s)", SDL_GetError());
        return nullptr;
    }
    // The frame timer paces the frames; waiting for the display as well would halve the rate
    // whenever the two drift apart.
    SDL_GL_SetSwapInterval(0);
    // loadGLExtensions needs the context current.
    if (!window->makeCurrent() || !loadGLExtensions())
        return nullptr;
    return window;
}

Window::~Window()
{
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    // One quit per Window, matching the init in create; SDL counts these and stops video with the
    // last one.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::makeCurrent()
{
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

bool Window::isCurrent() const
{
    // The null check keeps a missing context from matching a thread with no current context.
    return context_ && SDL_GL_GetCurrentContext() == context_;
}

Presentation Window::presentation() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Window coordinates; with high-DPI allowed they can differ from the drawable pixels below.
    return Presentation({float(width), float(height)}, deviceSize_);
}

Presentation Window::drawablePresentation() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return Presentation({float(width), float(height)}, deviceSize_);
}

void Window::present(Surface& surface)
{
    SavedState saved;
    saved.save();

    const Presentation shown = drawablePresentation();
    const KxSize size = shown.windowSize();
    const KxRect picture = shown.pictureRect();
    // Framebuffer 0 is the window's own.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
    glViewport(0, 0, GLsizei(size.width), GLsizei(size.height));
    // Scissoring is off so the clear blacks the whole window, bars included.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL's viewport counts from the bottom.
    const GLint x = GLint(std::lround(picture.origin.x));
    // With the drawable 640 high and a picture at y 0 that is 600 high, the bottom-based y is 640
    // - 0 - 600 = 40.
    const GLint y = GLint(std::lround(size.height - picture.origin.y - picture.size.height));
    glViewport(x, y, GLsizei(std::lround(picture.size.width)), GLsizei(std::lround(picture.size.height)));
    drawTurned(surface.colorTexture());
    if (shown_) {
        SDL_GL_SwapWindow(window_);
    } else {
        // Shown only with its first picture ready: until then it would be black for as long
        // as the start takes. The driver may draw as late as the swap, and send the picture
        // to the display as late as the next event pump, so both are done at once here.
        glFinish();
        SDL_ShowWindow(window_);
        SDL_GL_SwapWindow(window_);
        SDL_PumpEvents();
        shown_ = true;
    }

    // Restored after the swap, so the game's next frame finds its state unchanged.
    saved.restore();
}

} // namespace platform
