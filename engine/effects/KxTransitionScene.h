// KxTransitionScene: a scene that stands in for the outgoing scene while an effect carries the
// screen over to the incoming one. It keeps both scenes alive (retained, not children) and
// draws them itself, the incoming one on top unless sceneOrder says otherwise; children an
// effect adds are drawn over both. Creating one switches touch dispatching off until the
// hand-over. An effect builds its actions in onEnter, after the base, and its last action
// calls finish, which resets both scenes and schedules the hand-over: the director is asked
// to replace the transition with the incoming scene on the scheduler's next pass.
//
// The director recognises transitions at a scene change: it enters a transition without
// exiting the outgoing scene, and leaves the incoming scene's enter events to the transition.
// A transition that was never initialised has no scenes and addresses none.
#pragma once

#include "engine/core/KxScene.h"
#include "platform/KxRef.h"

class KxActionInterval;
class KxFiniteTimeAction;
class KxCallFunc;

class KxTransitionScene : public KxScene {
public:
    static KxRef<KxTransitionScene> transitionWithDuration(float duration, KxScene* scene);

    // Asserts "Argument scene must be non-nil" for a missing scene and "Incoming scene must be
    // different from the outgoing scene" when the scene is the running one. The outgoing
    // scene is the director's running scene, or none.
    void initWithDuration(float duration, KxScene* scene);

    KxScene* inScene() const { return inScene_.get(); }
    KxScene* outScene() const { return outScene_.get(); }
    float duration() const { return duration_; }
    bool inSceneOnTop() const { return inSceneOnTop_; }

    // Sets the drawing order once at the end of initWithDuration; the base puts the incoming
    // scene on top.
    virtual void sceneOrder();
    void draw() override;
    // The node's own enter, then the incoming scene's.
    void onEnter() override;
    // The node's own exit, then the outgoing scene's exit and the incoming scene's
    // onEnterTransitionDidFinish.
    void onExit() override;
    // The node's own cleanup, and the outgoing scene's when the transition was installed by a
    // replace.
    void cleanup() override;

    // Resets both scenes (incoming shown, outgoing hidden; position 0, scale 1, rotation 0,
    // default camera) and schedules setNewScene.
    void finish();
    void hideOutShowIn();
    // The hand-over; runs once.
    void setNewScene(float dt);

protected:
    // A new transition of kind T, initialised with the duration and scene.
    template <class T>
    static KxRef<T> transitionOfKind(float duration, KxScene* scene)
    {
        auto transition = kxMake<T>();
        transition->initWithDuration(duration, scene);
        return transition;
    }
    // Actions that send finish and hideOutShowIn to the transition.
    KxRef<KxCallFunc> callFinish();
    KxRef<KxCallFunc> callHideOutShowIn();
    // The outgoing scene runs the action and then finish; without an outgoing scene the
    // transition waits as long and finishes.
    void finishOnOutScene(KxFiniteTimeAction* action);

    KxRef<KxScene> inScene_;
    KxRef<KxScene> outScene_;
    float duration_ = 0;
    bool inSceneOnTop_ = false;
    bool sendCleanupToScene_ = false;
};

// A transition with a flip direction: 1 and 0 choose the two opposite directions.
class KxTransitionSceneOriented : public KxTransitionScene {
public:
    static KxRef<KxTransitionSceneOriented> transitionWithDuration(float duration, KxScene* scene,
                                                                   int orientation);
    // Stored after the base initialiser, so sceneOrder does not see it yet.
    void initWithDuration(float duration, KxScene* scene, int orientation);

    int orientation() const { return orientation_; }

protected:
    int orientation_ = 0;
};

// Adopted by the effects that ease their main action.
class KxTransitionEaseScene {
public:
    virtual ~KxTransitionEaseScene() = default;
    // The action to run in place of the given one: an eased wrapper, or the action itself.
    virtual KxRef<KxActionInterval> easeActionWithAction(KxActionInterval* action) = 0;
};
