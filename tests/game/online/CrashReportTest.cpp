/*
 * Tests crash capture and upload. A child made with fork starts a CrashReporter and dies of a
 * signal, leaving a pending record in the documents folder. The parent then plays the next run:
 * CrashHandler::startCrashReport sends that record to the loopback server as a protobuf POST, and
 * the file is removed only when the server accepts it. Records that cannot be read are renamed
 * aside unsent, and symbolic links at the record's names are not followed. SetUp and TearDown drop
 * both singletons so each run rebuilds them, and finishUpload waits for worker threads and then
 * drains the main run loop.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "CrashReport.pb-c.h"
#include "game/online/CrashHandler.h"
#include "game/online/MakerServer.h"
#include "game/services/CrashReporter.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/ReadFile.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "platform/UserDefaults.h"
#include "tests/game/online/NetFixture.h"
#include "tests/game/support/DamagedFileAlerts.h"

namespace {

class CrashReportTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // Both singletons are dropped so no reporter or handler from an earlier test carries over.
        CrashHandler::purgeSingleton();
        CrashReporter::purgeSharedReporter();
    }
    void TearDown() override
    {
        CrashHandler::purgeSingleton();
        CrashReporter::purgeSharedReporter();
        NetTest::TearDown();
    }
    std::string pendingPath() const { return documents_.file(CrashReporter::kPendingFile); }

    // A run that crashes with the signal once capture is on (in a child process): a fault
    // for SIGSEGV, else the signal sent; beforeCrash runs in that run just before it.
    void crashedRun(int signal, const std::function<void()>& beforeCrash = {})
    {
        // Only the child dies of the crash; the parent checks that it ended by the expected
        // signal.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The default action after the record (not the sanitizer's report).
            std::signal(signal, SIG_DFL);
            // The reporter exists only in the child; all that reaches the parent is the file at
            // pendingPath.
            CrashReporter reporter(pendingPath());
            reporter.start();
            if (beforeCrash)
                beforeCrash();
            if (signal == SIGSEGV) {
                // Read back so that the compiler sees no fixed bad address.
                volatile uintptr_t unmapped = 8;
                *reinterpret_cast<volatile int*>(uintptr_t(unmapped)) = 1;
            }
            // Other signals are raised directly; SIGSEGV reaches this line only if the fault did
            // not end the process.
            raise(signal);
            // Reached only if no signal ended the child; the parent's WIFSIGNALED check then
            // fails.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
    }
    // Runs the upload to its end on the main run loop.
    static void finishUpload()
    {
        platform::Thread::waitForDetachedThreads();
        // runOnce returns true while it still did work, so callbacks that queue more work also get
        // to run.
        while (platform::RunLoop::mainRunLoop().runOnce()) {
        }
    }
};

TEST_F(CrashReportTest, RunWithoutACrashUploadsNothing)
{
    CrashHandler::getSingleton()->startCrashReport();
    finishUpload();
    EXPECT_EQ(server_.requestCount(), 0u);
    // With no pending record only the start line is logged, and no request goes out.
    EXPECT_EQ(consoleLines(), std::vector<std::string>{"CrashHandler :: starting crash report handling"});
    EXPECT_FALSE(CrashReporter::sharedReporter().feedbackEnabled());
}

TEST_F(CrashReportTest, CrashOfAnEarlierRunIsPostedOnceAsAProtobufRecord)
{
    crashedRun(SIGABRT);
    // The crashed run must have left its record for this run to find.
    ASSERT_TRUE(std::filesystem::exists(pendingPath()));
    server_.respond(MakerServer::kCrashReportPath, 200, "");
    CrashHandler::getSingleton()->startCrashReport();
    // The connection-opened line is logged by startCrashReport itself, before the run loop turns.
    EXPECT_TRUE(logged("crash report connectionOpened"));
    finishUpload();
    EXPECT_TRUE(logged("crash report connectionClosed"));

    ASSERT_EQ(server_.requestCount(), 1u);
    const LoopbackHttpServer::Request request = server_.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/crashReports/crash_v200.php");
    EXPECT_EQ(request.headers.at("content-type"), "application/x-protobuf");
    // Unpacks with the default allocator; a null result means the body is not a CrashReport.
    CrashReport* report = crash_report__unpack(nullptr, request.body.size(),
                                               reinterpret_cast<const uint8_t*>(request.body.data()));
    ASSERT_TRUE(report);
    EXPECT_STREQ(report->app, "Quorbit");
    EXPECT_STREQ(report->version, "1.0");
    EXPECT_EQ(report->device_id, platform::Device::currentDevice().uniqueIdentifier());
    EXPECT_EQ(report->signal, SIGABRT);
    // The recorded crash time must lie within 60 seconds of now.
    EXPECT_NEAR(double(report->crash_time), double(time(nullptr)), 60);
    EXPECT_GT(report->n_frames, 0u);
    // Symbolisable: the program's load address, a frame inside the program, its build id.
    Dl_info program{};
    // dladdr on a function that lives in the program gives the program's own load base.
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&CrashReporter::reportFromRecord), &program));
    ASSERT_TRUE(report->has_load_base);
    EXPECT_EQ(report->load_base, uint64_t(reinterpret_cast<uintptr_t>(program.dli_fbase)));
    bool frameInProgram = false;
    for (size_t i = 0; i < report->n_frames; ++i) {
        Dl_info frame{};
        // A frame counts when it maps into the same loaded object as the program.
        frameInProgram |= dladdr(reinterpret_cast<void*>(report->frames[i]), &frame) && frame.dli_fbase == program.dli_fbase;
    }
    EXPECT_TRUE(frameInProgram);
    ASSERT_TRUE(report->build_id);
    // The build id must be lower-case hex of even length and at least 16 characters long.
    EXPECT_EQ(std::string(report->build_id).find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_GE(std::strlen(report->build_id), 16u) << "a GNU build id is 8 bytes or more";
    EXPECT_EQ(std::strlen(report->build_id) % 2, 0u);
    crash_report__free_unpacked(report, nullptr);

    // Sent: the next run has nothing to send.
    EXPECT_FALSE(std::filesystem::exists(pendingPath()));
    // start returns false once nothing is pending.
    EXPECT_FALSE(CrashReporter::sharedReporter().start());
}

TEST_F(CrashReportTest, ReportNotTakenByTheServerStaysForTheNextRun)
{
    crashedRun(SIGSEGV);
    const struct {
        int status;
        const char* error;
    } cases[] = {{0, "not sent"}, {500, "refused with status 500"}, {404, "refused with status 404"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string base = c.status == 0 ? std::string("http://127.0.0.1:1") : server_.baseUrl();
        platform::UserDefaults::standardUserDefaults().setObject(base, MakerServer::kBaseSetting);
        server_.respond(MakerServer::kCrashReportPath, c.status, "");
        // Dropping both singletons plays a fresh launch, which tries the same record again.
        CrashHandler::purgeSingleton();
        CrashReporter::purgeSharedReporter();
        CrashHandler::getSingleton()->startCrashReport();
        finishUpload();
        EXPECT_TRUE(logged("crash report connectionClosed"));
        EXPECT_TRUE(std::filesystem::exists(pendingPath()));
        EXPECT_TRUE(log_->hasError(c.error));
    }
    // Only two requests reach server_, because the first case never got through to it.
    EXPECT_EQ(server_.requestCount(), 2u);
}

TEST_F(CrashReportTest, RecordThatIsNotOursIsKeptAsideUnsentAndUnsaid)
{
    DamagedFileAlerts alerts;
    // An empty file, a four-byte file and 320 bytes of 'x' are each moved aside under the next
    // free name (.corrupt, .corrupt.2, .corrupt.3), so no earlier damaged record is overwritten.
    const std::pair<std::string, const char*> junks[] = {
        {std::string(), ".corrupt"}, {"QCR1", ".corrupt.2"}, {std::string(320, 'x'), ".corrupt.3"}};
    for (const auto& [junk, keptAs] : junks) {
        FILE* file = std::fopen(pendingPath().c_str(), "wb");
        std::fwrite(junk.data(), 1, junk.size(), file);
        std::fclose(file);
        // A damaged record is not sent: start returns false and the pending name is cleared.
        EXPECT_FALSE(CrashReporter::sharedReporter().start());
        EXPECT_FALSE(std::filesystem::exists(pendingPath()));
        const std::optional<std::vector<uint8_t>> kept = platform::readFile(pendingPath() + keptAs);
        ASSERT_TRUE(kept) << keptAs;
        EXPECT_EQ(std::string(kept->begin(), kept->end()), junk);
    }
    // One loop pass lets anything queued run before checking that nothing was sent or shown.
    platform::RunLoop::mainRunLoop().runOnce();
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty()) << "the player never hears of crash reports";
}

// Links planted under the record's name and the name it is written under first lead nowhere:
// a crash leaves the record's link as it is, and the files they name keep their contents.
TEST_F(CrashReportTest, LinksInTheRecordsPlaceAreLeftAlone)
{
    const std::string victim = documents_.file("victim");
    const std::string otherVictim = documents_.file("other victim");
    std::ofstream(victim) << "the player's own";
    std::ofstream(otherVictim) << "also the player's";
    // The links are made inside the crashing run, after start, just before the crash.
    crashedRun(SIGABRT, [&] {
        std::filesystem::create_symlink(victim, pendingPath());
        std::filesystem::create_symlink(otherVictim, pendingPath() + ".partial");
    });
    // The record's name is still the planted link to victim, so the crash record was not written
    // through it.
    EXPECT_TRUE(std::filesystem::is_symlink(pendingPath()));
    EXPECT_EQ(std::filesystem::read_symlink(pendingPath()), victim);
    // The link at the temporary name does not remain.
    EXPECT_FALSE(std::filesystem::exists(pendingPath() + ".partial"));
    // A link at the record's name is not treated as a pending record.
    EXPECT_FALSE(CrashReporter::sharedReporter().start());
    finishUpload();

    // Reads a file whole, so a changed byte anywhere shows up.
    const auto contents = [](const std::string& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(contents(victim), "the player's own");
    EXPECT_EQ(contents(otherVictim), "also the player's");
    EXPECT_EQ(server_.requestCount(), 0u);
}

} // namespace
