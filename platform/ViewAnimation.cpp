/*
 * animate fills a new object, schedules a repeating main-loop timer every 1/kRate seconds that
 * calls advance, and sends the start value at once. advance finds the elapsed fraction of the
 * duration on the loop's clock and interpolates. At fraction 1 it stops the timer before running
 * the completion. The destructor calls stop, which invalidates the timer.
 */
#include "ViewAnimation.h"

#include <algorithm>

#include "RunLoop.h"

namespace platform {

KxRef<ViewAnimation> ViewAnimation::animate(float from, float to, double duration, std::function<void(float)> step,
                                            std::function<void()> completion)
{
    KxRef<ViewAnimation> animation = kxMake<ViewAnimation>();
    animation->from_ = from;
    animation->to_ = to;
    animation->duration_ = duration;
    animation->step_ = std::move(step);
    animation->completion_ = std::move(completion);
    RunLoop& loop = RunLoop::mainRunLoop();
    animation->start_ = loop.now();
    ViewAnimation* self = animation.get();
    // The timer holds a raw pointer, so it keeps no reference to the animation; stop in the
    // destructor invalidates it.
    animation->timer_ = loop.scheduleTimer(1 / kRate, true, [self](Timer&) { self->advance(); });
    animation->step_(from);
    if (duration <= 0)
        animation->advance();
    return animation;
}

ViewAnimation::~ViewAnimation()
{
    stop();
}

void ViewAnimation::stop()
{
    if (timer_)
        timer_->invalidate();
    timer_ = nullptr;
}

void ViewAnimation::advance()
{
    const double elapsed = RunLoop::mainRunLoop().now() - start_;
    // For 0 to 10 over 0.5 s, a tick at 0.25 s gives t = 0.5 and the value 5. Late ticks clamp to
    // t = 1.
    const float t = duration_ <= 0 ? 1.0f : float(std::min(1.0, elapsed / duration_));
    // Held: the step or the completion may let the last reference go.
    KxRef<ViewAnimation> keep(this);
    step_(from_ + (to_ - from_) * t);
    // A null timer_ means the step called stop; the completion is then skipped.
    if (t < 1 || !timer_)
        return;
    stop();
    if (completion_)
        completion_();
}

} // namespace platform
