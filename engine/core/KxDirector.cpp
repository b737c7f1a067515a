/*
 * Implements the director's scene stack, its end, the game clock and the GL defaults. Scene
 * requests only edit scenesStack_ and nextScene_; setNextScene later makes the exit, cleanup and
 * enter calls. tickScheduler runs the scheduler with ticking_ set, so an end requested from a
 * callback only sets endRequested_ and is carried out after the tick. end tears down the running
 * scene, the stack and the engine's shared caches, scheduler and action manager.
 */
#include "KxDirector.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>

#include "engine/actions/KxActionManager.h"
#include "engine/core/KxScheduler.h"
#include "engine/effects/KxTransitionScene.h"
#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/labels/KxLabelAtlas.h"
#include "engine/labels/KxLabelBMFont.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/KxDirectorIOS.h"
#include "engine/platform/KxGLU.h"
#include "platform/KxAssert.h"
#include "platform/RunLoop.h"

KxDirector*& KxDirector::shared()
{
    // A function-local static, so the pointer starts out null; sharedDirectorOfKind fills it, and
    // purgeSharedDirector and the destructor empty it.
    static KxDirector* director = nullptr;
    return director;
}

KxDirector* KxDirector::sharedDirector()
{
    return sharedDirectorOfKind<KxDirectorTimer>();
}

void KxDirector::purgeSharedDirector()
{
    // The slot is cleared before the release, so the destructor finds it already empty and a new
    // director can be made afterwards.
    if (KxDirector* director = std::exchange(shared(), nullptr))
        director->release();
}

KxDirector::KxDirector()
{
    KXAssert(!shared(), "Attempted to allocate a second instance of a singleton.");
    scenesStack_.reserve(10);
}

KxDirector::~KxDirector()
{
    // Clears the slot only when this is the registered director, so a director destroyed after a
    // purge does not wipe a newer one.
    if (shared() == this)
        shared() = nullptr;
}

double KxDirector::now()
{
    return platform::RunLoop::mainRunLoop().now();
}

// Scene stack

void KxDirector::runWithScene(KxScene* scene)
{
    KXAssert(scene, "Argument must be non-nil");
    KXAssert(!runningScene_,
             "You can't run an scene if another Scene is running. Use replaceScene or pushScene instead");
    // The scene only becomes nextScene_ here; it is entered when the next frame calls
    // setNextScene.
    pushScene(scene);
    startAnimation();
}

void KxDirector::pushScene(KxScene* scene)
{
    KXAssert(scene, "Argument must be non-nil");
    // A push keeps the current scene on the stack, so that scene must not be cleaned up.
    sendCleanupToScene_ = false;
    scenesStack_.emplace_back(scene);
    nextScene_ = scene;
}

void KxDirector::replaceScene(KxScene* scene)
{
    KXAssert(scene, "Argument must be non-nil");
    KXAssert(!scenesStack_.empty(), "replaceScene: the scene stack is empty");
    sendCleanupToScene_ = true;
    // Overwrites the top entry, which drops the stack's reference to the replaced scene;
    // runningScene_ still holds that scene until the switch.
    scenesStack_.back() = scene;
    nextScene_ = scene;
}

void KxDirector::popScene()
{
    KXAssert(runningScene_, "A running Scene is needed");
    // The last scene was popped earlier in this tick: the end is on its way.
    if (endRequested_)
        return;
    // Removes the running scene's entry; the scene itself stays in runningScene_ until
    // setNextScene or end.
    scenesStack_.pop_back();
    if (scenesStack_.empty()) {
        nextScene_ = nullptr;
        // Popping the last scene ends the director, and the end is deferred if this runs inside
        // the tick.
        end();
    } else {
        sendCleanupToScene_ = true;
        nextScene_ = scenesStack_.back().get();
    }
}

