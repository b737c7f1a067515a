#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "KxLog.h"

extern char** environ;

namespace platform {

namespace {

constexpr const char* kHandler = "xdg-open";

} // namespace

UrlOpener& UrlOpener::shared()
{
    static UrlOpener opener;
    return opener;
}

bool UrlOpener::isAllowed(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.size() <= 2 || rest.compare(0, 2, "//") != 0)
            return false;
    } else if (scheme != "mailto" || rest.empty()) {
        return false;
    }
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    return true;
}

void UrlOpener::setRecording(bool recording)
{
    recording_ = recording;
    recorded_.clear();
}

bool UrlOpener::openURL(const std::string& url)
{
    if (!isAllowed(url)) {
        KXLOGERROR("openURL: refused address \"%s\" (only http, https and mailto open)", url.c_str());
        return false;
    }
    if (recording_) {
        recorded_.push_back(url);
        return true;
    }
    std::string handler = kHandler;
    std::string address = url;
    char* argv[] = {handler.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, kHandler, nullptr, nullptr, argv, environ);
    if (error != 0) {
        KXLOGERROR("openURL: cannot start %s: %s", kHandler, std::strerror(error));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace platform
