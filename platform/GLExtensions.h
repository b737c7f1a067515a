// OpenGL ES 1.1 with the extension entry points the engine calls. libGLESv1_CM does not export
// the OES framebuffer-object functions, so they are loaded through eglGetProcAddress into
// pointers of our own; the usual names (glGenFramebuffersOES...) are macros for them, so
// call sites read as plain GL. Include this header instead of GLES/gl.h and GLES/glext.h.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

// Each entry: the pointer type, the name, and whether the engine cannot work without it.
#define KX_GL_EXTENSION_FUNCTIONS(X)                                                   \
    X(PFNGLISRENDERBUFFEROESPROC, glIsRenderbufferOES, true)                                 \
    X(PFNGLBINDRENDERBUFFEROESPROC, glBindRenderbufferOES, true)                             \
    X(PFNGLDELETERENDERBUFFERSOESPROC, glDeleteRenderbuffersOES, true)                       \
    X(PFNGLGENRENDERBUFFERSOESPROC, glGenRenderbuffersOES, true)                             \
    X(PFNGLRENDERBUFFERSTORAGEOESPROC, glRenderbufferStorageOES, true)                       \
    X(PFNGLGETRENDERBUFFERPARAMETERIVOESPROC, glGetRenderbufferParameterivOES, true)         \
    X(PFNGLISFRAMEBUFFEROESPROC, glIsFramebufferOES, true)                                   \
    X(PFNGLBINDFRAMEBUFFEROESPROC, glBindFramebufferOES, true)                               \
    X(PFNGLDELETEFRAMEBUFFERSOESPROC, glDeleteFramebuffersOES, true)                         \
    X(PFNGLGENFRAMEBUFFERSOESPROC, glGenFramebuffersOES, true)                               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSOESPROC, glCheckFramebufferStatusOES, true)                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFEROESPROC, glFramebufferRenderbufferOES, true)               \
    X(PFNGLFRAMEBUFFERTEXTURE2DOESPROC, glFramebufferTexture2DOES, true)                     \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVOESPROC, glGetFramebufferAttachmentParameterivOES, true) \
    X(PFNGLGENERATEMIPMAPOESPROC, glGenerateMipmapOES, true)                                 \
    X(PFNGLDISCARDFRAMEBUFFEREXTPROC, glDiscardFramebufferEXT, false)

#define KX_GL_DECLARE_EXTENSION(type, name, required) extern type kx_##name;
KX_GL_EXTENSION_FUNCTIONS(KX_GL_DECLARE_EXTENSION)
#undef KX_GL_DECLARE_EXTENSION

#define glIsRenderbufferOES kx_glIsRenderbufferOES
#define glBindRenderbufferOES kx_glBindRenderbufferOES
#define glDeleteRenderbuffersOES kx_glDeleteRenderbuffersOES
#define glGenRenderbuffersOES kx_glGenRenderbuffersOES
#define glRenderbufferStorageOES kx_glRenderbufferStorageOES
#define glGetRenderbufferParameterivOES kx_glGetRenderbufferParameterivOES
#define glIsFramebufferOES kx_glIsFramebufferOES
#define glBindFramebufferOES kx_glBindFramebufferOES
#define glDeleteFramebuffersOES kx_glDeleteFramebuffersOES
#define glGenFramebuffersOES kx_glGenFramebuffersOES
#define glCheckFramebufferStatusOES kx_glCheckFramebufferStatusOES
#define glFramebufferRenderbufferOES kx_glFramebufferRenderbufferOES
#define glFramebufferTexture2DOES kx_glFramebufferTexture2DOES
#define glGetFramebufferAttachmentParameterivOES kx_glGetFramebufferAttachmentParameterivOES
#define glGenerateMipmapOES kx_glGenerateMipmapOES
#define glDiscardFramebufferEXT kx_glDiscardFramebufferEXT

namespace platform {

// Loads every entry point above (once per process; the pointers are valid for every context).
// The framebuffer-object functions are required: false, with a logged error, when one is
// missing. Whether glDiscardFramebufferEXT works is told by the extension string only.
bool loadGLExtensions();

} // namespace platform
