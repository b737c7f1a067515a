/*
 * Builds the touch dispatcher's registration records. The base constructor stores the delegate and
 * priority, and keeps a reference on the delegate when it is also a KxObject; the two subclasses
 * add the delegate typed as their own kind. A targeted handler also tracks the touches it has
 * claimed, matched by pointer; the dispatcher adds them in the began phase and drops them after
 * ended or cancelled.
 */
#include "KxTouchHandler.h"

#include <algorithm>

#include "platform/KxAssert.h"

KxTouchHandler::KxTouchHandler(KxTouchDelegate* delegate, int priority)
    : delegate_(delegate), priority_(priority)
{
    KXAssert(delegate, "Touch delegate may not be nil");
    // This cross-cast yields null for a delegate that is not a KxObject, and such a delegate is
    // then not held.
    retainedDelegate_ = dynamic_cast<KxObject*>(delegate);
}

KxStandardTouchHandler::KxStandardTouchHandler(KxStandardTouchDelegate* delegate, int priority)
    : KxTouchHandler(delegate, priority), standardDelegate_(delegate)
{
}

KxRef<KxStandardTouchHandler> KxStandardTouchHandler::handlerWithDelegate(KxStandardTouchDelegate* delegate,
                                                                          int priority)
{
    return KxRef<KxStandardTouchHandler>::adopt(new KxStandardTouchHandler(delegate, priority));
}

KxTargetedTouchHandler::KxTargetedTouchHandler(KxTargetedTouchDelegate* delegate, int priority,
                                               bool swallowsTouches)
    : KxTouchHandler(delegate, priority), targetedDelegate_(delegate), swallowsTouches_(swallowsTouches)
{
    claimedTouches_.reserve(2);
}

KxRef<KxTargetedTouchHandler> KxTargetedTouchHandler::handlerWithDelegate(KxTargetedTouchDelegate* delegate,
                                                                          int priority, bool swallowsTouches)
{
    return KxRef<KxTargetedTouchHandler>::adopt(new KxTargetedTouchHandler(delegate, priority, swallowsTouches));
}

bool KxTargetedTouchHandler::hasClaimed(const platform::Touch* touch) const
{
    return std::any_of(claimedTouches_.begin(), claimedTouches_.end(),
                       [touch](const KxRef<platform::Touch>& t) { return t.get() == touch; });
}

void KxTargetedTouchHandler::claim(platform::Touch* touch)
{
    // Claiming the same touch twice keeps a single entry, so one unclaim frees it.
    if (!hasClaimed(touch))
        claimedTouches_.push_back(touch);
}

void KxTargetedTouchHandler::unclaim(const platform::Touch* touch)
{
    // Removes every entry with that pointer; a touch that was never claimed changes nothing.
    std::erase_if(claimedTouches_, [touch](const KxRef<platform::Touch>& t) { return t.get() == touch; });
}
