/*
 * Sends HTTP requests with libcurl's easy handle, driven through a multi handle so that the wait
 * can end when threads are being stopped. send() checks the URL, builds the header list, sets
 * protocol, redirect, timeout and size limits, runs perform(), then turns the outcome into a
 * status or an error text. sendAsync() runs send() on a detached thread and posts the completion
 * to a run loop. receive() collects the body up to the request's cap.
 */
#include "HttpClient.h"

#include <curl/curl.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

#include "KxLog.h"
#include "RunLoop.h"
#include "Thread.h"

namespace platform {

namespace {

// How often a transfer that waits on a silent server looks whether the program is ending.
constexpr int kStopCheckMilliseconds = 50;
// What perform() answers for a transfer it gave up.
constexpr CURLcode kGivenUp = CURLE_ABORTED_BY_CALLBACK;

// overflow records that receive() refused a chunk, so send() can report the size limit even though
// curl itself sees only a write error.
struct Receiver {
    std::vector<uint8_t>* body = nullptr;
    size_t cap = 0;
    bool overflow = false;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* receiver = static_cast<Receiver*>(user);
    const size_t bytes = size * count;
    // The check comes before appending, so the body never passes the cap; returning 0 instead of
    // bytes makes curl end the transfer. With a cap of 8 MiB and 10 bytes of room left, a 16-byte
    // chunk is refused.
    if (receiver->body->size() + bytes > receiver->cap) {
        receiver->overflow = true;
        return 0;
    }
    receiver->body->insert(receiver->body->end(), data, data + bytes);
    return bytes;
}

long milliseconds(double seconds)
{
    // Rounds to the nearest millisecond (1.2345 s gives 1235); zero or negative gives 1 ms rather
    // than 0, which curl takes as no limit.
    return seconds > 0 ? long(seconds * 1000 + 0.5) : 1;
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    // prefix must be lowercase: each text character is lowered before the comparison, and a text
    // shorter than the prefix fails.
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(uint8_t(text[i])) != prefix[i])
            return false;
    return true;
}

// curl_easy_perform, but giving up as soon as the threads are being stopped: the wait on the
// network is cut into short turns, whatever the transfer's stage (name lookup, connection,
// the answer).
CURLcode perform(CURL* curl)
{
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    int running = 1;
    // The first call starts the transfer; each turn then waits at most kStopCheckMilliseconds for
    // activity and drives the transfer again, rechecking the stop request before every wait.
    CURLMcode status = curl_multi_perform(multi, &running);
    while (status == CURLM_OK && running && !Thread::stopRequested()) {
        status = curl_multi_poll(multi, nullptr, 0, kStopCheckMilliseconds, nullptr);
        if (status == CURLM_OK)
            status = curl_multi_perform(multi, &running);
    }
    // A transfer that is not done was given up, or the loop itself failed (out of memory).
    CURLcode result = status == CURLM_OK ? kGivenUp : CURLE_OUT_OF_MEMORY;
    int queued = 0;
    // A finished transfer leaves a CURLMSG_DONE message whose result replaces the default; a
    // transfer cut short leaves none, so kGivenUp (or the out-of-memory code) stands.
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    // The easy handle is detached before the multi handle is freed, so send() can still read its
    // response code and clean it up.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

} // namespace

void HttpClient::initialize()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HttpClient::isSupportedURL(const std::string& url)
{
    size_t hostStart = 0;
    if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/')
        return false;
    // The byte is read as unsigned, so spaces, control characters and DEL are refused while UTF-8
    // bytes (0x80 and up) pass.
    for (char c : url)
        if (uint8_t(c) <= ' ' || c == 0x7f)
            return false;
    return true;
}

bool HttpClient::isHttpsURL(const std::string& url)
{
    return startsWithNoCase(url, "https://");
}

bool HttpClient::isLoopbackURL(const std::string& url)
{
    CURLU* parsed = curl_url();
    char* host = nullptr;
    bool loopback = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string name = host;
        unsigned a = 0, b = 0, c = 0, d = 0;
        char end = 0;
        const bool ipv4 = std::sscanf(name.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &end) == 4 && a == 127 &&
                          b < 256 && c < 256 && d < 256;
        // curl gives an IPv6 host in brackets, so ::1 is matched as "[::1]"; a host that failed to
        // parse leaves loopback false.
        loopback = ipv4 || strcasecmp(name.c_str(), "localhost") == 0 || name == "[::1]";
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return loopback;
}

HttpResponse HttpClient::send(const HttpRequest& request)
{
    HttpResponse response;
    // Refused before curl is touched, so status stays 0 and answered() is false.
    if (!isSupportedURL(request.url)) {
        response.error = "not an http or https URL";
        return response;
    }
    initialize();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "no HTTP session";
        return response;
    }
    Receiver receiver{&response.body, request.maxResponseBytes};
    curl_slist* headers = nullptr;
    if (request.onlyNeededHeaders) {
        // An empty value takes away a header the client would add by itself.
        for (const char* own : {"Accept", "Content-Type"}) {
            const bool given = std::any_of(request.headers.begin(), request.headers.end(), [own](const auto& header) {
                return strcasecmp(header.first.c_str(), own) == 0;
            });
            if (!given)
                headers = curl_slist_append(headers, (std::string(own) + ":").c_str());
        }
    }
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" pause before larger bodies.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Both the first URL and every redirect target are held to http and https.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Timeouts then work without signals, which several threads sending at once need.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds(request.timeout));
    // Lets curl refuse, with CURLE_FILESIZE_EXCEEDED, a response whose announced size passes the
    // cap; receive() catches bodies whose size is not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxResponseBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // A GET with a body goes out as POST, since only methods other than GET and POST get a custom
    // verb below.
    if (request.method == "POST" || !request.body.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    // For a verb such as "PUT", the body setup above is kept and only the verb is replaced.
    if (request.method != "GET" && request.method != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());

    const CURLcode result = perform(curl);
    // An HTTP error status such as 404 still counts as CURLE_OK, so it arrives as an answered
    // response.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
    } else {
        // Any partial body is dropped, so a failed response never carries bytes.
        response.body.clear();
        // The refused write is checked first, because it surfaces from curl as a write error, not
        // as the size code.
        if (receiver.overflow || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the response is larger than the limit";
        } else if (result == kGivenUp) {
            response.error = kCancelledError;
            KXLOG("HttpClient: %s %s", request.url.c_str(), kCancelledError);
        } else {
            response.error = curl_easy_strerror(result);
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::sendAsync(HttpRequest request, Completion completion, RunLoop* loop)
{
    RunLoop* target = loop ? loop : &RunLoop::mainRunLoop();
    initialize();
    // finish moves the response into a task posted to target; an empty completion posts nothing.
    auto finish = [target](Completion done, HttpResponse response) {
        if (done)
            target->post([done = std::move(done), response = std::move(response)]() mutable {
                done(std::move(response));
            });
    };
    // Kept here until the worker has started, so that a thread that cannot start fails the request.
    auto pending = std::make_shared<Completion>(std::move(completion));
    // Copied before the request is moved into the worker, for the failure log below.
    const std::string url = request.url;
    const bool started = Thread::detachNewThread([request = std::move(request), pending, finish]() mutable {
        finish(std::move(*pending), send(request));
    });
    // When the worker did not start, the completion still held by pending is used here and posted
    // to the same loop, so it still runs on that loop's thread.
    if (!started) {
        HttpResponse failed;
        failed.error = kNoThreadError;
        KXLOGERROR("HttpClient: %s not fetched: %s", url.c_str(), failed.error.c_str());
        finish(std::move(*pending), std::move(failed));
    }
}

HttpResponse HttpClient::get(const std::string& url)
{
    HttpRequest request;
    request.url = url;
    return send(request);
}

HttpResponse HttpClient::post(const std::string& url, const std::string& body)
{
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    return send(request);
}

} // namespace platform
