/*
 * Wraps an ES1Renderer and ties its drawable's size to the view's frame and content scale. The
 * constructor only stores settings; viewWithFrame then makes the renderer and a first drawable,
 * returning null on failure. Changes of frame or scale go through setNeedsLayout, which folds
 * repeated requests into one layoutSubviews on the main run loop, or layoutIfNeeded runs it at
 * once. layoutSubviews resizes the drawable and, for the director's current view, reshapes the
 * projection and redraws. layoutPending_ keeps at most one request queued and tells the destructor
 * whether to cancel it.
 */
#include "EAGLView.h"

#include <cmath>

#include "engine/core/KxDirector.h"
#include "platform/GLContext.h"
#include "platform/RunLoop.h"

EAGLView::EAGLView(KxRect frame, const std::string& pixelFormat, GLuint depthFormat,
                   bool preserveBackbuffer, bool multiSampling, unsigned numberOfSamples)
    : frame_(frame),
      pixelFormat_(pixelFormat),
      depthFormat_(depthFormat),
      preserveBackbuffer_(preserveBackbuffer),
      multiSampling_(multiSampling),
      requestedSamples_(numberOfSamples)
{
}

EAGLView::~EAGLView()
{
    // The queued layout captures this unretained, so it is cancelled before the view is gone.
    if (layoutPending_)
        platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this, "layoutSubviews");
}

KxRef<EAGLView> EAGLView::viewWithFrame(platform::GLContext* context, KxRect frame,
                                        const std::string& pixelFormat, GLuint depthFormat,
                                        bool preserveBackbuffer, bool multiSampling,
                                        unsigned numberOfSamples)
{
    auto view = kxMake<EAGLView>(frame, pixelFormat, depthFormat, preserveBackbuffer, multiSampling,
                                 numberOfSamples);
    // On failure the view's only reference is dropped here.
    if (!view->setupSurface(context))
        return nullptr;
    return view;
}

bool EAGLView::setupSurface(platform::GLContext* context)
{
    renderer_ = ES1Renderer::rendererWithContext(context, depthFormat_, convertPixelFormat(pixelFormat_));
    if (!renderer_)
        return false;
    // The drawable exists from the start, so that a frame drawn before the first layout lands.
    renderer_->resizeFromLayer(int(lroundf(frame_.size.width * contentScaleFactor_)),
                               int(lroundf(frame_.size.height * contentScaleFactor_)));
    // The size is read back from the renderer, so surfaceSize_ reflects what the renderer holds;
    // the renderer reports 0 by 0 when it could not make a surface.
    surfaceSize_ = renderer_->backingSize();
    return true;
}

GLenum EAGLView::convertPixelFormat(const std::string& pixelFormat)
{
    // Any string other than the 565 constant, unknown ones included, selects RGBA8.
    return pixelFormat == kEAGLColorFormatRGB565 ? GL_RGB565_OES : GL_RGBA8_OES;
}

void EAGLView::setFrame(KxRect frame)
{
    frame_ = frame;
    // The new size reaches the drawable only at the next layout, not here.
    setNeedsLayout();
}

void EAGLView::setContentScaleFactor(float scale)
{
    contentScaleFactor_ = scale;
    setNeedsLayout();
}

void EAGLView::setNeedsLayout()
{
    // Requests made before the run loop turns fold into the one layout already queued.
    if (layoutPending_)
        return;
    layoutPending_ = true;
    // Not retained: a view that goes away first (with its GL context) cancels the layout.
    platform::RunLoop::mainRunLoop().performSelector(
        this, "layoutSubviews",
        [this] {
            // The flag is cleared before laying out, so a request made during the layout queues a
            // fresh one.
            layoutPending_ = false;
            layoutSubviews();
        },
        0);
}

void EAGLView::layoutIfNeeded()
{
    if (!layoutPending_)
        return;
    // The queued request is cancelled so that the layout does not run twice.
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this, "layoutSubviews");
    layoutPending_ = false;
    layoutSubviews();
}

void EAGLView::layoutSubviews()
{
    // The context is made current first because resizing creates and binds GL objects.
    renderer_->context()->makeCurrent();
    // For example, a 320x480 frame at scale 2 gives a 640x960 drawable; lroundf rounds halves away
    // from zero.
    renderer_->resizeFromLayer(int(lroundf(frame_.size.width * contentScaleFactor_)),
                               int(lroundf(frame_.size.height * contentScaleFactor_)));
    surfaceSize_ = renderer_->backingSize();
    KxDirector* director = KxDirector::sharedDirector();
    // Views other than the director's own are only resized.
    if (director->openGLView() != this)
        return;
    director->reshapeProjection(surfaceSize_);
    // Before the first scene a frame would be blank and hide what the screen shows until then
    // (the launch picture).
    if (director->runningScene())
        director->drawScene();
}

void EAGLView::swapBuffers()
{
    renderer_->present();
}

KxPoint EAGLView::convertPointFromViewToSurface(KxPoint point) const
{
    KxRect b = bounds();
    // bounds() always has a zero origin, so this is a pure scale; with bounds 320 wide and a
    // surface 640 pixels wide, x 100 maps to 200.
    return {(point.x - b.origin.x) / b.size.width * surfaceSize_.width,
            (point.y - b.origin.y) / b.size.height * surfaceSize_.height};
}

KxRect EAGLView::convertRectFromViewToSurface(KxRect rect) const
{
    KxRect b = bounds();
    KxPoint origin = convertPointFromViewToSurface(rect.origin);
    // The origin is mapped as a point, while the size is only scaled.
    return {origin,
            {rect.size.width * surfaceSize_.width / b.size.width,
             rect.size.height * surfaceSize_.height / b.size.height}};
}

void EAGLView::setPresenter(platform::Surface::Presenter presenter)
{
    // The renderer keeps the presenter, so surfaces it creates later are handed it too.
    renderer_->setPresenter(std::move(presenter));
}

void EAGLView::touchesBegan(const platform::TouchSet& touches, const platform::Event& event)
{
    // With no delegate, touches are dropped.
    if (touchDelegate_)
        touchDelegate_->touchesBegan(touches, event);
}

void EAGLView::touchesMoved(const platform::TouchSet& touches, const platform::Event& event)
{
    if (touchDelegate_)
        touchDelegate_->touchesMoved(touches, event);
}

void EAGLView::touchesEnded(const platform::TouchSet& touches, const platform::Event& event)
{
    if (touchDelegate_)
        touchDelegate_->touchesEnded(touches, event);
}

void EAGLView::touchesCancelled(const platform::TouchSet& touches, const platform::Event& event)
{
    if (touchDelegate_)
        touchDelegate_->touchesCancelled(touches, event);
}
