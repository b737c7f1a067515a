// KxGrabber: one framebuffer object that renders into a texture. grab attaches the texture
// once; beforeRender / afterRender bracket drawing into it, putting back whatever framebuffer
// was bound and whatever clear colour was set before.
#pragma once

#include "platform/GLExtensions.h"
#include "platform/KxObject.h"

class KxTexture2D;

class KxGrabber : public KxObject {
public:
    // Generates the framebuffer name.
    KxGrabber();
    ~KxGrabber() override;

    // Throws KxException "Frame Grabber" / "Could not attach texture to framebuffer" when the
    // framebuffer is incomplete with the texture attached.
    void grab(KxTexture2D* texture);
    // Binds the framebuffer and clears it (and depth) to transparent black.
    void beforeRender(KxTexture2D* texture);
    void afterRender(KxTexture2D* texture);

    GLuint fbo() const { return fbo_; }

private:
    GLuint fbo_ = 0;
    GLint oldFBO_ = 0;
    GLfloat oldClearColor_[4] = {};
};
