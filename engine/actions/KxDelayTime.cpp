/*
 * Pause action helpers: reverse and copy both give a fresh pause of the same duration.
 */
#include "KxDelayTime.h"

KxRef<KxDelayTime> KxDelayTime::actionWithDuration(float duration)
{
    return kxMake<KxDelayTime>(duration);
}

KxRef<KxFiniteTimeAction> KxDelayTime::reverse() const
{
    return actionWithDuration(duration_);
}

KxRef<KxAction> KxDelayTime::copy() const
{
    return actionWithDuration(duration_);
}
