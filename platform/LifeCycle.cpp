/*
 * Drives the application delegate through NotRunning, Inactive, Active, Background and Terminated
 * in response to window events. Each delegate hook is called only on an actual state change. Every
 * event is checked against the current state, so repeated or out-of-order events are ignored.
 * Leaving Active always goes through resignActive first.
 */
#include "LifeCycle.h"

namespace platform {

void LifeCycle::launch()
{
    if (state_ != State::NotRunning)
        return;
    state_ = State::Inactive;
    delegate_.applicationDidFinishLaunching(application_);
    focusGained();
}

void LifeCycle::focusLost()
{
    resignActive();
}

void LifeCycle::focusGained()
{
    if (state_ == State::Background) {
        state_ = State::Inactive;
        delegate_.applicationWillEnterForeground(application_);
    }
    if (state_ != State::Inactive)
        return;
    state_ = State::Active;
    delegate_.applicationDidBecomeActive(application_);
}

void LifeCycle::minimised()
{
    resignActive();
    // Only Inactive moves on to Background, so a minimise before launch or after termination
    // changes nothing.
    if (state_ != State::Inactive)
        return;
    state_ = State::Background;
    delegate_.applicationDidEnterBackground(application_);
}

void LifeCycle::restored(bool hasFocus)
{
    if (state_ == State::Background) {
        state_ = State::Inactive;
        delegate_.applicationWillEnterForeground(application_);
    }
    if (hasFocus)
        focusGained();
}

void LifeCycle::terminate()
{
    if (state_ == State::NotRunning || state_ == State::Terminated)
        return;
    resignActive();
    state_ = State::Terminated;
    delegate_.applicationWillTerminate(application_);
}

void LifeCycle::resignActive()
{
    if (state_ != State::Active)
        return;
    state_ = State::Inactive;
    delegate_.applicationWillResignActive(application_);
}

} // namespace platform