void KxDirector::setNextScene()
{
    // Both checks are read before runningScene_ is overwritten. An arriving transition gets no
    // exit of the old scene here, and when a transition is leaving, the new scene is not entered
    // here.
    bool runningIsTransition = kxCast<KxTransitionScene>(runningScene_.get()) != nullptr;
    bool newIsTransition = kxCast<KxTransitionScene>(nextScene_) != nullptr;

    if (!newIsTransition && runningScene_) {
        runningScene_->onExit();
        // Cleaned up when it has left the stack: after two requests in one frame the last
        // request's flag alone could clean up a scene that stays in the stack, or leave a
        // dropped one holding its timers.
        bool dropped = std::find(scenesStack_.begin(), scenesStack_.end(), runningScene_) == scenesStack_.end();
        if (dropped)
            runningScene_->cleanup();
    }
    // The raw nextScene_ is taken into the retaining runningScene_; until now only the stack kept
    // it alive.
    runningScene_ = nextScene_;
    nextScene_ = nullptr;
    if (!runningIsTransition && runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void KxDirector::end()
{
    // Inside the scheduler's tick, tearing down now would purge the scheduler while it runs;
    // tickScheduler calls end again once the tick returns.
    if (ticking_) {
        endRequested_ = true;
        return;
    }
    endRequested_ = false;
    // The scene is taken out of runningScene_ first and stays held by the local while it exits and
    // cleans up.
    if (KxRef<KxScene> scene = std::exchange(runningScene_, nullptr)) {
        scene->onExit();
        scene->cleanup();
    }
    nextScene_ = nullptr;
    scenesStack_.clear();
    stopAnimation();
    FPSLabel_ = nullptr;
    projectionDelegate_ = nullptr;
    KxLabelBMFont::purgeCachedData();
    KxAnimationCache::purgeSharedAnimationCache();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    KxScheduler::purgeSharedScheduler();
    KxActionManager::purgeSharedManager();
    KxTextureCache::purgeSharedTextureCache();
    openGLView_ = nullptr;
}

void KxDirector::purgeCachedData()
{
    KxLabelBMFont::purgeCachedData();
    KxTextureCache::purgeSharedTextureCache();
}

bool KxDirector::tickScheduler()
{
    // While paused there is no tick, but the result is true, so the frame still draws.
    if (isPaused_)
        return true;
    // Held: a callback may purge the director.
    KxRef<KxDirector> keep(this);
    ticking_ = true;
    KxScheduler::sharedScheduler()->tick(dt_);
    ticking_ = false;
    // end now sees ticking_ false and tears down at once; false tells the caller not to draw.
    if (endRequested_) {
        end();
        return false;
    }
    return true;
}

// Clock

void KxDirector::pause()
{
    if (isPaused_)
        return;
    // setAnimationInterval is empty in this class, so the slower paused rate depends on a kind
    // that overrides it.
    oldAnimationInterval_ = animationInterval_;
    setAnimationInterval(1 / 4.0);
    isPaused_ = true;
    drawOnNextTurn();
}

void KxDirector::resume()
{
    if (!isPaused_)
        return;
    setAnimationInterval(oldAnimationInterval_);
    // Resetting lastUpdate_ keeps the length of the pause from counting as one frame's delta time.
    lastUpdate_ = now();
    isPaused_ = false;
    dt_ = 0;
}

void KxDirector::setAnimationInterval(double) {}

void KxDirector::calculateDeltaTime()
{
    double time = now();
    // A one-shot zero delta, cleared once it is used.
    if (nextDeltaTimeZero_) {
        dt_ = 0;
        nextDeltaTimeZero_ = false;
    } else {
        // A clock that went back gives 0; a long stall gives its whole length.
        dt_ = std::max(0.0f, float(time - lastUpdate_));
    }
    lastUpdate_ = time;
}

// Window and GL

float KxDirector::getZEye() const
{
    // For a window 480 pixels high this gives about 415.0.
    return winSizeInPixels_.height / 1.1566f;
}

void KxDirector::apply3DProjection(KxSize size) const
{
    glViewport(0, 0, GLsizei(size.width), GLsizei(size.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The aspect is width over height, and the depth range 0.5 to 1500 is measured from the eye.
    gluPerspective(60, size.width / size.height, 0.5f, 1500.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The eye sits over the centre of the surface and looks at that centre on z = 0, with +y up.
    gluLookAt(size.width / 2, size.height / 2, getZEye(), size.width / 2, size.height / 2, 0, 0, 1, 0);
}

void KxDirector::setOpenGLView(EAGLView* view)
{
    KXAssert(view, "OpenGLView must be non-nil");
    // Setting the same view again does nothing, so the GL defaults are not reapplied.
    if (view == openGLView_.get())
        return;
    openGLView_ = view;
    // Points and pixels are the same here, since both sizes come from the view's bounds.
    winSizeInPoints_ = winSizeInPixels_ = view->bounds().size;
    setGLDefaultValues();
}

void KxDirector::reshapeProjection(KxSize size)
{
    winSizeInPoints_ = winSizeInPixels_ = size;
    // Reapplies the current projection mode at the new size.
    setProjection(projection_);
}

void KxDirector::setGLDefaultValues()
{
    KXAssert(openGLView_, "openGLView_ must be initialized");
    setAlphaBlending(true);
    setDepthTest(true);
    setProjection(projection_);
    glClearColor(0, 0, 0, 1);
    // The label is made only once, and later calls keep it.
    if (!FPSLabel_) {
        // A small texture: the digits need no more than 4 bits a channel.
        KxTexture2DPixelFormat format = KxTexture2D::defaultAlphaPixelFormat();
        KxTexture2D::setDefaultAlphaPixelFormat(kKxTexture2DPixelFormat_RGBA4444);
        FPSLabel_ = KxLabelAtlas::labelWithString("00.0", "fps_images.png", 16, 24, '.');
        // The previous default format is put back, so textures loaded later are unaffected.
        KxTexture2D::setDefaultAlphaPixelFormat(format);
    }
}

void KxDirector::showFPS()
{
    ++frames_;
    accumDt_ += dt_;
    // The rate is the frames counted in the window over its length: 7 frames over 0.116 s shows
    // 60.3.
    if (accumDt_ > 0.1f) {
        frameRate_ = float(frames_) / accumDt_;
        frames_ = 0;
        accumDt_ = 0;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", double(frameRate_));
        // Without the label the counting still goes on.
        if (FPSLabel_)
            FPSLabel_->setString(text);
    }
    if (FPSLabel_)
        FPSLabel_->draw();
}

void KxDirector::setAlphaBlending(bool on)
{
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(kKxBlendFuncDefault.src, kKxBlendFuncDefault.dst);
    } else {
        glDisable(GL_BLEND);
    }
}

void KxDirector::setDepthTest(bool on)
{
    if (on) {
        // Clearing to the far depth and testing with LEQUAL lets a fragment at equal depth pass,
        // so later drawing at the same depth still shows.
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}
