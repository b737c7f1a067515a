/*
 * Runs the director on the device. It creates or reframes the EAGLView when attaching, keeps
 * window sizes in points and pixels under the global content scale, sets the projection and the
 * orientation turn, and draws each frame. Point sizes are stored unturned; winSize, convertToGL
 * and convertToUI apply the device orientation. The frame sources differ in how they drive frames:
 * KxDirectorTimer calls mainLoop from a repeating run-loop timer, KxDirectorFast queues itself
 * again on each run-loop turn, and KxDirectorDisplayLink rounds its interval to whole sixtieths of
 * a second. Pixel and depth formats must be set before attaching, because they are read only when
 * the view is first made.
 */
#include "KxDirectorIOS.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/EAGLView.h"
#include "engine/support/KxContentScale.h"
#include "platform/Device.h"
#include "platform/GLContext.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"

namespace {

// Compares dotted version numbers part by part ("4.2.1" is at least "3.1").
bool systemVersionAtLeast(const std::string& version, const std::string& wanted)
{
    // Missing parts count as 0, so "3" against "3.1" compares 3 with 3, then 0 with 1, and fails.
    // Extra parts in version are never read, so "3.1.2" meets "3.1"; non-numeric parts read as 0.
    std::istringstream a(version), b(wanted);
    std::string x, y;
    while (std::getline(b, y, '.')) {
        int have = std::getline(a, x, '.') ? std::atoi(x.c_str()) : 0;
        int need = std::atoi(y.c_str());
        if (have != need)
            return have > need;
    }
    // Equal in every wanted part counts as at least.
    return true;
}

// A turn by a multiple of a quarter (cos and sin exactly 0 or +-1) about `centre`, the picture's
// centre moved from `from`. Exact entries keep turned axis-aligned quads axis-aligned, which
// llvmpipe draws on its rectangle path; glRotatef(90) leaves cos 90 as -4.4e-8.
void multiplyTurn(float cosine, float sine, KxPoint centre, KxPoint from)
{
    // The matrix is column-major, as glMultMatrixf reads it; the last column is centre minus the
    // turned from, so the turn carries `from` exactly onto `centre`.
    const GLfloat turn[16] = {cosine, sine, 0, 0, -sine, cosine, 0, 0, 0, 0, 1, 0,
                              centre.x - cosine * from.x + sine * from.y,
                              centre.y - sine * from.x - cosine * from.y, 0, 1};
    glMultMatrixf(turn);
}

}  // namespace

bool KxDirectorIOS::setDirectorType(int type)
{
    switch (type) {
    case kKxDirectorTypeTimer:
        sharedDirectorOfKind<KxDirectorTimer>();
        return true;
    case kKxDirectorTypeFast:
        sharedDirectorOfKind<KxDirectorFast>();
        return true;
    case kKxDirectorTypeFastThreaded:
        sharedDirectorOfKind<KxDirectorFastThreaded>();
        return true;
    case kKxDirectorTypeDisplayLink:
        // Below system 3.1 the call fails and no director kind is requested here.
        if (!systemVersionAtLeast(platform::Device::currentDevice().systemVersion(), "3.1"))
            return false;
        sharedDirectorOfKind<KxDirectorDisplayLink>();
        return true;
    default:
        KXAssert(false, "Unknown director type");
        return false;
    }
}

KxDirectorIOS::KxDirectorIOS()
{
    // This resets the global scale that all scale-dependent code reads, so a new director starts
    // unscaled.
    kxContentScaleFactor = 1;
    runningThread_ = std::this_thread::get_id();
}

// Attaching the view

bool KxDirectorIOS::attachInView(platform::GLContext* context, KxRect frame)
{
    KXAssert(!attached_, "FATAL: Can't re-attach the OpenGL View, because it is already attached. Detach it first");
    // An existing view is reused and only reframed; the formats are consulted only when a view is
    // first made.
    if (openGLView_) {
        openGLView_->setFrame(frame);
    } else {
        std::string colorFormat = pixelFormat_ == kKxPixelFormatRGBA8 ? kEAGLColorFormatRGBA8
                                                                      : kEAGLColorFormatRGB565;
        // Any other depth setting means no depth buffer (0).
        GLuint depthFormat = depthBufferFormat_ == kKxDepthBuffer16   ? GL_DEPTH_COMPONENT16_OES
                             : depthBufferFormat_ == kKxDepthBuffer24 ? GL_DEPTH_COMPONENT24_OES
                                                                      : 0;
        KxRef<EAGLView> view = EAGLView::viewWithFrame(context, frame, colorFormat, depthFormat);
        KXAssert(view, "FATAL: Could not alloc and init the OpenGL view. ");
        openGLView_ = view;
        // A new view starts at scale 1, so a scale set earlier is pushed to it now.
        if (kxContentScaleFactor != 1)
            updateContentScaleFactor();
        connectTouches();
    }
    winSizeInPoints_ = frame.size;
    // For example, a 320x480 frame at scale 2 gives 640x960 pixels.
    winSizeInPixels_ = KxSizeMake(frame.size.width * kxContentScaleFactor,
                                  frame.size.height * kxContentScaleFactor);
    attached_ = true;
    // The drawable resize, reshape and first draw come from the queued layout on the next run-loop
    // turn.
    openGLView_->setNeedsLayout();
    setGLDefaultValues();
    return true;
}

