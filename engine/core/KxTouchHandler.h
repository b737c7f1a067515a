// One registration with the touch dispatcher: the delegate (retained while registered when it
// is an engine object) and its priority, lower values served first. A targeted registration
// also says whether it swallows the touches it claims and keeps the touches it has claimed,
// from their began phase to their ended or cancelled phase.
#pragma once

#include <vector>

#include "engine/core/KxTouchDelegateProtocol.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class KxTouchHandler : public KxObject {
public:
    KxTouchDelegate* delegate() const { return delegate_; }
    int priority() const { return priority_; }

protected:
    // A null delegate asserts "Touch delegate may not be nil".
    KxTouchHandler(KxTouchDelegate* delegate, int priority);

private:
    KxTouchDelegate* delegate_ = nullptr;
    KxRef<KxObject> retainedDelegate_;
    int priority_ = 0;
};

class KxStandardTouchHandler : public KxTouchHandler {
public:
    static KxRef<KxStandardTouchHandler> handlerWithDelegate(KxStandardTouchDelegate* delegate, int priority);

    KxStandardTouchDelegate* standardDelegate() const { return standardDelegate_; }

private:
    KxStandardTouchHandler(KxStandardTouchDelegate* delegate, int priority);

    KxStandardTouchDelegate* standardDelegate_ = nullptr;
};

class KxTargetedTouchHandler : public KxTouchHandler {
public:
    static KxRef<KxTargetedTouchHandler> handlerWithDelegate(KxTargetedTouchDelegate* delegate, int priority,
                                                             bool swallowsTouches);

    KxTargetedTouchDelegate* targetedDelegate() const { return targetedDelegate_; }
    bool swallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }

    // The touches this delegate claimed and that have not ended yet (retained).
    const std::vector<KxRef<platform::Touch>>& claimedTouches() const { return claimedTouches_; }
    bool hasClaimed(const platform::Touch* touch) const;
    void claim(platform::Touch* touch);
    void unclaim(const platform::Touch* touch);

private:
    KxTargetedTouchHandler(KxTargetedTouchDelegate* delegate, int priority, bool swallowsTouches);

    KxTargetedTouchDelegate* targetedDelegate_ = nullptr;
    bool swallowsTouches_ = false;
    std::vector<KxRef<platform::Touch>> claimedTouches_;
};
