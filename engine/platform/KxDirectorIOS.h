// KxDirectorIOS: the director of the device platform. It attaches the engine's view, keeps
// the colour and depth formats, the content scale factor and the device orientation (the
// rotation of all drawing about the screen centre and the mapping of touch points), applies
// the projection and draws one frame in drawScene. The device is portrait (the view's own,
// unrotated size); in the landscape orientations winSize is swapped.
//
// Kinds differ only in what calls drawScene: KxDirectorTimer (a repeating run-loop timer, the
// default), KxDirectorFast and KxDirectorFastThreaded (a frame on every turn of the main run
// loop), KxDirectorDisplayLink (a timer at whole multiples of 1/60 s).
#pragma once

#include "engine/core/KxDirector.h"
#include "platform/Timer.h"

namespace platform {
class GLContext;
}

enum {
    kKxDeviceOrientationPortrait = 1,
    kKxDeviceOrientationPortraitUpsideDown = 2,
    kKxDeviceOrientationLandscapeLeft = 3,
    kKxDeviceOrientationLandscapeRight = 4,
};

enum {
    kKxPixelFormatRGB565 = 0,
    kKxPixelFormatRGBA8 = 1,
};

enum {
    kKxDepthBufferNone = 0,
    kKxDepthBuffer16 = 1,
    kKxDepthBuffer24 = 2,
};

enum {
    kKxDirectorTypeTimer = 0,
    kKxDirectorTypeFast = 1,
    kKxDirectorTypeFastThreaded = 2,
    kKxDirectorTypeDisplayLink = 3,
};

class KxDirectorIOS : public KxDirector {
public:
    // Makes the shared director of that kind unless one exists; asserts "Unknown director
    // type" for other values. False when the system cannot run the kind.
    static bool setDirectorType(int type);

    // Makes the view with the frame in the rendering context and attaches it; asserts when a
    // view is attached already.
    bool attachInView(platform::GLContext* context, KxRect frame);
    bool isOpenGLAttached() const { return attached_; }
    bool detach();
    void setOpenGLView(EAGLView* view) override;

    int pixelFormat() const { return pixelFormat_; }
    // Both assert once a view is attached.
    void setPixelFormat(int format);
    void setDepthBufferFormat(int format);

    // Takes the window size from the view's bounds and re-applies the projection.
    void reshapeProjection(KxSize size) override;
    void setProjection(int projection) override;

    float contentScaleFactor() const;
    void setContentScaleFactor(float scale);
    void updateContentScaleFactor();
    // Scale 2 for true, 1 for false; false when the screen cannot show it.
    bool enableRetinaDisplay(bool enabled);

    KxSize winSize() const override;
    KxSize winSizeInPixels() const override;
    // View points (top-left origin) to GL points for the orientation, and back.
    KxPoint convertToGL(KxPoint uiPoint) const override;
    KxPoint convertToUI(KxPoint glPoint) const override;
    int deviceOrientation() const { return deviceOrientation_; }
    void setDeviceOrientation(int orientation);
    void applyOrientation();
    // Turns the current matrix about the centre of a surface of that size for the orientation.
    static void applyOrientationTransform(int orientation, KxSize sizeInPixels);

    void drawScene() override;
    void end() override;

protected:
    KxDirectorIOS();
    // The shared touch dispatcher receives the view's touches.
    void connectTouches();

    int deviceOrientation_ = kKxDeviceOrientationPortrait;
    bool isContentScaleSupported_ = false;
    int pixelFormat_ = kKxPixelFormatRGB565;
    int depthBufferFormat_ = kKxDepthBufferNone;
    bool attached_ = false;
};

class KxDirectorTimer : public KxDirectorIOS {
public:
    ~KxDirectorTimer() override;
    // Asserts when already started.
    void startAnimation() override;
    void stopAnimation() override;
    // Restarts a running timer at once.
    void setAnimationInterval(double interval) override;
    void mainLoop() { drawScene(); }

protected:
    friend class KxDirector;
    KxDirectorTimer() = default;
    // The seconds between frames of the timer.
    virtual double timerInterval() const { return animationInterval_; }
    // While the timer runs.
    void drawOnNextTurn() override;

    KxRef<platform::Timer> animationTimer_;
};

// Frames at whole multiples of the display's 1/60 s refresh.
class KxDirectorDisplayLink : public KxDirectorTimer {
protected:
    friend class KxDirector;
    KxDirectorDisplayLink() = default;
    double timerInterval() const override;
};

// A frame on every turn of the main run loop; a paused director waits 0.25 s between frames.
class KxDirectorFast : public KxDirectorIOS {
public:
    ~KxDirectorFast() override;
    void startAnimation() override;
    void stopAnimation() override;
    // Logs that the interval is not supported.
    void setAnimationInterval(double interval) override;

protected:
    friend class KxDirector;
    KxDirectorFast() = default;
    void scheduleNextFrame();

    bool isRunning_ = false;
};

// Drawn on the main thread like KxDirectorFast.
class KxDirectorFastThreaded : public KxDirectorFast {
public:
    // Logs that the interval is not supported.
    void setAnimationInterval(double interval) override;

protected:
    friend class KxDirector;
    KxDirectorFastThreaded() = default;
};