bool KxDirectorIOS::detach()
{
    KXAssert(attached_,
             "FATAL: Director: Can't detach the OpenGL View, because it is not attached. Attach it first.");
    // Only the flag is cleared; the view is kept, so a later attach reframes it.
    attached_ = false;
    return true;
}

void KxDirectorIOS::setOpenGLView(EAGLView* view)
{
    // The same view again changes nothing, touch wiring included.
    if (view == openGLView_.get())
        return;
    KxDirector::setOpenGLView(view);
    // The pixel size comes from the stored point size, not from the new view's frame.
    winSizeInPixels_ = KxSizeMake(winSizeInPoints_.width * kxContentScaleFactor,
                                  winSizeInPoints_.height * kxContentScaleFactor);
    if (kxContentScaleFactor != 1)
        updateContentScaleFactor();
    connectTouches();
}

void KxDirectorIOS::connectTouches()
{
    if (!openGLView_)
        return;
    KxTouchDispatcher* dispatcher = KxTouchDispatcher::sharedDispatcher();
    // The view does not retain the dispatcher, which is then told to start dispatching.
    openGLView_->setTouchDelegate(dispatcher);
    dispatcher->setDispatchEvents(true);
}

void KxDirectorIOS::setPixelFormat(int format)
{
    KXAssert(!attached_, "Can't change the pixel format after the director was initialized");
    pixelFormat_ = format;
}

void KxDirectorIOS::setDepthBufferFormat(int format)
{
    KXAssert(!attached_, "Can't change the depth buffer format after the director was initialized");
    depthBufferFormat_ = format;
}

void KxDirectorIOS::reshapeProjection(KxSize)
{
    // The size argument is unused. Points come from the view's bounds and pixels from the global
    // scale.
    if (openGLView_)
        winSizeInPoints_ = openGLView_->bounds().size;
    winSizeInPixels_ = KxSizeMake(winSizeInPoints_.width * kxContentScaleFactor,
                                  winSizeInPoints_.height * kxContentScaleFactor);
    // The current projection is applied again with the new size.
    setProjection(projection_);
}

// Scale

float KxDirectorIOS::contentScaleFactor() const
{
    return kxContentScaleFactor;
}

void KxDirectorIOS::setContentScaleFactor(float scale)
{
    // An unchanged scale is a no-op, projection included.
    if (scale == kxContentScaleFactor)
        return;
    kxContentScaleFactor = scale;
    winSizeInPixels_ = KxSizeMake(winSizeInPoints_.width * scale, winSizeInPoints_.height * scale);
    // Without a view only the sizes change; the view receives the scale later, in attachInView or
    // setOpenGLView.
    if (openGLView_)
        updateContentScaleFactor();
    setProjection(projection_);
}

void KxDirectorIOS::updateContentScaleFactor()
{
    openGLView_->setContentScaleFactor(kxContentScaleFactor);
    // The flag is set once a view has taken a scale and is never cleared here.
    isContentScaleSupported_ = true;
}

bool KxDirectorIOS::enableRetinaDisplay(bool enabled)
{
    float wanted = enabled ? 2 : 1;
    // Asking for the current scale succeeds at once, even with no view.
    if (wanted == kxContentScaleFactor)
        return true;
    // A change needs a view and a screen whose scale is not 1.
    if (!openGLView_ || platform::Screen::mainScreen().scale() == 1)
        return false;
    setContentScaleFactor(wanted);
    return true;
}

// Sizes and points

KxSize KxDirectorIOS::winSize() const
{
    // Landscape swaps width and height because the stored sizes are unturned; unknown orientations
    // are treated like portrait here.
    if (deviceOrientation_ == kKxDeviceOrientationLandscapeLeft ||
        deviceOrientation_ == kKxDeviceOrientationLandscapeRight)
        return KxSizeMake(winSizeInPoints_.height, winSizeInPoints_.width);
    return winSizeInPoints_;
}

