/*
 * Stops the timer, keeping its callback only while it is running.
 */
#include "Timer.h"

namespace platform {

void Timer::invalidate()
{
    valid_ = false;
    if (!firing_)
        callback_ = nullptr;
}

} // namespace platform
