#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/AlertView.h"
#include "platform/Overlay.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "platform/UrlOpener.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using platform::UrlOpener;

namespace {

// A handler in its own folder, made the only program on PATH while it lives.
class FakeHandler {
public:
    explicit FakeHandler(const std::string& script) : path_("PATH", folder_.path())
    {
        const std::string handler = folder_.file("xdg-open");
        std::ofstream(handler) << "#!/bin/sh\n" << script << "\n";
        chmod(handler.c_str(), 0700);
    }

private:
    TempDir folder_;
    ScopedEnv path_;
};

struct UrlOpenerTest : testing::Test {
    void SetUp() override
    {
        UrlOpener::shared().setRecording(false);
        platform::RunLoop::purgeMainRunLoop();
    }
    void TearDown() override
    {
        // The handlers' reapers post to the main loop: they end first.
        platform::Thread::waitForDetachedThreads();
        UrlOpener::shared().setRecording(false);
        platform::RunLoop::purgeMainRunLoop();
        platform::Overlay::purgeShared();
    }
    // What the handlers' reapers have posted, run.
    static void answers()
    {
        platform::Thread::waitForDetachedThreads();
        while (platform::RunLoop::mainRunLoop().runOnce()) {
        }
    }
};

} // namespace

TEST(UrlOpenerRules, OnlyWebAndMailAddressesWithoutSpacesOpen)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://apps.example.com/app/id1", true},
        {"HTTP://example.com", true},
        {"mailto:someone@example.com?subject=Level", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"example.com", false},
        {"", false},
        {"https:", false},
        {"https://", false},
        {"mailto:", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlOpener::isAllowed(c.url), c.allowed) << c.url;
}

TEST_F(UrlOpenerTest, RecordingKeepsWhatWouldOpenAndRefusalsAreLogged)
{
    UrlOpener& opener = UrlOpener::shared();
    opener.setRecording(true);
    LogCapture log;
    EXPECT_TRUE(opener.openURL("https://example.com/one"));
    EXPECT_FALSE(opener.openURL("ftp://example.com/two"));
    EXPECT_TRUE(opener.openURL("mailto:a@example.com"));
    EXPECT_EQ(opener.recorded(), (std::vector<std::string>{"https://example.com/one", "mailto:a@example.com"}));
    EXPECT_TRUE(log.hasError("ftp://example.com/two"));
    opener.setRecording(true);
    EXPECT_TRUE(opener.recorded().empty());
}

TEST_F(UrlOpenerTest, TheHandlerGetsTheAddressAsOneArgumentWithoutAShell)
{
    TempDir folder;
    const std::string fifo = folder.file("arguments");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FakeHandler handler("printf '%s|' \"$#\" \"$@\" > '" + fifo + "'");

    const std::string url = "https://example.com/a;echo$(id)`x`&b='c'";
    ASSERT_TRUE(UrlOpener::shared().openURL(url));
    // Opening the pipe waits for the handler to write.
    std::ifstream arguments(fifo);
    std::string received((std::istreambuf_iterator<char>(arguments)), std::istreambuf_iterator<char>());
    EXPECT_EQ(received, "1|" + url + "|");
    answers();
    EXPECT_EQ(platform::AlertView::topAlert(), nullptr) << "opened: nothing to say";
}

// Whether the handler is missing or fails, the player is told, once, in an alert that names
// the web address's host (never the user name or password before it), or the mail message.
TEST_F(UrlOpenerTest, AnAddressThatDoesNotOpenIsSaidInAnAlert)
{
    struct Case {
        const char* what;
        const char* handler;  // null: none on PATH
        const char* url;
        const char* message;
    };
    const Case cases[] = {
        {"no handler", nullptr, "https://apps.example.com/app/id1?x=1",
         "The link to apps.example.com could not be opened on this computer."},
        {"a failing handler", "exit 3", "HTTP://player:s3cret@example.com:8080#top",
         "The link to example.com:8080 could not be opened on this computer."},
        {"a handler killed", "kill -9 $$", "https://example.com",
         "The link to example.com could not be opened on this computer."},
        {"a failing mail handler", "exit 4", "mailto:?subject=Level",
         "The mail message could not be opened on this computer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<FakeHandler> handler;
        std::optional<TempDir> empty;
        std::optional<ScopedEnv> path;
        if (c.handler) {
            handler.emplace(c.handler);
        } else {
            empty.emplace();
            path.emplace("PATH", empty->path());
        }
        LogCapture log;
        EXPECT_EQ(UrlOpener::shared().openURL(c.url), c.handler != nullptr);
        answers();
        const std::vector<KxRef<platform::AlertView>> alerts = platform::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "Link not opened");
        EXPECT_EQ(alerts[0]->message(), c.message);
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
        EXPECT_TRUE(log.hasError("xdg-open"));
        alerts[0]->clickButton(0);
    }
}

TEST_F(UrlOpenerTest, RecordingStartsNothingAndSaysNothing)
{
    FakeHandler failing("exit 3");
    UrlOpener::shared().setRecording(true);
    EXPECT_TRUE(UrlOpener::shared().openURL("https://example.com"));
    answers();
    EXPECT_EQ(platform::AlertView::topAlert(), nullptr);
}
