// KxDirector: the engine's controller. It owns the scene stack and the running scene,
// measures the time between frames on the main run loop's clock, pauses and resumes the game
// clock, keeps the window size and sets the GL defaults. Scene changes are deferred: push,
// replace and pop record the next scene, and the frame switches to it after the scheduler has
// ticked. Popping the last scene ends the director; from inside a frame's tick the end waits
// until the tick is over. The frame loop, its timer, the projection and the orientation live
// in the platform director (KxDirectorIOS); sharedDirector makes the timer-driven kind.
#pragma once

#include <thread>
#include <vector>

#include "engine/core/KxScene.h"
#include "platform/KxGeometry.h"
#include "platform/KxRef.h"

class EAGLView;
class KxLabelAtlas;

enum {
    kKxProjection2D = 0,
    kKxProjection3D = 1,
    kKxProjectionCustom = 2,
};

// Sets up the projection in the custom mode.
class KxProjectionProtocol {
public:
    virtual ~KxProjectionProtocol() = default;
    virtual void updateProjection() = 0;
};

class KxDirector : public KxObject {
public:
    // The one director, made on first use (the timer-driven kind).
    static KxDirector* sharedDirector();
    // Drops the director, so that tests start clean.
    static void purgeSharedDirector();

    ~KxDirector() override;

    // Scene stack; each asserts "Argument must be non-nil" for a missing scene.
    void runWithScene(KxScene* scene);
    void pushScene(KxScene* scene);
    // Asserts when the stack is empty.
    void replaceScene(KxScene* scene);
    void popScene();
    // Switches to the pending scene; sent by drawScene.
    void setNextScene();
    // Exits and cleans up the running scene, empties the stack, stops the frames, purges the
    // engine's singletons and lets go of the view. Asked for during a frame's tick, it runs
    // once the tick is over.
    virtual void end();
    KxScene* runningScene() const { return runningScene_.get(); }
    bool sendCleanupToScene() const { return sendCleanupToScene_; }

    // Clock. A paused director draws 4 frames a second without ticking the scheduler; the
    // first of them as the run loop next turns, so that what paused it (a view over the game)
    // shows at once.
    void pause();
    void resume();
    bool isPaused() const { return isPaused_; }
    bool nextDeltaTimeZero() const { return nextDeltaTimeZero_; }
    void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
    void calculateDeltaTime();
    // The delta time of the current frame, seconds.
    float dt() const { return dt_; }
    double animationInterval() const { return animationInterval_; }
    virtual void setAnimationInterval(double interval);
    virtual void startAnimation() {}
    virtual void stopAnimation() {}
    virtual void drawScene() {}
    // There are no profilers to show.
    void showProfilers() {}

    // Window and GL.
    virtual KxSize winSize() const { return winSizeInPoints_; }
    virtual KxSize winSizeInPixels() const { return winSizeInPixels_; }
    KxSize displaySizeInPixels() const { return winSizeInPixels_; }
    float getZEye() const;
    // The 60-degree perspective over a surface of that size, looking at its centre from getZEye().
    void apply3DProjection(KxSize sizeInPixels) const;
    virtual KxPoint convertToGL(KxPoint) const { return KxPointZero; }
    virtual KxPoint convertToUI(KxPoint) const { return KxPointZero; }
    EAGLView* openGLView() const { return openGLView_.get(); }
    virtual void setOpenGLView(EAGLView* view);
    virtual void reshapeProjection(KxSize size);
    void setGLDefaultValues();
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    // Drops the bitmap-font configurations and the shared texture cache.
    void purgeCachedData();
    int projection() const { return projection_; }
    virtual void setProjection(int projection) { projection_ = projection; }
    // Not retained: the delegate must outlive its use.
    KxProjectionProtocol* projectionDelegate() const { return projectionDelegate_; }
    void setProjectionDelegate(KxProjectionProtocol* delegate) { projectionDelegate_ = delegate; }
    // Visited after the running scene every frame.
    KxNode* notificationNode() const { return notificationNode_.get(); }
    void setNotificationNode(KxNode* node) { notificationNode_ = node; }

    // The frame rate drawn in the lower-left corner after the scene, from "fps_images.png"
    // (made with the GL defaults; without the image there is no label and nothing is drawn).
    bool displayFPS() const { return displayFPS_; }
    void setDisplayFPS(bool display) { displayFPS_ = display; }
    KxLabelAtlas* FPSLabel() const { return FPSLabel_.get(); }
    std::thread::id runningThread() const { return runningThread_; }

protected:
    KxDirector();
    // Makes T the shared director unless one exists.
    template <class T>
    static KxDirector* sharedDirectorOfKind()
    {
        if (!shared())
            shared() = new T;
        return shared();
    }
    static KxDirector*& shared();
    // Now on the main run loop's clock, seconds.
    static double now();
    // Asks the frame source for a frame on the run loop's next turn (kinds that draw on every
    // turn already have one).
    virtual void drawOnNextTurn() {}
    // Ticks the scheduler unless paused. An end asked for during the tick runs once the tick
    // is over; the result is then false and the frame draws nothing.
    bool tickScheduler();
    // Counts the frame, shows the rate once more than 0.1 s has passed since its last change
    // and draws the label at the origin of the current matrix.
    void showFPS();

    KxRef<EAGLView> openGLView_;
    double animationInterval_ = 1.0 / 60;
    double oldAnimationInterval_ = 1.0 / 60;
    bool isPaused_ = false;
    KxRef<KxScene> runningScene_;
    KxRef<KxNode> notificationNode_;
    bool displayFPS_ = false;
    unsigned frames_ = 0;
    float accumDt_ = 0;
    float frameRate_ = 0;
    KxRef<KxLabelAtlas> FPSLabel_;
    KxScene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;
    std::vector<KxRef<KxScene>> scenesStack_;
    double lastUpdate_ = 0;
    float dt_ = 0;
    bool nextDeltaTimeZero_ = false;
    int projection_ = kKxProjection3D;
    KxProjectionProtocol* projectionDelegate_ = nullptr;
    KxSize winSizeInPoints_;
    KxSize winSizeInPixels_;
    std::thread::id runningThread_;
    bool ticking_ = false;
    bool endRequested_ = false;
};
