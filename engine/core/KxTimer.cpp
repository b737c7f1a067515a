/*
 * Drives one scheduled selector: update adds each delta to elapsed_ and, once the total reaches
 * the interval, calls the selector with it and starts over.
 */
#include "KxTimer.h"

#include <cstdint>
#include <cstdio>

#include "engine/support/KxDescription.h"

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
    // The -1 sentinel makes the first update start the count and ignore its dt. With interval 0.5
    // and dt 0.2, the updates see 0, 0.2, 0.4 and 0.6, and the selector fires with 0.6.
    if (elapsed_ == -1)
        elapsed_ = 0;
    else
        elapsed_ += dt;
    if (elapsed_ >= interval_) {
        selector_(target_, elapsed_);
        // This resets to zero rather than subtracting the interval, so the 0.1 overshoot in that
        // example is dropped.
        elapsed_ = 0;
    }
}

std::string KxTimer::description() const
{
    char text[512];
    std::snprintf(text, sizeof text, "<%s = %08X | target:%s selector:(%s)>", kxClassName(this).c_str(),
                  unsigned(uintptr_t(this)), kxClassName(target_).c_str(), selector_.name());
    return text;
}
