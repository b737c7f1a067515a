// UrlOpener: opens an address in the desktop's handler (the browser, the mail program) as
// the application leaves for another application. Only http, https and mailto addresses are
// opened; anything else (another scheme, no scheme, spaces or control characters) is refused
// with a logged error. The handler is xdg-open, started with posix_spawn (no shell sees the
// address) and reaped in the background.
//
// In recording mode (tests, the headless runner) nothing is started: each address that
// would have opened is recorded instead. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace platform {

class UrlOpener {
public:
    static UrlOpener& shared();

    // Whether the address was handed to the handler (or recorded); false when refused or
    // when the handler could not be started.
    bool openURL(const std::string& url);
    // Whether the address is one that openURL hands on.
    static bool isAllowed(const std::string& url);

    bool recording() const { return recording_; }
    // Turning it on or off forgets what was recorded.
    void setRecording(bool recording);
    // The addresses opened while recording, in order.
    const std::vector<std::string>& recorded() const { return recorded_; }

private:
    bool recording_ = false;
    std::vector<std::string> recorded_;
};

} // namespace platform
