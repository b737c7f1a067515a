// KxAction: the base of everything that changes a node over time. An action is started on a
// node (its target), stepped once a frame with the frame's delta time, asked whether it is
// done after each step, and stopped once when it is. It may be started again after a stop.
// An action does not keep its target alive; the action manager does while the action runs.
// KxFiniteTimeAction adds a duration and reversal.
#pragma once

#include <string>

#include "platform/KxObject.h"
#include "platform/KxRef.h"

class KxNode;

// The tag of an action that has none.
inline constexpr int kKxActionTagInvalid = -1;

class KxAction : public KxObject {
public:
    KxAction() = default;

    // Sets target and originalTarget. Subclasses call this first, then record their start values.
    virtual void startWithTarget(KxNode* target);
    // Clears the target; originalTarget stays. Wrappers stop their inner actions first.
    virtual void stop();
    virtual bool isDone() const;
    // dt: seconds since the last frame. Works out the progress and calls update.
    virtual void step(float dt);
    // t: the progress, 0 to 1 (a composite or an ease may hand on values beyond).
    virtual void update(float t);
    // A new action of the same class and parameters, not running.
    virtual KxRef<KxAction> copy() const;
    // "<class = address | Tag = tag>"
    virtual std::string description() const;

    // The node the action works on; null when it is not running.
    KxNode* target() const { return target_; }
    // The node the action was last started on, kept after the stop; removals look it up there.
    KxNode* originalTarget() const { return originalTarget_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    KxNode* originalTarget_ = nullptr;
    KxNode* target_ = nullptr;
    int tag_ = kKxActionTagInvalid;
};

// The reference as a T, or null when the object is not a T.
template <class T, class U>
KxRef<T> kxRefCast(const KxRef<U>& ref)
{
    return KxRef<T>(dynamic_cast<T*>(ref.get()));
}

// A copy of the action typed as the original (a copy has the class of its original).
template <class T>
KxRef<T> kxCopy(const T* action)
{
    return kxRefCast<T>(action->copy());
}
