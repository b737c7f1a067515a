/*
 * Interpolates a named float on the target between two stored end values, and reports an unknown
 * name once per start.
 */
#include "KxActionTween.h"

#include <utility>

#include "engine/core/KxNode.h"
#include "platform/KxLog.h"

KxActionTween::KxActionTween(float duration, std::string key, float from, float to)
    : KxActionInterval(duration), key_(std::move(key)), from_(from), to_(to)
{
}

KxRef<KxActionTween> KxActionTween::actionWithDuration(float duration, const std::string& key, float from, float to)
{
    return kxMake<KxActionTween>(duration, key, from, to);
}

void KxActionTween::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    // Worked out at start so update needs only one multiply; the reset lets each new run log an
    // unknown name again.
    delta_ = to_ - from_;
    unknownKeyLogged_ = false;
}

void KxActionTween::update(float t)
{
    // Example: from 10 to 30 at t 0.25 gives 30 - 20 x 0.75 = 15.
    if (!target_->setValue(to_ - delta_ * (1 - t), key_) && !unknownKeyLogged_) {
        KXLOGERROR("KxActionTween: %s has no property \"%s\"", target_->description().c_str(), key_.c_str());
        unknownKeyLogged_ = true;
    }
}

KxRef<KxFiniteTimeAction> KxActionTween::reverse() const
{
    return actionWithDuration(duration_, key_, to_, from_);
}

KxRef<KxAction> KxActionTween::copy() const
{
    return actionWithDuration(duration_, key_, from_, to_);
}
