#include "TerminationSignals.h"

#include <iterator>

#include "TemporaryFolder.h"

namespace platform {

namespace {

volatile std::sig_atomic_t terminationRequested = 0;
// How many TerminationSignals live.
int nesting = 0;

void onTerminationSignal(int signal)
{
    if (!terminationRequested) {
        terminationRequested = 1;
        return;
    }
    TemporaryFolder::removeAllOnSignal();
    std::signal(signal, SIG_DFL);
    // Blocked while this handler runs: delivered, by default, as it returns.
    std::raise(signal);
}

} // namespace

TerminationSignals::TerminationSignals()
{
    if (nesting++ > 0)
        return;
    terminationRequested = 0;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    // Calls the signal cuts short go on as they would without the handler.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (--nesting > 0)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &previous_[i], nullptr);
}

bool TerminationSignals::requested()
{
    return terminationRequested != 0;
}

} // namespace platform
