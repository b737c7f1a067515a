/*
 * Defines one kx_ function pointer per entry of the extension list, null at first, and fills them
 * on the first loadGLExtensions() call; every later call returns the outcome of that first lookup
 * without looking anything up again.
 */
#include "GLExtensions.h"

#include <EGL/egl.h>

#include <mutex>

#include "KxLog.h"

#define KX_GL_DEFINE_EXTENSION(type, name, required) type kx_##name = nullptr;
KX_GL_EXTENSION_FUNCTIONS(KX_GL_DEFINE_EXTENSION)
#undef KX_GL_DEFINE_EXTENSION

namespace platform {

namespace {

bool loadAll()
{
    bool complete = true;
// Every pointer is assigned, and a missing one simply stays null; only a missing required entry
// logs and marks the set incomplete, so the optional glDiscardFramebufferEXT may be null while the
// load still succeeds.
#define KX_GL_LOAD_EXTENSION(type, name, required)                                       \
    kx_##name = reinterpret_cast<type>(eglGetProcAddress(#name));                      \
    if (!kx_##name && (required)) {                                                     \
        KXLOGERROR("GL: missing entry point %s", #name);                                \
        complete = false;                                                               \
    }
    KX_GL_EXTENSION_FUNCTIONS(KX_GL_LOAD_EXTENSION)
#undef KX_GL_LOAD_EXTENSION
    return complete;
}

} // namespace

bool loadGLExtensions()
{
    static std::once_flag once;
    static bool complete = false;
    std::call_once(once, [] { complete = loadAll(); });
    return complete;
}

} // namespace platform
