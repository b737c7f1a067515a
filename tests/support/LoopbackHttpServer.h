// A small HTTP server on 127.0.0.1 (an ephemeral port) inside the test process, standing in
// for the maker's server and other web hosts. It answers each request with the response
// scripted for its path (the part before any "?"), or 404, closes the connection, and
// records every request. A "hang" response never answers: the connection stays open until
// the server goes away, so that a client's timeout can be tested.
//
// One connection at a time, on the server's own thread. Tests wait for requests with
// waitForRequests() (a condition, not a sleep).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        // The request target as sent: path and query.
        std::string target;
        std::string path;
        std::string query;
        // Names in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool hang = false;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string baseUrl() const;
    std::string url(const std::string& path) const { return baseUrl() + path; }

    // Every later request for the path gets this response.
    void respond(const std::string& path, Response response);
    void respond(const std::string& path, int status, std::string body);

    std::vector<Request> requests() const;
    size_t requestCount() const;
    // Blocks until at least count requests have been answered (or left hanging).
    void waitForRequests(size_t count) const;

private:
    void serve();
    void handle(int connection);
    // Reads until the headers and the body have come; false when the peer or the server stops.
    bool readRequest(int connection, Request& request);
    bool waitReadable(int fd) const;

    int listener_ = -1;
    int wake_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable received_;
    std::map<std::string, Response> responses_;
    std::vector<Request> requests_;
};
