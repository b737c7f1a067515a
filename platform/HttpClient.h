// HttpClient: HTTP requests through libcurl, the stand-in of the platform's URL loading.
//
// Only http:// and https:// URLs are fetched (redirects too); anything else fails at once.
// Every request has a connect timeout, a total timeout and a cap on the response body: a
// body that would pass the cap ends the request as a failure and no bytes are returned.
// Redirects are followed (at most kMaxRedirects). No cookies, no caching.
//
// send() is synchronous: it blocks the calling thread (any thread) until the answer or the
// failure. sendAsync() runs the request on a detached worker thread (platform::Thread) and
// posts the completion to a run loop (the main one by default), so the completion always
// runs on that loop's thread; when no thread can be started the request fails (logged) and
// the completion gets the failure the same way. Tests wait for the worker with
// Thread::waitForDetachedThreads() and then run the loop.
//
// A transfer gives up, failing with kCancelledError, as soon as the threads are being stopped
// (Thread::stopDetachedThreads, at the program's end), even while its server stays silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class RunLoop;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent as the request body when not empty (or when the method is POST).
    std::string body;
    // Extra header lines as name and value; none by default.
    std::vector<std::pair<std::string, std::string>> headers;
    // Set: the request carries only the headers HTTP itself needs (Host, and Content-Length
    // with a body) and those above: the client's own Accept and form Content-Type are left out.
    bool onlyNeededHeaders = false;
    double connectTimeout = 15;
    double timeout = 60;
    size_t maxResponseBytes = size_t(8) << 20;
};

struct HttpResponse {
    // The HTTP status, 0 when no answer came.
    int status = 0;
    std::vector<uint8_t> body;
    // Why no answer came (refused URL, connection, timeout, size cap); empty on an answer.
    std::string error;

    // An answer came, whatever its status.
    bool answered() const { return error.empty() && status != 0; }
    // An answer with a 2xx status.
    bool ok() const { return answered() && status >= 200 && status < 300; }
    std::string text() const { return std::string(body.begin(), body.end()); }
};

class HttpClient {
public:
    static constexpr long kMaxRedirects = 5;
    static constexpr const char* kCancelledError = "cancelled: the program is ending";
    static constexpr const char* kNoThreadError = "no thread could be started for the request";

    using Completion = std::function<void(HttpResponse)>;

    // Readies the HTTP library for every thread; later calls do nothing. Call it on the main
    // thread before starting a worker that sends (sendAsync() does so itself; send() calls it
    // too, for programs that send only on their main thread). Not at start-up: it takes a few
    // milliseconds that the launch would wait for.
    static void initialize();

    // Whether the URL is one HttpClient fetches (http or https, with a host).
    static bool isSupportedURL(const std::string& url);
    // Whether the URL's scheme is https (case aside).
    static bool isHttpsURL(const std::string& url);
    // Whether the URL's host is this machine: "localhost", an address in 127.0.0.0/8 or ::1.
    static bool isLoopbackURL(const std::string& url);

    static HttpResponse send(const HttpRequest& request);
    // completion may be empty (fire and forget). loop null: the main run loop.
    static void sendAsync(HttpRequest request, Completion completion, RunLoop* loop = nullptr);

    // GET of the URL with the default limits (the platform's "contents of a URL").
    static HttpResponse get(const std::string& url);
    // POST of the body to the URL with the default limits and no header.
    static HttpResponse post(const std::string& url, const std::string& body);
};

} // namespace platform
