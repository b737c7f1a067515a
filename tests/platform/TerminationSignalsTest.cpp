// A program stuck where it never reads the termination request (as in the GL driver) still
// ends on a second signal, without its temporary folders, and at once whatever they hold.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/TemporaryFolder.h"
#include "platform/TerminationSignals.h"
#include "tests/support/HeldToPermissions.h"
#include "tests/support/TempDir.h"

namespace {

// A child holding a temporary folder, laid out inside by fill, that waits for the request
// and then never looks at it again: a program stuck in the GL driver.
class StuckChild {
public:
    StuckChild(const std::string& temporaryBase, const std::function<void(const std::string&)>& fill)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeEnds[0]);
            run(temporaryBase, fill, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        in_ = pipeEnds[0];
        char c = 0;
        while (pid_ > 0 && read(in_, &c, 1) == 1 && c != '\n')
            folder_ += c;
    }
    ~StuckChild()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (in_ >= 0)
            close(in_);
    }

    // The temporary folder's path once the child holds it, else empty.
    const std::string& folder() const { return folder_; }

    // The first signal: true once the child has heard the request.
    bool request(int signal)
    {
        kill(pid_, signal);
        char c = 0;
        return read(in_, &c, 1) == 1 && c == '!';
    }

    // The second signal: the signal the child ended on, or 0 when it did not end within the
    // allowed seconds (it is then killed).
    int end(int signal, double allowed)
    {
        const auto start = std::chrono::steady_clock::now();
        kill(pid_, signal);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > allowed)
                return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    [[noreturn]] static void run(const std::string& temporaryBase, const std::function<void(const std::string&)>& fill,
                                 int out)
    {
        setenv("TMPDIR", temporaryBase.c_str(), 1);
        platform::TemporaryFolder folder("kxstuck");
        fill(folder.path());
        // Held to the permission bits even as root: what is read-only stays.
        HeldToPermissions permissions;
        platform::TerminationSignals signals;
        const std::string line = folder.path() + "\n";
        if (folder.path().empty() || write(out, line.data(), line.size()) != ssize_t(line.size()))
            _exit(3);
        while (!platform::TerminationSignals::requested())
            usleep(1000);
        if (write(out, "!", 1) != 1)
            _exit(3);
        for (;;)
            pause();
    }

    pid_t pid_ = -1;
    int in_ = -1;
    std::string folder_;
};

// Far longer than a second signal takes, far shorter than the reading of a deep tree again
// and again.
constexpr double kAllowedSeconds = 10;

struct SignalPair {
    int first;
    int second;
};

class TerminationSignalsTest : public testing::TestWithParam<SignalPair> {};

TEST_P(TerminationSignalsTest, ASecondSignalEndsAStuckProgramAndRemovesItsTemporaryFolders)
{
    TempDir base;
    StuckChild child(base.path(), [](const std::string& folder) {
        std::filesystem::create_directories(folder + "/documents/deeper");
        std::ofstream(folder + "/documents/deeper/file") << "x";
    });
    const std::string folder = child.folder();
    ASSERT_TRUE(std::filesystem::exists(folder + "/documents/deeper/file")) << folder;

    ASSERT_TRUE(child.request(GetParam().first)) << "the first signal ended the child";
    EXPECT_EQ(child.end(GetParam().second, kAllowedSeconds), GetParam().second);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Pairs, TerminationSignalsTest,
                         testing::Values(SignalPair{SIGTERM, SIGTERM}, SignalPair{SIGINT, SIGTERM},
                                         SignalPair{SIGHUP, SIGINT}),
                         [](const testing::TestParamInfo<SignalPair>& info) {
                             return std::string(sigabbrev_np(info.param.first)) + "Then" +
                                    sigabbrev_np(info.param.second);
                         });

// A caller's TerminationSignals around an application's own: the inner one keeps a request
// that came before it, and the handlers stay until the outer one goes.
TEST(TerminationSignals, NestedOnesShareTheRequestAndTheHandlers)
{
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    {
        platform::TerminationSignals outer;
        EXPECT_FALSE(platform::TerminationSignals::requested());
        raise(SIGTERM);
        ASSERT_TRUE(platform::TerminationSignals::requested());
        { platform::TerminationSignals inner; }
        EXPECT_TRUE(platform::TerminationSignals::requested());
        struct sigaction during = {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler) << "the inner one put back the handler before the outer";
    }
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    platform::TerminationSignals next;
    EXPECT_FALSE(platform::TerminationSignals::requested());
}

// A temporary folder holding a file and a chain of folders one inside the other, the last one
// read-only with a file in it or not: what the second signal cannot remove, it leaves.
struct Tree {
    const char* name;
    int chain;
    bool lastReadOnly;
    // Whether the chain stays (the file beside it never does).
    bool chainLeft;
};

void PrintTo(const Tree& tree, std::ostream* out)
{
    *out << tree.name;
}

class SecondSignalTreeTest : public testing::TestWithParam<Tree> {};

TEST_P(SecondSignalTreeTest, EndsAtOnceLeavingOnlyWhatCannotGo)
{
    static_assert(platform::TemporaryFolder::kMaxDepthRemovedOnSignal == 16, "the chains straddle the limit");
    const Tree tree = GetParam();
    std::string last;
    for (int i = 0; i < tree.chain; ++i)
        last += "/d";
    TempDir base;
    StuckChild child(base.path(), [&](const std::string& folder) {
        std::filesystem::create_directories(folder + last);
        std::ofstream(folder + "/beside") << "x";
        if (tree.lastReadOnly) {
            std::ofstream(folder + last + "/file") << "x";
            chmod((folder + last).c_str(), 0500);
        }
    });
    const std::string folder = child.folder();
    ASSERT_TRUE(std::filesystem::is_directory(folder + last)) << folder;

    ASSERT_TRUE(child.request(SIGTERM)) << "the first signal ended the child";
    EXPECT_EQ(child.end(SIGTERM, kAllowedSeconds), SIGTERM) << "the second signal did not end the child at once";
    EXPECT_FALSE(std::filesystem::exists(folder + "/beside"));
    EXPECT_EQ(std::filesystem::is_directory(folder + last), tree.chainLeft);
    EXPECT_EQ(std::filesystem::exists(folder), tree.chainLeft);
}

INSTANTIATE_TEST_SUITE_P(Trees, SecondSignalTreeTest,
                         testing::Values(Tree{"ChainToTheDepthLimit", 16, false, false},
                                         Tree{"ChainBeyondTheDepthLimit", 17, false, true},
                                         Tree{"ReadOnlyAtTheEndOfAChain", 15, true, true}),
                         [](const testing::TestParamInfo<Tree>& info) { return std::string(info.param.name); });

} // namespace
