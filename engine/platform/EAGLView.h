// EAGLView: the view the engine draws into. It owns an ES1Renderer in the rendering context it
// is given, sizes the drawable to its bounds times its content scale factor whenever it is
// laid out (and then has the director reshape its projection and draw a frame) and presents
// each finished frame (swapBuffers). A change of frame or scale lays it out again. Touches
// go on unchanged to its touch delegate, or nowhere when it has none.
#pragma once

#include <string>

#include "engine/platform/ES1Renderer.h"
#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/TouchDelegate.h"

namespace platform {
class GLContext;
}

// What receives the view's touches (the touch dispatcher).
using EAGLTouchDelegate = platform::TouchDelegate;

// The drawable colour formats.
inline const std::string kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
inline const std::string kEAGLColorFormatRGB565 = "EAGLColorFormat565";

class EAGLView : public KxObject, public platform::TouchDelegate {
public:
    // Null when no renderer can be made in the context. Multisampling is not available here:
    // the request is kept but nothing is resolved.
    static KxRef<EAGLView> viewWithFrame(platform::GLContext* context, KxRect frame,
                                         const std::string& pixelFormat = kEAGLColorFormatRGB565,
                                         GLuint depthFormat = 0, bool preserveBackbuffer = false,
                                         bool multiSampling = false, unsigned numberOfSamples = 0);

    // GL_RGB565_OES for "EAGLColorFormat565", else GL_RGBA8_OES.
    static GLenum convertPixelFormat(const std::string& pixelFormat);

    KxRect frame() const { return frame_; }
    void setFrame(KxRect frame);
    KxRect bounds() const { return KxRect{KxPointZero, frame_.size}; }
    float contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float scale);

    // Sizes the drawable, then has the director reshape and, once it runs a scene, draw.
    void layoutSubviews();
    // Lays the view out on the main run loop's next turn (once, however often it is asked).
    void setNeedsLayout();
    // Lays out at once a layout that was asked for and has not happened yet.
    void layoutIfNeeded();
    // Presents the finished frame.
    void swapBuffers();

    KxPoint convertPointFromViewToSurface(KxPoint point) const;
    KxRect convertRectFromViewToSurface(KxRect rect) const;

    platform::GLContext* context() const { return renderer_->context(); }
    ES1Renderer* renderer() const { return renderer_.get(); }
    const std::string& pixelFormat() const { return pixelFormat_; }
    GLuint depthFormat() const { return depthFormat_; }
    bool preserveBackbuffer() const { return preserveBackbuffer_; }
    KxSize surfaceSize() const { return surfaceSize_; }
    bool multiSampling() const { return multiSampling_; }
    void setMultiSampling(bool multiSampling) { multiSampling_ = multiSampling; }
    // Where finished frames go (a window shows them).
    void setPresenter(platform::Surface::Presenter presenter);
    // Not retained.
    EAGLTouchDelegate* touchDelegate() const { return touchDelegate_; }
    void setTouchDelegate(EAGLTouchDelegate* delegate) { touchDelegate_ = delegate; }

    void touchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesCancelled(const platform::TouchSet& touches, const platform::Event& event) override;

    EAGLView(KxRect frame, const std::string& pixelFormat, GLuint depthFormat, bool preserveBackbuffer,
             bool multiSampling, unsigned numberOfSamples);
    ~EAGLView() override;

private:
    bool setupSurface(platform::GLContext* context);

    KxRect frame_;
    float contentScaleFactor_ = 1;
    KxRef<ES1Renderer> renderer_;
    std::string pixelFormat_;
    GLuint depthFormat_ = 0;
    bool preserveBackbuffer_ = false;
    KxSize surfaceSize_;
    bool multiSampling_ = false;
    unsigned requestedSamples_ = 0;
    bool layoutPending_ = false;
    EAGLTouchDelegate* touchDelegate_ = nullptr;
};
