// The program itself (the quorbit binary), ended while a worker thread waits on the network,
// at its last frame, and as a script run ended by a signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/online/MakerServer.h"
#include "game/services/CrashReporter.h"
#include "platform/ReadFile.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class ProgramExitTest : public testing::Test {
protected:
    std::string documents() const { return folder_.file("documents"); }
    std::string config() const { return folder_.file("config"); }
    std::string pendingPath() const { return documents() + "/" + CrashReporter::kPendingFile; }

    // The crash record an earlier run left, made by a run that crashes (in a child process).
    void crashedEarlierRun()
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGABRT, SIG_DFL);
            CrashReporter reporter(pendingPath());
            reporter.start();
            raise(SIGABRT);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    void useServer(const std::string& base)
    {
        std::ofstream(config() + "/defaults.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>"
            << MakerServer::kBaseSetting << "</key><string>" << base << "</string></dict></plist>\n";
    }

    // The game, headless on the real clock unless the arguments give it a script, its output in
    // a file; environment: NAME=VALUE lines that come before this process's environment.
    pid_t startGame(std::vector<std::string> args = {}, std::vector<std::string> environment = {})
    {
        const std::string output = folder_.file("output.txt");
        if (args.empty())
            args = {"--documents", documents(), "--config", config()};
        args.insert(args.begin(), {KX_QUORBIT_PATH, "--headless"});
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        for (char** variable = environ; *variable; ++variable)
            envp.push_back(*variable);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t child = -1;
        const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 ? child : -1;
    }

    std::string output() const
    {
        const auto bytes = platform::readFile(folder_.file("output.txt"));
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    TempDir folder_;
    LoopbackHttpServer server_;
};

TEST_F(ProgramExitTest, EndingWhileAReportWaitsOnASilentServerExitsCleanlyAndQuickly)
{
    std::filesystem::create_directories(documents());
    std::filesystem::create_directories(config());
    crashedEarlierRun();
    const auto record = platform::readFile(pendingPath());
    ASSERT_TRUE(record);
    LoopbackHttpServer::Response silent;
    silent.hang = true;
    server_.respond(MakerServer::kCrashReportPath, silent);
    useServer(server_.baseUrl());

    const pid_t game = startGame();
    ASSERT_GT(game, 0);
    // The start-up posts the earlier run's report; the server takes it and never answers.
    int status = 0;
    pid_t ended = 0;
    while (server_.requestCount() == 0 && (ended = waitpid(game, &status, WNOHANG)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ended, 0) << "the game ended before it sent the report:\n" << output();

    const Clock::time_point asked = Clock::now();
    kill(game, SIGTERM);
    ASSERT_EQ(waitpid(game, &status, 0), game);
    const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ":\n" << output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << output();
    // The transfer gave up before the program ended, which did not wait out the request's
    // minute nor leave a worker behind.
    EXPECT_NE(output().find(MakerServer::kCrashReportPath + std::string(" cancelled")), std::string::npos)
        << output();
    EXPECT_LT(seconds, 10);
    EXPECT_EQ(output().find("did not stop in time"), std::string::npos) << output();
    // No crash was recorded: the record is the earlier run's, kept for the next start.
    EXPECT_EQ(platform::readFile(pendingPath()), record);
}

// The handlers and services live until the program ends: the exit handlers release none of
// them, so none reaches, as it goes, another that the exit already destroyed.
TEST_F(ProgramExitTest, TheExitReleasesNoHandlerOrService)
{
    const pid_t game = startGame({"--frames", "10", "--documents", documents(), "--config", config()},
                                 {"SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(game, 0);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ":\n" << output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << output();
    EXPECT_NE(output().find("NewHandler initialized."), std::string::npos) << output();
    EXPECT_EQ(output().find("NewsHandler DEALLOC"), std::string::npos) << output();
}

// A script given no folders plays in two temporary ones; the signals that ask the program to
// end (the terminal closed among them) end it as its script's end would, without them.
class ScriptSignalTest : public ProgramExitTest, public testing::WithParamInterface<int> {};

TEST_P(ScriptSignalTest, EndsTheRunAndRemovesItsTemporaryFolders)
{
    const std::string temporary = folder_.file("tmp");
    std::filesystem::create_directories(temporary);
    const std::string started = folder_.file("started.png");
    std::ofstream(folder_.file("script.txt")) << "wait 1\nshot " << started << "\nwait 3600\n";
    const pid_t game = startGame({"--script", folder_.file("script.txt")}, {"TMPDIR=" + temporary, "SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(game, 0);
    int status = 0;
    pid_t ended = 0;
    while (!std::filesystem::exists(started) && (ended = waitpid(game, &status, WNOHANG)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ended, 0) << "the game ended before its first shot:\n" << output();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temporary), std::filesystem::directory_iterator()), 2);

    kill(game, GetParam());
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ":\n" << output();
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << output();
}

INSTANTIATE_TEST_SUITE_P(Signals, ScriptSignalTest, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
