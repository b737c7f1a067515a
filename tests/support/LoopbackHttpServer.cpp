/*
 * Serves one connection at a time on its own thread. serve waits on the listener and hands each
 * accepted socket to handle. handle reads one request, looks up the scripted response by path
 * under mutex_, records the request, signals received_, then writes the answer, and serve closes
 * the socket. The eventfd wake_ is the one shutdown signal: every poll watches it beside its
 * socket, and a single write from the destructor ends them all. Test threads touch only responses_
 * and requests_, both guarded by mutex_.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace {

// Any status missing from this switch still gets a well-formed status line, e.g. 418 is sent as
// "418 Status".
const char* reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Loops because send may take only part of the data. It gives up silently on error or zero, and
// MSG_NOSIGNAL turns a peer that has already closed into an error instead of SIGPIPE.
void sendAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += size_t(n);
    }
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(uint8_t(c)));
    return text;
}

// Strips spaces and tabs at both ends and turns an all-blank value into "", e.g. " 12\t" becomes
// "12".
std::string trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return "";
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    // The zeroed sin_port asks the kernel for an ephemeral port, and getsockname below reads back
    // the one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || wake_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the loopback HTTP server cannot listen");
    port_ = ntohs(address.sin_port);
    // The thread starts last, after port_ and both descriptors are set, because serve reads them.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    // Joining before closing keeps the server thread from polling descriptors that have already
    // been closed or reused.
    thread_.join();
    ::close(listener_);
    ::close(wake_);
}

std::string LoopbackHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::respond(const std::string& path, Response response)
{
    std::lock_guard lock(mutex_);
    // Replaces any earlier script for the same path, and applies only to requests read after this
    // point.
    responses_[path] = std::move(response);
}

void LoopbackHttpServer::respond(const std::string& path, int status, std::string body)
{
    Response response;
    response.status = status;
    response.body = std::move(body);
    respond(path, std::move(response));
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::requestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LoopbackHttpServer::waitForRequests(size_t count) const
{
    std::unique_lock lock(mutex_);
    // Waits with no timeout, so it returns only when handle has recorded at least count requests.
    received_.wait(lock, [&] { return requests_.size() >= count; });
}

bool LoopbackHttpServer::waitReadable(int fd) const
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
    // Retries every failed poll, EINTR included, without a timeout.
    while (::poll(fds, 2, -1) < 0) {
    }
    // False as soon as wake_ fires, even if fd is ready too. POLLHUP and POLLERR count as
    // readable, so the recv that follows sees 0 or an error and ends the read.
    return !(fds[1].revents & POLLIN) && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
}

void LoopbackHttpServer::serve()
{
    while (waitReadable(listener_)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept just goes back to waiting, so the loop ends only through wake_.
        if (connection < 0)
            continue;
        handle(connection);
        ::close(connection);
    }
}

bool LoopbackHttpServer::readRequest(int connection, Request& request)
{
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    char buffer[4096];
    while (true) {
        if (headerEnd == std::string::npos) {
            // The head is parsed once, when the first blank line arrives. Later passes only wait
            // for enough body bytes.
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::string head = data.substr(0, headerEnd);
                size_t lineEnd = head.find("\r\n");
                const std::string first = head.substr(0, lineEnd);
                const size_t space1 = first.find(' ');
                const size_t space2 = first.find(' ', space1 + 1);
                request.method = first.substr(0, space1);
                // Example: "GET /a?b=1 HTTP/1.1" gives method "GET", target "/a?b=1", path "/a"
                // and query "b=1".
                request.target = first.substr(space1 + 1, space2 - space1 - 1);
                const size_t question = request.target.find('?');
                request.path = request.target.substr(0, question);
                request.query = question == std::string::npos ? "" : request.target.substr(question + 1);
                while (lineEnd != std::string::npos) {
                    const size_t next = head.find("\r\n", lineEnd + 2);
                    const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
                    const size_t colon = line.find(':');
                    // Lines without a colon are skipped, and a repeated header name keeps its last
                    // value.
                    if (colon != std::string::npos)
                        request.headers[lower(line.substr(0, colon))] = trim(line.substr(colon + 1));
                    lineEnd = next;
                }
                if (auto it = request.headers.find("content-length"); it != request.headers.end())
                    contentLength = std::strtoul(it->second.c_str(), nullptr, 10);
            }
        }
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) {
            // Bytes past headerEnd + 4 + contentLength are ignored, because one request is read
            // per connection.
            request.body = data.substr(headerEnd + 4, contentLength);
            return true;
        }
        if (!waitReadable(connection))
            return false;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        data.append(buffer, size_t(n));
    }
}

void LoopbackHttpServer::handle(int connection)
{
    Request request;
    if (!readRequest(connection, request))
        return;
    Response response;
    // An unscripted path is answered with 404 and an empty body.
    response.status = 404;
    {
        std::lock_guard lock(mutex_);
        if (auto it = responses_.find(request.path); it != responses_.end())
            response = it->second;
        // The request is recorded before the answer is sent, and before a hang. This way
        // waitForRequests returns even for a response that never comes.
        requests_.push_back(request);
    }
    received_.notify_all();
    // A hanging response blocks the server thread itself, so no other connection is accepted until
    // the destructor signals wake_.
    if (response.hang) {
        // Until the server goes away.
        pollfd wake{wake_, POLLIN, 0};
        while (::poll(&wake, 1, -1) < 0) {
        }
        return;
    }
    // Content-Length and "Connection: close" always come first. Scripted headers are appended
    // after them unchanged.
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) +
                       "\r\nContent-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    sendAll(connection, head + "\r\n" + response.body);
}
