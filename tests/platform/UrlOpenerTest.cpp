#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::UrlOpener;

namespace {

// PATH set to one folder while it lives.
class PathOverride {
public:
    explicit PathOverride(const std::string& folder) : previous_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        setenv("PATH", folder.c_str(), 1);
    }
    ~PathOverride() { setenv("PATH", previous_.c_str(), 1); }

private:
    std::string previous_;
};

struct UrlOpenerTest : testing::Test {
    void SetUp() override { UrlOpener::shared().setRecording(false); }
    void TearDown() override { UrlOpener::shared().setRecording(false); }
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
    const std::string handler = folder.file("xdg-open");
    {
        std::ofstream script(handler);
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << fifo << "'\n";
    }
    ASSERT_EQ(chmod(handler.c_str(), 0700), 0);

    const std::string url = "https://example.com/a;echo$(id)`x`&b='c'";
    PathOverride path(folder.path());
    ASSERT_TRUE(UrlOpener::shared().openURL(url));
    // Opening the pipe waits for the handler to write.
    std::ifstream arguments(fifo);
    std::string received((std::istreambuf_iterator<char>(arguments)), std::istreambuf_iterator<char>());
    EXPECT_EQ(received, "1|" + url + "|");
}

TEST_F(UrlOpenerTest, AMissingHandlerIsLoggedAndReported)
{
    TempDir empty;
    PathOverride path(empty.path());
    LogCapture log;
    EXPECT_FALSE(UrlOpener::shared().openURL("https://example.com"));
    EXPECT_TRUE(log.hasError("xdg-open"));
}
