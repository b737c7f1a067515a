// A program stuck where it never reads the termination request (as in the GL driver) still
// ends on a second signal, without its temporary folders.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TemporaryFolder.h"
#include "platform/TerminationSignals.h"
#include "tests/support/TempDir.h"

namespace {

struct SignalPair {
    int first;
    int second;
};

class TerminationSignalsTest : public testing::TestWithParam<SignalPair> {};

// In a child: a temporary folder holding a file and a folder, its path written to out, then a
// wait for the request (which writes "!") and a loop that never looks at it again.
[[noreturn]] void stuckChild(const std::string& temporaryBase, int out)
{
    setenv("TMPDIR", temporaryBase.c_str(), 1);
    platform::TemporaryFolder folder("kxstuck");
    std::filesystem::create_directories(folder.path() + "/documents/deeper");
    std::ofstream(folder.path() + "/documents/deeper/file") << "x";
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

TEST_P(TerminationSignalsTest, ASecondSignalEndsAStuckProgramAndRemovesItsTemporaryFolders)
{
    TempDir base;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        stuckChild(base.path(), pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::string folder;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        folder += c;
    ASSERT_TRUE(std::filesystem::exists(folder + "/documents/deeper/file")) << folder;

    kill(child, GetParam().first);
    ASSERT_EQ(read(pipeEnds[0], &c, 1), 1) << "the first signal ended the child";
    EXPECT_EQ(c, '!');
    kill(child, GetParam().second);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam().second);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Pairs, TerminationSignalsTest,
                         testing::Values(SignalPair{SIGTERM, SIGTERM}, SignalPair{SIGINT, SIGTERM},
                                         SignalPair{SIGHUP, SIGINT}),
                         [](const testing::TestParamInfo<SignalPair>& info) {
                             return std::string(sigabbrev_np(info.param.first)) + "Then" +
                                    sigabbrev_np(info.param.second);
                         });

} // namespace
