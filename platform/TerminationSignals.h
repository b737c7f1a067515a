// TerminationSignals: how a running application hears that it is asked to end. While one
// lives, SIGINT, SIGTERM and SIGHUP (its terminal closed) only mark the request, which the
// run loop reads and ends the application on, as closing its window does. A second one ends
// the process at once, for a program stuck where it never reads the mark (inside the GL
// driver): the temporary folders alive are removed (TemporaryFolder::removeAllOnSignal), and
// the signal then ends the process as it would by default.
//
// Main thread only. They nest: the first one made clears the request and puts the handlers in
// place, the last one to go puts back those there before; one made meanwhile (an application
// run inside a program that caught the signals from its start) shares them and keeps a
// request that came before it.
#pragma once

#include <csignal>

namespace platform {

class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether one of the signals has come since the outermost one was made.
    static bool requested();

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[sizeof kSignals / sizeof kSignals[0]] = {};
};

} // namespace platform
