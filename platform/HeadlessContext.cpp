/*
 * Opens Mesa's surfaceless EGL display once per process, notes which of two context extensions it
 * offers, and builds OpenGL ES 1 contexts on it. create() chooses a config only when the display
 * needs one, adds a 1x1 pbuffer when a context cannot be current without a surface, makes the
 * context current and then loads the GL entry points. The destructor undoes these steps on the
 * same shared display.
 */
#include "HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <mutex>

#include "GLExtensions.h"
#include "KxLog.h"

namespace platform {

namespace {

// The opened display, or EGL_NO_DISPLAY when opening failed, plus whether contexts may be made
// without a config and made current without a surface.
struct Display {
    EGLDisplay display = EGL_NO_DISPLAY;
    bool noConfigContext = false;
    bool surfacelessContext = false;
};

bool hasExtension(EGLDisplay display, const char* name)
{
    const char* all = eglQueryString(display, EGL_EXTENSIONS);
    if (!all)
        return false;
    const size_t length = std::strlen(name);
    // Only whole space-separated names count: a hit inside a longer name that merely contains the
    // wanted one is skipped, and the search resumes past it.
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + length, name))
        if ((p == all || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

Display openDisplay()
{
    Display result;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        KXLOGERROR("EGL: eglGetPlatformDisplayEXT is not available");
        return result;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        KXLOGERROR("EGL: cannot open the surfaceless display (error 0x%04X)", eglGetError());
        return result;
    }
    result.display = display;
    result.noConfigContext = hasExtension(display, "EGL_KHR_no_config_context");
    result.surfacelessContext = hasExtension(display, "EGL_KHR_surfaceless_context");
    return result;
}

const Display& sharedDisplay()
{
    static std::once_flag once;
    static Display display;
    // A failed open is kept as well, so every later call gets the same EGL_NO_DISPLAY result and
    // no retry is made.
    std::call_once(once, [] { display = openDisplay(); });
    return display;
}

} // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create()
{
    const Display& d = sharedDisplay();
    if (d.display == EGL_NO_DISPLAY)
        return nullptr;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        KXLOGERROR("EGL: OpenGL ES is not available");
        return nullptr;
    }

    EGLConfig config = EGL_NO_CONFIG_KHR;
    const bool needSurface = !d.surfacelessContext;
    // A config is needed when the display lacks EGL_KHR_no_config_context, and also whenever a
    // pbuffer must be made, because the pbuffer is created from that config; otherwise config
    // stays EGL_NO_CONFIG_KHR.
    if (!d.noConfigContext || needSurface) {
        // A surface type of 0 asks for no particular surface kind when no pbuffer will be made.
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
                                 EGL_SURFACE_TYPE, needSurface ? EGL_PBUFFER_BIT : 0,
                                 EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(d.display, wanted, &config, 1, &count) || count < 1) {
            KXLOGERROR("EGL: no configuration for an OpenGL ES 1 context");
            return nullptr;
        }
    }

    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext context = eglCreateContext(d.display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        KXLOGERROR("EGL: cannot create an OpenGL ES 1.1 context (error 0x%04X)", eglGetError());
        return nullptr;
    }
    // From here on the context belongs to result, so each early return below destroys it, and any
    // pbuffer, through the destructor.
    std::unique_ptr<HeadlessContext> result(new HeadlessContext);
    result->context_ = context;
    if (needSurface) {
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        result->surface_ = eglCreatePbufferSurface(d.display, config, size);
        if (result->surface_ == EGL_NO_SURFACE) {
            KXLOGERROR("EGL: cannot create a pbuffer (error 0x%04X)", eglGetError());
            return nullptr;
        }
    }
    if (!result->makeCurrent()) {
        KXLOGERROR("EGL: cannot make the context current (error 0x%04X)", eglGetError());
        return nullptr;
    }
    if (!loadGLExtensions())
        return nullptr;
    return result;
}

HeadlessContext::~HeadlessContext()
{
    EGLDisplay display = sharedDisplay().display;
    // The context is unbound only when it is current on the calling thread.
    if (isCurrent())
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_)
        eglDestroySurface(display, surface_);
    if (context_)
        eglDestroyContext(display, context_);
}

bool HeadlessContext::makeCurrent()
{
    // Without a pbuffer, surface_ is null, that is EGL_NO_SURFACE, which
    // EGL_KHR_surfaceless_context allows for both draw and read.
    return eglMakeCurrent(sharedDisplay().display, surface_, surface_, context_) == EGL_TRUE;
}

bool HeadlessContext::isCurrent() const
{
    // Compares with the calling thread's current context, so a context current only on another
    // thread reads false.
    return context_ && eglGetCurrentContext() == context_;
}

} // namespace platform
