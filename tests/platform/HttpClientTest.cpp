/*
 * Tests the HTTP client against a loopback server fixture that records each request and serves the
 * responses set on it. The tests expect a path with no response set to get 404. Synchronous get,
 * post and send are checked for status, body, redirects, size caps, timeouts and refused URLs.
 * sendAsync is checked to call its completion only when a RunLoop on a FakeClock runs, including
 * for refused URLs, cancelled transfers and failed thread creation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/HttpClient.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;

namespace {

// Each test gets a fresh server, so request counts start at zero.
struct HttpClientTest : testing::Test {
    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, GetReturnsTheBodyAndStatus)
{
    server.respond("/banners/news.xml", 200, "<news/>");
    // The query string must reach the server, which records it apart from the path it matched.
    HttpResponse response = HttpClient::get(server.url("/banners/news.xml?x=1"));
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.text(), "<news/>");
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].query, "x=1");
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerButNotOk)
{
    HttpResponse response = HttpClient::get(server.url("/missing"));
    // A 404 still counts as answered, but ok() is false for it.
    EXPECT_TRUE(response.answered());
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, 404);
}

TEST_F(HttpClientTest, PostSendsTheBodyWithNoHeaderButLength)
{
    // A body of 5000 bytes must arrive whole, and the server must see no Expect header.
    const std::string body(5000, 'a');
    server.respond("/pehap/token", 200, "thanks");
    HttpResponse response = HttpClient::post(server.url("/pehap/token"), body);
    EXPECT_EQ(response.text(), "thanks");
    LoopbackHttpServer::Request request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.headers.count("expect"), 0u);
}

TEST_F(HttpClientTest, RefusesUrlsThatAreNotHttpWithoutTouchingTheNetwork)
{
    // Each URL uses a scheme other than http, lacks a host, or holds a space or CR LF. Each must
    // fail with an error and without an answer.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://h/", "http://", "http:///path",
                            "javascript:alert(1)", "", "http://host/a b", "http://host/\r\nX: y"}) {
        HttpResponse response = HttpClient::get(url);
        EXPECT_FALSE(response.answered()) << url;
        EXPECT_FALSE(response.error.empty()) << url;
    }
    // The scheme check ignores case.
    EXPECT_TRUE(HttpClient::isSupportedURL("HTTPS://example.org/feed.xml"));
}

TEST_F(HttpClientTest, RedirectsAreFollowedButNotToOtherSchemes)
{
    LoopbackHttpServer::Response moved;
    moved.status = 302;
    moved.headers = {{"Location", server.url("/there")}};
    server.respond("/here", moved);
    server.respond("/there", 200, "arrived");
    EXPECT_EQ(HttpClient::get(server.url("/here")).text(), "arrived");

    // The same 302 now points at a file URL, which must not be followed, leaving no answer and no
    // body.
    moved.headers = {{"Location", "file:///etc/passwd"}};
    server.respond("/elsewhere", moved);
    HttpResponse response = HttpClient::get(server.url("/elsewhere"));
    EXPECT_FALSE(response.answered());
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpClientTest, BodyOverTheCapFailsWithNoBytes)
{
    server.respond("/big", 200, std::string(10000, 'x'));
    HttpRequest request;
    request.url = server.url("/big");
    request.maxResponseBytes = 9999;
    HttpResponse response = HttpClient::send(request);
    EXPECT_FALSE(response.answered());
    EXPECT_TRUE(response.body.empty());
    request.maxResponseBytes = 10000;
    EXPECT_EQ(HttpClient::send(request).body.size(), 10000u);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut)
{
    LoopbackHttpServer::Response hang;
    hang.hang = true;
    server.respond("/slow", hang);
    HttpRequest request;
    request.url = server.url("/slow");
    // The server never replies, so the short timeout must end the request with no answer and
    // status 0.
    request.timeout = 0.2;
    HttpResponse response = HttpClient::send(request);
    EXPECT_FALSE(response.answered());
    EXPECT_EQ(response.status, 0);
}

TEST_F(HttpClientTest, ClosedPortFailsWithAnError)
{
    // The port comes from a server destroyed at the end of the block, so nothing listens on it.
    int port = 0;
    {
        LoopbackHttpServer gone;
        port = gone.port();
    }
    HttpResponse response = HttpClient::get("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_FALSE(response.answered());
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, AsyncCompletionRunsOnTheLoopNotTheWorker)
{
    auto clock = std::make_shared<platform::FakeClock>();
    platform::RunLoop loop(clock);
    server.respond("/feed", 200, "data");
    std::vector<std::string> results;
    HttpRequest request;
    request.url = server.url("/feed");
    HttpClient::sendAsync(request, [&](HttpResponse response) { results.push_back(response.text()); }, &loop);
    // The request object is reused with a refused URL, and that refusal must also arrive through
    // the loop.
    request.url = "file:///etc/passwd";
    HttpClient::sendAsync(request, [&](HttpResponse response) { results.push_back("refused:" + response.error); }, &loop);
    // Both workers have finished here, yet no completion has run, because completions wait for the
    // loop.
    platform::Thread::waitForDetachedThreads();
    EXPECT_TRUE(results.empty());
    // runOnce is called until it reports nothing left to run.
    while (loop.runOnce()) {
    }
    ASSERT_EQ(results.size(), 2u);
    // The order of the two completions is not fixed, so the test only counts the "data" result.
    EXPECT_TRUE(std::count(results.begin(), results.end(), "data"));
}

TEST_F(HttpClientTest, StoppingTheThreadsCancelsATransferToASilentServer)
{
    LoopbackHttpServer::Response hang;
    hang.hang = true;
    server.respond("/silent", hang);
    auto clock = std::make_shared<platform::FakeClock>();
    platform::RunLoop loop(clock);
    std::vector<HttpResponse> responses;
    HttpRequest request;
    request.url = server.url("/silent");
    HttpClient::sendAsync(request, [&](HttpResponse response) { responses.push_back(response); }, &loop);
    // Waiting until the server holds the request makes sure the transfer is under way when the
    // threads are stopped.
    server.waitForRequests(1);

    // Far within the request's own minute: the transfer gave up, it did not time out.
    ASSERT_TRUE(platform::Thread::stopDetachedThreads(30));
    while (loop.runOnce()) {
    }
    // The cancelled transfer still calls its completion exactly once, on the loop, with
    // kCancelledError.
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].answered());
    EXPECT_EQ(responses[0].error, HttpClient::kCancelledError);
}

TEST_F(HttpClientTest, AsyncRequestWithoutAThreadFailsThroughItsCompletionAndFetchesNothing)
{
    LogCapture log;
    server.respond("/feed", 200, "data");
    auto clock = std::make_shared<platform::FakeClock>();
    platform::RunLoop loop(clock);
    std::vector<HttpResponse> responses;
    HttpRequest request;
    request.url = server.url("/feed");
    // Thread creation is forced to fail only around this one call, then restored, so later tests
    // get real threads.
    platform::Thread::setCreationFailsForTesting(true);
    HttpClient::sendAsync(request, [&](HttpResponse response) { responses.push_back(response); }, &loop);
    platform::Thread::setCreationFailsForTesting(false);
    // Like any completion, it comes on the loop.
    EXPECT_TRUE(responses.empty());
    while (loop.runOnce()) {
    }
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].error, HttpClient::kNoThreadError);
    // The failure is logged with the URL, and the server never sees a request.
    EXPECT_TRUE(log.hasError(request.url + " not fetched"));
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
