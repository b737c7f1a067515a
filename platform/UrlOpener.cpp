/*
 * Checks that an address is http, https or mailto, then either records it or starts xdg-open on it
 * with posix_spawnp, so no shell parses it. A detached worker polls the child with waitpid every
 * 50 ms. When the child exits nonzero or dies by a signal, the worker logs it and posts
 * tellNotOpened to the main run loop, where an alert names the web host or the mail message. A
 * refused address and recording mode both return before any process is started.
 */
#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "AlertView.h"
#include "KxLog.h"
#include "RunLoop.h"
#include "Thread.h"

// Passed to posix_spawnp so the handler inherits this process's environment.
extern char** environ;

namespace platform {

namespace {

constexpr const char* kHandler = "xdg-open";
// How often the reaper looks at the handler: it must notice the program's end quickly.
constexpr auto kReapInterval = std::chrono::milliseconds(50);

std::string lowercaseScheme(const std::string& url)
{
    std::string scheme = url.substr(0, url.find(':'));
    // Cast to unsigned char because std::tolower on a negative char value is undefined.
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// The host of an http or https address, without any user name or password before it.
std::string hostOf(const std::string& url)
{
    const size_t start = url.find("//") + 2;
    // With none of "/?#" after the host, npos minus start is huge and substr stops at the string's
    // end.
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    return authority;
}

void tellNotOpened(const std::string& url)
{
    std::string message = UrlOpener::kMailNotOpenedMessage;
    if (lowercaseScheme(url) != "mailto") {
        const std::string host = hostOf(url);
        // The format's length plus the host plus the terminator; the two "%s" characters leave
        // room to spare.
        std::vector<char> text(std::strlen(UrlOpener::kLinkNotOpenedMessage) + host.size() + 1);
        std::snprintf(text.data(), text.size(), UrlOpener::kLinkNotOpenedMessage, host.c_str());
        message = text.data();
    }
    // AlertView is used only from the main thread here: openURL calls this directly, and reap
    // posts it.
    AlertView::alertWithTitle(UrlOpener::kNotOpenedTitle, message, nullptr, "OK")->show();
}

// On a worker thread: waits for the handler to end and tells the loop when it failed. At
// the program's end it stops waiting; the handler is then left to the system.
void reap(pid_t pid, std::string url, RunLoop* loop)
{
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child runs, so the loop polls instead of blocking and can
        // check for a stop request.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        // An interrupted call is retried; any other error ends the wait with no alert.
        if (ended < 0 && errno != EINTR)
            return;
        if (Thread::stopRequested())
            return;
        std::this_thread::sleep_for(kReapInterval);
    }
    // Only a normal exit with status 0 counts as opened; a nonzero status or a signal is a
    // failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    KXLOGERROR("openURL: %s could not open \"%s\" (%s %d)", kHandler, url.c_str(),
               WIFEXITED(status) ? "exit status" : "signal", WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    // The address moves into the posted task, which runs on the main loop.
    loop->post([url = std::move(url)] { tellNotOpened(url); });
}

} // namespace

UrlOpener& UrlOpener::shared()
{
    // Made on the first call and kept for the rest of the run.
    static UrlOpener opener;
    return opener;
}

bool UrlOpener::isAllowed(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string scheme = lowercaseScheme(url);
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.size() <= 2 || rest.compare(0, 2, "//") != 0)
            return false;
    } else if (scheme != "mailto" || rest.empty()) {
        return false;
    }
    // Spaces, control bytes and DEL refuse the address; bytes above 0x7f, as in UTF-8 text, pass.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    return true;
}

void UrlOpener::setRecording(bool recording)
{
    recording_ = recording;
    // Cleared on every call, even when the mode does not change.
    recorded_.clear();
}

bool UrlOpener::openURL(const std::string& url)
{
    if (!isAllowed(url)) {
        KXLOGERROR("openURL: refused address \"%s\" (only http, https and mailto open)", url.c_str());
        return false;
    }
    if (recording_) {
        // Recorded addresses report success without starting anything.
        recorded_.push_back(url);
        return true;
    }
    // argv needs non-const char*, so the constant and the address are copied; the copies outlive
    // the posix_spawnp call.
    std::string handler = kHandler;
    std::string address = url;
    char* argv[] = {handler.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number instead of setting errno, hence
    // strerror(error).
    const int error = posix_spawnp(&pid, kHandler, nullptr, nullptr, argv, environ);
    if (error != 0) {
        KXLOGERROR("openURL: cannot start %s: %s", kHandler, std::strerror(error));
        tellNotOpened(url);
        return false;
    }
    // The worker gets its own copy of the address and a pointer to the main loop. If no thread
    // starts, the child is never waited on and its failure brings no alert.
    if (!Thread::detachNewThread([pid, url, loop = &RunLoop::mainRunLoop()] { reap(pid, url, loop); }))
        KXLOGERROR("openURL: %s started for \"%s\", but nothing waits for its answer", kHandler, url.c_str());
    return true;
}

} // namespace platform