KxSize KxDirectorIOS::winSizeInPixels() const
{
    // The pixel size follows the turned size.
    KxSize s = winSize();
    return KxSizeMake(s.width * kxContentScaleFactor, s.height * kxContentScaleFactor);
}

KxPoint KxDirectorIOS::convertToGL(KxPoint p) const
{
    // Portrait flips y: with h 480, (10, 30) becomes (10, 450). Landscape left swaps the axes, and
    // unknown orientations give the zero point.
    float w = winSizeInPoints_.width;
    float h = winSizeInPoints_.height;
    switch (deviceOrientation_) {
    case kKxDeviceOrientationPortrait:
        return {p.x, h - p.y};
    case kKxDeviceOrientationPortraitUpsideDown:
        return {w - p.x, p.y};
    case kKxDeviceOrientationLandscapeLeft:
        return {p.y, p.x};
    case kKxDeviceOrientationLandscapeRight:
        return {h - p.y, w - p.x};
    default:
        return KxPointZero;
    }
}

KxPoint KxDirectorIOS::convertToUI(KxPoint p) const
{
    float w = winSizeInPoints_.width;
    float h = winSizeInPoints_.height;
    KxPoint ui;
    switch (deviceOrientation_) {
    case kKxDeviceOrientationPortrait:
        // Flipped coordinates are truncated toward zero.
        ui = {p.x, std::trunc(h - p.y)};
        break;
    case kKxDeviceOrientationPortraitUpsideDown:
        ui = {std::trunc(w - p.x), p.y};
        break;
    case kKxDeviceOrientationLandscapeLeft:
        ui = {p.y, p.x};
        break;
    case kKxDeviceOrientationLandscapeRight:
        ui = {w - p.y, h - p.x};
        break;
    default:
        return KxPointZero;
    }
    // The result is divided by the scale; at scale 2, portrait h 480 and GL point (100, 400) give
    // (100, 80), then (50, 40).
    float inverse = 1 / kxContentScaleFactor;
    return {ui.x * inverse, ui.y * inverse};
}

void KxDirectorIOS::setDeviceOrientation(int orientation)
{
    if (orientation == deviceOrientation_)
        return;
    // An out-of-range value is kept and only logged; the converters then return zero and no turn
    // is applied.
    deviceOrientation_ = orientation;
    if (orientation < kKxDeviceOrientationPortrait || orientation > kKxDeviceOrientationLandscapeRight)
        KXLOG("Director: Unknown device orientation");
}

// Frame

void KxDirectorIOS::setProjection(int projection)
{
    KxSize size = winSizeInPixels_;
    switch (projection) {
    case kKxProjection2D:
        // The viewport is pixel-sized, and the orthographic box gives one unit per pixel with the
        // origin at bottom left; the depth range is ±1024 scaled to pixels.
        glViewport(0, 0, GLsizei(size.width), GLsizei(size.height));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, size.width, 0, size.height, -1024 * kxContentScaleFactor, 1024 * kxContentScaleFactor);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        break;
    case kKxProjection3D:
        // The 3D setup is derived from the pixel size.
        apply3DProjection(size);
        break;
    case kKxProjectionCustom:
        // A custom projection is left to the delegate; with no delegate nothing is set.
        if (projectionDelegate_)
            projectionDelegate_->updateProjection();
        break;
    default:
        break;
    }
    // The value is stored even when unknown, so later reshapes reapply whatever was last asked
    // for.
    projection_ = projection;
}

void KxDirectorIOS::applyOrientation()
{
    // The turn is multiplied onto the current matrix; drawScene calls this between a push and a
    // pop.
    applyOrientationTransform(deviceOrientation_, winSizeInPixels_);
}

void KxDirectorIOS::applyOrientationTransform(int orientation, KxSize sizeInPixels)
{
    const float w2 = sizeInPixels.width / 2;
    const float h2 = sizeInPixels.height / 2;
    switch (orientation) {
    case kKxDeviceOrientationPortraitUpsideDown:
        // Upside down is a half turn about the centre; for example, corner (0, 0) maps to (w, h).
        multiplyTurn(-1, 0, KxPointMake(w2, h2), KxPointMake(w2, h2));
        break;
    case kKxDeviceOrientationLandscapeLeft:
        // The scene is laid out with w and h swapped (winSize), so `from` is its centre (h2, w2),
        // which the quarter turn brings to the screen's centre.
        multiplyTurn(0, -1, KxPointMake(w2, h2), KxPointMake(h2, w2));
        break;
    case kKxDeviceOrientationLandscapeRight:
        multiplyTurn(0, 1, KxPointMake(w2, h2), KxPointMake(h2, w2));
        break;
    default:
        break;
    }
}

