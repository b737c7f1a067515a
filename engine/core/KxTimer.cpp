#include "KxTimer.h"

KxTimer::KxTimer(KxObject* target, KxSelector selector, float interval)
    : target_(target), selector_(selector), interval_(interval)
{
}

KxRef<KxTimer> KxTimer::timerWithTarget(KxObject* target, KxSelector selector, float interval)
{
    return kxMake<KxTimer>(target, selector, interval);
}

void KxTimer::update(float dt)
{
    if (elapsed_ == -1)
        elapsed_ = 0;
    else
        elapsed_ += dt;
    if (elapsed_ >= interval_) {
        selector_(target_, elapsed_);
        elapsed_ = 0;
    }
}
