// The application's states and the delegate calls that move between them, driven by what
// the window reports. The calls always come in pairs: resign active before becoming active
// again, enter background before entering foreground; leaving the active state always goes
// through willResignActive first.
//
//   launched:   didFinishLaunching, didBecomeActive
//   focus lost: willResignActive                  focus gained: didBecomeActive
//   minimised:  (willResignActive) didEnterBackground
//   restored:   willEnterForeground (didBecomeActive when the window has the focus)
//   closed:     (willResignActive) willTerminate
#pragma once

#include "ApplicationDelegate.h"

namespace platform {

class LifeCycle {
public:
    enum class State { NotRunning, Active, Inactive, Background, Terminated };

    LifeCycle(Application& application, ApplicationDelegate& delegate)
        : application_(application), delegate_(delegate)
    {
    }

    State state() const { return state_; }

    void launch();
    void focusLost();
    void focusGained();
    void minimised();
    void restored(bool hasFocus);
    void terminate();

private:
    void resignActive();

    Application& application_;
    ApplicationDelegate& delegate_;
    State state_ = State::NotRunning;
};

} // namespace platform
