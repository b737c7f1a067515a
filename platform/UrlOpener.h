// UrlOpener: opens an address in the desktop's handler (the browser, the mail program) as
// the application leaves for another application. Only http, https and mailto addresses are
// opened; anything else (another scheme, no scheme, spaces or control characters) is refused
// with a logged error. The handler is xdg-open, started with posix_spawn (no shell sees the
// address) and reaped by a worker thread (Thread). When the handler cannot be started, or
// ends in failure (xdg-open does when nothing on the machine opens the address), the player
// is told in an alert: the web address's host, or that it was a mail message.
//
// In recording mode (tests, the headless runner) nothing is started: each address that
// would have opened is recorded instead. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace platform {

class UrlOpener {
public:
    static constexpr const char* kNotOpenedTitle = "Link not opened";
    // With the address's host.
    static constexpr const char* kLinkNotOpenedMessage = "The link to %s could not be opened on this computer.";
    static constexpr const char* kMailNotOpenedMessage = "The mail message could not be opened on this computer.";

    static UrlOpener& shared();

    // Whether the address was handed to the handler (or recorded); false when refused or
    // when the handler could not be started. The handler's failure comes later, on the main
    // run loop.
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