void KxDirectorIOS::drawScene()
{
    // Held: the frame may end the director or drop the view.
    KxRef<KxDirector> keep(this);
    // The view is held too and its context made current, so this frame's GL calls go to it.
    KxRef<EAGLView> view = openGLView_;
    if (view)
        view->context()->makeCurrent();

    calculateDeltaTime();
    // A false tick skips the whole frame, swap included.
    if (!tickScheduler())
        return;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The scene switch comes after the clear, so the new scene draws in this very frame.
    if (nextScene_)
        setNextScene();

    // The matching pop undoes the orientation turn, so the turn never accumulates across frames.
    glPushMatrix();
    applyOrientation();
    // Client arrays and texturing stay on for the whole visit, and node drawing assumes this
    // state.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);

    if (KxRef<KxScene> scene = runningScene_)
        scene->visit();
    // The notification node is drawn over the scene, and the FPS display over both.
    if (KxRef<KxNode> node = notificationNode_)
        node->visit();
    if (displayFPS_)
        showFPS();

    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();

    // The frame is presented only when a view existed at the start of the frame.
    if (view)
        view->swapBuffers();
}

void KxDirectorIOS::end()
{
    // Touch delegates are removed before the base end runs.
    KxTouchDispatcher::sharedDispatcher()->removeAllDelegates();
    KxDirector::end();
    if (!endRequested_)
        attached_ = false;
}

// Frame sources

KxDirectorTimer::~KxDirectorTimer()
{
    // The timer's callback and any queued requests capture this unretained, so both are stopped
    // before the director goes.
    if (animationTimer_)
        animationTimer_->invalidate();
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
}

void KxDirectorTimer::startAnimation()
{
    KXAssert(!animationTimer_, "animationTimer must be nil. Calling startAnimation twice?");
    lastUpdate_ = now();
    // The timer repeats at the virtual timerInterval(), which the display-link kind rounds.
    animationTimer_ = platform::RunLoop::mainRunLoop().scheduleTimer(
        timerInterval(), true, [this](platform::Timer&) { mainLoop(); });
}

void KxDirectorTimer::stopAnimation()
{
    // The member is null once stopped, so a later startAnimation passes its assert.
    if (KxRef<platform::Timer> timer = std::exchange(animationTimer_, nullptr))
        timer->invalidate();
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this, "drawOnNextTurn");
}

void KxDirectorTimer::drawOnNextTurn()
{
    // This works only while animating; earlier queued requests are cancelled, so repeated asks
    // give one extra frame.
    if (!animationTimer_)
        return;
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this, "drawOnNextTurn");
    platform::RunLoop::mainRunLoop().performSelector(this, "drawOnNextTurn", [this] { mainLoop(); }, 0);
}

void KxDirectorTimer::setAnimationInterval(double interval)
{
    animationInterval_ = interval;
    // A running timer is restarted to take the new interval; a stopped one picks it up when it
    // next starts.
    if (animationTimer_) {
        stopAnimation();
        startAnimation();
    }
}

double KxDirectorDisplayLink::timerInterval() const
{
    // Whole sixtieths, at least one: 0.04 gives floor(2.4) = 2, so 2/60; 0.01 gives 0, raised to
    // 1/60.
    double frames = std::floor(animationInterval_ * 60);
    return std::max(1.0, frames) / 60;
}

KxDirectorFast::~KxDirectorFast()
{
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
}

void KxDirectorFast::startAnimation()
{
    lastUpdate_ = now();
    // Each queued frame checks isRunning_, so stopping between turns ends the chain.
    isRunning_ = true;
    scheduleNextFrame();
}

void KxDirectorFast::stopAnimation()
{
    isRunning_ = false;
    // The queued frame is cancelled; isRunning_ covers a frame that is already running.
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
}

void KxDirectorFast::setAnimationInterval(double)
{
    KXLOG("FastDirectory doesn't support setAnimationInterval, yet");
}

void KxDirectorFastThreaded::setAnimationInterval(double)
{
    KXLOG("FastDirector doesn't support setAnimationInterval, yet");
}

void KxDirectorFast::scheduleNextFrame()
{
    // One frame per run-loop turn, queued again after drawing; while paused, the delay becomes
    // 0.25 seconds.
    platform::RunLoop::mainRunLoop().performSelector(
        this, "mainLoop",
        [this] {
            if (!isRunning_)
                return;
            drawScene();
            // The flag is checked again because drawScene may stop the animation.
            if (isRunning_)
                scheduleNextFrame();
        },
        isPaused_ ? 0.25 : 0);
}
