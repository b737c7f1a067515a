/*
 * Renders into a texture through one framebuffer object. grab attaches the texture and validates
 * it, beforeRender switches to the framebuffer and clears it, and afterRender switches back.
 * beforeRender and afterRender share the saved binding and clear colour, so they must be called in
 * pairs and not nested.
 */
#include "KxGrabber.h"

#include "engine/graphics/KxTexture2D.h"
#include "engine/support/KxException.h"

KxGrabber::KxGrabber()
{
    glGenFramebuffersOES(1, &fbo_);
}

KxGrabber::~KxGrabber()
{
    if (fbo_)
        glDeleteFramebuffersOES(1, &fbo_);
}

void KxGrabber::grab(KxTexture2D* texture)
{
    // The caller's binding is saved and restored here too, so attaching the texture leaves the
    // caller's framebuffer bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO_);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo_);
    glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture->name(), 0);
    GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
    // The rebinding happens before the status check can throw, so a failed attach still restores
    // the caller's framebuffer.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(oldFBO_));
    if (status != GL_FRAMEBUFFER_COMPLETE_OES)
        throw KxException("Frame Grabber", "Could not attach texture to framebuffer");
}

void KxGrabber::beforeRender(KxTexture2D*)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO_);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo_);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, oldClearColor_);
    glClearColor(0, 0, 0, 0);
    // Depth is cleared along with colour, so drawing into the texture starts from an empty depth
    // buffer.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void KxGrabber::afterRender(KxTexture2D*)
{
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(oldFBO_));
    // The screen's next clear keeps its own colour, not the grid's transparent one.
    glClearColor(oldClearColor_[0], oldClearColor_[1], oldClearColor_[2], oldClearColor_[3]);
}
